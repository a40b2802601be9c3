// The floor, roof and wall load dialog: an area load (a unit weight from a list of 14 roof,
// ceiling, floor and wall materials, or typed) becomes a uniform load in global Z over the whole
// of each selected bar in one load case: a floor or roof times half the frame spacing (the bar
// carries one side of a bay per Add), a wall times its whole height (the wall stands on the bar).
#pragma once
#include <array>
#include <string_view>

#include "common/idtext.h"
#include "loads/barloadframe.h"

class QRadioButton;

namespace vek {

// The materials of the list and their unit weights in T/m2.
struct AreaLoadMaterial {
  std::string_view Name;
  double Weight;
};
extern const std::array<AreaLoadMaterial, 14> kAreaLoadMaterials;

// The line load of unit weight w (model units) over a spacing or height s in metres: kind 14 over
// the whole bar with the Z component -(w * s * LengthUnitFactor) / 2 for a floor or roof and
// -(w * s * LengthUnitFactor) for a wall.
TBarLoad AreaLineLoad(double w, double s, int lengthUnitFactor, bool wall);

// The line load each "Thêm" puts on each chosen bar: %1 its Z component with its unit.
inline constexpr IdText kTextLineLoadPerAdd{18873, "Mỗi lần Thêm, mỗi thanh nhận: qZ = %1"};

class TfrmTTMai : public BarLoadDialog {
  Q_OBJECT

 public:
  explicit TfrmTTMai(QWidget* parent = nullptr);

  // The case list of the frame is the form's "ComboBox2"; the material list is its "ComboBox1".
  QComboBox* MaterialList;
  QRadioButton* RadioButton1;  // floor or roof
  QRadioButton* CD_Radio2;     // wall
  QLabel* Label2;              // "Loại vật liệu"
  QLabel* Label3;              // "Trọng lượng"
  QLineEdit* Edit1;            // unit weight
  QLabel* Label1;              // "Bước khung" or "Chiều cao tường"
  QLineEdit* Edit2;            // spacing or height (m)
  QLabel* LineLoadLabel;       // the line load each Add puts on a bar

  void ComboBox1Change();
  void RadioButton1Click();
  void CD_Radio2Click();
  void ShowLineLoad();

 protected:
  bool ReadLoad(TBarLoad& load, BarLoadPlacement& placement) override;
  QLineEdit* DistanceEdit(int) override { return Edit2; }
};

bool RunTfrmTTMai(QWidget* parent);

}  // namespace vek
