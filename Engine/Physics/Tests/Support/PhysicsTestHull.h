#pragma once
// For tests of hulls, the grid and the collision domain: a hull that is an
// axis-aligned box around its position, a body that counts its wake-ups, and
// a fixture with a current world (whose collision domain the hulls join).

#include "Engine/Physics/Hulls/Hull.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Physics/Domains/CollisionDomain.h"
#include "Engine/Physics/Collision/CollisionGrid.h"
#include "Engine/World/Worlds/World.h"
#include <gtest/gtest.h>
#include <vector>

class CPhyTestHull;
// When set, every ray test of a test hull appends the hull here.
extern std::vector<const CPhyTestHull *> *phyt_paphuRayTests;

class CPhyTestHull : public CHull {
public:
  // Half sizes of the box around the absolute position; rotation is ignored.
  Vector3f th_vHalfSize = Vector3f(0.5f, 0.5f, 0.5f);
  // Rays hit the hull at this distance when it lies strictly within the
  // caster's window; never when negative.
  FLOAT th_fRayHit = -1.0f;

  CDataType *mdGetDataType(void) const override;
  void GetAbsoluteBox(Box3f &box) const override {
    const Vector3f &v = as_qvAbsPlacement.v;
    box = Box3f(v - th_vHalfSize, v + th_vHalfSize);
  }
  void GetLocalBox(Box3f &box) const override { box = Box3f(-th_vHalfSize, th_vHalfSize); }
  // How many times the hull drew itself.
  INDEX th_ctDrawn = 0;
  BOOL TestRay(CCollisionRayCaster &crc) override;
  void RenderDebug(void) override { th_ctDrawn++; }
};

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
CPhyTestHull *phytNewHull(const Vector3f &vPosition, const Vector3f &vHalfSize = Vector3f(0.5f, 0.5f, 0.5f));
// Declares the engine's and the tests' types.
void phytDeclareTypes(void);

class PhysicsWorldFixture : public ::testing::Test {
protected:
  CWorld *m_pwo = nullptr;
  CCollisionDomain *m_pcd = nullptr;

  void SetUp() override;
  void TearDown() override;
  // A new test hull, activated into the current world's domain.
  CPhyTestHull *AddHull(const Vector3f &vPosition, const Vector3f &vHalfSize = Vector3f(0.5f, 0.5f, 0.5f));
};
