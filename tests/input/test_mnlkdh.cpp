// The spring dialog: adding, replacing and clearing the springs of the selected nodes.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "common/messagesink.h"
#include "common/ui/editvalidation.h"
#include "input/mnlkdh.h"
#include "inputtest.h"

namespace vek {
namespace {

using namespace inputtest;

std::array<double, 6> Springs(std::uint16_t node) { return NodeNo(node).Springs.Values; }

// One dialog on the given nodes: the shown edits UX, UZ, RY get the texts, then the button.
int PressButton(std::initializer_list<std::uint16_t> nodes, const char* ux, const char* uz,
        const char* ry, QPushButton* TfrmLKDH::*button) {
  SelectNodes(nodes);
  TfrmLKDH d;
  d.show();
  d.Edit1->setText(ux);
  d.Edit3->setText(uz);
  d.Edit5->setText(ry);
  (d.*button)->click();
  return d.isVisible() ? -1 : d.result();
}

TEST(SpringDialog, AddTwiceSumsAndReplaceStores) {
  BuildFrame();
  EXPECT_EQ(PressButton({1, 4}, "100", "0", "2.5", &TfrmLKDH::BitBtThem), QDialog::Accepted);
  EXPECT_EQ(SelectedCount(), 0);
  EXPECT_EQ(Model().Modified, 1);
  EXPECT_EQ(PressButton({1}, "100", "0", "0", &TfrmLKDH::BitBtThem), QDialog::Accepted);
  EXPECT_EQ(Springs(1), (std::array<double, 6>{200, 0, 0, 0, 2.5, 0}));
  EXPECT_EQ(Springs(4), (std::array<double, 6>{100, 0, 0, 0, 2.5, 0}));
  EXPECT_EQ(Springs(2), (std::array<double, 6>{}));
  // Replace: the six values as they stand (the hidden UY, RX, RZ are 0).
  EXPECT_EQ(PressButton({1}, "0", "50", "0", &TfrmLKDH::BitBtChen), QDialog::Accepted);
  EXPECT_EQ(Springs(1), (std::array<double, 6>{0, 0, 50, 0, 0, 0}));
}

TEST(SpringDialog, EnterAdds) {
  BuildFrame();
  SelectNodes({2});
  TfrmLKDH d;
  d.show();
  d.Edit3->setText("7");
  QTest::keyClick(d.Edit3, Qt::Key_Return);
  EXPECT_EQ(d.result(), QDialog::Accepted);
  EXPECT_EQ(Springs(2)[kUZ], 7);
}

TEST(SpringDialog, RefusedValuesChangeNothing) {
  const struct {
    const char* ux;
    const char* uz;
    QPushButton* TfrmLKDH::*button;
    const char* message;
  } cases[] = {
      // A stiffness is never negative, also when it replaces the springs.
      {"-5", "0", &TfrmLKDH::BitBtChen,
       "Ngoài khoảng: Hệ số đàn hồi theo phương X (T/m) (0 đến 1E11)."},
      {"1", "-5", &TfrmLKDH::BitBtThem,
       "Ngoài khoảng: Hệ số đàn hồi theo phương Z (T/m) (0 đến 1E11)."},
      // Added to the 200 T/m node 1 holds, 1E11 would leave the range.
      {"1E11", "0", &TfrmLKDH::BitBtThem,
       "Ngoài khoảng: Hệ số đàn hồi theo phương X (T/m) (0 đến 1E11)."},
      {"", "1", &TfrmLKDH::BitBtThem, "Bạn chưa vào dữ liệu: Hệ số đàn hồi theo phương X (T/m)."},
      {"abc", "1", &TfrmLKDH::BitBtChen, "Sai kiểu dữ liệu: Hệ số đàn hồi theo phương X (T/m)."},
      {"0", "0", &TfrmLKDH::BitBtThem, "Bạn chưa nhập giá trị của liên kết đàn hồi"},
      {"0", "0.0", &TfrmLKDH::BitBtChen, "Bạn chưa nhập giá trị của liên kết đàn hồi"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.ux) + " / " + c.uz);
    BuildFrame();
    NodeNo(1).Springs.Values[kUX] = 200;
    RecordingMessageSink sink;
    EXPECT_EQ(PressButton({1}, c.ux, c.uz, "0", c.button), -1);  // the dialog stays open
    EXPECT_EQ(sink.messages, std::vector<std::string>{c.message});
    EXPECT_EQ(Springs(1), (std::array<double, 6>{200, 0, 0, 0, 0, 0}));
    EXPECT_EQ(NodeNo(1).Selected, 1);
    EXPECT_EQ(Model().Modified, 0);
  }
}

TEST(SpringDialog, EraseClearsWithoutReading) {
  BuildFrame();
  NodeNo(1).Springs.Values = {1, 2, 3, 4, 5, 6};
  NodeNo(2).Springs.Values = {1, 0, 0, 0, 0, 0};
  EXPECT_EQ(PressButton({1}, "not read", "", "", &TfrmLKDH::BitBtXoa), QDialog::Accepted);
  EXPECT_EQ(Springs(1), (std::array<double, 6>{}));
  EXPECT_EQ(Springs(2)[kUX], 1);
  // With no node selected it still closes and marks the model modified.
  Model().Modified = 0;
  EXPECT_EQ(PressButton({}, "0", "0", "0", &TfrmLKDH::BitBtXoa), QDialog::Accepted);
  EXPECT_EQ(Model().Modified, 1);
}

TEST(SpringDialog, LayoutAndClickSelects) {
  TfrmLKDH d;
  d.show();
  EXPECT_TRUE(d.Edit1->isVisible() && d.Edit3->isVisible() && d.Edit5->isVisible());
  EXPECT_FALSE(d.Edit2->isVisible() || d.Edit4->isVisible() || d.Edit6->isVisible());
  for (QLineEdit* e : {d.Edit1, d.Edit2, d.Edit3, d.Edit4, d.Edit5, d.Edit6})
    EXPECT_EQ(e->text().toStdString(), "0");
  d.Edit3->setText("12.5");
  d.Edit3->deselect();
  QTest::mouseClick(d.Edit3, Qt::LeftButton);
  EXPECT_EQ(d.Edit3->selectedText().toStdString(), "12.5");
}

}  // namespace
}  // namespace vek
