// The layout check of a dialog shown offscreen: every visible control shows its whole text, none
// overlaps another and all lie inside the dialog. The picture of the dialog is saved in a folder
// (when one is given) as <object name>-vi.png or -en.png, to be looked at.
#pragma once
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QString>
#include <QWidget>

#include "common/texts.h"
#include "common/ui/untranslation.h"

namespace vek::testsupport {

// The text a label or button shows fits in it: it is given at least the size it asks for.
inline void ExpectTextFits(QWidget* w) {
  if (!qobject_cast<QLabel*>(w) && !qobject_cast<QAbstractButton*>(w)) return;
  EXPECT_GE(w->width(), w->sizeHint().width())
      << w->window()->objectName().toStdString() << "." << w->objectName().toStdString()
      << " clips its text";
  EXPECT_GE(w->height(), w->sizeHint().height()) << w->objectName().toStdString();
}

inline void CheckDialogLayout(QWidget& d, const QString& pictureFolder = {}) {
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
  if (pictureFolder.isEmpty()) return;
  QDir().mkpath(pictureFolder);
  d.grab().save(pictureFolder + "/" + d.objectName() +
                (LanguageCode == kLanguageEnglish ? "-en" : "-vi") + ".png");
}

}  // namespace vek::testsupport
