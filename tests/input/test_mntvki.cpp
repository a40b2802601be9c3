// The portal-frame templates: the chooser, the generated frames, the slope option, the kept
// dimensions and the frames read back from their model file.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <cmath>
#include <utility>
#include <vector>

#include "common/messagesink.h"
#include "common/texts.h"
#include "common/ui/editvalidation.h"
#include "input/mntvkc.h"
#include "input/mntvki1.h"
#include "input/mntvki2.h"
#include "inputtest.h"
#include "roundtrip.h"

namespace vek {
namespace {

using namespace inputtest;
using XZ = std::pair<double, double>;
using Ends = std::pair<int, int>;

// The frame as generated, its columns on fixed bases (code 1, "111111", as the template's picture
// draws them); read back from its file it keeps them.
void ExpectFrame(const TModel& m, const std::vector<XZ>& nodes, const std::vector<Ends>& bars,
                 bool generated = true) {
  ASSERT_EQ(m.Nodes.size(), nodes.size());
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    const TGraphPoint& n = m.Nodes[i];
    SCOPED_TRACE("node " + std::to_string(i + 1));
    EXPECT_EQ(n.Number, i + 1);
    // X and Z are compared within 1e-6 of the expected value, as an absolute bound below 1 and a
    // relative bound above it.
    for (auto [got, want] : {std::pair{double{n.X}, nodes[i].first}, {double{n.Z}, nodes[i].second}})
      EXPECT_NEAR(got, want, 1e-6 * std::max(1.0, std::fabs(want)));
    EXPECT_EQ(n.Y, 0);
    // Only nodes at Z = 0 carry support code 1.
    EXPECT_EQ(n.SupportCode, nodes[i].second == 0 ? 1 : 0);
    EXPECT_EQ(n.Visible1 + n.Visible2, 2);
  }
  ASSERT_EQ(m.Bars.size(), bars.size());
  for (std::size_t i = 0; i < bars.size(); ++i) {
    SCOPED_TRACE("bar " + std::to_string(i + 1));
    EXPECT_EQ(m.Bars[i].Number, i + 1);
    EXPECT_EQ(m.Bars[i].StartNode, bars[i].first);
    EXPECT_EQ(m.Bars[i].EndNode, bars[i].second);
    EXPECT_EQ(m.Bars[i].StartCode, "111111");
    EXPECT_TRUE(m.Bars[i].Material.empty());
  }
  EXPECT_EQ(m.LastNodeNumber, nodes.size());
  EXPECT_EQ(m.LastBarNumber, bars.size());
  // SupportCodes are checked only on the generated model; a read-back model is not held to them.
  if (generated) {
    ASSERT_EQ(m.SupportCodes.size(), 1u);
    EXPECT_EQ(m.SupportCodes[0], "111111");
  }
  EXPECT_TRUE(m.GridPoints.empty() && m.GridX.empty() && m.GridZ.empty());
}

TEST(FrameTemplates, ChooserButtonsGiveTheirKind) {
  // Each pair holds a pointer to a button member and the kind that button must set; d.*button
  // picks that member on a fresh chooser.
  for (auto [button, kind] : {std::pair{&TfrmTVKC::BtnTV1, kGableTemplate},
                              {&TfrmTVKC::BtnTV2, kSideSpanTemplate}}) {
    TfrmTVKC d;
    d.show();
    (d.*button)->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.TemplateKind, kind);
  }
  // Cancelling through RunTfrmTVKC gives 0.
  OnNextModalBox([](QDialog* box) { qobject_cast<TfrmTVKC*>(box)->BtnCancel->click(); });
  EXPECT_EQ(RunTfrmTVKC(nullptr), 0);
}

// Two bays with the slope option: B 10 % over L1 = 7.5 from A = 5, D 15 % over L / 2 from C = 8.
TEST(FrameTemplates, SideSpansOverTwoBaysWithSlopesReadBack) {
  BuildFrame();
  Model().Materials.push_back(Material("THEP"));
  RecordingMessageSink sink;
  TfrmTVKI1 d;
  d.show();
  d.Bays->setText("2");
  d.Span->setText("15");
  d.SideSpan->setText("7.5");
  d.HeightA->setText("5");
  // FromSlope relabels the B and D edits so they take slopes in percent instead of heights.
  d.FromSlope->click();
  EXPECT_EQ(d.HeightBLabel->text().toStdString(), "Dốc mái để tính B(%)");
  EXPECT_EQ(d.HeightDLabel->text().toStdString(), "Dốc mái để tính D(%)");
  d.HeightB->setText("10");
  d.HeightC->setText("8");
  d.HeightD->setText("15");
  d.BtnOK->click();
  ASSERT_EQ(d.result(), QDialog::Accepted);
  EXPECT_TRUE(sink.messages.empty());
  // B = 5 + 10 % of 7.5 = 5.75 and D = 8 + 15 % of 7.5 = 9.125. Each bay spans 30 m, so the second
  // bay repeats the first 30 m along, and nine nodes per bay plus two give 20 nodes.
  const std::vector<XZ> nodes = {
      {0, 0},       {0, 5},      {7.5, 0},  {7.5, 5.75},  {7.5, 8},    {15, 9.125}, {22.5, 0},
      {22.5, 5.75}, {22.5, 8},   {30, 0},   {30, 5},      {37.5, 0},   {37.5, 5.75}, {37.5, 8},
      {45, 9.125},  {52.5, 0},   {52.5, 5.75}, {52.5, 8}, {60, 0},     {60, 5}};
  const std::vector<Ends> bars = {{1, 2},   {2, 4},   {3, 4},   {4, 5},   {5, 6},
                                  {6, 9},   {7, 8},   {8, 9},   {8, 11},  {10, 11},
                                  {11, 13}, {12, 13}, {13, 14}, {14, 15}, {15, 18},
                                  {16, 17}, {17, 18}, {17, 20}, {19, 20}};
  ExpectFrame(Model(), nodes, bars);
  EXPECT_TRUE(Model().Materials.empty());  // the whole model was replaced
  EXPECT_EQ(Model().Modified, 1);

  // The model is written and read back; the read model must have the same geometry and pass
  // ExpectFrame without the support-code list.
  const TModel written = Model();
  const TModel read = ReadBack();
  ExpectSameGeometry(read, written);
  ExpectFrame(read, nodes, bars, false);

  // The next opening shows the heights the slopes gave, and one bay.
  TfrmTVKI1 again;
  EXPECT_EQ(again.HeightB->text().toStdString(), "5.75");
  EXPECT_EQ(again.HeightD->text().toStdString(), "9.125");
  EXPECT_EQ(again.Bays->text().toStdString(), "1");
  EXPECT_FALSE(again.FromSlope->isChecked());
}

TEST(FrameTemplates, SideSpanDefaultsMakeOneBay) {
  TfrmTVKI1 d;
  d.show();
  d.BtnOK->click();
  const TModel& m = Model();
  // The default dimensions give one bay: 11 nodes and 10 bars, ridge node 6 at (12, 10), and the
  // last column at X = 24 with its top node 11 at Z = 6.
  ASSERT_EQ(m.Nodes.size(), 11u);
  ASSERT_EQ(m.Bars.size(), 10u);
  EXPECT_EQ(std::pair(m.Nodes[5].X, m.Nodes[5].Z), std::pair(12.0f, 10.0f));  // ridge
  EXPECT_EQ(std::pair(m.Nodes[9].X, m.Nodes[10].Z), std::pair(24.0f, 6.0f));
}

TEST(FrameTemplates, GableOverTwoBaysWithSlopeReadsBack) {
  TfrmTVKI2 d;
  d.show();
  d.Bays->setText("2");
  d.Span->setText("24");
  d.HeightA->setText("7");
  d.FromSlope->click();
  EXPECT_EQ(d.HeightBLabel->text().toStdString(), "Độ dốc mái(%)");
  d.HeightB->setText("12");
  d.BtnOK->click();
  ASSERT_EQ(d.result(), QDialog::Accepted);
  // The ridge is 7 + 12 % of half the 24 m span, which is 8.44, cast to float to match the stored
  // coordinates.
  const float ridge = static_cast<float>(8.44);
  const std::vector<XZ> nodes = {{0, 0},  {0, 7},  {12, ridge}, {24, 0},
                                 {24, 7}, {36, ridge}, {48, 0}, {48, 7}};
  const std::vector<Ends> bars = {{1, 2}, {2, 3}, {3, 5}, {4, 5}, {5, 6}, {6, 8}, {7, 8}};
  ExpectFrame(Model(), nodes, bars);
  const TModel written = Model();
  ExpectSameGeometry(ReadBack(), written);
}

// No bays, or more bays than node numbers: message 17205, the model as it was, the dialog closed.
TEST(FrameTemplates, BaysOutOfTemplateLeaveTheModel) {
  // Side-span frames take nine nodes per bay plus two, so 7282 bays need 65,540; gable frames take
  // three per bay plus two, so 21845 bays need 65,537. Zero bays is refused too.
  const struct {
    const char* bays;
    bool sideSpans;
  } cases[] = {{"0", true}, {"0", false}, {"7282", true}, {"21845", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bays);
    BuildFrame();
    const TModel before = Model();
    RecordingMessageSink sink;
    std::unique_ptr<TemplateForm> d;
    if (c.sideSpans) {
      auto* f = new TfrmTVKI1;
      f->Bays->setText(c.bays);
      d.reset(f);
    } else {
      auto* f = new TfrmTVKI2;
      f->Bays->setText(c.bays);
      d.reset(f);
    }
    d->show();
    d->BtnOK->click();
    // The refusal still closes the dialog as accepted, with one message and the model equal to its
    // copy.
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_EQ(sink.messages, std::vector<std::string>{GetText(17205)});
    EXPECT_TRUE(Model() == before);
  }
  // The largest number of bays that fits ends on node 65,534: one more bay would need 65,537.
  TfrmTVKI2 d;
  d.Bays->setText("21844");
  d.BtnOK->click();
  EXPECT_EQ(Model().LastNodeNumber, 65534);
}

TEST(FrameTemplates, BadDimensionKeepsTheDialogOpen) {
  BuildFrame();
  const TModel before = Model();
  RecordingMessageSink sink;
  TfrmTVKI1 d;
  d.show();
  d.HeightA->setText("-1");
  d.BtnOK->click();
  // A negative height keeps the dialog open with one range message; Cancel then rejects it, and
  // the model matches its copy at both points.
  EXPECT_TRUE(d.isVisible());
  EXPECT_EQ(sink.messages,
            std::vector<std::string>{"Ngoài khoảng: Chiều cao A (m) (trên 0 đến 100000)."});
  EXPECT_TRUE(Model() == before);
  d.BtnCancel->click();
  EXPECT_EQ(d.result(), QDialog::Rejected);
  EXPECT_TRUE(Model() == before);
}

}  // namespace
}  // namespace vek
