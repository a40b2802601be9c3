// The output, language and help commands of the main window.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QMenu>
#include <QTest>
#include <QTextBrowser>
#include <QUrl>

#include "app/helpwindow.h"
#include "common/ui/dtopen.h"
#include "common/ui/printout.h"
#include "common/ui/vekdialog.h"
#include "tests/app/apptest.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/printdialog.h"
#include "view/graph3d.h"

namespace vek::apptest {
namespace {

QStringList ItemNames(TMainForm& f, const char* menu) {
  QStringList names;
  for (QAction* a : f.findChild<QMenu*>(menu)->actions())
    names << (a->menu() ? a->menu()->objectName() : a->objectName());
  return names;
}

TEST_F(AppTest, OutputLanguageAndHelpItemsInBothBars) {
  TMainForm& f = Start();
  EXPECT_EQ(ItemNames(f, "Ins1"), (QStringList{"Ramyin1", "Ratptinbmp1", "Ratptindxf1"}));
  EXPECT_EQ(ItemNames(f, "InSodo"), (QStringList{"RamayIn", "Rabmp", "Radxf"}));
  EXPECT_EQ(ItemNames(f, "Tep").value(0), "InSodo");
  EXPECT_EQ(ItemNames(f, "MnNgonNgu"), (QStringList{"MnVietNam", "MnAnh"}));
  EXPECT_EQ(ItemNames(f, "MnHelp"), (QStringList{"help", "about"}));
  EXPECT_EQ(ItemNames(f, "Trgip1"), (QStringList{"Trgiptheonidung1", "Thngtinvchngtrnh1"}));
  // The print submenu lies between the import submenu and the recent files.
  const QStringList file = ItemNames(f, "MnTep");
  EXPECT_EQ(file.indexOf("Ins1"), file.indexOf("mnNhapSL") + 1);
  EXPECT_EQ(f.Item("Ramyin1")->text().toStdString(), "Ra máy in");
  EXPECT_EQ(f.Item("help")->shortcut(), QKeySequence(Qt::Key_F1));
  EXPECT_EQ(f.Item("TBItem33")->toolTip().toStdString(), "Hướng dẫn sử dụng");
  // Without a view window the output commands do nothing.
  f.RamayInClick();
  f.RadxfClick();
  EXPECT_TRUE(sink->messages.empty());
}

// The export commands ask for a name in the file dialog; the bitmap or DXF type (first) adds the
// extension to a name without one, the all-files type (where the dialog starts) does not.
TEST_F(AppTest, ExportsOfTheActiveViewThroughTheFileDialog) {
  TMainForm& f = Start();
  ASSERT_TRUE(f.MRUListClick(Example("portal-24m.vef")));
  Model().CurrentLoadCase = 3;
  struct Case {
    void (TMainForm::*command)();
    const char* typed;
    int type;
    const char* written;
  };
  for (const Case& c : {Case{&TMainForm::RabmpClick, "shot", 0, "shot.bmp"},
                        Case{&TMainForm::RabmpClick, "plain", -1, "plain"},
                        Case{&TMainForm::RadxfClick, "frame", 0, "frame.dxf"}}) {
    int startType = -2;
    OnNextModal([&](QDialog* d) {
      auto* dlg = static_cast<TfmOpen*>(d);
      startType = dlg->cbFileType->currentIndex();
      if (c.type >= 0) dlg->cbFileType->setCurrentIndex(c.type);
      dlg->edFileName->setText(QString::fromStdString((dir / c.typed).string()));
      dlg->bbOK->click();
    });
    (f.*c.command)();
    EXPECT_EQ(startType, 1) << c.typed;
    EXPECT_TRUE(fs::is_regular_file(dir / c.written)) << c.written;
  }
  EXPECT_TRUE(ReadBytes(dir / "frame.dxf").ends_with("  0\r\nEOF\r\n"));
  EXPECT_TRUE(sink->messages.empty());
  // A DXF cut short part way (as on a full disk): the message names the file, the old file and
  // the view stay as they were.
  const std::string old = ReadBytes(dir / "frame.dxf");
  TGraph3D* g = f.Graph[Program().ActiveView == 2 ? 2 : 1];
  ASSERT_NE(g, nullptr);
  const float zoom = g->ZoomX();
  const ScreenPoint origin = g->ScreenOrigin();
  OnNextModal([&](QDialog* d) {
    auto* dlg = static_cast<TfmOpen*>(d);
    dlg->edFileName->setText(QString::fromStdString((dir / "frame.dxf").string()));
    dlg->bbOK->click();
  });
  {
    const testsupport::FileSizeLimit limit(256);
    ASSERT_TRUE(limit.Set());
    f.RadxfClick();
  }
  ASSERT_EQ(sink->messages.size(), 1u);
  EXPECT_NE(sink->messages[0].find((dir / "frame.dxf").string()), std::string::npos);
  EXPECT_EQ(ReadBytes(dir / "frame.dxf"), old);
  EXPECT_EQ(Program().OutputTarget, 0);
  EXPECT_EQ(g->ZoomX(), zoom);
  EXPECT_EQ(g->ScreenOrigin(), origin);
}

// Printing the view of the example's wind case without a printer: the print dialog proposes a
// PDF beside the model and writes the one the user names there, named in the status text;
// cancelled, it writes nothing. The view window as it then looks is kept in the build folder.
TEST_F(AppTest, PrintOpensThePrintDialogAndWritesThePdfTheUserNames) {
  if (HasDefaultPrinter()) GTEST_SKIP() << "a printer is installed: nothing is printed by a test";
  TMainForm& f = Start();
  ASSERT_TRUE(f.MRUListClick(Example("portal-24m.vef")));
  Model().CurrentLoadCase = 3;
  ASSERT_NE(f.Graph[1], nullptr);
  f.Graph[1]->Redraw();
  QApplication::processEvents();
  f.grab().save(QString::fromStdString(std::string(VEK_BIN_DIR) + "/../mainform-wind-case.png"));
  const fs::path beside = dir / "portal-24m.pdf";
  bool shown = false;
  testsupport::AnswerNextPrintDialog(false, "", nullptr, &shown);
  f.Item("BtInAn")->trigger();
  EXPECT_TRUE(shown);
  EXPECT_FALSE(fs::exists(beside));
  EXPECT_TRUE(sink->messages.empty());
  std::string proposed;
  const fs::path named = dir / "wind case.pdf";
  testsupport::AnswerNextPrintDialog(true, named.string(), &proposed);
  f.Item("BtInAn")->trigger();
  EXPECT_EQ(proposed, beside.string());
  EXPECT_FALSE(fs::exists(beside));
  EXPECT_TRUE(fs::is_regular_file(named));
  EXPECT_EQ(f.StatusBar->text().toStdString(), named.string());
  EXPECT_TRUE(ReadBytes(named).starts_with("%PDF"));
  // The user is told where the printout went.
  EXPECT_EQ(sink->messages, std::vector<std::string>{GetText(3329) + named.string()});
}

TEST_F(AppTest, EnglishIsStoredAndStaysAtTheNextStart) {
  const std::string ini =
      "[MAUSAC]\r\nLUOI=12961221\r\nNGONNGU=VIET\r\nBGR=0\r\n[TYLE]\r\nBDT=1\r\nINAN=3.00\r\n";
  WriteBytes(dir / "Vek.ini", ini);
  TMainForm& f = Start();
  f.Item("MnAnh")->trigger();
  EXPECT_EQ(LanguageCode, 2);
  EXPECT_EQ(f.findChild<QMenu*>("MnTep")->title().toStdString(), "File");
  EXPECT_EQ(f.Item("Ramyin1")->text().toStdString(), "Printer");
  EXPECT_EQ(ReadBytes(dir / "Vek.ini"),
            "[MAUSAC]\r\nLUOI=12961221\r\nNGONNGU=ANH\r\nBGR=0\r\n[TYLE]\r\nBDT=1\r\nINAN=3.00\r\n");
  form.reset();
  LanguageCode = 1;
  Start();
  EXPECT_EQ(LanguageCode, 2);
  form->Item("MnVietNam")->trigger();
  EXPECT_EQ(LanguageCode, 1);
  EXPECT_EQ(form->Item("Ramyin1")->text().toStdString(), "Ra máy in");
  EXPECT_EQ(ReadBytes(dir / "Vek.ini"), ini);
}

// The window's own texts follow the language command at once: the caption it made for the open
// model, the units panel and the help window's title.
TEST_F(AppTest, CaptionUnitsAndHelpTitleFollowTheLanguageAtOnce) {
  TMainForm& f = Start();
  const std::string path = Example("portal-24m.vef");
  ASSERT_TRUE(f.MRUListClick(path));
  THelpWindow* help = OpenHelpWindow(&f, 0);
  EXPECT_EQ(help->windowTitle().toStdString(), "Hướng dẫn sử dụng");
  f.MnAnhClick();
  EXPECT_EQ(f.windowTitle().toStdString(), "VEK [File - " + path + "]");
  EXPECT_EQ(MainCaptionText, f.windowTitle().toStdString());
  EXPECT_EQ(f.Panel2->text().toStdString(), "Ton / Metre");
  EXPECT_EQ(help->windowTitle().toStdString(), "Help");
  f.MnVietNamClick();
  EXPECT_EQ(f.windowTitle().toStdString(), "VEK [Tệp tin - " + path + "]");
  EXPECT_EQ(f.Panel2->text().toStdString(), "Tấn / Mét");
  EXPECT_EQ(help->windowTitle().toStdString(), "Hướng dẫn sử dụng");
  // A help window opened in English has the English title.
  delete help;
  f.MnAnhClick();
  EXPECT_EQ(OpenHelpWindow(&f, 0)->windowTitle().toStdString(), "Help");
  // A model without a name: its caption too.
  f.MnVietNamClick();
  f.SetCaption(GetText(1202));
  f.MnAnhClick();
  EXPECT_EQ(f.windowTitle().toStdString(), "VEK [Noname]");
}

TEST_F(AppTest, ASettingsFileThatCannotBeWrittenKeepsTheSwitchForThisRun) {
  fs::create_directory(dir / "Vek.ini");
  TMainForm& f = Start();
  f.MnAnhClick();
  EXPECT_EQ(LanguageCode, 2);
  EXPECT_EQ(f.Item("Ramyin1")->text().toStdString(), "Printer");
  EXPECT_TRUE(fs::is_directory(dir / "Vek.ini"));
  // The file read later still holds the old language: a new view window keeps the switch.
  const auto iniIn = [&](const char* language) {
    std::string bytes = DefaultVekIniBytes();
    const auto at = bytes.find("NGONNGU=");
    bytes.replace(at, bytes.find('\r', at) - at, std::string("NGONNGU=") + language);
    fs::remove(dir / "Vek.ini");
    WriteBytes(dir / "Vek.ini", bytes);
  };
  iniIn("VIET");
  f.CreateMDIChild("");
  EXPECT_EQ(LanguageCode, 2);
  // A switch that is written lets the file speak again.
  f.MnVietNamClick();
  EXPECT_EQ(LanguageCode, 1);
  iniIn("ANH");
  f.CreateMDIChild("");
  EXPECT_EQ(LanguageCode, 2);
}

TEST(VekIniKey, ReplacedWhereItStandsOrAdded) {
  testsupport::ScratchDir d;
  const std::string path = d.File("Vek.ini");
  struct Case {
    const char* before;
    const char* after;
  } cases[] = {
      // Replaced in place, case of the key and blanks around '=' as found; the line end kept.
      {"[mausac]\r\nLUOI=1\r\n ngonngu = VIET\nBGR=0\r\n", "[mausac]\r\nLUOI=1\r\nNGONNGU=ANH\nBGR=0\r\n"},
      // Added at the end of its section.
      {"[MAUSAC]\r\nLUOI=1\r\n\r\n[TYLE]\r\nBDT=1\r\n",
       "[MAUSAC]\r\nLUOI=1\r\nNGONNGU=ANH\r\n\r\n[TYLE]\r\nBDT=1\r\n"},
      // Not in another section; the section added at the end of a file without a last line end.
      {"[TYLE]\r\nNGONNGU=VIET", "[TYLE]\r\nNGONNGU=VIET\r\n[MAUSAC]\r\nNGONNGU=ANH\r\n"},
      {"", "[MAUSAC]\r\nNGONNGU=ANH\r\n"},
  };
  for (const Case& c : cases) {
    WriteBytes(path, c.before);
    ASSERT_TRUE(WriteVekIniKey(path, "MAUSAC", "NGONNGU", "ANH"));
    EXPECT_EQ(ReadBytes(path), c.after) << c.before;
  }
  fs::remove(path);
  ASSERT_TRUE(WriteVekIniKey(path, "MAUSAC", "NGONNGU", "ANH"));
  EXPECT_EQ(ReadBytes(path), "[MAUSAC]\r\nNGONNGU=ANH\r\n");
  EXPECT_FALSE(WriteVekIniKey(d.File("missing/Vek.ini"), "MAUSAC", "NGONNGU", "ANH"));
}

TEST_F(AppTest, HelpShowsTheContentsAndTheTopicPages) {
  fs::create_directory(dir / "help");
  WriteBytes(dir / "help" / "index.html", "<html><body><p>Contents</p></body></html>");
  WriteBytes(dir / "help" / "83.html", "<html><body><p>Joint displacement detail</p></body></html>");
  TMainForm& f = Start();
  // F1 in the main window: the contents.
  QTest::keyClick(&f, Qt::Key_F1);
  THelpWindow* w = OpenedHelpWindow();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->isVisible());
  EXPECT_FALSE(w->isModal());
  EXPECT_EQ(w->PageFile(), (dir / "help" / "index.html").string());
  EXPECT_TRUE(w->Browser->toPlainText().contains("Contents"));
  // A dialog's help button: its topic in the same window.
  ShowHelpTopic(83);
  EXPECT_EQ(OpenedHelpWindow(), w);
  EXPECT_EQ(w->PageFile(), (dir / "help" / "83.html").string());
  EXPECT_TRUE(w->Browser->toPlainText().contains("Joint displacement detail"));
  // A topic without a page says so.
  ShowHelpTopic(999);
  EXPECT_EQ(w->PageFile(), "");
  EXPECT_TRUE(w->Browser->toPlainText().contains("999.html"));
}

// Every page a help link names is shipped, and every topic page links back to the contents.
TEST(HelpPages, ShippedPagesLinkUp) {
  const fs::path help = fs::path(VEK_DATA_DIR) / "help";
  const std::string index = ReadBytes(help / "index.html");
  ASSERT_FALSE(index.empty());
  int topics = 0;
  for (const auto& e : fs::directory_iterator(help)) {
    const std::string name = e.path().filename().string();
    if (name == "index.html") continue;
    ++topics;
    EXPECT_NE(index.find("href=\"" + name + "\""), std::string::npos) << name;
    EXPECT_NE(ReadBytes(e.path()).find("href=\"index.html\""), std::string::npos) << name;
  }
  EXPECT_GT(topics, 0);
  // The contents as the help window shows them, kept in the build folder for a look.
  THelpWindow w;
  w.Browser->setSource(QUrl::fromLocalFile(QString::fromStdString((help / "index.html").string())));
  EXPECT_TRUE(w.Browser->toPlainText().contains(QStringLiteral("Mục lục")) ||
              w.Browser->toPlainText().contains(QStringLiteral("Hướng dẫn")));
  w.grab().save(QString::fromStdString(std::string(VEK_BIN_DIR) + "/../help-contents.png"));
}

}  // namespace
}  // namespace vek::apptest
