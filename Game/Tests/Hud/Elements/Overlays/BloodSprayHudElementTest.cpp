// Blood on a player's screen: how many stains a splash adds by the player's
// distance, which template each takes and the order of the random draws
// that place them, the templates left out, the errors of bad parameters,
// and the HUD's search for its blood spray element.

#include "Game/Hud/Elements/Overlays/BloodSprayHudElement.h"
#include "Game/Hud/Core/HudEntity.h"
#include "Game/Tests/Support/GameTypesFixture.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Engine/World/Simulation/Simulation.h"
#include <gtest/gtest.h>
#include <climits>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace {

// Splashes blood on an element made by hand, so a test can predict each stain by number. SetUp
// puts in a simulation whose clock stands still and seeds the global generator. AddTemplate and
// Splash then fill the parameters and count the result, and TearDown gives the generator and the
// current simulation back.
class BloodSprayHudElement : public GameTypesFixture {
protected:
  // Both saved values are taken when the fixture is constructed, before SetUp replaces the
  // simulation and seeds the generator.
  SRandomState bs_rsSaved = mth_rsRandom;
  CSimulation *bs_psimSaved = simGetCurrentSimulation();
  CSimulation *bs_psim = nullptr;
  Ptr<CDFXHUDBloodSprayParams> bs_phbsp;
  CBloodSprayHudElement *bs_pbshe = nullptr;

  void SetUp() override {
    GameTypesFixture::SetUp();
    bs_psim = new CSimulation;
    bs_psim->sim_tmCurrent = Time{7 * TIM_ONESECOND};
    simSetCurrentSimulation(bs_psim);
    bs_phbsp = new (mdTypeOf<CDFXHUDBloodSprayParams>()) CDFXHUDBloodSprayParams;
    bs_phbsp->hbsp_ctMaxStains = 8;
    bs_phbsp->hbsp_fMaxDistance = 10.0f;
    bs_pbshe = memNewTypedObject<CBloodSprayHudElement>(mdTypeOf<CBloodSprayHudElement>());
    // With a fixed seed the draws are the same in each run, which the test that expects both
    // templates among eight stains relies on.
    mthSetRandomSeed(0x12345678, 0x9ABCDEF0);
  }
  void TearDown() override {
    obDeleteObject(bs_pbshe);
    bs_phbsp = nullptr;
    // The saved simulation becomes current before the test's own is deleted, so the current one
    // never points at freed memory.
    simSetCurrentSimulation(bs_psimSaved);
    delete bs_psim;
    mth_rsRandom = bs_rsSaved;
  }
  // A template with a texture of its own that reaches that far.
  CHUDBloodSprayStain &AddTemplate(FLOAT fMaxDistance, FLOAT fTextureStretch, BOOL bRotated) {
    CHUDBloodSprayStain &hbss = bs_phbsp->hbsp_ahbssStains.Push();
    // A texture per template lets a test tell from a stain's pointer which template it came from.
    hbss.hbss_ptxStainTexture = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
    hbss.hbss_fMaxDistance = fMaxDistance;
    hbss.hbss_fTextureStretch = fTextureStretch;
    hbss.hbss_bCanBeRotated = bRotated;
    hbss.hbss_fDuration = 4.0f;
    return hbss;
  }
  INDEX Splash(FLOAT fDistance) {
    // AddStains appends to what the screen already holds, so the list is emptied first and the
    // count is this splash's alone.
    bs_pbshe->he_arbssRenderedBloodSprayStains.PopAll();
    bs_pbshe->AddStains(*bs_phbsp, fDistance);
    return bs_pbshe->he_arbssRenderedBloodSprayStains.Count();
  }
};

}  // namespace

TEST_F(BloodSprayHudElement, AllStainsNearByFewerFartherAndOneAtTheMaximalDistance) {
  AddTemplate(100.0f, 1.0f, TRUE);
  // 8 + d / 10 x (1 - 8), truncated.
  const struct {
    FLOAT fDistance;
    INDEX ctStains;
  } acase[] = {{0.0f, 8}, {5.0f, 4}, {10.0f, 1}, {2.0f, 6}, {12.0f, 0}};
  // At 5 the sum is 8 - 3.5 = 4.5, so 4; at 2 it is 6.6, so 6; at 12 it is -0.4, so 0. The
  // template reaches 100 and limits none of these.
  for (const auto &c : acase) EXPECT_EQ(Splash(c.fDistance), c.ctStains) << c.fDistance;
  // A template that reaches less far adds nothing for farther players.
  bs_phbsp->hbsp_ahbssStains[0].hbss_fMaxDistance = 3.0f;
  EXPECT_EQ(Splash(2.0f), 6);
  // The distance alone would still give 4 stains here, but the only template ends at 3.
  EXPECT_EQ(Splash(5.0f), 0);
}

TEST_F(BloodSprayHudElement, EachStainTakesItsTemplateAndItsPlaceFromTheGeneratorInOrder) {
  AddTemplate(100.0f, 1.0f, FALSE);
  AddTemplate(100.0f, 2.0f, TRUE);
  bs_phbsp->hbsp_ahbssStains[1].hbss_fDuration = 6.0f;
  // The copy must be taken before the splash: the loop replays the same draws from it, one by one,
  // in the order AddStains makes them.
  SRandomState rs = mth_rsRandom;
  ASSERT_EQ(Splash(0.0f), 8);
  INDEX actTemplates[2] = {0, 0};
  for (INDEX i = 0; i < 8; i++) {
    const CRenderedBloodSprayStain &rbss = bs_pbshe->he_arbssRenderedBloodSprayStains[i];
    // Two templates: the second when r >= 0.5.
    const INDEX iTemplate = mthRndFOf(rs) >= 0.5f ? 1 : 0;
    actTemplates[iTemplate]++;
    const CHUDBloodSprayStain &hbss = bs_phbsp->hbsp_ahbssStains[iTemplate];
    EXPECT_EQ(rbss.rbss_ptxStainTexture.Get(), hbss.hbss_ptxStainTexture.Get());
    EXPECT_EQ(rbss.rbss_vPosition.x, mthRndFOf(rs) * 640.0f);
    EXPECT_EQ(rbss.rbss_vPosition.y, mthRndFOf(rs) * 480.0f);
    // A template that can't be rotated uses up no draw: its stains take six draws, the others
    // seven. One draw too many would shift every later value.
    const FLOAT fRotation = hbss.hbss_bCanBeRotated ? mthRndFOf(rs) * 2.0f * std::numbers::pi_v<FLOAT> : 0.0f;
    EXPECT_EQ(rbss.rbss_fRotation, fRotation);
    // The factor runs from 0.75 to 1.25, so the second template, with a stretch of 2, gives 1.5 to
    // 2.5. The sign has a draw of its own, and a negative stretch mirrors the stain.
    FLOAT fStretch = (mthRndFOf(rs) * 0.5f + 0.75f) * hbss.hbss_fTextureStretch;
    if (mthRndFOf(rs) >= 0.5f) fStretch = -fStretch;
    EXPECT_EQ(rbss.rbss_fStretch, fStretch);
    EXPECT_EQ(rbss.rbss_fDuration, (mthRndFOf(rs) * 0.5f + 0.75f) * hbss.hbss_fDuration);
    EXPECT_EQ(rbss.rbss_tmCreated, Time{7 * TIM_ONESECOND});
  }
  EXPECT_GT(actTemplates[0], 0);
  EXPECT_GT(actTemplates[1], 0);
  // Nothing more was drawn.
  EXPECT_EQ(mthRandomStepOf(rs), mthRandomStep());
}

TEST_F(BloodSprayHudElement, BadParametersAndMissingTexturesAreReported) {
  CLogLines ll(LL_ERROR);
  // No templates, then no distance.
  EXPECT_EQ(Splash(0.0f), 0);
  AddTemplate(100.0f, 1.0f, TRUE);
  // NaN fails every ordered comparison, so a check for "zero or less" alone would let it through.
  for (FLOAT fMax : {0.0f, -1.0f, std::numeric_limits<FLOAT>::quiet_NaN()}) {
    bs_phbsp->hbsp_fMaxDistance = fMax;
    EXPECT_EQ(Splash(0.0f), 0);
  }
  // One line per splash, not per stain: one for the empty template list and three for the
  // distances.
  EXPECT_EQ(ll.Take(), std::vector<std::string>(4, "Invalid HUD blood spray destruction effect params\n"));
  // A template without a texture: one error per stain that picks it.
  bs_phbsp->hbsp_fMaxDistance = 10.0f;
  bs_phbsp->hbsp_ctMaxStains = 3;
  bs_phbsp->hbsp_ahbssStains[0].hbss_ptxStainTexture = nullptr;
  EXPECT_EQ(Splash(0.0f), 0);
  EXPECT_EQ(ll.Take(), std::vector<std::string>(3, "Texture is not defined HUD blod spray stain!\n"));
}

TEST_F(BloodSprayHudElement, CountsFromAFileNeverOverflowOrPassOneSplashsWorth) {
  AddTemplate(std::numeric_limits<FLOAT>::max(), 1.0f, TRUE);
  bs_phbsp->hbsp_ctMaxStains = INT_MAX;
  EXPECT_EQ(Splash(0.0f), HUD_MAX_STAINS_PER_SPLASH);
  // The formula gives 1 here whatever the maximum is. Summed in single precision, the 1 would be
  // lost beside 2^31 and the result would be 0.
  EXPECT_EQ(Splash(10.0f), 1);
  // 1 - INT_MIN does not fit an int, so the difference can't be taken in plain integers.
  bs_phbsp->hbsp_ctMaxStains = INT_MIN;
  EXPECT_EQ(Splash(0.0f), 0);
  bs_phbsp->hbsp_ctMaxStains = 8;
  EXPECT_EQ(Splash(std::numeric_limits<FLOAT>::quiet_NaN()), 0);
  // A distance below zero counts as the nearest, giving the full 8 where the bare formula would
  // run to infinity.
  EXPECT_EQ(Splash(-std::numeric_limits<FLOAT>::infinity()), 8);
}

TEST_F(BloodSprayHudElement, AScreenHoldsAtMostOneSplashsWorthWhateverTheSplashes) {
  AddTemplate(100.0f, 1.0f, TRUE);
  // Two splashes of 1000 must reach the limit and one must not pass it, so the test holds only
  // while HUD_MAX_STAINS_PER_SPLASH lies between 1000 and 2000.
  bs_phbsp->hbsp_ctMaxStains = 1000;
  bs_pbshe->AddStains(*bs_phbsp, 0.0f);
  EXPECT_EQ(bs_pbshe->he_arbssRenderedBloodSprayStains.Count(), 1000);
  // The next splash fills up what is left, and then nothing more comes.
  bs_pbshe->AddStains(*bs_phbsp, 0.0f);
  EXPECT_EQ(bs_pbshe->he_arbssRenderedBloodSprayStains.Count(), HUD_MAX_STAINS_PER_SPLASH);
  bs_pbshe->AddStains(*bs_phbsp, 0.0f);
  EXPECT_EQ(bs_pbshe->he_arbssRenderedBloodSprayStains.Count(), HUD_MAX_STAINS_PER_SPLASH);
}

TEST_F(BloodSprayHudElement, TheHudFindsItsFirstBloodSprayElement) {
  CHUD *penHud = memNewTypedObject<CHUD>(mdTypeOf<CHUD>());
  EXPECT_EQ(CHUD::GetBloodSprayElement(penHud), nullptr);
  // A plain element goes in first, so the search must pass over other classes, and a second blood
  // spray element goes in last, so the first must win.
  penHud->AddElement(memNewTypedObject<CHudElement>(mdTypeOf<CHudElement>()));
  CBloodSprayHudElement *pbshe = memNewTypedObject<CBloodSprayHudElement>(mdTypeOf<CBloodSprayHudElement>());
  penHud->AddElement(pbshe);
  penHud->AddElement(memNewTypedObject<CBloodSprayHudElement>(mdTypeOf<CBloodSprayHudElement>()));
  EXPECT_EQ(CHUD::GetBloodSprayElement(penHud), pbshe);
  obDeleteObject(penHud);
  // A missing HUD trips the code guard once.
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  EXPECT_EQ(CHUD::GetBloodSprayElement(nullptr), nullptr);
  EXPECT_EQ(CHUD::GetBloodSprayElement(nullptr), nullptr);
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
}

TEST_F(BloodSprayHudElement, TheHudFindsElementsByClassName) {
  CHUD *penHud = memNewTypedObject<CHUD>(mdTypeOf<CHUD>());
  EXPECT_EQ(penHud->hud_henOwner.Get(), nullptr);
  CHudElement *pheFirst = memNewTypedObject<CHudElement>(mdTypeOf<CHudElement>());
  CBloodSprayHudElement *pbshe = memNewTypedObject<CBloodSprayHudElement>(mdTypeOf<CBloodSprayHudElement>());
  // Both elements exist already, but the HUD finds only what was added to it.
  EXPECT_EQ(penHud->FindElement(IDENT("CHudElement")), nullptr);
  penHud->AddElement(pbshe);
  penHud->AddElement(pheFirst);
  const struct {
    const char *strClass;
    CHudElement *pheFound;
  } aCases[] = {
    {"CBloodSprayHudElement", pbshe},
    {"CHudElement", pheFirst},  // the class itself, not the derived one before it
    {"CPlayerDeathHudElement", nullptr},
    {"CNoSuchHudElement", nullptr},
    {"", nullptr},
  };
  for (const auto &c : aCases) {
    EXPECT_EQ(penHud->FindElement(IDENT(c.strClass)), c.pheFound) << c.strClass;
  }
  obDeleteObject(penHud);
}
