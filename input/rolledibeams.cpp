/*
 * Holds the rolled I-beam series and copies it into the program's RolledIBeams table. It filters
 * the series to the names the design check's rolled-section table also holds, producing the
 * "I"-prefixed choices the dialogs list. It also finds a stored section name's position among
 * those choices. Each choice build refills the table first, so the list always follows kSeries.
 */
#include "input/rolledibeams.h"

#include <algorithm>

#include "common/thuvien.h"
#include "designcheck/steeltables.h"
#include "model/globalmodel.h"

namespace vek {

namespace {

// One series row: its name and the 15 values, in the order given in the comment below.
struct RolledIBeamRow {
  const char* Name;
  std::array<double, 15> Values;
};

// Weight (0.1 kg/m), h, b, tw, tf, R, r (mm), A (cm2), Ix (cm4), Wx (cm3), ix (cm), Sx (cm3),
// Iy (cm4), Wy (cm3), iy (cm): data of the series, kept as listed.
const std::array<RolledIBeamRow, kRolledIBeamRows> kSeries = {{
    {"10", {111, 100, 70, 4.5, 7.2, 7, 3, 14.2, 244, 48.8, 4.15, 28, 35.3, 10, 1.58}},
    {"12", {130, 120, 75, 5, 7.3, 7.5, 3, 16.5, 403, 67.2, 4.94, 38.5, 43.8, 11.7, 1.63}},
    {"14", {148, 140, 82, 5, 7.5, 8, 3, 18.9, 632, 90.3, 5.78, 51.5, 58.2, 14.2, 1.75}},
    {"16", {169, 160, 90, 5, 7.7, 8.5, 3.5, 21.5, 945, 118, 6.63, 67, 77.6, 17.2, 1.9}},
    {"18", {187, 180, 95, 5, 8, 9, 3.5, 23.8, 1330, 148, 7.47, 83.7, 94.6, 19.9, 1.99}},
    {"18a", {199, 180, 102, 5, 8.2, 9, 3.5, 25.4, 1440, 160, 7.53, 90.1, 119, 23.3, 2.17}},
    {"20", {207, 200, 100, 5.2, 8.2, 9.5, 4, 26.4, 1810, 181, 8.27, 102, 112, 22.4, 2.06}},
    {"20a", {222, 200, 110, 5.2, 8.3, 9.5, 4, 28.3, 1970, 197, 8.36, 111, 148, 27, 2.29}},
    {"22", {237, 220, 110, 5.3, 8.6, 10, 4, 30.2, 2530, 230, 9.14, 130, 155, 28, 2.26}},
    {"22a", {254, 220, 120, 5.3, 8.8, 10, 4, 32.4, 2760, 251, 9.23, 141, 203, 33.8, 2.5}},
    {"24", {273, 240, 115, 5.6, 9.5, 10.5, 4, 34.8, 3460, 289, 9.97, 163, 198, 34.5, 2.37}},
    {"24a", {294, 240, 125, 5.6, 9.8, 10.5, 4, 37.5, 3800, 317, 10.1, 178, 260, 41.6, 2.63}},
    {"27", {315, 270, 125, 6, 9.8, 11, 4.5, 40.2, 5010, 371, 11.2, 210, 260, 41.5, 2.54}},
    {"27a", {339, 270, 135, 6, 10.2, 11, 4.5, 43.2, 5500, 407, 11.3, 229, 337, 50, 2.8}},
    {"30", {365, 300, 135, 6.5, 10.2, 12, 5, 46.5, 7080, 472, 12.3, 268, 337, 49.9, 2.69}},
    {"30a", {392, 300, 145, 6.5, 10.7, 12, 5, 49.9, 7780, 518, 12.5, 292, 436, 60.1, 2.95}},
    {"33", {422, 330, 140, 7, 11.2, 13, 5, 53.8, 9840, 597, 13.5, 339, 419, 59.9, 2.79}},
    {"36", {486, 360, 145, 7.5, 12.3, 14, 6, 61.9, 13380, 743, 14.7, 423, 516, 71.1, 2.89}},
    {"40", {561, 400, 155, 8, 13, 15, 6, 71.4, 18930, 947, 16.3, 540, 666, 85.9, 3.05}},
    {"45", {652, 450, 160, 8.6, 14.2, 16, 7, 83, 27450, 1220, 18.2, 699, 807, 101, 3.12}},
    {"50", {761, 500, 170, 9.3, 15.2, 17, 7, 96.9, 39120, 1560, 20.1, 899, 1040, 122, 3.28}},
    {"55", {886, 550, 180, 10, 16.5, 18, 7, 113, 54810, 1990, 22.0, 1150, 1350, 150, 3.46}},
    {"60", {1030, 600, 190, 10.8, 17.8, 20, 8, 131, 75010, 2500, 23.9, 1440, 1720, 181, 3.62}},
    {"65", {1190, 650, 200, 11.7, 19.2, 22, 9, 151, 100840, 3100, 25.8, 1790, 2170, 217, 3.79}},
    {"70", {1370, 700, 210, 12.7, 20.8, 24, 10, 174, 133890, 3830, 27.7, 2220, 2730, 260, 3.96}},
    {"70a", {1580, 700, 210, 15, 24, 24, 10, 202, 152700, 4360, 27.5, 2550, 3240, 309, 4.01}},
    {"70b", {1840, 700, 210, 17.5, 28.2, 24, 10, 234, 175350, 5010, 27.4, 2940, 3910, 373, 4.09}},
}};

}  // namespace

// The table is cleared first, so repeated calls rewrite it instead of appending rows.
void FillRolledIBeamTable() {
  auto& table = Program().RolledIBeams;
  table.clear();
  for (const RolledIBeamRow& r : kSeries) {
    TDThep& row = table.emplace_back();
    row.Name = r.Name;
    std::copy(r.Values.begin(), r.Values.end(), row.Values.begin());
    // The table rows hold two values beyond the series' 15. Both are set to 0.
    row.Values[15] = 0;
    row.Values[16] = 0;
  }
}

bool RunKnowsRolledSection(std::string_view name) {
  // Both names are upper-cased, so "30a" matches "30A".
  const std::string up = UpperAscii(name);
  const auto& known = dc::BuiltInRolledSections();
  return std::any_of(known.begin(), known.end(), [&](const dc::RolledSectionRow& s) {
    return UpperAscii(s.Name) == up;
  });
}

std::vector<std::string> RolledSectionChoices() {
  FillRolledIBeamTable();
  std::vector<std::string> names;
  for (const TDThep& row : Program().RolledIBeams)
    if (RunKnowsRolledSection(row.Name)) names.push_back("I" + row.Name);
  return names;
}

// The first choice equal to ktd, ignoring case, wins. For example, "I30A" finds "I30a". -1 leaves
// a list with no selected row.
int RolledChoiceOfSection(const std::vector<std::string>& choices, std::string_view ktd) {
  const std::string up = UpperAscii(ktd);
  for (std::size_t i = 0; i < choices.size(); ++i)
    if (UpperAscii(choices[i]) == up) return static_cast<int>(i);
  return -1;
}

}  // namespace vek
