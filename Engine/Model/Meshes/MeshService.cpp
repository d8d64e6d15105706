/*
 * Registers the mesh file type and the default mesh, and takes both back in reverse order on stop;
 * the file type is handled only while browse information exists.
 */
#include "Engine/Model/Meshes/MeshService.h"
#include "Engine/Files/Resources/ResourceFileType.h"
#include "Engine/Files/Stock/ResourceProxy.h"
#include "Engine/Model/Meshes/Mesh.h"

namespace {
// Shared by start and stop, so that both pass identical strings.
const char *const _astrMeshBrowse[5] = {"CMesh", "Meshes", "*.bmf", "CMesh", "Mesh"};
}  // namespace

void svcStartMesh(void) {
  if (resGetBrowseInfo() != nullptr) {
    resRegisterFileType(_astrMeshBrowse[0], _astrMeshBrowse[1], _astrMeshBrowse[2], _astrMeshBrowse[3], _astrMeshBrowse[4]);
  }
  resRegisterDefaultResource(IDENT("CMesh"), CMesh::CreateDefault);
}

void svcStopMesh(void) {
  resUnregisterDefaultResource(IDENT("CMesh"), CMesh::CreateDefault);
  if (resGetBrowseInfo() != nullptr) {
    resUnregisterFileType(_astrMeshBrowse[0], _astrMeshBrowse[1], _astrMeshBrowse[2], _astrMeshBrowse[3],
                          _astrMeshBrowse[4]);
  }
}
