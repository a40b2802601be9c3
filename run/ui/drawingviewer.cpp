#include "run/ui/drawingviewer.h"

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

#include "common/globalstate.h"

namespace vek {
namespace {

bool StartDetached(const std::string& program, const std::vector<std::string>& arguments) {
  QStringList args;
  for (const std::string& a : arguments) args << QString::fromStdString(a);
  return QProcess::startDetached(QString::fromStdString(program), args);
}

ProgramStarter& Starter() {
  static ProgramStarter starter;
  return starter;
}
void ResetStarter() { Starter() = nullptr; }
[[maybe_unused]] const bool kStarterReset = RegisterStateReset(&ResetStarter);

}  // namespace

std::string DrawingViewerProgram() {
  const QString librecad = QStandardPaths::findExecutable(QStringLiteral("librecad"));
  return librecad.isEmpty() ? std::string("xdg-open") : librecad.toStdString();
}

void SetProgramStarter(ProgramStarter starter) { Starter() = std::move(starter); }

bool StartDrawingViewer(const std::string& file) {
  const std::string program = DrawingViewerProgram();
  if (Starter()) return Starter()(program, {file});
  return StartDetached(program, {file});
}

}  // namespace vek
