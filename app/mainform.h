// The main window of VEK2005: the frame of the multiple-document interface that every command
// lives in. It holds the two menu bars (model mode and results mode, one shown at a time), the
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
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <QIcon>
#include <QList>
#include <QMainWindow>

#include "app/mrulist.h"
#include "common/ui/appshell.h"

class QAction;
class QDialog;
class QDockWidget;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QMenuBar;
class QProgressBar;
class QToolBar;
class QToolButton;

namespace vek {

class TfmOpen;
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

  // MouseStage 0, mouse mode none, status text cleared.
  void ClearMousecontrol();
  // The mouse entered view `view`: with two view windows and a two-point pick pending, the other
  // window becomes the active one.
  void Active(std::uint8_t view);

  // View windows. CreateMDIChild opens one (reading or writing "Vek.ini") and returns it.
  TMDIChild* CreateMDIChild(const std::string& name);
  void Bt1CuasoClick();
  void Bt2CuasoClick();
  void TileVertically();
  void TileHorizontally();
  QList<TMDIChild*> ViewWindows() const;
  // View commands on the active view: the plane presets (angles and window caption; the 3-D
  // preset ends in the XZ plane) and zoom all (zoom to fit, repaint).
  void ViewPlaneXY();
  void ViewPlaneXZ();
  void ViewPlaneYZ();
  void BtZoom3DClick();
  void BtZoomAllClick();
  // The whole-model view (every node, grid point and bar visible in the active view, zoomed to
  // fit) and the plane steps to the next level of nodes above or below.
  void MnXemToanboClick();
  // The view-region dialog, then the preset of the plane chosen last.
  void VungNhinClick();
  // The mouse modes (pan, rotate, real-time zoom, zoom window) for the views: with one view
  // window the active view, with two both.
  void BtZoomPanClick();
  void BtZoomRotateClick();
  void BtZoomPreClick();
  void BtZoomWinClick();
  void BtZoomUpClick();
  void BtZoomDownClick();
  // The Select menu.
  void MnChonClick();
  void MnChonnutDiemClick();
  void MnChonPTThanhDiemClick();
  void MnChonnutMPClick();
  void MnChonPTThanhMPClick();
  void MnChonnutTenClick();
  void MnChonPTThanhTenClick();
  void AllNutClick();
  void AllThanhClick();
  void MnChonPTThanhXClick();
  void MnChonPTThanhYClick();
  void MnChonPTThanhZClick();
  void MnSelectPreClick();
  void UnSelectClick();
  // Deletes the selected bars and those of their end nodes that no remaining bar uses.
  void XoaPTThanh();
  // Graph[n]: the view of view window n (1 or 2), nullptr when it is not open.
  std::array<TGraph3D*, 3> Graph{};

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
  // Saves the model and opens its file in a text editor window. An unnamed model that gets no
  // name ends the command; a model whose file did not read back is not written first.
  void MnSuatepClick();
  // Reads the model file again (after an outside edit); a file that does not read leaves the
  // model as it was. The views keep their zoom. True when the file was read.
  bool DoclaiSL();
  void aboutClick();
  // Output, language and help: print, bitmap and DXF export of the active view (nothing without
  // a view window), the Vietnamese and English user interface (stored in "Vek.ini"), the help
  // window on its contents.
  void RamayInClick();
  void RabmpClick();
  void RadxfClick();
  void MnVietNamClick();
  void MnAnhClick();
  void helpClick();

  // The caption: the real title and MainCaptionText.
  void SetCaption(const std::string& caption);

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
  void BuildMenus();
  void BuildToolbar();
  void BuildTw97();
  void BuildStatusArea();
  void BuildOutputItems();
  void FormCreate();
  QAction* NewItem(QWidget* owner, const char* name, const QString& text);
  void RefreshRecentFiles();
  void BuildSelectMenu();
  void BuildViewItems();
  void SelectBarsParallelTo(int axis);
  void RunSelectDialog(QDialog& dlg, int statusText);
  void PlaneStep(bool up);
  void StartMouseMode(std::uint8_t mode, int statusText);
  void SetActiveCaption(const QString& caption);
  bool AskSaveFirst();
  bool OpenModelPath(const std::string& fileName);
  TfmOpen& FileDialog();
  // The after-load refresh of the window: the model command group, the caption, the selection
  // history, the load-case label and the units panel.
  void CapNhat();
  void ApplyDesignOrCheckMenu();
  void LoadSequence(bool lock = true);
  void ApplyLockState();
  void FreeViewWindows();
  TGraph3D* AttachView(TMDIChild* child, std::uint8_t number);
  TGraph3D* ActiveGraph() const;
  void RunPlanePreset();
  void OnSubWindowActivated(QMdiSubWindow* w);

  QList<QAction*> modelGroup_;
  QList<QAction*> resultButtons_;
  QList<QAction*> recentItems_;
  QAction* recentSeparator_ = nullptr;
  QIcon unlockedIcon_, lockedIcon_;
  std::unique_ptr<TfmOpen> ownDialog_;
  // The last re-read of the model file failed: the file holds what the model does not.
  bool fileNotRead_ = false;  // the file dialog when the program has made none
};

// Records the selected nodes (kind 1) or bars (kind 2) as the last selection.
void RecordSelection(std::uint8_t kind);
// Removes the selected bars of m, then the end nodes of those bars that no remaining bar uses;
// the last bar (node) fills a removed one's place. Sets Modified and the last numbers.
void DeleteSelectedBars(TModel& m);
// In view `view` (1 or 2) a bar is visible exactly when both of its end nodes are.
void ShowBarsWithVisibleEnds(TModel& m, std::uint8_t view);

// The main window (nullptr before it exists and after it is gone).
extern TMainForm* MainForm;
// The caption text of the main window.
extern std::string MainCaptionText;

}  // namespace vek
