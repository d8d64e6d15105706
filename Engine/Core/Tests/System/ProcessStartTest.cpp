// Starting programs, opening targets, the restart with a modification and the
// exit path with its hooks.
#include "Engine/Base/Tests/DeathTestChild.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Base/Tests/TempFolder.h"
#include "Engine/Core/System/ExitCallbacks.h"
#include "Engine/Core/Startup/ModdingSupport.h"
#include "Engine/Core/System/ProcessStart.h"
#include "Game/Project/GameConstants.h"
#include <gtest/gtest.h>
#include <cstdio>
#include <sys/wait.h>
#include <unistd.h>

namespace {

TEST(ProcessStart, ArgumentsReachTheProgramLiterally) {
  CTempFolder tf("VimoProcess");
  ASSERT_TRUE(tf.IsValid());
  // Blanks, quotes and shell characters are one argument each, as written.
  const std::string strFile = tf.File("a b \"c\" 'd' $(e);f.txt");
  const std::string strSecond = tf.File("second");
  const char *apstrArguments[] = {strFile.c_str(), strSecond.c_str()};
  const INDEX iPid = sysStartProcess("/usr/bin/touch", apstrArguments, 2);
  ASSERT_GT(iPid, 0);
  int iStatus = 0;
  ASSERT_EQ(waitpid(iPid, &iStatus, 0), iPid);
  EXPECT_TRUE(WIFEXITED(iStatus) && WEXITSTATUS(iStatus) == 0);
  EXPECT_EQ(access(strFile.c_str(), F_OK), 0);
  EXPECT_EQ(access(strSecond.c_str(), F_OK), 0);
}

TEST(ProcessStart, MissingProgramIsLoggedAndFails) {
  CLogLines ll;
  EXPECT_EQ(sysStartProcess("/nonexistent/program", nullptr, 0), -1);
  EXPECT_EQ(ll.Count(LL_LOG, "sysStartProcess(\"/nonexistent/program\") - 'No such file or directory'\n"), 1);
}

TEST(ProcessStart, ShellOpenTakesOnlyWebAddressesAndExistingFiles) {
  CTempFolder tf("VimoShellOpen");
  ASSERT_TRUE(tf.IsValid());
  const std::string strExisting = tf.File("readme.txt");
  fclose(fopen(strExisting.c_str(), "w"));
  const std::string strText = "see \"https://example.com/a b?x=1\" and \"HTTP://example.org\" \"ftp://example.net/f\" "
                              "\"file:///etc/passwd\" \"javascript:x\" \"" + strExisting + "\" \"" +
                              tf.File("missing.txt") + "\" \"\" \"unpaired https://example.com/";
  CLogLines ll(LL_ERROR);
  CStaticStackArray<CString> astrTargets;
  sysGetShellOpenTargets(strText.c_str(), astrTargets);
  ASSERT_EQ(astrTargets.Count(), 3);
  EXPECT_STREQ(astrTargets[0], "https://example.com/a b?x=1");
  EXPECT_STREQ(astrTargets[1], "HTTP://example.org");
  EXPECT_STREQ(astrTargets[2], strExisting.c_str());
  // ftp, file:, javascript:, the missing file and the empty target.
  EXPECT_EQ(ll.Lines().size(), 5u);
  EXPECT_EQ(ll.Count(LL_ERROR, "Cannot open \"ftp://example.net/f\": only web addresses and existing files are opened.\n"), 1);
}

TEST(ProcessStart, RestartWithModArguments) {
  CStaticStackArray<CString> astrArguments;
  mod_strForcedMod = "";
  sysGetRestartArguments(astrArguments);
  EXPECT_EQ(astrArguments.Count(), 0);
  mod_strForcedMod = "My Mod";
  sysGetRestartArguments(astrArguments);
  ASSERT_EQ(astrArguments.Count(), 2);
  EXPECT_STREQ(astrArguments[0], "+mod");
  EXPECT_STREQ(astrArguments[1], "My Mod");
  mod_strForcedMod = "";
  // Without a request the stop starts nothing.
  sysRequestRestartWithMod(FALSE);
  EXPECT_EQ(sysRestartWithMod(), 0);
}

void Say(void *pv) { fputs((const char *)pv, stderr); }

TEST(ProcessStart, ExitRunsHooksAroundTheCallbacksAndKeepsTheCode) {
  EXPECT_EXIT(
    {
      PrepareDeathTestChild();
      sysSetBeforeExitHook(Say, (void *)"[before]");
      sysSetAfterExitHook([](void *) { fprintf(stderr, "[after %d]", (int)sysGetExitCode()); }, nullptr);
      sysRegisterExitCallback([]() { fputs("[first]", stderr); });
      sysRegisterExitCallback([]() { fputs("[second]", stderr); });
      sysExit(7);
    },
    testing::ExitedWithCode(7), "\\[before\\]\\[second\\]\\[first\\]\\[after 7\\]");
}

}  // namespace
