#include "common/ui/appshell.h"

namespace vek {
namespace {

class SilentShell : public AppShell {
 public:
  void SetStatusText(const std::string&) override {}
  void SetProgress(int) override {}
  void SetUnitsPanelText(const std::string&) override {}
  void Redraw() override {}
  void KiemtraTool97() override {}
  void SetMouseMode(std::uint8_t) override {}
};

SilentShell gSilent;
AppShell* gShell = nullptr;

}  // namespace

void InstallAppShell(AppShell* shell) { gShell = shell; }

AppShell& Shell() { return gShell ? *gShell : gSilent; }

ShellProgress ShowInShell() {
  return [](const std::string& status, int value) {
    Shell().SetStatusText(status);
    Shell().SetProgress(value);
  };
}

RecordingShell::RecordingShell() : previous_(gShell) { gShell = this; }

RecordingShell::~RecordingShell() {
  if (gShell == this) gShell = previous_;
}

}  // namespace vek
