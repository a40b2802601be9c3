/*
 * Edits node springs through three actions that share ReadValues and Commit. The constructor
 * builds six label-and-edit rows kept in edits_, hides the UY, RX and RZ rows and appends each
 * row's unit. ReadValues checks every edit against SpringRange and refuses an all-zero set.
 * BitBtThemClick also checks each sum with a node's present springs before Commit adds the values,
 * BitBtChenClick lets Commit replace the springs, and BitBtXoaClick commits zeros without reading
 * the edits. Commit deselects the nodes, marks the model changed and accepts the dialog.
 */
#include "input/mnlkdh.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/messagesink.h"
#include "common/texts.h"
#include "common/ui/editvalidation.h"
#include "common/ui/formkit.h"
#include "common/ui/rangededit.h"
#include "common/ui/untranslation.h"
#include "model/globalmodel.h"
#include "model/modelchange.h"
#include "model/modelfile.h"
#include "model/modelranges.h"

namespace vek {

namespace {
constexpr std::int32_t kTextNoSpring = 9607;
}  // namespace

TfrmLKDH::TfrmLKDH(QWidget* parent) : VekDialog(parent) {
  setObjectName("frmLKDH");
  setWindowTitle(QString::fromUtf8("#9600:Liên kết đàn hồi"));

  const char* labels[6] = {"#9601:Hệ số đàn hồi theo phương X",
                           "#9602:Hệ số đàn hồi theo phương Y",
                           "#9603:Hệ số đàn hồi theo phương Z",
                           "#9604:Hệ số đàn hồi xoay quanh trục X",
                           "#9605:Hệ số đàn hồi xoay quanh trục Y",
                           "#9606:Hệ số đàn hồi xoay quanh trục Z"};
  // The labels are gathered here only to fill Label1..Label6 and to add units. The edits stay in
  // edits_, where ReadValues and BitBtThemClick read them by index.
  std::array<QLabel*, 6> labelWidgets{};
  auto* grid = new QGridLayout;
  for (int i = 0; i < 6; ++i) {
    auto* label = new QLabel(QString::fromUtf8(labels[i]), this);
    label->setObjectName(QString("Label%1").arg(i + 1));
    auto* edit = new QLineEdit("0", this);
    edit->setObjectName(QString("Edit%1").arg(i + 1));
    edit->setFixedWidth(90);
    SelectAllOnClick(edit);
    label->setBuddy(edit);
    grid->addWidget(label, i, 0);
    grid->addWidget(edit, i, 1);
    labelWidgets[static_cast<std::size_t>(i)] = label;
    edits_[static_cast<std::size_t>(i)] = edit;
  }
  Label1 = labelWidgets[0];
  Label2 = labelWidgets[1];
  Label3 = labelWidgets[2];
  Label4 = labelWidgets[3];
  Label5 = labelWidgets[4];
  Label6 = labelWidgets[5];
  Edit1 = edits_[0];
  Edit2 = edits_[1];
  Edit3 = edits_[2];
  Edit4 = edits_[3];
  Edit5 = edits_[4];
  Edit6 = edits_[5];
  // A plane frame in the XZ plane: UY, RX and RZ stay hidden at 0.
  for (int i : {1, 3, 5}) {
    labelWidgets[static_cast<std::size_t>(i)]->hide();
    edits_[static_cast<std::size_t>(i)]->hide();
  }

  BitBtThem = NewButton(this, "BitBtThem", "#9:T&hêm");
  BitBtChen = NewButton(this, "BitBtChen", "#10:&Sửa");
  BitBtXoa = NewButton(this, "BitBtXoa", "#11:&Xoá");
  BtnCancel = NewButton(this, "BtnCancel", "#22:Huỷ bỏ");
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  for (QPushButton* b : {BitBtThem, BitBtChen, BitBtXoa, BtnCancel}) buttons->addWidget(b);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addLayout(buttons);
  // The dialog is fixed at the layout's size hint, in which the hidden rows take no space.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  connect(BitBtThem, &QPushButton::clicked, this, [this] { BitBtThemClick(); });
  connect(BitBtChen, &QPushButton::clicked, this, [this] { BitBtChenClick(); });
  connect(BitBtXoa, &QPushButton::clicked, this, [this] { BitBtXoaClick(); });
  connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
  // Enter adds.
  SetFrameButtons(BitBtThem, BtnCancel);

  TranslateNewForm();
  // Stiffnesses in the model's units: force per length along an axis, moment per radian about one.
  const TModel& m = Model();
  // Rows 0 to 2 are springs along an axis and rows 3 to 5 springs about one, the same split
  // SpringRange uses.
  for (std::size_t i = 0; i < labelWidgets.size(); ++i)
    AppendUnit(labelWidgets[i], i < 3 ? ForcePerLengthUnitSuffix(m) : RotationalStiffnessUnitSuffix(m));
}

// The range of a spring along (0 to 2) or about (3 to 5) an axis in the model's units.
FieldRange TfrmLKDH::SpringRange(std::size_t i) {
  return InModelUnits(i < 3 ? ranges::kSpring : ranges::kRotationalSpring, Model());
}

std::optional<std::array<double, 6>> TfrmLKDH::ReadValues() {
  std::array<double, 6> values{};
  bool any = false;
  // The edits are read in the order UX UY UZ RX RY RZ. The first refused edit ends the read, so
  // the later edits are not checked.
  for (std::size_t i = 0; i < edits_.size(); ++i) {
    bool ok = false;
    ReadEditInRange(edits_[i], values[i], ok, SpringRange(i));
    if (!ok) return std::nullopt;
    any = any || values[i] != 0;
  }
  // The hidden edits keep "0", so in effect one of UX, UZ and RY must be nonzero.
  if (!any) {
    ShowMessageBox(GetText(kTextNoSpring));
    Edit1->setFocus(Qt::OtherFocusReason);
    return std::nullopt;
  }
  return values;
}

void TfrmLKDH::Commit(const std::array<double, 6>& values, bool add) {
  TModel& m = Model();
  for (TGraphPoint& node : m.Nodes) {
    if (node.Selected == 0) continue;
    for (std::size_t k = 0; k < values.size(); ++k)
      node.Springs.Values[k] = add ? node.Springs.Values[k] + values[k] : values[k];
    node.Selected = 0;
  }
  // Runs even when no node is selected, so the model is marked changed and the dialog closes in
  // that case too.
  ModelChanged();
  accept();
}

// The springs added to those a node has: the sum stays within the range, so the file keeps it.
void TfrmLKDH::BitBtThemClick() {
  const auto values = ReadValues();
  if (!values) return;
  // Every selected node and every component is checked before Commit writes anything. One sum out
  // of range therefore leaves all nodes unchanged, and the refusal goes to that component's edit.
  for (const TGraphPoint& node : Model().Nodes) {
    if (node.Selected == 0) continue;
    for (std::size_t k = 0; k < values->size(); ++k)
      if (!InFieldRange(node.Springs.Values[k] + (*values)[k], SpringRange(k))) {
        RefuseOutOfRange(edits_[k], SpringRange(k));
        return;
      }
  }
  Commit(*values, true);
}

// A stiffness is never negative, also when it replaces the springs.
void TfrmLKDH::BitBtChenClick() {
  if (const auto values = ReadValues()) Commit(*values, false);
}

// A value-initialised array holds six zeros, so every selected node loses its springs. The edits
// are not read, so the all-zero refusal does not apply here.
void TfrmLKDH::BitBtXoaClick() { Commit({}, false); }

bool RunTfrmLKDH(QWidget* parent) {
  TfrmLKDH dialog(parent);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace vek
