#include "platform/vdraw/vdrawdocument.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "common/realformat.h"
#include "common/tcvn3.h"
#include "common/textbox.h"
#include "platform/vdraw/dimension.h"
#include "platform/vdraw/dxflines.h"

namespace vek::vdraw {

using abi::vdraw::kVdFailed;
using abi::vdraw::kVdInvalidArgument;
using abi::vdraw::kVdNotFound;
using abi::vdraw::kVdOk;
using abi::vdraw::VdValue;

namespace {

std::string Q(const char* s) { return s ? "\"" + std::string(s) + "\"" : "null"; }
std::string R(double v) { return FormatRealTrimmed(v); }
std::string P(const VdPoint& p) { return "(" + R(p.x) + ", " + R(p.y) + ", " + R(p.z) + ")"; }
std::string I(long long v) { return std::to_string(v); }

// The figures that have a fill, and their name in a failure.
const std::initializer_list<FigureKind> kFilled = {FigureKind::Circle, FigureKind::Polyline};
constexpr char kFilledWhat[] = "a circle or a polyline";

bool Finite(const VdPoint& p) {
  return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

bool EndsWithDxf(const std::string& name) {
  if (name.size() < 4) return false;
  std::string ext = name.substr(name.size() - 4);
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext == ".dxf";
}

struct Box {
  bool empty = true;
  Extents e;
  void Add(double x, double y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return;
    if (empty) {
      e = {x, y, x, y};
      empty = false;
      return;
    }
    e.xmin = std::min(e.xmin, x);
    e.ymin = std::min(e.ymin, y);
    e.xmax = std::max(e.xmax, x);
    e.ymax = std::max(e.ymax, y);
  }
  void Add(const VdPoint& p) { Add(p.x, p.y); }
  // A text of height h standing on its baseline at its insertion point, turned by rot (a text
  // without characters or height is not drawn).
  void AddText(const std::string& text, const VdPoint& at, double h, double rot, bool centred) {
    if (text.empty() || !(h > 0)) return;
    const TextBox b = BoxOfText(text, at.x, at.y, h, rot,
                                centred ? TextAlignH::Centre : TextAlignH::Left);
    Add(b.XMin(), b.YMin());
    Add(b.XMax(), b.YMax());
  }
};

}  // namespace

const char* FigureTypeName(FigureKind kind) {
  switch (kind) {
    case FigureKind::Line: return abi::vdraw::kVdLineType;
    case FigureKind::Circle: return "VDCIRCLE";
    case FigureKind::Polyline: return "VDPOLYLINE";
    case FigureKind::Text: return "VDTEXT";
    case FigureKind::AlignedDim: return "VDDIMENSION";
  }
  return "";
}

bool SameName(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

// --- recorder ---

VdStatus VdrawDocument::Begin(const std::string& entry) {
  ++count_;
  log_.push_back(entry);
  if (failFrom_ > 0 && count_ >= failFrom_) {
    log_.back() += " -> failed";
    lastError_ = "operation " + std::to_string(count_) + " (" + entry + ") was refused";
    return kVdFailed;
  }
  return kVdOk;
}

VdStatus VdrawDocument::CountOperation(const std::string& entry) { return Begin(entry); }

VdStatus VdrawDocument::Fail(VdStatus status, const std::string& why) {
  if (!log_.empty()) log_.back() += " -> failed";
  lastError_ = why;
  return status;
}

// --- look-ups ---

int VdrawDocument::LayerIndex(const std::string& name) const {
  for (std::size_t i = 0; i < layers_.size(); ++i)
    if (SameName(layers_[i].name, name)) return static_cast<int>(i);
  return -1;
}

std::string VdrawDocument::UseLayer(const std::string& name) {
  const int i = LayerIndex(name);
  if (i >= 0) return layers_[static_cast<std::size_t>(i)].name;
  Layer l;
  l.name = name;
  layers_.push_back(std::move(l));
  return name;
}

const Layer* VdrawDocument::FindLayer(const std::string& name) const {
  const int i = LayerIndex(name);
  return i < 0 ? nullptr : &layers_[static_cast<std::size_t>(i)];
}

template <typename T>
static const T* FindNamed(const std::vector<T>& items, const std::string& name) {
  for (const T& t : items)
    if (SameName(t.name, name)) return &t;
  return nullptr;
}

const Block* VdrawDocument::FindBlock(const std::string& name) const {
  return FindNamed(blocks_, name);
}
const TextStyle* VdrawDocument::FindTextStyle(const std::string& name) const {
  return FindNamed(textStyles_, name);
}
const DimStyle* VdrawDocument::FindDimStyle(const std::string& name) const {
  return FindNamed(dimStyles_, name);
}

Figure* VdrawDocument::FigureAt(VdId id) {
  if (id < 0 || static_cast<std::size_t>(id) >= figures_.size()) return nullptr;
  return &figures_[static_cast<std::size_t>(id)];
}

// --- layers, styles, blocks ---

VdStatus VdrawDocument::AddLayer(const char* name, VdId* layer) {
  if (const VdStatus s = Begin("AddLayer " + Q(name)); s != kVdOk) return s;
  if (!name || !*name || !layer) return Fail(kVdInvalidArgument, "a layer needs a name");
  int i = LayerIndex(name);
  if (i < 0) {
    Layer l;
    l.name = name;
    layers_.push_back(std::move(l));
    i = static_cast<int>(layers_.size()) - 1;
  }
  *layer = i;
  return kVdOk;
}

VdStatus VdrawDocument::SetLayerColor(VdId layer, std::int32_t color) {
  if (const VdStatus s = Begin("SetLayerColor " + I(layer) + " " + I(color)); s != kVdOk) return s;
  if (layer < 0 || static_cast<std::size_t>(layer) >= layers_.size())
    return Fail(kVdInvalidArgument, "no layer " + I(layer));
  layers_[static_cast<std::size_t>(layer)].color = color;
  return kVdOk;
}

VdStatus VdrawDocument::SetLayerLineStyle(VdId layer, std::int32_t style) {
  if (const VdStatus s = Begin("SetLayerLineStyle " + I(layer) + " " + I(style)); s != kVdOk)
    return s;
  if (layer < 0 || static_cast<std::size_t>(layer) >= layers_.size())
    return Fail(kVdInvalidArgument, "no layer " + I(layer));
  layers_[static_cast<std::size_t>(layer)].lineStyle = style;
  return kVdOk;
}

VdStatus VdrawDocument::AddTextStyle(const char* name, VdId* style) {
  if (const VdStatus s = Begin("AddTextStyle " + Q(name)); s != kVdOk) return s;
  if (!name || !*name || !style) return Fail(kVdInvalidArgument, "a text style needs a name");
  for (std::size_t i = 0; i < textStyles_.size(); ++i)
    if (SameName(textStyles_[i].name, name)) {
      *style = static_cast<VdId>(i);
      return kVdOk;
    }
  TextStyle t;
  t.name = name;
  textStyles_.push_back(std::move(t));
  *style = static_cast<VdId>(textStyles_.size()) - 1;
  return kVdOk;
}

VdStatus VdrawDocument::SetTextStyleFont(VdId style, const char* font) {
  if (const VdStatus s = Begin("SetTextStyleFont " + I(style) + " " + Q(font)); s != kVdOk)
    return s;
  if (style < 0 || static_cast<std::size_t>(style) >= textStyles_.size() || !font)
    return Fail(kVdInvalidArgument, "no text style " + I(style));
  textStyles_[static_cast<std::size_t>(style)].font = font;
  return kVdOk;
}

VdStatus VdrawDocument::SetTextStyleSize(VdId style, double size) {
  if (const VdStatus s = Begin("SetTextStyleSize " + I(style) + " " + R(size)); s != kVdOk)
    return s;
  if (style < 0 || static_cast<std::size_t>(style) >= textStyles_.size())
    return Fail(kVdInvalidArgument, "no text style " + I(style));
  if (!std::isfinite(size) || size < 0)
    return Fail(kVdInvalidArgument, "a text size must be a number of at least 0");
  textStyles_[static_cast<std::size_t>(style)].size = size;
  return kVdOk;
}

VdStatus VdrawDocument::AddBlock(const char* name, const VdPoint& base, VdId* block) {
  if (const VdStatus s = Begin("AddBlock " + Q(name) + " " + P(base)); s != kVdOk) return s;
  if (!name || !*name || !block) return Fail(kVdInvalidArgument, "a block needs a name");
  if (!Finite(base)) return Fail(kVdInvalidArgument, "the base point is not a number");
  for (std::size_t i = 0; i < blocks_.size(); ++i)
    if (SameName(blocks_[i].name, name)) {
      *block = static_cast<VdId>(i);
      return kVdOk;
    }
  Block b;
  b.name = name;
  b.base = base;
  blocks_.push_back(std::move(b));
  *block = static_cast<VdId>(blocks_.size()) - 1;
  return kVdOk;
}

VdStatus VdrawDocument::EmptyBlock(VdId block) {
  if (const VdStatus s = Begin("EmptyBlock " + I(block)); s != kVdOk) return s;
  if (block < 0 || static_cast<std::size_t>(block) >= blocks_.size())
    return Fail(kVdInvalidArgument, "no block " + I(block));
  blocks_[static_cast<std::size_t>(block)].figures.clear();
  return kVdOk;
}

VdStatus VdrawDocument::AddBlockLine(VdId block, const VdPoint& start, const VdPoint& end) {
  if (const VdStatus s = Begin("AddBlockLine " + I(block) + " " + P(start) + " " + P(end));
      s != kVdOk)
    return s;
  if (block < 0 || static_cast<std::size_t>(block) >= blocks_.size())
    return Fail(kVdInvalidArgument, "no block " + I(block));
  if (!Finite(start) || !Finite(end)) return Fail(kVdInvalidArgument, "a point is not a number");
  Figure f;
  f.kind = FigureKind::Line;
  f.points = {start, end};
  f.color = current_.color;
  f.layer = UseLayer(current_.layer);
  blocks_[static_cast<std::size_t>(block)].figures.push_back(std::move(f));
  return kVdOk;
}

VdStatus VdrawDocument::AddDimStyle(const char* name, VdId* style) {
  if (const VdStatus s = Begin("AddDimStyle " + Q(name)); s != kVdOk) return s;
  if (!name || !*name || !style) return Fail(kVdInvalidArgument, "a dimension style needs a name");
  for (std::size_t i = 0; i < dimStyles_.size(); ++i)
    if (SameName(dimStyles_[i].name, name)) {
      *style = static_cast<VdId>(i);
      return kVdOk;
    }
  DimStyle d;
  d.name = name;
  dimStyles_.push_back(std::move(d));
  *style = static_cast<VdId>(dimStyles_.size()) - 1;
  return kVdOk;
}

VdStatus VdrawDocument::SetDimStyleSetting(VdId style, std::int32_t index, const VdValue& value) {
  std::string shown;
  switch (value.kind) {
    case VdValue::kReal: shown = R(value.real); break;
    case VdValue::kInteger: shown = I(value.integer); break;
    case VdValue::kName: shown = Q(value.name); break;
  }
  if (const VdStatus s = Begin("SetDimStyleSetting " + I(style) + " " + I(index) + " " + shown);
      s != kVdOk)
    return s;
  if (style < 0 || static_cast<std::size_t>(style) >= dimStyles_.size())
    return Fail(kVdInvalidArgument, "no dimension style " + I(style));
  if (index < 1 || index > kDimSettingCount)
    return Fail(kVdInvalidArgument, "a dimension style has settings 1 to 17, not " + I(index));
  DimSetting d;
  d.kind = value.kind;
  switch (value.kind) {
    case VdValue::kReal:
      if (!std::isfinite(value.real)) return Fail(kVdInvalidArgument, "the value is not a number");
      d.real = value.real;
      break;
    case VdValue::kInteger: d.integer = value.integer; break;
    case VdValue::kName:
      if (!value.name) return Fail(kVdInvalidArgument, "the name is missing");
      d.name = value.name;
      break;
    default: return Fail(kVdInvalidArgument, "unknown kind of value");
  }
  dimStyles_[static_cast<std::size_t>(style)].settings[static_cast<std::size_t>(index - 1)] = d;
  return kVdOk;
}

// --- current settings ---

VdStatus VdrawDocument::SetCurrentColor(std::int32_t color) {
  if (const VdStatus s = Begin("SetCurrentColor " + I(color)); s != kVdOk) return s;
  current_.color = color;
  return kVdOk;
}

VdStatus VdrawDocument::SetCurrentLayer(const char* name) {
  if (const VdStatus s = Begin("SetCurrentLayer " + Q(name)); s != kVdOk) return s;
  if (!name || !*name) return Fail(kVdInvalidArgument, "a layer needs a name");
  const Layer* l = FindLayer(name);
  current_.layer = l ? l->name : std::string(name);
  return kVdOk;
}

VdStatus VdrawDocument::SetCurrentTextStyle(const char* name) {
  if (const VdStatus s = Begin("SetCurrentTextStyle " + Q(name)); s != kVdOk) return s;
  if (!name || !*name) return Fail(kVdInvalidArgument, "a text style needs a name");
  const TextStyle* t = FindTextStyle(name);
  if (!t) return Fail(kVdNotFound, "no text style " + std::string(name));
  current_.textStyle = t->name;
  return kVdOk;
}

VdStatus VdrawDocument::SetCurrentDimStyle(const char* name) {
  if (const VdStatus s = Begin("SetCurrentDimStyle " + Q(name)); s != kVdOk) return s;
  if (!name || !*name) return Fail(kVdInvalidArgument, "a dimension style needs a name");
  const DimStyle* d = FindDimStyle(name);
  if (!d) return Fail(kVdNotFound, "no dimension style " + std::string(name));
  current_.dimStyle = d->name;
  return kVdOk;
}

VdStatus VdrawDocument::SetLineTypeScale(double scale) {
  if (const VdStatus s = Begin("SetLineTypeScale " + R(scale)); s != kVdOk) return s;
  if (!std::isfinite(scale) || scale <= 0)
    return Fail(kVdInvalidArgument, "a line type scale must be above 0");
  current_.lineTypeScale = scale;
  return kVdOk;
}

// --- figures ---

VdStatus VdrawDocument::AddFigure(Figure f, VdId* figure) {
  if (!figure) return Fail(kVdInvalidArgument, "no place for the new figure");
  for (const VdPoint& p : f.points)
    if (!Finite(p)) return Fail(kVdInvalidArgument, "a point is not a number");
  f.color = current_.color;
  f.layer = UseLayer(current_.layer);
  figures_.push_back(std::move(f));
  *figure = static_cast<VdId>(figures_.size()) - 1;
  return kVdOk;
}

VdStatus VdrawDocument::AddLine(const VdPoint& start, const VdPoint& end, VdId* figure) {
  if (const VdStatus s = Begin("AddLine " + P(start) + " " + P(end)); s != kVdOk) return s;
  Figure f;
  f.kind = FigureKind::Line;
  f.points = {start, end};
  return AddFigure(std::move(f), figure);
}

VdStatus VdrawDocument::AddCircle(const VdPoint& centre, double radius, VdId* figure) {
  if (const VdStatus s = Begin("AddCircle " + P(centre) + " " + R(radius)); s != kVdOk) return s;
  if (!std::isfinite(radius) || radius < 0)
    return Fail(kVdInvalidArgument, "a radius must be a number of at least 0");
  Figure f;
  f.kind = FigureKind::Circle;
  f.points = {centre};
  f.radius = radius;
  return AddFigure(std::move(f), figure);
}

VdStatus VdrawDocument::AddPolyline(const VdPoint* points, std::int32_t count, VdId* figure) {
  std::string entry = "AddPolyline " + I(count);
  for (std::int32_t i = 0; points && i < count; ++i) entry.append(1, ' ').append(P(points[i]));
  if (const VdStatus s = Begin(entry); s != kVdOk) return s;
  if (!points || count < 2) return Fail(kVdInvalidArgument, "a polyline needs two points or more");
  Figure f;
  f.kind = FigureKind::Polyline;
  f.points.assign(points, points + count);
  return AddFigure(std::move(f), figure);
}

VdStatus VdrawDocument::AddText(const char* text, const VdPoint& insertion, double height,
                                VdId* figure) {
  if (const VdStatus s = Begin("AddText " + Q(text) + " " + P(insertion) + " " + R(height));
      s != kVdOk)
    return s;
  if (!text) return Fail(kVdInvalidArgument, "the text is missing");
  if (!std::isfinite(height) || height < 0)
    return Fail(kVdInvalidArgument, "a text height must be a number of at least 0");
  Figure f;
  f.kind = FigureKind::Text;
  f.points = {insertion};
  f.text = text;
  f.height = height;
  f.textStyle = current_.textStyle;
  return AddFigure(std::move(f), figure);
}

VdStatus VdrawDocument::AddAlignedDim(const VdPoint& first, const VdPoint& second,
                                      const VdPoint& position, VdId* figure) {
  if (const VdStatus s = Begin("AddAlignedDim " + P(first) + " " + P(second) + " " + P(position));
      s != kVdOk)
    return s;
  Figure f;
  f.kind = FigureKind::AlignedDim;
  f.points = {first, second, position};
  f.dimStyle = current_.dimStyle;
  return AddFigure(std::move(f), figure);
}

VdStatus VdrawDocument::SetFigureLayer(VdId figure, const char* name) {
  if (const VdStatus s = Begin("SetFigureLayer " + I(figure) + " " + Q(name)); s != kVdOk) return s;
  Figure* f = FigureAt(figure);
  if (!f) return Fail(kVdInvalidArgument, "no figure " + I(figure));
  if (!name || !*name) return Fail(kVdInvalidArgument, "a layer needs a name");
  f->layer = UseLayer(name);
  return kVdOk;
}

VdStatus VdrawDocument::SetFigureColor(VdId figure, std::int32_t color) {
  if (const VdStatus s = Begin("SetFigureColor " + I(figure) + " " + I(color)); s != kVdOk)
    return s;
  Figure* f = FigureAt(figure);
  if (!f) return Fail(kVdInvalidArgument, "no figure " + I(figure));
  f->color = color;
  return kVdOk;
}

namespace {
const char* KindName(FigureKind k) {
  switch (k) {
    case FigureKind::Line: return "a line";
    case FigureKind::Circle: return "a circle";
    case FigureKind::Polyline: return "a polyline";
    case FigureKind::Text: return "a text";
    case FigureKind::AlignedDim: return "a dimension";
  }
  return "";
}
}  // namespace

Figure* VdrawDocument::FigureOfKind(VdId id, std::initializer_list<FigureKind> kinds,
                                    const char* what, VdStatus* failed) {
  Figure* f = FigureAt(id);
  if (!f) {
    *failed = Fail(kVdInvalidArgument, "no figure " + I(id));
    return nullptr;
  }
  if (std::find(kinds.begin(), kinds.end(), f->kind) == kinds.end()) {
    *failed =
        Fail(kVdInvalidArgument, "figure " + I(id) + " is " + KindName(f->kind) + ", not " + what);
    return nullptr;
  }
  return f;
}

VdStatus VdrawDocument::SetTextRotation(VdId figure, double radians) {
  return OnFigure("SetTextRotation " + I(figure) + " " + R(radians), figure, {FigureKind::Text},
                  "a text", [&](Figure& f) {
                    if (!std::isfinite(radians))
                      return Fail(kVdInvalidArgument, "the angle is not a number");
                    f.rotation = radians;
                    return kVdOk;
                  });
}

VdStatus VdrawDocument::SetWholeField(const char* operation, VdId figure,
                                      std::initializer_list<FigureKind> kinds, const char* what,
                                      int Figure::*field, std::int32_t value) {
  return OnFigure(operation + (" " + I(figure)) + " " + I(value), figure, kinds, what,
                  [&](Figure& f) {
                    f.*field = value;
                    return kVdOk;
                  });
}

VdStatus VdrawDocument::SetTextVerticalAlignment(VdId figure, std::int32_t code) {
  return SetWholeField("SetTextVerticalAlignment", figure, {FigureKind::Text}, "a text",
                       &Figure::verticalAlignment, code);
}

VdStatus VdrawDocument::SetTextHorizontalAlignment(VdId figure, std::int32_t code) {
  return SetWholeField("SetTextHorizontalAlignment", figure, {FigureKind::Text}, "a text",
                       &Figure::horizontalAlignment, code);
}

VdStatus VdrawDocument::SetFillColor1(VdId figure, std::int32_t color) {
  return SetWholeField("SetFillColor1", figure, kFilled, kFilledWhat, &Figure::fillColor1, color);
}

VdStatus VdrawDocument::SetFillColor2(VdId figure, std::int32_t color) {
  return SetWholeField("SetFillColor2", figure, kFilled, kFilledWhat, &Figure::fillColor2, color);
}

VdStatus VdrawDocument::SetFillOn(VdId figure, std::int32_t on) {
  return SetWholeField("SetFillOn", figure, kFilled, kFilledWhat, &Figure::fillOn, on);
}

VdStatus VdrawDocument::SetDimOverrideText(VdId figure, const char* text) {
  return OnFigure("SetDimOverrideText " + I(figure) + " " + Q(text), figure,
                  {FigureKind::AlignedDim}, "a dimension", [&](Figure& f) {
                    if (!text) return Fail(kVdInvalidArgument, "the text is missing");
                    f.overrideText = text;
                    return kVdOk;
                  });
}

VdStatus VdrawDocument::SetDimTextRotation(VdId figure, double radians) {
  return OnFigure("SetDimTextRotation " + I(figure) + " " + R(radians), figure,
                  {FigureKind::AlignedDim}, "a dimension", [&](Figure& f) {
                    if (!std::isfinite(radians))
                      return Fail(kVdInvalidArgument, "the angle is not a number");
                    f.dimTextRotation = radians;
                    return kVdOk;
                  });
}

VdStatus VdrawDocument::FigureCount(std::int32_t* count) {
  if (const VdStatus s = Begin("FigureCount"); s != kVdOk) return s;
  if (!count) return Fail(kVdInvalidArgument, "no place for the count");
  *count = static_cast<std::int32_t>(figures_.size());
  return kVdOk;
}

VdStatus VdrawDocument::FigureTypeName(VdId figure, const char** typeName) {
  if (const VdStatus s = Begin("FigureTypeName " + I(figure)); s != kVdOk) return s;
  const Figure* f = FigureAt(figure);
  if (!f || !typeName) return Fail(kVdInvalidArgument, "no figure " + I(figure));
  *typeName = vdraw::FigureTypeName(f->kind);
  return kVdOk;
}

VdStatus VdrawDocument::LineStartPoint(VdId figure, VdPoint* point) {
  return OnFigure("LineStartPoint " + I(figure), figure, {FigureKind::Line}, "a line",
                  [&](Figure& f) {
                    if (!point) return Fail(kVdInvalidArgument, "no place for the point");
                    *point = f.points[0];
                    return kVdOk;
                  });
}

VdStatus VdrawDocument::LineEndPoint(VdId figure, VdPoint* point) {
  return OnFigure("LineEndPoint " + I(figure), figure, {FigureKind::Line}, "a line",
                  [&](Figure& f) {
                    if (!point) return Fail(kVdInvalidArgument, "no place for the point");
                    *point = f.points[1];
                    return kVdOk;
                  });
}

// --- files ---

VdStatus VdrawDocument::New() {
  if (const VdStatus s = Begin("New"); s != kVdOk) return s;
  layers_.clear();
  textStyles_.clear();
  blocks_.clear();
  dimStyles_.clear();
  figures_.clear();
  current_ = CurrentSettings{};
  return kVdOk;
}

VdStatus VdrawDocument::Open(const char* fileName, std::int32_t arg1, std::int32_t arg2) {
  if (const VdStatus s = Begin("Open " + Q(fileName) + " " + I(arg1) + " " + I(arg2)); s != kVdOk)
    return s;
  if (!fileName || !*fileName) return Fail(kVdInvalidArgument, "no file name");
  std::vector<DxfLine> lines;
  if (const std::string why = ReadDxfLines(fileName, lines); !why.empty())
    return Fail(kVdFailed, why);
  layers_.clear();
  textStyles_.clear();
  blocks_.clear();
  dimStyles_.clear();
  figures_.clear();
  current_ = CurrentSettings{};
  for (const DxfLine& l : lines) {
    Figure f;
    f.kind = FigureKind::Line;
    f.points = {l.start, l.end};
    f.layer = UseLayer(l.layer.empty() ? "0" : l.layer);
    f.color = l.color;
    figures_.push_back(std::move(f));
  }
  return kVdOk;
}

VdStatus VdrawDocument::SaveAs(const char* fileName, std::int32_t format, std::int32_t* result) {
  if (const VdStatus s = Begin("SaveAs " + Q(fileName) + " " + I(format)); s != kVdOk) return s;
  if (!fileName || !*fileName || !result) return Fail(kVdInvalidArgument, "no file name");
  *result = 0;
  if (!EndsWithDxf(fileName)) {
    lastError_ = std::string(fileName) + ": drawings are saved as DXF files (.dxf) only";
    log_.back() += " -> not saved";
    return kVdOk;
  }
  if (const std::string why = SaveDxf(fileName); !why.empty()) {
    lastError_ = why;
    log_.back() += " -> not saved";
    return kVdOk;
  }
  *result = 1;
  return kVdOk;
}

// --- extents ---

std::optional<Extents> VdrawDocument::DrawingExtents() const {
  Box box;
  for (const Figure& f : figures_) {
    switch (f.kind) {
      case FigureKind::Line:
      case FigureKind::Polyline:
        for (const VdPoint& p : f.points) box.Add(p);
        break;
      case FigureKind::Circle:
        box.Add(f.points[0].x - f.radius, f.points[0].y - f.radius);
        box.Add(f.points[0].x + f.radius, f.points[0].y + f.radius);
        break;
      case FigureKind::Text:
        box.AddText(f.text, f.points[0], f.height, f.rotation,
                    f.horizontalAlignment == abi::vdraw::kVdAlignCentre);
        break;
      case FigureKind::AlignedDim: {
        const DimensionShape d = ShapeOfDimension(f);
        box.Add(d.lineStart);
        box.Add(d.lineEnd);
        for (const auto& [a, b] : d.extensionLines) {
          box.Add(a);
          box.Add(b);
        }
        box.AddText(d.text, d.textPoint, kDimTextHeight, d.textRotation, true);
        // The ticks: the lines of the dimension style's tick block, turned along the line.
        const DimStyle* style = FindDimStyle(f.dimStyle);
        const auto& tick = style ? style->settings[1] : std::nullopt;
        if (const Block* b = tick && tick->kind == VdValue::kName ? FindBlock(tick->name) : nullptr)
          for (const VdPoint& end : {d.lineStart, d.lineEnd})
            for (const Figure& line : b->figures)
              for (const VdPoint& q : line.points) {
                const double c = std::cos(d.direction), s = std::sin(d.direction);
                const double u = q.x - b->base.x, v = q.y - b->base.y;
                box.Add(end.x + u * c - v * s, end.y + u * s + v * c);
              }
        break;
      }
    }
  }
  if (box.empty) return std::nullopt;
  return box.e;
}

}  // namespace vek::vdraw
