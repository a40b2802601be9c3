// What the structure-input dialogs set reaches the model file and reads back.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <filesystem>

#include "common/messagesink.h"
#include "common/tcvn3.h"
#include "common/ui/formkit.h"
#include "input/barkindcommands.h"
#include "input/mnbient.h"
#include "input/mnchangetietdien.h"
#include "input/mncsngam.h"
#include "input/mndkbnut.h"
#include "input/mnlkcung.h"
#include "input/mnlkdh.h"
#include "input/mnmcthanh.h"
#include "input/mntrucdp.h"
#include "inputtest.h"
#include "tests/support/bytes.h"
#include "model/modelfile.h"
#include "tests/support/scratch.h"

namespace vek {
namespace {

using namespace inputtest;
using testsupport::ReadBytes;
using testsupport::WriteBytes;
using testsupport::ScratchDir;

// Selects the given nodes and bars, builds and shows the dialog, lets `fill` set its fields and
// press its button, then requires the dialog to have ended accepted. A failing ASSERT here returns
// only from Accept, so the calling test goes on with its next edit.
template <class Dialog, class Fill>
void Accept(std::initializer_list<std::uint16_t> nodes, std::initializer_list<std::uint16_t> bars,
            Fill fill) {
  SelectNodes(nodes);
  SelectBars(bars);
  Dialog d;
  d.show();
  fill(d);
  ASSERT_EQ(d.result(), QDialog::Accepted);
}

// The support code text of a node ("" for a free node).
std::string CodeOf(const TModel& m, const TGraphPoint& node) {
  // A SupportCode of 0 marks a free node; any other value is looked up with At1 in the model's
  // code table, so two models can be compared by the code text whatever numbering their tables
  // use.
  return node.SupportCode == 0 ? "" : m.SupportCodes.At1(node.SupportCode);
}

// The model file as text (CR LF kept).
std::string FileText(const std::string& path) { return Tcvn3ToUtf8(ReadBytes(path)); }

TEST(ModelFileAfterEdits, EverySettingReadsBack) {
  BuildFrame();
  TModel& m = Model();
  m.ProblemKind = kProblemPlaneFrame;
  m.ProblemKindText = "PHANG";
  // The final checks expect this bar to start at node 2 once it has been made a crane runway bar.
  testsupport::AddBar(5, 3, 2);  // drawn from X = 6 to X = 0
  RecordingMessageSink sink;

  // Node 1 fixed, node 4 pinned, node 5 on a roller.
  const auto preset = [](std::uint16_t node, QToolButton* TfrmDKBNut::*button) {
    Accept<TfrmDKBNut>({node}, {}, [button](TfrmDKBNut& d) {
      (d.*button)->click();
      d.SpeedButton1->click();
    });
  };
  preset(1, &TfrmDKBNut::SpeedButton3);
  preset(4, &TfrmDKBNut::SpeedButton4);
  preset(5, &TfrmDKBNut::SpeedButton6);
  // The springs read back as {100, 0, 0, 0, 2.5, 0}, so Edit1 fills the first spring value and
  // Edit5 the fifth.
  Accept<TfrmLKDH>({2}, {}, [](TfrmLKDH& d) {
    d.Edit1->setText("100");
    d.Edit5->setText("2.5");
    d.BitBtThem->click();
  });
  Accept<TfrmCSngam>({}, {}, [](TfrmCSngam& d) {
    d.Depth->setText("1.5");
    d.BtnOK->click();
  });
  // With these three boxes both ends of bar 2 read back as "111110".
  Accept<TfrmDKBThanh>({}, {2}, [](TfrmDKBThanh& d) {
    d.CheckBox6->setChecked(true);
    d.CheckBox7->setChecked(true);
    d.CheckBox8->setChecked(true);
    d.BtnOK->click();
  });
  // The truss step below later gives this bar the start code "2"; its end code reads back as
  // "011111".
  Accept<TfrmDKBThanh>({}, {3}, [](TfrmDKBThanh& d) {
    d.CheckBox1->setChecked(true);
    d.CheckBox8->setChecked(true);
    d.BtnOK->click();
  });
  Accept<TfrmTrucDP>({}, {1}, [](TfrmTrucDP& d) {
    d.Edit1->setText("30");
    d.BtnOK->click();
  });
  // RadioButton2 gives local axis code 1, with the three edits kept as AxisValues {1, -2, 3.5}.
  Accept<TfrmTrucDP>({}, {2}, [](TfrmTrucDP& d) {
    d.RadioButton2->click();
    d.Edit2->setText("1");
    d.Edit3->setText("-2");
    d.Edit4->setText("3.5");
    d.BtnOK->click();
  });
  // The three entries reach both bars as RigidZones {0.5, 0.25, 0.8}.
  Accept<TfrmLKCung>({}, {2, 3}, [](TfrmLKCung& d) {
    d.StartLength->setText("0.5");
    d.EndLength->setText("0.25");
    d.ZoneFactor->setText("0.8");
    d.BtnOK->click();
  });
  Accept<TfrmMCThanh>({}, {2}, [](TfrmMCThanh& d) {
    d.Count->setValue(7);
    d.BtnOK->click();
  });
  Accept<TfrmChangeTD>({}, {1, 2}, [](TfrmChangeTD& d) {
    d.Count->setValue(2);
    d.BtnOK->click();
  });
  // Each conversion acts on the current selection, so each gets its own SelectBars; bar 5's start
  // code then reads back as "5".
  SelectBars({3});
  MakeSpecialBars(kTrussBar);
  SelectBars({5});
  MakeCraneRunwayBars();
  EXPECT_TRUE(sink.messages.empty());

  ScratchDir dir;
  const std::string path = dir.File("edits.vef");
  ASSERT_TRUE(WriteModelFile(path));
  // The copy must be taken before OpenModelFile, which replaces the model that Model() returns;
  // `read` then refers to the model loaded from the file.
  const TModel written = Model();
  ASSERT_TRUE(OpenModelFile(path));
  EXPECT_TRUE(sink.messages.empty());
  const TModel& read = Model();

  EXPECT_EQ(read.BaseLevel, 1.5);
  ASSERT_EQ(read.Nodes.size(), written.Nodes.size());
  for (std::size_t i = 0; i < read.Nodes.size(); ++i) {
    SCOPED_TRACE("node " + std::to_string(read.Nodes[i].Number));
    EXPECT_EQ(CodeOf(read, read.Nodes[i]), CodeOf(written, written.Nodes[i]));
    EXPECT_EQ(read.Nodes[i].Springs, written.Nodes[i].Springs);
  }
  EXPECT_EQ(CodeOf(read, read.Nodes[0]), "111111");
  EXPECT_EQ(read.Nodes[1].Springs.Values, (std::array<double, 6>{100, 0, 0, 0, 2.5, 0}));
  ASSERT_EQ(read.Bars.size(), written.Bars.size());
  for (std::size_t i = 0; i < read.Bars.size(); ++i) {
    const TGraphLine& r = read.Bars[i];
    const TGraphLine& w = written.Bars[i];
    SCOPED_TRACE("bar " + std::to_string(r.Number));
    EXPECT_EQ(r.StartNode, w.StartNode);
    EXPECT_EQ(r.EndNode, w.EndNode);
    EXPECT_EQ(r.StartCode, w.StartCode);
    EXPECT_EQ(r.EndCode, w.EndCode);
    EXPECT_EQ(r.LocalAxisCode, w.LocalAxisCode);
    EXPECT_EQ(r.AxisValues, w.AxisValues);
    EXPECT_EQ(r.RigidZones, w.RigidZones);
    // The file has no output sections or section changes of a crane bar.
    if (w.StartCode == kCraneRunwayBar) continue;
    EXPECT_EQ(r.Shape, w.Shape);
    EXPECT_EQ(r.NTD, w.NTD);
  }
  // The settings as the dialogs made them.
  EXPECT_EQ(read.Bars[1].StartCode, "111110");
  EXPECT_EQ(read.Bars[1].EndCode, "111110");
  EXPECT_EQ(read.Bars[1].LocalAxisCode, 1);
  EXPECT_EQ(read.Bars[1].AxisValues, (std::array<double, 3>{1, -2, 3.5}));
  EXPECT_EQ(read.Bars[1].RigidZones, (std::array<double, 3>{0.5, 0.25, 0.8}));
  EXPECT_EQ(read.Bars[1].Shape, 7);
  EXPECT_EQ(read.Bars[1].NTD, 2);
  EXPECT_EQ(read.Bars[0].AxisValues[0], 30);
  EXPECT_EQ(read.Bars[2].StartCode, "2");
  EXPECT_EQ(read.Bars[2].EndCode, "011111");
  EXPECT_EQ(read.Bars[4].StartCode, "5");
  EXPECT_EQ(read.Bars[4].StartNode, 2);
}

// The example portal on pinned bases: node 1 becomes a fixed base and bar 2 is released in M3 at
// its start.
TEST(ModelFileAfterEdits, PortalWithAFixedBaseAndAReleasedRafter) {
  // The example is copied into a scratch file with its first "BIENC=111111" (twelve characters)
  // replaced by "BIENC=111000"; the ASSERT on the find stops the test before replace could be
  // called with npos.
  ScratchDir dir;
  const std::string path = dir.File("portal-24m.vef");
  std::string example = ReadBytes(testsupport::ExampleFile("portal-24m.vef"));
  const auto fixed = example.find("BIENC=111111");
  ASSERT_NE(fixed, std::string::npos);
  WriteBytes(path, example.replace(fixed, 12, "BIENC=111000"));
  RecordingMessageSink sink;
  ASSERT_TRUE(OpenModelFile(path));

  // The same button pair as `preset` in the first test: SpeedButton3 then SpeedButton1 gives node
  // 1 the code "111111".
  Accept<TfrmDKBNut>({1}, {}, [](TfrmDKBNut& d) {
    d.SpeedButton3->click();
    d.SpeedButton1->click();
  });
  Accept<TfrmDKBThanh>({}, {2}, [](TfrmDKBThanh& d) {
    d.CheckBox6->setChecked(true);
    d.CheckBox7->setChecked(true);
    d.BtnOK->click();
  });
  EXPECT_EQ(Model().Modified, 1);
  // Written back over the file it was opened from, whose name Model().DataFileName holds.
  ASSERT_TRUE(WriteModelFile(Model().DataFileName));
  EXPECT_TRUE(sink.messages.empty());

  // FileText turns the TCVN3 bytes into UTF-8 and keeps CR LF, so the searches below can match
  // whole lines of the DKBIEN and GPLKTHANH sections.
  const std::string text = FileText(path);
  // Node 1 under the fixed code; node 4 keeps the pinned one.
  EXPECT_NE(text.find("\r\nDKBIEN\r\n  4 BIENC=111000\r\n  1 BIENC=111111\r\n"), std::string::npos)
      << text;
  // The start release of bar 2 is written by its letters: M3, the code "111110".
  EXPECT_NE(text.find("\r\nGPLKTHANH\r\n  2 DAU=M3\r\n"), std::string::npos) << text;

  // The copy is made before reopening. Its Modified flag is cleared because the whole-model
  // comparison below needs the model just read, whose flag must then be 0, to equal it.
  TModel written = Model();
  written.Modified = 0;
  ASSERT_TRUE(OpenModelFile(path));
  EXPECT_TRUE(sink.messages.empty());
  const TModel& read = Model();
  EXPECT_EQ(read.SupportCodes.At1(read.Nodes[0].SupportCode), "111111");
  EXPECT_EQ(read.Bars[1].StartCode, "111110");
  EXPECT_EQ(read.Bars[1].EndCode, "111111");
  EXPECT_TRUE(read.Nodes == written.Nodes);
  EXPECT_TRUE(read.Bars == written.Bars);
  EXPECT_TRUE(read == written);
}

}  // namespace
}  // namespace vek
