// The template chooser: two picture buttons, the gable frame on the left (kind 3, which opens
// the gable-frame template) and the frame with side spans on the right (kind 2, which opens the
// side-span template); either closes the chooser with OK.
#pragma once
#include <cstdint>

#include "common/ui/vekdialog.h"

class QPushButton;
class QToolButton;

namespace vek {

inline constexpr std::uint8_t kSideSpanTemplate = 2;
inline constexpr std::uint8_t kGableTemplate = 3;

class TfrmTVKC : public VekDialog {
  Q_OBJECT

 public:
  explicit TfrmTVKC(QWidget* parent = nullptr);

  QToolButton* BtnTV1 = nullptr;  // left: the gable frame
  QToolButton* BtnTV2 = nullptr;  // right: the frame with side spans
  QPushButton* BtnCancel = nullptr;
  QPushButton* BtnHelp = nullptr;  // no action
  std::uint8_t TemplateKind = 0;

  void BtnTV1Click();
  void BtnTV2Click();
};

// Shows the chooser; the kind chosen (kSideSpanTemplate or kGableTemplate), 0 after Cancel.
std::uint8_t RunTfrmTVKC(QWidget* parent = nullptr);

}  // namespace vek
