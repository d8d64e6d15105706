// The HUD's ammunition list: which types show and how (hidden, dimmed,
// with their fill), where each icon and bar lies, the shake of an icon whose
// amount changed, and a missing icon.

#include "Game/Tests/Hud/Elements/Overlays/PlayerHudDrawing.h"
#include "Game/Hud/Elements/Ammo/AmmoHudElement.h"
#include "Game/Hud/Elements/DefaultGaugesParams.h"
#include "Game/Hud/Elements/SimpleHudElement.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Base/Log/CodeGuard.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

// The list with icons of the test's own.
class CIconAmmoElement : public CAmmoHudElement {
public:
  CTexture *iae_aptx[AMMO_TYPE_COUNT] = {};
  CTexture *GetAmmoIcon(INDEX iAmmoType) override {
    return iAmmoType >= 0 && iAmmoType < AMMO_TYPE_COUNT ? iae_aptx[iAmmoType] : nullptr;
  }
};

class AmmoHudElement : public PlayerHudDrawingFixture {
protected:
  CIconAmmoElement *ah_phe = nullptr;
  CAmmoHudElementParams *ah_phep = nullptr;

  void SetUp(void) override {
    PlayerHudDrawingFixture::SetUp();
    ah_phe = memNewTypedObject<CIconAmmoElement>(mdTypeOf<CAmmoHudElement>());
    ah_phe->Initialize(Handle<CHUD>(Hud()));
    ah_phep = ah_phe->GetParams();
    ASSERT_NE(ah_phep, nullptr);
    // Icons of 10 by 20 at scale 1: each shown type takes 1.1 * 10 + 2 + 3
    // units, its icon ending 5 units left of where its place starts.
    ah_phep->hep_vPosition = Vector2f(600.0f, 100.0f);
    ah_phep->hep_fIconStretch = 1.0f;
    ah_phep->hep_fIconBarSpacing = 1.0f;
    ah_phep->hep_fBarWidth = 3.0f;
    for (INDEX i = 0; i < AMMO_TYPE_COUNT; i++) ah_phe->iae_aptx[i] = NewTexture(10, 20);
    for (CSyncedSLONG &sl : pw_ppup->en_piPlayerInventory.pi_aslAmmoQuantity) sl.Set(50);
  }
  void TearDown(void) override {
    obDeleteObject(ah_phe);
    PlayerHudDrawingFixture::TearDown();
  }
  // The one icon quad of the type; an empty box when it was not drawn once.
  SHudQuad Icon(AmmoIndex ai) const {
    const std::vector<SHudQuad> ahq = QuadsOf(ah_phe->iae_aptx[ai]);
    if (ahq.size() == 1) return ahq[0];
    SHudQuad hq;
    hq.hq_box = Box2f::Empty();
    return hq;
  }
  // The fill bar that starts a unit right of the icon's right edge.
  const SHudDraw *BarRightOf(FLOAT fIconRight) const {
    for (const SHudDraw &hd : phd_hqd.fqd_ahdFills) {
      if (std::fabs(hd.hd_box.x0 - (fIconRight + 1.0f)) < 1e-3f) return &hd;
    }
    return nullptr;
  }
  void Draw(FLOAT fSeconds) {
    SetTime(fSeconds);
    ForgetDrawn();
    ah_phe->Render(nullptr, nullptr);
  }
};

}  // namespace

TEST_F(AmmoHudElement, EachEntryStartsUnchangedAndTheListShowsWithItsRecord) {
  ASSERT_EQ(ah_phe->he_aAmmoQuantityChanges.Count(), HUD_AMMO_LIST_LENGTH);
  for (const CAmmoQuantityChange &aqc : ah_phe->he_aAmmoQuantityChanges) {
    EXPECT_EQ(aqc.slLastQuantity, -1);
    EXPECT_EQ(aqc.tmLastChange.value, -1);
  }
  EXPECT_EQ(std::vector<INDEX>(hud_aaiAmmoListOrder, hud_aaiAmmoListOrder + HUD_AMMO_LIST_LENGTH),
            (std::vector<INDEX>{0, 1, 2, 3, 4, 7, 5, 6, 8}));
  ah_phe->Step();
  EXPECT_TRUE(ah_phe->he_bIsVisible);
  ah_phe->he_hhepParams = nullptr;
  ah_phe->Step();
  EXPECT_FALSE(ah_phe->he_bIsVisible);
  EXPECT_EQ(ah_phe->Render(nullptr, nullptr), 0);
  EXPECT_TRUE(phd_hqd.hqd_ahq.empty());
}

TEST_F(AmmoHudElement, TypesNeverHeldHideEmptyOnesDimAndTheRestFillTheirBars) {
  const CCommonSimpleHudElmParams *pcshep = hudGetCommonSimpleParams();
  SetAmmo(AI_SHELLS, -1);
  SetAmmo(AI_BULLETS, 0);
  SetAmmo(AI_ROCKETS, GetMaxAmmo(AI_ROCKETS));
  SetAmmo(AI_GRENADES, GetMaxAmmo(AI_GRENADES) / 2);
  Draw(10.0f);
  // From the right: bombs, cannon balls, electricity, sniper bullets,
  // napalm, grenades, rockets, bullets; no shells.
  const AmmoIndex aaiFromRight[] = {AI_BROVIK_BOMBS, AI_CANNON_BALLS, AI_ELECTRICITY, AI_SNIPER_BULLETS,
                                    AI_NAPALM,       AI_GRENADES,     AI_ROCKETS,     AI_BULLETS};
  EXPECT_TRUE(QuadsOf(ah_phe->iae_aptx[AI_SHELLS]).empty());
  for (INDEX k = 0; k < 8; k++) {
    const AmmoIndex ai = aaiFromRight[k];
    SCOPED_TRACE(ai);
    const SHudQuad hq = Icon(ai);
    const FLOAT fRight = 595.0f - 16.0f * (FLOAT)k;
    EXPECT_EQ(hq.hq_box, Box2f(fRight - 10.0f, 100.0f, fRight, 120.0f));
    EXPECT_EQ(hq.hq_col, ai == AI_BULLETS ? pcshep->cshep_colDisabled : pcshep->cshep_colActive);
    const SHudDraw *phqBar = BarRightOf(fRight);
    if (ai == AI_BULLETS) {
      EXPECT_EQ(phqBar, nullptr);
      continue;
    }
    ASSERT_NE(phqBar, nullptr);
    // Its full height 0.8 of the icon's, ending 0.1 of it above the icon's
    // bottom, filled by the amount over the type's maximum (more than that,
    // as 50 bombs, fills it).
    const FLOAT fRatio = std::min(
      (FLOAT)pw_ppup->en_piPlayerInventory.pi_aslAmmoQuantity[ai].Get() / (FLOAT)GetMaxAmmo(ai), 1.0f);
    EXPECT_NEAR(phqBar->hd_box.x1, fRight + 4.0f, 1e-3f);
    EXPECT_NEAR(phqBar->hd_box.y1, 118.0f, 1e-3f);
    EXPECT_NEAR(phqBar->hd_box.y0, 118.0f - 16.0f * fRatio, 1e-3f);
    EXPECT_EQ(phqBar->hd_col, pcshep->cshep_colActive);
  }
  EXPECT_EQ(phd_hqd.fqd_ahdFills.size(), 7u);
  EXPECT_NEAR(BarRightOf(595.0f - 16.0f * 6)->hd_box.y0, 102.0f, 1e-3f);  // the rockets: full
}

TEST_F(AmmoHudElement, PickingUpRocketsShakesOnlyTheRocketsIconForAMoment) {
  Draw(10.0f);
  // Long after the first amounts were seen, nothing shakes.
  Draw(12.0f);
  std::vector<Box2f> aboxStill;
  for (INDEX i = 0; i < AMMO_TYPE_COUNT; i++) aboxStill.push_back(Icon((AmmoIndex)i).hq_box);
  const SHudDraw *phqBar = BarRightOf(aboxStill[AI_ROCKETS].x1);
  ASSERT_NE(phqBar, nullptr);
  const Box2f boxBarStill = phqBar->hd_box;
  SetAmmo(AI_ROCKETS, 60);
  Draw(12.0f);
  EXPECT_EQ(ah_phe->he_aAmmoQuantityChanges[HUD_AMMO_PLACE_ROCKETS].slLastQuantity, 60);
  EXPECT_EQ(ah_phe->he_aAmmoQuantityChanges[HUD_AMMO_PLACE_ROCKETS].tmLastChange, prjGetCurrentTime());
  Draw(12.02f);
  const Vector2f vShake = CSimpleHudElement::GetShakeOffset(0.02f) * 4.0f;
  ASSERT_GT(std::fabs(vShake.x), 0.1f);
  for (INDEX i = 0; i < AMMO_TYPE_COUNT; i++) {
    SCOPED_TRACE(i);
    const Box2f box = Icon((AmmoIndex)i).hq_box;
    if (i != AI_ROCKETS) {
      EXPECT_EQ(box, aboxStill[i]);
      continue;
    }
    EXPECT_NEAR(box.x0, aboxStill[i].x0 + vShake.x, 1e-2f);
    EXPECT_NEAR(box.y0, aboxStill[i].y0 + vShake.y, 1e-2f);
  }
  // The bar follows sideways only.
  phqBar = BarRightOf(aboxStill[AI_ROCKETS].x1 + vShake.x);
  ASSERT_NE(phqBar, nullptr);
  EXPECT_NEAR(phqBar->hd_box.y1, boxBarStill.y1, 1e-3f);
  // The shake dies away as the simple elements' does.
  Draw(14.0f);
  EXPECT_EQ(Icon(AI_ROCKETS).hq_box, aboxStill[AI_ROCKETS]);
}

TEST_F(AmmoHudElement, AMissingIconTripsTheGuardOnceAndDrawsNothing) {
  dbgRearmCodeGuardSites();
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  ah_phe->iae_aptx[AI_NAPALM] = nullptr;
  for (INDEX i = 0; i < 2; i++) {
    Draw(10.0f);
    EXPECT_TRUE(phd_hqd.hqd_ahq.empty());
    EXPECT_TRUE(phd_hqd.fqd_ahdFills.empty());
  }
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
  // A type the player never held needs no icon.
  SetAmmo(AI_NAPALM, -1);
  Draw(10.0f);
  EXPECT_EQ(QuadsOf(ah_phe->iae_aptx[AI_BULLETS]).size(), 1u);
}

TEST_F(AmmoHudElement, NumbersOfTheRecordThatAreNoNumbersCountAsNothing) {
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  ah_phep->hep_fIconBarSpacing = fNaN;
  ah_phep->hep_fBarWidth = std::numeric_limits<FLOAT>::infinity();
  Draw(10.0f);
  // No spacing and no bar: the icons lie 11 units apart, with nothing filled.
  EXPECT_EQ(Icon(AI_BROVIK_BOMBS).hq_box, Box2f(590.0f, 100.0f, 600.0f, 120.0f));
  EXPECT_EQ(Icon(AI_CANNON_BALLS).hq_box, Box2f(579.0f, 100.0f, 589.0f, 120.0f));
  EXPECT_TRUE(phd_hqd.fqd_ahdFills.empty());
  // No stretch: icons of no size, at no point that is not a number.
  ah_phep->hep_fIconStretch = fNaN;
  Draw(10.0f);
  for (const SHudQuad &hq : phd_hqd.hqd_ahq) {
    EXPECT_TRUE(std::isfinite(hq.hq_box.x0) && std::isfinite(hq.hq_box.y1));
    EXPECT_EQ(hq.Width(), 0.0f);
  }
  // A position that is no point draws nothing.
  ah_phep->hep_vPosition = Vector2f(fNaN, 100.0f);
  Draw(10.0f);
  EXPECT_TRUE(phd_hqd.hqd_ahq.empty());
}

TEST_F(AmmoHudElement, TheShippedListLiesClearOfTheGaugesAndTheScreensEdge) {
  Ptr<CHudElementsParamsDatabase> phed(hudNewDefaultElementsParamsDatabase());
  const CAmmoHudElementParams *pahepShipped = nullptr;
  INDEX ctAmmoRecords = 0;
  for (INDEX i = 0; i < phed->hed_chepHudElementsParams.Count(); i++) {
    if (auto *p = dynamic_cast<const CAmmoHudElementParams *>(phed->hed_chepHudElementsParams[i])) {
      pahepShipped = p;
      ctAmmoRecords++;
    }
  }
  ASSERT_EQ(ctAmmoRecords, 1);
  ah_phep->hep_vPosition = pahepShipped->hep_vPosition;
  ah_phep->hep_fIconStretch = pahepShipped->hep_fIconStretch;
  ah_phep->hep_fIconBarSpacing = pahepShipped->hep_fIconBarSpacing;
  ah_phep->hep_fBarWidth = pahepShipped->hep_fBarWidth;
  ah_phep->hep_vFilterMargins = pahepShipped->hep_vFilterMargins;
  // Icons of the size the gauges' are, every type held.
  for (INDEX i = 0; i < AMMO_TYPE_COUNT; i++) ah_phe->iae_aptx[i] = NewTexture(32, 32);
  Draw(10.0f);
  ASSERT_EQ(phd_hqd.hqd_ahq.size(), (size_t)AMMO_TYPE_COUNT);
  // Right of the health and armour bars (icon, value, holder and bar of
  // 150 from 76 units right of the icon), above the held weapon's gauge.
  const FLOAT fBarsRight = hud_vDefaultHealthPosition.x + 76.0f + 20.0f + 150.0f;
  ASSERT_FALSE(phd_hqd.hqd_ahd.empty());
  for (const SHudDraw &hd : phd_hqd.hqd_ahd) {
    EXPECT_GT(hd.hd_box.x0, fBarsRight);
    EXPECT_LE(hd.hd_box.x1, 640.0f);
    EXPECT_LT(hd.hd_box.y1, hud_vDefaultAmmoPosition.y - 4.0f);
    EXPECT_GT(hd.hd_box.y0, hud_vDefaultArmorPosition.y - 64.0f);
  }
}
