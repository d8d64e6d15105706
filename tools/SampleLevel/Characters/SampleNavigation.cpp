/*
 * Supplies the floor and the seed for the navigation mesh, then has the world's navigation domain
 * build it. The floor's model and the seed marker must be in use in the world before
 * smpBuildNavigationMesh is called, since the mesh grows from them. Errors are left in the
 * exception context, so callers have to look there after the floor and the build.
 */
#include "tools/SampleLevel/Characters/SampleNavigation.h"
#include "tools/SampleLevel/Core/SampleMeshModels.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Model/Meshes/Mesh.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Physics/Tests/Support/MeshTestSupport.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "Game/AI/Navigation/Mesh/NavigationMesh.h"
#include "Game/AI/Navigation/Mesh/NavMeshMarkerEntity.h"
#include "Game/AI/Navigation/NavigationDomain.h"
#include <vector>

// Quads along each side of the floor: a few big ones are enough for a flat
// floor, and keep the level's file small.
static constexpr INDEX SMP_NAV_FLOOR_QUADS = 10;

CModelConfiguration *smpNewNavigationFloorModel(CExceptionContext &ec, CResourceFile *prf) {
  std::vector<Vector3f> av;
  std::vector<SMeshTestTriangle> att;
  // The sizes passed are half sides: 10 quads across 100 m make each quad 10 m wide.
  phytMakeFloor(SMP_NAV_FLOOR_QUADS, SMP_NAV_FLOOR_QUADS, SMP_NAV_FLOOR_HALF, SMP_NAV_FLOOR_HALF, 0.0f, av, att);
  CCollisionMesh *pcm = phytBuildCollisionMesh_t(ec, av, att);
  // It lies on the floor's top, so a bullet may meet it first: it is of the
  // floor's hit material.
  if (pcm != nullptr) {
    for (INDEX i = 0; i < pcm->cm_acmsSurfaces.Count(); i++) pcm->cm_acmsSurfaces[i].cms_pmaAttributes = smpHitMaterial(prf);
  }
  // A refused collision mesh is passed on as null, with the reason already in the context.
  return smpNewCollisionMeshModel(prf, pcm);
}

CNavMeshMarkerEntity *smpAddNavMeshMarker(CWorld *pwo, ULONG ulID, const Vector3f &vPosition) {
  CNavMeshMarkerProperties *pep = new (mdTypeOf<CNavMeshMarkerProperties>()) CNavMeshMarkerProperties;
  pep->ep_strName = "NavigationSeed";
  pep->SetPlacement(QuatVect(Quaternion::Identity(), vPosition));
  CNavMeshMarkerEntity *pen = new (mdTypeOf<CNavMeshMarkerEntity>()) CNavMeshMarkerEntity;
  pen->en_ulEntityID = ulID;
  pen->en_strName = "NavigationSeed";
  // The world gets the same ID as the marker before wldAddEntity, which isn't given one.
  pwo->wo_ulEntityID = ulID;
  wldAddEntity(pen);
  pen->OnCreate(pep);
  obDeleteObject(pep);
  return pen;
}

void smpBuildNavigationMesh(CExceptionContext &ec, CWorld *pwo) {
  CNavigationDomain *pnd = pwo->wo_pndNavigation;
  // Without a domain there is nothing to build on, so the error is set and the rebuild is skipped.
  if (pnd == nullptr) {
    ec.SetErrorF("The world has no navigation domain");
    return;
  }
  pnd->RebuildNavMesh(FALSE);
  // The rebuild's success is judged by what it leaves behind: a mesh that is absent and one that
  // is empty count as the same error.
  if (pnd->nd_ptnmTriNavMesh == nullptr || pnd->nd_ptnmTriNavMesh->IsEmpty()) {
    ec.SetErrorF("The navigation mesh came out empty");
  }
}
