#pragma once
// For the tests of legged puppets walking in a test world: the puppet world
// (a static box floor with its top at y = 0, the physics colliders, a brain
// class, a world information and a simulation running the world's phases)
// stepped at 100 ticks a second, static 1 m boxes in the way, and legged
// puppets on the capsule model of LeggedCapsuleModel.h, made from legged
// properties and parameters and booted as the world boots them.

#include "Engine/Base/Math/Numeric/Random.h"
#include "Game/Tests/Puppet/World/PuppetWorldSupport.h"
#include "Game/PuppetKinds/Legged/LeggedPuppetEntity.h"
#include "Game/PuppetKinds/Legged/LeggedPuppetParams.h"
#include <vector>

// The worker threads of the physics for a scope: the pool runs (started
// when it was down) with that many threads, and both go back as they were.
class CLwwWorkerThreads {
public:
  explicit CLwwWorkerThreads(INDEX ctThreads);
  ~CLwwWorkerThreads();
  CLwwWorkerThreads(const CLwwWorkerThreads &) = delete;
  CLwwWorkerThreads &operator=(const CLwwWorkerThreads &) = delete;

private:
  INDEX wt_iMaxSaved;
  BOOL wt_bStartedPool = FALSE;
};

class LeggedWalkWorldFixture : public PuppetWorldFixture {
protected:
  static constexpr const char *LWW_PARAMS_FILE = "Temp/LeggedWalk/Walker.ep";
  static constexpr FLOAT LWW_TICK = 0.01f;
  // Where a walker stands: its feet, on the floor.
  static constexpr FLOAT LWW_STANDING_Y = 0.0f;
  Ptr<CModelConfiguration> lww_pmcCapsule;
  Ptr<CLeggedPuppetParams> lww_plpp;  // read from the ".ep" file; shared by the walkers
  // The walks draw random numbers (some scenarios finish in time only for
  // some draws): each starts from the generator's first state, whatever ran
  // before, and gives back the state it found.
  SRandomState lww_rsSaved{};

  void SetUp(void) override;
  void TearDown(void) override;

  // A static solid box 1 m high standing on the floor, its near face
  // (towards -X) at fX, fDepth deep along Z about the line z = 0.
  CPwtEventTarget *NewObstacle(FLOAT fX, FLOAT fDepth = 4.0f);
  // Placed properties of the class at the position with the capsule model
  // and the fixture's parameters (the fixture frees them).
  template<class TProperties> TProperties *NewLeggedProperties(const Vector3f &vPosition) {
    TProperties *ppr = new (mdTypeOf<TProperties>()) TProperties;
    SetUpLeggedProperties(ppr, vPosition);
    return ppr;
  }
  // A walker of the class created from the properties and booted.
  template<class TPuppet> TPuppet *NewLegged(CPuppetProperties *ppr) {
    TPuppet *pen = CreateOf<TPuppet>(ppr);
    pen->OnBoot();
    return pen;
  }
  // ct ticks of 0.01 s.
  void Steps(INDEX ct) { Ticks(ct); }
  // Where the puppet's body is (the mechanism's placement; its own
  // placement without one).
  static QuatVect PlacementOf(CPuppetEntity *pen);

private:
  std::vector<CPuppetProperties *> lww_appr;
  void SetUpLeggedProperties(CPuppetProperties *ppr, const Vector3f &vPosition);
};
