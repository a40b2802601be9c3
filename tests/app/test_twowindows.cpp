// A user's day with two windows: this window works on its own model while another window (a live
// process of another user, by its lock) holds a second one. Imports and exports onto that model
// are refused before anything is asked or read, their dialogs stay open and this window's model
// stays as it was, in both languages; the views follow the main window when it is restored from
// maximised; help maximised once comes back beside the dialog that asks for it.
// VEK_VIEW_PNG_DIR names a folder to keep the pictures in.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <string>
#include <vector>

#include "app/helpwindow.h"
#include "common/modellock.h"
#include "common/ui/cdmess.h"
#include "common/ui/dtopen.h"
#include "input/mnopendwg.h"
#include "run/ui/mnluachon.h"
#include "tests/app/apptest.h"
#include "view/graph3d.h"

namespace vek::apptest {
namespace {

struct OwnFileDialog {
  OwnFileDialog() { fmOpen = dialog.get(); }
  ~OwnFileDialog() { fmOpen = nullptr; }
  OwnFileDialog(const OwnFileDialog&) = delete;
  OwnFileDialog& operator=(const OwnFileDialog&) = delete;
  std::unique_ptr<TfmOpen> dialog = std::make_unique<TfmOpen>();
};

void KeepPicture(QWidget* w, const char* name) {
  const QByteArray dir = qgetenv("VEK_VIEW_PNG_DIR");
  if (!dir.isEmpty()) w->grab().save(QString::fromLatin1(dir) + "/" + name + ".png");
}

// What a file dialog did with a typed name: its name field as it opened, whether it stayed open
// after OK, and the status line while it was up.
struct FileDialogVisit {
  std::string openedWith = "?";
  std::string status;
  bool stayed = false;
};

std::function<void(QDialog*)> TypeAndTake(const std::string& typed, FileDialogVisit& visit,
                                          TMainForm& f) {
  return [&typed, &visit, &f](QDialog* d) {
    auto* dlg = qobject_cast<TfmOpen*>(d);
    ASSERT_NE(dlg, nullptr);
    visit.openedWith = dlg->edFileName->text().toStdString();
    visit.status = f.StatusBar->text().toStdString();
    dlg->edFileName->setText(QString::fromStdString(typed));
    dlg->bbOK->click();
    visit.stayed = dlg->isVisible();
    if (visit.stayed) {
      KeepPicture(dlg, "refused-import");
      dlg->reject();
    }
  };
}

TEST_F(AppTest, ImportsAndExportsOntoAModelAnotherWindowHoldsAreRefusedFirst) {
  const OwnFileDialog shared;
  TMainForm& f = Start();
  const std::string mine = Example("portal-24m.vef");
  ASSERT_TRUE(f.MRUListClick(mine));
  const TModel before = Model();
  const std::string theirs = Example("two-span-kn-cm.vef");
  const std::string original = ReadBytes(theirs);
  const ModelLockHolder other{"ann", ThisProcessAsHolder().host, 1};
  WriteBytes(ModelLockFile(theirs), ModelLockLine(other) + "\n");
  // An older-release file and a drawing beside their model, named like it.
  const fs::path old = dir / "two-span-kn-cm.VEK";
  fs::copy_file(fs::path(VEK_FIXTURES_DIR) / "model" / "oldframe.VEK", old);
  const fs::path drawing = dir / "two-span-kn-cm.dxf";
  WriteBytes(drawing,
             "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n 10\n0\n 20\n0\n 11\n0\n 21\n6\n"
             "  0\nENDSEC\n  0\nEOF\n");
  for (const bool english : {false, true}) {
    SCOPED_TRACE(english ? "en" : "vi");
    if (english) f.MnAnhClick();
    const std::string refusal =
        FormatText(18875, {theirs, "ann", other.host, "1", ModelLockFile(theirs)});
    const std::string caption = f.windowTitle().toStdString();
    // An export first, which proposes a name of its own ("portal-24m-view.dxf").
    {
      FileDialogVisit visit;
      OnNextModal(TypeAndTake(theirs, visit, f));
      sink->messages.clear();
      f.RadxfClick();
      EXPECT_EQ(visit.openedWith, "portal-24m-view.dxf");
      EXPECT_TRUE(visit.stayed);
    }
    for (const bool drawingImport : {false, true}) {
      SCOPED_TRACE(drawingImport ? "drawing import" : "older-release import");
      sink->messages.clear();
      sink->questions.clear();
      FileDialogVisit visit;
      const std::string typed = drawingImport ? drawing.string() : old.string();
      OnNextModal(TypeAndTake(typed, visit, f));
      if (drawingImport) f.MnImportDWGClick();
      else f.mnImportVEKClick();
      // Refused at once, before a question or a reading, in a dialog that stays open.
      EXPECT_TRUE(visit.stayed);
      EXPECT_EQ(visit.openedWith, "");
      EXPECT_EQ(visit.status, GetText(drawingImport ? 16065 : 1206));
      EXPECT_EQ(sink->messages, std::vector<std::string>{refusal});
      // An import has no other name to choose: the model is to be closed where it is open.
      EXPECT_EQ(refusal.find(english ? "another name" : "tên khác"), std::string::npos);
      EXPECT_NE(refusal.find(english ? "Close the model there" : "Hãy đóng mô hình"),
                std::string::npos);
      EXPECT_TRUE(sink->messages.front().starts_with(english ? "The file " : "Tệp tin "));
      EXPECT_TRUE(sink->questions.empty());
      // This window's model and lock as they were.
      EXPECT_EQ(Model().DataFileName, mine);
      EXPECT_EQ(Model().Nodes, before.Nodes);
      EXPECT_EQ(Model().Bars.size(), before.Bars.size());
      EXPECT_EQ(Model().Modified, 0);
      EXPECT_EQ(f.windowTitle().toStdString(), caption);
      EXPECT_EQ(ReadBytes(theirs), original);
      ModelLockHolder holder;
      EXPECT_TRUE(ModelHeld(mine, &holder));
      EXPECT_EQ(holder.pid, ThisProcessAsHolder().pid);
    }
    // An information box says OK in the mode's language.
    TfmCDMessage box(&f);
    EXPECT_EQ(box.BtnOK->text().toStdString(), english ? "&OK" : "Đồ&ng ý");
  }
  EXPECT_FALSE(fs::exists(dir / "vekin.sys"));
  // The other window gone, the drawing's frame is imported into that model file.
  fs::remove(ModelLockFile(theirs));
  sink->answers = {true};
  OnNextModal([&drawing](QDialog* d) {
    auto* dlg = static_cast<TfmOpen*>(d);
    dlg->edFileName->setText(QString::fromStdString(drawing.string()));
    dlg->bbOK->click();
  });
  f.MnImportDWGClick();
  EXPECT_EQ(Model().DataFileName, theirs);
  EXPECT_EQ(Model().Bars.size(), 1u);
  f.MnVietNamClick();
}

// Restored from maximised, the main window's views take their share of its area again and show
// the whole frame; so does the second view of the two-window layout.
TEST_F(AppTest, ViewsFollowTheMainWindowBackFromMaximised) {
  TMainForm& f = Start();
  const std::string model = Example("portal-24m.vef");
  for (const bool two : {false, true}) {
    SCOPED_TRACE(two ? "two windows" : "one window");
    f.resize(1600, 1000);  // as maximised on a large screen, the model opened there
    QApplication::processEvents();
    if (two) f.Bt2CuasoClick();
    else ASSERT_TRUE(f.MRUListClick(model));
    QApplication::processEvents();
    f.resize(1000, 700);  // and restored
    QApplication::processEvents();
    KeepPicture(&f, two ? "restored-two" : "restored-one");
    const QRect area = f.MdiArea->viewport()->rect();
    int widths = 0;
    for (QMdiSubWindow* w : f.MdiArea->subWindowList()) {
      EXPECT_TRUE(area.contains(w->geometry())) << w->geometry().width();
      EXPECT_EQ(w->height(), area.height());
      widths += w->width();
    }
    EXPECT_EQ(widths, area.width());
    for (TGraph3D* g : {f.Graph[1], two ? f.Graph[2] : nullptr}) {
      if (!g) continue;
      g->repaint();
      const QImage& img = g->OffscreenBitmap();
      const QRect bars = BoxOf(img, QColor(255, 0, 0)) | BoxOf(img, QColor(0, 210, 210));
      ASSERT_FALSE(bars.isEmpty());
      EXPECT_GE(bars.left(), 10);
      EXPECT_GE(bars.top(), 10);
      EXPECT_LE(bars.right(), img.width() - 10);
      EXPECT_LE(bars.bottom(), img.height() - 10);
    }
  }
}

// Help maximised and closed, then asked for in a dialog: it comes back at its normal size,
// beside the dialog or narrowed, never over the dialog's buttons.
TEST_F(AppTest, HelpMaximisedOnceComesBackBesideTheDialog) {
  TMainForm& f = Start();
  ASSERT_TRUE(f.MRUListClick(Example("portal-24m.vef")));
  for (const bool english : {false, true}) {
    SCOPED_TRACE(english ? "en" : "vi");
    if (english) f.MnAnhClick();
    THelpWindow* help = OpenHelpWindow(&f, 0);
    help->showMaximized();
    QApplication::processEvents();
    ASSERT_TRUE(help->isMaximized());
    help->close();
    QApplication::processEvents();
    TfrmLuachon options(&f);
    bool maximised = true;
    QRect helpFrame;
    std::vector<QRect> buttons;
    OnNextModal([&](QDialog* d) {
      QApplication::processEvents();
      for (const QPushButton* b : d->findChildren<QPushButton*>())
        if (b->isVisible()) buttons.push_back(QRect(b->mapToGlobal(QPoint(0, 0)), b->size()));
      options.BtnHelp->click();
      QApplication::processEvents();
      if (THelpWindow* h = OpenedHelpWindow()) {
        maximised = h->isMaximized();
        helpFrame = h->frameGeometry();
        KeepPicture(h, english ? "help-again-en" : "help-again-vi");
        h->close();
      }
      d->reject();
    });
    options.exec();
    EXPECT_FALSE(maximised);
    ASSERT_TRUE(helpFrame.isValid());
    EXPECT_TRUE(f.screen()->availableGeometry().contains(helpFrame));
    for (const QRect& b : buttons) EXPECT_FALSE(helpFrame.intersects(b));
  }
  f.MnVietNamClick();
}

}  // namespace
}  // namespace vek::apptest
