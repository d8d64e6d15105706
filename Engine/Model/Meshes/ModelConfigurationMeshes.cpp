#include "Engine/Model/Instances/ModelInstance.h"

void CModelConfiguration::AddMesh(CMesh *pmesh) {
  CMeshInstance &mshi = mc_amshMeshes.Push();
  mshi = CMeshInstance();
  mshi.mshi_spMesh = pmesh;
  mshi.mshi_idName = IDENT("Unnamed");
}

CMesh *CModelConfiguration::GetMesh(INDEX iMesh) const {
  if (iMesh < 0 || iMesh >= mc_amshMeshes.Count()) return nullptr;
  // Reading the reference moves it to a reloaded mesh's successor.
  return mc_amshMeshes[iMesh].mshi_spMesh.Get();
}
