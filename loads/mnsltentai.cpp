#include "loads/mnsltentai.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "common/realformat.h"
#include "common/texts.h"
#include "common/ui/editvalidation.h"
#include "common/ui/formkit.h"
#include "common/ui/rangededit.h"
#include "common/ui/untranslation.h"
#include "loads/caselists.h"
#include "loads/mnslsrss.h"
#include "model/globalmodel.h"
#include "model/kindsandgrades.h"

namespace vek {

namespace {

constexpr int kHelpTopic = 60;
constexpr int kTextNoname = 12424;

QString Fixed2(double x) { return QString::fromStdString(FormatFixed(2, x)); }

void SetBoxEnabled(QLineEdit* e, bool on) { e->setEnabled(on); }

}  // namespace

// The columns of the list: the case number, the kind word and the four factors, each right-aligned
// under its heading, which is as wide as its column.
constexpr int kColumnWidths[6] = {6, 20, 10, 10, 10, 10};
constexpr int kColumnHeadings[6] = {12406, 12401, 12407, 12408, 12409, 12410};

QString CaseFactorLine(int i, const TLoadCaseDef& def) {
  const QString n = QString::number(i).rightJustified(kColumnWidths[0]);
  const QString kw = QString::fromStdString(LoadKindName(def.Kind));
  const int w = kColumnWidths[2];
  const int k = def.Kind;
  if (k >= 1 && k <= 3)
    return n + kw.rightJustified(kColumnWidths[1]) + Fixed2(def.BasicMain).rightJustified(w) +
           Fixed2(def.BasicAdditional).rightJustified(w) + Fixed2(def.SpecialMain).rightJustified(w) +
           Fixed2(def.SpecialAdditional).rightJustified(w);
  if (k >= 4 && k <= 11) {
    const QString name = IsCraneCaseKind(k) ? kw + " CT" + QString::number(def.CraneBar) : kw;
    return n + name.rightJustified(kColumnWidths[1]) + Fixed2(def.BasicMain).rightJustified(w) +
           Fixed2(def.BasicAdditional).rightJustified(w);
  }
  if (k == 12 || k == 13)
    return n + kw.rightJustified(kColumnWidths[1]) + Fixed2(def.SpecialMain).rightJustified(3 * w) +
           Fixed2(def.SpecialAdditional).rightJustified(w);
  if (k == 0) return n + QString::fromStdString(GetText(kTextNoname)).rightJustified(kColumnWidths[1]);
  return n;
}

QString CaseFactorHeadings() {
  QString line;
  for (int c = 0; c < 6; ++c)
    line += QString::fromStdString(GetText(kColumnHeadings[c])).rightJustified(kColumnWidths[c]);
  return line;
}

QGroupBox* CombinationFactorBox(QWidget* owner, const char* name, const char* caption,
                                QLineEdit* main, QLineEdit* additional) {
  auto* box = new QGroupBox(QString::fromUtf8(caption), owner);
  box->setObjectName(name);
  auto* g = new QGridLayout(box);
  g->addWidget(NewFieldLabel(box, "", "#12403:T.H chính", main), 0, 0);
  g->addWidget(main, 0, 1);
  g->addWidget(NewFieldLabel(box, "", "#12404:T.H bổ xung", additional), 1, 0);
  g->addWidget(additional, 1, 1);
  return box;
}

TfrmSlTentai::TfrmSlTentai(QWidget* parent) : VekDialog(parent) {
  setObjectName("frmSlTentai");
  setWindowTitle(QString::fromUtf8("#12400:Tên các trường hợp tải và hệ số"));

  // The headings in the list's fixed-pitch font, over the columns of its lines.
  captions = NewLabel(this, "captions", "");
  captions->setFont(CaseListFont());
  captions->setIndent(0);
  lstht = new QListWidget(this);
  lstht->setObjectName("lstht");
  lstht->setFont(CaseListFont());
  // Wide enough for a whole line (and a vertical scroll bar).
  const int lineWidth = QFontMetrics(lstht->font()).horizontalAdvance(QString(66, u'0'));
  lstht->setMinimumSize(std::max(420, lineWidth + 40), 220);
  cbTentai = NewCombo(this, "cbTentai");
  for (int k = 0; k < kLoadCaseKindCount; ++k)
    cbTentai->addItem(LoadKindText(k));
  cbTentai->setEnabled(false);

  edhs1 = NewEdit(this, "edhs1", "");
  edhs2 = NewEdit(this, "edhs2", "");
  edhs3 = NewEdit(this, "edhs3", "");
  edhs4 = NewEdit(this, "edhs4", "");
  QGroupBox* basic =
      CombinationFactorBox(this, "GroupBox1", "#12402:Hệ số tổ hợp cơ bản", edhs1, edhs2);
  QGroupBox* special =
      CombinationFactorBox(this, "GroupBox2", "#12405:Hệ số tổ hợp đặc biệt", edhs3, edhs4);

  btThaydoi = NewButton(this, "btThaydoi", "#10:&Sửa");
  btXoa = NewButton(this, "btXoa", "#17:Mặc định");
  btGX = NewButton(this, "btGX", "#12411:SRSS &Gió...");
  btDDX = NewButton(this, "btDDX", "#12412:S&RSS Đ.Đất...");
  btDongy = NewButton(this, "btDongy", "#21:Đồ&ng ý");
  btHuybo = NewButton(this, "btHuybo", "#22:Huỷ bỏ");
  BtnHelp = NewButton(this, "BtnHelp", "#3:&Trợ giúp");

  auto* left = new QVBoxLayout;
  left->addWidget(captions);
  left->addWidget(lstht, 1);
  auto* right = new QVBoxLayout;
  right->addWidget(cbTentai);
  right->addWidget(basic);
  right->addWidget(special);
  auto* edit = new QHBoxLayout;
  edit->addWidget(btThaydoi);
  edit->addWidget(btXoa);
  right->addLayout(edit);
  auto* srss = new QHBoxLayout;
  srss->addWidget(btGX);
  srss->addWidget(btDDX);
  right->addLayout(srss);
  right->addStretch();
  auto* frame = new QHBoxLayout;
  for (QPushButton* b : {btDongy, btHuybo, BtnHelp}) frame->addWidget(b);
  right->addLayout(frame);
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(left, 1);
  layout->addLayout(right);

  connect(lstht, &QListWidget::itemClicked, this, [this] { lsthtClick(); });
  connect(btThaydoi, &QPushButton::clicked, this, [this] { btthaydoiClick(); });
  connect(btXoa, &QPushButton::clicked, this, [this] { btMacdinhClick(); });
  connect(btGX, &QPushButton::clicked, this, [this] { btGXClick(); });
  connect(btDDX, &QPushButton::clicked, this, [this] { btDDXClick(); });
  connect(btDongy, &QPushButton::clicked, this, &QDialog::accept);
  connect(btHuybo, &QPushButton::clicked, this, &QDialog::reject);
  connect(BtnHelp, &QPushButton::clicked, this, [] { ShowHelpTopic(kHelpTopic); });
  SetFrameButtons(nullptr, btHuybo);

  TranslateNewForm();
  captions->setText(CaseFactorHeadings());
  // The list's text starts after its frame and the item's margin.
  captions->setContentsMargins(lstht->frameWidth() + 3, 0, 0, 0);

  // Opening: the working copy of the cases the combinations work with, the first one selected.
  TModel& m = Model();
  m.CombinationCaseCount = static_cast<std::uint8_t>(m.LoadCaseCount);
  for (int i = 1; i <= m.CombinationCaseCount; ++i) defs_.push_back(m.LoadCaseDefs[i]);
  Capnhatds();
  cbTentai->setCurrentIndex(0);
  if (lstht->count() > 0) {
    lstht->setCurrentRow(0);
    lsthtClick();
  }
}

void TfrmSlTentai::Capnhatds() {
  lstht->clear();
  for (std::size_t i = 0; i < defs_.size(); ++i)
    lstht->addItem(CaseFactorLine(static_cast<int>(i) + 1, defs_[i]));
}

void TfrmSlTentai::lsthtClick() {
  const int row = lstht->currentRow();
  if (row < 0 || row >= static_cast<int>(defs_.size())) return;
  const TLoadCaseDef& d = defs_[static_cast<std::size_t>(row)];
  cbTentai->setCurrentIndex(d.Kind - 1);
  edhs1->setText(Fixed2(d.BasicMain));
  edhs2->setText(Fixed2(d.BasicAdditional));
  edhs3->setText(Fixed2(d.SpecialMain));
  edhs4->setText(Fixed2(d.SpecialAdditional));
  const bool all = d.Kind >= 1 && d.Kind <= 3;
  const bool basic = all || (d.Kind >= 4 && d.Kind <= 11);
  const bool special = all || d.Kind == 12 || d.Kind == 13;
  SetBoxEnabled(edhs1, basic);
  SetBoxEnabled(edhs2, basic);
  SetBoxEnabled(edhs3, special);
  SetBoxEnabled(edhs4, special);
}

void TfrmSlTentai::btthaydoiClick() {
  const int row = lstht->currentRow();
  if (row < 0 || row >= static_cast<int>(defs_.size())) return;
  TLoadCaseDef buffer = defs_[static_cast<std::size_t>(row)];
  bool ok = false;
  ReadEditInRange(edhs1, buffer.BasicMain, ok, ranges::kCombinationFactor,
                  kCombinationFactorDecimals);
  if (!ok) return;
  ReadEditInRange(edhs2, buffer.BasicAdditional, ok, ranges::kCombinationFactor,
                  kCombinationFactorDecimals);
  if (!ok) return;
  ReadEditInRange(edhs3, buffer.SpecialMain, ok, ranges::kCombinationFactor,
                  kCombinationFactorDecimals);
  if (!ok) return;
  ReadEditInRange(edhs4, buffer.SpecialAdditional, ok, ranges::kCombinationFactor,
                  kCombinationFactorDecimals);
  if (!ok) return;
  defs_[static_cast<std::size_t>(row)] = buffer;
  Capnhatds();
  lstht->setFocus(Qt::OtherFocusReason);
  lstht->setCurrentRow(row);
}

void TfrmSlTentai::btMacdinhClick() {
  for (TLoadCaseDef& d : defs_) SetDefaultCombinationFactors(d);
  Capnhatds();
  lstht->setCurrentRow(-1);
}

void TfrmSlTentai::btGXClick() {
  TfrmSlGioSRSS dialog(defs_, this);
  dialog.exec();
}

void TfrmSlTentai::btDDXClick() {
  TfrmSlDDSRSS dialog(defs_, this);
  dialog.exec();
}

bool RunTfrmSlTentai(QWidget* parent) {
  TfrmSlTentai dialog(parent);
  if (dialog.exec() != QDialog::Accepted) return false;
  TModel& m = Model();
  const auto& defs = dialog.Definitions();
  for (std::size_t i = 0; i < defs.size(); ++i) m.LoadCaseDefs[static_cast<int>(i) + 1] = defs[i];
  m.LoadKindByName = {};  // the kinds are the user's now
  m.CombinationMode = kCombinationByKind;
  return true;
}

}  // namespace vek
