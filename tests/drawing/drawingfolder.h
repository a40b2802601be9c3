// The folders of a drawing read: a program folder whose "vekin.sys" names a model in a model
// folder, both in a scratch folder, with the program folder in force for the test's life.
#pragma once
#include <filesystem>
#include <initializer_list>
#include <string>

#include "common/companion.h"
#include "common/programdir.h"
#include "tests/support/bytes.h"
#include "tests/support/scratch.h"

namespace vek::dwgtest {

namespace fs = std::filesystem;

// Lines joined with CR LF, as the system writes its files.
inline std::string CrLf(std::initializer_list<std::string> lines) {
  std::string text;
  for (const std::string& l : lines) text += l + "\r\n";
  return text;
}

class DrawingFolder {
 public:
  explicit DrawingFolder(std::string base = "portal") : base_(std::move(base)) {
    fs::create_directories(scratch_.Path() / "prog");
    fs::create_directories(scratch_.Path() / "model");
    SetProgramDirOverride(Prog());
  }
  ~DrawingFolder() { SetProgramDirOverride(""); }
  DrawingFolder(const DrawingFolder&) = delete;
  DrawingFolder& operator=(const DrawingFolder&) = delete;

  std::string Prog() const { return (scratch_.Path() / "prog").string(); }
  // The model's file with an extension (".vef" is the model itself).
  std::string File(const std::string& ext) const {
    return CompanionOfBase((scratch_.Path() / "model" / base_).string(), ext);
  }
  // "vekin.sys" naming the model (or another path).
  void HandOver(const std::string& modelPath = "") const {
    testsupport::WriteBytes(fs::path(Prog()) / kVekinSys,
                            (modelPath.empty() ? File(".vef") : modelPath) + "\r\n");
  }
  void Write(const std::string& ext, const std::string& bytes) const {
    testsupport::WriteBytes(File(ext), bytes);
  }
  // The fixture trio of the small portal frame (tests/fixtures/drawing) and "vekin.sys".
  void PortalTrio() const {
    for (const char* ext : {".vel", ".khu", ".lke"})
      fs::copy_file(testsupport::FixtureFile(std::string("drawing/portal") + ext), File(ext),
                    fs::copy_options::overwrite_existing);
    HandOver();
  }

 private:
  testsupport::ScratchDir scratch_;
  std::string base_;
};

}  // namespace vek::dwgtest
