// Fields whose number has a range (common/fieldranges.h): the readers that hold a typed number to
// its field's range, the same range the model file's reader holds the value to.
#pragma once
#include <initializer_list>
#include <string>

#include "common/fieldranges.h"
#include "common/idtext.h"

class QLineEdit;

namespace vek {

// A number outside its field's range, naming the field (%1: its caption) and the range (%2:
// FieldRangeText).
inline constexpr IdText kMsgOutOfRangeIn{18842, "Ngoài khoảng: %1 (%2)."};

// A number within range (its bounds in the units the field shows: InUnits, InModelUnits): an
// empty field or one that is not a number as ReadEditReal (common/ui/editvalidation.h); a number
// outside the range: the message kMsgOutOfRangeIn naming the field (its caption, else the
// range's key) and the range, the focus and the whole text selected.
void ReadEditInRange(QLineEdit* edit, double& value, bool& ok, const FieldRange& range);

// Several fields in turn, each with its range: false at the first that does not read.
struct RangedField {
  QLineEdit* edit;
  double* value;
  FieldRange range;
};
bool ReadEditsInRange(std::initializer_list<RangedField> fields);

// The message ReadEditInRange shows for a number outside range.
std::string OutOfRangeMessage(const QLineEdit* edit, const FieldRange& range);
// Refuses a number outside range as ReadEditInRange does: the message, the focus, the text
// selected.
void RefuseOutOfRange(QLineEdit* edit, const FieldRange& range);

}  // namespace vek
