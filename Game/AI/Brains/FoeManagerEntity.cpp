// The foe manager as an entity: its reflection, its creation from the brain
// and its deletion, the states and their think loops, losing and
// disabling, and the switches scripts set.
#include "Game/AI/Brains/FoeManagerEntity.h"
#include "Game/AI/Brains/BrainEntity.h"
#include "Game/AI/Brains/FoeManagerMeasures.h"
#include "Game/AI/Behaviors/CharacterBehavior.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareThunk.h"
#include <cmath>

// Think functions wait this long to run in the next scripting step.
static constexpr FLOAT FOE_NEXT_STEP_DELAY = 0.00001f;

CDataType *CFoeManagerEntity::mdGetDataType(void) const { return mdTypeOf<CFoeManagerEntity>(); }
CDataType *CFoeManagerProperties::mdGetDataType(void) const { return mdTypeOf<CFoeManagerProperties>(); }
CDataType *CLoseFoeIterator::mdGetDataType(void) const { return mdTypeOf<CLoseFoeIterator>(); }

// A foe still pending in en_henToBeFoe does not count, and a foe whose entity is gone gives FALSE
// although the handle is still set.
BOOL aiBrainHasFoe(const Handle<CFoeManagerEntity> &henFoeManager) {
  const CFoeManagerEntity *pen = henFoeManager.Get();
  return pen != nullptr && pen->en_henFoe.Get() != nullptr;
}

// The handle is resolved on each call, so the result may turn null between two calls, for instance
// after a reaction of the brain. Callers test it every time.
CBrainEntity *CFoeManagerEntity::GetBrain(void) const { return dynamic_cast<CBrainEntity *>(en_henBrain.Get()); }

CPuppetEntity *CFoeManagerEntity::GetPuppet(void) const {
  CBrainEntity *pbr = GetBrain();
  return pbr != nullptr ? pbr->GetPuppet() : nullptr;
}

void CFoeManagerEntity::OnCreate(CEntityProperties *pep) {
  SBaseEntity::OnCreate(pep);
  CFoeManagerProperties *pfmp = dynamic_cast<CFoeManagerProperties *>(pep);
  CBrainEntity *pbr = pfmp != nullptr ? dynamic_cast<CBrainEntity *>(pfmp->en_henBrain.Get()) : nullptr;
  // No think is scheduled on this path, although en_fmsState keeps its initial
  // FMS_LOOKING_FOR_FOE. A later ThinkAgainNextStep would run LookForFoe once, which returns at
  // once without a brain.
  if (pbr == nullptr) {
    conInfo("SFoeManager::OnCreate() Brain that uses foe manager is NULL.\n");
    return;
  }
  en_henBrain = pbr;
  en_bAutoChangesFoes = FALSE;
  const CPuppetEntity *pen = pbr->GetPuppet();
  // Without a puppet or a behaviour the ranges stay 0. LookForFoe then tests nobody, because no
  // distance is below 0.
  if (const CCharacterBehavior *pcb = pen != nullptr ? pen->en_pcbCharacterBehavior.Get() : nullptr) {
    en_fActiveRange = fmFiniteOrZero(pcb->cb_fActiveRange);
    en_fSenseRange = fmFiniteOrZero(pcb->cb_fSenseRange);
    en_fThreatRange = fmFiniteOrZero(pcb->cb_fThreatRange);
    // The placed puppet's own sense range wins over the behaviour's.
    if (pen->en_fInstanceSenseRange >= 0.0f && std::isfinite(pen->en_fInstanceSenseRange)) {
      // A negative value keeps the behaviour's range, while 0 is a real setting: with 20 from the
      // behaviour and 0 here, TestCandidate never senses, since it needs a range above 0.
      en_fSenseRange = pen->en_fInstanceSenseRange;
    }
    // When this is set, LookForFoe skips its return to the nearest player after a fight with a
    // non-player.
    if (pcb->cb_fadFoeAssigningDescriptor.fad_fAutoChangeFoeChance > 0.0f) en_bAutoChangesFoes = TRUE;
  }
  // This comes last because StartLooking registers en_henBrain, which must be set by then.
  SetFMState(FMS_LOOKING_FOR_FOE);
}

void CFoeManagerEntity::OnDelete(void) {
  CancelThinks();
  // A manager that a newer one replaced no longer speaks for the brain.
  CBrainEntity *pbr = GetBrain();
  // A brain that names no manager at all still counts as served, so its entry is removed too.
  const BOOL bServesBrain = pbr != nullptr && (pbr->GetFoeManager() == this || pbr->GetFoeManager() == nullptr);
  CWorldInfoEntity *pwie = wldGetWorldInfo();
  if (pwie != nullptr && bServesBrain) pwie->UnregisterBrainWithoutFoe(en_henBrain);
  SBaseEntity::OnDelete();
}

// The test is written as a negated comparison so that NaN fails it as well. A delay of 0, -2 or
// NaN becomes 0.00001 s, infinity is caught by the second test, and 0.5 passes unchanged.
void CFoeManagerEntity::ScheduleFoeThink(FLOAT fDelay, FFunctionThunk pfThink) {
  // A delay that is not a positive finite number would spin or never come.
  if (!(fDelay >= FOE_NEXT_STEP_DELAY) || !std::isfinite(fDelay)) fDelay = FOE_NEXT_STEP_DELAY;
  ScheduleThink(fDelay, pfThink);
}

// Cancelling first keeps a single loop running, even when the state is set to the one it already
// has. FMS_DISABLED schedules nothing, so the manager then rests until another state is set.
void CFoeManagerEntity::SetFMState(FoeManagerState fms) {
  CancelThinks();
  en_fmsState = fms;
  switch (fms) {
    case FMS_LOOKING_FOR_FOE: StartLooking(); break;
    case FMS_TRACKING_CURRENT_FOE:
      // The think is scheduled and not called here, so tracking does not start inside a SetFoe
      // that is still running.
      ScheduleFoeThink(FOE_NEXT_STEP_DELAY, &mdMethodThunk<&CFoeManagerEntity::TrackCurrentFoe>);
      break;
    default: break;
  }
}

void CFoeManagerEntity::StartLooking(void) {
  // FH_NO_FOE is below every reason. A leftover FH_NEAR would make AssignFoe hold back a new near
  // foe until 2 s after the previous one.
  en_fhFoeHostility = FH_NO_FOE;
  // A brain without a foe hears threat sounds.
  if (CWorldInfoEntity *pwie = wldGetWorldInfo()) {
    // SetFoe and OnDelete take the brain off this list again.
    if (GetBrain() != nullptr) pwie->RegisterBrainWithoutFoe(en_henBrain);
  }
  ScheduleFoeThink(FOE_NEXT_STEP_DELAY, &mdMethodThunk<&CFoeManagerEntity::LookForFoe>);
}

// Cuts short a sleep that can last up to 5 s. Unlike SetFMState it leaves the hostility and the
// registration alone, and it cancels the waiting think first so that two loops never run side by
// side.
void CFoeManagerEntity::ThinkAgainNextStep(void) {
  switch (en_fmsState) {
    case FMS_LOOKING_FOR_FOE:
      CancelThinks();
      ScheduleFoeThink(FOE_NEXT_STEP_DELAY, &mdMethodThunk<&CFoeManagerEntity::LookForFoe>);
      break;
    case FMS_TRACKING_CURRENT_FOE:
      CancelThinks();
      ScheduleFoeThink(FOE_NEXT_STEP_DELAY, &mdMethodThunk<&CFoeManagerEntity::TrackCurrentFoe>);
      break;
    default: break;
  }
}

void CFoeManagerEntity::LoseFoe(void) {
  // A foe that no longer exists was still this manager's foe.
  if (!en_henFoe.IsNull()) {
    // Both handles are cleared before OnFoeLost, so the brain's reaction already finds no foe
    // here, and a nested LoseFoe does not report the loss twice.
    en_henFoe = nullptr;
    en_henToBeFoe = nullptr;
    const Handle<CEntity> henSelf(this);
    if (CBrainEntity *pbr = GetBrain()) pbr->OnFoeLost();
    // The brain's reaction may have ended this manager.
    if (henSelf.Get() == nullptr) return;
  }
  SetFMState(FMS_LOOKING_FOR_FOE);
}

// The brain gets no OnFoeLost here, unlike in LoseFoe. Afterwards AssignFoe and OnDamaged return
// early because of the state.
void CFoeManagerEntity::Disable(void) {
  en_henFoe = nullptr;
  en_henToBeFoe = nullptr;
  en_fhFoeHostility = FH_NO_FOE;
  SetFMState(FMS_DISABLED);
}

// FH_FORCED is above FH_SEEN, so there is no reflex delay, but AssignFoe's rules still apply: a
// near foe (4) gives way to a forced one (5), a touched one (6) stays, and the player and
// non-player switches can refuse it.
void CFoeManagerEntity::ForceFoe(const Handle<CEntity> &henFoeBrain, FLOAT fAutoLosePeriod) {
  AssignFoe(henFoeBrain, FH_FORCED, fAutoLosePeriod);
}

void CLoseFoeIterator::Visit(CEntity *pen) {
  CBrainEntity *pbr = dynamic_cast<CBrainEntity *>(pen);
  CFoeManagerEntity *pfm = pbr != nullptr ? pbr->GetFoeManager() : nullptr;
  // The null test keeps an empty lfi_henFoeToLose from matching managers that have no foe. A
  // manager for which the brain is only pending is left as it is.
  if (pfm == nullptr || lfi_henFoeToLose.IsNull() || pfm->en_henFoe != lfi_henFoeToLose) return;
  pfm->LoseFoe();
}

namespace {
constexpr SDeclEnumEntry _adeeFoeManagerState[] = {
  {FMS_DISABLED, "FMS_DISABLED", "Disabled"},
  {FMS_LOOKING_FOR_FOE, "FMS_LOOKING_FOR_FOE", "Looking for a foe"},
  {FMS_TRACKING_CURRENT_FOE, "FMS_TRACKING_CURRENT_FOE", "Tracking current foe"},
};
// The display text can differ from the name: FH_AUTO_CHANGED_FOE shows as "Always".
constexpr SDeclEnumEntry _adeeFoeHostility[] = {
  {FH_NO_FOE, "FH_NO_FOE", "Don't have foe"},
  {FH_LIGHT, "FH_LIGHT", "Light"},
  {FH_SEEN, "FH_SEEN", "Seen"},
  {FH_SENSED, "FH_SENSED", "Sensed"},
  {FH_DAMAGED, "FH_DAMAGED", "Damaged"},
  {FH_NEAR, "FH_NEAR", "Near"},
  {FH_FORCED, "FH_FORCED", "Forced"},
  {FH_TOUCHED, "FH_TOUCHED", "Touched"},
  {FH_HUNTING, "FH_HUNTING", "Hunting"},
  {FH_AUTO_CHANGED_FOE, "FH_AUTO_CHANGED_FOE", "Always"},
};
constexpr SDeclEnumEntry _adeeLastAssignedFoe[] = {
  {LAF_NONE, "LAF_NONE", "None"},
  {LAF_NON_PLAYER, "LAF_NON_PLAYER", "Non player"},
  {LAF_PLAYER, "LAF_PLAYER", "Player"},
};
constexpr SDeclMember _admFoeManagerProperties[] = {
  MD_MEMBER(CFoeManagerProperties, en_henBrain, mdByIndex(0)),
};
#define FM(m, t) MD_MEMBER(CFoeManagerEntity, m, t)
// The entries follow the order of the fields in the class; keep the two in step when adding one.
// mdByIndex(0) points to the Handle<CEntity> record.
constexpr SDeclMember _admFoeManagerEntity[] = {
  FM(en_henBrain, mdByIndex(0)),
  FM(en_henToBeFoe, mdByIndex(0)),
  FM(en_tmAutoAssignFoe, "Time"),
  FM(en_fAutoLoseFoePeriod, "FLOAT"),
  FM(en_henFoe, mdByIndex(0)).Display("Foe"),
  FM(en_fhFoeHostility, "FoeHostility").Display("Foe hostility"),
  FM(en_tmFoeLastSeenTime, "Time"),
  FM(en_vFoeLastSeenPos, "Vector3f"),
  FM(en_bFoeSeenOnLastTest, "BOOL"),
  FM(en_henLastTestedFoe, mdByIndex(0)),
  FM(en_tmFoeAssigned, "Time"),
  FM(en_bScreamed, "BOOL"),
  FM(en_tmNearFoeAssigned, "Time"),
  FM(en_bCantAssignPlayerAsFoe, "BOOL"),
  FM(en_bCantAssignNonPlayerAsFoe, "BOOL"),
  FM(en_bHasFoeCandidates, "BOOL"),
  FM(en_fmsState, "FoeManagerState").Display("State"),
  FM(en_lafLastAssignedFoe, "LastAssignedFoe"),
  FM(en_bAutoChangesFoes, "BOOL"),
  FM(en_fActiveRange, "FLOAT"),
  FM(en_fSenseRange, "FLOAT"),
  FM(en_fThreatRange, "FLOAT"),
};
#undef FM
constexpr SDeclMember _admLoseFoeIterator[] = {
  MD_MEMBER(CLoseFoeIterator, lfi_henFoeToLose, mdByIndex(0)),
};
// These numbers must match the ones given to MD_METHOD in _adrFoeManager.
constexpr SDeclTypeLink _adtlFoeManagerMethods[] = {mdByIndex(10), mdByIndex(11)};
constexpr SDeclRecord _adrFoeManager[] = {
  mdHandleType(0, "Handle<CEntity>", "CEntity"),
  mdEnum<FoeManagerState>("FoeManagerState", _adeeFoeManagerState),
  mdEnum<FoeHostility>("FoeHostility", _adeeFoeHostility),
  mdEnum<LastAssignedFoe>("LastAssignedFoe", _adeeLastAssignedFoe),
  mdStruct<CFoeManagerProperties>("CFoeManagerProperties").Base("SBaseProperties")
    .FormerName("SFoeManagerProperties").Members(_admFoeManagerProperties),
  // The two think loops, as the world calls them.
  MD_METHOD(10, CFoeManagerEntity, LookForFoe, "void"),
  MD_METHOD(11, CFoeManagerEntity, TrackCurrentFoe, "void"),
  mdStruct<CFoeManagerEntity>("CFoeManagerEntity").Base("SBaseEntity").Display("Foe manager")
    .FormerName("SFoeManagerEntity").Members(_admFoeManagerEntity).Methods(_adtlFoeManagerMethods),
  mdStruct<CLoseFoeIterator>("CLoseFoeIterator").Base("CEntityIterator").Members(_admLoseFoeIterator),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/AI/FoeManagerEntity", _adrFoeManager);
