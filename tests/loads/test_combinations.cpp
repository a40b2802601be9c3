// The combination dialogs: factors by load-case kind with the SRSS groups, user combinations and
// load groups, driven offscreen, their commits and what the model file makes of them.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <cmath>

#include "common/ui/editvalidation.h"
#include "loadfixture.h"
#include "loads/mnslnhomtai.h"
#include "loads/mnslsrss.h"
#include "loads/mnsltentai.h"
#include "loads/mnsltohop.h"
#include "loads/mnthtai.h"

namespace vek::loadstest {
namespace {

// Cases 1..5: dead, live 1, wind, crane Dmax on crane bar 12, earthquake.
void BuildFiveKindModel() {
  // Starts from the three-case model with its SRSS wind groups cleared, so that the SRSS tests
  // start with no groups.
  BuildThreeCaseModel();
  Model().SrssWindGroups.clear();
  examplemodels::AddCase("CAUTRUCDmax", 12);
  examplemodels::AddCase("DONGDAT1=>");
  // The crane bar is also set on case 4's definition; the dialogs show it as "CT12" and the file
  // writes it as DCT=12.
  Model().LoadCaseDefs[4].CraneBar = 12;
  // With no mode set, the tests can see that OK sets a mode and that Cancel leaves none.
  Model().CombinationMode = kCombinationNone;
}

std::vector<std::string> Lines(const QListWidget* list) {
  std::vector<std::string> lines;
  for (int i = 0; i < list->count(); ++i) lines.push_back(list->item(i)->text().toStdString());
  return lines;
}

std::string Pad(const std::string& s, std::size_t w) {
  // Pads s on the left to width w; a string already w long or longer comes back unchanged. For
  // example, Pad("GIOX=>", 20) gives 14 spaces followed by the name.
  return std::string(w > s.size() ? w - s.size() : 0, ' ') + s;
}

// The lines of the model file in the scratch folder, written from the model as it stands.
std::vector<std::string> WrittenLines() {
  // Each call writes the model as it stands into a new scratch file.
  const std::string path = testsupport::FreshTestDir() + "/combos.vef";
  EXPECT_TRUE(WriteModelFile(path));
  std::vector<std::string> lines;
  std::string line;
  for (char c : testsupport::ReadBytes(path)) {
    if (c == '\n') {
      // A trailing '\r' is dropped so that CRLF and LF files give the same lines; a line is
      // collected only once its '\n' is read.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
      line.clear();
    } else {
      line += c;
    }
  }
  return lines;
}

bool HasLine(const std::vector<std::string>& lines, const std::string& l) {
  // Matches whole lines only, so expected lines must carry their exact spacing.
  return std::find(lines.begin(), lines.end(), l) != lines.end();
}

TEST(NamingDialog, ListsEveryKindInItsColumnsAndEnablesTheFactorsOfTheKind) {
  BuildFiveKindModel();
  UseVietnamese();
  RunWith<TfrmSlTentai>(&RunTfrmSlTentai, [](TfrmSlTentai& d) {
    // Each row is the case number in 6 columns, the name in 20, then factor columns of 10 each.
    // Wind and crane cases fill only the two basic columns. The earthquake case fills only the
    // special ones, so its first 1.00 is padded to 30: two blank columns of 10 plus its own 10.
    EXPECT_EQ(Lines(d.lstht),
              (std::vector<std::string>{
                  "     1" + Pad("TINHTAI", 20) + "      1.00      1.00      1.00      0.95",
                  "     2" + Pad("HOATTAI1", 20) + "      1.00      0.90      1.00      0.80",
                  "     3" + Pad("GIOX=>", 20) + "      1.00      0.90",
                  "     4" + Pad("CAUTRUCDmax CT12", 20) + "      1.00      0.90",
                  "     5" + Pad("DONGDAT1=>", 20) + Pad("1.00", 30) + "      1.00"}));
    // Each heading ends where its column ends.
    auto padded = [](const char* text, int width) { return QString::fromUtf8(text).rightJustified(width); };
    // The six widths are those of the row columns above, so each heading lines up with its column.
    EXPECT_EQ(d.captions->text(), padded("TH Tải", 6) + padded("Tên trường hợp tải", 20) +
                                      padded("THCB HSC", 10) + padded("THCB HSBX", 10) +
                                      padded("THĐB HSC", 10) + padded("THĐB HSBX", 10));
    // The dialog opens on the first row, the dead load, so its special fields start enabled.
    EXPECT_EQ(d.lstht->currentRow(), 0);
    EXPECT_TRUE(d.edhs4->isEnabled());
    // Dead load enables all four factors, wind and crane only the basic pair, and earthquake only
    // the special pair.
    struct Case { int row; bool basic, special; } cases[] = {
        {0, true, true}, {2, true, false}, {3, true, false}, {4, false, true}};
    for (const Case& c : cases) {
      SCOPED_TRACE(c.row);
      d.lstht->setCurrentRow(c.row);
      d.lsthtClick();
      EXPECT_EQ(d.edhs1->isEnabled(), c.basic);
      EXPECT_EQ(d.edhs2->isEnabled(), c.basic);
      EXPECT_EQ(d.edhs3->isEnabled(), c.special);
      EXPECT_EQ(d.edhs4->isEnabled(), c.special);
      // The kind combo is zero-based while kinds start at 1.
      EXPECT_EQ(d.cbTentai->currentIndex() + 1, Model().LoadCaseDefs[c.row + 1].Kind);
    }
    d.btHuybo->click();
  });
}

TEST(NamingDialog, EditDefaultsBadInputAndCancelLeaveTheModel) {
  BuildFiveKindModel();
  UseVietnamese();
  const TModel old = Model();
  RecordingMessageSink sink;
  const bool ok = RunWith<TfrmSlTentai>(&RunTfrmSlTentai, [](TfrmSlTentai& d) {
    d.lstht->setCurrentRow(2);
    d.lsthtClick();
    d.edhs2->setText("0.85");
    d.btThaydoi->click();
    EXPECT_EQ(d.lstht->item(2)->text().toStdString(), "     3" + Pad("GIOX=>", 20) + "      1.00      0.85");
    EXPECT_EQ(d.lstht->currentRow(), 2);
    // The Default button puts the wind case's basic additional factor back to 0.90 and clears the
    // selection.
    d.btXoa->click();  // Mặc định
    EXPECT_EQ(d.lstht->item(2)->text().toStdString(), "     3" + Pad("GIOX=>", 20) + "      1.00      0.90");
    EXPECT_EQ(d.lstht->currentRow(), -1);
    d.lstht->setCurrentRow(0);
    d.lsthtClick();
    // A comma as decimal mark is refused with one message naming the field, and the working
    // definition stays unchanged.
    d.edhs3->setText("1,2");
    d.btThaydoi->click();
    EXPECT_EQ(d.Definitions()[0], Model().LoadCaseDefs[1]);
    d.edhs3->setText("-0.5");  // any real number is a factor
    d.btThaydoi->click();
    // Negative factors are accepted here; the message below gives the allowed range as -100 to
    // 100.
    EXPECT_EQ(d.Definitions()[0].SpecialMain, -0.5);
    d.btHuybo->click();
  });
  // Cancel makes RunWith return false, and the model's definitions and mode stay as they were.
  EXPECT_FALSE(ok);
  EXPECT_EQ(sink.messages,
            std::vector<std::string>{"Sai kiểu dữ liệu nhập: T.H chính '1,2' (số thập phân viết "
                                     "với dấu chấm), -100 đến 100."});
  EXPECT_TRUE(Model().LoadCaseDefs == old.LoadCaseDefs);
  EXPECT_EQ(Model().CombinationMode, kCombinationNone);
}

TEST(NamingDialog, OkStoresTheFactorsSetsModeOneAndTheFileCarriesThem) {
  BuildFiveKindModel();
  Model().CombinationMode = kCombinationUser;
  const bool ok = RunWith<TfrmSlTentai>(&RunTfrmSlTentai, [](TfrmSlTentai& d) {
    // Row 1 is the live load; its special additional factor is set to 0.7.
    d.lstht->setCurrentRow(1);
    d.lsthtClick();
    d.edhs4->setText("0.7");
    d.btThaydoi->click();
    d.btDongy->click();
  });
  ASSERT_TRUE(ok);
  // OK switches from user combinations to combinations by load-case kind.
  EXPECT_EQ(Model().CombinationMode, kCombinationByKind);
  EXPECT_EQ(Model().LoadCaseDefs[2].SpecialAdditional, 0.7);
  // Changed after the dialog to show that the file is written from the model as it stands: the
  // line for case 2 ends in 0.80, not 0.70.
  Model().LoadCaseDefs[2].SpecialAdditional = 0.8;
  const auto lines = WrittenLines();
  // KTH=1 is the by-kind mode in the file, and each case's four factors are written with two
  // decimals.
  EXPECT_TRUE(HasLine(lines, "KTH=1"));
  EXPECT_TRUE(HasLine(lines, "    1=TT       HSTH=1.00,1.00,1.00,0.95"));
  EXPECT_TRUE(HasLine(lines, "    2=HT1      HSTH=1.00,0.90,1.00,0.80"));
  bool craneLine = false;
  for (const std::string& l : lines)
    craneLine = craneLine || (l.rfind("    4=", 0) == 0 && l.size() > 8 &&
                              l.compare(l.size() - 8, 8, "  DCT=12") == 0);
  EXPECT_TRUE(craneLine);
}

// Drives an SRSS dialog opened from the naming dialog.
template <class Srss>
void WithSrss(QPushButton* TfrmSlTentai::*button, std::function<void(Srss&)> act,
              bool confirmNaming) {
  // The zero-delay timer is queued before the click. The click opens the SRSS dialog modally, and
  // that dialog's event loop fires the timer, so `act` runs while the SRSS dialog is the active
  // modal widget.
  RunWith<TfrmSlTentai>(&RunTfrmSlTentai, [&](TfrmSlTentai& d) {
    bool acted = false;
    QTimer::singleShot(0, [&] {
      if (auto* s = qobject_cast<Srss*>(QApplication::activeModalWidget())) {
        acted = true;
        act(*s);
      }
    });
    (d.*button)->click();
    // If no modal of type Srss was found, act never ran and the test fails here.
    EXPECT_TRUE(acted);
    // The naming dialog is then closed with OK or Cancel, so tests can check what the SRSS dialog
    // commits on its own.
    if (confirmNaming)
      d.btDongy->click();
    else
      d.btHuybo->click();
  });
}

TEST(SrssDialogs, OfferWindAndEarthquakeCasesByNumber) {
  BuildFiveKindModel();
  // The wind SRSS dialog offers only wind case 3, and the earthquake dialog only case 5, each
  // listed by its number alone.
  WithSrss<TfrmSlGioSRSS>(&TfrmSlTentai::btGX, [](TfrmSlGioSRSS& s) {
    EXPECT_EQ(s.lstCandidates->objectName().toStdString(), "lsthtg");
    EXPECT_EQ(Lines(s.lstCandidates), std::vector<std::string>{"3"});
    s.btHuybo->click();
  }, false);
  WithSrss<TfrmSlDDSRSS>(&TfrmSlTentai::btDDX, [](TfrmSlDDSRSS& s) {
    EXPECT_EQ(Lines(s.lstCandidates), std::vector<std::string>{"5"});
    s.btHuybo->click();
  }, false);
}

TEST(SrssDialogs, GroupsInsertReplaceDeleteAndCommitOnTheirOwnOk) {
  BuildFiveKindModel();
  examplemodels::AddCase("GIOX<=");  // case 6, wind
  const TModel old = Model();
  RecordingMessageSink sink;
  WithSrss<TfrmSlGioSRSS>(&TfrmSlTentai::btGX, [](TfrmSlGioSRSS& s) {
    ASSERT_EQ(Lines(s.lstCandidates), (std::vector<std::string>{"3", "6"}));
    auto add = [&](int row) {
      s.lstCandidates->setCurrentRow(row);
      s.btThemtht->click();
    };
    add(0);
    // Adding a candidate that is already a member leaves one copy.
    add(0);  // once only
    add(1);
    EXPECT_EQ(s.eddstht->text().toStdString(), "3,6");
    s.edhsth->setText("-0.5");
    // A negative SRSS factor is ignored without a message; the empty sink checked at the end
    // proves no message was shown.
    s.BtThem->click();
    EXPECT_TRUE(s.Groups().empty()) << "a negative factor is ignored";
    s.edhsth->setText("0.8");
    s.BtThem->click();
    // A successful Add moves the number on to the next group, clears the member list and shows the
    // factor with two decimals.
    EXPECT_EQ(s.edttth->text().toStdString(), "2");
    EXPECT_EQ(s.eddstht->text().toStdString(), "");
    EXPECT_EQ(s.edhsth->text().toStdString(), "0.80");
    add(0);
    // A factor of 0 is accepted, unlike a negative one.
    s.edhsth->setText("0");
    s.BtThem->click();  // group 2
    add(1);
    // A number beyond the count plus one adds nothing.
    s.edttth->setText("4");
    s.BtThem->click();
    EXPECT_EQ(s.Groups().size(), 2u) << "number 4 of 2 groups does nothing";
    s.edttth->setText("1");
    s.edhsth->setText("1.5");
    // A number inside the list inserts there; the former groups 1 and 2 become 2 and 3.
    s.BtThem->click();  // inserted at 1: the others shift
    // Each summary line shows the number in 2 columns, the factor, then the member cases in
    // parentheses, right-aligned.
    EXPECT_EQ(Lines(s.lsTomTat), (std::vector<std::string>{" 1 1.50       (6)",
                                                           " 2 0.80     (3 6)",
                                                           " 3 0.00       (3)"}));
    s.lsTomTat->setCurrentRow(1);
    // Clicking a summary line loads that group's number, factor and members into the edits.
    s.lsTomTatClick();
    EXPECT_EQ(s.edttth->text().toStdString(), "2");
    add(1);
    // With case 6 selected, Remove takes it out of the loaded members, and Change replaces group 2
    // with case 3 alone at 2.00.
    s.btXoatht->click();
    s.edhsth->setText("2");
    s.btThaydoi->click();
    EXPECT_EQ(Lines(s.lsTomTat)[1], " 2 2.00       (3)");
    s.edttth->setText("1");
    // Deleting group 1 renumbers the groups after it.
    s.btXoa->click();
    EXPECT_EQ(Lines(s.lsTomTat), (std::vector<std::string>{" 1 2.00       (3)",
                                                           " 2 0.00       (3)"}));
    s.btDongy->click();
  }, false);
  EXPECT_TRUE(sink.messages.empty());
  // The SRSS dialog's own OK has already stored the groups in the model, so Cancel in the naming
  // dialog does not undo them.
  ASSERT_EQ(Model().SrssWindGroups.size(), 2u) << "the naming dialog's Cancel keeps them";
  EXPECT_EQ(Model().SrssWindGroups[0].SrssFactor, 2.0);
  EXPECT_EQ(Model().SrssWindGroups[1].Members[0].CaseNumber, 3);
  EXPECT_TRUE(Model().LoadCaseDefs == old.LoadCaseDefs);
}

TEST(SrssDialogs, AnEleventhGroupIsRefusedWithAMessage) {
  BuildFiveKindModel();
  TSrssGroup g;
  g.Members.push_back(TGroupMember{3, 0, 0, 0, 0});
  g.SrssFactor = 1;
  // The earthquake groups are filled to kMaxSrssGroups, so the group added next must be refused.
  for (int i = 0; i < kMaxSrssGroups; ++i) Model().SrssQuakeGroups.push_back(g);
  UseVietnamese();
  RecordingMessageSink sink;
  WithSrss<TfrmSlDDSRSS>(&TfrmSlTentai::btDDX, [](TfrmSlDDSRSS& s) {
    s.lstCandidates->setCurrentRow(0);
    s.btThemtht->click();
    s.edttth->setText("11");
    s.BtThem->click();
    EXPECT_EQ(s.Groups().size(), 10u);
    s.btDongy->click();
  }, true);
  // One refusal message, the same text that the user-combination and group limits use.
  EXPECT_EQ(sink.messages, std::vector<std::string>{GetText(12610)});
  EXPECT_EQ(Model().SrssQuakeGroups.size(), 10u);
  // OK in the naming dialog still sets the by-kind mode.
  EXPECT_EQ(Model().CombinationMode, kCombinationByKind);
}

// Adds case `row + 1` with the factor text to the current combination.
void AddEntry(TfrmSlTohop& d, int row, const char* factor, bool srss) {
  // Row `row` holds case row + 1. The radio button picked decides whether the entry is an SRSS
  // term.
  d.lstht->setCurrentRow(row);
  d.edhsth->setText(factor);
  (srss ? d.RdSRSS : d.rdCDS)->setChecked(true);
  d.btThemtht->click();
}

TEST(UserCombinationDialog, BuildsACombinationAndTheFileCarriesIt) {
  BuildFiveKindModel();
  Model().UserCombinations.clear();
  Model().LongTermCaseNumber = 0;
  UseVietnamese();
  RecordingMessageSink sink;
  const bool ok = RunWith<TfrmSlTohop>(&RunTfrmSlTohop, [](TfrmSlTohop& d) {
    // With no long-term case stored, the field offers case 1.
    EXPECT_EQ(d.edttntdh->text().toStdString(), "1") << "1 while no long-term case is set";
    // Each line is the case number, four spaces, then the name as the load-case dialog shows it,
    // with the crane bar for case 4.
    EXPECT_EQ(Lines(d.lstht), (std::vector<std::string>{"1    TINHTAI", "2    HOATTAI1",
                                                         "3    GIOX=>", "4    CAUTRUCDmax CT12",
                                                         "5    DONGDAT1=>"}));
    AddEntry(d, 0, "1", false);
    AddEntry(d, 1, "0.9", false);
    AddEntry(d, 3, "1", true);
    // A negative factor is refused with the range message, while SRSS case 4 at 1.00 stays.
    AddEntry(d, 3, "-1", false);  // refused: a negative factor
    // SRSS entries are marked with '*', and each entry is written as case,factor followed by a
    // space.
    EXPECT_EQ(d.eddstht->text().toStdString(), "1,1.00 2,0.90 *4,1.00 ");
    // Adding a case that is already an entry changes only its factor; the SRSS choice is ignored
    // and case 2 gets no '*'.
    AddEntry(d, 1, "1.2", true);  // case 2 again: only its factor changes
    EXPECT_EQ(d.eddstht->text().toStdString(), "1,1.00 2,1.20 *4,1.00 ");
    AddEntry(d, 1, "0.9", false);
    d.BtThem->click();
    // Plain entries are shown as n(factor) and SRSS entries as n[factor].
    EXPECT_EQ(Lines(d.lsdstohop),
              std::vector<std::string>{"   1    1(1.00)    2(0.90)    4[1.00]"});
    EXPECT_EQ(d.edttth->text().toStdString(), "2");
    EXPECT_EQ(d.eddstht->text().toStdString(), "");
    d.BtThem->click();  // empty: nothing
    EXPECT_EQ(d.Combinations().size(), 1u);
    d.btDongy->click();
  });
  ASSERT_TRUE(ok);
  EXPECT_EQ(sink.messages, std::vector<std::string>{"Ngoài khoảng: Hệ số (0 đến 100)."});
  EXPECT_EQ(Model().CombinationMode, kCombinationUser);
  EXPECT_EQ(Model().LongTermCaseNumber, 1);
  const auto lines = WrittenLines();
  // KTH=3 is the user-combination mode. In the file the SRSS entry for case 4 carries its factor
  // negated, 4,-1.00, while plain entries keep the sign as typed.
  EXPECT_TRUE(HasLine(lines, "KTH=3"));
  EXPECT_TRUE(HasLine(lines, "   1=TT"));
  EXPECT_TRUE(HasLine(lines, "   1  1,1.00  2,0.90 4,-1.00"));
}

// The cases to combine are named as the load-case dialog names them (number and name, a crane
// case with its bar), in either language, each line whole in the list.
TEST(UserCombinationDialog, NamesTheCasesAsTheLoadCaseDialogDoes) {
  // Each language builds a fresh model and loads its own text table, so the lines come in that
  // language.
  for (const std::uint8_t language : {kLanguageEnglish, kLanguageVietnamese}) {
    SCOPED_TRACE(int(language));
    BuildFiveKindModel();
    LanguageCode = language;
    LoadLanguageTable(TableOfLanguage(language));
    TfrmTHTai cases;
    TfrmSlTohop d;
    d.show();
    QApplication::processEvents();
    // The load-case dialog's list is the reference, so both dialogs must name cases the same way.
    EXPECT_EQ(Lines(d.lstht), Lines(cases.ListBoxTHT));
    const QFontMetrics fm(d.lstht->font());
    // Every line must fit the visible width, so no name is cut off.
    for (const std::string& line : Lines(d.lstht))
      EXPECT_LE(fm.horizontalAdvance(QString::fromStdString(line)), d.lstht->viewport()->width())
          << line;
    // A picture of the dialog is saved in the build folder for each language.
    d.grab().save(QString(VEK_BUILD_DIR) + "/direct-combination-" +
                  (language == kLanguageEnglish ? "en" : "vi") + ".png");
  }
  // Vietnamese is restored for the tests that follow.
  UseVietnamese();
}

TEST(UserCombinationDialog, LongTermCaseListEditsAndCancel) {
  BuildFiveKindModel();
  Model().LongTermCaseNumber = 3;
  Knhomtai second;
  second.Entries.push_back(TCombinationEntry{2, 1.0, 1, 0});
  Model().UserCombinations.push_back(second);
  Knhomtai third;
  third.Entries.push_back(TCombinationEntry{5, 1.0, 0, 1});
  Model().UserCombinations.push_back(third);
  const TModel old = Model();
  UseVietnamese();
  RecordingMessageSink sink;
  bool ok = RunWith<TfrmSlTohop>(&RunTfrmSlTohop, [](TfrmSlTohop& d) {
    // The stored long-term case 3 is shown rather than the default 1.
    EXPECT_EQ(d.edttntdh->text().toStdString(), "3") << "the stored long-term case";
    d.edttth->setText("2");
    // Deleting number 2 shifts the former third up and loads it: its SRSS entry, case 5, shows in
    // brackets and with '*'.
    d.btXoa->click();  // the former third becomes second and current
    EXPECT_EQ(Lines(d.lsdstohop)[1], "   2    5[1.00]");
    EXPECT_EQ(d.eddstht->text().toStdString(), "*5,1.00 ");
    AddEntry(d, 0, "2", false);
    d.edttth->setText("2");
    // Change on number 2 replaces that combination with the loaded entries plus the new case 1 at
    // 2.00.
    d.btThaydoi->click();
    EXPECT_EQ(Lines(d.lsdstohop)[1], "   2    5[1.00]    1(2.00)");
    d.edttth->setText("9");
    d.btThaydoi->click();  // outside the list: nothing
    EXPECT_EQ(d.Combinations().size(), 2u);
    // With five cases, 0 and 6 lie outside the long-term range. Each is refused with message
    // 12609, and the dialog stays open.
    for (const char* bad : {"0", "6"}) {
      d.edttntdh->setText(bad);
      d.btDongy->click();
      EXPECT_TRUE(d.isVisible());
    }
    // Double-clicking the list empties the working list of combinations.
    d.lsdstohopDblClick();
    EXPECT_TRUE(d.Combinations().empty());
    d.btHuybo->click();
  });
  // Cancel leaves the model's combinations, long-term case and mode unchanged.
  EXPECT_FALSE(ok);
  EXPECT_EQ(sink.messages, std::vector<std::string>(2, GetText(12609)));
  EXPECT_TRUE(Model().UserCombinations == old.UserCombinations);
  EXPECT_EQ(Model().LongTermCaseNumber, 3);
  EXPECT_EQ(Model().CombinationMode, kCombinationNone);
}

TEST(UserCombinationDialog, ATwentyFirstEntryIsRefusedWithAMessage) {
  BuildFiveKindModel();
  // Cases 6 to 21 bring the total to 21, one more than the 20 entries a combination can hold.
  for (int i = 6; i <= 21; ++i) examplemodels::AddCase("HOATTAI2");
  UseVietnamese();
  RecordingMessageSink sink;
  RunWith<TfrmSlTohop>(&RunTfrmSlTohop, [](TfrmSlTohop& d) {
    // The 21st add is refused with one message, and the 20 entries already added stay.
    for (int row = 0; row < 21; ++row) AddEntry(d, row, "1", false);
    EXPECT_EQ(d.Current().Entries.size(), 20u);
    d.btHuybo->click();
  });
  EXPECT_EQ(sink.messages, std::vector<std::string>{GetText(12610)});
}

std::vector<int> Members(const TLoadGroup& g) {
  std::vector<int> n;
  // The case numbers of a group, in its stored order.
  for (const TGroupMember& m : g) n.push_back(m.CaseNumber);
  return n;
}

void AddCaseToGroup(TfrmSlNhomtai& d, int n, int code) {
  // Row n - 1 holds case n. `code` picks the add button of groups 1 to 5.
  d.lsthtct->setCurrentRow(n - 1);
  d.addButtons[static_cast<std::size_t>(code)]->click();
}

// Eight cases, no groups.
void BuildGroupModel() {
  BuildFiveKindModel();
  // Cases 6 to 8 bring the total to eight cases, and the group table is reset to empty.
  for (int i = 6; i <= 8; ++i) examplemodels::AddCase("HOATTAI2");
  Model().LoadGroups = TLoadGroupTable{};
}

TEST(LoadGroupDialog, MembersKeepOneGroupStaySortedAndTakeTheFactorsInUse) {
  BuildGroupModel();
  const bool ok = RunWith<TfrmSlNhomtai>(&RunTfrmSlNhomtai, [](TfrmSlNhomtai& d) {
    // Defaults are 1.00 and 0.90. While the special switch is off, the special factor fields and
    // the group-5 button are disabled.
    EXPECT_EQ(d.edhs1->text().toStdString(), "1.00");
    EXPECT_EQ(d.edhs2->text().toStdString(), "0.90");
    EXPECT_FALSE(d.edhs3->isEnabled());
    EXPECT_FALSE(d.addButtons[5]->isEnabled());
    for (int n : {7, 2, 5}) AddCaseToGroup(d, n, 1);
    // Members stay sorted by case number. The selection follows the last case added, 5, at row 1.
    EXPECT_EQ(Lines(d.groupLists[1]),
              (std::vector<std::string>{"  2 1.00 0.90", "  5 1.00 0.90", "  7 1.00 0.90"}));
    EXPECT_EQ(d.groupLists[1]->currentRow(), 1);
    AddCaseToGroup(d, 3, 2);
    // A case can belong to one group only, so adding case 3 to group 4 while it is in group 2 adds
    // nothing.
    AddCaseToGroup(d, 3, 4);  // already in group 2: nothing
    EXPECT_TRUE(d.Table().Simultaneous.empty());
    d.edhs1->setText("1.1");
    d.edhs2->setText("0.5");
    // Adding a case to the group it is already in takes the factors now in the edits.
    AddCaseToGroup(d, 3, 2);  // new factors for the member
    EXPECT_EQ(Lines(d.groupLists[2]), std::vector<std::string>{"  3 1.10 0.50"});
    // Group 2 is the table's Independent list. With the switch off, members get no special
    // factors.
    EXPECT_EQ(d.Table().Independent[0].SpecialMain, 0.0) << "switch off: no special factors";
    // Removing the first of three: the last takes its place, then the group is sorted again.
    d.groupLists[1]->setCurrentRow(0);
    d.removeButtons[1]->click();
    // Group 1 is the table's LongTerm list. After the removal it holds 7 and 5, sorted back to 5,
    // 7, and the selection is cleared.
    EXPECT_EQ(Members(d.Table().LongTerm), (std::vector<int>{5, 7}));
    EXPECT_EQ(d.groupLists[1]->currentRow(), -1);
    d.groupLists[1]->setCurrentRow(1);
    // Clicking a member's line loads its factors into the edits.
    d.GroupLineClick(1);
    EXPECT_EQ(d.edhs1->text().toStdString(), "1.00");
    EXPECT_EQ(d.edhs2->text().toStdString(), "0.90");
    d.btDongy->click();
  });
  ASSERT_TRUE(ok);
  // OK sets the load-group mode and stores the table.
  EXPECT_EQ(Model().CombinationMode, kCombinationLoadGroups);
  EXPECT_EQ(Members(Model().LoadGroups.LongTerm), (std::vector<int>{5, 7}));
}

TEST(LoadGroupDialog, TheSpecialSwitchEmptiesTheGroupsAndOpensGroupFive) {
  BuildGroupModel();
  TNeverTogetherSet set;
  set.Groups = {2, 3};
  Model().LoadGroups.NeverTogether.push_back(set);
  RunWith<TfrmSlNhomtai>(&RunTfrmSlNhomtai, [](TfrmSlNhomtai& d) {
    for (int n : {1, 2, 3}) AddCaseToGroup(d, n, n);
    // Turning the switch on empties all five groups but keeps the never-together sets, and it
    // enables the special fields and group 5.
    d.chTHDB->click();
    EXPECT_TRUE(d.edhs3->isEnabled());
    EXPECT_TRUE(d.addButtons[5]->isEnabled());
    for (int code = 1; code <= 5; ++code) EXPECT_TRUE(d.Table().Group(code).empty());
    EXPECT_EQ(d.Table().NeverTogether.size(), 1u);
    d.edhs3->setText("1");
    d.edhs4->setText("0.95");
    AddCaseToGroup(d, 1, 1);
    // With the switch on, a group-1 line shows all four factors.
    EXPECT_EQ(Lines(d.groupLists[1]), std::vector<std::string>{"  1 1.00 0.90 1.00 0.95"});
    d.edhs3->setText("0.8");
    d.edhs4->setText("0.7");
    AddCaseToGroup(d, 5, 5);
    // Case 1 is already in group 1, so it cannot join group 5.
    AddCaseToGroup(d, 1, 5);  // in group 1: nothing
    // A group-5 line shows only the two special factors, and its basic factors are stored as 0.
    EXPECT_EQ(Lines(d.groupLists[5]), std::vector<std::string>{"  5 0.80 0.70"});
    EXPECT_EQ(d.Table().Special[0].BasicMain, 0.0);
    EXPECT_EQ(d.Table().Special[0].BasicAdditional, 0.0);
    // A case in group 5 cannot join another group while the switch is on.
    AddCaseToGroup(d, 5, 2);  // in group 5 while the switch is on: nothing
    EXPECT_TRUE(d.Table().Independent.empty());
    d.edhs3->setText("0");
    d.edhs4->setText("0");
    d.groupLists[5]->setCurrentRow(0);
    d.GroupLineClick(5);  // a group-5 line shows its own factors
    EXPECT_EQ(d.edhs3->text().toStdString(), "0.80");
    EXPECT_EQ(d.edhs4->text().toStdString(), "0.70");
    d.btDongy->click();
  });
  // With case 5 in group 5, the stored table has SpecialCombination 1.
  EXPECT_EQ(Model().LoadGroups.SpecialCombination, 1);
  // Read back, the switch follows from the special live loads.
  const std::string path = testsupport::FreshTestDir() + "/groups.vef";
  ASSERT_TRUE(WriteModelFile(path));
  const TLoadGroupTable written = Model().LoadGroups;
  // The file carries no switch of its own: reopening derives it from group 5 having members, and
  // the table comes back equal.
  ASSERT_TRUE(OpenModelFile(path));
  EXPECT_EQ(Model().CombinationMode, kCombinationLoadGroups);
  EXPECT_TRUE(Model().LoadGroups == written);
  // Opened again on a table whose switch is on, the dialog keeps every group as stored.
  RunWith<TfrmSlNhomtai>(&RunTfrmSlNhomtai, [&](TfrmSlNhomtai& d) {
    EXPECT_TRUE(d.chTHDB->isChecked());
    EXPECT_TRUE(d.Table() == written);
    EXPECT_EQ(Lines(d.groupLists[5]), std::vector<std::string>{"  5 0.80 0.70"});
    d.btHuybo->click();
  });
}

TEST(LoadGroupDialog, NeverTogetherSetsAreCheckedSortedAndEdited) {
  BuildGroupModel();
  struct Entry {
    const char* text;
    bool special;
    std::vector<int> set;  // empty: refused
  } entries[] = {
      {"3,2", false, {2, 3}},  {"1,2", false, {}},      {"2,2", false, {}},
      {"2", false, {}},        {"0,2", false, {}},      {"2,x", false, {}},
      {"2,5", false, {}},      {"2,5", true, {2, 5}},   {" 4 , 2 ", false, {2, 4}},
      {"2,3,4,5,2", true, {}}, {"2,3,4,5", true, {2, 3, 4, 5}}};
  // An empty list of stored sets, so each text is judged on its own.
  const decltype(TLoadGroupTable::NeverTogether) none;
  for (const Entry& e : entries) {
    SCOPED_TRACE(e.text);
    // The table shows the rules: the set is sorted, and any set with group 1, a repeated group, a
    // single group, a 0 or text that is not a number is refused. Group 5 is accepted only when
    // special is true, and spaces around numbers are trimmed.
    const auto set = ParseNeverTogetherSet(e.text, e.special, none, -1);
    std::vector<int> got;
    if (set)
      for (std::uint8_t c : set->Groups) got.push_back(c);
    EXPECT_EQ(got, e.set);
  }
  RunWith<TfrmSlNhomtai>(&RunTfrmSlNhomtai, [](TfrmSlNhomtai& d) {
    // Of these four texts, only "2,3,4" and "4,2" are kept, the latter sorted as "2,4"; "5,3"
    // names group 5 while the switch is off.
    for (const char* text : {"2,3,4", "3,2", "4,2", "5,3"}) {
      d.edDsntXK->setText(text);
      d.BtThem->click();
    }
    EXPECT_EQ(Lines(d.lsDSNTXK), (std::vector<std::string>{"2,3,4", "2,4"}));
    d.lsDSNTXK->setCurrentRow(1);
    d.lsDSNTXKClick();
    EXPECT_EQ(d.edDsntXK->text().toStdString(), "2,4");
    d.edDsntXK->setText("4,3");
    // Change replaces the selected set with the sorted 3,4 and keeps it selected.
    d.btThaydoi->click();
    EXPECT_EQ(Lines(d.lsDSNTXK), (std::vector<std::string>{"2,3,4", "3,4"}));
    EXPECT_EQ(d.lsDSNTXK->currentRow(), 1);
    d.lsDSNTXK->setCurrentRow(0);
    d.btXoa->click();
    EXPECT_EQ(Lines(d.lsDSNTXK), std::vector<std::string>{"3,4"});
    d.btHuybo->click();
  });
  // Cancel leaves the model's never-together sets as they were.
  EXPECT_TRUE(Model().LoadGroups.NeverTogether.empty()) << "Cancel keeps the stored sets";
  EXPECT_EQ(Model().CombinationMode, kCombinationNone);
}

// The model written into a scratch file and opened from it.
void ReopenFromItsFile() {
  const std::string path = testsupport::FreshTestDir() + "/factors.vef";
  // ASSERT in a void function only ends this function; the test goes on after a failure here.
  ASSERT_TRUE(WriteModelFile(path));
  ASSERT_TRUE(OpenModelFile(path));
}

// The model file keeps a combination factor with two decimals: a factor typed with more is
// refused naming the field, never rounded unseen (0.004 would be saved 0.00 and drop its case);
// trailing zeros are no more decimals. Every factor field of the three dialogs that the file
// keeps: by kind (four per case), in a load group, in a user combination; what they take is
// written and read back as typed.
TEST(CombinationFactors, AFactorWithMoreDecimalsThanTheFileKeepsIsRefusedNamingTheField) {
  BuildGroupModel();
  UseVietnamese();
  RecordingMessageSink sink;
  // The expected refusal names the field by its caption, shows the text as typed and says the file
  // keeps two decimals.
  const auto refusal = [](const QLineEdit* edit, const std::string& typed) {
    return FieldCaption(edit) + " '" + typed + "': tệp số liệu chỉ giữ 2 chữ số thập phân của giá "
                                               "trị này.";
  };
  struct Case {
    const char* typed;
    double kept;  // NaN: refused
  };
  // NaN marks a refused case; it is tested with isnan because NaN never compares equal.
  const double refused = std::nan("");
  // 1.230 is accepted as 1.23 because trailing zeros are not extra decimals; -99.99 and 100 are
  // accepted as they stand.
  const Case cases[] = {{"1.234", refused}, {"0.004", refused}, {"0.005", refused},
                        {"1.230", 1.23},    {"0.01", 0.01},     {"-99.99", -99.99},
                        {"100", 100}};
  ASSERT_TRUE(RunWith<TfrmSlTentai>(&RunTfrmSlTentai, [&](TfrmSlTentai& d) {
    d.lstht->setCurrentRow(0);  // the dead load: all four factors
    d.lsthtClick();
    QLineEdit* const edits[] = {d.edhs1, d.edhs2, d.edhs3, d.edhs4};
    double TLoadCaseDef::*const fields[] = {&TLoadCaseDef::BasicMain,
                                            &TLoadCaseDef::BasicAdditional,
                                            &TLoadCaseDef::SpecialMain,
                                            &TLoadCaseDef::SpecialAdditional};
    for (std::size_t i = 0; i < 4; ++i) {
      for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(i) + " " + c.typed);
        sink.messages.clear();
        const TLoadCaseDef before = d.Definitions()[0];
        // All four fields are reset to 1 each time, so only the field under test can be refused.
        for (QLineEdit* e : edits) e->setText("1");
        edits[i]->setText(c.typed);
        d.btThaydoi->click();
        if (std::isnan(c.kept)) {
          EXPECT_EQ(sink.messages, std::vector<std::string>{refusal(edits[i], c.typed)});
          // A refusal leaves the working definition exactly as it was before the click.
          EXPECT_EQ(d.Definitions()[0], before);
        } else {
          EXPECT_TRUE(sink.messages.empty()) << sink.messages.front();
          EXPECT_EQ(d.Definitions()[0].*fields[i], c.kept);
        }
      }
    }
    for (std::size_t i = 0; i < 4; ++i)
      edits[i]->setText(QString::number(0.25 * static_cast<double>(i + 1)));
    d.btThaydoi->click();
    d.btDongy->click();
  }));
  ReopenFromItsFile();
  const TLoadCaseDef& dead = Model().LoadCaseDefs[1];
  EXPECT_EQ(dead.BasicMain, 0.25);
  EXPECT_EQ(dead.BasicAdditional, 0.5);
  EXPECT_EQ(dead.SpecialMain, 0.75);
  EXPECT_EQ(dead.SpecialAdditional, 1.0);

  sink.messages.clear();
  ASSERT_TRUE(RunWith<TfrmSlNhomtai>(&RunTfrmSlNhomtai, [&](TfrmSlNhomtai& d) {
    d.edhs2->setText("0.004");
    // The group dialog refuses 0.004 in the same way and leaves group 1, LongTerm, empty.
    AddCaseToGroup(d, 2, 1);
    EXPECT_EQ(sink.messages, std::vector<std::string>{refusal(d.edhs2, "0.004")});
    EXPECT_TRUE(d.Table().LongTerm.empty());
    d.edhs2->setText("0.05");
    AddCaseToGroup(d, 2, 1);
    d.btDongy->click();
  }));
  ASSERT_EQ(Model().LoadGroups.LongTerm.size(), 1u);
  EXPECT_EQ(Model().LoadGroups.LongTerm[0].BasicAdditional, 0.05);
  ReopenFromItsFile();
  // 0.05 comes back unchanged after a write and a reopen.
  EXPECT_EQ(Model().LoadGroups.LongTerm[0].BasicAdditional, 0.05);

  sink.messages.clear();
  Model().UserCombinations.clear();
  ASSERT_TRUE(RunWith<TfrmSlTohop>(&RunTfrmSlTohop, [&](TfrmSlTohop& d) {
    // The user-combination factor field is checked the same way: the refused entry never reaches
    // the entry list.
    AddEntry(d, 1, "0.004", false);
    EXPECT_EQ(sink.messages, std::vector<std::string>{refusal(d.edhsth, "0.004")});
    EXPECT_EQ(d.eddstht->text().toStdString(), "");
    AddEntry(d, 1, "0.05", false);
    d.BtThem->click();
    d.btDongy->click();
  }));
  // In the file the plain entry is written as case 2, factor 0.05.
  EXPECT_TRUE(HasLine(WrittenLines(), "   1  2,0.05"));
  ReopenFromItsFile();
  ASSERT_EQ(Model().UserCombinations.size(), 1u);
  EXPECT_EQ(Model().UserCombinations[0].Entries[0].Factor, 0.05);
}

// A full list refuses one more with a message and keeps what it holds: a group of 20 members, 20
// never-together sets, an SRSS group of 20 members, 50 user combinations.
TEST(CombinationLimits, FullListsRefuseWithAMessage) {
  BuildGroupModel();
  // Cases 9 to 29 add 21 wind cases, enough to overfill a group and an SRSS group.
  for (int i = 9; i <= 29; ++i) examplemodels::AddCase("GIOX=>");
  Model().UserCombinations.clear();
  TNeverTogetherSet set;
  set.Groups = {4, 5};
  // The never-together sets and the user combinations are filled to their limits before any dialog
  // opens.
  for (int i = 0; i < kMaxNeverTogetherSets; ++i) Model().LoadGroups.NeverTogether.push_back(set);
  Knhomtai one;
  one.Entries.push_back(TCombinationEntry{1, 1.0, 1, 0});
  for (int i = 0; i < kMaxUserCombinations; ++i) Model().UserCombinations.push_back(one);
  UseVietnamese();
  RecordingMessageSink sink;
  RunWith<TfrmSlNhomtai>(&RunTfrmSlNhomtai, [](TfrmSlNhomtai& d) {
    // The 21st add to group 2 is refused, and the 20 members stay.
    for (int n = 1; n <= 21; ++n) AddCaseToGroup(d, n, 2);
    EXPECT_EQ(d.Table().Independent.size(), 20u);
    d.edDsntXK->setText("2,3");
    d.BtThem->click();
    EXPECT_EQ(d.Table().NeverTogether.size(), 20u);
    d.btHuybo->click();
  });
  WithSrss<TfrmSlGioSRSS>(&TfrmSlTentai::btGX, [](TfrmSlGioSRSS& s) {
    // There are 22 candidates: wind case 3 plus the 21 added.
    ASSERT_EQ(s.lstCandidates->count(), 22);
    for (int row = 0; row < 21; ++row) {
      s.lstCandidates->setCurrentRow(row);
      s.btThemtht->click();
    }
    EXPECT_EQ(s.Current().Members.size(), 20u);
    s.btHuybo->click();
  }, false);
  RunWith<TfrmSlTohop>(&RunTfrmSlTohop, [](TfrmSlTohop& d) {
    // The dialog starts with the model's 50 combinations, so the next Add is refused.
    EXPECT_EQ(d.Combinations().size(), 50u) << "the working list holds the model's 50";
    AddEntry(d, 1, "1", false);
    d.BtThem->click();
    EXPECT_EQ(d.Combinations().size(), 50u);
    d.btDongy->click();
  });
  // One message per full list: group, never-together sets, SRSS group and user combinations.
  EXPECT_EQ(sink.messages, std::vector<std::string>(4, GetText(12610)));
  // The model keeps its 50 user combinations after OK.
  EXPECT_EQ(Model().UserCombinations.size(), 50u);
}

}  // namespace
}  // namespace vek::loadstest
