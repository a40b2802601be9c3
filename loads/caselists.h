// What the load-case lists of the load dialogs share: the texts of the load-case kinds and the
// fixed-pitch font of the lists.
#pragma once
#include <QFont>
#include <QString>

#include "model/loadrecords.h"

namespace vek {

// The texts of the load-case kinds 1..13 (entry kind - 1), Vietnamese.
extern const char* const kLoadKindTexts[kLoadCaseKindCount];
// The text of kind index (kind - 1) in the user's language.
QString LoadKindText(int index);

// The fixed-pitch font of the load-case lists.
QFont CaseListFont();

}  // namespace vek
