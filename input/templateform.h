// What the two portal-frame template dialogs share: the picture of the frame on the left, the
// rows of lettered dimensions on the right (the number of bays, the span L, the heights A and B,
// and what a template adds, the lengths in the model's unit) with the box that turns roof heights
// into slopes, OK and Cancel below (Enter is OK, Esc Cancel), and the values they keep for the
// whole run of the program.
#pragma once
#include <initializer_list>
#include <utility>
#include <vector>

#include <QString>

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
  QLabel* BaysLabel = nullptr;
  QLineEdit* Bays = nullptr;  // number of bays
  QLabel* SpanLabel = nullptr;
  QLineEdit* Span = nullptr;  // L
  QLabel* HeightALabel = nullptr;
  QLineEdit* HeightA = nullptr;
  QLabel* HeightBLabel = nullptr;
  QLineEdit* HeightB = nullptr;
  QCheckBox* FromSlope = nullptr;  // the roof heights given as slopes
  QPushButton* BtnOK = nullptr;
  QPushButton* BtnCancel = nullptr;

  // Shows the labels the slope box switches with their slope or their height texts.
  void SlopeBoxClick();

 protected:
  // One lettered dimension: the object names of its label and edit, the label's tagged text, the
  // value kept and the default shown when the kept value is not above 0.
  struct Dimension {
    const char* label;
    const char* text;
    const char* edit;
    double kept;
    double fallback;
  };
  // The form's object name and caption, its bays, L, A and B, and the slope box's object name.
  struct Names {
    const char* form;
    const char* caption;
    Dimension bays, span, heightA, heightB;
    const char* slopeBox;
  };
  // A label the slope box switches: the texts (id, default) while it is ticked and while not.
  struct SlopeText {
    QLabel* label;
    int slopeId;
    const char* slope;
    int heightId;
    const char* height;
  };
  TemplateForm(QWidget* parent, const Names& names);

  // A further dimension row.
  std::pair<QLabel*, QLineEdit*> AddDimension(const Dimension& d);
  // Lays the form out: the picture of `kind`, the rows (label, edit) in order and the slope box;
  // connects OK and the slope box and translates the form: the last step of a constructor.
  void LayOut(FrameTemplate kind, std::initializer_list<std::pair<QLabel*, QLineEdit*>> rows,
              std::initializer_list<SlopeText> slopeTexts);
  virtual void BtnOKClick() = 0;
  // The end of OK once the dimensions read and are kept: the frame made (or message 17205, the
  // model untouched when it could not be), the dialog closed.
  void Close(bool made);

 private:
  std::vector<SlopeText> slopeTexts_;
  QString unit_;  // the model's length unit after a caption, " (m)"
};

}  // namespace vek
