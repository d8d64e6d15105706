// A seeking projectile: the turn towards its target limited per step, the
// lead on a moving target, the firing power's share of the turn rate, the
// search that skips what lies inside its turning circles, giving up, and
// the stuck check.
#include "Game/Tests/Projectiles/ProjectileTestSupport.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Reflection/Declare/DeclareThunk.h"
#include <gtest/gtest.h>
#include <cmath>

namespace {
// Launches projectiles among hand-placed puppets and for the most part calls StepSeeking or
// FindSeekingTarget directly, so that a single step can be compared with a result worked out by
// hand. A step searches when no target is held and the seek period has passed, then turns the
// velocity towards the aim point by at most the turn rate times the step's duration. Targets reach
// the search through the world info's puppet list, which Target fills. Tests that are not about
// the search write en_henSeekingPuppet themselves.
constexpr FLOAT PST_DEG = 3.14159265358979f / 180.0f;
constexpr FLOAT PST_TICK = 0.05f;

// A target that moves at the velocity all of them share (made as the class
// it is the same size as).
class CPstMovingPuppet : public CWitFoePuppet {
public:
  // Being static, it adds nothing to the object's size, and one assignment moves all the targets.
  // The fixture sets it to zero before and after each test, as it would otherwise carry over into
  // the next.
  static inline Vector3f mp_vVelocity = Vector3f(0, 0, 0);
  void GetLinearVelocity(Vector3f &v) override { v = mp_vVelocity; }
};
// The object is built in storage obtained for CWitFoePuppet, so a data member that made this class
// larger would be written past the end of it.
static_assert(sizeof(CPstMovingPuppet) == sizeof(CWitFoePuppet));

// Returns radians. Rounding can carry the cosine just past 1 for nearly parallel vectors, where
// acos gives NaN, hence the clamp. Neither vector may be zero, as the division would then be 0 by
// 0.
FLOAT PstAngleBetween(const Vector3f &a, const Vector3f &b) {
  return std::acos(std::clamp(Dot(a, b) / (Length(a) * Length(b)), -1.0f, 1.0f));
}

// One world step is done in SetUp so that prjGetTimeStep is 0.05 s and a rate in degrees a second
// becomes a known angle: 60 makes 3 degrees a step. Target and Shot give opposite alignments, evil
// and good, which lets the shot choose the target.
class ProjectileSeeking : public ProjectileWorldFixture {
protected:
  Ptr<CBaseProjectileParams> ps_pbp;
  void SetUp(void) override {
    ProjectileWorldFixture::SetUp();
    CPstMovingPuppet::mp_vVelocity = Vector3f(0, 0, 0);
    ps_pbp = NewProjectileParams(NewProjectileModel({}));
    ps_pbp->bp_ulFlags = PF_SEEK_TARGET;
    ps_pbp->bp_fSeekFrequency = 0.1f;
    ps_pbp->bp_fFlyingSpeed = 30.0f;
    // One tick: the step's duration is known.
    Ticks(1);
    ASSERT_FLOAT_EQ(prjGetTimeStep(), PST_TICK);
  }
  void TearDown(void) override {
    ps_pbp = nullptr;
    ProjectileWorldFixture::TearDown();
    CPstMovingPuppet::mp_vVelocity = Vector3f(0, 0, 0);
  }
  // A registered evil target at the position.
  CWitFoePuppet *Target(const Vector3f &v) {
    CPstMovingPuppet *pen = new (mdTypeOf<CWitFoePuppet>()) CPstMovingPuppet;
    wldAddEntity(pen);
    pen->en_baAlignment = BA_EVIL;
    pen->en_pnfNetFlags |= PNF_ALIVE;
    pen->wfp_qvPlacement = QuatVect(Quaternion::Identity(), v);
    plf_pwie->AddPuppetInExisting(pen);
    return pen;
  }
  // A good player's shot from the position along -z, due to search.
  CBaseProjectileEntity *Shot(const Vector3f &v = Vector3f(0, 3, 0), FLOAT fPower = 0.0f,
                              const Quaternion &q = Quaternion::Identity()) {
    CBaseProjectileProperties *pbpp = NewShot(QuatVect(q, v));
    pbpp->bpp_fFireingPower = fPower;
    pbpp->bpp_diInflictor.di_iAlignment = BA_GOOD;
    CBaseProjectileEntity *pen = Launch(ps_pbp.Get(), pbpp);
    // One second back is well past the period of 0.1 s, so the first StepSeeking searches at once.
    pen->en_tmLastSeekTime = tim_tmCurrentTime - timFromSeconds(1.0f);
    return pen;
  }
  static Vector3f Velocity(CBaseProjectileEntity *pen) { return pen->en_vLastDesiredVelocty; }
};

void PstExpectNear(const Vector3f &v, const Vector3f &vExpected, const char *strWhat, FLOAT fTolerance = 1e-3f) {
  EXPECT_NEAR(v.x, vExpected.x, fTolerance) << strWhat;
  EXPECT_NEAR(v.y, vExpected.y, fTolerance) << strWhat;
  EXPECT_NEAR(v.z, vExpected.z, fTolerance) << strWhat;
}
}  // namespace

TEST_F(ProjectileSeeking, TargetAheadWithinTheTurnLimitIsAimedAtExactlyAtUnchangedSpeed) {
  ps_pbp->bp_fSeekingAngularVelocity = 180.0f;  // 9 degrees a step
  ps_pbp->bp_bUpwardProjectile = FALSE;
  CWitFoePuppet *penTarget = Target(Vector3f(2, 4, -20));
  CBaseProjectileEntity *pen = Shot();
  // From (0, 3, 0) the target lies about 6.4 degrees off the line of flight, within the 9 degrees
  // of one step, so this single call both finds it and turns all the way.
  pen->StepSeeking();
  EXPECT_EQ(pen->en_henSeekingPuppet.Get(), penTarget);
  EXPECT_EQ(pen->en_tmLastSeekTime, tim_tmCurrentTime);
  EXPECT_TRUE(pen->en_bBeenLookingTowardsTarget);
  const Vector3f vAimDir = prjSafeNormalize(Vector3f(2, 4, -20) - pen->GetPlacement().v);
  PstExpectNear(Velocity(pen), vAimDir * 30.0f, "steered velocity");
  EXPECT_NEAR(Length(Velocity(pen)), 30.0f, 1e-4f);
  Vector3f vBody;
  pen->GetLinearVelocity(vBody);
  PstExpectNear(vBody, Velocity(pen), "body velocity");
  // The model points along the flight.
  PstExpectNear(prjLaunchDirection(pen->en_pre->GetAbsolutePlacement().q), vAimDir, "model direction");

  // An upward projectile launched pitched up stands upright, facing the
  // flight's horizontal direction.
  ps_pbp->bp_bUpwardProjectile = TRUE;
  // The target lies well below a climb of 30 degrees, and one step can take off no more than 9 of
  // them. The flight is still climbing when the model is compared, so an upright model cannot be
  // the result of level flight.
  CBaseProjectileEntity *penUp = Shot(Vector3f(0, 3, 0), 0.0f, mthAnglesToQuaternion(Vector3f(0, 30 * PST_DEG, 0)));
  penUp->en_henSeekingPuppet = Handle<CEntity>(penTarget);
  penUp->StepSeeking();
  const Quaternion qUp = penUp->en_pre->GetAbsolutePlacement().q;
  PstExpectNear(qUp.Rotate(Vector3f(0, 1, 0)), Vector3f(0, 1, 0), "upright");
  const Vector3f vFlight = Velocity(penUp);
  PstExpectNear(prjLaunchDirection(qUp), prjSafeNormalize(Vector3f(vFlight.x, 0, vFlight.z)), "facing");
}

TEST_F(ProjectileSeeking, WorldStepsSearchAndSteerOnceTheSeekPeriodHasPassed) {
  ps_pbp->bp_fSeekingAngularVelocity = 720.0f;
  CWitFoePuppet *penTarget = Target(Vector3f(3, 3, -40));
  CBaseProjectileEntity *pen = Shot();
  pen->en_tmLastSeekTime = tim_tmCurrentTime;
  // A tick is 0.05 s, so after the first one half of the period has passed, and after the two that
  // follow 0.15 s, which is more than the 0.1 s needed.
  Ticks(1);
  EXPECT_EQ(pen->en_henSeekingPuppet.Get(), nullptr) << "the period has not passed";
  Ticks(2);
  EXPECT_EQ(pen->en_henSeekingPuppet.Get(), penTarget);
  EXPECT_GT(Velocity(pen).x, 0.5f) << "turned towards the target";
}

// A target behind may not have been faced yet, or may have been passed.
// en_bBeenLookingTowardsTarget tells the two apart, so the test turns for three steps with the
// flag clear, then faces the target once, then puts it behind again and expects a miss.
TEST_F(ProjectileSeeking, TargetBehindIsTurnedToByTheLimitUntilItHasBeenAheadThenEndsTheSeeking) {
  ps_pbp->bp_fSeekingAngularVelocity = 60.0f;  // 3 degrees a step
  const FLOAT fMaxTurn = 60.0f * PST_DEG * PST_TICK;
  // Straight behind too: every side is as good, but it still turns.
  for (const Vector3f &vBehind : {Vector3f(4, 5, 20), Vector3f(0, 3, 20)}) {
    CWitFoePuppet *penTarget = Target(vBehind);
    CBaseProjectileEntity *pen = Shot();
    pen->en_henSeekingPuppet = Handle<CEntity>(penTarget);
    for (INDEX iStep = 0; iStep < 3; iStep++) {
      const Vector3f vBefore = Velocity(pen);
      pen->StepSeeking();
      EXPECT_NEAR(PstAngleBetween(vBefore, Velocity(pen)), fMaxTurn, 1e-3f) << iStep;
      EXPECT_NEAR(Length(Velocity(pen)), 30.0f, 1e-3f);
      EXPECT_FALSE(pen->en_bTargetMissed);
    }
    EXPECT_FALSE(pen->en_bBeenLookingTowardsTarget);

    // Once it has faced the target, a target behind is one flown past.
    penTarget->wfp_qvPlacement.v = pen->GetPlacement().v + Velocity(pen) + Vector3f(0.5f, 0, 0);
    pen->StepSeeking();
    EXPECT_TRUE(pen->en_bBeenLookingTowardsTarget);
    penTarget->wfp_qvPlacement.v = pen->GetPlacement().v - Velocity(pen);
    const Vector3f vBefore = Velocity(pen);
    pen->StepSeeking();
    EXPECT_TRUE(pen->en_bTargetMissed);
    PstExpectNear(Velocity(pen), vBefore, "no turn after the miss");
    // Without more tries the seeking has ended for good.
    penTarget->wfp_qvPlacement.v = pen->GetPlacement().v + Velocity(pen) + Vector3f(3, 0, 0);
    pen->StepSeeking();
    PstExpectNear(Velocity(pen), vBefore, "unsteered");
    pen->Delete();
  }
}

TEST_F(ProjectileSeeking, PredictionRatioLeadsByThatShareOfTheTargetsMovement) {
  ps_pbp->bp_fSeekingAngularVelocity = 1800.0f;  // a quarter turn in one step
  CPstMovingPuppet::mp_vVelocity = Vector3f(6, 0, 0);
  for (FLOAT fRatio : {0.0f, 0.5f, 1.0f}) {
    ps_pbp->bp_fSeekPredictionRatio = fRatio;
    CWitFoePuppet *penTarget = Target(Vector3f(0, 3, -30));
    CBaseProjectileEntity *pen = Shot();
    pen->en_henSeekingPuppet = Handle<CEntity>(penTarget);
    const Vector3f vPos = pen->GetPlacement().v;
    // 30 m at 30 m/s: one second of the target's movement.
    const FLOAT fTime = Length(Vector3f(0, 3, -30) - vPos) / 30.0f;
    const Vector3f vAim = Vector3f(0, 3, -30) + Vector3f(6, 0, 0) * (fTime * fRatio);
    pen->StepSeeking();
    PstExpectNear(prjSafeNormalize(Velocity(pen)), prjSafeNormalize(vAim - vPos), "aim direction");
    pen->Delete();
  }
}

// With a minimum ratio of 0 the firing power itself is the share of the turn rate, and with a
// power of 0 the minimum ratio is. For example, 0.25 without power allows 0.75 of the 3 degrees in
// a step.
TEST_F(ProjectileSeeking, FiringPowerSharesTheTurnRateByTheMinPowerRatio) {
  ps_pbp->bp_fSeekingAngularVelocity = 60.0f;
  const FLOAT fFull = 60.0f * PST_DEG * PST_TICK;
  struct SCase {
    FLOAT fMinRatio, fPower, fTurn;
  } acs[] = {
    {0.0f, 0.0f, 0.0f}, {0.0f, 0.5f, 0.5f * fFull}, {0.0f, 1.0f, fFull}, {1.0f, 0.0f, fFull}, {0.25f, 0.0f, 0.25f * fFull},
  };
  for (const SCase &cs : acs) {
    ps_pbp->bp_fMinPowerSeekingRatio = cs.fMinRatio;
    // At 45 degrees off, the target is out of reach of any of these turns, so the angle measured
    // is the limit itself.
    CWitFoePuppet *penTarget = Target(Vector3f(20, 3, -20));
    CBaseProjectileEntity *pen = Shot(Vector3f(0, 3, 0), cs.fPower);
    pen->en_henSeekingPuppet = Handle<CEntity>(penTarget);
    const Vector3f vBefore = Velocity(pen);
    pen->StepSeeking();
    EXPECT_NEAR(PstAngleBetween(vBefore, Velocity(pen)), cs.fTurn, 1e-3f) << cs.fMinRatio << " " << cs.fPower;
    pen->Delete();
  }
}

TEST_F(ProjectileSeeking, RateOfZeroOrLessNeverTurns) {
  for (FLOAT fRate : {0.0f, -30.0f}) {
    ps_pbp->bp_fSeekingAngularVelocity = fRate;
    CWitFoePuppet *penTarget = Target(Vector3f(5, 3, -20));
    CBaseProjectileEntity *pen = Shot();
    pen->StepSeeking();
    EXPECT_EQ(pen->en_henSeekingPuppet.Get(), penTarget) << fRate;
    PstExpectNear(Velocity(pen), Vector3f(0, 0, -30), "unturned");
    // The next round puts its target in the same place, and on a tie the search takes the earlier
    // one, so this one has to leave the list first.
    plf_pwie->RemovePuppetFromExisting(penTarget);
    pen->Delete();
  }
}

TEST_F(ProjectileSeeking, PuppetInsideEitherTurningCircleIsNeverChosen) {
  // 30 m/s at 30 degrees a second: circles of 57.3 m at both sides.
  ps_pbp->bp_fSeekingAngularVelocity = 30.0f;
  ps_pbp->bp_fSeekingConeDeg = 80.0f;
  ps_pbp->bp_fSeekingAngVSDistRatio = 1.0f;  // the nearer scores better
  for (FLOAT fSide : {-1.0f, 1.0f}) {
    // The circles touch the line of flight at the projectile, with centres 57.3 m to either side.
    // This puppet is about 38.6 m from the centre on its side, so inside; the far one is about 107
    // m from both, so outside.
    CWitFoePuppet *penNear = Target(Vector3f(20 * fSide, 3, -10));
    CWitFoePuppet *penFar = Target(Vector3f(0, 3, -90));
    CBaseProjectileEntity *pen = Shot();
    Handle<CEntity> hen;
    pen->FindSeekingTarget(hen);
    EXPECT_EQ(hen.Get(), penFar) << fSide;
    // Without a turn rate there are no circles: the nearer one wins.
    ps_pbp->bp_fSeekingAngularVelocity = 0.0f;
    pen->FindSeekingTarget(hen);
    EXPECT_EQ(hen.Get(), penNear) << fSide;
    ps_pbp->bp_fSeekingAngularVelocity = 30.0f;
    plf_pwie->RemovePuppetFromExisting(penNear);
    plf_pwie->RemovePuppetFromExisting(penFar);
    pen->Delete();
  }
}

TEST_F(ProjectileSeeking, SearchTakesTheBestScoreInTheConeTheEarlierOnATieAndTheRideOfARider) {
  ps_pbp->bp_fSeekingAngularVelocity = 0.0f;
  CWitFoePuppet *penFirst = Target(Vector3f(-3, 3, -30));
  Target(Vector3f(3, 3, -30));                    // the same score, later
  Target(Vector3f(0, 3, 10));                     // behind: out of the cone
  Target(Vector3f(0, 3, -150));                   // beyond the distance
  NewPuppet(BA_GOOD)->wfp_qvPlacement.v = Vector3f(0, 3, -20);  // not registered
  CWitFoePuppet *penFriend = Target(Vector3f(0, 3, -20));
  // Nearer than the others in the cone and straight ahead, it is passed over once it has the
  // shot's own alignment.
  penFriend->en_baAlignment = BA_GOOD;
  CBaseProjectileEntity *pen = Shot();
  Handle<CEntity> hen;
  pen->FindSeekingTarget(hen);
  EXPECT_EQ(hen.Get(), penFirst);
  // A rider is sought through its ride.
  CWitFoePuppet *penRide = NewPuppet(BA_NEUTRAL);
  // The ride is neutral and was not added to the list, so the search arrives at it through its
  // rider.
  penRide->wfp_qvPlacement.v = Vector3f(-3, 3, -30);
  penFirst->en_henRide = Handle<CEntity>(penRide);
  pen->FindSeekingTarget(hen);
  EXPECT_EQ(hen.Get(), penRide);
}

TEST_F(ProjectileSeeking, DeadTargetOrOneTooCloseEndsTheSeeking) {
  ps_pbp->bp_fSeekingAngularVelocity = 60.0f;
  ps_pbp->bp_fStopSeekingDistance = 5.0f;
  CWitFoePuppet *penTarget = Target(Vector3f(5, 3, -20));
  CBaseProjectileEntity *pen = Shot();
  pen->StepSeeking();
  ASSERT_EQ(pen->en_henSeekingPuppet.Get(), penTarget);
  penTarget->en_pnfNetFlags &= ~(ULONG)PNF_ALIVE;
  const Vector3f vBefore = Velocity(pen);
  pen->StepSeeking();
  EXPECT_TRUE(pen->en_bTargetMissed);
  PstExpectNear(Velocity(pen), vBefore, "no turn at a dead target");

  // The distance is about 4.12 m, under the 5 m at which seeking stops.
  CWitFoePuppet *penClose = Target(Vector3f(1, 3, -4));
  CBaseProjectileEntity *penClosing = Shot();
  penClosing->en_henSeekingPuppet = Handle<CEntity>(penClose);
  penClosing->StepSeeking();
  EXPECT_TRUE(penClosing->en_bTargetMissed);
  PstExpectNear(Velocity(penClosing), Vector3f(0, 0, -30), "no turn that close");
}

TEST_F(ProjectileSeeking, ProjectileThatFliesLessThanItsShareBetweenChecksExplodesAtTheNextCheck) {
  // 0.25 s x 30 m/s x 0.25: 1.875 m between checks.
  struct SCase {
    FLOAT fMoved;
    BOOL bExplodes;
  } acs[] = {{1.8f, TRUE}, {0.0f, TRUE}, {1.9f, FALSE}};
  for (const SCase &cs : acs) {
    CBaseProjectileEntity *pen = Shot();
    const Vector3f vPos = pen->GetPlacement().v;
    // The shot has not flown. Its last check position is moved back instead, so the distance
    // covered comes out as fMoved.
    pen->en_vLastMovedCheckPosition = vPos - Vector3f(0, 0, -cs.fMoved);
    // Not yet due: nothing happens however little it moved.
    pen->en_tmLastMovedCheck = tim_tmCurrentTime - timFromSeconds(0.2f);
    pen->StepSeeking();
    EXPECT_EQ(PendingThink(pen), &mdMethodThunk<&CBaseProjectileEntity::ScriptExplode>) << "the life time's";
    Time tm;
    PendingThink(pen, &tm);
    EXPECT_GT(tm, tim_tmCurrentTime);

    pen->en_tmLastMovedCheck = tim_tmCurrentTime - timFromSeconds(0.3f);
    pen->StepSeeking();
    PendingThink(pen, &tm);
    // ScriptExplode is pending all along because of the life time. Exploding shows as its time
    // being brought forward to now; otherwise that time stays in the future and the next check is
    // measured from here.
    EXPECT_EQ(tm == tim_tmCurrentTime, cs.bExplodes) << cs.fMoved;
    if (!cs.bExplodes) {
      EXPECT_EQ(pen->en_tmLastMovedCheck, tim_tmCurrentTime);
      PstExpectNear(pen->en_vLastMovedCheckPosition, vPos, "new check position");
    }
    pen->Delete();
  }
}

// A projectile is on the drawing list while it has no target and has not missed.
// UpdateSeekingDebugInfo has to be called again after either changes, since that call adds or
// removes the entry; Delete removes it without such a call.
TEST_F(ProjectileSeeking, DebugInfoAsksForTheSearchDrawingOnlyWhileSearching) {
  auto Listed = [&](CBaseProjectileEntity *pen) {
    const CEntityArray &ahen = plf_pwie->en_eaRequireTranslucentRendering;
    for (INDEX i = 0; i < ahen.Count(); i++) {
      if (ahen[i].Get() == pen) return TRUE;
    }
    return FALSE;
  };
  CBaseProjectileEntity *pen = Shot();
  pen->UpdateSeekingDebugInfo();
  EXPECT_TRUE(Listed(pen));
  pen->RenderDebug();  // without a device: nothing to draw on
  pen->en_henSeekingPuppet = Handle<CEntity>(Target(Vector3f(0, 3, -20)));
  pen->UpdateSeekingDebugInfo();
  EXPECT_FALSE(Listed(pen));
  pen->en_henSeekingPuppet = Handle<CEntity>();
  pen->en_bTargetMissed = TRUE;
  pen->UpdateSeekingDebugInfo();
  EXPECT_FALSE(Listed(pen));
  // A deleted projectile leaves the list.
  pen->en_bTargetMissed = FALSE;
  pen->UpdateSeekingDebugInfo();
  ASSERT_TRUE(Listed(pen));
  const INDEX ctListed = plf_pwie->en_eaRequireTranslucentRendering.Count();
  pen->Delete();
  EXPECT_EQ(plf_pwie->en_eaRequireTranslucentRendering.Count(), ctListed - 1);
}
