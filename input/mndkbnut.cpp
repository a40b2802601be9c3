/*
 * Lets the user choose one restraint code and gives it to the selected nodes as an index into the
 * model's table of support codes. The six check boxes hold the code, one character per box in the
 * order of boxes_. The preset buttons write a whole code into the boxes through SetBoxes, and OK
 * reads it back through ComposedCode. SpeedButton1Click then turns the code into an index with
 * SupportCodeIndex, which may append the code to SupportCodes, and writes that index into the
 * selected nodes.
 */
#include "input/mndkbnut.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/messagesink.h"
#include "common/texts.h"
#include "common/ui/formkit.h"
#include "common/ui/untranslation.h"
#include "input/supportpictures.h"
#include "model/globalmodel.h"
#include "model/modelchange.h"
#include "model/structurecodes.h"

namespace vek {

namespace {

constexpr std::int32_t kTextTableFull = 6207;
constexpr int kPictureSize = 44;

}  // namespace

// The table is searched before the free-node test, so a table that already holds kFreeNode returns
// that entry's position and not 0. Example: with the table {"111111", "100111"}, "100111" gives 2,
// while "001000" is appended and gives 3 if the table has room.
int SupportCodeIndex(const std::string& code) {
  auto& codes = Model().SupportCodes;
  for (std::size_t k = 0; k < codes.size(); ++k)
    if (codes[k] == code) return static_cast<int>(k + 1);
  // A code equal to kFreeNode that is not in the table is never stored and maps to 0.
  if (code == kFreeNode) return 0;
  if (codes.full()) return -1;
  codes.push_back(code);
  // After push_back the size equals the new entry's position counted from 1.
  return static_cast<int>(codes.size());
}

TfrmDKBNut::TfrmDKBNut(QWidget* parent) : VekDialog(parent) {
  setObjectName("frmDKBNut");
  setWindowTitle(QString::fromUtf8("#6200:Điều kiện biên"));

  CheckBox1 = NewCheck(this, "CheckBox1", "#6201:Chuyển vị theo phương X");
  CheckBox2 = NewCheck(this, "CheckBox2", "#6202:Chuyển vị theo phương Y");
  CheckBox3 = NewCheck(this, "CheckBox3", "#6203:Chuyển vị theo phương Z");
  CheckBox4 = NewCheck(this, "CheckBox4", "#6204:Quay quanh trục X");
  CheckBox5 = NewCheck(this, "CheckBox5", "#6205:Quay quanh trục Y");
  CheckBox6 = NewCheck(this, "CheckBox6", "#6206:Quay quanh trục Z");
  boxes_ = {CheckBox1, CheckBox2, CheckBox3, CheckBox4, CheckBox5, CheckBox6};

  // Each preset button shows a picture of its code and, when clicked, only ticks boxes; nothing
  // reaches the model until OK. The lambda captures its own std::string copy of the code.
  const auto preset = [this](const char* name, const char* code) {
    auto* b = new QToolButton(this);
    b->setObjectName(name);
    b->setIcon(QIcon(SupportPresetPicture(code, kPictureSize)));
    b->setIconSize(QSize(kPictureSize, kPictureSize));
    b->setFixedSize(kPictureSize + 8, kPictureSize + 8);
    const std::string c = code;
    connect(b, &QToolButton::clicked, this, [this, c] { SetBoxes(c); });
    return b;
  };
  SpeedButton3 = preset("SpeedButton3", "111111");
  SpeedButton4 = preset("SpeedButton4", "111000");
  SpeedButton10 = preset("SpeedButton10", "100000");
  SpeedButton5 = preset("SpeedButton5", "010000");
  SpeedButton6 = preset("SpeedButton6", "001000");
  SpeedButton7 = preset("SpeedButton7", "100111");
  SpeedButton8 = preset("SpeedButton8", "010111");
  SpeedButton12 = preset("SpeedButton12", "001111");
  SpeedButton9 = preset("SpeedButton9", "000000");

  SpeedButton1 = NewButton(this, "SpeedButton1", "#21:Đồ&ng ý");
  SpeedButton2 = NewButton(this, "SpeedButton2", "#22:Huỷ bỏ");

  // The presets left to right; the two hidden ones share the place of a shown one.
  auto* presets = new QGridLayout;
  presets->setHorizontalSpacing(4);
  int column = 0;
  // The seven shown presets take columns 0 to 6. SpeedButton5 goes into column 3 under
  // SpeedButton6, and SpeedButton8 into column 5 under SpeedButton12; both are then hidden, so
  // they add no width.
  for (QToolButton* b : {SpeedButton3, SpeedButton4, SpeedButton10, SpeedButton6, SpeedButton7,
                         SpeedButton12, SpeedButton9})
    presets->addWidget(b, 0, column++);
  presets->addWidget(SpeedButton5, 0, 3);
  presets->addWidget(SpeedButton8, 0, 5);
  SpeedButton5->hide();
  SpeedButton8->hide();

  auto* group = new QGroupBox(this);
  group->setObjectName("GroupBox1");
  auto* boxes = new QVBoxLayout(group);
  for (QCheckBox* b : boxes_) boxes->addWidget(b);
  // Hidden boxes still count in ComposedCode and SetBoxes. A preset such as "111111" ticks them,
  // and OK writes their state into the code.
  CheckBox2->hide();
  CheckBox4->hide();
  CheckBox6->hide();

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(SpeedButton1);
  buttons->addWidget(SpeedButton2);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(presets);
  layout->addWidget(group);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  connect(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
  connect(SpeedButton2, &QPushButton::clicked, this, &QDialog::reject);
  SetFrameButtons(SpeedButton1, SpeedButton2);

  TranslateNewForm();
}

std::string TfrmDKBNut::ComposedCode() const {
  std::string code;
  // Example: with boxes 1, 3 and 5 ticked the code is "101010".
  for (const QCheckBox* b : boxes_) code += b->isChecked() ? '1' : '0';
  return code;
}

void TfrmDKBNut::SetBoxes(const std::string& code) {
  // A box past the end of a short code is cleared, and so is a box whose character is anything
  // other than '1'.
  for (std::size_t i = 0; i < boxes_.size(); ++i)
    boxes_[i]->setChecked(i < code.size() && code[i] == '1');
}

void TfrmDKBNut::SpeedButton1Click() {
  const int index = SupportCodeIndex(ComposedCode());
  if (index < 0) {
    // A model file filled the table with other codes: the nodes keep their supports.
    ShowMessageBox(GetText(kTextTableFull));
    return;
  }
  TModel& m = Model();
  bool changed = false;
  // Each selected node gets the index and is deselected. ModelChanged runs only if at least one
  // node was selected, so OK with no selection leaves the model unmarked but still closes the
  // dialog.
  for (TGraphPoint& node : m.Nodes) {
    if (node.Selected == 0) continue;
    node.SupportCode = static_cast<std::uint8_t>(index);
    node.Selected = 0;
    changed = true;
  }
  if (changed) ModelChanged();
  accept();
}

bool RunTfrmDKBNut(QWidget* parent) {
  TfrmDKBNut dialog(parent);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace vek
