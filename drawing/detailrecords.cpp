#include "drawing/detailrecords.h"

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace vek::dwg {
namespace {

// Value k of data line n of the connection, as the record stores it.
class Values {
 public:
  explicit Values(const DetailDataLines& lines) : lines_(lines) {}
  int32_t operator()(int line, int k) const {
    return RoundUpToInt(lines_[static_cast<std::size_t>(line - 1)][k],
                        "connection data line " + std::to_string(line) + " value " +
                            std::to_string(k));
  }

 private:
  const DetailDataLines& lines_;
};

// One field of a record and where the connection's data lines give it: value `index` of line
// `line`.
template <class Record>
struct FieldAt {
  int32_t Record::*field;
  int line;
  int index;
};

// Reads the fields in the order of the table (a value that does not read names its place).
template <class Record, std::size_t N>
void ReadFields(std::type_identity_t<Record>& r, const Values& v,
                const FieldAt<Record> (&fields)[N]) {
  for (const FieldAt<Record>& f : fields) r.*f.field = v(f.line, f.index);
}

using R1 = DetailRecord1;
using R2 = DetailRecord2;
using Sloped = SlopedOnVerticalFields;
using R3 = DetailRecord3;
using R4 = DetailRecord4;
using R5 = DetailRecord5;
using R6 = DetailRecord6;
using R7 = DetailRecord7;
using Cleat = CleatFields;
using R8 = DetailRecord8;
using R9 = DetailRecord9;
using Plates = TwoPlateFields;
using Bolts = TwoBoltGroupFields;
using R10 = DetailRecord10;
using R13 = DetailRecord13;
using R17 = DetailRecord17;
using R20 = DetailRecord20;
using R21 = DetailRecord21;
using Base = ColumnBaseFields;
using R24 = DetailRecord24;
using R25 = DetailRecord25;

constexpr FieldAt<R1> kType1[] = {
    {&R1::WebThickness, 1, 1}, {&R1::Line1Value2, 1, 2}, {&R1::FlangeThickness1, 1, 3},
    {&R1::FlangeWidth, 1, 4}, {&R1::Line1Value5, 1, 5}, {&R1::Line1Value6, 1, 6},
    {&R1::FlangeThickness2, 1, 7}, {&R1::Line1Value8, 1, 8}, {&R1::PlateWidth, 2, 1},
    {&R1::PlateLength, 2, 2}, {&R1::SectionWidth, 2, 3}, {&R1::MemberDepth, 2, 4},
    {&R1::Line2Value5, 2, 5}, {&R1::SideFlangeThickness, 2, 6}, {&R1::PlateThickness, 2, 7},
    {&R1::SlopeTopLeft, 2, 8}, {&R1::SlopeTopRight, 2, 9}, {&R1::SlopeBottomLeft, 2, 10},
    {&R1::SlopeBottomRight, 2, 11},
};

void Fill1(DetailRecord1& r, const Values& v) {
  ReadFields(r, v, kType1);
}

constexpr FieldAt<R2> kType2[] = {
    {&R2::BoltsPerRow, 3, 1}, {&R2::BoltDiameter, 3, 2}, {&R2::HoleDiameter, 3, 3},
    {&R2::BoltGauge, 3, 4}, {&R2::BoltEdgeDistance, 3, 5}, {&R2::BoltRowDepth, 3, 6},
};

void Fill2(DetailRecord2& r, const Values& v) {
  Fill1(r, v);
  ReadFields(r, v, kType2);
}

constexpr FieldAt<Sloped> kSlopedOnVertical[] = {
    {&Sloped::WebThickness, 1, 1}, {&Sloped::WebHeight, 1, 2}, {&Sloped::FlangeThickness1, 1, 3},
    {&Sloped::FlangeWidth, 1, 4}, {&Sloped::Line1Value5, 1, 5}, {&Sloped::Line1Value6, 1, 6},
    {&Sloped::FlangeThickness2, 1, 7}, {&Sloped::Line1Value8, 1, 8}, {&Sloped::PlateWidth, 2, 1},
    {&Sloped::PlateLength, 2, 2}, {&Sloped::SectionWidth, 2, 3}, {&Sloped::MemberDepth, 2, 4},
    {&Sloped::Line2Value5, 2, 5}, {&Sloped::Line2Value6, 2, 6}, {&Sloped::PlateThickness, 2, 7},
    {&Sloped::StiffenerThickness, 2, 8}, {&Sloped::StiffenerWidth, 2, 9},
    {&Sloped::SlopeTop, 2, 10}, {&Sloped::SlopeBottom, 2, 11}, {&Sloped::SlopeColumn, 2, 12},
};

constexpr FieldAt<R3> kType3[] = {
    {&R3::BoltsPerRow, 3, 1}, {&R3::BoltDiameter, 3, 2}, {&R3::HoleDiameter, 3, 3},
    {&R3::BoltGauge, 3, 4}, {&R3::BoltEdgeDistance, 3, 5}, {&R3::JointHeight, 3, 6},
};

void Fill3(DetailRecord3& r, const Values& v) {
  ReadFields(r, v, kSlopedOnVertical);
  ReadFields(r, v, kType3);
}

constexpr FieldAt<R4> kType4[] = {
    {&R4::AngleLeg, 4, 1}, {&R4::AngleThickness, 4, 2}, {&R4::AngleEdgeDistance, 4, 3},
    {&R4::JointHeight, 4, 4},
};

void Fill4(DetailRecord4& r, const Values& v) {
  ReadFields(r, v, kSlopedOnVertical);
  ReadFields(r, v, kType4);
  r.AngleLength = r.MemberDepth - 2 * r.AngleEdgeDistance;
}

constexpr FieldAt<R5> kType5[] = {
    {&R5::BoltsPerRow, 3, 1}, {&R5::BoltDiameter, 3, 2}, {&R5::HoleDiameter, 3, 3},
    {&R5::AngleLeg, 4, 1}, {&R5::AngleThickness, 4, 2}, {&R5::BoltGauge, 3, 4},
    {&R5::BoltEdgeDistance, 3, 5}, {&R5::AngleEdgeDistance, 3, 6}, {&R5::JointHeight, 4, 3},
};

void Fill5(DetailRecord5& r, const Values& v) {
  ReadFields(r, v, kSlopedOnVertical);
  ReadFields(r, v, kType5);
  r.AngleLength = r.MemberDepth - 2 * r.AngleEdgeDistance;
}

constexpr FieldAt<R6> kType6[] = {
    {&R6::JointHeight, 3, 1},
};

void Fill6(DetailRecord6& r, const Values& v) {
  ReadFields(r, v, kSlopedOnVertical);
  ReadFields(r, v, kType6);
}

constexpr FieldAt<R7> kType7[] = {
    {&R7::Line1Value1, 1, 1}, {&R7::LowerDepth, 1, 2}, {&R7::LowerFlangeThickness, 1, 3},
    {&R7::Line1Value4, 1, 4}, {&R7::BeamWebThickness, 1, 5}, {&R7::Line1Value6, 1, 6},
    {&R7::BeamFlangeThickness, 1, 7}, {&R7::BeamFlangeWidth, 1, 8}, {&R7::Line1Value9, 1, 9},
    {&R7::UpperDepth, 1, 10}, {&R7::UpperFlangeThickness, 1, 11}, {&R7::Line1Value12, 1, 12},
    {&R7::PlateWidth, 2, 1}, {&R7::PlateLength, 2, 2}, {&R7::SectionWidth, 2, 3},
    {&R7::MemberDepth, 2, 4}, {&R7::Line2Value5, 2, 5}, {&R7::Line2Value6, 2, 6},
    {&R7::PlateThickness, 2, 7}, {&R7::StiffenerThickness, 2, 8}, {&R7::StiffenerWidth, 2, 9},
    {&R7::SlopeBeamTop, 2, 10}, {&R7::SlopeBeamBottom, 2, 11}, {&R7::SlopeFace, 2, 12},
    {&R7::SlopeUpperLeft, 2, 13}, {&R7::SlopeUpperRight, 2, 14}, {&R7::SlopeLowerLeft, 2, 15},
    {&R7::SlopeLowerRight, 2, 16}, {&R7::BoltsPerRow, 3, 1}, {&R7::BoltDiameter, 3, 2},
    {&R7::HoleDiameter, 3, 3}, {&R7::BoltGauge, 3, 4}, {&R7::BoltEdgeDistance, 3, 5},
};

// The bearing ribs closing line `line` from value `first` on (zeros where it stops before).
void FillRibs(StepRibFields& ribs, const Values& v, int line, int first) {
  ribs.Thickness = v(line, first);
  ribs.Width = v(line, first + 1);
  ribs.Length = v(line, first + 2);
  ribs.Weld = v(line, first + 3);
}

void Fill7(DetailRecord7& r, const Values& v) {
  ReadFields(r, v, kType7);
  FillRibs(r.Ribs, v, 3, 6);
  r.ColumnWebThickness = v(3, 10);
}

// Lines 1 and 2 of types 8 and 9 (the same fields from the same places).
constexpr FieldAt<Cleat> kCleat[] = {
    {&Cleat::Line1Value1, 1, 1}, {&Cleat::LowerDepth, 1, 2}, {&Cleat::LowerFlangeThickness, 1, 3},
    {&Cleat::Line1Value4, 1, 4}, {&Cleat::BeamWebThickness, 1, 5}, {&Cleat::Line1Value6, 1, 6},
    {&Cleat::BeamFlangeThickness, 1, 7}, {&Cleat::BeamFlangeWidth, 1, 8},
    {&Cleat::UpperWebThickness, 1, 9}, {&Cleat::UpperDepth, 1, 10},
    {&Cleat::UpperFlangeThickness, 1, 11}, {&Cleat::UpperFlangeWidth, 1, 12},
    {&Cleat::FaceWidth, 2, 1}, {&Cleat::SectionWidth, 2, 2}, {&Cleat::BeamDepth, 2, 3},
    {&Cleat::Line2Value4, 2, 4}, {&Cleat::Line2Value5, 2, 5}, {&Cleat::StiffenerThickness, 2, 6},
    {&Cleat::StiffenerWidth, 2, 7}, {&Cleat::SlopeBeamTop, 2, 8}, {&Cleat::SlopeBeamBottom, 2, 9},
    {&Cleat::SlopeFace, 2, 10}, {&Cleat::SlopeUpperLeft, 2, 11}, {&Cleat::SlopeUpperRight, 2, 12},
    {&Cleat::SlopeLowerLeft, 2, 13}, {&Cleat::SlopeLowerRight, 2, 14},
};

constexpr FieldAt<R8> kType8[] = {
    {&R8::FlangePlateLength, 4, 5}, {&R8::FlangePlateThickness, 4, 4},
    {&R8::FlangePlateWidth, 4, 6}, {&R8::AngleEndDistance, 4, 3}, {&R8::AngleLegWidth, 4, 1},
    {&R8::AngleThickness, 4, 2},
};

void Fill8(DetailRecord8& r, const Values& v) {
  ReadFields(r, v, kCleat);
  ReadFields(r, v, kType8);
  FillRibs(r.Ribs, v, 4, 7);
  r.ColumnWebThickness = v(4, 11);
  r.PanelHeight = r.BeamDepth + 2 * r.FlangePlateThickness;
  r.BeamGap = r.AngleThickness;
  r.AngleLength = r.BeamDepth - 2 * r.AngleEndDistance;
}

constexpr FieldAt<R9> kType9[] = {
    {&R9::FlangePlateLength, 4, 3}, {&R9::FlangePlateThickness, 3, 7},
    {&R9::FlangePlateWidth, 4, 4}, {&R9::BoltEdgeDistance, 3, 5}, {&R9::AngleEndDistance, 3, 6},
    {&R9::BoltGauge, 3, 4}, {&R9::AngleLegWidth, 4, 1}, {&R9::AngleThickness, 4, 2},
    {&R9::BoltsPerRow, 3, 1}, {&R9::BoltDiameter, 3, 2}, {&R9::HoleDiameter, 3, 3},
};

void Fill9(DetailRecord9& r, const Values& v) {
  ReadFields(r, v, kCleat);
  ReadFields(r, v, kType9);
  FillRibs(r.Ribs, v, 4, 5);
  r.ColumnWebThickness = v(4, 9);
  r.PanelHeight = r.BeamDepth + 2 * r.FlangePlateThickness;
  r.BeamGap = r.AngleThickness;
  r.AngleLength = r.BeamDepth - 2 * r.AngleEndDistance;
}

// Line 2 values 1 to 20 of types 10 and 17.
constexpr FieldAt<Plates> kTwoPlates[] = {
    {&Plates::PlateWidth1, 2, 1}, {&Plates::PlateLength1, 2, 2}, {&Plates::SectionWidth1, 2, 3},
    {&Plates::MemberDepth1, 2, 4}, {&Plates::Line2Value5, 2, 5}, {&Plates::Line2Value6, 2, 6},
    {&Plates::PlateThickness1, 2, 7}, {&Plates::StiffenerThickness, 2, 15},
    {&Plates::StiffenerWidth, 2, 16}, {&Plates::PlateWidth2, 2, 8}, {&Plates::PlateLength2, 2, 9},
    {&Plates::SectionWidth2, 2, 10}, {&Plates::MemberDepth2, 2, 11}, {&Plates::Line2Value12, 2, 12},
    {&Plates::Line2Value13, 2, 13}, {&Plates::PlateThickness2, 2, 14},
    {&Plates::SlopeLeftTop, 2, 17}, {&Plates::SlopeRightTop, 2, 18},
    {&Plates::SlopeLeftBottom, 2, 19}, {&Plates::SlopeRightBottom, 2, 20},
};

// Line 3 values 1 to 10 of types 10 and 17.
constexpr FieldAt<Bolts> kTwoBoltGroups[] = {
    {&Bolts::BoltsPerRow1, 3, 1}, {&Bolts::BoltDiameter1, 3, 2}, {&Bolts::HoleDiameter1, 3, 3},
    {&Bolts::BoltGauge1, 3, 4}, {&Bolts::BoltEdgeDistance1, 3, 5}, {&Bolts::BoltsPerRow2, 3, 6},
    {&Bolts::BoltDiameter2, 3, 7}, {&Bolts::HoleDiameter2, 3, 8}, {&Bolts::BoltGauge2, 3, 9},
    {&Bolts::BoltEdgeDistance2, 3, 10},
};

constexpr FieldAt<R10> kType10Line1[] = {
    {&R10::Line1Value1, 1, 1}, {&R10::ColumnDepth, 1, 2}, {&R10::ColumnFlangeThickness, 1, 3},
    {&R10::Line1Value4, 1, 4}, {&R10::LeftWebThickness, 1, 5}, {&R10::Line1Value6, 1, 6},
    {&R10::LeftFlangeThickness, 1, 7}, {&R10::LeftFlangeWidth, 1, 8},
    {&R10::RightWebThickness, 1, 9}, {&R10::Line1Value10, 1, 10},
    {&R10::RightFlangeThickness, 1, 11}, {&R10::RightFlangeWidth, 1, 12},
};
constexpr FieldAt<R10> kType10Slopes[] = {
    {&R10::SlopeLowerLeft, 2, 21}, {&R10::SlopeLowerRight, 2, 22}, {&R10::SlopeFaceLeft, 2, 23},
    {&R10::SlopeFaceRight, 2, 24},
};

void Fill10(DetailRecord10& r, const Values& v) {
  ReadFields(r, v, kType10Line1);
  ReadFields(r.Plates, v, kTwoPlates);
  ReadFields(r, v, kType10Slopes);
  ReadFields(r.Bolts, v, kTwoBoltGroups);
  r.ColumnWebThickness = v(3, 11);
}

constexpr FieldAt<R13> kType13[] = {
    {&R13::WebThickness, 1, 1}, {&R13::WebHeight, 1, 2}, {&R13::LowerFlangeThickness, 1, 3},
    {&R13::FlangeWidth, 1, 4}, {&R13::Line1Value5, 1, 5}, {&R13::UpperMemberDepth, 1, 6},
    {&R13::UpperFlangeThickness, 1, 7}, {&R13::Line1Value8, 1, 8}, {&R13::Line1Value9, 1, 9},
    {&R13::Line1Value10, 1, 10}, {&R13::RightFlangeThickness, 1, 11}, {&R13::Line1Value12, 1, 12},
    {&R13::PlateLength, 2, 2}, {&R13::PlateWidth, 2, 1}, {&R13::SectionWidth, 2, 3},
    {&R13::MemberDepth, 2, 4}, {&R13::Line2Value5, 2, 5}, {&R13::Line2Value6, 2, 6},
    {&R13::StiffenerThickness, 2, 8}, {&R13::StiffenerWidth, 2, 9}, {&R13::SlopeTop, 2, 10},
    {&R13::SlopeBottomLeft, 2, 11}, {&R13::SlopeColumn, 2, 12}, {&R13::Line2Value13, 2, 13},
    {&R13::SlopeBottomRight, 2, 14}, {&R13::SlopePlate, 2, 15}, {&R13::PlateThickness, 2, 7},
    {&R13::BoltEdgeDistance, 3, 5}, {&R13::BoltGauge, 3, 4}, {&R13::BoltsPerRow, 3, 1},
    {&R13::BoltDiameter, 3, 2}, {&R13::HoleDiameter, 3, 3},
};

void Fill13(DetailRecord13& r, const Values& v) {
  ReadFields(r, v, kType13);
}

constexpr FieldAt<R17> kType17Line1[] = {
    {&R17::Line1Value1, 1, 1}, {&R17::Line1Value2, 1, 2}, {&R17::LowerFlangeThickness, 1, 3},
    {&R17::Line1Value4, 1, 4}, {&R17::LeftWebThickness, 1, 5}, {&R17::Line1Value6, 1, 6},
    {&R17::LeftFlangeThickness, 1, 7}, {&R17::LeftFlangeWidth, 1, 8},
    {&R17::RightWebThickness, 1, 9}, {&R17::Line1Value10, 1, 10},
    {&R17::RightFlangeThickness, 1, 11}, {&R17::RightFlangeWidth, 1, 12},
    {&R17::Line1Value13, 1, 13}, {&R17::ColumnDepth, 1, 14}, {&R17::ColumnFlangeThickness, 1, 15},
    {&R17::Line1Value16, 1, 16},
};
constexpr FieldAt<R17> kType17Slopes[] = {
    {&R17::SlopeUpperLeft, 2, 21}, {&R17::SlopeUpperRight, 2, 22}, {&R17::SlopeFaceLeft, 2, 23},
    {&R17::SlopeFaceRight, 2, 24}, {&R17::SlopeLowerLeft, 2, 25}, {&R17::SlopeLowerRight, 2, 26},
};

void Fill17(DetailRecord17& r, const Values& v) {
  ReadFields(r, v, kType17Line1);
  ReadFields(r.Plates, v, kTwoPlates);
  ReadFields(r, v, kType17Slopes);
  ReadFields(r.Bolts, v, kTwoBoltGroups);
  r.ColumnWebThickness = v(3, 11);
}

constexpr FieldAt<R20> kType20[] = {
    {&R20::BracketWebThickness, 1, 1}, {&R20::LowerInnerDepth, 1, 2},
    {&R20::LowerFlangeThickness, 1, 3}, {&R20::LowerWebThickness, 1, 4}, {&R20::UpperWebThickness, 1, 5},
    {&R20::UpperInnerDepth, 1, 6}, {&R20::UpperFlangeThickness, 1, 7},
    {&R20::UpperFlangeWidth, 1, 8}, {&R20::TopPlateThickness, 2, 1},
    {&R20::BottomPlateThickness, 2, 2}, {&R20::RibThickness, 2, 3}, {&R20::EndPlateThickness, 2, 4},
    {&R20::RibGap, 2, 5}, {&R20::StiffenerThickness, 2, 6}, {&R20::Rise, 2, 7},
    {&R20::TipDepth, 2, 8}, {&R20::BeamDepth, 2, 9}, {&R20::Projection, 2, 10},
    {&R20::BeamOffset, 2, 11}, {&R20::BeamWidth, 2, 12}, {&R20::LowerFlangeWidth, 2, 13},
    {&R20::BracketWidth, 2, 14},
    {&R20::UpperLeftAngle, 3, 1}, {&R20::UpperRightAngle, 3, 2}, {&R20::LowerLeftAngle, 3, 3},
    {&R20::LowerRightAngle, 3, 4}, {&R20::LeftStubAngle, 3, 5}, {&R20::RightStubAngle, 3, 6},
};

void Fill20(DetailRecord20& r, const Values& v) {
  ReadFields(r, v, kType20);
  r.RootDepth = r.Rise + r.TipDepth;
  r.UpperDepth = 2 * r.UpperFlangeThickness + r.UpperInnerDepth;
  r.BeamPlateThickness = r.TopPlateThickness;
}

constexpr FieldAt<R21> kType21[] = {
    {&R21::BracketWebThickness, 1, 1}, {&R21::LowerInnerDepth, 1, 2},
    {&R21::LowerFlangeThickness, 1, 3}, {&R21::LowerWebThickness, 1, 4}, {&R21::UpperWebThickness, 1, 5},
    {&R21::UpperInnerDepth, 1, 6}, {&R21::UpperFlangeThickness, 1, 7},
    {&R21::UpperFlangeWidth, 1, 8}, {&R21::TopPlateThickness, 2, 1},
    {&R21::RightBottomPlateThickness, 2, 2}, {&R21::RightRibThickness, 2, 3},
    {&R21::RightEndPlateThickness, 2, 4}, {&R21::LowerFlangeWidth, 2, 5},
    {&R21::StiffenerThickness, 2, 6}, {&R21::RightRise, 2, 7}, {&R21::RightTipDepth, 2, 8},
    {&R21::RightBeamDepth, 2, 9}, {&R21::RightProjection, 2, 10}, {&R21::RightBeamOffset, 2, 11},
    {&R21::RightBeamWidth, 2, 12}, {&R21::BracketWidth, 2, 13}, {&R21::LeftTopPlateThickness, 3, 1},
    {&R21::LeftBottomPlateThickness, 3, 2}, {&R21::LeftRibThickness, 3, 3},
    {&R21::LeftEndPlateThickness, 3, 4}, {&R21::PlanWebThickness, 3, 5}, {&R21::Line3Value6, 3, 6},
    {&R21::LeftRise, 3, 7}, {&R21::LeftTipDepth, 3, 8}, {&R21::LeftBeamDepth, 3, 9},
    {&R21::LeftProjection, 3, 10}, {&R21::LeftBeamOffset, 3, 11}, {&R21::LeftBeamWidth, 3, 12},
    {&R21::UpperLeftAngle, 4, 1}, {&R21::UpperRightAngle, 4, 2}, {&R21::LowerLeftAngle, 4, 3},
    {&R21::LowerRightAngle, 4, 4}, {&R21::Line4Value5, 4, 5}, {&R21::StubAngle, 4, 6},
};

void Fill21(DetailRecord21& r, const Values& v) {
  ReadFields(r, v, kType21);
  r.RightRootDepth = r.RightRise + r.RightTipDepth;
  r.UpperDepth = 2 * r.UpperFlangeThickness + r.UpperInnerDepth;
  r.LeftRootDepth = r.LeftRise + r.LeftTipDepth;
  r.BeamPlateThickness = r.TopPlateThickness;
}

// Types 22 and 23: line 1 in the order of its values 1 to 6, 8, 9, 7, 10.
constexpr FieldAt<Base> kColumnBase[] = {
    {&Base::ColumnDepth, 1, 1}, {&Base::FlangeThickness, 1, 2}, {&Base::WebThickness, 1, 3},
    {&Base::BasePlateWidth, 1, 4}, {&Base::BasePlateLength, 1, 5},
    {&Base::BasePlateThickness, 1, 6}, {&Base::Line1Value8, 1, 8}, {&Base::PedestalWidth, 1, 9},
    {&Base::AnchorBoltDiameter, 1, 7}, {&Base::HoleDiameter, 1, 10}, {&Base::LeftFlangeAngle, 2, 1},
    {&Base::RightFlangeAngle, 2, 2}, {&Base::BoltSpacing, 2, 3},
};

void FillColumnBase(ColumnBaseFields& r, const Values& v) {
  ReadFields(r, v, kColumnBase);
  r.ColumnFlangeWidth = v(2, 4);
  if (r.ColumnFlangeWidth <= 0) r.ColumnFlangeWidth = r.BasePlateWidth;
}

constexpr FieldAt<R24> kType24[] = {
    {&R24::ColumnDepth, 1, 1}, {&R24::FlangeThickness, 1, 2}, {&R24::WebThickness, 1, 3},
    {&R24::FlangeWidth, 1, 4}, {&R24::BasePlateLength, 1, 5}, {&R24::BasePlateThickness, 1, 6},
    {&R24::Line1Value8, 1, 8}, {&R24::PedestalWidth, 1, 9}, {&R24::StiffenerHeight, 1, 10},
    {&R24::BasePlateWidth, 1, 11}, {&R24::StiffenerThickness, 1, 13}, {&R24::GussetEndSize, 1, 14},
    {&R24::AnchorBoltDiameter, 1, 7}, {&R24::HoleDiameter, 1, 12}, {&R24::LeftFlangeAngle, 2, 1},
    {&R24::RightFlangeAngle, 2, 2}, {&R24::CornerSize, 2, 3},
};

void Fill24(DetailRecord24& r, const Values& v) {
  ReadFields(r, v, kType24);
}

constexpr FieldAt<R25> kType25[] = {
    {&R25::ColumnDepth, 1, 1}, {&R25::FlangeThickness, 1, 2}, {&R25::WebThickness, 1, 3},
    {&R25::FlangeWidth, 1, 4}, {&R25::BasePlateLength, 1, 5}, {&R25::BasePlateThickness, 1, 6},
    {&R25::Line1Value8, 1, 8}, {&R25::PedestalWidth, 1, 9}, {&R25::TraverseHeight, 1, 10},
    {&R25::BasePlateWidth, 1, 11}, {&R25::GussetHeight, 1, 12}, {&R25::ChairPlateThickness, 2, 1},
    {&R25::GussetEndHeight, 2, 2}, {&R25::TraverseEndCut, 2, 3}, {&R25::ChairHeight, 2, 4},
    {&R25::TraverseThickness, 2, 5}, {&R25::ChairStiffenerOffset, 2, 6},
    {&R25::GussetFlatLength, 2, 7}, {&R25::AnchorBoltDiameter, 1, 7}, {&R25::HoleDiameter, 1, 13},
    {&R25::LeftFlangeAngle, 3, 1}, {&R25::RightFlangeAngle, 3, 2}, {&R25::BoltSpacing, 3, 3},
    {&R25::AnchorCount, 3, 4},
};

void Fill25(DetailRecord25& r, const Values& v) {
  ReadFields(r, v, kType25);
}

template <typename Record, typename Fill>
void Append(std::vector<Record>& list, const DetailHeader& header, const Values& v, Fill fill) {
  Record r;
  static_cast<DetailHeader&>(r) = header;
  fill(r, v);
  list.push_back(r);
}

}  // namespace

bool IsStoredTypeCode(int code) {
  return std::find(kStoredTypeCodes.begin(), kStoredTypeCodes.end(), code) !=
         kStoredTypeCodes.end();
}

bool ParsesDataLine(int code, int line) {
  if (!IsStoredTypeCode(code) || line < 1 || line > 4) return false;
  switch (code) {
    case 1: case 22: case 23: case 24:
      return line <= 2;
    case 4: case 8:
      return line != 3;
    case 5: case 9: case 21:
      return true;
    default:  // 2, 3, 6, 7, 10, 13, 17, 20, 25
      return line <= 3;
  }
}

namespace {

// Calls f with the record list of a type code; false for a code without records.
template <class Store, class F>
bool WithList(Store& s, int code, F f) {
  switch (code) {
    case 1: f(s.Type1); return true;
    case 2: f(s.Type2); return true;
    case 3: f(s.Type3); return true;
    case 4: f(s.Type4); return true;
    case 5: f(s.Type5); return true;
    case 6: f(s.Type6); return true;
    case 7: f(s.Type7); return true;
    case 8: f(s.Type8); return true;
    case 9: f(s.Type9); return true;
    case 10: f(s.Type10); return true;
    case 13: f(s.Type13); return true;
    case 17: f(s.Type17); return true;
    case 20: f(s.Type20); return true;
    case 21: f(s.Type21); return true;
    case 22: f(s.Type22); return true;
    case 23: f(s.Type23); return true;
    case 24: f(s.Type24); return true;
    case 25: f(s.Type25); return true;
    default: return false;
  }
}

}  // namespace

int DetailRecords::TypeCounter(int code) const {
  std::size_t n = 0;
  WithList(*this, code, [&](const auto& list) { n = list.size(); });
  return static_cast<int>(n);
}

const DetailHeader& DetailRecords::HeaderAt(int code, int Index) const {
  const DetailHeader* h = nullptr;
  WithList(*this, code, [&](const auto& list) {
    h = &list.at(static_cast<std::size_t>(Index - 1));
  });
  if (!h) throw std::out_of_range("no detail records of type " + std::to_string(code));
  return *h;
}

void StoreDetailRecord(DetailRecords& s, const DetailHeader& h, const DetailDataLines& lines) {
  const Values v(lines);
  switch (h.TypeCode) {
    case 1: Append(s.Type1, h, v, Fill1); break;
    case 2: Append(s.Type2, h, v, Fill2); break;
    case 3: Append(s.Type3, h, v, Fill3); break;
    case 4: Append(s.Type4, h, v, Fill4); break;
    case 5: Append(s.Type5, h, v, Fill5); break;
    case 6: Append(s.Type6, h, v, Fill6); break;
    case 7: Append(s.Type7, h, v, Fill7); break;
    case 8: Append(s.Type8, h, v, Fill8); break;
    case 9: Append(s.Type9, h, v, Fill9); break;
    case 10: Append(s.Type10, h, v, Fill10); break;
    case 13: Append(s.Type13, h, v, Fill13); break;
    case 17: Append(s.Type17, h, v, Fill17); break;
    case 20: Append(s.Type20, h, v, Fill20); break;
    case 21: Append(s.Type21, h, v, Fill21); break;
    case 22: Append(s.Type22, h, v, FillColumnBase); break;
    case 23: Append(s.Type23, h, v, FillColumnBase); break;
    case 24: Append(s.Type24, h, v, Fill24); break;
    case 25: Append(s.Type25, h, v, Fill25); break;
    default: break;
  }
}

}  // namespace vek::dwg
