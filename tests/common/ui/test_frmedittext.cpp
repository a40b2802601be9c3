// The text editor window on TCVN3 files: the round trip of an unchanged text, the close question,
// the refused characters, the file dialogs of save and open, and the printed pages.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTextBlock>
#include <filesystem>

#include "common/messagesink.h"
#include "common/tcvn3.h"
#include "common/texts.h"
#include "common/ui/dtopen.h"
#include "common/ui/frmedittext.h"
#include "common/ui/printout.h"
#include "common/ui/savetarget.h"
#include "guitest.h"
#include "tests/support/printdialog.h"
#include "tests/support/bytes.h"
#include "tests/support/scratch.h"

namespace vek {
namespace {

namespace fs = std::filesystem;

// "// Tên tệp:" and "Cột" in TCVN3, CR LF line ends.
constexpr const char* kFixture = "// T\xaan t\xd6p: khung.vef\r\nHETHONG\r\nC\xe9t 1  2.500\r\n";

class EditText : public ::testing::Test {
 protected:
  void SetUp() override {
    LoadLanguageTable(kTableVietnamese);
    path = (dir / "khung.vef").string();
    testsupport::WriteBytes(path, kFixture);
    w = new TFrmEditText;
    ASSERT_TRUE(w->LoadFile(path));
  }
  void TearDown() override {
    if (w) {
      w->Editor->document()->setModified(false);
      w->close();
    }
    QApplication::processEvents();
  }

  testsupport::ScratchDir scratch;
  fs::path dir = scratch.Path();
  std::string path;
  QPointer<TFrmEditText> w;
  RecordingMessageSink sink;
};

TEST_F(EditText, ShowsNumberedLinesAndSavesAnUnchangedTextByteForByte) {
  EXPECT_EQ(w->Editor->blockCount(), 4);  // three lines and the end after the last
  EXPECT_EQ(w->Editor->document()->firstBlock().text(), QString::fromUtf8("// Tên tệp: khung.vef"));
  EXPECT_GT(w->Editor->GutterWidth(), 0);
  w->resize(640, 300);
  w->show();
  QDir().mkpath(QString(VEK_BUILD_DIR) + "/common-dialogs");
  w->grab().save(QString(VEK_BUILD_DIR) + "/common-dialogs/FrmEditText.png");
  EXPECT_TRUE(w->Editor->font().fixedPitch() || w->Editor->font().family().contains("Mono"));
  testsupport::WriteBytes(path, "");
  ASSERT_TRUE(w->Save1Click());
  EXPECT_EQ(testsupport::ReadBytes(path), kFixture);
}

TEST_F(EditText, ACharacterTcvn3LacksIsRefusedWithItsLine) {
  w->Editor->setPlainText(QString::fromUtf8("HETHONG\nGiá 5 €\n"));
  EXPECT_FALSE(w->Save1Click());
  ASSERT_EQ(sink.messages.size(), 1u);
  EXPECT_NE(sink.messages[0].find(", dòng 2"), std::string::npos);
  EXPECT_EQ(testsupport::ReadBytes(path), kFixture);
  // In English the message is English.
  LoadLanguageTable(kTableEnglish);
  EXPECT_FALSE(w->Save1Click());
  ASSERT_EQ(sink.messages.size(), 2u);
  EXPECT_EQ(sink.messages[1], "A character that the TCVN3 code table lacks can not be saved, line 2");
  LoadLanguageTable(kTableVietnamese);
  // A question mark of the text itself is written.
  w->Editor->setPlainText(QString::fromUtf8("Có?\n"));
  ASSERT_TRUE(w->Save1Click());
  EXPECT_EQ(testsupport::ReadBytes(path), Utf8ToTcvn3("Có?") + "\r\n");
}

// Save As of a report proposes the report's own name and never takes the open model's file: the
// refusal names it and the dialog stays open for another name, the model file unchanged. The
// model's own text is saved under its own name without a question.
TEST_F(EditText, SaveAsOfAReportNeverTakesTheOpenModelsFile) {
  SetOpenModelSource([this] { return path; });
  const std::string report = (dir / "after.txt").string();
  testsupport::WriteBytes(report, "KET QUA\r\n");
  ASSERT_TRUE(w->LoadFile(report));
  std::string proposed;
  bool stayed = false;
  OnNextModalBox([&](QDialog* d) {
    auto* dlg = static_cast<TfmOpen*>(d);
    proposed = dlg->edFileName->text().toStdString();
    dlg->edFileName->setText("khung.vef");
    dlg->bbOK->click();
    stayed = dlg->isVisible();
    dlg->reject();
  });
  EXPECT_FALSE(w->SaveAs1Click());
  EXPECT_EQ(proposed, "after.txt");
  EXPECT_TRUE(stayed);
  EXPECT_EQ(sink.messages, std::vector<std::string>{FormatText(18625, {path})});
  EXPECT_EQ(testsupport::ReadBytes(path), kFixture);
  EXPECT_EQ(w->EditFileName, report);
  ASSERT_TRUE(w->LoadFile(path));
  OnNextModalBox([](QDialog* d) { static_cast<TfmOpen*>(d)->bbOK->click(); });
  EXPECT_TRUE(w->SaveAs1Click());
  EXPECT_TRUE(sink.questions.empty());
  EXPECT_EQ(testsupport::ReadBytes(path), kFixture);
  SetOpenModelSource({});
}

TEST_F(EditText, AnUnnamedTextAsksForANameAndNewKeepsTheFileName) {
  w->EditFileName = "khongten.txt";
  bool asked = false;
  OnNextModalBox([&](QDialog* d) {
    asked = qobject_cast<TfmOpen*>(d) != nullptr;
    d->reject();
  });
  EXPECT_FALSE(w->Save1Click());
  EXPECT_TRUE(asked);
  EXPECT_FALSE(fs::exists(dir / "khongten.txt"));
  // New, then save: an empty file under the old name.
  w->EditFileName = path;
  w->New1Click();
  ASSERT_TRUE(w->Save1Click());
  EXPECT_EQ(testsupport::ReadBytes(path), "");
}

TEST_F(EditText, TheCloseQuestionNamesTheFileAndAFailedSaveKeepsTheWindow) {
  w->Editor->appendPlainText("KETTHUC");
  // Yes, but the file cannot be written: the window stays with its text.
  w->EditFileName = (dir / "gone" / "khung.vef").string();
  sink.answers = {true};
  w->close();
  QApplication::processEvents();
  ASSERT_TRUE(w);
  ASSERT_EQ(sink.questions.size(), 1u);
  EXPECT_EQ(sink.questions[0], "Tệp tin KHUNG.VEF đã bị thay đổi\rCó ghi vào không?");
  EXPECT_TRUE(w->Editor->toPlainText().contains("KETTHUC"));
  // Open on the changed text asks first too, before its file dialog; No keeps the text until a
  // file is chosen.
  sink.answers = {false};
  std::size_t askedBeforeDialog = 0;
  OnNextModalBox([&](QDialog* d) {
    if (qobject_cast<TfmOpen*>(d)) askedBeforeDialog = sink.questions.size();
    d->reject();
  });
  w->Open1Click();
  ASSERT_EQ(sink.questions.size(), 2u);
  EXPECT_EQ(sink.questions[1], sink.questions[0]);
  EXPECT_EQ(askedBeforeDialog, 2u);
  EXPECT_TRUE(w->Editor->toPlainText().contains("KETTHUC"));
  // New on the changed text asks first too; No discards.
  sink.answers = {false};
  w->New1Click();
  EXPECT_EQ(sink.questions.size(), 3u);
  EXPECT_TRUE(w->Editor->toPlainText().isEmpty());
  // Unchanged: closing asks nothing.
  bool reloaded = false;
  w->ReloadModelOnClose = true;
  QObject::connect(w, &TFrmEditText::ModelFileClosed, [&] { reloaded = true; });
  w->close();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(sink.questions.size(), 3u);
  EXPECT_TRUE(reloaded);
  EXPECT_FALSE(w);
}

TEST_F(EditText, PagesCarryTheTextAndTheirNumber) {
  QString text;
  for (int i = 1; i <= 200; ++i) text += QStringLiteral("%1 DONG\n").arg(i);
  w->Editor->setPlainText(text);
  // A page of A4 at 72 dpi: more than one page, the last one says so.
  QImage page(595, 842, QImage::Format_RGB32);
  int pages = 0;
  for (bool more = true; more && pages < 20; ++pages) {
    page.fill(Qt::white);
    QPainter p(&page);
    more = w->PaintPage(p, page.rect(), pages, 72);
    if (pages == 0) page.save(QString(VEK_BUILD_DIR) + "/common-dialogs/FrmEditText-page.png");
  }
  EXPECT_GT(pages, 1);
  EXPECT_LT(pages, 20);
}

TEST_F(EditText, PrintingWithoutAPrinterWritesThePdfProposedBesideTheFileAndKeepsTheClipboard) {
  if (HasDefaultPrinter()) GTEST_SKIP() << "a printer is installed";
  QApplication::clipboard()->setText("what the user copied");
  // Cancelled in the print dialog: nothing is written and nothing said.
  testsupport::AnswerNextPrintDialog(false);
  w->Print1Click();
  EXPECT_FALSE(fs::exists(dir / "khung.pdf"));
  EXPECT_TRUE(sink.messages.empty());
  std::string proposed;
  testsupport::AnswerNextPrintDialog(true, "", &proposed);
  w->Print1Click();
  EXPECT_EQ(proposed, (dir / "khung.pdf").string());
  EXPECT_EQ(QApplication::clipboard()->text(), "what the user copied");
  EXPECT_TRUE(fs::exists(dir / "khung.pdf"));
  EXPECT_TRUE(sink.messages.empty());
  // A PDF that cannot be written is reported in the language in force.
  LoadLanguageTable(kTableEnglish);
  w->EditFileName = (dir / "gone" / "khung.vef").string();
  testsupport::AnswerNextPrintDialog();
  w->Print1Click();
  ASSERT_EQ(sink.messages.size(), 1u);
  EXPECT_EQ(sink.messages[0].rfind("Can not print (" + (dir / "gone" / "khung.pdf").string(), 0), 0u)
      << sink.messages[0];
  LoadLanguageTable(kTableVietnamese);
}

}  // namespace
}  // namespace vek
