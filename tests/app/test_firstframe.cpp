// The first frame of docs/getting-started.md, made in the window as a new user makes it: every
// step through its menu item and its dialog, with the values the guide gives, in Vietnamese and
// in English, from an empty window to a run that accepts the design, computes every joint and
// draws the sheet. The dialogs are grabbed as the guide shows them (build/first-frame/), and
// scripts/guide-pictures.sh copies them into docs/pictures/.
#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <initializer_list>
#include <regex>
#include <sstream>

#include "apptest.h"
#include "common/ui/dtopen.h"
#include "common/ui/formkit.h"
#include "common/ui/mnpatai.h"
#include "input/barcountform.h"
#include "input/definitionlist.h"
#include "input/mnchuyenvichophep.h"
#include "input/mndntk1.h"
#include "input/mndnvl.h"
#include "input/mndnvl1.h"
#include "input/mnlkcot.h"
#include "input/mnlkthanh.h"
#include "input/mntkvn1.h"
#include "input/mntsbl.h"
#include "input/mntvkc.h"
#include "input/mntvki2.h"
#include "loads/mndngio.h"
#include "model/modelchange.h"
#include "loads/mnsltentai.h"
#include "loads/mnthtai.h"
#include "loads/mnttbt.h"
#include "loads/mnttgio.h"
#include "loads/mnttpb.h"
#include "run/ui/mnluachon.h"
#include "run/ui/mntiendo.h"
#include "run/ui/runcommands.h"
#include "view/graph3d.h"
#include "view/mndonvi.h"

namespace vek::apptest {
namespace {

class FirstFrame : public AppTest {
 protected:
  // The menu item clicked as a user clicks it: every menu on its way opened first (which sets
  // what it offers), the item enabled.
  void Click(std::initializer_list<const char*> menus, const char* item) {
    for (const char* name : menus) {
      auto* menu = form->findChild<QMenu*>(name);
      ASSERT_NE(menu, nullptr) << name;
      emit menu->aboutToShow();
    }
    QAction* action = form->Item(item);
    ASSERT_NE(action, nullptr) << item;
    ASSERT_TRUE(action->isEnabled()) << item << ": " << action->toolTip().toStdString();
    action->trigger();
    QApplication::processEvents();
  }
  // The dialog that comes up next, as its class, acted on by `act`.
  template <class Dialog>
  static void Next(std::function<void(Dialog&)> act) {
    OnNextModal([act = std::move(act)](QDialog* d) {
      auto* dialog = qobject_cast<Dialog*>(d);
      if (!dialog) {
        ADD_FAILURE() << "another dialog came up: " << d->windowTitle().toStdString();
        d->reject();
        return;
      }
      act(*dialog);
      // A dialog that refused what it was given stays open: said, and closed, so that the walk
      // goes on.
      if (d->isVisible()) {
        ADD_FAILURE() << "the dialog is still open: " << d->windowTitle().toStdString();
        d->reject();
      }
    });
  }
  // A picture of the guide: the widget as it stands, build/first-frame/<name>-<vi|en>.png.
  void Grab(QWidget& w, const char* name) const {
    const fs::path folder = fs::path(VEK_BUILD_DIR) / "first-frame";
    fs::create_directories(folder);
    w.grab().save(QString::fromStdString(
        (folder / (std::string(name) + (english ? "-en" : "-vi") + ".png")).string()));
  }
  void Select(const std::vector<int>& bars, const std::vector<int>& nodes = {}) {
    TModel& m = Model();
    for (TGraphLine& b : m.Bars) b.Selected = 0;
    for (TGraphPoint& n : m.Nodes) n.Selected = 0;
    for (int b : bars)
      for (TGraphLine& bar : m.Bars)
        if (bar.Number == b) bar.Selected = 1;
    for (int n : nodes)
      for (TGraphPoint& node : m.Nodes)
        if (node.Number == n) node.Selected = 1;
    // As a click in the view tells the window.
    ModelChanged(ModelChange::Selection);
    QApplication::processEvents();
  }
  // A bar load dialog of the current case on the bars given, filled by `fill`, then Add.
  template <class Dialog>
  void BarLoad(const std::vector<int>& bars, int loadCase, const char* item,
               std::function<void(Dialog&)> fill) {
    Select(bars);
    Next<Dialog>([loadCase, fill](Dialog& d) {
      d.ComboBox1->setCurrentIndex(loadCase - 1);
      fill(d);
      d.BitBtThem->click();
    });
    Click({"MnTaitrong", "MnTTThanh"}, item);
  }
  void Wind(const std::vector<int>& bars, int loadCase, bool alongX, const char* coefficient) {
    Select(bars);
    Next<TfrmTTGio>([=](TfrmTTGio& d) {
      d.ComboBox1->setCurrentIndex(loadCase - 1);
      d.ComboBox2->setCurrentIndex(alongX ? 1 : 0);
      d.Edit2->setText(coefficient);
      d.Edit3->setText("6");
      d.BitBtThem->click();
    });
    Click({"MnTaitrong", "MnTudongdonTai"}, "MnTTGio");
  }
  bool english = false;
};

TEST_F(FirstFrame, FromTheTemplateToAnAcceptedDesignWithEveryJointAndTheSheet) {
  for (const char* name : {"libdllSapUtility.so", "libVEKKTRADLL.so", "libVEKBEAM.so",
                           "libVeklketDLL.so", "libVekslvlkDll.so", "libvekdwg.so", "Table.txt",
                           "bangtra"})
    if (fs::exists(fs::path(VEK_BIN_DIR) / name))
      fs::create_symlink(fs::path(VEK_BIN_DIR) / name, dir / name);
  for (const bool inEnglish : {false, true}) {
    english = inEnglish;
    SCOPED_TRACE(english ? "English" : "Vietnamese");
    WriteBytes(dir / "Vek.ini", english ? "[MAUSAC]\r\nNGONNGU=ANH\r\n" : "[MAUSAC]\r\n");
    LanguageCode = kLanguageVietnamese;
    form.reset();
    Model() = TModel{};
    Program() = TProgramState{};
    TMainForm& f = Start();
    const fs::path folder = dir / (english ? "en" : "vi");
    fs::create_directories(folder);
    testsupport::CurrentFolder cwd(folder);

    // 0. File > New: tonnes and metres.
    Next<TfrmDonvi>([](TfrmDonvi& d) {
      EXPECT_EQ(d.ForceItems->checkedId(), 0) << "tonnes";
      EXPECT_EQ(d.LengthItems->checkedId(), 0) << "metres";
      d.BtnOK->click();
    });
    Click({"MnTep"}, "FileNewItem");

    // 1. Structure > Library, the gable portal: one bay of 24 m, eaves 7.5 m, ridge 8.7 m.
    Next<TfrmTVKC>([this](TfrmTVKC& chooser) {
      Next<TfrmTVKI2>([this](TfrmTVKI2& d) {
        d.Bays->setText("1");
        d.Span->setText("24");
        d.HeightA->setText("7.5");
        d.HeightB->setText("8.7");
        Grab(d, "frmTVKI2");
        d.BtnOK->click();
      });
      Grab(chooser, "frmTVKC");
      chooser.BtnTV1->click();
    });
    Click({"MnSodo"}, "MnThuvienKC");
    {
      const TModel& m = Model();
      ASSERT_EQ(m.Nodes.size(), 5u);
      ASSERT_EQ(m.Bars.size(), 4u);
      const double at[5][2] = {{0, 0}, {0, 7.5}, {12, 8.7}, {24, 0}, {24, 7.5}};
      for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(m.Nodes[i].X, at[i][0], 1e-6) << "node " << i + 1;
        EXPECT_NEAR(m.Nodes[i].Z, at[i][1], 1e-6) << "node " << i + 1;
      }
    }

    // 2. Steel: the material and every bar given it.
    Next<TfrmDnVL>([this](TfrmDnVL& list) {
      Next<TfrmDnVL1>([](TfrmDnVL1& d) {
        EXPECT_EQ(d.ComboBox->currentText().toStdString(), "BCT3KPC61-T");
        d.Edit6->setText("BCT3KPC61-T");
        d.BtDongy->click();
      });
      list.BtnThem->click();
      list.SpeedButton1->click();
    });
    Click({"MnVatlieu"}, "MnDNVLieu");
    Click({"MnChon"}, "AllThanh");
    Next<TfrmDnVL>([](TfrmDnVL& list) {
      list.ListBox->setCurrentRow(0);
      list.SpeedButton1->click();
    });
    Click({"MnVatlieu"}, "MnVLthanh");

    // 3. The design code and the two design types, given to the columns and the rafters; the
    // output sections and the section changes.
    Click({"MnThietke", "MnTieuchuanThep"}, "MnTCVN5575");
    const auto type = [this](const char* name, bool column, const char* px, const char* py,
                             const char* depth) {
      return [=, this](TfrmDnTK1& list) {
        Next<TfrmTKVN1>([=, this](TfrmTKVN1& d) {
          d.TypeName->setText(name);
          (column ? d.ColumnKind : d.BeamKind)->click();
          d.InPlaneFactor->setText(px);
          d.OutOfPlaneFactor->setText(py);
          d.SectionIncrease->setText("1.05");
          if (depth) {
            if (!d.HeightGiven->isChecked()) d.HeightGiven->click();
            d.Height->setText(depth);
            // The rafters' plates from the list of the usual thicknesses.
            if (!d.ThicknessesGiven->isChecked()) d.ThicknessesGiven->click();
            d.Thicknesses->setText("6,8,10,12");
          }
          if (!column) Grab(d, "frmTKVN1");
          d.BtnOK->click();
        });
        list.BtnThem->click();
      };
    };
    Next<TfrmDnTK1>([&](TfrmDnTK1& list) {
      type("COT1", true, "1.3", "0.334", nullptr)(list);
      type("KEO1", false, "1", "0.25", "0.5")(list);
      list.ListBox->setCurrentRow(0);
      Grab(list, "frmDnTK1");
      list.SpeedButton1->click();
    });
    Click({"MnThietke"}, "MnDnTKThep");
    for (const auto& [bars, row] : {std::pair{std::vector<int>{1, 4}, 0},
                                    std::pair{std::vector<int>{2, 3}, 1}}) {
      Select(bars);
      Next<TfrmDnTK1>([row](TfrmDnTK1& list) {
        list.ListBox->setCurrentRow(row);
        list.SpeedButton1->click();
      });
      Click({"MnThietke"}, "MnTKThanh1");
    }
    for (const auto& [bars, sections, changes] :
         {std::tuple{std::vector<int>{1, 4}, 3, 1}, std::tuple{std::vector<int>{2, 3}, 5, 2}}) {
      Select(bars);
      Next<BarCountForm>([sections](BarCountForm& d) {
        d.Count->setValue(sections);
        d.BtnOK->click();
      });
      Click({"MnPTdacbiet"}, "MnMCThanh");
      Select(bars);
      Next<BarCountForm>([changes](BarCountForm& d) {
        d.Count->setValue(changes);
        d.BtnOK->click();
      });
      Click({"MnPTdacbiet"}, "MnChangeTD");
    }

    // 4. The allowed displacements.
    Next<TFrmChuyenViChoPhep>([this](TFrmChuyenViChoPhep& d) {
      d.Ed_CVNgang->setText("5");
      d.ed_CVDung->setText("10");
      Grab(d, "FrmChuyenViChoPhep");
      d.BtnOK->click();
    });
    Click({"MnPTdacbiet"}, "MnChuyenViChoPhep");

    // 5. The four load cases, the number typed only for the first.
    Next<TfrmTHTai>([this](TfrmTHTai& d) {
      EXPECT_EQ(d.EditTHT->text().toStdString(), "1");
      for (int kind : {0, 1, 3, 4}) {
        d.cbTentai->setCurrentIndex(kind);
        d.BitBtThem->click();
      }
      Grab(d, "frmTHTai");
      d.BtnOK->click();
    });
    Click({"MnTaitrong"}, "MnTruonghoptai");
    ASSERT_EQ(Model().LoadCaseCount, 4);
    EXPECT_EQ(Model().LoadCases[3].Name, "GIOX=>");
    // The loads of each case.
    BarLoad<TfrmTTBT>({1, 2, 3, 4}, 1, "MnTTTLBT", [](TfrmTTBT& d) {
      d.Edit1->setText("0");
      d.Edit2->setText("0");
      d.Edit3->setText("-1.1");
    });
    BarLoad<TfrmTTPB>({2, 3}, 1, "MnTTPBD", [](TfrmTTPB& d) { d.Edit7->setText("-0.1"); });
    BarLoad<TfrmTTPB>({2, 3}, 2, "MnTTPBD", [](TfrmTTPB& d) { d.Edit7->setText("-0.234"); });
    Next<TfrmDNGio>([](TfrmDNGio& d) {
      d.ComboBox1->setCurrentIndex(1);  // II
      d.ComboBox2->setCurrentIndex(1);  // B
      d.ComboBox3->setCurrentIndex(1);  // terrain B
      d.Edit1->setText("1.2");
      d.BtnOK->click();
    });
    Click({"MnTaitrong", "MnDNTai"}, "MnDNTaiGio");
    Wind({1}, 3, true, "0.8");
    Wind({2}, 3, false, "0.6");
    Wind({3}, 3, false, "0.4");
    Wind({4}, 3, true, "0.5");
    Wind({1}, 4, true, "-0.5");
    Wind({2}, 4, false, "0.4");
    Wind({3}, 4, false, "0.6");
    Wind({4}, 4, true, "-0.8");
    // The combinations by the cases' kinds, as the table proposes them.
    Next<TfrmSlTentai>([](TfrmSlTentai& d) {
      EXPECT_EQ(d.lstht->count(), 4);
      d.btDongy->click();
    });
    Click({"MnTaitrong", "MnTohop"}, "MnTenTHT");

    // 6. The joints: the knees and the ridge, then the bases.
    for (const auto& [nodes, code] :
         {std::pair{std::vector<int>{2, 5}, 3}, std::pair{std::vector<int>{3}, 2}}) {
      Select({}, nodes);
      Next<TfrmLKThanh>([this, code](TfrmLKThanh& d) {
        for (int row = 0; row < d.ListBox1->count(); ++row)
          if (kOfferedBarConnections[static_cast<std::size_t>(row)] == code)
            d.ListBox1->setCurrentRow(row);
        d.ListBox1Click();
        if (code == 3) Grab(d, "frmLKThanh");
        d.SpeedButton1->click();
      });
      Click({"MnLienKet", "MnTCVN"}, "MnLkThanh");
    }
    Select({}, {1, 4});
    Next<TfrmLKCot>([this](TfrmLKCot& d) {
      EXPECT_EQ(d.ComboBox2->currentIndex(), 24 - 22) << "the base that fits a fixed support";
      for (int i = 0; i < d.ComboBox1->count(); ++i)
        if (d.ComboBox1->itemText(i).contains("200")) d.ComboBox1->setCurrentIndex(i);
      Grab(d, "frmLKCot");
      d.BtnOK->click();
    });
    Click({"MnLienKet", "MnTCVN"}, "MnLkCot");

    // The bolts: high-strength, their tension strength.
    Next<TfrmTSBulong>([this](TfrmTSBulong& d) {
      EXPECT_EQ(d.ComboBox1->currentIndex(), 2) << "high-strength bolts";
      d.Edit4->setText("56000");
      Grab(d, "frmTSBulong");
      d.SpeedButton1->click();
    });
    Click({"MnLienKet", "MnTCVN"}, "MnTsoBuLong");

    // File > Save As: the model in its folder.
    const std::string model = (folder / "portal.vef").string();
    Next<TfmOpen>([&model](TfmOpen& d) {
      d.edFileName->setText(QString::fromStdString(model));
      d.bbOK->click();
    });
    Click({"MnTep"}, "FileSaveAsItem");
    ASSERT_TRUE(fs::exists(model));
    // The main window as the guide shows it: the frame in its plane.
    Grab(f, "main-window");

    // 7. Analyze > Run, every step asked for; the progress window shows the end of the run.
    std::vector<std::string> lines;
    PrepareRunOptions() = [this, &lines](TfrmLuachon& d) {
      // The progress window as the options' OK opens it: with the options' hooks (the run saves
      // the model once its journal keeps the earlier run's files).
      d.showProgress = [this, &lines, &d] {
        TfrmTiendo progress(nullptr, d.ProgressHooks());
        progress.SetModelBeforeRun(&d.BeforeRun());
        progress.show();
        progress.FormActivate();
        for (int i = 0; i < progress.ListBox1->count(); ++i)
          lines.push_back(progress.ListBox1->item(i)->text().toStdString());
        Grab(progress, "frmTiendo");
        progress.Bt_Nhan->click();
      };
    };
    Next<TfrmLuachon>([this](TfrmLuachon& d) {
      for (QCheckBox* box : {d.Ck_KieuTinhToan, d.Ck_ToHop, d.Ck_TkeKtra, d.Ck_TinhLK,
                             d.Ck_XuatBV, d.Ck_ODTT, d.Ck_ODCB})
        if (!box->isChecked()) box->click();
      d.Ed_SoLanLap->setValue(5);
      Grab(d, "frmLuachon");
      d.BtnOK->click();
    });
    Click({"MnPhanTich"}, "MnTinh");

    // The results: the moments of the dead load with their values, which stand clear of the
    // diagrams' hatching at the knees and the ridge.
    Click({"MnKetqua"}, "MnKQNoiluc");
    ASSERT_TRUE(f.InResultsMode());
    Next<TfrmPATai>([](TfrmPATai& d) {
      d.ComboBox1->setCurrentIndex(1);  // M3
      d.ListBox1->setCurrentRow(0);
      d.chGtbd->setChecked(true);
      d.btDongy->click();
    });
    f.Item("mnBdNLThanh")->trigger();
    f.Graph[1]->repaint();
    Grab(f, "moments");
    f.Item("MnReturn")->trigger();

    // The model and the run's log beside the pictures, to compare with the example.
    fs::copy_file(model, fs::path(VEK_BUILD_DIR) / "first-frame" /
                             (std::string("portal-") + (english ? "en" : "vi") + ".vef"),
                  fs::copy_options::overwrite_existing);
    WriteBytes(fs::path(VEK_BUILD_DIR) / "first-frame" /
                   (std::string("run-") + (english ? "en" : "vi") + ".txt"),
               [&lines] {
                 std::string all;
                 for (const std::string& l : lines) all += l + "\n";
                 return all;
               }());
    // 8. What the results show: accepted, every joint computed, the sheet drawn.
    std::string log;
    for (const std::string& l : lines) log += l + "\n";
    SCOPED_TRACE(log);
    // The run's own lines are the libraries', in Vietnamese whatever the window's language.
    EXPECT_NE(log.find("Kết cấu thoả mãn điều kiện"), std::string::npos);
    for (const char* word : {"CHƯA TÍNH", "KHÔNG ĐẠT", "not computed", "not satisfied"})
      EXPECT_EQ(log.find(word), std::string::npos) << word;
    EXPECT_TRUE(fs::exists(folder / "portal.dxf"));
    EXPECT_TRUE(sink->messages.empty()) << sink->messages.front();
  }
}

}  // namespace
}  // namespace vek::apptest
