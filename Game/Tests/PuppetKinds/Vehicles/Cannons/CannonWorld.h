#pragma once
// For the tests of the cannons in a world: the puppet-life world with the
// game's information and its player slots, cannons made from their placed
// records (a box model, parameters in no file) and booted, players put in
// slots, the cannonball's ".ep" file, and the shots noted as they appear.

#include "Game/Tests/Puppet/Lifecycle/PuppetLifecycleSupport.h"
#include "Game/Tests/Support/CoreFileTypesScope.h"
#include "Game/PuppetKinds/Vehicles/Cannons/VQ1CannonProperties.h"
#include "Game/PuppetKinds/Vehicles/Cannons/VQ1CannonRotatingEntity.h"
#include "Game/PuppetKinds/Vehicles/Cannons/VQ1CannonStaticEntity.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include <set>
#include <string>
#include <vector>

class CGameInfoEntity;
class CGenericProjectileEntity;
class CPlayerPuppetEntity;
class CPrimitiveHull;

constexpr FLOAT CWF_DEGREE = 0.017453294f;

// A cannonball as it appeared.
struct SCannonShot {
  Time cs_tmFired;
  std::string cs_strParams;  // its parameters' file; empty without
  FLOAT cs_fLaunchVelocity;
  FLOAT cs_fFireingPower;
  QuatVect cs_qvPlacement;
  CEntity *cs_penInflictor;
};

class CannonWorldFixture : public PuppetLifecycleFixture {
protected:
  CCoreFileTypesScope cw_cft;
  CGameInfoEntity *cw_pgie = nullptr;
  std::vector<CPuppetProperties *> cw_appr;
  std::vector<CPrimitiveHull *> cw_aphuWalls;
  // The projectiles recorded, by handle: a later one may take the address
  // of one that is gone.
  std::vector<Handle<CEntity>> cw_ahenSeen;
  std::vector<SCannonShot> cw_ashShots;

  void SetUp(void) override;
  void TearDown(void) override;

  // Placed records at the position turned to the heading (degrees), with
  // the box model and parameters; the fixture frees them.
  CVQ1CannonRotatingProperties *NewRotatingProperties(const Vector3f &vPosition, FLOAT fHeading = 0.0f);
  CVQ1CannonStaticProperties *NewStaticProperties(const Vector3f &vPosition, FLOAT fHeading = 0.0f);
  // Made from the record and booted.
  CVQ1CannonRotatingEntity *NewRotating(CVQ1CannonRotatingProperties *pcp);
  CVQ1CannonStaticEntity *NewStatic(CVQ1CannonStaticProperties *pcp);
  // A living player with its brain in the slot at the position.
  CPlayerPuppetEntity *NewPlayer(INDEX iSlot, const Vector3f &vPosition);
  // A solid box there, which lines of sight meet.
  void AddWall(const Vector3f &vPosition);
  // One step of the world (its entities and thinks), then the new shots noted.
  void Tick(void);
  void Ticks(INDEX ct) {
    for (INDEX i = 0; i < ct; i++) Tick();
  }
};
