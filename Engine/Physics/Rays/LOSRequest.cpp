/*
 * Casts a ray for a sight question and turns the caster's answer into fields of the request. The
 * test methods fill in the ray and its categories, then Cast sets up lrq_crcCaster from the
 * record, StoreResults copies the outcome back and Notify tells the waiting entity. Radius,
 * back-face and avatar settings are read at cast time, so they must be set before a test. Recast
 * goes on from the caster's state and therefore needs an earlier cast.
 */
#include "Engine/Physics/Rays/LOSRequest.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/Physics/Hulls/Hull.h"
#include "Engine/Physics/Hulls/CollisionCategory.h"
#include "Engine/World/Entities/BaseEntity.h"
#include "Engine/Core/Profiler/Profiler.h"
#include "Game/Materials/JorrMaterial.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Puppet/Entity/PuppetEntity.h"

namespace {

// Tests run inside "Line of sight" while profiling is on.
class CLOSScope {
public:
  // A member, so the profile scope lives exactly as long as the CLOSScope local in the test
  // method.
  CProfileScope ls_ps;
  CLOSScope() {
    if (prfIsProfilingActive()) {
      static const IDENT idScope("Line of sight");
      ls_ps.Begin(idScope);
    }
  }
};

// An empty name is replaced before the category is built, for the thin and the thick ray alike.
CCollisionCategory CategoryOrBullet(const IDENT &idCategory) {
  static const IDENT idBullet("bullet");
  return CCollisionCategory(idCategory.IsEmpty() ? idBullet : idCategory);
}

}  // namespace

CLOSRequest::CLOSRequest() {
  lrq_tmRequestTime = Time{0};
  lrq_vFromPoint = lrq_vToPoint = lrq_vHitPoint = lrq_vDirection = Vector3f(0, 0, 0);
  lrq_vHitNormal = Vector3f(0, 1, 0);
  Reset();
}

CLOSRequest::CLOSRequest(const CLOSRequest &lrq) = default;
CLOSRequest &CLOSRequest::operator=(const CLOSRequest &lrq) = default;
CLOSRequest::~CLOSRequest() = default;

// Clears lrq_henToNotify and the ray settings as well, so a request that is reused has to be given
// them again afterwards.
void CLOSRequest::Reset(void) {
  lrq_henFromEntity = nullptr;
  lrq_henToEntity = nullptr;
  lrq_henToNotify = nullptr;
  lrq_henHitEntity = nullptr;
  lrq_lrpRequestPurpose = LRP_INVALID;
  lrq_vFromPoint = Vector3f(0, 0, 0);
  lrq_vToPoint = Vector3f(0, 0, 0);
  lrq_vHitPoint = Vector3f(0, 0, 0);
  lrq_vHitNormal = Vector3f(0, 1, 0);
  lrq_bCheckBackfaces = FALSE;
  lrq_bConsiderPassNotifications = FALSE;
  lrq_bSkipLastOnContinue = TRUE;
  lrq_psmHitMaterial = nullptr;
  lrq_bDoubleSided = FALSE;
  lrq_phlHitHull = nullptr;
  lrq_fHitDistance = 0.0f;
  lrw_lrtRequestType = LRT_INVALID;
  lrq_vDirection = Vector3f(0, 0, 0);
  lrq_bIsEntitySeen = FALSE;
  lrq_idCategory = IDENT();
  lrq_idThickCategory = IDENT();
  lrq_fRayRadius = 0.0f;
  lrq_bUseSweptSphere = FALSE;
}

void CLOSRequest::Stamp(void) { lrq_tmRequestTime = prjGetCurrentTime(); }

// The entity fields are left alone: a lrq_henFromEntity set earlier still has its hulls skipped.
void CLOSRequest::TestPoints(const Vector3f &vFrom, const Vector3f &vTo, const IDENT &idCategory,
                             const IDENT &idThickCategory) {
  CLOSScope ls;
  Stamp();
  lrw_lrtRequestType = LRT_POINT_TO_POINT;
  lrq_vFromPoint = vFrom;
  lrq_vToPoint = vTo;
  lrq_idCategory = idCategory;
  lrq_idThickCategory = idThickCategory;
  lrq_vDirection = vTo - vFrom;
  // The length is taken before Cast normalises the direction: from (0, 0, 0) to (3, 0, 4) the ray
  // runs 5 along (0.6, 0, 0.8).
  Cast(Length(vTo - vFrom));
}

void CLOSRequest::TestAlongDirection(const Vector3f &vFrom, const Vector3f &vDirection, const IDENT &idCategory,
                                     const IDENT &idThickCategory, FLOAT fDistance) {
  CLOSScope ls;
  Stamp();
  lrw_lrtRequestType = LRT_POINT_DIRECTIONAL;
  lrq_vFromPoint = vFrom;
  lrq_vDirection = vDirection;
  lrq_idCategory = idCategory;
  lrq_idThickCategory = idThickCategory;
  // The reach is fDistance whatever the length of the direction: (0, 0, 2) with a distance of 10
  // reaches 10, not 20.
  Cast(fDistance);
}

void CLOSRequest::TestEntityAlongDirection(const Handle<CBaseEntity> &henFrom, const Vector3f &vDirection,
                                           LOSRequestPurpose lrpPurpose, const IDENT &idCategory,
                                           const IDENT &idThickCategory, FLOAT fDistance) {
  CLOSScope ls;
  Stamp();
  lrw_lrtRequestType = LRT_ENTITY_DIRECTIONAL;
  lrq_henFromEntity = henFrom;
  lrq_lrpRequestPurpose = lrpPurpose;
  lrq_vDirection = vDirection;
  lrq_idCategory = idCategory;
  lrq_idThickCategory = idThickCategory;
  CBaseEntity *penFrom = henFrom.Get();
  // The set-up is already stored by now, but the result fields keep their former values and nobody
  // is notified.
  if (penFrom == nullptr) return;
  lrq_vFromPoint = penFrom->GetLOSPlacement(lrpPurpose).v;
  Cast(fDistance);
}

void CLOSRequest::TestFromEntityToPoint(const Handle<CBaseEntity> &henFrom, const Vector3f &vTo,
                                        LOSRequestPurpose lrpPurpose, const IDENT &idCategory,
                                        const IDENT &idThickCategory) {
  CLOSScope ls;
  lrq_vToPoint = vTo;
  CBaseEntity *penFrom = henFrom.Get();
  if (penFrom == nullptr) return;
  // Stamped only after the entity is found, so the request time is unchanged when it is gone.
  Stamp();
  lrq_idCategory = idCategory;
  lrq_idThickCategory = idThickCategory;
  lrq_vFromPoint = penFrom->GetLOSPlacement(lrpPurpose).v;
  lrq_vDirection = vTo - lrq_vFromPoint;
  Cast(Length(lrq_vDirection));
}

void CLOSRequest::TestEntities(const Handle<CBaseEntity> &henFrom, const Handle<CBaseEntity> &henTo,
                               LOSRequestPurpose lrpPurpose, const IDENT &idCategory, const IDENT &idThickCategory) {
  CLOSScope ls;
  lrq_henFromEntity = henFrom;
  lrq_henToEntity = henTo;
  lrq_lrpRequestPurpose = lrpPurpose;
  lrq_idCategory = idCategory;
  lrq_idThickCategory = idThickCategory;
  Stamp();
  lrw_lrtRequestType = LRT_ENTITY_TO_ENTITY;
  CBaseEntity *penFrom = henFrom.Get();
  CBaseEntity *penTo = henTo.Get();
  // Either entity missing ends the test without a cast or a notification; results of an earlier
  // test stay in the record.
  if (penFrom == nullptr || penTo == nullptr) return;
  const Vector3f vFrom = penFrom->GetLOSPlacement(lrpPurpose).v;
  // A character shoots from its weapon: what stands between its eyes and the
  // weapon's muzzle blocks the shot before the way to the target counts.
  if (lrpPurpose == LRP_SHOOT && dynamic_cast<CPuppetEntity *>(penFrom) != nullptr) {
    // The copy carries over the shooter as the ignored entity, along with the radius and the
    // avatar, so the short ray from eyes to muzzle skips the same hulls as the main one.
    CLOSRequest lrqEyes(*this);
    // The outcome is told once, for this request.
    lrqEyes.lrq_henToNotify = nullptr;
    lrqEyes.TestPoints(penFrom->GetLOSPlacement(LRP_LOOK).v, vFrom, idCategory, idThickCategory);
    if (lrqEyes.lrq_henHitEntity.Get() != nullptr) {
      // TestPoints made the copy a point-to-point request, so its hit left lrq_bIsEntitySeen
      // FALSE. Taking that over makes Notify report a blocked shot, even if the hull hit is the
      // target's.
      TakeResults(lrqEyes);
      Notify();
      return;
    }
  }
  lrq_vFromPoint = vFrom;
  lrq_vToPoint = penTo->GetLOSTargetPoint(lrpPurpose);
  lrq_vDirection = lrq_vToPoint - vFrom;
  Cast(Length(lrq_vDirection));
}

void CLOSRequest::TakeResults(const CLOSRequest &lrq) {
  lrq_vFromPoint = lrq.lrq_vFromPoint;
  lrq_vToPoint = lrq.lrq_vToPoint;
  lrq_vDirection = lrq.lrq_vDirection;
  // The caster comes along with its results, so that a later Recast continues the ray these
  // results belong to. The entities, purpose and request type stay those of this request.
  lrq_crcCaster = lrq.lrq_crcCaster;
  lrq_fHitDistance = lrq.lrq_fHitDistance;
  lrq_vHitPoint = lrq.lrq_vHitPoint;
  lrq_vHitNormal = lrq.lrq_vHitNormal;
  lrq_psmHitMaterial = lrq.lrq_psmHitMaterial;
  lrq_bDoubleSided = lrq.lrq_bDoubleSided;
  lrq_bHitBackface = lrq.lrq_bHitBackface;
  lrq_bIsEntitySeen = lrq.lrq_bIsEntitySeen;
  lrq_phlHitHull = lrq.lrq_phlHitHull;
  lrq_henHitEntity = lrq.lrq_henHitEntity;
}

void CLOSRequest::Recast(void) {
  // Works on the caster as the last cast left it: changes made since then to the record's
  // categories, radius or ignored entity have no effect here. The listener is notified again for
  // each recast.
  lrq_crcCaster.Recast(lrq_bSkipLastOnContinue);
  StoreResults();
}

void CLOSRequest::Cast(FLOAT fDistance) {
  // Distances are measured along the ray, so the direction must have unit length before it reaches
  // the caster.
  lrq_vDirection = Normalize(lrq_vDirection);
  CCollisionRayCaster &crc = lrq_crcCaster;
  // Reset comes before the setters, as everything the ray needs is handed over afresh from the
  // record.
  crc.Reset();
  crc.SetRay(lrq_vFromPoint, lrq_vDirection);
  crc.SetMaxDistance(fDistance);
  // Without the swept sphere the range begins one radius behind the start: a radius of 0.25 gives
  // a minimum of -0.25.
  crc.SetMinDistance(lrq_bUseSweptSphere ? -1.2e-7f : -lrq_fRayRadius);
  crc.crc_bConsiderPassNotifications = lrq_bConsiderPassNotifications;
  crc.SetRadius(lrq_fRayRadius);
  crc.SetUseSweptSphere(lrq_bUseSweptSphere);
  crc.SetCheckBackfaces(lrq_bCheckBackfaces);
  crc.SetIgnoredEntity(lrq_henFromEntity.Get());
  crc.SetIgnoredMechanism(lrq_hmechAvatar.Get());
  // Fluids never stop a line of sight: crc_bTestFluids stays FALSE.
  crc.SetRayType(CategoryOrBullet(lrq_idCategory));
  crc.SetThickRayType(CategoryOrBullet(lrq_idThickCategory));
  crc.CastRay();
  StoreResults();
}

void CLOSRequest::StoreResults(void) {
  const CCollisionRayCaster &crc = lrq_crcCaster;
  lrq_fHitDistance = crc.GetHitDistance();
  lrq_vHitPoint = crc.GetHitPoint();
  lrq_vHitNormal = crc.GetHitNormal();
  // Gives null for a hit on any other kind of material, so a null material does not mean that
  // nothing was hit.
  lrq_psmHitMaterial = dynamic_cast<CJorrMaterial *>(crc.GetHitMaterial());
  lrq_bDoubleSided = crc.GetHitDoubleSided();
  lrq_bHitBackface = crc.GetHitBackface();
  // Cleared first because Recast gets here without a Reset, and an old hull or entity must not
  // outlive a miss.
  lrq_bIsEntitySeen = FALSE;
  lrq_phlHitHull = nullptr;
  lrq_henHitEntity = nullptr;
  if (crc.HasHit()) {
    lrq_phlHitHull = crc.GetHitObject();
    if (CHull *phu = lrq_phlHitHull.Get()) {
      CBaseEntity *penOwner = dynamic_cast<CBaseEntity *>(phu->as_penOwner);
      lrq_henHitEntity = penOwner;
      // A hit counts as seeing only in an entity-to-entity request whose target owns the hull. The
      // same hit in a point-to-point request is reported as blocked.
      if (lrw_lrtRequestType == LRT_ENTITY_TO_ENTITY && penOwner != nullptr && lrq_henHitEntity == lrq_henToEntity) {
        lrq_bIsEntitySeen = TRUE;
      }
    }
  } else {
    // A free ray counts as seen for every request type, also for directional ones that have no
    // target.
    lrq_bIsEntitySeen = TRUE;
  }
  // Comes last, so that the listener reads a complete record.
  Notify();
}

void CLOSRequest::Notify(void) {
  CBaseEntity *pen = lrq_henToNotify.Get();
  // The handle may be unset or its entity gone; the results are still in the record for the
  // caller.
  if (pen == nullptr) return;
  if (lrq_bIsEntitySeen) {
    pen->OnLOSClear(*this);
  } else {
    pen->OnLOSBlocked(*this);
  }
}
