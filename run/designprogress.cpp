#include "run/designprogress.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <exception>

#include "common/checkratio.h"
#include "common/diagnostics.h"
#include "common/realformat.h"
#include "common/textfile.h"
#include "common/texts.h"
#include "model/membersizes.h"

namespace vek {

SectionSizes SectionSizesOf(const std::string& path) {
  SectionSizes sizes;
  std::string bytes;
  if (!ReadFileBytes(path, bytes)) return sizes;
  try {
    for (const TMemberSizeRec& r : ParseMemberSizes(bytes)) {
      std::vector<long>& v = sizes[r.Number];
      for (double x : {r.h1, r.b1, r.tw1, r.tf1, r.h2, r.b2, r.tw2, r.tf2})
        v.push_back(std::lround(x));
    }
  } catch (const std::exception&) {
    LogCaughtException("reading the member sizes of the pass");
    sizes.clear();
  }
  return sizes;
}

namespace {

// The texts of the failed checks: this id plus the check's code, up to the AISC shear; the AISC
// plates' after them from their own id.
constexpr int kTextFailedCheckBefore = 3265;
constexpr int kLastFailedCheck = 13;
constexpr int kTextAiscPlateChecksBefore = 3270;  // (3284, 3285)
constexpr int kLastAiscPlateCheck = 15;
// The AISC interaction with its formula (%1) and, after it, the limit of its bending (3289 + the
// limit's code, said in %1 of 3294); the check's code in its low byte.
constexpr int kInteractionCheck = 12;
constexpr int kTextInteractionOf = 3293;
constexpr int kTextBendingBy = 3294;
constexpr int kTextBendingLimitBefore = 3288;

}  // namespace

std::string FailedCheckWords(int check) {
  // The interaction with what gave it: "interaction of axial force and bending (AISC H1-1a,
  // bending by lateral-torsional buckling)".
  if ((check & 255) == kInteractionCheck && check > 255) {
    static constexpr const char* kFormulas[] = {"H1", "H1-1", "H1-2", "H1-3",
                                                "H2-1", "H1-1a", "H1-1b"};
    const int formula = (check >> 8) & 15, limit = (check >> 12) & 15;
    std::string words =
        FormatText(kTextInteractionOf, {kFormulas[formula >= 1 && formula <= 6 ? formula : 0]});
    if (words.empty()) return words;
    if (limit >= 1 && limit <= 4)
      words += FormatText(kTextBendingBy, {GetText(kTextBendingLimitBefore + limit)});
    return words + ")";
  }
  if (check >= 1 && check <= kLastFailedCheck) return GetText(kTextFailedCheckBefore + check);
  if (check > kLastFailedCheck && check <= kLastAiscPlateCheck)
    return GetText(kTextAiscPlateChecksBefore + check);
  return std::string();
}

std::string FailingMemberList(const std::vector<FailingMember>& failing) {
  std::string list;
  for (const FailingMember& f : failing) {
    list += (list.empty() ? "" : ", ") + std::to_string(f.member);
    if (!(f.ratio > 1) || !std::isfinite(f.ratio)) continue;
    list += " (k=" + FormatCheckRatio(f.ratio);
    if (const std::string words = FailedCheckWords(f.check); !words.empty()) list += ", " + words;
    list += ")";
  }
  return list;
}

void DesignProgress::Restart() { *this = DesignProgress(); }

bool DesignProgress::StandsStill(SectionSizes sizes, const std::vector<FailingMember>& failing) {
  if (sizes.empty()) return false;
  bool progressed = lastSizes_.empty();
  std::vector<int> changed;
  for (const auto& [member, now] : sizes) {
    const auto was = lastSizes_.find(member);
    if (was == lastSizes_.end() || was->second.size() != now.size()) {
      progressed = true;
      continue;
    }
    long most = 0;
    for (std::size_t i = 0; i < now.size(); ++i)
      most = std::max(most, std::labs(now[i] - was->second[i]));
    if (most > 1) progressed = true;
    if (most > 0) changed.push_back(member);
  }
  lastSizes_ = std::move(sizes);
  // A failing member whose largest ratio fell by a hundredth or more still progresses.
  std::map<int, double> ratios;
  for (const FailingMember& f : failing)
    if (f.ratio > 0 && std::isfinite(f.ratio))
      ratios[f.member] = std::max(ratios[f.member], f.ratio);
  for (const auto& [member, ratio] : ratios) {
    const auto was = lastRatios_.find(member);
    if (was != lastRatios_.end() && ratio <= was->second - 0.01) progressed = true;
  }
  lastRatios_ = std::move(ratios);
  if (progressed) {
    passesWithoutProgress_ = 0;
    creeping_.clear();
    return false;
  }
  ++passesWithoutProgress_;
  for (int member : changed)
    if (std::find(creeping_.begin(), creeping_.end(), member) == creeping_.end())
      creeping_.push_back(member);
  std::sort(creeping_.begin(), creeping_.end());
  return passesWithoutProgress_ >= kPassesWithoutProgress;
}

}  // namespace vek
