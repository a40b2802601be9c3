#include "common/ui/editvalidation.h"
#include "common/ui/rangededit.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTextDocumentFragment>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "common/messagesink.h"
#include "common/realformat.h"

namespace vek {

namespace {

class SelectAllFilter : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() == QEvent::MouseButtonRelease)
      if (auto* edit = qobject_cast<QLineEdit*>(watched)) edit->selectAll();
    return false;
  }
};

// Leading blanks are allowed; a trailing or embedded blank, tab or line end is not.
std::optional<std::string_view> NumberText(std::string_view t) {
  while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
  if (t.empty()) return std::nullopt;
  for (char c : t)
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') return std::nullopt;
  return t;
}

enum class Range { Any, Positive, NonNegative, Fraction };

bool InRange(double v, Range r) {
  switch (r) {
    case Range::Any: return true;
    case Range::Positive: return v > 0;
    case Range::NonNegative: return v >= 0;
    case Range::Fraction: return v >= 0 && v <= 1;
  }
  return false;
}

// ---- The caption of a field ----

constexpr const char* kFieldNameProperty = "vekFieldName";
constexpr const char* kFieldUnitProperty = "vekFieldUnit";
// What CaptionField gives a field besides its buddy label.
constexpr const char* kCaptionProperty = "vekCaption";
constexpr const char* kHeadingProperty = "vekCaptionHeading";
constexpr const char* kUnitProperty = "vekCaptionUnit";

// A widget CaptionField gave the field under the property, if it is still there.
const QWidget* PartOfCaption(const QWidget* field, const char* property) {
  return field->property(property).value<QPointer<QWidget>>().data();
}

// A widget that can name a field: a label that shows a text, or a check box or radio button
// (whose text names the value it enables); one the form hides on purpose names nothing.
const QWidget* TextLabel(const QWidget* w) {
  if (!w || (w->isHidden() && w->testAttribute(Qt::WA_WState_ExplicitShowHide))) return nullptr;
  if (const auto* l = qobject_cast<const QLabel*>(w))
    return l->text().trimmed().isEmpty() ? nullptr : w;
  if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w))
    return static_cast<const QAbstractButton*>(w)->text().trimmed().isEmpty() ? nullptr : w;
  return nullptr;
}

// A naming widget's text as a caption: plain text, the mnemonic '&' gone ("&&" is one '&'),
// blanks simplified, no closing ':'.
QString CaptionText(const QWidget* w) {
  QString t;
  if (const auto* l = qobject_cast<const QLabel*>(w)) {
    t = l->text();
    if (l->textFormat() == Qt::RichText ||
        (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(t)))
      t = QTextDocumentFragment::fromHtml(t).toPlainText();
  } else if (const auto* b = qobject_cast<const QAbstractButton*>(w)) {
    t = b->text();
  }
  QString out;
  for (qsizetype i = 0; i < t.size(); ++i) {
    if (t[i] == '&' && i + 1 < t.size()) ++i;
    out += t[i];
  }
  out = out.simplified();
  while (out.endsWith(':')) out.chop(1);
  return out.trimmed();
}

// A text that holds only a unit in brackets: "(m)", "(kN/cm2)", "[T]".
bool IsUnitText(const QString& t) {
  return t.size() >= 3 && t.size() <= 16 &&
         ((t.front() == '(' && t.back() == ')') || (t.front() == '[' && t.back() == ']'));
}

// The widget a label names when the line edit is the text part of a combo box or spin box.
const QWidget* NamedWidget(const QLineEdit* edit) {
  const QWidget* p = edit->parentWidget();
  if (qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p)) return p;
  return edit;
}

// The label whose buddy is w.
const QWidget* BuddyLabel(const QWidget* w) {
  const QWidget* window = w->window();
  for (const QLabel* l : window->findChildren<const QLabel*>())
    if (l->buddy() == w && TextLabel(l)) return l;
  return nullptr;
}

// The text of a tag "#id:text" in the current table (the text itself when the table lacks id).
std::string TaggedCaption(const QString& tagged) {
  const std::string t = tagged.toStdString();
  const auto colon = t.find(':');
  if (t.size() > 1 && t[0] == '#' && colon != std::string::npos && colon > 1) {
    const int id = std::atoi(t.substr(1, colon - 1).c_str());
    return TextOr(id, t.substr(colon + 1));
  }
  return t;
}

void ReadReal(QLineEdit* edit, double& value, bool& ok, Range range) {
  ok = false;
  const std::string text = edit->text().toStdString();
  if (text.empty()) {
    RefuseField(edit, true);
    return;
  }
  const auto v = ParseEditReal(text);
  if (v) value = *v;
  if (!v || !InRange(*v, range)) {
    RefuseField(edit, false);
    return;
  }
  ok = true;
}

}  // namespace

void SelectAllOnClick(QLineEdit* edit) { edit->installEventFilter(new SelectAllFilter(edit)); }

void NameField(QLineEdit* edit, const char* taggedText, const std::string& unit) {
  edit->setProperty(kFieldNameProperty, QString::fromUtf8(taggedText));
  edit->setProperty(kFieldUnitProperty, QString::fromStdString(unit));
}

void CaptionField(QWidget* field, QWidget* caption, QLabel* heading, QLabel* unit) {
  const auto keep = [field](const char* property, QWidget* part) {
    if (part) field->setProperty(property, QVariant::fromValue(QPointer<QWidget>(part)));
  };
  keep(kCaptionProperty, caption);
  keep(kHeadingProperty, heading);
  keep(kUnitProperty, unit);
}

std::string FieldCaption(const QLineEdit* edit) {
  const QVariant given = edit->property(kFieldNameProperty);
  if (given.isValid()) {
    const QString unit = edit->property(kFieldUnitProperty).toString();
    return TaggedCaption(given.toString()) + unit.toStdString();
  }
  const QWidget* field = NamedWidget(edit);
  const QWidget* label = BuddyLabel(field);
  if (!label) label = TextLabel(PartOfCaption(field, kCaptionProperty));
  if (!label) return {};
  QString caption = CaptionText(label);
  if (const QWidget* heading = TextLabel(PartOfCaption(field, kHeadingProperty)))
    caption = CaptionText(heading) + ", " + caption;
  if (const QWidget* after = TextLabel(PartOfCaption(field, kUnitProperty))) {
    const QString unit = CaptionText(after);
    if (IsUnitText(unit) && !caption.endsWith(unit)) caption += ' ' + unit;
  }
  return caption.toStdString();
}

bool HasDecimalComma(std::string_view text) {
  if (text.find(',') == std::string_view::npos || ParseEditReal(text)) return false;
  std::string pointed(text);
  std::replace(pointed.begin(), pointed.end(), ',', '.');
  return ParseEditReal(pointed).has_value();
}

std::string RefusalMessage(const QLineEdit* edit, bool empty) {
  const std::string caption = FieldCaption(edit);
  if (const std::string text = edit->text().toStdString();
      !empty && !caption.empty() && HasDecimalComma(text))
    return FormatTextOf(kMsgDecimalComma, {caption, text});
  if (caption.empty()) return TextOf(empty ? kMsgNoInput : kMsgBadInput);
  return FormatTextOf(empty ? kMsgNoInputIn : kMsgBadInputIn, {caption});
}

void RefuseField(QLineEdit* edit, bool empty) {
  ShowMessageBox(RefusalMessage(edit, empty));
  edit->setFocus(Qt::OtherFocusReason);
  if (!empty) edit->selectAll();
}

std::string OutOfRangeMessage(const QLineEdit* edit, const FieldRange& range) {
  std::string caption = FieldCaption(edit);
  if (caption.empty()) caption = range.key;
  return FormatTextOf(kMsgOutOfRangeIn, {caption, FieldRangeText(range)});
}

void RefuseOutOfRange(QLineEdit* edit, const FieldRange& range) {
  ShowMessageBox(OutOfRangeMessage(edit, range));
  edit->setFocus(Qt::OtherFocusReason);
  edit->selectAll();
}

std::string DecimalCommaMessage(const QLineEdit* edit, const FieldRange& range) {
  std::string caption = FieldCaption(edit);
  if (caption.empty()) caption = range.key;
  return FormatTextOf(kMsgDecimalCommaIn,
                      {caption, edit->text().toStdString(), FieldRangeText(range)});
}

void RefuseChoice(QLineEdit* edit, const std::string& choices) {
  ShowMessageBox(
      FormatTextOf(kMsgNotAChoiceIn, {FieldCaption(edit), edit->text().toStdString(), choices}));
  edit->setFocus(Qt::OtherFocusReason);
  edit->selectAll();
}

void ReadEditInRange(QLineEdit* edit, double& value, bool& ok, const FieldRange& range) {
  if (HasDecimalComma(edit->text().toStdString())) {
    ok = false;
    ShowMessageBox(DecimalCommaMessage(edit, range));
    edit->setFocus(Qt::OtherFocusReason);
    edit->selectAll();
    return;
  }
  ReadReal(edit, value, ok, Range::Any);
  if (!ok || InFieldRange(value, range)) return;
  ok = false;
  RefuseOutOfRange(edit, range);
}

void ReadEditInRange(QLineEdit* edit, double& value, bool& ok, const FieldRange& range,
                     int decimals) {
  double typed = 0;
  ReadEditInRange(edit, typed, ok, range);
  if (!ok) return;
  const double scale = std::pow(10.0, decimals);
  const double kept = std::round(typed * scale) / scale;
  if (std::fabs(kept - typed) > 1e-9 * std::max(1.0, std::fabs(typed))) {
    ok = false;
    std::string caption = FieldCaption(edit);
    if (caption.empty()) caption = range.key;
    ShowMessageBox(FormatTextOf(kMsgTooManyDecimals, {caption, edit->text().trimmed().toStdString(),
                                                      std::to_string(decimals)}));
    edit->setFocus(Qt::OtherFocusReason);
    edit->selectAll();
    return;
  }
  value = typed;
}

std::string NameRefusal(const QLineEdit* edit, const std::string& name) {
  const NameCheck check = CheckModelName(name);
  std::string caption = FieldCaption(edit);
  switch (check.fault) {
    case NameFault::None: return {};
    case NameFault::Blank: return FormatTextOf(kMsgNameBlank, {caption, name});
    case NameFault::TooLong:
      return FormatTextOf(kMsgNameTooLong, {caption, name, std::to_string(kMaxModelNameLength)});
    case NameFault::NotInCodePage:
      return FormatTextOf(kMsgNameNotInCodePage, {caption, name, check.character});
    case NameFault::CommentStart: return FormatTextOf(kMsgNameCommentStart, {caption, name});
    case NameFault::Separator:
      return FormatTextOf(kMsgNameSeparator, {caption, name, check.character});
  }
  return {};
}

bool ReadEditName(QLineEdit* edit, std::string& name) {
  name = edit->text().trimmed().toStdString();
  const std::string why = NameRefusal(edit, name);
  if (why.empty()) return true;
  ShowMessageBox(why);
  edit->setFocus(Qt::OtherFocusReason);
  edit->selectAll();
  return false;
}

bool ReadEditsInRange(std::initializer_list<RangedField> fields) {
  for (const RangedField& f : fields) {
    bool ok = false;
    ReadEditInRange(f.edit, *f.value, ok, f.range);
    if (!ok) return false;
  }
  return true;
}

std::optional<double> ParseEditReal(std::string_view text) {
  const auto t = NumberText(text);
  if (!t) return std::nullopt;
  return ParseReal(*t);
}

std::optional<std::int32_t> ParseEditInt(std::string_view text) {
  const auto t = NumberText(text);
  if (!t) return std::nullopt;
  const auto v = ParseInt(*t);
  if (!v || *v < std::numeric_limits<std::int32_t>::min() ||
      *v > std::numeric_limits<std::int32_t>::max())
    return std::nullopt;
  return static_cast<std::int32_t>(*v);
}

void ReadEditReal(QLineEdit* e, double& v, bool& ok) { ReadReal(e, v, ok, Range::Any); }
void ReadEditPositiveReal(QLineEdit* e, double& v, bool& ok) { ReadReal(e, v, ok, Range::Positive); }
void ReadEditNonNegReal(QLineEdit* e, double& v, bool& ok) { ReadReal(e, v, ok, Range::NonNegative); }
void ReadEditFraction(QLineEdit* e, double& v, bool& ok) { ReadReal(e, v, ok, Range::Fraction); }

namespace {

void ReadInt(QLineEdit* edit, std::int32_t& value, bool& ok, std::int32_t least) {
  ok = false;
  const std::string text = edit->text().toStdString();
  if (text.empty()) {
    RefuseField(edit, true);
    return;
  }
  const auto v = ParseEditInt(text);
  if (v) value = *v;
  if (!v || *v < least) {
    RefuseField(edit, false);
    return;
  }
  ok = true;
}

}  // namespace

void ReadEditNonNegInt(QLineEdit* edit, std::int32_t& value, bool& ok) {
  ReadInt(edit, value, ok, 0);
}
void ReadEditPositiveInt(QLineEdit* edit, std::int32_t& value, bool& ok) {
  ReadInt(edit, value, ok, 1);
}

void DistancesToRatiosOfLength(double length, double& r1, double& r2, double& r3, double& r4,
                               int& failed, double d1, double d2, double d3, double d4) {
  failed = 0;
  if (!(length > 0) || !std::isfinite(length)) {
    r1 = r2 = r3 = r4 = 0;
    failed = 1;
  } else {
    double* const r[4] = {&r1, &r2, &r3, &r4};
    const double d[4] = {d1, d2, d3, d4};
    for (int i = 0; i < 4; ++i) {
      *r[i] = d[i] / length;
      if (*r[i] > 1) {
        failed = i + 1;
        break;
      }
    }
  }
  if (failed != 0) ShowMessageBox(TextOf(kMsgBadDistance));
}

}  // namespace vek
