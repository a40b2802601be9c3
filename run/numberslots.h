// Slots found by record numbers (element or joint numbers).
#pragma once
#include <cstddef>
#include <cstdint>
#include <limits>
#include <unordered_map>
#include <vector>

namespace vek {

// A slot per number: a table indexed by the number when the numbers lie close together (as a
// model's element and joint numbers do), else a hash map.
class NumberSlots {
 public:
  static constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();

  // For numbers from lo to hi, about `count` of them.
  NumberSlots(std::int32_t lo, std::int32_t hi, std::size_t count) : lo_(lo) {
    const std::int64_t span = std::int64_t{hi} - lo;
    if (span >= 0 && span < 4 * static_cast<std::int64_t>(count) + 1024)
      table_.assign(static_cast<std::size_t>(span) + 1, kNone);
    else
      hashed_ = true;
  }

  // The slot of the number, kNone when it has none.
  std::size_t Find(std::int32_t number) const {
    if (hashed_) {
      const auto it = map_.find(number);
      return it == map_.end() ? kNone : it->second;
    }
    const std::int64_t at = std::int64_t{number} - lo_;
    return at < 0 || at >= static_cast<std::int64_t>(table_.size())
               ? kNone
               : table_[static_cast<std::size_t>(at)];
  }

  // Gives the number the slot unless it has one (the first one stays). The number must lie
  // within lo..hi.
  void SetFirst(std::int32_t number, std::size_t slot) {
    if (hashed_) {
      map_.emplace(number, slot);
      return;
    }
    std::size_t& s = table_[static_cast<std::size_t>(std::int64_t{number} - lo_)];
    if (s == kNone) s = slot;
  }

 private:
  std::int32_t lo_;
  bool hashed_ = false;
  std::vector<std::size_t> table_;
  std::unordered_map<std::int32_t, std::size_t> map_;
};

}  // namespace vek
