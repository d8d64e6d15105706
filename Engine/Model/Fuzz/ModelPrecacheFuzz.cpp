// A mesh and a skeleton from outside bytes (a 4-byte length of the mesh's
// file, the mesh's file, then the skeleton's) in a configuration whose host
// plays the seeds' walk, precached at two times, then every surface record
// selected with every combination of stream bits, uploaded on the dummy
// device, released and reset. Records stay inside their tables, bone
// records inside the bone table, and no temporary buffer outlives its
// surface.

#include "Engine/Model/Fuzz/ModelFuzzing.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Meshes/Mesh.h"
#include "Engine/Model/Precache/ModelInstanceCache.h"
#include "Engine/Model/Precache/PrecacheDrawState.h"
#include "Engine/Model/Precache/PrecacheTables.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Model/Resources/Skeletons/Skeleton.h"
#include "Engine/Model/Tests/Precache/TwoBoneModel.h"

namespace {

// Holds the index rules later steps rely on. Each range is tested as first + count <= size, so an
// empty range may start right at the end: with 4 bones, first 4 and count 0 passes, while first 3
// and count 2 fails.
void CheckTables(void) {
  SModelPrecache &mp = mdlGetPrecache();
  const INDEX ctBones = mp.mp_apbBones.Count();
  // Starts at 1 because record 0 is the root and is not held to the parent rule. A parent must
  // have a lower index than its child, so a forward walk meets parents first and cannot loop.
  for (INDEX i = 1; i < mp.mp_apmModels.Count(); i++) {
    const SPrecachedModel &pm = mp.mp_apmModels[i];
    FUZZ_CHECK(pm.pm_iParent >= 0 && pm.pm_iParent < i);
    FUZZ_CHECK(pm.pm_iParentBone >= -1 && pm.pm_iParentBone < ctBones);
    FUZZ_CHECK(pm.pm_iFirstBone >= 0 && pm.pm_iFirstBone + pm.pm_ctBones <= ctBones);
    FUZZ_CHECK(pm.pm_iFirstMesh >= 0 && pm.pm_iFirstMesh + pm.pm_ctMeshes <= mp.mp_apmeMeshes.Count());
  }
  for (INDEX i = 0; i < ctBones; i++) FUZZ_CHECK(mp.mp_apbBones[i].pb_iParent >= -1 && mp.mp_apbBones[i].pb_iParent < ctBones);
  for (INDEX i = 0; i < mp.mp_apsbSurfaceBones.Count(); i++) {
    FUZZ_CHECK(mp.mp_apsbSurfaceBones[i].psb_iBone >= -1 && mp.mp_apsbSurfaceBones[i].psb_iBone < ctBones);
  }
}

// Every surface of every mesh record with every stream bit combination.
void StreamEverySurface(void) {
  SModelPrecache &mp = mdlGetPrecache();
  for (INDEX iMesh = 0; iMesh < mp.mp_apmeMeshes.Count(); iMesh++) {
    const SPrecachedMesh &pme = mp.mp_apmeMeshes[iMesh];
    mdlCollectSurfaceResources(iMesh);
    for (INDEX iSurface = pme.pme_iFirstSurface; iSurface < pme.pme_iFirstSurface + pme.pme_ctSurfaces; iSurface++) {
      // The upper bound is included, and 0 runs the case where no stream is asked for.
      for (ULONG ulBits = 0; ulBits <= MDL_LOCK_ALL; ulBits++) {
        mdlSelectPrecachedSurface(iSurface, ulBits);
        mdlUploadPrecachedSurface();
        // Takes the same bits as the selection above, so what is released matches what was
        // selected.
        mdlReleaseSurfaceStreams(ulBits);
        mdlResetPrecacheBuffers();
        // Tested after every combination, so a leftover override is caught in the pass that made
        // it.
        for (INDEX iOverride : mdlGetPrecacheDrawState().pds_aiOverrides) FUZZ_CHECK(iOverride == -1);
      }
    }
    mdlResetPrecacheCounters();
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  if (fuzzSeedFolder() == nullptr) return 0;
  mdlFuzzStart();
  Ptr<CMesh> pmesh = tbmMesh();
  Ptr<CSkeleton> psk = tbmSkeleton();
  const std::string strMesh = mdlFuzzWrittenBytes(mdTypeOf<CMesh>(), pmesh.Get());
  const std::string strSkeleton = mdlFuzzWrittenBytes(mdTypeOf<CSkeleton>(), psk.Get());
  const ULONG ulSize = (ULONG)strMesh.size();
  // The length goes in as raw memory, matching the memcpy that reads it back. A 1000-byte mesh
  // puts the skeleton at offset 1004.
  std::string strSeed((const char *)&ulSize, 4);
  fuzzWriteSeed("ModelPrecacheFuzz", "twobones", strSeed + strMesh + strSkeleton);
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctBytes) {
  mdlFuzzStart();
  if (ctBytes < 4) return 0;
  ULONG ulMesh = 0;
  memcpy(&ulMesh, pubData, 4);
  // The subtraction cannot wrap, since fewer than 4 bytes has already returned. With 10 bytes, a
  // length of 6 leaves an empty skeleton part and 7 is refused.
  if (ulMesh > ctBytes - 4) return 0;
  Ptr<CMesh> pmesh = texFuzzReadObject<CMesh>(pubData + 4, ulMesh);
  Ptr<CSkeleton> psk = texFuzzReadObject<CSkeleton>(pubData + 4 + ulMesh, ctBytes - 4 - ulMesh);
  Ptr<CModelConfiguration> pmc = CModelConfiguration::CreateObject();
  // Either half may fail to read; the run goes on with what is left.
  if (pmesh.Get() != nullptr) pmc->AddMesh(pmesh);
  pmc->mc_psklSkeletion = psk;
  Ptr<CAnimSet> pas = mdlFuzzSeedAnimSet();
  pmc->GetAnimHost()->AddAnimSet(pas);

  const Time tmSaved = tim_tmCurrentTime;
  svcStartModelCache();
  {
    // The inner block destroys the instance before the model cache is stopped.
    CModelInstance mi;
    mi.SetConfiguration(pmc);
    // The walk is queued at time 0, so the loop's times are also its age: at 30 frames a second,
    // 0.25 s is frame 7.5 and 0.5 s is frame 15, before the last frame, 20.
    timSetCurrentTime(Time{0});
    CAnimQueue::NewClearState(&mi.mi_aqAnimQueue, 0.0f);
    CAnimQueue::AddAnim(&mi.mi_aqAnimQueue, IDENT("Walk"), PAF_LOOPING, 1.0f, 1.0f, 0);
    for (DOUBLE dSeconds : {0.25, 0.5}) {
      timSetCurrentTime(Time{(SQUAD)(dSeconds * 4294967296.0)});
      SPrecacheSettings ps;
      ps.ps_tmTimeStamp = tim_tmCurrentTime;
      CPrecacheSettingsScope pss(ps);
      mdlClearPrecacheTables();
      mdlPrecacheModelData(&mi, Matrix34f::Identity(), SModelRenderParams());
      // Comes before the palette and streaming, which work from these tables.
      CheckTables();
      mdlBuildBonePalette();
      StreamEverySurface();
      mdlClearPrecacheTables();
      // The skeleton is the input's, so it may have no "Spine"; the table rules must hold either
      // way.
      mdlPrecacheModelDataForBone(&mi, IDENT("Spine"), Matrix34f::Identity(), SModelRenderParams());
      CheckTables();
      mdlClearPrecacheTables();
    }
  }
  svcStopModelCache();
  // The clock is global and outlives this input, so the next one must find it unchanged.
  timSetCurrentTime(tmSaved);
  return 0;
}
