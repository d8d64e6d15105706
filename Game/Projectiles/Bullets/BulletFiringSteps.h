#pragma once
// The steps of one shooter bullet, shared by the files that make it up:
// the ray's hits one after another, the damage, the debug drawing and the
// trail. Simulation thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Text/Ident.h"
#include "Game/Projectiles/Bullets/DamageInfo.h"
#include "Game/Puppet/Damage/DamageTypes.h"
#include "Game/Puppet/Params/PuppetAttackRecords.h"

class CBaseEntity;
class CEntity;
class CLOSRequest;
class CShooterEntity;

// What one bullet carries through its hits.
struct SBulletShot {
  CShooterEntity *bs_pshe = nullptr;
  CEntity *bs_penOwner = nullptr;     // null without an owner
  CDamageInflictor bs_diOwner;        // as constructed without an owner
  Vector3f bs_vOrigin;
  Vector3f bs_vDirection;
  EBulletType bs_btType = BT_RAY_NO_TRAIL;
  EDamageType bs_dmtType = DMT_NONE;
  BOOL bs_bPlayHitSound = FALSE;
  FLOAT bs_fDamageMultiplier = 1.0f;
};

// A bullet type outside the known ones counts as BT_RAY_NO_TRAIL, a damage
// type outside the defined ones as DMT_NONE.
EBulletType bulSafeBulletType(EBulletType bt);
EDamageType bulSafeDamageType(EDamageType dmt);

// The bullet's categories: "bullet" and the default second type.
const IDENT &bulRayCategory(void);
const IDENT &bulRayThickCategory(void);

// The hits of the request from its current result on, then the damage,
// the debug drawing and the trail. bShooterGone when the damage deleted
// the shooter.
void bulProcessRayHits(const SBulletShot &bs, CLOSRequest &lrq, BOOL &bShooterGone);

// The near-miss sounds of the players beside the bullet's line.
void bulPlayFlyBys(const SBulletShot &bs, const Vector3f &vHitPoint, CEntity *penHit);

// "Bullet hit" and "Bullet lines" while debugging; bHit FALSE for a miss.
void bulShowBulletDebug(const Vector3f &vRayStart, const Vector3f &vEnd, FLOAT fRayRadius, BOOL bHit);

// The trail of the bullet's type from the ray's start, as long as given.
void bulLeaveTrail(const SBulletShot &bs, const Vector3f &vRayStart, FLOAT fLength);
