// The record store of the connection details: one record per connection of a stored type code
// (1 to 10, 13, 17, 20 to 25), filled from the connection's head line and data lines in ".lke".
// Every value is a whole number: lengths in millimetres, angles in degrees, counts. Fields are in
// the order of the type's record; each is read by the name of its field in the type's record
// table (common/jointrecord.h), which places it on the data lines. "LineNValueK" fields (the
// table's "uN.K") are read and kept but not drawn. A few fields are computed by the reader from
// others, and a few are left 0 for the drawing to fill (StiffenerLength, RibHeight).
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "drawing/numberline.h"

namespace vek::dwg {

using std::int32_t;

// The head line of a connection: connection number, type code and detail mark (values 1 to 3),
// then the connection's own weld leg, the calculation's status (0 passed, 1 not satisfied, 2 not
// computed) and its utilisation k x 1000 (values 4 to 6; 0 when the line stops at 3); value 7 the
// leg of the member's web welds where they have their own (the weld leg then the flange welds';
// 0 when the line stops at 6).
struct DetailHeader {
  int32_t ConnectionNumber = 0;
  int32_t TypeCode = 0;
  int32_t DetailMark = 0;
  int32_t WeldLeg = 0;
  int32_t Status = 0;
  int32_t K1000 = 0;
  int32_t WebWeldLeg = 0;
};

// Two welded I-members meeting at one plate.
struct DetailRecord1 : DetailHeader {
  int32_t WebThickness = 0, Line1Value2 = 0, FlangeThickness1 = 0, FlangeWidth = 0;
  int32_t Line1Value5 = 0, Line1Value6 = 0, FlangeThickness2 = 0, Line1Value8 = 0;
  int32_t PlateWidth = 0, PlateLength = 0, SectionWidth = 0, MemberDepth = 0, Line2Value5 = 0;
  int32_t SideFlangeThickness = 0, PlateThickness = 0;
  int32_t SlopeTopLeft = 0, SlopeTopRight = 0, SlopeBottomLeft = 0, SlopeBottomRight = 0;
};

// Two bolted end plates: the fields of type 1 and the bolts.
struct DetailRecord2 : DetailRecord1 {
  int32_t BoltsPerRow = 0, BoltDiameter = 0, HoleDiameter = 0, BoltGauge = 0;
  int32_t BoltEdgeDistance = 0;
  // Where the design steps at the splice: the depth on the plate the rows are set on from the
  // members' tops, the shallower member's (0: the member's depth, MemberDepth).
  int32_t BoltRowDepth = 0;
};

// What types 3 to 6 share: a sloped member on a vertical member.
struct SlopedOnVerticalFields : DetailHeader {
  int32_t WebThickness = 0, WebHeight = 0, FlangeThickness1 = 0, FlangeWidth = 0;
  int32_t Line1Value5 = 0, Line1Value6 = 0, FlangeThickness2 = 0, Line1Value8 = 0;
  int32_t PlateWidth = 0, PlateLength = 0, SectionWidth = 0, MemberDepth = 0;
  int32_t Line2Value5 = 0, Line2Value6 = 0;
  int32_t PlateThickness = 0, StiffenerThickness = 0, StiffenerWidth = 0;
  int32_t StiffenerLength = 0;  // written by the drawing
  int32_t SlopeTop = 0, SlopeBottom = 0, SlopeColumn = 0;
};

// Horizontal bolted plates.
struct DetailRecord3 : SlopedOnVerticalFields {
  int32_t BoltsPerRow = 0, BoltDiameter = 0, HoleDiameter = 0, BoltGauge = 0;
  int32_t BoltEdgeDistance = 0, JointHeight = 0;
};

// One plate and two angles.
struct DetailRecord4 : SlopedOnVerticalFields {
  int32_t AngleLeg = 0, AngleThickness = 0, AngleEdgeDistance = 0, JointHeight = 0;
  int32_t AngleLength = 0;  // computed: MemberDepth - 2 AngleEdgeDistance
};

// One plate, two angles and bolts.
struct DetailRecord5 : SlopedOnVerticalFields {
  int32_t BoltsPerRow = 0, BoltDiameter = 0, HoleDiameter = 0;
  int32_t AngleLeg = 0, AngleThickness = 0;
  int32_t BoltGauge = 0, BoltEdgeDistance = 0, AngleEdgeDistance = 0, JointHeight = 0;
  int32_t AngleLength = 0;  // computed: MemberDepth - 2 AngleEdgeDistance
};

// One welded plate.
struct DetailRecord6 : SlopedOnVerticalFields {
  int32_t JointHeight = 0;
};

// The bearing ribs under a stepped column's upper flanges, closing the record's line (0 where the
// record gives none: no ribs): thickness, width each side of the web, length, weld leg.
struct StepRibFields {
  int32_t Thickness = 0, Width = 0, Length = 0, Weld = 0;
};

// Beam end plate bolted to a stepped column.
struct DetailRecord7 : DetailHeader {
  int32_t Line1Value1 = 0, LowerDepth = 0, LowerFlangeThickness = 0, Line1Value4 = 0;
  int32_t BeamWebThickness = 0, Line1Value6 = 0, BeamFlangeThickness = 0, BeamFlangeWidth = 0;
  int32_t Line1Value9 = 0, UpperDepth = 0, UpperFlangeThickness = 0, Line1Value12 = 0;
  int32_t PlateWidth = 0, PlateLength = 0, SectionWidth = 0, MemberDepth = 0;
  int32_t Line2Value5 = 0, Line2Value6 = 0;
  int32_t PlateThickness = 0, StiffenerThickness = 0, StiffenerWidth = 0;
  int32_t StiffenerLength = 0;  // written by the drawing
  int32_t SlopeBeamTop = 0, SlopeBeamBottom = 0, SlopeFace = 0;
  int32_t SlopeUpperLeft = 0, SlopeUpperRight = 0, SlopeLowerLeft = 0, SlopeLowerRight = 0;
  int32_t BoltsPerRow = 0, BoltDiameter = 0, HoleDiameter = 0, BoltGauge = 0;
  int32_t BoltEdgeDistance = 0;
  StepRibFields Ribs;
  // The lower column's web that the stiffeners are welded to, closing line 3 after the ribs (0 in
  // older files: their welds are labelled with the flange leg).
  int32_t ColumnWebThickness = 0;
};

// What types 8 and 9 share: a beam on angle cleats at a stepped column.
struct CleatFields : DetailHeader {
  int32_t Line1Value1 = 0, LowerDepth = 0, LowerFlangeThickness = 0, Line1Value4 = 0;
  int32_t BeamWebThickness = 0, Line1Value6 = 0, BeamFlangeThickness = 0, BeamFlangeWidth = 0;
  int32_t UpperWebThickness = 0, UpperDepth = 0, UpperFlangeThickness = 0;
  int32_t UpperFlangeWidth = 0;
  int32_t PanelHeight = 0;  // computed: BeamDepth + 2 FlangePlateThickness
  int32_t FaceWidth = 0, SectionWidth = 0, BeamDepth = 0, Line2Value4 = 0, Line2Value5 = 0;
  int32_t StiffenerThickness = 0, StiffenerWidth = 0;
  int32_t StiffenerLength = 0;  // written by the drawing
  int32_t SlopeBeamTop = 0, SlopeBeamBottom = 0, SlopeFace = 0;
  int32_t SlopeUpperLeft = 0, SlopeUpperRight = 0, SlopeLowerLeft = 0, SlopeLowerRight = 0;
  int32_t BeamGap = 0;  // computed: a copy of AngleThickness
  int32_t FlangePlateLength = 0, FlangePlateThickness = 0, FlangePlateWidth = 0;
  StepRibFields Ribs;  // closing line 4 (type 8 from value 7, type 9 from value 5)
  // The lower column's web that the stiffeners and ribs are welded to, closing line 4 after the
  // ribs (0 in older files: the stiffeners' welds are labelled with the flange leg).
  int32_t ColumnWebThickness = 0;
};

// Welded angle cleats.
struct DetailRecord8 : CleatFields {
  int32_t AngleEndDistance = 0, AngleLegWidth = 0, AngleThickness = 0;
  int32_t AngleLength = 0;  // computed: BeamDepth - 2 AngleEndDistance
};

// Bolted angle cleats.
struct DetailRecord9 : CleatFields {
  int32_t BoltEdgeDistance = 0, AngleEndDistance = 0, BoltGauge = 0;
  int32_t AngleLegWidth = 0, AngleThickness = 0;
  int32_t AngleLength = 0;  // computed: BeamDepth - 2 AngleEndDistance
  int32_t BoltsPerRow = 0, BoltDiameter = 0, HoleDiameter = 0;
};

// The plates, bolts and slopes that types 10 and 17 share after their line 1 values.
struct TwoPlateFields {
  int32_t PlateWidth1 = 0, PlateLength1 = 0, SectionWidth1 = 0, MemberDepth1 = 0;
  int32_t Line2Value5 = 0, Line2Value6 = 0, PlateThickness1 = 0;
  int32_t StiffenerThickness = 0, StiffenerWidth = 0;
  int32_t StiffenerLength = 0;  // written by the drawing
  int32_t PlateWidth2 = 0, PlateLength2 = 0, SectionWidth2 = 0, MemberDepth2 = 0;
  int32_t Line2Value12 = 0, Line2Value13 = 0, PlateThickness2 = 0;
  int32_t SlopeLeftTop = 0, SlopeRightTop = 0, SlopeLeftBottom = 0, SlopeRightBottom = 0;
};

struct TwoBoltGroupFields {
  int32_t BoltsPerRow1 = 0, BoltDiameter1 = 0, HoleDiameter1 = 0, BoltGauge1 = 0;
  int32_t BoltEdgeDistance1 = 0;
  int32_t BoltsPerRow2 = 0, BoltDiameter2 = 0, HoleDiameter2 = 0, BoltGauge2 = 0;
  int32_t BoltEdgeDistance2 = 0;
};

// Two beams bolted to a column top through end plates.
struct DetailRecord10 : DetailHeader {
  int32_t Line1Value1 = 0, ColumnDepth = 0, ColumnFlangeThickness = 0, Line1Value4 = 0;
  int32_t LeftWebThickness = 0, Line1Value6 = 0, LeftFlangeThickness = 0, LeftFlangeWidth = 0;
  int32_t RightWebThickness = 0, Line1Value10 = 0, RightFlangeThickness = 0;
  int32_t RightFlangeWidth = 0;
  TwoPlateFields Plates;
  int32_t SlopeLowerLeft = 0, SlopeLowerRight = 0, SlopeFaceLeft = 0, SlopeFaceRight = 0;
  TwoBoltGroupFields Bolts;
  // The column's web that the stiffeners are welded to, closing line 3 after the bolts (0 in
  // older files: their welds are labelled with the flange leg).
  int32_t ColumnWebThickness = 0;
};

// A member bolted under a continuous member through two plates.
struct DetailRecord13 : DetailHeader {
  int32_t WebThickness = 0, WebHeight = 0, LowerFlangeThickness = 0, FlangeWidth = 0;
  int32_t Line1Value5 = 0, UpperMemberDepth = 0, UpperFlangeThickness = 0;
  int32_t Line1Value8 = 0, Line1Value9 = 0, Line1Value10 = 0, RightFlangeThickness = 0;
  int32_t Line1Value12 = 0;
  int32_t PlateLength = 0, PlateWidth = 0, SectionWidth = 0, MemberDepth = 0;
  int32_t Line2Value5 = 0, Line2Value6 = 0, StiffenerThickness = 0;
  int32_t StiffenerWidth = 0;  // the outstand of the upper member's stiffeners (0: none listed)
  int32_t SlopeTop = 0, SlopeBottomLeft = 0, SlopeColumn = 0, Line2Value13 = 0;
  int32_t SlopeBottomRight = 0, SlopePlate = 0, PlateThickness = 0;
  int32_t BoltEdgeDistance = 0, BoltGauge = 0, BoltsPerRow = 0, BoltDiameter = 0;
  int32_t HoleDiameter = 0;
};

// Two beams bolted to a continuous column through end plates.
struct DetailRecord17 : DetailHeader {
  int32_t Line1Value1 = 0, Line1Value2 = 0, LowerFlangeThickness = 0, Line1Value4 = 0;
  int32_t LeftWebThickness = 0, Line1Value6 = 0, LeftFlangeThickness = 0, LeftFlangeWidth = 0;
  int32_t RightWebThickness = 0, Line1Value10 = 0, RightFlangeThickness = 0;
  int32_t RightFlangeWidth = 0, Line1Value13 = 0, ColumnDepth = 0, ColumnFlangeThickness = 0;
  int32_t Line1Value16 = 0;
  TwoPlateFields Plates;
  int32_t SlopeUpperLeft = 0, SlopeUpperRight = 0, SlopeFaceLeft = 0, SlopeFaceRight = 0;
  int32_t SlopeLowerLeft = 0, SlopeLowerRight = 0;
  TwoBoltGroupFields Bolts;
  int32_t ColumnWebThickness = 0;  // as type 10's
};

// A column with a crane-beam bracket.
struct DetailRecord20 : DetailHeader {
  int32_t BracketWebThickness = 0, LowerInnerDepth = 0, LowerFlangeThickness = 0;
  int32_t LowerWebThickness = 0;  // 0 in older files: the bracket's web stands for it
  int32_t UpperWebThickness = 0, UpperInnerDepth = 0;
  int32_t UpperFlangeThickness = 0, UpperFlangeWidth = 0;
  int32_t TopPlateThickness = 0, BottomPlateThickness = 0, RibThickness = 0;
  int32_t EndPlateThickness = 0, RibGap = 0, StiffenerThickness = 0;
  int32_t RootDepth = 0;  // computed: Rise + TipDepth
  int32_t Rise = 0, TipDepth = 0, BeamDepth = 0;
  int32_t UpperDepth = 0;  // computed: 2 UpperFlangeThickness + UpperInnerDepth
  int32_t Projection = 0, BeamOffset = 0, BeamWidth = 0, BracketWidth = 0;
  int32_t UpperLeftAngle = 0, UpperRightAngle = 0, LowerLeftAngle = 0, LowerRightAngle = 0;
  int32_t LeftStubAngle = 0, RightStubAngle = 0;
  int32_t RibHeight = 0;           // written by the drawing
  int32_t BeamPlateThickness = 0;  // computed: a copy of TopPlateThickness
  int32_t LowerFlangeWidth = 0;    // 0 in older files: the bracket's width stands for it
};

// A column with crane-beam brackets on both sides.
struct DetailRecord21 : DetailHeader {
  int32_t BracketWebThickness = 0, LowerInnerDepth = 0, LowerFlangeThickness = 0;
  int32_t LowerWebThickness = 0;  // 0 in older files: the bracket's web stands for it
  int32_t UpperWebThickness = 0, UpperInnerDepth = 0;
  int32_t UpperFlangeThickness = 0, UpperFlangeWidth = 0;
  int32_t TopPlateThickness = 0, RightBottomPlateThickness = 0, RightRibThickness = 0;
  int32_t RightEndPlateThickness = 0;
  int32_t LowerFlangeWidth = 0;  // 0 in older files: the bracket's width stands for it
  int32_t StiffenerThickness = 0;
  int32_t RightRootDepth = 0;  // computed: RightRise + RightTipDepth
  int32_t RightRise = 0, RightTipDepth = 0, RightBeamDepth = 0;
  int32_t UpperDepth = 0;  // computed: 2 UpperFlangeThickness + UpperInnerDepth
  int32_t RightProjection = 0, RightBeamOffset = 0, RightBeamWidth = 0, BracketWidth = 0;
  int32_t LeftTopPlateThickness = 0, LeftBottomPlateThickness = 0, LeftRibThickness = 0;
  int32_t LeftEndPlateThickness = 0, PlanWebThickness = 0, Line3Value6 = 0;
  int32_t LeftRootDepth = 0;  // computed: LeftRise + LeftTipDepth
  int32_t LeftRise = 0, LeftTipDepth = 0, LeftBeamDepth = 0, LeftProjection = 0;
  int32_t LeftBeamOffset = 0, LeftBeamWidth = 0;
  int32_t UpperLeftAngle = 0, UpperRightAngle = 0, LowerLeftAngle = 0, LowerRightAngle = 0;
  int32_t Line4Value5 = 0, StubAngle = 0;
  int32_t RightRibHeight = 0, LeftRibHeight = 0;  // written by the drawing
  int32_t BeamPlateThickness = 0;                 // computed: a copy of TopPlateThickness
};

// Column bases with two (type 22) or four (type 23) anchor bolts.
struct ColumnBaseFields : DetailHeader {
  int32_t ColumnDepth = 0, FlangeThickness = 0, WebThickness = 0, BasePlateWidth = 0;
  int32_t BasePlateLength = 0, BasePlateThickness = 0, Line1Value8 = 0, PedestalWidth = 0;
  int32_t AnchorBoltDiameter = 0, HoleDiameter = 0;
  int32_t LeftFlangeAngle = 0, RightFlangeAngle = 0, BoltSpacing = 0;
  // The column's flange width, closing line 2 where the plate is wider than it (its anchors'
  // holes need their edge distance); the plate's width where the line gives none.
  int32_t ColumnFlangeWidth = 0;
};
struct DetailRecord22 : ColumnBaseFields {};
struct DetailRecord23 : ColumnBaseFields {};

// A column base with gusset plates and four corner anchor bolts.
struct DetailRecord24 : DetailHeader {
  int32_t ColumnDepth = 0, FlangeThickness = 0, WebThickness = 0, FlangeWidth = 0;
  int32_t BasePlateLength = 0, BasePlateThickness = 0, Line1Value8 = 0, PedestalWidth = 0;
  int32_t StiffenerHeight = 0, BasePlateWidth = 0, StiffenerThickness = 0, GussetEndSize = 0;
  int32_t AnchorBoltDiameter = 0, HoleDiameter = 0;
  int32_t LeftFlangeAngle = 0, RightFlangeAngle = 0, CornerSize = 0;
};

// A column base with traverses and anchor-bolt chairs.
struct DetailRecord25 : DetailHeader {
  int32_t ColumnDepth = 0, FlangeThickness = 0, WebThickness = 0, FlangeWidth = 0;
  int32_t BasePlateLength = 0, BasePlateThickness = 0, Line1Value8 = 0, PedestalWidth = 0;
  int32_t TraverseHeight = 0, BasePlateWidth = 0, GussetHeight = 0;
  int32_t ChairPlateThickness = 0, GussetEndHeight = 0, TraverseEndCut = 0, ChairHeight = 0;
  int32_t TraverseThickness = 0, ChairStiffenerOffset = 0, GussetFlatLength = 0;
  int32_t AnchorBoltDiameter = 0, HoleDiameter = 0;
  int32_t LeftFlangeAngle = 0, RightFlangeAngle = 0, BoltSpacing = 0;
  int32_t AnchorCount = 0;  // 8: two rows at each end; 4 where the record gives none
};

// The records of every stored type code, in the order of their connections in ".lke".
struct DetailRecords {
  std::vector<DetailRecord1> Type1;
  std::vector<DetailRecord2> Type2;
  std::vector<DetailRecord3> Type3;
  std::vector<DetailRecord4> Type4;
  std::vector<DetailRecord5> Type5;
  std::vector<DetailRecord6> Type6;
  std::vector<DetailRecord7> Type7;
  std::vector<DetailRecord8> Type8;
  std::vector<DetailRecord9> Type9;
  std::vector<DetailRecord10> Type10;
  std::vector<DetailRecord13> Type13;
  std::vector<DetailRecord17> Type17;
  std::vector<DetailRecord20> Type20;
  std::vector<DetailRecord21> Type21;
  std::vector<DetailRecord22> Type22;
  std::vector<DetailRecord23> Type23;
  std::vector<DetailRecord24> Type24;
  std::vector<DetailRecord25> Type25;

  // The number of records of a type code (0 for a code that has no records).
  int TypeCounter(int code) const;
  // The head of record Index (1-based) of a type code.
  const DetailHeader& HeaderAt(int code, int Index) const;
};

// The type codes that have records, in drawing order: 1 to 10, 13, 17, 20 to 25.
inline constexpr std::array<int, 18> kStoredTypeCodes = {1,  2,  3,  4,  5,  6,  7,  8,  9,
                                                         10, 13, 17, 20, 21, 22, 23, 24, 25};
bool IsStoredTypeCode(int code);

// Whether the record of a stored type code takes values from data line `line` (1 to 4): the
// line has fields in its record table; the other data lines of its connection are read past.
bool ParsesDataLine(int code, int line);

// The four data lines of one connection as the reader parsed them (a line read past is all 0).
using DetailDataLines = std::array<NumberValues, 4>;

// Appends the record of a stored type code (header.TypeCode) to its list: each value rounded
// after adding 0.0001, the computed fields from the values read.
void StoreDetailRecord(DetailRecords& store, const DetailHeader& header,
                       const DetailDataLines& lines);

}  // namespace vek::dwg
