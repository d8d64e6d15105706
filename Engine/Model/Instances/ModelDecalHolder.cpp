#include "Engine/Model/Instances/ModelDecalHolder.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Graphics/Decals/DecalBatch.h"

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
