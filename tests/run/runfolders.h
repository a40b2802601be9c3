// Helpers of the run driver tests: a scratch folder holding the model and a program folder with
// the libraries and tables of the build, the run log collected into a list, and the model opened
// from a copy of an example.
#pragma once
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/companion.h"
#include "common/messagesink.h"
#include "common/programdir.h"
#include "common/runlog.h"
#include "common/texts.h"
#include "model/cranebeamcall.h"
#include "model/globalmodel.h"
#include "model/modelfile.h"

namespace vek::runtest {

namespace fs = std::filesystem;

class CollectingLog : public RunLogSink {
 public:
  CollectingLog() { InstallRunLogSink(this); }
  ~CollectingLog() override { InstallRunLogSink(nullptr); }
  CollectingLog(const CollectingLog&) = delete;
  CollectingLog& operator=(const CollectingLog&) = delete;
  void AddLine(const std::string& line) override {
    lines.push_back(line);
    if (onLine) onLine(line);
  }
  // The lines without the time that kind-1 lines carry at the right.
  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (std::string l : lines) {
      const std::string time = l.size() >= 8 ? l.substr(l.size() - 8) : "";
      if (time.size() == 8 && time[2] == ':' && time[5] == ':') {
        l.resize(l.size() - 8);
        while (!l.empty() && l.back() == ' ') l.pop_back();
      }
      out.push_back(l);
    }
    return out;
  }
  bool Has(const std::string& text) const {
    const auto t = Texts();
    return std::find(t.begin(), t.end(), text) != t.end();
  }
  // The position of the first line equal to text at or after from, or -1.
  int IndexOf(const std::string& text, int from = 0) const {
    const auto t = Texts();
    if (from > static_cast<int>(t.size())) return -1;
    const auto it = std::find(t.begin() + from, t.end(), text);
    return it == t.end() ? -1 : static_cast<int>(it - t.begin());
  }
  std::vector<std::string> lines;
  std::function<void(const std::string&)> onLine;
};

// A model folder, a program folder and a work folder (the current folder of the run), removed at
// the end. The program folder links the build's libraries and tables; `swap` gives, for a file
// name of the program folder, another file to link in its place ("" leaves the file out).
class RunFolders {
 public:
  explicit RunFolders(const std::map<std::string, std::string>& swap = {}) {
    std::string tmpl = (fs::temp_directory_path() / "vek-run18-XXXXXX").string();
    if (!::mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    root_ = tmpl;
    for (const char* d : {"model", "prog", "work"}) fs::create_directories(root_ / d);
    for (const char* name : {"libdllSapUtility.so", "libVEKKTRADLL.so", "libVEKBEAM.so",
                             "Table.txt", "bangtra"}) {
      fs::path src = fs::path(VEK_BIN_DIR) / name;
      if (const auto it = swap.find(name); it != swap.end()) src = it->second;
      if (!src.empty() && fs::exists(src)) fs::create_symlink(src, root_ / "prog" / name);
    }
    for (const auto& [name, src] : swap)
      if (!src.empty() && !fs::exists(root_ / "prog" / name))
        fs::create_symlink(src, root_ / "prog" / name);
    oldCwd_ = fs::current_path();
    fs::current_path(root_ / "work");
    SetProgramDirOverride((root_ / "prog").string());
  }
  ~RunFolders() {
    SetProgramDirOverride("");
    std::error_code ec;
    fs::current_path(oldCwd_, ec);
    fs::remove_all(root_, ec);
  }
  RunFolders(const RunFolders&) = delete;
  RunFolders& operator=(const RunFolders&) = delete;
  std::string Model(const std::string& name) const { return (root_ / "model" / name).string(); }
  std::string Prog(const std::string& name) const { return (root_ / "prog" / name).string(); }
  fs::path Root() const { return root_; }

 private:
  fs::path root_, oldCwd_;
};

inline std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace vek::runtest
