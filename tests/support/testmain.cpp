// The main of every test binary: before each test the global state of the program is put back as
// it is when the program starts (common/globalstate.h), and the current folder as it was when the
// binary started, so that the tests of a binary pass run in one process in any order.
#include <gtest/gtest.h>

#include <filesystem>
#include <system_error>

#include "common/globalstate.h"

namespace {

class GlobalStateReset : public ::testing::EmptyTestEventListener {
 public:
  GlobalStateReset() : folder_(std::filesystem::current_path()) {}
  void OnTestStart(const ::testing::TestInfo&) override {
    std::error_code ec;
    std::filesystem::current_path(folder_, ec);
    vek::ResetGlobalState();
  }

 private:
  std::filesystem::path folder_;
};

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new GlobalStateReset);
  return RUN_ALL_TESTS();
}
