// The stop rule of a design's passes and the list of its failing members.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "common/texts.h"
#include "run/designprogress.h"

namespace vek {
namespace {

// ".tdt" sizes of members by number, each given by its depth: h, b 200, tw 8, tf 10 at both ends.
SectionSizes Sizes(const std::map<int, long>& depths) {
  SectionSizes s;
  for (const auto& [member, h] : depths) s[member] = {h, 200, 8, 10, h, 200, 8, 10};
  return s;
}

struct Pass {
  std::map<int, long> depths;  // empty: ".tdt" does not read
  std::vector<FailingMember> failing;
  bool stops;
};

struct Case {
  const char* name;
  std::vector<Pass> passes;
  std::vector<int> creeping;  // after the last pass
};

TEST(DesignProgress, StopsAfterThreePassesWithoutProgress) {
  const std::vector<FailingMember> k120{{2, 1.20}};
  const Case cases[] = {
      // The first pass progresses; then three passes of changes by 1 mm at most stop it, naming
      // the member that still changed.
      {"creeping",
       {{{{1, 400}, {2, 300}}, k120, false},
        {{{1, 401}, {2, 300}}, k120, false},
        {{{1, 401}, {2, 300}}, k120, false},
        {{{1, 400}, {2, 300}}, k120, true}},
       {1}},
      // A change of 2 mm is progress: the count starts again.
      {"a change of 2 mm",
       {{{{1, 400}}, {}, false},
        {{{1, 400}}, {}, false},
        {{{1, 400}}, {}, false},
        {{{1, 402}}, {}, false},
        {{{1, 402}}, {}, false},
        {{{1, 402}}, {}, false},
        {{{1, 402}}, {}, true}},
       {}},
      // A failing member whose ratio falls by a hundredth progresses; by less it does not.
      {"ratios",
       {{{{1, 400}}, {{1, 1.30}}, false},
        {{{1, 400}}, {{1, 1.28}}, false},
        {{{1, 400}}, {{1, 1.275}}, false},
        {{{1, 400}}, {{1, 1.27}}, false},
        {{{1, 400}}, {{1, 1.265}}, true}},
       {}},
      // A member that appears, or sizes that do not read (not counted), are no stop.
      {"new member, unread sizes",
       {{{{1, 400}}, {}, false},
        {{{1, 400}}, {}, false},
        {{{1, 400}, {3, 250}}, {}, false},
        {{}, {}, false},
        {{{1, 400}, {3, 250}}, {}, false},
        {{{1, 400}, {3, 250}}, {}, false},
        {{}, {}, false},
        {{{1, 400}, {3, 250}}, {}, true}},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DesignProgress progress;
    for (std::size_t i = 0; i < c.passes.size(); ++i)
      EXPECT_EQ(progress.StandsStill(Sizes(c.passes[i].depths), c.passes[i].failing),
                c.passes[i].stops)
          << "pass " << i + 1;
    EXPECT_EQ(progress.PassesWithoutProgress(), kPassesWithoutProgress);
    EXPECT_EQ(progress.Creeping(), c.creeping);
  }
}

// A restart forgets the passes before: the next pass is a first one.
TEST(DesignProgress, RestartForgetsThePassesBefore) {
  DesignProgress progress;
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(progress.StandsStill(Sizes({{1, 400}}), {}));
  EXPECT_EQ(progress.PassesWithoutProgress(), 2);
  progress.Restart();
  EXPECT_EQ(progress.PassesWithoutProgress(), 0);
  EXPECT_FALSE(progress.StandsStill(Sizes({{1, 400}}), {}));
  EXPECT_EQ(progress.PassesWithoutProgress(), 0);
}

// Each failing member with its ratio to three decimals (one above 1 never reads 1.000) and the
// check it fails, in the table loaded; the number alone where the ratio is not above 1.
TEST(DesignProgress, FailingMemberList) {
  const struct {
    std::uint8_t table;
    const char* list;
  } cases[] = {
      {kTableEnglish,
       "2 (k=1.235, stability out of the frame plane), 3, 7 (k=1.001, shear), 8 (k=1.004), 9"},
      {kTableVietnamese,
       "2 (k=1.235, ổn định tổng thể ngoài mặt phẳng), 3, 7 (k=1.001, bền cắt), 8 (k=1.004), 9"},
  };
  for (const auto& c : cases) {
    LoadLanguageTable(c.table);
    EXPECT_EQ(FailingMemberList({{2, 1.2349, 10}, {3, 0, 0}, {7, 1.0004, 2}, {8, 1.004, 0},
                                 {9, 0.99, 6}}),
              c.list);
    EXPECT_EQ(FailingMemberList({}), "");
  }
  LoadLanguageTable(0);
}

}  // namespace
}  // namespace vek
