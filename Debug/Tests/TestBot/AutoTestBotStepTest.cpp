// The test bot's step: the first marker of the world information and what
// happens without one, the start on the chain's nearest or shortest-path
// marker, the camera rule, giving up when out of goals or blocked in both
// modes, the stuck detection and leaving the navigation, and the turn step.
#include "Debug/Tests/TestBot/AutoTestBotSupport.h"
#include "Debug/TestBot/AutoTestBotGoalsRecovery.h"
#include "Game/Tests/Support/TestCamera.h"
#include "Engine/World/Simulation/Simulation.h"
#include "Engine/Base/Tests/LogLines.h"
#include <cmath>
#include <limits>

namespace {

class AutoTestBotStep : public AutoTestBotFixture {
protected:
  CAutoTestBotEntity *ats_pbot = nullptr;
  void SetUp(void) override {
    AutoTestBotFixture::SetUp();
    ats_pbot = NewBot();
    ats_pbot->Start();
  }
  BOOL IsPaused(void) { return ecf_game.pi_psimSimulation->sim_bPaused; }
  CBaseGoalInfo *Top(void) { return ats_pbot->GetTopGoal(); }
  static std::string Where(const Vector3f &v) { return CString::FromWorldLocation(v).ConstData(); }
};

const std::string _strAtsNoMarker =
  "Error starting auto test bot: initial auto test bot marker not found. Auto test bot will pause the game.\n";

}  // namespace

TEST_F(AutoTestBotStep, WithoutAFirstMarkerTheBotReportsOncePausesWithAuthorityAndStaysRunning) {
  const struct {
    BOOL bClient, bPaused;
  } acase[] = {{FALSE, TRUE}, {TRUE, FALSE}};
  for (const auto &c : acase) {
    SCOPED_TRACE(c.bClient);
    CGitNetwork net;
    net.gn_bClient = c.bClient;
    netSetNetworkInterface(&net);
    ecf_game.pi_psimSimulation->sim_bPaused = FALSE;
    // A first marker of another kind is none.
    SetFirstMarker(c.bClient ? nullptr : (CEntity *)NewBot());
    CLogLines ll(LL_ERROR);
    ats_pbot->OnStep();
    ats_pbot->OnStep();
    // Said once: the client, after the server, writes nothing.
    EXPECT_EQ(ll.Lines(), c.bClient ? std::vector<std::string>{} : std::vector<std::string>{_strAtsNoMarker});
    EXPECT_EQ(IsPaused(), c.bPaused);
    EXPECT_TRUE(ats_pbot->IsRunning());
    EXPECT_TRUE(Kinds(ats_pbot).empty());
    netSetNetworkInterface(nullptr);
  }
}

// Puppet at the origin; A 6 m ahead, B 10 m above at 1.5 m, C 5 m aside, in
// a loop A, B, C, A: C is nearest in a straight line, B the shortest way
// for a walking puppet (height left out).
TEST_F(AutoTestBotStep, TheStartTakesTheLoopsNearestOrShortestWayMarkerAndLogsTheWorld) {
  const struct {
    BOOL bNavigation;
    ULONG ulFlags;
    INDEX iExpected;
  } acase[] = {{FALSE, 0, 2}, {TRUE, ATB_START_NEAREST_FLAG, 2}, {TRUE, 0, 1}};
  CAutoTestBotMarkerEntity *penA = NewMarker(Vector3f(0, 0, -6));
  CAutoTestBotMarkerEntity *penB = NewMarker(Vector3f(0, 10, 1.5f));
  CAutoTestBotMarkerEntity *penC = NewMarker(Vector3f(5, 0, 0));
  Chain({penA, penB, penC, penA});
  penB->en_ulMarkerFlags = ATBMF_IGNORE_ITEMS;
  penC->en_ulMarkerFlags = ATBMF_IGNORE_ENEMIES;
  CAutoTestBotMarkerEntity *apen[] = {penA, penB, penC};
  SetFirstMarker(penA);
  for (const auto &c : acase) {
    SCOPED_TRACE(testing::Message() << c.bNavigation << " " << c.ulFlags);
    if (c.bNavigation) MakeFlatMesh(1);
    else wldGetNavigationMesh(ecf_pwo)->Clear();
    penA->en_ulFlags = c.ulFlags;
    ats_pbot->Stop();
    ats_pbot->Start();
    CLogLines ll(LL_INFO);
    ats_pbot->OnStep();
    EXPECT_TRUE(ll.Has("Auto test bot started on world: " + std::string(prjGetWorldFileName().ConstData()) + "\n"));
    ASSERT_EQ(Kinds(ats_pbot), (std::vector<ATBGoalKind>{ATBGK_DUMMY, ATBGK_FOLLOW_PATH_MARKERS}));
    EXPECT_EQ(Top()->bgi_henGoalEntity.Get(), apen[c.iExpected]);
    EXPECT_EQ(ats_pbot->GetCurrentMarker(), apen[c.iExpected]);
    EXPECT_EQ(ats_pbot->en_ulMarkerFlags, apen[c.iExpected]->en_ulMarkerFlags);
  }
}

TEST_F(AutoTestBotStep, AChainIsWalkedOnceAndEndsAtAPlainPathMarker) {
  CAutoTestBotMarkerEntity *penA = NewMarker(Vector3f(0, 0, 0));
  CAutoTestBotMarkerEntity *penB = NewMarker(Vector3f(1, 0, 0));
  CPathMarkerEntity *penPlain = new (mdTypeOf<CPathMarkerEntity>()) CPathMarkerEntity;
  wldAddEntity(penPlain);
  CAutoTestBotMarkerEntity *penC = NewMarker(Vector3f(2, 0, 0));
  Chain({penA, penB, penA});
  CStaticStackArray<CAutoTestBotMarkerEntity *> apen;
  CAutoTestBotEntity::CollectChain(penB, apen);
  ASSERT_EQ(apen.Count(), 2);
  EXPECT_EQ(apen[0], penB);
  EXPECT_EQ(apen[1], penA);
  Chain({penB, penPlain, penC});
  CAutoTestBotEntity::CollectChain(penA, apen);
  ASSERT_EQ(apen.Count(), 2);
  EXPECT_EQ(apen[1], penB);
  EXPECT_EQ(penB->GetNextBotMarker(), nullptr);
}

TEST_F(AutoTestBotStep, WhileACameraRunsTheBrainIdlesAndTheBlockedTimerRestarts) {
  CAutoTestBotMarkerEntity *penA = NewMarker(Vector3f(30, 0, 0));
  SetFirstMarker(penA);
  ats_pbot->OnStep();
  CTestCameraEntity *pcam = tstNewTestCamera();
  gi_pwie->SetCamera(pcam);
  SetTime(50.0f);
  ats_pbot->en_tmDummyTimeout = Time{1};
  Brain()->ApplyActions(1, Vector3f(0.5f, 0.25f, 0), Vector3f(1, 0, 1));
  const Vector3f vLook = Brain()->GetLookAngles();
  ats_pbot->OnStep();
  EXPECT_EQ(ats_pbot->en_tmConsideredBlockedAtCurrentMarker.value, CAutoTestBotEntity::TimeIn(60.0f).value);
  EXPECT_EQ(ats_pbot->en_tmDummyTimeout.value, -1);
  // The idle action: no fire button, the brain's own look, no movement.
  EXPECT_EQ(ReceivedFire(), 0);
  EXPECT_EQ(ReceivedLook(), vLook);
  EXPECT_EQ(ReceivedMove(), Vector3f(0, 0, 0));
  // The blocked time passes under the camera without a word.
  SetTime(200.0f);
  CLogLines ll(LL_ERROR);
  ats_pbot->OnStep();
  EXPECT_TRUE(ll.Lines().empty());
  EXPECT_FALSE(IsPaused());
  gi_pwie->SetCamera(nullptr);
}

TEST_F(AutoTestBotStep, OutOfGoalsOrBlockedTheBotPausesInModeOneAndGoesBackToItsMarkerInModeTwo) {
  CAutoTestBotMarkerEntity *penA = NewMarker(Vector3f(30, 0, 0));
  const std::string strBlocked = "Auto test bot (currently at " + Where(Vector3f(0, 0, 0)) +
                                 ") failed to reach the marker (ID = " + std::to_string(penA->en_ulEntityID) + " at " +
                                 Where(Vector3f(30, 0, 0)) + ") for 1.0 minutes so it is considered blocked!\n";
  const std::string strOutOfGoals =
    "Auto test bot didn't finish level but it has run out of goals at " + Where(Vector3f(0, 0, 0)) + ".\n";
  const std::string strTeleport = "Teleporting the bot to current marker (ID = " + std::to_string(penA->en_ulEntityID) +
                                  " at " + Where(Vector3f(30, 0, 0)) + ") and reseting it!\n";
  const struct {
    INDEX iMode;
    BOOL bOutOfGoals;
    std::vector<std::string> astrLines;
    BOOL bPaused;
  } acase[] = {
    {1, FALSE, {strBlocked, "Bot will now pause the game!\n"}, TRUE},
    {1, TRUE, {strOutOfGoals, "Bot will now pause the game!\n"}, TRUE},
    {2, FALSE, {strBlocked, strTeleport}, FALSE},
  };
  SetFirstMarker(penA);
  for (const auto &c : acase) {
    SCOPED_TRACE(testing::Message() << c.iMode << " " << c.bOutOfGoals);
    cht_iAutoTestBot = c.iMode;
    ecf_game.pi_psimSimulation->sim_bPaused = FALSE;
    MovePlayer(Vector3f(0, 0, 0));
    ats_pbot->Stop();
    ats_pbot->Start();
    SetTime(100.0f);
    ats_pbot->OnStep();
    if (c.bOutOfGoals) {
      // The route done: only the dummy goal is left.
      while (ats_pbot->en_cbgiGoalInfoStack.Count() > 1) obDeleteObject(ats_pbot->en_cbgiGoalInfoStack.Pop());
      ats_pbot->OnStep();
      SetTime(100.0f + 119.0f);
      ats_pbot->OnStep();
      SetTime(100.0f + 121.0f);
    } else {
      // Well within the minute nothing is said.
      SetTime(159.0f);
      CLogLines llQuiet(LL_ERROR);
      ats_pbot->OnStep();
      EXPECT_TRUE(llQuiet.Lines().empty());
      SetTime(161.0f);
    }
    CLogLines ll(LL_ERROR);
    ats_pbot->OnStep();
    EXPECT_EQ(ll.Lines(), c.astrLines);
    EXPECT_EQ(IsPaused(), c.bPaused);
    if (c.iMode == 2) {
      ASSERT_EQ(Kinds(ats_pbot), (std::vector<ATBGoalKind>{ATBGK_DUMMY, ATBGK_FOLLOW_PATH_MARKERS}));
      EXPECT_EQ(ats_pbot->GetCurrentMarker(), penA);
      EXPECT_EQ(ats_pbot->en_tmConsideredBlockedAtCurrentMarker.value, CAutoTestBotEntity::TimeIn(60.0f).value);
    }
  }
}

// Level content: a marker whose placement is not finite is no place to go.
TEST_F(AutoTestBotStep, ATeleportToAPlacementThatIsNotFiniteIsRefusedAndTheRouteRestarts) {
  cht_iAutoTestBot = 2;
  CAutoTestBotMarkerEntity *penA = NewMarker(Vector3f(30, 0, 0));
  SetFirstMarker(penA);
  MovePlayer(Vector3f(1, 0, 1));
  SetTime(100.0f);
  ats_pbot->OnStep();
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  penA->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(fNaN, 0, 0)));
  SetTime(161.0f);
  CLogLines ll(LL_ERROR);
  ats_pbot->OnStep();
  EXPECT_EQ(ll.Lines().back(), "Auto test bot cannot teleport to marker (ID = " + std::to_string(penA->en_ulEntityID) +
                                 "): its placement is not finite.\n");
  EXPECT_EQ(atf_ppup->GetPlacement().v, Vector3f(1, 0, 1));
  EXPECT_EQ(Kinds(ats_pbot), (std::vector<ATBGoalKind>{ATBGK_DUMMY, ATBGK_FOLLOW_PATH_MARKERS}));
  EXPECT_FALSE(IsPaused());
}

TEST_F(AutoTestBotStep, ADistanceThatStaysWithinTwoMetresForFiveSecondsPushesOneRecovery) {
  CAutoTestBotMarkerEntity *penA = NewMarker(Vector3f(30, 0, 0));
  SetFirstMarker(penA);
  SetTime(100.0f);
  ats_pbot->OnStep();
  // Moving more than 2 m a step is no being stuck.
  for (INDEX i = 1; i <= 8; i++) {
    SetTime(100.0f + i);
    MovePlayer(Vector3f(2.5f * i, 0, 0));
    ats_pbot->OnStep();
  }
  EXPECT_EQ(Top()->bgi_gkKind, ATBGK_FOLLOW_PATH_MARKERS);
  // Standing there (1.5 m of sway) since 108 s: at 5 s the bot is not stuck,
  // past 5 s it is.
  for (FLOAT fSeconds : {110.0f, 111.0f, 113.0f}) {
    SetTime(fSeconds);
    MovePlayer(Vector3f(20.0f + (fSeconds == 111.0f ? 1.5f : 0.0f), 0, 0));
    ats_pbot->OnStep();
    EXPECT_EQ(Top()->bgi_gkKind, ATBGK_FOLLOW_PATH_MARKERS);
  }
  SetTime(113.5f);
  ats_pbot->OnStep();
  ASSERT_EQ(Top()->bgi_gkKind, ATBGK_RECOVER_FROM_BEING_STUCK);
  EXPECT_EQ(Top()->bgi_vGoalPos, Vector3f(30, 0, 0));
  // Laid out for that point: first 3 m back from it.
  EXPECT_EQ(static_cast<CRecoverFromBeingStuckGoalInfo *>(Top())->bgi_avSubGoals[0], Vector3f(17, 0, 0));
  EXPECT_EQ(ats_pbot->en_fStuckDistanceToGoalPoint, -1.0f);
  // Not again while the recovery is on top.
  SetTime(130.0f);
  ats_pbot->OnStep();
  EXPECT_EQ(Kinds(ats_pbot), (std::vector<ATBGoalKind>{ATBGK_DUMMY, ATBGK_FOLLOW_PATH_MARKERS,
                                                        ATBGK_RECOVER_FROM_BEING_STUCK}));
}

TEST_F(AutoTestBotStep, LeavingTheNavigationPushesARecoveryToTheLastValidPosition) {
  MakeFlatMesh(4);
  CAutoTestBotMarkerEntity *penA = NewMarker(Vector3f(35, 0, 35));
  SetFirstMarker(penA);
  MovePlayer(Vector3f(5, 0, 5));
  ats_pbot->OnStep();
  EXPECT_EQ(ats_pbot->en_vLastValidPos, Vector3f(5, 0, 5));
  MovePlayer(Vector3f(12, 0, 7));
  ats_pbot->OnStep();
  EXPECT_EQ(ats_pbot->en_vLastValidPos, Vector3f(12, 0, 7));
  MovePlayer(Vector3f(500, 0, 500));
  CLogLines ll(LL_INFO);
  ats_pbot->OnStep();
  EXPECT_EQ(ll.Lines(), std::vector<std::string>{"Auto test bot fell outside navigation at location " +
                                                 Where(Vector3f(500, 0, 500)) +
                                                 "! Starting the recovery process!\n"});
  ASSERT_EQ(Top()->bgi_gkKind, ATBGK_RECOVER_NAVIGATION);
  EXPECT_EQ(Top()->bgi_vGoalPos, Vector3f(12, 0, 7));
  ats_pbot->OnStep();
  EXPECT_EQ(Kinds(ats_pbot), (std::vector<ATBGoalKind>{ATBGK_DUMMY, ATBGK_FOLLOW_PATH_MARKERS,
                                                        ATBGK_RECOVER_NAVIGATION}));
  // A marker that ignores the navigation is not checked.
  while (ats_pbot->en_cbgiGoalInfoStack.Count() > 2) obDeleteObject(ats_pbot->en_cbgiGoalInfoStack.Pop());
  ats_pbot->en_ulMarkerFlags = ATBMF_IGNORE_NAVIGATION;
  ats_pbot->OnStep();
  EXPECT_EQ(Top()->bgi_gkKind, ATBGK_FOLLOW_PATH_MARKERS);
}

TEST_F(AutoTestBotStep, AGoalWhoseEntityVanishedIsRemovedAndTheOneBelowResumes) {
  CAutoTestBotMarkerEntity *penA = NewMarker(Vector3f(30, 0, 0));
  SetFirstMarker(penA);
  ats_pbot->OnStep();
  CWitFoePuppet *penTarget = NewPuppet(BA_EVIL);
  CWitEntity *penItem = NewEntity("item", nullptr);
  ats_pbot->PushGoal(ats_pbot->NewCollectItem(atf_ppup, penItem));
  ats_pbot->PushGoal(ats_pbot->NewEliminateTarget(atf_ppup, penTarget));
  // A target gone: the fight ends without suspending anything.
  SetTime(100.0f);
  penTarget->Delete();
  ats_pbot->OnStep();
  EXPECT_EQ(Top()->bgi_gkKind, ATBGK_COLLECT_ITEM);
  EXPECT_EQ(ats_pbot->en_eaSuspendedTargets.Count(), 0);
  EXPECT_FALSE(atbIsDefined(ats_pbot->en_vGoalPoint));
  penItem->Delete();
  ats_pbot->OnStep();
  EXPECT_EQ(Top()->bgi_gkKind, ATBGK_FOLLOW_PATH_MARKERS);
  EXPECT_EQ(ats_pbot->en_eaUnreachableItems.Count(), 0);
  // The marker has priority within 2 m (and is not reached beyond 1 m):
  // fights and items above it go.
  MovePlayer(Vector3f(28.5f, 0, 0));
  ats_pbot->PushGoal(ats_pbot->NewEliminateTarget(atf_ppup, NewPuppet(BA_EVIL)));
  ats_pbot->OnStep();
  EXPECT_EQ(Kinds(ats_pbot), (std::vector<ATBGoalKind>{ATBGK_DUMMY, ATBGK_FOLLOW_PATH_MARKERS}));
}

// The wrap is (-pi, pi]; beyond 0.7 pi the step triples, below 0.02 pi it
// shrinks to 0.3.
TEST(AutoTestBotTurn, TheAngleStepWrapsAndScalesAsTheBotTurns) {
  const FLOAT fPi = 3.14159265f;
  const struct {
    FLOAT fA, fB, fStep, fExpected;
  } acase[] = {
    {0.0f, 1.0f, 0.1f, 0.1f},
    {0.0f, -1.0f, 0.1f, -0.1f},
    {0.0f, 0.05f, 0.1f, 0.03f},           // below 0.02 pi: a step of 0.03
    {0.0f, 0.05f, 1.0f, 0.05f},           // and not past the target
    {0.0f, 2.5f, 0.1f, 0.3f},             // beyond 0.7 pi: tripled
    {3.0f, -3.0f, 0.1f, 3.0f + 0.1f},     // the short way over pi
    {3.1f, -3.1f, 0.5f, -3.1f},           // and wrapped on arrival
    {0.0f, fPi, 0.1f, 0.3f},              // exactly pi turns the positive way
    {0.0f, -fPi, 0.1f, 0.3f},
  };
  for (const auto &c : acase) {
    SCOPED_TRACE(testing::Message() << c.fA << " -> " << c.fB << " by " << c.fStep);
    EXPECT_NEAR(StepAngleTowards(c.fA, c.fB, c.fStep), c.fExpected, 1e-5f);
  }
  const FLOAT fResult = StepAngleTowards(fPi - 0.01f, fPi + 0.5f, 1.0f);
  EXPECT_GT(fResult, -fPi);
  EXPECT_LE(fResult, fPi);
}
