// Every form of the program opened in both languages on an example model: no label, check box,
// radio button, push button, group box title or column heading is wider than its room, and no
// title is elided at the form's size; Tab goes round the controls in reading order. The pictures are kept under the build folder (form-fit/).
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/about.h"
#include "app/frmview.h"
#include "view/selectdialogs.h"
#include "common/connresults.h"
#include "common/messagesink.h"
#include "common/programdir.h"
#include "common/ui/cdmess.h"
#include "common/ui/cdquery.h"
#include "common/ui/dtopen.h"
#include "common/ui/formkit.h"
#include "common/ui/mnpatai.h"
#include "common/ui/untranslation.h"
#include "input/mnbient.h"
#include "input/mnchangetietdien.h"
#include "input/mnchiapt.h"
#include "input/mnchuyenvichophep.h"
#include "input/mncopypt.h"
#include "input/mncsngam.h"
#include "input/mndkbnut.h"
#include "input/mndnkt1.h"
#include "input/mndntk1.h"
#include "input/mndnvl.h"
#include "input/mndnvl1.h"
#include "input/mnheluoi.h"
#include "input/mnktvn1.h"
#include "input/mnlkcot.h"
#include "input/mnlkcung.h"
#include "input/mnlkdh.h"
#include "input/mnlkthanh.h"
#include "input/mnmcthanh.h"
#include "input/mnmovepoi.h"
#include "input/mntkvn1.h"
#include "input/mntrucdp.h"
#include "input/mntruckt.h"
#include "input/mntsbl.h"
#include "input/mntsbln.h"
#include "input/mntshan.h"
#include "input/mntvkc.h"
#include "input/mntvki1.h"
#include "input/mntvki2.h"
#include "loads/frm_dncautruc.h"
#include "loads/frm_tudongtruyentaicautruc.h"
#include "loads/mncvnut.h"
#include "loads/mndngio.h"
#include "loads/mnslnhomtai.h"
#include "loads/mnslsrss.h"
#include "loads/mnsltentai.h"
#include "loads/mnsltohop.h"
#include "loads/mnthtai.h"
#include "loads/mnttbt.h"
#include "loads/mnttgio.h"
#include "loads/mnttht.h"
#include "loads/mnttmai.h"
#include "loads/mnttnut.h"
#include "loads/mnttpb.h"
#include "loads/mntttt.h"
#include "member/frmsltkdam.h"
#include "member/frmthongbao.h"
#include "model/globalmodel.h"
#include "run/ui/mnluachon.h"
#include "run/ui/mntiendo.h"
#include "tests/app/fieldcaptions.h"
#include "tests/support/dialoglayout.h"
#include "tests/support/examplemodels.h"
#include "tests/support/scratch.h"
#include "view/chitietlkmong.h"
#include "view/chitietlkpt.h"
#include "view/mncauhinh.h"
#include "view/mndim.h"
#include "view/mndonvi.h"
#include "view/mninfomation.h"
#include "view/mnnetve.h"
#include "view/mnquerycv.h"
#include "view/mnquerythanh1.h"
#include "view/mnquerythanh_nl.h"
#include "view/mnquerythanh_tkt.h"
#include "view/mnthamso.h"
#include "view/frm_showdct.h"

namespace vek {
namespace {

using Maker = std::function<std::unique_ptr<QWidget>()>;

// The member design program's window, which writes its steel tables into its program folder when
// it is first shown: here a scratch folder of its own.
class MemberWindowInScratch : public member::TfrmsltkDam {
 protected:
  void showEvent(QShowEvent* e) override {
    SetProgramDirOverride(dir_.Path().string());
    member::TfrmsltkDam::showEvent(e);
    SetProgramDirOverride("");
  }

 private:
  testsupport::ScratchDir dir_;
};

template <class Form>
Maker Make() {
  return [] { return std::make_unique<Form>(); };
}

std::vector<Maker> EveryForm(TReadDataConjunction& conn, DiagramOptions& diagram) {
  const std::vector<DiagramLoadCase> cases{{"TINHTAI", 0}, {"CAUTRUCDMAX", 12}};
  return {
      Make<TfmCDMessage>(), Make<TfmCDQuery>(), Make<TfmOpen>(),
      [cases, &diagram] { return std::make_unique<TfrmPATai>(cases, true, diagram); },
      Make<TfrmAbout>(), Make<TfrmView>(), Make<TfrmChonN>(), Make<TfrmChonT>(),
      Make<TfrmChonNxy>(), Make<TfrmChonTxy>(), Make<member::TfrmThongbao>(),
      // Model input.
      Make<TfrmHeluoi>(), Make<TfrmLKDH>(), Make<TfrmCSngam>(), Make<TfrmChangeTD>(),
      Make<TfrmTVKC>(), Make<TFrmChiaPT>(), Make<TfrmNhapPT>(), Make<TFrmChuyenViChoPhep>(),
      Make<TfrmDKBThanh>(), Make<TfrmLKCot>(), Make<TfrmLKThanh>(), Make<TfrmDKBNut>(),
      [] { return std::make_unique<TfrmKTVN1>(nullptr, true, 0); }, Make<TfrmTrucKT>(),
      Make<TfrmMCThanh>(), Make<TfrmLKCung>(),
      [] { return std::make_unique<TfrmDnVL1>(nullptr, true, 0); },
      [] { return std::make_unique<TfrmTKVN1>(nullptr, true, 0); }, Make<TfrmTrucDP>(),
      Make<TfrmDnKT1>(), Make<TfrmCopyPT>(), Make<TfrmTVKI2>(), Make<TfrmDnVL>(),
      Make<TfrmDnTK1>(), Make<TfrmMoveNut>(), Make<TfrmTVKI1>(), Make<TfrmTSBulong>(),
      Make<TfrmTSBLNeo>(), Make<TfrmTSHan>(),
      // Loads and combinations.
      Make<TfrmTHTai>(), Make<TfrmTTTT>(), Make<TfrmTTPB>(), Make<TfrmTTHT>(), Make<TfrmTTBT>(),
      Make<TfrmTTNut>(), Make<TfrmCVNut>(), Make<TfrmSlTentai>(), Make<TfrmSlNhomtai>(),
      Make<TfrmSlTohop>(),
      [] { return std::make_unique<TfrmSlGioSRSS>(std::vector<TLoadCaseDef>(3)); },
      [] { return std::make_unique<TfrmSlDDSRSS>(std::vector<TLoadCaseDef>(3)); },
      Make<TfrmDNGio>(), Make<TfrmTTGio>(), Make<TfrmTTMai>(), Make<TFrmDnCauTruc>(),
      Make<TFrmTuDongTruyenTaiCauTruc>(),
      // The run.
      Make<TfrmLuachon>(), Make<TfrmTiendo>(),
      // Views and results.
      [&conn] { return std::make_unique<TfrmChitietLKMONG>(conn); },
      [&conn] { return std::make_unique<TfrmChitietLKPT>(conn); }, Make<TfrmThamSo>(),
      Make<TfrmQueryThanh1>(), Make<TfrmDonvi>(), Make<TfrmNetVe>(), Make<TfrmCauhinh>(),
      Make<TfrmInformation>(), Make<TfrmshowDCT>(), Make<TfrmDim>(), Make<TfrmQueryCV>(),
      Make<TFrmQuuerryThanh_TKT>(), Make<TFrmQuuerryThanh_TrongLuong>(),
      Make<TfrmQueryThanh_NL>(),
      // The member design program.
      Make<MemberWindowInScratch>()};
}

// Shows every form in either language, as the user sees it (after the layouts have done what the
// show asked of them), and hands it to the check.
void ForEveryShownForm(const std::function<void(QWidget&, std::uint8_t)>& check) {
  RecordingMessageSink sink;
  const testsupport::ScratchDir scratch;
  for (const std::uint8_t language : {kLanguageVietnamese, kLanguageEnglish}) {
    ASSERT_TRUE(examplemodels::OpenExample("portal-24m-crane.vef"));
    // The progress window runs the model once shown: its files go to a scratch folder, not to
    // the current folder.
    Model().DataFileName = scratch.File("portal-24m-crane.vef");
    LanguageCode = language;
    TReadDataConjunction conn;
    DiagramOptions diagram{1, 2, true};
    for (const Maker& make : EveryForm(conn, diagram)) {
      const std::unique_ptr<QWidget> form = make();
      form->show();
      QApplication::processEvents();
      check(*form, language);
      form->hide();
    }
  }
}

TEST(FormFit, EveryTextHasRoomInEitherLanguage) {
  ForEveryShownForm([](QWidget& form, std::uint8_t language) {
    testsupport::ExpectTextsFit(form);
#ifdef VEK_BUILD_DIR
    const QString folder = QString(VEK_BUILD_DIR) + "/form-fit";
    QDir().mkpath(folder);
    form.grab().save(folder + "/" + form.objectName() +
                     (language == kLanguageEnglish ? "-en" : "-vi") + ".png");
#endif
  });
}

// Every form opens on its first field and Tab goes round its controls in reading order, in either
// language (the texts, and so the places of the controls, differ); Tab leaves every table of a
// form (the crane table held it and the buttons below were out of reach).
TEST(FormFit, TabFollowsReadingOrderFromTheFirstField) {
  ForEveryShownForm([](QWidget& form, std::uint8_t) {
    testsupport::ExpectReadingTabOrder(form);
    testsupport::ExpectTabLeavesEveryTable(form);
  });
}

// In English every text a form shows is English: no title, label, button, list item, tab or
// column heading holds a Vietnamese letter.
TEST(FormFit, EnglishModeShowsEnglishTexts) {
  RecordingMessageSink sink;
  ASSERT_TRUE(examplemodels::OpenExample("portal-24m-crane.vef"));
  LanguageCode = kLanguageEnglish;
  TReadDataConjunction conn;
  DiagramOptions diagram{1, 2, true};
  for (const Maker& make : EveryForm(conn, diagram)) {
    const std::unique_ptr<QWidget> form = make();
    form->show();
    for (const std::string& text : testsupport::VietnameseTexts(*form))
      ADD_FAILURE() << form->objectName().toStdString() << " shows " << text;
    form->hide();
  }
}

// Every field one types into is named by its form, in either language, as the refusals name it
// (FieldCaption): the caption is the one its form gives it (its buddy label, or the label, check
// box or radio button CaptionField names it by), and reads as the table records it. The member
// design window names its fields in its own messages, and no refusal names the view window's
// fields: their fields have none.
TEST(FormFit, EveryFieldIsNamedByItsForm) {
  std::map<std::pair<std::string, std::string>, const testsupport::ExpectedCaption*> table;
  for (const testsupport::ExpectedCaption& c : testsupport::kFieldCaptions)
    table[{c.form, c.field}] = &c;
  std::set<std::pair<std::string, std::string>> seen;
  ForEveryShownForm([&](QWidget& form, std::uint8_t language) {
    const std::string name = form.objectName().toStdString();
    if (name == "frmsltkDam" || name == "frmView") return;
    for (QLineEdit* edit : form.findChildren<QLineEdit*>()) {
      if (edit->isReadOnly()) continue;
      const std::pair<std::string, std::string> key{
          name, (edit->parentWidget()->objectName() + "/" + edit->objectName()).toStdString()};
      const std::string caption = FieldCaption(edit);
      const auto row = table.find(key);
      if (row == table.end()) {
        // Only a field hidden with its label goes unnamed.
        EXPECT_FALSE(edit->isVisibleTo(&form)) << key.first << " " << key.second;
        EXPECT_EQ(caption, "") << key.first << " " << key.second;
        continue;
      }
      seen.insert(key);
      EXPECT_EQ(caption, language == kLanguageEnglish ? row->second->english
                                                      : row->second->vietnamese)
          << key.first << " " << key.second;
    }
  });
  for (const auto& [key, row] : table)
    EXPECT_TRUE(seen.count(key)) << key.first << " " << key.second << " is not on its form";
}

}  // namespace
}  // namespace vek
