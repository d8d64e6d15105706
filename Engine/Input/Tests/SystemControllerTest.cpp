// The system controller: screen ratios, slow motion, the open menu and the
// game-pad cheat combos that block the player's commands.
#include "Engine/Input/Tests/FakeGame.h"
#include "Engine/Input/Controllers/SystemController.h"
#include "Engine/Input/Bindings/SystemCommands.h"
#include "Engine/Input/Bindings/PlayerCommands.h"
#include "Engine/Rendering/RenderingRatios.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include "Game/Input/ProjectInputCvars.h"

using namespace fgm;

namespace {

// Drives the system controller with a fake keyboard and pad and checks the globals it changes:
// rendering ratio, simulation speed, pause, cheats, screenshot request and blocked player
// commands. A Step runs one frame over the system and the player bindings, then updates the
// controller from the system ones; Tap builds a whole key press from three Steps. The cheat, ratio
// and screenshot variables outlive a test, so they are reset both before and after it.
class SystemController : public CGameFixture {
protected:
  CSystemController sc_sc;
  CInputBindings sc_ibSystem;

  void SetUp(void) override {
    CGameFixture::SetUp();
    inpSetupSystemBindings(sc_ibSystem);
    ren_fRenderingSizeRatio = 1.0f;
    cht_bEnableCheats = 3;
    cht_bGiveAll = FALSE;
    cht_bGod = FALSE;
    gfx_bScreenShotRequested = FALSE;
  }
  void TearDown(void) override {
    cht_bEnableCheats = 0;
    cht_bGiveAll = FALSE;
    cht_bGod = FALSE;
    ren_fRenderingSizeRatio = 1.0f;
    gfx_bScreenShotRequested = FALSE;
    CGameFixture::TearDown();
  }
  void Step(void) {
    // The frame comes first, so that the controller sees this step's input.
    Frame({&sc_ibSystem, &PlayerBindings()});
    sc_sc.Update(sc_ibSystem);
  }
  // A press and a release of a key; a consumed press keeps the key blocked
  // until one update after its release.
  void Tap(fid::CNamedFakeDevice &dev, const char *strControl) {
    dev.Set(strControl, 1.0f);
    Step();
    dev.Set(strControl, 0.0f);
    Step();
    Step();
  }
};

TEST_F(SystemController, CyclingTheScreenSizeStepsBySquareRootOfTwoAndWraps) {
  // Each value is the one before divided by 1.41421; the step after 0.25 wraps to 1.
  const FLOAT afExpected[] = {0.70711f, 0.5f, 0.35356f, 0.25f, 1.0f};
  for (FLOAT fExpected : afExpected) {
    Tap(if_kbd, "Num /");
    EXPECT_NEAR(ren_fRenderingSizeRatio, fExpected, 1e-4f);
  }
}

TEST_F(SystemController, SlowMotionTwiceGivesBackExactlyOne) {
  Tap(if_kbd, "Num .");
  // Powers of two are exact in floating point, so both comparisons can be exact.
  EXPECT_EQ(simRealTimeFactor, 0.125f);
  Tap(if_kbd, "Num .");
  EXPECT_EQ(simRealTimeFactor, 1.0f);
}

TEST_F(SystemController, AnOpenMenuStopsPauseAndCheatsButNotScreenshots) {
  gf_menus.fm_bScreenOpen = TRUE;
  Tap(if_kbd, "Pause");
  Tap(if_kbd, "G");
  Tap(if_kbd, "F11");
  EXPECT_FALSE(gf_game.fg_bPaused);
  EXPECT_FALSE(cht_bGod);
  EXPECT_TRUE(gfx_bScreenShotRequested);

  gf_menus.fm_bScreenOpen = FALSE;
  Tap(if_kbd, "Pause");
  Tap(if_kbd, "G");
  EXPECT_TRUE(gf_game.fg_bPaused);
  EXPECT_TRUE(cht_bGod);
}

TEST_F(SystemController, TheGiveAllComboBlocksThePlayersUseUntilReleased) {
  if_pad.Set("LeftThumb", 1.0f);
  Step();
  if_pad.Set("ButtonA", 1.0f);
  Step();
  EXPECT_TRUE(cht_bGiveAll);
  EXPECT_TRUE(PlayerBindings().IsCommandBlocked("plcmdUse"));
  if_pad.Set("LeftThumb", 0.0f);
  Step();
  // Letting go of one button of the combo is not enough: A is still held.
  EXPECT_TRUE(PlayerBindings().IsCommandBlocked("plcmdUse"));
  if_pad.Set("ButtonA", 0.0f);
  Step();
  Step();
  EXPECT_FALSE(PlayerBindings().IsCommandBlocked("plcmdUse"));
}

TEST_F(SystemController, TheMenuKeyOpensTheMainMenuOnce) {
  Tap(if_kbd, "F10");
  Tap(if_kbd, "Escape");
  // One entry for each key tapped, though a tap spans three updates.
  EXPECT_EQ(gf_game.Menus(), (std::vector<std::string>{"", ""}));
}

}  // namespace
