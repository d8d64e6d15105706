// The collision domain after reading: positions restored, null and repeated
// entries dropped, and a grid that does not hold up set up anew with every
// hull inserted again. Also its lists through the world's rebuild.

#include "Engine/Physics/Tests/Support/PhysicsTestHull.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include <algorithm>
#include <ctime>
#include <vector>

class CollisionDomainTest : public ::testing::Test {
protected:
  CCollisionDomain *m_pcd = nullptr;
  std::vector<CPhyTestHull *> m_aphu;

  void SetUp() override {
    phytDeclareTypes();
    m_pcd = new (mdTypeOf<CCollisionDomain>()) CCollisionDomain;
    m_pcd->cd_pcgCollisionGrid->Setup(6, 64.0f);
    for (INDEX i = 0; i < 5; i++) {
      m_aphu.push_back(phytNewHull(Vector3f(i * 7.0f - 14.0f, 0, i * 3.0f), Vector3f(0.5f + i, 1, 0.5f)));
      m_pcd->AddHull(m_aphu.back());
    }
    m_aphu[1]->WakeUp();
    m_aphu[3]->WakeUp();
  }
  void TearDown() override {
    obDeleteObject(m_pcd);
    for (CPhyTestHull *phu : m_aphu) obDeleteObject(phu);
  }
  // Every hull is found near its own box, once.
  void ExpectEveryHullFound(void) {
    for (CPhyTestHull *phu : m_aphu) {
      if (!m_pcd->cd_chuHulls.Contains(phu)) continue;
      Box3f box;
      phu->GetAbsoluteBox(box);
      CDynamicContainer<CHull> chu;
      GetCollisionHullsNearBox(m_pcd->cd_pcgCollisionGrid, nullptr, chu, box);
      INDEX ctSelf = 0;
      for (INDEX i = 0; i < chu.Count(); i++) ctSelf += chu[i] == phu;
      EXPECT_EQ(ctSelf, 1);
    }
  }
};

TEST_F(CollisionDomainTest, PostReadRestoresPositionsAndDropsNullAndRepeatedEntries) {
  CDynamicContainer<CHull> &chu = m_pcd->cd_chuHulls;
  // As a file may hold them: positions scrambled, a null, a repeat.
  std::swap(chu[0], chu[4]);
  chu.Add(nullptr);
  chu.Add(m_aphu[2]);
  for (CPhyTestHull *phu : m_aphu) phu->hu_iInDomain = 77;
  m_pcd->cd_chuActiveHulls.Add(m_aphu[1]);
  m_pcd->cd_chuActiveHulls.Add(nullptr);
  CLogLines ll(LL_WARNING);
  m_pcd->mdPostRead();
  ASSERT_EQ(chu.Count(), 5);
  for (INDEX i = 0; i < chu.Count(); i++) EXPECT_EQ(chu[i]->hu_iInDomain, i);
  EXPECT_EQ(chu[0], m_aphu[4]);
  EXPECT_EQ(m_pcd->cd_chuActiveHulls.Count(), 2);
  // The grid itself was sound: kept as it was, without a warning.
  EXPECT_TRUE(ll.Lines().empty());
  ExpectEveryHullFound();
  // A hull leaves from its new position.
  m_pcd->RemoveHull(m_aphu[4]);
  EXPECT_EQ(chu.Count(), 4);
  EXPECT_EQ(chu[0]->hu_iInDomain, 0);
}

TEST_F(CollisionDomainTest, ADamagedGridIsSetUpAnewWithEveryHull) {
  const struct {
    const char *strCase;
    void (*pfDamage)(CCollisionDomain &, std::vector<CPhyTestHull *> &);
  } atc[] = {
    {"child out of range", [](CCollisionDomain &cd, auto &) { cd.cd_pcgCollisionGrid->cgd_agndNodes[0].gnd_aiChild[2] = 999; }},
    {"child is the root", [](CCollisionDomain &cd, auto &) { cd.cd_pcgCollisionGrid->cgd_agndNodes[0].gnd_aiChild[1] = 0; }},
    {"link loops", [](CCollisionDomain &cd, auto &) {
       CCollisionGrid &cg = *cd.cd_pcgCollisionGrid;
       for (INDEX i = 0; i < cg.cgd_agndNodes.Count(); i++) {
         const INDEX iLink = cg.cgd_agndNodes[i].gnd_iFirstLink;
         if (iLink != -1) {
           cg.cgd_aglnkLinks[iLink].glnk_iNextLink = iLink;
           break;
         }
       }
     }},
    {"free link in use", [](CCollisionDomain &cd, auto &) { cd.cd_pcgCollisionGrid->cgd_aLinksFreeIndices.Push(0); }},
    {"free node out of range", [](CCollisionDomain &cd, auto &) { cd.cd_pcgCollisionGrid->cgd_aNodesFreeIndices.Push(-3); }},
    {"too many levels", [](CCollisionDomain &cd, auto &) { cd.cd_pcgCollisionGrid->cgd_iGridLevels = 31; }},
    {"world size not finite", [](CCollisionDomain &cd, auto &) { cd.cd_pcgCollisionGrid->cgd_fGridWorldSize = 1.0f / 0.0f; }},
    {"hull cells moved", [](CCollisionDomain &, auto &aphu) { aphu[2]->hu_ix0 += 1; aphu[2]->hu_ix1 += 1; }},
    {"unlisted hull linked", [](CCollisionDomain &cd, auto &aphu) {
       // As read: a hull outside the lists knows no domain.
       cd.cd_chuHulls.RemoveAt(aphu[4]->hu_iInDomain);
       aphu[4]->hu_pcdDomain = nullptr;
       aphu[4]->hu_iInDomain = -1;
     }},
    {"no grid", [](CCollisionDomain &cd, auto &) {
       CCollisionGrid *pcg = cd.cd_pcgCollisionGrid;
       cd.cd_pcgCollisionGrid = nullptr;
       obDeleteObject(pcg);
     }},
  };
  for (const auto &tc : atc) {
    TearDown();
    m_aphu.clear();
    SetUp();
    tc.pfDamage(*m_pcd, m_aphu);
    CLogLines ll(LL_WARNING);
    m_pcd->mdPostRead();
    EXPECT_EQ(ll.Count(LL_WARNING, "CCollisionDomain::mdPostRead(): The collision grid is damaged"), 1) << tc.strCase;
    CString strReason;
    EXPECT_TRUE(m_pcd->cd_pcgCollisionGrid->IsConsistent(strReason)) << tc.strCase << ": " << strReason.ConstData();
    EXPECT_GE(m_pcd->cd_pcgCollisionGrid->cgd_iGridLevels, 0);
    EXPECT_LE(m_pcd->cd_pcgCollisionGrid->cgd_iGridLevels, 30);
    ExpectEveryHullFound();
  }
}

TEST_F(CollisionDomainTest, ClearLetsTheHullsGo) {
  m_pcd->Clear();
  EXPECT_EQ(m_pcd->cd_pcgCollisionGrid, nullptr);
  EXPECT_EQ(m_pcd->cd_chuHulls.Count(), 0);
  EXPECT_EQ(m_pcd->cd_chuActiveHulls.Count(), 0);
  for (CPhyTestHull *phu : m_aphu) {
    EXPECT_EQ(phu->hu_pcdDomain, nullptr);
    EXPECT_EQ(phu->hu_iInDomain, -1);
    EXPECT_FALSE(phu->as_ulFlags & ASF_ADDEDTODOMAIN);
  }
  // A grid again, as the world's rebuild makes it, and hulls join it.
  m_pcd->CreateGrid();
  ASSERT_NE(m_pcd->cd_pcgCollisionGrid, nullptr);
  EXPECT_EQ(m_pcd->cd_pcgCollisionGrid->cgd_iGridLevels, 12);
  EXPECT_EQ(m_pcd->cd_pcgCollisionGrid->cgd_fGridWorldSize, 4096.0f);
  EXPECT_EQ(m_pcd->cd_pcgCollisionGrid->cgd_agndNodes.Count(), 0);
  CCollisionGrid *pcg = m_pcd->cd_pcgCollisionGrid;
  m_pcd->CreateGrid();
  EXPECT_EQ(m_pcd->cd_pcgCollisionGrid, pcg);
  m_pcd->AddHull(m_aphu[0]);
  EXPECT_EQ(m_aphu[0]->hu_iInDomain, 0);
  ExpectEveryHullFound();
}

TEST_F(CollisionDomainTest, RemovingAHullMovesOnlyTheLastIntoItsPlace) {
  // The last one leaves: nobody else is renumbered.
  m_pcd->RemoveHull(m_aphu[4]);
  for (INDEX i = 0; i < 4; i++) EXPECT_EQ(m_aphu[i]->hu_iInDomain, i);
  EXPECT_EQ(m_aphu[4]->hu_iInDomain, -1);
  EXPECT_EQ(m_aphu[4]->hu_iSubLevel, -1);
  EXPECT_EQ(m_aphu[4]->hu_ix1, -1);
  EXPECT_EQ(m_aphu[4]->hu_iy1, -1);
  EXPECT_FALSE(m_aphu[4]->as_ulFlags & ASF_ADDEDTODOMAIN);
  // One from the middle: the last takes its place.
  m_pcd->RemoveHull(m_aphu[1]);
  ASSERT_EQ(m_pcd->cd_chuHulls.Count(), 3);
  EXPECT_EQ(m_pcd->cd_chuHulls[1], m_aphu[3]);
  EXPECT_EQ(m_aphu[3]->hu_iInDomain, 1);
  EXPECT_EQ(m_aphu[0]->hu_iInDomain, 0);
  EXPECT_EQ(m_aphu[2]->hu_iInDomain, 2);
  ExpectEveryHullFound();
  CString strReason;
  EXPECT_TRUE(m_pcd->cd_pcgCollisionGrid->IsConsistent(strReason)) << strReason.ConstData();
}

namespace {

// The thread's processor time in seconds: others' load on the machine
// does not count.
double ThreadSeconds(void) {
  timespec ts;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return ts.tv_sec + ts.tv_nsec * 1e-9;
}

}  // namespace

TEST(CollisionDomainGrowth, AddingHullsTakesLinearTime) {
  // A level of 200,000 props over a world's default grid: the second
  // 100,000 take about as long as the first, not three times as long as
  // with pools that grow by a fixed step. Best of three runs per half; the
  // bound leaves room for a loaded machine's cache misses, which slow the
  // larger second half more.
  phytDeclareTypes();
  constexpr INDEX ctHalf = 100000;
  std::vector<CPhyTestHull *> aphu;
  ULONG ulSeed = 0x2545F491UL;
  const auto Next = [&ulSeed]() {
    ulSeed = ulSeed * 1664525UL + 1013904223UL;
    return (FLOAT)(ulSeed >> 8) * (1.0f / 16777216.0f);
  };
  for (INDEX i = 0; i < 2 * ctHalf; i++) {
    const Vector3f v(Next() * 4000.0f - 2000.0f, Next() * 50.0f, Next() * 4000.0f - 2000.0f);
    aphu.push_back(phytNewHull(v, Vector3f(0.25f, 0.25f, 0.25f) + Vector3f(Next(), Next(), Next()) * 4.0f));
  }
  double adBest[2] = {1e30, 1e30};
  for (INDEX iRun = 0; iRun < 3; iRun++) {
    CCollisionDomain *pcd = new (mdTypeOf<CCollisionDomain>()) CCollisionDomain;
    pcd->cd_pcgCollisionGrid->Setup(12, 4096.0f);
    for (INDEX iHalf = 0; iHalf < 2; iHalf++) {
      const double dStart = ThreadSeconds();
      for (INDEX i = iHalf * ctHalf; i < (iHalf + 1) * ctHalf; i++) pcd->AddHull(aphu[i]);
      adBest[iHalf] = std::min(adBest[iHalf], ThreadSeconds() - dStart);
    }
    ASSERT_EQ(pcd->cd_chuHulls.Count(), 2 * ctHalf);
    if (iRun == 0) {
      CString strReason;
      EXPECT_TRUE(pcd->cd_pcgCollisionGrid->IsConsistent(strReason)) << strReason.ConstData();
    }
    obDeleteObject(pcd);
  }
  EXPECT_LE(adBest[1], 2.0 * adBest[0]) << "first " << adBest[0] << " s, second " << adBest[1] << " s";
  for (CPhyTestHull *phu : aphu) obDeleteObject(phu);
}
