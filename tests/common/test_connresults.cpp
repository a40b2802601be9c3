// The connection results file: the field splitter, reading, the rewrite and its errors.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/connresults.h"
#include "common/companion.h"
#include "common/idtext.h"
#include "common/programdir.h"
#include "common/texts.h"
#include "common/textfile.h"
#include "tests/support/bytes.h"
#include "tests/support/scratch.h"

namespace vek {
namespace {

using namespace testsupport;
namespace fs = std::filesystem;

TEST(ConnectionResults, SplitFieldsDropsEmptyRuns) {
  TString s;
  SplitFields(s, "   12  3    0.5 x  ", ' ');
  EXPECT_EQ(s.Parts, (std::vector<std::string>{"12", "3", "0.5", "x"}));
  SplitFields(s, "", ' ');
  EXPECT_TRUE(s.Parts.empty());
  SplitFields(s, "a,,b,", ',');
  EXPECT_EQ(s.Parts, (std::vector<std::string>{"a", "b"}));
}

class ConnFile : public testing::Test {
 protected:
  ConnFile() : base_(dir_.File("frame")) {}
  std::string Con() const { return base_ + ".con"; }
  ScratchDir dir_;
  std::string base_;
};

TEST_F(ConnFile, MissingFileGivesNoRecordsAndNoRewrite) {
  TReadDataConjunction c;
  LoadConnectionResults(c, base_);
  EXPECT_FALSE(c.Present);
  EXPECT_TRUE(c.Records.empty());
  SaveConnectionResults(c);
  EXPECT_FALSE(fs::exists(Con()));
}

TEST_F(ConnFile, EmptyCountsRewriteToTheHeadersOnly) {
  WriteBytes(Con(), "KET QUA\r\nCHAN COT 0 0\r\n--\r\nLIEN KET 0 0\r\n");
  TReadDataConjunction c;
  LoadConnectionResults(c, base_);
  ASSERT_TRUE(c.Present);
  EXPECT_TRUE(c.Records.empty());
  EXPECT_EQ(ConnectionResultsBytes(c), "KET QUA\r\nCHAN COT   0  0\r\n\r\nLIEN KET   0  0\r\n");
}

TEST_F(ConnFile, RecordsOfBothKindsReadAndRewriteInTheirParts) {
  const std::string file =
      "KET QUA LIEN KET\r\n"
      "CHAN COT 1 1\r\n"
      "  1  22  0.4 0.6\r\n"
      "  4  0.3\r\n"
      "\r\n"
      "LIEN KET 1 1\r\n"
      "   2  5\r\n"
      "  Noi dam - cot  (M24)  \r\n"
      "       8   0.25   10\r\n"
      "  3  7\r\n";
  WriteBytes(Con(), file);
  TReadDataConjunction c;
  LoadConnectionResults(c, base_);
  ASSERT_EQ(c.Records.size(), 4u);
  EXPECT_EQ(c.BaseCount, 1);
  EXPECT_EQ(c.ConnectionCount2, 1);
  const TConjunction& base = c.Records[0];
  EXPECT_EQ(base.Node, 1);
  EXPECT_EQ(base.TypeCode, 22);
  EXPECT_EQ(base.Group, 0);
  EXPECT_EQ(base.Values, (std::vector<std::string>{"1", "22", "0.4", "0.6"}));
  EXPECT_EQ(c.Records[1].Kind, 1);
  EXPECT_EQ(c.Records[1].Node, 4);
  const TConjunction& joint = c.Records[2];
  EXPECT_EQ(joint.Group, 1);
  EXPECT_EQ(joint.TypeCode, 5);
  EXPECT_EQ(joint.Text, "  Noi dam - cot  (M24)  ");  // kept whole, blanks included
  EXPECT_EQ(joint.Values, (std::vector<std::string>{"8", "0.25", "10"}));
  EXPECT_EQ(c.Records[3].Node, 3);

  // An edited value is written back, and the file reads back to the same records.
  c.Records[2].Values[1] = "0.3";
  SaveConnectionResults(c);
  EXPECT_EQ(ReadBytes(Con()),
            "KET QUA LIEN KET\r\nCHAN COT   1  1\r\n 1 22 0.4 0.6\r\n 4 0.3\r\n\r\n"
            "LIEN KET   1  1\r\n   2  5\r\n  Noi dam - cot  (M24)  \r\n       8 0.3 10\r\n 3 7\r\n");
  TReadDataConjunction back;
  LoadConnectionResults(back, base_);
  EXPECT_EQ(back.Records, c.Records);
}

// Type codes and counts as wide as their fields keep a blank before them, so the rewritten
// file reads back to the same records.
TEST_F(ConnFile, WideTypeCodesAndCountsReadBack) {
  TReadDataConjunction c;
  c.BasePath = base_;
  c.Present = true;
  c.Title = "KET QUA";
  for (std::int32_t n = 1; n <= 100; ++n) {
    TConjunction r;
    r.Node = n;
    r.Kind = 1;
    r.InBasePart = true;
    r.Values = {std::to_string(n), "0.5"};
    c.Records.push_back(r);
  }
  c.BaseCount2 = 100;
  for (std::int32_t code : {100, 12345}) {
    TConjunction r;
    r.Node = 2;
    r.TypeCode = code;
    r.Group = 1;
    r.Text = "  Noi dam - cot";
    r.Values = {"8", "0.25"};
    c.Records.push_back(r);
  }
  c.ConnectionCount = 2;
  SaveConnectionResults(c);
  const std::string bytes = ReadBytes(Con());
  EXPECT_NE(bytes.find("\r\nCHAN COT   0 100\r\n"), std::string::npos);
  EXPECT_NE(bytes.find("\r\n   2 100\r\n"), std::string::npos);
  EXPECT_NE(bytes.find("\r\n   2 12345\r\n"), std::string::npos);
  TReadDataConjunction back;
  LoadConnectionResults(back, base_);
  EXPECT_EQ(back.BaseCount2, 100);
  EXPECT_EQ(back.ConnectionCount, 2);
  EXPECT_EQ(back.Records, c.Records);
}

TEST_F(ConnFile, MalformedFilesRaise) {
  TReadDataConjunction c;
  WriteBytes(Con(), "T\r\nCHAN COT 1\r\n");
  EXPECT_THROW(LoadConnectionResults(c, base_), std::out_of_range);
  WriteBytes(Con(), "T\r\nCHAN COT 1 0\r\n  x 22\r\n");
  EXPECT_THROW(LoadConnectionResults(c, base_), std::invalid_argument);
  WriteBytes(Con(), "T\r\nCHAN COT 2 0\r\n  1 22\r\n");
  EXPECT_THROW(LoadConnectionResults(c, base_), TextFileError);  // ends early
  fs::remove(Con());
  c.BasePath = base_;
  EXPECT_THROW(ReadConnectionResults(c), TextFileError);
  // A folder of that name is no file.
  fs::create_directories(Con());
  EXPECT_THROW(LoadConnectionResults(c, base_), TextFileError);
  EXPECT_TRUE(fs::is_directory(Con()));
}

// "vekin.sys" whose first line is "." or empty names no model: refused with the file and the
// line, and no old output beside a nameless model ("..con") is removed.
// Every reason the calculation gives for a joint, read back from ".con" through the words it is
// written with, reads in either language; one of no known form stands as written.
TEST(ConnectionResults, JointReasonsAreSaidInTheLanguageInForce) {
  const struct {
    std::string reason, english, vietnamese;
  } cases[] = {
      {BracketEccentricityReason(250, 334.2),
       "crane-beam eccentricity 0.250 m leaves the bracket no outstand, at least 0.335 m needed",
       "độ lệch tâm dầm cầu trục 0.250 m không đủ cho vai cột, cần ít nhất 0.335 m"},
      {"KHONG TINH: LECHTAM=0.000 M < 0.405 M: VAI COT KHONG VUON RA",
       "not computed: crane-beam eccentricity 0.000 m leaves the bracket no outstand, at least "
       "0.405 m needed",
       "CHƯA TÍNH: độ lệch tâm dầm cầu trục 0.000 m không đủ cho vai cột, cần ít nhất 0.405 m"},
      {"KHONG TINH", "not computed", "CHƯA TÍNH"},
      {"KHONG PHU HOP KIEU", "the joint does not fit its connection type",
       "nút không phù hợp kiểu liên kết"},
      {"KHONG CO TIET DIEN", "a member at the joint has no section", "thanh tại nút chưa có tiết diện"},
      {"KHONG CO NOI LUC", "a member at the joint has no forces", "thanh tại nút chưa có nội lực"},
      {"KHONG CO DAM CAU TRUC", "no crane beam rests on the bracket",
       "không có dầm cầu trục trên vai cột"},
      {"KIEU KHONG HO TRO", "the calculation does not treat this type",
       "chương trình chưa tính kiểu liên kết này"},
      {"LECHTAM=x", "LECHTAM=x", "LECHTAM=x"},
      {"KHONG TINH:", "KHONG TINH:", "KHONG TINH:"},
      // The check that governs a joint not satisfied: its part and what it failed by.
      {"HAN THANH: HF TOI DA BUNG 9 8", "weld of the member: 9 mm cap of the 8 mm web",
       "đường hàn thanh: đạt giới hạn 9 mm = 1.2 x bụng 8 mm"},
      {"BULONG NEO: UNG SUAT", "anchor bolts: stress", "bu lông neo: ứng suất"},
      {"BAN DO NEO: LO NEO CACH MEP 48 60 72",
       "anchor chairs: 48 mm anchor holes 60 mm from the edge, at least 72 mm needed",
       "bản đỡ neo: lỗ neo 48 mm cách mép 60 mm, cần ít nhất 72 mm"},
      {"BULONG: LO GAN DAU GOC 33 25 66",
       "bolts: 33 mm holes 25 mm from the angle's end, at least 66 mm needed",
       "bu lông: lỗ 33 mm cách đầu thép góc 25 mm, cần ít nhất 66 mm"},
      {"BULONG: CAN KIEU HAI BAN 5 3", "bolts: type 5, needs type 3 (the bolts through two plates)",
       "bu lông: kiểu 5, cần kiểu 3 (bu lông qua hai bản)"},
      {"BULONG: CAN KIEU HAN 5 4", "bolts: type 5, needs type 4 (the plate welded on the angles)",
       "bu lông: kiểu 5, cần kiểu 4 (bản hàn lên thép góc)"},
      {"BULONG: CHO DAI OC 36 21 51.2",
       "bolts: M36: 21 mm of room beside the angle's leg for the nut and washer, 51.2 mm needed",
       "bu lông: M36: cạnh cánh thép góc chỉ còn 21 mm cho đai ốc và vòng đệm, cần 51.2 mm"},
      {"BULONG: CHO DAI OC CANH HAN 24 21.5 23.6",
       "bolts: M24: 21.5 mm of room from the weld's toe for the nut and washer, 23.6 mm needed",
       "bu lông: M24: từ chân đường hàn chỉ còn 21.5 mm cho đai ốc và vòng đệm, cần 23.6 mm"},
      {"BULONG: CHO CO LE 24 33.5 37",
       "bolts: M24: 33.5 mm of room beside a web, leg, flange or stiffener for the wrench, 37 mm "
       "needed",
       "bu lông: M24: cạnh bụng, cánh hoặc sườn chỉ còn 33.5 mm cho cờ lê, cần 37 mm"},
      {"KHONG DU CHO BULONG 121", "no bolt row fits the 121 mm plate",
       "không đủ chỗ cho hàng bu lông trên bản 121 mm"},
      // A part or a check it does not know, or values short, stands as it is.
      {"HAN THANH: HF TOI DA BUNG 9", "HAN THANH: HF TOI DA BUNG 9",
       "HAN THANH: HF TOI DA BUNG 9"},
      {"NOI: KEO", "NOI: KEO", "NOI: KEO"},
  };
  // As the conversion says a reason: a refused record's by its text line ("KHONG TINH" where it
  // names none), a failure by its words, anything else as it stands.
  const auto said = [](const std::string& reason) {
    if (reason == "KHONG TINH") return TaggedRefusal("");
    if (reason.starts_with(kRefusedHead)) return TaggedRefusal(reason);
    const std::optional<JointFailure> why = ReadJointFailure(reason);
    return why ? why->Tagged() : reason;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reason);
    const std::string tagged = said(c.reason);
    LoadLanguageTable(kTableEnglish);
    EXPECT_EQ(ExpandTaggedParts(tagged), c.english);
    // The shop drawing says it in Vietnamese whatever the user's language.
    EXPECT_EQ(ExpandTaggedPartsInVietnamese(tagged), c.vietnamese);
    LoadLanguageTable(kTableVietnamese);
    EXPECT_EQ(ExpandTaggedParts(tagged), c.vietnamese);
  }
}

TEST(HandOver, AFileThatNamesNoModelIsRefused) {
  LoadLanguageTable(kTableEnglish);
  ScratchDir dir;
  SetProgramDirOverride(dir.Path().string());
  const std::string handOver = dir.File("vekin.sys");
  for (const auto& [fixture, line] : {std::pair{"vekin-dot.sys", "."}, {"vekin-empty.sys", ""}}) {
    WriteBytes(handOver, ReadBytes(FixtureFile(std::string("common/") + fixture)));
    try {
      HandedOverBase(".con");
      ADD_FAILURE() << fixture;
    } catch (const TextFileError& e) {
      EXPECT_EQ(std::string(e.what()),
                handOver + " names no model: its first line is \"" + line + "\"");
    }
  }
  for (const char* path : {"", ".", "..", " . ", "/w/.vef", "/w/.", "/w/..", "/w/"})
    EXPECT_FALSE(NamesAModel(path)) << path;
  for (const char* path : {"/w/frame.vef", "frame", "/w/a.b.VEF", ".hidden.vef"})
    EXPECT_TRUE(NamesAModel(path)) << path;
  WriteBytes(handOver, "/w/frame.vef\r\n");
  EXPECT_EQ(HandedOverBase(".con"), "/w/frame");
  SetProgramDirOverride("");
}

}  // namespace
}  // namespace vek
