// Scratch folders of the tests: a fresh folder of its own for each use (mkdtemp), removed at the
// end, so that tests of two checkouts or two binaries running at once never meet; and the current
// folder changed for a scope.
#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

namespace vek::testsupport {

// A fresh folder under the temporary folder, named after the running test, removed with all it
// holds at the end. `sub` (a relative path, may be "") is created inside it and is the folder that
// Path() and File() give.
class ScratchDir {
 public:
  explicit ScratchDir(const std::string& sub = "") {
    std::string name = "vek";
    if (const auto* info = ::testing::UnitTest::GetInstance()->current_test_info()) {
      std::string test = std::string(info->test_suite_name()) + "-" + info->name();
      for (char& c : test)
        if (c == '/' || c == ' ') c = '_';
      name += '-';
      name.append(test, 0, 80);
    } else {
      name += "-test";  // never "vek-XXXXXX": the program sweeps unheld folders of that name
    }
    std::string pattern = (std::filesystem::temp_directory_path() / (name + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr)
      throw std::runtime_error("cannot make a scratch folder " + pattern);
    root_ = pattern;
    dir_ = sub.empty() ? root_ : root_ / sub;
    std::filesystem::create_directories(dir_);
  }
  ~ScratchDir() {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  // The folder (the sub-folder where one was given).
  const std::filesystem::path& Path() const { return dir_; }
  // The folder made by mkdtemp.
  const std::filesystem::path& Root() const { return root_; }
  // A file in the folder.
  std::string File(const std::string& name) const { return (dir_ / name).string(); }
  // The names of the entries of the folder, sorted.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir_))
      names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  std::filesystem::path root_, dir_;
};

// The scratch folder of the running test as a path: the same folder for every call within one
// test, emptied at each call; made at the first call of a test and removed when another test asks
// for its own (the last one when the program ends).
inline std::string FreshTestDir() {
  static std::unique_ptr<ScratchDir> dir;
  static std::string owner;
  std::string test;
  if (const auto* info = ::testing::UnitTest::GetInstance()->current_test_info())
    test = std::string(info->test_suite_name()) + "." + info->name();
  if (!dir || owner != test) {
    dir.reset();
    dir = std::make_unique<ScratchDir>();
    owner = test;
  }
  for (const auto& e : std::filesystem::directory_iterator(dir->Path()))
    std::filesystem::remove_all(e.path());
  return dir->Path().string();
}

// Makes `to` the current folder until the end of the scope.
class CurrentFolder {
 public:
  explicit CurrentFolder(const std::filesystem::path& to) : old_(std::filesystem::current_path()) {
    std::filesystem::current_path(to);
  }
  ~CurrentFolder() {
    std::error_code ec;
    std::filesystem::current_path(old_, ec);
  }
  CurrentFolder(const CurrentFolder&) = delete;
  CurrentFolder& operator=(const CurrentFolder&) = delete;

 private:
  std::filesystem::path old_;
};

// A scratch folder that is the current folder while it lives.
class ScratchWorkDir : public ScratchDir {
 public:
  explicit ScratchWorkDir(const std::string& sub = "") : ScratchDir(sub), cwd_(Path()) {}

 private:
  CurrentFolder cwd_;
};

}  // namespace vek::testsupport
