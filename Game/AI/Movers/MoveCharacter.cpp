// The base moving type: its life (clone, first step, deletion), the foe
// position it steers by and the prologue every kind's step starts with.
#include "Game/AI/Movers/MoveCharacter.h"
#include "Game/AI/Movers/MoverNavigation.h"
#include "Game/AI/Brains/BrainEntity.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Puppet/Entity/PuppetReadChecks.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Base/Curves/Graph.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Files/Metadata/ObjectGraph.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/Reflection/Values/MetaPointer.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include <algorithm>
#include <cmath>

// Holds what the moving types share: cloning a template, set-up at the first step, access to the
// brain, puppet and foe, and the checks that can end a mover. A clone reaches its puppet through
// en_henBrain, so the getters answer null when that handle is empty. MoveStep runs
// FirstTimeExecuted once and then decides between going on, asking for navigation and being
// replaced; the kinds act on its result before they move.
CDataType *CMoveCharacter::mdGetDataType(void) const { return mdTypeOf<CMoveCharacter>(); }
CDataType *SMoveCharacter::mdGetDataType(void) const { return mdTypeOf<SMoveCharacter>(); }

// The curve belongs to this mover, matching the MDF_OWNS flag of its reflected member, so two
// movers must not share one.
SMoveCharacter::~SMoveCharacter() {
  grDeleteGraph(mc_pgrMovingPeriodOverride);
  mc_pgrMovingPeriodOverride = nullptr;
}

void SMoveCharacter::mdPostRead(void) {
  static const char strOwner[] = "SMoveCharacter::mdPostRead()";
  rvcFixFloat(mc_fSpeedMultiplier, 1.0f, strOwner, "mc_fSpeedMultiplier");
  rvcFixFloat(mc_fRnd, 0.0f, strOwner, "mc_fRnd");
  // The fallback of -1 here and below switches the automatic ending off, while 0 would be a real
  // limit.
  rvcFixFloat(mc_fAutoOffTime, -1.0f, strOwner, "mc_fAutoOffTime");
  rvcFixFloat(mc_fAutoOffDistance, -1.0f, strOwner, "mc_fAutoOffDistance");
}

Vector3f aiNormalizeCapped(const Vector3f &v) {
  const FLOAT fLength = Length(v);
  // For the zero vector the reciprocal is infinite, and infinity times 0 would give NaN; the cap
  // makes it 3e38 times 0, which is 0.
  return v * std::min(1.0f / fLength, 3e38f);
}

CPuppetEntity *SMoveCharacter::GetPuppet(void) const {
  CBrainEntity *pbr = GetBrain();
  return pbr != nullptr ? pbr->GetPuppet() : nullptr;
}

CPuppetEntity *SMoveCharacter::GetFoePuppet(void) const {
  CBrainEntity *pbr = GetBrain();
  return pbr != nullptr ? pbr->en_mcd.mcd_henFoe.Get() : nullptr;
}

// The foe's live position counts only while the last test saw it. Otherwise the mover steers by
// the last seen position, so it does not follow a hidden foe.
Vector3f SMoveCharacter::GetFoePosition(void) {
  CBrainEntity *pbr = GetBrain();
  if (pbr == nullptr) return Vector3f(0, 0, 0);
  CPuppetEntity *penFoe = pbr->en_mcd.mcd_henFoe.Get();
  if (pbr->en_mcd.mcd_bFoeSeenOnLastTest && penFoe != nullptr) return penFoe->GetPlacement().v;
  return pbr->en_mcd.mcd_vLastSeenFoe;
}

FLOAT SMoveCharacter::GetMovingPeriodOverride(FLOAT fDistance) {
  // A negative distance is not looked up on the curve; -1 tells the caller to keep its own period.
  if (mc_pgrMovingPeriodOverride == nullptr || fDistance < 0.0f) return -1.0f;
  return mc_pgrMovingPeriodOverride->Evaluate(fDistance);
}

CharacterMoverResult SMoveCharacter::FirstTimeExecuted(void) {
  mc_fRnd = mthRndF();
  mc_tmStarted = prjGetCurrentTime();
  if (CBrainEntity *pbr = GetBrain()) mc_vStarted = pbr->GetPlacement().v;
  return CMR_OK;
}

CharacterMoverResult SMoveCharacter::MoveStep(void) {
  if (mc_bFirstTimeExecuted) {
    // Cleared before the call, so a first step that returns another result is not run a second
    // time.
    mc_bFirstTimeExecuted = FALSE;
    const CharacterMoverResult cmr = FirstTimeExecuted();
    if (cmr != CMR_OK) return cmr;
  }
  CBrainEntity *pbr = GetBrain();
  CPuppetEntity *pen = GetPuppet();
  // CMR_OK does not promise a puppet, so the kinds test for one themselves before using it.
  if (pbr == nullptr || pen == nullptr) return CMR_OK;
  const BOOL bFoe = pbr->en_mcd.mcd_henFoe.Get() != nullptr;
  if (bFoe) {
    pen->en_bLookAhead = !mc_bLookAtFoe;
    // Tested before the endings below, so a blocked way to the last seen foe wins over an expired
    // time or distance.
    if (IsNavigationUsable() && !aiCanMoveFromAToB(pbr->en_mcd.mcd_vBrain, pbr->en_mcd.mcd_vLastSeenFoe,
                                                   pen->GetFallHeight(), pen->GetJumpHeight())) {
      return CMR_NEED_NAVIGATION;
    }
  }
  // Strictly later: an auto-off time of 0 lets the first step run.
  if (mc_fAutoOffTime != -1.0f && timToSeconds(prjGetCurrentTime() - mc_tmStarted) > mc_fAutoOffTime) {
    return CMR_REPLACE_ME;
  }
  if (bFoe) {
    if (mc_bStopTacticWhenHasFoe) return CMR_REPLACE_ME;
    // Ends strictly below the limit: with 5, a foe at 4.9 ends the mover and one at 5 does not.
    if (mc_fAutoOffDistance != -1.0f && mc_fAutoOffDistance > pbr->en_asd.asd_fFoeDistance) return CMR_REPLACE_ME;
  }
  return CMR_OK;
}

BOOL SMoveCharacter::CanUseNavigation(void) {
  CPuppetEntity *pen = GetPuppet();
  // Without a puppet the answer is TRUE; IsNavigationUsable tests for the missing puppet on its
  // own.
  return pen == nullptr || !pen->MovesIn3D();
}

void aiDeleteMover(SMoveCharacter *pmc) {
  if (pmc != nullptr) obDeleteObject(pmc);
}

SMoveCharacter *aiCloneMoverObject(const CMetaPointer &mpTemplate) {
  if (!mpTemplate.IsValid()) return nullptr;
  // The flag is up just for the duplication and is lowered before the result is tested, so the
  // early returns cannot leave it set.
  ULONG *pulDuplicating = mdGetDuplicatingFlag();
  *pulDuplicating = 1;
  const CMetaPointer mpCopy = mdDuplicateObject(CMetaPointer(), mpTemplate.mp_pdtDataType, mpTemplate.mp_pvObject);
  *pulDuplicating = 0;
  if (!mpCopy.IsValid()) return nullptr;
  CDataType *pdtMover = mdTypeOf<SMoveCharacter>();
  if (mpCopy.mp_pdtDataType != pdtMover && !mdIsDerivedFrom(mpCopy.mp_pdtDataType, pdtMover)) {
    // A copy of the wrong kind is deleted through its own type before the null return, or it would
    // leak.
    mdDeleteObject(mpCopy.mp_pdtDataType, mpCopy.mp_pvObject);
    return nullptr;
  }
  // The untyped pointer is read as CObject first, the type aiCloneMover stored it as, and only
  // then cast down. Casting straight from void would skip the base-class adjustment.
  return static_cast<SMoveCharacter *>(static_cast<CObject *>(mpCopy.mp_pvObject));
}

SMoveCharacter *aiCloneMover(const SMoveCharacter *pmc) {
  if (pmc == nullptr) return nullptr;
  const CObject *pob = pmc;
  // The virtual mdGetDataType names the object's real kind, so the clone also gets the members a
  // derived mover adds.
  return aiCloneMoverObject(CMetaPointer(pob->mdGetDataType(), const_cast<CObject *>(pob)));
}
