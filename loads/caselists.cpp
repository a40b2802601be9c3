#include "loads/caselists.h"

#include <QComboBox>

#include "common/texts.h"
#include "common/ui/formkit.h"
#include "common/ui/untranslation.h"
#include "loads/barloads.h"

namespace vek {

// The kind list, in kind order.
const char* const kLoadKindTexts[kLoadCaseKindCount] = {
    "Tĩnh tải",      "Hoạt tải 1",    "Hoạt tải 2",    "Gió phương X=>", "Gió phương X<=",
    "Cầu trục Dmax", "Cầu trục DMin", "Cầu trục T1=>", "Cầu trục T1<=",  "Cầu trục T2=>",
    "Cầu trục T2<=", "ĐĐ phương 1=>", "ĐĐ phương 1<="};

namespace {
const char* const kLoadKindEnglish[kLoadCaseKindCount] = {
    "Dead load",      "Live load 1",     "Live load 2",    "Wind X=>",     "Wind X<=",
    "Crane Dmax",     "Crane Dmin",      "Crane T1=>",     "Crane T1<=",   "Crane T2=>",
    "Crane T2<=",     "Earthquake 1=>",  "Earthquake 1<="};
}  // namespace

QString LoadKindText(int index) {
  if (index < 0 || index >= kLoadCaseKindCount) return {};
  return QString::fromUtf8(LanguageCode == kLanguageEnglish ? kLoadKindEnglish[index]
                                                            : kLoadKindTexts[index]);
}

QFont CaseListFont() {
  QFont font("DejaVu Sans Mono");
  font.setStyleHint(QFont::Monospace);
  font.setFixedPitch(true);
  return font;
}

QComboBox* NewCaseChoice(QWidget* owner, int blanks, int& chosen) {
  QComboBox* combo = NewCombo(owner, "ComboBox1");
  combo->setFont(CaseListFont());
  for (const std::string& line : LoadCaseChoiceLines(blanks))
    combo->addItem(QString::fromStdString(line));
  chosen = InitialChosenCase();
  combo->setCurrentIndex(chosen - 1);
  QObject::connect(combo, &QComboBox::currentIndexChanged, owner, [&chosen](int index) {
    if (index >= 0) chosen = index + 1;
  });
  return combo;
}

}  // namespace vek
