/*
 * Deals damage around an entity, weaker with distance and blocked by obstacles. InflictRangeDamage
 * collects the hulls near the centre, casts rays to three sample points of each, and keeps one
 * entry per entity with its nearest reached distance. Only when the list is complete does a second
 * loop scale the amount and send it, since receiving damage may change the world being searched.
 * The small functions before it fill in the source of a damage, cut an amount to an integer and
 * give the share left at a distance.
 */
#include "Game/Projectiles/RangeDamage.h"
#include "Game/Projectiles/Bullets/DamageInfo.h"
#include "Game/Puppet/Damage/Damage.h"
#include "Game/Puppet/Damage/DamageArithmetic.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Base/Containers/DynamicContainer.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Physics/Domains/CollisionDomain.h"
#include "Engine/Physics/Hulls/Hull.h"
#include "Engine/Physics/Rays/RayCaster.h"
#include "Engine/World/Entities/BaseEntity.h"
#include <algorithm>
#include <cmath>

namespace {

// One damaged entity: its nearest reached sample.
struct SRangeHit {
  // Handles, not pointers, because the entity or hull may be gone by the time the second loop
  // reaches it.
  Handle<CEntity> rh_hen;
  Handle<CAspect> rh_hhu;
  FLOAT rh_fDistance = 0.0f;
  Vector3f rh_vDirection = Vector3f(0, 0, 0);
  Vector3f rh_vHitPoint = Vector3f(0, 0, 0);
};

// In a deathmatch the owner is never spared, whatever bApplyToOwner says.
BOOL IsOwnerSpared(CEntity *pen, const CDamageInflictor &di, BOOL bApplyToOwner) {
  return !bApplyToOwner && !prjIsDeathmatch() && pen != nullptr && pen == di.di_henInflictor.Get();
}

// Centre and both ends of the hull's longest axis, at 40 % of its extent.
void RangeDamageSamples(CHull &hu, Vector3f avSamples[3]) {
  Box3f box;
  hu.GetAbsoluteBox(box);
  const Vector3f vE(box.x1 - box.x0, box.y1 - box.y0, box.z1 - box.z0);
  Vector3f vOffset(0, 0, 0);
  // On a tie z wins over the others, and y wins over x.
  if (vE.z >= std::max(vE.x, vE.y)) {
    vOffset.z = 0.4f * vE.z;
  } else if (vE.x > vE.y) {
    vOffset.x = 0.4f * vE.x;
  } else {
    vOffset.y = 0.4f * vE.y;
  }
  const QuatVect &qv = hu.as_qvAbsPlacement;
  vOffset = qv.q.Rotate(vOffset);
  avSamples[0] = qv.v + vOffset;
  avSamples[1] = qv.v - vOffset;
  avSamples[2] = qv.v;
}

}  // namespace

void dmgSetInflictor(CDamage &dmg, const CDamageInflictor &di) {
  dmg.dmg_henInflictor = di.di_henInflictor;
  dmg.dmg_idSourceCharacter = di.di_idCharacter;
  dmg.dmg_idSourceCharacterClass = di.di_idCharacterClass;
  dmg.dmg_slSourceAlignment = di.di_iAlignment;
  dmg.dmg_fDamageFactor = di.di_fDamageMultiplier;
}

// Cuts towards zero and stops at the ends of the range: 2.9 gives 2, -2.9 gives -2, and 1e12 gives
// 2147483647. The tests come first because casting a value that does not fit is undefined.
SLONG dmgTruncateAmount(DOUBLE dAmount) {
  if (std::isnan(dAmount)) return 0;
  if (dAmount >= 2147483647.0) return 0x7FFFFFFF;
  if (dAmount <= -2147483648.0) return (SLONG)-2147483647 - 1;
  return (SLONG)dAmount;
}

FLOAT dmgRangeDamageRatio(FLOAT fDistance, FLOAT fHotSpot, FLOAT fFallOff) {
  const FLOAT fSpan = fFallOff - fHotSpot;
  // Equal radii: full damage wherever the hit still counts. A hot spot
  // beyond the fall-off gives nothing (the ratio's sign turns).
  if (fSpan == 0.0f) return 1.0f;
  // With a hot spot of 2 and a fall-off of 10, distance 4 gives 6/8 = 0.75; distance 1 gives 9/8,
  // which the clamp cuts to 1.
  const FLOAT fRatio = (fFallOff - fDistance) / fSpan;
  if (!std::isfinite(fRatio)) return 0.0f;
  return std::clamp(fRatio, 0.0f, 1.0f);
}

void InflictRangeDamage(const CDamageInflictor &diInflictor, CEntity *penExcluded, BOOL bApplyToOwner,
                        CEntity *penCentre, SLONG slDamage, EDamageType dmt, const IDENT &idWeapon, FLOAT fHotSpot,
                        FLOAT fFallOff, FLOAT fForceImpulse, FLOAT fForceImpulseUpRatio) {
  (void)fForceImpulse;
  (void)fForceImpulseUpRatio;
  if (penCentre == nullptr || slDamage == 0 || !(fFallOff > 0.0f) || !std::isfinite(fFallOff)) return;
  QuatVect qvCentre;
  penCentre->GetPlacement(qvCentre);
  const Vector3f vC = qvCentre.v;
  CDynamicContainer<CHull> chuNear;
  // The box only narrows the search: its corners reach beyond the fall-off radius, so each
  // sample's distance is tested again below.
  wldFindHullsNearBox(chuNear, Box3f(vC - Vector3f(fFallOff, fFallOff, fFallOff), vC + Vector3f(fFallOff, fFallOff, fFallOff)));
  static const CCollisionCategory caRay("range_damage_ray");

  CStaticStackArray<SRangeHit> arh;
  arh.SetAllocationStep(16);
  for (INDEX iHull = 0; iHull < chuNear.Count(); iHull++) {
    CHull *phu = chuNear[iHull];
    CBaseEntity *pen = dynamic_cast<CBaseEntity *>(phu->as_penOwner);
    if (pen == nullptr || pen == penCentre || pen == penExcluded || !pen->IsDamageable()) continue;
    if (IsOwnerSpared(pen, diInflictor, bApplyToOwner)) continue;
    Vector3f avSamples[3];
    RangeDamageSamples(*phu, avSamples);
    BOOL bReached = FALSE;
    FLOAT fBest = 0.0f;
    Vector3f vBestDir(0, 0, 0), vBestPoint(0, 0, 0);
    for (const Vector3f &vS : avSamples) {
      const FLOAT d = Length(vS - vC);
      if (!(d <= fFallOff)) continue;
      // A sample exactly at the centre has no direction, and dividing by its distance would give
      // values that are not numbers.
      const Vector3f vDir = d > 0.0f ? (vS - vC) / d : Vector3f(0, 0, 0);
      CCollisionRayCaster crc;
      crc.SetRay(vC, vDir);
      // The ray ends at the sample, so no hit means a clear way to it.
      crc.SetMaxDistance(d);
      crc.SetRayType(caRay);
      crc.CastRay();
      const CHull *phuHit = crc.HasHit() ? crc.GetHitObject() : nullptr;
      const FLOAT r = crc.HasHit() ? crc.GetHitDistance() : d;
      // Another hull in the way blocks the sample, even one of the same entity. Of the reached
      // samples the nearest counts: distances 3 and 5 leave 3.
      if ((phuHit == nullptr || phuHit == phu) && r < fFallOff && (!bReached || r < fBest)) {
        bReached = TRUE;
        fBest = r;
        vBestDir = vDir;
        vBestPoint = vC + vDir * r;
      }
    }
    if (!bReached) continue;
    // An entity with several hulls is hurt once, by its nearest hit, and not once per hull.
    SRangeHit *prh = nullptr;
    for (INDEX i = 0; i < arh.Count(); i++) {
      if (arh[i].rh_hen.Get() == pen) prh = &arh[i];
    }
    if (prh != nullptr) {
      if (prh->rh_fDistance > fBest) {
        prh->rh_fDistance = fBest;
        prh->rh_vDirection = vBestDir;
        prh->rh_vHitPoint = vBestPoint;
      }
      continue;
    }
    SRangeHit &rh = arh.Push();
    rh.rh_hen = pen;
    rh.rh_hhu = phu;
    rh.rh_fDistance = fBest;
    rh.rh_vDirection = vBestDir;
    rh.rh_vHitPoint = vBestPoint;
  }

  for (INDEX i = 0; i < arh.Count(); i++) {
    // An earlier hit may have removed this entity or its hull.
    CBaseEntity *pen = dynamic_cast<CBaseEntity *>(arh[i].rh_hen.Get());
    if (pen == nullptr || arh[i].rh_hhu.Get() == nullptr) continue;
    if (IsOwnerSpared(pen, diInflictor, bApplyToOwner)) continue;
    CDamage dmg;
    dmgSetInflictor(dmg, diInflictor);
    // The kill amount is passed on unscaled, so it stays recognisable at any distance.
    dmg.dmg_slAmount = slDamage == DMG_KILL_AMOUNT
                         ? slDamage
                         : dmgScale(dmgRangeDamageRatio(arh[i].rh_fDistance, fHotSpot, fFallOff), slDamage);
    dmg.dmg_vDirection = arh[i].rh_vDirection;
    dmg.dmg_vHitPosition = arh[i].rh_vHitPoint;
    dmg.dmg_eType = dmt;
    dmg.dmg_idWeapon = idWeapon;
    dmg.dmg_fLiftFactor = 1.0f;
    dmg.dmg_hasHitObject = arh[i].rh_hhu;
    pen->ReceiveDamage(dmg);
  }
}
