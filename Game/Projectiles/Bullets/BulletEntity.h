#pragma once
// CBulletEntity: a flying bullet, a small body without gravity that flies
// straight at its velocity. Where it touches a surface it makes the
// material's hit effect and shoot-through decal; it passes surfaces whose
// categories let bullets through and damages what stops it, then deletes
// itself. It deletes itself after its reach when it touches nothing.

#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"
#include "Engine/Base/Math/Algebra/Vector.h"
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
  // Values a bullet cannot fly with are replaced (bulRepairBulletValues);
  // a stretch that is not finite becomes 1.
  void mdPostRead(void) override;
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

  CBulletEntity() = default;
  CBulletEntity(const CBulletEntity &) = delete;
  CBulletEntity &operator=(const CBulletEntity &) = delete;
  ~CBulletEntity() override;
  CDataType *mdGetDataType(void) const override;
  // A saved bullet's values it cannot fly with are replaced.
  void mdPostRead(void) override;

  // Shows the bullet model at the properties' placement, builds its body
  // and sends it along the placement's forward axis; schedules NothingHit
  // for when the reach is used up. Without a usable model the entity stays
  // without a body.
  void OnCreate(CEntityProperties *pep) override;
  void OnDelete(void) override;
  void OnTouch(const SContactNotification &cn) override;
  // The root body's placement; the identity without a body.
  void GetPlacement(QuatVect &qvPlacement) const override;
  using CEntity::GetPlacement;
  // Bullets take no damage.
  void PreprocessDamage(CDamage &dmg) override;
  void OnShutDown(void) override;

  // Reach used up: no damage, and the bullet deletes itself.
  virtual void NothingHit(void);
  // Damage to the entity (with authority), then the bullet deletes itself.
  virtual void OnBulletHit(const Handle<CAspect> &hHull, const Handle<CEntity> &henHit, FLOAT fPointX, FLOAT fPointY,
                           FLOAT fPointZ, FLOAT fDirX, FLOAT fDirY, FLOAT fDirZ);
  // "projectile_bullet".
  virtual IDENT GetCollisionCategory(void);

private:
  void DeleteBody(void);
};

// Flying bullets from saved games: reach and velocity that are not finite
// become 0 and a damage type outside the defined ones DMT_NONE. Each kind of
// replacement is reported once per class and member, as a warning.
// strPrefix is the members' prefix ("ep_" or "en_").
void bulRepairBulletValues(const char *strClass, const char *strPrefix, FLOAT &fMaxDistance, FLOAT &fVelocity,
                           EDamageType &dmt);
// Forgets which replacements were reported.
void bulForgetBulletRepairReports(void);
// Reports a replacement unless that class and member was reported before.
void bulReportBulletRepair(const char *strClass, const char *strMember, const char *strValue);
