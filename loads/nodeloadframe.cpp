#include "loads/nodeloadframe.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <vector>

#include "common/messagesink.h"
#include "common/texts.h"
#include "common/ui/editvalidation.h"
#include "common/ui/formkit.h"
#include "common/ui/rangededit.h"
#include "loads/barloads.h"
#include "loads/caselists.h"
#include "model/globalmodel.h"
#include "model/modelchange.h"
#include "model/modelranges.h"

namespace vek {

namespace {
constexpr int kCaseBlanks = 21;
}  // namespace

NodeValueDialog::NodeValueDialog(QWidget* parent, const char* caseLabel,
                                 const std::array<const char*, 6>& labels, int zeroMessage,
                                 bool nodalLoads)
    : VekDialog(parent), zeroMessage_(zeroMessage), nodalLoads_(nodalLoads) {
  LabelCase = NewLabel(this, "LabelCase", caseLabel);
  ComboBox1 = NewCaseChoice(this, kCaseBlanks, chosen_);
  const char* labelNames[] = {"Label1", "Label2", "Label3", "Label4", "Label5", "Label6"};
  const char* editNames[] = {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6"};
  for (std::size_t i = 0; i < 6; ++i) {
    Labels[i] = NewLabel(this, labelNames[i], labels[i]);
    Edits[i] = NewEdit(this, editNames[i], "0");
  }
  // Only the components of a frame in the X-Z plane are entered.
  for (std::size_t i : {1u, 3u, 5u}) Edits[i]->setEnabled(false);
  BitBtThem = NewButton(this, "BitBtThem", "#9:T&hêm");
  BitBtChen = NewButton(this, "BitBtChen", "#24:Chèn");
  BitBtXoa = NewButton(this, "BitBtXoa", "#11:&Xoá");
  BtnCancel = NewButton(this, "BtnCancel", "#22:Huỷ bỏ");
  BtnHelp = NewButton(this, "BtnHelp", "#3:&Trợ giúp");
  for (QPushButton* b : {BitBtThem, BitBtChen, BitBtXoa}) b->setEnabled(chosen_ != 0);

  auto* top = new QHBoxLayout;
  top->addWidget(LabelCase);
  top->addWidget(ComboBox1, 1);
  std::vector<LabelledRow> rows;
  for (std::size_t i = 0; i < 6; ++i) rows.emplace_back(Labels[i], Edits[i]);
  QGridLayout* grid = LabelledRows(rows);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {BitBtThem, BitBtChen, BitBtXoa, BtnCancel, BtnHelp}) buttons->addWidget(b);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addLayout(grid);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  connect(BitBtThem, &QPushButton::clicked, this, [this] { BitBtThemClick(); });
  connect(BitBtChen, &QPushButton::clicked, this, [this] { BitBtChenClick(); });
  connect(BitBtXoa, &QPushButton::clicked, this, [this] { BitBtXoaClick(); });
  connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
  SetFrameButtons(BitBtThem, BtnCancel);
}

void NodeValueDialog::Act(NodeValueAction action) {
  if (chosen_ < 1) return;
  std::array<double, 6> values{};
  if (action != NodeValueAction::Erase) {
    bool ok = false;
    for (std::size_t i = 0; i < 6; ++i) {
      ReadEditInRange(Edits[i], values[i], ok, InModelUnits(ranges::kLoadValue, Model()));
      if (!ok) return;
    }
    bool any = false;
    for (double v : values) any = any || v != 0;
    if (!any) {
      ShowMessageBox(GetText(zeroMessage_));
      Edits[0]->setFocus(Qt::OtherFocusReason);
      return;
    }
  }
  if (nodalLoads_)
    ApplyNodeLoads(chosen_, action, values);
  else
    ApplyNodeDisplacements(chosen_, action, values);
  // The views show the case the loads went to.
  Model().CurrentLoadCase = chosen_;
  ModelChanged();
  accept();
}

}  // namespace vek
