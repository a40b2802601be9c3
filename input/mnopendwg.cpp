#include "input/mnopendwg.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <cmath>
#include <filesystem>

#include "common/messagesink.h"
#include "common/texts.h"
#include "common/ui/untranslation.h"
#include "model/modelchange.h"
#include "model/modelupkeep.h"

namespace vek {

namespace {

constexpr int kTextDwgNotReadable = 2310;
constexpr int kTextCannotRead = 2311;
constexpr int kTextLinesLeftOut = 2312;
constexpr int kTextNoLines = 2313;
constexpr int kTextOverwrite = 2314;
constexpr int kTextCaption = 16065;
constexpr int kTextFilter = 16066;  // drawing files and all files

using abi::vdraw::VdPoint;
using abi::vdraw::VdSucceeded;

// Drawing x, y, z as model X, Z, Y.
struct ModelPoint {
  double X, Y, Z;
};
ModelPoint ToModel(const VdPoint& p) { return {p.x, p.z, p.y}; }

bool Near(const ModelPoint& a, const ModelPoint& b) {
  return std::fabs(a.X - b.X) < kImportMergeTolerance &&
         std::fabs(a.Y - b.Y) < kImportMergeTolerance &&
         std::fabs(a.Z - b.Z) < kImportMergeTolerance;
}

std::string LowerExtension(const std::filesystem::path& p) {
  std::string ext = p.extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext;
}

}  // namespace

TDrawingFrame FrameFromLines(const std::vector<TDrawingLine>& lines) {
  TDrawingFrame frame;
  std::vector<ModelPoint> points;
  // owner[j]: the point whose node point j takes, that of the first earlier point within the
  // tolerance (merged away or not). Only earlier points settle it, so each line is judged as it
  // comes: whether it makes a bar, and so whether it counts toward the limit.
  std::vector<std::size_t> owner;
  std::vector<std::size_t> barStarts;  // the first point of each line that makes a bar
  const auto add = [&points, &owner](const ModelPoint& p) {
    std::size_t o = points.size();
    for (std::size_t i = 0; i < points.size(); ++i)
      if (Near(points[i], p)) {
        o = owner[i];
        break;
      }
    points.push_back(p);
    owner.push_back(o);
  };
  for (const TDrawingLine& l : lines) {
    const ModelPoint a = ToModel(l.Start), b = ToModel(l.End);
    if (Near(a, b)) continue;  // a line of no length makes no bar
    const std::size_t first = points.size();
    add(a);
    add(b);
    // A line whose ends a chain of merges brought onto one node makes no bar either; its points
    // stay, to pass merges on.
    if (owner[first] == owner[first + 1]) continue;
    if (barStarts.size() >= kMaxImportedLines) {
      points.resize(first);
      owner.resize(first);
      ++frame.LinesLeftOut;
      continue;
    }
    barStarts.push_back(first);
  }
  std::vector<std::uint16_t> nodeOf(points.size(), 0);
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (owner[i] != i) continue;
    TGraphPoint n = MakeNode(points[i].X, points[i].Y, points[i].Z);
    n.Number = static_cast<std::uint16_t>(frame.Nodes.size() + 1);
    ResetNodeRecord(n);
    nodeOf[i] = n.Number;
    frame.Nodes.push_back(std::move(n));
  }
  for (const std::size_t first : barStarts) {
    TGraphLine bar;
    bar.Number = static_cast<std::uint16_t>(frame.Bars.size() + 1);
    bar.StartNode = nodeOf[owner[first]];
    bar.EndNode = nodeOf[owner[first + 1]];
    ResetBarRecord(bar);
    frame.Bars.push_back(std::move(bar));
  }
  return frame;
}

std::string DrawingLines(abi::vdraw::IinterfaceVDRAWDocument& document,
                         std::vector<TDrawingLine>& lines) {
  lines.clear();
  std::int32_t count = 0;
  if (!VdSucceeded(document.FigureCount(&count))) return document.LastError();
  for (abi::vdraw::VdId f = 0; f < count; ++f) {
    const char* type = nullptr;
    if (!VdSucceeded(document.FigureTypeName(f, &type))) return document.LastError();
    if (type == nullptr || std::string(type) != abi::vdraw::kVdLineType) continue;
    TDrawingLine l;
    if (!VdSucceeded(document.LineStartPoint(f, &l.Start)) ||
        !VdSucceeded(document.LineEndPoint(f, &l.End)))
      return document.LastError();
    lines.push_back(l);
  }
  return "";
}

TfmOpenDWG::TfmOpenDWG(QWidget* parent) : TfmOpen(parent) {
  setObjectName("fmOpenDWG");
  setWindowTitle(TextQ(kTextCaption));
  bbOK->setText(QString::fromStdString(GetText(23)));
  bbCancel->setText(QString::fromStdString(GetText(22)));
  SetFilter(GetText(kTextFilter));
  if (fmOpen) SetDirectory(fmOpen->Directory());
}

void TfmOpenDWG::accept() { bbOKClick(); }

void TfmOpenDWG::bbOKClick() {
  if (FileName.empty()) return;
  const std::filesystem::path chosen(FileName);
  const std::string ext = LowerExtension(chosen);
  if (ext == ".dwg") {
    ShowMessageBox(GetText(kTextDwgNotReadable));
    return;
  }
  std::filesystem::path base = chosen;
  base.replace_extension();
  // A name without an extension names a DXF drawing.
  std::filesystem::path file = chosen;
  if (ext.empty()) {
    std::error_code ec;
    file = base.string() + ".dxf";
    if (!std::filesystem::exists(file, ec) && std::filesystem::exists(base.string() + ".DXF", ec))
      file = base.string() + ".DXF";
  }

  // The model file the frame is saved in is checked before the drawing is read: a refusal keeps
  // the dialog open for another drawing.
  const std::string model = base.string() + ".vef";
  if (MayWriteModel && !MayWriteModel(model)) return;

  abi::vdraw::IinterfaceVDRAWDocument* document = nullptr;
  std::vector<TDrawingLine> lines;
  std::string why;
  if (!VdSucceeded(VDRAW41.ActiveDocument(&document)) || document == nullptr) {
    why = "no drawing document";
  } else if (!VdSucceeded(document->New()) ||
             !VdSucceeded(document->Open(file.string().c_str(), 0, 0))) {
    why = document->LastError();
  } else {
    why = DrawingLines(*document, lines);
  }
  if (!why.empty()) {
    // The reader's reason names the file already: it is named once.
    const std::string named = file.string() + ": ";
    if (why.rfind(named, 0) == 0) why.erase(0, named.size());
    ShowMessageBox(GetText(kTextCannotRead) + " " + named + why);
    return;
  }
  TDrawingFrame frame = FrameFromLines(lines);
  if (frame.Bars.empty()) {
    ShowMessageBox(GetText(kTextNoLines));
    return;
  }
  std::error_code ec;
  if (std::filesystem::exists(model, ec) &&
      !AskYesNoDefaultNo(GetText(kTextOverwrite) + " " + model))
    return;
  if (frame.LinesLeftOut > 0)
    ShowMessageBox(GetText(kTextLinesLeftOut) + " " + std::to_string(frame.LinesLeftOut));
  BaseFileName = base.string();
  Frame = std::move(frame);
  QDialog::accept();
}

bool ImportDrawingLines(QWidget* parent,
                        std::function<bool(const std::string&)> mayWriteModel) {
  TfmOpenDWG dialog(parent);
  dialog.MayWriteModel = std::move(mayWriteModel);
  if (dialog.exec() != QDialog::Accepted) return false;
  ResetModel();
  TModel& m = Model();
  m.LastNodeNumber = static_cast<std::uint16_t>(dialog.Frame.Nodes.size());
  m.LastBarNumber = static_cast<std::uint16_t>(dialog.Frame.Bars.size());
  m.Nodes = std::move(dialog.Frame.Nodes);
  m.Bars = std::move(dialog.Frame.Bars);
  m.BaseName = dialog.BaseFileName;
  m.DataFileName = dialog.BaseFileName + ".vef";
  ModelChanged();
  return true;
}

}  // namespace vek
