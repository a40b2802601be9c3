/*
 * Holds the parts the result query forms share. NewResultGrid makes a read-only table and keeps
 * its given column widths as a widget property. FitResultGrid reads those widths back, so columns
 * grow to fit their content but never shrink below them. LayOutQueryForm puts a body above a
 * right-aligned row of print, close and help buttons, and TResultGridForm combines one grid with
 * that layout. Rows are added with AddGridRow and read back as text through GridTexts for
 * PrintResultGrid. All printing builds a PrintJob that writes to the model's PDF path when the
 * file-local pdf-only flag is set.
 */
#include "view/resultgrid.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <QVariant>
#include <algorithm>
#include <QStyle>
#include <QTableWidget>

#include "common/companion.h"
#include "common/messagesink.h"
#include "common/programdir.h"
#include "common/realformat.h"
#include "common/globalstate.h"
#include "common/ui/printout.h"
#include "common/ui/vekdialog.h"
#include "common/userfiles.h"
#include "common/units.h"

#include "view/drawhelpers.h"
#include "view/graph3d.h"
#include "view/viewstate.h"

namespace vek {

using drawhelpers::ActiveViewNumber;
using drawhelpers::VisibleIn;

namespace {

constexpr std::uint32_t kLightBlue = 15387318;
// The column widths a grid was made with (its least widths).
constexpr const char* kGivenWidths = "givenWidths";

// Both tests must hold: the item is marked selected and it is visible in the active view.
template <class T>
bool ChosenIn(const T& item) {
  return item.Selected != 0 && VisibleIn(item, ActiveViewNumber()) != 0;
}

}  // namespace

QColor ResultRowColour() { return ColorOfNumber(kLightBlue); }

// Each button caption is "#" + its text id + ":" + its text, for example "#19:&In". The body gets
// stretch 1, so it takes all the extra height. The QVBoxLayout is installed on form itself, so
// form must not already have a layout.
QueryButtons LayOutQueryForm(QDialog* form, QLayout* body, bool printable, int helpTopic) {
  auto button = [form](const char* name, int id, const char* text) {
    auto* b = new QPushButton(QStringLiteral("#%1:").arg(id) + QString::fromUtf8(text), form);
    b->setObjectName(name);
    return b;
  };
  QueryButtons out;
  if (printable) out.In = button("btIn", 19, "&In");
  out.Thoat = button("btThoat", 26, "&Thoát");
  out.Help = button("BtnHelp", 3, "&Trợ giúp");
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  // In is null on a form that cannot print; this skip leaves it out of the row.
  for (QPushButton* b : {out.In, out.Thoat, out.Help})
    if (b) buttons->addWidget(b);
  auto* layout = new QVBoxLayout(form);
  layout->addLayout(body, 1);
  layout->addLayout(buttons);
  QObject::connect(out.Thoat, &QPushButton::clicked, form, &QDialog::reject);
  // With topic 0 the help button is shown but has no connection.
  if (helpTopic != 0)
    QObject::connect(out.Help, &QPushButton::clicked, form, [helpTopic] { ShowHelpTopic(helpTopic); });
  return out;
}

// The grid is made before the layout call so it can become the body; printable is true, so btIn is
// never null when it is connected.
TResultGridForm::TResultGridForm(QWidget* parent, const Layout& l) : VekDialog(parent) {
  setObjectName(l.name);
  setWindowTitle(QString::fromUtf8(l.title));
  grid_ = NewResultGrid(this, l.gridName, l.widths, l.headers);
  grid_->setMinimumHeight(l.gridHeight);
  const QueryButtons b = LayOutQueryForm(this, grid_, true, l.helpTopic);
  btIn = b.In;
  btThoat = b.Thoat;
  BtnHelp = b.Help;
  connect(btIn, &QPushButton::clicked, this, [this] { btInClick(); });
  // Both Enter and Esc are routed to the close button.
  if (l.keysClose) SetFrameButtons(btThoat, btThoat);
}

void TResultGridForm::btInClick() { PrintResultGrid(grid_, windowTitle().toStdString()); }

// The widget is wrapped in a layout with zero margins, so it lines up with the edges of the button
// row.
QueryButtons LayOutQueryForm(QDialog* form, QWidget* body, bool printable, int helpTopic) {
  auto* layout = new QVBoxLayout;
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(body);
  return LayOutQueryForm(form, layout, printable, helpTopic);
}

QTableWidget* NewResultGrid(QWidget* parent, const char* name, const std::vector<int>& widths,
                            const std::vector<std::string>& headers) {
  auto* grid = new QTableWidget(parent);
  grid->setObjectName(name);
  // The column count comes from widths, not from headers.
  grid->setColumnCount(static_cast<int>(widths.size()));
  QStringList labels;
  for (const std::string& h : headers) labels << QString::fromStdString(h);
  grid->setHorizontalHeaderLabels(labels);
  grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid->setSelectionMode(QAbstractItemView::SingleSelection);
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grid->verticalHeader()->hide();
  grid->verticalHeader()->setDefaultSectionSize(20);
  grid->horizontalHeader()->setHighlightSections(false);
  QList<QVariant> given;
  for (int w : widths) given << w;
  // The widths are stored as a property because FitResultGrid is called again after rows are added
  // and must still know the minimums.
  grid->setProperty(kGivenWidths, given);
  FitResultGrid(grid);
  return grid;
}

// Each column is its content width plus 6, but at least its given width. With a given width of 60,
// content 40 gives max(60, 46) = 60 and content 80 gives 86.
void FitResultGrid(QTableWidget* grid) {
  const QList<QVariant> given = grid->property(kGivenWidths).toList();
  grid->resizeColumnsToContents();
  int total = 0;
  for (int c = 0; c < grid->columnCount(); ++c) {
    const int least = c < given.size() ? given[c].toInt() : 0;
    const int w = std::max(least, grid->columnWidth(c) + 6);
    grid->setColumnWidth(c, w);
    total += w;
  }
  // The columns, the frame and the vertical scroll bar.
  grid->setMinimumWidth(total + 2 * grid->frameWidth() +
                        grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2);
}

// Texts beyond the column count are ignored. The grid takes ownership of each new item.
int AddGridRow(QTableWidget* grid, const std::vector<std::string>& cells, QColor colour) {
  const int row = grid->rowCount();
  grid->setRowCount(row + 1);
  for (int c = 0; c < grid->columnCount(); ++c) {
    const auto i = static_cast<std::size_t>(c);
    auto* item = new QTableWidgetItem(i < cells.size() ? QString::fromStdString(cells[i]) : QString());
    item->setTextAlignment(Qt::AlignCenter);
    if (colour.isValid()) item->setBackground(colour);
    grid->setItem(row, c, item);
  }
  return row;
}

std::string GridCell(const QTableWidget* grid, int row, int column) {
  const QTableWidgetItem* item = grid->item(row, column);
  return item ? item->text().toStdString() : std::string();
}

std::vector<std::vector<std::string>> GridTexts(const QTableWidget* grid) {
  // Row 0 always holds the header texts, so even an empty grid gives one row; a column without a
  // header item gives "".
  std::vector<std::vector<std::string>> rows(1);
  for (int c = 0; c < grid->columnCount(); ++c) {
    const QTableWidgetItem* h = grid->horizontalHeaderItem(c);
    rows[0].push_back(h ? h->text().toStdString() : std::string());
  }
  for (int r = 0; r < grid->rowCount(); ++r) {
    rows.emplace_back();
    for (int c = 0; c < grid->columnCount(); ++c) rows.back().push_back(GridCell(grid, r, c));
  }
  return rows;
}

std::string FixedInWidth(double v, int decimals, std::size_t width) {
  std::string s = FormatFixed(decimals, v);
  // Only short text is padded on the left: 3.5 with 2 decimals in width 7 becomes "   3.50".
  if (s.size() < width) s.insert(0, width - s.size(), ' ');
  return s;
}

bool IsQueriedNode(const TGraphPoint& node) {
  // A node that was picked counts even when it is hidden or not selected.
  return ChosenIn(node) || node.Number == ViewState().PickedNumber;
}

bool IsQueriedBar(const TGraphLine& bar) {
  return ChosenIn(bar) || bar.Number == ViewState().PickedNumber;
}

bool IsQueriedBarNumber(std::uint16_t number) {
  const TModel& m = Model();
  // Only the first bar with that number decides the answer.
  for (const TGraphLine& b : m.Bars)
    if (b.Number == number) return IsQueriedBar(b);
  return false;
}

int SelectedVisibleNodes() {
  int n = 0;
  for (const TGraphPoint& p : Model().Nodes) n += ChosenIn(p) ? 1 : 0;
  return n;
}

int SelectedVisibleBars() {
  int n = 0;
  for (const TGraphLine& b : Model().Bars) n += ChosenIn(b) ? 1 : 0;
  return n;
}

double StressFactor(const TModel& m) {
  // A factor of 0 or below, for a model with no unit set, counts as 1.
  const double l = m.LengthUnitFactor > 0 ? m.LengthUnitFactor : 1;
  const double f = m.ForceUnitFactor > 0 ? m.ForceUnitFactor : 1;
  return units::KgPerSquareCm(1, f, l);
}

double SizeFactor(const TModel& m) {
  return units::MillimetresPerUnit(m.LengthUnitFactor > 0 ? m.LengthUnitFactor : 1);
}

std::string ForceUnitWord(int f) {
  const std::string_view word = units::ForceUnitWord(f);
  // An unknown factor, which has an empty word, falls back to the word of factor 1.
  return std::string(word.empty() ? units::ForceUnitWord(1) : word);
}

std::string LengthUnitWord(int l) {
  std::string_view word = units::LengthUnitWord(l);
  if (word.empty()) word = units::LengthUnitWord(1);
  // The file's word with its first letter capital only: "M", "Cm", "Mm".
  std::string title(word);
  // Every character after the first is taken to be an uppercase ASCII letter and is shifted to
  // lowercase: "CM" becomes "Cm".
  for (std::size_t i = 1; i < title.size(); ++i)
    title[i] = static_cast<char>(title[i] - 'A' + 'a');
  return title;
}

namespace {

// File-local switch behind SetPrintToPdfOnly; every print job reads it.
bool g_pdfOnly = false;
void ResetPdfOnly() { g_pdfOnly = false; }
// The registration happens while statics are initialised, so a reset of the global state also
// clears the pdf-only switch.
[[maybe_unused]] const bool kPdfOnlyReset = RegisterStateReset(&ResetPdfOnly);

bool Reported(const PrintOutcome& o) {
  // A cancelled print shows no message but still returns false.
  if (!o.Ok && !o.Cancelled) ShowMessageBox(o.Error);
  return o.Ok;
}

PrintJob ResultPrintJob(const std::string& title) {
  PrintJob job;
  job.Title = title;
  // The PDF path is always filled in, so the printout code has a file to write when it must use
  // one; ToPdf forces that file even when a printer exists.
  job.PdfPath = ResultPdfPath();
  job.ToPdf = g_pdfOnly;
  return job;
}

}  // namespace

void SetPrintToPdfOnly(bool pdfOnly) { g_pdfOnly = pdfOnly; }

std::string ResultPdfPath() {
  const std::string& base = Model().BaseName;
  // A model without a base name writes "vek.pdf" through WritableDataFile; otherwise the PDF sits
  // beside the model, for example "frame" gives "frame.pdf".
  return base.empty() ? WritableDataFile("vek.pdf") : base + ".pdf";
}

bool PrintResultGrid(const QTableWidget* grid, const std::string& title) {
  return Reported(PrintGrid(ResultPrintJob(title), GridTexts(grid)));
}

bool PrintDiagramPage(const std::string& title,
                      const std::function<void(QPainter&, const QRect&, int)>& draw) {
  // Returning PageEnd::Last after the first call makes this a single page. The page number is
  // ignored, and the painter device's horizontal logical DPI is passed on as the third argument.
  return Reported(PrintPages(ResultPrintJob(title), [&draw](QPainter& p, const QRect& page, int) {
    draw(p, page, p.device()->logicalDpiX());
    return PageEnd::Last;
  }));
}

}  // namespace vek
