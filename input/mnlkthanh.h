// The bar connection dialog: gives every selected node one of the offered bar connection types
// (1, 2, 3, 6, 7, 10, 13, 16, 17) and deselects it; the concrete strength of a node stays as it
// is. The picture of the chosen type is shown. Enter and Esc have no binding.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "common/ui/vekdialog.h"

class QLabel;
class QListWidget;
class QPushButton;
class QStackedLayout;

namespace vek {

// What the selected nodes are, as joints of the frame, and the offered types that fit them.
enum class JointKind {
  Unknown,     // no node selected, nodes of different kinds, or a node of no kind below
  Knee,        // a column meets a sloped or level member: types 3, 6
  Ridge,       // two sloped or level members meet, or a member is spliced: types 1, 2
  ColumnSide,  // a member meets a column that goes on past it: type 7
  ColumnTop,   // a column under members that go on past it: type 17
};
JointKind KindOfSelectedJoints();
// The offered types that fit a kind, in the list's order (empty for Unknown).
std::vector<std::uint8_t> TypesFitting(JointKind kind);

// The codes the list offers, item by item.
inline constexpr std::array<std::uint8_t, 9> kOfferedBarConnections = {1, 2, 3, 6, 7, 10, 13, 16, 17};

class TfrmLKThanh : public VekDialog {
  Q_OBJECT

 public:
  explicit TfrmLKThanh(QWidget* parent = nullptr);

  QLabel* Label1;
  QListWidget* ListBox1;
  // Which types fit the selected nodes, or which fit each kind of joint.
  QLabel* LabelFit;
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
