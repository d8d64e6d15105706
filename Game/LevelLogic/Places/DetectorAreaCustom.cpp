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
}  // namespace

void CDetectorAreaEntity::RegisterCustomDetection(CDynamicContainer<CEntity> *cenDetectables) {
  const std::unique_ptr<CDynamicContainer<CEntity>> pcenOwned(cenDetectables);
  if (!en_bCustomEventDetectorArea) {
    conError("Macro function RegisterCustomDetection() is called on detector area that is not marked as "
             "\"Custom entity detector\"\n");
    return;
  }
  if (cenDetectables != nullptr) {
    for (INDEX i = 0; i < cenDetectables->Count(); i++) {
      CEntity *pen = (*cenDetectables)[i];
      if (!IsUsable(pen)) continue;
      const Handle<CEntity> hen(pen);
      if (FindHandle(en_eaCustomDetections, hen) < 0) en_eaCustomDetections.Push(hen);
    }
  }
  UpdateCustomCollisionType();
}

void CDetectorAreaEntity::UnregisterCustomDetection(CDynamicContainer<CEntity> *cenDetectables) {
  const std::unique_ptr<CDynamicContainer<CEntity>> pcenOwned(cenDetectables);
  if (!en_bCustomEventDetectorArea) {
    conError("Macro function UnregisterCustomDetection() is called on detector area that is not marked as "
             "\"Custom entity detector\"\n");
    return;
  }
  if (cenDetectables != nullptr) {
    for (INDEX i = 0; i < cenDetectables->Count(); i++) {
      CEntity *pen = (*cenDetectables)[i];
      if (!IsUsable(pen)) continue;
      const INDEX iFound = FindHandle(en_eaCustomDetections, Handle<CEntity>(pen));
      if (iFound >= 0) en_eaCustomDetections.RemoveAtKeepOrder(iFound);
    }
  }
  UpdateCustomCollisionType();
}

void CDetectorAreaEntity::UpdateCustomCollisionType(void) {
  for (INDEX i = en_eaCustomDetections.Count() - 1; i >= 0; i--) {
    if (!IsUsable(en_eaCustomDetections[i].Get())) en_eaCustomDetections.RemoveAtKeepOrder(i);
  }
  CPrimitiveHull *phu = en_phu.Get();
  if (phu == nullptr) return;
  phu->SetCollisionType(CCollisionCategory(en_eaCustomDetections.Count() > 0 ? "custom_detector" : "ignoreall"));
}
