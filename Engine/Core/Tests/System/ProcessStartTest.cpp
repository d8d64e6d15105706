// Starting programs, opening targets, the restart with a modification and the
// exit path with its hooks.
#include "Engine/Base/Tests/DeathTestChild.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Base/Tests/TempFolder.h"
#include "Engine/Core/System/ExitCallbacks.h"
#include "Engine/Core/Startup/ModdingSupport.h"
#include "Engine/Core/System/ProcessStart.h"
#include "Engine/Input/WindowSystem/WindowSystem.h"
#include "Engine/Input/WindowSystem/WindowlessImp.h"
#include <gtest/gtest.h>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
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
  // The list holds just the arguments, without the program's name. The result is the child's
  // process id, which the caller waits for itself; the files are looked for after that wait.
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
  // A program that cannot be started is reported to the caller as -1, not through the exit status
  // of a child. No arguments are given as null with a count of 0.
  EXPECT_EQ(sysStartProcess("/nonexistent/program", nullptr, 0), -1);
  EXPECT_EQ(ll.Count(LL_LOG, "sysStartProcess(\"/nonexistent/program\") - 'No such file or directory'\n"), 1);
}

TEST(ProcessStart, ShellOpenTakesOnlyWebAddressesAndExistingFiles) {
  CTempFolder tf("VimoShellOpen");
  ASSERT_TRUE(tf.IsValid());
  const std::string strExisting = tf.File("readme.txt");
  // Creates an empty file: existence is what counts for a target, not contents.
  fclose(fopen(strExisting.c_str(), "w"));
  // Holds eight closed pairs of quotes, of which three are accepted and five refused. The last
  // quote has no partner, so the address after it is neither returned nor logged. The scheme is
  // matched without regard to case, and a blank inside the quotes belongs to the target.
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

// The request with a mod's name: an empty name only stores it; a name sets
// the flag and closes the main window, and the stop starts the restart
// program with "+mod" and the name as two literal arguments.
TEST(ProcessStart, RestartWithModRequestClosesTheWindowAndRestartsWithTheName) {
  CTempFolder tf("VimoRestart");
  ASSERT_TRUE(tf.IsValid());
  const std::string strScript = tf.File("restart.sh");
  const std::string strArgs = tf.File("args.txt");
  {
    std::ofstream os(strScript);
    // The script puts every argument in brackets, so a name split at its blanks would show as
    // [My][Mod;] and an expanded $(echo no) would show as no.
    os << "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]' \"$a\"; done > '" << strArgs << "'\n";
  }
  ASSERT_EQ(chmod(strScript.c_str(), 0700), 0);
  // The window system is a global that points to an object local to each round below. It must be
  // put back before that object goes out of scope.
  IWindowSystem *pwsWas = wnd_pWindowSystem;
  struct SCase {
    const char *c_strMod;
    BOOL c_bRestart;
    const char *c_strArguments;
  } acase[] = {{"", FALSE, ""}, {"X", TRUE, "[+mod][X]"}, {"My Mod; $(echo no)", TRUE, "[+mod][My Mod; $(echo no)]"}};
  for (const SCase &c : acase) {
    CStdWndSystem sws;
    sws.sws_pwsi = new CWinSysImp_NULL;
    // The request acts on the main window, so one has to exist before it is made; CWinSysImp_NULL
    // stands in for a real display.
    sws.NewMainWindowAt("Main", 0, 0, 10, 10, WF_APP_WINDOW, WRK_OUTER);
    wnd_pWindowSystem = &sws;
    sysSetRestartProgram(strScript.c_str());
    sysRequestRestartWithMod(c.c_strMod);
    EXPECT_STREQ(sysGetRestartMod(), c.c_strMod);
    EXPECT_EQ(sysIsRestartWithModRequested(), c.c_bRestart) << c.c_strMod;
    // The pump goes on only while the main window was not asked to close.
    EXPECT_EQ(sws.UpdateMessageQueue(), !c.c_bRestart) << c.c_strMod;
    CStaticStackArray<CString> astrArguments;
    sysGetRestartArguments(astrArguments);
    EXPECT_EQ(astrArguments.Count(), c.c_bRestart ? 2 : 0) << c.c_strMod;
    // Clears the arguments of the round before. Otherwise a file left over could be taken for the
    // output of this one.
    std::remove(strArgs.c_str());
    // Gives 0 when no restart was requested, and otherwise the process id of the started program,
    // which must have ended before its file is read.
    const INDEX iPid = sysRestartWithMod();
    if (c.c_bRestart) {
      ASSERT_GT(iPid, 0) << c.c_strMod;
      int iStatus = 0;
      ASSERT_EQ(waitpid(iPid, &iStatus, 0), iPid);
      std::ifstream is(strArgs);
      std::string strRead((std::istreambuf_iterator<char>(is)), std::istreambuf_iterator<char>());
      EXPECT_EQ(strRead, c.c_strArguments);
    } else {
      EXPECT_EQ(iPid, 0);
      EXPECT_NE(access(strArgs.c_str(), F_OK), 0);
    }
    wnd_pWindowSystem = pwsWas;
    // The restart program and the request outlive the round, so both are reset or the next case
    // would start with them.
    sysSetRestartProgram("");
    sysCancelRestartWithMod();
  }
}

void Say(void *pv) { fputs((const char *)pv, stderr); }

TEST(ProcessStart, ExitRunsHooksAroundTheCallbacksAndKeepsTheCode) {
  // Runs in a child process, whose error output shows the order: the hook before, the callbacks
  // with the last registered first, then the hook after, which can already read the code 7 given
  // to sysExit().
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
