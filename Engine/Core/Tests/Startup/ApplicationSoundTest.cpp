// The sound system as application start-up starts it: the API setting
// clamped, the question asked when no output device is counted, and the
// back end started otherwise.

#include "Engine/Core/Startup/ApplicationMain.h"
#include "Engine/Core/Startup/ApplicationSound.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Input/WindowSystem/WindowSystemRegistry.h"
#include "Engine/Sound/System/SoundBackend.h"
#include "Engine/Sound/System/SoundStartup.h"
#include "Platform/PlatformAudio.h"
#include "Platform/PlatformMessageBox.h"
#include <gtest/gtest.h>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

INDEX ast_ctDevices = 0;
BOOL ast_bAnswer = TRUE;
std::vector<std::string> ast_astrAsked;

INDEX AstCountDevices(void) { return ast_ctDevices; }
// Yes is the first button and the default.
INDEX AstAnswer(const char *, const char *strText, const char *const *astrButtons, INDEX ctButtons, INDEX iDefault,
                EPltMessageIcon) {
  ast_astrAsked.push_back(strText);
  EXPECT_EQ(ctButtons, 2);
  EXPECT_STREQ(astrButtons[0], "Yes");
  EXPECT_EQ(iDefault, 0);
  return ast_bAnswer ? 0 : 1;
}

// A display (SDL's offscreen driver named), no windowless mode, a machine
// with the devices the test gives, and a user who answers as it says.
class ApplicationSound : public testing::Test {
protected:
  BOOL as_bWindowless = FALSE;
  INDEX as_iAPI = 0;
  BOOL as_bHadDriver = FALSE;
  std::string as_strDriver;

  void SetUp(void) override {
    as_bWindowless = wnd_bWindowlessMode;
    as_iAPI = sfx_iAPI;
    const char *strDriver = getenv("SDL_VIDEODRIVER");
    as_bHadDriver = strDriver != nullptr;
    if (as_bHadDriver) as_strDriver = strDriver;
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    wnd_bWindowlessMode = FALSE;
    ast_ctDevices = 0;
    ast_bAnswer = TRUE;
    ast_astrAsked.clear();
    pltSetAudioOutputDeviceCounter(AstCountDevices);
    pltSetMessageBoxAnswerer(AstAnswer);
  }
  void TearDown(void) override {
    pltSetAudioOutputDeviceCounter(nullptr);
    pltSetMessageBoxAnswerer(nullptr);
    sfxShutdown();
    CExceptionContext ec;
    sfxStartupAPI_Select(ec, SFX_API_NULL);
    sfx_iAPI = as_iAPI;
    wnd_bWindowlessMode = as_bWindowless;
    if (as_bHadDriver) {
      setenv("SDL_VIDEODRIVER", as_strDriver.c_str(), 1);
    } else {
      unsetenv("SDL_VIDEODRIVER");
    }
  }
};

const char *const ast_strQuestion =
  "Sound device detection failed.\nCheck your sound hardware, drivers and settings.\nThe game audio will be "
  "disabled until these issues are resolved.\nDo you want to continue?";

}  // namespace

TEST_F(ApplicationSound, WithoutAnOutputDeviceTheUserIsAskedAndNoEndsTheStartUp) {
  sfx_iAPI = 3;
  ast_bAnswer = FALSE;
  CLogLines ll;
  EXPECT_FALSE(appStartSoundSystem());
  EXPECT_EQ(ast_astrAsked, std::vector<std::string>({ast_strQuestion}));
  EXPECT_TRUE(ll.Has("Sound device detection failed.\n"));
  EXPECT_TRUE(ll.Has("Do you want to continue?\n"));
  EXPECT_FALSE(ll.HasPrefix("Loaded Bin/Sfx"));

  // Yes goes on without starting the sound system.
  ast_bAnswer = TRUE;
  EXPECT_TRUE(appStartSoundSystem());
  EXPECT_EQ(ast_astrAsked.size(), 2u);
  EXPECT_FALSE(ll.HasPrefix("Loaded Bin/Sfx"));
}

TEST_F(ApplicationSound, AnUnknownDeviceCountStartsTheBackEndWithoutAsking) {
  sfx_iAPI = 3;
  ast_ctDevices = -1;
  CLogLines ll;
  EXPECT_TRUE(appStartSoundSystem());
  EXPECT_TRUE(ast_astrAsked.empty());
  EXPECT_TRUE(ll.Has("Loaded Bin/SfxXAD.module.\n"));
  ast_ctDevices = 2;
  EXPECT_TRUE(appStartSoundSystem());
  EXPECT_TRUE(ast_astrAsked.empty());
}

TEST_F(ApplicationSound, NoQuestionForTheSilentOperationsOrWithoutWindows) {
  sfx_iAPI = 0;
  EXPECT_TRUE(appStartSoundSystem());
  sfx_iAPI = 3;
  wnd_bWindowlessMode = TRUE;
  CLogLines ll;
  EXPECT_TRUE(appStartSoundSystem());
  EXPECT_TRUE(ast_astrAsked.empty());
  EXPECT_FALSE(ll.HasPrefix("Loaded Bin/Sfx"));
}

TEST_F(ApplicationSound, TheAPIIsClampedToZeroToThreeAndStoredBack) {
  ast_ctDevices = 1;
  const struct {
    INDEX iSet, iStored;
  } acase[] = {{7, 3}, {-1, 0}, {-5, 0}, {1, 1}, {3, 3}};
  for (const auto &c : acase) {
    sfx_iAPI = c.iSet;
    CLogLines ll(LL_WARNING);
    EXPECT_TRUE(appStartSoundSystem());
    EXPECT_EQ(sfx_iAPI, c.iStored) << c.iSet;
    // A back end that fails is logged, and the start-up goes on silent.
    EXPECT_EQ(ll.Has("SfxAPI error: Failed to load dynamic module Bin/SfxOAL.module.\n"), c.iStored == 1);
    // API 3 runs its device back end (on SDL's dummy output in tests).
    EXPECT_EQ(sfxIsSilentBackendInstalled(), c.iStored != 3) << c.iSet;
  }
}
