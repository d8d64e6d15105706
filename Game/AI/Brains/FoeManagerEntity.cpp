#include "Game/AI/Brains/FoeManagerEntity.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Project/ProjectGame.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareThunk.h"

CDataType *CFoeManagerEntity::mdGetDataType(void) const { return mdTypeOf<CFoeManagerEntity>(); }
CDataType *CFoeManagerProperties::mdGetDataType(void) const { return mdTypeOf<CFoeManagerProperties>(); }

void CFoeManagerEntity::OnCreate(CEntityProperties *pep) {
  SBaseEntity::OnCreate(pep);
  if (CFoeManagerProperties *pfp = dynamic_cast<CFoeManagerProperties *>(pep)) en_henBrain = pfp->ep_henBrain;
}

BOOL aiBrainHasFoe(const Handle<CFoeManagerEntity> &henFoeManager) {
  const CFoeManagerEntity *pen = henFoeManager.Get();
  return pen != nullptr && pen->en_henFoe.Get() != nullptr;
}

void CFoeManagerEntity::Activate(FoeManagerActivity fma) { en_fmaActivity = fma; }

void CFoeManagerEntity::SetFMState(FoeManagerState fms) {
  en_fmsState = fms;
  if (fms == FMS_DISABLED) {
    Deactivate();
  } else if (!IsActive()) {
    Activate(FMA_ACTIVE);
  }
}

void CFoeManagerEntity::ForceFoe(const Handle<CEntity> &henFoeBrain, INDEX iReason, FLOAT fDuration) {
  if (!IsActive() || henFoeBrain.Get() == nullptr) return;
  if (en_henFoe.Get() == henFoeBrain.Get()) {
    if (en_iFoeReason < iReason) en_iFoeReason = iReason;
    en_fFoeReasonDuration = fDuration;
    return;
  }
  en_henFoe = henFoeBrain;
  en_iFoeReason = iReason;
  en_fFoeReasonDuration = fDuration;
  en_tmFoeReasonStarted = prjGetCurrentTime();
  en_bFoeSeenOnLastTest = FALSE;
  en_fmsState = FMS_TRACKING_CURRENT_FOE;
}

void CFoeManagerEntity::LoseFoe(void) {
  en_henFoe = nullptr;
  en_henSecondFoe = nullptr;
  en_iFoeReason = 0;
  en_fFoeReasonDuration = 0.0f;
  en_bFoeSeenOnLastTest = FALSE;
  if (en_fmsState == FMS_TRACKING_CURRENT_FOE) en_fmsState = FMS_LOOKING_FOR_FOE;
}

void CFoeManagerEntity::RecordSighting(CPuppetEntity *penPuppet, CEntity *penFoePuppet) {
  if (penFoePuppet == nullptr) return;
  en_tmFoeLastSeenTime = prjGetCurrentTime();
  QuatVect qv;
  penFoePuppet->GetPlacement(qv);
  en_vFoeLastSeenPos = qv.v;
  en_bFoeSeenOnLastTest = TRUE;
  if (penPuppet != nullptr) penPuppet->SetLookTarget(penFoePuppet);
}

// A re-evaluation comes this soon after the senses change.
static constexpr FLOAT FOE_REEVALUATION_DELAY = 0.00001f;

void CFoeManagerEntity::ReEvaluate(void) {
  if (en_fmaActivity != FMA_ACTIVE) return;
  ScheduleThink(FOE_REEVALUATION_DELAY, &mdMethodThunk<&CFoeManagerEntity::ReEvaluateFoe>);
}

void CFoeManagerEntity::ReEvaluateFoe(void) {}

INDEX CFoeManagerEntity::TakeFoeFromPlayerBrain(CEntity *penPlayerBrain) {
  if (penPlayerBrain == nullptr) return 0;
  ForceFoe(Handle<CEntity>(penPlayerBrain), 0, -1.0f);
  return en_henFoe.Get() == penPlayerBrain ? 1 : 0;
}

void CFoeManagerEntity::AssignFoe(const Handle<CEntity> &henCandidate, FoeHostility fh, FLOAT fAutoLosePeriod) {
  ForceFoe(henCandidate, fh, fAutoLosePeriod);
}

void CFoeManagerEntity::OnDamaged(const Handle<CEntity> &henDamagerBrain, SLONG slAmount) {
  if (slAmount > 0) AssignFoe(henDamagerBrain, FH_DAMAGED, -1.0f);
}

void CFoeManagerEntity::OnTouched(const Handle<CEntity> &henToucherBrain) { AssignFoe(henToucherBrain, FH_TOUCHED, -1.0f); }

void CFoeManagerEntity::OnKilled(CEntity *) {}

namespace {
constexpr SDeclEnumEntry _adeeFoeManagerState[] = {
  {FMS_DISABLED, "FMS_DISABLED", "Disabled"},
  {FMS_LOOKING_FOR_FOE, "FMS_LOOKING_FOR_FOE", "Looking for foe"},
  {FMS_TRACKING_CURRENT_FOE, "FMS_TRACKING_CURRENT_FOE", "Tracking current foe"},
};
constexpr SDeclEnumEntry _adeeFoeManagerActivity[] = {
  {FMA_INACTIVE, "FMA_INACTIVE", "Inactive"},
  {FMA_ACTIVE, "FMA_ACTIVE", "Active"},
  {FMA_ACTIVE_TRACED, "FMA_ACTIVE_TRACED", "Active, my foe traced"},
};
constexpr SDeclMember _admFoeManagerProperties[] = {
  MD_MEMBER(CFoeManagerProperties, ep_henBrain, mdByIndex(0)),
};
constexpr SDeclMember _admFoeManagerEntity[] = {
  MD_MEMBER(CFoeManagerEntity, en_henBrain, mdByIndex(0)),
  MD_MEMBER(CFoeManagerEntity, en_fmsState, "FoeManagerState"),
  MD_MEMBER(CFoeManagerEntity, en_henFoe, mdByIndex(0)),
  MD_MEMBER(CFoeManagerEntity, en_fmaActivity, "FoeManagerActivity"),
  MD_MEMBER(CFoeManagerEntity, en_henSecondFoe, mdByIndex(0)),
  MD_MEMBER(CFoeManagerEntity, en_iFoeReason, "INDEX"),
  MD_MEMBER(CFoeManagerEntity, en_fFoeReasonDuration, "FLOAT"),
  MD_MEMBER(CFoeManagerEntity, en_tmFoeReasonStarted, "Time"),
  MD_MEMBER(CFoeManagerEntity, en_bCantAssignPlayerAsFoe, "BOOL"),
  MD_MEMBER(CFoeManagerEntity, en_bCantAssignNonPlayerAsFoe, "BOOL"),
  MD_MEMBER(CFoeManagerEntity, en_tmFoeLastSeenTime, "Time"),
  MD_MEMBER(CFoeManagerEntity, en_vFoeLastSeenPos, "Vector3f"),
  MD_MEMBER(CFoeManagerEntity, en_bFoeSeenOnLastTest, "BOOL"),
};
constexpr SDeclRecord _adrFoeManager[] = {
  mdHandleType(0, "Handle<CEntity>", "CEntity"),
  mdEnum<FoeManagerState>("FoeManagerState", _adeeFoeManagerState),
  mdEnum<FoeManagerActivity>("FoeManagerActivity", _adeeFoeManagerActivity),
  mdStruct<CFoeManagerProperties>("CFoeManagerProperties").Base("SBaseProperties").Members(_admFoeManagerProperties),
  mdStruct<CFoeManagerEntity>("CFoeManagerEntity").Base("SBaseEntity").Members(_admFoeManagerEntity),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/AI/FoeManagerEntity", _adrFoeManager);
