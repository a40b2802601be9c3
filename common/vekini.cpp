#include "common/vekini.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "common/globalstate.h"
#include "common/realformat.h"
#include "common/textfile.h"
#include "common/thuvien.h"

namespace vek {
namespace {

// The lines of a section by position: the line after the header is number 1; reading past the
// end gives empty lines.
class SectionLines {
 public:
  SectionLines(TextFile& f, const char* header) : f_(f) {
    f_.Reset();
    while (!f_.Eof()) {
      if (UpperAscii(Trimmed(f_.ReadLine())).rfind(header, 0) == 0) {
        found_ = true;
        return;
      }
    }
  }
  bool Found() const { return found_; }
  // The value after key on the next line ("" without the key or past the end).
  std::string Next(const char* key) {
    if (f_.Eof()) return {};
    return GetKeyValue(key, f_.ReadLine());
  }

 private:
  TextFile& f_;
  bool found_ = false;
};

std::uint32_t ColourOr(const std::string& value, std::uint32_t fallback) {
  const auto v = ParseInt(value);
  if (!v || *v < 0 || *v > 0xFFFFFF) return fallback;
  return static_cast<std::uint32_t>(*v);
}

double ScaleOr(const std::string& value, double fallback) {
  const auto v = ParseReal(value);
  return v && *v > 0 ? *v : fallback;
}

int PositiveIntOr(const std::string& value, int fallback) {
  const auto v = ParseInt(value);
  return v && *v > 0 && *v <= 0x7FFFFFFF ? static_cast<int>(*v) : fallback;
}

}  // namespace

VekIniSettings& ViewSettings() {
  static VekIniSettings settings;
  return settings;
}

bool& ViewSettingsHeld() {
  static bool held = false;
  return held;
}

bool& LanguageHeld() {
  static bool held = false;
  return held;
}

void ResetViewSettings() {
  ViewSettings() = VekIniSettings{};
  ViewSettingsHeld() = false;
  LanguageHeld() = false;
}

namespace {
[[maybe_unused]] const bool kViewSettingsReset = RegisterStateReset(&ResetViewSettings);
}  // namespace

std::uint8_t LanguageOfIniValue(const std::string& value) {
  if (value == "VIET") return 1;
  if (value == "ANH") return 2;
  return 0;
}

VekIniSettings ParseVekIni(const std::string& bytes) {
  VekIniSettings s;
  TextFile f;
  f.OpenFromBytes(bytes, "Vek.ini");

  SectionLines colours(f, "[MAUSAC]");
  if (colours.Found()) {
    s.FoundColors = true;
    s.GridColor = ColourOr(colours.Next("LUOI="), kFallbackGridColor);
    s.NodeColor = ColourOr(colours.Next("NUT="), kFallbackNodeColor);
    s.BarColor = ColourOr(colours.Next("THANH="), kFallbackBarColor);
    s.SupportColor = ColourOr(colours.Next("DKB="), kFallbackSupportColor);
    s.NodeNameColor = ColourOr(colours.Next("TENNUT="), kFallbackNodeNameColor);
    s.BarNameColor = ColourOr(colours.Next("TENTHANH="), kFallbackBarNameColor);
    s.ViewBackgroundColor = ColourOr(colours.Next("BGR="), kFallbackBackgroundColor);
    s.Language = LanguageOfIniValue(colours.Next("NGONNGU="));
  }

  SectionLines scales(f, "[TYLE]");
  if (scales.Found()) {
    s.FoundScales = true;
    s.DiagramScale = ScaleOr(scales.Next("BDT="), 1.0);
    s.DisplacementScale = ScaleOr(scales.Next("CHVI="), 0.0);  // 0: automatic
    s.DistLoadScale = ScaleOr(scales.Next("TAIPB="), 1.0);
    s.PointLoadScale = ScaleOr(scales.Next("TAITT="), 1.0);
    s.TextHeight = PositiveIntOr(scales.Next("HCHU="), 8);
    s.AnimationPeriod = PositiveIntOr(scales.Next("CHUKY="), 300);
    const auto print = ParseReal(scales.Next("INAN="));
    s.PrintFactor = print && *print != 0 ? *print : 1.0;
  }
  return s;
}

std::optional<VekIniSettings> ReadVekIni(const std::string& path) {
  std::string bytes;
  if (!ReadFileBytes(path, bytes)) return std::nullopt;
  return ParseVekIni(bytes);
}

std::string DefaultVekIniBytes() {
  TextFileWriter w;
  w.Line("[MAUSAC]");
  w.Line("LUOI=12961221");
  w.Line("NUT=13816320");
  w.Line("THANH=255");
  w.Line("DKB=16776960");
  w.Line("TENNUT=65280");
  w.Line("TENTHANH=32896");
  w.Line("BGR=0");
  w.Line("NGONNGU=VIET");
  w.Line("[TYLE]");
  w.Line("BDT=1");
  w.Line("CHVI=0");
  w.Line("TAIPB=1");
  w.Line("TAITT=1");
  w.Line("HCHU=8");
  w.Line("CHUKY=" + std::to_string(300));
  w.Line("INAN=" + FormatFixed(2, 3.0));
  return w.Bytes();
}

namespace {

// INAN: two decimals, as the file has always held it, when they give the factor back; otherwise
// as many significant digits as it takes (0.001 is written "0.001", not "0.00", which would read
// back as 1).
std::string PrintFactorText(double x) {
  const std::string fixed = FormatFixed(2, x);
  if (const auto back = ParseReal(fixed); back && *back == x) return fixed;
  char buf[64];
  for (int digits = 15; digits <= 17; ++digits) {
    std::snprintf(buf, sizeof buf, "%.*G", digits, x);
    if (const auto back = ParseReal(buf); back && *back == x) break;
  }
  return buf;
}

}  // namespace

std::string FormatIniScale(double x) {
  char buf[64];
  // 15 significant digits, as the file has always held them; 17 for a value that they would
  // not give back.
  std::snprintf(buf, sizeof buf, "%.14E", std::fabs(x));
  if (const auto back = ParseReal(buf); !back || *back != std::fabs(x))
    std::snprintf(buf, sizeof buf, "%.16E", std::fabs(x));
  std::string text = buf;
  const auto e = text.find('E');
  // The sign (a blank for a positive value), the mantissa up to the exponent's sign, and the
  // exponent in four digits.
  std::string out(1, x < 0 ? '-' : ' ');
  out.append(text, 0, e + 2);
  const std::size_t digits = text.size() - (e + 2);
  if (digits < 4) out.append(4 - digits, '0');
  out.append(text, e + 2, std::string::npos);
  return out;
}

std::string VekIniBytes(const VekIniSettings& s, std::uint8_t language) {
  TextFileWriter w;
  w.Line("[MAUSAC]");
  w.Line("LUOI=" + std::to_string(s.GridColor));
  w.Line("NUT=" + std::to_string(s.NodeColor));
  w.Line("THANH=" + std::to_string(s.BarColor));
  w.Line("DKB=" + std::to_string(s.SupportColor));
  w.Line("TENNUT=" + std::to_string(s.NodeNameColor));
  w.Line("TENTHANH=" + std::to_string(s.BarNameColor));
  w.Line("BGR=" + std::to_string(s.ViewBackgroundColor));
  w.Line(language == 2 ? "NGONNGU=ANH" : "NGONNGU=VIET");
  w.Line("[TYLE]");
  w.Line("BDT=" + FormatIniScale(s.DiagramScale));
  w.Line("CHVI=" + FormatIniScale(s.DisplacementScale));
  w.Line("TAIPB=" + FormatIniScale(s.DistLoadScale));
  w.Line("TAITT=" + FormatIniScale(s.PointLoadScale));
  w.Line("HCHU=" + std::to_string(s.TextHeight));
  w.Line("CHUKY=" + std::to_string(s.AnimationPeriod));
  w.Line("INAN=" + PrintFactorText(s.PrintFactor));
  return w.Bytes();
}

std::string WriteVekIni(const std::string& path, const VekIniSettings& s, std::uint8_t language) {
  return WriteFileAtomically(path, VekIniBytes(s, language));
}

bool WriteDefaultVekIni(const std::string& path) {
  return WriteFileAtomically(path, DefaultVekIniBytes()).empty();
}

std::optional<std::string> ReadVekIniLanguage(const std::string& path) {
  TextFile f;
  if (!f.Open(path)) return std::nullopt;
  bool inColours = false;
  while (!f.Eof()) {
    const std::string line = Trimmed(f.ReadLine());
    if (!line.empty() && line.front() == '[') {
      inColours = UpperAscii(line) == "[MAUSAC]";
      continue;
    }
    if (!inColours) continue;
    const auto eq = line.find('=');
    if (eq == std::string::npos) continue;
    if (UpperAscii(Trimmed(line.substr(0, eq))) == "NGONNGU") return Trimmed(line.substr(eq + 1));
  }
  return std::nullopt;
}

bool WriteVekIniKey(const std::string& path, const std::string& section, const std::string& key,
                    const std::string& value) {
  std::string bytes;
  if (!ReadFileBytes(path, bytes)) bytes.clear();
  // The lines with their line ends.
  std::vector<std::string> lines;
  for (std::size_t pos = 0; pos < bytes.size();) {
    const auto eol = bytes.find('\n', pos);
    const std::size_t end = eol == std::string::npos ? bytes.size() : eol + 1;
    lines.push_back(bytes.substr(pos, end - pos));
    pos = end;
  }
  const auto content = [](const std::string& line) {
    std::string s = line;
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
    return s;
  };
  const std::string header = std::string(1, '[').append(UpperAscii(section)).append("]");
  const std::string wanted = UpperAscii(key);
  const std::string newLine = key + "=" + value;
  std::size_t i = 0;
  while (i < lines.size() && UpperAscii(Trimmed(content(lines[i]))) != header) ++i;
  if (i == lines.size()) {
    if (!lines.empty() && lines.back().back() != '\n') lines.back() += "\r\n";
    lines.push_back("[" + section + "]\r\n");
    lines.push_back(newLine + "\r\n");
  } else {
    std::size_t insertAt = i + 1;
    bool replaced = false;
    for (std::size_t k = i + 1; k < lines.size(); ++k) {
      const std::string line = Trimmed(content(lines[k]));
      if (!line.empty() && line.front() == '[') break;
      if (!line.empty()) insertAt = k + 1;
      const auto eq = line.find('=');
      if (eq != std::string::npos && UpperAscii(Trimmed(line.substr(0, eq))) == wanted) {
        const std::string& old = lines[k];
        lines[k] = newLine + old.substr(content(old).size());
        replaced = true;
        break;
      }
    }
    if (!replaced) {
      if (lines[insertAt - 1].back() != '\n') lines[insertAt - 1] += "\r\n";
      lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(insertAt), newLine + "\r\n");
    }
  }
  std::string out;
  for (const std::string& l : lines) out += l;
  return WriteFileAtomically(path, out).empty();
}

}  // namespace vek
