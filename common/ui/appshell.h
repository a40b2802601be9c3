// The main window as the rest of the program reaches it: its status area (status text, progress
// bar, units panel), the views' mouse mode, the save command and the commands of its bars by
// name. Repainting the views and refreshing the editing tool window after a change belong to the
// main window's change listener (model/modelchange.h), which calls them here. The main window
// installs itself; tests install a recording shell; without one every call does nothing (and the
// relative-coordinate dialog opens on its own).
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace vek {

class AppShell {
 public:
  virtual ~AppShell() = default;
  // The simple text of the status bar ("" clears it).
  virtual void SetStatusText(const std::string& text) = 0;
  // The progress bar, 0 to 100.
  virtual void SetProgress(int value) = 0;
  // The units panel beside the status text ("Tấn / Mét").
  virtual void SetUnitsPanelText(const std::string& text) = 0;
  // Repaints the open views.
  virtual void Redraw() = 0;
  // Refreshes the buttons of the editing tool window.
  virtual void KiemtraTool97() = 0;
  // The mouse mode (a value of the view control's mouse modes, 0 none) of the open views.
  virtual void SetMouseMode(std::uint8_t mode) = 0;
  // What the views ask of the main window: the mouse entered view `view`; the caption of the
  // first view window.
  virtual void Active(std::uint8_t /*view*/) {}
  virtual void SetFirstViewCaption(const std::string& /*caption*/) {}
  // Saves the model as the save command of the bars does; true when it was written (a save that
  // failed or got no name: false). A shell without a save command (HasSaveCommand false) writes
  // nothing: its caller saves a named model itself.
  virtual bool SaveModel() { return false; }
  virtual bool HasSaveCommand() const { return false; }
  // The label of the load case shown beside the command toolbar ("" clears it).
  virtual void SetCaseLabelText(const std::string& /*text*/) {}
  // Runs the command named `name` (the object name of its item, or a command of the views such
  // as a detail dialog); false when the shell has no such command.
  virtual bool RunCommand(const std::string& /*name*/) { return false; }
  // The relative-coordinate dialog of the bar tool; true with the three offsets after OK.
  virtual bool AskRelativePoint(double& dx, double& dy, double& dz);
  // What the commands of the bars ask of the window: the parent of their dialogs, the enabled and
  // checked state of an item (by object name), and the offer to save a modified model before it
  // is replaced (false: a save that failed, the command ends).
  virtual QWidget* Window() { return nullptr; }
  virtual void SetCommandEnabled(const char* /*name*/, bool /*on*/) {}
  virtual void SetCommandChecked(const char* /*name*/, bool /*on*/) {}
  // The line that says why an item is greyed, shown while the pointer rests on it (a tooltip and
  // the status bar); "" takes it away.
  virtual void SetCommandHint(const char* /*name*/, const std::string& /*hint*/) {}
  virtual bool OfferSave() { return true; }
};

// What a command that acts on the selection needs selected.
enum class NeedsSelected { Joints, Bars };
// The hint of a command greyed because nothing it acts on is selected (texts 18627, 18628, in
// the user's language).
std::string SelectFirstHint(NeedsSelected what);
// Enables a command that acts on the selection when something is selected; else greys it with
// the hint that says what to select first.
void EnableOnSelection(const char* name, bool selected, NeedsSelected what);

// Installs the shell (not owned); nullptr returns to the one that does nothing.
void InstallAppShell(AppShell* shell);
AppShell& Shell();

// A progress callback (status text, value 0..100) that shows in the installed shell: the form the
// model file reader and the result preparation report their progress in.
using ShellProgress = std::function<void(const std::string& status, int value)>;
ShellProgress ShowInShell();

// A shell that records every call, for tests. It installs itself for its lifetime.
class RecordingShell : public AppShell {
 public:
  RecordingShell();
  ~RecordingShell() override;
  RecordingShell(const RecordingShell&) = delete;
  RecordingShell& operator=(const RecordingShell&) = delete;

  void SetStatusText(const std::string& text) override { statusTexts.push_back(text); }
  void SetProgress(int value) override { progress.push_back(value); }
  void SetUnitsPanelText(const std::string& text) override { unitsPanel = text; }
  void Redraw() override { ++redraws; }
  void KiemtraTool97() override { ++toolRefreshes; }
  void SetMouseMode(std::uint8_t mode) override { mouseModes.push_back(mode); }
  bool SaveModel() override {
    ++saves;
    return true;
  }
  bool HasSaveCommand() const override { return true; }
  void SetCaseLabelText(const std::string& text) override { caseLabel = text; }
  bool RunCommand(const std::string& name) override {
    commands.push_back(name);
    return true;
  }

  std::vector<std::string> statusTexts;
  std::vector<int> progress;
  std::string unitsPanel;
  std::string caseLabel;
  int redraws = 0;
  int toolRefreshes = 0;
  std::vector<std::uint8_t> mouseModes;
  int saves = 0;
  std::vector<std::string> commands;

 private:
  AppShell* previous_;
};

}  // namespace vek
