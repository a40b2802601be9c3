/*
 * Exercises the architectural-axis dialog TfrmTrucKT, which edits Model().ArchAxesWork as rows of
 * label, bar number and alignment, and AxisRowText, which formats one row for the list. Add,
 * replace and delete act on the working list and on the chosen list row. Each bar number is read
 * and checked against the existing bars before it is stored. Only OK through RunTfrmTrucKT copies
 * the working list to ArchAxes, deselects the bars and marks the model modified.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "common/messagesink.h"
#include "input/mntruckt.h"
#include "inputtest.h"

namespace vek {
namespace {

using inputtest::ActOnNext;
using inputtest::Bar;
using inputtest::BuildBars;

// Builds a row from a bar number text, a label and an alignment code.
TTrucKT Axis(const std::string& bar, const std::string& label, double alignment) {
  TTrucKT a;
  a.Name = bar;
  a.Label = label;
  a.Alignment = alignment;
  return a;
}

TEST(ArchitecturalAxes, RowsOfTheList) {
  // The label is right-aligned in three columns and widens for longer labels, the bar number in
  // eight, and the alignment name follows: 1 CanGiua, 2 CanTrai, 3 CanPhai, while 4 gives blanks
  // of the same width. Đ pads like A, so the widths count characters, not UTF-8 bytes.
  EXPECT_EQ(AxisRowText(Axis("12", "A", 2)), "  A      12    CanTrai");
  EXPECT_EQ(AxisRowText(Axis("7", "B", 1)), "  B       7    CanGiua");
  EXPECT_EQ(AxisRowText(Axis("120", "AB12", 3)), "AB12     120    CanPhai");
  EXPECT_EQ(AxisRowText(Axis("5", "Đ", 4)), "  Đ       5           ");
}

TEST(ArchitecturalAxes, AddTheLabelOfABar) {
  BuildBars({7, 12});
  Bar(12).Selected = 1;
  auto& work = Model().ArchAxesWork;
  TfrmTrucKT d;
  d.show();
  EXPECT_EQ(d.Edit1->text(), "12");  // the first selected bar
  EXPECT_TRUE(d.Rd_CanGiua->isChecked());
  d.Edit2->setText("A");
  d.Rd_CanTrai->setChecked(true);
  d.BitBtThem->click();
  ASSERT_EQ(work.size(), 1u);
  EXPECT_EQ(work[0].Name, "12");
  EXPECT_EQ(work[0].Label, "A");
  EXPECT_EQ(work[0].Alignment, 2);
  ASSERT_EQ(d.ListBox->count(), 1);
  EXPECT_EQ(d.ListBox->item(0)->text(), "  A      12    CanTrai");
  // Choosing a row shows it; replace changes it.
  d.Edit1->setText("7");
  d.Rd_CanPhai->setChecked(true);
  // Choosing the row reloads the edits and radio buttons from it, overwriting the 7 and the
  // CanPhai set just before.
  d.ListBox->setCurrentRow(0);
  EXPECT_EQ(d.Edit1->text(), "12");
  EXPECT_TRUE(d.Rd_CanTrai->isChecked());
  d.Edit1->setText("7");
  d.Edit2->setText("B");
  d.Rd_CanPhai->setChecked(true);
  d.BitBtChen->click();
  EXPECT_EQ(AxisRowText(work[0]), "  B       7    CanPhai");
}

TEST(ArchitecturalAxes, ABarNumberMustNameABar) {
  BuildBars({1, 2});
  RecordingMessageSink sink;
  auto& work = Model().ArchAxesWork;
  work.push_back(Axis("1", "A", 1));
  TfrmTrucKT d;
  d.show();
  EXPECT_TRUE(d.Edit1->text().isEmpty());  // no bar selected
  // Empty, non-numeric, negative and unknown numbers each post one message and add nothing.
  for (const char* number : {"", "x", "-1", "99"}) {
    d.Edit1->setText(number);
    d.BitBtThem->click();
  }
  // Replace reads the number the same way.
  d.ListBox->setCurrentRow(0);
  d.Edit1->setText("abc");
  d.BitBtChen->click();
  EXPECT_EQ(sink.messages,
            (std::vector<std::string>{"Bạn chưa vào dữ liệu: Tên phần tử.",
                                      "Sai kiểu dữ liệu: Tên phần tử.",
                                      "Sai kiểu dữ liệu: Tên phần tử.",
                                      "Không có phần tử thanh mang số này",
                                      "Sai kiểu dữ liệu: Tên phần tử."}));
  ASSERT_EQ(work.size(), 1u);
  EXPECT_EQ(work[0].Name, "1");
  // Replace and delete without a chosen row do nothing.
  d.Edit1->setText("2");
  // Adding leaves no row chosen, so the replace and delete that follow have no effect.
  d.BitBtThem->click();
  EXPECT_EQ(d.ListBox->currentRow(), -1);
  d.BitBtChen->click();
  d.BitBtXoa->click();
  ASSERT_EQ(work.size(), 2u);
  EXPECT_EQ(work[0].Name, "1");
  d.ListBox->setCurrentRow(0);
  d.BitBtXoa->click();
  ASSERT_EQ(work.size(), 1u);
  EXPECT_EQ(work[0].Name, "2");
}

TEST(ArchitecturalAxes, FiftyAxesAtMost) {
  BuildBars({1});
  auto& work = Model().ArchAxesWork;
  for (int i = 0; i < 50; ++i) work.push_back(Axis("1", "A", 1));
  TfrmTrucKT d;
  d.show();
  // At 50 rows the add button is disabled, and calling its handler directly also adds nothing;
  // after one row is removed, Capnhatds re-enables the button.
  EXPECT_FALSE(d.BitBtThem->isEnabled());
  d.Edit1->setText("1");
  d.BitBtThemClick();
  EXPECT_EQ(work.size(), 50u);
  work.erase(0);
  d.Capnhatds();
  EXPECT_TRUE(d.BitBtThem->isEnabled());
}

TEST(ArchitecturalAxes, AModelWithoutBarsShowsNoRows) {
  Model().ArchAxesWork.push_back(Axis("1", "A", 1));
  TfrmTrucKT d;
  d.show();
  // With no bars in the model, the seeded row is not listed.
  EXPECT_EQ(d.ListBox->count(), 0);
}

TEST(ArchitecturalAxes, OkCommitsAndDeselectsCancelKeepsEverything) {
  BuildBars({7});
  Bar(7).Selected = 1;
  // Cancel runs first, so the OK pass starts from an unchanged model; only OK makes the run return
  // true, commits the axis, deselects bar 7 and marks the model modified.
  for (bool ok : {false, true}) {
    SCOPED_TRACE(ok);
    ActOnNext<TfrmTrucKT>([ok](TfrmTrucKT& d) {
      EXPECT_EQ(d.Edit1->text(), "7");
      d.Edit2->setText("1");
      d.BitBtThem->click();
      (ok ? d.BtnOK : d.BtnCancel)->click();
    });
    EXPECT_EQ(RunTfrmTrucKT(nullptr), ok);
    EXPECT_EQ(Model().ArchAxes.size(), ok ? 1u : 0u);
    EXPECT_EQ(Bar(7).Selected, ok ? 0 : 1);
    EXPECT_EQ(Model().Modified, ok ? 1 : 0);
  }
}

}  // namespace
}  // namespace vek
