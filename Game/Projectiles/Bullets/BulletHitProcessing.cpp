// A ray bullet's hits in order: fly-bys, the material effect, the decal
// behind, passing surfaces that let bullets through, and the damage of the
// one that stops it.
#include "Game/LevelLogic/Spawning/Shooter/ShooterEntity.h"
#include "Game/Projectiles/Bullets/BulletFiringSteps.h"
#include "Game/Projectiles/Bullets/BulletHits.h"
#include "Game/Materials/JorrMaterial.h"
#include "Game/Materials/MaterialHitEffects.h"
#include "Game/Puppet/Damage/Damage.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Physics/Hulls/CollisionCategory.h"
#include "Engine/Physics/Hulls/Hull.h"
#include "Engine/Physics/Hulls/ModelHull.h"
#include "Engine/Physics/Rays/LOSRequest.h"
#include "Engine/World/Entities/BaseEntity.h"
#include <algorithm>
#include <cmath>

namespace {
// A bullet makes its effects on at most this many surfaces, the last one
// stopping it.
constexpr INDEX MAX_BULLET_SURFACES = 10;

// Whether the volley's thinning lets this hit make its effect; counts it.
BOOL ThinnedEffect(CJorrMaterial *psm) {
  // With a value of 3, hits 1, 4 and 7 of a volley on this material make their effect, as the
  // counter is then 0, 3 and 6. The first thinned material hit claims the counter; other thinned
  // materials get no effect until bulResetVolleyState. A value of 1 or less leaves the shared
  // state untouched.
  const INDEX iEveryNth = psm->sm_iEveryNthBulletCreatesEffect;
  if (iEveryNth <= 1) return TRUE;
  SBulletVolleyState &bvs = bulGetVolleyState();
  if (bvs.bvs_psmLastEffectMaterial.Get() == nullptr) {
    bvs.bvs_psmLastEffectMaterial = psm;
    bvs.bvs_ctEffects++;
    return TRUE;
  }
  if (bvs.bvs_psmLastEffectMaterial.Get() != psm) return FALSE;
  const BOOL bMake = bvs.bvs_ctEffects % iEveryNth == 0;
  bvs.bvs_ctEffects++;
  return bMake;
}

void SpawnBulletHitEffect(const SBulletShot &bs, const CLOSRequest &lrq, CBaseEntity *penHit, CJorrMaterial *psm) {
  Vector3f vEffect = lrq.lrq_vHitPoint;
  // A fat ray touches a primitive off its surface; the effect goes back onto it.
  if (dynamic_cast<CModelHull *>(lrq.lrq_phlHitHull.Get()) == nullptr) {
    // With a normal of (0, 1, 0) and a radius of 0.1, a hit point at height 1.1 moves down to 1.0.
    // Hits on model hulls keep their point.
    vEffect = vEffect - lrq.lrq_vHitNormal * lrq.lrq_fRayRadius;
  }
  CPuppetEntity *penPuppet = dynamic_cast<CPuppetEntity *>(penHit);
  if (penPuppet != nullptr && bs.bs_penOwner != nullptr && !penPuppet->AllowsHitEffect(bs.bs_diOwner, bs.bs_dmtType)) {
    return;
  }
  // Asked last because it counts: a hit the puppet refused above must not use up a turn of the
  // thinning.
  if (!ThinnedEffect(psm)) return;
  static const IDENT idBulletHit("BulletHit"), idElectricityHit("ElectricityHit");
  matSpawnHitEffect(bs.bs_btType == BT_ELECTRICITY ? idElectricityHit : idBulletHit, penHit, psm, vEffect,
                    Quaternion::Identity(), bs.bs_vDirection, -lrq.lrq_vHitNormal, 1.0f, 1.0f,
                    bs.bs_bPlayHitSound ? 1 : 0, 0.0f, 0.0f);
}

}  // namespace

// Works in DOUBLE, which holds both limits of the range exactly. The clamp comes before the cast,
// since casting a value outside the range is undefined: 1e12 becomes 2147483647. NaN is sorted out
// first because a clamp would let it through; infinity times 0 is such a case.
SLONG bulDamageAmount(DOUBLE dDamage, DOUBLE dMultiplier) {
  const DOUBLE d = dDamage * dMultiplier;
  // A multiplier from a damaged file must not overflow the amount.
  if (std::isnan(d)) return 0;
  return (SLONG)std::clamp(std::trunc(d), -2147483648.0, 2147483647.0);
}

EBulletType bulSafeBulletType(EBulletType bt) {
  // Rests on the order of the enum: a type added below BT_PHYSICAL or above BT_ELECTRICITY would
  // be turned into BT_RAY_NO_TRAIL here.
  return bt >= BT_PHYSICAL && bt <= BT_ELECTRICITY ? bt : BT_RAY_NO_TRAIL;
}

EDamageType bulSafeDamageType(EDamageType dmt) { return dmtIsDefined(dmt) ? dmt : DMT_NONE; }

const IDENT &bulRayCategory(void) {
  static const IDENT idBullet("bullet");
  return idBullet;
}

const IDENT &bulRayThickCategory(void) {
  static const IDENT idDefault;
  return idDefault;
}

// Expects a request that is already cast and verified, as FireOneBullet leaves it. A BT_PHYSICAL
// bullet comes here too when the check from its owner hit something.
void bulProcessRayHits(const SBulletShot &bs, CLOSRequest &lrq, BOOL &bShooterGone) {
  CShooterEntity &she = *bs.bs_pshe;
  // Read once before the loop recasts the request, so the trail and the debug line keep one start
  // however many surfaces are passed.
  const Vector3f vRayStart = lrq.lrq_vFromPoint;
  CPuppetEntity *penOwnerPuppet = dynamic_cast<CPuppetEntity *>(bs.bs_penOwner);
  const CCollisionCategory caRay(lrq.lrq_idCategory.IsEmpty() ? bulRayCategory() : lrq.lrq_idCategory);
  INDEX ctSurfacesLeft = MAX_BULLET_SURFACES;
  FLOAT fTrailLength = 0.0f;
  CBaseEntity *penHit = nullptr;
  for (;;) {
    const Vector3f vHit = lrq.lrq_vHitPoint;
    penHit = lrq.lrq_henHitEntity.Get();
    SBulletVolleyState &bvs = bulGetVolleyState();
    if (bvs.bvs_bFlyByAllowed && bs.bs_btType != BT_ELECTRICITY) {
      // Cleared before playing, so later surfaces and the volley's other pellets stay silent. This
      // stands ahead of the miss test, so a bullet that hits nothing can still be heard passing.
      bvs.bvs_bFlyByAllowed = FALSE;
      bulPlayFlyBys(bs, vHit, penHit);
    }
    // No hit entity counts as a miss, also after surfaces were passed: the trail runs the full
    // reach and no damage is dealt. Past this point penHit is set, which the damage below relies
    // on.
    if (penHit == nullptr) {
      const FLOAT fReach = she.en_fBulletShootDistance;
      bulShowBulletDebug(vRayStart, vRayStart + bs.bs_vDirection * fReach, lrq.lrq_fRayRadius, FALSE);
      bulLeaveTrail(bs, vRayStart, fReach);
      return;
    }
    // Keeps the trail's length above zero when the hit lies at the ray's start.
    fTrailLength = std::max(Length(vHit - vRayStart), 0.001f);
    // Someone riding on the owner swallows the bullet: no effect, damage or trail.
    if (penOwnerPuppet != nullptr && penOwnerPuppet->IsRider(penHit)) return;
    CJorrMaterial *psm = lrq.lrq_psmHitMaterial.Get();
    if (psm != nullptr) SpawnBulletHitEffect(bs, lrq, penHit, psm);
    if (bs.bs_btType != BT_ELECTRICITY) SpawnShootThroughDecal(bs.bs_vDirection, vHit, penHit, psm);
    if (penOwnerPuppet != nullptr && penHit == penOwnerPuppet->en_henRide.Get()) {
      // The casts before this loop already try to pass the ride; if it is hit all the same, the
      // bullet is treated like on any other entity.
      conWarning("Own ride hit again after continuing ray cast\n");
    }
    CHull *phu = lrq.lrq_phlHitHull.Get();
    // The counter drops just for surfaces that let the bullet through. Nine can be passed; at the
    // tenth it reaches 0, and that surface takes the damage although its category would let the
    // bullet pass. A hit without a hull stops the bullet as well.
    if (phu != nullptr && !CollisionCategoriesStopBullet(phu->hu_caCategory, caRay) && --ctSurfacesLeft > 0) {
      lrq.Recast();
      if (!VerifyBulletRayHit(lrq, bulRayCategory(), bulRayThickCategory())) return;
      continue;
    }
    break;
  }

  CDamage dmg;
  dmg.dmg_slAmount = bulDamageAmount(she.en_slBulletDamage, bs.bs_fDamageMultiplier);
  dmg.dmg_eType = bs.bs_dmtType;
  dmg.dmg_henInflictor = bs.bs_diOwner.di_henInflictor;
  dmg.dmg_idSourceCharacter = bs.bs_diOwner.di_idCharacter;
  dmg.dmg_idSourceCharacterClass = bs.bs_diOwner.di_idCharacterClass;
  dmg.dmg_slSourceAlignment = bs.bs_diOwner.di_iAlignment;
  dmg.dmg_fDamageFactor = bs.bs_diOwner.di_fDamageMultiplier;
  dmg.dmg_vDirection = lrq.lrq_vDirection;
  dmg.dmg_vHitPosition = lrq.lrq_vHitPoint;
  dmg.dmg_idWeapon = she.en_idDamageInflictorWeapon;
  dmg.dmg_fLiftFactor = she.en_fUpEnergyMultiplier;
  dmg.dmg_hasHitObject = lrq.lrq_phlHitHull.Get();
  // The damage may delete the shooter, so its handle is copied to the stack beforehand. Once the
  // copy reads null, neither she nor bs.bs_pshe may be touched, and the early return also skips
  // the trail, which is handed bs.
  const Handle<CEntity> henThis = she.en_henThis;
  penHit->ReceiveDamage(dmg);
  if (henThis.Get() == nullptr) {
    bShooterGone = TRUE;
    return;
  }
  bulShowBulletDebug(vRayStart, dmg.dmg_vHitPosition, lrq.lrq_fRayRadius, TRUE);
  bulLeaveTrail(bs, vRayStart, fTrailLength);
}
