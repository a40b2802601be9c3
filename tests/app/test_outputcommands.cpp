// The output, language and help commands of the main window.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QShortcut>
#include <QTest>
#include <QTextBrowser>
#include <QUrl>
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/helpwindow.h"
#include "common/modellock.h"
#include "common/ui/cdmess.h"
#include "common/ui/cdquery.h"
#include "common/ui/dtopen.h"
#include "common/ui/qtmessagesink.h"
#include "common/ui/frmedittext.h"
#include "common/ui/printout.h"
#include "common/ui/vekdialog.h"
#include "loads/loadcommands.h"
#include "run/ui/mnluachon.h"
#include "tests/app/apptest.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/printdialog.h"
#include "view/graph3d.h"

namespace vek::apptest {
namespace {

// Whether an action can take its key: it stands in a shown widget of the window, through the
// menus it is in up to their bar.
bool TakesItsKey(const QAction* a, const QWidget& window) {
  for (QObject* o : a->associatedObjects()) {
    if (auto* menu = qobject_cast<QMenu*>(o)) {
      if (TakesItsKey(menu->menuAction(), window)) return true;
    } else if (auto* w = qobject_cast<QWidget*>(o);
               w && w->window() == &window && w->isVisible() && w->isEnabled()) {
      return true;
    }
  }
  return false;
}

// The keys bound in a window, each with the names of what binds it: the actions that can take it
// and the enabled shortcuts.
std::map<std::string, std::vector<std::string>> KeyBindings(const QWidget& window) {
  std::map<std::string, std::vector<std::string>> keys;
  for (const QAction* a : window.findChildren<QAction*>())
    if (TakesItsKey(a, window))
      for (const QKeySequence& k : a->shortcuts())
        keys[k.toString().toStdString()].push_back(a->objectName().toStdString());
  for (const QShortcut* s : window.findChildren<QShortcut*>())
    if (s->isEnabled())
      for (const QKeySequence& k : s->keys())
        keys[k.toString().toStdString()].push_back(s->objectName().toStdString());
  return keys;
}

void ExpectEachKeyBoundOnce(const QWidget& window, const char* where) {
  for (const auto& [key, by] : KeyBindings(window)) {
    std::string names;
    for (const std::string& n : by) names += " " + n;
    EXPECT_EQ(by.size(), 1u) << where << ": " << key << " is bound by" << names;
  }
}

// The program's one file dialog, shared by Open and the exports as at start-up, while it lives.
struct SharedFileDialog {
  SharedFileDialog() { fmOpen = dialog.get(); }
  ~SharedFileDialog() { fmOpen = nullptr; }
  SharedFileDialog(const SharedFileDialog&) = delete;
  SharedFileDialog& operator=(const SharedFileDialog&) = delete;
  TfmOpen* operator->() const { return dialog.get(); }
  std::unique_ptr<TfmOpen> dialog = std::make_unique<TfmOpen>();
};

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
  EXPECT_EQ(ItemNames(f, "MnHelp"), (QStringList{"help", "MnFirstFrame", "about"}));
  EXPECT_EQ(ItemNames(f, "Trgip1"),
            (QStringList{"Trgiptheonidung1", "FirstFrame1", "Thngtinvchngtrnh1"}));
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

// The export commands ask for a name in the file dialog, which starts on the bitmap or DXF type
// (first); that type adds the extension to a name without one, the all-files type does not.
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
  for (const Case& c : {Case{&TMainForm::RabmpClick, "shot", -1, "shot.bmp"},
                        Case{&TMainForm::RabmpClick, "plain", 1, "plain"},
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
    EXPECT_EQ(startType, 0) << c.typed;
    EXPECT_TRUE(fs::is_regular_file(dir / c.written)) << c.written;
  }
  EXPECT_TRUE(ReadBytes(dir / "frame.dxf").ends_with("  0\r\nEOF\r\n"));
  EXPECT_TRUE(sink->messages.empty());
  // A DXF cut short part way (as on a full disk): the message names the file, the old file and
  // the view stay as they were.
  const std::string old = ReadBytes(dir / "frame.dxf");
  sink->answers = {true};  // replace it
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

// The view's exports after File > Open, whose name field then holds the model's name: each
// proposes the model's name with its own extension; the model's file itself, by its name, a link
// or another spelling, is refused with a message naming it (the dialog stays open; the model file
// is unchanged byte for byte and still opens); the run's shop drawing of the same name is replaced
// only after a yes. The messages follow the language.
TEST_F(AppTest, TheViewExportsNeverWriteOverTheOpenModel) {
  const SharedFileDialog shared;
  TMainForm& f = Start();
  const std::string model = Example("portal-24m.vef");
  OnNextModal([&](QDialog* d) {
    auto* dlg = static_cast<TfmOpen*>(d);
    dlg->edFileName->setText(QString::fromStdString(model));
    QTest::keyClick(dlg->edFileName, Qt::Key_Return);
  });
  f.FileOpenItemClick();
  ASSERT_EQ(Model().DataFileName, model);
  ASSERT_EQ(shared->edFileName->text().toStdString(), model);
  Model().CurrentLoadCase = 3;
  const std::string original = ReadBytes(model);
  fs::create_symlink(model, dir / "link.vef");
  fs::create_directory(dir / "sub");
  // Each export with the name field holding the model's name (Enter), a link to it, another
  // spelling of its path.
  struct Case {
    void (TMainForm::*command)();
    const char* proposed;
    std::string typed;
  };
  for (const bool english : {false, true}) {
    if (english) f.MnAnhClick();
    for (const Case& c : {Case{&TMainForm::RadxfClick, "portal-24m-view.dxf", "portal-24m.vef"},
                          Case{&TMainForm::RabmpClick, "portal-24m.bmp", "portal-24m.vef"},
                          Case{&TMainForm::RadxfClick, "portal-24m-view.dxf", "link.vef"},
                          Case{&TMainForm::RabmpClick, "portal-24m.bmp",
                               (dir / "sub" / ".." / "portal-24m.vef").string()}}) {
      SCOPED_TRACE(c.typed);
      sink->messages.clear();
      std::string proposed;
      bool stayedOpen = false;
      OnNextModal([&](QDialog* d) {
        auto* dlg = static_cast<TfmOpen*>(d);
        proposed = dlg->edFileName->text().toStdString();
        dlg->edFileName->setText(QString::fromStdString(c.typed));
        QTest::keyClick(dlg->edFileName, Qt::Key_Return);
        stayedOpen = dlg->isVisible();
        dlg->reject();
      });
      (f.*c.command)();
      EXPECT_EQ(proposed, c.proposed);
      EXPECT_TRUE(stayedOpen);
      const std::string named =
          c.typed.front() == '/' ? QDir::cleanPath(QString::fromStdString(c.typed)).toStdString()
                                 : (dir / c.typed).string();
      ASSERT_EQ(sink->messages, std::vector<std::string>{FormatText(18625, {named})});
      EXPECT_TRUE(sink->messages[0].starts_with(english ? "The file " : "Tệp tin "));
      EXPECT_EQ(ReadBytes(model), original);
    }
  }
  EXPECT_TRUE(sink->questions.empty());
  EXPECT_TRUE(f.DoclaiSL());
  EXPECT_EQ(Model().DataFileName, model);
  // The run's shop drawing, named by hand (the export proposes a name of its own): No keeps it and
  // the dialog; Yes replaces it with the view's drawing.
  const fs::path drawing = dir / "portal-24m.dxf";
  WriteBytes(drawing, "shop drawing");
  sink->messages.clear();
  for (const bool english : {true, false}) {
    if (!english) f.MnVietNamClick();
    SCOPED_TRACE(english ? "English" : "Vietnamese");
    sink->questions.clear();
    sink->answers = {false};
    bool keptAfterNo = false;
    OnNextModal([&](QDialog* d) {
      auto* dlg = static_cast<TfmOpen*>(d);
      dlg->edFileName->setText("portal-24m.dxf");
      QTest::keyClick(dlg->edFileName, Qt::Key_Return);
      keptAfterNo = dlg->isVisible() && ReadBytes(drawing) == "shop drawing";
      if (!english) sink->answers = {true};
      QTest::keyClick(dlg->edFileName, Qt::Key_Return);
      if (dlg->isVisible()) dlg->reject();
    });
    f.RadxfClick();
    EXPECT_TRUE(keptAfterNo);
    const std::string question = FormatText(18626, {drawing.string()});
    EXPECT_EQ(sink->questions, (std::vector<std::string>{question, question}));
    EXPECT_TRUE(question.starts_with(english ? "The file " : "Tệp tin "));
    EXPECT_EQ(ReadBytes(drawing) == "shop drawing", english);
  }
  EXPECT_TRUE(ReadBytes(drawing).ends_with("  0\r\nEOF\r\n"));
  EXPECT_EQ(ReadBytes(model), original);
  EXPECT_TRUE(sink->messages.empty());
}

// The refusal and the replace question as the user sees them over the file dialog, in either
// language (kept in the build folder as pictures).
TEST_F(AppTest, TheExportRefusalAndTheReplaceQuestionShowOverTheFileDialog) {
  TMainForm& f = Start();
  const std::string model = Example("portal-24m.vef");
  ASSERT_TRUE(f.MRUListClick(model));
  WriteBytes(dir / "portal-24m.dxf", "shop drawing");
  const ProgramBoxes boxes(sink.get());
  for (const bool english : {false, true}) {
    if (english) f.MnAnhClick();
    const QString lang = english ? "en" : "vi";
    std::vector<std::string> shown;
    OnNextModal([&](QDialog* d) {
      auto* dlg = static_cast<TfmOpen*>(d);
      const auto grabBox = [&](const QString& name) {
        OnNextModal([&, name](QDialog* box) {
          box->grab().save(QString(VEK_BUILD_DIR) + "/" + name + "-" + lang + ".png");
          shown.push_back(box->metaObject()->className());
          box->reject();
        });
      };
      grabBox("export-refused");
      dlg->edFileName->setText("portal-24m.vef");
      QTest::keyClick(dlg->edFileName, Qt::Key_Return);
      grabBox("export-replace");
      dlg->edFileName->setText("portal-24m.dxf");
      QTest::keyClick(dlg->edFileName, Qt::Key_Return);
      if (dlg->isVisible()) dlg->reject();
    });
    f.RadxfClick();
    EXPECT_EQ(shown, (std::vector<std::string>{"vek::TfmCDMessage", "vek::TfmCDQuery"}));
  }
  EXPECT_EQ(ReadBytes(dir / "portal-24m.dxf"), "shop drawing");
}

// The save dialogs (the view's DXF export, the model's Save As) stay save dialogs while the
// program's boxes come up over them and after: their title and their Save button are the
// caller's, never the Open dialog's, after the refusal and after a replace question answered No.
// Each box shows its own buttons, the replace question Yes / No although the save box came up
// first. Both languages; the boxes and the dialog after them are kept as pictures.
TEST_F(AppTest, ASaveDialogStaysASaveDialogAfterABox) {
  const SharedFileDialog shared;
  TMainForm& f = Start();
  ASSERT_TRUE(f.MRUListClick(Example("portal-24m.vef")));
  WriteBytes(dir / "portal-24m.dxf", "shop drawing");
  WriteBytes(dir / "other.vef", "other model");
  const ProgramBoxes boxes(sink.get());
  const auto buttonsOf = [](QDialog* box) {
    auto buttons = box->findChildren<QPushButton*>();
    std::sort(buttons.begin(), buttons.end(),
              [](QPushButton* a, QPushButton* b) { return a->x() < b->x(); });
    std::vector<std::string> texts;
    for (QPushButton* b : buttons) texts.push_back(b->text().toStdString());
    return texts;
  };
  for (const bool english : {false, true}) {
    if (english) f.MnAnhClick();
    SCOPED_TRACE(english ? "English" : "Vietnamese");
    const QString lang = english ? "en" : "vi";
    // The save box first: Open offers to save the changed model; Cancel keeps it.
    Model().Modified = 1;
    std::vector<std::string> saveButtons;
    OnNextModal([&](QDialog* box) {
      saveButtons = buttonsOf(box);
      box->reject();
    });
    f.FileOpenItemClick();
    const std::vector<std::string> saveEn{"&Save", "&Don't Save", "&Cancel"};
    const std::vector<std::string> saveVi{"&Ghi lại", "&Không ghi", "Huỷ bỏ"};
    EXPECT_EQ(saveButtons, english ? saveEn : saveVi);
    Model().Modified = 0;
    const struct {
      const char* name;
      std::function<void()> command;
      std::vector<const char*> typed;  // each brings up a box over the dialog
    } saves[] = {{"export", [&f] { f.RadxfClick(); }, {"portal-24m.vef", "portal-24m.dxf"}},
                 {"save-as", [&f] { f.FileSaveAsItemClick(); }, {"other.vef"}}};
    for (const auto& c : saves) {
      SCOPED_TRACE(c.name);
      std::vector<std::pair<std::string, std::string>> looks;  // title and OK before and after
      std::vector<std::vector<std::string>> boxButtons;
      OnNextModal([&](QDialog* d) {
        auto* dlg = static_cast<TfmOpen*>(d);
        looks.emplace_back(dlg->windowTitle().toStdString(), dlg->bbOK->text().toStdString());
        for (const char* typed : c.typed) {
          OnNextModal([&](QDialog* box) {
            boxButtons.push_back(buttonsOf(box));
            box->grab().save(QString(VEK_BUILD_DIR) + "/" + c.name + "-box-" +
                             QString::number(boxButtons.size()) + "-" + lang + ".png");
            box->reject();
          });
          dlg->edFileName->setText(typed);
          QTest::keyClick(dlg->edFileName, Qt::Key_Return);
          looks.emplace_back(dlg->windowTitle().toStdString(), dlg->bbOK->text().toStdString());
          dlg->grab().save(QString(VEK_BUILD_DIR) + "/" + c.name + "-after-box-" +
                           QString::number(boxButtons.size()) + "-" + lang + ".png");
        }
        dlg->reject();
      });
      c.command();
      ASSERT_EQ(looks.size(), c.typed.size() + 1);
      EXPECT_NE(looks[0].first, TextQ(2300).toStdString());
      EXPECT_NE(looks[0].second, TextQ(23).toStdString());
      for (std::size_t i = 1; i < looks.size(); ++i) EXPECT_EQ(looks[i], looks[0]) << i;
      // The last box is the replace question.
      ASSERT_EQ(boxButtons.size(), c.typed.size());
      const std::vector<std::string> replaceEn{"&Yes", "&No"}, replaceVi{"&Có", "&Không"};
      EXPECT_EQ(boxButtons.back(), english ? replaceEn : replaceVi);
    }
  }
  f.MnVietNamClick();
  EXPECT_EQ(ReadBytes(dir / "portal-24m.dxf"), "shop drawing");
  EXPECT_EQ(ReadBytes(dir / "other.vef"), "other model");
}

// A model given on the command line (opened as from the recent files, before any file dialog):
// the view's DXF export opens beside the model on the DXF files, and "windP" typed there is
// written as "windP.dxf" beside the model; Open starts there too, wherever the program was
// started from.
TEST_F(AppTest, ExportAndOpenStartBesideAModelFromTheCommandLine) {
  TMainForm& f = Start();
  fs::create_directory(dir / "models");
  const fs::path model = dir / "models" / "portal-24m.vef";
  fs::copy_file(fs::path(VEK_EXAMPLES_DIR) / "portal-24m.vef", model);
  ASSERT_TRUE(f.MRUListClick(model.string()));
  Model().CurrentLoadCase = 3;
  for (const bool english : {false, true}) {
    if (english) f.MnAnhClick();
    const char* name = english ? "windE" : "windP";
    fs::path shown;
    std::string type;
    OnNextModal([&](QDialog* d) {
      auto* dlg = static_cast<TfmOpen*>(d);
      shown = dlg->Directory();
      type = dlg->cbFileType->currentText().toStdString();
      dlg->edFileName->setText(name);
      dlg->grab().save(QString(VEK_BUILD_DIR) + (english ? "/dxf-export-en.png" : "/dxf-export-vi.png"));
      dlg->bbOK->click();
    });
    f.Item("Radxf")->trigger();
    EXPECT_TRUE(fs::equivalent(shown, dir / "models"));
    EXPECT_EQ(type, english ? "DXF files (*.DXF)" : "Tệp tin DXF (*.DXF)");
    EXPECT_TRUE(fs::is_regular_file(dir / "models" / (std::string(name) + ".dxf"))) << name;
    EXPECT_FALSE(fs::exists(dir / "models" / name));
  }
  f.MnVietNamClick();
  fs::path shown;
  OnNextModal([&](QDialog* d) {
    shown = static_cast<TfmOpen*>(d)->Directory();
    d->reject();
  });
  f.FileOpenItemClick();
  EXPECT_TRUE(fs::equivalent(shown, dir / "models"));
  EXPECT_TRUE(sink->messages.empty()) << sink->messages.front();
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

// A PDF that would replace the open model is refused before the print dialog closes, by the
// program's message, and the dialog stays open for another name; an existing PDF is replaced only
// after the program's question (No keeps the dialog and the file), never after a question of the
// dialog's own in English. Both languages.
TEST_F(AppTest, ThePrintDialogChecksThePdfBeforeItCloses) {
  if (HasDefaultPrinter()) GTEST_SKIP() << "a printer is installed: nothing is printed by a test";
  TMainForm& f = Start();
  const std::string model = Example("portal-24m.vef");
  ASSERT_TRUE(f.MRUListClick(model));
  const std::string original = ReadBytes(model);
  const fs::path old = dir / "old.pdf";
  // Any box of the print dialog's own is noted and answered No.
  std::vector<std::string> ownBoxes;
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      ownBoxes.push_back(box->text().toStdString());
      box->reject();
    }
  });
  watch.start(5);
  for (const bool english : {false, true}) {
    if (english) f.MnAnhClick();
    SCOPED_TRACE(english ? "English" : "Vietnamese");
    WriteBytes(old, "old printout");
    sink->messages.clear();
    sink->questions.clear();
    bool openAfterRefusal = false, openAfterNo = false;
    std::vector<std::string> refusal, question;
    OnNextModal([&](QDialog* d) {
      auto* dialog = qobject_cast<QPrintDialog*>(d);
      ASSERT_NE(dialog, nullptr);
      auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
      if (printers) printers->setCurrentIndex(printers->count() - 1);
      auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
      auto* print = dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
      name->setText(QString::fromStdString(model));
      print->click();
      openAfterRefusal = dialog->isVisible();
      refusal = sink->messages;
      sink->answers = {false};
      name->setText(QString::fromStdString(old.string()));
      print->click();
      openAfterNo = dialog->isVisible();
      question = sink->questions;
      sink->answers = {true};
      print->click();
      if (dialog->isVisible()) dialog->reject();
    });
    f.Item("BtInAn")->trigger();
    EXPECT_TRUE(openAfterRefusal);
    EXPECT_EQ(refusal, std::vector<std::string>{FormatText(18625, {model})});
    EXPECT_TRUE(openAfterNo);
    EXPECT_EQ(question, std::vector<std::string>{FormatText(18626, {old.string()})});
    EXPECT_TRUE(ownBoxes.empty()) << ownBoxes.front();
    EXPECT_TRUE(ReadBytes(old).starts_with("%PDF"));
    EXPECT_EQ(ReadBytes(model), original);
  }
  f.MnVietNamClick();
}

// Window B holds portal-24m.vef; another window (a live process of another user, by its lock)
// holds two-span-kn-cm.vef. No command of B writes over that model, by its name, a link to it or
// another spelling of its path: each says who holds it and its dialog stays open for another name.
TEST_F(AppTest, NoCommandWritesOverAModelAnotherWindowHolds) {
  const SharedFileDialog shared;
  TMainForm& f = Start();
  ASSERT_TRUE(f.MRUListClick(Example("portal-24m.vef")));
  Model().CurrentLoadCase = 3;
  const std::string theirs = Example("two-span-kn-cm.vef");
  const std::string original = ReadBytes(theirs);
  const ModelLockHolder other{"ann", ThisProcessAsHolder().host, 1};
  WriteBytes(ModelLockFile(theirs), ModelLockLine(other) + "\n");
  fs::create_symlink(theirs, dir / "link.vef");
  fs::create_directory(dir / "sub");
  const std::string link = (dir / "link.vef").string();
  const std::string spelled = (dir / "sub" / ".." / "two-span-kn-cm.vef").string();
  const std::string report = (dir / "after.txt").string();
  WriteBytes(report, "KET QUA\r\n");
  QPointer<TFrmEditText> editor = new TFrmEditText;
  ASSERT_TRUE(editor->LoadFile(report));
  // Types a name into a file dialog and takes it; notes whether the dialog stayed open.
  const auto typeInto = [](const std::string& typed, bool& stayed) {
    return [&typed, &stayed](QDialog* d) {
      auto* dlg = static_cast<TfmOpen*>(d);
      dlg->edFileName->setText(QString::fromStdString(typed));
      dlg->bbOK->click();
      stayed = dlg->isVisible();
      if (stayed) dlg->reject();
    };
  };
  for (const bool english : {false, true}) {
    if (english) f.MnAnhClick();
    for (const std::string& typed : {theirs, link, spelled}) {
      SCOPED_TRACE(typed);
      const std::string cleaned = QDir::cleanPath(QString::fromStdString(typed)).toStdString();
      const auto refusal = [&](const std::string& named) {
        return std::vector<std::string>{
            FormatText(1994, {named, "ann", other.host, "1", ModelLockFile(theirs)})};
      };
      const struct {
        const char* what;
        std::function<void()> run;
      } commands[] = {
          {"DXF export", [&] { f.RadxfClick(); }},
          {"bitmap export", [&] { f.RabmpClick(); }},
          {"model's Save As", [&] { EXPECT_FALSE(f.FileSaveAsItemClick()); }},
          {"editor's Save As", [&] { EXPECT_FALSE(editor->SaveAs1Click()); }},
      };
      for (const auto& c : commands) {
        SCOPED_TRACE(c.what);
        sink->messages.clear();
        bool stayed = false;
        OnNextModal(typeInto(typed, stayed));
        c.run();
        EXPECT_TRUE(stayed);
        EXPECT_EQ(sink->messages, refusal(cleaned));
        EXPECT_TRUE(sink->messages.front().starts_with(english ? "The file " : "Tệp tin "));
      }
      if (!HasDefaultPrinter()) {
        sink->messages.clear();
        bool stayed = false;
        OnNextModal([&](QDialog* d) {
          auto* dialog = qobject_cast<QPrintDialog*>(d);
          ASSERT_NE(dialog, nullptr);
          auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
          if (printers) printers->setCurrentIndex(printers->count() - 1);
          dialog->findChild<QLineEdit*>(QStringLiteral("filename"))
              ->setText(QString::fromStdString(typed));
          dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
          stayed = dialog->isVisible();
          dialog->reject();
        });
        f.Item("BtInAn")->trigger();
        EXPECT_TRUE(stayed);
        EXPECT_EQ(sink->messages, refusal(typed));
      }
      ASSERT_EQ(ReadBytes(theirs), original);
    }
  }
  EXPECT_TRUE(sink->questions.empty());
  EXPECT_EQ(Model().DataFileName, (dir / "portal-24m.vef").string());
  // Under another name, a hard link, when the other window holds the file itself locked (an
  // open file of its own here).
  fs::remove(ModelLockFile(theirs));
  fs::create_hard_link(theirs, dir / "hard.vef");
  const int held = ::open(theirs.c_str(), O_RDONLY);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
  sink->messages.clear();
  bool stayed = false;
  const std::string hard = (dir / "hard.vef").string();
  OnNextModal(typeInto(hard, stayed));
  f.RadxfClick();
  EXPECT_TRUE(stayed);
  EXPECT_EQ(sink->messages, std::vector<std::string>{FormatText(1996, {hard})});
  // Let go, the model is another file: the export writes it after a yes.
  ::close(held);
  sink->messages.clear();
  sink->answers = {true};
  OnNextModal(typeInto(hard, stayed));
  f.RadxfClick();
  EXPECT_FALSE(stayed);
  EXPECT_TRUE(sink->messages.empty());
  EXPECT_TRUE(ReadBytes(hard).ends_with("EOF\r\n"));
  editor->Editor->document()->setModified(false);
  editor->close();
  f.MnVietNamClick();
}

// The print dialog of the system speaks the user's language: its title, buttons, boxes and tabs
// are the program's texts (kept as pictures in the build folder).
TEST_F(AppTest, ThePrintDialogSpeaksTheUsersLanguage) {
  if (HasDefaultPrinter()) GTEST_SKIP() << "a printer is installed: nothing is printed by a test";
  TMainForm& f = Start();
  ASSERT_TRUE(f.MRUListClick(Example("portal-24m.vef")));
  for (const bool english : {false, true}) {
    if (english) f.MnAnhClick();
    SCOPED_TRACE(english ? "English" : "Vietnamese");
    std::string title;
    std::vector<std::string> buttons, boxes, afterOptions;
    OnNextModal([&](QDialog* d) {
      QApplication::processEvents();
      title = d->windowTitle().toStdString();
      for (QPushButton* b : d->findChildren<QPushButton*>())
        buttons.push_back(b->text().toStdString());
      for (QGroupBox* g : d->findChildren<QGroupBox*>())
        if (g->isVisible()) boxes.push_back(g->title().toStdString());
      QPushButton* options = nullptr;
      for (QPushButton* b : d->findChildren<QPushButton*>())
        if (b->text().endsWith(QLatin1String(">>"))) options = b;
      if (options) {
        options->click();
        QApplication::processEvents();
        afterOptions.push_back(options->text().toStdString());
      }
      d->grab().save(QString(VEK_BUILD_DIR) + "/print-dialog-" + (english ? "en" : "vi") + ".png");
      d->reject();
    });
    f.Item("BtInAn")->trigger();
    EXPECT_EQ(title, english ? "Print" : "In");
    const auto has = [](const std::vector<std::string>& v, const char* t) {
      return std::find(v.begin(), v.end(), t) != v.end();
    };
    EXPECT_TRUE(has(buttons, english ? "&Print" : "&In"));
    EXPECT_TRUE(has(buttons, english ? "Cancel" : "Huỷ bỏ"));
    EXPECT_TRUE(has(boxes, english ? "Printer" : "Máy in"));
    EXPECT_EQ(afterOptions, std::vector<std::string>{english ? "&Options <<" : "&Tuỳ chọn <<"});
  }
  f.MnVietNamClick();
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
  // In English the English pages, where there are any.
  fs::create_directory(dir / "help" / "en");
  WriteBytes(dir / "help" / "en" / "index.html", "<html><body><p>English contents</p></body></html>");
  f.MnAnhClick();
  ShowHelpTopic(0);
  EXPECT_EQ(w->PageFile(), (dir / "help" / "en" / "index.html").string());
  EXPECT_TRUE(w->Browser->toPlainText().contains("English contents"));
  ShowHelpTopic(83);
  EXPECT_EQ(w->PageFile(), (dir / "help" / "83.html").string());
  f.MnVietNamClick();
  ShowHelpTopic(0);
  EXPECT_EQ(w->PageFile(), (dir / "help" / "index.html").string());
}

// One binding per key in every window that has keys (F1 bound twice did nothing): the main window
// with the menu bar of the model and with that of the results, and the text editor. F1 opens the
// help contents with either bar.
TEST_F(AppTest, NoKeyIsBoundTwiceInAWindow) {
  TMainForm& f = Start();
  ASSERT_TRUE(f.MRUListClick(Example("portal-24m.vef")));
  ExpectEachKeyBoundOnce(f, "the main window");
  EXPECT_EQ(KeyBindings(f)["F1"], std::vector<std::string>{"help"});
  QTest::keyClick(&f, Qt::Key_F1);
  ASSERT_NE(OpenedHelpWindow(), nullptr);
  EXPECT_TRUE(OpenedHelpWindow()->isVisible());
  delete OpenedHelpWindow();
  // The results' bar in place of the model's, as the results command sets them.
  f.TBToolbar1->hide();
  f.TBToolbar3->show();
  ExpectEachKeyBoundOnce(f, "the main window with the results");
  EXPECT_EQ(KeyBindings(f)["F1"], std::vector<std::string>{"Trgiptheonidung1"});
  QTest::keyClick(&f, Qt::Key_F1);
  ASSERT_NE(OpenedHelpWindow(), nullptr);
  EXPECT_TRUE(OpenedHelpWindow()->isVisible());
  f.TBToolbar3->hide();
  f.TBToolbar1->show();
  auto editor = std::make_unique<TFrmEditText>();
  editor->setAttribute(Qt::WA_DeleteOnClose, false);
  editor->show();
  ExpectEachKeyBoundOnce(*editor, "the text editor");
  EXPECT_EQ(KeyBindings(*editor)["F1"], std::vector<std::string>{"Contents1"});
}

// The dialogs the help tests ask for help in: the floor and wall loads, the file dialog.
struct HelpAsker {
  std::function<void()> command;
  const char* helpButton;
};
std::vector<HelpAsker> HelpAskers(TMainForm& f) {
  return {{&MnTTrongSanTuongClick, "BtnHelp"}, {[&f] { f.FileOpenItemClick(); }, "bbHelp"}};
}

// Help asked for in a modal dialog (the floor and wall loads, the file dialog): the help window
// comes up in front of the dialog as the active window, in either language, and stays open over
// the main window when the dialog closes. (A window of the main window stays behind a modal
// dialog.)
TEST_F(AppTest, HelpFromADialogComesInFrontOfIt) {
  TMainForm& f = Start();
  ASSERT_TRUE(f.MRUListClick(Example("portal-24m-crane.vef")));
  for (const bool english : {false, true}) {
    if (english) f.MnAnhClick();
    for (const HelpAsker& c : HelpAskers(f)) {
      QDialog* asker = nullptr;  // gone once the command has ended: compared, never used
      std::string where = english ? " (en)" : " (vi)";
      QPointer<THelpWindow> help;
      bool active = false;
      std::string activeName = "none";
      QWidget* over = nullptr;
      OnNextModal([&](QDialog* d) {
        asker = d;
        where = d->objectName().toStdString() + where;
        d->findChild<QPushButton*>(c.helpButton)->click();
        QApplication::processEvents();
        help = OpenedHelpWindow();
        active = help && QApplication::activeWindow() == help;
        if (QWidget* a = QApplication::activeWindow()) activeName = a->objectName().toStdString();
        over = help ? help->parentWidget() : nullptr;
        if (help)  // kept to be looked at
          help->grab().save(QString(VEK_BUILD_DIR) + "/help-over-" + d->objectName() +
                            (english ? "-en.png" : "-vi.png"));
        d->reject();
      });
      c.command();
      ASSERT_NE(help, nullptr) << where;
      EXPECT_TRUE(active) << where << ": the active window is " << activeName;
      EXPECT_EQ(over, asker) << where;
      EXPECT_EQ(help->windowTitle().toStdString(), english ? "Help" : "Hướng dẫn sử dụng");
      // The dialog closed, the help window stays, now over the main window.
      EXPECT_EQ(OpenedHelpWindow(), help) << where;
      EXPECT_TRUE(help->isVisible()) << where;
      EXPECT_EQ(help->parentWidget(), &f) << where;
    }
  }
  f.MnVietNamClick();
}

// Help asked for in a dialog and closed again: the user goes on in that dialog, active, its focus
// where it was (both languages; a load dialog and the file dialog).
TEST_F(AppTest, HelpClosedGivesTheFocusBackToItsDialog) {
  TMainForm& f = Start();
  ASSERT_TRUE(f.MRUListClick(Example("portal-24m-crane.vef")));
  for (const bool english : {false, true}) {
    if (english) f.MnAnhClick();
    for (const HelpAsker& c : HelpAskers(f)) {
      std::string where = english ? " (en)" : " (vi)";
      bool helpActive = false, dialogActive = false, focusInDialog = false;
      OnNextModal([&](QDialog* d) {
        where = d->objectName().toStdString() + where;
        QApplication::processEvents();
        d->findChild<QPushButton*>(c.helpButton)->click();
        QApplication::processEvents();
        THelpWindow* help = OpenedHelpWindow();
        helpActive = help && QApplication::activeWindow() == help;
        if (help) help->close();
        QApplication::processEvents();
        dialogActive = QApplication::activeWindow() == d;
        focusInDialog = QApplication::focusWidget() && d->isAncestorOf(QApplication::focusWidget());
        d->reject();
      });
      c.command();
      EXPECT_TRUE(helpActive) << where;
      EXPECT_TRUE(dialogActive) << where;
      EXPECT_TRUE(focusInDialog) << where;
    }
  }
  f.MnVietNamClick();
}

// Help asked for in the run options, the dialog high on the screen or in its lower right corner:
// the help window stands beside it, level with its top where the screen has room, its frame
// wholly on the screen, and Esc closes it, the user going on in the dialog. Both languages.
TEST_F(AppTest, HelpFromTheRunOptionsStandsOnTheScreenAndClosesWithEsc) {
  TMainForm& f = Start();
  ASSERT_TRUE(f.MRUListClick(Example("portal-24m.vef")));
  const QRect screen = f.screen()->availableGeometry();
  for (const bool english : {false, true}) {
    if (english) f.MnAnhClick();
    // High on the left, in the lower right corner, in the middle (as over a maximised window).
    for (const int at : {0, 1, 2}) {
      const bool corner = at == 1;
      SCOPED_TRACE(std::string(english ? "en" : "vi") +
                   (at == 0 ? ", high" : corner ? ", corner" : ", middle"));
      TfrmLuachon options(&f);
      QRect helpFrame, dialogFrame;
      std::vector<QRect> buttons;
      bool closedByEsc = false, dialogActive = false;
      OnNextModal([&](QDialog* d) {
        const QSize size = d->frameGeometry().size();
        QRect middle(QPoint(0, 0), size);
        middle.moveCenter(screen.center());
        d->move(at == 0 ? screen.topLeft() + QPoint(20, 20)
                : corner ? screen.bottomRight() - QPoint(size.width(), size.height())
                         : middle.topLeft());
        QApplication::processEvents();
        dialogFrame = d->frameGeometry();
        for (const QPushButton* b : d->findChildren<QPushButton*>())
          if (b->isVisible()) buttons.push_back(QRect(b->mapToGlobal(QPoint(0, 0)), b->size()));
        options.BtnHelp->click();
        QApplication::processEvents();
        if (THelpWindow* help = OpenedHelpWindow()) {
          helpFrame = help->frameGeometry();
          help->grab().save(QString(VEK_BUILD_DIR) + "/help-over-run-options-" +
                            (english ? "en" : "vi") +
                            (at == 0 ? "" : corner ? "-corner" : "-middle") + ".png");
          QTest::keyClick(help->Browser, Qt::Key_Escape);
          QApplication::processEvents();
          closedByEsc = !help->isVisible();
        }
        dialogActive = QApplication::activeWindow() == d;
        d->reject();
      });
      options.exec();
      ASSERT_TRUE(helpFrame.isValid());
      EXPECT_TRUE(screen.contains(helpFrame)) << helpFrame.x() << "," << helpFrame.y();
      // High on the left and beside it: level with its top.
      if (at == 0 &&
          (helpFrame.left() > dialogFrame.right() || helpFrame.right() < dialogFrame.left())) {
        EXPECT_EQ(helpFrame.top(), dialogFrame.top());
      }
      // Never over the dialog's buttons; beside it wherever the screen has the room.
      for (const QRect& b : buttons)
        EXPECT_FALSE(helpFrame.intersects(b)) << b.x() << "," << b.y();
      if (screen.width() - dialogFrame.width() >= 2 * 320 + 16) {
        EXPECT_FALSE(helpFrame.intersects(dialogFrame));
      }
      EXPECT_TRUE(closedByEsc);
      EXPECT_TRUE(dialogActive);
    }
  }
  f.MnVietNamClick();
}

// Where the help window stands, by the frames of the windows (title bars of 30 pixels) on a
// screen of 1600 x 1000 below a panel of 40 pixels.
TEST(HelpWindowPlace, BesideTheDialogAndWhollyOnTheScreen) {
  const QRect screen(0, 40, 1600, 960);
  const QSize help(650, 550);
  const struct {
    const char* where;
    QRect dialog;
    QRect place;
  } cases[] = {
      {"high on the left: to its right, level with its top", {0, 40, 400, 330},
       {408, 40, 650, 550}},
      {"in the lower right corner: to its left, lifted onto the screen", {1200, 670, 400, 330},
       {542, 450, 650, 550}},
      // Neither side has room: against an edge of the screen, cut to keep off the dialog.
      {"as wide as the screen: below it, cut", {0, 300, 1600, 330}, {474, 638, 650, 362}},
      {"in the middle of a maximised window: at the right edge, cut", {471, 200, 641, 500},
       {1120, 200, 480, 550}},
      {"none: in the middle of the screen", {}, {475, 245, 650, 550}},
      // A dialog partly above the screen: the help window's title bar is still on it.
      {"above the screen", {100, -20, 400, 330}, {508, 40, 650, 550}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(HelpWindowPlace(help, c.dialog, screen), c.place) << c.where;
  // A window larger than the screen is cut to it.
  EXPECT_EQ(HelpWindowPlace({2000, 1200}, {}, screen), screen);
  // A dialog that fills most of a small screen: the help covers the least of it it can and none
  // of its buttons (at the bottom, on the left or on the right).
  const QRect small(0, 0, 1024, 700), dialog(100, 50, 824, 600);
  for (const QRect buttons : {QRect(700, 610, 200, 30), QRect(120, 610, 200, 30),
                              QRect(860, 60, 60, 560)}) {
    const QRect place = HelpWindowPlace(help, dialog, small, buttons);
    EXPECT_TRUE(small.contains(place)) << buttons.x();
    EXPECT_FALSE(place.intersects(buttons)) << buttons.x();
    // 550 x 500 of the dialog under a help window of 650 x 550 in a corner of the screen.
    EXPECT_LE(place.intersected(dialog).width() * place.intersected(dialog).height(), 550 * 500)
        << buttons.x();
  }
}

// Every page a help link names is shipped, and every topic page links back to the contents.
TEST(HelpPages, ShippedPagesLinkUp) {
  const fs::path help = fs::path(VEK_DATA_DIR) / "help";
  const std::string index = ReadBytes(help / "index.html");
  ASSERT_FALSE(index.empty());
  int topics = 0;
  const std::string englishIndex = ReadBytes(help / "en" / "index.html");
  for (const auto& e : fs::directory_iterator(help)) {
    const std::string name = e.path().filename().string();
    if (name == "index.html" || e.is_directory()) continue;
    ++topics;
    EXPECT_NE(index.find("href=\"" + name + "\""), std::string::npos) << name;
    EXPECT_NE(ReadBytes(e.path()).find("href=\"index.html\""), std::string::npos) << name;
    // Its English page, linked from the English contents and linking back, wholly English.
    const std::string english = ReadBytes(help / "en" / name);
    EXPECT_NE(englishIndex.find("href=\"" + name + "\""), std::string::npos) << name;
    EXPECT_NE(english.find("href=\"index.html\""), std::string::npos) << name;
    static const QRegularExpression kVietnamese(
        QStringLiteral("[ạảấầẩẫậắằẳẵặẹẻẽếềểễệỉịọỏốồổỗộớờởỡợụủứừửữựỳỵỷỹđơư]"));
    EXPECT_FALSE(QString::fromStdString(english).contains(kVietnamese)) << name;
  }
  EXPECT_GT(topics, 0);
  // The contents as the help window shows them, kept in the build folder for a look.
  THelpWindow w;
  w.Browser->setSource(QUrl::fromLocalFile(QString::fromStdString((help / "index.html").string())));
  EXPECT_TRUE(w.Browser->toPlainText().contains(QStringLiteral("Mục lục")) ||
              w.Browser->toPlainText().contains(QStringLiteral("Hướng dẫn")));
  w.grab().save(QString::fromStdString(std::string(VEK_BIN_DIR) + "/../help-contents.png"));
}

// The help contents say what Print does: the print dialog opens, and Cancel there prints
// nothing; no page says the view goes to the default printer unasked.
TEST(HelpContents, PrintOpensThePrintDialog) {
  const struct {
    const char* page;
    const char* says;
    const char* never;
  } pages[] = {{"/help/index.html", "mở hộp thoại in", "ra máy in mặc định"},
               {"/help/en/index.html", "opens the print dialog", "on the default printer"}};
  for (const auto& p : pages) {
    const std::string text = ReadBytes(std::string(VEK_DATA_DIR) + p.page);
    EXPECT_NE(text.find(p.says), std::string::npos) << p.page;
    EXPECT_EQ(text.find(p.never), std::string::npos) << p.page;
  }
}

}  // namespace
}  // namespace vek::apptest
