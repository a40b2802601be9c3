#include "input/templateform.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/globalstate.h"
#include "common/ui/formkit.h"
#include "common/ui/untranslation.h"

namespace vek {

namespace {

constexpr int kPictureWidth = 380;
constexpr int kPictureHeight = 230;

SideSpanFrame g_sideSpanFrame;
GableFrame g_gableFrame;

void ResetKeptFrames() {
  g_sideSpanFrame = SideSpanFrame{};
  g_gableFrame = GableFrame{};
}
[[maybe_unused]] const bool kKeptFramesReset = RegisterStateReset(&ResetKeptFrames);

}  // namespace

SideSpanFrame& KeptSideSpanFrame() { return g_sideSpanFrame; }
GableFrame& KeptGableFrame() { return g_gableFrame; }

TemplateForm::TemplateForm(QWidget* parent) : VekDialog(parent) {
  Image1 = new QLabel(this);
  Image1->setObjectName("Image1");
  Image1->setFrameShape(QFrame::Panel);
  Image1->setFrameShadow(QFrame::Sunken);
  BtnOK = NewButton(this, "BtnOK", "#21:Đồ&ng ý");
  BtnCancel = NewButton(this, "BtnCancel", "#22:Huỷ bỏ");
  connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
  SetFrameButtons(BtnOK, BtnCancel);
}

QLineEdit* TemplateForm::DimensionEdit(const char* name, double kept, double fallback) {
  return NewEdit(this, name, RealQ(kept > 0 ? kept : fallback).toUtf8().constData(), 80);
}

QCheckBox* TemplateForm::NewSlopeBox(const char* name) {
  return FormParts(this).Box(name, "Tự sinh theo độ dốc mái");
}

void TemplateForm::LayOut(FrameTemplate kind,
                          std::initializer_list<std::pair<QLabel*, QWidget*>> rows,
                          QCheckBox* slope) {
  Image1->setPixmap(FrameTemplatePicture(kind, kPictureWidth, kPictureHeight, true));
  QGridLayout* grid = LabelledRows(std::vector<LabelledRow>(rows.begin(), rows.end()));
  const int row = grid->rowCount();
  grid->addWidget(slope, row, 0, 1, 2);
  grid->setRowStretch(row + 1, 1);
  // The labels keep the width of their longer (slope) text, so ticking the box moves nothing.
  for (const auto& r : rows)
    r.first->setMinimumWidth(
        r.first->fontMetrics().horizontalAdvance(QString::fromUtf8("Dốc mái để tính B(%)")) + 4);
  auto* top = new QHBoxLayout;
  top->addWidget(Image1);
  top->addSpacing(8);
  top->addLayout(grid);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addLayout(FormParts::ButtonRow({BtnOK, BtnCancel}));
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

QString TemplateForm::HeightText(int id, const char* fallback) {
  const QString text = TextQ(id);
  return text.isEmpty() ? QString::fromUtf8(fallback) : text;
}

}  // namespace vek
