// The folders of a run: a model folder, a program folder holding the libraries and tables of the
// build, and a work folder that is the current folder of the run.
#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "common/programdir.h"
#include "tests/support/scratch.h"

namespace vek::runtest {

namespace fs = std::filesystem;

// A model folder, a program folder and a work folder (the current folder of the run) in a
// scratch folder, removed at the end. The program folder links the build's libraries and tables;
// `swap` gives, for a file name of the program folder, another file to link in its place ("" leaves
// the file out).
class RunFolders {
 public:
  explicit RunFolders(const std::map<std::string, std::string>& swap = {}) {
    root_ = scratch_.Path();
    for (const char* d : {"model", "prog", "work"}) fs::create_directories(root_ / d);
    for (const char* name : {"libdllSapUtility.so", "libVEKKTRADLL.so", "libVEKBEAM.so",
                             "libVeklketDLL.so", "libVekslvlkDll.so", "libvekdwg.so", "Table.txt",
                             "bangtra"}) {
      fs::path src = fs::path(VEK_BIN_DIR) / name;
      if (const auto it = swap.find(name); it != swap.end()) src = it->second;
      if (!src.empty() && fs::exists(src)) fs::create_symlink(src, root_ / "prog" / name);
    }
    for (const auto& [name, src] : swap)
      if (!src.empty() && !fs::exists(root_ / "prog" / name))
        fs::create_symlink(src, root_ / "prog" / name);
    cwd_ = std::make_unique<testsupport::CurrentFolder>(root_ / "work");
    SetProgramDirOverride((root_ / "prog").string());
  }
  ~RunFolders() {
    SetProgramDirOverride("");
    cwd_.reset();
  }
  RunFolders(const RunFolders&) = delete;
  RunFolders& operator=(const RunFolders&) = delete;
  std::string Model(const std::string& name) const { return (root_ / "model" / name).string(); }
  std::string Prog(const std::string& name) const { return (root_ / "prog" / name).string(); }
  fs::path Root() const { return root_; }

 private:
  testsupport::ScratchDir scratch_;
  fs::path root_;
  std::unique_ptr<testsupport::CurrentFolder> cwd_;
};

}  // namespace vek::runtest
