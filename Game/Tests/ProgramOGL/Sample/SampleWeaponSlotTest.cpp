// The program on the sample level in its window, with the default bindings
// of a first start: the player starts with the colt drawn; once the weapons
// list has gone from the screen, the "1" key pressed as a player presses it
// (a key event of the window) chooses the first slot, the knife: the colt is
// put away and the knife drawn. The picture before the press shows the colt
// low on the right and no list; the one a second after it shows the knife
// there instead, and the list at the top centre with the knife held (white)
// beside the colt (green), over the dark filters of its sixteen cells. The
// program runs in this process, as Vimo does, on the sample content and key
// of this build, under SDL's offscreen driver on Mesa's software renderer.
#include "Game/Tests/ProgramOGL/ProgramRun.h"
#include "Game/Tests/ProgramOGL/ReferencePictures.h"
#include "Game/Hud/Core/HudEntity.h"
#include "Game/Hud/Elements/WeaponsList/HorizontalWeaponsListHudElement.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Rules/GameInfo/GameInfoEntity.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Engine/Core/Startup/MainLoop.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include "Engine/Graphics/Tests/GfxTestScene.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr PIX SWS_WIDTH = 640, SWS_HEIGHT = 480;

// What the test saw: the weapons before and after the press, the frame of
// the press and of each picture (0: not yet).
INDEX sws_wiBefore = WI_NONE, sws_wiChosen = WI_NONE, sws_wiInHand = WI_NONE;
int sws_iFrame = 0, sws_iPressFrame = 0, sws_iBeforeShot = 0, sws_iAfterShot = 0;
Time sws_tmPress{0};
// Where the list's first two cells lay when the second picture was taken.
Vector2f sws_vKnifeCell(0, 0), sws_vColtCell(0, 0);

CPlayerPuppetEntity *OnlyPlayer(void) {
  CWorldInfoEntity *pwie = wldGetWorldInfo();
  CGameInfoEntity *pgie = pwie != nullptr ? pwie->en_henGameInfoEntity.Get() : nullptr;
  return pgie != nullptr ? pgie->GetOnlyPlayerPuppet() : nullptr;
}

void PushKey(Uint32 ulType) {
  SDL_Window *pwnd = SDL_GL_GetCurrentWindow();
  SDL_Event e = {};
  e.type = ulType;
  e.key.windowID = pwnd != nullptr ? SDL_GetWindowID(pwnd) : 0;
  e.key.state = ulType == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.scancode = SDL_SCANCODE_1;
  e.key.keysym.sym = SDLK_1;
  SDL_PushEvent(&e);
}

FLOAT SecondsSince(Time tm) { return timToSeconds(prjGetCurrentTime() - tm); }

// Runs before the frame's window messages are read: a key pushed here is
// down in this frame's input; a picture asked for here is of this frame.
void OnFrame(void *) {
  sws_iFrame++;
  CPlayerPuppetEntity *ppup = OnlyPlayer();
  if (ppup == nullptr) return;
  if (sws_iBeforeShot == 0) {
    // The colt drawn, the list gone since the start's weapon change (if the
    // start made one), and the view settled after the level's first frames.
    if (ppup->GetWeaponIndexInHand(PH_RIGHT_HAND) != WI_COLT || SecondsSince(ppup->en_tmLastWeaponChange) < 3.0f ||
        SecondsSince(Time{0}) < 3.0f) {
      return;
    }
    sws_wiBefore = ppup->en_wiLastSelectedWeapon;
    gfuTakeScreenShot();
    sws_iBeforeShot = sws_iFrame;
    PushKey(SDL_KEYDOWN);
    sws_iPressFrame = sws_iFrame;
    sws_tmPress = prjGetCurrentTime();
    return;
  }
  if (sws_iFrame == sws_iPressFrame + 2) PushKey(SDL_KEYUP);
  // A second on, the knife is up and the list still shows (two seconds); a
  // slow frame may land the change a little later, so the picture waits for
  // the knife until the list is about to go.
  const FLOAT fSincePress = SecondsSince(sws_tmPress);
  const BOOL bKnifeUp = ppup->GetWeaponIndexInHand(PH_RIGHT_HAND) == WI_KNIFE;
  if (sws_iAfterShot == 0 && sws_iFrame > sws_iPressFrame + 2 && fSincePress >= 1.0f &&
      (bKnifeUp || fSincePress >= 1.7f)) {
    sws_wiChosen = ppup->en_wiLastSelectedWeapon;
    sws_wiInHand = ppup->GetWeaponIndexInHand(PH_RIGHT_HAND);
    CHUD *phud = ppup->en_hhudHeadUpDisplay.Get();
    const CHorizontalWeaponsListHudElement *phe =
      phud != nullptr ? dynamic_cast<const CHorizontalWeaponsListHudElement *>(
                          phud->FindElement(IDENT("CHorizontalWeaponsListHudElement")))
                      : nullptr;
    if (phe != nullptr) {
      sws_vKnifeCell = phe->GetCellCorner(0, 0);
      sws_vColtCell = phe->GetCellCorner(1, 0);
    }
    gfuTakeScreenShot();
    sws_iAfterShot = sws_iFrame;
  }
  // The picture is written once the frame is drawn; the run ends after.
  if (sws_iAfterShot > 0 && sws_iFrame == sws_iAfterShot + 3) sys_iQuitAfterFrames = 1;
}

// The pixels of the rectangle that pass the test.
template<class F>
INDEX CountIn(const std::vector<ULONG> &aul, PIX x0, PIX y0, PIX x1, PIX y1, F fPasses) {
  INDEX ct = 0;
  for (PIX y = std::max(y0, 0); y < std::min(y1, SWS_HEIGHT); y++) {
    for (PIX x = std::max(x0, 0); x < std::min(x1, SWS_WIDTH); x++) {
      const ULONG ul = aul[(size_t)y * SWS_WIDTH + x];
      if (fPasses((INDEX)((ul >> 16) & 0xFF), (INDEX)((ul >> 8) & 0xFF), (INDEX)(ul & 0xFF))) ct++;
    }
  }
  return ct;
}

// The mean grey of the rectangle's pixels (0 to 255).
FLOAT MeanGreyIn(const std::vector<ULONG> &aul, PIX x0, PIX y0, PIX x1, PIX y1) {
  DOUBLE dSum = 0;
  const INDEX ct = CountIn(aul, x0, y0, x1, y1, [&dSum](INDEX r, INDEX g, INDEX b) {
    dSum += 0.299 * r + 0.587 * g + 0.114 * b;
    return true;
  });
  return ct > 0 ? (FLOAT)(dSum / ct) : 0.0f;
}

// The icons' colours: the held weapon's white, a usable one's green; the
// filter behind every cell darkens the sky, which is bright otherwise.
bool IsWhite(INDEX r, INDEX g, INDEX b) { return r > 240 && g > 240 && b > 240; }
bool IsGreen(INDEX r, INDEX g, INDEX b) { return g > 180 && r < 90 && b < 90; }

TEST(ProgramSampleWeaponSlot, TheOneKeyDrawsTheKnifeAndTheListShowsIt) {
  char strFolder[] = "/tmp/VimoSampleWeaponSlotXXXXXX";
  ASSERT_NE(mkdtemp(strFolder), nullptr);
  const std::filesystem::path pathShots = prg::EmptyTheScreenshots();
  prg::RunProgram(strFolder, "SampleWeaponSlot",
                  "+level Content/BrovikVimo/Levels/Sample/Sample.wld +width 640 +height 480 +fullscreen 0"
                  " +winwidth 640 +winheight 480 +maxfps 30 +sys_iQuitAfterFrames 900",
                  OnFrame);
  const std::string strLog = prg::ReadFile(std::string(strFolder) + "/SampleWeaponSlot.log");
  ASSERT_NE(strLog.find("Sample level: player at the chapter's start"), std::string::npos) << strLog;
  ASSERT_GT(sws_iBeforeShot, 0) << "the colt was never drawn with the list gone";
  ASSERT_GT(sws_iAfterShot, 0) << "the run ended before the second picture";
  EXPECT_EQ(sws_wiBefore, WI_COLT);
  EXPECT_EQ(sws_wiChosen, WI_KNIFE);
  EXPECT_EQ(sws_wiInHand, WI_KNIFE);
  EXPECT_EQ(strLog.find("ERR:"), std::string::npos) << strLog;
  EXPECT_EQ(strLog.find("WRN:"), std::string::npos) << strLog;

  // The two pictures, in the order they were taken.
  std::vector<std::filesystem::path> apathShots;
  std::error_code ec;
  for (const auto &de : std::filesystem::directory_iterator(pathShots, ec)) apathShots.push_back(de.path());
  std::sort(apathShots.begin(), apathShots.end());
  ASSERT_EQ(apathShots.size(), 2u) << "log: " << strFolder;
  std::vector<ULONG> aulBefore, aulAfter;
  for (size_t i = 0; i < 2; i++) {
    PIX pixW = 0, pixH = 0;
    ASSERT_TRUE(gfxTestReadTGA(apathShots[i].string(), pixW, pixH, i == 0 ? aulBefore : aulAfter)) << apathShots[i];
    ASSERT_EQ(pixW, SWS_WIDTH);
    ASSERT_EQ(pixH, SWS_HEIGHT);
  }
  // Both show the world.
  EXPECT_GT(prg::DrawnShare(aulBefore), prg::PRG_MIN_REFERENCE_DRAWN);
  EXPECT_GT(prg::DrawnShare(aulAfter), prg::PRG_MIN_REFERENCE_DRAWN);

  // The list: two rows of 27 x 32 cells centred at the top, the knife's
  // cell first (moved up from the second row), the colt's beside it.
  EXPECT_FLOAT_EQ(sws_vKnifeCell.x, 320.0f - 4 * 27.0f);
  EXPECT_FLOAT_EQ(sws_vColtCell.x, sws_vKnifeCell.x + 27.0f);
  const PIX xKnife = (PIX)sws_vKnifeCell.x, yKnife = (PIX)sws_vKnifeCell.y;
  const PIX xColt = (PIX)sws_vColtCell.x, yColt = (PIX)sws_vColtCell.y;
  EXPECT_GT(CountIn(aulAfter, xKnife, yKnife, xKnife + 24, yKnife + 32, IsWhite), 20);
  EXPECT_GT(CountIn(aulAfter, xColt, yColt, xColt + 24, yColt + 32, IsGreen), 20);
  // The empty cells show their filter: the inside of the fifth slot's two
  // cells (those of the launchers), measured against the sky just right of
  // the list at the same height, is darker after the press than before.
  // (The view's exposure may still move between the pictures: the sky
  // beside the list moves with it.) The filter's half-transparent dark grey
  // takes about a quarter off the sky here.
  const PIX xEmpty = xKnife + 4 * 27 + 4, yEmpty = yKnife + 4;
  const PIX xBeside = xKnife + 8 * 27 + 4;
  auto CellShare = [&](const std::vector<ULONG> &aul) {
    const FLOAT fBeside = MeanGreyIn(aul, xBeside, yEmpty, xBeside + 17, yEmpty + 54);
    return fBeside > 0.0f ? MeanGreyIn(aul, xEmpty, yEmpty, xEmpty + 17, yEmpty + 54) / fBeside : 0.0f;
  };
  const FLOAT fBefore = CellShare(aulBefore), fAfter = CellShare(aulAfter);
  EXPECT_GT(fBefore, 0.8f);
  EXPECT_LT(fAfter, fBefore * 0.85f) << fAfter << " against " << fBefore;
  // Before the press the list was not there at all.
  EXPECT_EQ(CountIn(aulBefore, xKnife, yKnife, xKnife + 8 * 27, yKnife + 64, IsGreen), 0);
  EXPECT_EQ(CountIn(aulBefore, xKnife, yKnife, xKnife + 8 * 27, yKnife + 64, IsWhite), 0);

  // The held weapon low on the right is another model: most of its part
  // of the view changed.
  const PIX x0 = 400, y0 = 300;
  INDEX ctChanged = 0, ctAll = 0;
  for (PIX y = y0; y < SWS_HEIGHT; y++) {
    for (PIX x = x0; x < SWS_WIDTH - 60; x++) {
      const size_t i = (size_t)y * SWS_WIDTH + x;
      ctAll++;
      if (gfxTestCountDifferentPixels(&aulBefore[i], &aulAfter[i], 1, 24) > 0) ctChanged++;
    }
  }
  EXPECT_GT(ctChanged, ctAll / 5) << ctChanged << " of " << ctAll << "; log: " << strFolder;
  if (!HasFailure()) prg::RemoveThePictureRun(pathShots, strFolder);
}

}  // namespace
