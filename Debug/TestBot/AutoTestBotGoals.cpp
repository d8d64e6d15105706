#include "Debug/TestBot/AutoTestBotGoals.h"
#include "Debug/TestBot/AutoTestBot.h"
#include "Game/Puppet/Entity/PuppetEntity.h"

Vector3f atbUndefinedVector(void) { return Vector3f(ATB_UNDEFINED, ATB_UNDEFINED, ATB_UNDEFINED); }

BOOL atbIsDefined(const Vector3f &v) { return v.x != ATB_UNDEFINED || v.y != ATB_UNDEFINED || v.z != ATB_UNDEFINED; }

BOOL CBaseGoalInfo::IsValid(void) {
  // A goal about an entity ends with it.
  return gi_henGoalEntity.GetValue() == 0 || gi_henGoalEntity.Get() != nullptr;
}

void CBaseGoalInfo::Update(void) {}

BOOL CBaseGoalInfo::IsCompleted(void) { return FALSE; }

void CBaseGoalInfo::Resume(void) {}

FLOAT CBaseGoalInfo::GetRemainingDistance(void) {
  CPuppetEntity *penOwner = gi_henOwner.Get();
  if (penOwner == nullptr || !atbIsDefined(gi_vGoalPosition)) return 3e38f;
  if (gi_penBot != nullptr) return gi_penBot->DistanceForPuppet(penOwner->GetPlacement().v, gi_vGoalPosition);
  return Length(gi_vGoalPosition - penOwner->GetPlacement().v);
}

Vector3f CBaseGoalInfo::GetNextGoalPoint(void) { return gi_vGoalPosition; }

Vector3f CBaseGoalInfo::GetLookTarget(void) { return atbUndefinedVector(); }

BOOL CBaseGoalInfo::IsRecovery(void) const {
  return gi_gkKind == ATBGK_RECOVER_FROM_BEING_STUCK || gi_gkKind == ATBGK_RECOVER_NAVIGATION;
}

BOOL CBaseGoalInfo::TakesPartInStuckDetection(void) const { return !IsRecovery(); }

CDataType *CBaseGoalInfo::mdGetDataType(void) const { return mdTypeOf<CBaseGoalInfo>(); }
CDataType *CDummyGoalInfo::mdGetDataType(void) const { return mdTypeOf<CDummyGoalInfo>(); }
