// The fixture of the run window tests: the example portal frame opened from a copy in a run
// folder, the crane runway beam sizing connected, the save command counted.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include <QApplication>
#include <QKeyEvent>

#include "common/messagesink.h"
#include "common/texts.h"
#include "common/ui/appshell.h"
#include "model/cranebeamcall.h"
#include "model/cranereactions.h"
#include "model/globalmodel.h"
#include "model/modelupkeep.h"
#include "model/modelfile.h"
#include "run/ui/mntiendo.h"
#include "tests/run/runfolders.h"

namespace vek::runtest {

// The shell of the run windows: it counts the save commands.
class SaveCounter : public RecordingShell {
 public:
  explicit SaveCounter(int& saves) : counted_(saves) {}
  bool SaveModel() override {
    ++counted_;
    return true;
  }

 private:
  int& counted_;
};

class RunWindows : public testing::Test {
 protected:
  void SetUp() override {
    previous_ = SetCraneBeamSizing(&ComputeCraneBeams);
    LoadLanguageTable(kTableEnglish);
    shell_ = std::make_unique<SaveCounter>(saves);
  }
  void TearDown() override {
    shell_.reset();
    SetCraneBeamSizing(previous_);
  }
  std::string Open(const RunFolders& f) {
    const std::string path = f.Model("portal-24m.vef");
    fs::copy_file(std::string(VEK_EXAMPLES_DIR) + "/portal-24m.vef", path);
    EXPECT_TRUE(OpenModelFile(path));
    Model().RunFromScratch = 1;
    Model().RunDesign = 0;
    Model().IterationCount = 1;
    return path;
  }
  static void PressEnter(QWidget* w) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
  }
  RecordingMessageSink messages;
  int saves = 0;
  CraneBeamSizing previous_ = nullptr;
  std::unique_ptr<SaveCounter> shell_;
};

}  // namespace vek::runtest
