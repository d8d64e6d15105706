#pragma once
// The program run whole in a test, as Vimo runs: on the sample content and
// key of this build, with the user's data and the log in a folder of the
// test's own, and a call of the test's before every frame's game work.

#include "Engine/Core/Signing/SigningInstallationKey.h"
#include "Engine/Core/Startup/ApplicationMain.h"
#include "Engine/Core/Startup/CoreMain.h"
#include "Engine/Core/Startup/EngineMain.h"
#include "Engine/Core/Startup/MainLoop.h"
#include "Engine/Core/Threads/FrameCallbacks.h"
#include "Engine/Files/FileSystems/FilePaths.h"
#include "Engine/Files/Streams/TextFileIO.h"
#include "Game/Project/GameConstants.h"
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

inline void RunApplication(void) {
  const INDEX bOK = sysApplicationInit();
  if (bOK) {
    if (prg_pfOnFrame != nullptr) sysPostToMainThread(prg_pfOnFrame, nullptr, nullptr);
    sysMainLoop();
    if (prg_pfOnFrame != nullptr) sysRemovePerFrameCallback(prg_pfOnFrame, nullptr);
  }
  sysApplicationEnd(bOK);
}

// Runs the program with the command line until it ends; its log is
// "<folder>/<log name>.log". The content is the build's, or that of another
// application folder. The program's exit code.
inline INDEX RunProgram(const char *strFolder, const char *strLogName, const std::string &strCommandLine,
                       FPerFrameCallback pfOnFrame, const std::string &strRoot = VIMO_TEST_CONTENT_ROOT) {
  filSetRootFolder((strRoot + "/").c_str());
  filSetUserDataFolder(strFolder);
  prj_strLogFile = (std::string(strFolder) + "/" + strLogName).c_str();
  sgnSetBuiltInContentKey(vimo_aubContentKey, vimo_ctContentKey);
  prg_pfOnFrame = pfOnFrame;
  sysSetApplicationMain(RunApplication);
  return sysStartCore(sysEngineMain, strCommandLine.c_str(), "");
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
