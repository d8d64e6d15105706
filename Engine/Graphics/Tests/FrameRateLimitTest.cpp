// The frame-rate cap: the active window's rate, the background rate for a
// window in the background and for a run without a window (which then sleeps
// between its frames), a caller's lower cap, and the floor of 5.

#include "Engine/Graphics/FrameRateLimit.h"
#include "Engine/Input/WindowSystem/WindowSystem.h"
#include "Engine/Input/WindowSystem/WindowSystemRegistry.h"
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

}  // namespace
