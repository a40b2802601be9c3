#include "view/viewoutput.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>

#include "common/diagnostics.h"
#include "common/idtext.h"
#include "common/messagesink.h"
#include "common/platform/files.h"
#include "common/texts.h"
#include "common/ui/dtopen.h"
#include "common/ui/savetarget.h"
#include "common/ui/symbols.h"
#include "common/ui/untranslation.h"
#include "common/units.h"
#include "common/vekini.h"
#include "view/viewdxf.h"
#include "view/drawhelpers.h"
#include "view/graph3d.h"
#include "view/viewstate.h"

namespace vek {

using drawhelpers::ClampRound;

namespace {

// Text ids of the output.
constexpr int kTextSaveCaption = 3319;
constexpr int kTextBitmapFilter = 3320;
constexpr int kTextDxfFilter = 3321;
constexpr int kTextPrintedToPdf = 3329;
constexpr int kTextSaveButton = 12;

// The DXF export of a view: the view's figures as entities of the file.
class ViewDxfSink : public DxfSink {
 public:
  explicit ViewDxfSink(DxfWriter& w) : w_(w) {}
  void Line(const std::string& layer, double x1, double y1, double x2, double y2) override {
    WriteDxfLine(w_, layer, x1, y1, x2, y2);
  }
  void Text(const std::string& layer, const std::string& text, double x, double y,
            double height) override {
    WriteDxfText(w_, layer, text, x, y, height);
  }
  // The file has no arcs: a moment's arc stays on the canvas.
  void Arc(const std::string&, double, double, double, double, double) override {}
  void Solid(const std::string& layer, double x1, double y1, double x2, double y2, double x3,
             double y3, double x4, double y4) override {
    WriteDxfSolid(w_, layer, x1, y1, x2, y2, x3, y3, x4, y4);
  }

 private:
  DxfWriter& w_;
};

// Rounding to the nearest integer, halves to even.
int Rnd(double v) { return ClampRound(v); }

}  // namespace

std::string ViewPrintTitle() {
  const TModel& m = Model();
  const TProgramState& p = Program();
  const int c = m.CurrentLoadCase;
  const auto withCase = [c](int id) { return GetText(id) + std::to_string(c); };
  if (p.ShowForceDiagram) {
    // The components as the diagram picker numbers them: 1 shear Q2, 2 moment M3, 3 axial P.
    const bool envelope = c > m.LoadCaseCount;
    switch (p.DiagramKind) {
      case 1: return envelope ? GetText(3308) : withCase(3302);
      case 2: return envelope ? GetText(3312) : withCase(3306);
      case 3: return envelope ? GetText(3307) : withCase(3301);
      default: return {};
    }
  }
  if (m.Display.ShowLoadDiagram) return withCase(3313);
  if (p.ShowDisplacedShape) return withCase(3314);
  if (p.ShowReactions) return withCase(3315);
  if (p.ShowDesignResults) {
    if (p.DiagramKind == 1) return GetText(3316);
    if (p.DiagramKind == 2) return GetText(3317);
    return {};
  }
  return GetText(3318);
}

namespace {

std::string ForceUnitText(int factor) { return std::string(units::ForceUnitSymbol(factor)); }

std::string LengthUnitText(int factor) { return std::string(units::LengthUnitSymbol(factor)); }

}  // namespace

std::string ResultViewCaption() {
  const TModel& m = Model();
  const TProgramState& p = Program();
  const bool force = p.ShowForceDiagram && p.DiagramKind >= 1 && p.DiagramKind <= 3;
  const int c = m.CurrentLoadCase;
  // The loads of a case, which ViewPrintTitle names before the displaced shape and the reactions.
  const bool loadDiagram = !p.ShowForceDiagram && m.Display.ShowLoadDiagram;
  const bool loads = loadDiagram && (m.Display.ShowBarLoads || m.Display.ShowNodeLoads) &&
                     c >= 1 && c <= m.LoadCaseCount;
  // The design results: each member's largest normal and shear stress, always in kG/cm2.
  if (!p.ShowForceDiagram && !loadDiagram && !p.ShowDisplacedShape && !p.ShowReactions &&
      p.ShowDesignResults)
    return TextOr(18874, "Ứng suất pháp - ứng suất tiếp lớn nhất của cấu kiện") + " (kG/cm2)";
  if (!force && !loads && (loadDiagram || (!p.ShowDisplacedShape && !p.ShowReactions))) return {};
  std::string caption = ViewPrintTitle();
  if (caption.empty()) return {};
  while (!caption.empty() && caption.back() == ' ') caption.pop_back();
  if (c >= 1 && c <= m.LoadCaseCount && c <= kMaxLoadCases)
    caption += ": " + m.LoadCases[c].Name;
  const std::string f = ForceUnitText(m.ForceUnitFactor);
  const std::string l = LengthUnitText(m.LengthUnitFactor);
  std::string unit;
  if (force) unit = p.DiagramKind == 2 ? f + "." + l : f;
  else if (loads) unit = f + ", " + f + "/" + l;
  else if (p.ShowDisplacedShape) unit = "cm";
  else unit = f + ", " + f + "." + l;
  return caption + " (" + unit + ")";
}

std::string ExportFileName(const std::string& chosen, int fileTypeIndex, const std::string& ext) {
  const std::string name = std::filesystem::path(chosen).filename().string();
  if (fileTypeIndex == 0 && name.find('.') == std::string::npos) return chosen + ext;
  return chosen;
}

double PrintZoom(int pageSize, int viewSize, double printFactor) {
  return static_cast<double>(pageSize / std::max(1, viewSize)) * printFactor;
}

namespace {

// What an output changes and gives back however it ends: the output target, the zoom and the
// origins of the view.
class OutputStateGuard {
 public:
  OutputStateGuard(float& zoomX, float& zoomY, ScreenPoint& screenOrigin, ScreenPoint& origin)
      : zoomX_(zoomX), zoomY_(zoomY), screen_(screenOrigin), origin_(origin),
        keptZoomX_(zoomX), keptZoomY_(zoomY), keptScreen_(screenOrigin), keptOrigin_(origin) {}
  ~OutputStateGuard() {
    Program().OutputTarget = kTargetScreen;
    ViewState().DxfFile = nullptr;
    zoomX_ = keptZoomX_;
    zoomY_ = keptZoomY_;
    screen_ = keptScreen_;
    origin_ = keptOrigin_;
  }
  OutputStateGuard(const OutputStateGuard&) = delete;
  OutputStateGuard& operator=(const OutputStateGuard&) = delete;

 private:
  float &zoomX_, &zoomY_;
  ScreenPoint &screen_, &origin_;
  float keptZoomX_, keptZoomY_;
  ScreenPoint keptScreen_, keptOrigin_;
};

}  // namespace

PrintOutcome TGraph3D::PrintView(bool toPdf) {
  const TModel& m = Model();
  PrintJob job;
  const std::string caption = ResultViewCaption();
  job.Title = caption.empty() ? ViewPrintTitle() : caption;
  job.PdfPath = PrintPdfPathBeside(m.DataFileName);
  job.ToPdf = toPdf;

  // Extents of every node in this projection, before origin and scale.
  const double st = sinTheta_, ct = cosTheta_, sp = sinPhi_, cp = cosPhi_;
  double maxU = 0, minU = 0, maxV = 0, minV = 0;
  for (std::size_t i = 0; i < m.Nodes.size(); ++i) {
    const TGraphPoint& n = m.Nodes[i];
    const double u = n.X * st + n.Y * ct;
    const double v = n.X * ct * sp - n.Y * st * sp + n.Z * cp;
    if (i == 0) {
      maxU = minU = u;
      maxV = minV = v;
    }
    maxU = std::max(maxU, u);
    minU = std::min(minU, u);
    maxV = std::max(maxV, v);
    minV = std::min(minV, v);
  }
  const double W = std::fabs(maxU - minU), H = std::fabs(maxV - minV);
  job.Orientation = W > H ? QPageLayout::Landscape : QPageLayout::Portrait;

  auto guard = std::make_unique<OutputStateGuard>(zoomX_, zoomY_, screenOrigin_, originPoint_);
  Program().OutputTarget = kTargetPrinter;
  const double factor = ViewSettings().PrintFactor;
  const int viewW = std::max(1, width()), viewH = std::max(1, height());
  const bool hasModel = !m.Nodes.empty();

  PrintOutcome out = PrintPages(job, [&](QPainter& canvas, const QRect& page, int) {
    const int PW = std::min(page.width(), 65535), PH = std::min(page.height(), 65535);
    zoomX_ = static_cast<float>(PrintZoom(PW, viewW, factor));
    zoomY_ = static_cast<float>(PrintZoom(PH, viewH, factor));
    UpdateScale();
    const double s = scaleX_;
    if (hasModel) {
      screenOrigin_ = {Rnd(PW - s * W) / 2, PH - Rnd(PH - s * H) / 2};
      const double cx = (maxU + minU) / 2 * s + screenOrigin_.X;
      const double cy = screenOrigin_.Y - (maxV + minV) / 2 * s;
      SetOrigin({ClampRound(originPoint_.X + static_cast<double>(PW / 2) - Rnd(cx)),
                 ClampRound(originPoint_.Y + static_cast<double>(PH / 2) - Rnd(cy))});
    }
    ClearBackground(canvas);
    // Frame and title.
    canvas.setBrush(Qt::NoBrush);
    canvas.setPen(QPen(Qt::black, 4));
    canvas.drawRect(QRect(QPoint(5, 30), QPoint(PW - 5, PH - 5)));
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(14);
    canvas.setFont(font);
    const QFontMetrics fm(font, canvas.device());
    const QString title = QString::fromStdString(job.Title);
    canvas.drawText((PW - fm.horizontalAdvance(title)) / 2, 45 + fm.ascent(), title);
    canvas.drawText(10, 45 + fm.ascent(), QStringLiteral("VEK"));
    // An empty model prints its frame and title only.
    if (hasModel) DrawView(&canvas, Program().ActiveView);
    return PageEnd::Last;
  });
  guard.reset();
  UpdateScale();
  return out;
}

std::string TGraph3D::SaveViewBitmap(const std::string& path) {
  QImage image(std::max(1, width()), std::max(1, height()), QImage::Format_RGB32);
  {
    QPainter canvas(&image);
    canvas.setPen(Qt::white);
    canvas.fillRect(image.rect(), Color());
    Program().OutputTarget = kTargetScreen;
    DrawView(&canvas, Program().ActiveView);
  }
  const std::string temporary = path + ".tmp";
  if (!image.save(QString::fromStdString(temporary), "BMP")) {
    RemoveFile(temporary);
    return "the file cannot be written";
  }
  if (std::string e = ReplaceFile(temporary, path); !e.empty()) {
    RemoveFile(temporary);
    return e;
  }
  return {};
}

std::string TGraph3D::SaveViewDxf(const std::string& path) {
  DxfWriter file;
  ViewDxfSink sink(file);
  {
    const OutputStateGuard guard(zoomX_, zoomY_, screenOrigin_, originPoint_);
    Program().OutputTarget = kTargetDxf;
    ViewState().DxfFile = &sink;
    WriteDxfHeader(file);
    WriteDxfTables(file, InitDxfTables());
    WriteDxfBlocks(file);
    BeginDxfEntities(file);
    zoomX_ = 200;
    zoomY_ = 200;
    // The layers draw into the off-screen image as well; the screen is drawn again afterwards.
    DrawView(nullptr, Program().ActiveView);
    EndDxfFile(file);
  }
  UpdateScale();
  update();
  return file.Commit(path);
}

void TGraph3D::OutputView(std::uint8_t mode) {
  if (mode > 2) return;
  std::string target;
  std::string error;
  try {
    if (mode == 0) {
      const PrintOutcome out = PrintView();
      target = out.File;
      error = out.Error;
      // A printout that became a PDF (chosen, or the only choice without a printer): the user is
      // told where it is.
      if (out.Ok && out.WentToPdf && !out.File.empty())
        ShowMessageBox(GetText(kTextPrintedToPdf) + out.File);
    } else {
      std::unique_ptr<TfmOpen> own;
      TfmOpen* dlg = fmOpen;
      if (!dlg) {
        own = std::make_unique<TfmOpen>();
        dlg = own.get();
      }
      dlg->setWindowTitle(TextQ(kTextSaveCaption));
      dlg->bbOK->setText(TextQ(kTextSaveButton));
      // The dialog starts on the files of the kind written (its first type); a name typed
      // without an extension gets the kind's.
      dlg->SetFilter(GetText(mode == 1 ? kTextBitmapFilter : kTextDxfFilter));
      // It proposes the model's name with the kind's extension and never takes the model's file
      // (whatever the name field held last) nor replaces a file unasked.
      dlg->PrepareSave(ProposedSaveName(mode == 1 ? ".bmp" : ".dxf"));
      if (dlg->exec() != QDialog::Accepted) return;
      target = ExportFileName(dlg->FileName, dlg->cbFileType->currentIndex(),
                              mode == 1 ? ".bmp" : ".dxf");
      error = mode == 1 ? SaveViewBitmap(target) : SaveViewDxf(target);
    }
  } catch (const std::exception& e) {
    LogCaughtException("view output");
    error = e.what();
  }
  UpdateScale();
  update();
  if (!error.empty()) ShowMessageBox((target.empty() ? std::string() : target + ": ") + error);
}

}  // namespace vek
