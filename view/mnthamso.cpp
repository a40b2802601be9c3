/*
 * Builds a display options dialog from the kBoxes table, where each entry pairs a heading with a
 * getter returning the address of a flag byte in the model's Display options or in the program
 * state. The constructor creates the 21 boxes in table order and checks each bound box whose flag
 * is exactly 1. OK writes 1 or 0 back to every bound flag, and the section lines are stored only
 * when SectionLinesAvailable allows it. RunTfrmThamSo reports true only for an accepted dialog.
 */
#include "view/mnthamso.h"


#include <QCheckBox>
#include <QGridLayout>
#include <QPushButton>

#include "common/companion.h"
#include "common/platform/files.h"
#include "common/ui/formkit.h"
#include "common/ui/untranslation.h"
#include "model/globalmodel.h"

namespace vek {
namespace {

// Index of the "#16233" entry in kBoxes; it must stay in step with the table order.
constexpr int kTabSectionLines = 15;

struct BoxDef {
  const char* text;
  // A null getter marks a box that is never loaded or stored.
  std::uint8_t* (*flag)();
};

// The getters call this on every use, so they reach the model that is current at that moment
// rather than one captured earlier.
TDisplayOptions& D() { return Model().Display; }

// In tab order; the flag of the inert box and of the section lines is handled apart.
const BoxDef kBoxes[21] = {
    {"#13201:Hệ lưới", [] { return &D().ShowGrid; }},
    {"#13202:Hệ nút", [] { return &D().ShowNodes; }},
    {"#13203:Tên nút", [] { return &D().ShowNodeNames; }},
    {"#13205:Điều kiện biên", [] { return &D().ShowSupports; }},
    {"#13204:Tải trọng nút", [] { return &D().ShowNodeLoads; }},
    {"#13207:Tên thanh", [] { return &D().ShowBarNames; }},
    {"#13211:Thanh chịu kéo", [] { return &D().ShowTensionBars; }},
    {"#13212:Trục địa phương", [] { return &D().ShowLocalAxes; }},
    {"#13216:Tải trọng thanh ", [] { return &D().ShowBarLoads; }},
    {"#13213:Tiết diện thanh", [] { return &D().ShowBarSections; }},
    {"#13210:Vật liệu", [] { return &D().ShowMaterials; }},
    {"#13215:Thiết kế", [] { return &D().ShowDesignDefs; }},
    {"#13219:Giá trị tải trọng", [] { return &Program().ShowLoadValues; }},
    {"#13220:Giá trị nội lực", nullptr},
    {"#13221:Thanh công cụ", [] { return &D().ShowToolbar; }},
    {"#16233:Đường tiết diện", [] { return &Program().ShowSectionLines; }},
    {"#13208:Thanh dàn", [] { return &D().ShowTrussBars; }},
    {"#13218:Dầm liên tục", [] { return &D().ShowContinuousBeams; }},
    {"#13214:Thanh chịu nén", [] { return &D().ShowCompressionBars; }},
    {"#13217:Thanh có VC", [] { return &D().ShowRigidZones; }},
    {"#13209:Thanh có GPLK", [] { return &D().ShowReleases; }},
};

// The section lines can be drawn: the last run's section results exist and the model holds them.
bool SectionLinesAvailable() {
  const TModel& m = Model();
  // The checks run in order, so an empty base name skips the file test. At least two bars are
  // required, and only the first bar's SectionEnds is inspected.
  return !m.BaseName.empty() && NameStands(CompanionOfBase(m.BaseName, ".td")) &&
         m.Bars.size() >= 2 && !m.Bars.front().SectionEnds.empty();
}

}  // namespace

TfrmThamSo::TfrmThamSo(QWidget* parent) : VekDialog(parent) {
  setObjectName("frmThamSo");
  setWindowTitle(QString::fromUtf8("#13200:Tham số hiển thị"));
  auto* grid = new QGridLayout;
  for (int i = 0; i < 21; ++i) {
    auto* box = new QCheckBox(QString::fromUtf8(kBoxes[i].text), this);
    box->setObjectName(QStringLiteral("CheckBox%1").arg(i + 1));
    CheckBox[static_cast<std::size_t>(i)] = box;
    // i % 11 and i / 11 put entries 0 to 10 in the first column and 11 to 20 in the second.
    grid->addWidget(box, i % 11, i / 11);
  }
  SpeedButton1 = NewButton(this, "SpeedButton1", "#21:Đồ&ng ý");
  SpeedButton2 = NewButton(this, "SpeedButton2", "#22:Huỷ bỏ");
  BtnHelp = NewButton(this, "BtnHelp", "#3:&Trợ giúp");
  LayOutGridAndButtons(this, grid, {SpeedButton1, SpeedButton2, BtnHelp});
  connect(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
  connect(SpeedButton2, &QPushButton::clicked, this, &QDialog::reject);
  connect(BtnHelp, &QPushButton::clicked, this, [] { ShowHelpTopic(107); });
  SetFrameButtons(SpeedButton1, SpeedButton2);
  TranslateNewForm();

  // Flags are loaded after translation. Any byte other than 1 leaves its box unchecked.
  for (int i = 0; i < 21; ++i)
    if (kBoxes[i].flag)
      CheckBox[static_cast<std::size_t>(i)]->setChecked(*kBoxes[i].flag() == 1);
}

void TfrmThamSo::SpeedButton1Click() {
  for (int i = 0; i < 21; ++i) {
    // Boxes without a flag are skipped, and the section-lines box is stored separately below.
    if (!kBoxes[i].flag || i == kTabSectionLines) continue;
    *kBoxes[i].flag() = CheckBox[static_cast<std::size_t>(i)]->isChecked() ? 1 : 0;
  }
  // The && binds before ?:, so a checked box still stores 0 when the section data is not
  // available.
  Program().ShowSectionLines =
      CheckBox[kTabSectionLines]->isChecked() && SectionLinesAvailable() ? 1 : 0;
  accept();
}

bool RunTfrmThamSo(QWidget* parent) {
  TfrmThamSo dialog(parent);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace vek
