// A column standing on another at a node where the column steps: the lower column carries the
// upper one's flanges only where it is at least as deep (both stand on the node's axis; a deeper
// upper column's outer flange would stand beyond the lower one's face, on nothing the joint's
// stiffeners, ribs or bracket give it).
#pragma once
#include <cstdint>
#include <vector>

namespace vek::dc {

// A column element standing on another: the element below and its position at the node, the one
// above and its position there.
struct ColumnStep {
  std::uint16_t lower = 0, upper = 0;  // indices in Lib.Members
  int lowerPos = 0, upperPos = 0;
  int node = 0;                        // the node's number
};

// Every node where one column element ends on another that continues above it (the node the
// top of the one and the foot of the other, the one's far end below it and the other's above).
std::vector<ColumnStep> ColumnSteps();

// After a pass's search (but for the run's last pass): where a lower column is shallower at a
// step than the upper column it carries, every designed welded position of its continuous member
// whose design type may change its depth takes the upper column's depth there; the elements
// changed go to PairedElements (analysed again by the next pass), and the run log names them. A
// lower column its design type keeps (a rolled section, a fixed depth, a column only checked) is
// named in the run log with why it stays shallower (its joint at the step fails, naming it).
void KeepLowerColumnsAsDeep(bool lastPass);

}  // namespace vek::dc
