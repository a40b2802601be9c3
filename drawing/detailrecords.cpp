#include "drawing/detailrecords.h"

#include <algorithm>
#include <stdexcept>
#include <string>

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

void Fill1(DetailRecord1& r, const Values& v) {
  r.WebThickness = v(1, 1);
  r.Line1Value2 = v(1, 2);
  r.FlangeThickness1 = v(1, 3);
  r.FlangeWidth = v(1, 4);
  r.Line1Value5 = v(1, 5);
  r.Line1Value6 = v(1, 6);
  r.FlangeThickness2 = v(1, 7);
  r.Line1Value8 = v(1, 8);
  r.PlateWidth = v(2, 1);
  r.PlateLength = v(2, 2);
  r.SectionWidth = v(2, 3);
  r.MemberDepth = v(2, 4);
  r.Line2Value5 = v(2, 5);
  r.SideFlangeThickness = v(2, 6);
  r.PlateThickness = v(2, 7);
  r.SlopeTopLeft = v(2, 8);
  r.SlopeTopRight = v(2, 9);
  r.SlopeBottomLeft = v(2, 10);
  r.SlopeBottomRight = v(2, 11);
}

void Fill2(DetailRecord2& r, const Values& v) {
  Fill1(r, v);
  r.BoltsPerRow = v(3, 1);
  r.BoltDiameter = v(3, 2);
  r.HoleDiameter = v(3, 3);
  r.BoltGauge = v(3, 4);
  r.BoltEdgeDistance = v(3, 5);
}

void FillSlopedOnVertical(SlopedOnVerticalFields& r, const Values& v) {
  r.WebThickness = v(1, 1);
  r.WebHeight = v(1, 2);
  r.FlangeThickness1 = v(1, 3);
  r.FlangeWidth = v(1, 4);
  r.Line1Value5 = v(1, 5);
  r.Line1Value6 = v(1, 6);
  r.FlangeThickness2 = v(1, 7);
  r.Line1Value8 = v(1, 8);
  r.PlateWidth = v(2, 1);
  r.PlateLength = v(2, 2);
  r.SectionWidth = v(2, 3);
  r.MemberDepth = v(2, 4);
  r.Line2Value5 = v(2, 5);
  r.Line2Value6 = v(2, 6);
  r.PlateThickness = v(2, 7);
  r.StiffenerThickness = v(2, 8);
  r.StiffenerWidth = v(2, 9);
  r.SlopeTop = v(2, 10);
  r.SlopeBottom = v(2, 11);
  r.SlopeColumn = v(2, 12);
}

void Fill3(DetailRecord3& r, const Values& v) {
  FillSlopedOnVertical(r, v);
  r.BoltsPerRow = v(3, 1);
  r.BoltDiameter = v(3, 2);
  r.HoleDiameter = v(3, 3);
  r.BoltGauge = v(3, 4);
  r.BoltEdgeDistance = v(3, 5);
  r.JointHeight = v(3, 6);
}

void Fill4(DetailRecord4& r, const Values& v) {
  FillSlopedOnVertical(r, v);
  r.AngleLeg = v(4, 1);
  r.AngleThickness = v(4, 2);
  r.AngleEdgeDistance = v(4, 3);
  r.JointHeight = v(4, 4);
  r.AngleLength = r.MemberDepth - 2 * r.AngleEdgeDistance;
}

void Fill5(DetailRecord5& r, const Values& v) {
  FillSlopedOnVertical(r, v);
  r.BoltsPerRow = v(3, 1);
  r.BoltDiameter = v(3, 2);
  r.HoleDiameter = v(3, 3);
  r.AngleLeg = v(4, 1);
  r.AngleThickness = v(4, 2);
  r.BoltGauge = v(3, 4);
  r.BoltEdgeDistance = v(3, 5);
  r.AngleEdgeDistance = v(3, 6);
  r.JointHeight = v(4, 3);
  r.AngleLength = r.MemberDepth - 2 * r.AngleEdgeDistance;
}

void Fill6(DetailRecord6& r, const Values& v) {
  FillSlopedOnVertical(r, v);
  r.JointHeight = v(3, 1);
}

void Fill7(DetailRecord7& r, const Values& v) {
  r.Line1Value1 = v(1, 1);
  r.LowerDepth = v(1, 2);
  r.LowerFlangeThickness = v(1, 3);
  r.Line1Value4 = v(1, 4);
  r.BeamWebThickness = v(1, 5);
  r.Line1Value6 = v(1, 6);
  r.BeamFlangeThickness = v(1, 7);
  r.BeamFlangeWidth = v(1, 8);
  r.Line1Value9 = v(1, 9);
  r.UpperDepth = v(1, 10);
  r.UpperFlangeThickness = v(1, 11);
  r.Line1Value12 = v(1, 12);
  r.PlateWidth = v(2, 1);
  r.PlateLength = v(2, 2);
  r.SectionWidth = v(2, 3);
  r.MemberDepth = v(2, 4);
  r.Line2Value5 = v(2, 5);
  r.Line2Value6 = v(2, 6);
  r.PlateThickness = v(2, 7);
  r.StiffenerThickness = v(2, 8);
  r.StiffenerWidth = v(2, 9);
  r.SlopeBeamTop = v(2, 10);
  r.SlopeBeamBottom = v(2, 11);
  r.SlopeFace = v(2, 12);
  r.SlopeUpperLeft = v(2, 13);
  r.SlopeUpperRight = v(2, 14);
  r.SlopeLowerLeft = v(2, 15);
  r.SlopeLowerRight = v(2, 16);
  r.BoltsPerRow = v(3, 1);
  r.BoltDiameter = v(3, 2);
  r.HoleDiameter = v(3, 3);
  r.BoltGauge = v(3, 4);
  r.BoltEdgeDistance = v(3, 5);
}

// Lines 1 and 2 of types 8 and 9 (the same fields from the same places).
void FillCleat(CleatFields& r, const Values& v) {
  r.Line1Value1 = v(1, 1);
  r.LowerDepth = v(1, 2);
  r.LowerFlangeThickness = v(1, 3);
  r.Line1Value4 = v(1, 4);
  r.BeamWebThickness = v(1, 5);
  r.Line1Value6 = v(1, 6);
  r.BeamFlangeThickness = v(1, 7);
  r.BeamFlangeWidth = v(1, 8);
  r.UpperWebThickness = v(1, 9);
  r.UpperDepth = v(1, 10);
  r.UpperFlangeThickness = v(1, 11);
  r.UpperFlangeWidth = v(1, 12);
  r.FaceWidth = v(2, 1);
  r.SectionWidth = v(2, 2);
  r.BeamDepth = v(2, 3);
  r.Line2Value4 = v(2, 4);
  r.Line2Value5 = v(2, 5);
  r.StiffenerThickness = v(2, 6);
  r.StiffenerWidth = v(2, 7);
  r.SlopeBeamTop = v(2, 8);
  r.SlopeBeamBottom = v(2, 9);
  r.SlopeFace = v(2, 10);
  r.SlopeUpperLeft = v(2, 11);
  r.SlopeUpperRight = v(2, 12);
  r.SlopeLowerLeft = v(2, 13);
  r.SlopeLowerRight = v(2, 14);
}

void Fill8(DetailRecord8& r, const Values& v) {
  FillCleat(r, v);
  r.FlangePlateLength = v(4, 5);
  r.FlangePlateThickness = v(4, 4);
  r.FlangePlateWidth = v(4, 6);
  r.AngleEndDistance = v(4, 3);
  r.AngleLegWidth = v(4, 1);
  r.AngleThickness = v(4, 2);
  r.PanelHeight = r.BeamDepth + 2 * r.FlangePlateThickness;
  r.BeamGap = r.AngleThickness;
  r.AngleLength = r.BeamDepth - 2 * r.AngleEndDistance;
}

void Fill9(DetailRecord9& r, const Values& v) {
  FillCleat(r, v);
  r.FlangePlateLength = v(4, 3);
  r.FlangePlateThickness = v(3, 7);
  r.FlangePlateWidth = v(4, 4);
  r.BoltEdgeDistance = v(3, 5);
  r.AngleEndDistance = v(3, 6);
  r.BoltGauge = v(3, 4);
  r.AngleLegWidth = v(4, 1);
  r.AngleThickness = v(4, 2);
  r.BoltsPerRow = v(3, 1);
  r.BoltDiameter = v(3, 2);
  r.HoleDiameter = v(3, 3);
  r.PanelHeight = r.BeamDepth + 2 * r.FlangePlateThickness;
  r.BeamGap = r.AngleThickness;
  r.AngleLength = r.BeamDepth - 2 * r.AngleEndDistance;
}

// Line 2 values 1 to 20 of types 10 and 17.
void FillTwoPlates(TwoPlateFields& r, const Values& v) {
  r.PlateWidth1 = v(2, 1);
  r.PlateLength1 = v(2, 2);
  r.SectionWidth1 = v(2, 3);
  r.MemberDepth1 = v(2, 4);
  r.Line2Value5 = v(2, 5);
  r.Line2Value6 = v(2, 6);
  r.PlateThickness1 = v(2, 7);
  r.StiffenerThickness = v(2, 15);
  r.StiffenerWidth = v(2, 16);
  r.PlateWidth2 = v(2, 8);
  r.PlateLength2 = v(2, 9);
  r.SectionWidth2 = v(2, 10);
  r.MemberDepth2 = v(2, 11);
  r.Line2Value12 = v(2, 12);
  r.Line2Value13 = v(2, 13);
  r.PlateThickness2 = v(2, 14);
  r.SlopeLeftTop = v(2, 17);
  r.SlopeRightTop = v(2, 18);
  r.SlopeLeftBottom = v(2, 19);
  r.SlopeRightBottom = v(2, 20);
}

// Line 3 values 1 to 10 of types 10 and 17.
void FillTwoBoltGroups(TwoBoltGroupFields& r, const Values& v) {
  r.BoltsPerRow1 = v(3, 1);
  r.BoltDiameter1 = v(3, 2);
  r.HoleDiameter1 = v(3, 3);
  r.BoltGauge1 = v(3, 4);
  r.BoltEdgeDistance1 = v(3, 5);
  r.BoltsPerRow2 = v(3, 6);
  r.BoltDiameter2 = v(3, 7);
  r.HoleDiameter2 = v(3, 8);
  r.BoltGauge2 = v(3, 9);
  r.BoltEdgeDistance2 = v(3, 10);
}

void Fill10(DetailRecord10& r, const Values& v) {
  r.Line1Value1 = v(1, 1);
  r.ColumnDepth = v(1, 2);
  r.ColumnFlangeThickness = v(1, 3);
  r.Line1Value4 = v(1, 4);
  r.LeftWebThickness = v(1, 5);
  r.Line1Value6 = v(1, 6);
  r.LeftFlangeThickness = v(1, 7);
  r.LeftFlangeWidth = v(1, 8);
  r.RightWebThickness = v(1, 9);
  r.Line1Value10 = v(1, 10);
  r.RightFlangeThickness = v(1, 11);
  r.RightFlangeWidth = v(1, 12);
  FillTwoPlates(r.Plates, v);
  r.SlopeLowerLeft = v(2, 21);
  r.SlopeLowerRight = v(2, 22);
  r.SlopeFaceLeft = v(2, 23);
  r.SlopeFaceRight = v(2, 24);
  FillTwoBoltGroups(r.Bolts, v);
}

void Fill13(DetailRecord13& r, const Values& v) {
  r.WebThickness = v(1, 1);
  r.WebHeight = v(1, 2);
  r.LowerFlangeThickness = v(1, 3);
  r.FlangeWidth = v(1, 4);
  r.Line1Value5 = v(1, 5);
  r.UpperMemberDepth = v(1, 6);
  r.UpperFlangeThickness = v(1, 7);
  r.Line1Value8 = v(1, 8);
  r.Line1Value9 = v(1, 9);
  r.Line1Value10 = v(1, 10);
  r.RightFlangeThickness = v(1, 11);
  r.Line1Value12 = v(1, 12);
  r.PlateLength = v(2, 2);
  r.PlateWidth = v(2, 1);
  r.SectionWidth = v(2, 3);
  r.MemberDepth = v(2, 4);
  r.Line2Value5 = v(2, 5);
  r.Line2Value6 = v(2, 6);
  r.StiffenerThickness = v(2, 8);
  r.StiffenerWidth = v(2, 9);
  r.SlopeTop = v(2, 10);
  r.SlopeBottomLeft = v(2, 11);
  r.SlopeColumn = v(2, 12);
  r.Line2Value13 = v(2, 13);
  r.SlopeBottomRight = v(2, 14);
  r.SlopePlate = v(2, 15);
  r.PlateThickness = v(2, 7);
  r.BoltEdgeDistance = v(3, 5);
  r.BoltGauge = v(3, 4);
  r.BoltsPerRow = v(3, 1);
  r.BoltDiameter = v(3, 2);
  r.HoleDiameter = v(3, 3);
}

void Fill17(DetailRecord17& r, const Values& v) {
  r.Line1Value1 = v(1, 1);
  r.Line1Value2 = v(1, 2);
  r.LowerFlangeThickness = v(1, 3);
  r.Line1Value4 = v(1, 4);
  r.LeftWebThickness = v(1, 5);
  r.Line1Value6 = v(1, 6);
  r.LeftFlangeThickness = v(1, 7);
  r.LeftFlangeWidth = v(1, 8);
  r.RightWebThickness = v(1, 9);
  r.Line1Value10 = v(1, 10);
  r.RightFlangeThickness = v(1, 11);
  r.RightFlangeWidth = v(1, 12);
  r.Line1Value13 = v(1, 13);
  r.ColumnDepth = v(1, 14);
  r.ColumnFlangeThickness = v(1, 15);
  r.Line1Value16 = v(1, 16);
  FillTwoPlates(r.Plates, v);
  r.SlopeUpperLeft = v(2, 21);
  r.SlopeUpperRight = v(2, 22);
  r.SlopeFaceLeft = v(2, 23);
  r.SlopeFaceRight = v(2, 24);
  r.SlopeLowerLeft = v(2, 25);
  r.SlopeLowerRight = v(2, 26);
  FillTwoBoltGroups(r.Bolts, v);
}

void Fill20(DetailRecord20& r, const Values& v) {
  r.BracketWebThickness = v(1, 1);
  r.LowerInnerDepth = v(1, 2);
  r.LowerFlangeThickness = v(1, 3);
  r.Line1Value4 = v(1, 4);
  r.UpperWebThickness = v(1, 5);
  r.UpperInnerDepth = v(1, 6);
  r.UpperFlangeThickness = v(1, 7);
  r.UpperFlangeWidth = v(1, 8);
  r.TopPlateThickness = v(2, 1);
  r.BottomPlateThickness = v(2, 2);
  r.RibThickness = v(2, 3);
  r.EndPlateThickness = v(2, 4);
  r.RibGap = v(2, 5);
  r.StiffenerThickness = v(2, 6);
  r.Rise = v(2, 7);
  r.TipDepth = v(2, 8);
  r.BeamDepth = v(2, 9);
  r.Projection = v(2, 10);
  r.BeamOffset = v(2, 11);
  r.BeamWidth = v(2, 12);
  r.BracketWidth = v(2, 14);
  r.UpperLeftAngle = v(3, 1);
  r.UpperRightAngle = v(3, 2);
  r.LowerLeftAngle = v(3, 3);
  r.LowerRightAngle = v(3, 4);
  r.LeftStubAngle = v(3, 5);
  r.RightStubAngle = v(3, 6);
  r.RootDepth = r.Rise + r.TipDepth;
  r.UpperDepth = 2 * r.UpperFlangeThickness + r.UpperInnerDepth;
  r.BeamPlateThickness = r.TopPlateThickness;
}

void Fill21(DetailRecord21& r, const Values& v) {
  r.BracketWebThickness = v(1, 1);
  r.LowerInnerDepth = v(1, 2);
  r.LowerFlangeThickness = v(1, 3);
  r.Line1Value4 = v(1, 4);
  r.UpperWebThickness = v(1, 5);
  r.UpperInnerDepth = v(1, 6);
  r.UpperFlangeThickness = v(1, 7);
  r.UpperFlangeWidth = v(1, 8);
  r.TopPlateThickness = v(2, 1);
  r.RightBottomPlateThickness = v(2, 2);
  r.RightRibThickness = v(2, 3);
  r.RightEndPlateThickness = v(2, 4);
  r.Line2Value5 = v(2, 5);
  r.StiffenerThickness = v(2, 6);
  r.RightRise = v(2, 7);
  r.RightTipDepth = v(2, 8);
  r.RightBeamDepth = v(2, 9);
  r.RightProjection = v(2, 10);
  r.RightBeamOffset = v(2, 11);
  r.RightBeamWidth = v(2, 12);
  r.BracketWidth = v(2, 13);
  r.LeftTopPlateThickness = v(3, 1);
  r.LeftBottomPlateThickness = v(3, 2);
  r.LeftRibThickness = v(3, 3);
  r.LeftEndPlateThickness = v(3, 4);
  r.PlanWebThickness = v(3, 5);
  r.Line3Value6 = v(3, 6);
  r.LeftRise = v(3, 7);
  r.LeftTipDepth = v(3, 8);
  r.LeftBeamDepth = v(3, 9);
  r.LeftProjection = v(3, 10);
  r.LeftBeamOffset = v(3, 11);
  r.LeftBeamWidth = v(3, 12);
  r.UpperLeftAngle = v(4, 1);
  r.UpperRightAngle = v(4, 2);
  r.LowerLeftAngle = v(4, 3);
  r.LowerRightAngle = v(4, 4);
  r.Line4Value5 = v(4, 5);
  r.StubAngle = v(4, 6);
  r.RightRootDepth = r.RightRise + r.RightTipDepth;
  r.UpperDepth = 2 * r.UpperFlangeThickness + r.UpperInnerDepth;
  r.LeftRootDepth = r.LeftRise + r.LeftTipDepth;
  r.BeamPlateThickness = r.TopPlateThickness;
}

// Types 22 and 23: line 1 in the order of its values 1 to 6, 8, 9, 7, 10.
void FillColumnBase(ColumnBaseFields& r, const Values& v) {
  r.ColumnDepth = v(1, 1);
  r.FlangeThickness = v(1, 2);
  r.WebThickness = v(1, 3);
  r.BasePlateWidth = v(1, 4);
  r.BasePlateLength = v(1, 5);
  r.BasePlateThickness = v(1, 6);
  r.Line1Value8 = v(1, 8);
  r.PedestalWidth = v(1, 9);
  r.AnchorBoltDiameter = v(1, 7);
  r.HoleDiameter = v(1, 10);
  r.LeftFlangeAngle = v(2, 1);
  r.RightFlangeAngle = v(2, 2);
  r.BoltSpacing = v(2, 3);
}

void Fill24(DetailRecord24& r, const Values& v) {
  r.ColumnDepth = v(1, 1);
  r.FlangeThickness = v(1, 2);
  r.WebThickness = v(1, 3);
  r.FlangeWidth = v(1, 4);
  r.BasePlateLength = v(1, 5);
  r.BasePlateThickness = v(1, 6);
  r.Line1Value8 = v(1, 8);
  r.PedestalWidth = v(1, 9);
  r.StiffenerHeight = v(1, 10);
  r.BasePlateWidth = v(1, 11);
  r.StiffenerThickness = v(1, 13);
  r.GussetEndSize = v(1, 14);
  r.AnchorBoltDiameter = v(1, 7);
  r.HoleDiameter = v(1, 12);
  r.LeftFlangeAngle = v(2, 1);
  r.RightFlangeAngle = v(2, 2);
  r.CornerSize = v(2, 3);
}

void Fill25(DetailRecord25& r, const Values& v) {
  r.ColumnDepth = v(1, 1);
  r.FlangeThickness = v(1, 2);
  r.WebThickness = v(1, 3);
  r.FlangeWidth = v(1, 4);
  r.BasePlateLength = v(1, 5);
  r.BasePlateThickness = v(1, 6);
  r.Line1Value8 = v(1, 8);
  r.PedestalWidth = v(1, 9);
  r.TraverseHeight = v(1, 10);
  r.BasePlateWidth = v(1, 11);
  r.GussetHeight = v(1, 12);
  r.ChairPlateThickness = v(2, 1);
  r.GussetEndHeight = v(2, 2);
  r.TraverseEndCut = v(2, 3);
  r.ChairHeight = v(2, 4);
  r.TraverseThickness = v(2, 5);
  r.ChairStiffenerOffset = v(2, 6);
  r.GussetFlatLength = v(2, 7);
  r.AnchorBoltDiameter = v(1, 7);
  r.HoleDiameter = v(1, 13);
  r.LeftFlangeAngle = v(3, 1);
  r.RightFlangeAngle = v(3, 2);
  r.BoltSpacing = v(3, 3);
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
