#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QProgressDialog>
#include <climits>
#include <filesystem>
#include <fstream>
#include <zlib.h>

#include "app/qt/MainFormSupport.h"
#include "platform/StringTable.h"
#include "platform/qt/QtWide.h"
#include "support/FakeProgress.h"
#include "support/Gzip.h"
#include "viewer/hexview/qt/Ovhexviewer.h"
#include "viewer/textview/qt/Ovsyntextviewer.h"

using namespace orvel;

namespace {

void Append(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::app).write(bytes.data(), std::streamsize(bytes.size()));
}

using test::Gzip;

struct FollowedWindow {
  explicit FollowedWindow(const std::string& text, const std::string& name = "app.log") {
    path = folder.Dir.Write(name, text);
    form = folder.Show();
    form->resize(500, 450);
    form->OpenFile(path, teAuto);
    QApplication::processEvents();
  }
  TOVSynTextViewer& viewer() { return *form->Viewer; }
  std::u16string LastLine() {
    const TOVSynStringList& l = viewer().GetLines();
    return std::u16string(l.GetView(l.GetCount() - 1));
  }
  std::u16string Note() { return FromQ(form->StatusPanel1->text()); }

  test::MainFormFolder folder;
  std::string path;
  std::unique_ptr<TMainForm> form;
};

bool EndsWith(const std::u16string& s, const std::u16string& end) {
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

TEST(FollowFile, TheLastPageStaysInViewAndAScrolledUpViewKeepsItsTopRow) {
  FollowedWindow w(test::NumberedLines(200));
  w.form->FollowFile1->trigger();
  ASSERT_TRUE(w.form->GetFollowing());
  EXPECT_TRUE(w.form->FollowFile1->isChecked());
  EXPECT_TRUE(w.viewer().IsAtEnd());
  const std::u16string panel = w.Note();

  // A line written in two pieces is completed in place.
  Append(w.path, "line 200 st");
  w.form->FollowFileChanged();
  EXPECT_EQ(w.LastLine(), u"line 200 st");
  Append(w.path, "arted\n" + std::string("line 201\n"));
  w.form->FollowFileChanged();
  EXPECT_EQ(w.viewer().GetLines().GetCount(), 202);
  EXPECT_EQ(w.LastLine(), u"line 201");
  EXPECT_TRUE(w.viewer().IsAtEnd());
  EXPECT_EQ(w.Note(), panel);

  // The log was plain ASCII so far; its first Korean line shows UTF-8.
  Append(w.path, "\xEC\x82\xAC\xEC\x9A\xA9\xEC\x9E\x90 login\n");
  w.form->FollowFileChanged();
  EXPECT_EQ(w.LastLine(), u"사용자 login");
  EXPECT_EQ(w.viewer().GetLines().GetEncoding(), teUtf8);
  EXPECT_TRUE(w.form->miEncUtf8->isChecked());

  // Scrolled up: the top row stays, a bookmark stays on its row, and the
  // status bar says that lines came.
  w.viewer().SetTopIndex(10);
  w.form->ToggleBookmark(3, 12);
  Append(w.path, test::NumberedLines(300));
  w.form->FollowFileChanged();
  EXPECT_EQ(w.viewer().GetLines().GetCount(), 503);
  EXPECT_EQ(w.viewer().GetTopIndex(), 10);
  EXPECT_EQ(w.form->GetBookmarks().Get(3), 12);
  EXPECT_TRUE(EndsWith(w.Note(), LoadStr(30)));

  // Back at the end, the note goes.
  w.viewer().SetTopIndex(INT32_MAX);
  w.form->FollowFileChanged();
  EXPECT_FALSE(EndsWith(w.Note(), LoadStr(30)));
}

TEST(FollowFile, RotationAndTruncationReopenFromTheStart) {
  FollowedWindow w(test::NumberedLines(100));
  w.form->FollowFile1->trigger();
  ASSERT_TRUE(w.form->GetFollowing());

  std::filesystem::rename(w.path, w.path + ".1");
  w.folder.Dir.Write("app.log", "rotated 1\nrotated 2\n");
  w.form->FollowFileChanged();
  ASSERT_EQ(w.viewer().GetLines().GetCount(), 2);
  EXPECT_EQ(w.viewer().GetLines().GetView(0), u"rotated 1");
  EXPECT_TRUE(EndsWith(w.Note(), LoadStr(31)));
  EXPECT_TRUE(w.form->GetFollowing());

  // The new file is followed in its turn.
  Append(w.path, "rotated 3\n");
  w.form->FollowFileChanged();
  EXPECT_EQ(w.LastLine(), u"rotated 3");

  std::filesystem::resize_file(w.path, 0);
  Append(w.path, "after truncation\n");
  w.form->FollowFileChanged();
  ASSERT_EQ(w.viewer().GetLines().GetCount(), 1);
  EXPECT_EQ(w.LastLine(), u"after truncation");
  EXPECT_TRUE(w.form->GetFollowing());
}

TEST(FollowFile, OpeningAnotherFileSwitchesItOff) {
  FollowedWindow w("one\n");
  w.form->FollowFile1->trigger();
  ASSERT_TRUE(w.form->GetFollowing());
  w.form->OpenFile(w.folder.Dir.Write("other.log", "two\n"), teAuto);
  EXPECT_FALSE(w.form->GetFollowing());
  EXPECT_FALSE(w.form->FollowFile1->isChecked());
  Append(w.path, "more\n");
  w.form->FollowFileChanged();
  EXPECT_EQ(w.LastLine(), u"two");
}

// The document's styles after appends in pieces (a block comment and a
// string cut across them) equal those of the whole file highlighted at once.
TEST(FollowFile, AppendedLinesAreHighlightedAsTheWholeFileIs) {
  const std::string head = "int main() {\n  return 0;\n}\n";
  const std::vector<std::string> pieces = {"/* a comment\n",
                                           "  that goes on */ int x = 1;\n",
                                           "const char* s = \"str",
                                           "ing\";\n",
                                           "// line comment\n",
                                           "void f() { /* open",
                                           " */ }\n",
                                           "/* never closed\n",
                                           "int y;\n"};
  FollowedWindow w(head, "main.cpp");
  ASSERT_FALSE(w.viewer().GetSynLang().empty());
  w.form->FollowFile1->trigger();
  std::string whole = head;
  for (const std::string& piece : pieces) {
    Append(w.path, piece);
    whole += piece;
    w.form->FollowFileChanged();
  }
  FollowedWindow fresh(whole, "main.cpp");
  const TOVSynStringList& a = w.viewer().GetLines();
  const TOVSynStringList& b = fresh.viewer().GetLines();
  ASSERT_EQ(a.GetCount(), b.GetCount());
  bool anyStyle = false;
  for (int32_t row = 0; row < a.GetCount(); ++row) {
    ASSERT_EQ(a.GetView(row), b.GetView(row));
    for (int32_t col = 0; col < a.GetLength(row); ++col) {
      EXPECT_EQ(a.GetStyleID(row, col), b.GetStyleID(row, col)) << "row " << row << ", column " << col;
      anyStyle = anyStyle || b.GetStyleID(row, col) != 0;
    }
  }
  EXPECT_TRUE(anyStyle);
}

TEST(CompressedFile, OpensAsTheTextItHoldsWithTheLanguageOfItsInnerName) {
  const std::string text = "// compressed\nint main() { return 0; }\n";
  test::MainFormFolder folder;
  const std::string path = folder.Dir.Write("main.cpp.gz", Gzip(text));
  auto form = folder.Show();
  form->OpenFile(path, teAuto);
  EXPECT_FALSE(form->Viewer->isHidden());
  ASSERT_EQ(form->Viewer->GetLines().GetCount(), 2);
  EXPECT_EQ(form->Viewer->GetLines().GetView(0), u"// compressed");
  EXPECT_EQ(form->Viewer->GetSynLang(), u"C++");
  EXPECT_TRUE(form->windowTitle().startsWith(QStringLiteral("main.cpp.gz - ")));

  // Not followed: the item is disabled and does nothing.
  form->View1->aboutToShow();
  EXPECT_FALSE(form->FollowFile1->isEnabled());
  form->FollowFile1Click();
  EXPECT_FALSE(form->GetFollowing());

  // The hex view pages the file's own bytes.
  form->HexView1Click();
  EXPECT_EQ(form->HexViewer->GetFileName(), path);
}

TEST(CompressedFile, ARotatedLogWithoutExtensionIsText) {
  test::MainFormFolder folder;
  const std::string path = folder.Dir.Write("syslog.2.gz", Gzip(test::NumberedLines(50)));
  auto form = folder.Show();
  form->OpenFile(path, teAuto);
  EXPECT_FALSE(form->Viewer->isHidden());
  EXPECT_EQ(form->Viewer->GetLines().GetCount(), 50);
}

// The watch's timer also fires while a long pass (highlighting, wrapping)
// shows its progress; the lines that arrive then wait for the pass to end,
// instead of changing the document under it.
TEST(FollowFile, LinesWaitWhileALongPassRuns) {
  std::string text;
  for (int i = 0; i < 40000; ++i) text += i % 2 ? "int x = 1; /* c */\n" : "// comment\n";
  FollowedWindow w(text, "long.cpp");
  w.form->FollowFile1->trigger();
  ASSERT_TRUE(w.form->GetFollowing());
  const int32_t count = w.viewer().GetLines().GetCount();
  int32_t countDuringPass = -1;
  for (const auto pass : {TOVSynTextViewer::TLongPass::Highlight, TOVSynTextViewer::TLongPass::Wrap}) {
    w.viewer().OnLongPass = [&](TOVSynTextViewer::TLongPass) {
      return std::make_unique<test::ProgressThatRuns>([&] {
        Append(w.path, "int z;\n");
        w.form->FollowFileChanged();
        countDuringPass = w.viewer().GetLines().GetCount();
      });
    };
    if (pass == TOVSynTextViewer::TLongPass::Highlight) w.viewer().RefreshStyle();
    else w.viewer().SetWordWrap(true);
    EXPECT_EQ(countDuringPass, count);
  }
  w.viewer().OnLongPass = nullptr;
  w.form->FollowFileChanged();
  EXPECT_EQ(w.viewer().GetLines().GetCount(), count + 2);
  EXPECT_EQ(w.LastLine(), u"int z;");
  EXPECT_EQ(w.viewer().GetLines().GetStyleID(count, 0), w.viewer().GetLines().GetStyleID(1, 0));
}

// An export's threads read the lines while its progress runs the event
// loop: the lines that arrive then wait for it too.
TEST(FollowFile, LinesWaitWhileAnExportRuns) {
  std::string text;
  for (int i = 0; i < 4000; ++i) text += "int value" + std::to_string(i) + " = " + std::to_string(i) + ";\n";
  FollowedWindow w(text, "long.cpp");
  w.form->FollowFile1->trigger();
  ASSERT_TRUE(w.form->GetFollowing());
  w.form->ExportProgressDelayMs = 0;
  const int32_t count = w.viewer().GetLines().GetCount();
  int32_t countDuringExport = -1;
  test::OnNextModal during([&](QWidget* modal) {
    ASSERT_NE(qobject_cast<QProgressDialog*>(modal), nullptr);
    Append(w.path, "int z;\n");
    w.form->FollowFileChanged();
    countDuringExport = w.viewer().GetLines().GetCount();
  });
  ASSERT_TRUE(w.form->ExportHtml(w.folder.Dir.File("long.html")));
  EXPECT_EQ(countDuringExport, count);
  w.form->FollowFileChanged();
  EXPECT_EQ(w.viewer().GetLines().GetCount(), count + 1);
  EXPECT_EQ(w.LastLine(), u"int z;");
}
