#include "designcheck/datamodel.h"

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

std::uint16_t KnutIndexByNumber(std::int32_t number) {
  for (std::size_t i = 1; i <= Lib.Nodes.Count(); ++i)
    if (Lib.Nodes[i].Number == number) return static_cast<std::uint16_t>(i);
  return 0;
}

std::uint16_t KptIndexByNumber(std::int32_t number) {
  for (std::size_t i = 1; i <= Lib.Members.Count(); ++i)
    if (Lib.Members[i].Number == number) return static_cast<std::uint16_t>(i);
  return 0;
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
