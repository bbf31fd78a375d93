// The server side of the registry. Each connection is served by its own
// reader of request lines; it is dropped when it sends something that is no
// request, a line longer than the limit, or nothing for a second. A peer
// that is not this user (SO_PEERCRED) is refused at once, so even a folder
// opened up later by mistake lets no one else steer the window.
#include "platform/qt/InstanceServer.h"

#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <memory>

#include "platform/InstanceFolder.h"
#include "platform/InstanceRequests.h"

namespace orvel {
namespace {

constexpr int kIdleMs = 1000;

bool PeerIsThisUser(QLocalSocket* socket) {
  ucred peer{};
  socklen_t size = sizeof peer;
  const int fd = int(socket->socketDescriptor());
  return fd >= 0 && ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && size == sizeof peer &&
         peer.uid == ::geteuid();
}

void WriteLine(QLocalSocket* socket, const QString& text) {
  socket->write(QByteArray::fromStdString(EscapeLine(text.toStdString()) + "\n"));
}

}  // namespace

QString InstanceFolder() {
  const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (runtime.isEmpty()) return {};
  return QString::fromStdString(InstanceFolderIn(runtime.toStdString()));
}

QString InstanceSocketPath(const QString& folder, qint64 pid) { return folder + u'/' + QString::number(pid); }

void BringWindowForward(QWidget* window) {
  if (window->isMinimized()) window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
  window->show();
  window->raise();
  window->activateWindow();
}

void MoveWindowTo(QWidget* window, int x, int y) {
  if (window->isMinimized()) window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
  window->move(x, y);
  window->show();
}

TInstanceServer::TInstanceServer(QWidget* window, QObject* parent) : QObject(parent), FWindow(window) {}

TInstanceServer::~TInstanceServer() { Stop(); }

bool TInstanceServer::Start() {
  if (FServer) return true;
  const QString folder = InstanceFolder();
  const std::string problem =
      folder.isEmpty() ? std::string("no runtime folder") : PreparePrivateFolder(folder.toStdString());
  if (!problem.empty()) {
    std::fprintf(stderr, "OrvelReader: other windows are not listed in this run: %s\n", problem.c_str());
    return false;
  }
  RemoveStaleSockets(folder.toStdString());
  const QString path = InstanceSocketPath(folder, QCoreApplication::applicationPid());
  // A socket of this process id can only be left over from an ended one.
  QLocalServer::removeServer(path);
  FServer = new QLocalServer(this);
  FServer->setSocketOptions(QLocalServer::UserAccessOption);
  connect(FServer, &QLocalServer::newConnection, this, &TInstanceServer::AcceptConnections);
  if (!FServer->listen(path)) {
    std::fprintf(stderr, "OrvelReader: cannot listen on %s: %s\n", path.toLocal8Bit().constData(),
                 FServer->errorString().toLocal8Bit().constData());
    delete FServer;
    FServer = nullptr;
    return false;
  }
  return true;
}

void TInstanceServer::Stop() {
  delete FServer;  // closes the connections and removes the socket
  FServer = nullptr;
}

void TInstanceServer::AcceptConnections() {
  while (QLocalSocket* socket = FServer->nextPendingConnection()) {
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    if (!PeerIsThisUser(socket)) {
      socket->abort();
      socket->deleteLater();
      continue;
    }
    Serve(socket);
  }
}

void TInstanceServer::Serve(QLocalSocket* socket) {
  auto reader = std::make_shared<TLineReader>(kMaxRequestBytes);
  auto* idle = new QTimer(socket);
  idle->setSingleShot(true);
  idle->start(kIdleMs);
  const auto drop = [socket] {
    socket->abort();
    socket->deleteLater();
  };
  connect(idle, &QTimer::timeout, socket, drop);
  connect(socket, &QLocalSocket::readyRead, socket, [this, socket, reader, idle, drop] {
    reader->Feed(socket->readAll().toStdString());
    while (const auto line = reader->Next()) {
      const auto request = ParseInstanceRequest(*line);
      if (!request) return drop();
      idle->start(kIdleMs);
      switch (request->Kind) {
        case TRequestKind::Hello:
          WriteLine(socket, FWindow->windowTitle());
          WriteLine(socket, QCoreApplication::applicationFilePath());
          break;
        case TRequestKind::Where: {
          const QPoint corner = FWindow->frameGeometry().topLeft();
          WriteLine(socket, QString::number(corner.x()) + u' ' + QString::number(corner.y()));
          break;
        }
        case TRequestKind::Raise:
          BringWindowForward(FWindow);
          WriteLine(socket, QStringLiteral("ok"));
          break;
        case TRequestKind::Move:
          MoveWindowTo(FWindow, request->X, request->Y);
          WriteLine(socket, QStringLiteral("ok"));
          break;
        case TRequestKind::Close:
          WriteLine(socket, QStringLiteral("ok"));
          socket->flush();
          // After this handler: the close may end the program.
          QTimer::singleShot(0, FWindow, [window = FWindow] { window->close(); });
          break;
      }
    }
    if (reader->Broken()) drop();
  });
}

}  // namespace orvel
