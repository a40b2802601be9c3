#include "designcheck/datamodel.h"

#include <unordered_map>

#include "common/companion.h"
#include "common/globalstate.h"
#include "common/messagesink.h"
#include "designcheck/steeltables.h"
#include "designcheck/toolkit.h"

namespace vek::dc {

LibraryState Lib;

namespace {
[[maybe_unused]] const bool kLibraryStateReset = RegisterStateReset(&ResetLibraryState);
}  // namespace

void ResetLibraryState() {
  Lib = LibraryState{};
  ResetSteelTables();
  ClearSplitBuffers();
}

void PooledName::Set(std::string_view text) {
  auto& table = Lib.SetNameTable;
  if (id_ < table.size() && text == table[id_]) return;
  if (text.empty()) {
    id_ = 0;
    return;
  }
  const auto [it, added] =
      Lib.SetNameIds.try_emplace(std::string(text), static_cast<std::uint32_t>(table.size()));
  if (added) table.emplace_back(text);
  id_ = it->second;
}

const std::string& PooledName::Text() const { return Lib.SetNameTable.at(id_); }

namespace {

// The index of the first record of each number of a list, made again when records are added or
// removed. The readers number a record as they add it; a record renumbered in place later is still
// found (a hit is confirmed against the record, anything else falls back to the search from the
// top), though of two records renumbered in place to one number the index may give the later.
template <class T>
class NumberIndex {
 public:
  std::uint16_t Find(const OneBasedList<T>& list, std::int32_t number) {
    if (generation_ != list.Generation()) {
      first_.clear();
      first_.reserve(list.Count());
      for (std::size_t i = 1; i <= list.Count(); ++i)
        first_.emplace(static_cast<std::int32_t>(list[i].Number), static_cast<std::uint16_t>(i));
      generation_ = list.Generation();
    }
    if (const auto it = first_.find(number); it != first_.end() && list[it->second].Number == number)
      return it->second;
    for (std::size_t i = 1; i <= list.Count(); ++i)
      if (list[i].Number == number) return static_cast<std::uint16_t>(i);
    return 0;
  }

 private:
  std::uint64_t generation_ = 0;
  std::unordered_map<std::int32_t, std::uint16_t> first_;
};

NumberIndex<Knut> gNodeIndex;
NumberIndex<Kpt> gMemberIndex;

}  // namespace

std::uint16_t KnutIndexByNumber(std::int32_t number) { return gNodeIndex.Find(Lib.Nodes, number); }

std::uint16_t KptIndexByNumber(std::int32_t number) {
  return gMemberIndex.Find(Lib.Members, number);
}

bool FindMemberByNumber(std::int32_t number, std::uint16_t& index) {
  index = KptIndexByNumber(number);
  return index != 0;
}

bool FindNodeByNumber(std::int32_t number, std::uint16_t& index) {
  index = KnutIndexByNumber(number);
  return index != 0;
}

std::string CompanionPath(std::string_view ext) {
  if (Lib.ModelPath.empty()) {
    ShowMessageBox("Tên tệp tin không hợp lệ!");
    return CanonicalExtension(ext);
  }
  return Companion(Lib.ModelPath, ext);
}

}  // namespace vek::dc
