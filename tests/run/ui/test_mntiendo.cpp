// The progress window over the run engine, offscreen.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

#include <cmath>

#include "common/companion.h"
#include "common/ui/untranslation.h"
#include "platform/vdraw/ui/vdrawview.h"
#include "run/rundriver.h"
#include "run/ui/mntiendo.h"
#include "runwindows.h"
#include "tests/support/bytes.h"

namespace vek {
namespace {

using namespace runtest;

TEST_F(RunWindows, ProgressWindowRunsAndSavesOnlyWhenDone) {
  RunFolders f;
  Open(f);
  TfrmTiendo w;
  int savesDuringRun = -1;
  bool huyShown = false, nhanShown = true;
  QTimer::singleShot(0, &w, [&] {
    huyShown = w.Bt_Huy->isVisibleTo(&w);
    nhanShown = w.Bt_Nhan->isVisibleTo(&w);
    PressEnter(&w);  // Enter while the run works saves nothing
    w.FormActivate();  // a second start while running does nothing
    savesDuringRun = saves;
  });
  w.FormActivate();
  EXPECT_TRUE(huyShown);
  EXPECT_FALSE(nhanShown);
  EXPECT_EQ(savesDuringRun, 0);
  EXPECT_EQ(w.Outcome(), RunOutcome::Finished);
  ASSERT_GT(w.ListBox1->count(), 10);
  EXPECT_EQ(w.ListBox1->item(w.ListBox1->count() - 1)->text().toStdString(), RunLogRuledLine());
  EXPECT_EQ(w.ListBox1->currentRow(), w.ListBox1->count() - 1);
  EXPECT_EQ(w.ListBox1->findItems("Kiểm tra file số liệu", Qt::MatchStartsWith).size(), 1);
  EXPECT_TRUE(w.Bt_Nhan->isVisibleTo(&w));
  EXPECT_FALSE(w.Bt_Huy->isVisibleTo(&w));
  PressEnter(&w);
  EXPECT_EQ(saves, 1);
  EXPECT_EQ(w.result(), QDialog::Accepted);
  // A run without the design step has nothing to accept and nothing to say.
  EXPECT_TRUE(messages.messages.empty());
}

// Every line of the run log is read whole in the list as it stands, in either language: a line
// wider than the list goes on in rows of its own, none is cut or runs out of sight sideways. The
// lower bound of the rows is the line's width in the list's font over the width of the list.
TEST_F(RunWindows, EveryRunLogLineIsShownWhole) {
  RunFolders f;
  Open(f);
  for (const std::uint8_t table : {kTableEnglish, kTableVietnamese}) {
    SCOPED_TRACE(int(table));
    LoadLanguageTable(table);
    TfrmTiendo w;
    w.show();
    w.FormActivate();
    ASSERT_EQ(w.Outcome(), RunOutcome::Finished);
    // The verdicts of every rule, and a line longer than any the list can hold in one row.
    for (int rule = 1; rule <= 5; ++rule)
      w.ListBox1->addItem(QString::fromStdString(AcceptanceLine(rule)));
    const QString longLine = QString::fromUtf8(" + Không tìm thấy tệp tin ") +
                             QString(90, QChar('x')) + QString::fromUtf8(".td của lần chạy trước");
    w.ListBox1->addItem(longLine);
    QApplication::processEvents();
    EXPECT_FALSE(w.ListBox1->horizontalScrollBar()->isVisible());
    const int width = w.ListBox1->viewport()->width();
    const QFontMetrics fm(w.ListBox1->font());
    ASSERT_GT(width, 400);
    for (int i = 0; i < w.ListBox1->count(); ++i) {
      const QListWidgetItem* item = w.ListBox1->item(i);
      const QString text = item->text();
      SCOPED_TRACE(text.toStdString());
      const QRect r = w.ListBox1->visualItemRect(item);
      EXPECT_LE(r.width(), width);
      const int rows = static_cast<int>(std::ceil(fm.horizontalAdvance(text.trimmed()) / double(width - 6)));
      EXPECT_GE(r.height(), std::max(1, rows) * fm.height());
      EXPECT_EQ(r.height(), RunLogLineHeight(w.ListBox1->font(), text, width));
    }
    // The long line takes two rows at least.
    const QRect longRect = w.ListBox1->visualItemRect(w.ListBox1->item(w.ListBox1->count() - 1));
    EXPECT_GE(longRect.height(), 2 * fm.height());
    EXPECT_EQ(w.ListBox1->item(w.ListBox1->count() - 4)->text().toStdString(), AcceptanceLine(3));
    w.ListBox1->scrollToBottom();
    w.grab().save(QString::fromStdString(std::string(VEK_BIN_DIR) + "/../progress-" +
                                         (table == kTableEnglish ? "en" : "vi") + ".png"));
  }
}

// A design run whose one pass does not accept the frame: the user is told that results need an
// accepted run and which field of the run options gives more passes.
TEST_F(RunWindows, AnUnacceptedDesignRunSaysWhereMorePassesAreGiven) {
  RunFolders f;
  Open(f);
  Model().RunDesign = 1;
  LanguageCode = kLanguageEnglish;
  TfrmTiendo w;
  w.FormActivate();
  ASSERT_EQ(w.Outcome(), RunOutcome::Finished);
  ASSERT_EQ(Model().AnalysisPassed, 0);
  EXPECT_EQ(messages.messages,
            std::vector<std::string>{FormatText(18611, {"1", "Iterations", "Analysis Option"})});
  ASSERT_FALSE(messages.messages.empty());
  EXPECT_NE(messages.messages[0].find("results need an accepted run"), std::string::npos);
}

// An accepted design run with both stability checks off: the window's last message, under the
// acceptance line, names the checks that were not made, in the user's language.
TEST_F(RunWindows, AcceptedRunWithoutStabilityChecksSaysSoAtTheEnd) {
  const std::string fakes = VEK_RUN_FAKES;
  const QByteArray pngDir = qgetenv("VEK_VIEW_PNG_DIR");
  const std::uint8_t language = LanguageCode;
  const struct {
    std::uint8_t language;
    const char* line;
    const char* png;
  } cases[] = {{kLanguageEnglish, "Not checked: overall stability, local stability.", "en"},
               {kLanguageVietnamese, "Chưa kiểm tra: ổn định tổng thể, ổn định cục bộ.", "vi"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.png);
    RunFolders f({{"libVEKKTRADLL.so", fakes + "/libVEKKTRADLL.so"}});
    ::setenv("VEK_FAKE_FLAGS", "10000", 1);
    ::setenv("VEK_FAKE_PROGRAM_DIR", f.Prog("").c_str(), 1);
    Open(f);
    TModel& m = Model();
    m.RunDesign = 1;
    m.CheckOverallStability = m.CheckLocalStability = m.CheckDisplacements = 0;
    LanguageCode = c.language;
    LoadLanguageTable(TableOfLanguage(c.language));
    TfrmTiendo w;
    w.FormActivate();
    ::unsetenv("VEK_FAKE_FLAGS");
    ::unsetenv("VEK_FAKE_PROGRAM_DIR");
    ASSERT_EQ(w.Outcome(), RunOutcome::Finished);
    EXPECT_EQ(m.AnalysisPassed, 1);
    EXPECT_TRUE(messages.messages.empty());
    const int n = w.ListBox1->count();
    ASSERT_GT(n, 4);
    const auto line = [&](int k) { return w.ListBox1->item(n - k)->text().toStdString(); };
    EXPECT_EQ(line(4), AcceptanceLine(1));
    EXPECT_EQ(line(3), c.line);
    EXPECT_EQ(line(1), RunLogRuledLine());
    w.ListBox1->scrollToBottom();
    if (!pngDir.isEmpty())
      w.grab().save(QString::fromLatin1(pngDir) + "/progress-unchecked-" + c.png + ".png");
  }
  LanguageCode = language;
  LoadLanguageTable(kTableEnglish);
}

TEST_F(RunWindows, CancelButtonStopsTheRunAndClosesWithoutSaving) {
  RunFolders f;
  Open(f);
  Model().RunCount = 5;
  const TModel before = Model();
  TfrmTiendo w;
  QTimer::singleShot(0, &w, [&] { w.Bt_Huy->click(); });
  w.FormActivate();
  EXPECT_EQ(w.Outcome(), RunOutcome::Cancelled);
  EXPECT_EQ(w.result(), QDialog::Rejected);
  EXPECT_EQ(saves, 0);
  EXPECT_TRUE(Model() == before);
  EXPECT_EQ(w.ListBox1->item(w.ListBox1->count() - 2)->text().toStdString(), RunCancelledLine());
}

// The window holds the drawing control out of sight and lends it to the drawing step: the
// library draws into it and the run saves its document beside the model.
TEST_F(RunWindows, ProgressWindowLendsItsDrawingControl) {
  const std::string fakes = VEK_RUN_FAKES;
  RunFolders f({{"libVekslvlkDll.so", fakes + "/libVekslvlkDll.so"},
                {"libvekdwg.so", fakes + "/libvekdwg.so"}});
  ::setenv("VEK_FAKE_PROGRAM_DIR", f.Prog("").c_str(), 1);
  const std::string path = Open(f);
  TModel& m = Model();
  m.RunFromScratch = m.RunCombine = m.CheckOverallStability = m.CheckLocalStability = 0;
  m.RunConnections = 0;
  m.RunDrawings = m.AnalysisPassed = 1;
  testsupport::WriteBytes(Companion(path, ".khu"), "TEP TIN SO LIEU VE KHUNG\r\n0 0\r\n");
  TfrmTiendo w;
  ASSERT_NE(w.VDRAW, nullptr);
  EXPECT_EQ(w.VDRAW->objectName(), "VDRAW");
  EXPECT_EQ(w.VDRAW->geometry(), QRect(312, 400, 121, 33));
  w.show();
  w.FormActivate();
  ::unsetenv("VEK_FAKE_PROGRAM_DIR");
  EXPECT_FALSE(w.VDRAW->isVisible());
  const auto& figures = w.VDRAW->Control().Document().Figures();
  ASSERT_EQ(figures.size(), 1u);
  EXPECT_EQ(figures[0].layer, "DuongBao");
  EXPECT_TRUE(w.VDRAW->Control().ViewWindow().has_value());  // the library's zoom to extents
  EXPECT_TRUE(std::filesystem::exists(Companion(path, ".dxf")));
}

}  // namespace
}  // namespace vek
