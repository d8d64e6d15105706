// The hulls touching a sphere: the precise shapes decide, not their boxes;
// the query leaves nothing of itself in the world, needs a world, and
// refuses a radius that is no length.

#include "Engine/World/Queries/HullsInSphere.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/Physics/Domains/CollisionDomain.h"
#include "Engine/Physics/Collision/CollisionJob.h"
#include "Engine/Physics/Collision/BuiltinColliders.h"
#include "Engine/Base/Tests/LogLines.h"
#include "ScriptLua/Interface/ScriptInterface.h"
#include <gtest/gtest.h>
#include <cmath>
#include <limits>

namespace {

// Gives each test an empty current world without scripts, and colliders for the primitive shapes.
// Tests place hulls with Hull() and query through the current world.
class HullsInSphereTest : public ::testing::Test {
protected:
  CWorld *m_pwo = nullptr;
  // Set only if this fixture started the colliders, so that TearDown does not clear ones that were
  // there before.
  BOOL m_bRegistered = FALSE;

  void SetUp() override {
    if (phyGetCollider(mdTypeOf<CPrimitiveHull>(), mdTypeOf<CPrimitiveHull>()) == nullptr) {
      svcStartBuiltinColliders();
      m_bRegistered = TRUE;
    }
    // A world without scripts.
    scrSetInterfaceFactory([]() -> CScriptInterface * { return nullptr; });
    m_pwo = new (mdTypeOf<CWorld>()) CWorld;
    wldSetCurrentWorld(m_pwo, FALSE);
  }
  void TearDown() override {
    // The hulls go while the world is still held, since this list belongs to the world's collision
    // domain. The loop reads the count afresh each time, because a deletion takes hulls out of the
    // list.
    CDynamicContainer<CHull> &chu = m_pwo->wo_pcdCollision->cd_chuHulls;
    while (chu.Count() > 0) chu[chu.Count() - 1]->DeleteSubtree();
    wldSetCurrentWorld(nullptr, FALSE);
    scrSetInterfaceFactory(nullptr);
    if (m_bRegistered) phyClearColliders();
  }
  // vSize holds full extents, not half ones: a box of size 1 reaches 0.5 from its centre, and a
  // capsule of size {1, 4, 1} is 4 high with its caps included.
  CPrimitiveHull *Hull(PrimitiveType prt, const Vector3f &vSize, const Vector3f &vPosition) {
    CPrimitiveHull *phu = new (mdTypeOf<CPrimitiveHull>()) CPrimitiveHull;
    phu->SetShape(CPrimitiveDesc(prt, vSize.x, vSize.y, vSize.z));
    phu->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), vPosition));
    phu->Activate();
    return phu;
  }
  // Uses a fresh list for each query, so a hull found earlier cannot count as found now.
  static BOOL Finds(const Vector3f &vAt, FLOAT fRadius, CHull *phu) {
    CDynamicContainer<CHull> chu;
    wldCollectHullsInSphere(vAt, fRadius, chu);
    return chu.Contains(phu);
  }
};

}  // namespace

// Each shape once, with the sphere of radius 1.5 at the origin.
TEST_F(HullsInSphereTest, TheShapesDecideNotTheirBoxes) {
  struct SCase {
    const char *strWhat;
    PrimitiveType prt;
    Vector3f vSize, vPosition;
    bool bFound;
  };
  // Worked distances from the origin, against 1.5: the box face at 1.9 is 1.4 away and at 2.1 it
  // is 1.6. The box corner at 1.4 lies at (0.9, 0.9), about 1.27 away; at 1.7 it lies at (1.2,
  // 1.2), about 1.70 away. The sphere at (1.5, 1.5) is about 2.12 - 0.5 = 1.62 away, although the
  // corner of its box is only about 1.41 away.
  const SCase acs[] = {
      {"box face inside", PRT_BOX, {1, 1, 1}, {1.9f, 0, 0}, true},
      {"box face outside", PRT_BOX, {1, 1, 1}, {2.1f, 0, 0}, false},
      {"box corner inside", PRT_BOX, {1, 1, 1}, {1.4f, 1.4f, 0}, true},
      {"box corner only by its box", PRT_BOX, {1, 1, 1}, {1.7f, 1.7f, 0}, false},
      {"sphere near", PRT_SPHERE, {1, 1, 1}, {1.9f, 0, 0}, true},
      {"sphere far", PRT_SPHERE, {1, 1, 1}, {30, 0, 0}, false},
      {"sphere only by its box", PRT_SPHERE, {1, 1, 1}, {1.5f, 1.5f, 0}, false},
      {"capsule side inside", PRT_CAPSULE, {1, 4, 1}, {1.9f, 0, 0}, true},
      {"capsule side outside", PRT_CAPSULE, {1, 4, 1}, {2.1f, 0, 0}, false},
      {"capsule cap inside", PRT_CAPSULE, {1, 4, 1}, {1.0f, 3.0f, 0}, true},
      {"capsule cap only by its box", PRT_CAPSULE, {1, 4, 1}, {1.2f, 3.2f, 0}, false},
      {"box holding the sphere", PRT_BOX, {20, 20, 20}, {3, 0, 0}, true},
      {"sphere inside the sphere", PRT_SPHERE, {0.5f, 0.5f, 0.5f}, {0.2f, 0.1f, 0}, true},
  };
  for (const SCase &cs : acs) {
    CPrimitiveHull *phu = Hull(cs.prt, cs.vSize, cs.vPosition);
    EXPECT_EQ(Finds(Vector3f(0, 0, 0), 1.5f, phu), cs.bFound) << cs.strWhat;
    // Removed before the next case, so each shape is tested alone in the world.
    phu->DeleteSubtree();
  }
}

// A sphere of radius 1 (diameter 2) 3 m away along x touches at the edge.
TEST_F(HullsInSphereTest, AtTheEdgeAMillimetreDecides) {
  CPrimitiveHull *phuBall = Hull(PRT_SPHERE, {2, 2, 2}, {3, 0, 0});
  CPrimitiveHull *phuBox = Hull(PRT_BOX, {2, 2, 2}, {0, -3, 0});
  // Both hulls have their nearest point at 3 - 1 = 2, so a radius of 2.01 reaches 0.01 past it and
  // 1.99 stops 0.01 short.
  EXPECT_TRUE(Finds(Vector3f(0, 0, 0), 2.01f, phuBall));
  EXPECT_FALSE(Finds(Vector3f(0, 0, 0), 1.99f, phuBall));
  EXPECT_TRUE(Finds(Vector3f(0, 0, 0), 2.01f, phuBox));
  EXPECT_FALSE(Finds(Vector3f(0, 0, 0), 1.99f, phuBox));
}

TEST_F(HullsInSphereTest, AllTouchingHullsAndNothingOfTheQueryItself) {
  // The floor's top is at y = 0 and the query sphere reaches down to 0.9 - 1.0 = -0.1, so they
  // touch. The ball's centre is about 1.26 from the query's centre, which leaves a gap of about
  // 0.76 after its radius of 0.5. The third hull, at x = 8, is out of reach.
  CPrimitiveHull *phuFloor = Hull(PRT_BOX, {10, 1, 10}, {0, -0.5f, 0});
  CPrimitiveHull *phuBall = Hull(PRT_SPHERE, {1, 1, 1}, {1.2f, 0.5f, 0});
  Hull(PRT_SPHERE, {1, 1, 1}, {8, 0.5f, 0});
  CCollisionDomain *pcd = m_pwo->wo_pcdCollision;
  // Both counts are taken before the query, as the baseline that the checks after it compare with.
  const INDEX ctHulls = pcd->cd_chuHulls.Count();
  CDynamicContainer<CHull> chuNear;
  wldFindHullsNearBox(chuNear, Box3f(-3, -3, -3, 3, 3, 3));
  const INDEX ctNear = chuNear.Count();

  CDynamicContainer<CHull> chu;
  chu.Add(phuFloor);  // what the list held goes
  chu.Add(phuFloor);
  wldCollectHullsInSphere(Vector3f(0, 0.9f, 0), 1.0f, chu);
  EXPECT_EQ(chu.Count(), 2);
  EXPECT_TRUE(chu.Contains(phuFloor));
  EXPECT_TRUE(chu.Contains(phuBall));

  // The sphere's own hull left the domain, its grid and its active list.
  EXPECT_EQ(pcd->cd_chuHulls.Count(), ctHulls);
  // The count expected is zero although Hull() activates its hulls, so an entry here could only
  // come from the query.
  EXPECT_EQ(pcd->cd_chuActiveHulls.Count(), 0);
  // Emptied so that the count below belongs to the second lookup alone.
  chuNear.PopAll();
  wldFindHullsNearBox(chuNear, Box3f(-3, -3, -3, 3, 3, 3));
  EXPECT_EQ(chuNear.Count(), ctNear);
}

TEST_F(HullsInSphereTest, RadiusZeroFindsWhatHoldsThePoint) {
  CPrimitiveHull *phuBox = Hull(PRT_BOX, {2, 2, 2}, {0, 0, 0});
  CPrimitiveHull *phuAside = Hull(PRT_BOX, {2, 2, 2}, {3, 0, 0});
  CDynamicContainer<CHull> chu;
  // Zero is a valid radius, unlike the negative ones refused below. The point lies within phuBox,
  // which spans -1 to 1, and 1.5 short of phuAside, which starts at x = 2.
  wldCollectHullsInSphere(Vector3f(0.5f, 0.5f, 0.5f), 0.0f, chu);
  EXPECT_TRUE(chu.Contains(phuBox));
  EXPECT_FALSE(chu.Contains(phuAside));
}

// A sphere that is no sphere finds nothing and says so, even one around
// every hull.
TEST_F(HullsInSphereTest, ASphereThatIsNotFiniteOrHasANegativeRadiusFindsNothing) {
  CPrimitiveHull *phuBox = Hull(PRT_BOX, {2, 2, 2}, {0, 0, 0});
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN(), fInf = std::numeric_limits<FLOAT>::infinity();
  struct SCase {
    Vector3f vAt;
    FLOAT fRadius;
  };
  const SCase acs[] = {
      {{0, 0, 0}, -0.1f}, {{0, 0, 0}, fNaN}, {{0, 0, 0}, fInf},
      {{0, 0, 0}, 3e38f},  // its diameter overflows
      {{fNaN, 0, 0}, 1}, {{0, fInf, 0}, 1}, {{0, 0, -fInf}, 1},
  };
  for (const SCase &cs : acs) {
    // A new log for each case, so the check below means exactly one warning for each refused call.
    CLogLines ll(LL_WARNING);
    CDynamicContainer<CHull> chu;
    // The list starts with a hull in it, so a count of zero also shows that a refused query still
    // empties the list.
    chu.Add(phuBox);
    wldCollectHullsInSphere(cs.vAt, cs.fRadius, chu);
    EXPECT_EQ(chu.Count(), 0) << cs.fRadius << " at " << cs.vAt.x << " " << cs.vAt.y << " " << cs.vAt.z;
    EXPECT_EQ(ll.Lines().size(), 1u) << cs.fRadius;
  }
}

// A huge radius reaches every hull without the grid running off its ends.
TEST_F(HullsInSphereTest, AHugeRadiusFindsEveryHull) {
  CPrimitiveHull *phuNear = Hull(PRT_BOX, {1, 1, 1}, {0, 0, 0});
  CPrimitiveHull *phuFar = Hull(PRT_SPHERE, {1, 1, 1}, {5000, 20, -5000});
  CPrimitiveHull *phuPole = Hull(PRT_CAPSULE, {1, 3, 1}, {-300, 0, 40});
  CDynamicContainer<CHull> chu;
  // The three queries share one list, and the count stays 3 only because each call drops the
  // earlier result. From 1e20 on, the square of the radius no longer fits in single precision.
  for (FLOAT fRadius : {1e5f, 1e20f, 1e30f}) {
    wldCollectHullsInSphere(Vector3f(0, 0, 0), fRadius, chu);
    EXPECT_EQ(chu.Count(), 3) << fRadius;
    EXPECT_TRUE(chu.Contains(phuNear) && chu.Contains(phuFar) && chu.Contains(phuPole)) << fRadius;
  }
}

// Runs without the fixture, so no world is current. A missing world gives an empty result without
// any warning or error, unlike a bad radius.
TEST(HullsInSphereWithoutWorld, NothingIsFound) {
  ASSERT_EQ(wldGetCurrentWorld(), nullptr);
  CLogLines ll(LL_WARNING | LL_ERROR);
  CDynamicContainer<CHull> chu;
  wldCollectHullsInSphere(Vector3f(0, 0, 0), 2.0f, chu);
  EXPECT_EQ(chu.Count(), 0);
  EXPECT_TRUE(ll.Lines().empty());
}
