#pragma once
// The first-episode static cannon: a puppet that only turns its barrel in
// pitch. When it may fire at its look target it picks a lobbed elevation,
// turns the barrel there at a fixed speed and fires on arrival.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Vector.h"
#include "Engine/Base/Time/Time.h"
#include "Game/Puppet/Entity/PuppetEntity.h"

class CSpineAdjuster;

class CVQ1CannonStaticEntity : public CPuppetEntity {
public:
  FLOAT en_fFiringRangeClose = 10.0f;   // metres up to which no lift is added
  FLOAT en_fFiringRangeFar = 50.0f;     // metres at which the lift reaches en_fMaxPitch
  FLOAT en_fShootingPeriod = 3.0f;      // seconds between shots
  FLOAT en_fMaxPitch = 0.5235988f;      // radians
  FLOAT en_fViewAngle = 1.5707964f;     // radians
  BOOL en_bActive = TRUE;
  FLOAT en_fCurrentPitch = 0.0f;        // radians
  FLOAT en_fPitchAngularVelocity = 0.0f;  // signed, radians per second; 0 while not turning
  FLOAT en_fDesiredPitch = 0.0f;        // radians
  Vector3f en_vTarget = Vector3f(0, 0, 0);
  Time en_tmNextFire{0};
  // Turns the barrel bone; set up with the model, which keeps it on its
  // handler list and owns it. Null: the pitch is kept but not shown.
  CSpineAdjuster *en_psaSpineAdjuster = nullptr;

  CDataType *mdGetDataType(void) const override;
  // The cannon's aim and barrel, then the puppet's own step.
  void OnStep(void) override;
  // Chooses the elevation of a lobbed shot at the target's shoot-at point
  // and the direction to turn the barrel in.
  void AimAtTarget(CEntity *penTarget);
  // The barrel has reached its elevation: the next shot waits a period.
  virtual void Fire(void);

private:
  void StepBarrel(void);
};
