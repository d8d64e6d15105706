#include "Game/AI/Movers/MoveCharacter.h"
#include "Game/AI/Brains/BrainEntity.h"
#include "Engine/Base/Curves/Graph.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CMoveCharacter::mdGetDataType(void) const { return mdTypeOf<CMoveCharacter>(); }
CDataType *SMoveCharacter::mdGetDataType(void) const { return mdTypeOf<SMoveCharacter>(); }

SMoveCharacter::SMoveCharacter(const SMoveCharacter &other) { *this = other; }

SMoveCharacter &SMoveCharacter::operator=(const SMoveCharacter &other) {
  if (this == &other) return *this;
  CGraph *pgrCopy = other.mc_pgrMovingPeriodOverride != nullptr ? other.mc_pgrMovingPeriodOverride->Clone() : nullptr;
  if (mc_pgrMovingPeriodOverride != nullptr) obDeleteObject(mc_pgrMovingPeriodOverride);
  mc_fSpeedMultiplier = other.mc_fSpeedMultiplier;
  mc_bLookAtFoe = other.mc_bLookAtFoe;
  mc_pgrMovingPeriodOverride = pgrCopy;
  mc_fRnd = other.mc_fRnd;
  mc_tmStarted = other.mc_tmStarted;
  mc_vStarted = other.mc_vStarted;
  mc_fAutoOffTime = other.mc_fAutoOffTime;
  mc_fAutoOffDistance = other.mc_fAutoOffDistance;
  mc_bStopTacticWhenHasFoe = other.mc_bStopTacticWhenHasFoe;
  mc_bFirstTimeExecuted = other.mc_bFirstTimeExecuted;
  en_henBrain = other.en_henBrain;
  return *this;
}

SMoveCharacter::~SMoveCharacter() {
  if (mc_pgrMovingPeriodOverride != nullptr) obDeleteObject(mc_pgrMovingPeriodOverride);
}

CPuppetEntity *SMoveCharacter::GetPuppet(void) const {
  CBrainEntity *pbr = GetBrain();
  return pbr != nullptr ? pbr->GetPuppet() : nullptr;
}

Vector3f SMoveCharacter::GetFoePosition(void) { return Vector3f(0, 0, 0); }
FLOAT SMoveCharacter::GetMovingPeriodOverride(FLOAT) { return -1.0f; }
CharacterMoverResult SMoveCharacter::FirstTimeExecuted(void) { return CMR_OK; }
CharacterMoverResult SMoveCharacter::MoveStep(void) { return CMR_OK; }
CharacterMoverResult SMoveCharacter::MoveToPoint(Vector3f, BOOL, BOOL) { return CMR_OK; }
BOOL SMoveCharacter::CanUseNavigation(void) { return TRUE; }

void aiDeleteMover(SMoveCharacter *pmc) {
  if (pmc != nullptr) obDeleteObject(pmc);
}

SMoveCharacter *aiCloneMover(const SMoveCharacter *pmc) {
  if (pmc == nullptr) return nullptr;
  SMoveCharacter *pmcClone = memNewTypedObject<SMoveCharacter>(mdTypeOf<SMoveCharacter>());
  *pmcClone = *pmc;
  return pmcClone;
}

namespace {
constexpr SDeclMember _admMoveCharacter[] = {
  MD_MEMBER(SMoveCharacter, mc_fSpeedMultiplier, "FLOAT").Display("Speed multiplier"),
};
constexpr SDeclRecord _adrMoveCharacter[] = {
  mdStruct<CMoveCharacter>("CMoveCharacter"),
  mdStruct<SMoveCharacter>("SMoveCharacter").Base("CMoveCharacter").Display("Moving type").Members(_admMoveCharacter),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/AI/MoveCharacter", _adrMoveCharacter);
