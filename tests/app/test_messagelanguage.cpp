// One language at a time: in English every message of the text tables, shown in the program's
// message box, and every message the code shows by its text id, holds no Vietnamese letter.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <filesystem>
#include <string>
#include <vector>

#include "apptest.h"
#include "app/batchrun.h"
#include "common/diagnostics.h"
#include "common/libraryhost.h"
#include "common/said.h"
#include "cranebeam/beamsection.h"
#include "common/messagesink.h"
#include "common/texts.h"
#include "common/ui/cdmess.h"
#include "common/ui/editvalidation.h"
#include "common/ui/untranslation.h"
#include "model/globalmodel.h"
#include "model/modelupkeep.h"
#include "platform/connconvert/connconvert.h"
#include "platform/connection/connlibrary.h"
#include "run/runjournal.h"
#include "run/ui/runcommands.h"
#include "tests/support/dialoglayout.h"
#include "tests/support/modelbuilders.h"
#include "view/resultdata.h"
#include "view/viewcommands.h"

namespace vek::apptest {
namespace {

TEST_F(AppTest, EveryMessageOfTheTablesShowsInEnglishWithoutAVietnameseLetter) {
  LanguageCode = kLanguageEnglish;
  LoadLanguageTable(kTableEnglish);
  TfmCDMessage box;
  std::vector<std::string> vietnamese;
  for (const TextEntry& e : BuiltInTable(kTableVietnamese)) {
    // An id the English table lacks shows nothing (the table has one such Vietnamese text).
    box.SetText(GetText(e.id));
    for (const std::string& t : testsupport::VietnameseTexts(box))
      vietnamese.push_back(std::to_string(e.id) + ": " + t);
  }
  EXPECT_EQ(vietnamese, std::vector<std::string>{});
}

// The messages that the code used to carry in Vietnamese only, each brought about in English.
TEST_F(AppTest, MessagesOfTheCodeFollowTheLanguage) {
  Start();
  LanguageCode = kLanguageEnglish;
  LoadLanguageTable(kTableEnglish);
  TModel& m = Model();
  m.BaseName = (dir / "frame").string();
  m.DataFileName = m.BaseName + ".vef";
  // The results drawing before the drawings were exported.
  MnKQBanveClick();
  // A load case without its displacement file.
  PrepareDisplacementData(1, 1, {});
  // The column base and the member connection details of nodes without results.
  testsupport::AddNode(1, 0, 0, 0);
  testsupport::AddNode(2, 1, 0, 0);
  testsupport::AddNode(3, 1, 0, 1);
  testsupport::AddBar(1, 1, 2);
  testsupport::AddBar(2, 2, 3);
  m.Nodes[0].Selected = 1;
  mnctLienKet_MongClick();
  mnctLienKet_CauKienClick();
  // Bars off one line merged.
  EXPECT_FALSE(MergeBars("1,2"));
  // Empty and bad fields, a distance beyond the bar.
  QLineEdit edit;
  double value = 0;
  bool ok = true;
  ReadEditReal(&edit, value, ok);
  edit.setText("x");
  ReadEditReal(&edit, value, ok);
  double r1 = 0, r2 = 0, r3 = 0, r4 = 0;
  int failed = 0;
  DistancesToRatiosOfLength(2, r1, r2, r3, r4, failed, 3, 0, 0, 0);

  const std::vector<std::string> shown = sink->messages;
  ASSERT_EQ(shown.size(), 8u);
  for (const std::string& text : shown)
    EXPECT_FALSE(testsupport::HasVietnameseLetter(QString::fromStdString(text))) << text;
  EXPECT_EQ(shown[0], GetText(18600));
  EXPECT_EQ(shown[1], GetText(18602) + "1");
  EXPECT_EQ(shown[2], GetText(18609));
  EXPECT_EQ(shown[3], GetText(18610));
  EXPECT_EQ(shown[4], GetText(18605));
  EXPECT_EQ(shown[5], GetText(18606));
  EXPECT_EQ(shown[6], GetText(18607));
  EXPECT_EQ(shown[7], GetText(18608));
}

// The services a library is lent, as it sees them.
const VekHostServices* gLent = nullptr;
void KeepServices(const VekHostServices* host) { gLent = host; }

// The messages of the connection libraries after a run (joints whose connections are not
// satisfied, details left out of the drawing, no results to draw) reach the main window in the
// language chosen, with the joints they name; in Vietnamese as the libraries give them.
TEST_F(AppTest, ConnectionMessagesAfterARunFollowTheLanguage) {
  Start();
  const std::string nodes = "2, 5 (16: KHONG CO CHI TIET)";
  const std::vector<std::string> given = {connection::kFailedNodesMessage + nodes,
                                          connconvert::kLeftOutMessage + nodes,
                                          connconvert::kNoResultsMessage};
  for (const std::uint8_t language : {kLanguageEnglish, kLanguageVietnamese}) {
    SCOPED_TRACE(int(language));
    LanguageCode = language;
    LoadLanguageTable(TableOfLanguage(language));
    sink->messages.clear();
    {
      LibraryAttachment host(&KeepServices);
      ASSERT_NE(gLent, nullptr);
      for (const std::string& text : given) gLent->showMessage(gLent->context, text.c_str());
    }
    const std::vector<std::string>& shown = sink->messages;
    ASSERT_EQ(shown.size(), given.size());
    EXPECT_EQ(shown[0], GetText(18620) + nodes);
    EXPECT_EQ(shown[1], GetText(18621) + nodes);
    EXPECT_EQ(shown[2], GetText(18622));
    for (std::size_t i = 0; i < shown.size(); ++i) {
      const bool vietnamese = testsupport::HasVietnameseLetter(QString::fromStdString(shown[i]));
      EXPECT_EQ(vietnamese, language == kLanguageVietnamese) << shown[i];
      // In Vietnamese the text is the library's own, without its tag.
      if (language == kLanguageVietnamese) {
        EXPECT_EQ("#1862" + std::to_string(i) + ":" + shown[i], given[i]);
      }
    }
  }
}

// A run of the model killed before it changed anything (its journal folder holds kept files but no
// journal yet): opening the model says so in one box, in the language chosen, and the folder goes.
TEST_F(AppTest, AnInterruptedRunFoundOnOpeningIsToldInTheLanguageChosen) {
  Start();
  for (const std::uint8_t language : {kLanguageEnglish, kLanguageVietnamese}) {
    SCOPED_TRACE(int(language));
    LanguageCode = language;
    LoadLanguageTable(TableOfLanguage(language));
    sink->messages.clear();
    const std::string model = Example(language == kLanguageEnglish ? "portal-24m.vef" : "two-span-kn-cm.vef");
    const fs::path journal = RunJournalFolder(model);
    fs::create_directory(journal);
    fs::create_hard_link(model, journal / fs::path(model).filename());
    ASSERT_TRUE(form->MRUListClick(model));
    // The box says the recovery's line as a sentence: a capital first, a full stop last.
    std::string told = FormatText(kTextFoundInterruptedRun, {model, GetText(kTextEarlierKept)});
    told[0] = static_cast<char>(told[0] - 'a' + 'A');
    told += '.';
    EXPECT_EQ(sink->messages, std::vector<std::string>{told});
    EXPECT_EQ(testsupport::HasVietnameseLetter(QString::fromStdString(told)),
              language == kLanguageVietnamese)
        << told;
    EXPECT_FALSE(fs::exists(journal));
  }
}

// A message carried as a value from where it is made (the journal, the crane runway beams, the
// run) is said once where it is shown: on standard error in English, whatever the table of the
// run, which stays loaded; in the window in the user's language, here Vietnamese.
TEST_F(AppTest, MessagesCarriedAsValuesAreSaidInTheLanguageOfWhereTheyAreShown) {
  const std::string journal = "/m/.~run.frame.vef#";
  const struct {
    const char* what;
    Said said;
    std::string english, vietnamese;
  } cases[] = {
      {"a journal reason",
       Said::Text(kTextCannotWriteJournal, {journal, "No space left on device"}),
       "cannot write the journal in /m/.~run.frame.vef#: No space left on device",
       "không ghi được nhật ký trong /m/.~run.frame.vef#: No space left on device"},
      {"reasons joined by \"; \" in a reason",
       Said::Text(kTextFoundInterruptedRun,
                  {"/m/frame.vef", Said::Joined({Said::Text(kTextJournalNotTrusted, {journal}),
                                                 Said::Text(kTextRemoveToRunAgain, {journal})})}),
       "found an interrupted run of /m/frame.vef; its journal folder /m/.~run.frame.vef# is not "
       "this user's own, or other users may write in it: left alone; remove /m/.~run.frame.vef# "
       "to run the model again",
       "phát hiện một lần phân tích bị ngắt của /m/frame.vef; thư mục nhật ký /m/.~run.frame.vef# "
       "không phải của người dùng này, hoặc người dùng khác ghi được vào đó: được để nguyên; hãy "
       "xoá /m/.~run.frame.vef# để phân tích lại mô hình"},
      {"a crane runway beam's message",
       Said::Text(1961, {"7", "CT1", "OTHER"}),
       "The crane runway beam of bar 7 (crane CT1) could not be sized: the material OTHER does "
       "not exist.",
       "Không tính được dầm cầu trục của thanh 7 (cầu trục CT1): không có vật liệu OTHER."},
      {"the crane library's message in a message",
       Said::Text(1964, {"7", "CT1", Said::Library(cranebeam::kMsgCraneNotFound)}),
       "Bar 7: the crane runway beam of crane CT1 cannot be computed, so the frame would lack its "
       "crane loads: This crane type does not exist. Please check the data.",
       "Thanh 7: không tính được dầm cầu trục của cầu trục CT1 nên khung sẽ thiếu tải trọng cầu "
       "trục: Loại cầu trục này không tồn tại. Xin kiểm tra lại số liệu."},
      {"the library's messages kept, and what the code added",
       Said::Joined({Said::Joined({Said::Library(cranebeam::kMsgBeamTooTall),
                                   Said::Library(cranebeam::kMsgCheckData)},
                                  " "),
                     "cannot read x"}),
       "Error! The crane runway beam is too tall. Please check the data. Error! Please check the "
       "data.; cannot read x",
       "Lỗi! Dầm cầu trục có chiều cao quá lớn. Xin hãy kiểm tra lại số liệu. Lỗi! Xin kiểm tra "
       "lại số liệu.; cannot read x"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    LoadLanguageTable(kTableVietnamese);
    {
      const StandardErrorMessages standardError("/m/frame.vef", kTableVietnamese);
      testing::internal::CaptureStderr();
      ShowSaidBox(c.said);
      LogSaidDiagnostic(c.said);
      EXPECT_EQ(testing::internal::GetCapturedStderr(),
                "/m/frame.vef: " + c.english + "\n/m/frame.vef: " + c.english + "\n");
      // The run's table is loaded again.
      EXPECT_EQ(GetText(kTextEarlierKept), "các tệp kết quả của lần phân tích trước được giữ nguyên");
    }
    sink->messages.clear();
    ShowSaidBox(c.said);
    EXPECT_EQ(sink->messages, std::vector<std::string>{c.vietnamese});
    EXPECT_EQ(Say(c.said), c.vietnamese);
  }
  // A message of two lines names the model on each.
  LoadLanguageTable(kTableVietnamese);
  const StandardErrorMessages standardError("/m/frame.vef", kTableVietnamese);
  testing::internal::CaptureStderr();
  ShowSaidBox(Said::Joined({Said::Text(1960, {"7", "CT1"}), "no table"}, "\n"));
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "/m/frame.vef: The crane runway beam of bar 7 (crane CT1) could not be sized.\n"
            "/m/frame.vef: no table\n");
  LoadLanguageTable(kTableEnglish);
}

}  // namespace
}  // namespace vek::apptest
