#include <gtest/gtest.h>

#include "common/tcvn3.h"

namespace vek {
namespace {

TEST(Tcvn3, EveryLetterRoundTrips) {
  // Every byte 80-FF: Vietnamese letters and bytes without meaning alike come back unchanged.
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(Utf8ToTcvn3(Tcvn3ToUtf8(all)), all);
}

TEST(Tcvn3, KnownLettersAndCapitals) {
  EXPECT_EQ(Tcvn3ToUtf8("\xA7\xAE"), "Đđ");
  EXPECT_EQ(Tcvn3ToUtf8("Th\xAB\x6E\x67 b\xB8o"), "Thông báo");
  EXPECT_EQ(Utf8ToTcvn3("Thông báo"), "Th\xAB\x6Eg b\xB8o");
  // A capital with a tone mark has no code: it is written as the small letter.
  EXPECT_EQ(Utf8ToTcvn3("Ấ"), Utf8ToTcvn3("ấ"));
  EXPECT_EQ(Utf8ToTcvn3("É"), "\xD0");
  EXPECT_EQ(Utf8ToTcvn3("€"), "?");
  EXPECT_EQ(Utf8Length("Thông báo"), 9u);
}

// Plain ASCII passes through unchanged, also where a letter follows a long ASCII stretch (read a
// word at a time) or comes first.
TEST(Tcvn3, AsciiStretchesBeforeAndAfterLetters) {
  const std::string ascii = "ELEM 12 ===== LENGTH 6.0 x";
  EXPECT_EQ(Tcvn3ToUtf8(ascii), ascii);
  EXPECT_EQ(Utf8ToTcvn3(ascii), ascii);
  EXPECT_EQ(Tcvn3ToUtf8(""), "");
  EXPECT_EQ(Tcvn3ToUtf8(ascii + "\xA7" + ascii), ascii + "Đ" + ascii);
  EXPECT_EQ(Utf8ToTcvn3(ascii + "Đ" + ascii), ascii + "\xA7" + ascii);
  EXPECT_EQ(Tcvn3ToUtf8("\xAE" + ascii), "đ" + ascii);
  EXPECT_EQ(Utf8ToTcvn3("đ" + ascii), "\xAE" + ascii);
}

}  // namespace
}  // namespace vek
