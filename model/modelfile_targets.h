// The bars or nodes that a list of the model file names, for the readers of the bar property,
// support and load sections, and the equality of written values for their grouping writers.
//
// A list is "TC" (every bar, or every node, in array order) or whole numbers joined by ",". Each
// number names the first bar (node) in array order with that number; a number listed twice is a
// target twice. A number that no bar (node) has, or an item that is not a whole number, ends the
// read with a line-numbered message (ModelReadError), so a load or a property is never dropped
// silently.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/globalmodel.h"
#include "model/modelfile.h"

namespace vek {

// Number to array index of the nodes or the bars of the model as they are when it is made.
class NumberIndex {
 public:
  static NumberIndex OfNodes();
  static NumberIndex OfBars();

  // The index of the first node (bar) with that number, or nothing.
  std::optional<std::size_t> Find(std::int64_t number) const;
  // The number of nodes (bars) indexed: the targets of "TC".
  std::size_t Count() const { return count_; }
  // The message of a number that names no node (bar).
  int MissingMessage() const { return missingMessage_; }

 private:
  template <class Items>
  static NumberIndex Of(const Items& items);
  std::vector<std::int32_t> first_;  // by number; -1 for none
  std::size_t count_ = 0;
  int missingMessage_ = kMsgNoSuchBar;
};

// The targets of a list into out (cleared first).
void ListTargets(std::string_view list, const NumberIndex& index, std::vector<std::size_t>& out);

// The text of a real as every section writes it; two values are written the same exactly when
// their texts are equal, so the grouping writers compare values by it (values that differ only
// beyond the written digits are one value in the file).
inline bool SameWrittenReal(double a, double b) { return a == b || RealText(a) == RealText(b); }

}  // namespace vek
