// The program on the sample level at 640 x 480 with a forced 16:9 view and
// the level name shown: the Pause key pressed three seconds of game time
// into the level pauses the game, and that frame (black bars of 60 pixels
// above and below, the world drawn between them, "Sample" at (200, 100),
// "PAUSED" centred) matches its reference picture. The program runs in this process, as Vimo does, on the sample content and key
// of this build, under SDL's offscreen driver on Mesa's software renderer.
#include "Game/Tests/ProgramOGL/ProgramRun.h"
#include "Game/Tests/ProgramOGL/ReferencePictures.h"
#include "Game/Tests/ProgramOGL/WorldFrames.h"
#include "Engine/Core/Startup/MainLoop.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include "Engine/Graphics/Tests/GfxTestScene.h"
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr INDEX PFT_PAUSE_FRAME = 30;  // 3 s into the level
constexpr PIX PFT_WIDTH = 640, PFT_HEIGHT = 480;

INDEX pft_iFrame = -1;

void PushPauseKey(Uint32 ulType) {
  SDL_Window *pwnd = SDL_GL_GetCurrentWindow();
  SDL_Event e = {};
  e.type = ulType;
  e.key.windowID = pwnd != nullptr ? SDL_GetWindowID(pwnd) : 0;
  e.key.state = ulType == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.scancode = SDL_SCANCODE_PAUSE;
  e.key.keysym.sym = SDLK_PAUSE;
  SDL_PushEvent(&e);
}

// Runs before the frame's window messages are read, so an event pushed here
// reaches the next frame: pushed in frame 30, the key is down in frame 31,
// whose picture is taken after it is drawn.
void OnFrame(void *) {
  const INDEX iFrame = prg::WorldFrame(pft_iFrame);
  if (iFrame == PFT_PAUSE_FRAME - 1) PushPauseKey(SDL_KEYDOWN);
  if (iFrame == PFT_PAUSE_FRAME) gfuTakeScreenShot();
  if (iFrame == PFT_PAUSE_FRAME + 1) PushPauseKey(SDL_KEYUP);
  if (iFrame == PFT_PAUSE_FRAME + 2) sys_iQuitAfterFrames = 1;
}

TEST(ProgramPicture, ThePausedFrameShowsTheBarsTheLevelNameAndThePauseText) {
  char strFolder[] = "/tmp/VimoPausedFrameXXXXXX";
  ASSERT_NE(mkdtemp(strFolder), nullptr);
  const std::filesystem::path pathShots = prg::EmptyTheScreenshots();
  const std::string strCommandLine =
    "+level Content/BrovikVimo/Levels/Sample/Sample.wld +gfx_fAspectRatio 1.7778 +hud_bShowLevelName 1"
    " +width 640 +height 480 +fullscreen 0 +winwidth 640 +winheight 480" + std::string(prg::PRG_FIXED_STEPS);
  prg::RunProgram(strFolder, "PausedFrame", strCommandLine, OnFrame);
  EXPECT_GE(pft_iFrame, PFT_PAUSE_FRAME + 1) << "the main loop ended early";

  std::vector<ULONG> aul;
  ASSERT_NO_FATAL_FAILURE(prg::ReadTheScreenshotOfSize(pathShots, strFolder, PFT_WIDTH, PFT_HEIGHT, aul));
  // The bars: black, whatever the reference says.
  for (PIX y : {0, 59, 420, 479}) {
    for (PIX x : {0, 320, 639}) EXPECT_EQ(aul[(size_t)y * PFT_WIDTH + x] & 0xFFFFFF, 0u) << x << "," << y;
  }
  // The world between the bars, drawn all over.
  const std::vector<ULONG> aulView(aul.begin() + 60 * PFT_WIDTH, aul.begin() + 420 * PFT_WIDTH);
  EXPECT_GE(prg::DrawnShare(aulView), 0.99f);
  // The level name and the pause text as the reference shows them, and the
  // world about the same.
  for (const prg::SPicRegion &rg : {prg::SPicRegion{190, 85, 320, 120}, prg::SPicRegion{270, 190, 370, 218}}) {
    EXPECT_LE(prg::ShareDifferentFromReference("program_paused_frame.ppm.gz", strFolder, PFT_WIDTH, PFT_HEIGHT, aul,
                                               rg),
              0.05f)
      << rg.pr_x0 << "," << rg.pr_y0;
  }
  EXPECT_LE(prg::ShareDifferentFromReference("program_paused_frame.ppm.gz", strFolder, PFT_WIDTH, PFT_HEIGHT, aul,
                                             prg::SPicRegion{0, 0, PFT_WIDTH, PFT_HEIGHT}),
            0.1f);
  prg::RemoveThePictureRun(pathShots, strFolder);
}

}  // namespace
