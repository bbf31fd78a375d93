#include "platform/qt/InstanceClient.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QLocalSocket>
#include <QTimer>
#include <memory>

#include "platform/InstanceFolder.h"
#include "platform/qt/InstanceServer.h"

namespace orvel {

std::vector<int64_t> OtherInstances() {
  const QString folder = InstanceFolder();
  if (folder.isEmpty() || !PreparePrivateFolder(folder.toStdString()).empty()) return {};
  std::vector<int64_t> pids = RegisteredProcesses(folder.toStdString());
  std::erase(pids, int64_t(QCoreApplication::applicationPid()));
  return pids;
}

std::vector<TInstanceAnswer> AskInstances(const std::vector<int64_t>& pids, const TInstanceRequest& request,
                                          int answerLines, int timeoutMs) {
  struct TAsking {
    std::unique_ptr<QLocalSocket> Socket;
    TLineReader Reader{kMaxAnswerBytes};
    TInstanceAnswer Answer;
    bool Done = false;  // answered in full, or failed
  };
  const QString folder = InstanceFolder();
  const QByteArray line = QByteArray::fromStdString(FormatInstanceRequest(request));
  std::vector<TAsking> asked(pids.size());
  size_t waiting = pids.size();
  QEventLoop loop;
  const auto finish = [&](TAsking& a) {
    if (a.Done) return;
    a.Done = true;
    if (--waiting == 0) loop.quit();
  };
  for (size_t i = 0; i < pids.size(); ++i) {
    TAsking& a = asked[i];
    a.Answer.Pid = pids[i];
    a.Socket = std::make_unique<QLocalSocket>();
    QLocalSocket* socket = a.Socket.get();
    QObject::connect(socket, &QLocalSocket::connected, socket, [socket, line] { socket->write(line); });
    QObject::connect(socket, &QLocalSocket::errorOccurred, socket, [&finish, &a] { finish(a); });
    QObject::connect(socket, &QLocalSocket::readyRead, socket, [&finish, &a, answerLines] {
      a.Reader.Feed(a.Socket->readAll().toStdString());
      while (int(a.Answer.Lines.size()) < answerLines)
        if (const auto got = a.Reader.Next()) a.Answer.Lines.push_back(UnescapeLine(*got));
        else break;
      if (int(a.Answer.Lines.size()) == answerLines || a.Reader.Broken()) finish(a);
    });
  }
  // Connecting may fail at once (a socket with no listener): count those
  // before waiting.
  for (size_t i = 0; i < pids.size(); ++i)
    asked[i].Socket->connectToServer(InstanceSocketPath(folder, asked[i].Answer.Pid));
  if (waiting > 0) {
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
  }
  std::vector<TInstanceAnswer> answers;
  for (TAsking& a : asked) {
    a.Socket->disconnect();  // no more handlers: a and finish go out of scope
    a.Socket->abort();
    if (int(a.Answer.Lines.size()) == answerLines) answers.push_back(std::move(a.Answer));
  }
  return answers;
}

bool SendInstanceRequest(int64_t pid, const TInstanceRequest& request, int timeoutMs) {
  const auto answers = AskInstances({pid}, request, 1, timeoutMs);
  return !answers.empty() && answers.front().Lines.front() == "ok";
}

}  // namespace orvel
