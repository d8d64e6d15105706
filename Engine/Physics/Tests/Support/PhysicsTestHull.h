#pragma once
// For tests of hulls, the grid and the collision domain: test hulls (the
// boxes of PhysicsTestSupport.h), a body that counts its wake-ups, and a
// fixture with a current world (whose collision domain the hulls join).

#include "Engine/Physics/Hulls/Hull.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Physics/Domains/CollisionDomain.h"
#include "Engine/Physics/Collision/CollisionGrid.h"
#include "Engine/World/Worlds/World.h"
#include "Engine/Physics/Tests/Support/PhysicsTestSupport.h"
#include <gtest/gtest.h>

class CPhyTestBody : public CBody {
public:
  INDEX tb_ctWokenUp = 0;
  CDataType *mdGetDataType(void) const override;
  void WakeUp(void) override {
    tb_ctWokenUp++;
    CBody::WakeUp();
  }
};

// A new test hull at a position with half sizes, not activated.
CPhtTestHull *phytNewHull(const Vector3f &vPosition, FLOAT fHalf = 0.5f);
// Declares the engine's and the tests' types.
void phytDeclareTypes(void);

class PhysicsWorldFixture : public ::testing::Test {
protected:
  CWorld *m_pwo = nullptr;
  CCollisionDomain *m_pcd = nullptr;

  void SetUp() override;
  void TearDown() override;
  // A new test hull, activated into the current world's domain.
  CPhtTestHull *AddHull(const Vector3f &vPosition, FLOAT fHalf = 0.5f);
};
