// The collision grid: the level and cells of a box, links and nodes from
// their free stacks, moves that touch only the difference, freeing empty
// branches, and the near-box query.

#include "Engine/Physics/Tests/Support/PhysicsTestHull.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include <cmath>
#include <limits>
#include <set>

// A grid of its own with 4 levels over 16 m (cells of 1 m at level 4), and
// test hulls that are in no domain.
class CollisionGridTest : public ::testing::Test {
protected:
  CCollisionGrid m_cg;
  std::vector<CPhyTestHull *> m_aphu;

  void SetUp() override {
    phytDeclareTypes();
    m_cg.Setup(4, 16.0f);
  }
  void TearDown() override {
    for (CPhyTestHull *phu : m_aphu) obDeleteObject(phu);
  }
  CPhyTestHull *Hull(const Vector3f &v, const Vector3f &vHalf) {
    m_aphu.push_back(phytNewHull(v, vHalf));
    return m_aphu.back();
  }
  // The links of a cell's node, or -1 when the node is missing.
  INDEX CountLinks(INDEX ix, INDEX iz, INDEX iLevel) {
    INDEX iNode = 0;
    for (INDEX iBit = iLevel - 1; iBit >= 0; iBit--) {
      iNode = m_cg.cgd_agndNodes[iNode].gnd_aiChild[(((iz >> iBit) & 1) << 1) | ((ix >> iBit) & 1)];
      if (iNode == -1) return -1;
    }
    INDEX ct = 0;
    for (INDEX i = m_cg.cgd_agndNodes[iNode].gnd_iFirstLink; i != -1; i = m_cg.cgd_aglnkLinks[i].glnk_iNextLink) ct++;
    return ct;
  }
};

namespace {

struct SCells {
  INDEX ix0, ix1, iz0, iz1, iLevel;
};

SCells CellsOf(const CCollisionGrid &cg, const Box2f &box) {
  SCells c;
  cg.GetCellRange(cg.GetGridSquare(), box, c.ix0, c.ix1, c.iz0, c.iz1, c.iLevel);
  return c;
}

}  // namespace

TEST_F(CollisionGridTest, ABoxGoesToTheDeepestLevelWhoseCellsAreAsWide) {
  const struct {
    Box2f box;
    SCells c;
  } atc[] = {
    {Box2f(-20, -20, 20, 20), {0, 0, 0, 0, 0}},            // larger than the grid: the root
    {Box2f(-100, 3, -90, 3.5f), {0, 0, 11, 11, 4}},        // clamped to the border: no width
    {Box2f(0.2f, 0.2f, 0.7f, 0.7f), {8, 8, 8, 8, 4}},      // inside one deepest cell
    {Box2f(-0.25f, -0.25f, 0.25f, 0.25f), {7, 8, 7, 8, 4}},  // on a corner: four deepest cells
    {Box2f(0.5f, 0.2f, 1.4f, 0.7f), {8, 9, 8, 8, 4}},      // two deepest cells
    {Box2f(1, 1, 3, 2), {4, 5, 4, 5, 3}},                  // 2 m wide: level 3
    {Box2f(-8, -8, 8, 8), {0, 0, 0, 0, 0}},                // exactly the grid
    {Box2f(-1e6f, 50, -1e6f, 50), {0, 0, 15, 15, 4}},      // far outside: a border cell
  };
  for (const auto &tc : atc) {
    const SCells c = CellsOf(m_cg, tc.box);
    EXPECT_EQ(c.iLevel, tc.c.iLevel) << tc.box.x0 << " " << tc.box.y0;
    EXPECT_EQ(c.ix0, tc.c.ix0) << tc.box.x0;
    EXPECT_EQ(c.ix1, tc.c.ix1) << tc.box.x0;
    EXPECT_EQ(c.iz0, tc.c.iz0) << tc.box.x0;
    EXPECT_EQ(c.iz1, tc.c.iz1) << tc.box.x0;
  }
  // A box larger than the grid lands in the root's one cell; one smaller
  // than a deepest cell in one to four cells of the deepest level.
  CPhyTestHull *phuHuge = Hull(Vector3f(0, 0, 0), Vector3f(30, 1, 30));
  m_cg.AddHull(phuHuge);
  EXPECT_EQ(phuHuge->hu_iSubLevel, 0);
  EXPECT_EQ(CountLinks(0, 0, 0), 1);
  CPhyTestHull *phuSmall = Hull(Vector3f(0, 0, 0), Vector3f(0.25f, 0.25f, 0.25f));
  m_cg.AddHull(phuSmall);
  EXPECT_EQ(phuSmall->hu_iSubLevel, 4);
  for (INDEX ix = 7; ix <= 8; ix++) {
    for (INDEX iz = 7; iz <= 8; iz++) EXPECT_EQ(CountLinks(ix, iz, 4), 1);
  }
}

TEST_F(CollisionGridTest, ANonFiniteBoxGoesToTheRootWithOneWarning) {
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  const SCells c = CellsOf(m_cg, Box2f(fNaN, 0, 1, 1));
  EXPECT_EQ(c.iLevel, 0);
  EXPECT_EQ(c.ix0 + c.ix1 + c.iz0 + c.iz1, 0);
  CPhyTestHull *phu = Hull(Vector3f(0.5f, 0, 0.5f), Vector3f(0.1f, 0.1f, 0.1f));
  m_cg.AddHull(phu);
  ASSERT_EQ(phu->hu_iSubLevel, 4);
  CLogLines ll(LL_WARNING);
  phu->th_vHalfSize = Vector3f(std::numeric_limits<FLOAT>::infinity(), 1, 1);
  m_cg.MoveHull(phu);
  EXPECT_EQ(phu->hu_iSubLevel, 0);
  EXPECT_EQ(CountLinks(0, 0, 0), 1);
  EXPECT_EQ(CountLinks(8, 8, 4), -1);  // the branch was freed
  phu->th_vHalfSize = Vector3f(fNaN, 1, 1);
  m_cg.MoveHull(phu);
  EXPECT_EQ(ll.Count(LL_WARNING, "is not finite"), 1);
  CString strReason;
  EXPECT_TRUE(m_cg.IsConsistent(strReason)) << strReason.ConstData();
}

// A square so small that its inverse is no number has cells for no box:
// every box goes to the root, as a box that is no number does.
TEST_F(CollisionGridTest, ASquareTooSmallForItsInverseSendsBoxesToTheRoot) {
  m_cg.cgd_fGridWorldSize = 1e-40f;
  for (const Box2f &box : {Box2f(0, 0, 0, 0), Box2f(-1, -1, 1, 1), Box2f(0, 0, 1e-41f, 1e-41f)}) {
    const SCells c = CellsOf(m_cg, box);
    EXPECT_EQ(c.iLevel, 0) << box.x1;
    EXPECT_EQ(c.ix0 + c.ix1 + c.iz0 + c.iz1, 0) << box.x1;
  }
  CString strReason;
  EXPECT_FALSE(m_cg.IsConsistent(strReason));
  EXPECT_STREQ(strReason.ConstData(), "invalid world size");
  // Setting up with such a size takes the default square instead.
  m_cg.Setup(4, 1e-40f);
  EXPECT_EQ(m_cg.cgd_fGridWorldSize, 4096.0f);
  m_cg.Setup(4, CGD_MIN_WORLD_SIZE);
  EXPECT_EQ(m_cg.cgd_fGridWorldSize, CGD_MIN_WORLD_SIZE);
}

TEST_F(CollisionGridTest, FreshStacksPopInIncreasingOrder) {
  // The root took node 0; links come out 0, 1, 2, ... across a refill.
  CPhyTestHull *phu = Hull(Vector3f(0, 0, 0), Vector3f(0.1f, 0.1f, 0.1f));
  for (INDEX i = 0; i < 20; i++) {
    EXPECT_EQ(m_cg.AllocateLink(phu), i);
  }
  EXPECT_EQ(m_cg.cgd_aglnkLinks.Count(), 32);
  for (INDEX i = 1; i < 20; i++) EXPECT_EQ(m_cg.AllocateNode(), i);
  // A freed index is reused first.
  m_cg.cgd_aLinksFreeIndices.Push(5);
  EXPECT_EQ(m_cg.AllocateLink(phu), 5);
  EXPECT_EQ(m_cg.AllocateLink(phu), 20);
}

TEST_F(CollisionGridTest, TheRootStandsAloneAndTheFirstLinksGrowTheArrayBySixteen) {
  EXPECT_EQ(m_cg.cgd_agndNodes.Count(), 1);
  EXPECT_EQ(m_cg.cgd_aNodesFreeIndices.Count(), 0);
  EXPECT_EQ(m_cg.cgd_aglnkLinks.Count(), 0);
  // Two hulls linked into the root: links 0 then 1, the newer at the head.
  CPhyTestHull *phuA = Hull(Vector3f(0, 0, 0), Vector3f(0.1f, 0.1f, 0.1f));
  CPhyTestHull *phuB = Hull(Vector3f(1, 0, 0), Vector3f(0.1f, 0.1f, 0.1f));
  m_cg.AddToCell(phuA, 0, 0, 0);
  EXPECT_EQ(m_cg.cgd_aglnkLinks.Count(), 16);
  EXPECT_EQ(m_cg.cgd_agndNodes[0].gnd_iFirstLink, 0);
  m_cg.AddToCell(phuB, 0, 0, 0);
  EXPECT_EQ(m_cg.cgd_aglnkLinks.Count(), 16);
  EXPECT_EQ(m_cg.cgd_agndNodes[0].gnd_iFirstLink, 1);
  EXPECT_EQ(m_cg.cgd_aglnkLinks[1].glnk_pHull, phuB);
  EXPECT_EQ(m_cg.cgd_aglnkLinks[1].glnk_iNextLink, 0);
  EXPECT_EQ(m_cg.cgd_aglnkLinks[0].glnk_iNextLink, -1);
  for (INDEX i = 2; i < 16; i++) EXPECT_EQ(m_cg.cgd_aglnkLinks[i].glnk_pHull, nullptr);
  // Cutting the older one out of the chain keeps the newer.
  m_cg.RemoveFromCell(phuA, 0, 0, 0);
  EXPECT_EQ(m_cg.cgd_agndNodes[0].gnd_iFirstLink, 1);
  EXPECT_EQ(m_cg.cgd_aglnkLinks[1].glnk_iNextLink, -1);
  EXPECT_EQ(m_cg.cgd_aglnkLinks[0].glnk_pHull, nullptr);
  m_cg.RemoveFromCell(phuB, 0, 0, 0);
  // Asking for no nodes leaves the array as it is.
  m_cg.AllocateNodes(0);
  EXPECT_EQ(m_cg.cgd_agndNodes.Count(), 1);
  CString strReason;
  EXPECT_TRUE(m_cg.IsConsistent(strReason)) << strReason.ConstData();
}

TEST_F(CollisionGridTest, MovingWithinTheCellsChangesNoLink) {
  CPhyTestHull *phu = Hull(Vector3f(0.5f, 0, 0.5f), Vector3f(0.2f, 0.2f, 0.2f));
  m_cg.AddHull(phu);
  CPhyTestHull *phuOther = Hull(Vector3f(0.4f, 0, 0.6f), Vector3f(0.2f, 0.2f, 0.2f));
  m_cg.AddHull(phuOther);
  auto Snapshot = [&]() {
    std::vector<INDEX> ai;
    for (INDEX i = 0; i < m_cg.cgd_agndNodes.Count(); i++) {
      for (INDEX iq = 0; iq < 4; iq++) ai.push_back(m_cg.cgd_agndNodes[i].gnd_aiChild[iq]);
      ai.push_back(m_cg.cgd_agndNodes[i].gnd_iFirstLink);
    }
    for (INDEX i = 0; i < m_cg.cgd_aglnkLinks.Count(); i++) ai.push_back(m_cg.cgd_aglnkLinks[i].glnk_iNextLink);
    for (INDEX i = 0; i < m_cg.cgd_aLinksFreeIndices.Count(); i++) ai.push_back(m_cg.cgd_aLinksFreeIndices[i]);
    return ai;
  };
  const std::vector<INDEX> aiBefore = Snapshot();
  phu->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), Vector3f(0.6f, 7, 0.3f)));
  m_cg.MoveHull(phu);
  EXPECT_EQ(Snapshot(), aiBefore);
  // Into the neighbour cell at the same level: one link added, one removed.
  phu->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), Vector3f(0.9f, 0, 0.5f)));
  m_cg.MoveHull(phu);
  EXPECT_EQ(phu->hu_ix0, 8);
  EXPECT_EQ(phu->hu_ix1, 9);
  EXPECT_EQ(CountLinks(8, 8, 4), 2);
  EXPECT_EQ(CountLinks(9, 8, 4), 1);
  phu->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), Vector3f(1.5f, 0, 0.5f)));
  m_cg.MoveHull(phu);
  EXPECT_EQ(CountLinks(8, 8, 4), 1);
  EXPECT_EQ(CountLinks(9, 8, 4), 1);
  // To another level: everything anew.
  phu->th_vHalfSize = Vector3f(3, 1, 3);
  m_cg.MoveHull(phu);
  EXPECT_EQ(phu->hu_iSubLevel, 1);
  EXPECT_EQ(CountLinks(9, 8, 4), -1);
  CString strReason;
  EXPECT_TRUE(m_cg.IsConsistent(strReason)) << strReason.ConstData();
}

TEST_F(CollisionGridTest, RemovingTheLastHullOfADeepBranchFreesItsEmptyNodes) {
  // Two hulls share the nodes down to level 2; one goes deeper.
  CPhyTestHull *phuMid = Hull(Vector3f(2.5f, 0, 2.5f), Vector3f(1.2f, 1, 1.2f));  // level 2
  m_cg.AddHull(phuMid);
  ASSERT_EQ(phuMid->hu_iSubLevel, 2);
  ASSERT_EQ(phuMid->hu_ix0, phuMid->hu_ix1);
  const INDEX ctFreeBefore = m_cg.cgd_aNodesFreeIndices.Count();
  CPhyTestHull *phuDeep = Hull(Vector3f(2.5f, 0, 2.5f), Vector3f(0.2f, 0.2f, 0.2f));  // level 4, below it
  m_cg.AddHull(phuDeep);
  ASSERT_EQ(phuDeep->hu_iSubLevel, 4);
  EXPECT_EQ(m_cg.cgd_aNodesFreeIndices.Count(), ctFreeBefore - 2);
  m_cg.RemoveHull(phuDeep);
  // The nodes of levels 4 and 3 are free again; the level-2 node keeps its link.
  EXPECT_EQ(m_cg.cgd_aNodesFreeIndices.Count(), ctFreeBefore);
  EXPECT_EQ(CountLinks(phuMid->hu_ix0, phuMid->hu_iy0, 2), 1);
  EXPECT_EQ(CountLinks(10, 10, 4), -1);
  EXPECT_EQ(phuDeep->hu_iSubLevel, -1);
  // Removing where it is not linked changes nothing.
  m_cg.RemoveFromCell(phuDeep, 10, 10, 4);
  m_cg.RemoveFromCell(phuDeep, phuMid->hu_ix0, phuMid->hu_iy0, 2);
  EXPECT_EQ(CountLinks(phuMid->hu_ix0, phuMid->hu_iy0, 2), 1);
  // The last hull: every node but the root is free.
  m_cg.RemoveHull(phuMid);
  EXPECT_EQ(m_cg.cgd_aNodesFreeIndices.Count(), m_cg.cgd_agndNodes.Count() - 1);
  for (INDEX iq = 0; iq < 4; iq++) EXPECT_EQ(m_cg.cgd_agndNodes[0].gnd_aiChild[iq], -1);
  CString strReason;
  EXPECT_TRUE(m_cg.IsConsistent(strReason)) << strReason.ConstData();
}

TEST_F(CollisionGridTest, NearBoxFindsEachHullOnceAndLeavesTheVisitedSetAsFound) {
  CCollisionDomain *pcd = new (mdTypeOf<CCollisionDomain>()) CCollisionDomain;
  pcd->cd_pcgCollisionGrid->Setup(4, 16.0f);
  std::vector<CPhyTestHull *> aphu = {
    Hull(Vector3f(0, 0, 0), Vector3f(0.25f, 1, 0.25f)),   // four cells
    Hull(Vector3f(3.5f, 0, 3.5f), Vector3f(0.2f, 1, 0.2f)),
    Hull(Vector3f(-6, 0, -6), Vector3f(0.2f, 1, 0.2f)),   // far
    Hull(Vector3f(0, 0, 0), Vector3f(40, 1, 40)),          // root
  };
  for (CPhyTestHull *phu : aphu) pcd->AddHull(phu);
  auto Near = [&](const Box3f &box, CBitArray *pba) {
    CDynamicContainer<CHull> chu;
    GetCollisionHullsNearBox(pcd->cd_pcgCollisionGrid, pba, chu, box);
    std::multiset<CHull *> set;
    for (INDEX i = 0; i < chu.Count(); i++) set.insert(chu[i]);
    return set;
  };
  EXPECT_EQ(Near(Box3f(-1, 0, -1, 4, 0, 4), nullptr),
            (std::multiset<CHull *>{aphu[0], aphu[1], aphu[3]}));
  EXPECT_EQ(Near(Box3f(-0.1f, 0, -0.1f, 0.1f, 0, 0.1f), nullptr), (std::multiset<CHull *>{aphu[0], aphu[3]}));
  // Inverted on x or z: nothing, not even the root's.
  EXPECT_TRUE(Near(Box3f(1, 0, -1, -1, 0, 1), nullptr).empty());
  EXPECT_TRUE(Near(Box3f(-1, 0, 1, 1, 0, -1), nullptr).empty());
  // A given set: set bits keep their hulls out, and the set stays as it was.
  CBitArray ba;
  ba.SetCount(4);
  ba.Set(aphu[3]->hu_iInDomain);
  EXPECT_EQ(Near(Box3f(-8, 0, -8, 8, 0, 8), &ba), (std::multiset<CHull *>{aphu[0], aphu[1], aphu[2]}));
  EXPECT_EQ(ba.CountSet(), 1);
  EXPECT_TRUE(ba.IsSet(aphu[3]->hu_iInDomain));
  EXPECT_GE(ba.Count(), 4);
  // The grid's own form reads the object's box.
  CDynamicContainer<CHull> chu;
  pcd->cd_pcgCollisionGrid->GetHullsNearHull(nullptr, chu, *aphu[2]);
  EXPECT_EQ(chu.Count(), 2);
  for (CPhyTestHull *phu : aphu) pcd->RemoveHull(phu);
  obDeleteObject(pcd);
}

TEST(CollisionGrid, RaySquareInterval) {
  const Box2f boxSquare(0, 0, 10, 10);
  const struct {
    Vector3f vOrigin, vDirection;
    FLOAT fMin, fMax;
    BOOL bEmpty;
  } atc[] = {
    {Vector3f(-5, 3, 5), Vector3f(1, 0, 0), 5, 15, FALSE},          // through along x
    {Vector3f(5, 0, 5), Vector3f(0, 0, 2), 0, 2.5f, FALSE},          // from inside, clipped at 0
    {Vector3f(5, 0, 5), Vector3f(0, 1, 0), 0, 3e38f, FALSE},         // vertical, inside: all of it
    {Vector3f(-1, 0, 5), Vector3f(0, 1, 0), 0, 0, TRUE},             // vertical, outside
    {Vector3f(-5, 0, -5), Vector3f(1, 0, 1), 5, 15, FALSE},          // diagonal
    {Vector3f(5, 0, 20), Vector3f(0.000001f, 0, 1), 0, 0, TRUE},     // x parallel inside; behind
  };
  for (const auto &tc : atc) {
    FLOAT fMin, fMax;
    CCollisionGrid::GetRaySquareInterval(tc.vOrigin, tc.vDirection, boxSquare, fMin, fMax);
    if (tc.bEmpty) {
      // A miss is the one empty interval.
      EXPECT_EQ(fMin, 3e38f) << tc.vOrigin.x << " " << tc.vOrigin.z;
      EXPECT_EQ(fMax, -3e38f) << tc.vOrigin.x << " " << tc.vOrigin.z;
      continue;
    }
    EXPECT_FLOAT_EQ(fMin, tc.fMin) << tc.vOrigin.x << " " << tc.vOrigin.z;
    EXPECT_FLOAT_EQ(fMax, tc.fMax) << tc.vOrigin.x << " " << tc.vOrigin.z;
  }
}
