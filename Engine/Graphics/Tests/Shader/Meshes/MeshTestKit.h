#pragma once
// A small skinnable mesh, materials of recording shaders and the precache
// records that draw them, for the mesh renderer's tests. Every draw a
// recording shader makes is captured with the draw state it saw.

#include "Engine/Graphics/Shader/Materials/ShaderPreset.h"
#include "Engine/Graphics/Shader/Meshes/MeshRendering.h"
#include "Engine/Graphics/Shader/Render/DrawState.h"
#include "Engine/Graphics/Tests/Shader/Render/RenderTestKit.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Meshes/Mesh.h"
#include "Engine/Model/Precache/PrecacheDrawState.h"
#include "Engine/Model/Precache/PrecacheTables.h"
#include <vector>

// The quad's layout in its one vertex buffer: positions, normals, tangents,
// bone weights, bone indices, UVs; every element keeps a processor copy.
#define MTK_VERTICES 4
#define MTK_TRIANGLES 2
#define MTK_NORMALS_OFFSET (MTK_VERTICES * 12)
#define MTK_TANGENTS_OFFSET (MTK_VERTICES * 24)
#define MTK_WEIGHTS_OFFSET (MTK_VERTICES * 40)
#define MTK_INDICES_OFFSET (MTK_VERTICES * 44)
#define MTK_UVS_OFFSET (MTK_VERTICES * 48)
#define MTK_VERTEX_BYTES (MTK_VERTICES * 56)

// What one draw of a recording shader saw.
struct SMtkDraw {
  SShaderStream md_assStreams[SHA_CHANNEL_COUNT];
  INDEX md_ctPrimitives = 0;
  INDEX md_ctBones = 0;
  BOOL md_bPalette = FALSE;
  const CShaderArgs *md_psa = nullptr;
  IDENT md_idSurface;     // the mesh surface being drawn
};

// A recording device and view current, a recording default shader, and the
// precache cleared with the renderer's state at the renderers' defaults.
class CMtkScene {
public:
  CRtkScene ms_rs;
  SPrecacheSettings ms_psSaved = mdl_psPrecacheSettings;
  std::vector<SMtkDraw> ms_amdDraws;
  CMtkScene();
  ~CMtkScene();
  // A shader whose every draw is captured.
  Ptr<CRtkShader> NewShader(void);
  // Draws model records 1.. with the root record 1 (as the renderers do).
  void DrawAll(void);
};

// The quad as a mesh with one surface (no material).
CMesh *mtkNewQuadMesh(void);
// A material of ctLayers layers of the shader with its own arguments each.
CShaderPreset *mtkNewMaterial(CShader *psh, INDEX ctLayers, INDEX iMaxBones = MTR_MAXBONEMATRICES);
// A model record of the mesh's LOD 0 whose surfaces have the material,
// deformed with ctBones bones (identity matrices) when ctBones > 0.
INDEX mtkPrecacheModel(CModelInstance *pmi, CMesh *pmesh, CShaderPreset *pspMaterial, INDEX ctBones = 0);
// The first surface record of a model record, and its index.
SPrecachedSurface &mtkSurfaceOf(INDEX iModel);
INDEX mtkSurfaceIndexOf(INDEX iModel);
