// The settings file "Vek.ini" beside the main program: the colours of the views and the language
// (section MAUSAC) and the drawing and printing scales (section TYLE), one key per line in a fixed
// order:
//
//   [MAUSAC]  LUOI NUT THANH DKB TENNUT TENTHANH BGR NGONNGU
//   [TYLE]    BDT CHVI TAIPB TAITT HCHU CHUKY INAN
//
// Readers find a section by its header line (trimmed, upper-cased, beginning with "[MAUSAC]" or
// "[TYLE]", searched from the top) and take the lines after it by position, whatever key a line
// really holds: the value of a line is the word after the first occurrence of the key expected at
// that position ("" when the key is not on the line, and past the end of the file). The start-up
// alone reads the language by key, wherever it stands in MAUSAC.
//
// Colours are decimal colour numbers with red in the low byte. No Qt here: the view windows, the
// view control and the settings dialog share these routines.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace vek {

// Colours of a view when "Vek.ini" has no MAUSAC section, or a colour line does not read.
inline constexpr std::uint32_t kFallbackGridColor = 12961221;
inline constexpr std::uint32_t kFallbackNodeColor = 13816320;
inline constexpr std::uint32_t kFallbackBarColor = 255;
inline constexpr std::uint32_t kFallbackSupportColor = 16776960;
inline constexpr std::uint32_t kFallbackNodeNameColor = 16744448;
inline constexpr std::uint32_t kFallbackBarNameColor = 32896;
inline constexpr std::uint32_t kFallbackBackgroundColor = 0;

// Everything "Vek.ini" holds, with the values a missing file or section gives.
struct VekIniSettings {
  // MAUSAC.
  std::uint32_t GridColor = kFallbackGridColor;
  std::uint32_t NodeColor = kFallbackNodeColor;
  std::uint32_t BarColor = kFallbackBarColor;
  std::uint32_t SupportColor = kFallbackSupportColor;
  std::uint32_t NodeNameColor = kFallbackNodeNameColor;
  std::uint32_t BarNameColor = kFallbackBarNameColor;
  std::uint32_t ViewBackgroundColor = kFallbackBackgroundColor;
  // The language of the NGONNGU line: 1 "VIET", 2 "ANH", 0 any other value (the language in
  // force stays).
  std::uint8_t Language = 0;
  // TYLE.
  double DiagramScale = 1.0;       // BDT
  double DisplacementScale = 0.0;  // CHVI; 0 (or absent, or not above 0): automatic
  double DistLoadScale = 1.0;      // TAIPB
  double PointLoadScale = 1.0;     // TAITT
  int TextHeight = 8;              // HCHU
  int AnimationPeriod = 300;       // CHUKY, milliseconds
  double PrintFactor = 3.0;        // INAN

  bool FoundColors = false;  // the file has a MAUSAC section
  bool FoundScales = false;  // the file has a TYLE section
};

// The settings in force: read when a view window is created (the defaults before), read by the
// views. ResetViewSettings returns to the defaults.
VekIniSettings& ViewSettings();
void ResetViewSettings();

// Reads the settings from the file's bytes (8-bit text, CR LF or LF). Values that do not read,
// and scales, heights and periods that are not above 0, take the values of a missing section; a
// print factor of exactly 0 becomes 1.0 (a negative one stays).
VekIniSettings ParseVekIni(const std::string& bytes);

// Reads the file; nothing when it cannot be opened.
std::optional<VekIniSettings> ReadVekIni(const std::string& path);

// The bytes of the file with every default (CR LF line ends; CHUKY 300, INAN 3.00).
std::string DefaultVekIniBytes();

// Writes the default file; false when it cannot be written (the caller keeps the defaults).
bool WriteDefaultVekIni(const std::string& path);

// A scale as the settings dialog writes it: 23 characters, a sign place (blank for positive
// values), one digit, the point, 14 digits, "E", the exponent's sign and 4 digits
// (500 gives " 5.00000000000000E+0002").
std::string FormatIniScale(double x);

// The bytes of the whole file as the settings dialog writes it from s, with "NGONNGU=VIET" for
// language 1 and "NGONNGU=ANH" for 2 (CR LF line ends).
std::string VekIniBytes(const VekIniSettings& s, std::uint8_t language);

// Writes VekIniBytes to path through a temporary file renamed over the old one; "" on success,
// else the reason (the old file is then left whole).
std::string WriteVekIni(const std::string& path, const VekIniSettings& s, std::uint8_t language);

// Settings the settings dialog could not write hold for the rest of the run: a view window made
// later takes them in place of the file's.
bool& ViewSettingsHeld();
// Likewise a language chosen from the menu that could not be written: the file's language no
// longer overrides it when a view window is made.
bool& LanguageHeld();

// The value of key NGONNGU in section MAUSAC, looked up by key ("[MAUSAC]" and "NGONNGU" compared
// without regard to case, blanks around the value removed); nothing when the file cannot be read
// or has no such key.
std::optional<std::string> ReadVekIniLanguage(const std::string& path);

// Writes key=value into [section] of the file, as a profile file is written: the key's line
// (key compared without regard to case) is replaced where it stands, keeping its line end; a
// missing key is added at the end of its section, a missing section at the end of the file, a
// missing file is created. Every other line stays byte for byte. False when the file cannot be
// written (it is then left as it was).
bool WriteVekIniKey(const std::string& path, const std::string& section, const std::string& key,
                    const std::string& value);

// The language code of a NGONNGU value: "VIET" 1, "ANH" 2, any other value 0.
std::uint8_t LanguageOfIniValue(const std::string& value);

}  // namespace vek
