// The program on the sample level at 640 x 480 with a forced 16:9 view and
// the level name shown: the Pause key pressed after 30 frames pauses the
// game, and that frame (black bars of 60 pixels above and below, "Sample"
// at (200, 100), "PAUSED" centred) matches its reference picture; at 20
// frames a second the start screen's fade-in is over by then. The
// program runs in this process, as Vimo does, on the sample content and key
// of this build, under SDL's offscreen driver on Mesa's software renderer.
#include "Game/Tests/ProgramOGL/ProgramRun.h"
#include "Game/Tests/ProgramOGL/ReferencePictures.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include "Engine/Graphics/Tests/GfxTestScene.h"
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int PFT_PAUSE_FRAME = 31;  // the first frame after 30
constexpr PIX PFT_WIDTH = 640, PFT_HEIGHT = 480;

int pft_iFrame = 0;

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
  pft_iFrame++;
  if (pft_iFrame == PFT_PAUSE_FRAME - 1) PushPauseKey(SDL_KEYDOWN);
  if (pft_iFrame == PFT_PAUSE_FRAME) gfuTakeScreenShot();
  if (pft_iFrame == PFT_PAUSE_FRAME + 1) PushPauseKey(SDL_KEYUP);
}

TEST(ProgramPicture, ThePausedFrameShowsTheBarsTheLevelNameAndThePauseText) {
  char strFolder[] = "/tmp/VimoPausedFrameXXXXXX";
  ASSERT_NE(mkdtemp(strFolder), nullptr);
  const std::filesystem::path pathShots = prg::EmptyTheScreenshots();
  const std::string strCommandLine =
    "+level Content/BrovikVimo/Levels/Sample/Sample.wld +gfx_fAspectRatio 1.7778 +hud_bShowLevelName 1"
    " +width 640 +height 480 +fullscreen 0 +winwidth 640 +winheight 480 +maxfps 20 +sys_iQuitAfterFrames " +
    std::to_string(PFT_PAUSE_FRAME + 3);
  prg::RunProgram(strFolder, "PausedFrame", strCommandLine, OnFrame);
  EXPECT_GE(pft_iFrame, PFT_PAUSE_FRAME + 1) << "the main loop ended early";

  std::vector<ULONG> aul;
  ASSERT_NO_FATAL_FAILURE(prg::ReadTheScreenshotOfSize(pathShots, strFolder, PFT_WIDTH, PFT_HEIGHT, aul));
  // The bars: black, whatever the reference says.
  for (PIX y : {0, 59, 420, 479}) {
    for (PIX x : {0, 320, 639}) EXPECT_EQ(aul[(size_t)y * PFT_WIDTH + x] & 0xFFFFFF, 0u) << x << "," << y;
  }
  // Small differences only: the software renderer's rounding.
  EXPECT_LE(prg::CountDifferencesFromReference("program_paused_frame.ppm.gz", strFolder, PFT_WIDTH, PFT_HEIGHT, aul), 64);
  prg::RemoveThePictureRun(pathShots, strFolder);
}

}  // namespace
