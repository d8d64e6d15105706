#include "Engine/Model/Instances/ModelDecalHolder.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Graphics/Decals/DecalBatch.h"
#include <algorithm>

CSurfaceDecalHolder::~CSurfaceDecalHolder() { delete sdh_pdh; }

CSurfaceDecalHolder *CModelDecalHolder::FindSurface(INDEX iMeshInstance, INDEX iMeshLOD, INDEX iMeshSurface) const {
  for (INDEX i = 0; i < mdh_csdh.Count(); i++) {
    CSurfaceDecalHolder *psdh = mdh_csdh[i];
    if (psdh != nullptr && psdh->sdh_iMeshInstance == iMeshInstance && psdh->sdh_iMeshLOD == iMeshLOD &&
        psdh->sdh_iMeshSurface == iMeshSurface) {
      return psdh;
    }
  }
  return nullptr;
}

INDEX mdlRemoveInstanceDecal(CModelInstance *pmi, ULONG ulDecalID) {
  if (CODEGUARD_CHECK(pmi == nullptr)) return 0;
  CModelDecalHolder *pmdh = pmi->mi_pmdhDecals;
  if (pmdh == nullptr) return 0;
  INDEX ctRemoved = 0;
  for (INDEX i = 0; i < pmdh->mdh_csdh.Count(); i++) {
    CSurfaceDecalHolder *psdh = pmdh->mdh_csdh[i];
    if (psdh != nullptr && psdh->sdh_pdh != nullptr) {
      ctRemoved += dclRemoveDecalGeometry(&psdh->sdh_pdh->dh_cdtbBatches, ulDecalID);
    }
  }
  pmdh->mdh_ctTriangles = std::max<INDEX>(0, pmdh->mdh_ctTriangles - ctRemoved);
  return ctRemoved;
}
