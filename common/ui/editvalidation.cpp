#include "common/ui/editvalidation.h"

#include <QEvent>
#include <QLineEdit>
#include <cmath>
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

void Refuse(QLineEdit* edit, bool selectAll) {
  ShowMessageBox(TextOf(selectAll ? kMsgBadInput : kMsgNoInput));
  edit->setFocus(Qt::OtherFocusReason);
  if (selectAll) edit->selectAll();
}

void ReadReal(QLineEdit* edit, double& value, bool& ok, Range range) {
  ok = false;
  const std::string text = edit->text().toStdString();
  if (text.empty()) {
    Refuse(edit, false);
    return;
  }
  const auto v = ParseEditReal(text);
  if (v) value = *v;
  if (!v || !InRange(*v, range)) {
    Refuse(edit, true);
    return;
  }
  ok = true;
}

}  // namespace

void SelectAllOnClick(QLineEdit* edit) { edit->installEventFilter(new SelectAllFilter(edit)); }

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
    Refuse(edit, false);
    return;
  }
  const auto v = ParseEditInt(text);
  if (v) value = *v;
  if (!v || *v < least) {
    Refuse(edit, true);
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
