// How a behaviour answers an AI moment: the current area from the foe
// distance, the area, state and global decision sets in that order, and the
// weighted random choice among the valid actions of a set.
#include "Game/AI/Behaviors/CharacterBehavior.h"
#include "Game/AI/Behaviors/ValidityTerm.h"
#include "Game/AI/Brains/ActionSelectionData.h"
#include "Engine/Base/Curves/Graph.h"
#include <cmath>
#include <vector>

namespace {

struct SCandidate {
  FLOAT c_fWeight;
  CBehaviorAction *c_pba;
};

// A value that is not finite would make the total NaN and silence every
// other candidate: it counts as 0.
inline FLOAT Finite(FLOAT f) { return std::isfinite(f) ? f : 0.0f; }

inline FLOAT CurveAt(CGraph *pgr, FLOAT fX) { return Finite(pgr->Evaluate(fX)); }

FLOAT WeightOf(CBehaviorAction &ba, const CActionSelectionData &asd) {
  FLOAT fWeight = Finite(ba.ba_fWeight);
  if (ba.ba_pgrWeightOverDistanceMultiplier != nullptr) fWeight *= CurveAt(ba.ba_pgrWeightOverDistanceMultiplier, asd.asd_fDistanceRatio);
  if (ba.ba_pgrWeightOverHealthMultiplier != nullptr) fWeight *= CurveAt(ba.ba_pgrWeightOverHealthMultiplier, asd.asd_fHealthRatio);
  if (ba.ba_pgrWeightOverAreaRatioMultiplier != nullptr) fWeight *= CurveAt(ba.ba_pgrWeightOverAreaRatioMultiplier, asd.asd_fAreaRatio);
  fWeight = Finite(fWeight);
  return fWeight > 0.0f ? fWeight : 0.0f;
}

}  // namespace

INDEX CAIMomentHandler::HandleMoment(CActionSelectionData &asd) const {
  asd.asd_pbaSelectedAction = nullptr;
  for (INDEX iList = 0; iList < caimh_amhMomentHandlers.Count(); iList++) {
    const CBehaviorActionList &bal = caimh_amhMomentHandlers[iList];
    if (bal.bal_idMoment != asd.asd_idAIMoment) continue;
    const INDEX ctActions = bal.bal_abaActions.Count();
    if (ctActions == 0) return 0;
    // The usual lists fit on the stack; a decision allocates nothing then.
    constexpr INDEX ctOnStack = 32;
    SCandidate acOnStack[ctOnStack];
    std::vector<SCandidate> acMore;
    SCandidate *pacCandidates = acOnStack;
    if (ctActions > ctOnStack) {
      acMore.resize((size_t)ctActions);
      pacCandidates = acMore.data();
    }
    INDEX ctCandidates = 0;
    FLOAT fTotal = 0.0f;
    for (INDEX i = 0; i < ctActions; i++) {
      CBehaviorAction *pba = bal.bal_abaActions[i];
      if (pba == nullptr) continue;
      if (pba->ba_pcValidityTerm != nullptr && !pba->ba_pcValidityTerm->IsTrue(asd)) continue;
      const FLOAT fWeight = WeightOf(*pba, asd);
      if (fWeight == 0.0f) continue;
      pacCandidates[ctCandidates++] = SCandidate{fWeight, pba};
      fTotal += fWeight;
    }
    if (!(fTotal > 0.0f)) return 0;
    FLOAT fCumulative = 0.0f;
    for (INDEX i = 0; i < ctCandidates; i++) {
      fCumulative += pacCandidates[i].c_fWeight / fTotal;
      if (fCumulative > asd.asd_fRnd) {
        CBehaviorAction *pba = pacCandidates[i].c_pba;
        asd.asd_pbaSelectedAction = pba;
        // The action may end the brain or this list's owner: nothing here is read after it.
        return pba->Execute(asd.asd_pbenCharacterBrain);
      }
    }
    // Rounding left the draw above every sum: the next list of the moment is tried.
  }
  return 0;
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
    if (acba[i] != nullptr && acba[i]->cba_fDistance > asd.asd_fFoeDistance) {
      iArea = i;
      break;
    }
  }
  if (iArea < 0) return;
  CCustomBehaviorArea *pcba = acba[iArea];
  asd.asd_idCurrentArea = pcba->cba_idArea;
  asd.asd_pcbaCurrentArea = pcba;
  const FLOAT fInner = iArea > 0 && acba[iArea - 1] != nullptr ? acba[iArea - 1]->cba_fDistance : 0.0f;
  asd.asd_fInnerAreaDistance = fInner;
  asd.asd_fAreaDistance = pcba->cba_fDistance;
  const CCustomBehaviorArea *pcbaNext = iArea + 1 < acba.Count() ? acba[iArea + 1] : nullptr;
  asd.asd_fOuterAreaDistance = iArea + 1 < acba.Count() ? (pcbaNext != nullptr ? pcbaNext->cba_fDistance : 0.0f) : cb_fActiveRange;
  // A behaviour without a positive active range gives no ratio rather than a division by zero.
  asd.asd_fDistanceRatio = cb_fActiveRange > 0.0f ? asd.asd_fFoeDistance / cb_fActiveRange : 0.0f;
  const FLOAT fWidth = asd.asd_fAreaDistance - fInner;
  FLOAT fT = fWidth != 0.0f ? (asd.asd_fFoeDistance - fInner) / fWidth : 0.0f;
  if (!(fT >= 0.0f)) fT = 0.0f;
  if (fT > 1.0f) fT = 1.0f;
  asd.asd_fAreaRatio = 1.0f - fT;
}

BOOL CCharacterBehavior::HandleMoment(CActionSelectionData &asd) const {
  if (const CCustomBehaviorArea *pcba = asd.asd_pcbaCurrentArea) {
    if (pcba->cba_mhAIMomentHandler.HandleMoment(asd) != 0) return TRUE;
  }
  if (const CCharacterState *pcs = asd.asd_pcbaCurrentState) {
    if (pcs->cs_mhAIMomentHandler.HandleMoment(asd) != 0) return TRUE;
  }
  return gdc_mhAIMomentHandler.HandleMoment(asd) != 0;
}
