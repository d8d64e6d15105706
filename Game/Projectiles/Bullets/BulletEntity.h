#pragma once
// CBulletEntity: a flying bullet, a small body without gravity that flies
// straight at its velocity. Where it touches a surface it makes the
// material's hit effect and shoot-through decal; it passes surfaces whose
// categories let bullets through and damages what stops it, then deletes
// itself. It deletes itself after its reach when it touches nothing.

#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"
#include "Engine/Base/Math/Vector.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Time/Time.h"
#include "Game/Projectiles/Bullets/DamageInfo.h"
#include "Game/Puppet/Damage/DamageTypes.h"

class CAspect;
class CBody;
class CMechanism;
class CModelConfiguration;
class CModelRenderable;

// The bullet's model; its mechanism must be "Default".
extern const char *const bul_strBulletModel;

class CBulletProperties : public SBaseProperties {
public:
  CDamageInflictor ep_diInflictor;        // who fired it
  FLOAT ep_fDamage = 0.0f;
  FLOAT ep_fMaxDistance = 0.0f;           // reach, metres
  FLOAT ep_fVelocity = 0.0f;              // m/s
  Vector3f ep_vStretch = Vector3f(1, 1, 1);
  FLOAT ep_fBulletImpulse = -1.0f;
  FLOAT ep_fBulletImpulseUpRatio = -1.0f;
  BOOL ep_bPlaySound = TRUE;              // the hit effects play their sounds
  EDamageType ep_btBulletType = DMT_BULLET;  // the damage type, despite the name

  CDataType *mdGetDataType(void) const override;
};

class CBulletEntity : public SBaseEntity {
public:
  CMechanism *en_pmechBullet = nullptr;   // owned
  Handle<CBody> en_hboBody;               // the mechanism's root body
  Handle<CModelRenderable> en_hmrModel;
  CDamageInflictor en_diInflictor;
  FLOAT en_fVelocity = 0.0f;
  FLOAT en_fMaxDistance = 0.0f;
  FLOAT en_fDamage = 0.0f;
  EDamageType en_btBulletType = DMT_BULLET;
  FLOAT en_fBulletImpulse = 0.0f;
  FLOAT en_fBulletImpulseUpRatio = 0.0f;
  BOOL en_bPlaySound = TRUE;
  Ptr<CModelConfiguration> en_pmcBody;
  Time en_tmPassThroughMaterial;          // last effect on a surface passed

  ~CBulletEntity() override;
  CDataType *mdGetDataType(void) const override;

  // Reach used up: no damage, and the bullet deletes itself.
  virtual void NothingHit(void);
  // Damage to the entity (with authority), then the bullet deletes itself.
  virtual void OnBulletHit(const Handle<CAspect> &hHull, const Handle<CEntity> &henHit, FLOAT fPointX, FLOAT fPointY,
                           FLOAT fPointZ, FLOAT fDirX, FLOAT fDirY, FLOAT fDirZ);
  // "projectile_bullet".
  virtual IDENT GetCollisionCategory(void);
};
