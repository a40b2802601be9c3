// What the two portal-frame template dialogs share: the picture of the frame on the left, the
// rows of lettered dimensions on the right with the box that turns the roof heights into slopes,
// OK and Cancel below (Enter is OK, Esc Cancel), and the values they keep for the whole run of
// the program.
#pragma once
#include <initializer_list>
#include <utility>

#include "common/ui/vekdialog.h"
#include "input/framelayout.h"
#include "input/templatepictures.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vek {

// The dimensions last given to each template (0 until the first OK), kept across openings.
SideSpanFrame& KeptSideSpanFrame();
GableFrame& KeptGableFrame();

class TemplateForm : public VekDialog {
  Q_OBJECT

 public:
  QLabel* Image1 = nullptr;  // the picture of the frame
  QPushButton* BtnOK = nullptr;
  QPushButton* BtnCancel = nullptr;

 protected:
  explicit TemplateForm(QWidget* parent);

  // A dimension edit showing the kept value, or the default when the kept value is not above 0.
  QLineEdit* DimensionEdit(const char* name, double kept, double fallback);
  QCheckBox* NewSlopeBox(const char* name);
  // Lays the form out: the picture of `kind`, the rows (label, edit) and the slope box.
  void LayOut(FrameTemplate kind, std::initializer_list<std::pair<QLabel*, QWidget*>> rows,
              QCheckBox* slope);
  // The label's text while the slope box is not ticked: the text of id, or `fallback` when the
  // table has none.
  static QString HeightText(int id, const char* fallback);
};

}  // namespace vek
