/*
 * Describes, as data, the frame of each member-connection and column-base type, builds Qt frames
 * from those descriptions and runs the shared detail dialog over a set of connection records. Each
 * edit description ties an edit number to one index of a record's value list, a label and a unit.
 * The builder functions turn symbol strings and named value positions into these descriptions
 * once, behind MemberFrameDef and BaseFrameDef. The dialog stacks one TConnFrame per type, fills
 * the frame of the first flagged record of its kind and locks its inputs. Thay đổi unlocks the
 * live inputs; Đồng ý checks them, copies them into the record and saves, restoring the record if
 * saving throws.
 */
#include "view/connframes.h"

#include <algorithm>
#include <map>
#include <memory>
#include <sstream>
#include <string_view>
#include <tuple>
#include <utility>

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "common/connresults.h"
#include "common/idtext.h"
#include "common/jointrecord.h"
#include "common/messagesink.h"
#include "common/texts.h"
#include "common/ui/editvalidation.h"
#include "common/ui/enablecontrols.h"
#include "common/ui/formkit.h"
#include "common/ui/untranslation.h"

namespace vek {
namespace {

// These are ids in the language's text table: the three button captions, the member and base title
// prefixes that the node number follows, and the prefix of the save-failure message.
constexpr int kTextChange = 16;
constexpr int kTextAccept = 21;
constexpr int kTextCancel = 22;
constexpr int kTextMemberTitle = 16100;
constexpr int kTextBaseTitle = 16101;
constexpr int kTextNotWritten = 16102;

// The labels of the edits by their symbol (text id, 0 for a symbol shown as it stands, and the
// Vietnamese text); a symbol ending in '*' marks an input.
const std::map<std::string, std::pair<int, const char*>>& Labels() {
  // The map is built on first use. The symbols hp and h share one text id and one text, so both
  // look the same on screen.
  static const std::map<std::string, std::pair<int, const char*>> labels = {
      {"n", {16110, "Số bu lông"}},
      {"d", {16111, "Đ.kính bu lông"}},
      {"e", {16112, "Kh. cách từ tâm bu lông đến mép cấu kiện"}},
      {"g", {16113, "Kh. cách giữa hai dãy bu lông (hình)"}},
      {"b", {16114, "Ch.rộng bản đệm"}},
      {"hp", {16115, "Chiều cao td dầm"}},
      {"h", {16115, "Chiều cao td dầm"}},
      {"L", {16116, "Ch.dài bản đệm"}},
      {"t", {16117, "Ch.dày thép bản đệm"}},
      {"t7", {16118, "Chiều dày bản đệm"}},
      {"t20", {16119, "Chiều dày thép bản đệm"}},
      {"tp", {16120, "Ch.dày bản mã"}},
      {"ang", {16121, "Góc giữa dầm và cột"}},
      {"cL", {16122, "Ch. dài đoạn conson bản đệm"}},
      {"ts", {16123, "Ch.dày thép gia cường"}},
      {"Ln", {16124, "Số hiệu thép L"}},
      {"x", {16125, "Kích thước (hình)"}},
      {"bf", {16126, "Ch.rộng cánh dầm"}},
      {"lw", {16127, "Tổng chiều dài đường hàn"}},
      {"dU", {16128, "Ch.cao td cột trên"}},
      {"tb", {16129, "Ch.dày bản đáy (hình)"}},
      {"tr", {16130, "Ch.dày sườn (hình)"}},
      {"te", {16131, "Ch.dày bản đầu (hình)"}},
      {"tw", {16132, "Ch.dày bản bụng (hình)"}},
      {"h1", {0, "h1"}},
      {"h2", {0, "h2"}},
      {"b2", {0, "b2"}},
      {"b3", {0, "b3"}},
      {"hb", {16133, "Ch.cao dầm cầu trục"}},
      {"bb", {16134, "Ch.rộng dầm cầu trục"}},
      {"hc", {16135, "Ch cao td cột"}},
      {"tfc", {16136, "Ch dày cánh cột"}},
      {"twc", {16137, "Ch dày bụng cột"}},
      {"bfc", {16138, "Ch rộng cánh cột"}},
      {"Lb", {16139, "Chiều dài bản đế"}},
      {"tbd", {16140, "Ch dày bản đế"}},
      {"da", {16141, "Đ.kính bu lông neo"}},
      {"Bm", {16142, "Ch rộng móng"}},
      {"Lm", {16143, "Chiều dài móng"}},
      {"hd", {16144, "Ch cao dầm đế"}},
      {"bd", {16145, "Ch rộng bản đế"}},
      {"hs", {16146, "Ch cao sườn đế"}},
  };
  return labels;
}

// The unit of a value as the ".con" record holds it: sizes in whole millimetres, the angle in
// degrees; the number of bolts and an angle's name have none.
const char* UnitOf(const std::string& symbol) {
  // Any symbol not caught here counts as a size in mm; TConnFrame adds no unit label for the empty
  // string.
  if (symbol == "n" || symbol == "Ln") return "";
  return symbol == "ang" ? "°" : "mm";
}

// Edits 1, 2, ... showing values[0], values[1], ... with the symbols of `symbols`.
std::vector<TConnEditDef> Edits(const std::vector<int>& values, const std::string& symbols,
                                int firstEdit = 1) {
  // Edits makes one definition per symbol and stops at whichever runs out first, symbols or
  // values. For example, Edits(ValuesOf(4, "ang h t cL"), "Ln* h t* cL*") gives edit 1 an input
  // labelled as Ln that shows the index of ang with no unit, and edit 2 a read-only h in mm.
  std::vector<TConnEditDef> out;
  std::istringstream in(symbols);
  std::string symbol;
  std::size_t i = 0;
  while (in >> symbol && i < values.size()) {
    TConnEditDef d;
    d.Edit = firstEdit + static_cast<int>(i);
    d.Value = values[i];
    // A trailing star only marks the edit as an input. It is stripped before the label and unit
    // look-ups, so t* and t share a label.
    d.Input = symbol.back() == '*';
    if (d.Input) symbol.pop_back();
    // at() throws std::out_of_range for a symbol that Labels lacks, and this happens while the
    // static frame table is being built.
    std::tie(d.LabelText, d.Label) = Labels().at(symbol);
    d.Unit = UnitOf(symbol);
    out.push_back(d);
    ++i;
  }
  return out;
}

// The places in a type's ".con" record of the values named (common/jointrecord.h); all its dialog
// positions where none are named.
std::vector<int> ValuesOf(int code, std::string_view names = {}) {
  std::vector<int> out;
  // With no names, the result is positions 0 up to PositionCount(code) - 1 in order; Edits uses
  // only as many of them as it has symbols.
  if (names.empty()) {
    for (std::size_t i = 0; i < jointrecord::PositionCount(code); ++i)
      out.push_back(static_cast<int>(i));
    return out;
  }
  // Named values give their record indexes in the order written, and the symbol string pairs with
  // them in that order. For example, for type 21 the names r and d are shown under the symbols h1
  // and h2.
  std::istringstream in{std::string(names)};
  std::string name;
  while (in >> name) out.push_back(static_cast<int>(jointrecord::ValueIndex(code, name).value()));
  return out;
}

// Slot 0 of the 22 stays empty, so a slot's index is its connection type. Each set call gives a
// type its edits and uses the type itself as the picture code. bolts holds four bolt inputs,
// splice 17 symbols and bracket 12.
std::vector<TConnFrameDef> MakeMemberFrames() {
  const std::string bolts = "n* d* e* g* ";
  const std::string splice = bolts + "hp " + bolts + "hp t* b cL* t* b cL* ts*";
  const std::string angles2 = bolts + "Ln* x " + bolts + "Ln* x x x ts*";
  const std::string bracket = "t20* tb* tr* te* ts* tw* h1* h2* hb b2* b3* bb";
  std::vector<TConnFrameDef> f(22);
  auto set = [&f](int type, std::vector<TConnEditDef> edits) {
    f[static_cast<std::size_t>(type)].Edits = std::move(edits);
    f[static_cast<std::size_t>(type)].PictureCode = type;
  };
  set(1, Edits(ValuesOf(1), "b hp L t* ang cL*"));
  set(2, Edits(ValuesOf(2), bolts + "b hp L t* ang cL*"));
  set(3, Edits(ValuesOf(3, "n d e g t b h cL ts"), bolts + "t b h cL* ts*"));
  set(4, Edits(ValuesOf(4, "ang h t cL"), "Ln* h t* cL*"));
  set(5, Edits(ValuesOf(5, "n d eb g ang h t cL"), bolts + "Ln* h t* cL*"));
  set(6, Edits(ValuesOf(6, "h t cL"), "h t* cL*"));
  set(7, Edits(ValuesOf(7, "n d e g hp t b cL ts"), bolts + "hp t* b cL* ts*"));
  set(8, Edits(ValuesOf(8, "ang h tp ts"), "Ln* h tp ts*"));
  set(9, Edits(ValuesOf(9, "n d eb gb ang h tp ts"), bolts + "Ln* h tp ts*"));
  set(10, Edits(ValuesOf(10), splice));
  set(11, Edits(ValuesOf(11), "Ln* x Ln* x x x ts*"));
  set(12, Edits(ValuesOf(12), angles2));
  set(13, Edits(ValuesOf(13), bolts + "hp ang t7* cL* b dU ts*"));
  set(14, Edits(ValuesOf(14), bolts + "Ln* x x x x ts*"));
  set(15, Edits(ValuesOf(15), "Ln* x x x x ts*"));
  set(16, Edits(ValuesOf(16), "hp bf lw ang ts*"));
  set(17, Edits(ValuesOf(17), splice));
  set(18, Edits(ValuesOf(18), "Ln* x Ln* x x x ts*"));
  set(19, Edits(ValuesOf(19), angles2));
  set(20, Edits(ValuesOf(20), bracket));
  // Two brackets: edits 1-12 show the right one's values, edits 14-25 the left one's; the plate
  // width B between them is not shown.
  auto both = Edits(ValuesOf(21, "tp tb tr te ts5 tw5 r d hb p e bb"), bracket);
  // These 12 definitions are appended after the right bracket's 12, so the frame holds 24 edits,
  // which TConnFrame lays out in two columns of 12.
  const auto left =
      Edits(ValuesOf(21, "tp2 tb2 tr2 te2 ts18 tw18 r2 d2 hb2 p2 e2 bb2"), bracket, 14);
  both.insert(both.end(), left.begin(), left.end());
  set(21, both);
  // Slot i is named Tct_ followed by i + 2, so type 1 is Tct_3 and type 21 is Tct_23; the empty
  // name at index 0 is never assigned.
  static const char* const kNames[] = {"",       "Tct_3",  "Tct_4",  "Tct_5",  "Tct_6",  "Tct_7",
                                       "Tct_8",  "Tct_9",  "Tct_10", "Tct_11", "Tct_12", "Tct_13",
                                       "Tct_14", "Tct_15", "Tct_16", "Tct_17", "Tct_18", "Tct_19",
                                       "Tct_20", "Tct_21", "Tct_22", "Tct_23"};
  for (std::size_t i = 1; i < f.size(); ++i) f[i].Name = kNames[i];
  return f;
}

// Of the five slots, 0 is unused; base types 1 to 4 take picture codes 22 to 25 and read their
// values by the names of record types 22 to 25. All four share nine names and symbols, and types 3
// and 4 add two and three more, paired in order; for example, value hs of type 3 appears under
// symbol hd.
std::vector<TConnFrameDef> MakeBaseFrames() {
  const std::string common = "hc tfc twc bfc Lb* tbd* da* Bm* Lm*";
  std::vector<TConnFrameDef> f(5);
  const std::string_view values = "h tf tw bf L t d Bf P";
  f[1] = {"Tct_m1", 22, Edits(ValuesOf(22, values), common)};
  f[2] = {"Tct_m2", 23, Edits(ValuesOf(23, values), common)};
  f[3] = {"Tct_m3", 24, Edits(ValuesOf(24, std::string(values) + " hs B"), common + " hd* bd*")};
  f[4] = {"Tct_m4", 25, Edits(ValuesOf(25, std::string(values) + " HT B hg"),
                              common + " hd* bd* hs*")};
  return f;
}

}  // namespace

// The table is built on the first call and kept for the program's life, so the returned pointer
// and any TConnFrame holding a reference into it stay valid. Type 0 and types of 22 or more give
// nullptr.
const TConnFrameDef* MemberFrameDef(int type) {
  static const std::vector<TConnFrameDef> frames = MakeMemberFrames();
  return type >= 1 && type <= 21 ? &frames[static_cast<std::size_t>(type)] : nullptr;
}

// This works like MemberFrameDef over the base table, for types 1 to 4 only.
const TConnFrameDef* BaseFrameDef(int type) {
  static const std::vector<TConnFrameDef> frames = MakeBaseFrames();
  return type >= 1 && type <= 4 ? &frames[static_cast<std::size_t>(type)] : nullptr;
}

// def_ keeps a reference to def, so def must outlive the frame, as the static tables do.
TConnFrame::TConnFrame(const TConnFrameDef& def, QWidget* parent) : QWidget(parent), def_(def) {
  setObjectName(def.Name);
  Picture = NewConnectionPicture(this, "Picture", def.PictureCode);
  auto* grid = new QGridLayout;
  grid->setVerticalSpacing(2);
  // Up to 12 edits sit in one column; more are split into two, the first holding the larger half.
  // For example, 17 edits give 9 rows, so definition 9 goes to row 0 of the second column.
  const int perColumn = def.Edits.size() > 12 ? static_cast<int>((def.Edits.size() + 1) / 2)
                                              : static_cast<int>(def.Edits.size());
  int i = 0;
  for (const TConnEditDef& d : def.Edits) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QStringLiteral("Edit%1").arg(d.Edit));
    edit->setFixedWidth(70);
    // Inputs start writable here; Fill and the dialog later narrow this for each record.
    edit->setReadOnly(!d.Input);
    SelectAllOnClick(edit);
    auto* label = new QLabel(QString::fromStdString(TextOr(d.LabelText, d.Label)), this);
    label->setObjectName(QStringLiteral("Label%1").arg(d.Edit));
    // The buddy lets the label's mnemonic move the focus to its edit.
    label->setBuddy(edit);
    const int row = i % perColumn;
    // Each entry takes three grid columns (label, edit and unit), so the second column of entries
    // starts at grid column 3.
    const int column = (i / perColumn) * 3;
    grid->addWidget(label, row, column);
    grid->addWidget(edit, row, column + 1);
    // An empty unit adds no widget and leaves that cell blank.
    if (*d.Unit) {
      auto* unit = new QLabel(QString::fromUtf8(d.Unit), this);
      unit->setObjectName(QStringLiteral("Unit%1").arg(d.Edit));
      grid->addWidget(unit, row, column + 2);
    }
    // Edits is kept parallel to def.Edits; EditNo, Fill, LiveInputs and the dialog's save all
    // index both lists by the same i.
    Edits.push_back(edit);
    ++i;
  }
  // The stretch row below the last edit and the stretch column after the last unit keep the
  // entries packed at the top left.
  grid->setRowStretch(perColumn, 1);
  grid->setColumnStretch(grid->columnCount(), 1);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(Picture, 0, Qt::AlignTop);
  layout->addLayout(grid);
}

// The edit number is looked up in the definition, and the widget at the same index is returned.
// For example, in type 21 EditNo(13) gives nullptr, since the left bracket's edits start at 14.
QLineEdit* TConnFrame::EditNo(int k) const {
  for (std::size_t i = 0; i < def_.Edits.size(); ++i)
    if (def_.Edits[i].Edit == k) return Edits[i];
  return nullptr;
}

void TConnFrame::Fill(const std::vector<std::string>& values) {
  // The count is kept for LiveInputs, which treats any value index from it upward as missing.
  valueCount_ = values.size();
  for (std::size_t i = 0; i < def_.Edits.size(); ++i) {
    const auto v = static_cast<std::size_t>(def_.Edits[i].Value);
    // A record shorter than the definition expects leaves the extra edits blank and locked. For
    // example, with 5 values an edit of index 7 is emptied and made read-only even if it is an
    // input.
    const bool present = v < values.size();
    Edits[i]->setText(present ? QString::fromStdString(values[v]) : QString());
    Edits[i]->setReadOnly(!present || !def_.Edits[i].Input);
  }
}

// This gives exactly the edits that Fill left writable; before any Fill the count is 0, so the
// list is empty.
std::vector<QLineEdit*> TConnFrame::LiveInputs() const {
  std::vector<QLineEdit*> out;
  for (std::size_t i = 0; i < def_.Edits.size(); ++i)
    if (def_.Edits[i].Input && static_cast<std::size_t>(def_.Edits[i].Value) < valueCount_)
      out.push_back(Edits[i]);
  return out;
}

// Only the text's shape is checked: any non-empty text without a space or tab passes, numeric or
// not, such as 12a.
bool CheckConnectionInput(QLineEdit* edit) {
  const QString text = edit->text();
  const bool empty = text.isEmpty();
  if (!empty && !text.contains(QLatin1Char(' ')) && !text.contains(QLatin1Char('\t'))) return true;
  // RefuseField is told whether the text was empty, which picks the message; an empty edit also
  // has its contents selected.
  RefuseField(edit, empty);
  if (empty) edit->selectAll();
  return false;
}


// ---------------------------------------------------------------------------------------------
// The detail dialogs' frame.

TConnDetailDialog::TConnDetailDialog(TReadDataConjunction& results, bool member, QWidget* parent)
    : VekDialog(parent), results_(results) {
  // The texts are taken from the table of the language, which a new form brings in.
  setObjectName(member ? "frmChitietLKPT" : "frmChitietLKMONG");
  TranslateNewForm();
  Frames = new QStackedWidget(this);
  Frames->setObjectName("Frames");
  // The null entry here and the NoFrame page below keep frames_ indexes and stack page indexes
  // equal to the type number.
  frames_.push_back(nullptr);
  // Nothing is shown without a record of the dialog's kind.
  auto* none = new QWidget(Frames);
  none->setObjectName("NoFrame");
  Frames->addWidget(none);
  // These bounds match those of MemberFrameDef and BaseFrameDef exactly, so neither returns
  // nullptr in this loop.
  const int count = member ? 21 : 4;
  for (int type = 1; type <= count; ++type) {
    auto* frame = new TConnFrame(member ? *MemberFrameDef(type) : *BaseFrameDef(type), Frames);
    Frames->addWidget(frame);
    frames_.push_back(frame);
  }
  BtnThayDoi = new QPushButton(TextQ(kTextChange), this);
  BtnThayDoi->setObjectName("BtnThayDoi");
  BtnDongY = new QPushButton(TextQ(kTextAccept), this);
  BtnDongY->setObjectName("BtnDongY");
  BtnHuyBo = new QPushButton(TextQ(kTextCancel), this);
  BtnHuyBo->setObjectName("BtnHuyBo");
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  // With autoDefault off, no button becomes the default that Enter would press.
  for (QPushButton* b : {BtnThayDoi, BtnDongY, BtnHuyBo}) {
    b->setAutoDefault(false);
    buttons->addWidget(b);
  }
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Frames);
  layout->addLayout(buttons);
  connect(BtnThayDoi, &QPushButton::clicked, this, [this] { BtnThayDoiClick(); });
  connect(BtnDongY, &QPushButton::clicked, this, [this] { BtnDongYClick(); });
  connect(BtnHuyBo, &QPushButton::clicked, this, [this] { BtnHuyBoClick(); });
  SetFrameButtons(nullptr, nullptr);

  // The record shown: the flagged one of the dialog's kind.
  for (TConjunction& r : results_.Records) {
    // The loop matches records flagged for showing with Kind 0 and Group 1 for a member, or Group
    // 0 for a base. Only the first match is used, because of the break below.
    if (r.Shown != 1 || r.Kind != 0 || r.Group != (member ? 1 : 0)) continue;
    setWindowTitle(TextQ(member ? kTextMemberTitle : kTextBaseTitle) + QString::number(r.Node));
    // The record is kept even when its type has no frame. Then shown_ stays null, and Đồng ý
    // writes nothing but still clears the flags and accepts.
    record_ = &r;
    // A type code without a frame leaves the stack on NoFrame, its first page.
    if (TConnFrame* frame = Frame(r.TypeCode)) {
      shown_ = frame;
      Frames->setCurrentWidget(frame);
      // Fill gets the whole value list, so edits whose index is past its end stay empty and
      // locked. The Ignored policy set below keeps the other frames out of the stack's size hint.
      frame->Fill(r.Values);
      // The dialog takes the size of the frame shown.
      for (TConnFrame* other : frames_)
        if (other && other != frame) other->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    }
    break;
  }
  // Every edit still writable in every frame is disabled until Thay đổi, including the inputs of
  // frames never filled; read-only edits stay enabled.
  for (TConnFrame* frame : frames_) {
    if (!frame) continue;
    for (QLineEdit* e : frame->Edits)
      if (!e->isReadOnly()) EnableControls({e}, false);
  }
}

// The bounds come from frames_, so one check serves both the 21 member types and the 4 base types;
// type 0 gives nullptr.
TConnFrame* TConnDetailDialog::Frame(int type) const {
  return type >= 1 && type < static_cast<int>(frames_.size()) ? frames_[static_cast<std::size_t>(type)]
                                                              : nullptr;
}

void TConnDetailDialog::BtnThayDoiClick() {
  // Only the live inputs of the shown frame are enabled; inputs whose value the record lacks stay
  // disabled.
  if (!shown_) return;
  for (QLineEdit* e : shown_->LiveInputs()) EnableControls({e}, true);
}

void TConnDetailDialog::BtnDongYClick() {
  if (record_ && shown_) {
    const std::vector<QLineEdit*> inputs = shown_->LiveInputs();
    // Inputs are checked in edit order. The first bad text stops the save before anything is
    // written, and its edit is enabled again, even if Thay đổi was never pressed.
    for (QLineEdit* e : inputs) {
      if (!CheckConnectionInput(e)) {
        EnableControls({e}, true);
        return;
      }
    }
    // A copy of the whole list is taken so that a failed save can put every value back.
    const std::vector<std::string> before = record_->Values;
    for (std::size_t i = 0; i < shown_->Edits.size(); ++i) {
      QLineEdit* e = shown_->Edits[i];
      // Only live inputs are written, so read-only and missing values keep what the record held.
      // The value index comes from the definition at the same position, since Edits runs parallel
      // to it.
      if (std::find(inputs.begin(), inputs.end(), e) == inputs.end()) continue;
      record_->Values[static_cast<std::size_t>(shown_->Def().Edits[i].Value)] =
          e->text().toStdString();
    }
    try {
      SaveConnectionResults(results_);
    } catch (const std::exception& ex) {
      // The file is left whole; so is the record.
      record_->Values = before;
      // Returning here keeps the dialog open and the pick flags set.
      ShowMessageBox(GetText(kTextNotWritten) + ex.what());
      return;
    }
  }
  // This is also reached with no record or no shown frame, and then the dialog closes without a
  // write.
  ClearPickFlags();
  accept();
}

void TConnDetailDialog::BtnHuyBoClick() {
  // Anything typed is dropped, since the record changes only in BtnDongYClick.
  ClearPickFlags();
  reject();
}

void TConnDetailDialog::closeEvent(QCloseEvent* e) {
  // Closing by the window frame clears the flags the same way the buttons do.
  ClearPickFlags();
  VekDialog::closeEvent(e);
}

void TConnDetailDialog::ClearPickFlags() {
  // The flag is cleared on every record of either group, not only on the one shown.
  for (TConjunction& r : results_.Records) r.Shown = 0;
}

}  // namespace vek
