// The display options, settings, units, measure and drawing parameter dialogs offscreen: what OK
// stores and writes, what a rejected field or Cancel leaves, and their layout in both languages
// (pictures under the build folder, view-dialogs/).
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QButtonGroup>
#include <filesystem>
#include <memory>

#include "common/messagesink.h"
#include "common/programdir.h"
#include "common/texts.h"
#include "common/ui/appshell.h"
#include "common/ui/colorbutton.h"
#include "common/ui/editvalidation.h"
#include "common/ui/untranslation.h"
#include "common/vekini.h"
#include "model/globalmodel.h"
#include "model/modelupkeep.h"
#include "tests/support/bytes.h"
#include "tests/support/dialoglayout.h"
#include "tests/support/modelbuilders.h"
#include "tests/support/scratch.h"
#include "view/mncauhinh.h"
#include "view/mndim.h"
#include "view/mndonvi.h"
#include "view/mnnetve.h"
#include "view/mnthamso.h"
#include "view/selectdialogs.h"

namespace vek {
namespace {

namespace fs = std::filesystem;

class SettingsDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    SetProgramDirOverride(dir.string());
    LanguageCode = kLanguageVietnamese;
    FreeTranslationMap();
    LoadLanguageTable(kTableVietnamese);
  }
  void TearDown() override { SetProgramDirOverride(""); }
  std::string Ini() const { return testsupport::ReadBytes((dir / "Vek.ini").string()); }

  testsupport::ScratchDir scratch;
  fs::path dir = scratch.Path();
  RecordingMessageSink sink;
};

TEST_F(SettingsDialogs, DefaultScalesAreWrittenInTheFileFormat) {
  TfrmCauhinh d;
  d.BtnTyLeMacDinhClick();
  d.BtnOKClick();
  EXPECT_EQ(d.result(), QDialog::Accepted);
  const std::string ini = Ini();
  for (const char* line : {"[MAUSAC]\r\nLUOI=12961221\r\n", "NGONNGU=VIET\r\n[TYLE]\r\n",
                           "BDT= 1.00000000000000E+0000\r\n", "CHVI= 0.00000000000000E+0000\r\n",
                           "HCHU=8\r\n", "CHUKY=1100\r\n", "INAN=3.00\r\n"})
    EXPECT_NE(ini.find(line), std::string::npos) << line;
  EXPECT_EQ(ViewSettings().DisplacementScale, 0.0);  // automatic
  EXPECT_EQ(ViewSettings().AnimationPeriod, 1100);
  // What the dialog writes reads back as it was set.
  const VekIniSettings back = ParseVekIni(ini);
  EXPECT_EQ(back.DisplacementScale, 0.0);
  EXPECT_EQ(back.AnimationPeriod, 1100);
}

TEST_F(SettingsDialogs, SpeedAndPrintFactorAsStored) {
  struct Case {
    const char* speed;
    int period;
    const char* print;
    const char* inan;
  };
  for (const Case& c : {Case{"25", 100, "2.4", "INAN=2.40"}, Case{"0", 2100, "-1", "INAN=1.00"},
                        Case{"20", 100, "0", "INAN=1.00"}}) {
    TfrmCauhinh d;
    d.Edit[5]->setText(c.speed);
    d.EditInAn->setText(c.print);
    d.BtnOKClick();
    EXPECT_EQ(ViewSettings().AnimationPeriod, c.period) << c.speed;
    EXPECT_NE(Ini().find(std::string("CHUKY=") + std::to_string(c.period) + "\r\n"),
              std::string::npos);
    EXPECT_NE(Ini().find(std::string(c.inan) + "\r\n"), std::string::npos) << c.print;
  }
  // A print factor of 2.4 shows as "2" and is saved as 2.00 when left so.
  ViewSettings().PrintFactor = 2.4;
  TfrmCauhinh d;
  EXPECT_EQ(d.EditInAn->text(), "2");
  d.BtnOKClick();
  EXPECT_NE(Ini().find("INAN=2.00\r\n"), std::string::npos);
}

// What OK writes reads back the same: a print factor below two decimals ("0.001" was written
// "0.00" and read back as 1), scales of any number of digits; a scale or text height of 0, which
// the file cannot hold, is refused.
TEST_F(SettingsDialogs, EveryValueWrittenReadsBackTheSame) {
  TfrmCauhinh d;
  const char* const scales[4] = {"0.1234567890123456789", "1E-9", "3.3333333333333335", "7"};
  for (std::size_t i = 0; i < 4; ++i) d.Edit[i]->setText(scales[i]);
  d.Edit[4]->setText("12");
  d.EditInAn->setText("0.001");
  d.BtnOKClick();
  ASSERT_EQ(d.result(), QDialog::Accepted);
  EXPECT_NE(Ini().find("INAN=0.001\r\n"), std::string::npos);
  const VekIniSettings& held = ViewSettings();
  EXPECT_EQ(held.PrintFactor, 0.001);
  const VekIniSettings back = ParseVekIni(Ini());
  EXPECT_EQ(back.DiagramScale, held.DiagramScale);
  EXPECT_EQ(back.DisplacementScale, 1E-9);
  EXPECT_EQ(back.DistLoadScale, held.DistLoadScale);
  EXPECT_EQ(back.PointLoadScale, 7.0);
  EXPECT_EQ(back.TextHeight, 12);
  EXPECT_EQ(back.AnimationPeriod, held.AnimationPeriod);
  EXPECT_EQ(back.PrintFactor, 0.001);
  // An ordinary scale keeps its 15 digits.
  EXPECT_NE(Ini().find("TAITT= 7.00000000000000E+0000\r\n"), std::string::npos);

  for (std::size_t field : {0u, 4u}) {
    TfrmCauhinh z;
    z.Edit[field]->setText("0");
    z.BtnOKClick();
    EXPECT_NE(z.result(), QDialog::Accepted) << field;
  }
  EXPECT_EQ(sink.messages, (std::vector<std::string>{"Sai kiểu dữ liệu: Tỷ lệ nội lực.",
                                                     "Sai kiểu dữ liệu: Kích thước chữ."}));
}

TEST_F(SettingsDialogs, ARejectedFieldStoresNothing) {
  ViewSettings().AnimationPeriod = 1750;
  const VekIniSettings before = ViewSettings();
  TfrmCauhinh d;
  EXPECT_EQ(d.Edit[5]->text(), "3.5");
  d.ColorButton[2]->SetColorNumber(65280);
  d.BtnOKClick();
  EXPECT_NE(d.result(), QDialog::Accepted);
  ASSERT_EQ(sink.messages.size(), 1u);
  EXPECT_EQ(sink.messages[0], "Sai kiểu dữ liệu: Tốc độ thay đổi.");
  d.Edit[5]->setText("3");
  d.Edit[1]->setText("-1");
  d.BtnOKClick();
  EXPECT_NE(d.result(), QDialog::Accepted);
  // Neither the colour nor an earlier field, nor the negative scale, was stored; no file.
  EXPECT_EQ(ViewSettings().BarColor, before.BarColor);
  EXPECT_EQ(ViewSettings().DisplacementScale, before.DisplacementScale);
  EXPECT_EQ(ViewSettings().AnimationPeriod, 1750);
  EXPECT_FALSE(fs::exists(dir / "Vek.ini"));
}

TEST_F(SettingsDialogs, AFileThatCannotBeWrittenIsReportedAndTheSettingsHold) {
  // The program folder is a file: nothing can be written in it.
  const fs::path blocked = dir / "blocked";
  testsupport::WriteBytes(blocked.string(), "x");
  SetProgramDirOverride(blocked.string());
  TfrmCauhinh d;
  d.ColorButton[0]->SetColorNumber(255);
  d.BtnOKClick();
  EXPECT_EQ(d.result(), QDialog::Accepted);
  ASSERT_EQ(sink.messages.size(), 1u);
  EXPECT_NE(sink.messages[0].find(GetText(2900)), std::string::npos);
  EXPECT_EQ(ViewSettings().GridColor, 255u);
  EXPECT_TRUE(ViewSettingsHeld());
}

TEST_F(SettingsDialogs, DisplayOptionsStoreTheBoxesAndSectionLinesNeedTheRunsSections) {
  testsupport::AddNode(1, 0, 0, 0);
  testsupport::AddNode(2, 0, 0, 6);
  testsupport::AddNode(3, 6, 0, 6);
  testsupport::AddBar(1, 1, 2);
  testsupport::AddBar(2, 2, 3);
  Model().BaseName = (dir / "frame").string();
  Model().Display.ShowNodeNames = 7;  // not 0 or 1: shown unchecked
  {
    TfrmThamSo d;
    EXPECT_FALSE(d.CheckBox[2]->isChecked());
    EXPECT_TRUE(d.CheckBox[0]->isChecked());
    d.CheckBox[0]->setChecked(false);
    d.CheckBox[14]->setChecked(false);
    d.CheckBox[15]->setChecked(true);
    d.CheckBox[12]->setChecked(true);
    d.SpeedButton1Click();
  }
  EXPECT_EQ(Model().Display.ShowGrid, 0);
  EXPECT_EQ(Model().Display.ShowNodeNames, 0);
  EXPECT_EQ(Model().Display.ShowToolbar, 0);
  EXPECT_EQ(Program().ShowLoadValues, 1);
  EXPECT_EQ(Program().ShowSectionLines, 0);  // no ".td"
  // With the run's ".td" and its section data on the first bar the lines are taken.
  testsupport::WriteBytes((dir / "frame.td").string(), "");
  Model().Bars.front().SectionEnds.resize(2);
  {
    TfrmThamSo d;
    d.CheckBox[15]->setChecked(true);
    d.SpeedButton1Click();
  }
  EXPECT_EQ(Program().ShowSectionLines, 1);
  // Cancel changes nothing.
  {
    TfrmThamSo d;
    d.CheckBox[1]->setChecked(false);
    d.reject();
  }
  EXPECT_EQ(Model().Display.ShowNodes, 1);
}

TEST_F(SettingsDialogs, UnitsOfANewModel) {
  RecordingShell shell;
  Model().ProblemKindText = "DAN";
  TfrmDonvi d;
  d.show();
  EXPECT_FALSE(d.ComboBox1->isEnabled());
  d.ForceItems->button(1)->setChecked(true);   // Kg
  d.LengthItems->button(1)->setChecked(true);  // Cm
  d.BtnOKClick();
  EXPECT_EQ(Model().ForceUnitFactor, 1000);
  EXPECT_EQ(Model().LengthUnitFactor, 100);
  EXPECT_EQ(shell.unitsPanel, "Kg / Cm");
  EXPECT_EQ(Model().ProblemKindText, "PHANG");
  EXPECT_EQ(Model().ProblemKind, 1);
  EXPECT_EQ(Model().ModelTitle, "");
  ResetModel();
  EXPECT_EQ(Model().ForceUnitFactor, 1000);  // the units survive the reset of the new model
}

TEST_F(SettingsDialogs, DrawingLayers) {
  {
    TfrmNetVe d;
    d.show();
    ASSERT_EQ(d.ListBox1->count(), 8);
    EXPECT_EQ(d.ListBox1->item(0)->text(), "        0 Continuous");
    EXPECT_EQ(d.ListBox1->item(4)->text(), "    Khuat     Hidden");
    EXPECT_EQ(d.ComboBox3->currentText(), "1 : 10");
    EXPECT_EQ(d.ComboBox4->currentText(), "2.5");
    d.ListBox1->setCurrentRow(4);
    d.ListBox1Click();
    EXPECT_EQ(d.Edit1->text(), "Khuat");
    EXPECT_EQ(d.ComboBox1->currentText(), "Hidden");
    d.ComboBox1->setCurrentText("Center");
    d.BtnSuaClick();
    d.ComboBox3->setCurrentIndex(4);
    d.ColorButtons[7]->SetColorNumber(255);
    d.BtnOKClick();
  }
  const TDrawingParams& p = DrawingParams();
  EXPECT_EQ(p.DrawingLayers[4].Name, "Khuat");
  EXPECT_EQ(p.DrawingLayers[4].LineType, "Center");
  EXPECT_EQ(p.DrawingLayers[6].LineType, "Center");
  EXPECT_EQ(p.DrawingLayers[7].Color, 255u);
  EXPECT_EQ(p.DetailDrawingScale, 50);
  EXPECT_EQ(p.SectionDrawingScale, 10);
  // Opened again: the table kept, the line type box on its first item until a line is clicked.
  TfrmNetVe again;
  again.show();
  EXPECT_EQ(again.ListBox1->item(4)->text(), "    Khuat     Center");
  EXPECT_EQ(again.ComboBox1->currentIndex(), 0);
  EXPECT_EQ(again.ComboBox3->currentText(), "1 : 50");
}

TEST_F(SettingsDialogs, MeasureChoice) {
  TfrmDim d;
  EXPECT_TRUE(d.RadioButton1->isChecked());
  d.RadioButton2->setChecked(true);
  EXPECT_FALSE(d.RadioButton1->isChecked());
}

TEST_F(SettingsDialogs, LayoutInEitherLanguage) {
  for (std::uint8_t language : {kLanguageVietnamese, kLanguageEnglish}) {
    LanguageCode = language;
    const std::function<std::unique_ptr<QWidget>()> makers[] = {
        [] { return std::make_unique<TfrmThamSo>(); }, [] { return std::make_unique<TfrmCauhinh>(); },
        [] { return std::make_unique<TfrmDonvi>(); },  [] { return std::make_unique<TfrmDim>(); },
        [] { return std::make_unique<TfrmNetVe>(); }};
    for (const auto& make : makers) {
      auto d = make();
      testsupport::CheckDialogLayout(*d, QString(VEK_BUILD_DIR) + "/view-dialogs");
      EXPECT_FALSE(d->windowTitle().startsWith('#'));
      for (QAbstractButton* b : d->findChildren<QAbstractButton*>())
        EXPECT_FALSE(b->text().startsWith('#')) << b->objectName().toStdString();
    }
  }
}

// A number these dialogs refuse is named by its field's caption: every field one types into has
// one, in both languages.
TEST_F(SettingsDialogs, EveryFieldHasACaption) {
  for (std::uint8_t language : {kLanguageVietnamese, kLanguageEnglish}) {
    LanguageCode = language;
    const std::function<std::unique_ptr<QWidget>()> makers[] = {
        [] { return std::make_unique<TfrmThamSo>(); }, [] { return std::make_unique<TfrmCauhinh>(); },
        [] { return std::make_unique<TfrmDonvi>(); },  [] { return std::make_unique<TfrmDim>(); },
        [] { return std::make_unique<TfrmNetVe>(); },  [] { return std::make_unique<TfrmChonN>(); },
        [] { return std::make_unique<TfrmChonT>(); },  [] { return std::make_unique<TfrmChonNxy>(); },
        [] { return std::make_unique<TfrmChonTxy>(); }};
    for (const auto& make : makers) {
      auto d = make();
      d->show();
      testsupport::ExpectEveryFieldCaptioned(*d);
    }
  }
}

// The coordinates that choose nodes or bars by a plane are lengths: the refusal names the
// model's length unit in both languages, and the form shows it after the second coordinate.
TEST_F(SettingsDialogs, TheCoordinatesNameTheirUnit) {
  for (std::uint8_t language : {kLanguageVietnamese, kLanguageEnglish}) {
    LanguageCode = language;
    const bool english = language == kLanguageEnglish;
    Model().LengthUnitFactor = english ? 100 : 1;
    const std::string unit = english ? " (cm)" : " (m)";
    const std::function<std::unique_ptr<QWidget>()> makers[] = {
        [] { return std::make_unique<TfrmChonNxy>(); },
        [] { return std::make_unique<TfrmChonTxy>(); }};
    for (const auto& make : makers) {
      auto d = make();
      for (const char* name : {"Edit2", "Edit3"}) {
        const std::string message = RefusalMessage(d->findChild<QLineEdit*>(name), false);
        SCOPED_TRACE(d->objectName().toStdString() + "/" + name + ": " + message);
        EXPECT_EQ(message.rfind(english ? "Invalid data type: " : "Sai kiểu dữ liệu: ", 0), 0u);
        EXPECT_TRUE(message.ends_with(unit + "."));
      }
      auto* unitLabel = d->findChild<QLabel*>("UnitLabel");
      EXPECT_EQ(" " + unitLabel->text().toStdString(), unit);
      // Every box, label and field has room for its text, none over another ("Containing joint"
      // ran under its field).
      testsupport::CheckDialogLayout(*d);
#ifdef VEK_BUILD_DIR
      // The picture to look at.
      const QString folder = QString(VEK_BUILD_DIR) + "/view-dialogs";
      QDir().mkpath(folder);
      d->grab().save(folder + "/" + d->objectName() + (english ? "-unit-en.png" : "-unit-vi.png"));
#endif
    }
  }
}

}  // namespace
}  // namespace vek
