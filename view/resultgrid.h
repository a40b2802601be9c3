// What the result query forms share: their read-only grids (one header row, whole-row
// selection, centred cells), the nodes and bars a query lists, the unit factors of the design
// values, and the printing of a grid.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <QColor>

#include "common/ui/vekdialog.h"
#include "model/globalmodel.h"

class QDialog;
class QLayout;
class QPainter;
class QPushButton;
class QRect;
class QTableWidget;
class QWidget;

namespace vek {

// The background of a member's first row and of the summary rows (colour number 15387318).
QColor ResultRowColour();

// A read-only grid with the given column widths (pixels) and header texts, no rows.
QTableWidget* NewResultGrid(QWidget* parent, const char* name, const std::vector<int>& widths,
                            const std::vector<std::string>& headers);
// Widens the columns whose texts or headers do not fit (never below their given widths) and
// makes the grid wide enough to show every column.
void FitResultGrid(QTableWidget* grid);
// The buttons of a query form: "&In" (printable forms only), "&Thoat" and help, right-aligned
// under the body (a widget or a layout); "&Thoat" closes the form as Cancel and, with a help
// topic, the help button opens it (0: no action). The texts carry their text ids (19, 26, 3).
struct QueryButtons {
  QPushButton* In = nullptr;
  QPushButton* Thoat = nullptr;
  QPushButton* Help = nullptr;
};
QueryButtons LayOutQueryForm(QDialog* form, QWidget* body, bool printable, int helpTopic);
QueryButtons LayOutQueryForm(QDialog* form, QLayout* body, bool printable, int helpTopic);
// A query form of one grid above the print, close and help buttons; "&In" prints the grid
// under the form's title.
class TResultGridForm : public VekDialog {
  Q_OBJECT

 public:
  struct Layout {
    const char* name;   // the form's object name
    const char* title;  // its title (with its text tag when it has one)
    const char* gridName;
    std::vector<int> widths;
    std::vector<std::string> headers;
    int gridHeight;
    int helpTopic;      // 0: the help button has no action
    bool keysClose;     // Enter and Esc close the form
  };
  TResultGridForm(QWidget* parent, const Layout& layout);
  void btInClick();

  QPushButton* btIn;
  QPushButton* btThoat;
  QPushButton* BtnHelp;

 protected:
  QTableWidget* grid_;
};

// Appends a row of texts (fewer texts than columns leave the rest empty); a valid colour paints
// its background. Returns the row's index.
int AddGridRow(QTableWidget* grid, const std::vector<std::string>& cells, QColor colour = {});
// The text of a cell ("" for a cell that was never set).
std::string GridCell(const QTableWidget* grid, int row, int column);
// The header and the rows of a grid as texts.
std::vector<std::vector<std::string>> GridTexts(const QTableWidget* grid);

// v with `decimals` decimals, right-aligned in `width` characters (longer text is kept whole).
std::string FixedInWidth(double v, int decimals, std::size_t width);

// The queries list what is visible in the active view and selected, and the node or bar that a
// double click opened them on (ViewState().PickedNumber; 0 from a menu).
bool IsQueriedNode(const TGraphPoint& node);
bool IsQueriedBar(const TGraphLine& bar);
// The same by number; false for a number the model does not have.
bool IsQueriedBarNumber(std::uint16_t number);
// Counts of the nodes and bars visible in the active view and selected.
int SelectedVisibleNodes();
int SelectedVisibleBars();

// The design values in kilogram-force per square centimetre and millimetres: the stress factor
// LengthUnitFactor^2 / (10 ForceUnitFactor) and the size factor 1000 / LengthUnitFactor.
double StressFactor(const TModel& m);
double SizeFactor(const TModel& m);

// The unit words of the model's forces and lengths for titles: "T", "KN", "KG", "N", "G" and
// "M", "Cm", "Mm".
std::string ForceUnitWord(int forceUnitFactor);
std::string LengthUnitWord(int lengthUnitFactor);

// The PDF of a printout when the system has no printer: beside the model, its base name with
// ".pdf"; "vek.pdf" in the program folder for a model without a name.
std::string ResultPdfPath();

// Prints the grid with its header (common/ui/printout.h); a failure is reported. True when it
// was printed or written.
bool PrintResultGrid(const QTableWidget* grid, const std::string& title);

// The queries print to the PDF even when a printer exists (the tests; nothing else sets it).
void SetPrintToPdfOnly(bool pdfOnly);

// Prints one portrait page drawn by `draw` (page rectangle in device pixels, dots per inch).
bool PrintDiagramPage(const std::string& title,
                      const std::function<void(QPainter&, const QRect&, int)>& draw);

}  // namespace vek
