// Numbers typed into the edit fields of dialogs. Each routine reads one field; on failure it
// shows the program's message, gives the field the focus and reports failure so that the OK
// handler stops and the dialog stays open. Numbers are read with '.' in the C locale whatever the
// user's locale: optional leading blanks, an optional sign, digits, for reals an optional fraction
// and exponent; nothing may follow the number.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/idtext.h"

class QLabel;
class QLineEdit;
class QWidget;

namespace vek {

inline constexpr IdText kMsgNoInput{18606, "Bạn chưa vào dữ liệu"};
inline constexpr IdText kMsgBadInput{18607, "Sai kiểu dữ liệu"};
inline constexpr IdText kMsgBadDistance{18608, "Sai khoảng cách tuyệt đối"};
// The same two messages naming the field (%1: its caption, with the unit the dialog shows).
inline constexpr IdText kMsgNoInputIn{18618, "Bạn chưa vào dữ liệu: %1."};
inline constexpr IdText kMsgBadInputIn{18619, "Sai kiểu dữ liệu: %1."};

// The field readers: ok is false first; the value receives the converted number even when its
// range is refused. An empty field: message kMsgNoInputIn and the focus. Not a number or out of
// range: message kMsgBadInputIn, the focus and the whole text selected. The messages name the
// field by its caption (FieldCaption); a field without one gets the bare kMsgNoInput or
// kMsgBadInput.
// An edit whose whole text is selected by a click into it, so that a typed value replaces it.
void SelectAllOnClick(QLineEdit* edit);

void ReadEditReal(QLineEdit* edit, double& value, bool& ok);          // any number
void ReadEditPositiveReal(QLineEdit* edit, double& value, bool& ok);  // > 0
void ReadEditNonNegReal(QLineEdit* edit, double& value, bool& ok);    // >= 0
void ReadEditFraction(QLineEdit* edit, double& value, bool& ok);      // 0 <= value <= 1
void ReadEditNonNegInt(QLineEdit* edit, std::int32_t& value, bool& ok);  // integer >= 0
void ReadEditPositiveInt(QLineEdit* edit, std::int32_t& value, bool& ok);  // integer > 0

// The caption of a field as its dialog shows it, in the current language, without its mnemonic
// '&' and a closing ':' (a unit in the label, "Span L (m)", stays). The dialog names its fields:
// the first that applies is
// - the name given to the field with NameField;
// - the text of the label whose buddy is the field (or the combo box or spin box it edits);
// - the text of the label, check box or radio button given with CaptionField;
// then a heading given with CaptionField is said first ("Distance, End"), and a unit given with
// it is added when its label shows only a unit in brackets ("(m)", "(T/m2)") that the caption
// does not end with. A label or box the form hides on purpose, or one without text, names
// nothing. Empty when nothing names the field.
std::string FieldCaption(const QLineEdit* edit);
// Names a field (an edit, or the combo box or spin box whose text it is) where no buddy label
// does: caption is the label (one over a column of fields, or one naming a row of them), check
// box or radio button whose text names the field; heading, when given, a label over both the
// field and its caption, said first ("Distance, End"); unit, when given, the label after the field
// that shows its unit, said last ("Spacing (m)").
void CaptionField(QWidget* field, QWidget* caption, QLabel* heading = nullptr,
                  QLabel* unit = nullptr);
// Names a field that no label names: the tagged text "#id:Vietnamese text" as the other texts of
// a form, said in the current language when a message names the field, followed by unit (" (m)")
// when one is given.
void NameField(QLineEdit* edit, const char* taggedText, const std::string& unit = {});
// What the readers do with a field they refuse: the message naming the field (kMsgNoInputIn when
// empty is true, else kMsgBadInputIn), the focus, and unless empty the whole text selected.
void RefuseField(QLineEdit* edit, bool empty);
// The message RefuseField shows.
std::string RefusalMessage(const QLineEdit* edit, bool empty);

// The number syntax of the readers (UTF-8 text).
std::optional<double> ParseEditReal(std::string_view text);
std::optional<std::int32_t> ParseEditInt(std::string_view text);

// Ratios of four distances along a bar to its length: failed is 0, or the number (1 to 4) of the
// first ratio above 1, after which no ratio is computed; a ratio of exactly 1 is accepted. A
// length that is not positive cannot take a ratio: failed is 1 and the ratios are 0. Any failure
// shows kMsgBadDistance once.
void DistancesToRatiosOfLength(double length, double& r1, double& r2, double& r3, double& r4,
                               int& failed, double d1, double d2, double d3, double d4);

}  // namespace vek
