// Commands run without a shell: split into arguments, started, waited for.

#include "Engine/Core/System/CommandRunner.h"
#include "Engine/Reflection/Calls/LevelContent.h"
#include "Engine/Reflection/Declare/DeclareGlobal.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include <gtest/gtest.h>

// The first string splits into seven arguments: enc, My Sound.wav, /S, /T, ab;rm, -rf and x.
// Leading, repeated and trailing blanks make no empty arguments, and a closing quote does not end
// an argument, so "a"b stays one piece.
TEST(CommandRunner, BlanksSeparateAndDoubleQuotesGroupArguments) {
  CStaticStackArray<CString> astr;
  sysSplitCommand("  enc \"My Sound.wav\" /S  /T \"a\"b;rm -rf x ", astr);
  ASSERT_EQ(astr.Count(), 7);
  EXPECT_STREQ(astr[0], "enc");
  EXPECT_STREQ(astr[1], "My Sound.wav");
  EXPECT_STREQ(astr[4], "ab;rm");
  EXPECT_STREQ(astr[6], "x");
}

TEST(CommandRunner, GivesTheExitCodeAnd127ForWhatCannotStart) {
  EXPECT_EQ(sysRunCommand("true"), 0);
  EXPECT_EQ(sysRunCommand("false"), 1);
  // A shell's operators are plain arguments: "true" ignores them.
  EXPECT_EQ(sysRunCommand("true ; false"), 0);
  EXPECT_EQ(sysRunCommand("Tools.Win32/Vc8.0-Xenon/bin/win32/xmaencode.exe a /S /T b"), 127);
  EXPECT_EQ(sysRunCommand(""), 127);
}

TEST(CommandRunner, LevelContentCannotCallIt) {
  rttDeclareCore();
  // The lookup by name depends on rttDeclareCore() having run. The ASSERT ends the test before a
  // null declaration could be dereferenced.
  const CDeclaredGlobal *pdg = mdFindGlobal("sysExecute");
  ASSERT_NE(pdg, nullptr);
  EXPECT_TRUE(pdg->dg_ulFlags & MDGF_CONSOLEMARK);
  EXPECT_FALSE(mdIsCallableFromLevelContent(pdg));
}
