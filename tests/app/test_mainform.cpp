#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDockWidget>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>
#include <sys/wait.h>
#include <unistd.h>

#include "app/about.h"
#include "app/childwin.h"
#include "app/frmrun.h"
#include "apptest.h"
#include "common/companion.h"
#include "common/modellock.h"
#include "common/ui/cdquery.h"
#include "common/ui/dtopen.h"
#include "common/ui/mnpatai.h"
#include "common/ui/qtmessagesink.h"
#include "loads/loadcases.h"
#include "loads/loadcommands.h"
#include "loads/mnthtai.h"
#include "loads/mnttpb.h"
#include "model/modelfile.h"
#include "view/viewstate.h"
#include "run/ui/mntiendo.h"
#include "view/graph3d.h"
#include "view/mnthamso.h"
#include "view/viewcommands.h"

namespace vek::apptest {
namespace {

QString MenuTitle(TMainForm& f, const char* name) { return f.findChild<QMenu*>(name)->title(); }

TEST_F(AppTest, StartsInVietnameseWithoutAModel) {
  TMainForm& f = Start();
  EXPECT_EQ(LanguageCode, 1);
  EXPECT_EQ(MenuTitle(f, "MnTep").toStdString(), "Tệp");
  EXPECT_EQ(f.Item("FileSaveItem")->text().toStdString(), "Ghi tệp");
  EXPECT_EQ(f.Item("BtSave")->toolTip().toStdString(), "Ghi tệp hiện thời");
  EXPECT_EQ(f.windowTitle().toStdString(),
            "VEK - Chương trình thiết kế khung thép tiền chế tiết diện chữ I");
  EXPECT_EQ(MainCaptionText, f.windowTitle().toStdString());
  ASSERT_EQ(f.ModelCommandGroup().size(), 37);
  for (QAction* a : f.ModelCommandGroup()) EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
  EXPECT_TRUE(f.Item("FileOpenItem")->isEnabled());
  EXPECT_TRUE(f.ViewWindows().isEmpty());
  EXPECT_FALSE(f.Tw97->isVisible());
  EXPECT_FALSE(f.TBToolbar3->isVisible());
  EXPECT_TRUE(f.TBToolbar1->isVisible());
  for (const char* b : {"BtSodoKC", "BtAnimate", "btBdTai", "btBdChuyenVi", "btbdPhanLuc",
                        "btBdNLThanh", "btBdtkDam", "btBdtkCot"})
    EXPECT_FALSE(f.Item(b)->isVisible()) << b;
  // No settings file is written before the first view window.
  EXPECT_FALSE(fs::exists(dir / "Vek.ini"));
  EXPECT_EQ(&Shell(), static_cast<AppShell*>(&f));
}

// The language of "Vek.ini", read by its key wherever it stands in MAUSAC.
TEST_F(AppTest, LanguageFromTheSettingsFile) {
  struct Case {
    const char* ini;
    std::uint8_t before, after;
  } cases[] = {
      {"[MAUSAC]\r\nNGONNGU=ANH\r\n", 1, 2},
      {"[TYLE]\r\nBDT=1\r\n[MAUSAC]\r\nLUOI=1\r\nNGONNGU = ANH\r\nBGR=0\r\n", 1, 2},
      {"[MAUSAC]\r\nNGONNGU=VIET\r\n", 2, 1},
      {"[MAUSAC]\r\nNGONNGU=PHAP\r\n", 2, 2},  // another value keeps the language in force
      {"[TYLE]\r\nNGONNGU=ANH\r\n", 1, 1},     // not in MAUSAC
  };
  for (const Case& c : cases) {
    WriteBytes(dir / "Vek.ini", c.ini);
    LanguageCode = c.before;
    form.reset();
    Start();
    EXPECT_EQ(LanguageCode, c.after) << c.ini;
  }
}

TEST_F(AppTest, EnglishAppliesToTheMainWindowAndToFormsMadeAfterIt) {
  WriteBytes(dir / "Vek.ini", "[MAUSAC]\r\nNGONNGU=ANH\r\n");
  TMainForm& f = Start();
  EXPECT_EQ(MenuTitle(f, "MnTep").toStdString(), "File");
  EXPECT_EQ(f.Item("FileSaveAsItem")->text().toStdString(), "Save As...");
  EXPECT_EQ(f.Item("Mn2CS")->text().toStdString(), "Two Windows");
  EXPECT_EQ(f.findChild<QToolButton*>("SBt7")->toolTip().toStdString(), "Support");
  // The caption of a new model in the language of the settings from the start.
  EXPECT_EQ(f.windowTitle().toStdString(), "VEK - Analysis and Design Structure Program");
  TfrmAbout about(&f);
  EXPECT_EQ(about.windowTitle().toStdString(), "About");
  EXPECT_EQ(about.BtnOK->text().toStdString(), "&Thanks");
  // The credits do not change with the language.
  EXPECT_EQ(about.ScrollCredits->Credits, AboutCredits());
}

// Every caption is in the user's language from the first paint and follows a switch at once:
// the main window's (a new model's, a file's) and the view's, whichever plane it shows, with its
// level, and whoever set it (a preset, the mouse).
TEST_F(AppTest, CaptionsFollowTheLanguageFromTheStartAndAtTheSwitch) {
  const auto view = [this] {
    return form->MdiArea->subWindowList()[0]->windowTitle().trimmed().toStdString();
  };
  for (const bool english : {true, false}) {
    SCOPED_TRACE(english);
    WriteBytes(dir / "Vek.ini", english ? "[MAUSAC]\r\nNGONNGU=ANH\r\n" : "[MAUSAC]\r\n");
    LanguageCode = kLanguageVietnamese;
    form.reset();
    TMainForm& f = Start();
    EXPECT_EQ(f.windowTitle().toStdString(),
              english ? "VEK - Analysis and Design Structure Program"
                      : "VEK - Chương trình thiết kế khung thép tiền chế tiết diện chữ I");
    const std::string path = dir.string() + (english ? "/en.vef" : "/vi.vef");
    fs::copy_file(fs::path(VEK_EXAMPLES_DIR) / "portal-24m.vef", path);
    ASSERT_TRUE(f.MRUListClick(path));
    // The frame lies in the XZ plane.
    EXPECT_EQ(view(), english ? "XZ plane" : "Xem XZ");
    const auto toOther = [&] { english ? f.MnVietNamClick() : f.MnAnhClick(); };
    const auto back = [&] { english ? f.MnAnhClick() : f.MnVietNamClick(); };
    // The views draw again at the switch: the title a result or load view writes into its
    // picture is in the new language at once.
    const int painted = f.Graph[1]->PaintCount;
    toOther();
    EXPECT_GT(f.Graph[1]->PaintCount, painted);
    EXPECT_EQ(f.windowTitle().toStdString(), (english ? "VEK [Tệp tin - " : "VEK [File - ") + path + "]");
    EXPECT_EQ(view(), english ? "Xem XZ" : "XZ plane");
    back();
    ViewState().PlaneLevelXY = "4.000";
    f.ViewPlaneXY();
    EXPECT_EQ(view(), english ? "XY plane, Z=4.000" : "Xem XY, Z=4.000");
    toOther();
    EXPECT_EQ(view(), english ? "Xem XY, Z=4.000" : "XY plane, Z=4.000");
    f.SetFirstViewCaption(GetText(46));  // the mouse turned the view into the YZ plane
    back();
    EXPECT_EQ(view(), english ? "YZ plane" : "Xem YZ");
    f.grab().save(QString(VEK_BUILD_DIR) + "/main-window-captions-" + (english ? "en" : "vi") +
                  ".png");
  }
}

TEST_F(AppTest, AboutBoxScrollsItsCreditsAndCloses) {
  TMainForm& f = Start();
  TfrmAbout about(&f);
  EXPECT_EQ(about.windowTitle().toStdString(), "Thông tin về chương trình");
  EXPECT_EQ(about.BtnOK->text().toStdString(), "Cảm ơn");
  EXPECT_EQ(about.size(), QSize(313, 217));
  EXPECT_EQ(about.ScrollCredits->geometry(), QRect(3, 4, 306, 187));
  EXPECT_EQ(about.BtnOK->geometry(), QRect(117, 192, 80, 25));
  const QStringList credits = about.ScrollCredits->Credits;
  ASSERT_FALSE(credits.isEmpty());
  EXPECT_EQ(credits.front().toStdString(), "VEK 2005");
  const int before = about.ScrollCredits->Offset();
  about.ScrollCredits->Step();
  EXPECT_EQ(about.ScrollCredits->Offset(), before + 1);
  OnNextModal([](QDialog* d) { static_cast<TfrmAbout*>(d)->BtnOK->click(); });
  EXPECT_EQ(about.exec(), QDialog::Accepted);
}

TEST_F(AppTest, SplashShowsTheStartPictureWithoutBorder) {
  TfrmRun splash;
  EXPECT_EQ(splash.size(), QSize(400, 266));
  EXPECT_TRUE(splash.windowFlags() & Qt::FramelessWindowHint);
  EXPECT_TRUE(splash.windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(splash.Image1->pixmap().size(), QSize(400, 266));
}

// A model file as the program's argument opens like a recent file.
TEST_F(AppTest, OpeningAModelFileSetsUpTheWindow) {
  TMainForm& f = Start();
  const std::string path = Example("portal-24m.vef");
  ASSERT_TRUE(f.MRUListClick(path));
  EXPECT_EQ(f.windowTitle().toStdString(), "VEK [Tệp tin - " + path + "]");
  EXPECT_EQ(MainCaptionText, f.windowTitle().toStdString());
  EXPECT_EQ(f.Panel2->text().toStdString(), "Tấn / Mét");
  EXPECT_EQ(f.StatusBar->text().toStdString(), "");
  EXPECT_EQ(f.ProgressBar->value(), 0);
  EXPECT_FALSE(Model().Nodes.empty());
  // Every shown item of the group but the check and results menus and the lock (no results of
  // the model yet); the hidden view buttons and menus come with the view commands.
  for (QAction* a : f.ModelCommandGroup()) {
    // The display and settings buttons wait for their dialogs.
    const bool waiting = a == f.Item("BtThamso") || a == f.Item("BtCauhinh");
    if (a->isVisible() && a != f.Item("MnKtra") && a != f.Item("MnKetqua") &&
        a != f.Item("BtKhoa") && !waiting) {
      EXPECT_TRUE(a->isEnabled()) << a->text().toStdString();
    }
  }
  // A design problem without a finished analysis: unlocked, design menu on, check and results off.
  EXPECT_TRUE(f.Item("MnThietke")->isEnabled());
  EXPECT_FALSE(f.Item("MnKtra")->isEnabled());
  EXPECT_FALSE(f.Item("MnKetqua")->isEnabled());
  EXPECT_FALSE(f.Item("BtKhoa")->isEnabled());
  EXPECT_EQ(Model().ModelLocked, 0);
  EXPECT_TRUE(f.Tw97->isVisible());
  ASSERT_EQ(f.ViewWindows().size(), 1);
  // The frame lies in the XZ plane and is shown in it, under the caption of that view.
  EXPECT_EQ(f.ViewWindows()[0]->windowTitle().toStdString(), "Xem XZ");
  EXPECT_EQ(f.MdiArea->subWindowList()[0]->windowTitle().trimmed().toStdString(), "Xem XZ");
  EXPECT_EQ(f.Graph[1]->Theta(), 90);
  EXPECT_EQ(f.Graph[1]->Phi(), 0);
  EXPECT_EQ(Program().ActiveView, 1);
  // Opening writes no hand-over file; the recent-file list names the model.
  EXPECT_FALSE(fs::exists(dir / "vekin.sys"));
  EXPECT_EQ(ReadBytes(dir / "config" / "Vekcfg.ini"), "[Files]\r\nFile1=" + path + "\r\n");
  ASSERT_EQ(f.MRUList.Items().size(), 1u);
  EXPECT_NE(f.findChild<QAction*>("TBMRUListItem1"), nullptr);
  // Nothing changed: closing asks nothing.
  EXPECT_TRUE(f.close());
  EXPECT_TRUE(sink->questions.empty());
  EXPECT_TRUE(sink->messages.empty());
}

TEST_F(AppTest, AFileThatDoesNotReadLeavesTheOpenModel) {
  TMainForm& f = Start();
  const std::string good = Example("portal-24m.vef");
  ASSERT_TRUE(f.MRUListClick(good));
  const std::size_t nodes = Model().Nodes.size();
  const std::string bad = (dir / "broken.vef").string();
  WriteBytes(bad, "// nothing of a model\r\n");
  EXPECT_FALSE(f.MRUListClick(bad));
  EXPECT_EQ(sink->messages.size(), 1u);
  EXPECT_EQ(Model().DataFileName, good);
  EXPECT_EQ(Model().Nodes.size(), nodes);
  EXPECT_EQ(f.windowTitle().toStdString(), "VEK [Tệp tin - " + good + "]");
  EXPECT_FALSE(fs::exists(dir / "vekin.sys"));
  EXPECT_EQ(f.MRUList.Items(), std::vector<std::string>{good});
  EXPECT_EQ(f.ViewWindows().size(), 1);
}

// A model file damaged by hand does not open, and the window neither saves it nor anything else
// over it: it stays byte for byte, also when the window closes.
TEST_F(AppTest, ADamagedModelFileIsNotOpenedNorSaved) {
  TMainForm& f = Start();
  const std::string good = Example("portal-24m.vef");
  const std::string golden = ReadBytes(good);
  ASSERT_TRUE(f.MRUListClick(good));
  const std::string bad = (dir / "damaged.vef").string();
  const std::pair<const char*, const char*> damages[] = {
      {"THTAI 2 HOATTAI1 0", "THTAI 02 HOATTAI1 0"}, {"KIEULK", "KlEULK"},
      {"TL=0,0,-1.1", "TL=0,0,-1,1"}, {"LAP=5", "LAP=1000000000"}};
  std::string text;
  for (const auto& [from, to] : damages) {
    text = golden;
    text.replace(text.find(from), std::string_view(from).size(), to);
    WriteBytes(bad, text);
    sink->messages.clear();
    EXPECT_FALSE(f.MRUListClick(bad)) << to;
    ASSERT_EQ(sink->messages.size(), 1u) << to;
    EXPECT_NE(sink->messages[0].find(bad), std::string::npos) << sink->messages[0];
    EXPECT_EQ(Model().DataFileName, good);
    EXPECT_EQ(ReadBytes(bad), text) << to;
  }
  EXPECT_TRUE(f.close());
  EXPECT_EQ(ReadBytes(bad), text);
  EXPECT_EQ(ReadBytes(good), golden);
}

// A model open in another window (its lock names a live process) is not opened a second time:
// the window says who holds it and keeps its own model and lock. A lock whose process has ended is
// taken over, and the window's lock goes with its model and with the window.
TEST_F(AppTest, AModelOpenInAnotherWindowIsNotOpenedAgain) {
  TMainForm& f = Start();
  const std::string mine = Example("portal-24m.vef"), theirs = Example("two-span-kn-cm.vef");
  const ModelLockHolder self = ThisProcessAsHolder(), other{"ann", self.host, 1};
  WriteBytes(ModelLockFile(theirs), ModelLockLine(other) + "\n");
  ASSERT_TRUE(f.MRUListClick(mine));
  EXPECT_EQ(ReadBytes(ModelLockFile(mine)), ModelLockText(self));
  EXPECT_FALSE(f.MRUListClick(theirs));
  ASSERT_EQ(sink->messages.size(), 1u);
  EXPECT_EQ(sink->messages[0], ModelHeldText(theirs, other));
  EXPECT_EQ(Model().DataFileName, mine);
  EXPECT_TRUE(fs::exists(ModelLockFile(mine)));
  EXPECT_EQ(ReadBytes(ModelLockFile(theirs)), ModelLockLine(other) + "\n");
  // The same model again is this window's own.
  EXPECT_TRUE(f.MRUListClick(mine));
  EXPECT_TRUE(fs::exists(ModelLockFile(mine)));
  // The other program has ended.
  const pid_t ended = ::fork();
  if (ended == 0) ::_exit(0);
  ::waitpid(ended, nullptr, 0);
  WriteBytes(ModelLockFile(theirs), ModelLockLine({"ann", self.host, ended}) + "\n");
  EXPECT_TRUE(f.MRUListClick(theirs));
  EXPECT_EQ(Model().DataFileName, theirs);
  EXPECT_FALSE(fs::exists(ModelLockFile(mine)));
  EXPECT_EQ(ReadBytes(ModelLockFile(theirs)), ModelLockText(self));
  EXPECT_TRUE(f.close());
  EXPECT_FALSE(fs::exists(ModelLockFile(theirs)));
}

TEST_F(AppTest, AModelThatCannotBeSavedIsNotGivenUpForAnother) {
  TMainForm& f = Start();
  ASSERT_TRUE(f.MRUListClick(Example("portal-24m.vef")));
  Model().DataFileName = (dir / "gone" / "frame.vef").string();
  Model().Modified = 1;
  sink->answers = {true};
  EXPECT_FALSE(f.MRUListClick(Example("two-span-kn-cm.vef")));
  ASSERT_EQ(sink->questions.size(), 1u);
  EXPECT_EQ(sink->questions[0], GetText(1216));
  EXPECT_EQ(Model().Modified, 1);
  EXPECT_EQ(f.Panel2->text().toStdString(), "Tấn / Mét");
}

// The recent-file list: four entries, the last opened first, an entry opened again moves up.
TEST(RecentFiles, FourEntriesNewestFirstKeptBesideOtherSections) {
  TMRUList list;
  for (const char* p : {"/m/a.vef", "/m/b.vef", "/m/c.vef", "/m/d.vef", "/m/e.vef"}) list.Add(p);
  EXPECT_EQ(list.Items(), (std::vector<std::string>{"/m/e.vef", "/m/d.vef", "/m/c.vef", "/m/b.vef"}));
  list.Add("/m/c.vef");
  EXPECT_EQ(list.Items(), (std::vector<std::string>{"/m/c.vef", "/m/e.vef", "/m/d.vef", "/m/b.vef"}));

  testsupport::ScratchDir scratch;
  const fs::path ini = scratch.Path() / "Vekcfg.ini";
  WriteBytes(ini, "[Other]\r\nKey=1\r\n[Files]\r\nFile1=/old.vef\r\nFile5=/x.vef\r\n");
  ASSERT_TRUE(list.Save(ini.string()));
  EXPECT_EQ(ReadBytes(ini),
            "[Other]\r\nKey=1\r\n[Files]\r\nFile1=/m/c.vef\r\nFile2=/m/e.vef\r\nFile3=/m/d.vef\r\n"
            "File4=/m/b.vef\r\n");
  TMRUList back;
  back.Load(ini.string());
  EXPECT_EQ(back.Items(), list.Items());
  // Empty values are skipped; a missing file gives an empty list.
  WriteBytes(ini, "[Files]\r\nFile1=\r\nFile2=/b.vef\r\n");
  back.Load(ini.string());
  EXPECT_EQ(back.Items(), std::vector<std::string>{"/b.vef"});
  back.Load((scratch.Path() / "none.ini").string());
  EXPECT_TRUE(back.Items().empty());
}

// A model opened by a symbolic link and by its target is one recent file: the one opened last,
// under the name it was opened by; a list that names both holds it once.
TEST_F(AppTest, ALinkAndItsTargetAreOneRecentFile) {
  TMainForm& f = Start();
  const std::string model = Example("portal-24m.vef");
  const std::string link = (dir / "link.vef").string();
  fs::create_symlink(model, link);
  fs::create_directory(dir / "sub");
  ASSERT_TRUE(f.MRUListClick(model));
  ASSERT_TRUE(f.MRUListClick(link));
  EXPECT_EQ(f.MRUList.Items(), std::vector<std::string>{link});
  EXPECT_NE(f.findChild<QAction*>("TBMRUListItem1"), nullptr);
  EXPECT_EQ(f.findChild<QAction*>("TBMRUListItem2"), nullptr);
  ASSERT_TRUE(f.MRUListClick((dir / "sub" / ".." / "portal-24m.vef").string()));
  EXPECT_EQ(f.MRUList.Items().size(), 1u);
  ASSERT_TRUE(f.MRUListClick(model));
  EXPECT_EQ(f.MRUList.Items(), std::vector<std::string>{model});
  WriteBytes(dir / "list.ini",
             "[Files]\r\nFile1=" + link + "\r\nFile2=/m/a.vef\r\nFile3=" + model + "\r\n");
  TMRUList read;
  read.Load((dir / "list.ini").string());
  EXPECT_EQ(read.Items(), (std::vector<std::string>{link, "/m/a.vef"}));
}

// Loads given to case 1 while the view showed case 3: the view shows case 1 and the label names
// it, in either language.
TEST_F(AppTest, TheViewShowsTheCaseTheLoadsWentTo) {
  TMainForm& f = Start();
  ASSERT_TRUE(f.MRUListClick(Example("portal-24m.vef")));
  for (const bool english : {false, true}) {
    if (english) f.MnAnhClick();
    Model().CurrentLoadCase = 3;
    Model().Bars[0].Selected = 1;
    OnNextModal([](QDialog* d) {
      auto* dlg = qobject_cast<TfrmTTPB*>(d);
      if (!dlg) {
        d->reject();
        return;
      }
      dlg->ComboBox1->setCurrentIndex(0);
      dlg->Edit7->setText("-2");
      dlg->BitBtThem->click();
    });
    MnTTPBDClick();
    EXPECT_EQ(Model().CurrentLoadCase, 1);
    // "<case name>: <number>", the case's own name in either language.
    EXPECT_EQ(f.LabelTHT->text().toStdString(), Model().LoadCases[1].Name + ": 1");
  }
  f.MnVietNamClick();
  EXPECT_EQ(f.LabelTHT->text().toStdString(), Model().LoadCases[1].Name + ": 1");
  // Without a current case the label says so in the language chosen.
  Model().CurrentLoadCase = 0;
  f.SetCaseLabelText(LoadCaseLabelText());
  f.MnAnhClick();
  EXPECT_EQ(f.LabelTHT->text().toStdString(), "Load case: 0");
  f.MnVietNamClick();
}

// Without a load case the load items of the bar and the joints are greyed and say why, as a
// tooltip of the menu and in the status bar while the pointer rests on them, in the user's
// language; once a case exists they say nothing.
TEST_F(AppTest, GreyedLoadItemsSayTheyNeedALoadCase) {
  TMainForm& f = Start();
  ASSERT_TRUE(f.MRUListClick(Example("portal-24m.vef")));
  auto* loads = f.findChild<QMenu*>("MnTaitrong");
  ASSERT_NE(loads, nullptr);
  for (const bool english : {false, true}) {
    if (english) f.MnAnhClick();
    const std::string hint =
        english ? "Loads need a load case: define one first under Loads > Static Load Cases."
                : "Tải trọng cần có trường hợp tải: hãy định nghĩa trước trong Tải trọng > "
                  "Trường hợp tải.";
    Model().CurrentLoadCase = 0;
    Model().Bars[0].Selected = 1;
    emit loads->aboutToShow();
    QAction* bars = f.Item("MnTTThanh");
    EXPECT_FALSE(bars->isEnabled());
    EXPECT_EQ(bars->toolTip().toStdString(), hint);
    EXPECT_TRUE(loads->toolTipsVisible());
    bars->showStatusText(&f);
    EXPECT_EQ(f.statusBar()->currentMessage().toStdString(), hint);
    f.statusBar()->clearMessage();
    EXPECT_EQ(f.Item("MnTTNut")->statusTip().toStdString(), hint);
    Model().CurrentLoadCase = 1;
    emit loads->aboutToShow();
    EXPECT_TRUE(bars->isEnabled());
    EXPECT_TRUE(bars->statusTip().isEmpty());
  }
  f.MnVietNamClick();
}

// The status line while the pointer rests on an item of a menu (greyed or not).
std::string StatusOverItem(TMainForm& f, QMenu* menu, const char* item) {
  f.statusBar()->clearMessage();
  emit menu->aboutToShow();
  menu->popup(f.mapToGlobal(QPoint(10, 10)));
  QApplication::processEvents();
  const QPoint at = menu->actionGeometry(f.Item(item)).center();
  QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(menu->mapToGlobal(at)), Qt::NoButton,
                   Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(menu, &move);
  const std::string status = f.statusBar()->currentMessage().toStdString();
  menu->hide();
  return status;
}

// Items greyed because nothing they work on is selected say what to select, as a tooltip and in
// the status line while the pointer rests on them, in the user's language; a new model names no
// load case in the case label and its greyed load items say they need one.
TEST_F(AppTest, GreyedItemsSayWhatToSelectFirst) {
  TMainForm& f = Start();
  ASSERT_TRUE(f.MRUListClick(Example("portal-24m.vef")));
  auto* loads = f.findChild<QMenu*>("MnTaitrong");
  auto* frame = f.findChild<QMenu*>("MnSodo");
  ASSERT_NE(loads, nullptr);
  ASSERT_NE(frame, nullptr);
  for (const bool english : {false, true}) {
    if (english) f.MnAnhClick();
    SCOPED_TRACE(english ? "English" : "Vietnamese");
    const std::string bars = english
                                 ? "Select the bars first: this command works on the selected bars."
                                 : "Hãy chọn thanh trước: lệnh này làm việc với các thanh đang chọn.";
    const std::string joints =
        english ? "Select the joints first: this command works on the selected joints."
                : "Hãy chọn nút trước: lệnh này làm việc với các nút đang chọn.";
    Model().CurrentLoadCase = 1;
    for (TGraphLine& b : Model().Bars) b.Selected = 0;
    for (TGraphPoint& n : Model().Nodes) n.Selected = 0;
    EXPECT_EQ(StatusOverItem(f, loads, "MnTTThanh"), bars);
    EXPECT_FALSE(f.Item("MnTTThanh")->isEnabled());
    EXPECT_EQ(f.Item("MnTTThanh")->toolTip().toStdString(), bars);
    EXPECT_EQ(StatusOverItem(f, loads, "MnTTNut"), joints);
    EXPECT_EQ(StatusOverItem(f, frame, "MnXoaPTThanh"), bars);
    EXPECT_EQ(StatusOverItem(f, frame, "MnMoveNut"), joints);
    // Selected, they are enabled and say nothing more.
    Model().Bars[0].Selected = 1;
    emit loads->aboutToShow();
    EXPECT_TRUE(f.Item("MnTTThanh")->isEnabled());
    EXPECT_TRUE(f.Item("MnTTThanh")->statusTip().isEmpty());
    Model().Bars[0].Selected = 0;
  }
  // A new model: no case, and the case label says 0.
  Model().Modified = 0;
  OnNextModal([](QDialog* d) { d->accept(); });
  f.FileNewItemClick();
  ASSERT_TRUE(Model().Nodes.empty());
  EXPECT_EQ(f.LabelTHT->text().toStdString(), "Load case: 0");
  EXPECT_EQ(StatusOverItem(f, loads, "MnTTThanh"),
            "Loads need a load case: define one first under Loads > Static Load Cases.");
  f.MnVietNamClick();
}

TEST_F(AppTest, TheRecentFileListIsLoadedAtStartUp) {
  fs::create_directories(dir / "config");
  WriteBytes(dir / "config" / "Vekcfg.ini", "[Files]\r\nFile1=/m/a.vef\r\nFile2=/m/b.vef\r\n");
  TMainForm& f = Start();
  EXPECT_EQ(f.MRUList.Items(), (std::vector<std::string>{"/m/a.vef", "/m/b.vef"}));
  ASSERT_NE(f.findChild<QAction*>("TBMRUListItem2"), nullptr);
  EXPECT_TRUE(f.findChild<QAction*>("TBMRUListItem2")->text().endsWith("/m/b.vef"));
}

// ---------------------------------------------------------------------------------------------
// Saving and closing.

class Closing : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    Start();
    path = Example("portal-24m.vef");
    ASSERT_TRUE(form->MRUListClick(path));
    original = ReadBytes(path);
    WriteBytes(dir / "Vek.err", "x");
    WriteBytes(dir / "Vek.end", "x");
  }
  // The model as the user changed it.
  void Change() {
    Model().Nodes.front().X += 1;
    Model().Modified = 1;
  }
  std::string path, original;
};

TEST_F(Closing, AnUnchangedModelClosesWithoutAQuestion) {
  EXPECT_TRUE(form->close());
  EXPECT_TRUE(sink->questions.empty());
  EXPECT_FALSE(fs::exists(dir / "Vek.err"));
  EXPECT_FALSE(fs::exists(dir / "Vek.end"));
  EXPECT_EQ(ReadBytes(path), original);
}

TEST_F(Closing, NoClosesWithoutSaving) {
  Change();
  sink->answers = {false};
  EXPECT_TRUE(form->close());
  ASSERT_EQ(sink->questions.size(), 1u);
  EXPECT_EQ(sink->questions[0], "Tệp tin đã bị thay đổi, bạn có ghi lại không?");
  EXPECT_EQ(ReadBytes(path), original);
  EXPECT_FALSE(fs::exists(dir / "Vek.err"));
}

// Renumbering the nodes and the bars from the menu changes what is saved: closing asks.
TEST_F(Closing, RenumberingAsksBeforeClosing) {
  for (const char* command : {"MnSapXepNut", "MnSapXepThanh"}) {
    SCOPED_TRACE(command);
    form->show();
    Model().Modified = 0;
    form->Item(command)->trigger();
    EXPECT_EQ(Model().Modified, 1);
    sink->questions.clear();
    sink->answers = {false};
    EXPECT_TRUE(form->close());
    EXPECT_EQ(sink->questions.size(), 1u);
    EXPECT_EQ(ReadBytes(path), original);
  }
}

// Only the model's own changes are asked about: the display options, another current load case
// in the load-case dialog or in the picker of the load view, and zooming are ways of showing it.
TEST_F(Closing, AViewChangeClosesWithoutAQuestion) {
  ASSERT_EQ(Model().Modified, 0);
  ASSERT_GE(Model().LoadCaseCount, 2);
  OnNextModal([](QDialog* d) {
    auto* options = qobject_cast<TfrmThamSo*>(d);
    ASSERT_NE(options, nullptr);
    options->CheckBox[1]->toggle();
    options->SpeedButton1->click();
  });
  form->Item("BtThamso")->trigger();
  OnNextModal([](QDialog* d) {
    auto* cases = qobject_cast<TfrmTHTai*>(d);
    ASSERT_NE(cases, nullptr);
    cases->EditTHT->setText("2");
    cases->BtnOK->click();
  });
  MnTruonghoptaiClick();
  EXPECT_EQ(Model().CurrentLoadCase, 2);
  OnNextModal([](QDialog* d) {
    auto* picker = qobject_cast<TfrmPATai*>(d);
    ASSERT_NE(picker, nullptr);
    picker->ListBox1->setCurrentRow(0);
    picker->chGtbd->setChecked(true);
    picker->btDongy->click();
  });
  bdTaiClick();
  EXPECT_EQ(Model().CurrentLoadCase, 1);
  form->Item("BtZoomAll")->trigger();
  QApplication::processEvents();
  EXPECT_EQ(Model().Modified, 0);
  EXPECT_TRUE(form->close());
  EXPECT_TRUE(sink->questions.empty());
  EXPECT_EQ(ReadBytes(path), original);
}

// The question on closing a changed model has three answers: save, don't save, and cancel, which
// keeps the program, the window and the model as they were.
TEST_F(Closing, SaveDontSaveOrCancel) {
  const struct {
    SaveAnswer answer;
    bool closed, saved;
  } cases[] = {{SaveAnswer::Cancel, false, false},
               {SaveAnswer::DontSave, true, false},
               {SaveAnswer::Save, true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.answer));
    form->show();
    WriteBytes(path, original);
    Change();
    const float x = Model().Nodes.front().X;
    sink->questions.clear();
    sink->saveAnswers = {c.answer};
    EXPECT_EQ(form->close(), c.closed);
    EXPECT_EQ(sink->questions, std::vector<std::string>{GetText(1217)});
    EXPECT_EQ(form->isVisible(), !c.closed);
    EXPECT_EQ(ReadBytes(path) != original, c.saved);
    EXPECT_EQ(Model().Modified, c.saved ? 0 : 1);
    EXPECT_EQ(Model().Nodes.front().X, x);
    EXPECT_EQ(fs::exists(dir / "Vek.err"), !c.closed);
    WriteBytes(dir / "Vek.err", "x");
  }
}

// The program's own box: the three answers in the language chosen; Cancel (and Esc) keeps the
// program open with the model unsaved.
TEST_F(Closing, TheSaveBoxOffersCancelInEitherLanguage) {
  const ProgramBoxes boxes(sink.get());
  const struct {
    std::uint8_t table;
    const char *save, *dontSave, *cancel;
  } languages[] = {{kTableEnglish, "&Save", "&Don't Save", "&Cancel"},
                   {kTableVietnamese, "&Ghi lại", "&Không ghi", "Huỷ bỏ"}};
  for (const auto& l : languages) {
    SCOPED_TRACE(int(l.table));
    LanguageCode = l.table == kTableEnglish ? kLanguageEnglish : kLanguageVietnamese;
    LoadLanguageTable(l.table);
    Change();
    std::vector<std::string> captions;
    OnNextModal([&captions, &l](QDialog* d) {
      auto* q = qobject_cast<TfmCDQuery*>(d);
      ASSERT_NE(q, nullptr);
      q->grab().save(QString::fromStdString(std::string(VEK_BIN_DIR) + "/../save-question-" +
                                            (l.table == kTableEnglish ? "en" : "vi") + ".png"));
      ASSERT_NE(q->BtnDontSave, nullptr);
      for (QPushButton* b : {q->BtnOK, q->BtnDontSave, q->BtnCancel}) {
        captions.push_back(b->text().toStdString());
        EXPECT_TRUE(b->isVisible());
      }
      q->BtnCancel->click();
    });
    EXPECT_FALSE(form->close());
    EXPECT_EQ(captions, (std::vector<std::string>{l.save, l.dontSave, l.cancel}));
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(Model().Modified, 1);
    EXPECT_EQ(ReadBytes(path), original);
  }
  // Don't save closes.
  OnNextModal([](QDialog* d) { qobject_cast<TfmCDQuery*>(d)->BtnDontSave->click(); });
  EXPECT_TRUE(form->close());
  EXPECT_EQ(ReadBytes(path), original);
}

// File > Open and File > New of a changed model ask the same three-answer question as closing:
// Cancel ends the command with the model, its file and the window as they were (no dialog
// follows); Don't save goes on to the command's dialog without writing; Save writes first. The
// question is the table's in either language.
TEST_F(Closing, OpenAndNewAskSaveDontSaveOrCancel) {
  const std::pair<const char*, void (TMainForm::*)()> commands[] = {
      {"open", &TMainForm::FileOpenItemClick}, {"new", &TMainForm::FileNewItemClick}};
  for (const bool english : {false, true}) {
    if (english) form->MnAnhClick();
    const std::string caption = form->windowTitle().toStdString();
    for (const auto& [name, command] : commands) {
      for (const SaveAnswer answer : {SaveAnswer::Cancel, SaveAnswer::DontSave, SaveAnswer::Save}) {
        SCOPED_TRACE(std::string(name) + " " + std::to_string(int(answer)) +
                     (english ? " en" : " vi"));
        WriteBytes(path, original);
        Change();
        const float x = Model().Nodes.front().X;
        sink->questions.clear();
        sink->saveAnswers = {answer};
        std::vector<std::string> titles;
        {
          ModalDialogs dialogs;  // the command's dialog, cancelled
          (form.get()->*command)();
          titles = dialogs.Titles;
        }
        EXPECT_EQ(sink->questions, std::vector<std::string>{GetText(1216)});
        EXPECT_EQ(titles.size(), answer == SaveAnswer::Cancel ? 0u : 1u);
        EXPECT_EQ(ReadBytes(path) != original, answer == SaveAnswer::Save);
        EXPECT_EQ(Model().Modified, answer == SaveAnswer::Save ? 0 : 1);
        EXPECT_EQ(Model().Nodes.front().X, x);
        EXPECT_EQ(Model().DataFileName, path);
        EXPECT_EQ(form->windowTitle().toStdString(), caption);
        EXPECT_TRUE(form->isVisible());
      }
    }
    EXPECT_EQ(GetText(1216), english ? "File has changed, save?"
                                     : "Tệp tin cũ đã bị thay đổi, bạn có ghi lại trước khi mở "
                                       "tệp mới không?");
  }
}

// The program's own box on Open: save, don't save and cancel in the language chosen; Cancel (and
// Esc) ends the command before the file dialog.
TEST_F(Closing, OpenShowsTheSaveBoxWithCancelInEitherLanguage) {
  const ProgramBoxes boxes(sink.get());
  const struct {
    bool english;
    const char *save, *dontSave, *cancel;
  } languages[] = {{false, "&Ghi lại", "&Không ghi", "Huỷ bỏ"},
                   {true, "&Save", "&Don't Save", "&Cancel"}};
  for (const auto& l : languages) {
    SCOPED_TRACE(l.english ? "en" : "vi");
    if (l.english) form->MnAnhClick();
    Change();
    std::vector<std::string> captions;
    std::string text;
    {
      ModalDialogs dialogs([&](QDialog* d) {
        auto* q = qobject_cast<TfmCDQuery*>(d);
        ASSERT_NE(q, nullptr);
        ASSERT_NE(q->BtnDontSave, nullptr);
        q->grab().save(QString::fromStdString(std::string(VEK_BIN_DIR) + "/../open-question-" +
                                              (l.english ? "en" : "vi") + ".png"));
        text = q->_Message->text().toStdString();
        for (QPushButton* b : {q->BtnOK, q->BtnDontSave, q->BtnCancel})
          captions.push_back(b->text().toStdString());
        QTest::keyClick(q, Qt::Key_Escape);
      });
      form->FileOpenItemClick();
      EXPECT_EQ(dialogs.Titles.size(), 1u);  // the box only: no file dialog after Cancel
    }
    EXPECT_EQ(text, GetText(1216));
    EXPECT_EQ(captions, (std::vector<std::string>{l.save, l.dontSave, l.cancel}));
    EXPECT_EQ(Model().Modified, 1);
    EXPECT_EQ(ReadBytes(path), original);
  }
}

TEST_F(Closing, YesSavesAndCloses) {
  Change();
  sink->answers = {true};
  EXPECT_TRUE(form->close());
  EXPECT_NE(ReadBytes(path), original);
  EXPECT_EQ(Model().Modified, 0);
  EXPECT_FALSE(fs::exists(dir / "vekin.sys"));
}

TEST_F(Closing, YesWithAFailingSaveKeepsTheWindowAndTheModel) {
  Change();
  const float x = Model().Nodes.front().X;
  Model().DataFileName = (dir / "gone" / "frame.vef").string();
  sink->answers = {true};
  EXPECT_FALSE(form->close());
  EXPECT_TRUE(form->isVisible());
  ASSERT_EQ(sink->messages.size(), 1u);
  EXPECT_EQ(sink->messages[0].rfind(GetText(kMsgCannotWrite), 0), 0u) << sink->messages[0];
  // The save command left the model modified; it is still the user's.
  EXPECT_EQ(Model().Modified, 1);
  EXPECT_EQ(Model().Nodes.front().X, x);
  EXPECT_TRUE(fs::exists(dir / "Vek.err"));
}

TEST_F(Closing, YesWithoutANameAndACancelledSaveAsKeepsTheWindow) {
  Change();
  Model().DataFileName.clear();
  Model().BaseName.clear();
  sink->answers = {true};
  OnNextModal([](QDialog* d) {
    EXPECT_NE(qobject_cast<TfmOpen*>(d), nullptr);
    EXPECT_EQ(d->windowTitle().toStdString(), "Ghi tệp tin");
    d->reject();
  });
  EXPECT_FALSE(form->close());
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(Model().Modified, 1);
  EXPECT_EQ(form->windowTitle().toStdString(), "VEK [Bạn chưa đặt tên tệp số liệu]");
}

// Save As of a model without a name opens in the folder of the last model opened or saved, and
// with none in the user's documents folder (the home folder when there is none), never in the
// program's folder; a named model's in its own folder.
TEST_F(AppTest, SaveAsOpensInTheLastFolderUsedOrTheDocumentsFolder) {
  TMainForm& f = Start();
  const auto folderShown = [&] {
    std::string shown;
    OnNextModal([&](QDialog* d) {
      if (auto* open = qobject_cast<TfmOpen*>(d)) shown = open->Directory();
      d->reject();
    });
    EXPECT_FALSE(f.FileSaveAsItemClick());
    return fs::path(shown);
  };
  std::string documents =
      QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).toStdString();
  if (documents.empty() || !fs::is_directory(documents)) documents = QDir::homePath().toStdString();
  ASSERT_TRUE(f.MRUList.Items().empty());
  EXPECT_TRUE(fs::equivalent(folderShown(), documents));
  // A model opened from a folder of its own: its Save As there, and a new model's after it.
  fs::create_directory(dir / "models");
  const fs::path model = dir / "models" / "portal-24m.vef";
  fs::copy_file(fs::path(VEK_EXAMPLES_DIR) / "portal-24m.vef", model);
  ASSERT_TRUE(f.MRUListClick(model.string()));
  EXPECT_TRUE(fs::equivalent(folderShown(), dir / "models"));
  Model().DataFileName.clear();
  Model().BaseName.clear();
  EXPECT_TRUE(fs::equivalent(folderShown(), dir / "models"));
}

TEST_F(Closing, TheRunWindowsSaveThroughTheMainWindow) {
  Change();
  ExecuteRunSaveCommand();
  EXPECT_EQ(Model().Modified, 0);
  EXPECT_NE(ReadBytes(path), original);
  // A save that fails leaves the model modified.
  Change();
  Model().DataFileName = (dir / "gone" / "frame.vef").string();
  EXPECT_FALSE(form->FileSaveItemClick());
  EXPECT_EQ(Model().Modified, 1);
  EXPECT_EQ(form->StatusBar->text().toStdString(), "");
}

}  // namespace
}  // namespace vek::apptest
