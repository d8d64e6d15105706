#pragma once
// For tests of the physics step: a current world with a simulation whose
// clock and tick the test sets, the built-in colliders, and a collider of
// two test hulls that touches where their boxes overlap.

#include "Engine/Physics/Tests/Support/PhysicsTestHull.h"
#include "Engine/Physics/Tests/Support/PrimitiveTestSupport.h"
#include "Engine/Physics/Bodies/BodyKinds.h"
#include "Engine/Physics/Domains/PhysicsDomain.h"
#include "Engine/Physics/Domains/CollisionDomain.h"
#include "Engine/Physics/Collision/CollisionJob.h"
#include "Engine/World/Worlds/World.h"
#include "Engine/World/Simulation/Simulation.h"
#include "Engine/World/Entities/BaseEntity.h"
#include <gtest/gtest.h>
#include <vector>


// An entity that notes what physics tells it, and answers the contact
// question with pte_ulAnswer.
class CPhtTestEntity : public CBaseEntity {
public:
  std::vector<SContactNotification> pte_acnTouches;
  // Where the touched hull stood when each touch arrived.
  std::vector<Vector3f> pte_avTouchedAt;
  std::vector<SContactNotification> pte_acnBlocked;
  std::vector<ULONG> pte_aulAsked;   // the side flags of each question
  ULONG pte_ulAnswer = 0;
  CDataType *mdGetDataType(void) const override;
  void OnTouch(const SContactNotification &cn) override {
    pte_acnTouches.push_back(cn);
    pte_avTouchedAt.push_back(cn.cn_phuThis != nullptr ? cn.cn_phuThis->as_qvAbsPlacement.v : Vector3f(0, 0, 0));
  }
  void OnBlocked(const SContactNotification &cn) override { pte_acnBlocked.push_back(cn); }
  ULONG OnContact(const SContactNotification &, ULONG ulSideFlags) override {
    pte_aulAsked.push_back(ulSideFlags);
    return pte_ulAnswer;
  }
};

// Emits one contact at the middle of the two boxes' overlap, normal along
// the axis of least overlap, depth that overlap; 0 when they do not touch.
INDEX phtCollideTestHulls(SCollisionThreadContext &ctc, SHullPair &hp);

class PhysicsFixture : public ::testing::Test {
protected:
  CWorld *m_pwo = nullptr;
  CSimulation *m_psim = nullptr;

  void SetUp() override;
  void TearDown() override;
  CPhysicsDomain &Domain(void) { return *m_pwo->wo_ppdPhysics; }
  // The simulation's clock and tick, as the physics step reads them.
  void SetTime(DOUBLE dSeconds, FLOAT fTick);
  // An activated (so awake) dynamic body at the position.
  CDynamicBody *NewBody(const Vector3f &vPosition);
  // An activated test hull on the body (none: a static hull).
  CPhyTestHull *NewHull(CBody *pbo, const Vector3f &vPosition, FLOAT fHalf);
  // A contact record as collision detection leaves it.
  static SHullContact Contact(CBody *pboA, CBody *pboB, const Vector3f &vPoint, const Vector3f &vNormal,
                              FLOAT fDepth, ULONG ulFlags);
};

// A fixture for scenes of several bodies: each hull gets an owner of its own
// (hulls of one owner never collide), and the scene is taken down whole.
class PhysicsSceneFixture : public PhysicsFixture {
protected:
  std::vector<CPhtTestEntity *> m_apenOwners;

  void TearDown() override {
    ClearScene();
    PhysicsFixture::TearDown();
  }
  // An awake body of the kind and mass 1 at the placement, with one owned
  // primitive hull of the shape.
  template<class T> T *PrimitiveBody(const CPrimitiveDesc &pd, const QuatVect &qv) {
    T *pbo = new (mdTypeOf<T>()) T;
    pbo->SetAbsolutePlacement(qv);
    pbo->Activate();
    pbo->SetMass(pd, 1.0f);
    CPrimitiveHull *phu = phytNewPrimitiveHull(pd, qv, FALSE);
    phu->SetParent(pbo);
    phu->SetBody(pbo);
    phu->Activate();
    phu->WakeUp();
    Own(phu);
    return pbo;
  }

  void Own(CHull *phu) {
    CPhtTestEntity *pen = new (mdTypeOf<CPhtTestEntity>()) CPhtTestEntity;
    phu->as_penOwner = pen;
    m_apenOwners.push_back(pen);
  }
  // A primitive hull of its own owner on a body of its own, awake in the
  // domain.
  CPrimitiveHull *NewPrimitive(const CPrimitiveDesc &pd, const Vector3f &vPosition);
  void ClearScene(void) {
    CCollisionDomain *pcd = m_pwo->wo_pcdCollision;
    while (pcd->cd_chuHulls.Count() > 0) pcd->cd_chuHulls[pcd->cd_chuHulls.Count() - 1]->DeleteSubtree();
    CPhysicsDomain &pd = Domain();
    while (pd.pd_cboBodies.Count() > 0) pd.pd_cboBodies[pd.pd_cboBodies.Count() - 1]->DeleteSubtree();
    for (CPhtTestEntity *pen : m_apenOwners) pen->Delete();
    m_apenOwners.clear();
  }
};
