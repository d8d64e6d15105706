// The player's overlays as records of a frame: the targeted name, the death
// texts, the cheat list and the screen fades, on controlled clocks.
#include "Game/Tests/Rules/GameInfoSupport.h"
#include "Game/Player/Overlay/OverlayFrame.h"
#include "Game/Hud/Core/HudEntity.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Player/Brain/PlayerBrainEntity.h"
#include "Game/Input/ProjectInputCvars.h"
#include "Game/Project/GlobalGameJorrParams.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Rules/GameInfo/Cheats.h"
#include "Game/Rules/WorldInfo/WorldInfoEntity.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Engine/Rendering/Text/Font.h"
#include "Engine/Rendering/Text/FontInstance.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Checks the overlay items that the player adds to a frame, without drawing them. Each test sets
// the state of the player, its brain or the game, moves a clock, fills a fresh frame through one
// of the overlay methods and reads the items' texts, colours and places. Two clocks matter: the
// targeted name, death texts and bomb glare follow simulation time, while the fade-in and the
// assistant's fade follow real time. The fixture replaces the real clock and the global parameters
// and restores both afterwards.
Time _tmOverlayReal = {(SQUAD)500 * TIM_ONESECOND};
Time OverlayRealNow(void) { return _tmOverlayReal; }

class PlayerOverlay : public GameInfoFixture {
protected:
  CPlayerPuppetEntity *po_ppup = nullptr;
  CPlayerBrainEntity *po_pbr = nullptr;
  Ptr<CFont> po_pfnt;
  INDEX po_iCheatsWas = cht_bEnableCheats;
  FLOAT po_fFactorWas = simRealTimeFactor;
  // The fixture's own parameters, so the glare test can edit gradient and period without touching
  // those in use before.
  CGlobalGameJorrParams po_ggp;
  CGlobalGameJorrParams *po_pggpWas = nullptr;

  void SetUp(void) override {
    GameInfoFixture::SetUp();
    timSetRealTimeSource(OverlayRealNow);
    po_pggpWas = prjGetGlobalGameJorrParams();
    prjSetGlobalGameJorrParams(&po_ggp);
    SetTime(100.0f);
    po_ppup = NewPlayer(0, "Ann", Vector3f(0, 0, 0));
    po_pbr = dynamic_cast<CPlayerBrainEntity *>(po_ppup->en_henBrain.Get());
    ASSERT_NE(po_pbr, nullptr);
    // The screen fades read their times from the brain that operates the player, so the link must
    // be set for them to appear.
    po_ppup->en_henOperator = po_pbr;
    po_pfnt = new (mdTypeOf<CFont>()) CFont;
    po_pfnt->fnt_pixScrCellHeight = 15;
    po_pfnt->fnt_pixScrCellFixWidth = 8;
    // Every character falls back to the one glyph.
    po_pfnt->fnt_afcFontCharacters.Push().fc_ulScrCellWidth = 8;
  }
  void TearDown(void) override {
    cht_bEnableCheats = po_iCheatsWas;
    simRealTimeFactor = po_fFactorWas;
    prjSetGlobalGameJorrParams(po_pggpWas);
    timSetRealTimeSource(nullptr);
    GameInfoFixture::TearDown();
  }
  // A 640 x 480 frame with the whole screen safe and a font of 8 x 15
  // pixel cells.
  COverlayFrame Frame(void) {
    COverlayFrame of;
    of.of_fWidth = 640.0f;
    of.of_fHeight = 480.0f;
    of.of_fiHudText.SetFont(po_pfnt.Get());
    return of;
  }
  // Time counts 2^32 steps per second. The product is formed in double precision, so 500.25 s is
  // converted exactly.
  static void SetReal(FLOAT fSeconds) { _tmOverlayReal = Time{(SQUAD)(fSeconds * 4294967296.0)}; }
  static std::vector<std::string> Texts(const COverlayFrame &of) {
    std::vector<std::string> astr;
    for (const SOverlayItem &oi : of.of_aoiItems) {
      // Boxes and covers are skipped, so only the strings remain, in the order they were added.
      if (oi.oi_oik == OIK_TEXT) astr.push_back(oi.oi_strText.ConstData());
    }
    return astr;
  }
  // Clears the alive flag and sets the time of death on the simulation clock, the two values the
  // death texts depend on.
  void Die(FLOAT fDeathSeconds) {
    po_ppup->en_pnfNetFlags &= ~PNF_ALIVE;
    po_ppup->en_tmDeath = Time{(SQUAD)(fDeathSeconds * 4294967296.0)};
  }
};

}  // namespace

TEST_F(PlayerOverlay, ATargetedNameFadesOutOverItsHalfSecondAndIsThenCleared) {
  po_ppup->en_strTargetedPlayerName = "Bob";
  // The name expires at 100.5 s and fades over the half second before that: at 100.25 s half the
  // time is left, which gives 0x7F.
  po_ppup->en_tmTargetedPlayerNameExpireTime = Time{(SQUAD)100 * TIM_ONESECOND + TIM_ONESECOND / 2};
  const struct {
    FLOAT fNow;
    COLOR col;
  } acs[] = {{100.0f, 0xFFFFFFFF}, {100.25f, 0x7FFFFFFF}, {100.5f, 0x00FFFFFF}};
  for (const auto &c : acs) {
    SetTime(c.fNow);
    COverlayFrame of = Frame();
    po_ppup->AddTargetedNameOverlay(of);
    ASSERT_EQ(of.of_aoiItems.size(), 1u) << c.fNow;
    const SOverlayItem &oi = of.of_aoiItems[0];
    EXPECT_STREQ(oi.oi_strText.ConstData(), "Bob");
    EXPECT_EQ(oi.oi_col, c.col) << c.fNow;
    // Centred, 50 pixels above the middle.
    EXPECT_GT(oi.oi_vSize.x, 0.0f);
    // The middle of the text lies at 640 / 2 = 320, and its top at 240 - 50 = 190.
    EXPECT_FLOAT_EQ(oi.oi_vPos.x + oi.oi_vSize.x / 2.0f, 320.0f);
    EXPECT_FLOAT_EQ(oi.oi_vPos.y, 190.0f);
  }
  // At exactly 100.5 s the name was still added, fully transparent. Just past that moment it is
  // dropped, and the stored name is emptied too.
  SetTime(100.51f);
  COverlayFrame of = Frame();
  po_ppup->AddTargetedNameOverlay(of);
  EXPECT_TRUE(of.of_aoiItems.empty());
  EXPECT_STREQ(po_ppup->en_strTargetedPlayerName.ConstData(), "");
}

TEST_F(PlayerOverlay, ADyingSinglePlayerSeesGameOverThenTheReloadLineAroundTheMiddle) {
  // The death texts use the player's big font; the test font gives them sizes that can be checked.
  po_ppup->en_pfntBig = po_pfnt;
  gi_pgie->en_gamGameParams.sgp_gtGameType = GT_SINGLEPLAYER;
  Die(100.0f);
  // Half a second after the death only the upper text shows. The lower line comes at 101.0 s, when
  // exactly one second has passed.
  SetTime(100.5f);
  COverlayFrame of = Frame();
  po_ppup->AddDeathTextsOverlay(of);
  EXPECT_EQ(Texts(of), std::vector<std::string>{"Game over"});
  SetTime(101.0f);
  of = Frame();
  po_ppup->AddDeathTextsOverlay(of);
  ASSERT_EQ(Texts(of), (std::vector<std::string>{"Game over", "Press fire to load the last saved game"}));
  const SOverlayItem &oiUpper = of.of_aoiItems[0];
  const SOverlayItem &oiLower = of.of_aoiItems[1];
  EXPECT_GT(oiUpper.oi_vSize.y, 0.0f);
  // The upper text ends 3 pixels above the middle and the lower one starts 3 pixels below it,
  // leaving a gap of 6.
  EXPECT_FLOAT_EQ(oiUpper.oi_vPos.y + oiUpper.oi_vSize.y, 240.0f - 3.0f);
  EXPECT_FLOAT_EQ(oiLower.oi_vPos.y, 240.0f + 3.0f);
  EXPECT_FLOAT_EQ(oiLower.oi_vPos.x + oiLower.oi_vSize.x / 2.0f, 320.0f);
  // The big font at 0.35 of its size, with a black shadow.
  EXPECT_FLOAT_EQ(oiUpper.oi_fi.fi_fScale, 0.35f * hudGetScale());
  EXPECT_FLOAT_EQ(oiUpper.oi_fi.fi_fShadowDistance, 0.2f);
  EXPECT_EQ(oiUpper.oi_fi.fi_colShadow, 0xFF000000UL);
}

TEST_F(PlayerOverlay, RespawnCreditsDecideTheCountAndTheRespawnLine) {
  po_ppup->en_pfntBig = po_pfnt;
  gi_pgie->en_gamGameParams.sgp_gtGameType = GT_COOPERATIVE;
  Die(100.0f);
  // Two seconds after the death, so a missing respawn line is due to the credits and not to the
  // first second.
  SetTime(102.0f);
  const struct {
    SLONG slCredits;
    std::vector<std::string> astrTexts;
  } acs[] = {{0, {"Respawn credits left: 0"}}, {-1, {"Press fire to respawn"}}};
  for (const auto &c : acs) {
    gi_pgie->en_gsGameStats.gs_iRespawnCredits.Set(c.slCredits);
    COverlayFrame of = Frame();
    po_ppup->AddDeathTextsOverlay(of);
    EXPECT_EQ(Texts(of), c.astrTexts) << c.slCredits;
  }
}

TEST_F(PlayerOverlay, TheCheatListShowsOnlyInACheatingGameAtTheTopRightOverItsBox) {
  cht_bEnableCheats = CHTL_NORMAL;
  po_ppup->en_ulCheatFlags = PCF_GOD | PCF_FLY;
  COverlayFrame of = Frame();
  po_ppup->AddCheatListOverlay(of);
  // The level and the flags alone show nothing; the game must also be marked as cheating.
  EXPECT_TRUE(of.of_aoiItems.empty());

  gi_pgie->en_gsGameStats.gs_bCheating.Set(1);
  of = Frame();
  // Uneven margins, so that a mix-up of the two axes would show in the positions below.
  of.of_fSafeMarginX = 16.0f;
  of.of_fSafeMarginY = 12.0f;
  po_ppup->AddCheatListOverlay(of);
  ASSERT_EQ(of.of_aoiItems.size(), 2u);
  const SOverlayItem &oiBox = of.of_aoiItems[0];
  const SOverlayItem &oiText = of.of_aoiItems[1];
  EXPECT_EQ(oiBox.oi_oik, OIK_BOX);
  EXPECT_EQ(oiBox.oi_col, 0x80000000UL);
  EXPECT_STREQ(oiText.oi_strText.ConstData(), "CHEATS ENABLED\n - God\n - Fly\n");
  EXPECT_GT(oiText.oi_vSize.x, 0.0f);
  // The text's right edge lies at 640 - 60 - 16 - 10 = 554, and its top at 12 + 85 = 97, so both
  // margins move it inwards.
  EXPECT_FLOAT_EQ(oiText.oi_vPos.x, 640.0f - 60.0f - oiText.oi_vSize.x - 16.0f - 10.0f);
  EXPECT_FLOAT_EQ(oiText.oi_vPos.y, 12.0f + 85.0f);
  EXPECT_FLOAT_EQ(oiBox.oi_vPos.x, oiText.oi_vPos.x - 10.0f);
  EXPECT_FLOAT_EQ(oiBox.oi_vPos.y, oiText.oi_vPos.y - 10.0f);
  // The box reaches 10 pixels past the text on each side, hence 20 more in width and height. It
  // comes first in the list so that the text lies over it.
  EXPECT_FLOAT_EQ(oiBox.oi_vSize.x, oiText.oi_vSize.x + 20.0f);
  EXPECT_FLOAT_EQ(oiBox.oi_vSize.y, oiText.oi_vSize.y + 20.0f);

  cht_bEnableCheats = CHTL_DEVELOPER;
  of = Frame();
  po_ppup->AddCheatListOverlay(of);
  ASSERT_EQ(of.of_aoiItems.size(), 2u);
  EXPECT_STREQ(of.of_aoiItems[1].oi_strText.ConstData(), "DEVELOPER CHEATS ENABLED\n - God\n - Fly\n");
}

TEST_F(PlayerOverlay, TheFadeInCoversTheScreenByRealTime) {
  // Keeps the assistant's fade away, so the cover comes from the fade-in alone.
  po_pbr->en_tmOrvantaInvoked = TIME_NEVER;
  po_pbr->en_tmStartFadein = Time{(SQUAD)500 * TIM_ONESECOND};
  // The fade-in lasts half a second: at 500.25 s half is left, which gives 128. At 500.5 s no item
  // is added at all, not a transparent one.
  const struct {
    FLOAT fReal;
    INDEX iOpacity;  // -1: no cover
  } acs[] = {{500.0f, 255}, {500.25f, 128}, {500.5f, -1}};
  for (const auto &c : acs) {
    SetReal(c.fReal);
    COverlayFrame of = Frame();
    po_ppup->AddScreenFadesOverlay(of);
    if (c.iOpacity < 0) {
      EXPECT_TRUE(of.of_aoiItems.empty()) << c.fReal;
      continue;
    }
    ASSERT_EQ(of.of_aoiItems.size(), 1u) << c.fReal;
    const SOverlayItem &oi = of.of_aoiItems[0];
    // The opacity is the top byte over black, so 128 becomes 0x80000000.
    EXPECT_EQ(oi.oi_col, (COLOR)c.iOpacity << 24) << c.fReal;
    EXPECT_EQ(oi.oi_vPos, Vector2f(0, 0));
    EXPECT_EQ(oi.oi_vSize, Vector2f(640, 480));
  }
  // Simulation time does not move the fade.
  SetReal(500.25f);
  // Far past the fade's half second on the simulation clock, yet the cover stays half black
  // because real time still stands at 500.25 s.
  SetTime(900.0f);
  COverlayFrame of = Frame();
  po_ppup->AddScreenFadesOverlay(of);
  ASSERT_EQ(of.of_aoiItems.size(), 1u);
  EXPECT_EQ(of.of_aoiItems[0].oi_col, 0x80000000UL);
}

TEST_F(PlayerOverlay, AFadeInStartInTheFutureCountsAsFinished) {
  po_pbr->en_tmOrvantaInvoked = TIME_NEVER;
  // The start lies 100 s ahead of the real clock. Such a fade is taken as finished and not held at
  // full black, and its start is set back to zero.
  po_pbr->en_tmStartFadein = Time{(SQUAD)600 * TIM_ONESECOND};
  SetReal(500.0f);
  COverlayFrame of = Frame();
  po_ppup->AddScreenFadesOverlay(of);
  EXPECT_TRUE(of.of_aoiItems.empty());
  EXPECT_EQ(po_pbr->en_tmStartFadein, Time{0});
}

TEST_F(PlayerOverlay, TheAssistantFadesTheViewOutInAQuarterSecond) {
  // A fade-in begun at time zero ended long before 500 s, so only the assistant's fade is left.
  po_pbr->en_tmStartFadein = Time{0};
  po_pbr->en_tmOrvantaInvoked = Time{(SQUAD)500 * TIM_ONESECOND};
  // Half of the quarter second has passed, so the cover is half black.
  SetReal(500.125f);
  COverlayFrame of = Frame();
  po_ppup->AddScreenFadesOverlay(of);
  ASSERT_EQ(of.of_aoiItems.size(), 1u);
  EXPECT_EQ(of.of_aoiItems[0].oi_col, 0x80000000UL);
}

TEST_F(PlayerOverlay, TheBombGlareTakesItsGradientOverThePeriod) {
  // Without an operator there is no brain to supply fades, so the glare is the only item that can
  // appear.
  po_ppup->en_henOperator = Handle<CEntity>();
  CColorKeyFrame &ckf = po_ggp.ggp_grBrovikBombGlare.grad_ackfColorKeyFrames.Push();
  ckf.ckf_fRatio = 1.0f;
  ckf.ckf_colColor = 0x00FFFFFFUL;
  po_ggp.ggp_fBrovikBombGlarePeriod = 2.0f;
  gi_pwie->en_tmBrovikBombExploded = Time{(SQUAD)100 * TIM_ONESECOND};
  const struct {
    FLOAT fNow;
    BOOL bGlare;
  } acs[] = {{100.0f, TRUE}, {101.0f, TRUE}, {102.0f, TRUE}, {102.5f, FALSE}};
  // The period of 2 s gives the ratios 0, 0.5 and 1 at 100, 101 and 102 s. The end itself still
  // adds the glare, and 102.5 s is past it.
  for (const auto &c : acs) {
    SetTime(c.fNow);
    COverlayFrame of = Frame();
    po_ppup->AddScreenFadesOverlay(of);
    ASSERT_EQ(of.of_aoiItems.size(), c.bGlare ? 1u : 0u) << c.fNow;
    if (!c.bGlare) continue;
    // The expected colour comes from the same gradient, so this checks the ratio handed to it and
    // not the blending.
    EXPECT_EQ(of.of_aoiItems[0].oi_col, po_ggp.ggp_grBrovikBombGlare.GetColorAt((c.fNow - 100.0f) / 2.0f)) << c.fNow;
  }
  // A period of zero allows no ratio, so no glare may appear even at the moment of the explosion.
  po_ggp.ggp_fBrovikBombGlarePeriod = 0.0f;
  SetTime(100.0f);
  COverlayFrame of = Frame();
  po_ppup->AddScreenFadesOverlay(of);
  EXPECT_TRUE(of.of_aoiItems.empty());
}

