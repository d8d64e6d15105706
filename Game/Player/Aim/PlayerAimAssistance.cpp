// The aim assistance: whether the player may have it, the window around
// each enemy that the view must cross, and the nearest visible enemy in it.

#include "Game/Player/Brain/PlayerBrainEntity.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Project/GlobalGameJorrParams.h"
#include "Game/Puppet/Params/PuppetParams.h"
#include "Game/Puppet/Rides/RidingSupport.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Game/Weapons/BaseWeaponEntity.h"
#include "Engine/Base/Curves/Graph.h"
#include "Engine/Base/Math/Geometry/Intersection.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/Physics/Rays/LOSRequest.h"
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

// A puppet whose widened box the view ray crosses.
struct SAutoAimCandidate {
  Handle<CEntity> aac_henPuppet;
  // From the camera to the aim point; the candidates are sorted by it.
  FLOAT aac_fDistance = 0.0f;
  // Where the line of sight test ends, kept so that the test uses the point the distance was
  // measured to.
  Vector3f aac_vAimPoint = Vector3f(0, 0, 0);
};

// Null for an empty hand as well as for a weapon without parameters, so callers need one test
// only.
const CBaseWeaponParams *HandWeaponParams(CPlayerPuppetEntity *ppup, PlayerHand ph) {
  const CBaseWeaponEntity *penWeapon = ppup->GetHandWeapon(ph);
  return penWeapon != nullptr ? penWeapon->en_pbwpWeaponParams.Get() : nullptr;
}

// The ride's parameters give it at least one shooting attack.
BOOL RideCanShoot(CPuppetEntity *penRide) {
  const CPuppetParams *ppp = penRide != nullptr ? penRide->en_pppPuppetParams.Get() : nullptr;
  return ppp != nullptr && ppp->pp_paPuppetAttack.pa_aspShoot.Count() > 0;
}

}  // namespace

// Only the right hand's weapon shapes the window. Its own curve over the distance goes before the
// global one; with neither the angle stays 0 and the box is not widened. The angle is in degrees,
// and the two flags say which sides of the box it may widen.
void CPlayerPuppetEntity::GetAutoAimingAngle(FLOAT fDistance, FLOAT &fAngle, BOOL &bHorizontal, BOOL &bVertical) {
  fAngle = 0.0f;
  bHorizontal = FALSE;
  bVertical = FALSE;
  const CBaseWeaponParams *pbwp = HandWeaponParams(this, PH_RIGHT_HAND);
  if (pbwp == nullptr) return;
  bHorizontal = pbwp->bwp_bAutoaimingH;
  bVertical = pbwp->bwp_bAutoaimingV;
  if (pbwp->bwp_pgrAutoAimingAngle != nullptr) {
    fAngle = pbwp->bwp_pgrAutoAimingAngle->Evaluate(fDistance);
  } else if (const CGlobalGameJorrParams *pggp = prjGetGlobalGameJorrParams()) {
    fAngle = pggp->ggp_ghAutoAimingAngle.GetValueAt(fDistance);
  }
  // A curve from a parameter file may give anything; no window then.
  if (!std::isfinite(fAngle)) fAngle = 0.0f;
}

// A puppet that is not a player's is always allowed. A player needs the setting or the cheat flag
// first; then the seat decides if it forbids the rider's own weapon, and otherwise one weapon with
// either autoaiming flag, in either hand, is enough.
BOOL CPlayerBrainEntity::IsAimAssistanceAllowed(void) {
  CPlayerPuppetEntity *ppup = dynamic_cast<CPlayerPuppetEntity *>(en_henPuppet.Get());
  if (ppup == nullptr) return TRUE;
  if (ppup->en_iAutoAiming == 0 && !(ppup->en_ulCheatFlags & PCF_AUTO_AIMING)) return FALSE;
  CPuppetEntity *penRide = rdeAsPuppet(ppup->en_henRide);
  if (penRide != nullptr) {
    const CPuppetSeatData *psd = rdeFindSeat(penRide->en_pppPuppetParams.Get(), ppup->en_idSeat);
    // From such a seat the ride does the shooting, so the weapons in the hands do not count.
    if (psd != nullptr && !(psd->psd_sfSeatFlags & SF_RIDER_CAN_SHOOT_OWN_WEAPON)) return RideCanShoot(penRide);
  }
  BOOL bAllowed = FALSE;
  for (PlayerHand ph : {PH_LEFT_HAND, PH_RIGHT_HAND}) {
    const CBaseWeaponParams *pbwp = HandWeaponParams(ppup, ph);
    if (pbwp != nullptr) bAllowed = bAllowed || pbwp->bwp_bAutoaimingH || pbwp->bwp_bAutoaimingV;
  }
  return bAllowed;
}

// Writes en_henAutoAimed only when a target is found, so the caller has to clear it beforehand, as
// StepViewRay does. Candidates are gathered by a cheap box test first, and the line of sight is
// then tested from the nearest on, until one is visible.
void CPlayerBrainEntity::SearchAimTarget(void) {
  CWorldInfoEntity *pwie = wldGetWorldInfo();
  CPuppetEntity *penPuppet = dynamic_cast<CPuppetEntity *>(en_henPuppet.Get());
  if (pwie == nullptr || penPuppet == nullptr) return;
  const CGameInfoEntity *pgie = plrGetGameInfo();
  const FLOAT fFactor = pgie != nullptr ? pgie->en_dpDifficulty.dif_fAutoAimingFactor : 1.0f;
  CPlayerPuppetEntity *ppup = dynamic_cast<CPlayerPuppetEntity *>(penPuppet);
  const QuatVect qvCamera = ppup != nullptr ? ppup->GetCameraPlacement() : penPuppet->GetViewPlacement();
  const Vector3f vOrigin = qvCamera.v;
  // The view looks along the negative z axis of its placement.
  const Vector3f vForward = -qvCamera.q.Rotate(Vector3f(0, 0, 1));

  std::vector<SAutoAimCandidate> aaac;
  aaac.reserve(16);
  for (INDEX i = 0; i < pwie->en_cenPuppetsInExisting.Count(); i++) {
    CPuppetEntity *pen = pwie->en_cenPuppetsInExisting[i];
    if (pen == nullptr || !pen->IsAutoAimable() || pen->en_pmch == nullptr) continue;
    // The puppet this brain operates is no target for itself.
    if (pen->en_henOperator.Get() == this) continue;
    const Vector3f vAim = pen->GetTargetPoint(1);
    const FLOAT fDistance = Length(vAim - vOrigin);
    FLOAT fAngle = 0.0f;
    BOOL bHorizontal = FALSE, bVertical = FALSE;
    if (ppup != nullptr) ppup->GetAutoAimingAngle(fDistance, fAngle, bHorizontal, bVertical);
    // Half the window's width at the target's distance. An angle of 5 degrees with factor 1 at
    // distance 20 gives tan(5°) * 20, about 1.75, added on each side, so the window keeps its
    // angular size as the target moves away.
    const FLOAT fHalf = std::tan(fAngle * fFactor * std::numbers::pi_v<FLOAT> / 180.0f) * fDistance;
    Box3f box = pen->en_boxCachedMechBoundingBox;
    // Both x and z grow, since the box is in the hull's space and may be seen from any side.
    if (bHorizontal) {
      box.x0 -= fHalf;
      box.x1 += fHalf;
      box.z0 -= fHalf;
      box.z1 += fHalf;
    }
    if (bVertical) {
      box.y0 -= fHalf;
      box.y1 += fHalf;
    }
    // The ray in the hull's own space.
    const QuatVect qvHull = pen->en_pmch->GetPlacement();
    // The conjugate undoes the hull's rotation. Turning the ray rather than the box keeps the box
    // aligned with its axes.
    const Quaternion qInverse = qvHull.q.Conjugate();
    const Ray3f ray(qInverse.Rotate(vOrigin - qvHull.v), qInverse.Rotate(vForward));
    const Box1f boxHit = mthIntersectRayBox(ray, box);
    // An entry beyond the exit means a miss, and an exit below 0 a box wholly behind the camera. A
    // camera inside the box has a negative entry and still counts.
    if (boxHit.x0 > boxHit.x1 || boxHit.x1 < 0.0f) continue;
    aaac.push_back({Handle<CEntity>(pen), fDistance, vAim});
  }
  // Stable, so that puppets at equal distances keep the order of the world's list.
  std::stable_sort(aaac.begin(), aaac.end(), [](const SAutoAimCandidate &a, const SAutoAimCandidate &b) {
    return a.aac_fDistance < b.aac_fDistance;
  });
  for (const SAutoAimCandidate &aac : aaac) {
    CLOSRequest lrq;
    lrq.lrq_henFromEntity = penPuppet;
    lrq.TestPoints(vOrigin, aac.aac_vAimPoint, IDENT("auto_aim_ray"), IDENT());
    // A hull of no entity (the level's own) blocks as any other.
    const BOOL bNothingHit = lrq.lrq_phlHitHull.Get() == nullptr;
    // Reaching the aim point unhindered counts as visible, as does hitting the candidate itself on
    // the way.
    if (bNothingHit || lrq.lrq_henHitEntity.Get() == aac.aac_henPuppet.Get()) {
      en_henAutoAimed = aac.aac_henPuppet;
      return;
    }
  }
}
