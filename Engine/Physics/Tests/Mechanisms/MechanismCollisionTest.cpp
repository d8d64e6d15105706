// Which hulls of mechanisms meet in collision detection: parts of one
// mechanism unless its intercollision table keeps their pair apart, never
// two hulls of one part, never two related mechanisms; hulls of one owner
// otherwise meet.

#include "Engine/Physics/Tests/Support/PhysicsTestSupport.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include <initializer_list>
#include <vector>

namespace {

class MechanismCollisionTest : public PhysicsFixture {
protected:
  std::vector<CMechanism *> m_apmch;
  std::vector<CPhtTestEntity *> m_apen;

  void TearDown() override {
    PhysicsFixture::TearDown();
    for (CMechanism *pmch : m_apmch) {
      pmch->mch_cmechIgnoreList.Clear();
      memDeleteTypedObject(pmch, mdTypeOf<CMechanism>());
    }
    m_apmch.clear();
    for (CPhtTestEntity *pen : m_apen) pen->Delete();
    m_apen.clear();
  }
  CMechanism &NewMechanism(void) {
    CMechanism *pmch = new (mdTypeOf<CMechanism>()) CMechanism;
    m_apmch.push_back(pmch);
    return *pmch;
  }
  CPhtTestEntity *NewOwner(void) {
    CPhtTestEntity *pen = new (mdTypeOf<CPhtTestEntity>()) CPhtTestEntity;
    m_apen.push_back(pen);
    return pen;
  }
  // A hull on a body of its own at the position, of the mechanism's part
  // (none: no mechanism).
  CPhyTestHull *PartHull(CMechanism *pmch, INDEX iPart, const Vector3f &vAt) {
    CPhyTestHull *phu = NewHull(NewBody(vAt), vAt, 0.5f);
    phu->hu_pmchMechanism = pmch;
    phu->hu_iPartIndex = pmch != nullptr ? iPart : -1;
    return phu;
  }
  // One detection; the contacts it found stay in the domain's list.
  void Detect(void) {
    Domain().pd_ahcContacts.PopAll();
    m_pwo->wo_pcdCollision->DetectCollisions(1);
  }
  BOOL Touched(const CHull *phuA, const CHull *phuB) {
    const CStaticStackArray<SHullContact> &ahc = Domain().pd_ahcContacts;
    for (INDEX i = 0; i < ahc.Count(); i++) {
      if ((ahc[i].hc_phuA == phuA && ahc[i].hc_phuB == phuB) || (ahc[i].hc_phuA == phuB && ahc[i].hc_phuB == phuA)) {
        return TRUE;
      }
    }
    return FALSE;
  }
};

}  // namespace

TEST_F(MechanismCollisionTest, TheIntercollisionTableKeepsMarkedPairsOfPartsApartAndOnePartNeverMeetsItself) {
  const struct {
    const char *strCase;
    std::vector<UBYTE> aubTable;
    BOOL bOneThree, bTwoFive;
  } acase[] = {
    {"empty table", {}, TRUE, TRUE},
    {"bit 4 (byte 0, 0x10)", {0x10}, FALSE, TRUE},
    {"bit 12 (byte 1, 0x10)", {0x00, 0x10}, TRUE, FALSE},
    {"both", {0x10, 0x10}, FALSE, FALSE},
    {"every other bit", {0xEF, 0xEF}, TRUE, TRUE},
  };
  for (const auto &c : acase) {
    SCOPED_TRACE(c.strCase);
    CMechanism &mch = NewMechanism();
    for (UBYTE ub : c.aubTable) mch.mch_aubIntercollisionTable.Push() = ub;
    // Parts 1 and 3 overlap with a second hull of part 1; 2 and 5 elsewhere.
    CPhyTestHull *phuOne = PartHull(&mch, 1, Vector3f(0, 0, 0));
    CPhyTestHull *phuOneAgain = PartHull(&mch, 1, Vector3f(0.2f, 0, 0));
    CPhyTestHull *phuThree = PartHull(&mch, 3, Vector3f(0.4f, 0, 0));
    CPhyTestHull *phuTwo = PartHull(&mch, 2, Vector3f(10, 0, 0));
    CPhyTestHull *phuFive = PartHull(&mch, 5, Vector3f(10.4f, 0, 0));
    Detect();
    EXPECT_EQ(Touched(phuOne, phuThree), c.bOneThree);
    EXPECT_EQ(Touched(phuOneAgain, phuThree), c.bOneThree);
    EXPECT_EQ(Touched(phuTwo, phuFive), c.bTwoFive);
    EXPECT_FALSE(Touched(phuOne, phuOneAgain));
    for (CHull *phu : {phuOne, phuOneAgain, phuThree, phuTwo, phuFive}) phu->hu_pboBody->DeleteSubtree();
  }
}

TEST_F(MechanismCollisionTest, RelatedMechanismsNeverMeetAndHullsOfOneOwnerDo) {
  CMechanism &mchParent = NewMechanism();
  CMechanism &mchChild = NewMechanism();
  CPhyTestHull *phuParent = PartHull(&mchParent, 0, Vector3f(0, 0, 0));
  CPhyTestHull *phuChild = PartHull(&mchChild, 0, Vector3f(0.4f, 0, 0));
  // Of one owner, beside them: a hull of no mechanism over a part hull.
  CPhtTestEntity *penOwner = NewOwner();
  CPhyTestHull *phuPart = PartHull(&mchParent, 1, Vector3f(10, 0, 0));
  CPhyTestHull *phuLoose = PartHull(nullptr, 0, Vector3f(10.4f, 0, 0));
  phuPart->as_penOwner = penOwner;
  phuLoose->as_penOwner = penOwner;

  Detect();
  EXPECT_TRUE(Touched(phuParent, phuChild));
  EXPECT_TRUE(Touched(phuPart, phuLoose));
  // One hangs from the other, either way round.
  mchChild.mch_hmchParentMechanism = &mchParent;
  Detect();
  EXPECT_FALSE(Touched(phuParent, phuChild));
  mchChild.mch_hmchParentMechanism = nullptr;
  mchParent.mch_hmchParentMechanism = &mchChild;
  Detect();
  EXPECT_FALSE(Touched(phuParent, phuChild));
  mchParent.mch_hmchParentMechanism = nullptr;
  // Linked through their ignore lists.
  mchParent.mch_cmechIgnoreList.Add(&mchChild);
  mchChild.mch_cmechIgnoreList.Add(&mchParent);
  Detect();
  EXPECT_FALSE(Touched(phuParent, phuChild));
}

TEST_F(MechanismCollisionTest, OnlyTheShorterIgnoreListIsSearched) {
  CMechanism &mchA = NewMechanism();
  CMechanism &mchB = NewMechanism();
  CMechanism &mchX = NewMechanism();
  CMechanism &mchY = NewMechanism();
  // A lists B; B's longer list does not hold A: linked, asked either way.
  mchA.mch_cmechIgnoreList.Add(&mchB);
  mchB.mch_cmechIgnoreList.Add(&mchX);
  mchB.mch_cmechIgnoreList.Add(&mchY);
  EXPECT_TRUE(mchA.IsRelatedTo(&mchB));
  EXPECT_TRUE(mchB.IsRelatedTo(&mchA));
  // A lists B, but B's shorter list does not hold A: not linked.
  mchA.mch_cmechIgnoreList.Add(&mchX);
  mchA.mch_cmechIgnoreList.Add(&mchY);
  mchB.mch_cmechIgnoreList.Clear();
  mchB.mch_cmechIgnoreList.Add(&mchY);
  EXPECT_FALSE(mchA.IsRelatedTo(&mchB));
  EXPECT_FALSE(mchB.IsRelatedTo(&mchA));
  // Lists of equal length: this mechanism's own is searched.
  mchA.mch_cmechIgnoreList.Clear();
  mchA.mch_cmechIgnoreList.Add(&mchB);
  EXPECT_TRUE(mchA.IsRelatedTo(&mchB));
  EXPECT_FALSE(mchB.IsRelatedTo(&mchA));
  EXPECT_FALSE(mchA.IsRelatedTo(nullptr));
}
