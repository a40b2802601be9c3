#include <gtest/gtest.h>

#include <filesystem>

#include "common/messagesink.h"
#include "common/programdir.h"
#include "run/lengthtables.h"
#include "tests/support/bytes.h"
#include "tests/support/scratch.h"

namespace vek {
namespace {

// A program folder of its own for each test, removed at the end.
class TableDir {
 public:
  TableDir() { SetProgramDirOverride(dir_.Path().string()); }
  ~TableDir() { SetProgramDirOverride(""); }
  void Write(const std::string& bytes) const { testsupport::WriteBytes(Path(), bytes); }
  std::string Path() const { return dir_.File("Table.txt"); }

 private:
  testsupport::ScratchDir dir_;
};

using Rows = std::vector<std::vector<Extended>>;

TEST(LengthTables, ShippedFileLoadsWithoutMessage) {
  RecordingMessageSink sink;
  SetProgramDirOverride(VEK_BIN_DIR);
  TTructure t;
  LoadLengthTables(t, "Table.txt");
  SetProgramDirOverride("");
  EXPECT_TRUE(sink.messages.empty());
  ASSERT_TRUE(t.LengthTables);
  const auto& tables = t.LengthTables->Tables;
  ASSERT_EQ(tables.size(), std::size(kLengthTableNames));
  for (std::size_t k = 0; k < tables.size(); ++k) {
    EXPECT_EQ(tables[k].Name, kLengthTableNames[k]);
    EXPECT_GE(tables[k].Rows.size(), 2u) << tables[k].Name;
  }
  // Simple end conditions: pinned 1, fixed-pinned 0.7, fixed-fixed 0.5, cantilever 2.
  EXPECT_EQ(tables[0].Rows[1], (std::vector<Extended>{1, 0.7, 0.5, 2, 1, 2}));
  // A stepped cantilever whose upper part carries no load buckles as a cantilever: mu1 = 2.
  for (std::size_t c = 1; c < tables[3].Rows[1].size(); ++c) EXPECT_EQ(tables[3].Rows[1][c], 2);
}

TEST(LengthTables, RowsCellsAndEmptyLines) {
  RecordingMessageSink sink;
  TableDir dir;
  dir.Write(
      "written before the first table\r\nTABLE1 \r\n\r\nTABLE1\r\n1\t2\t3\r\n\r\n0.7\t1\t2\r\n"
      "TABLE2\r\n--\t0.5\r\n\n4\n");
  TTructure t;
  LoadLengthTables(t, "Table.txt");
  EXPECT_TRUE(sink.messages.empty());
  const auto& tables = t.LengthTables->Tables;
  ASSERT_EQ(tables.size(), 2u);
  EXPECT_EQ(tables[0].Name, "TABLE1");
  EXPECT_EQ(tables[0].Rows, (Rows{{1, 2, 3}, {0.7, 1, 2}}));
  EXPECT_EQ(tables[1].Rows, (Rows{{0, 0.5}, {4}}));
  EXPECT_EQ(t.LengthTables->Lines.size(), 8u);
}

TEST(LengthTables, MalformedFilesFail) {
  struct Case {
    const char* text;
  };
  const Case cases[] = {
      {"TABLE1\r\n--\t0.5\r\n"},        // "--" only outside TABLE1
      {"TABLE1\r\n1\r\nTABLE1 \r\n"},   // a name with a blank is a row
      {"TABLE71\r\n1\t2\t\r\n"},        // a tab at the end leaves an empty cell
      {"TABLE71\r\n1\t\t2\r\n"},        // an empty cell inside
      {"TABLE71\r\n1\tx\r\n"},
  };
  for (const Case& c : cases) {
    TableDir dir;
    dir.Write(c.text);
    TTructure t;
    EXPECT_THROW(LoadLengthTables(t, "Table.txt"), LengthTableError) << c.text;
    EXPECT_TRUE(t.LengthTables);  // what was read stays with the model
  }
  std::string row = "1";
  for (int i = 0; i < 100; ++i) row += "\t1";
  TLengthFrame ok;
  ok.Lines = {"TABLE1", row};
  ParseLengthTables(ok);
  EXPECT_EQ(ok.Tables[0].Rows[0].size(), 101u);
  TLengthFrame tooLong;
  tooLong.Lines = {"TABLE1", row + "\t1"};
  EXPECT_THROW(ParseLengthTables(tooLong), LengthTableError);
  EXPECT_EQ(CountSeparators("a\tb\t", '\t'), 2);
  EXPECT_EQ(SplitFieldSpan("ab\tcde", '\t', 1), (std::pair<std::int32_t, std::int32_t>{4, 3}));
}

// A section out of order leaves the section before it open, which then reads the name line of
// the next section as a row and fails.
TEST(LengthTables, SectionOutOfOrder) {
  TLengthFrame f;
  f.Lines = {"TABLE1", "1", "TABLE41", "2"};
  EXPECT_THROW(ParseLengthTables(f), LengthTableError);
  ASSERT_EQ(f.Tables.size(), 2u);
  EXPECT_EQ(f.Tables[0].Rows, (Rows{{1}}));
  EXPECT_EQ(f.Tables[1].Name, "TABLE41");
}

TEST(LengthTables, MissingFileShowsItsPathOnce) {
  RecordingMessageSink sink;
  TableDir dir;
  TTructure t;
  LoadLengthTables(t, "Table.txt");
  ASSERT_EQ(sink.messages.size(), 1u);
  EXPECT_EQ(sink.messages[0], " Không tìm thấy tệp tin " + dir.Path() + " (dữ liệu bảng tra)");
  ASSERT_TRUE(t.LengthTables);
  EXPECT_TRUE(t.LengthTables->Tables.empty());
}

}  // namespace
}  // namespace vek
