// Fields whose number has a range (common/fieldranges.h): the readers that hold a typed number to
// its field's range, the same range the model file's reader holds the value to.
#pragma once
#include <initializer_list>
#include <string_view>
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

// A number the model file keeps with a fixed number of decimals (a combination factor): read as
// ReadEditInRange, and a number with more decimals than decimals is refused with the message
// kMsgTooManyDecimals naming the field (its caption, else the range's key), the text typed and
// the decimals kept, since the file would round it unseen (0.004 kept as 0.00 drops what it
// weighs). A number with trailing zeros ("1.230") is taken.
inline constexpr IdText kMsgTooManyDecimals{
    18975, "%1 '%2': tệp số liệu chỉ giữ %3 chữ số thập phân của giá trị này."};
void ReadEditInRange(QLineEdit* edit, double& value, bool& ok, const FieldRange& range,
                     int decimals);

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

// A value a field takes only from its list of choices (a factor the model file keeps as a code):
// another is refused naming the field (%1), the text (%2) and the choices (%3).
inline constexpr IdText kMsgNotAChoiceIn{18985, "%1 '%2' không phải một trong các giá trị chọn: %3."};
void RefuseChoice(QLineEdit* edit, const std::string& choices);

// A number written with a decimal comma ("1,5"): refused naming the field, the text and the range,
// with the hint to write decimals with a point.
inline constexpr IdText kMsgDecimalCommaIn{
    18964, "Sai kiểu dữ liệu nhập: %1 '%2' (số thập phân viết với dấu chấm), %3."};
inline constexpr IdText kMsgDecimalComma{
    18965, "Sai kiểu dữ liệu nhập: %1 '%2' (số thập phân viết với dấu chấm)."};
// True when the text is no number as the readers take it but is one with its commas read as
// points.
bool HasDecimalComma(std::string_view text);
// The message for such a number: kMsgDecimalCommaIn naming the field (its caption, else the
// range's key), the text typed and the range.
std::string DecimalCommaMessage(const QLineEdit* edit, const FieldRange& range);

// Names a model file holds (CheckModelName, common/fieldranges.h): %1 the field's caption, %2 the
// name typed, %3 the character at fault or the greatest length.
inline constexpr IdText kMsgNameBlank{
    18966, "%1 '%2' không được có dấu cách: tệp số liệu phân cách các mục bằng dấu cách."};
inline constexpr IdText kMsgNameTooLong{18967, "%1 '%2' dài quá %3 ký tự."};
inline constexpr IdText kMsgNameNotInCodePage{
    18968, "%1 '%2': ký tự '%3' không viết được bằng bảng mã TCVN3 của tệp số liệu."};
inline constexpr IdText kMsgNameSeparator{
    18969, "%1 '%2' không được có ký tự '%3': tệp số liệu dùng nó để phân cách."};
inline constexpr IdText kMsgNameCommentStart{
    18987, "%1 '%2' không được bắt đầu bằng //: tệp số liệu đọc dòng như vậy là lời chú thích."};

// The name of an edit, its blanks at both ends dropped, into name; a name the model file cannot
// hold is refused with the message naming the field and why, the focus and the text selected
// (false). An empty name is taken: the dialogs say what it lacks in their own words.
bool ReadEditName(QLineEdit* edit, std::string& name);
// The message ReadEditName shows for a name (empty when the file holds it).
std::string NameRefusal(const QLineEdit* edit, const std::string& name);

}  // namespace vek
