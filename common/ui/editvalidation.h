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

class QLineEdit;

namespace vek {

inline constexpr IdText kMsgNoInput{18606, "Bạn chưa vào dữ liệu"};
inline constexpr IdText kMsgBadInput{18607, "Sai kiểu dữ liệu"};
inline constexpr IdText kMsgBadDistance{18608, "Sai khoảng cách tuyệt đối"};

// The field readers: ok is false first; the value receives the converted number even when its
// range is refused. An empty field: message kMsgNoInput and the focus. Not a number or out of
// range: message kMsgBadInput, the focus and the whole text selected.
// An edit whose whole text is selected by a click into it, so that a typed value replaces it.
void SelectAllOnClick(QLineEdit* edit);

void ReadEditReal(QLineEdit* edit, double& value, bool& ok);          // any number
void ReadEditPositiveReal(QLineEdit* edit, double& value, bool& ok);  // > 0
void ReadEditNonNegReal(QLineEdit* edit, double& value, bool& ok);    // >= 0
void ReadEditFraction(QLineEdit* edit, double& value, bool& ok);      // 0 <= value <= 1
void ReadEditNonNegInt(QLineEdit* edit, std::int32_t& value, bool& ok);  // integer >= 0
void ReadEditPositiveInt(QLineEdit* edit, std::int32_t& value, bool& ok);  // integer > 0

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
