// The position in a list of frames of the first frame with each number, for the writers that
// look up every element of the model.
#pragma once
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "run/analysismodel.h"

namespace vek {

class FirstFrameIndex {
 public:
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

  // Numbers from 0 to a few times the count of frames (the usual numbering) are kept in a table
  // by number, any other in a hash map.
  explicit FirstFrameIndex(const std::vector<TFrame>& frames)
      : byNumber_(4 * frames.size() + 64, kNone) {
    for (std::size_t i = 0; i < frames.size(); ++i) {
      const std::int32_t number = frames[i].Number;
      if (number >= 0 && static_cast<std::size_t>(number) < byNumber_.size()) {
        std::size_t& at = byNumber_[static_cast<std::size_t>(number)];
        if (at == kNone) at = i;
      } else {
        others_.emplace(number, i);
      }
    }
  }

  // The position of the first frame numbered `number`, or kNone.
  std::size_t Find(std::int32_t number) const {
    if (number >= 0 && static_cast<std::size_t>(number) < byNumber_.size())
      return byNumber_[static_cast<std::size_t>(number)];
    const auto it = others_.find(number);
    return it == others_.end() ? kNone : it->second;
  }

 private:
  std::vector<std::size_t> byNumber_;
  std::unordered_map<std::int32_t, std::size_t> others_;
};

}  // namespace vek
