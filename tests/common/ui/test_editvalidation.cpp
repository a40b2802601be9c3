#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QLocale>
#include <QVBoxLayout>
#include <QWidget>
#include <clocale>
#include <cmath>
#include <limits>
#include <cstdint>

#include "common/messagesink.h"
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
