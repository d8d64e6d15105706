// The test bot's control as the brain receives it: walking and jumping
// towards the goal point, turning at its limited speed and standing while
// it faces away, aiming at a target (straight up included), firing only at
// the entity under the view ray, the sniper's zoom, the note of the target
// that was shot, and nothing at all for a dead puppet.
#include "Debug/Tests/TestBot/AutoTestBotSupport.h"
#include "Game/Weapons/Kinds/Shooters/SniperWeapon.h"
#include "Game/Weapons/Kinds/Shooters/ColtWeapon.h"
#include "Debug/TestBot/AutoTestBotGoalsRoute.h"
#include "Engine/Input/Controllers/PlayerController.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Tests/LogLines.h"
#include <cmath>
#include <limits>

namespace {

const FLOAT _fAtcPi = 3.14159265f;
const FLOAT _fAtcEyes = 1.5f;

class AutoTestBotControl : public AutoTestBotFixture {
protected:
  CAutoTestBotEntity *atc_pbot = nullptr;
  void SetUp(void) override {
    AutoTestBotFixture::SetUp();
    GiveEyes(_fAtcEyes);
    // A player that was never booted counts as dead.
    atf_ppup->en_pnfNetFlags |= PNF_ALIVE;
    atc_pbot = NewBot();
    atc_pbot->Start();
  }
  // The puppet at the origin looking along the angles; then one control
  // step towards the goal point (undefined: none).
  void ControlFrom(const Vector3f &vLook, const Vector3f &vGoalPoint) {
    Brain()->en_vOperatorLookDirEul = vLook;
    atc_pbot->en_vGoalPoint = vGoalPoint;
    atc_pbot->en_vLookTarget = atbUndefinedVector();
    atc_pbot->Control();
  }
  // An evil puppet to fight, standing at the position; the fight on top.
  CWitFoePuppet *Fight(const Vector3f &vAt) {
    CWitFoePuppet *pen = NewPuppet(BA_EVIL);
    pen->SetPlacement(QuatVect(Quaternion::Identity(), vAt));
    atc_pbot->PushGoal(atc_pbot->NewEliminateTarget(atf_ppup, pen));
    return pen;
  }
  // The movement the brain received, back in the world (heading only).
  Vector3f ReceivedWorldMove(void) const {
    return mthAnglesToMatrix(Vector3f(ReceivedLook().x, 0.0f, 0.0f)) * ReceivedMove();
  }
  // A point at this heading and distance on the ground.
  static Vector3f AtHeading(FLOAT fHeading, FLOAT fDistance, FLOAT fHeight = 0.0f) {
    return Vector3f(-std::sin(fHeading) * fDistance, fHeight, -std::cos(fHeading) * fDistance);
  }
};

void AtcExpectNear(const Vector3f &v, const Vector3f &vExpected, FLOAT fTolerance = 1e-4f) {
  EXPECT_NEAR(v.x, vExpected.x, fTolerance);
  EXPECT_NEAR(v.y, vExpected.y, fTolerance);
  EXPECT_NEAR(v.z, vExpected.z, fTolerance);
}

}  // namespace

// Facing the goal point straight ahead (-z): only a ledge 1.5 m or more
// above and within 4.2 m makes a jump; a flying puppet never jumps but
// looks up at it.
TEST_F(AutoTestBotControl, AGoalPointAboveMakesAJumpOnlyWithinReach) {
  const struct {
    FLOAT fUp, fAway;
    BOOL bFly;
    FLOAT fJump, fPitch;
  } acase[] = {
    {1.4f, 3.0f, FALSE, 0.0f, 0.0f},
    {1.6f, 4.0f, FALSE, 1.0f, 0.0f},
    {1.6f, 5.0f, FALSE, 0.0f, 0.0f},
    {-3.0f, 1.0f, FALSE, 0.0f, 0.0f},
    {1.6f, 4.0f, TRUE, 0.0f, std::atan2(1.6f, 4.0f)},
  };
  // A step long enough to turn all the way at once.
  ecf_game.ftg_fStep = 10.0f;
  for (const auto &c : acase) {
    SCOPED_TRACE(testing::Message() << c.fUp << " m up, " << c.fAway << " m away, fly " << c.bFly);
    atf_ppup->en_maMoveAbilities = c.bFly ? (atf_ppup->en_maMoveAbilities | (ULONG)MA_FLY)
                                          : (atf_ppup->en_maMoveAbilities & ~(ULONG)MA_FLY);
    ControlFrom(Vector3f(0, 0, 0), Vector3f(0, c.fUp, -c.fAway));
    AtcExpectNear(ReceivedMove(), Vector3f(0.0f, c.fJump, -1.0f));
    AtcExpectNear(ReceivedLook(), Vector3f(0.0f, c.fPitch, 0.0f));
    EXPECT_EQ(ReceivedFire(), 0);
  }
}

// From heading 0 with a step of 0.05 s: at most 9 degrees a step, three
// times that beyond 0.7 pi, 0.3 times below 0.02 pi. Farther than 2 m and
// without a target the bot stands until it faces the goal point to within
// 9 degrees; nearer, or fighting, it walks while it turns.
TEST_F(AutoTestBotControl, TheBotTurnsAtItsSpeedAndStandsWhileItFacesAwayFromAFarGoal) {
  const FLOAT fStep = _fAtcPi * 0.05f;
  const struct {
    FLOAT fHeading, fDistance;
    BOOL bTarget;
    FLOAT fTimeStep, fExpected;
    BOOL bWalks;
  } acase[] = {
    {1.0f, 10.0f, FALSE, 0.05f, fStep, FALSE},
    {1.0f, 10.0f, FALSE, 0.1f, 2.0f * fStep, FALSE},
    {-2.5f, 10.0f, FALSE, 0.05f, -3.0f * fStep, FALSE},
    {0.05f, 10.0f, FALSE, 0.05f, 0.3f * fStep, TRUE},
    {0.1f, 10.0f, FALSE, 0.05f, 0.1f, TRUE},
    {0.2f, 10.0f, FALSE, 0.05f, fStep, TRUE},
    {0.4f, 10.0f, FALSE, 0.05f, fStep, FALSE},
    {1.0f, 1.9f, FALSE, 0.05f, fStep, TRUE},
    {1.0f, 10.0f, TRUE, 0.05f, fStep, TRUE},
  };
  for (const auto &c : acase) {
    SCOPED_TRACE(testing::Message() << "heading " << c.fHeading << ", " << c.fDistance << " m, target " << c.bTarget
                                    << ", step " << c.fTimeStep);
    ecf_game.ftg_fStep = c.fTimeStep;
    atc_pbot->DeleteAllGoals();
    // The target stands where the goal point leads, at eye height.
    if (c.bTarget) Fight(AtHeading(c.fHeading, 20.0f, _fAtcEyes));
    ControlFrom(Vector3f(0, 0, 0), AtHeading(c.fHeading, c.fDistance));
    AtcExpectNear(ReceivedLook(), Vector3f(c.fExpected, 0.0f, 0.0f));
    AtcExpectNear(ReceivedWorldMove(), c.bWalks ? AtHeading(c.fHeading, 1.0f) : Vector3f(0, 0, 0));
  }
}

// A goal point that is not finite (level content) is none either.
TEST_F(AutoTestBotControl, WithoutAGoalPointTheBotStandsAndTurnsTowardsItsTarget) {
  Fight(AtHeading(1.0f, 20.0f, _fAtcEyes));
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  for (const Vector3f &vGoalPoint : {atbUndefinedVector(), Vector3f(fNaN, 0, -5), Vector3f(0, 0, INFINITY)}) {
    SCOPED_TRACE(testing::Message() << vGoalPoint.x << " " << vGoalPoint.z);
    CLogLines ll(LL_WARNING);
    ControlFrom(Vector3f(0, 0, 0), vGoalPoint);
    AtcExpectNear(ReceivedLook(), Vector3f(_fAtcPi * 0.05f, 0.0f, 0.0f));
    EXPECT_EQ(ReceivedMove(), Vector3f(0, 0, 0));
    EXPECT_EQ(atc_pbot->en_vLookTarget, AtHeading(1.0f, 20.0f, _fAtcEyes));
    EXPECT_TRUE(ll.Lines().empty());
  }
}

// Straight above or below the eye the heading is 0, whatever it was.
TEST_F(AutoTestBotControl, ATargetStraightAboveOrBelowTheEyeIsAimedAtWithHeadingZero) {
  ecf_game.ftg_fStep = 10.0f;
  for (FLOAT fSign : {1.0f, -1.0f}) {
    SCOPED_TRACE(fSign);
    atc_pbot->DeleteAllGoals();
    Fight(Vector3f(0, _fAtcEyes + fSign * 10.0f, 0));
    ControlFrom(Vector3f(1.0f, 0.3f, 0.2f), atbUndefinedVector());
    AtcExpectNear(ReceivedLook(), Vector3f(0.0f, fSign * _fAtcPi * 0.5f, 0.0f));
  }
}

TEST_F(AutoTestBotControl, OnlyTheEntityUnderTheViewRayIsFiredAt) {
  CWitFoePuppet *penTarget = Fight(Vector3f(0, _fAtcEyes, -10));
  CWitFoePuppet *penOther = NewPuppet(BA_EVIL);
  GiveWeapon<CColtWeaponEntity>();
  const struct {
    CEntity *penUnderRay;
    UBYTE ubFire;
  } acase[] = {{nullptr, 0}, {penOther, 0}, {penTarget, 1}, {gi_pwie, 0}};
  for (const auto &c : acase) {
    SCOPED_TRACE(testing::Message() << (c.penUnderRay != nullptr ? c.penUnderRay->en_ulEntityID : 0));
    PutUnderViewRay(c.penUnderRay);
    ControlFrom(Vector3f(0, 0, 0), Vector3f(0, 0, -5));
    EXPECT_EQ(ReceivedFire(), c.ubFire);
    EXPECT_EQ(atc_pbot->en_ubLastFireButtonStates, c.ubFire);
  }
  // The view ray's flag says whether the handle counts.
  PutUnderViewRay(penTarget);
  Brain()->en_bEntityHitWithViewRay = FALSE;
  atc_pbot->Control();
  EXPECT_EQ(ReceivedFire(), 0);
}

// Zoom off: the zoom button every other step until the zoom is on; then
// the zoom button while the ratio is below 35 % of the way from the
// smallest to the largest multiplier (0.2 + 0.8 * 0.35 = 0.48), fire beyond;
// with no target left, the zoom button every other step to leave the zoom.
TEST_F(AutoTestBotControl, WithTheSniperTheBotZoomsInFirstAndFiresBeyondTheZoomShare) {
  CWitFoePuppet *penTarget = Fight(Vector3f(0, _fAtcEyes, -10));
  CSniperWeaponEntity *penSniper = GiveWeapon<CSniperWeaponEntity>();
  penSniper->en_fMinFOVMultiplier = 0.2f;
  penSniper->en_fMaxFOVMultiplier = 1.0f;
  const struct {
    BOOL bAimed, bZoom;
    FLOAT fRatio;
    UBYTE ubFire;
  } asteps[] = {
    {FALSE, FALSE, 0.0f, 0}, {TRUE, FALSE, 0.0f, 2}, {TRUE, FALSE, 0.0f, 0}, {TRUE, FALSE, 0.0f, 2},
    {TRUE, TRUE, 0.1f, 2},   {TRUE, TRUE, 0.47f, 2}, {TRUE, TRUE, 0.49f, 1}, {TRUE, TRUE, 0.9f, 1},
    {FALSE, TRUE, 0.9f, 0},
  };
  INDEX iStep = 0;
  for (const auto &c : asteps) {
    SCOPED_TRACE(iStep++);
    penSniper->en_bZoomActive = c.bZoom;
    penSniper->en_fZoomRatio = c.fRatio;
    PutUnderViewRay(c.bAimed ? penTarget : nullptr);
    atc_pbot->Control();
    EXPECT_EQ(ReceivedFire(), c.ubFire);
  }
  // The target gone, the zoom still on.
  atc_pbot->DeleteAllGoals();
  for (UBYTE ubFire : {2, 0, 2}) {
    atc_pbot->Control();
    EXPECT_EQ(ReceivedFire(), ubFire);
  }
}

// A shot counts for a target that was under the view ray in this step and
// the one before, when a weapon fired since the last step.
TEST_F(AutoTestBotControl, TheShotTargetIsTheOneAimedAtWhileAWeaponFired) {
  CWitFoePuppet *penTarget = Fight(Vector3f(0, _fAtcEyes, -10));
  CColtWeaponEntity *penColt = GiveWeapon<CColtWeaponEntity>();
  CColtWeaponEntity *penLeft = GiveWeapon<CColtWeaponEntity>(PH_LEFT_HAND);
  penColt->en_tmLastFire = Time{-100LL << 32};
  penLeft->en_tmLastFire = Time{-100LL << 32};
  const struct {
    BOOL bAimed;
    FLOAT fRightFire, fLeftFire;
    BOOL bShot;
  } asteps[] = {
    {TRUE, -100.0f, -100.0f, FALSE},  // never fired
    {TRUE, -100.0f, 5.0f, TRUE},      // the left one fired
    {TRUE, -100.0f, 5.0f, FALSE},     // no shot since
    {FALSE, 6.0f, 5.0f, FALSE},       // fired at nothing
    {TRUE, 7.0f, 5.0f, FALSE},        // aimed anew: a shot counts from the next step
    {TRUE, 8.0f, 5.0f, TRUE},
  };
  INDEX iStep = 0;
  for (const auto &c : asteps) {
    SCOPED_TRACE(iStep++);
    penColt->en_tmLastFire = Time{(SQUAD)(c.fRightFire * 4294967296.0)};
    penLeft->en_tmLastFire = Time{(SQUAD)(c.fLeftFire * 4294967296.0)};
    PutUnderViewRay(c.bAimed ? penTarget : nullptr);
    atc_pbot->Control();
    EXPECT_EQ(atc_pbot->en_henLastShotEntity.Get(), c.bShot ? penTarget : nullptr);
    EXPECT_EQ(atc_pbot->en_henLastAimedEntity.Get(), c.bAimed ? penTarget : nullptr);
    const FLOAT fLatest = std::max(c.fRightFire, c.fLeftFire);
    EXPECT_EQ(atc_pbot->en_tmLastRegisteredWeaponFireTime.value,
              fLatest >= 0.0f ? (SQUAD)(fLatest * 4294967296.0) : -1);
  }
}

TEST_F(AutoTestBotControl, ADeadPuppetIsSentNothing) {
  Brain()->ApplyActions(1, Vector3f(0.5f, 0.25f, 0), Vector3f(1, 0, 1));
  atf_ppup->en_pnfNetFlags &= ~PNF_ALIVE;
  Fight(Vector3f(0, _fAtcEyes, -10));
  PutUnderViewRay(atc_pbot->GetTopGoal()->bgi_henGoalEntity.Get());
  ControlFrom(Vector3f(0.5f, 0.25f, 0), Vector3f(0, 0, -5));
  EXPECT_EQ(ReceivedFire(), 1);
  EXPECT_EQ(ReceivedLook(), Vector3f(0.5f, 0.25f, 0));
  EXPECT_EQ(ReceivedMove(), Vector3f(1, 0, 1));
  EXPECT_EQ(atc_pbot->en_henLastAimedEntity.Get(), nullptr);
  atf_ppup->en_pnfNetFlags |= PNF_ALIVE;
}

// A use goal in shoot mode, once at its marker, aims at the marker's use
// entity and fires at it with the colt; walking there, or in use-by-hand
// mode, it shoots nothing. The shot entity completes the goal.
TEST_F(AutoTestBotControl, AUseGoalInShootModeShootsTheUseEntityWithTheColtOnceAtItsMarker) {
  // The puppet switches weapons for a bot of the controller only.
  CPlayerController pc;
  pc.plc_iLocalPlayer = 0;
  pc.plc_henBot = atc_pbot;
  ecf_game.pi_picController = &pc;
  struct SAtcController {
    CFixedTimeGame &game;
    CPlayerController &pc;
    ~SAtcController() {
      game.pi_picController = nullptr;
      pc.plc_henBot = nullptr;
    }
  } atcController{ecf_game, pc};
  atf_ppup->en_piPlayerInventory.pi_ulWeapons.Set((SLONG)((1UL << WI_KNIFE) | (1UL << WI_COLT)));
  // Any entity may be shot to use it; this one keeps its placement.
  CWitFoePuppet *penSwitch = NewPuppet(BA_NEUTRAL);
  penSwitch->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(0, _fAtcEyes, -10)));
  CAutoTestBotMarkerEntity *penMarker = NewMarker(Vector3f(0, 0, 0));
  penMarker->en_henUse = penSwitch;
  penMarker->en_ulMarkerFlags = ATBMF_SHOOT_USE_ENTITY;
  CUseEntityGoalInfo *pgi = dynamic_cast<CUseEntityGoalInfo *>(atc_pbot->NewUseEntityGoal(atf_ppup, penMarker));
  ASSERT_NE(pgi, nullptr);
  atc_pbot->PushGoal(pgi);
  PutUnderViewRay(penSwitch);
  const struct {
    ULONG ulFlags;
    BOOL bMoveToMarker;
    UBYTE ubFire;
  } acase[] = {{ATBMF_SHOOT_USE_ENTITY, TRUE, 0}, {0, FALSE, 0}, {ATBMF_SHOOT_USE_ENTITY, FALSE, 1}};
  for (const auto &c : acase) {
    SCOPED_TRACE(testing::Message() << c.ulFlags << " " << c.bMoveToMarker);
    atc_pbot->en_ulMarkerFlags = c.ulFlags;
    pgi->en_bMoveToMarker = c.bMoveToMarker;
    atc_pbot->en_vLookTarget = PositionOf(penSwitch);
    atf_ppup->en_wiLastSelectedWeapon = WI_KNIFE;
    atc_pbot->Control();
    EXPECT_EQ(ReceivedFire(), c.ubFire);
    // With no colt in hand only the shooting selects it.
    EXPECT_EQ(atf_ppup->en_wiLastSelectedWeapon, c.ubFire != 0 ? WI_COLT : WI_KNIFE);
    // The switch is straight ahead at eye height.
    AtcExpectNear(ReceivedLook(), Vector3f(0, 0, 0));
  }
  // The colt fires while the switch stays under the view ray: shot.
  CColtWeaponEntity *penColt = GiveWeapon<CColtWeaponEntity>();
  penColt->en_tmLastFire = Time{1LL << 32};
  atc_pbot->Control();
  EXPECT_EQ(atc_pbot->en_henLastShotEntity.Get(), penSwitch);
  pgi->Update();
  EXPECT_TRUE(pgi->IsCompleted());
}

// The walk goes at the top goal's speed: a marker's goal slows down near it.
TEST_F(AutoTestBotControl, TheTopGoalsSpeedScalesTheWalk) {
  const struct {
    FLOAT fAway, fSpeed;
  } acase[] = {{0.5f, 0.3f}, {1.2f, 0.5f}, {1.8f, 0.75f}, {3.0f, 1.0f}};
  for (const auto &c : acase) {
    SCOPED_TRACE(c.fAway);
    atc_pbot->DeleteAllGoals();
    atc_pbot->PushGoal(atc_pbot->NewFollowPathMarkers(atf_ppup, NewMarker(Vector3f(-c.fAway, 0, 0))));
    // Facing the marker (heading pi/2 looks along -x).
    ControlFrom(Vector3f(_fAtcPi * 0.5f, 0, 0), Vector3f(-c.fAway, 0, 0));
    AtcExpectNear(ReceivedWorldMove(), Vector3f(-c.fSpeed, 0, 0));
  }
}

// The step hands its top goal's point to the control: the first marker on
// a ledge 1.6 m up and 4 m ahead is jumped onto; one 5 m ahead is walked to.
TEST_F(AutoTestBotControl, TheBotsStepWalksOrJumpsTowardsItsMarker) {
  const struct {
    FLOAT fAway, fJump;
  } acase[] = {{4.0f, 1.0f}, {5.0f, 0.0f}};
  for (const auto &c : acase) {
    SCOPED_TRACE(c.fAway);
    SetFirstMarker(NewMarker(Vector3f(0, 1.6f, -c.fAway)));
    atc_pbot->Stop();
    atc_pbot->Start();
    Brain()->en_vOperatorLookDirEul = Vector3f(0, 0, 0);
    atc_pbot->OnStep();
    EXPECT_EQ(atc_pbot->en_vGoalPoint, Vector3f(0, 1.6f, -c.fAway));
    AtcExpectNear(ReceivedMove(), Vector3f(0.0f, c.fJump, -1.0f));
  }
}
