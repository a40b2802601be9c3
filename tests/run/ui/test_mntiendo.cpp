// The progress window over the run engine, offscreen.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

#include <QRegularExpression>
#include <QTextLayout>

#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

#include "common/companion.h"
#include "common/ui/formkit.h"
#include "common/connresults.h"
#include "common/runlog.h"
#include "common/ui/untranslation.h"
#include "platform/vdraw/ui/vdrawview.h"
#include "run/rundriver.h"
#include "run/runjournal.h"
#include "model/modelchange.h"
#include "run/ui/mnluachon.h"
#include "run/ui/mntiendo.h"
#include "run/ui/runcommands.h"
#include "runwindows.h"
#include "common/platform/termination.h"
#include "tests/support/bytes.h"
#include "tests/support/childprocess.h"
#include "tests/support/dialoglayout.h"
#include "tests/support/modelbuilders.h"

namespace vek {
namespace {

using namespace runtest;

// The files beside a model by name: their bytes, or "<folder>".
std::map<std::string, std::string> FilesBeside(const std::string& model) {
  std::map<std::string, std::string> bytes;
  for (const auto& entry : fs::directory_iterator(fs::path(model).parent_path()))
    bytes[entry.path().filename().string()] =
        entry.is_directory() ? "<folder>" : testsupport::ReadBytes(entry.path());
  return bytes;
}

// A run of the model in the progress window that goes through, ended by OK (the model saved):
// the earlier run's files beside the model.
void RunThroughAndSave(const std::string& path) {
  TfrmTiendo earlier;
  earlier.FormActivate();
  ASSERT_EQ(earlier.Outcome(), RunOutcome::Finished);
  ASSERT_FALSE(earlier.Driver().StepFailed());
  earlier.Driver().EndRun(WriteModelFile(path));
}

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
    m.RunConnections = m.RunDrawings = 0;  // the design run alone ends with its acceptance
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

// A run in the window a step of which fails (the disk is full where the connection input is
// written), of a model with an earlier run's files beside it: OK (or Esc, closing the window)
// saves nothing, the files beside the model are the earlier run's byte for byte, the model file
// too, the model in memory is as it was before the run, and the user is told so in one message,
// in the user's language.
TEST_F(RunWindows, AFailedRunKeepsTheEarlierRunsFilesAndModel) {
  for (const std::uint8_t table : {kTableEnglish, kTableVietnamese}) {
    SCOPED_TRACE(int(table));
    RunFolders f;
    const std::string path = Open(f);
    ASSERT_NO_FATAL_FAILURE(RunThroughAndSave(path));
    // The disk full where the connection input is written (a folder in its place would stop the
    // run before it starts).
    qputenv("VEK_NO_SPACE_FOR", ".vel");
    const auto files = FilesBeside(path);
    ASSERT_GT(files.size(), 3u);
    Model().RunCount = 5;
    const TModel before = Model();
    LoadLanguageTable(table);
    saves = 0;
    messages.messages.clear();
    TfrmTiendo w;
    w.show();
    w.FormActivate();
    qunsetenv("VEK_NO_SPACE_FOR");
    EXPECT_EQ(w.Outcome(), RunOutcome::Finished);
    ASSERT_TRUE(w.Driver().StepFailed());
    if (table == kTableEnglish) {
      PressEnter(&w);
      EXPECT_EQ(w.result(), QDialog::Accepted);
    } else {
      QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
      QApplication::sendEvent(&w, &esc);
      EXPECT_EQ(w.result(), QDialog::Rejected);
    }
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(saves, 0);
    EXPECT_TRUE(FilesBeside(path) == files);
    EXPECT_TRUE(Model() == before);
    EXPECT_EQ(messages.messages, std::vector<std::string>{FormatText(18612, {path})});
    // The run is ended once.
    w.reject();
    EXPECT_EQ(messages.messages.size(), 1u);
  }
  LoadLanguageTable(kTableEnglish);
}

// The window closed after a run that went through, without its OK button (Esc, or the close
// button of its title bar): only OK saves, so the model is not saved, the files beside it are the
// earlier run's byte for byte (the solver input the run wrote again included), the model in memory
// is as it was before the run, and the user is told so in one message, once. A window dropped
// without being closed ends its run the same way on the disk.
TEST_F(RunWindows, ClosingTheWindowAfterARunPutsTheEarlierRunsFilesBack) {
  RunFolders f;
  const std::string path = Open(f);
  ASSERT_NO_FATAL_FAILURE(RunThroughAndSave(path));
  // The earlier run's solver input, which this run writes anew with other bytes.
  testsupport::WriteBytes(Companion(path, ".S2K"), "the earlier run's");
  const auto files = FilesBeside(path);
  Model().RunCount = 5;
  const TModel before = Model();
  enum class Close { Escape, CloseButton, Dropped };
  for (const Close how : {Close::Escape, Close::CloseButton, Close::Dropped}) {
    SCOPED_TRACE(static_cast<int>(how));
    saves = 0;
    messages.messages.clear();
    {
      TfrmTiendo w;
      w.show();
      w.FormActivate();
      ASSERT_EQ(w.Outcome(), RunOutcome::Finished);
      ASSERT_FALSE(w.Driver().StepFailed());
      ASSERT_NE(testsupport::ReadBytes(Companion(path, ".S2K")), "the earlier run's");
      if (how == Close::Escape) {
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&w, &esc);
      } else if (how == Close::CloseButton) {
        w.close();
      }
      if (how != Close::Dropped) {
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(w.result(), QDialog::Rejected);
        EXPECT_TRUE(Model() == before);
        EXPECT_EQ(messages.messages, std::vector<std::string>{FormatText(18616, {path})});
        // The run is ended once.
        w.reject();
        EXPECT_EQ(messages.messages.size(), 1u);
      }
    }
    EXPECT_EQ(saves, 0);
    EXPECT_TRUE(FilesBeside(path) == files);
    Model() = before;
  }
}

// A run in the window ends at its first failed step: a design whose analysis fails (the disk is
// full where the connection input is written) over a model that an earlier run accepted, with
// its connections and drawing asked for, runs neither (no connection or drawing heading in the
// list) and says once, in its closing lines, where it stopped. A run whose connections fail
// (ordinary bolts of class 5.6 in the knees: k = 1.39 > 1) goes on to its end, and the connection
// library's box of the failing joints comes after the run, never while it runs; so does the box
// of a run without a work folder of its own ($TMPDIR missing), which is not started.
TEST_F(RunWindows, AFailedStepEndsTheRunAndNoBoxComesWhileItRuns) {
  class WhenShown : public MessageSink {
   public:
    explicit WhenShown(const TfrmTiendo*& w) : w_(w) {}
    void ShowMessage(const std::string& text) override {
      shown.push_back(text);
      whileRunning.push_back(w_ && w_->Running());
    }
    bool AskYesNo(const std::string&) override { return false; }
    std::vector<std::string> shown;
    std::vector<bool> whileRunning;

   private:
    const TfrmTiendo*& w_;
  };
  const auto texts = [](const TfrmTiendo& w) {
    std::vector<std::string> t;
    for (int i = 0; i < w.ListBox1->count(); ++i)
      t.push_back(w.ListBox1->item(i)->text().toStdString());
    return t;
  };
  const auto has = [](const std::vector<std::string>& t, const std::string& start) {
    for (const std::string& line : t)
      if (line.rfind(start, 0) == 0) return true;
    return false;
  };
  struct Case {
    const char* from;  // a text of the example replaced by `to`
    const char* to;
    const char* folder;  // made where the run writes a file, or nullptr
    bool tmpMissing;
    RunOutcome outcome;
    RunStep failed;
    bool connections, drawing;  // their headings in the list
    const char* stopped;        // the line before the analysis' closing lines ("" for none)
  };
  const Case cases[] = {
      {"LOAI=3 RK=56000", "LOAI=3 RK=56000", ".vel", false, RunOutcome::Finished,
       RunStep::Analysis, false, false,
       " + Lần chạy dừng ở bước phân tích tính toán bị lỗi; các bước sau không chạy."},
      {"LOAI=3 RK=56000", "LOAI=1 RK=21000", nullptr, false, RunOutcome::Finished,
       RunStep::None, true, true, ""},
      {"LOAI=3 RK=56000", "LOAI=3 RK=56000", nullptr, true, RunOutcome::NotStarted,
       RunStep::None, false, false, ""},
  };
  LoadLanguageTable(kTableVietnamese);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.to) + (c.folder ? c.folder : "") + (c.tmpMissing ? " no tmp" : ""));
    RunFolders f;
    const std::string path = f.Model("portal-24m.vef");
    std::string text = testsupport::ReadBytes(std::string(VEK_EXAMPLES_DIR) + "/portal-24m.vef");
    text.replace(text.find(c.from), std::strlen(c.from), c.to);
    testsupport::WriteBytes(path, text);
    ASSERT_TRUE(OpenModelFile(path));
    Model().RunFromScratch = 1;
    ASSERT_NO_FATAL_FAILURE(RunThroughAndSave(path));
    ASSERT_EQ(Model().AnalysisPassed, 1);
    // The disk full where the file is written (a folder in its place would stop the run before
    // it starts).
    if (c.folder) qputenv("VEK_NO_SPACE_FOR", c.folder);
    const QByteArray tmp = qgetenv("TMPDIR");
    if (c.tmpMissing) qputenv("TMPDIR", (f.Root() / "missing").string().c_str());
    const TfrmTiendo* running = nullptr;
    WhenShown boxes(running);
    InstallMessageSink(&boxes);
    {
      TfrmTiendo w;
      running = &w;
      w.show();
      w.FormActivate();
      running = nullptr;
      qunsetenv("VEK_NO_SPACE_FOR");
      EXPECT_EQ(w.Outcome(), c.outcome);
      EXPECT_EQ(w.Driver().FailedStep(), c.failed);
      const std::vector<std::string> t = texts(w);
      EXPECT_EQ(has(t, "Tính toán liên kết."), c.connections);
      EXPECT_EQ(has(t, "Xuất bản vẽ sang Autocad."), c.drawing);
      if (*c.stopped) {
        ASSERT_GE(t.size(), 4u);
        EXPECT_EQ(t[t.size() - 4], c.stopped);
        EXPECT_EQ(t[t.size() - 2], "          Có lỗi khi phân tích tính toán       ");
      }
      if (c.outcome == RunOutcome::Finished) w.reject();
    }
    InstallMessageSink(&messages);
    if (c.tmpMissing) {
      if (tmp.isNull()) qunsetenv("TMPDIR");
      else qputenv("TMPDIR", tmp);
    }
    EXPECT_FALSE(boxes.shown.empty());
    for (std::size_t i = 0; i < boxes.shown.size(); ++i)
      EXPECT_FALSE(boxes.whileRunning[i]) << boxes.shown[i];
  }
  LoadLanguageTable(kTableEnglish);
}

// A run in the window that its readiness checks refuse (a bar of zero length) over a model an
// earlier run accepted changes nothing: OK saves nothing, every file beside the model stays as it
// was, the model in memory is as it was before the run (still accepted), and no box comes: the
// log said why.
TEST_F(RunWindows, ARefusedRunChangesNothing) {
  RunFolders f;
  const std::string path = Open(f);
  Model().RunDesign = 1;
  Model().IterationCount = 5;
  ASSERT_NO_FATAL_FAILURE(RunThroughAndSave(path));
  ASSERT_EQ(Model().AnalysisPassed, 1);
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(fs::path(path).parent_path()))
    files[entry.path().filename().string()] = testsupport::ReadBytes(entry.path());
  // Node 4 (24, 0, 0) moved onto node 5 (24, 0, 7.5): bar 4 between them has no length.
  TModel& m = Model();
  for (TGraphPoint& n : m.Nodes)
    if (n.Number == 4) n.Z = 7.5f;
  const TModel before = Model();
  saves = 0;
  messages.messages.clear();
  TfrmTiendo w;
  w.show();
  w.FormActivate();
  EXPECT_EQ(w.Driver().Refusal(), RunRefusal::Readiness);
  EXPECT_FALSE(w.Driver().RefusalReason().empty());
  PressEnter(&w);
  EXPECT_EQ(w.result(), QDialog::Accepted);
  EXPECT_EQ(saves, 0);
  std::map<std::string, std::string> now;
  for (const auto& entry : fs::directory_iterator(fs::path(path).parent_path()))
    now[entry.path().filename().string()] = testsupport::ReadBytes(entry.path());
  EXPECT_TRUE(now == files);
  EXPECT_TRUE(Model() == before);
  EXPECT_TRUE(messages.messages.empty());
}

// A run whose earlier files cannot be kept (its journal cannot be written, as on a full disk) is
// not started: the window says why in the user's language and closes; nothing is saved or changed.
TEST_F(RunWindows, ARunWhoseEarlierFilesCannotBeKeptIsNotStarted) {
  for (const std::uint8_t table : {kTableEnglish, kTableVietnamese}) {
    SCOPED_TRACE(int(table));
    RunFolders f;
    const std::string path = Open(f);
    const std::string before = testsupport::ReadBytes(path);
    LoadLanguageTable(table);
    saves = 0;
    messages.messages.clear();
    qputenv("VEK_NO_SPACE_FOR", "#journal.new");
    TfrmTiendo w;
    w.show();
    w.FormActivate();
    qunsetenv("VEK_NO_SPACE_FOR");
    EXPECT_EQ(w.Outcome(), RunOutcome::NotStarted);
    // The reason in the user's language too.
    EXPECT_NE(Say(w.Driver().NotStartedReason()).find(FormatText(
                  kTextCannotWriteJournal, {RunJournalFolder(path), std::strerror(ENOSPC)})),
              std::string::npos);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(saves, 0);
    EXPECT_EQ(testsupport::ReadBytes(path), before);
    EXPECT_FALSE(fs::exists(RunJournalFolder(path)));
    EXPECT_EQ(messages.messages, std::vector<std::string>{FormatText(
                                     18613, {path, Say(w.Driver().NotStartedReason())})});
  }
  LoadLanguageTable(kTableEnglish);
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

// A step's time (and a check's "OK") stands apart from its text in the list, whether the line fits
// in one row or wraps, in either language: measured in the list's font and laid out as the list
// lays it out, the stamp begins a row or stands at least one blank's width after the text.
TEST_F(RunWindows, TimeStampsStandApartFromTheirLines) {
  RunFolders f;
  Open(f);
  for (const std::uint8_t language : {kLanguageEnglish, kLanguageVietnamese}) {
    SCOPED_TRACE(int(language));
    LanguageCode = language;
    LoadLanguageTable(TableOfLanguage(language));
    TfrmTiendo w;
    w.show();
    w.FormActivate();
    ASSERT_EQ(w.Outcome(), RunOutcome::Finished);
    // A joint refused for its crane's eccentricity, as the run logs it; lines that reach the
    // stamp's column exactly, and a check's line that reaches its "OK".
    struct ToTheList : RunLogSink {
      QListWidget* list;
      explicit ToTheList(QListWidget* l) : list(l) {}
      void AddLine(const std::string& line) override {
        list->addItem(QString::fromStdString(line));
      }
    } sink(w.ListBox1);
    InstallRunLogSink(&sink);
    AddRunReportLine(1, std::string(" + Nút 3, kiểu 20: CHƯA TÍNH (")
                            .append(FormatText(3161, {"0.250", "0.335"}))
                            .append(")"));
    AddRunReportLine(1, std::string(" + Nút 12, kiểu 21: CHƯA TÍNH (").append(GetText(18666)).append(")"));
    AddRunReportLine(1, std::string(kRunLogWidth - 8, 'x'));
    AddRunReportLine(4, std::string(kRunLogWidth - 2, 'y'));
    InstallRunLogSink(nullptr);
    QApplication::processEvents();
    const QFontMetricsF fm(w.ListBox1->font());
    const int width = w.ListBox1->viewport()->width() - 6;
    const QRegularExpression stamped(QStringLiteral("(\\d\\d:\\d\\d:\\d\\d|OK)$"));
    int checked = 0, wrapped = 0;
    for (int i = 0; i < w.ListBox1->count(); ++i) {
      const QString text = w.ListBox1->item(i)->text();
      const QRegularExpressionMatch match = stamped.match(text);
      if (!match.hasMatch() || text.trimmed() == match.captured(1)) continue;
      SCOPED_TRACE(text.toStdString());
      ++checked;
      const int at = static_cast<int>(match.capturedStart(1));
      ASSERT_GT(at, 0);
      EXPECT_EQ(text[at - 1], QChar(' '));
      QTextLayout layout(text, w.ListBox1->font());
      QTextOption option;
      option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
      layout.setTextOption(option);
      layout.beginLayout();
      for (QTextLine row = layout.createLine(); row.isValid(); row = layout.createLine())
        row.setLineWidth(width);
      layout.endLayout();
      wrapped += layout.lineCount() > 1;
      const QTextLine row = layout.lineForTextPosition(at);
      if (row.textStart() == at) continue;
      int end = at;
      while (end > row.textStart() && text[end - 1] == QChar(' ')) --end;
      EXPECT_GE(row.cursorToX(at) - row.cursorToX(end), fm.horizontalAdvance(QChar(' ')) - 0.5);
    }
    EXPECT_GE(checked, 5);
    EXPECT_GE(wrapped, 1);
    w.ListBox1->scrollToBottom();
    w.grab().save(QString::fromStdString(std::string(VEK_BIN_DIR) + "/../progress-stamps-" +
                                         (language == kLanguageEnglish ? "en" : "vi") + ".png"));
  }
  LanguageCode = kLanguageVietnamese;
  LoadLanguageTable(kTableEnglish);
}

// The crane example checked with a crane eccentricity too small for a bracket (0.25 m): the messages after the run name each refused bracket by its
// type and reason in the user's language, the drawing step's by that reason too (not a value
// missing), and the run log says it in the same words.
TEST_F(RunWindows, RefusedBracketsAreNamedWithTheirReasonInTheUsersLanguage) {
  for (const std::uint8_t language : {kLanguageEnglish, kLanguageVietnamese}) {
    SCOPED_TRACE(int(language));
    RunFolders f;
    const std::string path = f.Model("portal-24m-crane.vef");
    fs::copy_file(std::string(VEK_EXAMPLES_DIR) + "/portal-24m-crane.vef", path);
    ASSERT_TRUE(OpenModelFile(path));
    TModel& m = Model();
    m.RunFromScratch = 1;
    m.IterationCount = 4;
    m.RunConnections = m.RunDrawings = 1;
    testsupport::SetConnectionTypes(m);
    for (TCauTruc& crane : m.Cranes) crane.LTam = 0.25;
    for (KieuDCT& beam : m.CraneBeams) beam.Eccentricity = 0.25;
    LanguageCode = language;
    LoadLanguageTable(TableOfLanguage(language));
    messages.messages.clear();
    TfrmTiendo w;
    w.show();
    w.FormActivate();
    ASSERT_EQ(w.Outcome(), RunOutcome::Finished);
    // The least eccentricity as the calculation wrote it in ".con" (its status and values kept
    // as they were).
    TReadDataConjunction results;
    LoadConnectionResults(results, BaseNameOf(path));
    std::string eccentricity, least;
    for (const TConjunction& r : results.Records)
      if (r.Group == 1 && r.TypeCode == 20) {
        ASSERT_EQ(r.Text.rfind("KHONG TINH: ", 0), 0u) << r.Text;
        ASSERT_TRUE(ReadBracketEccentricityReason(r.Text.substr(12), eccentricity, least));
      }
    EXPECT_EQ(eccentricity, "0.250");
    EXPECT_GT(std::stod(least), 0.25);
    const std::string reason = FormatText(3161, {eccentricity, least});
    const std::string computed = FormatText(18661, {"20"}) + reason + ")";
    const std::string drawn = std::string("(20: ").append(GetText(18662)) + ": " + reason + ")";
    ASSERT_EQ(messages.messages.size(), 2u);
    const std::string& failed = messages.messages[0];
    const std::string& left = messages.messages[1];
    EXPECT_EQ(failed.rfind(GetText(18620), 0), 0u) << failed;
    EXPECT_EQ(left.rfind(GetText(18621), 0), 0u) << left;
    // Both brackets of the frame, each with its reason.
    for (const auto& [message, item] : {std::pair{&failed, &computed}, {&left, &drawn}}) {
      SCOPED_TRACE(*message);
      std::size_t count = 0;
      for (std::size_t at = message->find(*item); at != std::string::npos;
           at = message->find(*item, at + 1))
        ++count;
      EXPECT_EQ(count, 2u);
      for (const char* raw : {"LECHTAM", "VAI COT", "THIEU", "CHUA TINH", "KHONG", "{#"})
        EXPECT_EQ(message->find(raw), std::string::npos) << raw;
      EXPECT_EQ(testsupport::HasVietnameseLetter(QString::fromStdString(*message)),
                language == kLanguageVietnamese);
    }
    // The log names them alike, each line wholly in the user's language.
    const auto logged = w.ListBox1->findItems(
        QString::fromStdString(": " + GetText(18662) + " (" + reason + ")"), Qt::MatchContains);
    EXPECT_EQ(logged.size(), 2);
    for (const QListWidgetItem* item : logged)
      EXPECT_EQ(testsupport::HasVietnameseLetter(item->text()), language == kLanguageVietnamese)
          << item->text().toStdString();
    w.ListBox1->scrollToBottom();
    w.grab().save(QString::fromStdString(std::string(VEK_BIN_DIR) + "/../progress-refused-" +
                                         (language == kLanguageEnglish ? "en" : "vi") + ".png"));
  }
  LanguageCode = kLanguageVietnamese;
  LoadLanguageTable(kTableEnglish);
}


// The shell's save as the main window's: the model written to its file.
class WritingShell : public RecordingShell {
 public:
  bool SaveModel() override {
    if (!WriteModelFile(Model().DataFileName)) return false;
    ModelSaved();
    return true;
  }
};

// The run saves the model before its steps (the libraries read the file), with the options of
// the run options' OK and an edit not saved. A run closed unsaved then leaves the model file as it was before
// the run button, byte for byte, and the model in memory as the user had it: an edit not saved
// before the button stays in memory, marked changed, so that File > New asks.
TEST_F(RunWindows, AnUnsavedCloseLeavesTheModelFileAsBeforeTheRunButton) {
  for (const bool edited : {true, false}) {
    SCOPED_TRACE(edited ? "an edit not saved" : "no edit");
    RunFolders f;
    const std::string path = Open(f);
    const std::string file = testsupport::ReadBytes(path);
    WritingShell shell;
    if (edited) {
      Model().WindCsn = 1.4;
      ModelChanged();
    }
    const TModel before = Model();
    bool ran = false;
    PrepareRunOptions() = [&ran](TfrmLuachon& options) {
      options.showProgress = [&options, &ran] {
        TfrmTiendo w(nullptr, options.ProgressHooks());
        w.SetModelBeforeRun(&options.BeforeRun());
        w.show();
        w.FormActivate();
        ran = w.Outcome() == RunOutcome::Finished;
        w.reject();
      };
      QTimer::singleShot(0, &options, [&options] {
        options.Ed_SoLanLap->setValue(3);
        options.BtnOK->click();
      });
    };
    MnTinhtoanClick();
    PrepareRunOptions() = nullptr;
    EXPECT_TRUE(ran);
    EXPECT_EQ(testsupport::ReadBytes(path), file);
    EXPECT_TRUE(Model() == before);
    EXPECT_EQ(Model().Modified != 0, edited);
  }
}

// The run options closed without a run (Cancel, Esc) leave the model file as it was before the
// run button (an edit not saved is saved by the run, not by the button), and the model in memory
// as the user had it, marked changed, so that closing the window asks.
TEST_F(RunWindows, RunOptionsClosedWithoutARunLeaveTheModelFileAsBeforeTheRunButton) {
  for (const bool edited : {true, false}) {
    for (const bool escape : {false, true}) {
      SCOPED_TRACE(std::string(edited ? "an edit not saved" : "no edit") +
                   (escape ? ", Esc" : ", Cancel"));
      RunFolders f;
      const std::string path = Open(f);
      const std::string file = testsupport::ReadBytes(path);
      WritingShell shell;
      if (edited) {
        Model().WindCsn = 1.4;
        ModelChanged();
      }
      const TModel before = Model();
      std::string saved;
      int progress = 0;
      PrepareRunOptions() = [&](TfrmLuachon& options) {
        options.showProgress = [&progress] { ++progress; };
        QTimer::singleShot(0, &options, [&options, &saved, &path, escape] {
          saved = testsupport::ReadBytes(path);
          options.Ed_SoLanLap->setValue(3);
          if (escape) {
            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(&options, &esc);
          } else {
            options.BtnCancel->click();
          }
        });
      };
      MnTinhtoanClick();
      PrepareRunOptions() = nullptr;
      EXPECT_EQ(progress, 0);
      // Nothing was saved before the dialog showed: the run saves an edit with its options.
      EXPECT_EQ(saved, file);
      EXPECT_EQ(testsupport::ReadBytes(path), file);
      EXPECT_TRUE(Model() == before);
      EXPECT_EQ(Model().Modified != 0, edited);
      EXPECT_TRUE(messages.messages.empty()) << messages.messages.front();
    }
  }
}

// A model opened through a link of the user's (a folder of links to a project's models): the run
// in the window writes its files beside the file the link leads to, and its OK saves the model to
// the file the link led to when the run began, even where, before the OK, the link is pointed
// elsewhere or the model's folder is renamed and a link to another folder left at its name; the
// link stays as it stands, and nothing in the link's folder or in the other folder changes.
TEST_F(RunWindows, AModelOpenedThroughALinkIsSavedToTheFileTheLinkLedTo) {
  const auto entries = [](const fs::path& folder) {
    std::map<std::string, std::string> bytes;
    for (const auto& entry : fs::directory_iterator(folder))
      bytes[entry.path().filename().string()] =
          fs::is_symlink(entry.symlink_status()) ? "-> " + fs::read_symlink(entry.path()).string()
                                                 : testsupport::ReadBytes(entry.path());
    return bytes;
  };
  enum class Change { None, LinkPointedElsewhere, FolderSwappedForLink };
  for (const Change change : {Change::None, Change::LinkPointedElsewhere, Change::FolderSwappedForLink}) {
    SCOPED_TRACE(static_cast<int>(change));
    RunFolders f;
    const std::string model = f.Model("portal-24m.vef");
    fs::copy_file(std::string(VEK_EXAMPLES_DIR) + "/portal-24m.vef", model);
    const fs::path links = f.Root() / "links", other = f.Root() / "other";
    fs::create_directories(links);
    fs::create_directories(other);
    const std::string link = (links / "frame.vef").string();
    fs::create_symlink("../model/portal-24m.vef", link);
    testsupport::WriteBytes((other / "frame.vef").string(), "someone else's model");
    ASSERT_TRUE(OpenModelFile(link));
    ASSERT_EQ(Model().DataFileName, link);
    Model().RunFromScratch = 1;
    Model().RunDesign = 0;
    Model().IterationCount = 1;
    const std::string before = testsupport::ReadBytes(model);
    const WritingShell writing;
    TfrmTiendo w;
    w.FormActivate();
    ASSERT_EQ(w.Outcome(), RunOutcome::Finished);
    ASSERT_FALSE(w.Driver().StepFailed());
    // Where the model's folder stands when the run ends.
    fs::path folder = fs::path(model).parent_path();
    if (change == Change::LinkPointedElsewhere) {
      fs::create_symlink("../other/frame.vef", links / "planted");
      fs::rename(links / "planted", link);
    } else if (change == Change::FolderSwappedForLink) {
      fs::rename(folder, f.Root() / "moved");
      fs::create_directory_symlink(other, folder);
      folder = f.Root() / "moved";
    }
    const auto linksBefore = entries(links), otherBefore = entries(other);
    PressEnter(&w);
    EXPECT_EQ(w.result(), QDialog::Accepted);
    // Saved where the link led (its run count and results are new), the run's files beside it.
    const fs::path saved = folder / "portal-24m.vef";
    EXPECT_NE(testsupport::ReadBytes(saved), before);
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(saved)));
    EXPECT_TRUE(fs::exists(folder / "portal-24m.S2K"));
    EXPECT_FALSE(fs::exists(RunJournalFolder(saved.string())));
    EXPECT_TRUE(entries(links) == linksBefore);
    EXPECT_TRUE(entries(other) == otherBefore);
    EXPECT_EQ(testsupport::ReadBytes((other / "frame.vef").string()), "someone else's model");
  }
}

// A run in the window killed outright (SIGKILL) before its first step, while it solves or
// designs, or while its window waits for OK after the run, over a model with an edit not saved and
// its design asked for in the run options: once the next start has rolled it back, the folder
// holds the earlier run's files and the model file as they were before the run button, byte for
// byte. The run's save of the model (the edit and the options) is kept in the journal before it is
// written, as the command line's run keeps every file it writes. The window's run is a process of
// its own: this test started again (VEK_WINDOW_RUN_KILLED names the model and where it is killed).
TEST_F(RunWindows, AWindowsRunKilledAtAnyMomentLeavesTheFilesAsBeforeTheRunButton) {
  constexpr const char* kChild = "VEK_WINDOW_RUN_KILLED";
  constexpr std::string_view kAtOk = "the window's OK";
  if (const char* asked = std::getenv(kChild)) {
    // The window's run: "<stop>|<model>".
    testsupport::DefaultSignals();
    const std::string_view said = asked;
    const std::string stop(said.substr(0, said.find('|')));
    const std::string model(said.substr(said.find('|') + 1));
    RunFolders f;
    if (!OpenModelFile(model)) ::_exit(4);
    if (stop != kAtOk) {
      ::setenv("VEK_STOP_AT", (stop + ":KILL").c_str(), 1);
      ReadStopPointForRun();
    }
    const WritingShell shell;
    Model().WindCsn = 1.4;
    ModelChanged();
    PrepareRunOptions() = [](TfrmLuachon& options) {
      QTimer::singleShot(0, &options, [&options] {
        options.Ck_TkeKtra->setChecked(true);
        options.Ed_SoLanLap->setValue(2);
        options.BtnOK->click();
      });
    };
    // The progress window after a run that went through, waiting for OK.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<TfrmTiendo*>(w);
            p && p->isVisible() && !p->Running() && p->ListBox1->count() > 0) {
          // (A run that did not go through is not the one asked for.)
          if (p->Outcome() != RunOutcome::Finished || p->Driver().StepFailed()) ::_exit(6);
          ::raise(SIGKILL);
        }
    });
    watch.start(10);
    MnTinhtoanClick();
    ::_exit(3);
  }
  RunFolders f;
  const std::string path = Open(f);
  ASSERT_NO_FATAL_FAILURE(RunThroughAndSave(path));
  const auto files = FilesBeside(path);
  const std::string restored =
      FormatText(kTextFoundInterruptedRun, {path, GetText(kTextEarlierRestored)});
  const std::string self = fs::read_symlink("/proc/self/exe").string();
  const std::string filter =
      "--gtest_filter=RunWindows.AWindowsRunKilledAtAnyMomentLeavesTheFilesAsBeforeTheRunButton";
  for (const std::string_view stop :
       {std::string_view("kept"), std::string_view("solved"), std::string_view("designed"), kAtOk}) {
    SCOPED_TRACE(stop);
    // (The child's environment is made before it is forked: it only starts the test again.)
    std::vector<std::string> variables = {std::string(kChild) + "=" + std::string(stop) + "|" + path};
    for (char** v = environ; *v; ++v)
      if (std::string_view(*v).rfind(kChild, 0) != 0) variables.emplace_back(*v);
    std::vector<char*> envp;
    for (std::string& v : variables) envp.push_back(v.data());
    envp.push_back(nullptr);
    std::string arg0 = self, arg1 = filter;
    char* argv[] = {arg0.data(), arg1.data(), nullptr};
    const pid_t child = ::fork();
    if (child == 0) {
      ::execve(self.c_str(), argv, envp.data());
      ::_exit(127);
    }
    const int status = testsupport::WaitForChild(child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << (WIFEXITED(status) ? "exit " + std::to_string(WEXITSTATUS(status)) : "no exit");
    EXPECT_EQ(Say(RecoverInterruptedRun(path)), restored);
    const auto now = FilesBeside(path);
    std::string differ;
    for (const auto& [name, bytes] : now)
      if (!files.count(name) || files.at(name) != bytes) differ += " " + name;
    for (const auto& [name, bytes] : files)
      if (!now.count(name)) differ += " -" + name;
    EXPECT_TRUE(differ.empty()) << differ;
  }
}

// The run in the window saves the model (an edit, the options) once its journal keeps the model
// file: a save that fails (the disk full at the model file) starts no run. The save names the
// file and the system's reason, the window says the run was not started, and the model file and
// everything beside it stay as they were.
TEST_F(RunWindows, ARunWhoseModelCannotBeSavedIsNotStarted) {
  RunFolders f;
  const std::string path = Open(f);
  const auto files = FilesBeside(path);
  const WritingShell shell;
  Model().WindCsn = 1.4;
  ModelChanged();
  qputenv("VEK_NO_SPACE_FOR", ".vef");
  {
    const TfrmLuachon options;
    TfrmTiendo w(nullptr, options.ProgressHooks());
    w.show();
    w.FormActivate();
    EXPECT_EQ(w.Outcome(), RunOutcome::NotStarted);
  }
  qunsetenv("VEK_NO_SPACE_FOR");
  EXPECT_EQ(messages.messages,
            (std::vector<std::string>{
                GetText(2900) + " (" + path + ": " + std::strerror(ENOSPC) + ")",
                FormatText(18613, {path, GetText(18615)})}));
  EXPECT_TRUE(FilesBeside(path) == files);
}

}  // namespace
}  // namespace vek
