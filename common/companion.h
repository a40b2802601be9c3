// Companion files: the files a run writes beside the model under the model's base name.
// Every reader and writer of every deliverable takes their names from here, so each extension has
// exactly one spelling on a case-sensitive file system.
#pragma once
#include <string>
#include <string_view>

namespace vek {

// The one spelling of an extension (given with its point, in any letter case): ".s2k" and ".S2K"
// both give ".S2K", ".TH" gives ".th". An extension that the table does not know is returned
// unchanged. A trailing load-case number is kept (".N12" gives ".n12").
std::string CanonicalExtension(std::string_view ext);

// The model path without its extension (everything from the last '.' of the file name on).
std::string BaseNameOf(std::string_view modelPath);

// The companion file of a model (or of a base name) with the given extension, spelled as the
// table spells it: Companion("/w/frame.vef", ".s2k") is "/w/frame.S2K".
std::string Companion(std::string_view modelPath, std::string_view ext);

// Whether a model path (the first line of "vekin.sys") names a model: its base name (BaseNameOf)
// ends in a file name other than "", "." and ".." ("." or an empty line name none, and the
// companions of such a name would be hidden files of the current folder).
bool NamesAModel(std::string_view modelPath);
// The text of a "vekin.sys" that names no model: %1 the file, %2 its first line.
inline constexpr int kTextNamesNoModel = 1955;

// Whether a file of the model's base name with this extension (its point included, any letter
// case, a load-case number where the kind takes one) is one a run writes: every extension of the
// table of companion files but those of the model and its working copies (".vef", ".tmp", ".vek",
// ".bak"). Allocates nothing: safe in a signal handler.
bool IsRunFileExtension(std::string_view ext);

// Whether `name` (a file's name in the model's folder) is one of the run files of the model whose
// file name without its extension is `stem`: the stem and a run file's extension
// (IsRunFileExtension). Allocates nothing: safe in a signal handler.
bool IsRunFileOf(std::string_view stem, std::string_view name);

// The same from a base name that is already without its extension.
std::string CompanionOfBase(std::string_view baseName, std::string_view ext);

// A per-load-case companion: CompanionN("/w/frame.vef", ".c", 3) is "/w/frame.c3".
std::string CompanionN(std::string_view modelPath, std::string_view ext, int number);

// Names of the fixed files of the program folder and of the run, one spelling each.
inline constexpr const char* kVekinSys = "vekin.sys";
inline constexpr const char* kVekErr = "Vek.err";
inline constexpr const char* kVekEnd = "Vek.end";
inline constexpr const char* kVekIni = "Vek.ini";
inline constexpr const char* kVekCfgIni = "Vekcfg.ini";
inline constexpr const char* kTableTxt = "Table.txt";
inline constexpr const char* kAfterTxt = "after.txt";
// The displacement scratch file of a load case in the scratch folder: kChuyenviFile + the case
// number in decimal ("chuyenvi.c3").
inline constexpr const char* kChuyenviFile = "chuyenvi.c";
// The force diagram scratch file in the scratch folder.
inline constexpr const char* kNoilucFile = "Noiluc.tem";

// Joins a folder and a file name with exactly one '/'.
std::string JoinPath(std::string_view dir, std::string_view name);

// The folder part of a path ("" when it has none), without the trailing '/'.
std::string DirOf(std::string_view path);

}  // namespace vek
