// The blocking check: a kinematic body that pushes a body against the
// static world or another kinematic body ahead tells its owner once per
// pushed body; a push without such an obstacle, a slow or receding body,
// a push at an angle or an obstacle that gives way tell nothing.
#include "Engine/Physics/Tests/Support/BodyTestSupport.h"
#include "Engine/Physics/Joints/Joint.h"
#include <cmath>

class BlockingCheckTest : public BodyFixture {
protected:
  std::vector<CPhtTestEntity *> m_apen;
  std::vector<CPhyTestHull *> m_aphu;

  void TearDown() override {
    for (CPhyTestHull *phu : m_aphu) phu->DeleteSubtree();
    m_aphu.clear();
    for (CPhtTestEntity *pen : m_apen) pen->Delete();
    m_apen.clear();
    BodyFixture::TearDown();
  }
  // A hull of its own owner on the body (none: the static world).
  CPhyTestHull *HullOf(CBody *pbo) {
    CPhyTestHull *phu = phytNewHull(Vector3f(0, 0, 0));
    CPhtTestEntity *pen = new (mdTypeOf<CPhtTestEntity>()) CPhtTestEntity;
    phu->as_penOwner = pen;
    if (pbo != nullptr) {
      phu->SetParent(pbo);
      phu->SetBody(pbo);
    }
    m_apen.push_back(pen);
    m_aphu.push_back(phu);
    return phu;
  }
  template<class T> T *AwakeBody(const Vector3f &vPos) {
    T *pbo = NewBodyOf<T>();
    pbo->SetRelativePlacement(QuatVect(Quaternion(0, 0, 0, 1), vPos));
    pbo->Activate();
    pbo->as_ulFlags |= ASF_NOGRAVITY;
    return pbo;
  }
};

namespace {

enum EObstacle { OB_NONE, OB_WORLD, OB_FLOOR, OB_KINEMATIC, OB_DYNAMIC };

}  // namespace

TEST_F(BlockingCheckTest, AKinematicBodySqueezingABodyAgainstAnObstacleAheadIsToldOnce) {
  struct SCase {
    const char *strName;
    Vector3f vPusherVelocity;
    BOOL bPusherIsSource;   // of the pushing contacts
    EObstacle ob;
    INDEX ctBlocked;
  } aCases[] = {
    {"against the static world", Vector3f(1, 0, 0), TRUE, OB_WORLD, 1},
    {"pusher as the contact's destination", Vector3f(1, 0, 0), FALSE, OB_WORLD, 1},
    {"against another kinematic body", Vector3f(1, 0, 0), TRUE, OB_KINEMATIC, 1},
    {"nothing ahead", Vector3f(1, 0, 0), TRUE, OB_NONE, 0},
    {"only a floor below", Vector3f(1, 0, 0), TRUE, OB_FLOOR, 0},
    {"against a body that gives way", Vector3f(1, 0, 0), TRUE, OB_DYNAMIC, 0},
    {"moving away", Vector3f(-1, 0, 0), TRUE, OB_WORLD, 0},
    {"too slow", Vector3f(0.0009f, 0, 0), TRUE, OB_WORLD, 0},
    {"pushing at an angle", Vector3f(1, 0.4f, 0), TRUE, OB_WORLD, 0},
  };
  SetTime(100.0, 0.01f);
  const Vector3f vAhead(1, 0, 0);
  for (const SCase &c : aCases) {
    CKinematicBody *pboPusher = AwakeBody<CKinematicBody>(Vector3f(-1, 0, 0));
    pboPusher->bo_vVelocity = c.vPusherVelocity;
    CDynamicBody *pboBox = AwakeBody<CDynamicBody>(Vector3f(0, 0, 0));
    CPhyTestHull *phuPusher = HullOf(pboPusher);
    CPhyTestHull *phuBox = HullOf(pboBox);
    CPhyTestHull *phuObstacle = HullOf(nullptr);
    std::vector<CBody *> apbo = {pboPusher, pboBox};
    // Two points of the pusher's face touch the box, two of the box's face
    // touch the obstacle.
    // Joints are linked by address: they stay where they are made.
    CContactJoint acj[4];
    std::vector<CJoint *> apjo;
    for (INDEX i = 0; i < 2; i++) {
      const Vector3f vPoint(-0.5f, 0, i - 0.5f);
      CContactJoint &cj = acj[apjo.size()];
      apjo.push_back(&cj);
      if (c.bPusherIsSource) {
        cj.Setup(pboPusher, pboBox, phuPusher, phuBox, nullptr, nullptr, vPoint, vAhead, 0.01f, CF_VALID);
      } else {
        cj.Setup(pboBox, pboPusher, phuBox, phuPusher, nullptr, nullptr, vPoint, -vAhead, 0.01f, CF_VALID);
      }
    }
    CBody *pboObstacle = nullptr;
    if (c.ob == OB_KINEMATIC) pboObstacle = AwakeBody<CKinematicBody>(Vector3f(1, 0, 0));
    if (c.ob == OB_DYNAMIC) pboObstacle = AwakeBody<CDynamicBody>(Vector3f(1, 0, 0));
    if (pboObstacle != nullptr) apbo.push_back(pboObstacle);
    if (c.ob != OB_NONE) {
      const Vector3f vNormal = c.ob == OB_FLOOR ? Vector3f(0, -1, 0) : vAhead;
      for (INDEX i = 0; i < 2; i++) {
        CContactJoint &cj = acj[apjo.size()];
        apjo.push_back(&cj);
        cj.Setup(pboBox, pboObstacle, phuBox, phuObstacle, nullptr, nullptr, Vector3f(0.5f, 0, i - 0.5f), vNormal,
                 0.01f, CF_VALID);
      }
    }
    phySolveIsland(0, apbo.data(), (INDEX)apbo.size(), apjo.data(), (INDEX)apjo.size());
    Domain().ApplySolutionResults(0);

    CPhtTestEntity *penPusher = static_cast<CPhtTestEntity *>(phuPusher->as_penOwner);
    ASSERT_EQ((INDEX)penPusher->pte_acnBlocked.size(), c.ctBlocked) << c.strName;
    for (CHull *phu : {(CHull *)phuBox, (CHull *)phuObstacle}) {
      EXPECT_TRUE(static_cast<CPhtTestEntity *>(phu->as_penOwner)->pte_acnBlocked.empty()) << c.strName;
    }
    if (c.ctBlocked == 1) {
      // Built from one of the pushing contacts, as the pusher sees it.
      const SContactNotification &cn = penPusher->pte_acnBlocked[0];
      EXPECT_EQ(cn.cn_ulFlags, 0u) << c.strName;
      EXPECT_EQ(cn.cn_phuThis, phuPusher) << c.strName;
      EXPECT_EQ(cn.cn_phuOther, phuBox) << c.strName;
      EXPECT_EQ(cn.cn_vNormal, vAhead) << c.strName;
      EXPECT_EQ(cn.cn_vPoint.x, -0.5f) << c.strName;
      EXPECT_EQ(std::fabs(cn.cn_vPoint.z), 0.5f) << c.strName;
      EXPECT_EQ(cn.cn_fDepth, 0.01f) << c.strName;
      EXPECT_EQ(cn.cn_vVelocityThis, c.vPusherVelocity) << c.strName;
    }
    for (CContactJoint &cj : acj) cj.Detach();
    for (CBody *pbo : apbo) DeleteBody(pbo);
  }
}
