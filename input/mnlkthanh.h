// The bar connection dialog: gives every selected node one of the offered bar connection types
// (1, 2, 3, 6, 7, 10, 13, 16, 17) and deselects it; the concrete strength of a node stays as it
// is. The picture of the chosen type is shown. Enter and Esc have no binding.
#pragma once
#include <array>
#include <cstdint>

#include "common/ui/vekdialog.h"

class QLabel;
class QListWidget;
class QPushButton;
class QStackedLayout;

namespace vek {

// The codes the list offers, item by item.
inline constexpr std::array<std::uint8_t, 9> kOfferedBarConnections = {1, 2, 3, 6, 7, 10, 13, 16, 17};

class TfrmLKThanh : public VekDialog {
  Q_OBJECT

 public:
  explicit TfrmLKThanh(QWidget* parent = nullptr);

  QLabel* Label1;
  QListWidget* ListBox1;
  // The picture of each offered code (Images[k] for item k, named Image<code>).
  std::array<QLabel*, kOfferedBarConnections.size()> Images{};
  QPushButton* SpeedButton1;  // OK
  QPushButton* SpeedButton2;  // Cancel

  // The picture shown (nullptr when none).
  QLabel* ShownImage() const;

  void ListBox1Click();
  void BitBtn1Click();

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void ShowPictureOf(std::uint8_t code);
  QStackedLayout* pictures_ = nullptr;
  std::uint8_t code_ = 1;
};

// Shows the bar connection dialog modally; true after OK.
bool RunTfrmLKThanh(QWidget* parent = nullptr);

}  // namespace vek
