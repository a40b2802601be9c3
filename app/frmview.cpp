/*
 * Builds the region dialog's controls at fixed places, connects them and on OK marks which nodes
 * and grid points the active view shows. Two exclusive modes drive it: the node mode (CheckBox1
 * with Edit1) and the range mode (CheckBox2 with Edit2, Edit3 and the level list ComboBox1).
 * PlaneClick fills the list with the distinct node coordinates along the normal of the ticked
 * plane, and picking an entry copies it into both range edits. SpeedButton1Click reads the input
 * and sets each point's visibility flag for the active view. It then stores the plane in the model
 * and its level text in the view state, then accepts.
 */
#include "app/frmview.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

#include "app/mainform.h"
#include "view/selectdialogs.h"
#include "common/messagesink.h"
#include "common/realformat.h"
#include "common/texts.h"
#include "common/ui/editvalidation.h"
#include "common/ui/formkit.h"
#include "common/ui/untranslation.h"
#include "model/globalmodel.h"
#include "view/viewstate.h"

namespace vek {

namespace {

// Coordinates closer than this count as one level, both when listing levels and at the ends of a
// band.
constexpr double kLevelTolerance = 1e-5;
constexpr int kHelpTopic = 17;

// Plane 1 (XY) gives Z, plane 2 (XZ) gives Y, and any other value gives X.
double Coordinate(const TGraphPoint& p, int plane) {
  return plane == 1 ? p.Z : plane == 2 ? p.Y : p.X;
}

// The shortest form of a number with up to 15 significant digits.
std::string GeneralForm(double x) {
  char buf[40];
  // %.15g drops trailing zeros, e.g. 2.5 gives "2.5" and 3.0 gives "3".
  std::snprintf(buf, sizeof buf, "%.15g", x);
  return buf;
}

}  // namespace

TfrmView::TfrmView(QWidget* parent) : VekDialog(parent) {
  setObjectName("frmView");
  setWindowTitle(QString::fromUtf8("#17600:Chọn vùng cần xem"));
  setFixedSize(300, 150);
  // The controls of the kit, placed as the form places them.
  const auto place = [](auto* control, int x, int y, int w, int h) {
    control->setGeometry(x, y, w, h);
    return control;
  };
  RadioButton1 = place(NewRadio(this, "RadioButton1", "XY"), 10, 8, 50, 17);
  RadioButton2 = place(NewRadio(this, "RadioButton2", "XZ"), 70, 8, 50, 17);
  RadioButton3 = place(NewRadio(this, "RadioButton3", "YZ"), 130, 8, 50, 17);
  RadioButton1->setChecked(true);
  CheckBox2 = place(NewCheck(this, "CheckBox2", "#17601:Từ"), 8, 36, 60, 17);
  CheckBox2->setChecked(true);
  Edit2 = place(NewEdit(this, "Edit2"), 70, 34, 80, 21);
  Label1 = place(NewLabel(this, "Label1", "--"), 156, 38, 16, 17);
  Edit3 = place(NewEdit(this, "Edit3"), 176, 34, 80, 21);
  lbtd = place(NewLabel(this, "lbtd", "#17602:Hoặc  Z ="), 8, 66, 70, 17);
  ComboBox1 = place(NewCombo(this, "ComboBox1"), 80, 62, 100, 22);
  CheckBox1 = place(NewCheck(this, "CheckBox1", "#17603:Chứa nút"), 8, 94, 80, 17);
  Edit1 = place(NewEdit(this, "Edit1"), 90, 92, 60, 21);
  const auto button = [&](const char* name, const char* text, int x) {
    return place(NewButton(this, name, text), x, 122, 80, 25);
  };
  SpeedButton1 = button("SpeedButton1", "#21:Đồ&ng ý", 8);
  SpeedButton2 = button("SpeedButton2", "#22:Huỷ bỏ", 100);
  BtnHelp = button("BtnHelp", "#3:&Trợ giúp", 192);

  connect(CheckBox1, &QCheckBox::clicked, this, [this] { CheckBox1Click(); });
  connect(CheckBox2, &QCheckBox::clicked, this, [this] { CheckBox2Click(); });
  connect(RadioButton1, &QRadioButton::clicked, this, [this] { PlaneClick(1); });
  connect(RadioButton2, &QRadioButton::clicked, this, [this] { PlaneClick(2); });
  connect(RadioButton3, &QRadioButton::clicked, this, [this] { PlaneClick(3); });
  // activated fires only on a user's choice, not on setCurrentIndex, so PlaneClick and
  // CheckBox2Click set the edits themselves.
  connect(ComboBox1, &QComboBox::activated, this, [this] { ComboBox1Change(); });
  connect(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
  connect(SpeedButton2, &QPushButton::clicked, this, [this] { reject(); });
  connect(BtnHelp, &QPushButton::clicked, this, [] { ShowHelpTopic(kHelpTopic); });
  SetFrameButtons(SpeedButton1, SpeedButton2);
  SetRangeMode(true);
  TranslateNewForm();
}

void TfrmView::showEvent(QShowEvent* e) {
  VekDialog::showEvent(e);
  // The first showing after a model reset starts in the range mode with the levels of the XY
  // plane; after a plane was chosen the list stays empty until a plane or the mode is clicked.
  if (activated_) return;
  activated_ = true;
  // The list is filled here only while the model has no region plane; otherwise the controls keep
  // their constructed state.
  if (Model().Display.RegionViewMode != 0) return;
  CheckBox1Click();
  CheckBox2Click();
  // Of these three calls only the one for the ticked plane does anything.
  PlaneClick(1);
  PlaneClick(2);
  PlaneClick(3);
}

int TfrmView::TickedPlane() const {
  // Any state in which neither of the first two buttons is checked reports plane 3.
  return RadioButton1->isChecked() ? 1 : RadioButton2->isChecked() ? 2 : 3;
}

void TfrmView::SetRangeMode(bool range) {
  // The two boxes work as exclusive options, each enabling only its own inputs.
  CheckBox1->setChecked(!range);
  CheckBox2->setChecked(range);
  Edit1->setEnabled(!range);
  Edit2->setEnabled(range);
  Edit3->setEnabled(range);
  lbtd->setEnabled(range);
  ComboBox1->setEnabled(range);
}

// Unlike CheckBox2Click, unticking this box enters the range mode without refilling the list.
void TfrmView::CheckBox1Click() { SetRangeMode(!CheckBox1->isChecked()); }

void TfrmView::CheckBox2Click() {
  const bool range = CheckBox2->isChecked();
  SetRangeMode(range);
  if (range) {
    PlaneClick(TickedPlane());
    ComboBox1Change();
  }
}

void TfrmView::ComboBox1Change() {
  // Both ends are set to one level, so a pick shows a single plane; typing different ends widens
  // it to a band.
  Edit2->setText(ComboBox1->currentText());
  Edit3->setText(ComboBox1->currentText());
}

void TfrmView::PlaneClick(int plane) {
  const TModel& m = Model();
  // This does nothing without nodes, in the node mode, or when plane is not the ticked one.
  if (m.Nodes.empty() || TickedPlane() != plane || !CheckBox2->isChecked()) return;
  std::vector<double> levels;
  for (const TGraphPoint& n : m.Nodes) {
    const double c = Coordinate(n, plane);
    // Each cluster keeps the first value met: Z values 0, 3.000004 and 3 list as 0 and 3.000004.
    if (std::none_of(levels.begin(), levels.end(),
                     [c](double e) { return std::fabs(c - e) <= kLevelTolerance; }))
      levels.push_back(c);
  }
  // By value, not by text.
  std::sort(levels.begin(), levels.end());
  ComboBox1->clear();
  for (double c : levels) ComboBox1->addItem(QString::fromStdString(FormatFixed(3, c)));
  // These edits are reset rather than set to the first level, because setCurrentIndex below does
  // not fire activated.
  Edit2->setText(QStringLiteral("0.000"));
  Edit3->setText(QStringLiteral("0.000"));
  ComboBox1->setCurrentIndex(0);
  // The table is indexed by plane - 1 and matches the axis Coordinate reads.
  static const char* const kAxis[] = {"  Z =", "  Y =", "  X ="};
  lbtd->setText(QString::fromStdString(GetText(17604) + kAxis[plane - 1]));
}

void TfrmView::SpeedButton1Click() {
  std::int32_t node = 0;
  double lo = 0, hi = 0;
  // When this returns false the dialog stays open and nothing has changed.
  if (!ReadPlaneGiven(CheckBox1, Edit1, Edit2, Edit3, node, lo, hi)) return;
  TModel& m = Model();
  const int plane = TickedPlane();
  std::optional<double> level;
  if (node > 0) {
    // The last node that carries the number.
    for (const TGraphPoint& n : m.Nodes)
      if (n.Number == node) level = Coordinate(n, plane);
    // When no node has that number, a message is built around the number, focus returns to Edit1
    // and the dialog stays open.
    if (!level) {
      ShowMessageBox(GetText(4404) + std::to_string(node) + GetText(4405));
      Edit1->setFocus();
      return;
    }
  }
  // From here the model is changed: the region mode takes the plane number, 1 to 3.
  m.Display.RegionViewMode = static_cast<std::uint8_t>(plane);
  // ActiveView 2 marks Visible2; any other value marks Visible1.
  const std::uint8_t view = Program().ActiveView == 2 ? 2 : 1;
  std::string text;
  auto shows = [&](const TGraphPoint& p) {
    const double c = Coordinate(p, plane);
    // A node's level is compared exactly, while a band admits points up to kLevelTolerance past
    // each end. With lo 3, a point at 2.999995 shows but one at 2.9999 does not.
    if (level) return c == *level;
    return (c > lo || std::fabs(c - lo) < kLevelTolerance) &&
           (c < hi || std::fabs(c - hi) < kLevelTolerance);
  };
  if (level) {
    text = GeneralForm(*level);
  } else {
    // A band narrower than the tolerance is written as one number; otherwise lo 0 and hi 3.5 give
    // "0-3.5".
    text = std::fabs(hi - lo) < kLevelTolerance ? GeneralForm(hi)
                                                : GeneralForm(lo) + "-" + GeneralForm(hi);
  }
  auto mark = [&](TGraphPoint& p) { (view == 2 ? p.Visible2 : p.Visible1) = shows(p) ? 1 : 0; };
  for (TGraphPoint& n : m.Nodes) mark(n);
  for (TGraphPoint& g : m.GridPoints) mark(g);
  TViewState& vs = ViewState();
  // Only the chosen plane keeps a level text; the other two are cleared.
  vs.PlaneLevelXY = plane == 1 ? text : std::string();
  vs.PlaneLevelXZ = plane == 2 ? text : std::string();
  vs.PlaneLevelYZ = plane == 3 ? text : std::string();
  // This is called only after every node and grid point has been marked for the view.
  ShowBarsWithVisibleEnds(m, view);
  // The zoom items are enabled only when the main window exists.
  if (MainForm) {
    MainForm->Item("BtZoomUp")->setEnabled(true);
    MainForm->Item("BtZoomDown")->setEnabled(true);
  }
  accept();
}

}  // namespace vek
