#pragma once
// The program run whole in a test, as Vimo runs: on the sample content and
// key of this build, with the user's data and the log in a folder of the
// test's own, and a call of the test's before every frame's game work. The
// player of the run goes on from a loading screen as soon as it lets them,
// and joins the level once it has (a test of the loading screen itself
// turns both off for its run).

#include "Engine/Core/Signing/SigningInstallationKey.h"
#include "Engine/Core/Startup/ApplicationMain.h"
#include "Engine/Core/Startup/CoreMain.h"
#include "Engine/Core/Startup/EngineMain.h"
#include "Engine/Core/Startup/MainLoop.h"
#include "Engine/Core/Threads/FrameCallbacks.h"
#include "Engine/Files/FileSystems/FilePaths.h"
#include "Engine/Files/Streams/TextFileIO.h"
#include "Game/Project/GameConstants.h"
#include "Game/Menus/Framework/ScreenStack.h"
#include "Game/Menus/Screens/Assistant/LoadingScreen.h"
#include "Game/Instance/ProjectInstance.h"
#include "Engine/Input/Controllers/PlayerController.h"
#include "Game/Player/Brain/PlayerBrainEntity.h"
#include "Network/Interfaces/NetworkInterface.h"
#include "Engine/Input/Bindings/SystemCommands.h"
#include "Engine/Base/Time/Time.h"
#include <gtest/gtest.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// The public key the build signed the sample content with (made by the build).
extern const unsigned char vimo_aubContentKey[];
extern const int32_t vimo_ctContentKey;

namespace prg {

inline FPerFrameCallback prg_pfOnFrame = nullptr;
inline bool prg_bGoOnFromLoadingScreens = true;
inline Time prg_tmLoadingScreenKey = Time{0};

// OK, a few frames apart, while a loading screen lets the player go on and
// has not begun to leave (one locked to the statistics takes two); given to
// the screen as its menu command, so that a windowless run goes on too.
inline void GoOnFromALoadingScreen(void) {
  CMSLoading2 *pms = dynamic_cast<CMSLoading2 *>(menGetActiveScreen());
  if (pms == nullptr || !pms->ms_bIsExitEnabled || pms->ms_bExitOrvanta) return;
  const Time tmNow = timGetRealTime();
  if (timToSeconds(tmNow - prg_tmLoadingScreenKey) < 0.3f) return;
  prg_tmLoadingScreenKey = tmNow;
  pms->DispatchEvent(MC_OK, 0);
}

// A loading screen is on top: the level is not the player's yet.
inline bool LoadingScreenUp(void) { return dynamic_cast<CMSLoading2 *>(menGetActiveScreen()) != nullptr; }

// The player sees the level: no loading screen on top, and the view has
// faded in (half a second of real time from the player's start, and again
// once a loading screen has slid out).
inline bool PlayersViewShown(void) {
  if (LoadingScreenUp()) return false;
  CProjectInstance *ppi = prjGetProjectInstance();
  CPlayerController *ppc = ppi != nullptr ? dynamic_cast<CPlayerController *>(ppi->pi_picController) : nullptr;
  CPlayerBrainEntity *penBrain = ppc != nullptr ? ppc->GetBrain() : nullptr;
  return penBrain == nullptr || timToSeconds(timGetRealTime() - penBrain->en_tmStartFadein) >= 0.5f;
}

// The player's controller, kept from a local game while a loading screen
// holds a world the player has not joined yet. The tests' frames and
// pictures count from the level's start as it runs without the screen: its
// first step, then the player's arrival. Under the screen the player would
// join the held world before its first step, and the level would run from
// another start (its creatures find the player a step earlier).
inline CInputController *prg_picHeldController = nullptr;

inline void GiveBackThePlayersController(void) {
  CProjectInstance *ppi = prjGetProjectInstance();
  if (prg_picHeldController == nullptr || ppi == nullptr) return;
  if (ppi->pi_picController == nullptr) ppi->pi_picController = prg_picHeldController;
  prg_picHeldController = nullptr;
}

inline void HoldThePlayerUnderALoadingScreen(void) {
  CProjectInstance *ppi = prjGetProjectInstance();
  if (ppi == nullptr) return;
  if (!LoadingScreenUp()) {
    GiveBackThePlayersController();
    return;
  }
  CPlayerController *ppc = dynamic_cast<CPlayerController *>(ppi->pi_picController);
  if (prg_picHeldController != nullptr || ppc == nullptr || ppc->GetBrain() != nullptr || !netIsLocalGame()) return;
  prg_picHeldController = ppc;
  ppi->pi_picController = nullptr;
}

inline void OnFrameOfTheRun(void *pv) {
  if (prg_bGoOnFromLoadingScreens) {
    HoldThePlayerUnderALoadingScreen();
    GoOnFromALoadingScreen();
  }
  if (prg_pfOnFrame != nullptr) prg_pfOnFrame(pv);
}

inline void RunApplication(void) {
  const INDEX bOK = sysApplicationInit();
  if (bOK) {
    sysPostToMainThread(OnFrameOfTheRun, nullptr, nullptr);
    sysMainLoop();
    sysRemovePerFrameCallback(OnFrameOfTheRun, nullptr);
    // A run that ended under a loading screen: the game deletes its own.
    GiveBackThePlayersController();
  }
  sysApplicationEnd(bOK);
}

// Runs the program with the command line until it ends; its log is
// "<folder>/<log name>.log". The content is the build's, or that of another
// application folder. Gives what the program's main would return.
inline INDEX RunProgram(const char *strFolder, const char *strLogName, const std::string &strCommandLine,
                       FPerFrameCallback pfOnFrame, const std::string &strRoot = VIMO_TEST_CONTENT_ROOT) {
  filSetRootFolder((strRoot + "/").c_str());
  filSetUserDataFolder(strFolder);
  prj_strLogFile = (std::string(strFolder) + "/" + strLogName).c_str();
  sgnSetBuiltInContentKey(vimo_aubContentKey, vimo_ctContentKey);
  prg_pfOnFrame = pfOnFrame;
  prg_tmLoadingScreenKey = Time{0};
  sysSetApplicationMain(RunApplication);
  const INDEX iExit = sysStartCore(sysEngineMain, strCommandLine.c_str(), "");
  prg_bGoOnFromLoadingScreens = true;
  return iExit;
}

inline std::string ReadFile(const std::string &strFile) {
  std::ifstream is(strFile, std::ios::binary);
  std::ostringstream os;
  os << is.rdbuf();
  return os.str();
}

// The two run folders of a two-process test go at the test's end; a failed
// run keeps them (logs, results, the picture) to be read.
struct SRunFolders {
  std::string rf_strFirst, rf_strSecond;
  ~SRunFolders() {
    if (::testing::Test::HasFailure()) {
      std::printf("The runs' folders: %s %s\n", rf_strFirst.c_str(), rf_strSecond.c_str());
      return;
    }
    std::error_code ec;
    std::filesystem::remove_all(rf_strFirst, ec);
    std::filesystem::remove_all(rf_strSecond, ec);
  }
};

}  // namespace prg
