#pragma once
// A line-of-sight request: whether one point or entity sees another, or how
// far one sees along a direction, with the answer kept in the record (hit
// point, normal, distance, material, hull and its owner, and whether the
// target is seen). Each request owns the collision ray caster that casts it.
//
//   CLOSRequest lrq;
//   lrq.lrq_henToNotify = penBrain;        // told OnLOSClear / OnLOSBlocked
//   lrq.TestEntities(penSelf, penFoe, LRP_LOOK, IDENT("character_sees_character"), IDENT());
//   if (lrq.lrq_bIsEntitySeen) ...
//   lrq.Recast();                          // the next obstacle along the ray
//
// Empty categories cast as "bullet". Requests run on the main thread,
// between physics steps.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Physics/Rays/LOSRequestTypes.h"
#include "Engine/Physics/Rays/RayCaster.h"

class CBaseEntity;
class CHull;
class CJorrMaterial;
class CMechanism;

class CLOSRequest {
public:
  Time lrq_tmRequestTime;                   // simulation time of the test
  Handle<CBaseEntity> lrq_henFromEntity;    // looking entity; its hulls are skipped
  Handle<CBaseEntity> lrq_henToEntity;      // looked-at entity
  Handle<CBaseEntity> lrq_henToNotify;      // told the outcome
  Handle<CBaseEntity> lrq_henHitEntity;     // owner of the hit hull
  LOSRequestPurpose lrq_lrpRequestPurpose = LRP_INVALID;
  Vector3f lrq_vFromPoint;
  Vector3f lrq_vToPoint;
  Vector3f lrq_vHitPoint;                   // the ray's end when nothing is hit
  Vector3f lrq_vHitNormal;
  BOOL lrq_bCheckBackfaces = FALSE;
  BOOL lrq_bConsiderPassNotifications = FALSE;
  BOOL lrq_bHitBackface = FALSE;            // the hit is an exit point
  BOOL lrq_bSkipLastOnContinue = TRUE;      // Recast skips the hull hit last
  Ptr<CJorrMaterial> lrq_psmHitMaterial;    // only game materials are kept
  BOOL lrq_bDoubleSided = FALSE;
  Handle<CHull> lrq_phlHitHull;
  FLOAT lrq_fHitDistance = 0.0f;            // the test distance when nothing is hit
  LOSRequestType lrw_lrtRequestType = LRT_INVALID;
  Vector3f lrq_vDirection;                  // normalised by the cast
  BOOL lrq_bIsEntitySeen = FALSE;
  IDENT lrq_idCategory;                     // empty: "bullet"
  IDENT lrq_idThickCategory;                // empty: "bullet"
  FLOAT lrq_fRayRadius = 0.0f;
  BOOL lrq_bUseSweptSphere = FALSE;
  Handle<CMechanism> lrq_hmechAvatar;       // its hulls and related ones are skipped
  CCollisionRayCaster lrq_crcCaster;        // not reflected; reset by each cast

  // Time zero, no handles, no material, empty categories, then Reset.
  CLOSRequest();
  CLOSRequest(const CLOSRequest &lrq);
  CLOSRequest &operator=(const CLOSRequest &lrq);
  ~CLOSRequest();

  // The defaults of the results and the set-up; the time, the back-face
  // result and the avatar mechanism stay.
  void Reset(void);

  // From one point to another, as far as their distance.
  void TestPoints(const Vector3f &vFrom, const Vector3f &vTo, const IDENT &idCategory,
                  const IDENT &idThickCategory);
  // From a point along a direction, as far as the distance.
  void TestAlongDirection(const Vector3f &vFrom, const Vector3f &vDirection, const IDENT &idCategory,
                          const IDENT &idThickCategory, FLOAT fDistance);
  // From the entity's placement for the purpose along a direction. Casts
  // nothing when the entity is gone.
  void TestEntityAlongDirection(const Handle<CBaseEntity> &henFrom, const Vector3f &vDirection,
                                LOSRequestPurpose lrpPurpose, const IDENT &idCategory,
                                const IDENT &idThickCategory, FLOAT fDistance);
  // From the entity's placement for the purpose to a point. Stores neither
  // the entity nor the purpose (the entity's hulls are skipped only when
  // lrq_henFromEntity names it) and keeps the request type; casts nothing
  // when the entity is gone.
  void TestFromEntityToPoint(const Handle<CBaseEntity> &henFrom, const Vector3f &vTo,
                             LOSRequestPurpose lrpPurpose, const IDENT &idCategory, const IDENT &idThickCategory);
  // From the first entity's placement for the purpose to the second's
  // target point; seen when nothing blocks or the hit hull is the target's.
  void TestEntities(const Handle<CBaseEntity> &henFrom, const Handle<CBaseEntity> &henTo,
                    LOSRequestPurpose lrpPurpose, const IDENT &idCategory, const IDENT &idThickCategory);
  // The next obstacle along the same ray (past the last hit, skipping its
  // hull when lrq_bSkipLastOnContinue).
  void Recast(void);

  // Sets up the caster from the record, casts as far as the distance and
  // stores the results.
  void Cast(FLOAT fDistance);
  // The caster's results into the record, then the notification.
  void StoreResults(void);

private:
  // Stamps the request time.
  void Stamp(void);
  // OnLOSClear or OnLOSBlocked of lrq_henToNotify.
  void Notify(void);
  // The results of another request (the ray it cast included).
  void TakeResults(const CLOSRequest &lrq);
};
