// A render-mesh surface record and its buffers taken from the input, drawn
// as a precached model on the recording device by a shader that reads every
// stream it is given. No stream may address bytes outside its buffer, and a
// surface drawn always has its indices and positions.
//
// Input (little-endian): flags (bit 0 deformed, 1 morphed, 2 hardware
// skinning), four counts (triangles, vertices, UV maps, colour maps; 32-bit),
// seven element paths (type, buffer, 32-bit offset), eight UV-map and eight
// colour-map paths, the first bone and bone count (32-bit), the bones in the
// precache (8-bit), the index and vertex buffer counts (8-bit, at most 4
// each) with a 16-bit size per buffer (0: a missing buffer), then the bytes
// the buffers are filled with (repeated).

#include "Engine/Graphics/Shader/Fuzz/StreamFuzzing.h"
#include "Engine/Graphics/Device/GfxTables.h"
#include "Engine/Graphics/Shader/Args/UtilityShaderArgs.h"
#include "Engine/Graphics/Shader/Materials/ShaderPreset.h"
#include "Engine/Graphics/Shader/Meshes/MeshRendering.h"
#include "Engine/Graphics/Shader/Render/DrawState.h"
#include "Engine/Graphics/Tests/RecordingDevice.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Meshes/Mesh.h"
#include "Engine/Model/Precache/PrecacheDrawState.h"
#include "Engine/Model/Precache/PrecacheTables.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include <vector>

namespace {

void RmsfReadPath(CFuzzBytes &r, CRenderMeshElementPath &rmep) {
  rmep.rmep_ubType = (UBYTE)r.Read(1);
  rmep.rmep_ubIndex = (UBYTE)r.Read(1);
  rmep.rmep_ulOffset = r.Read(4);
}

// The bones the palette names must be in the precache.
class CRmsfShader : public CStreamReadingFuzzShader {
public:
  void CheckDrawState(void) override {
    if (shaHasBonePalette()) FUZZ_CHECK(shaGetBoneCount() <= mdlGetPrecache().mp_amBonePalette.Count());
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctBytes) {
  fuzzQuietLog();
  rttDeclareCore("Engine");
  CCurrentDevice cd;
  CFuzzBytes r{pubData, ctBytes};
  const ULONG ulFlags = r.Read(1);

  Ptr<CMesh> pmesh = mdlNewMesh();
  pmesh->NewLODs(1);
  pmesh->NewSurfaces(0, 1, 3.0e38f, Box3f(0, 0, 0, 1, 1, 1));
  CRenderMeshSurface &rms = pmesh->GetRenderSurface(0, 0);
  rms.rms_ctTriangles = (INDEX)r.Read(4);
  rms.rms_ctVertices = (INDEX)r.Read(4);
  rms.rms_ctUVMaps = (INDEX)r.Read(4);
  rms.rms_ctColorMaps = (INDEX)r.Read(4);
  for (CRenderMeshElementPath *prmep : {&rms.rms_rmepIndices, &rms.rms_rmepPositions, &rms.rms_rmepNormals,
                                        &rms.rms_rmepTangents, &rms.rms_rmepBoneWeights, &rms.rms_rmepBoneIndices,
                                        &rms.rms_rmepPosPivots}) {
    RmsfReadPath(r, *prmep);
  }
  for (CRenderMeshElementPath &rmep : rms.rms_armepUVMaps) RmsfReadPath(r, rmep);
  for (CRenderMeshElementPath &rmep : rms.rms_armepColorMaps) RmsfReadPath(r, rmep);
  const INDEX iFirstBone = (INDEX)r.Read(4), ctBones = (INDEX)r.Read(4), ctPrecacheBones = (INDEX)r.Read(1);
  const INDEX ctIndexBuffers = (INDEX)(r.Read(1) % 5), ctVertexBuffers = (INDEX)(r.Read(1) % 5);
  std::vector<INDEX> aiSizes;
  for (INDEX i = 0; i < ctIndexBuffers + ctVertexBuffers; i++) aiSizes.push_back((INDEX)r.Read(2));
  const std::vector<UBYTE> aubFill(r.fb_pub, r.fb_pub + r.fb_ct);
  for (INDEX i = 0; i < ctIndexBuffers + ctVertexBuffers; i++) {
    std::vector<UBYTE> aub((size_t)aiSizes[i]);
    for (size_t j = 0; j < aub.size() && !aubFill.empty(); j++) aub[j] = aubFill[j % aubFill.size()];
    CStaticArray<VBufferHolder> &avb =
      i < ctIndexBuffers ? pmesh->GetRenderMesh()->rm_avbIndexBuffers : pmesh->GetRenderMesh()->rm_avbVertexBuffers;
    if (aiSizes[i] == 0) {
      avb.Resize(avb.Count() + 1);  // a reference without a buffer
    } else if (i < ctIndexBuffers) {
      pmesh->AddIndexBuffer(GFX_UWORD, aub.data(), aiSizes[i]);
    } else {
      pmesh->AddVertexBuffer(aub.data(), aiSizes[i]);
    }
  }
  pmesh->Finish();

  Ptr<CRmsfShader> psh = memNewTypedObject<CRmsfShader>(mdTypeOf<CShader>());
  Ptr<CShaderPreset> psp = new (mdTypeOf<CShaderPreset>()) CShaderPreset;
  psp->sc_ascShaderConfigs.New(1);
  psp->sc_ascShaderConfigs[0].sc_pshShader = psh.Get();
  psp->mtr_iMaxBoneMatrices = MTR_MAXBONEMATRICES;

  pmesh->GetRenderMesh()->rm_fMaxDistance = 3.0e38f;
  Ptr<CModelConfiguration> pmc = CModelConfiguration::CreateObject();
  pmc->AddMesh(pmesh);
  CModelInstance mi;
  mi.SetConfiguration(pmc);
  CPrecacheSettingsScope pss(SPrecacheSettings{});
  mdlClearPrecacheTables();
  mdlPrecacheModelData(&mi, Matrix34f::Identity(), SModelRenderParams());
  SModelPrecache &mp = mdlGetPrecache();
  const INDEX iModel = 1;
  SPrecachedModel &pm = mp.mp_apmModels[iModel];
  if (pm.pm_ctMeshes != 1) return 0;
  pm.pm_bAnimated = (ulFlags & 1) != 0;
  pm.pm_ctBones = ctPrecacheBones;
  for (INDEX i = 0; i < ctPrecacheBones; i++) mp.mp_apsbSurfaceBones.Push() = SPrecachedSurfaceBone();
  mdlBuildBonePalette();
  SPrecachedSurface &psu = mp.mp_apsuSurfaces[mp.mp_apmeMeshes[pm.pm_iFirstMesh].pme_iFirstSurface];
  psu.psu_bActiveMorphs = (ulFlags & 2) != 0;
  psu.psu_iFirstSurfaceBone = iFirstBone;
  psu.psu_ctSurfaceBones = ctBones;
  psu.psu_pmtrMaterial = psp;

  SPrecacheDrawState &pds = mdlGetPrecacheDrawState();
  pds.pds_ulAllowedLockMask = MDL_LOCK_ALL;
  pds.pds_bHardwareSkinning = (ulFlags & 4) != 0;
  pds.pds_iRootModel = 1;
  shaRenderPrecachedModel(iModel);
  // Nothing of the surface outlives its draw.
  for (INDEX iOverride : pds.pds_aiOverrides) FUZZ_CHECK(iOverride == -1);
  FUZZ_CHECK(pds.pds_lePositions.le_pvData == nullptr && pds.pds_ctLockedUVMaps == 0);
  FUZZ_CHECK(pds.pds_aiVertexBuffers.Count() == 0 && !shaHasBonePalette());
  mdlClearPrecacheTables();
  return 0;
}
