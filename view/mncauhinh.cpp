/*
 * Builds the settings dialog over a working copy of the view settings. The constructor lays out
 * seven colour buttons with labels, six scale edits and a print-factor edit, and fills them from
 * ViewSettings(). The two default buttons only refill the widgets. BtnOKClick parses every field
 * into a copy and stops at the first rejected one; otherwise it stores the copy as the live
 * settings, writes it to the writable copy of kVekIni, and records in ViewSettingsHeld() whether
 * that write failed. RunTfrmCauhinh shows the dialog modally and reports whether it ended with OK.
 */
#include "view/mncauhinh.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/companion.h"
#include "common/messagesink.h"
#include "common/programdir.h"
#include "common/realformat.h"
#include "common/texts.h"
#include "common/ui/colorbutton.h"
#include "common/ui/editvalidation.h"
#include "common/ui/formkit.h"
#include "common/ui/untranslation.h"
#include "common/vekini.h"
#include "common/userfiles.h"

namespace vek {
namespace {

constexpr int kTextCannotWrite = 2900;
// Restored by the default-colours button. The order is that of ColorsOf and ColorButton, so entry
// i goes to button i.
constexpr std::array<std::uint32_t, 7> kDefaultColors = {12961221, 13816320, 255,     16776960,
                                                         16744448, 32896,    0};
// Texts put back into Edit[0..5] by the default-scales button, in the order diagram, displacement,
// distributed-load and point-load scale, text height, speed. The print factor has no default here
// and keeps its text. On OK, speed "10" becomes an animation period of (21 - 10) x 100 = 1100.
constexpr std::array<const char*, 6> kDefaultScales = {"1", "0", "1", "1", "8", "10"};

// Pointers into s, one per colour field, in the order of the colour buttons. The constructor reads
// the live settings through them, and OK writes into its working copy through them.
std::array<std::uint32_t*, 7> ColorsOf(VekIniSettings& s) {
  return {&s.GridColor,     &s.NodeColor,    &s.BarColor,           &s.SupportColor,
          &s.NodeNameColor, &s.BarNameColor, &s.ViewBackgroundColor};
}

}  // namespace

TfrmCauhinh::TfrmCauhinh(QWidget* parent) : VekDialog(parent) {
  setObjectName("frmCauhinh");
  setWindowTitle(QString::fromUtf8("#3800:Tham số chương trình"));
  const char* colorTexts[7] = {"#3801:Lưới",    "#3802:Nút",
                               "#3803:Phần tử thanh", "#3804:Điều kiện biên nút",
                               "#3805:Tên nút", "#3806:Tên phần tử thanh",
                               "#3807:Nền"};
  auto* colours = new QGroupBox(this);
  colours->setObjectName("GroupBoxMau");
  auto* colourGrid = new QGridLayout(colours);
  // Row i holds button i and its label; row 7 is taken by the default-colours button.
  for (std::size_t i = 0; i < 7; ++i) {
    ColorButton[i] = new TColorButton(colours);
    ColorButton[i]->setObjectName(QStringLiteral("ColorButton%1").arg(i + 1));
    ColorLabel[i] = new QLabel(QString::fromUtf8(colorTexts[i]), colours);
    ColorLabel[i]->setObjectName(QStringLiteral("LabelMau%1").arg(i + 1));
    colourGrid->addWidget(ColorButton[i], static_cast<int>(i), 0);
    colourGrid->addWidget(ColorLabel[i], static_cast<int>(i), 1);
  }
  BtnMauMacDinh = NewButton(colours, "BtnMauMacDinh", "#3808:&Màu mặc định");
  colourGrid->addWidget(BtnMauMacDinh, 7, 0, 1, 2);

  const char* editTexts[6] = {"#3809:Tỷ lệ nội lực",   "#3810:Tỷ lệ chuyển vị",
                              "#3811:Tỷ lệ vẽ lực PB", "#3812:Tỷ lệ vẽ lực TT",
                              "#3815:Kích thước chữ",  "#3814:Tốc độ thay đổi"};
  auto* scales = new QGroupBox(this);
  scales->setObjectName("GroupBoxTyLe");
  auto* scaleGrid = new QGridLayout(scales);
  // Rows 0..5 hold the six scale edits; the print factor goes to row 6 and the default-scales
  // button to row 7.
  for (std::size_t i = 0; i < 6; ++i) {
    Edit[i] = new QLineEdit(scales);
    Edit[i]->setObjectName(QStringLiteral("Edit%1").arg(i + 1));
    Edit[i]->setFixedWidth(90);
    SelectAllOnClick(Edit[i]);
    EditLabel[i] = new QLabel(QString::fromUtf8(editTexts[i]), scales);
    EditLabel[i]->setObjectName(QStringLiteral("Label%1").arg(i + 1));
    EditLabel[i]->setBuddy(Edit[i]);
    scaleGrid->addWidget(EditLabel[i], static_cast<int>(i), 0);
    scaleGrid->addWidget(Edit[i], static_cast<int>(i), 1);
  }
  EditInAn = new QLineEdit(scales);
  EditInAn->setObjectName("EditInAn");
  EditInAn->setFixedWidth(90);
  SelectAllOnClick(EditInAn);
  LabelInAn = new QLabel(QString::fromUtf8("#3813:Tỷ lệ in ấn"), scales);
  LabelInAn->setObjectName("LabelInAn");
  LabelInAn->setBuddy(EditInAn);
  scaleGrid->addWidget(LabelInAn, 6, 0);
  scaleGrid->addWidget(EditInAn, 6, 1);
  BtnTyLeMacDinh = NewButton(scales, "BtnTyLeMacDinh", "#3816:&Tỷ lệ mặc định");
  scaleGrid->addWidget(BtnTyLeMacDinh, 7, 0, 1, 2);

  BtnOK = NewButton(this, "BtnOK", "#21:Đồ&ng ý");
  BtnCancel = NewButton(this, "BtnCancel", "#22:Huỷ bỏ");
  BtnHelp = NewButton(this, "BtnHelp", "#3:&Trợ giúp");
  auto* grid = new QGridLayout;
  grid->addWidget(colours, 0, 0);
  grid->addWidget(scales, 0, 1);
  LayOutGridAndButtons(this, grid, {BtnOK, BtnCancel, BtnHelp});

  connect(BtnMauMacDinh, &QPushButton::clicked, this, [this] { BtnMauMacDinhClick(); });
  connect(BtnTyLeMacDinh, &QPushButton::clicked, this, [this] { BtnTyLeMacDinhClick(); });
  connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
  connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(BtnHelp, &QPushButton::clicked, this, [] { ShowHelpTopic(78); });
  SetFrameButtons(BtnOK, BtnCancel);
  TranslateNewForm();

  // Fields are filled from the live settings: the four real scales through FormatRealTrimmed and
  // the text height as an integer.
  VekIniSettings& s = ViewSettings();
  const auto colors = ColorsOf(s);
  for (std::size_t i = 0; i < 7; ++i) ColorButton[i]->SetColorNumber(*colors[i]);
  const double scaleValues[4] = {s.DiagramScale, s.DisplacementScale, s.DistLoadScale,
                                 s.PointLoadScale};
  for (std::size_t i = 0; i < 4; ++i)
    Edit[i]->setText(QString::fromStdString(FormatRealTrimmed(scaleValues[i])));
  Edit[4]->setText(QString::number(s.TextHeight));
  // Shows the stored animation period as a speed, the inverse of OK's period = (21 - speed) x 100.
  // A period of 1100 shows 10, 100 shows 20 and 2100 shows 0.
  Edit[5]->setText(
      QString::fromStdString(FormatRealTrimmed((2100.0 - s.AnimationPeriod) / 100.0)));
  EditInAn->setText(QString::fromStdString(FormatFixed(0, s.PrintFactor)));
}

// Only the buttons change; the settings stay untouched until OK.
void TfrmCauhinh::BtnMauMacDinhClick() {
  for (std::size_t i = 0; i < 7; ++i) ColorButton[i]->SetColorNumber(kDefaultColors[i]);
}

void TfrmCauhinh::BtnTyLeMacDinhClick() {
  for (std::size_t i = 0; i < 6; ++i) Edit[i]->setText(QString::fromUtf8(kDefaultScales[i]));
}

void TfrmCauhinh::BtnOKClick() {
  // Every field is read before anything is stored: a rejected field leaves the settings whole.
  VekIniSettings s = ViewSettings();
  // Scales and the text height above 0: "Vek.ini" holds no other (0 would read back as the
  // default). The displacement scale may be 0: automatic.
  bool ok = ReadEditValues(ReadEditPositiveReal, {{Edit[0], &s.DiagramScale}});
  if (!ok) return;
  // The displacement field accepts 0. After each read a false ok returns at once, leaving the
  // dialog open with nothing stored.
  ReadEditNonNegReal(Edit[1], s.DisplacementScale, ok);
  if (!ok) return;
  ok = ReadEditValues(ReadEditPositiveReal,
                      {{Edit[2], &s.DistLoadScale}, {Edit[3], &s.PointLoadScale}});
  if (!ok) return;
  std::int32_t height = 0;
  ReadEditPositiveInt(Edit[4], height, ok);
  if (!ok) return;
  std::int32_t speed = 0;
  // Any speed from 0 up is accepted here; values above 20 are clamped when the period is computed.
  ReadEditNonNegInt(Edit[5], speed, ok);
  if (!ok) return;
  double print = 0;
  // Any real is accepted here; 0 or a negative factor is stored as 1.
  ReadEditReal(EditInAn, print, ok);
  if (!ok) return;

  const auto colors = ColorsOf(s);
  for (std::size_t i = 0; i < 7; ++i) *colors[i] = ColorButton[i]->ColorNumber();
  s.TextHeight = height;
  // Speed 0 gives 2100, speed 10 gives 1100, and speed 20 or anything above it gives 100.
  s.AnimationPeriod = (21 - std::min(speed, 20)) * 100;
  s.PrintFactor = print > 0 ? print : 1.0;
  // The copy becomes the live settings before the file is written, so the new values take effect
  // even if writing fails.
  ViewSettings() = s;

  const std::string ini = WritableConfigFile(kVekIni);
  const std::string reason = WriteVekIni(ini, s, LanguageCode);
  // A non-empty reason counts as a failed write. The flag records that, and the dialog still
  // closes through accept.
  ViewSettingsHeld() = !reason.empty();
  // The message joins text 2900 with the file path and the reason in parentheses.
  if (!reason.empty()) ShowMessageBox(GetText(kTextCannotWrite) + " (" + ini + ": " + reason + ")");
  accept();
}

// True only when the dialog ended through accept, which BtnOKClick reaches only after every field
// was read.
bool RunTfrmCauhinh(QWidget* parent) {
  TfrmCauhinh dialog(parent);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace vek
