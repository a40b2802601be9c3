// The member design window offscreen: start-up, its handlers, the input readers and Calculate
// with the report preview.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QRadioButton>
#include <filesystem>
#include <string>

#include "../support/bytes.h"
#include "../support/dialoglayout.h"
#include "../support/filesizelimit.h"
#include "../support/scratch.h"
#include "common/messagesink.h"
#include "common/programdir.h"
#include "common/tcvn3.h"
#include "common/ui/untranslation.h"
#include "member/frmsltkdam.h"
#include "member/frmthongbao.h"
#include "member/memberrecord.h"

namespace vek::member {
namespace {

using testsupport::Lines;
using testsupport::ReadBytes;
using testsupport::ScratchDir;
using testsupport::WriteBytes;
using testsupport::WriteBytes;

// Pictures of the window and the preview go to the build folder to be looked at.
void Grab(QWidget& w, const std::string& name) {
  const std::filesystem::path dir = std::filesystem::path(VEK_BIN_DIR).parent_path() / "pictures";
  std::filesystem::create_directories(dir);
  w.grab().save(QString::fromStdString((dir / name).string()));
}

class MemberWindowTest : public ::testing::Test {
 protected:
  void SetUp() override { SetProgramDirOverride(dir.Path().string()); }
  // The window as start-up leaves it.
  void Show() {
    window = std::make_unique<TfrmsltkDam>();
    window->show();
    QApplication::processEvents();
  }
  // A selection by the user.
  static void Choose(QComboBox* box, int index) {
    box->setCurrentIndex(index);
    emit box->activated(index);
  }
  ScratchDir dir;
  RecordingMessageSink sink;
  std::unique_ptr<TfrmsltkDam> window;
};

TEST_F(MemberWindowTest, StartUpWithoutGradeFileWritesItAndSelectsTheSecondGrade) {
  Show();
  EXPECT_TRUE(std::filesystem::exists(dir.File("theptam.dat")));
  EXPECT_TRUE(std::filesystem::exists(dir.File("thepI.dat")));
  EXPECT_EQ(Lines(ReadBytes(dir.File("theptam.dat"))).size(), 16u);
  ASSERT_EQ(window->cbnct->count(), 13);
  EXPECT_EQ(window->cbnct->currentIndex(), 1);
  EXPECT_EQ(window->EdRkn->text(), "22000.00");
  EXPECT_EQ(window->EdRc->text(), "12500.00");
  EXPECT_EQ(window->EdFy->text(), "30000.00");
  EXPECT_EQ(window->edE->text(), "21000000.00");
  EXPECT_EQ(window->cbIdh->count(), 23);
  EXPECT_EQ(window->windowTitle(), "Nhập số liệu thiết kế Dầm thép chữ I");
  EXPECT_TRUE(sink.messages.empty());
  Grab(*window, "member-beam-welded-design.png");
}

TEST_F(MemberWindowTest, GradeFileWithOneGradeSelectsIt) {
  ASSERT_TRUE(WriteBytes(dir.File("theptam.dat"),
                         "title\r\nMAC THEP Rkn Rc Fy E\r\n1 2 3 4 5\r\n"
                         "  CT38   2300.00   1350.00   2400.00     2100000.00\r\n"));
  Show();
  ASSERT_EQ(window->cbnct->count(), 1);
  EXPECT_EQ(window->cbnct->currentIndex(), 0);
  EXPECT_EQ(window->EdRkn->text(), "23000.00");
  EXPECT_EQ(window->EdFy->text(), "24000.00");
}

TEST_F(MemberWindowTest, HandlersSwitchMemberSectionKindAndTask) {
  Show();
  TfrmsltkDam& w = *window;
  Choose(w.cbKCK, 1);
  EXPECT_EQ(w.windowTitle(), "Nhập số liệu thiết kế Cột thép chữ I");
  EXPECT_EQ(w.edl->text(), "6.0");
  EXPECT_EQ(MemberKind, 2);

  // Rolled: the section list in place of the plate sizes, disabled in design mode.
  Choose(w.CbMC, 1);
  EXPECT_TRUE(w.grDIdh->isVisible());
  EXPECT_FALSE(w.grDIth->isVisible());
  EXPECT_FALSE(w.cbIdh->isEnabled());
  Grab(w, "member-column-rolled-design.png");
  w.rdBtKt->click();
  EXPECT_TRUE(w.cbIdh->isEnabled());
  EXPECT_EQ(w.cbIdh->currentIndex(), 0);
  Grab(w, "member-column-rolled-check.png");

  Choose(w.CbMC, 0);
  EXPECT_TRUE(w.grDIth->isVisible());
  EXPECT_TRUE(w.edh->isEnabled() && w.Edb->isEnabled() && w.Eddtb->isEnabled() &&
              w.Eddtc->isEnabled());
  Grab(w, "member-column-welded-check.png");
  w.rdbtTk->click();
  EXPECT_FALSE(w.edh->isEnabled());

  w.edl->setText("9");
  Choose(w.cbKCK, 0);
  EXPECT_EQ(w.edl->text(), "7.0");
  EXPECT_EQ(MemberKind, 1);
}

TEST_F(MemberWindowTest, ReadersRefuseWithMessageAndFocus) {
  Show();
  TfrmsltkDam& w = *window;
  struct Case {
    bool column;
    QLineEdit* edit;
    const char* text;
    const char* message;  // nullptr: refused without a message
  };
  const Case cases[] = {
      {false, w.edl, "", "Chưa nhập dữ liệu."},
      {false, w.edQy, "1,5", "Sai kiểu dữ liệu nhập."},
      {true, w.edN, "0", nullptr},
      {false, w.edl, "0", nullptr},
      {false, w.edMuyX, "-1", nullptr},
      {false, w.EdRc, "0", nullptr},
  };
  for (const Case& c : cases) {
    const QString old = c.edit->text();
    c.edit->setText(QString::fromUtf8(c.text));
    sink.messages.clear();
    bool ok = true;
    if (c.column)
      w.NhapslMCCTI(ok);
    else
      w.NhapslMCDTI(ok);
    EXPECT_FALSE(ok) << c.text;
    EXPECT_EQ(w.FocusedEdit(), c.edit) << c.text;
    if (c.message)
      EXPECT_EQ(sink.messages, std::vector<std::string>{c.message}) << c.text;
    else
      EXPECT_TRUE(sink.messages.empty()) << c.text;
    c.edit->setText(old);
  }
  // A beam takes any axial force; a leading blank is allowed.
  w.edN->setText(" -3");
  bool ok = false;
  w.NhapslMCDTI(ok);
  EXPECT_TRUE(ok);
  EXPECT_EQ(Member.AxialForce, -3);
}

TEST_F(MemberWindowTest, DesignReadersStartFromTheProgramsFirstSection) {
  Show();
  TfrmsltkDam& w = *window;
  bool ok = false;
  w.NhapslMCDTI(ok);
  ASSERT_TRUE(ok);
  EXPECT_NEAR(Member.H, 0.175, 1e-12);
  EXPECT_NEAR(Member.B, 0.07875, 1e-12);
  EXPECT_NEAR(Member.Dtb, 0.00315, 1e-12);
  EXPECT_NEAR(Member.Dtc, 0.00385, 1e-12);
  EXPECT_EQ(Member.ThicknessCount, 40);
  EXPECT_EQ(Member.GrowthRule, 1);
  EXPECT_EQ(CodeIndex, 1);

  Choose(w.cbKCK, 1);
  w.edN->setText("10");
  w.NhapslMCCTI(ok);
  ASSERT_TRUE(ok);
  EXPECT_NEAR(Member.H, 0.15, 1e-12);
  EXPECT_NEAR(Member.B, 0.0675, 1e-12);
  EXPECT_NEAR(Member.Dtb, 0.00225, 1e-12);
  EXPECT_NEAR(Member.Dtc, 0.0033, 1e-12);

  // A rolled check takes the listed section and reads no sizes.
  Choose(w.CbMC, 1);
  w.rdBtKt->click();
  w.cbIdh->setCurrentIndex(7);
  w.edh->setText("x");
  w.NhapslMCCTI(ok);
  ASSERT_TRUE(ok);
  EXPECT_EQ(Member.RolledNumber, 8);
  EXPECT_EQ(Member.Rolled, 1);
}

TEST_F(MemberWindowTest, CalculateOnTheDefaultsWritesAPassingBeamAndPreviewsIt) {
  Show();
  QString previewed;
  TfrmsltkDam::SetPreviewHook([&](QPrintPreviewDialog& d, const QString& text) {
    previewed = text;
    d.resize(700, 800);
    d.show();
    QApplication::processEvents();
    Grab(d, "member-preview.png");
  });
  window->btTinh->click();
  EXPECT_TRUE(sink.messages.empty()) << sink.messages.front();
  const auto lines = Lines(ReadBytes(dir.File("Dam.kq")));
  ASSERT_EQ(lines.size(), 11u);
  EXPECT_NE(lines[10].find(Utf8ToTcvn3(" Đạt  Đạt  Đạt")), std::string::npos);
  EXPECT_EQ(lines[10].find("KoĐ"), std::string::npos);
  QString report = QString::fromStdString(Tcvn3ToUtf8(ReadBytes(dir.File("Dam.kq"))));
  EXPECT_EQ(previewed, report.remove('\r'));
  EXPECT_TRUE(previewed.contains("Ith("));
}

TEST_F(MemberWindowTest, CheckOfTheHandSectionIsReported) {
  Show();
  TfrmsltkDam& w = *window;
  w.rdBtKt->click();
  w.edh->setText("0.4");
  w.Edb->setText("0.2");
  w.Eddtb->setText("0.008");
  w.Eddtc->setText("0.01");
  w.EdRkn->setText("21500");
  int previews = 0;
  TfrmsltkDam::SetPreviewHook([&](QPrintPreviewDialog&, const QString&) { ++previews; });
  w.btTinh->click();
  EXPECT_EQ(previews, 1);
  const auto lines = Lines(ReadBytes(dir.File("Dam.kq")));
  ASSERT_EQ(lines.size(), 11u);
  // The ratio is the governing check's: the flange outstand 9.6/(0.5 sqrt(E/R)) = 0.61.
  EXPECT_EQ(lines[10], Utf8ToTcvn3("    Ith(400x200x8x10)     530    53  0.61  0.04  Đạt  Đạt  Đạt"));
}

TEST_F(MemberWindowTest, OlderReportIsNeverPreviewedAndErrorsAreShown) {
  Show();
  TfrmsltkDam& w = *window;
  int previews = 0;
  TfrmsltkDam::SetPreviewHook([&](QPrintPreviewDialog&, const QString&) { ++previews; });
  // A report that cannot be written: its message, and no preview of what the name holds.
  std::filesystem::create_directory(dir.File("Dam.kq"));
  w.btTinh->click();
  EXPECT_EQ(previews, 0);
  ASSERT_EQ(sink.messages.size(), 1u);
  EXPECT_EQ(sink.messages[0], "Không thể tạo ra tệp tin kết quả kiểm tra Dam.kq");

  // A report cut short on its way to the disk: the closing message, the older report kept whole
  // and never previewed.
  std::filesystem::remove(dir.File("Dam.kq"));
  WriteBytes(dir.File("Dam.kq"), "older report\r\n");
  sink.messages.clear();
  {
    testsupport::FileSizeLimit limit(64);
    ASSERT_TRUE(limit.Set());
    w.btTinh->click();
  }
  EXPECT_EQ(sink.messages, std::vector<std::string>{"Không thể đóng tệp tin kết quả Dam.kq"});
  EXPECT_EQ(ReadBytes(dir.File("Dam.kq")), "older report\r\n");
  EXPECT_EQ(previews, 0);

  // An empty edit: only its message; no report, no preview.
  std::filesystem::remove(dir.File("Dam.kq"));
  sink.messages.clear();
  w.edMx->setText("");
  w.btTinh->click();
  EXPECT_EQ(sink.messages, std::vector<std::string>{"Chưa nhập dữ liệu."});
  EXPECT_FALSE(std::filesystem::exists(dir.File("Dam.kq")));

  // A section the code cannot evaluate: the error is shown, the window stays usable.
  w.edMx->setText("5");
  w.rdBtKt->click();
  w.edh->setText("0.02");
  w.Edb->setText("0.2");
  w.Eddtb->setText("0.008");
  w.Eddtc->setText("0.01");
  sink.messages.clear();
  w.btTinh->click();
  ASSERT_EQ(sink.messages.size(), 1u);
  EXPECT_EQ(sink.messages[0].rfind("Lỗi khi tính toán: ", 0), 0u);
  EXPECT_EQ(previews, 0);
}

// "Vek.ini" of the main program says English: the window, its lists and its messages are English.
TEST_F(MemberWindowTest, EnglishSettingMakesTheWindowEnglish) {
  ASSERT_TRUE(WriteBytes(dir.File("Vek.ini"), "[MAUSAC]\r\nNGONNGU=ANH\r\n"));
  ReadLanguageSetting();
  Show();
  TfrmsltkDam& w = *window;
  EXPECT_EQ(w.windowTitle(), "Steel I-Beam Design Data");
  EXPECT_EQ(w.btTinh->text(), "Calculate");
  EXPECT_EQ(testsupport::VietnameseTexts(w), std::vector<std::string>{});
  Grab(w, "member-beam-welded-design-en.png");
  Choose(w.cbKCK, 1);
  EXPECT_EQ(w.windowTitle(), "Steel I-Column Design Data");
  EXPECT_EQ(w.cbKCK->currentText(), "Column");
  w.edl->setText("");
  w.btTinh->click();
  EXPECT_EQ(sink.messages, std::vector<std::string>{"No value entered."});
  // A notice shown meanwhile leaves the title as the member kind gave it.
  TfrmThongbao notice;
  notice.show();
  EXPECT_EQ(notice.windowTitle(), "Message");
  EXPECT_EQ(notice.Button1->text(), "&OK");
  EXPECT_EQ(w.windowTitle(), "Steel I-Column Design Data");

  // Without the file the program speaks Vietnamese.
  std::filesystem::remove(dir.File("Vek.ini"));
  ReadLanguageSetting();
  EXPECT_EQ(LanguageCode, kLanguageVietnamese);
}

TEST(NoticeFormTest, ShowsTheKeptTextWithItsButton) {
  TfrmThongbao form;
  form.Msg = "Chưa nhập dữ liệu.";
  form.show();
  QApplication::processEvents();
  EXPECT_EQ(form.windowTitle(), "Thông báo");
  EXPECT_EQ(form._Message->text(), "Chưa nhập dữ liệu.");
  EXPECT_EQ(form.Button1->text(), "&Nhận");
  Grab(form, "member-notice.png");
  form.Button1->click();
  EXPECT_EQ(form.result(), QDialog::Accepted);
}

}  // namespace
}  // namespace vek::member
