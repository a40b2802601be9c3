#include "run/ui/runcommands.h"


#include "common/companion.h"
#include "common/globalstate.h"
#include "common/idtext.h"
#include "common/messagesink.h"
#include "common/platform/files.h"
#include "common/programdir.h"
#include "common/texts.h"
#include "common/ui/appshell.h"
#include "model/globalmodel.h"
#include "model/modelchange.h"
#include "run/ui/drawingviewer.h"
#include "run/ui/mnluachon.h"

namespace vek {

namespace {

constexpr int kTextRunOptions = 1275;
constexpr IdText kNoDrawingText{18600, "Bạn chưa xuất bản vẽ sang AutoCad."};
constexpr IdText kViewerFailedText{18601, "Có lỗi khi thể hiện kết quả"};

void ResetPrepareRunOptions() { PrepareRunOptions() = nullptr; }
[[maybe_unused]] const bool kPrepareReset = RegisterStateReset(&ResetPrepareRunOptions);

// A plain file at the name (looked at as a run's files are: a link there is none of a run's).
bool IsFile(const std::string& path) { return LookAtName(path).holds == NameHolds::File; }

}  // namespace

std::function<void(TfrmLuachon&)>& PrepareRunOptions() {
  static std::function<void(TfrmLuachon&)> prepare;
  return prepare;
}

void MnTinhtoanClick() {
  TModel& m = Model();
  // The model and its file before the save the run needs: a run that ends unsaved puts them back.
  ModelBeforeRun before;
  before.Keep();
  // A new model is given its file first (a model without one is not run); an edit of a model
  // that has one is saved by the run with its options, once the earlier run's files and the model
  // file are kept (the run options' OK).
  if (m.DataFileName.empty() && !Shell().SaveModel()) return;
  if (m.DataFileName.empty()) return;
  for (TGraphPoint& n : m.Nodes) n.Selected = 0;
  for (TGraphLine& b : m.Bars) b.Selected = 0;
  RemoveFile(ProgramFile(kVekErr));
  RemoveFile(ProgramFile(kVekEnd));
  Shell().SetStatusText(GetText(kTextRunOptions));
  {
    TfrmLuachon options(Shell().Window());
    options.BeforeRun() = std::move(before);
    if (PrepareRunOptions()) PrepareRunOptions()(options);
    options.exec();
  }
  // The run may have locked the model: the main window shows the lock state.
  if (Model().ModelLocked) Shell().RunCommand("LockState");
  Shell().SetStatusText("");
  ModelChanged(ModelChange::View);
}

void MnKQBanveClick() {
  const std::string drawing = CompanionOfBase(Model().BaseName, ".dxf");
  if (!IsFile(drawing)) {
    ShowMessageBox(TextOf(kNoDrawingText));
    return;
  }
  if (!StartDrawingViewer(drawing)) ShowMessageBox(TextOf(kViewerFailedText));
}

// ---------------------------------------------------------------------------------------------
// The rows.

namespace {

using K = CommandKind;

const CommandRow kRows[] = {
    {"TBToolbar1", "MnPhanTich", K::Submenu, 648, "Phân tích", "", nullptr, 0, ""},
    {"MnPhanTich", "MnTinh", K::Item, 651, "Tính", "", &MnTinhtoanClick, 0, ""},
    {"MnKetqua", "MnKQBanve", K::Item, 655, "Bản vẽ", "", &MnKQBanveClick, 0, ""},
    {"TBToolbar2", "BtTinhToan", K::Button, 1119, "Chạy chương trình", "", &MnTinhtoanClick, 0, "run"},
};

}  // namespace

std::span<const CommandRow> RunCommandRows() { return kRows; }

}  // namespace vek
