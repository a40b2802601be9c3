#include "loads/mnsltohop.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

#include "common/messagesink.h"
#include "common/realformat.h"
#include "common/texts.h"
#include "common/ui/editvalidation.h"
#include "common/ui/formkit.h"
#include "common/ui/rangededit.h"
#include "common/ui/untranslation.h"
#include "loads/caselists.h"
#include "loads/loadcases.h"

namespace vek {

namespace {

constexpr int kHelpTopic = 62;
constexpr int kMsgBadLongTermCase = 12609;
constexpr int kMsgListFull = 12610;

QString Fixed2(double x) { return QString::fromStdString(FormatFixed(2, x)); }

}  // namespace

QString UserCombinationLine(int k, const Knhomtai& c) {
  QString line = QString::number(k).rightJustified(4);
  for (const TCombinationEntry& e : c.Entries) {
    const QString f = Fixed2(e.Factor);
    const QString item = QString::number(e.CaseNumber) + (e.Srss ? "[" + f + "]" : "(" + f + ")");
    // The widest entry, "50[100.00]", keeps a blank before it.
    line += item.rightJustified(11);
  }
  return line;
}

QString UserCombinationEntries(const Knhomtai& c) {
  QString text;
  for (const TCombinationEntry& e : c.Entries)
    text += QString(e.Srss ? "*" : "") + QString::number(e.CaseNumber) + "," + Fixed2(e.Factor) +
            " ";
  return text;
}

TfrmSlTohop::TfrmSlTohop(QWidget* parent) : VekDialog(parent) {
  setObjectName("frmSlTohop");
  setWindowTitle(QString::fromUtf8("#12600:Nhập các tổ hợp tải trọng"));

  TModel& m = Model();
  m.CombinationCaseCount = static_cast<std::uint8_t>(m.LoadCaseCount);

  edttntdh = NewEdit(this, "edttntdh", "1");
  edttth = NewEdit(this, "edttth", "1");
  lstht = new QListWidget(this);
  lstht->setObjectName("lstht");
  lstht->setFont(CaseListFont());
  edhsth = NewEdit(this, "edhsth", "1");
  rdCDS = NewRadio(this, "rdCDS", "#12607:Cộng ĐS");
  RdSRSS = NewRadio(this, "RdSRSS", "SRSS");
  rdCDS->setChecked(true);
  auto* kind = new QGroupBox(QString::fromUtf8("#12606:Kiểu tổ hợp"), this);
  kind->setObjectName("GroupBox1");
  auto* kindLayout = new QVBoxLayout(kind);
  kindLayout->addWidget(rdCDS);
  kindLayout->addWidget(RdSRSS);
  btThemtht = NewButton(this, "btThemtht", ">>");
  btXoatht = NewButton(this, "btXoatht", "<<");
  btXoathtAll = NewButton(this, "btXoathtAll", "<<<");
  eddstht = NewEdit(this, "eddstht", "");
  eddstht->setReadOnly(true);
  eddstht->installEventFilter(this);
  edhs5 = NewEdit(this, "edhs5", "1.00");
  BtThem = NewButton(this, "BtThem", "#9:T&hêm");
  btThaydoi = NewButton(this, "btThaydoi", "#10:&Sửa");
  btXoa = NewButton(this, "btXoa", "#11:&Xoá");
  lsdstohop = new QListWidget(this);
  lsdstohop->setObjectName("lsdstohop");
  lsdstohop->setFont(CaseListFont());
  lsdstohop->setMinimumSize(420, 160);
  btDongy = NewButton(this, "btDongy", "#21:Đồ&ng ý");
  btHuybo = NewButton(this, "btHuybo", "#22:Huỷ bỏ");
  BtnHelp = NewButton(this, "BtnHelp", "#3:&Trợ giúp");

  auto* top = new QGridLayout;
  top->addWidget(NewFieldLabel(this, "Label1", "#12602:Trường hợp tải dài hạn", edttntdh), 0, 0);
  top->addWidget(edttntdh, 0, 1);
  top->addWidget(NewFieldLabel(this, "Label2", "#12601:Tổ hợp", edttth), 0, 2);
  top->addWidget(edttth, 0, 3);
  auto* cases = new QVBoxLayout;
  cases->addWidget(NewLabel(this, "Label3", "#12603:THT"));
  cases->addWidget(lstht, 1);
  auto* moves = new QVBoxLayout;
  moves->addWidget(NewFieldLabel(this, "Label4", "#12604:Hệ số", edhsth));
  moves->addWidget(edhsth);
  moves->addWidget(kind);
  for (QPushButton* b : {btThemtht, btXoatht, btXoathtAll}) moves->addWidget(b);
  moves->addStretch();
  auto* current = new QVBoxLayout;
  current->addWidget(NewLabel(this, "Label5", "#12605:Danh sách trường hợp tải và hệ số tổ hợp"));
  current->addWidget(eddstht);
  current->addWidget(NewFieldLabel(this, "Label6", "#12608:Hệ số SRSS", edhs5));
  current->addWidget(edhs5);
  auto* edits = new QHBoxLayout;
  for (QPushButton* b : {BtThem, btThaydoi, btXoa}) edits->addWidget(b);
  current->addLayout(edits);
  current->addStretch();
  auto* middle = new QHBoxLayout;
  middle->addLayout(cases);
  middle->addLayout(moves);
  middle->addLayout(current, 1);
  auto* frame = new QHBoxLayout;
  frame->addStretch();
  for (QPushButton* b : {btDongy, btHuybo, BtnHelp}) frame->addWidget(b);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addLayout(middle);
  layout->addWidget(lsdstohop, 1);
  layout->addLayout(frame);

  connect(btThemtht, &QPushButton::clicked, this, [this] { btThemthtClick(); });
  connect(btXoatht, &QPushButton::clicked, this, [this] { btXoathtClick(); });
  connect(btXoathtAll, &QPushButton::clicked, this, [this] { btXoathtAllClick(); });
  connect(BtThem, &QPushButton::clicked, this, [this] { btThemClick(); });
  connect(btThaydoi, &QPushButton::clicked, this, [this] { btThaydoiClick(); });
  connect(btXoa, &QPushButton::clicked, this, [this] { BtXoaClick(); });
  connect(lsdstohop, &QListWidget::itemClicked, this, [this] { lsdstohopClick(); });
  connect(lsdstohop, &QListWidget::itemDoubleClicked, this, [this] { lsdstohopDblClick(); });
  connect(btDongy, &QPushButton::clicked, this, [this] { BtNhanClick(); });
  connect(btHuybo, &QPushButton::clicked, this, &QDialog::reject);
  connect(BtnHelp, &QPushButton::clicked, this, [] { ShowHelpTopic(kHelpTopic); });
  SetFrameButtons(nullptr, btHuybo);

  TranslateNewForm();

  // Opening: the cases by number and name, the model's combinations, an empty current
  // combination; the long-term box shows the stored long-term case (1 while none is set).
  for (int i = 1; i <= m.CombinationCaseCount; ++i)
    lstht->addItem(QString::fromStdString(LoadCaseListLine(i, m.LoadCases[i])));
  // As wide as its longest line (number and name), as the load-case dialog shows them.
  int widest = 0;
  for (int i = 0; i < lstht->count(); ++i)
    widest = std::max(widest, lstht->fontMetrics().horizontalAdvance(lstht->item(i)->text()));
  lstht->setMinimumWidth(widest + 2 * lstht->frameWidth() + 8 +
                         lstht->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
  list_ = m.UserCombinations;
  edttntdh->setText(QString::number(m.LongTermCaseNumber >= 1 ? m.LongTermCaseNumber : 1));
  current_.SrssFactor = 1;
  CapnhatdsTohop();
  nhtairach();
}

bool TfrmSlTohop::eventFilter(QObject* watched, QEvent* event) {
  if (watched == eddstht && event->type() == QEvent::MouseButtonDblClick) {
    btXoathtAllClick();
    return true;
  }
  return VekDialog::eventFilter(watched, event);
}

void TfrmSlTohop::CapnhatdsTohop() {
  lsdstohop->clear();
  for (std::size_t k = 0; k < list_.size(); ++k)
    lsdstohop->addItem(UserCombinationLine(static_cast<int>(k) + 1, list_[k]));
}

void TfrmSlTohop::nhtairach() { eddstht->setText(UserCombinationEntries(current_)); }

void TfrmSlTohop::btThemthtClick() {
  const int row = lstht->currentRow();
  if (row < 0) return;
  double factor = 0;
  bool ok = false;
  // A negative factor has no form in the model file (it would read back as an SRSS entry).
  ReadEditInRange(edhsth, factor, ok, ranges::kCombinationEntryFactor,
                  kCombinationFactorDecimals);
  if (!ok) return;
  const int n = row + 1;
  for (TCombinationEntry& e : current_.Entries)
    if (e.CaseNumber == n) {
      e.Factor = factor;
      nhtairach();
      return;
    }
  if (current_.Entries.size() >= kMaxCombinationEntries) {
    ShowMessageBox(GetText(kMsgListFull));
    return;
  }
  const bool srss = RdSRSS->isChecked();
  current_.Entries.push_back(TCombinationEntry{static_cast<std::uint8_t>(n), factor,
                                               static_cast<std::uint8_t>(srss ? 0 : 1),
                                               static_cast<std::uint8_t>(srss ? 1 : 0)});
  nhtairach();
}

void TfrmSlTohop::btXoathtClick() {
  const int row = lstht->currentRow();
  if (row < 0) return;
  for (std::size_t i = 0; i < current_.Entries.size(); ++i)
    if (current_.Entries[i].CaseNumber == row + 1) {
      current_.Entries.erase(i);
      nhtairach();
      return;
    }
}

void TfrmSlTohop::btXoathtAllClick() {
  current_.Entries.clear();
  nhtairach();
}

bool TfrmSlTohop::ReadNumber(int& k) {
  std::int32_t v = 0;
  bool ok = false;
  ReadEditNonNegInt(edttth, v, ok);
  k = v;
  return ok;
}

void TfrmSlTohop::btThemClick() {
  if (current_.Entries.empty()) return;
  bool ok = false;
  ReadEditInRange(edhs5, current_.SrssFactor, ok, ranges::kCombinationFactor);
  if (!ok) return;
  if (list_.size() >= kMaxUserCombinations) {
    ShowMessageBox(GetText(kMsgListFull));
    return;
  }
  list_.push_back(current_);
  CapnhatdsTohop();
  edttth->setText(QString::number(list_.size() + 1));
  current_.Entries.clear();
  nhtairach();
  edttth->setFocus(Qt::OtherFocusReason);
}

void TfrmSlTohop::btThaydoiClick() {
  int k = 0;
  if (!ReadNumber(k)) return;
  if (k < 1 || k > static_cast<int>(list_.size()) || current_.Entries.empty()) return;
  bool ok = false;
  ReadEditInRange(edhs5, current_.SrssFactor, ok, ranges::kCombinationFactor);
  if (!ok) return;
  list_[static_cast<std::size_t>(k - 1)] = current_;
  CapnhatdsTohop();
  lsdstohop->setCurrentRow(k - 1);
}

void TfrmSlTohop::BtXoaClick() {
  int k = 0;
  if (!ReadNumber(k)) return;
  if (k < 1 || k > static_cast<int>(list_.size())) return;
  list_.erase(static_cast<std::size_t>(k - 1));
  CapnhatdsTohop();
  lsdstohop->setCurrentRow(k <= static_cast<int>(list_.size()) ? k - 1 : -1);
  lsdstohopClick();
}

void TfrmSlTohop::lsdstohopClick() {
  const int row = lsdstohop->currentRow();
  if (row < 0 || row >= static_cast<int>(list_.size())) return;
  current_ = list_[static_cast<std::size_t>(row)];
  edttth->setText(QString::number(row + 1));
  edhs5->setText(Fixed2(current_.SrssFactor));
  nhtairach();
}

void TfrmSlTohop::lsdstohopDblClick() {
  list_.clear();
  CapnhatdsTohop();
}

void TfrmSlTohop::BtNhanClick() {
  std::int32_t n = 0;
  bool ok = false;
  ReadEditNonNegInt(edttntdh, n, ok);
  if (!ok) return;
  if (n < 1 || n > Model().CombinationCaseCount) {
    ShowMessageBox(GetText(kMsgBadLongTermCase));
    return;
  }
  longTerm_ = n;
  accept();
}

bool RunTfrmSlTohop(QWidget* parent) {
  TfrmSlTohop dialog(parent);
  if (dialog.exec() != QDialog::Accepted) return false;
  TModel& m = Model();
  m.LongTermCaseNumber = dialog.LongTermCase();
  m.UserCombinations = dialog.Combinations();
  m.CombinationMode = kCombinationUser;
  return true;
}

}  // namespace vek
