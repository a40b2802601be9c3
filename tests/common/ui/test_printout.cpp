// The print routine, here always into a PDF: pages, text lines and grids over pages, the file
// replaced whole, the status text.
#include <gtest/gtest.h>

#include <QPainter>
#include <filesystem>
#include <string>
#include <vector>

#include "common/ui/appshell.h"
#include "common/ui/printout.h"
#include "common/ui/savetarget.h"
#include "common/messagesink.h"
#include "common/texts.h"
#include "tests/support/bytes.h"
#include "tests/support/scratch.h"

namespace vek {
namespace {

using testsupport::ReadBytes;
using testsupport::WriteBytes;

// The number of pages of a PDF written by Qt.
int PageCount(const std::string& pdf) {
  int n = 0;
  for (std::size_t p = pdf.find("/Type /Page\n"); p != std::string::npos;
       p = pdf.find("/Type /Page\n", p + 1))
    ++n;
  return n;
}

class PrintoutTest : public ::testing::Test {
 protected:
  PrintJob Job(const std::string& name) {
    PrintJob job;
    job.Title = "Bảng";
    job.ToPdf = true;
    job.PdfPath = dir.File(name);
    return job;
  }
  testsupport::ScratchDir dir;
  RecordingShell shell;
};

TEST_F(PrintoutTest, PagesUntilTheDrawerSaysLast) {
  std::vector<int> drawn;
  const PrintOutcome out = PrintPages(Job("three.pdf"), [&](QPainter& p, const QRect& page, int i) {
    drawn.push_back(i);
    p.drawRect(page.adjusted(100, 100, -100, -100));
    return i < 2 ? PageEnd::More : PageEnd::Last;
  });
  ASSERT_TRUE(out.Ok) << out.Error;
  EXPECT_EQ(drawn, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(PageCount(ReadBytes(dir.File("three.pdf"))), 3);
  EXPECT_EQ(shell.statusTexts, (std::vector<std::string>{dir.File("three.pdf")}));
}

TEST_F(PrintoutTest, AnAbandonedPrintoutKeepsTheOldFile) {
  WriteBytes(dir.File("old.pdf"), "old");
  const PrintOutcome out =
      PrintPages(Job("old.pdf"), [](QPainter&, const QRect&, int) { return PageEnd::Abandon; });
  EXPECT_FALSE(out.Ok);
  EXPECT_EQ(out.File, dir.File("old.pdf"));
  EXPECT_EQ(ReadBytes(dir.File("old.pdf")), "old");
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"old.pdf"});  // no temporary file left
  EXPECT_TRUE(shell.statusTexts.empty());
}

TEST_F(PrintoutTest, LinesAndGridsRunOverPages) {
  std::vector<std::string> lines;
  std::vector<std::vector<std::string>> rows{{"Nút", "Ux", "Uz"}};
  for (int i = 1; i <= 150; ++i) {
    lines.push_back("Dòng " + std::to_string(i));
    rows.push_back({std::to_string(i), "0.25", "-1.50"});
  }
  ASSERT_TRUE(PrintTextLines(Job("lines.pdf"), lines).Ok);
  ASSERT_TRUE(PrintGrid(Job("grid.pdf"), rows).Ok);
  // About 60 lines of 10 points fit on an A4 page within the margins.
  EXPECT_EQ(PageCount(ReadBytes(dir.File("lines.pdf"))), 3);
  EXPECT_EQ(PageCount(ReadBytes(dir.File("grid.pdf"))), 3);
  ASSERT_TRUE(PrintTextLines(Job("empty.pdf"), {}).Ok);
  EXPECT_EQ(PageCount(ReadBytes(dir.File("empty.pdf"))), 1);
}

TEST(PrintPdfPath, BesideTheModel) {
  EXPECT_EQ(PrintPdfPathBeside("/d/frame.vef"), "/d/frame.pdf");
  EXPECT_EQ(PrintPdfPathBeside("/d.x/frame"), "/d.x/frame.pdf");
}

// A PDF named like the open model's file (by a link too) is not written: the model file stays as
// it was, a message names it and the printout ends as cancelled.
TEST_F(PrintoutTest, ThePdfNeverTakesTheOpenModelsFile) {
  const std::string model = dir.File("khung.vef");
  WriteBytes(model, "KETTHUC\r\n");
  std::filesystem::create_symlink(model, dir.File("khung.pdf"));
  SetOpenModelSource([&model] { return model; });
  RecordingMessageSink sink;
  for (const char* name : {"khung.vef", "khung.pdf"}) {
    SCOPED_TRACE(name);
    sink.messages.clear();
    bool drawn = false;
    const PrintOutcome out = PrintPages(Job(name), [&](QPainter&, const QRect&, int) {
      drawn = true;
      return PageEnd::Last;
    });
    EXPECT_FALSE(out.Ok);
    EXPECT_TRUE(out.Cancelled);
    EXPECT_FALSE(drawn);
    EXPECT_EQ(sink.messages, std::vector<std::string>{FormatText(18625, {dir.File(name)})});
    EXPECT_EQ(ReadBytes(model), "KETTHUC\r\n");
  }
  SetOpenModelSource({});
}

}  // namespace
}  // namespace vek
