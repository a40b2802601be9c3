#include "model/modelfile_targets.h"

#include "common/realformat.h"

namespace vek {

template <class Items>
NumberIndex NumberIndex::Of(const Items& items) {
  NumberIndex index;
  index.first_.assign(static_cast<std::size_t>(kMaxNumber) + 1, -1);
  index.count_ = items.size();
  for (std::size_t i = items.size(); i-- > 0;)
    index.first_[items[i].Number] = static_cast<std::int32_t>(i);
  return index;
}

NumberIndex NumberIndex::OfNodes() {
  NumberIndex index = Of(Model().Nodes);
  index.missingMessage_ = kMsgNoSuchNode;
  return index;
}

NumberIndex NumberIndex::OfBars() {
  NumberIndex index = Of(Model().Bars);
  index.missingMessage_ = kMsgNoSuchBar;
  return index;
}

std::optional<std::size_t> NumberIndex::Find(std::int64_t number) const {
  if (number < 0 || number > kMaxNumber) return std::nullopt;
  const std::int32_t i = first_[static_cast<std::size_t>(number)];
  if (i < 0) return std::nullopt;
  return static_cast<std::size_t>(i);
}

void ListTargets(std::string_view list, const NumberIndex& index, std::vector<std::size_t>& out) {
  out.clear();
  std::size_t b = 0, e = list.size();
  while (b < e && list[b] == ' ') ++b;
  while (e > b && list[e - 1] == ' ') --e;
  list = list.substr(b, e - b);
  if (list == "TC") {
    out.reserve(index.Count());
    for (std::size_t i = 0; i < index.Count(); ++i) out.push_back(i);
    return;
  }
  while (!list.empty()) {
    const auto comma = list.find(',');
    const std::string_view item = comma == std::string_view::npos ? list : list.substr(0, comma);
    const auto number = ParseInt(item);
    if (!number) throw ModelReadError(kMsgNotANumber);
    const auto i = index.Find(*number);
    if (!i) throw ModelReadError(index.MissingMessage());
    out.push_back(*i);
    if (comma == std::string_view::npos) break;
    list = list.substr(comma + 1);
  }
}

}  // namespace vek
