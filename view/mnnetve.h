// The drawing parameters: eight drawing layers (name, line type, colour), the section and detail
// scale denominators and the text height of the drawing. They live while the program runs; the
// first opening of the dialog fills the default table (a text height of 0 means not filled yet).
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "common/ui/vekdialog.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace vek {

class TColorButton;

struct KieulopVe {
  std::string Name;
  std::string LineType;
  std::uint32_t Color = 0;
};

struct TDrawingParams {
  std::array<KieulopVe, 8> DrawingLayers{};
  int SectionDrawingScale = 0;
  int DetailDrawingScale = 0;
  double DrawingTextHeight = 0;
};

TDrawingParams& DrawingParams();

class TfrmNetVe : public VekDialog {
  Q_OBJECT

 public:
  explicit TfrmNetVe(QWidget* parent = nullptr);

  QLabel* Label1;
  QLineEdit* Edit1;       // layer name (read-only)
  QLabel* Label2;
  QComboBox* ComboBox1;   // line type
  QPushButton* BtnSua;    // modify the selected line
  QLabel* Label3;
  QLabel* Label4;
  QLabel* Label5;
  QListWidget* ListBox1;  // the eight layers
  std::array<TColorButton*, 8> ColorButtons{};
  QLabel* Label6;
  QComboBox* ComboBox2;   // section scale
  QLabel* Label7;
  QComboBox* ComboBox3;   // detail scale
  QLabel* Label8;
  QComboBox* ComboBox4;   // text height
  QPushButton* BtnOK;
  QPushButton* BtnCancel;
  QPushButton* BtnHelp;

  void ListBox1Click();
  void BtnSuaClick();
  void BtnOKClick();

 protected:
  void showEvent(QShowEvent* e) override;
};

// A line of the layer list: the name right-aligned in 9 characters, the line type in 11.
QString LayerLine(const QString& name, const QString& lineType);

bool RunTfrmNetVe(QWidget* parent = nullptr);

}  // namespace vek
