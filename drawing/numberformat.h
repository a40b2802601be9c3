// The number texts of the drawing: the short real form, the form with a limit of significant
// digits and a number of decimals, and the whole-number form of it; the count of characters of a
// text; the rounding of lengths to whole millimetres.
#pragma once
#include <string>
#include <string_view>

namespace vek::dwg {

// v rounded half away from zero to 15 significant digits, without trailing zeros (the system's
// general real format).
std::string FormatShort(double v);

// v rounded half away from zero to `decimals` decimals but to no more than `precision`
// significant digits. With at most `precision` digits before the point: exactly `decimals`
// decimals, the places beyond the significant digits written as 0 (f(1234.567, 6, 3) is
// "1234.570"); otherwise exponent notation: the significant digits without trailing zeros, the
// point after the first when there is more than one, "E" and the exponent ("1.18E3").
std::string FormatSig(double v, int precision, int decimals);

// FormatSig(v, precision, 0): fix(1200, 3) is "1.2E3", fix(24000, 6) is "24000".
std::string FormatFix(double v, int precision);

// A plate's width FormatFix(b1, precision), or both widths "b1/b2" of a tapered plate (one whose
// two widths read differently): "414/374".
std::string PlateWidthText(double b1, double b2, int precision);

// The nearest whole number, a half going to the even one (lengths of details and stiffeners).
double RoundHalfEven(double v);

// The number of characters of a UTF-8 text: one per letter, "%%c" counts as three.
int CharCount(std::string_view text);

}  // namespace vek::dwg
