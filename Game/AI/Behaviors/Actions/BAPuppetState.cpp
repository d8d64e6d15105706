/*
 * Runs the actions that set one piece of state on the puppet or the brain, and declares their
 * types to the reflection system. Each Execute first runs the base action, then resolves the
 * argument to a brain, and except for the AI state change goes on to that brain's puppet. It
 * answers 0 when what it needs cannot be resolved and 1 once the change or request is made. Shield
 * and emotion share two helpers, one that narrows the puppet to a legged one and one that sets the
 * time at which the state runs out.
 */
#include "Game/AI/Behaviors/Actions/BAPuppetState.h"
#include "Game/AI/Behaviors/Actions/ActionSupport.h"
#include "Game/AI/Brains/BrainEntity.h"
#include "Game/PuppetKinds/Legged/LeggedPuppetEntity.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include "Engine/World/Simulation/SimulationTime.h"
#include <cmath>

CDataType *CBAChangeAligment::mdGetDataType(void) const { return mdTypeOf<CBAChangeAligment>(); }
CDataType *CBADie::mdGetDataType(void) const { return mdTypeOf<CBADie>(); }
CDataType *CBAShieldStatus::mdGetDataType(void) const { return mdTypeOf<CBAShieldStatus>(); }
CDataType *CBAEmotion::mdGetDataType(void) const { return mdTypeOf<CBAEmotion>(); }
CDataType *CBAChangeState::mdGetDataType(void) const { return mdTypeOf<CBAChangeState>(); }

INDEX CBAChangeAligment::Execute(CEntity *penBrain) {
  CBehaviorAction::Execute(penBrain);
  CPuppetEntity *pen = aiActionPuppet(aiActionBrain(penBrain));
  if (pen == nullptr) return 0;
  pen->StoreAlignment(ca_baNewAligment);
  return 1;
}

CString CBAChangeAligment::GetNameText(void) {
  return CString("New aligment=") + mdGetEnumValueName(IDENT("EBrainAligment"), ca_baNewAligment);
}

// Only the two ends are compared, so the check relies on BA_GOOD and BA_HATE_ALL staying the first
// and last values of the enumeration. A value added outside them would be turned into BA_EVIL.
void CBAChangeAligment::mdPostRead(void) {
  if (ca_baNewAligment < BA_GOOD || ca_baNewAligment > BA_HATE_ALL) ca_baNewAligment = BA_EVIL;
}

INDEX CBADie::Execute(CEntity *penBrain) {
  CBehaviorAction::Execute(penBrain);
  CPuppetEntity *pen = aiActionPuppet(aiActionBrain(penBrain));
  if (pen == nullptr) return 0;
  // The call carries a zero vector, DMT_NONE and the puppet itself, so no other entity is named in
  // the death.
  pen->Kill(Vector3f(0, 0, 0), DMT_NONE, pen);
  return 1;
}

namespace {
// The legged puppet of the brain, or null after the warning.
CLeggedPuppetEntity *LeggedPuppetOf(CEntity *penBrain, const char *strWarning) {
  CPuppetEntity *pen = aiActionPuppet(aiActionBrain(penBrain));
  // A dynamic_cast of null gives null, so a missing puppet and a puppet of another kind both end
  // as null here. The test of pen below keeps the warning for the second case only.
  CLeggedPuppetEntity *penLegged = dynamic_cast<CLeggedPuppetEntity *>(pen);
  if (pen != nullptr && penLegged == nullptr) conWarning(strWarning);
  return penLegged;
}
// Only a positive, finite time resets the state; the time in whole units.
void SetResetTime(Time &tmReset, FLOAT fAutoOffTime) {
  // Written as a negated comparison so that NaN, which fails every comparison, is turned away
  // together with zero and negative times. tmReset then keeps the value it had; the default of -1
  // takes this way.
  if (!(fAutoOffTime > 0.0f) || !std::isfinite(fAutoOffTime)) return;
  // The reset is an absolute moment: 2.5 seconds become the current time plus the converted 2.5,
  // not a countdown.
  tmReset = prjGetCurrentTime() + simSecondsToTime(fAutoOffTime);
}
}  // namespace

INDEX CBAShieldStatus::Execute(CEntity *penBrain) {
  CBehaviorAction::Execute(penBrain);
  CLeggedPuppetEntity *pen =
    LeggedPuppetOf(penBrain, "Shield state behavior action is valid only for legged puppets.\n");
  if (pen == nullptr) return 0;
  pen->en_cssShieldStatus = bass_cssChieldStatus;
  // The status is set whatever the time is; only the moment of its reset depends on
  // bass_fAutoOffTime.
  SetResetTime(pen->en_tmResetShieldState, bass_fAutoOffTime);
  return 1;
}

void CBAShieldStatus::mdPostRead(void) {
  // Both bounds are inclusive, so CSS_INVALID itself passes and is kept; only values beyond the
  // ends become CSS_NOT_SHIELDED.
  if (bass_cssChieldStatus < CSS_INVALID || bass_cssChieldStatus > CSS_SHIELDED) {
    bass_cssChieldStatus = CSS_NOT_SHIELDED;
  }
}

INDEX CBAEmotion::Execute(CEntity *penBrain) {
  CBehaviorAction::Execute(penBrain);
  CLeggedPuppetEntity *pen =
    LeggedPuppetOf(penBrain, "Emotion state behavior action is valid only for legged puppets.\n");
  if (pen == nullptr) return 0;
  pen->en_ceCharacterEmotion = bae_ceEmotion;
  // Emotion has its own reset time on the puppet, so it can run out independently of the shield
  // status.
  SetResetTime(pen->en_tmResetEmotionState, bae_fAutoOffTime);
  return 1;
}

void CBAEmotion::mdPostRead(void) {
  // CE_ANY and CE_CHARGE are themselves accepted; anything outside them becomes CE_NORMAL.
  if (bae_ceEmotion < CE_ANY || bae_ceEmotion > CE_CHARGE) bae_ceEmotion = CE_NORMAL;
}

INDEX CBAChangeState::Execute(CEntity *penBrain) {
  CBehaviorAction::Execute(penBrain);
  CBrainEntity *pbr = aiActionBrain(penBrain);
  if (pbr == nullptr) return 0;
  // Needs only the brain, so unlike the other actions here it does not ask for a puppet. The state
  // is handed over as a desired one, and the answer 1 does not mean that it has been entered.
  pbr->SetDesiredAIState(bacs_idNewState);
  return 1;
}

CString CBAChangeState::GetTypeDisplayName(void) {
  return CBehaviorAction::GetTypeDisplayName() + " (" + aiQuoted(bacs_idNewState) + ")";
}

namespace {
constexpr SDeclMember _admChangeAligment[] = {
  MD_MEMBER(CBAChangeAligment, ca_baNewAligment, "EBrainAligment").Display("New alignment"),
};
constexpr SDeclMember _admShieldStatus[] = {
  MD_MEMBER(CBAShieldStatus, bass_cssChieldStatus, "CharacterShieldStatus").Display("Shield status"),
  MD_MEMBER(CBAShieldStatus, bass_fAutoOffTime, "FLOAT").Display("Auto off time"),
};
constexpr SDeclMember _admEmotion[] = {
  MD_MEMBER(CBAEmotion, bae_ceEmotion, "CharacterEmotion").Display("Emotion state"),
  MD_MEMBER(CBAEmotion, bae_fAutoOffTime, "FLOAT").Display("Auto off time"),
};
constexpr SDeclMember _admChangeState[] = {
  MD_MEMBER(CBAChangeState, bacs_idNewState, "IDENT").Display("New state"),
};
// Each record names its base as text, and the member tables above must stay in step with the
// fields of the classes. CBADie has no fields and so no table.
constexpr SDeclRecord _adrPuppetState[] = {
  mdStruct<CBAChangeAligment>("CBAChangeAligment").Base("SBehaviorAction").Display("Change alignment")
    .Members(_admChangeAligment),
  mdStruct<CBADie>("CBADie").Base("SBehaviorAction").Display("Die"),
  mdStruct<CBAShieldStatus>("CBAShieldStatus").Base("SBehaviorAction").Display("Shield status")
    .Members(_admShieldStatus),
  mdStruct<CBAEmotion>("CBAEmotion").Base("SBehaviorAction").Display("Emotion state").Members(_admEmotion),
  mdStruct<CBAChangeState>("CBAChangeState").Base("SBehaviorAction").Display("Change state")
    .Members(_admChangeState),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/AI/BAPuppetState", _adrPuppetState);
