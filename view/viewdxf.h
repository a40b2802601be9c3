// The DXF file of a view export (release 12, text): the fixed sections and tables of the file and
// its three kinds of entity, LINE, SOLID and TEXT, written through the one group writer
// (common/dxfwriter.h). Group codes are padded to 3 characters or written bare, and numbers take
// fixed widths and decimals, as each routine says. Calling order for one export: WriteDxfHeader,
// WriteDxfTables (with InitDxfTables), WriteDxfBlocks, BeginDxfEntities, any number of entities,
// EndDxfFile.
#pragma once
#include <string>
#include <vector>

#include "common/dxfwriter.h"

namespace vek {

// The contents of the file's tables.
struct DxfTables {
  struct Layer {
    std::string name;
    int colour;
    std::string lineType;
  };
  struct LineType {
    std::string name, description;
    double patternLength;
    std::vector<double> elements;  // dash lengths positive, gaps negative
  };
  struct TextStyle {
    std::string name, fontFile, bigFont;
    double widthFactor;
  };
  struct DimStyle {
    std::string name;
    double scale, arrowSize;
  };
  std::vector<Layer> layers;
  std::vector<LineType> lineTypes;
  std::vector<TextStyle> textStyles;
  std::vector<DimStyle> dimStyles;
};

// The ten layers "0" ... "Kichthuoc", the line types CONTINUOUS, HIDDEN and CENTER, the text
// styles ROMANS, ROMANC, ROMAND and STANDARD and the dimension style DIM.
DxfTables InitDxfTables();

// HEADER: the release ($ACADVER "AC1009") and the extents 0,0 to 420,297.
void WriteDxfHeader(DxfWriter& f);
// TABLES: LTYPE, LAYER, STYLE and DIMSTYLE. A layer's colour is an integer.
void WriteDxfTables(DxfWriter& f, const DxfTables& tables);
// An empty BLOCKS section.
void WriteDxfBlocks(DxfWriter& f);
void BeginDxfEntities(DxfWriter& f);
// X with 3 decimals and Y with 5, each right-aligned in 8 characters; Z 0.
void WriteDxfLine(DxfWriter& f, const std::string& layer, double x1, double y1, double x2,
                  double y2);
void WriteDxfSolid(DxfWriter& f, const std::string& layer, double x1, double y1, double x2,
                   double y2, double x3, double y3, double x4, double y4);
// A text centred on (x, y) (alignment 4, middle); numbers with 3 decimals in 5 characters.
void WriteDxfText(DxfWriter& f, const std::string& layer, const std::string& text, double x,
                  double y, double height);
// Ends ENTITIES and the file.
void EndDxfFile(DxfWriter& f);

}  // namespace vek
