// The box query on the current world's collision domain: which grid nodes it
// visits, that every hull comes once, and that it needs a world.

#include "Engine/Physics/Tests/Support/PhysicsTestHull.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include <set>
#include <vector>

namespace {

std::multiset<CHull *> FoundNear(const Box3f &box) {
  CDynamicContainer<CHull> chu;
  wldFindHullsNearBox(chu, box);
  std::multiset<CHull *> set;
  for (INDEX i = 0; i < chu.Count(); i++) set.insert(chu[i]);
  return set;
}

}  // namespace

TEST(FindHullsNearBox, WithoutAWorldNothingIsFound) {
  ASSERT_EQ(wldGetCurrentWorld(), nullptr);
  EXPECT_TRUE(FoundNear(Box3f(-10, -10, -10, 10, 10, 10)).empty());
  EXPECT_TRUE(FoundNear(Box3f(1, 1, 1, -1, -1, -1)).empty());
}

// A grid of 4 levels over 16 m: cells of 1 m at the deepest level.
class FindHullsNearBoxTest : public PhysicsWorldFixture {
protected:
  std::vector<CPhyTestHull *> m_aphu;

  void SetUp() override {
    PhysicsWorldFixture::SetUp();
    m_pcd->cd_pcgCollisionGrid->Setup(4, 16.0f);
  }
  void TearDown() override {
    for (CPhyTestHull *phu : m_aphu) obDeleteObject(phu);
    PhysicsWorldFixture::TearDown();
  }
  CPhyTestHull *Hull(const Vector3f &v, const Vector3f &vHalf) {
    m_aphu.push_back(AddHull(v, vHalf));
    return m_aphu.back();
  }
};

TEST_F(FindHullsNearBoxTest, EachHullOnceAndNothingForABoxEmptyOnAnyAxis) {
  // Over four cells of the deepest level.
  CPhyTestHull *phuWide = Hull(Vector3f(3, 0, 3), Vector3f(0.4f, 1, 0.4f));
  CPhyTestHull *phuFar = Hull(Vector3f(-6.5f, 0, -6.5f), Vector3f(0.2f, 1, 0.2f));
  EXPECT_GT(phuWide->hu_ix1, phuWide->hu_ix0);
  EXPECT_GT(phuWide->hu_iy1, phuWide->hu_iy0);
  EXPECT_EQ(FoundNear(Box3f(2, 0, 2, 4, 0, 4)), std::multiset<CHull *>{phuWide});
  EXPECT_EQ(FoundNear(Box3f(-8, 0, -8, 8, 0, 8)), (std::multiset<CHull *>{phuWide, phuFar}));
  // Empty on x, on y or on z: nothing.
  EXPECT_TRUE(FoundNear(Box3f(4, 0, 2, 2, 0, 4)).empty());
  EXPECT_TRUE(FoundNear(Box3f(2, 1, 2, 4, 0, 4)).empty());
  EXPECT_TRUE(FoundNear(Box3f(2, 0, 4, 4, 0, 2)).empty());
}

TEST_F(FindHullsNearBoxTest, ARectangleTouchingANodesCentreLineVisitsBothSides) {
  // In the first cell on each side of the root's centre line x = 0.
  CPhyTestHull *phuLow = Hull(Vector3f(-0.5f, 0, 0.5f), Vector3f(0.2f, 1, 0.2f));
  CPhyTestHull *phuHigh = Hull(Vector3f(0.5f, 0, 0.5f), Vector3f(0.2f, 1, 0.2f));
  // Up to the line: both sides' nodes, though the high hull's box is away.
  EXPECT_EQ(FoundNear(Box3f(-2, 0, 0, 0, 0, 1)), (std::multiset<CHull *>{phuLow, phuHigh}));
  EXPECT_EQ(FoundNear(Box3f(0, 0, 0, 2, 0, 1)), (std::multiset<CHull *>{phuLow, phuHigh}));
  // Short of it: one side only.
  EXPECT_EQ(FoundNear(Box3f(-2, 0, 0, -0.01f, 0, 1)), std::multiset<CHull *>{phuLow});
  EXPECT_EQ(FoundNear(Box3f(0.01f, 0, 0, 2, 0, 1)), std::multiset<CHull *>{phuHigh});
}

TEST_F(FindHullsNearBoxTest, ABoxBeyondTheSquareFindsTheHullsOfTheBorderNodesOnItsSide) {
  // Hulls beyond the square are linked in its border cells.
  CPhyTestHull *phuBeyond = Hull(Vector3f(20, 0, 0.5f), Vector3f(0.2f, 1, 0.2f));
  CPhyTestHull *phuInside = Hull(Vector3f(-3, 0, 0.5f), Vector3f(0.2f, 1, 0.2f));
  EXPECT_EQ(FoundNear(Box3f(19, 0, 0, 21, 0, 1)), std::multiset<CHull *>{phuBeyond});
  EXPECT_EQ(FoundNear(Box3f(-30, 0, 0, -20, 0, 1)), std::multiset<CHull *>{});
  EXPECT_EQ(FoundNear(Box3f(-30, 0, -30, 30, 0, 30)), (std::multiset<CHull *>{phuBeyond, phuInside}));
}
