/*
 * Wraps the drawing control's document so that each entity is added through a freshly fetched
 * active document. Every status is checked, and any failure throws DrawingControlError with the
 * document's last error text. Line, circle, polyline and dimension adds also report their geometry
 * to the sheet layout (RecordLine, WidenDrawn) only after the add succeeds, because CheckStatus
 * throws first. SetUpDrawingDocument must run before any drawing: it begins the sheet and creates
 * the layers, text styles, tick block and dimension style that later entities refer to by name.
 */
#include "drawing/document.h"

#include <array>
#include <cstdint>
#include <vector>

#include "drawing/errors.h"
#include "drawing/sheetlayout.h"

namespace vek::dwg {

using abi::vdraw::IVdCommand;
using abi::vdraw::VdSucceeded;
using abi::vdraw::VdValue;

namespace {

// Each builder sets the kind tag and only the field that matches it.
VdValue Real(double v) {
  VdValue value;
  value.kind = VdValue::kReal;
  value.real = v;
  return value;
}

VdValue Integer(std::int32_t v) {
  VdValue value;
  value.kind = VdValue::kInteger;
  value.integer = v;
  return value;
}

VdValue Name(const char* v) {
  VdValue value;
  value.kind = VdValue::kName;
  value.name = v;
  return value;
}

// One layer of the set-up: its name, colour and line style; a layer without a colour is only
// added.
struct LayerSetUp {
  std::string name;
  std::int32_t color = 0;
  std::int32_t lineStyle = 0;
  // When styled is false, only AddLayer runs, and the layer's colour and line style are left as
  // the control sets them.
  bool styled = true;
};

}  // namespace

// The document is null when the failing call is the one that fetches it. In that case only the
// operation's name goes into the message.
void CheckStatus(VdStatus status, std::string_view operation, IinterfaceVDRAWDocument* document) {
  if (VdSucceeded(status)) return;
  std::string why = "the drawing control failed: " + std::string(operation);
  if (document) {
    const char* error = document->LastError();
    if (error && *error) why += ": " + std::string(error);
  }
  throw DrawingControlError(why);
}

// This throws in three cases: the control is null, the fetch fails, or the fetch succeeds but
// gives no document. A caller therefore always gets a usable reference.
IinterfaceVDRAWDocument& ActiveDocument(TVDRAW4* ctl) {
  if (!ctl) throw DrawingControlError("no drawing control");
  IinterfaceVDRAWDocument* document = nullptr;
  CheckStatus(ctl->ActiveDocument(&document), "ActiveDocument");
  if (!document) throw DrawingControlError("the drawing control has no active document");
  return *document;
}

VdPoint MakePointVariant(double X, double Y, double Z) { return VdPoint{X, Y, Z}; }

void AddLineEntity(TVDRAW4* ctl, VdId& Ent, double X1, double Y1, double Z1, double X2, double Y2,
                   double Z2) {
  const VdPoint a = MakePointVariant(X1, Y1, Z1);
  const VdPoint b = MakePointVariant(X2, Y2, Z2);
  IinterfaceVDRAWDocument& doc = ActiveDocument(ctl);
  // Ent receives the new entity's id only through the control; if the add fails, nothing is
  // recorded.
  CheckStatus(doc.AddLine(a, b, &Ent), "add line", &doc);
  RecordLine(X1, Y1, X2, Y2);
  WidenDrawn(X1, Y1);
  WidenDrawn(X2, Y2);
}

void AddCircleEntity(TVDRAW4* ctl, VdId& Ent, double X, double Y, double R) {
  const VdPoint c = MakePointVariant(X, Y, 0);
  IinterfaceVDRAWDocument& doc = ActiveDocument(ctl);
  CheckStatus(doc.AddCircle(c, R, &Ent), "add circle", &doc);
  RecordCircle(X, Y, R);
  // The circle's bounding square widens the drawn extents.
  WidenDrawn(X - R, Y - R);
  WidenDrawn(X + R, Y + R);
}

void AddAlignedDimEntity(TVDRAW4* ctl, VdId& Ent, double X1, double Y1, double X2, double Y2,
                         double XP, double YP) {
  const VdPoint a = MakePointVariant(X1, Y1, 0);
  const VdPoint b = MakePointVariant(X2, Y2, 0);
  const VdPoint p = MakePointVariant(XP, YP, 0);
  IinterfaceVDRAWDocument& doc = ActiveDocument(ctl);
  CheckStatus(doc.AddAlignedDim(a, b, p, &Ent), "add aligned dimension", &doc);
  // Only the measured segment a-b is recorded as a dimension line; the placement point p only
  // widens the extents.
  RecordDimensionLine(X1, Y1, X2, Y2);
  // The ticks reach 1.5 beyond the ends (the dimension's text is placed by the primitives).
  for (const VdPoint& q : {a, b, p}) {
    WidenDrawn(q.x - 1.5, q.y - 1.5);
    WidenDrawn(q.x + 1.5, q.y + 1.5);
  }
}

void AddPolylineEntity(TVDRAW4* ctl, std::span<const double> XS, std::span<const double> YS,
                       VdId& Ent) {
  // Arrays of unequal length add nothing and leave Ent as it was.
  if (XS.size() != YS.size()) return;
  std::vector<VdPoint> points;
  points.reserve(XS.size());
  for (std::size_t i = 0; i < XS.size(); ++i) points.push_back(MakePointVariant(XS[i], YS[i], 0));
  IinterfaceVDRAWDocument& doc = ActiveDocument(ctl);
  CheckStatus(doc.AddPolyline(points.data(), static_cast<std::int32_t>(points.size()), &Ent),
              "add polyline", &doc);
  for (const VdPoint& q : points) WidenDrawn(q.x, q.y);
  // Each pair of neighbouring points is recorded as a line. The last point is not joined back to
  // the first.
  for (std::size_t i = 1; i < points.size(); ++i)
    RecordLine(points[i - 1].x, points[i - 1].y, points[i].x, points[i].y);
}

void AddTextEntity(TVDRAW4* ctl, const std::string& Text, VdId& Ent, double X, double Y,
                   double H) {
  const VdPoint p = MakePointVariant(X, Y, 0);
  IinterfaceVDRAWDocument& doc = ActiveDocument(ctl);
  // Unlike the other adds, a text records no line and does not widen the drawn extents.
  CheckStatus(doc.AddText(Text.c_str(), p, H, &Ent), "add text", &doc);
}

void SetUpDrawingDocument(TVDRAW4* ctl, const DrawingModel& m) {
  BeginSheet();
  // One operation on a freshly fetched document, its status checked.
  const auto run = [ctl](std::string_view what, auto operation) {
    IinterfaceVDRAWDocument& d = ActiveDocument(ctl);
    CheckStatus(operation(d), what, &d);
  };
  using Doc = IinterfaceVDRAWDocument;

  // Layer(4) is only added, without a colour or style. "Note" and "TextBTK" are named literally
  // rather than through m.Layer.
  const std::array<LayerSetUp, 9> layers = {{{m.Layer(1), 3, 0},
                                             {m.Layer(2), 4, 0},
                                             {"Note", 1, 0},
                                             {m.Layer(3), 2, 0},
                                             {m.Layer(4), 0, 0, false},
                                             {m.Layer(5), 1, 0},
                                             {m.Layer(6), 9, 120},
                                             {m.Layer(7), 9, 100},
                                             {"TextBTK", 7, 0}}};
  for (const LayerSetUp& l : layers) {
    VdId id = -1;
    run("add layer " + l.name, [&](Doc& d) { return d.AddLayer(l.name.c_str(), &id); });
    if (!l.styled) continue;
    run("colour of layer " + l.name, [&](Doc& d) { return d.SetLayerColor(id, l.color); });
    run("line style of layer " + l.name,
        [&](Doc& d) { return d.SetLayerLineStyle(id, l.lineStyle); });
  }

  // Two text styles are made, each with its font and a size of 2.5. "Arial" becomes the current
  // text style below.
  for (const auto& styleFont : {std::pair{"Arial", "ZOR Arial Narrow E"},
                                std::pair{"ArialH", "ZOR Arial NarrowH"}}) {
    VdId id = -1;
    const std::string style = styleFont.first;
    const char* font = styleFont.second;
    run("add text style " + style, [&](Doc& d) { return d.AddTextStyle(style.c_str(), &id); });
    run("font of " + style, [&](Doc& d) { return d.SetTextStyleFont(id, font); });
    run("size of " + style, [&](Doc& d) { return d.SetTextStyleSize(id, 2.5); });
  }

  // The tick block: emptied first, then taken again under the same name.
  const VdPoint origin = MakePointVariant(0, 0, 0);
  VdId block = -1;
  run("add block GachCheo", [&](Doc& d) { return d.AddBlock("GachCheo", origin, &block); });
  run("empty block GachCheo", [&](Doc& d) { return d.EmptyBlock(block); });
  run("add block GachCheo", [&](Doc& d) { return d.AddBlock("GachCheo", origin, &block); });
  // The block's diagonal is drawn in colour 3 on layer 5, and its two crossing lines in colour 0.
  // The crossing lines reach 1.5 each way, which matches the 1.5 margin that AddAlignedDimEntity
  // widens by.
  run("current colour", [](Doc& d) { return d.SetCurrentColor(3); });
  run("current layer", [&](Doc& d) { return d.SetCurrentLayer(m.Layer(5).c_str()); });
  const auto blockLine = [&](VdPoint a, VdPoint b) {
    run("line of block GachCheo", [&](Doc& d) { return d.AddBlockLine(block, a, b); });
  };
  blockLine(MakePointVariant(-1, -1, 0), MakePointVariant(1, 1, 0));
  run("current colour", [](Doc& d) { return d.SetCurrentColor(0); });
  blockLine(MakePointVariant(1.5, 0, 0), MakePointVariant(-1.5, 0, 0));
  blockLine(MakePointVariant(0, 1.5, 0), MakePointVariant(0, -1.5, 0));

  VdId style = -1;
  run("add dimension style DIM11", [&](Doc& d) { return d.AddDimStyle("DIM11", &style); });
  // The 17 values are applied as settings 1 to 17 in this order. "GachCheo" and "Arial" name the
  // block and text style made above, so those must exist first.
  const std::array<VdValue, 17> settings = {
      Real(1.0),  Name("GachCheo"), Real(35.0), Name("Arial"), Real(63.0), Real(10.0),
      Integer(0), Integer(1),       Integer(0), Integer(2),    Integer(1), Real(40.0),
      Real(40.0), Integer(1),       Real(0.05), Integer(0),    Real(1.0)};
  for (std::int32_t i = 1; i <= static_cast<std::int32_t>(settings.size()); ++i) {
    run("setting " + std::to_string(i) + " of DIM11", [&](Doc& d) {
      return d.SetDimStyleSetting(style, i, settings[static_cast<std::size_t>(i - 1)]);
    });
  }

  // The current styles can only be set once they exist, so these calls come last. The colour is
  // reset to 0 after the block drew in 3.
  run("current text style", [](Doc& d) { return d.SetCurrentTextStyle("Arial"); });
  run("current dimension style", [](Doc& d) { return d.SetCurrentDimStyle("DIM11"); });
  run("line-type scale", [](Doc& d) { return d.SetLineTypeScale(1.0); });
  run("current colour", [](Doc& d) { return d.SetCurrentColor(0); });
}

void ZoomToExtents(TVDRAW4* ctl) {
  if (!ctl) throw DrawingControlError("no drawing control");
  IVdCommand* command = nullptr;
  CheckStatus(ctl->CommandAction(&command), "CommandAction");
  if (!command) throw DrawingControlError("the drawing control has no command interface");
  // The command "E" is sent with both numeric arguments 0. The control must exist and give a
  // command interface, or this throws.
  CheckStatus(command->CommandAction("E", 0, 0), "command E");
}

}  // namespace vek::dwg
