#include "common/ui/editvalidation.h"
#include "common/ui/rangededit.h"

#include <QAbstractSpinBox>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTextDocumentFragment>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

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

// A widget that names the field beside it: a label that shows a text, or a check box or radio
// button (whose text names the value it enables); one the form hides on purpose names nothing.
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

// The layout that holds w as one of its items (searched from the layout of w's parent widget),
// with the item's index; nullptr when no layout holds it.
QLayout* HoldingLayout(QLayout* layout, const QWidget* w, int& index) {
  if (!layout) return nullptr;
  for (int i = 0; i < layout->count(); ++i) {
    QLayoutItem* item = layout->itemAt(i);
    if (item->widget() == w) {
      index = i;
      return layout;
    }
    if (QLayout* found = HoldingLayout(item->layout(), w, index)) return found;
  }
  return nullptr;
}

// The last label of a layout item (a label, or a nested layout holding labels).
const QWidget* LastLabelOf(QLayoutItem* item) {
  if (!item) return nullptr;
  if (const QWidget* l = TextLabel(item->widget())) return l;
  if (QLayout* inner = item->layout())
    for (int i = inner->count() - 1; i >= 0; --i)
      if (const QWidget* l = LastLabelOf(inner->itemAt(i))) return l;
  return nullptr;
}

struct BesideLabels {
  const QWidget* name = nullptr;
  const QWidget* after = nullptr;    // the label right after the field in its row
  const QWidget* heading = nullptr;  // a heading over the field and its label
};

BesideLabels LabelsInGrid(QGridLayout* grid, int index) {
  BesideLabels out;
  int row = 0, col = 0, rowSpan = 0, colSpan = 0;
  grid->getItemPosition(index, &row, &col, &rowSpan, &colSpan);
  int leftCol = -1, aboveRow = -1, afterCol = std::numeric_limits<int>::max();
  const QWidget* above = nullptr;
  struct Heading {
    const QWidget* label;
    int row, col, colSpan;
  };
  std::vector<Heading> headings;  // labels above the field that span several columns
  for (int i = 0; i < grid->count(); ++i) {
    if (i == index) continue;
    const QWidget* l = LastLabelOf(grid->itemAt(i));
    if (!l) continue;
    int r = 0, c = 0, rs = 0, cs = 0;
    grid->getItemPosition(i, &r, &c, &rs, &cs);
    const bool sameRow = r <= row && row < r + rs;
    if (sameRow && c + cs <= col && c > leftCol) {
      leftCol = c;
      out.name = l;
    }
    if (sameRow && c >= col + colSpan && c < afterCol) {
      afterCol = c;
      out.after = l;
    }
    if (c <= col && col < c + cs && r + rs <= row && r > aboveRow) {
      aboveRow = r;
      above = l;
    }
    if (cs > 1 && r + rs <= row && qobject_cast<const QLabel*>(l))
      headings.push_back({l, r, c, cs});
  }
  if (afterCol != col + colSpan) out.after = nullptr;
  if (!out.name) {
    out.name = above;
    return out;
  }
  // A heading spanning the field and its label ("Distance" over "Start" [..] "End" [..]).
  int headingRow = -1;
  for (const Heading& h : headings)
    if (h.col <= leftCol && col < h.col + h.colSpan && h.row > headingRow) {
      headingRow = h.row;
      out.heading = h.label;
    }
  return out;
}

BesideLabels LabelsInBox(QBoxLayout* box, int index) {
  BesideLabels out;
  const bool row = box->direction() == QBoxLayout::LeftToRight ||
                   box->direction() == QBoxLayout::RightToLeft;
  for (int i = index - 1; i >= 0 && !out.name; --i) {
    QLayoutItem* item = box->itemAt(i);
    if (item->spacerItem()) continue;
    out.name = LastLabelOf(item);
    if (!row) break;  // in a column only the item right above
  }
  if (row)
    for (int i = index + 1; i < box->count(); ++i) {
      QLayoutItem* item = box->itemAt(i);
      if (item->spacerItem()) continue;
      out.after = TextLabel(item->widget());
      break;
    }
  return out;
}

BesideLabels LabelsBeside(const QWidget* w) {
  const QWidget* parent = w->parentWidget();
  int index = -1;
  QLayout* layout = parent ? HoldingLayout(parent->layout(), w, index) : nullptr;
  if (!layout) return {};
  if (auto* grid = qobject_cast<QGridLayout*>(layout)) return LabelsInGrid(grid, index);
  if (auto* form = qobject_cast<QFormLayout*>(layout)) {
    BesideLabels out;
    out.name = TextLabel(form->labelForField(const_cast<QWidget*>(w)));
    return out;
  }
  if (auto* box = qobject_cast<QBoxLayout*>(layout)) return LabelsInBox(box, index);
  return {};
}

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

std::string FieldCaption(const QLineEdit* edit) {
  const QVariant given = edit->property(kFieldNameProperty);
  if (given.isValid()) {
    const QString unit = edit->property(kFieldUnitProperty).toString();
    return TaggedCaption(given.toString()) + unit.toStdString();
  }
  const QWidget* named = NamedWidget(edit);
  const BesideLabels beside = LabelsBeside(named);
  const QWidget* label = BuddyLabel(named);
  if (!label) label = beside.name;
  if (!label) return {};
  QString caption = CaptionText(label);
  if (beside.heading && label == beside.name)
    caption = CaptionText(beside.heading) + ", " + caption;
  if (beside.after && beside.after != label) {
    const QString unit = CaptionText(beside.after);
    if (IsUnitText(unit) && !caption.endsWith(unit)) caption += ' ' + unit;
  }
  return caption.toStdString();
}

std::string RefusalMessage(const QLineEdit* edit, bool empty) {
  const std::string caption = FieldCaption(edit);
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

void ReadEditInRange(QLineEdit* edit, double& value, bool& ok, const FieldRange& range) {
  ReadReal(edit, value, ok, Range::Any);
  if (!ok || InFieldRange(value, range)) return;
  ok = false;
  RefuseOutOfRange(edit, range);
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
