// Small pieces the load dialogs share: their controls made with a name and a (tagged) text, the
// edit field that selects its whole text when clicked, and the fixed-pitch font of the case lists.
#pragma once
#include <QFont>
#include <initializer_list>
#include <utility>

#include "common/ui/editvalidation.h"
#include "model/loadrecords.h"

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace vek {

// The texts of the load-case kinds 1..13 (entry kind - 1), Vietnamese.
extern const char* const kLoadKindTexts[kLoadCaseKindCount];
// The text of kind index (kind - 1) in the user's language.
QString LoadKindText(int index);

// The fixed-pitch font of the load-case lists.
QFont CaseListFont();

QLabel* NewLabel(QWidget* parent, const char* name, const char* text);
QLineEdit* NewEdit(QWidget* parent, const char* name, const char* text);
QPushButton* NewButton(QWidget* parent, const char* name, const char* text);
QRadioButton* NewRadio(QWidget* parent, const char* name, const char* text);
QComboBox* NewCombo(QWidget* parent, const char* name);

// A grid of rows of a label and its field, the fields taking the spare width.
QGridLayout* LabelledRows(std::initializer_list<std::pair<QWidget*, QWidget*>> rows);

}  // namespace vek
