// A throw-away program folder with a "bangtra" sub-folder of crane tables for one test: the
// fixture tables, of which a test may replace some.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "common/programdir.h"

namespace vek::cranebeam::test {

inline std::string FixtureDir() { return std::string(VEK_FIXTURES_DIR) + "/cranebeam"; }

class TableDir {
 public:
  TableDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "vekbeam-XXXXXX").string();
    dir_ = mkdtemp(tmpl.data());
    std::filesystem::copy(FixtureDir() + "/bangtra", dir_ + "/bangtra",
                          std::filesystem::copy_options::recursive);
    SetProgramDirOverride(dir_);
  }
  ~TableDir() {
    SetProgramDirOverride("");
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  TableDir(const TableDir&) = delete;
  TableDir& operator=(const TableDir&) = delete;

  const std::string& Dir() const { return dir_; }
  std::string File(const std::string& name) const { return dir_ + "/bangtra/" + name; }
  void Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(File(name), std::ios::binary) << bytes;
  }
  void Remove(const std::string& name) const { std::filesystem::remove(File(name)); }

 private:
  std::string dir_;
};

}  // namespace vek::cranebeam::test
