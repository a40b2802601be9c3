// The point grid dialog: adding, inserting, changing and deleting spacings in either direction,
// the grid points and plane it makes on OK, Cancel, the keys, refused input, and the grid read
// back from the model file.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <cctype>
#include <string>
#include <vector>

#include "common/messagesink.h"
#include "common/texts.h"
#include "common/ui/editvalidation.h"
#include "input/mnheluoi.h"
#include "inputtest.h"
#include "roundtrip.h"

namespace vek {
namespace {

using namespace inputtest;

// "Thêm" with the three edits.
void Add(TfrmHeluoi& d, const char* position, const char* number, const char* total) {
  d.EdTen->setText(position);
  d.EdSoluong->setText(number);
  d.EdTongKc->setText(total);
  d.BitBtThem->click();
}

std::vector<std::string> Rows(const TfrmHeluoi& d) {
  std::vector<std::string> rows;
  for (int i = 0; i < d.ListBox->count(); ++i) rows.push_back(d.ListBox->item(i)->text().toStdString());
  return rows;
}

TEST(GridDialog, AppendsEqualSpacingsAndListsTheirLines) {
  TfrmHeluoi d;
  d.show();
  Add(d, "1", "3", "10");
  const float third = static_cast<float>(10.0 / 3);
  EXPECT_EQ(d.Spacings(0), (GridSpacingList{third, third, third}));
  EXPECT_EQ(Rows(d), (std::vector<std::string>{"  1      3.33      3.33", "  2      6.67      3.33",
                                               "  3     10.00      3.33"}));
  EXPECT_EQ(d.EdTen->text(), "4");
  EXPECT_EQ(d.ListBox->font().family().toStdString(), "DejaVu Sans Mono");
  // Number 0 appends nothing; an insert inside the list adds exactly one spacing, the total.
  Add(d, "4", "0", "5");
  EXPECT_EQ(d.Spacings(0).size(), 3u);
  Add(d, "2", "1", "1.5");
  EXPECT_EQ(d.Spacings(0), (GridSpacingList{third, 1.5f, third, third}));
  // A row click takes its position for "Sửa", which does not read EdTen again.
  d.ListBox->setCurrentRow(0);
  d.ListBoxClick();
  EXPECT_EQ(d.EdTen->text(), "1");
  EXPECT_EQ(d.EdTongKc->text(), "3.33");
  d.EdTen->setText("3");
  d.EdTongKc->setText("2");
  d.BitBtSua->click();
  EXPECT_EQ(d.Spacings(0), (GridSpacingList{2, 1.5f, third, third}));
  d.EdTen->setText("2");
  d.BitBtXoa->click();
  EXPECT_EQ(d.Spacings(0), (GridSpacingList{2, third, third}));
  EXPECT_TRUE(Model().GridX.empty());  // nothing stored before OK
}

TEST(GridDialog, RefusesWhatNamesNoPlace) {
  RecordingMessageSink sink;
  TfrmHeluoi d;
  d.show();
  Add(d, "1", "2", "12");
  const GridSpacingList two = d.Spacings(0);
  const struct {
    const char *position, *number, *message;
    const char* total = "5";
  } cases[] = {{"0", "1", "Sai kiểu dữ liệu: Thứ tự."},
               {"4", "1", "Sai kiểu dữ liệu: Thứ tự."},
               {"1", "2", "9010"},
               {"3", "199", "9011"},
               // A length beyond the range of a coordinate.
               {"3", "2", "Ngoài khoảng: Tổng khoảng cách (m) (-100000 đến 100000).", "200001"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.position) + " " + c.number);
    sink.messages.clear();
    Add(d, c.position, c.number, c.total);
    const std::string expected =
        std::isdigit(static_cast<unsigned char>(c.message[0])) ? GetText(std::stoi(c.message))
                                                                : c.message;
    EXPECT_EQ(sink.messages, std::vector<std::string>{expected});
    EXPECT_EQ(d.Spacings(0), two);
  }
  // 200 spacings fit; the 201st does not.
  Add(d, "3", "198", "198");
  EXPECT_EQ(d.Spacings(0).size(), 200u);
  sink.messages.clear();
  Add(d, "5", "1", "1");
  EXPECT_EQ(sink.messages, std::vector<std::string>{GetText(9011)});
  EXPECT_EQ(d.Spacings(0).size(), 200u);
  sink.messages.clear();
  d.EdTen->setText("0");
  d.BitBtXoa->click();
  EXPECT_EQ(sink.messages, std::vector<std::string>{"Sai kiểu dữ liệu: Thứ tự."});
  EXPECT_EQ(d.Spacings(0).size(), 200u);
}

// X 6, 6 and Z 4, 3: nine points, Z-major, in the XZ plane; the file gives the same grid back.
TEST(GridDialog, OkBuildsThePointsAndThePlane) {
  BuildFrame();
  TfrmHeluoi d;
  d.show();
  Add(d, "1", "2", "12");
  d.RadioZ->click();
  EXPECT_EQ(d.Direction(), 1);
  EXPECT_EQ(d.EdTen->text(), "1");
  Add(d, "1", "1", "4");
  Add(d, "2", "1", "3");
  // Enter adds.
  d.EdTen->setText("3");
  d.EdTongKc->setText("5");
  QTest::keyClick(d.EdTongKc, Qt::Key_Return);
  EXPECT_EQ(d.Spacings(1), (GridSpacingList{4, 3, 5}));
  d.EdTen->setText("3");
  d.BitBtXoa->click();
  d.BtnOK->click();
  ASSERT_EQ(d.result(), QDialog::Accepted);

  const TModel& m = Model();
  EXPECT_EQ(m.ModelPlane, "XZ");
  EXPECT_EQ(m.Modified, 1);
  ASSERT_EQ(m.GridPoints.size(), 9u);
  const float xs[] = {0, 6, 12}, zs[] = {0, 4, 7};
  for (std::size_t i = 0; i < 9; ++i) {
    EXPECT_EQ(m.GridPoints[i].X, xs[i % 3]) << i;
    EXPECT_EQ(m.GridPoints[i].Y, 0) << i;
    EXPECT_EQ(m.GridPoints[i].Z, zs[i / 3]) << i;
  }
  const TModel written = Model();
  const TModel read = ReadBack();
  EXPECT_EQ(read.GridX, written.GridX);
  EXPECT_EQ(read.GridZ, written.GridZ);
  EXPECT_EQ(read.GridPoints, written.GridPoints);
}

TEST(GridDialog, CancelOrEscAfterASwitchLeavesTheModel) {
  for (const bool esc : {false, true}) {
    BuildFrame();
    Model().GridX = {6, 6};
    Model().GridZ = {4};
    const TModel before = Model();
    TfrmHeluoi d;
    d.show();
    EXPECT_EQ(d.EdTen->text(), "2");  // the last row is taken on opening
    d.RadioZ->click();
    Add(d, "2", "1", "3");
    d.RadioX->click();
    EXPECT_EQ(d.Spacings(0), (GridSpacingList{6, 6}));
    if (esc) {
      QTest::keyClick(d.EdTongKc, Qt::Key_Escape);
    } else {
      d.BtnCancel->click();
    }
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_TRUE(Model() == before);
  }
}

// One direction alone is no grid: the origin, the plane as it was.
TEST(GridDialog, OneDirectionIsDropped) {
  BuildFrame();
  Model().ModelPlane = "XY";
  TfrmHeluoi d;
  d.show();
  d.RadioZ->click();
  Add(d, "1", "3", "9");
  d.BtnOK->click();
  const TModel& m = Model();
  EXPECT_TRUE(m.GridX.empty() && m.GridY.empty() && m.GridZ.empty());
  ASSERT_EQ(m.GridPoints.size(), 1u);
  EXPECT_EQ(m.GridPoints[0].X + m.GridPoints[0].Y + m.GridPoints[0].Z, 0);
  EXPECT_EQ(m.ModelPlane, "XY");
}

}  // namespace
}  // namespace vek
