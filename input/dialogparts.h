// What the design-setting dialogs share: name edits (capitals, no blanks), edits that select their
// whole text when clicked, the grey of a disabled edit, numbers shown in the shortest real form.
#pragma once
#include <initializer_list>
#include <string>
#include <utility>

#include <QString>

#include "common/ui/editvalidation.h"

class QCheckBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QWidget;

namespace vek {

// A name as the lists keep it: in capitals, without blanks.
QString NameText(const QString& typed);

// The edit takes what is typed in capitals and drops typed blanks (also in pasted text).
void MakeNameEdit(QLineEdit* edit);

// Enables or disables a control; a disabled edit or list is shown in light grey (230, 230, 230),
// an enabled one in the window colour.
void SetControlEnabled(QWidget* control, bool enabled);

// A real in its shortest text ("21000000", "0.3", "1E-6").
QString RealQ(double x);

// The text of an edit as UTF-8.
std::string EditText(const QLineEdit* edit);

// Places the headings (children of `headings`, which stands right above `list`) over the columns
// of the list's fixed-pitch rows: each heading ends where its column ends, after the given number
// of characters of a row, and never runs into the heading before it.
void PlaceColumnHeadings(QWidget* headings, const QListWidget* list,
                         std::initializer_list<std::pair<QLabel*, int>> columns);

// Makes the controls of a form: each gets its object name and its text (UTF-8, may carry a text
// tag); edits select their whole text when clicked.
class FormParts {
 public:
  explicit FormParts(QWidget* form) : form_(form) {}
  QLabel* Label(const char* name, const char* text) const;
  // An edit of a fixed width (a name edit may be widened afterwards).
  QLineEdit* Edit(const char* name, int width, const char* text = "") const;
  QRadioButton* Radio(const char* name, const char* text) const;
  QCheckBox* Box(const char* name, const char* text) const;
  QListWidget* List(const char* name) const;
  QPushButton* Button(const char* name, const char* text) const;
  // The buttons at the foot of a form, to the right.
  static QHBoxLayout* ButtonRow(std::initializer_list<QPushButton*> buttons);

 private:
  QWidget* form_;
};

}  // namespace vek
