#include "Game/AI/Navigation/Markers/PathMarkerEntity.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CPathMarkerProperties::mdGetDataType(void) const { return mdTypeOf<CPathMarkerProperties>(); }
CDataType *CPathMarkerEntity::mdGetDataType(void) const { return mdTypeOf<CPathMarkerEntity>(); }

void CPathMarkerEntity::OnCreate(CEntityProperties *pep) {
  SBaseEntity::OnCreate(pep);
  if (pep != nullptr) en_qvPlacement = pep->GetAbsolutePlacement();
}

static BOOL RouteHolds(const CPathMarkerRoute &aRoute, CPathMarkerEntity *pen) {
  for (INDEX i = 0; i < aRoute.Count(); i++) {
    if (aRoute[i].Get() == pen) return TRUE;
  }
  return FALSE;
}

void CPathMarkerEntity::CollectRoute(CPathMarkerRoute &aRoute) {
  aRoute.Clear();
  aRoute.SetAllocationStep(16);
  aRoute.Push() = this;
  for (CPathMarkerEntity *pen = en_henNextMarker.Get(); pen != nullptr && !RouteHolds(aRoute, pen);
       pen = pen->en_henNextMarker.Get()) {
    aRoute.Push() = pen;
  }
  for (CPathMarkerEntity *pen = en_henPrevMarker.Get(); pen != nullptr && !RouteHolds(aRoute, pen);
       pen = pen->en_henPrevMarker.Get()) {
    aRoute.Push() = pen;
  }
}

namespace {
constexpr SDeclMember _admPathMarker[] = {
  MD_MEMBER(CPathMarkerEntity, en_henNextMarker, mdByIndex(0)).Display("Next marker"),
  MD_MEMBER(CPathMarkerEntity, en_henPrevMarker, mdByIndex(0)),
  // The marker keeps its place in a saved level.
  MD_MEMBER(CPathMarkerEntity, en_qvPlacement, "QuatVect"),
};
constexpr SDeclRecord _adrPathMarker[] = {
  mdHandleType(0, "Handle<CPathMarkerEntity>", "CPathMarkerEntity"),
  mdStruct<CPathMarkerProperties>("CPathMarkerProperties").Base("SBaseProperties").Display("Path marker"),
  mdStruct<CPathMarkerEntity>("CPathMarkerEntity").Base("SBaseEntity").Display("Path marker").Members(_admPathMarker),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/AI/Navigation/Markers/PathMarkerEntity", _adrPathMarker);
