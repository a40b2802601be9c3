// Every structure-input dialog shows its texts in both languages: no tag is left and no text id
// is missing from a table.
#include <gtest/gtest.h>

#include <QAbstractButton>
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
#include "input/mnmcthanh.h"
#include "input/mntrucdp.h"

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
      {Maker<TfrmLKDH>(), "Liên kết đàn hồi", "Spring Support", "Spring Stiffness Rotation About Y"},
      {Maker<TfrmCSngam>(), "Chiều sâu ngàm", "Fixed depth", "Fixed depth"},
      {Maker<TfrmDKBThanh>(), "Giải phóng liên kết thanh", "Frame Release", "Moment M3"},
      {Maker<TfrmTrucDP>(), "Trục địa phương thanh", "Frame Local Axes", "Reverse Axis 1"},
      {Maker<TfrmLKCung>(), "Thanh có vùng cứng", "Frame Ridig Zone", "Rigid Zone Factor"},
      {Maker<TfrmMCThanh>(), "Mặt cắt thanh", "Frame Section Number", "Section Num."},
      {Maker<TfrmNhapPT>(), "Toạ độ tương đối nút cuối", "Joint Relative Coordinate",
       "Z Direction"},
      {Maker<TfrmChangeTD>(), "Số lần thay đổi tiết diện", "Section Changes",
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

}  // namespace
}  // namespace vek
