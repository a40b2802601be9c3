// Every load and combination dialog in both languages, laid out offscreen: no control is clipped or overlaps
// another. The pictures are kept under the build folder (load-dialogs/) to look at.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <functional>
#include <memory>

#include "common/ui/untranslation.h"
#include "loadfixture.h"
#include "loads/frm_dncautruc.h"
#include "loads/frm_tudongtruyentaicautruc.h"
#include "loads/mncvnut.h"
#include "loads/mndngio.h"
#include "loads/mnthtai.h"
#include "loads/mnttbt.h"
#include "loads/mnttgio.h"
#include "loads/mnttht.h"
#include "loads/mnttmai.h"
#include "loads/mnttnut.h"
#include "loads/mnslnhomtai.h"
#include "loads/mnslsrss.h"
#include "loads/mnsltentai.h"
#include "loads/mnsltohop.h"
#include "loads/mnttpb.h"
#include "loads/mntttt.h"

namespace vek::loadstest {
namespace {

// The text a label or button shows fits in it: it is given at least the width it asks for.
void ExpectTextFits(QWidget* w) {
  if (!qobject_cast<QLabel*>(w) && !qobject_cast<QAbstractButton*>(w)) return;
  EXPECT_GE(w->width(), w->sizeHint().width())
      << w->window()->objectName().toStdString() << "." << w->objectName().toStdString()
      << " clips its text";
  EXPECT_GE(w->height(), w->sizeHint().height()) << w->objectName().toStdString();
}

void CheckLayout(QWidget& d) {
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
#ifdef VEK_BUILD_DIR
  const QString folder = QString(VEK_BUILD_DIR) + "/load-dialogs";
  QDir().mkpath(folder);
  d.grab().save(folder + "/" + d.objectName() + (LanguageCode == kLanguageEnglish ? "-en" : "-vi") +
                ".png");
#endif
}

TEST(LoadDialogLayout, NoClippedTextsNoOverlapsInEitherLanguage) {
  for (std::uint8_t language : {kLanguageVietnamese, kLanguageEnglish}) {
    BuildThreeCaseModel();
    Model().LoadCases[2] = TLoadCase{"CAUTRUCDMAX", 12};
    Model().Cranes.push_back(TCauTruc{"CTruc1", 5, 0.5, 6, "Nhe,TB", "BCT3KP2-G"});
    LanguageCode = language;
    std::vector<std::function<std::unique_ptr<QWidget>()>> makers = {
        [] { return std::make_unique<TfrmTHTai>(); }, [] { return std::make_unique<TfrmTTTT>(); },
        [] { return std::make_unique<TfrmTTPB>(); },  [] { return std::make_unique<TfrmTTHT>(); },
        [] { return std::make_unique<TfrmTTBT>(); },  [] { return std::make_unique<TfrmTTNut>(); },
        [] { return std::make_unique<TfrmCVNut>(); },
        [] { return std::make_unique<TfrmSlTentai>(); },
        [] { return std::make_unique<TfrmSlNhomtai>(); },
        [] { return std::make_unique<TfrmSlTohop>(); },
        [] { return std::make_unique<TfrmSlGioSRSS>(std::vector<TLoadCaseDef>(3)); },
        [] { return std::make_unique<TfrmSlDDSRSS>(std::vector<TLoadCaseDef>(3)); },
        [] { return std::make_unique<TfrmDNGio>(); }, [] { return std::make_unique<TfrmTTGio>(); },
        [] { return std::make_unique<TfrmTTMai>(); },
        [] { return std::make_unique<TFrmDnCauTruc>(); },
        [] { return std::make_unique<TFrmTuDongTruyenTaiCauTruc>(); }};
    for (auto& make : makers) {
      auto d = make();
      CheckLayout(*d);
    }
  }
}

}  // namespace
}  // namespace vek::loadstest
