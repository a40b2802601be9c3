// The enabling and disabling of groups of controls.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QWidget>

#include "common/ui/enablecontrols.h"

namespace vek {
namespace {

TEST(EnableControls, ReachesEveryChild) {
  QWidget group, other;
  auto* inner = new QWidget(&group);
  auto* leaf = new QCheckBox(inner);
  EnableControls({&group, &other}, false);
  EXPECT_TRUE(leaf->testAttribute(Qt::WA_ForceDisabled));  // set on the child itself
  EXPECT_FALSE(other.isEnabled());
  EnableControls({&group}, true);
  EXPECT_TRUE(leaf->isEnabled());
}

}  // namespace
}  // namespace vek
