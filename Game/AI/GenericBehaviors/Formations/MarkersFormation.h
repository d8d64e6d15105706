#pragma once
// The formation of other formation markers: the slots are shared out among
// the markers by their weights, and each marker places its share on the
// slots of its own formation. With "Closest to player" a slot is instead
// whichever marker or slot lies nearest to the reference entity.
//
// Sharing out: with w the sum of the weights of the markers that exist and
// m = min(slots, w) (at least 1), slot i takes the value i mod m (permuted
// by the seed with "Random order"), and the marker whose running weight
// first exceeds that value takes the slot. Weights 2 and 1 with six slots
// give slots 0, 1, 3, 4 to the first marker and 2, 5 to the second. A slot
// that no marker takes stays on the base placement.

#include "Game/AI/GenericBehaviors/Formations/Formation.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include <vector>

class CFormationMarkerProperties;

class CWeightedFormationMarker {
public:
  Handle<CFormationMarkerEntity> wfm_henFormationMarker;  // resolved from the properties
  Handle<CFormationMarkerProperties> wfm_hepFormationMarker;
  INDEX wfm_iWeight = 1;  // below 0 counts as 0
};

// The longest share-out a pick walks: i mod n of a longer one wraps at it
// (the random order is a table of that many entries).
#define WEIGHTED_MARKERS_MAX_CYCLE 4096

// Markers formations and markers launchers share their slots out through
// this list.
class CWeightedFormationMarkers {
public:
  CStaticStackArray<CWeightedFormationMarker> wfm_awfmWeightedFormMarkers;
  BOOL wfm_bRndOrder = FALSE;
  BOOL wfm_bClosestToPlayer = FALSE;

  CWeightedFormationMarkers() { wfm_awfmWeightedFormMarkers.SetAllocationStep(16); }

  // The sum of the weights of the markers whose entity exists (up to the
  // largest INDEX).
  INDEX GetTotalWeight(void) const;
  // The array index of the marker that takes value i of a share-out of n;
  // -1 when none does.
  INDEX PickMarker(FLOAT fSeed, INDEX iIndex, INDEX ctCount) const;
  // The marker entity's placement; the identity when it is gone.
  QuatVect GetMarkerPlacement(INDEX iMarker) const;
  // For each value 0 .. m-1, the array index of the marker that takes it
  // (-1 for none); empty for a slot count that places nothing.
  void ShareOut(FLOAT fSeed, INDEX ctSlots, std::vector<INDEX> &aiTaker) const;
  // Where slot i of n goes: on a marker's own formation, or with "Closest
  // to player" the marker or slot nearest to the reference entity, without
  // any facing turn; bPlaced is FALSE (and qvBase answered) when no marker
  // takes it.
  QuatVect GetTargetPlacement(const Handle<CEntity> &henReference, FLOAT fSeed, const QuatVect &qvBase, INDEX iSlot,
                              INDEX ctSlots, BOOL bInvertOrder, BOOL &bPlaced) const;
  // The number of the slots that the marker at that array index takes.
  INDEX GetMarkerSlotCount(FLOAT fSeed, INDEX iMarker, INDEX ctSlots) const;
  // Each marker entity shows its share of the slots.
  void ShowShares(FLOAT fSeed, INDEX ctSlots) const;
  // Every marker link takes the entity of its properties when that is a
  // formation marker, else none; clearing empties the links.
  void ResolveMarkerLinks(void);
  void ClearMarkerLinks(void);

private:
  // The running weights of the markers that can take a value, and their
  // array indices; the total.
  SQUAD RunningWeights(std::vector<SQUAD> &asqRunning, std::vector<INDEX> &aiMarker) const;
  // The slot's placement from a share-out.
  QuatVect ShareSlot(const std::vector<INDEX> &aiTaker, const Handle<CEntity> &henReference, FLOAT fSeed,
                     const QuatVect &qvBase, INDEX iSlot, INDEX ctSlots, BOOL bInvertOrder, BOOL &bPlaced) const;
};

class CMarkersFormation : public CFormation {
public:
  CWeightedFormationMarkers mf_wfm;

  CDataType *mdGetDataType(void) const override;
  // Each marker shows its share of the slots.
  void ShowFormation(CAspect *pasParent, CFormationMarkerEntity *penMarker, FLOAT fSeed, INDEX ctSlots) override;
  QuatVect GetSlotPlacement(const Handle<CEntity> &henReference, FLOAT fSeed, const QuatVect &qvBase, INDEX iSlot,
                            INDEX ctSlots) override;
  // Every marker link takes the entity of its properties when that is a
  // formation marker, else none.
  void ResolveMarkerLinks(void) override;
  void ClearMarkerLinks(void) override;

  // The number of the slots that the marker at that array index takes.
  INDEX GetMarkerSlotCount(FLOAT fSeed, INDEX iMarker, INDEX ctSlots) const;
};
