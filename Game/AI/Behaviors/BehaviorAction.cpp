#include "Game/AI/Behaviors/BehaviorAction.h"
#include "Game/AI/Behaviors/ValidityTerm.h"
#include "Game/AI/Brains/BrainEntity.h"
#include "Engine/Base/Curves/Graph.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CBehaviorAction::mdGetDataType(void) const { return mdTypeOf<CBehaviorAction>(); }
CDataType *SBehaviorAction::mdGetDataType(void) const { return mdTypeOf<SBehaviorAction>(); }
CDataType *CBAValidityTerm::mdGetDataType(void) const { return mdTypeOf<CBAValidityTerm>(); }

CBehaviorAction::CBehaviorAction(const CBehaviorAction &other) { *this = other; }

CBehaviorAction &CBehaviorAction::operator=(const CBehaviorAction &other) {
  if (this == &other) return *this;
  ba_fWeight = other.ba_fWeight;
  ba_bResetActionTime = other.ba_bResetActionTime;
  return *this;
}

CBehaviorAction::~CBehaviorAction() {
  if (ba_pcValidityTerm != nullptr) obDeleteObject(ba_pcValidityTerm);
  if (ba_pgrWeightOverHealthMultiplier != nullptr) obDeleteObject(ba_pgrWeightOverHealthMultiplier);
  if (ba_pgrWeightOverDistanceMultiplier != nullptr) obDeleteObject(ba_pgrWeightOverDistanceMultiplier);
  if (ba_pgrWeightOverAreaRatioMultiplier != nullptr) obDeleteObject(ba_pgrWeightOverAreaRatioMultiplier);
}

INDEX CBehaviorAction::Execute(CEntity *penBrain) {
  CBrainEntity *pbr = dynamic_cast<CBrainEntity *>(penBrain);
  if (pbr == nullptr) return 0;
  pbr->en_bResetTimerAfterBehaviorAction = ba_bResetActionTime;
  return 1;
}

CString CBehaviorAction::GetTypeDisplayName(void) { return CString(); }
CString CBehaviorAction::mdGetName(void) { return GetNameText(); }

namespace {
constexpr SDeclMember _admBehaviorAction[] = {
  MD_MEMBER(CBehaviorAction, ba_fWeight, "FLOAT").Display("Weight"),
  MD_MEMBER(CBehaviorAction, ba_bResetActionTime, "BOOL").Display("Reset action time"),
};
constexpr SDeclMember _admValidityTerm[] = {
  MD_MEMBER(CBAValidityTerm, vt_bNotTrue, "BOOL").Display("Not true"),
};
constexpr SDeclRecord _adrBehaviorAction[] = {
  mdStruct<CBehaviorAction>("CBehaviorAction").Members(_admBehaviorAction),
  mdStruct<SBehaviorAction>("SBehaviorAction").Base("CBehaviorAction"),
  mdStruct<CBAValidityTerm>("CBAValidityTerm").Members(_admValidityTerm),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/AI/BehaviorAction", _adrBehaviorAction);
