// VEK2005: the splash window while the program starts, the main window, and the message loop
// until the main window closes. A model file given as the one argument opens as a recent file;
// "--run" and a model file run that model without a window (app/batchrun.h).
#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QScreen>
#include <QThread>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "app/batchrun.h"
#include "app/frmrun.h"
#include "app/mainform.h"
#include "common/ui/dtopen.h"
#include "common/ui/qtmessagesink.h"
#include "common/ui/standardfolders.h"
#include "common/ui/untranslation.h"

namespace {
// The splash stays at least this long, so that it can be seen on a fast machine.
constexpr int kSplashMilliseconds = 1200;

constexpr const char* kUsage =
    "Usage: VEK2005 [<model.vef>]\n"
    "       VEK2005 --run <model.vef> [<passes>]\n"
    "--run runs the model without a window (passes: a whole number; 0 or none keeps the model's\n"
    "run options), saves it and writes the run log to standard output. Exit status: 0 the\n"
    "structure accepted by this run, 1 not accepted, 2 the model not opened or not saved, or\n"
    "arguments it does not take.\n";

// The arguments of a run without a window: "--run", the model and, when given, the number of
// passes, a whole number (digits only; 0 keeps the model's own run options).
bool RunArgumentsTaken(int argc, char* argv[]) {
  if (argc != 3 && argc != 4) return false;
  if (argv[2][0] == '\0') return false;
  if (argc == 4) {
    const std::string passes = argv[3];
    if (passes.empty() || passes.size() > 6 ||
        passes.find_first_not_of("0123456789") != std::string::npos)
      return false;
  }
  return true;
}

// A run without a window needs no display: where none is set (over ssh, in cron, on a build
// server) it takes Qt's offscreen platform rather than fail to reach one. A platform the user
// chose stands.
void RunWithoutDisplayOffscreen(int argc, char* argv[]) {
  if (argc < 2 || std::strcmp(argv[1], "--run") != 0) return;
  const auto set = [](const char* name) {
    const char* v = std::getenv(name);
    return v != nullptr && *v != '\0';
  };
  if (set("QT_QPA_PLATFORM") || set("DISPLAY") || set("WAYLAND_DISPLAY")) return;
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
}

}  // namespace

int main(int argc, char* argv[]) {
  // "--help" and a run whose arguments do not do end at once, before any display is reached.
  if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  const bool batch = argc >= 2 && std::strcmp(argv[1], "--run") == 0;
  const int given = argc;
  if (batch && !RunArgumentsTaken(argc, argv)) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  RunWithoutDisplayOffscreen(argc, argv);
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("VEK"));
  vek::UseStandardUserFolders();
  if (batch) {
    // Qt takes out the options it knows (-style, -platform, ...): a run never opens a window.
    const QStringList args = QApplication::arguments();
    if (args.size() != given) {
      std::fputs(kUsage, stderr);
      return 2;
    }
    return vek::RunModelWithoutWindow(QFileInfo(args[2]).absoluteFilePath().toStdString(),
                                      args.size() == 4 ? args[3].toInt() : 0);
  }

  auto splash = std::make_unique<vek::TfrmRun>();
  splash->show();
  splash->repaint();
  QApplication::processEvents();
  QElapsedTimer shown;
  shown.start();

  vek::InstallQtMessageSink();

  int status = 0;
  {
    vek::TMainForm mainForm;
    auto dialog = std::make_unique<vek::TfmOpen>();
    vek::fmOpen = dialog.get();

    while (shown.elapsed() < kSplashMilliseconds) {
      QApplication::processEvents(QEventLoop::AllEvents, 50);
      QThread::msleep(20);
    }
    splash->hide();
    splash.reset();

    // Maximised; without a window manager that maximises, the window still fills the screen.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
      mainForm.setGeometry(screen->availableGeometry());
    mainForm.showMaximized();
    QApplication::processEvents();
    const QStringList args = QApplication::arguments();
    if (args.size() == 2)
      mainForm.MRUListClick(QFileInfo(args[1]).absoluteFilePath().toStdString());
    status = QApplication::exec();
    vek::fmOpen = nullptr;
  }
  vek::FreeTranslationMap();
  return status;
}
