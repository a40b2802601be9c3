// A throw-away program folder with a "bangtra" sub-folder of crane tables for one test: the
// fixture tables, of which a test may replace some.
#pragma once
#include <filesystem>
#include <string>

#include "common/programdir.h"
#include "tests/support/bytes.h"
#include "tests/support/scratch.h"

namespace vek::cranebeam::test {

inline std::string FixtureDir() { return std::string(VEK_FIXTURES_DIR) + "/cranebeam"; }

class TableDir {
 public:
  TableDir() : dir_(scratch_.Path().string()) {
    std::filesystem::copy(FixtureDir() + "/bangtra", dir_ + "/bangtra",
                          std::filesystem::copy_options::recursive);
    SetProgramDirOverride(dir_);
  }
  ~TableDir() { SetProgramDirOverride(""); }
  TableDir(const TableDir&) = delete;
  TableDir& operator=(const TableDir&) = delete;

  const std::string& Dir() const { return dir_; }
  std::string File(const std::string& name) const { return dir_ + "/bangtra/" + name; }
  void Write(const std::string& name, const std::string& bytes) const {
    testsupport::WriteBytes(File(name), bytes);
  }
  void Remove(const std::string& name) const { std::filesystem::remove(File(name)); }

 private:
  testsupport::ScratchDir scratch_;
  std::string dir_;
};

}  // namespace vek::cranebeam::test
