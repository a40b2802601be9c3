// The design-check library as the run meets it: opened by its file name, its entries found by
// name and called in the host's order on a fixture model.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <stdexcept>

#include "abi/vekktradll.h"
#include "common/libraryhost.h"
#include "common/messagesink.h"
#include "scratchdir.h"

namespace vek::dctest {
namespace {

namespace fs = std::filesystem;
using namespace abi::vekktradll;

class LibraryTest : public testing::Test {
 protected:
  void SetUp() override {
    handle_ = dlopen(VEK_BIN_DIR "/libVEKKTRADLL.so", RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle_, nullptr) << dlerror();
    for (int i = 0; i < 10; ++i) {
      steps_[i] = reinterpret_cast<StepFn>(dlsym(handle_, kSteps[i]));
      ASSERT_NE(steps_[i], nullptr) << kSteps[i];
    }
    for (int i = 0; i < 5; ++i) {
      flags_[i] = reinterpret_cast<FlagFn>(dlsym(handle_, kFlags[i]));
      ASSERT_NE(flags_[i], nullptr) << kFlags[i];
    }
    auto attach = reinterpret_cast<abi::AttachHostFn>(dlsym(handle_, abi::kAttachHost));
    ASSERT_NE(attach, nullptr);
    // The model beside the fixture files, the program folder with "vekin.sys", and a current
    // folder elsewhere: the steel tables and markers go beside the model, never there.
    fs::create_directories(dir_.Path() / "model");
    fs::create_directories(dir_.Path() / "prog");
    fs::create_directories(dir_.Path() / "work");
    for (const auto& e : fs::directory_iterator(VEK_FIXTURES_DIR "/designcheck/column"))
      fs::copy_file(e.path(), dir_.Path() / "model" / e.path().filename());
    model_ = (dir_.Path() / "model" / "frame.vef").string();
    HandOver(model_);
    fs::current_path(dir_.Path() / "work");
    attached_.emplace(attach, dir_.File("prog"));
  }
  void TearDown() override {
    attached_.reset();
    if (handle_) dlclose(handle_);
  }
  void HandOver(const std::string& path) {
    WriteBytes(dir_.Path() / "prog" / "vekin.sys", path + "\r\n");
  }
  // Runs the first `count` host steps; the step that throws, or -1.
  int RunSteps(int count) {
    for (int i = 0; i < count; ++i) {
      try {
        steps_[i]();
      } catch (const std::exception&) {
        return i;
      }
    }
    return -1;
  }

  ScratchDir dir_;
  RecordingMessageSink sink_;
  void* handle_ = nullptr;
  StepFn steps_[10]{};
  FlagFn flags_[5]{};
  std::optional<LibraryAttachment> attached_;
  std::string model_;
};

TEST_F(LibraryTest, RunsItsStepsInTheHostsOrder) {
  EXPECT_EQ(RunSteps(kHostSteps), -1);
  for (int i = 0; i < 5; ++i) {
    const unsigned char flag = flags_[i]();
    EXPECT_TRUE(flag == 0 || flag == 1) << kFlags[i];
  }
  for (const char* file : {"theptam.dat", "thepI.dat", "ldfilt.dat", "XONGTD.TXT"})
    EXPECT_TRUE(fs::exists(dir_.Path() / "model" / file)) << file;
  EXPECT_TRUE(fs::is_empty(dir_.Path() / "work"));
  EXPECT_TRUE(sink_.messages.empty());
  steps_[9]();  // KiemTraSoDoDLL
}

TEST_F(LibraryTest, WithoutTheDesignStepsTheFlagsReadFalse) {
  EXPECT_EQ(RunSteps(kStepsWithoutDesign), -1);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(flags_[i](), 0) << kFlags[i];
  EXPECT_FALSE(fs::exists(dir_.Path() / "model" / "XONGTD.TXT"));
  EXPECT_TRUE(fs::is_empty(dir_.Path() / "work"));
}

// The library stays loaded for a second pass: the first step starts it clean, so the model path
// of the first pass is gone when "vekin.sys" has gone (the messages come through the host's
// sink, and the failure reaches the host as an exception).
TEST_F(LibraryTest, ASecondPassCarriesNothingOver) {
  EXPECT_EQ(RunSteps(kHostSteps), -1);
  fs::remove(dir_.Path() / "prog" / "vekin.sys");
  EXPECT_EQ(RunSteps(kHostSteps), 1);
  EXPECT_EQ(sink_.messages, std::vector<std::string>(2, "Tên tệp tin không hợp lệ!"));
  for (int i = 0; i < 5; ++i) EXPECT_EQ(flags_[i](), 0) << kFlags[i];
}

}  // namespace
}  // namespace vek::dctest
