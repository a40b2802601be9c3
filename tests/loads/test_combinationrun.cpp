// The example portal frame taken through each combination dialog in turn: the model file carries
// what the dialog set, reads back equal, and the combinations of a run are built from it.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <filesystem>

#include "designcheck/combinations.h"
#include "designcheck/datamodel.h"
#include "designcheck/modelsettings.h"
#include "loadfixture.h"
#include "loads/mnslnhomtai.h"
#include "loads/mnsltentai.h"
#include "loads/mnsltohop.h"

namespace vek::loadstest {
namespace {

// Each test edits its own copy of the example portal frame in a fresh scratch folder, so writing
// the model file never changes the example itself.
class PortalCombinations : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = testsupport::FreshTestDir();
    path_ = dir_ + "/portal.vef";
    std::filesystem::copy_file(testsupport::ExampleFile("portal-24m.vef"), path_);
    ASSERT_TRUE(OpenModelFile(path_));
    // The combination names expected below assume exactly these four cases, in this order.
    ASSERT_EQ(Model().LoadCaseCount, 4);  // TT, HT1, GX1, GX2
  }

  // Saves, reads back and builds the run's combinations from the file: their names.
  std::vector<std::string> SaveReadBackAndCombine() {
    // Saving comes first so the reopened file can be compared with what was written, and so the
    // library later reads exactly this file.
    EXPECT_TRUE(WriteModelFile(path_));
    // The model is copied before the reopen replaces it; each test compares the reopened model
    // against this copy.
    saved_ = Model();
    EXPECT_TRUE(OpenModelFile(path_));
    EXPECT_EQ(Model().CombinationMode, saved_.CombinationMode);
    // The library starts from a reset so that nothing from an earlier run in the same process
    // changes the combinations; both of its model paths point at the saved file.
    dc::ResetLibraryState();
    dc::Lib.ModelPath = dc::Lib.SecondModelPath = path_;
    dc::Lib.SchemeLoadCaseCount = 4;
    // The settings must be read from the file before BuildCombinations, which builds the
    // combinations from them.
    dc::ReadLoadCombinationSettings();
    dc::BuildCombinations();
    std::vector<std::string> names;
    // The combination list is indexed from 1 up to and including Count().
    for (std::size_t c = 1; c <= dc::Lib.Combinations.Count(); ++c)
      names.push_back(dc::Lib.Combinations[c].Name);
    return names;
  }

  std::string dir_, path_;
  TModel saved_;
};

TEST_F(PortalCombinations, ByKind) {
  // Row 2 is case 3 (GX1); its basic additional factor is edited to 0.85, stored with Change, and
  // the dialog is closed with OK.
  ASSERT_TRUE(RunWith<TfrmSlTentai>(&RunTfrmSlTentai, [](TfrmSlTentai& d) {
    d.lstht->setCurrentRow(2);
    d.lsthtClick();
    d.edhs2->setText("0.85");
    d.btThaydoi->click();
    d.btDongy->click();
  }));
  const auto names = SaveReadBackAndCombine();
  for (int c = 1; c <= 4; ++c) EXPECT_EQ(Model().LoadCaseDefs[c], saved_.LoadCaseDefs[c]) << c;
  // Dead load comes alone, then with the live load, then with each wind case. Wind cases 3 and 4
  // never meet in the same combination.
  EXPECT_EQ(names, (std::vector<std::string>{"1", "1,2", "1,2,3", "1,3", "1,2,4", "1,4"}));
  // Three terms take the additional factor: the wind case the edited 0.85.
  const dc::Knhomtai& c = dc::Lib.Combinations[3];
  ASSERT_EQ(c.TermCount, 3);
  EXPECT_DOUBLE_EQ(c.Terms[3].AppliedFactor, 0.85);
}

TEST_F(PortalCombinations, LoadGroups) {
  ASSERT_TRUE(RunWith<TfrmSlNhomtai>(&RunTfrmSlNhomtai, [](TfrmSlNhomtai& d) {
    // Row n - 1 holds case n, and `code` picks the add button of the group that receives it.
    auto add = [&](int n, int code) {
      d.lsthtct->setCurrentRow(n - 1);
      d.addButtons[static_cast<std::size_t>(code)]->click();
    };
    d.edhs1->setText("1.1");
    d.edhs2->setText("1");
    add(1, 1);
    d.edhs1->setText("1.2");
    d.edhs2->setText("0.9");
    add(2, 2);
    d.edhs1->setText("1");
    d.edhs2->setText("0.9");
    // Cases 4 and 3 share group 3 with factors 1 and 0.9.
    add(4, 3);
    add(3, 3);
    d.btDongy->click();
  }));
  const auto names = SaveReadBackAndCombine();
  EXPECT_TRUE(Model().LoadGroups == saved_.LoadGroups);
  // The special switch is never ticked, so SpecialCombination stays 0.
  EXPECT_EQ(Model().LoadGroups.SpecialCombination, 0);
  ASSERT_GE(names.size(), 4u);
  EXPECT_EQ(names[0], "1");
  EXPECT_TRUE(std::find(names.begin(), names.end(), "1,2") != names.end());
  EXPECT_TRUE(std::find(names.begin(), names.end(), "1,3") != names.end());
  EXPECT_TRUE(std::find(names.begin(), names.end(), "1,4") != names.end());
  EXPECT_TRUE(std::find(names.begin(), names.end(), "1,3,4") == names.end())
      << "exclusive live loads never meet";
  // The first combination, "1", carries the 1.1 main factor that case 1 was given on its way into
  // group 1.
  EXPECT_DOUBLE_EQ(dc::Lib.Combinations[1].Terms[1].AppliedFactor, 1.1);
}

TEST_F(PortalCombinations, UserCombinations) {
  ASSERT_TRUE(RunWith<TfrmSlTohop>(&RunTfrmSlTohop, [](TfrmSlTohop& d) {
    // Each call selects case n, sets its factor and picks SRSS or the other radio before adding
    // the entry to the combination being built.
    auto add = [&](int n, const char* f, bool srss) {
      d.lstht->setCurrentRow(n - 1);
      d.edhsth->setText(f);
      (srss ? d.RdSRSS : d.rdCDS)->setChecked(true);
      d.btThemtht->click();
    };
    add(1, "1", false);
    add(2, "0.9", false);
    // The first combination is cases 1 and 2; the second is case 1 plus cases 3 and 4 as SRSS
    // terms.
    d.BtThem->click();
    add(1, "1", false);
    add(3, "0.9", true);
    add(4, "0.9", true);
    d.BtThem->click();
    // The long-term case is set to case 1.
    d.edttntdh->setText("1");
    d.btDongy->click();
  }));
  const auto names = SaveReadBackAndCombine();
  EXPECT_EQ(Model().LongTermCaseNumber, 1);
  ASSERT_EQ(Model().UserCombinations.size(), 2u);
  for (std::size_t k = 0; k < 2; ++k)
    EXPECT_TRUE(Model().UserCombinations[k].Entries == saved_.UserCombinations[k].Entries) << k;
  // In this mode the run's combinations are exactly the user combinations, in their order.
  EXPECT_EQ(names, (std::vector<std::string>{"1,2", "1,3,4"}));
  // Only the second combination holds entries added with SRSS chosen.
  EXPECT_FALSE(dc::HasSrssTerms(dc::Lib.Combinations[1]));
  EXPECT_TRUE(dc::HasSrssTerms(dc::Lib.Combinations[2]));
  EXPECT_EQ(dc::Lib.LongTermCase, 1);
}

}  // namespace
}  // namespace vek::loadstest
