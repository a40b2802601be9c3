// Small look-ups shared by the dialogs, the model file and the run: the names of the 13
// load-case kinds, default combination factors by kind, the plate steel grades and crane
// capacities that the dialogs list, a material by name, and the second moment of area of a
// welded I-section.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/sectioninertia.h"  // ComputeISectionInertia(tw, h, b1, b2, t1, t2)
#include "model/globalmodel.h"

namespace vek {

// Keywords of the load-case kinds 1..13 ("TINHTAI" ... "DONGDAT1<=").
extern const std::array<std::string_view, kLoadCaseKindCount> kLoadKindNames;
inline constexpr std::string_view kUnnamedLoadKind = "KhongTen";

// The keyword of a kind; "KhongTen" for any number outside 1..13.
std::string LoadKindName(int kind);

// The kind whose keyword equals name, both upper-cased ("cautrucdmax" gives 6); 1 for a name
// that matches none.
TLoadCaseKind LoadKindFromName(std::string_view name);

// The kind whose keyword equals name, both upper-cased; 0 for a name that names no kind.
TLoadCaseKind LoadKindNamedBy(std::string_view name);

// Sets the factors that def's kind has defaults for (kind 1: 1, 1, 1, 0.95; kinds 2 and 3:
// 1, 0.9, 1, 0.8; kinds 4 to 11: the basic factors 1, 0.9; kinds 12 and 13: the special factors
// 1, 1) and leaves the others, the kind and the crane bar as they are.
void SetDefaultCombinationFactors(TLoadCaseDef& def);

// The 13 plate steel grades, in the order of every steel-grade list of the dialogs.
extern const std::array<std::string_view, 13> kSteelGradeNames;

// Index of name in kSteelGradeNames, compared exactly (case-sensitive); 0 when absent.
int SteelGradeIndex(std::string_view name);

// The crane capacities in tonnes that the crane dialogs list, as texts.
extern const std::array<std::string_view, 12> kCraneCapacityTexts;

// Index of text in kCraneCapacityTexts, compared exactly; 0 when absent.
int CraneCapacityIndex(std::string_view text);

// Copies the first material of Materials (of m, or of the global model) named exactly name into
// material; true when found. material is left unchanged when none matches.
bool MaterialByName(const TModel& m, std::string_view name, TVlThanh& material);
bool MaterialByName(std::string_view name, TVlThanh& material);

// Whether the analysis can take the material: its modulus E is finite and above 0 and its
// Poisson's ratio HSPX finite and above -1 (the analysis divides by E and by 1 + HSPX). The model
// file reader, the import of the older release and the material dialog refuse any other.
bool MaterialValuesUsable(const TVlThanh& material);

}  // namespace vek
