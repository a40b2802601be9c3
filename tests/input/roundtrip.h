// The model as its ".vef" file gives it back: the global model written into a scratch folder and
// opened again.
#pragma once
#include <gtest/gtest.h>

#include "model/globalmodel.h"
#include "model/modelfile.h"
#include "tests/support/scratch.h"

namespace vek::inputtest {

inline TModel ReadBack() {
  testsupport::ScratchDir dir;
  const std::string path = dir.File("layout.vef");
  EXPECT_TRUE(WriteModelFile(path));
  EXPECT_TRUE(OpenModelFile(path));
  return Model();
}

// The nodes (number, X, Y, Z) and bars (number, start, end) of two models are the same.
inline void ExpectSameGeometry(const TModel& a, const TModel& b) {
  ASSERT_EQ(a.Nodes.size(), b.Nodes.size());
  for (std::size_t i = 0; i < a.Nodes.size(); ++i) {
    SCOPED_TRACE("node " + std::to_string(a.Nodes[i].Number));
    EXPECT_EQ(a.Nodes[i].Number, b.Nodes[i].Number);
    EXPECT_EQ(a.Nodes[i].X, b.Nodes[i].X);
    EXPECT_EQ(a.Nodes[i].Y, b.Nodes[i].Y);
    EXPECT_EQ(a.Nodes[i].Z, b.Nodes[i].Z);
  }
  ASSERT_EQ(a.Bars.size(), b.Bars.size());
  for (std::size_t i = 0; i < a.Bars.size(); ++i) {
    SCOPED_TRACE("bar " + std::to_string(a.Bars[i].Number));
    EXPECT_EQ(a.Bars[i].Number, b.Bars[i].Number);
    EXPECT_EQ(a.Bars[i].StartNode, b.Bars[i].StartNode);
    EXPECT_EQ(a.Bars[i].EndNode, b.Bars[i].EndNode);
  }
}

}  // namespace vek::inputtest
