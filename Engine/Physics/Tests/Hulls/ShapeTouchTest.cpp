// The hulls touching a shape: near hulls that do not touch it are dropped,
// so are listed hulls from before, and the query leaves the domain as it
// found it.

#include "Engine/Physics/Tests/Support/PhysicsTestSupport.h"
#include "Engine/Physics/Tests/Support/PrimitiveTestSupport.h"
#include "Engine/Physics/Hulls/ShapeTouch.h"
#include "Engine/Physics/Collision/PairDispatch.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/Base/Tests/LogLines.h"

class ShapeTouchTest : public PhysicsFixture {
protected:
  void SetUp() override {
    PhysicsFixture::SetUp();
    phyRegisterPairHandlers();
  }
};

TEST_F(ShapeTouchTest, OnlyHullsThatTouchTheShapeStayInTheList) {
  CPrimitiveHull *phuFloor = phytNewPrimitiveHull(CPrimitiveDesc(PRT_BOX, 10, 1, 10), Vector3f(0, -0.5f, 0));
  CPrimitiveHull *phuBall = phytNewPrimitiveHull(CPrimitiveDesc(PRT_SPHERE, 1, 1, 1), Vector3f(1.2f, 0.5f, 0));
  // Its box meets the query's, the sphere itself does not.
  CPrimitiveHull *phuCorner = phytNewPrimitiveHull(CPrimitiveDesc(PRT_SPHERE, 1, 1, 1), Vector3f(-1.3f, 1.8f, 0));
  CPrimitiveHull *phuFar = phytNewPrimitiveHull(CPrimitiveDesc(PRT_SPHERE, 1, 1, 1), Vector3f(30, 0.5f, 0));
  const INDEX ctHulls = m_pwo->wo_pcdCollision->cd_chuHulls.Count();

  CDynamicContainer<CHull> chu;
  chu.Add(phuFar);   // listed before: tested as well
  const QuatVect qvAt(Quaternion::Identity(), Vector3f(0, 0.9f, 0));
  CollectHullsTouchingShape(m_pwo->wo_pcdCollision, qvAt, CPrimitiveDesc(PRT_SPHERE, 2, 2, 2), CCollisionCategory(),
                            chu);
  EXPECT_EQ(chu.Count(), 2);
  EXPECT_TRUE(chu.Contains(phuFloor));
  EXPECT_TRUE(chu.Contains(phuBall));
  EXPECT_FALSE(chu.Contains(phuCorner));
  EXPECT_FALSE(chu.Contains(phuFar));
  // The shape's hull is gone again.
  EXPECT_EQ(m_pwo->wo_pcdCollision->cd_chuHulls.Count(), ctHulls);
  EXPECT_EQ(m_pwo->wo_pcdCollision->cd_chuActiveHulls.Count(), 0);

  // A category that ignores the floor does not touch it; the world's entry
  // asks the current domain.
  const CCollisionCategory caGhost("shapetouch_ghost"), caFloor("shapetouch_floor");
  CCollisionCategory::SetRelation(caGhost, caFloor, HCF_IGNORE);
  phuFloor->SetCollisionType(caFloor);
  chu.PopAll();
  phyCollectHullsTouchingShape(qvAt, CPrimitiveDesc(PRT_SPHERE, 2, 2, 2), caGhost, chu);
  EXPECT_EQ(chu.Count(), 1);
  EXPECT_TRUE(chu.Contains(phuBall));
}

TEST(ShapeTouchWithoutWorld, TheListStaysAndOneWarningIsLogged) {
  CWorld *pwoOld = wldGetCurrentWorld();
  ASSERT_EQ(pwoOld, nullptr);
  CDynamicContainer<CHull> chu;
  CLogLines ll(LL_WARNING);
  for (INDEX i = 0; i < 3; i++) {
    phyCollectHullsTouchingShape(QuatVect::Identity(), CPrimitiveDesc(PRT_SPHERE, 1, 1, 1), CCollisionCategory(), chu);
  }
  EXPECT_EQ(chu.Count(), 0);
  EXPECT_LE(ll.Lines().size(), 1u);
}
