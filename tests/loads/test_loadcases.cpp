// The load-case dialog and the load-case slots: inserts and deletes move every case's loads, data
// and references, and reach the model only when the dialog ends with OK.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <filesystem>

#include "common/ui/editvalidation.h"
#include "common/ui/untranslation.h"
#include "loadfixture.h"
#include "tests/support/bytes.h"
#include "loads/mnthtai.h"
#include "loads/mnttpb.h"
#include "model/modelerrors.h"

namespace vek::loadstest {
namespace {

std::vector<std::string> ListLines(const TfrmTHTai& d) {
  std::vector<std::string> lines;
  for (int i = 0; i < d.ListBoxTHT->count(); ++i)
    lines.push_back(d.ListBoxTHT->item(i)->text().toStdString());
  return lines;
}

std::vector<int> CaseNumbers(const TLoadGroup& g) {
  std::vector<int> n;
  for (const TGroupMember& m : g) n.push_back(m.CaseNumber);
  return n;
}

std::vector<int> EntryNumbers(const Knhomtai& c) {
  std::vector<int> n;
  for (const TCombinationEntry& e : c.Entries) n.push_back(e.CaseNumber);
  return n;
}

// Case `to` of the model holds what case `from` of `old` held: name, crane bar, combination data,
// bar loads, nodal loads with their mark and prescribed displacements.
void ExpectCaseMoved(const TModel& old, int from, int to) {
  SCOPED_TRACE("case " + std::to_string(from) + " -> " + std::to_string(to));
  const TModel& m = Model();
  EXPECT_EQ(m.LoadCases[to], old.LoadCases[from]);
  EXPECT_EQ(m.LoadCaseDefs[to], old.LoadCaseDefs[from]);
  for (std::size_t b = 0; b < m.Bars.size(); ++b)
    EXPECT_TRUE(m.Bars[b].Loads[to] == old.Bars[b].Loads[from]);
  for (std::size_t n = 0; n < m.Nodes.size(); ++n) {
    EXPECT_EQ(m.Nodes[n].NodeLoads[to], old.Nodes[n].NodeLoads[from]);
    EXPECT_EQ(m.Nodes[n].NodeDisplacements[to], old.Nodes[n].NodeDisplacements[from]);
  }
}

void ExpectSlotEmpty(int c) {
  SCOPED_TRACE("slot " + std::to_string(c));
  const TModel& m = Model();
  for (const TGraphLine& b : m.Bars) EXPECT_TRUE(b.Loads[c].empty());
  for (const TGraphPoint& p : m.Nodes) {
    EXPECT_EQ(p.NodeLoads[c], TNodeValueBlock{});
    EXPECT_EQ(p.NodeDisplacements[c], TNodeValueBlock{});
  }
}

TEST(LoadCaseDialog, InsertMovesTheLaterCasesWithEverythingTheyHoldAtOk) {
  BuildThreeCaseModel();
  Model().Nodes[1].NodeLoads[2].Mark = 1;
  const TModel old = Model();
  const bool ok = RunWith<TfrmTHTai>(&EditLoadCases, [&](TfrmTHTai& d) {
    d.EditTHT->setText("2");
    d.cbTentai->setCurrentIndex(1);  // "Hoạt tải 1"
    d.BitBtThem->click();
    // The added case is selected, so OK makes it current; the number field has moved on to
    // the next free number, where the next Add appends.
    EXPECT_EQ(d.EditTHT->text().toStdString(), "5");
    EXPECT_EQ(d.ListBoxTHT->currentRow(), 1);
    EXPECT_EQ(d.cbTentai->currentIndex(), 1);
    EXPECT_EQ(ListLines(d), (std::vector<std::string>{"1    TINHTAI", "2    HOATTAI1",
                                                       "3    HOATTAI1", "4    GIOX=>"}));
    EXPECT_TRUE(Model() == old) << "the model changed before OK";
    d.BtnOK->click();
  });
  ASSERT_TRUE(ok);
  const TModel& m = Model();
  EXPECT_EQ(m.LoadCaseCount, 4);
  EXPECT_EQ(m.CurrentLoadCase, 2);
  EXPECT_EQ(m.Modified, 1);
  ExpectCaseMoved(old, 1, 1);
  ExpectCaseMoved(old, 2, 3);
  ExpectCaseMoved(old, 3, 4);
  ExpectSlotEmpty(2);
  EXPECT_EQ(m.LoadCases[2], (TLoadCase{"HOATTAI1", 0}));
  // The new case has the kind of its name and that kind's default factors.
  EXPECT_EQ(m.LoadCaseDefs[2], (TLoadCaseDef{kCaseLive1, 1, 0.9, 1, 0.8, 0}));
  // References follow their cases.
  EXPECT_EQ(CaseNumbers(m.LoadGroups.LongTerm), (std::vector<int>{1}));
  EXPECT_EQ(CaseNumbers(m.LoadGroups.Independent), (std::vector<int>{3, 4}));
  EXPECT_EQ(EntryNumbers(m.UserCombinations[0]), (std::vector<int>{1, 3, 4}));
  EXPECT_EQ(m.LongTermCaseNumber, 1);
  EXPECT_EQ(m.SrssWindGroups[0].Members[0].CaseNumber, 4);
  EXPECT_EQ(m.CombinationCaseCount, 4);
  ExpectModelFileRoundTrip();
}

TEST(LoadCaseDialog, CancelAfterInsertDeleteAndKindChangeLeavesTheModel) {
  BuildThreeCaseModel();
  Model().CurrentLoadCase = 3;
  const TModel old = Model();
  const bool ok = RunWith<TfrmTHTai>(&EditLoadCases, [](TfrmTHTai& d) {
    d.EditTHT->setText("2");
    d.BitBtThem->click();
    d.EditTHT->setText("1");
    d.BitBtXoa->click();
    d.ListBoxTHT->setCurrentRow(0);
    d.ListBoxTHTClick();
    d.cbTentai->setCurrentIndex(12);
    d.BtnSua->click();
    EXPECT_TRUE(d.Session().Changed());
    d.BtnCancel->click();
  });
  EXPECT_FALSE(ok);
  EXPECT_TRUE(Model() == old);
}

TEST(LoadCaseDialog, DeletingMovesLaterCasesDownAndDropsTheDeletedCaseFromItsGroups) {
  BuildThreeCaseModel();
  const TModel old = Model();
  RecordingMessageSink sink;
  const bool ok = RunWith<TfrmTHTai>(&EditLoadCases, [](TfrmTHTai& d) {
    d.EditTHT->setText("1");
    d.BitBtXoa->click();  // case 1 of 3
    d.BitBtXoa->click();  // case 1 of 2
    EXPECT_EQ(ListLines(d), (std::vector<std::string>{"1    GIOX=>"}));
    d.EditTHT->setText("1");
    d.BtnOK->click();
  });
  ASSERT_TRUE(ok);
  EXPECT_TRUE(sink.messages.empty());
  const TModel& m = Model();
  EXPECT_EQ(m.LoadCaseCount, 1);
  EXPECT_EQ(m.CurrentLoadCase, 1);
  ExpectCaseMoved(old, 3, 1);
  ExpectSlotEmpty(2);
  ExpectSlotEmpty(3);
  EXPECT_EQ(m.LoadCases[2], TLoadCase{});
  EXPECT_EQ(m.LoadCaseDefs[3], TLoadCaseDef{});
  EXPECT_TRUE(m.LoadGroups.LongTerm.empty());
  EXPECT_EQ(CaseNumbers(m.LoadGroups.Independent), (std::vector<int>{1}));
  ASSERT_EQ(m.UserCombinations.size(), 1u);
  EXPECT_EQ(EntryNumbers(m.UserCombinations[0]), (std::vector<int>{1}));
  EXPECT_TRUE(m.UserCombinations[0].Entries[0].Srss);
  EXPECT_EQ(m.LongTermCaseNumber, 0);
  ASSERT_EQ(m.SrssWindGroups[0].Members.size(), 1u);
  EXPECT_EQ(m.SrssWindGroups[0].Members[0].CaseNumber, 1);
  EXPECT_EQ(m.CombinationCaseCount, 1);
}

// After an erase the fields show the case now current: the one that took the erased number, or
// the new last one, or nothing when no case is left; OK then closes without a message and makes
// that case current (none after the last), in either language.
TEST(LoadCaseDialog, AfterAnEraseTheFieldsShowTheCaseNowCurrent) {
  for (const std::uint8_t language : {kLanguageEnglish, kLanguageVietnamese}) {
    SCOPED_TRACE(int(language));
    LanguageCode = language;
    LoadLanguageTable(TableOfLanguage(language));
    const struct {
      std::vector<const char*> erased;  // the numbers typed before each erase
      const char* shown;                // the number field after the last erase
      int row;                          // the list's selection
      int kind;                         // the kind list's item
      int current;                      // the current case after OK
    } cases[] = {{{"3"}, "2", 1, kCaseLive1 - 1, 2},
                 {{"1"}, "1", 0, kCaseLive1 - 1, 1},
                 {{"3", "2", "1"}, "", -1, -1, 0},
                 {{"2", "1", "1"}, "", -1, -1, 0}};
    for (const auto& c : cases) {
      SCOPED_TRACE(c.erased.size());
      BuildThreeCaseModel();
      Model().CurrentLoadCase = 3;
      RecordingMessageSink sink;
      const bool ok = RunWith<TfrmTHTai>(&EditLoadCases, [&](TfrmTHTai& d) {
        for (const char* n : c.erased) {
          d.EditTHT->setText(n);
          d.BitBtXoa->click();
        }
        EXPECT_EQ(d.EditTHT->text().toStdString(), c.shown);
        EXPECT_EQ(d.ListBoxTHT->currentRow(), c.row);
        if (c.kind >= 0) {
          EXPECT_EQ(d.cbTentai->currentIndex(), c.kind);
        }
        d.grab().save(QString(VEK_BUILD_DIR) + "/load-cases-erased-" +
                      QString::number(c.erased.size()) +
                      (language == kLanguageEnglish ? "-en.png" : "-vi.png"));
        d.BtnOK->click();
        EXPECT_FALSE(d.isVisible());
        if (d.isVisible()) d.reject();  // refused: the test goes on
      });
      EXPECT_TRUE(ok);
      EXPECT_TRUE(sink.messages.empty()) << sink.messages.front();
      EXPECT_EQ(Model().CurrentLoadCase, c.current);
      EXPECT_EQ(Model().LoadCaseCount, 3 - static_cast<int>(c.erased.size()));
    }
  }
  UseVietnamese();
}

TEST(LoadCaseDialog, RefusedNumbersShowTheirMessagesAndChangeNoCase) {
  struct Case {
    const char* typed;
    void (TfrmTHTai::*button)();
    std::string message;
  };
  const Case cases[] = {
      {"0", &TfrmTHTai::BitBtThemClick, "Thứ tự trường hợp tải phải lớn hơn 0 !"},
      {"6", &TfrmTHTai::BitBtThemClick, "Xem lại thứ tự trường hợp tải!"},
      {"0", &TfrmTHTai::BitBtXoaClick, "Bạn không thể xoá được trường hợp tải không tồn tại"},
      {"4", &TfrmTHTai::BitBtXoaClick, "Bạn không thể xoá được trường hợp tải không tồn tại"},
      {"4", &TfrmTHTai::BtnOKClick, "Trường hợp tải trọng không tồn tại "},
      {"", &TfrmTHTai::BitBtThemClick, "Bạn chưa vào dữ liệu: Số thứ tự."},
      {"-1", &TfrmTHTai::BitBtXoaClick, "Sai kiểu dữ liệu: Số thứ tự."},
      {"2.5", &TfrmTHTai::BtnOKClick, "Sai kiểu dữ liệu: Số thứ tự."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("typed \"") + c.typed + "\"");
    BuildThreeCaseModel();
    const TModel old = Model();
    RecordingMessageSink sink;
    TfrmTHTai d;
    d.show();
    const auto before = d.Session().Entries();
    d.EditTHT->setText(c.typed);
    (d.*c.button)();
    EXPECT_EQ(sink.messages, std::vector<std::string>{c.message});
    EXPECT_EQ(d.Session().Entries(), before);
    EXPECT_NE(d.result(), QDialog::Accepted);
    EXPECT_TRUE(Model() == old);
  }
  // A number beyond the next place is refused: it stays in the field, with the focus.
  BuildThreeCaseModel();
  RecordingMessageSink sink;
  TfrmTHTai d;
  d.show();
  d.cbTentai->setCurrentIndex(0);
  d.EditTHT->setText("6");
  d.BitBtThem->click();
  EXPECT_EQ(d.EditTHT->text().toStdString(), "6");
  EXPECT_EQ(d.focusWidget(), d.EditTHT);
  EXPECT_EQ(d.Session().Count(), 3);
  // OK with a case that does not exist keeps the dialog open with the number focused, the next
  // free number typed (no Add left it there) as well.
  for (const char* typed : {"9", "4"}) {
    d.EditTHT->setText(typed);
    d.BtnOK->click();
    EXPECT_TRUE(d.isVisible()) << typed;
    EXPECT_EQ(d.focusWidget(), d.EditTHT);
  }
}

TEST(LoadCaseDialog, FiftyCasesTakeNoMore) {
  ResetModel();
  for (int c = 1; c <= kMaxLoadCases; ++c) examplemodels::AddCase("TINHTAI");
  RecordingMessageSink sink;
  TfrmTHTai d;
  d.show();
  for (const char* typed : {"51", "1"}) {
    d.EditTHT->setText(typed);
    d.BitBtThem->click();
  }
  EXPECT_EQ(sink.messages, (std::vector<std::string>(2, GetText(13405))));
  EXPECT_EQ(d.Session().Count(), kMaxLoadCases);
  // The names stand in one column, after one digit or two.
  EXPECT_EQ(d.ListBoxTHT->item(8)->text().toStdString(), "9    TINHTAI");
  EXPECT_EQ(d.ListBoxTHT->item(9)->text().toStdString(), "10   TINHTAI");
  EXPECT_THROW(OpenLoadCaseSlot(Model(), 51), ModelLimitError);
  EXPECT_THROW(RemoveLoadCase(Model(), 51), ModelLimitError);
}

TEST(LoadCaseDialog, AppendsFromAnEmptyListEachAddedCaseCurrent) {
  ResetModel();
  const bool ok = RunWith<TfrmTHTai>(&EditLoadCases, [](TfrmTHTai& d) {
    EXPECT_EQ(d.EditTHT->text().toStdString(), "1");
    EXPECT_EQ(d.ListBoxTHT->currentRow(), -1);
    EXPECT_EQ(d.cbTentai->currentIndex(), 0);
    // The number is typed only once: each Add leaves the next one in the field.
    for (int c = 1; c <= 5; ++c) {
      d.cbTentai->setCurrentIndex(c - 1);
      QTest::mouseClick(d.BitBtThem, Qt::LeftButton);
      EXPECT_EQ(d.EditTHT->text().toStdString(), std::to_string(c + 1));
      EXPECT_EQ(d.ListBoxTHT->currentRow(), c - 1);
    }
    QTest::keyClick(d.EditTHT, Qt::Key_Return);  // Enter is OK: the last added is current
  });
  ASSERT_TRUE(ok);
  const TModel& m = Model();
  ASSERT_EQ(m.LoadCaseCount, 5);
  const char* names[] = {"TINHTAI", "HOATTAI1", "HOATTAI2", "GIOX=>", "GIOX<="};
  for (int c = 1; c <= 5; ++c) {
    EXPECT_EQ(m.LoadCases[c], (TLoadCase{names[c - 1], 0}));
    TLoadCaseDef def;
    def.Kind = static_cast<TLoadCaseKind>(c);
    SetDefaultCombinationFactors(def);
    EXPECT_EQ(m.LoadCaseDefs[c], def);
  }
  EXPECT_EQ(m.CurrentLoadCase, 5);
}

TEST(LoadCaseDialog, OpensOnTheCurrentCaseAndOkWithZeroLeavesNone) {
  BuildThreeCaseModel();
  Model().LoadCases[2].Name = "CAUTRUCT1=>";
  Model().LoadCases[2].CraneBar = 7;
  Model().CurrentLoadCase = 2;
  {
    TfrmTHTai d;
    d.show();
    EXPECT_EQ(d.EditTHT->text().toStdString(), "2");
    EXPECT_EQ(d.ListBoxTHT->currentRow(), 1);
    EXPECT_EQ(d.cbTentai->currentText().toStdString(), "Cầu trục T1=>");
    EXPECT_EQ(d.ListBoxTHT->item(1)->text().toStdString(), "2    CAUTRUCT1=> CT7");
    EXPECT_EQ(d.ListBoxTHT->font().family().toStdString(), "DejaVu Sans Mono");
    EXPECT_EQ(d.focusWidget(), d.EditTHT);
    // A click in the number field selects its whole text.
    d.EditTHT->deselect();
    QTest::mouseClick(d.EditTHT, Qt::LeftButton);
    EXPECT_EQ(d.EditTHT->selectedText().toStdString(), "2");
    // A click on an entry takes its number and kind.
    d.ListBoxTHT->setCurrentRow(2);
    d.ListBoxTHTClick();
    EXPECT_EQ(d.EditTHT->text().toStdString(), "3");
    EXPECT_EQ(d.cbTentai->currentIndex(), kCaseWindPlusX - 1);
  }
  const bool ok = RunWith<TfrmTHTai>(&EditLoadCases, [](TfrmTHTai& d) {
    d.EditTHT->setText("0");
    d.BtnOK->click();
  });
  ASSERT_TRUE(ok);
  EXPECT_EQ(Model().CurrentLoadCase, 0);
  EXPECT_EQ(LoadCaseLabelText(), "Trường hợp tải: 0");
}

TEST(LoadCaseDialog, UserFactorsSurviveAnUnchangedOkAndAChangedKindGetsDefaults) {
  BuildThreeCaseModel();
  Model().LoadCaseDefs[2].BasicAdditional = 0.85;
  Model().LoadCaseDefs[3] = TLoadCaseDef{kCaseWindPlusX, 0.5, 0.6, 0.7, 0.75, 0};
  Model().Modified = 0;
  const TModel old = Model();
  // Another current case and OK: the cases are as they were, and nothing is to be saved.
  auto unchanged = [](TfrmTHTai& d) {
    d.EditTHT->setText("2");
    d.BtnOK->click();
  };
  ASSERT_TRUE(RunWith<TfrmTHTai>(&EditLoadCases, unchanged));
  for (int c = 1; c <= 3; ++c) EXPECT_EQ(Model().LoadCaseDefs[c], old.LoadCaseDefs[c]);
  EXPECT_EQ(Model().CurrentLoadCase, 2);
  EXPECT_EQ(Model().Modified, 0);

  auto rekind = [](TfrmTHTai& d) {
    d.ListBoxTHT->setCurrentRow(2);
    d.ListBoxTHTClick();
    d.cbTentai->setCurrentIndex(kCaseWindMinusX - 1);
    d.BtnSua->click();
    d.BtnOK->click();
  };
  ASSERT_TRUE(RunWith<TfrmTHTai>(&EditLoadCases, rekind));
  EXPECT_EQ(Model().LoadCases[3].Name, "GIOX<=");
  // Wind kinds have default basic factors; the special ones stay.
  EXPECT_EQ(Model().LoadCaseDefs[3], (TLoadCaseDef{kCaseWindMinusX, 1, 0.9, 0.7, 0.75, 0}));
  EXPECT_EQ(Model().LoadCaseDefs[2].BasicAdditional, 0.85);
  EXPECT_TRUE(Model().Bars == old.Bars);
  EXPECT_EQ(Model().Modified, 1);
}

TEST(LoadCaseSlots, CurrentCaseFollowsItsCaseAndStaysWithinTheCount) {
  BuildThreeCaseModel();
  TModel& m = Model();
  m.CurrentLoadCase = 2;
  OpenLoadCaseSlot(m, 1);
  EXPECT_EQ(m.CurrentLoadCase, 3);
  OpenLoadCaseSlot(m, 5);  // append
  EXPECT_EQ(m.CurrentLoadCase, 3);
  EXPECT_EQ(m.LoadCaseCount, 5);
  RemoveLoadCase(m, 5);
  RemoveLoadCase(m, 3);  // the current case: the next one takes its number
  EXPECT_EQ(m.CurrentLoadCase, 3);
  RemoveLoadCase(m, 3);  // the last one: the new last
  EXPECT_EQ(m.CurrentLoadCase, 2);
  RemoveLoadCase(m, 1);
  RemoveLoadCase(m, 1);
  EXPECT_EQ(m.LoadCaseCount, 0);
  EXPECT_EQ(m.CurrentLoadCase, 0);
  EXPECT_THROW(RemoveLoadCase(m, 1), ModelLimitError);
}

// A case appended to cases the combinations all take is taken too, as the crane's transfer does:
// the model file combines it by the kind chosen in the dialog without the combination table being
// opened again. Cases the combinations do not all take stay as they were.
TEST(LoadCaseDialog, ACaseAppendedToCasesAllCombinedIsCombinedToo) {
  testsupport::ScratchDir dir;
  const std::string path = dir.File("portal.vef");
  std::filesystem::copy_file(testsupport::ExampleFile("portal-24m.vef"), path);
  for (const int combined : {4, 3}) {
    SCOPED_TRACE(combined);
    ASSERT_TRUE(OpenModelFile(path));
    Model().CombinationCaseCount = static_cast<std::uint8_t>(combined);
    ASSERT_TRUE(RunWith<TfrmTHTai>(&EditLoadCases, [](TfrmTHTai& d) {
      d.EditTHT->setText("5");
      d.cbTentai->setCurrentIndex(kCaseLive2 - 1);
      d.BitBtThem->click();
      d.BtnOK->click();
    }));
    EXPECT_EQ(Model().CurrentLoadCase, 5);
    EXPECT_EQ(Model().CombinationCaseCount, combined == 4 ? 5 : 3);
    const std::string saved = dir.File("saved.vef");
    ASSERT_TRUE(WriteModelFile(saved));
    EXPECT_EQ(testsupport::ReadBytes(saved).find("5=HT2") != std::string::npos, combined == 4);
  }
}

// Inserting a case before the wind cases of the example portal frame and giving it a uniform
// load: after saving and reading back, the wind loads stand under their new numbers and their
// combination factors followed them; Cancel at every step changes nothing.
TEST(LoadCaseDialog, NewCaseBeforeTheWindCasesOfThePortalFrameSurvivesSaveAndRead) {
  testsupport::ScratchDir dir;
  const std::string path = dir.File("portal.vef");
  std::filesystem::copy_file(testsupport::ExampleFile("portal-24m.vef"), path);
  ASSERT_TRUE(OpenModelFile(path));
  const TModel old = Model();
  ASSERT_EQ(old.LoadCases[3].Name, "GIOX=>");
  ASSERT_EQ(old.CombinationMode, kCombinationByKind);

  auto insertBeforeWind = [](TfrmTHTai& d) {
    d.EditTHT->setText("3");
    d.cbTentai->setCurrentIndex(kCaseLive2 - 1);
    d.BitBtThem->click();
    d.EditTHT->setText("3");
  };
  EXPECT_FALSE(RunWith<TfrmTHTai>(&EditLoadCases, [&](TfrmTHTai& d) {
    insertBeforeWind(d);
    d.BtnCancel->click();
  }));
  EXPECT_TRUE(Model() == old);
  ASSERT_TRUE(RunWith<TfrmTHTai>(&EditLoadCases, [&](TfrmTHTai& d) {
    insertBeforeWind(d);
    d.BtnOK->click();
  }));
  SelectBars({2, 3});
  const TModel afterCases = Model();

  EXPECT_FALSE(RunWith<TfrmTTPB>(&RunTfrmTTPB, [](TfrmTTPB& d) {
    d.Edit7->setText("-0.05");
    d.BtnCancel->click();
  }));
  EXPECT_TRUE(Model() == afterCases);
  ASSERT_TRUE(RunWith<TfrmTTPB>(&RunTfrmTTPB, [](TfrmTTPB& d) {
    EXPECT_EQ(d.ChosenCase(), 3);
    d.Edit7->setText("-0.05");
    d.BitBtThem->click();
  }));

  ASSERT_TRUE(WriteModelFile(path));
  ASSERT_TRUE(OpenModelFile(path));
  const TModel& m = Model();
  ASSERT_EQ(m.LoadCaseCount, 5);
  EXPECT_EQ(m.LoadCases[3].Name, "HOATTAI2");
  for (int c : {1, 2}) EXPECT_TRUE(m.LoadCases[c] == old.LoadCases[c]);
  for (int c : {3, 4}) {
    EXPECT_EQ(m.LoadCases[c + 1], old.LoadCases[c]);
    EXPECT_EQ(m.LoadCaseDefs[c + 1], old.LoadCaseDefs[c]) << "case " << c;
    for (std::size_t b = 0; b < m.Bars.size(); ++b)
      EXPECT_TRUE(m.Bars[b].Loads[c + 1] == old.Bars[b].Loads[c]) << "case " << c;
  }
  EXPECT_EQ(m.LoadCaseDefs[3], (TLoadCaseDef{kCaseLive2, 1, 0.9, 1, 0.8, 0}));
  const TBarLoad uniform{kLoadUniformGlobal, 0, 0, 1, 0, 0, -0.05, 0, 0};
  for (std::size_t b = 0; b < m.Bars.size(); ++b) {
    const bool rafter = m.Bars[b].Number == 2 || m.Bars[b].Number == 3;
    EXPECT_EQ(m.Bars[b].Loads[3].size(), rafter ? 1u : 0u);
    if (rafter) {
      EXPECT_EQ(m.Bars[b].Loads[3][0], uniform);
    }
  }
}

}  // namespace
}  // namespace vek::loadstest
