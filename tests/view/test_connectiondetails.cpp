// The member-connection and column-base detail dialogs over a ".con" fixture: what each edit
// shows, what "&Đồng ý" writes back and what it refuses, what "&Huỷ bỏ" leaves, the names in the
// pictures and the units; the pictures of every frame under the build folder (view-dialogs/).
#include <gtest/gtest.h>

#include <QLabel>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <filesystem>
#include <utility>
#include <vector>

#include "common/connresults.h"
#include "common/jointrecord.h"
#include "common/messagesink.h"
#include "common/texts.h"
#include "common/ui/editvalidation.h"
#include "common/ui/formkit.h"
#include "common/ui/untranslation.h"
#include "tests/support/bytes.h"
#include "tests/support/dialoglayout.h"
#include "tests/support/scratch.h"
#include "view/chitietlkmong.h"
#include "view/chitietlkpt.h"

namespace vek {
namespace {

namespace fs = std::filesystem;

// Builds one space-led token per index, from and to both included: Tokens(0, 26) gives " a0 a1 …
// a26", 27 values that each name their own place, so a test can tell which value an edit shows.
std::string Tokens(int from, int to) {
  std::string s;
  for (int i = from; i <= to; ++i) s += " a" + std::to_string(i);
  return s;
}

// Each test starts from a ".con" file with one column-base record (node 5) and three
// member-connection records (nodes 4, 6 and 7), loaded into `results`; the dialogs under test read
// and write these records.
class ConnectionDetails : public ::testing::Test {
 protected:
  void SetUp() override {
    file = (dir / "frame.con").string();
    // The lines end in "\r\n" and are compared byte for byte after a write, so every blank and
    // line end here is part of what the writer must reproduce.
    original = "VEK LIEN KET - TCVN 5575 - mm\r\n"
               "CHAN COT   1  0\r\n"
               " 5 4 400 10 8 200 650 36 42 600 950 280 300 250 0 0.970 9 3\r\n"
               "\r\n"
               "LIEN KET   3  0\r\n"
               "   4  3\r\n"
               "DAT k=0.934 2x6 M27 t=28 hf=8 (Mmin)\r\n"
               "       6 27 50 80 28 352 220 500 20 10 0 0.934 8 4\r\n"
               "   6 21\r\n"
               "DAT k=0.895 DR=450 t=10 tw=8 hf=9 (Dmax)\r\n"
               "      " + Tokens(0, 26) + "\r\n"
               "   7  2\r\n"
               "DAT\r\n"
               "       4 24 45 75 220\r\n";
    testsupport::WriteBytes(file, original);
    // Loading is given the base path without its extension; the ".con" beside it is read. The four
    // records are one base and three members.
    LoadConnectionResults(results, (dir / "frame").string());
    ASSERT_EQ(results.Records.size(), 4u);
  }
  // A record's value by its name (common/jointrecord.h).
  static const std::string& Value(const TConjunction& r, std::string_view name) {
    // Returns a reference into the record, so it stays valid only while that record is in
    // `results`.
    return jointrecord::ValueOf(r, name);
  }
  // Finds a record by node number and throws when none matches, so a wrong node fails the test
  // instead of reaching a bad reference.
  TConjunction& Record(int node) {
    for (TConjunction& r : results.Records)
      if (r.Node == node) return r;
    throw std::runtime_error("no record");
  }

  // `scratch` must stay declared before `dir`, because `dir` is initialised from scratch.Path()
  // and members are built in declaration order.
  testsupport::ScratchDir scratch;
  fs::path dir = scratch.Path();
  std::string file, original;
  TReadDataConjunction results;
  // Collects the messages the dialogs report; the tests compare them in order.
  RecordingMessageSink sink;
};

TEST_F(ConnectionDetails, UnchangedOkRewritesTheFileIdentically) {
  // The dialog opens on the record whose Shown flag is set. An accepted dialog clears the flag
  // again, as the last check shows.
  Record(4).Shown = 1;
  TfrmChitietLKPT d(results);
  ASSERT_NE(d.Shown(), nullptr);
  EXPECT_EQ(d.Shown()->objectName(), "Tct_5");
  EXPECT_EQ(d.windowTitle(), QString::fromUtf8("Chi tiết liên kết phần tử: 4"));
  // Type 3: edits 1-5 show values 0-4, edits 6-9 values 6-9; inputs locked until changed.
  EXPECT_EQ(d.Shown()->EditNo(5)->text(), "28");
  // Node 4's values are "6 27 50 80 28 352 220 500 20 10 …" (indexes 0–9). Edit 5 shows value 4
  // (28), edit 6 shows value 6 (220) and edit 9 shows value 9 (10); value 5 (352) has no edit.
  EXPECT_EQ(d.Shown()->EditNo(6)->text(), "220");
  EXPECT_EQ(d.Shown()->EditNo(9)->text(), "10");
  EXPECT_FALSE(d.Shown()->EditNo(1)->isEnabled());
  // Spoiling the file before the click shows that OK writes the whole file again from the loaded
  // records: the original bytes come back even though nothing was edited.
  testsupport::WriteBytes(file, "changed behind the dialog");
  d.BtnDongYClick();
  EXPECT_EQ(d.result(), QDialog::Accepted);
  EXPECT_EQ(testsupport::ReadBytes(file), original);
  EXPECT_EQ(Record(4).Shown, 0);
}

TEST_F(ConnectionDetails, AnEditChangesOnlyItsValue) {
  Record(4).Shown = 1;
  TfrmChitietLKPT d(results);
  // The change button unlocks the inputs. Until it is clicked, edits such as edit 1 are disabled.
  d.BtnThayDoiClick();
  QLineEdit* ts = d.Shown()->EditNo(9);
  ASSERT_TRUE(ts->isEnabled());
  EXPECT_TRUE(d.Shown()->EditNo(1)->isEnabled());
  EXPECT_TRUE(d.Shown()->EditNo(6)->isReadOnly());  // a calculated size
  ts->setText("12");
  d.BtnDongYClick();
  std::string expected = original;
  // " 20 10 0 0.934" is 14 characters. Only value 9 changes from 10 to 12; every other byte of the
  // file stays as written.
  expected.replace(expected.find(" 20 10 0 0.934"), 14, " 20 12 0 0.934");
  EXPECT_EQ(testsupport::ReadBytes(file), expected);
  EXPECT_EQ(Value(Record(4), "ts"), "12");
}

TEST_F(ConnectionDetails, InputsWithBlanksOrEmptyAreRefused) {
  Record(4).Shown = 1;
  TfrmChitietLKPT d(results);
  d.BtnThayDoiClick();
  // Both texts are refused in the same open dialog: "12 5" because it holds a blank, "" because it
  // is empty. Each refusal adds one message, named by the field's label.
  for (const char* text : {"12 5", ""}) {
    d.Shown()->EditNo(9)->setText(text);
    d.BtnDongYClick();
    EXPECT_NE(d.result(), QDialog::Accepted) << text;
  }
  EXPECT_EQ(sink.messages,
            (std::vector<std::string>{"Sai kiểu dữ liệu: Ch.dày thép gia cường.",
                                      "Bạn chưa vào dữ liệu: Ch.dày thép gia cường."}));
  // Neither refusal reaches the file or the record.
  EXPECT_EQ(testsupport::ReadBytes(file), original);
  EXPECT_EQ(Value(Record(4), "ts"), "10");
}

TEST_F(ConnectionDetails, CancelClearsThePickFlagAndStoresNothing) {
  Record(4).Shown = 1;
  TfrmChitietLKPT d(results);
  d.BtnThayDoiClick();
  d.Shown()->EditNo(9)->setText("99");
  // Cancel clears the pick flag like OK does, but the typed 99 goes nowhere.
  d.BtnHuyBoClick();
  EXPECT_EQ(Record(4).Shown, 0);
  EXPECT_EQ(Value(Record(4), "ts"), "10");
  EXPECT_EQ(testsupport::ReadBytes(file), original);
}

TEST_F(ConnectionDetails, TwoBracketsKeepTheValueNoEditShows) {
  Record(6).Shown = 1;
  TfrmChitietLKPT d(results);
  // Node 6 carries the 27 token values, so each edit's text shows which value index it holds.
  ASSERT_EQ(d.Shown()->objectName(), "Tct_23");
  // This frame has no edit 13. Edit 12 shows a11 and edit 14 shows a13, so a12 (named "B") is held
  // by no edit and must come through OK untouched.
  EXPECT_EQ(d.Shown()->EditNo(13), nullptr);
  EXPECT_EQ(d.Shown()->EditNo(12)->text(), "a11");
  EXPECT_EQ(d.Shown()->EditNo(14)->text(), "a13");
  d.BtnThayDoiClick();
  d.Shown()->EditNo(14)->setText("b13");
  d.BtnDongYClick();
  EXPECT_EQ(Value(Record(6), "B"), "a12");
  EXPECT_EQ(Value(Record(6), "tp2"), "b13");
}

// Node 7 has only five values. Edit 5 shows value 4 (220); edits past the list stay empty and
// read-only even after the change button, and OK does not pad the record.
TEST_F(ConnectionDetails, AShortValueListLeavesTheLaterEditsEmptyAndReadOnly) {
  Record(7).Shown = 1;
  TfrmChitietLKPT d(results);
  ASSERT_EQ(d.Shown()->objectName(), "Tct_4");
  d.BtnThayDoiClick();
  EXPECT_EQ(d.Shown()->EditNo(5)->text(), "220");
  EXPECT_TRUE(d.Shown()->EditNo(8)->text().isEmpty());
  EXPECT_TRUE(d.Shown()->EditNo(8)->isReadOnly());
  d.BtnDongYClick();
  EXPECT_EQ(d.result(), QDialog::Accepted);
  EXPECT_EQ(Record(7).Values.size(), 5u);
}

// Base values are counted from the node and type tokens: index 2 is 400 (edit 1) and index 13 is
// 250 (edit 12). Edit 6 is index 7 (36), the value named "t".
TEST_F(ConnectionDetails, BaseTypeFourShowsValuesTwoToThirteen) {
  Record(5).Shown = 1;
  TfrmChitietLKMONG d(results);
  ASSERT_EQ(d.Shown()->objectName(), "Tct_m4");
  EXPECT_EQ(d.windowTitle(), QString::fromUtf8("Chi tiết liên kết móng: 5"));
  EXPECT_EQ(d.Shown()->Edits.size(), 12u);
  EXPECT_EQ(d.Shown()->EditNo(1)->text(), "400");
  EXPECT_EQ(d.Shown()->EditNo(12)->text(), "250");
  EXPECT_TRUE(d.Shown()->EditNo(1)->isReadOnly());
  d.BtnThayDoiClick();
  EXPECT_FALSE(d.Shown()->EditNo(5)->isReadOnly());
  d.Shown()->EditNo(6)->setText("40");
  d.BtnDongYClick();
  EXPECT_EQ(Value(Record(5), "t"), "40");
  EXPECT_EQ(Record(5).Shown, 0);
}

TEST_F(ConnectionDetails, AFileThatCannotBeWrittenIsLeftWholeWithAMessage) {
  // Pointing the base path into a folder that does not exist makes the write fail. The dialog
  // stays open with one message, and the record keeps its loaded value.
  results.BasePath = (dir / "gone" / "frame").string();
  Record(4).Shown = 1;
  TfrmChitietLKPT d(results);
  d.BtnThayDoiClick();
  d.Shown()->EditNo(9)->setText("12");
  d.BtnDongYClick();
  EXPECT_NE(d.result(), QDialog::Accepted);
  ASSERT_EQ(sink.messages.size(), 1u);
  EXPECT_EQ(Value(Record(4), "ts"), "10");
}

TEST_F(ConnectionDetails, EveryFrameLaidOut) {
  const QString folder = QString(VEK_BUILD_DIR) + "/view-dialogs";
  // With no record picked, the dialog is built without one. Each frame is then made current in
  // turn, its layout checked and a picture of the dialog saved.
  for (TConjunction& r : results.Records) r.Shown = 0;
  TfrmChitietLKPT members(results);
  members.show();
  for (int type = 1; type <= 21; ++type) {
    members.Frames->setCurrentWidget(members.Frame(type));
    testsupport::CheckDialogLayout(*members.Frame(type));
    members.grab().save(folder + QString("/frmChitietLKPT-%1.png").arg(type));
  }
  TfrmChitietLKMONG bases(results);
  bases.show();
  for (int type = 1; type <= 4; ++type) {
    bases.Frames->setCurrentWidget(bases.Frame(type));
    testsupport::CheckDialogLayout(*bases.Frame(type));
    bases.grab().save(folder + QString("/frmChitietLKMONG-%1.png").arg(type));
  }
}

// The texts a picture writes, as a painter draws them.
class DrawnTexts : public QPaintDevice {
 public:
  // Returns the texts drawn so far, in drawing order.
  QStringList Texts() const { return engine_.texts; }

 protected:
  // `engine_` is mutable because this override is const but the engine records into itself.
  QPaintEngine* paintEngine() const override { return &engine_; }
  // A 180 by 180 device at 96 dpi, the size later handed to PaintConnectionType. Any metric not
  // listed answers 0.
  int metric(PaintDeviceMetric m) const override {
    switch (m) {
      case PdmWidth:
      case PdmHeight:
        return 180;
      case PdmDpiX:
      case PdmDpiY:
      case PdmPhysicalDpiX:
      case PdmPhysicalDpiY:
        return 96;
      case PdmDepth:
        return 32;
      case PdmDevicePixelRatio:
        return 1;
      case PdmDevicePixelRatioScaled:
        // This metric is the pixel ratio times the scale factor; with a ratio of 1 it is the scale
        // factor itself.
        return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
      default:
        return 0;
    }
  }

 private:
  // An engine that draws nothing and only keeps the text of each text item. begin() returns true
  // so the painter becomes active.
  struct Engine : QPaintEngine {
    Engine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawLines(const QLineF*, int) override {}
    void drawRects(const QRectF*, int) override {}
    void drawEllipse(const QRectF&) override {}
    void drawTextItem(const QPointF&, const QTextItem& item) override { texts << item.text(); }
    Type type() const override { return QPaintEngine::User; }
    QStringList texts;
  };
  mutable Engine engine_;
};

// A label that names a size by its symbol alone ("h1") finds that name in the frame's picture,
// and every edit of a size or an angle shows its unit after it: none for the number of bolts
// and the name of an angle, degrees for the angle between beam and column, millimetres else.
TEST_F(ConnectionDetails, PicturesNameTheSymbolsAndEditsShowTheirUnits) {
  for (const std::uint8_t language : {kLanguageVietnamese, kLanguageEnglish}) {
    // The dialogs are built after the language is set, so their texts are in that language. The
    // test main resets the global state before each test.
    LanguageCode = language;
    for (TConjunction& r : results.Records) r.Shown = 0;
    TfrmChitietLKPT members(results);
    TfrmChitietLKMONG bases(results);
    // Each dialog with its frame count: 21 member types and 4 base types.
    for (auto [dialog, count] : {std::pair<TConnDetailDialog*, int>{&members, 21}, {&bases, 4}}) {
      dialog->show();
      for (int type = 1; type <= count; ++type) {
        TConnFrame* frame = dialog->Frame(type);
        dialog->Frames->setCurrentWidget(frame);
        SCOPED_TRACE(frame->objectName().toStdString());
        DrawnTexts picture;
        {
          QPainter p(&picture);
          PaintConnectionType(p, frame->Def().PictureCode, 180);
        }
        for (std::size_t i = 0; i < frame->Edits.size(); ++i) {
          const TConnEditDef& d = frame->Def().Edits[i];
          const QLineEdit* edit = frame->Edits[i];
          const auto* label = frame->findChild<QLabel*>(QStringLiteral("Label%1").arg(d.Edit));
          ASSERT_NE(label, nullptr);
          // Only a label of exactly two characters and no blank counts as a bare symbol such as
          // "h1". Longer labels are descriptions and are not looked for in the picture.
          if (label->text().size() == 2 && !label->text().contains(' ')) {
            EXPECT_TRUE(picture.Texts().contains(label->text()))
                << label->text().toStdString() << " is not in " << picture.Texts().join(" ").toStdString();
          }
          const auto* unit = frame->findChild<QLabel*>(QStringLiteral("Unit%1").arg(d.Edit));
          // The unit follows from the label's text id. Two ids take no unit, one takes degrees and
          // every other id takes millimetres.
          const char* expected = d.LabelText == 16110 || d.LabelText == 16124 ? ""
                                 : d.LabelText == 16121                      ? "°"
                                                                             : "mm";
          // Where no unit is expected, the frame must have no unit label at all, not an empty one.
          if (!*expected) {
            EXPECT_EQ(unit, nullptr) << label->text().toStdString();
            continue;
          }
          ASSERT_NE(unit, nullptr) << label->text().toStdString();
          EXPECT_EQ(unit->text(), QString::fromUtf8(expected)) << label->text().toStdString();
          // Right after its edit, on its row.
          EXPECT_TRUE(unit->isVisibleTo(dialog));
          // The unit must start at or after the edit's right edge and within 20 pixels of it, with
          // its centre within 3 pixels of the edit's centre row.
          EXPECT_GE(unit->x(), edit->geometry().right());
          EXPECT_LT(unit->x(), edit->geometry().right() + 20);
          EXPECT_NEAR(unit->geometry().center().y(), edit->geometry().center().y(), 3);
        }
      }
    }
  }
}

// In English the titles, buttons and the labels of every frame are English, and they fit.
TEST_F(ConnectionDetails, InEnglishEveryFrameIsEnglish) {
  const QString folder = QString(VEK_BUILD_DIR) + "/view-dialogs";
  LanguageCode = kLanguageEnglish;
  Record(4).Shown = 1;
  TfrmChitietLKPT shown(results);
  // This dialog was opened on node 4, so the node number ends the title.
  EXPECT_EQ(shown.windowTitle(), "Member Connection Detail: 4");
  EXPECT_EQ(shown.BtnThayDoi->text(), "C&hange");
  // Clearing every flag lets the two dialogs below open on no record, so each frame can be shown
  // in turn.
  for (TConjunction& r : results.Records) r.Shown = 0;
  TfrmChitietLKPT members(results);
  TfrmChitietLKMONG bases(results);
  for (auto [dialog, count] : {std::pair<TConnDetailDialog*, int>{&members, 21}, {&bases, 4}}) {
    dialog->show();
    for (int type = 1; type <= count; ++type) {
      dialog->Frames->setCurrentWidget(dialog->Frame(type));
      SCOPED_TRACE(dialog->Frame(type)->objectName().toStdString());
      // A text left untranslated in any widget of the current frame makes this list non-empty.
      EXPECT_EQ(testsupport::VietnameseTexts(*dialog), std::vector<std::string>());
      testsupport::CheckDialogLayout(*dialog->Frame(type));
      // Pictures are named by the dialog's object name and the type, with "-en" so they sit beside
      // the Vietnamese ones.
      dialog->grab().save(folder + QString("/%1-%2-en.png").arg(dialog->objectName()).arg(type));
    }
  }
  // Type 3 of node 4: the bolts and the plate, as an engineer names them.
  const TConnFrame* type3 = members.Frame(3);
  QStringList labels;
  // The picture label is skipped because it carries the drawing, not a caption.
  for (const QLabel* l : type3->findChildren<QLabel*>())
    if (l != type3->Picture) labels << l->text();
  EXPECT_TRUE(labels.contains("Bolt diameter")) << labels.join(", ").toStdString();
  EXPECT_TRUE(labels.contains("Stiffener thickness")) << labels.join(", ").toStdString();
}

}  // namespace
}  // namespace vek
