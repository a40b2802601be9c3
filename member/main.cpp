// VEKCKIEN: design or check of one welded or rolled I beam or column.
#include <QApplication>
#include <exception>

#include "common/ui/standardfolders.h"
#include "member/frmsltkdam.h"
#include "member/frmthongbao.h"
#include "member/memberrecord.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("VEKKTRAF");
  vek::UseStandardUserFolders();
  vek::member::InstallNoticeSink();
  vek::member::ReadLanguageSetting();
  vek::member::TfrmsltkDam window;
  try {
    vek::member::ReadSteelPlateTable();
    vek::member::BuildRolledSectionTable();
  } catch (const std::exception& e) {
    vek::member::ShowNotice(e.what());
  }
  window.show();
  return QApplication::exec();
}
