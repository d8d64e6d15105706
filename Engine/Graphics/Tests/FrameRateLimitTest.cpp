// The frame-rate cap: the active window's rate, the background rate for a
// window in the background and for a run without a window (which then sleeps
// between its frames), a caller's lower cap, and the floor of 5.

#include "Engine/Graphics/FrameRateLimit.h"
#include "Engine/Input/WindowSystem/WindowSystem.h"
#include "Engine/Input/WindowSystem/WindowSystemRegistry.h"
#include "Engine/Input/WindowSystem/WindowlessImp.h"
#include <gtest/gtest.h>
#include <cstdlib>
#include <string>

namespace {

class FrameRateLimit : public ::testing::Test {
protected:
  INDEX frl_iActive = gfx_iMaxFPSActive;
  INDEX frl_iInactive = gfx_iMaxFPSInactive;
  BOOL frl_bWindowless = wnd_bWindowlessMode;
  IWindowSystem *frl_pws = wnd_pWindowSystem;
  std::string frl_strDriver;
  bool frl_bDriverSet = false;
  void SetUp(void) override {
    const char *str = getenv("SDL_VIDEODRIVER");
    frl_bDriverSet = str != nullptr;
    if (frl_bDriverSet) frl_strDriver = str;
    // A display is there (the offscreen one); no window system answers.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    wnd_pWindowSystem = nullptr;
  }
  void TearDown(void) override {
    if (frl_bDriverSet) setenv("SDL_VIDEODRIVER", frl_strDriver.c_str(), 1);
    else unsetenv("SDL_VIDEODRIVER");
    gfx_iMaxFPSActive = frl_iActive;
    gfx_iMaxFPSInactive = frl_iInactive;
    wnd_bWindowlessMode = frl_bWindowless;
    wnd_pWindowSystem = frl_pws;
    gfxUpdateFrameRateLimit(0);
  }
};

TEST_F(FrameRateLimit, AWindowKeepsItsRateAndARunWithoutOneTheBackgroundRate) {
  const struct {
    const char *strCase;
    BOOL bWindowless;
    INDEX iActive, iInactive, iCap;
    FLOAT fFrameTime;
  } aCases[] = {
    {"a window", FALSE, 100, 20, 0, 0.01f},
    {"a window, a lower cap of the caller", FALSE, 100, 20, 25, 0.04f},
    {"a window, a higher cap of the caller", FALSE, 100, 20, 200, 0.01f},
    {"without a window", TRUE, 10000, 20, 0, 0.05f},
    {"without a window, its own background rate", TRUE, 10000, 30, 0, 1.0f / 30.0f},
    {"without a window, a lower cap of the caller", TRUE, 10000, 20, 10, 0.1f},
    {"rates below the floor", FALSE, 1, 1, 0, 0.2f},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    wnd_bWindowlessMode = c.bWindowless;
    gfx_iMaxFPSActive = c.iActive;
    gfx_iMaxFPSInactive = c.iInactive;
    gfxUpdateFrameRateLimit(c.iCap);
    EXPECT_NEAR(gfxGetMinimumFrameTime(), c.fFrameTime, 1e-6f);
  }
  EXPECT_EQ(gfx_iMaxFPSActive, GFX_MINIMUM_FPS);
  // No display at all runs without a window as well.
  wnd_bWindowlessMode = FALSE;
  gfx_iMaxFPSActive = 100;
  gfx_iMaxFPSInactive = 20;
  unsetenv("SDL_VIDEODRIVER");
  const char *strDisplay = getenv("DISPLAY");
  const char *strWayland = getenv("WAYLAND_DISPLAY");
  if (strDisplay == nullptr && strWayland == nullptr) {
    gfxUpdateFrameRateLimit(0);
    EXPECT_NEAR(gfxGetMinimumFrameTime(), 0.05f, 1e-6f);
  }
}

TEST_F(FrameRateLimit, TheCallersCapTheFloorAndTheWindowInBackground) {
  wnd_bWindowlessMode = FALSE;
  // A window system whose application window is in the background (the
  // system deletes its platform layer).
  CStdWndSystem sws;
  sws.sws_pwsi = new CWinSysImp_NULL;
  const struct {
    const char *strCase;
    BOOL bActive;
    INDEX iActive, iInactive, iCap;
    FLOAT fFrameTime;
  } aCases[] = {
    {"0 from a file becomes the floor", TRUE, 0, 20, 0, 0.2f},
    {"the pause's cap under the usual rate", TRUE, 10000, 20, 33, 1.0f / 33.0f},
    {"a cap above the rate: the rate", TRUE, 60, 20, 100, 1.0f / 60.0f},
    {"in the background the background rate", FALSE, 10000, 20, 0, 1.0f / 20.0f},
    {"in the background a lower cap", FALSE, 10000, 20, 10, 0.1f},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    wnd_pWindowSystem = &sws;
    sws.sws_pwsi->wsi_bApplicationActive = c.bActive;
    gfx_iMaxFPSActive = c.iActive;
    gfx_iMaxFPSInactive = c.iInactive;
    gfxUpdateFrameRateLimit(c.iCap);
    EXPECT_NEAR(gfxGetMinimumFrameTime(), c.fFrameTime, 1e-6f);
    // The raised value stays in the variable.
    EXPECT_EQ(gfx_iMaxFPSActive, c.iActive < GFX_MINIMUM_FPS ? GFX_MINIMUM_FPS : c.iActive);
  }
  wnd_pWindowSystem = nullptr;
}

}  // namespace
