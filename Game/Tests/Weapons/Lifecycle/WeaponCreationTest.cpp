// Making a weapon for its owner: what it makes for itself, binding only to
// a player's puppet, finding its owner again through the player index, and
// what its deletion leaves.
#include "Game/Tests/Weapons/Lifecycle/WeaponLifecycleSupport.h"
#include "Game/Weapons/AnimEvents/WeaponEffectPlacementProvider.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Model/Resources/Configurations/ModelConfigChild.h"
#include "Engine/Rendering/RenCmds/Frame/SceneFrame.h"
#include "Engine/Input/Vibration/VibrationFX.h"
#include "Engine/Input/Vibration/VibroSyncList.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include <gtest/gtest.h>

namespace {
class WeaponCreation : public WeaponLifecycleFixture {};
}  // namespace

TEST_F(WeaponCreation, AWeaponMadeForAPlayerBindsToItAndWaitsToBeBroughtUp) {
  wl_pbwp->bwp_pvfxFireVibration = new (mdTypeOf<CVibrationFX>()) CVibrationFX;
  CLcWeapon *pen = NewWeapon(pw_ppup);
  EXPECT_EQ(pen->en_henOwner.Get(), pw_ppup);
  EXPECT_EQ(pen->en_iPlayer, 0);
  EXPECT_EQ(pen->en_wsState, WS_IDLE);
  EXPECT_EQ(pen->en_wiWeaponIndex, WI_COLT);
  EXPECT_TRUE(pen->IsStepping());
  ASSERT_NE(pen->en_hmiWeapon.Get(), nullptr);
  EXPECT_EQ(pen->en_hmiWeapon.Get()->GetConfiguration(), wl_pmc.Get());
  ASSERT_NE(pen->en_hwaehAnimEventHandler.Get(), nullptr);
  EXPECT_EQ(pen->en_hwaehAnimEventHandler.Get()->saeh_henEntity.Get(), pen);
  ASSERT_NE(pen->en_hweppEffectPlacementProvider.Get(), nullptr);
  EXPECT_EQ(pen->en_hweppEffectPlacementProvider.Get()->wepp_henWeapon.Get(), pen);
  // The eight sound sources hang in front of the owner's eyes.
  CSoundSource *apss[] = {pen->en_pssFire,           pen->en_apssSoundSources[0], pen->en_apssSoundSources[1],
                          pen->en_apssSoundSources[2], pen->en_apssSoundSources[3], pen->en_apssSoundSources[4],
                          pen->en_apssSoundSources[5], pen->en_pssCharging};
  for (CSoundSource *pss : apss) {
    ASSERT_NE(pss, nullptr);
    EXPECT_EQ(pss->as_penOwner, pw_ppup);
    EXPECT_EQ(pss->as_qvRelPlacement.v, Vector3f(0.0f, 1.5f, -1.0f));
  }
  // Only the vibrations the parameters name.
  ASSERT_NE(pen->en_pvsFire, nullptr);
  EXPECT_EQ(pen->en_pvsFire->as_penOwner, pw_ppup);
  EXPECT_EQ(pen->en_pvsCharging, nullptr);
  pen->Delete();
}

TEST_F(WeaponCreation, WithoutAModelTheWeaponSaysSoAndUsesAnEmptyOne) {
  wl_pbwp->bwp_pmcModel = nullptr;
  CLogLines ll(LL_ERROR);
  CLcWeapon *pen = NewWeapon(pw_ppup);
  EXPECT_EQ(ll.Lines(), std::vector<std::string>({"Model configuration is not set for CBaseWeaponEntity.\n"}));
  ASSERT_NE(pen->en_hmiWeapon.Get(), nullptr);
  EXPECT_NE(pen->en_hmiWeapon.Get()->GetConfiguration(), nullptr);
  // Its timed states wait for no animation.
  pen->BringUp(FALSE);
  EXPECT_EQ(pen->en_wsState, WS_BRINGING_UP);
  Step();
  EXPECT_EQ(pen->en_wsState, WS_IDLE);
  pen->Delete();
}

TEST_F(WeaponCreation, OnlyAPlayersPuppetHoldsAWeapon) {
  CLcWeapon *pen = NewWeapon(pw_ppup);
  // Not a puppet.
  pen->SetOwner(gi_pgie);
  EXPECT_EQ(pen->en_henOwner.Get(), nullptr);
  // A puppet whose brain is no player's.
  const Handle<CEntity> henBrain = pw_ppup->en_henBrain;
  pw_ppup->en_henBrain = Handle<CEntity>(gi_pgie);
  pen->SetOwner(pw_ppup);
  EXPECT_EQ(pen->en_henOwner.Get(), nullptr);
  pw_ppup->en_henBrain = henBrain;
  // Ownerless, the weapon stays as it is in its steps.
  pen->en_iPlayer = -1;
  pen->BringUp(FALSE);
  Step();
  Step();
  EXPECT_EQ(pen->en_henOwner.Get(), nullptr);
  pen->Delete();
}

TEST_F(WeaponCreation, AWeaponWithoutItsOwnerFindsItThroughThePlayerIndexAndComesUp) {
  for (const BOOL bRight : {TRUE, FALSE}) {
    SCOPED_TRACE(bRight);
    // As a client receives it: no owner that resolves, the index sent.
    CLcWeapon *pen = NewWeapon(nullptr, bRight);
    EXPECT_EQ(pen->en_henOwner.Get(), nullptr);
    EXPECT_EQ(pen->en_wsState, WS_IDLE);
    pen->en_iPlayer = 0;
    Step();
    EXPECT_EQ(pen->en_henOwner.Get(), pw_ppup);
    EXPECT_EQ(pw_ppup->GetHandWeapon(bRight ? PH_RIGHT_HAND : PH_LEFT_HAND), pen);
    EXPECT_EQ(pen->en_wsState, WS_BRINGING_UP);
    EXPECT_TRUE(Plays(pen, "Activate"));
    EXPECT_EQ(pen->en_pssFire->as_penOwner, pw_ppup);
    // Up after the animation.
    StepTo(Now() + ectDelay(0.6f));
    EXPECT_EQ(pen->en_wsState, WS_IDLE);
    pw_ppup->DeleteHandWeapons();
  }
}

TEST_F(WeaponCreation, APlayerIndexOutOfRangeFindsNobody) {
  for (const INDEX iPlayer : {-7, 17, 1000000, 3}) {
    SCOPED_TRACE(iPlayer);
    CLcWeapon *pen = NewWeapon(nullptr);
    pen->en_iPlayer = iPlayer;
    pen->ReacquireOwner();
    Step();
    EXPECT_EQ(pen->en_henOwner.Get(), nullptr);
    pen->Delete();
  }
}

TEST_F(WeaponCreation, ADeletedWeaponMayGoOnAClientWithoutComplaint) {
  CGitNetwork gn;
  gn.gn_bClient = TRUE;
  CLcWeapon *pen = NewWeapon(pw_ppup);
  netSetNetworkInterface(&gn);
  CLogLines ll(LL_WARNING);
  pen->Delete();
  netSetNetworkInterface(nullptr);
  EXPECT_NE(CLcWeapon::lw_ulFlagsAtDelete & ENF_ALLOW_CLIENT_DELETE, 0u);
  EXPECT_TRUE(ll.Lines().empty());
}

TEST_F(WeaponCreation, TheWeaponAnswersForItsOwnersAspects) {
  CLcWeapon *pen = NewWeapon(pw_ppup);
  EXPECT_EQ(pen->GetAspect(IDENT()), pw_ppup->GetAspect(IDENT()));
  EXPECT_EQ(pen->GetAspect(IDENT("Head")), pw_ppup->GetAspect(IDENT("Head")));
  pen->Delete();
}

TEST_F(WeaponCreation, EffectsAppearAtTheAttachmentsOfTheWeaponsModel) {
  wl_pmc->mc_pmcchChildrenHolder = new (mdTypeOf<CModelConfigChildrenHolder>()) CModelConfigChildrenHolder;
  wl_pmc->mc_pmcchChildrenHolder->AddChild(IDENT("Shells"))->mcc_qvTargetOffset.v = Vector3f(0.0f, 0.0f, -2.0f);
  CLcWeapon *pen = NewWeapon(pw_ppup);
  // Seen through the owner's eyes.
  struct SViewer {
    CEntity *v_penSaved;
    ~SViewer() { renSetViewerEntity(v_penSaved); }
  } vi{renSetViewerEntity(pw_ppup)};
  CWeaponEffectPlacementProvider *pwepp = pen->en_hweppEffectPlacementProvider.Get();
  QuatVect qvWeapon = QuatVect::Identity();
  pen->GetPlacement(qvWeapon);
  QuatVect qvRelative = QuatVect::Identity();
  ASSERT_TRUE(pen->en_hmiWeapon.Get()->GetAttachmentPlacement(IDENT("Shells"), qvRelative));
  QuatVect qvEffect = QuatVect::Identity();
  ASSERT_TRUE(pwepp->GetEffectPlacement(IDENT("Shells"), qvEffect));
  const QuatVect qvExpected = qvWeapon * qvRelative;
  EXPECT_NEAR(qvEffect.v.x, qvExpected.v.x, 1e-5f);
  EXPECT_NEAR(qvEffect.v.y, qvExpected.v.y, 1e-5f);
  EXPECT_NEAR(qvEffect.v.z, qvExpected.v.z, 1e-5f);
  EXPECT_FALSE(pwepp->GetEffectPlacement(IDENT("Nozzle"), qvEffect));
  EXPECT_FALSE(pwepp->GetEffectPlacement(IDENT(), qvEffect));
  // Once the weapon is gone, the provider places nothing.
  CWeaponEffectPlacementProvider wepp;
  wepp.wepp_henWeapon = Handle<CEntity>(pen);
  pen->Delete();
  EXPECT_FALSE(wepp.GetEffectPlacement(IDENT("Shells"), qvEffect));
}

TEST_F(WeaponCreation, ARestoredWeaponMakesItsPartsAgainAndRebinds) {
  // As a saved game gives it back: the stored members, nothing it made.
  CLcWeapon *pen = memNewTypedObject<CLcWeapon>(mdTypeOf<CBaseWeaponEntity>());
  wldAddEntity(pen);
  pen->en_henOwner = Handle<CEntity>(pw_ppup);
  pen->en_wiWeaponIndex = WI_COLT;
  pen->OnAfterRestore();
  ASSERT_NE(pen->en_hmiWeapon.Get(), nullptr);
  EXPECT_EQ(pen->en_hmiWeapon.Get()->GetConfiguration(), wl_pmc.Get());
  EXPECT_NE(pen->en_hwaehAnimEventHandler.Get(), nullptr);
  EXPECT_NE(pen->en_hweppEffectPlacementProvider.Get(), nullptr);
  ASSERT_NE(pen->en_pssCharging, nullptr);
  EXPECT_EQ(pen->en_pssCharging->as_penOwner, pw_ppup);
  EXPECT_TRUE(pen->IsStepping());
  EXPECT_TRUE(Plays(pen, "Idle"));
  // Restored again (another restore pass), it keeps what it has.
  CModelInstance *pmi = pen->en_hmiWeapon.Get();
  pen->OnAfterRestore();
  EXPECT_EQ(pen->en_hmiWeapon.Get(), pmi);
  pen->Delete();
}

TEST_F(WeaponCreation, ASpinningPartMovesWithTheWeaponsModelAndGoesWithTheWeapon) {
  CLcWeapon::lw_bNextHasPartMover = TRUE;
  CLcWeapon *pen = NewWeapon(pw_ppup);
  CLcWeapon::lw_bNextHasPartMover = FALSE;
  const Handle<CMotionHandler> hmh = pen->en_hsaPartMover;
  ASSERT_NE(hmh.Get(), nullptr);
  EXPECT_EQ(pen->lw_ctPartMoverHooks, 1);
  pen->BringUp(TRUE);
  Step();
  Step();
  EXPECT_EQ(pen->lw_ctSpins, 2);
  pen->Delete();
  EXPECT_EQ(hmh.Get(), nullptr);
  // Without a part nothing spins.
  CLcWeapon *penPlain = NewWeapon(pw_ppup);
  EXPECT_EQ(penPlain->en_hsaPartMover.Get(), nullptr);
  EXPECT_EQ(penPlain->lw_ctPartMoverHooks, 1);
  Step();
  EXPECT_EQ(penPlain->lw_ctSpins, 0);
  penPlain->Delete();
}
