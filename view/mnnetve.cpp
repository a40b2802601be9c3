/*
 * Edits the process-wide drawing parameters: eight layers, each with a name, line type and colour,
 * plus the section scale, detail scale and text height. The constructor fills defaults when the
 * stored text height is 0, and builds a list whose rows sit beside a column of colour buttons.
 * showEvent selects the combo items that match the stored values and, on the first show only,
 * writes one padded text row per layer. A click on a row copies its name and line type into the
 * editors, and Sửa writes them back into the row. OK parses every row back into the layers and
 * maps the combo indices through the value tables.
 */
#include "view/mnnetve.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/globalstate.h"
#include "common/ui/colorbutton.h"
#include "common/ui/formkit.h"
#include "common/ui/untranslation.h"

namespace vek {
namespace {

// Values in the order of ComboBox2's items. OK uses the combo index as the array index, so items
// and values must stay aligned.
constexpr int kSectionScales[] = {10, 15, 20, 25};
// Aligned the same way with ComboBox3's items.
constexpr int kDetailScales[] = {10, 20, 30, 40, 50, 75, 100};
// Aligned the same way with ComboBox4's items.
constexpr double kTextHeights[] = {2.0, 2.5, 3.0};

void ResetDrawingParams() { DrawingParams() = TDrawingParams{}; }
// The constant only makes RegisterStateReset run at static initialisation; the registered reset
// puts DrawingParams() back to a default-constructed TDrawingParams.
[[maybe_unused]] const bool kDrawingParamsReset = RegisterStateReset(&ResetDrawingParams);

// Eight layers, matching the eight list rows the dialog sizes for and OK's limit of eight rows.
void FillDefaults(TDrawingParams& p) {
  p.DrawingLayers = {KieulopVe{"0", "Continuous", 16777215},
                     KieulopVe{"Defpoints", "Continuous", 16777215},
                     KieulopVe{"Thep", "Continuous", 255},
                     KieulopVe{"Thay", "Continuous", 65535},
                     KieulopVe{"Khuat", "Hidden", 16776960},
                     KieulopVe{"KichThuoc", "Continuous", 16711680},
                     KieulopVe{"Truc", "Center", 65280},
                     KieulopVe{"Text", "Continuous", 16711935}};
  p.SectionDrawingScale = 10;
  p.DetailDrawingScale = 10;
  p.DrawingTextHeight = 2.5;
}

QComboBox* Box(QWidget* owner, const char* name, const QStringList& items) {
  auto* b = new QComboBox(owner);
  b->setObjectName(name);
  b->addItems(items);
  return b;
}

QLabel* Label(QWidget* owner, const char* name, const char* text) {
  auto* l = new QLabel(QString::fromUtf8(text), owner);
  l->setObjectName(name);
  return l;
}

// The text before the first blank of the trimmed line, and the trimmed rest.
std::pair<QString, QString> SplitLine(const QString& line) {
  // For "  Khuat     Hidden" the trimmed text splits into "Khuat" and "Hidden"; a line without a
  // blank gives an empty line type.
  const QString t = line.trimmed();
  const qsizetype blank = t.indexOf(QLatin1Char(' '));
  if (blank < 0) return {t, QString()};
  return {t.left(blank), t.mid(blank).trimmed()};
}

}  // namespace

// A function-local static: one instance for the whole run, built on first use.
TDrawingParams& DrawingParams() {
  static TDrawingParams params;
  return params;
}

// Positive field widths right-align: name "0" becomes eight blanks then "0", and "Continuous" gets
// one leading blank, giving 20 characters for names up to 9. Longer values are not cut. SplitLine
// trims the padding off again.
QString LayerLine(const QString& name, const QString& lineType) {
  return QStringLiteral("%1%2").arg(name, 9).arg(lineType, 11);
}

TfrmNetVe::TfrmNetVe(QWidget* parent) : VekDialog(parent) {
  setObjectName("frmNetVe");
  setWindowTitle(QString::fromUtf8("#10400:Tham số bản vẽ"));
  // Defaults fill in only while the text height is 0, so values kept by an earlier OK are shown
  // instead.
  if (DrawingParams().DrawingTextHeight == 0) FillDefaults(DrawingParams());

  Edit1 = new QLineEdit(this);
  Edit1->setObjectName("Edit1");
  // Read-only, so Sửa can change a layer's line type but not its name.
  Edit1->setReadOnly(true);
  Label1 = Label(this, "Label1", "#10401:Tên lớp");
  ComboBox1 = Box(this, "ComboBox1", {"Continuous", "Hidden", "Center"});
  Label2 = Label(this, "Label2", "#10402:Loại nét");
  BtnSua = NewButton(this, "BtnSua", "#10:&Sửa");
  Label3 = Label(this, "Label3", "#10401:Tên lớp");
  Label4 = Label(this, "Label4", "#10402:Loại nét");
  Label5 = Label(this, "Label5", "#10406:Màu");
  ListBox1 = new QListWidget(this);
  ListBox1->setObjectName("ListBox1");
  QFont mono(QStringLiteral("DejaVu Sans Mono"));
  mono.setStyleHint(QFont::Monospace);
  ListBox1->setFont(mono);
  // Wide enough for 22 'M's, more than a 20-character layer row.
  ListBox1->setMinimumWidth(QFontMetrics(mono).horizontalAdvance(QString(22, QLatin1Char('M'))));
  auto* colours = new QWidget(this);
  colours->setObjectName("Colours");
  auto* colourColumn = new QVBoxLayout(colours);
  colourColumn->setContentsMargins(0, 0, 0, 0);
  colourColumn->setSpacing(0);
  for (std::size_t i = 0; i < ColorButtons.size(); ++i) {
    ColorButtons[i] = new TColorButton(colours);
    ColorButtons[i]->setObjectName(QStringLiteral("ColorButton%1").arg(i + 1));
    colourColumn->addWidget(ColorButtons[i]);
  }
  const int rowHeight = ColorButtons[0]->sizeHint().height();
  // Eight rows of colour-button height plus the frame, so each list row lines up with its button;
  // showEvent gives each item that same height.
  ListBox1->setFixedHeight(rowHeight * 8 + 2 * ListBox1->frameWidth());
  Label6 = Label(this, "Label6", "#10404:Tỷ lệ mặt cắt");
  ComboBox2 = Box(this, "ComboBox2", {"1 : 10", "1 : 15", "1 : 20", "1 : 25"});
  Label7 = Label(this, "Label7", "#10403:Tỷ lệ chi tiết");
  ComboBox3 =
      Box(this, "ComboBox3", {"1 : 10", "1 : 20", "1 : 30", "1 : 40", "1 : 50", "1 : 75", "1 : 100"});
  Label8 = Label(this, "Label8", "#10405:Chiều cao chữ");
  ComboBox4 = Box(this, "ComboBox4", {"2.0", "2.5", "3.0"});

  BtnOK = NewButton(this, "BtnOK", "#21:Đồ&ng ý");
  BtnCancel = NewButton(this, "BtnCancel", "#22:Huỷ bỏ");
  BtnHelp = NewButton(this, "BtnHelp", "#3:&Trợ giúp");

  auto* grid = new QGridLayout;
  grid->addWidget(Label1, 0, 0);
  grid->addWidget(Edit1, 0, 1);
  grid->addWidget(Label2, 1, 0);
  grid->addWidget(ComboBox1, 1, 1);
  grid->addWidget(BtnSua, 1, 2);
  auto* header = new QHBoxLayout;
  header->addWidget(Label3);
  header->addWidget(Label4);
  header->addStretch();
  grid->addLayout(header, 2, 0, 1, 2);
  grid->addWidget(Label5, 2, 2);
  grid->addWidget(ListBox1, 3, 0, 1, 2);
  grid->addWidget(colours, 3, 2, Qt::AlignTop);
  grid->addWidget(Label6, 4, 0);
  grid->addWidget(ComboBox2, 4, 1);
  grid->addWidget(Label7, 5, 0);
  grid->addWidget(ComboBox3, 5, 1);
  grid->addWidget(Label8, 6, 0);
  grid->addWidget(ComboBox4, 6, 1);
  LayOutGridAndButtons(this, grid, {BtnOK, BtnCancel, BtnHelp});

  connect(ListBox1, &QListWidget::itemClicked, this, [this] { ListBox1Click(); });
  connect(BtnSua, &QPushButton::clicked, this, [this] { BtnSuaClick(); });
  connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
  connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(BtnHelp, &QPushButton::clicked, this, [] { ShowHelpTopic(20); });
  // No keys of its own: Enter and Esc do nothing here.
  SetFrameButtons(nullptr, nullptr);
  TranslateNewForm();
}

void TfrmNetVe::showEvent(QShowEvent* e) {
  const TDrawingParams& p = DrawingParams();
  // findText gives -1 when the stored value is not an item, which leaves the box blank; OK then
  // keeps the stored value.
  ComboBox2->setCurrentIndex(ComboBox2->findText(QStringLiteral("1 : %1").arg(p.SectionDrawingScale)));
  ComboBox3->setCurrentIndex(ComboBox3->findText(QStringLiteral("1 : %1").arg(p.DetailDrawingScale)));
  ComboBox4->setCurrentIndex(
      ComboBox4->findText(QString::number(p.DrawingTextHeight, 'f', 1)));
  // Rows are added only on the first show of this dialog object; later shows keep the rows and
  // colours as edited.
  if (ListBox1->count() == 0) {
    for (std::size_t i = 0; i < p.DrawingLayers.size(); ++i) {
      const KieulopVe& layer = p.DrawingLayers[i];
      auto* item = new QListWidgetItem(LayerLine(QString::fromStdString(layer.Name),
                                                 QString::fromStdString(layer.LineType)));
      // One line beside each colour button.
      item->setSizeHint(QSize(0, ColorButtons[0]->sizeHint().height()));
      ListBox1->addItem(item);
      // Button i holds the colour of layer i, so there must be at least as many buttons as layers.
      ColorButtons[i]->SetColorNumber(layer.Color);
    }
    Edit1->setText(QString::fromStdString(p.DrawingLayers[0].Name));
    ListBox1->setCurrentRow(0);
    ListBox1Click();
    ComboBox1->setCurrentIndex(0);
  }
  VekDialog::showEvent(e);
}

// A line type that is not among ComboBox1's items gives index -1 and a blank box.
void TfrmNetVe::ListBox1Click() {
  const QListWidgetItem* item = ListBox1->currentItem();
  if (!item) return;
  const auto [name, lineType] = SplitLine(item->text());
  Edit1->setText(name);
  ComboBox1->setCurrentIndex(ComboBox1->findText(lineType));
}

// Changes only the row text; DrawingParams() is written when OK parses the rows.
void TfrmNetVe::BtnSuaClick() {
  QListWidgetItem* item = ListBox1->currentItem();
  if (!item) return;
  item->setText(LayerLine(Edit1->text(), ComboBox1->currentText()));
}

void TfrmNetVe::BtnOKClick() {
  TDrawingParams& p = DrawingParams();
  // A blank box (index -1) keeps the stored value.
  if (const int i = ComboBox2->currentIndex(); i >= 0) p.SectionDrawingScale = kSectionScales[i];
  if (const int i = ComboBox3->currentIndex(); i >= 0) p.DetailDrawingScale = kDetailScales[i];
  if (const int i = ComboBox4->currentIndex(); i >= 0) p.DrawingTextHeight = kTextHeights[i];
  // At most eight rows are read, each into the layer at the same position, with the colour of the
  // button beside it.
  for (int i = 0; i < ListBox1->count() && i < 8; ++i) {
    const auto [name, lineType] = SplitLine(ListBox1->item(i)->text());
    KieulopVe& layer = p.DrawingLayers[static_cast<std::size_t>(i)];
    layer.Name = name.toStdString();
    layer.LineType = lineType.toStdString();
    layer.Color = ColorButtons[static_cast<std::size_t>(i)]->ColorNumber();
  }
  accept();
}

// Cancel leaves DrawingParams() as it was, since only BtnOKClick writes it.
bool RunTfrmNetVe(QWidget* parent) {
  TfrmNetVe dialog(parent);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace vek
