// Material, design definition, check definition and member assignment sections of the model
// file.
#include <algorithm>
#include <unordered_map>
#include <utility>

#include "common/fieldranges.h"
#include "common/realformat.h"
#include "common/texts.h"
#include "common/thuvien.h"
#include "model/globalmodel.h"
#include "model/kindsandgrades.h"
#include "model/modelfile_sections.h"
#include "model/plates.h"

namespace vek {

namespace {

struct CodeName {
  const char* text;
  std::uint8_t code;
};

constexpr CodeName kSteelCodes[] = {{"TCVN5575-91", kSteelCodeTcvn5575},
                                    {"AISC-ASD", kSteelCodeAiscAsd},
                                    {"AISC-LRFD", kSteelCodeAiscLrfd}};

std::string SteelCodeText(std::uint8_t code) {
  for (const auto& c : kSteelCodes)
    if (c.code == code) return c.text;
  return kSteelCodes[0].text;
}

// The code line's text after its first blank sets the steel code; a line without one leaves it.
// A text that names no code the program knows fails the read at the line (kMsgUnknownCode):
// taken as another code, the members would be designed to a code the user did not choose.
void ReadSteelCode(TModel& m, std::string_view codeLine) {
  const auto blank = codeLine.find(' ');
  if (blank == std::string_view::npos) return;
  const std::string text = Trimmed(codeLine.substr(blank + 1));
  if (text.empty()) return;
  std::string known;
  for (const auto& c : kSteelCodes) {
    if (text == c.text) {
      m.SteelCode = c.code;
      return;
    }
    known += known.empty() ? c.text : std::string(", ") + c.text;
  }
  throw ModelReadError(FormatText(kMsgUnknownCode, {text, known}));
}

// A required number of a definition line: absent or not a number is a definition error.
bool DefinitionNumber(std::string_view line, std::string_view key, double& out) {
  const auto v = ParseReal(KeyValue(line, key));
  if (!v) return false;
  out = *v;
  return true;
}

// Two numbers joined by "," (MUY=, LDG= of a truss definition).
bool DefinitionPair(std::string_view line, std::string_view key, double& a, double& b) {
  const std::vector<std::string> parts = SplitList(KeyValue(line, key), ',');
  if (parts.size() != 2) return false;
  const auto x = ParseReal(parts[0]);
  const auto y = ParseReal(parts[1]);
  if (!x || !y) return false;
  a = *x;
  b = *y;
  return true;
}

std::string Kind(std::string_view line) { return FirstCharacters(KeyValue(line, "KIEU="), 4); }

// The effective-length factors and the working-condition factor of a definition, within the
// ranges the dialogs take (common/fieldranges.h).
void CheckLengthFactors(double px, double py) {
  CheckItemRange(ranges::kInPlaneFactor, px);
  CheckItemRange(ranges::kOutOfPlaneFactor, py);
}

void CheckConditionFactor(double gm) { CheckItemRange(ranges::kConditionFactor, gm); }

// The plate thicknesses of a built-up section: "TD" (any), none, or millimetres above 0
// separated by ",", as the design takes them.
void CheckThicknessList(const std::string& list) {
  if (list.empty() || list == "TD") return;
  for (const std::string& item : SplitList(list, ',')) {
    const double t = RealItem(item);
    if (!(t > 0)) throw ModelReadError(FormatText(kMsgAboveZero, {"FIXD", list}));
    CheckItemRange(ranges::kPlateThickness, t);
  }
}

// The values of a truss definition of the older form within the ranges of the values they are.
void CheckTrussValues(const ModelReadState& s, const TTKeThep& d) {
  const auto& t = d.TrussValues;
  CheckItemRange(ranges::kInPlaneFactor, t[0], "MUY");
  CheckItemRange(ranges::kOutOfPlaneFactor, t[1], "MUY");
  CheckItemRange(ranges::kSlendernessLimit, t[2]);
  const FieldRange length = ModelUnitsRange(s, ranges::kTrussLength);
  CheckItemRange(length, t[3]);
  CheckItemRange(length, t[4]);
  const FieldRange strength = ModelUnitsRange(s, ranges::kMaterialStrength);
  CheckItemRange(strength, t[5], "R");
  CheckItemRange(strength, t[6], "RC");
  CheckItemRange(strength, d.PY, "FY");
  CheckItemRange(ranges::kInPlaneFactor, d.PX);
  CheckItemRange(ModelUnitsRange(s, ranges::kElasticModulus), t[7]);
}

// Reads one design definition line; false when a key is missing or not a number.
bool ReadDesignLine(std::string_view line, TTKeThep& d) {
  d.Name = d.OldName = FirstWord(line);
  d.KIEU = Kind(line);
  if (d.KIEU.empty()) return false;
  if (d.KIEU == "DAN") {
    // A truss definition of the older form; its whole line is kept.
    auto& t = d.TrussValues;
    double r = 0, rc = 0, e = 0;
    if (!DefinitionNumber(line, "GM=", d.GM) || !DefinitionPair(line, "MUY=", t[0], t[1]) ||
        !DefinitionNumber(line, "AGY=", t[2]) || !DefinitionPair(line, "LDG=", t[3], t[4]) ||
        !DefinitionNumber(line, "R=", r) || !DefinitionNumber(line, "RC=", rc) ||
        !DefinitionNumber(line, "FY=", d.PY) || !DefinitionNumber(line, "PX=", d.PX) ||
        !DefinitionNumber(line, "E=", e))
      return false;
    t[5] = r;
    t[6] = rc;
    t[7] = e;
    return true;
  }
  if (!DefinitionNumber(line, "GM=", d.GM) || !DefinitionNumber(line, "HSTD=", d.HSTD) ||
      !DefinitionNumber(line, "PY=", d.PY) || !DefinitionNumber(line, "PX=", d.PX))
    return false;
  d.KTD = KeyValue(line, "KTD=");
  if (!DefinitionNumber(line, "FIXH=", d.FIXH) || !DefinitionNumber(line, "FIXB=", d.FIXB))
    return false;
  d.FIXD = KeyValue(line, "FIXD=");
  d.TLBH = ParseReal(KeyValue(line, "TLBH=")).value_or(0.0);
  d.TLDCH = ParseReal(KeyValue(line, "TLDCH=")).value_or(0.0);
  d.TLDBH = ParseReal(KeyValue(line, "TLDBH=")).value_or(0.0);
  return true;
}

bool ReadCheckLine(std::string_view line, TKTraThep& d) {
  d.Name = d.OldName = FirstWord(line);
  d.KIEU = Kind(line);
  if (d.KIEU.empty()) return false;
  if (!DefinitionNumber(line, "GM=", d.GM) || !DefinitionNumber(line, "PY=", d.PY) ||
      !DefinitionNumber(line, "PX=", d.PX))
    return false;
  d.KTD = KeyValue(line, "KTD=");
  if (!(DefinitionNumber(line, "BTD=", d.BTD) && DefinitionNumber(line, "H1TD=", d.H1TD) &&
        DefinitionNumber(line, "H2TD=", d.H2TD) && DefinitionNumber(line, "DBUNG=", d.DBUNG) &&
        DefinitionNumber(line, "DCANH=", d.DCANH)))
    return false;
  // The plates of a welded section all have a size.
  return !IsBuiltUpCheckSection(d) || HasPlateSizes(d);
}

// The bars a definition name is given to (TKTHANH, KTTHANH). A name that no definition has
// fails the read with missing: the writer would leave the bars without it.
template <class Defs>
void ReadMemberAssignments(ModelReadState& s, const Defs& defs, const char* keyword,
                           const char* key, std::string TGraphLine::*field, int missing) {
  TModel& m = s.Model;
  if (!FindModelSection(s, keyword)) return;
  OneValueEach given(m.Bars.size(), false, key);
  while (NextItemLine(s)) {
    const std::string name = KeyValue(s.Line, key);
    if (!name.empty() && std::none_of(defs.begin(), defs.end(),
                                      [&](const auto& d) { return d.Name == name; }))
      throw ModelReadError(missing);
    for (std::size_t i : BarListItem(s, FirstWord(s.Line))) {
      given.Give(s, i, m.Bars[i].Number, name);
      m.Bars[i].*field = name;
    }
  }
}

template <class Defs>
void WriteMemberAssignments(ModelWriteState& w, const Defs& defs, const char* keyword,
                            const char* key, std::string TGraphLine::*field) {
  const TModel& m = w.Model;
  if (defs.empty()) return;
  bool any = false;
  for (const TGraphLine& b : m.Bars)
    if (!(b.*field).empty()) any = true;
  if (!any) return;
  w.Line();
  w.Line(keyword);
  for (const auto& d : defs) {
    std::string list;
    for (const TGraphLine& b : m.Bars)
      if (b.*field == d.Name) AppendToList(list, b.Number);
    if (!list.empty()) WriteListLines(w, list, "  ", std::string(" ") + key + d.Name);
  }
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// DNVATLIEU

void WriteMaterialSection(ModelWriteState& w) {
  const TModel& m = w.Model;
  if (m.Materials.empty()) return;
  w.Line();
  w.Line("DNVATLIEU");
  for (const TVlThanh& v : m.Materials)
    w.Line("  " + v.Name + " E=" + RealText(v.E) + " R=" + RealText(v.R) + " RC=" +
           RealText(v.RC) + " RCHAY=" + RealText(v.RCHAY) + " TLR=" + RealText(v.TLR) +
           " HSPX=" + RealText(v.HSPX) + " ALP=" + RealText(v.ALP));
}

void ReadMaterialSection(ModelReadState& s, bool& ok) {
  TModel& m = s.Model;
  m.Materials.clear();
  if (!FindModelSection(s, "DNVATLIEU")) return;
  std::unordered_map<std::string, std::uint32_t> names;
  while (NextItemLine(s)) {
    TVlThanh& v = m.Materials.emplace_back();
    v.Name = v.OldName = FirstWord(s.Line);
    DefineNameOnce(s, names, v.Name, kMsgMaterialItem);
    const std::pair<const char*, double*> keys[] = {{"E=", &v.E},       {"R=", &v.R},
                                                    {"RC=", &v.RC},     {"RCHAY=", &v.RCHAY},
                                                    {"TLR=", &v.TLR},   {"HSPX=", &v.HSPX},
                                                    {"ALP=", &v.ALP}};
    for (const auto& [key, field] : keys) {
      const auto text = FindKeyValue(s.Line, key);
      if (!text) continue;  // an absent key gives 0
      const auto value = ParseReal(*text);
      if (!value) {
        FailRead(s, ok, kMsgMaterial);
        return;
      }
      *field = *value;
    }
    // The analysis divides by E and by 1 + HSPX (the shear modulus E / 2(1 + HSPX)).
    if (!MaterialValuesUsable(v)) {
      FailRead(s, ok, kMsgBadMaterialValue);
      return;
    }
    CheckItemRange(ModelUnitsRange(s, ranges::kElasticModulus), v.E);
    CheckItemRange(ranges::kPoissonRatio, v.HSPX);
    const FieldRange strength = ModelUnitsRange(s, ranges::kMaterialStrength);
    CheckItemRange(strength, v.R, "R");
    CheckItemRange(strength, v.RC, "RC");
    CheckItemRange(strength, v.RCHAY, "RCHAY");
    CheckItemRange(ModelUnitsRange(s, ranges::kUnitWeight), v.TLR);
    CheckItemRange(ranges::kThermalExpansion, v.ALP);
  }
}

// ---------------------------------------------------------------------------------------------
// DNTHIETKE

void WriteDesignDefinitionSection(ModelWriteState& w) {
  const TModel& m = w.Model;
  if (m.DesignDefs.empty()) return;
  w.Line();
  w.Line("DNTHIETKE");
  w.Line("TKTHEP " + SteelCodeText(m.SteelCode));
  for (const TTKeThep& d : m.DesignDefs) {
    if (d.KIEU == "DAN") {
      const auto& t = d.TrussValues;
      w.Line("  " + d.Name + " KIEU=DAN GM=" + RealText(d.GM) + " MUY=" + RealText(t[0]) + "," +
             RealText(t[1]) + " AGY=" + RealText(t[2]) + " LDG=" + RealText(t[3]) + "," +
             RealText(t[4]) + " R=" + RealText(t[5]) + " RC=" + RealText(t[6]) + " FY=" +
             RealText(d.PY) + " PX=" + RealText(d.PX) + " E=" + RealText(t[7]));
      continue;
    }
    w.Line("  " + d.Name + " KIEU=" + d.KIEU + " GM=" + RealText(d.GM) + " HSTD=" +
           RealText(d.HSTD) + " PY=" + RealText(d.PY) + " PX=" + RealText(d.PX) + " KTD=" + d.KTD +
           " FIXH=" + RealText(d.FIXH) + " FIXB=" + RealText(d.FIXB) + " FIXD=" + d.FIXD +
           " TLBH=" + RealText(d.TLBH) + " TLDCH=" + RealText(d.TLDCH) + " TLDBH=" +
           RealText(d.TLDBH));
  }
}

void ReadDesignDefinitionSection(ModelReadState& s, bool& ok) {
  TModel& m = s.Model;
  m.IsDesignProblem = 1;
  m.DesignDefs.clear();
  if (!FindModelSection(s, "DNTHIETKE")) return;
  if (!FindModelSection(s, "TKTHEP")) return;
  ReadSteelCode(m, s.Line);
  std::unordered_map<std::string, std::uint32_t> names;
  while (NextItemLine(s, true)) {
    TTKeThep d;
    if (!ReadDesignLine(s.Line, d)) {
      FailRead(s, ok, kMsgSteelDesign, false);
      return;
    }
    DefineNameOnce(s, names, d.Name, kMsgTypeItem);
    CheckConditionFactor(d.GM);
    // A truss definition holds the yield strength in PY.
    if (d.KIEU == "DAN") CheckTrussValues(s, d);
    if (d.KIEU != "DAN") {
      CheckLengthFactors(d.PX, d.PY);
      CheckItemRange(ranges::kSectionGrowth, d.HSTD);
      CheckThicknessList(d.FIXD);
      const FieldRange size = ModelUnitsRange(s, ranges::kFixedSectionSize);
      CheckItemRange(size, d.FIXH, "FIXH");
      CheckItemRange(size, d.FIXB, "FIXB");
      CheckItemRange(ranges::kSectionProportion, d.TLBH, "TLBH");
      CheckItemRange(ranges::kSectionProportion, d.TLDCH, "TLDCH");
      CheckItemRange(ranges::kSectionProportion, d.TLDBH, "TLDBH");
    }
    m.DesignDefs.push_back(std::move(d));
  }
}

// ---------------------------------------------------------------------------------------------
// DNKIEMTRA

void WriteCheckDefinitionSection(ModelWriteState& w) {
  const TModel& m = w.Model;
  if (m.CheckDefs.empty()) return;
  w.Line();
  w.Line("DNKIEMTRA");
  w.Line("KTTHEP " + SteelCodeText(m.SteelCode));
  // Every definition is written, truss kinds ("DAN") included: the reader takes them all.
  for (const TKTraThep& d : m.CheckDefs)
    w.Line("  " + d.Name + " KIEU=" + d.KIEU + " GM=" + RealText(d.GM) + " PY=" + RealText(d.PY) +
           " PX=" + RealText(d.PX) + " KTD=" + d.KTD + " BTD=" + RealText(d.BTD) + " H1TD=" +
           RealText(d.H1TD) + " H2TD=" + RealText(d.H2TD) + " DBUNG=" + RealText(d.DBUNG) +
           " DCANH=" + RealText(d.DCANH));
}

void ReadCheckDefinitionSection(ModelReadState& s, bool& ok) {
  TModel& m = s.Model;
  m.CheckDefs.clear();
  if (!FindModelSection(s, "DNKIEMTRA")) return;
  if (!FindModelSection(s, "KTTHEP")) return;
  m.IsDesignProblem = 0;
  ReadSteelCode(m, s.Line);
  std::unordered_map<std::string, std::uint32_t> names;
  while (NextItemLine(s, true)) {
    TKTraThep d;
    if (!ReadCheckLine(s.Line, d)) {
      FailRead(s, ok, kMsgSteelDesign, false);
      return;
    }
    DefineNameOnce(s, names, d.Name, kMsgTypeItem);
    CheckConditionFactor(d.GM);
    CheckLengthFactors(d.PX, d.PY);
    if (IsBuiltUpCheckSection(d)) {
      // The width and depths within the sizes of a section, the web's and the flanges'
      // thicknesses within a plate's.
      const FieldRange size = ModelUnitsRange(s, ranges::kPlateSize);
      const FieldRange thickness = ModelUnitsRange(s, ranges::kPlateThicknessLength);
      const std::pair<const char*, double> sizes[] = {
          {"BTD", d.BTD}, {"H1TD", d.H1TD}, {"H2TD", d.H2TD}};
      for (const auto& [key, value] : sizes) CheckItemRange(size, value, key);
      CheckItemRange(thickness, d.DBUNG, "DBUNG");
      CheckItemRange(thickness, d.DCANH, "DCANH");
    }
    m.CheckDefs.push_back(std::move(d));
  }
}

// ---------------------------------------------------------------------------------------------
// TKTHANH, KTTHANH

void WriteMemberDesignSection(ModelWriteState& w) {
  WriteMemberAssignments(w, w.Model.DesignDefs, "TKTHANH", "TK=", &TGraphLine::DesignDef);
}

void WriteMemberCheckSection(ModelWriteState& w) {
  WriteMemberAssignments(w, w.Model.CheckDefs, "KTTHANH", "KT=", &TGraphLine::CheckDef);
}

void ReadMemberDesignSection(ModelReadState& s, bool&) {
  ReadMemberAssignments(s, s.Model.DesignDefs, "TKTHANH", "TK=", &TGraphLine::DesignDef,
                        kMsgNoSuchDesignDef);
}

void ReadMemberCheckSection(ModelReadState& s, bool&) {
  ReadMemberAssignments(s, s.Model.CheckDefs, "KTTHANH", "KT=", &TGraphLine::CheckDef,
                        kMsgNoSuchCheckDef);
}

}  // namespace vek
