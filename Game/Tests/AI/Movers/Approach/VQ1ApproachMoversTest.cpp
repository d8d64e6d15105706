// The first-episode approaches: their start distance, the random numbers
// fixed by the table offset, the strafe's angle and its damping, and the
// parallel run with the turning allowance of legged puppets.
#include "Game/Tests/AI/Movers/Approach/ApproachTestSupport.h"
#include "Game/PuppetKinds/Legged/LeggedPuppetEntity.h"
#include "Game/PuppetKinds/Legged/LeggedPuppetParams.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Math/Algebra/Rotation.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareModules.h"

namespace {

// A legged walker that stands where the test puts it.
class CApwLeggedWalker : public CLeggedPuppetEntity {
public:
  QuatVect lw_qvPlacement = QuatVect::Identity();
  CDataType *mdGetDataType(void) const override;
  // The inherited GetPlacement overload is brought back by the using declaration below, since
  // declaring this override would otherwise hide it. The getter and setter touch just
  // lw_qvPlacement, so a test can also move the walker by writing that field directly.
  void GetPlacement(QuatVect &qv) const override { qv = lw_qvPlacement; }
  using CPuppetEntity::GetPlacement;
  void SetPlacement(const QuatVect &qv) override { lw_qvPlacement = qv; }
};
CDataType *CApwLeggedWalker::mdGetDataType(void) const { return mdTypeOf<CApwLeggedWalker>(); }

constexpr SDeclRecord _adrApproachMoverTest[] = {
  mdStruct<CApwLeggedWalker>("CApwLeggedWalker").Base("CLeggedPuppetEntity"),
};

// v turned by the angle about +y, right-handed: x' = x cos a + z sin a,
// z' = -x sin a + z cos a.
Vector3f TurnAboutUp(const Vector3f &v, FLOAT fDegrees) {
  // Example: (0, 0, -30) turned by 30 degrees gives x = -30 x 0.5 = -15 and z = -25.98, so a
  // positive angle swings a direction along -z towards -x.
  const FLOAT a = fDegrees * 3.14159265358979323846f / 180.0f;
  return Vector3f(v.x * std::cos(a) + v.z * std::sin(a), v.y, -v.x * std::sin(a) + v.z * std::cos(a));
}

// The table value the kinds read as r(i) for the mover's random number.
FLOAT TableRandom(FLOAT fMoverRnd, INDEX i) {
  // The product goes through the 64-bit type because 1.0 gives 4294967296, which does not fit 32
  // bits: the narrowing after it wraps that to 0, whereas a direct floating-point conversion out
  // of range would be undefined. 0.25 gives index 1073741824 + i.
  return mthGetRandomFloat((INDEX)(ULONG)(UQUAD)((DOUBLE)fMoverRnd * 4294967296.0) + i);
}

class VQ1Approach : public ApproachFixture {
protected:
  void SetUp(void) override {
    ApproachFixture::SetUp();
    // SetUp runs before each test, so the module may already exist from an earlier one in the same
    // process; then its blocks alone are declared. The name must match the one in
    // MD_DECLARE_BLOCK.
    if (modFindModule("ApproachMoverTest") == nullptr) mdDeclareModule("ApproachMoverTest");
    else mdDeclareModuleBlocks("ApproachMoverTest");
  }
  // The first step is taken at 10 s from wherever the walker stands, and that fixes the start time
  // and start distance. Callers that rely on a 30 m start must have the walker at the origin. A
  // time damp or damp factor of 0 leaves that kind of damping out.
  CMCVQ1DampAngleStrife *StartStrife(FLOAT fMinAngle, FLOAT fMaxAngle, FLOAT fTimeDamp, FLOAT fDampFactor) {
    CMCVQ1DampAngleStrife *pmc = NewMover<CMCVQ1DampAngleStrife>();
    pmc->mc_fMinAngle = fMinAngle;
    pmc->mc_fMaxAngle = fMaxAngle;
    pmc->mc_fTimeDamp = fTimeDamp;
    pmc->mc_fDampFactor = fDampFactor;
    // The pointer is replaced by the installed mover, which is the one that gets stepped; later
    // changes, such as to mc_fRnd, have to go through the returned pointer.
    pmc = Install(pmc);
    EXPECT_EQ(Step(), CMR_OK);
    return pmc;
  }
};

}  // namespace

MD_DECLARE_BLOCK("ApproachMoverTest", "ApproachMoverTest", _adrApproachMoverTest);

TEST_F(VQ1Approach, TheFirstStepNotesTheStartDistanceToTheFoe) {
  // The second start is also 30 m away, by sqrt(18 x 18 + 24 x 24), so a distance taken along z
  // alone would show up as 24. The third stands on the foe and must give 0.
  for (const Vector3f &vStart : {Vector3f(0, 0, 0), Vector3f(18, 0, -6), Vector3f(0, 0, -30)}) {
    SCOPED_TRACE(testing::Message() << vStart.x << ", " << vStart.z);
    MoveWalkerTo(vStart);
    const FLOAT fDistance = Length(Vector3f(0, 0, -30) - vStart);
    CMCVQ1DampAngleStrife *pmcStrife = Install(NewMover<CMCVQ1DampAngleStrife>());
    ASSERT_EQ(Step(), CMR_OK);
    EXPECT_FLOAT_EQ(pmcStrife->mc_fInitialDistance, fDistance);
    EXPECT_EQ(pmcStrife->mc_vStarted, vStart);
    // A later step leaves it.
    MoveWalkerTo(Vector3f(100, 0, 100));
    ASSERT_EQ(Step(11.0), CMR_OK);
    EXPECT_FLOAT_EQ(pmcStrife->mc_fInitialDistance, fDistance);
    MoveWalkerTo(vStart);
    // The parallel run fails its later steps on this walker, not its first.
    CMCVQ1ParallelRandomDistance *pmcParallel = Install(NewMover<CMCVQ1ParallelRandomDistance>());
    // The start hook is called directly because a whole step of this mover on a walker that is not
    // legged answers CMR_REPLACE_ME.
    pmcParallel->FirstTimeExecuted();
    EXPECT_FLOAT_EQ(pmcParallel->mc_fInitialDistance, fDistance);
    mf_pbr->StopMover();
  }
}

TEST_F(VQ1Approach, TheStrifesAngleComesFromTheTableAtTheMoversOffsetAndStaysForItsLife) {
  // 1.0 has to stay last: the check after the loop reads the table offset that its steps left
  // behind.
  for (const FLOAT fRnd : {0.0f, 0.25f, 0.6180339f, 1.0f}) {
    SCOPED_TRACE(fRnd);
    CMCVQ1DampAngleStrife *pmc = StartStrife(0.0f, 40.0f, 0.0f, 0.0f);
    // Set after the first step, so the steps below must take their angle from the number the mover
    // holds now. The expected goal is computed from the same number.
    pmc->mc_fRnd = fRnd;
    // Neither angle above 0: the side by r(0), the size by r(1).
    const FLOAT fSign = TableRandom(fRnd, 0) > 0.5f ? 1.0f : -1.0f;
    const Vector3f vGoal = TurnAboutUp(Vector3f(0, 0, -30), 40.0f * TableRandom(fRnd, 1) * fSign);
    // With a time damp of 0 the angle must be as large at 80 s as at 10 s.
    for (const DOUBLE dSeconds : {10.0, 12.5, 80.0}) {
      // Whatever offset others left.
      mthSetRandomTableOffset(77);
      ASSERT_EQ(Step(dSeconds), CMR_OK);
      EXPECT_EQ(mthGetRandomTableOffset(), (INDEX)(ULONG)(UQUAD)((DOUBLE)fRnd * 4294967296.0));
      EXPECT_TRUE(SentThrough(vGoal)) << dSeconds;
    }
    mf_pbr->StopMover();
  }
  // 1 wraps to offset 0 as 2^32 does.
  EXPECT_EQ(mthGetRandomTableOffset(), 0);
}

// Two positive limits turn one way, two negative ones the other, and limits of mixed sign leave
// the side to r(0). The size runs between the limits' magnitudes by r(1): at r(1) = 0.5 the first
// three cases would give 30, -30 and 30 to the drawn side.
TEST_F(VQ1Approach, TheStrifeTurnsTheSignedAngleOfItsRange) {
  const FLOAT fRnd = 0.25f;
  const FLOAT r0 = TableRandom(fRnd, 0), r1 = TableRandom(fRnd, 1);
  const FLOAT fRandomSide = r0 > 0.5f ? 1.0f : -1.0f;
  const struct {
    FLOAT fMin, fMax;
    FLOAT fDegrees;
  } aCases[] = {
    {20.0f, 40.0f, 20.0f + 20.0f * r1},
    {-20.0f, -40.0f, -(20.0f + 20.0f * r1)},
    {-20.0f, 40.0f, (20.0f + 20.0f * r1) * fRandomSide},
    {30.0f, 30.0f, 30.0f},
    {0.0f, 0.0f, 0.0f},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(testing::Message() << c.fMin << " to " << c.fMax);
    CMCVQ1DampAngleStrife *pmc = StartStrife(c.fMin, c.fMax, 0.0f, 0.0f);
    pmc->mc_fRnd = fRnd;
    // Off the start line, so the goal shows that the turn applies to the present direction to the
    // foe, (-5, 0, -20), and not to the direction at the start.
    MoveWalkerTo(Vector3f(5, 0, -10));
    ASSERT_EQ(Step(), CMR_OK);
    EXPECT_TRUE(SentThrough(Vector3f(5, 0, -10) + TurnAboutUp(Vector3f(-5, 0, -20), c.fDegrees)));
    MoveWalkerTo(Vector3f(0, 0, 0));
    mf_pbr->StopMover();
  }
}

// With a start distance of 30 and a factor of 0.5 the damped distance is 15. At z = -7.5 the foe
// is 22.5 m away, so (22.5 - 15) / (30 - 15) = 0.5 of the 30 degrees remains. At or below 15 m the
// share is held at 0 and does not turn negative.
TEST_F(VQ1Approach, TheStrifesAngleDiesAwayWithTimeAndAsTheFoeComesNear) {
  // Time counts from the first step at 10 s: with a time damp of 4, at 12 s half the angle is left
  // and at 15 s none. The two shares multiply, so the case with both leaves 30 x 0.75 x 0.5 =
  // 11.25 degrees.
  const struct {
    FLOAT fTimeDamp, fDampFactor;
    FLOAT fInitialDistance;  // below 0: as the first step found it (30)
    DOUBLE dSeconds;
    FLOAT fZ;  // the walker's, towards the foe at -30
    FLOAT fDegrees;
    const char *strCase;
  } aCases[] = {
    {0.0f, 0.5f, -1.0f, 10.0, 0.0f, 30.0f, "at the start distance"},
    {0.0f, 0.5f, -1.0f, 10.0, -7.5f, 15.0f, "halfway to the damped distance"},
    {0.0f, 0.5f, -1.0f, 10.0, -15.0f, 0.0f, "at the damped distance"},
    {0.0f, 0.5f, -1.0f, 10.0, -20.0f, 0.0f, "within it"},
    {4.0f, 0.0f, -1.0f, 12.0, 0.0f, 15.0f, "half the time gone"},
    {4.0f, 0.0f, -1.0f, 15.0, 0.0f, 0.0f, "all of the time gone"},
    {4.0f, 0.5f, -1.0f, 11.0, -7.5f, 30.0f * 0.75f * 0.5f, "both"},
    // No span to damp over: the angle is gone at once.
    {0.0f, 1.0f, -1.0f, 10.0, 0.0f, 0.0f, "a damp factor of 1"},
    {0.0f, 1.5f, -1.0f, 10.0, 0.0f, 0.0f, "a damp factor above 1"},
    {0.0f, 0.5f, 0.0f, 10.0, 0.0f, 0.0f, "a start on the foe"},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    CMCVQ1DampAngleStrife *pmc = StartStrife(30.0f, 30.0f, c.fTimeDamp, c.fDampFactor);
    // 0 is a tested value of its own, so a negative number marks the cases that keep the measured
    // distance.
    if (c.fInitialDistance >= 0.0f) pmc->mc_fInitialDistance = c.fInitialDistance;
    MoveWalkerTo(Vector3f(0, 0, c.fZ));
    ASSERT_EQ(Step(c.dSeconds), CMR_OK);
    EXPECT_TRUE(SentThrough(Vector3f(0, 0, c.fZ) + TurnAboutUp(Vector3f(0, 0, -30 - c.fZ), c.fDegrees)));
    // The next StartStrife measures its start distance from here; left near the foe, the walker
    // would shift the damped distance of the following case.
    MoveWalkerTo(Vector3f(0, 0, 0));
    mf_pbr->StopMover();
  }
}

TEST_F(VQ1Approach, TheStrifeTurnsAboutThePuppetsOwnUp) {
  StartStrife(30.0f, 30.0f, 0.0f, 0.0f);
  // Rolled a quarter turn about z: its up is -x.
  mf_pen->ap_qvPlacement.q = mthAxisAngleToQuaternion(0.0f, 0.0f, 1.0f, 3.14159265358979323846f / 2.0f);
  // The mover started while the puppet stood upright, so this step must read the puppet's rotation
  // afresh.
  ASSERT_EQ(Step(), CMR_OK);
  const FLOAT a = 30.0f * 3.14159265358979323846f / 180.0f;
  // Turning (0, 0, -30) by 30 degrees about -x lowers the goal to (0, -15, -25.98). A turn about
  // the world's up would give (-15, 0, -25.98) instead.
  EXPECT_TRUE(SentThrough(Vector3f(0, -30 * std::sin(a), -30 * std::cos(a))));
}

TEST_F(VQ1Approach, AParallelRunOnAPuppetThatIsNotLeggedTripsTheGuardAndAsksToBeReplaced) {
  Install(NewMover<CMCVQ1ParallelRandomDistance>());
  // A round of its own, so that the site reports whatever ran before.
  const ULONG ulRound = dbg_ulCodeGuardRound.fetch_add(1);
  const INDEX ctGuards = dbgGetCodeGuardReportCount();
  EXPECT_EQ(Step(), CMR_REPLACE_ME);
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctGuards + 1);
  dbg_ulCodeGuardRound.store(ulRound);
  // The walker was not sent anywhere.
  EXPECT_EQ(mf_pen->en_mtMoveType, MT_NONE);
}

namespace {

// A second walker with its own brain joins the base fixture's, sharing its foe. The inherited
// Step, MoveWalkerTo and SentThrough still act on the base walker, so tests here use StepAt and
// LeggedSentThrough.
class VQ1Parallel : public VQ1Approach {
protected:
  CApwLeggedWalker *pl_pen = nullptr;
  CAicBrain *pl_pbr = nullptr;
  CLeggedPuppetParams *pl_plpp = nullptr;

  void SetUp(void) override {
    VQ1Approach::SetUp();
    pl_pen = new (mdTypeOf<CApwLeggedWalker>()) CApwLeggedWalker;
    wldAddEntity(pl_pen);
    pl_pen->en_pnfNetFlags |= PNF_ALIVE;
    pl_pen->en_bTouchedFloorOnce = TRUE;
    pl_pen->en_fAllowedMovingRange = -1.0f;
    pl_pen->en_fRnd = 0.5f;
    CCharacterBehavior *pcb = new (mdTypeOf<CCharacterBehavior>()) CCharacterBehavior;
    pcb->cb_acsCharacterStates.Add(memNewObject<CCharacterState>());
    pl_pen->en_pcbCharacterBehavior = pcb;
    // Land, by the walker's random number 0.5: 6 m/s turning 360 degrees a
    // second, half a circle in 3 m. Air: no turning at all.
    pl_plpp = new (mdTypeOf<CLeggedPuppetParams>()) CLeggedPuppetParams;
    pl_plpp->lpp_pepLand.pep_fSpeedMin = 4.0f;
    pl_plpp->lpp_pepLand.pep_fSpeedMax = 8.0f;
    pl_plpp->lpp_pepLand.pep_fMovingRotationMin = 240.0f;
    pl_plpp->lpp_pepLand.pep_fMovingRotationMax = 480.0f;
    pl_plpp->lpp_pepAir.pep_fMovingRotationMin = 0.0f;
    pl_plpp->lpp_pepAir.pep_fMovingRotationMax = 0.0f;
    pl_pen->en_pppPuppetParams = pl_plpp;
    pl_pbr = GiveBrain(pl_pen, TRUE);
    CFoeManagerEntity *pfm = pl_pbr->GetFoeManager();
    // The foe manager takes the foe's brain, while the move data filled in StepAt takes the foe
    // entity itself.
    pfm->en_henFoe = mf_penFoe->GetBrain();
    pfm->en_vFoeLastSeenPos = mf_penFoe->GetPlacement().v;
    pfm->en_bFoeSeenOnLastTest = TRUE;
  }
  // A run between the distances at the angle (degrees per metre off the
  // line), started at the origin.
  CMCVQ1ParallelRandomDistance *StartParallel(FLOAT fMinDistance, FLOAT fMaxDistance, FLOAT fAngle) {
    CMCVQ1ParallelRandomDistance *pmc = NewMover<CMCVQ1ParallelRandomDistance>();
    pmc->mc_fMinDistance = fMinDistance;
    pmc->mc_fMaxDistance = fMaxDistance;
    // Equal limits take the draw out of the angle, so a test knows it exactly.
    pmc->mc_fMinAngle = fAngle;
    pmc->mc_fMaxAngle = fAngle;
    pl_pbr->SetMover(pmc, MR_FORCED);
    aiDeleteMover(pmc);
    // The template is gone by now, so the mover is fetched from the brain that runs it.
    pmc = static_cast<CMCVQ1ParallelRandomDistance *>(pl_pbr->en_hmcCharacterMover);
    // This step fixes the start line: from the origin to the foe, so x = 0 along -z.
    EXPECT_EQ(StepAt(Vector3f(0, 0, 0)), CMR_OK);
    return pmc;
  }
  CharacterMoverResult StepAt(const Vector3f &vWalker) {
    pl_pen->lw_qvPlacement.v = vWalker;
    CMoveCharacterData &mcd = pl_pbr->en_mcd;
    // Cleared first, so that nothing from an earlier step carries over; FillActionSelectionData
    // runs after the fields are set.
    mcd = CMoveCharacterData();
    mcd.mcd_henBrain = pl_pbr;
    mcd.mcd_vBrain = vWalker;
    mcd.mcd_fMovePeriod = 0.25f;
    mcd.mcd_henFoe = mf_penFoe;
    mcd.mcd_vLastSeenFoe = mf_penFoe->GetPlacement().v;
    mcd.mcd_bFoeSeenOnLastTest = TRUE;
    pl_pbr->FillActionSelectionData();
    // Reset before the step, so a goal move found afterwards can only come from it.
    pl_pen->en_mtMoveType = MT_NONE;
    pl_pen->en_vLastReachedGoalPoint = Vector3f(1000, 0, 1000);
    return pl_pbr->en_hmcCharacterMover->MoveStep();
  }
  ::testing::AssertionResult LeggedSentThrough(const Vector3f &v) const {
    if (pl_pen->en_mtMoveType != MT_GOAL_POINT || !pl_pen->en_bPassThroughGoalPoint) {
      return ::testing::AssertionFailure() << "the walker was not sent through a point";
    }
    const Vector3f vGoal = pl_pen->en_vGoalPoint;
    // Written as a negated comparison so that a goal with NaN in it fails too.
    if (!(Length(vGoal - v) <= 1e-3f)) {
      return ::testing::AssertionFailure() << "goal (" << vGoal.x << ", " << vGoal.y << ", " << vGoal.z
                                           << ") instead of (" << v.x << ", " << v.y << ", " << v.z << ")";
    }
    return ::testing::AssertionSuccess();
  }
};

}  // namespace

// The angle is divided by the metres off the line, counted as at least 1: 30 degrees at 2 m gives
// 15, at 12 m 2.5 back towards the line, and on the line the full 30. A parallel goal lies the
// whole 30 m start vector ahead, not the remaining 20.
TEST_F(VQ1Parallel, KeepsItsDistanceFromTheStartLineRunningParallelThenRushesIn) {
  // Allowance on land: max(2, 6 x 180 / 360) = 3, so the band is 5 to 8 m.
  const struct {
    Vector3f vWalker;
    FLOAT fAngle;
    Vector3f vDelta;  // from the walker to the goal
    const char *strCase;
  } aCases[] = {
    {Vector3f(0, 0, -10), 30.0f, TurnAboutUp(Vector3f(0, 0, -20), 30.0f), "on the line: out by the full angle"},
    {Vector3f(2, 0, -10), 30.0f, TurnAboutUp(Vector3f(-2, 0, -20), 15.0f), "too near: out by the angle per metre"},
    {Vector3f(6, 0, -10), 30.0f, Vector3f(0, 0, -30), "in the band: parallel"},
    {Vector3f(-8, 0, -10), 30.0f, Vector3f(0, 0, -30), "at the band's far edge"},
    {Vector3f(12, 0, -10), 30.0f, TurnAboutUp(Vector3f(-12, 0, -20), -2.5f), "too far: back by the angle per metre"},
    {Vector3f(0, 0, -10), -30.0f, TurnAboutUp(Vector3f(0, 0, -20), -30.0f), "negative angles turn the other way"},
    {Vector3f(4, 0, -27), 30.0f, TurnAboutUp(Vector3f(-4, 0, -3), 7.5f), "just at the distance from the foe"},
    {Vector3f(3, 0, -27), 30.0f, Vector3f(-3, 0, -3), "nearer: rush in"},
    // The distance from the line is measured in 3D.
    {Vector3f(0, 6, -10), 30.0f, Vector3f(0, 0, -30), "above the line"},
  };
  // The rush begins strictly below the desired 5 m: (4, 0, -27) is exactly 5 m from the foe and
  // still turns, (3, 0, -27) is 4.24 m away and heads straight for it.
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    StartParallel(5.0f, 5.0f, c.fAngle);
    ASSERT_EQ(StepAt(c.vWalker), CMR_OK);
    EXPECT_TRUE(LeggedSentThrough(c.vWalker + c.vDelta));
    pl_pbr->StopMover();
  }
}

TEST_F(VQ1Parallel, AMediumWithoutTurningGetsTheLeastAllowance) {
  // 7.5 m off the line: inside the band on land (allowance 3), beyond it in
  // the air (allowance 2).
  const struct {
    EPuppetPose pp;
    Vector3f vDelta;
  } aCases[] = {
    {PP_STAND, Vector3f(0, 0, -30)},
    {PP_FLY, TurnAboutUp(Vector3f(-7.5f, 0, -20), -4.0f)},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.pp);
    // The pose picks the medium: standing uses the land parameters, flying the air ones. With no
    // turning rate the air allowance falls to 2, so the band ends at 7 m and 7.5 m off the line
    // turns back by 30 / 7.5 = 4 degrees.
    pl_pen->en_ppPuppetPose = c.pp;
    StartParallel(5.0f, 5.0f, 30.0f);
    ASSERT_EQ(StepAt(Vector3f(7.5f, 0, -10)), CMR_OK);
    EXPECT_TRUE(LeggedSentThrough(Vector3f(7.5f, 0, -10) + c.vDelta));
    pl_pbr->StopMover();
  }
  pl_pen->en_ppPuppetPose = PP_STAND;
}

TEST_F(VQ1Parallel, TheDistanceAndAngleAreDrawnFromTheTable) {
  const FLOAT fRnd = 0.375f;
  // The draws are one place later than the strafe's, as r(0) goes to the distance here: r(1) gives
  // the side and r(2) the size, from 10 to 30 degrees.
  const FLOAT fDesired = 4.0f + 4.0f * TableRandom(fRnd, 0);
  const FLOAT fSide = TableRandom(fRnd, 1) > 0.5f ? 1.0f : -1.0f;
  const FLOAT fAngle = (10.0f + TableRandom(fRnd, 2) * 20.0f) * fSide;
  const struct {
    FLOAT fOffLine;
    // Half a metre short of the drawn distance turns outwards; half a metre past it lies within
    // the 3 m allowance and runs parallel. At z = -10 the foe is at least 20 m away, so the rush
    // stays out of it.
    BOOL bTurns;
  } aCases[] = {{fDesired - 0.5f, TRUE}, {fDesired + 0.5f, FALSE}};
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.fOffLine);
    CMCVQ1ParallelRandomDistance *pmc = StartParallel(4.0f, 8.0f, 0.0f);
    // The limits and the random number are changed on the running mover, after its first step, so
    // the next step has to draw from the new values.
    pmc->mc_fMinAngle = -10.0f;
    pmc->mc_fMaxAngle = 30.0f;
    pmc->mc_fRnd = fRnd;
    const Vector3f vWalker(c.fOffLine, 0, -10);
    ASSERT_EQ(StepAt(vWalker), CMR_OK);
    const Vector3f vToFoe = Vector3f(0, 0, -30) - vWalker;
    EXPECT_TRUE(LeggedSentThrough(vWalker + (c.bTurns ? TurnAboutUp(vToFoe, fAngle / std::max(c.fOffLine, 1.0f))
                                                       : Vector3f(0, 0, -30))));
    pl_pbr->StopMover();
  }
}

TEST_F(VQ1Parallel, ALeggedPuppetWithoutLeggedParametersTripsTheGuard) {
  CMCVQ1ParallelRandomDistance *pmc = StartParallel(5.0f, 5.0f, 30.0f);
  ASSERT_NE(pmc, nullptr);
  // The first step passed with legged parameters; swapping them mid-run shows that a later step
  // checks the type again.
  pl_pen->en_pppPuppetParams = new (mdTypeOf<CPuppetParams>()) CPuppetParams;
  const ULONG ulRound = dbg_ulCodeGuardRound.fetch_add(1);
  const INDEX ctGuards = dbgGetCodeGuardReportCount();
  // The same place sends the walker off when its parameters are legged, so the refusal comes from
  // the parameters alone.
  EXPECT_EQ(StepAt(Vector3f(0, 0, -10)), CMR_REPLACE_ME);
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctGuards + 1);
  dbg_ulCodeGuardRound.store(ulRound);
  EXPECT_EQ(pl_pen->en_mtMoveType, MT_NONE);
}
