#include "common/ui/untranslation.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QHash>
#include <QListWidget>
#include <QMetaProperty>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBox>
#include <QTreeWidget>
#include <QWidget>
#include <charconv>
#include <cstring>
#include <limits>

#include "common/globalstate.h"
#include "common/realformat.h"
#include "common/texts.h"

namespace vek {

std::uint8_t LanguageCode = kLanguageVietnamese;

namespace {

std::unique_ptr<TXXForms>& MapPtr() {
  static std::unique_ptr<TXXForms> map;
  return map;
}

void ResetLanguageCode() { LanguageCode = kLanguageVietnamese; }
void ResetTranslationMap() { MapPtr().reset(); }
[[maybe_unused]] const bool kLanguageCodeReset = RegisterStateReset(&ResetLanguageCode);
[[maybe_unused]] const bool kMapReset = RegisterStateReset(&ResetTranslationMap);

// Set on a form once a table has been applied to it.
constexpr const char* kTranslatedMark = "vekTranslated";

// The QString properties that hold user text.
const char* const kTextProperties[] = {"text",   "title",  "windowTitle",     "toolTip",
                                       "statusTip", "whatsThis", "placeholderText", "iconText",
                                       "prefix", "suffix", "specialValueText"};

bool IsTextProperty(const char* name) {
  for (const char* p : kTextProperties)
    if (std::strcmp(p, name) == 0) return true;
  return false;
}

// Splits "kind[index]" into kind and index; false when the name has no such form.
bool SplitItemName(const std::string& name, std::string& kind, int& index) {
  const auto open = name.find('[');
  if (open == std::string::npos || name.size() < open + 3 || name.back() != ']') return false;
  kind = name.substr(0, open);
  const char* first = name.data() + open + 1;
  const char* last = name.data() + name.size() - 1;
  auto res = std::from_chars(first, last, index);
  return res.ec == std::errc() && res.ptr == last && index >= 0;
}

QString ItemText(QObject* c, const std::string& kind, int i) {
  if (kind == "items") {
    if (auto* cb = qobject_cast<QComboBox*>(c)) return i < cb->count() ? cb->itemText(i) : QString();
    if (auto* lw = qobject_cast<QListWidget*>(c))
      return i < lw->count() ? lw->item(i)->text() : QString();
  } else if (kind == "tabText" || kind == "tabToolTip") {
    if (auto* tw = qobject_cast<QTabWidget*>(c); tw && i < tw->count())
      return kind == "tabText" ? tw->tabText(i) : tw->tabToolTip(i);
  } else if (kind == "itemText") {
    if (auto* tb = qobject_cast<QToolBox*>(c); tb && i < tb->count()) return tb->itemText(i);
  } else if (kind == "header") {
    if (auto* tr = qobject_cast<QTreeWidget*>(c); tr && tr->headerItem() && i < tr->columnCount())
      return tr->headerItem()->text(i);
  } else if (kind == "hHeader" || kind == "vHeader") {
    if (auto* tb = qobject_cast<QTableWidget*>(c)) {
      QTableWidgetItem* it = kind == "hHeader" ? tb->horizontalHeaderItem(i) : tb->verticalHeaderItem(i);
      if (it) return it->text();
    }
  }
  return QString();
}

void SetItemText(QObject* c, const std::string& kind, int i, const QString& t) {
  if (kind == "items") {
    if (auto* cb = qobject_cast<QComboBox*>(c); cb && i < cb->count()) cb->setItemText(i, t);
    if (auto* lw = qobject_cast<QListWidget*>(c); lw && i < lw->count()) lw->item(i)->setText(t);
  } else if (kind == "tabText" || kind == "tabToolTip") {
    if (auto* tw = qobject_cast<QTabWidget*>(c); tw && i < tw->count()) {
      if (kind == "tabText")
        tw->setTabText(i, t);
      else
        tw->setTabToolTip(i, t);
    }
  } else if (kind == "itemText") {
    if (auto* tb = qobject_cast<QToolBox*>(c); tb && i < tb->count()) tb->setItemText(i, t);
  } else if (kind == "header") {
    if (auto* tr = qobject_cast<QTreeWidget*>(c); tr && tr->headerItem() && i < tr->columnCount())
      tr->headerItem()->setText(i, t);
  } else if (kind == "hHeader" || kind == "vHeader") {
    if (auto* tb = qobject_cast<QTableWidget*>(c)) {
      QTableWidgetItem* it = kind == "hHeader" ? tb->horizontalHeaderItem(i) : tb->verticalHeaderItem(i);
      if (it) it->setText(t);
    }
  }
}

void AddItemNames(QObject* c, std::vector<std::string>& out) {
  auto add = [&out](const char* kind, int n) {
    for (int i = 0; i < n; ++i) out.push_back(std::string(kind) + "[" + std::to_string(i) + "]");
  };
  if (auto* cb = qobject_cast<QComboBox*>(c)) add("items", cb->count());
  if (auto* lw = qobject_cast<QListWidget*>(c)) add("items", lw->count());
  if (auto* tw = qobject_cast<QTabWidget*>(c)) {
    add("tabText", tw->count());
    add("tabToolTip", tw->count());
  }
  if (auto* tb = qobject_cast<QToolBox*>(c)) add("itemText", tb->count());
  if (auto* tr = qobject_cast<QTreeWidget*>(c)) add("header", tr->headerItem() ? tr->columnCount() : 0);
  if (auto* tb = qobject_cast<QTableWidget*>(c)) {
    add("hHeader", tb->columnCount());
    add("vHeader", tb->rowCount());
  }
}

QWidget* OwnerForm(const QObject* o) {
  for (QObject* p = o->parent(); p; p = p->parent()) {
    if (p->isWidgetType()) {
      auto* w = static_cast<QWidget*>(p);
      if (IsForm(w)) return w;
    }
  }
  return nullptr;
}

}  // namespace

QString TextQ(std::int32_t id) { return QString::fromStdString(GetText(id)); }

QString TaggedText(int id, const char* text) {
  const QString t = QString::fromUtf8(text);
  return id ? QStringLiteral("#%1:").arg(id) + t : t;
}

void MarkAsForm(QWidget* widget) { widget->setProperty("vekForm", true); }

bool IsForm(const QWidget* w) {
  if (!w) return false;
  if (w->property("vekForm").toBool()) return true;
  if (!w->isWindow()) return false;
  const auto type = w->windowType();
  if (type == Qt::Popup || type == Qt::ToolTip || type == Qt::Desktop) return false;
  return w->parentWidget() == nullptr || qobject_cast<const QDialog*>(w) != nullptr;
}

QList<QWidget*> ScreenForms() {
  QList<QWidget*> forms;
  if (!qApp) return forms;
  for (QWidget* w : QApplication::allWidgets())
    if (IsForm(w)) forms.push_back(w);
  return forms;
}

QList<QObject*> OwnedComponents(QWidget* form) {
  QList<QObject*> out;
  for (QObject* c : form->findChildren<QObject*>()) {
    // A form over another form (a dialog of the main window) is a form of its own.
    if (c->isWidgetType() && IsForm(static_cast<QWidget*>(c))) continue;
    if (OwnerForm(c) == form) out.push_back(c);
  }
  return out;
}

std::string FormName(const QWidget* form) {
  const QString n = form->objectName();
  return n.isEmpty() ? std::string(form->metaObject()->className()) : n.toStdString();
}

std::vector<std::string> TextPropertyNames(QObject* c) {
  std::vector<std::string> out;
  const QMetaObject* mo = c->metaObject();
  for (int i = 0; i < mo->propertyCount(); ++i) {
    const QMetaProperty p = mo->property(i);
    if (p.typeId() == QMetaType::QString && p.isReadable() && p.isWritable() &&
        IsTextProperty(p.name()))
      out.emplace_back(p.name());
  }
  AddItemNames(c, out);
  return out;
}

QString GetStrPropByName(QObject* c, const std::string& name) {
  std::string kind;
  int index = 0;
  if (SplitItemName(name, kind, index)) return ItemText(c, kind, index);
  const int i = c->metaObject()->indexOfProperty(name.c_str());
  if (i < 0 || c->metaObject()->property(i).typeId() != QMetaType::QString) return QString();
  return c->property(name.c_str()).toString();
}

void SetStrPropByName(QObject* c, const std::string& name, const QString& text) {
  std::string kind;
  int index = 0;
  if (SplitItemName(name, kind, index)) {
    SetItemText(c, kind, index, text);
    return;
  }
  const int i = c->metaObject()->indexOfProperty(name.c_str());
  if (i < 0) return;
  const QMetaProperty p = c->metaObject()->property(i);
  if (p.typeId() != QMetaType::QString || !p.isWritable()) return;
  p.write(c, text);
}

void TakeTextTag(QObject* c, TXXComponent& entry, const std::string& propName,
                 const QString& value) {
  if (value.size() <= 3 || value[0] != QLatin1Char('#')) return;
  const auto colon = value.indexOf(QLatin1Char(':'));
  if (colon < 2) return;
  const auto id = ParseInt(value.mid(1, colon - 1).toStdString());
  std::int32_t textId = 0;
  if (id && *id >= std::numeric_limits<std::int32_t>::min() &&
      *id <= std::numeric_limits<std::int32_t>::max())
    textId = static_cast<std::int32_t>(*id);
  entry.Add({propName, textId});
  SetStrPropByName(c, propName, value.mid(colon + 1));
}

void ScanTextProperties(QObject* c, TXXComponent& entry) {
  for (const auto& name : TextPropertyNames(c)) TakeTextTag(c, entry, name, GetStrPropByName(c, name));
}

std::unique_ptr<TXXComponent> NewTextEntry(QObject* c) {
  auto entry = std::make_unique<TXXComponent>(c->objectName().toStdString());
  ScanTextProperties(c, *entry);
  return entry;
}

void BuildTranslationMap() {
  auto& map = MapPtr();
  if (!map) map = std::make_unique<TXXForms>();
  for (QWidget* form : ScreenForms()) {
    const std::string name = FormName(form);
    auto rec = std::make_unique<TXXForm>(name);
    rec->SelfEntry = NewTextEntry(form);
    rec->SelfEntry->Name = name;
    int unnamed = 0;
    for (QObject* c : OwnedComponents(form)) {
      auto entry = NewTextEntry(c);
      if (entry->Count() == 0) continue;
      if (entry->Name.empty()) {
        entry->Name = "tagged_" + std::to_string(++unnamed);
        c->setObjectName(QString::fromStdString(entry->Name));
      }
      rec->Add(std::move(entry));
    }
    if (!map->FindByName(name)) map->Add(std::move(rec));
  }
}

void ApplyTextsToComponent(QObject* c, const TXXComponent& entry) {
  for (int i = 0; i < entry.Count(); ++i) {
    const auto& p = entry.Items(i);
    const std::string text = GetText(p.TextId);
    if (!text.empty()) SetStrPropByName(c, p.PropName, QString::fromStdString(text));
  }
}

void ApplyTextsToForm(QWidget* form) {
  const auto& map = MapPtr();
  if (!map) return;
  form->setProperty(kTranslatedMark, true);
  const TXXForm* rec = map->FindByName(FormName(form));
  if (!rec) return;
  ApplyTextsToComponent(form, *rec->SelfEntry);
  if (rec->Count() == 0) return;
  QHash<QString, QObject*> byName;
  for (QObject* c : OwnedComponents(form)) {
    const QString n = c->objectName();
    if (!n.isEmpty() && !byName.contains(n)) byName.insert(n, c);
  }
  for (int i = 0; i < rec->Count(); ++i) {
    const TXXComponent& entry = rec->Items(i);
    if (QObject* c = byName.value(QString::fromStdString(entry.Name), nullptr))
      ApplyTextsToComponent(c, entry);
  }
}

void ApplyTextsToAllForms() {
  if (!MapPtr()) return;
  for (QWidget* form : ScreenForms()) ApplyTextsToForm(form);
}

void SetLanguage(std::uint8_t table) {
  LoadLanguageTable(table == 0 ? kTableVietnamese : table);
  ApplyTextsToAllForms();
}

void TranslateNewForm() {
  BuildTranslationMap();
  if (LanguageCode != kLanguageVietnamese && LanguageCode != kLanguageEnglish) return;
  LoadLanguageTable(LanguageCode == kLanguageVietnamese ? kTableVietnamese : kTableEnglish);
  // Only the forms that have not had a table yet, the one being made among them: a form already
  // open keeps the texts its caller wrote into it (a save dialog's title and Save button while a
  // message box comes up over it).
  for (QWidget* form : ScreenForms())
    if (!form->property(kTranslatedMark).toBool()) ApplyTextsToForm(form);
}

const TXXForms* TranslationMap() { return MapPtr().get(); }

void FreeTranslationMap() { MapPtr().reset(); }

}  // namespace vek
