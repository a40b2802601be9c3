// The fixity-depth dialog.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "common/messagesink.h"
#include "common/ui/editvalidation.h"
#include "input/mncsngam.h"
#include "model/globalmodel.h"
#include "model/modelupkeep.h"

namespace vek {
namespace {

// The depth as the model holds it: a level below 0 too (OK would otherwise store 0 unasked).
TEST(FixityDepthDialog, ShowsTheDepth) {
  const struct {
    double depth;
    const char* shown;
  } cases[] = {{1.5, "1.5"}, {0.75, "0.75"}, {2, "2"}, {0, "0"}, {-1.2, "-1.2"}};
  for (const auto& c : cases) {
    Model().BaseLevel = c.depth;
    TfrmCSngam d;
    d.show();
    EXPECT_EQ(d.Depth->text().toStdString(), c.shown) << c.depth;
  }
}

TEST(FixityDepthDialog, OkStoresANonNegativeDepth) {
  Model().BaseLevel = 1.5;
  TfrmCSngam d;
  d.show();
  d.Depth->setText("2.25");
  QTest::keyClick(d.Depth, Qt::Key_Return);  // Enter is OK
  EXPECT_EQ(d.result(), QDialog::Accepted);
  EXPECT_EQ(Model().BaseLevel, 2.25);
  EXPECT_EQ(Model().Modified, 1);
}

TEST(FixityDepthDialog, OutOfRangeIsRefusedAndCancelKeepsTheDepth) {
  Model().BaseLevel = 1.5;
  RecordingMessageSink sink;
  TfrmCSngam d;
  d.show();
  d.Depth->setText("-101");
  d.BtnOK->click();
  EXPECT_EQ(sink.messages,
            std::vector<std::string>{"Ngoài khoảng: Chiều sâu ngàm (m) (-100 đến 100)."});
  EXPECT_TRUE(d.isVisible());
  EXPECT_EQ(Model().BaseLevel, 1.5);
  d.BtnHelp->click();  // no action
  EXPECT_TRUE(d.isVisible());
  d.BtnCancel->click();
  EXPECT_EQ(d.result(), QDialog::Rejected);
  EXPECT_EQ(Model().BaseLevel, 1.5);
  EXPECT_EQ(Model().Modified, 0);
}

}  // namespace
}  // namespace vek
