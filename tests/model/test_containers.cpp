#include <gtest/gtest.h>

#include "model/globalmodel.h"

namespace vek {
namespace {

// CTest runs every test in a process of its own; when the binary runs all tests in one process,
// each test still starts from a fresh model.
class FreshModelPerTest : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { Model() = TModel{}; }
};
const bool kFreshModelInstalled = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new FreshModelPerTest);
  return true;
}();

TEST(ModelContainers, LimitedListEnforcesItsLimitWithANamedError) {
  TMaterialTable materials;
  for (int i = 0; i < kMaxMaterials; ++i) materials.push_back(TVlThanh{"M" + std::to_string(i), ""});
  EXPECT_TRUE(materials.full());
  try {
    materials.push_back(TVlThanh{"ONE TOO MANY", ""});
    FAIL() << "a 21st material was accepted";
  } catch (const ModelLimitError& e) {
    EXPECT_NE(std::string(e.what()).find("materials"), std::string::npos) << e.what();
  }
  EXPECT_EQ(materials.size(), 20u);
  EXPECT_EQ(materials.At1(1).Name, "M0");
  EXPECT_EQ(materials.At1(20).Name, "M19");
  EXPECT_THROW(materials.At1(0), ModelLimitError);
  EXPECT_THROW(materials.At1(21), ModelLimitError);
  EXPECT_THROW(materials[20], ModelLimitError);
  EXPECT_THROW(materials.resize(21), ModelLimitError);
  materials.erase(0);
  materials.insert(0, TVlThanh{"FIRST", ""});
  EXPECT_EQ(materials[0].Name, "FIRST");
  EXPECT_THROW(materials.insert(0, TVlThanh{}), ModelLimitError);
}

TEST(ModelContainers, BarLoadsPerCaseAreLimitedTo50AndCasesTo1Through50) {
  TGraphLine bar;
  for (int i = 0; i < kMaxLoadsPerCase; ++i) bar.Loads[3].push_back(TBarLoad{kLoadSelfWeight});
  EXPECT_THROW(bar.Loads[3].push_back(TBarLoad{}), ModelLimitError);
  EXPECT_EQ(bar.Loads[3].size(), 50u);
  EXPECT_THROW(bar.Loads[0], ModelLimitError);
  EXPECT_THROW(bar.Loads[51], ModelLimitError);
  const TGraphLine& constBar = bar;
  EXPECT_TRUE(constBar.Loads[50].empty());
  EXPECT_THROW(constBar.Loads[51], ModelLimitError);
}

TEST(ModelContainers, CaseArrayReadsUnwrittenCasesAsEmptyAndKeepsReferencesValid) {
  CaseArray<TNodeValueBlock> a;
  const auto& ca = a;
  EXPECT_TRUE(a.Unallocated());
  EXPECT_EQ(ca[7], TNodeValueBlock{});
  EXPECT_TRUE(a.Unallocated()) << "reading must not allocate";
  a[1].Values[kFZ] = -2;
  // Moving a case up, as inserting a load case does, reads and writes two slots at once.
  for (int k = 3; k >= 1; --k) a[k + 1] = a[k];
  EXPECT_EQ(ca[4].Values[kFZ], 0);
  EXPECT_EQ(ca[2].Values[kFZ], -2);
  CaseArray<TNodeValueBlock> b;
  b[2].Values[kFZ] = -2;
  b[1].Values[kFZ] = -2;
  EXPECT_EQ(a, b);
  a.Clear();
  EXPECT_EQ(a, CaseArray<TNodeValueBlock>{});
}

TEST(ModelContainers, ResultRecordsHaveTheirFileLayouts) {
  EXPECT_EQ(sizeof(TNodeResultRec), 56u);
  EXPECT_EQ(sizeof(TDesignResultRec), 223488u);
}

TEST(ModelContainers, BarsAndNodesStayCompact) {
  // A bar reserves nothing for the 50 x 50 loads it may hold: a model of 1,000 bars costs well
  // under a megabyte until loads are added (the fixed maximum would be 180 MB).
  EXPECT_LT(sizeof(TGraphLine), 1024u);
  EXPECT_LT(sizeof(TGraphPoint), 256u);
  TGraphLine bar;
  bar.Loads[1].push_back(TBarLoad{kLoadUniformGlobal, 0, 0, 1, -1.5});
  // One written case allocates the 50 list heads, not 50 x 50 loads.
  EXPECT_EQ(bar.Loads[2].size(), 0u);
}

}  // namespace
}  // namespace vek
