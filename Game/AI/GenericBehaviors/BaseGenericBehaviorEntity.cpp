/*
 * Links a running action to the brain that chose it, at its start and at its end. Creation leaves
 * en_bCanPerformAction FALSE when no puppet can be reached through the brain, and derived classes
 * clear the same flag for their own reasons. At the end the brain is told first, and after an
 * attack a random draw may then make the foe manager change the foe.
 */
#include "Game/AI/GenericBehaviors/BaseGenericBehaviorEntity.h"
#include "Game/AI/Behaviors/CharacterBehavior.h"
#include "Game/AI/Brains/BrainEntity.h"
#include "Game/AI/Brains/FoeManagerEntity.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Debug/Objects/DebugValues.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CBaseGenericBehaviorProperties::mdGetDataType(void) const {
  return mdTypeOf<CBaseGenericBehaviorProperties>();
}
CDataType *CBaseGenericBehaviorEntity::mdGetDataType(void) const { return mdTypeOf<CBaseGenericBehaviorEntity>(); }

CPuppetEntity *CBaseGenericBehaviorEntity::GetPuppet(void) const {
  CBrainEntity *pbr = GetBrain();
  return pbr != nullptr ? pbr->GetPuppet() : nullptr;
}

// The flag is cleared in all cases; just the text depends on a brain and on debugging. Callers
// still have to return themselves.
void CBaseGenericBehaviorEntity::RejectWithInfo(const CString &strInfo) {
  en_bCanPerformAction = FALSE;
  CBrainEntity *pbr = GetBrain();
  if (pbr != nullptr && dbgIsDebuggingAllowed()) pbr->en_strBARejectInfo = strInfo;
}

void CBaseGenericBehaviorEntity::OnCreate(CEntityProperties *pep) {
  CBehaviorEntity::OnCreate(pep);
  if (GetPuppet() == nullptr) en_bCanPerformAction = FALSE;
}

void CBaseGenericBehaviorEntity::OnFinished(void) {
  CBrainEntity *pbr = GetBrain();
  if (pbr == nullptr) return;
  CPuppetEntity *penPuppet = pbr->GetPuppet();
  const CCharacterBehavior *pcb = penPuppet != nullptr ? penPuppet->en_pcbCharacterBehavior.Get() : nullptr;
  // Without a character behaviour there is no change chance to read, and the brain is not told of
  // the end either.
  if (pcb == nullptr) return;
  // Read before the brain decides anew: that may replace the behaviour.
  const FLOAT fChangeChance = pcb->cb_fadFoeAssigningDescriptor.fad_fAutoChangeFoeChance;
  // Asked before the brain is told, so nothing below has to call this behaviour again.
  const BOOL bAttack = IsAttack();
  pbr->OnGenericBehaviorFinished();
  if (!bAttack) return;
  if (mthRndF() < fChangeChance) {
    if (CFoeManagerEntity *pfm = pbr->GetFoeManager()) pfm->AutoChangeFoe();
  }
}

namespace {
constexpr SDeclMember _admBaseGenericBehaviorEntity[] = {
  MD_MEMBER(CBaseGenericBehaviorEntity, en_bCanPerformAction, "BOOL"),
};
constexpr SDeclRecord _adrBaseGenericBehavior[] = {
  mdStruct<CBaseGenericBehaviorProperties>("CBaseGenericBehaviorProperties").Base("CBehaviorProperties"),
  mdStruct<CBaseGenericBehaviorEntity>("CBaseGenericBehaviorEntity").Base("CBehaviorEntity")
    .Display("Base generic behavior").FormerName("SBaseGenericBehaviorEntity").Members(_admBaseGenericBehaviorEntity),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/AI/BaseGenericBehaviorEntity", _adrBaseGenericBehavior);
