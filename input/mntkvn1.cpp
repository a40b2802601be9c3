#include "input/mntkvn1.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cmath>

#include "common/messagesink.h"
#include "common/tcvn3.h"
#include "common/texts.h"
#include "common/thuvien.h"
#include "common/ui/editvalidation.h"
#include "common/ui/formkit.h"
#include "common/ui/untranslation.h"
#include "input/rolledibeams.h"
#include "input/steeltypeparts.h"
#include "model/globalmodel.h"

namespace vek {

namespace {
constexpr double kSizeGiven = 0.000001;   // a fixed height or width above this is given
constexpr double kRatioShown = 0.00001;   // proportions above this reopen with their box checked
constexpr double kRatioStored = 0.0001;   // proportions are stored when B/H exceeds this
}  // namespace

TfrmTKVN1::TfrmTKVN1(QWidget* parent, bool adding, std::uint16_t editIndex)
    : VekDialog(parent), adding_(adding), editIndex_(editIndex) {
  setObjectName("frmTKVN1");
  setWindowTitle(QString::fromUtf8("#9853:Thông số thiết kế cấu kiện"));
  FormParts parts(this);
  Label1 = parts.Label("Label1", "#13801:Tên kiểu thiết kế");
  Edit14 = parts.Edit("Edit14", 160);
  Edit14->setMaximumWidth(QWIDGETSIZE_MAX);
  MakeNameEdit(Edit14);
  Radio_KieuCot = parts.Radio("Radio_KieuCot", "Cấu kiện cột");
  Radio_KieuDam = parts.Radio("Radio_KieuDam", "Cấu kiện dầm");
  Label2 = parts.Label("Label2", "#13805:Hệ số điều kiện làm việc (Gm)");
  Ed_HsoDKLV = parts.Edit("Ed_HsoDKLV", 70);
  Label3 = parts.Label("Label3", "Hệ số tăng tiết diện");
  Ed_HsTangTD = parts.Edit("Ed_HsTangTD", 70, "1.05");
  Label4 = parts.Label("Label4", "#13806:Hệ số chiều dài tính toán trong mặt phẳng (Mx)");
  Ed_Px = parts.Edit("Ed_Px", 70);
  Label5 = parts.Label("Label5", "#13807:Hệ số chiều dài tính toán ngoài mặt phẳng(My)");
  Ed_Py = parts.Edit("Ed_Py", 70);
  RadioButton1 = parts.Radio("RadioButton1", "Tiết diện thép định hình");
  ListBox2 = parts.List("ListBox2");
  ListBox2->setFixedWidth(120);
  RadioButton2 = parts.Radio("RadioButton2", "Tiết diện thép tổ hợp");
  CheckBox3 = parts.Box("CheckBox3", "Chiều cao (h)");
  Ed_ChieuCao = parts.Edit("Ed_ChieuCao", 70);
  CheckBox2 = parts.Box("CheckBox2", "Chiều rộng (b)");
  Ed_ChieuRong = parts.Edit("Ed_ChieuRong", 70);
  CheckBox1 = parts.Box("CheckBox1", "Chiều dầy thép sử dụng (mm)");
  Ed_ChieuDayThep = parts.Edit("Ed_ChieuDayThep", 40);
  SpeedButton1 = new QPushButton(">>", this);
  SpeedButton1->setObjectName("SpeedButton1");
  SpeedButton1->setFixedWidth(32);
  SpeedButton1->setFocusPolicy(Qt::NoFocus);  // a speed button takes no focus
  Ed_ListChieuDay = parts.Edit("Ed_ListChieuDay", 120);
  Ed_ListChieuDay->setMaximumWidth(QWIDGETSIZE_MAX);
  chTyLeTD = parts.Box("chTyLeTD", "Nhập tỷ lệ tiết diện (nếu cần)");
  Label6 = parts.Label("Label6", "B/H");
  edbh = parts.Edit("edbh", 50);
  Label7 = parts.Label("Label7", "dtb/H");
  eddtbh = parts.Edit("eddtbh", 50);
  Label8 = parts.Label("Label8", "dtc/H");
  eddtch = parts.Edit("eddtch", 50);
  BtnOK = parts.Button("BtnOK", "#21:Đồ&ng ý");
  BtnCancel = parts.Button("BtnCancel", "#22:Huỷ bỏ");
  BtnHelp = parts.Button("BtnHelp", "#3:&Trợ giúp");

  // Layout: name, member kind, factors, then the two section kinds side by side.
  auto* nameRow = new QHBoxLayout;
  nameRow->addWidget(Label1);
  nameRow->addWidget(Edit14, 1);
  auto* kindBox = new QGroupBox(this);
  kindBox->setObjectName("GroupBox1");
  auto* kindRow = new QHBoxLayout(kindBox);
  kindRow->addWidget(Radio_KieuCot);
  kindRow->addWidget(Radio_KieuDam);
  kindRow->addStretch(1);
  auto* factors = new QGridLayout;
  factors->addWidget(Label2, 0, 0);
  factors->addWidget(Ed_HsoDKLV, 0, 1);
  factors->addWidget(Label3, 1, 0);
  factors->addWidget(Ed_HsTangTD, 1, 1);
  factors->addWidget(Label4, 2, 0);
  factors->addWidget(Ed_Px, 2, 1);
  factors->addWidget(Label5, 3, 0);
  factors->addWidget(Ed_Py, 3, 1);
  factors->setColumnStretch(0, 1);

  auto* rolledBox = new QGroupBox(this);
  rolledBox->setObjectName("GroupBox2");
  auto* rolled = new QVBoxLayout(rolledBox);
  rolled->addWidget(RadioButton1);
  rolled->addWidget(ListBox2, 1);
  auto* builtBox = new QGroupBox(this);
  builtBox->setObjectName("GroupBox3");
  auto* built = new QGridLayout(builtBox);
  built->addWidget(RadioButton2, 0, 0, 1, 2);
  built->addWidget(CheckBox3, 1, 0);
  built->addWidget(Ed_ChieuCao, 1, 1);
  built->addWidget(CheckBox2, 2, 0);
  built->addWidget(Ed_ChieuRong, 2, 1);
  built->addWidget(CheckBox1, 3, 0, 1, 2);
  auto* thickRow = new QHBoxLayout;
  thickRow->addSpacing(18);
  thickRow->addWidget(Ed_ChieuDayThep);
  thickRow->addWidget(SpeedButton1);
  thickRow->addWidget(Ed_ListChieuDay, 1);
  built->addLayout(thickRow, 4, 0, 1, 2);
  built->addWidget(chTyLeTD, 5, 0, 1, 2);
  auto* ratioRow = new QHBoxLayout;
  ratioRow->addSpacing(18);
  for (auto [label, edit] : {std::pair{Label6, edbh}, {Label7, eddtbh}, {Label8, eddtch}}) {
    ratioRow->addWidget(label);
    ratioRow->addWidget(edit);
  }
  ratioRow->addStretch(1);
  built->addLayout(ratioRow, 6, 0, 1, 2);
  built->setRowStretch(7, 1);
  auto* sections = new QHBoxLayout;
  sections->addWidget(rolledBox);
  sections->addWidget(builtBox, 1);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(nameRow);
  layout->addWidget(kindBox);
  layout->addLayout(factors);
  layout->addLayout(sections, 1);
  layout->addLayout(parts.ButtonRow({BtnOK, BtnCancel, BtnHelp}));
  layout->setSizeConstraint(QLayout::SetFixedSize);

  auto* kinds = new QButtonGroup(this);
  kinds->addButton(Radio_KieuCot);
  kinds->addButton(Radio_KieuDam);
  auto* sectionKinds = new QButtonGroup(this);
  sectionKinds->addButton(RadioButton1);
  sectionKinds->addButton(RadioButton2);

  // Form state: column, built-up, every box unchecked and its edits empty and disabled.
  Radio_KieuCot->setChecked(true);
  RadioButton2->setChecked(true);
  SetControlEnabled(ListBox2, false);
  UpdateBuiltUpControls();

  connect(RadioButton1, &QRadioButton::toggled, this, [this] { RadioButton1Click(); });
  // Height and width exclude each other.
  connect(CheckBox3, &QCheckBox::toggled, this, [this](bool on) {
    if (on) CheckBox2->setChecked(false);
    UpdateBuiltUpControls();
  });
  connect(CheckBox2, &QCheckBox::toggled, this, [this](bool on) {
    if (on) CheckBox3->setChecked(false);
    UpdateBuiltUpControls();
  });
  connect(CheckBox1, &QCheckBox::toggled, this, [this] { UpdateBuiltUpControls(); });
  connect(chTyLeTD, &QCheckBox::toggled, this, [this] { UpdateBuiltUpControls(); });
  connect(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
  connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
  connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
  SetFrameButtons(BtnOK, BtnCancel);
  TranslateNewForm();
}

void TfrmTKVN1::showEvent(QShowEvent* e) {
  VekDialog::showEvent(e);
  if (shown_) return;
  shown_ = true;
  FormShow();
}

void TfrmTKVN1::UpdateBuiltUpControls() {
  const bool built = RadioButton2->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{CheckBox1, CheckBox2, CheckBox3, chTyLeTD})
    w->setEnabled(built);
  SetControlEnabled(Ed_ChieuCao, built && CheckBox3->isChecked());
  SetControlEnabled(Ed_ChieuRong, built && CheckBox2->isChecked());
  const bool thick = built && CheckBox1->isChecked();
  SetControlEnabled(Ed_ChieuDayThep, thick);
  SetControlEnabled(Ed_ListChieuDay, thick);
  SpeedButton1->setEnabled(thick);
  const bool ratios = built && chTyLeTD->isChecked();
  for (QLineEdit* e : {edbh, eddtbh, eddtch}) SetControlEnabled(e, ratios);
}

void TfrmTKVN1::RadioButton1Click() {
  if (RadioButton1->isChecked()) {
    rolled_ = RolledSectionChoices();
    FillRolledList(ListBox2, rolled_);
    SetControlEnabled(ListBox2, true);
  } else {
    SetControlEnabled(ListBox2, false);
  }
  UpdateBuiltUpControls();
}

void TfrmTKVN1::FormShow() {
  Ed_HsoDKLV->setText("1");
  Ed_Px->setText("1");
  Ed_Py->setText("1");
  if (adding_) return;
  const auto& work = Model().DesignDefsWork;
  if (editIndex_ < 1 || editIndex_ > work.size()) return;
  const TTKeThep& d = work.At1(editIndex_);
  Edit14->setText(QString::fromStdString(d.Name));
  Ed_HsoDKLV->setText(RealQ(d.GM));
  Ed_Px->setText(RealQ(d.PX));
  Ed_Py->setText(RealQ(d.PY));
  Ed_HsTangTD->setText(RealQ(d.HSTD));
  if (d.KTD != "ITH") {
    RadioButton1->setChecked(true);
    ListBox2->setCurrentRow(RolledChoiceOfSection(rolled_, d.KTD));
  } else {
    if (d.FIXH > kSizeGiven) {
      CheckBox3->setChecked(true);
      Ed_ChieuCao->setText(RealQ(d.FIXH));
    }
    if (d.FIXB > kSizeGiven) {
      CheckBox2->setChecked(true);
      Ed_ChieuRong->setText(RealQ(d.FIXB));
    }
    if (Utf8Length(d.FIXD) > 1 && UpperAscii(d.FIXD) != "TD") CheckBox1->setChecked(true);
    Ed_ListChieuDay->setText(QString::fromStdString(d.FIXD));
    if (d.TLBH > kRatioShown) {
      chTyLeTD->setChecked(true);
      edbh->setText(RealQ(d.TLBH));
      eddtch->setText(RealQ(d.TLDCH));
      eddtbh->setText(RealQ(d.TLDBH));
    }
  }
  if (d.KIEU == "COT") Radio_KieuCot->setChecked(true);
  if (d.KIEU == "DAM") Radio_KieuDam->setChecked(true);
}

void TfrmTKVN1::SpeedButton1Click() {
  std::int32_t thickness = 0;
  bool ok = false;
  ReadEditNonNegInt(Ed_ChieuDayThep, thickness, ok);
  if (!ok) return;
  QString list = Ed_ListChieuDay->text();
  if (!list.isEmpty()) list += ',';
  Ed_ListChieuDay->setText(list + QString::number(thickness));
  Ed_ChieuDayThep->setFocus(Qt::OtherFocusReason);
}

// The thickness list as the model file and the run take it: empty, "TD" (any thickness), or whole
// numbers of millimetres separated by ",". Anything else (a blank, an empty item, a letter) would
// not come back from the file as typed, so it is refused.
bool TfrmTKVN1::ReadThicknessList(std::string& list) {
  if (!ThicknessListReads(Ed_ListChieuDay)) return false;
  list = EditText(Ed_ListChieuDay);
  return true;
}

void TfrmTKVN1::BtnOKClick() {
  auto& work = Model().DesignDefsWork;
  const bool editing = !adding_;
  if (editing && (editIndex_ < 1 || editIndex_ > work.size())) return;
  if (adding_ && work.full()) return;
  const std::string name = NameText(Edit14->text()).toStdString();
  if (name.empty()) {
    ShowMessageBox(GetText(kTextNoTypeName));
    Edit14->setFocus(Qt::OtherFocusReason);
    return;
  }
  // Everything is read into a copy; the entry changes only when all of it reads.
  TTKeThep d = editing ? work.At1(editIndex_) : NewDesignType();
  d.KIEU = Radio_KieuCot->isChecked() ? "COT" : "DAM";
  bool ok = false;
  for (auto [edit, value] : {std::pair{Ed_HsoDKLV, &d.GM}, {Ed_Px, &d.PX}, {Ed_Py, &d.PY},
                             {Ed_HsTangTD, &d.HSTD}}) {
    ReadEditNonNegReal(edit, *value, ok);
    if (!ok) return;
  }
  if (RadioButton2->isChecked()) {
    d.KTD = "ITH";
    double fixH = 0, fixB = 0;
    if (CheckBox3->isChecked()) {
      ReadEditNonNegReal(Ed_ChieuCao, fixH, ok);
      if (!ok) return;
    }
    if (CheckBox2->isChecked()) {
      ReadEditNonNegReal(Ed_ChieuRong, fixB, ok);
      if (!ok) return;
    }
    std::string fixD = "TD";
    if (CheckBox1->isChecked() && !ReadThicknessList(fixD)) return;
    double bh = 0, dtc = 0, dtb = 0;
    if (chTyLeTD->isChecked()) {
      for (auto [edit, value] : {std::pair{edbh, &bh}, {eddtch, &dtc}, {eddtbh, &dtb}}) {
        ReadEditNonNegReal(edit, *value, ok);
        if (!ok) return;
      }
    }
    d.FIXH = fixH;
    d.FIXB = fixB;
    d.FIXD = fixD;
    // The proportions are written only when B/H is given; otherwise the entry keeps its own.
    if (std::fabs(bh) > kRatioStored) {
      d.TLBH = bh;
      d.TLDCH = dtc;
      d.TLDBH = dtb;
    }
  } else if (!ReadRolledChoice(ListBox2, rolled_, d.KTD)) {
    return;
  }
  if (!StoreTypeEntry(work, d, name, editing ? editIndex_ : 0, Edit14)) return;
  accept();
}

}  // namespace vek
