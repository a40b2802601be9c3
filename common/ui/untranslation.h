// Form translation. Forms are designed with Vietnamese default texts; a text property that
// follows the language holds a tag "#id:default text" when the form is built. On creation a form
// records and strips its tags (BuildTranslationMap) and the current language is applied to it
// (TranslateNewForm); a switch of language applies the new one to every open form (SetLanguage).
// Texts in the program are UTF-8; QString only at the Qt boundary.
//
// A "form" is a top-level window without a parent widget, any QDialog, or a widget marked with
// MarkAsForm. Its "components" are the QObjects below it that belong to no nearer form, in
// findChildren order; they are known by objectName. A tagged component without a name is given
// one ("tagged_<n>", numbered in scan order) so that later applications find it.
//
// Properties that take part: the QString properties text, title, windowTitle, toolTip, statusTip,
// whatsThis, placeholderText, iconText, prefix, suffix and specialValueText, and item texts under
// the names "items[i]" (combo box and list widget), "tabText[i]" and "tabToolTip[i]" (tab widget),
// "itemText[i]" (tool box), "header[i]" (tree widget) and "hHeader[i]"/"vHeader[i]" (table widget).
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <QList>
#include <QString>

#include "common/ui/untransobj.h"

class QObject;
class QWidget;

namespace vek {

// The user language: 1 Vietnamese (the default), 2 English. The main window sets it from
// "Vek.ini" and its language commands change it.
extern std::uint8_t LanguageCode;

// Records and strips the tags of every open form. Only the first entry per form name is kept:
// a form created again under the same name is stripped and finds the entry of its first creation.
void BuildTranslationMap();

// Loads the text table (0 is taken as 2, Vietnamese) and re-applies it to every open form.
void SetLanguage(std::uint8_t table);

// What every translated form does at the end of its construction: BuildTranslationMap, then
// loads table 2 when LanguageCode is 1, table 1 when it is 2 (nothing otherwise) and applies it
// to the forms that have had no table applied yet: the new form, not the forms already open.
void TranslateNewForm();

void ApplyTextsToAllForms();
void ApplyTextsToForm(QWidget* form);
// Sets each property of the entry whose text id has a non-empty text in the current table.
void ApplyTextsToComponent(QObject* component, const TXXComponent& entry);

// A new entry named after the component, filled by ScanTextProperties.
std::unique_ptr<TXXComponent> NewTextEntry(QObject* component);
void ScanTextProperties(QObject* component, TXXComponent& entry);
// Records and strips a tag when value is one: more than 3 characters, '#' first and the first
// ':' at the third character or later; the id between them, 0 when not a number.
void TakeTextTag(QObject* component, TXXComponent& entry, const std::string& propName,
                 const QString& value);
// Sets a text property (or item text) by name; nothing when the component has no such property.
void SetStrPropByName(QObject* component, const std::string& propName, const QString& text);
// Reads a text property (or item text) by name; a null QString when there is none.
QString GetStrPropByName(QObject* component, const std::string& propName);
// The names of the text properties and item texts of a component, in scan order.
std::vector<std::string> TextPropertyNames(QObject* component);

// The map (nullptr before the first BuildTranslationMap) and its release at program end.
const TXXForms* TranslationMap();
void FreeTranslationMap();

// Forms and their components, as the translation sees them.
void MarkAsForm(QWidget* widget);
bool IsForm(const QWidget* widget);
QList<QWidget*> ScreenForms();
QList<QObject*> OwnedComponents(QWidget* form);
std::string FormName(const QWidget* form);

// A text with its tag: "#id:" followed by the default text (UTF-8); id 0 leaves it untagged.
QString TaggedText(int id, const char* text);

// GetText as a QString.
QString TextQ(std::int32_t id);

}  // namespace vek
