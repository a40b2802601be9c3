// The model commands of the main window: save as, the recent files; the view commands (whole
// model, plane steps); the selection commands and the deletion of the selected bars.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <cerrno>
#include <cstring>

#include "app/childwin.h"
#include "app/frmview.h"
#include "view/selectdialogs.h"
#include "apptest.h"
#include "common/tcvn3.h"
#include "common/ui/cdmess.h"
#include "common/ui/dtopen.h"
#include "common/ui/frmedittext.h"
#include "input/framelayout.h"
#include "model/modelfile.h"
#include "model/modelupkeep.h"
#include "view/graph3d.h"
#include "view/viewstate.h"
#include "view/viewcommands.h"

namespace vek::apptest {
namespace {

// Answers a file dialog with a name typed into its file-name field.
std::function<void(QDialog*)> TypeFileName(const std::string& name) {
  return [name](QDialog* d) {
    auto* dlg = qobject_cast<TfmOpen*>(d);
    ASSERT_NE(dlg, nullptr);
    dlg->edFileName->setText(QString::fromStdString(name));
    dlg->bbOK->click();
  };
}

void KeepPicture(QWidget* w, const char* name) {
  const QByteArray pngDir = qgetenv("VEK_VIEW_PNG_DIR");
  if (!pngDir.isEmpty()) w->grab().save(QString::fromLatin1(pngDir) + "/" + name + ".png");
}

// Answers the next file dialog so.
void ChooseFile(const std::string& name) { OnNextModal(TypeFileName(name)); }

// Answers the next file dialog with a typed name and OK; notes whether it stayed open (after a
// refusal or a No), and then cancels it.
void ChooseFileNoting(const std::string& name, bool& stayed) {
  OnNextModal([name, &stayed](QDialog* d) {
    TypeFileName(name)(d);
    stayed = d->isVisible();
    if (stayed) d->reject();
  });
}

class ModelCommands : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    Start();
    path = Example("two-span-kn-cm.vef");
    ASSERT_TRUE(form->MRUListClick(path));
  }
  std::string path;
};

TEST_F(ModelCommands, SaveAsWithoutAnExtensionAddsVefAndHeadsTheRecentList) {
  const TModel before = Model();
  const std::string typed = (dir / "copy").string();
  ChooseFile(typed);
  ASSERT_TRUE(form->FileSaveAsItemClick());
  const std::string written = typed + ".vef";
  EXPECT_EQ(Model().DataFileName, written);
  EXPECT_EQ(Model().BaseName, typed);
  EXPECT_EQ(form->windowTitle().toStdString(), "VEK [Tệp tin - " + written + "]");
  EXPECT_EQ(form->MRUList.Items().front(), written);
  EXPECT_FALSE(fs::exists(dir / "vekin.sys"));
  // The file reads back to the same nodes and bars.
  TModel back;
  back.DataFileName = written;
  back.BaseName = typed;
  ASSERT_TRUE(ReadModelFile(back));
  EXPECT_EQ(back.Nodes.size(), before.Nodes.size());
  EXPECT_EQ(back.Bars.size(), before.Bars.size());
  for (std::size_t i = 0; i < back.Nodes.size() && i < before.Nodes.size(); ++i) {
    EXPECT_EQ(back.Nodes[i].Number, before.Nodes[i].Number);
    EXPECT_EQ(back.Nodes[i].X, before.Nodes[i].X);
    EXPECT_EQ(back.Nodes[i].Z, before.Nodes[i].Z);
  }
  for (std::size_t i = 0; i < back.Bars.size() && i < before.Bars.size(); ++i) {
    EXPECT_EQ(back.Bars[i].StartNode, before.Bars[i].StartNode);
    EXPECT_EQ(back.Bars[i].EndNode, before.Bars[i].EndNode);
  }
}

// Save As proposes the model's own name and writes its own file without a question; another
// model file is replaced only after a yes (No keeps it and the dialog open for another name).
TEST_F(ModelCommands, SaveAsAsksBeforeReplacingAnotherModelFile) {
  const std::string other = Example("portal-24m.vef");
  const std::string otherBytes = ReadBytes(other);
  bool stayed = false;
  sink->answers = {false};
  OnNextModal([&](QDialog* d) {
    auto* dlg = static_cast<TfmOpen*>(d);
    dlg->edFileName->setText(QString::fromStdString(other));
    dlg->bbOK->click();
    stayed = dlg->isVisible();
    dlg->reject();
  });
  EXPECT_FALSE(form->FileSaveAsItemClick());
  EXPECT_TRUE(stayed);
  EXPECT_EQ(sink->questions, std::vector<std::string>{FormatText(18626, {other})});
  EXPECT_EQ(ReadBytes(other), otherBytes);
  EXPECT_EQ(Model().DataFileName, path);
  // Its own file, as proposed.
  sink->questions.clear();
  std::string proposed;
  OnNextModal([&](QDialog* d) {
    auto* dlg = static_cast<TfmOpen*>(d);
    proposed = dlg->edFileName->text().toStdString();
    dlg->bbOK->click();
  });
  EXPECT_TRUE(form->FileSaveAsItemClick());
  EXPECT_EQ(proposed, "two-span-kn-cm.vef");
  EXPECT_TRUE(sink->questions.empty());
  // Yes: the other file takes the model.
  sink->answers = {true};
  ChooseFile(other);
  EXPECT_TRUE(form->FileSaveAsItemClick());
  EXPECT_EQ(sink->questions, std::vector<std::string>{FormatText(18626, {other})});
  EXPECT_NE(ReadBytes(other), otherBytes);
  EXPECT_EQ(Model().DataFileName, other);
}

// The model as opened, then without a name: the hand-over file goes on naming the file opened.
TEST_F(ModelCommands, SaveAsThatCannotWriteKeepsNameCaptionAndRecentFiles) {
  const std::string caption = form->windowTitle().toStdString();
  const auto recent = form->MRUList.Items();
  for (const bool named : {true, false}) {
    SCOPED_TRACE(named ? "named" : "unnamed");
    if (!named) {
      Model().DataFileName.clear();
      Model().BaseName.clear();
    }
    sink->messages.clear();
    // A folder that is not there is said at once and the dialog stays open for another name.
    bool stayed = false;
    OnNextModal([&](QDialog* d) {
      auto* dlg = static_cast<TfmOpen*>(d);
      dlg->edFileName->setText(QString::fromStdString((dir / "gone" / "frame").string()));
      dlg->bbOK->click();
      stayed = dlg->isVisible();
      dlg->reject();
    });
    EXPECT_FALSE(form->FileSaveAsItemClick());
    EXPECT_TRUE(stayed);
    EXPECT_EQ(Model().DataFileName, named ? path : "");
    EXPECT_EQ(form->windowTitle().toStdString(), named ? caption : GetText(1202));
    EXPECT_EQ(form->MRUList.Items(), recent);
    EXPECT_FALSE(fs::exists(dir / "vekin.sys"));
    EXPECT_EQ(sink->messages,
              std::vector<std::string>{GetText(2900) + " (" +
                                       (dir / "gone" / "frame.vef").string() + ": " +
                                       GetText(2904) + ")"});
  }
}

// A name whose writing fails after the dialog took it (a system folder that takes no files, a
// name too long for the folder): the system's reason, and the dialog again in the folder typed
// with the name typed; the box of a long name wraps it within a readable width.
TEST_F(ModelCommands, SaveAsThatFailsToWriteComesBackInTheFolderTyped) {
  const std::string longName = (dir / (std::string(300, 'n') + ".vef")).string();
  const struct {
    std::string typed;
    int error;
  } cases[] = {{"/proc/x.vef", ENOENT}, {longName, ENAMETOOLONG}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed.substr(0, 20));
    sink->messages.clear();
    std::string cameBackIn, cameBackWith;
    OnNextModal([&](QDialog* d) {
      auto* dlg = static_cast<TfmOpen*>(d);
      dlg->edFileName->setText(QString::fromStdString(c.typed));
      dlg->bbOK->click();
      OnNextModal([&](QDialog* again) {
        auto* back = static_cast<TfmOpen*>(again);
        cameBackIn = back->Directory();
        cameBackWith = back->edFileName->text().toStdString();
        back->reject();
      });
    });
    EXPECT_FALSE(form->FileSaveAsItemClick());
    EXPECT_EQ(sink->messages, std::vector<std::string>{GetText(2900) + " (" + c.typed + ": " +
                                                       std::strerror(c.error) + ")"});
    EXPECT_EQ(cameBackIn, fs::path(c.typed).parent_path().string());
    EXPECT_EQ(cameBackWith, fs::path(c.typed).filename().string());
    EXPECT_EQ(Model().DataFileName, path);
  }
  TfmCDMessage box(form.get());
  box.SetText(sink->messages.front());
  box.show();
  QApplication::processEvents();
  EXPECT_LE(box._Message->width(), 640);
  EXPECT_GE(box._Message->height(), box._Message->heightForWidth(box._Message->width()));
  KeepPicture(&box, "long-name-box");
}

// The load-case label names the current case from the open on: "<case name>: <number>".
TEST_F(ModelCommands, TheCaseLabelNamesTheCurrentCaseFromTheOpen) {
  ASSERT_GE(Model().CurrentLoadCase, 1);
  const int c = Model().CurrentLoadCase;
  EXPECT_EQ(form->LabelTHT->text().toStdString(),
            Model().LoadCases[c].Name + ": " + std::to_string(c));
}

TEST_F(ModelCommands, FiveFilesLeaveFourEntriesAndTheThirdReopenedGoesFirst) {
  std::vector<std::string> files;
  for (int k = 1; k <= 5; ++k) {
    const fs::path p = dir / ("m" + std::to_string(k) + ".vef");
    fs::copy_file(path, p);
    files.push_back(p.string());
    ASSERT_TRUE(form->MRUListClick(files.back()));
  }
  EXPECT_EQ(form->MRUList.Items(),
            (std::vector<std::string>{files[4], files[3], files[2], files[1]}));
  ASSERT_TRUE(form->MRUListClick(files[2]));
  EXPECT_EQ(form->MRUList.Items(),
            (std::vector<std::string>{files[2], files[4], files[3], files[1]}));
  EXPECT_EQ(ReadBytes(dir / "config" / "Vekcfg.ini"),
            "[Files]\r\nFile1=" + files[2] + "\r\nFile2=" + files[4] + "\r\nFile3=" + files[3] +
                "\r\nFile4=" + files[1] + "\r\n");
}


std::vector<std::uint16_t> SelectedBars() {
  std::vector<std::uint16_t> out;
  for (const TGraphLine& b : Model().Bars)
    if (b.Selected) out.push_back(b.Number);
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<std::uint16_t> NodeNumbers() {
  std::vector<std::uint16_t> out;
  for (const TGraphPoint& n : Model().Nodes) out.push_back(n.Number);
  std::sort(out.begin(), out.end());
  return out;
}

// The two-span frame: columns 1 (nodes 1-4), 2 (2-8), 3 (3-5) on supported bases 1, 2, 3; the
// rafters 4 to 7 over nodes 4 to 8.
TEST_F(ModelCommands, CtrlZSelectsTheColumnsAndDeleteRemovesThemWithTheirBases) {
  form->activateWindow();
  QApplication::setActiveWindow(form.get());
  QTest::keyClick(form.get(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(SelectedBars(), (std::vector<std::uint16_t>{1, 2, 3}));
  EXPECT_EQ(ViewState().LastSelectionKind, 2);
  EXPECT_EQ(ViewState().SelectionHistory.size(), 3u);
  // Delete is a key of the view window (the window with the keyboard focus).
  QTest::keyClick(form.get(), Qt::Key_Delete);
  EXPECT_EQ(Model().Bars.size(), 7u);
  ASSERT_EQ(form->ViewWindows().size(), 1);
  TMDIChild* child = form->ViewWindows()[0];
  EXPECT_EQ(QApplication::focusWidget(), child);
  QTest::keyClick(child->View(), Qt::Key_Delete);
  EXPECT_EQ(Model().Bars.size(), 4u);
  EXPECT_EQ(NodeNumbers(), (std::vector<std::uint16_t>{4, 5, 6, 7, 8}));
  EXPECT_EQ(Model().Modified, 1);
  EXPECT_EQ(Model().LastBarNumber, 7);
  EXPECT_EQ(Model().LastNodeNumber, 8);
}

// Selection by point: the keys of a view window and the Select commands set the mouse mode of
// the view and drop the other kind of selection; plates drop both.
TEST_F(ModelCommands, ByPointKeysAndPlatesSetTheModeAndDropTheOtherSelection) {
  TMDIChild* child = form->ViewWindows()[0];
  auto selectAll = [] {
    for (TGraphPoint& n : Model().Nodes) n.Selected = 1;
    for (TGraphLine& b : Model().Bars) b.Selected = 1;
  };
  selectAll();
  QTest::keyClick(child, 'n');
  EXPECT_EQ(form->Graph[1]->MouseControl(), mcSelectPoi);
  EXPECT_TRUE(SelectedBars().empty());
  EXPECT_EQ(Model().Nodes.front().Selected, 1);
  EXPECT_EQ(form->StatusBar->text().toStdString(), "Chọn nút");
  selectAll();
  QTest::keyClick(child->View(), 'T');
  EXPECT_EQ(form->Graph[1]->MouseControl(), mcSelectFra);
  EXPECT_EQ(SelectedBars().size(), 7u);
  EXPECT_EQ(Model().Nodes.front().Selected, 0);
  // Another letter does nothing.
  QTest::keyClick(child, 'x');
  EXPECT_EQ(form->Graph[1]->MouseControl(), mcSelectFra);
  selectAll();
  MnChonPTTamDiemClick();
  EXPECT_EQ(form->Graph[1]->MouseControl(), mcSelectShe);
  EXPECT_EQ(form->StatusBar->text().toStdString(), "Chọn phần tử tấm");
  EXPECT_TRUE(SelectedBars().empty());
  for (const TGraphPoint& n : Model().Nodes) EXPECT_EQ(n.Selected, 0);
}

TEST_F(ModelCommands, ParallelToZTakesOnlyTheVisibleColumnsAndDropsOtherBars) {
  Program().ActiveView = 1;
  Model().Bars[FindBarIndex(3).value()].Visible1 = 0;
  Model().Bars[FindBarIndex(4).value()].Selected = 1;
  Model().Nodes.front().Selected = 1;
  MnChonPTThanhZClick();
  EXPECT_EQ(SelectedBars(), (std::vector<std::uint16_t>{1, 2}));
  // The node selection is left alone.
  EXPECT_EQ(Model().Nodes.front().Selected, 1);
  MnChonPTThanhXClick();
  EXPECT_TRUE(SelectedBars().empty());
}

TEST_F(ModelCommands, TheLastSelectionComesBackAfterClearing) {
  AllNutClick();
  UnSelectClick();
  for (const TGraphPoint& n : Model().Nodes) ASSERT_EQ(n.Selected, 0);
  MnSelectPreClick();
  for (const TGraphPoint& n : Model().Nodes) EXPECT_EQ(n.Selected, 1);
  EXPECT_TRUE(SelectedBars().empty());
  AllThanhClick();
  for (const TGraphPoint& n : Model().Nodes) EXPECT_EQ(n.Selected, 0);
  EXPECT_EQ(SelectedBars().size(), 7u);
}

// Nodes 1-2-3 in a line with bars 1 (1-2) and 2 (2-3), and node 4 free with a support.
TEST(DeleteSelectedBars, OnlyEndNodesNoRemainingBarUsesGo) {
  TModel m;
  for (std::uint16_t k = 1; k <= 4; ++k) {
    TGraphPoint p;
    p.Number = k;
    p.X = k;
    m.Nodes.push_back(p);
  }
  m.Nodes[3].SupportCode = 1;
  for (std::uint16_t k = 1; k <= 2; ++k) {
    TGraphLine b;
    b.Number = k;
    b.StartNode = k;
    b.EndNode = static_cast<std::uint16_t>(k + 1);
    m.Bars.push_back(b);
  }
  m.Bars[1].Selected = 1;
  DeleteSelectedBars(m);
  ASSERT_EQ(m.Bars.size(), 1u);
  EXPECT_EQ(m.Nodes.size(), 3u);  // node 3 went; node 2 is still used, node 4 was no end
  EXPECT_EQ(m.LastNodeNumber, 4);
  EXPECT_EQ(m.LastBarNumber, 1);
  m.Bars[0].Selected = 1;
  DeleteSelectedBars(m);
  EXPECT_TRUE(m.Bars.empty());
  ASSERT_EQ(m.Nodes.size(), 1u);
  EXPECT_EQ(m.Nodes[0].Number, 4);
  EXPECT_EQ(m.LastBarNumber, 0);
  EXPECT_EQ(m.Modified, 1);
}

// Plane steps in the XY plane over the levels 0 (with a node 0.000005 above it), 3.5 and 7.
class PlaneSteps : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    Start();
    TModel& m = Model();
    const float z[] = {0.f, 0.000005f, 3.5f, 7.f, 3.5f};
    for (std::uint16_t k = 1; k <= 5; ++k) {
      TGraphPoint p;
      p.Number = k;
      p.X = k;
      p.Z = z[k - 1];
      m.Nodes.push_back(p);
    }
    TGraphLine b;
    b.Number = 1;
    b.StartNode = 3;
    b.EndNode = 5;
    m.Bars.push_back(b);
    form->Bt1CuasoClick();
    Program().ActiveView = 1;
    m.Display.RegionViewMode = 1;
  }
  void ShowLevel(float z) {
    for (TGraphPoint& n : Model().Nodes) n.Visible1 = n.Z == z;
  }
  std::vector<std::uint16_t> Visible() {
    std::vector<std::uint16_t> out;
    for (const TGraphPoint& n : Model().Nodes)
      if (n.Visible1) out.push_back(n.Number);
    return out;
  }
  std::string Caption() { return form->MdiArea->subWindowList()[0]->windowTitle().toStdString(); }
};

TEST_F(PlaneSteps, UpAndDownThroughTheLevels) {
  ShowLevel(0.f);
  form->BtZoomUpClick();
  EXPECT_EQ(Visible(), (std::vector<std::uint16_t>{3, 5}));
  EXPECT_EQ(Model().Bars[0].Visible1, 1);
  EXPECT_EQ(ViewState().PlaneLevelXY, "3.500");
  EXPECT_EQ(Caption(), "Xem XY, Z=3.500");
  form->BtZoomUpClick();
  form->BtZoomUpClick();  // at the top: stays
  EXPECT_EQ(Visible(), (std::vector<std::uint16_t>{4}));
  EXPECT_EQ(Model().Bars[0].Visible1, 0);
  EXPECT_EQ(Caption(), "Xem XY, Z=7.000");
  form->BtZoomDownClick();
  form->BtZoomDownClick();
  // The two lowest nodes lie within 1e-5: one level.
  EXPECT_EQ(Visible(), (std::vector<std::uint16_t>{1, 2}));
  form->BtZoomDownClick();  // at the bottom: stays
  EXPECT_EQ(Visible(), (std::vector<std::uint16_t>{1, 2}));
  EXPECT_EQ(ViewState().PlaneLevelXY, "0.000");
}

TEST_F(PlaneSteps, NoVisibleNodeStartsFromLevelZero) {
  ShowLevel(-1.f);
  form->BtZoomUpClick();
  EXPECT_EQ(Visible(), (std::vector<std::uint16_t>{3, 5}));
}

TEST_F(PlaneSteps, WholeModelShowsAllAndClearsTheLevels) {
  ShowLevel(3.5f);
  form->BtZoomUpClick();
  form->MnXemToanboClick();
  EXPECT_EQ(Visible().size(), 5u);
  EXPECT_EQ(Model().Bars[0].Visible1, 1);
  EXPECT_TRUE(ViewState().PlaneLevelXY.empty());
  EXPECT_EQ(Model().Display.RegionViewMode, 1);
  // The XY preset without a level again.
  form->ViewPlaneXY();
  EXPECT_EQ(Caption(), "Xem XY");
}

TEST_F(PlaneSteps, PresetWithALevelAndTheThreeDPreset) {
  ViewState().PlaneLevelXY = "3.500";
  form->ViewPlaneXY();
  EXPECT_EQ(Caption(), "Xem XY, Z=3.500");
  form->BtZoom3DClick();
  EXPECT_EQ(form->Graph[1]->Theta(), 90);
  EXPECT_EQ(form->Graph[1]->Phi(), 0);
}

TEST_F(ModelCommands, MouseModesGoToTheActiveViewOrToBoth) {
  ASSERT_EQ(form->ViewWindows().size(), 1);
  BtZoomPanClick();
  EXPECT_EQ(form->Graph[1]->MouseControl(), mcMove);
  EXPECT_EQ(form->StatusBar->text().toStdString(), GetText(1224));
  form->Bt2CuasoClick();
  ASSERT_EQ(form->ViewWindows().size(), 2);
  form->Item("BtZoomWin")->trigger();
  EXPECT_EQ(form->Graph[1]->MouseControl(), mcZoomWin);
  EXPECT_EQ(form->Graph[2]->MouseControl(), mcZoomWin);
  BtZoomPreClick();
  EXPECT_EQ(form->Graph[2]->MouseControl(), mcZoom);
  EXPECT_EQ(Model().Display.MouseStage, 0);
}

// The older-release import: the chosen file is read, saved as a model file beside it and shown;
// so it is after the file of the model before failed to read back.
TEST_F(ModelCommands, ImportOfAnOlderReleaseFileSavesItAsAModelFile) {
  const fs::path old = dir / "oldframe.VEK";
  fs::copy_file(fs::path(VEK_FIXTURES_DIR) / "model" / "oldframe.VEK", old);
  const auto recent = form->MRUList.Items();
  const std::string saved = (dir / "oldframe.vef").string();
  for (const bool rereadFailed : {false, true}) {
    SCOPED_TRACE(rereadFailed ? "after a failed re-read" : "as opened");
    if (rereadFailed) {
      WriteBytes(saved, "// nothing\r\n");
      ASSERT_FALSE(form->DoclaiSL());
      sink->messages.clear();
    }
    {
      // The import's own dialog only; the model file it made the first time is now the open
      // model's, replaced after a yes.
      sink->questions.clear();
      sink->answers = {true};
      ModalDialogs dialogs(TypeFileName(old.string()));
      form->mnImportVEKClick();
      EXPECT_EQ(dialogs.Titles, std::vector<std::string>{GetText(1206)});
      EXPECT_EQ(sink->questions, rereadFailed
                                     ? std::vector<std::string>{FormatText(18626, {saved})}
                                     : std::vector<std::string>{});
    }
    EXPECT_EQ(Model().DataFileName, saved);
    EXPECT_EQ(Model().Nodes.size(), 5u);
    EXPECT_EQ(Model().Bars.size(), 4u);
    EXPECT_EQ(Model().Modified, 0);
    EXPECT_TRUE(fs::exists(saved));
    EXPECT_FALSE(fs::exists(dir / "vekin.sys"));
    EXPECT_EQ(form->windowTitle().toStdString(), "VEK [Tệp tin - " + saved + "]");
    EXPECT_EQ(form->MRUList.Items(), recent);
    EXPECT_TRUE(sink->messages.empty());
  }
}

// An older-release file beside a model file of its name (not the open model): the import asks
// before it replaces that file; No keeps the file and the open model, the dialog open for another
// file; Yes imports.
TEST_F(ModelCommands, ImportOfAnOlderReleaseFileAsksBeforeReplacingAModelFile) {
  const fs::path old = dir / "oldframe.VEK";
  fs::copy_file(fs::path(VEK_FIXTURES_DIR) / "model" / "oldframe.VEK", old);
  const std::string there = (dir / "oldframe.vef").string();
  WriteBytes(there, "kept");
  for (const bool yes : {false, true}) {
    sink->questions.clear();
    sink->answers = {yes};
    bool stayed = false;
    ChooseFileNoting(old.string(), stayed);
    form->mnImportVEKClick();
    EXPECT_EQ(stayed, !yes);
    EXPECT_EQ(sink->questions, std::vector<std::string>{FormatText(18626, {there})});
    EXPECT_EQ(ReadBytes(there) == "kept", !yes);
    EXPECT_EQ(Model().DataFileName, yes ? there : path);
  }
  EXPECT_EQ(Model().Nodes.size(), 5u);
}

// An older-release file of the open model's name: its import would put the imported model in
// the open model's file, so it asks first; No keeps that file byte for byte and the model open.
TEST_F(ModelCommands, ImportOverTheOpenModelsFileAsksFirst) {
  const std::string bytes = ReadBytes(path);
  const fs::path old = fs::path(path).replace_extension(".VEK");
  fs::copy_file(fs::path(VEK_FIXTURES_DIR) / "model" / "oldframe.VEK", old);
  const std::size_t nodes = Model().Nodes.size();
  for (const bool yes : {false, true}) {
    sink->questions.clear();
    sink->answers = {yes};
    bool stayed = false;
    ChooseFileNoting(old.string(), stayed);
    form->mnImportVEKClick();
    EXPECT_EQ(stayed, !yes);
    EXPECT_EQ(sink->questions, std::vector<std::string>{FormatText(18626, {path})});
    EXPECT_EQ(ReadBytes(path) == bytes, !yes);
    EXPECT_EQ(Model().Nodes.size(), yes ? 5u : nodes);
    EXPECT_EQ(Model().DataFileName, path);
  }
}

TEST_F(ModelCommands, ACancelledOrFailedImportKeepsTheModel) {
  const TModel before = Model();
  const std::string caption = form->windowTitle().toStdString();
  OnNextModal([](QDialog* d) { d->reject(); });
  form->mnImportVEKClick();
  EXPECT_EQ(Model().Nodes, before.Nodes);
  EXPECT_EQ(form->windowTitle().toStdString(), caption);
  // A file that is not an older-release data file.
  const fs::path bad = dir / "bad.vek";
  WriteBytes(bad, "nothing here\r\n");
  ChooseFile(bad.string());
  form->mnImportVEKClick();
  EXPECT_EQ(sink->messages.size(), 1u);
  EXPECT_EQ(Model().Nodes, before.Nodes);
  EXPECT_EQ(Model().DataFileName, path);
  EXPECT_FALSE(fs::exists(dir / "vekin.sys"));
  EXPECT_FALSE(fs::exists(dir / "bad.vef"));
}

// The lines of a drawing become a frame, saved beside the drawing, read back and shown in the XZ
// plane; the old model was asked about first.
TEST_F(ModelCommands, ImportOfADrawingSavesItsFrameBesideIt) {
  std::string dxf = "  0\nSECTION\n  2\nENTITIES\n";
  for (const char* line : {"0\n 20\n0\n 11\n0\n 21\n6", "0\n 20\n6\n 11\n12\n 21\n7.5",
                           "12\n 20\n7.5\n 11\n24\n 21\n6", "24\n 20\n0\n 11\n24\n 21\n6"})
    dxf += std::string("  0\nLINE\n 10\n") + line + "\n";
  const fs::path drawing = dir / "Portal.dxf";
  WriteBytes(drawing, dxf + "  0\nENDSEC\n  0\nEOF\n");
  EXPECT_TRUE(form->Item("MnImportDWG")->isEnabled());
  Model().Modified = 1;
  sink->answers = {false};
  ChooseFile(drawing.string());
  form->MnImportDWGClick();
  const std::string saved = (dir / "Portal.vef").string();
  EXPECT_EQ(sink->questions, std::vector<std::string>{GetText(1216)});
  EXPECT_EQ(Model().DataFileName, saved);
  EXPECT_TRUE(fs::exists(saved));
  EXPECT_EQ(Model().Modified, 0);
  ASSERT_EQ(Model().Nodes.size(), 5u);
  EXPECT_EQ(Model().Bars.size(), 4u);
  EXPECT_EQ(Model().Nodes[2].Z, 7.5f);
  EXPECT_EQ(Model().ModelPlane, "XZ");
  EXPECT_FALSE(fs::exists(dir / "vekin.sys"));
  EXPECT_EQ(form->windowTitle().toStdString(), "VEK [Tệp tin - " + saved + "]");
  EXPECT_TRUE(sink->messages.empty());
  // Cancel keeps the model.
  const TModel before = Model();
  OnNextModal([](QDialog* d) { d->reject(); });
  form->MnImportDWGClick();
  EXPECT_EQ(Model().Nodes, before.Nodes);
  EXPECT_EQ(Model().DataFileName, saved);
}

// A Yes to the save question of the recent-file command, Open or either import: a save that
// fails (its folder is gone) or a save as that is cancelled ends the command, the model kept.
TEST_F(ModelCommands, ASaveQuestionWhoseSaveFailsOrIsCancelledEndsTheCommand) {
  const std::string other = Example("portal-24m.vef");
  const std::pair<const char*, std::function<void()>> commands[] = {
      {"recent file", [&] { EXPECT_FALSE(form->MRUListClick(other)); }},
      {"open", [&] { form->FileOpenItemClick(); }},
      {"older release", [&] { form->mnImportVEKClick(); }},
      {"drawing", [&] { form->MnImportDWGClick(); }},
  };
  const TModel before = Model();
  const std::string unwritable = (dir / "gone" / "frame").string();
  for (const bool named : {true, false}) {
    for (const auto& [command, run] : commands) {
      SCOPED_TRACE(std::string(command) + (named ? ", save fails" : ", save as cancelled"));
      Model().DataFileName = named ? unwritable + ".vef" : "";
      Model().BaseName = named ? unwritable : "";
      Model().Modified = 1;
      sink->questions.clear();
      sink->answers = {true};
      ModalDialogs dialogs;
      run();
      EXPECT_EQ(sink->questions, std::vector<std::string>{GetText(1216)});
      EXPECT_EQ(dialogs.Titles,
                named ? std::vector<std::string>{} : std::vector<std::string>{"Ghi tệp tin"});
      EXPECT_EQ(Model().Nodes, before.Nodes);
      EXPECT_EQ(Model().Bars.size(), before.Bars.size());
      EXPECT_EQ(Model().Modified, 1);
    }
  }
}

TEST_F(ModelCommands, RereadingTakesAnOutsideEditWithoutDoubling) {
  std::string text = ReadBytes(path);
  const std::string from = "       8    1800.000       0.000     780.000";
  const std::size_t at = text.find(from);
  ASSERT_NE(at, std::string::npos);
  text.replace(at, from.size(), "       8    1800.000       0.000     800.000");
  WriteBytes(path, text);
  const std::size_t nodes = Model().Nodes.size(), bars = Model().Bars.size();
  ViewState().SelectionHistory = {1, 2};
  ASSERT_TRUE(form->DoclaiSL());
  EXPECT_EQ(Model().Nodes.size(), nodes);
  EXPECT_EQ(Model().Bars.size(), bars);
  EXPECT_FLOAT_EQ(Model().Nodes[FindNodeIndex(8).value()].Z, 800.f);
  EXPECT_TRUE(ViewState().SelectionHistory.empty());
  // A file that no longer reads leaves the model.
  WriteBytes(path, "// nothing\r\n");
  EXPECT_FALSE(form->DoclaiSL());
  EXPECT_EQ(Model().Nodes.size(), nodes);
}

std::vector<std::uint16_t> SelectedNodes() {
  std::vector<std::uint16_t> out;
  for (const TGraphPoint& n : Model().Nodes)
    if (n.Selected) out.push_back(n.Number);
  std::sort(out.begin(), out.end());
  return out;
}

TEST(NumberList, EntriesWithAndWithoutBlanks) {
  struct Case {
    const char* text;
    std::vector<std::pair<int, bool>> entries;
  };
  const Case cases[] = {
      {"3, 7,99", {{3, true}, {7, true}, {99, true}}},
      {",5", {{0, false}, {5, true}}},
      {"12a, x", {{12, true}, {0, false}}},
      {" 1 2 ,4,", {{12, true}, {4, true}}},
  };
  for (const Case& c : cases) {
    std::vector<std::pair<int, bool>> got;
    for (const NumberListEntry& e : ParseNumberList(c.text)) got.emplace_back(e.Number, e.Ok);
    EXPECT_EQ(got, c.entries) << c.text;
  }
  // More than fifty entries are all taken.
  std::string many;
  for (int k = 1; k <= 120; ++k) many += std::to_string(k) + ",";
  const auto all = ParseNumberList(many);
  ASSERT_EQ(all.size(), 120u);
  EXPECT_EQ(all.back().Number, 120);
}

TEST_F(ModelCommands, NodesByNumberSelectThoseThatExist) {
  Model().Bars[0].Selected = 1;
  TfrmChonNumber dlg(false);
  dlg.Edit1->setText("3, 7,99");
  dlg.BtnOKClick();
  EXPECT_EQ(dlg.result(), QDialog::Accepted);
  EXPECT_EQ(SelectedNodes(), (std::vector<std::uint16_t>{3, 7}));
  EXPECT_TRUE(sink->messages.empty());
  EXPECT_EQ(ViewState().LastSelectionKind, 1);
  // A leading empty entry is reported once; the rest is still taken.
  TfrmChonNumber again(false);
  again.Edit1->setText(",5");
  again.BtnOKClick();
  ASSERT_EQ(sink->messages.size(), 1u);
  EXPECT_EQ(sink->messages[0], "Sai dữ liệu");
  EXPECT_EQ(SelectedNodes(), (std::vector<std::uint16_t>{5}));
  // Bars by number clear the bar selection first and leave the nodes.
  TfrmChonNumber bars(true);
  bars.Edit1->setText("2,6");
  bars.BtnOKClick();
  EXPECT_EQ(SelectedBars(), (std::vector<std::uint16_t>{2, 6}));
  EXPECT_EQ(SelectedNodes(), (std::vector<std::uint16_t>{5}));
}

// The two-span frame lies in XZ: bases at Z 0, eaves at 600, ridge 690 and 780.
TEST_F(ModelCommands, PlaneDialogsTakeARangeInEitherOrderOrANode) {
  TfrmChonPlane nodes(false);
  nodes.CheckBox2->click();
  EXPECT_FALSE(nodes.CheckBox1->isChecked());
  EXPECT_FALSE(nodes.Edit1->isEnabled());
  nodes.Edit2->setText("700");
  nodes.Edit3->setText("600");
  nodes.BtnOKClick();
  EXPECT_EQ(nodes.result(), QDialog::Accepted);
  EXPECT_EQ(SelectedNodes(), (std::vector<std::uint16_t>{4, 5, 6, 7}));
  // A node that does not exist keeps the dialog open.
  TfrmChonPlane missing(true);
  missing.Edit1->setText("42");
  missing.BtnOKClick();
  EXPECT_NE(missing.result(), QDialog::Accepted);
  ASSERT_EQ(sink->messages.size(), 1u);
  EXPECT_EQ(sink->messages[0], "Nút 42 không tồn tại ! Xin mời chọn lại");
  // Bars through the plane Z of node 6 in XY: none has both ends at Z 690.
  missing.Edit1->setText("4");
  missing.BtnOKClick();
  EXPECT_EQ(SelectedBars(), (std::vector<std::uint16_t>{}));
  TfrmChonPlane yz(true);
  yz.RadioButton3->setChecked(true);
  yz.Edit1->setText("2");  // X = 1800: the middle column
  yz.BtnOKClick();
  EXPECT_EQ(SelectedBars(), (std::vector<std::uint16_t>{2}));
}

// The view region over nodes at Z 12, 4.5, 0, 4.5 and 3.2 (node 5) with bars 1 (2-4) and 2 (1-3).
class ViewRegion : public PlaneSteps {
 protected:
  void SetUp() override {
    PlaneSteps::SetUp();
    const float z[] = {12.f, 4.5f, 0.f, 4.5f, 3.2f};
    for (std::size_t k = 0; k < 5; ++k) Model().Nodes[k].Z = z[k];
    Model().Bars[0].StartNode = 2;
    Model().Bars[0].EndNode = 4;
    TGraphLine b;
    b.Number = 2;
    b.StartNode = 1;
    b.EndNode = 3;
    Model().Bars.push_back(b);
    Model().Display.RegionViewMode = 0;
    for (TGraphPoint& n : Model().Nodes) n.Visible1 = 1;
  }
};

TEST_F(ViewRegion, TheLevelsAreSortedByValueAndOneIsPicked) {
  TfrmView dlg;
  dlg.show();
  ASSERT_EQ(dlg.ComboBox1->count(), 4);
  const char* expected[] = {"0.000", "3.200", "4.500", "12.000"};
  for (int k = 0; k < 4; ++k) EXPECT_EQ(dlg.ComboBox1->itemText(k).toStdString(), expected[k]);
  EXPECT_EQ(dlg.Edit2->text().toStdString(), "0.000");
  EXPECT_TRUE(dlg.CheckBox2->isChecked());
  EXPECT_EQ(dlg.lbtd->text().toStdString(), "Hoặc  Z =");
  dlg.ComboBox1->setCurrentIndex(2);
  dlg.ComboBox1Change();
  EXPECT_EQ(dlg.Edit3->text().toStdString(), "4.500");
  dlg.SpeedButton1Click();
  EXPECT_EQ(dlg.result(), QDialog::Accepted);
  EXPECT_EQ(Visible(), (std::vector<std::uint16_t>{2, 4}));
  EXPECT_EQ(Model().Bars[0].Visible1, 1);
  EXPECT_EQ(Model().Bars[1].Visible1, 0);
  EXPECT_EQ(ViewState().PlaneLevelXY, "4.5");
  EXPECT_EQ(Model().Display.RegionViewMode, 1);
  // A second showing after a plane was chosen starts with an empty list.
  TfrmView second;
  second.show();
  EXPECT_EQ(second.ComboBox1->count(), 0);
}

TEST_F(ViewRegion, RangesInEitherOrderAndTheirLevelTexts) {
  struct Case {
    const char* from;
    const char* to;
    const char* text;
    std::vector<std::uint16_t> visible;
  };
  const Case cases[] = {{"6", "0", "0-6", {2, 3, 4, 5}}, {"3.5", "3.5", "3.5", {}}};
  for (const Case& c : cases) {
    TfrmView dlg;
    dlg.Edit2->setText(c.from);
    dlg.Edit3->setText(c.to);
    dlg.SpeedButton1Click();
    EXPECT_EQ(ViewState().PlaneLevelXY, c.text);
    EXPECT_EQ(Visible(), c.visible) << c.text;
  }
}

TEST_F(ViewRegion, ANodeItsPlaneOrAMessageAndCancelKeepsTheView) {
  TfrmView dlg;
  dlg.CheckBox1->click();
  EXPECT_TRUE(dlg.Edit1->isEnabled());
  dlg.Edit1->setText("9");
  dlg.SpeedButton1Click();
  EXPECT_NE(dlg.result(), QDialog::Accepted);
  ASSERT_EQ(sink->messages.size(), 1u);
  EXPECT_EQ(sink->messages[0], "Nút 9 không tồn tại ! Xin mời chọn lại");
  EXPECT_EQ(Visible().size(), 5u);
  EXPECT_EQ(Model().Display.RegionViewMode, 0);
  dlg.Edit1->setText("5");
  dlg.SpeedButton1Click();
  EXPECT_EQ(Visible(), (std::vector<std::uint16_t>{5}));
  EXPECT_EQ(ViewState().PlaneLevelXY, "3.20000004768372");
  // The command, here from the hidden button of the tool window: Cancel keeps the visibility;
  // the plane chosen last still turns the view.
  bool region = false;
  OnNextModal([&region](QDialog* d) {
    region = qobject_cast<TfrmView*>(d) != nullptr;
    d->reject();
  });
  form->SBt[19]->click();
  EXPECT_TRUE(region);
  EXPECT_EQ(Visible(), (std::vector<std::uint16_t>{5}));
  EXPECT_EQ(Caption(), "Xem XY, Z=3.20000004768372");
  EXPECT_EQ(form->Graph[1]->Theta(), 90);
  EXPECT_EQ(form->Graph[1]->Phi(), 270);
}

void CloseEditor() {
  if (FrmEditText) FrmEditText->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(ModelCommands, EditAsTextWritesTheModelAndOpensItsFile) {
  Model().Nodes.front().X += 10;
  form->MnSuatepClick();
  ASSERT_FALSE(FrmEditText.isNull());
  EXPECT_EQ(FrmEditText->EditFileName, path);
  EXPECT_NE(FrmEditText->Editor->toPlainText().toStdString().find("      10.000"),
            std::string::npos);
  CloseEditor();
  // An unnamed model whose save as is cancelled: nothing written, no editor.
  Model().DataFileName.clear();
  Model().BaseName.clear();
  OnNextModal([](QDialog* d) { d->reject(); });
  form->MnSuatepClick();
  EXPECT_TRUE(FrmEditText.isNull());
  EXPECT_FALSE(fs::exists(fs::current_path() / ".vef"));
  EXPECT_EQ(form->StatusBar->text().toStdString(), "");
}

TEST_F(ModelCommands, AFileThatDidNotReadBackIsNeverWrittenOver) {
  // The file as the editor would show it with node 8 raised to 800.
  QString mended = QString::fromStdString(Tcvn3ToUtf8(ReadBytes(path)));
  mended.replace("\r\n", "\n");
  mended.replace("       8    1800.000       0.000     780.000",
                 "       8    1800.000       0.000     800.000");
  const std::string broken = "// edited outside\r\nNUT\r\n";
  WriteBytes(path, broken);
  EXPECT_FALSE(form->DoclaiSL());
  // Save asks for another name; cancelled, the file stays as the user left it.
  OnNextModal([](QDialog* d) {
    EXPECT_EQ(d->windowTitle().toStdString(), "Ghi tệp tin");
    d->reject();
  });
  EXPECT_FALSE(form->FileSaveItemClick());
  EXPECT_EQ(ReadBytes(path), broken);
  // Edit as text shows the file as it stands.
  form->MnSuatepClick();
  ASSERT_FALSE(FrmEditText.isNull());
  EXPECT_EQ(ReadBytes(path), broken);
  CloseEditor();
  // Saved under another name, the model is its own file again.
  const std::string other = (dir / "kept").string();
  ChooseFile(other);
  EXPECT_TRUE(form->FileSaveItemClick());
  EXPECT_EQ(Model().DataFileName, other + ".vef");
  EXPECT_TRUE(form->FileSaveItemClick());
  EXPECT_EQ(ReadBytes(path), broken);

  // Mended in the editor, the file is read again when the editor closes, and saved as before.
  WriteBytes(other + ".vef", broken);
  EXPECT_FALSE(form->DoclaiSL());
  form->MnSuatepClick();
  ASSERT_FALSE(FrmEditText.isNull());
  EXPECT_EQ(FrmEditText->EditFileName, other + ".vef");
  FrmEditText->Editor->setPlainText(mended);
  ASSERT_TRUE(FrmEditText->Save1Click());
  CloseEditor();
  EXPECT_FLOAT_EQ(Model().Nodes[FindNodeIndex(8).value()].Z, 800.f);
  ModalDialogs dialogs;
  EXPECT_TRUE(form->FileSaveItemClick());
  EXPECT_TRUE(dialogs.Titles.empty());
}

// In English the plane captions and the Select menu come from the English table.
TEST_F(AppTest, PlaneCaptionAndSelectMenuInEnglish) {
  WriteBytes(dir / "Vek.ini", "[MAUSAC]\r\nNGONNGU=ANH\r\n");
  TMainForm& f = Start();
  ASSERT_TRUE(f.MRUListClick(Example("two-span-kn-cm.vef")));
  ViewState().PlaneLevelXY = "3.500";
  f.ViewPlaneXY();
  EXPECT_EQ(f.MdiArea->subWindowList()[0]->windowTitle().toStdString(), "XY plane, Z=3.500");
  EXPECT_EQ(f.Item("AllNut")->text().toStdString(), "All Joints");
  EXPECT_EQ(f.Item("MnChonPTThanhZ")->text().toStdString(), "Parallel to Z-Axis");
}

// File > Open through the file dialog: the plane frame in its XZ view, titled with its path.
TEST_F(AppTest, FileOpenShowsAPlaneFrameInItsPlane) {
  TMainForm& f = Start();
  const std::string path = Example("two-span-kn-cm.vef");
  ChooseFile(path);
  f.Item("FileOpenItem")->trigger();
  EXPECT_EQ(Model().DataFileName, path);
  EXPECT_EQ(Model().ModelPlane, "XZ");
  EXPECT_EQ(f.windowTitle().toStdString(), "VEK [Tệp tin - " + path + "]");
  ASSERT_NE(f.Graph[1], nullptr);
  EXPECT_EQ(f.Graph[1]->Theta(), 90);
  EXPECT_EQ(f.Graph[1]->Phi(), 0);
  EXPECT_EQ(f.MRUList.Items().front(), path);
}

}  // namespace
}  // namespace vek::apptest
