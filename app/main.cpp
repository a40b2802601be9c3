// VEK2005: the splash window while the program starts, the main window, and the message loop
// until the main window closes. A model file given as the one argument opens as a recent file;
// "--run" and a model file run that model without a window (app/batchrun.h).
#include <QApplication>
#include <QByteArray>
#include <QElapsedTimer>
#include <QScreen>
#include <QString>
#include <QtGlobal>
#include <QThread>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <system_error>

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
    "       VEK2005 --help\n"
    "--run runs the model without a window (passes: 1 to 20, that many from scratch for this run\n"
    "only, not saved with the model; none keeps the model's run options), saves it and writes the\n"
    "run log to standard output. Exit status: 0 everything\n"
    "the run was asked to do done and passed; else the first of: 4 a crane runway beam could not\n"
    "be computed, 1 the members not accepted (or the run failed), 3 joints that fail or were not\n"
    "computed, 5 the drawing not made (one line on standard error for each); 2 the model not\n"
    "opened, open in another window, not writable by this user or not saved, or arguments it does\n"
    "not take. No other option is taken (Qt's -platform, -style, ...: set QT_QPA_PLATFORM or\n"
    "QT_STYLE_OVERRIDE instead).\n";

// The arguments of a run without a window: "--run", the model and, when given, the number of
// passes: 1 to 20 as the run options dialog takes them, digits only (none keeps the model's own
// run options). A count beyond would be written into the model as its run options.
bool RunArgumentsTaken(int argc, char* argv[]) {
  if (argc != 3 && argc != 4) return false;
  if (argv[2][0] == '\0' || argv[2][0] == '-') return false;
  if (argc == 4) {
    const std::string passes = argv[3];
    if (passes.empty() || passes.size() > 2 || (passes.size() > 1 && passes[0] == '0') ||
        passes.find_first_not_of("0123456789") != std::string::npos || std::stoi(passes) < 1 ||
        std::stoi(passes) > 20)
      return false;
  }
  return true;
}

// The window takes no option; its first argument is the model it opens.
bool WindowArgumentsTaken(int argc, char* argv[]) {
  for (int i = 1; i < argc; ++i)
    if (argv[i][0] == '-') return false;
  return true;
}

// A path given on the command line made absolute, its bytes as they stand.
std::string AbsolutePathBytes(const char* given) {
  std::error_code ec;
  const std::filesystem::path absolute = std::filesystem::absolute(given, ec);
  return ec ? std::string(given) : absolute.lexically_normal().string();
}

// Whatever was written to standard output reached it.
bool WrittenToStandardOutput() {
  std::cout.flush();
  return std::fflush(stdout) == 0 && !std::ferror(stdout) && std::cout.good();
}

// Qt's messages of a run without a window, but for its notes on the user's run-time folder
// ("QStandardPaths: XDG_RUNTIME_DIR not set, ..."), which a run never uses: over ssh or in cron
// none is set, and the run's standard error carries only what the run has to say.
QtMessageHandler gQtMessages = nullptr;
void RunQtMessages(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (text.startsWith(QLatin1String("QStandardPaths: "))) return;
  if (gQtMessages) {
    gQtMessages(type, context, text);
  } else {
    const QByteArray line = qFormatLogMessage(type, context, text).toLocal8Bit();
    std::fprintf(stderr, "%s\n", line.constData());
  }
}

// A run without a window shows nothing and needs no display: it takes Qt's offscreen platform,
// whether no display is set (over ssh, in cron, on a build server) or one is set that cannot be
// reached (a forwarded display gone), which would end it before it starts. A platform the user
// chose stands.
void RunWithoutDisplayOffscreen(int argc, char* argv[]) {
  if (argc < 2 || std::strcmp(argv[1], "--run") != 0) return;
  const char* chosen = std::getenv("QT_QPA_PLATFORM");
  if (chosen != nullptr && *chosen != '\0') return;
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
}

}  // namespace

int main(int argc, char* argv[]) {
  // "--help" and arguments the program does not take end at once, before any display is reached:
  // an option that is not its own never starts a window no one asked for.
  if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
    std::fputs(kUsage, stdout);
    return WrittenToStandardOutput() ? 0 : 2;
  }
  const bool batch = argc >= 2 && std::strcmp(argv[1], "--run") == 0;
  if (batch ? !RunArgumentsTaken(argc, argv) : !WindowArgumentsTaken(argc, argv)) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  const int given = argc;
  RunWithoutDisplayOffscreen(argc, argv);
  if (batch) gQtMessages = qInstallMessageHandler(&RunQtMessages);
  // The model's path as the bytes given: a name that is not valid UTF-8 still names its file.
  const std::string model =
      batch ? AbsolutePathBytes(argv[2]) : argc == 2 ? AbsolutePathBytes(argv[1]) : std::string();
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("VEK"));
  vek::UseStandardUserFolders();
  if (batch) {
    // Qt takes no option out of the list here (none is let through), but a run that finds its
    // arguments changed does not go on.
    if (QApplication::arguments().size() != given) {
      std::fputs(kUsage, stderr);
      return 2;
    }
    const int status = vek::RunModelWithoutWindow(model, argc == 4 ? std::atoi(argv[3]) : 0);
    // A run log that did not reach standard output (a full disk, /dev/full) is an error.
    if (!WrittenToStandardOutput()) {
      std::fputs("VEK2005: the run log could not be written to standard output\n", stderr);
      return status != 0 ? status : 2;
    }
    return status;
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
    if (!model.empty()) mainForm.MRUListClick(model);
    status = QApplication::exec();
    vek::fmOpen = nullptr;
  }
  vek::FreeTranslationMap();
  return status;
}
