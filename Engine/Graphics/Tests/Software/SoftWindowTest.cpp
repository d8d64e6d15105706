// The software device's window canvas: its own buffers of the window's size,
// copied into the window at the end of a frame (SDL's offscreen driver, set
// by the test; no display needed).
#include "Engine/Graphics/DeviceSoft/GfxDeviceSWR.h"
#include "Engine/Graphics/Device/GfxDeviceGlobals.h"
#include "Engine/Graphics/Tests/Software/SoftDeviceFixture.h"
#include "Engine/Input/Tests/SDLOffscreenLayer.h"
#include "Engine/Input/WindowSystem/WindowSystem.h"
#include "Platform/PlatformSDL.h"
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <cstdlib>

namespace {

// Runs the software device against an SDL window and reads the window's surface back to see what a
// frame left there. SetUp puts its own window system and device into the engine's globals, and
// TearDown puts the earlier ones back. The test then follows one canvas through creation,
// clearing, end of frame, a resize and deletion.
class SoftWindow : public testing::Test {
protected:
  CSDLDriverAllocations sw_sdaDrivers;
  CStdWndSystem sw_sws;
  IWindowSystem *sw_pwsBefore = nullptr;
  CWindow *sw_pwnd = nullptr;
  CGfxDeviceSWR *sw_pgd = nullptr;
  CGfxDevice *sw_pgdBefore = nullptr;

  void SetUp(void) override {
    const std::string strWhyNot = sdlStartOffscreenLayer(sw_sws, sw_pwnd, "Soft", 0, 0, 40, 30);
    if (!strWhyNot.empty()) GTEST_SKIP() << strWhyNot;
    sw_pwsBefore = wnd_pWindowSystem;
    wnd_pWindowSystem = &sw_sws;
    gfxStartDummyDevice();
    sw_pgdBefore = gfx_pGfxDevice;
    sw_pgd = new CGfxDeviceSWR;
    gfx_pGfxDevice = sw_pgd;
  }
  void TearDown(void) override {
    // The device is made last in SetUp, so null here means that the set-up was skipped and the
    // globals were left alone.
    if (sw_pgd != nullptr) {
      gfx_pGfxDevice = sw_pgdBefore;
      delete sw_pgd;
      GfxTestForgetTables();
      gfxStopDummyDevice();
      wnd_pWindowSystem = sw_pwsBefore;
    }
    if (sw_pwnd != nullptr) sw_sws.DeleteMainWindow();
    unsetenv("SDL_VIDEODRIVER");
  }
};

TEST_F(SoftWindow, EndFrameCopiesTheCanvasIntoTheWindow) {
  CWindowCanvas *pwc = sw_pgd->CreateWindowCanvas(sw_pwnd, GFX_DMAIN);
  ASSERT_NE(pwc, nullptr);
  EXPECT_EQ(pwc->cv_pixWidth, 40);
  EXPECT_EQ(pwc->cv_pixHeight, 30);
  EXPECT_EQ(pwc->GetFormat(), GFX_RGBA8);
  sw_pgd->SetDrawPort(pwc->cv_pdpDrawPort, 0);
  sw_pgd->Clear(GFX_COLOR_BUFFER | GFX_DEPTH_BUFFER, 0, 0, -1, -1, 0xFF336699UL, 1.0f, 0);
  // Covers columns 10 to 13 and rows 5 to 7, so (11, 6) turns red and (14, 6) is the first column
  // past its right edge.
  sw_pgd->Clear(GFX_COLOR_BUFFER, 10, 5, 4, 3, 0xFFFF0000UL, 1.0f, 0);
  EXPECT_TRUE(sw_pgd->EndFrame(pwc, FALSE));
  SDL_Surface *ps = SDL_GetWindowSurface((SDL_Window *)sw_pwnd->wnd_pvNativeWindow);
  ASSERT_NE(ps, nullptr);
  ASSERT_EQ(ps->format->BytesPerPixel, 4);
  auto At = [&](int x, int y) {
    Uint32 ul;
    // Rows are pitch bytes apart, which may be more than the width times 4. SDL_GetRGB then sorts
    // out the channel order of the surface.
    memcpy(&ul, (const Uint8 *)ps->pixels + y * ps->pitch + x * 4, 4);
    Uint8 r, g, b;
    SDL_GetRGB(ul, ps->format, &r, &g, &b);
    return ((ULONG)r << 16) | ((ULONG)g << 8) | b;
  };
  EXPECT_EQ(At(0, 0), 0x336699UL);
  EXPECT_EQ(At(11, 6), 0xFF0000UL);
  EXPECT_EQ(At(14, 6), 0x336699UL);
  // A new window size: the canvas is made again at that size.
  sw_sws.SetClientRect(sw_pwnd, Box2l(0, 0, 50, 20));
  EXPECT_TRUE(sw_pgd->ResizeWindowCanvas(pwc));
  EXPECT_EQ(pwc->cv_pixWidth, 50);
  EXPECT_EQ(pwc->cv_pixHeight, 20);
  // The surface in ps belongs to the old window size, so no pixels are read after the resize.
  sw_pgd->SetDrawPort(pwc->cv_pdpDrawPort, 0);
  sw_pgd->Clear(GFX_COLOR_BUFFER, 0, 0, -1, -1, 0xFF00FF00UL, 1.0f, 0);
  EXPECT_TRUE(sw_pgd->EndFrame(pwc, FALSE));
  sw_pgd->DeleteCanvas(pwc);
}

}  // namespace
