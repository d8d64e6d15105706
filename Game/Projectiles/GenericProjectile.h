#pragma once
// Projectiles as their spawners make them: the record a spawner fills (who
// fired, with which weapon, how hard, what it hits at once) and the entity
// made from it. The entity keeps what it was given and leaves the world
// after its first step; it does not fly.

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/World/Properties/EntityParams.h"
#include "Engine/World/Properties/EntityProperties.h"
#include "Game/Projectiles/Bullets/DamageInfo.h"

// Bits of CBaseProjectileParams::bp_ulFlags.
#define BPF_THROWN 0x01UL  // leaves on a ballistic arc

// What a shooter needs to know of a projectile's parameters to aim it.
class CBaseProjectileParams : public CEntityParams {
public:
  ULONG bp_ulFlags = 0;                 // BPF_ bits
  FLOAT bp_fFlyingSpeed = 0.0f;         // m/s of a projectile that is not thrown
  BOOL bp_bAddShooterVelocity = FALSE;  // the shooter's own motion carries it

  CDataType *mdGetDataType(void) const override;
};

class CBaseProjectileProperties : public SBaseProperties {
public:
  FLOAT bpp_fFireingPower = 1.0f;
  FLOAT bpp_fLaunchVelocity = -1.0f;  // negative: the projectile's own
  CDamageInflictor bpp_diInflictor;        // the shooter
  IDENT bpp_idDamageInflictorWeapon;
  Handle<CEntity> bpp_henImmediatellyHit;  // hit at the first step; null for none
  FLOAT bpp_fStretch = 1.0f;
  FLOAT bpp_fProjectileLifeAfterTouch = 0.0f;
  Handle<CEntity> bpp_henSpawner;  // a spawner's projectile: whose spawnee it carries
  INDEX bpp_iSpawnee = -1;         // and which one

  CDataType *mdGetDataType(void) const override;
};

class CGenericProjectileProperties : public CBaseProjectileProperties {
public:
  Ptr<CEntityParams> ep_pgppProjectileParams;

  CDataType *mdGetDataType(void) const override;
};

class CBaseProjectileEntity : public SBaseEntity {
public:
  FLOAT en_fFireingPower = 1.0f;
  FLOAT en_fLaunchVelocity = -1.0f;
  CDamageInflictor en_diInflictor;
  IDENT en_idDamageInflictorWeapon;
  Handle<CEntity> en_henImmediatellyHit;
  QuatVect en_qvPlacement = QuatVect::Identity();

  CDataType *mdGetDataType(void) const override;
  // Takes the record's members and placement and starts stepping.
  void OnCreate(CEntityProperties *pep) override;
  void SetPlacement(const QuatVect &qvPlacement) override { en_qvPlacement = qvPlacement; }
  void GetPlacement(QuatVect &qvPlacement) const override { qvPlacement = en_qvPlacement; }
  using CEntity::GetPlacement;
  // Removes itself.
  void OnStep(void) override;
};

class CGenericProjectileEntity : public CBaseProjectileEntity {
public:
  Ptr<CEntityParams> en_pgppProjectileParams;

  CDataType *mdGetDataType(void) const override;
  void OnCreate(CEntityProperties *pep) override;
};
