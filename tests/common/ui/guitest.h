// Helpers of the GUI tests.
#pragma once
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <functional>

namespace vek {

// Acts on the next modal box once it is up; closes every dialog if none comes, so that a test
// never blocks.
inline void OnNextModalBox(std::function<void(QDialog*)> act, int triesLeft = 200) {
  QTimer::singleShot(5, [act = std::move(act), triesLeft]() mutable {
    if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
      act(box);
      return;
    }
    if (triesLeft > 0) {
      OnNextModalBox(std::move(act), triesLeft - 1);
      return;
    }
    ADD_FAILURE() << "no modal box came up";
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
  });
}

}  // namespace vek
