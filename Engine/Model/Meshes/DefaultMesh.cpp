// The default mesh: a unit cube centred on the origin with the default
// material, drawn where a mesh is missing.

#include "Engine/Model/Meshes/Mesh.h"
#include "Engine/Files/Stock/ResourceProxy.h"
#include "Engine/Graphics/Shader/Materials/ShaderPreset.h"

namespace {

// Six faces of four corners: the eight corners of the cube are not shared, because each face needs
// its own normal and texture coordinates.
constexpr INDEX DM_VERTICES = 24;
constexpr INDEX DM_TRIANGLES = 12;

// Each row half of six indices stays within one face's four vertices, the first using 0 to 3. The
// order makes the cross product of every triangle's edges point outward: 2, 0, 1 gives -X,
// agreeing with that face's normal.
constexpr UWORD _auwCubeIndices[DM_TRIANGLES * 3] = {
  2, 0, 1, 2, 1, 3, 5, 4, 6, 5, 6, 7, 8, 9, 10, 8, 10, 11,
  14, 12, 13, 14, 13, 15, 18, 16, 17, 18, 17, 19, 20, 21, 22, 20, 22, 23,
};

// Faces -X, -Y, -Z, +Y, +Z, +X, four corners each.
constexpr FLOAT _afCubePositions[DM_VERTICES][3] = {
  {-.5f, .5f, .5f}, {-.5f, .5f, -.5f}, {-.5f, -.5f, .5f}, {-.5f, -.5f, -.5f},
  {-.5f, -.5f, -.5f}, {-.5f, -.5f, .5f}, {.5f, -.5f, -.5f}, {.5f, -.5f, .5f},
  {-.5f, -.5f, -.5f}, {-.5f, .5f, -.5f}, {.5f, .5f, -.5f}, {.5f, -.5f, -.5f},
  {.5f, .5f, .5f}, {.5f, .5f, -.5f}, {-.5f, .5f, .5f}, {-.5f, .5f, -.5f},
  {.5f, -.5f, .5f}, {.5f, .5f, .5f}, {-.5f, -.5f, .5f}, {-.5f, .5f, .5f},
  {.5f, -.5f, .5f}, {.5f, -.5f, -.5f}, {.5f, .5f, -.5f}, {.5f, .5f, .5f},
};
// In the face order of the positions, so vertex i takes entry i / 4: vertex 13 takes entry 3, +Y.
constexpr FLOAT _afFaceNormals[6][3] = {{-1, 0, 0}, {0, -1, 0}, {0, 0, -1}, {0, 1, 0}, {0, 0, 1}, {1, 0, 0}};
constexpr FLOAT _afCubeUVs[DM_VERTICES][2] = {
  {1, 0}, {0, 0}, {1, 1}, {0, 1}, {1, 0}, {1, 1}, {0, 0}, {0, 1}, {1, 1}, {1, 0}, {0, 0}, {0, 1},
  {1, 1}, {1, 0}, {0, 1}, {0, 0}, {1, 1}, {1, 0}, {0, 1}, {0, 0}, {0, 1}, {1, 1}, {1, 0}, {0, 0},
};

// Positions, normals and texture coordinates one after the other.
constexpr ULONG DM_NORMALS_OFFSET = DM_VERTICES * 12;
// Per vertex, 12 bytes of position, 12 of normal and 8 of texture coordinates: normals start at
// byte 288, these at 576, and the whole takes 768.
constexpr ULONG DM_UVS_OFFSET = DM_VERTICES * 24;
constexpr SLONG DM_VERTEX_BYTES = DM_VERTICES * 32;
static_assert(DM_VERTEX_BYTES == 768);

}  // namespace

CResource *CMesh::CreateDefault(void) {
  CMesh *pmesh = mdlNewMesh();
  const Box3f boxCube(-0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f);
  pmesh->NewLODs(1);
  // Close to the largest FLOAT, so the single level holds at any practical distance.
  pmesh->msh_prmRender->rm_fMaxDistance = 3.0e38f;
  pmesh->NewSurfaces(0, 1, 3.0e38f, boxCube);

  FLOAT afVertices[DM_VERTEX_BYTES / sizeof(FLOAT)];
  for (INDEX i = 0; i < DM_VERTICES; i++) {
    for (INDEX j = 0; j < 3; j++) {
      afVertices[i * 3 + j] = _afCubePositions[i][j];
      // The offsets are in bytes and the array in floats, hence the division by 4: normals begin
      // at element 72 and texture coordinates at 144.
      afVertices[DM_NORMALS_OFFSET / 4 + i * 3 + j] = _afFaceNormals[i / 4][j];
    }
    afVertices[DM_UVS_OFFSET / 4 + i * 2] = _afCubeUVs[i][0];
    afVertices[DM_UVS_OFFSET / 4 + i * 2 + 1] = _afCubeUVs[i][1];
  }
  const INDEX iIndices = pmesh->AddIndexBuffer(GFX_UWORD, _auwCubeIndices, sizeof(_auwCubeIndices));
  const INDEX iVertices = pmesh->AddVertexBuffer(afVertices, DM_VERTEX_BYTES);

  CRenderMeshSurface &rms = pmesh->GetRenderSurface(0, 0);
  rms.rms_ctTriangles = DM_TRIANGLES;
  rms.rms_ctVertices = DM_VERTICES;
  rms.rms_ctUVMaps = 1;
  CRenderMeshElementPath rmep;
  rmep.Set(RMET_UWORD, iIndices, 0);
  rms.SetElementPath(RMSK_INDICES, rmep, 0, IDENT());
  rmep.Set(RMET_FLOAT3, iVertices, 0);
  rms.SetElementPath(RMSK_POSITIONS, rmep, 0, IDENT());
  rmep.Set(RMET_FLOAT3, iVertices, DM_NORMALS_OFFSET);
  rms.SetElementPath(RMSK_NORMALS, rmep, 0, IDENT());
  rmep.Set(RMET_FLOAT2, iVertices, DM_UVS_OFFSET);
  rms.SetElementPath(RMSK_UVMAP, rmep, 0, IDENT("Default"));

  CResource *presPreset = resGetDefaultResourceForType(IDENT("CShaderPreset"));
  // Gives null for a resource of another class as well as for none; the surface then gets a null
  // preset.
  CShaderPreset *psp = dynamic_cast<CShaderPreset *>(presPreset);
  rms.SetShaderPreset(psp, nullptr);
  if (psp == nullptr && presPreset != nullptr) {
    // Not a preset: nothing else holds it.
    CSmartObject::AddReference(presPreset);
    CSmartObject::RemoveReference(presPreset);
  }
  pmesh->Finish();
  return pmesh;
}
