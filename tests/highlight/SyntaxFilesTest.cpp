#include <gtest/gtest.h>

#include "platform/ProgramFolder.h"
#include "support/ReadOnlyFolder.h"
#include "support/TempDir.h"
#include "viewer/highlight/Ovsynhighlighter.h"
#include "viewer/highlight/SyntaxFiles.h"

namespace {

using orvel::test::TempDir;

// A user data folder for the test's lifetime.
struct ScopedUserFolder {
  explicit ScopedUserFolder(const std::string& folder) { orvel::SetUserDataFolder(folder); }
  ~ScopedUserFolder() { orvel::SetUserDataFolder({}); }
};

TEST(SyntaxFiles, TheUserFolderIsLookedAtFirstFileByFile) {
  TempDir program, user;
  program.Write("syntax/C.sty", "Normal=#111111\r\n");
  program.Write("syntax/C.syn", "CaseSensitive=1\r\n");
  user.Write("syntax/c.STY", "Normal=#222222\r\n");
  const std::string synDir = program.File("syntax");

  EXPECT_EQ(orvel::FindSyntaxFile(synDir, "C.sty"), synDir + "/C.sty");  // no user folder set
  ScopedUserFolder scoped(user.Path());
  EXPECT_EQ(orvel::FindSyntaxFile(synDir, "C.sty"), user.File("syntax/c.STY"));
  EXPECT_EQ(orvel::FindSyntaxFile(synDir, "C.syn"), synDir + "/C.syn");
  EXPECT_EQ(orvel::FindSyntaxFile(synDir, "Go.syn"), synDir + "/Go.syn");

  orvel::TOVSynHighlighter highlighter(synDir);
  highlighter.SetLang(u"C");
  EXPECT_EQ(highlighter.GetStyles(orvel::GlobalStyleID(0, orvel::ssNormal)).Text, 0x222222u);
  EXPECT_TRUE(highlighter.GetSyntax(0).CaseSensitive);
}

TEST(SyntaxFiles, TheUsersLangLinkReplacesTheProgramsWhenItExists) {
  TempDir program, user;
  program.Write("langlink.ini", "C=c\r\n");
  orvel::SetProgramFolder(program.Path());
  ScopedUserFolder scoped(user.Path());
  EXPECT_EQ(orvel::LangLinkFilePath(), program.File("langlink.ini"));
  user.Write("LangLink.ini", "C=c\r\nMine=mine\r\n");
  EXPECT_EQ(orvel::LangLinkFilePath(), user.File("LangLink.ini"));
  orvel::SetProgramFolder({});  // the executable's own again
}

TEST(SyntaxFiles, AStyleGoesWhereItWasReadUnlessThatFolderIsReadOnly) {
  TempDir program, user;
  const std::string sty = program.Write("syntax/C.sty", "");
  EXPECT_EQ(orvel::StyleFileWritePath(sty), sty);
  {
    ScopedUserFolder scoped(user.Path());
    EXPECT_EQ(orvel::StyleFileWritePath(sty), sty);
    EXPECT_EQ(orvel::StyleFileWritePath(program.File("missing/C.sty")), user.File("syntax/C.sty"));
  }
  EXPECT_EQ(orvel::StyleFileWritePath(program.File("missing/C.sty")), "");  // nowhere to go
  {
    // An installed copy keeps its data folder as the system made it; the
    // user's own files are written where they are.
    orvel::SetProgramFolder(program.Path(), true);
    ScopedUserFolder scoped(user.Path());
    EXPECT_EQ(orvel::StyleFileWritePath(sty), user.File("syntax/C.sty"));
    const std::string mine = user.Write("syntax/C.sty", "");
    EXPECT_EQ(orvel::StyleFileWritePath(mine), mine);
    orvel::SetProgramFolder({});  // the executable's own again
  }

  orvel::test::ReadOnlyFolder readOnly(program.File("syntax"));
  if (!readOnly.Ok()) GTEST_SKIP() << "cannot make a folder read-only here";
  EXPECT_EQ(orvel::StyleFileWritePath(sty), "");
  ScopedUserFolder scoped(user.Path());
  EXPECT_EQ(orvel::StyleFileWritePath(sty), user.File("syntax/C.sty"));
}

}  // namespace
