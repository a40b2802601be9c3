// The grid, template, copy and move dialogs: their run functions, and in both languages their
// titles, labels and layout offscreen (no clipped text, no overlaps). The pictures are kept under
// the build folder (input-dialogs/) to look at.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "common/ui/untranslation.h"
#include "input/mncopypt.h"
#include "model/globalmodel.h"
#include "input/mnheluoi.h"
#include "input/mnmovepoi.h"
#include "input/mntvkc.h"
#include "input/mntvki1.h"
#include "input/mntvki2.h"
#include "tests/common/ui/guitest.h"
#include "tests/support/dialoglayout.h"

namespace vek {
namespace {

TEST(FrameLayoutDialogs, TextsAndLayoutInBothLanguages) {
  const struct {
    std::function<QDialog*()> make;
    const char* vietnamese;
    const char* english;
    const char* englishLabel;
  } dialogs[] = {
      {[] { return new TfrmHeluoi; }, "Tạo lưới điểm", "Grid Creation", "Total distance (m)"},
      {[] { return new TfrmTVKC; }, "Thư viện kết cấu", "Model Templates", ""},
      {[] { return new TfrmTVKI1; }, "Thư viện khung phẳng", "Template of Portal Frame",
       "Distance  L1 (m)"},
      {[] { return new TfrmTVKI2; }, "Thư viện khung phẳng", "Template of Portal Frame",
       "Number of Bays"},
      {[] { return new TfrmCopyPT; }, "Sao chép phần tử thanh", "Frame Copy", "Number of copies"},
      {[] { return new TfrmMoveNut; }, "Dịch chuyển nút", "Move Joints", "X Direction (m)"},
  };
  Model().GridX = {6, 6, 7.5, 120};
  for (std::uint8_t language : {kLanguageVietnamese, kLanguageEnglish}) {
    LanguageCode = language;
    for (const auto& t : dialogs) {
      std::unique_ptr<QDialog> d(t.make());
      SCOPED_TRACE(d->objectName().toStdString());
      EXPECT_EQ(d->windowTitle().toStdString(),
                language == kLanguageEnglish ? t.english : t.vietnamese);
      if (language == kLanguageEnglish && *t.englishLabel != '\0') {
        bool found = false;
        for (QLabel* l : d->findChildren<QLabel*>()) found = found || l->text() == t.englishLabel;
        EXPECT_TRUE(found) << t.englishLabel;
      }
#ifdef VEK_BUILD_DIR
      testsupport::CheckDialogLayout(*d, QString(VEK_BUILD_DIR) + "/input-dialogs");
#else
      testsupport::CheckDialogLayout(*d);
#endif
    }
  }
}

// Ticking the slope box of a template puts the slope texts in the labels (in the form's language)
// without moving an edit, and every text still has its room.
TEST(FrameLayoutDialogs, SlopeTextsFitAndMoveNothing) {
  for (std::uint8_t language : {kLanguageVietnamese, kLanguageEnglish}) {
    LanguageCode = language;
    std::unique_ptr<TemplateForm> forms[] = {std::make_unique<TfrmTVKI1>(),
                                             std::make_unique<TfrmTVKI2>()};
    for (const auto& d : forms) {
      SCOPED_TRACE(d->objectName().toStdString());
      d->show();
      const QRect span = d->Span->geometry();
      const QString height = d->HeightBLabel->text();
      d->FromSlope->click();
      EXPECT_NE(d->HeightBLabel->text(), height);
      EXPECT_EQ(d->Span->geometry(), span);
      testsupport::ExpectTextsFit(*d);
#ifdef VEK_BUILD_DIR
      d->grab().save(QString(VEK_BUILD_DIR) + "/input-dialogs/" + d->objectName() + "-slope" +
                     (language == kLanguageEnglish ? "-en" : "-vi") + ".png");
#endif
      d->FromSlope->click();
      EXPECT_EQ(d->HeightBLabel->text(), height);
    }
  }
}

// Each run function shows its dialog modally and reports Cancel as false, the model untouched.
TEST(FrameLayoutDialogs, RunFunctionsShowTheirDialogs) {
  const std::pair<std::function<bool()>, const char*> runs[] = {
      {[] { return RunTfrmHeluoi(nullptr); }, "frmHeluoi"},
      {[] { return RunTfrmTVKC(nullptr) != 0; }, "frmTVKC"},
      {[] { return RunTfrmTVKI1(nullptr); }, "frmTVKI1"},
      {[] { return RunTfrmTVKI2(nullptr); }, "frmTVKI2"},
      {[] { return RunTfrmCopyPT(nullptr); }, "frmCopyPT"},
      {[] { return RunTfrmMoveNut(nullptr); }, "frmMoveNut"},
  };
  const TModel before = Model();
  for (const auto& [run, name] : runs) {
    std::string shown;
    OnNextModalBox([&shown](QDialog* d) {
      shown = d->objectName().toStdString();
      d->reject();
    });
    EXPECT_FALSE(run());
    EXPECT_EQ(shown, name);
  }
  EXPECT_TRUE(Model() == before);
}

}  // namespace
}  // namespace vek
