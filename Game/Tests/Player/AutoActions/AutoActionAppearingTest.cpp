// The player materialising at a marker (hidden and weightless in the spawn
// pose under a sparkle, turning, fading in, falling down and getting up)
// and travelling in a beam (turning and rising for eight seconds).

#include "Game/Tests/Player/AutoActions/AutoActionItemsFixture.h"
#include "Game/Tests/Weapons/Support/WeaponKindClasses.h"
#include "Game/Effects/FirstEpisodeRenderables.h"
#include "Game/Puppet/Entity/PuppetEnumerations.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Math/Algebra/QuaternionAngles.h"
#include "Engine/Model/Resources/AnimHost.h"
#include "Engine/Model/Resources/AnimSet.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Game/Project/Running/ProjectGame.h"
#include <cmath>
#include <numbers>

namespace {

constexpr FLOAT AAA_FALL_LENGTH = 0.5f;
constexpr FLOAT AAA_GET_UP_LENGTH = 0.3f;
constexpr FLOAT AAA_TURN = std::numbers::pi_v<FLOAT> / 3.0f;
constexpr ULONG AAA_MATERIALISING = 0x200000UL;

class AutoActionAppearing : public AutoActionFixture {
protected:
  CModelConfiguration *aa_pmc = nullptr;

  void SetUp(void) override {
    AutoActionFixture::SetUp();
    // The player's model falls down in half a second and gets up in 0.3.
    // Its configuration is the test's own, and goes with the test.
    CModelRenderable *pmr = aa_pen->GetModelRenderable();
    ASSERT_NE(pmr, nullptr);
    aa_pmc = pmr->GetModelConfiguration();
    ASSERT_NE(aa_pmc, nullptr);
    CAnimSet *pas = mdlNewAnimSet();
    AddAnimation(pas, "SpawnPose", 10);
    AddAnimation(pas, "SpawnFallDown", (INDEX)(AAA_FALL_LENGTH * 10.0f));
    AddAnimation(pas, "SpawnFallDownGetUp", (INDEX)(AAA_GET_UP_LENGTH * 10.0f));
    pas->mdPostRead();
    aa_pmc->mc_pahAnimHost = mdlNewAnimHost();
    aa_pmc->mc_pahAnimHost->AddAnimSet(pas);
    aa_penMarker->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(-4, 2, 6)));
  }
  // An animation of that many frames at ten frames a second.
  static void AddAnimation(CAnimSet *pas, const char *strName, INDEX ctFrames) {
    CAnimation *pan = mdlNewAnimation(IDENT(strName));
    pan->an_iLastFrame = ctFrames;
    pan->an_fFramesPerSec = 10.0f;
    pan->an_fSecPerFrame = 0.1f;
    pas->as_canAnimations.Add(pan);
  }
  FLOAT Heading(void) const { return mthQuaternionToAngles(aa_pen->GetPlacement().q).x; }
  BOOL Flies(void) const { return (aa_pen->en_maMoveAbilities & MA_FLY) != 0; }
  BOOL Weightless(void) const { return (aa_pen->en_pbo->as_ulFlags & ASF_NOGRAVITY) != 0; }
  BOOL Hidden(void) const { return (aa_pen->GetModelRenderable()->as_ulFlags & AAA_MATERIALISING) != 0; }
  // Ticks of the world, the handler's action stepped after each as the
  // player's step does it once the player owns its handler.
  void Drive(INDEX ctTicks) {
    for (INDEX i = 0; i < ctTicks; i++) {
      Ticks(1);
      if (!aa_bOwnHandler || aa_ppah->pah_penCurrentMarker == nullptr) continue;
      if (aa_ppah->StepAppearing()) {
        aa_ppah->FinishCurrentAction();
        aa_ppah->SetCurrentMarker(nullptr);
      }
    }
  }
};

TEST_F(AutoActionAppearing, ThePlayerMaterialisesThroughItsStatesAndWaitsInOrder) {
  const INDEX ctGuards = dbgGetCodeGuardReportCount();
  ASSERT_NE(aa_pen->en_pbo, nullptr);
  ASSERT_TRUE(prjIsSinglePlayer());
  CModelRenderable *pmr = aa_pen->GetModelRenderable();

  // 0: at the marker, hidden, weightless, in the spawn pose, with the
  // sparkle hanging from the player's model.
  At(0.0);
  EXPECT_FALSE(aa_ppah->StepAppearing());
  EXPECT_EQ(aa_ppah->pah_iMiscState, 1);
  EXPECT_NEAR(WaitEnd(), 5.0, 1e-4);
  EXPECT_TRUE(Hidden());
  EXPECT_TRUE(Flies());
  EXPECT_TRUE(Weightless());
  const Vector3f vAt = aa_pen->GetPlacement().v;
  EXPECT_NEAR(vAt.x, -4.0f, 1e-3f);
  EXPECT_NEAR(vAt.y, 2.0f, 1e-3f);
  EXPECT_NEAR(vAt.z, 6.0f, 1e-3f);
  auto *pre = dynamic_cast<CVQ1PlayerAppearingRenderable *>(aa_ppah->pah_hreAppearingEffectRenderable.Get());
  ASSERT_NE(pre, nullptr);
  EXPECT_EQ(pre->as_pasParent, pmr);
  EXPECT_EQ(pre->as_penOwner, aa_pen);
  const Handle<CRenderable> hreSparkle = aa_ppah->pah_hreAppearingEffectRenderable;

  // 1 and 2 turn the player 60 degrees a second of step time, in place.
  const FLOAT fHeading = Heading();
  At(2.5);
  EXPECT_FALSE(aa_ppah->StepAppearing());
  EXPECT_NEAR(Heading(), fHeading + AAA_TURN * 0.05f, 1e-4f);
  EXPECT_NEAR(aa_pen->GetPlacement().v.y, 2.0f, 1e-3f);
  EXPECT_EQ(aa_ppah->pah_iMiscState, 1);

  // 1 at five seconds: shown again, fading in from nothing.
  At(5.0);
  EXPECT_FALSE(aa_ppah->StepAppearing());
  EXPECT_EQ(aa_ppah->pah_iMiscState, 2);
  EXPECT_NEAR(WaitEnd(), 10.0, 1e-4);
  EXPECT_FALSE(Hidden());
  EXPECT_EQ(pmr->mr_fFadeFactor, 0.0f);
  EXPECT_TRUE(Flies());
  EXPECT_NEAR(Heading(), fHeading + AAA_TURN * 0.1f, 1e-4f);

  // 2 at ten: weight again, and the fall for its length.
  At(10.0);
  EXPECT_FALSE(aa_ppah->StepAppearing());
  EXPECT_EQ(aa_ppah->pah_iMiscState, 3);
  EXPECT_NEAR(WaitEnd(), 10.0 + AAA_FALL_LENGTH, 1e-4);
  EXPECT_FALSE(Flies());
  EXPECT_FALSE(Weightless());
  EXPECT_NE(hreSparkle.Get(), nullptr);
  // 3 after the fall: the sparkle goes, and the player gets up.
  At(10.0 + AAA_FALL_LENGTH);
  const FLOAT fHeadingAfterTurns = Heading();
  EXPECT_FALSE(aa_ppah->StepAppearing());
  EXPECT_EQ(aa_ppah->pah_iMiscState, 4);
  EXPECT_NEAR(WaitEnd(), 10.0 + AAA_FALL_LENGTH + AAA_GET_UP_LENGTH, 1e-4);
  EXPECT_EQ(hreSparkle.Get(), nullptr);
  EXPECT_EQ(aa_ppah->pah_hreAppearingEffectRenderable.Get(), nullptr);
  EXPECT_NEAR(Heading(), fHeadingAfterTurns, 1e-5f);  // no more turning
  // 4 after getting up: done.
  At(10.0 + AAA_FALL_LENGTH + AAA_GET_UP_LENGTH - 0.05);
  EXPECT_FALSE(aa_ppah->StepAppearing());
  At(10.0 + AAA_FALL_LENGTH + AAA_GET_UP_LENGTH);
  EXPECT_TRUE(aa_ppah->StepAppearing());
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctGuards);
}

TEST_F(AutoActionAppearing, InTheBeamThePlayerTurnsAndRisesForEightSecondsAndStaysInTheAction) {
  ASSERT_TRUE(prjIsSinglePlayer());
  At(0.0);
  EXPECT_FALSE(aa_ppah->StepTravelingInBeam());
  EXPECT_EQ(aa_ppah->pah_iMiscState, 1);
  EXPECT_NEAR(WaitEnd(), 8.0, 1e-4);
  EXPECT_TRUE(Hidden());
  EXPECT_TRUE(Flies());
  EXPECT_TRUE(Weightless());
  EXPECT_EQ(aa_ppah->pah_hreAppearingEffectRenderable.Get(), nullptr);
  EXPECT_NEAR(aa_pen->GetPlacement().v.y, 2.0f, 1e-3f);

  // Each call: a step's share of 60 degrees and of 20 m a second.
  FLOAT fHeading = Heading();
  FLOAT fY = aa_pen->GetPlacement().v.y;
  for (DOUBLE dAt : {0.05, 0.1, 7.95}) {
    At(dAt);
    // Something else showing the model does not last.
    aa_pen->GetModelRenderable()->as_ulFlags &= ~AAA_MATERIALISING;
    EXPECT_FALSE(aa_ppah->StepTravelingInBeam());
    EXPECT_TRUE(Hidden()) << dAt;
    EXPECT_NEAR(aa_pen->GetPlacement().v.y, fY + 1.0f, 1e-3f) << dAt;
    EXPECT_NEAR(std::remainder(Heading() - fHeading - AAA_TURN * 0.05f, 2.0f * std::numbers::pi_v<FLOAT>), 0.0f,
                1e-4f)
      << dAt;
    fHeading = Heading();
    fY = aa_pen->GetPlacement().v.y;
  }
  // From eight seconds on it stays where it is, and never ends by itself.
  for (DOUBLE dAt : {8.0, 30.0}) {
    At(dAt);
    EXPECT_FALSE(aa_ppah->StepTravelingInBeam());
    EXPECT_NEAR(aa_pen->GetPlacement().v.y, fY, 1e-4f) << dAt;
    EXPECT_NEAR(Heading(), fHeading, 1e-5f) << dAt;
    EXPECT_TRUE(Hidden()) << dAt;
  }
}

TEST_F(AutoActionAppearing, InTheWorldTheMaterialisingPlayerHangsAtTheMarkerThenDropsToTheFloorAndIsReleased) {
  const INDEX ctGuards = dbgGetCodeGuardReportCount();
  aa_penMarker->en_paaAction = PAA_APPEARING;
  aa_penMarker->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(-4, 3, 6)));
  const INDEX ctPerSecond = (INDEX)std::lround(1.0f / PWF_TICK);
  Drive(1);
  EXPECT_NEAR(aa_pen->GetPlacement().v.y, 3.0f, 0.05f);
  const FLOAT fHeading = Heading();
  // Weightless for ten seconds, turning where it hangs.
  Drive(4 * ctPerSecond);
  EXPECT_NEAR(aa_pen->GetPlacement().v.y, 3.0f, 0.05f);
  EXPECT_NEAR(aa_pen->GetPlacement().v.x, -4.0f, 0.05f);
  EXPECT_GT(std::fabs(std::remainder(Heading() - fHeading, 2.0f * std::numbers::pi_v<FLOAT>)), 0.5f);
  EXPECT_TRUE(Hidden());
  Drive(5 * ctPerSecond);
  EXPECT_NEAR(aa_pen->GetPlacement().v.y, 3.0f, 0.05f);
  EXPECT_FALSE(Hidden());
  // Then it falls, gets up and is let go.
  Drive(3 * ctPerSecond);
  // On the floor, standing on its legs again.
  EXPECT_GT(aa_pen->GetPlacement().v.y, -0.1f);
  EXPECT_LT(aa_pen->GetPlacement().v.y, 0.6f);
  Drive(ctPerSecond);
  EXPECT_EQ(aa_ppah->pah_penCurrentMarker, nullptr);
  EXPECT_FALSE(Flies());
  EXPECT_FALSE(Weightless());
  EXPECT_EQ(aa_ppah->pah_hreAppearingEffectRenderable.Get(), nullptr);
  EXPECT_TRUE(aa_pen->IsAlive());
  // The body has faded in again over the player's steps.
  EXPECT_EQ(aa_pen->GetModelRenderable()->mr_fFadeFactor, 1.0f);
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctGuards);
}

}  // namespace

// A chain of markers in the world: the player materialises, runs to a
// statue, sets its key item into it and is let go with its weapon drawn.
TEST_F(AutoActionAppearing, AChainTakesThePlayerOverThroughMaterialisingARunAndAKeyItemAndReleasesItArmed) {
  const INDEX ctGuards = dbgGetCodeGuardReportCount();
  // Weapons are made, so the drawn one comes into the hand.
  RegisterClass("CBaseWeaponEntity", "CBaseWeaponProperties", 0x10005);
  twkRegisterKindClasses(ecf_prfModule);
  aa_pen->en_piPlayerInventory.pi_ulWeapons.Set((SLONG)(1UL << WI_COLT));
  aa_pen->en_wiLastSelectedWeapon = WI_COLT;
  auto NewChainMarker = [](PlayerAutoAction paa, const Vector3f &v) {
    auto *pen = new (mdTypeOf<CVQ1PlayerActionMarkerEntity>()) CVQ1PlayerActionMarkerEntity;
    wldAddEntity(pen);
    pen->OnCreate(nullptr);
    pen->en_paaAction = paa;
    pen->SetPlacement(QuatVect(Quaternion::Identity(), v));
    return pen;
  };
  CVQ1PlayerActionMarkerEntity *penAppear = aa_penMarker;
  penAppear->en_paaAction = PAA_APPEARING;
  penAppear->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(0, 2, 0)));
  CVQ1PlayerActionMarkerEntity *penRun = NewChainMarker(PAA_RUN, Vector3f(3, 0, 0));
  penRun->en_fSpeed = 0.5f;  // 5 m/s, arrived within 0.5 m
  CVQ1PlayerActionMarkerEntity *penUse = NewChainMarker(PAA_USEITEM, Vector3f(3, 0, 0));
  CVQ1PlayerActionMarkerEntity *penRelease = NewChainMarker(PAA_RELEASEPLAYER, Vector3f(3, 0, 0));
  CAaiItemModel *penStatueItem = NewItemModel(QuatVect(Quaternion::Identity(), Vector3f(3, 1, -1)));
  auto *penDoor = Outside(new (mdTypeOf<CVQ1DoorControllerEntity>()) CVQ1DoorControllerEntity);
  penUse->en_henItemModel = penStatueItem;
  penUse->en_henDoorController = penDoor;
  penAppear->en_henTarget = penRun;
  penRun->en_henTarget = penUse;
  penUse->en_henTarget = penRelease;
  aa_ppah->SetCurrentMarker(nullptr);

  CVQ1PlayerAutoActionHandler::StartAtMarker(penAppear, aa_pen);
  EXPECT_TRUE(aa_pen->AreAutoActionsActive());
  const INDEX ctPerSecond = (INDEX)std::lround(1.0f / PWF_TICK);
  Drive(4 * ctPerSecond);
  // Still materialising, in the player's place of the marker.
  EXPECT_TRUE(Hidden());
  EXPECT_EQ(aa_ppah->pah_penCurrentMarker, penAppear);
  INDEX ctTicks = 0;
  while (aa_pen->AreAutoActionsActive() && ctTicks < 30 * ctPerSecond) {
    Drive(1);
    ctTicks++;
  }
  ASSERT_FALSE(aa_pen->AreAutoActionsActive()) << "the chain never ended";
  // At the statue, the item set in and the door told, armed again.
  Vector3f vLeft = penRun->GetPlacement().v - aa_pen->GetPlacement().v;
  vLeft.y = 0.0f;
  EXPECT_LT(Length(vLeft), 0.6f);
  EXPECT_TRUE(penStatueItem->aim_pmr->IsHidden());
  EXPECT_EQ(penDoor->en_henCaused.Get(), aa_pen);
  EXPECT_EQ(aa_pen->en_wiDesiredRightHandWeapon, WI_COLT);
  // The colt comes up into the right hand as the world steps.
  for (INDEX i = 0; i < 5 * ctPerSecond && aa_pen->GetWeaponInRightHand() != WI_COLT; i++) Drive(1);
  EXPECT_EQ(aa_pen->GetWeaponInRightHand(), WI_COLT);
  EXPECT_FALSE(Flies());
  EXPECT_FALSE(Weightless());
  EXPECT_EQ(aa_ppah->pah_pctItemTool.Get(), nullptr);
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctGuards);
}
