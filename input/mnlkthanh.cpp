/*
 * Classifies the selected nodes by the bars that meet them and offers the bar connection types
 * that fit that kind. KindOfSelectedJoints turns each bar end into a unit direction in the frame's
 * plane, KindOf names the joint from those directions, and TypesFitting maps the kind to type
 * numbers. On each show, the dialog preselects the first fitting type in ListBox1 and writes the
 * fit note. ListBox1Click follows the user's pick through code_, and BitBtn1Click writes code_
 * into every selected node, deselects it and accepts.
 */
#include "input/mnlkthanh.h"

#include <cmath>
#include <optional>
#include <string>

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "common/idtext.h"
#include "common/texts.h"
#include "common/ui/formkit.h"
#include "common/ui/untranslation.h"
#include "model/globalmodel.h"
#include "model/modelchange.h"

namespace vek {

namespace {
constexpr int kTextTypeNumber = 16056;  // "Kiểu %1"
// The types that fit the selected nodes (%1 their kind, %2 the types), or each kind's types.
constexpr IdText kTextFitsSelected{3340, "Nút đã chọn: %1. Kiểu phù hợp: %2."};
constexpr IdText kTextFitsEachKind{
    3341, "Góc khung (cột - xà): kiểu 3, 6. Đỉnh khung, nối xà: kiểu 1, 2. Dầm vào cạnh cột: "
           "kiểu 7. Xà trên đỉnh cột: kiểu 17."};
constexpr IdText kTextKindKnee{3342, "góc khung (cột - xà)"};
constexpr IdText kTextKindRidge{3343, "đỉnh khung hoặc nối xà"};
constexpr IdText kTextKindColumnSide{3344, "dầm vào cạnh cột"};
constexpr IdText kTextKindColumnTop{3345, "xà trên đỉnh cột"};

struct Way {
  double x, z;
  // A way counts as vertical when its horizontal part is under 1e-3 of its unit length.
  bool Vertical() const { return std::fabs(x) < 1e-3; }
};

// The kind of one node from the bars that meet there (unit ways in the frame's plane).
JointKind KindOf(const std::vector<Way>& ways) {
  // Two unit ways form one straight member when they point almost opposite: a dot product below
  // -0.9995 means within about 1.8 degrees of 180.
  const auto straight = [](const Way& a, const Way& b) { return a.x * b.x + a.z * b.z < -0.9995; };
  std::size_t vertical = 0;
  for (const Way& w : ways) vertical += w.Vertical() ? 1 : 0;
  // With two bars, a straight pair is Ridge (a spliced beam) unless it is vertical, which gives
  // Unknown. A bent pair is Knee with one vertical way, Ridge with none and Unknown with two. For
  // example, ways (0,-1) and (1,0) have a dot product of 0 and one vertical way, so the joint is a
  // Knee.
  if (ways.size() == 2) {
    if (straight(ways[0], ways[1])) return vertical ? JointKind::Unknown : JointKind::Ridge;
    return vertical == 1 ? JointKind::Knee : vertical == 0 ? JointKind::Ridge : JointKind::Unknown;
  }
  // Two vertical ways plus one more make a column running through with a beam on one side.
  if (ways.size() == 3 && vertical == 2) return JointKind::ColumnSide;
  if (ways.size() == 3 && vertical == 1) {
    // A column under a member that goes on past it.
    for (std::size_t i = 0; i < 3; ++i)
      for (std::size_t j = i + 1; j < 3; ++j)
        if (!ways[i].Vertical() && !ways[j].Vertical() && straight(ways[i], ways[j]))
          return JointKind::ColumnTop;
  }
  // A lone bar, four or more bars, or any other set of three ends here as Unknown.
  return JointKind::Unknown;
}

std::string NameOf(JointKind kind) {
  switch (kind) {
    case JointKind::Knee: return TextOf(kTextKindKnee);
    case JointKind::Ridge: return TextOf(kTextKindRidge);
    case JointKind::ColumnSide: return TextOf(kTextKindColumnSide);
    case JointKind::ColumnTop: return TextOf(kTextKindColumnTop);
    case JointKind::Unknown: break;
  }
  // Unknown has no name. showEvent never asks for it, because TypesFitting gives Unknown an empty
  // list and the general note is shown instead.
  return "";
}
}  // namespace

JointKind KindOfSelectedJoints() {
  const TModel& m = Model();
  std::optional<JointKind> kind;
  for (const TGraphPoint& n : m.Nodes) {
    if (!n.Selected) continue;
    std::vector<Way> ways;
    for (const TGraphLine& b : m.Bars) {
      // Each bar with this node at either end adds one way toward its other node.
      if (b.StartNode != n.Number && b.EndNode != n.Number) continue;
      const int other = b.StartNode == n.Number ? b.EndNode : b.StartNode;
      // The other node is found by number. A zero-length bar adds no way.
      for (const TGraphPoint& o : m.Nodes) {
        if (o.Number != other) continue;
        // The frame stands in the plane of Z and its wider horizontal direction.
        const double ax = double(o.X) - n.X, ay = double(o.Y) - n.Y;
        // The sign of the wider horizontal component is kept. For example, a node at (0,0,3) and
        // another at (0,4,3) give ax 0, ay 4, so dx is 4, dz is 0 and the way is (1,0).
        const double dx = std::fabs(ax) >= std::fabs(ay) ? ax : ay, dz = double(o.Z) - n.Z;
        const double length = std::hypot(dx, dz);
        if (length > 0) ways.push_back({dx / length, dz / length});
      }
    }
    // A supported node is never classified. Its Unknown either differs from the others' kind or
    // matches an all-Unknown set, so any supported node in the selection makes the result Unknown.
    const JointKind k = n.SupportCode > 0 ? JointKind::Unknown : KindOf(ways);
    // Selected nodes of different kinds give Unknown. With no selected node, kind stays empty and
    // value_or also gives Unknown.
    if (kind && *kind != k) return JointKind::Unknown;
    kind = k;
  }
  return kind.value_or(JointKind::Unknown);
}

std::vector<std::uint8_t> TypesFitting(JointKind kind) {
  switch (kind) {
    case JointKind::Knee: return {3, 6};
    case JointKind::Ridge: return {1, 2};
    case JointKind::ColumnSide: return {7};
    case JointKind::ColumnTop: return {17};
    case JointKind::Unknown: break;
  }
  return {};
}

TfrmLKThanh::TfrmLKThanh(QWidget* parent) : VekDialog(parent) {
  setObjectName("frmLKThanh");
  setWindowTitle(QString::fromUtf8("#9851:Liên kết thanh theo TCVN 338-2005"));
  Label1 = new QLabel(QString::fromUtf8("#16055:Kiểu liên kết"), this);
  Label1->setObjectName("Label1");
  ListBox1 = new QListWidget(this);
  ListBox1->setObjectName("ListBox1");
  ListBox1->setFixedWidth(100);
  Label1->setBuddy(ListBox1);
  LabelFit = new QLabel(this);
  LabelFit->setObjectName("LabelFit");
  LabelFit->setWordWrap(true);
  LabelFit->setFixedWidth(180);

  pictures_ = new QStackedLayout;
  // Image k pictures kOfferedBarConnections[k], and row k of ListBox1 lists the same code, so
  // rows, images and codes share one index.
  for (std::size_t k = 0; k < Images.size(); ++k) {
    Images[k] = NewConnectionPicture(this, QString("Image%1").arg(kOfferedBarConnections[k]),
                                     kOfferedBarConnections[k]);
    pictures_->addWidget(Images[k]);
  }

  SpeedButton1 = NewButton(this, "SpeedButton1", "#21:Đồ&ng ý");
  SpeedButton2 = NewButton(this, "SpeedButton2", "#22:Huỷ bỏ");

  auto* left = new QVBoxLayout;
  left->addWidget(Label1);
  left->addWidget(ListBox1, 1);
  left->addWidget(LabelFit);
  LayOutConnectionTypeForm(this, left, pictures_, SpeedButton1, SpeedButton2);

  connect(ListBox1, &QListWidget::currentRowChanged, this, [this] { ListBox1Click(); });
  connect(SpeedButton1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(SpeedButton2, &QPushButton::clicked, this, &QDialog::reject);
  SetFrameButtons(nullptr, nullptr);
  TranslateNewForm();
  for (std::uint8_t code : kOfferedBarConnections)
    ListBox1->addItem(QString::fromStdString(FormatText(kTextTypeNumber, {std::to_string(code)})));
}

// QStackedLayout shows only its current widget, so the first image visible to the dialog is the
// current page.
QLabel* TfrmLKThanh::ShownImage() const {
  for (QLabel* image : Images)
    if (image->isVisibleTo(this)) return image;
  return nullptr;
}

// A code not in kOfferedBarConnections leaves the page unchanged.
void TfrmLKThanh::ShowPictureOf(std::uint8_t code) {
  for (std::size_t k = 0; k < Images.size(); ++k) {
    if (kOfferedBarConnections[k] != code) continue;
    pictures_->setCurrentWidget(Images[k]);
  }
}

void TfrmLKThanh::showEvent(QShowEvent* e) {
  // code_ is reset to 1 on every show and keeps that value when no offered type fits.
  code_ = 1;
  // Nodes of one kind get the first type that fits them, picked; others none (type 1 on OK).
  const JointKind kind = KindOfSelectedJoints();
  const std::vector<std::uint8_t> fits = TypesFitting(kind);
  std::string fitList;
  for (std::uint8_t code : fits) fitList += (fitList.empty() ? "" : ", ") + std::to_string(code);
  LabelFit->setText(QString::fromStdString(
      fits.empty() ? TextOf(kTextFitsEachKind)
                   : FormatTextOf(kTextFitsSelected, {NameOf(kind), fitList})));
  {
    // Signals are blocked so that setting the row does not run ListBox1Click; code_ is set
    // directly below instead.
    const QSignalBlocker block(ListBox1);
    ListBox1->setCurrentRow(-1);
    ListBox1->clearSelection();
    // Only the first fitting type is picked. If it is not offered, the list stays without a
    // current row.
    for (std::size_t k = 0; k < kOfferedBarConnections.size() && !fits.empty(); ++k)
      if (kOfferedBarConnections[k] == fits.front()) {
        ListBox1->setCurrentRow(static_cast<int>(k));
        code_ = fits.front();
      }
  }
  ShowPictureOf(code_);
  VekDialog::showEvent(e);
}

void TfrmLKThanh::ListBox1Click() {
  const int item = ListBox1->currentRow();
  // An index outside the list, such as -1 for no current row, leaves code_ and the picture
  // unchanged.
  if (item < 0 || item >= static_cast<int>(kOfferedBarConnections.size())) return;
  code_ = kOfferedBarConnections[static_cast<std::size_t>(item)];
  ShowPictureOf(code_);
}

void TfrmLKThanh::BitBtn1Click() {
  // With no current row, row 0 is made current. Its currentRowChanged signal runs ListBox1Click,
  // which sets code_ to kOfferedBarConnections[0] before the loop below reads it.
  if (ListBox1->currentRow() < 0) ListBox1->setCurrentRow(0);
  TModel& m = Model();
  for (TGraphPoint& n : m.Nodes) {
    if (!n.Selected) continue;
    n.ConnectionType = code_;
    n.Selected = 0;
  }
  ModelChanged();
  accept();
}

bool RunTfrmLKThanh(QWidget* parent) {
  TfrmLKThanh dialog(parent);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace vek
