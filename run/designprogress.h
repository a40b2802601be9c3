// The progress of a design over its passes: the rule that ends a design whose sections no longer
// progress (so that more passes would only repeat the last one), and the lists the run log and
// the command line give of the members still failing.
#pragma once
#include <map>
#include <string>
#include <vector>

namespace vek {

// The passes in a row without progress after which a design stops.
inline constexpr int kPassesWithoutProgress = 3;

// The sizes of ".tdt" (whole millimetres) by member number: h, b, tw and tf of the first and of the
// last position; empty when the file does not read (the reason in the diagnostic log).
using SectionSizes = std::map<int, std::vector<long>>;
SectionSizes SectionSizesOf(const std::string& path);

// A member (its number in ".tdt") failing the check of a pass, with the largest ratio of its
// checks (0 where the design code gives none) and the check it comes from (VekFailedCheck).
struct FailingMember {
  int member = 0;
  double ratio = 0;
  int check = 0;
  bool operator==(const FailingMember&) const = default;
};

// What a failed check is (VekFailedCheck) in the current text table; "" for none.
std::string FailedCheckWords(int check);

// The failing members as the run log names them: "2 (k=1.003, stability out of the frame plane),
// 3" (the ratio with three decimals, where one above 1 never reads 1.000, and its check; the
// number alone where the ratio is not above 1).
std::string FailingMemberList(const std::vector<FailingMember>& failing);

// The stop rule, fed after every design pass that was not accepted.
class DesignProgress {
 public:
  // Forgets every pass before (the start of a run's passes).
  void Restart();

  // After a design pass that was not accepted, with the sizes of its ".tdt" and the members
  // failing its check: true when the design no longer progresses, that is, when for
  // kPassesWithoutProgress passes in a row no section changed by more than a millimetre (a member
  // that appears or changes its number of sizes progresses) and no failing member's
  // ratio fell by a hundredth or more from the pass before. The first pass after Restart
  // progresses. Sizes that do not read (empty) tell nothing: false, and the pass is not counted.
  bool StandsStill(SectionSizes sizes, const std::vector<FailingMember>& failing);

  // The passes in a row without progress up to the last one.
  int PassesWithoutProgress() const { return passesWithoutProgress_; }
  // The members whose sections changed by a millimetre in those passes, in ascending order.
  const std::vector<int>& Creeping() const { return creeping_; }

 private:
  SectionSizes lastSizes_;
  std::map<int, double> lastRatios_;
  int passesWithoutProgress_ = 0;
  std::vector<int> creeping_;
};

}  // namespace vek
