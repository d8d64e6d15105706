#pragma once
// The projectile designers configure entirely through a parameter file: the
// base projectile plus a nature (physical or magic), health that damage can
// use up, material effects when it bumps or rolls over solid ground, and
// the first-episode kind it steers as. The cannon ball also counts the
// enemies it pierced.

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Game/Projectiles/ProjectileEntity.h"

enum ProjectileNature : INDEX {
  PN_PHYSICAL = 0,
  PN_MAGIC = 1,
};

enum VQ1ProjectileType : INDEX {
  SPRT_NONE = -1,
  SPRT_BEAST_PROJECTILE = 0,
  SPRT_DEMON_FIREBALL = 1,
  SPRT_BEAST_BIG_PROJECTILE = 2,
  SPRT_LARVA_TAIL_PROJECTILE = 3,
  SPRT_LARVA_PLASMA = 4,
  SPRT_CANNON = 5,
};

class CGenericProjectileParams : public CBaseProjectileParams {
public:
  ProjectileNature gpp_pnProjectileNature = PN_PHYSICAL;
  SLONG gpp_slHealth = -1;
  IDENT gpp_idHitEffectTerm;
  IDENT gpp_idRollEffectTerm;
  VQ1ProjectileType gpp_sprtProjectileType = SPRT_NONE;

  CDataType *mdGetDataType(void) const override;
  void mdScriptPostRead(void) override;
};

class CGenericProjectileProperties : public CBaseProjectileProperties {
public:
  // A CGenericProjectileParams; parameters of another projectile class make
  // a base projectile, and any other resource none (the class's own file is
  // looked for).
  Ptr<CEntityParams> ep_pgppProjectileParams;

  CDataType *mdGetDataType(void) const override;
};

class CGenericProjectileEntity : public CBaseProjectileEntity {
public:
  SLONG en_slHealth = -1;  // below 1: damage cannot destroy it
  FLOAT en_fDesiredVelocity = 0.0f;
  Vector3f en_vDesiredAngularVelocityEul = Vector3f(0, 0, 0);
  Time en_tmNextUpdate = Time{0};
  FLOAT en_fRotateSpeed = 0.0f;
  BOOL en_bLockedOn = FALSE;
  Vector3f en_vVelocityBeforeBounce = Vector3f(0, 0, 0);
  INDEX en_iRebounds = 0;
  FLOAT en_fGuidedMaxSpeedFactor = 0.0f;
  CStaticStackArray<Handle<CEntity>> en_eaPiercedEntities;  // evil puppets a cannon ball went through
  Time en_tmNextHitEffectAllowed = Time{0};
  Time en_tmNextRollEffectAllowed = Time{0};

  CGenericProjectileEntity();
  ~CGenericProjectileEntity() override;
  CDataType *mdGetDataType(void) const override;

  void OnCreate(CEntityProperties *pep) override;
  void OnTouch(const SContactNotification &cn) override;
  void OnStep(void) override;
  // Enemies' physical projectiles can be aimed at.
  BOOL IsAimable(void) const override;
  void OnReceiveDamage(CDamage &dmg) override;
  BOOL WantsAllContacts(void) override;
  void OnPierced(CEntity *penPierced) override;
  IDENT GetCollisionCategory(void) override;

  // The generic parameters, null without.
  const CGenericProjectileParams *GetGenericParams(void) const;
  // The bump and roll material effects of a touch.
  void SpawnContactEffects(const SContactNotification &cn);
  // Killed by damage: the server has every peer explode it at the next
  // think; a client's call is refused on the server, and a projectile that
  // already exploded ignores it.
  void OnProjectileKilled(void);
  // The tenth evil puppet a cannon ball pierced.
  void AwardCannonExpert(void);

  // ---- First-episode steering (FirstEpisode/VQ1ProjectileSteering.cpp) ----
  // The kind's parameter type; a value outside the enumeration steers as none.
  VQ1ProjectileType GetVQ1Type(void) const;
  // The kind's own set-up, after the base set-up.
  void SetUpSteering(void);
  // The kind's steering step; it ends by turning the desired rates and
  // speed into the body's velocities.
  void StepSteering(void);
  void StepBeast(void);
  void StepFireball(BOOL bBig);
  void StepLarvaTail(void);
  void IntegrateSteering(void);
  // A saved game's steering values that are no numbers are repaired.
  void mdPostRead(void) override;
  // The fireballs' and the plasma's touch filters (VQ1ProjectileTouchFilters.cpp):
  // TRUE when the touch ends there, without the base touch.
  BOOL FilterTouch(const SContactNotification &cn);
};
