// The one print routine of the program: pages drawn by a callback, lines of text, or a grid of
// cells go where the user chooses in the print dialog: a printer, or a PDF file that the user
// names (proposed beside the model, and chosen already when the system has no printer). A PDF
// (A4 or the size chosen, 600 dots per inch, no margins) is made whole in memory before it is
// written, through a temporary file renamed over an old one, so a failure, even part way through
// the writing, keeps the old file; the status text then names it. A job marked ToPdf goes to its
// PDF without the dialog. A PDF named like the open model's file is not written: a message names
// the file and the print dialog stays open for another name (a job marked ToPdf ends as
// cancelled); an existing PDF is replaced only after the program's question, answered before the
// print dialog closes.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include <QPageLayout>
#include <QRect>

class QPainter;

namespace vek {

struct PrintJob {
  std::string Title;  // the document's name (and the PDF's title)
  QPageLayout::Orientation Orientation = QPageLayout::Portrait;
  // The PDF proposed in the print dialog (and written when ToPdf is set).
  std::string PdfPath;
  // Straight to PdfPath, without the print dialog.
  bool ToPdf = false;
};

struct PrintOutcome {
  bool Ok = false;
  bool Cancelled = false;  // the print dialog was closed without printing (Ok is false)
  bool WentToPdf = false;
  std::string File;   // the PDF written (or the one that could not be written)
  std::string Error;  // why it failed ("" on success)
};

// What a page drawer says after a page: it was the last, another follows, or the printout is
// abandoned (and fails).
enum class PageEnd { Last, More, Abandon };

// Draws pages until the drawer says Last: draw(painter, page, index) paints page `index` (from 0)
// whose whole area in device pixels is `page` (the painter is restored after each page). The
// status text names the PDF when one was written.
using PageDrawer = std::function<PageEnd(QPainter& painter, const QRect& page, int index)>;
PrintOutcome PrintPages(const PrintJob& job, const PageDrawer& draw);

// Lines of text in a fixed-pitch font of 10 points, as many per page as fit below a margin of
// 15 mm, page after page.
PrintOutcome PrintTextLines(const PrintJob& job, const std::vector<std::string>& lines);

// A grid: each column as wide as its widest cell, the first headerRows rows repeated at the top
// of every page, in a 10-point font with a margin of 15 mm.
PrintOutcome PrintGrid(const PrintJob& job, const std::vector<std::vector<std::string>>& rows,
                       int headerRows = 1);

// The PDF of a printout of the model at modelPath: the model's path with ".pdf" in place of its
// extension; "vek.pdf" in the program folder for a model without a name.
std::string PrintPdfPathBeside(const std::string& modelPath);

// True when the system has a default printer.
bool HasDefaultPrinter();

}  // namespace vek
