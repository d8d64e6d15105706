// The player's step and view in a test world: readiness after standing
// still, the walking sway and side-step tilt, the eye spring after a drop,
// the death view, the field of view, the speeds and the return of a player
// that fell out of the world.

#include "Game/Tests/Player/World/PlayerWorldSupport.h"
#include "Game/Tests/Support/TestCamera.h"
#include "Game/Tests/Rules/GameInfoSupport.h"
#include "Game/Tests/Puppet/Damage/PuppetDamageSupport.h"
#include "Game/Player/Step/ViewSpring.h"
#include "Game/WorldObjects/SpeedControllers/SpeedControllerEntity.h"
#include "Game/Rules/GameInfo/Cheats.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Math/Algebra/QuaternionAngles.h"
#include "Engine/Base/Math/Numeric/ScalarFunctions.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Game/Materials/JorrMaterial.h"
#include "Engine/Input/Vibration/VibrationFX.h"
#include "Engine/Input/Vibration/VibroSyncList.h"
#include "Engine/Model/Resources/Configurations/ModelConfigChild.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/World/Simulation/SimulationTime.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <vector>

// Console settings that live as long as the program. A test that changes one saves it first and
// puts it back, so that later tests see the old value.
extern FLOAT plr_fFOVOverride;
extern FLOAT plr_fSpeedOverride;

namespace {

// Gives each test a local player with its brain and body, after four ticks that let it settle and
// let its first step go by. Tests drive the player through Move, or set its fields and call the
// step directly.
class PlayerStep : public PlayerWorldFixture {
protected:
  CPlayerPuppetEntity *ps_ppup = nullptr;
  CPlayerBrainEntity *ps_pbr = nullptr;

  void SetUp(void) override {
    PlayerWorldFixture::SetUp();
    ps_ppup = AddLocalPlayer();
    // These checks end only SetUp, but gtest then skips the test body, so the tests may use the
    // pointers without testing them again.
    ASSERT_NE(ps_ppup, nullptr);
    ps_pbr = dynamic_cast<CPlayerBrainEntity *>(ps_ppup->en_henBrain.Get());
    ASSERT_NE(ps_pbr, nullptr);
    ASSERT_NE(ps_ppup->en_pbo, nullptr);
    // Settled on the floor.
    Ticks(4);
  }
  // Ticks with the operator's relative move held.
  void Move(const Vector3f &vRelMove, INDEX ctTicks) {
    // The look angles are read once and handed in again on each tick. The view thus stays still,
    // which matters to the idle test, where turning counts as activity.
    const Vector3f vLook = ps_pbr->GetLookAngles();
    for (INDEX i = 0; i < ctTicks; i++) {
      // The actions are applied before each tick, so every step sees the same held move.
      ps_pbr->ApplyActions(0, vLook, vRelMove);
      Ticks(1);
    }
  }
  CPlayerPuppetParams *Params(void) { return plrGetPlayerParams(ps_ppup->en_pppPuppetParams); }
};

TEST_F(PlayerStep, TheFirstStepAfterAResetTellsTheWorldsScriptsThePlayerWasBorn) {
  // The four ticks of SetUp have used up the first step already, so the flag has to be set by hand
  // below to see the event.
  EXPECT_FALSE(ps_ppup->en_bFirstStep);
  CRecordingEvents re({"PlayerBorn"});
  Ticks(2);
  EXPECT_TRUE(re.re_astrSent.empty());
  ps_ppup->en_bFirstStep = TRUE;
  Ticks(3);
  // Three ticks but one event: the step that sends it also clears the flag.
  EXPECT_EQ(re.re_astrSent, std::vector<std::string>{"PlayerBorn"});
  EXPECT_FALSE(ps_ppup->en_bFirstStep);
}

TEST_F(PlayerStep, AStillPlayerLowersItsWeaponAfterFiveSecondsAndMovingRaisesItAgain) {
  // A tick is 0.05 s, so 20 make a second. 80 ticks are 4 s, and even with the four of SetUp that
  // stays below the five seconds; the next 30 bring the total past 5.5 s.
  Move(Vector3f(0, 0, 0), 4 * 20);
  EXPECT_EQ(ps_ppup->en_marDesiredReadiness, MAR_READY);
  Move(Vector3f(0, 0, 0), 30);
  EXPECT_EQ(ps_ppup->en_marDesiredReadiness, MAR_NOT_READY);
  Move(Vector3f(0, 0, -1), 2);
  EXPECT_EQ(ps_ppup->en_marDesiredReadiness, MAR_READY);
  // The time of the last activity may lag by the two ticks just run, 0.1 s, plus a small margin.
  EXPECT_NEAR(timToSeconds(prjGetCurrentTime() - ps_ppup->en_tmLastNonIdle), 0.0f, 0.11f);
  // Turning the view is no idling either.
  Move(Vector3f(0, 0, 0), 5 * 20 + 2);
  EXPECT_EQ(ps_ppup->en_marDesiredReadiness, MAR_NOT_READY);
  // Only the look changes here and the move stays zero, so the turn alone must raise the weapon.
  ps_pbr->ApplyActions(0, ps_pbr->GetLookAngles() + Vector3f(0.3f, 0, 0), Vector3f(0, 0, 0));
  Ticks(2);
  EXPECT_EQ(ps_ppup->en_marDesiredReadiness, MAR_READY);
  // Through a camera the weapon is never ready.
  ps_ppup->en_henCurrentCamera = Handle<CEntity>(tstNewTestCamera());
  Ticks(1);
  EXPECT_EQ(ps_ppup->en_marDesiredReadiness, MAR_NOT_READY);
  // The camera is taken away again once the check is done.
  ps_ppup->en_henCurrentCamera = nullptr;
}

TEST_F(PlayerStep, WalkingSwingsTheViewAndSideStepsTiltIt) {
  // Straight ahead: a swing from side to side at 7 per second, no tilt.
  FLOAT fMin = 0.0f, fMax = 0.0f;
  FLOAT fLast = ps_ppup->en_fMoveBanking;
  for (INDEX i = 0; i < 40; i++) {
    Move(Vector3f(0, 0, -1), 1);
    const FLOAT fBanking = ps_ppup->en_fMoveBanking;
    // At 7 per second a tick of 0.05 s moves the swing by at most 0.35; the small addition allows
    // for rounding.
    EXPECT_LE(std::fabs(fBanking - fLast), 7.0f * 0.05f + 1e-4f);
    EXPECT_EQ(ps_ppup->en_fSideStepBanking, 0.0f);
    fMin = std::min(fMin, fBanking);
    fMax = std::max(fMax, fBanking);
    fLast = fBanking;
  }
  // Exact comparisons hold because the swing stops at its ends and does not overshoot. From end to
  // end takes about six ticks, so 40 ticks visit both.
  EXPECT_EQ(fMin, -1.0f);
  EXPECT_EQ(fMax, 1.0f);

  // Standing: back to 0 at 2 per second.
  Move(Vector3f(0, 0, 0), 20);
  // The way back from an end is at most 1, which takes 0.5 s or 10 ticks at 2 per second; 20 ticks
  // leave room, and the value rests at exactly 0.
  EXPECT_EQ(ps_ppup->en_fMoveBanking, 0.0f);

  // Left: the tilt reaches 1 after 0.125 s at 8 per second, then returns.
  Move(Vector3f(-1, 0, 0), 2);
  // Two ticks of 8 * 0.05 = 0.4 give 0.8. The third would give 1.2 and is held at 1.
  EXPECT_NEAR(ps_ppup->en_fSideStepBanking, 0.8f, 1e-4f);
  Move(Vector3f(-1, 0, 0), 1);
  EXPECT_EQ(ps_ppup->en_fSideStepBanking, 1.0f);
  // From 1 to -1 is a way of 2, five ticks of 0.4; the sixth shows that the tilt stays at the
  // limit.
  Move(Vector3f(1, 0, 0), 6);
  EXPECT_EQ(ps_ppup->en_fSideStepBanking, -1.0f);
  // Back from -1 takes two and a half ticks, so the third must stop at 0 and not pass it.
  Move(Vector3f(0, 0, 0), 3);
  EXPECT_EQ(ps_ppup->en_fSideStepBanking, 0.0f);

  // Without the operator's move nothing swings.
  ps_ppup->en_ulPuppetExecutionAbilities &= ~(ULONG)PEAF_APPLY_OPERATOR_MOVE;
  ps_ppup->en_fMoveBanking = 0.0f;
  // A diagonal move would drive both the swing and the tilt if the ability flag were not cleared.
  Move(Vector3f(-1, 0, -1), 3);
  EXPECT_EQ(ps_ppup->en_fMoveBanking, 0.0f);
  EXPECT_EQ(ps_ppup->en_fSideStepBanking, 0.0f);
  ps_ppup->en_ulPuppetExecutionAbilities |= PEAF_APPLY_OPERATOR_MOVE;

  // The tilt turns the view about its forward axis, by degrees of the
  // parameters.
  ps_ppup->en_fMoveBanking = -1.0f;
  ps_ppup->en_fSideStepBanking = 1.0f;
  // The roll is read with and without view bobbing, and only the difference is compared, so any
  // roll from another source cancels out.
  const FLOAT fTilted = mthQuaternionToAngles(ps_ppup->GetOriginPlacement(0).q).z;
  ps_ppup->en_bViewBobbing = FALSE;
  const FLOAT fUntilted = mthQuaternionToAngles(ps_ppup->GetOriginPlacement(0).q).z;
  // Swing -1 and tilt 1 each scale their own maximum, and the two add up: the expected roll is the
  // side-step maximum minus the move maximum, turned from degrees into radians.
  EXPECT_NEAR(fTilted - fUntilted,
              mthDegToRad(-Params()->ppp_fMaxMoveBanking + Params()->ppp_fMaxSideStepBanking), 1e-4f);
}

TEST_F(PlayerStep, UnderWaterTheViewSwaysAndTheLandingVibratesInTurn) {
  // The player starts sunk into the floor; on it, so that its land shape
  // fits where it leaves the water.
  QuatVect qvOnFloor = ps_ppup->GetPlacement();
  qvOnFloor.v.y = 0.5f;
  ps_ppup->SetPlacement(qvOnFloor);
  // The view before any sway, kept as the reference for the angles measured under water.
  const QuatVect qvDry = ps_ppup->GetOriginPlacement(0);
  // The legged step decides the pose from the water it is in (half under,
  // of water's density); the puppet has been swimming already.
  const auto SwimTicks = [&](INDEX ct) {
    // The fluid values are set again before each tick, so the pose is decided from them whatever
    // the tick before left in the fields.
    for (INDEX i = 0; i < ct; i++) {
      ps_ppup->en_fFluidRatio = 0.5f;
      ps_ppup->en_fFluidDensity = 1000.0f;
      Ticks(1);
    }
  };
  ps_ppup->en_maMoveAbilities |= MA_SWIM;
  ps_ppup->en_ppPuppetPose = ps_ppup->en_ppOldPuppetPose = PP_SWIM;
  SwimTicks(5);
  ASSERT_EQ(ps_ppup->en_ppPuppetPose, PP_SWIM);
  // Five ticks give 0.5, so the sway grows by 0.1 a tick, or 2 per second. The six that follow
  // would give 1.1 and are held at 1.
  EXPECT_NEAR(ps_ppup->en_fViewSwayStrength, 0.5f, 1e-4f);
  SwimTicks(6);
  EXPECT_EQ(ps_ppup->en_fViewSwayStrength, 1.0f);
  // At most 0.025 on each of the three angles.
  const FLOAT fCos = std::fabs(Dot(ps_ppup->GetOriginPlacement(0).q, qvDry.q));
  // Below 1 means the sway did turn the view. The absolute value is taken because a quaternion and
  // its negative are the same rotation.
  EXPECT_LT(fCos, 1.0f);
  // Three angles of 0.025 turn the view by at most 0.075 in all. The dot product is the cosine of
  // half the turn, so this bound is wider than strictly needed.
  EXPECT_GT(fCos, std::cos(0.025f * 3.0f));
  // Out of the water: a body that touches no floor keeps its swimming pose
  // for a tenth of a second, then stands; the sway then fades out.
  ps_ppup->en_fFluidRatio = 0.0f;
  ps_ppup->en_fFluidDensity = 0.0f;
  INDEX ctTicksToStand = 0;
  // The count limits the loop, so a pose that never changes fails the test and does not hang it.
  while (ps_ppup->en_ppPuppetPose != PP_STAND && ctTicksToStand < 30) {
    Ticks(1);
    ctTicksToStand++;
  }
  EXPECT_EQ(ps_ppup->en_ppPuppetPose, PP_STAND);
  EXPECT_LT(ctTicksToStand, 30);
  // The fade takes time: some sway is left when the player first stands, and 12 ticks at 0.1 each
  // are enough to use up a full strength of 1.
  EXPECT_GT(ps_ppup->en_fViewSwayStrength, 0.0f);
  Ticks(12);
  EXPECT_EQ(ps_ppup->en_fViewSwayStrength, 0.0f);

  // The land vibration plays on the next of the three sources each time.
  CPlayerPuppetParams *ppp = Params();
  ASSERT_NE(ppp, nullptr);
  ppp->pwp_pvfxLandVibration = new (mdTypeOf<CVibrationFX>()) CVibrationFX;
  ps_ppup->en_iFreeVibrationSource = 0;
  std::vector<INDEX> aiPlayed;
  for (INDEX i = 0; i < 4; i++) {
    // Each channel is emptied before the sound is played, so an effect found afterwards can only
    // come from this call and not from an earlier round.
    for (CVibroSource *pvs : ps_ppup->en_apvsVibrationSources) pvs->vs_pvcChannel->vc_pvfxPlaying = nullptr;
    ps_ppup->PlayLandSound();
    for (INDEX iSource = 0; iSource < PLAYER_VIBRATION_SOURCES; iSource++) {
      const CVibroChannel *pvc = ps_ppup->en_apvsVibrationSources[iSource]->vs_pvcChannel;
      if (pvc->vc_pvfxPlaying.Get() == ppp->pwp_pvfxLandVibration.Get()) aiPlayed.push_back(iSource);
    }
  }
  ppp->pwp_pvfxLandVibration = nullptr;
  // The fourth landing is back on source 0, which shows the index wrapping round after the third
  // source.
  EXPECT_EQ(aiPlayed, (std::vector<INDEX>{0, 1, 2, 0}));
}

TEST_F(PlayerStep, TheEyesStayBehindADropAndTheSpringBringsThemBack) {
  const FLOAT fStep = prjGetTimeStep();
  // Each case gives a drop and a pose, and the offsets expected just before the spring acts.
  // Standing caps a drop of 2.0 at 0.7, diving caps 1.0 at 0.1, and 0.05 while swimming is below
  // its cap and stays whole. Falling also lifts the weapon, by 0.1.
  struct SCase {
    FLOAT fDrop;        // how far the body went down since the last after-step
    BOOL bJumped;       // a jump just now
    EPuppetPose pp;
    FLOAT fEyesBefore;  // the offset before the spring moves it
    FLOAT fWeaponBefore;
  };
  const SCase acs[] = {
    {2.0f, FALSE, PP_STAND, 0.7f, 0.0f},
    {2.0f, FALSE, PP_FALL, 0.7f, 0.1f},
    {0.05f, FALSE, PP_SWIM, 0.05f, 0.0f},
    {1.0f, FALSE, PP_DIVE, 0.1f, 0.0f},
    // A jump's rise leaves the eyes where they are, a climb does not.
    {-1.0f, TRUE, PP_STAND, 0.0f, 0.0f},
    {-0.3f, FALSE, PP_STAND, -0.3f, 0.0f},
  };
  for (const SCase &cs : acs) {
    SCOPED_TRACE(testing::Message() << "drop " << cs.fDrop << " pose " << cs.pp);
    // The cases share one player, so the offsets and speeds left by the last spring step are
    // cleared first.
    ps_ppup->en_fEyesOffsetY = ps_ppup->en_fEyesSpeedY = 0.0f;
    ps_ppup->en_fWeaponOffsetY = ps_ppup->en_fWeapondSpeedY = 0.0f;
    ps_ppup->en_ppPuppetPose = cs.pp;
    // Time 0 lies far enough back that the after-step does not take the change in height for a
    // jump.
    ps_ppup->en_tmLastJump = cs.bJumped ? prjGetCurrentTime() : Time{0};
    // The body is not moved; the remembered height is put above it by the drop, so the after-step
    // sees a fall of that size. A negative drop puts it below and looks like a rise.
    ps_ppup->en_fLastPlayerYAbs = ps_ppup->en_pbo->as_qvAbsPlacement.v.y + cs.fDrop;
    ps_ppup->OnPostPhysicsStep();
    FLOAT fEyes = cs.fEyesBefore, fEyesSpeed = 0.0f;
    // The expectation runs the same spring for one step from the offsets of the table. The test
    // thus checks which offset is chosen and that one step is made; the spring's own behaviour has
    // its test further down.
    plrStepViewSpring(fEyes, fEyesSpeed, 0.5f, 10.0f, fStep);
    FLOAT fWeapon = cs.fWeaponBefore, fWeaponSpeed = 0.0f;
    plrStepViewSpring(fWeapon, fWeaponSpeed, 0.5f, 10.0f, fStep);
    EXPECT_NEAR(ps_ppup->en_fEyesOffsetY, fEyes, 1e-5f);
    EXPECT_NEAR(ps_ppup->en_fEyesSpeedY, fEyesSpeed, 1e-4f);
    EXPECT_NEAR(ps_ppup->en_fWeaponOffsetY, fWeapon, 1e-5f);
  }

  // A real drop: the eyes are lifted and spring back within two seconds.
  ps_ppup->en_ppPuppetPose = PP_STAND;
  ps_ppup->en_tmLastJump = Time{0};
  ps_ppup->en_fEyesOffsetY = ps_ppup->en_fEyesSpeedY = 0.0f;
  ps_ppup->en_fLastPlayerYAbs = ps_ppup->en_pbo->as_qvAbsPlacement.v.y + 2.0f;
  // Read before the after-step, while the eye offset is still 0, so the later difference in view
  // height is the offset alone.
  const FLOAT fViewY = ps_ppup->GetOriginPlacement(0).v.y;
  ps_ppup->OnPostPhysicsStep();
  EXPECT_GT(ps_ppup->en_fEyesOffsetY, 0.5f);
  EXPECT_NEAR(ps_ppup->GetOriginPlacement(0).v.y - fViewY, ps_ppup->en_fEyesOffsetY, 1e-4f);
  // 40 ticks of 0.05 s are the two seconds given to the spring.
  Ticks(40);
  EXPECT_NEAR(ps_ppup->en_fEyesOffsetY, 0.0f, 0.01f);
}

TEST_F(PlayerStep, TheViewFollowsANewEyeHeightLinearlyOverATenthOfASecond) {
  CPlayerPuppetParams *ppp = Params();
  ASSERT_NE(ppp, nullptr);
  const Vector3f vOriginSaved = ppp->pp_pbpBody.pbp_vViewOrigin;
  const FLOAT fOld = ps_ppup->GetViewOriginRel().v.y;
  EXPECT_EQ(ps_ppup->en_fViewSmoothingOffset, 0.0f);
  // Crouching: the eyes go lower.
  ppp->pp_pbpBody.pbp_vViewOrigin.y -= 0.8f;
  // The height comes from the player and not from the 0.8 taken off above, because the stretch
  // makes the actual drop differ from it.
  const FLOAT fNew = ps_ppup->GetViewOriginRel().v.y;
  std::vector<FLOAT> afOffsets;
  for (INDEX i = 0; i < 4; i++) {
    Ticks(1);
    afOffsets.push_back(ps_ppup->en_fViewSmoothingOffset);
  }
  // Restored before the checks, so an ASSERT that ends the test cannot leave the parameters
  // changed.
  ppp->pp_pbpBody.pbp_vViewOrigin = vOriginSaved;
  // The effect stretch scales the eyes' height.
  const FLOAT fDrop = fOld - fNew;
  ASSERT_GT(fDrop, 0.1f);
  // The first tick offsets the view by the whole drop, so the eyes seem not to have moved yet. A
  // tick is half of the tenth of a second, so the next one leaves half and the third none.
  EXPECT_NEAR(afOffsets[0], fDrop, 1e-4f);
  EXPECT_NEAR(afOffsets[1], fDrop * 0.5f, 1e-3f);
  EXPECT_EQ(afOffsets[2], 0.0f);
  EXPECT_EQ(afOffsets[3], 0.0f);
}

// Stands in for the network and answers with the base value plus the client's number, so client 3
// shows 40 + 3 = 43 and a wrong client number would show in the result.
class CPsPingNetwork : public CGitNetwork {
public:
  INDEX MeasureClientPing(INDEX iClient) const override { return pn_iPing + iClient; }
  INDEX pn_iPing = 40;
};

TEST_F(PlayerStep, TheServerMeasuresTheOtherPlayersPingTwiceASecond) {
  CPsPingNetwork pn;
  netSetNetworkInterface(&pn);
  piw_pgie->AddPlayer(3, "Bob");
  CPlayerPuppetEntity *ppupOther = piw_pgie->GetPlayerPuppet(3);
  // The interface points at a local object, so it has to be taken out before the ASSERT below can
  // leave the test.
  if (ppupOther == nullptr) netSetNetworkInterface(nullptr);
  ASSERT_NE(ppupOther, nullptr);
  CPlayerBrainEntity *pbrOther = dynamic_cast<CPlayerBrainEntity *>(ppupOther->en_henBrain.Get());
  Ticks(1);
  // The local player is not measured and keeps a ping of 0, also at the end of the test.
  EXPECT_EQ(ps_ppup->en_iPing, 0);
  EXPECT_EQ(ppupOther->en_iPing, 43);
  // Not again before half a second has passed.
  pn.pn_iPing = 100;
  // Five ticks are 0.25 s, too early for a new measurement. With the next six it is 0.55 s, and
  // the changed base shows as 100 + 3.
  Ticks(5);
  EXPECT_EQ(ppupOther->en_iPing, 43);
  Ticks(6);
  EXPECT_EQ(ppupOther->en_iPing, 103);
  // No client has a slot above 17.
  if (pbrOther != nullptr) {
    const INDEX iSlot = pbrOther->en_iPlayer;
    // Slot 18 is the first beyond the last client slot; the next measurement must then give -1 and
    // not ask for a ping.
    pbrOther->en_iPlayer = 18;
    Ticks(11);
    EXPECT_EQ(ppupOther->en_iPing, -1);
    pbrOther->en_iPlayer = iSlot;
  }
  // Taken out before the local network object goes out of scope, so no pointer to it is left
  // behind.
  netSetNetworkInterface(nullptr);
  EXPECT_EQ(ps_ppup->en_iPing, 0);
}

// Calls the spring function alone, without a world or a player, with an offset of 0.7 and a speed
// of 0.2 as the start.
TEST(PlayerViewSpring, ASpringWithoutFrequencyKeepsTheOffsetsAndOneWithItSettlesAtRest) {
  struct SCase {
    FLOAT fDampingRatio, fFrequency;
    BOOL bMoves;
  };
  const SCase acs[] = {{0.5f, 0.0f, FALSE}, {0.999f, 0.0f, FALSE}, {0.0f, 10.0f, TRUE}, {0.5f, 10.0f, TRUE}};
  for (const SCase &cs : acs) {
    SCOPED_TRACE(testing::Message() << cs.fDampingRatio << " " << cs.fFrequency);
    FLOAT fX = 0.7f, fV = 0.2f;
    plrStepViewSpring(fX, fV, cs.fDampingRatio, cs.fFrequency, 0.05f);
    // A frequency of 0 must not turn into a division by zero: both values stay finite, and the
    // checks below want them unchanged to the last bit.
    EXPECT_TRUE(std::isfinite(fX) && std::isfinite(fV));
    if (!cs.bMoves) {
      EXPECT_EQ(fX, 0.7f);
      EXPECT_EQ(fV, 0.2f);
      continue;
    }
    EXPECT_NE(fX, 0.7f);
    // The exact solution: an undamped spring keeps its energy.
    if (cs.fDampingRatio == 0.0f) {
      // The offset squared times the frequency squared, plus the speed squared, stays constant
      // without damping: 0.49 * 100 + 0.04 = 49.04 before and after. This also shows that the
      // frequency is taken in radians per second.
      EXPECT_NEAR(fX * fX * cs.fFrequency * cs.fFrequency + fV * fV,
                  0.7f * 0.7f * cs.fFrequency * cs.fFrequency + 0.2f * 0.2f, 1e-3f);
    } else {
      // 100 more steps are 5 s. With a ratio of 0.5 and a frequency of 10 the swing shrinks by e
      // to the power of -25, far below the tolerances.
      for (INDEX i = 0; i < 100; i++) plrStepViewSpring(fX, fV, cs.fDampingRatio, cs.fFrequency, 0.05f);
      EXPECT_NEAR(fX, 0.0f, 1e-4f);
      EXPECT_NEAR(fV, 0.0f, 1e-3f);
    }
  }
}

// Runs the death view twice, with TRUE for a model that has a "Head" child and FALSE for one
// without.
class PlayerDeathView : public PlayerStep, public testing::WithParamInterface<BOOL> {};

TEST_P(PlayerDeathView, ADeadPlayersViewReachesItsHeadInOneSecondAndStaysThere) {
  const BOOL bHead = GetParam();
  CModelConfiguration *pmc = static_cast<CModelConfiguration *>(piw_presModel.Get());
  // The model must start without a children holder, since the end of the test sets it back to
  // null.
  ASSERT_EQ(pmc->mc_pmcchChildrenHolder.Get(), nullptr);
  const QuatVect qvHeadRel(Quaternion::Identity(), Vector3f(0.1f, 1.7f, 0.0f));
  if (bHead) {
    pmc->mc_pmcchChildrenHolder = new (mdTypeOf<CModelConfigChildrenHolder>()) CModelConfigChildrenHolder;
    pmc->mc_pmcchChildrenHolder->AddChild(IDENT("Head"))->mcc_qvTargetOffset = qvHeadRel;
  }
  // Above the head when there is one, else half a metre above the placement.
  auto Target = [&]() {
    // Worked out anew on each call, because the model and the player may move between the checks.
    return bHead ? (ps_ppup->en_pre->as_qvAbsPlacement * qvHeadRel).v + Vector3f(0, 0.2f, 0)
                 : ps_ppup->GetPlacement().v + Vector3f(0, 0.5f, 0);
  };
  ps_ppup->Kill(Vector3f(0, 0, -1), DMT_BULLET, nullptr);
  // The qualified name calls the base class's own IsAlive and goes round any override in the
  // player.
  EXPECT_FALSE(ps_ppup->CPuppetEntity::IsAlive());
  ASSERT_NE(ps_ppup->en_pre, nullptr);
  // From the eyes of the model as it lies.
  const QuatVect qvEyes = ps_ppup->en_pre->as_qvAbsPlacement * ps_ppup->GetViewOriginRel();
  const QuatVect qvStart = ps_ppup->GetOriginPlacement(0);
  // No time has passed since the death, so the view must still be at the eyes; a jump here would
  // show as a jerk at the moment of dying.
  EXPECT_NEAR(Length(qvStart.v - qvEyes.v), 0.0f, 1e-4f);
  EXPECT_NEAR(std::fabs(Dot(qvStart.q, qvEyes.q)), 1.0f, 1e-4f);

  Ticks(10);
  const FLOAT fHalf = timToSeconds(prjGetCurrentTime() - ps_ppup->en_tmDeath);
  // Ten ticks are about 0.5 s; the range leaves room for a tick or two in how the time of death is
  // stamped.
  EXPECT_GT(fHalf, 0.4f);
  EXPECT_LT(fHalf, 0.6f);
  const QuatVect qvHalf = ps_ppup->GetOriginPlacement(0);
  const Vector3f vHalfStart = (ps_ppup->en_pre->as_qvAbsPlacement * ps_ppup->GetViewOriginRel()).v;
  // The way takes one second, so the seconds since death are also the fraction of the way covered.
  // The start is read again here, as the model may have moved since.
  EXPECT_NEAR(Length(qvHalf.v - (vHalfStart + (Target() - vHalfStart) * fHalf)), 0.0f, 1e-3f);

  // The first round ends 20 ticks, or 1 s, after the death and shows the arrival; the second ends
  // at 2 s and shows that the view stays.
  for (INDEX iTicks : {10, 20}) {
    Ticks(iTicks);
    const QuatVect qv = ps_ppup->GetOriginPlacement(0);
    EXPECT_NEAR(Length(qv.v - Target()), 0.0f, 1e-3f);
    const Vector3f vAngles = mthQuaternionToAngles(qv.q);
    // The heading's difference is wrapped, so two angles a full turn apart count as equal.
    EXPECT_NEAR(mthWrapAngle(vAngles.x - ps_ppup->en_vDesiredLookDirEul.x), 0.0f, 1e-3f);
    EXPECT_NEAR(vAngles.y, mthDegToRad(-10.0f), 1e-3f);
    EXPECT_NEAR(vAngles.z, mthDegToRad(-10.0f), 1e-3f);
  }
  // The model is shared with the fixture, so the head is removed again.
  pmc->mc_pmcchChildrenHolder = nullptr;
}

INSTANTIATE_TEST_SUITE_P(HeadOrNot, PlayerDeathView, testing::Values(TRUE, FALSE));

TEST_F(PlayerStep, TheDamagePowerUpWidensTheFieldOfViewWithItsStrength) {
  const CGlobalGameJorrParams *pggp = prjGetGlobalGameJorrParams();
  ASSERT_NE(pggp, nullptr);
  const FLOAT fNormal = pggp->ggp_gppPlayerParams.gpp_fFOV;
  const FLOAT fDamage = pggp->ggp_pupPowerUpParams.pup_fBrovikDamageFOV;
  // With equal angles the cases could not tell the normal view from the damage view.
  ASSERT_NE(fNormal, fDamage);
  const FLOAT fOverrideSaved = plr_fFOVOverride;
  struct SCase {
    FLOAT fStrength, fOverride, fFOV;
  };
  // An override of -1 counts as none. The strength blends between the two angles, so 0.5 gives
  // their mean, and at full strength an override of 65 no longer shows.
  const SCase acs[] = {
    {0.0f, -1.0f, fNormal},
    {1.0f, -1.0f, fDamage},
    {0.5f, -1.0f, (fNormal + fDamage) * 0.5f},
    {0.0f, 65.0f, 65.0f},
    // The damage view wins over the console's override.
    {1.0f, 65.0f, fDamage},
  };
  for (const SCase &cs : acs) {
    SCOPED_TRACE(testing::Message() << cs.fStrength << " " << cs.fOverride);
    plr_fFOVOverride = cs.fOverride;
    ps_ppup->en_fBrovikDamageEffectStrength = cs.fStrength;
    // An EXPECT, so a failing case still reaches the line that restores the console's setting.
    EXPECT_NEAR(ps_ppup->GetFOV(), cs.fFOV, 1e-4f);
  }
  plr_fFOVOverride = fOverrideSaved;
}

TEST_F(PlayerStep, TheSmallestSpeedControllerAroundThePlayerGivesItsSpeed) {
  // The qualified call gives the speed without the player's own rules, which is what remains when
  // neither an override nor a controller applies.
  const FLOAT fLegged = ps_ppup->CLeggedPuppetEntity::GetMaxSpeed();
  ASSERT_GT(fLegged, 0.0f);
  struct SController {
    FLOAT fSize, fSpeed;
  };
  struct SCase {
    FLOAT fOverride;
    std::vector<SController> asc;
    FLOAT fSpeed;  // negative: the legged speed
  };
  // The player stands at (3, 0, 2); the controllers are centred on the
  // world's origin.
  const SCase acs[] = {
    {-1.0f, {}, -1.0f},
    {3.0f, {}, 3.0f},
    {0.0f, {}, 0.0f},
    {3.0f, {{10.0f, 5.0f}, {20.0f, 9.0f}}, 5.0f},
    {-1.0f, {{20.0f, 9.0f}, {10.0f, 5.0f}}, 5.0f},
    // Too small to hold the player.
    {-1.0f, {{2.0f, 5.0f}}, -1.0f},
    {3.0f, {{2.0f, 5.0f}, {40.0f, 1.0f}}, 1.0f},
  };
  for (const SCase &cs : acs) {
    SCOPED_TRACE(testing::Message() << "override " << cs.fOverride << " controllers " << cs.asc.size());
    plf_pwie->en_fPlayerSpeedOverride = cs.fOverride;
    std::vector<CSpeedControllerEntity *> apen;
    for (const SController &sc : cs.asc) {
      CSpeedControllerEntity *pen = new (mdTypeOf<CSpeedControllerEntity>()) CSpeedControllerEntity;
      wldAddEntity(pen);
      pen->en_vSize = Vector3f(sc.fSize, sc.fSize, sc.fSize);
      pen->en_fSpeed = sc.fSpeed;
      // The speed is looked up through the world's list, so the controller is entered there by
      // hand once its size and speed are set.
      plf_pwie->en_aenSpeedControllers.Add(pen);
      apen.push_back(pen);
    }
    EXPECT_EQ(ps_ppup->GetMaxSpeed(), cs.fSpeed < 0.0f ? fLegged : cs.fSpeed);
    // The console's override wins while positive.
    const FLOAT fConsoleSaved = plr_fSpeedOverride;
    // For the console 0 means no override, while the world's override of 0 in the table is a real
    // speed of 0 and only a negative value means none.
    plr_fSpeedOverride = 0.0f;
    EXPECT_EQ(ps_ppup->GetMaxSpeed(), cs.fSpeed < 0.0f ? fLegged : cs.fSpeed);
    plr_fSpeedOverride = 7.5f;
    EXPECT_EQ(ps_ppup->GetMaxSpeed(), 7.5f);
    plr_fSpeedOverride = fConsoleSaved;
    // Removed from the list so that the next case finds only its own controllers.
    for (CSpeedControllerEntity *pen : apen) plf_pwie->en_aenSpeedControllers.Remove(pen);
  }
  plf_pwie->en_fPlayerSpeedOverride = -1.0f;
}

TEST_F(PlayerStep, AirControlFollowsTheWorldsOverridesAndCheatsChangeTheSpeeds) {
  struct SCase {
    FLOAT fFactorOverride, fTimeOverride;
    FLOAT fFactor, fTime;
  };
  // The two overrides work independently: one at -1 falls back to its default of 0.5 while the
  // other applies. A value of 0 is a real override and takes all air control away.
  const SCase acs[] = {
    {-1.0f, -1.0f, 0.5f, 0.5f},
    {0.25f, -1.0f, 0.25f, 0.5f},
    {-1.0f, 2.0f, 0.5f, 2.0f},
    {0.0f, 0.0f, 0.0f, 0.0f},
  };
  for (const SCase &cs : acs) {
    SCOPED_TRACE(testing::Message() << cs.fFactorOverride << " " << cs.fTimeOverride);
    plf_pwie->en_fAirControlFactorOverride = cs.fFactorOverride;
    plf_pwie->en_fAirControlTimeOverride = cs.fTimeOverride;
    // No case expects 7, so both fields show whether ResetAirControl has written them.
    ps_ppup->en_fAirControlFactor = ps_ppup->en_fAirControlTime = 7.0f;
    ps_ppup->ResetAirControl();
    EXPECT_EQ(ps_ppup->en_fAirControlFactor, cs.fFactor);
    EXPECT_EQ(ps_ppup->en_fAirControlTime, cs.fTime);
    EXPECT_EQ(ps_ppup->GetDefaultAirControlFactor(), cs.fFactor);
    EXPECT_EQ(ps_ppup->GetDefaultAirControlTime(), cs.fTime);
  }
  plf_pwie->en_fAirControlFactorOverride = plf_pwie->en_fAirControlTimeOverride = -1.0f;
  // No power-up is active here, so the multipliers are neutral.
  EXPECT_EQ(ps_ppup->GetJumpSpeedMultiplier(), 1.0f);
  EXPECT_EQ(ps_ppup->GetSpeedFactor(), Vector3f(1, 1, 1));

  EXPECT_EQ(ps_ppup->GetOperatorSpeedMultiplier(), 1.0f);
  ps_ppup->en_ulCheatFlags |= PCF_TURBO;
  // The flag is read on the call itself: the factor is 4 as soon as it is set, with no tick in
  // between.
  EXPECT_EQ(ps_ppup->GetOperatorSpeedMultiplier(), 4.0f);
  ps_ppup->en_ulCheatFlags &= ~(ULONG)PCF_TURBO;
}

TEST_F(PlayerStep, PlayersTakeEveryFloorsSpeedFactorAndTheModelFadesIn) {
  Ptr<CJorrMaterial> pma = new (mdTypeOf<CJorrMaterial>()) CJorrMaterial;
  pma->sm_fMovementSpeedMultiplier = 0.5f;
  for (BOOL bPlayersOnly : {FALSE, TRUE}) {
    // The material's flag limits the factor to players, and this is a player, so both settings
    // must give the same 0.5.
    pma->sm_bApplySpeedMultiplierOnPlayersOnly = bPlayersOnly;
    EXPECT_EQ(ps_ppup->GetMaterialSpeedMultiplier(pma.Get()), 0.5f);
  }
  // A missing material (a code guard) changes no speed.
  EXPECT_EQ(ps_ppup->GetMaterialSpeedMultiplier(nullptr), 1.0f);

  ASSERT_NE(ps_ppup->en_pre, nullptr);
  ps_ppup->en_pre->mr_fFadeFactor = 0.0f;
  Ticks(10);
  // Ten ticks from 0 give 0.5, so the fade runs at 1 per second. After 21 ticks it would be 1.05
  // and is held at exactly 1.
  EXPECT_NEAR(ps_ppup->en_pre->mr_fFadeFactor, 0.5f, 1e-4f);
  Ticks(11);
  EXPECT_EQ(ps_ppup->en_pre->mr_fFadeFactor, 1.0f);
}

TEST_F(PlayerStep, APlayerFallingBelowAWorldWithoutFloorReturnsToTheChapterUnlessItFlies) {
  const char *strTeleported = "Player fell outside of world at location";
  const char *strNoChapter = "Player fell outside of world but cannot be teleported to current chapter as current "
                             "chapter is not set!\n";
  struct SCase {
    const char *strCase;
    BOOL bChapter;
    BOOL bFlyCheat;
    const char *strLine;  // the expected line's start; null: none
  };
  const SCase acs[] = {
    {"to the chapter", TRUE, FALSE, strTeleported},
    {"no chapter", FALSE, FALSE, strNoChapter},
    {"flying", TRUE, TRUE, nullptr},
  };
  // Where the chapter stands, fetched once as the place the player must return to.
  QuatVect qvChapter = QuatVect::Identity();
  piw_penChapter->GetPlacement(qvChapter);
  for (const SCase &cs : acs) {
    SCOPED_TRACE(cs.strCase);
    plf_pwie->en_henCurrentChapter = cs.bChapter ? piw_penChapter : nullptr;
    ps_ppup->en_ulCheatFlags = cs.bFlyCheat ? (ULONG)PCF_FLY : 0UL;
    // Called after each change of the cheat flags, so that the player's movement follows the new
    // flags.
    ps_ppup->ApplyFlyFlag();
    // Beyond the floor's edge, high up.
    const QuatVect qvOutside(Quaternion::Identity(), Vector3f(500, 50, 500));
    ps_ppup->Teleport(qvOutside, FALSE);
    // The wait is counted from the last floor touch, so it starts anew for each case.
    ps_ppup->en_tmLastFloorTouch = prjGetCurrentTime();
    CLogLines ll(LL_LOG | LL_WARNING);
    // 80 ticks are 4 s, in which nothing may be logged; 25 more make 5.25 s, and by then a player
    // that does not fly must have been reported.
    Ticks(4 * 20);
    EXPECT_TRUE(ll.Lines().empty());
    Ticks(25);
    // Other lines may be logged in the last ticks, so only those about the fall are kept.
    std::vector<std::string> astrFell;
    for (const std::string &str : ll.Lines()) {
      if (str.find("Player fell outside of world") != std::string::npos) astrFell.push_back(str);
    }
    if (cs.strLine == nullptr) {
      EXPECT_TRUE(astrFell.empty());
      continue;
    }
    ASSERT_FALSE(astrFell.empty());
    // Searching backwards from position 0 can match only at the start, so a result of 0 means that
    // the line begins with the expected text.
    EXPECT_EQ(astrFell[0].rfind(cs.strLine, 0), 0u) << astrFell[0];
    if (cs.bChapter) {
      // Back at the chapter the player has a floor again, so there is no second line. Without a
      // chapter it goes on falling, and the number of lines is left open.
      EXPECT_EQ(astrFell.size(), 1u);
      // The line must name the place the player fell from, not the one it was moved to.
      EXPECT_NE(astrFell[0].find("(500"), std::string::npos) << astrFell[0];
      const Vector3f vNow = ps_ppup->GetPlacement().v;
      // Ticks have run since the return, so the player may have shifted a little; height is not
      // compared here.
      EXPECT_NEAR(vNow.x, qvChapter.v.x, 0.5f);
      EXPECT_NEAR(vNow.z, qvChapter.v.z, 0.5f);
      // The fall's speed is gone at once.
      ps_ppup->Teleport(qvOutside, FALSE);
      ps_ppup->en_pbo->SetLinearVelocity(Vector3f(0, -30, 0));
      // The last touch is put 6 s back, beyond the wait, and the check is called directly. No
      // physics step runs in between, so the speed can be compared with exactly zero and the place
      // within a centimetre.
      ps_ppup->en_tmLastFloorTouch = prjGetCurrentTime() - simSecondsToTime(6.0);
      ps_ppup->CheckFellOutOfWorld();
      EXPECT_EQ(ps_ppup->en_pbo->GetLinearVelocity(), Vector3f(0, 0, 0));
      EXPECT_NEAR(Length(ps_ppup->GetPlacement().v - qvChapter.v), 0.0f, 0.01f);
    } else {
      // Nobody brought the player back, so from a height of 50 it has fallen below the floor's
      // level.
      EXPECT_LT(ps_ppup->GetPlacement().v.y, 0.0f);
    }
  }
  // The chapter, the cheat flags and the movement that follows from them are put back as they were
  // before the cases.
  plf_pwie->en_henCurrentChapter = piw_penChapter;
  ps_ppup->en_ulCheatFlags = 0;
  ps_ppup->ApplyFlyFlag();
}

}  // namespace
