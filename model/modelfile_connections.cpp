// Connection type section of the model file (KIEULK) and the weld, bolt and anchor-bolt
// settings lines.
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>

#include "common/fieldranges.h"
#include "common/realformat.h"
#include "common/textfile.h"
#include "common/texts.h"
#include "common/thuvien.h"
#include "model/globalmodel.h"
#include "model/modelfile.h"
#include "model/modelfile_items.h"
#include "model/modelfile_sections.h"

namespace vek {

namespace {

// The keys of one settings line are read in order, each stored as soon as it is read; the first
// that is missing or does not read as its type fails the line.
class SettingsLine {
 public:
  explicit SettingsLine(std::string_view line) : line_(line) {}
  SettingsLine& Real(const char* key, double& field) {
    if (good_) {
      const auto v = ParseReal(KeyValue(line_, key));
      if (v)
        field = *v;
      else
        good_ = false;
    }
    return *this;
  }
  SettingsLine& Byte(const char* key, std::uint8_t& field) {
    if (good_) {
      const auto v = ParseInt(KeyValue(line_, key));
      if (v && *v >= 0 && *v <= 255)
        field = static_cast<std::uint8_t>(*v);
      else
        good_ = false;
    }
    return *this;
  }
  bool Good() const { return good_; }

 private:
  std::string_view line_;
  bool good_ = true;
};

// The list of diameters that begins a bolt line ("" when the line begins with a key).
std::string Diameters(std::string_view line) {
  std::string word = FirstWord(line);
  if (word.find('=') != std::string::npos) word.clear();
  return word;
}

// Every diameter of a bolt list a whole number of mm within ranges::kBoltDiameter; what names
// the list in a message.
void CheckDiameters(const std::string& list, const char* what) {
  std::string bad;
  if (BoltDiameterListReads(list, &bad)) return;
  const auto v = ParseReal(bad);
  if (!v) throw ModelReadError(kMsgNotANumber);
  // A diameter that is no whole number is outside the whole numbers of the range.
  const FieldRange& r = ranges::kBoltDiameter;
  throw ModelReadError(FormatText(
      kMsgValueRange, {what, bad, FormatRealTrimmed(r.min), FormatRealTrimmed(r.max)}));
}

// The strengths of a settings line within ranges::kConnectionStrength in the model's units,
// unless they all keep their reset values (in T/m2 whatever the units).
void CheckStrengths(const ModelReadState& s, bool atReset,
                    std::initializer_list<std::pair<const char*, double>> strengths) {
  if (atReset) return;
  const FieldRange range = ModelUnitsRange(s, ranges::kConnectionStrength);
  for (const auto& [key, value] : strengths) CheckItemRange(range, value, key);
}

}  // namespace

void WriteConnectionSettings(ModelWriteState& w) {
  const TModel& m = w.Model;
  const TSlHan& h = m.SlHan;
  w.Line("SL HAN");
  w.Line("   PPHAN=" + std::to_string(h.PPHAN) + " HHAN=" + RealText(h.HHAN) + " RK=" +
         RealText(h.RK) + " RN=" + RealText(h.RN) + " RC=" + RealText(h.RC) + " RGH=" +
         RealText(h.RGH) + " RGT=" + RealText(h.RGT) + " DKLV=" + std::to_string(h.DKLV) +
         " BH=" + RealText(h.BH) + " BB=" + RealText(h.BB));
  const TSlBuLong& b = m.SlBuLong;
  w.Line("SL BULONG");
  w.Line("  " + b.Diameters + " LOAI=" + std::to_string(b.LOAI) + " RK=" + RealText(b.RK) +
         " RC=" + RealText(b.RC) + " REM=" + RealText(b.REM) + " DKLV=" + RealText(b.DKLV) +
         " HSMS=" + RealText(b.HSMS) + " HSTC=" + RealText(b.HSTC));
  const TSlBuLongNeo& a = m.SlBuLongNeo;
  w.Line("SL BLONGNEO");
  w.Line("  " + a.Diameters + " RK=" + RealText(a.RK) + " DKLV=" + RealText(a.DKLV));
}

void WriteConnectionTypeSection(ModelWriteState& w) {
  const TModel& m = w.Model;
  // The section is written for every model: its settings lines are read only behind KIEULK.
  w.Line();
  w.Line("KIEULK");
  for (TConnectionType code = kFirstBarConnection; code <= kLastBarConnection; ++code) {
    std::string list;
    for (const TGraphPoint& n : m.Nodes)
      if (n.ConnectionType == code) AppendToList(list, n.Number);
    if (!list.empty()) WriteListLines(w, list, "  ", " LKDAM=" + std::to_string(code));
  }
  // Column bases: one group per code and concrete strength, so every node keeps its own.
  for (TConnectionType code = kFirstColumnBase; code <= kLastColumnBase; ++code) {
    EqualValueGroups<double> groups(
        [](double a, double b) { return RealText(a) == RealText(b); },
        [&](const auto& gs) {
          for (const auto& g : gs)
            WriteListLines(w, g.list, "  ",
                           " LKCOT=" + std::to_string(code) + " RNBT=" + RealText(g.value));
        },
        m.Nodes.size() + 1);
    for (const TGraphPoint& n : m.Nodes)
      if (n.ConnectionType == code) groups.Add(n.Number, n.RNBT);
    groups.Finish();
  }
  WriteConnectionSettings(w);
}

namespace {

// A connection type code: 0 (none) or one the program knows, 1 to 25. A larger one is refused at
// its line: the writer has no line for it, so the save would drop it (with a base's concrete
// strength) and the joint would be designed by nothing.
TConnectionType ConnectionCode(std::string_view key, std::string_view text) {
  const TConnectionType code = ByteItem(text);
  if (code > kLastColumnBase)
    throw ModelReadError(FormatText(kMsgNotAConnectionType, {key, std::string(text)}));
  return code;
}

}  // namespace

void ReadConnectionTypeSection(ModelReadState& s, bool& ok) {
  TModel& m = s.Model;
  // The settings stand on their own: a model without connection types keeps them too.
  if (!FindModelSection(s, "KIEULK")) return ReadConnectionSettings(s, ok);
  while (NextItemLine(s)) {
    const std::string list = FirstWord(s.Line);
    if (const auto column = FindKeyValue(s.Line, "LKCOT=")) {
      const TConnectionType code = ConnectionCode("LKCOT", *column);
      std::optional<double> strength;
      if (const auto text = FindKeyValue(s.Line, "RNBT=")) {
        strength = ParseReal(*text);
        if (!strength) {
          FailRead(s, ok, kMsgConcrete);
          return;
        }
        // 0 is the strength of a base never given one (its type given with "LKDAM=", as an edited
        // file may have it, or "LKCOT=" without "RNBT="): saved so, it is taken as it stands, as
        // the connection step then refuses it; any other strength is held to the range.
        if (*strength != 0) CheckItemRange(ranges::kConcreteStrength, *strength);
      }
      for (std::size_t i : NodeListItem(s, list)) {
        m.Nodes[i].ConnectionType = code;
        if (strength) m.Nodes[i].RNBT = *strength;
      }
    } else if (const auto bar = FindKeyValue(s.Line, "LKDAM=")) {
      const TConnectionType code = ConnectionCode("LKDAM", *bar);
      for (std::size_t i : NodeListItem(s, list)) m.Nodes[i].ConnectionType = code;
    }
  }
  ReadConnectionSettings(s, ok);
}

void ReadConnectionSettings(ModelReadState& s, bool& ok) {
  TModel& m = s.Model;
  auto fail = [&] { FailRead(s, ok, kMsgConnSettings); };
  if (FindModelSection(s, "SL HAN")) {
    TSlHan& h = m.SlHan;
    int lines = 0;
    while (NextSettingsLine(s, "SL HAN", lines)) {
      SettingsLine line(s.Line);
      line.Byte("PPHAN=", h.PPHAN)
          .Real("HHAN=", h.HHAN)
          .Real("RK=", h.RK)
          .Real("RN=", h.RN)
          .Real("RC=", h.RC)
          .Real("RGH=", h.RGH)
          .Real("RGT=", h.RGT)
          .Byte("DKLV=", h.DKLV)
          .Real("BH=", h.BH)
          .Real("BB=", h.BB);
      if (!line.Good()) return fail();
      CheckItemRange(ranges::kWeldingMethod, h.PPHAN);
      // The connections size their welds from it.
      CheckItemRange(ranges::kWeldLeg, h.HHAN);
      CheckStrengths(s, WeldStrengthsAtReset(h.RK, h.RN, h.RC, h.RGH, h.RGT),
                     {{"RK", h.RK}, {"RN", h.RN}, {"RC", h.RC}, {"RGH", h.RGH}, {"RGT", h.RGT}});
      CheckItemRange(ranges::kWeldCondition, h.DKLV);
      CheckItemRange(ranges::kConnectionFactor, h.BH, "BH");
      CheckItemRange(ranges::kConnectionFactor, h.BB, "BB");
    }
  }
  if (FindModelSection(s, "SL BULONG")) {
    TSlBuLong& b = m.SlBuLong;
    int lines = 0;
    while (NextSettingsLine(s, "SL BULONG", lines)) {
      b.Diameters = Diameters(s.Line);
      SettingsLine line(s.Line);
      line.Byte("LOAI=", b.LOAI)
          .Real("RK=", b.RK)
          .Real("RC=", b.RC)
          .Real("REM=", b.REM)
          .Real("DKLV=", b.DKLV)
          .Real("HSMS=", b.HSMS)
          .Real("HSTC=", b.HSTC);
      if (!line.Good()) return fail();
      CheckDiameters(b.Diameters, "SL BULONG");
      CheckItemRange(ranges::kBoltKind, b.LOAI);
      CheckStrengths(s, BoltStrengthsAtReset(b.RK, b.RC, b.REM),
                     {{"RK", b.RK}, {"RC", b.RC}, {"REM", b.REM}});
      CheckItemRange(ranges::kConnectionFactor, b.DKLV, "DKLV");
      CheckItemRange(ranges::kFriction, b.HSMS);
      CheckItemRange(ranges::kConnectionFactor, b.HSTC, "HSTC");
    }
  }
  if (FindModelSection(s, "SL BLONGNEO")) {
    TSlBuLongNeo& a = m.SlBuLongNeo;
    int lines = 0;
    while (NextSettingsLine(s, "SL BLONGNEO", lines)) {
      a.Diameters = Diameters(s.Line);
      SettingsLine line(s.Line);
      line.Real("RK=", a.RK).Real("DKLV=", a.DKLV);
      if (!line.Good()) return fail();
      CheckDiameters(a.Diameters, "SL BLONGNEO");
      CheckStrengths(s, AnchorStrengthAtReset(a.RK), {{"RK", a.RK}});
      CheckItemRange(ranges::kConnectionFactor, a.DKLV, "DKLV");
    }
  }
}

int ConnectionTypeLineOfNode(const std::string& path, std::uint16_t node) {
  std::string bytes;
  if (!ReadFileBytes(path, bytes)) return 0;
  int found = 0, number = 0;
  bool inSection = false;
  std::size_t from = 0;
  while (from < bytes.size()) {
    std::size_t end = bytes.find('\n', from);
    if (end == std::string::npos) end = bytes.size();
    const std::string line = UpperAscii(Trimmed(std::string_view(bytes).substr(from, end - from)));
    from = end + 1;
    ++number;
    if (line == "KIEULK") {
      inSection = true;
      continue;
    }
    if (!inSection) continue;
    if (IsSectionKeywordLine(line)) break;
    if (line.find("LKCOT=") == std::string::npos && line.find("LKDAM=") == std::string::npos)
      continue;
    const std::string list = FirstWord(line);
    bool names = list == "TC";
    for (const std::string& item : SplitList(list, ','))
      names = names || ParseInt(Trimmed(item)) == std::optional<std::int64_t>(node);
    if (names) found = number;
  }
  return found;
}

}  // namespace vek
