/*
 * Shows two picture buttons, one for the gable-frame template and one for the side-span template.
 * Clicking either one stores its kind in TemplateKind and accepts the dialog. RunTfrmTVKC returns
 * that kind, or 0 when the dialog is cancelled.
 */
#include "input/mntvkc.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/ui/formkit.h"
#include "common/ui/untranslation.h"
#include "input/templatepictures.h"

namespace vek {

namespace {

// Size of the template picture drawn on each button.
constexpr int kButtonWidth = 220;
constexpr int kButtonHeight = 130;

QToolButton* PictureButton(QWidget* parent, const char* name, FrameTemplate kind) {
  auto* b = new QToolButton(parent);
  b->setObjectName(name);
  b->setIcon(QIcon(FrameTemplatePicture(kind, kButtonWidth, kButtonHeight, false)));
  b->setIconSize(QSize(kButtonWidth, kButtonHeight));
  // Each button is 12 px larger than its icon in both directions, leaving a margin around the
  // picture.
  b->setFixedSize(kButtonWidth + 12, kButtonHeight + 12);
  return b;
}

}  // namespace

TfrmTVKC::TfrmTVKC(QWidget* parent) : VekDialog(parent) {
  setObjectName("frmTVKC");
  setWindowTitle(QString::fromUtf8("#16800:Thư viện kết cấu"));
  BtnTV1 = PictureButton(this, "BtnTV1", FrameTemplate::Gable);
  BtnTV2 = PictureButton(this, "BtnTV2", FrameTemplate::SideSpans);
  BtnCancel = NewButton(this, "BtnCancel", "#22:Huỷ bỏ");
  BtnHelp = NewButton(this, "BtnHelp", "#3:&Trợ giúp");

  auto* pictures = new QHBoxLayout;
  pictures->addWidget(BtnTV1);
  pictures->addWidget(BtnTV2);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(pictures);
  layout->addLayout(FormParts::ButtonRow({BtnCancel, BtnHelp}));
  layout->setSizeConstraint(QLayout::SetFixedSize);

  connect(BtnTV1, &QToolButton::clicked, this, [this] { BtnTV1Click(); });
  connect(BtnTV2, &QToolButton::clicked, this, [this] { BtnTV2Click(); });
  connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
  // No OK button is passed, since the picture buttons themselves close the dialog with accept.
  SetFrameButtons(nullptr, BtnCancel);
  TranslateNewForm();
}

void TfrmTVKC::BtnTV1Click() {
  TemplateKind = kGableTemplate;
  accept();
}

void TfrmTVKC::BtnTV2Click() {
  TemplateKind = kSideSpanTemplate;
  accept();
}

std::uint8_t RunTfrmTVKC(QWidget* parent) {
  TfrmTVKC dialog(parent);
  // Only the two click handlers set TemplateKind, so a rejected dialog always yields 0.
  return dialog.exec() == QDialog::Accepted ? dialog.TemplateKind : 0;
}

}  // namespace vek
