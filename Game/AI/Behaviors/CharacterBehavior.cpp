// The records of a character behaviour: what they hold when new, how an
// action list copies its actions, what each record deletes, and the
// look-ups of a state and of a medium's areas.
#include "Game/AI/Behaviors/CharacterBehavior.h"
#include "Game/AI/Movers/MoveCharacter.h"
#include "Engine/Base/Curves/GraphKinds.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Files/Metadata/DeepCopy.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include <cmath>
#include <utility>

CDataType *CCharacterBehavior::mdGetDataType(void) const { return mdTypeOf<CCharacterBehavior>(); }

namespace {

// Both lists hand over their storage: an owning list cannot copy pointers.
void SwapActions(CDynamicContainer<CBehaviorAction, true> &a, CDynamicContainer<CBehaviorAction, true> &b) {
  // All four fields move together: pointer, count and capacity describe one block of storage, and
  // leaving one behind would make both lists wrong about theirs.
  std::swap(a.sa_pItems, b.sa_pItems);
  std::swap(a.sa_ctCount, b.sa_ctCount);
  std::swap(a.sa_ctCapacity, b.sa_ctCapacity);
  std::swap(a.sa_ctAllocationStep, b.sa_ctAllocationStep);
}

// Takes the pointer by reference so that the owner's member is null afterwards and a second call
// does nothing.
void DeleteGraph(CGraph *&pgr) {
  if (pgr != nullptr) obDeleteObject(pgr);
  pgr = nullptr;
}

}  // namespace

CBehaviorActionList::CBehaviorActionList() { bal_abaActions.SetAllocationStep(16); }
// The delegated constructor sets the allocation step before the assignment adds the first action.
CBehaviorActionList::CBehaviorActionList(const CBehaviorActionList &other) : CBehaviorActionList() { *this = other; }
// This list is still empty when the swap runs, so the source is left with an empty list.
CBehaviorActionList::CBehaviorActionList(CBehaviorActionList &&other) noexcept : CBehaviorActionList() {
  bal_idMoment = other.bal_idMoment;
  SwapActions(bal_abaActions, other.bal_abaActions);
}

CBehaviorActionList &CBehaviorActionList::operator=(const CBehaviorActionList &other) {
  if (this == &other) return *this;
  bal_idMoment = other.bal_idMoment;
  // The old actions go before the copies come in. Null entries and failed copies are left out, so
  // the new list can be shorter than the source.
  bal_abaActions.DeleteAll();
  for (INDEX i = 0; i < other.bal_abaActions.Count(); i++) {
    CBehaviorAction *pba = other.bal_abaActions[i];
    if (pba == nullptr) continue;
    // Actions are polymorphic and own their terms and curves: the reflection copies them whole.
    const CMetaPointer mp = mdDeepCopyObject(pba->mdGetDataType(), pba);
    // The copy comes back as a void pointer and is read as its CObject base before the cast down
    // to the action.
    if (mp.mp_pvObject != nullptr) bal_abaActions.Add(static_cast<CBehaviorAction *>(static_cast<CObject *>(mp.mp_pvObject)));
  }
  return *this;
}

CBehaviorActionList &CBehaviorActionList::operator=(CBehaviorActionList &&other) noexcept {
  if (this == &other) return *this;
  bal_idMoment = other.bal_idMoment;
  // The source is not emptied: it now holds the actions this list had before.
  SwapActions(bal_abaActions, other.bal_abaActions);
  return *this;
}

CAIMomentHandler::CAIMomentHandler() { caimh_amhMomentHandlers.SetAllocationStep(16); }

CCustomBehaviorArea::CCustomBehaviorArea() {
  // The area owns this graph from here on, so whoever replaces it has to delete it first.
  cba_pgrActionFrequencyOverAreaRatio = new (mdTypeOf<CValueGraph>()) CValueGraph(3.0f);
}

CCustomBehaviorArea::~CCustomBehaviorArea() {
  aiDeleteMover(cba_pmcMoveCharacter);
  cba_pmcMoveCharacter = nullptr;
  DeleteGraph(cba_pgrActionFrequencyOverAreaRatio);
  cba_mhAIMomentHandler.caimh_amhMomentHandlers.Clear();
}

void CCustomBehaviorArea::mdPostRead(void) {
  // Infinity becomes 0 as well. SelectArea wants a bound greater than the foe distance, so such an
  // area is never chosen, though it still gives the next area an inner bound of 0.
  if (!std::isfinite(cba_fDistance)) cba_fDistance = 0.0f;
}

CCharacterState::~CCharacterState() {
  aiDeleteMover(cs_pmcMoveCharacter);
  cs_pmcMoveCharacter = nullptr;
  cs_mhAIMomentHandler.caimh_amhMomentHandlers.Clear();
  cs_dcLand.dca_ccbaCustomBehaviorAreas.DeleteAll();
  cs_dcAir.dca_ccbaCustomBehaviorAreas.DeleteAll();
  cs_dcWater.dca_ccbaCustomBehaviorAreas.DeleteAll();
}

CDipContentAreas &CCharacterState::GetAreas(INDEX dcMedium) {
  if (dcMedium == DC_AIR) return cs_dcAir;
  if (dcMedium == DC_WATER) return cs_dcWater;
  return cs_dcLand;
}

CCharacterBehavior::~CCharacterBehavior() {
  cb_acsCharacterStates.DeleteAll();
  DeleteGraph(cb_pgrMovePeriodOveride);
  DeleteGraph(cb_pgrAltitudeMin);
  DeleteGraph(cb_pgrAltitudeMax);
  gdc_mhAIMomentHandler.caimh_amhMomentHandlers.Clear();
  // Only lets go of the base behaviour, which is a resource of its own and not owned here.
  cb_pcbBasedOnCharacter = nullptr;
}

void CCharacterBehavior::mdPostRead(void) {
  // The test relies on BA_GOOD being the lowest value and BA_HATE_ALL the highest; a value added
  // outside them would be read as BA_EVIL.
  if (cb_baAligment < BA_GOOD || cb_baAligment > BA_HATE_ALL) cb_baAligment = BA_EVIL;
  // Only values that are not finite are replaced: an infinite range becomes 0, while -5 stays.
  // With an active range of 0 or less, SelectArea sets the distance ratio to 0 instead of
  // dividing.
  for (FLOAT *pf : {&cb_fActiveRange, &cb_fSenseRange, &cb_fThreatRange}) {
    if (!std::isfinite(*pf)) *pf = 0.0f;
  }
}

// Null entries are skipped, and of two states with the same name the later one is never found. On
// null, SelectArea leaves area and state empty, so only the global decisions can answer.
CCharacterState *CCharacterBehavior::FindState(const IDENT &idState) const {
  for (INDEX i = 0; i < cb_acsCharacterStates.Count(); i++) {
    CCharacterState *pcs = cb_acsCharacterStates[i];
    if (pcs != nullptr && pcs->cs_idState == idState) return pcs;
  }
  return nullptr;
}
