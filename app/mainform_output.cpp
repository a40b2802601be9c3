// The commands of both menu bars that leave the model alone: printing and exporting the active
// view, the language of the user interface and the help.
#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include "app/helpwindow.h"
#include "app/icons.h"
#include "app/mainform.h"
#include "common/companion.h"
#include "common/programdir.h"
#include "common/ui/untranslation.h"
#include "common/ui/vekdialog.h"
#include "common/vekini.h"
#include "view/graph3d.h"

namespace vek {

namespace {
// Inserts a new submenu named `name` into `menu` before `before` (at the end when null).
QMenu* InsertSubmenu(QWidget* owner, QMenu* menu, QAction* before, const char* name,
                     const QString& title) {
  auto* sub = new QMenu(title, owner);
  sub->setObjectName(name);
  menu->insertMenu(before, sub);
  return sub;
}

// Writes the language into "Vek.ini"; a file that cannot be written keeps the switch for this run.
void StoreLanguage(const char* value) {
  WriteVekIniKey(ProgramFile(kVekIni), "MAUSAC", "NGONNGU", value);
}
}  // namespace

void TMainForm::BuildOutputItems() {
  struct ItemDef {
    const char* name;
    int id;
    const char* text;
    void (TMainForm::*handler)();
  };
  auto fill = [this](QMenu* menu, std::initializer_list<ItemDef> items) {
    for (const ItemDef& d : items)
      connect(NewItem(menu, d.name, TaggedText(d.id, d.text)), &QAction::triggered, this,
              d.handler);
  };
  // File menus of both bars: the print submenu (before the recent files; first in results).
  fill(InsertSubmenu(this, MnTep, recentSeparator_, "Ins1", TaggedText(519, "In sơ đồ")),
       {{"Ramyin1", 520, "Ra máy in", &TMainForm::RamayInClick},
        {"Ratptinbmp1", 521, "Ra tệp tin *.bmp", &TMainForm::RabmpClick},
        {"Ratptindxf1", 522, "Ra tệp tin *.dxf", &TMainForm::RadxfClick}});
  auto* tep = findChild<QMenu*>("Tep");
  fill(InsertSubmenu(this, tep, tep->actions().value(0), "InSodo", TaggedText(702, "In sơ đồ")),
       {{"RamayIn", 703, "Ra máy in", &TMainForm::RamayInClick},
        {"Rabmp", 704, "Ra tệp tin *.bmp", &TMainForm::RabmpClick},
        {"Radxf", 705, "Ra tệp tin *.dxf", &TMainForm::RadxfClick}});
  // Options: the language.
  fill(InsertSubmenu(this, findChild<QMenu*>("MnLuaChon"), nullptr, "MnNgonNgu",
                     TaggedText(675, "Ngôn ngữ")),
       {{"MnVietNam", 677, "Việt Nam", &TMainForm::MnVietNamClick},
        {"MnAnh", 679, "Anh", &TMainForm::MnAnhClick}});
  // Help, F1 in both bars.
  const auto helpItem = [this](const char* menuName, const char* aboutName, const char* name,
                               int id) {
    auto* menu = findChild<QMenu*>(menuName);
    auto* a = new QAction(TaggedText(id, "Trợ giúp theo nội dung"), this);
    a->setObjectName(name);
    a->setShortcut(QKeySequence(Qt::Key_F1));
    menu->insertAction(Item(aboutName), a);
    connect(a, &QAction::triggered, this, &TMainForm::helpClick);
  };
  helpItem("MnHelp", "about", "help", 683);
  helpItem("Trgip1", "Thngtinvchngtrnh1", "Trgiptheonidung1", 814);
  // Toolbar: print and help.
  connect(Item("BtInAn"), &QAction::triggered, this, &TMainForm::RamayInClick);
  auto* help = new QAction(this);
  help->setObjectName("TBItem33");
  help->setToolTip(TaggedText(1118, "Hướng dẫn sử dụng"));
  help->setIcon(ToolIcon("help"));
  TBToolbar2->insertAction(Item("TBItem34"), help);
  connect(help, &QAction::triggered, this, &TMainForm::helpClick);

  SetHelpHandler([](int topic) { OpenHelpWindow(MainForm, topic); });
}

void TMainForm::RamayInClick() {
  if (TGraph3D* g = ActiveGraph()) g->OutputView(0);
}
void TMainForm::RabmpClick() {
  if (TGraph3D* g = ActiveGraph()) g->OutputView(1);
}
void TMainForm::RadxfClick() {
  if (TGraph3D* g = ActiveGraph()) g->OutputView(2);
}

void TMainForm::MnVietNamClick() {
  SetLanguage(2);
  LanguageCode = 1;
  StoreLanguage("VIET");
}

void TMainForm::MnAnhClick() {
  SetLanguage(1);
  LanguageCode = 2;
  StoreLanguage("ANH");
}

void TMainForm::helpClick() { OpenHelpWindow(this, 0); }

}  // namespace vek
