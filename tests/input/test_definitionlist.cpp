/*
 * Exercises CommitDefinitionList, which copies an edited working list (materials or steel design
 * types) back over the model's list and keeps the bars in step through a pointer to the bar field
 * that names an entry. With ListCommand::Define it only commits the list and carries renames over
 * to the bars. With ListCommand::Assign and an entry index it also gives that entry to the
 * selected bars and clears their selection. Either way, the model is marked modified only when
 * something actually changed.
 */
#include <gtest/gtest.h>

#include "input/definitionlist.h"
#include "inputtest.h"

namespace vek {
namespace {

using inputtest::Bar;
using inputtest::BuildBars;
using inputtest::Material;

// One rename scenario. Each entry is built under its previous name, and its copy in the working
// list carries the new name. barsBefore and barsAfter give each bar's material name in bar order,
// where "" stands for a bar with no material.
struct RenameCase {
  const char* what;
  std::vector<std::pair<const char*, const char*>> entries;  // previous name -> name
  std::vector<const char*> barsBefore;
  std::vector<const char*> barsAfter;
};

TEST(DefinitionListCommit, RenamesTheBarsFromOneSnapshot) {
  // The swap and chain cases show that all renames are worked out from the bar names as they were
  // before the commit. Applied one after another, the swap A->B then B->A would leave all five
  // bars on A. The chain A->B then B->C would move bar 1 on to C.
  const RenameCase cases[] = {
      {"three bars follow a rename", {{"A", "X"}, {"B", "B"}},
       {"A", "A", "B", "A", ""}, {"X", "X", "B", "X", ""}},
      {"names swapped keep their groups apart", {{"A", "B"}, {"B", "A"}},
       {"A", "B", "A", "B", "A"}, {"B", "A", "B", "A", "B"}},
      {"a chain moves each group one step", {{"A", "B"}, {"B", "C"}},
       {"A", "B", "B", "A", ""}, {"B", "C", "C", "B", ""}},
  };
  for (const RenameCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from an empty model, so bars and materials from the previous case cannot
    // leak into it.
    Model() = TModel();
    BuildBars({1, 2, 3, 4, 5});
    TModel& m = Model();
    for (std::size_t i = 0; i < c.barsBefore.size(); ++i) m.Bars[i].Material = c.barsBefore[i];
    m.Materials.clear();
    for (const auto& [previous, name] : c.entries) m.Materials.push_back(Material(previous));
    // The working list starts as an exact copy, and only its names are then edited. A working name
    // that differs from the committed entry's name is what the commit reads as a rename.
    m.MaterialsWork = m.Materials;
    for (std::size_t i = 0; i < c.entries.size(); ++i) m.MaterialsWork[i].Name = c.entries[i].second;

    const auto r = CommitDefinitionList(m.Materials, m.MaterialsWork, &TGraphLine::Material,
                                        ListCommand::Define, -1);
    for (std::size_t i = 0; i < c.barsAfter.size(); ++i)
      EXPECT_EQ(m.Bars[i].Material, c.barsAfter[i]) << "bar " << i + 1;
    for (std::size_t i = 0; i < c.entries.size(); ++i) {
      EXPECT_EQ(m.Materials[i].Name, c.entries[i].second);
      // After the commit, OldName equals the new name too. A second commit of the same list
      // therefore finds no rename left to apply.
      EXPECT_EQ(m.Materials[i].OldName, c.entries[i].second);
    }
    EXPECT_TRUE(r.Renamed);
    EXPECT_EQ(m.Modified, 1);
  }
}

TEST(DefinitionListCommit, AssignGivesTheChosenEntryToTheSelectedBars) {
  BuildBars({1, 2, 3});
  TModel& m = Model();
  m.DesignDefs.clear();
  for (const char* name : {"COT1", "KEO1"}) {
    TTKeThep d;
    d.Name = d.OldName = name;
    m.DesignDefs.push_back(d);
  }
  Bar(1).DesignDef = "COT1";
  Bar(2).Selected = 1;
  Bar(3).Selected = 1;
  m.DesignDefsWork = m.DesignDefs;
  // Index 1 is KEO1. Bars 2 and 3 are selected and take it, while bar 1 is not selected and keeps
  // COT1.
  auto r = CommitDefinitionList(m.DesignDefs, m.DesignDefsWork, &TGraphLine::DesignDef,
                                ListCommand::Assign, 1);
  EXPECT_EQ(r.Assigned, 2);
  EXPECT_EQ(Bar(1).DesignDef, "COT1");
  EXPECT_EQ(Bar(2).DesignDef, "KEO1");
  EXPECT_EQ(Bar(3).DesignDef, "KEO1");
  EXPECT_EQ(Bar(2).Selected + Bar(3).Selected, 0);
  EXPECT_EQ(m.Modified, 1);

  // Nothing selected and nothing changed: the model is not modified.
  m.Modified = 0;
  m.DesignDefsWork = m.DesignDefs;
  // No bar is selected any more and the working list equals the model's list, so the commit
  // assigns nothing and finds nothing to change.
  r = CommitDefinitionList(m.DesignDefs, m.DesignDefsWork, &TGraphLine::DesignDef,
                           ListCommand::Assign, 0);
  EXPECT_EQ(r.Assigned, 0);
  EXPECT_EQ(m.Modified, 0);
  // A list changed without a rename (a value, a new entry) is a change of the model too.
  m.DesignDefsWork = m.DesignDefs;
  m.DesignDefsWork[0].GM = 0.9;
  // Index -1 passes no entry to assign, so only the edited GM value is committed.
  r = CommitDefinitionList(m.DesignDefs, m.DesignDefsWork, &TGraphLine::DesignDef,
                           ListCommand::Assign, -1);
  EXPECT_FALSE(r.Renamed);
  EXPECT_TRUE(r.Changed);
  EXPECT_EQ(m.DesignDefs[0].GM, 0.9);
  EXPECT_EQ(m.Modified, 1);
}

}  // namespace
}  // namespace vek
