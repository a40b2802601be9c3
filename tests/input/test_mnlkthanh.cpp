// The bar connection and column-base dialogs, and what they and the weld, bolt and anchor-bolt
// parameter dialogs set in the model file.
#include <gtest/gtest.h>

#include <vector>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include "common/messagesink.h"
#include "common/ui/editvalidation.h"
#include "input/mnlkcot.h"
#include "input/mnlkthanh.h"
#include "input/mntsbl.h"
#include "input/mntsbln.h"
#include "input/mntshan.h"
#include "inputtest.h"
#include "model/modelfile.h"
#include "tests/support/scratch.h"

namespace vek {
namespace {

using inputtest::BuildFrame;
using inputtest::NodeNo;
using inputtest::SelectNodes;

// Sets the force and length unit factors. The base test uses them to show that the stored RNBT for
// a grade is the same under 1,1 and 10,100.
void SetUnits(int force, int length) {
  Model().ForceUnitFactor = force;
  Model().LengthUnitFactor = length;
}

// Node 2's RNBT of 1300 survives, because the bar dialog writes only ConnectionType. Unselected
// node 4 keeps 7. Enter does nothing here, so only SpeedButton1 accepts.
TEST(BarConnectionDialog, UntouchedOkGivesType1AndKeepsTheConcrete) {
  BuildFrame();
  NodeNo(2).RNBT = 1300;
  NodeNo(2).ConnectionType = 23;
  NodeNo(4).ConnectionType = 7;
  SelectNodes({2, 3});
  TfrmLKThanh d;
  d.show();
  EXPECT_EQ(d.ListBox1->currentRow(), -1);
  EXPECT_EQ(d.ShownImage()->objectName().toStdString(), "Image1");
  QTest::keyClick(&d, Qt::Key_Return);  // no binding
  EXPECT_TRUE(d.isVisible());
  d.SpeedButton1->click();
  EXPECT_EQ(d.result(), QDialog::Accepted);
  EXPECT_EQ(NodeNo(2).ConnectionType, 1);
  EXPECT_EQ(NodeNo(2).RNBT, 1300);
  EXPECT_EQ(NodeNo(3).ConnectionType, 1);
  EXPECT_EQ(NodeNo(4).ConnectionType, 7);
  EXPECT_EQ(inputtest::SelectedCount(), 0);
  EXPECT_EQ(Model().Modified, 1);
}

// List row i gives the code codes[i] and the picture "Image" plus that code; for example, row 3
// gives 6 and Image6. After the loop node 5 holds 17 from row 8, the value Cancel and Esc must
// keep.
TEST(BarConnectionDialog, EachItemGivesItsCodeAndPicture) {
  BuildFrame();
  const int codes[] = {1, 2, 3, 6, 7, 10, 13, 16, 17};
  for (int item = 0; item < 9; ++item) {
    SelectNodes({5});
    TfrmLKThanh d;
    d.show();
    d.ListBox1->setCurrentRow(item);
    EXPECT_EQ(d.ShownImage()->objectName(), QString("Image%1").arg(codes[item]));
    d.SpeedButton1->click();
    EXPECT_EQ(NodeNo(5).ConnectionType, codes[item]);
  }
  // Cancel and Esc leave the nodes.
  SelectNodes({5});
  TfrmLKThanh d;
  d.show();
  d.ListBox1->setCurrentRow(2);
  d.SpeedButton2->click();
  EXPECT_EQ(d.result(), QDialog::Rejected);
  EXPECT_EQ(NodeNo(5).ConnectionType, 17);
  // The same dialog is shown again after Cancel. Esc also rejects, and node 5 stays selected
  // because only an accepted OK clears the selection.
  d.show();
  d.ListBox1->setCurrentRow(2);
  QTest::keyClick(&d, Qt::Key_Escape);
  EXPECT_FALSE(d.isVisible());
  EXPECT_EQ(d.result(), QDialog::Rejected);
  EXPECT_EQ(NodeNo(5).ConnectionType, 17);
  EXPECT_EQ(NodeNo(5).Selected, 1);
}

// Untouched, the base dialog shows "250" and Image1, and OK gives type 22 and RNBT 1100 to both
// selected nodes. ComboBox2 index 2 gives type 24 and Image3, so the type is 22 plus the index.
TEST(ColumnBaseDialog, UntouchedGives22And1100AndGradeStrengthInAnyUnits) {
  BuildFrame();
  SelectNodes({1, 4});
  {
    TfrmLKCot d;
    d.show();
    EXPECT_EQ(d.ComboBox1->currentText().toStdString(), "250");
    EXPECT_EQ(d.ShownImage()->objectName().toStdString(), "Image1");
    d.BtnOK->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
  }
  EXPECT_EQ(NodeNo(1).ConnectionType, 22);
  EXPECT_EQ(NodeNo(1).RNBT, 1100);
  EXPECT_EQ(NodeNo(4).RNBT, 1100);
  EXPECT_EQ(inputtest::SelectedCount(), 0);
  EXPECT_EQ(Model().Modified, 1);

  // With grade "400" at index 5, RNBT is 1700 under both unit pairs. The streamed factors name the
  // failing pair.
  for (auto [force, length] : {std::pair{1, 1}, std::pair{10, 100}}) {
    SetUnits(force, length);
    SelectNodes({1});
    TfrmLKCot d;
    d.show();
    d.ComboBox2->setCurrentIndex(2);
    EXPECT_EQ(d.ShownImage()->objectName().toStdString(), "Image3");
    d.ComboBox1->setCurrentIndex(5);  // "400"
    d.BtnOK->click();
    EXPECT_EQ(NodeNo(1).ConnectionType, 24);
    EXPECT_EQ(NodeNo(1).RNBT, 1700) << force << " " << length;
  }
}

// The bar joint dialog picks the first type that fits nodes of one kind and names the kind; nodes
// of several kinds (or none) get no pick and the list of each kind's types.
TEST(BarConnectionDialog, PicksTheTypeThatFitsTheNodesPicked) {
  // picked is the expected current list row. kOfferedBarConnections turns it into the stored code;
  // for example, row 2 is type 3 (Image3) and row 8 is type 17 (Image17).
  struct Case {
    std::initializer_list<std::uint16_t> nodes;
    JointKind kind;
    int picked;  // -1: no item picked
    const char* shown;
  };
  // Node 2: the column 1-2 meets the beam 2-3 (a knee); node 3: the column 4-3 under the beam
  // 2-3-5 (a column top); node 5: one bar's end.
  const Case cases[] = {
      {{2}, JointKind::Knee, 2, "Image3"},
      {{3}, JointKind::ColumnTop, 8, "Image17"},
      {{2, 3}, JointKind::Unknown, -1, "Image1"},
      {{5}, JointKind::Unknown, -1, "Image1"},
  };
  for (const Case& c : cases) {
    BuildFrame();
    SelectNodes(c.nodes);
    EXPECT_EQ(KindOfSelectedJoints(), c.kind);
    TfrmLKThanh d;
    d.show();
    EXPECT_EQ(d.ListBox1->currentRow(), c.picked);
    EXPECT_EQ(d.ShownImage()->objectName().toStdString(), c.shown);
    if (c.kind == JointKind::Knee) {
      EXPECT_EQ(d.LabelFit->text().toStdString(),
                "Nút đã chọn: góc khung (cột - xà). Kiểu phù hợp: 3, 6.");
    } else if (c.kind == JointKind::Unknown) {
      EXPECT_NE(d.LabelFit->text().toStdString().find("kiểu 3, 6"), std::string::npos);
    }
    d.SpeedButton1->click();
    // With no row picked, OK stores 1, as an untouched dialog does.
    for (std::uint16_t n : c.nodes)
      EXPECT_EQ(NodeNo(n).ConnectionType, c.picked < 0 ? 1 : kOfferedBarConnections[c.picked]);
  }
  // A ridge: two sloped rafters.
  BuildFrame();
  NodeNo(3).Z = 7;
  // The bar index is cast to ptrdiff_t for iterator arithmetic. Removing bar 3 and raising node 3
  // leaves node 3 as a ridge, whose fitting types are 1 and 2.
  Model().Bars.erase(Model().Bars.begin() + static_cast<std::ptrdiff_t>(BarIndexByNumber(3)));
  SelectNodes({3});
  EXPECT_EQ(KindOfSelectedJoints(), JointKind::Ridge);
  EXPECT_EQ(TypesFitting(JointKind::Ridge), (std::vector<std::uint8_t>{1, 2}));
}

// The base dialog offers the type that fits the supports picked: 24 under a fixed support, 22
// under a pinned one or none; a pinned type picked under a fixed support is said to carry no
// moment.
TEST(ColumnBaseDialog, OffersTheTypeThatFitsTheSupport) {
  // The code string is appended to SupportCodes, and nodes 1 and 4 refer to it through SupportCode
  // 1. The offered index is type minus 22. Switching to index 0 (type 22) warns only under the
  // support that offered 24.
  for (const auto& [code, type] : {std::pair{"111111", 24}, std::pair{"111000", 22}}) {
    BuildFrame();
    Model().SupportCodes.push_back(code);
    NodeNo(1).SupportCode = 1;
    NodeNo(4).SupportCode = 1;
    SelectNodes({1, 4});
    TfrmLKCot d;
    d.show();
    EXPECT_EQ(d.ComboBox2->currentIndex(), type - 22) << code;
    EXPECT_EQ(d.LabelFit->text().toStdString().find("không chịu được"), std::string::npos);
    d.ComboBox2->setCurrentIndex(0);
    const bool warned = d.LabelFit->text().toStdString().find("kiểu 22 là chân khớp, không chịu "
                                                              "được mô men") != std::string::npos;
    EXPECT_EQ(warned, type == 24) << code;
    d.ComboBox2->setCurrentIndex(type - 22);
    d.BtnOK->click();
    EXPECT_EQ(NodeNo(1).ConnectionType, type);
    EXPECT_EQ(NodeNo(4).ConnectionType, type);
  }
}

// Nodes 1 and 4 get base type 23 (index 1) and RNBT 2500 (grade index 7). Nodes 2 and 3 get bar
// type 10 (row 5). Node 5 keeps what BuildFrame gave, and the loop below checks it too.
TEST(ConnectionSettingsFile, TypesConcreteAndParametersRoundTrip) {
  BuildFrame();
  SelectNodes({1, 4});
  {
    TfrmLKCot d;
    d.ComboBox2->setCurrentIndex(1);
    d.ComboBox1->setCurrentIndex(7);
    d.BtnOK->click();
  }
  SelectNodes({2, 3});
  {
    TfrmLKThanh d;
    d.show();
    d.ListBox1->setCurrentRow(5);
    d.SpeedButton1->click();
  }
  // The tables' values: each dialog opens on the model's values, typed.
  {
    TfrmTSHan d;
    d.CD_Radio1->setChecked(true);
    d.ComboBox2->setCurrentText("09G2-G");
    d.ComboBox9->setCurrentText("E50, E50A");
    d.ComboBox10->setCurrentIndex(1);
    d.ComboBox1->setCurrentIndex(1);
    d.Edit1->setText("6");
    d.BtnOK->click();
  }
  {
    TfrmTSBulong d;
    d.CD_Radio1->setChecked(true);
    d.ComboBox1->setCurrentIndex(1);
    d.Edit5->setText("16,20");
    d.SpeedButton1->click();
  }
  {
    TfrmTSBLNeo d;
    d.CD_Radio1->setChecked(true);
    d.ComboBox18->setCurrentText("10XCHD-G");
    d.SpeedButton1->click();
  }
  const TModel written = Model();
  // These table values come from the choices typed into the weld and anchor-bolt dialogs. Checking
  // them before writing makes the round trip compare the chosen values.
  EXPECT_EQ(written.SlHan.RK, 29000);
  EXPECT_EQ(written.SlHan.RGT, 19800);
  EXPECT_EQ(written.SlBuLongNeo.RK, 21200);

  testsupport::ScratchDir dir;
  const std::string path = dir.File("connections.vef");
  ASSERT_TRUE(WriteModelFile(path));
  ASSERT_TRUE(OpenModelFile(path));
  // OpenModelFile replaces the model, so read refers to the loaded model, while written is the
  // copy taken before writing.
  const TModel& read = Model();
  for (std::uint16_t n : {1, 2, 3, 4, 5}) {
    SCOPED_TRACE(n);
    // Nodes are matched by number through NodeIndexByNumber in the written copy, not by their
    // position in the vector.
    EXPECT_EQ(NodeNo(n).ConnectionType, written.Nodes[NodeIndexByNumber(written, n)].ConnectionType);
    EXPECT_EQ(NodeNo(n).RNBT, written.Nodes[NodeIndexByNumber(written, n)].RNBT);
  }
  EXPECT_EQ(NodeNo(1).ConnectionType, 23);
  EXPECT_EQ(NodeNo(1).RNBT, 2500);
  EXPECT_EQ(NodeNo(3).ConnectionType, 10);
  EXPECT_EQ(read.SlHan, written.SlHan);
  EXPECT_EQ(read.SlBuLong, written.SlBuLong);
  EXPECT_EQ(read.SlBuLongNeo, written.SlBuLongNeo);
}

}  // namespace
}  // namespace vek
