// The positions the navigation mesh builder grows the mesh from.

#include "Game/Rules/WorldInfo/WorldInfoEntity.h"
#include "Game/AI/Navigation/NavigationDomain.h"
#include "Game/AI/Navigation/Mesh/NavigationMesh.h"
#include "Game/AI/Navigation/Mesh/NavMeshMarkerEntity.h"
#include "Game/LevelLogic/Progress/ChapterInfoEntity.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/World/Passes/EntityIterator.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"

namespace {

// Adds the position of each marker it visits. cnm_pavSeeds must be set before the iteration, as
// Visit uses it untested.
class CCollectNavMeshMarkersIterator : public CEntityIterator {
public:
  CStaticStackArray<Vector3f> *cnm_pavSeeds = nullptr;
  void Visit(CEntity *pen) override {
    const CNavMeshMarkerEntity *penMarker = dynamic_cast<CNavMeshMarkerEntity *>(pen);
    if (penMarker != nullptr) cnm_pavSeeds->Push() = penMarker->GetPlacement().v;
  }
};

}  // namespace

// Appends to avSeeds without clearing it: chapters in chain order, then markers. A null pwip is
// looked up from the entity, and if none is found the markers alone give seeds.
void CWorldInfoEntity::CollectNavMeshSeeds(CStaticStackArray<Vector3f> &avSeeds, CWorldInfoProperties *pwip) {
  if (pwip == nullptr) pwip = dynamic_cast<CWorldInfoProperties *>(wldFindEntityProperties(this));
  if (pwip != nullptr) {
    // The main chain as placed; a chain that loops ends at the limit.
    CEntityProperties *pep = pwip->ep_hepFirstChapter.Get();
    for (INDEX ct = 0; pep != nullptr && ct < WORLD_CHAPTER_CHAIN_LIMIT; ct++) {
      avSeeds.Push() = pep->GetAbsolutePlacement().v;
      CChapterInfoProperties *pcip = dynamic_cast<CChapterInfoProperties *>(pep);
      // An entity in the chain that is no chapter still gives its position, but has no successor,
      // so the chain ends there.
      pep = pcip != nullptr ? pcip->ep_hepNextChapter.Get() : nullptr;
    }
  }
  CCollectNavMeshMarkersIterator itMarkers;
  itMarkers.cnm_pavSeeds = &avSeeds;
  wldIterateEntities(itMarkers);
}

// Refills the seeds of the navigation mesh, creating an empty mesh if the domain has none yet. A
// world without a navigation domain is left as it is.
void CWorldInfoEntity::UpdateNavigationSeeds(CWorldInfoProperties *pwip) {
  CWorld *pwo = wldGetCurrentWorld();
  if (CODEGUARD_CHECK(pwo == nullptr)) return;
  CNavigationDomain *pnd = pwo->wo_pndNavigation;
  if (pnd == nullptr) return;
  if (pnd->nd_ptnmTriNavMesh == nullptr) {
    pnd->nd_ptnmTriNavMesh = new (mdTypeOf<CTriangularNavMesh>()) CTriangularNavMesh;
  }
  CStaticStackArray<Vector3f> &avSeeds = pnd->nd_ptnmTriNavMesh->tnm_avStartingPositions;
  // Emptied first, so that a repeated call replaces the seeds instead of doubling them.
  avSeeds.PopAll();
  CollectNavMeshSeeds(avSeeds, pwip);
}
