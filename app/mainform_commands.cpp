// The main window's bars built from the command table, the key dispatch of the menu bars, the
// opening handlers of the model menu bar's submenus and the model-editing commands.
#include <QAction>
#include <QDockWidget>
#include <QEvent>
#include <QGridLayout>
#include <QHash>
#include <QKeySequence>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>
#include <string>

#include "app/childwin.h"
#include "app/commandtable.h"
#include "app/icons.h"
#include "app/mainform.h"
#include "common/messagesink.h"
#include "common/texts.h"
#include "common/ui/untranslation.h"
#include "input/bardivision.h"
#include "input/barkindcommands.h"
#include "input/definitionlist.h"
#include "input/mnbient.h"
#include "input/mnchangetietdien.h"
#include "input/mnchiapt.h"
#include "input/mnchuyenvichophep.h"
#include "input/mncopypt.h"
#include "input/mncsngam.h"
#include "input/mndkbnut.h"
#include "input/mndnkt1.h"
#include "input/mndntk1.h"
#include "input/mndnvl.h"
#include "input/mnheluoi.h"
#include "input/mnlkcot.h"
#include "input/mnlkcung.h"
#include "input/mnlkdh.h"
#include "input/mnlkthanh.h"
#include "input/mnmcthanh.h"
#include "input/mnmovepoi.h"
#include "input/mntrucdp.h"
#include "input/mntruckt.h"
#include "input/mntsbl.h"
#include "input/mntsbln.h"
#include "input/mntshan.h"
#include "input/mntvkc.h"
#include "input/mntvki1.h"
#include "input/mntvki2.h"
#include "loads/frm_dncautruc.h"
#include "loads/frm_tudongtruyentaicautruc.h"
#include "loads/loadcases.h"
#include "loads/mncvnut.h"
#include "loads/mndngio.h"
#include "loads/mnslnhomtai.h"
#include "loads/mnsltentai.h"
#include "loads/mnsltohop.h"
#include "loads/mnthtai.h"
#include "loads/mnttbt.h"
#include "loads/mnttgio.h"
#include "loads/mnttht.h"
#include "loads/mnttmai.h"
#include "loads/mnttnut.h"
#include "loads/mnttpb.h"
#include "loads/mntttt.h"
#include "model/globalmodel.h"
#include "model/modelupkeep.h"
#include "model/structurecodes.h"
#include "view/graph3d.h"
#include "view/mndim.h"
#include "view/mnnetve.h"

namespace vek {

namespace {

// Status texts of the commands.
constexpr int kTextLibrary = 1231;
constexpr int kTextGrid = 1232;
constexpr int kTextMeasure = 1233;
constexpr int kTextCopy = 1235;
constexpr int kTextDivide = 1236;
constexpr int kTextMerge = 1237;
constexpr int kTextMove = 1238;
constexpr int kTextFixedDepth = 1240;
constexpr int kTextMaterialDefine = 1241;
constexpr int kTextMaterialAssign = 1242;
constexpr int kTextSupports = 1250;
constexpr int kTextRigidZones = 1251;
constexpr int kTextLocalAxes = 1252;
constexpr int kTextReleases = 1253;
constexpr int kTextSections = 1254;
constexpr int kTextLoadCases = 1255;
constexpr int kTextWindDefine = 1256;
constexpr int kTextSelfWeight = 1258;
constexpr int kTextPointLoads = 1259;
constexpr int kTextUniformLoads = 1260;
constexpr int kTextTrapezoidalLoads = 1261;
constexpr int kTextWindLoads = 1262;
constexpr int kTextNodeLoads = 1263;
constexpr int kTextSupportDisplacements = 1264;
constexpr int kTextCombinationNames = 1268;
constexpr int kTextCombinationGroups = 1269;
constexpr int kTextCombinationDirect = 1270;
constexpr int kTextDesignAssign = 1272;
constexpr int kTextDesignDefine = 1274;
constexpr int kTextArchAxes = 1278;
constexpr int kTextDrawingLayers = 1283;
// Questions before a problem switch that empties the definitions of the other kind.
constexpr int kTextDropCheckDefs = 1296;
constexpr int kTextDropDesignDefs = 1297;
constexpr int kTextCraneBarsMade = 5006;
constexpr int kTextRestraintsGiven = 5007;
constexpr int kTextRestraintsTaken = 5008;

const CommandRow* FindRow(const QString& name) {
  for (const CommandRow& r : CommandTable())
    if (name == QLatin1String(r.name)) return &r;
  return nullptr;
}

// The bar (TBToolbar1, TBToolbar3, TBToolbar2, Tw97, MainForm) a row lies in.
QString BarOf(const CommandRow& row) {
  const CommandRow* r = &row;
  while (const CommandRow* up = FindRow(QLatin1String(r->parent))) r = up;
  return QLatin1String(r->parent);
}

// Keeps a widget or action of a command the window does not have yet disabled, whoever enables it.
class KeepDisabled : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() == QEvent::EnabledChange)
      if (auto* w = qobject_cast<QWidget*>(watched); w && w->isEnabled()) w->setEnabled(false);
    return QObject::eventFilter(watched, e);
  }
};

void KeepActionDisabled(QAction* a) {
  a->setEnabled(false);
  QObject::connect(a, &QAction::enabledChanged, a, [a](bool on) {
    if (on) a->setEnabled(false);
  });
}

bool AnySelected(const auto& list) {
  for (const auto& x : list)
    if (x.Selected) return true;
  return false;
}

// The frame of most dialog commands: the status text (0 none) while the dialog is up; after OK
// the views are repainted and the editing tool window refreshed.
void RefreshAfterOk(TMainForm& f, int statusText, bool (*dialog)(QWidget*)) {
  if (statusText) f.SetStatusText(GetText(statusText));
  const bool ok = dialog(&f);
  if (statusText) f.SetStatusText("");
  if (ok) {
    f.Redraw();
    f.KiemtraTool97();
  }
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Building the bars.

void TMainForm::BuildCommandBars() {
  auto* bars = new QWidget(this);
  auto* barsLayout = new QVBoxLayout(bars);
  barsLayout->setContentsMargins(0, 0, 0, 0);
  barsLayout->setSpacing(0);
  TBToolbar1 = new QMenuBar(bars);
  TBToolbar1->setObjectName("TBToolbar1");
  TBToolbar3 = new QMenuBar(bars);
  TBToolbar3->setObjectName("TBToolbar3");
  barsLayout->addWidget(TBToolbar1);
  barsLayout->addWidget(TBToolbar3);
  setMenuWidget(bars);

  TBToolbar2 = new QToolBar(this);
  TBToolbar2->setObjectName("TBToolbar2");
  TBToolbar2->setMovable(false);
  TBToolbar2->setIconSize(QSize(24, 24));
  TBToolbar2->setToolButtonStyle(Qt::ToolButtonIconOnly);
  addToolBar(Qt::TopToolBarArea, TBToolbar2);

  Tw97 = new QDockWidget(this);
  Tw97->setObjectName("Tw97");
  Tw97->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
  auto* panel = new QWidget(Tw97);
  auto* grid = new QGridLayout(panel);
  grid->setContentsMargins(2, 2, 2, 2);
  grid->setSpacing(1);
  int gridIndex = 0;
  auto* keepDisabled = new KeepDisabled(this);

  QHash<QString, QWidget*> owners{{"TBToolbar1", TBToolbar1},
                                  {"TBToolbar3", TBToolbar3},
                                  {"TBToolbar2", TBToolbar2},
                                  {"MainForm", this}};
  auto icon = [this](const char* kind) {
    const QString k = QLatin1String(kind);
    if (k == "std:new") return style()->standardIcon(QStyle::SP_FileIcon);
    if (k == "std:open") return style()->standardIcon(QStyle::SP_DialogOpenButton);
    if (k == "std:save") return style()->standardIcon(QStyle::SP_DialogSaveButton);
    if (k == "std:help") return style()->standardIcon(QStyle::SP_DialogHelpButton);
    if (k == "std:exit") return style()->standardIcon(QStyle::SP_DialogCloseButton);
    if (k.startsWith("T:")) return ToolIcon(QStringLiteral("T:") + QString::fromUtf8(kind + 2));
    return ToolIcon(k);
  };

  for (const CommandRow& r : CommandTable()) {
    const QString text = TaggedText(r.textId, r.text);
    const bool pending = (r.flags & kCmdPending) != 0;
    const bool neverEnabled = pending || (r.flags & kCmdDisabled) != 0;
    const CommandHandler handler = r.handler;
    if (QLatin1String(r.parent) == QLatin1String("Tw97")) {
      auto* b = new QToolButton(panel);
      b->setObjectName(r.name);
      b->setIcon(icon(r.icon));
      b->setIconSize(QSize(24, 24));
      b->setAutoRaise(true);
      b->setToolTip(text);
      const QString name = QLatin1String(r.name);
      if (name.startsWith("SBt")) SBt[static_cast<std::size_t>(name.mid(3).toInt())] = b;
      if (handler) connect(b, &QToolButton::clicked, this, [this, handler] { (this->*handler)(); });
      if (neverEnabled) {
        b->setEnabled(false);
        b->installEventFilter(keepDisabled);
      }
      if (r.flags & kCmdHidden) {
        b->hide();
        continue;
      }
      grid->addWidget(b, gridIndex / 2, gridIndex % 2);
      ++gridIndex;
      continue;
    }
    QWidget* owner = owners.value(QLatin1String(r.parent));
    if (!owner) continue;
    QAction* a = nullptr;
    switch (r.kind) {
      case CommandKind::Submenu: {
        auto* m = new QMenu(text, this);
        m->setObjectName(r.name);
        owner->addAction(m->menuAction());
        owners.insert(QLatin1String(r.name), m);
        if (handler) connect(m, &QMenu::aboutToShow, this, [this, handler] { (this->*handler)(); });
        a = m->menuAction();
        break;
      }
      case CommandKind::Separator: {
        a = new QAction(this);
        a->setSeparator(true);
        a->setObjectName(r.name);
        owner->addAction(a);
        break;
      }
      case CommandKind::Item:
      case CommandKind::Button: {
        a = new QAction(this);
        a->setObjectName(r.name);
        if (r.kind == CommandKind::Button) {
          a->setToolTip(text);
          a->setIcon(icon(r.icon));
        } else {
          a->setText(text);
        }
        if (*r.key) {
          a->setShortcut(QKeySequence(QString::fromLatin1(r.key)));
          // The menu bars' keys go through RunKey; the window's own actions answer directly.
          if (owner != this) a->setShortcutContext(Qt::WidgetShortcut);
        }
        a->setCheckable((r.flags & kCmdCheckable) != 0);
        owner->addAction(a);
        if (handler) connect(a, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
        break;
      }
    }
    // The window's own actions are never shown anyway; a hidden action would not take its key.
    if ((r.flags & kCmdHidden) && owner != this) a->setVisible(false);
    if (neverEnabled) KeepActionDisabled(a);
  }
  grid->setRowStretch(grid->rowCount(), 1);
  Tw97->setWidget(panel);
  addDockWidget(Qt::RightDockWidgetArea, Tw97);
  TBToolbar3->hide();

  // One shortcut per key of the menu bars, for the whole main window.
  QStringList keys;
  for (const CommandRow& r : CommandTable()) {
    const QString bar = BarOf(r);
    if (*r.key && (bar == "TBToolbar1" || bar == "TBToolbar3") && !keys.contains(r.key))
      keys.push_back(QLatin1String(r.key));
  }
  for (const QString& k : keys) {
    auto* s = new QShortcut(QKeySequence(k), this);
    s->setObjectName(QStringLiteral("Key ") + k);
    s->setContext(Qt::WindowShortcut);
    const QKeySequence seq(k);
    connect(s, &QShortcut::activated, this, [this, seq] { RunKey(seq); });
  }

  MnTep = findChild<QMenu*>("MnTep");
  recentSeparator_ = Item("MRUSeparator2");
  QAction* lock = Item("BtKhoa");
  lock->setIcon(unlockedIcon_);
  lock->setProperty("ImageIndex", 31);
  if (QToolButton* b = findChild<QToolButton*>("TB_ChonTD")) b->setEnabled(false);
  LabelTHT = new QLabel(TBToolbar2);
  LabelTHT->setObjectName("LabelTHT");
  LabelTHT->setContentsMargins(8, 0, 8, 0);
  TBToolbar2->addWidget(LabelTHT);
  for (QAction* a : TBToolbar2->actions())
    if (QWidget* w = TBToolbar2->widgetForAction(a)) w->installEventFilter(this);
  for (const char* name : ModelCommandGroupNames()) modelGroup_.push_back(Item(name));
  SetUpDetailDialogs();
  for (const char* name : {"BtSodoKC", "btBdtkDam", "btBdTai", "btBdChuyenVi", "BtAnimate",
                           "btbdPhanLuc", "btBdNLThanh", "btBdtkCot"})
    resultButtons_.push_back(Item(name));
}

void TMainForm::ShowUntaggedTexts() {
  const bool english = LanguageCode == kLanguageEnglish;
  for (const CommandRow& r : CommandTable()) {
    if (r.textId != 0 || !r.english) continue;
    const QString text = QString::fromUtf8(english ? r.english : r.text);
    if (QLatin1String(r.parent) == QLatin1String("Tw97")) {
      if (auto* b = findChild<QToolButton*>(r.name)) b->setToolTip(text);
    } else if (QAction* a = Item(r.name)) {
      if (r.kind == CommandKind::Button) a->setToolTip(text);
      else a->setText(text);
    }
  }
}

bool TMainForm::RunKey(const QKeySequence& key) {
  const QString bar = InResultsMode() ? QStringLiteral("TBToolbar3") : QStringLiteral("TBToolbar1");
  for (const CommandRow& r : CommandTable()) {
    if (!*r.key || QKeySequence(QString::fromLatin1(r.key)) != key || BarOf(r) != bar) continue;
    QAction* a = findChild<QAction*>(r.name);
    if (!a || !a->isVisible()) continue;
    // The submenus on the way, from the bar down: each opens (its handler sets its items) and
    // must be enabled.
    QList<const CommandRow*> path;
    for (const CommandRow* up = FindRow(QLatin1String(r.parent)); up;
         up = FindRow(QLatin1String(up->parent)))
      path.prepend(up);
    bool enabled = true;
    for (const CommandRow* sub : path) {
      if (sub->handler) (this->*(sub->handler))();
      if (QAction* s = Item(sub->name); !s || !s->isEnabled()) enabled = false;
    }
    if (!enabled || !a->isEnabled()) continue;
    a->trigger();
    return true;
  }
  return false;
}

void TMainForm::SetEnabled(const char* name, bool on) {
  if (QAction* a = Item(name)) a->setEnabled(on);
}

bool TMainForm::RunDialogCommand(int statusText, const std::function<bool()>& dialog) {
  if (statusText) SetStatusText(GetText(statusText));
  const bool ok = dialog();
  if (statusText) SetStatusText("");
  return ok;
}

void TMainForm::ZoomOpenViews() {
  const auto views = ViewWindows();
  if (views.isEmpty()) Bt1CuasoClick();
  if (ViewWindows().size() >= 2) {
    for (std::size_t n : {1u, 2u})
      if (Graph[n]) Graph[n]->ZoomToFit(20);
  } else if (TGraph3D* g = Graph[Program().ActiveView == 2 ? 2 : 1]) {
    g->ZoomToFit(20);
  }
}

void TMainForm::SetCombinationMarks() {
  const auto mode = Model().CombinationMode;
  Item("MnTenTHT")->setChecked(mode == kCombinationByKind);
  Item("MnNhomTHT")->setChecked(mode == kCombinationLoadGroups);
  Item("MnNhapTHT")->setChecked(mode == kCombinationUser);
}

// ---------------------------------------------------------------------------------------------
// Opening handlers.

void TMainForm::MnSodoClick() {
  const TModel& m = Model();
  const bool bar = AnySelected(m.Bars);
  for (const char* name : {"MnXoaPTThanh", "MnCopyThanh", "MnChiaThanh", "MnGopPT"})
    SetEnabled(name, bar);
  SetEnabled("MnMoveNut", AnySelected(m.Nodes));
}

void TMainForm::MnVatlieuClick() {
  const bool bar = AnySelected(Model().Bars);
  SetEnabled("MnVLthanh", bar);
  SetEnabled("MnXoaVLthanh", bar);
}

void TMainForm::MnDKBienClick() {
  const bool node = AnySelected(Model().Nodes);
  SetEnabled("MnBienNutC", node);
  SetEnabled("MnBienNutDH", node);
}

void TMainForm::MnPTdacbietClick() {
  const TModel& m = Model();
  const bool node = AnySelected(m.Nodes), bar = AnySelected(m.Bars);
  SetEnabled("MNGanDiemCK", node);
  SetEnabled("MnXoaDiemCoKet", node);
  for (const char* name : {"MnTrucDP", "MnGPLK", "MnMCThanh", "MnXoaThanhDB", "MnThanhDamCauTruc",
                           "MnChangeTD", "MnThanhDan", "MnThanhKeo", "MnThanhNen", "MnThanhCung"})
    SetEnabled(name, bar);
}

void TMainForm::MnTaitrongClick() {
  const TModel& m = Model();
  const bool L = m.CurrentLoadCase != 0;
  const bool N = AnySelected(m.Nodes), B = AnySelected(m.Bars);
  bool C = false;
  for (const TGraphLine& b : m.Bars) C = C || (b.Selected && b.StartCode == kCraneRunwayBar);
  const bool W = !m.WindZone.empty(), K = !m.Cranes.empty();
  SetEnabled("MnTTNut", L && N);
  if (m.Bars.empty()) {
    for (const char* name : {"MnTTrongSanTuong", "MnTTThanh", "MnTTGio", "MnGanCauTruc"})
      SetEnabled(name, false);
  } else {
    SetEnabled("MnTTrongSanTuong", L && B && !C);
    SetEnabled("MnTTThanh", L && B && !C);
    SetEnabled("MnTTGio", L && B && !C && W);
    SetEnabled("MnGanCauTruc", L && B && C && K);
  }
  SetEnabled("MnTudongdonTai", L);
  SetCombinationMarks();
}

void TMainForm::MnTTThanhClick() { SetEnabled("MnTTGio", Model().TerrainType != 0); }

void TMainForm::MnTohopClick() {
  const bool cases = Model().LoadCaseCount > 0;
  for (const char* name : {"MnTenTHT", "MnNhomTHT", "MnNhapTHT"}) SetEnabled(name, cases);
}

void TMainForm::MnThietkeClick() {
  const TModel& m = Model();
  const bool on = !m.Bars.empty() && AnySelected(m.Bars);
  SetEnabled("MnTKThanh1", on);
  SetEnabled("MnXoaTKThanh", on);
  Item("MnTCVN5575")->setChecked(m.SteelCode != kSteelCodeAiscAsd &&
                                 m.SteelCode != kSteelCodeAiscLrfd);
}

void TMainForm::MnTieuchuanThepClick() {
  const std::uint8_t code = Model().SteelCode;
  if (code != kSteelCodeTcvn5575 && code != kSteelCodeAiscAsd && code != kSteelCodeAiscLrfd) return;
  for (const char* name : {"MnTCVN5575", "MnTCVNKtra"})
    Item(name)->setChecked(code == kSteelCodeTcvn5575);
}

void TMainForm::MnLienKetClick() {
  const bool node = AnySelected(Model().Nodes);
  for (const char* name : {"MnLkCot", "MnLkThanh", "MnXoaLienKet"}) SetEnabled(name, node);
}

void TMainForm::MnTCVNClick() {
  const bool node = AnySelected(Model().Nodes);
  SetEnabled("MnLkCot", node);
  SetEnabled("MnLkThanh", node);
}

void TMainForm::MnKienTrucClick() { SetEnabled("MnTrucKientruc", AnySelected(Model().Bars)); }

void TMainForm::TBSubmenuItem4Click() {
  const bool design = Model().IsDesignProblem != 0;
  Item("MnBaiToanTKe")->setChecked(design);
  Item("MnBaiToanKTra")->setChecked(!design);
}

// ---------------------------------------------------------------------------------------------
// Structure commands.

void TMainForm::MnThuvienKCClick() {
  // A template replaces the model: a modified one is offered for saving first.
  if (!AskSaveFirst()) return;
  SetStatusText(GetText(kTextLibrary));
  const std::uint8_t kind = RunTfrmTVKC(this);
  if (kind == 0) return;
  if (kind == kSideSpanTemplate || kind == kGableTemplate) {
    if (kind == kSideSpanTemplate) RunTfrmTVKI1(this);
    else RunTfrmTVKI2(this);
    ZoomOpenViews();
  }
  Redraw();
  SetStatusText("");
}

void TMainForm::MnHeluoiClick() {
  SetStatusText(GetText(kTextGrid));
  if (RunTfrmHeluoi(this) && Model().Nodes.empty()) ZoomOpenViews();
  const std::string& plane = Model().ModelPlane;
  if (plane.empty()) BtZoom3DClick();
  else RunPlanePreset();
  BtZoomAllClick();
  KiemtraTool97();
  Redraw();
  SetStatusText("");
}

void TMainForm::MnXoaPTThanhClick() {
  XoaPTThanh();
  KiemtraTool97();
}

void TMainForm::MnCopyThanhClick() {
  if (RunDialogCommand(kTextCopy, [this] { return RunTfrmCopyPT(this); }) && Model().Modified) {
    for (TGraphLine& b : Model().Bars) b.Selected = 0;
    Redraw();
  }
  KiemtraTool97();
}

void TMainForm::MnChiaThanhClick() {
  if (RunDialogCommand(kTextDivide, [this] { return RunTFrmChiaPT(this); }) && Model().Modified) {
    for (TGraphLine& b : Model().Bars) b.Selected = 0;
    Redraw();
  }
  KiemtraTool97();
}

void TMainForm::MnMoveNutClick() {
  if (RunDialogCommand(kTextMove, [this] { return RunTfrmMoveNut(this); }) && Model().Modified) {
    for (TGraphPoint& n : Model().Nodes) n.Selected = 0;
    Redraw();
  }
  KiemtraTool97();
}

void TMainForm::MnChiaThanh2Click() {
  DivideBarsAtIntersections();
  Redraw();
  SetStatusText("");
  KiemtraTool97();
}

void TMainForm::mn_ChiaTheoTietDienClick() {
  if (DivideBarsAtSectionStations()) MnXemToanboClick();
  KiemtraTool97();
}

void TMainForm::TB_ChonTDClick() {
  SetMouseMode(mcSelectTD);
  for (TGraphPoint& n : Model().Nodes) n.Selected = 0;
  KiemtraTool97();
}

void TMainForm::MnGopPTClick() {
  SetStatusText(GetText(kTextMerge));
  std::string list;
  for (const TGraphLine& b : Model().Bars)
    if (b.Selected) list += std::to_string(b.Number) + ",";
  if (!list.empty()) list.pop_back();
  if (!list.empty() && list.find(',', 1) != std::string::npos) {
    try {
      if (MergeBars(list)) XoaPTThanh();
    } catch (const std::exception& e) {
      ShowMessageBox(e.what());
    }
  }
  SetStatusText("");
  KiemtraTool97();
}

void TMainForm::MnSapXepNutClick() {
  try {
    RenumberNodesByPosition();
  } catch (const std::exception& e) {
    ShowMessageBox(e.what());
  }
  Redraw();
}

void TMainForm::MnSapXepThanhClick() {
  try {
    RenumberBars();
  } catch (const std::exception& e) {
    ShowMessageBox(e.what());
  }
  Redraw();
}

void TMainForm::MnCSngamClick() { RefreshAfterOk(*this, kTextFixedDepth, RunTfrmCSngam); }

// ---------------------------------------------------------------------------------------------
// Materials, supports and special bars.

void TMainForm::MnDNVLieuClick() {
  if (RunDialogCommand(kTextMaterialDefine, [this] { return RunTfrmDnVL(this, ListCommand::Define); }))
    Redraw();
}

void TMainForm::MnVLthanhClick() {
  if (RunDialogCommand(kTextMaterialAssign, [this] { return RunTfrmDnVL(this, ListCommand::Assign); }))
    Redraw();
  KiemtraTool97();
}

namespace {

// Empties a bar field of the selected bars (and deselects them); Modified when a bar changed.
void ClearBarField(std::string TGraphLine::*field) {
  TModel& m = Model();
  bool changed = false;
  for (TGraphLine& b : m.Bars) {
    if (!b.Selected) continue;
    b.*field = "";
    b.Selected = 0;
    changed = true;
  }
  if (changed) m.Modified = 1;
}

}  // namespace

void TMainForm::MnXoaVLthanhClick() {
  if (Model().Materials.empty()) return;
  ClearBarField(&TGraphLine::Material);
  Redraw();
}

void TMainForm::MnBienNutCClick() {
  if (RunDialogCommand(kTextSupports, [this] { return RunTfrmDKBNut(this); })) Redraw();
  KiemtraTool97();
}

void TMainForm::MnBienNutDHClick() {
  if (RunDialogCommand(kTextSupports, [this] { return RunTfrmLKDH(this); })) Redraw();
  KiemtraTool97();
}

void TMainForm::MnGPLKClick() { RefreshAfterOk(*this, kTextReleases, RunTfrmDKBThanh); }

void TMainForm::MnTrucDPClick() { RefreshAfterOk(*this, kTextLocalAxes, RunTfrmTrucDP); }

void TMainForm::MnMCThanhClick() { RefreshAfterOk(*this, kTextSections, RunTfrmMCThanh); }

void TMainForm::MnChangeTDClick() {
  if (RunDialogCommand(kTextSections, [this] { return RunTfrmChangeTD(this); })) {
    Program().ShowSectionLines = 0;
    Redraw();
    KiemtraTool97();
  }
}

void TMainForm::MnThanhCungClick() { RefreshAfterOk(*this, kTextRigidZones, RunTfrmLKCung); }

void TMainForm::MnChuyenViChoPhepClick() { RunTFrmChuyenViChoPhep(this); }

void TMainForm::MnThanhDamCauTrucClick() {
  const auto& bars = Model().Bars;
  const auto made =
      std::count_if(bars.begin(), bars.end(), [](const TGraphLine& b) { return b.Selected != 0; });
  MakeCraneRunwayBars();
  SetStatusText(GetText(kTextCraneBarsMade) + std::to_string(made));
  Redraw();
  KiemtraTool97();
}

void TMainForm::MnXoaThanhDBClick() {
  ClearSpecialBars();
  Redraw();
}

void TMainForm::MnThanhDanClick() {
  MakeSpecialBars(kTrussBar);
  Redraw();
  KiemtraTool97();
}

void TMainForm::MnThanhKeoClick() {
  MakeSpecialBars(kTensionOnlyBar);
  Redraw();
  KiemtraTool97();
}

void TMainForm::MnThanhNenClick() {
  MakeSpecialBars(kCompressionOnlyBar);
  Redraw();
  KiemtraTool97();
}

namespace {

// The node commands: every selected node gets `set` and is deselected; the model is modified.
// Returns how many nodes got it.
template <typename F>
int ForSelectedNodes(F set) {
  TModel& m = Model();
  int count = 0;
  for (TGraphPoint& n : m.Nodes) {
    if (!n.Selected) continue;
    set(n);
    n.Selected = 0;
    ++count;
  }
  m.Modified = 1;
  return count;
}

}  // namespace

void TMainForm::MNGanDiemCKClick() {
  const int count = ForSelectedNodes([](TGraphPoint& n) { n.DiemCoKet = 1; });
  SetStatusText(GetText(kTextRestraintsGiven) + std::to_string(count));
  Redraw();
  KiemtraTool97();
}

void TMainForm::MnXoaDiemCoKetClick() {
  const int count = ForSelectedNodes([](TGraphPoint& n) { n.DiemCoKet = 0; });
  SetStatusText(GetText(kTextRestraintsTaken) + std::to_string(count));
  Redraw();
  KiemtraTool97();
}

void TMainForm::MnXoaLienKetClick() {
  ForSelectedNodes([](TGraphPoint& n) { n.ConnectionType = 0; });
  Redraw();
  KiemtraTool97();
}

// ---------------------------------------------------------------------------------------------
// Loads and combinations.

void TMainForm::MnTruonghoptaiClick() {
  if (RunDialogCommand(kTextLoadCases, [this] { return EditLoadCases(this); })) {
    LabelTHT->setText(QString::fromStdString(LoadCaseLabelText()));
    Redraw();
    Model().Modified = 1;
    KiemtraTool97();
  }
}

void TMainForm::MnDNTaiGioClick() {
  RunDialogCommand(kTextWindDefine, [this] { return RunTfrmDNGio(this); });
}

void TMainForm::MnDncauTrucClick() { RunTFrmDnCauTruc(this); }

void TMainForm::MnTTTLBTClick() { RefreshAfterOk(*this, kTextSelfWeight, RunTfrmTTBT); }
void TMainForm::MnTTTTClick() { RefreshAfterOk(*this, kTextPointLoads, RunTfrmTTTT); }
void TMainForm::MnTTPBDClick() { RefreshAfterOk(*this, kTextUniformLoads, RunTfrmTTPB); }
void TMainForm::MnTTHTClick() { RefreshAfterOk(*this, kTextTrapezoidalLoads, RunTfrmTTHT); }
void TMainForm::MnTTNut_LucClick() { RefreshAfterOk(*this, kTextNodeLoads, RunTfrmTTNut); }
void TMainForm::MnTTNut_CVClick() { RefreshAfterOk(*this, kTextSupportDisplacements, RunTfrmCVNut); }
void TMainForm::MnTTGioClick() { RefreshAfterOk(*this, kTextWindLoads, RunTfrmTTGio); }
void TMainForm::MnGanCauTrucClick() { RefreshAfterOk(*this, 0, RunTFrmTuDongTruyenTaiCauTruc); }
void TMainForm::MnTTrongSanTuongClick() { RefreshAfterOk(*this, 0, RunTfrmTTMai); }
void TMainForm::MnLkCotClick() { RefreshAfterOk(*this, 0, RunTfrmLKCot); }
void TMainForm::MnLkThanhClick() { RefreshAfterOk(*this, 0, RunTfrmLKThanh); }

void TMainForm::MnTenTHTClick() {
  // Cancel (or Esc) leaves the model as it was (and the marks as they were).
  if (RunDialogCommand(kTextCombinationNames, [this] { return RunTfrmSlTentai(this); }))
    Model().Modified = 1;
  SetCombinationMarks();
}

void TMainForm::MnNhomTHTClick() {
  // Cancel (or Esc) leaves the model as it was (and the marks as they were).
  if (RunDialogCommand(kTextCombinationGroups, [this] { return RunTfrmSlNhomtai(this); }))
    Model().Modified = 1;
  SetCombinationMarks();
}

void TMainForm::MnNhapTHTClick() {
  // Cancel (or Esc) leaves the model as it was (and the marks as they were).
  if (RunDialogCommand(kTextCombinationDirect, [this] { return RunTfrmSlTohop(this); }))
    Model().Modified = 1;
  SetCombinationMarks();
}

// ---------------------------------------------------------------------------------------------
// Design, check, connections, architecture and the problem kind.

void TMainForm::MnTCVN5575Click() {
  TModel& m = Model();
  if (m.SteelCode == kSteelCodeTcvn5575) return;
  m.SteelCode = kSteelCodeTcvn5575;
  Item("MnTCVN5575")->setChecked(true);
  Item("MnTCVNKtra")->setChecked(true);
  m.Modified = 1;
}

void TMainForm::MnDnTKThepClick() {
  if (RunDialogCommand(kTextDesignDefine, [this] { return RunTfrmDnTK1(this, ListCommand::Define); }))
    Redraw();
}

void TMainForm::MnTKThanh1Click() {
  if (RunDialogCommand(kTextDesignAssign, [this] { return RunTfrmDnTK1(this, ListCommand::Assign); }))
    Redraw();
  KiemtraTool97();
}

void TMainForm::MnXoaTKThanhClick() {
  const TModel& m = Model();
  if (m.DesignDefs.empty() && m.TrussDesignDefined == 0) return;
  ClearBarField(&TGraphLine::DesignDef);
  Redraw();
}

void TMainForm::MnDinhNghiaKiemtraClick() {
  if (RunDialogCommand(kTextDesignDefine, [this] { return RunTfrmDnKT1(this, ListCommand::Define); }))
    Redraw();
}

void TMainForm::MnGanTsKtraClick() {
  if (RunDialogCommand(kTextDesignAssign, [this] { return RunTfrmDnKT1(this, ListCommand::Assign); }))
    Redraw();
  KiemtraTool97();
}

void TMainForm::MnXoaKtraClick() {
  if (Model().CheckDefs.empty()) return;
  ClearBarField(&TGraphLine::CheckDef);
  Redraw();
}

void TMainForm::MnTsoDuongHanClick() { RunTfrmTSHan(this); }
void TMainForm::MnTsoBuLongClick() { RunTfrmTSBulong(this); }
void TMainForm::MnTsoBuLongNeoClick() { RunTfrmTSBLNeo(this); }

void TMainForm::MnTrucKientrucClick() {
  if (RunDialogCommand(kTextArchAxes, [this] { return RunTfrmTrucKT(this); })) Redraw();
}

void TMainForm::MnBaiToanTKeClick() {
  TModel& m = Model();
  if (m.IsDesignProblem) return;
  // The check definitions go with the switch: that is asked first.
  if (!m.CheckDefs.empty() && !AskYesNo(GetText(kTextDropCheckDefs))) return;
  m.CheckDefs.clear();
  m.CheckDefsWork.clear();
  m.IsDesignProblem = 1;
  m.Modified = 1;
  Item("MnThietke")->setEnabled(m.ModelLocked == 0);
  Item("MnKtra")->setEnabled(false);
  TBSubmenuItem4Click();
}

void TMainForm::MnBaiToanKTraClick() {
  TModel& m = Model();
  if (!m.IsDesignProblem) return;
  if (!m.DesignDefs.empty() && !AskYesNo(GetText(kTextDropDesignDefs))) return;
  m.DesignDefs.clear();
  m.DesignDefsWork.clear();
  m.IsDesignProblem = 0;
  m.Modified = 1;
  Item("MnThietke")->setEnabled(false);
  Item("MnKtra")->setEnabled(m.ModelLocked == 0);
  TBSubmenuItem4Click();
}

void TMainForm::WindowCascade1Execute() { MdiArea->cascadeSubWindows(); }

// ---------------------------------------------------------------------------------------------
// Text reports of the results menu bar.

void TMainForm::mnbcChviClick() { OpenReport(".cvi"); }
void TMainForm::mnbcChviTHClick() { OpenReport(".thc"); }
void TMainForm::mnBcPlucClick() { OpenReport(".pl"); }
void TMainForm::mnBcPlucTHClick() { OpenReport(".thp"); }
void TMainForm::mnBcNlLhanhClick() { OpenReport(".nlt"); }
void TMainForm::mnBcNLTHThanhClick() { OpenReport(".th"); }
void TMainForm::MnBCTKDamClick() { OpenReport(".ktd"); }
void TMainForm::MnBCTKCotClick() { OpenReport(".ktc"); }

// ---------------------------------------------------------------------------------------------
// Measure and drawing layers.

void TMainForm::MnDimClick() {
  SetStatusText(GetText(kTextMeasure));
  bool measure = false;
  if (!RunTfrmDim(this, measure)) {
    SetStatusText("");
    return;
  }
  if (measure) {
    // The distance is picked in a view; the status text stays.
    SetMouseMode(mcDim);
    return;
  }
  Model().Display.DimNodes.clear();
  Redraw();
  SetStatusText("");
}

void TMainForm::MnThamSoBVClick() {
  RunDialogCommand(kTextDrawingLayers, [this] { return RunTfrmNetVe(this); });
}


}  // namespace vek
