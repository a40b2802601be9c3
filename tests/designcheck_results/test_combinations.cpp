// The load combination generator: combinations by load-case kind and by load groups (names, order
// and applied factors checked by hand), the user combinations with their SRSS terms, and the
// cases a mode cannot take.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/messagesink.h"
#include "designcheck/combinations.h"
#include "designcheck/datamodel.h"
#include "designcheck/errors.h"

namespace vek::dc {
namespace {

// Factors f1..f4 of load case k in these tests: 1 + k/10, 0.9 + k/100, 0.8 + k/100, 0.7 + k/100.
Slots<double, 4> FactorsOf(int k) {
  return {0, 1 + k / 10.0, 0.9 + k / 100.0, 0.8 + k / 100.0, 0.7 + k / 100.0};
}

void Kind(int k, std::uint8_t kind) {
  Lib.LoadCases[static_cast<std::size_t>(k)].Kind = kind;
  Lib.LoadCases[static_cast<std::size_t>(k)].Factors = FactorsOf(k);
}

void GroupEntry(std::uint8_t group, int k) {
  LoadGroupRec& g = Lib.LoadGroups[group];
  LoadGroupEntry& e = g.Entries[++g.Count];
  e.LoadCase = static_cast<std::uint8_t>(k);
  e.Factors = FactorsOf(k);
}

std::vector<std::string> Names() {
  std::vector<std::string> names;
  for (std::size_t c = 1; c <= Lib.Combinations.Count(); ++c)
    names.push_back(Lib.Combinations[c].Name);
  return names;
}

// The applied factor of every term of combination c is factor f of its case.
void ExpectFactors(std::size_t c, int f) {
  const Knhomtai& comb = Lib.Combinations[c];
  for (int t = 1; t <= comb.TermCount; ++t) {
    const CombinationTerm& term = comb.Terms[static_cast<std::size_t>(t)];
    EXPECT_DOUBLE_EQ(term.AppliedFactor, FactorsOf(term.LoadCase)[static_cast<std::size_t>(f)])
        << "combination " << c << " (" << comb.Name << "), term " << t;
  }
}

class CombinationTest : public testing::Test {
 protected:
  CombinationTest() { ResetLibraryState(); }
  RecordingMessageSink sink_;
};

// Dead load 1, live load 2, wind 3 and 4 in the two directions, one crane with DMAX 5, DMIN 6 and
// braking THAM1 7, THAM2 8. By hand: the dead load alone; with the live load; each wind with those
// two (never both winds); the crane's wheel pressures with those six; one braking force with each
// of the twelve combinations that hold a wheel pressure.
TEST_F(CombinationTest, ByLoadCaseKindWithWindsAndACrane) {
  Lib.KthMode = 1;
  Lib.SchemeLoadCaseCount = 8;
  Lib.Cranes = {"12"};
  const std::uint8_t kinds[] = {1, 2, 4, 5, 12, 13, 14, 15};
  for (int k = 1; k <= 8; ++k) Kind(k, kinds[k - 1]);

  BuildCombinations();

  std::vector<std::string> expected = {"1", "1,2", "1,2,3", "1,3", "1,2,4", "1,4"};
  const std::vector<std::string> six(expected);
  for (const char* pressure : {"5", "6"})
    for (auto it = six.rbegin(); it != six.rend(); ++it) expected.push_back(*it + "," + pressure);
  const std::vector<std::string> withPressure(expected.begin() + 6, expected.end());
  for (const char* braking : {"7", "8"})
    for (const std::string& c : withPressure) expected.push_back(c + "," + braking);
  ASSERT_EQ(expected.size(), 42u);
  EXPECT_EQ(Names(), expected);
  EXPECT_EQ(expected[6], "1,4,5");  // the crane starts from the last combination
  EXPECT_EQ(expected[41], "1,6,8");
  EXPECT_EQ(Lib.LongTermCase, 1);

  // Two terms: every case at f1; three terms or more: every case at f2.
  for (std::size_t c = 1; c <= Lib.Combinations.Count(); ++c)
    ExpectFactors(c, Lib.Combinations[c].TermCount < 3 ? 1 : 2);
}

// Earthquake never meets wind; with fewer than three terms every case takes f3, otherwise f4.
TEST_F(CombinationTest, ByLoadCaseKindWithEarthquake) {
  Lib.KthMode = 1;
  Lib.SchemeLoadCaseCount = 4;
  Kind(1, 1);
  Kind(2, 2);
  Kind(3, 4);
  Kind(4, 8);
  BuildCombinations();
  EXPECT_EQ(Names(), (std::vector<std::string>{"1", "1,2", "1,2,3", "1,3", "1,2,4", "1,4"}));
  ExpectFactors(5, 4);
  ExpectFactors(6, 3);
}

// TT 1, HTDL 2 and 3, HTXK 4 and 5, HTDT 6; with and without a relation row "HTDL HTXK".
TEST_F(CombinationTest, ByLoadGroups) {
  struct Case {
    bool related;
    std::vector<std::string> names;
  };
  const Case cases[] = {
      {true,
       {"1", "1,2", "1,3", "1,2,3", "1,4", "1,5", "1,6", "1,2,6", "1,3,6", "1,2,3,6", "1,4,6",
        "1,5,6"}},
      {false,
       {"1",       "1,2",   "1,3",     "1,2,3",   "1,4",       "1,5",     "1,2,4",   "1,3,4",
        "1,2,3,4", "1,2,5", "1,3,5",   "1,2,3,5", "1,6",       "1,2,6",   "1,3,6",   "1,2,3,6",
        "1,4,6",   "1,5,6", "1,2,4,6", "1,3,4,6", "1,2,3,4,6", "1,2,5,6", "1,3,5,6", "1,2,3,5,6"}},
  };
  for (const Case& c : cases) {
    ResetLibraryState();
    Lib.KthMode = 2;
    Lib.SchemeLoadCaseCount = 6;
    GroupEntry(kGroupTT, 1);
    GroupEntry(kGroupHTDL, 2);
    GroupEntry(kGroupHTDL, 3);
    GroupEntry(kGroupHTXK, 4);
    GroupEntry(kGroupHTXK, 5);
    GroupEntry(kGroupHTDT, 6);
    if (c.related) {
      GroupRelationRow& row = Lib.GroupRelations.Rows[++Lib.GroupRelations.RowCount];
      row.ItemCount = 2;
      row.Codes[1] = kGroupHTDL;
      row.Codes[2] = kGroupHTXK;
    }
    BuildCombinations();
    EXPECT_EQ(Names(), c.names) << (c.related ? "related" : "not related");
    EXPECT_EQ(Lib.LongTermCase, 1);
    // The live loads join at f1 and keep it; a short-term load with the dead load alone at f1;
    // the group HTDT with the dead load alone at f1, otherwise everything at f2.
    ExpectFactors(4, 1);  // 1,2,3
    ExpectFactors(5, 1);  // 1,4
    for (std::size_t i = 1; i <= Lib.Combinations.Count(); ++i) {
      const std::string& name = Lib.Combinations[i].Name;
      if (name == "1,6") ExpectFactors(i, 1);
      if (name == "1,2,6" || name == "1,4,6" || name == "1,2,4" || name == "1,2,3,5,6")
        ExpectFactors(i, 2);
    }
  }
}

// User combinations keep their terms; only the names are made. An SRSS term enters as the square
// root of the sum of squares, with both signs.
TEST_F(CombinationTest, UserCombinationsAndTheirSrssTerms) {
  Lib.KthMode = 3;
  Lib.SchemeLoadCaseCount = 3;
  Lib.LongTermCase = 2;
  auto add = [](std::vector<std::pair<int, double>> terms) {
    Knhomtai& c = Lib.Combinations.Add();
    for (auto [k, f] : terms) {
      CombinationTerm& t = c.Terms[++c.TermCount];
      t.LoadCase = static_cast<std::uint8_t>(k);
      t.Srss = f < 0 ? 1 : 0;
      t.AppliedFactor = f < 0 ? -f : f;
    }
  };
  add({{1, 1.0}});
  add({{1, 1.0}, {2, -1.0}, {3, -2.0}});
  BuildCombinations();
  EXPECT_EQ(Names(), (std::vector<std::string>{"1", "1,2,3"}));
  EXPECT_EQ(Lib.LongTermCase, 2);

  // Case values 10, 3, 2: 10 + sqrt(3^2 + (2 x 2)^2) = 15 and 10 - 5 = 5 (not 10 - 3 - 4 = 3).
  const float values[] = {0, 10, 3, 2};
  Knhomtai& c = Lib.Combinations[2];
  EXPECT_TRUE(HasSrssTerms(c));
  EXPECT_FALSE(HasSrssTerms(Lib.Combinations[1]));
  EXPECT_EQ(CombinationSignCount(c), 2);
  EXPECT_FLOAT_EQ(CombinedValue(c, 1, [&](int k) { return values[k]; }), 15.0f);
  EXPECT_FLOAT_EQ(CombinedValue(c, -1, [&](int k) { return values[k]; }), 5.0f);
  EXPECT_EQ(c.Terms[2].Active, 1);
}

// What a mode cannot take is refused with a message that names it; a mode without combinations
// leaves the list empty.
TEST_F(CombinationTest, CasesAModeCannotTake) {
  struct Case {
    const char* what;
    std::function<void()> setUp;
    std::string named;  // a part of the message
  };
  const std::vector<Case> cases = {
      {"second live load of kind HT1",
       [] {
         Lib.KthMode = 1;
         Kind(1, 1);
         Kind(2, 2);
         Kind(3, 2);
       },
       "Load cases 2 and 3 are both of the kind HT1"},
      {"second braking force of one crane",
       [] {
         Lib.KthMode = 1;
         Kind(1, 1);
         Kind(2, 18);
         Kind(3, 18);
       },
       "DMAX of crane 2"},
      {"braking of a crane without its wheel loads",
       [] {
         Lib.KthMode = 1;
         Kind(1, 1);
         Kind(2, 2);
         Kind(3, 12 + 6 + 3);  // THAM2 of crane 2, which has no DMAX or DMIN
       },
       "Load case 3 is the braking THAM2 of crane 2, which has no DMAX or DMIN case"},
      {"fifth crane",
       [] {
         Lib.KthMode = 1;
         Kind(1, 1);
         Lib.Cranes = {"1", "2", "3", "4", "C5"};
       },
       "DCT=C5"},
      {"HTDB entry",
       [] {
         Lib.KthMode = 2;
         GroupEntry(kGroupTT, 1);
         GroupEntry(kGroupHTDB, 3);
       },
       "HTDB (load cases 3)"},
      {"more than 30 terms",
       [] {
         Lib.KthMode = 2;
         Lib.SchemeLoadCaseCount = 30;
         for (int k = 1; k <= 30; ++k) GroupEntry(kGroupTT, k);
         GroupEntry(kGroupHTXK, 1);
       },
       "more than 30 terms"},
      {"user term beyond the analysis",
       [] {
         Lib.KthMode = 3;
         Lib.SchemeLoadCaseCount = 2;
         Knhomtai& c = Lib.Combinations.Add();
         c.Terms[++c.TermCount].LoadCase = 3;
       },
       "names load case 3"},
  };
  for (const Case& c : cases) {
    ResetLibraryState();
    Lib.SchemeLoadCaseCount = Lib.SchemeLoadCaseCount == 0 ? 4 : Lib.SchemeLoadCaseCount;
    c.setUp();
    sink_.messages.clear();
    EXPECT_THROW(BuildCombinations(), DesignInputError) << c.what;
    ASSERT_EQ(sink_.messages.size(), 1u) << c.what;
    EXPECT_NE(sink_.messages[0].find(c.named), std::string::npos)
        << c.what << ": " << sink_.messages[0];
  }

  // No dead load, or a mode other than 1 to 3: no combination at all.
  for (int mode : {0, 1, 4}) {
    ResetLibraryState();
    Lib.KthMode = mode;
    Lib.SchemeLoadCaseCount = 2;
    Kind(2, 2);
    BuildCombinations();
    EXPECT_TRUE(Lib.Combinations.Empty()) << "mode " << mode;
  }
}

}  // namespace
}  // namespace vek::dc
