#include "Engine/Graphics/Tests/Shader/Meshes/MeshTestKit.h"
#include "Engine/Graphics/Shader/Render/ModifierStack.h"

namespace {
CMtkScene *_pmsCurrentScene = nullptr;

void CaptureDraw(const CShaderArgs *psa) {
  if (_pmsCurrentScene == nullptr) return;
  SMtkDraw md;
  for (INDEX i = 0; i < SHA_CHANNEL_COUNT; i++) md.md_assStreams[i] = *shaGetStream(i);
  md.md_ctPrimitives = shaGetPrimitiveCount();
  md.md_ctBones = shaGetBoneCount();
  md.md_bPalette = shaHasBonePalette();
  md.md_psa = psa;
  md.md_idSurface = mdlGetCurrentSurfaceName();
  _pmsCurrentScene->ms_amdDraws.push_back(md);
}
}  // namespace

CMtkScene::CMtkScene() {
  _pmsCurrentScene = this;
  mdlClearPrecache();
  mdlResetPrecacheBuffers();
  SPrecacheDrawState &pds = mdlGetPrecacheDrawState();
  pds.pds_ulAllowedLockMask = MDL_LOCK_ALL;
  pds.pds_bHardwareSkinning = TRUE;
  pds.pds_iRootModel = 1;
  ms_rs.rs_pshDefault->rs_fnInside = [this]() { CaptureDraw(nullptr); };
}

CMtkScene::~CMtkScene() {
  mdlClearPrecache();
  SPrecacheDrawState &pds = mdlGetPrecacheDrawState();
  pds.pds_aiIndexBuffers.Clear();
  pds.pds_aiVertexBuffers.Clear();
  pds.pds_iRootModel = 0;
  _pmsCurrentScene = nullptr;
}

Ptr<CRtkShader> CMtkScene::NewShader(void) {
  Ptr<CRtkShader> psh = rtkNewShader(FALSE);
  CRtkShader *prs = psh;
  psh->rs_fnInside = [prs]() { CaptureDraw(prs->rs_arcCalls.back().rc_psa); };
  return psh;
}

void CMtkScene::DrawAll(void) {
  const INDEX ctModels = mdlGetPrecache().mp_apmModels.Count();
  for (INDEX iModel = 1; iModel < ctModels; iModel++) shaRenderPrecachedModel(iModel);
}

CMesh *mtkNewQuadMesh(void) {
  CMesh *pmesh = mdlNewMesh();
  pmesh->NewLODs(1);
  pmesh->NewSurfaces(0, 1, 3.0e38f, Box3f(-1, -1, 0, 1, 1, 0));
  UBYTE aubVertices[MTK_VERTEX_BYTES] = {};
  FLOAT *pf = (FLOAT *)aubVertices;
  const FLOAT afCorners[MTK_VERTICES][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  for (INDEX i = 0; i < MTK_VERTICES; i++) {
    pf[i * 3] = afCorners[i][0];
    pf[i * 3 + 1] = afCorners[i][1];
    pf[MTK_NORMALS_OFFSET / 4 + i * 3 + 2] = 1.0f;
    pf[MTK_TANGENTS_OFFSET / 4 + i * 4] = 1.0f;
    aubVertices[MTK_WEIGHTS_OFFSET + i * 4] = 255;
    aubVertices[MTK_INDICES_OFFSET + i * 4] = (UBYTE)i;
    pf[MTK_UVS_OFFSET / 4 + i * 2] = afCorners[i][0];
  }
  const UWORD auwIndices[MTK_TRIANGLES * 3] = {0, 1, 2, 0, 2, 3};
  const INDEX iIndices = pmesh->AddIndexBuffer(GFX_UWORD, auwIndices, sizeof(auwIndices));
  const INDEX iVertices = pmesh->AddVertexBuffer(aubVertices, sizeof(aubVertices));
  CRenderMeshSurface &rms = pmesh->GetRenderSurface(0, 0);
  rms.rms_ctTriangles = MTK_TRIANGLES;
  rms.rms_ctVertices = MTK_VERTICES;
  rms.rms_rmepIndices.Set(RMET_UWORD, iIndices, 0);
  rms.rms_rmepPositions.Set(RMET_FLOAT3, iVertices, 0);
  rms.rms_rmepNormals.Set(RMET_FLOAT3, iVertices, MTK_NORMALS_OFFSET);
  rms.rms_rmepTangents.Set(RMET_FLOAT4, iVertices, MTK_TANGENTS_OFFSET);
  rms.rms_rmepBoneWeights.Set(RMET_UBYTE4N, iVertices, MTK_WEIGHTS_OFFSET);
  rms.rms_rmepBoneIndices.Set(RMET_UBYTE4, iVertices, MTK_INDICES_OFFSET);
  rms.rms_ctUVMaps = 1;
  rms.rms_aidUVMapIDs[0] = IDENT("Default");
  rms.rms_armepUVMaps[0].Set(RMET_FLOAT2, iVertices, MTK_UVS_OFFSET);
  rms.rms_idName = IDENT("Quad");
  pmesh->Finish();
  return pmesh;
}

CShaderPreset *mtkNewMaterial(CShader *psh, INDEX ctLayers, INDEX iMaxBones) {
  CShaderPreset *psp = new (mdTypeOf<CShaderPreset>()) CShaderPreset;
  psp->sc_ascShaderConfigs.New(ctLayers);
  for (CShaderConfig &sc : psp->sc_ascShaderConfigs) {
    sc.sc_pshShader = psh;
    sc.sc_pspParams = psh->GetDefaultArgs() != nullptr ? psh->GetDefaultArgs()->Clone() : nullptr;
  }
  psp->mtr_iMaxBoneMatrices = iMaxBones;
  return psp;
}

INDEX mtkPrecacheModel(CModelInstance *pmi, CMesh *pmesh, CShaderPreset *pspMaterial, INDEX ctBones) {
  SModelPrecache &mp = mdlGetPrecache();
  const INDEX iModel = mdlPrecacheModelData(pmi, Matrix34f::Identity(), pmesh, 0);
  SPrecachedModel &pm = mp.mp_apmModels[iModel];
  for (INDEX i = pm.pm_iFirstMesh; i < pm.pm_iFirstMesh + pm.pm_ctMeshes; i++) {
    const SPrecachedMesh &pme = mp.mp_apmeMeshes[i];
    for (INDEX j = pme.pme_iFirstSurface; j < pme.pme_iFirstSurface + pme.pme_ctSurfaces; j++) {
      SPrecachedSurface &psu = mp.mp_apsuSurfaces[j];
      psu.psu_pmtrMaterial = pspMaterial;
      if (ctBones <= 0) continue;
      psu.psu_iFirstBone = mp.mp_apbBones.Count();
      psu.psu_ctBones = ctBones;
    }
  }
  if (ctBones > 0) {
    pm.pm_bDeformed = TRUE;
    pm.pm_ctSkeletonBones = ctBones;
    for (INDEX i = 0; i < ctBones; i++) {
      SPrecachedBone &pb = mp.mp_apbBones.Push();
      pb.pb_avRows[0] = Vector4f(1, 0, 0, 0);
      pb.pb_avRows[1] = Vector4f(0, 1, 0, 0);
      pb.pb_avRows[2] = Vector4f(0, 0, 1, 0);
    }
  }
  return iModel;
}

INDEX mtkSurfaceIndexOf(INDEX iModel) {
  SModelPrecache &mp = mdlGetPrecache();
  return mp.mp_apmeMeshes[mp.mp_apmModels[iModel].pm_iFirstMesh].pme_iFirstSurface;
}

SPrecachedSurface &mtkSurfaceOf(INDEX iModel) { return mdlGetPrecache().mp_apsuSurfaces[mtkSurfaceIndexOf(iModel)]; }
