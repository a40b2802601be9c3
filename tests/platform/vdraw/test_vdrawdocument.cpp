// The drawing document through the control's interface: the set-up of every drawing export, the
// figures with their properties, the name rules, the failure switch and the zoom command.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/platform/vdraw/vdrawtesting.h"

namespace vek::vdraw::test {
namespace {

// The set-up that every drawing export runs, checked part by part against the same tables it was
// driven from, so a change to kSetUpLayers or Dim11Settings moves both sides.
TEST(VdrawDocument, SetUpMakesTheLayersStylesTickBlockAndDimensionStyle) {
  VdrawControl ctl;
  SetUpDrawingDocument(ctl);
  const VdrawDocument& doc = ctl.Document();

  ASSERT_EQ(doc.Layers().size(), std::size(kSetUpLayers));
  for (std::size_t i = 0; i < doc.Layers().size(); ++i) {
    SCOPED_TRACE(kSetUpLayers[i].name);
    EXPECT_EQ(doc.Layers()[i].name, kSetUpLayers[i].name);
    // A colour or line style of -1 in kSetUpLayers means the layer was only added; the document
    // then keeps 0. For example, DEFPOINTS {-1, -1} is expected with colour 0 and line style 0.
    EXPECT_EQ(doc.Layers()[i].color, std::max(kSetUpLayers[i].color, 0));
    EXPECT_EQ(doc.Layers()[i].lineStyle, std::max(kSetUpLayers[i].lineStyle, 0));
  }

  ASSERT_EQ(doc.TextStyles().size(), 2u);
  EXPECT_EQ(doc.TextStyles()[0].name, "Arial");
  EXPECT_EQ(doc.TextStyles()[0].font, "ZOR Arial Narrow E");
  EXPECT_EQ(doc.TextStyles()[1].name, "ArialH");
  EXPECT_EQ(doc.TextStyles()[1].font, "ZOR Arial NarrowH");
  // SetUpDrawingDocument gives both styles size 2.5; only the second is checked here.
  EXPECT_EQ(doc.TextStyles()[1].size, 2.5);

  // Added twice, emptied in between: one block of three lines on the dimension layer.
  ASSERT_EQ(doc.Blocks().size(), 1u);
  // Adding a block under a name that exists returns that block, so the second AddBlock of
  // "GachCheo" reuses it rather than making a second one.
  const Block& tick = doc.Blocks()[0];
  EXPECT_EQ(tick.name, "GachCheo");
  ASSERT_EQ(tick.figures.size(), 3u);
  // The first tick line is added while the current colour is 3; the colour is set back to 0 before
  // the other two. All three take the current layer KichThuoc, set before the first line.
  const int colors[] = {3, 0, 0};
  // A diagonal from (-1, -1) to (1, 1), then horizontal and vertical strokes 1.5 to each side of
  // the base point.
  const double ends[3][4] = {{-1, -1, 1, 1}, {1.5, 0, -1.5, 0}, {0, 1.5, 0, -1.5}};
  for (std::size_t i = 0; i < 3; ++i) {
    const Figure& l = tick.figures[i];
    EXPECT_EQ(l.kind, FigureKind::Line);
    EXPECT_EQ(l.color, colors[i]) << i;
    EXPECT_EQ(l.layer, "KichThuoc");
    EXPECT_EQ(l.points[0].x, ends[i][0]);
    EXPECT_EQ(l.points[0].y, ends[i][1]);
    EXPECT_EQ(l.points[1].x, ends[i][2]);
    EXPECT_EQ(l.points[1].y, ends[i][3]);
  }

  ASSERT_EQ(doc.DimStyles().size(), 1u);
  const DimStyle& dim = doc.DimStyles()[0];
  EXPECT_EQ(dim.name, "DIM11");
  const std::vector<VdValue> given = Dim11Settings();
  // Setting numbers start at 1: entry i of Dim11Settings was stored as setting i + 1, hence the
  // messages.
  for (std::size_t i = 0; i < given.size(); ++i) {
    ASSERT_TRUE(dim.settings[i].has_value()) << i + 1;
    DimSetting expected;
    expected.kind = given[i].kind;
    expected.real = given[i].real;
    expected.integer = given[i].integer;
    // A null name in a VdValue is expected to be kept as an empty string.
    expected.name = given[i].name ? given[i].name : "";
    EXPECT_EQ(*dim.settings[i], expected) << "setting " << i + 1;
  }

  // After set-up the current colour is the final 0, and the layer is still KichThuoc from the tick
  // step. Block lines are not drawing figures, so the figure list is empty.
  const CurrentSettings& c = doc.Current();
  EXPECT_EQ(c.color, 0);
  EXPECT_EQ(c.layer, "KichThuoc");
  EXPECT_EQ(c.textStyle, "Arial");
  EXPECT_EQ(c.dimStyle, "DIM11");
  EXPECT_EQ(c.lineTypeScale, 1.0);
  EXPECT_TRUE(doc.Figures().empty());
}

TEST(VdrawDocument, FiguresCarryTheirProperties) {
  VdrawControl ctl;
  DrawEveryKind(ctl);
  const auto& figs = ctl.Document().Figures();
  // DrawEveryKind adds three lines, two circles, two polylines, two texts and one dimension, in
  // that order.
  ASSERT_EQ(figs.size(), 10u);

  const Figure& line = figs[0];
  EXPECT_EQ(line.kind, FigureKind::Line);
  EXPECT_EQ(line.layer, "DuongBao");
  EXPECT_EQ(line.color, 0);
  EXPECT_EQ(line.points[1].x, 100);

  // The hole: a circle of radius 0, then the filled one in colour 6.
  EXPECT_EQ(figs[3].kind, FigureKind::Circle);
  EXPECT_EQ(figs[3].radius, 0);
  EXPECT_FALSE(figs[3].Filled());
  const Figure& hole = figs[4];
  EXPECT_EQ(hole.radius, 3);
  EXPECT_EQ(hole.color, 6);
  EXPECT_EQ(hole.fillColor1, 6);
  EXPECT_EQ(hole.fillColor2, 6);
  EXPECT_TRUE(hole.Filled());
  EXPECT_EQ(hole.layer, "DuongBao");

  // The level mark's halves take the current colour 1 unless coloured themselves.
  EXPECT_EQ(figs[5].kind, FigureKind::Polyline);
  EXPECT_EQ(figs[5].points.size(), 4u);
  // The filled half was given colour 7 explicitly; the open half below keeps the current colour 1
  // set while the triangles were drawn.
  EXPECT_EQ(figs[5].color, 7);
  EXPECT_TRUE(figs[5].Filled());
  EXPECT_EQ(figs[6].color, 1);
  EXPECT_FALSE(figs[6].Filled());

  const Figure& turned = figs[7];
  EXPECT_EQ(turned.kind, FigureKind::Text);
  EXPECT_EQ(turned.text, "%%c20");
  EXPECT_EQ(turned.textStyle, "Arial");
  EXPECT_EQ(turned.height, 2.5);
  // Rotation is held in radians; acos(-1) / 2 is pi / 2, the 90 degrees passed as a literal. The
  // comparison is near-equal because the two doubles may differ in the last bits.
  EXPECT_DOUBLE_EQ(turned.rotation, std::acos(-1.0) / 2);
  EXPECT_EQ(turned.verticalAlignment, kVdAlignBaseline);
  EXPECT_EQ(turned.horizontalAlignment, kVdAlignCentre);
  EXPECT_EQ(figs[8].text, kVietnamese);
  EXPECT_EQ(figs[8].layer, "TextBTK");

  const Figure& dim = figs[9];
  EXPECT_EQ(dim.kind, FigureKind::AlignedDim);
  EXPECT_EQ(dim.layer, "KichThuoc");
  EXPECT_EQ(dim.dimStyle, "DIM11");
  EXPECT_EQ(dim.overrideText, "2000");
  ASSERT_TRUE(dim.dimTextRotation.has_value());
  EXPECT_EQ(*dim.dimTextRotation, 0);
  // AddAlignedDim was given its first end as the third point, so the third point is (0, -10).
  EXPECT_EQ(dim.points[2].y, -10);

  // Read back through the interface, as the line import reads a drawing.
  std::int32_t count = 0;
  ASSERT_EQ(Doc(ctl).FigureCount(&count), kVdOk);
  EXPECT_EQ(count, 10);
  const char* type = nullptr;
  const char* const types[] = {"VDLINE",     "VDLINE",     "VDLINE", "VDCIRCLE", "VDCIRCLE",
                               "VDPOLYLINE", "VDPOLYLINE", "VDTEXT", "VDTEXT",   "VDDIMENSION"};
  for (VdId i = 0; i < count; ++i) {
    ASSERT_EQ(Doc(ctl).FigureTypeName(i, &type), kVdOk);
    EXPECT_STREQ(type, types[i]) << i;
  }
  VdPoint start, end;
  // Figure 2 is the centre line (50, -20)-(50, 40) on Truc.
  ASSERT_EQ(Doc(ctl).LineStartPoint(2, &start), kVdOk);
  ASSERT_EQ(Doc(ctl).LineEndPoint(2, &end), kVdOk);
  EXPECT_EQ(start.x, 50);
  EXPECT_EQ(start.y, -20);
  EXPECT_EQ(end.y, 40);
}

TEST(VdrawDocument, NamesMatchWithoutCaseAndLayersAreMadeAtFirstUse) {
  VdrawControl ctl;
  SetUpDrawingDocument(ctl);
  const VdId f = DrawLine(ctl, "khuat", Pt(0, 0), Pt(1, 1));
  // "khuat" matches the layer Khuat without regard to case, and the figure records the layer's
  // stored spelling.
  EXPECT_EQ(ctl.Document().Figures()[static_cast<std::size_t>(f)].layer, "Khuat");

  VdId layer = -1;
  // An existing name gives back that layer's id, 0 for DuongBao, and adds nothing, so the count
  // stays at 9.
  ASSERT_EQ(Doc(ctl).AddLayer("DUONGBAO", &layer), kVdOk);
  EXPECT_EQ(layer, 0);
  EXPECT_EQ(ctl.Document().Layers().size(), 9u);

  // A layer never added comes into being when something is put on it, at the end of the list.
  ASSERT_EQ(Doc(ctl).SetCurrentLayer("MatCat"), kVdOk);
  // Making a layer current does not create it; only the circle drawn next does.
  EXPECT_EQ(ctl.Document().Layers().size(), 9u);
  VdId g = -1;
  ASSERT_EQ(Doc(ctl).AddCircle(Pt(0, 0), 1, &g), kVdOk);
  ASSERT_EQ(ctl.Document().Layers().size(), 10u);
  EXPECT_EQ(ctl.Document().Layers().back().name, "MatCat");
  EXPECT_EQ(ctl.Document().Layers().back().color, 0);

  // Adding a block that exists gives that block with its lines.
  VdId block = -1;
  ASSERT_EQ(Doc(ctl).AddBlock("gachcheo", Pt(5, 5), &block), kVdOk);
  EXPECT_EQ(block, 0);
  EXPECT_EQ(ctl.Document().Blocks()[0].figures.size(), 3u);
  // The base point of the existing block is kept at (0, 0); the (5, 5) passed here is not applied.
  EXPECT_EQ(ctl.Document().Blocks()[0].base.x, 0);
  VdId style = -1;
  ASSERT_EQ(Doc(ctl).AddTextStyle("ARIALH", &style), kVdOk);
  EXPECT_EQ(style, 1);
  ASSERT_EQ(Doc(ctl).SetCurrentTextStyle("arialh"), kVdOk);
  EXPECT_EQ(ctl.Document().Current().textStyle, "ArialH");
}

TEST(VdrawDocument, WrongArgumentsFailWithoutEffect) {
  VdrawControl ctl;
  SetUpDrawingDocument(ctl);
  VdrawDocument& doc = ctl.Document();
  const VdId line = DrawLine(ctl, "DuongBao", Pt(0, 0), Pt(1, 0));
  const VdPoint one[] = {Pt(0, 0)};
  VdId f = -1;
  struct Case {
    const char* what;
    VdStatus status;
    VdStatus expected;
  };
  // Each call runs while the array is built, in the order listed. Every one must be refused and
  // leave the document unchanged, which is checked after the loop.
  const Case cases[] = {
      {"a text rotation on a line", doc.SetTextRotation(line, 1), kVdInvalidArgument},
      {"a fill on a line", doc.SetFillOn(line, 1), kVdInvalidArgument},
      {"an override on a line", doc.SetDimOverrideText(line, "1"), kVdInvalidArgument},
      {"a figure that is not there", doc.SetFigureColor(99, 1), kVdInvalidArgument},
      {"a layer that is not there", doc.SetLayerColor(42, 1), kVdInvalidArgument},
      {"a polyline of one point", doc.AddPolyline(one, 1, &f), kVdInvalidArgument},
      {"a line to nowhere", doc.AddLine(Pt(0, 0), Pt(std::nan(""), 0), &f), kVdInvalidArgument},
      {"a negative radius", doc.AddCircle(Pt(0, 0), -1, &f), kVdInvalidArgument},
      {"setting 18 of a style", doc.SetDimStyleSetting(0, 18, Int(1)), kVdInvalidArgument},
      {"a text style never added", doc.SetCurrentTextStyle("Times"), kVdNotFound},
      {"a dimension style never added", doc.SetCurrentDimStyle("DIM12"), kVdNotFound},
      {"an unnamed layer", doc.AddLayer("", &f), kVdInvalidArgument},
      {"a start point of a circle", doc.LineStartPoint(99, nullptr), kVdInvalidArgument},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.status, c.expected) << c.what;
  }
  EXPECT_EQ(doc.Figures().size(), 1u);
  EXPECT_EQ(doc.Current().textStyle, "Arial");
  EXPECT_EQ(doc.Layers().size(), 9u);
  // The last refusal leaves a message in LastError.
  EXPECT_NE(std::string(doc.LastError()), "");
}

// A control that fails from the n-th operation on: what was added before stays, nothing after.
TEST(VdrawDocument, FailureSwitchKeepsWhatCameBefore) {
  VdrawControl ctl;
  VdrawDocument& doc = ctl.Document();
  SetUpDrawingDocument(ctl);
  DrawLine(ctl, "DuongBao", Pt(0, 0), Pt(10, 0));
  const int before = doc.OperationCount();
  // FailFrom counts operations from 1. Operations before + 1 and before + 2 (AddLine and
  // SetFigureLayer) pass; operation before + 3, the next AddLine, is refused.
  doc.FailFrom(before + 3);  // the next line and its layer go through, the one after fails
  DrawLine(ctl, "DuongBao", Pt(0, 1), Pt(10, 1));
  // Check turns the refused AddLine into an exception, so SetFigureLayer to DuongHan never runs.
  EXPECT_THROW(DrawLine(ctl, "DuongHan", Pt(0, 2), Pt(10, 2)), std::runtime_error);
  VdId f = -1;
  EXPECT_EQ(doc.AddCircle(Pt(0, 0), 1, &f), kVdFailed);
  EXPECT_EQ(doc.SetCurrentColor(5), kVdFailed);

  ASSERT_EQ(doc.Figures().size(), 2u);
  EXPECT_EQ(doc.Figures()[1].points[0].y, 1);
  EXPECT_EQ(doc.Figures()[1].layer, "DuongBao");
  EXPECT_EQ(doc.Current().color, 0);
  EXPECT_NE(std::string(doc.LastError()).find("refused"), std::string::npos);

  const auto& log = doc.OperationLog();
  // Refused calls are still logged, marked "-> failed": the two that passed plus the three refused
  // make five entries.
  ASSERT_EQ(static_cast<int>(log.size()), before + 5);
  EXPECT_EQ(log[static_cast<std::size_t>(before)], "AddLine (0, 1, 0) (10, 1, 0)");
  EXPECT_EQ(log[static_cast<std::size_t>(before + 1)], "SetFigureLayer 1 \"DuongBao\"");
  EXPECT_EQ(log[static_cast<std::size_t>(before + 2)], "AddLine (0, 2, 0) (10, 2, 0) -> failed");
  EXPECT_EQ(log.back(), "SetCurrentColor 5 -> failed");

  // Switching off with 0 lets calls through again. The new circle gets id 2, because the refused
  // calls added no figure.
  doc.FailFrom(0);
  EXPECT_EQ(doc.AddCircle(Pt(0, 0), 1, &f), kVdOk);
  EXPECT_EQ(f, 2);
}

TEST(VdrawDocument, SetUpIsLoggedInOrder) {
  VdrawControl ctl;
  SetUpDrawingDocument(ctl);
  const auto& log = ctl.Document().OperationLog();
  ASSERT_GE(log.size(), 30u);
  EXPECT_EQ(log[0], "AddLayer \"DuongBao\"");
  EXPECT_EQ(log[1], "SetLayerColor 0 3");
  EXPECT_EQ(log[2], "SetLayerLineStyle 0 0");
  // Each of the four coloured layers before DEFPOINTS logs three entries (add, colour, line
  // style), which puts DEFPOINTS at 12. DEFPOINTS is only added, so KichThuoc follows at 13.
  EXPECT_EQ(log[12], "AddLayer \"DEFPOINTS\"");
  EXPECT_EQ(log[13], "AddLayer \"KichThuoc\"");
  EXPECT_EQ(log.back(), "SetCurrentColor 0");
  EXPECT_EQ(ctl.Document().OperationCount(), static_cast<int>(log.size()));
}

TEST(VdrawControl, CommandEFitsTheExtentsAndOtherCommandsFail) {
  VdrawControl ctl;
  // A new control has no view window until a command sets one.
  EXPECT_FALSE(ctl.ViewWindow().has_value());
  DrawLine(ctl, "0", Pt(-5, 2), Pt(20, 12));
  VdId c = -1;
  Check(Doc(ctl).AddCircle(Pt(30, 0), 4, &c), "AddCircle");
  int changes = 0;
  ctl.SetViewListener([&changes] { ++changes; });

  IVdCommand* command = nullptr;
  ASSERT_EQ(ctl.CommandAction(&command), kVdOk);
  ASSERT_EQ(command->CommandAction("E", 0, 0), kVdOk);
  ASSERT_TRUE(ctl.ViewWindow().has_value());
  // The extents take the line's x from -5 and y up to 12, and the circle at (30, 0) with radius 4
  // reaching y -4 and x 34.
  const Extents w = *ctl.ViewWindow();
  EXPECT_EQ(w.xmin, -5);
  EXPECT_EQ(w.ymin, -4);
  EXPECT_EQ(w.xmax, 34);
  EXPECT_EQ(w.ymax, 12);
  // The listener fires once for the one window change.
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(ctl.Document().OperationLog().back(), "CommandAction \"E\" 0 0");

  EXPECT_EQ(command->CommandAction("ZOOM", 0, 0), kVdFailed);
  EXPECT_NE(std::string(ctl.Document().LastError()).find("ZOOM"), std::string::npos);
  // The next operation is refused, so this "E" fails and the listener is not called again.
  ctl.Document().FailFrom(ctl.Document().OperationCount() + 1);
  EXPECT_EQ(command->CommandAction("E", 0, 0), kVdFailed);
  EXPECT_EQ(changes, 1);
}

}  // namespace
}  // namespace vek::vdraw::test
