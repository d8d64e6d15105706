#pragma once
// For the tests of puppets living in a test world: the world of the
// puppet-life fixture with a static box floor whose top is at y = 0, the
// physics colliders, the walker's parameters in a ".ep" file of their own,
// and a simulation that runs the world's phases (entities, physics, the
// post-physics step) at a fixed 20 ticks a second.

#include "Game/Tests/Puppet/Lifecycle/PuppetLifecycleSupport.h"
#include "Game/Tests/Support/CoreFileTypesScope.h"
#include <string>
#include <vector>

class CPrimitiveHull;

// A puppet kind that notes the pieces of its step by name, in order, and
// drives its body straight along the desired tempo at its base speed.
class CPwtWalkerPuppet : public CPuppetEntity {
public:
  std::vector<std::string> wp_astrCalls;
  FLOAT wp_fBaseSpeed = 4.0f;
  CDataType *mdGetDataType(void) const override;
  std::vector<std::string> TakeCalls(void) {
    std::vector<std::string> astr;
    astr.swap(wp_astrCalls);
    return astr;
  }
  FLOAT GetBaseSpeed(void) override { return wp_fBaseSpeed; }
  void LerpToDesiredVelocityAndLook(void) override;

  void UpdateDifficultyFade(void) override;
  void CheckFallingDamage(void) override;
  void StepRiders(void) override;
  void MeltClientPositionError(void) override;
  void StepHealing(void) override;
  void ApplySurfaceDamage(void) override;
  void ApplyContentDamage(void) override;
  void StepCarriedObject(void) override;
  void CalculateDesiredTempoAndLookDir(void) override;
  void UpdateFlocking(void) override;
  void ApplyFeelers(void) override;
  void StepFastLight(void) override;
  void StepTools(void) override;
  void ResetTouchState(void) override;
};

// An entity that notes the entity events it receives (their types).
class CPwtEventTarget : public SBaseEntity {
public:
  std::vector<INDEX> et_aiEvents;
  CDataType *mdGetDataType(void) const override;
  INDEX HandleEvent(const CEntityEvent &ee) override;
};

class PuppetWorldFixture : public PuppetLifecycleFixture {
protected:
  static constexpr const char *PWF_PARAMS_FILE = "Temp/PuppetWorld/Walker.ep";
  static constexpr FLOAT PWF_TICK = 0.05f;
  CCoreFileTypesScope pwf_cft;
  CPrimitiveHull *pwf_phuFloor = nullptr;
  std::vector<CPrimitiveHull *> pwf_aphuWalls;
  Ptr<CPuppetParams> pwf_ppp;  // read from the ".ep" file
  FLOAT pwf_fFixedRateSaved = 0.0f;
  BOOL pwf_bFlockingSaved = FALSE;
  BOOL pwf_bCollidersRegistered = FALSE;

  void SetUp(void) override;
  void TearDown(void) override;

  // Placed properties at the position naming the ".ep" file's parameters.
  CPuppetProperties *NewWalkerProperties(const Vector3f &vPosition);
  // A walker created from the properties and booted, as the world boots.
  CPwtWalkerPuppet *NewWalker(CPuppetProperties *ppp);
  // A booted turret at the position whose ray bullets take that damage each
  // (see stpNewTurretParams).
  CPuppetEntity *NewTurret(const Vector3f &vPosition, INDEX slDamage);
  // A static solid box of that size about the centre, owned by an entity of
  // the world, so that rays meeting it report the owner; gone at the end.
  CPwtEventTarget *NewWall(const Vector3f &vCenter, const Vector3f &vSize);
  // ct ticks of the simulation.
  void Ticks(INDEX ct);
  // Ticks until the puppet's goal point is reached; how many (-1: not
  // within the most).
  INDEX TicksToGoal(CPuppetEntity *pen, INDEX ctMost);
};
