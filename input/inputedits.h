// What the structure-input dialogs share: their buttons, the layout of a one-value dialog, edits that select their whole text when
// clicked, and spin boxes that bring a typed number outside their range to the nearest bound.
#pragma once
#include <QSpinBox>
#include <initializer_list>
#include <utility>
#include <vector>

#include "common/ui/editvalidation.h"

class QDialog;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace vek {

// A dialog button of the standard size with its object name and (tagged) text.
QPushButton* NewDialogButton(QWidget* parent, const char* name, const char* text);

// The layout of a dialog that asks for one value: the label and its edit on one row, the buttons
// in a row below, the dialog at its natural size.
void LayOutOneValue(QDialog* dialog, QLabel* label, QWidget* edit,
                    std::initializer_list<QPushButton*> buttons);

// A grid of rows, each a label and its edit (the label's buddy).
QGridLayout* LabelledRows(const std::vector<std::pair<QLabel*, QWidget*>>& rows);

// Reads the edits in order with one of the field readers (ReadEditReal, ReadEditPositiveReal,
// ...) into their values; false at the first failure, the message shown and that edit focused.
bool ReadEditValues(void (*read)(QLineEdit*, double&, bool&),
                    std::initializer_list<std::pair<QLineEdit*, double*>> edits);

// The layout of a dialog that asks for a few values: a label and its edit on each row, the
// buttons in a row below to the right, the dialog at its natural size.
void LayOutRows(QDialog* dialog, const std::vector<std::pair<QLabel*, QWidget*>>& rows,
                std::initializer_list<QPushButton*> buttons);

// Rows of a label and its edit (object names "Label1", "Edit1", ... from first), the edits of a
// fixed width selecting their whole text when clicked, into column 0 and 1 of grid from its first
// row.
void AddLabelledEdits(QWidget* form, QGridLayout* grid, std::initializer_list<const char*> texts,
                      int editWidth, QLabel** labels, QLineEdit** edits);

// The layout of a dialog of a grid of controls: the grid, the buttons in a row below it to the
// right, the dialog at its natural size.
void LayOutGridAndButtons(QDialog* dialog, QGridLayout* grid,
                          std::initializer_list<QPushButton*> buttons);

// A spin box for a whole number from min to max that accepts any typed whole number while it is
// typed and, when the text is taken (Enter, leaving the box, interpretText), brings a number
// outside the range to the nearest bound: 25 in 2..22 becomes 22, 0 becomes 2.
class BoundedSpinBox : public QSpinBox {
  Q_OBJECT

 public:
  BoundedSpinBox(int min, int max, int value, QWidget* parent = nullptr);

  QValidator::State validate(QString& text, int& pos) const override;
  void fixup(QString& text) const override;
};

}  // namespace vek
