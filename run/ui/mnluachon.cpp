#include "run/ui/mnluachon.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <string>
#include <utility>

#include "common/fieldranges.h"
#include "common/messagesink.h"
#include "common/ui/formkit.h"
#include "common/ui/untranslation.h"
#include "model/globalmodel.h"
#include "run/ui/mntiendo.h"

namespace vek {
namespace {

inline constexpr int kHelpTopic = 6;

}  // namespace

TfrmLuachon::TfrmLuachon(QWidget* parent, RunHooks hooks) : VekDialog(parent), hooks_(std::move(hooks)) {
  setObjectName("frmLuachon");
  setWindowTitle(QString::fromUtf8("#9800:Lựa chọn khi thực hiện tính"));
  const FormParts parts(this);
  Bevel2 = new QFrame(this);
  Bevel2->setObjectName("Bevel2");
  Bevel2->setFrameShape(QFrame::StyledPanel);
  Bevel2->setFrameShadow(QFrame::Sunken);
  Ck_KieuTinhToan = NewCheck(Bevel2, "Ck_KieuTinhToan", "#9801:Tính từ đầu");
  Ck_ToHop = NewCheck(Bevel2, "Ck_ToHop", "#9802:Tổ hợp");
  Ck_TkeKtra = NewCheck(Bevel2, "Ck_TkeKtra", "#9803:Thiết kế, kiểm tra");
  Ck_TinhLK = NewCheck(Bevel2, "Ck_TinhLK", "#9804:Tính liên kết");
  Ck_XuatBV = NewCheck(Bevel2, "Ck_XuatBV", "#9805:Xuất bản vẽ");
  Ck_ODTT = NewCheck(Bevel2, "Ck_ODTT", "#9806:Kiểm tra ổn định tổng thể");
  Ck_ODCB = NewCheck(Bevel2, "Ck_ODCB", "#9807:Kiểm tra ổn định cục bộ");
  CK_ChuyenVi = NewCheck(Bevel2, "CK_ChuyenVi", "#9808:Kiểm tra chuyển vị");
  Label1 = NewLabel(Bevel2, "Label1", "#9809:Số lần lặp");
  Ed_SoLanLap = new BoundedSpinBox(static_cast<int>(ranges::kPasses.min),
                                   static_cast<int>(ranges::kPasses.max), 2, Bevel2);
  Ed_SoLanLap->setObjectName("Ed_SoLanLap");
  Label1->setBuddy(Ed_SoLanLap);
  BtnOK = parts.Button("BtnOK", "#21:Đồ&ng ý");
  BtnCancel = parts.Button("BtnCancel", "#22:Huỷ bỏ");
  BtnHelp = parts.Button("BtnHelp", "#3:&Trợ giúp");

  // What the run does on the left, the displacement check, connections and drawings on the right,
  // the number of passes below them.
  auto* options = new QGridLayout(Bevel2);
  const std::pair<QWidget*, QWidget*> rows[] = {{Ck_KieuTinhToan, CK_ChuyenVi},
                                                {Ck_ToHop, Ck_TinhLK},
                                                {Ck_TkeKtra, Ck_XuatBV},
                                                {Ck_ODTT, nullptr},
                                                {Ck_ODCB, nullptr},
                                                {Label1, Ed_SoLanLap}};
  int row = 0;
  for (const auto& [left, right] : rows) {
    options->addWidget(left, row, 0);
    if (right) options->addWidget(right, row, 1);
    ++row;
  }
  options->setRowMinimumHeight(row - 1, Ed_SoLanLap->sizeHint().height() + 6);
  options->setHorizontalSpacing(18);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Bevel2);
  layout->addLayout(FormParts::ButtonRow({BtnOK, BtnCancel, BtnHelp}));
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // The displacement check never stays checked together with a stability check: a box checked
  // clears the boxes of the other kind, and stays checked itself (a box cleared clears nothing).
  connect(Ck_ODTT, &QCheckBox::toggled, this, [this](bool on) {
    if (on) CK_ChuyenVi->setChecked(false);
  });
  connect(Ck_ODCB, &QCheckBox::toggled, this, [this](bool on) {
    if (on) CK_ChuyenVi->setChecked(false);
  });
  connect(CK_ChuyenVi, &QCheckBox::toggled, this, [this](bool on) {
    if (!on) return;
    Ck_ODTT->setChecked(false);
    Ck_ODCB->setChecked(false);
  });
  connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
  connect(BtnCancel, &QPushButton::clicked, this, [this] { reject(); });
  connect(BtnHelp, &QPushButton::clicked, this, [] { ShowHelpTopic(kHelpTopic); });
  SetFrameButtons(BtnOK, BtnCancel);
  TranslateNewForm();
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
  // A number of passes outside the run's range is refused naming it, before anything is stored.
  int passes = 1;
  if (!Ed_SoLanLap->ReadInRange(passes)) return;
  before_.Keep();
  TModel& m = Model();
  m.RunCombine = Ck_ToHop->isChecked();
  m.RunDesign = Ck_TkeKtra->isChecked();
  m.RunFromScratch = Ck_KieuTinhToan->isChecked();
  m.RunConnections = Ck_TinhLK->isChecked();
  m.RunDrawings = Ck_XuatBV->isChecked();
  m.CheckOverallStability = Ck_ODTT->isChecked();
  m.CheckLocalStability = Ck_ODCB->isChecked();
  m.CheckDisplacements = CK_ChuyenVi->isChecked();
  // The passes are saved with the other options: the file the run's libraries read, and the
  // dialog shown again, hold what the run was given. A model with a file is saved by the run, once
  // the earlier run's files and the model file are kept in its journal (a run killed then puts
  // the file back); one without a name is given one first.
  m.IterationCount = passes;
  if (m.DataFileName.empty()) ExecuteRunSaveCommand();
  if (Model().DataFileName.empty()) return;  // no name given: the dialog stays open
  ran_ = true;
  if (showProgress) {
    showProgress();
  } else {
    TfrmTiendo progress(this, ProgressHooks());
    progress.SetModelBeforeRun(&before_);
    progress.exec();
  }
  accept();
}

RunHooks TfrmLuachon::ProgressHooks() const {
  RunHooks hooks = hooks_;
  hooks.saveModel = &ExecuteRunSaveCommand;
  return hooks;
}

void TfrmLuachon::reject() {
  // Closed without a run, the dialog leaves the model file as it was before the run button (whose
  // save, of an edit not saved, would else stay in the file) and the model as the user had it,
  // marked changed when it was.
  if (!ran_)
    if (const std::string why = before_.PutBack(); !why.empty()) ShowMessageBox(why);
  VekDialog::reject();
}

}  // namespace vek
