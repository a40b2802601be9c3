/*
 * Runs the frame shared by the definition list dialogs. The form never touches a table itself:
 * listing, the full test, the in-use test and deletion all go through the four functions that
 * ListWorkingCopy installs. That call must therefore come before the first show, which fills the
 * list through them. Add and edit set Adding and EditIndex, run the subclass's parameter dialog,
 * then refill the list and choose a row again.
 */
#include "input/definitionlist.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/ui/untranslation.h"

namespace vek {

// Scans every bar; the list form calls it through its in-use test on each change of row.
bool AnyBarNames(std::string TGraphLine::*field, const std::string& previousName) {
  for (const TGraphLine& b : Model().Bars)
    if (b.*field == previousName) return true;
  return false;
}

TDefinitionListForm::TDefinitionListForm(QWidget* parent, const char* objectName,
                                         const QString& caption, const QString& label,
                                         int helpTopic)
    : VekDialog(parent) {
  setObjectName(objectName);
  setWindowTitle(caption);
  Label1 = new QLabel(label, this);
  Label1->setObjectName("Label1");
  ListBox = new QListWidget(this);
  ListBox->setObjectName("ListBox");
  ListBox->setMinimumSize(170, 190);
  const auto button = [this](const char* name, const char* text) {
    auto* b = new QPushButton(QString::fromUtf8(text), this);
    b->setObjectName(name);
    b->setMinimumSize(80, 25);
    return b;
  };
  BtnThem = button("BtnThem", "#9:T&hêm");
  BtnXem = button("BtnXem", "#10:&Sửa");
  BtnXoa = button("BtnXoa", "#11:&Xoá");
  SpeedButton1 = button("SpeedButton1", "#21:Đồ&ng ý");
  SpeedButton2 = button("SpeedButton2", "#22:Huỷ bỏ");
  BtnHelp = button("BtnHelp", "#3:&Trợ giúp");

  auto* left = new QVBoxLayout;
  left->addWidget(Label1);
  left->addWidget(ListBox, 1);
  auto* right = new QVBoxLayout;
  // This space, the label's height plus the column gap, lines the first button up with the top of
  // the list.
  right->addSpacing(Label1->sizeHint().height() + left->spacing());
  right->addWidget(BtnThem);
  right->addWidget(BtnXem);
  right->addWidget(BtnXoa);
  right->addStretch(1);
  right->addWidget(SpeedButton1);
  right->addWidget(SpeedButton2);
  right->addWidget(BtnHelp);
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(left, 1);
  layout->addLayout(right);

  connect(BtnThem, &QPushButton::clicked, this, [this] { BtnThemClick(); });
  connect(BtnXem, &QPushButton::clicked, this, [this] { BtnXemClick(); });
  connect(ListBox, &QListWidget::itemDoubleClicked, this, [this] { BtnXemClick(); });
  connect(BtnXoa, &QPushButton::clicked, this, [this] { BtnXoaClick(); });
  connect(ListBox, &QListWidget::currentRowChanged, this, [this] { ListBoxClick(); });
  connect(SpeedButton1, &QPushButton::clicked, this, &QDialog::accept);
  connect(SpeedButton2, &QPushButton::clicked, this, &QDialog::reject);
  connect(BtnHelp, &QPushButton::clicked, this, [helpTopic] { ShowHelpTopic(helpTopic); });
  SetFrameButtons(SpeedButton1, SpeedButton2);
}

int ListRow(const TDefinitionListForm& form) { return form.ListBox->currentRow(); }

void TDefinitionListForm::showEvent(QShowEvent* e) {
  VekDialog::showEvent(e);
  // Fills the list on the first show only, so showing the dialog again keeps its row.
  if (activated_) return;
  activated_ = true;
  FormActivate();
}

void TDefinitionListForm::FormActivate() {
  Capnhatds();
  if (ListBox->count() > 0) ListBox->setCurrentRow(0);
  ListBoxClick();
}

void TDefinitionListForm::Capnhatds() {
  // Blocked so that clearing and refilling do not run ListBoxClick on passing rows; each caller
  // updates the buttons after choosing a row.
  const QSignalBlocker block(ListBox);
  ListBox->clear();
  for (const std::string& name : names_()) ListBox->addItem(QString::fromStdString(name));
  BtnThem->setEnabled(!full_());
}

void TDefinitionListForm::ListBoxClick() {
  const int row = ListBox->currentRow();
  // With no row, the delete button keeps its last state.
  if (ListBox->count() == 0 || row < 0) return;
  BtnXoa->setEnabled(!inUse_(static_cast<std::size_t>(row)));
}

void TDefinitionListForm::BtnThemClick() {
  if (full_()) return;
  Adding = 1;
  RunParameterDialog();
  Capnhatds();
  // The last row is chosen after the dialog; on an empty list count − 1 is −1 and no row is
  // chosen.
  ListBox->setCurrentRow(ListBox->count() - 1);
  ListBoxClick();
}

void TDefinitionListForm::BtnXemClick() {
  const int row = ListBox->currentRow();
  if (names_().empty() || row < 0) return;
  Adding = 0;
  // Counted from 1: row 0 is entry 1.
  EditIndex = static_cast<std::uint16_t>(row + 1);
  RunParameterDialog();
  Capnhatds();
  ListBox->setCurrentRow(EditIndex - 1);
  ListBoxClick();
}

void TDefinitionListForm::BtnXoaClick() {
  const int row = ListBox->currentRow();
  if (names_().empty() || row < 0) return;
  const auto index = static_cast<std::size_t>(row);
  if (inUse_(index)) return;  // the button is disabled then
  remove_(index);
  Capnhatds();
  // The same row stays chosen when one follows: deleting row 4 of 5 leaves 4 rows and chooses row
  // 3; deleting the only entry chooses none.
  ListBox->setCurrentRow(std::min(row, ListBox->count() - 1));
  ListBoxClick();
}

}  // namespace vek
