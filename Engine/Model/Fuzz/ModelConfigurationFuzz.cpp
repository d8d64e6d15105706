// A model configuration (".mdl") from outside bytes, with the meshes,
// skeleton, children and modifier lists the same file holds: read through
// the metadata reader (its post-read runs the fix task at once on this, the
// main thread), then the fade distances again, the statistics row, the
// child lookups and finalisation for each platform. Children that lead back
// to their parent end the distance walk, the distances stay within their
// bounds and nothing reads outside an array.

#include "Engine/Model/Fuzz/ModelFuzzing.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Model/Resources/Configurations/ModelConfigChild.h"
#include "Engine/Model/Resources/Skeletons/Skeleton.h"
#include <cmath>
#include <vector>

namespace {

CMesh *SeedMesh(void) {
  CMesh *pmesh = CMesh::CreateObject();
  pmesh->NewLODs(2);
  for (INDEX iLOD = 0; iLOD < 2; iLOD++) {
    pmesh->NewSurfaces(iLOD, 2, 20.0f + 60.0f * iLOD, Box3f(-1, -1, -1, 1, 1, 1));
    pmesh->GetRenderMesh()->rm_aMeshLODs[iLOD].rml_idName = IDENT(iLOD == 0 ? "Near" : "Far");
    for (INDEX iSurface = 0; iSurface < 2; iSurface++) {
      CRenderMeshSurface &rms = pmesh->GetRenderSurface(iLOD, iSurface);
      rms.rms_idName = IDENT(iSurface == 0 ? "Body" : "Glass");
      rms.rms_ctTriangles = 12;
      rms.rms_ctVertices = 24;
      rms.rms_iMasterSurface = iSurface == 1 ? 0 : -1;
    }
  }
  return pmesh;
}

CModelConfiguration *SeedConfiguration(void) {
  CModelConfiguration *pmc = CModelConfiguration::CreateObject();
  Ptr<CMesh> pmesh = SeedMesh();
  pmc->AddMesh(pmesh);
  pmc->AddMesh(pmesh);
  CMeshInstance &mshi = pmc->mc_amshMeshes[1];
  mshi.mshi_idName = IDENT("Shell");
  mshi.mshi_pmmlModifiers = new (mdTypeOf<CMeshModifierList>()) CMeshModifierList;
  CMeshModifier &mm = mshi.mshi_pmmlModifiers->mml_ammModifiers.Push();
  mm.mm_idSurface = IDENT("Glass");
  mm.mm_ulPlatforms = PLA_XENON;
  Ptr<CSkeleton> psk = CSkeleton::CreateObject();
  psk->skl_aslodSkeletonLODs.New(1);
  psk->skl_aslodSkeletonLODs[0].slod_asbBones.Push().sb_idName = IDENT("Root");
  pmc->mc_psklSkeletion = psk;
  pmc->mc_pmcchChildrenHolder = new (mdTypeOf<CModelConfigChildrenHolder>()) CModelConfigChildrenHolder;
  CModelConfiguration *pmcChild = CModelConfiguration::CreateObject();
  pmcChild->AddMesh(pmesh);
  CModelConfigChild *pmcc = pmc->mc_pmcchChildrenHolder->AddChild(IDENT("Lamp"));
  pmcc->SetConfiguration(pmcChild);
  pmcc->mcc_ulFlags = MCF_HIDDEN;
  return pmc;
}

void CheckDistances(CModelConfiguration &mc) {
  FUZZ_CHECK(mc.mc_fMaxDistance > 0.0f);
  FUZZ_CHECK(mc.mc_fFadeOutStart >= 0.0f && mc.mc_fFadeOutStart <= mc.mc_fMaxDistance);
  FUZZ_CHECK(mc.mc_fFadeOutEnd >= 0.0f && mc.mc_fFadeOutEnd <= mc.mc_fMaxDistance);
}

// The children of every configuration reached, each once; a child that
// refers back is let go so that the objects are freed.
void BreakCycles(CModelConfiguration *pmc, std::vector<CModelConfiguration *> &apmcSeen) {
  if (pmc == nullptr) return;
  for (CModelConfiguration *pmcSeen : apmcSeen) {
    if (pmcSeen == pmc) return;
  }
  apmcSeen.push_back(pmc);
  CModelConfigChildrenHolder *pmcch = pmc->GetChildrenHolder();
  if (pmcch == nullptr) return;
  for (INDEX i = 0; i < pmcch->mcch_cmiChildren.Count(); i++) {
    CModelConfigChild *pmcc = pmcch->mcch_cmiChildren[i];
    if (pmcc == nullptr) continue;
    CModelConfiguration *pmcChild = pmcc->GetConfiguration();
    BOOL bBack = FALSE;
    for (CModelConfiguration *pmcSeen : apmcSeen) bBack |= pmcSeen == pmcChild;
    if (bBack) {
      pmcc->SetConfiguration(nullptr);
    } else {
      BreakCycles(pmcChild, apmcSeen);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  if (fuzzSeedFolder() == nullptr) return 0;
  mdlFuzzStart();
  Ptr<CModelConfiguration> pmc = SeedConfiguration();
  fuzzWriteSeed("ModelConfigurationFuzz", "mesh-skeleton-child",
                mdlFuzzWrittenBytes(mdTypeOf<CModelConfiguration>(), pmc.Get()));
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctBytes) {
  mdlFuzzStart();
  Ptr<CModelConfiguration> pmc = texFuzzReadObject<CModelConfiguration>(pubData, ctBytes);
  if (pmc.Get() == nullptr) return 0;
  CheckDistances(*pmc);
  mdlCalculateFadeDistances(pmc);
  CheckDistances(*pmc);
  CString astr[3];
  pmc->GetStatistics(astr);
  for (INDEX i = 0; i < pmc->mc_amshMeshes.Count(); i++) (void)pmc->GetMesh(i);
  (void)CModelConfiguration::FindAttachment(pmc, IDENT("Lamp"));
  (void)CModelConfiguration::GetRootBoneName(pmc, 0.0f);
  (void)mdlGetMeshCountAtDistance(pmc, 30.0f);
  static const ULONG aulPlatforms[] = {PLA_CELL, PLA_XENON, PLA_PC};
  for (ULONG ulPlatform : aulPlatforms) {
    pmc->Finalize(ulPlatform);
    for (INDEX i = 0; i < pmc->mc_amshMeshes.Count(); i++) {
      CMeshModifierList *pmml = pmc->mc_amshMeshes[i].mshi_pmmlModifiers;
      if (pmml == nullptr) continue;
      for (INDEX j = 0; j < pmml->mml_ammModifiers.Count(); j++) {
        FUZZ_CHECK((pmml->mml_ammModifiers[j].mm_ulPlatforms & ulPlatform) != 0);
      }
    }
  }
  std::vector<CModelConfiguration *> apmcSeen;
  BreakCycles(pmc, apmcSeen);
  return 0;
}
