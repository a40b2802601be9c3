#include <gtest/gtest.h>

#include <set>

#include "common/idtext.h"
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

// One name for one thing in both languages: the self weight of the bars ("Trọng lượng BT" is
// not the weight of concrete), the steel code as the reports cite it (the menu and the member
// connection dialog alike).
TEST(Texts, SelfWeightAndTheSteelCodeAreNamedAlike) {
  LoadLanguageTable(kTableEnglish);
  EXPECT_EQ(GetText(616), "Self Weight");
  EXPECT_EQ(GetText(642), "TCVN 338-2005");
  EXPECT_EQ(GetText(9851), "Member Connections to TCVN 338-2005");
  LoadLanguageTable(kTableVietnamese);
  EXPECT_EQ(GetText(616), "Trọng lượng BT");
  EXPECT_EQ(GetText(642), "TCVN 338-2005");
  EXPECT_EQ(GetText(9851), "Liên kết thanh theo TCVN 338-2005");
  for (std::uint8_t table : {kTableEnglish, kTableVietnamese})
    for (const TextEntry& e : BuiltInTable(table))
      EXPECT_EQ(e.text.find("5575-91"), std::string::npos) << e.id << ": " << e.text;
}

TEST(Texts, TablesAreSortedUniqueAndWithinRange) {
  for (std::uint8_t table : {kTableEnglish, kTableVietnamese}) {
    std::set<int> ids;
    for (const auto& e : BuiltInTable(table)) {
      EXPECT_TRUE(ids.insert(e.id).second) << "id " << e.id << " twice in table " << int(table);
      EXPECT_GE(e.id, 1);
      EXPECT_LE(e.id, 18999);  // the messages of the code end the tables
    }
    LoadLanguageTable(table);
    for (int id : ids) EXPECT_GE(FindTextIndex(0, static_cast<int>(TextCount()) - 1, id), 0);
  }
}

// A tagged text of a library: the Vietnamese text of its id becomes the text of the language in
// force, what follows it stays; a tag alone names the whole text; untagged texts stand.
TEST(Texts, TaggedTextsShowInTheLanguageInForce) {
  const std::string failed = "#18620:Liên kết chưa đạt hoặc không tính được tại các nút: ";
  const struct {
    std::uint8_t table;
    std::string given, shown;
  } cases[] = {
      {kTableEnglish, failed + "2, 5", "Connections not satisfied or not computed at joints: 2, 5"},
      {kTableVietnamese, failed + "2, 5", failed.substr(7) + "2, 5"},
      {kTableEnglish, "#18623:&Ghi lại", "&Save"},
      {kTableEnglish, "#18623:anything else", "&Save"},
      {kTableEnglish, "#99998:Không có trong bảng", "Không có trong bảng"},
      {kTableEnglish, "Không vẽ chi tiết", "Không vẽ chi tiết"},
      {kTableEnglish, "#12x:a", "#12x:a"},
      {kTableEnglish, "#:a", "#:a"},
      {kTableEnglish, "", ""},
      // The parts a library tags are said in the language in force, with their values.
      {kTableEnglish, failed + "3 ({#18661|20}{#3161|0.250|0.335}), 7 ({#18660|3|1.048})",
       "Connections not satisfied or not computed at joints: 3 (type 20, not computed: crane-beam "
       "eccentricity 0.250 m leaves the bracket no outstand, at least 0.335 m needed), 7 (type 3, "
       "not satisfied k=1.048)"},
      {kTableVietnamese, failed + "3 ({#18661|20}{#3161|0.250|0.335}), 7 ({#18660|3|1.048})",
       failed.substr(7) + "3 (kiểu 20, CHƯA TÍNH: độ lệch tâm dầm cầu trục 0.250 m không đủ cho "
                          "vai cột, cần ít nhất 0.335 m), 7 (kiểu 3, KHÔNG ĐẠT k=1.048)"},
      // A joint not satisfied at k 1 or less: no k, what it fails after it.
      {kTableEnglish, failed + "7 ({#18614|13}: {#18641})",
       "Connections not satisfied or not computed at joints: 7 (type 13, not satisfied: weld of "
       "the member)"},
      {kTableVietnamese, failed + "7 ({#18614|13}: {#18641})",
       failed.substr(7) + "7 (kiểu 13, KHÔNG ĐẠT: đường hàn thanh)"},
      // Before a table is loaded: in Vietnamese, as the library gave it.
      {0, failed + "3 ({#18661|20}{#18666})",
       failed.substr(7) + "3 (kiểu 20, CHƯA TÍNH: không có dầm cầu trục trên vai cột)"},
      // A part of no text, one not closed, one with another inside, stand as they are.
      {kTableEnglish, failed + "{#99998|x}, {#18662, {#18669{#18662}}",
       "Connections not satisfied or not computed at joints: {#99998|x}, {#18662, "
       "{#18669{#18662}}"},
  };
  for (const auto& c : cases) {
    LoadLanguageTable(c.table);
    EXPECT_EQ(ShownTaggedText(c.given), c.shown) << c.given;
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
