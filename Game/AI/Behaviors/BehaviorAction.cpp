/*
 * Gives behaviour actions their shared ownership, execution result and display text, and declares
 * them to the reflection. An action owns its validity term and three weight curves, so copying
 * duplicates all four and destruction frees them. The virtual mdGetDataType ties the parts
 * together: it selects the display name here and the type by which CBehaviorActionList deep-copies
 * an action.
 */
#include "Game/AI/Behaviors/BehaviorAction.h"
#include "Game/AI/Behaviors/ValidityTerm.h"
#include "Game/AI/Behaviors/Actions/ActionSupport.h"
#include "Game/AI/Brains/BrainEntity.h"
#include "Engine/Base/Curves/Graph.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"

// Each class answers with its own type. A subclass without its own override would be described,
// and deep-copied by an action list, as its base.
CDataType *CBehaviorAction::mdGetDataType(void) const { return mdTypeOf<CBehaviorAction>(); }
CDataType *SBehaviorAction::mdGetDataType(void) const { return mdTypeOf<SBehaviorAction>(); }
CDataType *CBAValidityTerm::mdGetDataType(void) const { return mdTypeOf<CBAValidityTerm>(); }

// The member initialisers have already set the owned pointers to null, so the assignment finds
// nothing old to delete.
CBehaviorAction::CBehaviorAction(const CBehaviorAction &other) { *this = other; }

CBehaviorAction &CBehaviorAction::operator=(const CBehaviorAction &other) {
  // Assigning an action to itself keeps its present term and curves, so pointers to them stay
  // good.
  if (this == &other) return *this;
  // Copies first: the other may be owned through this one.
  CBAValidityTerm *pvtCopy = aiCopyValidityTerm(other.ba_pcValidityTerm);
  CGraph *pgrHealth = aiCopyCurve(other.ba_pgrWeightOverHealthMultiplier);
  CGraph *pgrDistance = aiCopyCurve(other.ba_pgrWeightOverDistanceMultiplier);
  CGraph *pgrAreaRatio = aiCopyCurve(other.ba_pgrWeightOverAreaRatioMultiplier);
  if (ba_pcValidityTerm != nullptr) obDeleteObject(ba_pcValidityTerm);
  aiDeleteCurve(ba_pgrWeightOverHealthMultiplier);
  aiDeleteCurve(ba_pgrWeightOverDistanceMultiplier);
  aiDeleteCurve(ba_pgrWeightOverAreaRatioMultiplier);
  ba_pcValidityTerm = pvtCopy;
  ba_fWeight = other.ba_fWeight;
  ba_pgrWeightOverHealthMultiplier = pgrHealth;
  ba_pgrWeightOverDistanceMultiplier = pgrDistance;
  ba_pgrWeightOverAreaRatioMultiplier = pgrAreaRatio;
  ba_bResetActionTime = other.ba_bResetActionTime;
  return *this;
}

CBehaviorAction::~CBehaviorAction() {
  if (ba_pcValidityTerm != nullptr) obDeleteObject(ba_pcValidityTerm);
  aiDeleteCurve(ba_pgrWeightOverHealthMultiplier);
  aiDeleteCurve(ba_pgrWeightOverDistanceMultiplier);
  aiDeleteCurve(ba_pgrWeightOverAreaRatioMultiplier);
}

// A null or non-brain entity makes the cast null and the result 0, on which
// CCharacterBehavior::HandleMoment goes on to its next decision set.
INDEX CBehaviorAction::Execute(CEntity *penBrain) {
  CBrainEntity *pbr = dynamic_cast<CBrainEntity *>(penBrain);
  if (pbr == nullptr) return 0;
  // Assigned in both cases, so an action with FALSE also clears a TRUE left by an earlier action.
  pbr->en_bResetTimerAfterBehaviorAction = ba_bResetActionTime;
  return 1;
}

CString CBehaviorAction::GetTypeDisplayName(void) {
  CDataType *pdt = mdGetDataType();
  // The cast is static, so IsStruct has to be asked first; another kind of type gives null and
  // falls through to its name text.
  const CDataType_Struct *pdts =
    pdt != nullptr && pdt->IsStruct() ? static_cast<const CDataType_Struct *>(pdt) : nullptr;
  if (pdts != nullptr && !pdts->dtst_idDisplayName.IsEmpty()) return pdts->dtst_idDisplayName.GetName();
  return pdt != nullptr ? CString(pdt->GetNameText()) : CString();
}

// CBAStopTactic reads as its weight in parentheses, a space and "Stop tactic"; a class that leaves
// GetNameText alone ends after the space.
CString CBehaviorAction::mdGetName(void) { return CString("(") + aiNumberText(ba_fWeight) + ") " + GetNameText(); }

// Not virtual itself, but it calls the virtual mdGetName, so one method record serves derived
// actions too.
CString CBehaviorAction::mdGetNameScript(void) { return mdGetName(); }
CString CBAValidityTerm::mdGetNameScript(void) { return mdGetName(); }

namespace {
// MDF_OWNS marks the same four pointers that the destructor deletes. A new owned member needs an
// entry here, a copy in the assignment and a delete in both the assignment and the destructor.
constexpr SDeclMember _admBehaviorAction[] = {
  MD_MEMBER(CBehaviorAction, ba_pcValidityTerm, mdByIndex(0)).Display("Validity term").Flags(MDF_OWNS),
  MD_MEMBER(CBehaviorAction, ba_fWeight, "FLOAT").Display("Weight"),
  MD_MEMBER(CBehaviorAction, ba_pgrWeightOverHealthMultiplier, mdByIndex(1)).Display("Weight over health multiplier")
    .Flags(MDF_OWNS),
  MD_MEMBER(CBehaviorAction, ba_pgrWeightOverDistanceMultiplier, mdByIndex(1))
    .Display("Weight over distance multiplier").Flags(MDF_OWNS),
  MD_MEMBER(CBehaviorAction, ba_pgrWeightOverAreaRatioMultiplier, mdByIndex(1))
    .Display("Weight over area ratio multiplier").Flags(MDF_OWNS),
  MD_MEMBER(CBehaviorAction, ba_bResetActionTime, "BOOL").Display("Reset action time"),
};
constexpr SDeclMember _admValidityTerm[] = {
  MD_MEMBER(CBAValidityTerm, vt_bNotTrue, "BOOL").Display("Not true"),
};
constexpr SDeclTypeLink _adtlBehaviorActionMethods[] = {mdByIndex(2)};
constexpr SDeclTypeLink _adtlValidityTermMethods[] = {mdByIndex(3)};
// The leading numbers are what mdByIndex refers to in the lists above, and they equal the places
// in this array; a record inserted before them means renumbering both.
constexpr SDeclRecord _adrBehaviorAction[] = {
  mdPointerType(0, "CBAValidityTerm*", "CBAValidityTerm"),
  mdPointerType(1, "CGraph*", "CGraph"),
  // Editors and debugging scripts show an action or a term by its name.
  MD_METHOD(2, CBehaviorAction, mdGetNameScript, "CString"),
  MD_METHOD(3, CBAValidityTerm, mdGetNameScript, "CString"),
  mdStruct<CBehaviorAction>("CBehaviorAction").Members(_admBehaviorAction).Methods(_adtlBehaviorActionMethods),
  mdStruct<SBehaviorAction>("SBehaviorAction").Base("CBehaviorAction"),
  mdStruct<CBAValidityTerm>("CBAValidityTerm").Members(_admValidityTerm).Methods(_adtlValidityTermMethods),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/AI/BehaviorAction", _adrBehaviorAction);
