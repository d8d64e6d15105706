/*
 * Makes small meshes, a material and a model configuration in code, and starts and stops the
 * services that drawing them needs. The mesh makers fill one build level per level of detail and
 * hand the levels to mdlBuildMesh with one distance and one material list. The grid mesh can also
 * get an octree, built recursively from the same index list once the mesh exists. A mesh then goes
 * into a configuration, which takes its bounding box from it.
 */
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
#include "Engine/Model/Meshes/MeshBuilder.h"
#include "Engine/Graphics/Shader/Materials/ShaderPreset.h"
#include <vector>

namespace {

// An octree over the level's triangles: each triangle goes down to the
// child whose cube holds its centre while its box fits that child's cube
// loosened by half; nodes come before their children.
struct STmOctree {
  // Both references must stay valid for the whole recursion: triangles are read from the build
  // surface, while nodes and indices are appended to the classifier.
  const CMeshBuildSurface &to_mbs;
  CTriangleClassifier &to_tc;
  INDEX to_ctMaxDepth;

  // Sorts the triangles into those the node keeps and those for its eight children, writes the
  // node's own as one run of indices, then recurses. The caller must have pushed node iNode and
  // set its centre and size. An empty triangle list gives a node of size 0.
  void Build(INDEX iNode, const Vector3f &vCenter, FLOAT fHalf, const std::vector<INDEX> &aiTriangles, INDEX iDepth) {
    std::vector<INDEX> aiOwn, aaiChild[8];
    for (INDEX iTriangle : aiTriangles) {
      Box3f box = Box3f::Empty();
      Vector3f vSum(0, 0, 0);
      for (INDEX k = 0; k < 3; k++) {
        const Vector3f &v = to_mbs.mbs_avPositions[to_mbs.mbs_auwIndices[iTriangle * 3 + k]];
        box.Include(v);
        vSum = vSum + v;
      }
      const Vector3f vMid = vSum * (1.0f / 3.0f);
      // One bit per axis, set on the upper side: a centre above the node's in x and z but below it
      // in y gives 1 | 4 = 5. A centre exactly on the dividing plane goes to the upper child.
      const INDEX iChild = (vMid.x >= vCenter.x ? 1 : 0) | (vMid.y >= vCenter.y ? 2 : 0) | (vMid.z >= vCenter.z ? 4 : 0);
      const Vector3f vChild = ChildCenter(vCenter, fHalf, iChild);
      // The child's half size is fHalf * 0.5, and half as much again makes 0.75. With fHalf 8
      // around the origin, the upper child is centred at 4 and accepts boxes from -2 to 10, so a
      // small triangle across the dividing plane can still go down.
      const FLOAT fLoose = fHalf * 0.75f;
      const BOOL bFits = box.x0 >= vChild.x - fLoose && box.x1 <= vChild.x + fLoose && box.y0 >= vChild.y - fLoose &&
                         box.y1 <= vChild.y + fLoose && box.z0 >= vChild.z - fLoose && box.z1 <= vChild.z + fLoose;
      // At the depth limit the node keeps whatever is left, which ends the recursion even for
      // triangles that would fit a smaller cube.
      if (iDepth < to_ctMaxDepth && bFits) {
        aaiChild[iChild].push_back(iTriangle);
      } else {
        aiOwn.push_back(iTriangle);
      }
    }
    {
      // Offset and size count indices, not triangles, and the offset has to be read before the
      // pushes below. The block ends the reference before child nodes are added to the same array.
      CTCNode &tcn = to_tc.tc_atcnNodes[iNode];
      tcn.tcn_iOffset = to_tc.tc_auwClassifiedPolygons.Count();
      tcn.tcn_iSize = (INDEX)aiOwn.size() * 3;
    }
    for (INDEX iTriangle : aiOwn) {
      for (INDEX k = 0; k < 3; k++) to_tc.tc_auwClassifiedPolygons.Push(to_mbs.mbs_auwIndices[iTriangle * 3 + k]);
    }
    for (INDEX iChild = 0; iChild < 8; iChild++) {
      if (aaiChild[iChild].empty()) continue;
      const INDEX iNew = to_tc.tc_atcnNodes.Count();
      CTCNode &tcnChild = to_tc.tc_atcnNodes.Push();
      const Vector3f vChild = ChildCenter(vCenter, fHalf, iChild);
      tcnChild.tcn_vCenter = vChild;
      tcnChild.tcn_fSize = fHalf * 0.75f;  // the loose cube
      // The parent is looked up again by index, because the push above may have moved the nodes.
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
  std::vector<CMeshBuildLevel> ambl(1);
  CMeshBuildSurface &mbs = ambl[0].GetSurface();
  // ctCells must be at least 1, as it divides here and in the UVs.
  const FLOAT fCell = 2.0f * fHalf / ctCells;
  // Shared corners: (ctCells + 1)^2 vertices, two triangles a cell.
  for (INDEX z = 0; z <= ctCells; z++) {
    for (INDEX x = 0; x <= ctCells; x++) {
      mbs.mbs_avPositions.push_back(Vector3f(-fHalf + x * fCell, 0, fHalf - z * fCell));
      mbs.mbs_avNormals.push_back(Vector3f(0, 1, 0));
      mbs.mbs_avTangents.push_back(Vector4f(1, 0, 0, 1));
      mbs.mbs_avUVs.push_back(Vector2f((FLOAT)x / ctCells, (FLOAT)z / ctCells));
    }
  }
  for (INDEX z = 0; z < ctCells; z++) {
    for (INDEX x = 0; x < ctCells; x++) {
      // Indices have 16 bits, so (ctCells + 1)^2 may not exceed 65536, which allows at most 255
      // cells a side. With 8 cells a row has 9 vertices, and the cell at x = 2, z = 1 has the
      // corners 11, 12, 21 and 20.
      const UWORD uw0 = (UWORD)(z * (ctCells + 1) + x), uw1 = (UWORD)(uw0 + 1);
      const UWORD uw3 = (UWORD)(uw0 + ctCells + 1), uw2 = (UWORD)(uw3 + 1);
      // Rows advance towards -z, so this order runs counterclockwise seen from above and the
      // triangles face +y like their normals.
      for (UWORD uw : {uw0, uw1, uw2, uw0, uw2, uw3}) mbs.mbs_auwIndices.push_back(uw);
    }
  }
  CMesh *pmesh = mdlBuildMesh(ambl, {1.0e6f}, {pspMaterial});
  if (bOctree) {
    CTriangleClassifier &tc = pmesh->GetRenderSurface(0, 0).rms_tcOctTree;
    tc.tc_atcnNodes.Push();
    tc.tc_atcnNodes[0].tcn_vCenter = Vector3f(0, 0, 0);
    // The root is loosened by half too, in line with the sizes Build gives the children.
    tc.tc_atcnNodes[0].tcn_fSize = fHalf * 1.5f;
    std::vector<INDEX> aiAll((size_t)mbs.mbs_auwIndices.size() / 3);
    for (size_t i = 0; i < aiAll.size(); i++) aiAll[i] = (INDEX)i;
    // Depth limit 6: the smallest cubes have a half size of fHalf / 64 before loosening.
    STmOctree to{mbs, tc, 6};
    to.Build(0, Vector3f(0, 0, 0), fHalf, aiAll, 0);
  }
  return pmesh;
}

CMesh *tstNewBoxMesh(const Vector3f &vHalf, CShaderPreset *pspMaterial) {
  std::vector<CMeshBuildLevel> ambl(1);
  // The base stays at y = 0, so half sizes (1, 1, 1) give a box from (-1, 0, -1) to (1, 2, 1).
  ambl[0].AddBox(Vector3f(-vHalf.x, 0, -vHalf.z), Vector3f(vHalf.x, 2 * vHalf.y, vHalf.z));
  return mdlBuildMesh(ambl, {1.0e6f}, {pspMaterial});
}

CMesh *tstNewFloorMesh(FLOAT fHalf, CShaderPreset *pspMaterial) {
  std::vector<CMeshBuildLevel> ambl(1);
  ambl[0].AddQuad(Vector3f(-fHalf, 0, fHalf), Vector3f(fHalf, 0, fHalf), Vector3f(fHalf, 0, -fHalf),
                  Vector3f(-fHalf, 0, -fHalf), Vector3f(0, 1, 0));
  return mdlBuildMesh(ambl, {1.0e6f}, {pspMaterial});
}

CMesh *tstNewColumnMesh(FLOAT fRadius, FLOAT fHeight, FLOAT fNearDistance, CShaderPreset *pspMaterial) {
  std::vector<CMeshBuildLevel> ambl(2);
  ambl[0].AddColumn(fRadius, fHeight, 24);
  ambl[1].AddColumn(fRadius, fHeight, 6);
  // The distances go with the levels by position, so the finer column must come first.
  return mdlBuildMesh(ambl, {fNearDistance, 1.0e6f}, {pspMaterial});
}

CMesh *tstNewColumnMeshOfSides(FLOAT fRadius, FLOAT fHeight, INDEX ctSides, CShaderPreset *pspMaterial) {
  std::vector<CMeshBuildLevel> ambl(1);
  ambl[0].AddColumn(fRadius, fHeight, ctSides);
  return mdlBuildMesh(ambl, {1.0e6f}, {pspMaterial});
}

CShaderPreset *tstNewStandardMaterial(COLOR colBase) {
  Ptr<CStandardShader> psh = memNewTypedObject<CStandardShader>(mdTypeOf<CStandardShader>());
  CShaderPreset *psp = new (mdTypeOf<CShaderPreset>()) CShaderPreset;
  psp->sc_ascShaderConfigs.New(1);
  psp->sc_ascShaderConfigs[0].sc_pshShader = psh.Get();
  // The colour is set on a clone, so the shader's default arguments keep their own. The cast
  // relies on those defaults being CStandardShaderArgs.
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
  // Equal start and end leave no range over which the model would fade gradually.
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

// Call it after tstStartModelDrawing. The module declarations, shader sources and engine module
// file set up there are not undone here.
void tstStopModelDrawing(void) {
  gfxStopVertexBufferPool();
  svcStopBlurShader();
  svcStopDefaultShader();
  renStopDepthShaderService();
  shaReleaseStandardShaderPrograms();
}
