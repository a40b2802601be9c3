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
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>
#include <exception>
#include <filesystem>
#include <system_error>

#include "common/companion.h"
#include "common/globalstate.h"
#include "common/idtext.h"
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
constexpr IdText kMsgNoValue{7430, "Chưa nhập dữ liệu."};
constexpr IdText kMsgNotANumber{7431, "Sai kiểu dữ liệu nhập."};
constexpr IdText kMsgCalculationError{7432, "Lỗi khi tính toán: "};
constexpr IdText kMsgReportUnreadable{7433, "Không mở được tệp tin kết quả"};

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

// The fixed picture of the window: a welded I-section with its four sizes.
QLabel* SectionPicture(QWidget* parent) {
  QPixmap pix(150, 150);
  pix.fill(Qt::transparent);
  QPainter p(&pix);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(QColor(160, 190, 220));
  const int x0 = 40, w = 70, top = 20, h = 100, tf = 10, tw = 8;
  const int cx = x0 + w / 2;
  p.drawRect(x0, top, w, tf);
  p.drawRect(x0, top + h - tf, w, tf);
  p.drawRect(cx - tw / 2, top + tf, tw, h - 2 * tf);
  p.setPen(QPen(Qt::darkBlue, 1));
  p.drawLine(x0 + w + 10, top, x0 + w + 10, top + h);
  p.drawText(x0 + w + 14, top + h / 2 + 4, "H");
  p.drawLine(x0, top + h + 12, x0 + w, top + h + 12);
  p.drawText(cx - 4, top + h + 26, "B");
  p.drawText(cx + tw, top + h / 2 + 20, "dtb");
  p.drawText(x0 - 32, top + 9, "dtc");
  p.end();
  auto* label = new QLabel(parent);
  label->setObjectName("Image1");
  label->setPixmap(pix);
  label->setAlignment(Qt::AlignCenter);
  return label;
}

// The report's lines on the printer's pages, in DejaVu Sans Mono 10, top to bottom within the
// margins, as many pages as they take (lines are never wrapped).
void PrintLines(QPrinter& printer, const QStringList& lines) {
  QPainter painter(&printer);
  QFont font("DejaVu Sans Mono");
  font.setPointSizeF(10);
  painter.setFont(QFont(font, &printer));
  const QFontMetrics metrics = painter.fontMetrics();
  const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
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

  // General member data.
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
    f->addRow(TaggedText(7410, "Chiều dài cấu kiện"), edl);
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

  // Section sizes: welded plates or the rolled section number, in one place.
  grDIth = NewGroup(this, "grDIth", "#7416:KThước tiết diện");
  edh = NewEdit(grDIth, "edh");
  Edb = NewEdit(grDIth, "Edb");
  Eddtb = NewEdit(grDIth, "Eddtb");
  Eddtc = NewEdit(grDIth, "Eddtc");
  lbH_ = new QLabel("H", grDIth);
  lbB_ = new QLabel("B", grDIth);
  lbDtb_ = new QLabel("dtb", grDIth);
  lbDtc_ = new QLabel("dtc", grDIth);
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

  // Forces.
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
        {"Qy", edQy},   {"Mx", edMx},   {"N", edN},         {"Mo", edMo},
        {"Ma", edMa},   {"Mb", edMb},   {"Mc", EdMc},       {"M0.25", EdM025},
        {"M0.50", EdM050}, {"M0.75", edM075}};
    int i = 0;
    for (const auto& [text, edit] : cells) {
      auto* label = new QLabel(text, GrNoiLuc);
      label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      g->addWidget(label, i / 2, (i % 2) * 2);
      g->addWidget(edit, i / 2, (i % 2) * 2 + 1);
      ++i;
    }
  }
  for (QLineEdit* e : {edMa, edMb, EdMc, EdM025, EdM050, edM075}) SetEditState(e, false);

  // Steel.
  GrVatLieu = NewGroup(this, "GrVatLieu", "#7419:Vật liệu thép");
  cbnct = NewList(GrVatLieu, "cbnct");
  EdRkn = NewEdit(GrVatLieu, "EdRkn");
  EdRc = NewEdit(GrVatLieu, "EdRc");
  EdFy = NewEdit(GrVatLieu, "EdFy");
  edE = NewEdit(GrVatLieu, "edE");
  edhsPx = NewEdit(GrVatLieu, "edhsPx", "0.30");
  {
    auto* f = new QFormLayout(GrVatLieu);
    f->addRow(TaggedText(7420, "Mác thép"), cbnct);
    f->addRow(TaggedText(7421, "Cường độ kéo (nén )"), EdRkn);
    f->addRow(TaggedText(7422, "Cường độ chịu cắt "), EdRc);
    f->addRow(TaggedText(7423, "Giới hạn chảy"), EdFy);
    f->addRow(TaggedText(7424, "Mô đun đàn hồi"), edE);
    f->addRow(TaggedText(7425, "Hệ số Poát xông"), edhsPx);
  }
  // The group fonts are bold; the controls inside them are not.
  for (QGroupBox* g : {GrNhip, grDIth, grDIdh, GrNoiLuc, GrVatLieu})
    for (QWidget* w : g->findChildren<QWidget*>()) {
      QFont f = w->font();
      f.setBold(false);
      w->setFont(f);
    }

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

  // The two size groups share one place, which keeps its size whichever is shown.
  auto* sizes = new QGridLayout;
  for (QGroupBox* g : {grDIth, grDIdh}) {
    QSizePolicy policy = g->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    g->setSizePolicy(policy);
    sizes->addWidget(g, 0, 0, Qt::AlignTop);
  }
  auto* right = new QVBoxLayout;
  right->addWidget(SectionPicture(this));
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

  // The design mode's disabled size edits.
  rdbttkClick();

  connect(cbnct, &QComboBox::activated, this, [this] { cbnctChange(); });
  connect(cbKCK, &QComboBox::activated, this, [this] { cbKCKChange(); });
  connect(CbMC, &QComboBox::activated, this, [this] { CbMCChange(); });
  connect(cbTieuchuan, &QComboBox::activated, this, [this] { cbTieuchuanChange(); });
  connect(rdbtTk, &QRadioButton::clicked, this, [this] { rdbttkClick(); });
  connect(rdBtKt, &QRadioButton::clicked, this, [this] { rdbttkClick(); });
  connect(btTinh, &QPushButton::clicked, this, [this] { btTinhClick(); });
  connect(BtKetthuc, &QPushButton::clicked, this, [this] { BtKetthucClick(); });
  TranslateNewForm();
  // The title follows the member kind, so it carries no tag that a later form would restore.
  setWindowTitle(Text(kBeamCaption));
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
    case 0:
      setWindowTitle(Text(kBeamCaption));
      MemberKind = 1;
      edl->setText("7.0");
      break;
    case 1:
      setWindowTitle(Text(kColumnCaption));
      MemberKind = 2;
      edl->setText("6.0");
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

void TfrmsltkDam::ReadEditNumber(QLineEdit* edit, double& value, bool& ok) {
  ok = false;
  const std::string text = edit->text().toStdString();
  if (text.empty()) {
    ShowNotice(TextOf(kMsgNoValue));
    FocusEdit(edit);
    return;
  }
  const std::optional<double> v = ParseEditReal(text);
  if (!v) {
    ShowNotice(TextOf(kMsgNotANumber));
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

  enum class Range { Any, NonNegative, Positive };
  // Reads one edit; a value outside its range gives the edit the focus without a message.
  auto read = [&](QLineEdit* edit, double& field, Range range) {
    ReadEditNumber(edit, field, ok);
    if (!ok) return false;
    const bool inRange = range == Range::Any || (range == Range::Positive ? field > 0 : field >= 0);
    if (!inRange) {
      FocusEdit(edit);
      ok = false;
    }
    return ok;
  };
  // A length of 0 is refused: a design would start from a section of no size.
  if (!read(edl, m.Length, Range::Positive)) return;
  if (!read(edMuyX, m.MuX, Range::NonNegative)) return;
  m.LoX = m.MuX * m.Length;
  if (!read(edmuyY, m.MuY, Range::NonNegative)) return;
  m.LoY = m.MuY * m.Length;
  if (!read(edGama, m.Gama, Range::Positive)) return;
  if (!read(edQy, m.Qy, Range::Any)) return;
  if (!read(edMx, m.Mx, Range::Any)) return;
  if (!read(edMo, m.Mo, Range::Any)) return;
  if (!read(edN, m.AxialForce, column ? Range::Positive : Range::Any)) return;
  if (CodeIndex != 1) {
    if (!read(edMa, m.Ma, Range::Any) || !read(edMb, m.Mb, Range::Any) ||
        !read(EdMc, m.Mc, Range::Any))
      return;
  }
  if (CodeIndex == 3) {
    if (!read(EdM025, m.M025, Range::Any) || !read(EdM050, m.M050, Range::Any) ||
        !read(edM075, m.M075, Range::Any))
      return;
  }
  if (!read(EdRkn, m.DesignStrength, Range::Positive)) return;
  if (!read(EdRc, m.ShearStrength, Range::Positive)) return;
  if (!read(EdFy, m.YieldStrength, Range::Positive)) return;
  if (!read(edE, m.ElasticModulus, Range::Positive)) return;
  if (!read(edhsPx, m.PoissonRatio, Range::NonNegative)) return;

  m.Rolled = CbMC->currentIndex() == 1 ? 1 : 0;
  if (m.TaskKind == 2) {
    if (m.Rolled) {
      m.RolledNumber = static_cast<std::uint8_t>(cbIdh->currentIndex() + 1);
    } else {
      if (!read(edh, m.H, Range::Positive) || !read(Edb, m.B, Range::Positive) ||
          !read(Eddtc, m.Dtc, Range::Positive) || !read(Eddtb, m.Dtb, Range::Positive))
        return;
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
    ShowNotice(TextOf(kMsgCalculationError) + ex.what());
  }
}

void TfrmsltkDam::Xemkq() {
  const std::string path = WorkFile(ReportFileName);
  std::error_code ec;
  if (ReportFileName.empty() || !std::filesystem::exists(path, ec)) return;
  std::string bytes;
  if (!ReadFileBytes(path, bytes)) {
    ShowNotice(TextOf(kMsgReportUnreadable));
    return;
  }
  QString text = QString::fromStdString(Tcvn3ToUtf8(bytes));
  text.remove(QChar('\r'));

  QPrinter printer(QPrinter::HighResolution);
  printer.setPageOrientation(QPageLayout::Portrait);
  printer.setPageMargins(QMarginsF(0.5, 0.5, 0.5, 0.5), QPageLayout::Inch);
  QPrintPreviewDialog preview(&printer, this);
  preview.setObjectName("PreviewPrinter");
  preview.setWindowTitle(QString::fromStdString(ReportFileName));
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
