// The connection-type and connection-parameter dialogs and the drawing-import dialog laid out offscreen in both languages: no
// control is clipped or overlaps another, also with every picture and every bolt type shown. The
// pictures are kept under the build folder (input-dialogs/) to look at.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QListWidget>
#include <QRadioButton>
#include <functional>
#include <memory>

#include "common/texts.h"
#include "common/ui/untranslation.h"
#include "input/mnlkcot.h"
#include "input/mnlkthanh.h"
#include "input/mnopendwg.h"
#include "input/mntsbl.h"
#include "input/mntsbln.h"
#include "input/mntshan.h"
#include "inputtest.h"
#include "tests/support/dialoglayout.h"

namespace vek {
namespace {

QString PictureFolder() {
#ifdef VEK_BUILD_DIR
  return QString(VEK_BUILD_DIR) + "/input-dialogs";
#else
  return {};
#endif
}

TEST(ConnectionDialogLayout, NoClippedTextsNoOverlapsInEitherLanguage) {
  for (std::uint8_t language : {kLanguageVietnamese, kLanguageEnglish}) {
    inputtest::BuildFrame();
    LanguageCode = language;
    const std::function<std::unique_ptr<QWidget>()> makers[] = {
        [] { return std::make_unique<TfrmLKThanh>(); }, [] { return std::make_unique<TfrmLKCot>(); },
        [] { return std::make_unique<TfrmTSHan>(); },   [] { return std::make_unique<TfrmTSBulong>(); },
        [] { return std::make_unique<TfrmTSBLNeo>(); }, [] { return std::make_unique<TfmOpenDWG>(); }};
    for (const auto& make : makers) {
      auto d = make();
      testsupport::CheckDialogLayout(*d, PictureFolder());
      for (QAbstractButton* b : d->findChildren<QAbstractButton*>())
        EXPECT_FALSE(b->text().startsWith('#')) << b->objectName().toStdString();
    }
  }
  LanguageCode = kLanguageVietnamese;
  // Every picture of the connection types, and the bolt dialog in its other states.
  TfrmLKThanh bars;
  for (int item = 0; item < bars.ListBox1->count(); ++item) {
    bars.show();
    bars.ListBox1->setCurrentRow(item);
    testsupport::CheckDialogLayout(bars);
    if (!PictureFolder().isEmpty())
      bars.grab().save(PictureFolder() + QString("/frmLKThanh-%1.png").arg(item));
  }
  TfrmLKCot bases;
  for (int item = 0; item < bases.ComboBox2->count(); ++item) {
    bases.ComboBox2->setCurrentIndex(item);
    testsupport::CheckDialogLayout(bases);
    if (!PictureFolder().isEmpty())
      bases.grab().save(PictureFolder() + QString("/frmLKCot-%1.png").arg(item));
  }
  TfrmTSBulong bolts;
  bolts.ComboBox1->setCurrentIndex(2);
  bolts.CD_Radio2->setChecked(true);
  testsupport::CheckDialogLayout(bolts);
  if (!PictureFolder().isEmpty()) bolts.grab().save(PictureFolder() + "/frmTSBulong-entered.png");
}

}  // namespace
}  // namespace vek
