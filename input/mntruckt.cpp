#include "input/mntruckt.h"

#include <QButtonGroup>
#include <QFont>
#include <QFontMetricsF>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "common/messagesink.h"
#include "common/tcvn3.h"
#include "common/texts.h"
#include "common/thuvien.h"
#include "common/ui/editvalidation.h"
#include "common/ui/formkit.h"
#include "common/ui/untranslation.h"
#include "model/modelchange.h"
#include "model/modelupkeep.h"

namespace vek {

namespace {

constexpr int kHelpTopic = 86;
constexpr int kTextNoSuchBar = 14210;
constexpr double kCentre = 1, kLeft = 2, kRight = 3;

std::string PadLeft(const std::string& text, std::size_t width) {
  const std::size_t length = Utf8Length(text);
  return length >= width ? text : std::string(width - length, ' ') + text;
}

std::string AlignmentText(double alignment) {
  if (alignment == kCentre) return "CanGiua";
  if (alignment == kLeft) return "CanTrai";
  if (alignment == kRight) return "CanPhai";
  return "";
}

}  // namespace

std::string AxisRowText(const TTrucKT& axis) {
  return PadLeft(axis.Label, 3) + " " + PadLeft(axis.Name, 7) + " " +
         PadLeft(AlignmentText(axis.Alignment), 10);
}

TfrmTrucKT::TfrmTrucKT(QWidget* parent) : VekDialog(parent) {
  setObjectName("frmTrucKT");
  setWindowTitle(QString::fromUtf8("#14200:Trục kiến trúc"));
  FormParts parts(this);
  Label1 = parts.Label("Label1", "#14201:Tên trục");
  Edit2 = parts.Edit("Edit2", 90);
  MakeNameEdit(Edit2);
  Label2 = parts.Label("Label2", "#14202:Tên phần tử");
  Edit1 = parts.Edit("Edit1", 90);
  Rd_CanTrai = parts.Radio("Rd_CanTrai", "#16062:Căn trái");
  Rd_CanGiua = parts.Radio("Rd_CanGiua", "#16063:Căn giữa");
  Rd_CanPhai = parts.Radio("Rd_CanPhai", "#16064:Căn phải");
  BitBtThem = parts.Button("BitBtThem", "#9:T&hêm");
  BitBtChen = parts.Button("BitBtChen", "#10:&Sửa");
  BitBtXoa = parts.Button("BitBtXoa", "#11:&Xoá");
  Label3 = parts.Label("Label3", "#14204:Tên");
  Label4 = parts.Label("Label4", "#14205:Phần tử");
  Label5 = parts.Label("Label5", "#14203:Kiểu căn");
  ListBox = parts.List("ListBox");
  BtnOK = parts.Button("BtnOK", "#21:Đồ&ng ý");
  BtnCancel = parts.Button("BtnCancel", "#22:Huỷ bỏ");
  BtnHelp = parts.Button("BtnHelp", "#3:&Trợ giúp");

  QFont mono("VnMono");
  mono.setStyleHint(QFont::Monospace);
  mono.setFixedPitch(true);
  ListBox->setFont(mono);
  ListBox->setMinimumSize(ListBox->fontMetrics().horizontalAdvance('0') * 24 + 30, 170);
  // The headings stand over the columns of the rows; PlaceHeadings puts them in place.
  Headings = new QWidget(this);
  Headings->setObjectName("Headings");
  for (QLabel* l : {Label3, Label4, Label5}) l->setParent(Headings);
  Headings->setFixedHeight(Label3->sizeHint().height());

  auto* fields = new QGridLayout;
  AddLabelledRow(fields, 0, 0, Label1, Edit2);
  AddLabelledRow(fields, 1, 0, Label2, Edit1);
  auto* alignment = new QVBoxLayout;
  alignment->addWidget(Rd_CanTrai);
  alignment->addWidget(Rd_CanGiua);
  alignment->addWidget(Rd_CanPhai);
  auto* top = new QHBoxLayout;
  top->addLayout(fields);
  top->addSpacing(12);
  top->addLayout(alignment);
  top->addStretch(1);
  auto* editing = new QHBoxLayout;
  editing->addWidget(BitBtThem);
  editing->addWidget(BitBtChen);
  editing->addWidget(BitBtXoa);
  editing->addStretch(1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addLayout(editing);
  layout->addWidget(Headings);
  layout->addWidget(ListBox, 1);
  layout->addLayout(FormParts::ButtonRow({BtnOK, BtnCancel, BtnHelp}));
  layout->setSizeConstraint(QLayout::SetFixedSize);

  auto* group = new QButtonGroup(this);
  for (QRadioButton* r : {Rd_CanTrai, Rd_CanGiua, Rd_CanPhai}) group->addButton(r);
  Rd_CanGiua->setChecked(true);

  connect(ListBox, &QListWidget::currentRowChanged, this, [this] { ListBoxClick(); });
  connect(BitBtThem, &QPushButton::clicked, this, [this] { BitBtThemClick(); });
  connect(BitBtChen, &QPushButton::clicked, this, [this] { BitBtChenClick(); });
  connect(BitBtXoa, &QPushButton::clicked, this, [this] { BitBtXoaClick(); });
  connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
  connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(BtnHelp, &QPushButton::clicked, this, [] { ShowHelpTopic(kHelpTopic); });
  SetFrameButtons(BtnOK, BtnCancel);
  TranslateNewForm();
}

void TfrmTrucKT::showEvent(QShowEvent* e) {
  VekDialog::showEvent(e);
  if (shown_) return;
  shown_ = true;
  FormShow();
}

void TfrmTrucKT::PlaceHeadings() {
  // Each heading ends where its column ends (after 3, 11 and 22 characters of a row).
  PlaceColumnHeadings(Headings, ListBox, {{Label3, 3}, {Label4, 11}, {Label5, 22}});
}

void TfrmTrucKT::Capnhatds() {
  const QSignalBlocker block(ListBox);
  ListBox->clear();
  for (const TTrucKT& a : Model().ArchAxesWork)
    ListBox->addItem(QString::fromStdString(AxisRowText(a)));
  BitBtThem->setEnabled(!Model().ArchAxesWork.full());
}

void TfrmTrucKT::FormShow() {
  PlaceHeadings();
  const TModel& m = Model();
  BitBtThem->setEnabled(!m.ArchAxesWork.full());
  if (m.Bars.empty()) return;
  Capnhatds();
  for (const TGraphLine& b : m.Bars)
    if (b.Selected != 0) {
      Edit1->setText(QString::number(b.Number));
      break;
    }
}

void TfrmTrucKT::ListBoxClick() {
  const int row = ListBox->currentRow();
  const auto& work = Model().ArchAxesWork;
  if (row < 0 || static_cast<std::size_t>(row) >= work.size()) return;
  const TTrucKT& a = work[static_cast<std::size_t>(row)];
  Edit1->setText(QString::fromStdString(a.Name));
  Edit2->setText(QString::fromStdString(a.Label));
  if (a.Alignment == kCentre) Rd_CanGiua->setChecked(true);
  if (a.Alignment == kLeft) Rd_CanTrai->setChecked(true);
  if (a.Alignment == kRight) Rd_CanPhai->setChecked(true);
}

bool TfrmTrucKT::ReadEntry(TTrucKT& axis) {
  std::int32_t number = 0;
  bool ok = false;
  ReadEditNonNegInt(Edit1, number, ok);
  if (!ok) return false;
  // The model file keeps an axis only on a bar of the model.
  if (number > kMaxNumber || !FindBarIndex(static_cast<std::uint16_t>(number))) {
    ShowMessageBox(GetText(kTextNoSuchBar));
    Edit1->setFocus(Qt::OtherFocusReason);
    Edit1->selectAll();
    return false;
  }
  axis.Name = std::to_string(number);
  // The label is the rest of its line in the model file: its blanks are kept.
  axis.Label = UpperAscii(Edit2->text().trimmed().toStdString());
  axis.Alignment = Rd_CanPhai->isChecked() ? kRight : Rd_CanTrai->isChecked() ? kLeft : kCentre;
  return true;
}

void TfrmTrucKT::BitBtThemClick() {
  auto& work = Model().ArchAxesWork;
  if (work.full()) return;
  TTrucKT axis;
  if (!ReadEntry(axis)) return;
  work.push_back(axis);
  Capnhatds();
}

void TfrmTrucKT::BitBtChenClick() {
  auto& work = Model().ArchAxesWork;
  const int row = ListBox->currentRow();
  if (row < 0 || static_cast<std::size_t>(row) >= work.size()) return;
  TTrucKT axis;
  if (!ReadEntry(axis)) return;
  work[static_cast<std::size_t>(row)] = axis;
  Capnhatds();
}

void TfrmTrucKT::BitBtXoaClick() {
  auto& work = Model().ArchAxesWork;
  const int row = ListBox->currentRow();
  if (row < 0 || static_cast<std::size_t>(row) >= work.size()) return;
  work.erase(static_cast<std::size_t>(row));
  Capnhatds();
}

void TfrmTrucKT::BtnOKClick() {
  for (TGraphLine& b : Model().Bars) b.Selected = 0;
  accept();
}

bool RunTfrmTrucKT(QWidget* parent) {
  TModel& m = Model();
  m.ArchAxesWork = m.ArchAxes;
  TfrmTrucKT dialog(parent);
  if (dialog.exec() != QDialog::Accepted) return false;
  m.ArchAxes = m.ArchAxesWork;
  ModelChanged();
  return true;
}

}  // namespace vek
