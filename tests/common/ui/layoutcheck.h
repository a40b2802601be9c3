// The layout check of the dialog tests: shown offscreen, no text is clipped, no control overlaps
// another and every control lies inside the dialog. The picture is kept under `folder` (a folder
// of the build) as <object name>-vi.png or -en.png, to look at.
#pragma once
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QString>
#include <QWidget>

#include "common/texts.h"
#include "common/ui/untranslation.h"

namespace vek {

// The text a label or button shows fits in it: it is given at least the size it asks for.
inline void ExpectTextFits(QWidget* w) {
  if (!qobject_cast<QLabel*>(w) && !qobject_cast<QAbstractButton*>(w)) return;
  EXPECT_GE(w->width(), w->sizeHint().width())
      << w->window()->objectName().toStdString() << "." << w->objectName().toStdString()
      << " clips its text";
  EXPECT_GE(w->height(), w->sizeHint().height()) << w->objectName().toStdString();
}

inline void CheckLayout(QWidget& d, const QString& folder) {
  d.show();
  const QList<QWidget*> controls = d.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  for (QWidget* w : controls) {
    if (!w->isVisible()) continue;
    ExpectTextFits(w);
    for (QWidget* other : controls) {
      if (other == w || !other->isVisible()) continue;
      EXPECT_FALSE(w->geometry().intersects(other->geometry()))
          << d.objectName().toStdString() << ": " << w->objectName().toStdString()
          << " overlaps " << other->objectName().toStdString();
    }
    EXPECT_TRUE(d.rect().contains(w->geometry())) << w->objectName().toStdString();
  }
  if (folder.isEmpty()) return;
  QDir().mkpath(folder);
  d.grab().save(folder + "/" + d.objectName() + (LanguageCode == kLanguageEnglish ? "-en" : "-vi") +
                ".png");
}

}  // namespace vek
