// The positions the navigation mesh builder grows the mesh from.

#include "Game/Rules/WorldInfo/WorldInfoEntity.h"
#include "Game/AI/Navigation/Mesh/NavMeshMarkerEntity.h"
#include "Game/LevelLogic/Progress/ChapterInfoEntity.h"
#include "Engine/World/Passes/EntityIterator.h"

namespace {

class CCollectPlayerStartsIterator : public CEntityIterator {
public:
  CStaticStackArray<Vector3f> *cps_pavSeeds = nullptr;
  void Visit(CEntity *pen) override {
    const CChapterInfoEntity *penChapter = dynamic_cast<CChapterInfoEntity *>(pen);
    if (penChapter == nullptr) return;
    for (INDEX i = 0; i < penChapter->en_aqvPlayerStarts.Count(); i++) {
      cps_pavSeeds->Push() = penChapter->en_aqvPlayerStarts[i].v;
    }
  }
};

class CCollectNavMeshMarkersIterator : public CEntityIterator {
public:
  CStaticStackArray<Vector3f> *cnm_pavSeeds = nullptr;
  void Visit(CEntity *pen) override {
    const CNavMeshMarkerEntity *penMarker = dynamic_cast<CNavMeshMarkerEntity *>(pen);
    if (penMarker != nullptr) cnm_pavSeeds->Push() = penMarker->GetPlacement().v;
  }
};

}  // namespace

void CWorldInfoEntity::CollectNavMeshSeeds(CStaticStackArray<Vector3f> &avSeeds) {
  CCollectPlayerStartsIterator itStarts;
  itStarts.cps_pavSeeds = &avSeeds;
  wldIterateEntities(itStarts);
  CCollectNavMeshMarkersIterator itMarkers;
  itMarkers.cnm_pavSeeds = &avSeeds;
  wldIterateEntities(itMarkers);
}
