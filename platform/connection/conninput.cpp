/*
 * Reads the connection input a frame run writes into a FrameInput, then fills a map of MemberData
 * from the member sizes and the member forces files. ParseFrameInput walks the trimmed lines. A
 * keyword line sets the current section, and each other line goes through ReadSectionLine to the
 * reader of that section. FrameReading carries what must outlive a line: the raw settings, the
 * type lines, the nodes named by bars and crane positions, and the node and bar numbers already
 * seen. Node types and the settings' units are settled only after KET THUC, because they need
 * every node and every settings value. Any fault throws ConnectionError, whose message starts with
 * the file and line.
 */
#include "platform/connection/conninput.h"

#include <cmath>
#include <limits>
#include <set>
#include <sstream>

#include "common/connectiondefaults.h"
#include "common/fieldranges.h"
#include "common/idtext.h"
#include "common/realformat.h"
#include "common/tcvn3.h"
#include "common/textfile.h"
#include "common/units.h"
#include "common/wholetext.h"

namespace vek::connection {
namespace {

// The messages of an input that does not read, said in the reader's language (common/idtext.h);
// the file's keywords stand as the file gives them.
constexpr std::int32_t kTextLine = 18100;
constexpr std::int32_t kTextNotANumber = 18101;
constexpr std::int32_t kTextNotWhole = 18102;
constexpr std::int32_t kTextBeyondSingle = 18103;
constexpr std::int32_t kTextSizeNotAbove0 = 18104;
constexpr std::int32_t kTextMissing = 18105;
constexpr std::int32_t kTextDiameter = 18106;
constexpr std::int32_t kTextStrength = 18107;
constexpr std::int32_t kTextFactor = 18108;
constexpr std::int32_t kTextNotOneOf = 18109;
constexpr std::int32_t kTextFriction = 18110;
constexpr std::int32_t kTextUnitsAfterNodes = 18111;
constexpr std::int32_t kTextUnitsUnknown = 18112;
constexpr std::int32_t kTextNodeShort = 18113;
constexpr std::int32_t kTextNodeTwice = 18114;
constexpr std::int32_t kTextBarShort = 18115;
constexpr std::int32_t kTextBarTwice = 18116;
constexpr std::int32_t kTextFourSizes = 18117;
constexpr std::int32_t kTextTwoBeams = 18118;
constexpr std::int32_t kTextTypeNotOf = 18119;
constexpr std::int32_t kTextRnbt = 18120;
constexpr std::int32_t kTextWeldSize = 18121;
constexpr std::int32_t kTextNoUnits = 18122;
constexpr std::int32_t kTextCutShort = 18123;
constexpr std::int32_t kTextNodeNotInNut = 18124;
constexpr std::int32_t kTextMemberBelow1 = 18125;
constexpr std::int32_t kTextIncomplete = 18126;
constexpr std::int32_t kTextStationCode = 18127;
constexpr std::int32_t kTextThreeForces = 18128;
constexpr std::int32_t kTextOneOrZero = 18129;
constexpr std::int32_t kTextOneToThree = 18130;

// Where in a file: its name and line.
std::string At(const std::string& fileName, std::size_t line) {
  // The place every refusal starts with, as a tagged part that the host words in the reader's
  // language.
  return TaggedPart(kTextLine, {fileName, std::to_string(line)});
}

// The type codes of the sections "LK THANH" (1 to 21) and "LK COT" (22 to 25).
constexpr int kFirstBaseType = 22;
// ReadTypeLine takes LK COT codes from kFirstBaseType to kLastType (22 to 25), and LK THANH codes
// from 1 to kFirstBaseType - 1 (21).
constexpr int kLastType = 25;

// Only spaces, tabs and CR are stripped. Stripping CR lets a CRLF line read like an LF one, and it
// keeps "KET THUC" matching as a keyword.
std::string Trim(std::string_view s) {
  std::size_t b = 0, e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t' || s[b] == '\r')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r')) --e;
  return std::string(s.substr(b, e - b));
}

// Splits on any whitespace through stream extraction. A line of blanks gives an empty vector.
std::vector<std::string> Words(std::string_view line) {
  std::vector<std::string> out;
  std::istringstream in{std::string(line)};
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// Empty pieces are kept: "3,,5" gives {"3", "", "5"}, and an empty text gives one empty piece.
// Each caller decides what an empty piece means.
std::vector<std::string> SplitAt(std::string_view text, char sep) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (;;) {
    const std::size_t p = text.find(sep, start);
    // When no separator is left, p is npos and substr takes the rest of the text.
    out.emplace_back(text.substr(start, p == std::string_view::npos ? p : p - start));
    if (p == std::string_view::npos) return out;
    start = p + 1;
  }
}

double Real(std::string_view text, const std::string& what) {
  const auto v = ParseReal(text);
  if (!v) throw ConnectionError(what + ": " + TaggedPart(kTextNotANumber, {text}));
  return *v;
}

// Bounding the value at plus or minus one billion before the cast keeps it inside int on any
// platform.
int Whole(std::string_view text, const std::string& what) {
  const auto v = ParseInt(text);
  if (!v || *v < -1000000000 || *v > 1000000000)
    throw ConnectionError(what + ": " + TaggedPart(kTextNotWhole, {text}));
  return static_cast<int>(*v);
}

// A coordinate, force or size as the frame holds it: a number single precision holds.
double Value(std::string_view text, const std::string& what) {
  const double v = Real(text, what);
  // The frame's numbers are held in single precision, so a value such as 1e39 is refused here
  // instead of turning infinite later.
  if (std::fabs(v) > std::numeric_limits<float>::max())
    throw ConnectionError(what + ": " + TaggedPart(kTextBeyondSingle, {text}));
  return v;
}

// A size (a depth, a width, a thickness, a weld leg): a number above 0.
double Size(std::string_view text, const std::string& what) {
  const double v = Value(text, what);
  // Written as !(v > 0) so that a NaN, for which every comparison is false, is refused along with
  // zero and negatives.
  if (!(v > 0))
    throw ConnectionError(what + ": " + TaggedPart(kTextSizeNotAbove0, {text}));
  return v;
}

// The value of "KEY=" among the words of a line ("" when absent).
std::optional<std::string> Key(const std::vector<std::string>& words, std::string_view key) {
  for (const std::string& w : words)
    if (w.size() >= key.size() && std::string_view(w).substr(0, key.size()) == key)
      return w.substr(key.size());
  return std::nullopt;
}

// A missing key is refused with the line's place. A bad value is refused with the place and the
// key, so the reader sees which field failed.
double RequiredReal(const std::vector<std::string>& words, std::string_view key,
                    const std::string& line) {
  const auto v = Key(words, key);
  if (!v) throw ConnectionError(line + ": " + TaggedPart(kTextMissing, {key}));
  return Real(*v, line + " " + std::string(key));
}

// Words are split at whitespace, so a node list such as "3,5,,7" is one word. Blank items are
// skipped, giving {3, 5, 7}.
std::vector<int> NodeList(std::string_view text, const std::string& what) {
  std::vector<int> out;
  for (const std::string& item : SplitAt(text, ','))
    if (!Trim(item).empty()) out.push_back(Whole(item, what));
  return out;
}

// A keyword must fill the whole trimmed line. Any line starting with TCVN or AISC is also a
// keyword. It opens a section whose data lines ReadSectionLine passes over.
bool IsKeyword(const std::string& line) {
  static const char* const kKeywords[] = {"HE THONG", "NUT", "PHAN TU", "DAMCAUTRUC", "VITRIDAM",
                                          "TK LIEN KET", "LK COT", "LK THANH", "SL HAN",
                                          "SL BULONG", "SL BLONGNEO", "LK CHUA CO KIEU",
                                          "KET THUC"};
  for (const char* k : kKeywords)
    if (line == k) return true;
  return line.rfind("TCVN", 0) == 0 || line.rfind("AISC", 0) == 0;
}

// The settings lines as read, in the model's units (T/m^2 while all strengths of a line keep their
// reset values).
struct RawSettings {
  bool Weld = false, Bolt = false, Anchor = false;
  double Hf0 = kResetWeldLeg, WRK = kResetWeldRk, WRN = kResetWeldRn, WRC = kResetWeldRc,
         RGH = kResetWeldRgh, RGT = kResetWeldRgt, BH = kResetWeldBh, BB = kResetWeldBb;
  int WDKLV = kResetWeldCondition;
  std::string BoltList = DiameterListText(kResetBoltDiameters);
  int LOAI = kResetBoltKind;
  double BRK = kResetBoltRk, BRC = kResetBoltRc, REM = kResetBoltRem, BDKLV = kResetBoltCondition,
         HSMS = kResetFriction, HSTC = kResetBoltHstc;
  std::string AnchorList = DiameterListText(kResetAnchorDiameters);
  double ARK = kResetAnchorRk, ADKLV = kResetAnchorCondition;
};

// The settings' values within the ranges the model's dialogs and reader keep (common/fieldranges.h),
// a refusal saying the range's bounds.
std::string Refusal(std::int32_t text, std::string_view name, std::string_view value,
                    const FieldRange& range, double scale = 1) {
  // scale converts the range's bounds into the unit the message names, as CheckStrength does to
  // show MPa for a range kept in T/m^2.
  return TaggedPart(text, {name, value, FieldBoundText(range.min * scale),
                           FieldBoundText(range.max * scale)});
}

// Each item must be a whole number within the bolt-diameter range: "24.0" passes as 24, while
// "24.5" or "" is refused. Anchor lists are checked against the same range.
std::vector<int> Diameters(const std::string& list, const std::string& what) {
  std::vector<int> out;
  for (const std::string& item : SplitAt(list, ',')) {
    const auto v = ParseReal(item);
    if (!v || *v != std::floor(*v) || !InFieldRange(*v, ranges::kBoltDiameter))
      throw ConnectionError(Refusal(kTextDiameter, what, item, ranges::kBoltDiameter));
    out.push_back(static_cast<int>(*v));
  }
  return out;
}

void CheckStrength(double mpa, const std::string& name) {
  // The strength arrives in MPa and is compared in T/m^2, the unit the range is kept in.
  if (!InFieldRange(mpa * units::kTonnesPerSquareMetreInMpa, ranges::kConnectionStrength))
    throw ConnectionError(Refusal(kTextStrength, name, FormatRealTrimmed(mpa),
                                   ranges::kConnectionStrength, units::kMpaPerTonnePerSquareMetre));
}

void CheckFactor(double v, const std::string& name) {
  if (!InFieldRange(v, ranges::kConnectionFactor))
    throw ConnectionError(Refusal(kTextFactor, name, FormatRealTrimmed(v), ranges::kConnectionFactor));
}

// Each group (welds, bolts, anchors) picks its own unit. A group whose strengths all keep their
// reset values is read as T/m^2, any other group in the model's stress unit. So a weld line left
// at its defaults stays in T/m^2 even when the model works in other units.
Settings Convert(const RawSettings& r, double Lf, double F) {
  // A line whose strengths all keep their reset values is in T/m^2 whatever the model's units.
  const double model = units::MpaPerModelStress(F, Lf), tm2 = units::kMpaPerTonnePerSquareMetre;
  const bool weldReset = WeldStrengthsAtReset(r.WRK, r.WRN, r.WRC, r.RGH, r.RGT);
  const bool boltReset = BoltStrengthsAtReset(r.BRK, r.BRC, r.REM);
  const bool anchorReset = AnchorStrengthAtReset(r.ARK);
  const double w = weldReset ? tm2 : model, b = boltReset ? tm2 : model,
               a = anchorReset ? tm2 : model;
  Settings s;
  s.Hf0 = r.Hf0;  // above 0: ReadWeldLine refuses any other
  s.f = r.WRN * w;
  s.fv = r.WRC * w;
  CheckStrength(r.WRK * w, "SL HAN RK");
  CheckStrength(s.f, "SL HAN RN");
  CheckStrength(s.fv, "SL HAN RC");
  CheckStrength(r.RGH * w, "SL HAN RGH");
  CheckStrength(r.RGT * w, "SL HAN RGT");
  CheckFactor(r.BH, "SL HAN BH");
  CheckFactor(r.BB, "SL HAN BB");
  // WDKLV indexes kWeldConditionFactors two lines below, so only 0 and 1 may reach that index.
  if (r.WDKLV != 0 && r.WDKLV != 1)
    throw ConnectionError(TaggedPart(kTextNotOneOf, {"SL HAN DKLV", std::to_string(r.WDKLV)}) +
                          TaggedPart(kTextOneOrZero));
  // The weld's design strength is the lesser of BH times RGH and BB times RGT, both in MPa by
  // then.
  s.Weld = std::min(r.BH * r.RGH * w, r.BB * r.RGT * w);
  s.GammaC = ranges::kWeldConditionFactors[r.WDKLV];
  s.Bolts = Diameters(r.BoltList, "SL BULONG");
  s.BoltKind = r.LOAI;
  // LOAI is stored first, but any value outside 1 to 3 throws before the Settings are returned.
  if (r.LOAI < 1 || r.LOAI > 3)
    throw ConnectionError(TaggedPart(kTextNotOneOf, {"SL BULONG LOAI", std::to_string(r.LOAI)}) +
                          TaggedPart(kTextOneToThree));
  s.BoltTension = r.BRK * b;
  s.BoltShear = r.BRC * b;
  s.BoltBearing = r.REM * b;
  CheckStrength(s.BoltTension, "SL BULONG RK");
  CheckStrength(s.BoltShear, "SL BULONG RC");
  CheckStrength(s.BoltBearing, "SL BULONG REM");
  s.GammaB = r.BDKLV;
  CheckFactor(r.BDKLV, "SL BULONG DKLV");
  s.Friction = r.HSMS;
  if (!InFieldRange(r.HSMS, ranges::kFriction))
    throw ConnectionError(Refusal(kTextFriction, "SL BULONG HSMS", FormatRealTrimmed(r.HSMS),
                                  ranges::kFriction));
  s.GammaB2 = r.HSTC;
  CheckFactor(r.HSTC, "SL BULONG HSTC");
  s.Anchors = Diameters(r.AnchorList, "SL BLONGNEO");
  s.AnchorTension = r.ARK * a;
  CheckStrength(s.AnchorTension, "SL BLONGNEO RK");
  s.GammaBa = r.ADKLV;
  CheckFactor(r.ADKLV, "SL BLONGNEO DKLV");
  return s;
}

// Node lists of the type sections with their code, RNBT and line.
struct TypeLine {
  std::vector<int> nodes;
  int code = 0;
  double rnbt = 0;
  std::string where;
};

// What the reading of a frame's input keeps from line to line.
struct FrameReading {
  FrameInput in;
  RawSettings raw;
  std::vector<TypeLine> types;
  // These are checked only after the whole file is read, since NUT may come after the lines that
  // name the nodes.
  std::vector<std::pair<int, std::string>> nodesNamed;  // bar ends and crane positions, by line
  std::set<int> nodeNumbers, barNumbers;
};

// "DONVI=<force>,<length>".
void ReadUnits(FrameInput& in, const std::string& line, const std::string& where) {
  const std::string words = Words(line)[0].substr(6);
  const auto comma = words.find(',');
  const double F = units::ForceUnitFactor(words.substr(0, comma));
  const double L =
      comma == std::string::npos ? 0 : units::LengthUnitFactor(words.substr(comma + 1));
  if (F == 0 || L == 0)
    throw ConnectionError(where + ": " + TaggedPart(kTextUnitsUnknown, {words}));
  in.ForceFactor = F;
  in.LengthFactor = L;
}

// Coordinates are converted to millimetres with the length unit read so far. That is why
// ParseFrameInput refuses DONVI once NUT has been seen. A repeated node number is refused.
void ReadNode(FrameReading& r, const std::vector<std::string>& w, const std::string& where) {
  if (w.size() < 3) throw ConnectionError(where + ": " + TaggedPart(kTextNodeShort));
  const double toMm = units::MillimetresPerUnit(r.in.LengthFactor);
  Node n;
  n.Number = Whole(w[0], where);
  n.X = Value(w[1], where) * toMm;
  n.Z = Value(w[2], where) * toMm;
  if (!r.nodeNumbers.insert(n.Number).second)
    throw ConnectionError(where + ": " + TaggedPart(kTextNodeTwice, {w[0]}));
  r.in.Nodes.push_back(n);
}

// A bar reads its number, start node and end node. The end nodes are remembered so SetNodeTypes
// can check that NUT has them.
void ReadBar(FrameReading& r, const std::vector<std::string>& w, const std::string& where) {
  if (w.size() < 3) throw ConnectionError(where + ": " + TaggedPart(kTextBarShort));
  const Bar bar{Whole(w[0], where), Whole(w[1], where), Whole(w[2], where)};
  if (!r.barNumbers.insert(bar.Number).second)
    throw ConnectionError(where + ": " + TaggedPart(kTextBarTwice, {w[0]}));
  r.nodesNamed.emplace_back(bar.Start, where);
  r.nodesNamed.emplace_back(bar.End, where);
  r.in.Bars.push_back(bar);
}

// A key's value that the line must have.
std::string KeyOf(const std::vector<std::string>& w, std::string_view key, const std::string& where) {
  const auto value = Key(w, key);
  if (!value) throw ConnectionError(where + ": " + TaggedPart(kTextMissing, {key}));
  return *value;
}

void ReadCraneBeam(FrameInput& in, const std::vector<std::string>& w, const std::string& where) {
  const double toMm = units::MillimetresPerUnit(in.LengthFactor);
  CraneBeam c;
  // DMAX is divided by the force factor and then taken from tonnes to newtons. LECHTAM is read in
  // metres whatever the model's length unit, while the four DAMDOC sizes use the model's length
  // unit.
  c.Dmax = Value(KeyOf(w, "DMAX=", where), where + " DMAX=") / in.ForceFactor *
           units::kNewtonsPerTonne;
  c.Eccentricity =
      Value(KeyOf(w, "LECHTAM=", where), where + " LECHTAM=") * units::kMillimetresPerMetre;
  const auto parts = SplitAt(KeyOf(w, "DAMDOC=", where), ',');
  if (parts.size() != 4)
    throw ConnectionError(where + ": " + TaggedPart(kTextFourSizes, {"DAMDOC="}));
  c.FlangeWidth = Size(parts[0], where + " DAMDOC=") * toMm;
  c.WebHeight = Size(parts[1], where + " DAMDOC=") * toMm;
  c.FlangeThickness = Size(parts[2], where + " DAMDOC=") * toMm;
  c.WebThickness = Size(parts[3], where + " DAMDOC=") * toMm;
  in.CraneBeams.push_back(c);
}

// A node's crane beams: those ending and starting there, merged with an earlier line of the node.
void ReadCranePosition(FrameReading& r, const std::vector<std::string>& w,
                       const std::string& where) {
  // A later line for the same node overrides only the beams it gives as nonzero. For example,
  // "KIEU=3,0" and then "KIEU=0,4" leave Ending 3 and Starting 4.
  r.in.HasCranePositions = true;
  const auto parts = SplitAt(KeyOf(w, "KIEU=", where), ',');
  if (parts.size() != 2)
    throw ConnectionError(where + ": " + TaggedPart(kTextTwoBeams, {"KIEU="}));
  const int node = Whole(w[0], where);
  r.nodesNamed.emplace_back(node, where);
  CraneBeamAt at{Whole(parts[0], where), Whole(parts[1], where)};
  bool merged = false;
  for (auto& [n, a] : r.in.CranePositions)
    if (n == node) {
      if (at.Ending) a.Ending = at.Ending;
      if (at.Starting) a.Starting = at.Starting;
      merged = true;
    }
  if (!merged) r.in.CranePositions.emplace_back(node, at);
}

// A line of "LK COT" (bases, with their concrete's RNBT) or "LK THANH": the type of its nodes.
void ReadTypeLine(FrameReading& r, const std::vector<std::string>& w, const std::string& where,
                  const std::string& section) {
  // KIEU is required on both kinds of line; RNBT only on base lines, where it must lie within the
  // concrete-strength range. The node list is the line's first word.
  const std::string code = KeyOf(w, "KIEU=", where);
  TypeLine t;
  t.code = Whole(code, where);
  t.where = where;
  const bool bases = section == "LK COT";
  const int first = bases ? kFirstBaseType : 1, last = bases ? kLastType : kFirstBaseType - 1;
  if (t.code < first || t.code > last)
    throw ConnectionError(where + ": " +
                          TaggedPart(kTextTypeNotOf, {code, section, std::to_string(first),
                                                      std::to_string(last)}));
  if (bases) {
    t.rnbt = RequiredReal(w, "RNBT=", where);
    if (!InFieldRange(t.rnbt, ranges::kConcreteStrength))
      throw ConnectionError(where + ": " +
                            TaggedPart(kTextRnbt, {"RNBT", FormatRealTrimmed(t.rnbt)}));
  }
  t.nodes = NodeList(w[0], where);
  r.types.push_back(std::move(t));
}

// The diameter list that begins a bolt or anchor-bolt line: a line that begins with a key
// ("LOAI=3 RK=...", a model saved with an empty list) has none, and keeps list, the list taken
// where the input gives none (kResetBoltDiameters, kResetAnchorDiameters), as the model file's
// reader and the dialogs do.
void ReadDiameterList(std::string& list, const std::vector<std::string>& w) {
  // A first word holding '=' is already a key, so the list keeps its reset text.
  if (w[0].find('=') == std::string::npos) list = w[0];
}

// The settings lines, as written (their units are settled once the whole file is read).
void ReadWeldLine(RawSettings& raw, const std::vector<std::string>& w, const std::string& where) {
  // Key scans every word, so the keys may come in any order within the line.
  raw.WDKLV = Whole(Key(w, "DKLV=").value_or(""), where + " DKLV=");
  raw.Hf0 = RequiredReal(w, "HHAN=", where);
  if (!(raw.Hf0 > 0))
    throw ConnectionError(where + ": " + TaggedPart(kTextWeldSize, {FormatRealTrimmed(raw.Hf0)}));
  raw.WRK = RequiredReal(w, "RK=", where);
  raw.WRN = RequiredReal(w, "RN=", where);
  raw.WRC = RequiredReal(w, "RC=", where);
  raw.RGH = RequiredReal(w, "RGH=", where);
  raw.RGT = RequiredReal(w, "RGT=", where);
  raw.BH = RequiredReal(w, "BH=", where);
  raw.BB = RequiredReal(w, "BB=", where);
}

void ReadBoltLine(RawSettings& raw, const std::vector<std::string>& w, const std::string& where) {
  // The diameter list stays text here. Diameters checks it only in Convert, once all lines are
  // read.
  ReadDiameterList(raw.BoltList, w);
  raw.LOAI = Whole(Key(w, "LOAI=").value_or(""), where + " LOAI=");
  raw.BRK = RequiredReal(w, "RK=", where);
  raw.BRC = RequiredReal(w, "RC=", where);
  raw.REM = RequiredReal(w, "REM=", where);
  raw.BDKLV = RequiredReal(w, "DKLV=", where);
  raw.HSMS = RequiredReal(w, "HSMS=", where);
  raw.HSTC = RequiredReal(w, "HSTC=", where);
}

void ReadAnchorLine(RawSettings& raw, const std::vector<std::string>& w,
                    const std::string& where) {
  ReadDiameterList(raw.AnchorList, w);
  raw.ARK = RequiredReal(w, "RK=", where);
  raw.ADKLV = RequiredReal(w, "DKLV=", where);
}

// One line of a section (the nodes without a joint type are the drawing's: no joint is computed
// there).
void ReadSectionLine(FrameReading& r, const std::string& section,
                     const std::vector<std::string>& w, const std::string& where) {
  // Lines of other sections (HE THONG, TK LIEN KET, TCVN..., LK CHUA CO KIEU), and lines before
  // any keyword, match no branch and are skipped.
  if (section == "NUT") ReadNode(r, w, where);
  else if (section == "PHAN TU") ReadBar(r, w, where);
  else if (section == "DAMCAUTRUC") ReadCraneBeam(r.in, w, where);
  else if (section == "VITRIDAM") ReadCranePosition(r, w, where);
  else if (section == "LK COT" || section == "LK THANH") ReadTypeLine(r, w, where, section);
  else if (section == "SL HAN") ReadWeldLine(r.raw, w, where);
  else if (section == "SL BULONG") ReadBoltLine(r.raw, w, where);
  else if (section == "SL BLONGNEO") ReadAnchorLine(r.raw, w, where);
}

// Every node a bar, a crane position or a type names is one of NUT; the nodes take their types
// (and a base its concrete's strength).
void SetNodeTypes(FrameReading& r) {
  // The nodes named by bars and crane positions are checked first, then the type lines. A node
  // listed under two types takes the code of the later line.
  for (const auto& [number, where] : r.nodesNamed)
    if (!r.nodeNumbers.count(number))
      throw ConnectionError(where + ": " + TaggedPart(kTextNodeNotInNut, {std::to_string(number)}));
  for (const TypeLine& t : r.types)
    for (int number : t.nodes) {
      if (!r.nodeNumbers.count(number))
        throw ConnectionError(t.where + ": " +
                              TaggedPart(kTextNodeNotInNut, {std::to_string(number)}));
      for (Node& n : r.in.Nodes)
        if (n.Number == number) {
          n.Type = t.code;
          // RNBT is read in T/m^2 and stored in MPa. Nodes of member types keep their earlier Rb.
          if (t.code >= kFirstBaseType) n.Rb = t.rnbt * units::kMpaPerTonnePerSquareMetre;
        }
    }
}

}  // namespace

// Lines are trimmed, and empty lines and lines starting with "//" are skipped. LinesRead still
// counts those lines, so each place names the file's own line.
FrameInput ParseFrameInput(const std::string& bytes, const std::string& fileName) {
  TextFile file;
  file.OpenFromBytes(bytes);
  FrameReading r;
  std::string section;
  bool unitsRead = false, nodesSeen = false, ended = false;
  while (!file.Eof()) {
    const std::string line = Trim(file.ReadLine());
    if (line.empty() || line.rfind("//", 0) == 0) continue;
    const std::string where = At(fileName, file.LinesRead());
    if (line.rfind("DONVI=", 0) == 0) {
      // The coordinates are converted as they are read: units after them would change nothing.
      if (nodesSeen) throw ConnectionError(where + ": " + TaggedPart(kTextUnitsAfterNodes));
      ReadUnits(r.in, line, where);
      unitsRead = true;
      continue;
    }
    // KET THUC ends the reading at once, so nothing after it is read, not even a DONVI line.
    if (IsKeyword(line)) {
      section = line;
      if (section == "NUT") nodesSeen = true;
      if (section == "SL HAN") r.raw.Weld = true;
      if (section == "SL BULONG") r.raw.Bolt = true;
      if (section == "SL BLONGNEO") r.raw.Anchor = true;
      if (section == "KET THUC") {
        ended = true;
        break;
      }
      continue;
    }
    const std::vector<std::string> w = Words(line);
    if (w.empty()) continue;  // blanks other than spaces and tabs (a vertical tab, a form feed)
    ReadSectionLine(r, section, w, where);
  }
  // Both DONVI and KET THUC are required. A file with no KET THUC is taken to be cut short, and
  // the place reported is the last line read.
  if (!unitsRead)
    throw ConnectionError("\"" + fileName + "\": " + TaggedPart(kTextNoUnits));
  if (!ended)
    throw ConnectionError(At(fileName, file.LinesRead()) + ": " +
                          TaggedPart(kTextCutShort));
  // Node types come before Convert so that a node missing from NUT is reported before any settings
  // fault.
  SetNodeTypes(r);
  r.in.Set = Convert(r.raw, r.in.LengthFactor, r.in.ForceFactor);
  return std::move(r.in);
}

namespace {

// The bytes of a file the run writes whole: refused when empty, cut short or with CR-only line
// ends.
void RequireWhole(const std::string& bytes, const std::string& fileName) {
  if (const auto fault = WholeTextFileFault(bytes))
    throw ConnectionError((fault->line ? At(fileName, fault->line) : "\"" + fileName + "\"") +
                          ": " + fault->what);
}

// A member number must be whole and at least 1. ReadMemberForces also keeps 0 to mean that no
// member has started yet.
int MemberNumber(std::string_view text, const std::string& where) {
  const int n = Whole(text, where);
  if (n < 1) throw ConnectionError(where + ": " + TaggedPart(kTextMemberBelow1, {text}));
  return n;
}

}  // namespace

// Each member takes two lines: its number and four sizes at the start, then four sizes at the end
// on the very next line, blank or not. The sizes stay in the file's units. A member read twice
// keeps the later sizes.
void ReadMemberSizes(const std::string& bytes, std::map<int, MemberData>& members,
                     const std::string& fileName) {
  RequireWhole(bytes, fileName);
  TextFile file;
  file.OpenFromBytes(bytes);
  auto section = [](const std::vector<std::string>& w, std::size_t at, const std::string& where) {
    return Section{Size(w[at], where), Size(w[at + 1], where), Size(w[at + 2], where),
                   Size(w[at + 3], where)};
  };
  while (!file.Eof()) {
    const auto w1 = Words(file.ReadLine());
    if (w1.empty()) continue;
    const std::string where = At(fileName, file.LinesRead());
    // Reaching the end right after the first line means the end sizes are missing.
    if (w1.size() < 5 || file.Eof())
      throw ConnectionError(where + ": " + TaggedPart(kTextIncomplete));
    const auto w2 = Words(file.ReadLine());
    const std::string where2 = At(fileName, file.LinesRead());
    if (w2.size() < 4) throw ConnectionError(where2 + ": " + TaggedPart(kTextIncomplete));
    MemberData& m = members[MemberNumber(w1[0], where)];
    m.AtStart = section(w1, 1, where);
    m.AtEnd = section(w2, 0, where2);
  }
}

// A line that is one word ending in "---" starts a member, for example "12---" starts member 12,
// and resets the station code. A Qln line sets the code from its first word, and the rows after it
// keep that code. Only codes 1 (start) and 3 (end) are stored; the other codes' rows are read
// past. Lines before any member header are ignored.
void ReadMemberForces(const std::string& bytes, std::map<int, MemberData>& members,
                      const std::string& fileName) {
  static const char* const kRows[] = {"Qln", "Qnn", "Mln", "Mnn", "Nln", "Nnn"};
  RequireWhole(bytes, fileName);
  TextFile file;
  file.OpenFromBytes(bytes);
  int member = 0, code = 0;
  while (!file.Eof()) {
    const auto w = Words(file.ReadLine());
    if (w.empty()) continue;
    const std::string where = At(fileName, file.LinesRead());
    if (w.size() == 1 && w[0].size() > 3 && w[0].substr(w[0].size() - 3) == "---") {
      member = MemberNumber(w[0].substr(0, w[0].size() - 3), where);
      code = 0;
      continue;
    }
    for (std::size_t i = 0; i < w.size(); ++i) {
      int row = -1;
      for (int r = 0; r < 6; ++r)
        if (w[i] == kRows[r]) row = r;
      if (row < 0) continue;
      if (row == 0) {
        // The station code is the line's first word, and at least one more word must stand between
        // it and the label.
        if (i < 2) throw ConnectionError(where + ": " + TaggedPart(kTextStationCode));
        code = Whole(w[0], where);
      }
      if ((code == 1 || code == 3) && member != 0) {
        // The label must be followed by three values, which are converted to N, N.mm and N.
        if (i + 3 >= w.size()) throw ConnectionError(where + ": " + TaggedPart(kTextThreeForces));
        MemberData& m = members[member];
        auto& sets = code == 1 ? m.StartForces : m.EndForces;
        // The ForceSets are made the first time a row reaches that end, so an end with no rows
        // stays empty.
        if (!sets) sets = ForceSets{};
        // T, T.m and T to N, N.mm and N.
        constexpr double kNmmPerTm = units::kNewtonsPerTonne * units::kMillimetresPerMetre;
        (*sets)[static_cast<std::size_t>(row)] = {Value(w[i + 1], where) * units::kNewtonsPerTonne,
                                                  Value(w[i + 2], where) * kNmmPerTm,
                                                  Value(w[i + 3], where) * units::kNewtonsPerTonne};
      }
      // Only the first row label of a line counts. Any later word matching a label is left unread.
      break;
    }
  }
}

}  // namespace vek::connection
