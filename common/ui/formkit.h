// The form kit: what every dialog of the program is made of. Controls are made "named, with a
// tagged text": each gets its object name and its text (UTF-8, may carry a "#id:" translation
// tag); edits select their whole text when clicked. Then the layouts the dialogs share, the
// readers of several edits at once, name edits, the grey of a disabled control, the spin box that
// brings a typed number to its range, the pictures of the connection types and the relative-
// coordinate dialog of the bar tool. A dialog of any subsystem takes its parts from here.
#pragma once
#include <cstddef>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include <QPixmap>
#include <QSpinBox>
#include <QString>

#include "common/ui/editvalidation.h"
#include "common/ui/vekdialog.h"

class QCheckBox;
class QComboBox;
class QDialog;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLayout;
class QLineEdit;
class QListWidget;
class QPainter;
class QPushButton;
class QRadioButton;
class QWidget;

namespace vek {

// ---- Controls --------------------------------------------------------------------------------

QLabel* NewLabel(QWidget* parent, const char* name, const char* text);
// A label that names field: it is the field's buddy, and so names the field when a number typed
// into it is refused (FieldCaption).
QLabel* NewFieldLabel(QWidget* parent, const char* name, const char* text, QWidget* field);
// Shows a unit after the text of a label, check box or radio button once its form is translated:
// unit as " (m)", after the text without its trailing blanks. Other widgets are left as they are.
void AppendUnit(QWidget* caption, const std::string& unit);
// An edit; a width above 0 fixes its width (a name edit may be widened afterwards).
QLineEdit* NewEdit(QWidget* parent, const char* name, const char* text = "", int width = 0);
// A button of at least the standard size (80 × 25).
QPushButton* NewButton(QWidget* parent, const char* name, const char* text);
QRadioButton* NewRadio(QWidget* parent, const char* name, const char* text);
QCheckBox* NewCheck(QWidget* parent, const char* name, const char* text);
QListWidget* NewList(QWidget* parent, const char* name);
QComboBox* NewCombo(QWidget* parent, const char* name);

// The same factories bound to one form.
class FormParts {
 public:
  explicit FormParts(QWidget* form) : form_(form) {}
  QLabel* Label(const char* name, const char* text) const { return NewLabel(form_, name, text); }
  QLineEdit* Edit(const char* name, int width, const char* text = "") const {
    return NewEdit(form_, name, text, width);
  }
  QRadioButton* Radio(const char* name, const char* text) const {
    return NewRadio(form_, name, text);
  }
  QCheckBox* Box(const char* name, const char* text) const { return NewCheck(form_, name, text); }
  QListWidget* List(const char* name) const { return NewList(form_, name); }
  QPushButton* Button(const char* name, const char* text) const {
    return NewButton(form_, name, text);
  }
  // The buttons at the foot of a form, to the right.
  static QHBoxLayout* ButtonRow(std::initializer_list<QPushButton*> buttons);

 private:
  QWidget* form_;
};

// ---- Layouts ---------------------------------------------------------------------------------

// A grid of rows, each a label and its field, the fields taking the spare width. The label names
// its field (FieldCaption): a QLabel as the field's buddy, a check box or radio button as its
// caption (CaptionField).
using LabelledRow = std::pair<QWidget*, QWidget*>;
// One such row placed in a grid: the label in (row, column), its field right of it, the label
// naming the field as above.
void AddLabelledRow(QGridLayout* grid, int row, int column, QWidget* label, QWidget* field);
QGridLayout* LabelledRows(const std::vector<LabelledRow>& rows);
inline QGridLayout* LabelledRows(std::initializer_list<LabelledRow> rows) {
  return LabelledRows(std::vector<LabelledRow>(rows));
}

// A dialog of a grid of controls: the grid, the buttons in a row below it to the right, the
// dialog at its natural size.
void LayOutGridAndButtons(QDialog* dialog, QGridLayout* grid,
                          std::initializer_list<QPushButton*> buttons);
// A dialog that asks for a few values: LabelledRows, then the buttons as above.
void LayOutRows(QDialog* dialog, const std::vector<LabelledRow>& rows,
                std::initializer_list<QPushButton*> buttons);
// A dialog that asks for one value: the label and its edit on one row, the buttons in a row
// below, the dialog at its natural size.
void LayOutOneValue(QDialog* dialog, QLabel* label, QWidget* edit,
                    std::initializer_list<QPushButton*> buttons);

// Places the headings (children of `headings`, which stands right above `list`) over the columns
// of the list's fixed-pitch rows: each heading ends where its column ends, after the given number
// of characters of a row, and never runs into the heading before it.
void PlaceColumnHeadings(QWidget* headings, const QListWidget* list,
                         std::initializer_list<std::pair<QLabel*, int>> columns);

// ---- Values ----------------------------------------------------------------------------------

// Reads the edits in order with one of the field readers (ReadEditReal, ReadEditPositiveReal,
// ...) into their values; false at the first failure, the message shown and that edit focused.
bool ReadEditValues(void (*read)(QLineEdit*, double&, bool&),
                    std::initializer_list<std::pair<QLineEdit*, double*>> edits);

// The edit takes the letters a to z typed in capitals (also in pasted text), as the model file's
// reader would give them back; blanks stay, so that a name's reader refuses them saying why
// (ReadEditName) and a text that may hold them keeps them.
void MakeNameEdit(QLineEdit* edit);

// Enables or disables a control; a disabled edit or list is shown in light grey (230, 230, 230),
// an enabled one in the window colour.
void SetControlEnabled(QWidget* control, bool enabled);

// A real in its shortest text ("21000000", "0.3", "1E-6").
QString RealQ(double x);
// The text of an edit as UTF-8.
std::string EditText(const QLineEdit* edit);

// A spin box for a whole number from min to max: its arrows step within the range, and a whole
// number typed stays as typed, within the range or not (never brought to a bound); the dialog
// reads it with ReadInRange, which refuses a number outside the range naming the field and the
// range. A number with a fraction ("1,5", "2.5") stays as typed too, when the focus leaves the box
// and at Enter, for ReadInRange to refuse with the hint to write decimals with a point (or as no
// whole number). Any other text that is no whole number is not taken.
class BoundedSpinBox : public QSpinBox {
  Q_OBJECT

 public:
  BoundedSpinBox(int min, int max, int value, QWidget* parent = nullptr);

  int Least() const { return least_; }
  int Most() const { return most_; }
  // The number typed (the text taken first) into value when it lies within the range; else the
  // message "Out of range: <field> (<min> to <max>).", the focus and the text selected, false.
  bool ReadInRange(int& value);

  QValidator::State validate(QString& text, int& pos) const override;
  void fixup(QString& text) const override;
  void stepBy(int steps) override;

 protected:
  StepEnabled stepEnabled() const override;
  void focusOutEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // Lets the spin box handle an event that ends the typing (it puts the number before back in
  // place of a text it does not take), then gives back a number with a fraction as typed.
  template <class Handle>
  void KeepingTypedFraction(Handle handle);

  int least_;
  int most_;
};

// ---- Keyboard --------------------------------------------------------------------------------

// Orders the Tab chain of a form in reading order, top to bottom and left to right along a row.
// A group box, frame or other container is read as one block: its controls in the same order,
// before whatever follows the block. A table or list is one stop that Tab leaves (its cells are
// reached by the arrow keys). Then the focus goes to the first field one types into (an
// edit, a spin box, an editable combo box or a text box), or to the first control that is not a
// push button when there is no such field, or else to the first control; never to a list
// without a current row (the focus would pick its first row). The frame of every dialog
// (VekDialog) does this each time it is shown.
void SetReadingOrder(QWidget* form);

// ---- Connection pictures ---------------------------------------------------------------------
// Each bar connection (types 1 to 21) and each column base (types 22 to 25) drawn as an engineer
// sketches the joint in elevation: the welded I members as bands with their flanges, end plates
// and base plates shaded, bolts as small circles, the foundation hatched, the type number in a
// corner.

// The picture of connection type code, size × size pixels on a white ground; a code outside
// 1 to 25 gives the bare frame with its number.
QPixmap ConnectionTypePicture(int code, int size);
// The same drawn with p in the square of size from its origin, on the ground p already has.
void PaintConnectionType(QPainter& p, int code, int size);

// A label of the form showing the 180 × 180 picture of code, with its object name.
QLabel* NewConnectionPicture(QWidget* form, const QString& name, int code);

// The layout of a connection-type dialog: the choices on the left, the pictures (one shown at a
// time) to their right, OK and Cancel below; the form at its natural size.
void LayOutConnectionTypeForm(QWidget* form, QLayout* choices, QLayout* pictures, QPushButton* ok,
                              QPushButton* cancel);

// ---- Dialogs of a few numbers ----------------------------------------------------------------
// A dialog that asks for a few numbers, each in an edit under its label ("Label1", "Edit1", ...
// from the first row), with OK, Cancel and Help below to the right. OK reads the edits in order,
// each with its own field reader, and only when all of them read hands the values to Take and
// closes; a value that does not read keeps the dialog open with that edit focused. Help opens
// the form's topic (0: Help does nothing).
class NumberRowsForm : public VekDialog {
  Q_OBJECT

 public:
  QPushButton* BtnOK = nullptr;
  QPushButton* BtnCancel = nullptr;
  QPushButton* BtnHelp = nullptr;

  void BtnOKClick();

 protected:
  using Reader = void (*)(QLineEdit*, double&, bool&);
  struct Row {
    const char* text;  // the label's tagged text
    Reader read;
  };
  NumberRowsForm(QWidget* parent, const char* name, const char* caption,
                 std::initializer_list<Row> rows, int editWidth, int helpTopic);

  QLabel* RowLabel(std::size_t row) const { return labels_[row]; }
  QLineEdit* RowEdit(std::size_t row) const { return edits_[row]; }
  // What OK does with the values read (in the order of the rows) before the dialog closes.
  virtual void Take(const std::vector<double>& values) = 0;

 private:
  std::vector<QLabel*> labels_;
  std::vector<QLineEdit*> edits_;
  std::vector<Reader> readers_;
};

// ---- The relative-coordinate dialog ----------------------------------------------------------
// After the first point of a bar has been picked in a view, a right click asks here for the end
// point as offsets from the first point along the global axes (model length unit; any sign, zero
// allowed). The edits open empty; OK reads the three offsets in order and closes only when all
// three are numbers, otherwise the failing edit keeps the focus and the dialog stays open. The
// labels show unit, the model's length unit as " (m)", when the caller gives it.
class TfrmNhapPT : public NumberRowsForm {
  Q_OBJECT

 public:
  explicit TfrmNhapPT(QWidget* parent = nullptr, const std::string& unit = {});

  QLabel* LabelX;
  QLabel* LabelY;
  QLabel* LabelZ;
  QLineEdit* OffsetX;  // "Edit1"
  QLineEdit* OffsetY;  // "Edit2"
  QLineEdit* OffsetZ;  // "Edit3"

  // The offsets read by OK.
  double DeltaX = 0;
  double DeltaY = 0;
  double DeltaZ = 0;

 protected:
  void Take(const std::vector<double>& values) override;
};

// Shows the dialog modally; true with the three offsets after OK.
bool RunTfrmNhapPT(QWidget* parent, double& dx, double& dy, double& dz,
                   const std::string& unit = {});

}  // namespace vek
