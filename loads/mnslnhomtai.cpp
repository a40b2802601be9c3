#include "loads/mnslnhomtai.h"

#include <algorithm>

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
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
#include "loads/mnsltentai.h"
#include "model/globalmodel.h"

namespace vek {

namespace {

constexpr int kHelpTopic = 61;
constexpr int kMsgListFull = 12610;

QString Fixed2(double x) { return QString::fromStdString(FormatFixed(2, x)); }

struct GroupControls {
  const char* list;
  const char* add;
  const char* remove;
  const char* caption;
};
constexpr GroupControls kGroupControls[6] = {
    {"", "", "", ""},
    {"lstinhtai", "btNhapTinhtai1", "BtXoaTinhtai1", "#12204:1.Nhóm tải trọng dài hạn"},
    {"lshoattaiDL", "SpeedButton1", "SpeedButton2", "#12205:2.Nhóm hoạt tải độc lập"},
    {"lshoattaiXK", "SpeedButton5", "SpeedButton6", "#12206:3.Nhóm hoạt tải xung khắc"},
    {"lshoattaiDT", "SpeedButton3", "SpeedButton4", "#12207:4.Nhóm hoạt tải đồng thời"},
    {"lshoattaiDB", "BtNhaphoattaiDB", "BtXoahoattaiDB", "#12208:5.Nhóm hoạt tải đặc biệt"}};

}  // namespace

std::optional<TNeverTogetherSet> ParseNeverTogetherSet(
    const std::string& text, bool special,
    const decltype(TLoadGroupTable::NeverTogether)& sets, int skip) {
  const QStringList fields = QString::fromStdString(text).split(',');
  if (fields.size() < 2 || fields.size() > kMaxGroupsPerSet) return std::nullopt;
  std::vector<int> codes;
  for (const QString& f : fields) {
    const auto code = ParseEditInt(f.trimmed().toStdString());
    if (!code) return std::nullopt;
    if (*code < kGroupIndependent || *code > kGroupSpecial) return std::nullopt;
    if (*code == kGroupSpecial && !special) return std::nullopt;
    codes.push_back(*code);
  }
  std::sort(codes.begin(), codes.end());
  if (std::adjacent_find(codes.begin(), codes.end()) != codes.end()) return std::nullopt;
  for (std::size_t s = 0; s < sets.size(); ++s) {
    if (static_cast<int>(s) == skip) continue;
    const auto& g = sets[s].Groups;
    if (g.size() < codes.size()) continue;
    bool same = true;
    for (std::size_t i = 0; i < codes.size(); ++i) same = same && g[i] == codes[i];
    if (same) return std::nullopt;
  }
  TNeverTogetherSet set;
  for (int c : codes) set.Groups.push_back(static_cast<std::uint8_t>(c));
  return set;
}

TfrmSlNhomtai::TfrmSlNhomtai(QWidget* parent) : VekDialog(parent) {
  setObjectName("frmSlNhomtai");
  setWindowTitle(QString::fromUtf8("#9855:Nhóm tải tổ hợp và hệ số tổ hợp"));

  TModel& m = Model();
  m.CombinationCaseCount = static_cast<std::uint8_t>(m.LoadCaseCount);
  table_ = m.LoadGroups;

  lsthtct = new QListWidget(this);
  lsthtct->setObjectName("lsthtct");
  lsthtct->setFont(CaseListFont());
  lsthtct->setMaximumWidth(70);
  auto* groups = new QGridLayout;
  for (int code = 1; code <= 5; ++code) {
    const GroupControls& c = kGroupControls[code];
    auto* list = new QListWidget(this);
    list->setObjectName(c.list);
    list->setFont(CaseListFont());
    list->setMinimumWidth(200);
    groupLists[static_cast<std::size_t>(code)] = list;
    addButtons[static_cast<std::size_t>(code)] = NewButton(this, c.add, ">>");
    removeButtons[static_cast<std::size_t>(code)] = NewButton(this, c.remove, "<<");
    auto* buttons = new QVBoxLayout;
    buttons->addStretch();
    buttons->addWidget(addButtons[static_cast<std::size_t>(code)]);
    buttons->addWidget(removeButtons[static_cast<std::size_t>(code)]);
    buttons->addStretch();
    // Each group with its buttons in a block of its own, so that Tab takes one group at a time.
    auto* block = new QWidget(this);
    auto* cell = new QGridLayout(block);
    cell->setContentsMargins(0, 0, 0, 0);
    cell->addWidget(NewLabel(this, "", c.caption), 0, 1);
    cell->addLayout(buttons, 1, 0);
    cell->addWidget(list, 1, 1);
    cell->setRowStretch(1, 1);
    groups->addWidget(block, (code - 1) / 2, (code - 1) % 2);
  }
  edhs1 = NewEdit(this, "edhs1", "1.00");
  edhs2 = NewEdit(this, "edhs2", "0.90");
  edhs3 = NewEdit(this, "edhs3", "0.00");
  edhs4 = NewEdit(this, "edhs4", "0.00");
  chTHDB = new QCheckBox(QString::fromUtf8("#12202:Tổ hợp tải đặc biệt"), this);
  chTHDB->setObjectName("chTHDB");
  edDsntXK = NewEdit(this, "edDsntXK", "");
  lsDSNTXK = new QListWidget(this);
  lsDSNTXK->setObjectName("lsDSNTXK");
  lsDSNTXK->setFont(CaseListFont());
  BtThem = NewButton(this, "BtThem", "#9:T&hêm");
  btThaydoi = NewButton(this, "btThaydoi", "#10:&Sửa");
  btXoa = NewButton(this, "btXoa", "#11:&Xoá");
  btDongy = NewButton(this, "btDongy", "#21:Đồ&ng ý");
  btHuybo = NewButton(this, "btHuybo", "#22:Huỷ bỏ");
  BtnHelp = NewButton(this, "BtnHelp", "#3:&Trợ giúp");

  auto* cases = new QVBoxLayout;
  cases->addWidget(NewLabel(this, "Label1", "#12201:TH.Tải"));
  cases->addWidget(lsthtct, 1);
  // The factors, the sets and the buttons in a column of their own, read after the groups.
  auto* sidePanel = new QWidget(this);
  sidePanel->setObjectName("SidePanel");
  auto* side = new QVBoxLayout(sidePanel);
  side->setContentsMargins(0, 0, 0, 0);
  side->addWidget(
      CombinationFactorBox(this, "", "#12402:Hệ số tổ hợp cơ bản", edhs1, edhs2));
  side->addWidget(chTHDB);
  side->addWidget(
      CombinationFactorBox(this, "", "#12405:Hệ số tổ hợp đặc biệt", edhs3, edhs4));
  side->addWidget(
      NewFieldLabel(this, "Label2", "#12203:Các nhóm tải không xảy ra đồng  thời", edDsntXK));
  side->addWidget(edDsntXK);
  auto* setButtons = new QHBoxLayout;
  for (QPushButton* b : {BtThem, btThaydoi, btXoa}) setButtons->addWidget(b);
  side->addLayout(setButtons);
  side->addWidget(lsDSNTXK, 1);
  auto* frame = new QHBoxLayout;
  for (QPushButton* b : {btDongy, btHuybo, BtnHelp}) frame->addWidget(b);
  side->addLayout(frame);
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(cases);
  layout->addLayout(groups, 1);
  layout->addWidget(sidePanel);

  for (int code = 1; code <= 5; ++code) {
    const auto i = static_cast<std::size_t>(code);
    connect(addButtons[i], &QPushButton::clicked, this, [this, code] { AddToGroup(code); });
    connect(removeButtons[i], &QPushButton::clicked, this, [this, code] { RemoveFromGroup(code); });
    connect(groupLists[i], &QListWidget::itemClicked, this, [this, code] { GroupLineClick(code); });
  }
  connect(chTHDB, &QCheckBox::clicked, this, [this] { chTHDBClick(); });
  connect(BtThem, &QPushButton::clicked, this, [this] { btThemClick(); });
  connect(btThaydoi, &QPushButton::clicked, this, [this] { btThaydoiClick(); });
  connect(btXoa, &QPushButton::clicked, this, [this] { BtXoaClick(); });
  connect(lsDSNTXK, &QListWidget::itemClicked, this, [this] { lsDSNTXKClick(); });
  connect(btDongy, &QPushButton::clicked, this, &QDialog::accept);
  connect(btHuybo, &QPushButton::clicked, this, &QDialog::reject);
  connect(BtnHelp, &QPushButton::clicked, this, [] { ShowHelpTopic(kHelpTopic); });
  SetFrameButtons(nullptr, btHuybo);

  TranslateNewForm();

  // Opening: the case numbers, the groups as stored (the switch as stored, nothing emptied).
  for (int i = 1; i <= m.CombinationCaseCount; ++i)
    lsthtct->addItem(QString::number(i).rightJustified(3));
  chTHDB->setChecked(table_.SpecialCombination != 0);
  EnableSpecial();
  for (int code = 1; code <= 5; ++code) RebuildGroup(code);
  RebuildSets();
}

void TfrmSlNhomtai::EnableSpecial() {
  const bool on = table_.SpecialCombination != 0;
  edhs3->setEnabled(on);
  edhs4->setEnabled(on);
  addButtons[5]->setEnabled(on);
  removeButtons[5]->setEnabled(on);
}

void TfrmSlNhomtai::RebuildGroup(int code) {
  QListWidget* list = groupLists[static_cast<std::size_t>(code)];
  list->clear();
  const bool special = table_.SpecialCombination != 0;
  if (code == kGroupSpecial && !special) return;
  TLoadGroup& g = table_.Group(code);
  std::stable_sort(g.begin(), g.end(), [](const TGroupMember& a, const TGroupMember& b) {
    return a.CaseNumber < b.CaseNumber;
  });
  for (const TGroupMember& member : g) {
    QString line = QString::number(member.CaseNumber).rightJustified(3);
    if (code != kGroupSpecial)
      line += Fixed2(member.BasicMain).rightJustified(5) +
              Fixed2(member.BasicAdditional).rightJustified(5);
    if (code == kGroupSpecial || special)
      line += Fixed2(member.SpecialMain).rightJustified(5) +
              Fixed2(member.SpecialAdditional).rightJustified(5);
    list->addItem(line);
  }
}

void TfrmSlNhomtai::RebuildSets() {
  lsDSNTXK->clear();
  for (const TNeverTogetherSet& set : table_.NeverTogether) {
    QStringList codes;
    for (std::uint8_t c : set.Groups) codes << QString::number(c);
    lsDSNTXK->addItem(codes.join(','));
  }
}

int TfrmSlNhomtai::TimVitriTHT(int n, int& position) const {
  const int last = table_.SpecialCombination != 0 ? kGroupSpecial : kGroupSimultaneous;
  for (int code = 1; code <= last; ++code) {
    const TLoadGroup& g = table_.Group(code);
    for (std::size_t i = 0; i < g.size(); ++i)
      if (g[i].CaseNumber == n) {
        position = static_cast<int>(i);
        return code;
      }
  }
  position = -1;
  return 0;
}

void TfrmSlNhomtai::AddToGroup(int code) {
  const bool special = table_.SpecialCombination != 0;
  if (code == kGroupSpecial && !special) return;
  const int row = lsthtct->currentRow();
  if (row < 0) return;
  const int n = row + 1;
  int position = -1;
  const int found = TimVitriTHT(n, position);
  if (found != 0 && found != code) return;
  // Factors that play no part stay 0: the special factors while the special combination is off,
  // the basic factors of a special live load.
  TGroupMember member;
  member.CaseNumber = static_cast<std::uint8_t>(n);
  bool ok = true;
  if (code != kGroupSpecial) {
    ReadEditInRange(edhs1, member.BasicMain, ok, ranges::kCombinationFactor,
                    kCombinationFactorDecimals);
    if (!ok) return;
    ReadEditInRange(edhs2, member.BasicAdditional, ok, ranges::kCombinationFactor,
                    kCombinationFactorDecimals);
    if (!ok) return;
  }
  if (special) {
    ReadEditInRange(edhs3, member.SpecialMain, ok, ranges::kCombinationFactor,
                    kCombinationFactorDecimals);
    if (!ok) return;
    ReadEditInRange(edhs4, member.SpecialAdditional, ok, ranges::kCombinationFactor,
                    kCombinationFactorDecimals);
    if (!ok) return;
  }
  TLoadGroup& g = table_.Group(code);
  if (found == 0) {
    if (g.size() >= kMaxGroupMembers) {
      ShowMessageBox(GetText(kMsgListFull));
      return;
    }
    g.push_back(member);
  } else {
    g[static_cast<std::size_t>(position)] = member;
  }
  RebuildGroup(code);
  for (std::size_t i = 0; i < g.size(); ++i)
    if (g[i].CaseNumber == n) groupLists[static_cast<std::size_t>(code)]->setCurrentRow(static_cast<int>(i));
}

void TfrmSlNhomtai::RemoveFromGroup(int code) {
  QListWidget* list = groupLists[static_cast<std::size_t>(code)];
  const int row = list->currentRow();
  TLoadGroup& g = table_.Group(code);
  if (row < 0 || row >= static_cast<int>(g.size())) return;
  g[static_cast<std::size_t>(row)] = g[g.size() - 1];
  g.erase(g.size() - 1);
  RebuildGroup(code);
  list->setCurrentRow(row - 1);
}

void TfrmSlNhomtai::GroupLineClick(int code) {
  QListWidget* list = groupLists[static_cast<std::size_t>(code)];
  const int row = list->currentRow();
  const TLoadGroup& g = table_.Group(code);
  if (row < 0 || row >= static_cast<int>(g.size())) return;
  const TGroupMember& member = g[static_cast<std::size_t>(row)];
  if (code == kGroupSpecial) {
    edhs3->setText(Fixed2(member.SpecialMain));
    edhs4->setText(Fixed2(member.SpecialAdditional));
  } else {
    edhs1->setText(Fixed2(member.BasicMain));
    edhs2->setText(Fixed2(member.BasicAdditional));
  }
}

void TfrmSlNhomtai::chTHDBClick() {
  table_.SpecialCombination = chTHDB->isChecked() ? 1 : 0;
  EnableSpecial();
  for (int code = 1; code <= 5; ++code) table_.Group(code).clear();
  for (int code = 1; code <= 5; ++code) RebuildGroup(code);
}

void TfrmSlNhomtai::btThemClick() {
  const auto set = ParseNeverTogetherSet(edDsntXK->text().toStdString(),
                                         table_.SpecialCombination != 0, table_.NeverTogether, -1);
  if (!set) return;
  if (table_.NeverTogether.size() >= kMaxNeverTogetherSets) {
    ShowMessageBox(GetText(kMsgListFull));
    return;
  }
  table_.NeverTogether.push_back(*set);
  RebuildSets();
}

void TfrmSlNhomtai::btThaydoiClick() {
  const int row = lsDSNTXK->currentRow();
  if (row < 0 || row >= static_cast<int>(table_.NeverTogether.size())) return;
  const auto set = ParseNeverTogetherSet(edDsntXK->text().toStdString(),
                                         table_.SpecialCombination != 0, table_.NeverTogether, -1);
  if (!set) return;
  table_.NeverTogether[static_cast<std::size_t>(row)] = *set;
  RebuildSets();
  lsDSNTXK->setCurrentRow(row);
}

void TfrmSlNhomtai::BtXoaClick() {
  const int row = lsDSNTXK->currentRow();
  if (row < 0 || row >= static_cast<int>(table_.NeverTogether.size())) return;
  table_.NeverTogether.erase(static_cast<std::size_t>(row));
  RebuildSets();
  lsDSNTXK->setCurrentRow(row);
}

void TfrmSlNhomtai::lsDSNTXKClick() {
  if (QListWidgetItem* item = lsDSNTXK->currentItem()) edDsntXK->setText(item->text());
}

bool RunTfrmSlNhomtai(QWidget* parent) {
  TfrmSlNhomtai dialog(parent);
  if (dialog.exec() != QDialog::Accepted) return false;
  Model().LoadGroups = dialog.Table();
  Model().CombinationMode = kCombinationLoadGroups;
  return true;
}

}  // namespace vek
