/*
 * Turns a comma-separated list of sector names into node indices of a visibility domain or into
 * sectors of a visibility mesh. Both getters first compare their cache's stamp with the source; on
 * a mismatch they build a table of the source's sector names, let Resolve match the text against
 * it and store the new stamp. Warnings about names therefore appear when a cache is rebuilt, not
 * on a cache hit. The stamps don't cover the text, so Invalidate must follow a change to it.
 */
#include "Engine/Rendering/Domains/VisSectorList.h"
#include "Engine/Rendering/Domains/VisibilityDomain.h"
#include "Engine/Model/Meshes/VisibilityMesh.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Memory/HandleTable.h"

void CVisSectorList::Invalidate(void) {
  vsl_aiNodes.PopAll();
  vsl_ulDomainSerial = 0;
  vsl_iBuildAge = -1;
  vsl_cvsSectors.PopAll();
  vsl_slMeshSerial = -1;
}

void CVisSectorList::SplitNames(const CString &strList, CStaticStackArray<IDENT> &aidNames) {
  aidNames.PopAll();
  CStaticStackArray<CString> astrPieces;
  strSplit(strList.ConstData(), ",", astrPieces);
  for (INDEX i = 0; i < astrPieces.Count(); i++) {
    CString strName = astrPieces[i];
    strName.Trim();
    if (strName.IsEmpty()) continue;
    aidNames.Push(IDENT::FromNonNull(strName.ConstData()));
  }
}

// Results follow the order of the names, then the table's order. With the table Cellar, Hall,
// Hall, the text "Hall,Cellar,Hall" gives 1, 2, 0; the last Hall finds 1 and 2 already listed and
// logs one warning.
void CVisSectorList::Resolve(const IDENT *aidSectors, INDEX ctSectors, CStaticStackArray<INDEX> &aiOut) const {
  // The object's handle only when it has one: a list may live inside
  // another object, where a new handle would mark a block that is not its.
  const CString strObject =
    CString::PrintF("#ObjectAddress(%1, %2)", "CVisSectorList", fmtOption(hndFindHandle((void *)this), "#010x"));
  CStaticStackArray<IDENT> aidNames;
  SplitNames(vsl_strSectorList, aidNames);
  for (INDEX iName = 0; iName < aidNames.Count(); iName++) {
    const IDENT idName = aidNames[iName];
    BOOL bFound = FALSE;
    BOOL bDuplicate = FALSE;
    for (INDEX iSector = 0; iSector < ctSectors; iSector++) {
      if (aidSectors[iSector].id_strName != idName.id_strName) continue;
      bFound = TRUE;
      BOOL bListed = FALSE;
      for (INDEX i = 0; i < aiOut.Count(); i++) {
        if (aiOut[i] == iSector) {
          bListed = TRUE;
          break;
        }
      }
      if (bListed) {
        bDuplicate = TRUE;
      } else {
        aiOut.Push(iSector);
      }
    }
    if (!bFound) {
      conWarning("Sector list in object %1 refers to unexisting visibility sector '%2'.\n", strObject, idName.GetName());
    } else if (bDuplicate) {
      conWarning("Sector name %1 is referenced multiple times in %2 sector list.\n", idName.GetName(), strObject);
    }
  }
}

const CStaticStackArray<INDEX> &CVisSectorList::GetNodes(const CVisibilityDomain &vd) {
  if (vsl_iBuildAge != -1 && vsl_ulDomainSerial == vd.vd_ulSerial && (ULONG)vsl_iBuildAge == vd.vd_ulBuildAge) {
    return vsl_aiNodes;
  }
  vsl_aiNodes.PopAll();
  const INDEX ctNodes = vd.vd_avnNodes.Count();
  CStaticStackArray<IDENT> aidNodes;
  aidNodes.SetAllocationStep(ctNodes > 0 ? ctNodes : 1);
  for (INDEX i = 0; i < ctNodes; i++) aidNodes.Push(vd.vd_avnNodes[i].vn_idName);
  // An empty table has no first element to point to; with a count of 0 the null pointer is never
  // read, and each name is reported as unexisting.
  Resolve(ctNodes > 0 ? &aidNodes[0] : nullptr, ctNodes, vsl_aiNodes);
  vsl_ulDomainSerial = vd.vd_ulSerial;
  vsl_iBuildAge = (SLONG)vd.vd_ulBuildAge;
  return vsl_aiNodes;
}

const CDynamicContainer<CVisibilitySector> &CVisSectorList::GetSectors(CVisibilityMesh *pvm) {
  if (pvm == nullptr) {
    vsl_cvsSectors.PopAll();
    vsl_slMeshSerial = -1;
    return vsl_cvsSectors;
  }
  // A mesh whose serial is -1 is never taken from the cache, but resolved on every call.
  if (vsl_slMeshSerial != -1 && vsl_slMeshSerial == pvm->vm_slSerial) return vsl_cvsSectors;
  vsl_cvsSectors.PopAll();
  CDynamicContainer<CVisibilitySector> cvsAll;
  visCollectSectors(*pvm, cvsAll);
  CStaticStackArray<IDENT> aidSectors;
  for (INDEX i = 0; i < cvsAll.Count(); i++) aidSectors.Push(cvsAll[i]->vs_idName);
  CStaticStackArray<INDEX> aiFound;
  Resolve(cvsAll.Count() > 0 ? &aidSectors[0] : nullptr, cvsAll.Count(), aiFound);
  // Resolve's positions index the local table, so they are turned into sectors here before it goes
  // away.
  for (INDEX i = 0; i < aiFound.Count(); i++) vsl_cvsSectors.Add(cvsAll[aiFound[i]]);
  vsl_slMeshSerial = pvm->vm_slSerial;
  return vsl_cvsSectors;
}
