/*
 * Holds the actions that settle how a decision goes on. The result of Execute carries the meaning:
 * 1 says the moment is handled, 0 leaves it open. CBAList owns its actions and copies them deeply
 * through the reflection, and SBAList wraps itself in a behaviour entity that the brain runs.
 * Animation and wait prepare the brain's state and then start a generic behaviour.
 */
#include "Game/AI/Behaviors/Actions/BAFlow.h"
#include "Game/AI/Behaviors/Actions/ActionSupport.h"
#include "Game/AI/Brains/BrainEntity.h"
#include "Game/AI/GenericBehaviors/GenericBehaviorKinds.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Files/Metadata/ObjectGraph.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareThunk.h"
#include <cmath>

CDataType *CBANoAction::mdGetDataType(void) const { return mdTypeOf<CBANoAction>(); }
CDataType *CBADefaultAction::mdGetDataType(void) const { return mdTypeOf<CBADefaultAction>(); }
CDataType *CBAList::mdGetDataType(void) const { return mdTypeOf<CBAList>(); }
// Without this override a duplicated SBAList would be made as a plain CBAList, whose Execute just
// gives 0.
CDataType *SBAList::mdGetDataType(void) const { return mdTypeOf<SBAList>(); }
CDataType *CBAAnimation::mdGetDataType(void) const { return mdTypeOf<CBAAnimation>(); }
CDataType *CBAWait::mdGetDataType(void) const { return mdTypeOf<CBAWait>(); }

// Neither this method nor the next one uses its argument or calls the base Execute.
INDEX CBANoAction::Execute(CEntity *) { return 1; }
INDEX CBADefaultAction::Execute(CEntity *) { return 0; }
CBAList::CBAList() { bal_abaActions.SetAllocationStep(16); }

// The container starts empty here, so the assignment has nothing to delete and only fills it.
CBAList::CBAList(const CBAList &other) : CBehaviorAction(other) {
  bal_abaActions.SetAllocationStep(16);
  *this = other;
}

CBAList &CBAList::operator=(const CBAList &other) {
  if (this == &other) return *this;
  CBehaviorAction::operator=(other);
  // Copies first: the other may be owned through this one.
  CDynamicContainer<CBehaviorAction, true> abaCopies;
  abaCopies.SetAllocationStep(16);
  for (INDEX i = 0; i < other.bal_abaActions.Count(); i++) {
    CBehaviorAction *pba = other.bal_abaActions[i];
    // Null entries are dropped, so a copy can be shorter: three entries with one null give two.
    if (pba == nullptr) continue;
    // Actions are polymorphic and own their terms and curves: the reflection copies them whole.
    const CMetaPointer mp = mdDuplicateObject(CMetaPointer(), pba->mdGetDataType(), pba);
    // The untyped pointer is read as a CObject first and then narrowed, so the cast between the
    // classes can adjust the address. A failed copy is left out.
    if (mp.mp_pvObject != nullptr) abaCopies.Add(static_cast<CBehaviorAction *>(static_cast<CObject *>(mp.mp_pvObject)));
  }
  // The old actions go only once all copies exist. When the other list was nested in this one, it
  // is deleted here, so nothing below may read it.
  bal_abaActions.DeleteAll();
  // Until PopAll both containers hold the same pointers. Leaving without it would let abaCopies
  // delete the actions this list has just taken.
  for (INDEX i = 0; i < abaCopies.Count(); i++) bal_abaActions.Add(abaCopies[i]);
  // The copies now belong to this list.
  abaCopies.PopAll();
  return *this;
}

INDEX CBAList::Execute(CEntity *) { return 0; }

CString SBAList::GetTypeDisplayName(void) {
  return CBehaviorAction::GetTypeDisplayName() + " (" + (bal_strName.IsEmpty() ? CString("<unnamed>") : bal_strName) +
         ")";
}

// The depth test precedes the base Execute, so a refused list has no effect. A list may start at
// depth 63 but not at 64. Past the test, the method creates the behaviour entity itself instead of
// calling aiStartGenericBehavior.
INDEX SBAList::Execute(CEntity *penBrain) {
  // Each nested list runs inside the one that started it.
  if (CODEGUARD_CHECK(aiRunningActionListDepth() >= AI_MAX_ACTION_LIST_DEPTH)) return 0;
  CBehaviorAction::Execute(penBrain);
  CBrainEntity *pbr = aiActionBrain(penBrain);
  if (pbr == nullptr) return 0;
  CGBActionListBehaviorProperties *pep = new (mdTypeOf<CGBActionListBehaviorProperties>())
    CGBActionListBehaviorProperties;
  pep->ep_henBrain = pbr;
  pep->ep_pbalActionList = this;
  CEntity *pen = pep->CreateEntity();
  // The properties serve only to create the entity. Deleting them before the result is examined
  // covers both the failing and the normal exit.
  obDeleteObject(pep);
  CBehaviorEntity *penBehavior = dynamic_cast<CBehaviorEntity *>(pen);
  if (penBehavior == nullptr) {
    // An entity that is not a behaviour can't be run, so it is deleted rather than left behind.
    if (pen != nullptr) pen->Delete();
    return 0;
  }
  // The list behaviour decides itself whether the puppet keeps moving.
  pbr->RunGenericBehavior(penBehavior, FALSE);
  return 1;
}

INDEX CBAAnimation::Execute(CEntity *penBrain) {
  CBehaviorAction::Execute(penBrain);
  CBrainEntity *pbr = aiActionBrain(penBrain);
  if (pbr == nullptr) return 0;
  CGBAAnimationBehaviorProperties *pep = new (mdTypeOf<CGBAAnimationBehaviorProperties>())
    CGBAAnimationBehaviorProperties;
  pep->ep_henBrain = pbr;
  pep->ep_idAnimation = baa_idAnimation;
  // Has to come before the start, and goes together with the final TRUE below.
  pbr->SetState(BS_PREPARED_FOR_GENERIC_BEHAVIOR);
  return aiStartGenericBehavior(pbr, pep, baa_bMoveDuringAnimation, TRUE);
}

CString CBAAnimation::GetTypeDisplayName(void) {
  return CBehaviorAction::GetTypeDisplayName() + " (" + aiQuoted(baa_idAnimation) + ")";
}

FLOAT CBAWait::DrawPeriod(void) const {
  // With bounds 1 and 3, a draw of 0.5 gives 2; swapped bounds work the same way. An infinite or
  // NaN bound would make the sum unusable as a time, hence the test below.
  const FLOAT fPeriod = baw_fMinPeriod + (baw_fMaxPeriod - baw_fMinPeriod) * (FLOAT)aiActionDraw();
  return std::isfinite(fPeriod) ? fPeriod : 0.0f;
}

INDEX CBAWait::Execute(CEntity *penBrain) {
  CBehaviorAction::Execute(penBrain);
  CBrainEntity *pbr = aiActionBrain(penBrain);
  if (pbr == nullptr) return 0;
  CGBAWaitBehaviorProperties *pep = new (mdTypeOf<CGBAWaitBehaviorProperties>()) CGBAWaitBehaviorProperties;
  pep->ep_henBrain = pbr;
  // Drawn once for each Execute, so the behaviour gets a fixed number and repeated waits can
  // differ.
  pep->ep_fPeriod = DrawPeriod();
  pbr->SetState(BS_PREPARED_FOR_GENERIC_BEHAVIOR);
  return aiStartGenericBehavior(pbr, pep, baw_bMoveDuringWait, TRUE);
}

CString CBAWait::GetNameText(void) {
  return CString("Wait ") + aiNumberText(baw_fMinPeriod) + "," + aiNumberText(baw_fMaxPeriod);
}

namespace {
constexpr SDeclMember _admAnimation[] = {
  MD_MEMBER(CBAAnimation, baa_idAnimation, "IDENT").Display("Term/Animation"),
  MD_MEMBER(CBAAnimation, baa_bMoveDuringAnimation, "BOOL").Display("Move during animation"),
};
constexpr SDeclMember _admWait[] = {
  MD_MEMBER(CBAWait, baw_bMoveDuringWait, "BOOL").Display("Move during wait"),
  MD_MEMBER(CBAWait, baw_fMinPeriod, "FLOAT").Display("Min wait period"),
  MD_MEMBER(CBAWait, baw_fMaxPeriod, "FLOAT").Display("Max wait period"),
};
// MDF_OWNS marks the actions as the list's own, in line with how the assignment copies and deletes
// them.
constexpr SDeclMember _admList[] = {
  MD_MEMBER(CBAList, bal_abaActions, mdByIndex(0)).Display("Actions").Flags(MDF_OWNS),
};
constexpr SDeclMember _admScriptList[] = {
  MD_MEMBER(SBAList, bal_strName, "CString").Display("User name"),
};
constexpr SDeclTypeLink _adtlListMethods[] = {mdByIndex(1)};
// The numbers 0 and 1 are references within this block: mdByIndex(0) in the member table means the
// container type, mdByIndex(1) the method. Change both ends together.
constexpr SDeclRecord _adrFlow[] = {
  mdDynamicContainerType(0, "CDynamicContainer<CBehaviorAction>", "CBehaviorAction"),
  MD_METHOD(1, CBAList, mdGetNameScript, "CString"),
  mdStruct<CBANoAction>("CBANoAction").Base("CBehaviorAction").Display("Do nothing"),
  mdStruct<CBADefaultAction>("CBADefaultAction").Base("CBehaviorAction").Display("Pass on handling"),
  mdStruct<CBAList>("CBAList").Base("CBehaviorAction").Members(_admList).Methods(_adtlListMethods),
  mdStruct<SBAList>("SBAList").Base("CBAList").Display("List of actions").Members(_admScriptList),
  mdStruct<CBAAnimation>("CBAAnimation").Base("CBehaviorAction").Display("Animation").Members(_admAnimation),
  mdStruct<CBAWait>("CBAWait").Base("CBehaviorAction").Display("Wait").Members(_admWait),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/AI/BAFlow", _adrFlow);
