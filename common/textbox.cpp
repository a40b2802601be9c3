#include "common/textbox.h"

#include <algorithm>
#include <cmath>

namespace vek {
namespace {

// The share of the height that one character takes.
double Advance(char32_t c) {
  switch (c) {
    case '-': case '/': case '(': case ')': case '=': return 0.5;
    case ' ': case '.': case ',': case ':': case ';': case '\'': case '!': case '|': case 'i':
    case 'l': return 0.4;
    default: return 0.8;
  }
}

// The next code point of a UTF-8 text from at (a broken byte counts as one character).
char32_t NextCodePoint(std::string_view s, std::size_t& at) {
  const auto b = static_cast<unsigned char>(s[at++]);
  int more = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
  char32_t c = more == 3 ? b & 0x07u : more == 2 ? b & 0x0Fu : more == 1 ? b & 0x1Fu : b;
  for (; more > 0 && at < s.size() && (static_cast<unsigned char>(s[at]) & 0xC0) == 0x80; --more)
    c = (c << 6) | (static_cast<unsigned char>(s[at++]) & 0x3Fu);
  return c;
}

// Half the extent of a box along a unit direction (ux, uy).
double Reach(const TextBox& b, double ux, double uy) {
  const double c = std::cos(b.angle), s = std::sin(b.angle);
  return b.halfWidth * std::fabs(c * ux + s * uy) + b.halfHeight * std::fabs(-s * ux + c * uy);
}

double Corner(const TextBox& b, bool x, int sign) {
  const double c = std::cos(b.angle), s = std::sin(b.angle);
  const double reach = x ? b.halfWidth * std::fabs(c) + b.halfHeight * std::fabs(s)
                         : b.halfWidth * std::fabs(s) + b.halfHeight * std::fabs(c);
  return (x ? b.cx : b.cy) + sign * reach;
}

}  // namespace

double TextBox::XMin() const { return Corner(*this, true, -1); }
double TextBox::XMax() const { return Corner(*this, true, 1); }
double TextBox::YMin() const { return Corner(*this, false, -1); }
double TextBox::YMax() const { return Corner(*this, false, 1); }

void DrawingBox::Add(double x, double y) {
  if (!std::isfinite(x) || !std::isfinite(y)) return;
  if (empty) {
    xmin = xmax = x;
    ymin = ymax = y;
    empty = false;
    return;
  }
  xmin = std::min(xmin, x);
  xmax = std::max(xmax, x);
  ymin = std::min(ymin, y);
  ymax = std::max(ymax, y);
}

void DrawingBox::Add(const TextBox& b) {
  Add(b.XMin(), b.YMin());
  Add(b.XMax(), b.YMax());
}

void DrawingBox::Add(const DrawingBox& b) {
  if (b.empty) return;
  Add(b.xmin, b.ymin);
  Add(b.xmax, b.ymax);
}

double TextWidth(std::string_view text, double height, double widthFactor) {
  double shares = 0;
  for (std::size_t at = 0; at < text.size();) {
    if (text[at] == '%' && at + 2 < text.size() && text[at + 1] == '%') {
      shares += 0.8;  // "%%c", "%%d", "%%p": one sign
      at += 3;
      continue;
    }
    shares += Advance(NextCodePoint(text, at));
  }
  return shares * height * widthFactor;
}

TextBox BoxOfText(std::string_view text, double x, double y, double height, double rotation,
                  TextAlignH h, TextAlignV v, double widthFactor) {
  const double w = TextWidth(text, height, widthFactor);
  // The box's centre in the text's own axes, from the alignment point.
  double u = w / 2, t = height / 2;
  if (h == TextAlignH::Centre || h == TextAlignH::Middle) u = 0;
  if (h == TextAlignH::Right) u = -w / 2;
  if (h == TextAlignH::Middle || v == TextAlignV::Middle) t = 0;
  if (v == TextAlignV::Top) t = -height / 2;
  const double c = std::cos(rotation), s = std::sin(rotation);
  TextBox b;
  b.cx = x + u * c - t * s;
  b.cy = y + u * s + t * c;
  b.halfWidth = w / 2;
  b.halfHeight = height / 2;
  b.angle = rotation;
  b.height = height;
  return b;
}

bool TextBoxesOverlap(const TextBox& a0, const TextBox& b0) {
  TextBox a = a0, b = b0;
  for (TextBox* x : {&a, &b}) {
    const double shrink = 0.075 * x->height;
    x->halfWidth = std::max(0.0, x->halfWidth - shrink);
    x->halfHeight = std::max(0.0, x->halfHeight - shrink);
  }
  // Separating axes: the two axes of each box.
  const double dx = b.cx - a.cx, dy = b.cy - a.cy;
  for (const double angle : {a.angle, a.angle + M_PI / 2, b.angle, b.angle + M_PI / 2}) {
    const double ux = std::cos(angle), uy = std::sin(angle);
    if (std::fabs(dx * ux + dy * uy) > Reach(a, ux, uy) + Reach(b, ux, uy)) return false;
  }
  return true;
}

}  // namespace vek
