// The player's HUD on the sample level, as a player sees it at 640 x 480 and
// at 1280 x 720: the level starts with 100 health, 50 armour and the colt
// drawn; three seconds in, the "3" key draws the single shotgun with its 40
// shells. Six seconds in, the health gauge (icon, value and bar) and the
// armour gauge below it show at the bottom left and the ammunition gauge at
// the bottom right, each where the 640 x 480 layout anchors it (at 720 lines
// the layout is scaled by 1.5), and the frame matches its reference. A menu
// screen opened in the next frame hides every gauge in that frame. One
// program start per size; the program runs in this process, as Vimo does,
// on the sample content and key of this build, under SDL's offscreen driver
// on Mesa's software renderer, with fixed steps of a tenth of a second.
#include "Game/Tests/ProgramOGL/ProgramRun.h"
#include "Game/Tests/ProgramOGL/SampleViews.h"
#include "Game/Tests/ProgramOGL/WorldFrames.h"
#include "Game/Menus/Framework/MenuScreen.h"
#include "Game/Menus/Framework/ScreenStack.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Rules/GameInfo/GameInfoEntity.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Engine/Core/Startup/MainLoop.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// An empty screen over the level that leaves the game view to be seen.
class CHudTestScreen : public CMenuScreen {
public:
  void BuildWidgets(const char *, const CMenuParamHolder *) override { CreateRootWidget(); }
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CHudTestScreen>(); }
  BOOL HidesGameView(void) override { return FALSE; }
};

constexpr SDeclRecord _adrHudTestScreen[] = {
  mdStruct<CHudTestScreen>("CHudTestScreen").Base("CMenuScreen"),
};

}  // namespace

MD_DECLARE_BLOCK("BrovikVimo_Project", "Tests/HudTestScreen", _adrHudTestScreen);

namespace {

constexpr INDEX SHT_WEAPON_FRAME = 30;  // 3 s in
constexpr INDEX SHT_SHOT_FRAME = 60;    // 6 s in: the weapons list has gone again

INDEX sht_iFrame = -1;
INDEX sht_wiHeld = WI_NONE;
BOOL sht_bMenuOpen = FALSE;
std::vector<ULONG> sht_aulGauges, sht_aulMenu;

CPlayerPuppetEntity *OnlyPlayer(void) {
  CWorldInfoEntity *pwie = wldGetWorldInfo();
  CGameInfoEntity *pgie = pwie != nullptr ? pwie->en_henGameInfoEntity.Get() : nullptr;
  return pgie != nullptr ? pgie->GetOnlyPlayerPuppet() : nullptr;
}

void PushKey3(Uint32 ulType) {
  SDL_Window *pwnd = SDL_GL_GetCurrentWindow();
  SDL_Event e = {};
  e.type = ulType;
  e.key.windowID = pwnd != nullptr ? SDL_GetWindowID(pwnd) : 0;
  e.key.state = ulType == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.scancode = SDL_SCANCODE_3;
  e.key.keysym.sym = SDLK_3;
  SDL_PushEvent(&e);
}

// Runs before the frame's game work: a picture asked for here is of this
// frame, a key pushed here is read in it.
void OnFrame(void *) {
  const INDEX iFrame = prg::WorldFrame(sht_iFrame);
  if (iFrame == SHT_WEAPON_FRAME) PushKey3(SDL_KEYDOWN);
  if (iFrame == SHT_WEAPON_FRAME + 2) PushKey3(SDL_KEYUP);
  if (iFrame == SHT_SHOT_FRAME) {
    CPlayerPuppetEntity *ppup = OnlyPlayer();
    sht_wiHeld = ppup != nullptr ? ppup->GetWeaponIndexInHand(PH_RIGHT_HAND) : WI_NONE;
    svtTakeScreenShot(sht_aulGauges);
  }
  if (iFrame == SHT_SHOT_FRAME + 1) {
    sht_bMenuOpen = menPushScreen("CHudTestScreen", nullptr) != nullptr;
    svtTakeScreenShot(sht_aulMenu);
  }
  if (iFrame == SHT_SHOT_FRAME + 2) {
    if (CMenuScreen *pms = menGetActiveScreen()) menCloseScreen(Handle<CMenuScreen>(pms).GetValue());
  }
  if (iFrame == SHT_SHOT_FRAME + 4) sys_iQuitAfterFrames = 1;
}

// The gauges tint their icons and values with the HUD's active colour, a
// translucent pure green: over the dark filter behind them that stays
// green, which nothing of the level shows at these places.
bool IsGaugeGreen(ULONG ul) {
  const INDEX r = (INDEX)((ul >> 16) & 0xFF), g = (INDEX)((ul >> 8) & 0xFF), b = (INDEX)(ul & 0xFF);
  return g > 150 && r < 100 && b < 100;
}

INDEX CountGreen(const std::vector<ULONG> &aul, PIX pixWidth, const prg::SPicRegion &rg) {
  INDEX ct = 0;
  const PIX pixHeight = (PIX)(aul.size() / (size_t)pixWidth);
  for (PIX y = std::max<PIX>(rg.pr_y0, 0); y < std::min(rg.pr_y1, pixHeight); y++) {
    for (PIX x = std::max<PIX>(rg.pr_x0, 0); x < std::min(rg.pr_x1, pixWidth); x++) {
      ct += IsGaugeGreen(aul[(size_t)y * pixWidth + x]);
    }
  }
  return ct;
}

// The pixels of the region within 40 of the colour (0xRRGGBB) in every
// channel.
INDEX CountBarFill(const std::vector<ULONG> &aul, PIX pixWidth, const prg::SPicRegion &rg, ULONG ulFill) {
  INDEX ct = 0;
  for (PIX y = rg.pr_y0; y < rg.pr_y1; y++) {
    for (PIX x = rg.pr_x0; x < rg.pr_x1; x++) {
      const ULONG ul = aul[(size_t)y * pixWidth + x];
      BOOL bNear = TRUE;
      for (INDEX iShift : {0, 8, 16}) {
        bNear &= std::abs((INDEX)((ul >> iShift) & 0xFF) - (INDEX)((ulFill >> iShift) & 0xFF)) <= 40;
      }
      ct += bNear;
    }
  }
  return ct;
}

// A rectangle of the 640 x 480 layout on a screen of that height (the
// sample's resolution graph scales the HUD by height / 480): left and right
// thirds keep their distance from their own edge, the bottom third from the
// bottom.
prg::SPicRegion LayoutRegion(PIX pixWidth, PIX pixHeight, FLOAT fX0, FLOAT fY0, FLOAT fX1, FLOAT fY1) {
  const FLOAT fScale = (FLOAT)pixHeight / 480.0f;
  const FLOAT fLeft = fX0 <= 213.33333f ? fScale * fX0 : (FLOAT)pixWidth - fScale * (640.0f - fX0);
  const FLOAT fTop = (FLOAT)pixHeight - fScale * (480.0f - fY0);
  return prg::SPicRegion{(PIX)std::lround(fLeft), (PIX)std::lround(fTop),
                         (PIX)std::lround(fLeft + fScale * (fX1 - fX0)), (PIX)std::lround(fTop + fScale * (fY1 - fY0))};
}

void RunAndCheck(PIX pixWidth, PIX pixHeight, const char *strReference) {
  char strFolder[] = "/tmp/VimoSampleHudXXXXXX";
  ASSERT_NE(mkdtemp(strFolder), nullptr);
  const std::filesystem::path pathShots = prg::EmptyTheScreenshots();
  svtSetShotFolder(pathShots, pixWidth, pixHeight);
  const std::string strSize = "+width " + std::to_string(pixWidth) + " +height " + std::to_string(pixHeight) +
                              " +winwidth " + std::to_string(pixWidth) + " +winheight " + std::to_string(pixHeight);
  prg::RunProgram(strFolder, "SampleHud",
                  "+level Content/BrovikVimo/Levels/Sample/Sample.wld +fullscreen 0 " + strSize +
                    " +sys_iQuitAfterFrames 3000" + prg::PRG_FIXED_STEPS,
                  OnFrame);
  svtReadShots();
  const std::string strLog = prg::ReadFile(std::string(strFolder) + "/SampleHud.log");
  ASSERT_GE(sht_iFrame, SHT_SHOT_FRAME + 1) << "the main loop ended early; log: " << strFolder;
  ASSERT_FALSE(sht_aulGauges.empty()) << "no picture of the gauges; log: " << strFolder;
  ASSERT_FALSE(sht_aulMenu.empty()) << "no picture with the menu open; log: " << strFolder;
  EXPECT_EQ(sht_wiHeld, WI_SINGLE_SHOTGUN);
  EXPECT_TRUE(sht_bMenuOpen);
  EXPECT_EQ(strLog.find("ERR:"), std::string::npos) << strLog;
  EXPECT_EQ(strLog.find("WRN:"), std::string::npos) << strLog;

  // Where the sample's records place the gauges: health at (16, 396) with
  // its icon of 32 x 32, its value from 38 units right of it and its bar
  // from 76 (a holder of 8, then 120 of bar) 9 units down; armour the same
  // at (16, 440); the ammunition's icon at (600, 440) with its value
  // ending 6 units left of it.
  struct SGauge {
    const char *g_strName;
    prg::SPicRegion g_rgIcon, g_rgValue;
  };
  const SGauge ag[3] = {
    {"health", LayoutRegion(pixWidth, pixHeight, 16, 396, 48, 428), LayoutRegion(pixWidth, pixHeight, 54, 401, 90, 423)},
    {"armour", LayoutRegion(pixWidth, pixHeight, 16, 440, 48, 472), LayoutRegion(pixWidth, pixHeight, 54, 445, 90, 467)},
    {"ammunition", LayoutRegion(pixWidth, pixHeight, 600, 440, 632, 472),
     LayoutRegion(pixWidth, pixHeight, 560, 445, 594, 467)},
  };
  const INDEX ctIconTexels = (INDEX)((FLOAT)pixHeight / 480.0f * 32.0f * (FLOAT)pixHeight / 480.0f * 32.0f);
  for (const SGauge &g : ag) {
    // The icon covers a good part of its square, the value some of its box;
    // with the menu open neither shows.
    EXPECT_GT(CountGreen(sht_aulGauges, pixWidth, g.g_rgIcon), ctIconTexels / 5) << g.g_strName;
    EXPECT_GT(CountGreen(sht_aulGauges, pixWidth, g.g_rgValue), 20) << g.g_strName;
    EXPECT_LE(CountGreen(sht_aulMenu, pixWidth, g.g_rgIcon), 2) << g.g_strName;
    EXPECT_LE(CountGreen(sht_aulMenu, pixWidth, g.g_rgValue), 2) << g.g_strName;
  }
  // The health's bar: 100 of a limit of 200 fills its first phase, in the
  // phase's gold at full (its lower half, below the highlight); the menu
  // hides it with the rest.
  const prg::SPicRegion rgBar = LayoutRegion(pixWidth, pixHeight, 104, 413, 210, 416);
  const INDEX ctBar = (rgBar.pr_x1 - rgBar.pr_x0) * (rgBar.pr_y1 - rgBar.pr_y0);
  EXPECT_GT(CountBarFill(sht_aulGauges, pixWidth, rgBar, 0xF0D040UL), ctBar * 3 / 4);
  EXPECT_LT(CountBarFill(sht_aulMenu, pixWidth, rgBar, 0xF0D040UL), ctBar / 10);
  // Between the two sides of the HUD, no gauge.
  EXPECT_EQ(CountGreen(sht_aulGauges, pixWidth, LayoutRegion(pixWidth, pixHeight, 220, 390, 420, 480)), 0);

  // The frame as its reference shows it: the gauges closely, the world about
  // the same.
  for (const SGauge &g : ag) {
    EXPECT_LE(prg::ShareDifferentFromReference(strReference, strFolder, pixWidth, pixHeight, sht_aulGauges, g.g_rgIcon),
              0.05f)
      << g.g_strName;
  }
  EXPECT_LE(prg::ShareDifferentFromReference(strReference, strFolder, pixWidth, pixHeight, sht_aulGauges,
                                             prg::SPicRegion{0, 0, pixWidth, pixHeight}),
            0.1f);
  if (!::testing::Test::HasFailure()) prg::RemoveThePictureRun(pathShots, strFolder);
}

TEST(ProgramSampleHud, TheGaugesShowAtTheirAnchorsAt640x480AndHideUnderAMenu) {
  RunAndCheck(640, 480, "program_sample_hud_640.ppm.gz");
}

TEST(ProgramSampleHud, TheGaugesShowAtTheirAnchorsAt1280x720AndHideUnderAMenu) {
  RunAndCheck(1280, 720, "program_sample_hud_1280.ppm.gz");
}

}  // namespace
