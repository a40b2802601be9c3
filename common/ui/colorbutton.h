// A drop-down colour picker: the button shows its colour; its menu offers a palette of 4 x 5
// colours and "&Other", which opens the platform's colour dialog. Colours are colour numbers with
// red in the low byte.
#pragma once
#include <array>
#include <cstdint>

#include <QToolButton>

namespace vek {

// The palette, row by row.
inline constexpr std::array<std::uint32_t, 20> kColorPalette = {
    16777215, 255,      65280,    16711680, 12572607, 0,       127,
    32512,    8323072,  15712159, 12566463, 65535,    16776960, 16711935,
    15726591, 8355711,  32639,    8355584,  8323199,  10461087};

class TColorButton : public QToolButton {
  Q_OBJECT

 public:
  explicit TColorButton(QWidget* parent = nullptr);

  std::uint32_t ColorNumber() const { return color_; }
  void SetColorNumber(std::uint32_t color);

 private:
  void Repaint();
  std::uint32_t color_ = 0;
};

// The colour of a colour number, and back.
QColor ColorOfColorNumber(std::uint32_t number);
std::uint32_t ColorNumberOf(const QColor& c);

}  // namespace vek
