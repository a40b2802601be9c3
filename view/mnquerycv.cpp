/*
 * Fills a five-column grid for the current load case with the joint displacements or the support
 * reactions of the queried nodes, read from a record file beside the model's base name. The
 * constructor builds the grid form and sizes it to its empty columns. InCTNut then sets the title
 * and headers, clears the rows and adds one row per matching record in file order. RunTfrmQueryCV
 * runs these steps and then shows the form modally.
 */
#include "view/mnquerycv.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "common/companion.h"
#include "common/messagesink.h"
#include "common/platform/files.h"
#include "common/realformat.h"
#include "common/resultrecords.h"
#include "common/texts.h"
#include "common/ui/untranslation.h"
#include "model/globalmodel.h"
#include "view/resultdata.h"
#include "view/resultgrid.h"

namespace vek {
namespace {

constexpr int kHelpTopic = 83;
constexpr int kTextDisplacementTitle = 11003;
constexpr int kTextNoDisplacementFile = 11004;
constexpr int kTextReactionTitle = 11005;
constexpr int kTextTonneMetre = 11006;
constexpr int kTextNoReactionFile = 11007;
constexpr int kTextJoint = 16210;
constexpr int kTextLoadCase = 16211;

// The title's unit of the reactions: the text of tonnes and metres, or the model's unit words.
std::string ReactionUnits(const TModel& m) {
  // When both unit factors are 1 the stored tonne-metre text is used; otherwise the unit is built
  // as a space, the force word, a dash and the length word.
  if (m.ForceUnitFactor == 1 && m.LengthUnitFactor == 1) return GetText(kTextTonneMetre);
  return std::string(1, ' ').append(ForceUnitWord(m.ForceUnitFactor)) + "-" +
         LengthUnitWord(m.LengthUnitFactor);
}

}  // namespace

TfrmQueryCV::TfrmQueryCV(QWidget* parent)
    : TResultGridForm(parent, {"frmQueryCV", "#11000:Chi tiết chuyển vị nút", "grdChiTietNut",
                               {50, 50, 60, 60, 60}, {"#16210:Nút", "#16211:T.H.Tải", "UX", "UZ", "RY"}, 260,
                               kHelpTopic, true}),
      grdChiTietNut(grid_) {
  TranslateNewForm();
  FitResultGrid(grdChiTietNut);
}

void TfrmQueryCV::InCTNut(int kind) {
  const TModel& m = Model();
  const int c = m.CurrentLoadCase;
  // A current load case of 0 leaves the title, headers and rows as the constructor made them.
  if (c == 0) return;
  const std::string number = std::to_string(c);
  const bool reactions = kind == kQueryReactions;
  setWindowTitle(QString::fromStdString(
      reactions ? GetText(kTextReactionTitle) + number + ReactionUnits(m)
                : GetText(kTextDisplacementTitle) + number + " (CM-RADIAN)"));
  // Clearing the rows first means a second call on the same form replaces the rows instead of
  // adding to them.
  grdChiTietNut->setRowCount(0);
  QStringList headers{TextQ(kTextJoint), TextQ(kTextLoadCase)};
  headers << (reactions ? QStringList{"FX", "FZ", "MY"} : QStringList{"UX", "UZ", "RY"});
  grdChiTietNut->setHorizontalHeaderLabels(headers);
  // For load case 3 the reactions come from the companion ".pl3" and the displacements from ".c3".
  const std::string path = CompanionOfBase(m.BaseName, (reactions ? ".pl" : ".c") + number);
  // Anything at the name other than a plain file is reported just as a missing file is, and the
  // grid stays empty.
  if (LookAtName(path).holds != NameHolds::File) {
    ShowMessageBox(GetText(reactions ? kTextNoReactionFile : kTextNoDisplacementFile) + number);
    return;
  }
  std::vector<rec::TNodeResultRec> records;
  try {
    records = rec::ReadRecordFile<rec::TNodeResultRec>(path);
  } catch (const rec::RecordFileError& e) {
    ShowMessageBox(GetText(kMsgBrokenResultFile) + path + " (" + e.what() + ")");
    return;
  }
  // Each record triggers a linear search of the model's nodes. A record whose number matches no
  // node, or whose node is not queried, adds no row.
  for (const rec::TNodeResultRec& r : records) {
    const TGraphPoint* node = nullptr;
    for (const TGraphPoint& n : m.Nodes)
      if (n.Number == r.Number) {
        node = &n;
        break;
      }
    if (!node || !IsQueriedNode(*node)) continue;
    // Only the record's values at indexes 0, 2 and 4 are shown, with two decimals; the others are
    // not shown.
    AddGridRow(grdChiTietNut, {std::to_string(r.Number), number, FormatFixed(2, r.Values[0]),
                               FormatFixed(2, r.Values[2]), FormatFixed(2, r.Values[4])});
  }
  FitResultGrid(grdChiTietNut);
}

bool RunTfrmQueryCV(QWidget* parent, int kind) {
  TfrmQueryCV form(parent);
  form.InCTNut(kind);
  form.exec();
  // The result is true whatever the files held.
  return true;
}

}  // namespace vek
