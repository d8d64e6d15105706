// Walking to a goal: straight where the mesh allows, else along a path of
// which the farthest visible of the next three points is taken; a goal
// without a way (or with a mere two-point one) is unreachable; the walk
// slows down near a marker.
#include "Debug/Tests/TestBot/AutoTestBotSupport.h"
#include "Debug/TestBot/AutoTestBotGoalsRoute.h"
#include "Game/AI/Navigation/Paths/PathFindingService.h"
#include "Game/AI/Navigation/Paths/TriangularPathFinder.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Engine/Base/Tests/LogLines.h"
#include <cmath>
#include <limits>

namespace {

class AutoTestBotGoalWalk : public AutoTestBotFixture {
protected:
  CAutoTestBotEntity *agw_pbot = nullptr;
  CBaseGoalInfo *agw_pgi = nullptr;
  void SetUp(void) override {
    AutoTestBotFixture::SetUp();
    agw_pbot = NewBot();
  }
  void TearDown(void) override {
    if (agw_pgi != nullptr) obDeleteObject(agw_pgi);
    AutoTestBotFixture::TearDown();
  }
  // A follow goal of the player towards a marker at the position.
  CBaseGoalInfo *GoalTo(const Vector3f &v) {
    agw_pgi = agw_pbot->NewFollowPathMarkers(atf_ppup, NewMarker(v));
    return agw_pgi;
  }
  BOOL CanWalk(const Vector3f &vFrom, const Vector3f &vTo) {
    return gi_pwie->en_pfsPathFindingService.CanWalkStraight(vFrom, vTo, ATB_NAVIGATION_SEARCH_DISTANCE,
                                                             atbRadiusOf(atf_ppup));
  }
  static std::string Where(const Vector3f &v) { return CString::FromWorldLocation(v).ConstData(); }
};

// 3 x 3 tiles with the middle one cut out: from the first tile to the last
// the way goes round the hole.
const Vector3f _vAgwStart(5, 0, 5), _vAgwGoal(25, 0, 25);

}  // namespace

TEST_F(AutoTestBotGoalWalk, AroundAHoleTheGoalFollowsItsPathToTheFarthestVisibleOfTheNextThreePoints) {
  MakeFlatMesh(3, {4});
  MovePlayer(_vAgwStart);
  CBaseGoalInfo *pgi = GoalTo(_vAgwGoal);
  ASSERT_FALSE(CanWalk(_vAgwStart, _vAgwGoal));
  pgi->Update();
  ASSERT_NE(pgi->bgi_ptpfPathFinder, nullptr);
  EXPECT_TRUE(pgi->IsValid());
  // Along the first row to its end and up the last column: 40 m, not the
  // 28 m of the straight line.
  EXPECT_NEAR(pgi->GetRemainingDistance(), 40.0f, 1e-3f);
  // The path's points lie 5 m apart along the first row; of the first
  // three the farthest is taken.
  EXPECT_EQ(pgi->bgi_iCurrentWaypoint, 2);
  EXPECT_EQ(pgi->GetNextGoalPoint(), Vector3f(15, 0, 5));
  // Walking on along the row the point moves ahead with the owner.
  MovePlayer(Vector3f(14, 0, 5));
  pgi->Update();
  EXPECT_EQ(pgi->bgi_iCurrentWaypoint, 4);
  EXPECT_EQ(pgi->GetNextGoalPoint(), Vector3f(25, 0, 5));
  // Where the goal is in straight reach the path is dropped.
  MovePlayer(Vector3f(25, 0, 8));
  pgi->Update();
  EXPECT_EQ(pgi->bgi_ptpfPathFinder, nullptr);
  EXPECT_EQ(pgi->GetNextGoalPoint(), _vAgwGoal);
}

TEST_F(AutoTestBotGoalWalk, AHiddenWaypointOrABrokenPathPointMakesTheGoalSearchAgainFromWhereTheOwnerIs) {
  MakeFlatMesh(3, {4});
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  const struct {
    const char *strCase;
    Vector3f vOwner;
    BOOL bBrokenPoint;
  } acase[] = {
    // Beside the hole: the row's third point lies behind it.
    {"hidden", Vector3f(5, 0, 18), FALSE},
    {"broken", _vAgwStart, TRUE},
  };
  for (const auto &c : acase) {
    SCOPED_TRACE(c.strCase);
    MovePlayer(_vAgwStart);
    CBaseGoalInfo *pgi = GoalTo(_vAgwGoal);
    pgi->Update();
    ASSERT_NE(pgi->bgi_ptpfPathFinder, nullptr);
    if (c.bBrokenPoint) pgi->bgi_ptpfPathFinder->tpf_avPath[1] = Vector3f(fNaN, 0, 0);
    MovePlayer(c.vOwner);
    if (!c.bBrokenPoint) ASSERT_FALSE(CanWalk(c.vOwner, pgi->GetNextGoalPoint()));
    pgi->Update();
    ASSERT_NE(pgi->bgi_ptpfPathFinder, nullptr);
    EXPECT_EQ(pgi->bgi_ptpfPathFinder->GetPathPoint(0), c.vOwner);
    const Vector3f vNext = pgi->GetNextGoalPoint();
    EXPECT_EQ(vNext, pgi->bgi_ptpfPathFinder->GetPathPoint(pgi->bgi_iCurrentWaypoint));
    EXPECT_TRUE(std::isfinite(vNext.x) && std::isfinite(vNext.z));
    EXPECT_TRUE(CanWalk(c.vOwner, vNext));
    EXPECT_GT(pgi->bgi_iCurrentWaypoint, 0);
    EXPECT_TRUE(pgi->IsValid());
    obDeleteObject(pgi);
    agw_pgi = nullptr;
  }
}

// Level content may lay a marker where no way leads; and the search finds
// two points (start and end in one triangle) only where the straight walk
// is asked for no more.
TEST_F(AutoTestBotGoalWalk, AGoalWithoutAPathOrWithATwoPointPathIsUnreachableUntilItIsResumed) {
  const struct {
    const char *strCase;
    Vector3f vOwner, vGoal;
    BOOL bTwoPoints;
  } acase[] = {
    // The middle column cut out: no way across.
    {"no way", Vector3f(5, 0, 5), Vector3f(25, 0, 5), FALSE},
    // Both in the first triangle of the first tile.
    {"two points", Vector3f(2, 0, 3), Vector3f(3, 0, 2), TRUE},
  };
  MakeFlatMesh(3, {1, 4, 7});
  const CPathFindingService &pfs = gi_pwie->en_pfsPathFindingService;
  for (const auto &c : acase) {
    SCOPED_TRACE(c.strCase);
    MovePlayer(c.vOwner);
    CBaseGoalInfo *pgi = GoalTo(c.vGoal);
    const FLOAT fRadius = atbRadiusOf(atf_ppup);
    CTriangularPathFinder *ptpf = pfs.FindPath(c.vOwner, c.vGoal, ATB_NAVIGATION_SEARCH_DISTANCE, fRadius);
    EXPECT_EQ(ptpf != nullptr ? (INDEX)ptpf->GetPathPointCount() : 0, c.bTwoPoints ? 2 : 0);
    if (ptpf != nullptr) obDeleteObject(ptpf);
    CLogLines ll(LL_INFO);
    // The straight walk passes inside one triangle: the search is asked
    // directly there.
    if (c.bTwoPoints) pgi->FindPath();
    else pgi->Update();
    EXPECT_EQ(ll.Lines(), std::vector<std::string>{"Auto test bot goal (CFollowPathMarkers) is unreachable because "
                                                   "path to location " + Where(c.vGoal) + " from location " +
                                                   Where(c.vOwner) + " could not be found.\n"});
    EXPECT_FALSE(pgi->IsValid());
    EXPECT_EQ(pgi->bgi_ptpfPathFinder, nullptr);
    EXPECT_EQ(pgi->GetRemainingDistance(), 3.0e38f);
    pgi->Resume();
    EXPECT_TRUE(pgi->IsValid());
    EXPECT_FALSE(atbIsDefined(pgi->GetNextGoalPoint()));
    obDeleteObject(pgi);
    agw_pgi = nullptr;
  }
}

TEST_F(AutoTestBotGoalWalk, WithoutNavigationOrWhileTheMarkerIgnoresItTheOwnerWalksStraight) {
  const Vector3f vGoal(3, 7, 4);
  for (BOOL bIgnore : {FALSE, TRUE}) {
    SCOPED_TRACE(bIgnore);
    if (bIgnore) MakeFlatMesh(3, {1, 4, 7});
    MovePlayer(Vector3f(0, 0, 0));
    CBaseGoalInfo *pgi = GoalTo(vGoal);
    // The bot takes the flags of the marker it walks to.
    atbAsMarker(pgi->bgi_henGoalEntity.Get())->en_ulMarkerFlags = bIgnore ? ATBMF_IGNORE_NAVIGATION : 0;
    // A walking puppet's distance leaves the height out.
    EXPECT_FLOAT_EQ(pgi->GetRemainingDistance(), 5.0f);
    pgi->Update();
    EXPECT_EQ(pgi->bgi_ptpfPathFinder, nullptr);
    EXPECT_TRUE(pgi->IsValid());
    EXPECT_EQ(pgi->GetNextGoalPoint(), vGoal);
    obDeleteObject(pgi);
    agw_pgi = nullptr;
  }
}

TEST_F(AutoTestBotGoalWalk, TheGoalsToAMarkerSlowDownNearItAndGoFullSpeedWithoutIt) {
  const struct {
    Vector3f vMarker;
    FLOAT fSpeed;
  } acase[] = {
    {Vector3f(0.5f, 0, 0), 0.3f},   {Vector3f(0, 0, 0.99f), 0.3f}, {Vector3f(1, 0, 0), 0.5f},
    {Vector3f(1.4f, 0, 0), 0.5f},   {Vector3f(1.5f, 0, 0), 0.75f}, {Vector3f(0, 0, -1.9f), 0.75f},
    {Vector3f(2, 0, 0), 1.0f},      {Vector3f(30, 0, 0), 1.0f},
    // A walking puppet's marker speed counts the height.
    {Vector3f(0.5f, 3, 0), 1.0f},
  };
  MovePlayer(Vector3f(0, 0, 0));
  // The three goals that walk up to a marker, by their factories.
  for (INDEX iGoal = 0; iGoal < 3; iGoal++) {
    for (const auto &c : acase) {
      CAutoTestBotMarkerEntity *penMarker = NewMarker(c.vMarker);
      CBaseGoalInfo *pgi = iGoal == 0   ? agw_pbot->NewFollowPathMarkers(atf_ppup, penMarker)
                           : iGoal == 1 ? agw_pbot->NewWaitGoal(atf_ppup, penMarker)
                                        : agw_pbot->NewUseEntityGoal(atf_ppup, penMarker);
      SCOPED_TRACE(testing::Message() << pgi->mdGetDataType()->GetNameText() << " " << c.vMarker.x << " "
                                      << c.vMarker.y << " " << c.vMarker.z);
      EXPECT_FLOAT_EQ(pgi->GetSpeedMultiplier(), c.fSpeed);
      penMarker->Delete();
      EXPECT_FLOAT_EQ(pgi->GetSpeedMultiplier(), 1.0f);
      obDeleteObject(pgi);
    }
  }
  // Other goals keep the full speed whatever the distance.
  CBaseGoalInfo *pgi = atbNewGoal<CTeleportGoalInfo>(agw_pbot, atf_ppup, NewMarker(Vector3f(0.5f, 0, 0)));
  EXPECT_FLOAT_EQ(pgi->GetSpeedMultiplier(), 1.0f);
  obDeleteObject(pgi);
}
