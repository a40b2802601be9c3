// What the design-type and check-type parameter dialogs share: the list of rolled sections, the
// reading of the chosen one, the thickness list, the unique-name test, storing an entry, the new entries and the
// texts of their messages.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "model/globalmodel.h"

class QLineEdit;
class QListWidget;

namespace vek {

inline constexpr int kTextNoTypeName = 13819;      // "Thiếu tên kiểu thiết kế thép"
inline constexpr int kTextTypeNameTaken = 13820;   // "Tên kiểu thiết kế thép đã tồn tại, ..."
inline constexpr int kTextNoRolledSection = 13830; // "Chưa chọn tiết diện thép định hình"

// Clears the list and fills it with the choices, none selected.
void FillRolledList(QListWidget* list, const std::vector<std::string>& choices);

// The section of the chosen row as stored in KTD: "I" and the row name in capitals, as the model
// file gives every text back. No row chosen: the message kTextNoRolledSection, the focus on the
// list, false.
bool ReadRolledChoice(QListWidget* list, const std::vector<std::string>& choices,
                      std::string& ktd);

// The plate thickness list of a design type: empty, "TD" (any thickness) or whole numbers (mm)
// of at least 0 separated by ","; anything else (a blank, an empty item, a letter) is refused with
// "Sai kiểu dữ liệu", the focus and the text selected.
bool ThicknessListReads(QLineEdit* edit);
bool IsThicknessList(const std::string& text);

// The message kTextTypeNameTaken, the focus on the name edit.
void ShowTypeNameTaken(QLineEdit* nameEdit);

// No entry of the list other than entry skip (counted from 1; 0 skips none) has this name (exact
// comparison).
template <class Table>
bool NameIsFree(const Table& table, const std::string& name, std::size_t skip) {
  for (std::size_t i = 0; i < table.size(); ++i)
    if (i + 1 != skip && table[i].Name == name) return false;
  return true;
}

// Puts the entry the dialog read into the working list under its name: over entry editIndex
// (counted from 1) when editing, where OldName keeps the previous name for the commit, else as a
// new entry whose OldName is its name. A name another entry has is refused with the message
// kTextTypeNameTaken and the focus on the name edit; false then.
template <class Table, class Entry>
bool StoreTypeEntry(Table& work, Entry entry, const std::string& name, std::size_t editIndex,
                    QLineEdit* nameEdit) {
  if (!NameIsFree(work, name, editIndex)) {
    ShowTypeNameTaken(nameEdit);
    return false;
  }
  entry.Name = name;
  if (editIndex != 0) {
    work.At1(editIndex) = entry;
  } else {
    entry.OldName = name;
    work.push_back(entry);
  }
  return true;
}

// A new entry before the dialog gives it its values: zero sizes and proportions, any thickness.
TTKeThep NewDesignType();
TKTraThep NewCheckType();

}  // namespace vek
