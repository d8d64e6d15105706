#include "Game/AI/GenericBehaviors/Formations/MarkersFormation.h"
#include "Game/AI/GenericBehaviors/Formations/FormationMarkerEntity.h"
#include "Engine/Base/Math/Random.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <algorithm>

CDataType *CMarkersFormation::mdGetDataType(void) const { return mdTypeOf<CMarkersFormation>(); }

INDEX CMarkersFormation::OrderIndex(INDEX iSlot, INDEX ctSlots) const {
  INDEX i = iSlot % ctSlots;
  if (i < 0) i += ctSlots;
  if (f_bInvertOrder) i = ctSlots - i - 1;
  return i;
}

void CMarkersFormation::ShareOut(FLOAT fSeed, INDEX ctSlots, std::vector<INDEX> &aiTaker) const {
  aiTaker.clear();
  if (!frmIsSlotCountValid(ctSlots)) return;
  // The running weights of the markers that can take a slot; a weight
  // below 0 counts as 0, and 64 bits hold any sum of them.
  const CStaticStackArray<CWeightedFormationMarker> &awfm = mf_wfm.wfm_awfmWeightedFormMarkers;
  std::vector<SQUAD> asqRunning;
  std::vector<INDEX> aiMarker;
  SQUAD sqTotal = 0;
  for (INDEX i = 0; i < awfm.Count(); i++) {
    if (awfm[i].wfm_henFormationMarker.Get() == nullptr || awfm[i].wfm_iWeight <= 0) continue;
    sqTotal += awfm[i].wfm_iWeight;
    asqRunning.push_back(sqTotal);
    aiMarker.push_back(i);
  }
  const INDEX ctCycle = (INDEX)std::max<SQUAD>(1, std::min<SQUAD>(ctSlots, sqTotal));
  aiTaker.resize((size_t)ctCycle, -1);
  for (INDEX j = 0; j < ctCycle; j++) {
    const INDEX iValue = mf_wfm.wfm_bRndOrder ? mthRandomPermutationIndex(fSeed, j, ctCycle) : j;
    const auto it = std::upper_bound(asqRunning.begin(), asqRunning.end(), (SQUAD)iValue);
    if (it != asqRunning.end()) aiTaker[(size_t)j] = aiMarker[(size_t)(it - asqRunning.begin())];
  }
}

// How many of the first ctValues values of the share-out the marker takes.
static INDEX MarkersFormationTaken(const std::vector<INDEX> &aiTaker, INDEX iMarker, INDEX ctValues) {
  return (INDEX)std::count(aiTaker.begin(), aiTaker.begin() + ctValues, iMarker);
}

// The slots 0 .. ctSlots-1 the marker takes: every whole round of the
// share-out and the start of the last one.
static INDEX MarkersFormationSlotsTaken(const std::vector<INDEX> &aiTaker, INDEX iMarker, INDEX ctSlots) {
  const INDEX ctCycle = (INDEX)aiTaker.size();
  if (ctCycle == 0) return 0;
  return (ctSlots / ctCycle) * MarkersFormationTaken(aiTaker, iMarker, ctCycle) +
         MarkersFormationTaken(aiTaker, iMarker, ctSlots % ctCycle);
}

QuatVect CMarkersFormation::ShareSlot(const std::vector<INDEX> &aiTaker, const Handle<CEntity> &henReference,
                                      FLOAT fSeed, const QuatVect &qvBase, INDEX iSlot, INDEX ctSlots,
                                      BOOL &bPlaced) const {
  bPlaced = FALSE;
  if (aiTaker.empty()) return qvBase;
  const INDEX i = OrderIndex(iSlot, ctSlots);
  const INDEX iMarker = aiTaker[(size_t)(i % (INDEX)aiTaker.size())];
  if (iMarker < 0) return qvBase;
  CFormationMarkerEntity *penMarker = mf_wfm.wfm_awfmWeightedFormMarkers[iMarker].wfm_henFormationMarker.Get();
  if (penMarker == nullptr) return qvBase;
  bPlaced = TRUE;
  const QuatVect qvMarker = penMarker->CEntity::GetPlacement();
  CFormation *pf = penMarker->en_pfFormation;
  if (pf == nullptr || !CFormationNesting::CanGoDeeper()) return qvMarker;
  // The marker's own slots: those of lower index that it takes come first.
  const INDEX iSub = MarkersFormationSlotsTaken(aiTaker, iMarker, i);
  const INDEX ctSub = MarkersFormationSlotsTaken(aiTaker, iMarker, ctSlots);
  return pf->GetSlotPlacement(henReference, fSeed, qvMarker, iSub, ctSub);
}

QuatVect CMarkersFormation::GetSlotPlacement(const Handle<CEntity> &henReference, FLOAT fSeed,
                                             const QuatVect &qvBase, INDEX iSlot, INDEX ctSlots) {
  if (!frmIsSlotCountValid(ctSlots)) return qvBase;
  CFormationNesting fnScope;
  std::vector<INDEX> aiTaker;
  ShareOut(fSeed, ctSlots, aiTaker);
  const Quaternion qFacing = f_bInvertFacing ? frmInvertedFacing() : Quaternion::Identity();

  CEntity *penReference = henReference.Get();
  if (penReference != nullptr && mf_wfm.wfm_bClosestToPlayer) {
    const Vector3f vReference = penReference->GetPlacement().v;
    BOOL bFound = FALSE;
    QuatVect qvBest = qvBase;
    FLOAT fBest = 0.0f;
    const auto Consider = [&](const QuatVect &qv) {
      const FLOAT fDistance = Length(qv.v - vReference);
      if (!bFound || fDistance < fBest) {
        bFound = TRUE;
        fBest = fDistance;
        qvBest = qv;
      }
    };
    const CStaticStackArray<CWeightedFormationMarker> &awfm = mf_wfm.wfm_awfmWeightedFormMarkers;
    for (INDEX i = 0; i < awfm.Count(); i++) {
      if (CFormationMarkerEntity *penMarker = awfm[i].wfm_henFormationMarker.Get()) {
        Consider(penMarker->CEntity::GetPlacement());
      }
    }
    for (INDEX i = 0; i < ctSlots; i++) {
      BOOL bPlaced = FALSE;
      const QuatVect qv = ShareSlot(aiTaker, Handle<CEntity>(), fSeed, QuatVect::Identity(), i, ctSlots, bPlaced);
      if (bPlaced) Consider(qv);
    }
    return bFound ? QuatVect(qvBest.q * qFacing, qvBest.v) : qvBase;
  }

  BOOL bPlaced = FALSE;
  const QuatVect qv = ShareSlot(aiTaker, henReference, fSeed, qvBase, iSlot, ctSlots, bPlaced);
  return bPlaced ? QuatVect(qv.q * qFacing, qv.v) : qvBase;
}

INDEX CMarkersFormation::GetMarkerSlotCount(FLOAT fSeed, INDEX iMarker, INDEX ctSlots) const {
  std::vector<INDEX> aiTaker;
  ShareOut(fSeed, ctSlots, aiTaker);
  return MarkersFormationSlotsTaken(aiTaker, iMarker, ctSlots);
}

void CMarkersFormation::ShowFormation(CAspect *pasParent, CFormationMarkerEntity *penMarker, FLOAT fSeed,
                                      INDEX ctSlots) {
  (void)pasParent;
  (void)penMarker;
  if (!f_bViewFormation) return;
  CFormationNesting fnScope;
  std::vector<INDEX> aiTaker;
  ShareOut(fSeed, ctSlots, aiTaker);
  // A marker may be listed more than once: its last entry's share shows.
  const CStaticStackArray<CWeightedFormationMarker> &awfm = mf_wfm.wfm_awfmWeightedFormMarkers;
  for (INDEX i = 0; i < awfm.Count(); i++) {
    CFormationMarkerEntity *penListed = awfm[i].wfm_henFormationMarker.Get();
    if (penListed == nullptr || !CFormationNesting::CanGoDeeper()) continue;
    penListed->CreateVisual(MarkersFormationSlotsTaken(aiTaker, i, ctSlots));
  }
}

void CMarkersFormation::ResolveMarkerLinks(void) {
  CStaticStackArray<CWeightedFormationMarker> &awfm = mf_wfm.wfm_awfmWeightedFormMarkers;
  for (INDEX i = 0; i < awfm.Count(); i++) {
    CFormationMarkerProperties *pfmp = awfm[i].wfm_hepFormationMarker.Get();
    CEntity *pen = pfmp != nullptr ? pfmp->GetEntity() : nullptr;
    awfm[i].wfm_henFormationMarker = dynamic_cast<CFormationMarkerEntity *>(pen);
  }
}

void CMarkersFormation::ClearMarkerLinks(void) {
  CStaticStackArray<CWeightedFormationMarker> &awfm = mf_wfm.wfm_awfmWeightedFormMarkers;
  for (INDEX i = 0; i < awfm.Count(); i++) awfm[i].wfm_henFormationMarker = nullptr;
}

namespace {
constexpr SDeclMember _admWeightedFormationMarker[] = {
  MD_MEMBER(CWeightedFormationMarker, wfm_henFormationMarker, mdByIndex(0)),
  MD_MEMBER(CWeightedFormationMarker, wfm_hepFormationMarker, mdByIndex(1)).Display("Formation marker"),
  MD_MEMBER(CWeightedFormationMarker, wfm_iWeight, "INDEX").Display("Weight"),
};
constexpr SDeclMember _admWeightedFormationMarkers[] = {
  MD_MEMBER(CWeightedFormationMarkers, wfm_awfmWeightedFormMarkers, mdByIndex(2)).Display("Weighted formation markers"),
  MD_MEMBER(CWeightedFormationMarkers, wfm_bRndOrder, "BOOL").Display("Random order"),
  MD_MEMBER(CWeightedFormationMarkers, wfm_bClosestToPlayer, "BOOL").Display("Closest to player"),
};
constexpr SDeclMember _admMarkersFormation[] = {
  MD_MEMBER(CMarkersFormation, mf_wfm, "CWeightedFormationMarkers").Display("Formation markers"),
};
constexpr SDeclRecord _adrMarkersFormation[] = {
  mdHandleType(0, "Handle<CFormationMarkerEntity>", "CFormationMarkerEntity"),
  mdHandleType(1, "Handle<CFormationMarkerProperties>", "CFormationMarkerProperties"),
  mdStaticStackArrayType(2, "CStaticStackArray<CWeightedFormationMarker>", "CWeightedFormationMarker"),
  mdStruct<CWeightedFormationMarker>("CWeightedFormationMarker").Members(_admWeightedFormationMarker),
  mdStruct<CWeightedFormationMarkers>("CWeightedFormationMarkers").Members(_admWeightedFormationMarkers),
  mdStruct<CMarkersFormation>("CMarkersFormation").Base("CFormation").Display("Weighted markers formations")
    .Members(_admMarkersFormation),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/AI/GenericBehaviors/Formations/MarkersFormation", _adrMarkersFormation);
