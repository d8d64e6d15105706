// A puppet's local move: the way and speed it takes from its look target,
// the move's angle and its ratios; its phases as thinks (the wait before,
// the move to a goal point, the wait after, the finish out of the state
// that tells the brain); a new move over a running one; and what the
// phases do outside a local move.
#include "Game/Tests/Puppet/AI/PuppetAISupport.h"
#include "Game/AI/Behaviors/Actions/BALocalMove.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include <cmath>
#include <limits>

namespace {

// A puppet of some speed of its own (a plain puppet has none).
class CLmtPuppet : public CAicPuppet {
public:
  CDataType *mdGetDataType(void) const override;
  FLOAT GetBaseSpeed(void) override { return 4.0f; }
};

}  // namespace

CDataType *CLmtPuppet::mdGetDataType(void) const { return mdTypeOf<CLmtPuppet>(); }

namespace {
constexpr SDeclRecord _adrLocalMoveTest[] = {
  mdStruct<CLmtPuppet>("CLmtPuppet").Base("CAicPuppet"),
};
}  // namespace
MD_DECLARE_BLOCK("LocalMoveTest", "LocalMoveTest", _adrLocalMoveTest);

namespace {

constexpr FLOAT LMT_HALF_PI = 1.57079632679f;

class PuppetLocalMove : public PuppetAIFixture {
protected:
  void SetUp(void) override {
    PuppetAIFixture::SetUp();
    if (modFindModule("LocalMoveTest") == nullptr) mdDeclareModule("LocalMoveTest");
    else mdDeclareModuleBlocks("LocalMoveTest");
  }

  // A puppet with a brain, of its own speed, at the position.
  CLmtPuppet *NewMover(const Vector3f &vPosition = Vector3f(0, 0, 0)) {
    CLmtPuppet *pen = new (mdTypeOf<CLmtPuppet>()) CLmtPuppet;
    wldAddEntity(pen);
    pen->ap_qvPlacement.v = vPosition;
    pen->en_pnfNetFlags |= PNF_ALIVE;
    // As a boot leaves them.
    pen->ResetSpeedMultipliers();
    GiveBrain(pen, FALSE);
    return pen;
  }
  FFunctionThunk Pending(CEntity *pen, Time *ptm = nullptr) { return PendingCall(pen, pen->mdGetDataType(), ptm); }
  // The phase due next, and in how many seconds.
  void ExpectPending(CEntity *pen, FFunctionThunk pf, FLOAT fSeconds) {
    Time tm{0};
    EXPECT_EQ(Pending(pen, &tm), pf);
    EXPECT_EQ(tm, Now() + ectDelay(fSeconds));
  }
  static void ExpectNear(const Vector3f &v, const Vector3f &vExpected) {
    EXPECT_NEAR(v.x, vExpected.x, 1e-4f);
    EXPECT_NEAR(v.y, vExpected.y, 1e-4f);
    EXPECT_NEAR(v.z, vExpected.z, 1e-4f);
  }
};

}  // namespace

TEST_F(PuppetLocalMove, TheWayAndItsSpeedComeFromTheLookTargetTheAngleAndTheRatios) {
  struct SCase {
    const char *strCase;
    BOOL bTarget;
    Vector3f vTarget;
    FLOAT fHeading, fFwd, fUp, fClamp;
    Vector3f vExpected;
  };
  const FLOAT r = std::sqrt(0.5f);
  const SCase aCases[] = {
    // The puppet faces -z, the heading a quarter turn to the left (+x
    // faces away from it).
    {"its front", FALSE, {}, 0.0f, 1.0f, 0.0f, 1.0f, Vector3f(-r, 0, -r)},
    {"its front, turned left", FALSE, {}, 90.0f, 0.5f, 0.0f, 1.0f, Vector3f(-r * 0.5f, 0, r * 0.5f)},
    {"towards its target, up and forward", TRUE, Vector3f(10, 0, 0), 0.0f, 0.6f, 0.8f, 1.0f, Vector3f(0.6f, 0.8f, 0)},
    {"back from its target", TRUE, Vector3f(0, 0, 5), 180.0f, 1.0f, 0.0f, 1.0f, Vector3f(0, 0, -1)},
    // A target above: the turn is about the way's own up.
    {"a target above, turned left", TRUE, Vector3f(0, 5, -5), 90.0f, 1.0f, 0.0f, 1.0f, Vector3f(-1, 0, 0)},
    {"clamped", TRUE, Vector3f(10, 0, 0), 0.0f, 3.0f, 4.0f, 2.0f, Vector3f(1.2f, 1.6f, 0)},
    {"too slow to move", TRUE, Vector3f(10, 0, 0), 0.0f, 0.001f, 0.0f, 1.0f, Vector3f(0, 0, 0)},
    {"a clamp below zero", TRUE, Vector3f(10, 0, 0), 0.0f, 1.0f, 0.0f, -1.0f, Vector3f(0, 0, 0)},
    {"an endless ratio", TRUE, Vector3f(10, 0, 0), 0.0f, std::numeric_limits<FLOAT>::infinity(), 0.0f, 1.0f,
     Vector3f(0, 0, 0)},
  };
  for (const SCase &c : aCases) {
    SCOPED_TRACE(c.strCase);
    CLmtPuppet *pen = NewMover();
    // Facing 45 degrees to the left of -z.
    pen->ap_qvPlacement.q = mthAnglesToQuaternion(Vector3f(LMT_HALF_PI * 0.5f, 0, 0));
    if (c.bTarget) pen->en_henLookTarget = NewPuppet(0, c.vTarget);
    CBALocalMove ba;
    ba.balm_fHeading = c.fHeading;
    ba.balm_fFwdVelocityRatio = c.fFwd;
    ba.balm_fUpVelocityRatio = c.fUp;
    ba.balm_fVelocityRatioClamp = c.fClamp;
    ASSERT_TRUE(pen->StartLocalMove(&ba));
    EXPECT_EQ(pen->en_psState, PS_LOCAL_MOVE);
    ExpectNear(pen->en_vTemp, c.vExpected);
    pen->SetState(PS_DEFAULT);
  }
  // An entity that is no puppet is no target: the front is taken.
  CLmtPuppet *pen = NewMover();
  pen->en_henLookTarget = pen->GetBrain();
  CBALocalMove ba;
  ba.balm_fFwdVelocityRatio = 1.0f;
  ASSERT_TRUE(pen->StartLocalMove(&ba));
  ExpectNear(pen->en_vTemp, Vector3f(0, 0, -1));
  EXPECT_FALSE(pen->StartLocalMove(nullptr));
}

TEST_F(PuppetLocalMove, ThePhasesWaitMoveToTheGoalWaitAndFinishOutOfTheStateTellingTheBrain) {
  CLmtPuppet *pen = NewMover(Vector3f(1, 0, 2));
  CBrainEntity *pbr = pen->GetBrain();
  pen->en_henLookTarget = NewPuppet(0, Vector3f(1, 0, -8));
  CBALocalMove ba;
  ba.balm_fHeading = 90.0f;
  ba.balm_fFwdVelocityRatio = 0.5f;
  ba.balm_fWaitBeforeMove = 0.25f;
  ba.balm_fAutoOffTime = 1.0f;
  ba.balm_fWaitAfterMove = 0.5f;
  ASSERT_TRUE(pen->StartLocalMove(&ba));
  // The puppet keeps a copy of its own.
  ASSERT_NE(pen->en_pbaLocalMove, nullptr);
  EXPECT_NE(pen->en_pbaLocalMove, &ba);
  EXPECT_EQ(pen->en_pbaLocalMove->balm_fWaitAfterMove, 0.5f);
  ExpectPending(pen, &mdMethodThunk<&CPuppetEntity::BeforeLocalMove>, 0.00001f);
  StepTo(Now() + ectDelay(0.00001f));
  ExpectPending(pen, &mdMethodThunk<&CPuppetEntity::DuringLocalMove>, 0.25f);
  EXPECT_EQ(pen->en_mtMoveType, MT_NONE);

  // The move: half speed to the left of the way to the target, towards a
  // goal as far as that speed gets in the move's time (4 × 0.5 × 1 m).
  StepTo(Now() + ectDelay(0.25f));
  EXPECT_FLOAT_EQ(pen->en_fSpeedMultiplier, 0.5f);
  EXPECT_EQ(pen->en_mtMoveType, MT_GOAL_POINT);
  ExpectNear(pen->en_vGoalPoint, Vector3f(-1, 0, 2));
  EXPECT_FALSE(pen->en_bPassThroughGoalPoint);
  EXPECT_FALSE(pen->en_bShouldRotateOnGP);
  ExpectPending(pen, &mdMethodThunk<&CPuppetEntity::AfterLocalMove>, 1.0f);

  // Its end: stopped, its speed back and its copy gone; the state waits.
  StepTo(Now() + ectDelay(1.0f));
  EXPECT_EQ(pen->en_psState, PS_LOCAL_MOVE);
  EXPECT_EQ(pen->en_mtMoveType, MT_NONE);
  EXPECT_EQ(pen->en_fSpeedMultiplier, 1.0f);
  EXPECT_EQ(pen->en_pbaLocalMove, nullptr);
  ExpectPending(pen, &mdMethodThunk<&CPuppetEntity::AfterLocalMoveFinished>, 0.5f);
  const Time tmBefore = pbr->en_tmLastActionEnd;

  // The finish: out of the state, and the brain hears of it.
  pen->en_fSpeedMultiplier = 0.75f;  // the wait's own business
  StepTo(Now() + ectDelay(0.5f));
  EXPECT_EQ(pen->en_psState, PS_DEFAULT);
  EXPECT_EQ(pbr->en_tmLastActionEnd, Now());
  EXPECT_NE(pbr->en_tmLastActionEnd, tmBefore);
  EXPECT_EQ(pen->en_fSpeedMultiplier, 0.75f);
  EXPECT_EQ(Pending(pen), nullptr);
}

TEST_F(PuppetLocalMove, WithoutWaitsTheMoveStartsAtOnceAndItsEndFinishes) {
  CLmtPuppet *pen = NewMover();
  CBALocalMove ba;
  ba.balm_fFwdVelocityRatio = 1.0f;
  ba.balm_fWaitBeforeMove = 0.0f;
  ba.balm_fAutoOffTime = 0.5f;
  ba.balm_fWaitAfterMove = 0.0f;
  ASSERT_TRUE(pen->StartLocalMove(&ba));
  StepTo(Now() + ectDelay(0.00001f));
  EXPECT_EQ(pen->en_mtMoveType, MT_GOAL_POINT);
  ExpectNear(pen->en_vGoalPoint, Vector3f(0, 0, -2));
  ExpectPending(pen, &mdMethodThunk<&CPuppetEntity::AfterLocalMove>, 0.5f);
  StepTo(Now() + ectDelay(0.5f));
  EXPECT_EQ(pen->en_psState, PS_DEFAULT);
  EXPECT_EQ(pen->en_mtMoveType, MT_NONE);
  EXPECT_EQ(pen->en_fSpeedMultiplier, 1.0f);
  EXPECT_EQ(pen->en_pbaLocalMove, nullptr);
  EXPECT_EQ(pen->GetBrain()->en_tmLastActionEnd, Now());

  // Too slow to move: it stands for the move's time.
  ba.balm_fFwdVelocityRatio = 0.0f;
  pen->SetDesiredTempo(Vector3f(0, 0, -1));
  ASSERT_TRUE(pen->StartLocalMove(&ba));
  StepTo(Now() + ectDelay(0.00001f));
  EXPECT_EQ(pen->en_mtMoveType, MT_NONE);
  EXPECT_EQ(pen->en_fSpeedMultiplier, 1.0f);
  ExpectPending(pen, &mdMethodThunk<&CPuppetEntity::AfterLocalMove>, 0.5f);
}

TEST_F(PuppetLocalMove, ANewMoveEndsTheRunningOneAndThePhasesDoNothingOutsideAMove) {
  CLmtPuppet *pen = NewMover();
  CBrainEntity *pbr = pen->GetBrain();
  CBALocalMove baFirst;
  baFirst.balm_fFwdVelocityRatio = 0.5f;
  baFirst.balm_fWaitBeforeMove = 0.0f;
  ASSERT_TRUE(pen->StartLocalMove(&baFirst));
  StepTo(Now() + ectDelay(0.00001f));
  EXPECT_FLOAT_EQ(pen->en_fSpeedMultiplier, 0.5f);
  // The second move starts over: the first one's speed and goal are gone.
  CBALocalMove baSecond;
  baSecond.balm_fFwdVelocityRatio = 1.0f;
  baSecond.balm_fWaitBeforeMove = 0.5f;
  ASSERT_TRUE(pen->StartLocalMove(&baSecond));
  EXPECT_EQ(pen->en_psState, PS_LOCAL_MOVE);
  EXPECT_EQ(pen->en_fSpeedMultiplier, 1.0f);
  EXPECT_EQ(pen->en_mtMoveType, MT_NONE);
  ASSERT_NE(pen->en_pbaLocalMove, nullptr);
  EXPECT_EQ(pen->en_pbaLocalMove->balm_fWaitBeforeMove, 0.5f);
  ExpectPending(pen, &mdMethodThunk<&CPuppetEntity::BeforeLocalMove>, 0.00001f);

  // Another state ends the move; none of its phases runs after that.
  StepTo(Now() + ectDelay(0.00001f));
  pen->SetState(PS_IDLE);
  EXPECT_EQ(pen->en_pbaLocalMove, nullptr);
  EXPECT_EQ(Pending(pen), nullptr);

  // Called by a script outside a local move, the phases leave the state and
  // the brain alone.
  const Time tmLastEnd = pbr->en_tmLastActionEnd;
  for (void (CPuppetEntity::*pfPhase)(void) : {&CPuppetEntity::BeforeLocalMove, &CPuppetEntity::DuringLocalMove,
                                               &CPuppetEntity::AfterLocalMove, &CPuppetEntity::AfterLocalMoveFinished}) {
    (pen->*pfPhase)();
    EXPECT_EQ(pen->en_psState, PS_IDLE);
    EXPECT_EQ(pbr->en_tmLastActionEnd, tmLastEnd);
    EXPECT_EQ(Pending(pen), nullptr);
  }
}
