/*
 * Changes how a puppet moves, at three levels: the brain's mover is forced or stopped, the
 * puppet's ability bits are changed, or the puppet itself is told to crouch or stop. The teleport
 * joins these, moving a legged puppet onto a hiding spot, reserving it, fitting abilities and
 * mechanism to its type and forcing the matching mover. CBAForceMovingType owns its moving type,
 * so it has its own copying and destructor.
 */
#include "Game/AI/Behaviors/Actions/BAMoving.h"
#include "Game/AI/Behaviors/Actions/ActionSupport.h"
#include "Game/AI/Brains/BrainEntity.h"
#include "Game/AI/Movers/MoveCharacter.h"
#include "Game/AI/Movers/HidingSpots/OnHidingSpot.h"
#include "Game/AI/Navigation/HidingSpots/HidingSpot.h"
#include "Game/PuppetKinds/Legged/LeggedPuppetEntity.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/Reflection/Values/ValueOperations.h"

CDataType *CBAForceMovingType::mdGetDataType(void) const { return mdTypeOf<CBAForceMovingType>(); }
CDataType *CBAUnforceMovingType::mdGetDataType(void) const { return mdTypeOf<CBAUnforceMovingType>(); }
CDataType *CBAChangeMovingAbilities::mdGetDataType(void) const { return mdTypeOf<CBAChangeMovingAbilities>(); }
CDataType *CBATeleportToHidingSpot::mdGetDataType(void) const { return mdTypeOf<CBATeleportToHidingSpot>(); }
CDataType *CBACrouch::mdGetDataType(void) const { return mdTypeOf<CBACrouch>(); }
CDataType *CBAStopMoving::mdGetDataType(void) const { return mdTypeOf<CBAStopMoving>(); }

// Assignment deletes the moving type it finds, so the pointer must already be null when the body
// runs.
CBAForceMovingType::CBAForceMovingType(const CBAForceMovingType &other) : CBehaviorAction() { *this = other; }

CBAForceMovingType &CBAForceMovingType::operator=(const CBAForceMovingType &other) {
  if (this == &other) return *this;
  CBehaviorAction::operator=(other);
  // The copy is made before the old moving type is deleted, so the source is still whole while it
  // is read.
  CMoveCharacter *pmcCopy = aiCopyMovingType(other.bafmt_pmcForcedMovingType);
  if (bafmt_pmcForcedMovingType != nullptr) obDeleteObject(bafmt_pmcForcedMovingType);
  bafmt_pmcForcedMovingType = pmcCopy;
  bafmt_fAutoOffTime = other.bafmt_fAutoOffTime;
  return *this;
}

CBAForceMovingType::~CBAForceMovingType() {
  if (bafmt_pmcForcedMovingType != nullptr) obDeleteObject(bafmt_pmcForcedMovingType);
}

INDEX CBAForceMovingType::Execute(CEntity *penBrain) {
  CBehaviorAction::Execute(penBrain);
  CBrainEntity *pbr = aiActionBrain(penBrain);
  if (pbr == nullptr) return 0;
  // An unset moving type, or one that is not an SMoveCharacter, reaches the brain as null. The
  // action keeps its own object, so it can run again.
  pbr->SetForcedMover(dynamic_cast<SMoveCharacter *>(bafmt_pmcForcedMovingType), bafmt_fAutoOffTime);
  return 1;
}

CString CBAForceMovingType::GetNameText(void) {
  SMoveCharacter *pmc = dynamic_cast<SMoveCharacter *>(bafmt_pmcForcedMovingType);
  return CString("Force moving type: ") + (pmc != nullptr ? pmc->GetDisplayName() : CString("NULL"));
}

INDEX CBAUnforceMovingType::Execute(CEntity *penBrain) {
  CBehaviorAction::Execute(penBrain);
  CBrainEntity *pbr = aiActionBrain(penBrain);
  if (pbr == nullptr) return 0;
  // Acts on the brain's mover, unlike CBAStopMoving, which addresses the puppet.
  pbr->StopMover();
  return 1;
}

INDEX CBAChangeMovingAbilities::Execute(CEntity *penBrain) {
  CBehaviorAction::Execute(penBrain);
  CPuppetEntity *pen = aiActionPuppet(aiActionBrain(penBrain));
  if (pen == nullptr) return 0;
  // Adding comes first, so an ability named in both members ends up removed: bits 0001 with 0110
  // added and 0010 removed give 0101.
  pen->en_maMoveAbilities |= bacma_maToAdd;
  pen->en_maMoveAbilities &= ~bacma_maToRemove;
  return 1;
}

namespace {
// The brain keeps a clone of the template.
void ForceHidingSpotMover(CBrainEntity *pbr) {
  CMCOnHidingSpot *pmc = new (mdTypeOf<CMCOnHidingSpot>()) CMCOnHidingSpot;
  pbr->SetForcedMover(pmc, -1.0f);
  // The template has done its work once the brain has its clone; without this each teleport would
  // leak one.
  aiDeleteMover(pmc);
}
}  // namespace

// All checks come before the first change to the puppet or the spot, so a failed teleport leaves
// both as they were, apart from what the base Execute does.
INDEX CBATeleportToHidingSpot::Execute(CEntity *penBrain) {
  CBehaviorAction::Execute(penBrain);
  CBrainEntity *pbr = aiActionBrain(penBrain);
  if (CODEGUARD_CHECK(pbr == nullptr)) return 0;
  // Only legged puppets qualify, since the hiding-spot state and reservation used below are
  // reached through that class.
  CLeggedPuppetEntity *pen = dynamic_cast<CLeggedPuppetEntity *>(pbr->GetPuppet());
  if (CODEGUARD_CHECK(pen == nullptr)) return 0;
  // Searches from where the puppet stands now; finding no free spot is an ordinary failure and
  // raises no guard.
  CHidingSpot *phs = wldGetNearestFreeHidingSpot(pen->GetPlacement().v);
  if (phs == nullptr) return 0;

  pen->SetState(LPS_ON_HIDING_SPOT);
  // The old reservation must go before the new one is stored, while the puppet still points at the
  // old spot.
  pen->ReleaseReservedHidingSpot();
  pen->en_phsReservedHidingSpot = phs;
  // The reservation is recorded on both sides, puppet and spot; a change to one has to be matched
  // in the other.
  phs->hs_penReservingPuppet = pen;
  pen->SetPlacement(phs->hs_qvAbsPlacement);
  // The abilities first: a new mechanism takes its gravity from MA_FLY.
  if (phs->hs_hstHidingSpotType == HST_LEDGE) {
    // The cast widens the flag before it is inverted, so just this bit is cleared.
    pen->en_maMoveAbilities &= ~(ULONG)MA_FLY;
    pen->SetCurrentMechanism(IDENT("Default"), pen->GetCollisionCategoryName(), 0);
  } else {
    // Every spot type other than a ledge comes here, so a new type would get flying and the wall
    // mechanism by default.
    pen->en_maMoveAbilities |= MA_FLY;
    pen->SetCurrentMechanism(IDENT("Wall"), pen->GetCollisionCategoryName(), 0);
  }
  ForceHidingSpotMover(pbr);
  return 1;
}

INDEX CBACrouch::Execute(CEntity *penBrain) {
  CBehaviorAction::Execute(penBrain);
  CPuppetEntity *pen = aiActionPuppet(aiActionBrain(penBrain));
  if (pen == nullptr) return 0;
  // Crouching is asked for as a tempo straight down the Y axis, with no part along X or Z.
  pen->SetDesiredTempo(Vector3f(0, -1, 0));
  return 1;
}

INDEX CBAStopMoving::Execute(CEntity *penBrain) {
  CBehaviorAction::Execute(penBrain);
  CPuppetEntity *pen = aiActionPuppet(aiActionBrain(penBrain));
  if (pen == nullptr) return 0;
  pen->StopMoving();
  return 1;
}

namespace {
// MDF_OWNS matches the destructor and the assignment, which treat the moving type as the action's
// own.
constexpr SDeclMember _admForceMovingType[] = {
  MD_MEMBER(CBAForceMovingType, bafmt_pmcForcedMovingType, mdByIndex(0)).Display("Forced moving").Flags(MDF_OWNS),
  MD_MEMBER(CBAForceMovingType, bafmt_fAutoOffTime, "FLOAT").Display("Auto off time"),
};
constexpr SDeclMember _admChangeMovingAbilities[] = {
  MD_MEMBER(CBAChangeMovingAbilities, bacma_maToAdd, "MoveAbilities").Display("Add moving ability"),
  MD_MEMBER(CBAChangeMovingAbilities, bacma_maToRemove, "MoveAbilities").Display("Remove moving ability"),
};
// The 0 is the reference that mdByIndex(0) in the member table uses for the pointer type.
constexpr SDeclRecord _adrMoving[] = {
  mdPointerType(0, "CMoveCharacter*", "CMoveCharacter"),
  mdStruct<CBAForceMovingType>("CBAForceMovingType").Base("CBehaviorAction").Display("Force moving type")
    .Members(_admForceMovingType),
  mdStruct<CBAUnforceMovingType>("CBAUnforceMovingType").Base("CBehaviorAction").Display("Unforce moving type"),
  mdStruct<CBAChangeMovingAbilities>("CBAChangeMovingAbilities").Base("CBehaviorAction")
    .Display("Change moving abilties").Members(_admChangeMovingAbilities),
  mdStruct<CBATeleportToHidingSpot>("CBATeleportToHidingSpot").Base("CBehaviorAction")
    .Display("Teleport to hiding spot"),
  mdStruct<CBACrouch>("CBACrouch").Base("SBehaviorAction").Display("Crouch"),
  mdStruct<CBAStopMoving>("CBAStopMoving").Base("SBehaviorAction").Display("Stop moving"),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/AI/BAMoving", _adrMoving);
