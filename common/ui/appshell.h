// The main window as the rest of the program reaches it: its status area (status text, progress
// bar, units panel) and the operations every command calls after a change (repaint the views,
// refresh the editing tool window, set the views' mouse mode). The main window installs itself;
// tests install a recording shell; without one every call does nothing.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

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
  // first view window; the wind-load dialog that waited for a right click in a view.
  virtual void Active(std::uint8_t /*view*/) {}
  virtual void SetFirstViewCaption(const std::string& /*caption*/) {}
  virtual void MnTTGioClick() {}
};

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

  std::vector<std::string> statusTexts;
  std::vector<int> progress;
  std::string unitsPanel;
  int redraws = 0;
  int toolRefreshes = 0;
  std::vector<std::uint8_t> mouseModes;

 private:
  AppShell* previous_;
};

}  // namespace vek
