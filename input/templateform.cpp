/*
 * The shared part of the two portal-frame template dialogs. The constructor makes the picture
 * label, the four common dimension rows, the slope box and OK and Cancel. A derived constructor
 * adds its own rows with AddDimension and then calls LayOut as its last step; LayOut arranges
 * everything, sizes the labels, connects the signals and translates the form. The kept frames are
 * file-level values that are registered for reset through RegisterStateReset. Close ends OK, with
 * message 17205 when the frame could not be made.
 */
#include "input/templateform.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "common/globalstate.h"
#include "common/messagesink.h"
#include "common/texts.h"
#include "common/ui/formkit.h"
#include "common/ui/untranslation.h"
#include "model/globalmodel.h"
#include "model/modelfile.h"

namespace vek {

namespace {

constexpr int kPictureWidth = 380;
constexpr int kPictureHeight = 230;
constexpr std::int32_t kTextOutOfTemplate = 17205;

// The values handed out by reference by KeptSideSpanFrame and KeptGableFrame; ResetKeptFrames sets
// both back to default-constructed frames.
SideSpanFrame g_sideSpanFrame;
GableFrame g_gableFrame;

void ResetKeptFrames() {
  g_sideSpanFrame = SideSpanFrame{};
  g_gableFrame = GableFrame{};
}
// Registration happens during static initialisation; the bool exists only so that the call runs.
[[maybe_unused]] const bool kKeptFramesReset = RegisterStateReset(&ResetKeptFrames);

// The text of id in the current language, or `fallback` when the table has none.
QString TextOr(int id, const char* fallback) {
  const QString text = TextQ(id);
  // An empty text from the table counts as no entry, so the UTF-8 fallback is shown instead.
  return text.isEmpty() ? QString::fromUtf8(fallback) : text;
}

}  // namespace

SideSpanFrame& KeptSideSpanFrame() { return g_sideSpanFrame; }
GableFrame& KeptGableFrame() { return g_gableFrame; }

TemplateForm::TemplateForm(QWidget* parent, const Names& names)
    : VekDialog(parent), unit_(QString::fromStdString(LengthUnitSuffix(Model()))) {
  setObjectName(names.form);
  setWindowTitle(QString::fromUtf8(names.caption));
  Image1 = new QLabel(this);
  Image1->setObjectName("Image1");
  Image1->setFrameShape(QFrame::Panel);
  Image1->setFrameShadow(QFrame::Sunken);
  // The four common rows are made in this order; a derived form creates its own rows after these
  // and passes them all to LayOut.
  std::tie(BaysLabel, Bays) = AddDimension(names.bays);
  std::tie(SpanLabel, Span) = AddDimension(names.span);
  std::tie(HeightALabel, HeightA) = AddDimension(names.heightA);
  std::tie(HeightBLabel, HeightB) = AddDimension(names.heightB);
  FromSlope = NewCheck(this, names.slopeBox, "#14120:Tự sinh theo độ dốc mái");
  BtnOK = NewButton(this, "BtnOK", "#21:Đồ&ng ý");
  BtnCancel = NewButton(this, "BtnCancel", "#22:Huỷ bỏ");
}

std::pair<QLabel*, QLineEdit*> TemplateForm::AddDimension(const Dimension& d) {
  // A kept value of 0 (nothing stored yet) or below shows the default instead: kept 0 with
  // fallback 6 shows 6.
  const QString shown = RealQ(d.kept > 0 ? d.kept : d.fallback);
  return {NewLabel(this, d.label, d.text), NewEdit(this, d.edit, shown.toUtf8().constData(), 80)};
}

void TemplateForm::LayOut(FrameTemplate kind,
                          std::initializer_list<std::pair<QLabel*, QLineEdit*>> rows,
                          std::initializer_list<SlopeText> slopeTexts) {
  slopeTexts_.assign(slopeTexts.begin(), slopeTexts.end());
  Image1->setPixmap(FrameTemplatePicture(kind, kPictureWidth, kPictureHeight, true));
  std::vector<LabelledRow> labelled;
  for (const auto& [label, edit] : rows) labelled.emplace_back(label, edit);
  QGridLayout* grid = LabelledRows(labelled);
  // The slope box goes in the first free row, across both columns, and the stretch below it keeps
  // the rows at the top.
  const int row = grid->rowCount();
  grid->addWidget(FromSlope, row, 0, 1, 2);
  grid->setRowStretch(row + 1, 1);
  // The labels keep the width of their longest text, slope or height, so ticking the box moves
  // nothing.
  int width = 0;
  // Each switched label is measured with both its slope text and its height text plus the unit,
  // with 4 pixels to spare. The widest of these becomes the minimum width of every row label, so
  // all rows line up.
  for (const SlopeText& t : slopeTexts_)
    for (const QString& text : {TextOr(t.slopeId, t.slope), TextOr(t.heightId, t.height) + unit_})
      width = std::max(width, t.label->fontMetrics().horizontalAdvance(text) + 4);
  for (const auto& r : rows) r.first->setMinimumWidth(width);
  auto* top = new QHBoxLayout;
  top->addWidget(Image1);
  top->addSpacing(8);
  top->addLayout(grid);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addLayout(FormParts::ButtonRow({BtnOK, BtnCancel}));
  layout->setSizeConstraint(QLayout::SetFixedSize);

  connect(FromSlope, &QCheckBox::clicked, this, [this] { SlopeBoxClick(); });
  connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
  connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
  SetFrameButtons(BtnOK, BtnCancel);
  // The unit is appended only after translation, so it follows the translated text; the bays label
  // gets none.
  TranslateNewForm();
  // The lengths and heights in the model's length unit; the number of bays has none.
  for (const auto& r : rows)
    if (r.first != BaysLabel) r.first->setText(r.first->text() + unit_);
}

void TemplateForm::SlopeBoxClick() {
  const bool slope = FromSlope->isChecked();
  for (const SlopeText& t : slopeTexts_)
    t.label->setText(slope ? TextOr(t.slopeId, t.slope) : TextOr(t.heightId, t.height) + unit_);
}

void TemplateForm::Close(bool made) {
  // The dialog is accepted in both cases; only the message tells that the frame was not made.
  if (!made) ShowMessageBox(GetText(kTextOutOfTemplate));
  accept();
}

}  // namespace vek
