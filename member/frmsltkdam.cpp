#include "member/frmsltkdam.h"

#include <QComboBox>
#include <QFile>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <exception>

#include "common/companion.h"
#include "common/fieldranges.h"
#include "common/globalstate.h"
#include "common/idtext.h"
#include "common/platform/files.h"
#include "common/programdir.h"
#include "common/realformat.h"
#include "common/tcvn3.h"
#include "common/textfile.h"
#include "common/texts.h"
#include "common/ui/editvalidation.h"
#include "common/ui/formkit.h"
#include "common/ui/untranslation.h"
#include "common/vekini.h"
#include "common/userfiles.h"
#include "member/frmthongbao.h"
#include "member/memberdesign.h"
#include "member/memberrecord.h"
#include "member/memberreport.h"

namespace vek::member {
namespace {

constexpr IdText kBeamCaption{7400, "Nhập số liệu thiết kế Dầm thép chữ I"};
constexpr IdText kColumnCaption{7401, "Nhập số liệu thiết kế Cột thép chữ I"};
constexpr IdText kMsgCalculationError{7432, "Lỗi khi tính toán: "};
constexpr IdText kMsgReportUnreadable{7433, "Không mở được tệp tin kết quả"};
constexpr IdText kMsgOutOfRange{7437, "%1: %2 nằm ngoài khoảng %3."};
constexpr IdText kMsgNoValueOf{7438, "Chưa nhập dữ liệu: %1, %2."};
constexpr IdText kMsgNotANumberOf{7439,
                                  "Sai kiểu dữ liệu nhập: %1 '%2' (số thập phân viết với dấu "
                                  "chấm), %3."};
constexpr IdText kRangeFromTo{7440, "từ %1 đến %2"};
constexpr IdText kRangeAboveTo{7441, "trên %1 đến %2"};
constexpr IdText kRangeFromToBelow{7448, "từ %1 đến dưới %2"};
constexpr IdText kRangeAboveToBelow{7449, "trên %1 đến dưới %2"};
constexpr IdText kMsgFlangesTooThick{
    7442, "Bản cánh dtc (m) = %1 quá dày so với chiều cao H (m) = %2: 2 dtc phải nhỏ hơn H."};
constexpr IdText kMsgWebTooThick{
    7443, "Bản bụng dtb (m) = %1 phải mỏng hơn bề rộng cánh B (m) = %2."};
constexpr IdText kMsgSectionNotComputed{
    7444, "Lỗi khi tính toán: tiết diện không tính được với số liệu đã nhập."};
constexpr IdText kWebName{7445, "dtb"};
constexpr IdText kFlangeName{7446, "dtc"};
constexpr IdText kMoNote{7447,
                         "Mo: mô men tính ổn định ngoài mặt phẳng của cột, M' = max(Mo, Mx/2)"};

QString Text(const IdText& t) { return QString::fromStdString(TextOf(t)); }

std::function<void(QPrintPreviewDialog&, const QString&)> gPreviewHook;

[[maybe_unused]] const bool kPreviewHookReset =
    RegisterStateReset([] { gPreviewHook = nullptr; });

QLineEdit* NewEdit(QWidget* parent, const char* name, const char* text = "") {
  auto* e = new QLineEdit(QString::fromUtf8(text), parent);
  e->setObjectName(name);
  e->setMinimumWidth(70);
  e->setMaximumWidth(90);
  return e;
}

QComboBox* NewList(QWidget* parent, const char* name, const QStringList& items = {}) {
  auto* c = new QComboBox(parent);
  c->setObjectName(name);
  c->addItems(items);
  return c;
}

QGroupBox* NewGroup(QWidget* parent, const char* name, const char* title) {
  auto* g = new QGroupBox(QString::fromUtf8(title), parent);
  g->setObjectName(name);
  QFont f = g->font();
  f.setBold(true);
  g->setFont(f);
  return g;
}

// The picture of the section with its four sizes: a welded I of three plates, or a rolled I with
// its root fillets and sloped flanges.
QPixmap SectionPixmap(bool rolled) {
  QPixmap pix(150, 150);
  pix.fill(Qt::transparent);
  QPainter p(&pix);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(QColor(160, 190, 220));
  const int x0 = 40, w = 70, top = 20, h = 100, tf = 10, tw = 8;
  const int cx = x0 + w / 2;
  if (rolled) {
    // One outline: flanges thinning to their tips, fillets where they meet the web.
    QPainterPath path;
    const double l = cx - tw / 2.0, r = cx + tw / 2.0, fr = 6;
    path.moveTo(x0, top);
    path.lineTo(x0 + w, top);
    path.lineTo(x0 + w, top + tf - 3);
    path.lineTo(r + fr, top + tf + 1);
    path.quadTo(r, top + tf + 1, r, top + tf + 1 + fr);
    path.lineTo(r, top + h - tf - 1 - fr);
    path.quadTo(r, top + h - tf - 1, r + fr, top + h - tf - 1);
    path.lineTo(x0 + w, top + h - tf + 3);
    path.lineTo(x0 + w, top + h);
    path.lineTo(x0, top + h);
    path.lineTo(x0, top + h - tf + 3);
    path.lineTo(l - fr, top + h - tf - 1);
    path.quadTo(l, top + h - tf - 1, l, top + h - tf - 1 - fr);
    path.lineTo(l, top + tf + 1 + fr);
    path.quadTo(l, top + tf + 1, l - fr, top + tf + 1);
    path.lineTo(x0, top + tf - 3);
    path.closeSubpath();
    p.drawPath(path);
  } else {
    p.drawRect(x0, top, w, tf);
    p.drawRect(x0, top + h - tf, w, tf);
    p.drawRect(cx - tw / 2, top + tf, tw, h - 2 * tf);
  }
  p.setPen(QPen(Qt::darkBlue, 1));
  p.drawLine(x0 + w + 10, top, x0 + w + 10, top + h);
  p.drawText(x0 + w + 14, top + h / 2 + 4, "H");
  p.drawLine(x0, top + h + 12, x0 + w, top + h + 12);
  p.drawText(cx - 4, top + h + 26, "B");
  p.drawText(cx + tw, top + h / 2 + 20, QString::fromStdString(TextOf(kWebName)));
  p.drawText(x0 - 32, top + 9, QString::fromStdString(TextOf(kFlangeName)));
  p.end();
  return pix;
}

QLabel* SectionPicture(QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setObjectName("Image1");
  label->setPixmap(SectionPixmap(false));
  label->setAlignment(Qt::AlignCenter);
  return label;
}

// The report's lines on the printer's pages, in DejaVu Sans Mono 10, top to bottom within the
// margins, as many pages as they take (lines are never wrapped: the size shrinks below 10 until
// the widest line fits).
void PrintLines(QPrinter& printer, const QStringList& lines) {
  QPainter painter(&printer);
  QFont font("DejaVu Sans Mono");
  font.setPointSizeF(10);
  painter.setFont(QFont(font, &printer));
  const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
  // A line wider than the page takes a smaller size for the whole report: no column is cut off.
  int widest = 0;
  for (const QString& line : lines)
    widest = std::max(widest, painter.fontMetrics().horizontalAdvance(line));
  if (widest > page.width()) {
    font.setPointSizeF(10.0 * page.width() / widest * 0.98);
    painter.setFont(QFont(font, &printer));
  }
  const QFontMetrics metrics = painter.fontMetrics();
  const int height = page.height();
  int y = 0;
  for (const QString& line : lines) {
    if (y + metrics.height() > height && y > 0) {
      printer.newPage();
      y = 0;
    }
    painter.drawText(0, y + metrics.ascent(), line);
    y += metrics.lineSpacing();
  }
}

}  // namespace

void ReadLanguageSetting() {
  LanguageCode = kLanguageVietnamese;
  if (const auto value = ReadVekIniLanguage(ConfigFileToRead(kVekIni)))
    if (const std::uint8_t code = LanguageOfIniValue(*value)) LanguageCode = code;
  LoadLanguageTable(TableOfLanguage(LanguageCode));
}

void TfrmsltkDam::SetPreviewHook(std::function<void(QPrintPreviewDialog&, const QString&)> hook) {
  gPreviewHook = std::move(hook);
}

TfrmsltkDam::TfrmsltkDam(QWidget* parent) : QWidget(parent) {
  setObjectName("frmsltkDam");
  setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint | Qt::WindowContextHelpButtonHint);

  BuildMemberGroup();
  BuildSizeGroups();
  BuildForceGroup();
  BuildSteelGroup();
  // The group fonts are bold; the controls inside them are not.
  for (QGroupBox* g : {GrNhip, grDIth, grDIdh, GrNoiLuc, GrVatLieu})
    for (QWidget* w : g->findChildren<QWidget*>()) {
      QFont f = w->font();
      f.setBold(false);
      w->setFont(f);
    }

  BuildButtons();
  LayOutGroups();

  // The design mode's disabled size edits.
  rdbttkClick();

  ConnectHandlers();
  TranslateNewForm();
  // The title follows the member kind, so it carries no tag that a later form would restore.
  setWindowTitle(Text(kBeamCaption));
}

// General member data.
void TfrmsltkDam::BuildMemberGroup() {
  GrNhip = NewGroup(this, "GrNhip", "#7402:Thông số chung cấu kiện");
  cbKCK = NewList(GrNhip, "cbKCK", {TaggedText(7403, "Dầm"), TaggedText(7404, "Cột")});
  edl = NewEdit(GrNhip, "edl", "7.00");
  edMuyX = NewEdit(GrNhip, "edMuyX", "1.0");
  edmuyY = NewEdit(GrNhip, "edmuyY", "1.0");
  edGama = NewEdit(GrNhip, "edGama", "1.00");
  CbMC = NewList(GrNhip, "CbMC", {TaggedText(7405, "I tổ hợp"), TaggedText(7406, "I định hình")});
  rdbtTk = new QRadioButton(TaggedText(7407, "Bài toán thiết kế"), GrNhip);
  rdbtTk->setObjectName("rdbtTk");
  rdBtKt = new QRadioButton(TaggedText(7408, "Bài toán kiểm tra"), GrNhip);
  rdBtKt->setObjectName("rdBtKt");
  rdbtTk->setChecked(true);
  cbTieuchuan = NewList(GrNhip, "cbTieuchuan", {"TCVN 338-2005"});
  {
    auto* f = new QFormLayout(GrNhip);
    f->addRow(TaggedText(7409, "Mặt cắt cấu kiện"), cbKCK);
    f->addRow(TaggedText(7410, "Chiều dài cấu kiện L (m)"), edl);
    f->addRow(TaggedText(7411, "Hệ số chiều dài tính toán trong mặt phẳng"), edMuyX);
    f->addRow(TaggedText(7412, "Hệ số chiều dài tính toán ngoài mặt phẳng"), edmuyY);
    f->addRow(TaggedText(7413, "Hệ số điều kiện làm việc (Gama)"), edGama);
    f->addRow(TaggedText(7414, "Kiểu tiết diện"), CbMC);
    auto* radios = new QHBoxLayout;
    radios->addWidget(rdbtTk);
    radios->addWidget(rdBtKt);
    radios->addStretch();
    f->addRow(radios);
    f->addRow(TaggedText(7415, "Tiêu chuẩn"), cbTieuchuan);
  }
}

// Section sizes: welded plates or the rolled section number, in one place.
void TfrmsltkDam::BuildSizeGroups() {
  grDIth = NewGroup(this, "grDIth", "#7416:KThước tiết diện");
  edh = NewEdit(grDIth, "edh");
  Edb = NewEdit(grDIth, "Edb");
  Eddtb = NewEdit(grDIth, "Eddtb");
  Eddtc = NewEdit(grDIth, "Eddtc");
  lbH_ = new QLabel("H (m)", grDIth);
  lbB_ = new QLabel("B (m)", grDIth);
  lbDtb_ = new QLabel(QString::fromStdString(TextOf(kWebName)) + " (m)", grDIth);
  lbDtc_ = new QLabel(QString::fromStdString(TextOf(kFlangeName)) + " (m)", grDIth);
  {
    auto* g = new QGridLayout(grDIth);
    g->addWidget(lbH_, 0, 0);
    g->addWidget(edh, 0, 1);
    g->addWidget(lbB_, 0, 2);
    g->addWidget(Edb, 0, 3);
    g->addWidget(lbDtb_, 1, 0);
    g->addWidget(Eddtb, 1, 1);
    g->addWidget(lbDtc_, 1, 2);
    g->addWidget(Eddtc, 1, 3);
  }
  grDIdh = NewGroup(this, "grDIdh", "#7416:KThước tiết diện");
  cbIdh = NewList(grDIdh, "cbIdh");
  lbshmc = new QLabel(TaggedText(7417, "Số hiệu mặt cắt"), grDIdh);
  lbshmc->setObjectName("lbshmc");
  {
    auto* g = new QHBoxLayout(grDIdh);
    g->addWidget(lbshmc);
    g->addWidget(cbIdh, 1);
  }
  grDIdh->hide();
}

// The forces, with the note of what Mo is.
void TfrmsltkDam::BuildForceGroup() {
  GrNoiLuc = NewGroup(this, "GrNoiLuc", "#7418:Nội lực tính toán");
  edQy = NewEdit(GrNoiLuc, "edQy", "1.50");
  edMx = NewEdit(GrNoiLuc, "edMx", "5.00");
  edN = NewEdit(GrNoiLuc, "edN", "0.00");
  edMo = NewEdit(GrNoiLuc, "edMo", "0.00");
  edMa = NewEdit(GrNoiLuc, "edMa");
  edMb = NewEdit(GrNoiLuc, "edMb");
  EdMc = NewEdit(GrNoiLuc, "EdMc");
  EdM025 = NewEdit(GrNoiLuc, "EdM025");
  EdM050 = NewEdit(GrNoiLuc, "EdM050");
  edM075 = NewEdit(GrNoiLuc, "edM075");
  {
    auto* g = new QGridLayout(GrNoiLuc);
    const std::pair<const char*, QLineEdit*> cells[] = {
        {"Qy (T)", edQy},      {"Mx (T.m)", edMx},    {"N (T)", edN},
        {"Mo (T.m)", edMo},    {"Ma (T.m)", edMa},    {"Mb (T.m)", edMb},
        {"Mc (T.m)", EdMc},    {"M0.25 (T.m)", EdM025}, {"M0.50 (T.m)", EdM050},
        {"M0.75 (T.m)", edM075}};
    int i = 0;
    for (const auto& [text, edit] : cells) {
      auto* label = new QLabel(text, GrNoiLuc);
      label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      g->addWidget(label, i / 2, (i % 2) * 2);
      g->addWidget(edit, i / 2, (i % 2) * 2 + 1);
      ++i;
    }
    // What Mo is: the moment of the column's stability out of the frame plane.
    auto* note = new QLabel(QString::fromStdString(TextOf(kMoNote)), GrNoiLuc);
    note->setObjectName("lbMo");
    note->setWordWrap(true);
    g->addWidget(note, (i + 1) / 2, 0, 1, 4);
    edMo->setToolTip(note->text());
  }
  for (QLineEdit* e : {edMa, edMb, EdMc, EdM025, EdM050, edM075}) SetEditState(e, false);
}

// The steel: the grade and its values.
void TfrmsltkDam::BuildSteelGroup() {
  GrVatLieu = NewGroup(this, "GrVatLieu", "#7419:Vật liệu thép");
  cbnct = NewList(GrVatLieu, "cbnct");
  // The grade names whole, however long.
  cbnct->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  EdRkn = NewEdit(GrVatLieu, "EdRkn");
  EdRc = NewEdit(GrVatLieu, "EdRc");
  EdFy = NewEdit(GrVatLieu, "EdFy");
  edE = NewEdit(GrVatLieu, "edE");
  edhsPx = NewEdit(GrVatLieu, "edhsPx", "0.30");
  {
    auto* f = new QFormLayout(GrVatLieu);
    f->addRow(TaggedText(7420, "Mác thép"), cbnct);
    f->addRow(TaggedText(7421, "Cường độ kéo (nén) Rkn (T/m2)"), EdRkn);
    f->addRow(TaggedText(7422, "Cường độ chịu cắt Rc (T/m2)"), EdRc);
    f->addRow(TaggedText(7423, "Giới hạn chảy Fy (T/m2)"), EdFy);
    f->addRow(TaggedText(7424, "Mô đun đàn hồi E (T/m2)"), edE);
    f->addRow(TaggedText(7425, "Hệ số Poát xông"), edhsPx);
  }
}

void TfrmsltkDam::BuildButtons() {
  btTinh = new QPushButton(TaggedText(7426, "Tính toán"), this);
  btTinh->setObjectName("btTinh");
  btTinh->setFlat(true);
  BtKetthuc = new QPushButton(TaggedText(7427, "&Kết thúc"), this);
  BtKetthuc->setObjectName("BtKetthuc");
  BtKetthuc->setFlat(true);
  for (QPushButton* b : {btTinh, BtKetthuc}) {
    b->setMinimumSize(100, 28);
    b->setAutoDefault(false);
  }
}

// The groups round the section's picture, the buttons at the foot.
void TfrmsltkDam::LayOutGroups() {
  // The two size groups share one place, which keeps its size whichever is shown.
  auto* sizes = new QGridLayout;
  for (QGroupBox* g : {grDIth, grDIdh}) {
    QSizePolicy policy = g->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    g->setSizePolicy(policy);
    sizes->addWidget(g, 0, 0, Qt::AlignTop);
  }
  auto* right = new QVBoxLayout;
  picture_ = SectionPicture(this);
  right->addWidget(picture_);
  right->addLayout(sizes);
  right->addStretch();
  auto* top = new QHBoxLayout;
  top->addWidget(GrNhip, 1);
  top->addLayout(right);
  auto* middle = new QHBoxLayout;
  middle->addWidget(GrNoiLuc, 1);
  middle->addWidget(GrVatLieu, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btTinh);
  buttons->addWidget(BtKetthuc);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addLayout(middle);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TfrmsltkDam::ConnectHandlers() {
  connect(cbnct, &QComboBox::activated, this, [this] { cbnctChange(); });
  connect(cbKCK, &QComboBox::activated, this, [this] { cbKCKChange(); });
  connect(CbMC, &QComboBox::activated, this, [this] { CbMCChange(); });
  connect(cbTieuchuan, &QComboBox::activated, this, [this] { cbTieuchuanChange(); });
  connect(rdbtTk, &QRadioButton::clicked, this, [this] { rdbttkClick(); });
  connect(rdBtKt, &QRadioButton::clicked, this, [this] { rdbttkClick(); });
  connect(btTinh, &QPushButton::clicked, this, [this] { btTinhClick(); });
  connect(BtKetthuc, &QPushButton::clicked, this, [this] { BtKetthucClick(); });
}

void TfrmsltkDam::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  if (!e->spontaneous() && !shown_) {
    shown_ = true;
    FormShow();
  }
  if (!e->spontaneous()) SetReadingOrder(this);
}

void TfrmsltkDam::FormShow() {
  try {
    ReadSteelPlateTable();
    BuildRolledSectionTable();
  } catch (const std::exception& ex) {
    ShowNotice(ex.what());
  }
  cbnct->clear();
  for (const KThep& g : SteelGrades) cbnct->addItem(QString::fromStdString(g.Name));
  // The second grade, or the first of a table with fewer than two.
  if (cbnct->count() > 0) {
    cbnct->setCurrentIndex(cbnct->count() >= 2 ? 1 : 0);
    cbnctChange();
  }
  CbMC->setCurrentIndex(0);
  cbIdh->clear();
  for (const ktdtIdh& s : RolledSections) cbIdh->addItem(QString::fromStdString(s.SH));
  cbIdh->setCurrentIndex(0);
  cbKCK->setCurrentIndex(0);
  cbTieuchuan->setCurrentIndex(0);
  LengthUnit = 1;
  ForceUnit = 1;
}

void TfrmsltkDam::cbnctChange() {
  const int i = cbnct->currentIndex();
  if (i < 0 || i >= SteelGradeCount()) return;
  const KThep& g = SteelGrades[static_cast<std::size_t>(i)];
  EdRkn->setText(QString::fromStdString(FormatFixed(2, g.Rkn)));
  EdRc->setText(QString::fromStdString(FormatFixed(2, g.Rc)));
  EdFy->setText(QString::fromStdString(FormatFixed(2, g.Fy)));
  edE->setText(QString::fromStdString(FormatFixed(2, g.E)));
}

void TfrmsltkDam::cbKCKChange() {
  switch (cbKCK->currentIndex()) {
    // The member's inputs stay as typed.
    case 0:
      setWindowTitle(Text(kBeamCaption));
      MemberKind = 1;
      break;
    case 1:
      setWindowTitle(Text(kColumnCaption));
      MemberKind = 2;
      break;
    default:
      break;
  }
}

void TfrmsltkDam::SetEditState(QLineEdit* edit, bool enabled) {
  edit->setEnabled(enabled);
  QPalette pal = edit->palette();
  const QColor base = enabled ? palette().color(QPalette::Active, QPalette::Base)
                              : palette().color(QPalette::Active, QPalette::Button);
  pal.setColor(QPalette::Active, QPalette::Base, base);
  pal.setColor(QPalette::Inactive, QPalette::Base, base);
  pal.setColor(QPalette::Disabled, QPalette::Base, base);
  edit->setPalette(pal);
}

void TfrmsltkDam::rdbttkClick() {
  const bool check = !rdbtTk->isChecked();
  const std::pair<QLineEdit*, QLabel*> sizes[] = {
      {edh, lbH_}, {Edb, lbB_}, {Eddtc, lbDtc_}, {Eddtb, lbDtb_}};
  // Design mode finds the section: its greyed edits show no section of an earlier check, which
  // come back when the check is chosen again.
  if (!check && !sizesHeld_) {
    sizesOfCheck_.clear();
    for (const auto& [edit, label] : sizes) {
      sizesOfCheck_ << edit->text();
      edit->clear();
    }
    sizesHeld_ = true;
  } else if (check && sizesHeld_) {
    int i = 0;
    for (const auto& [edit, label] : sizes) edit->setText(sizesOfCheck_.value(i++));
    sizesHeld_ = false;
  }
  for (const auto& [edit, label] : sizes) {
    SetEditState(edit, check);
    label->setEnabled(check);
  }
  cbIdh->setEnabled(check);
  cbIdh->setCurrentIndex(cbIdh->count() > 0 ? 0 : -1);
  lbshmc->setEnabled(check);
}

void TfrmsltkDam::CbMCChange() {
  const bool welded = CbMC->currentIndex() == 0;
  grDIth->setVisible(welded);
  grDIdh->setVisible(!welded);
  picture_->setPixmap(SectionPixmap(!welded));
  rdbttkClick();
}

void TfrmsltkDam::cbTieuchuanChange() {
  const int i = cbTieuchuan->currentIndex();
  if (i < 0 || i > 2) return;
  for (QLineEdit* e : {edMa, edMb, EdMc}) SetEditState(e, i >= 1);
  for (QLineEdit* e : {EdM025, EdM050, edM075}) SetEditState(e, i == 2);
}

void TfrmsltkDam::BtKetthucClick() { close(); }

void TfrmsltkDam::FocusEdit(QLineEdit* edit) {
  focused_ = edit;
  edit->setFocus();
  edit->selectAll();
}

namespace {

// The range in the words of the window's sentences ("từ 0.1 đến 60 m"), with its unit.
std::string RangeText(const FieldRange& range, const std::string& unit) {
  std::string text = FieldRangeText(
      range, {kRangeFromTo, kRangeAboveTo, kRangeFromToBelow, kRangeAboveToBelow});
  if (!unit.empty()) text += " " + unit;
  return text;
}

// The unit a field's name gives in its closing brackets ("L (m)" gives "m"); none for a factor.
std::string UnitOfName(const std::string& name) {
  for (const char* unit : {"m", "T", "T.m", "T/m2"}) {
    const std::string tail = std::string(" (") + unit + ")";
    if (name.size() > tail.size() &&
        name.compare(name.size() - tail.size(), tail.size(), tail) == 0)
      return unit;
  }
  return {};
}

}  // namespace

void TfrmsltkDam::ReadEditNumber(QLineEdit* edit, double& value, bool& ok, const Range& range) {
  ok = false;
  // The notice leaves the field it names in sight.
  const auto ShowNotice = [edit](const std::string& msg) {
    ShowNoticeBeside(msg, QRect(edit->mapToGlobal(QPoint(0, 0)), edit->size()));
  };
  const std::string text = edit->text().trimmed().toStdString();
  const FieldRange bounds{"", range.min, range.max, range.aboveMin, FieldUnit::None,
                          range.belowMax};
  const std::string span = RangeText(bounds, UnitOfName(range.name));
  if (text.empty()) {
    ShowNotice(FormatTextOf(kMsgNoValueOf, {range.name, span}));
    FocusEdit(edit);
    return;
  }
  const std::optional<double> v = ParseEditReal(text);
  if (!v || !std::isfinite(*v)) {
    ShowNotice(FormatTextOf(kMsgNotANumberOf, {range.name, text, span}));
    FocusEdit(edit);
    return;
  }
  if (!InFieldRange(*v, bounds)) {
    ShowNotice(FormatTextOf(kMsgOutOfRange, {range.name, text, span}));
    FocusEdit(edit);
    return;
  }
  value = *v;
  ok = true;
}

void TfrmsltkDam::NhapslMCDTI(bool& ok) { ReadInput(false, ok); }
void TfrmsltkDam::NhapslMCCTI(bool& ok) { ReadInput(true, ok); }

void TfrmsltkDam::ReadInput(bool column, bool& ok) {
  MemberRecord& m = Member;
  ok = true;
  CodeIndex = static_cast<std::uint8_t>(cbTieuchuan->currentIndex() + 1);
  m.IsColumn = column ? 1 : 0;
  m.TaskKind = rdbtTk->isChecked() ? 1 : 2;

  // A name as the form's label shows it.
  auto label = [](std::int32_t id, const char* vietnamese) { return TextOr(id, vietnamese); };
  // Every field within its range of the range table (common/fieldranges.h, in T and m).
  auto ranged = [&](QLineEdit* edit, double& field, const std::string& name, const FieldRange& r) {
    ReadEditNumber(edit, field, ok, Range{name, r.min, r.max, r.aboveMin, r.belowMax});
    return ok;
  };
  auto force = [&](QLineEdit* edit, double& field, const char* name) {
    return ranged(edit, field, name, ranges::kMemberForce);
  };
  if (!ranged(edl, m.Length, label(7410, "Chiều dài cấu kiện L (m)"), ranges::kMemberLength))
    return;
  if (!ranged(edMuyX, m.MuX, label(7411, "Hệ số chiều dài tính toán trong mặt phẳng"),
              ranges::kInPlaneFactor))
    return;
  m.LoX = m.MuX * m.Length;
  if (!ranged(edmuyY, m.MuY, label(7412, "Hệ số chiều dài tính toán ngoài mặt phẳng"),
              ranges::kOutOfPlaneFactor))
    return;
  m.LoY = m.MuY * m.Length;
  if (!ranged(edGama, m.Gama, label(7413, "Hệ số điều kiện làm việc (Gama)"),
              ranges::kConditionFactor))
    return;
  if (!force(edQy, m.Qy, "Qy (T)")) return;
  if (!force(edMx, m.Mx, "Mx (T.m)")) return;
  if (!force(edMo, m.Mo, "Mo (T.m)")) return;
  // N above 0 compression, below 0 tension (a column under uplift too).
  if (!force(edN, m.AxialForce, "N (T)")) return;
  if (CodeIndex != 1) {
    if (!force(edMa, m.Ma, "Ma (T.m)") || !force(edMb, m.Mb, "Mb (T.m)") ||
        !force(EdMc, m.Mc, "Mc (T.m)"))
      return;
  }
  if (CodeIndex == 3) {
    if (!force(EdM025, m.M025, "M0.25 (T.m)") || !force(EdM050, m.M050, "M0.50 (T.m)") ||
        !force(edM075, m.M075, "M0.75 (T.m)"))
      return;
  }
  // The strengths of the steel the member is designed in: narrower than a material's range of
  // the main program (ranges::kMaterialStrength), whose materials also serve rigid bars and bars
  // no design takes.
  const FieldRange& strength = ranges::kSteelStrength;
  if (!ranged(EdRkn, m.DesignStrength, label(7421, "Cường độ kéo (nén) Rkn (T/m2)"), strength) ||
      !ranged(EdRc, m.ShearStrength, label(7422, "Cường độ chịu cắt Rc (T/m2)"), strength) ||
      !ranged(EdFy, m.YieldStrength, label(7423, "Giới hạn chảy Fy (T/m2)"), strength))
    return;
  if (!ranged(edE, m.ElasticModulus, label(7424, "Mô đun đàn hồi E (T/m2)"),
              ranges::kElasticModulus))
    return;
  if (!ranged(edhsPx, m.PoissonRatio, label(7425, "Hệ số Poát xông"), ranges::kPoissonRatio))
    return;

  m.Rolled = CbMC->currentIndex() == 1 ? 1 : 0;
  if (m.TaskKind == 2) {
    if (m.Rolled) {
      m.RolledNumber = static_cast<std::uint8_t>(cbIdh->currentIndex() + 1);
    } else {
      const std::string web = TextOf(kWebName) + " (m)", flange = TextOf(kFlangeName) + " (m)";
      const FieldRange& t = ranges::kMemberPlateThickness;
      if (!ranged(edh, m.H, "H (m)", ranges::kMemberDepth) ||
          !ranged(Edb, m.B, "B (m)", ranges::kMemberFlangeWidth) ||
          !ranged(Eddtc, m.Dtc, flange, t) || !ranged(Eddtb, m.Dtb, web, t))
        return;
      // Plates that make no I-section.
      if (!(2 * m.Dtc < m.H)) {
        ShowNoticeBeside(
            FormatTextOf(kMsgFlangesTooThick, {FormatRealTrimmed(m.Dtc), FormatRealTrimmed(m.H)}),
            QRect(Eddtc->mapToGlobal(QPoint(0, 0)), Eddtc->size()));
        FocusEdit(Eddtc);
        ok = false;
        return;
      }
      if (!(m.Dtb < m.B)) {
        ShowNoticeBeside(
            FormatTextOf(kMsgWebTooThick, {FormatRealTrimmed(m.Dtb), FormatRealTrimmed(m.B)}),
            QRect(Eddtb->mapToGlobal(QPoint(0, 0)), Eddtb->size()));
        FocusEdit(Eddtb);
        ok = false;
        return;
      }
    }
  } else {
    m.GrowthRule = 1;
    if (m.Rolled) {
      m.RolledNumber = 1;
    } else {
      m.ThicknessCount = kMaxPlateThicknesses;
      for (int i = 0; i < kMaxPlateThicknesses; ++i) m.Thicknesses[i] = (i + 1) * 0.001;
      m.H = m.Length / 40;
      m.B = 0.45 * m.H;
      m.Dtb = (column ? 0.015 : 0.018) * m.H;
      m.Dtc = 0.022 * m.H;
    }
  }
  m.StrengthOk = m.OverallOk = m.LocalOk = 1;
  m.StrengthOkAisc = m.ShearOkAisc = 1;
  m.DesignFound = m.CheckPassed = 1;
}

void TfrmsltkDam::btTinhClick() {
  try {
    InputOk = false;
    if (MemberKind == 1)
      NhapslMCDTI(InputOk);
    else if (MemberKind == 2)
      NhapslMCCTI(InputOk);
    else
      return;
    if (!InputOk) return;
    const bool beam = MemberKind == 1;
    switch (CodeIndex) {
      case 1:
        if (beam)
          DesignBeamTCVN(kStepLimit, Member);
        else
          DesignColumnTCVN(kStepLimit, Member);
        break;
      case 2:
        DesignMemberASD(kStepLimit, Member);
        break;
      case 3:
        DesignMemberLRFD(kStepLimit, Member);
        break;
      default:
        return;
    }
    ReportOk = false;
    if (beam)
      WriteBeamReport(ReportOk);
    else
      WriteColumnReport(ReportOk);
    // Only the report written now is shown: an older file of that name is never the result.
    if (ReportOk) Xemkq();
  } catch (const std::exception& ex) {
    // The reason the code gives is English: a Vietnamese message stays in its own language.
    if (LanguageCode == kLanguageEnglish)
      ShowNotice(TextOf(kMsgCalculationError) + ex.what());
    else
      ShowNotice(TextOf(kMsgSectionNotComputed));
  }
}

void TfrmsltkDam::Xemkq() {
  const std::string path = WorkFile(ReportFileName);
  if (ReportFileName.empty() || !NameStands(path)) return;
  std::string bytes;
  if (!ReadFileBytes(path, bytes)) {
    ShowNotice(TextOf(kMsgReportUnreadable) + " " + path);
    return;
  }
  QString text = QString::fromStdString(Tcvn3ToUtf8(bytes));
  text.remove(QChar('\r'));

  QPrinter printer(QPrinter::HighResolution);
  printer.setPageOrientation(QPageLayout::Portrait);
  printer.setPageMargins(QMarginsF(0.5, 0.5, 0.5, 0.5), QPageLayout::Inch);
  QPrintPreviewDialog preview(&printer, this);
  preview.setObjectName("PreviewPrinter");
  preview.setWindowTitle(QString::fromStdString(path));
  // A page high, as far as the screen allows.
  QSize size(850, 1000);
  if (const QScreen* screen = this->screen())
    size = size.boundedTo(screen->availableGeometry().size());
  preview.resize(size);
  const QStringList lines = text.split('\n');
  connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
          [&lines](QPrinter* p) { PrintLines(*p, lines); });
  if (gPreviewHook)
    gPreviewHook(preview, text);
  else
    preview.exec();
}

}  // namespace vek::member
