// The hot-rolled I-beam series of the design-type and check-type dialogs: the 27 rows of
// RolledIBeams (the program state of model/globalmodel.h) and the names the dialogs offer.
//
// A type stores its section as "I" and a row name in KTD. The run designs and checks rolled
// members from the design check's own table (designcheck/steeltables.h), which holds the sizes up
// to I60 only; the dialogs therefore offer the rows of the series whose name that table knows, in
// the series' order, so that no type names a section a run cannot use.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace vek {

// Writes the 27 rows of the series into RolledIBeams: each row's name, its 15 values and 0 in its
// two further values. Calling it again writes the same content.
void FillRolledIBeamTable();

// True when the design check's rolled-section table has a row of this name (compared without
// regard to case, as the run compares).
bool RunKnowsRolledSection(std::string_view name);

// Fills the table and gives "I" + name of every row the run knows, in table order.
std::vector<std::string> RolledSectionChoices();

// The position in choices of a stored section name such as "I30a" or "I30A" (case is not
// significant: a model read from its file holds it in capitals); -1 when absent.
int RolledChoiceOfSection(const std::vector<std::string>& choices, std::string_view ktd);

}  // namespace vek
