// The program started as `make run` starts it, full screen on an X server
// without a window manager,
// on a machine without a sound output device: the start-up asks whether to
// go on without sound in a box of its own. Enter answers it with its
// default, Yes, and the level starts; a SIGTERM while it is open ends the
// program within 2 s, its log closed. Each run is a child process of its
// own on the test's X server (this process's window layer is on the
// offscreen driver); the child checks what it saw and exits 0 when all of
// it holds, else 1 with what did not.
#include "Game/Tests/ProgramOGL/ProgramRun.h"
#include "Platform/PlatformAudio.h"
#include "Platform/PlatformSignals.h"
#include "Platform/Tests/Support/TestXClient.h"
#include "Platform/Tests/Support/TestXServer.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include <gtest/gtest.h>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

INDEX NoSoundDevice(void) { return 0; }

// How the user answers once the box holds the keyboard.
enum ESqtAnswer { SQT_ENTER, SQT_SIGTERM };

std::atomic<bool> sqt_bBoxSeen{false};
std::chrono::steady_clock::time_point sqt_tmSignal;
int sqt_ctLevelFrames = 0;

// A second of the level, once the player has gone on from the loading
// screen, is enough: then the program is asked to end.
void OnFrame(void *) {
  if (wldGetWorldInfo() != nullptr && !prg::LoadingScreenUp() && ++sqt_ctLevelFrames == 30) pltRequestQuit();
}

// Runs the program on the server named by the parent and checks its log.
void RunAndAnswer(const char *strDisplay, ESqtAnswer eAnswer) {
  setenv("DISPLAY", strDisplay, 1);
  unsetenv("WAYLAND_DISPLAY");
  setenv("SDL_VIDEODRIVER", "x11", 1);
  CTestXClient::FilterErrors();
  pltSetAudioOutputDeviceCounter(NoSoundDevice);
  pltClearQuitRequest();
  pltInstallQuitSignals();
  char strFolder[] = "/tmp/VimoSoundQuestionXXXXXX";
  if (mkdtemp(strFolder) == nullptr) _exit(2);
  std::thread thUser([&]() {
    CTestXClient xc(strDisplay);
    const unsigned long ulBox = xc.WaitForFocus("Message", 120.0);
    sqt_bBoxSeen = ulBox != 0;
    if (ulBox == 0) {
      // No box: the program is ended so that the child reports it.
      pltRequestQuit();
    } else if (eAnswer == SQT_ENTER) {
      xc.PressKey(ulBox, "Return");
    } else {
      sqt_tmSignal = std::chrono::steady_clock::now();
      kill(getpid(), SIGTERM);
    }
  });
  prg::RunProgram(strFolder, "SoundQuestion",
                  "+level Content/BrovikVimo/Levels/Sample/Sample.wld +maxfps 30 +sys_iQuitAfterFrames 3000",
                  OnFrame);
  const auto tmEnded = std::chrono::steady_clock::now();
  thUser.join();
  const std::string strLog = prg::ReadFile(std::string(strFolder) + "/SoundQuestion.log");
  std::string strFailures;
  auto Expect = [&](bool bHolds, const char *strWhat) {
    if (!bHolds) strFailures += std::string(strWhat) + "; ";
  };
  Expect(sqt_bBoxSeen, "the box never took the keyboard focus");
  Expect(strLog.find("Sound device detection failed.") != std::string::npos, "the question is not in the log");
  const std::string strClosing = "Core is shutting down\n";
  Expect(strLog.size() >= strClosing.size() && strLog.compare(strLog.size() - strClosing.size(), strClosing.size(),
                                                              strClosing) == 0,
         "the log does not end with the core's last line");
  Expect(strLog.find("ERR:") == std::string::npos && strLog.find("WRN:") == std::string::npos,
         "the log holds an error or a warning");
  if (eAnswer == SQT_ENTER) {
    Expect(strLog.find("Start started") != std::string::npos, "the level did not start");
  } else {
    const double dSeconds = std::chrono::duration<double>(tmEnded - sqt_tmSignal).count();
    Expect(dSeconds < 2.0, "the program took 2 s or more to end after the signal");
    Expect(strLog.find("The program was asked to quit while it asked about the sound device.") != std::string::npos,
           "the log does not tell why the program ended");
    Expect(strLog.find("Started simulation") == std::string::npos, "the level started");
  }
  if (!strFailures.empty()) {
    fprintf(stderr, "%s\nlog:\n%s\n", strFailures.c_str(), strLog.c_str());
  } else {
    std::error_code ec;
    std::filesystem::remove_all(strFolder, ec);
  }
  fflush(nullptr);
  _exit(strFailures.empty() ? 0 : 1);
}

// The child runs the test again from its start and finds the server in the
// environment the parent gave it.
void RunInAChild(ESqtAnswer eAnswer) {
  const char *strInherited = getenv("VIMO_TEST_X_DISPLAY");
  std::unique_ptr<CTestXServer> pxs;
  if (strInherited == nullptr) {
    pxs = std::make_unique<CTestXServer>();
    ASSERT_TRUE(pxs->IsRunning()) << pxs->txs_strWhy;
    setenv("VIMO_TEST_X_DISPLAY", pxs->txs_strDisplay.c_str(), 1);
  }
  const std::string strDisplay = getenv("VIMO_TEST_X_DISPLAY");
  const std::string strStyle = GTEST_FLAG_GET(death_test_style);
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(RunAndAnswer(strDisplay.c_str(), eAnswer), testing::ExitedWithCode(0), "");
  GTEST_FLAG_SET(death_test_style, strStyle);
  unsetenv("VIMO_TEST_X_DISPLAY");
}

}  // namespace

TEST(ProgramSoundQuestion, EnterAnswersTheBoxWithYesAndTheLevelStarts) { RunInAChild(SQT_ENTER); }

TEST(ProgramSoundQuestion, ASigtermWhileTheBoxIsOpenEndsTheProgramWithinTwoSeconds) { RunInAChild(SQT_SIGTERM); }
