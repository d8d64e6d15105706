/*
 * Connects a brain with the chain of behaviour entities that act for it. Puppet events enter at
 * the top and are passed down through the child handles, while finishing and aborting go up one
 * parent at a time and reach the brain only from a behaviour without a parent. The handles to
 * brain, child and parent are the shared state, and each use tests them for null because the
 * entity behind them may be gone.
 */
#include "Game/AI/Behaviors/BehaviorEntity.h"
#include "Game/AI/Brains/BrainEntity.h"
#include "Game/AI/Brains/AIConstants.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Debug/Config/DebugConfig.h"
#include "Debug/Objects/DebugValues.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Time/Time.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareThunk.h"

CDataType *CBehaviorProperties::mdGetDataType(void) const { return mdTypeOf<CBehaviorProperties>(); }
CDataType *CBehaviorEntity::mdGetDataType(void) const { return mdTypeOf<CBehaviorEntity>(); }

CBrainEntity *CBehaviorEntity::GetBrain(void) const { return en_henBrain.Get(); }

namespace {
// Both entities are used unchecked, so callers test the brain first. The arguments fill %1 to %3
// in this order: time, brain name, behaviour name.
void LogStartStop(const char *strTemplate, CBrainEntity *pbr, CBehaviorEntity *pen) {
  if (!dbgIsDebuggingAllowed() || !dbgIsCategoryActive(dbg_idBehaviorStartStop)) return;
  conLog(strTemplate, timToSeconds(prjGetCurrentTime()), pbr->GetName(), pen->GetName());
}
}  // namespace

void CBehaviorEntity::OnCreate(CEntityProperties *pep) {
  SBaseEntity::OnCreate(pep);
  // Properties of another type, or none, leave the handle as it was, and the start is then logged
  // only if it already leads to a brain.
  if (CBehaviorProperties *pbp = dynamic_cast<CBehaviorProperties *>(pep)) en_henBrain = pbp->ep_henBrain;
  if (CBrainEntity *pbr = GetBrain()) LogStartStop("%1Brain %2 starts behavior %3\n", pbr, this);
}

void CBehaviorEntity::OnDelete(void) {
  if (CBrainEntity *pbr = GetBrain()) {
    CancelThinks();
    LogStartStop("%1Brain %2 stops behavior %3\n", pbr, this);
  }
  // Also without the brain: nothing else would ever delete the child.
  if (CEntity *penChild = en_henChildBehavior.Get()) penChild->Delete();
  // Cleared before the base class runs, so nothing there finds the deleted child through this
  // handle.
  en_henChildBehavior = nullptr;
  SBaseEntity::OnDelete();
}

void CBehaviorEntity::GatherRelatedEntities(CRelatedEntities &re) {
  CBrainEntity *pbr = GetBrain();
  CPuppetEntity *penPuppet = pbr != nullptr ? pbr->GetPuppet() : nullptr;
  // The base gathering is only the fallback for a missing brain or puppet; otherwise the puppet's
  // gathering replaces it entirely.
  if (penPuppet == nullptr) {
    SBaseEntity::GatherRelatedEntities(re);
    return;
  }
  penPuppet->GatherRelatedEntities(re);
}

void CBehaviorEntity::ScheduleDelete(void) {
  // Deletion goes through a think, so the caller can still finish its work on this entity after
  // the call returns.
  ScheduleThink(BRAIN_NEXT_STEP_DELAY, &mdMethodThunk<&SBaseEntity::ScriptDelete>);
}

void CBehaviorEntity::SetChildBehavior(CBehaviorEntity *penChild) {
  if (CEntity *penOld = en_henChildBehavior.Get()) {
    // Setting the present child again must not delete it. A null argument deletes the old child
    // and leaves the behaviour without one.
    if (penOld != penChild) penOld->Delete();
  }
  en_henChildBehavior = penChild;
  if (penChild != nullptr) penChild->en_henParentBehavior = this;
}

void CBehaviorEntity::OnFinished(void) {
  if (CBrainEntity *pbr = GetBrain()) pbr->OnMarkerReached();
}

void CBehaviorEntity::OnAborted(void) {
  if (CBrainEntity *pbr = GetBrain()) pbr->StopIdle();
}

// Only tells the next level up and deletes nothing itself. For a child, the parent's
// OnChildFinished decides what follows, and the base version does nothing, so a parent that has to
// continue must override it.
void CBehaviorEntity::BehaviorFinished(void) {
  if (CBehaviorEntity *penParent = en_henParentBehavior.Get()) {
    penParent->OnChildFinished();
    return;
  }
  OnFinished();
}

// Same route as BehaviorFinished, but a behaviour without a parent ends in StopIdle on the brain
// instead of OnMarkerReached.
void CBehaviorEntity::Abort(void) {
  if (CBehaviorEntity *penParent = en_henParentBehavior.Get()) {
    penParent->OnChildAborted();
    return;
  }
  OnAborted();
}

// The call repeats down the chain, so the innermost behaviour's override supplies the result for
// all levels above it.
INDEX CBehaviorEntity::OnPuppetDamaged(SLONG slDamage) {
  if (CBehaviorEntity *penChild = en_henChildBehavior.Get()) return penChild->OnPuppetDamaged(slDamage);
  return 0;
}

// With A running B and B running C, a call on A reaches C, and only C gets OnOwnActionFinished.
void CBehaviorEntity::OnPuppetActionFinished(void) {
  if (CBehaviorEntity *penChild = en_henChildBehavior.Get()) {
    penChild->OnPuppetActionFinished();
    return;
  }
  OnOwnActionFinished();
}

// The innermost behaviour does nothing here. An override that skips this version also keeps the
// event from its child.
void CBehaviorEntity::OnGoalReached(void) {
  if (CBehaviorEntity *penChild = en_henChildBehavior.Get()) penChild->OnGoalReached();
}

namespace {
constexpr SDeclMember _admBehaviorProperties[] = {
  MD_MEMBER(CBehaviorProperties, ep_henBrain, mdByIndex(0)).Display("Brain"),
};
// Child and parent share handle type 1, as both lead to a CBehaviorEntity; the brain handle uses
// type 0.
constexpr SDeclMember _admBehaviorEntity[] = {
  MD_MEMBER(CBehaviorEntity, en_henBrain, mdByIndex(0)),
  MD_MEMBER(CBehaviorEntity, en_henChildBehavior, mdByIndex(1)),
  MD_MEMBER(CBehaviorEntity, en_henParentBehavior, mdByIndex(1)),
};
constexpr SDeclTypeLink _adtlBehaviorMethods[] = {mdByIndex(2)};
constexpr SDeclRecord _adrBehavior[] = {
  mdHandleType(0, "Handle<CBrainEntity>", "CBrainEntity"),
  mdHandleType(1, "Handle<CBehaviorEntity>", "CBehaviorEntity"),
  // Scripts and macros end a behaviour with it.
  MD_METHOD(2, CBehaviorEntity, BehaviorFinished, "void"),
  mdStruct<CBehaviorProperties>("CBehaviorProperties").Base("SBaseProperties").FormerName("SBehaviorProperties")
    .Members(_admBehaviorProperties),
  mdStruct<CBehaviorEntity>("CBehaviorEntity").Base("SBaseEntity").Display("Behavior").FormerName("SBehaviorEntity")
    .Members(_admBehaviorEntity).Methods(_adtlBehaviorMethods),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/AI/BehaviorEntity", _adrBehavior);
