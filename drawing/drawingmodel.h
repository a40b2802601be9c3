// The drawing model: the settings of the drawing, the frame's nodes and segments, the connection
// data of the details and the counters that the drawing advances. One global model; every read
// (DocSoLieuDWGDLL) starts it empty and fills it, the drawing export reads it.
//
// Units: frame data (nodes, segments, the base level) are metres, whatever the model's length
// unit (the reader converts); connection data are whole millimetres and degrees.
#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "drawing/detailrecords.h"

namespace vek::dwg {

inline constexpr int kLayerCount = 7;
inline const std::array<std::string, kLayerCount> kDefaultLayerNames = {
    "DuongBao", "DuongHan", "text", "DEFPOINTS", "KichThuoc", "Khuat", "Truc"};

// One node of the frame (".vel" section "NUT"): Y is the elevation (the model's third
// coordinate).
struct FrameNode {
  int Number = 0;
  double X = 0, Y = 0;
};

// A node where crane runway beams meet the frame (".vel" section "VITRIDAM").
struct CraneBeamNode {
  int Node = 0;
  int EndingBeam = 0;    // the crane beam that ends at the node, 0 for none
  int StartingBeam = 0;  // the crane beam that starts at the node, 0 for none
};

// A rafter segment of ".khu" (metres). Flange 1 is the top flange of a rafter and the flange on
// the -X side of a column; flange 2 the bottom flange and the +X side.
struct Doan_dam {
  double h1 = 0, h2 = 0;  // section depth at the first and the second end
  double tf1 = 0, bf1 = 0;
  double tf2 = 0, bf2 = 0;
  double tw = 0;
  double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;  // the ends on the member's reference line
  std::uint8_t SegmentKind = 0;  // 1: kind token starting with "T", 2: with "I", else 0
  std::string SegmentKindText;   // the kind token ("TH")
  // Steel-schedule rows of the flanges, the web and the segment as a rolled member (0 until the
  // member drawings fill them).
  std::uint16_t Flange1Row = 0, Flange2Row = 0, WebRow = 0, RolledRow = 0;
};

// A column segment: the rafter fields, where the section lies against the column's reference
// line (1 centred, 2 on its +X side, 3 on its -X side; other values are not drawn) and the
// column's name.
struct Doan_cot : Doan_dam {
  int ColumnSide = 0;
  std::string ColumnName;
};

// The crane-bracket row of a connection of type 20 or 21 (millimetres): element 1 the
// connection number, 2 the tip distance, 3 the column depth, 4 the beam-axis distance, 5 the
// root depth, 6 the tip depth, 7 the crane beam's depth, 8 its flange width.
using CraneBracketRow = std::array<double, 8>;

// One row of the steel schedule. The fillers give lengths in metres; drawing the schedule
// turns Thickness, WidthStart, WidthEnd and Length into millimetres in place.
struct kieu_pt_thongke {
  std::uint16_t Quantity = 0;   // number of identical pieces
  std::uint16_t RowNumber = 0;  // written when the schedule is drawn
  double Thickness = 0;
  double WidthStart = 0, WidthEnd = 0;  // welded member plates: the widths at the two ends
  double Length = 0;
  std::array<double, 3> Spare{};
  double Area = 0;        // m2 of one flat plate (detail plates); 0 for welded member plates
  std::string ShapeText;  // bolts, anchor bolts, angles, rolled members; empty for plates
  double MassPerMetre = 0;  // kg/m of a bar, bolt, angle or rolled member
  double UnitMass = 0;      // kg of one piece, computed when the schedule is drawn
  bool Failed = false;      // marked by a detail whose joint did not pass its calculation
};

// One row of the member plate list: a section cut of a column or rafter segment, drawn as a
// numbered section view.
struct MemberPlateRow {
  double Depth = 0;            // section depth at the cut (m)
  double FlangeWidth = 0;      // width of the segment's flange 1 (m)
  double FlangeThickness = 0;  // thickness of the segment's flange 1 (m)
  double WebThickness = 0;     // (m)
  // The segment's schedule rows of flange 1, flange 2 and web (0: none).
  int Flange1Row = 0, Flange2Row = 0, WebRow = 0;
  char MemberKind = 'D';         // 'D' a rafter segment, 'C' a column segment
  double ViewX = 0, ViewY = 0;  // the model point of the cut (m)
};

struct DrawingModel {
  // Settings.
  std::string ModelPath;  // the model file without ".VEF"; every input is ModelPath + extension
  int DrawingScale = 0;
  int DetailScale = 0;
  double DrawingTextHeight = 0;
  int FrameVariant = 0;
  double DrawingBaseLevel = 0;  // metres
  // Slots 1 to 7 at indices 0 to 6. An empty model holds the default names already, so that an
  // export without a read sets up the same layers (a layer needs a name).
  std::array<std::string, kLayerCount> LayerNames = kDefaultLayerNames;
  // The model's length unit per metre (".vel" "DONVI="): M 1, CM 100, MM 1000. A length v of the
  // model's files is v / LengthUnitFactor metres.
  double LengthUnitFactor = 1;

  // The frame.
  std::vector<FrameNode> Nodes;
  // The node table as read once the elevation's marks have moved Nodes (empty until the elevation
  // is drawn: Nodes is as read).
  std::vector<FrameNode> NodesAsRead;
  double FrameXMin = 0, FrameXMax = 0, FrameYMin = 0, FrameYMax = 0;
  std::vector<CraneBeamNode> CraneBeamNodes;
  std::vector<Doan_dam> RafterSegments;
  std::vector<Doan_cot> ColumnSegments;

  // The bolts of the joints as the connection settings of ".vel" give them ("SL BULONG"): kind 1
  // ordinary, 2 precise, 3 high strength (friction grip), and the class their shear strength
  // names ("" when it names none).
  int BoltKind = 1;
  std::string BoltClass;
  // Friction-grip bolts: the tension strength f_hb (MPa) their pretension was designed with, the
  // faying surfaces' friction factor, and the diameters the details call out.
  double BoltTensionStrength = 0, BoltFriction = 0;
  std::set<int> FrictionBoltDiameters;
  // The anchor bolts' steel (".vel" "SL BLONGNEO" RK), "" when not given.
  std::string AnchorSteel;

  // Connection data (".lke").
  int ConnectionCount = 0;
  int WeldHeight1 = 0, WeldHeight2 = 0;
  // The frame's starting leg (the weld height 1 the file gives), that of the columns' and the
  // members' webs to their own flanges: a detail's scope leaves it as read (ColumnWebWeld).
  int StartingWeldHeight = 0;
  // The web welds' leg of the detail being drawn where its member's web welds have a leg of their
  // own (WeldHeight1 and WeldHeight2 then the flange welds'); 0 for one leg.
  int WebWeldHeight = 0;
  DetailRecords Details;
  std::vector<CraneBracketRow> CraneBracketRows;
  std::map<int, int> MarkByConnection;  // detail mark by connection number
  std::map<int, int> TypeByConnection;  // type code by connection number
  // What a joint that did not pass fails by or needs, as the connection results (".con") name it
  // for the run log, in Vietnamese ("bu lông: kiểu 7, cần kiểu 8 (...)"): what governs it, then
  // each room its bolts lack; by connection number and type code (a base's 22 to 25); none where
  // the results are missing or name nothing.
  std::map<std::pair<int, int>, std::vector<std::string>> FailureByJoint;
  // The nodes of the ".vel" lists "LK THANH" (ascending) followed by those of "LK COT"
  // (ascending).
  std::vector<int> ConnectionNodes;
  // The nodes that want a joint and have none for want of a joint type (".vel" "LK CHUA CO
  // KIEU"): their places are flagged "CHƯA TÍNH" on the elevation.
  std::vector<int> NodesWithoutJointType;

  // Counters that the drawing advances.
  int ViewNumberCounter = 0;
  int MemberPlateCount = 0;
  // The member plate list, rows 1, 2, ... at indices 0, 1, ... (MemberPlateCount of them).
  std::vector<MemberPlateRow> MemberPlates;
  int ScheduleRowCount = 0;
  int PlateMarkCounter = 0;
  // The steel-schedule rows 1, 2, ... at indices 0, 1, ...; as many as the drawings fill (no
  // fixed number: ScheduleRow makes the rows up to the one asked for).
  std::vector<kieu_pt_thongke> ScheduleRows;

  // Flags and results.
  bool FrameDataRead = false;      // ".khu" was opened by the last read
  bool DetailDataPresent = false;  // ".lke" existed at the last read
  bool ReadResult = false;         // the result of the last read

  // The layer of slot k (1 to 7).
  const std::string& Layer(int k) const { return LayerNames.at(static_cast<std::size_t>(k - 1)); }

  // Schedule row k (1-based), made empty with the rows before it when it does not exist yet.
  kieu_pt_thongke& ScheduleRow(int k);
  // Every schedule row removed (all cleared).
  void ClearScheduleRows() { ScheduleRows.clear(); }
};

// The library's model.
DrawingModel& Dwg();

// Empties the model (as when the library is loaded).
void ResetDrawingModel();

// Puts the seven default layer names into LayerNames: "DuongBao", "DuongHan", "text",
// "DEFPOINTS", "KichThuoc", "Khuat", "Truc".
void SetDrawingDefaults(DrawingModel& m);
inline void SetDrawingDefaults() { SetDrawingDefaults(Dwg()); }

}  // namespace vek::dwg
