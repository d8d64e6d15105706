#pragma once
// The first-episode shooter: a static model that fires projectiles along its
// forward axis, once per trigger or at a fixed period while activated, and
// plays a placed static sound as it launches. Scripts can fire it too.
// Simulation thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Game/WorldObjects/StaticModels/StaticModelEntity.h"

class CEntityEvent;
class CEntityParams;
class CSoundSource;

class CVQ1ShooterProperties : public CStaticModelProperties {
public:
  Ptr<CEntityParams> ep_pgppProjectileParams;
  FLOAT ep_fShootingPeriod = 1.0f;
  FLOAT ep_fRndBeginWait = 0.0f;
  Handle<CEntityProperties> ep_hepSoundLaunch;  // a static sound
  FLOAT ep_fCannonBallPower = -1.0f;            // below 0: the projectile's own fire power

  CDataType *mdGetDataType(void) const override;
  // Values that are not finite take their defaults.
  void mdPostRead(void) override;
};

class CVQ1ShooterEntity : public CStaticModelEntity {
public:
  Ptr<CEntityParams> en_pgppProjectileParams;
  FLOAT en_fShootingPeriod = 0.0f;
  FLOAT en_fRndBeginWait = 0.0f;
  Handle<CEntity> en_henSoundLaunch;
  FLOAT en_fCannonBallPower = 0.0f;
  BOOL en_bFiring = FALSE;
  Handle<CSoundSource> en_hssLaunch;  // owned; made at the first launch sound

  CVQ1ShooterEntity() = default;
  ~CVQ1ShooterEntity() override;
  CDataType *mdGetDataType(void) const override;
  void mdPostRead(void) override;

  void OnCreate(CEntityProperties *pep) override;
  void OnUpdateProperties(CEntityProperties *pep) override;
  void OnDelete(void) override;
  // A trigger fires once; an activation starts firing continuously after a
  // random part of the begin wait, a deactivation lets the pending shot be
  // the last. Both are ignored while firing continuously.
  INDEX HandleEvent(const CEntityEvent &ee) override;

  // One projectile from the shooter's placement, with the launch sound.
  // Nothing on a client or without projectile parameters.
  void FireProjectile(void);
  // Fires, then comes again after the shooting period while firing.
  void FireContinuously(void);
  // The launch sound of the linked static sound, at the shooter.
  void PlayLaunchSound(void);
};
