/*
 * Records what shaders see when the mesh renderer draws, and builds the meshes, materials and
 * precache records it draws from. A CMtkScene makes itself the current scene and resets the global
 * precache; the hooks of its shaders then append a snapshot of the draw state to it. A test
 * creates the scene first, fills the precache through mtkPrecacheModel and then calls DrawAll.
 * Model and bone record 0 are placeholders, so model indices start at 1.
 */
#include "Engine/Graphics/Tests/Shader/Meshes/MeshTestKit.h"
#include "Engine/Graphics/Shader/Render/ModifierStack.h"

namespace {
CMtkScene *_pmsCurrentScene = nullptr;

// Streams are copied by value, so a snapshot outlasts later changes to the draw state, but md_psa
// stays a pointer and is good only while the arguments live. Without a current scene the draw is
// dropped.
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
  mdlClearPrecacheTables();
  mdlResetPrecacheBuffers();
  // ms_psSaved took the old settings in its member initialiser, before this body ran, so the
  // destructor can put them back.
  mdl_psPrecacheSettings = SPrecacheSettings();
  SPrecacheDrawState &pds = mdlGetPrecacheDrawState();
  pds.pds_ulAllowedLockMask = MDL_LOCK_ALL;
  pds.pds_bHardwareSkinning = TRUE;
  pds.pds_iRootModel = 1;
  ms_rs.rs_pshDefault->rs_fnInside = [this]() { CaptureDraw(nullptr); };
}

CMtkScene::~CMtkScene() {
  mdlClearPrecacheTables();
  mdl_psPrecacheSettings = ms_psSaved;
  SPrecacheDrawState &pds = mdlGetPrecacheDrawState();
  pds.pds_aiIndexBuffers.Clear();
  pds.pds_aiVertexBuffers.Clear();
  pds.pds_iRootModel = 0;
  _pmsCurrentScene = nullptr;
}

Ptr<CRtkShader> CMtkScene::NewShader(void) {
  Ptr<CRtkShader> psh = rtkNewShader(FALSE);
  CRtkShader *prs = psh;
  // Takes the arguments of the newest recorded call, so the call must be in rs_arcCalls before
  // this hook runs. The hook holds a raw pointer, not a Ptr to the shader that stores it.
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
    // Byte offsets divided by 4 index floats: normals begin at byte 48, float 12, so vertex 1 has
    // its normal's z at 12 + 3 + 2 = 17. Components not written stay zero.
    pf[MTK_NORMALS_OFFSET / 4 + i * 3 + 2] = 1.0f;
    pf[MTK_TANGENTS_OFFSET / 4 + i * 4] = 1.0f;
    // Read as a normalised byte, 255 is a weight of 1.0, so vertex i follows bone i alone.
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
    // Each layer gets its own clone, so changing one layer's arguments leaves the others alone; a
    // shader without defaults gives null.
    sc.sc_pspParams = psh->GetDefaultArgs() != nullptr ? psh->GetDefaultArgs()->Clone() : nullptr;
  }
  psp->mtr_iMaxBoneMatrices = iMaxBones;
  return psp;
}

INDEX mtkPrecacheModel(CModelInstance *pmi, CMesh *pmesh, CShaderPreset *pspMaterial, INDEX ctBones) {
  SModelPrecache &mp = mdlGetPrecache();
  // The first call on empty tables adds the placeholders at index 0, which the parent indices
  // below refer to.
  if (mp.mp_apmModels.Count() == 0) {
    mp.mp_apmModels.Push() = SPrecachedModel();
    mp.mp_apbBones.Push() = SPrecachedBone();
  }
  const INDEX iModel = mp.mp_apmModels.Count();
  SPrecachedModel &pm = mp.mp_apmModels.Push();
  pm = SPrecachedModel();
  pm.pm_iParent = 0;
  pm.pm_iParentBone = 0;
  pm.pm_pmiInstance = pmi;
  pm.pm_iFirstMesh = mp.mp_apmeMeshes.Count();
  pm.pm_iFirstBone = mp.mp_apbBones.Count();
  CRenderMesh *prm = pmesh != nullptr ? pmesh->GetRenderMesh() : nullptr;
  // A model without geometry still gets its record and index, but no mesh, surface or bone
  // records, even when ctBones is positive.
  if (prm == nullptr || prm->rm_aMeshLODs.Count() == 0) return iModel;
  CRenderMeshLOD &rml = prm->rm_aMeshLODs[0];
  SPrecachedMesh &pme = mp.mp_apmeMeshes.Push();
  pme = SPrecachedMesh();
  pme.pme_iModel = iModel;
  pme.pme_iFirstSurface = mp.mp_apsuSurfaces.Count();
  pme.pme_ctSurfaces = rml.rml_armsSurfaces.Count();
  pme.pme_prmMesh = prm;
  const INDEX iMesh = mp.mp_apmeMeshes.Count() - 1;
  mp.mp_apmModels[iModel].pm_ctMeshes = 1;
  for (INDEX i = 0; i < rml.rml_armsSurfaces.Count(); i++) {
    SPrecachedSurface &psu = mp.mp_apsuSurfaces.Push();
    psu = SPrecachedSurface();
    psu.psu_iMesh = iMesh;
    psu.psu_iSurface = i;
    psu.psu_prmsSurface = &rml.rml_armsSurfaces[i];
    psu.psu_idName = rml.rml_armsSurfaces[i].rms_idName;
    psu.psu_pmtrMaterial = pspMaterial;
    psu.psu_iFirstSurfaceBone = mp.mp_apsbSurfaceBones.Count();
    if (ctBones <= 0) continue;
    psu.psu_ctSurfaceBones = ctBones;
    for (INDEX j = 0; j < ctBones; j++) {
      mp.mp_apsbSurfaceBones.Push() = SPrecachedSurfaceBone{mp.mp_apsuSurfaces.Count() - 1, -1};
    }
  }
  if (ctBones > 0) {
    // Bones of their own, at rest: the palette is all identity.
    mp.mp_apmModels[iModel].pm_bAnimated = TRUE;
    // pm_iFirstBone was taken above and no bones were added since, so the range is contiguous: on
    // an empty precache, two bones take records 1 and 2.
    mp.mp_apmModels[iModel].pm_ctBones = ctBones;
    for (INDEX i = 0; i < ctBones; i++) mp.mp_apbBones.Push() = SPrecachedBone();
    mdlBuildBonePalette();
  }
  return iModel;
}

// The model must have a mesh record, so one precached from a null or empty mesh must not be
// passed.
INDEX mtkSurfaceIndexOf(INDEX iModel) {
  SModelPrecache &mp = mdlGetPrecache();
  return mp.mp_apmeMeshes[mp.mp_apmModels[iModel].pm_iFirstMesh].pme_iFirstSurface;
}

SPrecachedSurface &mtkSurfaceOf(INDEX iModel) { return mdlGetPrecache().mp_apsuSurfaces[mtkSurfaceIndexOf(iModel)]; }
