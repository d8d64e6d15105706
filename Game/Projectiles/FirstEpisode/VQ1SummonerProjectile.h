#pragma once
// The summoner's projectile: it carries the template of the enemy it
// delivers where it lands.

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

  CDataType *mdGetDataType(void) const override;
  // The generic projectile's set-up, then the template.
  void OnCreate(CEntityProperties *pep) override;
};
