// Every structure-input dialog shows its texts in both languages: no tag is left and no text id
// is missing from a table.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <functional>
#include <memory>

#include "common/texts.h"
#include "common/ui/formkit.h"
#include "common/ui/untranslation.h"
#include "input/mnbient.h"
#include "input/mnchangetietdien.h"
#include "input/mncsngam.h"
#include "input/mndkbnut.h"
#include "input/mnlkcung.h"
#include "input/mnlkdh.h"
#include "input/mnktvn1.h"
#include "input/mnmcthanh.h"
#include "input/mntkvn1.h"
#include "input/mntrucdp.h"
#include "input/mntvki1.h"
#include "input/mntvki2.h"

namespace vek {
namespace {

struct DialogTexts {
  std::function<QDialog*()> make;
  const char* vietnamese;
  const char* english;
  const char* englishLabel;  // the text of one label or box in English
};

template <class D>
std::function<QDialog*()> Maker() {
  return [] { return new D; };
}

TEST(DialogTexts, TitlesAndLabelsInBothLanguages) {
  const DialogTexts dialogs[] = {
      {Maker<TfrmDKBNut>(), "Điều kiện biên", "Support", "Translation direction Z"},
      {Maker<TfrmLKDH>(), "Liên kết đàn hồi", "Spring Support", "Spring Stiffness Rotation About Y (T.m/rad)"},
      {Maker<TfrmCSngam>(), "Chiều sâu ngàm", "Fixed depth", "Fixed depth (m)"},
      {Maker<TfrmDKBThanh>(), "Giải phóng liên kết thanh", "Frame Release", "Moment M3"},
      {Maker<TfrmTrucDP>(), "Trục địa phương thanh", "Frame Local Axes", "Reverse Axis 1"},
      {Maker<TfrmLKCung>(), "Thanh có vùng cứng", "Frame Rigid Zone", "Rigid Zone Factor"},
      {Maker<TfrmMCThanh>(), "Mặt cắt thanh", "Frame Section Number", "Section Num."},
      {Maker<TfrmNhapPT>(), "Toạ độ tương đối nút cuối", "Joint Relative Coordinate",
       "Z Direction"},
      {Maker<TfrmChangeTD>(), "Số lần thay đổi tiết diện", "Number of section changes",
       "Number of section changes"},
  };
  for (std::uint8_t language : {kLanguageVietnamese, kLanguageEnglish}) {
    LanguageCode = language;
    for (const DialogTexts& t : dialogs) {
      std::unique_ptr<QDialog> d(t.make());
      SCOPED_TRACE(d->objectName().toStdString());
      EXPECT_EQ(d->windowTitle().toStdString(),
                language == kLanguageEnglish ? t.english : t.vietnamese);
      bool labelFound = false;
      for (QObject* o : d->findChildren<QObject*>()) {
        QString text;
        if (auto* b = qobject_cast<QAbstractButton*>(o)) text = b->text();
        if (auto* l = qobject_cast<QLabel*>(o)) text = l->text();
        EXPECT_FALSE(text.startsWith('#')) << text.toStdString();
        labelFound = labelFound || text.toStdString() == t.englishLabel;
      }
      if (language == kLanguageEnglish) {
        EXPECT_TRUE(labelFound) << t.englishLabel;
      }
    }
  }
}

// A text an English user reads: no Vietnamese letter in it.
bool ReadsAsEnglish(const QString& text) {
  for (QChar c : text)
    if (c.unicode() > 0x7F) return false;
  return true;
}

// In English every caption, label, box, option and button of these dialogs is English, the texts
// the template dialogs switch to for roof slopes too.
TEST(DialogTexts, EnglishModeShowsNoVietnamese) {
  LanguageCode = kLanguageEnglish;
  const std::function<QDialog*()> dialogs[] = {
      [] { return new TfrmKTVN1(nullptr, true, 0); }, [] { return new TfrmTKVN1(nullptr, true, 0); },
      Maker<TfrmMCThanh>(), Maker<TfrmChangeTD>(), Maker<TfrmCSngam>(), Maker<TfrmLKCung>(),
      Maker<TfrmNhapPT>(),  Maker<TfrmTVKI1>(),    Maker<TfrmTVKI2>(),
  };
  for (const auto& make : dialogs) {
    std::unique_ptr<QDialog> d(make());
    SCOPED_TRACE(d->objectName().toStdString());
    d->show();
    for (int pass = 0; pass < 2; ++pass) {
      EXPECT_TRUE(ReadsAsEnglish(d->windowTitle())) << d->windowTitle().toStdString();
      for (QObject* o : d->findChildren<QObject*>()) {
        QString text;
        if (auto* b = qobject_cast<QAbstractButton*>(o)) text = b->text();
        if (auto* l = qobject_cast<QLabel*>(o)) text = l->text();
        EXPECT_TRUE(ReadsAsEnglish(text)) << o->objectName().toStdString() << ": "
                                          << text.toStdString();
      }
      // The template dialogs once more with their slope box ticked.
      auto* slope = d->findChild<QCheckBox*>("Ck_DoDoc");
      if (!slope) slope = d->findChild<QCheckBox*>("CK_DoDocMai");
      if (!slope) break;
      slope->click();
    }
  }
}

}  // namespace
}  // namespace vek
