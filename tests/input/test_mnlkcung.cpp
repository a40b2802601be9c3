// The rigid-zone dialog.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "common/messagesink.h"
#include "common/ui/editvalidation.h"
#include "input/mnlkcung.h"
#include "inputtest.h"

namespace vek {
namespace {

using namespace inputtest;

// Selected bars 1 and 2 get the three edits in the order start length, end length, factor.
// Unselected bar 3 keeps zeros. Accepting clears the selection and sets Modified.
TEST(RigidZoneDialog, StoresTheThreeValues) {
  BuildFrame();
  SelectBars({1, 2});
  TfrmLKCung d;
  d.show();
  for (QLineEdit* e : {d.StartLength, d.EndLength, d.ZoneFactor}) EXPECT_TRUE(e->text().isEmpty());
  d.StartLength->setText("0.5");
  d.EndLength->setText("0");
  // 0 for the end length and 1 for the factor lie on their range bounds and are both taken. Enter
  // in the last edit then accepts like OK.
  d.ZoneFactor->setText("1");  // both ends of 0..1 are allowed
  QTest::keyClick(d.ZoneFactor, Qt::Key_Return);
  EXPECT_EQ(d.result(), QDialog::Accepted);
  for (std::uint16_t b : {1, 2}) EXPECT_EQ(BarNo(b).RigidZones, (std::array<double, 3>{0.5, 0, 1}));
  EXPECT_EQ(BarNo(3).RigidZones, (std::array<double, 3>{0, 0, 0}));
  EXPECT_EQ(SelectedCount(), 0);
  EXPECT_EQ(Model().Modified, 1);
}

TEST(RigidZoneDialog, RefusedNumbersChangeNothing) {
  const struct {
    const char* texts[3];
    const char* message;
  } cases[] = {
      {{"-0.5", "0", "0.5"},
       "Ngoài khoảng: Chiều dài đoạn tuyệt đối cứng đầu phần tử (m) (0 đến 100)."},
      {{"0.5", "-1", "0.5"},
       "Ngoài khoảng: Chiều dài đoạn tuyệt đối cứng cuối phần tử (m) (0 đến 100)."},
      {{"0.5", "0.2", "1.5"}, "Ngoài khoảng: Hệ số giảm vùng cứng (0 đến 1)."},
      {{"0.5", "0.2", ""}, "Bạn chưa vào dữ liệu: Hệ số giảm vùng cứng."},
  };
  // Each case rebuilds the frame, so bar 1 starts at zeros and Modified at 0. A refused OK gives
  // exactly one message, keeps the dialog open and stores nothing. An empty factor gives a
  // different message from one out of range.
  for (const auto& c : cases) {
    BuildFrame();
    SelectBars({1});
    RecordingMessageSink sink;
    TfrmLKCung d;
    d.show();
    d.StartLength->setText(c.texts[0]);
    d.EndLength->setText(c.texts[1]);
    d.ZoneFactor->setText(c.texts[2]);
    d.BtnOK->click();
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(sink.messages, std::vector<std::string>{c.message});
    EXPECT_EQ(BarNo(1).RigidZones, (std::array<double, 3>{0, 0, 0}));
    EXPECT_EQ(Model().Modified, 0);
  }
}

TEST(RigidZoneDialog, HelpOpensTopic44) {
  std::vector<int> topics;
  // The handler only records topic numbers. The button passes 44 and the dialog stays open.
  SetHelpHandler([&topics](int topic) { topics.push_back(topic); });
  TfrmLKCung d;
  d.show();
  d.BtnHelp->click();
  EXPECT_EQ(topics, std::vector<int>{44});
  EXPECT_TRUE(d.isVisible());
}

}  // namespace
}  // namespace vek
