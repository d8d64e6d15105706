// The program on the sample level in its window, with the default bindings
// of a first start: the player stands before the switch 1.5 m ahead of the
// start, the use prompt names the key bound to use ("E to Use"), and the E
// key pressed as a player presses it (a key event of the window) uses the
// switch: the level's script adds "Sample level: the switch was used" to
// the player's log. The program runs in this process, as Vimo does, on the
// sample content and key of this build, under SDL's offscreen driver.
#include "Game/Tests/ProgramOGL/ProgramRun.h"
#include "Game/Hud/Core/HudEntity.h"
#include "Game/Hud/Elements/Messages/MessagesHudElement.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Rules/GameInfo/GameInfoEntity.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <filesystem>
#include <string>

namespace {

// What the test saw: the prompt before the press, the frame of the press
// (0: not yet) and whether the script's line reached the player's log.
std::string suk_strPrompt;
int suk_iFrame = 0;
int suk_iPressFrame = 0;
bool suk_bLogLine = false;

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

// Runs before the frame's window messages are read: a key pushed here is
// down in this frame's input and let go two frames later.
void OnFrame(void *) {
  suk_iFrame++;
  CPlayerPuppetEntity *ppup = OnlyPlayer();
  if (ppup == nullptr) return;
  const CVQ1MessagesHudElement *pvq1he = ppup->en_pheVQ1MessagesHudElement;
  if (suk_iPressFrame == 0 && pvq1he != nullptr && pvq1he->he_strUseMessage.ConstData()[0] != 0) {
    suk_strPrompt = pvq1he->he_strUseMessage.ConstData();
    PushKey(SDL_KEYDOWN, SDL_SCANCODE_E, SDLK_e);
    suk_iPressFrame = suk_iFrame;
  } else if (suk_iPressFrame > 0 && suk_iFrame == suk_iPressFrame + 2) {
    PushKey(SDL_KEYUP, SDL_SCANCODE_E, SDLK_e);
  }
  const CHUD *phud = ppup->en_hhudHeadUpDisplay.Get();
  if (phud == nullptr) return;
  for (INDEX i = 0; i < phud->hud_ahllLogLines.Count(); i++) {
    if (phud->hud_ahllLogLines[i].hll_strLine == "Sample level: the switch was used") suk_bLogLine = true;
  }
}

TEST(ProgramSampleUseKey, TheDefaultBindingsUseTheSwitchWithE) {
  char strFolder[] = "/tmp/VimoSampleUseKeyXXXXXX";
  ASSERT_NE(mkdtemp(strFolder), nullptr);
  prg::RunProgram(strFolder, "SampleUseKey",
                  "+level Content/BrovikVimo/Levels/Sample/Sample.wld +width 640 +height 480 +fullscreen 0"
                  " +winwidth 640 +winheight 480 +maxfps 30 +sys_iQuitAfterFrames 150",
                  OnFrame);
  const std::string strLog = prg::ReadFile(std::string(strFolder) + "/SampleUseKey.log");
  ASSERT_NE(strLog.find("Sample level: player at the chapter's start"), std::string::npos) << strLog;
  EXPECT_EQ(suk_strPrompt, "E to Use");
  ASSERT_GT(suk_iPressFrame, 0) << "the prompt never showed";
  EXPECT_NE(strLog.find("Sample level: switch used"), std::string::npos) << strLog;
  EXPECT_TRUE(suk_bLogLine);
  EXPECT_EQ(strLog.find("ERR:"), std::string::npos) << strLog;
  EXPECT_EQ(strLog.find("WRN:"), std::string::npos) << strLog;
  std::error_code ec;
  std::filesystem::remove_all(strFolder, ec);
}

}  // namespace
