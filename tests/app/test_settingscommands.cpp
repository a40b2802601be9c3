// The new-model command and the template library's save question, the display options and colour
// commands and the text editor on the model file, in the main window.
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QDockWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>

#include <typeindex>
#include <vector>

#include "app/childwin.h"
#include "apptest.h"
#include "common/ui/colorbutton.h"
#include "common/ui/dtopen.h"
#include "common/ui/frmedittext.h"
#include "input/mntvkc.h"
#include "view/chitietlkmong.h"
#include "view/chitietlkpt.h"
#include "view/graph3d.h"
#include "view/viewstate.h"
#include "view/mncauhinh.h"
#include "view/mndonvi.h"
#include "view/mnthamso.h"

namespace vek::apptest {
namespace {

class SettingsCommands : public AppTest {};

// Answers the units dialog with force item `force`, length item `length` and OK.
void AnswerUnits(int force, int length) {
  OnNextModal([force, length](QDialog* d) {
    auto* units = qobject_cast<TfrmDonvi*>(d);
    ASSERT_NE(units, nullptr);
    units->ForceItems->button(force)->setChecked(true);
    units->LengthItems->button(length)->setChecked(true);
    units->BtnOK->click();
  });
}

TEST_F(SettingsCommands, NewWithKgAndCmGivesAnEmptyModelInThoseUnits) {
  Start();
  ASSERT_TRUE(form->Item("BtNew")->isEnabled());
  ASSERT_TRUE(form->Item("FileNewItem")->isEnabled());
  AnswerUnits(1, 1);
  form->FileNewItemClick();
  const TModel& m = Model();
  EXPECT_EQ(m.ForceUnitFactor, 1000);
  EXPECT_EQ(m.LengthUnitFactor, 100);
  EXPECT_EQ(m.ProblemKindText, "PHANG");
  EXPECT_TRUE(m.Nodes.empty());
  EXPECT_TRUE(m.DataFileName.empty());
  EXPECT_EQ(form->Panel2->text(), "Kg / Cm");
  EXPECT_EQ(MainCaptionText, GetText(1200));
  EXPECT_EQ(form->ViewWindows().size(), 1);
  EXPECT_TRUE(form->Item("FileSaveItem")->isEnabled());
  EXPECT_TRUE(sink->questions.empty());
}

// New and the template library replace the model: a modified one is offered for saving first.
TEST_F(SettingsCommands, NewAndTheLibraryAskToSaveAModifiedModelAndCancelKeepsIt) {
  Start();
  const std::string path = Example("portal-24m.vef");
  std::vector<std::type_index> dialogs;
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [&dialogs] {
    if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
      dialogs.emplace_back(typeid(*d));
      d->reject();
    }
  });
  closer.start(5);
  struct Case {
    const char* command;
    std::type_index dialog;
  } cases[] = {{"BtNew", typeid(TfrmDonvi)}, {"MnThuvienKC", typeid(TfrmTVKC)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dialog.name());
    Model().Modified = 0;
    ASSERT_TRUE(form->MRUListClick(path));
    const std::size_t nodes = Model().Nodes.size();
    Model().Modified = 1;
    sink->questions.clear();
    sink->messages.clear();
    // No: the command's dialog comes; its Cancel keeps the model.
    sink->answers = {false};
    dialogs.clear();
    form->RunCommand(c.command);
    ASSERT_EQ(sink->questions.size(), 1u);
    EXPECT_EQ(sink->questions[0], GetText(1216));
    EXPECT_EQ(dialogs, std::vector<std::type_index>{c.dialog});
    EXPECT_EQ(Model().Nodes.size(), nodes);
    EXPECT_EQ(Model().DataFileName, path);
    // Yes whose save fails (the model's folder cannot take the file): the command ends there.
    Model().DataFileName = (dir / "missing" / "x.vef").string();
    sink->answers = {true};
    dialogs.clear();
    form->RunCommand(c.command);
    EXPECT_EQ(sink->questions.size(), 2u);
    EXPECT_TRUE(dialogs.empty());
    EXPECT_EQ(Model().Nodes.size(), nodes);
    EXPECT_EQ(Model().Modified, 1);
    EXPECT_FALSE(sink->messages.empty());
  }
}

// Section lines, and the tool button that divides at them, need the run's sections: a ".td"
// beside the model and section ends on the first bar.
TEST_F(SettingsCommands, DisplayOptionsTakeSectionLinesOnlyWithTheRunsSections) {
  Start();
  ASSERT_TRUE(form->MRUListClick(Example("portal-24m.vef")));
  Model().BaseName = (dir / "portal-24m").string();
  Model().Bars.front().SectionEnds.resize(2);
  auto* divide = form->findChild<QToolButton*>("TB_ChonTD");
  ASSERT_NE(divide, nullptr);
  for (const bool sections : {true, false}) {
    SCOPED_TRACE(sections ? "with the .td" : "without the .td");
    if (sections) WriteBytes((dir / "portal-24m.td").string(), "");
    else fs::remove(dir / "portal-24m.td");
    OnNextModal([sections](QDialog* d) {
      auto* options = qobject_cast<TfrmThamSo*>(d);
      ASSERT_NE(options, nullptr);
      options->CheckBox[15]->setChecked(true);
      options->CheckBox[14]->setChecked(sections);
      options->SpeedButton1->click();
    });
    form->BtThamsoClick();
    EXPECT_EQ(Program().ShowSectionLines, sections ? 1 : 0);
    EXPECT_EQ(divide->isEnabled(), sections);
    EXPECT_EQ(Model().Display.ShowToolbar, sections ? 1 : 0);
    EXPECT_EQ(form->Tw97->isVisible(), sections);
  }
}

TEST_F(SettingsCommands, ColoursReachBothViewsAndHoldAfterARestart) {
  Start();
  ASSERT_TRUE(form->MRUListClick(Example("portal-24m.vef")));
  form->Bt2CuasoClick();
  ASSERT_TRUE(form->Graph[1] && form->Graph[2]);
  OnNextModal([](QDialog* d) {
    auto* settings = qobject_cast<TfrmCauhinh*>(d);
    ASSERT_NE(settings, nullptr);
    settings->ColorButton[0]->SetColorNumber(255);
    settings->ColorButton[6]->SetColorNumber(16777215);
    settings->BtnOK->click();
  });
  form->BtCauhinhClick();
  for (int n : {1, 2}) EXPECT_EQ(form->Graph[n]->GriColor(), 255u) << n;
  EXPECT_EQ(form->Graph[1]->Color(), QColor(Qt::white));
  // Cancel: the views get the colours of the active view.
  form->Graph[1]->SetDataColor(65280);
  form->Graph[2]->SetDataColor(65280);
  OnNextModal([](QDialog* d) { d->reject(); });
  form->BtCauhinhClick();
  for (int n : {1, 2}) EXPECT_EQ(form->Graph[n]->DataColor(), 65280u) << n;

  // A restart reads them from "Vek.ini".
  form.reset();
  ResetViewSettings();
  Start();
  ASSERT_TRUE(form->MRUListClick(dir.string() + "/portal-24m.vef"));
  EXPECT_EQ(form->Graph[1]->GriColor(), 255u);
  EXPECT_EQ(form->Graph[1]->Color(), QColor(Qt::white));
}

TEST_F(SettingsCommands, EditAsTextSavesIdenticallyAndTheModelIsReadOnClose) {
  Start();
  const std::string path = Example("portal-24m.vef");
  ASSERT_TRUE(form->MRUListClick(path));
  form->MnSuatepClick();
  QPointer<TFrmEditText> editor = FrmEditText;
  ASSERT_TRUE(editor);
  const std::string written = ReadBytes(path);
  EXPECT_GT(editor->Editor->blockCount(), 80);
  // An unchanged save writes the file byte for byte.
  ASSERT_TRUE(editor->Save1Click());
  EXPECT_EQ(ReadBytes(path), written);
  // A change: the close question names the file; Yes saves, and the model is read again.
  QString text = editor->Editor->toPlainText();
  text.replace("      12.000       0.000       8.700", "      12.000       0.000       9.100");
  editor->Editor->setPlainText(text);
  editor->Editor->document()->setModified(true);
  sink->answers = {true};
  editor->close();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_EQ(sink->questions.size(), 1u);
  EXPECT_NE(sink->questions[0].find("PORTAL-24M.VEF"), std::string::npos);
  EXPECT_FALSE(editor);
  EXPECT_FLOAT_EQ(Model().Nodes[2].Z, 9.1f);
}

TEST_F(SettingsCommands, ADoubleClickOnAnEaveNodeShowsItsConnection) {
  Start();
  const std::string path = Example("portal-24m.vef");
  ASSERT_TRUE(form->MRUListClick(path));
  const std::string con = "VEK LIEN KET - TCVN 5575 - mm\r\n"
                          "CHAN COT   1  0\r\n"
                          " 1 1 400 10 8 200 500 14 24 500 800 0 0.890 8 2 8 75 0 0\r\n"
                          "\r\n"
                          "LIEN KET   1  0\r\n"
                          "   2  3\r\n"
                          "DAT k=0.934 2x6 M27 t=28 hf=8 (Mmin)\r\n"
                          "       6 27 50 80 28 352 220 500 20 10 0 0.934 8 4\r\n";
  WriteBytes((dir / "portal-24m.con").string(), con);
  form->MnKQNoilucClick();
  ASSERT_TRUE(ViewState().ConnectionResults);
  TGraph3D* view = form->Graph[1];
  ASSERT_NE(view, nullptr);
  const TGraphPoint* eave = nullptr;
  for (const TGraphPoint& n : Model().Nodes)
    if (n.Number == 2) eave = &n;
  ASSERT_NE(eave, nullptr);
  const ScreenPoint p = view->ProjectNode(*eave);
  QString frame, bolts, title;
  OnNextModal([&](QDialog* d) {
    auto* details = qobject_cast<TfrmChitietLKPT*>(d);
    ASSERT_NE(details, nullptr);
    ASSERT_NE(details->Shown(), nullptr);
    frame = details->Shown()->objectName();
    bolts = details->Shown()->EditNo(1)->text();
    title = details->windowTitle();
    details->grab().save(QString(VEK_BUILD_DIR) + "/view-dialogs/eave-connection.png");
    details->BtnHuyBo->click();
  });
  view->WMLButtonDblClk(static_cast<int>(p.X), static_cast<int>(p.Y));
  EXPECT_EQ(frame, "Tct_5");
  EXPECT_EQ(bolts, "6");
  EXPECT_EQ(title, QString::fromUtf8("Chi tiết liên kết phần tử: 2"));
  EXPECT_EQ(ReadBytes((dir / "portal-24m.con").string()), con);
  // The column base of the selected node 1 from the results menu.
  for (TGraphPoint& n : Model().Nodes) n.Selected = n.Number == 1 ? 1 : 0;
  OnNextModal([&](QDialog* d) {
    auto* details = qobject_cast<TfrmChitietLKMONG*>(d);
    ASSERT_NE(details, nullptr);
    frame = details->Shown() ? details->Shown()->objectName() : QString();
    details->BtnDongY->click();
  });
  form->Item("mnctLienKet_Mong")->trigger();
  EXPECT_EQ(frame, "Tct_m1");
  EXPECT_EQ(ReadBytes((dir / "portal-24m.con").string()), con);
  // Selected nodes without a base result (the eave) are told so, in the user's language.
  for (TGraphPoint& n : Model().Nodes) n.Selected = n.Number == 2 ? 1 : 0;
  sink->messages.clear();
  form->Item("mnctLienKet_Mong")->trigger();
  EXPECT_EQ(sink->messages, std::vector<std::string>{GetText(18609)});
  EXPECT_FALSE(GetText(18609).empty());
  // Nor one of the base itself among the member connections.
  for (TGraphPoint& n : Model().Nodes) n.Selected = n.Number == 1 ? 1 : 0;
  sink->messages.clear();
  form->Item("mnctLienKet_CauKien")->trigger();
  EXPECT_EQ(sink->messages, std::vector<std::string>{GetText(18610)});
}

}  // namespace
}  // namespace vek::apptest
