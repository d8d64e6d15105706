#include "Game/AI/Behaviors/CharacterBehavior.h"
#include "Game/AI/Brains/ActionSelectionData.h"
#include "Game/AI/Movers/MoveCharacter.h"
#include "Engine/Base/Curves/Graph.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CCharacterBehavior::mdGetDataType(void) const { return mdTypeOf<CCharacterBehavior>(); }

CBehaviorActionList::CBehaviorActionList() {}
CBehaviorActionList::CBehaviorActionList(const CBehaviorActionList &other) { *this = other; }
CBehaviorActionList &CBehaviorActionList::operator=(const CBehaviorActionList &other) {
  bal_idMoment = other.bal_idMoment;
  return *this;
}

CAIMomentHandler::CAIMomentHandler() {}
INDEX CAIMomentHandler::HandleMoment(CActionSelectionData &) const { return 0; }

CCustomBehaviorArea::CCustomBehaviorArea() {}
CCustomBehaviorArea::~CCustomBehaviorArea() {
  aiDeleteMover(cba_pmcMoveCharacter);
  if (cba_pgrActionFrequencyOverAreaRatio != nullptr) obDeleteObject(cba_pgrActionFrequencyOverAreaRatio);
}

CCharacterState::~CCharacterState() { aiDeleteMover(cs_pmcMoveCharacter); }

CDipContentAreas &CCharacterState::GetAreas(INDEX dcMedium) {
  if (dcMedium == DC_AIR) return cs_dcAir;
  if (dcMedium == DC_WATER) return cs_dcWater;
  return cs_dcLand;
}

CCharacterBehavior::~CCharacterBehavior() {
  for (CGraph *pgr : {cb_pgrMovePeriodOveride, cb_pgrAltitudeMin, cb_pgrAltitudeMax}) {
    if (pgr != nullptr) obDeleteObject(pgr);
  }
}

CCharacterState *CCharacterBehavior::FindState(const IDENT &idState) const {
  for (INDEX i = 0; i < cb_acsCharacterStates.Count(); i++) {
    if (cb_acsCharacterStates[i]->cs_idState == idState) return cb_acsCharacterStates[i];
  }
  return nullptr;
}

void CCharacterBehavior::SelectArea(CActionSelectionData &asd) const {
  asd.asd_idCurrentArea = IDENT();
  asd.asd_pcbaCurrentArea = nullptr;
  asd.asd_pcbaCurrentState = FindState(asd.asd_idState);
  if (asd.asd_fFoeDistance < 0.0f) {
    asd.asd_fInnerAreaDistance = asd.asd_fAreaDistance = asd.asd_fOuterAreaDistance = -1.0f;
    asd.asd_fDistanceRatio = asd.asd_fAreaRatio = -1.0f;
    return;
  }
  CCharacterState *pcs = asd.asd_pcbaCurrentState;
  if (pcs == nullptr) return;
  const CDynamicContainer<CCustomBehaviorArea, true> &acba = pcs->GetAreas(asd.asd_dcDipContent).dca_ccbaCustomBehaviorAreas;
  // Areas keep their stored order: the first whose bound lies beyond the foe wins.
  INDEX iArea = -1;
  for (INDEX i = 0; i < acba.Count(); i++) {
    if (acba[i]->cba_fDistance > asd.asd_fFoeDistance) {
      iArea = i;
      break;
    }
  }
  if (iArea < 0) return;
  CCustomBehaviorArea *pcba = acba[iArea];
  asd.asd_idCurrentArea = pcba->cba_idArea;
  asd.asd_pcbaCurrentArea = pcba;
  const FLOAT fInner = iArea > 0 ? acba[iArea - 1]->cba_fDistance : 0.0f;
  asd.asd_fInnerAreaDistance = fInner;
  asd.asd_fAreaDistance = pcba->cba_fDistance;
  asd.asd_fOuterAreaDistance = iArea + 1 < acba.Count() ? acba[iArea + 1]->cba_fDistance : cb_fActiveRange;
  // A behaviour without a positive active range gives no ratio rather than a division by zero.
  asd.asd_fDistanceRatio = cb_fActiveRange > 0.0f ? asd.asd_fFoeDistance / cb_fActiveRange : 0.0f;
  const FLOAT fWidth = asd.asd_fAreaDistance - fInner;
  FLOAT fT = fWidth != 0.0f ? (asd.asd_fFoeDistance - fInner) / fWidth : 0.0f;
  if (!(fT >= 0.0f)) fT = 0.0f;
  if (fT > 1.0f) fT = 1.0f;
  asd.asd_fAreaRatio = 1.0f - fT;
}
BOOL CCharacterBehavior::HandleMoment(CActionSelectionData &) const { return FALSE; }

namespace {
constexpr SDeclMember _admCharacterBehavior[] = {
  MD_MEMBER(CCharacterBehavior, cb_baAligment, "EBrainAligment").Display("Alignment"),
  MD_MEMBER(CCharacterBehavior, cb_fActiveRange, "FLOAT").Display("Active range"),
};
constexpr SDeclRecord _adrCharacterBehavior[] = {
  mdStruct<CCharacterBehavior>("CCharacterBehavior").Base("CResource").Members(_admCharacterBehavior),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/AI/CharacterBehavior", _adrCharacterBehavior);
