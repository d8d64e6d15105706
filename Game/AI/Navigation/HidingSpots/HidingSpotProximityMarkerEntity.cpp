#include "Game/AI/Navigation/HidingSpots/HidingSpotProximityMarkerEntity.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CHidingSpotProximityMarkerProperties::mdGetDataType(void) const {
  return mdTypeOf<CHidingSpotProximityMarkerProperties>();
}
CDataType *CHidingSpotProximityMarkerEntity::mdGetDataType(void) const {
  return mdTypeOf<CHidingSpotProximityMarkerEntity>();
}

// Lists the marker in the world information once.
static void RegisterMarker(CHidingSpotProximityMarkerEntity *pen) {
  CWorldInfoEntity *pwie = wldGetWorldInfo();
  if (pwie != nullptr && !pwie->en_cenHidingSpotProximityMarkers.Contains(pen)) {
    pwie->en_cenHidingSpotProximityMarkers.Add(pen);
  }
}

void CHidingSpotProximityMarkerEntity::OnCreate(CEntityProperties *pep) {
  SBaseEntity::OnCreate(pep);
  RegisterMarker(this);
}

void CHidingSpotProximityMarkerEntity::OnUpdateProperties(CEntityProperties *pep) {
  SBaseEntity::OnUpdateProperties(pep);
  RegisterMarker(this);
}

void CHidingSpotProximityMarkerEntity::OnDelete(void) {
  if (CWorldInfoEntity *pwie = wldGetWorldInfo()) pwie->en_cenHidingSpotProximityMarkers.RemoveKeepOrder(this);
  SBaseEntity::OnDelete();
}

namespace {
constexpr SDeclRecord _adrHidingSpotProximityMarker[] = {
  mdStruct<CHidingSpotProximityMarkerProperties>("CHidingSpotProximityMarkerProperties").Base("SBaseProperties")
    .Display("Hiding spot proximity marker"),
  mdStruct<CHidingSpotProximityMarkerEntity>("CHidingSpotProximityMarkerEntity").Base("SBaseEntity")
    .Display("Hiding spot proximity marker"),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/AI/HidingSpotProximityMarkerEntity", _adrHidingSpotProximityMarker);
