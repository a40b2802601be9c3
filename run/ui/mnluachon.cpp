#include "run/ui/mnluachon.h"

#include <QCheckBox>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include "common/ui/untranslation.h"
#include "model/globalmodel.h"
#include "run/ui/mntiendo.h"

namespace vek {
namespace {

inline constexpr int kHelpTopic = 6;

QCheckBox* Box(QWidget* parent, const char* name, const char* text, int x, int y, int w) {
  auto* b = new QCheckBox(QString::fromUtf8(text), parent);
  b->setObjectName(name);
  b->setGeometry(x, y, w, 17);
  return b;
}

}  // namespace

TfrmLuachon::TfrmLuachon(QWidget* parent, RunHooks hooks) : VekDialog(parent), hooks_(std::move(hooks)) {
  setObjectName("frmLuachon");
  setWindowTitle(QString::fromUtf8("#9800:Lựa chọn khi thực hiện tính"));
  setFixedSize(264, 180);
  QFont font("CD Sans Serif");
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(11);
  setFont(font);

  const auto button = [this](const char* name, const char* text, int x) {
    auto* b = new QPushButton(QString::fromUtf8(text), this);
    b->setObjectName(name);
    b->setGeometry(x, 155, 80, 25);
    b->setFocusPolicy(Qt::NoFocus);  // speed buttons take no focus
    return b;
  };
  BtnOK = button("BtnOK", "#21:Đồ&ng ý", 11);
  BtnCancel = button("BtnCancel", "#22:Huỷ bỏ", 91);
  BtnHelp = button("BtnHelp", "#3:&Trợ giúp", 171);
  Bevel2 = new QFrame(this);
  Bevel2->setObjectName("Bevel2");
  Bevel2->setFrameShape(QFrame::Box);
  Bevel2->setGeometry(0, 2, 262, 148);
  // Created in tab order.
  Ck_KieuTinhToan = Box(this, "Ck_KieuTinhToan", "#9801:Tính từ đầu", 8, 8, 102);
  Ck_ToHop = Box(this, "Ck_ToHop", "#9802:Tổ hợp", 8, 30, 102);
  Ck_TkeKtra = Box(this, "Ck_TkeKtra", "#9803:Thiết kế, kiểm tra", 8, 52, 102);
  Ck_TinhLK = Box(this, "Ck_TinhLK", "#9804:Tính liên kết", 150, 30, 93);
  Ck_XuatBV = Box(this, "Ck_XuatBV", "#9805:Xuất bản vẽ", 150, 51, 91);
  Ed_SoLanLap = new QSpinBox(this);
  Ed_SoLanLap->setObjectName("Ed_SoLanLap");
  Ed_SoLanLap->setRange(1, 20);
  Ed_SoLanLap->setValue(2);
  Ed_SoLanLap->setGeometry(152, 119, 103, 22);
  Ck_ODTT = Box(this, "Ck_ODTT", "#9806:Kiểm tra ổn định tổng thể", 8, 73, 142);
  Ck_ODCB = Box(this, "Ck_ODCB", "#9807:Kiểm tra ổn định cục bộ", 8, 95, 134);
  CK_ChuyenVi = Box(this, "CK_ChuyenVi", "#9808:Kiểm tra chuyển vị", 150, 8, 109);
  Label1 = new QLabel(QString::fromUtf8("#9809:Số lần lặp"), this);
  Label1->setObjectName("Label1");
  Label1->move(7, 127);

  // The displacement check never stays checked together with a stability check.
  connect(Ck_ODTT, &QCheckBox::toggled, this, [this] { CK_ChuyenVi->setChecked(false); });
  connect(Ck_ODCB, &QCheckBox::toggled, this, [this] { CK_ChuyenVi->setChecked(false); });
  connect(CK_ChuyenVi, &QCheckBox::toggled, this, [this] {
    Ck_ODTT->setChecked(false);
    Ck_ODCB->setChecked(false);
  });
  connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
  connect(BtnCancel, &QPushButton::clicked, this, [this] { reject(); });
  connect(BtnHelp, &QPushButton::clicked, this, [] { ShowHelpTopic(kHelpTopic); });
  SetFrameButtons(BtnOK, BtnCancel);

  BuildTranslationMap();
  SetLanguage(LanguageCode == 1 ? 2 : 1);
}

void TfrmLuachon::showEvent(QShowEvent* e) {
  VekDialog::showEvent(e);
  LoadOptions();
}

void TfrmLuachon::LoadOptions() {
  const TModel& m = Model();
  Ck_ToHop->setChecked(m.RunCombine);
  Ck_TkeKtra->setChecked(m.RunDesign);
  Ck_KieuTinhToan->setChecked(m.RunFromScratch);
  Ck_TinhLK->setChecked(m.RunConnections);
  Ck_XuatBV->setChecked(m.RunDrawings);
  Ck_ODTT->setChecked(m.CheckOverallStability);
  Ck_ODCB->setChecked(m.CheckLocalStability);
  CK_ChuyenVi->setChecked(m.CheckDisplacements);
  Ed_SoLanLap->setValue(m.IterationCount);
}

void TfrmLuachon::BtnOKClick() {
  if (RunDriver::AnyRunning()) return;  // Enter again while the progress window runs
  TModel& m = Model();
  m.RunCombine = Ck_ToHop->isChecked();
  m.RunDesign = Ck_TkeKtra->isChecked();
  m.RunFromScratch = Ck_KieuTinhToan->isChecked();
  m.RunConnections = Ck_TinhLK->isChecked();
  m.RunDrawings = Ck_XuatBV->isChecked();
  m.CheckOverallStability = Ck_ODTT->isChecked();
  m.CheckLocalStability = Ck_ODCB->isChecked();
  m.CheckDisplacements = CK_ChuyenVi->isChecked();
  ExecuteRunSaveCommand();
  if (Model().DataFileName.empty()) return;  // no name given: the dialog stays open
  // The number as typed (a text that is no number gives the lower bound).
  bool ok = false;
  const int passes = Ed_SoLanLap->text().toInt(&ok);
  Model().IterationCount = ok ? passes : 1;
  if (showProgress) {
    showProgress();
  } else {
    TfrmTiendo progress(this, hooks_);
    progress.exec();
  }
  accept();
}

}  // namespace vek
