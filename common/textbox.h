// The box a one-line text takes on a sheet, and when two texts touch: the measure the drawing
// library lays its texts out by, the drawing extents are taken with and the sheet checks read.
//
// Texts are measured in the one font the sheet's text styles name (kSheetFont): a text is as wide
// as the sum of its letters' advances in that font, each a share of the text height (the height
// of a capital) times the width factor, read from a table generated once from the font
// (scripts/text-advances.py); the drawing codes "%%c", "%%d", "%%p" are the signs they stand for.
// The box is as high as the text, standing on the baseline.
#pragma once
#include <string_view>

namespace vek {

// The font file every text style of a sheet names: Liberation Sans Narrow, metric-compatible with
// Arial Narrow. The Vietnamese letters it lacks are measured as its renderers' fallback (DejaVu
// Sans Condensed) draws them.
inline constexpr const char* kSheetFont = "LiberationSansNarrow-Regular.ttf";

// The horizontal alignments of a DXF TEXT (group 72) and its vertical ones (group 73).
enum class TextAlignH { Left = 0, Centre = 1, Right = 2, Middle = 4 };
enum class TextAlignV { Baseline = 0, Bottom = 1, Middle = 2, Top = 3 };

// A turned rectangle: its centre, half its width along its direction and half its height.
struct TextBox {
  double cx = 0, cy = 0;
  double halfWidth = 0, halfHeight = 0;
  double angle = 0;  // radians, counter-clockwise from the x axis
  double height = 0;  // the text height it was made from
  // The text begins and ends with a digit (a number, or a text that reads on into one).
  bool digitFirst = false, digitLast = false;
  // The axis-parallel box around it.
  double XMin() const;
  double XMax() const;
  double YMin() const;
  double YMax() const;
};

// A box around points and texts of a drawing (axis-parallel); empty until something is added.
struct DrawingBox {
  bool empty = true;
  double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
  void Add(double x, double y);  // a point that is not finite is left out
  void Add(const TextBox& b);
  void Add(const DrawingBox& b);
  double Width() const { return empty ? 0 : xmax - xmin; }
  double Height() const { return empty ? 0 : ymax - ymin; }
};

// The width of a text of height h (UTF-8, "%%c"-style codes counted as the sign they stand for).
double TextWidth(std::string_view text, double height, double widthFactor = 1);

// The box of a text placed at its alignment point (x, y) with height h and rotation (radians).
TextBox BoxOfText(std::string_view text, double x, double y, double height, double rotation,
                  TextAlignH h = TextAlignH::Left, TextAlignV v = TextAlignV::Baseline,
                  double widthFactor = 1);

// The two boxes still touch after each is shrunk by 0.075 of its text height on every side.
bool TextBoxesOverlap(const TextBox& a, const TextBox& b);

// The two texts stand on one line (the same rotation, baselines less than one text height apart)
// with less than `gap` text heights between them (half a height: the least visible gap),
// and a digit faces the other text: they read as one ("2" beside "10" reads "210", "73" before
// "LO BU LONG" reads as 73 holes).
bool TextsReadAsOne(const TextBox& a, const TextBox& b, double gap = 0.5);

// The segment from (x1, y1) to (x2, y2) runs through the box shrunk by 0.075 of its text height on
// every side: a line the text lies on.
bool TextBoxCrossesSegment(const TextBox& b, double x1, double y1, double x2, double y2);

}  // namespace vek
