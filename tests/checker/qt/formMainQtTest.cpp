#include "checker/qt/formMain.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>

#include "checker/LocalServer.h"
#include "checker/qt/Ovlabel.h"
#include "platform/FileUtil.h"
#include "support/FakePlatformUI.h"

namespace orvel {
namespace {

using test::LocalServer;

constexpr char kEnglish[] =
    "100=Up to date\r\n102=New <b>%s</b> 100% ready\\nline two\r\n103=Unusable\r\n108=&Shut\r\n";

class CheckerWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.Running()) << "python3 update server did not start";
    dir.Write("lang/English.uclang", kEnglish);
  }
  // Runs a check of the update information served at path.
  std::unique_ptr<TfMain> Check(const std::string& path, std::vector<std::u16string> extra = {},
                                std::u16string language = u"English") {
    std::vector<std::u16string> argv = {u"renewscout", u"OrvelReader",       u"200712211200",
                                        u"1.0.2.448",  server.WideUrl(path), language};
    argv.insert(argv.end(), extra.begin(), extra.end());
    return std::make_unique<TfMain>(argv, dir.Path(), THttpLimits{1500, 64 * 1024});
  }
  std::string Serve(const std::string& name, std::string_view text) {
    const std::string path = "/update/" + name + ".update";
    server.Serve(path, text);
    return path;
  }

  LocalServer& server = LocalServer::Shared();
  test::TempDir dir;
  test::ScopedFakeUI ui;
};

TEST_F(CheckerWindow, ActsOnEveryOutcome) {
  const struct {
    std::string name, body;
    bool withSwitch;
    bool terminate;
    std::vector<std::u16string> messages;  // texts shown, in order
    MsgIcon icon;
  } cases[] = {
      {"newer", "OVUPDATEINFO1\r\n200712211201\r\n1.0.3\r\n", true, false, {}, MsgIcon::Information},
      {"equal", "OVUPDATEINFO1\r\n200712211200\r\n1.0.2\r\n", true, true, {u"Up to date"}, MsgIcon::Information},
      {"older", "OVUPDATEINFO1\r\n200712211159\r\n1.0.1\r\n", true, true, {u"Up to date"}, MsgIcon::Information},
      {"quiet", "OVUPDATEINFO1\r\n200712211159\r\n1.0.1\r\n", false, true, {}, MsgIcon::Information},
      {"short", "OVUPDATEINFO1\r\n200801010000\r\n", false, true, {u"Unusable"}, MsgIcon::Error},
      {"signature", "OVUPDATEINFO2\r\n200801010000\r\n1.1\r\n", false, true, {u"Unusable"}, MsgIcon::Error},
  };
  for (const auto& c : cases) {
    ui.messages.clear();
    auto form = Check(Serve(c.name, c.body),
                      c.withSwitch ? std::vector<std::u16string>{u"showupdatemsg"} : std::vector<std::u16string>{});
    EXPECT_EQ(form->GetTerminate(), c.terminate) << c.name;
    ASSERT_EQ(ui.messages.size(), c.messages.size()) << c.name;
    for (size_t i = 0; i < c.messages.size(); ++i) {
      EXPECT_EQ(ui.messages[i].text, c.messages[i]) << c.name;
      EXPECT_EQ(ui.messages[i].caption, u"OrvelReader") << c.name;
      EXPECT_EQ(ui.messages[i].icon, c.icon) << c.name;
    }
  }
}

TEST_F(CheckerWindow, ServerFailuresSayConnectionFailedThenUnusable) {
  for (const std::string path : {"/error", "/silent", "/big"}) {
    ui.messages.clear();
    auto form = Check(path);
    EXPECT_TRUE(form->GetTerminate()) << path;
    std::vector<std::u16string> texts;
    for (const auto& m : ui.messages) texts.push_back(m.text);
    if (path == "/error") {
      EXPECT_EQ(texts, std::vector<std::u16string>{u"Unusable"});
    } else {
      EXPECT_EQ(texts, (std::vector<std::u16string>{u"Server Connection Failed!", u"Unusable"})) << path;
    }
  }
}

TEST_F(CheckerWindow, ALongVersionTextWrapsAndTheWindowGrowsInHeightOnly) {
  // The shipped English text: "A new version <b>%s</b> is available.\nVisit ..."
  std::string english;
  ASSERT_TRUE(ReadWholeFile(std::string(ORVEL_SOURCE_DIR_DEFAULT) + "/data/lang/English.uclang", english));
  dir.Write("lang/English.uclang", english);
  auto form = Check(Serve("long", "OVUPDATEINFO1\n200801010000\n1.1.0 (2026-12-24) with a longer note\n"));
  ASSERT_FALSE(form->GetTerminate());
  ASSERT_NE(form->lNewVersion->GetCaption().find(u"1.1.0 (2026-12-24) with a longer note"), std::u16string::npos);
  // Every row fits the label's width, and the label holds every row.
  const QRect text = form->lNewVersion->GetTextRect();
  EXPECT_LE(text.width(), 254);
  EXPECT_GT(text.height(), 34) << "three rows or more";
  EXPECT_EQ(form->lNewVersion->geometry(), QRect(31, 15, 254, text.height()));
  EXPECT_EQ(form->width(), 327);
  EXPECT_EQ(form->height(), 103 + text.height() - 34);
  EXPECT_EQ(form->btnUpdate->y(), 60 + text.height() - 34);
  EXPECT_EQ(form->btnCancel->y(), form->btnUpdate->y());
}

TEST_F(CheckerWindow, AnnouncesANewerVersionInItsWindow) {
  auto form = Check(Serve("announce", "OVUPDATEINFO1\n200801010000\n1.1.0.500\n"));
  ASSERT_FALSE(form->GetTerminate());
  EXPECT_EQ(form->lNewVersion->GetCaption(), u"New <b>1.1.0.500</b> 100% ready\nline two");
  EXPECT_EQ(form->lNewVersion->geometry(), QRect(31, 15, 254, 34));
  EXPECT_EQ(form->windowTitle(), QStringLiteral("OrvelReader"));
  EXPECT_EQ(form->btnCancel->text(), QStringLiteral("&Shut"));
  EXPECT_EQ(form->btnUpdate->toolTip(), QString::fromUtf16(kCheckerHomepage));
  EXPECT_LE(form->btnUpdate->fontMetrics().horizontalAdvance(form->btnUpdate->text()), 129 - 12);
  EXPECT_TRUE(form->btnUpdate->isDefault());
  EXPECT_EQ(form->size(), QSize(327, 103));
  EXPECT_TRUE(form->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_FALSE(form->windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_TRUE(ui.messages.empty());

  // The label shows the version; Esc closes the window.
  form->show();
  const QImage shot = form->grab().toImage();
  int ink = 0;
  for (int y = 15; y < 49; ++y)
    for (int x = 31; x < 285; ++x) ink += qGray(shot.pixel(x, y)) < 128;
  EXPECT_GT(ink, 50);
  QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(form.get(), &esc);
  EXPECT_FALSE(form->isVisible());
}

TEST_F(CheckerWindow, TestersFetchTheTestAddress) {
  const std::string path = Serve("tester", "OVUPDATEINFO1\n200712211100\n1.0\n");
  server.Serve(path + ".test", "OVUPDATEINFO1\n200801010000\n1.1-test\n");
  dir.Write("tester.id", "");
  auto form = Check(path);
  EXPECT_TRUE(form->GetTester());
  EXPECT_FALSE(form->GetTerminate());
  EXPECT_NE(form->lNewVersion->GetCaption().find(u"1.1-test"), std::u16string::npos);
  EXPECT_NE(server.Log().find(path + ".test quorfHTTP"), std::string::npos);
}

TEST_F(CheckerWindow, ReadsTheNamedLanguageOrEnglish) {
  dir.Write("lang/Korean.uclang",
            "\xEF\xBB\xBF"
            "108=\xEB\x8B\xAB\xEA\xB8\xB0(&C)\r\n");
  const std::string path = Serve("lang", "OVUPDATEINFO1\n200801010000\n1.1\n");
  EXPECT_EQ(Check(path, {}, u"korean")->btnCancel->text(), QStringLiteral("닫기(&C)"));
  EXPECT_EQ(Check(path, {}, u"Deutsch")->btnCancel->text(), QStringLiteral("&Shut"));
}

TEST_F(CheckerWindow, WrongArgumentCountsEndAtOnceWithoutNetwork) {
  const std::string path = Serve("count", "OVUPDATEINFO1\n200801010000\n1.1\n");
  const std::vector<std::vector<std::u16string>> argvs = {
      {u"renewscout"},
      {u"renewscout", u"OrvelReader", u"200712211200", u"1.0", server.WideUrl(path)},
      {u"renewscout", u"OrvelReader", u"200712211200", u"1.0", server.WideUrl(path), u"English", u"showupdatemsg",
       u"more"},
  };
  for (const auto& argv : argvs) {
    TfMain form(argv, dir.Path());
    EXPECT_TRUE(form.GetTerminate());
  }
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(server.Log().find(path), std::string::npos);
}

}  // namespace
}  // namespace orvel
