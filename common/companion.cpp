#include "common/companion.h"

#include <array>
#include <cctype>

namespace vek {
namespace {

// One spelling per extension. The solver's own files are upper case; the system's are lower case.
constexpr std::array kExtensions = {
    // model and its working copies
    ".vef", ".tmp", ".vek", ".bak",
    // analysis and design input
    ".S2K", ".tat", ".khu", ".vel",
    // the solver's work files
    ".$OG", ".EKO", ".JOB", ".LBL", ".LBM", ".LDS", ".LFC", ".LIN", ".LIS", ".LOG", ".OUT", ".P3",
    ".PDE", ".SEC", ".SEL", ".SEV", ".JCJ", ".MTL", ".PAT", ".RSI", ".XYZ",
    // results of the design-check library
    ".bdb", ".nlt", ".th", ".tt", ".cvi", ".thc", ".pl", ".thp", ".ktd", ".ktc", ".pt", ".td",
    ".tdt", ".n", ".c",
    // connections and drawing
    ".con", ".lke", ".dwg", ".dxf",
};

std::string Upper(std::string_view s) {
  std::string r(s);
  for (char& c : r) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return r;
}

}  // namespace

std::string CanonicalExtension(std::string_view ext) {
  // Split off a trailing load-case number (".n12", ".pl3").
  std::size_t end = ext.size();
  while (end > 0 && std::isdigit(static_cast<unsigned char>(ext[end - 1]))) --end;
  const std::string_view stem = ext.substr(0, end);
  const std::string_view number = ext.substr(end);
  const std::string up = Upper(stem);
  for (const char* known : kExtensions) {
    if (Upper(known) == up) {
      // Only the per-case result kinds take a number.
      if (!number.empty() && up != ".N" && up != ".C" && up != ".PL") break;
      return std::string(known) + std::string(number);
    }
  }
  // Whole extension known with its digits (".P3")?
  const std::string whole = Upper(ext);
  for (const char* known : kExtensions)
    if (Upper(known) == whole) return known;
  return std::string(ext);
}

namespace {

// Equal but for the letter case of A to Z (no locale, no allocation: safe in a signal handler).
bool SameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
    if (x != y) return false;
  }
  return true;
}

}  // namespace

bool IsRunFileExtension(std::string_view ext) {
  if (ext.size() < 2 || ext[0] != '.' || ext.find('.', 1) != std::string_view::npos) return false;
  for (const char* own : {".vef", ".tmp", ".vek", ".bak"})
    if (SameLetters(ext, own)) return false;
  // Known as the table spells it in any letter case, or a per-case kind with its load-case number.
  for (const char* known : kExtensions)
    if (SameLetters(ext, known)) return true;
  std::size_t end = ext.size();
  while (end > 0 && ext[end - 1] >= '0' && ext[end - 1] <= '9') --end;
  if (end == ext.size()) return false;
  const std::string_view stem = ext.substr(0, end);
  return SameLetters(stem, ".n") || SameLetters(stem, ".c") || SameLetters(stem, ".pl");
}

bool IsRunFileOf(std::string_view stem, std::string_view name) {
  return name.size() > stem.size() && name.substr(0, stem.size()) == stem &&
         IsRunFileExtension(name.substr(stem.size()));
}

std::string BaseNameOf(std::string_view modelPath) {
  const auto slash = modelPath.find_last_of('/');
  const auto dot = modelPath.find_last_of('.');
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash))
    return std::string(modelPath);
  return std::string(modelPath.substr(0, dot));
}

bool NamesAModel(std::string_view modelPath) {
  std::string_view path = modelPath;
  while (!path.empty() && static_cast<unsigned char>(path.back()) <= ' ') path.remove_suffix(1);
  while (!path.empty() && static_cast<unsigned char>(path.front()) <= ' ') path.remove_prefix(1);
  const std::string base = BaseNameOf(path);
  const auto slash = base.find_last_of('/');
  const std::string_view name =
      std::string_view(base).substr(slash == std::string::npos ? 0 : slash + 1);
  return !name.empty() && name != "." && name != "..";
}

std::string Companion(std::string_view modelPath, std::string_view ext) {
  return BaseNameOf(modelPath) + CanonicalExtension(ext);
}

std::string CompanionOfBase(std::string_view baseName, std::string_view ext) {
  return std::string(baseName) + CanonicalExtension(ext);
}

std::string CompanionN(std::string_view modelPath, std::string_view ext, int number) {
  return BaseNameOf(modelPath) + CanonicalExtension(std::string(ext) + std::to_string(number));
}

std::string JoinPath(std::string_view dir, std::string_view name) {
  if (dir.empty()) return std::string(name);
  std::string r(dir);
  if (r.back() != '/') r += '/';
  while (!name.empty() && name.front() == '/') name.remove_prefix(1);
  r += name;
  return r;
}

std::string DirOf(std::string_view path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string_view::npos) return "";
  if (slash == 0) return "/";
  return std::string(path.substr(0, slash));
}

}  // namespace vek
