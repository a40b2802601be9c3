// The result drawings of the view: the displaced shape and its animation frames, the force
// diagram file and its drawing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QLineF>
#include <QPainter>
#include <QPolygon>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/companion.h"
#include "common/messagesink.h"
#include "common/programdir.h"
#include "common/resultrecords.h"
#include "common/texts.h"
#include "common/ui/symbols.h"
#include "common/vekini.h"
#include "model/globalmodel.h"
#include "model/modelupkeep.h"
#include "tests/support/bytes.h"
#include "tests/support/modelbuilders.h"
#include "tests/support/scratch.h"
#include "view/graph3d.h"
#include "view/modelbound.h"
#include "view/resultview.h"
#include "view/viewstate.h"

namespace vek {
namespace {

namespace fs = std::filesystem;
using testsupport::AddBar;
using testsupport::AddNode;

// One frame after another from the start of an animation of n frames.
std::vector<int> Sweep(int n, int frames) {
  std::vector<int> out;
  int step = n;
  bool down = true;
  for (int i = 0; i < frames; ++i) {
    out.push_back(step);
    step = NextAnimationStep(step, n, down);
  }
  return out;
}

TEST(Animation, FrameCountAndSweep) {
  EXPECT_EQ(AnimationFrameCount(300), 7);
  EXPECT_EQ(AnimationFrameCount(1000), 22);
  // A period under 23 ms still has one frame, a long one no more than a byte holds.
  EXPECT_EQ(AnimationFrameCount(10), 1);
  EXPECT_EQ(AnimationFrameCount(0), 1);
  EXPECT_EQ(AnimationFrameCount(20000), 255);

  for (int period : {300, 1000}) {
    const int n = AnimationFrameCount(period);
    const auto frames = Sweep(n, 4 * n + 2);
    // n down to -n, up to n, and down again.
    for (int i = 0; i <= 2 * n; ++i) EXPECT_EQ(frames[static_cast<std::size_t>(i)], n - i);
    for (int i = 1; i <= 2 * n; ++i)
      EXPECT_EQ(frames[static_cast<std::size_t>(2 * n + i)], -n + i) << period;
    EXPECT_EQ(frames[static_cast<std::size_t>(4 * n + 1)], n - 1);
  }
  EXPECT_EQ(Sweep(1, 5), (std::vector<int>{1, 0, -1, 0, 1}));
}

TEST(DisplacedShape, EndsMoveByTheTranslationInModelUnits) {
  rec::TBarDisplacementRec r;
  r.StartX = 1, r.StartZ = 2, r.EndX = 5, r.EndZ = 2;
  r.EndUX = 1.23, r.EndUZ = -2;
  struct Case {
    int lengthUnit;
    double f;
  };
  for (const Case c : {Case{1, 0.01}, Case{100, 1.0}, Case{1000, 10.0}}) {
    const double f = CentimetresToModelUnit(c.lengthUnit);
    EXPECT_DOUBLE_EQ(f, c.f);
    const DisplacedBar full = DisplacedEnds(r, 7, 7, f, 3.0);
    EXPECT_DOUBLE_EQ(full.X2, 5 + 1.23 * c.f * 3.0);
    EXPECT_DOUBLE_EQ(full.Z2, 2 - 2 * c.f * 3.0);
    EXPECT_DOUBLE_EQ(full.X1, 1);
    const DisplacedBar back = DisplacedEnds(r, 7, -7, f, 3.0);
    EXPECT_DOUBLE_EQ(back.X2, 5 - 1.23 * c.f * 3.0);
    EXPECT_DOUBLE_EQ(DisplacedEnds(r, 7, 0, f, 3.0).X2, 5);
  }
}

// CHVI above 0 is the scale itself; 0 is automatic: the largest translation (3-4-0 cm: 5 cm) at
// 5 % of the larger extent (12 m wide, 6 m high: 0.6 m), so 0.6 / (5 x 0.01) = 12 in metres.
TEST(DisplacedShape, AutomaticScaleDrawsTheLargestTranslationAtFivePercent) {
  rec::TBarDisplacementRec a, b;
  a.EndX = 0, a.EndZ = 6, a.EndUX = 3, a.EndUZ = 4;
  b.StartX = 12, b.EndX = 12, b.EndZ = 6, b.EndUX = 1;
  const std::vector<rec::TBarDisplacementRec> bars{a, b};
  EXPECT_DOUBLE_EQ(DisplacementDrawScale(bars, 0.01, 50), 50);
  EXPECT_DOUBLE_EQ(DisplacementDrawScale(bars, 0.01, 0), 12);
  const DisplacedBar d = DisplacedEnds(a, 1, 1, 0.01, 12);
  EXPECT_NEAR(std::hypot(d.X2 - a.EndX, d.Z2 - a.EndZ), 0.6, 1e-12);
  // Nothing displaced, or no bars: the scale stays 1.
  EXPECT_DOUBLE_EQ(DisplacementDrawScale({rec::TBarDisplacementRec{}}, 0.01, 0), 1);
  EXPECT_DOUBLE_EQ(DisplacementDrawScale({}, 0.01, 0), 1);
}

// The room of a value label: the text with its top centre at the point, turned with its bar, as
// the view draws it (every pixel drawn lies within it); labels of the three bars that meet at a
// ridge stand on one another and only the first is drawn.
TEST(DiagramLabels, RoomFollowsTheTextAndItsTurn) {
  const QFontMetrics fm(QFont("DejaVu Sans"));
  const int w = fm.horizontalAdvance("-12.34");
  const QRect level = LabelRoom(fm, 100, 50, "-12.34", 0);
  EXPECT_NEAR(level.left(), 100 - w / 2, 1);
  EXPECT_NEAR(level.width(), w, 1);
  EXPECT_EQ(level.top(), 50);
  const QRect upwards = LabelRoom(fm, 100, 50, "-12.34", 900);  // read from below
  EXPECT_NEAR(upwards.height(), w, 1);
  EXPECT_NEAR(upwards.top(), 50 - w / 2, 1);
  for (const int angle : {0, 900, -150, 450}) {
    QImage image(200, 200, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter p(&image);
    p.setFont(QFont("DejaVu Sans"));
    p.setPen(Qt::white);
    DrawViewText(&p, DrawTarget{}, 100, 100, angle, "-12.34");
    p.end();
    const QRect room = LabelRoom(QFontMetrics(QFont("DejaVu Sans")), 100, 100, "-12.34", angle)
                           .adjusted(-1, -1, 1, 1);
    int outside = 0, drawn = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (image.pixel(x, y) != qRgb(0, 0, 0)) {
          ++drawn;
          outside += room.contains(x, y) ? 0 : 1;
        }
    EXPECT_GT(drawn, 0) << angle;
    EXPECT_EQ(outside, 0) << angle;
  }
  EXPECT_TRUE(LabelRoom(fm, 100, 50, "3.00", 0).intersects(LabelRoom(fm, 104, 52, "-3.00", -150)));
  EXPECT_FALSE(level.intersects(LabelRoom(fm, 100 + w + 2, 50, "1.00", 0)));
}

// Two equal values where rafters meet at a ridge do not run into one number ("12.8312.83"):
// a label keeps a blank of half its height from those placed; well apart both are drawn.
TEST(DiagramLabels, ValuesWhereBarsMeetKeepABlankBetweenThem) {
  const QFontMetrics fm(QFont("DejaVu Sans"));
  const int w = fm.horizontalAdvance("12.83");
  const std::vector<QRect> placed{LabelRoom(fm, 100, 50, "12.83", 0)};
  EXPECT_FALSE(LabelKeepsClear(placed, LabelRoom(fm, 100 + w + 1, 50, "12.83", 0)));
  EXPECT_FALSE(LabelKeepsClear({LabelRoom(fm, 100, 50, "12.83", 150)},
                               LabelRoom(fm, 100 + w + 1, 50, "12.83", -150)));
  EXPECT_TRUE(LabelKeepsClear(placed, LabelRoom(fm, 100 + 2 * w, 50, "12.83", 0)));
  EXPECT_TRUE(LabelKeepsClear(placed, LabelRoom(fm, 100, 50 + 2 * fm.height(), "12.83", 0)));
}

// The values where bars meet stand beyond their ordinates, clear of every diagram's hatching: at
// a knee (the column's moment drawn outside it, the rafter's above it, 40 px each) the column's
// value drawn above its ordinate's end, as it was, lies on the hatching; placed, it lies clear of
// both diagrams, and so do the two rafters' values at the ridge and the column's at its foot.
TEST(DiagramLabels, ValuesWhereBarsMeetStandClearOfTheHatching) {
  const QFontMetrics fm(QFont("DejaVu Sans"));
  const auto area = [](std::initializer_list<QPoint> points) { return QPolygon(points); };
  // Column 1 (100, 300) to the knee (100, 100), rafters to the ridge (300, 40) and down to the
  // other knee (500, 100); each diagram's area between its axis and its ordinates' ends.
  const std::vector<QPolygon> hatching = {
      area({{100, 300}, {100, 100}, {60, 100}, {80, 300}}),
      area({{100, 100}, {300, 40}, {300, 10}, {100, 60}}),
      area({{300, 40}, {500, 100}, {500, 60}, {300, 10}})};
  struct Wanted {
    QPoint axis, end;
    QPointF inward;
  };
  const Wanted wanted[] = {{{100, 100}, {60, 100}, {0, 200}},     // the column at the knee
                           {{100, 100}, {100, 60}, {200, -60}},   // the rafter at the knee
                           {{300, 40}, {300, 10}, {-200, 60}},    // the first rafter at the ridge
                           {{300, 40}, {300, 10}, {200, 60}},     // the second at the ridge
                           {{100, 300}, {80, 300}, {0, -200}}};   // the column at its foot
  const QRect room = LabelRoom(fm, 0, 0, "-6.41", 0);
  EXPECT_TRUE(hatching[0].intersects(QPolygon(room.translated(60, 90), true)))
      << "the value above the end of its ordinate lies on the hatching";
  std::vector<QRect> placed;
  for (const Wanted& w : wanted) {
    const auto at = LabelClearOfDiagrams(room, w.axis, w.end, w.inward, hatching, placed);
    ASSERT_TRUE(at.has_value());
    const QRect r = room.translated(*at);
    for (const QPolygon& h : hatching) EXPECT_FALSE(h.intersects(QPolygon(r, true))) << r.x();
    EXPECT_TRUE(LabelKeepsClear(placed, r));
    // Near the end it names: within a few label heights.
    EXPECT_LT(QLineF(QPointF(r.center()), QPointF(w.end)).length(), 4 * room.width());
    placed.push_back(r);
  }
  // Beyond the end of its ordinate: the column's value at the knee left of the column's diagram.
  EXPECT_LT(placed[0].right(), 60);
}

TEST(EnvelopeDiagram, PositiveAndNegativePartsWithZeroCrossings) {
  // Largest moments 2.0 and -1.0 at 0.0 and 3.0: the station point and the crossing at 2.0.
  auto a = EnvelopeDiagram({0.0, 3.0}, {2.0, -1.0}, true);
  ASSERT_EQ(a.size(), 2u);
  EXPECT_DOUBLE_EQ(a[0].Position, 0.0);
  EXPECT_DOUBLE_EQ(a[0].Value, 2.0);
  EXPECT_TRUE(a[1].IsZero);
  EXPECT_DOUBLE_EQ(a[1].Position, 2.0);
  EXPECT_DOUBLE_EQ(a[1].Value, 0.0);
  // The smallest values 2.0 and -1.0: the first station is skipped, the crossing is not.
  auto b = EnvelopeDiagram({0.0, 3.0}, {2.0, -1.0}, false);
  ASSERT_EQ(b.size(), 2u);
  EXPECT_DOUBLE_EQ(b[0].Position, 2.0);
  EXPECT_TRUE(b[0].IsZero);
  EXPECT_DOUBLE_EQ(b[1].Position, 3.0);
  EXPECT_DOUBLE_EQ(b[1].Value, -1.0);
  // Both negative: both station points.
  EXPECT_EQ(EnvelopeDiagram({0.0, 3.0}, {-2.0, -1.0}, false).size(), 2u);
  // Negative everywhere: diagram A has nothing; exact zeros add nothing.
  EXPECT_TRUE(EnvelopeDiagram({0, 1, 2}, {-1, -2, -3}, true).empty());
  EXPECT_TRUE(EnvelopeDiagram({0, 1, 2}, {0, 0, 0}, true).empty());
  EXPECT_TRUE(EnvelopeDiagram({0, 1, 2}, {0, 0, 0}, false).empty());
  // A sign change at every station keeps at most 23 points.
  std::vector<double> x, v;
  for (int s = 0; s < 23; ++s) {
    x.push_back(s);
    v.push_back(s % 2 ? -1.0 : 1.0);
  }
  EXPECT_LE(EnvelopeDiagram(x, v, true).size(), 23u);
  EXPECT_LE(EnvelopeDiagram(x, v, false).size(), 23u);
}

TEST(ForceDiagramRecord, LayoutAndRoundTrip) {
  rec::TForceDiagramRec d;
  d.Header.MemberNumber = 7;
  d.Header.StationCount = 3;
  d.Header.PositionsPerElement = 5;
  d.Header.RecordIndex = 2;
  d.A.Count = 3;
  d.A.Axis[0] = {-5, 6};
  d.A.End[22] = {70000, -8};
  d.A.Entries[1] = {2.0, 0.0};
  d.B.Count = 1;
  d.B.Axis[0] = {1, 2};
  d.B.Entries[22] = {3.0, -1.5};
  d.StationValues[1] = 4.5;
  d.StationX[22] = 6.0;
  const std::string bytes = rec::EncodeRecord(d);
  ASSERT_EQ(bytes.size(), 2048u);
  auto i32 = [&](std::size_t at) {
    std::int32_t v;
    std::memcpy(&v, bytes.data() + at, 4);
    return v;
  };
  auto f64 = [&](std::size_t at) {
    double v;
    std::memcpy(&v, bytes.data() + at, 8);
    return v;
  };
  EXPECT_EQ(bytes[0], 7);
  EXPECT_EQ(bytes[2], 3);
  EXPECT_EQ(bytes[8], 2);
  EXPECT_EQ(bytes[10], 3);
  EXPECT_EQ(i32(11), -5);
  EXPECT_EQ(i32(15), 6);
  EXPECT_EQ(i32(195 + 22 * 8), 70000);
  EXPECT_DOUBLE_EQ(f64(384 + 16), 2.0);
  EXPECT_EQ(bytes[752], 1);
  EXPECT_EQ(i32(753 + 4), 2);
  EXPECT_DOUBLE_EQ(f64(1128 + 22 * 16 + 8), -1.5);
  EXPECT_DOUBLE_EQ(f64(1496 + 16), 4.5);
  EXPECT_DOUBLE_EQ(f64(1864 + 22 * 8), 6.0);
  // What carries nothing is zero.
  EXPECT_EQ(bytes.substr(379, 5), std::string(5, '\0'));
  EXPECT_EQ(bytes.substr(1496 + 24, 8), std::string(8, '\0'));
  rec::TForceDiagramRec back;
  rec::DecodeRecord(bytes, back);
  EXPECT_EQ(rec::EncodeRecord(back), bytes);
  EXPECT_EQ(back.A, d.A);
  EXPECT_EQ(back.B, d.B);
}

// A model in a fresh folder that is also the program folder (where the scratch files go), with
// a 200 x 200 view of the XZ plane at 50 pixels per unit.
class ResultView : public ::testing::Test {
 protected:
  void SetUp() override {
    SetProgramDirOverride(dir.string());
    LoadLanguageTable(kTableVietnamese);
    Model() = TModel{};
    Program() = TProgramState{};
    Program().ActiveView = 1;
    ResetViewSettings();
    ResetAnimation();
    TModel& m = Model();
    m.BaseName = (dir / "frame").string();
    m.DataFileName = m.BaseName + ".vef";
    m.LoadCaseCount = 1;
    view = std::make_unique<TGraph3D>();
    view->resize(200, 200);
    view->SetCaption("1");
    view->SetTheta(90);
    view->SetPhi(0);
    view->SetZoomX(25);
    view->SetZoomY(25);
    view->SetOrigin({100, 100});
    view->UpdateScale();
  }
  void TearDown() override {
    view.reset();
    QApplication::processEvents();
    SetProgramDirOverride("");
    Model() = TModel{};
  }
  // The zoom of the view's DXF export (its texts are sized for it), or back to the view's.
  void SetExportZoom(bool on) {
    view->SetZoomX(on ? 200 : 25);
    view->SetZoomY(on ? 200 : 25);
    view->UpdateScale();
  }
  // One horizontal bar 1 from node 1 at the origin to node 2 at x = 3 (or a column up z).
  void OneBar(bool column = false) {
    AddNode(1, 0, 0, 0);
    AddNode(2, column ? 0.0f : 3.0f, 0, column ? 3.0f : 0.0f);
    AddBar(1, 1, 2);
  }
  // The screen point of the point of bar 1 at `position` moved by `offset` along axis 2.
  ScreenPoint Expected(double position, double offset) {
    TGraphPoint p0 = Model().Nodes[0], pa = p0, p2 = p0, p3 = p0;
    BarPointWithAxes(0, true, position, 0, offset, 0, p0, pa, p2, p3);
    return view->ProjectNode(p2);
  }
  void WriteForces(int loadCase, const std::vector<rec::TBarForceRec>& records) {
    rec::RecordFileWriter<rec::TBarForceRec> w;
    for (const auto& r : records) w.Add(r);
    w.Commit(CompanionOfBase(Model().BaseName, ".n" + std::to_string(loadCase)));
  }
  std::vector<rec::TForceDiagramRec> Diagram() {
    return rec::ReadRecordFile<rec::TForceDiagramRec>((dir / kNoilucFile).string());
  }

  testsupport::ScratchDir scratch;
  fs::path dir = scratch.Path();
  RecordingMessageSink messages;
  std::unique_ptr<TGraph3D> view;
};

TEST_F(ResultView, ForceScaleIsTheLongestBarOverTheLargestValueOverThree) {
  OneBar();
  rec::TBarForceRec r;
  r.Header.MemberNumber = 1;
  r.Header.StationCount = 3;
  r.Header.PositionsPerElement = 5;
  r.Header.RecordIndex = 9;  // the design record's index: not a position in the bars
  for (int s = 1; s <= 3; ++s) r.StationX[s - 1] = 1.5 * (s - 1);
  r.Component(2, 1) = -3;
  r.Component(2, 2) = 9;
  r.Component(2, 3) = 0;
  r.Component(1, 1) = 100;  // another component does not count
  WriteForces(1, {r});
  ViewSettings().DiagramScale = 2;
  view->PrepareForceDiagram(2, 1);
  const auto d = Diagram();
  ASSERT_EQ(d.size(), 1u);
  EXPECT_EQ(d[0].Header.MemberNumber, 1);
  EXPECT_EQ(d[0].Header.RecordIndex, 9);
  ASSERT_EQ(d[0].A.Count, 3);
  // Scale 3 / 9 / 3 x 2: the moment 9 stands 2 units from the axis, -3 two thirds.
  const double scale = 3.0 / 9.0 / 3.0 * 2.0;
  for (int s = 0; s < 3; ++s) {
    const ScreenPoint axis = Expected(r.StationX[s], 0);
    const ScreenPoint end = Expected(r.StationX[s], -scale * r.Component(2, s + 1));
    EXPECT_EQ(d[0].A.Axis[s].X, axis.X);
    EXPECT_EQ(d[0].A.Axis[s].Y, axis.Y);
    EXPECT_EQ(d[0].A.End[s].X, end.X) << s;
    EXPECT_EQ(d[0].A.End[s].Y, end.Y) << s;
    EXPECT_DOUBLE_EQ(d[0].StationValues[s], r.Component(2, s + 1));
  }
  EXPECT_EQ(d[0].A.End[1].Y - d[0].A.Axis[1].Y, 100);  // 2 units at 50 pixels, below
  EXPECT_TRUE(messages.messages.empty());

  // Every value 0: all ordinate ends on the axis. A record without stations is left out.
  rec::TBarForceRec empty = r;
  empty.Header.StationCount = 0;
  for (int s = 1; s <= 3; ++s) r.Component(2, s) = 0;
  WriteForces(1, {empty, r});
  view->PrepareForceDiagram(2, 1);
  const auto z = Diagram();
  ASSERT_EQ(z.size(), 1u);
  for (int s = 0; s < 3; ++s) EXPECT_EQ(z[0].A.End[s], z[0].A.Axis[s]);

  // A count beyond the record's 23 stations keeps 23 points: stations 0 to 3 in 22 steps with
  // the values 1 to 23, scale 3 / 23 / 3 x 2, so that 23 at 3 stands 2 units from the axis.
  rec::TBarForceRec many = r;
  many.Header.StationCount = 30;
  for (int s = 1; s <= rec::kMaxStations; ++s) {
    many.StationX[s - 1] = 3.0 * (s - 1) / 22;
    many.Component(2, s) = s;
  }
  WriteForces(1, {many});
  view->PrepareForceDiagram(2, 1);
  const auto c = Diagram();
  ASSERT_EQ(c.size(), 1u);
  ASSERT_EQ(c[0].A.Count, rec::kMaxStations);
  const ScreenPoint last = Expected(3.0, -2.0);
  EXPECT_EQ(c[0].A.End[22].X, last.X);
  EXPECT_EQ(c[0].A.End[22].Y, last.Y);
  EXPECT_TRUE(messages.messages.empty());
}

TEST_F(ResultView, EnvelopeOfTheLargestAndSmallestMoments) {
  OneBar();
  Model().LoadCaseCount = 2;
  rec::TBarEnvelopeRec e;
  e.Header.MemberNumber = 1;
  e.Header.StationCount = 2;
  e.StationX[1] = 3.0;
  e.Stations[0].Sets[2].M = 2.0f;   // Mmax
  e.Stations[1].Sets[2].M = -1.0f;
  e.Stations[0].Sets[3].M = 2.0f;   // Mmin
  e.Stations[1].Sets[3].M = -1.0f;
  rec::RecordFileWriter<rec::TBarEnvelopeRec> w;
  w.Add(e);
  w.Commit(CompanionOfBase(Model().BaseName, ".n3"));
  view->PrepareForceDiagram(2, 3);
  const auto d = Diagram();
  ASSERT_EQ(d.size(), 1u);
  ASSERT_EQ(d[0].A.Count, 2);
  EXPECT_EQ(d[0].A.Entries[0], (rec::DiagramEntry{0.0, 2.0}));
  EXPECT_EQ(d[0].A.Entries[1], (rec::DiagramEntry{2.0, 0.0}));
  // The zero point lies on the axis at 2.0.
  EXPECT_EQ(d[0].A.End[1], d[0].A.Axis[1]);
  EXPECT_EQ(d[0].A.Axis[1].X, Expected(2.0, 0).X);
  ASSERT_EQ(d[0].B.Count, 2);
  EXPECT_EQ(d[0].B.Entries[1], (rec::DiagramEntry{3.0, -1.0}));
  EXPECT_DOUBLE_EQ(d[0].StationX[1], 3.0);
}

TEST_F(ResultView, MissingOrUnwritableFilesEndTheLayerWithOneMessage) {
  OneBar();
  Program().ShowForceDiagram = 1;
  Program().DiagramKind = 2;
  Model().CurrentLoadCase = 1;
  view->DrawView(nullptr, 1);
  view->DrawView(nullptr, 1);
  EXPECT_EQ(Program().ShowForceDiagram, 0);
  ASSERT_EQ(messages.messages.size(), 1u);
  EXPECT_EQ(messages.messages[0], "Không tồn tại tệp tin nội lực phương án tải 1");

  // A program folder where the diagram file cannot be written.
  rec::TBarForceRec r;
  r.Header.MemberNumber = 1;
  r.Header.StationCount = 2;
  r.StationX[1] = 3;
  r.Component(2, 2) = 1;
  WriteForces(1, {r});
  SetProgramDirOverride((dir / "gone").string());
  Program().ShowForceDiagram = 1;
  view->DrawView(nullptr, 1);
  view->DrawView(nullptr, 1);
  EXPECT_EQ(Program().ShowForceDiagram, 0);
  EXPECT_EQ(messages.messages.size(), 2u);

  // Scratch files that are not whole records: a damaged displacement file ends the displaced
  // shape, and the diagram goes on; a damaged diagram file ends the diagram.
  SetProgramDirOverride(dir.string());
  testsupport::WriteBytes(dir / (std::string(kChuyenviFile) + "1"), std::string(100, 'x'));
  Program().ShowForceDiagram = 1;
  Program().ShowDisplacedShape = 1;
  view->DrawView(nullptr, 1);
  view->DrawView(nullptr, 1);
  EXPECT_EQ(Program().ShowDisplacedShape, 0);
  EXPECT_EQ(Program().ShowForceDiagram, 1);
  ASSERT_EQ(messages.messages.size(), 3u);
  EXPECT_EQ(messages.messages[2].rfind(GetText(1290), 0), 0u);
  testsupport::WriteBytes(dir / kNoilucFile, std::string(3000, 'x'));
  QImage image(200, 200, QImage::Format_RGB32);
  QPainter painter(&image);
  view->DrawForceDiagram(painter, 1, 2);
  view->DrawForceDiagram(painter, 1, 2);
  EXPECT_EQ(Program().ShowForceDiagram, 0);
  EXPECT_EQ(messages.messages.size(), 4u);
}

// What the DXF export receives of the result layers.
class LineSink : public DxfSink {
 public:
  struct L {
    std::string layer;
    double x1, y1, x2, y2;
  };
  void Line(const std::string& layer, double x1, double y1, double x2, double y2) override {
    lines.push_back({layer, x1, y1, x2, y2});
  }
  void Text(const std::string& layer, const std::string& text, double, double, double) override {
    texts.push_back(layer + ":" + text);
  }
  void Arc(const std::string&, double, double, double, double, double) override {}
  void Solid(const std::string&, double, double, double, double, double, double, double,
             double) override {}
  std::vector<L> On(const std::string& layer) const {
    std::vector<L> out;
    for (const L& l : lines)
      if (l.layer == layer) out.push_back(l);
    return out;
  }
  std::vector<L> lines;
  std::vector<std::string> texts;
};

TEST_F(ResultView, DiagramsAndDisplacedShapeAsDrawn) {
  OneBar(true);  // a column: bar 1 from (0, 0, 0) up to (0, 0, 3)
  rec::TBarForceRec r;
  r.Header.MemberNumber = 1;
  r.Header.StationCount = 3;
  r.Header.RecordIndex = 5;
  for (int s = 1; s <= 3; ++s) r.StationX[s - 1] = 1.5 * (s - 1);
  r.Component(2, 1) = 1.5;
  r.Component(2, 2) = -3;
  r.Component(2, 3) = 6;
  WriteForces(1, {r});
  rec::TBarDisplacementRec dr;
  dr.EndZ = 3;
  dr.EndUX = 1.23;
  rec::RecordFileWriter<rec::TBarDisplacementRec> w;
  w.Add(dr);
  w.Commit((dir / (std::string(kChuyenviFile) + "1")).string());

  TProgramState& prog = Program();
  prog.DiagramKind = 2;
  prog.ShowLoadValues = 1;
  Model().CurrentLoadCase = 1;
  LineSink dxf;
  prog.OutputTarget = kTargetDxf;
  ViewState().DxfFile = &dxf;
  // The labels at the scale of the view's DXF export, where its texts keep clear of each other.
  SetExportZoom(true);
  view->DrawView(nullptr, 1);
  const std::size_t axes = dxf.On("Bieudo").size(), labels = dxf.texts.size();
  prog.ShowForceDiagram = 1;
  dxf.lines.clear();
  dxf.texts.clear();
  view->DrawView(nullptr, 1);
  // Three ordinates and two outline pieces; the values of stations 1, 3 and 2.
  EXPECT_EQ(dxf.On("Bieudo").size(), axes + 5);
  ASSERT_EQ(dxf.texts.size(), labels + 3);
  EXPECT_EQ(dxf.texts[0], "Giatribieudo:1.50");
  SetExportZoom(false);
  // A bar that is not visible in the active view has no diagram.
  Model().Bars[0].Visible1 = 0;
  dxf.lines.clear();
  view->DrawView(nullptr, 1);
  EXPECT_EQ(dxf.On("Bieudo").size(), axes);
  Model().Bars[0].Visible1 = 1;

  // The displaced shape at full displacement: 1.23 cm x 0.01 x 100 = 1.23 m, 61.5 pixels.
  prog.ShowForceDiagram = 0;
  prog.ShowDisplacedShape = 1;
  ViewSettings().DisplacementScale = 100;
  dxf.lines.clear();
  view->DrawView(nullptr, 1);
  prog.OutputTarget = kTargetScreen;
  ViewState().DxfFile = nullptr;
  // Drawn on the layer of code 9, after the bars.
  ASSERT_FALSE(dxf.On("Kichthuoc").empty());
  const LineSink::L shape = dxf.On("Kichthuoc").back();
  const ScreenPoint top = view->ProjectNode(MakeNode(0, 0, 3));
  EXPECT_NEAR(shape.x2 - top.X, 61.5, 0.51);
  EXPECT_NEAR(-shape.y2, top.Y, 0.51);
}

// "Show values" labels the displaced shape and the envelope as it labels the diagram of a case;
// without it they carry no number.
TEST_F(ResultView, ShowValuesLabelsTheDisplacedShapeAndTheEnvelope) {
  OneBar(true);  // a column: bar 1 from (0, 0, 0) up to (0, 0, 3)
  // Its top moves 1.2 cm along X and 0.5 cm down: |u| = sqrt(1.44 + 0.25) = 1.30 cm; its foot
  // stays (no label).
  rec::TBarDisplacementRec dr;
  dr.EndZ = 3;
  dr.EndUX = 1.2;
  dr.EndUZ = -0.5;
  rec::RecordFileWriter<rec::TBarDisplacementRec> w;
  w.Add(dr);
  w.Commit((dir / (std::string(kChuyenviFile) + "1")).string());
  // The envelope (case 2 of one case): Mmax 2 at the foot, 0 at 2.0; Mmin -1 at the top.
  rec::TBarEnvelopeRec e;
  e.Header.MemberNumber = 1;
  e.Header.StationCount = 2;
  e.StationX[1] = 3.0;
  e.Stations[0].Sets[2].M = 2.0f;
  e.Stations[1].Sets[2].M = -1.0f;
  e.Stations[0].Sets[3].M = 2.0f;
  e.Stations[1].Sets[3].M = -1.0f;
  rec::RecordFileWriter<rec::TBarEnvelopeRec> env;
  env.Add(e);
  env.Commit(CompanionOfBase(Model().BaseName, ".n2"));

  TProgramState& prog = Program();
  LineSink dxf;
  prog.OutputTarget = kTargetDxf;
  ViewState().DxfFile = &dxf;
  SetExportZoom(true);  // the scale of the view's DXF export
  const auto labels = [&](bool values) {
    prog.ShowLoadValues = values ? 1 : 0;
    dxf.texts.clear();
    view->DrawView(nullptr, 1);
    std::vector<std::string> numbers;
    for (const std::string& t : dxf.texts)
      if (t.find_first_of("0123456789") != std::string::npos) numbers.push_back(t);
    return numbers;
  };
  struct Drawing {
    const char* what;
    int loadCase;
    std::uint8_t force, displaced;
    std::vector<std::string> values;  // the numbers the values add
  } drawings[] = {{"displaced shape", 1, 0, 1, {"1.30"}},
                  {"moment envelope", 2, 1, 0, {"2.00", "-1.00"}}};
  for (const Drawing& d : drawings) {
    SCOPED_TRACE(d.what);
    Model().CurrentLoadCase = d.loadCase;
    prog.ShowForceDiagram = d.force;
    prog.ShowDisplacedShape = d.displaced;
    prog.DiagramKind = 2;
    ViewSettings().DisplacementScale = 100;
    if (d.force) view->PrepareForceDiagram(2, d.loadCase);
    const std::vector<std::string> without = labels(false);
    const std::vector<std::string> with = labels(true);
    ASSERT_EQ(with.size(), without.size() + d.values.size());
    for (std::size_t i = 0; i < d.values.size(); ++i) {
      const std::string& label = with[without.size() + i];
      EXPECT_EQ(label.substr(label.find(':') + 1), d.values[i]);
    }
  }
  prog.OutputTarget = kTargetScreen;
  ViewState().DxfFile = nullptr;
  EXPECT_TRUE(messages.messages.empty());
}

}  // namespace
}  // namespace vek
