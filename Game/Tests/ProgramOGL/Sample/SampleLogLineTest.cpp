// The HUD's log on the sample level, as a player sees it at 640 x 480: the
// player uses the switch before the start with E, and the level's script
// adds "Sample level: the switch was used" to the player's log. Half a
// second later the line is being typed out at the top left, two line
// offsets above the log's place (layout (8, 120), at 480 lines the screen's
// own pixels); four seconds later it stands whole, and the top left showed
// no text before the use. The program runs in this process, as Vimo does,
// on the sample content and key of this build, under SDL's offscreen driver
// on Mesa's software renderer, with fixed steps of a tenth of a second.
#include "Game/Tests/ProgramOGL/ProgramRun.h"
#include "Game/Tests/ProgramOGL/SampleViews.h"
#include "Game/Tests/ProgramOGL/WorldFrames.h"
#include "Game/Hud/Core/HudEntity.h"
#include "Game/Hud/Elements/Messages/MessagesHudElement.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Rules/GameInfo/GameInfoEntity.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Engine/Core/Startup/MainLoop.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr PIX SLL_WIDTH = 640;
constexpr PIX SLL_HEIGHT = 480;
constexpr INDEX SLL_TYPING_FRAMES = 5;   // half a second after the use
constexpr INDEX SLL_TYPED_FRAMES = 40;   // the 33 letters are out after 3.3 s

INDEX sll_iFrame = -1;
INDEX sll_iPressFrame = 0;
std::vector<ULONG> sll_aulBefore, sll_aulTyping, sll_aulTyped;

CPlayerPuppetEntity *OnlyPlayer(void) {
  CWorldInfoEntity *pwie = wldGetWorldInfo();
  CGameInfoEntity *pgie = pwie != nullptr ? pwie->en_henGameInfoEntity.Get() : nullptr;
  return pgie != nullptr ? pgie->GetOnlyPlayerPuppet() : nullptr;
}

void PushKeyE(Uint32 ulType) {
  SDL_Window *pwnd = SDL_GL_GetCurrentWindow();
  SDL_Event e = {};
  e.type = ulType;
  e.key.windowID = pwnd != nullptr ? SDL_GetWindowID(pwnd) : 0;
  e.key.state = ulType == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.scancode = SDL_SCANCODE_E;
  e.key.keysym.sym = SDLK_e;
  SDL_PushEvent(&e);
}

// Runs before the frame's window messages and game work are read: a key
// pushed here is down in this frame's input; a picture asked for here is of
// this frame.
void OnFrame(void *) {
  const INDEX iFrame = prg::WorldFrame(sll_iFrame);
  if (iFrame < 0) return;
  CPlayerPuppetEntity *ppup = OnlyPlayer();
  if (ppup == nullptr) return;
  const CVQ1MessagesHudElement *pvq1he = ppup->en_pheVQ1MessagesHudElement;
  // The use prompt shows once the player aims at the switch.
  if (sll_iPressFrame == 0 && pvq1he != nullptr && pvq1he->he_strUseMessage.ConstData()[0] != 0) {
    svtTakeScreenShot(sll_aulBefore);
    PushKeyE(SDL_KEYDOWN);
    sll_iPressFrame = iFrame;
  } else if (sll_iPressFrame > 0 && iFrame == sll_iPressFrame + 2) {
    PushKeyE(SDL_KEYUP);
  } else if (sll_iPressFrame > 0 && iFrame == sll_iPressFrame + SLL_TYPING_FRAMES) {
    svtTakeScreenShot(sll_aulTyping);
  } else if (sll_iPressFrame > 0 && iFrame == sll_iPressFrame + SLL_TYPED_FRAMES) {
    svtTakeScreenShot(sll_aulTyped);
  } else if (sll_iPressFrame > 0 && iFrame == sll_iPressFrame + SLL_TYPED_FRAMES + 2) {
    sys_iQuitAfterFrames = 1;
  }
}

// Text pixels: nearly white in every channel (the log is drawn in the
// font's white; the level's sky and walls here are not that white).
INDEX CountWhite(const std::vector<ULONG> &aul, const prg::SPicRegion &rg) {
  INDEX ct = 0;
  for (PIX y = rg.pr_y0; y < rg.pr_y1; y++) {
    for (PIX x = rg.pr_x0; x < rg.pr_x1; x++) {
      const ULONG ul = aul[(size_t)y * SLL_WIDTH + x];
      ct += ((ul >> 16) & 0xFF) > 200 && ((ul >> 8) & 0xFF) > 200 && (ul & 0xFF) > 200;
    }
  }
  return ct;
}

TEST(ProgramSampleLog, TheSwitchsLogLineIsTypedOutAtTheTopLeft) {
  char strFolder[] = "/tmp/VimoSampleLogXXXXXX";
  ASSERT_NE(mkdtemp(strFolder), nullptr);
  const std::filesystem::path pathShots = prg::EmptyTheScreenshots();
  svtSetShotFolder(pathShots, SLL_WIDTH, SLL_HEIGHT);
  prg::RunProgram(strFolder, "SampleLog",
                  "+level Content/BrovikVimo/Levels/Sample/Sample.wld +width 640 +height 480 +fullscreen 0"
                  " +winwidth 640 +winheight 480 +sys_iQuitAfterFrames 600" +
                    std::string(prg::PRG_FIXED_STEPS),
                  OnFrame);
  svtReadShots();
  const std::string strLog = prg::ReadFile(std::string(strFolder) + "/SampleLog.log");
  ASSERT_GT(sll_iPressFrame, 0) << "the use prompt never showed; " << strFolder;
  EXPECT_NE(strLog.find("Sample level: switch used"), std::string::npos) << strLog;
  EXPECT_EQ(strLog.find("ERR:"), std::string::npos) << strLog;
  EXPECT_EQ(strLog.find("WRN:"), std::string::npos) << strLog;
  for (const std::vector<ULONG> *paul : {&sll_aulBefore, &sll_aulTyping, &sll_aulTyped}) {
    ASSERT_EQ(paul->size(), (size_t)(SLL_WIDTH * SLL_HEIGHT)) << "a picture is missing; " << strFolder;
  }
  // The newest line's band: from y 80 down by a line of the built-in font
  // (the analysing notice stands right of it, from x 270); its first
  // letters near the left edge, the whole line reaching past x 100.
  const prg::SPicRegion rgLine{8, 78, 260, 90};
  const prg::SPicRegion rgFirstLetters{8, 78, 40, 90};
  const prg::SPicRegion rgLineEnd{100, 78, 260, 90};
  EXPECT_LT(CountWhite(sll_aulBefore, rgLine), 10) << strFolder;
  EXPECT_GT(CountWhite(sll_aulTyping, rgFirstLetters), 15) << strFolder;
  EXPECT_LT(CountWhite(sll_aulTyping, rgLineEnd), 10) << strFolder;
  EXPECT_GT(CountWhite(sll_aulTyped, rgLineEnd), 60) << strFolder;
  EXPECT_GT(CountWhite(sll_aulTyped, rgLine), CountWhite(sll_aulTyping, rgLine) + 60) << strFolder;
  if (!::testing::Test::HasFailure()) prg::RemoveThePictureRun(pathShots, strFolder);
}

}  // namespace
