// The main window of VEK2005: the frame of the multiple-document interface whose bars run every
// command (the commands are their subsystems'; the window keeps the file, view-window, language,
// help, lock and results-mode commands). It holds the two menu bars (model mode and results mode, one shown at a time), the
// command toolbar, the editing tool window Tw97, the status area (status text, units panel,
// progress bar) and the view windows of the model. It is the program's AppShell: the rest of the
// program shows status texts and progress through it and asks it to repaint the views.
//
// It starts without a model: the model command group is disabled and no view window is open. A
// model opened from a file enables the group and opens the first view window. Closing the window
// asks whether to save a modified model; a model whose save fails or gets no name keeps the
// window open.
#pragma once
#include <array>
#include <functional>
#include <map>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <QIcon>
#include <QList>
#include <QMainWindow>

#include "app/mrulist.h"
#include "common/modellock.h"
#include "common/ui/appshell.h"

class QAction;
class QDockWidget;
class QKeySequence;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QMenuBar;
class QProgressBar;
class QToolBar;
class QTimer;
class QToolButton;

namespace vek {

class TfmOpen;
struct TReadDataConjunction;
class TMDIChild;
class TGraph3D;
struct TModel;

class TMainForm : public QMainWindow, public AppShell {
  Q_OBJECT

 public:
  // Builds the window and runs its start-up (language from "Vek.ini", recent files, an empty
  // model, the model command group disabled). Installs itself as the program's shell and as the
  // save command of the run's windows.
  explicit TMainForm(QWidget* parent = nullptr);
  ~TMainForm() override;

  // AppShell.
  void SetStatusText(const std::string& text) override;
  void SetProgress(int value) override;
  void SetUnitsPanelText(const std::string& text) override;
  void Redraw() override;
  void KiemtraTool97() override;
  void SetMouseMode(std::uint8_t mode) override;
  // The save command; the commands of the bars and the detail dialogs of the views by name; the
  // relative-coordinate dialog over the window.
  bool SaveModel() override;
  bool HasSaveCommand() const override { return true; }
  void SetCaseLabelText(const std::string& text) override;
  bool RunCommand(const std::string& name) override;
  bool AskRelativePoint(double& dx, double& dy, double& dz) override;
  QWidget* Window() override { return this; }
  void SetCommandEnabled(const char* name, bool on) override;
  void SetCommandChecked(const char* name, bool on) override;
  void SetCommandHint(const char* name, const std::string& hint) override;
  bool OfferSave() override { return AskSaveFirst(); }

  // The mouse entered view `view`: with two view windows and a two-point pick pending, the other
  // window becomes the active one.
  void Active(std::uint8_t view) override;
  // The caption of the first view window.
  void SetFirstViewCaption(const std::string& caption) override;

  // View windows. CreateMDIChild opens one (reading or writing "Vek.ini") and returns it.
  TMDIChild* CreateMDIChild(const std::string& name);
  void Bt1CuasoClick();
  void Bt2CuasoClick();
  void TileVertically();
  void TileHorizontally();
  QList<TMDIChild*> ViewWindows() const;
 public slots:
  // View commands on the active view: the plane presets (angles and window caption; the 3-D
  // preset ends in the XZ plane) and zoom all (zoom to fit, repaint).
  void ViewPlaneXY();
  void ViewPlaneXZ();
  void ViewPlaneYZ();
  void BtZoom3DClick();
  void BtZoomAllClick();
  // The whole-model view: every node, grid point and bar visible in the active view, zoomed to
  // fit.
  void MnXemToanboClick();
  // The view-region dialog, then the preset of the plane chosen last.
  void VungNhinClick();
  // The plane steps of the active view to the next level of nodes above or below.
  void BtZoomUpClick();
  void BtZoomDownClick();

 public:
  // Graph[n]: the view of view window n (1 or 2), nullptr when it is not open.
  std::array<TGraph3D*, 3> Graph{};

 public slots:
  // Model commands. FileSaveItemClick is true when the model was written.
  bool FileSaveItemClick();
  bool FileSaveAsItemClick();
  void FileOpenItemClick();
  // Opens a model file as the recent-file command does; true when it was read. A file that does
  // not read is reported and the model that was open stays.
  bool MRUListClick(const std::string& fileName);
  // Imports a data file of the older release: the model is replaced only once the chosen file
  // has been read; it is then saved as BaseName + ".vef" and shown as an opened model.
  void mnImportVEKClick();
  // Starts a model from the lines of a DXF drawing: the model is replaced only once a drawing was
  // read; it is then saved beside the drawing as its base name + ".vef", read back and shown in
  // the XZ plane.
  void MnImportDWGClick();
  // Saves the model and opens its file in a text editor window. An unnamed model that gets no
  // name ends the command; a model whose file did not read back is not written first.
  void MnSuatepClick();
  // Reads the model file again (after an outside edit); a file that does not read leaves the
  // model as it was. The views keep their zoom. True when the file was read.
  bool DoclaiSL();

 public:
  void aboutClick();
  // New model: a modified model is offered for saving first (a save that fails ends the
  // command); the units dialog's OK empties the model, which keeps the units, and shows it.
  void FileNewItemClick();
  void BtNewClick();
  // Display options and colours: the dialogs, then the views take the result.
  void BtThamsoClick();
  void BtCauhinhClick();
  // Output, language and help: print, bitmap and DXF export of the active view (nothing without
  // a view window), the Vietnamese and English user interface (stored in "Vek.ini"), the help
  // window on its contents.
  void RamayInClick();
  void RabmpClick();
  void RadxfClick();
  void MnVietNamClick();
  void MnAnhClick();
  void helpClick();
  // Help > Getting started: the first frame's guide in the help window.
  void gettingStartedClick();

  // Lock, run and results modes. The lock toggles ModelLocked: locked, the nine editing menus
  // are disabled and the results submenu enabled (lock picture 32); unlocked the reverse (31).
  void BtKhoaClick();
  // Enters the results mode: the connection results, the displacement data of every load case
  // (missing displacement files reported in one message), the design results, the results menu
  // bar and buttons, load case 1 with its loads.
  void MnKQNoilucClick();
  // Leaves the results mode for the model menu bar; the model stays locked.
  void MnReturnClick();
  // Exit: in the results mode back to the model mode, otherwise closes the window.
  void FileExit1Execute();
  bool InResultsMode() const;
  // The lock button's picture: 31 unlocked, 32 locked.
  int LockPicture() const;
  // The animation of the displaced shape: the button starts and stops it; every tick of Timer1
  // draws the next frame in the open views.
  void BtAnimateClick();
  void Timer1Timer();
  QTimer* Timer1 = nullptr;

  // The cascade of the view windows.
  void WindowCascade1Execute();

  // The caption: the real title and MainCaptionText.
  void SetCaption(const std::string& caption);
  // Applies a text table to every form and the language code; the window's own texts (the
  // untagged items, the caption it made and the units panel) follow at once.
  void SwitchLanguage(std::uint8_t table, std::uint8_t languageCode);
  // The folder the Save As dialog opens in.
  std::string SaveAsFolder() const;

  // The items that need a model (disabled while none is open).
  QList<QAction*> ModelCommandGroup() const { return modelGroup_; }
  QAction* Item(const char* name) const;

  QMdiArea* MdiArea = nullptr;
  QMenuBar* TBToolbar1 = nullptr;
  QMenuBar* TBToolbar3 = nullptr;
  QToolBar* TBToolbar2 = nullptr;
  QDockWidget* Tw97 = nullptr;
  std::array<QToolButton*, 21> SBt{};  // SBt[1..20]; SBt[16] does not exist
  QLabel* StatusBar = nullptr;
  QLabel* Panel2 = nullptr;
  QProgressBar* ProgressBar = nullptr;
  QLabel* LabelTHT = nullptr;
  QMenu* MnTep = nullptr;
  TMRUList MRUList;

 protected:
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  // Builds both menu bars, the command toolbar and the editing tool window from the command
  // table (mainform_commands.cpp).
  void BuildCommandBars();
  // The items the table gives untagged texts with an English text: shown in the language in force
  // (the tagged ones follow the text table).
  void ShowUntaggedTexts();
  // The commands of the shell that are no items of the bars (shellCommands_).
  void SetUpDetailDialogs();
  // The structure library's and the grid's zoom: the open view windows (the one-window layout
  // when there is none) zoomed to fit.
  void ZoomOpenViews();
  void BuildStatusArea();
  void FormCreate();
  void RefreshRecentFiles();
  void PlaneStep(bool up);
  // The caption of the active view: text id followed by a level ("" for none).
  void SetActiveCaption(int id, const std::string& level = "");
  // A view window's caption: text id (0 for none) followed by addition, kept with the window so
  // that a language switch says it again in the new language.
  void SetViewCaption(QMdiSubWindow* w, int id, const QString& addition = QString());
  bool AskSaveFirst();
  bool OpenModelPath(const std::string& fileName);
  // Writes the model to `path`, first taking the lock of a file not yet this window's; a file
  // open in another window is not written (its message is shown).
  bool WriteModelAs(const std::string& path);
  // An imported model is saved under its own name and read back from it; unsaved, it stays
  // modified.
  // Whether an import may put its model in `target` (asked before the source is read).
  bool MayImportOnto(const std::string& target);
  void SaveImportedModel();
  // Opens the model file in the text editor; closing that window reads the model again.
  void EditModelFile(const std::string& path);
  TfmOpen& FileDialog();
  // The after-load refresh of the window: the model command group, the caption, the selection
  // history, the load-case label and the units panel.
  void CapNhat();
  void ApplyDesignOrCheckMenu();
  void LoadSequence(bool lock = true);
  void ApplyLockState();
  void StopAnimation();
  void FreeViewWindows();
  TGraph3D* AttachView(TMDIChild* child, std::uint8_t number);
  TGraph3D* ActiveGraph() const;
  void RunPlanePreset();
  void OnSubWindowActivated(QMdiSubWindow* w);

  // The commands of the shell that are no items of the bars, by name: the detail dialogs a double
  // click in a view opens, the zoom of the open views, the plane preset, the load-case label.
  std::map<std::string, std::function<void()>> shellCommands_;
  QList<QAction*> modelGroup_;
  QList<QAction*> resultButtons_;
  QList<QAction*> recentItems_;
  QAction* recentSeparator_ = nullptr;
  QIcon unlockedIcon_, lockedIcon_;
  // How the views were last arranged: tiled views follow the window's size.
  enum class Tiling { None, Vertical, Horizontal };
  Tiling tiling_ = Tiling::None;
  // Tiles the views again in the view area's new size and fits the frame into each.
  void FollowViewArea();
  std::unique_ptr<TfmOpen> ownDialog_;  // the file dialog when the program has made none
  // The last re-read of the model file failed: the file holds what the model does not.
  bool fileNotRead_ = false;
  // The load case the model mode showed when the results mode was entered: shown again on return.
  int caseBeforeResults_ = 0;
  // The lock of the model file open in this window (none for a model without a file).
  ModelLock modelLock_;
};

// In view `view` (1 or 2) a bar is visible exactly when both of its end nodes are.
void ShowBarsWithVisibleEnds(TModel& m, std::uint8_t view);

// The main window (nullptr before it exists and after it is gone).
extern TMainForm* MainForm;

// A command of the main window as a handler of the command table (what it returns is dropped).
template <auto Command>
void OnMainForm() {
  if (MainForm) (MainForm->*Command)();
}
// The caption text of the main window.
extern std::string MainCaptionText;

}  // namespace vek
