#include "common/ui/standardfolders.h"

#include <QStandardPaths>
#include <QString>

#include "common/userfiles.h"

namespace vek {

void UseStandardUserFolders() {
  const auto folder = [](QStandardPaths::StandardLocation where) {
    return (QStandardPaths::writableLocation(where) + QStringLiteral("/VEK")).toStdString();
  };
  SetUserFolders(folder(QStandardPaths::GenericConfigLocation),
                 folder(QStandardPaths::GenericDataLocation));
}

}  // namespace vek
