/*
 * Edits two lists of grid spacings, one along X and one along Z, held in lists_ as copies of the
 * model's grids. direction_ chooses which list Current() returns and the list box shows. The add,
 * change and delete buttons alter only the current copy, through AddGridSpacings,
 * ChangeGridSpacing and DeleteGridSpacing, and then Capnhatds redraws the rows. position_
 * remembers the place last clicked, added at or deleted. OK writes both copies to the model with
 * CommitGrid; Cancel drops them.
 */
#include "input/mnheluoi.h"

#include <QButtonGroup>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "common/messagesink.h"
#include "common/realformat.h"
#include "common/texts.h"
#include "common/ui/editvalidation.h"
#include "common/ui/rangededit.h"
#include "common/ui/formkit.h"
#include "common/ui/untranslation.h"
#include "model/globalmodel.h"
#include "model/modelranges.h"
#include "model/modelfile.h"

namespace vek {

namespace {

constexpr std::int32_t kTextInsertOne = 9010;
constexpr std::int32_t kTextListFull = 9011;
constexpr int kRowCharacters = 23;

// A position that names no place of the list: the read routines' message, the edit focused.
void RefusePosition(QLineEdit* edit) {
  RefuseField(edit, false);
}

}  // namespace

TfrmHeluoi::TfrmHeluoi(QWidget* parent) : VekDialog(parent) {
  setObjectName("frmHeluoi");
  setWindowTitle(QString::fromUtf8("#9000:Tạo lưới điểm"));
  const FormParts parts(this);

  RadioGroup1 = new QWidget(this);
  RadioGroup1->setObjectName("RadioGroup1");
  RadioX = parts.Radio("RadioX", "#9007:Theo X");
  RadioZ = parts.Radio("RadioZ", "#9009:Theo Z");
  auto* radios = new QHBoxLayout(RadioGroup1);
  radios->setContentsMargins(0, 0, 0, 0);
  radios->addWidget(RadioX);
  radios->addWidget(RadioZ);
  radios->addStretch(1);
  auto* group = new QButtonGroup(this);
  group->addButton(RadioX, 0);
  group->addButton(RadioZ, 1);
  RadioX->setChecked(true);

  Label1 = parts.Label("Label1", "#9001:Số TT");
  Label2 = parts.Label("Label2", "#9002:Toạ độ");
  Label3 = parts.Label("Label3", "#9003:Khoảng cách");
  ListBox = parts.List("ListBox");
  QFont mono("DejaVu Sans Mono");
  mono.setStyleHint(QFont::Monospace);
  mono.setFixedPitch(true);
  ListBox->setFont(mono);
  // The list is made wide enough for kRowCharacters digit widths of its font, plus 40 pixels of
  // margin.
  ListBox->setMinimumSize(ListBox->fontMetrics().horizontalAdvance('0') * kRowCharacters + 40, 220);
  Headings = new QWidget(this);
  Headings->setObjectName("Headings");
  // The headings are moved onto a strip above the list, where PlaceColumnHeadings sets them at
  // character columns 3, 13 and 23 of the fixed-pitch rows.
  for (QLabel* l : {Label1, Label2, Label3}) l->setParent(Headings);
  Headings->setFixedHeight(Label1->sizeHint().height());

  Label4 = parts.Label("Label4", "#9004:Thứ tự");
  EdTen = parts.Edit("EdTen", 90, "1");
  Label5 = parts.Label("Label5", "#9005:Số lượng");
  EdSoluong = parts.Edit("EdSoluong", 90, "1");
  Label6 = parts.Label("Label6", "#9006:Tổng khoảng cách");
  EdTongKc = parts.Edit("EdTongKc", 90);
  BitBtThem = parts.Button("BitBtThem", "#9:T&hêm");
  BitBtSua = parts.Button("BitBtSua", "#10:&Sửa");
  BitBtXoa = parts.Button("BitBtXoa", "#11:&Xoá");
  BtnOK = parts.Button("BtnOK", "#21:Đồ&ng ý");
  BtnCancel = parts.Button("BtnCancel", "#22:Huỷ bỏ");
  BtnHelp = parts.Button("BtnHelp", "#3:&Trợ giúp");

  auto* fields = new QGridLayout;
  int row = 0;
  for (auto [label, edit] : {std::pair{Label4, EdTen}, {Label5, EdSoluong}, {Label6, EdTongKc}}) {
    label->setBuddy(edit);
    fields->addWidget(label, row, 0);
    fields->addWidget(edit, row, 1);
    ++row;
  }
  auto* editing = new QVBoxLayout;
  editing->addLayout(fields);
  editing->addSpacing(8);
  for (QPushButton* b : {BitBtThem, BitBtSua, BitBtXoa}) editing->addWidget(b, 0, Qt::AlignLeft);
  editing->addStretch(1);
  auto* listColumn = new QVBoxLayout;
  listColumn->addWidget(Headings);
  listColumn->addWidget(ListBox, 1);
  auto* middle = new QHBoxLayout;
  middle->addLayout(listColumn, 1);
  middle->addSpacing(8);
  middle->addLayout(editing);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(RadioGroup1);
  layout->addLayout(middle);
  layout->addLayout(FormParts::ButtonRow({BtnOK, BtnCancel, BtnHelp}));
  layout->setSizeConstraint(QLayout::SetFixedSize);

  const TModel& m = Model();
  // Both lists are copied once, here, so later changes to the model do not appear while the dialog
  // is open.
  lists_[0] = ModelGridSpacings(m, 0);
  lists_[1] = ModelGridSpacings(m, 1);
  Capnhatds();

  connect(group, &QButtonGroup::idClicked, this, [this](int id) { RadioGroup1Click(id); });
  connect(ListBox, &QListWidget::itemClicked, this, [this] { ListBoxClick(); });
  connect(BitBtThem, &QPushButton::clicked, this, [this] { BitBtThemClick(); });
  connect(BitBtSua, &QPushButton::clicked, this, [this] { BitBtSuaClick(); });
  connect(BitBtXoa, &QPushButton::clicked, this, [this] { BitBtXoaClick(); });
  connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
  connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
  // Enter adds; Esc cancels.
  SetFrameButtons(BitBtThem, BtnCancel);
  TranslateNewForm();
  // The grid's spacings in the model's length unit.
  AppendUnit(Label6, LengthUnitSuffix(Model()));
}

void TfrmHeluoi::showEvent(QShowEvent* e) {
  VekDialog::showEvent(e);
  if (shown_) return;
  shown_ = true;
  // On the first show only, the headings are aligned to the list's columns and the last row, if
  // any, is selected.
  PlaceColumnHeadings(Headings, ListBox, {{Label1, 3}, {Label2, 13}, {Label3, 23}});
  FocusStart(false);
}

void TfrmHeluoi::Capnhatds() {
  const QSignalBlocker block(ListBox);
  // The rows are rebuilt from scratch, so the list's selection is lost each time this runs.
  ListBox->clear();
  for (const std::string& row : GridRows(Current())) ListBox->addItem(QString::fromStdString(row));
}

void TfrmHeluoi::FocusStart(bool resetCounts) {
  // With an empty list, the counts are reset only on a change of direction, and the total field
  // takes focus. Otherwise the last row is selected and loaded as if it had been clicked.
  if (Current().empty()) {
    if (resetCounts) {
      EdTen->setText("1");
      EdSoluong->setText("1");
    }
    EdTongKc->setFocus(Qt::OtherFocusReason);
    return;
  }
  ListBox->setCurrentRow(ListBox->count() - 1);
  ListBoxClick();
}

void TfrmHeluoi::ListBoxClick() {
  const int row = ListBox->currentRow();
  if (row < 0 || static_cast<std::size_t>(row) >= Current().size()) return;
  // Rows count from 0 and positions from 1: clicking the first row sets position_ to 1. The
  // spacing is shown with two decimals.
  position_ = row + 1;
  EdTen->setText(QString::number(position_));
  EdSoluong->setText("1");
  EdTongKc->setText(QString::fromStdString(FormatFixed(2, Current()[static_cast<std::size_t>(row)])));
  EdTongKc->setFocus(Qt::OtherFocusReason);
}

void TfrmHeluoi::BitBtThemClick() {
  std::int32_t position = 0, number = 0;
  double total = 0;
  bool ok = false;
  ReadEditNonNegInt(EdTen, position, ok);
  if (!ok) return;
  ReadEditNonNegInt(EdSoluong, number, ok);
  if (!ok) return;
  ReadEditInRange(EdTongKc, total, ok, InModelUnits(ranges::kCoordinate, Model()));
  if (!ok) return;
  // Each refusal shows a message and focuses the field to correct; only Done goes on to redraw the
  // list.
  switch (AddGridSpacings(Current(), position, number, total)) {
    case GridEditResult::BadPosition:
      RefusePosition(EdTen);
      return;
    case GridEditResult::InsertOnlyOne:
      ShowMessageBox(GetText(kTextInsertOne));
      EdSoluong->setFocus(Qt::OtherFocusReason);
      return;
    case GridEditResult::ListFull:
      ShowMessageBox(GetText(kTextListFull));
      EdSoluong->setFocus(Qt::OtherFocusReason);
      return;
    case GridEditResult::Done:
      break;
  }
  position_ = position;
  Capnhatds();
  // The position field then proposes the place after the last spacing: with 4 spacings it shows 5.
  EdTen->setText(QString::number(Current().size() + 1));
  EdTen->setFocus(Qt::OtherFocusReason);
}

void TfrmHeluoi::BitBtSuaClick() {
  // Changing uses position_ (the last row clicked, added at or deleted), not the number in EdTen.
  // If position_ lies outside the list, only the focus moves.
  if (position_ >= 1 && static_cast<std::size_t>(position_) <= Current().size()) {
    double spacing = 0;
    bool ok = false;
    ReadEditInRange(EdTongKc, spacing, ok, InModelUnits(ranges::kCoordinate, Model()));
    if (!ok) return;
    ChangeGridSpacing(Current(), position_, spacing);
    Capnhatds();
  }
  EdTen->setFocus(Qt::OtherFocusReason);
}

void TfrmHeluoi::BitBtXoaClick() {
  std::int32_t position = 0;
  bool ok = false;
  // Deleting, unlike changing, uses the position typed in EdTen.
  ReadEditNonNegInt(EdTen, position, ok);
  if (!ok) return;
  if (DeleteGridSpacing(Current(), position) == GridEditResult::BadPosition) {
    RefusePosition(EdTen);
    return;
  }
  position_ = position;
  Capnhatds();
}

void TfrmHeluoi::RadioGroup1Click(int direction) {
  // Clicking the direction already shown, or an id other than 0 or 1, does nothing. Switching
  // keeps the other list's edits.
  if (direction == direction_ || direction < 0 || direction > 1) return;
  direction_ = direction;
  (direction == 0 ? RadioX : RadioZ)->setChecked(true);
  Capnhatds();
  FocusStart(true);
}

void TfrmHeluoi::BtnOKClick() {
  // Both lists are written, whether or not they were changed.
  CommitGrid(Model(), lists_[0], lists_[1]);
  accept();
}

bool RunTfrmHeluoi(QWidget* parent) {
  TfrmHeluoi dialog(parent);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace vek
