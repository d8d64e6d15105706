// What a projectile does when it meets something: the answer to the
// physics' contact query, the owner filter, the piercing contest and the
// touch that ends in an explosion.
#include "Game/Projectiles/ProjectileEntity.h"
#include "Game/Materials/MaterialHitEffects.h"
#include "Game/LevelLogic/Logic/VQ1TouchFieldEntity.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Physics/Collision/Contacts.h"
#include "Engine/Physics/Hulls/CollisionCategory.h"
#include "Engine/Physics/Hulls/Hull.h"
#include "Engine/Rendering/Renderables/Effects/EffectRenderable.h"
#include <cmath>
#include <typeinfo>

namespace {

// How long after set-up the owner's own contacts never count.
constexpr FLOAT PRJ_OWNER_GRACE_TIME = 0.1001f;
// How often a projectile shows its pass through a "ghost_effector" hull.
constexpr FLOAT PRJ_PASS_THROUGH_EFFECT_PERIOD = 0.5f;
// A relative speed below this gives no usable flight direction.
constexpr FLOAT PRJ_MIN_FLIGHT_SPEED = 0.01f;

FLOAT SecondsSince(const Time &tm) { return timToSeconds(tim_tmCurrentTime - tm); }

// Speeds here are relative to what was hit: a projectile at 30 behind a target fleeing at 10 along
// the same line meets it at 20, and both the piercing contest and the flight direction use that
// 20.
Vector3f RelativeVelocity(const SContactNotification &cn) { return cn.cn_vVelocityThis - cn.cn_vVelocityOther; }

// A null hull, a hull without an owner and an owner that is no CBaseEntity all come back as null,
// so callers handle the three as one case.
CBaseEntity *OwnerOf(const CHull *phu) {
  return phu != nullptr ? dynamic_cast<CBaseEntity *>(phu->as_penOwner) : nullptr;
}

}  // namespace

// TRUE means "ignore this contact", for touch fields as well as for the owner. bHitNonOwner is set
// but never cleared, so the caller must give it a start value; OnTouch passes the member
// en_bHitNonOwner, which therefore stays TRUE after the first foreign contact. Without a puppet as
// inflictor the function returns before it reaches either the flag or the touch field test.
BOOL CBaseProjectileEntity::IsContactWithOwner(const CHull *phuOther, BOOL &bHitNonOwner) {
  CBaseEntity *penOther = OwnerOf(phuOther);
  if (penOther == nullptr) return FALSE;
  CPuppetEntity *penInflictor = dynamic_cast<CPuppetEntity *>(en_diInflictor.di_henInflictor.Get());
  if (penInflictor == nullptr) return FALSE;
  if (penOther == penInflictor || penOther == penInflictor->en_henRide.Get()) {
    const CBaseProjectileParams *pbpp = GetParams();
    if (pbpp == nullptr || !pbpp->bp_bCollideWithOwner) return TRUE;
    // With owner collision on, a contact 0.05 s after the spawn is ignored, while one at 0.2 s
    // goes on like any other and can hit the shooter or the ride.
    if (SecondsSince(en_tmSpawnTime) < PRJ_OWNER_GRACE_TIME) return TRUE;
  } else {
    bHitNonOwner = TRUE;
  }
  // A touch field lets projectiles through unless it blocks non-players;
  // a player's projectiles pass any of them.
  if (typeid(*penOther) == typeid(CVQ1TouchFieldEntity)) {
    // The typeid test matches the exact class only, which makes the static_cast valid; a class
    // derived from the touch field counts as an ordinary entity.
    if (!static_cast<CVQ1TouchFieldEntity *>(penOther)->en_bBlockNonPlayers) return TRUE;
    if (typeid(*penInflictor) == typeid(CPlayerPuppetEntity)) return TRUE;
  }
  return FALSE;
}

ULONG CBaseProjectileEntity::OnContact(const SContactNotification &cn, ULONG ulSideFlags) {
  (void)ulSideFlags;
  const BOOL bAll = WantsAllContacts();
  // bFlag is both the filter's out parameter and the answer of the default case below: a non-owner
  // contact overwrites the start value with TRUE.
  BOOL bFlag = bAll ? (BOOL)HCF_NOTIFY : 0;
  if (IsContactWithOwner(cn.cn_phuOther, bFlag)) return bAll ? (ULONG)(HCF_NOTIFY | HCF_PASS) : (ULONG)HCF_PASS;
  const CBaseProjectileParams *pbpp = GetParams();
  if (pbpp == nullptr || !pbpp->IsPiercing()) return HCF_NOTIFY;
  switch (GetPiercingVerdict(cn)) {
    case PPV_STOP: return HCF_NOTIFY;
    case PPV_PIERCE: return HCF_NOTIFY | HCF_PASS;
    default: return (ULONG)bFlag;
  }
}

// Power against resilience, asked by OnContact and again by OnTouch. The refusals by a player or
// by the hit entity come first and win over any numbers.
INDEX CBaseProjectileEntity::GetPiercingVerdict(const SContactNotification &cn) {
  CBaseEntity *penHit = OwnerOf(cn.cn_phuOther);
  const CBaseProjectileParams *pbpp = GetParams();
  if (penHit == nullptr || pbpp == nullptr) return PPV_NOT_PIERCEABLE;
  if (CPlayerPuppetEntity *penPlayer = dynamic_cast<CPlayerPuppetEntity *>(penHit)) {
    if (!penPlayer->AllowsHitEffect(en_diInflictor, DMT_EXPLOSION)) return PPV_STOP;
  }
  if (penHit->ForcesPiercingProjectileToExplode()) return PPV_STOP;
  SLONG slPower = pbpp->bp_slPiercingPowerMin;
  // A maximum of 0 or less leaves the minimum in force at any firing power. With 10 and 30 at
  // power 0.5 the result is 20, cut to a whole number.
  if (pbpp->bp_slPiercingPowerMax > 0) {
    slPower = (SLONG)(pbpp->bp_slPiercingPowerMin +
                      (FLOAT)(pbpp->bp_slPiercingPowerMax - pbpp->bp_slPiercingPowerMin) * en_fFireingPower);
  }
  const FLOAT fResilience = penHit->GetPiercingProjectileResilience();
  if (fResilience < 0.0f) return PPV_NOT_PIERCEABLE;
  // The power left falls with the speed; without a usable launch speed the
  // full power counts.
  DOUBLE dEffective = (DOUBLE)slPower;
  if (en_fLaunchVelocity > 0.0f && std::isfinite(en_fLaunchVelocity)) {
    // Power 20 launched at 40 and meeting the target at a relative 30 leaves 15; a target rushing
    // in can raise it above 20.
    dEffective = (DOUBLE)Length(RelativeVelocity(cn)) / (DOUBLE)en_fLaunchVelocity * (DOUBLE)slPower;
  }
  // The cut makes 15.9 lose to a resilience of 15, since a tie stops the projectile. A non-finite
  // result counts as 0, which no resilience of 0 or more lets through.
  const DOUBLE dTruncated = std::isfinite(dEffective) ? std::trunc(dEffective) : 0.0;
  return dTruncated <= (DOUBLE)fResilience ? PPV_STOP : PPV_PIERCE;
}

void CBaseProjectileEntity::OnTouch(const SContactNotification &cn) {
  const CBaseProjectileParams *pbpp = GetParams();
  if (pbpp == nullptr) return;
  // This stands before the owner filter, so touching the owner marks the trail too.
  if (pbpp->bp_bEnforceXZVelocity && en_preTrail != nullptr) en_preTrail->er_bOnGround = TRUE;
  if (IsContactWithOwner(cn.cn_phuOther, en_bHitNonOwner)) return;
  CBaseEntity *penHit = OwnerOf(cn.cn_phuOther);
  if (penHit == nullptr) return;
  const Vector3f vRelative = RelativeVelocity(cn);
  const Quaternion qIdentity = Quaternion::Identity();

  static const CCollisionCategory caGhostEffector("ghost_effector");
  if (cn.cn_phuOther->hu_caCategory == caGhostEffector) {
    // Such hulls show the pass, at most every half second, and never stop it.
    if (SecondsSince(en_tmPassThroughMaterial) > PRJ_PASS_THROUGH_EFFECT_PERIOD) {
      // The time moves only when an effect is shown, so a long contact repeats it: after one at 0
      // s, a touch at 0.3 s is silent and one at 0.6 s shows again.
      en_tmPassThroughMaterial = tim_tmCurrentTime;
      matSpawnHitEffect(pbpp->bp_idEffectType, penHit, cn.cn_pmaOther, cn.cn_vPoint, qIdentity, vRelative,
                        cn.cn_vNormal, 1.0f, 1.0f, 1, 0.0f, 0.0f);
    }
    return;
  }

  BOOL bExplode = FALSE;
  if (pbpp->IsPiercing()) {
    switch (GetPiercingVerdict(cn)) {
      case PPV_PIERCE: {
        en_henImmediatellyHit = penHit;
        Vector3f vVelocity;
        GetLinearVelocity(vVelocity);
        penHit->BeDestroyedByPeircingProjectile(prjSafeNormalize(vVelocity), en_idDamageInflictorWeapon,
                                                en_diInflictor.di_henInflictor.Get());
        matSpawnHitEffect(pbpp->bp_idPierceEffectType, penHit, cn.cn_pmaOther, cn.cn_vPoint, qIdentity, vRelative,
                          cn.cn_vNormal, 1.0f, 1.0f, 1, 0.0f, 0.0f);
        OnPierced(penHit);
        return;
      }
      case PPV_STOP: bExplode = TRUE; break;
      // What cannot be pierced is ignored here altogether: no effect, no timer, no explosion.
      default: return;
    }
  }

  if (en_fProjectileLifeAfterTouch >= 0.0f) {
    // The first touch starts the countdown and later ones must not restart it. A life of 0 also
    // comes this way, and even a PPV_STOP verdict waits for the timer.
    if (!en_bProjectileWaitsDeath) {
      ScheduleThink(en_fProjectileLifeAfterTouch, &mdMethodThunk<&CBaseProjectileEntity::ScriptExplode>);
      en_bProjectileWaitsDeath = TRUE;
    }
    return;
  }
  BOOL bOnFirstTouch = pbpp->bp_bExplodesOnFirstTouch;
  if (pbpp->bp_fDontExplodePeriod > 0.0f && SecondsSince(en_tmSpawnTime) < pbpp->bp_fDontExplodePeriod) {
    bOnFirstTouch = FALSE;
    // The quiet period cancels a piercing stop as well; only bp_bExplodesOnPuppets can still set
    // the projectile off during it.
    bExplode = FALSE;
  }
  bExplode = bExplode || bOnFirstTouch;
  CPuppetEntity *penPuppet = dynamic_cast<CPuppetEntity *>(penHit);
  if (!bExplode && !(pbpp->bp_bExplodesOnPuppets && penPuppet != nullptr)) return;

  const FLOAT fSpeed = Length(vRelative);
  // Dividing by a speed near zero would give a useless direction, so the contact normal stands in.
  const Vector3f vFlight = fSpeed > PRJ_MIN_FLIGHT_SPEED ? vRelative / fSpeed : cn.cn_vNormal;
  if (penPuppet == nullptr || penPuppet->AllowsHitEffect(en_diInflictor, pbpp->bp_dtDirectDamageType)) {
    matSpawnHitEffect(pbpp->bp_idEffectType, penHit, cn.cn_pmaOther, cn.cn_vPoint, qIdentity, vRelative,
                      cn.cn_vNormal, 1.0f, 1.0f, 1, 0.0f, 0.0f);
  }
  DoExplosion(Handle<CAspect>(cn.cn_phuOther), Handle<CEntity>(penHit), cn.cn_vPoint, -cn.cn_vNormal, vRelative,
              vFlight);
}

// The threshold equals that of IsPiercing(), so two piercing projectiles that meet stop each
// other.
BOOL CBaseProjectileEntity::ForcesPiercingProjectileToExplode(void) const {
  const CBaseProjectileParams *pbpp = GetParams();
  return pbpp != nullptr && pbpp->bp_slPiercingPowerMin > 0;
}

// Resilience 0 loses to an effective power of 1 or more; without parameters, -1 takes the
// projectile out of the contest.
FLOAT CBaseProjectileEntity::GetPiercingProjectileResilience(void) const { return GetParams() != nullptr ? 0.0f : -1.0f; }

void CBaseProjectileEntity::BeDestroyedByPeircingProjectile(const Vector3f &, const IDENT &, CEntity *) { Explode(); }

BOOL CBaseProjectileEntity::WantsAllContacts(void) { return FALSE; }
void CBaseProjectileEntity::OnPierced(CEntity *) {}
