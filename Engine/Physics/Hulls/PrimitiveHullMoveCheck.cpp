// The move check of primitive hulls: a hull that moves farther in one step
// than most of its inner radius could pass a thin wall without any step
// seeing the overlap, so its path is cast as a ray and the first hull it
// may not pass stops it.

#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Physics/Collision/CollisionJob.h"
#include "Engine/Physics/Rays/RayCaster.h"
#include "Engine/Base/Log/Log.h"
#include <algorithm>
#include <cmath>
#include <optional>

// Hits a move check examines before it gives up.
static constexpr INDEX PHY_MOVE_CHECK_MAX_HITS = 50;

static Vector3f BodyVelocity(const CHull *phu) {
  return phu != nullptr && phu->hu_pboBody != nullptr ? phu->hu_pboBody->GetLinearVelocity() : Vector3f(0, 0, 0);
}

void CPrimitiveHull::CheckMove(const QuatVect &qvOld, const QuatVect &qvNew, CCollisionRayCaster *prc,
                               SContactNotification *pcnContact,
                               CStaticStackArray<SPairNotification> *pacnHits) {
  // Walking supports follow their owner's moves and stop nothing.
  if (hu_bWalkingSupport) return;
  const Vector3f vMove = qvNew.v - qvOld.v;
  const FLOAT fMove = Length(vMove);
  // A move of length 0 cannot tunnel, and has no direction to cast along.
  if (!(fMove > 0.0f) || !std::isfinite(fMove)) return;
  const FLOAT fInner = hu_pdPrimitive.GetInnerRadius();
  const FLOAT fReach = 0.9f * fInner;
  if (fReach > hu_fPenetrationDepth + fMove) return;

  SContactNotification cnOwn;
  SContactNotification &cn = pcnContact != nullptr ? *pcnContact : cnOwn;
  std::optional<CCollisionRayCaster> ocrcOwn;
  CCollisionRayCaster *pcrc = prc;
  if (pcrc != nullptr) {
    pcrc->Reset();
  } else {
    pcrc = &ocrcOwn.emplace();
  }
  CCollisionRayCaster &crc = *pcrc;

  const Vector3f vDirection = vMove * (1.0f / fMove);
  crc.SetRay(qvOld.v, vDirection);
  const BOOL bExtensive = (as_ulFlags & ASF_EXTENSIVE_TUNNELING_CHECK) != 0;
  FLOAT fRadius = 0.0f;
  if (bExtensive) {
    fRadius = 0.8f * fInner;
    crc.SetRadius(fRadius);
    crc.SetUseSweptSphere(TRUE);
  }
  crc.SetMaxDistance(fReach + fMove);
  crc.SetIgnoredEntity(as_penOwner);
  crc.SetIgnoredMechanism(hu_pmchMechanism);
  // An ownerless hull would meet itself first.
  crc.AddIgnoredHull(this);
  // Hulls that only pass are found too, so their owners hear of the move.
  crc.crc_bConsiderPassNotifications = TRUE;
  crc.SetRayType(hu_caCategory);
  if (!crc.CastRay()) return;

  CMaterialAttributes *pmaThis = GetMaterial();
  if (pmaThis == nullptr) pmaThis = phyGetDefaultMaterial();
  const Vector3f vVelocityThis = BodyVelocity(this);
  cn.cn_vVelocityThis = vVelocityThis;

  for (INDEX iHit = 0;; iHit++) {
    if (iHit == PHY_MOVE_CHECK_MAX_HITS) break;
    if (iHit > 0 && !crc.Recast(TRUE)) return;
    CHull *phuHit = crc.GetHitObject();
    const Vector3f vHitNormal = crc.GetHitNormal();
    // A thick ray also finds walls it leaves behind; their faces look along
    // the move.
    if (bExtensive && Dot(vHitNormal, vDirection) > 0.001f) continue;
    const FLOAT fHit = crc.GetHitDistance();
    const FLOAT fThickness = fHit > 0.0f ? fRadius : 0.0f;
    const FLOAT fDepth = std::max(0.0f, fHit + fThickness - fReach - 0.001f);
    const FLOAT fFraction = fDepth / fMove;
    if (!(fFraction < cn.cn_fDepth)) continue;

    SContactNotification cnHit;
    cnHit.cn_phuThis = this;
    cnHit.cn_phuOther = phuHit;
    cnHit.cn_pmaThis = pmaThis;
    cnHit.cn_pmaOther = crc.GetHitMaterial() != nullptr ? crc.GetHitMaterial() : phyGetDefaultMaterial();
    cnHit.cn_vVelocityThis = vVelocityThis;
    cnHit.cn_vVelocityOther = BodyVelocity(phuHit);
    cnHit.cn_vNormal = -vHitNormal;
    cnHit.cn_vPoint = crc.GetHitPoint() + vDirection * fThickness;
    cnHit.cn_fDepth = fFraction;
    SHullPair hp;
    hp.Setup(this, phuHit);
    ULONG ulFlags = 0;
    phyFilterContact(ulFlags, hp, cnHit.cn_pmaThis, cnHit.cn_pmaOther, cnHit.cn_vPoint, cnHit.cn_vNormal, fFraction,
                     TRUE, pacnHits != nullptr);
    cnHit.cn_ulFlags = ulFlags;
    if (pacnHits != nullptr) {
      if (ulFlags & CF_SRC_NOTIFY) pacnHits->Push() = phyMakePairNotification(cnHit);
      if (ulFlags & CF_DST_NOTIFY) pacnHits->Push() = phyMakePairNotification(phyMirrorNotification(cnHit));
    }
    if (ulFlags & CF_VALID) {
      cn = cnHit;
      return;
    }
  }
  conWarning("CPrimitiveHull::CheckMove used up all allowed iterations and still hasn't produced a result!\n");
}
