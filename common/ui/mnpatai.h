// The result-diagram options dialog: which load case (or the combination envelope) the results
// mode shows, which internal-force diagram it draws and whether values are written beside it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "common/ui/vekdialog.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace vek {

// A load case as the dialog lists it.
struct DiagramLoadCase {
  std::string Name;
  std::uint16_t CraneBar = 0;  // 0: none
};

// The three display values the dialog edits.
struct DiagramOptions {
  int CurrentLoadCase = 0;        // 1-based; the case count + 1 is the combination envelope
  std::uint8_t DiagramKind = 0;   // 0 none, 1 Q, 2 M, 3 P
  bool ShowLoadValues = false;
};

class TfrmPATai : public VekDialog {
  Q_OBJECT

 public:
  // Lists the cases (and, with showForceDiagram, the combination envelope) and shows `options`;
  // OK writes the choice back into `options`, Cancel leaves it unchanged.
  TfrmPATai(const std::vector<DiagramLoadCase>& cases, bool showForceDiagram,
            DiagramOptions& options, QWidget* parent = nullptr);

  QLabel* Label1;
  QListWidget* ListBox1;
  QLabel* Label2;
  QComboBox* ComboBox1;
  QCheckBox* chGtbd;
  QPushButton* btDongy;
  QPushButton* SpeedButton2;
  QPushButton* BtnHelp;

 private:
  void OnOK();
  DiagramOptions& options_;
};

// The list line of a load case: its name followed directly by its crane bar number unless 0.
std::string DiagramLoadCaseLine(const DiagramLoadCase& c);

}  // namespace vek
