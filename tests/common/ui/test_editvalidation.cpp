#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QVBoxLayout>
#include <QWidget>
#include <clocale>
#include <cmath>
#include <limits>
#include <cstdint>

#include "common/messagesink.h"
#include "common/texts.h"
#include "common/ui/editvalidation.h"

namespace vek {
namespace {

enum class Reader { Real, Positive, NonNeg, Fraction, NonNegInt };

struct Case {
  Reader reader;
  const char* input;
  bool ok;
  double value;     // the value read (also when its range is refused); unchecked when NaN
  const char* msg;  // nullptr: no message
};

constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

TEST(EditValidation, InputsMessagesAndFocusWhateverTheLocale) {
  // A user locale with ',' as decimal separator must not change how numbers are read.
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  std::setlocale(LC_ALL, "de_DE.UTF-8");  // best effort; the locale may not be installed

  const Case cases[] = {
      {Reader::Real, "", false, kNone, kMsgNoInput.vietnamese},
      {Reader::Real, "abc", false, kNone, kMsgBadInput.vietnamese},
      {Reader::Real, "1,5", false, kNone, kMsgBadInput.vietnamese},
      {Reader::Real, "1.5 ", false, kNone, kMsgBadInput.vietnamese},
      {Reader::Real, "   ", false, kNone, kMsgBadInput.vietnamese},
      {Reader::Real, " 1.5", true, 1.5, nullptr},
      {Reader::Real, "-3.25", true, -3.25, nullptr},
      {Reader::Real, "2E3", true, 2000, nullptr},
      {Reader::NonNegInt, "2E3", false, kNone, kMsgBadInput.vietnamese},
      {Reader::Positive, "0", false, 0, kMsgBadInput.vietnamese},
      {Reader::Positive, "0.001", true, 0.001, nullptr},
      {Reader::NonNeg, "0", true, 0, nullptr},
      {Reader::NonNeg, "-0.1", false, -0.1, kMsgBadInput.vietnamese},
      {Reader::Fraction, "0", true, 0, nullptr},
      {Reader::Fraction, "1", true, 1, nullptr},
      {Reader::Fraction, "1.0001", false, 1.0001, kMsgBadInput.vietnamese},
      {Reader::NonNegInt, "12", true, 12, nullptr},
      {Reader::NonNegInt, " 7", true, 7, nullptr},
      {Reader::NonNegInt, "2.5", false, kNone, kMsgBadInput.vietnamese},
      {Reader::NonNegInt, "-1", false, -1, kMsgBadInput.vietnamese},
      {Reader::NonNegInt, "2147483648", false, kNone, kMsgBadInput.vietnamese},
      {Reader::NonNegInt, "", false, kNone, kMsgNoInput.vietnamese},
  };

  QWidget form;
  auto* other = new QLineEdit(&form);
  auto* edit = new QLineEdit(&form);
  auto* layout = new QVBoxLayout(&form);
  layout->addWidget(other);
  layout->addWidget(edit);
  form.show();
  QApplication::setActiveWindow(&form);

  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    other->setFocus();
    edit->setText(QString::fromUtf8(c.input));
    edit->deselect();
    RecordingMessageSink rec;
    bool ok = !c.ok;
    double value = kNone;
    if (c.reader == Reader::NonNegInt) {
      std::int32_t v = -99;
      ReadEditNonNegInt(edit, v, ok);
      if (v != -99) value = v;
    } else {
      const auto read = c.reader == Reader::Real       ? ReadEditReal
                        : c.reader == Reader::Positive ? ReadEditPositiveReal
                        : c.reader == Reader::NonNeg   ? ReadEditNonNegReal
                                                       : ReadEditFraction;
      read(edit, value, ok);
    }
    EXPECT_EQ(ok, c.ok);
    if (!std::isnan(c.value)) { EXPECT_DOUBLE_EQ(value, c.value); }
    if (c.msg) {
      EXPECT_EQ(rec.messages, std::vector<std::string>{c.msg});
      EXPECT_EQ(form.focusWidget(), edit);
      // The whole text is selected for a bad value, nothing for an empty field.
      const bool empty = std::string(c.input).empty();
      EXPECT_EQ(edit->hasSelectedText(), !empty);
      if (!empty) { EXPECT_EQ(edit->selectedText(), edit->text()); }
    } else {
      EXPECT_TRUE(rec.messages.empty());
      EXPECT_EQ(form.focusWidget(), other);
    }
  }
  std::setlocale(LC_ALL, "C");
  QLocale::setDefault(QLocale::c());
}

// A refused field is named by what its dialog names it by, whatever the layout: its buddy label,
// a label, check box or radio button given with CaptionField (with a heading over it and a unit
// after it), or a name given with NameField; an edit that nothing names, or that only a hidden
// label names, keeps the bare message (as in the test above).
TEST(EditValidation, RefusalsNameTheFieldByItsLabel) {
  QWidget form;
  auto* outer = new QVBoxLayout(&form);
  // A grid of rows: a buddy label whose row holds another label; a buddy label; a label, its
  // edit and a unit label after it; two fields in a row; a label over a column of fields; a
  // heading over two fields and their labels.
  auto* grid = new QGridLayout;
  outer->addLayout(grid);
  auto* buddy = new QLineEdit(&form);
  auto* buddyLabel = new QLabel("&Span L (m):", &form);
  buddyLabel->setBuddy(buddy);
  grid->addWidget(new QLabel("Frame", &form), 0, 0);
  grid->addWidget(buddyLabel, 0, 2);
  grid->addWidget(buddy, 0, 1);
  auto* rowEdit = new QLineEdit(&form);
  auto* heightLabel = new QLabel("Height A", &form);
  heightLabel->setBuddy(rowEdit);
  grid->addWidget(heightLabel, 1, 0);
  grid->addWidget(rowEdit, 1, 1);
  auto* unitEdit = new QLineEdit(&form);
  auto* spacingLabel = new QLabel("Spacing", &form);
  auto* metres = new QLabel("(m)", &form);
  CaptionField(unitEdit, spacingLabel, nullptr, metres);
  grid->addWidget(spacingLabel, 2, 0);
  grid->addWidget(unitEdit, 2, 1);
  grid->addWidget(metres, 2, 2);
  auto* second = new QLineEdit(&form);
  grid->addWidget(new QLabel("X", &form), 3, 0);
  grid->addWidget(new QLineEdit(&form), 3, 1);
  auto* yLabel = new QLabel("<b>Y</b> (cm)", &form);
  yLabel->setBuddy(second);
  grid->addWidget(yLabel, 3, 2);
  grid->addWidget(second, 3, 3);
  auto* column = new QLineEdit(&form);
  auto* factorLabel = new QLabel("Factor", &form);
  CaptionField(column, factorLabel);
  grid->addWidget(factorLabel, 4, 4);
  grid->addWidget(column, 6, 4);
  auto* end = new QLineEdit(&form);
  auto* distanceLabel = new QLabel("Distance", &form);
  auto* endLabel = new QLabel("End", &form);
  CaptionField(end, endLabel, distanceLabel);
  grid->addWidget(distanceLabel, 7, 0, 1, 4);
  grid->addWidget(new QLabel("Start", &form), 8, 0);
  grid->addWidget(new QLineEdit(&form), 8, 1);
  grid->addWidget(endLabel, 8, 2);
  grid->addWidget(end, 8, 3);
  // A form layout (its row label is the field's buddy), a row of widgets with a stretch, a check
  // box that enables its field, a combo box's edit and a field named in code.
  auto* formRows = new QFormLayout;
  outer->addLayout(formRows);
  auto* formEdit = new QLineEdit(&form);
  formRows->addRow("Load && case", formEdit);
  auto* row = new QHBoxLayout;
  outer->addLayout(row);
  auto* boxEdit = new QLineEdit(&form);
  auto* depthLabel = new QLabel("Depth h", &form);
  auto* millimetres = new QLabel("(mm)", &form);
  CaptionField(boxEdit, depthLabel, nullptr, millimetres);
  row->addWidget(new QLabel("Weld", &form));
  row->addWidget(depthLabel);
  row->addStretch();
  row->addWidget(boxEdit);
  row->addWidget(millimetres);
  auto* checkRow = new QHBoxLayout;
  outer->addLayout(checkRow);
  auto* checked = new QLineEdit(&form);
  auto* given = new QCheckBox("Given h (m)", &form);
  CaptionField(checked, given);
  checkRow->addWidget(given);
  checkRow->addWidget(checked);
  auto* combo = new QComboBox(&form);
  combo->setEditable(true);
  auto* comboLabel = new QLabel("Factor y", &form);
  comboLabel->setBuddy(combo);
  outer->addWidget(comboLabel);
  outer->addWidget(combo);
  auto* named = new QLineEdit(&form);
  NameField(named, "#17001:Số nhịp");
  outer->addWidget(named);
  auto* hiddenLabel = new QLabel("Hidden", &form);
  hiddenLabel->hide();
  auto* afterHidden = new QLineEdit(&form);
  CaptionField(afterHidden, hiddenLabel);
  outer->addWidget(hiddenLabel);
  outer->addWidget(afterHidden);

  LoadLanguageTable(kTableEnglish);
  struct Case {
    QLineEdit* edit;
    std::string caption;
  };
  const Case cases[] = {{buddy, "Span L (m)"},       {rowEdit, "Height A"},
                        {unitEdit, "Spacing (m)"},    {second, "Y (cm)"},
                        {column, "Factor"},           {end, "Distance, End"},
                        {formEdit, "Load & case"},
                        {boxEdit, "Depth h (mm)"},    {checked, "Given h (m)"},
                        {combo->lineEdit(), "Factor y"}, {named, "Number of Bays"},
                        {afterHidden, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    EXPECT_EQ(FieldCaption(c.edit), c.caption);
  }
  // The messages in English and in Vietnamese; a name given in code follows the table.
  RecordingMessageSink rec;
  for (const char* text : {"", "x"}) {
    unitEdit->setText(text);
    double v = 0;
    bool ok = true;
    ReadEditReal(unitEdit, v, ok);
    EXPECT_FALSE(ok);
  }
  LoadLanguageTable(kTableVietnamese);
  EXPECT_EQ(FieldCaption(named), "Số nhịp");
  std::int32_t n = 0;
  bool ok = true;
  ReadEditPositiveInt(buddy, n, ok);
  named->setText("0");
  ReadEditPositiveInt(named, n, ok);
  afterHidden->setText("-1");
  ReadEditPositiveInt(afterHidden, n, ok);
  EXPECT_EQ(rec.messages,
            (std::vector<std::string>{"No value has been entered: Spacing (m).",
                                      "Invalid data type: Spacing (m).",
                                      "Bạn chưa vào dữ liệu: Span L (m).",
                                      "Sai kiểu dữ liệu: Số nhịp.", "Sai kiểu dữ liệu"}));
}

TEST(EditValidation, DistancesToRatios) {
  struct Case {
    double length;
    double d[4];
    int failed;
    double r[4];  // NaN: not computed (left as it was)
  };
  const Case cases[] = {
      {4, {1, 2, 5, 3}, 3, {0.25, 0.5, 1.25, kNone}},
      {4, {4, 0, 2, 4}, 0, {1, 0, 0.5, 1}},  // a ratio of exactly 1 is accepted
      {4, {5, 1, 1, 1}, 1, {1.25, kNone, kNone, kNone}},
      {0, {0, 0, 0, 0}, 1, {0, 0, 0, 0}},  // a bar of no length is an input error
      {0, {1, 2, 3, 4}, 1, {0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.length);
    RecordingMessageSink rec;
    double r[4] = {-7, -7, -7, -7};
    int failed = -1;
    DistancesToRatiosOfLength(c.length, r[0], r[1], r[2], r[3], failed, c.d[0], c.d[1], c.d[2],
                              c.d[3]);
    EXPECT_EQ(failed, c.failed);
    for (int i = 0; i < 4; ++i) {
      if (std::isnan(c.r[i])) {
        EXPECT_EQ(r[i], -7) << i;
      } else {
        EXPECT_DOUBLE_EQ(r[i], c.r[i]) << i;
      }
    }
    if (c.failed) {
      EXPECT_EQ(rec.messages, std::vector<std::string>{kMsgBadDistance.vietnamese});
    } else {
      EXPECT_TRUE(rec.messages.empty());
    }
  }
}

}  // namespace
}  // namespace vek
