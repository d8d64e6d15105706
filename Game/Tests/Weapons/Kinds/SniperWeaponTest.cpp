// The sniper rifle in the firing test world: its shooter and the zoomed
// damage, the zoom that narrows the player's view while the alternative
// fire is held, the zoom sound, the zoom hint, putting the rifle away while
// zoomed, the crosshair, parameters of another class and damaged values.
#include "Game/Tests/Weapons/Support/TestKindWeapons.h"
#include "Game/Weapons/Kinds/Shooters/SniperWeapon.h"
#include "Game/Weapons/Kinds/Shooters/ColtWeapon.h"
#include "Game/Weapons/Params/WeaponParamsChecks.h"
#include "Game/Player/Brain/PlayerBrainEntity.h"
#include "Game/Hud/Elements/Messages/MessagesHudElement.h"
#include "Game/Support/ValueRepairs.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Tests/RecordingDevice.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Reflection/Declare/DeclareGlobal.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Model/Resources/Schemes/CustomModelData.h"
#include "Engine/Sound/Schemes/SoundScheme.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include "Engine/Sound/Tests/SoundTestSounds.h"
#include <cmath>
#include <limits>
#include <string>

namespace {

class SniperWeapon : public TestKindWeaponWorld {
protected:
  Ptr<CStaticSound> sw_pbsZoom;
  CVQ1MessagesHudElement *sw_pvq1he = nullptr;

  void SetUp(void) override {
    TestKindWeaponWorld::SetUp();
    Carry({WI_SNIPER}, 50);
    sw_pbsZoom = sndtestStaticSound(2.0f);
    // The player shows its centre messages through a messages element.
    sw_pvq1he = new (mdTypeOf<CVQ1MessagesHudElement>()) CVQ1MessagesHudElement;
    tww_ppl->en_pheVQ1MessagesHudElement = sw_pvq1he;
    tww_ppl->en_ulPlayerPuppetFlags &= ~PPF_SAWSNIPERZOOMHINT;
  }
  void TearDown(void) override {
    tww_ppl->en_pheVQ1MessagesHudElement = nullptr;
    obDeleteObject(sw_pvq1he);
    TestKindWeaponWorld::TearDown();
    sw_pbsZoom = nullptr;
  }
  // Default parameters with the test model, whose sound scheme also plays
  // the zoom sound for "Zoom".
  Ptr<CSniperWeaponParams> NewParams(void) {
    Ptr<CSniperWeaponParams> pswp = NewKindParams<CSniperWeaponParams>();
    CJorrCustomModelData *pcmd = dynamic_cast<CJorrCustomModelData *>(pswp->bwp_pmcModel->mc_pcmdScheme.Get());
    if (pcmd == nullptr) return pswp;
    CSoundInScheme &sis = pcmd->jcmd_pssSoundScheme->ss_apsisSounds.Push();
    sis.sis_idName = IDENT("Zoom");
    sis.sis_awsWeightedSounds.Push().ws_pbsSound = sw_pbsZoom.Get();
    return pswp;
  }
  TTestKindWeapon<CSniperWeaponEntity> *NewSniper(Ptr<CBaseWeaponParams> pbwp = nullptr) {
    return NewKind<CSniperWeaponEntity>(WI_SNIPER, pbwp.Get() != nullptr ? pbwp : Ptr<CBaseWeaponParams>(NewParams()));
  }
  void PressAltFire(void) { tww_ppl->FireButtonPressed(1, TRUE); }
  void ReleaseAltFire(void) { tww_ppl->FireButtonReleased(1); }
  CPlayerBrainEntity *Brain(void) { return dynamic_cast<CPlayerBrainEntity *>(tww_ppl->en_henOperator.Get()); }
  static CString ZoomText(CSniperWeaponEntity *pen) {
    SSniperScope ss;
    wpnGetSniperScope(pen, ss);
    return wpnSniperZoomText(ss);
  }
  BOOL ZoomSoundPlays(CSniperWeaponEntity *pen) {
    CSoundSource *pss = pen->en_hssZooming.Get();
    // A stopped channel lets go of its sound.
    return pss != nullptr && pss->ss_pscChannel->sc_pbsPlaying.Get() == sw_pbsZoom.Get();
  }
};

TEST_F(SniperWeapon, DefaultsSetUpTheShooterForHipShotsOf75AndZoomedShotsOf300) {
  const Ptr<CSniperWeaponParams> pswp(new (mdTypeOf<CSniperWeaponParams>()) CSniperWeaponParams);
  EXPECT_EQ(pswp->swp_slBulletDamage, 75);
  EXPECT_EQ(pswp->swp_slBulletDamageInZoomMode, 300);
  EXPECT_EQ(pswp->swp_fMinZoomFactor, 2.0f);
  EXPECT_EQ(pswp->swp_fMaxZoomFactor, 4.0f);
  EXPECT_EQ(pswp->swp_fFullZoomingTime, 0.8f);
  EXPECT_EQ(pswp->bswp_btBulletType, BT_RAY_STATIC_TRAIL);
  EXPECT_EQ(pswp->bswp_fScatterDistance, 10.0f);
  EXPECT_EQ(pswp->bswp_fScatterRadiusMax, 0.0f);
  EXPECT_EQ(pswp->bswp_fBulletRange, 400.0f);
  EXPECT_EQ(pswp->bwp_ctFiresToReload, 0);

  for (const EGameType gt : {GT_SINGLEPLAYER, GT_DEATHMATCH}) {
    SCOPED_TRACE(gt);
    SetGameType(gt);
    CLogLines ll(LL_WARNING | LL_ERROR);
    auto *pen = NewSniper();
    // Content without the scope's textures: none, and nothing said of them.
    for (const Ptr<CTexture> *pptx : {&pen->en_ptxSniperMask, &pen->en_ptxSniperWheel, &pen->en_ptxSniperEye,
                                      &pen->en_ptxSniperArrow, &pen->en_ptxSniperLed}) {
      EXPECT_EQ(pptx->ptr_pso, nullptr);
    }
    for (const std::string &str : ll.Lines()) EXPECT_EQ(str.find("Sniper"), std::string::npos) << str;
    EXPECT_EQ(pen->en_wiWeaponIndex, WI_SNIPER);
    EXPECT_EQ(pen->en_fThreatSoundRange, 50.0f);
    EXPECT_FALSE(pen->en_bZoomActive);
    EXPECT_TRUE(pen->en_bAvatarViewModeBeforeZoom);
    EXPECT_EQ(pen->en_tmStartZooming, wpnTimeLongAgo());
    EXPECT_EQ(pen->en_fFullZoomingTime, 0.8f);
    EXPECT_EQ(pen->en_fMinFOVMultiplier, 0.25f);
    EXPECT_EQ(pen->en_fMaxFOVMultiplier, 0.5f);
    ASSERT_NE(pen->en_hssZooming.Get(), nullptr);
    // The zoom sounds from the owner, as the ring does.
    EXPECT_EQ(pen->en_hssZooming.Get()->as_penOwner, tww_ppl);
    CRecordingShooterEntity *pshe = RecordingShooter(pen->en_henShooter);
    ASSERT_NE(pshe, nullptr);
    EXPECT_EQ(pshe->en_ctBulletsToFire, 1);
    EXPECT_EQ(pshe->en_dtDamageType, DMT_SNIPER_BULLET);
    EXPECT_EQ(pshe->en_btBulletType, BT_RAY_STATIC_TRAIL);
    EXPECT_EQ(pshe->en_fBulletVelocity, 130.0f);
    EXPECT_EQ(pshe->en_fBulletShootDistance, 400.0f);
    EXPECT_EQ(pshe->en_fRayRadius, 0.0f);
    EXPECT_EQ(pshe->en_henOwner.Get(), tww_ppl);

    // A hip shot leaves from the barrel with 75, a zoomed one from the eyes
    // with 300, and zooming out gives back 75.
    BOOL bStop = FALSE;
    ASSERT_TRUE(pen->FireOneShot(1.0f, &bStop));
    EXPECT_EQ(pshe->en_slBulletDamage, 75);
    PressAltFire();
    ASSERT_TRUE(pen->en_bZoomActive);
    EXPECT_EQ(pshe->en_slBulletDamage, 300);
    ASSERT_TRUE(pen->FireOneShot(1.0f, &bStop));
    ASSERT_EQ(pshe->rs_ashShots.size(), 2u);
    EXPECT_STREQ(pshe->rs_ashShots[1].rsh_idWeapon.GetName(), "Sniper");
    const QuatVect qvView = tww_ppl->GetViewPlacement();
    EXPECT_EQ(pshe->rs_ashShots[1].rsh_qvPlacement.v, qvView.v);
    EXPECT_NE(pshe->rs_ashShots[0].rsh_qvPlacement.v, qvView.v);
    ReleaseAltFire();
    PressAltFire();
    EXPECT_FALSE(pen->en_bZoomActive);
    EXPECT_EQ(pshe->en_slBulletDamage, 75);
    ReleaseAltFire();
    pen->Delete();
  }
}

TEST_F(SniperWeapon, ARestoredZoomedRifleMakesItsShooterForZoomedShotsAndItsSoundSourceAgain) {
  twkNextParams() = NewParams();
  // As a saved game gives it back: the stored members, nothing it made.
  auto *pen = memNewTypedObject<TTestKindWeapon<CSniperWeaponEntity>>(mdTypeOf<CSniperWeaponEntity>());
  wldAddEntity(pen);
  pen->en_henOwner = Handle<CEntity>(tww_ppl);
  pen->en_bZoomActive = TRUE;
  pen->OnAfterRestore();
  twkNextParams() = nullptr;
  CRecordingShooterEntity *pshe = RecordingShooter(pen->en_henShooter);
  ASSERT_NE(pshe, nullptr);
  EXPECT_EQ(pshe->en_henOwner.Get(), tww_ppl);
  EXPECT_EQ(pshe->en_slBulletDamage, 300);
  CSoundSource *pss = pen->en_hssZooming.Get();
  ASSERT_NE(pss, nullptr);
  EXPECT_EQ(pss->GetRelativePlacement().v, Vector3f(0.0f, 1.5f, -1.0f));
  // A second pass keeps what it has.
  pen->OnAfterRestore();
  EXPECT_EQ(pen->en_hssZooming.Get(), pss);
  EXPECT_EQ(RecordingShooter(pen->en_henShooter), pshe);
  pen->Delete();
}

TEST_F(SniperWeapon, HeldAltFireNarrowsFrom2To4In08SecondsAndReleasingFreezesTheZoom) {
  auto *pen = NewSniper();
  SetSeconds(0.0f);
  PressAltFire();
  EXPECT_EQ(ZoomText(pen), "2.00x");
  // Steps of 0.1 s: the ratio is the time held over 0.8 s.
  for (INDEX i = 1; i <= 10; i++) {
    StepBy(0.1f);
    const FLOAT fRatio = std::min(0.1f * i / 0.8f, 1.0f);
    SCOPED_TRACE(i);
    EXPECT_NEAR(pen->en_fZoomRatio, fRatio, 1e-4f);
    EXPECT_NEAR(tww_ppl->GetWeaponFOVMultiplier(), 0.5f - 0.25f * fRatio, 1e-5f);
  }
  EXPECT_EQ(ZoomText(pen), "4.00x");
  EXPECT_FLOAT_EQ(tww_ppl->GetFOVMultiplier(), 0.25f);

  // Zoomed out and in again the ratio starts from 0; released half way it
  // stays where it is.
  ReleaseAltFire();
  PressAltFire();
  ReleaseAltFire();
  EXPECT_EQ(tww_ppl->GetWeaponFOVMultiplier(), 1.0f);
  PressAltFire();
  EXPECT_TRUE(pen->en_bZoomActive);
  for (INDEX i = 0; i < 4; i++) StepBy(0.1f);
  ReleaseAltFire();
  for (INDEX i = 0; i < 5; i++) StepBy(0.1f);
  EXPECT_NEAR(pen->en_fZoomRatio, 0.5f, 1e-4f);
  EXPECT_NEAR(tww_ppl->GetWeaponFOVMultiplier(), 0.375f, 1e-5f);
  EXPECT_EQ(ZoomText(pen), "2.67x");
}

TEST_F(SniperWeapon, TheZoomSoundStartsOnceWhenTheZoomMovesAndStopsAtTheEndOrOnRelease) {
  auto *pen = NewSniper();
  PressAltFire();
  EXPECT_FALSE(ZoomSoundPlays(pen));
  StepBy(0.1f);
  EXPECT_TRUE(ZoomSoundPlays(pen));
  for (INDEX i = 0; i < 5; i++) StepBy(0.1f);
  EXPECT_TRUE(ZoomSoundPlays(pen));
  EXPECT_EQ(sw_pbsZoom->bs_ctPlayed, 1);
  // At the full zoom it stops, and holding on starts nothing.
  for (INDEX i = 0; i < 4; i++) StepBy(0.1f);
  EXPECT_FALSE(ZoomSoundPlays(pen));
  StepBy(0.1f);
  EXPECT_EQ(sw_pbsZoom->bs_ctPlayed, 1);

  // Zooming again and letting go half way stops it at the release.
  ReleaseAltFire();
  PressAltFire();
  ReleaseAltFire();
  PressAltFire();
  StepBy(0.1f);
  EXPECT_TRUE(ZoomSoundPlays(pen));
  EXPECT_EQ(sw_pbsZoom->bs_ctPlayed, 2);
  ReleaseAltFire();
  StepBy(0.1f);
  EXPECT_FALSE(ZoomSoundPlays(pen));
  EXPECT_EQ(sw_pbsZoom->bs_ctPlayed, 2);
}

TEST_F(SniperWeapon, TheZoomHintShowsForThreeSecondsOnEveryBringUpUntilThePlayerZoomed) {
  auto *pen = NewSniper();
  for (INDEX iBringUp = 0; iBringUp < 3; iBringUp++) {
    SCOPED_TRACE(iBringUp);
    // The first bring-up came with the rifle.
    if (iBringUp > 0) {
      pen->BringUp(TRUE);
      StepBy(0.1f);
    }
    const std::string str = sw_pvq1he->he_strCenterMessage.ConstData();
    sw_pvq1he->he_strCenterMessage = "";
    if (iBringUp < 2) {
      EXPECT_EQ(str.rfind("Hint: You can press ", 0), 0u) << str;
      EXPECT_NE(str.find(" to zoom in."), std::string::npos) << str;
      EXPECT_EQ(str.find("%1"), std::string::npos) << str;
      // Shown during the last step, for 3 s.
      EXPECT_LE(sw_pvq1he->he_tmCenterMessageEnd, Now() + timFromSeconds(3.0f));
      EXPECT_GT(sw_pvq1he->he_tmCenterMessageEnd, Now() + timFromSeconds(2.9f));
    } else {
      EXPECT_EQ(str, "");
    }
    // Zooming once, after the second, ends the hints.
    if (iBringUp == 1) {
      PressAltFire();
      ReleaseAltFire();
      PressAltFire();
      ReleaseAltFire();
      EXPECT_TRUE(tww_ppl->en_ulPlayerPuppetFlags & PPF_SAWSNIPERZOOMHINT);
    }
  }
  // Without a player puppet for owner nothing is shown, and nothing breaks.
  pen->en_henOwner = nullptr;
  tww_ppl->en_ulPlayerPuppetFlags &= ~PPF_SAWSNIPERZOOMHINT;
  sw_pvq1he->he_strCenterMessage = "";
  pen->OnWeaponBroughtUp();
  pen->AltFirePressed();
  EXPECT_TRUE(pen->en_bZoomActive);
  EXPECT_EQ(std::string(sw_pvq1he->he_strCenterMessage.ConstData()), "");

  // The bring-up is a method of the class, as the base's, closed to level
  // content.
  CDeclaredGlobal *pdg = mdFindGlobal("CSniperWeaponEntity::OnWeaponBroughtUp");
  ASSERT_NE(pdg, nullptr);
  CDataType_Function *pdtf = static_cast<CDataType_Function *>(pdg->dg_dtlType.GetDataType());
  ASSERT_NE(pdtf, nullptr);
  EXPECT_EQ(pdtf->dt_ulFlags & DTF_WORLDDATA, 0u);
  ASSERT_NE(pdtf->dtfn_dtlReturn.GetDataType(), nullptr);
  EXPECT_STREQ(pdtf->dtfn_dtlReturn.GetDataType()->GetNameText(), "void");
}

TEST_F(SniperWeapon, PuttingTheRifleAwayZoomedGivesBackTheViewModeAndTheWholeView) {
  for (const BOOL bAvatar : {TRUE, FALSE}) {
    SCOPED_TRACE(bAvatar);
    auto *pen = NewSniper();
    tww_ppl->en_bAvatarViewMode = bAvatar;
    EXPECT_TRUE(pen->CanShowCrosshair());
    PressAltFire();
    EXPECT_FALSE(tww_ppl->en_bAvatarViewMode);
    EXPECT_FALSE(pen->CanShowCrosshair());
    for (INDEX i = 0; i < 3; i++) StepBy(0.1f);
    EXPECT_LT(tww_ppl->GetWeaponFOVMultiplier(), 0.5f);
    pen->PutDown(FALSE);
    EXPECT_FALSE(pen->en_bZoomActive);
    EXPECT_TRUE(pen->CanShowCrosshair());
    EXPECT_EQ(tww_ppl->en_bAvatarViewMode, bAvatar);
    EXPECT_EQ(tww_ppl->GetWeaponFOVMultiplier(), 1.0f);
    // Held on, the view stays whole while the rifle goes.
    const Handle<CEntity> hen(pen);
    StepBy(0.1f);
    EXPECT_EQ(tww_ppl->GetWeaponFOVMultiplier(), 1.0f);
    ReleaseAltFire();
    if (CEntity *penLeft = hen.Get()) penLeft->Delete();
    StepBy(0.1f);
  }
  // Deleted zoomed, the same.
  auto *pen = NewSniper();
  tww_ppl->en_bAvatarViewMode = TRUE;
  PressAltFire();
  StepBy(0.1f);
  pen->Delete();
  EXPECT_TRUE(tww_ppl->en_bAvatarViewMode);
  EXPECT_EQ(tww_ppl->GetWeaponFOVMultiplier(), 1.0f);
}

TEST_F(SniperWeapon, ParametersOfAnotherClassMakeNoShooterAndAZoomThatChangesNothing) {
  auto *pen = NewSniper(NewKindParams<CColtWeaponParams>());
  EXPECT_EQ(pen->en_henShooter.Get(), nullptr);
  EXPECT_EQ(pen->en_fMinFOVMultiplier, 1.0f);
  EXPECT_EQ(pen->en_fMaxFOVMultiplier, 1.0f);
  EXPECT_EQ(pen->en_fFullZoomingTime, 1.0f);
  PressAltFire();
  EXPECT_TRUE(pen->en_bZoomActive);
  for (INDEX i = 0; i < 12; i++) StepBy(0.1f);
  EXPECT_EQ(pen->en_fZoomRatio, 1.0f);
  EXPECT_EQ(tww_ppl->GetWeaponFOVMultiplier(), 1.0f);
  EXPECT_EQ(ZoomText(pen), "1.00x");
  BOOL bStop = FALSE;
  EXPECT_FALSE(pen->FireOneShot(1.0f, &bStop));
  ReleaseAltFire();
}

TEST_F(SniperWeapon, DamagedZoomValuesNeverDivideIntoInfinities) {
  // Zoom factors that would leave no view count as no zoom.
  const struct {
    FLOAT fFactor, fMultiplier;
  } aCases[] = {
    {2.0f, 0.5f}, {0.5f, 2.0f}, {0.0f, 1.0f}, {-3.0f, 1.0f},
    {1e-45f, 1.0f}, {std::numeric_limits<FLOAT>::quiet_NaN(), 1.0f},
  };
  for (const auto &c : aCases) EXPECT_EQ(wpnZoomFactorToFOVMultiplier(c.fFactor), c.fMultiplier) << c.fFactor;

  // Read parameters that are not numbers take their defaults, once reported.
  wpnForgetParamsRepairReports();
  CLogLines ll(LL_WARNING);
  Ptr<CSniperWeaponParams> pswp = NewParams();
  pswp->swp_fMinZoomFactor = std::numeric_limits<FLOAT>::infinity();
  pswp->swp_fMaxZoomFactor = std::numeric_limits<FLOAT>::quiet_NaN();
  pswp->swp_fFullZoomingTime = -std::numeric_limits<FLOAT>::infinity();
  pswp->mdPostRead();
  EXPECT_EQ(pswp->swp_fMinZoomFactor, 2.0f);
  EXPECT_EQ(pswp->swp_fMaxZoomFactor, 4.0f);
  EXPECT_EQ(pswp->swp_fFullZoomingTime, 0.8f);
  for (const char *strMember : {"swp_fMinZoomFactor", "swp_fMaxZoomFactor", "swp_fFullZoomingTime"}) {
    INDEX ct = 0;
    for (const std::string &str : ll.Lines()) ct += str.find(strMember) != std::string::npos ? 1 : 0;
    EXPECT_EQ(ct, 1) << strMember;
  }
  wpnForgetParamsRepairReports();

  // A zoom of 0 factors and no zooming time zooms at once to no zoom.
  pswp->swp_fMinZoomFactor = 0.0f;
  pswp->swp_fMaxZoomFactor = 0.0f;
  pswp->swp_fFullZoomingTime = 0.0f;
  auto *pen = NewSniper(pswp);
  PressAltFire();
  StepBy(0.1f);
  EXPECT_EQ(pen->en_fZoomRatio, 1.0f);
  EXPECT_EQ(tww_ppl->GetWeaponFOVMultiplier(), 1.0f);
  EXPECT_EQ(ZoomText(pen), "1.00x");
  ReleaseAltFire();

  // A saved zoom that cannot be used is repaired when it is read.
  gmForgetValueRepairReports();
  pen->en_fZoomRatio = std::numeric_limits<FLOAT>::quiet_NaN();
  pen->en_fMinFOVMultiplier = 0.0f;
  pen->en_fMaxFOVMultiplier = std::numeric_limits<FLOAT>::infinity();
  pen->en_fFullZoomingTime = std::numeric_limits<FLOAT>::quiet_NaN();
  pen->mdPostRead();
  EXPECT_EQ(pen->en_fZoomRatio, 0.0f);
  EXPECT_EQ(pen->en_fMinFOVMultiplier, 1.0f);
  EXPECT_EQ(pen->en_fMaxFOVMultiplier, 1.0f);
  EXPECT_EQ(pen->en_fFullZoomingTime, 1.0f);
  gmForgetValueRepairReports();
}

TEST_F(SniperWeapon, TheScopeShowsTheDistanceAndColourOfWhatTheViewRayHitAndTheLampWhileIdle) {
  auto *pen = NewSniper();
  SSniperScope ss;
  wpnGetSniperScope(pen, ss);
  EXPECT_EQ(ss.ss_strDistance, "---.-");
  EXPECT_EQ(ss.ss_colDistance, 0x80FFFFFFUL);
  EXPECT_TRUE(ss.ss_bReady);
  EXPECT_EQ(ss.ss_fZoomRatio, 0.0f);

  CPlayerBrainEntity *pbr = Brain();
  ASSERT_NE(pbr, nullptr);
  // A living puppet in full health is green; anything else white.
  pbr->en_bEntityHitWithViewRay = TRUE;
  pbr->en_fHitDistanceFromView = 12.34f;
  pbr->en_henEntityHitWithViewRay = Handle<CEntity>(tww_ppl);
  wpnGetSniperScope(pen, ss);
  EXPECT_EQ(ss.ss_strDistance, "12.3");
  EXPECT_EQ(ss.ss_colDistance, (tww_ppl->GetHealthColor() & 0x00FFFFFFUL) | 0x80000000UL);
  pbr->en_henEntityHitWithViewRay = Handle<CEntity>(pbr);
  pbr->en_fHitDistanceFromView = 250.0f;
  wpnGetSniperScope(pen, ss);
  EXPECT_EQ(ss.ss_strDistance, "250.0");
  EXPECT_EQ(ss.ss_colDistance, 0x80FFFFFFUL);
  pbr->en_bEntityHitWithViewRay = FALSE;
  pbr->en_henEntityHitWithViewRay = nullptr;

  for (const WeaponState ws : {WS_IDLE, WS_BORING, WS_RECOIL, WS_RELOAD, WS_BRINGING_UP}) {
    pen->en_wsState = ws;
    wpnGetSniperScope(pen, ss);
    EXPECT_EQ(ss.ss_bReady, ws == WS_IDLE || ws == WS_BORING) << ws;
  }
  pen->en_wsState = WS_IDLE;
}

TEST_F(SniperWeapon, TheZoomedRifleDrawsItsScopeButNotInTheDepthPassAndLeavesTheDeviceAsItWas) {
  auto *pen = NewSniper();
  CCurrentDevice cd;
  CDrawPort dp;
  dp.dp_slFullRight = 800;
  dp.dp_slFullBottom = 600;
  cd->gd_pdpCurrent = &dp;
  Matrix34f mView = Matrix34f::Identity();
  mView.SetTranslation(Vector3f(1, 2, 3));
  cd->SetViewPlacement(mView);
  const Matrix44f mProjection = cd->gd_mProjection;
  // Not zoomed the model is drawn (none here: the test model has no mesh
  // to draw), zoomed in the depth pass nothing; zoomed the scope without
  // its textures: the crosshair's two lines and the two bars.
  const struct {
    BOOL bZoom, bDepthOnly;
    size_t ctDraws;
  } aCases[] = {{FALSE, FALSE, 0}, {TRUE, TRUE, 0}, {TRUE, FALSE, 4}};
  for (const auto &c : aCases) {
    SCOPED_TRACE(testing::Message() << c.bZoom << c.bDepthOnly);
    pen->en_bZoomActive = c.bZoom;
    cd->rd_ardDraws.clear();
    cd->DisableDepthTest();
    cd->DisableAlphaTest(FALSE);
    cd->SetAlphaFunction(GFX_LESS, 0.25f);
    pen->RenderWeapon(Matrix34f::Identity(), c.bDepthOnly);
    EXPECT_EQ(cd->rd_ardDraws.size(), c.ctDraws);
    EXPECT_EQ(cd->gd_mView.Translation(), Vector3f(1, 2, 3));
    for (INDEX i = 0; i < 4; i++) EXPECT_EQ(cd->gd_mProjection.Row(i), mProjection.Row(i)) << i;
    EXPECT_FALSE(cd->gd_bDepthTest);
    EXPECT_FALSE(cd->gd_bAlphaTest);
    EXPECT_EQ(cd->gd_gcAlphaFunc, GFX_LESS);
    EXPECT_EQ(cd->gd_fAlphaRef, 0.25f);
  }
  // A draw port without height draws nothing.
  dp.dp_slFullBottom = 0;
  cd->rd_ardDraws.clear();
  pen->RenderWeapon(Matrix34f::Identity(), FALSE);
  EXPECT_TRUE(cd->rd_ardDraws.empty());
  cd->gd_pdpCurrent = nullptr;
  pen->en_bZoomActive = FALSE;
}

}  // namespace
