#include "viewer/app/qt/QtCheckerLaunch.h"

#include <QProcess>
#include <QStringList>

#include "platform/qt/QtWide.h"
#include "viewer/app/CheckerLaunch.h"

namespace orvel {

void LaunchChecker(bool atStartup) {
  if (atStartup && !CheckerHasUpdateHost()) return;
  const TCheckerCommand command = BuildCheckerCommand(CheckerFolder(), atStartup);
  QStringList arguments;
  for (const std::u16string& a : command.Arguments) arguments << ToQ(a);
  QProcess::startDetached(QString::fromStdString(command.Program), arguments);
}

}  // namespace orvel
