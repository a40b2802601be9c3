// Printing of the result queries: a page drawn by a callback, or a grid of texts, goes to the
// default printer without a print dialog; when the system has no printer it goes to a PDF file
// (A4, 300 dots per inch) at the path the caller gives, and the status text names the file. The
// PDF is written to a temporary file and renamed over an old one only when it is whole.
#pragma once
#include <functional>
#include <string>
#include <vector>

class QPainter;
class QRect;

namespace vek {

struct GridPrintOutcome {
  bool Ok = false;
  bool WentToPdf = false;
  std::string File;   // the PDF written (or the one that could not be written)
  std::string Error;  // why it failed ("" on success)
};

// draw(painter, page, dpi) paints one portrait page whose whole area in device pixels is `page`.
using PagePainter = std::function<void(QPainter& painter, const QRect& page, int dpi)>;
GridPrintOutcome PrintPortraitPage(const std::string& title, const std::string& pdfPath,
                                   const PagePainter& draw);

// A grid of texts (the first row is the header, repeated at the top of every page), centred on
// portrait pages, every cell framed by a single line, in a 10-point "Tahoma" (or the nearest)
// font; each column as wide as its widest text.
GridPrintOutcome PrintTextGrid(const std::string& title, const std::string& pdfPath,
                               const std::vector<std::vector<std::string>>& rows);

// Printing goes to the PDF even when a printer exists (the tests; nothing else sets it).
void SetPrintToPdfOnly(bool pdfOnly);

}  // namespace vek
