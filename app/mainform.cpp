#include "app/mainform.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <system_error>

#include <QCloseEvent>
#include <QDir>
#include <QDockWidget>
#include <QGridLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QProgressBar>
#include <QStandardPaths>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QMouseEvent>
#include <QToolTip>
#include <QVBoxLayout>
#include <vector>

#include "app/about.h"
#include "app/childwin.h"
#include "app/commandtable.h"
#include "app/helpwindow.h"
#include "app/icons.h"
#include "common/companion.h"
#include "common/messagesink.h"
#include "common/platform/files.h"
#include "common/idtext.h"
#include "common/programdir.h"
#include "common/textfile.h"
#include "common/runlog.h"
#include "common/texts.h"
#include "common/thuvien.h"
#include "common/ui/dtopen.h"
#include "common/ui/formkit.h"
#include "common/ui/frmedittext.h"
#include "common/ui/savetarget.h"
#include "common/ui/untranslation.h"
#include "common/ui/vekdialog.h"
#include "common/vekini.h"
#include "model/globalmodel.h"
#include "model/modelchange.h"
#include "model/modelfile.h"
#include "model/modelupkeep.h"
#include "model/vekimport.h"
#include "common/userfiles.h"
#include "input/mnopendwg.h"
#include "loads/loadcases.h"
#include "run/rundriver.h"
#include "run/runjournal.h"
#include "run/ui/mntiendo.h"
#include "view/graph3d.h"
#include "view/resultdata.h"
#include "view/viewcommands.h"
#include "view/viewstate.h"

namespace vek {

TMainForm* MainForm = nullptr;
std::string MainCaptionText;

namespace {

// Text ids of the main window.
constexpr int kText3D = 41;
constexpr int kTextPlaneXY = 42;
constexpr int kTextPlaneXZ = 44;
constexpr int kTextPlaneYZ = 46;
constexpr int kTextNewCaption = 1200;
constexpr int kTextCaptionPrefix = 1201;
constexpr int kTextNoName = 1202;
constexpr int kTextFilter = 1203;
constexpr int kTextImportFilter = 1205;
constexpr int kTextImportOld = 1206;
constexpr int kTextImportDrawing = 16065;
constexpr int kTextStatusOpen = 1209;
constexpr int kTextStatusEdit = 1215;
constexpr int kTextOpenCaption = 1210;
constexpr int kTextStatusSave = 1211;
constexpr int kTextStatusSaveAs = 1212;
constexpr int kTextSaveAsCaption = 1213;
constexpr int kTextSaveBeforeOpen = 1216;
constexpr int kTextSaveOnClose = 1217;
constexpr int kTextCannotWrite = 2900;

// The main window's caption of a new model in Vietnamese (text 1200), for a table without it.
constexpr const char* kDefaultCaption =
    "VEK - Chương trình thiết kế khung thép tiền chế tiết diện chữ I";

// The editing menus that the lock disables.
constexpr const char* kEditingMenus[] = {"MnSodo",   "MnVatlieu", "MnDKBien",
                                         "MnPTdacbiet", "MnTaitrong", "MnThietke",
                                         "MnKtra",   "MnLienKet", "MnKienTruc"};

}  // namespace

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent) {
  setObjectName("MainForm");
  MainForm = this;
  unlockedIcon_ = ToolIcon("unlock");
  lockedIcon_ = ToolIcon("lock");

  MdiArea = new QMdiArea(this);
  MdiArea->setObjectName("MdiArea");
  MdiArea->setBackground(ColourOfNumber(11038776));
  setCentralWidget(MdiArea);
  connect(MdiArea, &QMdiArea::subWindowActivated, this, &TMainForm::OnSubWindowActivated);
  MdiArea->viewport()->installEventFilter(this);

  BuildCommandBars();
  BuildStatusArea();
  // The text editor's about box; the help buttons of the dialogs open the help window on their
  // topics.
  SetEditorAboutHandler([](QWidget* owner) {
    TfrmAbout about(owner);
    about.exec();
  });
  Timer1 = new QTimer(this);
  Timer1->setObjectName("Timer1");
  Timer1->setInterval(200);
  connect(Timer1, &QTimer::timeout, this, &TMainForm::Timer1Timer);
  SetHelpHandler([](int topic) { OpenHelpWindow(MainForm, topic); });
  // The file dialogs open beside the model, however it was opened (also from the command line).
  SetModelFolderSource([] {
    const std::string& name = Model().DataFileName;
    return name.empty() ? std::string() : std::filesystem::path(name).parent_path().string();
  });
  // No save of another kind writes over the model file.
  SetOpenModelSource([] { return Model().DataFileName; });
  FormCreate();

  InstallAppShell(this);
  // The one listener of the model's changes: the views and the tool window follow each change.
  SetModelChangeListener([this](ModelChange change) {
    Redraw();
    // An edit clears the analysed mark: the lock toggle and Results follow.
    if (change == ModelChange::Edit) ApplyLockState();
    else if (change != ModelChange::View) KiemtraTool97();
  });
}

TMainForm::~TMainForm() {
  // The view windows go while the window is whole (their views clear Graph as they go).
  FreeViewWindows();
  SetModelChangeListener(nullptr);
  if (&Shell() == this) InstallAppShell(nullptr);
  if (MainForm == this) MainForm = nullptr;
}

bool TMainForm::SaveModel() { return FileSaveItemClick(); }

void TMainForm::SetCaseLabelText(const std::string& text) {
  LabelTHT->setText(QString::fromStdString(text));
}

bool TMainForm::RunCommand(const std::string& name) {
  for (const CommandRow& r : CommandTable()) {
    if (!r.handler || name != r.name) continue;
    r.handler();
    return true;
  }
  const auto command = shellCommands_.find(name);
  if (command == shellCommands_.end()) return false;
  command->second();
  return true;
}

void TMainForm::SetCommandChecked(const char* name, bool on) {
  if (QAction* a = Item(name)) a->setChecked(on);
}

void TMainForm::SetCommandHint(const char* name, const std::string& hint) {
  QAction* a = Item(name);
  if (!a) return;
  a->setToolTip(QString::fromStdString(hint));
  a->setStatusTip(QString::fromStdString(hint));
  // A menu shows the tooltips that were set (the hints), not its items' captions; the status bar
  // shows the hint of a greyed item too, which the menu itself does not hover.
  for (QObject* o : a->associatedObjects())
    if (auto* menu = qobject_cast<QMenu*>(o)) {
      menu->setToolTipsVisible(true);
      menu->installEventFilter(this);
    }
}

bool TMainForm::AskRelativePoint(double& dx, double& dy, double& dz) {
  return RunTfrmNhapPT(this, dx, dy, dz, LengthUnitSuffix(Model()));
}

QAction* TMainForm::Item(const char* name) const {
  if (auto* a = findChild<QAction*>(name)) return a;
  if (auto* m = findChild<QMenu*>(name)) return m->menuAction();
  return nullptr;
}

void TMainForm::BuildStatusArea() {
  QStatusBar* area = statusBar();
  area->setObjectName("StatusArea");
  area->setSizeGripEnabled(false);
  StatusBar = new QLabel(area);
  StatusBar->setObjectName("StatusBar");
  StatusBar->setFrameShape(QFrame::Panel);
  StatusBar->setFrameShadow(QFrame::Sunken);
  Panel2 = new QLabel(area);
  Panel2->setObjectName("Panel2");
  Panel2->setFrameShape(QFrame::Panel);
  Panel2->setFrameShadow(QFrame::Sunken);
  Panel2->setAlignment(Qt::AlignCenter);
  Panel2->setMinimumWidth(110);
  ProgressBar = new QProgressBar(area);
  ProgressBar->setObjectName("ProgressBar");
  ProgressBar->setRange(0, 100);
  ProgressBar->setValue(0);
  ProgressBar->setTextVisible(false);
  ProgressBar->setFixedWidth(150);
  area->addWidget(StatusBar, 1);
  area->addPermanentWidget(Panel2);
  area->addPermanentWidget(ProgressBar);
}

void TMainForm::FormCreate() {
  // Language: the key NGONNGU of "Vek.ini"; Vietnamese without the file.
  const std::string ini = ConfigFileToRead(kVekIni);
  std::error_code ec;
  if (std::filesystem::exists(ini, ec)) {
    if (const auto value = ReadVekIniLanguage(ini)) {
      if (const std::uint8_t code = LanguageOfIniValue(*value)) LanguageCode = code;
    }
  } else {
    LanguageCode = kLanguageVietnamese;
  }
  TranslateNewForm();
  ShowUntaggedTexts();

  MRUList.Load(VekCfgPath());
  RefreshRecentFiles();
  for (QAction* a : modelGroup_) a->setEnabled(false);
  ResetModel();
  Tw97->hide();
  for (QAction* a : resultButtons_) a->setVisible(false);
  TProgramState& prog = Program();
  prog.ShowForceDiagram = 0;
  prog.ShowDisplacedShape = 0;
  prog.ShowDesignResults = 0;
  prog.ShowReactions = 0;
  SetDefaultConnectionSettings();
  Model().IsDesignProblem = 1;
  // The new model's caption in the user's language from the first paint.
  SetCaption(TextOr(kTextNewCaption, kDefaultCaption));
}

// ---------------------------------------------------------------------------------------------
// Shell services.

void TMainForm::SetStatusText(const std::string& text) {
  StatusBar->setText(QString::fromStdString(text));
}

void TMainForm::SetProgress(int value) { ProgressBar->setValue(std::clamp(value, 0, 100)); }

void TMainForm::SetUnitsPanelText(const std::string& text) {
  Panel2->setText(QString::fromStdString(text));
}

void TMainForm::Redraw() {
  const auto views = ViewWindows();
  if (views.size() == 1) {
    if (TGraph3D* g = ActiveGraph()) g->repaint();
  } else if (views.size() >= 2) {
    for (int n : {1, 2})
      if (Graph[static_cast<std::size_t>(n)]) Graph[static_cast<std::size_t>(n)]->repaint();
  }
}

void TMainForm::SetMouseMode(std::uint8_t mode) {
  const auto views = ViewWindows();
  if (views.size() == 1) {
    if (TGraph3D* g = ActiveGraph()) g->SetMouseControl(static_cast<TMouseControl>(mode));
  } else if (views.size() >= 2) {
    for (int n : {1, 2})
      if (TGraph3D* g = Graph[static_cast<std::size_t>(n)])
        g->SetMouseControl(static_cast<TMouseControl>(mode));
  }
}

void TMainForm::Active(std::uint8_t view) {
  const TProgramState& prog = Program();
  if (ViewWindows().size() != 2 || Model().Display.PickPending != 1 || view == prog.LastLeftView)
    return;
  QMdiSubWindow* current = MdiArea->activeSubWindow();
  for (QMdiSubWindow* w : MdiArea->subWindowList()) {
    if (w != current) {
      MdiArea->setActiveSubWindow(w);
      break;
    }
  }
  Program().ActiveView = view;
}

void TMainForm::SetFirstViewCaption(const std::string& caption) {
  const auto subs = MdiArea->subWindowList(QMdiArea::CreationOrder);
  if (subs.isEmpty()) return;
  // The caption is one of the views' texts: kept by its id, so that it follows the language.
  int id = 0;
  for (const int text : {kText3D, kTextPlaneXY, kTextPlaneXZ, kTextPlaneYZ})
    if (!id && GetText(text) == caption) id = text;
  SetViewCaption(subs.front(), id, id ? QString() : QString::fromStdString(caption));
}

void TMainForm::SetViewCaption(QMdiSubWindow* w, int id, const QString& addition) {
  w->setProperty("vekCaptionId", id);
  w->setProperty("vekCaptionAddition", addition);
  const QString caption = (id ? TextQ(id) : QString()) + addition;
  // The frame shows a title of its own: it does not follow the window's title once it has one,
  // and shows an older title when given an empty one (a text the table lacks).
  w->widget()->setWindowTitle(caption);
  w->setWindowTitle(caption.isEmpty() ? QStringLiteral(" ") : caption);
}

void TMainForm::KiemtraTool97() {
  if (!Tw97->isVisibleTo(this)) return;
  const TModel& m = Model();
  auto set = [this](int n, bool on) { SBt[static_cast<std::size_t>(n)]->setEnabled(on); };
  if (m.ModelLocked) {
    for (int n : {5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 18, 20}) set(n, false);
    return;
  }
  bool nodeSelected = false, barSelected = false;
  for (const auto& n : m.Nodes) nodeSelected = nodeSelected || n.Selected;
  for (const auto& b : m.Bars) barSelected = barSelected || b.Selected;
  for (int n : {3, 9, 18}) set(n, true);
  set(7, nodeSelected);
  for (int n : {5, 6, 8, 15}) set(n, barSelected);
  const bool barLoads = !m.Bars.empty() && SBt[8]->isEnabled() && m.CurrentLoadCase >= 1;
  for (int n : {10, 11, 12}) set(n, barLoads);
  set(13, !m.Nodes.empty() && SBt[7]->isEnabled() && m.CurrentLoadCase >= 1);
  set(14, m.LoadCaseCount > 0);
  set(20, m.Nodes.size() > 2 || !m.GridPoints.empty());
}

// ---------------------------------------------------------------------------------------------
// View windows.

QList<TMDIChild*> TMainForm::ViewWindows() const {
  QList<TMDIChild*> out;
  for (QMdiSubWindow* w : MdiArea->subWindowList(QMdiArea::CreationOrder))
    if (auto* c = qobject_cast<TMDIChild*>(w->widget())) out.push_back(c);
  return out;
}

TMDIChild* TMainForm::CreateMDIChild(const std::string&) {
  const auto number = static_cast<std::uint8_t>(ViewWindows().size() + 1);
  auto* child = new TMDIChild(number);

  VekIniSettings& s = ViewSettings();
  const std::string ini = ConfigFileToRead(kVekIni);
  if (ViewSettingsHeld()) {
    // Settings that could not be written hold for this run.
  } else if (const auto read = ReadVekIni(ini)) {
    s = *read;
    // The language of the file takes effect for the forms created from now on.
    if (read->Language != 0 && !LanguageHeld()) LanguageCode = read->Language;
  } else {
    s = ParseVekIni(DefaultVekIniBytes());
    // A folder where the file cannot be written keeps the defaults.
    WriteDefaultVekIni(WritableConfigFile(kVekIni));
  }
  QPalette pal = child->palette();
  pal.setColor(QPalette::Window, ColourOfNumber(s.ViewBackgroundColor));
  child->setPalette(pal);

  QMdiSubWindow* sub = MdiArea->addSubWindow(child);
  sub->setObjectName(QStringLiteral("ViewWindow%1").arg(number));
  SetViewCaption(sub, kText3D);
  sub->setAttribute(Qt::WA_DeleteOnClose);
  sub->setWindowIcon(ToolIcon("frame"));
  sub->show();
  return child;
}

TGraph3D* TMainForm::AttachView(TMDIChild* child, std::uint8_t number) {
  auto* view = new TGraph3D(child);
  view->SetCaption(std::to_string(number));
  child->SetView(view);
  Graph[number] = view;
  connect(view, &QObject::destroyed, this, [this, number, view] {
    if (Graph[number] == view) Graph[number] = nullptr;
  });
  connect(child->Exit1, &QAction::triggered, this, [] { ClearMousecontrol(); });
  connect(child->ZoomAll, &QAction::triggered, Item("BtZoomAll"), &QAction::trigger);
  connect(child->ZoomPre, &QAction::triggered, this, [] { BtZoomPreClick(); });
  connect(child->ZoomPan, &QAction::triggered, this, [] { BtZoomPanClick(); });
  connect(child->ZoomRotate, &QAction::triggered, this, [] { BtZoomRotateClick(); });
  connect(child->ZoomWin, &QAction::triggered, this, [] { BtZoomWinClick(); });
  return view;
}

void TMainForm::FreeViewWindows() {
  for (QMdiSubWindow* w : MdiArea->subWindowList()) delete w;
  Graph = {};
}

void TMainForm::TileVertically() {
  tiling_ = Tiling::Vertical;
  const auto subs = MdiArea->subWindowList(QMdiArea::CreationOrder);
  if (subs.isEmpty()) return;
  const QRect area = MdiArea->viewport()->rect();
  const int n = static_cast<int>(subs.size());
  const int w = area.width() / n;
  for (int i = 0; i < n; ++i) {
    subs[i]->showNormal();
    subs[i]->setGeometry(i * w, 0, i == n - 1 ? area.width() - i * w : w, area.height());
  }
}

void TMainForm::TileHorizontally() {
  tiling_ = Tiling::Horizontal;
  const auto subs = MdiArea->subWindowList(QMdiArea::CreationOrder);
  if (subs.isEmpty()) return;
  const QRect area = MdiArea->viewport()->rect();
  const int n = static_cast<int>(subs.size());
  const int h = area.height() / n;
  for (int i = 0; i < n; ++i) {
    subs[i]->showNormal();
    subs[i]->setGeometry(0, i * h, area.width(), i == n - 1 ? area.height() - i * h : h);
  }
}

void TMainForm::FollowViewArea() {
  // Tiled views take the new area's share and show the whole frame again; cascaded ones are
  // left where the user has them.
  if (tiling_ == Tiling::Vertical) TileVertically();
  else if (tiling_ == Tiling::Horizontal) TileHorizontally();
  else return;
  for (TGraph3D* g : {Graph[1], Graph[2]})
    if (g) {
      g->ZoomToFit(20);
      g->update();
    }
}

void TMainForm::OnSubWindowActivated(QMdiSubWindow* w) {
  if (!w) return;
  if (auto* c = qobject_cast<TMDIChild*>(w->widget())) Program().ActiveView = c->ViewNumber();
}

void TMainForm::Bt1CuasoClick() {
  if (ViewWindows().size() == 1) return;
  FreeViewWindows();
  AttachView(CreateMDIChild("1"), 1);
  Program().ActiveView = 1;
  Program().LastLeftView = 1;
  TileVertically();
  Graph[1]->ZoomToFit(20);
  Model().ModelPlane = "XZ";
  ViewPlaneXZ();
  BtZoomAllClick();
}

void TMainForm::Bt2CuasoClick() {
  if (ViewWindows().size() == 2) return;
  FreeViewWindows();
  AttachView(CreateMDIChild("1"), 1);
  TMDIChild* second = CreateMDIChild("2");
  AttachView(second, 2);
  TileVertically();
  for (QMdiSubWindow* w : MdiArea->subWindowList())
    if (w->widget() == second) MdiArea->setActiveSubWindow(w);
  Program().ActiveView = 2;
  Program().LastLeftView = 2;
  Graph[1]->ZoomToFit(20);
  Graph[2]->ZoomToFit(20);
  // A model whose nodes share one plane is shown in that plane; another keeps the 3-D angles.
  RunPlanePreset();
  if (!Model().ModelPlane.empty()) BtZoomAllClick();
}

TGraph3D* TMainForm::ActiveGraph() const { return Graph[Program().ActiveView == 2 ? 2 : 1]; }

void TMainForm::SetActiveCaption(int id, const std::string& level) {
  // The window of the active view (the one the presets turn).
  const std::uint8_t active = Program().ActiveView == 2 ? 2 : 1;
  QMdiSubWindow* w = nullptr;
  for (QMdiSubWindow* sub : MdiArea->subWindowList())
    if (auto* c = qobject_cast<TMDIChild*>(sub->widget()); c && c->ViewNumber() == active) w = sub;
  if (w) SetViewCaption(w, id, QString::fromStdString(level));
}

void TMainForm::RunPlanePreset() {
  const std::string& plane = Model().ModelPlane;
  if (plane == "XY") ViewPlaneXY();
  else if (plane == "XZ") ViewPlaneXZ();
  else if (plane == "YZ") ViewPlaneYZ();
}

void TMainForm::ViewPlaneXY() {
  const std::string& level = ViewState().PlaneLevelXY;
  SetActiveCaption(level.empty() ? kTextPlaneXY : kTextPlaneXY + 1, level);
  if (TGraph3D* g = ActiveGraph()) {
    g->SetTheta(90);
    g->SetPhi(270);
    g->repaint();
  }
}

void TMainForm::ViewPlaneXZ() {
  const std::string& level = ViewState().PlaneLevelXZ;
  SetActiveCaption(level.empty() ? kTextPlaneXZ : kTextPlaneXZ + 1, level);
  if (TGraph3D* g = ActiveGraph()) {
    g->SetTheta(90);
    g->SetPhi(0);
    g->repaint();
  }
}

void TMainForm::ViewPlaneYZ() {
  const std::string& level = ViewState().PlaneLevelYZ;
  SetActiveCaption(level.empty() ? kTextPlaneYZ : kTextPlaneYZ + 1, level);
  if (TGraph3D* g = ActiveGraph()) {
    g->SetTheta(0);
    g->SetPhi(0);
    g->repaint();
  }
}

void TMainForm::BtZoom3DClick() {
  SetActiveCaption(kText3D);
  if (TGraph3D* g = ActiveGraph()) {
    g->SetTheta(60);
    g->SetPhi(330);
    g->repaint();
  }
  ViewPlaneXZ();
}

void TMainForm::BtZoomAllClick() {
  Model().Display.MouseStage = 0;
  if (TGraph3D* g = ActiveGraph()) {
    g->ZoomToFit(20);
    g->repaint();
  }
}

// ---------------------------------------------------------------------------------------------
// Model commands.

void TMainForm::SetCaption(const std::string& caption) {
  MainCaptionText = caption;
  setWindowTitle(QString::fromStdString(caption));
}

void TMainForm::SwitchLanguage(std::uint8_t table, std::uint8_t languageCode) {
  // Which of its captions the window shows is found in the table in force before the switch:
  // a new model's (or the start-up caption), the unnamed model's, or a file's with its name.
  int caption = 0;
  std::string fileName;
  const std::string prefix = GetText(kTextCaptionPrefix);
  if (MainCaptionText == kDefaultCaption || MainCaptionText == GetText(kTextNewCaption)) {
    caption = kTextNewCaption;
  } else if (MainCaptionText == GetText(kTextNoName)) {
    caption = kTextNoName;
  } else if (!prefix.empty() && MainCaptionText.starts_with(prefix)) {
    caption = kTextCaptionPrefix;
    fileName = MainCaptionText.substr(prefix.size());
  }
  // The load case label of the model's bar, made again in the new language.
  const bool caseLabel = LabelTHT->text().toStdString() == LoadCaseLabelText();
  SetLanguage(table);
  LanguageCode = languageCode;
  ShowUntaggedTexts();
  if (caption != 0) SetCaption(GetText(caption) + fileName);
  // The views' captions, by the texts they were given.
  for (QMdiSubWindow* w : MdiArea->subWindowList())
    if (const int id = w->property("vekCaptionId").toInt())
      SetViewCaption(w, id, w->property("vekCaptionAddition").toString());
  if (!Panel2->text().isEmpty()) SetUnitsPanelText(UnitsPanelText());
  if (caseLabel) SetCaseLabelText(LoadCaseLabelText());
  // What the views write into their pictures (a result view's title) in the new language.
  Redraw();
}

void TMainForm::RefreshRecentFiles() {
  for (QAction* a : recentItems_) delete a;
  recentItems_.clear();
  int k = 0;
  for (const std::string& path : MRUList.Items()) {
    auto* a = new QAction(QStringLiteral("&%1 ").arg(++k) + QString::fromStdString(path), this);
    a->setObjectName(QStringLiteral("TBMRUListItem%1").arg(k));
    connect(a, &QAction::triggered, this, [this, path] { MRUListClick(path); });
    MnTep->insertAction(recentSeparator_, a);
    recentItems_.push_back(a);
  }
}

bool TMainForm::AskSaveFirst() {
  if (!Model().Modified) return true;
  // Save, don't save, or cancel: the command then ends with the model and the window as they were.
  const SaveAnswer answer = AskSave(GetText(kTextSaveBeforeOpen));
  if (answer == SaveAnswer::Cancel) return false;
  // A model that could not be saved is not given up.
  return answer == SaveAnswer::DontSave || FileSaveItemClick();
}

TfmOpen& TMainForm::FileDialog() {
  if (fmOpen) return *fmOpen;
  if (!ownDialog_) ownDialog_ = std::make_unique<TfmOpen>();
  return *ownDialog_;
}

void TMainForm::FileOpenItemClick() {
  if (!AskSaveFirst()) return;
  SetStatusText(GetText(kTextStatusOpen));
  TfmOpen& dlg = FileDialog();
  dlg.setWindowTitle(TextQ(kTextOpenCaption));
  dlg.bbOK->setText(TextQ(23));
  dlg.bbCancel->setText(TextQ(22));
  dlg.SetFilter(GetText(kTextFilter));
  if (dlg.exec() != QDialog::Accepted) {
    SetStatusText("");
    return;
  }
  OpenModelPath(dlg.FileName);
}

bool TMainForm::MRUListClick(const std::string& fileName) {
  if (!AskSaveFirst()) return false;
  return OpenModelPath(fileName);
}

bool TMainForm::OpenModelPath(const std::string& fileName) {
  // A link another user put in place of the model is not followed, as a run from the command
  // line does not follow it: the window opens the model by the name it is given (the open dialog,
  // the recent files, the command line) and its runs are over the file that name leads to.
  if (const std::string why = WhyModelLinkIsNotFollowed(fileName); !why.empty()) {
    ShowMessageBox(why + "; the model was not opened");
    SetStatusText("");
    return false;
  }
  SetStatusText(GetText(kTextStatusOpen));
  // A model open in another window is not opened here: the last save would silently win.
  ModelLock lock;
  const bool sameFile = ModelLockFile(fileName) == modelLock_.File();
  if (ModelLockHolder holder; !sameFile && !lock.Take(fileName, &holder)) {
    ShowMessageBox(ModelHeldText(fileName, holder));
    SetStatusText("");
    return false;
  }
  // A run of the model killed before its end is rolled back (or completed) first.
  // The recovery's line as a sentence in its box (the log keeps it as a log line).
  if (std::string line = Say(RecoverInterruptedRun(fileName)); !line.empty()) {
    if (line[0] >= 'a' && line[0] <= 'z') line[0] = static_cast<char>(line[0] - 'a' + 'A');
    if (line.back() != '.') line += '.';
    ShowMessageBox(line);
  }
  // A file that does not read leaves the model that was open. The model is the file the path
  // leads to (links followed): its runs keep their journal and files beside it, as its lock.
  if (!OpenModelFile(ResolvedModelPath(fileName), ShowInShell())) {
    SetStatusText("");
    return false;
  }
  // A link of another user's that is followed is said in the model's runs' logs.
  NoteModelLink(fileName);
  if (!sameFile) modelLock_ = std::move(lock);
  fileNotRead_ = false;
  MRUList.Add(fileName);
  MRUList.Save(VekCfgPath());
  RefreshRecentFiles();
  LoadSequence();
  SetStatusText("");
  return true;
}

void TMainForm::CapNhat() {
  TModel& m = Model();
  for (QAction* a : modelGroup_) a->setEnabled(true);
  for (const char* name : {"BtZoomUp", "BtZoomDown", "MnKetqua"}) Item(name)->setEnabled(false);
  Item("BtKhoa")->setIcon(unlockedIcon_);
  Item("BtKhoa")->setProperty("ImageIndex", 31);
  ViewState().SelectionHistory.clear();
  SetCaption(GetText(kTextCaptionPrefix) + m.DataFileName + "]");
  // The current load case from the open on.
  SetCaseLabelText(LoadCaseLabelText());
  SetUnitsPanelText(UnitsPanelText());
}

void TMainForm::ApplyDesignOrCheckMenu() {
  const TModel& m = Model();
  Item("MnThietke")->setEnabled(m.IsDesignProblem != 0);
  Item("MnKtra")->setEnabled(m.IsDesignProblem == 0);
}

bool TMainForm::DoclaiSL() {
  TModel& m = Model();
  // A file that no longer reads leaves the model as it was before the re-read.
  const bool read = OpenModelFile(m.DataFileName, ShowInShell());
  // The model no longer is what its file holds: it is not written over that file unasked.
  fileNotRead_ = !read;
  CapNhat();
  ApplyDesignOrCheckMenu();
  m.ModelLocked = m.AnalysisPassed ? 1 : 0;
  ApplyLockState();
  SetStatusText("");
  return read;
}

void TMainForm::LoadSequence(bool lock) {
  TModel& m = Model();
  // Each step below would draw the open views again: they are drawn once, at the end.
  std::vector<QPointer<TGraph3D>> held;
  for (TGraph3D* g : {Graph[1], Graph[2]})
    if (g && g->updatesEnabled()) {
      g->setUpdatesEnabled(false);
      held.emplace_back(g);
    }
  CapNhat();
  ApplyDesignOrCheckMenu();
  if (lock) {
    // The lock command inverts it: a model with a finished analysis opens locked.
    m.ModelLocked = m.AnalysisPassed ? 0 : 1;
    BtKhoaClick();
  }
  Tw97->setVisible(m.Display.ShowToolbar != 0);

  const auto views = ViewWindows();
  if (views.isEmpty()) {
    Bt1CuasoClick();
  } else {
    const std::uint8_t active = views.size() == 1 ? 1 : 2;
    for (std::uint8_t n = 1; n <= active; ++n)
      if (TGraph3D* g = Graph[n]) {
        g->ZoomToFit(20);
        g->repaint();
      }
    Program().ActiveView = active;
    Program().LastLeftView = active;
  }
  // The plane the nodes share, or the 3-D angles (which end in the XZ plane), then zoom all.
  if (Model().ModelPlane.empty()) BtZoom3DClick();
  else RunPlanePreset();
  BtZoomAllClick();
  KiemtraTool97();
  SetCaption(GetText(kTextCaptionPrefix) + m.DataFileName + "]");
  for (const QPointer<TGraph3D>& g : held)
    if (g) g->setUpdatesEnabled(true);  // schedules the one drawing
}

void TMainForm::ApplyLockState() {
  const TModel& m = Model();
  const bool locked = m.ModelLocked != 0;
  for (const char* name : kEditingMenus) Item(name)->setEnabled(!locked);
  if (!locked) {
    Item("MnThietke")->setEnabled(m.IsDesignProblem != 0);
    Item("MnKtra")->setEnabled(m.IsDesignProblem == 0);
  }
  // Results are those of the model as it stands: only after an accepted run that no edit has
  // followed (any edit clears the mark). Until then the lock gives nothing to see and stays
  // greyed, except to unlock a locked model.
  Item("MnKetqua")->setEnabled(locked && m.AnalysisPassed != 0);
  Item("BtKhoa")->setEnabled(locked || m.AnalysisPassed != 0);
  Item("BtKhoa")->setIcon(locked ? lockedIcon_ : unlockedIcon_);
  Item("BtKhoa")->setProperty("ImageIndex", locked ? 32 : 31);
  KiemtraTool97();
}

bool TMainForm::FileSaveItemClick() {
  SetStatusText(GetText(kTextStatusSave));
  TModel& m = Model();
  bool saved = false;
  if (m.DataFileName.empty() || fileNotRead_) {
    saved = FileSaveAsItemClick();
  } else if (WriteModelAs(m.DataFileName)) {
    // Only a model that is on the disk is no longer modified.
    m.Modified = 0;
    saved = true;
  }
  SetStatusText("");
  return saved;
}

bool TMainForm::WriteModelAs(const std::string& path) {
  if (ModelLockFile(path) == modelLock_.File()) return WriteModelFile(path);
  ModelLock lock;
  if (ModelLockHolder holder; !lock.Take(path, &holder)) {
    ShowMessageBox(ModelHeldText(path, holder));
    return false;
  }
  if (!WriteModelFile(path)) return false;
  modelLock_ = std::move(lock);
  return true;
}

std::string TMainForm::SaveAsFolder() const {
  // A model's own folder; for a new model the folder of the last model opened or saved, then the
  // user's documents folder (never the program's).
  const std::string& name = Model().DataFileName;
  std::vector<std::string> candidates;
  if (!name.empty()) candidates.push_back(std::filesystem::path(name).parent_path().string());
  if (!MRUList.Items().empty())
    candidates.push_back(std::filesystem::path(MRUList.Items().front()).parent_path().string());
  candidates.push_back(
      QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).toStdString());
  candidates.push_back(QDir::homePath().toStdString());
  for (const std::string& folder : candidates) {
    std::error_code ec;
    if (!folder.empty() && std::filesystem::is_directory(folder, ec)) return folder;
  }
  return QDir::homePath().toStdString();
}

bool TMainForm::FileSaveAsItemClick() {
  SetStatusText(GetText(kTextStatusSaveAs));
  TModel& m = Model();
  TfmOpen& dlg = FileDialog();
  dlg.setWindowTitle(TextQ(kTextSaveAsCaption));
  dlg.bbOK->setText(TextQ(12));
  dlg.bbCancel->setText(TextQ(22));
  dlg.SetFilter(GetText(kTextFilter));
  dlg.SetDirectory(SaveAsFolder());
  // The model's own file takes it without a question; another model file is asked about.
  const auto target = [](const std::string& chosen) {
    return StripExtension(chosen, ".VEF") + ".vef";
  };
  dlg.PrepareSave(std::filesystem::path(m.DataFileName).filename().string(), m.DataFileName,
                  target);
  bool saved = false;
  while (!saved && dlg.exec() == QDialog::Accepted) {
    // The new name is taken only once the model is written under it: a name that cannot be
    // written leaves the file name, the caption and the recent files as they were.
    const std::string base = StripExtension(dlg.FileName, ".VEF");
    const std::string path = base + ".vef";
    if (WriteModelAs(path)) {
      saved = true;
      fileNotRead_ = false;
      m.BaseName = base;
      m.DataFileName = path;
      MRUList.Add(m.DataFileName);
      MRUList.Save(VekCfgPath());
      RefreshRecentFiles();
    } else {
      // A name that cannot be written (its message said why): the dialog again, in the folder
      // typed with the same name, for another.
      std::error_code ec;
      if (const std::string folder = std::filesystem::path(path).parent_path().string();
          std::filesystem::is_directory(folder, ec))
        dlg.SetDirectory(folder);
      dlg.PrepareSave(std::filesystem::path(path).filename().string(), m.DataFileName, target);
    }
  }
  if (saved) {
    SetCaption(GetText(kTextCaptionPrefix) + m.DataFileName + "]");
  } else {
    SetCaption(m.DataFileName.empty() ? GetText(kTextNoName)
                                      : GetText(kTextCaptionPrefix) + m.DataFileName + "]");
  }
  SetStatusText("");
  return saved;
}

void TMainForm::MnSuatepClick() {
  SetStatusText(GetText(kTextStatusEdit));
  TModel& m = Model();
  if (fileNotRead_) {
    // The file holds what the model does not: it is shown as it stands.
    EditModelFile(m.DataFileName);
  } else if (m.Modified) {
    // Unsaved edits are written only after a yes; without it the file is shown as it stands.
    const SaveAnswer answer = AskSave(GetText(kTextSaveOnClose));
    if (answer == SaveAnswer::Save ? FileSaveItemClick()
                                   : answer == SaveAnswer::DontSave && !m.BaseName.empty())
      EditModelFile(m.BaseName + ".vef");
  } else if (!m.BaseName.empty() || FileSaveAsItemClick()) {
    // A model without a name that gets none is not written anywhere.
    WriteModelFile(m.BaseName + ".vef");
    EditModelFile(m.BaseName + ".vef");
  }
  SetStatusText("");
}

void TMainForm::EditModelFile(const std::string& path) {
  const TFrmEditText* before = FrmEditText.data();
  OpenFileInEditor(path);
  // Only a window of its own on the model file reads the model again when it closes, not an
  // earlier window or another file chosen in its place.
  TFrmEditText* editor = FrmEditText.data();
  if (!editor || editor == before || editor->EditFileName != path) return;
  editor->ReloadModelOnClose = true;
  connect(editor, &TFrmEditText::ModelFileClosed, this, [this] { DoclaiSL(); });
}

namespace {

// The refusal of an import whose model file another window or run holds: the import writes the
// model beside its source, so the user closes the model there (no other name to choose).
std::string ImportOntoHeldText(const std::string& target, const ModelLockHolder& holder) {
  if (holder.otherName) return FormatText(18877, {target});
  const std::string lock = ModelLockFile(target);
  if (holder.unreadable) return FormatText(18876, {target, lock});
  return FormatText(18875, {target, holder.user, holder.host, std::to_string(holder.pid), lock});
}

}  // namespace

bool TMainForm::MayImportOnto(const std::string& target) {
  // A model another window or a run holds is refused before any question and before anything is
  // read; this window's own model file is replaced only after a yes.
  if (ModelLockFile(target) != modelLock_.File()) {
    if (ModelLockHolder holder; ModelHeld(target, &holder)) {
      ShowMessageBox(ImportOntoHeldText(target, holder));
      return false;
    }
  }
  return IsSameFile(target, Model().DataFileName) ? AskReplaceFile(target) : MayWriteFile(target);
}

void TMainForm::mnImportVEKClick() {
  if (!AskSaveFirst()) return;
  SetStatusText(GetText(kTextImportOld));
  TfmOpen& dlg = FileDialog();
  dlg.setWindowTitle(TextQ(kTextImportOld));
  dlg.bbOK->setText(TextQ(23));
  dlg.bbCancel->setText(TextQ(22));
  dlg.SetFilter(GetText(kTextImportFilter));
  // The imported model takes the open one's place in a model file beside the older one: the
  // dialog takes a file only when that model file may be written (a refusal or a No keeps it
  // open for another file).
  dlg.PrepareImport([this](const std::string& chosen) {
    return MayImportOnto(StripExtension(chosen, ".VEK") + ".vef");
  });
  // The model is given up only for a file chosen and read.
  if (dlg.exec() != QDialog::Accepted) {
    SetStatusText("");
    return;
  }
  TModel& m = Model();
  const std::string base = StripExtension(dlg.FileName, ".VEK");
  try {
    ImportOldReleaseFile(FindOldReleaseFile(base + ".vek"));
  } catch (const OldReleaseImportError& e) {
    ShowMessageBox(e.what());
    SetStatusText("");
    return;
  }
  m.BaseName = base;
  m.DataFileName = base + ".vef";
  SaveImportedModel();
  LoadSequence(false);
  SetStatusText("");
}

void TMainForm::MnImportDWGClick() {
  if (!AskSaveFirst()) return;
  SetStatusText(GetText(kTextImportDrawing));
  // The model is given up only for a drawing chosen and read; a model file another window holds
  // is refused before the drawing is read.
  if (!ImportDrawingLines(this, [this](const std::string& target) {
        if (ModelLockFile(target) == modelLock_.File()) return true;
        ModelLockHolder holder;
        if (!ModelHeld(target, &holder)) return true;
        ShowMessageBox(ImportOntoHeldText(target, holder));
        return false;
      })) {
    SetStatusText("");
    return;
  }
  SaveImportedModel();
  Model().ModelPlane = "XZ";
  LoadSequence(false);
  SetStatusText("");
}

void TMainForm::SaveImportedModel() {
  TModel& m = Model();
  // The new model is saved under its own name, whatever became of the file of the one before.
  fileNotRead_ = false;
  if (FileSaveItemClick()) {
    // The model as its new file holds it: counters, defaults and the grid.
    OpenModelFile(m.DataFileName, ShowInShell());
  } else {
    m.Modified = 1;
  }
}

void TMainForm::aboutClick() {
  TfrmAbout about(this);
  about.exec();
}

// ---------------------------------------------------------------------------------------------
// Events.

void TMainForm::closeEvent(QCloseEvent* e) {
  if (Model().Modified) {
    const SaveAnswer answer = AskSave(GetText(kTextSaveOnClose));
    // Cancel, or a model that could not be saved: the window and the model stay.
    if (answer == SaveAnswer::Cancel || (answer == SaveAnswer::Save && !FileSaveItemClick())) {
      e->ignore();
      return;
    }
  }
  RemoveFile(ProgramFile(kVekErr));
  RemoveFile(ProgramFile(kVekEnd));
  modelLock_.Release();
  e->accept();
}

bool TMainForm::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() == QEvent::Resize && watched == MdiArea->viewport()) FollowViewArea();
  if (e->type() == QEvent::MouseMove) {
    if (auto* menu = qobject_cast<QMenu*>(watched)) {
      const QAction* a = menu->actionAt(static_cast<QMouseEvent*>(e)->position().toPoint());
      if (a && !a->isEnabled()) {
        if (a->statusTip().isEmpty()) statusBar()->clearMessage();
        else statusBar()->showMessage(a->statusTip());
      }
    }
  }
  // A hint "short|long" shows its short part.
  if (e->type() == QEvent::ToolTip) {
    if (auto* b = qobject_cast<QToolButton*>(watched); b && b->defaultAction()) {
      const QString tip = b->defaultAction()->toolTip();
      if (tip.contains(QLatin1Char('|'))) {
        QToolTip::showText(static_cast<QHelpEvent*>(e)->globalPos(),
                           tip.section(QLatin1Char('|'), 0, 0), b);
        return true;
      }
    }
  }
  return QMainWindow::eventFilter(watched, e);
}

}  // namespace vek
