// What the owners of two touching hulls decide: an answer that lets the
// hulls pass makes no contact joint, and without a running simulation no
// owner is asked at all.

#include "Engine/Physics/Tests/Support/PhysicsTestSupport.h"
#include "Engine/Physics/Hulls/CollisionCategory.h"
#include "Engine/Physics/Joints/Joint.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/Base/Memory/SmartObject.h"

namespace {

class ContactOwnersTest : public PhysicsSceneFixture {
protected:
  CPhyTestHull *m_phuA = nullptr;
  CPhyTestHull *m_phuB = nullptr;
  CPhtTestEntity *m_penA = nullptr;
  CPhtTestEntity *m_penB = nullptr;

  void SetUp() override {
    PhysicsSceneFixture::SetUp();
    // Both sides of the pair want to hear of its contacts.
    const CCollisionCategory caA("contactowners_a"), caB("contactowners_b");
    CCollisionCategory::SetRelation(caA, caB, HCF_NOTIFY);
    CCollisionCategory::SetRelation(caB, caA, HCF_NOTIFY);
    // Of two moving hulls the later made is the pair's hull A.
    m_phuB = NewHull(NewBody(Vector3f(0, 0.9f, 0)), Vector3f(0, 0.9f, 0), 0.5f);
    m_phuA = NewHull(NewBody(Vector3f(0, 0, 0)), Vector3f(0, 0, 0), 0.5f);
    m_phuA->SetCollisionType(caA);
    m_phuB->SetCollisionType(caB);
    Own(m_phuA);
    Own(m_phuB);
    m_penA = static_cast<CPhtTestEntity *>(m_phuA->as_penOwner);
    m_penB = static_cast<CPhtTestEntity *>(m_phuB->as_penOwner);
  }
  void TearDown() override {
    ClearScene();
    PhysicsSceneFixture::TearDown();
  }
  // Detection and contact-joint creation as the step runs them; the joints
  // made, which are then let go again.
  INDEX DetectAndJoin(void) {
    CPhysicsDomain &pd = Domain();
    pd.pd_ahcContacts.PopAll();
    m_pwo->wo_pcdCollision->DetectCollisions(CLD_MODE_STEP);
    pd.pd_acjContactJoints.Reserve(pd.pd_ahcContacts.Count());
    pd.CreateContactJoints();
    const INDEX ctJoints = pd.pd_acjContactJoints.Count();
    pd.ResetContactJoints();
    pd.pd_pcnqNotifications->Deliver();
    return ctJoints;
  }
};

}  // namespace

TEST_F(ContactOwnersTest, AnOwnerThatLetsTheHullsPassMakesNoContactJoint) {
  const struct {
    ULONG ulAnswerA, ulAnswerB;
    INDEX ctJoints;
    ULONG ulNotifyFlags;   // of the stored contact
  } atc[] = {
    {0, 0, 1, 0},
    {HCF_NOTIFY, 0, 1, CF_SRC_NOTIFY},
    {HCF_PASS, 0, 0, 0},
    {0, HCF_PASS, 0, 0},
    // Passing, but told of the touch: the contact stays for the notice only.
    {HCF_PASS | HCF_NOTIFY, 0, 0, CF_SRC_NOTIFY},
    {0, HCF_PASS | HCF_NOTIFY, 0, CF_DST_NOTIFY},
  };
  for (const auto &tc : atc) {
    SCOPED_TRACE(::testing::Message() << tc.ulAnswerA << " " << tc.ulAnswerB);
    m_penA->pte_ulAnswer = tc.ulAnswerA;
    m_penB->pte_ulAnswer = tc.ulAnswerB;
    m_penA->pte_aulAsked.clear();
    m_penB->pte_aulAsked.clear();
    Domain().pd_ahcContacts.PopAll();
    m_pwo->wo_pcdCollision->DetectCollisions(CLD_MODE_STEP);
    ULONG ulNotify = 0;
    for (INDEX i = 0; i < Domain().pd_ahcContacts.Count(); i++) {
      ulNotify |= Domain().pd_ahcContacts[i].hc_ulFlags & (CF_SRC_NOTIFY | CF_DST_NOTIFY);
    }
    EXPECT_EQ(ulNotify, tc.ulNotifyFlags);
    EXPECT_EQ(DetectAndJoin(), tc.ctJoints);
    EXPECT_EQ(m_penA->pte_aulAsked.size(), 2u);
    EXPECT_EQ(m_penB->pte_aulAsked.size(), 2u);
  }
}

TEST_F(ContactOwnersTest, NoOwnerIsAskedWithoutARunningSimulation) {
  m_penA->pte_ulAnswer = HCF_PASS;
  // The world stays current without the simulation (which would let it go).
  CSmartObject::AddReference(m_pwo);
  simSetCurrentSimulation(nullptr);
  wldSetCurrentWorld(m_pwo, FALSE);
  // Nobody is asked, so nobody lets the hulls pass.
  const INDEX ctJoints = DetectAndJoin();
  simSetCurrentSimulation(m_psim);
  CSmartObject::RemoveReference(m_pwo);
  EXPECT_EQ(ctJoints, 1);
  EXPECT_TRUE(m_penA->pte_aulAsked.empty());
  EXPECT_TRUE(m_penB->pte_aulAsked.empty());
  EXPECT_TRUE(m_penA->pte_acnTouches.empty());
  // With the simulation back the owner is asked and the joint goes.
  EXPECT_EQ(DetectAndJoin(), 0);
  EXPECT_EQ(m_penA->pte_aulAsked.size(), 1u);
}

TEST_F(ContactOwnersTest, ASilencedBodyKeepsItsOwnerOutOfTheContact) {
  m_penA->pte_ulAnswer = HCF_NOTIFY;
  m_penB->pte_ulAnswer = HCF_NOTIFY;
  CBody *pboA = m_phuA->hu_pboBody;
  ASSERT_NE(pboA, nullptr);
  pboA->as_ulFlags |= ASF_NOCONTACTNOTIFY;
  Domain().pd_ahcContacts.PopAll();
  m_pwo->wo_pcdCollision->DetectCollisions(CLD_MODE_STEP);
  ULONG ulNotify = 0;
  for (INDEX i = 0; i < Domain().pd_ahcContacts.Count(); i++) {
    ulNotify |= Domain().pd_ahcContacts[i].hc_ulFlags & (CF_SRC_NOTIFY | CF_DST_NOTIFY);
  }
  pboA->as_ulFlags &= ~(ULONG)ASF_NOCONTACTNOTIFY;
  // The other side still hears of it, and the hulls still collide.
  EXPECT_EQ(ulNotify, (ULONG)CF_DST_NOTIFY);
  EXPECT_TRUE(m_penA->pte_aulAsked.empty());
  EXPECT_FALSE(m_penB->pte_aulAsked.empty());
  EXPECT_EQ(DetectAndJoin(), 1);
}
