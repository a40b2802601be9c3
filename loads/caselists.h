// What the load-case lists of the load dialogs share: the texts of the load-case kinds and the
// fixed-pitch font of the lists.
#pragma once
#include <QFont>

#include "model/loadrecords.h"

namespace vek {

// The texts of the load-case kinds 1..13 (entry kind - 1), Vietnamese in both languages.
extern const char* const kLoadKindTexts[kLoadCaseKindCount];

// The fixed-pitch font of the load-case lists.
QFont CaseListFont();

}  // namespace vek
