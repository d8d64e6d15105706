/*
 * Keeps the decals of a model instance per mesh surface, repairs them after a read and removes
 * them by ID or altogether. Removal from a whole model walks down through child instances and
 * calls the single-instance removal on each. The stored triangle total has to follow each change
 * to the batches: a read may count it afresh, a removal subtracts what went.
 */
#include "Engine/Model/Instances/ModelDecalHolder.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Graphics/Decals/DecalBatch.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Instances/ModelMutator.h"
#include "Engine/Model/Resources/Configurations/ModelConfigChild.h"
#include <algorithm>

CSurfaceDecalHolder::~CSurfaceDecalHolder() {
  dclDeleteDecalHolder(sdh_pdh);
  sdh_pdh = nullptr;
}

// A linear search in which all three keys must match; null entries are skipped.
CSurfaceDecalHolder *CModelDecalHolder::FindSurface(INDEX iMeshInstance, INDEX iMeshLOD, INDEX iMeshSurface) const {
  for (INDEX i = 0; i < mdh_csdh.Count(); i++) {
    CSurfaceDecalHolder *psdh = mdh_csdh[i];
    if (psdh != nullptr && psdh->sdh_iMeshInstance == iMeshInstance && psdh->sdh_iMeshLOD == iMeshLOD &&
        psdh->sdh_iMeshSurface == iMeshSurface) {
      return psdh;
    }
  }
  return nullptr;
}

void CModelDecalHolder::mdPostRead(void) {
  INDEX ctDropped = 0;
  for (INDEX i = 0; i < mdh_csdh.Count(); i++) {
    CSurfaceDecalHolder *psdh = mdh_csdh[i];
    if (psdh != nullptr && psdh->sdh_pdh != nullptr) ctDropped += dclDropMisfitBatches(&psdh->sdh_pdh->dh_cdtbBatches);
  }
  // The total from the file is kept only when all three tests fail: with level 2, format 2 and
  // nothing dropped it stands, while a single dropped batch forces a recount. The drop therefore
  // has to run before this line.
  if (dcl_iDynamicUpdateLevel <= 1 || mdh_slReadFormat < 2 || ctDropped > 0) mdh_ctTriangles = CountTriangles();
  mdh_slReadFormat = 2;
}

INDEX CModelDecalHolder::CountTriangles(void) const {
  SQUAD sqTriangles = 0;
  for (INDEX i = 0; i < mdh_csdh.Count(); i++) {
    const CSurfaceDecalHolder *psdh = mdh_csdh[i];
    if (psdh == nullptr || psdh->sdh_pdh == nullptr) continue;
    const CDynamicContainer<CDecalTypeBatch> &cdtb = psdh->sdh_pdh->dh_cdtbBatches;
    for (INDEX j = 0; j < cdtb.Count(); j++) {
      if (cdtb[j] != nullptr) sqTriangles += cdtb[j]->m_ctTriangles;
    }
  }
  // Summed in 64 bits and clamped, so a huge total ends at 0x7FFFFFFF instead of wrapping, and a
  // negative one at 0.
  return (INDEX)std::clamp<SQUAD>(sqTriangles, 0, 0x7FFFFFFF);
}

INDEX mdlRemoveInstanceDecal(CModelInstance *pmi, ULONG ulDecalID, BOOL bAll) {
  if (CODEGUARD_CHECK(pmi == nullptr)) return 0;
  CModelDecalHolder *pmdh = pmi->mi_pmdhDecals;
  if (pmdh == nullptr) return 0;
  INDEX ctRemoved = 0;
  for (INDEX i = 0; i < pmdh->mdh_csdh.Count(); i++) {
    CSurfaceDecalHolder *psdh = pmdh->mdh_csdh[i];
    if (psdh == nullptr || psdh->sdh_pdh == nullptr) continue;
    CDynamicContainer<CDecalTypeBatch> *pcdtb = &psdh->sdh_pdh->dh_cdtbBatches;
    // A buffer read after the holder may have lost its data since.
    INDEX ct = dclDropMisfitBatches(pcdtb);
    ct += bAll ? dclRemoveAllDecalGeometry(pcdtb) : dclRemoveDecalGeometry(pcdtb, ulDecalID);
    // The amount covers dropped misfit batches as well as the decals asked for. The floor keeps a
    // stored total that was too low from going negative: 10 less 12 gives 0.
    pmdh->mdh_ctTriangles = std::max<INDEX>(0, pmdh->mdh_ctTriangles - ct);
    ctRemoved += ct;
  }
  return ctRemoved;
}

namespace {

// bAll: every decal; else those of the ID. The configurations on the way
// down are kept in the path: a child whose configuration is already on it
// (files that refer to each other) is not visited again.
void RemoveModelDecals(CModelInstance *pmi, BOOL bAll, ULONG ulDecalID,
                       CStaticStackArray<CModelConfiguration *> &apmcPath) {
  if (CODEGUARD_CHECK(pmi == nullptr)) return;
  CModelConfiguration *pmc = pmi->GetConfiguration();
  if (pmc == nullptr) return;
  for (INDEX i = 0; i < apmcPath.Count(); i++) {
    if (apmcPath[i] == pmc) return;
  }
  // Pushed before the children are visited and popped after them, so the path holds just the
  // configurations above the current one. Two sibling children sharing a configuration are thus
  // both cleared, while a child that leads back to an ancestor ends the recursion.
  apmcPath.Push(pmc);

  mdlRemoveInstanceDecal(pmi, ulDecalID, bAll);

  // Collected first: the configuration's children, then the attached ones.
  CDynamicContainer<CModelConfigChild> cmcc;
  if (CModelConfigChildrenHolder *pmcch = pmc->mc_pmcchChildrenHolder.Get()) {
    for (INDEX i = 0; i < pmcch->mcch_cmiChildren.Count(); i++) cmcc.Add(pmcch->mcch_cmiChildren[i]);
  }
  for (INDEX i = 0; i < pmi->GetAttachedChildCount(); i++) cmcc.Add(pmi->GetAttachedChild(i));
  for (INDEX i = 0; i < cmcc.Count(); i++) {
    if (cmcc[i] != nullptr) RemoveModelDecals(cmcc[i]->GetModelInstance(), bAll, ulDecalID, apmcPath);
  }
  apmcPath.Pop();
}

}  // namespace

void mdlClearModelDecals(CModelInstance *pmi) {
  CStaticStackArray<CModelConfiguration *> apmcPath;
  RemoveModelDecals(pmi, TRUE, 0, apmcPath);
}

void mdlRemoveModelDecals(CModelInstance *pmi, ULONG ulDecalID) {
  CStaticStackArray<CModelConfiguration *> apmcPath;
  RemoveModelDecals(pmi, FALSE, ulDecalID, apmcPath);
}
