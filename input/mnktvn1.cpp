#include "input/mnktvn1.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/messagesink.h"
#include "common/texts.h"
#include "common/ui/editvalidation.h"
#include "common/ui/formkit.h"
#include "common/ui/untranslation.h"
#include "input/rolledibeams.h"
#include "input/steeltypeparts.h"
#include "model/globalmodel.h"

namespace vek {

TfrmKTVN1::TfrmKTVN1(QWidget* parent, bool adding, std::uint16_t editIndex)
    : VekDialog(parent), adding_(adding), editIndex_(editIndex) {
  setObjectName("frmKTVN1");
  setWindowTitle(QString::fromUtf8("#9854:Kiểm tra cấu kiện thép"));
  FormParts parts(this);
  Label1 = parts.Label("Label1", "Tên kiểu kiểm tra");
  Edit14 = parts.Edit("Edit14", 160);
  Edit14->setMaximumWidth(QWIDGETSIZE_MAX);
  MakeNameEdit(Edit14);
  Radio_KieuCot = parts.Radio("Radio_KieuCot", "Cấu kiện cột");
  Radio_KieuDam = parts.Radio("Radio_KieuDam", "Cấu kiện dầm");
  Label2 = parts.Label("Label2", "#13805:Hệ số điều kiện làm việc (Gm)");
  Ed_HsoDKLV = parts.Edit("Ed_HsoDKLV", 70, "1");
  Label3 = parts.Label("Label3", "#13806:Hệ số chiều dài tính toán trong mặt phẳng (Mx)");
  Ed_Px = parts.Edit("Ed_Px", 70, "1");
  Label4 = parts.Label("Label4", "#13807:Hệ số chiều dài tính toán ngoài mặt phẳng(My)");
  Ed_Py = parts.Edit("Ed_Py", 70, "1");
  RadioButton1 = parts.Radio("RadioButton1", "Tiết diện thép định hình");
  ListBox2 = parts.List("ListBox2");
  ListBox2->setFixedWidth(120);
  RadioButton2 = parts.Radio("RadioButton2", "Tiết diện thép tổ hợp");
  Label5 = parts.Label("Label5", "Chiều rộng tiết diện");
  Ed_ChieuRongDam = parts.Edit("Ed_ChieuRongDam", 70, "0.5");
  Label6 = parts.Label("Label6", "Chiều cao tiết diện đầu phần tử");
  Ed_ChieuCaoDauPTDam = parts.Edit("Ed_ChieuCaoDauPTDam", 70, "1");
  Label7 = parts.Label("Label7", "Chiều cao tiết diện cuối phần tử");
  Ed_ChieuCaoCuoiPTDam = parts.Edit("Ed_ChieuCaoCuoiPTDam", 70, "1");
  Label8 = parts.Label("Label8", "Chiều dày bản bụng");
  ed_ChieuDayBanBungDam = parts.Edit("ed_ChieuDayBanBungDam", 70, "0.01");
  Label9 = parts.Label("Label9", "Chiều dày bản cánh");
  Ed_ChieuDayBanCanhDam = parts.Edit("Ed_ChieuDayBanCanhDam", 70, "0.01");
  BtnOK = parts.Button("BtnOK", "#21:Đồ&ng ý");
  BtnCancel = parts.Button("BtnCancel", "#22:Huỷ bỏ");
  BtnHelp = parts.Button("BtnHelp", "#3:&Trợ giúp");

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
  factors->addWidget(Ed_Px, 1, 1);
  factors->addWidget(Label4, 2, 0);
  factors->addWidget(Ed_Py, 2, 1);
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
  const std::pair<QLabel*, QLineEdit*> sizes[] = {{Label5, Ed_ChieuRongDam},
                                                  {Label6, Ed_ChieuCaoDauPTDam},
                                                  {Label7, Ed_ChieuCaoCuoiPTDam},
                                                  {Label8, ed_ChieuDayBanBungDam},
                                                  {Label9, Ed_ChieuDayBanCanhDam}};
  int row = 1;
  for (const auto& [label, edit] : sizes) {
    built->addWidget(label, row, 0);
    built->addWidget(edit, row, 1);
    ++row;
  }
  built->setRowStretch(row, 1);
  auto* sections = new QHBoxLayout;
  sections->addWidget(rolledBox);
  sections->addWidget(builtBox, 1);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(nameRow);
  layout->addWidget(kindBox);
  layout->addLayout(factors);
  layout->addLayout(sections, 1);
  layout->addLayout(FormParts::ButtonRow({BtnOK, BtnCancel, BtnHelp}));
  layout->setSizeConstraint(QLayout::SetFixedSize);

  auto* kinds = new QButtonGroup(this);
  kinds->addButton(Radio_KieuCot);
  kinds->addButton(Radio_KieuDam);
  auto* sectionKinds = new QButtonGroup(this);
  sectionKinds->addButton(RadioButton1);
  sectionKinds->addButton(RadioButton2);
  Radio_KieuCot->setChecked(true);
  RadioButton2->setChecked(true);
  SetControlEnabled(ListBox2, false);

  connect(RadioButton1, &QRadioButton::toggled, this, [this] { RadioButton1Click(); });
  connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
  connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
  SetFrameButtons(BtnOK, BtnCancel);
  TranslateNewForm();
}

void TfrmKTVN1::showEvent(QShowEvent* e) {
  VekDialog::showEvent(e);
  if (shown_) return;
  shown_ = true;
  FormShow();
}

void TfrmKTVN1::RadioButton1Click() {
  const bool rolled = RadioButton1->isChecked();
  if (rolled) {
    rolled_ = RolledSectionChoices();
    FillRolledList(ListBox2, rolled_);
  }
  SetControlEnabled(ListBox2, rolled);
  for (QLineEdit* e : {Ed_ChieuRongDam, Ed_ChieuCaoDauPTDam, Ed_ChieuCaoCuoiPTDam,
                       ed_ChieuDayBanBungDam, Ed_ChieuDayBanCanhDam})
    SetControlEnabled(e, !rolled);
}

void TfrmKTVN1::FormShow() {
  Ed_HsoDKLV->setText("1");
  Ed_Px->setText("1");
  Ed_Py->setText("1");
  if (adding_) return;
  const auto& work = Model().CheckDefsWork;
  if (editIndex_ < 1 || editIndex_ > work.size()) return;
  const TKTraThep& d = work.At1(editIndex_);
  Edit14->setText(QString::fromStdString(d.Name));
  Ed_HsoDKLV->setText(RealQ(d.GM));
  Ed_Px->setText(RealQ(d.PX));
  Ed_Py->setText(RealQ(d.PY));
  if (d.KTD != "ITH") {
    RadioButton1->setChecked(true);
    ListBox2->setCurrentRow(RolledChoiceOfSection(rolled_, d.KTD));
  } else {
    Ed_ChieuCaoDauPTDam->setText(RealQ(d.H1TD));
    Ed_ChieuCaoCuoiPTDam->setText(RealQ(d.H2TD));
    Ed_ChieuRongDam->setText(RealQ(d.BTD));
    ed_ChieuDayBanBungDam->setText(RealQ(d.DBUNG));
    Ed_ChieuDayBanCanhDam->setText(RealQ(d.DCANH));
  }
  if (d.KIEU == "COT") Radio_KieuCot->setChecked(true);
  if (d.KIEU == "DAM") Radio_KieuDam->setChecked(true);
}

void TfrmKTVN1::BtnOKClick() {
  auto& work = Model().CheckDefsWork;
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
  TKTraThep d = editing ? work.At1(editIndex_) : NewCheckType();
  d.KIEU = Radio_KieuCot->isChecked() ? "COT" : "DAM";
  bool ok = false;
  for (auto [edit, value] : {std::pair{Ed_HsoDKLV, &d.GM}, {Ed_Px, &d.PX}, {Ed_Py, &d.PY}}) {
    ReadEditNonNegReal(edit, *value, ok);
    if (!ok) return;
  }
  if (RadioButton2->isChecked()) {
    d.KTD = "ITH";
    for (auto [edit, value] :
         {std::pair{Ed_ChieuRongDam, &d.BTD}, {Ed_ChieuCaoDauPTDam, &d.H1TD},
          {Ed_ChieuCaoCuoiPTDam, &d.H2TD}, {ed_ChieuDayBanBungDam, &d.DBUNG},
          {Ed_ChieuDayBanCanhDam, &d.DCANH}}) {
      ReadEditNonNegReal(edit, *value, ok);
      if (!ok) return;
    }
  } else if (!ReadRolledChoice(ListBox2, rolled_, d.KTD)) {
    return;
  }
  if (!StoreTypeEntry(work, d, name, editing ? editIndex_ : 0, Edit14)) return;
  accept();
}

}  // namespace vek
