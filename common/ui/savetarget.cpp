#include "common/ui/savetarget.h"

#include <filesystem>
#include <system_error>

#include "common/companion.h"
#include "common/globalstate.h"
#include "common/messagesink.h"
#include "common/modellock.h"
#include "common/texts.h"

namespace vek {

namespace {

constexpr int kTextIsTheOpenModel = 18625;
constexpr int kTextReplaceFile = 18626;

std::function<std::string()>& OpenModelSource() {
  static std::function<std::string()> source;
  return source;
}

void ResetOpenModelSource() { OpenModelSource() = nullptr; }
[[maybe_unused]] const bool kOpenModelSourceReset = RegisterStateReset(&ResetOpenModelSource);

}  // namespace

void SetOpenModelSource(std::function<std::string()> source) {
  OpenModelSource() = std::move(source);
}

std::string OpenModelPath() { return OpenModelSource() ? OpenModelSource()() : std::string(); }

bool IsSameFile(const std::string& a, const std::string& b) {
  namespace fs = std::filesystem;
  if (a.empty() || b.empty()) return false;
  std::error_code ec;
  if (fs::exists(a, ec) && fs::exists(b, ec)) {
    const bool same = fs::equivalent(a, b, ec);
    if (!ec) return same;
  }
  const fs::path ra = fs::weakly_canonical(fs::absolute(a, ec), ec);
  const fs::path rb = fs::weakly_canonical(fs::absolute(b, ec), ec);
  return !ra.empty() && ra == rb;
}

std::string ProposedSaveName(const std::string& ext) {
  const std::string model = OpenModelPath();
  if (model.empty()) return {};
  // A name the model's next run replaces ("portal.dxf", its drawing) is not proposed: the view's
  // export gets a name of its own ("portal-view.dxf").
  const std::filesystem::path name = std::filesystem::path(model).filename();
  if (IsRunFileExtension(ext)) return name.stem().string() + "-view" + ext;
  return std::filesystem::path(name).replace_extension(ext).string();
}

bool MayWriteFile(const std::string& path, const std::string& own, bool askToReplace) {
  if (!own.empty() && IsSameFile(path, own)) return true;
  if (IsSameFile(path, OpenModelPath())) {
    ShowMessageBox(FormatText(kTextIsTheOpenModel, {path}));
    return false;
  }
  // A model another window or a run holds, by any of its names.
  if (ModelLockHolder holder; ModelHeld(path, &holder)) {
    ShowMessageBox(ModelHeldWriteText(path, holder));
    return false;
  }
  return !askToReplace || AskReplaceFile(path);
}

bool AskReplaceFile(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return true;
  return AskYesNoDefaultNo(FormatText(kTextReplaceFile, {path}));
}

}  // namespace vek
