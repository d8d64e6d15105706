// The program on the sample level in its window, with the default bindings
// of a first start: the player stands before the switch 1.5 m ahead of the
// start, the use prompt names the key bound to use ("E to Use") and shows
// under the view's centre, and the E key pressed as a player presses it (a
// key event of the window) uses the switch: the level's script adds "Sample
// level: the switch was used" to the player's log and shows "The switch is
// on" in the middle of the screen. The program runs in this process, as
// Vimo does, on the sample content and key of this build, under SDL's
// offscreen driver on Mesa's software renderer, with fixed steps of a tenth
// of a second.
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

constexpr PIX SUK_WIDTH = 640;
constexpr PIX SUK_HEIGHT = 480;
// The script's text is in full view a second after the use.
constexpr INDEX SUK_MESSAGE_FRAMES = 10;
// The world frames before the prompt's picture: the exposure adapts a step
// a frame from the first frame its programs are ready, so the picture waits
// until it has settled, however soon that was.
constexpr INDEX SUK_SETTLE_FRAMES = 40;

// What the test saw: the prompt before the press, the frame of the press
// (0: not yet), whether the script's line reached the player's log, and the
// pictures with the prompt and with the script's text.
std::string suk_strPrompt;
INDEX suk_iFrame = -1;
INDEX suk_iPressFrame = 0;
bool suk_bLogLine = false;
std::vector<ULONG> suk_aulPrompt, suk_aulUsed;

CPlayerPuppetEntity *OnlyPlayer(void) {
  CWorldInfoEntity *pwie = wldGetWorldInfo();
  CGameInfoEntity *pgie = pwie != nullptr ? pwie->en_henGameInfoEntity.Get() : nullptr;
  return pgie != nullptr ? pgie->GetOnlyPlayerPuppet() : nullptr;
}

void PushKey(Uint32 ulType, SDL_Scancode sc, SDL_Keycode kc) {
  SDL_Window *pwnd = SDL_GL_GetCurrentWindow();
  SDL_Event e = {};
  e.type = ulType;
  e.key.windowID = pwnd != nullptr ? SDL_GetWindowID(pwnd) : 0;
  e.key.state = ulType == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.scancode = sc;
  e.key.keysym.sym = kc;
  SDL_PushEvent(&e);
}

// Runs before the frame's window messages and game work are read: a key
// pushed here is down in this frame's input and let go two frames later; a
// picture asked for here is of this frame.
void OnFrame(void *) {
  const INDEX iFrame = prg::WorldFrame(suk_iFrame);
  if (iFrame < 0) return;
  CPlayerPuppetEntity *ppup = OnlyPlayer();
  if (ppup == nullptr) return;
  const CVQ1MessagesHudElement *pvq1he = ppup->en_pheVQ1MessagesHudElement;
  // The prompt is renewed every frame while the player aims at the switch:
  // this frame shows it, as the frames before did.
  if (suk_iPressFrame == 0 && iFrame >= SUK_SETTLE_FRAMES && pvq1he != nullptr &&
      pvq1he->he_strUseMessage.ConstData()[0] != 0) {
    suk_strPrompt = pvq1he->he_strUseMessage.ConstData();
    svtTakeScreenShot(suk_aulPrompt);
    PushKey(SDL_KEYDOWN, SDL_SCANCODE_E, SDLK_e);
    suk_iPressFrame = iFrame;
  } else if (suk_iPressFrame > 0 && iFrame == suk_iPressFrame + 2) {
    PushKey(SDL_KEYUP, SDL_SCANCODE_E, SDLK_e);
  } else if (suk_iPressFrame > 0 && iFrame == suk_iPressFrame + SUK_MESSAGE_FRAMES) {
    svtTakeScreenShot(suk_aulUsed);
  } else if (suk_iPressFrame > 0 && iFrame == suk_iPressFrame + SUK_MESSAGE_FRAMES + 2) {
    sys_iQuitAfterFrames = 1;
  }
  const CHUD *phud = ppup->en_hhudHeadUpDisplay.Get();
  if (phud == nullptr) return;
  for (INDEX i = 0; i < phud->hud_ahllLogLines.Count(); i++) {
    if (phud->hud_ahllLogLines[i].hll_strLine == "Sample level: the switch was used") suk_bLogLine = true;
  }
}

// The pixels of the region whose every channel is above the level: the
// texts are drawn in the font's white, which nothing of the level shows as
// light at these places (a yellow post, a blue-grey sky).
INDEX CountAbove(const std::vector<ULONG> &aul, const prg::SPicRegion &rg, INDEX iLevel, BOOL bBlueOnly) {
  INDEX ct = 0;
  for (PIX y = rg.pr_y0; y < rg.pr_y1; y++) {
    for (PIX x = rg.pr_x0; x < rg.pr_x1; x++) {
      const ULONG ul = aul[(size_t)y * SUK_WIDTH + x];
      const BOOL bBlue = (INDEX)(ul & 0xFF) > iLevel;
      ct += bBlueOnly ? bBlue : bBlue && (INDEX)((ul >> 8) & 0xFF) > iLevel && (INDEX)((ul >> 16) & 0xFF) > iLevel;
    }
  }
  return ct;
}

TEST(ProgramSampleUseKey, TheDefaultBindingsUseTheSwitchWithE) {
  char strFolder[] = "/tmp/VimoSampleUseKeyXXXXXX";
  ASSERT_NE(mkdtemp(strFolder), nullptr);
  const std::filesystem::path pathShots = prg::EmptyTheScreenshots();
  svtSetShotFolder(pathShots, SUK_WIDTH, SUK_HEIGHT);
  prg::RunProgram(strFolder, "SampleUseKey",
                  "+level Content/BrovikVimo/Levels/Sample/Sample.wld +width 640 +height 480 +fullscreen 0"
                  " +winwidth 640 +winheight 480 +sys_iQuitAfterFrames 600" +
                    std::string(prg::PRG_FIXED_STEPS),
                  OnFrame);
  svtReadShots();
  const std::string strLog = prg::ReadFile(std::string(strFolder) + "/SampleUseKey.log");
  ASSERT_NE(strLog.find("Sample level: player at the chapter's start"), std::string::npos) << strLog;
  EXPECT_EQ(suk_strPrompt, "E to Use");
  ASSERT_GT(suk_iPressFrame, 0) << "the prompt never showed";
  EXPECT_NE(strLog.find("Sample level: switch used"), std::string::npos) << strLog;
  EXPECT_TRUE(suk_bLogLine);
  EXPECT_EQ(strLog.find("ERR:"), std::string::npos) << strLog;
  EXPECT_EQ(strLog.find("WRN:"), std::string::npos) << strLog;
  ASSERT_EQ(suk_aulPrompt.size(), (size_t)(SUK_WIDTH * SUK_HEIGHT)) << "no picture with the prompt; " << strFolder;
  ASSERT_EQ(suk_aulUsed.size(), (size_t)(SUK_WIDTH * SUK_HEIGHT)) << "no picture after the use; " << strFolder;

  // The prompt, centred at (320, 360) of the layout (at 480 lines the
  // screen's own pixels), on the filter over the red switch and the yellow
  // post, which have next to no blue. The prompt fades a little between its
  // renewals (a frame is a fifth of its half second): its letters are
  // counted by their blue.
  const prg::SPicRegion rgPrompt{280, 350, 360, 372};
  EXPECT_GT(CountAbove(suk_aulPrompt, rgPrompt, 100, TRUE), 60) << strFolder;
  // The script's text in the middle of the screen, which showed none of it
  // before the use.
  const prg::SPicRegion rgMessage{200, 225, 440, 255};
  EXPECT_GT(CountAbove(suk_aulUsed, rgMessage, 140, FALSE), 60) << strFolder;
  EXPECT_LT(CountAbove(suk_aulPrompt, rgMessage, 140, FALSE), 10) << strFolder;
  if (!::testing::Test::HasFailure()) prg::RemoveThePictureRun(pathShots, strFolder);
}

}  // namespace
