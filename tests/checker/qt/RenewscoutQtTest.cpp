// The real renewscout program, started as the viewer starts it.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>

#include "checker/LocalServer.h"

namespace orvel {
namespace {

using test::LocalServer;

// Runs renewscout with the arguments after its path; the exit code, or -1
// when it did not end within a few seconds.
int RunRenewscout(const QStringList& arguments) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  p.setProcessEnvironment(env);
  p.start(QStringLiteral(RENEWSCOUT_PATH), arguments);
  if (!p.waitForFinished(8000)) {
    p.kill();
    p.waitForFinished();
    return -1;
  }
  return p.exitCode();
}

TEST(Renewscout, WrongArgumentCountsEndAtOnceWithoutNetwork) {
  LocalServer& server = LocalServer::Shared();
  ASSERT_TRUE(server.Running());
  const QString url = QString::fromStdString(server.Url("/update/e2e-count.update"));
  const QStringList values = {QStringLiteral("OrvelReader"), QStringLiteral("200712211200"),
                              QStringLiteral("1.0.2.448"), url, QStringLiteral("English")};
  EXPECT_EQ(RunRenewscout({}), 0);
  EXPECT_EQ(RunRenewscout(values.mid(0, 4)), 0);
  EXPECT_EQ(RunRenewscout(values + QStringList{QStringLiteral("showupdatemsg"), QStringLiteral("x")}), 0);
  EXPECT_EQ(server.Log().find("e2e-count"), std::string::npos);
}

TEST(Renewscout, AQuietCheckWithNothingNewEndsWithoutAWindow) {
  LocalServer& server = LocalServer::Shared();
  ASSERT_TRUE(server.Running());
  server.Serve("/update/e2e-quiet.update", "OVUPDATEINFO1\r\n200001010000\r\n0.9\r\n");
  const QString url = QString::fromStdString(server.Url("/update/e2e-quiet.update"));
  EXPECT_EQ(RunRenewscout({QStringLiteral("OrvelReader"), QStringLiteral("200712211200"), QStringLiteral("1.0.2.448"),
                           url, QStringLiteral("English")}),
            0);
  EXPECT_NE(server.Log().find("/update/e2e-quiet.update quorfHTTP"), std::string::npos);
}

}  // namespace
}  // namespace orvel
