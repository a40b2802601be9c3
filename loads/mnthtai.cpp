#include "loads/mnthtai.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "common/messagesink.h"
#include "common/texts.h"
#include "common/ui/editvalidation.h"
#include "common/ui/formkit.h"
#include "common/ui/untranslation.h"
#include "loads/caselists.h"
#include "model/kindsandgrades.h"

namespace vek {

namespace {

constexpr int kHelpTopic = 56;
constexpr int kMsgZeroNumber = 13404;
constexpr int kMsgTooManyCases = 13405;
constexpr int kMsgBadNumber = 13406;
constexpr int kMsgNoCaseToDelete = 13407;
constexpr int kMsgNoSuchCase = 13408;


}  // namespace

TfrmTHTai::TfrmTHTai(QWidget* parent) : VekDialog(parent), session_(Model()) {
  setObjectName("frmTHTai");
  setWindowTitle(QString::fromUtf8("#13400:Trường hợp tải trọng"));

  Label1 = NewLabel(this, "Label1", "#13401:Số thứ tự");
  EditTHT = NewEdit(this, "EditTHT", "1");
  Label1->setBuddy(EditTHT);
  Label2 = NewLabel(this, "Label2", "#13402:Kiểu tải");
  cbTentai = NewCombo(this, "cbTentai");
  for (int k = 0; k < kLoadCaseKindCount; ++k) cbTentai->addItem(LoadKindText(k));
  Label3 = NewLabel(this, "Label3", "#13403:Danh sách các trường hợp tải trọng");
  ListBoxTHT = new QListWidget(this);
  ListBoxTHT->setObjectName("ListBoxTHT");
  ListBoxTHT->setFont(CaseListFont());
  ListBoxTHT->setMinimumSize(260, 220);
  BitBtThem = NewButton(this, "BitBtThem", "#9:T&hêm");
  BtnSua = NewButton(this, "BtnSua", "#10:&Sửa");
  BitBtXoa = NewButton(this, "BitBtXoa", "#11:&Xoá");
  BtnOK = NewButton(this, "BtnOK", "#21:Đồ&ng ý");
  BtnCancel = NewButton(this, "BtnCancel", "#22:Huỷ bỏ");
  BtnHelp = NewButton(this, "BtnHelp", "#3:&Trợ giúp");

  auto* fields = new QGridLayout;
  fields->addWidget(Label1, 0, 0);
  fields->addWidget(EditTHT, 1, 0);
  fields->addWidget(Label2, 0, 1);
  fields->addWidget(cbTentai, 1, 1);
  fields->setColumnStretch(1, 1);
  auto* left = new QVBoxLayout;
  left->addLayout(fields);
  left->addWidget(Label3);
  left->addWidget(ListBoxTHT, 1);
  auto* buttons = new QVBoxLayout;
  buttons->addSpacing(Label1->sizeHint().height());
  for (QPushButton* b : {BitBtThem, BtnSua, BitBtXoa}) buttons->addWidget(b);
  buttons->addStretch();
  for (QPushButton* b : {BtnOK, BtnCancel, BtnHelp}) buttons->addWidget(b);
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(left, 1);
  layout->addLayout(buttons);

  connect(BitBtThem, &QPushButton::clicked, this, [this] { BitBtThemClick(); });
  connect(BtnSua, &QPushButton::clicked, this, [this] { BtnSuaClick(); });
  connect(BitBtXoa, &QPushButton::clicked, this, [this] { BitBtXoaClick(); });
  connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
  connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(BtnHelp, &QPushButton::clicked, this, [] { ShowHelpTopic(kHelpTopic); });
  connect(ListBoxTHT, &QListWidget::itemClicked, this, [this] { ListBoxTHTClick(); });
  connect(ListBoxTHT, &QListWidget::itemDoubleClicked, this, [this] { BtnOKClick(); });
  SetFrameButtons(BtnOK, BtnCancel);

  TranslateNewForm();

  // Opening: the list, and the current case in the number field, the list and the kind list.
  RebuildList();
  const int current = Model().CurrentLoadCase;
  if (current >= 1 && current <= session_.Count()) {
    ShowCase(current);
  } else {
    ListBoxTHT->setCurrentRow(-1);
    EditTHT->setText("1");
    cbTentai->setCurrentIndex(0);
  }
  current_ = current;
  EditTHT->setFocus(Qt::OtherFocusReason);
}

void TfrmTHTai::RebuildList() {
  ListBoxTHT->clear();
  for (int n = 1; n <= session_.Count(); ++n)
    ListBoxTHT->addItem(QString::fromStdString(LoadCaseListLine(n, session_.Entry(n))));
}

int TfrmTHTai::SelectedKind() const { return std::max(cbTentai->currentIndex(), 0) + 1; }

void TfrmTHTai::ListBoxTHTClick() {
  const int row = ListBoxTHT->currentRow();
  if (row < 0) return;
  EditTHT->setText(QString::number(row + 1));
  cbTentai->setCurrentIndex(LoadKindFromName(session_.Entry(row + 1).Name) - 1);
  EditTHT->setFocus(Qt::OtherFocusReason);
}

void TfrmTHTai::BitBtThemClick() {
  std::int32_t n = 0;
  bool ok = false;
  ReadEditNonNegInt(EditTHT, n, ok);
  if (!ok) return;
  if (n == 0) {
    ShowMessageBox(GetText(kMsgZeroNumber));
    return;
  }
  const int count = session_.Count();
  if (n == count + 1 && n <= kMaxLoadCases) {
    session_.Insert(n, SelectedKind());
  } else if (count >= kMaxLoadCases) {
    ShowMessageBox(GetText(kMsgTooManyCases));
    return;
  } else if (n > count + 1) {
    ShowMessageBox(GetText(kMsgBadNumber));
    EditTHT->setFocus(Qt::OtherFocusReason);
    return;
  } else {
    session_.Insert(n, SelectedKind());
  }
  // The added case is the selected one and the one OK makes current; the number field moves on
  // to the next free number, so that the next Add appends the next case.
  RebuildList();
  ListBoxTHT->setCurrentRow(n - 1);
  advancedTo_ = session_.Count() + 1;
  EditTHT->setText(QString::number(advancedTo_));
  EditTHT->selectAll();
  EditTHT->setFocus(Qt::OtherFocusReason);
}

void TfrmTHTai::BtnSuaClick() {
  std::int32_t n = 0;
  bool ok = false;
  ReadEditNonNegInt(EditTHT, n, ok);
  if (!ok) return;
  const int row = ListBoxTHT->currentRow();
  if (n > session_.Count() || row < 0) return;
  session_.ChangeKind(row + 1, SelectedKind());
  RebuildList();
  ListBoxTHT->setCurrentRow(row);
}

void TfrmTHTai::BitBtXoaClick() {
  std::int32_t n = 0;
  bool ok = false;
  ReadEditNonNegInt(EditTHT, n, ok);
  if (!ok) return;
  if (n < 1 || n > session_.Count()) {
    ShowMessageBox(GetText(kMsgNoCaseToDelete));
    ListBoxTHT->setFocus(Qt::OtherFocusReason);
    return;
  }
  session_.Remove(n);
  RebuildList();
  // The fields show the case that took the erased number, or the new last one; nothing when no
  // case is left, so that OK has nothing to refuse.
  ShowCase(std::min(n, session_.Count()));
  ListBoxTHT->setFocus(Qt::OtherFocusReason);
}

void TfrmTHTai::ShowCase(int n) {
  if (n >= 1 && n <= session_.Count()) {
    ListBoxTHT->setCurrentRow(n - 1);
    EditTHT->setText(QString::number(n));
    cbTentai->setCurrentIndex(LoadKindFromName(session_.Entry(n).Name) - 1);
  } else {
    ListBoxTHT->setCurrentRow(-1);
    EditTHT->clear();
  }
}

void TfrmTHTai::BtnOKClick() {
  // With every case erased there is no case to make current.
  if (session_.Count() == 0 && EditTHT->text().trimmed().isEmpty()) {
    current_ = 0;
    accept();
    return;
  }
  std::int32_t n = 0;
  bool ok = false;
  ReadEditNonNegInt(EditTHT, n, ok);
  if (!ok) return;
  // The next free number an Add left in the field stands for the case it selected.
  const int row = ListBoxTHT->currentRow();
  if (n == advancedTo_ && n == session_.Count() + 1 && row >= 0) n = row + 1;
  if (n > session_.Count()) {
    ShowMessageBox(GetText(kMsgNoSuchCase));
    EditTHT->setFocus(Qt::OtherFocusReason);
    return;
  }
  current_ = n;
  accept();
}

bool EditLoadCases(QWidget* parent) {
  TfrmTHTai dialog(parent);
  if (dialog.exec() != QDialog::Accepted) return false;
  dialog.Session().Commit(Model(), dialog.ChosenCurrentCase());
  return true;
}

}  // namespace vek
