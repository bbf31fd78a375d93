#pragma once
// The socket by which a running viewer answers the others (the requests of
// platform/InstanceRequests.h): one per process, in the user's private
// registry folder, serving one window.
#include <QObject>
#include <QString>

class QLocalServer;
class QLocalSocket;
class QWidget;

namespace orvel {

// The registry folder of this user: the runtime folder + "/orvelreader".
QString InstanceFolder();
// The socket path of the viewer with process id pid.
QString InstanceSocketPath(const QString& folder, qint64 pid);

// Brings window to the front: restored when minimized, shown, raised and
// activated. (On Wayland the compositor may only mark it as wanting
// attention.)
void BringWindowForward(QWidget* window);
// Moves window's top-left corner (its frame's) to (x, y) without resizing
// it and shows it. (On Wayland the compositor places windows itself.)
void MoveWindowTo(QWidget* window, int x, int y);

class TInstanceServer : public QObject {
  Q_OBJECT

 public:
  // window: the window the requests act on (not owned).
  explicit TInstanceServer(QWidget* window, QObject* parent = nullptr);
  ~TInstanceServer() override;

  // Makes the folder when needed, removes sockets of ended viewers and
  // listens. False, with the reason on standard error, when the folder is
  // not the user's own with mode 0700: then the registry is off for the
  // run.
  bool Start();
  // Stops answering and removes the socket.
  void Stop();

 private:
  void AcceptConnections();
  void Serve(QLocalSocket* socket);

  QWidget* FWindow;
  QLocalServer* FServer = nullptr;
};

}  // namespace orvel
