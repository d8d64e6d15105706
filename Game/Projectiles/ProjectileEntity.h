#pragma once
// The base of every flying projectile (rockets, grenades, cannon balls,
// fireballs, the generic projectile and its kinds): an entity with a
// physical mechanism built from its model, the model, and optionally a
// trail, a flying sound and a fast light. It flies under the physics,
// pierces or explodes on what it meets, deals direct and range damage and
// removes itself.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/World/Entities/SBaseEntity.h"
#include "Game/Projectiles/ProjectileParams.h"

class CMechanism;
class CBody;
class CHull;
class CModelRenderable;
class CEffectRenderable;
class CFastLightRenderable;
class CSoundSource;
class CBaseSound;
class CEffect;
struct SContactNotification;

// Piercing verdicts (GetPiercingVerdict).
#define PPV_NOT_PIERCEABLE 1  // the entity takes no part in piercing
#define PPV_PIERCE 2          // the projectile goes through
#define PPV_STOP 3            // the projectile stops on it

class CBaseProjectileEntity : public SBaseEntity {
public:
  Time en_tmSpawnTime = Time{0};
  FLOAT en_fFireingPower = 0.0f;      // 0..1, interpolates every min/max parameter pair
  FLOAT en_fLaunchVelocity = -1.0f;   // -1: the parameters' bp_fFlyingSpeed
  CMechanism *en_pmch = nullptr;      // owned
  CBody *en_pbo = nullptr;            // the mechanism's root body
  CModelRenderable *en_pre = nullptr;        // owned
  CEffectRenderable *en_preTrail = nullptr;  // owned
  CSoundSource *en_pssFlying = nullptr;      // owned
  ULONG en_ulSoundFlags = 3;                 // SndFlags of the flying sound
  INDEX en_iConeAngle = 360;
  INDEX en_iSoftAngle = 360;
  FLOAT en_fConeVolume = 1.0f;
  Time en_tmLastSeekTime = tim_tmCurrentTime;
  FLOAT en_fSeekingConeCos = 0.0f;
  Handle<CEntity> en_henSeekingPuppet;
  Ptr<CBaseSound> en_pbsFlyingSound;
  BOOL en_bTargetMissed = FALSE;
  Handle<CEntity> en_henImmediatellyHit;  // hit already at launch, then the last pierced
  Handle<CAspect> en_hhuHit;
  Vector3f en_vLastDesiredVelocty = Vector3f(0, 0, 0);
  Handle<CEntity> en_henSpawner;
  INDEX en_iSpawnee = -1;
  FLOAT en_fProjectileLifeAfterTouch = -1.0f;
  FLOAT en_fStretch = 1.0f;
  BOOL en_bProjectileWaitsDeath = FALSE;
  BOOL en_bBeenLookingTowardsTarget = FALSE;
  Time en_tmLastMovedCheck = Time{0};
  Vector3f en_vLastMovedCheckPosition = Vector3f(0, 0, 0);  // not reflected
  CDamageInflictor en_diInflictor;
  Ptr<CBaseProjectileParams> en_pbppProjectileParams;
  FLOAT en_fDamageMultiplier = 0.0f;
  QuatVect en_qvNetPlacement = QuatVect::Identity();  // launch placement, then the replicated one
  Vector3f en_vNetVelocity = Vector3f(0, 0, 0);
  IDENT en_idDamageInflictorWeapon;
  CFastLightRenderable *en_preFastLight = nullptr;  // owned
  Time en_tmSwitchToBigMechanism = TIME_NEVER;      // TIME_NEVER: never
  BOOL en_bHitNonOwner = FALSE;
  Time en_tmPassThroughMaterial = Time{0};
  Vector3f en_vFakeRotationVelocity = Vector3f(0, 0, 0);  // radians per second per axis

  CBaseProjectileEntity() = default;
  ~CBaseProjectileEntity() override;
  CDataType *mdGetDataType(void) const override;

  // ---- Entity operations ----
  void OnCreate(CEntityProperties *pep) override;
  void OnDelete(void) override;
  void OnTouch(const SContactNotification &cn) override;
  // The contact response (HullCombinationFlags): HCF_NOTIFY reports the
  // touch, HCF_PASS lets the bodies pass through each other.
  ULONG OnContact(const SContactNotification &cn, ULONG ulSideFlags) override;
  void OnStep(void) override;
  void SetPlacement(const QuatVect &qvPlacement) override;
  void GetPlacement(QuatVect &qvPlacement) const override;
  using CEntity::GetPlacement;
  ENetBehavior GetNetBehavior(void) const override;
  // The value the replication records when an update is acknowledged.
  virtual INDEX GetNetUpdateValue(void) const;
  virtual FLOAT GetCullDistance(void) const;
  // The replication's urgency and reach are the two above.
  FLOAT GetNetworkPriority(void) const override { return (FLOAT)GetNetUpdateValue(); }
  FLOAT GetRelevantDistance(void) const override { return GetCullDistance(); }
  virtual void PrepareNetState(void);
  virtual void ApplyNetState(void);
  // The replication's hooks run the two above.
  void PrepareNetSync(void) override;
  void ApplyReceivedState(INDEX iArgument) override;
  // A saved projectile's replicated copy is repaired as a received one.
  void mdPostRead(void) override;
  void GetBoundingBox(Box3f &boxBounds) const override;
  virtual void GetTargetPoint(Vector3f &vPoint, BOOL bFlag);
  CModelRenderable *GetModelRenderable(void) override;
  void OnShutDown(void) override;
  void OnBoot(void) override;
  // Damage does not push a projectile.
  void PreprocessDamage(CDamage &dmg) override;
  void GetLinearVelocity(Vector3f &vVelocity) override;
  void SetLinearVelocity(FLOAT fX, FLOAT fY, FLOAT fZ) override;
  void SetLinearVelocity(const Vector3f &vVelocity) { SetLinearVelocity(vVelocity.x, vVelocity.y, vVelocity.z); }
  // A puppet's touch handling ignores projectiles.
  BOOL AllowsPuppetTouchReaction(void) const override { return FALSE; }
  BOOL ForcesPiercingProjectileToExplode(void) const override;
  FLOAT GetPiercingProjectileResilience(void) const override;
  // A piercing projectile went through this one: it explodes.
  void BeDestroyedByPeircingProjectile(const Vector3f &vDirection, const IDENT &idWeapon,
                                       CEntity *penInflictor) override;

  // ---- Projectile operations ----
  virtual void DestroyParts(void);
  // Seeking (ProjectileSeeking.cpp): the best hostile puppet (or its ride)
  // in the cone ahead, outside both turning circles; null for none.
  virtual void FindSeekingTarget(Handle<CEntity> &henTarget);
  // The debug objects of the search; without a target the projectile asks
  // the world information to draw RenderDebug.
  virtual void UpdateSeekingDebugInfo(void);
  // The search cone and the two turning circles.
  virtual void RenderDebug(void);
  void RenderDebugTranslucent3D(void) override;
  virtual BOOL WantsAllContacts(void);
  virtual INDEX GetPiercingVerdict(const SContactNotification &cn);  // PPV_
  virtual CEffect *GetFlyingEffect(void);
  virtual void SpawnExplosionEffect(const Vector3f &vHitPoint, const Vector3f &vNormal, const Vector3f &vDirection);
  virtual void ScheduleRemoval(void);
  virtual void Explode(void);
  virtual void DoExplosion(const Handle<CAspect> &hhuHit, const Handle<CEntity> &henHit, const Vector3f &vHitPoint,
                           const Vector3f &vNormal, const Vector3f &vImpactDirection,
                           const Vector3f &vFlightDirection);
  virtual void OnPierced(CEntity *penPierced);
  virtual void CreateFlyingTrail(void);
  virtual void CreateFlyingSound(void);
  virtual IDENT GetMechanismName(void);
  virtual IDENT GetCollisionCategory(void);

  // ---- Non-virtual ----
  // A new mechanism of that name from the model (keeping the body's
  // velocities); FALSE without a model or root body.
  BOOL CreateMechanism(const IDENT &idMechanism);
  // The "Big" mechanism once it fits where the projectile is.
  void SwitchToBigMechanism(void);
  // Deletes the mechanism and forgets the root body; the model stays where
  // the body held it.
  void DeleteMechanism(void);
  // Deletes the trail effect.
  void DeleteTrail(void);
  // A replicated placement or velocity that cannot be used becomes the
  // identity or zero.
  void RepairNetState(void);
  // One seeking step: the stuck check, the search at its period, the lead
  // and the limited turn towards the target, the model along the flight.
  void StepSeeking(void);
  // TRUE when the contact is with the one who fired and is to be ignored;
  // a contact with anyone else sets the out flag to 1.
  BOOL IsContactWithOwner(const CHull *phuOther, BOOL &bHitNonOwner);
  // The parameters, null without.
  const CBaseProjectileParams *GetParams(void) const { return en_pbppProjectileParams.Get(); }

  // ---- Script-callable forms ----
  void ScriptExplode(void) { Explode(); }
  CModelRenderable *ScriptGetModelRenderable(void) { return GetModelRenderable(); }
  BOOL ScriptForcesPiercingProjectileToExplode(void) { return ForcesPiercingProjectileToExplode(); }
  INDEX ScriptGetPiercingProjectileResilience(void) { return (INDEX)GetPiercingProjectileResilience(); }
  void ScriptBeDestroyedByPeircingProjectile(const Vector3f &vDirection, const IDENT &idWeapon,
                                             const Handle<CEntity> &henInflictor) {
    BeDestroyedByPeircingProjectile(vDirection, idWeapon, henInflictor.Get());
  }
};

// The launch direction of a rotation: its negated Z axis.
Vector3f prjLaunchDirection(const Quaternion &q);
// Where a projectile aims at an entity: a puppet's shoot-at point, else
// where the entity stands.
Vector3f prjTargetPointOf(CEntity *pen);
// The vector scaled to unit length; the zero vector stays zero.
Vector3f prjSafeNormalize(const Vector3f &v);
