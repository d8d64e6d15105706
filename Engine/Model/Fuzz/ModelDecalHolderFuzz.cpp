// A model instance's decal holder from outside bytes (worlds and saved
// games carry them): read through the metadata reader, whose post-read
// drops batches whose records do not fit their data and counts the
// triangles again; then the decals of one ID removed and all cleared
// through an instance with a configuration. No decal of the ID and no batch
// that does not fit is left after the removal, no batch after the
// clearing, and the triangle count never goes below 0.

#include "Engine/Model/Fuzz/ModelFuzzing.h"
#include "Engine/Graphics/Decals/DecalBatch.h"
#include "Engine/Model/Instances/ModelDecalHolder.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"

namespace {

// Two surfaces, the first with decals of IDs 1, 2 and 1 in one batch.
CModelDecalHolder *SeedHolder(CDecalConfig *pdc) {
  CModelDecalHolder *pmdh = memNewTypedObject<CModelDecalHolder>(mdTypeOf<CModelDecalHolder>());
  for (INDEX iSurface = 0; iSurface < 2; iSurface++) {
    CSurfaceDecalHolder *psdh = memNewTypedObject<CSurfaceDecalHolder>(mdTypeOf<CSurfaceDecalHolder>());
    psdh->sdh_iMeshSurface = iSurface;
    psdh->sdh_pdh = dclNewDecalHolder();
    pmdh->mdh_csdh.Add(psdh);
  }
  for (ULONG ulID : {1u, 2u, 1u}) {
    CDecalBuildData &dbd = dcl_dbdBuildData;
    for (INDEX i = 0; i < 4; i++) dbd.dbd_avPositions.Push(Vector3f((FLOAT)i, 0, 0));
    for (INDEX i = 0; i < 4; i++) dbd.dbd_avNormals.Push(Vector3f(0, 1, 0));
    for (UWORD uw : {0, 1, 2, 0, 2, 3}) dbd.dbd_auwIndices.Push(uw);
    pmdh->mdh_ctTriangles += dclAddDecalGeometry(&pmdh->mdh_csdh[0]->sdh_pdh->dh_cdtbBatches, pdc, ulID);
  }
  return pmdh;
}

// Whether any batch of the holder still carries a decal of the ID.
BOOL HasDecal(const CModelDecalHolder &mdh, ULONG ulID) {
  for (INDEX i = 0; i < mdh.mdh_csdh.Count(); i++) {
    const CSurfaceDecalHolder *psdh = mdh.mdh_csdh[i];
    if (psdh == nullptr || psdh->sdh_pdh == nullptr) continue;
    const CDynamicContainer<CDecalTypeBatch> &cdtb = psdh->sdh_pdh->dh_cdtbBatches;
    for (INDEX j = 0; j < cdtb.Count(); j++) {
      for (INDEX k = 0; k < cdtb[j]->m_adgDecals.Count(); k++) {
        if (cdtb[j]->m_adgDecals[k].dg_ulDecalID == ulID) return TRUE;
      }
    }
  }
  return FALSE;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  if (fuzzSeedFolder() == nullptr) return 0;
  mdlFuzzStart();
  Ptr<CDecalConfig> pdc = new (mdTypeOf<CDecalConfig>()) CDecalConfig;
  CModelDecalHolder *pmdh = SeedHolder(pdc);
  fuzzWriteSeed("ModelDecalHolderFuzz", "three-decals", mdlFuzzWrittenBytes(mdTypeOf<CModelDecalHolder>(), pmdh));
  obDeleteObject(pmdh);
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctBytes) {
  mdlFuzzStart();
  CModelDecalHolder *pmdh = texFuzzReadObject<CModelDecalHolder>(pubData, ctBytes);
  if (pmdh == nullptr) return 0;
  // The post-read count is the batches' own at the default detail level.
  FUZZ_CHECK(dcl_iDynamicUpdateLevel > 1 || pmdh->mdh_ctTriangles == pmdh->CountTriangles());
  CModelInstance *pmi = mdlCreateModelInstance();
  pmi->SetConfiguration(CModelConfiguration::CreateObject());
  pmi->mi_pmdhDecals = pmdh;
  const ULONG ulID = ctBytes > 0 ? pubData[ctBytes - 1] % 4 : 1;
  mdlRemoveModelDecals(pmi, ulID);
  FUZZ_CHECK(!HasDecal(*pmdh, ulID));
  // The batches left fit their data.
  for (INDEX i = 0; i < pmdh->mdh_csdh.Count(); i++) {
    CSurfaceDecalHolder *psdh = pmdh->mdh_csdh[i];
    if (psdh == nullptr || psdh->sdh_pdh == nullptr) continue;
    for (INDEX j = 0; j < psdh->sdh_pdh->dh_cdtbBatches.Count(); j++) {
      FUZZ_CHECK(psdh->sdh_pdh->dh_cdtbBatches[j]->RecordsFit());
    }
  }
  FUZZ_CHECK(pmdh->mdh_ctTriangles >= 0);
  mdlClearModelDecals(pmi);
  FUZZ_CHECK(pmdh->CountTriangles() == 0);
  FUZZ_CHECK(pmdh->mdh_ctTriangles >= 0);
  mdlDeleteModelInstance(pmi);
  return 0;
}
