#include "common/ui/appshell.h"

#include "common/globalstate.h"
#include "common/texts.h"
#include "common/ui/formkit.h"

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

void ResetAppShell() { gShell = nullptr; }
[[maybe_unused]] const bool kShellReset = RegisterStateReset(&ResetAppShell);

}  // namespace

bool AppShell::AskRelativePoint(double& dx, double& dy, double& dz) {
  return RunTfrmNhapPT(nullptr, dx, dy, dz);
}

std::string SelectFirstHint(NeedsSelected what) {
  return GetText(what == NeedsSelected::Joints ? 18627 : 18628);
}

void EnableOnSelection(const char* name, bool selected, NeedsSelected what) {
  Shell().SetCommandEnabled(name, selected);
  Shell().SetCommandHint(name, selected ? std::string() : SelectFirstHint(what));
}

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
