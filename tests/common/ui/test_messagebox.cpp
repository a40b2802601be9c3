#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <algorithm>
#include <functional>

#include "common/messagesink.h"
#include "common/texts.h"
#include "common/ui/cdmess.h"
#include "common/ui/cdquery.h"
#include "common/ui/qtmessagesink.h"
#include "common/ui/untranslation.h"
#include "guitest.h"

namespace vek {
namespace {

TEST(MessageBoxes, RecordingSinkRecordsInsteadOfShowing) {
  InstallQtMessageSink();
  {
    RecordingMessageSink rec;
    rec.answers = {true};
    ShowMessageBox("Không mở được tệp tin số liệu");
    EXPECT_TRUE(AskYesNo("Ghi lại?"));
    EXPECT_FALSE(AskYesNo("Thoát?"));  // no answers left: No
    EXPECT_EQ(rec.messages, std::vector<std::string>{"Không mở được tệp tin số liệu"});
    EXPECT_EQ(rec.questions, (std::vector<std::string>{"Ghi lại?", "Thoát?"}));
  }
  for (QWidget* w : QApplication::topLevelWidgets()) {
    EXPECT_EQ(qobject_cast<TfmCDMessage*>(w), nullptr);
    EXPECT_EQ(qobject_cast<TfmCDQuery*>(w), nullptr);
  }
  InstallMessageSink(nullptr);
}

// A unit in a message stays on one line at any width of the box ("(T/" then "m2)" was shown);
// the text is the message's, and a path still breaks after its '/'.
TEST(MessageBoxes, AUnitIsNeverBrokenAcrossLines) {
  const QString text = QString::fromUtf8(
      "Sai kiểu dữ liệu: Trọng lượng (T/m2), Cường độ (kN/cm2), Hệ số dãn nở nhiệt (1/°C) "
      "trong /tmp/mo-hinh/khung.vef");
  QLabel label;
  SetMessageText(&label, text.toStdString());
  const QString shown = label.text();
  EXPECT_EQ(QString(shown).remove(QChar(0x2060)).remove(QChar(0x200B)).replace(QChar(0x2011), '-'),
            text);
  // The lines a box of the given width shows: whether one ends inside a unit, or inside the path.
  auto breaks = [&label](const QString& t, int width, bool& inUnit, bool& inPath) {
    QTextLayout layout(t, label.font());
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      line.setLineWidth(width);
      QString piece = t.mid(line.textStart(), line.textLength()).trimmed();
      while (piece.endsWith(QChar(0x200B)) || piece.endsWith(QChar(0x2060))) piece.chop(1);
      if (line.textStart() + line.textLength() >= t.size() || !piece.endsWith('/')) continue;
      // The word the line ends in: a unit's begins with its bracket.
      const QString word = piece.section(' ', -1);
      (word.startsWith('(') ? inUnit : inPath) = true;
    }
    layout.endLayout();
  };
  bool rawUnit = false, rawPath = false, unit = false, path = false;
  for (int width = 20; width <= 420; width += 3) {
    breaks(text, width, rawUnit, rawPath);
    breaks(shown, width, unit, path);
  }
  EXPECT_TRUE(rawUnit);  // the plain text would break a unit at some width
  EXPECT_FALSE(unit);
  EXPECT_TRUE(path);
}

TEST(MessageBoxes, BoxesFollowTheLanguage) {
  LanguageCode = kLanguageEnglish;
  {
    TfmCDMessage m;
    TfmCDQuery q;
    EXPECT_EQ(m.windowTitle().toStdString(), "Message");
    EXPECT_EQ(m.BtnOK->text().toStdString(), "&OK");
    EXPECT_EQ(q.windowTitle().toStdString(), "Query");
    EXPECT_EQ(q.BtnOK->text().toStdString(), "&Accept");
    EXPECT_EQ(q.BtnCancel->text().toStdString(), "&No");
  }
  LanguageCode = kLanguageVietnamese;
  TfmCDQuery q;
  EXPECT_EQ(q.windowTitle().toStdString(), "Thông báo");
  EXPECT_EQ(q.BtnOK->text().toStdString(), "Đồ&ng ý");
  EXPECT_EQ(q.BtnCancel->text().toStdString(), "&Không");
}

TEST(MessageBoxes, MessageBoxClosesOnEnterAndOnEscThroughTheQtSink) {
  InstallQtMessageSink();
  for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
    bool stillOpen = true;
    std::string shown;
    OnNextModalBox([&](QDialog* box) {
      auto* m = qobject_cast<TfmCDMessage*>(box);
      if (!m) {
        ADD_FAILURE() << "not the message box";
        box->reject();
        return;
      }
      shown = m->_Message->text().toStdString();
      QTest::keyClick(box, key);
      stillOpen = box->isVisible();
      if (box->isVisible()) box->reject();
    });
    ShowMessageBox("Sai kiểu dữ liệu");
    EXPECT_EQ(shown, "Sai kiểu dữ liệu");
    EXPECT_FALSE(stillOpen) << key;
  }
  InstallMessageSink(nullptr);
}

// A caller's button caption, given by its text id, shows in the user's language; a plain caption
// as it stands. The boxes are saved as pictures to be looked at.
TEST(MessageBoxes, MessageBoxShowsTheCallersButtonInTheUsersLanguage) {
  InstallQtMessageSink();
  struct Case {
    std::uint8_t language;
    const char* button;
    const char* shown;
    const char* picture;
  };
  const Case cases[] = {{kLanguageVietnamese, "#26:&Thoát", "&Thoát", "exitbox-vi.png"},
                        {kLanguageEnglish, "#26:&Thoát", "Clos&e", "exitbox-en.png"},
                        {kLanguageEnglish, "&Go", "&Go", nullptr}};
  for (const Case& c : cases) {
    LanguageCode = c.language;
    LoadLanguageTable(TableOfLanguage(c.language));
    std::string shown;
    OnNextModalBox([&](QDialog* box) {
      if (auto* m = qobject_cast<TfmCDMessage*>(box)) {
        shown = m->BtnOK->text().toStdString();
        if (c.picture) {
          QDir().mkpath(QString(VEK_BUILD_DIR) + "/common-dialogs");
          m->grab().save(QString(VEK_BUILD_DIR) + "/common-dialogs/" + c.picture);
        }
      }
      box->reject();
    });
    ShowMessageBoxWithButton("Tên tệp tin không hợp lệ!", c.button);
    EXPECT_EQ(shown, c.shown) << c.button;
  }
  // Without a caption the box keeps its own button.
  std::string own;
  OnNextModalBox([&](QDialog* box) {
    if (auto* m = qobject_cast<TfmCDMessage*>(box)) own = m->BtnOK->text().toStdString();
    box->reject();
  });
  ShowMessageBox("Sai kiểu dữ liệu");
  EXPECT_EQ(own, "&OK");
  InstallMessageSink(nullptr);
}

// The yes/no box and the box asked before a file is replaced, whose safe answer is No: there
// Enter, Esc, the space bar on the button that has the focus and closing the window all keep the
// file; only the yes button replaces it. The buttons read Yes / No in either language.
TEST(MessageBoxes, YesNoAnswers) {
  InstallQtMessageSink();
  struct Case {
    const char* how;
    std::function<void(TfmCDQuery*)> answer;
    bool yes, yesToReplace;
  };
  const Case cases[] = {
      {"Enter", [](TfmCDQuery* q) { QTest::keyClick(q, Qt::Key_Return); }, true, false},
      {"yes button", [](TfmCDQuery* q) { q->BtnOK->click(); }, true, true},
      {"Esc", [](TfmCDQuery* q) { QTest::keyClick(q, Qt::Key_Escape); }, false, false},
      {"no button", [](TfmCDQuery* q) { q->BtnCancel->click(); }, false, false},
      {"window closed", [](TfmCDQuery* q) { q->close(); }, false, false},
      // Enter means yes even while the no button has the focus (not before a replace).
      {"Enter on the no button", [](TfmCDQuery* q) {
         q->BtnCancel->setFocus();
         QTest::keyClick(q->BtnCancel, Qt::Key_Return);
       }, true, false},
      {"space on the focus", [](TfmCDQuery* q) {
         ASSERT_NE(q->focusWidget(), nullptr);
         QTest::keyClick(q->focusWidget(), Qt::Key_Space);
       }, true, false},
  };
  for (const bool replace : {false, true}) {
    for (const auto& c : cases) {
      OnNextModalBox([&c](QDialog* box) {
        auto* q = qobject_cast<TfmCDQuery*>(box);
        if (!q) {
          ADD_FAILURE() << c.how << ": not the yes/no box";
          box->reject();
          return;
        }
        c.answer(q);
        if (q->isVisible()) {
          ADD_FAILURE() << c.how << ": the box stayed open";
          q->reject();
        }
      });
      if (replace) EXPECT_EQ(AskYesNoDefaultNo("Ghi đè?"), c.yesToReplace) << c.how;
      else EXPECT_EQ(AskYesNo("Ghi lại?"), c.yes) << c.how;
    }
  }
  InstallMessageSink(nullptr);
}

TEST(MessageBoxes, TheReplaceQuestionReadsYesNoWithTheFocusOnNo) {
  InstallQtMessageSink();
  const struct {
    std::uint8_t table;
    const char *yes, *no, *png;
  } languages[] = {{kTableEnglish, "&Yes", "&No", "/replace-question-en.png"},
                   {kTableVietnamese, "&Có", "&Không", "/replace-question-vi.png"}};
  for (const auto& l : languages) {
    LanguageCode = l.table == kTableEnglish ? kLanguageEnglish : kLanguageVietnamese;
    LoadLanguageTable(l.table);
    std::vector<std::string> captions;
    OnNextModalBox([&](QDialog* box) {
      auto* q = qobject_cast<TfmCDQuery*>(box);
      if (!q) {
        box->reject();
        return;
      }
      captions = {q->BtnOK->text().toStdString(), q->BtnCancel->text().toStdString()};
      EXPECT_EQ(q->focusWidget(), q->BtnCancel);
      q->grab().save(QString(VEK_BUILD_DIR) + l.png);
      q->reject();
    });
    AskYesNoDefaultNo(FormatText(18626, {"/home/an/projects/portal-24m.dxf"}));
    EXPECT_EQ(captions, (std::vector<std::string>{l.yes, l.no}));
  }
  InstallMessageSink(nullptr);
}

// A path in a box breaks only after a '/', never at a hyphen of a file name; the words around it
// break as before, and the text reads as given.
TEST(MessageBoxes, APathBreaksOnlyAfterASlash) {
  const std::string path = "/home/user/projects/two-span-kn-cm/models/two-span-kn-cm.vef";
  const std::string text = "The file " + path + " holds a well-known model.";
  const QString shown = MessageShownText(text);
  QString read = shown;
  read.remove(QChar(0x200B)).replace(QChar(0x2011), QLatin1Char('-'));
  EXPECT_EQ(read.toStdString(), text);
  const qsizetype from = shown.indexOf(QLatin1Char('/'));
  const qsizetype to = shown.indexOf(QLatin1Char(' '), from);
  QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, shown);
  std::vector<QString> pieces;
  for (qsizetype at = breaks.toNextBoundary(), last = from; at != -1; at = breaks.toNextBoundary()) {
    if (at <= from || at > to + 1) continue;
    pieces.push_back(shown.mid(last, at - last));
    last = at;
  }
  // "/" "home/" "user/" ... "two-span-kn-cm.vef " with the path's end.
  ASSERT_EQ(pieces.size(), 7u);
  for (std::size_t i = 0; i + 1 < pieces.size(); ++i)
    EXPECT_TRUE(pieces[i].endsWith(QString(QLatin1Char('/')) + QChar(0x200B)))
        << pieces[i].toStdString();
  // Outside paths a hyphen still breaks.
  EXPECT_EQ(MessageShownText("well-known").toStdString(), "well-known");
}

// Every kind of box, as the program shows it, with its title and its own buttons in the language
// in force, whichever kind came up before it (the boxes are shown one after another, the save box
// before the replace question and after it). The boxes are saved as pictures to be looked at.
TEST(MessageBoxes, EachKindOfBoxShowsItsOwnButtons) {
  InstallQtMessageSink();
  struct Kind {
    const char* name;
    std::function<void()> ask;
    std::vector<std::string> en, vi;  // the title, then the buttons from left to right
  };
  const Kind kinds[] = {
      {"save", [] { AskSave("Ghi lại thay đổi?"); },
       {"Query", "&Save", "&Don't Save", "&Cancel"},
       {"Thông báo", "&Ghi lại", "&Không ghi", "Huỷ bỏ"}},
      {"replace", [] { AskYesNoDefaultNo(FormatText(18626, {"/tmp/portal.dxf"})); },
       {"Query", "&Yes", "&No"},
       {"Thông báo", "&Có", "&Không"}},
      {"yesno", [] { AskYesNo("Xoá?"); }, {"Query", "&Accept", "&No"},
       {"Thông báo", "Đồ&ng ý", "&Không"}},
      {"message", [] { ShowMessageBox("Sai kiểu dữ liệu"); }, {"Message", "&OK"},
       {"Thông báo", "Đồ&ng ý"}},
  };
  QDir().mkpath(QString(VEK_BUILD_DIR) + "/common-dialogs");
  for (const std::uint8_t language : {kLanguageVietnamese, kLanguageEnglish}) {
    LanguageCode = language;
    LoadLanguageTable(TableOfLanguage(language));
    const char* lang = language == kLanguageEnglish ? "en" : "vi";
    // Each kind first once, then in the reverse order.
    for (const bool reverse : {false, true}) {
      for (std::size_t i = 0; i < std::size(kinds); ++i) {
        const Kind& k = kinds[reverse ? std::size(kinds) - 1 - i : i];
        SCOPED_TRACE(std::string(k.name) + " " + lang + (reverse ? " (after the others)" : ""));
        std::vector<std::string> shown;
        OnNextModalBox([&](QDialog* box) {
          shown.push_back(box->windowTitle().toStdString());
          auto buttons = box->findChildren<QPushButton*>();
          std::sort(buttons.begin(), buttons.end(),
                    [](QPushButton* a, QPushButton* b) { return a->x() < b->x(); });
          for (QPushButton* b : buttons) shown.push_back(b->text().toStdString());
          if (!reverse)
            box->grab().save(QString(VEK_BUILD_DIR) + "/common-dialogs/box-" + k.name + "-" +
                             lang + ".png");
          box->reject();
        });
        k.ask();
        EXPECT_EQ(shown, language == kLanguageEnglish ? k.en : k.vi);
      }
    }
  }
  LanguageCode = kLanguageVietnamese;
  InstallMessageSink(nullptr);
}

}  // namespace
}  // namespace vek
