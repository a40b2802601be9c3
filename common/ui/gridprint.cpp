/*
 * Sends painted pages to the default printer, or, when there is no default printer or PDF-only
 * output is switched on, to an A4 portrait PDF. Both public entry points wrap their drawing in a
 * callback for the file-local Print. Print opens the device, runs the callback once with the
 * device's resolution, and reports the result in a GridPrintOutcome. PrintTextGrid draws a table
 * of strings as bordered cells and repeats the first row at the top of every page.
 */
#include "common/ui/gridprint.h"

#include <QFont>
#include <QFontMetrics>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <system_error>

#include "common/globalstate.h"
#include "common/ui/appshell.h"

namespace vek {
namespace {

// At this resolution, an A4 page is about 2480 × 3508 device pixels.
constexpr int kPdfDpi = 300;

bool g_pdfOnly = false;
void ResetPdfOnly() { g_pdfOnly = false; }
[[maybe_unused]] const bool kPdfOnlyReset = RegisterStateReset(&ResetPdfOnly);

// Paints on the printer, or on a PDF beside the model when there is none.
GridPrintOutcome Print(const std::string& title, const std::string& pdfPath,
                       const std::function<bool(QPainter&, QPagedPaintDevice&, int dpi)>& paint) {
  GridPrintOutcome out;
  const QPrinterInfo info = QPrinterInfo::defaultPrinter();
  if (!g_pdfOnly && !info.isNull()) {
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setDocName(QString::fromStdString(title));
    printer.setPageOrientation(QPageLayout::Portrait);
    // Full-page mode puts coordinate (0,0) at the paper corner rather than at the printable area.
    printer.setFullPage(true);
    QPainter painter;
    if (!painter.begin(&printer)) {
      out.Error = "the printer cannot be opened";
      return out;
    }
    out.Ok = paint(painter, printer, printer.resolution());
    painter.end();
    return out;
  }
  out.WentToPdf = true;
  out.File = pdfPath;
  // The PDF is first written under a ".part" name and renamed only after painting succeeds, so a
  // file at pdfPath is never left half written. On any failure, the temporary file is removed.
  const std::string temporary = pdfPath + ".part";
  {
    QPdfWriter pdf(QString::fromStdString(temporary));
    pdf.setTitle(QString::fromStdString(title));
    pdf.setResolution(kPdfDpi);
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    QPainter painter;
    if (!painter.begin(&pdf)) {
      out.Error = "cannot write " + pdfPath;
      return out;
    }
    out.Ok = paint(painter, pdf, kPdfDpi);
    painter.end();
  }
  std::error_code ec;
  if (out.Ok) std::filesystem::rename(temporary, pdfPath, ec);
  if (!out.Ok || ec) {
    std::filesystem::remove(temporary, ec);
    out.Ok = false;
    out.Error = "cannot write " + pdfPath;
    return out;
  }
  Shell().SetStatusText(pdfPath);
  return out;
}

}  // namespace

void SetPrintToPdfOnly(bool pdfOnly) { g_pdfOnly = pdfOnly; }

GridPrintOutcome PrintPortraitPage(const std::string& title, const std::string& pdfPath,
                                   const PagePainter& draw) {
  return Print(title, pdfPath, [&draw](QPainter& p, QPagedPaintDevice& device, int dpi) {
    draw(p, QRect(0, 0, device.width(), device.height()), dpi);
    return true;
  });
}

GridPrintOutcome PrintTextGrid(const std::string& title, const std::string& pdfPath,
                               const std::vector<std::vector<std::string>>& rows) {
  return Print(title, pdfPath, [&rows](QPainter& p, QPagedPaintDevice& device, int dpi) {
    QFont font("Tahoma");
    font.setPointSize(10);
    p.setFont(font);
    const QFontMetrics fm(font, &device);
    // At 300 dpi, pad is 12 px.
    const int pad = dpi / 25;  // about 1 mm
    std::size_t columns = 0;
    for (const auto& r : rows) columns = std::max(columns, r.size());
    std::vector<int> widths(columns, 0);
    for (const auto& r : rows)
      for (std::size_t c = 0; c < r.size(); ++c)
        widths[c] = std::max(widths[c], fm.horizontalAdvance(QString::fromStdString(r[c])) + 2 * pad);
    int total = 0;
    for (int w : widths) total += w;
    const int rowHeight = fm.height() + pad;
    const int margin = dpi * 15 / 25;  // 15 mm
    // The table is centred, but its left edge never comes closer to the page edge than the margin.
    const int left = std::max(margin, (device.width() - total) / 2);
    // The per-page row count includes the repeated first row and is never less than 2, so every
    // page carries at least one row from the body.
    const int perPage = std::max(2, (device.height() - 2 * margin) / rowHeight);
    p.setPen(QPen(Qt::black, std::max(1, dpi / 150)));
    auto drawRow = [&](const std::vector<std::string>& r, int y) {
      int x = left;
      for (std::size_t c = 0; c < columns; ++c) {
        const QRect cell(x, y, widths[c], rowHeight);
        p.drawRect(cell);
        if (c < r.size())
          p.drawText(cell, Qt::AlignCenter, QString::fromStdString(r[c]));
        x += widths[c];
      }
    };
    // Row 0 is drawn as the header on every page, so body rows start at 1. An empty table still
    // produces one blank page.
    std::size_t next = rows.empty() ? 0 : 1;
    bool first = true;
    while (first || next < rows.size()) {
      if (!first) device.newPage();
      first = false;
      int y = margin;
      if (!rows.empty()) {
        drawRow(rows[0], y);
        y += rowHeight;
      }
      // k starts at 1 because the header occupies the first row slot of each page.
      for (int k = 1; k < perPage && next < rows.size(); ++k, ++next) {
        drawRow(rows[next], y);
        y += rowHeight;
      }
    }
    return true;
  });
}

}  // namespace vek
