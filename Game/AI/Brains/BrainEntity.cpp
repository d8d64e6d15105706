// The brain as an entity: its reflection, its lifecycle (creation, boot,
// shut-down, deletion), its placement taken from the puppet, and the
// queries that forward to the puppet.
#include "Game/AI/Brains/BrainEntity.h"
#include "Game/AI/Behaviors/BehaviorEntity.h"
#include "Game/AI/Behaviors/CharacterBehavior.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Puppet/Entity/PuppetReadChecks.h"
#include "Game/Project/GlobalGameJorrParams.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Game/Rules/WorldInfo/WorldInfoEntity.h"
#include "Engine/Base/Math/Algebra/QuaternionAngles.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareThunk.h"
#include <cmath>

// Most of this code hangs on two things: the puppet handle, which can be empty, and the current
// brain state. Placement, velocity, view and wound queries resolve the handle on each call and
// fall back to a neutral answer without a puppet. OnBoot and OnShutDown bracket a run: shut-down
// puts the state, the thinks and the abilities back to their defaults, and boot asks for a new
// decision. The tables at the end describe the class to reflection, including the methods that run
// as scheduled thinks, and mdPostRead repairs the values that were read through them.
CDataType *CBrainEntity::mdGetDataType(void) const { return mdTypeOf<CBrainEntity>(); }
CDataType *CBrainProperties::mdGetDataType(void) const { return mdTypeOf<CBrainProperties>(); }

// A value out of range becomes BS_DEFAULT, not the nearest bound: 18 stays BS_SLEEPING, while 19
// and -1 both give 0. BS_INVALID is therefore refused too.
BrainState aiValidBrainState(INDEX iState) {
  return (iState >= BS_DEFAULT && iState <= BS_LAST) ? (BrainState)iState : BS_DEFAULT;
}

void CBrainEntity::mdPostRead(void) {
  static const char strOwner[] = "CBrainEntity::mdPostRead()";
  // BS_INVALID only exists inside SetState; a dead brain read stays dead.
  SLONG slState = en_bsState;
  // The check works on a local SLONG, so the member has to be assigned here when the check reports
  // a bad value.
  if (rvcFixEnumValue(slState, BS_DEFAULT, BS_LAST, BS_DEFAULT, strOwner, "en_bsState")) en_bsState = BS_DEFAULT;
  SLONG slReason = en_mrMoverReason;
  if (rvcFixEnumValue(slReason, MR_NONE, MR_LAST, MR_NONE, strOwner, "en_mrMoverReason")) en_mrMoverReason = MR_NONE;
  // The fallbacks equal the constructor values: no animation length to wait for, and -1 for the
  // think-point delay.
  rvcFixFloat(en_fAnimToWaitLen, 0.0f, strOwner, "en_fAnimToWaitLen");
  rvcFixFloat(en_fNextThinkPointDelay, -1.0f, strOwner, "en_fNextThinkPointDelay");
  SBaseEntity::mdPostRead();
}

// Gives null when the brain has no puppet, so callers must test the result before using it.
CPuppetEntity *CBrainEntity::GetPuppet(void) const { return en_henPuppet.Get(); }
CFoeManagerEntity *CBrainEntity::GetFoeManager(void) const { return en_henFoeManager.Get(); }

// ---- Entity operations ----

void CBrainEntity::OnCreate(CEntityProperties *pep) {
  SBaseEntity::OnCreate(pep);
  en_tmLastActionTime = Time{0};
  SetState(BS_DEFAULT);
}

// The order matters. What the brain owns goes first, then everything that still needs the puppet,
// and the puppet handle is cleared only after that.
void CBrainEntity::OnDelete(void) {
  if (CFoeManagerEntity *pfm = GetFoeManager()) pfm->Delete();
  en_henFoeManager = nullptr;
  if (CBehaviorEntity *penBehavior = en_henBehavior.Get()) penBehavior->Delete();
  en_henBehavior = nullptr;
  StopMover();
  CPuppetEntity *pen = GetPuppet();
  // A puppet with seats is a ride. It leaves the world's list of rides here, while its pointer is
  // still at hand.
  if (pen != nullptr && pen->GetSeatCount() > 0) {
    if (CWorldInfoEntity *pwie = wldGetWorldInfo()) pwie->RemoveRide(Handle<CEntity>(pen));
  }
  // Clearing EAF_MOVER_ENABLED stops the puppet, so this has to run before en_henPuppet is
  // emptied.
  SetExecutionAbilities(EAF_NONE);
  // The puppet may already belong to another brain. Its link is cut only if it still points here,
  // otherwise the new brain would lose its puppet.
  if (pen != nullptr && pen->en_henBrain.Get() == this) pen->en_henBrain = nullptr;
  en_henPuppet = nullptr;
  SBaseEntity::OnDelete();
}

void CBrainEntity::GetPlacement(QuatVect &qvPlacement) const {
  if (const CPuppetEntity *pen = GetPuppet()) {
    pen->GetPlacement(qvPlacement);
    return;
  }
  // Without a puppet the brain has no position of its own, so the output is still filled, with the
  // identity placement.
  qvPlacement = QuatVect::Identity();
}

void CBrainEntity::GetLinearVelocity(Vector3f &vVelocity) {
  if (CPuppetEntity *pen = GetPuppet()) {
    pen->GetLinearVelocity(vVelocity);
    return;
  }
  vVelocity = Vector3f(0, 0, 0);
}

void CBrainEntity::GetThreatSoundOrigin(Vector3f &vOrigin) const {
  if (const CPuppetEntity *pen = GetPuppet()) {
    pen->GetThreatSoundOrigin(vOrigin);
    return;
  }
  vOrigin = Vector3f(0, 0, 0);
}

void CBrainEntity::OnShutDown(void) {
  SBaseEntity::OnShutDown();
  // Written directly instead of through SetState, so no leave or enter action runs. This also
  // brings back a dead brain, which SetState would keep in BS_DEAD.
  en_bsState = BS_DEFAULT;
  // A think left over from the old state would otherwise still run its loop after the state was
  // reset.
  CancelThinks();
  // States such as BS_DEAD and BS_KNOCK_OUT take all abilities away and return them in their leave
  // action. That action was skipped above, so the abilities are restored by hand.
  SetExecutionAbilities(EAF_ALL);
}

void CBrainEntity::OnBoot(void) {
  SBaseEntity::OnBoot();
  en_fNextThinkPointDelay = BRAIN_NEXT_STEP_DELAY;
  en_bFoeAssignedBefore = FALSE;
  // StopIdle drops the behaviour entity and schedules a new decision, which would break off a
  // patrol in progress.
  if (en_bsState != BS_PATROLLING_MARKERS) StopIdle();
}

// ---- Queries ----

QuatVect CBrainEntity::GetOriginalPlacement(void) {
  const CPuppetEntity *pen = GetPuppet();
  return pen != nullptr ? pen->en_qvOriginalPlacement : QuatVect::Identity();
}

// The angles come from the rendered model's absolute placement, not the entity's, so a puppet
// without a renderable gives zero angles just as a missing puppet does.
Vector3f CBrainEntity::GetRenderAngles(void) {
  const CPuppetEntity *pen = GetPuppet();
  if (pen == nullptr || pen->en_pre == nullptr) return Vector3f(0, 0, 0);
  return mthQuaternionToAngles(pen->en_pre->GetAbsolutePlacement().q);
}

// -1 means there is no puppet or no character behaviour, which keeps that case apart from a real
// range of 0.
FLOAT CBrainEntity::GetActiveRange(void) {
  const CPuppetEntity *pen = GetPuppet();
  const CCharacterBehavior *pcb = pen != nullptr ? pen->en_pcbCharacterBehavior.Get() : nullptr;
  return pcb != nullptr ? pcb->cb_fActiveRange : -1.0f;
}

BOOL CBrainEntity::HasCharacterBehavior(void) const {
  const CPuppetEntity *pen = GetPuppet();
  return pen != nullptr && pen->en_pcbCharacterBehavior.Get() != nullptr;
}

BOOL CBrainEntity::HasFoe(void) { return aiBrainHasFoe(en_henFoeManager); }

// BS_IDLE is not among these: a brain in its timed idle answers FALSE here, and so does IsIdle,
// which forwards to this method.
BOOL CBrainEntity::IsInDefaultState(void) {
  return en_bsState == BS_DEFAULT || en_bsState == BS_DEFAULT_CHARACTER_MOVING;
}

// Tests a single bit, so the other abilities don't count: 0x6 (foe manager and mover) gives FALSE,
// EAF_ALL gives TRUE.
BOOL CBrainEntity::IsAIEnabled(void) { return (en_ulExecutionAbilities & EAF_AI_MOMENT_HANDLING) != 0; }

BOOL CBrainEntity::CanBeWounded(void) {
  const CPuppetEntity *pen = GetPuppet();
  return pen != nullptr && pen->TestFlag16();
}

void CBrainEntity::MarkActionTime(void) { en_tmLastActionTime = prjGetCurrentTime(); }

// The first source that applies wins: the examining state, the puppet's own override, the game's
// parameter, then a full circle. With an override of 90 the answer is 90, but 360 while examining
// a sound.
FLOAT CBrainEntity::GetFieldOfView(void) {
  // Looking for the source of a sound, a puppet looks all around.
  if (en_bsState == BS_EXAMINE_THREAT_SOUND) return 360.0f;
  const CPuppetEntity *pen = GetPuppet();
  // A negative override means none is set, while 0 is a valid angle. The finite test keeps an
  // infinite value from being returned as an angle.
  if (pen != nullptr && pen->en_fFOVInstanceOverride >= 0.0f && std::isfinite(pen->en_fFOVInstanceOverride)) {
    return pen->en_fFOVInstanceOverride;
  }
  const CGlobalGameJorrParams *pggp = prjGetGlobalGameJorrParams();
  return pggp != nullptr ? pggp->ggp_fCharacterFOV : 360.0f;
}

// Forwards to the virtual OnDamage, so a derived brain that overrides OnDamage also receives the
// puppet's report.
void CBrainEntity::OnPuppetDamaged(const Handle<CEntity> &henSourceBrain, SLONG slDamage) {
  OnDamage(henSourceBrain, slDamage);
}
void CBrainEntity::OnKilledPuppetOf(CBrainEntity *pbrVictim) { OnKilled(pbrVictim); }

// ---- Reflection ----

namespace {
// Covers each value from BS_INVALID (-1) to BS_SLEEPING (18). A new state needs a row here, and
// BS_LAST must move with it, or mdPostRead resets the new state to BS_DEFAULT.
constexpr SDeclEnumEntry _adeeBrainState[] = {
  {BS_INVALID, "BS_INVALID", "Invalid"},
  {BS_DEFAULT, "BS_DEFAULT", "Default"},
  {BS_CHARACTER_NOT_MOVING, "BS_CHARACTER_NOT_MOVING", "Character not moving"},
  {BS_DEFAULT_CHARACTER_MOVING, "BS_DEFAULT_CHARACTER_MOVING", "Default character moving"},
  {BS_ENTERING_RIDE, "BS_ENTERING_RIDE", "Entering ride"},
  {BS_EXECUTING_GENERIC_ACTION, "BS_EXECUTING_GENERIC_ACTION", "Executing generic action"},
  {BS_PATROLLING_MARKERS, "BS_PATROLLING_MARKERS", "Patrolling markers"},
  {BS_WAITING_ANIM_TO_END, "BS_WAITING_ANIM_TO_END", "Waiting anim to end"},
  {BS_DEAD, "BS_DEAD", "Dead"},
  {BS_EXITING_FROM_RIDE, "BS_EXITING_FROM_RIDE", "Exiting from ride"},
  {BS_DISABLED, "BS_DISABLED", "Disabled"},
  {BS_EXAMINE_THREAT_SOUND, "BS_EXAMINE_THREAT_SOUND", "Examine threat sound"},
  {BS_KNOCK_OUT, "BS_KNOCK_OUT", "Knock out"},
  {BS_EXECUTE_GENERIC_ATTACK, "BS_EXECUTE_GENERIC_ATTACK", "Execute generic attack"},
  {BS_WAITING_RIDERS_TO_CLIMB, "BS_WAITING_RIDERS_TO_CLIMB", "Waiting riders to climb"},
  {BS_IDLE, "BS_IDLE", "Idle"},
  {BS_PREPARED_FOR_GENERIC_BEHAVIOR, "BS_PREPARED_FOR_GENERIC_BEHAVIOR", "Prepared for generic behavior"},
  {BS_BEING_WOUNDED, "BS_BEING_WOUNDED", "Being wounded"},
  {BS_CUSTOM_GOAL_POINT, "BS_CUSTOM_GOAL_POINT", "Custom goal point"},
  {BS_SLEEPING, "BS_SLEEPING", "Sleeping"},
};
// Only the single bits are named. EAF_ALL also sets bits that have no name here.
constexpr SDeclEnumEntry _adeeExecutionAbilities[] = {
  {EAF_AI_MOMENT_HANDLING, "EAF_AI_MOMENT_HANDLING", "AI moment handling"},
  {EAF_FOE_MANAGER, "EAF_FOE_MANAGER", "Foe manager"},
  {EAF_MOVER_ENABLED, "EAF_MOVER_ENABLED", "Mover enabled"},
};
constexpr SDeclEnumEntry _adeeMoverReason[] = {
  {MR_NONE, "MR_NONE", "None"},
  {MR_AREA, "MR_AREA", "Area"},
  {MR_FORCED, "MR_FORCED", "Forced"},
  {MR_TACTIC, "MR_TACTIC", "Tactic"},
  {MR_NAVIGATION, "MR_NAVIGATION", "Navigation"},
  {MR_NAVIGATION_FAILED, "MR_NAVIGATION_FAILED", "Navigation failed"},
};
// The wait link, the selection and moving records and the mover clone are
// runtime state and not declared.
#define BR(m, t) MD_MEMBER(CBrainEntity, m, t).Group("Brain")
// The numbers in mdByIndex refer to the records of _adrBrain: 1 is the foe manager handle, 3 the
// puppet handle, 4 the behaviour handle. The rows keep the order of the members in the class.
constexpr SDeclMember _admBrainEntity[] = {
  BR(en_henFoeManager, mdByIndex(1)).Display("Foe manager"),
  BR(en_henPuppet, mdByIndex(3)).Display("Puppet"),
  BR(en_henDefaultPuppet, mdByIndex(3)),
  BR(en_henBehavior, mdByIndex(4)).Display("Behavior"),
  BR(en_fAnimToWaitLen, "FLOAT"),
  BR(en_bMacroStartedPatroling, "BOOL"),
  BR(en_tmLastActionTime, "Time"),
  BR(en_bFoeAssignedBefore, "BOOL"),
  BR(en_fNextThinkPointDelay, "FLOAT"),
  BR(en_strBAHandledBy, "CString"),
  BR(en_strBARejectInfo, "CString"),
  BR(en_bForcedNavTarget, "BOOL"),
  BR(en_vNavTargetPoint, "Vector3f"),
  BR(en_mrMoverReason, "MoverReason").Display("Mover reason"),
  BR(en_tmMoverStarted, "Time"),
  BR(en_idAreaForLastMover, "IDENT"),
  BR(en_idCurrentActionSet, "IDENT"),
  BR(en_qvFoeAssignPlacement, "QuatVect"),
  BR(en_idState, "IDENT").Display("AI state"),
  BR(en_idDesiredState, "IDENT").Display("AI desired state"),
  BR(en_tmAIStateStarted, "Time"),
  BR(en_ulExecutionAbilities, "ExecutionAbilities").Display("Execution abilities"),
  BR(en_bSuccessfullyEnteredRide, "BOOL"),
  BR(en_henRideToPossess, mdByIndex(3)),
  BR(en_idSeatToPosess, "IDENT"),
  BR(en_iWayToSeatToPosess, "INDEX"),
  BR(en_bsState, "BrainState").Display("Entity state"),
  BR(en_idForceHandlingOfAIMoment, "IDENT"),
  BR(en_bResetTimerAfterBehaviorAction, "BOOL"),
};
#undef BR
// Links the class to the method records numbered 10 to 21 below. A new think needs both its
// MD_METHOD record and an entry here to be listed among the class's methods.
constexpr SDeclTypeLink _adtlBrainMethods[] = {
  mdByIndex(10), mdByIndex(11), mdByIndex(12), mdByIndex(13), mdByIndex(14), mdByIndex(15),
  mdByIndex(16), mdByIndex(17), mdByIndex(18), mdByIndex(19), mdByIndex(20), mdByIndex(21),
};
// The record numbers are the targets of mdByIndex in the two tables above, so renumbering one here
// means changing its references as well. Gaps between the numbers are allowed.
constexpr SDeclRecord _adrBrain[] = {
  mdHandleType(1, "Handle<CFoeManagerEntity>", "CFoeManagerEntity"),
  mdHandleType(3, "Handle<CPuppetEntity>", "CPuppetEntity"),
  mdHandleType(4, "Handle<CBehaviorEntity>", "CBehaviorEntity"),
  mdEnum<BrainState>("BrainState", _adeeBrainState),
  mdFlagSet<ExecutionAbilities>("ExecutionAbilities", _adeeExecutionAbilities),
  mdEnum<MoverReason>("MoverReason", _adeeMoverReason),
  mdStruct<CBrainProperties>("CBrainProperties").Base("SBaseProperties").FormerName("SBrainProperties"),
  // The brain's thinks, as the world calls them.
  MD_METHOD(10, CBrainEntity, ReconsiderBehavior2, "void"),
  MD_METHOD(11, CBrainEntity, CharacterMovingLoop, "void"),
  MD_METHOD(12, CBrainEntity, StopIdle, "void"),
  MD_METHOD(13, CBrainEntity, PossessingRideState, "void"),
  MD_METHOD(14, CBrainEntity, ExecutingGenericActionState, "void"),
  MD_METHOD(15, CBrainEntity, ExecutingGenericAttackState, "void"),
  MD_METHOD(16, CBrainEntity, SendPuppetTowardsCurrentMarker, "void"),
  MD_METHOD(17, CBrainEntity, WaitingAnimToEndState, "void"),
  MD_METHOD(18, CBrainEntity, WaitingAnimFinished, "void"),
  MD_METHOD(19, CBrainEntity, OrderPuppetToSleep, "void"),
  MD_METHOD(20, CBrainEntity, SleepThinkPoint, "void"),
  MD_METHOD(21, CBrainEntity, ExitFromRide, "void"),
  mdStruct<CBrainEntity>("CBrainEntity").Base("SBaseEntity").Display("Brain").FormerName("SBrainEntity")
    .Members(_admBrainEntity).Methods(_adtlBrainMethods),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/AI/BrainEntity", _adrBrain);
