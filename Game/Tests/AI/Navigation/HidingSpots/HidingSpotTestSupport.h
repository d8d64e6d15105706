#pragma once
// For the tests of hiding spots and their markers: the game's types, a
// world information outside any world and game parameters of the test's
// own, both put back afterwards.

#include "Game/AI/Navigation/HidingSpots/HidingSpot.h"
#include "Game/Project/GlobalGameJorrParams.h"
#include "Game/Tests/Support/GameTypesFixture.h"
#include "Game/Tests/Support/TestWorldInfo.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include <gtest/gtest.h>
#include <cmath>

class HidingSpotFixture : public GameTypesFixture {
protected:
  CTestWorldInfo hsf_wi;
  CGlobalGameJorrParams hsf_ggp;
  CGlobalGameJorrParams *hsf_pggpSaved = nullptr;

  void SetUp(void) override {
    GameTypesFixture::SetUp();
    wldSetCurrentWorld(nullptr, FALSE);
    wldSetWorldInfo(&hsf_wi);
    hsf_pggpSaved = prjGetGlobalGameJorrParams();
    prjSetGlobalGameJorrParams(&hsf_ggp);
  }
  void TearDown(void) override {
    prjSetGlobalGameJorrParams(hsf_pggpSaved);
    wldSetWorldInfo(nullptr);
  }
  static CHidingSpot *NewSpot(void) { return new (mdTypeOf<CHidingSpot>()) CHidingSpot; }
  static void ExpectNear(const Vector3f &v, const Vector3f &vExpected, FLOAT fTolerance = 1e-5f) {
    EXPECT_NEAR(v.x, vExpected.x, fTolerance);
    EXPECT_NEAR(v.y, vExpected.y, fTolerance);
    EXPECT_NEAR(v.z, vExpected.z, fTolerance);
  }
  // The same rotation, whichever sign the quaternion has.
  static void ExpectSameRotation(const Quaternion &q, const Quaternion &qExpected) {
    const FLOAT fDot = q.x * qExpected.x + q.y * qExpected.y + q.z * qExpected.z + q.w * qExpected.w;
    EXPECT_NEAR(std::fabs(fDot), 1.0f, 1e-5f);
  }
};
