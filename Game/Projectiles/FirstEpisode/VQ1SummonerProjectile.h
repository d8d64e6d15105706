#pragma once
// The summoner's projectile: it carries the template of the enemy it
// delivers where it explodes. The template itself moves to that point.

#include "Engine/Base/Memory/Handle.h"
#include "Game/Projectiles/GenericProjectile.h"

class CVQ1SummonerProjectileProperties : public CGenericProjectileProperties {
public:
  Handle<CEntityProperties> ep_hepSpawnTemplate;  // the enemy's template; none delivers nothing

  CDataType *mdGetDataType(void) const override;
};

class CVQ1SummonerProjectileEntity : public CGenericProjectileEntity {
public:
  Handle<CEntityProperties> en_hepSpawnTemplate;

  ~CVQ1SummonerProjectileEntity() override;
  CDataType *mdGetDataType(void) const override;
  // The generic projectile's set-up, then the template.
  void OnCreate(CEntityProperties *pep) override;
  // A copy of the template at the point, then the base explosion.
  void DoExplosion(const Handle<CAspect> &hhuHit, const Handle<CEntity> &henHit, const Vector3f &vHitPoint,
                   const Vector3f &vNormal, const Vector3f &vImpactDirection,
                   const Vector3f &vFlightDirection) override;
  IDENT GetCollisionCategory(void) override;

  // Forgets the template and explodes as killed: the summoner clears its
  // yard of projectiles without new enemies.
  void KillWithoutSummoning(void);
};
