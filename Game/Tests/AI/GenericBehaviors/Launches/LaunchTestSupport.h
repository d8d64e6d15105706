#pragma once
// For the tests of launch tables and launches: the game's parameters with a
// chosen gravity and body radius and no tables built (both put back
// afterwards), a legged launcher that keeps its velocity and notes the
// launches it is given, a foe that moves, and hiding spots in the world
// info.

#include "Game/Tests/AI/GenericBehaviors/GenericBehaviorTestSupport.h"
#include "Game/AI/GenericBehaviors/Launches/LaunchTable.h"
#include "Game/AI/Navigation/HidingSpots/HidingSpot.h"
#include "Game/Project/GlobalGameJorrParams.h"
#include <vector>

// The parameters installed while in scope, the launch tables freed on entry
// and on exit.
class CLaunchParamsScope {
public:
  CGlobalGameJorrParams lps_ggp;
  explicit CLaunchParamsScope(FLOAT fGravity = 30.0f, FLOAT fRadius = 0.7f);
  ~CLaunchParamsScope();
  CLaunchParamsScope(const CLaunchParamsScope &) = delete;
  CLaunchParamsScope &operator=(const CLaunchParamsScope &) = delete;
private:
  CGlobalGameJorrParams *lps_pggpSaved = nullptr;
};

class CLtLauncher : public CAatLeggedPuppet {
public:
  Vector3f ll_vVelocity = Vector3f(0, 0, 0);
  INDEX ll_ctFoeLaunches = 0;
  INDEX ll_ctSpotLaunches = 0;
  Vector3f ll_vLaunched = Vector3f(0, 0, 0);
  CDataType *mdGetDataType(void) const override;
  void GetLinearVelocity(Vector3f &v) override { v = ll_vVelocity; }
  void SetLinearVelocity(FLOAT fX, FLOAT fY, FLOAT fZ) override { ll_vVelocity = Vector3f(fX, fY, fZ); }
  void DoLaunchOntoFoe(const Vector3f &v) override {
    ll_ctFoeLaunches++;
    ll_vLaunched = v;
  }
  void DoLaunchOntoHidingSpot(const Vector3f &v) override {
    ll_ctSpotLaunches++;
    ll_vLaunched = v;
  }
};

class CLtFoe : public CAicPuppet {
public:
  Vector3f lf_vVelocity = Vector3f(0, 0, 0);
  CDataType *mdGetDataType(void) const override;
  void GetLinearVelocity(Vector3f &v) override { v = lf_vVelocity; }
};

class LaunchFixture : public GenericBehaviorsFixture {
protected:
  CLaunchParamsScope *lf_plps = nullptr;
  std::vector<CHidingSpot *> lf_aphsSpots;

  void SetUp(void) override;
  void TearDown(void) override;

  // A living launcher at the position, with a brain and a foe manager.
  CLtLauncher *NewLauncher(const Vector3f &vPosition);
  // The launcher's foe at the position, facing along the heading (radians).
  CLtFoe *GiveLaunchFoe(CPuppetEntity *pen, const Vector3f &vPosition, FLOAT fHeading = 0.0f);
  // A spot in the world info whose face (-Z) looks along the heading.
  CHidingSpot *AddSpot(HidingSpotType hst, const Vector3f &vPosition, FLOAT fHeading);
};

// The height of the flight of the speed and pitch at the horizontal
// distance, under the gravity.
FLOAT ltFlightHeightAt(FLOAT fSpeed, FLOAT fPitch, FLOAT fGravity, FLOAT fDistance);
// Where a launch with the velocity from the start is at the horizontal
// distance along its way.
Vector3f ltFlightPointAt(const Vector3f &vStart, const Vector3f &vVelocity, FLOAT fGravity, FLOAT fDistance);
