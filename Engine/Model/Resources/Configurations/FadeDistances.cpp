// The view distances of a configuration, derived from its meshes' levels of
// detail and, recursively, from its child configurations; and the mesh
// counts of a configuration.

#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Model/Resources/Configurations/ModelConfigChild.h"
#include "Engine/Graphics/Shader/Materials/ShaderPreset.h"
#include "Engine/Graphics/Shader/ShaderState.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include <algorithm>
#include <vector>

namespace {

// Stands for "no limit" and, negated, for "nothing found yet". It is close to the largest FLOAT
// but finite, and is compared exactly below, so it must be stored unchanged.
constexpr FLOAT _fFar = 3e38f;

// The distances over which one level of detail is shown. The start is derived from the ends of the
// other levels.
struct SLODRange {
  FLOAT lr_fStart = 0.0f;
  FLOAT lr_fEnd = 0.0f;
  BOOL lr_bTranslucent = FALSE;
};

// The preset that colours a surface of mesh instance mshi at a level.
CShaderPreset *SurfaceMaterial(CMeshInstance &mshi, const CRenderMeshLOD &rml, CRenderMeshSurface &rms) {
  // A modifier replaces the surface's own preset only if it has a material; otherwise the
  // surface's preset is used, which callers must expect to be null.
  if (mshi.mshi_pmmlModifiers != nullptr) {
    CMeshModifier *pmm = mshi.mshi_pmmlModifiers->FindModifier(rml.rml_idName, rms.rms_idName);
    if (pmm != nullptr && pmm->mm_pmtrMaterial.Get() != nullptr) return pmm->mm_pmtrMaterial.Get();
  }
  return rms.GetShaderPreset();
}

// Levels of a render mesh, their translucency and the configuration's
// flags; then the mesh's own fade distances.
void CalculateMeshDistances(CModelConfiguration &mc, CMeshInstance &mshi, CRenderMesh &rm) {
  std::vector<SLODRange> alr((size_t)std::max<INDEX>(rm.rm_aMeshLODs.Count(), 0));
  for (INDEX iLOD = 0; iLOD < rm.rm_aMeshLODs.Count(); iLOD++) {
    CRenderMeshLOD &rml = rm.rm_aMeshLODs[iLOD];
    SLODRange &lr = alr[(size_t)iLOD];
    lr.lr_fEnd = rml.rml_fMaxDistance;
    for (INDEX iSurface = 0; iSurface < rml.rml_armsSurfaces.Count(); iSurface++) {
      CShaderPreset *psp = SurfaceMaterial(mshi, rml, rml.rml_armsSurfaces[iSurface]);
      if (psp == nullptr) continue;
      SShaderState ss;
      shaGetCombinedShaderState(psp, &ss);
      // One surface that is not opaque makes the whole level translucent. Flags are only added
      // here; CalculateFadeDistances clears them before the first mesh.
      if (!ss.bOpaque) {
        lr.lr_bTranslucent = TRUE;
        mc.mc_ulFlags |= MCF_TRANSLUCENT;
      }
      if (ss.fAlphaThreshold >= 0.0f) mc.mc_ulFlags |= MCF_TRANSPARENT;
    }
  }
  FLOAT fMax = -_fFar;
  for (SLODRange &lr : alr) {
    BOOL bFound = FALSE;
    lr.lr_fStart = 0.0f;
    for (const SLODRange &lrOther : alr) {
      // A level starts at the greatest end below its own, or at 0 if there is none, so the levels
      // may come in any order: ends 10, 30 and 20 give starts 0, 20 and 10. Levels with equal ends
      // get the same start.
      if (lrOther.lr_fEnd < lr.lr_fEnd && (!bFound || lrOther.lr_fEnd > lr.lr_fStart)) {
        lr.lr_fStart = lrOther.lr_fEnd;
        bFound = TRUE;
      }
    }
    fMax = std::max(fMax, lr.lr_fEnd);
  }
  rm.rm_fMaxDistance = fMax;
  rm.rm_fFadeOutStart = _fFar;
  rm.rm_fFadeOutEnd = -_fFar;
  // The fade covers the translucent levels, from the earliest start to the latest end: if only the
  // level from 20 to 30 is translucent, it runs from 20 to 30.
  for (const SLODRange &lr : alr) {
    if (!lr.lr_bTranslucent) continue;
    rm.rm_fFadeOutStart = std::min(rm.rm_fFadeOutStart, lr.lr_fStart);
    rm.rm_fFadeOutEnd = std::max(rm.rm_fFadeOutEnd, lr.lr_fEnd);
  }
  // No level is translucent: start and end meet at the maximum distance, which leaves a fade of no
  // length.
  if (rm.rm_fFadeOutEnd == -_fFar) {
    rm.rm_fFadeOutStart = rm.rm_fMaxDistance;
    rm.rm_fFadeOutEnd = rm.rm_fMaxDistance;
  }
  // A fade length moves the end to the maximum distance and can only bring the start nearer. With
  // a maximum of 30 and a length of 5 the fade runs from 25 to 30, but a translucent level
  // starting at 20 keeps the start at 20.
  if (rm.rm_fFadeLength > 0.0f && rm.rm_fMaxDistance > 0.0f) {
    rm.rm_fFadeOutStart = std::max(0.0f, std::min(rm.rm_fFadeOutStart, rm.rm_fMaxDistance - rm.rm_fFadeLength));
    rm.rm_fFadeOutEnd = rm.rm_fMaxDistance;
  }
  // A mesh without levels. Its maximum stays at -_fFar, so it does not raise the configuration's
  // maximum when folded in.
  if (rm.rm_fMaxDistance == -_fFar) {
    rm.rm_fFadeOutStart = _fFar;
    rm.rm_fFadeOutEnd = _fFar;
  }
}

// Widens the configuration's range to take in another: the earliest start, the latest end and the
// greatest maximum win.
void FoldDistances(CModelConfiguration &mc, FLOAT fStart, FLOAT fEnd, FLOAT fMax) {
  mc.mc_fFadeOutStart = std::min(mc.mc_fFadeOutStart, fStart);
  mc.mc_fFadeOutEnd = std::max(mc.mc_fFadeOutEnd, fEnd);
  mc.mc_fMaxDistance = std::max(mc.mc_fMaxDistance, fMax);
}

// The file that holds or exposes the configuration, else its address.
CString FileNameOf(CModelConfiguration *pmc) {
  CResourceFile *prf = pmc->GetFile();
  if (prf == nullptr && pmc->IsExposed()) prf = pmc->rs_prfOwner;
  return prf != nullptr ? prf->GetName() : CString::FromObjectAddress(pmc, "CModelConfiguration");
}

// The configurations being computed, outermost first.
struct SFadePath {
  std::vector<CModelConfiguration *> fp_apmc;
  BOOL fp_bWarned = FALSE;
  // The path holds only the configurations now being computed, so a child used in two separate
  // branches is not mistaken for a loop; it is computed twice.
  BOOL Holds(const CModelConfiguration *pmc) const {
    return std::find(fp_apmc.begin(), fp_apmc.end(), pmc) != fp_apmc.end();
  }
};

// Works depth first and also writes the results into each render mesh and child configuration it
// visits. A child passes up its distances, not its flags.
void CalculateFadeDistances(CModelConfiguration &mc, SFadePath &fp) {
  fp.fp_apmc.push_back(&mc);
  // Neutral start values for FoldDistances: any real distance replaces them.
  mc.mc_fFadeOutStart = _fFar;
  mc.mc_fFadeOutEnd = -_fFar;
  mc.mc_fMaxDistance = -_fFar;
  mc.mc_ulFlags = 0;
  for (INDEX i = 0; i < mc.mc_amshMeshes.Count(); i++) {
    CMesh *pmesh = mc.GetMesh(i);
    CRenderMesh *prm = pmesh != nullptr ? pmesh->GetRenderMesh() : nullptr;
    if (prm == nullptr) continue;
    CalculateMeshDistances(mc, mc.mc_amshMeshes[i], *prm);
    FoldDistances(mc, prm->rm_fFadeOutStart, prm->rm_fFadeOutEnd, prm->rm_fMaxDistance);
  }
  if (CModelConfigChildrenHolder *pmcch = mc.mc_pmcchChildrenHolder.Get()) {
    for (INDEX i = 0; i < pmcch->mcch_cmiChildren.Count(); i++) {
      CModelConfigChild *pmcc = pmcch->mcch_cmiChildren[i];
      CModelConfiguration *pmcChild = pmcc != nullptr ? pmcc->GetConfiguration() : nullptr;
      if (pmcChild == nullptr) continue;
      // Following a configuration already on the path would recurse without end.
      if (fp.Holds(pmcChild)) {
        if (!fp.fp_bWarned) {
          fp.fp_bWarned = TRUE;
          conWarning("mdlCalculateFadeDistances(): Model '%1' has model '%2' as a child, which contains it; the child "
                     "is skipped.\n", FileNameOf(&mc), FileNameOf(pmcChild));
        }
        continue;
      }
      // The child must be finished before it is folded in, as this call resets and refills its
      // distances.
      CalculateFadeDistances(*pmcChild, fp);
      FoldDistances(mc, pmcChild->mc_fFadeOutStart, pmcChild->mc_fFadeOutEnd, pmcChild->mc_fMaxDistance);
    }
  }
  // A maximum of 0 or less, or none found, becomes _fFar, so the configuration has no distance
  // limit. This comes before the clamps, which need an upper bound not below 0.
  mc.mc_fMaxDistance = std::max(mc.mc_fMaxDistance, 0.0f);
  if (mc.mc_fMaxDistance == 0.0f) mc.mc_fMaxDistance = _fFar;
  mc.mc_fFadeOutStart = std::clamp(mc.mc_fFadeOutStart, 0.0f, mc.mc_fMaxDistance);
  mc.mc_fFadeOutEnd = std::clamp(mc.mc_fFadeOutEnd, 0.0f, mc.mc_fMaxDistance);
  // Taken off the path again, so that a later branch may use this configuration.
  fp.fp_apmc.pop_back();
}

}  // namespace

void mdlCalculateFadeDistances(CModelConfiguration *pmc) {
  if (CODEGUARD_CHECK(pmc == nullptr)) return;
  SFadePath fp;
  CalculateFadeDistances(*pmc, fp);
}

INDEX mdlGetMeshCount(CModelConfiguration *pmc) { return pmc != nullptr ? pmc->mc_amshMeshes.Count() : 0; }

// The result is a sum of triangles, while mdlGetMeshCount gives a number of meshes. Child
// configurations are not included.
INDEX mdlGetMeshCountAtDistance(CModelConfiguration *pmc, FLOAT fDistance) {
  if (CODEGUARD_CHECK(pmc == nullptr)) return 0;
  INDEX ctTotal = 0;
  for (INDEX i = 0; i < pmc->mc_amshMeshes.Count(); i++) {
    // A mesh still waiting to load is not counted, nor loaded for the count.
    CSmartObject *pso = pmc->mc_amshMeshes[i].mshi_spMesh.ptr_pso;
    if (pso == nullptr || !pso->IsLoaded()) continue;
    CMesh *pmesh = pmc->GetMesh(i);
    if (pmesh == nullptr || pmesh->GetRenderMesh() == nullptr) continue;
    ctTotal += mdlGetRenderMeshCountAtDistance(pmesh->GetRenderMesh(), fDistance);
  }
  return ctTotal;
}

INDEX mdlGetRenderMeshCountAtDistance(CRenderMesh *prm, FLOAT fDistance) {
  if (CODEGUARD_CHECK(prm == nullptr)) return 0;
  // Only the level FindLOD gives for the distance is counted; if it gives none, the result is 0.
  CRenderMeshLOD *prml = prm->FindLOD(fDistance);
  if (prml == nullptr) return 0;
  INDEX ctTotal = 0;
  for (INDEX i = 0; i < prml->rml_armsSurfaces.Count(); i++) ctTotal += prml->rml_armsSurfaces[i].rms_ctTriangles;
  return ctTotal;
}
