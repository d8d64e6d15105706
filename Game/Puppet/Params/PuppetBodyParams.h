/*
 * Sets the starting values of a puppet's health, body and death in three records whose only method
 * is one constructor. Reading a parameter resource then overlays these values, so a default stands
 * wherever a file gives nothing. After the read, CPuppetParams::mdPostRead works on the filled
 * records and repairs bad values from a freshly built set of the same defaults.
 */
#pragma once
// The parameters of a puppet's health, body and death.

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Curves/GraphHolder.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Files/Resources/Resource.h"
#include "Engine/Rendering/ViewEffects/ShakerRenderable.h"
#include "Game/Puppet/Entity/PuppetEnumerations.h"
#include "Game/Puppet/Params/PuppetAttackRecords.h"

#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Input/Vibration/VibrationFX.h"

struct CPuppetHealthParams {
  SLONG php_slMaxHealth = 100;
  SLONG php_slMaxArmor = 0;
  SLONG php_slWoundedDamage = -1;               // below 0: never wounded
  SLONG php_slFireStartWoundedDamageOverride = -1;
  SLONG php_slHealingStart = 0;
  SLONG php_slHealingEnd = 0;
  SLONG php_slHealingPerSec = 0;
  FLOAT php_fHealthBarSize = 2.0f;              // width of the bar in metres
  FLOAT php_fHealthBarCullingDistance = 1000.0f;
  FLOAT php_fHealthBarOffsetY = 0.0f;
  // Falling damage in deathmatch over the speed of the fall.
  CGraphHolder php_ghFallingHitDamage;

  // Fills the falling curve with a linear graph from 0 damage at speed 20 to 100 damage at speed
  // 60, so a fall at 40 gives 50.
  CPuppetHealthParams();
};

struct CPuppetBodyParams {
  CString pbp_strModel;                          // the older way to name the model
  Ptr<CModelConfiguration> pbp_pmcModel;
  // Doubles as the fallback for hit effects: with 2.0 here and a negative
  // pfx_fMaterialEffectStretch, mdPostRead stores 2.0 there.
  FLOAT pbp_fStretch = 1.0f;
  PuppetBodyAbilities pbp_pbaAbilities = PBF_HASLUNGS;
  FLOAT pbp_fDamageImpulseMultiplier = 1.0f;
  FLOAT pbp_fDefaultAnimationLerpTime = -1.0f;   // below 0: the puppet's own
  FLOAT pbp_fRagdollTransitionAnimationLerpTime = 0.1f;
  Vector3f pbp_vViewOrigin = Vector3f(0.0f, 1.5f, 0.0f);
  // The identity rotation leaves the direction unturned, and the offset equals that of
  // pbp_vViewOrigin; change the two together to keep the eye and the muzzle level.
  QuatVect pbp_qvShootOrigin = QuatVect(Quaternion::Identity(), Vector3f(0.0f, 1.5f, 0.0f));
  IDENT pbp_idAimOriginAttachment;
  Vector3f pbp_vViewOriginSitting = Vector3f(0.0f, 0.8f, 0.0f);
  QuatVect pbp_qvShootOriginSitting = QuatVect(Quaternion::Identity(), Vector3f(0.0f, 0.8f, 0.0f));
  Vector3f pbp_vViewTarget = Vector3f(0.0f, 1.5f, 0.0f);
  Vector3f pbp_vShootTarget = Vector3f(0.0f, 1.5f, 0.0f);
  BOOL pbp_bBonesMoveHulls = FALSE;
  BOOL pbp_bForcesPiercingProjectileToExplode = FALSE;
  FLOAT pbp_fPiercingProjectileResilianceMultiplier = 1.0f;
  CStaticStackArray<CShieldDescription> pbp_asdShields;
  BOOL pbp_bAutoAimable = TRUE;
};

struct CPuppetDeathParams {
  FLOAT pdp_fAutoExplodingPeriod = 0.0f;         // 0: never explodes by itself
  CString pdp_strDestructionPrefix;
  BOOL pdp_bDisableBulletDamageAccumulation = FALSE;
  SLONG pdp_slBlowUpDamage = -1;
  FLOAT pdp_fExplosionDamage = 25.0f;
  FLOAT pdp_fExplosionFallOff = 10.0f;
  FLOAT pdp_fExplosionHotSpot = 5.0f;
  FLOAT pdp_fExplosionForceImpulse = 2000.0f;
  FLOAT pdp_fExplosionForceImpulseUpRatio = 0.5f;
  BOOL pdp_bCorpseBurnsOut = FALSE;
  BOOL pdp_bFullCorpseCollision = FALSE;
  // Belongs to the death record despite its pbp_ prefix. The declarations use this exact spelling,
  // so a rename must touch both places.
  CStaticStackArray<IDENT> pbp_atiThrownItem;   // items dropped at death
  Ptr<CResource> pdp_psmDebris;
  BOOL pdp_bDisableRagdollShootMeatModifier = FALSE;
  BOOL pdp_bStopMovingWhenDies = FALSE;
  IDENT pdp_idRagdollEffectorPart;
  CShakingParams pdp_spShakingParams;
  Ptr<CVibrationFX> pdp_pvfxVibration;
  IDENT pdp_idMaterialEffect;
};
