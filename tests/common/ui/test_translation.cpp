#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QPushButton>
#include <memory>

#include "common/texts.h"
#include "common/ui/untranslation.h"

namespace vek {
namespace {

// A form designed as the program's forms are: Vietnamese defaults, tags on the texts that follow
// the language.
class TaggedForm : public QDialog {
 public:
  explicit TaggedForm(const char* name) {
    setObjectName(name);
    setWindowTitle("#1600:Thông báo");
    ok = new QPushButton("#21:&Đồng ý", this);
    ok->setObjectName("btOK");
    ok->setToolTip("#3:&Trợ giúp");
    noText = new QLabel("#10804:Mặc định", this);  // an id neither table holds
    noText->setObjectName("lbNoText");
    badId = new QLabel("#x:abc", this);
    badId->setObjectName("lbBadId");
    tooShort = new QLabel("#1:", this);
    tooShort->setObjectName("lbShort");
    plain = new QLabel("Cột", this);
    plain->setObjectName("lbPlain");
    combo = new QComboBox(this);
    combo->setObjectName("cbKind");
    combo->addItems({"#21:&Đồng ý", "Dầm"});
    group = new QGroupBox("#2301:Thư mục:", this);
    group->setObjectName("gbFolder");
    action = new QAction("#22:&Huỷ bỏ", this);  // unnamed: the map names it
    TranslateNewForm();
  }
  QPushButton* ok;
  QLabel* noText;
  QLabel* badId;
  QLabel* tooShort;
  QLabel* plain;
  QComboBox* combo;
  QGroupBox* group;
  QAction* action;
};

struct Expected {
  const char* title;
  const char* ok;
  const char* tip;
  const char* item0;
  const char* group;
  const char* action;
};

void ExpectTexts(const TaggedForm& f, const Expected& e) {
  EXPECT_EQ(f.windowTitle().toStdString(), e.title);
  EXPECT_EQ(f.ok->text().toStdString(), e.ok);
  EXPECT_EQ(f.ok->toolTip().toStdString(), e.tip);
  EXPECT_EQ(f.combo->itemText(0).toStdString(), e.item0);
  EXPECT_EQ(f.group->title().toStdString(), e.group);
  EXPECT_EQ(f.action->text().toStdString(), e.action);
  // Whatever the language: a tag without a text keeps its default, a tag that is not a number
  // shows its default, a value too short to be a tag and untagged texts show as written.
  EXPECT_EQ(f.noText->text().toStdString(), "Mặc định");
  EXPECT_EQ(f.badId->text().toStdString(), "abc");
  EXPECT_EQ(f.tooShort->text().toStdString(), "#1:");
  EXPECT_EQ(f.plain->text().toStdString(), "Cột");
  EXPECT_EQ(f.combo->itemText(1).toStdString(), "Dầm");
}

const Expected kDefaults{"Thông báo", "&Đồng ý", "&Trợ giúp", "&Đồng ý", "Thư mục:", "&Huỷ bỏ"};
const Expected kVietnamese{"Thông báo", "Đồ&ng ý", "&Trợ giúp", "Đồ&ng ý", "Thư mục:", "Huỷ bỏ"};
const Expected kEnglish{"Message", "&Accept", "&Help", "&Accept", "Folder", "&Cancel"};

TEST(Translation, FormSwitchesLanguageBackAndForth) {
  LanguageCode = 0;  // no table applied at creation: the defaults show, without their tags
  TaggedForm form("frmTagged");
  {
    SCOPED_TRACE("defaults");
    ExpectTexts(form, kDefaults);
  }
  SetLanguage(kTableEnglish);
  {
    SCOPED_TRACE("English");
    ExpectTexts(form, kEnglish);
  }
  SetLanguage(0);  // taken as the Vietnamese table
  {
    SCOPED_TRACE("Vietnamese");
    ExpectTexts(form, kVietnamese);
  }
  SetLanguage(kTableEnglish);
  {
    SCOPED_TRACE("English again");
    ExpectTexts(form, kEnglish);
  }
  // A text written by code stays until the next application of a table.
  form.ok->setText("Caller's");
  EXPECT_EQ(form.ok->text().toStdString(), "Caller's");
  SetLanguage(kTableVietnamese);
  EXPECT_EQ(form.ok->text().toStdString(), "Đồ&ng ý");
}

TEST(Translation, FormsCreatedAgainAndAfterASwitchComeUpInTheLanguage) {
  LanguageCode = kLanguageVietnamese;
  TaggedForm other("frmOther");
  {
    TaggedForm first("frmTagged");
    ExpectTexts(first, kVietnamese);
  }
  LanguageCode = kLanguageEnglish;
  auto again = std::make_unique<TaggedForm>("frmTagged");
  {
    SCOPED_TRACE("created again under English");
    ExpectTexts(*again, kEnglish);
  }
  {
    // A form is translated when it is made and when the language is switched, never because
    // another form was made.
    SCOPED_TRACE("the form already open keeps its texts");
    ExpectTexts(other, kVietnamese);
  }
  SetLanguage(kTableVietnamese);
  ExpectTexts(*again, kVietnamese);
  ExpectTexts(other, kVietnamese);
  // One entry per form name; the unnamed action was given a name the map finds it by.
  const TXXForms* map = TranslationMap();
  ASSERT_NE(map, nullptr);
  int tagged = 0;
  for (int i = 0; i < map->Count(); ++i) tagged += map->Items(i).Name == "frmTagged";
  EXPECT_EQ(tagged, 1);
  const TXXForm* rec = map->FindByName("frmTagged");
  ASSERT_NE(rec, nullptr);
  EXPECT_FALSE(again->action->objectName().isEmpty());
  EXPECT_NE(rec->FindByName(again->action->objectName().toStdString()), nullptr);
}

TEST(Translation, MainWindowMenusAndADialogOverIt) {
  LanguageCode = kLanguageVietnamese;
  QMainWindow main;
  main.setObjectName("MainForm");
  QMenu* file = main.menuBar()->addMenu("#1600:Thông báo");
  file->setObjectName("mnFile");
  QAction* open = file->addAction("#23:Mở");
  open->setObjectName("FileOpenItem");
  open->setToolTip("#3:&Trợ giúp");
  QToolBar* bar = main.addToolBar("#1700:Thanh công cụ");
  bar->setObjectName("tbMain");
  TranslateNewForm();
  EXPECT_EQ(file->title().toStdString(), "Thông báo");
  EXPECT_EQ(open->text().toStdString(), "Mở");
  // A dialog over the main window keeps its own components: they are not the main window's.
  TaggedForm over("frmOverParented");
  over.setParent(&main, Qt::Dialog);
  BuildTranslationMap();
  SetLanguage(kTableEnglish);
  EXPECT_EQ(file->title().toStdString(), "Message");
  EXPECT_EQ(open->text().toStdString(), "&Open");
  EXPECT_EQ(open->toolTip().toStdString(), "&Help");
  EXPECT_EQ(bar->windowTitle().toStdString(), "Query");
  ExpectTexts(over, kEnglish);
  const TXXForm* rec = TranslationMap()->FindByName("MainForm");
  ASSERT_NE(rec, nullptr);
  EXPECT_NE(rec->FindByName("FileOpenItem"), nullptr);
  EXPECT_EQ(rec->FindByName("btOK"), nullptr);
  // Nor is a dialog made over it: its title tag is its own, whichever form is scanned first.
  QDialog child(&main);
  child.setObjectName("frmChild");
  child.setWindowTitle("#1600:Thông báo");
  EXPECT_FALSE(OwnedComponents(&main).contains(&child));
  BuildTranslationMap();
  const TXXForm* own = TranslationMap()->FindByName("frmChild");
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->SelfEntry->Count(), 1);
  EXPECT_EQ(rec->FindByName("frmChild"), nullptr);
  EXPECT_EQ(TranslationMap()->FindByName("mnFile"), nullptr);  // a menu is not a form
}

TEST(Translation, TagSyntax) {
  struct Case {
    const char* value;
    bool isTag;
    int id;
    const char* shown;
  };
  const Case cases[] = {
      {"#21:&Đồng ý", true, 21, "&Đồng ý"}, {"#x:abc", true, 0, "abc"},
      {"#1:", false, 0, "#1:"},             {"#:abcd", false, 0, "#:abcd"},
      {"#12ab", false, 0, "#12ab"},         {"a#1:b", false, 0, "a#1:b"},
      {"#1:a:b", true, 1, "a:b"},           {"#99999999999:z", true, 0, "z"},
  };
  for (const auto& c : cases) {
    QLabel label(QString::fromUtf8(c.value));
    TXXComponent entry("lb");
    TakeTextTag(&label, entry, "text", label.text());
    EXPECT_EQ(label.text().toStdString(), c.shown) << c.value;
    ASSERT_EQ(entry.Count(), c.isTag ? 1 : 0) << c.value;
    if (c.isTag) { EXPECT_EQ(entry.Items(0).TextId, c.id) << c.value; }
  }
}

// English words an engineer reads: the wind dialog's terrain category, the results' beam and
// column design, the displacement report, a new crane's name, the save failure said plainly.
TEST(Translation, EnglishWordsSayWhatTheyName) {
  SetLanguage(kTableEnglish);
  const struct {
    int id;
    const char* english;
  } words[] = {{6602, "Terrain Category"},
               {761, "Beam and Column Design"},
               {778, "Beam and Column Design"},
               {789, "Beam Design"},
               {783, "Displacement"},
               {18871, "Crane1"},
               {2900, "The file could not be saved; check the folder and the disk, then save again"},
               {13409, " Load case : "}};
  for (const auto& w : words) EXPECT_EQ(GetText(w.id), w.english) << w.id;
  SetLanguage(0);
  EXPECT_EQ(GetText(18871), "CTruc1");
}

}  // namespace
}  // namespace vek
