/*
 * Prepares the results the views draw after a run, and opens a run's text files in an editor
 * window. PrepareDisplacementData reads one load case's node displacement file and pairs each
 * bar's end nodes with their first node record. It writes one displacement record per bar to that
 * case's scratch file and reports progress through the given callback. LoadDesignResults reads the
 * design result file into the model, and DesignResultRecord fetches one record from it later.
 * OpenFileInEditor shows a file directly, or asks for one through the open dialog when the name is
 * not a plain file.
 */
#include "view/resultdata.h"

#include <cmath>
#include <memory>
#include <unordered_map>
#include <vector>

#include <QPushButton>

#include "common/companion.h"
#include "common/messagesink.h"
#include "common/platform/files.h"
#include "common/programdir.h"
#include "common/resultrecords.h"
#include "common/texts.h"
#include "common/thuvien.h"
#include "common/ui/dtopen.h"
#include "common/ui/frmedittext.h"
#include "common/ui/untranslation.h"
#include "common/userfiles.h"
#include "model/globalmodel.h"
#include "model/modelupkeep.h"
#include "view/drawhelpers.h"

namespace vek {
namespace {

// A plain file at the name (looked at as a run's files are: a link there is none of a run's).
bool IsFile(const std::string& path) { return LookAtName(path).holds == NameHolds::File; }

// std::nearbyint follows the current rounding mode; under the default mode halves go to the even
// neighbour, so 2.5 gives 2 and 3.5 gives 4.
int Round(double x) { return static_cast<int>(std::nearbyint(x)); }

// The message is the broken-file text, then the path, then the error's own text in brackets.
void ReportBroken(const std::string& path, const rec::RecordFileError& e) {
  ShowMessageBox(GetText(kMsgBrokenResultFile) + path + " (" + e.what() + ")");
}

// Text id of the caption prefix put before the file name.
constexpr int kTextFileCaption = 3328;

// The window has no parent and is left open; the global FrmEditText points at the newest one.
void ShowEditor(const std::string& fileName) {
  auto* w = new TFrmEditText(nullptr);
  // The path as it is: on a case-sensitive file system another case names another file.
  const QString caption = QString::fromStdString(GetText(kTextFileCaption) + fileName);
  w->setWindowTitle(caption);
  w->LoadFile(fileName);
  // The caption is set again after loading, so the window keeps the caption built here whatever
  // LoadFile did to the title.
  w->setWindowTitle(caption);
  w->show();
  FrmEditText = w;
}

}  // namespace

// The progress of case loadCase covers its share of 0..100, from base up to base + 100 / count.
bool PrepareDisplacementData(std::uint8_t loadCase, std::uint8_t caseCount,
                             const ShellProgress& progress) {
  auto show = [&](const std::string& status, int value) {
    if (progress) progress(status, value);
  };
  const TModel& m = Model();
  const std::string number = std::to_string(loadCase);
  const std::string source = CompanionOfBase(m.BaseName, ".c" + number);
  if (!IsFile(source)) {
    ShowMessageBox(TextOf(kNoDisplacementFileText) + number);
    Program().ShowDisplacedShape = 0;
    return false;
  }
  // A caseCount of 0 counts as 1, so the divisions below never divide by zero.
  const double count = caseCount > 0 ? caseCount : 1;
  // Start of this case's share: case 2 of 4 gives (200 - 100) / 4 = 25, and its bars then run from
  // 25 to 50.
  const int base = Round((100.0 * loadCase - 100.0) / count);
  show(TextOf(kPreparingDisplacementsText), base);
  int last = base;
  bool whole = true;
  try {
    const auto nodes = rec::ReadRecordFile<rec::TNodeResultRec>(source);
    // The first record of each node number, as a search from the top of the file finds it.
    std::unordered_map<std::uint16_t, const rec::TNodeResultRec*> first;
    // emplace keeps the first record seen for a number, so later duplicates of a node number are
    // ignored.
    for (const auto& r : nodes) first.emplace(r.Number, &r);

    const drawhelpers::NodeLookup nodeOf(m);
    rec::RecordFileWriter<rec::TBarDisplacementRec> out;
    // highest is 0 for both zero bars and one bar; such a model shows 100 at once.
    const std::size_t highest = m.Bars.empty() ? 0 : m.Bars.size() - 1;
    for (std::size_t i = 0; i < m.Bars.size(); ++i) {
      last = highest == 0 ? 100
                          : base + Round(100.0 / count * static_cast<double>(i) /
                                         static_cast<double>(highest));
      show(TextOf(kPreparingDisplacementsText), last);
      const TGraphLine& bar = m.Bars[i];
      const TGraphPoint* a = nodeOf.Find(bar.StartNode);
      const TGraphPoint* b = nodeOf.Find(bar.EndNode);
      const auto ra = first.find(bar.StartNode);
      const auto rb = first.find(bar.EndNode);
      // Leaving the loop here still commits below, so the scratch file holds the records of the
      // bars before this one.
      if (!a || !b || ra == first.end() || rb == first.end()) {
        whole = false;
        break;
      }
      const TGraphPoint& na = *a;
      const TGraphPoint& nb = *b;
      rec::TBarDisplacementRec d;
      d.StartX = na.X, d.StartY = na.Y, d.StartZ = na.Z;
      d.StartUX = ra->second->Values[0], d.StartUY = ra->second->Values[1];
      d.StartUZ = ra->second->Values[2];
      d.EndX = nb.X, d.EndY = nb.Y, d.EndZ = nb.Z;
      d.EndUX = rb->second->Values[0], d.EndUY = rb->second->Values[1];
      d.EndUZ = rb->second->Values[2];
      out.Add(d);
    }
    // Each case writes its own file, named by the case number; a RecordFileError thrown here is
    // handled like a read error.
    out.Commit(ProcessScratchFile(kChuyenviFile + number));
  } catch (const rec::RecordFileError& e) {
    ReportBroken(source, e);
    Program().ShowDisplacedShape = 0;
    whole = false;
  }
  // After the last case the progress goes back to 0; otherwise it stays where this case ended,
  // ready for the next case.
  show("", loadCase == caseCount ? 0 : last);
  return whole;
}

bool LoadDesignResults(const ShellProgress& progress) {
  auto show = [&](const std::string& status, int value) {
    if (progress) progress(status, value);
  };
  TModel& m = Model();
  const std::string path = CompanionOfBase(m.BaseName, ".pt");
  // No design result file is not an error: the model is left unchanged and the call succeeds.
  if (!IsFile(path)) return true;
  show(TextOf(kPreparingDesignText), 0);
  bool ok = true;
  try {
    TDesignResults records = TDesignResults::ReadFile(path);
    const std::size_t highest = m.Bars.empty() ? 0 : m.Bars.size() - 1;
    // One progress update per record, scaled by the bar count: with 5 bars (highest 4), record 2
    // shows 100 / 4 × 2 = 50.
    for (std::size_t k = 1; k <= records.size(); ++k)
      show(TextOf(kPreparingDesignText),
           highest == 0 ? 100
                        : Round(100.0 / static_cast<double>(highest) * static_cast<double>(k)));
    // The model's results are replaced only after the whole file has been read, so a read error
    // leaves the earlier results in place.
    m.DesignResults = std::move(records);
  } catch (const rec::RecordFileError& e) {
    ReportBroken(path, e);
    ok = false;
  }
  show("", 0);
  return ok;
}

const rec::TDesignResultRec* DesignResultRecord(std::size_t k) {
  const TModel& m = Model();
  try {
    // A RecordFileError raised by the lookup is reported against the design result file and gives
    // nullptr instead.
    return &m.DesignResults[k];
  } catch (const rec::RecordFileError& e) {
    ReportBroken(CompanionOfBase(m.BaseName, ".pt"), e);
    return nullptr;
  }
}

void OpenFileInEditor(const std::string& fileName) {
  if (IsFile(fileName)) {
    ShowEditor(fileName);
    return;
  }
  // The shared dialog fmOpen is used when it exists; otherwise a local one is made here and
  // destroyed when the function returns.
  std::unique_ptr<TfmOpen> own;
  TfmOpen* dialog = fmOpen;
  if (!dialog) {
    own = std::make_unique<TfmOpen>();
    dialog = own.get();
  }
  // English uses the text table's entries, and every other language code uses the built-in
  // Vietnamese texts.
  const bool english = LanguageCode == kLanguageEnglish;
  dialog->setWindowTitle(english ? TextQ(2300) : QString::fromUtf8("Mở tệp tin"));
  dialog->bbOK->setText(english ? TextQ(1) : QString::fromUtf8("&Nhận"));
  dialog->bbCancel->setText(english ? TextQ(22) : QString::fromUtf8("&Huỷ bỏ"));
  if (dialog->exec() == QDialog::Accepted) ShowEditor(dialog->FileName);
}

}  // namespace vek
