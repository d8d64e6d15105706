#include "Game/Projectiles/Bullets/BulletHits.h"
#include "Engine/Physics/Hulls/CollisionCategory.h"
#include "Engine/Physics/Hulls/Hull.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/Physics/Rays/LOSRequest.h"
#include "Engine/World/Entities/BaseEntity.h"

namespace {
constexpr ULONG BULLET_PASS_FLAGS = HCF_IGNORE | HCF_PASS;
// A graze is tried on past this many hulls before the bullet is given up.
constexpr INDEX MAX_GRAZES = 30;

BOOL IsPrimitiveHull(CHull *phu) { return phu != nullptr && dynamic_cast<CPrimitiveHull *>(phu) != nullptr; }
}  // namespace

BOOL CollisionCategoriesStopBullet(const CCollisionCategory &ca1, const CCollisionCategory &ca2) {
  const SCategoryRelations cr = CCollisionCategory::GetRelations(ca1, ca2);
  return ((cr.cr_ulAToB | cr.cr_ulBToA) & BULLET_PASS_FLAGS) == 0;
}

BOOL VerifyBulletRayHit(CLOSRequest &lrq, const IDENT &idCategory, const IDENT &idThickCategory) {
  const CCollisionCategory caThick(idThickCategory.IsEmpty() ? IDENT("bullet") : idThickCategory);
  CHull *phu = lrq.lrq_phlHitHull.Get();
  if (!IsPrimitiveHull(phu) || lrq.lrq_fRayRadius == 0.0f || !CollisionCategoriesStopBullet(caThick, phu->hu_caCategory)) {
    return TRUE;
  }
  for (INDEX iGraze = 0; iGraze < MAX_GRAZES; iGraze++) {
    // A thin ray to the hull's centre: when nothing else is in the way the
    // fat ray really touched the hull.
    CLOSRequest lrqThin;
    lrqThin.lrq_henFromEntity = lrq.lrq_henFromEntity;
    lrqThin.lrq_hmechAvatar = lrq.lrq_hmechAvatar;
    lrqThin.TestPoints(lrq.lrq_vHitPoint, phu->GetAbsolutePlacement().v, idCategory, idCategory);
    CBaseEntity *penThinHit = lrqThin.lrq_henHitEntity.Get();
    if (lrqThin.lrq_phlHitHull.Get() == nullptr || (penThinHit != nullptr && penThinHit == phu->GetOwner())) {
      return TRUE;
    }
    lrq.Recast();
    phu = lrq.lrq_phlHitHull.Get();
    if (!IsPrimitiveHull(phu) || !CollisionCategoriesStopBullet(caThick, phu->hu_caCategory)) {
      return TRUE;
    }
  }
  return FALSE;
}
