// The route's goals in the bot's step: how a marker counts as reached
// (near, teleported onto, abandoned after a second), the chain moving on
// and ending, the wait before the use, the use by hand and by shooting and
// how it gives up, and the teleport goal.
#include "Debug/Tests/TestBot/AutoTestBotSupport.h"
#include "Debug/TestBot/AutoTestBotGoalsRoute.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Game/Tests/Support/WorldFileRoundTrip.h"
#include "Game/AI/Navigation/Paths/TriangularPathFinder.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <limits>

namespace {

// Something to use: a box of 2 x 2 x 2 m around its placement, usable by
// the player as the test says.
class CAtbTestSwitch : public SBaseEntity {
public:
  QuatVect ats_qvPlacement = QuatVect::Identity();
  ULONG ats_ulManipulation = 0;
  CDataType *mdGetDataType(void) const override;
  void SetPlacement(const QuatVect &qv) override { ats_qvPlacement = qv; }
  void GetPlacement(QuatVect &qv) const override { qv = ats_qvPlacement; }
  void GetBoundingBox(Box3f &box) const override { box = Box3f(-1, 0, -1, 1, 2, 1); }
  ULONG GetManipulationFlags(void) const override { return ats_ulManipulation; }
};

}  // namespace

CDataType *CAtbTestSwitch::mdGetDataType(void) const { return mdTypeOf<CAtbTestSwitch>(); }

namespace {
constexpr SDeclRecord _adrAtbRouteGoalsTest[] = {
  mdStruct<CAtbTestSwitch>("CAtbTestSwitch").Base("SBaseEntity"),
};
}  // namespace
MD_DECLARE_BLOCK("AutoTestBotRouteGoalsTest", "AutoTestBotRouteGoalsTest", _adrAtbRouteGoalsTest);

namespace {

class AutoTestBotRouteGoals : public AutoTestBotFixture {
protected:
  CAutoTestBotEntity *arg_pbot = nullptr;
  void SetUp(void) override {
    AutoTestBotFixture::SetUp();
    arg_pbot = NewBot();
    arg_pbot->Start();
    SetTime(100.0f);
  }
  CBaseGoalInfo *Top(void) { return arg_pbot->GetTopGoal(); }
  void StepAt(FLOAT fSeconds) {
    SetTime(fSeconds);
    arg_pbot->OnStep();
  }
  CAtbTestSwitch *NewSwitch(const Vector3f &v, ULONG ulManipulation) {
    CAtbTestSwitch *pen = new (mdTypeOf<CAtbTestSwitch>()) CAtbTestSwitch;
    wldAddEntity(pen);
    pen->OnCreate(nullptr);
    pen->SetPlacement(QuatVect(Quaternion::Identity(), v));
    pen->ats_ulManipulation = ulManipulation;
    return pen;
  }
  // The player's view ray on the entity from the distance; the usable
  // entity as the view ray would find it.
  void LookAt(CEntity *pen, FLOAT fDistance, CEntity *penUsable) {
    CPlayerBrainEntity *pbr = Brain();
    pbr->en_bEntityHitWithViewRay = pen != nullptr;
    pbr->en_henEntityHitWithViewRay = pen;
    pbr->en_fHitDistanceFromView = fDistance;
    pbr->en_henUsableEntity = penUsable;
  }
  static std::string Where(const Vector3f &v) { return CString::FromWorldLocation(v).ConstData(); }
};

}  // namespace

// A marker 30 m away: near it, teleported onto, or abandoned after one
// second, it counts as reached and the route goes on to the next one. (The
// owner is a puppet of the test: the player of the test world has no body
// for a teleport to move.)
TEST_F(AutoTestBotRouteGoals, AFarMarkerIsReachedOnlyByTeleportOrAfterItsSecondWhenItSaysSo) {
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  const struct {
    const char *strCase;
    ULONG ulFlags;
    BOOL bNotFinite;
    FLOAT fReachedAt;  // -1: not within the test
    Vector3f vOwnerAfter;
  } acase[] = {
    {"plain", 0, FALSE, -1.0f, Vector3f(0, 0, 0)},
    {"teleport", ATBMF_TELEPORT_TO_MARKER, FALSE, 100.0f, Vector3f(30, 0, 0)},
    {"teleport refused", ATBMF_TELEPORT_TO_MARKER, TRUE, 100.0f, Vector3f(0, 0, 0)},
    {"abandon", ATBMF_ABANDON_AFTER_1_SECOND, FALSE, 100.5f, Vector3f(0, 0, 0)},
  };
  for (const auto &c : acase) {
    SCOPED_TRACE(c.strCase);
    CWitFoePuppet *penOwner = NewPuppet(BA_GOOD);
    CAutoTestBotMarkerEntity *penA = NewMarker(Vector3f(30, 0, 0));
    CAutoTestBotMarkerEntity *penB = NewMarker(Vector3f(60, 0, 0));
    Chain({penA, penB});
    CBaseGoalInfo *pgi = arg_pbot->NewFollowPathMarkers(penOwner, penA);
    // On the way to the marker since 99 s; then it says what it says.
    SetTime(99.0f);
    pgi->Update();
    penA->en_ulMarkerFlags = c.ulFlags;
    if (c.bNotFinite) penA->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(fNaN, 0, 0)));
    CLogLines ll(LL_ERROR);
    for (FLOAT fSeconds : {100.0f, 100.5f, 101.5f}) {
      SetTime(fSeconds);
      pgi->Update();
      const BOOL bReached = c.fReachedAt >= 0.0f && fSeconds >= c.fReachedAt;
      EXPECT_EQ(pgi->bgi_henGoalEntity.Get(), bReached ? penB : penA) << fSeconds;
      EXPECT_EQ(arg_pbot->GetCurrentMarker(), bReached ? penB : penA) << fSeconds;
    }
    EXPECT_EQ(PositionOf(penOwner), c.vOwnerAfter);
    EXPECT_EQ(ll.Lines(), c.bNotFinite ? std::vector<std::string>{"Auto test bot cannot teleport to marker (ID = " +
                                                                   std::to_string(penA->en_ulEntityID) +
                                                                   "): its placement is not finite.\n"}
                                       : std::vector<std::string>{});
    obDeleteObject(pgi);
  }
}

// The markers' wait is -1.0 unless set: none. The route moves on at once,
// and a plain path marker next ends it.
TEST_F(AutoTestBotRouteGoals, WithoutWaitOrUseTheChainMovesOnAtOnceAndAPlainPathMarkerEndsIt) {
  CAutoTestBotMarkerProperties *pmpA = nullptr;
  CAutoTestBotMarkerEntity *penA = NewMarker(Vector3f(0, 0, 0), &pmpA);
  ASSERT_EQ(pmpA->ep_fWaitTime, -1.0f);
  CAutoTestBotMarkerEntity *penB = NewMarker(Vector3f(20, 0, 0));
  CPathMarkerEntity *penPlain = new (mdTypeOf<CPathMarkerEntity>()) CPathMarkerEntity;
  wldAddEntity(penPlain);
  CAutoTestBotMarkerEntity *penAfterPlain = NewMarker(Vector3f(20, 0, 0.5f));
  Chain({penA, penB, penPlain, penAfterPlain});
  penB->en_ulMarkerFlags = ATBMF_IGNORE_ITEMS;
  SetFirstMarker(penA);
  MovePlayer(Vector3f(0.5f, 0, 0.5f));
  StepAt(100.0f);
  EXPECT_EQ(Kinds(arg_pbot), (std::vector<ATBGoalKind>{ATBGK_DUMMY, ATBGK_FOLLOW_PATH_MARKERS}));
  EXPECT_EQ(Top()->bgi_henGoalEntity.Get(), penB);
  EXPECT_EQ(arg_pbot->GetCurrentMarker(), penB);
  EXPECT_FALSE(arg_pbot->en_bCurrentMarkerReached);
  EXPECT_EQ(arg_pbot->en_ulMarkerFlags, (ULONG)ATBMF_IGNORE_ITEMS);
  // On the way the marker is not reached; 1 m away (the height left out)
  // it is, and the plain path marker after it ends the route.
  MovePlayer(Vector3f(18.9f, 0, 0));
  StepAt(101.0f);
  EXPECT_EQ(Top()->bgi_henGoalEntity.Get(), penB);
  EXPECT_EQ(arg_pbot->en_vGoalPoint, Vector3f(20, 0, 0));
  MovePlayer(Vector3f(20, 3, 1));
  StepAt(102.0f);
  EXPECT_EQ(Kinds(arg_pbot), (std::vector<ATBGoalKind>{ATBGK_DUMMY}));
  EXPECT_EQ(arg_pbot->GetCurrentMarker(), nullptr);
  EXPECT_FALSE(atbIsDefined(arg_pbot->en_vGoalPoint));
}

// A chapter reset may take the marker away under the goal: said once to
// the code guard, and the route is over.
TEST_F(AutoTestBotRouteGoals, AFollowedMarkerThatVanishedIsReportedOnceAndEndsTheRoute) {
  CAutoTestBotMarkerEntity *penA = NewMarker(Vector3f(30, 0, 0));
  SetFirstMarker(penA);
  StepAt(100.0f);
  ASSERT_EQ(Kinds(arg_pbot), (std::vector<ATBGoalKind>{ATBGK_DUMMY, ATBGK_FOLLOW_PATH_MARKERS}));
  CBaseGoalInfo *pgiOther = arg_pbot->NewFollowPathMarkers(atf_ppup, penA);
  dbgRearmCodeGuardSites();
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  penA->Delete();
  StepAt(100.1f);
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
  EXPECT_EQ(Kinds(arg_pbot), (std::vector<ATBGoalKind>{ATBGK_DUMMY}));
  EXPECT_EQ(arg_pbot->GetCurrentMarker(), nullptr);
  pgiOther->Update();
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
  EXPECT_TRUE(pgiOther->IsCompleted());
  obDeleteObject(pgiOther);
}

TEST_F(AutoTestBotRouteGoals, AMarkerWithAWaitAndAUseEntityIsWaitedOnThenUsedThenLeftForTheNext) {
  CAutoTestBotMarkerProperties *pmpA = nullptr;
  CAutoTestBotMarkerEntity *penA = NewMarker(Vector3f(0, 0, 0), &pmpA);
  CAutoTestBotMarkerEntity *penB = NewMarker(Vector3f(20, 0, 0));
  Chain({penA, penB});
  CAtbTestSwitch *penSwitch = NewSwitch(Vector3f(0, 1, 3), OMF_CAN_BE_USED);
  penA->en_fWaitTime = 1.0f;
  penA->en_henUse = penSwitch;
  SetFirstMarker(penA);
  MovePlayer(Vector3f(0, 0, 0));
  StepAt(100.0f);
  // The wait above the use: it comes first.
  ASSERT_EQ(Kinds(arg_pbot),
            (std::vector<ATBGoalKind>{ATBGK_DUMMY, ATBGK_FOLLOW_PATH_MARKERS, ATBGK_USE_ENTITY, ATBGK_WAIT}));
  EXPECT_EQ(arg_pbot->GetCurrentMarker(), penA);
  EXPECT_TRUE(arg_pbot->en_bCurrentMarkerReached);
  // Standing at the marker the full second, not moving.
  StepAt(100.5f);
  EXPECT_EQ(std::string(Top()->GetDescription()), "Waiting (1.0 s remaining)");
  EXPECT_FALSE(atbIsDefined(arg_pbot->en_vGoalPoint));
  StepAt(101.1f);
  EXPECT_EQ(std::string(Top()->GetDescription()), "Waiting (0.4 s remaining)");
  StepAt(101.4f);
  EXPECT_EQ(Top()->bgi_gkKind, ATBGK_WAIT);
  StepAt(101.6f);
  ASSERT_EQ(Top()->bgi_gkKind, ATBGK_USE_ENTITY);
  // Then beneath the middle of the switch's box, looking at it.
  StepAt(101.7f);
  ASSERT_EQ(Top()->bgi_gkKind, ATBGK_USE_ENTITY);
  EXPECT_EQ(arg_pbot->en_vLookTarget, Vector3f(0, 2, 3));
  EXPECT_EQ(arg_pbot->en_vGoalPoint, Vector3f(0, 0, 3));
  EXPECT_EQ(arg_pbot->GetCurrentMarker(), penA);
  // Once it looks at it from near, it uses it, and the route goes on.
  LookAt(penSwitch, 1.5f, penSwitch);
  StepAt(101.8f);
  EXPECT_TRUE(Brain()->en_bUsedSuccess);
  EXPECT_EQ(Kinds(arg_pbot), (std::vector<ATBGoalKind>{ATBGK_DUMMY, ATBGK_FOLLOW_PATH_MARKERS}));
  StepAt(101.9f);
  EXPECT_EQ(arg_pbot->GetCurrentMarker(), penB);
  EXPECT_FALSE(arg_pbot->en_bCurrentMarkerReached);
  EXPECT_EQ(arg_pbot->en_vGoalPoint, Vector3f(20, 0, 0));
}

TEST_F(AutoTestBotRouteGoals, TheWaitRestartsWhenTheOwnerLeavesTheMarkerAndEndsAtOnceWithoutATime) {
  CAutoTestBotMarkerEntity *penA = NewMarker(Vector3f(0, 0, 0));
  penA->en_fWaitTime = 2.0f;
  CBaseGoalInfo *pgi = arg_pbot->NewWaitGoal(atf_ppup, penA);
  MovePlayer(Vector3f(0, 0, 0.5f));
  for (FLOAT fSeconds : {100.0f, 101.5f}) {
    SetTime(fSeconds);
    pgi->Update();
  }
  EXPECT_EQ(std::string(pgi->GetDescription()), "Waiting (0.5 s remaining)");
  // Pushed away: walking back, the time starts again on arrival.
  MovePlayer(Vector3f(4, 0, 0));
  SetTime(101.6f);
  pgi->Update();
  EXPECT_EQ(pgi->GetNextGoalPoint(), Vector3f(0, 0, 0));
  EXPECT_EQ(std::string(pgi->GetDescription()), "Waiting (2.0 s remaining)");
  MovePlayer(Vector3f(0, 0, 0));
  for (FLOAT fSeconds : {102.0f, 104.0f}) {
    SetTime(fSeconds);
    pgi->Update();
    EXPECT_FALSE(pgi->IsCompleted());
  }
  SetTime(104.1f);
  pgi->Update();
  EXPECT_TRUE(pgi->IsCompleted());
  // A wait that is none, or a marker gone: done at once.
  for (FLOAT fWait : {0.0f, -1.0f, std::numeric_limits<FLOAT>::infinity()}) {
    penA->en_fWaitTime = fWait;
    pgi->Resume();
    EXPECT_TRUE(pgi->IsCompleted()) << fWait;
  }
  penA->en_fWaitTime = 2.0f;
  pgi->Resume();
  EXPECT_FALSE(pgi->IsCompleted());
  penA->Delete();
  EXPECT_TRUE(pgi->IsCompleted());
  obDeleteObject(pgi);
}

TEST_F(AutoTestBotRouteGoals, AUseEndsAtOnceWhenNotUsableAfterTenFailedTriesOrWithoutItsEntity) {
  const std::string strNotUsable = "Auto test bot could not use entity at " + Where(Vector3f(0, 1, 1)) +
                                   ", because it is not usable! This goal is now considered complete.\n";
  const std::string strTries = "Auto test bot tried to use an entity at " + Where(Vector3f(0, 1, 1)) +
                               ", but use has not succeeded event after  10 retries!\n";
  const std::string strInvalid =
    "Auto test bot abandoning use entity goal because entity which should be used is invalid!\n";
  const struct {
    const char *strCase;
    BOOL bUsable, bGone;
    INDEX ctSteps;
    std::vector<std::string> astrLines;
  } acase[] = {
    // The view ray finds nothing usable there.
    {"not usable", FALSE, FALSE, 1, {strNotUsable}},
    // Usable as the view ray sees it, but it never takes the use.
    {"never succeeds", TRUE, FALSE, 10, {strTries}},
    {"gone", TRUE, TRUE, 1, {strInvalid}},
  };
  for (const auto &c : acase) {
    SCOPED_TRACE(c.strCase);
    CAutoTestBotMarkerEntity *penA = NewMarker(Vector3f(0, 0, 0));
    CAtbTestSwitch *penSwitch = NewSwitch(Vector3f(0, 1, 1), 0);
    penA->en_henUse = penSwitch;
    MovePlayer(Vector3f(0.5f, 0, 0));
    CBaseGoalInfo *pgi = arg_pbot->NewUseEntityGoal(atf_ppup, penA);
    LookAt(penSwitch, 1.0f, c.bUsable ? (CEntity *)penSwitch : nullptr);
    if (c.bGone) penSwitch->Delete();
    CLogLines ll(LL_INFO | LL_ERROR);
    INDEX ctSteps = 0;
    while (!pgi->IsCompleted() && ctSteps < 20) {
      pgi->Update();
      ctSteps++;
    }
    EXPECT_EQ(ctSteps, c.ctSteps);
    EXPECT_EQ(ll.Lines(), c.astrLines);
    obDeleteObject(pgi);
  }
  // Too far from the view, or looking at something else: no try counts.
  CAutoTestBotMarkerEntity *penA = NewMarker(Vector3f(0, 0, 0));
  CAtbTestSwitch *penSwitch = NewSwitch(Vector3f(0, 1, 1), 0);
  penA->en_henUse = penSwitch;
  CUseEntityGoalInfo *pgi = static_cast<CUseEntityGoalInfo *>(arg_pbot->NewUseEntityGoal(atf_ppup, penA));
  for (CEntity *penSeen : {(CEntity *)penSwitch, (CEntity *)penA}) {
    LookAt(penSeen, penSeen == penSwitch ? 1.8f : 1.0f, penSwitch);
    for (INDEX i = 0; i < 12; i++) pgi->Update();
    EXPECT_EQ(pgi->en_ctUseTries, 0);
    EXPECT_FALSE(pgi->IsCompleted());
  }
  obDeleteObject(pgi);
}

TEST_F(AutoTestBotRouteGoals, AUseGoalWalksToItsMarkerFirstAndAgainWhenResumed) {
  CAutoTestBotMarkerEntity *penA = NewMarker(Vector3f(10, 0, 0));
  CAutoTestBotMarkerEntity *penAt = NewMarker(Vector3f(12, 5, 0));
  penA->en_henUse = NewSwitch(Vector3f(10, 1, 2), OMF_CAN_BE_USED);
  penA->en_henUsePositionTarget = penAt;
  CBaseGoalInfo *pgi = arg_pbot->NewUseEntityGoal(atf_ppup, penA);
  MovePlayer(Vector3f(0, 0, 0));
  pgi->Update();
  EXPECT_EQ(pgi->GetNextGoalPoint(), Vector3f(10, 0, 0));
  EXPECT_FALSE(atbIsDefined(pgi->GetLookTarget()));
  // At the marker: beneath the use position target, looking at it.
  MovePlayer(Vector3f(10.5f, 0, 0.5f));
  pgi->Update();
  EXPECT_EQ(pgi->GetLookTarget(), Vector3f(12, 5, 0));
  EXPECT_EQ(pgi->GetNextGoalPoint(), Vector3f(12, 3, 0));
  MovePlayer(Vector3f(0, 0, 0));
  pgi->Update();
  EXPECT_EQ(pgi->GetNextGoalPoint(), Vector3f(12, 3, 0));
  pgi->Resume();
  pgi->Update();
  EXPECT_EQ(pgi->GetNextGoalPoint(), Vector3f(10, 0, 0));
  obDeleteObject(pgi);
}

TEST_F(AutoTestBotRouteGoals, AUseByShootingStandsAimsAtTheEntityAndEndsOnceItWasShot) {
  CAutoTestBotMarkerEntity *penA = NewMarker(Vector3f(0, 0, 0));
  penA->en_ulMarkerFlags = ATBMF_SHOOT_USE_ENTITY | ATBMF_IGNORE_ITEMS;
  CAtbTestSwitch *penSwitch = NewSwitch(Vector3f(3, 4, 5), 0);
  penA->en_henUse = penSwitch;
  MovePlayer(Vector3f(0, 0, 0));
  CBaseGoalInfo *pgi = arg_pbot->NewUseEntityGoal(atf_ppup, penA);
  pgi->Update();
  EXPECT_EQ(arg_pbot->en_ulMarkerFlags, (ULONG)(ATBMF_SHOOT_USE_ENTITY | ATBMF_IGNORE_ITEMS));
  EXPECT_FALSE(atbIsDefined(pgi->GetNextGoalPoint()));
  EXPECT_EQ(pgi->GetLookTarget(), Vector3f(3, 4, 5));
  EXPECT_FALSE(pgi->IsCompleted());
  arg_pbot->en_henLastShotEntity = penA;
  pgi->Update();
  EXPECT_FALSE(pgi->IsCompleted());
  arg_pbot->en_henLastShotEntity = penSwitch;
  pgi->Update();
  EXPECT_TRUE(pgi->IsCompleted());
  obDeleteObject(pgi);
}

TEST_F(AutoTestBotRouteGoals, TheTeleportGoalMovesTheOwnerOntoItsEntityAndIsDoneAtOnce) {
  CAutoTestBotMarkerEntity *penTo = NewMarker(Vector3f(7, 1, -3));
  CWitFoePuppet *penOwner = NewPuppet(BA_GOOD);
  CBaseGoalInfo *pgi = atbNewGoal<CTeleportGoalInfo>(arg_pbot, penOwner, penTo);
  EXPECT_TRUE(pgi->IsValid());
  pgi->Update();
  EXPECT_EQ(PositionOf(penOwner), Vector3f(7, 1, -3));
  EXPECT_TRUE(pgi->IsCompleted());
  EXPECT_FALSE(atbIsDefined(pgi->GetNextGoalPoint()));
  EXPECT_EQ(std::string(pgi->GetDescription()), "Teleporting");
  penTo->Delete();
  EXPECT_FALSE(pgi->IsValid());
  obDeleteObject(pgi);
}

// A saved game keeps the bot with its goals: each goal of its class with
// its own members, its entity and its bot; the path is searched again.
TEST_F(AutoTestBotRouteGoals, TheGoalStackIsWrittenAndReadBackWithTheWorld) {
  CWorldFileRoundTrip wfr(ecf_pwo);
  CAutoTestBotMarkerProperties *pmp = new (mdTypeOf<CAutoTestBotMarkerProperties>()) CAutoTestBotMarkerProperties;
  pmp->ep_qvPlacement = QuatVect(Quaternion::Identity(), Vector3f(4, 0, 2));
  CAutoTestBotMarkerEntity *penMarker = wfr.AddEntity<CAutoTestBotMarkerEntity>(pmp, 31);
  CAutoTestBotEntity *pbot =
    wfr.AddEntity<CAutoTestBotEntity>(new (mdTypeOf<CAutoTestBotProperties>()) CAutoTestBotProperties, 32);
  pbot->PushGoal(atbNewGoal<CDummyGoalInfo>(pbot, nullptr, nullptr));
  CFollowPathMarkers *pgiFollow = atbNewGoal<CFollowPathMarkers>(pbot, nullptr, penMarker);
  pgiFollow->en_tmStarted = Time{(SQUAD)7 << 32};
  pgiFollow->bgi_iCurrentWaypoint = 2;
  pgiFollow->bgi_ptpfPathFinder = new (mdTypeOf<CTriangularPathFinder>()) CTriangularPathFinder;
  pbot->PushGoal(pgiFollow);
  CWaitGoalInfo *pgiWait = atbNewGoal<CWaitGoalInfo>(pbot, nullptr, penMarker);
  pgiWait->bgi_tmTimeGoalReached = Time{(SQUAD)9 << 32};
  pgiWait->bgi_bIsReachable = FALSE;
  pbot->PushGoal(pgiWait);
  CUseEntityGoalInfo *pgiUse = atbNewGoal<CUseEntityGoalInfo>(pbot, nullptr, penMarker);
  pgiUse->en_bMoveToMarker = FALSE;
  pgiUse->en_ctUseTries = 3;
  pgiUse->en_vLookTarget = Vector3f(1, 2, 3);
  pbot->PushGoal(pgiUse);
  ASSERT_NE(wfr.ReadBack(), nullptr);
  CAutoTestBotEntity *pbotRead = wfr.FindEntity<CAutoTestBotEntity>();
  CAutoTestBotMarkerEntity *penMarkerRead = wfr.FindEntity<CAutoTestBotMarkerEntity>();
  ASSERT_NE(pbotRead, nullptr);
  ASSERT_NE(penMarkerRead, nullptr);
  ASSERT_EQ(Kinds(pbotRead), (std::vector<ATBGoalKind>{ATBGK_DUMMY, ATBGK_FOLLOW_PATH_MARKERS, ATBGK_WAIT,
                                                       ATBGK_USE_ENTITY}));
  const CDynamicContainer<CBaseGoalInfo> &cgi = pbotRead->en_cbgiGoalInfoStack;
  for (INDEX i = 0; i < cgi.Count(); i++) {
    EXPECT_EQ(cgi[i]->bgi_penBot, pbotRead) << i;
    EXPECT_EQ(cgi[i]->bgi_henGoalEntity.Get(), i == 0 ? nullptr : (CEntity *)penMarkerRead) << i;
  }
  const CFollowPathMarkers *pgiFollowRead = dynamic_cast<const CFollowPathMarkers *>(cgi[1]);
  ASSERT_NE(pgiFollowRead, nullptr);
  EXPECT_EQ(pgiFollowRead->en_tmStarted.value, (SQUAD)7 << 32);
  EXPECT_EQ(pgiFollowRead->bgi_vGoalPos, Vector3f(4, 0, 2));
  EXPECT_EQ(pgiFollowRead->bgi_iCurrentWaypoint, 2);
  EXPECT_EQ(pgiFollowRead->bgi_ptpfPathFinder, nullptr);
  const CWaitGoalInfo *pgiWaitRead = dynamic_cast<const CWaitGoalInfo *>(cgi[2]);
  ASSERT_NE(pgiWaitRead, nullptr);
  EXPECT_EQ(pgiWaitRead->bgi_tmTimeGoalReached.value, (SQUAD)9 << 32);
  EXPECT_FALSE(pgiWaitRead->bgi_bIsReachable);
  const CUseEntityGoalInfo *pgiUseRead = dynamic_cast<const CUseEntityGoalInfo *>(cgi[3]);
  ASSERT_NE(pgiUseRead, nullptr);
  EXPECT_FALSE(pgiUseRead->en_bMoveToMarker);
  EXPECT_FALSE(pgiUseRead->en_bDone);
  EXPECT_EQ(pgiUseRead->en_ctUseTries, 3);
  EXPECT_EQ(pgiUseRead->en_vLookTarget, Vector3f(1, 2, 3));
}
