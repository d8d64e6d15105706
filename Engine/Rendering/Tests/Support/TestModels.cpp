#include "Engine/Rendering/Tests/Support/TestModels.h"
#include "Engine/Files/Modules/ModuleFiles.h"
#include "Engine/Graphics/Buffers/GfxLeasing.h"
#include "Engine/Graphics/Shader/Utility/BlurPrograms.h"
#include "Engine/Graphics/Shader/Utility/DefaultShader.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Rendering/ProgramServices/DepthShaderService.h"
#include "Engine/Rendering/ProgramServices/ProgramServiceStops.h"
#include "Shaders/ShaderSourcesModule.h"
#include "Shaders/Standard/StandardShader.h"
#include "Shaders/Standard/StandardShaderArgs.h"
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

// An octree over the level's triangles: each triangle goes down to the
// child whose cube holds its centre while its box fits that child's cube
// loosened by half; nodes come before their children.
struct STmOctree {
  const STmLevel &to_tml;
  CTriangleClassifier &to_tc;
  INDEX to_ctMaxDepth;

  void Build(INDEX iNode, const Vector3f &vCenter, FLOAT fHalf, const std::vector<INDEX> &aiTriangles, INDEX iDepth) {
    std::vector<INDEX> aiOwn, aaiChild[8];
    for (INDEX iTriangle : aiTriangles) {
      Box3f box = Box3f::Empty();
      Vector3f vSum(0, 0, 0);
      for (INDEX k = 0; k < 3; k++) {
        const Vector3f &v = to_tml.tml_avPositions[to_tml.tml_auwIndices[iTriangle * 3 + k]];
        box.Include(v);
        vSum = vSum + v;
      }
      const Vector3f vMid = vSum * (1.0f / 3.0f);
      const INDEX iChild = (vMid.x >= vCenter.x ? 1 : 0) | (vMid.y >= vCenter.y ? 2 : 0) | (vMid.z >= vCenter.z ? 4 : 0);
      const Vector3f vChild = ChildCenter(vCenter, fHalf, iChild);
      const FLOAT fLoose = fHalf * 0.75f;
      const BOOL bFits = box.x0 >= vChild.x - fLoose && box.x1 <= vChild.x + fLoose && box.y0 >= vChild.y - fLoose &&
                         box.y1 <= vChild.y + fLoose && box.z0 >= vChild.z - fLoose && box.z1 <= vChild.z + fLoose;
      if (iDepth < to_ctMaxDepth && bFits) {
        aaiChild[iChild].push_back(iTriangle);
      } else {
        aiOwn.push_back(iTriangle);
      }
    }
    {
      CTCNode &tcn = to_tc.tc_atcnNodes[iNode];
      tcn.tcn_iOffset = to_tc.tc_auwClassifiedPolygons.Count();
      tcn.tcn_iSize = (INDEX)aiOwn.size() * 3;
    }
    for (INDEX iTriangle : aiOwn) {
      for (INDEX k = 0; k < 3; k++) to_tc.tc_auwClassifiedPolygons.Push(to_tml.tml_auwIndices[iTriangle * 3 + k]);
    }
    for (INDEX iChild = 0; iChild < 8; iChild++) {
      if (aaiChild[iChild].empty()) continue;
      const INDEX iNew = to_tc.tc_atcnNodes.Count();
      CTCNode &tcnChild = to_tc.tc_atcnNodes.Push();
      const Vector3f vChild = ChildCenter(vCenter, fHalf, iChild);
      tcnChild.tcn_vCenter = vChild;
      tcnChild.tcn_fSize = fHalf * 0.75f;  // the loose cube
      to_tc.tc_atcnNodes[iNode].tcn_aiChild[iChild] = iNew;
      Build(iNew, vChild, fHalf * 0.5f, aaiChild[iChild], iDepth + 1);
    }
  }
  static Vector3f ChildCenter(const Vector3f &vCenter, FLOAT fHalf, INDEX iChild) {
    const FLOAT f = fHalf * 0.5f;
    return Vector3f(vCenter.x + ((iChild & 1) ? f : -f), vCenter.y + ((iChild & 2) ? f : -f),
                    vCenter.z + ((iChild & 4) ? f : -f));
  }
};

}  // namespace

CMesh *tstNewGridMesh(FLOAT fHalf, INDEX ctCells, BOOL bOctree, CShaderPreset *pspMaterial) {
  std::vector<STmLevel> atml(1);
  STmLevel &tml = atml[0];
  const FLOAT fCell = 2.0f * fHalf / ctCells;
  // Shared corners: (ctCells + 1)^2 vertices, two triangles a cell.
  for (INDEX z = 0; z <= ctCells; z++) {
    for (INDEX x = 0; x <= ctCells; x++) {
      tml.tml_avPositions.push_back(Vector3f(-fHalf + x * fCell, 0, fHalf - z * fCell));
      tml.tml_avNormals.push_back(Vector3f(0, 1, 0));
      tml.tml_avTangents.push_back(Vector3f(1, 0, 0));
      tml.tml_avUVs.push_back(Vector2f((FLOAT)x / ctCells, (FLOAT)z / ctCells));
    }
  }
  for (INDEX z = 0; z < ctCells; z++) {
    for (INDEX x = 0; x < ctCells; x++) {
      const UWORD uw0 = (UWORD)(z * (ctCells + 1) + x), uw1 = (UWORD)(uw0 + 1);
      const UWORD uw3 = (UWORD)(uw0 + ctCells + 1), uw2 = (UWORD)(uw3 + 1);
      for (UWORD uw : {uw0, uw1, uw2, uw0, uw2, uw3}) tml.tml_auwIndices.push_back(uw);
    }
  }
  CMesh *pmesh = NewMesh(atml, {1.0e6f}, pspMaterial);
  if (bOctree) {
    CTriangleClassifier &tc = pmesh->GetRenderSurface(0, 0).rms_tcOctTree;
    tc.tc_atcnNodes.Push();
    tc.tc_atcnNodes[0].tcn_vCenter = Vector3f(0, 0, 0);
    tc.tc_atcnNodes[0].tcn_fSize = fHalf * 1.5f;
    std::vector<INDEX> aiAll((size_t)tml.tml_auwIndices.size() / 3);
    for (size_t i = 0; i < aiAll.size(); i++) aiAll[i] = (INDEX)i;
    STmOctree to{tml, tc, 6};
    to.Build(0, Vector3f(0, 0, 0), fHalf, aiAll, 0);
  }
  return pmesh;
}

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

CShaderPreset *tstNewStandardMaterial(COLOR colBase) {
  Ptr<CStandardShader> psh = memNewTypedObject<CStandardShader>(mdTypeOf<CStandardShader>());
  CShaderPreset *psp = new (mdTypeOf<CShaderPreset>()) CShaderPreset;
  psp->sc_ascShaderConfigs.New(1);
  psp->sc_ascShaderConfigs[0].sc_pshShader = psh.Get();
  CStandardShaderArgs *psa = static_cast<CStandardShaderArgs *>(psh->GetDefaultArgs()->Clone());
  psa->sp_colBase.value = colBase;
  psp->sc_ascShaderConfigs[0].sc_pspParams = psa;
  return psp;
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
