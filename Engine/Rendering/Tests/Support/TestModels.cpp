#include "Engine/Rendering/Tests/Support/TestModels.h"
#include "Engine/Files/Modules/ModuleFiles.h"
#include "Engine/Graphics/Buffers/GfxLeasing.h"
#include "Engine/Graphics/Shader/Utility/BlurPrograms.h"
#include "Engine/Graphics/Shader/Utility/DefaultShader.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Rendering/ProgramServices/DepthShaderService.h"
#include "Engine/Rendering/ProgramServices/ProgramServiceStops.h"
#include "Shaders/ShaderSourcesModule.h"
#include "Shaders/Standard/StandardShaderService.h"
#include "Engine/Base/Math/Constants.h"
#include "Engine/Graphics/Shader/Materials/ShaderPreset.h"
#include <cmath>
#include <vector>

namespace {

// One level of detail under construction.
struct STmLevel {
  std::vector<Vector3f> tml_avPositions;
  std::vector<Vector3f> tml_avNormals;
  std::vector<Vector3f> tml_avTangents;  // along U, handedness +1
  std::vector<Vector2f> tml_avUVs;
  std::vector<UWORD> tml_auwIndices;

  // A quad of the four corners (counter-clockwise seen from the normal).
  void Quad(const Vector3f &v0, const Vector3f &v1, const Vector3f &v2, const Vector3f &v3, const Vector3f &vNormal) {
    const UWORD uwFirst = (UWORD)tml_avPositions.size();
    const Vector3f av[4] = {v0, v1, v2, v3};
    const Vector2f avUV[4] = {Vector2f(0, 0), Vector2f(1, 0), Vector2f(1, 1), Vector2f(0, 1)};
    Vector3f vTangent = v1 - v0;
    const FLOAT fLength = Length(vTangent);
    vTangent = fLength > 0.0f ? vTangent * (1.0f / fLength) : Vector3f(1, 0, 0);
    for (INDEX i = 0; i < 4; i++) {
      tml_avPositions.push_back(av[i]);
      tml_avNormals.push_back(vNormal);
      tml_avTangents.push_back(vTangent);
      tml_avUVs.push_back(avUV[i]);
    }
    for (UWORD uw : {0, 1, 2, 0, 2, 3}) tml_auwIndices.push_back((UWORD)(uwFirst + uw));
  }
  Box3f Bounds(void) const {
    Box3f box = Box3f::Empty();
    for (const Vector3f &v : tml_avPositions) box.Include(v);
    return box;
  }
};

// A mesh of the levels; each level's surface takes the material and is also
// the level's combined surface.
CMesh *NewMesh(const std::vector<STmLevel> &atml, const std::vector<FLOAT> &afMaxDistances, CShaderPreset *psp) {
  CMesh *pmesh = mdlNewMesh();
  const INDEX ctLevels = (INDEX)atml.size();
  pmesh->NewLODs(ctLevels);
  Box3f boxAll = Box3f::Empty();
  for (INDEX iLevel = 0; iLevel < ctLevels; iLevel++) {
    const STmLevel &tml = atml[iLevel];
    const Box3f box = tml.Bounds();
    boxAll.Include(box);
    pmesh->NewSurfaces(iLevel, 1, afMaxDistances[iLevel], box);
    const INDEX ctVertices = (INDEX)tml.tml_avPositions.size();
    const INDEX ctTriangles = (INDEX)tml.tml_auwIndices.size() / 3;
    // Positions, normals, UVs and tangents one after the other in one buffer.
    std::vector<FLOAT> afVertices;
    for (const Vector3f &v : tml.tml_avPositions) afVertices.insert(afVertices.end(), {v.x, v.y, v.z});
    for (const Vector3f &v : tml.tml_avNormals) afVertices.insert(afVertices.end(), {v.x, v.y, v.z});
    for (const Vector2f &v : tml.tml_avUVs) afVertices.insert(afVertices.end(), {v.x, v.y});
    for (const Vector3f &v : tml.tml_avTangents) afVertices.insert(afVertices.end(), {v.x, v.y, v.z, 1.0f});
    const INDEX iIndices = pmesh->AddIndexBuffer(GFX_UWORD, tml.tml_auwIndices.data(), ctTriangles * 6);
    const INDEX iVertices = pmesh->AddVertexBuffer(afVertices.data(), (SLONG)(afVertices.size() * sizeof(FLOAT)));
    CRenderMeshSurface &rms = pmesh->GetRenderSurface(iLevel, 0);
    rms.rms_ctTriangles = ctTriangles;
    rms.rms_ctVertices = ctVertices;
    rms.rms_rmepIndices.Set(RMET_UWORD, iIndices, 0);
    rms.rms_rmepPositions.Set(RMET_FLOAT3, iVertices, 0);
    rms.rms_rmepNormals.Set(RMET_FLOAT3, iVertices, ctVertices * 12);
    rms.rms_rmepTangents.Set(RMET_FLOAT4, iVertices, ctVertices * 32);
    // The same coordinates serve the material and a model group's light atlas.
    rms.rms_ctUVMaps = 2;
    rms.rms_aidUVMapIDs[0] = IDENT("Default");
    rms.rms_armepUVMaps[0].Set(RMET_FLOAT2, iVertices, ctVertices * 24);
    rms.rms_aidUVMapIDs[1] = IDENT("Shadow");
    rms.rms_armepUVMaps[1].Set(RMET_FLOAT2, iVertices, ctVertices * 24);
    rms.rms_ulFlags = (MeshSurfaceFlags)(rms.rms_ulFlags | RMSF_COMBINED);
    rms.SetShaderPreset(psp, nullptr);
    CRenderMesh &rm = *pmesh->GetRenderMesh();
    CCombinedMeshSurface &cms = rm.rm_aMeshLODs[iLevel].rml_rmepShadows;
    cms.cms_ctTriangles = ctTriangles;
    cms.cms_ctUsedVertices = ctVertices;
    cms.cms_rmepIndices.Set(RMET_UWORD, iIndices, 0);
    cms.cms_rmepPositions.Set(RMET_FLOAT3, iVertices, 0);
    cms.cms_pvbIndex = rm.rm_avbIndexBuffers[iIndices].vbh_vb;
  }
  CRenderMesh &rm = *pmesh->GetRenderMesh();
  rm.rm_fMaxDistance = afMaxDistances.back();
  rm.rm_fFadeLength = 0.0f;
  for (INDEX iLevel = 0; iLevel < ctLevels; iLevel++) rm.rm_aMeshLODs[iLevel].UpdateFlags();
  pmesh->Finish();
  return pmesh;
}

void AddBox(STmLevel &tml, const Vector3f &v0, const Vector3f &v1) {
  const FLOAT x0 = v0.x, y0 = v0.y, z0 = v0.z, x1 = v1.x, y1 = v1.y, z1 = v1.z;
  tml.Quad(Vector3f(x0, y0, z1), Vector3f(x1, y0, z1), Vector3f(x1, y1, z1), Vector3f(x0, y1, z1), Vector3f(0, 0, 1));
  tml.Quad(Vector3f(x1, y0, z0), Vector3f(x0, y0, z0), Vector3f(x0, y1, z0), Vector3f(x1, y1, z0), Vector3f(0, 0, -1));
  tml.Quad(Vector3f(x1, y0, z1), Vector3f(x1, y0, z0), Vector3f(x1, y1, z0), Vector3f(x1, y1, z1), Vector3f(1, 0, 0));
  tml.Quad(Vector3f(x0, y0, z0), Vector3f(x0, y0, z1), Vector3f(x0, y1, z1), Vector3f(x0, y1, z0), Vector3f(-1, 0, 0));
  tml.Quad(Vector3f(x0, y1, z1), Vector3f(x1, y1, z1), Vector3f(x1, y1, z0), Vector3f(x0, y1, z0), Vector3f(0, 1, 0));
  tml.Quad(Vector3f(x0, y0, z0), Vector3f(x1, y0, z0), Vector3f(x1, y0, z1), Vector3f(x0, y0, z1), Vector3f(0, -1, 0));
}

void AddColumn(STmLevel &tml, FLOAT fRadius, FLOAT fHeight, INDEX ctSides) {
  for (INDEX i = 0; i < ctSides; i++) {
    const FLOAT fA0 = 2.0f * MTH_PI * i / ctSides, fA1 = 2.0f * MTH_PI * (i + 1) / ctSides;
    const FLOAT fMid = (fA0 + fA1) * 0.5f;
    const Vector3f v0(std::sin(fA0) * fRadius, 0, std::cos(fA0) * fRadius);
    const Vector3f v1(std::sin(fA1) * fRadius, 0, std::cos(fA1) * fRadius);
    tml.Quad(v0, v1, v1 + Vector3f(0, fHeight, 0), v0 + Vector3f(0, fHeight, 0),
             Vector3f(std::sin(fMid), 0, std::cos(fMid)));
    // The top as a fan of triangles folded into degenerate quads.
    const Vector3f vTop(0, fHeight, 0);
    tml.Quad(vTop, v0 + Vector3f(0, fHeight, 0), v1 + Vector3f(0, fHeight, 0), vTop, Vector3f(0, 1, 0));
  }
}

}  // namespace

CMesh *tstNewBoxMesh(const Vector3f &vHalf, CShaderPreset *pspMaterial) {
  std::vector<STmLevel> atml(1);
  AddBox(atml[0], Vector3f(-vHalf.x, 0, -vHalf.z), Vector3f(vHalf.x, 2 * vHalf.y, vHalf.z));
  return NewMesh(atml, {1.0e6f}, pspMaterial);
}

CMesh *tstNewFloorMesh(FLOAT fHalf, CShaderPreset *pspMaterial) {
  std::vector<STmLevel> atml(1);
  atml[0].Quad(Vector3f(-fHalf, 0, fHalf), Vector3f(fHalf, 0, fHalf), Vector3f(fHalf, 0, -fHalf),
               Vector3f(-fHalf, 0, -fHalf), Vector3f(0, 1, 0));
  return NewMesh(atml, {1.0e6f}, pspMaterial);
}

CMesh *tstNewColumnMesh(FLOAT fRadius, FLOAT fHeight, FLOAT fNearDistance, CShaderPreset *pspMaterial) {
  std::vector<STmLevel> atml(2);
  AddColumn(atml[0], fRadius, fHeight, 24);
  AddColumn(atml[1], fRadius, fHeight, 6);
  return NewMesh(atml, {fNearDistance, 1.0e6f}, pspMaterial);
}

CMesh *tstNewColumnMeshOfSides(FLOAT fRadius, FLOAT fHeight, INDEX ctSides, CShaderPreset *pspMaterial) {
  std::vector<STmLevel> atml(1);
  AddColumn(atml[0], fRadius, fHeight, ctSides);
  return NewMesh(atml, {1.0e6f}, pspMaterial);
}

CModelConfiguration *tstNewModelConfiguration(CMesh *pmesh, FLOAT fMaxDistance) {
  CModelConfiguration *pmc = CModelConfiguration::CreateObject();
  pmc->AddMesh(pmesh);
  const Box3f box = pmesh->GetRenderMesh()->GetBoundingBox();
  pmc->SetBoundingBox(box);
  pmc->mc_fMaxDistance = fMaxDistance;
  pmc->mc_fFadeOutStart = fMaxDistance;
  pmc->mc_fFadeOutEnd = fMaxDistance;
  return pmc;
}

void tstStartModelDrawing(void) {
  mdDeclareModuleBlocks("Engine");
  mdDeclareModuleBlocks("Shaders");
  shaRegisterShaderSources();
  shaSetupStandardShaderPrograms();
  renStartDepthShaderService();
  // Model groups draw their batches with the engine's default shader.
  modCreateEngineModuleFile();
  svcStartDefaultShader();
  svcStartBlurShader();
  gfxStartVertexBufferPool();
}

void tstStopModelDrawing(void) {
  gfxStopVertexBufferPool();
  svcStopBlurShader();
  svcStopDefaultShader();
  renStopDepthShaderService();
  shaReleaseStandardShaderPrograms();
}
