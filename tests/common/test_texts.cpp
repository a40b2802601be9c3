#include <gtest/gtest.h>

#include <set>

#include "common/texts.h"

namespace vek {
namespace {

TEST(Texts, LookUpInEachLanguage) {
  LoadLanguageTable(kTableEnglish);
  EXPECT_EQ(GetText(1), "&OK");
  EXPECT_EQ(GetText(1906), "Invalid joint data at line ");  // trailing blank belongs to the text
  EXPECT_EQ(GetText(1910), "Invalid plate section data at line ");
  EXPECT_EQ(GetText(9607), "Value can not be zero or empty");
  EXPECT_EQ(GetText(7200), "");  // only in the Vietnamese table
  LoadLanguageTable(TableOfLanguage(kLanguageVietnamese));
  EXPECT_EQ(GetText(1), "&Nhận");
  EXPECT_EQ(GetText(7200), "Định nghĩa các loại tiết diện tấm");
  EXPECT_EQ(GetText(1910), "Sai kiểu dữ liệu về tiết diện tấm tại dòng ");
  EXPECT_EQ(GetText(9607), "Bạn chưa nhập giá trị của liên kết đàn hồi");
  for (int id : {0, -1, 17705, 99999}) EXPECT_EQ(GetText(id), "") << id;
  LoadLanguageTable(7);
  EXPECT_EQ(TextCount(), 0u);
  EXPECT_EQ(GetText(1), "");
}

TEST(Texts, TablesAreSortedUniqueAndWithinRange) {
  for (std::uint8_t table : {kTableEnglish, kTableVietnamese}) {
    std::set<int> ids;
    for (const auto& e : BuiltInTable(table)) {
      EXPECT_TRUE(ids.insert(e.id).second) << "id " << e.id << " twice in table " << int(table);
      EXPECT_GE(e.id, 1);
      EXPECT_LE(e.id, 18611);  // the messages of the code end the tables
    }
    LoadLanguageTable(table);
    for (int id : ids) EXPECT_GE(FindTextIndex(0, static_cast<int>(TextCount()) - 1, id), 0);
  }
}

TEST(Texts, AddTextKeepsAscendingOrder) {
  LoadLanguageTable(0);
  AddText(10, "ten");
  AddText(30, "thirty");
  AddText(20, "twenty");
  AddText(5, "five");
  AddText(20, "second twenty");
  ASSERT_EQ(TextCount(), 5u);
  EXPECT_EQ(FindTextIndex(0, 4, 5), 0);
  EXPECT_EQ(GetText(30), "thirty");
  EXPECT_EQ(GetText(10), "ten");
  EXPECT_EQ(FindTextIndex(0, 4, 25), -1);
}

TEST(Texts, MalformedTableEntryNamesItsLine) {
  EXPECT_THROW(ParseTextTable("1\t\"a\"\n2 b\n"), std::runtime_error);
  const auto t = ParseTextTable("# c\n\n7\t\"\"\n8\t\"x \"\r\n");
  ASSERT_EQ(t.size(), 2u);
  EXPECT_EQ(t[0].text, "");
  EXPECT_EQ(t[1].text, "x ");
}

}  // namespace
}  // namespace vek
