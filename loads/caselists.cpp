#include "loads/caselists.h"

namespace vek {

// The kind list, in kind order; these texts stay Vietnamese in both languages.
const char* const kLoadKindTexts[kLoadCaseKindCount] = {
    "Tĩnh tải",      "Hoạt tải 1",    "Hoạt tải 2",    "Gió phương X=>", "Gió phương X<=",
    "Cầu trục Dmax", "Cầu trục DMin", "Cầu trục T1=>", "Cầu trục T1<=",  "Cầu trục T2=>",
    "Cầu trục T2<=", "ĐĐ phương 1=>", "ĐĐ phương 1<="};

QFont CaseListFont() {
  QFont font("DejaVu Sans Mono");
  font.setStyleHint(QFont::Monospace);
  font.setFixedPitch(true);
  return font;
}

}  // namespace vek
