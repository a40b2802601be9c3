// A joint's failure as a value: the part that fails, what it fails by and the sizes that go with
// it (its limit, or the size it needs). The calculation sets it where a check fails and decides
// from it; its texts are made from it only where they leave: ".con" writes Text() ("HAN THANH:
// HF TOI DA BUNG 9 8", in capitals without accents), the message and the run log say Tagged()
// ("{#18641}: {#18686|9|8}") in the user's language. A converter that has only ".con" reads the
// failure back through the same words (common/connresults.h ReadJointFailure).
//
// A new cause: an enumerator below (that of a check before NotOfType, a reason a joint is not
// computed after it, BracketEccentricity staying last), its word, text id and count of values at
// the same place of the table in jointfailure.cpp, and its texts in common/texts; set it where its
// check fails (Worst::Add or Worst::Fail; NotComputed for a joint not computed).
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vek {

// The part a check names (its word in ".con").
enum class JointPart : std::uint8_t {
  None,
  ColumnWeld,       // HAN COT
  MemberWeld,       // HAN THANH
  BeamWeld,         // HAN DAM
  AngleWeld,        // HAN GOC
  FlangePlateWeld,  // HAN BAN CANH
  BracketWeld,      // HAN VAI COT
  StiffenerWeld,    // HAN SUON
  Bolts,            // BULONG
  Anchors,          // BULONG NEO
  EndPlate,         // BAN MA
  ColumnFlange,     // CANH COT
  FlangePlate,      // BAN CANH
  Angle,            // THEP GOC
  Bracket,          // VAI COT
  Foundation,       // BE TONG MONG
  BasePlate,        // BAN DE
  AnchorChair,      // BAN DO NEO
  Stiffener,        // SUON
  ColumnBase,       // CHAN COT
  BearingRibs,      // SUON DO
  BearingRibWeld,   // HAN SUON DO
  ColumnWeb,        // BUNG COT
};

// What the part fails by, and the values each cause carries (mm unless said).
enum class JointCause : std::uint8_t {
  None,
  Tension,            // KEO
  Shear,              // CAT
  Bending,            // UON
  Bearing,            // EP
  Compression,        // NEN
  Stress,             // UNG SUAT
  FrictionUsedUp,     // HET MA SAT
  WeldCapWeb,         // HF TOI DA BUNG: the leg at its cap, the web
  WeldCapFlange,      // HF TOI DA CANH: the leg at its cap, the flange
  WeldCapPlate,       // HF TOI DA BAN: the leg at its cap, the plate
  ThinnerThanFlange,  // MONG HON CANH: the plate, the flange
  BoltPitch,          // BUOC BULONG: the pitch, its limit 12 t
  Outstand,           // CANH THUA: the outstand, its limit 15 t
  AnchorHoleEdge,     // LO NEO CACH MEP: the hole, its edge distance, the least
  BesideRib,          // CACH SUON: the anchor's distance from the rib, the least
  NoMoment,           // KHONG CHIU MO MEN
  Eccentricity,       // LECH TAM: M/C, L/2
  Narrow,             // HEP: the plate, the column flange, the least
  HoleAtRoot,         // LO CHAM GOC: the hole, its overlap, the least from the heel
  HoleNearAngleEnd,   // LO GAN DAU GOC: the hole, its end distance, the least
  NeedsTwoPlates,     // CAN KIEU HAI BAN: the type, the type that passes (3)
  NutRoom,            // CHO DAI OC: the bolt, the room, the room needed
  NutRoomBesideWeld,  // CHO DAI OC CANH HAN: the bolt, the room from the weld's toe, needed
  WrenchRoom,         // CHO CO LE: the bolt, the room for the wrench, the room needed
  NeedsWeldedPlate,   // CAN KIEU HAN: the type, the type that passes (4)
  NoRoomForBolts,     // KHONG DU CHO BULONG: the plate's depth
  UpperColumnDeeper,  // COT TREN SAU HON COT DUOI: the depths
  NeedsFlange,        // CAN DAY UON: the flange, the flange needed
  NeedsBolts,         // CAN BULONG: the largest diameter given, the diameter needed
  NeedsBase,          // CAN KIEU: the base's type, the type that passes
  NeedsAnchors,       // CAN NEO: the largest diameter given, the diameter needed
  AxisRoom,           // CHO DOC TRUC: the bolt, the room along its axis to the part in front
                      // of its end, the room needed to put it in and turn its nut
  NeedsFlangePlates,  // CAN KIEU BAN CANH: the type, the type that passes (8)
  NeedsTwoPlatesBolts,  // CAN KIEU HAI BAN BULONG: the type, the type that passes (3), the
                        // diameter it passes with
  NeedsDepth,         // CAN COT CAO: the type, the type that passes there, the column's depth at
                      // the knee, the depth needed
  NeedsWiderColumn,   // CAN CANH COT RONG: the column's flange, the width needed
  PastColumnFlange,   // VUOT CANH COT: the leg the thickness takes, the leg's room to the
                      // column's flange's edge, the thickness needed
  NeedsLowerColumn,   // CAN COT DUOI SAU: the upper column's depth at a step, the lower's (the
                      // lower column needs at least the upper's depth)
  NarrowForBolts,     // HEP CHO BULONG: the bolt, its gauge, the flange's width, the width needed
  AnchorNutRoom,      // CHO DAI OC NEO: the anchor, the room from its axis to the weld's toe,
                      // the room its nut and washer need
  BeyondPlateList,    // VUOT DANH MUC: the thickest plate of the list, the thickness needed
  // Why a joint is not computed; these name no part.
  NotOfType,            // KHONG PHU HOP KIEU: the node does not fit its type
  NoSection,            // KHONG CO TIET DIEN: a member without its section
  NoForces,             // KHONG CO NOI LUC: a member without its forces
  NoCraneBeam,          // KHONG CO DAM CAU TRUC: a bracket without its crane beam
  TypeNotTreated,       // KIEU KHONG HO TRO: a type the calculation does not treat
  BracketEccentricity,  // the crane beam's eccentricity and the least that leaves the bracket an
                        // outstand (m, three decimals), written in a form of its own:
                        // "LECHTAM=0.750 M < 0.800 M: VAI COT KHONG VUON RA"
};

// The form of a bracket's eccentricity reason: head, eccentricity, middle, least, tail.
inline constexpr std::string_view kBracketEccentricityHead = "LECHTAM=";
inline constexpr std::string_view kBracketEccentricityMiddle = " M < ";
inline constexpr std::string_view kBracketEccentricityTail = " M: VAI COT KHONG VUON RA";

struct JointFailure {
  JointFailure() = default;
  JointFailure(JointPart p, JointCause c, std::vector<std::string> v = {})
      : part(p), cause(c), values(std::move(v)) {}

  JointPart part = JointPart::None;
  JointCause cause = JointCause::None;
  std::vector<std::string> values;  // as written: "9", "12.5"

  bool Empty() const { return cause == JointCause::None; }
  bool Is(JointPart p, JointCause c) const { return part == p && cause == c; }
  bool operator==(const JointFailure&) const = default;

  // As ".con" writes it: "<part>: <cause> <values>", or the cause alone where no part is named
  // (a bracket's eccentricity in its own form).
  std::string Text() const;
  // As the host says it: "{#part}: {#cause|v1|v2}".
  std::string Tagged() const;
};

// A word of a failure's text, its text id and the count of values it takes.
struct JointWord {
  std::string_view word;
  std::int32_t text;
  int values;
};
// Every part's word (after None), in the order of JointPart; every cause's likewise.
std::span<const JointWord> JointPartWords();
std::span<const JointWord> JointCauseWords();
const JointWord& WordOf(JointPart part);  // not None
const JointWord& WordOf(JointCause cause);

// A cause that names what the joint needs (a size, a type, a depth) rather than the check that
// fails: "CAN BULONG", "CAN KIEU", ...
bool NamesANeed(JointCause cause);

}  // namespace vek
