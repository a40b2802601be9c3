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
  EXPECT_EQ(window->EdFy->text(), "22500.00");  // the material dialog's yield of the grade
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
  EXPECT_EQ(w.edl->text(), "7.00");  // the member's length stays as it stood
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
  w.edh->setText("0.643");
  w.Edb->setText("0.225");
  w.Eddtb->setText("0.01");
  w.Eddtc->setText("0.01");
  Grab(w, "member-column-welded-check.png");
  // Design mode's greyed sizes show no checked section; the check gets its section back.
  w.rdbtTk->click();
  EXPECT_FALSE(w.edh->isEnabled());
  for (const QLineEdit* e : {w.edh, w.Edb, w.Eddtb, w.Eddtc}) EXPECT_EQ(e->text(), "");
  w.rdBtKt->click();
  EXPECT_EQ(w.edh->text(), "0.643");
  EXPECT_EQ(w.Eddtc->text(), "0.01");
  w.rdbtTk->click();

  w.edl->setText("9");
  Choose(w.cbKCK, 0);
  EXPECT_EQ(w.edl->text(), "9");
  EXPECT_EQ(MemberKind, 1);
}

// Each input outside what a member can have, empty or with a comma: a message that names the
// field, its unit and its range, the focus on the field, and nothing calculated (no report, no
// preview).
TEST_F(MemberWindowTest, InputsOutsideTheirRangeAreRefusedByNameUnitAndRange) {
  Show();
  TfrmsltkDam& w = *window;
  int previews = 0;
  TfrmsltkDam::SetPreviewHook([&](QPrintPreviewDialog&, const QString&) { ++previews; });
  struct Case {
    bool column, check;
    QLineEdit* edit;
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {false, false, w.edl, "600",
       "Chiều dài cấu kiện L (m): 600 nằm ngoài khoảng từ 0.1 đến 60 m."},
      {false, false, w.edl, "8000",
       "Chiều dài cấu kiện L (m): 8000 nằm ngoài khoảng từ 0.1 đến 60 m."},
      {false, false, w.edl, "-6", "Chiều dài cấu kiện L (m): -6 nằm ngoài khoảng từ 0.1 đến 60 m."},
      {false, false, w.edl, "", "Chưa nhập dữ liệu: Chiều dài cấu kiện L (m), từ 0.1 đến 60 m."},
      {false, false, w.edmuyY, "0",
       "Hệ số chiều dài tính toán ngoài mặt phẳng: 0 nằm ngoài khoảng trên 0 đến 100."},
      {false, false, w.edMuyX, "-1",
       "Hệ số chiều dài tính toán trong mặt phẳng: -1 nằm ngoài khoảng trên 0 đến 100."},
      {false, false, w.edGama, "0",
       "Hệ số điều kiện làm việc (Gama): 0 nằm ngoài khoảng trên 0 đến 1.2."},
      {false, false, w.edGama, "1.21",
       "Hệ số điều kiện làm việc (Gama): 1.21 nằm ngoài khoảng trên 0 đến 1.2."},
      {false, false, w.edQy, "0,4",
       "Sai kiểu dữ liệu nhập: Qy (T) '0,4' (số thập phân viết với dấu chấm), từ -10000 đến "
       "10000 T."},
      {false, false, w.edMx, "1E308", "Mx (T.m): 1E308 nằm ngoài khoảng từ -10000 đến 10000 T.m."},
      {true, false, w.edN, "10001", "N (T): 10001 nằm ngoài khoảng từ -10000 đến 10000 T."},
      {true, false, w.edN, "-10001", "N (T): -10001 nằm ngoài khoảng từ -10000 đến 10000 T."},
      {false, false, w.EdRc, "0",
       "Cường độ chịu cắt Rc (T/m2): 0 nằm ngoài khoảng từ 1000 đến 100000 T/m2."},
      {false, false, w.edE, "2.1E11",
       "Mô đun đàn hồi E (T/m2): 2.1E11 nằm ngoài khoảng trên 0 đến 1E11 T/m2."},
      {false, false, w.edE, "0", "Mô đun đàn hồi E (T/m2): 0 nằm ngoài khoảng trên 0 đến 1E11 T/m2."},
      {false, false, w.edhsPx, "0.5",
       "Hệ số Poát xông: 0.5 nằm ngoài khoảng từ 0 đến dưới 0.5."},
      {false, true, w.edh, "600", "H (m): 600 nằm ngoài khoảng từ 0.05 đến 3 m."},
      {false, true, w.Edb, "250", "B (m): 250 nằm ngoài khoảng từ 0.03 đến 1.5 m."},
      {false, true, w.Eddtb, "8", "dtb (m): 8 nằm ngoài khoảng từ 0.002 đến 0.1 m."},
      {false, true, w.Eddtc, "0", "dtc (m): 0 nằm ngoài khoảng từ 0.002 đến 0.1 m."},
      {false, true, w.Eddtc, "0.09",
       "Bản cánh dtc (m) = 0.09 quá dày so với chiều cao H (m) = 0.16: 2 dtc phải nhỏ hơn H."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Choose(w.cbKCK, c.column ? 1 : 0);
    if (c.check) {
      w.rdBtKt->click();
      w.edh->setText("0.16");
      w.Edb->setText("0.2");
      w.Eddtb->setText("0.008");
      w.Eddtc->setText("0.01");
    } else {
      w.rdbtTk->click();
    }
    w.edN->setText(c.column ? "10" : "0");
    const QString old = c.edit->text();
    c.edit->setText(QString::fromUtf8(c.text));
    sink.messages.clear();
    w.btTinh->click();
    EXPECT_EQ(sink.messages, std::vector<std::string>{c.message});
    EXPECT_EQ(w.FocusedEdit(), c.edit);
    EXPECT_FALSE(std::filesystem::exists(dir.File("Dam.kq")));
    EXPECT_FALSE(std::filesystem::exists(dir.File("Cot.kq")));
    EXPECT_EQ(previews, 0);
    if (c.edit == w.edQy) {
      TfrmThongbao shown;
      shown.Msg = c.message;
      shown.show();
      QApplication::processEvents();
      Grab(shown, "member-notice-range.png");
    }
    c.edit->setText(old);
  }
  // A beam takes any axial force within the bound; a leading blank is allowed.
  Choose(w.cbKCK, 0);
  w.rdbtTk->click();
  w.edN->setText(" -3");
  bool ok = false;
  w.NhapslMCDTI(ok);
  EXPECT_TRUE(ok);
  EXPECT_EQ(Member.AxialForce, -3);
  // So does a column: in tension (under uplift) or without axial force it is checked in tension
  // with bending (it was refused: "N (T): -60 nằm ngoài khoảng trên 0 đến 10000 T").
  for (const char* text : {"-60", "0"}) {
    Choose(w.cbKCK, 1);
    w.edN->setText(text);
    ok = false;
    w.NhapslMCCTI(ok);
    EXPECT_TRUE(ok) << text;
    EXPECT_EQ(Member.AxialForce, std::stod(text));
  }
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
  w.edl->setText("6");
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
  QString previewed, title;
  TfrmsltkDam::SetPreviewHook([&](QPrintPreviewDialog& d, const QString& text) {
    previewed = text;
    title = d.windowTitle();
    d.resize(700, 800);
    d.show();
    QApplication::processEvents();
    Grab(d, "member-preview.png");
  });
  window->btTinh->click();
  EXPECT_TRUE(sink.messages.empty()) << sink.messages.front();
  const auto lines = Lines(ReadBytes(dir.File("Dam.kq")));
  ASSERT_EQ(lines.size(), 13u);
  EXPECT_NE(lines[10].find(Utf8ToTcvn3(" Đạt  Đạt  Đạt")), std::string::npos);
  EXPECT_EQ(lines[12].rfind(Utf8ToTcvn3(" Kết luận: Đạt - tiết diện thiết kế Ith("), 0), 0u)
      << Tcvn3ToUtf8(lines[12]);
  EXPECT_EQ(lines[10].find("KoĐ"), std::string::npos);
  QString report = QString::fromStdString(Tcvn3ToUtf8(ReadBytes(dir.File("Dam.kq"))));
  EXPECT_EQ(previewed, report.remove('\r'));
  EXPECT_TRUE(previewed.contains("Ith("));
  // The preview names the report by its full path.
  EXPECT_EQ(title.toStdString(), dir.File("Dam.kq"));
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
  ASSERT_EQ(lines.size(), 13u);
  // The ratio is the governing check's: the flange outstand 9.6/(0.5 sqrt(E/R)) = 0.614.
  EXPECT_EQ(lines[10],
            Utf8ToTcvn3("    Ith(400x200x8x10)     530    53  0.614 0.042  Đạt  Đạt  Đạt"));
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
  EXPECT_EQ(sink.messages[0], "Không thể tạo ra tệp tin kết quả kiểm tra " + dir.File("Dam.kq"));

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
  EXPECT_EQ(sink.messages,
            std::vector<std::string>{"Không thể đóng tệp tin kết quả " + dir.File("Dam.kq")});
  EXPECT_EQ(ReadBytes(dir.File("Dam.kq")), "older report\r\n");
  EXPECT_EQ(previews, 0);

  // An empty edit: only its message; no report, no preview.
  std::filesystem::remove(dir.File("Dam.kq"));
  sink.messages.clear();
  w.edMx->setText("");
  w.btTinh->click();
  EXPECT_EQ(sink.messages, std::vector<std::string>{
                               "Chưa nhập dữ liệu: Mx (T.m), từ -10000 đến 10000 T.m."});
  EXPECT_FALSE(std::filesystem::exists(dir.File("Dam.kq")));

  // Flanges that take the whole depth: one message in one language, the window stays usable.
  w.edMx->setText("5");
  w.rdBtKt->click();
  w.edh->setText("0.05");
  w.Edb->setText("0.2");
  w.Eddtb->setText("0.008");
  w.Eddtc->setText("0.025");
  sink.messages.clear();
  w.btTinh->click();
  EXPECT_EQ(sink.messages,
            std::vector<std::string>{"Bản cánh dtc (m) = 0.025 quá dày so với chiều cao H (m) = "
                                     "0.05: 2 dtc phải nhỏ hơn H."});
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
  EXPECT_EQ(sink.messages,
            std::vector<std::string>{"No value entered: Member length L (m), 0.1 to 60 m."});
  // A 600 m member, a web of 8 m: refused in English with the field's unit and range.
  sink.messages.clear();
  w.edN->setText("10");
  w.edl->setText("600");
  w.btTinh->click();
  w.edl->setText("6");
  w.rdBtKt->click();
  w.edh->setText("0.6");
  w.Edb->setText("0.25");
  w.Eddtb->setText("8");
  w.Eddtc->setText("0.012");
  w.btTinh->click();
  w.Eddtb->setText("0.008");
  w.edQy->setText("0,4");
  w.btTinh->click();
  EXPECT_EQ(sink.messages,
            (std::vector<std::string>{
                "Member length L (m): 600 is out of range (0.1 to 60 m).",
                "tw (m): 8 is out of range (0.002 to 0.1 m).",
                "Not a valid number: Qy (T) '0,4' (write decimals with a point), -10000 to "
                "10000 T."}));
  Grab(w, "member-beam-welded-check-en.png");
  {
    TfrmThongbao shown;
    shown.Msg = sink.messages.back();
    shown.show();
    QApplication::processEvents();
    Grab(shown, "member-notice-range-en.png");
  }
  // The plates read tw and tf.
  QStringList labels;
  for (const QLabel* l : w.grDIth->findChildren<QLabel*>()) labels << l->text();
  EXPECT_EQ(labels, (QStringList{"H (m)", "B (m)", "tw (m)", "tf (m)"}));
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

// A notice about a field leaves the field in sight: below it, above it near the screen's bottom,
// beside it where neither has room, always on the screen.
TEST(NoticeFormTest, NoticeIsPlacedClearOfTheFieldItNames) {
  const QRect screen(0, 0, 1280, 800);
  const QSize box(500, 120);
  struct Case {
    QRect field;
    QPoint at;
  };
  const Case cases[] = {
      {QRect(300, 200, 90, 24), QPoint(300, 232)},   // below
      {QRect(300, 700, 90, 24), QPoint(300, 572)},   // above
      {QRect(1200, 200, 90, 24), QPoint(780, 232)},  // below, within the screen's right edge
      {QRect(300, 100, 90, 650), QPoint(398, 100)},  // beside, to the right
  };
  for (const Case& c : cases) {
    const QPoint at = NoticePlace(box, c.field, screen);
    EXPECT_EQ(at, c.at) << c.field.x() << "," << c.field.y();
    EXPECT_FALSE(QRect(at, box).intersects(c.field));
    EXPECT_TRUE(screen.contains(QRect(at, box)));
  }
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
