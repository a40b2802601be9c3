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
#include "common/texts.h"
#include "common/ui/untranslation.h"
#include "common/ui/vekdialog.h"
#include "common/vekini.h"
#include "common/userfiles.h"
#include "view/graph3d.h"

namespace vek {

namespace {
// Writes the language into "Vek.ini"; a file that cannot be written keeps the switch for this run.
void StoreLanguage(const char* value) {
  LanguageHeld() = !WriteVekIniKey(WritableConfigFile(kVekIni), "MAUSAC", "NGONNGU", value);
}
}  // namespace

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
  SwitchLanguage(kTableVietnamese, kLanguageVietnamese);
  StoreLanguage("VIET");
}

void TMainForm::MnAnhClick() {
  SwitchLanguage(kTableEnglish, kLanguageEnglish);
  StoreLanguage("ANH");
}

void TMainForm::helpClick() { OpenHelpWindow(this, 0); }

void TMainForm::gettingStartedClick() { OpenHelpWindow(this, kGettingStartedTopic); }

}  // namespace vek
