// The recovery goals: a stuck puppet steps back at most 3 m (less where
// the mesh ends), aside at most 3 m to the freer side and forward past the
// obstacle, facing it all the way, each sub-goal in twice its walking time;
// a puppet off the mesh walks straight back and is teleported there once
// 1 s plus 1/7 s a metre have passed. A saved game keeps these goals and
// the fight and collect goals with their members.
#include "Debug/Tests/TestBot/AutoTestBotSupport.h"
#include "Debug/TestBot/AutoTestBotGoalsRecovery.h"
#include "Debug/TestBot/AutoTestBotGoalsFight.h"
#include "Game/Tests/Support/WorldFileRoundTrip.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Base/Math/Algebra/Euler.h"

// The player's speed setting of the console.
extern FLOAT plr_fSpeedOverride;

namespace {

class AutoTestBotRecoveryGoals : public AutoTestBotFixture {
protected:
  CAutoTestBotEntity *arg_pbot = nullptr;
  FLOAT arg_fSavedSpeed = 0.0f;

  void SetUp(void) override {
    AutoTestBotFixture::SetUp();
    arg_pbot = NewBot();
    arg_fSavedSpeed = plr_fSpeedOverride;
    // 2 m a second: each sub-goal has its distance in seconds.
    plr_fSpeedOverride = 2.0f;
  }
  void TearDown(void) override {
    plr_fSpeedOverride = arg_fSavedSpeed;
    AutoTestBotFixture::TearDown();
  }
  CRecoverFromBeingStuckGoalInfo *NewStuckGoal(const Vector3f &vGoalPoint) {
    CRecoverFromBeingStuckGoalInfo *pgi = arg_pbot->NewRecoverFromBeingStuck(atf_ppup);
    pgi->SetUp(vGoalPoint);
    return pgi;
  }
  static void ExpectNear(const Vector3f &v, const Vector3f &vExpected) {
    EXPECT_NEAR(v.x, vExpected.x, 1e-4f);
    EXPECT_NEAR(v.y, vExpected.y, 1e-4f);
    EXPECT_NEAR(v.z, vExpected.z, 1e-4f);
  }
  CBaseGoalInfo *Top(void) { return arg_pbot->GetTopGoal(); }
  static std::string Where(const Vector3f &v) { return CString::FromWorldLocation(v).ConstData(); }
};

}  // namespace

// The mesh's near edges are at x = 0 and z = 0.
TEST_F(AutoTestBotRecoveryGoals, TheStuckRecoveryStepsBackAsideToTheFreerSideAndForward) {
  const struct {
    const char *strCase;
    BOOL bNavigation;
    Vector3f vOwner, vGoal;
    Vector3f avExpected[3];
  } acase[] = {
    // Ahead is -z: backwards +z, the side axis +x.
    {"no navigation", FALSE, {20, 0, 20}, {20, 5, 10}, {{20, 0, 23}, {23, 0, 23}, {23, 0, 18}}},
    // Ahead +x, the side axis +z: 1 m of room behind -z, so +z.
    {"more room along the side axis", TRUE, {6, 0, 1}, {16, 0, 1}, {{3, 0, 1}, {3, 0, 4}, {8, 0, 4}}},
    // Ahead -x, the side axis -z with 1 m of room: the other way.
    {"more room against it", TRUE, {14, 0, 1}, {4, 0, 1}, {{17, 0, 1}, {17, 0, 4}, {12, 0, 4}}},
    // 1.5 m to the edge behind: back 1.5 m onto the edge, aside as much
    // room either way (against the side axis then), 3.5 m forward.
    {"the edge behind", TRUE, {1.5f, 0, 20}, {11.5f, 0, 20}, {{0, 0, 20}, {0, 0, 17}, {3.5f, 0, 17}}},
  };
  SetTime(100.0f);
  for (const auto &c : acase) {
    SCOPED_TRACE(c.strCase);
    if (c.bNavigation) MakeFlatMesh(4);
    else wldGetNavigationMesh(ecf_pwo)->Clear();
    MovePlayer(c.vOwner);
    CRecoverFromBeingStuckGoalInfo *pgi = NewStuckGoal(c.vGoal);
    for (INDEX i = 0; i < 3; i++) ExpectNear(pgi->bgi_avSubGoals[i], c.avExpected[i]);
    EXPECT_EQ(pgi->bgi_iCurrentSubgoal, 0);
    ExpectNear(pgi->GetNextGoalPoint(), c.avExpected[0]);
    // Facing the obstacle from the eye (a walking puppet: level).
    const Vector3f vAhead = Normalize(Vector3f(c.vGoal.x - c.vOwner.x, 0, c.vGoal.z - c.vOwner.z));
    ExpectNear(pgi->bgi_vFixedLookDirection, vAhead);
    ExpectNear(pgi->GetLookTarget(), atbGoalEye(atf_ppup) + vAhead);
    // Twice the step back at 2 m/s.
    const FLOAT fBack = Length(c.avExpected[0] - c.vOwner);
    EXPECT_EQ(pgi->bgi_tmSubGoalExpireTime.value, CAutoTestBotEntity::TimeIn(fBack).value);
    EXPECT_FALSE(pgi->UsesStuckDetection());
    obDeleteObject(pgi);
  }
}

TEST_F(AutoTestBotRecoveryGoals, EachSubGoalEndsWhenReachedOrWhenItsTimeIsOutAndTheThirdEndsTheGoal) {
  MovePlayer(Vector3f(20, 0, 20));
  SetTime(100.0f);
  CRecoverFromBeingStuckGoalInfo *pgi = NewStuckGoal(Vector3f(20, 0, 10));
  // Sub-goals (20, 0, 23), (23, 0, 23), (23, 0, 18); 3 s for the first.
  SetTime(102.9f);
  pgi->Update();
  EXPECT_EQ(pgi->bgi_iCurrentSubgoal, 0);
  // Within 1 m (the height left out): the next, 3 m away, in 3 s.
  MovePlayer(Vector3f(20, 4, 22.1f));
  pgi->Update();
  EXPECT_EQ(pgi->bgi_iCurrentSubgoal, 1);
  EXPECT_NEAR(timToSeconds(pgi->bgi_tmSubGoalExpireTime - prjGetCurrentTime()),
              Length(Vector3f(23, 0, 23) - Vector3f(20, 0, 22.1f)), 1e-4f);
  ExpectNear(pgi->GetNextGoalPoint(), Vector3f(23, 0, 23));
  // Not reached, but out of time.
  SetTime(106.5f);
  pgi->Update();
  EXPECT_EQ(pgi->bgi_iCurrentSubgoal, 2);
  EXPECT_FALSE(pgi->IsCompleted());
  MovePlayer(Vector3f(23, 0, 18.5f));
  pgi->Update();
  EXPECT_EQ(pgi->bgi_iCurrentSubgoal, -1);
  EXPECT_TRUE(pgi->IsCompleted());
  EXPECT_FALSE(atbIsDefined(pgi->GetNextGoalPoint()));
  obDeleteObject(pgi);
}

// The mesh ends at x = 40; the puppet stands 10 m beyond it, 15 m from its
// last place on the mesh: 1 s + 15/7 s.
TEST_F(AutoTestBotRecoveryGoals, OffTheMeshThePuppetWalksBackAndIsTeleportedOnceItsTimeIsOut) {
  MakeFlatMesh(4);
  CAutoTestBotMarkerEntity *penA = NewMarker(Vector3f(5, 0, 5));
  penA->en_ulMarkerFlags = ATBMF_IGNORE_ENEMIES | ATBMF_IGNORE_ITEMS;
  SetFirstMarker(penA);
  arg_pbot->Start();
  MovePlayer(Vector3f(35, 0, 20));
  SetTime(99.0f);
  arg_pbot->OnStep();
  ASSERT_EQ(arg_pbot->en_vLastValidPos, Vector3f(35, 0, 20));
  const Quaternion qTurned = mthAnglesToQuaternion(Vector3f(1.0f, 0, 0));
  atf_ppup->SetPlacement(QuatVect(qTurned, Vector3f(50, 0, 20)));
  SetTime(100.0f);
  arg_pbot->OnStep();
  ASSERT_EQ(Top()->bgi_gkKind, ATBGK_RECOVER_NAVIGATION);
  auto *pgi = static_cast<CRecoverNavigationGoalInfo *>(Top());
  EXPECT_EQ(pgi->bgi_tmForceEndTime.value, CAutoTestBotEntity::TimeIn(1.0f + 15.0f / 7.0f).value);
  // Straight back, no path searched off the mesh.
  EXPECT_EQ(arg_pbot->en_vGoalPoint, Vector3f(35, 0, 20));
  EXPECT_EQ(pgi->bgi_ptpfPathFinder, nullptr);
  SetTime(103.1f);
  CLogLines ll(LL_INFO);
  arg_pbot->OnStep();
  EXPECT_TRUE(ll.Take().empty());
  ASSERT_EQ(Top()->bgi_gkKind, ATBGK_RECOVER_NAVIGATION);
  SetTime(103.2f);
  arg_pbot->OnStep();
  EXPECT_EQ(ll.Lines(), std::vector<std::string>{"Auto test bot was stuck outside of navigation for too long, "
                                                 "teleporting it back to last valid position " +
                                                 Where(Vector3f(35, 0, 20)) + "!\n"});
  EXPECT_EQ(atf_ppup->GetPlacement().v, Vector3f(35, 0, 20));
  EXPECT_EQ(atf_ppup->GetPlacement().q, qTurned);
  // Back on the mesh the goal is done.
  EXPECT_EQ(Kinds(arg_pbot), (std::vector<ATBGoalKind>{ATBGK_DUMMY, ATBGK_FOLLOW_PATH_MARKERS}));
}

TEST_F(AutoTestBotRecoveryGoals, WalkingBackOntoTheMeshEndsTheRecoveryAndAResumeRestartsItsTime) {
  MakeFlatMesh(4);
  SetTime(100.0f);
  MovePlayer(Vector3f(50, 0, 20));
  CBaseGoalInfo *pgiBase = arg_pbot->NewRecoverNavigationGoal(atf_ppup, nullptr);
  auto *pgi = static_cast<CRecoverNavigationGoalInfo *>(pgiBase);
  pgi->bgi_vGoalPos = Vector3f(35, 0, 20);
  pgi->Update();
  EXPECT_TRUE(pgi->bgi_tmForceEndTime.value != -1);
  EXPECT_EQ(pgi->GetNextGoalPoint(), Vector3f(35, 0, 20));
  EXPECT_FALSE(pgi->IsCompleted());
  EXPECT_FALSE(pgi->UsesStuckDetection());
  pgi->Resume();
  EXPECT_EQ(pgi->bgi_tmForceEndTime.value, -1);
  // Over the mesh again, within the search distance of its height.
  MovePlayer(Vector3f(39, 3, 20));
  EXPECT_TRUE(pgi->IsCompleted());
  obDeleteObject(pgi);
}

// A saved game keeps the fight, collect and recovery goals with their own
// members.
TEST_F(AutoTestBotRecoveryGoals, TheFightCollectAndRecoveryGoalsAreWrittenAndReadBackWithTheWorld) {
  CWorldFileRoundTrip wfr(ecf_pwo);
  CAutoTestBotMarkerProperties *pmp = new (mdTypeOf<CAutoTestBotMarkerProperties>()) CAutoTestBotMarkerProperties;
  pmp->ep_qvPlacement = QuatVect(Quaternion::Identity(), Vector3f(4, 0, 2));
  CAutoTestBotMarkerEntity *penGoal = wfr.AddEntity<CAutoTestBotMarkerEntity>(pmp, 41);
  CAutoTestBotEntity *pbot =
    wfr.AddEntity<CAutoTestBotEntity>(new (mdTypeOf<CAutoTestBotProperties>()) CAutoTestBotProperties, 42);
  pbot->PushGoal(atbNewGoal<CDummyGoalInfo>(pbot, nullptr, nullptr));
  CEliminateTarget *pgiFight = atbNewGoal<CEliminateTarget>(pbot, nullptr, penGoal);
  pgiFight->bhi_slLastTargetHealth = 55;
  pgiFight->bgi_tmLastTargetHealthChange = Time{(SQUAD)3 << 32};
  pgiFight->bgi_acsdCircleStrafeDirection = ACSD_LEFT;
  pbot->PushGoal(pgiFight);
  CCollectItem *pgiItem = atbNewGoal<CCollectItem>(pbot, nullptr, penGoal);
  pgiItem->bgi_tmBecomesInvalid = Time{(SQUAD)11 << 32};
  pbot->PushGoal(pgiItem);
  CRecoverFromBeingStuckGoalInfo *pgiStuck = atbNewGoal<CRecoverFromBeingStuckGoalInfo>(pbot, nullptr, nullptr);
  pgiStuck->bgi_tmSubGoalExpireTime = Time{(SQUAD)13 << 32};
  pgiStuck->bgi_avSubGoals[0] = Vector3f(1, 2, 3);
  pgiStuck->bgi_avSubGoals[1] = Vector3f(4, 5, 6);
  pgiStuck->bgi_avSubGoals[2] = Vector3f(7, 8, 9);
  pgiStuck->bgi_iCurrentSubgoal = 2;
  pgiStuck->bgi_vFixedLookDirection = Vector3f(0, 0, -1);
  pbot->PushGoal(pgiStuck);
  CRecoverNavigationGoalInfo *pgiBack = atbNewGoal<CRecoverNavigationGoalInfo>(pbot, nullptr, nullptr);
  pgiBack->bgi_vGoalPos = Vector3f(-5, 0, 5);
  pgiBack->bgi_tmForceEndTime = Time{(SQUAD)17 << 32};
  pbot->PushGoal(pgiBack);
  ASSERT_NE(wfr.ReadBack(), nullptr);
  CAutoTestBotEntity *pbotRead = wfr.FindEntity<CAutoTestBotEntity>();
  ASSERT_NE(pbotRead, nullptr);
  ASSERT_EQ(Kinds(pbotRead), (std::vector<ATBGoalKind>{ATBGK_DUMMY, ATBGK_ELIMINATE_TARGET, ATBGK_COLLECT_ITEM,
                                                       ATBGK_RECOVER_FROM_BEING_STUCK, ATBGK_RECOVER_NAVIGATION}));
  const CDynamicContainer<CBaseGoalInfo> &cgi = pbotRead->en_cbgiGoalInfoStack;
  const auto *pgiFightRead = dynamic_cast<const CEliminateTarget *>(cgi[1]);
  ASSERT_NE(pgiFightRead, nullptr);
  EXPECT_EQ(pgiFightRead->bhi_slLastTargetHealth, 55);
  EXPECT_EQ(pgiFightRead->bgi_tmLastTargetHealthChange.value, (SQUAD)3 << 32);
  EXPECT_EQ(pgiFightRead->bgi_acsdCircleStrafeDirection, ACSD_LEFT);
  EXPECT_EQ(pgiFightRead->bgi_henGoalEntity.Get(), wfr.FindEntity<CAutoTestBotMarkerEntity>());
  const auto *pgiItemRead = dynamic_cast<const CCollectItem *>(cgi[2]);
  ASSERT_NE(pgiItemRead, nullptr);
  EXPECT_EQ(pgiItemRead->bgi_tmBecomesInvalid.value, (SQUAD)11 << 32);
  const auto *pgiStuckRead = dynamic_cast<const CRecoverFromBeingStuckGoalInfo *>(cgi[3]);
  ASSERT_NE(pgiStuckRead, nullptr);
  EXPECT_EQ(pgiStuckRead->bgi_tmSubGoalExpireTime.value, (SQUAD)13 << 32);
  EXPECT_EQ(pgiStuckRead->bgi_avSubGoals[0], Vector3f(1, 2, 3));
  EXPECT_EQ(pgiStuckRead->bgi_avSubGoals[1], Vector3f(4, 5, 6));
  EXPECT_EQ(pgiStuckRead->bgi_avSubGoals[2], Vector3f(7, 8, 9));
  EXPECT_EQ(pgiStuckRead->bgi_iCurrentSubgoal, 2);
  EXPECT_EQ(pgiStuckRead->bgi_vFixedLookDirection, Vector3f(0, 0, -1));
  const auto *pgiBackRead = dynamic_cast<const CRecoverNavigationGoalInfo *>(cgi[4]);
  ASSERT_NE(pgiBackRead, nullptr);
  EXPECT_EQ(pgiBackRead->bgi_vGoalPos, Vector3f(-5, 0, 5));
  EXPECT_EQ(pgiBackRead->bgi_tmForceEndTime.value, (SQUAD)17 << 32);
  for (INDEX i = 0; i < cgi.Count(); i++) EXPECT_EQ(cgi[i]->bgi_penBot, pbotRead) << i;
}

// Level content may leave a last valid position far off: the time before
// the teleport stays within a day, which the clock holds.
TEST_F(AutoTestBotRecoveryGoals, TheTimeBeforeTheTeleportBackIsAtMostADay) {
  const struct {
    FLOAT fDistance, fSeconds;
  } acase[] = {{14.0f, 3.0f}, {7.0f * 86400.0f, 86400.0f}, {1e30f, 86400.0f}};
  SetTime(100.0f);
  MovePlayer(Vector3f(0, 0, 0));
  for (const auto &c : acase) {
    SCOPED_TRACE(c.fDistance);
    auto *pgi = static_cast<CRecoverNavigationGoalInfo *>(arg_pbot->NewRecoverNavigationGoal(atf_ppup, nullptr));
    pgi->bgi_vGoalPos = Vector3f(c.fDistance, 0, 0);
    pgi->Update();
    EXPECT_EQ(pgi->bgi_tmForceEndTime.value, CAutoTestBotEntity::TimeIn(c.fSeconds).value);
    obDeleteObject(pgi);
  }
}
