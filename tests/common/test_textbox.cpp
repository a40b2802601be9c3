// The width of a sheet's text as its font sets it: the advances of Liberation Sans Narrow (the
// font the sheet's styles name; cap height 1409 of 2048 units), the Vietnamese letters it lacks
// as DejaVu Sans Condensed draws them, in units of the text height (the capital's height).
#include <gtest/gtest.h>

#include <numbers>

#include "common/textbox.h"

namespace vek {
namespace {

TEST(TextWidth, SumsTheFontsAdvancesInTextHeights) {
  // Advances in font units (2048 to the em), summed by hand and divided by the cap height, 1409:
  // "B" 1120, "U" 1212, "L" 934, "O" 1307, "N" 1212, "G" 1307; digits 934, "x" 840, "-" 559,
  // a blank 467, "M" 1399, "Ø" 1307, "%" 1493, "=" 981, "i" 373; from the fallback "Ố" 1450 and
  // "Ầ" 1260. The table rounds each letter to a thousandth of the height: 0.005 h over a line.
  struct Case {
    const char* text;
    double units;
  };
  const Case cases[] = {
      {"BULONG", 7092},
      {"65", 1868},
      {"%%c24", 3175},  // the diameter sign "Ø"
      {"-60x220x512", 9711},
      {"i=10%", 4715},
      {"HÀN ĐỐI ĐẦU", 11291},
      {"6 BULONG CĐC 10.9 M30x110", 23708},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_NEAR(TextWidth(c.text, 1), c.units / 1409, 0.005);
    // In proportion to the height and the width factor.
    EXPECT_NEAR(TextWidth(c.text, 2.5, 0.8), c.units / 1409 * 2.5 * 0.8, 0.01);
  }
  // Capitals are wider than the former rule of 0.8 h a letter, digits narrower.
  EXPECT_GT(TextWidth("BULONG", 1), 5.0);
  EXPECT_LT(TextWidth("65", 1), 1.4);
  // The drawing codes are the signs they stand for ("%%d" degrees 819, "%%p" plus-minus 1124);
  // over- and underline take no room; a letter of neither font is as wide as "M".
  EXPECT_NEAR(TextWidth("45%%d", 1), (2 * 934 + 819) / 1409.0, 0.005);
  EXPECT_NEAR(TextWidth("%%p0", 1), (1124 + 934) / 1409.0, 0.005);
  EXPECT_NEAR(TextWidth("%%uAB%%u", 1), TextWidth("AB", 1), 1e-12);
  EXPECT_NEAR(TextWidth("\u4E2D", 1), 1399 / 1409.0, 0.005);
  EXPECT_EQ(TextWidth("", 2.5), 0);
}

TEST(TextWidth, BoxesAndOverlapsFollowTheWidths) {
  // "BULONG" centred at the origin, 2.5 high: 12.58 wide; "65" 3.31 wide. Shrunk by 0.1875 on
  // each side, half widths 6.10 and 1.47: they meet while their centres are less than 7.57 apart.
  const TextBox a = BoxOfText("BULONG", 0, 0, 2.5, 0, TextAlignH::Centre);
  EXPECT_NEAR(a.halfWidth, 7092 / 1409.0 * 2.5 / 2, 0.01);
  EXPECT_TRUE(TextBoxesOverlap(a, BoxOfText("65", 7.3, 0, 2.5, 0, TextAlignH::Centre)));
  EXPECT_FALSE(TextBoxesOverlap(a, BoxOfText("65", 7.8, 0, 2.5, 0, TextAlignH::Centre)));
  // Turned a quarter: the width runs up.
  const TextBox up = BoxOfText("BULONG", 0, 0, 2.5, std::numbers::pi / 2, TextAlignH::Left);
  EXPECT_NEAR(up.YMax() - up.YMin(), 7092 / 1409.0 * 2.5, 0.02);
}

}  // namespace
}  // namespace vek
