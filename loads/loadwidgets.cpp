#include "loads/loadwidgets.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace vek {

namespace {

// Selects the text of its edit once a click in it has placed the cursor.
class SelectAllFilter : public QObject {
 public:
  explicit SelectAllFilter(QLineEdit* edit) : QObject(edit), edit_(edit) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (watched == edit_ && e->type() == QEvent::MouseButtonRelease) edit_->selectAll();
    return false;
  }

 private:
  QLineEdit* edit_;
};

}  // namespace

QFont CaseListFont() {
  QFont font("DejaVu Sans Mono");
  font.setStyleHint(QFont::Monospace);
  font.setFixedPitch(true);
  return font;
}

void SelectAllOnClick(QLineEdit* edit) { edit->installEventFilter(new SelectAllFilter(edit)); }

QLabel* NewLabel(QWidget* parent, const char* name, const char* text) {
  auto* l = new QLabel(QString::fromUtf8(text), parent);
  l->setObjectName(name);
  return l;
}

QLineEdit* NewEdit(QWidget* parent, const char* name, const char* text) {
  auto* e = new QLineEdit(QString::fromUtf8(text), parent);
  e->setObjectName(name);
  SelectAllOnClick(e);
  return e;
}

QPushButton* NewButton(QWidget* parent, const char* name, const char* text) {
  auto* b = new QPushButton(QString::fromUtf8(text), parent);
  b->setObjectName(name);
  b->setMinimumWidth(80);
  return b;
}

QRadioButton* NewRadio(QWidget* parent, const char* name, const char* text) {
  auto* r = new QRadioButton(QString::fromUtf8(text), parent);
  r->setObjectName(name);
  return r;
}

QComboBox* NewCombo(QWidget* parent, const char* name) {
  auto* c = new QComboBox(parent);
  c->setObjectName(name);
  return c;
}

}  // namespace vek
