// Start-up, the main loop and shutdown through the three mains. Every run of
// the core main happens in a child process (a death test), as the mains
// change process-wide state that a second run in the same process would find
// already made.
#include "Debug/Testing/UnitTests.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Texture/ImageFiles/Screenshot.h"
#include "Engine/Core/System/OutputOnceEnvironment.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Base/Tests/TempFolder.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Core/Startup/ApplicationMain.h"
#include "Engine/Core/Startup/CommandLine.h"
#include "Engine/Core/Startup/CoreMain.h"
#include "Engine/Core/Startup/EngineMain.h"
#include "Engine/Core/Threads/FrameCallbacks.h"
#include "Engine/Core/Startup/MainLoop.h"
#include "Engine/Core/Services/Service.h"
#include "Engine/Core/Services/ServiceGroup.h"
#include "Engine/Core/Signing/SigningInstallationKey.h"
#include "Engine/Files/Streams/TextFileIO.h"
#include "Engine/Files/GameData/LevelList.h"
#include "Engine/Input/Vibration/VibroSyncList.h"
#include "Engine/Graphics/FrameRateLimit.h"
#include "Engine/Graphics/WindowVariables.h"
#include "Game/Project/GameConstants.h"
#include "Engine/Input/WindowSystem/WindowSystem.h"
#include "Engine/Input/WindowSystem/WindowlessImp.h"
#include "Game/Project/Running/NullProjectInstance.h"
#include "Platform/PlatformSignals.h"
#include "Platform/PlatformTime.h"
#include <gtest/gtest.h>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

// What the child saw, in order; checked before it exits.
std::string str_strEvents;
void Note(const char *strEvent) {
  if (!str_strEvents.empty()) str_strEvents += " ";
  str_strEvents += strEvent;
}

void StartApp0(void) { Note("+A0"); }
void StopApp0(void) { Note("-A0"); }
void StartApp11(void) { Note("+A11"); }
void StopApp11(void) { Note("-A11"); }
void StartApp20(void) { Note("+A20"); }
void StopApp20(void) { Note("-A20"); }
void StartGame10(void) { Note("+G10"); }
void StopGame10(void) { Note("-G10"); }

// Part of groups only in the children that declare the module.
SVC_REGISTER(StartupTestApp0, "StartupTest", "Application", 0, 0, SST_AUTOMATIC, StartApp0, StopApp0);
SVC_REGISTER(StartupTestApp11, "StartupTest", "Application", 11, 0, SST_AUTOMATIC, StartApp11, StopApp11);
SVC_REGISTER(StartupTestApp20, "StartupTest", "Application", 20, 0, SST_AUTOMATIC, StartApp20, StopApp20);
SVC_REGISTER(StartupTestGame10, "StartupTest", "Game", 10, 0, SST_AUTOMATIC, StartGame10, StopGame10);

// The null instance, counting what the loop asks of it.
INDEX ctSimulated = 0;
INDEX ctRendered = 0;
UQUAD uqFirstRender = 0;
UQUAD uqLastRender = 0;

class CCountingInstance : public CNullProjectInstance {
public:
  BOOL Activate(void) override {
    Note("loop");
    return TRUE;
  }
  BOOL SimulationStep(void) override {
    ctSimulated++;
    return CNullProjectInstance::SimulationStep();
  }
  void Render(CDrawPort *) override {
    ctRendered++;
    uqLastRender = pltGetMonotonicNanoseconds();
    if (uqFirstRender == 0) uqFirstRender = uqLastRender;
  }
  void EndGame(void) override { Note("endgame"); }
};
IProjectInstance *CreateCountingInstance(void) { return new CCountingInstance; }

void EngineMainNoted(void) {
  sysEngineMain();
  Note("engine-end");
}

// Runs the three mains with the arguments, the user's data and the log in a
// fresh folder; returns the core main's result.
INDEX RunCore(const std::string &strFolder, const std::string &strArguments) {
  filSetUserDataFolder(strFolder.c_str());
  filSetUserDataFolder(strFolder.c_str());
  svcDeclareModuleServices(IDENT("StartupTest"));
  prjSetProjectInstanceFactory(CreateCountingInstance);
  sysSetApplicationMain(sysApplicationMain);
  prj_strLogFile = (strFolder + "/Startup").c_str();
  return sysStartCore(EngineMainNoted, strArguments.c_str(), "");
}

// Ends the child: 0 when every check held, else 1 with the reasons.
[[noreturn]] void ExitChild(const std::string &strFailures) {
  if (!strFailures.empty()) fprintf(stderr, "%s\n", strFailures.c_str());
  fflush(nullptr);
  _exit(strFailures.empty() ? 0 : 1);
}

std::string Expect(BOOL bCondition, const std::string &strWhat) { return bCondition ? std::string() : strWhat + "; "; }

void RaiseQuitSignal(void *) {
  if (ctRendered == 0) raise(SIGINT);
}

class Startup : public testing::Test {
protected:
  CTempFolder st_tf{"VimoStartup"};
  const std::string &st_strFolder = st_tf.tf_strPath;
  void SetUp(void) override {
    GTEST_FLAG_SET(death_test_style, "fast");
    ASSERT_TRUE(st_tf.IsValid());
  }
};

TEST_F(Startup, GroupsRiseAtStartAndFallInReverseThroughTheThreeMains) {
  EXPECT_EXIT(
    {
      const INDEX iResult = RunCore(st_strFolder, "+sys_iQuitAfterFrames 2");
      const std::string strExpected = "+A0 +A11 +A20 +G10 loop endgame -G10 -A20 -A11 engine-end -A0";
      ExitChild(Expect(iResult == 0, "core main result") +
                Expect(str_strEvents == strExpected, "events: " + str_strEvents));
    },
    testing::ExitedWithCode(0), "");
}

// The game's databases, each of which a run without content misses.
const char *const st_astrDatabases[5] = {"GlobalGameParameters.rsc", "PowerUpEffects.rsc", "HudParams.rsc",
                                         "Cameras.rsc", "ConnectionQualityParams.rsc"};

TEST_F(Startup, PlainRunLogsNoErrorOrWarningAndLoadsTheLevelList) {
  // The child starts as the program does, from a fresh process: what earlier
  // tests of this one declared and started would be no start of the program.
  const std::string strStyle = GTEST_FLAG_GET(death_test_style);
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
    {
      CLogLines llBad(LL_ERROR | LL_WARNING | LL_FATAL);
      CLogLines llLog(LL_LOG);
      const INDEX iResult = RunCore(st_strFolder, "+sys_iQuitAfterFrames 2");
      // The run has no content: the warnings it gives name the game's
      // databases that are missing, once each.
      std::string strBad;
      INDEX actWarnings[5] = {0};
      for (const std::string &strLine : llBad.Lines()) {
        INDEX iDatabase = 0;
        while (iDatabase < 5 && strLine.find(std::string("\"Content/BrovikVimo/Databases/") + st_astrDatabases[iDatabase] +
                                             "\"") == std::string::npos) {
          iDatabase++;
        }
        if (iDatabase < 5) {
          actWarnings[iDatabase]++;
        } else {
          strBad += strLine;
        }
      }
      std::string strCounts;
      for (INDEX i = 0; i < 5; i++) {
        strCounts += Expect(actWarnings[i] == 1, std::string(st_astrDatabases[i]) + " warnings: " + std::to_string(actWarnings[i]));
      }
      // The game's service loaded the list, and its stop ended the loading.
      ExitChild(Expect(iResult == 0, "core main result") + Expect(strBad.empty(), "logged: " + strBad) + strCounts +
                Expect(llLog.Has("Level list: 0 levels.\n"), "no level list line") +
                Expect(!gdmWaitForLevelList(), "level list still loading") +
                Expect(sfx_iAPI == 3, "a new installation's sfx_iAPI is " + std::to_string(sfx_iAPI)));
    },
    testing::ExitedWithCode(0), "");
  GTEST_FLAG_SET(death_test_style, strStyle);
}

TEST_F(Startup, BoundedRunEndsWithCodeZeroAndWritesTheIni) {
  EXPECT_EXIT(
    {
      const INDEX iResult = RunCore(st_strFolder, "+sys_iQuitAfterFrames 3 +maxfps 1000 +sfx_iAPI 7");
      // The frame after the last one only learns that it must quit.
      ExitChild(Expect(iResult == 0, "core main result") + Expect(ctRendered == 3, "rendered frames") +
                Expect(ctSimulated == 4, "simulated frames") + Expect(sfx_iAPI == 3, "sfx_iAPI clamped"));
    },
    testing::ExitedWithCode(0), "");

  CString strIni;
  CExceptionContext ec;
  filReadTextFile_t(ec, (st_strFolder + "/BrovikVimo.ini").c_str(), strIni);
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  EXPECT_NE(strstr(strIni, "gfx_iMaxFPSActive = 1000;"), nullptr) << strIni.ConstData();
  EXPECT_NE(strstr(strIni, "sfx_iAPI = 3;"), nullptr) << strIni.ConstData();
  // Not a saved variable.
  EXPECT_EQ(strstr(strIni, "sys_iQuitAfterFrames"), nullptr) << strIni.ConstData();
  EXPECT_TRUE(filTextFileExists((st_strFolder + "/Startup.log").c_str()));
}

TEST_F(Startup, CommandLineAliasOutranksTheIni) {
  // The ini names the variable, the command line its alias: still one variable.
  CExceptionContext ec;
  filWriteTextFileReplacing_t(ec, (st_strFolder + "/BrovikVimo.ini").c_str(), "gfx_iMaxFPSActive = 77;\n", 0600);
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  EXPECT_EXIT(
    {
      RunCore(st_strFolder, "+sys_iQuitAfterFrames 1 +maxfps 55");
      ExitChild(Expect(gfx_iMaxFPSActive == 55, "gfx_iMaxFPSActive is " + std::to_string(gfx_iMaxFPSActive)));
    },
    testing::ExitedWithCode(0), "");
}

BOOL StartupSelfCheck(void) { return ctRendered == 0; }
TST_REGISTER(StartupSelfCheck, StartupSelfCheck);

TEST_F(Startup, RunTestsRunsTheProgramsOwnTestsAroundTheLoop) {
  EXPECT_EXIT(
    {
      // A plain global: the command line does not assign it.
      prj_bRunTests = TRUE;
      RunCore(st_strFolder, "+sys_iQuitAfterFrames 1");
      // Run before the first frame was drawn.
      ExitChild(Expect(tstGetSucceededCount() == 1, "tests succeeded") + Expect(tstGetFailedCount() == 0, "failed"));
    },
    testing::ExitedWithCode(0), "");
  CString strLog;
  CExceptionContext ec;
  filReadTextFile_t(ec, (st_strFolder + "/Startup.log").c_str(), strLog);
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  EXPECT_NE(strstr(strLog, "Unit tests : 1 tests succeeded, 0 failed in "), nullptr);
}

TEST_F(Startup, QuitSignalEndsTheLoopBeforeTheNextRender) {
  EXPECT_EXIT(
    {
      pltInstallQuitSignals();
      sysPostToMainThread(RaiseQuitSignal, nullptr, nullptr);
      const INDEX iResult = RunCore(st_strFolder, "+maxfps 1000");
      ExitChild(Expect(iResult == 0, "core main result") + Expect(ctRendered == 1, "rendered frames") +
                Expect(ctSimulated == 2, "simulated frames"));
    },
    testing::ExitedWithCode(0), "");
}

TEST_F(Startup, FrameCapSpacesThePresents) {
  // 20 frames a second (the run has no window to be active: the background
  // cap is the one it keeps; both are given). The first present does not
  // wait, and each render comes before its frame's present: three waits of
  // 50 ms between the first and the fifth render.
  EXPECT_EXIT(
    {
      RunCore(st_strFolder, "+sys_iQuitAfterFrames 5 +maxfps 20 +maxfpsinactive 20");
      const DOUBLE dSeconds = (DOUBLE)(uqLastRender - uqFirstRender) / 1e9;
      ExitChild(Expect(ctRendered == 5, "rendered frames") +
                Expect(dSeconds >= 0.145 && dSeconds < 1.0, "took " + std::to_string(dSeconds) + " s"));
    },
    testing::ExitedWithCode(0), "");
  // A cap below 5 counts as 5 and is stored back so: one wait of 200 ms.
  unlink((st_strFolder + "/BrovikVimo.ini").c_str());
  EXPECT_EXIT(
    {
      RunCore(st_strFolder, "+sys_iQuitAfterFrames 3 +maxfps 1 +maxfpsinactive 1");
      const DOUBLE dSeconds = (DOUBLE)(uqLastRender - uqFirstRender) / 1e9;
      ExitChild(Expect(gfx_iMaxFPSActive == 5, "cap stored back") +
                Expect(gfx_iMaxFPSInactive == 5, "background cap stored back") +
                Expect(dSeconds >= 0.19 && dSeconds < 0.6, "took " + std::to_string(dSeconds) + " s"));
    },
    testing::ExitedWithCode(0), "");
}

// ---- window events, through the main loop without the mains

std::string str_strInput;

class CInputInstance : public CNullProjectInstance {
public:
  INDEX ii_ctFrames = 0;
  BOOL SimulationStep(void) override {
    if (++ii_ctFrames > 3) RequestQuit();
    return CNullProjectInstance::SimulationStep();
  }
  void OnInputEvent(const ULONG *pulKey) override { str_strInput += "key" + std::to_string(pulKey[0]) + " "; }
  void OnWindowMoved(PIX, PIX, ULONG, PIX, PIX) override { str_strInput += "mouse "; }
};
IProjectInstance *CreateInputInstance(void) { return new CInputInstance; }

class CAltWindowSystem : public CWinSysImp_NULL {
public:
  ULONG GetModifierState(void) override { return WMOD_ALT; }
};

SWindowEvent KeyEvent(ULONG ulCode, ULONG ulRepeat) {
  SWindowEvent we = {};
  we.we_aulWords[0] = WET_KEY;
  we.we_aulWords[WE_KEYINDEX] = ulCode;
  we.we_aulWords[WE_KEYREPEAT] = ulRepeat;
  we.we_aulWords[WE_KEYSTATE] = WEKS_PRESSED;
  return we;
}

void QueueEvents(void *) {
  if (sysGetMainLoopFrames() != 1) return;
  SWindowEvent weMouse = {};
  weMouse.we_aulWords[0] = WET_MOUSE;
  appOnWindowEvent(nullptr, weMouse, nullptr);          // no main window yet: ignored
  appOnWindowEvent(nullptr, KeyEvent(WKI_ENTER, 0), nullptr);  // Alt+Enter
  appOnWindowEvent(nullptr, KeyEvent(WKI_ENTER, 1), nullptr);  // held: no second toggle, an ordinary key
  appOnWindowEvent(nullptr, KeyEvent(30, 0), nullptr);
}

TEST(StartupEvents, AltEnterTogglesOncePerPressAndOtherKeysReachTheInstance) {
  GTEST_FLAG_SET(death_test_style, "fast");
  EXPECT_EXIT(
    {
      CStdWndSystem sws;
      sws.sws_pwsi = new CAltWindowSystem;
      wnd_pWindowSystem = &sws;
      const BOOL bFullScreenBefore = gfx_bFullScreen;
      prjSetProjectInstanceFactory(CreateInputInstance);
      sysPostToMainThread(QueueEvents, nullptr, nullptr);
      sysMainLoop();
      ExitChild(Expect(gfx_bFullScreen == !bFullScreenBefore, "full screen toggled once") +
                Expect(str_strInput == "key101 key30 ", "input: " + str_strInput));
    },
    testing::ExitedWithCode(0), "");
}

TEST(StartupScreenshot, RequestIsCarriedOutOnceThroughTheDevice) {
  CGfxDevice *pgdSaved = gfx_pGfxDevice;
  CGfxDevice gdDummy;
  gfx_pGfxDevice = &gdDummy;
  // The reports of a failed screenshot are once-only reports.
  svcStartConsole();
  CLogLines ll(LL_WARNING | LL_LOG);
  CDrawPort dp;
  gfxTakeScreenshot(&dp, 0, "Temp/StartupNoShot.tga");  // nothing requested
  gfuTakeScreenShot();
  EXPECT_TRUE(gfx_bScreenShotRequested);
  // Without a draw port the request waits for the next frame.
  gfxTakeScreenshot(nullptr, 0, "Temp/StartupNoShot.tga");
  EXPECT_TRUE(gfx_bScreenShotRequested);
  // The dummy device reads nothing back; one attempt, one report.
  gfxTakeScreenshot(&dp, 0, "Temp/StartupNoShot.tga");
  gfxTakeScreenshot(&dp, 0, "Temp/StartupNoShot.tga");
  EXPECT_FALSE(gfx_bScreenShotRequested);
  EXPECT_EQ(ll.Count(LL_WARNING, "Cannot grab drawport content.\n"), 1);
  // A picture of the HDR buffer needs that buffer.
  gfuTakeScreenShot();
  gfxTakeScreenshot(&dp, 2, nullptr);
  EXPECT_FALSE(gfx_bScreenShotRequested);
  EXPECT_EQ(ll.Count(LL_WARNING, "Cannot take HDR screenshot because HDR rendering buffer is missing.\n"), 1);
  EXPECT_EQ(ll.Lines().size(), 2u);
  svcStopConsole();
  gfx_pGfxDevice = pgdSaved;
}

TEST(StartupEvents, WindowCallbackQueuesWhatTheLoopApplies) {
  SWindowEvent we = {};
  const INDEX ctBefore = sysGetQueuedWindowEventCount();
  we.we_aulWords[0] = WET_CLOSE;
  EXPECT_EQ(appOnWindowEvent(nullptr, we, nullptr), FALSE);
  we.we_aulWords[0] = WET_MOVED;
  EXPECT_EQ(appOnWindowEvent(nullptr, we, nullptr), TRUE);
  we.we_aulWords[0] = WET_PAINT;
  EXPECT_EQ(appOnWindowEvent(nullptr, we, nullptr), TRUE);
  we.we_aulWords[0] = WET_IDLE;
  EXPECT_EQ(appOnWindowEvent(nullptr, we, nullptr), FALSE);
  EXPECT_EQ(sysGetQueuedWindowEventCount(), ctBefore + 2);
  // No instance: the close goes nowhere, the move is applied.
  sysDispatchQueuedWindowEvents();
  EXPECT_EQ(sysGetQueuedWindowEventCount(), 0);
}

// ---- the current world's sync lists

class CStartupCountingVibroList : public CVibroSyncList {
public:
  INDEX cvl_ctUpdates = 0;
  void Update(const Time &tmNow) override {
    cvl_ctUpdates++;
    CVibroSyncList::Update(tmNow);
  }
};

// The instance's render step updates them, for the frames its game runs in;
// the loop itself leaves them alone.
TEST(StartupSyncLists, TheLoopLeavesTheListsToTheInstance) {
  GTEST_FLAG_SET(death_test_style, "fast");
  EXPECT_EXIT(
    {
      CStartupCountingVibroList *pvsl = new (nullptr) CStartupCountingVibroList;
      wldSetCurrentSyncLists(nullptr, pvsl);
      prjSetProjectInstanceFactory(CreateCountingInstance);
      sys_iQuitAfterFrames = 4;
      sysMainLoop();
      ExitChild(Expect(ctRendered == 4, "rendered frames") +
                Expect(pvsl->cvl_ctUpdates == 0, "updates: " + std::to_string(pvsl->cvl_ctUpdates)));
    },
    testing::ExitedWithCode(0), "");
}

// ---- per-frame callbacks

struct SCalls {
  std::string c_strCalls;
};
SCalls c_calls;
void CallA(void *pv) { c_calls.c_strCalls += "A" + std::to_string((INDEX)(intptr_t)pv) + " "; }
void CallAddingOne(void *) {
  c_calls.c_strCalls += "adder ";
  sysRemovePerFrameCallback(CallAddingOne, nullptr);
  sysPostToMainThread(CallA, (void *)9, nullptr);
}
void CallRemovingNext(void *) {
  c_calls.c_strCalls += "remover ";
  sysRemovePerFrameCallback(CallRemovingNext, nullptr);
  sysRemovePerFrameCallback(CallA, (void *)2);
}

class StartupPerFrameCallbacks : public testing::Test {
protected:
  // Callbacks registered for the life of the process (the timer's clock
  // check, once the timer has started) come before the test's own.
  INDEX m_ctOthers = 0;
  void SetUp(void) override {
    c_calls.c_strCalls.clear();
    m_ctOthers = sysGetPerFrameCallbackCount();
  }
  void TearDown(void) override {
    while (sysGetPerFrameCallbackCount() > m_ctOthers) {
      const INDEX ct = sysGetPerFrameCallbackCount();
      sysRemovePerFrameCallback(CallA, (void *)1);
      sysRemovePerFrameCallback(CallA, (void *)2);
      sysRemovePerFrameCallback(CallA, (void *)9);
      if (sysGetPerFrameCallbackCount() == ct) break;
    }
  }
};

TEST_F(StartupPerFrameCallbacks, RunEveryFrameInOrderUntilRemovedByFunctionAndArgument) {
  EXPECT_EQ(sysRemovePerFrameCallback(CallA, (void *)1), m_ctOthers);  // no match: the length, 0 when empty
  sysPostToMainThread(CallA, (void *)1, nullptr);
  sysPostToMainThread(CallA, (void *)2, nullptr);
  const ULONG ulFrames = sysGetFrameCounter();
  sysRunPerFrameCallbacks();
  sysRunPerFrameCallbacks();
  EXPECT_EQ(c_calls.c_strCalls, "A1 A2 A1 A2 ");
  EXPECT_EQ(sysGetFrameCounter(), ulFrames + 2);

  EXPECT_EQ(sysRemovePerFrameCallback(CallA, (void *)3), m_ctOthers + 2);  // no match: the length
  EXPECT_EQ(sysRemovePerFrameCallback(CallA, (void *)1), m_ctOthers);  // the index it had
  c_calls.c_strCalls.clear();
  sysRunPerFrameCallbacks();
  EXPECT_EQ(c_calls.c_strCalls, "A2 ");
}

TEST_F(StartupPerFrameCallbacks, ChangesDuringARunAreSafe) {
  sysPostToMainThread(CallAddingOne, nullptr, nullptr);
  sysPostToMainThread(CallRemovingNext, nullptr, nullptr);
  sysPostToMainThread(CallA, (void *)2, nullptr);
  sysPostToMainThread(CallA, (void *)1, nullptr);
  sysRunPerFrameCallbacks();
  // Added during the run: first runs next frame. Removed: skipped at once.
  EXPECT_EQ(c_calls.c_strCalls, "adder remover A1 ");
  c_calls.c_strCalls.clear();
  sysRunPerFrameCallbacks();
  EXPECT_EQ(c_calls.c_strCalls, "A1 A9 ");
}

TEST(StartupVersion, LogFileNameAndVersionText) {
  EXPECT_STREQ(sysFormatVersionString(sys_vrVersion).ConstData(),
               "$Version: BrovikVimo; Linux; Standard; Final; 3.003.00:112834; 2009-11-24 11:46:25; @vimo$");
  EXPECT_STREQ(appGetLogFileName("  Game  ").ConstData(), "Game.log");
  EXPECT_STREQ(appGetLogFileName("Game.LOG").ConstData(), "Game.LOG");
  EXPECT_STREQ(appGetLogFileName("").ConstData(), "log:/CoreTests.log");
  EXPECT_STREQ(appGetLogFileName("Logs/Game").ConstData(), "Logs/Game.log");
}

// A server started from the same folder as a game writes a log of its own;
// a name given on the command line still holds.
TEST(StartupVersion, AServerStartGetsALogOfItsOwn) {
  EXPECT_STREQ(appGetLogFileName("", TRUE).ConstData(), "log:/CoreTestsServer.log");
  EXPECT_STREQ(appGetLogFileName("Game", TRUE).ConstData(), "Game.log");
  const struct {
    const char *strLine;
    BOOL bServer;
  } aCases[] = {
    {"", FALSE},
    {"+prj_server 1", TRUE},
    {"+level Content/A.wld +PRJ_SERVER 2", TRUE},
    {"+prj_bStartAsServer 1", TRUE},
    {"+prj_server 0", FALSE},
    {"+prj_server", FALSE},
    {"+prj_server 1 +prj_server 0", FALSE},
    {"prj_server 1", FALSE},
    {"+prj_serverx 1", FALSE},
  };
  for (const auto &c : aCases) {
    CCommandLine cl;
    cl.Split(c.strLine);
    EXPECT_EQ(appIsServerStart(cl), c.bServer) << c.strLine;
  }
}

}  // namespace
