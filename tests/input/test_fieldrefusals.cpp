// A number the structure-input dialogs refuse is named in the message as the dialog shows its
// field: the label's text with its unit, in the language of the dialog.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <functional>
#include <memory>
#include <string>

#include "common/messagesink.h"
#include "common/texts.h"
#include "common/ui/cdmess.h"
#include "common/ui/editvalidation.h"
#include "common/ui/qtmessagesink.h"
#include "common/ui/untranslation.h"
#include "common/ui/formkit.h"
#include "input/mnchiapt.h"
#include "input/mnchuyenvichophep.h"
#include "input/mncopypt.h"
#include "input/mncsngam.h"
#include "input/mndnvl1.h"
#include "input/mnktvn1.h"
#include "input/mnlkcung.h"
#include "input/mnheluoi.h"
#include "input/mnlkdh.h"
#include "input/mnmovepoi.h"
#include "input/mntkvn1.h"
#include "input/mntruckt.h"
#include "input/mntrucdp.h"
#include "input/mntsbl.h"
#include "input/mntsbln.h"
#include "input/mntshan.h"
#include "input/mntvki1.h"
#include "input/mntvki2.h"
#include "inputtest.h"
#include "model/modelfile.h"
#include "tests/support/dialoglayout.h"

namespace vek {
namespace {

using MakeDialog = std::function<QDialog*()>;

template <class D>
MakeDialog Make() {
  return [] { return new D; };
}
template <class D>
MakeDialog MakeDefinition() {
  return [] { return new D(nullptr, true, 0); };
}

const MakeDialog kDialogs[] = {
    MakeDefinition<TfrmDnVL1>(), MakeDefinition<TfrmTKVN1>(), MakeDefinition<TfrmKTVN1>(),
    Make<TfrmTSHan>(),           Make<TfrmTSBulong>(),        Make<TfrmTSBLNeo>(),
    Make<TfrmLKDH>(),            Make<TfrmCSngam>(),          Make<TfrmTrucDP>(),
    Make<TfrmLKCung>(),          Make<TfrmTVKI1>(),           Make<TfrmTVKI2>(),
    Make<TFrmChuyenViChoPhep>(), Make<TfrmHeluoi>(),          Make<TfrmTrucKT>(),
    Make<TFrmChiaPT>(),          Make<TfrmCopyPT>(),          Make<TfrmNhapPT>(),
};

// Every field one can type a number into is named, in both languages.
TEST(FieldRefusals, EveryFieldOfTheDialogsHasACaption) {
  for (std::uint8_t language : {kLanguageVietnamese, kLanguageEnglish}) {
    LanguageCode = language;
    for (const MakeDialog& make : kDialogs) {
      inputtest::BuildFrame();
      std::unique_ptr<QDialog> d(make());
      d->show();
      testsupport::ExpectEveryFieldCaptioned(*d);
    }
  }
}

struct Refusal {
  MakeDialog make;
  const char* edit;    // the field's object name
  const char* text;    // what is typed
  const char* button;  // the button that reads the fields
  const char* name;    // the definition's name field (set first), or ""
  const char* box;     // the check box that enables the field, or ""
  const char* vietnamese;
  const char* english;
  // The range said with a number typed with a decimal comma, in each language.
  const char* rangeVietnamese = "";
  const char* rangeEnglish = "";
};

// A refused field in each dialog: the message names the field and the unit its label shows.
TEST(FieldRefusals, TheMessageNamesTheFieldAndItsUnitInTheDialogsLanguage) {
  const Refusal refusals[] = {
      {MakeDefinition<TfrmDnVL1>(), "Edit1", "2,1E7", "BtDongy", "Edit6", "",
       "Modul đàn hồi (T/m2)", "Modulus of elasticity (T/m2)", "trên 0 đến 1E11",
       "above 0 to 1E11"},
      {MakeDefinition<TfrmDnVL1>(), "Edit3", "", "BtDongy", "Edit6", "",
       "Trọng lượng riêng (T/m3)", "Unit weight (T/m3)"},
      {MakeDefinition<TfrmTKVN1>(), "Ed_ChieuCao", "0.5x", "BtnOK", "Edit14", "CheckBox3",
       "Chiều cao (h) (m)", "Depth (h) (m)"},
      {MakeDefinition<TfrmTKVN1>(), "Ed_ListChieuDay", "8;10", "BtnOK", "Edit14", "CheckBox1",
       "Chiều dầy thép sử dụng (mm)", "Plate thicknesses to use (mm)"},
      {Make<TfrmTSHan>(), "Edit6", "x", "BtnOK", "", "", "Cường độ chịu kéo (T/m2)",
       "Tensile strength (T/m2)"},
      {Make<TfrmCSngam>(), "Edit1", "x", "BtnOK", "", "", "Chiều sâu ngàm (m)", "Fixed depth (m)"},
      {Make<TfrmTVKI1>(), "Edit1", "1,5", "BtnOK", "", "", "Khoảng cách L (m)", "Distance L (m)",
       "trên 0 đến 100000", "above 0 to 100000"},
      {Make<TFrmChuyenViChoPhep>(), "ed_CVDung", "4,5", "BtnOK", "", "",
       "Chuyển vị đứng cho phép(cm)", "Allowable deflection (cm)", "0 đến 1000", "0 to 1000"},
  };
  for (std::uint8_t language : {kLanguageVietnamese, kLanguageEnglish}) {
    LanguageCode = language;
    const bool english = language == kLanguageEnglish;
    for (const Refusal& r : refusals) {
      SCOPED_TRACE(std::string(r.edit) + " " + (english ? "en" : "vi"));
      inputtest::BuildFrame();
      std::unique_ptr<QDialog> d(r.make());
      d->show();
      auto* edit = d->findChild<QLineEdit*>(r.edit);
      auto* button = d->findChild<QPushButton*>(r.button);
      ASSERT_NE(edit, nullptr);
      ASSERT_NE(button, nullptr);
      // A name for a definition, the boxes that enable the field ticked.
      if (*r.name) d->findChild<QLineEdit*>(r.name)->setText("KIEU9");
      if (*r.box) d->findChild<QAbstractButton*>(r.box)->setChecked(true);
      edit->setText(r.text);
      RecordingMessageSink sink;
      button->click();
      const std::string caption = english ? r.english : r.vietnamese;
      const bool empty = std::string(r.text).empty();
      std::string expected =
          english ? (empty ? "No value has been entered: " : "Invalid data type: ") + caption + "."
                  : (empty ? "Bạn chưa vào dữ liệu: " : "Sai kiểu dữ liệu: ") + caption + ".";
      // A decimal comma: the hint to write a point, and the range.
      if (*r.rangeEnglish)
        expected = english ? "Not a valid number: " + caption + " '" + r.text +
                                 "' (write decimals with a point), " + r.rangeEnglish + "."
                           : "Sai kiểu dữ liệu nhập: " + caption + " '" + r.text +
                                 "' (số thập phân viết với dấu chấm), " + r.rangeVietnamese + ".";
      ASSERT_FALSE(sink.messages.empty());
      EXPECT_EQ(sink.messages.back(), expected);
      EXPECT_EQ(d->focusWidget(), edit);
      EXPECT_TRUE(d->isVisible());
    }
  }
}

// The fields that take a length, a stiffness or an angle name its unit, the model's, in both
// languages; the check runs in tonnes and metres and again in kilonewtons and centimetres.
TEST(FieldRefusals, TheDimensionedFieldsNameTheirUnit) {
  enum Unit { kLength, kMillimetres, kDegrees, kSpring, kRotationalSpring };
  struct Field {
    MakeDialog make;
    const char* edit;
    Unit unit;
  };
  const Field fields[] = {
      {Make<TfrmTVKI1>(), "Edit1", kLength},         {Make<TfrmTVKI1>(), "Edit2", kLength},
      {Make<TfrmTVKI1>(), "Edit3", kLength},         {Make<TfrmTVKI1>(), "Edit4", kLength},
      {Make<TfrmTVKI1>(), "Edit5", kLength},         {Make<TfrmTVKI1>(), "Edit6", kLength},
      {Make<TfrmTVKI2>(), "Edit1", kLength},         {Make<TfrmTVKI2>(), "Edit2", kLength},
      {Make<TfrmTVKI2>(), "Edit3", kLength},         {Make<TfrmCSngam>(), "Edit1", kLength},
      {Make<TfrmLKCung>(), "Edit1", kLength},        {Make<TfrmLKCung>(), "Edit2", kLength},
      {Make<TfrmCopyPT>(), "Edit1", kLength},        {Make<TfrmCopyPT>(), "Edit3", kLength},        {Make<TfrmMoveNut>(), "Edit2", kLength},
     
      {Make<TFrmChiaPT>(), "Edit2", kLength},        {Make<TFrmChiaPT>(), "Edit5", kLength},
      {Make<TfrmHeluoi>(), "EdTongKc", kLength},     {Make<TfrmTrucDP>(), "Edit1", kDegrees},
      {Make<TfrmTrucDP>(), "Edit2", kLength},        {Make<TfrmTrucDP>(), "Edit4", kLength},
      {MakeDefinition<TfrmKTVN1>(), "Ed_ChieuRongDam", kLength},
      {MakeDefinition<TfrmKTVN1>(), "Ed_ChieuCaoDauPTDam", kLength},
      {MakeDefinition<TfrmKTVN1>(), "ed_ChieuDayBanBungDam", kLength},
      {MakeDefinition<TfrmKTVN1>(), "Ed_ChieuDayBanCanhDam", kLength},
      {[] { return new TfrmNhapPT(nullptr, LengthUnitSuffix(Model())); }, "Edit2", kLength},
      {Make<TfrmLKDH>(), "Edit1", kSpring},          {Make<TfrmLKDH>(), "Edit5", kRotationalSpring},
      {Make<TfrmTSBulong>(), "Edit5", kMillimetres}, {Make<TfrmTSBLNeo>(), "Edit2", kMillimetres},
  };
  for (std::uint8_t language : {kLanguageVietnamese, kLanguageEnglish}) {
    LanguageCode = language;
    const bool english = language == kLanguageEnglish;
    const char* const units[] = {english ? " (cm)." : " (m).", " (mm).", " (\xc2\xb0).",
                                 english ? " (kN/cm)." : " (T/m).",
                                 english ? " (kN.cm/rad)." : " (T.m/rad)."};
    for (const Field& f : fields) {
      inputtest::BuildFrame();
      Model().ForceUnitFactor = english ? 10 : 1;
      Model().LengthUnitFactor = english ? 100 : 1;
      std::unique_ptr<QDialog> d(f.make());
      auto* edit = d->findChild<QLineEdit*>(f.edit);
      ASSERT_NE(edit, nullptr) << f.edit;
      const std::string message = RefusalMessage(edit, false);
      SCOPED_TRACE(d->objectName().toStdString() + "/" + f.edit + ": " + message);
      EXPECT_EQ(message.rfind(english ? "Invalid data type: " : "Sai kiểu dữ liệu: ", 0), 0u);
      EXPECT_TRUE(message.ends_with(units[f.unit]));
    }
  }
}

// The box as the user meets it (pictures in the build folder's "input-dialogs"): the material
// dialog's modulus refused, in each language.
TEST(FieldRefusals, TheBoxShowsTheFieldInBothLanguages) {
  InstallQtMessageSink();
  const QString folder = QString(VEK_BUILD_DIR) + "/input-dialogs";
  QDir().mkpath(folder);
  for (std::uint8_t language : {kLanguageVietnamese, kLanguageEnglish}) {
    LanguageCode = language;
    const bool english = language == kLanguageEnglish;
    inputtest::BuildFrame();
    TfrmDnVL1 d(nullptr, true, 0);
    d.show();
    d.Edit6->setText("THEP1");
    d.Edit1->setText("2,1E7");
    QString shown;
    OnNextModalBox([&](QDialog* box) {
      if (auto* m = qobject_cast<TfmCDMessage*>(box)) {
        for (QLabel* l : m->findChildren<QLabel*>()) shown += l->text();
        m->grab().save(folder + (english ? "/refused-field-en.png" : "/refused-field-vi.png"));
      }
      box->reject();
    });
    d.BtDongy->click();
    // As the box shows a text (with its break opportunities): a decimal comma gets the hint and
    // the range.
    const char* expected =
        english ? "Not a valid number: Modulus of elasticity (T/m2) '2,1E7' (write decimals "
                  "with a point), above 0 to 1E11."
                : "Sai kiểu dữ liệu nhập: Modul đàn hồi (T/m2) '2,1E7' (số thập phân viết với "
                  "dấu chấm), trên 0 đến 1E11.";
    EXPECT_TRUE(shown.contains(MessageShownText(expected))) << shown.toStdString();
    EXPECT_TRUE(d.isVisible());
    // A name the model file cannot hold, refused saying why.
    d.Edit1->setText("2.1E7");
    d.Edit6->setText("BCT 3 X");
    shown.clear();
    OnNextModalBox([&](QDialog* box) {
      if (auto* m = qobject_cast<TfmCDMessage*>(box)) {
        for (QLabel* l : m->findChildren<QLabel*>()) shown += l->text();
        m->grab().save(folder + (english ? "/refused-name-en.png" : "/refused-name-vi.png"));
      }
      box->reject();
    });
    d.BtDongy->click();
    const char* name =
        english ? "Material name 'BCT 3 X' may not hold a blank: the model file separates its "
                  "items by blanks."
                : "Tên vật liệu 'BCT 3 X' không được có dấu cách: tệp số liệu phân cách các mục "
                  "bằng dấu cách.";
    EXPECT_TRUE(shown.contains(MessageShownText(name))) << shown.toStdString();
    EXPECT_TRUE(d.isVisible());
  }
  InstallMessageSink(nullptr);
}

}  // namespace
}  // namespace vek
