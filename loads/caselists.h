// What the load-case lists of the load dialogs share: the texts of the load-case kinds and the
// fixed-pitch font of the lists.
#pragma once
#include <QFont>
#include <QString>

#include "model/loadrecords.h"

class QComboBox;
class QWidget;

namespace vek {

// The texts of the load-case kinds 1..13 (entry kind - 1), Vietnamese.
extern const char* const kLoadKindTexts[kLoadCaseKindCount];
// The text of kind index (kind - 1) in the user's language.
QString LoadKindText(int index);

// The fixed-pitch font of the load-case lists.
QFont CaseListFont();

// The case list "ComboBox1" of the dialogs that act on one load case, made in `owner`: a line a
// case (`blanks` before the number of a case without a name) in the fixed-pitch font. `chosen` is
// set to the case the dialog opens at (0 when the model has none) and follows the user's choice.
QComboBox* NewCaseChoice(QWidget* owner, int blanks, int& chosen);

}  // namespace vek
