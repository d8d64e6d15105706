#pragma once
// For tests of the physics step: a current world with a simulation whose
// clock and tick the test sets, a box-shaped test hull, and a collider of
// two test hulls that touches where their boxes overlap.

#include "Engine/Physics/Hulls/Hull.h"
#include "Engine/Physics/Bodies/BodyKinds.h"
#include "Engine/Physics/Domains/PhysicsDomain.h"
#include "Engine/Physics/Domains/CollisionDomain.h"
#include "Engine/World/Worlds/World.h"
#include "Engine/World/Simulation/Simulation.h"
#include <gtest/gtest.h>

// An axis-aligned box of half size phth_fHalf around its placement.
class CPhtTestHull : public CHull {
public:
  FLOAT phth_fHalf = 0.5f;
  CDataType *mdGetDataType(void) const override;
  void GetAbsoluteBox(Box3f &box) const override;
  BOOL TestRay(CCollisionRayCaster &) override { return FALSE; }
  void RenderDebug(void) override {}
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
  CPhtTestHull *NewHull(CBody *pbo, const Vector3f &vPosition, FLOAT fHalf);
  // A contact record as collision detection leaves it.
  static SHullContact Contact(CBody *pboA, CBody *pboB, const Vector3f &vPoint, const Vector3f &vNormal,
                              FLOAT fDepth, ULONG ulFlags);
};
