// The program on the sample level with cheats at their highest level: the
// End key, pressed as a player presses it, opens the cheats dialog over the
// game, a box at the top right with every cheat row and the god mode's
// tooltip naming its key (G); Escape closes it again. The program runs in
// this process, as Vimo does, on the sample content and key of this build,
// under SDL's offscreen driver, with fixed steps of a tenth of a second.
#include "Game/Tests/ProgramOGL/KeyEvents.h"
#include "Game/Tests/ProgramOGL/ProgramRun.h"
#include "Game/Tests/ProgramOGL/WorldFrames.h"
#include "Game/Menus/Framework/ScreenStack.h"
#include "Game/Menus/Screens/Cheats/CheatsScreen.h"
#include "Game/Menus/Widgets/Lists/ListWidget.h"
#include "Engine/Core/Startup/MainLoop.h"
#include <gtest/gtest.h>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// The world frames before the press: the level has settled.
constexpr INDEX SCH_PRESS_FRAME = 20;
// The dialog opens as a new menu state with a half-second fade.
constexpr INDEX SCH_LOOK_FRAMES = 10;

INDEX sch_iFrame = -1;
std::string sch_strScreenBefore = "?", sch_strScreenOpen, sch_strScreenClosed = "?";
INDEX sch_ctRows = -1;
std::string sch_strGodTooltip;
BOOL sch_bRowsLaidOut = FALSE;
Box2l sch_boxDialog;

std::string TopScreenClass(void) {
  CMenuScreen *pms = menGetActiveScreen();
  return pms != nullptr ? menGetScreenClassName(pms).ConstData() : "";
}

void LookAtTheDialog(void) {
  sch_strScreenOpen = TopScreenClass();
  const CMSCheats2 *pms = dynamic_cast<const CMSCheats2 *>(menGetActiveScreen());
  const CListWidget *plw = pms != nullptr ? pms->GetList() : nullptr;
  if (plw == nullptr) return;
  sch_boxDialog = pms->ms_pwidRoot->wid_boxAbsolute;
  sch_ctRows = plw->wid_cwidWidgets.Count();
  sch_bRowsLaidOut = sch_ctRows > 0;
  for (INDEX i = 0; i < sch_ctRows; i++) {
    const CWidget *pwid = plw->wid_cwidWidgets[i];
    const Box2l &box = pwid->wid_boxAbsolute;
    if (box.x1 <= box.x0 || box.y1 <= box.y0) sch_bRowsLaidOut = FALSE;
    if (pwid->wid_pwclCvarLink != nullptr && pwid->wid_pwclCvarLink->wcl_strCvarName == "cht_bGod" &&
        pwid->wid_pwiInfo != nullptr) {
      sch_strGodTooltip = pwid->wid_pwiInfo->wi_mtxtToolTip.GetDisplayText().ConstData();
    }
  }
}

// Runs before the frame's window messages are read: a key pushed here is
// down in this frame's input.
void OnFrame(void *) {
  const INDEX iFrame = prg::WorldFrame(sch_iFrame);
  if (iFrame < 0) return;
  if (iFrame == SCH_PRESS_FRAME) {
    sch_strScreenBefore = TopScreenClass();
    prg::PushKey(SDL_KEYDOWN, SDL_SCANCODE_END);
  } else if (iFrame == SCH_PRESS_FRAME + 2) {
    // The dialog opens on the release.
    prg::PushKey(SDL_KEYUP, SDL_SCANCODE_END);
  } else if (iFrame == SCH_PRESS_FRAME + 2 + SCH_LOOK_FRAMES) {
    LookAtTheDialog();
    prg::PushKey(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE);
  } else if (iFrame == SCH_PRESS_FRAME + 4 + SCH_LOOK_FRAMES) {
    prg::PushKey(SDL_KEYUP, SDL_SCANCODE_ESCAPE);
  } else if (iFrame == SCH_PRESS_FRAME + 4 + 2 * SCH_LOOK_FRAMES) {
    sch_strScreenClosed = TopScreenClass();
    sys_iQuitAfterFrames = 1;
  }
}

TEST(ProgramSampleCheats, EndOpensTheCheatsDialogWithEveryCheatAndEscapeClosesIt) {
  char strFolder[] = "/tmp/VimoSampleCheatsXXXXXX";
  ASSERT_NE(mkdtemp(strFolder), nullptr);
  prg::RunProgram(strFolder, "SampleCheats",
                  "+level Content/BrovikVimo/Levels/Sample/Sample.wld +width 640 +height 480 +fullscreen 0"
                  " +winwidth 640 +winheight 480 +sys_iQuitAfterFrames 600 +cht_bEnableCheats 3" +
                    std::string(prg::PRG_FIXED_STEPS),
                  OnFrame);
  const std::string strLog = prg::ReadFile(std::string(strFolder) + "/SampleCheats.log");
  ASSERT_NE(strLog.find("Sample level: player at the chapter's start"), std::string::npos) << strLog;
  EXPECT_EQ(sch_strScreenBefore, "");
  EXPECT_EQ(sch_strScreenOpen, "CMSCheats2") << strLog;
  EXPECT_EQ(sch_ctRows, 11);
  EXPECT_TRUE(sch_bRowsLaidOut);
  // A box at the top right of the screen, over the game.
  EXPECT_GE(sch_boxDialog.x0, 320) << sch_boxDialog.x0;
  EXPECT_LE(sch_boxDialog.x1, 640) << sch_boxDialog.x1;
  EXPECT_GE(sch_boxDialog.y0, 0) << sch_boxDialog.y0;
  EXPECT_LE(sch_boxDialog.y1, 240) << sch_boxDialog.y1;
  EXPECT_GT(sch_boxDialog.x1 - sch_boxDialog.x0, 200);
  EXPECT_GT(sch_boxDialog.y1 - sch_boxDialog.y0, 150);
  EXPECT_EQ(sch_strGodTooltip, "Enable god mode (G)");
  EXPECT_EQ(sch_strScreenClosed, "");
  EXPECT_EQ(strLog.find("doesn't exist"), std::string::npos) << strLog;
  EXPECT_EQ(strLog.find("ERR:"), std::string::npos) << strLog;
  EXPECT_EQ(strLog.find("WRN:"), std::string::npos) << strLog;
  if (!::testing::Test::HasFailure()) {
    std::error_code ec;
    std::filesystem::remove_all(strFolder, ec);
  }
}

}  // namespace
