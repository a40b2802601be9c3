/*
 * Builds the bar-information dialog for the bar numbered ViewState().PickedNumber: a grid of
 * caption and value labels in one group box, with buttons from LayOutQueryForm. After translation
 * it sets the title from text 9200 and the number. It then looks up the bar and its two end nodes
 * in the model and fills the value labels. A missing bar or node ends the constructor early and
 * leaves the later labels empty.
 */
#include "view/mninfomation.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "common/realformat.h"
#include "common/texts.h"
#include "common/ui/untranslation.h"
#include "model/globalmodel.h"
#include "model/modelupkeep.h"
#include "view/resultgrid.h"
#include "view/viewstate.h"

namespace vek {
namespace {

constexpr int kHelpTopic = 1;
constexpr int kTextTitle = 9200;

QLabel* NewLabel(QWidget* parent, const char* name, const QString& text) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(name);
  return l;
}

}  // namespace

std::string InformationCoordinate(double v) { return FixedInWidth(v, 3, 8); }

TfrmInformation::TfrmInformation(QWidget* parent) : VekDialog(parent) {
  setObjectName("frmInformation");
  const TModel& m = Model();
  // Read once; the title and every lookup below use this number.
  const std::uint16_t number = ViewState().PickedNumber;
  setWindowTitle(QString::fromUtf8("#9200:Thông số phần tử thanh "));
  auto* box = new QGroupBox(this);
  box->setObjectName("GroupBox1");
  Label1 = NewLabel(box, "Label1", QString::fromUtf8("#9201:Thông số hình học"));
  Label3 = NewLabel(box, "Label3", QString::fromUtf8("#9203:Nút đầu :"));
  Label4 = NewLabel(box, "Label4", QString::fromUtf8("#9204:Nút cuối:"));
  Label5 = NewLabel(box, "Label5", QString::fromUtf8("#9205:Chiều dài:"));
  const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  // Value labels use the system fixed-width font, so the fixed-width numbers line up in columns.
  auto value = [&](const char* name) {
    QLabel* l = NewLabel(box, name, {});
    l->setFont(fixed);
    return l;
  };
  lbNutDau = value("lbNutDau");
  lbNutCuoi = value("lbNutCuoi");
  lbX1 = value("lbX1");
  lbY1 = value("lbY1");
  lbZ1 = value("lbZ1");
  lbX2 = value("lbX2");
  lbY2 = value("lbY2");
  lbZ2 = value("lbZ2");
  lbChieuDai = value("lbChieuDai");
  auto* grid = new QGridLayout(box);
  grid->addWidget(Label1, 0, 0, 1, 8);
  QLabel* ends[2] = {Label3, Label4};
  QLabel* numbers[2] = {lbNutDau, lbNutCuoi};
  QLabel* coords[2][3] = {{lbX1, lbY1, lbZ1}, {lbX2, lbY2, lbZ2}};
  const char* axes[3] = {"X =", "Y =", "Z ="};
  // Row 1 is the start node and row 2 the end node. Column 0 holds the caption and column 1 the
  // node number, then each axis caption and value take columns 2 + 2k and 3 + 2k, so Z sits in
  // columns 6 and 7.
  for (int e = 0; e < 2; ++e) {
    grid->addWidget(ends[e], e + 1, 0);
    grid->addWidget(numbers[e], e + 1, 1);
    for (int k = 0; k < 3; ++k) {
      grid->addWidget(NewLabel(box, nullptr, axes[k]), e + 1, 2 + 2 * k);
      grid->addWidget(coords[e][k], e + 1, 3 + 2 * k);
    }
  }
  grid->addWidget(Label5, 3, 0);
  grid->addWidget(lbChieuDai, 3, 1, 1, 3);
  const QueryButtons buttons = LayOutQueryForm(this, box, false, kHelpTopic);
  btThoat = buttons.Thoat;
  BtnHelp = buttons.Help;
  TranslateNewForm();

  // Set after TranslateNewForm, so the title is the GetText text of 9200 followed by the bar
  // number.
  setWindowTitle(QString::fromStdString(GetText(kTextTitle) + std::to_string(number)));
  const auto bar = FindBarIndex(m, number);
  // An unknown bar number leaves the dialog with its title and captions only.
  if (!bar) return;
  const TGraphLine& b = m.Bars[*bar];
  lbNutDau->setText(QString::number(b.StartNode));
  lbNutCuoi->setText(QString::number(b.EndNode));
  const auto s = FindNodeIndex(m, b.StartNode), e = FindNodeIndex(m, b.EndNode);
  // If an end node is missing, the node numbers stay shown, but the coordinates and the length
  // stay empty.
  if (!s || !e) return;
  const TGraphPoint& p = m.Nodes[*s];
  const TGraphPoint& q = m.Nodes[*e];
  auto show = [](QLabel* l, double v) { l->setText(QString::fromStdString(InformationCoordinate(v))); };
  show(lbX1, p.X);
  show(lbY1, p.Y);
  show(lbZ1, p.Z);
  show(lbX2, q.X);
  show(lbY2, q.Y);
  show(lbZ2, q.Z);
  // Each difference is taken in double. Ends at (0, 0, 0) and (3, 4, 0) give a length of 5, shown
  // with 3 decimals in a 6-wide field.
  const double dx = static_cast<double>(q.X) - p.X, dy = static_cast<double>(q.Y) - p.Y,
               dz = static_cast<double>(q.Z) - p.Z;
  lbChieuDai->setText(QString::fromStdString(
      FixedInWidth(std::sqrt(dx * dx + dy * dy + dz * dz), 3, 6)));
}

// Always true, whichever button closes the dialog.
bool RunTfrmInformation(QWidget* parent) {
  TfrmInformation form(parent);
  form.exec();
  return true;
}

}  // namespace vek
