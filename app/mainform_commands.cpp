// The main window's bars built from the command table, the key dispatch of the menu bars and the
// rows of the window's own commands (file, view windows, language, help, lock and results mode).
#include <QAction>
#include <QActionGroup>
#include <QDockWidget>
#include <QEvent>
#include <QGridLayout>
#include <QHash>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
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
#include "model/globalmodel.h"
#include "model/modelupkeep.h"
#include "view/graph3d.h"

namespace vek {

namespace {

// Looks through the whole command table for the row of that name and returns the first match, or
// nullptr when no row has it. The parent walk in SubmenusBeforeKeys ends at the first name that is
// not a row, such as the name of a bar.
const CommandRow* FindRow(const QString& name) {
  for (const CommandRow& r : CommandTable())
    if (name == QLatin1String(r.name)) return &r;
  return nullptr;
}

// Before a key reaches the items that carry it, the submenus on the way to each open as for a
// click (their handlers set the items' states), so the key finds its item as the menu would show
// it. The item's own key then runs it when it is enabled.
class SubmenusBeforeKeys : public QObject {
 public:
  using QObject::QObject;
  // This filter reacts only to a ShortcutOverride sent to the main window, so it runs before the
  // key's own action fires. It finds every row bound to the pressed key, opens that row's submenus
  // on the bar now shown, and then lets the event go on.
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() == QEvent::ShortcutOverride && watched == parent()) {
      // Builds a key sequence from the pressed keys so it can be compared with each row's key
      // text, for example the "F1" of the two help items.
      const QKeySequence key(static_cast<const QKeyEvent*>(e)->keyCombination());
      // Only one menu bar is visible at a time. In results mode that is TBToolbar3; otherwise it
      // is TBToolbar1.
      const QLatin1String bar(static_cast<const TMainForm*>(parent())->InResultsMode()
                                  ? "TBToolbar3"
                                  : "TBToolbar1");
      for (const CommandRow& r : CommandTable()) {
        // Rows with an empty key text have no binding and are skipped, as are rows whose key
        // differs from the one pressed.
        if (!*r.key || QKeySequence(QString::fromLatin1(r.key)) != key) continue;
        // Prepending puts the outermost submenu first. For F1 under Trgip1, the walk stops at
        // Trgip1, whose parent names the bar TBToolbar3.
        QList<const CommandRow*> path;
        // A row whose parent is not itself a row ends up with an empty path and is skipped below,
        // since there is no submenu to open. This covers toolbar buttons and the window's own
        // hidden items.
        for (const CommandRow* up = FindRow(QLatin1String(r.parent)); up;
             up = FindRow(QLatin1String(up->parent)))
          path.prepend(up);
        // Only the items of the menu bar shown.
        if (path.isEmpty() || QLatin1String(path.front()->parent) != bar) continue;
        // Runs the submenu handlers from the outermost menu inward, in the order a mouse would
        // open the menus. These are the same handlers the submenus run on aboutToShow.
        for (const CommandRow* sub : path)
          if (sub->handler) sub->handler();
      }
    }
    // The event is never consumed here, so the matching action's shortcut still fires.
    return QObject::eventFilter(watched, e);
  }
};

// Keeps a widget or action of a command the window does not have yet disabled, whoever enables it.
class KeepDisabled : public QObject {
 public:
  using QObject::QObject;
  // Catches any attempt to re-enable a watched widget and turns it off again. Objects that are not
  // widgets pass through untouched, and the event still goes on to its target.
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() == QEvent::EnabledChange)
      if (auto* w = qobject_cast<QWidget*>(watched); w && w->isEnabled()) w->setEnabled(false);
    return QObject::eventFilter(watched, e);
  }
};

// Applies the same rule to an action through its enabledChanged signal. Disabling again inside the
// slot emits enabledChanged(false), which the lambda ignores, so this does not loop. The
// connection's context is the action, so it is dropped together with the action.
void KeepActionDisabled(QAction* a) {
  a->setEnabled(false);
  QObject::connect(a, &QAction::enabledChanged, a, [a](bool on) {
    if (on) a->setEnabled(false);
  });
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

  // The fixed button bar is placed above the work area.
  TBToolbar2 = new QToolBar(this);
  TBToolbar2->setObjectName("TBToolbar2");
  TBToolbar2->setMovable(false);
  TBToolbar2->setIconSize(QSize(24, 24));
  TBToolbar2->setToolButtonStyle(Qt::ToolButtonIconOnly);
  addToolBar(Qt::TopToolBarArea, TBToolbar2);

  // The dock can be moved or floated but offers no close button.
  Tw97 = new QDockWidget(this);
  Tw97->setObjectName("Tw97");
  Tw97->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
  auto* panel = new QWidget(Tw97);
  auto* grid = new QGridLayout(panel);
  grid->setContentsMargins(2, 2, 2, 2);
  grid->setSpacing(1);
  int gridIndex = 0;
  // A single filter object owned by the window serves every panel button that must stay disabled.
  auto* keepDisabled = new KeepDisabled(this);
  // Installed on the window itself, because shortcut overrides for the window's actions are
  // delivered to the window.
  installEventFilter(new SubmenusBeforeKeys(this));

  QHash<QString, QWidget*> owners{{"TBToolbar1", TBToolbar1},
                                  {"TBToolbar3", TBToolbar3},
                                  {"TBToolbar2", TBToolbar2},
                                  {"MainForm", this}};
  // The sets of choices, by submenu.
  QHash<QString, QActionGroup*> choices;
  // The "std:" kinds use the current style's standard icons. "T:" kinds keep their prefix and read
  // the rest as UTF-8, and any other kind goes to ToolIcon unchanged.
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

  // Rows are built in table order, which is also their order on each bar and menu.
  for (const CommandRow& r : CommandTable()) {
    const QString text = TaggedText(r.textId, r.text);
    const bool pending = (r.flags & kCmdPending) != 0;
    // Pending and disabled rows both stay disabled for the life of the window, whatever later code
    // does.
    const bool neverEnabled = pending || (r.flags & kCmdDisabled) != 0;
    const CommandHandler handler = r.handler;
    // Rows under Tw97 become tool buttons in the dock's grid rather than actions added to an
    // owner.
    if (QLatin1String(r.parent) == QLatin1String("Tw97")) {
      auto* b = new QToolButton(panel);
      b->setObjectName(r.name);
      b->setIcon(icon(r.icon));
      b->setIconSize(QSize(24, 24));
      b->setAutoRaise(true);
      b->setToolTip(text);
      const QString name = QLatin1String(r.name);
      // The number after "SBt" is the slot index, so "SBt15" is stored at SBt[15]. toInt returns 0
      // for text that is not a number.
      if (name.startsWith("SBt")) SBt[static_cast<std::size_t>(name.mid(3).toInt())] = b;
      if (handler) connect(b, &QToolButton::clicked, this, [handler] { handler(); });
      if (neverEnabled) {
        b->setEnabled(false);
        b->installEventFilter(keepDisabled);
      }
      // A hidden button is still created and wired to its handler, but it takes no grid cell.
      if (r.flags & kCmdHidden) {
        b->hide();
        continue;
      }
      // The grid has two columns. Index 0 goes to (0,0), index 1 to (0,1), index 2 to (1,0), and
      // so on.
      grid->addWidget(b, gridIndex / 2, gridIndex % 2);
      ++gridIndex;
      continue;
    }
    // A row whose parent is not yet known as an owner is skipped, along with anything that would
    // hang below it.
    QWidget* owner = owners.value(QLatin1String(r.parent));
    if (!owner) continue;
    QAction* a = nullptr;
    switch (r.kind) {
      // The submenu's handler runs on aboutToShow, so its items' states are set whenever it opens,
      // whether by click or through SubmenusBeforeKeys.
      case CommandKind::Submenu: {
        auto* m = new QMenu(text, this);
        m->setObjectName(r.name);
        owner->addAction(m->menuAction());
        owners.insert(QLatin1String(r.name), m);
        if (handler) connect(m, &QMenu::aboutToShow, this, [handler] { handler(); });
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
      // Items show their text, while buttons show an icon with the text as tooltip. Both can carry
      // a key and a handler.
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
        // The item's key is its one binding in the window: it answers while its bar is shown
        // (the two menu bars carry the same keys and are never shown together).
        if (*r.key) a->setShortcut(QKeySequence(QString::fromLatin1(r.key)));
        // Rows marked as choices under the same parent share one action group, created for the
        // first such row. A group is exclusive by default, so checking one choice unchecks the
        // others.
        a->setCheckable((r.flags & kCmdCheckable) != 0);
        if (r.flags & kCmdChoice) {
          QActionGroup*& set = choices[QLatin1String(r.parent)];
          if (!set) set = new QActionGroup(this);
          set->addAction(a);
        }
        owner->addAction(a);
        if (handler) connect(a, &QAction::triggered, this, [handler] { handler(); });
        break;
      }
    }
    // The window's own actions are never shown anyway; a hidden action would not take its key.
    if ((r.flags & kCmdHidden) && owner != this) a->setVisible(false);
    // Applied after the action is placed in its owner, so nothing done by the owner can leave it
    // enabled.
    if (neverEnabled) KeepActionDisabled(a);
  }
  // A stretching empty row below the last button keeps the buttons packed at the top of the dock.
  grid->setRowStretch(grid->rowCount(), 1);
  Tw97->setWidget(panel);
  addDockWidget(Qt::RightDockWidgetArea, Tw97);
  // The window starts in model mode. InResultsMode reads this bar's visibility.
  TBToolbar3->hide();

  // These lookups by object name need the rows built above.
  MnTep = findChild<QMenu*>("MnTep");
  recentSeparator_ = Item("MRUSeparator2");
  QAction* lock = Item("BtKhoa");
  lock->setIcon(unlockedIcon_);
  // LockPicture reads this property back.
  lock->setProperty("ImageIndex", 31);
  if (QToolButton* b = findChild<QToolButton*>("TB_ChonTD")) b->setEnabled(false);
  // Added after every row, so the label sits at the end of the button bar.
  LabelTHT = new QLabel(TBToolbar2);
  LabelTHT->setObjectName("LabelTHT");
  LabelTHT->setContentsMargins(8, 0, 8, 0);
  TBToolbar2->addWidget(LabelTHT);
  // The window filters the events of each button widget on the bar, including the label just
  // added.
  for (QAction* a : TBToolbar2->actions())
    if (QWidget* w = TBToolbar2->widgetForAction(a)) w->installEventFilter(this);
  // Collected once here so the mode switches can show or hide the whole set.
  for (const char* name : ModelCommandGroupNames()) modelGroup_.push_back(Item(name));
  SetUpDetailDialogs();
  // MnKQNoilucClick shows these buttons and MnReturnClick hides them.
  for (const char* name : {"BtSodoKC", "btBdtkDam", "btBdTai", "btBdChuyenVi", "BtAnimate",
                           "btbdPhanLuc", "btBdNLThanh", "btBdtkCot"})
    resultButtons_.push_back(Item(name));
}

// Only rows with no text id and an English text are handled. Each gets its English text when the
// language is English and its Vietnamese default otherwise. Panel buttons and bar buttons take it
// as a tooltip, and menu items take it as their text.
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

// An unknown name changes nothing.
void TMainForm::SetCommandEnabled(const char* name, bool on) {
  if (QAction* a = Item(name)) a->setEnabled(on);
}

// With no view open, a single view is opened first. With two or more views, both graphs are
// fitted. With one view, only the active view's graph is fitted: view 2 when it is active, view 1
// otherwise.
void TMainForm::ZoomOpenViews() {
  const auto views = ViewWindows();
  if (views.isEmpty()) Bt1CuasoClick();
  // The count is read again because Bt1CuasoClick may have just opened a window, making the
  // earlier list stale.
  if (ViewWindows().size() >= 2) {
    for (std::size_t n : {1u, 2u})
      if (Graph[n]) Graph[n]->ZoomToFit(20);
  } else if (TGraph3D* g = Graph[Program().ActiveView == 2 ? 2 : 1]) {
    g->ZoomToFit(20);
  }
}

// Records that the windows are no longer tiled before cascading them.
void TMainForm::WindowCascade1Execute() {
  tiling_ = Tiling::None;
  MdiArea->cascadeSubWindows();
}

// ---------------------------------------------------------------------------------------------
// The window's own rows.

namespace {

using K = CommandKind;

// Row: parent, name, kind, text id, Vietnamese default, key, handler, flags, picture and, for an
// untagged row, its English text.
const CommandRow kOwnRows[] = {
    {"TBToolbar1", "MnTep", K::Submenu, 500, "Tệp", "", nullptr, 0, ""},
    {"TBToolbar1", "MnXem", K::Submenu, 525, "Xem", "", nullptr, kCmdHidden, ""},
    {"MnTep", "FileNewItem", K::Item, 502, "Tạo tệp mới", "", &OnMainForm<&TMainForm::FileNewItemClick>, 0, ""},
    {"MnTep", "FileOpenItem", K::Item, 504, "Mở tệp đã có", "", &OnMainForm<&TMainForm::FileOpenItemClick>, 0, ""},
    {"MnTep", "FileSaveItem", K::Item, 506, "Ghi tệp", "", &OnMainForm<&TMainForm::FileSaveItemClick>, 0, ""},
    {"MnTep", "FileSaveAsItem", K::Item, 508, "Ghi tệp với tên khác ...", "", &OnMainForm<&TMainForm::FileSaveAsItemClick>, 0, ""},
    {"MnTep", "MnSuatep", K::Item, 510, "Sửa tệp tin", "", &OnMainForm<&TMainForm::MnSuatepClick>, 0, ""},
    {"MnTep", "mnNhapSL", K::Submenu, 511, "Nhập số liệu từ...", "", nullptr, 0, ""},
    {"mnNhapSL", "mnImportVEK", K::Item, 0, "VEK2000", "", &OnMainForm<&TMainForm::mnImportVEKClick>, 0, ""},
    {"mnNhapSL", "MnImportDWG", K::Item, 0, "Autocad2000/R14", "", &OnMainForm<&TMainForm::MnImportDWGClick>, 0, ""},
    {"MnTep", "Ins1", K::Submenu, 519, "In sơ đồ", "", nullptr, 0, ""},
    {"Ins1", "Ramyin1", K::Item, 520, "Ra máy in", "", &OnMainForm<&TMainForm::RamayInClick>, 0, ""},
    {"Ins1", "Ratptinbmp1", K::Item, 521, "Ra tệp tin *.bmp", "", &OnMainForm<&TMainForm::RabmpClick>, 0, ""},
    {"Ins1", "Ratptindxf1", K::Item, 522, "Ra tệp tin *.dxf", "", &OnMainForm<&TMainForm::RadxfClick>, 0, ""},
    {"MnTep", "MRUSeparator1", K::Separator, 0, "", "", nullptr, 0, ""},
    {"MnTep", "MRUSeparator2", K::Separator, 0, "", "", nullptr, 0, ""},
    {"MnTep", "FileExitItem", K::Item, 523, "Thoát khỏi chương trình", "", &OnMainForm<&TMainForm::FileExit1Execute>, 0, ""},
    {"TBToolbar1", "MnTietdien", K::Submenu, 0, "Tiết diện", "", nullptr, kCmdHidden, ""},
    {"TBToolbar1", "MnKetqua", K::Submenu, 652, "Kết quả", "", nullptr, 0, ""},
    {"MnKetqua", "MnKQNoiluc", K::Item, 654, "Nội lực", "", &OnMainForm<&TMainForm::MnKQNoilucClick>, 0, ""},
    {"TBToolbar1", "MnLuaChon", K::Submenu, 656, "Lựa chọn", "", nullptr, 0, ""},
    {"MnLuaChon", "MnCuaSo", K::Submenu, 658, "Cửa sổ", "", nullptr, 0, ""},
    {"MnCuaSo", "Mn1CS", K::Item, 660, "Một cửa sổ", "", &OnMainForm<&TMainForm::Bt1CuasoClick>, 0, ""},
    {"MnCuaSo", "Mn2CS", K::Item, 662, "Hai cửa sổ", "", &OnMainForm<&TMainForm::Bt2CuasoClick>, 0, ""},
    {"MnCuaSo", "MnSapxepCS", K::Submenu, 664, "Sắp xếp cửa sổ", "", nullptr, 0, ""},
    {"MnSapxepCS", "MnXepchong", K::Item, 666, "Xếp chồng", "", &OnMainForm<&TMainForm::WindowCascade1Execute>, 0, ""},
    {"MnSapxepCS", "MnXepngang", K::Item, 668, "Xếp ngang", "", &OnMainForm<&TMainForm::TileHorizontally>, 0, ""},
    {"MnSapxepCS", "MnXepDoc", K::Item, 669, "Xếp dọc", "", &OnMainForm<&TMainForm::TileVertically>, 0, ""},
    {"MnLuaChon", "MnHienThi", K::Item, 671, "Hiển thị", "", &OnMainForm<&TMainForm::BtThamsoClick>, 0, ""},
    {"MnLuaChon", "MnMauSac", K::Item, 673, "Màu sắc", "", &OnMainForm<&TMainForm::BtCauhinhClick>, 0, ""},
    {"MnLuaChon", "MnNgonNgu", K::Submenu, 675, "Ngôn ngữ", "", nullptr, 0, ""},
    {"MnNgonNgu", "MnVietNam", K::Item, 677, "Việt Nam", "", &OnMainForm<&TMainForm::MnVietNamClick>, 0, ""},
    {"MnNgonNgu", "MnAnh", K::Item, 679, "Anh", "", &OnMainForm<&TMainForm::MnAnhClick>, 0, ""},
    {"TBToolbar1", "MnHelp", K::Submenu, 681, "Trợ giúp", "", nullptr, 0, ""},
    {"MnHelp", "help", K::Item, 683, "Trợ giúp theo nội dung", "F1", &OnMainForm<&TMainForm::helpClick>, 0, ""},
    {"MnHelp", "MnFirstFrame", K::Item, 3348, "Hướng dẫn bắt đầu: khung đầu tiên", "", &OnMainForm<&TMainForm::gettingStartedClick>, 0, ""},
    {"MnHelp", "about", K::Item, 684, "Thông tin về chương trình", "", &OnMainForm<&TMainForm::aboutClick>, 0, ""},
    {"TBToolbar3", "Tep", K::Submenu, 700, "Tệp", "", nullptr, 0, ""},
    {"Tep", "InSodo", K::Submenu, 702, "In sơ đồ", "", nullptr, 0, ""},
    {"InSodo", "RamayIn", K::Item, 703, "Ra máy in", "", &OnMainForm<&TMainForm::RamayInClick>, 0, ""},
    {"InSodo", "Rabmp", K::Item, 704, "Ra tệp tin *.bmp", "", &OnMainForm<&TMainForm::RabmpClick>, 0, ""},
    {"InSodo", "Radxf", K::Item, 705, "Ra tệp tin *.dxf", "", &OnMainForm<&TMainForm::RadxfClick>, 0, ""},
    {"Tep", "MnReturn", K::Item, 706, "Trở về", "", &OnMainForm<&TMainForm::MnReturnClick>, 0, ""},
    {"TBToolbar3", "LuaChon", K::Submenu, 795, "Lựa chọn", "", nullptr, 0, ""},
    {"LuaChon", "Cas2", K::Submenu, 797, "Cửa sổ", "", nullptr, kCmdDisabled, ""},
    {"Cas2", "Mtcas1", K::Item, 799, "Một cửa sổ", "", &OnMainForm<&TMainForm::Bt1CuasoClick>, 0, ""},
    {"Cas2", "Haicas1", K::Item, 801, "Hai cửa sổ", "", &OnMainForm<&TMainForm::Bt2CuasoClick>, 0, ""},
    {"Cas2", "Spxpcas1", K::Submenu, 803, "Sắp xếp cửa sổ", "", nullptr, 0, ""},
    {"Spxpcas1", "Cascade1", K::Item, 805, "Xếp chồng", "", &OnMainForm<&TMainForm::WindowCascade1Execute>, 0, ""},
    {"Spxpcas1", "TileHorizontally1", K::Item, 806, "Xếp Ngang", "", &OnMainForm<&TMainForm::TileHorizontally>, 0, ""},
    {"Spxpcas1", "TileVertically1", K::Item, 807, "Xếp Dọc", "", &OnMainForm<&TMainForm::TileVertically>, 0, ""},
    {"LuaChon", "Hinth2", K::Item, 808, "Hiển thị", "", &OnMainForm<&TMainForm::BtThamsoClick>, 0, ""},
    {"LuaChon", "Musc2", K::Item, 810, "Màu sắc", "", &OnMainForm<&TMainForm::BtCauhinhClick>, 0, ""},
    {"TBToolbar3", "Trgip1", K::Submenu, 812, "Trợ giúp", "", nullptr, 0, ""},
    {"Trgip1", "Trgiptheonidung1", K::Item, 814, "Trợ giúp theo nội dung", "F1", &OnMainForm<&TMainForm::helpClick>, 0, ""},
    {"Trgip1", "FirstFrame1", K::Item, 3348, "Hướng dẫn bắt đầu: khung đầu tiên", "", &OnMainForm<&TMainForm::gettingStartedClick>, 0, ""},
    {"Trgip1", "Thngtinvchngtrnh1", K::Item, 815, "Thông tin về chương trình", "", &OnMainForm<&TMainForm::aboutClick>, 0, ""},
    {"TBToolbar2", "BtNew", K::Button, 1100, "Tạo tệp mới", "", &OnMainForm<&TMainForm::BtNewClick>, 0, "std:new"},
    {"TBToolbar2", "BTOpen", K::Button, 1101, "Mở tệp cũ trên đĩa", "", &OnMainForm<&TMainForm::FileOpenItemClick>, 0, "std:open"},
    {"TBToolbar2", "BtSave", K::Button, 1102, "Ghi tệp hiện thời", "", &OnMainForm<&TMainForm::FileSaveItemClick>, 0, "std:save"},
    {"TBToolbar2", "BtSuaTep", K::Button, 1117, "Sửa tệp hiện thời", "", &OnMainForm<&TMainForm::MnSuatepClick>, 0, "edit"},
    {"TBToolbar2", "BtInAn", K::Button, 1129, "In sơ đồ", "", &OnMainForm<&TMainForm::RamayInClick>, 0, "print"},
    {"TBToolbar2", "ToolbarSep971", K::Separator, 0, "", "", nullptr, 0, ""},
    {"TBToolbar2", "Bt1Cuaso", K::Button, 1103, "Một cửa sổ", "", &OnMainForm<&TMainForm::Bt1CuasoClick>, 0, "one"},
    {"TBToolbar2", "Bt2Cuaso", K::Button, 1107, "Hai cửa sổ", "", &OnMainForm<&TMainForm::Bt2CuasoClick>, 0, "two"},
    {"TBToolbar2", "BtZoomAll", K::Button, 1108, "Xem tất cả sơ đồ", "", &OnMainForm<&TMainForm::BtZoomAllClick>, 0, "zoomall"},
    {"TBToolbar2", "BtZoom3D", K::Button, 0, "BtZoom3D", "", &OnMainForm<&TMainForm::BtZoom3DClick>, kCmdHidden, "zoom3d"},
    {"TBToolbar2", "BtZoomXY", K::Button, 0, "BtZoomXY", "", &OnMainForm<&TMainForm::ViewPlaneXY>, kCmdHidden, "zoomxy"},
    {"TBToolbar2", "BtZoomXZ", K::Button, 0, "BtZoomXZ", "", &OnMainForm<&TMainForm::ViewPlaneXZ>, kCmdHidden, "zoomxz"},
    {"TBToolbar2", "BtZoomYZ", K::Button, 0, "BtZoomYZ", "", &OnMainForm<&TMainForm::ViewPlaneYZ>, kCmdHidden, "zoomyz"},
    {"TBToolbar2", "BtZoomUp", K::Button, 0, "BtZoomUp", "", &OnMainForm<&TMainForm::BtZoomUpClick>, kCmdHidden, "zoomup"},
    {"TBToolbar2", "BtZoomDown", K::Button, 0, "BtZoomDown", "", &OnMainForm<&TMainForm::BtZoomDownClick>, kCmdHidden, "zoomdown"},
    {"TBToolbar2", "ToolbarSep972", K::Separator, 0, "", "", nullptr, 0, ""},
    {"TBToolbar2", "BtKhoa", K::Button, 1120, "Thay đổi trạng thái làm việc", "", &OnMainForm<&TMainForm::BtKhoaClick>, 0, "unlock"},
    {"TBToolbar2", "BtAnimate", K::Button, 1124, "Chuyển vị động", "", &OnMainForm<&TMainForm::BtAnimateClick>, 0, "animate"},
    {"TBToolbar2", "ToolbarSep974", K::Separator, 0, "", "", nullptr, 0, ""},
    {"TBToolbar2", "BtThamso", K::Button, 1105, "Hiển thị", "", &OnMainForm<&TMainForm::BtThamsoClick>, 0, "display"},
    {"TBToolbar2", "BtCauhinh", K::Button, 1106, "Thiết lập cấu hình", "", &OnMainForm<&TMainForm::BtCauhinhClick>, 0, "options"},
    {"TBToolbar2", "ToolbarSep975", K::Separator, 0, "", "", nullptr, 0, ""},
    {"TBToolbar2", "TBItem33", K::Button, 1118, "Hướng dẫn sử dụng", "", &OnMainForm<&TMainForm::helpClick>, 0, "help"},
    {"TBToolbar2", "TBItem34", K::Button, 1104, "Thoát|Thoát khỏi chương trình", "", &OnMainForm<&TMainForm::FileExit1Execute>, 0, "std:exit"},
    {"Tw97", "SBt6", K::Button, 1151, "Gán tiết diện cho thanh", "", nullptr, kCmdDisabled, "T:TD"},
    {"Tw97", "SBt15", K::Button, 1165, "Gán thiết kế cho thanh", "", nullptr, kCmdDisabled, "T:TK"},
    {"Tw97", "SBt19", K::Button, 0, "", "", &OnMainForm<&TMainForm::VungNhinClick>, kCmdHidden, "T:3D"},
    // The window's own actions: never shown, but their keys act in the main window.
    {"MainForm", "MnXemToanbo", K::Item, 537, "", "Ctrl+A", &OnMainForm<&TMainForm::MnXemToanboClick>,
     kCmdHidden, ""},
    {"MainForm", "VungNhin", K::Item, 535, "", "Ctrl+V", &OnMainForm<&TMainForm::VungNhinClick>, kCmdHidden,
     ""},
};

}  // namespace

// Hands out the file's static rows, so the span stays valid for the whole run.
std::span<const CommandRow> MainFormCommandRows() { return kOwnRows; }

}  // namespace vek
