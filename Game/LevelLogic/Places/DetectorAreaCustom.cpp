// The custom detector's registrations: the entities scripts ask it to watch,
// and the hull's category that follows whether any are left.
#include "Game/LevelLogic/Places/DetectorAreaEntity.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Physics/Hulls/CollisionCategory.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include <memory>

namespace {
INDEX FindHandle(const CDetectorAreaEntity::CEntityArray &ahen, const Handle<CEntity> &hen) {
  for (INDEX i = 0; i < ahen.Count(); i++) {
    if (ahen[i] == hen) return i;
  }
  return -1;
}

BOOL IsUsable(const CEntity *pen) { return pen != nullptr && !pen->IsBeingDeleted(); }

// The script's list, freed in every case: on a custom detector each usable
// entity of it goes to the change, then the hull's category follows; on a
// plain one the call is an error naming the script function.
template<class F>
void ChangeDetections(CDetectorAreaEntity &en, CDynamicContainer<CEntity> *cenDetectables, const char *strFunction,
                      F fChange) {
  const std::unique_ptr<CDynamicContainer<CEntity>> pcenOwned(cenDetectables);
  if (!en.en_bCustomEventDetectorArea) {
    conError("Macro function %1() is called on detector area that is not marked as \"Custom entity detector\"\n",
             CString(strFunction));
    return;
  }
  if (cenDetectables != nullptr) {
    for (INDEX i = 0; i < cenDetectables->Count(); i++) {
      CEntity *pen = (*cenDetectables)[i];
      if (IsUsable(pen)) fChange(Handle<CEntity>(pen));
    }
  }
  en.UpdateCustomCollisionType();
}
}  // namespace

void CDetectorAreaEntity::RegisterCustomDetection(CDynamicContainer<CEntity> *cenDetectables) {
  ChangeDetections(*this, cenDetectables, "RegisterCustomDetection", [this](const Handle<CEntity> &hen) {
    if (FindHandle(en_eaCustomDetections, hen) < 0) en_eaCustomDetections.Push(hen);
  });
}

void CDetectorAreaEntity::UnregisterCustomDetection(CDynamicContainer<CEntity> *cenDetectables) {
  ChangeDetections(*this, cenDetectables, "UnregisterCustomDetection", [this](const Handle<CEntity> &hen) {
    const INDEX iFound = FindHandle(en_eaCustomDetections, hen);
    if (iFound >= 0) en_eaCustomDetections.RemoveAtKeepOrder(iFound);
  });
}

void CDetectorAreaEntity::UpdateCustomCollisionType(void) {
  for (INDEX i = en_eaCustomDetections.Count() - 1; i >= 0; i--) {
    if (!IsUsable(en_eaCustomDetections[i].Get())) en_eaCustomDetections.RemoveAtKeepOrder(i);
  }
  CPrimitiveHull *phu = en_phu.Get();
  if (phu == nullptr) return;
  phu->SetCollisionType(CCollisionCategory(en_eaCustomDetections.Count() > 0 ? "custom_detector" : "ignoreall"));
}
