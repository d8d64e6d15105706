// The chat box while the sample level runs: the talk key of the default
// bindings (Y) opens it over the game, "hello" typed key by key (each key
// with the text it types, as the window system reports them) and Enter
// send the line through the player's brain, which puts it into the chat
// log led by the player's name; the open box shows it over the game, and
// Enter on the empty line closes the box. The program runs in this
// process, as Vimo does, on the sample content and key of this build,
// under SDL's offscreen driver on Mesa's software renderer, with fixed
// steps of a tenth of a second.
#include "Game/Tests/ProgramOGL/KeyEvents.h"
#include "Game/Tests/ProgramOGL/ProgramRun.h"
#include "Game/Tests/ProgramOGL/ReferencePictures.h"
#include "Game/Tests/ProgramOGL/SampleViews.h"
#include "Game/Tests/ProgramOGL/WorldFrames.h"
#include "Game/Instance/ProjectInstance.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Rules/GameInfo/GameInfoEntity.h"
#include "Game/Rules/WorldInfoEntity.h"
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr PIX SCH_WIDTH = 640;
constexpr PIX SCH_HEIGHT = 480;
constexpr const char *SCH_LINE = "hello";

enum EChatStage {
  CHS_WAIT,    // until the world has run a few frames
  CHS_TALK,    // the talk key pressed, until the box is open
  CHS_TYPED,   // the line typed and Enter pressed, until the log holds it
  CHS_SHOWN,   // the picture asked for, then Enter on the empty line
  CHS_CLOSED,  // until the box is closed; the program quits then
};

struct SChatRun {
  INDEX cr_iFrame = -1;
  EChatStage cr_chs = CHS_WAIT;
  INDEX cr_iStageFrame = 0;
  std::string cr_strPlayer;
  // What the box held when it opened, the log after the send, the typed
  // text after it and whether the box stayed open.
  std::string cr_strTypedOnOpen = "<never open>";
  std::vector<std::string> cr_astrLog;
  std::string cr_strTypedAfterSend = "<never sent>";
  BOOL cr_bOpenAfterSend = FALSE;
  BOOL cr_bClosed = FALSE;
  // The box's layout when the picture was taken (pixels).
  INDEX cr_pixBoxHeight = 0;
  INDEX cr_pixLineHeight = 0;
  INDEX cr_pixLowestLineY = 0;
  std::vector<ULONG> cr_aulOpen;
};
SChatRun sch_cr;

CChatBox *Box(void) {
  CProjectInstance *ppi = prjGetProjectInstance();
  return ppi != nullptr ? &ppi->pi_ccChat : nullptr;
}

CPlayerPuppetEntity *OnlyPlayer(void) {
  CGameInfoEntity *pgie = wldGetGameInfo();
  return pgie != nullptr ? pgie->GetOnlyPlayerPuppet() : nullptr;
}

void Next(SChatRun &cr, EChatStage chs) {
  cr.cr_chs = chs;
  cr.cr_iStageFrame = cr.cr_iFrame;
}

void Quit(void) {
  if (CProjectInstance *ppi = prjGetProjectInstance()) ppi->RequestQuit();
}

// Runs before the frame's window messages are read: keys pushed here reach
// this frame's input.
void OnFrame(void *) {
  SChatRun &cr = sch_cr;
  const INDEX iFrame = prg::WorldFrame(cr.cr_iFrame);
  CChatBox *pcb = Box();
  CPlayerPuppetEntity *ppup = OnlyPlayer();
  if (iFrame < 0 || pcb == nullptr || ppup == nullptr) return;
  const CStaticStackArray<CString> &astrLines = pcb->cc_clLines.cl_astrLines;
  switch (cr.cr_chs) {
    case CHS_WAIT:
      if (iFrame < 10) break;
      cr.cr_strPlayer = ppup->en_strCurrentPlayerName.ConstData();
      // Held for two frames, as a player presses it, with the letter it types.
      prg::PushKey(SDL_KEYDOWN, SDL_SCANCODE_Y);
      prg::PushText('y');
      Next(cr, CHS_TALK);
      break;
    case CHS_TALK:
      if (iFrame == cr.cr_iStageFrame + 2) prg::PushKey(SDL_KEYUP, SDL_SCANCODE_Y);
      if (!pcb->IsOpen() || iFrame < cr.cr_iStageFrame + 3) break;
      cr.cr_strTypedOnOpen = pcb->cc_igcConsole.igc_ilInput.GetString().ConstData();
      for (const char *pch = SCH_LINE; *pch != 0; pch++) prg::PushTypedKey(*pch);
      prg::PushKey(SDL_KEYDOWN, SDL_SCANCODE_RETURN);
      prg::PushKey(SDL_KEYUP, SDL_SCANCODE_RETURN);
      Next(cr, CHS_TYPED);
      break;
    case CHS_TYPED:
      if (astrLines.Count() == 0) break;
      for (INDEX i = 0; i < astrLines.Count(); i++) cr.cr_astrLog.emplace_back(astrLines[i].ConstData());
      cr.cr_strTypedAfterSend = pcb->cc_igcConsole.igc_ilInput.GetString().ConstData();
      cr.cr_bOpenAfterSend = pcb->IsOpen();
      cr.cr_pixBoxHeight = pcb->cc_pixHeight;
      cr.cr_pixLineHeight = pcb->cc_pixLineHeight;
      cr.cr_pixLowestLineY = pcb->cc_pixLowestLineY;
      svtTakeScreenShot(cr.cr_aulOpen);
      Next(cr, CHS_SHOWN);
      break;
    case CHS_SHOWN:
      if (iFrame < cr.cr_iStageFrame + 2) break;
      prg::PushKey(SDL_KEYDOWN, SDL_SCANCODE_RETURN);
      prg::PushKey(SDL_KEYUP, SDL_SCANCODE_RETURN);
      Next(cr, CHS_CLOSED);
      break;
    case CHS_CLOSED:
      if (pcb->IsOpen()) break;
      cr.cr_bClosed = TRUE;
      if (iFrame >= cr.cr_iStageFrame + 2) Quit();
      break;
  }
  // Never longer than a minute of game time.
  if (iFrame > 600) Quit();
}

// Yellow: the box's log lines.
BOOL IsYellow(ULONG ul) {
  const ULONG ulR = (ul >> 16) & 0xFF, ulG = (ul >> 8) & 0xFF, ulB = ul & 0xFF;
  return ulR >= 160 && ulG >= 160 && ulB + 80 <= ulG;
}

TEST(ProgramSampleChat, ALineTypedIntoTheChatBoxComesBackLedByThePlayersName) {
  char strFolder[] = "/tmp/VimoSampleChatXXXXXX";
  ASSERT_NE(mkdtemp(strFolder), nullptr);
  const std::filesystem::path pathShots = prg::EmptyTheScreenshots();
  svtSetShotFolder(pathShots, SCH_WIDTH, SCH_HEIGHT);
  const INDEX iExit =
    prg::RunProgram(strFolder, "SampleChat",
                    "+level Content/BrovikVimo/Levels/Sample/Sample.wld +width 640 +height 480 +fullscreen 0"
                    " +winwidth 640 +winheight 480 +sys_iQuitAfterFrames 3000" +
                      std::string(prg::PRG_FIXED_STEPS),
                    OnFrame);
  svtReadShots();
  const SChatRun &cr = sch_cr;
  const std::string strLog = prg::ReadFile(std::string(strFolder) + "/SampleChat.log");
  EXPECT_EQ(iExit, 0);
  ASSERT_NE(cr.cr_chs, CHS_WAIT) << strLog;
  ASSERT_FALSE(cr.cr_strPlayer.empty());
  // The talk key's own letter is not typed into the box it opens.
  EXPECT_EQ(cr.cr_strTypedOnOpen, "") << strLog;
  const std::string strShown = cr.cr_strPlayer + ": " + SCH_LINE;
  EXPECT_EQ(cr.cr_astrLog, std::vector<std::string>{strShown}) << strLog;
  EXPECT_EQ(cr.cr_strTypedAfterSend, "");
  EXPECT_TRUE(cr.cr_bOpenAfterSend);
  EXPECT_TRUE(cr.cr_bClosed) << strLog;
  // The program's log has the chat line too.
  EXPECT_NE(strLog.find("Chat: " + strShown + "\n"), std::string::npos) << strLog;
  EXPECT_EQ(strLog.find("ERR:"), std::string::npos) << strLog;
  EXPECT_EQ(strLog.find("WRN:"), std::string::npos) << strLog;

  ASSERT_EQ(cr.cr_aulOpen.size(), (size_t)(SCH_WIDTH * SCH_HEIGHT)) << "no picture of the open box; " << strFolder;
  const std::vector<ULONG> &aul = cr.cr_aulOpen;
  ASSERT_GT(cr.cr_pixLineHeight, 4);
  ASSERT_GT(cr.cr_pixBoxHeight, 3 * cr.cr_pixLineHeight);
  ASSERT_LT(cr.cr_pixBoxHeight, SCH_HEIGHT / 2);
  // The line, the newest of the log, in yellow at the foot of the log's
  // lines, after the left margin; no other row of the log holds text.
  const PIX pixLineTop = cr.cr_pixLowestLineY, pixLineBottom = cr.cr_pixLowestLineY + cr.cr_pixLineHeight;
  INDEX ctLineYellow = 0, ctOtherYellow = 0;
  for (PIX y = 0; y < cr.cr_pixBoxHeight - cr.cr_pixLineHeight; y++) {
    for (PIX x = 0; x < SCH_WIDTH; x++) {
      if (!IsYellow(aul[(size_t)y * SCH_WIDTH + x])) continue;
      if (y >= pixLineTop && y < pixLineBottom && x < 300) ctLineYellow++;
      else ctOtherYellow++;
    }
  }
  EXPECT_GE(ctLineYellow, 40) << strFolder;
  EXPECT_LE(ctOtherYellow, 10) << strFolder;
  // The box is drawn over the game, not black: its right half, where no
  // text is, shows the game through its translucent blue, bluer than red.
  std::vector<ULONG> aulBox(aul.begin(), aul.begin() + (size_t)cr.cr_pixBoxHeight * SCH_WIDTH);
  EXPECT_GE(prg::DrawnShare(aulBox), 0.5f) << strFolder;
  PIX ctBlue = 0, ctBand = 0;
  for (PIX y = 0; y < cr.cr_pixBoxHeight; y += 2) {
    for (PIX x = 400; x < SCH_WIDTH; x += 4) {
      const ULONG ul = aul[(size_t)y * SCH_WIDTH + x];
      ctBand++;
      if ((ul & 0xFF) > ((ul >> 16) & 0xFF)) ctBlue++;
    }
  }
  EXPECT_GE(ctBlue * 10, ctBand * 8) << ctBlue << " of " << ctBand << "; " << strFolder;
  // Below the box the game is drawn as before.
  const std::vector<ULONG> aulBelow(aul.begin() + (size_t)(cr.cr_pixBoxHeight + 20) * SCH_WIDTH, aul.end());
  EXPECT_GE(prg::DrawnShare(aulBelow), 0.5f) << strFolder;
  if (!::testing::Test::HasFailure()) prg::RemoveThePictureRun(pathShots, strFolder);
}

}  // namespace
