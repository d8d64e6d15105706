#include "Game/AI/GenericBehaviors/GoToPointBehaviorEntity.h"
#include "Game/AI/Brains/BrainEntity.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareThunk.h"
#include <cmath>

CDataType *CGoToPointProperties::mdGetDataType(void) const { return mdTypeOf<CGoToPointProperties>(); }
CDataType *CGoToPointEntity::mdGetDataType(void) const { return mdTypeOf<CGoToPointEntity>(); }

namespace {
BOOL IsFinite(const Vector3f &v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

void CGoToPointEntity::OnCreate(CEntityProperties *pep) {
  CBehaviorEntity::OnCreate(pep);
  if (CGoToPointProperties *pgp = dynamic_cast<CGoToPointProperties *>(pep)) {
    en_vPoint = pgp->ep_vPoint;
    en_bPassThroughGoalPoint = pgp->ep_bPassThroughGoalPoint;
    en_bRotateOnGoalPoint = pgp->ep_bRotateOnGoalPoint;
    en_vGoalPointRotationEul = pgp->ep_vGoalPointRotationEul;
  }
  CBrainEntity *pbr = GetBrain();
  CPuppetEntity *pen = pbr != nullptr ? pbr->GetPuppet() : nullptr;
  // A point that is not finite would send the puppet nowhere for ever.
  if (pen == nullptr || !IsFinite(en_vPoint)) return;
  BOOL bThere = FALSE;
  if (en_bPassThroughGoalPoint) {
    bThere = pen->SetGoalPointPassThrough(en_vPoint);
  } else if (en_bRotateOnGoalPoint && IsFinite(en_vGoalPointRotationEul)) {
    bThere = pen->SetGoalPointAndRotate(en_vPoint, en_vGoalPointRotationEul);
  } else {
    bThere = pen->SetGoalPointAndStop(en_vPoint);
  }
  // The brain holds this behaviour only once it is created.
  if (bThere) ScheduleThink(BRAIN_NEXT_STEP_DELAY, &mdMethodThunk<&CGoToPointEntity::ReportArrival>);
}

void CGoToPointEntity::OnGoalReached(void) {
  if (en_henChildBehavior.Get() != nullptr) {
    CBehaviorEntity::OnGoalReached();
    return;
  }
  BehaviorFinished();
}

void CGoToPointEntity::ReportArrival(void) {
  CBrainEntity *pbr = GetBrain();
  if (pbr != nullptr && pbr->en_henBehavior.Get() == this) pbr->OnGoalPointReached();
}

namespace {
constexpr SDeclMember _admGoToPointProperties[] = {
  MD_MEMBER(CGoToPointProperties, ep_vPoint, "Vector3f"),
  MD_MEMBER(CGoToPointProperties, ep_bPassThroughGoalPoint, "BOOL"),
  MD_MEMBER(CGoToPointProperties, ep_bRotateOnGoalPoint, "BOOL"),
  MD_MEMBER(CGoToPointProperties, ep_vGoalPointRotationEul, "Vector3f"),
};
constexpr SDeclMember _admGoToPointEntity[] = {
  MD_MEMBER(CGoToPointEntity, en_vPoint, "Vector3f"),
  MD_MEMBER(CGoToPointEntity, en_bPassThroughGoalPoint, "BOOL"),
  MD_MEMBER(CGoToPointEntity, en_bRotateOnGoalPoint, "BOOL"),
  MD_MEMBER(CGoToPointEntity, en_vGoalPointRotationEul, "Vector3f"),
};
constexpr SDeclTypeLink _adtlGoToPointMethods[] = {mdByIndex(0)};
constexpr SDeclRecord _adrGoToPoint[] = {
  MD_METHOD(0, CGoToPointEntity, ReportArrival, "void"),
  mdStruct<CGoToPointProperties>("CGoToPointProperties").Base("CBehaviorProperties").Members(_admGoToPointProperties),
  mdStruct<CGoToPointEntity>("CGoToPointEntity").Base("CBehaviorEntity").Display("Go to point")
    .Members(_admGoToPointEntity).Methods(_adtlGoToPointMethods),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/AI/GoToPointEntity", _adrGoToPoint);
