#pragma once
// The first-episode eruptor: a static model that, while its environment is
// started, spits projectiles (lava stones) at random speeds in random
// directions of a cone around its forward axis, one per spawn time, each
// with a varied size. Simulation thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Game/WorldObjects/StaticModels/StaticModelEntity.h"

class CEntityEvent;
class CEntityParams;

class CVQ1EruptorProperties : public CStaticModelProperties {
public:
  Ptr<CEntityParams> ep_pgppProjectileParams;
  FLOAT ep_fStretchAll = 1.0f;
  FLOAT ep_fStretchX = 1.0f;
  FLOAT ep_fStretchY = 1.0f;
  FLOAT ep_fStretchZ = 1.0f;
  BOOL ep_bRandomStretch = FALSE;
  FLOAT ep_fStretchHeight = 0.2f;  // share each axis varies by, either way
  FLOAT ep_fStretchWidth = 0.2f;
  FLOAT ep_fStretchDepth = 0.2f;
  FLOAT ep_fAngle = 45.0f;  // half-angle of the cone, degrees
  FLOAT ep_fMaxSpeed = 20.0f;
  FLOAT ep_fMinSpeed = 10.0f;
  FLOAT ep_fTime = 1.0f;  // seconds between projectiles
  FLOAT ep_fRandomWait = 0.0f;
  BOOL ep_bShootInArc = TRUE;  // kept for the editor; the flight does not use it
  FLOAT ep_fProjectileStretch = 1.0f;

  CDataType *mdGetDataType(void) const override;
  // Values that are not finite take their defaults.
  void mdPostRead(void) override;
};

class CVQ1EruptorEntity : public CStaticModelEntity {
public:
  Ptr<CEntityParams> en_pgppProjectileParams;
  FLOAT en_fStretchAll = 0.0f;
  FLOAT en_fStretchX = 0.0f;
  FLOAT en_fStretchY = 0.0f;
  FLOAT en_fStretchZ = 0.0f;
  BOOL en_bRandomStretch = FALSE;
  FLOAT en_fStretchHeight = 0.0f;
  FLOAT en_fStretchWidth = 0.0f;
  FLOAT en_fStretchDepth = 0.0f;
  FLOAT en_fAngle = 0.0f;
  FLOAT en_fMaxSpeed = 0.0f;
  FLOAT en_fMinSpeed = 0.0f;
  FLOAT en_fTime = 0.0f;
  FLOAT en_fRandomWait = 0.0f;
  BOOL en_bShootInArc = FALSE;
  FLOAT en_fProjectileStretch = 0.0f;
  BOOL en_bFiring = FALSE;

  CDataType *mdGetDataType(void) const override;
  void mdPostRead(void) override;

  void OnCreate(CEntityProperties *pep) override;
  // The environment's start begins the spitting one spawn time later, its
  // stop ends it.
  INDEX HandleEvent(const CEntityEvent &ee) override;

  // While firing: one projectile, then again after the spawn time (and the
  // random wait when there is one).
  void AutoSpawns(void);
  // One projectile in a random direction of the cone at a random speed;
  // nothing on a client or without projectile parameters. The new
  // projectile, or null.
  CEntity *SpawnProjectile(void);
};
