#include "Game/AI/Brains/BrainEntity.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Project/GlobalGameJorrParams.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareThunk.h"

CDataType *CBrainEntity::mdGetDataType(void) const { return mdTypeOf<CBrainEntity>(); }
CDataType *CBrainProperties::mdGetDataType(void) const { return mdTypeOf<CBrainProperties>(); }

FLOAT CBrainEntity::GetFieldOfView(void) {
  const CGlobalGameJorrParams *pggp = prjGetGlobalGameJorrParams();
  return pggp != nullptr ? pggp->ggp_fCharacterFOV : 360.0f;
}

void CBrainEntity::OnPuppetDamaged(const Handle<CEntity> &, SLONG) {}
void CBrainEntity::OnKilledPuppetOf(CBrainEntity *) {}

void CBrainEntity::OnPuppetDeath(SDamage &) {
  if (CPuppetEntity *pen = dynamic_cast<CPuppetEntity *>(en_henPuppet.Get())) pen->OnDeath();
}

namespace {
constexpr SDeclEnumEntry _adeeBrainState[] = {
  {BS_DEFAULT, "BS_DEFAULT", "Default"},
  {BS_DEFAULT_CHARACTER_MOVING, "BS_DEFAULT_CHARACTER_MOVING", "Default character moving"},
  {BS_IDLE, "BS_IDLE", "Idle"},
  {BS_PATROLLING_MARKERS, "BS_PATROLLING_MARKERS", "Patrolling markers"},
  {BS_EXAMINE_THREAT_SOUND, "BS_EXAMINE_THREAT_SOUND", "Examine threat sound"},
  {BS_CUSTOM_GOAL_POINT, "BS_CUSTOM_GOAL_POINT", "Custom goal point"},
  {BS_ENTERING_RIDE, "BS_ENTERING_RIDE", "Entering ride"},
  {BS_EXITING_FROM_RIDE, "BS_EXITING_FROM_RIDE", "Exiting from ride"},
  {BS_EXECUTE_GENERIC_ATTACK, "BS_EXECUTE_GENERIC_ATTACK", "Execute generic attack"},
  {BS_SLEEPING, "BS_SLEEPING", "Sleeping"},
};
constexpr SDeclEnumEntry _adeeBrainExecutionAbilities[] = {
  {EAF_MOVER_ENABLED, "EAF_MOVER_ENABLED", "Mover enabled"},
  {EAF_FOE_MANAGER, "EAF_FOE_MANAGER", "Foe manager"},
  {EAF_AI_MOMENT_HANDLING, "EAF_AI_MOMENT_HANDLING", "AI moment handling"},
};
constexpr SDeclMember _admBrainEntity[] = {
  MD_MEMBER(CBrainEntity, en_henPuppet, mdByIndex(0)),
  MD_MEMBER(CBrainEntity, en_henFoeManager, mdByIndex(1)).Display("Foe manager"),
  MD_MEMBER(CBrainEntity, en_bsState, "BrainState"),
  MD_MEMBER(CBrainEntity, en_ulExecutionAbilities, "BrainExecutionAbilities"),
  MD_MEMBER(CBrainEntity, en_henBehavior, mdByIndex(0)),
  MD_MEMBER(CBrainEntity, en_idForceHandlingOfAIMoment, "IDENT"),
};
constexpr SDeclTypeLink _adtlBrainMethods[] = {mdByIndex(2)};
constexpr SDeclRecord _adrBrain[] = {
  mdHandleType(0, "Handle<CEntity>", "CEntity"),
  mdHandleType(1, "Handle<CFoeManagerEntity>", "CFoeManagerEntity"),
  mdEnum<BrainState>("BrainState", _adeeBrainState),
  mdFlagSet<BrainExecutionAbilities>("BrainExecutionAbilities", _adeeBrainExecutionAbilities),
  mdStruct<CBrainProperties>("CBrainProperties").Base("SBaseProperties"),
  // The sleeping state's think.
  MD_METHOD(2, CBrainEntity, OrderPuppetToSleep, "void"),
  mdStruct<CBrainEntity>("CBrainEntity").Base("SBaseEntity").Members(_admBrainEntity).Methods(_adtlBrainMethods),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/AI/BrainEntity", _adrBrain);
