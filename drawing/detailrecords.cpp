/*
 * Turns one connection's parsed data lines into a typed record and appends it to the matching list
 * in DetailRecords. StoreDetailRecord wraps the lines and type code in a Values reader. Append
 * then copies the head line into a fresh, zeroed record and calls the type's Fill function. Each
 * Fill runs ReadFields over one or more constant tables that pair record members with field names;
 * Values looks each name up in the type's record table and rounds the number found there. Some
 * Fill functions then derive extra fields from the values just read. WithList maps a code to its
 * list for the count and header queries. Its switch, the switch in StoreDetailRecord and
 * kStoredTypeCodes all name the same 18 codes and must be changed together.
 */
#include "drawing/detailrecords.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "common/jointrecord.h"

namespace vek::dwg {
namespace {

// The values of a connection's data lines by the names of its type's fields
// (common/jointrecord.h), as the record stores them.
class Values {
 public:
  // Keeps a reference to the lines rather than a copy, so a Values must not outlive the
  // DetailDataLines it was built from. StoreDetailRecord satisfies this by using it only within
  // its own call.
  Values(int code, const DetailDataLines& lines) : code_(code), lines_(lines) {}
  // Looks up the field by the record's own type code, so a table shared by several types must use
  // names that exist in every one of those types' tables. A name unknown for the code throws
  // std::logic_error, which propagates out of StoreDetailRecord.
  int32_t operator()(std::string_view field) const {
    const std::optional<jointrecord::LkePlace> at = jointrecord::LkePlaceOf(code_, field);
    if (!at)
      throw std::logic_error("type " + std::to_string(code_) + " has no field '" +
                             std::string(field) + "'");
    return RoundUpToInt(lines_[static_cast<std::size_t>(at->line - 1)][at->index],
                        "connection data line " + std::to_string(at->line) + " value " +
                            std::to_string(at->index));
  }

 private:
  // The connection's type code, used as the key for every name lookup.
  int code_;
  // The four data lines. A line that the reader skipped is all zeros, so a field placed there
  // reads as 0.
  const DetailDataLines& lines_;
};

// One field of a record and the name of the type's field that gives it.
template <class Record>
struct FieldAt {
  // The member that receives the value. A member of a base struct is allowed, so one table can
  // fill every type derived from that base.
  int32_t Record::*field;
  // The key into the type's record table. It points to a string literal in the tables below.
  std::string_view name;
};

// Reads the fields in the order of the list (a value that does not read names its place).
template <class Record, std::size_t N>
void ReadFields(std::type_identity_t<Record>& r, const Values& v,
                const FieldAt<Record> (&fields)[N]) {
  // Fields are assigned in list order. If a lookup throws partway through, earlier fields are
  // already set, but Append discards that record unpushed. Wrapping the record type in
  // type_identity_t stops it being deduced from r, so Record comes from the table alone. That lets
  // a DetailRecord3 bind as the SlopedOnVerticalFields that kSlopedOnVertical expects.
  for (const FieldAt<Record>& f : fields) r.*f.field = v(f.name);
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

// These names are looked up in type 1's table and again, through Fill2, in type 2's table, so both
// tables must contain every name listed.
constexpr FieldAt<R1> kType1[] = {
    {&R1::WebThickness, "tw1"}, {&R1::Line1Value2, "u1.2"}, {&R1::FlangeThickness1, "tf1"},
    {&R1::FlangeWidth, "bf1"}, {&R1::Line1Value5, "u1.5"}, {&R1::Line1Value6, "u1.6"},
    {&R1::FlangeThickness2, "tf2"}, {&R1::Line1Value8, "u1.8"}, {&R1::PlateWidth, "b"},
    {&R1::PlateLength, "L"}, {&R1::SectionWidth, "bS"}, {&R1::MemberDepth, "hp"},
    {&R1::Line2Value5, "u2.5"}, {&R1::SideFlangeThickness, "tfS"}, {&R1::PlateThickness, "t"},
    {&R1::SlopeTopLeft, "aTL"}, {&R1::SlopeTopRight, "aTR"}, {&R1::SlopeBottomLeft, "aBL"},
    {&R1::SlopeBottomRight, "aBR"},
};

// Leaves no field computed: every member of DetailRecord1 except the header comes from this table.
void Fill1(DetailRecord1& r, const Values& v) {
  ReadFields(r, v, kType1);
}

// These are read after type 1's fields, with the same type-2 code, so one record is filled from
// both lists.
constexpr FieldAt<R2> kType2[] = {
    {&R2::BoltsPerRow, "n"}, {&R2::BoltDiameter, "d"}, {&R2::HoleDiameter, "dh"},
    {&R2::BoltGauge, "g"}, {&R2::BoltEdgeDistance, "e"}, {&R2::BoltRowDepth, "hR"},
};

// DetailRecord2 binds to Fill1 as its DetailRecord1 base, which fills the inherited part before
// the bolt fields are read.
void Fill2(DetailRecord2& r, const Values& v) {
  Fill1(r, v);
  ReadFields(r, v, kType2);
}

// Shared by types 3 to 6, so each name must resolve in all four tables. StiffenerLength is not
// listed and stays 0.
constexpr FieldAt<Sloped> kSlopedOnVertical[] = {
    {&Sloped::WebThickness, "tw_V"}, {&Sloped::WebHeight, "hw_V"},
    {&Sloped::FlangeThickness1, "tf_V"}, {&Sloped::FlangeWidth, "bf_V"},
    {&Sloped::Line1Value5, "u1.5"}, {&Sloped::Line1Value6, "u1.6"},
    {&Sloped::FlangeThickness2, "tf_S"}, {&Sloped::Line1Value8, "u1.8"},
    {&Sloped::PlateWidth, "b"}, {&Sloped::PlateLength, "L"}, {&Sloped::SectionWidth, "bS"},
    {&Sloped::MemberDepth, "h"}, {&Sloped::Line2Value5, "u2.5"}, {&Sloped::Line2Value6, "u2.6"},
    {&Sloped::PlateThickness, "t"}, {&Sloped::StiffenerThickness, "ts"},
    {&Sloped::StiffenerWidth, "bst"}, {&Sloped::SlopeTop, "aR"}, {&Sloped::SlopeBottom, "aS"},
    {&Sloped::SlopeColumn, "aC"},
};

// Adds the bolt group and joint height that type 3 places after the shared fields.
constexpr FieldAt<R3> kType3[] = {
    {&R3::BoltsPerRow, "n"}, {&R3::BoltDiameter, "d"}, {&R3::HoleDiameter, "dh"},
    {&R3::BoltGauge, "g"}, {&R3::BoltEdgeDistance, "e"}, {&R3::JointHeight, "H1"},
};

// The shared fields go first because the tables are independent; neither list depends on values
// from the other.
void Fill3(DetailRecord3& r, const Values& v) {
  ReadFields(r, v, kSlopedOnVertical);
  ReadFields(r, v, kType3);
}

// AngleLength is absent here because Fill4 computes it afterwards.
constexpr FieldAt<R4> kType4[] = {
    {&R4::AngleLeg, "a"}, {&R4::AngleThickness, "ta"}, {&R4::AngleEdgeDistance, "ea"},
    {&R4::JointHeight, "H1"},
};

// Reading must finish before the derived field is set, since it uses MemberDepth from the shared
// table and AngleEdgeDistance from this one.
void Fill4(DetailRecord4& r, const Values& v) {
  ReadFields(r, v, kSlopedOnVertical);
  ReadFields(r, v, kType4);
  // For example, h 400 and ea 40 give 400 - 2 * 40 = 320. No range check is made, so the result
  // goes negative if the edge distances exceed the depth.
  r.AngleLength = r.MemberDepth - 2 * r.AngleEdgeDistance;
}

// The edge distance is "eb" here but "e" in type 3. The name follows the type's own table, not the
// member name.
constexpr FieldAt<R5> kType5[] = {
    {&R5::BoltsPerRow, "n"}, {&R5::BoltDiameter, "d"}, {&R5::HoleDiameter, "dh"},
    {&R5::AngleLeg, "a"}, {&R5::AngleThickness, "ta"}, {&R5::BoltGauge, "g"},
    {&R5::BoltEdgeDistance, "eb"}, {&R5::AngleEdgeDistance, "ea"}, {&R5::JointHeight, "H1"},
};

// Same order as Fill4: both tables, then the angle length from the values just read.
void Fill5(DetailRecord5& r, const Values& v) {
  ReadFields(r, v, kSlopedOnVertical);
  ReadFields(r, v, kType5);
  // As in Fill4, for example h 500 and ea 50 give an angle length of 400.
  r.AngleLength = r.MemberDepth - 2 * r.AngleEdgeDistance;
}

// Type 6 adds only the joint height to the shared fields.
constexpr FieldAt<R6> kType6[] = {
    {&R6::JointHeight, "H1"},
};

// Computes nothing; every non-header member comes from the two tables except StiffenerLength.
void Fill6(DetailRecord6& r, const Values& v) {
  ReadFields(r, v, kSlopedOnVertical);
  ReadFields(r, v, kType6);
}

// Type 7 has no shared base struct, so this single list covers all of its data-line fields except
// the ribs.
constexpr FieldAt<R7> kType7[] = {
    {&R7::Line1Value1, "u1.1"}, {&R7::LowerDepth, "hL"}, {&R7::LowerFlangeThickness, "tL"},
    {&R7::Line1Value4, "u1.4"}, {&R7::BeamWebThickness, "tw_B"}, {&R7::Line1Value6, "u1.6"},
    {&R7::BeamFlangeThickness, "tf_B"}, {&R7::BeamFlangeWidth, "bf_B"},
    {&R7::Line1Value9, "u1.9"}, {&R7::UpperDepth, "hU"}, {&R7::UpperFlangeThickness, "tU"},
    {&R7::Line1Value12, "u1.12"}, {&R7::PlateWidth, "b"}, {&R7::PlateLength, "L"},
    {&R7::SectionWidth, "bS"}, {&R7::MemberDepth, "hp"}, {&R7::Line2Value5, "u2.5"},
    {&R7::Line2Value6, "u2.6"}, {&R7::PlateThickness, "t"}, {&R7::StiffenerThickness, "ts"},
    {&R7::StiffenerWidth, "bst"}, {&R7::SlopeBeamTop, "aT"}, {&R7::SlopeBeamBottom, "aB"},
    {&R7::SlopeFace, "aF"}, {&R7::SlopeUpperLeft, "aUL"}, {&R7::SlopeUpperRight, "aUR"},
    {&R7::SlopeLowerLeft, "aLL"}, {&R7::SlopeLowerRight, "aLR"}, {&R7::BoltsPerRow, "n"},
    {&R7::BoltDiameter, "d"}, {&R7::HoleDiameter, "dh"}, {&R7::BoltGauge, "g"},
    {&R7::BoltEdgeDistance, "e"}, {&R7::ColumnWebThickness, "twC"},
};

// The bearing ribs of a stepped column's joint (zeros where its record gives none).
constexpr FieldAt<StepRibFields> kRibs[] = {
    {&StepRibFields::Thickness, "tr"}, {&StepRibFields::Width, "br"},
    {&StepRibFields::Length, "lr"}, {&StepRibFields::Weld, "hr"},
};

// Ribs is a separate struct with its own table, filled after the main list. Its names are looked
// up in type 7's table as well.
void Fill7(DetailRecord7& r, const Values& v) {
  ReadFields(r, v, kType7);
  ReadFields(r.Ribs, v, kRibs);
}

// Lines 1 and 2 of types 8 and 9 (the same fields).
constexpr FieldAt<Cleat> kCleat[] = {
    {&Cleat::Line1Value1, "u1.1"}, {&Cleat::LowerDepth, "hL"},
    {&Cleat::LowerFlangeThickness, "tL"}, {&Cleat::Line1Value4, "u1.4"},
    {&Cleat::BeamWebThickness, "tw_B"}, {&Cleat::Line1Value6, "u1.6"},
    {&Cleat::BeamFlangeThickness, "tf_B"}, {&Cleat::BeamFlangeWidth, "bf_B"},
    {&Cleat::UpperWebThickness, "twU"}, {&Cleat::UpperDepth, "hU"},
    {&Cleat::UpperFlangeThickness, "tU"}, {&Cleat::UpperFlangeWidth, "bU"},
    {&Cleat::FaceWidth, "wF"}, {&Cleat::SectionWidth, "bS"}, {&Cleat::BeamDepth, "h"},
    {&Cleat::Line2Value4, "u2.4"}, {&Cleat::Line2Value5, "u2.5"},
    {&Cleat::StiffenerThickness, "ts"}, {&Cleat::StiffenerWidth, "bst"},
    {&Cleat::SlopeBeamTop, "aT"}, {&Cleat::SlopeBeamBottom, "aB"}, {&Cleat::SlopeFace, "aF"},
    {&Cleat::SlopeUpperLeft, "aUL"}, {&Cleat::SlopeUpperRight, "aUR"},
    {&Cleat::SlopeLowerLeft, "aLL"}, {&Cleat::SlopeLowerRight, "aLR"},
    {&Cleat::FlangePlateLength, "Lp"}, {&Cleat::FlangePlateThickness, "tp"},
    {&Cleat::FlangePlateWidth, "bp"}, {&Cleat::ColumnWebThickness, "twC"},
};

// Only the angle fields sit outside the shared cleat list. PanelHeight, BeamGap and AngleLength
// are derived in Fill8.
constexpr FieldAt<R8> kType8[] = {
    {&R8::AngleEndDistance, "e"}, {&R8::AngleLegWidth, "a"}, {&R8::AngleThickness, "ta"},
};

// The order is cleat fields, angle fields, then ribs. The computations come last because they need
// BeamDepth, FlangePlateThickness, AngleThickness and AngleEndDistance.
void Fill8(DetailRecord8& r, const Values& v) {
  ReadFields(r, v, kCleat);
  ReadFields(r, v, kType8);
  ReadFields(r.Ribs, v, kRibs);
  // For example, h 500 and tp 12 give 500 + 2 * 12 = 524.
  r.PanelHeight = r.BeamDepth + 2 * r.FlangePlateThickness;
  r.BeamGap = r.AngleThickness;
  // For example, h 500 and e 30 give 500 - 2 * 30 = 440.
  r.AngleLength = r.BeamDepth - 2 * r.AngleEndDistance;
}

// Type 9's bolt fields use "eb" and "gb", whereas types 3, 7 and 13 use "e" and "g". Each name
// must match type 9's own table.
constexpr FieldAt<R9> kType9[] = {
    {&R9::BoltEdgeDistance, "eb"}, {&R9::AngleEndDistance, "e"}, {&R9::BoltGauge, "gb"},
    {&R9::AngleLegWidth, "a"}, {&R9::AngleThickness, "ta"}, {&R9::BoltsPerRow, "n"},
    {&R9::BoltDiameter, "d"}, {&R9::HoleDiameter, "dh"},
};

// Same steps and derivations as Fill8, differing only in the type table read between the cleat
// fields and the ribs.
void Fill9(DetailRecord9& r, const Values& v) {
  ReadFields(r, v, kCleat);
  ReadFields(r, v, kType9);
  ReadFields(r.Ribs, v, kRibs);
  r.PanelHeight = r.BeamDepth + 2 * r.FlangePlateThickness;
  r.BeamGap = r.AngleThickness;
  // The angle length uses the same formula as type 8, so h 600 and e 40 give 520.
  r.AngleLength = r.BeamDepth - 2 * r.AngleEndDistance;
}

// The plates and slopes of line 2 that types 10 and 17 share.
constexpr FieldAt<Plates> kTwoPlates[] = {
    {&Plates::PlateWidth1, "b1"}, {&Plates::PlateLength1, "L1"},
    {&Plates::SectionWidth1, "bS1"}, {&Plates::MemberDepth1, "h1"},
    {&Plates::Line2Value5, "u2.5"}, {&Plates::Line2Value6, "u2.6"},
    {&Plates::PlateThickness1, "t1"}, {&Plates::StiffenerThickness, "ts"},
    {&Plates::StiffenerWidth, "bst"}, {&Plates::PlateWidth2, "b2"},
    {&Plates::PlateLength2, "L2"}, {&Plates::SectionWidth2, "bS2"},
    {&Plates::MemberDepth2, "h2"}, {&Plates::Line2Value12, "u2.12"},
    {&Plates::Line2Value13, "u2.13"}, {&Plates::PlateThickness2, "t2"},
    {&Plates::SlopeLeftTop, "a1T"}, {&Plates::SlopeRightTop, "a2T"},
    {&Plates::SlopeLeftBottom, "a1B"}, {&Plates::SlopeRightBottom, "a2B"},
};

// The bolts of line 3 that types 10 and 17 share.
constexpr FieldAt<Bolts> kTwoBoltGroups[] = {
    {&Bolts::BoltsPerRow1, "n1"}, {&Bolts::BoltDiameter1, "d1"}, {&Bolts::HoleDiameter1, "dh1"},
    {&Bolts::BoltGauge1, "g1"}, {&Bolts::BoltEdgeDistance1, "e1"},
    {&Bolts::BoltsPerRow2, "n2"}, {&Bolts::BoltDiameter2, "d2"}, {&Bolts::HoleDiameter2, "dh2"},
    {&Bolts::BoltGauge2, "g2"}, {&Bolts::BoltEdgeDistance2, "e2"},
};

constexpr FieldAt<R10> kType10[] = {
    {&R10::Line1Value1, "u1.1"}, {&R10::ColumnDepth, "dC"},
    {&R10::ColumnFlangeThickness, "tC"}, {&R10::Line1Value4, "u1.4"},
    {&R10::LeftWebThickness, "tw1"}, {&R10::Line1Value6, "u1.6"},
    {&R10::LeftFlangeThickness, "tf1"}, {&R10::LeftFlangeWidth, "bf1"},
    {&R10::RightWebThickness, "tw2"}, {&R10::Line1Value10, "u1.10"},
    {&R10::RightFlangeThickness, "tf2"}, {&R10::RightFlangeWidth, "bf2"},
    {&R10::SlopeLowerLeft, "aLL"}, {&R10::SlopeLowerRight, "aLR"},
    {&R10::SlopeFaceLeft, "aFL"}, {&R10::SlopeFaceRight, "aFR"},
    {&R10::ColumnWebThickness, "twC"},
};

// The three lists can be read in any order; none derives from another, and each resolves its names
// in type 10's table.
void Fill10(DetailRecord10& r, const Values& v) {
  ReadFields(r, v, kType10);
  ReadFields(r.Plates, v, kTwoPlates);
  ReadFields(r.Bolts, v, kTwoBoltGroups);
}

// Type 13 gathers every field in one list and derives nothing. Its slopes use "a1" and "a3" where
// other types use letter codes.
constexpr FieldAt<R13> kType13[] = {
    {&R13::WebThickness, "tw_Lo"}, {&R13::WebHeight, "hw_Lo"},
    {&R13::LowerFlangeThickness, "tf_Lo"}, {&R13::FlangeWidth, "bf_Lo"},
    {&R13::Line1Value5, "u1.5"}, {&R13::UpperMemberDepth, "dU"},
    {&R13::UpperFlangeThickness, "tf_U1"}, {&R13::Line1Value8, "u1.8"},
    {&R13::Line1Value9, "u1.9"}, {&R13::Line1Value10, "u1.10"},
    {&R13::RightFlangeThickness, "tf_U2"}, {&R13::Line1Value12, "u1.12"},
    {&R13::PlateLength, "L"}, {&R13::PlateWidth, "b"}, {&R13::SectionWidth, "bS"},
    {&R13::MemberDepth, "hp"}, {&R13::Line2Value5, "u2.5"}, {&R13::Line2Value6, "u2.6"},
    {&R13::StiffenerThickness, "ts"}, {&R13::StiffenerWidth, "bst"}, {&R13::SlopeTop, "a1"},
    {&R13::SlopeBottomLeft, "aBL"}, {&R13::SlopeColumn, "a3"}, {&R13::Line2Value13, "u2.13"},
    {&R13::SlopeBottomRight, "aBR"}, {&R13::SlopePlate, "aP"}, {&R13::PlateThickness, "t"},
    {&R13::BoltEdgeDistance, "e"}, {&R13::BoltGauge, "g"}, {&R13::BoltsPerRow, "n"},
    {&R13::BoltDiameter, "d"}, {&R13::HoleDiameter, "dh"},
};

// Fills DetailRecord13 from this one table and leaves no field at 0 by design beyond what the
// lines give.
void Fill13(DetailRecord13& r, const Values& v) {
  ReadFields(r, v, kType13);
}

// Here the lower flange is "tCB" and the column fields come after the beam fields, unlike type 10.
// The shared plate and bolt tables are still resolved in type 17's table.
constexpr FieldAt<R17> kType17[] = {
    {&R17::Line1Value1, "u1.1"}, {&R17::Line1Value2, "u1.2"},
    {&R17::LowerFlangeThickness, "tCB"}, {&R17::Line1Value4, "u1.4"},
    {&R17::LeftWebThickness, "tw1"}, {&R17::Line1Value6, "u1.6"},
    {&R17::LeftFlangeThickness, "tf1"}, {&R17::LeftFlangeWidth, "bf1"},
    {&R17::RightWebThickness, "tw2"}, {&R17::Line1Value10, "u1.10"},
    {&R17::RightFlangeThickness, "tf2"}, {&R17::RightFlangeWidth, "bf2"},
    {&R17::Line1Value13, "u1.13"}, {&R17::ColumnDepth, "dC"},
    {&R17::ColumnFlangeThickness, "tC"}, {&R17::Line1Value16, "u1.16"},
    {&R17::SlopeUpperLeft, "aUL"}, {&R17::SlopeUpperRight, "aUR"},
    {&R17::SlopeFaceLeft, "aFL"}, {&R17::SlopeFaceRight, "aFR"},
    {&R17::SlopeLowerLeft, "aLL"}, {&R17::SlopeLowerRight, "aLR"},
    {&R17::ColumnWebThickness, "twC"},
};

// Same pattern as Fill10: the main list, then the shared plates and bolts.
void Fill17(DetailRecord17& r, const Values& v) {
  ReadFields(r, v, kType17);
  ReadFields(r.Plates, v, kTwoPlates);
  ReadFields(r.Bolts, v, kTwoBoltGroups);
}

// RootDepth, UpperDepth and BeamPlateThickness are absent because Fill20 sets them. RibHeight
// stays 0.
constexpr FieldAt<R20> kType20[] = {
    {&R20::BracketWebThickness, "tw"}, {&R20::LowerInnerDepth, "hL"},
    {&R20::LowerFlangeThickness, "tL"}, {&R20::LowerWebThickness, "twL"},
    {&R20::UpperWebThickness, "twU"}, {&R20::UpperInnerDepth, "hU"},
    {&R20::UpperFlangeThickness, "tU"}, {&R20::UpperFlangeWidth, "bU"},
    {&R20::TopPlateThickness, "tp"}, {&R20::BottomPlateThickness, "tb"},
    {&R20::RibThickness, "tr"}, {&R20::EndPlateThickness, "te"}, {&R20::RibGap, "gr"},
    {&R20::StiffenerThickness, "ts"}, {&R20::Rise, "r"}, {&R20::TipDepth, "d"},
    {&R20::BeamDepth, "hb"}, {&R20::Projection, "p"}, {&R20::BeamOffset, "e"},
    {&R20::BeamWidth, "bb"}, {&R20::LowerFlangeWidth, "bL"}, {&R20::BracketWidth, "B"},
    {&R20::UpperLeftAngle, "aUL"}, {&R20::UpperRightAngle, "aUR"},
    {&R20::LowerLeftAngle, "aLL"}, {&R20::LowerRightAngle, "aLR"},
    {&R20::LeftStubAngle, "aS1"}, {&R20::RightStubAngle, "aS2"},
};

// The derived fields come after the reading because each depends on values in this table.
void Fill20(DetailRecord20& r, const Values& v) {
  ReadFields(r, v, kType20);
  // For example, r 300 and d 400 give a root depth of 700.
  r.RootDepth = r.Rise + r.TipDepth;
  // For example, tU 14 and hU 372 give 2 * 14 + 372 = 400.
  r.UpperDepth = 2 * r.UpperFlangeThickness + r.UpperInnerDepth;
  r.BeamPlateThickness = r.TopPlateThickness;
}

// The right bracket keeps the unsuffixed names and the left bracket uses the "2" suffix ("tp2",
// "r2", "d2"), so the same letters name different members on each side.
constexpr FieldAt<R21> kType21[] = {
    {&R21::BracketWebThickness, "tw"}, {&R21::LowerInnerDepth, "hL"},
    {&R21::LowerFlangeThickness, "tL"}, {&R21::LowerWebThickness, "twL"},
    {&R21::UpperWebThickness, "twU"}, {&R21::UpperInnerDepth, "hU"},
    {&R21::UpperFlangeThickness, "tU"}, {&R21::UpperFlangeWidth, "bU"},
    {&R21::TopPlateThickness, "tp"}, {&R21::RightBottomPlateThickness, "tb"},
    {&R21::RightRibThickness, "tr"}, {&R21::RightEndPlateThickness, "te"},
    {&R21::LowerFlangeWidth, "bL"}, {&R21::StiffenerThickness, "ts"}, {&R21::RightRise, "r"},
    {&R21::RightTipDepth, "d"}, {&R21::RightBeamDepth, "hb"}, {&R21::RightProjection, "p"},
    {&R21::RightBeamOffset, "e"}, {&R21::RightBeamWidth, "bb"}, {&R21::BracketWidth, "B"},
    {&R21::LeftTopPlateThickness, "tp2"}, {&R21::LeftBottomPlateThickness, "tb2"},
    {&R21::LeftRibThickness, "tr2"}, {&R21::LeftEndPlateThickness, "te2"},
    {&R21::PlanWebThickness, "twP"}, {&R21::Line3Value6, "u3.6"}, {&R21::LeftRise, "r2"},
    {&R21::LeftTipDepth, "d2"}, {&R21::LeftBeamDepth, "hb2"}, {&R21::LeftProjection, "p2"},
    {&R21::LeftBeamOffset, "e2"}, {&R21::LeftBeamWidth, "bb2"},
    {&R21::UpperLeftAngle, "aUL"}, {&R21::UpperRightAngle, "aUR"},
    {&R21::LowerLeftAngle, "aLL"}, {&R21::LowerRightAngle, "aLR"},
    {&R21::Line4Value5, "u4.5"}, {&R21::StubAngle, "aS"},
};

// Each side's root depth is derived from that side's rise and tip depth. The beam-plate thickness
// copies the single TopPlateThickness, not LeftTopPlateThickness.
void Fill21(DetailRecord21& r, const Values& v) {
  ReadFields(r, v, kType21);
  r.RightRootDepth = r.RightRise + r.RightTipDepth;
  r.UpperDepth = 2 * r.UpperFlangeThickness + r.UpperInnerDepth;
  // For example, r2 250 and d2 350 give a left root depth of 600.
  r.LeftRootDepth = r.LeftRise + r.LeftTipDepth;
  r.BeamPlateThickness = r.TopPlateThickness;
}

// Types 22 and 23.
constexpr FieldAt<Base> kColumnBase[] = {
    {&Base::ColumnDepth, "h"}, {&Base::FlangeThickness, "tf"}, {&Base::WebThickness, "tw"},
    {&Base::BasePlateWidth, "B"}, {&Base::BasePlateLength, "L"},
    {&Base::BasePlateThickness, "t"}, {&Base::Line1Value8, "Bf"}, {&Base::PedestalWidth, "P"},
    {&Base::AnchorBoltDiameter, "d"}, {&Base::HoleDiameter, "dha"},
    {&Base::LeftFlangeAngle, "aL"}, {&Base::RightFlangeAngle, "aR"}, {&Base::BoltSpacing, "c"},
    {&Base::ColumnFlangeWidth, "bC"},
};

// Serves both type 22 and type 23, so every name must exist in both tables. The fallback runs only
// after everything has been read.
void FillColumnBase(ColumnBaseFields& r, const Values& v) {
  ReadFields(r, v, kColumnBase);
  // A value of 0 or below is replaced, so a line that omits bC, and reads 0, gets the plate width.
  // For example, bC 0 with B 450 gives 450.
  if (r.ColumnFlangeWidth <= 0) r.ColumnFlangeWidth = r.BasePlateWidth;
}

// No fallback or derived field: each member of DetailRecord24 is read as given.
constexpr FieldAt<R24> kType24[] = {
    {&R24::ColumnDepth, "h"}, {&R24::FlangeThickness, "tf"}, {&R24::WebThickness, "tw"},
    {&R24::FlangeWidth, "bf"}, {&R24::BasePlateLength, "L"}, {&R24::BasePlateThickness, "t"},
    {&R24::Line1Value8, "Bf"}, {&R24::PedestalWidth, "P"}, {&R24::StiffenerHeight, "hs"},
    {&R24::BasePlateWidth, "B"}, {&R24::StiffenerThickness, "ts"}, {&R24::GussetEndSize, "g"},
    {&R24::AnchorBoltDiameter, "d"}, {&R24::HoleDiameter, "dha"}, {&R24::LeftFlangeAngle, "aL"},
    {&R24::RightFlangeAngle, "aR"}, {&R24::CornerSize, "a"},
};

// Reads only; for example, AnchorCount-style defaults do not apply to type 24.
void Fill24(DetailRecord24& r, const Values& v) {
  ReadFields(r, v, kType24);
}

// AnchorCount is read like any other field. No default is substituted here when the value is 0.
constexpr FieldAt<R25> kType25[] = {
    {&R25::ColumnDepth, "h"}, {&R25::FlangeThickness, "tf"}, {&R25::WebThickness, "tw"},
    {&R25::FlangeWidth, "bf"}, {&R25::BasePlateLength, "L"}, {&R25::BasePlateThickness, "t"},
    {&R25::Line1Value8, "Bf"}, {&R25::PedestalWidth, "P"}, {&R25::TraverseHeight, "HT"},
    {&R25::BasePlateWidth, "B"}, {&R25::GussetHeight, "hg"}, {&R25::ChairPlateThickness, "tc"},
    {&R25::GussetEndHeight, "ge"}, {&R25::TraverseEndCut, "ec"}, {&R25::ChairHeight, "hc"},
    {&R25::TraverseThickness, "tt"}, {&R25::ChairStiffenerOffset, "oc"},
    {&R25::GussetFlatLength, "gf"}, {&R25::AnchorBoltDiameter, "d"},
    {&R25::HoleDiameter, "dha"}, {&R25::LeftFlangeAngle, "aL"}, {&R25::RightFlangeAngle, "aR"},
    {&R25::BoltSpacing, "c"}, {&R25::AnchorCount, "nA"},
};

// Reads only; nothing is derived for type 25.
void Fill25(DetailRecord25& r, const Values& v) {
  ReadFields(r, v, kType25);
}

// Record is the list's element type, while fill may take a base of it, as FillColumnBase does for
// types 22 and 23.
template <typename Record, typename Fill>
void Append(std::vector<Record>& list, const DetailHeader& header, const Values& v, Fill fill) {
  // Every member starts at its 0 default, so a field not listed in any table stays 0.
  Record r;
  // Assigns through the DetailHeader base, copying only the head line values. The tables never
  // name header members, so fill leaves them unchanged.
  static_cast<DetailHeader&>(r) = header;
  fill(r, v);
  // Pushed only after fill returns. A lookup that throws leaves the list unchanged, and pushing
  // may invalidate references earlier obtained from HeaderAt.
  list.push_back(r);
}

}  // namespace

// A linear search over the 18 codes. For example, 11 and 0 both give false.
bool IsStoredTypeCode(int code) {
  return std::find(kStoredTypeCodes.begin(), kStoredTypeCodes.end(), code) !=
         kStoredTypeCodes.end();
}

bool ParsesDataLine(int code, int line) {
  // Rejects unstored codes and lines outside 1 to 4 before the table is consulted, so the index
  // below is always within the four entries.
  if (!IsStoredTypeCode(code) || line < 1 || line > 4) return false;
  // A null table is treated as "not parsed" rather than an error.
  const jointrecord::RecordTable* table = jointrecord::TableOf(code);
  return table && !table->lines[static_cast<std::size_t>(line - 1)].empty();
}

namespace {

// Calls f with the record list of a type code; false for a code without records.
template <class Store, class F>
bool WithList(Store& s, int code, F f) {
  // Store is deduced as const for the const queries, so f receives a const vector there. Types 22
  // and 23 reach different lists even though they share the same fill code.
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

// For a code not in the switch the lambda never runs, so n stays 0. The size is cast to int
// without a check.
int DetailRecords::TypeCounter(int code) const {
  std::size_t n = 0;
  WithList(*this, code, [&](const auto& list) { n = list.size(); });
  return static_cast<int>(n);
}

// Index is 1-based. For example, Index 1 reads element 0.
const DetailHeader& DetailRecords::HeaderAt(int code, int Index) const {
  const DetailHeader* h = nullptr;
  WithList(*this, code, [&](const auto& list) {
    // list.at throws std::out_of_range both for an Index past the end and for an Index of 0,
    // because 0 - 1 converts to a huge size_t.
    h = &list.at(static_cast<std::size_t>(Index - 1));
  });
  // h stays null only when WithList found no list for the code.
  if (!h) throw std::out_of_range("no detail records of type " + std::to_string(code));
  // The reference points into the vector, so it is invalidated when a later StoreDetailRecord
  // grows that list.
  return *h;
}

void StoreDetailRecord(DetailRecords& s, const DetailHeader& h, const DetailDataLines& lines) {
  // Built before the switch and used for every type. Its lookups take h.TypeCode as the table key.
  const Values v(h.TypeCode, lines);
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
    // Codes with no records are dropped without a message. Callers can test IsStoredTypeCode first
    // if they need to know.
    default: break;
  }
}

}  // namespace vek::dwg
