#include "common/textbox.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace vek {
namespace {

struct TextAdvance {
  char32_t code;
  int advance;  // thousandths of the text height
};
#include "common/textadvances.inc"

// The share of the height that one letter takes in the sheet's font.
double Advance(char32_t c) {
  const auto* end = std::end(kTextAdvances);
  const auto* at = std::lower_bound(std::begin(kTextAdvances), end, c,
                                    [](const TextAdvance& a, char32_t x) { return a.code < x; });
  return (at != end && at->code == c ? at->advance : kUnknownAdvance) / 1000.0;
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
      // The drawing codes: "%%c" the diameter sign, "%%d" degrees, "%%p" plus-minus, "%%%" a
      // per cent sign; "%%k", "%%o", "%%u" (strike, over- and underline) take no room.
      switch (text[at + 2]) {
        case 'c': case 'C': shares += Advance(U'\u00D8'); break;
        case 'd': case 'D': shares += Advance(U'\u00B0'); break;
        case 'p': case 'P': shares += Advance(U'\u00B1'); break;
        case '%': shares += Advance(U'%'); break;
        case 'k': case 'K': case 'o': case 'O': case 'u': case 'U': break;
        default: shares += Advance(U'%') * 2 + Advance(static_cast<unsigned char>(text[at + 2]));
      }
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
  const auto digit = [](char ch) { return ch >= '0' && ch <= '9'; };
  b.digitFirst = !text.empty() && digit(text.front());
  b.digitLast = !text.empty() && digit(text.back());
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

bool TextsReadAsOne(const TextBox& a, const TextBox& b, double gap) {
  // The same rotation (reading direction), within a tenth of a degree.
  const double turn = std::remainder(b.angle - a.angle, 2 * M_PI);
  if (std::fabs(turn) > 1.75e-3) return false;
  const double h = std::max(a.height, b.height);
  const double c = std::cos(a.angle), s = std::sin(a.angle);
  const double dx = b.cx - a.cx, dy = b.cy - a.cy;
  const double along = dx * c + dy * s, across = -dx * s + dy * c;
  // Boxes stand on their baselines: centres as far apart across as the baselines (heights alike).
  // Baselines less than one text height apart make one line to the eye.
  if (std::fabs(across - (b.halfHeight - a.halfHeight)) >= h) return false;
  if (std::fabs(along) - a.halfWidth - b.halfWidth >= gap * h) return false;
  // The one read first ends next to the other's start.
  const TextBox& first = along >= 0 ? a : b;
  const TextBox& second = along >= 0 ? b : a;
  return first.digitLast || second.digitFirst;
}

bool TextBoxCrossesSegment(const TextBox& b, double x1, double y1, double x2, double y2) {
  const double shrink = 0.075 * b.height;
  const double hw = b.halfWidth - shrink, hh = b.halfHeight - shrink;
  if (!(hw > 0) || !(hh > 0)) return false;
  // The segment in the box's own axes, clipped to the box (Liang-Barsky).
  const double c = std::cos(b.angle), s = std::sin(b.angle);
  const auto local = [&](double x, double y, double& u, double& v) {
    u = (x - b.cx) * c + (y - b.cy) * s;
    v = -(x - b.cx) * s + (y - b.cy) * c;
  };
  double u1, v1, u2, v2;
  local(x1, y1, u1, v1);
  local(x2, y2, u2, v2);
  const double du = u2 - u1, dv = v2 - v1;
  double t0 = 0, t1 = 1;
  const auto clip = [&](double p, double q) {  // keeps p t <= q
    if (p == 0) return q >= 0;
    const double t = q / p;
    if (p < 0) t0 = std::max(t0, t);
    else t1 = std::min(t1, t);
    return t0 <= t1;
  };
  return clip(-du, u1 + hw) && clip(du, hw - u1) && clip(-dv, v1 + hh) && clip(dv, hh - v1);
}

}  // namespace vek
