/*
 * Maps each joint part and cause to its capital word, text id and count of values through two
 * tables indexed by the enum's value less one, and builds a failure's two texts from them. Text()
 * joins the words and the values as written for ".con"; Tagged() builds the tagged parts that the
 * host says in the reader's language. A bracket's eccentricity and a pinned base are each given a
 * form of their own. The static_asserts tie each table's length to its enum, so an enumerator
 * added without its table entry stops the build.
 */
#include "common/jointfailure.h"

#include <cstddef>

#include "common/idtext.h"

namespace vek {
namespace {

// In the order of JointPart, after None.
constexpr JointWord kParts[] = {
    {"HAN COT", 18640, 0},     {"HAN THANH", 18641, 0},    {"HAN DAM", 18642, 0},
    {"HAN GOC", 18643, 0},     {"HAN BAN CANH", 18644, 0}, {"HAN VAI COT", 18645, 0},
    {"HAN SUON", 18646, 0},    {"BULONG", 18647, 0},       {"BULONG NEO", 18648, 0},
    {"BAN MA", 18649, 0},      {"CANH COT", 18650, 0},     {"BAN CANH", 18651, 0},
    {"THEP GOC", 18652, 0},    {"VAI COT", 18653, 0},      {"BE TONG MONG", 18654, 0},
    {"BAN DE", 18655, 0},      {"BAN DO NEO", 18656, 0},   {"SUON", 18657, 0},
    {"CHAN COT", 18658, 0},    {"SUON DO", 18731, 0},      {"HAN SUON DO", 18732, 0},
    {"BUNG COT", 18733, 0}};

// In the order of JointCause, after None.
constexpr JointWord kCauses[] = {
    {"KEO", 18679, 0},           {"CAT", 18680, 0},            {"UON", 18681, 0},
    {"EP", 18682, 0},            {"NEN", 18683, 0},            {"UNG SUAT", 18684, 0},
    {"HET MA SAT", 18685, 0},    {"HF TOI DA BUNG", 18686, 2}, {"HF TOI DA CANH", 18687, 2},
    {"HF TOI DA BAN", 18688, 2}, {"MONG HON CANH", 18689, 2},  {"BUOC BULONG", 18690, 2},
    {"CANH THUA", 18691, 2},     {"LO NEO CACH MEP", 18692, 3}, {"CACH SUON", 18693, 2},
    {"KHONG CHIU MO MEN", 18694, 0}, {"LECH TAM", 18695, 2},   {"HEP", 18696, 3},
    {"LO CHAM GOC", 18697, 3},   {"LO GAN DAU GOC", 18675, 3}, {"CAN KIEU HAI BAN", 18676, 2},
    {"CHO DAI OC", 18730, 3},    {"CHO DAI OC CANH HAN", 18935, 3}, {"CHO CO LE", 18936, 3},
    {"CAN KIEU HAN", 18677, 2},
    {"KHONG DU CHO BULONG", 18698, 1},
    {"COT TREN SAU HON COT DUOI", 18699, 2}, {"CAN DAY UON", 18671, 2},
    {"CAN BULONG", 18672, 2}, {"CAN KIEU", 18673, 2}, {"CAN NEO", 18674, 2},
    {"CHO DOC TRUC", 18990, 3}, {"CAN KIEU BAN CANH", 18991, 2},
    {"CAN KIEU HAI BAN BULONG", 18992, 3}, {"CAN COT CAO", 18993, 4},
    {"CAN CANH COT RONG", 18994, 2}, {"VUOT CANH COT", 18995, 3},
    {"CAN COT DUOI SAU", 18950, 2}, {"HEP CHO BULONG", 18951, 4},
    {"CHO DAI OC NEO", 18952, 3}, {"VUOT DANH MUC", 18953, 2},
    {"KHONG PHU HOP KIEU", 18663, 0}, {"KHONG CO TIET DIEN", 18664, 0},
    {"KHONG CO NOI LUC", 18665, 0}, {"KHONG CO DAM CAU TRUC", 18666, 0},
    {"KIEU KHONG HO TRO", 18667, 0}, {kBracketEccentricityHead, 3161, 2}};

// A pinned base (22, its anchors on the plate's centre line) that names a base of a longer lever
// is said as one that cannot carry its moment at all, not as a base short of some capacity.
constexpr std::int32_t kTextPinnedBaseNeedsBase = 18678;

// None has no entry, so the part table's length equals the value of its last enumerator,
// ColumnWeb.
static_assert(std::size(kParts) == static_cast<std::size_t>(JointPart::ColumnWeb));
static_assert(std::size(kCauses) == static_cast<std::size_t>(JointCause::BracketEccentricity));

}  // namespace

std::span<const JointWord> JointPartWords() { return kParts; }
std::span<const JointWord> JointCauseWords() { return kCauses; }

// Callers never pass None, which would index before the table: Text and Tagged return before this
// when the cause is None, and look up the part only when it is not None.
const JointWord& WordOf(JointPart part) { return kParts[static_cast<std::size_t>(part) - 1]; }
const JointWord& WordOf(JointCause cause) { return kCauses[static_cast<std::size_t>(cause) - 1]; }

// Thirteen causes count as needs, among them NarrowForBolts and BeyondPlateList, whose words do
// not begin with CAN.
bool NamesANeed(JointCause cause) {
  switch (cause) {
    case JointCause::NeedsTwoPlates:
    case JointCause::NeedsWeldedPlate:
    case JointCause::NeedsFlange:
    case JointCause::NeedsBolts:
    case JointCause::NeedsBase:
    case JointCause::NeedsAnchors:
    case JointCause::NeedsFlangePlates:
    case JointCause::NeedsTwoPlatesBolts:
    case JointCause::NeedsDepth:
    case JointCause::NeedsWiderColumn:
    case JointCause::NeedsLowerColumn:
    case JointCause::NarrowForBolts:
    case JointCause::BeyondPlateList:
      return true;
    default:
      return false;
  }
}

std::string JointFailure::Text() const {
  if (Empty()) return {};
  std::string text;
  // With exactly two values, "0.750" and "0.800" give "LECHTAM=0.750 M < 0.800 M: VAI COT KHONG
  // VUON RA". With any other count the general form below is used, and its word is the head
  // "LECHTAM=".
  if (cause == JointCause::BracketEccentricity && values.size() == 2)
    return std::string(kBracketEccentricityHead) + values[0] +
           std::string(kBracketEccentricityMiddle) + values[1] +
           std::string(kBracketEccentricityTail);
  // MemberWeld, WeldCapWeb, {"9","8"} gives "HAN THANH: HF TOI DA BUNG 9 8".
  if (part != JointPart::None) text = std::string(WordOf(part).word) + ": ";
  text += WordOf(cause).word;
  for (const std::string& v : values) text += " " + v;
  return text;
}

std::string JointFailure::Tagged() const {
  if (Empty()) return {};
  std::string text;
  if (part != JointPart::None) text = TaggedPart(WordOf(part).text) + ": ";
  // A NeedsBase failure whose first value, the base's type, is "22" is said with text 18678
  // instead of the cause's own text.
  const bool pinnedBase = cause == JointCause::NeedsBase && !values.empty() && values[0] == "22";
  std::string said = TaggedPart(pinnedBase ? kTextPinnedBaseNeedsBase : WordOf(cause).text);
  // Drops the closing '}' of "{#id}" so the values can go in before it is closed again: "{#18686}"
  // becomes "{#18686|9|8}".
  said.pop_back();
  for (const std::string& v : values) {
    said += '|';
    // The values get the same replacement that TaggedPart makes, so no value can split or close
    // the tagged part.
    for (const char c : v) said += c == '|' || c == '{' || c == '}' ? '?' : c;
  }
  return text + said + '}';
}

}  // namespace vek
