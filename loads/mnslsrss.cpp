#include "loads/mnslsrss.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/messagesink.h"
#include "common/realformat.h"
#include "common/texts.h"
#include "common/ui/editvalidation.h"
#include "common/ui/formkit.h"
#include "common/ui/rangededit.h"
#include "common/ui/untranslation.h"
#include "loads/caselists.h"

namespace vek {

namespace {

constexpr int kHelpTopic = 1;
constexpr int kMsgListFull = 12610;

QString Fixed2(double x) { return QString::fromStdString(FormatFixed(2, x)); }

}  // namespace

QString SrssGroupLine(int i, const TSrssGroup& g) {
  QStringList members;
  for (const TGroupMember& m : g.Members) members << QString::number(m.CaseNumber);
  return QString::number(i).rightJustified(2) + Fixed2(g.SrssFactor).rightJustified(5) +
         ("(" + members.join(' ') + ")").rightJustified(10);
}

SrssGroupDialog::SrssGroupDialog(bool quake, const std::vector<TLoadCaseDef>& defs,
                                 QWidget* parent)
    : VekDialog(parent), quake_(quake) {
  setObjectName(quake ? "frmSlDDSRSS" : "frmSlGioSRSS");
  setWindowTitle(QString::fromUtf8(quake ? "#7292:Tổ hợp SRSS với động đất"
                                         : "#7291:Tổ hợp SRSS với gió"));

  lstCandidates = new QListWidget(this);
  lstCandidates->setObjectName(quake ? "lsthtdd" : "lsthtg");
  lstCandidates->setFont(CaseListFont());
  btThemtht = NewButton(this, "btThemtht", ">>");
  btXoatht = NewButton(this, "btXoatht", "<<");
  eddstht = NewEdit(this, "eddstht", "");
  eddstht->setReadOnly(true);
  eddstht->installEventFilter(this);
  edhsth = NewEdit(this, "edhsth", "1");
  edttth = NewEdit(this, "edttth", "1");
  BtThem = NewButton(this, "BtThem", "#9:T&hêm");
  btThaydoi = NewButton(this, "btThaydoi", "#10:&Sửa");
  btXoa = NewButton(this, "btXoa", "#11:&Xoá");
  lsTomTat = new QListWidget(this);
  lsTomTat->setObjectName("lsTomTat");
  lsTomTat->setFont(CaseListFont());
  btDongy = NewButton(this, "btDongy", "#21:Đồ&ng ý");
  btHuybo = NewButton(this, "btHuybo", "#22:Huỷ bỏ");
  BtnHelp = NewButton(this, "BtnHelp", "#3:&Trợ giúp");

  auto* moves = new QVBoxLayout;
  moves->addStretch();
  moves->addWidget(btThemtht);
  moves->addWidget(btXoatht);
  moves->addStretch();
  auto* fields = new QGridLayout;
  fields->addWidget(eddstht, 0, 0, 1, 2);
  fields->addWidget(NewFieldLabel(this, "Label1", "SRSS", edhsth), 1, 0);
  fields->addWidget(edhsth, 1, 1);
  fields->addWidget(NewFieldLabel(this, "Label2", "#12601:Tổ hợp", edttth), 2, 0);
  fields->addWidget(edttth, 2, 1);
  auto* edits = new QHBoxLayout;
  for (QPushButton* b : {BtThem, btThaydoi, btXoa}) edits->addWidget(b);
  auto* middle = new QVBoxLayout;
  middle->addLayout(fields);
  middle->addLayout(edits);
  middle->addWidget(lsTomTat, 1);
  auto* top = new QHBoxLayout;
  top->addWidget(lstCandidates);
  top->addLayout(moves);
  top->addLayout(middle, 1);
  auto* frame = new QHBoxLayout;
  frame->addStretch();
  for (QPushButton* b : {btDongy, btHuybo, BtnHelp}) frame->addWidget(b);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top, 1);
  layout->addLayout(frame);

  connect(btThemtht, &QPushButton::clicked, this, [this] { btThemthtClick(); });
  connect(btXoatht, &QPushButton::clicked, this, [this] { btXoathtClick(); });
  connect(BtThem, &QPushButton::clicked, this, [this] { BtThemClick(); });
  connect(btThaydoi, &QPushButton::clicked, this, [this] { btThaydoiClick(); });
  connect(btXoa, &QPushButton::clicked, this, [this] { btXoaClick(); });
  connect(lsTomTat, &QListWidget::itemClicked, this, [this] { lsTomTatClick(); });
  connect(btDongy, &QPushButton::clicked, this, [this] { btDongyClick(); });
  connect(btHuybo, &QPushButton::clicked, this, &QDialog::reject);
  connect(BtnHelp, &QPushButton::clicked, this, [] { ShowHelpTopic(kHelpTopic); });
  SetFrameButtons(nullptr, btHuybo);

  TranslateNewForm();

  // Opening: the case numbers of the wind (earthquake) cases, the model's groups, no current one.
  for (std::size_t i = 0; i < defs.size(); ++i) {
    const int k = defs[i].Kind;
    const bool offered = quake ? (k == kCaseQuakePlus || k == kCaseQuakeMinus)
                               : (k == kCaseWindPlusX || k == kCaseWindMinusX);
    if (offered) lstCandidates->addItem(QString::number(i + 1));
  }
  groups_ = quake ? Model().SrssQuakeGroups : Model().SrssWindGroups;
  current_.SrssFactor = 1;
  CapnhatDS();
  eddstht->clear();
}

bool SrssGroupDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == eddstht && event->type() == QEvent::MouseButtonDblClick) {
    eddsthtDblClick();
    return true;
  }
  return VekDialog::eventFilter(watched, event);
}

void SrssGroupDialog::CapnhatDS() {
  lsTomTat->clear();
  for (std::size_t i = 0; i < groups_.size(); ++i)
    lsTomTat->addItem(SrssGroupLine(static_cast<int>(i) + 1, groups_[i]));
}

void SrssGroupDialog::CapnhatST() {
  QStringList members;
  for (const TGroupMember& m : current_.Members) members << QString::number(m.CaseNumber);
  eddstht->setText(members.join(','));
  edhsth->setText(Fixed2(current_.SrssFactor));
}

void SrssGroupDialog::btThemthtClick() {
  QListWidgetItem* item = lstCandidates->currentItem();
  if (item == nullptr) return;
  const int n = item->text().trimmed().toInt();
  for (const TGroupMember& m : current_.Members)
    if (m.CaseNumber == n) return;
  if (current_.Members.size() >= kMaxGroupMembers) {
    ShowMessageBox(GetText(kMsgListFull));
    return;
  }
  TGroupMember member;
  member.CaseNumber = static_cast<std::uint8_t>(n);
  current_.Members.push_back(member);
  CapnhatST();
}

void SrssGroupDialog::btXoathtClick() {
  QListWidgetItem* item = lstCandidates->currentItem();
  if (item == nullptr) return;
  const int n = item->text().trimmed().toInt();
  for (std::size_t i = 0; i < current_.Members.size(); ++i)
    if (current_.Members[i].CaseNumber == n) {
      current_.Members.erase(i);
      break;
    }
  CapnhatST();
}

void SrssGroupDialog::eddsthtDblClick() {
  current_.Members.clear();
  CapnhatST();
}

bool SrssGroupDialog::ReadGroupNumber(int& n) {
  std::int32_t v = 0;
  bool ok = false;
  ReadEditNonNegInt(edttth, v, ok);
  n = v;
  return ok;
}

bool SrssGroupDialog::ReadFactor(double& f) {
  bool ok = false;
  ReadEditInRange(edhsth, f, ok, ranges::kCombinationFactor);
  return ok;
}

void SrssGroupDialog::BtThemClick() {
  int n = 0;
  if (!ReadGroupNumber(n)) return;
  const int count = static_cast<int>(groups_.size());
  if (n == 0 || n > count + 1) return;
  double f = 0;
  if (!ReadFactor(f)) return;
  current_.SrssFactor = f;
  if (f < 0 || current_.Members.empty()) return;
  if (count >= kMaxSrssGroups) {
    ShowMessageBox(GetText(kMsgListFull));
    return;
  }
  groups_.insert(static_cast<std::size_t>(n - 1), current_);
  CapnhatDS();
  edttth->setText(QString::number(n + 1));
  edttth->setFocus(Qt::OtherFocusReason);
  current_.Members.clear();
  CapnhatST();
}

void SrssGroupDialog::btThaydoiClick() {
  int n = 0;
  if (!ReadGroupNumber(n)) return;
  if (n < 1 || n > static_cast<int>(groups_.size()) || current_.Members.empty()) return;
  double f = 0;
  if (!ReadFactor(f)) return;
  current_.SrssFactor = f;
  if (f < 0) return;
  groups_[static_cast<std::size_t>(n - 1)] = current_;
  CapnhatDS();
}

void SrssGroupDialog::btXoaClick() {
  int n = 0;
  if (!ReadGroupNumber(n)) return;
  if (n < 1 || n > static_cast<int>(groups_.size())) return;
  groups_.erase(static_cast<std::size_t>(n - 1));
  CapnhatDS();
}

void SrssGroupDialog::lsTomTatClick() {
  const int row = lsTomTat->currentRow();
  if (row < 0 || row >= static_cast<int>(groups_.size())) return;
  edttth->setText(QString::number(row + 1));
  current_ = groups_[static_cast<std::size_t>(row)];
  CapnhatST();
}

void SrssGroupDialog::btDongyClick() {
  (quake_ ? Model().SrssQuakeGroups : Model().SrssWindGroups) = groups_;
  accept();
}

}  // namespace vek
