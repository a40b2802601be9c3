// The main window in a fresh folder that is the program folder, with the recent-file list beside
// it, every global of the program at its start value and a recording message sink.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QColor>
#include <QDialog>
#include <QImage>
#include <QRect>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/mainform.h"
#include "app/mrulist.h"
#include "common/messagesink.h"
#include "common/programdir.h"
#include "common/texts.h"
#include "common/ui/qtmessagesink.h"
#include "common/ui/untranslation.h"
#include "common/vekini.h"
#include "model/globalmodel.h"
#include "tests/support/bytes.h"
#include "tests/support/scratch.h"
#include "view/viewstate.h"

namespace vek::apptest {

namespace fs = std::filesystem;
using testsupport::ReadBytes;
using testsupport::WriteBytes;

// The box around the pixels of one colour in a picture.
inline QRect BoxOf(const QImage& img, const QColor& colour) {
  QRect box;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (img.pixelColor(x, y) == colour) box |= QRect(x, y, 1, 1);
  return box;
}

// Acts on the next modal dialog once it is up; rejects every dialog if none comes, so that a test
// never blocks.
inline void OnNextModal(std::function<void(QDialog*)> act, int triesLeft = 200) {
  QTimer::singleShot(5, [act = std::move(act), triesLeft]() mutable {
    if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
      act(box);
      return;
    }
    if (triesLeft > 0) {
      OnNextModal(std::move(act), triesLeft - 1);
      return;
    }
    ADD_FAILURE() << "no modal dialog came up";
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
  });
}

// Answers every modal dialog that comes up while it lives: the first with `first` when given, all
// others by Cancel. Keeps the titles of all, in order.
class ModalDialogs {
 public:
  explicit ModalDialogs(std::function<void(QDialog*)> first = {}) : first_(std::move(first)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (!d) return;
      Titles.push_back(d->windowTitle().toStdString());
      if (first_) std::exchange(first_, {})(d);
      else d->reject();
    });
    timer_.start(5);
  }
  ModalDialogs(const ModalDialogs&) = delete;
  ModalDialogs& operator=(const ModalDialogs&) = delete;

  std::vector<std::string> Titles;

 private:
  std::function<void(QDialog*)> first_;
  QTimer timer_;
};

// The program's own boxes in place of the recording sink while it lives, to look at them; the
// recording sink takes over again after it.
class ProgramBoxes {
 public:
  explicit ProgramBoxes(MessageSink* recording) : recording_(recording) {
    InstallMessageSink(&boxes_);
  }
  ~ProgramBoxes() { InstallMessageSink(recording_); }
  ProgramBoxes(const ProgramBoxes&) = delete;
  ProgramBoxes& operator=(const ProgramBoxes&) = delete;

 private:
  QtMessageSink boxes_;
  MessageSink* recording_;
};

class AppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetProgramDirOverride(dir.string());
    SetVekCfgPathOverride((dir / "config" / "Vekcfg.ini").string());
    LanguageCode = 1;
    FreeTranslationMap();
    LoadLanguageTable(kTableVietnamese);
    ResetViewSettings();
    Model() = TModel{};
    Program() = TProgramState{};
    ResetViewState();
    sink = std::make_unique<RecordingMessageSink>();
  }
  void TearDown() override {
    form.reset();
    QApplication::processEvents();
    sink.reset();
    SetProgramDirOverride("");
    SetVekCfgPathOverride("");
    FreeTranslationMap();
    Model() = TModel{};
  }

  // Creates the main window (its start-up runs now) and shows it at a fixed size.
  TMainForm& Start() {
    form = std::make_unique<TMainForm>();
    form->resize(1000, 700);
    form->show();
    QApplication::processEvents();
    return *form;
  }

  // A copy of a shipped example in the test folder.
  std::string Example(const char* name) {
    const fs::path target = dir / name;
    fs::copy_file(fs::path(VEK_EXAMPLES_DIR) / name, target);
    return target.string();
  }

  testsupport::ScratchDir scratch;
  fs::path dir = scratch.Path();
  std::unique_ptr<RecordingMessageSink> sink;
  std::unique_ptr<TMainForm> form;
};

}  // namespace vek::apptest
