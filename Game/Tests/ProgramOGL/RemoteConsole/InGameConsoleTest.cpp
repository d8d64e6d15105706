// The in-game console while the sample level runs: the console key opens
// it, a command typed key by key (each key with the text it types, as the
// window system reports them) and Enter runs through the in-process
// remote-console server and clears the setting it names; the console's band
// shows the command's line over the game, and the history file the server
// writes at the program's end holds it. The program runs in this process,
// as Vimo does, on the sample content and key of this build, under SDL's
// offscreen driver on Mesa's software renderer.
#include "Game/Tests/ProgramOGL/KeyEvents.h"
#include "Game/Tests/ProgramOGL/ProgramRun.h"
#include "Game/Tests/ProgramOGL/ReferencePictures.h"
#include "Game/Tests/ProgramOGL/WorldFrames.h"
#include "Console/GameConsole.h"
#include "Game/Profile/ProfileOptionCvars.h"
#include "Game/Instance/ProjectInstance.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr PIX IGC_WIDTH = 640;
constexpr PIX IGC_HEIGHT = 480;
constexpr const char *IGC_COMMAND = "hud_bShowInfo = 0";

enum EConsoleStage {
  CS_WAIT,     // until the world has run a few frames
  CS_OPEN,     // the console key pressed, until the console is open
  CS_TYPED,    // the command typed and Enter pressed, until the setting is cleared
  CS_SHOWN,    // until the command's line is among the console's lines
  CS_PICTURE,  // the screenshot asked for; the program quits after it
  CS_DONE,
};

struct SConsoleRun {
  INDEX cr_iFrame = -1;
  EConsoleStage cr_cs = CS_WAIT;
  INDEX cr_iStageFrame = 0;
  BOOL cr_bOpened = FALSE;
  BOOL cr_bCleared = FALSE;
  BOOL cr_bLineShown = FALSE;
  std::string cr_strMirror = "<never read>";
  FLOAT cr_fConsoleHeight = 0.0f;
  FLOAT cr_fLineHeight = 0.0f;
};
SConsoleRun igc_cr;

using prg::PushKey;
using prg::PushTypedKey;

CGameConsole *Console(void) {
  CProjectInstance *ppi = prjGetProjectInstance();
  return ppi != nullptr ? ppi->pi_gchConsole.gch_pgcConsole : nullptr;
}

void Next(SConsoleRun &cr, EConsoleStage cs) {
  cr.cr_cs = cs;
  cr.cr_iStageFrame = cr.cr_iFrame;
}

// Runs before the frame's window messages are read: keys pushed here reach
// this frame's input.
void OnFrame(void *) {
  SConsoleRun &cr = igc_cr;
  const INDEX iFrame = prg::WorldFrame(cr.cr_iFrame);
  CGameConsole *pgc = Console();
  if (iFrame < 0 || pgc == nullptr) return;
  switch (cr.cr_cs) {
    case CS_WAIT:
      if (iFrame < 10) break;
      PushKey(SDL_KEYDOWN, SDL_SCANCODE_GRAVE);
      PushKey(SDL_KEYUP, SDL_SCANCODE_GRAVE);
      Next(cr, CS_OPEN);
      break;
    case CS_OPEN:
      if (!pgc->IsOpen()) break;
      cr.cr_bOpened = TRUE;
      for (const char *pch = IGC_COMMAND; *pch != 0; pch++) PushTypedKey(*pch);
      PushKey(SDL_KEYDOWN, SDL_SCANCODE_RETURN);
      PushKey(SDL_KEYUP, SDL_SCANCODE_RETURN);
      Next(cr, CS_TYPED);
      break;
    case CS_TYPED:
      if (hud_bShowInfo) break;
      cr.cr_bCleared = TRUE;
      cr.cr_strMirror = pgc->gc_igcConsole.igc_ilInput.GetString().ConstData();
      Next(cr, CS_SHOWN);
      break;
    case CS_SHOWN: {
      CStaticStackArray<SConsoleTextRow> actr;
      pgc->CollectOpenRows(actr);
      for (INDEX i = 0; i < actr.Count(); i++) {
        if (std::string(actr[i].ctr_strText) == std::string("> ") + IGC_COMMAND) cr.cr_bLineShown = TRUE;
      }
      if (!cr.cr_bLineShown) break;
      gfuTakeScreenShot();
      Next(cr, CS_PICTURE);
      break;
    }
    case CS_PICTURE:
      if (iFrame < cr.cr_iStageFrame + 2) break;
      cr.cr_fConsoleHeight = pgc->gc_fConsoleHeight;
      cr.cr_fLineHeight = pgc->gc_fLineHeight;
      Next(cr, CS_DONE);
      break;
    case CS_DONE:
      if (CProjectInstance *ppi = prjGetProjectInstance()) ppi->RequestQuit();
      break;
  }
  // Never longer than a minute of frames.
  if (iFrame > 1800) {
    if (CProjectInstance *ppi = prjGetProjectInstance()) ppi->RequestQuit();
  }
}

struct SChannels {
  ULONG ulR, ulG, ulB;
};
SChannels Channels(ULONG ul) { return {(ul >> 16) & 0xFF, (ul >> 8) & 0xFF, ul & 0xFF}; }

TEST(ProgramInGameConsole, ACommandTypedIntoTheConsoleRunsShowsAndIsRemembered) {
  char strFolder[] = "/tmp/VimoInGameConsoleXXXXXX";
  ASSERT_NE(mkdtemp(strFolder), nullptr);
  const std::filesystem::path pathShots = prg::EmptyTheScreenshots();
  const BOOL bShowInfoBefore = hud_bShowInfo;
  // No history of an earlier run.
  const std::string strHistoryFile = std::string(VIMO_TEST_CONTENT_ROOT) + "/Temp/RCon/History/Local.txt";
  std::error_code ec;
  std::filesystem::remove(strHistoryFile, ec);
  prg::RunProgram(strFolder, "InGameConsole",
                  "+level Content/BrovikVimo/Levels/Sample/Sample.wld +width 640 +height 480 +fullscreen 0"
                  " +winwidth 640 +winheight 480 +maxfps 30 +sys_iQuitAfterFrames 3000",
                  OnFrame);
  const SConsoleRun &cr = igc_cr;
  const BOOL bShowInfoAfter = hud_bShowInfo;
  hud_bShowInfo = bShowInfoBefore;
  const std::string strLog = prg::ReadFile(std::string(strFolder) + "/InGameConsole.log");
  ASSERT_TRUE(cr.cr_bOpened) << strLog;
  ASSERT_TRUE(cr.cr_bCleared) << strLog;
  EXPECT_FALSE(bShowInfoAfter);
  EXPECT_EQ(cr.cr_strMirror, "");
  ASSERT_TRUE(cr.cr_bLineShown) << strLog;
  ASSERT_EQ(cr.cr_cs, CS_DONE) << strLog;
  // The server ran it as the in-process client's line.
  EXPECT_NE(strLog.find(std::string("> ") + IGC_COMMAND + "\n"), std::string::npos) << strLog;
  EXPECT_EQ(strLog.find("ERR:"), std::string::npos) << strLog;
  EXPECT_EQ(strLog.find("WRN:"), std::string::npos) << strLog;

  std::vector<ULONG> aul;
  ASSERT_NO_FATAL_FAILURE(prg::ReadTheScreenshotOfSize(pathShots, strFolder, IGC_WIDTH, IGC_HEIGHT, aul));
  const PIX pixConsole = (PIX)cr.cr_fConsoleHeight, pixLine = (PIX)cr.cr_fLineHeight;
  ASSERT_GT(pixLine, 4);
  ASSERT_GT(pixConsole, 3 * pixLine);
  ASSERT_LT(pixConsole, IGC_HEIGHT / 2);
  // The input band at the console's foot is blue over the game, right of
  // the (empty) input line.
  PIX ctBlue = 0, ctBand = 0;
  for (PIX y = pixConsole - pixLine + 2; y < pixConsole - 1; y++) {
    for (PIX x = 320; x < IGC_WIDTH; x += 4) {
      const SChannels ch = Channels(aul[(size_t)y * IGC_WIDTH + x]);
      ctBand++;
      if (ch.ulB >= ch.ulR + 10 && ch.ulB >= ch.ulG + 10 && ch.ulB >= 50) ctBlue++;
    }
  }
  EXPECT_GE(ctBlue * 10, ctBand * 9) << ctBlue << " of " << ctBand;
  // The band above it is grey, and bright green where the command's line
  // (an information line) is written at the foot of the lines.
  PIX ctGrey = 0, ctBackground = 0, ctGreenText = 0;
  const PIX pixTextTop = pixConsole - 2 * pixLine + 1;
  for (PIX y = 0; y < pixConsole - pixLine; y++) {
    for (PIX x = 0; x < IGC_WIDTH; x++) {
      const SChannels ch = Channels(aul[(size_t)y * IGC_WIDTH + x]);
      const BOOL bText = ch.ulG >= 150 && ch.ulR < 120 && ch.ulB < 120;
      if (bText && y >= pixTextTop && y < pixTextTop + pixLine && x < 300) ctGreenText++;
      if (x < 400 || bText) continue;
      ctBackground++;
      const ULONG ulMax = std::max({ch.ulR, ch.ulG, ch.ulB}), ulMin = std::min({ch.ulR, ch.ulG, ch.ulB});
      if (ulMax - ulMin <= 40 && ulMax >= 30 && ulMax <= 140) ctGrey++;
    }
  }
  EXPECT_GE(ctGrey * 10, ctBackground * 8) << ctGrey << " of " << ctBackground;
  EXPECT_GE(ctGreenText, 40);
  // Below the console the game is drawn as before.
  const std::vector<ULONG> aulBelow(aul.begin() + (size_t)(pixConsole + 20) * IGC_WIDTH, aul.end());
  EXPECT_GE(prg::DrawnShare(aulBelow), 0.5f);

  // The history the server keeps for the in-process client, in the
  // application's Temp/ folder (the build folder's here), written when the
  // server stopped with the program.
  EXPECT_NE(prg::ReadFile(strHistoryFile).find(IGC_COMMAND), std::string::npos)
    << prg::ReadFile(strHistoryFile);
  std::filesystem::remove(strHistoryFile, ec);
  prg::RemoveThePictureRun(pathShots, strFolder);
}

}  // namespace
