#pragma once
// What configures a projectile: the shared parameter resource of a kind of
// projectile (".ep" file: model, flags, speed, damage, radii, seeking,
// piercing, effects, sounds) and the per-shot record a launcher fills to
// create one (firing power, speed, who fired, what it hit at once).

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Text/String.h"
#include "Engine/World/Properties/EntityParams.h"
#include "Engine/World/Properties/EntityProperties.h"
#include "Game/Projectiles/Bullets/DamageInfo.h"
#include "Game/Puppet/Damage/DamageTypes.h"

class CModelConfiguration;
class CGraph;
class CFastLightParams;

// ProjectileFlags (CBaseProjectileParams::bp_ulFlags).
enum ProjectileFlags : ULONG {
  PF_FALLING = 0x01UL,      // the root body falls
  PF_SEEK_TARGET = 0x02UL,  // seeks a target; no friction on the body
  // The model casts a shadow: tested as any bit of this value, so either
  // flag above gives a shadow too.
  PF_CASTS_SHADOW = 0x03UL,
};
// The bits a flags word may hold.
#define PF_MASK_DEFINED 0x03UL

class CBaseProjectileParams : public CEntityParams {
public:
  Ptr<CModelConfiguration> bp_pmcModel;
  ULONG bp_ulFlags = 0;  // ProjectileFlags
  FLOAT bp_fFlyingSpeed = 30.0f;
  BOOL bp_bEnforceXZVelocity = FALSE;
  FLOAT bp_fMinimumLivingVelocity = 0.0f;
  CGraph *ba_pgrTrailPowerOverVelocity = nullptr;  // owned
  BOOL bp_bAddShooterVelocity = FALSE;
  BOOL bp_bHorizontalProjectile = FALSE;
  Vector3f bp_vMinRandomRotation = Vector3f(0, 0, 0);  // degrees per second: heading, pitch, bank
  Vector3f bp_vMaxRandomRotation = Vector3f(0, 0, 0);
  FLOAT bp_fStretch = 1.0f;
  SLONG bp_slPiercingPowerMin = -1;
  SLONG bp_slPiercingPowerMax = -1;
  EDamageType bp_dtDirectDamageType = DMT_IMPACT;
  SLONG bp_slDirectDamage = 0;
  SLONG bp_slDirectDamageMax = 0;
  SLONG bp_slAreaDamage = 0;
  SLONG bp_slAreaDamageMax = 0;
  SLONG bp_slDirectDamageEasy = -1;
  SLONG bp_slDirectDamageEasyMax = -1;
  SLONG bp_slAreaDamageEasy = -1;
  SLONG bp_slAreaDamageEasyMax = -1;
  FLOAT bp_fDamageHotspot = 8.0f;
  FLOAT bp_fDamageHotspotMax = 8.0f;
  FLOAT bp_fDamageFalloff = 16.0f;
  FLOAT bp_fDamageFalloffMax = 16.0f;
  FLOAT bp_fImpactForceImpulse = -1.0f;
  FLOAT bp_fImpactForceImpulseUpRatio = 0.5f;
  FLOAT bp_fRangeForceImpulse = -1.0f;
  FLOAT bp_fRangeForceImpulseUpRatio = 0.5f;
  FLOAT bp_fLifeTime = 5.0f;
  FLOAT bp_fDontExplodePeriod = 0.0f;
  BOOL bp_bExplodesOnFirstTouch = TRUE;
  BOOL bp_bExplodesOnPuppets = TRUE;
  BOOL bp_bUpwardProjectile = TRUE;
  FLOAT bp_fSeekFrequency = 0.0f;
  FLOAT bp_fSeekPredictionRatio = 0.0f;
  FLOAT bp_fSeekingConeDeg = 30.0f;
  FLOAT bp_fSeekingAngVSDistRatio = 0.5f;
  FLOAT bp_fSeekingMaxDistance = 100.0f;
  FLOAT bp_fStopSeekingDistance = 0.0f;
  FLOAT bp_fSeekingAngularVelocity = 30.0f;
  FLOAT bp_fSeekMovedCheckPeriod = 0.25f;
  FLOAT bp_fSeekMovedCheckDistanceRatio = 0.25f;
  BOOL bp_bSeekMoreTimes = FALSE;
  FLOAT bp_fMinPowerSeekingRatio = 1.0f;
  IDENT bp_idEffectType;
  IDENT bp_idPierceEffectType;
  FLOAT bp_fFlyingSoundFallOff = -1.0f;
  FLOAT bp_fFlyingSoundHotSpot = -1.0f;
  FLOAT bp_fExplodeSoundFallOff = -1.0f;
  FLOAT bp_fExplodeSoundHotSpot = -1.0f;
  BOOL bp_bCollideWithOwner = TRUE;
  BOOL bp_bApplyDamageToOwner = FALSE;
  Ptr<CFastLightParams> bp_pflpFastLightParams;
  Vector3f bp_vFastLightOffset = Vector3f(0, 0, 0);
  FLOAT bp_fSwitchToBigMechanismTime = -1.0f;
  IDENT bp_idGrowAnimation;
  FLOAT bp_fThreatRange = 0.0f;
  FLOAT bp_fInvisibilityPeriod = 0.0f;
  Vector3f bp_vFakeRotationVelocityMin = Vector3f(0, 0, 0);  // degrees per second: heading, pitch, bank
  Vector3f bp_vFakeRotationVelocityMax = Vector3f(0, 0, 0);
  FLOAT bp_fFakeRotationDeceleration = 0.0f;
  BOOL bp_bExtensiveTunnelingCheck = FALSE;

  CBaseProjectileParams() = default;
  // Deletes the owned graph; the references release themselves.
  ~CBaseProjectileParams() override;
  CBaseProjectileParams(const CBaseProjectileParams &) = delete;
  CBaseProjectileParams &operator=(const CBaseProjectileParams &) = delete;
  CDataType *mdGetDataType(void) const override;
  // Values a damaged file cannot mean are repaired, with a warning once
  // per class and member.
  void mdScriptPostRead(void) override;

  // The min/max pairs at a firing power (min + (max - min) x power); on
  // the easy difficulties an easy value of 0 or more replaces its own.
  DOUBLE DirectDamageAt(FLOAT fPower, BOOL bEasy) const;
  FLOAT AreaDamageAt(FLOAT fPower, BOOL bEasy) const;
  FLOAT HotSpotAt(FLOAT fPower) const;
  FLOAT FallOffAt(FLOAT fPower) const;
  // TRUE when the projectile pierces what it can (min power 1 or more).
  BOOL IsPiercing(void) const { return bp_slPiercingPowerMin >= 1; }
};

class CBaseProjectileProperties : public SBaseProperties {
public:
  FLOAT bpp_fFireingPower = 0.0f;
  FLOAT bpp_fLaunchVelocity = -1.0f;  // -1: the parameters' bp_fFlyingSpeed
  FLOAT bpp_fDamageMultiplier = 1.0f;
  CDamageInflictor bpp_diInflictor;        // who fired
  Handle<CEntity> bpp_henImmediatellyHit;  // hit already at launch; null for none
  Handle<CEntity> bpp_henSpawner;          // a spawner that gets a spawnee at the explosion
  INDEX bpp_iSpawnee = -1;                 // and which one
  FLOAT bpp_fStretch = 1.0f;
  FLOAT bpp_fProjectileLifeAfterTouch = -1.0f;  // negative: the touch decides at once
  Vector3f bpp_vLaunchAngularVelocity = Vector3f(0, 0, 0);
  IDENT bpp_idDamageInflictorWeapon;

  CDataType *mdGetDataType(void) const override;
  // Values a damaged world file cannot mean are repaired, with a warning
  // once per class and member.
  void mdPostRead(void) override;
};

// The projectile parameters of an ".ep" file through the resource stock;
// null when the file is missing or holds other parameters.
Ptr<CBaseProjectileParams> ObtainProjectileParams(const CString &strFile);
