/*
 * Shares slots out among weighted formation markers and asks each marker's own formation where its
 * part of them goes. ShareOut turns the weights into a table with one taker per value of a round;
 * ShareSlot looks a slot up in it, renumbers the slot among those of its marker and passes it on
 * to that marker's formation. That formation may again be a markers formation, so the walk can
 * come back here and is bounded by CFormationNesting. Nothing is placed until ResolveMarkerLinks
 * has turned the links to properties into links to entities. The table is rebuilt on each query,
 * so changed weights or vanished markers count at once.
 */
#include "Game/AI/GenericBehaviors/Formations/MarkersFormation.h"
#include "Game/AI/GenericBehaviors/Formations/FormationMarkerEntity.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <algorithm>

CDataType *CMarkersFormation::mdGetDataType(void) const { return mdTypeOf<CMarkersFormation>(); }

// The index of slot i of n: wrapped, and inverted on request.
static INDEX MarkersFormationOrderIndex(INDEX iSlot, INDEX ctSlots, BOOL bInvertOrder) {
  // The remainder keeps the sign of the index: -1 of 6 gives -1, wrapped to 5, and inverted that
  // is slot 0. The count must be above 0; ShareSlot returns earlier on the empty table of an
  // invalid count.
  INDEX i = iSlot % ctSlots;
  if (i < 0) i += ctSlots;
  if (bInvertOrder) i = ctSlots - i - 1;
  return i;
}

// Fills two parallel lists: weights 2, 0, 1 give the running weights 2, 3 and the array indices 0,
// 2, with a total of 3. Entries that can take nothing are left out, so the running weights rise
// strictly, as the binary search in MarkersTakerOf needs.
SQUAD CWeightedFormationMarkers::RunningWeights(std::vector<SQUAD> &asqRunning, std::vector<INDEX> &aiMarker) const {
  // A weight below 0 counts as 0, and 64 bits hold any sum of them.
  asqRunning.clear();
  aiMarker.clear();
  SQUAD sqTotal = 0;
  for (INDEX i = 0; i < wfm_awfmWeightedFormMarkers.Count(); i++) {
    const CWeightedFormationMarker &wfm = wfm_awfmWeightedFormMarkers[i];
    // A marker whose entity is gone drops out with its weight, and its share falls to the others.
    if (wfm.wfm_henFormationMarker.Get() == nullptr || wfm.wfm_iWeight <= 0) continue;
    sqTotal += wfm.wfm_iWeight;
    asqRunning.push_back(sqTotal);
    aiMarker.push_back(i);
  }
  return sqTotal;
}

// The value j of a share-out of ctCycle values goes to the first marker
// whose running weight exceeds it (after the permutation of the seed).
static INDEX MarkersTakerOf(const std::vector<SQUAD> &asqRunning, const std::vector<INDEX> &aiMarker, BOOL bRndOrder,
                            FLOAT fSeed, INDEX j, INDEX ctCycle) {
  const INDEX iValue = bRndOrder ? mthRandomPermutationIndex(fSeed, j, ctCycle) : j;
  // Finds the first running weight strictly above the value: with 2, 3 the values 0 and 1 go to
  // the first marker and 2 to the second. The end is reached when no marker can take anything,
  // which gives -1.
  const auto it = std::upper_bound(asqRunning.begin(), asqRunning.end(), (SQUAD)iValue);
  return it != asqRunning.end() ? aiMarker[(size_t)(it - asqRunning.begin())] : -1;
}

// The number of values a share-out of n cycles through: min(n, total
// weight), at least 1.
static INDEX MarkersCycleLength(SQUAD sqCount, SQUAD sqTotal) {
  // At least 1, since callers divide by the result. Fewer slots than weight cut the round short,
  // in random order too: weights 5 and 1 with three slots give the values 0 to 2, all below 5, so
  // the first marker takes every slot.
  return (INDEX)std::max<SQUAD>(1, std::min<SQUAD>(sqCount, sqTotal));
}

INDEX CWeightedFormationMarkers::GetTotalWeight(void) const {
  std::vector<SQUAD> asqRunning;
  std::vector<INDEX> aiMarker;
  // The sum is 64 bits wide and is capped before the cast, which could otherwise turn it negative.
  return (INDEX)std::min<SQUAD>(RunningWeights(asqRunning, aiMarker), 0x7FFFFFFF);
}

INDEX CWeightedFormationMarkers::PickMarker(FLOAT fSeed, INDEX iIndex, INDEX ctCount) const {
  std::vector<SQUAD> asqRunning;
  std::vector<INDEX> aiMarker;
  const SQUAD sqTotal = RunningWeights(asqRunning, aiMarker);
  // The cap bounds the table of the random order: a count of 10000 with a total weight of 5000
  // cycles through 4096 values. A count of 0 or less ends up as a cycle of 1.
  const INDEX ctCycle = MarkersCycleLength(std::min<SQUAD>(ctCount, WEIGHTED_MARKERS_MAX_CYCLE), sqTotal);
  INDEX i = iIndex % ctCycle;
  if (i < 0) i += ctCycle;
  return MarkersTakerOf(asqRunning, aiMarker, wfm_bRndOrder, fSeed, i, ctCycle);
}

QuatVect CWeightedFormationMarkers::GetMarkerPlacement(INDEX iMarker) const {
  // Also catches the -1 that PickMarker answers when no marker takes the value.
  if (iMarker < 0 || iMarker >= wfm_awfmWeightedFormMarkers.Count()) return QuatVect::Identity();
  CFormationMarkerEntity *penMarker = wfm_awfmWeightedFormMarkers[iMarker].wfm_henFormationMarker.Get();
  return penMarker != nullptr ? penMarker->CEntity::GetPlacement() : QuatVect::Identity();
}

void CWeightedFormationMarkers::ShareOut(FLOAT fSeed, INDEX ctSlots, std::vector<INDEX> &aiTaker) const {
  aiTaker.clear();
  if (!frmIsSlotCountValid(ctSlots)) return;
  std::vector<SQUAD> asqRunning;
  std::vector<INDEX> aiMarker;
  const INDEX ctCycle = MarkersCycleLength(ctSlots, RunningWeights(asqRunning, aiMarker));
  // The table covers one round, not all slots; later slots read it again from the start.
  aiTaker.resize((size_t)ctCycle, -1);
  for (INDEX j = 0; j < ctCycle; j++) {
    aiTaker[(size_t)j] = MarkersTakerOf(asqRunning, aiMarker, wfm_bRndOrder, fSeed, j, ctCycle);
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
  // With the takers 0, 0, 1 and five slots, marker 0 gets one whole round of 2 plus 2 from the
  // first two values, so 4: the slots 0, 1, 3 and 4.
  return (ctSlots / ctCycle) * MarkersFormationTaken(aiTaker, iMarker, ctCycle) +
         MarkersFormationTaken(aiTaker, iMarker, ctSlots % ctCycle);
}

QuatVect CWeightedFormationMarkers::ShareSlot(const std::vector<INDEX> &aiTaker, const Handle<CEntity> &henReference,
                                              FLOAT fSeed, const QuatVect &qvBase, INDEX iSlot, INDEX ctSlots,
                                              BOOL bInvertOrder, BOOL &bPlaced) const {
  bPlaced = FALSE;
  if (aiTaker.empty()) return qvBase;
  const INDEX i = MarkersFormationOrderIndex(iSlot, ctSlots, bInvertOrder);
  const INDEX iMarker = aiTaker[(size_t)(i % (INDEX)aiTaker.size())];
  if (iMarker < 0) return qvBase;
  CFormationMarkerEntity *penMarker = wfm_awfmWeightedFormMarkers[iMarker].wfm_henFormationMarker.Get();
  if (penMarker == nullptr) return qvBase;
  // Set before the marker's formation is asked: from here on the slot counts as placed, even if
  // that formation falls back to the marker's placement.
  bPlaced = TRUE;
  const QuatVect qvMarker = penMarker->CEntity::GetPlacement();
  CFormation *pf = penMarker->en_pfFormation;
  if (pf == nullptr || !CFormationNesting::CanGoDeeper()) return qvMarker;
  // The marker's own slots: those of lower index that it takes come first.
  const INDEX iSub = MarkersFormationSlotsTaken(aiTaker, iMarker, i);
  const INDEX ctSub = MarkersFormationSlotsTaken(aiTaker, iMarker, ctSlots);
  // The marker's placement becomes the base. Slot 4 of 6 with the takers 0, 0, 1 belongs to marker
  // 0, which also takes 0, 1 and 3 before it, so it is asked for slot 3 of 4. The slot itself is
  // part of ctSub, so iSub stays below it.
  return pf->GetSlotPlacement(henReference, fSeed, qvMarker, iSub, ctSub);
}

QuatVect CWeightedFormationMarkers::GetTargetPlacement(const Handle<CEntity> &henReference, FLOAT fSeed,
                                                       const QuatVect &qvBase, INDEX iSlot, INDEX ctSlots,
                                                       BOOL bInvertOrder, BOOL &bPlaced) const {
  bPlaced = FALSE;
  if (!frmIsSlotCountValid(ctSlots)) return qvBase;
  // Opened before any marker's formation is asked, so that CanGoDeeper counts this level; every
  // return below closes it.
  CFormationNesting fnScope;
  std::vector<INDEX> aiTaker;
  ShareOut(fSeed, ctSlots, aiTaker);

  CEntity *penReference = henReference.Get();
  // The slot index plays no part in this branch: all slots of a call with the same arguments get
  // the same nearest placement. Without a reference entity the slots are shared out as usual.
  if (penReference != nullptr && wfm_bClosestToPlayer) {
    const Vector3f vReference = penReference->GetPlacement().v;
    QuatVect qvBest = qvBase;
    FLOAT fBest = 0.0f;
    const auto Consider = [&](const QuatVect &qv) {
      const FLOAT fDistance = Length(qv.v - vReference);
      // The first candidate is taken whatever its distance; on a tie the earlier one stays.
      if (!bPlaced || fDistance < fBest) {
        bPlaced = TRUE;
        fBest = fDistance;
        qvBest = qv;
      }
    };
    // The markers themselves are candidates even with a weight of 0, which takes no slot.
    for (INDEX i = 0; i < wfm_awfmWeightedFormMarkers.Count(); i++) {
      if (CFormationMarkerEntity *penMarker = wfm_awfmWeightedFormMarkers[i].wfm_henFormationMarker.Get()) {
        Consider(penMarker->CEntity::GetPlacement());
      }
    }
    for (INDEX i = 0; i < ctSlots; i++) {
      BOOL bSlotPlaced = FALSE;
      // The empty reference makes nested markers formations share out normally instead of
      // searching for the nearest again. The identity base is never considered, as an unplaced
      // slot is skipped.
      const QuatVect qv = ShareSlot(aiTaker, Handle<CEntity>(), fSeed, QuatVect::Identity(), i, ctSlots,
                                    bInvertOrder, bSlotPlaced);
      if (bSlotPlaced) Consider(qv);
    }
    return qvBest;
  }
  return ShareSlot(aiTaker, henReference, fSeed, qvBase, iSlot, ctSlots, bInvertOrder, bPlaced);
}

INDEX CWeightedFormationMarkers::GetMarkerSlotCount(FLOAT fSeed, INDEX iMarker, INDEX ctSlots) const {
  std::vector<INDEX> aiTaker;
  ShareOut(fSeed, ctSlots, aiTaker);
  return MarkersFormationSlotsTaken(aiTaker, iMarker, ctSlots);
}

void CWeightedFormationMarkers::ShowShares(FLOAT fSeed, INDEX ctSlots) const {
  // CreateVisual shows the listed marker's own formation, which can lead back here when markers
  // list each other; the scope lets CanGoDeeper end that.
  CFormationNesting fnScope;
  std::vector<INDEX> aiTaker;
  ShareOut(fSeed, ctSlots, aiTaker);
  // A marker may be listed more than once: its last entry's share shows.
  for (INDEX i = 0; i < wfm_awfmWeightedFormMarkers.Count(); i++) {
    CFormationMarkerEntity *penListed = wfm_awfmWeightedFormMarkers[i].wfm_henFormationMarker.Get();
    if (penListed == nullptr || !CFormationNesting::CanGoDeeper()) continue;
    // Counted by list entry. An invalid slot count has an empty table and gives 0, so the marker
    // still shows its cube and arrow.
    penListed->CreateVisual(MarkersFormationSlotsTaken(aiTaker, i, ctSlots));
  }
}

void CWeightedFormationMarkers::ResolveMarkerLinks(void) {
  for (INDEX i = 0; i < wfm_awfmWeightedFormMarkers.Count(); i++) {
    CFormationMarkerProperties *pfmp = wfm_awfmWeightedFormMarkers[i].wfm_hepFormationMarker.Get();
    CEntity *pen = pfmp != nullptr ? pfmp->GetEntity() : nullptr;
    // Missing properties, no entity or an entity of another class all give null, which
    // RunningWeights then skips.
    wfm_awfmWeightedFormMarkers[i].wfm_henFormationMarker = dynamic_cast<CFormationMarkerEntity *>(pen);
  }
}

void CWeightedFormationMarkers::ClearMarkerLinks(void) {
  for (INDEX i = 0; i < wfm_awfmWeightedFormMarkers.Count(); i++) {
    // The link to the properties stays, so the entity can be resolved again later.
    wfm_awfmWeightedFormMarkers[i].wfm_henFormationMarker = nullptr;
  }
}

QuatVect CMarkersFormation::GetSlotPlacement(const Handle<CEntity> &henReference, FLOAT fSeed,
                                             const QuatVect &qvBase, INDEX iSlot, INDEX ctSlots) {
  BOOL bPlaced = FALSE;
  const QuatVect qv = mf_wfm.GetTargetPlacement(henReference, fSeed, qvBase, iSlot, ctSlots, f_bInvertOrder, bPlaced);
  // Checked before the facing turn, so a slot without a marker keeps the base placement unturned.
  if (!bPlaced) return qvBase;
  // Multiplied on the right, the half turn is about the slot's own up axis; the position does not
  // change.
  return f_bInvertFacing ? QuatVect(qv.q * frmInvertedFacing(), qv.v) : qv;
}

INDEX CMarkersFormation::GetMarkerSlotCount(FLOAT fSeed, INDEX iMarker, INDEX ctSlots) const {
  return mf_wfm.GetMarkerSlotCount(fSeed, iMarker, ctSlots);
}

void CMarkersFormation::ShowFormation(CAspect *pasParent, CFormationMarkerEntity *penMarker, FLOAT fSeed,
                                      INDEX ctSlots) {
  (void)pasParent;
  (void)penMarker;
  // Switched off, the listed markers keep whatever visual they have.
  if (!f_bViewFormation) return;
  // Parent and marker are not needed: each listed marker rebuilds its visual at its own placement.
  mf_wfm.ShowShares(fSeed, ctSlots);
}

void CMarkersFormation::ResolveMarkerLinks(void) { mf_wfm.ResolveMarkerLinks(); }
void CMarkersFormation::ClearMarkerLinks(void) { mf_wfm.ClearMarkerLinks(); }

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
// The handle and array types come first under the numbers 0 to 2 that mdByIndex uses in the member
// tables above.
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
