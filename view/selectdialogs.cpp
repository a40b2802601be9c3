/*
 * Holds two dialogs that replace the selection of nodes or bars, and the number-list parser one of
 * them uses. TfrmChonNumber selects by number: ParseNumberList splits the typed list, and each
 * usable number is looked up in the model and marked. TfrmChonPlane selects by plane, either at
 * the level of a given node or within a typed coordinate range, through ReadPlaneGiven and a test
 * on the coordinate across the chosen plane. Both dialogs clear the old selection first and call
 * RecordSelection (2 for bars, 1 for nodes) before they accept. Coordinates closer than
 * kLevelTolerance count as equal.
 */
#include "view/selectdialogs.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <optional>

#include "view/viewstate.h"
#include "common/messagesink.h"
#include "common/texts.h"
#include "common/ui/editvalidation.h"
#include "common/ui/formkit.h"
#include "common/ui/untranslation.h"
#include "model/globalmodel.h"
#include "model/modelfile.h"
#include "model/modelupkeep.h"

namespace vek {

namespace {

// Two coordinates closer than this count as the same level, and the bounds of a range are widened
// by the same amount.
constexpr double kLevelTolerance = 1e-5;

// The form kit's button, and its edit at least w wide.
QPushButton* Button(QWidget* parent, const char* name, const char* text) {
  QPushButton* b = NewButton(parent, name, text);
  // Every dialog button is at least 80 pixels wide.
  b->setMinimumWidth(80);
  return b;
}

QLineEdit* Edit(QWidget* parent, const char* name, int w) {
  QLineEdit* e = NewEdit(parent, name);
  e->setMinimumWidth(w);
  return e;
}

// An edit that takes no input is disabled (drawn in the button-face colour).
void SetEditOn(QLineEdit* e, bool on) { e->setEnabled(on); }

// Returns the coordinate across the plane: plane 1 (XY) gives Z, plane 2 (XZ) gives Y, and any
// other plane (YZ) gives X.
double Coordinate(const TGraphPoint& p, int plane) {
  return plane == 1 ? p.Z : plane == 2 ? p.Y : p.X;
}

}  // namespace

// The text is split at commas, and spaces and tabs are removed from each field. A field counts as
// a number when it starts with a digit or a sign, and only its leading digits are read: "12a"
// gives 12. "3, 5,,7," gives 3, 5, an entry that is not Ok for the empty field, and 7. Empty text
// gives a single entry that is not Ok.
std::vector<NumberListEntry> ParseNumberList(const std::string& text) {
  std::vector<NumberListEntry> out;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = text.find(',', start);
    std::string field =
        text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    field.erase(std::remove_if(field.begin(), field.end(),
                               [](unsigned char c) { return c == ' ' || c == '\t'; }),
                field.end());
    NumberListEntry e;
    std::size_t i = 0;
    bool negative = false;
    // The sign is consumed before the digits; "+" leaves the number positive. A lone "-" is Ok
    // with the value 0.
    if (i < field.size() && (field[i] == '+' || field[i] == '-')) negative = field[i++] == '-';
    if (!field.empty() && (std::isdigit(static_cast<unsigned char>(field[0])) ||
                           field[0] == '+' || field[0] == '-')) {
      e.Ok = true;
      std::int64_t v = 0;
      for (; i < field.size() && std::isdigit(static_cast<unsigned char>(field[i])); ++i)
        v = std::min<std::int64_t>(v * 10 + (field[i] - '0'), 1'000'000'000);
      e.Number = static_cast<std::int32_t>(negative ? -v : v);
    }
    // A trailing comma adds no entry.
    if (comma == std::string::npos) {
      // The last field is dropped only when it is empty and follows a comma at the very end of the
      // text.
      if (!(field.empty() && start > 0 && start == text.size())) out.push_back(e);
      break;
    }
    out.push_back(e);
    start = comma + 1;
  }
  return out;
}

// bars chooses between bar and node texts, object names and help topics (30 for bars, 23 for
// nodes).
TfrmChonNumber::TfrmChonNumber(bool bars, QWidget* parent) : VekDialog(parent), bars_(bars) {
  setObjectName(bars ? "frmChonT" : "frmChonN");
  setWindowTitle(bars ? QString::fromUtf8("#4600:Chọn các thanh theo tên")
                      : QString::fromUtf8("#4200:Chọn các nút theo tên"));
  Label1 = NewLabel(this, "Label1", bars ? "#4601:Tên thanh " : "#4201:Tên nút ");
  Edit1 = Edit(this, "Edit1", 180);
  Label1->setBuddy(Edit1);
  BtnOK = Button(this, "BtnOK", "#21:Đồ&ng ý");
  BtnCancel = Button(this, "BtnCancel", "#22:Huỷ bỏ");
  BtnHelp = Button(this, "BtnHelp", "#3:&Trợ giúp");
  LayOutOneValue(this, Label1, Edit1, {BtnOK, BtnCancel, BtnHelp});
  connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
  connect(BtnCancel, &QPushButton::clicked, this, [this] { reject(); });
  connect(BtnHelp, &QPushButton::clicked, this, [this] { ShowHelpTopic(bars_ ? 30 : 23); });
  SetFrameButtons(BtnOK, BtnCancel);
  TranslateNewForm();
}

// The old selection of that kind is cleared first, so the list replaces the selection rather than
// adding to it.
void TfrmChonNumber::BtnOKClick() {
  TModel& m = Model();
  if (bars_) {
    for (TGraphLine& b : m.Bars) b.Selected = 0;
  } else {
    for (TGraphPoint& n : m.Nodes) n.Selected = 0;
  }
  for (const NumberListEntry& e : ParseNumberList(Edit1->text().toStdString())) {
    // A field that is not a number shows the message and moves focus to the edit, and the
    // remaining fields are still processed.
    if (!e.Ok) {
      ShowMessageBox(GetText(bars_ ? 4602 : 4202));
      Edit1->setFocus();
    }
    // Node and bar numbers are 16-bit, so negative numbers and numbers above 65535 are skipped; a
    // number the model lacks is skipped by the lookup.
    if (e.Number < 0 || e.Number > 0xFFFF) continue;
    const auto number = static_cast<std::uint16_t>(e.Number);
    if (bars_) {
      if (const auto i = FindBarIndex(m, number)) m.Bars[*i].Selected = 1;
    } else {
      if (const auto i = FindNodeIndex(m, number)) m.Nodes[*i].Selected = 1;
    }
  }
  RecordSelection(bars_ ? 2 : 1);
  accept();
}

TfrmChonPlane::TfrmChonPlane(bool bars, QWidget* parent) : VekDialog(parent), bars_(bars) {
  setObjectName(bars ? "frmChonTxy" : "frmChonNxy");
  setWindowTitle(bars ? QString::fromUtf8("#5000:Chọn thanh theo mặt phẳng")
                      : QString::fromUtf8("#4400:Chọn nút theo mặt phẳng"));
  auto radio = [this](const char* name, const char* text) { return NewRadio(this, name, text); };
  // The radio buttons are XY, XZ and YZ in that order; BtnOKClick turns them into planes 1, 2 and
  // 3.
  RadioButton1 = radio("RadioButton1", "XY");
  RadioButton2 = radio("RadioButton2", "XZ");
  RadioButton3 = radio("RadioButton3", "YZ");
  RadioButton1->setChecked(true);
  CheckBox1 = NewCheck(this, "CheckBox1", bars ? "#5001:Chứa nút" : "#4401:Chứa nút");
  Edit1 = Edit(this, "Edit1", 60);
  CheckBox2 = NewCheck(this, "CheckBox2", bars ? "#5002:Từ" : "#4402:Từ");
  Edit2 = Edit(this, "Edit2", 60);
  Label3 = NewLabel(this, "Label3", bars ? "#5003:đến" : "#4403:đến");
  Edit3 = Edit(this, "Edit3", 60);
  // The coordinates' unit, the model's length unit, after the second.
  const std::string unit = LengthUnitSuffix(Model());
  UnitLabel = NewLabel(this, "UnitLabel", unit.substr(1).c_str());
  Label3->setBuddy(Edit3);
  NameField(Edit1, bars ? "#5001:Chứa nút" : "#4401:Chứa nút");
  NameField(Edit2, bars ? "#5002:Từ" : "#4402:Từ", unit);
  NameField(Edit3, bars ? "#5003:đến" : "#4403:đến", unit);
  BtnOK = Button(this, "BtnOK", "#21:Đồ&ng ý");
  BtnCancel = Button(this, "BtnCancel", "#22:Huỷ bỏ");
  BtnHelp = Button(this, "BtnHelp", "#3:&Trợ giúp");
  // The planes in a row, then a box with its node, a box with its two coordinates and their unit.
  auto* grid = new QGridLayout;
  auto* planes = new QHBoxLayout;
  for (QRadioButton* r : {RadioButton1, RadioButton2, RadioButton3}) planes->addWidget(r);
  planes->addStretch();
  grid->addLayout(planes, 0, 0, 1, 5);
  grid->addWidget(CheckBox1, 1, 0);
  grid->addWidget(Edit1, 1, 1);
  grid->addWidget(CheckBox2, 2, 0);
  grid->addWidget(Edit2, 2, 1);
  grid->addWidget(Label3, 2, 2);
  grid->addWidget(Edit3, 2, 3);
  grid->addWidget(UnitLabel, 2, 4);
  LayOutGridAndButtons(this, grid, {BtnOK, BtnCancel, BtnHelp});
  // The two boxes exclude each other; unticking one ticks the other.
  connect(CheckBox1, &QCheckBox::clicked, this, [this](bool on) { SetNodeMode(on); });
  connect(CheckBox2, &QCheckBox::clicked, this, [this](bool on) { SetNodeMode(!on); });
  connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
  connect(BtnCancel, &QPushButton::clicked, this, [this] { reject(); });
  connect(BtnHelp, &QPushButton::clicked, this, [this] { ShowHelpTopic(bars_ ? 25 : 22); });
  SetFrameButtons(BtnOK, BtnCancel);
  // The dialog opens in node mode: the node box is ticked and only its edit is enabled.
  SetNodeMode(true);
  TranslateNewForm();
}

// The two boxes always show opposite states, and only the edits of the ticked box take input.
void TfrmChonPlane::SetNodeMode(bool nodeMode) {
  CheckBox1->setChecked(nodeMode);
  CheckBox2->setChecked(!nodeMode);
  SetEditOn(Edit1, nodeMode);
  SetEditOn(Edit2, !nodeMode);
  SetEditOn(Edit3, !nodeMode);
}

// In node mode only node is read, and lo and hi are left unchanged. In range mode node stays 0,
// and the two values are ordered so either may be typed first: 5 and 2 give lo 2 and hi 5. Returns
// false on the first edit that does not read.
bool ReadPlaneGiven(QCheckBox* byNode, QLineEdit* nodeEdit, QLineEdit* fromEdit,
                    QLineEdit* toEdit, std::int32_t& node, double& lo, double& hi) {
  bool ok = false;
  node = 0;
  if (byNode->isChecked()) {
    ReadEditNonNegInt(nodeEdit, node, ok);
    return ok;
  }
  double a = 0, b = 0;
  ReadEditReal(fromEdit, a, ok);
  if (!ok) return false;
  ReadEditReal(toEdit, b, ok);
  if (!ok) return false;
  lo = std::min(a, b);
  hi = std::max(a, b);
  return true;
}

void TfrmChonPlane::BtnOKClick() {
  std::int32_t node = 0;
  double lo = 0, hi = 0;
  if (!ReadPlaneGiven(CheckBox1, Edit1, Edit2, Edit3, node, lo, hi)) return;
  const int plane = RadioButton1->isChecked() ? 1 : RadioButton2->isChecked() ? 2 : 3;
  TModel& m = Model();
  std::function<bool(const TGraphPoint&)> passes;
  // A node above 0 selects by level; node 0, which is always the case in range mode, selects by
  // range.
  if (node > 0) {
    const std::optional<std::size_t> i =
        node <= 0xFFFF ? FindNodeIndex(m, static_cast<std::uint16_t>(node)) : std::nullopt;
    if (!i) {
      // The message is text 5004 or 4404, then the number, then text 5005 or 4405.
      ShowMessageBox(GetText(bars_ ? 5004 : 4404) + std::to_string(node) +
                     GetText(bars_ ? 5005 : 4405));
      return;
    }
    // The level is the given node's coordinate across the plane, so every node in the same plane
    // passes.
    const double level = Coordinate(m.Nodes[*i], plane);
    passes = [level, plane](const TGraphPoint& p) {
      return std::fabs(Coordinate(p, plane) - level) < kLevelTolerance;
    };
  } else {
    passes = [lo, hi, plane](const TGraphPoint& p) {
      const double c = Coordinate(p, plane);
      // Both bounds are included with the tolerance: for lo 2, a coordinate of 1.999999 passes.
      return (c > lo || std::fabs(c - lo) < kLevelTolerance) &&
             (c < hi || std::fabs(c - hi) < kLevelTolerance);
    };
  }
  if (bars_) {
    for (TGraphLine& b : m.Bars) {
      const auto i = FindNodeIndex(m, b.StartNode);
      const auto j = FindNodeIndex(m, b.EndNode);
      // A bar is selected only when both of its end nodes exist and both pass; every other bar is
      // cleared, so the old selection is replaced.
      b.Selected = i && j && passes(m.Nodes[*i]) && passes(m.Nodes[*j]) ? 1 : 0;
    }
  } else {
    for (TGraphPoint& n : m.Nodes) n.Selected = passes(n) ? 1 : 0;
  }
  RecordSelection(bars_ ? 2 : 1);
  accept();
}

}  // namespace vek
