#include "checker/HttpGet.h"

#include <gtest/gtest.h>

#include <chrono>

#include "checker/LocalServer.h"
#include "support/FakePlatformUI.h"

namespace orvel {
namespace {

using test::LocalServer;

class HttpGet : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(server.Running()) << "python3 update server did not start"; }
  LocalServer& server = LocalServer::Shared();
  test::ScopedFakeUI ui;
};

TEST_F(HttpGet, ReturnsTheBodyAndIdentifiesAsQuorf) {
  server.Serve("/update/a.update", "OVUPDATEINFO1\r\n200801010000\r\n1.1\r\n");
  EXPECT_EQ(HttpGetText(server.WideUrl("/update/a.update")), "OVUPDATEINFO1\r\n200801010000\r\n1.1\r\n");
  EXPECT_NE(server.Log().find("/update/a.update quorfHTTP\n"), std::string::npos);
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(HttpGet, AnErrorPageIsAnAnswerLikeAnyOther) {
  EXPECT_EQ(HttpGetText(server.WideUrl("/error")), "<html><body><h1>404 Not Found</h1></body></html>");
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(HttpGet, AZeroByteEndsTheText) {
  server.Serve("/zero", std::string("OVUPDATEINFO1\n\0rest", 20));
  EXPECT_EQ(HttpGetText(server.WideUrl("/zero")), "OVUPDATEINFO1\n");
}

TEST_F(HttpGet, FailuresSayServerConnectionFailedAndGiveNothing) {
  const struct {
    std::string path;
    THttpLimits limits;
  } cases[] = {
      {"/silent", {1000, 64 * 1024}},  // a server that never answers
      {"/big", {}},                    // 1 MiB is over the cap
  };
  for (const auto& c : cases) {
    ui.messages.clear();
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(HttpGetText(server.WideUrl(c.path), c.limits), "") << c.path;
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10)) << c.path;
    ASSERT_EQ(ui.messages.size(), 1u) << c.path;
    EXPECT_EQ(ui.messages[0].text, u"Server Connection Failed!");
    EXPECT_EQ(ui.messages[0].caption, u"Orvel Update Checker");
  }
}

TEST_F(HttpGet, OnlyHttpAddressesAreFetched) {
  // Port 9 of 127.0.0.1 has no listener; file: is never read.
  for (const char16_t* url : {u"http://127.0.0.1:9/update", u"file:///etc/hostname"}) {
    ui.messages.clear();
    EXPECT_EQ(HttpGetText(url), "");
    EXPECT_EQ(ui.messages.size(), 1u);
  }
}

}  // namespace
}  // namespace orvel
