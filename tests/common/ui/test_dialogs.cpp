#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <unistd.h>

#include "common/messagesink.h"
#include "common/texts.h"
#include "common/ui/dtopen.h"
#include "common/ui/mnpatai.h"
#include "common/ui/savetarget.h"
#include "common/ui/untranslation.h"

namespace vek {
namespace {

std::vector<std::string> ListedNames(const TfmOpen& d) {
  std::vector<std::string> names;
  for (int i = 0; i < d.flFileList->topLevelItemCount(); ++i)
    names.push_back(d.flFileList->topLevelItem(i)->text(0).toStdString());
  return names;
}

QTreeWidgetItem* Listed(const TfmOpen& d, const char* name) {
  for (int i = 0; i < d.flFileList->topLevelItemCount(); ++i)
    if (d.flFileList->topLevelItem(i)->text(0) == QLatin1String(name))
      return d.flFileList->topLevelItem(i);
  return nullptr;
}

class FileDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(tmp_.isValid());
    root_ = QDir(tmp_.path()).canonicalPath();
    for (const char* f : {"a.vek", "B.VEK", "c.txt"}) Touch(root_ + "/" + f);
    QDir(root_).mkdir("sub");
    Touch(root_ + "/sub/d.vek");
  }
  static void Touch(const QString& path) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
  }
  QTemporaryDir tmp_;
  QString root_;
};

TEST_F(FileDialog, ListsFilesOfTheChosenTypeAndTranslates) {
  LanguageCode = kLanguageEnglish;
  TfmOpen d;
  d.SetDirectory(root_.toStdString());
  d.show();
  EXPECT_EQ(ListedNames(d), (std::vector<std::string>{"sub", "a.vek", "B.VEK"}));
  d.cbFileType->setCurrentIndex(1);  // all files
  EXPECT_EQ(ListedNames(d), (std::vector<std::string>{"sub", "a.vek", "B.VEK", "c.txt"}));
  EXPECT_EQ(d.windowTitle().toStdString(), "Open");
  EXPECT_EQ(d.Label2->text().toStdString(), "Folder");
  EXPECT_EQ(d.Label3->text().toStdString(), "File name");
  EXPECT_EQ(d.Label4->text().toStdString(), "File type");
  EXPECT_EQ(d.sbUpDir->toolTip().toStdString(), "Go up one folder");
  EXPECT_EQ(d.cbFileType->itemText(1).toStdString(), "All files (*.*)");
  // A caller's captions stand.
  d.setWindowTitle("Save As");
  d.bbOK->setText(TextQ(12));
  EXPECT_EQ(d.bbOK->text().toStdString(), "&Save");
}

TEST_F(FileDialog, EnterOkAndDoubleClick) {
  TfmOpen d;
  d.SetDirectory(root_.toStdString());
  d.show();
  // Enter with the name field empty leaves the dialog open.
  QTest::keyClick(d.edFileName, Qt::Key_Return);
  EXPECT_TRUE(d.isVisible());
  // Clicking a file fills the name; clicking a folder clears it.
  emit d.flFileList->itemClicked(Listed(d, "a.vek"), 0);
  EXPECT_EQ(d.edFileName->text().toStdString(), "a.vek");
  emit d.flFileList->itemClicked(Listed(d, "sub"), 0);
  EXPECT_TRUE(d.edFileName->text().isEmpty());
  // Double-clicking a folder enters it and the dialog stays open.
  emit d.flFileList->itemDoubleClicked(Listed(d, "sub"), 0);
  EXPECT_TRUE(d.isVisible());
  EXPECT_EQ(d.Directory(), (root_ + "/sub").toStdString());
  EXPECT_EQ(ListedNames(d), std::vector<std::string>{"d.vek"});
  EXPECT_TRUE(d.sbUpDir->isEnabled());
  d.sbUpDir->click();
  EXPECT_EQ(d.Directory(), root_.toStdString());
  // A name typed without a folder is taken in the folder shown; Enter is OK.
  d.edFileName->setText("model.vef");
  QTest::keyClick(d.edFileName, Qt::Key_Return);
  EXPECT_FALSE(d.isVisible());
  EXPECT_EQ(d.result(), QDialog::Accepted);
  EXPECT_EQ(d.FileName, (root_ + "/model.vef").toStdString());
  // Double-clicking a file chooses it.
  d.show();
  emit d.flFileList->itemClicked(Listed(d, "B.VEK"), 0);
  emit d.flFileList->itemDoubleClicked(Listed(d, "B.VEK"), 0);
  EXPECT_EQ(d.result(), QDialog::Accepted);
  EXPECT_EQ(d.FileName, (root_ + "/B.VEK").toStdString());
  // A full path stands as typed; Esc cancels and keeps the last chosen path.
  d.show();
  d.edFileName->setText(root_ + "/sub/d.vek");
  d.bbOK->click();
  EXPECT_EQ(d.FileName, (root_ + "/sub/d.vek").toStdString());
  d.show();
  QTest::keyClick(&d, Qt::Key_Escape);
  EXPECT_EQ(d.result(), QDialog::Rejected);
  EXPECT_EQ(d.FileName, (root_ + "/sub/d.vek").toStdString());
}

// OK adds the extension of the chosen file type to a name typed without one (a file saved as
// "frame" under "DXF files" is "frame.dxf"), never to a name with one, under "All files" or when a
// file of the name as typed is there to be opened.
TEST_F(FileDialog, OkGivesANameWithoutExtensionTheChosenType) {
  Touch(root_ + "/plain");
  QDir(root_).mkdir("frame");
  TfmOpen d;
  d.SetDirectory(root_.toStdString());
  const char* dxf = "DXF files (*.DXF)|*.DXF| All files (*.*) |*.*";
  struct Case {
    const char* filter;
    int type;
    QString typed;
    QString chosen;
  };
  for (const Case& c : {Case{dxf, 0, "frame", "frame.dxf"}, Case{dxf, 0, "frame.x", "frame.x"},
                        Case{dxf, 1, "frame", "frame"}, Case{dxf, 0, "plain", "plain"},
                        Case{dxf, 0, root_ + "/sub/frame", "sub/frame.dxf"},
                        Case{"Drawings|*.dxf;*.dwg", 0, "frame", "frame"},
                        Case{"VEK files (*.VEF)|*.vef", 0, "portal", "portal.vef"}}) {
    d.SetFilter(c.filter);
    d.cbFileType->setCurrentIndex(c.type);
    d.show();
    d.edFileName->setText(c.typed);
    d.bbOK->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.FileName, (root_ + "/" + c.chosen).toStdString()) << c.typed.toStdString();
  }
}

// The dialog opens in the folder of the model each time it is shown, wherever its last use ended,
// unless its caller has set a folder for that showing; without a model file where it was.
TEST_F(FileDialog, OpensInTheModelsFolder) {
  std::string model = (root_ + "/sub").toStdString();
  SetModelFolderSource([&model] { return model; });
  TfmOpen d;
  d.show();
  EXPECT_EQ(d.Directory(), model);
  d.SetDirectory(root_.toStdString());  // the user goes elsewhere
  d.reject();
  d.show();
  EXPECT_EQ(d.Directory(), model);
  d.reject();
  d.SetDirectory(root_.toStdString());  // the caller's folder for this showing
  d.show();
  EXPECT_EQ(d.Directory(), root_.toStdString());
  d.reject();
  model.clear();
  d.show();
  EXPECT_EQ(d.Directory(), root_.toStdString());
  d.reject();
  SetModelFolderSource({});
}

// A view's export proposes the model's name with its kind's extension, but never the name of a
// file the model's next run replaces (its drawing, "<model>.dxf").
TEST_F(FileDialog, AnExportProposesNoNameTheNextRunReplaces) {
  SetOpenModelSource([] { return std::string("/data/portal.vef"); });
  EXPECT_EQ(ProposedSaveName(".dxf"), "portal-view.dxf");
  EXPECT_EQ(ProposedSaveName(".bmp"), "portal.bmp");
  SetOpenModelSource({});
  EXPECT_EQ(ProposedSaveName(".dxf"), "");
}

// A save takes only a name it may write. The open model's file is refused by any name (its own, a
// symbolic link, a hard link, another spelling of its path) with a message naming it, and the
// dialog stays open for another name; an existing file is replaced only after a yes (No keeps the
// dialog open); the file the content comes from is taken as it is. The next showing opens files
// again without a question, and the name proposed stands in the name field.
TEST_F(FileDialog, ASaveNeverTakesTheOpenModelAndAsksBeforeReplacing) {
  const QString model = root_ + "/model.vef";
  Touch(model);
  QFile::link(model, root_ + "/link.vef");
  ASSERT_EQ(::link(model.toLocal8Bit().constData(), (root_ + "/hard.vef").toLocal8Bit().constData()),
            0);
  Touch(root_ + "/model.dxf");
  SetOpenModelSource([&model] { return model.toStdString(); });
  RecordingMessageSink sink;
  TfmOpen d;
  d.SetDirectory(root_.toStdString());
  d.SetFilter("DXF files (*.DXF)|*.DXF| All files (*.*) |*.*");
  const struct {
    const char* own;
    QString typed;
    std::vector<bool> answers;
    bool refused, asked, taken;
  } cases[] = {
      {"", "model.vef", {}, true, false, false},
      {"", "link.vef", {}, true, false, false},
      {"", "hard.vef", {}, true, false, false},
      {"", "sub/../model.vef", {}, true, false, false},
      {"", "model.dxf", {false}, false, true, false},
      {"", "model", {true}, false, true, true},  // "model.dxf", replaced after a yes
      {"", "new.dxf", {}, false, false, true},
      {"model.vef", "link.vef", {}, false, false, true},
      {"c.txt", "c.txt", {}, false, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed.toStdString());
    sink.messages.clear();
    sink.questions.clear();
    sink.answers = c.answers;
    d.PrepareSave("model.dxf", *c.own ? (root_ + "/" + c.own).toStdString() : std::string());
    d.FileName.clear();
    d.show();
    EXPECT_EQ(d.edFileName->text().toStdString(), "model.dxf");
    d.edFileName->setText(c.typed);
    d.bbOK->click();
    const std::string chosen =
        QDir::cleanPath(root_ + "/" + (c.typed == "model" ? QString("model.dxf") : c.typed))
            .toStdString();
    EXPECT_EQ(d.isVisible(), !c.taken);
    EXPECT_EQ(d.FileName, c.taken ? chosen : std::string());
    EXPECT_EQ(sink.messages,
              c.refused ? std::vector<std::string>{FormatText(18625, {chosen})}
                        : std::vector<std::string>{});
    EXPECT_EQ(sink.questions,
              c.asked ? std::vector<std::string>{FormatText(18626, {chosen})}
                      : std::vector<std::string>{});
    if (d.isVisible()) d.reject();
  }
  // Opening again: the model's own name is taken without a word.
  sink.messages.clear();
  d.show();
  d.edFileName->setText("model.vef");
  d.bbOK->click();
  EXPECT_EQ(d.FileName, model.toStdString());
  EXPECT_TRUE(sink.messages.empty());
  EXPECT_TRUE(sink.questions.empty());
  SetOpenModelSource({});
}

TEST(DiagramOptionsDialog, ListsCasesAndStoresTheChoice) {
  LanguageCode = kLanguageEnglish;
  const std::vector<DiagramLoadCase> cases{{"TINHTAI", 0}, {"CAUTRUCDmax", 12}};
  DiagramOptions options{2, 2, true};
  TfrmPATai d(cases, true, options);
  ASSERT_EQ(d.ListBox1->count(), 3);
  EXPECT_EQ(d.ListBox1->item(0)->text().toStdString(), "TINHTAI");
  EXPECT_EQ(d.ListBox1->item(1)->text().toStdString(), "CAUTRUCDmax12");
  EXPECT_EQ(d.ListBox1->item(2)->text().toStdString(), "   Internal Forces Combination ");
  EXPECT_EQ(d.ListBox1->currentRow(), 1);
  EXPECT_EQ(d.ComboBox1->currentIndex(), 1);
  EXPECT_TRUE(d.chGtbd->isChecked());
  EXPECT_TRUE(d.ComboBox1->isEnabled());
  EXPECT_EQ(d.windowTitle().toStdString(), "Diagram Options");
  EXPECT_EQ(d.btDongy->text().toStdString(), "&Accept");
  EXPECT_EQ(d.ComboBox1->itemText(2).toStdString(), "P");
  d.show();
  d.ListBox1->setCurrentRow(2);  // the combination envelope
  d.ComboBox1->setCurrentIndex(0);
  d.chGtbd->setChecked(false);
  QTest::keyClick(d.ListBox1, Qt::Key_Return);  // Enter is OK
  EXPECT_EQ(d.result(), QDialog::Accepted);
  EXPECT_EQ(options.CurrentLoadCase, 3);
  EXPECT_EQ(options.DiagramKind, 1);
  EXPECT_FALSE(options.ShowLoadValues);
}

TEST(DiagramOptionsDialog, WithoutForceDiagramsAndCancel) {
  LanguageCode = kLanguageVietnamese;
  const std::vector<DiagramLoadCase> cases{{"TINHTAI", 0}, {"HOATTAI", 0}};
  DiagramOptions options{1, 0, false};
  {
    TfrmPATai d(cases, false, options);
    EXPECT_EQ(d.ListBox1->count(), 2);
    EXPECT_FALSE(d.ComboBox1->isEnabled());
    EXPECT_FALSE(d.Label2->isEnabled());
    EXPECT_EQ(d.ComboBox1->currentIndex(), -1);  // no diagram chosen yet
    EXPECT_EQ(d.Label1->text().toStdString(), "Phương án tải trọng");
    d.show();
    d.ListBox1->setCurrentRow(1);
    d.chGtbd->setChecked(true);
    QTest::keyClick(&d, Qt::Key_Escape);
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_EQ(options.CurrentLoadCase, 1);
    EXPECT_FALSE(options.ShowLoadValues);
  }
  TfrmPATai d(cases, false, options);
  d.show();
  d.ListBox1->setCurrentRow(1);
  emit d.ListBox1->itemDoubleClicked(d.ListBox1->item(1));  // a double click is OK
  EXPECT_EQ(d.result(), QDialog::Accepted);
  EXPECT_EQ(options.CurrentLoadCase, 2);
  EXPECT_EQ(options.DiagramKind, 0);  // the chosen case is stored; no diagram stays 0
}

}  // namespace
}  // namespace vek
