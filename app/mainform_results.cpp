// The main window's lock, run and results modes and the commands of the results mode: the
// result drawings with the result-case picker, the text reports, the animation of the displaced
// shape and the drawing viewer.
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <filesystem>
#include <system_error>

#include "app/childwin.h"
#include "app/drawingviewer.h"
#include "app/mainform.h"
#include "common/companion.h"
#include "common/messagesink.h"
#include "common/platform/files.h"
#include "common/programdir.h"
#include "common/texts.h"
#include "common/ui/untranslation.h"
#include "common/vekini.h"
#include "model/globalmodel.h"
#include "common/connresults.h"
#include "run/ui/mnluachon.h"
#include "view/graph3d.h"
#include "view/modelbound.h"
#include "view/resultdata.h"
#include "view/resultview.h"
#include "view/viewstate.h"

namespace vek {
namespace {

constexpr int kTextRunOptions = 1275;
constexpr int kTextNodeDiagram = 1284;
constexpr int kTextForceDiagram = 1285;
constexpr int kTextDesignDiagram = 1286;
constexpr int kTextPickerTitle = 1287;
constexpr int kTextEnvelope = 10805;
constexpr const char* kNoDrawingText = "Bạn chưa xuất bản vẽ sang AutoCad.";
constexpr const char* kViewerFailedText = "Có lỗi khi thể hiện kết quả";

QString Tagged(int id, const char* text) {
  return QStringLiteral("#%1:").arg(id) + QString::fromUtf8(text);
}

bool IsFile(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

// The toolbar items that the results mode hides and the model mode shows.
constexpr const char* kModelModeButtons[] = {"BtNew",    "BTOpen",        "BtSave",
                                             "BtSuaTep", "Bt1Cuaso",      "Bt2Cuaso",
                                             "BtKhoa",   "BtTinhToan",    "ToolbarSep972",
                                             "ToolbarSep974"};

}  // namespace

void TMainForm::BuildResultsMenus() {
  auto menu = [this](QWidget* owner, const char* name, const QString& title) {
    auto* m = new QMenu(title, this);
    m->setObjectName(name);
    owner->addAction(m->menuAction());
    return m;
  };
  auto item = [this](QWidget* owner, const char* name, const QString& text,
                     void (TMainForm::*handler)(), QKeySequence key = {}) {
    QAction* a = NewItem(owner, name, text);
    a->setShortcut(key);
    if (handler) connect(a, &QAction::triggered, this, handler);
    return a;
  };
  QMenu* tep = findChild<QMenu*>("Tep");
  item(tep, "MnReturn", Tagged(706, "Trở về"), &TMainForm::MnReturnClick);

  QMenu* bieudo = menu(TBToolbar3, "Bieudo", Tagged(752, "Biểu đồ"));
  item(bieudo, "mnSodoKC", Tagged(753, "Sơ đồ"), &TMainForm::BtSodoKCClick, Qt::Key_F3);
  QMenu* nut = menu(bieudo, "mnbdNut", Tagged(755, "Nút"));
  item(nut, "mnBdChuyenVi", Tagged(756, "Chuyển vị"), &TMainForm::mnBdChuyenViClick, Qt::Key_F5);
  item(nut, "mnbdPhanLuc", Tagged(757, "Phản lực"), &TMainForm::mnbdPhanLucClick);
  QMenu* thanh = menu(bieudo, "mnBdThanh", Tagged(758, "Thanh"));
  item(thanh, "mnBdNLThanh", Tagged(759, "Nội lực"), &TMainForm::mnBdNLThanhClick, Qt::Key_F6);
  item(thanh, "mnbdtkdam", Tagged(761, "Thiết kế Dầm Cột"), &TMainForm::mnbdtkdamClick);
  item(bieudo, "bdTai", Tagged(767, "Tải trọng"), &TMainForm::bdTaiClick, Qt::Key_F4);

  // The details come with their query and connection dialogs: shown, not yet enabled.
  QMenu* chiTiet = menu(TBToolbar3, "MnChiTiet", Tagged(768, "Chi tiết"));
  QMenu* ctNut = menu(chiTiet, "mnctNut", Tagged(769, "Nút"));
  item(ctNut, "mnctCVi", Tagged(771, "Chuyển vị"), nullptr)->setEnabled(false);
  item(ctNut, "mnctPLuc", Tagged(773, "Phản lực"), nullptr)->setEnabled(false);
  QMenu* ctThanh = menu(chiTiet, "mnctThanh", Tagged(775, "Thanh"));
  item(ctThanh, "MnctNoiLuc", Tagged(777, "Nội lực"), nullptr)->setEnabled(false);
  item(ctThanh, "mnctThKeDam", Tagged(778, "Thiết kế Dầm Cột"), nullptr)->setEnabled(false);
  QMenu* ctLienKet = menu(chiTiet, "mnctLienKet", Tagged(17700, "&Chi tiết liên kết"));
  item(ctLienKet, "mnctLienKet_Mong", Tagged(17701, "&Móng"), nullptr)->setEnabled(false);
  item(ctLienKet, "mnctLienKet_CauKien", Tagged(17702, "&Phần tử"), nullptr)->setEnabled(false);
  item(chiTiet, "MnctTrongLuong", Tagged(17704, "Trọng lượng phần tử"), nullptr)
      ->setEnabled(false);

  QMenu* baoCao = menu(TBToolbar3, "mnBaoCao", Tagged(781, "Báo cáo"));
  QMenu* bcNut = menu(baoCao, "mnBcNut", Tagged(782, "Nút"));
  QMenu* bcThanh = menu(baoCao, "MnBcThanh", Tagged(785, "Thanh"));
  struct Report {
    QMenu* owner;
    const char* name;
    int id;
    const char* text;
    const char* extension;
  };
  for (const Report& r : {Report{bcNut, "mnbcChvi", 783, "Chuyển vị phương án", ".cvi"},
                          Report{bcNut, "mnbcChviTH", 7833, "Chuyển vị tổ hợp", ".thc"},
                          Report{bcNut, "mnBcPluc", 784, "Phản lực phương án", ".pl"},
                          Report{bcNut, "mnBcPlucTH", 7844, "Phản lực tổ hợp", ".thp"},
                          Report{bcThanh, "mnBcNlLhanh", 786, "Nội lực", ".nlt"},
                          Report{bcThanh, "mnBcNLTHThanh", 787, "Nội lực tổ hợp", ".th"},
                          Report{bcThanh, "MnBCTKDam", 789, "Thiết kế Dầm", ".ktd"},
                          Report{bcThanh, "MnBCTKCot", 791, "Thiết kế Cột ", ".ktc"}}) {
    const char* extension = r.extension;
    connect(NewItem(r.owner, r.name, Tagged(r.id, r.text)), &QAction::triggered, this,
            [this, extension] { OpenReport(extension); });
  }
}

// ---------------------------------------------------------------------------------------------
// Lock and run.

int TMainForm::LockPicture() const { return Item("BtKhoa")->property("ImageIndex").toInt(); }

void TMainForm::BtKhoaClick() {
  TModel& m = Model();
  m.ModelLocked ^= 1;
  ApplyLockState();
}

void TMainForm::MnTinhtoanClick() {
  TModel& m = Model();
  // A model that could not be saved, or got no name, is not run.
  if ((m.Modified || m.DataFileName.empty()) && !FileSaveItemClick()) return;
  if (m.DataFileName.empty()) return;
  for (TGraphPoint& n : m.Nodes) n.Selected = 0;
  for (TGraphLine& b : m.Bars) b.Selected = 0;
  RemoveFile(ProgramFile(kVekErr));
  RemoveFile(ProgramFile(kVekEnd));
  SetStatusText(GetText(kTextRunOptions));
  {
    TfrmLuachon options(this);
    if (PrepareRunOptions) PrepareRunOptions(options);
    options.exec();
  }
  if (Model().ModelLocked) ApplyLockState();
  SetStatusText("");
  Redraw();
}

// ---------------------------------------------------------------------------------------------
// Results mode.

bool TMainForm::InResultsMode() const { return TBToolbar3->isVisibleTo(this); }

void TMainForm::MnKQNoilucClick() {
  TModel& m = Model();
  TProgramState& prog = Program();
  auto& connections = ViewState().ConnectionResults;
  connections = std::make_unique<TReadDataConjunction>();
  try {
    LoadConnectionResults(*connections, m.BaseName);
  } catch (const std::exception& e) {
    // A damaged file leaves the connection results empty; the results are shown all the same.
    ShowMessageBox(GetText(kMsgBrokenResultFile) + m.BaseName + ".con (" + e.what() + ")");
    *connections = TReadDataConjunction{};
  }
  prog.ResultsLoaded = 1;
  // A run without design or check leaves no displacement files: one message names the cases.
  std::string missing;
  const int count = std::min(m.LoadCaseCount, 255);
  for (int c = 1; c <= count; ++c) {
    const std::string number = std::to_string(c);
    if (!IsFile(CompanionOfBase(m.BaseName, ".c" + number))) {
      // The scratch file of an earlier model must not stand for this one.
      RemoveFile(ProgramFile(kChuyenviFile + number));
      missing += (missing.empty() ? "" : ", ") + number;
      continue;
    }
    PrepareDisplacementData(static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(count));
  }
  if (!missing.empty()) {
    prog.ShowDisplacedShape = 0;
    ShowMessageBox(kNoDisplacementFileText + missing);
  }
  LoadDesignResults();
  TBToolbar1->hide();
  TBToolbar3->show();
  Bt1CuasoClick();
  for (TGraphPoint& n : m.Nodes) n.Selected = 0;
  for (TGraphLine& b : m.Bars) b.Selected = 0;

  for (const char* name : kModelModeButtons)
    if (QAction* a = Item(name)) a->setVisible(false);
  Item("BtInAn")->setVisible(true);
  Item("ToolbarSep971")->setVisible(true);
  LabelTHT->clear();
  for (QAction* a : resultButtons_) a->setVisible(true);

  m.CurrentLoadCase = 1;
  m.Display.ShowBarLoads = 1;
  m.Display.ShowNodeLoads = 1;
  RestoreResultFlags({0, 0, 0, 0, 0});
  StopAnimation();
  KiemtraTool97();
  Redraw();
}

void TMainForm::MnReturnClick() {
  TModel& m = Model();
  TProgramState& prog = Program();
  for (const char* name : kModelModeButtons)
    if (QAction* a = Item(name)) a->setVisible(true);
  Item("BtInAn")->setVisible(true);
  Item("ToolbarSep971")->setVisible(true);
  for (QAction* a : resultButtons_) a->setVisible(false);
  prog.ShowForceDiagram = 0;
  prog.ShowDisplacedShape = 0;
  prog.ShowLoadValues = 0;
  prog.ShowDesignResults = 0;
  prog.ShowReactions = 0;
  for (TGraphPoint& n : m.Nodes) n.Selected = 0;
  for (TGraphLine& b : m.Bars) b.Selected = 0;
  m.Display.ShowLoadDiagram = 1;
  m.CurrentLoadCase = 0;
  LabelTHT->clear();
  TBToolbar1->show();
  TBToolbar3->hide();
  // Without the displaced shape the animation draws nothing: its timer has nothing to do.
  Timer1->stop();
  KiemtraTool97();
  Redraw();
}

void TMainForm::FileExit1Execute() {
  if (!InResultsMode()) {
    close();
    return;
  }
  TProgramState& prog = Program();
  prog.AnimationRunning = 0;
  prog.ResultsLoaded = 0;
  ViewState().ConnectionResults.reset();
  MnReturnClick();
  RestoreResultFlags({0, 1, 0, 0, 0});
  Model().CurrentLoadCase = 1;
  Redraw();
}

// ---------------------------------------------------------------------------------------------
// Result drawings.

TMainForm::ResultFlags TMainForm::SaveResultFlags() const {
  const TProgramState& p = Program();
  return {p.ShowForceDiagram, Model().Display.ShowLoadDiagram, p.ShowDisplacedShape,
          p.ShowDesignResults, p.ShowReactions};
}

void TMainForm::RestoreResultFlags(const ResultFlags& f) {
  TProgramState& p = Program();
  p.ShowForceDiagram = f.force;
  Model().Display.ShowLoadDiagram = f.load;
  p.ShowDisplacedShape = f.displaced;
  p.ShowDesignResults = f.design;
  p.ShowReactions = f.reactions;
}

void TMainForm::StopAnimation() {
  Program().AnimationRunning = 0;
  Timer1->stop();
}

bool TMainForm::PickResultCase(const std::function<void()>& flags, int title) {
  StopAnimation();
  const ResultFlags saved = SaveResultFlags();
  flags();
  if (!ShowResultDiagramOptions(this, title ? TextQ(title) : QString())) {
    RestoreResultFlags(saved);
    return false;
  }
  ShowLoadCaseLabel();
  return true;
}

void TMainForm::ShowLoadCaseLabel() {
  const TModel& m = Model();
  const int c = m.CurrentLoadCase;
  if (c >= 1 && c <= m.LoadCaseCount) LabelTHT->setText(QString::fromStdString(m.LoadCases[c].Name));
  else if (c == m.LoadCaseCount + 1) LabelTHT->setText(TextQ(kTextEnvelope).trimmed());
  else LabelTHT->clear();
}

void TMainForm::BtSodoKCClick() {
  StopAnimation();
  RestoreResultFlags({0, 0, 0, 0, 0});
  Program().ShowSectionLines = 0;
  Program().ShowLoadValues = 0;
  SetStatusText("");
  Redraw();
}

void TMainForm::bdTaiClick() {
  if (!PickResultCase([this] { RestoreResultFlags({0, 1, 0, 0, 0}); }, 0)) return;
  SetStatusText("");
  Redraw();
}

void TMainForm::mnBdChuyenViClick() {
  if (!PickResultCase([this] { RestoreResultFlags({0, 0, 1, 0, 0}); }, kTextPickerTitle)) return;
  SetStatusText(GetText(kTextNodeDiagram));
  Redraw();
}

void TMainForm::mnbdPhanLucClick() {
  if (!PickResultCase([this] { RestoreResultFlags({0, 0, 0, 0, 0}); }, kTextPickerTitle)) return;
  Program().ShowReactions = 1;
  SetStatusText(GetText(kTextNodeDiagram));
  Redraw();
}

void TMainForm::mnBdNLThanhClick() {
  if (!PickResultCase([this] { RestoreResultFlags({1, 0, 0, 0, 0}); }, kTextPickerTitle)) return;
  SetStatusText(GetText(kTextForceDiagram));
  Redraw();
}

void TMainForm::mnbdtkdamClick() {
  StopAnimation();
  RestoreResultFlags({0, 0, 0, 1, 0});
  SetStatusText(GetText(kTextDesignDiagram));
  Redraw();
}

void TMainForm::OpenReport(const char* extension) {
  OpenFileInEditor(CompanionOfBase(Model().BaseName, extension));
}

// ---------------------------------------------------------------------------------------------
// Animation and drawing viewer.

void TMainForm::BtAnimateClick() {
  TProgramState& prog = Program();
  if (!prog.ShowDisplacedShape) return;
  prog.AnimationRunning ^= 1;
  prog.ShowDisplacedShape = 1;
  if (prog.AnimationRunning) {
    TAnimationState& a = Animation();
    a.AnimationFrame = AnimationFrameCount(ViewSettings().AnimationPeriod);
    a.AnimationStep = a.AnimationFrame;
    a.Downwards = true;
    Timer1->start();
    Timer1Timer();
  } else {
    Timer1->stop();
    Redraw();
  }
}

void TMainForm::Timer1Timer() {
  // One frame per tick: from rest to the full displacement takes about one animation period.
  Timer1->setInterval(kAnimationFrameMs);
  const TProgramState& prog = Program();
  if (!prog.AnimationRunning || !prog.ShowDisplacedShape) return;
  TAnimationState& a = Animation();
  a.AnimationFrame = AnimationFrameCount(ViewSettings().AnimationPeriod);
  const int n = a.AnimationFrame;
  a.AnimationStep = std::clamp(a.AnimationStep, -n, n);
  const int loadCase = Model().CurrentLoadCase;
  if (ViewWindows().size() == 1) {
    if (TGraph3D* g = Graph[prog.ActiveView == 2 ? 2 : 1]) g->ShowAnimationFrame(loadCase, a.AnimationStep);
  } else {
    for (std::size_t v : {1u, 2u})
      if (Graph[v]) Graph[v]->ShowAnimationFrame(loadCase, a.AnimationStep);
  }
  a.AnimationStep = NextAnimationStep(a.AnimationStep, n, a.Downwards);
}

void TMainForm::MnKQBanveClick() {
  const std::string drawing = CompanionOfBase(Model().BaseName, ".dxf");
  if (!IsFile(drawing)) {
    ShowMessageBox(kNoDrawingText);
    return;
  }
  if (!StartDrawingViewer(drawing)) ShowMessageBox(kViewerFailedText);
}

}  // namespace vek
