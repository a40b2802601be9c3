// The DXF file of a view export: its fixed sections and its entities, field by field.
#include <gtest/gtest.h>

#include <string>

#include "common/dxfreader.h"
#include "view/viewdxf.h"

namespace vek {
namespace {

TEST(ViewDxf, PlainAndPaddedCodesWidthsAndDecimals) {
  DxfWriter w;
  w.Fixed(10, 12345.5, 8, 3, DxfWriter::CodeForm::Plain);
  w.Fixed(20, -3.5, 8, 5, DxfWriter::CodeForm::Plain);
  w.Int(70, 64, 6);
  // An empty text still writes its value line, leaving an empty line after the code.
  w.Text(4, "", DxfWriter::CodeForm::Plain);
  EXPECT_EQ(w.Bytes(), "10\r\n12345.500\r\n20\r\n-3.50000\r\n 70\r\n    64\r\n4\r\n\r\n");
}

TEST(ViewDxf, EntitiesAsTheViewWritesThem) {
  DxfWriter w;
  // Lines and solids are drawn flat: each z (codes 30 to 33) is written as 0.
  WriteDxfLine(w, "Bieudo", 90, -362, 90, 5638.25);
  WriteDxfSolid(w, "Nut", -52, 1, 52, 1, -52, -1, 52, -1);
  // The text's alignment point (codes 11, 21, 31) repeats the insertion point, and its fields are
  // narrower than a line's, so 0 gives "0.000" rather than "   0.000".
  WriteDxfText(w, "Giatribieudo", "0.5", 100, -97, 250);
  EXPECT_EQ(w.Bytes(),
            "  0\r\nLINE\r\n  8\r\nBieudo\r\n"
            "10\r\n  90.000\r\n20\r\n-362.00000\r\n30\r\n   0.000\r\n"
            "11\r\n  90.000\r\n21\r\n5638.25000\r\n31\r\n   0.000\r\n"
            "  0\r\nSOLID\r\n  8\r\nNut\r\n"
            "10\r\n -52.000\r\n20\r\n 1.00000\r\n30\r\n   0.000\r\n"
            "11\r\n  52.000\r\n21\r\n 1.00000\r\n31\r\n   0.000\r\n"
            "12\r\n -52.000\r\n22\r\n-1.00000\r\n32\r\n   0.000\r\n"
            "13\r\n  52.000\r\n23\r\n-1.00000\r\n33\r\n   0.000\r\n"
            "  0\r\nTEXT\r\n  8\r\nGiatribieudo\r\n"
            "10\r\n100.000\r\n20\r\n-97.000\r\n30\r\n0.000\r\n40\r\n250.000\r\n"
            "  1\r\n0.5\r\n72\r\n 4\r\n73\r\n 0\r\n"
            "11\r\n100.000\r\n21\r\n-97.000\r\n31\r\n0.000\r\n");
}

// An export of nothing: the header, the four tables, empty blocks and entities, and EOF; every
// group reads back, and the layer colours are integers.
TEST(ViewDxf, EmptyExportReadsBack) {
  DxfWriter w;
  WriteDxfHeader(w);
  WriteDxfTables(w, InitDxfTables());
  WriteDxfBlocks(w);
  BeginDxfEntities(w);
  EndDxfFile(w);
  const std::string& b = w.Bytes();
  // The header is written with unpadded codes, unlike the padded codes of the later sections.
  EXPECT_TRUE(b.starts_with("0\r\nSECTION\r\n2\r\nHEADER\r\n9\r\n$ACADVER\r\n1\r\nAC1009\r\n"));
  EXPECT_NE(b.find("9\r\n$EXTMAX\r\n10\r\n420.0\r\n20\r\n297.0\r\n30\r\n0\r\n0\r\nENDSEC\r\n"),
            std::string::npos);
  EXPECT_NE(b.find("  2\r\nBLOCKS\r\n  0\r\nENDSEC\r\n"), std::string::npos);
  EXPECT_TRUE(b.ends_with("  0\r\nSECTION\r\n  2\r\nENTITIES\r\n  0\r\nENDSEC\r\n  0\r\nEOF\r\n"));
  EXPECT_NE(b.find("  2\r\nPhantuthanh\r\n 70\r\n    64\r\n 62\r\n     1\r\n  6\r\nCONTINUOUS\r\n"),
            std::string::npos);
  // Width factors with one decimal (0.75 gives 0.8), the big font of ROMANS empty.
  EXPECT_NE(b.find("  2\r\nSTANDARD\r\n 70\r\n    64\r\n 40\r\n0.0\r\n 41\r\n0.8\r\n"),
            std::string::npos);
  EXPECT_NE(b.find("  3\r\ntxt\r\n4\r\n\r\n"), std::string::npos);
  EXPECT_NE(b.find(" 40\r\n2.000\r\n 49\r\n1.25\r\n 49\r\n-0.250\r\n"), std::string::npos);

  // Every group is read in order; a malformed group would leave a non-empty Error().
  DxfGroupReader r(b);
  DxfGroup g;
  int tables = 0, layers = 0, sections = 0;
  bool colourIsInteger = true;
  while (r.Next(g)) {
    if (g.code == 0 && g.value == "TABLE") ++tables;
    if (g.code == 0 && g.value == "LAYER") ++layers;
    if (g.code == 0 && g.value == "SECTION") ++sections;
    // Code 62 holds a layer colour, which must parse as an integer.
    if (g.code == 62) colourIsInteger = colourIsInteger && DxfIntValue(g.value).has_value();
  }
  EXPECT_EQ(r.Error(), "");
  EXPECT_EQ(tables, 4);
  EXPECT_EQ(layers, 10);
  // The four sections are the header, tables, blocks and entities.
  EXPECT_EQ(sections, 4);
  EXPECT_TRUE(colourIsInteger);
}

}  // namespace
}  // namespace vek
