/*
 * Sends a brain's puppet to a single point and ends once it gets there. OnCreate copies the goal
 * and leaves the sending to a think; the arrival comes back through the brain as OnGoalReached,
 * which finishes the behaviour. A puppet already on the point gives no arrival of its own, so the
 * think passes one to the brain at once. The free functions keep no state and also serve the walk
 * by path.
 */
#include "Game/AI/GenericBehaviors/GoToPointBehaviorEntity.h"
#include "Game/AI/Brains/BrainEntity.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareThunk.h"
#include <cmath>

CDataType *CGoToPointProperties::mdGetDataType(void) const { return mdTypeOf<CGoToPointProperties>(); }
CDataType *CGoToPointEntity::mdGetDataType(void) const { return mdTypeOf<CGoToPointEntity>(); }

namespace {
BOOL GoToPointIsFinite(const Vector3f &v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

// Gives null for a null behaviour, one without a brain, or a brain without a puppet;
// aiSendPuppetToPoint takes that null as a refusal.
CPuppetEntity *aiGetBehaviorPuppet(const CBehaviorEntity *pen) {
  CBrainEntity *pbr = pen != nullptr ? pen->GetBrain() : nullptr;
  return pbr != nullptr ? pbr->GetPuppet() : nullptr;
}

// FALSE stands both for a puppet now on its way and for a refused send, so a caller can act on
// TRUE alone.
BOOL aiSendPuppetToPoint(CPuppetEntity *pen, const Vector3f &vPoint, BOOL bPassThrough, BOOL bRotate,
                         const Vector3f &vRotationEul) {
  // A point that is not finite would send the puppet nowhere for ever.
  if (pen == nullptr || !GoToPointIsFinite(vPoint)) return FALSE;
  // Passing through comes first: with both flags set the rotation is ignored.
  if (bPassThrough) return pen->SetGoalPointPassThrough(vPoint);
  // A rotation with a NaN or infinite angle is dropped, and the puppet still stops at the point.
  if (bRotate && GoToPointIsFinite(vRotationEul)) return pen->SetGoalPointAndRotate(vPoint, vRotationEul);
  return pen->SetGoalPointAndStop(vPoint);
}

void aiReportBehaviorArrival(CBehaviorEntity *pen) {
  CBrainEntity *pbr = pen->GetBrain();
  // A behaviour that the brain no longer holds stays silent, or its arrival would count for the
  // one held now.
  if (pbr != nullptr && pbr->en_henBehavior.Get() == pen) pbr->OnGoalPointReached();
}

void CGoToPointEntity::OnCreate(CEntityProperties *pep) {
  CBehaviorEntity::OnCreate(pep);
  // The cast gives null for a null record or one of another type; the fields then keep their
  // defaults.
  if (CGoToPointProperties *pgp = dynamic_cast<CGoToPointProperties *>(pep)) {
    en_vPoint = pgp->ep_vPoint;
    en_bRotateOnGoalPoint = pgp->ep_bRotateOnGoalPoint;
    en_bPassThroughGoalPoint = pgp->ep_bPassThroughGoalPoint;
    en_vGoalPointRotationEul = pgp->ep_vGoalPointRotationEul;
  }
  // The brain holds this behaviour only once it is created.
  ScheduleThink(BRAIN_NEXT_STEP_DELAY, &mdMethodThunk<&CGoToPointEntity::SendPuppetTowardsGoalPoint>);
}

void CGoToPointEntity::SendPuppetTowardsGoalPoint(void) {
  const BOOL bThere = aiSendPuppetToPoint(aiGetBehaviorPuppet(this), en_vPoint, en_bPassThroughGoalPoint,
                                          en_bRotateOnGoalPoint, en_vGoalPointRotationEul);
  // This think runs while the brain holds the behaviour: the arrival is
  // reported at once.
  if (bThere) ReportArrival();
}

void CGoToPointEntity::OnGoalReached(void) {
  if (en_henChildBehavior.Get() != nullptr) {
    CBehaviorEntity::OnGoalReached();
    return;
  }
  BehaviorFinished();
}

void CGoToPointEntity::ReportArrival(void) { aiReportBehaviorArrival(this); }

namespace {
constexpr SDeclMember _admGoToPointProperties[] = {
  MD_MEMBER(CGoToPointProperties, ep_vPoint, "Vector3f"),
  MD_MEMBER(CGoToPointProperties, ep_bRotateOnGoalPoint, "BOOL"),
  MD_MEMBER(CGoToPointProperties, ep_bPassThroughGoalPoint, "BOOL"),
  MD_MEMBER(CGoToPointProperties, ep_vGoalPointRotationEul, "Vector3f"),
};
constexpr SDeclMember _admGoToPointEntity[] = {
  MD_MEMBER(CGoToPointEntity, en_vPoint, "Vector3f"),
  MD_MEMBER(CGoToPointEntity, en_bRotateOnGoalPoint, "BOOL"),
  MD_MEMBER(CGoToPointEntity, en_bPassThroughGoalPoint, "BOOL"),
  MD_MEMBER(CGoToPointEntity, en_vGoalPointRotationEul, "Vector3f"),
};
// These numbers are the ones given to the MD_METHOD records below; change them together.
constexpr SDeclTypeLink _adtlGoToPointMethods[] = {mdByIndex(0), mdByIndex(1)};
constexpr SDeclRecord _adrGoToPoint[] = {
  MD_METHOD(0, CGoToPointEntity, SendPuppetTowardsGoalPoint, "void"),
  MD_METHOD(1, CGoToPointEntity, ReportArrival, "void"),
  mdStruct<CGoToPointProperties>("CGoToPointProperties").Base("CBehaviorProperties").FormerName("GoToPointProperties")
    .Members(_admGoToPointProperties),
  mdStruct<CGoToPointEntity>("CGoToPointEntity").Base("CBehaviorEntity").FormerName("GoToPointEntity")
    .Display("Go to point").Members(_admGoToPointEntity).Methods(_adtlGoToPointMethods),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/AI/GoToPointEntity", _adrGoToPoint);
