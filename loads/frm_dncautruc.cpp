#include "loads/frm_dncautruc.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>
#include <string>

#include "common/globalstate.h"
#include "common/messagesink.h"
#include "common/realformat.h"
#include "common/texts.h"
#include "common/thuvien.h"
#include "common/ui/editvalidation.h"
#include "common/ui/formkit.h"
#include "common/ui/rangededit.h"
#include "common/ui/untranslation.h"
#include "loads/craneloads.h"
#include "model/cranebeamcall.h"
#include "model/cranereactions.h"
#include "model/kindsandgrades.h"
#include "model/modelchange.h"
#include "model/modelfile.h"
#include "model/modelranges.h"

namespace vek {

namespace {

int g_gridRow = 0;
void ResetGridRow() { g_gridRow = 0; }
[[maybe_unused]] const bool kGridRowReset = RegisterStateReset(&ResetGridRow);

constexpr int kColumns = 6;
constexpr int kName = 0, kCapacity = 1, kEccentricity = 2, kSpacing = 3, kDuty = 4, kSteel = 5;

QString Q(std::string_view s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// The crane duties as the model file keeps them ("Nhe,TB" light or medium, "Nang" heavy) and as
// the dialog shows them.
constexpr std::string_view kDutyStored[2] = {"Nhe,TB", "Nang"};

std::string DutyShown(int index) {
  if (LanguageCode == kLanguageEnglish) return index == 0 ? "Light, medium" : "Heavy";
  return index == 0 ? "Nhẹ, TB" : "Nặng";
}

int DutyIndex(const std::string& text) {
  for (int i = 0; i < 2; ++i)
    if (UpperAscii(text) == UpperAscii(std::string(kDutyStored[i])) || text == DutyShown(i)) return i;
  return -1;
}

std::string ShownDuty(const std::string& stored) {
  const int i = DutyIndex(stored);
  return i < 0 ? stored : DutyShown(i);
}

std::string StoredDuty(const std::string& shown) {
  const int i = DutyIndex(shown);
  return i < 0 ? shown : std::string(kDutyStored[i]);
}

std::vector<std::string> CellsOf(const TCauTruc& c) {
  return {c.Name, FormatRealTrimmed(c.SucTruc), FormatRealTrimmed(c.LTam),
          FormatRealTrimmed(c.BKhung), ShownDuty(c.CDLViec), c.NhomThep};
}

}  // namespace

int& CraneGridRow() { return g_gridRow; }

TFrmDnCauTruc::TFrmDnCauTruc(QWidget* parent) : VekDialog(parent) {
  setObjectName("FrmDnCauTruc");
  setWindowTitle(QString::fromUtf8("#7240:Thông số Cầu Trục"));
  grdDam = new QTableWidget(this);
  grdDam->setObjectName("grdDam");
  grdDam->setColumnCount(kColumns);
  grdDam->setHorizontalHeaderLabels({TaggedText(7241, "Tên CT"), TaggedText(7242, "Sức trục"),
                                     TaggedText(7243, "L.Tâm"), TaggedText(7244, "B.khung"),
                                     TaggedText(7245, "Chế độ LV"), TaggedText(7246, "Nhóm thép")});
  grdDam->setSelectionBehavior(QAbstractItemView::SelectRows);
  grdDam->setSelectionMode(QAbstractItemView::SingleSelection);
  grdDam->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grdDam->verticalHeader()->hide();
  grdDam->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  grdDam->setMinimumWidth(480);

  Label1 = NewLabel(this, "Label1", "#7247:Tên cầu trục");
  Ed_TenCauTruc = NewEdit(this, "Ed_TenCauTruc", "");
  Label2 = NewLabel(this, "Label2", "#7248:Sức trục(Tấn)");
  CB_SucTruc = NewCombo(this, "CB_SucTruc");
  for (std::string_view t : kCraneCapacityTexts) CB_SucTruc->addItem(Q(t));
  Label3 = NewLabel(this, "Label3", "#7249:Độ lệch tâm dầm");
  Ed_LechTam = NewEdit(this, "Ed_LechTam", "0.00");
  Label4 = NewLabel(this, "Label4", "#7206:Bước khung");
  Ed_BuocKhung = NewEdit(this, "Ed_BuocKhung", "6.00");
  Label5 = NewLabel(this, "Label5", "#7250:Chế độ làm việc");
  Cb_CheDoLamViec = NewCombo(this, "Cb_CheDoLamViec");
  for (int i = 0; i < 2; ++i) Cb_CheDoLamViec->addItem(QString::fromStdString(DutyShown(i)));
  Label6 = NewLabel(this, "Label6", "#7251:Nhóm thép");
  Cb_VatLieu = NewCombo(this, "Cb_VatLieu");
  for (std::string_view g : kSteelGradeNames) Cb_VatLieu->addItem(Q(g));
  BitBtThem = NewButton(this, "BitBtThem", "#9:T&hêm");
  BtnSua = NewButton(this, "BtnSua", "#10:&Sửa");
  BitBtXoa = NewButton(this, "BitBtXoa", "#11:&Xoá");
  BtnOK = NewButton(this, "BtnOK", "#21:Đồ&ng ý");
  BtnCancel = NewButton(this, "BtnCancel", "#22:Huỷ bỏ");
  BtnHelp = NewButton(this, "BtnHelp", "#3:&Trợ giúp");

  auto* controls = new QGridLayout;
  QLabel* labels[] = {Label1, Label2, Label3, Label4, Label5, Label6};
  QWidget* fields[] = {Ed_TenCauTruc, CB_SucTruc, Ed_LechTam, Ed_BuocKhung, Cb_CheDoLamViec,
                       Cb_VatLieu};
  for (int i = 0; i < kColumns; ++i) {
    labels[i]->setBuddy(fields[i]);
    controls->addWidget(labels[i], i, 0);
    controls->addWidget(fields[i], i, 1);
  }
  controls->setRowStretch(kColumns, 1);
  auto* edit = new QHBoxLayout;
  for (QPushButton* b : {BitBtThem, BtnSua, BitBtXoa}) edit->addWidget(b);
  controls->addLayout(edit, kColumns + 1, 0, 1, 2);
  auto* top = new QHBoxLayout;
  top->addLayout(controls);
  top->addWidget(grdDam, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  for (QPushButton* b : {BtnOK, BtnCancel, BtnHelp}) buttons->addWidget(b);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addLayout(buttons);

  connect(grdDam, &QTableWidget::currentCellChanged, this,
          [this](int row, int, int, int) { if (row >= 0) grdDamSelectCell(row + 1); });
  connect(grdDam, &QTableWidget::cellClicked, this,
          [this](int row, int) { grdDamSelectCell(row + 1); });
  connect(BitBtThem, &QPushButton::clicked, this, [this] { BitBtThemClick(); });
  connect(BtnSua, &QPushButton::clicked, this, [this] { BtnSuaClick(); });
  connect(BitBtXoa, &QPushButton::clicked, this, [this] { BitBtXoaClick(); });
  connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
  connect(BtnCancel, &QPushButton::clicked, this, [this] { BtnCancelClick(); });
  TranslateNewForm();
  Ed_TenCauTruc->setText(QString::fromStdString(TextOf(kDefaultCraneName)));
  // The eccentricity in metres whatever the model's units (the crane reactions' arm), the
  // spacing, the runway beam's span, in the model's length unit.
  AppendUnit(Label3, " (m)");
  AppendUnit(Label4, LengthUnitSuffix(Model()));

  // The table of the model, or one empty row.
  const TModel& m = Model();
  grdDam->blockSignals(true);
  for (std::size_t i = 0; i < m.Cranes.size(); ++i) {
    AddRow();
    origins_.back() = static_cast<int>(i);
    SetRow(RowCount(), CellsOf(m.Cranes[i]));
  }
  if (m.Cranes.empty()) AddRow();
  grdDam->blockSignals(false);
  if (m.SelectedCrane > 0 && m.SelectedCrane <= m.Cranes.size()) pickedId_ = m.SelectedCrane - 1;
  // The first crane is chosen and shown, so that "Sửa" edits the crane the controls show; the
  // crane selected for the transfer stays as it was until a row is picked.
  if (!m.Cranes.empty()) ShowRow(1);
  resize(sizeHint().expandedTo(QSize(820, 300)));
}

int TFrmDnCauTruc::RowCount() const { return grdDam->rowCount(); }

std::string TFrmDnCauTruc::Cell(int row, int column) const {
  const QTableWidgetItem* item = grdDam->item(row - 1, column);
  return item ? item->text().toStdString() : std::string();
}

void TFrmDnCauTruc::SetRow(int row, const std::vector<std::string>& cells) {
  for (int c = 0; c < kColumns; ++c)
    grdDam->setItem(row - 1, c, new QTableWidgetItem(QString::fromStdString(cells[static_cast<std::size_t>(c)])));
}

void TFrmDnCauTruc::AddRow() {
  grdDam->setRowCount(grdDam->rowCount() + 1);
  SetRow(RowCount(), std::vector<std::string>(kColumns));
  origins_.push_back(-1);
  ids_.push_back(nextId_++);
}

void TFrmDnCauTruc::grdDamSelectCell(int row) {
  if (row < 1 || row > RowCount()) return;
  CraneGridRow() = row;
  pickedId_ = ids_[static_cast<std::size_t>(row - 1)];
  ShowRow(row);
}

void TFrmDnCauTruc::ShowRow(int row) {
  chosenRow_ = row;
  if (grdDam->currentRow() != row - 1) {
    const QSignalBlocker blocker(grdDam);
    grdDam->setCurrentCell(row - 1, 0);
    grdDam->selectRow(row - 1);
  }
  if (Cell(row, kName).empty()) return;
  Ed_TenCauTruc->setText(QString::fromStdString(Cell(row, kName)));
  CB_SucTruc->setCurrentIndex(CraneCapacityIndex(Cell(row, kCapacity)));
  Ed_LechTam->setText(QString::fromStdString(Cell(row, kEccentricity)));
  Ed_BuocKhung->setText(QString::fromStdString(Cell(row, kSpacing)));
  Cb_CheDoLamViec->setCurrentIndex(DutyIndex(Cell(row, kDuty)) == 1 ? 1 : 0);
  int grade = 0;
  for (std::size_t g = 0; g < kSteelGradeNames.size(); ++g)
    if (UpperAscii(kSteelGradeNames[g]) == UpperAscii(Cell(row, kSteel))) {
      grade = static_cast<int>(g);
      break;
    }
  Cb_VatLieu->setCurrentIndex(grade);
}

bool TFrmDnCauTruc::CheckControls(int row) {
  // A name the model file's crane row holds: one word of the code page, not too long.
  std::string name;
  if (!ReadEditName(Ed_TenCauTruc, name)) return false;
  if (name.empty()) {
    ShowMessageBox(TextOf(kMsgNoCraneName));
    return false;
  }
  for (int r = 1; r <= RowCount(); ++r) {
    if (r != row && Cell(r, kName) == name) {
      ShowMessageBox(TextOf(kMsgCraneNameTaken));
      return false;
    }
  }
  // The frame spacing within the range the model file takes.
  double spacing = 0;
  bool spaced = false;
  ReadEditInRange(Ed_BuocKhung, spacing, spaced,
                  InModelUnits(ranges::kCraneFrameSpacing, Model()));
  if (!spaced) return false;
  double eccentricity = 0;
  bool eccentric = false;
  ReadEditInRange(Ed_LechTam, eccentricity, eccentric,
                  InModelUnits(ranges::kCraneEccentricity, Model()));
  if (!eccentric) return false;
  // A crane of the model whose runway stands on designed columns: its runway beam must stand
  // beyond the column's face on a bracket.
  const int origin = row >= 1 && row <= RowCount() ? origins_[static_cast<std::size_t>(row - 1)] : -1;
  if (origin >= 0) {
    const std::optional<double> least = LeastCraneEccentricity(Model(), origin);
    if (least && eccentricity < *least - 1e-9) {
      std::string text = TextOf(kMsgCraneNoBracket);
      if (const std::size_t at = text.find("%1"); at != std::string::npos)
        text.replace(at, 2, FormatFixed(3, eccentricity));
      if (const std::size_t at = text.find("%2"); at != std::string::npos)
        text.replace(at, 2, FormatFixed(3, *least));
      ShowMessageBox(text);
      Ed_LechTam->setFocus(Qt::OtherFocusReason);
      return false;
    }
  }
  return true;
}

void TFrmDnCauTruc::WriteControls(int row) {
  SetRow(row, {Ed_TenCauTruc->text().trimmed().toStdString(), CB_SucTruc->currentText().toStdString(),
               Ed_LechTam->text().toStdString(), Ed_BuocKhung->text().toStdString(),
               Cb_CheDoLamViec->currentText().toStdString(),
               Cb_VatLieu->currentText().toStdString()});
}

void TFrmDnCauTruc::BitBtThemClick() {
  if (!CheckControls(0)) return;
  if (!Cell(RowCount(), kName).empty()) {
    if (RowCount() >= kMaxCranes) {
      ShowMessageBox(TextOf(kMsgTooManyCranes));
      return;
    }
    grdDam->blockSignals(true);
    AddRow();
    grdDam->blockSignals(false);
  }
  WriteControls(RowCount());
}

// The row "Sửa" and "Xoá" act on: the crane chosen in the grid; 0 after the message when none is.
int TFrmDnCauTruc::ChosenCraneRow() {
  if (chosenRow_ >= 1 && chosenRow_ <= RowCount() && !Cell(chosenRow_, kName).empty())
    return chosenRow_;
  ShowMessageBox(TextOf(kMsgNoCraneChosenInGrid));
  return 0;
}

void TFrmDnCauTruc::BtnSuaClick() {
  const int row = ChosenCraneRow();
  if (row == 0 || !CheckControls(row)) return;
  WriteControls(row);
}

void TFrmDnCauTruc::BitBtXoaClick() {
  const int row = ChosenCraneRow();
  if (row == 0) return;
  const int origin = origins_[static_cast<std::size_t>(row - 1)];
  if (origin >= 0 && CraneUsedByLoads(Model(), origin)) {
    ShowMessageBox(TextOf(kMsgCraneInUse));
    return;
  }
  grdDam->blockSignals(true);
  grdDam->removeRow(row - 1);
  origins_.erase(origins_.begin() + (row - 1));
  ids_.erase(ids_.begin() + (row - 1));
  if (RowCount() == 0) AddRow();
  // No row is chosen after a deletion: the next "Sửa" or "Xoá" waits for a pick.
  chosenRow_ = 0;
  grdDam->setCurrentCell(-1, -1);
  grdDam->clearSelection();
  grdDam->blockSignals(false);
}

void TFrmDnCauTruc::BtnOKClick() {
  std::vector<TCauTruc> cranes;
  std::vector<int> origins;
  int picked = 0;
  for (int r = 1; r <= RowCount(); ++r) {
    if (Cell(r, kName).empty()) continue;
    TCauTruc c;
    c.Name = Cell(r, kName);
    const auto capacity = ParseReal(Cell(r, kCapacity));
    const auto eccentricity = ParseReal(Cell(r, kEccentricity));
    const auto spacing = ParseReal(Cell(r, kSpacing));
    if (!capacity || !eccentricity || !spacing) {
      // Only a model file brings such a cell: the message names its column.
      const int column = !capacity ? kCapacity : !eccentricity ? kEccentricity : kSpacing;
      std::string text = TextOf(kMsgBadInputIn);
      if (const std::size_t at = text.find("%1"); at != std::string::npos)
        text.replace(at, 2, grdDam->horizontalHeaderItem(column)->text().toStdString());
      ShowMessageBox(text);
      grdDam->selectRow(r - 1);
      return;
    }
    c.SucTruc = *capacity;
    c.LTam = *eccentricity;
    c.BKhung = *spacing;
    c.CDLViec = StoredDuty(Cell(r, kDuty));
    // A duty as the model had it is kept as its file spelled it ("NHE,TB").
    if (const int from = origins_[static_cast<std::size_t>(r - 1)];
        from >= 0 && static_cast<std::size_t>(from) < Model().Cranes.size()) {
      const std::string& had = Model().Cranes[static_cast<std::size_t>(from)].CDLViec;
      if (DutyIndex(had) >= 0 && DutyIndex(had) == DutyIndex(c.CDLViec)) c.CDLViec = had;
    }
    c.NhomThep = Cell(r, kSteel);
    cranes.push_back(std::move(c));
    origins.push_back(origins_[static_cast<std::size_t>(r - 1)]);
    if (ids_[static_cast<std::size_t>(r - 1)] == pickedId_) picked = static_cast<int>(cranes.size());
  }
  TModel& m = Model();
  // Every crane runway beam the table asks for is sized: tried first on a copy of the model
  // without a word, so that a crane whose beam cannot be sized keeps the dialog open on its row.
  if (const int row = RowNotSized(cranes, origins); row > 0) return;
  // The crane selected when the dialog opened keeps its selection at its new position unless
  // another crane was picked; picking the row of a crane in order to delete it leaves the
  // selection where it was.
  CommitCranes(m, cranes, origins);
  if (picked > 0) m.SelectedCrane = static_cast<std::uint8_t>(picked);
  ModelChanged();
  accept();
}

namespace {

// True when the model had the bar's runway beam of the crane at from tried without success: the
// dialog does not hold against a crane what it did not change.
bool WasNotSized(const TModel& m, const KieuDCT& beam, int from) {
  return std::any_of(m.CraneBeams.begin(), m.CraneBeams.end(), [&](const KieuDCT& b) {
    return b.BarNumber == beam.BarNumber && b.CraneIndex == from &&
           b.Computed == kCraneBeamNotSized;
  });
}

}  // namespace

int TFrmDnCauTruc::RowNotSized(const std::vector<TCauTruc>& cranes,
                               const std::vector<int>& origins) {
  const TModel& m = Model();
  TModel trial = m;
  {
    RecordingMessageSink quiet;
    CommitCranes(trial, cranes, origins);
  }
  for (const KieuDCT& beam : trial.CraneBeams) {
    if (beam.Computed != kCraneBeamNotSized || !IsCraneIndex(trial, beam.CraneIndex)) continue;
    const auto k = static_cast<std::size_t>(beam.CraneIndex);
    if (k < origins.size() && origins[k] >= 0 && WasNotSized(m, beam, origins[k])) continue;
    // The crane's row: the k-th row that holds a crane.
    int row = 0;
    for (int r = 1, seen = 0; r <= RowCount() && row == 0; ++r)
      if (!Cell(r, kName).empty() && seen++ == static_cast<int>(k)) row = r;
    if (row == 0) continue;
    ShowRow(row);
    // Of what the row gives the sizing (capacity, duty and steel are chosen from the tables),
    // the frame spacing, the span of the runway beam, is the value typed.
    ShowMessageBox(FormatTextOf(kMsgCraneNotSizedIn,
                                {cranes[k].Name, FieldCaption(Ed_BuocKhung),
                                 Cell(row, kSpacing), Say(beam.Problem)}));
    Ed_BuocKhung->setFocus(Qt::OtherFocusReason);
    Ed_BuocKhung->selectAll();
    return row;
  }
  return 0;
}

void TFrmDnCauTruc::BtnCancelClick() {
  // The crane picked last, as the unchanged table numbers it.
  for (std::size_t r = 0; r < ids_.size(); ++r)
    if (ids_[r] == pickedId_ && origins_[r] >= 0)
      Model().SelectedCrane = static_cast<std::uint8_t>(origins_[r] + 1);
  reject();
}

bool RunTFrmDnCauTruc(QWidget* parent) {
  TFrmDnCauTruc dialog(parent);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace vek
