// TMainForm: the other open windows. Every viewer serves its window on a
// socket of the user's registry folder from its first showing to its
// close; Show All Open Files asks all of them for their caption and
// executable at once and lists those that are viewers showing a file.
#include <QCoreApplication>

#include "platform/PlatformUI.h"
#include "platform/StringTable.h"
#include "platform/qt/InstanceClient.h"
#include "platform/qt/InstanceServer.h"
#include "platform/qt/QtWide.h"
#include "viewer/app/OpenWindows.h"
#include "viewer/app/qt/Main.h"
#include "viewer/app/qt/OpenFiles.h"

namespace orvel {

namespace {
// A viewer that has not answered by then is left out.
constexpr int kHelloTimeoutMs = 400;
}  // namespace

void TMainForm::StartInstanceServer() {
  if (!FInstanceServer) FInstanceServer = new TInstanceServer(this, this);
  FInstanceServer->Start();
}

void TMainForm::StopInstanceServer() {
  if (FInstanceServer) FInstanceServer->Stop();
}

std::vector<TOpenFileItem> TMainForm::OtherOpenFiles() const {
  std::vector<TViewerWindow> windows;
  for (const TInstanceAnswer& answer : AskInstances(OtherInstances(), {TRequestKind::Hello}, 2, kHelloTimeoutMs))
    CollectViewerWindow({answer.Pid, FromQ(QString::fromStdString(answer.Lines[0])), answer.Lines[1]}, windows);
  return OpenFileItems(windows, QCoreApplication::applicationPid());
}

void TMainForm::miAllOpenFilesClick() {
  const std::vector<TOpenFileItem> items = OtherOpenFiles();
  if (items.empty()) {
    PlatformUI().ShowMessage(LoadStr(22), u"OrvelReader", MsgIcon::Information);
    return;
  }
  TfOpenFiles dialog(this, items);
  dialog.exec();
}

}  // namespace orvel
