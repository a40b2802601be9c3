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

#include "common/ui/editvalidation.h"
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
#include "tests/support/dialoglayout.h"

namespace vek::loadstest {
namespace {

void CheckLayout(QWidget& d) {
#ifdef VEK_BUILD_DIR
  testsupport::CheckDialogLayout(d, QString(VEK_BUILD_DIR) + "/load-dialogs");
#else
  testsupport::CheckDialogLayout(d);
#endif
}

// Every load and combination dialog, over the three-case model with a crane case.
std::vector<std::function<std::unique_ptr<QWidget>()>> LoadDialogs() {
  return {[] { return std::make_unique<TfrmTHTai>(); }, [] { return std::make_unique<TfrmTTTT>(); },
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
}

void BuildModelWithACraneCase() {
  BuildThreeCaseModel();
  Model().LoadCases[2] = TLoadCase{"CAUTRUCDMAX", 12};
  Model().Cranes.push_back(TCauTruc{"CTruc1", 5, 0.5, 6, "Nhe,TB", "BCT3KP2-G"});
}

TEST(LoadDialogLayout, NoClippedTextsNoOverlapsInEitherLanguage) {
  for (std::uint8_t language : {kLanguageVietnamese, kLanguageEnglish}) {
    BuildModelWithACraneCase();
    LanguageCode = language;
    for (auto& make : LoadDialogs()) {
      auto d = make();
      CheckLayout(*d);
    }
  }
}

// A number these dialogs refuse is named by its field's caption: every field one types into has
// one, in both languages.
TEST(LoadDialogFields, EveryFieldHasACaption) {
  for (std::uint8_t language : {kLanguageVietnamese, kLanguageEnglish}) {
    BuildModelWithACraneCase();
    LanguageCode = language;
    for (auto& make : LoadDialogs()) {
      auto d = make();
      d->show();
      testsupport::ExpectEveryFieldCaptioned(*d);
    }
  }
}

// The fields that take a force, a moment, a length or a rotation name its unit in the refusal,
// in both languages: the model's, checked in tonnes and metres and in kilonewtons and
// centimetres; the floor load's spacing and the crane's eccentricity are metres in any model. A
// bar load's distances have the length unit once they are exact (a fraction has none), a
// concentrated load's value is a moment once the moment is chosen.
TEST(LoadDialogFields, TheDimensionedFieldsNameTheirUnit) {
  enum Unit { kForce, kMoment, kLength, kWeightPerArea, kMetres, kRadians, kForcePerLength,
              kLengthToTheFourth };
  struct Field {
    std::function<std::unique_ptr<QWidget>()> make;
    const char* edit;
    Unit unit;
    const char* click = "";  // a choice made first
  };
  const auto point = [] { return std::make_unique<TfrmTTTT>(); };
  const auto piecewise = [] { return std::make_unique<TfrmTTHT>(); };
  const auto uniform = [] { return std::make_unique<TfrmTTPB>(); };
  const auto craneColumn = [] { return std::make_unique<TFrmTuDongTruyenTaiCauTruc>(); };
  const auto nodeLoads = [] { return std::make_unique<TfrmTTNut>(); };
  const auto displacements = [] { return std::make_unique<TfrmCVNut>(); };
  const auto floors = [] { return std::make_unique<TfrmTTMai>(); };
  const auto cranes = [] { return std::make_unique<TFrmDnCauTruc>(); };
  const Field fields[] = {
      {nodeLoads, "Edit1", kForce},          {nodeLoads, "Edit3", kForce},
      {nodeLoads, "Edit5", kMoment},         {displacements, "Edit1", kLength},
      {displacements, "Edit3", kLength},     {displacements, "Edit5", kRadians},
      {[] { return std::make_unique<TfrmTTGio>(); }, "Edit3", kLength},
      {floors, "Edit1", kWeightPerArea},     {floors, "Edit2", kMetres},
      {cranes, "Ed_LechTam", kMetres},       {cranes, "Ed_BuocKhung", kLength},
      {point, "Edit5", kForce},              {point, "Edit6", kMoment, "RadioButton2"},
      {point, "Edit1", kLength, "RadioButton4"},
      {piecewise, "Edit5", kForcePerLength}, {piecewise, "Edit2", kLength, "RadioButton4"},
      {uniform, "Edit5", kForcePerLength},   {uniform, "Edit2", kLength, "RadioButton4"},
      {craneColumn, "Ed_ChieuCaoDauPTDam", kLength, "Ck_CauTrucCoCot"},
      {craneColumn, "Ed_Kcach", kLength, "Ck_CauTrucCoCot"},
      {craneColumn, "Ed_MomenQT", kLengthToTheFourth, "Ck_CauTrucCoCot"},
  };
  for (std::uint8_t language : {kLanguageVietnamese, kLanguageEnglish}) {
    const bool english = language == kLanguageEnglish;
    const char* const units[] = {english ? " (kN)" : " (T)",
                                 english ? " (kN.cm)" : " (T.m)",
                                 english ? " (cm)" : " (m)",
                                 english ? " (kN/cm2)" : " (T/m2)",
                                 " (m)",
                                 " (rad)",
                                 english ? " (kN/cm)" : " (T/m)",
                                 english ? " (cm4)" : " (m4)"};
    for (const Field& f : fields) {
      BuildModelWithACraneCase();
      LanguageCode = language;
      Model().ForceUnitFactor = english ? 10 : 1;
      Model().LengthUnitFactor = english ? 100 : 1;
      auto d = f.make();
      if (*f.click) d->findChild<QAbstractButton*>(f.click)->click();
      auto* edit = d->findChild<QLineEdit*>(f.edit);
      ASSERT_NE(edit, nullptr) << f.edit;
      const std::string message = RefusalMessage(edit, false);
      SCOPED_TRACE(d->objectName().toStdString() + "/" + f.edit + ": " + message);
      EXPECT_EQ(message.rfind(english ? "Invalid data type: " : "Sai kiểu dữ liệu: ", 0), 0u);
      // The unit after the caption, or after the heading of a column of fields.
      EXPECT_NE(message.find(units[f.unit]), std::string::npos);
    }
  }
}

}  // namespace
}  // namespace vek::loadstest
