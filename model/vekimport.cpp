// Import of the older release's data file ".vek".
#include "model/vekimport.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <limits>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "common/companion.h"
#include "common/fieldranges.h"
#include "common/realformat.h"
#include "common/texts.h"
#include "common/textfile.h"
#include "common/thuvien.h"
#include "common/units.h"
#include "model/globalmodel.h"
#include "model/kindsandgrades.h"
#include "model/modelfile.h"
#include "model/modelfile_sections.h"
#include "model/modelupkeep.h"

namespace vek {

namespace {

constexpr std::string_view kMaterialName = "Thep0";

// One non-empty line of the old file with its number in the file.
struct OldLine {
  std::string text;
  std::uint32_t lineNo = 0;
};

[[noreturn]] void Fail(int textId, std::uint32_t lineNo) {
  throw OldReleaseImportError(textId, lineNo, GetText(textId) + std::to_string(lineNo));
}

[[noreturn]] void NotANumber(std::uint32_t lineNo) { Fail(kMsgImportNotANumber, lineNo); }
[[noreturn]] void OutOfRange(std::uint32_t lineNo) { Fail(kMsgImportOutOfRange, lineNo); }

bool IsKeyword(std::string_view line, std::string_view keyword) {
  return UpperAscii(line) == keyword;
}

bool BeginsWith(std::string_view line, std::string_view prefix) {
  return line.size() >= prefix.size() && UpperAscii(line.substr(0, prefix.size())) == prefix;
}

bool IsLoadSectionLine(std::string_view line) { return BeginsWith(line, "TAI TRONG"); }

// Field index (from 0) of a line whose fields are separated by runs of blanks; leading blanks
// are skipped. At most 101 fields are seen.
std::optional<std::string_view> Field(std::string_view line, int index) {
  std::size_t i = 0;
  for (int f = 0; f <= index && f < 101; ++f) {
    while (i < line.size() && line[i] == ' ') ++i;
    if (i >= line.size()) return std::nullopt;
    const std::size_t b = i;
    while (i < line.size() && line[i] != ' ') ++i;
    if (f == index) return line.substr(b, i - b);
  }
  return std::nullopt;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

double Real(std::optional<std::string_view> text, std::uint32_t lineNo) {
  if (!text) NotANumber(lineNo);
  const auto v = ParseReal(*text);
  if (!v) NotANumber(lineNo);
  return *v;
}

std::int64_t Integer(std::optional<std::string_view> text, std::uint32_t lineNo) {
  if (!text) NotANumber(lineNo);
  const auto v = ParseInt(*text);
  if (!v) NotANumber(lineNo);
  return *v;
}

// A node or bar number, 0 to 65,535.
std::uint16_t Number(std::optional<std::string_view> text, std::uint32_t lineNo) {
  const std::int64_t v = Integer(text, lineNo);
  if (v < 0 || v > kMaxNumber) OutOfRange(lineNo);
  return static_cast<std::uint16_t>(v);
}

// The text before the first blank of a line (the node list of a list line).
std::string_view ListPart(std::string_view line) { return line.substr(0, line.find(' ')); }

// The text after the first "=" of a line; nothing without "=".
std::optional<std::string_view> ValuePart(std::string_view line) {
  const auto eq = line.find('=');
  if (eq == std::string_view::npos) return std::nullopt;
  return Trim(line.substr(eq + 1));
}

// The node numbers of a comma list.
std::vector<std::uint16_t> ListedNodes(std::string_view list, std::uint32_t lineNo) {
  std::vector<std::uint16_t> numbers;
  std::size_t b = 0;
  while (true) {
    const auto comma = list.find(',', b);
    numbers.push_back(Number(Trim(list.substr(b, comma == std::string_view::npos
                                                      ? std::string_view::npos
                                                      : comma - b)),
                             lineNo));
    if (comma == std::string_view::npos) break;
    b = comma + 1;
  }
  return numbers;
}

// The node numbers of the model so far, for the look-up of the lines that name nodes.
class NodeNumbers {
 public:
  explicit NodeNumbers(const TModel& m) : taken_(kMaxNumber + 1, false) {
    for (const TGraphPoint& n : m.Nodes) taken_[n.Number] = true;
  }
  // Fails on the line when no node has the number.
  void Require(std::uint16_t number, std::uint32_t lineNo) const {
    if (!taken_[number]) Fail(kMsgImportNoSuchNode, lineNo);
  }

 private:
  std::vector<bool> taken_;
};

// The three numbers after the first "=", separated by ",".
std::array<double, 3> ThreeValues(std::string_view line, std::uint32_t lineNo) {
  const auto values = ValuePart(line);
  if (!values) NotANumber(lineNo);
  std::array<double, 3> out{};
  std::string_view rest = *values;
  for (int k = 0; k < 3; ++k) {
    const auto comma = rest.find(',');
    if (k < 2 && comma == std::string_view::npos) NotANumber(lineNo);
    out[static_cast<std::size_t>(k)] =
        Real(Trim(k < 2 ? rest.substr(0, comma) : rest), lineNo);
    if (k < 2) rest = rest.substr(comma + 1);
  }
  return out;
}

// ---- units, nodes, bars, material, supports ----------------------------------------------------

void ImportUnits(const std::vector<OldLine>& lines) {
  TModel& m = Model();
  for (const OldLine& l : lines) {
    if (!BeginsWith(l.text, "DONVI")) continue;
    const std::string_view t = l.text;
    const auto comma = t.find(',');
    const auto blank = t.find(' ');
    std::string force, length;
    if (comma != std::string_view::npos && comma > 6) force = UpperAscii(t.substr(6, comma - 6));
    if (comma != std::string_view::npos && blank != std::string_view::npos && blank > comma)
      length = UpperAscii(t.substr(comma + 1, blank - comma - 1));
    if (const int f = units::ForceUnitFactor(force)) m.ForceUnitFactor = f;
    if (const int factor = units::LengthUnitFactor(length)) m.LengthUnitFactor = factor;
    return;
  }
}

// Calls take(line) for every line after the keyword line start, up to a line for which stop
// holds (the pass runs from the top of the file).
template <class Stop, class Take>
void SectionPass(const std::vector<OldLine>& lines, std::string_view start, Stop stop, Take take) {
  bool on = false;
  for (const OldLine& l : lines) {
    if (stop(l.text)) return;
    if (IsKeyword(l.text, start)) {
      on = true;
      continue;
    }
    if (on) take(l);
  }
}

// A coordinate, held in single precision.
float Coordinate(std::optional<std::string_view> text, std::uint32_t lineNo) {
  const double v = Real(text, lineNo);
  if (std::fabs(v) > std::numeric_limits<float>::max()) OutOfRange(lineNo);
  return static_cast<float>(v);
}

void ImportNodes(const std::vector<OldLine>& lines) {
  TModel& m = Model();
  std::vector<bool> taken(kMaxNumber + 1, false);
  SectionPass(
      lines, "NUT", [](std::string_view t) { return IsKeyword(t, "PHAN TU"); },
      [&m, &taken](const OldLine& l) {
        TGraphPoint n;
        ResetNodeRecord(n);
        n.Number = Number(Field(l.text, 0), l.lineNo);
        n.X = Coordinate(Field(l.text, 1), l.lineNo);
        n.Z = Coordinate(Field(l.text, 2), l.lineNo);
        n.Y = 0;
        if (taken[n.Number]) Fail(kMsgImportDuplicateNode, l.lineNo);
        taken[n.Number] = true;
        m.LastNodeNumber = std::max(m.LastNodeNumber, n.Number);
        m.Nodes.push_back(std::move(n));
      });
}

void ImportBars(const std::vector<OldLine>& lines) {
  TModel& m = Model();
  const NodeNumbers nodes(m);
  std::vector<bool> taken(kMaxNumber + 1, false);
  SectionPass(
      lines, "PHAN TU", [](std::string_view t) { return IsKeyword(t, "VAT LIEU"); },
      [&m, &nodes, &taken](const OldLine& l) {
        TGraphLine b;
        ResetBarRecord(b);
        b.Number = Number(Field(l.text, 0), l.lineNo);
        b.StartNode = Number(Field(l.text, 1), l.lineNo);
        b.EndNode = Number(Field(l.text, 2), l.lineNo);
        if (taken[b.Number]) Fail(kMsgImportDuplicateBar, l.lineNo);
        taken[b.Number] = true;
        nodes.Require(b.StartNode, l.lineNo);
        nodes.Require(b.EndNode, l.lineNo);
        m.LastBarNumber = std::max(m.LastBarNumber, b.Number);
        m.Bars.push_back(std::move(b));
      });
}

// The one material of the old file. Without a material line it keeps its name and zero values.
void ImportMaterial(const std::vector<OldLine>& lines) {
  TModel& m = Model();
  m.Materials.clear();
  TVlThanh& mat = m.Materials.emplace_back();
  mat.Name = mat.OldName = std::string(kMaterialName);
  std::uint32_t taken = 0;
  SectionPass(
      lines, "VAT LIEU",
      [](std::string_view t) { return IsKeyword(t, "DK BIEN") || IsKeyword(t, "LIEN KET"); },
      [&mat, &taken](const OldLine& l) {
        // The old keys, by their lengths: E= R= RC= and so on; the value follows the key.
        constexpr std::array<std::size_t, 7> kKeyLength = {2, 2, 3, 3, 4, 5, 6};
        std::array<double, 7> v{};
        for (std::size_t k = 0; k < 7; ++k) {
          const auto field = Field(l.text, static_cast<int>(k) + 1);
          if (!field || field->size() < kKeyLength[k]) NotANumber(l.lineNo);
          v[k] = Real(field->substr(kKeyLength[k]), l.lineNo);
        }
        mat.E = v[0];
        mat.R = v[1];
        mat.RC = v[2];
        mat.RCHAY = v[3];
        mat.TLR = v[4];
        mat.HSPX = v[5];
        mat.ALP = v[6];
        if (!MaterialValuesUsable(mat)) Fail(kMsgImportBadMaterial, l.lineNo);
        taken = l.lineNo;
      });
  // The material kept (the section's last line) is saved in the model file, which takes its
  // values within their ranges only: the imported model must open again.
  const auto inModelUnits = [&m](const FieldRange& range) {
    return InUnits(range, m.ForceUnitFactor, m.LengthUnitFactor);
  };
  const FieldRange strength = inModelUnits(ranges::kMaterialStrength);
  if (taken > 0 && (!InFieldRange(mat.HSPX, ranges::kPoissonRatio) ||
                    !InFieldRange(mat.E, inModelUnits(ranges::kElasticModulus)) ||
                    !InFieldRange(mat.R, strength) || !InFieldRange(mat.RC, strength) ||
                    !InFieldRange(mat.RCHAY, strength) ||
                    !InFieldRange(mat.TLR, inModelUnits(ranges::kUnitWeight)) ||
                    !InFieldRange(mat.ALP, ranges::kThermalExpansion)))
    OutOfRange(taken);
  for (TGraphLine& b : m.Bars) b.Material = std::string(kMaterialName);
}

// The restraint code of an old three-digit support code (X, Z, rotation about Y).
std::string RestraintOfOldCode(std::string_view old) {
  std::string code(kFullyFixed);
  auto release = [&code](int index) { code[static_cast<std::size_t>(index)] = '0'; };
  if (old == "110") {
    release(kRY);
  } else if (old == "100") {
    release(kUZ);
    release(kRY);
  } else if (old == "011") {
    release(kUX);
  } else if (old == "010") {
    release(kUX);
    release(kRY);
  } else if (old == "001") {
    release(kUX);
    release(kUZ);
  }
  return code;
}

void ImportSupports(const std::vector<OldLine>& lines) {
  TModel& m = Model();
  m.SupportCodes.clear();
  const NodeNumbers nodes(m);
  SectionPass(lines, "DK BIEN", IsLoadSectionLine, [&m, &nodes](const OldLine& l) {
    const std::string_view t = l.text;
    const std::string code =
        RestraintOfOldCode(ValuePart(t).value_or(Trim(t)));
    for (std::uint16_t number : ListedNodes(ListPart(t), l.lineNo)) {
      nodes.Require(number, l.lineNo);
      for (TGraphPoint& n : m.Nodes) {
        if (n.Number != number) continue;
        // Nodes with the same support share the model's one entry of that restraint code.
        const auto it = std::find(m.SupportCodes.begin(), m.SupportCodes.end(), code);
        std::size_t index = static_cast<std::size_t>(it - m.SupportCodes.begin()) + 1;
        if (it == m.SupportCodes.end()) {
          if (m.SupportCodes.full()) OutOfRange(l.lineNo);
          m.SupportCodes.push_back(code);
          index = m.SupportCodes.size();
        }
        n.SupportCode = static_cast<std::uint8_t>(index);
      }
    }
  });
}

// ---- loads --------------------------------------------------------------------------------

bool EndsLoadPass(std::string_view t) {
  for (std::string_view k : {"TO HOP", "THIET KE", "CHIADOAN", "BAN VE", "TK LIEN KET", "KET THUC"})
    if (IsKeyword(t, k)) return true;
  return false;
}

void ImportLoads(const std::vector<OldLine>& lines) {
  TModel& m = Model();
  m.LoadCaseCount = 0;
  const NodeNumbers nodes(m);
  bool inLoads = false, inDisplacements = false, inNodalLoads = false;
  for (const OldLine& l : lines) {
    const std::string_view t = l.text;
    if (EndsLoadPass(t)) return;
    if (IsLoadSectionLine(t)) {
      inLoads = true;
      continue;
    }
    if (!inLoads) continue;
    const int c = m.LoadCaseCount;
    if (BeginsWith(t, "THTAI")) {
      if (c >= kMaxLoadCases) OutOfRange(l.lineNo);
      m.LoadCaseCount = c + 1;
      m.LoadCases[c + 1].Name = "THT" + std::to_string(c + 1);
      inDisplacements = inNodalLoads = false;
    } else if (BeginsWith(t, "GT")) {
      if (c == 0) OutOfRange(l.lineNo);
      TBarLoad selfWeight;
      selfWeight.Kind = kLoadSelfWeight;
      selfWeight.Val3 = -Real(ValuePart(t), l.lineNo);
      for (TGraphLine& b : m.Bars) {
        b.Loads[c].clear();
        b.Loads[c].push_back(selfWeight);
      }
    } else if (IsKeyword(t, "CHUYENVI")) {
      inDisplacements = true;
      inNodalLoads = false;
    } else if (IsKeyword(t, "TAINUT")) {
      inNodalLoads = true;
      inDisplacements = false;
    } else if (IsKeyword(t, "TRONGLUONG")) {
      inDisplacements = inNodalLoads = false;
    } else if (inDisplacements || inNodalLoads) {
      if (c == 0) OutOfRange(l.lineNo);
      const auto v = ThreeValues(t, l.lineNo);
      const auto numbers = ListedNodes(ListPart(t), l.lineNo);
      for (std::uint16_t number : numbers) {
        nodes.Require(number, l.lineNo);
        for (TGraphPoint& n : m.Nodes) {
          if (n.Number != number) continue;
          TNodeValueBlock& block = inDisplacements ? n.NodeDisplacements[c] : n.NodeLoads[c];
          block.Values = {};
          // UX, UZ, RY (FX, FZ, MY): the frame's plane is X-Z.
          block.Values[kUX] = v[0];
          block.Values[kUZ] = v[1];
          block.Values[kRY] = v[2];
        }
      }
    }
  }
}

// ---- combinations -------------------------------------------------------------------------

// The kind of an old combination keyword in the present numbering. Wind along Y counts as
// wind and the four earthquake keywords as earthquake; an unknown keyword gives nothing.
std::optional<TLoadCaseKind> OldCombinationKind(std::string_view keyword) {
  struct Entry {
    std::string_view keyword;
    TLoadCaseKind kind;
  };
  static constexpr Entry kKinds[] = {
      {"TT", kCaseDead},         {"HT1", kCaseLive1},       {"HT2", kCaseLive2},
      {"GX1", kCaseWindPlusX},   {"GX2", kCaseWindMinusX},  {"GY1", kCaseWindPlusX},
      {"GY2", kCaseWindMinusX},  {"DDX1", kCaseQuakePlus},  {"DDX2", kCaseQuakeMinus},
      {"DDY1", kCaseQuakePlus},  {"DDY2", kCaseQuakeMinus}};
  for (const Entry& e : kKinds)
    if (e.keyword == keyword) return e.kind;
  return std::nullopt;
}

// Reading state over the old file itself (case kept, empty lines counted).
struct ComboReader {
  TextFile file;
  std::uint32_t lineNo = 0;

  bool Find(std::string_view keyword) {
    bool found = false;
    FindSection(keyword, found, lineNo, file);
    return found;
  }
  // The next line, trimmed; nothing at the end of the file.
  std::optional<std::string> Next() {
    if (file.Eof()) return std::nullopt;
    ++lineNo;
    return Trimmed(file.ReadLine());
  }
  // The next line that is not a comment (first non-blank character "C").
  std::optional<std::string> NextNonComment() {
    while (auto line = Next())
      if (!IsComment(*line)) return line;
    return std::nullopt;
  }
  // The next item line of a block: nothing at an empty line or the end of the file.
  std::optional<std::string> NextItem() {
    while (auto line = Next()) {
      if (line->empty()) return std::nullopt;
      if (!IsComment(*line)) return line;
    }
    return std::nullopt;
  }
  static bool IsComment(std::string_view line) { return !line.empty() && line.front() == 'C'; }
};

// The four factors of "HSTH=" in item, separated by ",".
std::array<double, 4> Factors(std::string_view item, std::uint32_t lineNo) {
  const std::string value = GetKeyValue("HSTH=", item);
  std::array<double, 4> f{};
  std::string_view rest = value;
  for (std::size_t k = 0; k < 4; ++k) {
    const auto comma = rest.find(',');
    if (k < 3 && comma == std::string_view::npos) NotANumber(lineNo);
    f[k] = Real(Trim(k < 3 ? rest.substr(0, comma) : rest), lineNo);
    if (k < 3) rest = rest.substr(comma + 1);
  }
  return f;
}

// Mode 1 lines: "n=KEYWORD HSTH=a,b,c,d", the keywords of the old list, no crane bar.
void ReadOldMode1(ComboReader& r) {
  TModel& m = Model();
  while (auto line = r.NextItem()) {
    const auto caseItem = Field(*line, 0);
    const auto factorItem = Field(*line, 1);
    const std::string_view item = caseItem.value_or("");
    const auto eq = item.find('=');
    const auto n = ParseInt(item.substr(0, eq));
    if (!n) return;  // not an entry: the list ends here
    if (*n < 1 || *n > kMaxLoadCases) OutOfRange(r.lineNo);
    TLoadCaseDef def;
    const auto kind = OldCombinationKind(eq == std::string_view::npos ? std::string_view()
                                                                      : item.substr(eq + 1));
    if (!kind) Fail(kMsgImportUnknownKind, r.lineNo);
    def.Kind = *kind;
    const auto f = Factors(factorItem.value_or(""), r.lineNo);
    def.BasicMain = f[0];
    def.BasicAdditional = f[1];
    def.SpecialMain = f[2];
    def.SpecialAdditional = f[3];
    def.CraneBar = 0;
    m.LoadCaseDefs[static_cast<int>(*n)] = def;
    m.LoadKindByName[static_cast<int>(*n)] = 0;
  }
}

// The old file's bytes with its line lineNo (from 1) replaced by text.
std::string WithLine(const std::string& bytes, std::uint32_t lineNo, std::string_view text) {
  std::size_t begin = 0;
  for (std::uint32_t k = 1; k < lineNo; ++k) begin = bytes.find('\n', begin) + 1;
  std::size_t end = bytes.find('\n', begin);
  if (end == std::string::npos) end = bytes.size();
  if (end > begin && bytes[end - 1] == '\r') --end;
  return bytes.substr(0, begin) + std::string(text) + bytes.substr(end);
}

// The section "TO HOP": its mode line and, for mode 1, the old kind list. Load groups (mode 2)
// and user combinations (mode 3) are written as in the model file's combination section, whose
// reader reads them from the old file itself (case kept) with the section line renamed.
void ReadOldCombinationSection(const std::string& bytes) {
  TModel& m = Model();
  ComboReader r;
  r.file.OpenFromBytes(bytes);
  if (!r.Find("TO HOP")) return;
  const std::uint32_t sectionLine = r.lineNo;
  m.CombinationCaseCount = static_cast<std::uint8_t>(m.LoadCaseCount);
  const auto modeLine = r.NextNonComment();
  if (!modeLine) return;
  const auto mode = ParseInt(GetKeyValue("KTH=", *modeLine));
  if (!mode) return;
  if (*mode == kCombinationByKind) {
    m.CombinationMode = kCombinationByKind;
    ReadOldMode1(r);
    return;
  }
  ModelReadState s(m);
  s.File.OpenFromBytes(WithLine(bytes, sectionLine, "TOHOPTAI"));
  bool ok = true;
  try {
    ReadCombinationSection(s, ok);
  } catch (const ModelReadError&) {
    NotANumber(s.LineNo);
  }
}

// True when the file holds at least one of the old section keywords.
bool HasAnySection(const std::vector<OldLine>& lines) {
  for (const OldLine& l : lines) {
    const std::string_view t = Trim(l.text);
    if (IsLoadSectionLine(t)) return true;
    for (std::string_view k : {"NUT", "PHAN TU", "VAT LIEU", "DK BIEN", "LIEN KET", "TO HOP",
                               "THIET KE", "CHIADOAN", "BAN VE", "TK LIEN KET"})
      if (IsKeyword(t, k)) return true;
  }
  return false;
}

// The whole import into the (reset) global model.
void ImportLines(const std::vector<OldLine>& lines, const std::string& bytes) {
  ImportUnits(lines);
  ImportNodes(lines);
  ImportBars(lines);
  ImportMaterial(lines);
  ImportSupports(lines);
  ImportLoads(lines);
  ReadOldCombinationSection(bytes);
}

bool IsRegularFile(const std::filesystem::path& p) {
  std::error_code ec;
  return std::filesystem::is_regular_file(p, ec);
}

}  // namespace

std::string FindOldReleaseFile(const std::string& path) {
  namespace fs = std::filesystem;
  if (IsRegularFile(path)) return path;
  const std::string base = BaseNameOf(path);
  if (UpperAscii(path.substr(base.size())) != ".VEK") return "";
  const fs::path basePath(base);
  const std::string stem = basePath.filename().string();
  const fs::path dir = basePath.has_parent_path() ? basePath.parent_path() : fs::path(".");
  std::vector<std::string> candidates;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.size() == stem.size() + 4 && name.compare(0, stem.size(), stem) == 0 &&
        UpperAscii(name.substr(stem.size())) == ".VEK" && IsRegularFile(it->path()))
      candidates.push_back(name);
  }
  if (candidates.empty()) return "";
  // One choice whatever the order of the folder: ".vek", then ".VEK", then the rest sorted.
  auto rank = [&stem](const std::string& name) {
    const std::string ext = name.substr(stem.size());
    return ext == CanonicalExtension(".vek") ? 0 : ext == ".VEK" ? 1 : 2;
  };
  std::sort(candidates.begin(), candidates.end(), [&rank](const std::string& a, const std::string& b) {
    return std::pair(rank(a), a) < std::pair(rank(b), b);
  });
  const std::string dirText = basePath.has_parent_path() ? basePath.parent_path().string() : "";
  return dirText.empty() ? candidates.front() : JoinPath(dirText, candidates.front());
}

void ImportOldReleaseFile(const std::string& fileName) {
  const std::string path = FindOldReleaseFile(fileName);
  if (path.empty())
    throw OldReleaseImportError(kMsgImportCannotOpen, 0, GetText(kMsgImportCannotOpen) + fileName);
  // A file beyond what a data file holds is refused with the reason, unread.
  std::string bytes;
  if (const std::string why = ReadModelFileBytes(path, bytes); !why.empty())
    throw OldReleaseImportError(kMsgImportCannotOpen, 0, why);

  // The non-empty lines of the file with their line numbers.
  std::vector<OldLine> lines;
  std::uint32_t lineNo = 0;
  try {
    TextFile file;
    file.OpenFromBytes(bytes, path);
    while (!file.Eof()) {
      std::string text = file.ReadLine();
      ++lineNo;
      if (Trim(text).empty()) continue;
      lines.push_back(OldLine{std::move(text), lineNo});
    }
  } catch (const TextFileError&) {
    NotANumber(lineNo + 1);  // a line too long to be read
  }

  if (!HasAnySection(lines))
    throw OldReleaseImportError(kMsgImportNoSections, 0, GetText(kMsgImportNoSections) + path);

  // The file is open and read: only now is the open model given up, and it comes back whole
  // when the import fails.
  TModel previous = Model();
  ResetModel();
  try {
    ImportLines(lines, bytes);
    // A file cut short has lost its last line, "KET THUC", though what is left may read well.
    auto isEnd = [](const OldLine& l) { return IsKeyword(Trim(l.text), "KET THUC"); };
    if (std::none_of(lines.begin(), lines.end(), isEnd)) Fail(kMsgImportTruncated, lineNo);
    // A material section without its line leaves E at 0: no analysis takes it, and the model
    // file it would be saved as does not read back.
    if (Model().Materials.empty() || !MaterialValuesUsable(Model().Materials.front())) {
      std::uint32_t at = 0;
      for (const OldLine& l : lines) {
        if (IsKeyword(Trim(l.text), "VAT LIEU")) {
          at = l.lineNo;
          break;
        }
      }
      Fail(kMsgImportBadMaterial, at);
    }
  } catch (const OldReleaseImportError&) {
    Model() = std::move(previous);
    throw;
  } catch (const std::exception& e) {
    // A table of the model overflowed, or a line of the combinations is too long to be read.
    Model() = std::move(previous);
    throw OldReleaseImportError(kMsgImportOutOfRange, 0,
                                GetText(kMsgImportOutOfRange) + "? (" + e.what() + ")");
  }
}

}  // namespace vek
