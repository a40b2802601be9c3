#include "common/ui/printout.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string_view>

#include "common/platform/files.h"
#include "common/programdir.h"
#include "common/texts.h"
#include "common/ui/appshell.h"
#include "common/ui/savetarget.h"
#include "common/units.h"
#include "common/userfiles.h"

namespace vek {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

constexpr int kPdfDotsPerInch = 600;

// The margin of the text printouts: 15 mm in device pixels.
int Margin(const QPainter& p) {
  return static_cast<int>(15.0 / units::kMillimetresPerInch * p.device()->logicalDpiX());
}

QFont PrintFont(bool fixedPitch) {
  QFont f = fixedPitch ? QFontDatabase::systemFont(QFontDatabase::FixedFont) : QFont("DejaVu Sans");
  f.setPointSize(10);
  return f;
}

// The print dialog's Print checks a PDF as every save of the program does, before the dialog's
// own checks: the open model's file is refused with the program's message and an existing file is
// replaced only after the program's question (whose safe answer is No); after a refusal or a No
// the dialog stays open for another name. A printer, a new file, a folder or a file that cannot be
// written goes to the dialog's own checks.
void CheckThePdfFirst(QPrintDialog& dialog) {
  auto* buttons = dialog.findChild<QDialogButtonBox*>();
  auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
  if (!buttons || !name) return;
  QObject::disconnect(buttons, &QDialogButtonBox::accepted, &dialog, nullptr);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&dialog, name] {
    if (name->isEnabled() && !name->text().isEmpty()) {
      const std::string path = name->text().toStdString();
      if (!MayWriteFile(path, {}, false)) return;
      if (QFileInfo(name->text()).isFile()) {
        if (AskReplaceFile(path)) dialog.accept();
        return;
      }
    }
    if (!QMetaObject::invokeMethod(&dialog, "_q_checkFields")) dialog.accept();
  });
}

// The texts of the system's print dialog, by its own (English) text: shown as the program's texts
// of the language in force.
struct PrintDialogText {
  int id;
  const char* english;
};
constexpr PrintDialogText kPrintDialogTexts[] = {
    {18000, "Print"},
    {18001, "&Print"},
    {18002, "Cancel"},
    {18003, "&Options >>"},
    {18004, "&Options <<"},
    {18005, "P&roperties"},
    {18006, "Printer"},
    {18007, "&Name:"},
    {18008, "Location:"},
    {18009, "Type:"},
    {18010, "Output &file:"},
    {18011, "Local file"},
    {18012, "Write PDF file"},
    {18013, "Print to File (PDF)"},
    {18014, "Copies"},
    {18015, "Options"},
    {18016, "Print range"},
    {18017, "Print all"},
    {18018, "Pages from"},
    {18019, "to"},
    {18020, "Pages"},
    {18021, "Current Page"},
    {18022, "Selection"},
    {18023, "Page Set:"},
    {18024, "All Pages"},
    {18025, "Odd Pages"},
    {18026, "Even Pages"},
    {18027, "Output Settings"},
    {18028, "Copies:"},
    {18029, "Collate"},
    {18030, "Reverse"},
    {18031, "Color Mode"},
    {18032, "Color"},
    {18033, "Grayscale"},
    {18034, "Double Sided Printing"},
    {18035, "Off"},
    {18036, "Long side binding"},
    {18037, "Short side binding"},
    {18038, "Preview"},
    {18039,
     "Specify pages or ranges separated by commas. Ranges are specified by two numbers separated "
     "by a hyphen. E.g: 3,5-7,9 prints pages 3, 5, 6, 7 and 9."}};

QString ProgramText(const QString& shown) {
  for (const PrintDialogText& t : kPrintDialogTexts)
    if (shown == QLatin1String(t.english)) return QString::fromStdString(GetText(t.id));
  return shown;
}

// Gives the print dialog the program's texts: its title, labels, buttons, boxes, tabs, lists and
// hints (again after its Options button, which sets its own text).
void GiveProgramTexts(QPrintDialog& dialog) {
  dialog.setWindowTitle(ProgramText(dialog.windowTitle()));
  for (QLabel* w : dialog.findChildren<QLabel*>()) w->setText(ProgramText(w->text()));
  for (QAbstractButton* w : dialog.findChildren<QAbstractButton*>())
    w->setText(ProgramText(w->text()));
  for (QGroupBox* w : dialog.findChildren<QGroupBox*>()) w->setTitle(ProgramText(w->title()));
  for (QTabWidget* w : dialog.findChildren<QTabWidget*>())
    for (int i = 0; i < w->count(); ++i) w->setTabText(i, ProgramText(w->tabText(i)));
  for (QComboBox* w : dialog.findChildren<QComboBox*>())
    for (int i = 0; i < w->count(); ++i) w->setItemText(i, ProgramText(w->itemText(i)));
  for (QWidget* w : dialog.findChildren<QWidget*>())
    if (!w->toolTip().isEmpty()) w->setToolTip(ProgramText(w->toolTip()));
}

void ShowInProgramTexts(QPrintDialog& dialog) {
  // The list of printers is filled once the dialog shows.
  QTimer::singleShot(0, &dialog, [&dialog] { GiveProgramTexts(dialog); });
  for (QPushButton* b : dialog.findChildren<QPushButton*>())
    if (b->text() == QLatin1String("&Options >>"))
      QObject::connect(b, &QPushButton::clicked, &dialog, [&dialog] { GiveProgramTexts(dialog); });
}

}  // namespace

bool HasDefaultPrinter() { return !QPrinterInfo::defaultPrinter().isNull(); }

std::string PrintPdfPathBeside(const std::string& modelPath) {
  if (modelPath.empty()) return WritableDataFile("vek.pdf");
  return std::filesystem::path(modelPath).replace_extension(".pdf").string();
}

PrintOutcome PrintPages(const PrintJob& job, const PageDrawer& draw) {
  PrintOutcome out;
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  printer->setDocName(Q(job.Title));
  printer->setCreator(QStringLiteral("VEK"));
  printer->setFullPage(true);
  printer->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
  printer->setPageSize(QPageSize(QPageSize::A4));
  printer->setPageOrientation(job.Orientation);
  std::string pdfPath = job.PdfPath;
  bool toPdf = job.ToPdf;
  if (!toPdf) {
    // The dialog proposes the PDF beside the model when there is no printer to choose.
    if (!HasDefaultPrinter()) {
      printer->setOutputFormat(QPrinter::PdfFormat);
      printer->setOutputFileName(Q(job.PdfPath));
    }
    QPrintDialog dialog(printer.get(), Shell().Window());
    dialog.setOption(QAbstractPrintDialog::PrintToFile);
    CheckThePdfFirst(dialog);
    ShowInProgramTexts(dialog);
    if (dialog.exec() != QDialog::Accepted) {
      out.Cancelled = true;
      return out;
    }
    toPdf = printer->outputFormat() == QPrinter::PdfFormat;
    if (toPdf && !printer->outputFileName().isEmpty())
      pdfPath = printer->outputFileName().toStdString();
  }
  // The print dialog has checked its PDF; one written without it is never the model's file.
  if (toPdf && !MayWriteFile(pdfPath, {}, false)) {
    out.Cancelled = true;
    return out;
  }
  // A PDF is made in memory and written only when it is whole; the printer takes the pages as
  // they are drawn.
  QBuffer pdfBytes;
  std::unique_ptr<QPdfWriter> pdf;
  QPagedPaintDevice* device = printer.get();
  if (toPdf) {
    out.WentToPdf = true;
    out.File = pdfPath;
    pdfBytes.open(QIODevice::WriteOnly);
    pdf = std::make_unique<QPdfWriter>(&pdfBytes);
    pdf->setTitle(Q(job.Title));
    pdf->setCreator(QStringLiteral("VEK"));
    pdf->setResolution(kPdfDotsPerInch);
    pdf->setPageLayout(QPageLayout(printer->pageLayout().pageSize(),
                                   printer->pageLayout().orientation(), QMarginsF(0, 0, 0, 0),
                                   QPageLayout::Millimeter));
    device = pdf.get();
  }
  QPainter painter;
  if (!painter.begin(device)) {
    out.Error = toPdf ? "the file cannot be written" : "the printer cannot be started";
    return out;
  }
  const QRect page =
      toPdf ? QRect(QPoint(0, 0), pdf->pageLayout().fullRectPixels(kPdfDotsPerInch).size())
            : QRect(QPoint(0, 0), printer->paperRect(QPrinter::DevicePixel).toRect().size());
  PageEnd end = PageEnd::More;
  for (int i = 0; end == PageEnd::More; ++i) {
    if (i > 0) device->newPage();
    painter.save();
    end = draw(painter, page, i);
    painter.restore();
  }
  if (end == PageEnd::Abandon && !toPdf) printer->abort();
  painter.end();
  if (end == PageEnd::Abandon) {
    out.Error = "the printout was abandoned";
    return out;
  }
  if (toPdf) {
    const QByteArray& bytes = pdfBytes.data();
    const std::string_view whole(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    if (const std::string e = WriteFileAtomically(pdfPath, whole); !e.empty()) {
      out.Error = e;
      return out;
    }
    Shell().SetStatusText(pdfPath);
  }
  out.Ok = true;
  return out;
}

PrintOutcome PrintTextLines(const PrintJob& job, const std::vector<std::string>& lines) {
  std::size_t next = 0;
  return PrintPages(job, [&](QPainter& p, const QRect& page, int) {
    p.setFont(PrintFont(true));
    p.setPen(Qt::black);
    const QFontMetrics fm(p.font(), p.device());
    const int margin = Margin(p);
    int y = margin + fm.ascent();
    // At least one line a page, however small the page.
    do {
      if (next >= lines.size()) break;
      p.drawText(margin, y, Q(lines[next++]));
      y += fm.lineSpacing();
    } while (y + fm.descent() <= page.height() - margin);
    return next < lines.size() ? PageEnd::More : PageEnd::Last;
  });
}

PrintOutcome PrintGrid(const PrintJob& job, const std::vector<std::vector<std::string>>& rows,
                       int headerRows) {
  std::size_t columns = 0;
  for (const auto& r : rows) columns = std::max(columns, r.size());
  const std::size_t header = std::min(static_cast<std::size_t>(std::max(0, headerRows)), rows.size());
  std::size_t next = header;
  return PrintPages(job, [&](QPainter& p, const QRect& page, int) {
    p.setFont(PrintFont(false));
    p.setPen(Qt::black);
    const QFontMetrics fm(p.font(), p.device());
    const int margin = Margin(p), gap = fm.horizontalAdvance(QStringLiteral("    "));
    std::vector<int> widths(columns, 0);
    for (const auto& r : rows)
      for (std::size_t c = 0; c < r.size(); ++c)
        widths[c] = std::max(widths[c], fm.horizontalAdvance(Q(r[c])));
    int y = margin + fm.ascent();
    auto row = [&](const std::vector<std::string>& r) {
      int x = margin;
      for (std::size_t c = 0; c < r.size(); ++c) {
        // Cells right-aligned in their column, as the result grids show numbers.
        p.drawText(x + widths[c] - fm.horizontalAdvance(Q(r[c])), y, Q(r[c]));
        x += widths[c] + gap;
      }
      y += fm.lineSpacing();
    };
    for (std::size_t h = 0; h < header; ++h) row(rows[h]);
    do {
      if (next >= rows.size()) break;
      row(rows[next++]);
    } while (y + fm.descent() <= page.height() - margin);
    return next < rows.size() ? PageEnd::More : PageEnd::Last;
  });
}

}  // namespace vek
