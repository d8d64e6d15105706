#include "Game/AI/GenericBehaviors/BaseGenericBehaviorEntity.h"
#include "Game/AI/Brains/BrainEntity.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareThunk.h"

CDataType *CBaseGenericBehaviorProperties::mdGetDataType(void) const {
  return mdTypeOf<CBaseGenericBehaviorProperties>();
}
CDataType *CBaseGenericBehaviorEntity::mdGetDataType(void) const { return mdTypeOf<CBaseGenericBehaviorEntity>(); }

void CBaseGenericBehaviorEntity::OnCreate(CEntityProperties *pep) {
  CBehaviorEntity::OnCreate(pep);
  CBrainEntity *pbr = GetBrain();
  en_bCanPerformAction = pbr != nullptr && pbr->GetPuppet() != nullptr;
}

void CBaseGenericBehaviorEntity::OnBoot(void) {
  CBehaviorEntity::OnBoot();
  ScheduleThink(BRAIN_NEXT_STEP_DELAY, &mdMethodThunk<&CBehaviorEntity::BehaviorFinished>);
}

void CBaseGenericBehaviorEntity::OnFinished(void) {
  if (CBrainEntity *pbr = GetBrain()) pbr->OnGenericBehaviorFinished();
}

namespace {
constexpr SDeclMember _admBaseGenericBehaviorEntity[] = {
  MD_MEMBER(CBaseGenericBehaviorEntity, en_bCanPerformAction, "BOOL"),
};
constexpr SDeclRecord _adrBaseGenericBehavior[] = {
  mdStruct<CBaseGenericBehaviorProperties>("CBaseGenericBehaviorProperties").Base("CBehaviorProperties"),
  mdStruct<CBaseGenericBehaviorEntity>("CBaseGenericBehaviorEntity").Base("CBehaviorEntity")
    .Display("Generic behavior").Members(_admBaseGenericBehaviorEntity),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/AI/BaseGenericBehaviorEntity", _adrBaseGenericBehavior);
