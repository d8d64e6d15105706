// A mesh (".bmf") from outside bytes: read through the metadata reader (the
// post-read converts old layouts, resolves master surfaces and runs the fix
// task on this, the main thread), then the level flags, the level choice,
// finalizing for every platform mask and the statistics row. Counts stay in
// their arrays and every master lies in its own level.

#include "Engine/Model/Fuzz/ModelFuzzing.h"
#include "Engine/Model/Meshes/Mesh.h"

namespace {

void CheckRenderMesh(CRenderMesh &rm) {
  for (CRenderMeshLOD &rml : rm.rm_aMeshLODs) {
    FUZZ_CHECK(rml.rml_aOLD.Count() == 0);
    for (CRenderMeshSurface &rms : rml.rml_armsSurfaces) {
      FUZZ_CHECK(rms.rms_ctUVMaps >= 0 && rms.rms_ctUVMaps <= RMS_MAX_MAPS);
      FUZZ_CHECK(rms.rms_ctColorMaps >= 0 && rms.rms_ctColorMaps <= RMS_MAX_MAPS);
      CRenderMeshSurface *prmsMaster = rms.rms_prmsMasterSurface;
      FUZZ_CHECK(prmsMaster == nullptr || (prmsMaster >= rml.rml_armsSurfaces.begin() &&
                                           prmsMaster < rml.rml_armsSurfaces.end() && prmsMaster != &rms));
      rms.BindUVMaps();
    }
    rml.UpdateFlags();
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  if (fuzzSeedFolder() == nullptr) return 0;
  mdlFuzzStart();
  Ptr<CMesh> pmesh = static_cast<CMesh *>(CMesh::CreateDefault());
  fuzzWriteSeed("MeshFuzz", "cube", mdlFuzzWrittenBytes(mdTypeOf<CMesh>(), pmesh.Get()));
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctBytes) {
  mdlFuzzStart();
  Ptr<CMesh> pmesh = texFuzzReadObject<CMesh>(pubData, ctBytes);
  if (pmesh.Get() == nullptr || pmesh->GetRenderMesh() == nullptr) return 0;
  CRenderMesh &rm = *pmesh->GetRenderMesh();
  CheckRenderMesh(rm);
  for (FLOAT fDistance : {-1.0f, 0.0f, 25.0f, 3.0e38f}) {
    CRenderMeshLOD *prml = rm.FindLOD(fDistance);
    FUZZ_CHECK(prml == nullptr || (prml >= rm.rm_aMeshLODs.begin() && prml < rm.rm_aMeshLODs.end()));
    const INDEX iLOD = rm.FindLODIndex(fDistance);
    FUZZ_CHECK(iLOD >= -1 && iLOD < rm.rm_aMeshLODs.Count());
  }
  CString astr[3];
  pmesh->GetStatistics(astr);
  // Every platform mask, each on the mesh as the previous one left it.
  for (ULONG ulPlatforms = 0; ulPlatforms < 16; ulPlatforms++) {
    pmesh->Finalize(ulPlatforms, "Fuzz");
    CheckRenderMesh(*pmesh->GetRenderMesh());
  }
  return 0;
}
