#include "Game/AI/GenericBehaviors/ThinkPointOscilatorEntity.h"
#include "Game/AI/Brains/BrainEntity.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareThunk.h"

CDataType *CThinkPointOscilatorProperties::mdGetDataType(void) const {
  return mdTypeOf<CThinkPointOscilatorProperties>();
}
CDataType *CThinkPointOscilatorEntity::mdGetDataType(void) const { return mdTypeOf<CThinkPointOscilatorEntity>(); }

void CThinkPointOscilatorEntity::Restart(void) {
  ScheduleThink(BRAIN_NEXT_STEP_DELAY, &mdMethodThunk<&CThinkPointOscilatorEntity::ExecuteBehavior>);
}

namespace {
constexpr SDeclTypeLink _adtlOscilatorMethods[] = {mdByIndex(0), mdByIndex(1)};
constexpr SDeclRecord _adrOscilator[] = {
  MD_METHOD(0, CThinkPointOscilatorEntity, ExecuteBehavior, "void"),
  MD_METHOD(1, CThinkPointOscilatorEntity, CallThinkPoint, "void"),
  mdStruct<CThinkPointOscilatorProperties>("CThinkPointOscilatorProperties").Base("CBehaviorProperties"),
  mdStruct<CThinkPointOscilatorEntity>("CThinkPointOscilatorEntity").Base("CBehaviorEntity")
    .Display("Think point oscilator").Methods(_adtlOscilatorMethods),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/AI/ThinkPointOscilatorEntity", _adrOscilator);
