// A legged monster with a character behaviour read from its ".cb" file
// stands off its foe and answers its periodic decision with an action list
// that starts with a local move to its left. The move waits, then runs the
// monster to a goal the move's time away with the action's pose and
// readiness, its strafing bits and its look ahead, waits again and ends:
// the monster is in its default state with what it had before, and the
// list goes on with its next action. Everything runs as in a level: the
// foe is found by the foe manager and the legs are the physics'.
#include "Game/Tests/PuppetKinds/Legged/World/LeggedWalkWorld.h"
#include "Game/Tests/AI/Scenarios/StateAreaBehavior.h"
#include "Game/Tests/Support/WrittenResourceFile.h"
#include "Game/AI/Behaviors/Actions/BAFlow.h"
#include "Game/AI/Behaviors/Actions/BALocalMove.h"
#include "Game/AI/Behaviors/Actions/BAPuppetState.h"
#include "Game/AI/Behaviors/CharacterBehavior.h"
#include "Game/AI/Brains/CharacterBrainEntity.h"
#include "Game/AI/Movers/Navigation/NavigationMovers.h"
#include "Game/PuppetKinds/Legged/LeggedPuppetProperties.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Base/Curves/Graph.h"
#include "Engine/Base/Curves/GraphKinds.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include <cmath>
#include <string>
#include <gtest/gtest.h>

namespace {

constexpr const char *LMS_BEHAVIOR_FILE = "Temp/LocalMoveScenario/Sidestepper.cb";
// The monster stands this far along +x from its foe at the origin, so that
// the way to the foe is -x and its left is +z.
constexpr FLOAT LMS_FOE_DISTANCE = 8.0f;
constexpr FLOAT LMS_WAIT_BEFORE = 0.25f;
constexpr FLOAT LMS_MOVING_TIME = 1.0f;
constexpr FLOAT LMS_WAIT_AFTER = 0.25f;
// The walkers' land speed (the legged parameters' default).
constexpr FLOAT LMS_SPEED = 6.0f;
constexpr FLOAT LMS_MOST_SECONDS = 10.0f;
constexpr ULONG LMS_STRAFING = MA_CANSTRAFEH | MA_CANMOVEBACKWARD;

struct SLocalMoveCase {
  const char *lmc_strCase;
  BOOL lmc_bForcePose;
  MovingAnimationPose lmc_mapPose;
  MovingAnimationReadiness lmc_marReadiness;
  BOOL lmc_bDisableStrafing;
  BOOL lmc_bLookAhead;
  EPuppetPose lmc_ppDuring;
  // How much of the way to the goal the monster makes in the move's time,
  // and how far it strays from the straight way (metres).
  FLOAT lmc_fShareOfTheWay;
  FLOAT lmc_fMostDrift;
};

// What one local move of the monster did, step by step.
struct SLocalMoveTrace {
  FLOAT lmt_tmEntered = -1.0f;
  FLOAT lmt_tmGoalSet = -1.0f;
  FLOAT lmt_tmLeft = -1.0f;
  Vector3f lmt_vStart{0, 0, 0};
  Vector3f lmt_vGoal{0, 0, 0};
  Vector3f lmt_vEnd{0, 0, 0};
  INDEX lmt_ctMovingSteps = 0;
  INDEX lmt_ctPoseSteps = 0;
  INDEX lmt_ctReadinessSteps = 0;
  INDEX lmt_ctLookAheadSteps = 0;
  INDEX lmt_ctStrafingSteps = 0;
  FLOAT lmt_fMostDriftX = 0.0f;
};

class LocalMoveScenario : public LeggedWalkWorldFixture, public testing::WithParamInterface<SLocalMoveCase> {
protected:
  void SetUp(void) override {
    LeggedWalkWorldFixture::SetUp();
    RegisterClass("CFoeManagerEntity", "CFoeManagerProperties", 9431);
    RegisterClass("CCharacterBrainEntity", "CCharacterBrainProperties", 9432);
    RegisterClass("CThinkPointOscilatorEntity", "CThinkPointOscilatorProperties", 9433);
    RegisterClass("CGBActionListBehaviorEntity", "CGBActionListBehaviorProperties", 9434);
    RegisterClass("CGBALocalMoveBehaviorEntity", "CGBALocalMoveBehaviorProperties", 9435);
  }
  void TearDown(void) override {
    LeggedWalkWorldFixture::TearDown();
    CExceptionContext ec;
    if (filFileExists(LMS_BEHAVIOR_FILE)) filDeleteFile_t(ec, LMS_BEHAVIOR_FILE);
  }

  // Evil; "FoeAssigned" changes the state to "Sidestep", whose land area of
  // 100 m stands still and answers "Action" (about every half second) with
  // the list: the local move of the case, then the emotion "Brave".
  static Ptr<CCharacterBehavior> WriteBehavior(const SLocalMoveCase &c) {
    const SStateAreaBehavior sab =
      tstNewStateAreaBehavior("Sidestep", "Stand", new (mdTypeOf<CMCDontMove>()) CMCDontMove);
    CCharacterBehavior *pcb = sab.sab_pcb;
    CCustomBehaviorArea *pcba = sab.sab_pcba;
    grDeleteGraph(pcba->cba_pgrActionFrequencyOverAreaRatio);
    pcba->cba_pgrActionFrequencyOverAreaRatio = grNewGraph<CValueGraph>(0.5f);

    SBAList *pbal = new (mdTypeOf<SBAList>()) SBAList;
    pbal->bal_strName = "Sidestep";
    CBALocalMove *pbaMove = new (mdTypeOf<CBALocalMove>()) CBALocalMove;
    pbaMove->balm_fHeading = 90.0f;
    pbaMove->balm_fFwdVelocityRatio = 1.0f;
    pbaMove->balm_bForcePose = c.lmc_bForcePose;
    pbaMove->balm_mapPose = c.lmc_mapPose;
    pbaMove->balm_bForceReadiness = TRUE;
    pbaMove->balm_marReadiness = c.lmc_marReadiness;
    pbaMove->balm_bDisableStrafing = c.lmc_bDisableStrafing;
    pbaMove->balm_bLookAhead = c.lmc_bLookAhead;
    pbaMove->balm_fWaitBeforeMove = LMS_WAIT_BEFORE;
    pbaMove->balm_fAutoOffTime = LMS_MOVING_TIME;
    pbaMove->balm_fWaitAfterMove = LMS_WAIT_AFTER;
    pbal->bal_abaActions.Add(pbaMove);
    CBAEmotion *pbaEmotion = new (mdTypeOf<CBAEmotion>()) CBAEmotion;
    pbaEmotion->bae_ceEmotion = CE_BRAVE;
    pbal->bal_abaActions.Add(pbaEmotion);
    CBehaviorActionList &balAction = pcba->cba_mhAIMomentHandler.caimh_amhMomentHandlers.Push();
    balAction.bal_idMoment = IDENT("Action");
    balAction.bal_abaActions.Add(pbal);

    Ptr<CResource> pres(pcb);
    return Ptr<CCharacterBehavior>(dynamic_cast<CCharacterBehavior *>(tstWriteResourceFile(LMS_BEHAVIOR_FILE, pres).Get()));
  }

  // The monster with its character brain placed before the world boots it,
  // as for ordinary characters.
  CLeggedCharacterEntity *NewMonster(const Ptr<CCharacterBehavior> &pcb) {
    CLeggedCharacterProperties *ppr =
      NewLeggedProperties<CLeggedCharacterProperties>(Vector3f(LMS_FOE_DISTANCE, LWW_STANDING_Y, 0));
    ppr->ep_pcbCharacterBehavior = pcb;
    ppr->ep_fReflexMin = ppr->ep_fReflexMax = 0.0f;
    CLeggedCharacterEntity *pen = CreateOf<CLeggedCharacterEntity>(ppr);
    CCharacterBrainProperties *pbp = new (mdTypeOf<CCharacterBrainProperties>()) CCharacterBrainProperties;
    pbp->SetPlacement(PlacementOf(pen));
    CCharacterBrainEntity *pbr = dynamic_cast<CCharacterBrainEntity *>(pbp->CreateEntity());
    obDeleteObject(pbp);
    if (pbr == nullptr) return nullptr;
    pen->SetBrain(pbr);
    pen->en_henDefaultBrain = pbr;
    pen->OnBoot();
    return pen;
  }

  static FLOAT Seconds(void) { return timToSeconds(prjGetCurrentTime()); }

  // Steps until the monster's first local move has ended, noting what the
  // move did; ends the steps early when no move comes or one never ends.
  SLocalMoveTrace TraceFirstLocalMove(CLeggedCharacterEntity *pen, const SLocalMoveCase &c, ULONG ulAbilities) {
    SLocalMoveTrace t;
    const INDEX ctMostSteps = (INDEX)(LMS_MOST_SECONDS / LWW_TICK);
    for (INDEX i = 0; i < ctMostSteps; i++) {
      const Vector3f vBefore = PlacementOf(pen).v;
      Steps(1);
      const Vector3f vNow = PlacementOf(pen).v;
      if (t.lmt_tmEntered < 0.0f) {
        if (pen->en_psState != PS_LOCAL_MOVE) continue;
        t.lmt_tmEntered = Seconds();
        t.lmt_vStart = vBefore;
      }
      if (pen->en_psState != PS_LOCAL_MOVE) {
        t.lmt_tmLeft = Seconds();
        t.lmt_vEnd = vNow;
        break;
      }
      if (t.lmt_tmGoalSet < 0.0f && pen->en_mtMoveType == MT_GOAL_POINT) {
        t.lmt_tmGoalSet = Seconds();
        t.lmt_vGoal = pen->en_vGoalPoint;
      }
      if (t.lmt_tmGoalSet < 0.0f) continue;
      // The steps of the move itself, before its wait after it.
      if (pen->en_pbaLocalMove == nullptr) continue;
      t.lmt_ctMovingSteps++;
      if (pen->en_ppPuppetPose == c.lmc_ppDuring) t.lmt_ctPoseSteps++;
      if (pen->en_mad.mad_marReadiness == c.lmc_marReadiness) t.lmt_ctReadinessSteps++;
      if (pen->en_bLookAhead == c.lmc_bLookAhead) t.lmt_ctLookAheadSteps++;
      const ULONG ulStrafing = c.lmc_bDisableStrafing ? (ulAbilities & ~LMS_STRAFING) : ulAbilities;
      if (pen->en_maMoveAbilities == ulStrafing) t.lmt_ctStrafingSteps++;
      t.lmt_fMostDriftX = std::max(t.lmt_fMostDriftX, std::fabs(vNow.x - t.lmt_vStart.x));
    }
    return t;
  }
};

TEST_P(LocalMoveScenario, ALeggedMonsterMovesToItsGoalWithTheActionsPoseAndReadinessAndEndsTheState) {
  const SLocalMoveCase &c = GetParam();
  Ptr<CCharacterBehavior> pcb = WriteBehavior(c);
  ASSERT_NE(pcb.Get(), nullptr);
  CGenericLeggedPuppetEntity *penFoe =
    NewLegged<CGenericLeggedPuppetEntity>(NewLeggedProperties<CGenericLeggedPuppetProperties>(Vector3f(0, LWW_STANDING_Y, 0)));
  penFoe->en_baAlignment = BA_GOOD;
  // Puppets of one kind are never foes; the walkers share their parameters.
  penFoe->en_idPuppet = IDENT("Player");
  CLeggedCharacterEntity *pen = NewMonster(pcb);
  ASSERT_NE(pen, nullptr);
  CBrainEntity *pbr = pen->GetBrain();
  const ULONG ulAbilities = pen->en_maMoveAbilities;
  ASSERT_EQ(ulAbilities & LMS_STRAFING, LMS_STRAFING);

  const SLocalMoveTrace t = TraceFirstLocalMove(pen, c, ulAbilities);
  ASSERT_GE(t.lmt_tmEntered, 0.0f) << "no local move";
  ASSERT_GE(t.lmt_tmLeft, 0.0f) << "the local move never ended";
  EXPECT_EQ(pbr->GetFoeManager()->en_henFoe.Get(), penFoe->GetBrain());
  ASSERT_GE(t.lmt_tmGoalSet, 0.0f);
  // The wait before the move, the move, the wait after it: each phase is a
  // think, which runs in a step of its own, so each may end up to a step
  // late.
  const FLOAT fBefore = t.lmt_tmGoalSet - t.lmt_tmEntered;
  EXPECT_GE(fBefore, LMS_WAIT_BEFORE - 0.001f);
  EXPECT_LE(fBefore, LMS_WAIT_BEFORE + 2 * LWW_TICK + 0.001f);
  const FLOAT fWhole = t.lmt_tmLeft - t.lmt_tmEntered;
  EXPECT_GE(fWhole, LMS_WAIT_BEFORE + LMS_MOVING_TIME + LMS_WAIT_AFTER - 0.001f);
  EXPECT_LE(fWhole, LMS_WAIT_BEFORE + LMS_MOVING_TIME + LMS_WAIT_AFTER + 4 * LWW_TICK + 0.001f);

  // The goal: the move's time at full speed to the left of the way to the
  // foe, from where the monster stood.
  const Vector3f vToGoal = t.lmt_vGoal - t.lmt_vStart;
  EXPECT_NEAR(vToGoal.x, 0.0f, 0.05f);
  EXPECT_NEAR(vToGoal.z, LMS_SPEED * LMS_MOVING_TIME, 0.05f);
  // It went there, as far as its pose and its turning let it in the time.
  const Vector3f vMoved = t.lmt_vEnd - t.lmt_vStart;
  EXPECT_NEAR(vMoved.z, vToGoal.z * c.lmc_fShareOfTheWay, 0.5f);
  EXPECT_LT(t.lmt_fMostDriftX, c.lmc_fMostDrift);

  // All along the move: the action's pose, readiness, look ahead and
  // strafing bits (the first steps of the move turn into the pose).
  ASSERT_GT(t.lmt_ctMovingSteps, 90);
  EXPECT_GE(t.lmt_ctPoseSteps, t.lmt_ctMovingSteps - 5);
  EXPECT_EQ(t.lmt_ctReadinessSteps, t.lmt_ctMovingSteps);
  EXPECT_EQ(t.lmt_ctLookAheadSteps, t.lmt_ctMovingSteps);
  EXPECT_EQ(t.lmt_ctStrafingSteps, t.lmt_ctMovingSteps);

  // Out of the state, with everything given back.
  EXPECT_EQ(pen->en_psState, PS_DEFAULT);
  EXPECT_EQ(pen->en_pbaLocalMove, nullptr);
  EXPECT_EQ(pen->en_mapDesiredPose, MAP_INVALID);
  EXPECT_EQ(pen->en_marDesiredReadiness, MAR_INVALID);
  EXPECT_FALSE(pen->en_bLookAhead);
  EXPECT_EQ(pen->en_maMoveAbilities, ulAbilities);
  EXPECT_EQ(pen->en_fSpeedMultiplier, 1.0f);
  EXPECT_EQ(pen->en_mtMoveType, MT_NONE);
  // The list went on with its next action, and the monster stands up.
  EXPECT_EQ(pen->en_ceCharacterEmotion, CE_BRAVE);
  Steps(20);
  EXPECT_EQ(pen->en_ppPuppetPose, PP_STAND);
}

// Crouched at half speed and without strafing, the monster first turns
// from its foe to where it goes, walking a bend towards the foe: less than
// half of the way. Standing and strafing it runs there straight. A monster
// with a foe is ready of itself; the second move makes it not.
INSTANTIATE_TEST_SUITE_P(
  Moves, LocalMoveScenario,
  testing::Values(SLocalMoveCase{"crouching", TRUE, MAP_CROUCH, MAR_READY, TRUE, TRUE, PP_CROUCH, 0.4f, 1.0f},
                  SLocalMoveCase{"standing", FALSE, MAP_STAND, MAR_NOT_READY, FALSE, FALSE, PP_STAND, 1.0f, 0.3f}),
  [](const testing::TestParamInfo<SLocalMoveCase> &info) { return std::string(info.param.lmc_strCase); });

}  // namespace
