#pragma once
// The invisible helper a twister makes for each entity it catches. For its
// spin time it adds a tilted upward velocity to falling bodies and makes
// projectiles that fly without gravity circle the twister's centre; the
// player's spinner pushes only for a short impulse, then waits out the
// spin time. Deleting it, by any path, frees the caught entity from the
// owner's list of spun entities.
//
// Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"

class CBaseProjectileEntity;
class CEntity;
class CPuppetEntity;

// The span of simulation the lift velocity is given for.
#define SPINNER_PUSH_PERIOD 0.05f
// The wait of a player's spinner whose impulse outlasts its spin time.
#define SPINNER_MIN_WAIT 0.01f
// At or below this horizontal speed a projectile without gravity is left
// as it flies.
#define SPINNER_MIN_ORBIT_SPEED 0.1f

class CVQ1SpinnerProperties : public SBaseProperties {
public:
  Handle<CEntity> ep_henSpinned;
  FLOAT ep_fSpinRotationEul = 0.0f;  // only the sign counts: the orbit's direction
  FLOAT ep_fSpinTime = 0.0f;         // seconds
  FLOAT ep_fUpSpeed = 0.0f;
  BOOL ep_bImpulse = FALSE;
  FLOAT ep_fImpulseDuration = 0.0f;  // seconds

  CDataType *mdGetDataType(void) const override;
  // Numbers that are not finite take their defaults.
  void mdPostRead(void) override;
};

class CVQ1SpinnerEntity : public SBaseEntity {
public:
  Handle<CEntity> en_henSpinned;
  Vector3f en_vSpeed = Vector3f(0, 0, 0);  // added per SPINNER_PUSH_PERIOD
  FLOAT en_fSpinRotationEul = 0.0f;
  BOOL en_bImpulse = FALSE;
  Time en_tmExpire{0};  // the end of the push
  FLOAT en_fWaitAfterImpulse = 0.0f;
  Handle<CEntity> en_henOwner;     // the twister's owner, set by the twister
  Vector3f en_vCenterOfRotation = Vector3f(0, 0, 0);  // set by the twister

  CDataType *mdGetDataType(void) const override;
  // Numbers that are not finite take safe values.
  void mdPostRead(void) override;

  // The caught entity, the push's end and its tilted lift velocity.
  void OnCreate(CEntityProperties *pep) override;
  // The owner's list lets go of the caught entity.
  void OnDelete(void) override;
  void OnStep(void) override;

private:
  // Each answers FALSE when the spinner is to go.
  BOOL StepProjectile(CBaseProjectileEntity *pen);
  BOOL StepPuppet(CPuppetEntity *pen);
};
