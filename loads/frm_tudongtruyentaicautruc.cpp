#include "loads/frm_tudongtruyentaicautruc.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <array>
#include <tuple>
#include <string>

#include "common/messagesink.h"
#include "common/realformat.h"
#include "common/texts.h"
#include "common/ui/editvalidation.h"
#include "common/ui/rangededit.h"
#include "common/ui/formkit.h"
#include "common/ui/untranslation.h"
#include "loads/caselists.h"
#include "loads/craneloads.h"
#include "model/cranereactions.h"
#include "model/kindsandgrades.h"
#include "model/modelchange.h"
#include "model/modelerrors.h"
#include "model/modelfile.h"
#include "model/modelranges.h"

namespace vek {

namespace {

// The crane actions of the load type list, in bar-load kind order (text ids from 7283 on).
constexpr std::array<const char*, 6> kActionTexts = {
    "Dmax-Dmin==>", "Dmax-Dmin<== ", "LucHamT1==>", "LucHamT1<==", "LucHamT2==>", "LucHamT2<=="};
constexpr int kTextFirstAction = 7283;

// A line of the case list: nine blanks and the number for a case without a name, else three
// blanks, the name and a crane bar other than 0 right after it.
std::string CaseLine(int n, const TLoadCase& c) {
  if (c.Name.empty()) return std::string(9, ' ') + std::to_string(n);
  return "   " + c.Name + (c.CraneBar != 0 ? std::to_string(c.CraneBar) : "");
}

}  // namespace

TFrmTuDongTruyenTaiCauTruc::TFrmTuDongTruyenTaiCauTruc(QWidget* parent) : VekDialog(parent) {
  setObjectName("FrmTuDongTruyenTaiCauTruc");
  setWindowTitle(QString::fromUtf8("#9856:Tự động truyền tải cầu trục"));
  Label1 = NewLabel(this, "Label1", "#15601:Trường hợp tải trọng");
  ComboBox1 = NewCombo(this, "ComboBox1");
  ComboBox1->setFont(CaseListFont());
  Label2 = NewLabel(this, "Label2", "#7270:Loại cầu trục");
  Cb_CauTruc = NewCombo(this, "Cb_CauTruc");
  Label3 = NewLabel(this, "Label3", "#7271:Kiểu tải");
  CB_KieuTai = NewCombo(this, "CB_KieuTai");
  for (std::size_t i = 0; i < kActionTexts.size(); ++i)
    CB_KieuTai->addItem(TaggedText(kTextFirstAction + static_cast<int>(i), kActionTexts[i]));
  Ck_TuDong = NewCheck(this, "Ck_TuDong", "#7272:Tự động dồn và thêm trường hợp tải");
  Ck_TuDong->setChecked(true);
  Ck_XoaTHTai = NewCheck(this, "Ck_XoaTHTai", "#7273:Xoá các trường hợp tải của cầu trục");
  Ck_CauTrucCoCot = NewCheck(this, "Ck_CauTrucCoCot", "#7274:Cầu trục có cột đỡ");
  GroupBox1 = new QGroupBox(QString::fromUtf8("#7275:Thông số cột đỡ dầm cầu trục"), this);
  GroupBox1->setObjectName("GroupBox1");
  Ck_GtriNguoiSd = NewCheck(GroupBox1, "Ck_GtriNguoiSd", "#7276:Người dùng tự nhập đặc trưng HH");
  Label4 = NewLabel(GroupBox1, "Label4", "#7277:Chiều rộng cánh");
  Ed_ChieuRongDam = NewEdit(GroupBox1, "Ed_ChieuRongDam", "0.25");
  Label5 = NewLabel(GroupBox1, "Label5", "#7278:Chiều cao tiết diện ");
  Ed_ChieuCaoDauPTDam = NewEdit(GroupBox1, "Ed_ChieuCaoDauPTDam", "0.5");
  Label6 = NewLabel(GroupBox1, "Label6", "#7279:Chiều dày bản bụng");
  ed_ChieuDayBanBungDam = NewEdit(GroupBox1, "ed_ChieuDayBanBungDam", "0.01");
  Label7 = NewLabel(GroupBox1, "Label7", "#7280:Chiều dày bản cánh");
  Ed_ChieuDayBanCanhDam = NewEdit(GroupBox1, "Ed_ChieuDayBanCanhDam", "0.01");
  Label8 = NewLabel(GroupBox1, "Label8", "#7281:K.Cách từ cột CT đến cột");
  Ed_Kcach = NewEdit(GroupBox1, "Ed_Kcach", "0.5");
  Label9 = NewLabel(GroupBox1, "Label9", "#7282:Mô men quán tính");
  Ed_MomenQT = NewEdit(GroupBox1, "Ed_MomenQT", "");
  BitBtChen = NewButton(this, "BitBtChen", "#24:Chèn");
  BitBtXoa = NewButton(this, "BitBtXoa", "#11:&Xoá");
  BtnCancel = NewButton(this, "BtnCancel", "#22:Huỷ bỏ");

  auto* top = new QGridLayout;
  top->addWidget(Label1, 0, 0);
  top->addWidget(ComboBox1, 0, 1);
  top->addWidget(Label2, 1, 0);
  top->addWidget(Cb_CauTruc, 1, 1);
  top->addWidget(Label3, 2, 0);
  top->addWidget(CB_KieuTai, 2, 1);
  top->setColumnStretch(1, 1);
  auto* group = new QGridLayout(GroupBox1);
  group->addWidget(Ck_GtriNguoiSd, 0, 0, 1, 4);
  const std::array<std::pair<QLabel*, QLineEdit*>, 6> rows = {{{Label4, Ed_ChieuRongDam},
                                                               {Label5, Ed_ChieuCaoDauPTDam},
                                                               {Label6, ed_ChieuDayBanBungDam},
                                                               {Label7, Ed_ChieuDayBanCanhDam},
                                                               {Label8, Ed_Kcach},
                                                               {Label9, Ed_MomenQT}}};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const int r = 1 + static_cast<int>(i) / 2, c = 2 * (static_cast<int>(i) % 2);
    AddLabelledRow(group, r, c, rows[i].first, rows[i].second);
  }
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  for (QPushButton* b : {BitBtChen, BitBtXoa, BtnCancel}) buttons->addWidget(b);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  for (QCheckBox* c : {Ck_TuDong, Ck_XoaTHTai, Ck_CauTrucCoCot}) layout->addWidget(c);
  layout->addWidget(GroupBox1);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  connect(Ck_CauTrucCoCot, &QCheckBox::clicked, this, [this] { Ck_CauTrucCoCotClick(); });
  connect(Ck_GtriNguoiSd, &QCheckBox::clicked, this, [this] { Ck_GtriNguoiSdClick(); });
  for (QLineEdit* e : {Ed_ChieuRongDam, Ed_ChieuCaoDauPTDam, ed_ChieuDayBanBungDam,
                       Ed_ChieuDayBanCanhDam, Ed_Kcach})
    connect(e, &QLineEdit::editingFinished, this, [this] { PlateSizeExit(); });
  connect(ComboBox1, &QComboBox::currentIndexChanged, this,
          [this](int index) { target_ = index >= 0 ? index + 1 : 0; });
  connect(BitBtChen, &QPushButton::clicked, this, [this] { BitBtChenClick(); });
  connect(BitBtXoa, &QPushButton::clicked, this, [this] { BitBtXoaClick(); });
  connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
  TranslateNewForm();
  // The column's plates and distance in the model's length unit, its second moment of area in
  // that unit to the fourth power.
  const std::string length = LengthUnitSuffix(Model());
  for (QLabel* label : {Label4, Label5, Label6, Label7, Label8}) AppendUnit(label, length);
  AppendUnit(Label9, length.substr(0, length.size() - 1) + "4)");

  // Show: the cases, the target case and the cranes.
  const TModel& m = Model();
  const int count = std::min(m.LoadCaseCount, kMaxLoadCases);
  for (int c = 1; c <= count; ++c)
    ComboBox1->addItem(QString::fromStdString(CaseLine(c, m.LoadCases[c])));
  target_ = count == 0 ? 0 : (m.CurrentLoadCase >= 1 && m.CurrentLoadCase <= count ? m.CurrentLoadCase : 1);
  ComboBox1->setCurrentIndex(target_ - 1);
  for (const TCauTruc& crane : m.Cranes) Cb_CauTruc->addItem(QString::fromStdString(crane.Name));
  if (!m.Cranes.empty())
    Cb_CauTruc->setCurrentIndex(m.SelectedCrane > 0 && m.SelectedCrane <= m.Cranes.size()
                                    ? m.SelectedCrane - 1
                                    : 0);
  Ck_CauTrucCoCotClick();
}

void TFrmTuDongTruyenTaiCauTruc::Ck_CauTrucCoCotClick() {
  const bool on = Ck_CauTrucCoCot->isChecked();
  if (!on) Ck_GtriNguoiSd->setChecked(false);
  Ck_GtriNguoiSd->setEnabled(on);
  for (QLineEdit* e : {Ed_ChieuRongDam, Ed_ChieuCaoDauPTDam, ed_ChieuDayBanBungDam,
                       Ed_ChieuDayBanCanhDam, Ed_Kcach})
    e->setEnabled(on);
  Ed_MomenQT->setEnabled(on && Ck_GtriNguoiSd->isChecked());
}

void TFrmTuDongTruyenTaiCauTruc::Ck_GtriNguoiSdClick() {
  Ed_MomenQT->setEnabled(Ck_GtriNguoiSd->isChecked());
}

void TFrmTuDongTruyenTaiCauTruc::PlateSizeExit() {
  double b = 0, h = 0, tw = 0, tf = 0;
  bool ok = false;
  ReadEditPositiveReal(Ed_ChieuRongDam, b, ok);
  if (!ok) return;
  ReadEditPositiveReal(Ed_ChieuCaoDauPTDam, h, ok);
  if (!ok) return;
  ReadEditPositiveReal(ed_ChieuDayBanBungDam, tw, ok);
  if (!ok) return;
  ReadEditPositiveReal(Ed_ChieuDayBanCanhDam, tf, ok);
  if (!ok) return;
  Ed_MomenQT->setText(
      QString::fromStdString(FormatRealTrimmed(ComputeISectionInertia(tw, h, b, b, tf, tf))));
}

bool TFrmTuDongTruyenTaiCauTruc::ReadColumnValues(double& distance, double& inertia) {
  distance = inertia = 0;
  if (!Ck_CauTrucCoCot->isChecked()) return true;
  bool ok = false;
  const TModel& m = Model();
  ReadEditInRange(Ed_Kcach, distance, ok, InModelUnits(ranges::kCraneColumnDistance, m));
  if (!ok) return false;
  if (Ck_GtriNguoiSd->isChecked()) {
    ReadEditPositiveReal(Ed_MomenQT, inertia, ok);
    if (ok && !InFieldRange(inertia, InModelUnits(ranges::kCraneColumnInertia, m))) {
      RefuseOutOfRange(Ed_MomenQT, InModelUnits(ranges::kCraneColumnInertia, m));
      return false;
    }
    return ok;
  }
  // The width and depth within the sizes of a section, the web's and the flanges' thicknesses
  // within a plate's.
  double b = 0, h = 0, tw = 0, tf = 0;
  const FieldRange size = InModelUnits(ranges::kPlateSize, m);
  const FieldRange thickness = InModelUnits(ranges::kPlateThicknessLength, m);
  for (auto [edit, value, range] :
       {std::tuple{Ed_ChieuRongDam, &b, size}, std::tuple{Ed_ChieuCaoDauPTDam, &h, size},
        std::tuple{ed_ChieuDayBanBungDam, &tw, thickness},
        std::tuple{Ed_ChieuDayBanCanhDam, &tf, thickness}}) {
    ReadEditInRange(edit, *value, ok, range);
    if (!ok) return false;
  }
  inertia = ComputeISectionInertia(tw, h, b, b, tf, tf);
  return true;
}

void TFrmTuDongTruyenTaiCauTruc::BitBtChenClick() {
  double distance = 0, inertia = 0;
  if (!ReadColumnValues(distance, inertia)) return;
  TModel& m = Model();
  const int crane = Cb_CauTruc->currentIndex();
  if (!IsCraneIndex(m, crane)) {
    ShowMessageBox(TextOf(kMsgNoCraneChosen));
    return;
  }
  const bool automatic = Ck_TuDong->isChecked();
  if (!automatic && (target_ < 1 || target_ > m.LoadCaseCount)) {
    ShowMessageBox(GetText(kTextNoSuchLoadCase));
    return;
  }
  // Every selected crane bar must have a material, and the cases must have room.
  int cases = m.LoadCaseCount;
  for (const TGraphLine& bar : m.Bars) {
    if (bar.Selected == 0 || !IsCraneBar(bar)) continue;
    if (bar.Material.empty()) {
      ShowMessageBox(TextOf(kMsgCraneBarWithoutMaterial) + std::to_string(bar.Number));
      return;
    }
    cases += static_cast<int>(kCraneCaseRows.size()) - CraneBarCaseCount(m, bar.Number);
  }
  if (automatic && cases > kMaxLoadCases) {
    ShowMessageBox(GetText(kTextTooManyLoadCases));
    return;
  }

  try {
    SetCraneColumnValues(m, distance, inertia);
    if (automatic) {
      for (const TGraphLine& bar : m.Bars)
        if (bar.Selected != 0 && IsCraneBar(bar)) RemoveCraneBarCases(m, bar.Number);
      TransferCraneLoads(crane);
      m.CurrentLoadCase = m.LoadCaseCount;
    } else {
      const auto kind = static_cast<TBarLoadKind>(kLoadCraneFirst + CB_KieuTai->currentIndex());
      for (std::size_t b = 0; b < m.Bars.size(); ++b) {
        if (m.Bars[b].Selected == 0 || !IsCraneBar(m.Bars[b])) continue;
        InsertCraneLoad(m, b, target_, kind, crane);
        m.Bars[b].Selected = 0;
      }
    }
  } catch (const ModelError& e) {
    ShowMessageBox(e.what());
  }
  ModelChanged();
  accept();
}

void TFrmTuDongTruyenTaiCauTruc::BitBtXoaClick() {
  TModel& m = Model();
  if (Ck_XoaTHTai->isChecked()) {
    for (TGraphLine& bar : m.Bars) {
      if (bar.Selected == 0 || !IsCraneBar(bar)) continue;
      RemoveCraneBarCases(m, bar.Number);
      bar.Selected = 0;
    }
    m.CurrentLoadCase = m.LoadCaseCount;
  } else {
    if (target_ < 1 || target_ > m.LoadCaseCount) {
      ShowMessageBox(GetText(kTextNoSuchLoadCase));
      return;
    }
    for (std::size_t b = 0; b < m.Bars.size(); ++b) {
      if (m.Bars[b].Selected == 0) continue;
      EraseBarLoadsInCase(m, b, target_);
      m.Bars[b].Selected = 0;
    }
  }
  ModelChanged();
  accept();
}

bool RunTFrmTuDongTruyenTaiCauTruc(QWidget* parent) {
  TFrmTuDongTruyenTaiCauTruc dialog(parent);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace vek
