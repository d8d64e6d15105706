// A file deletes the resources its lists hold, and a resource that names a
// file is left to that file when its last reference goes. Lists and names
// come from the file read: a resource listed twice, or listed where it does
// not name the file, would be deleted twice; one naming a file that does not
// list it would be deleted never, or after its file; one claiming an
// exposure no list holds would undo it in a file that never made it.

#include "Engine/Files/Metadata/Container/MetaFileResourceLists.h"
#include "Engine/Files/Metadata/Container/MetaFileCommon.h"
#include "Engine/Files/Metadata/MetaReadState.h"
#include "Engine/Files/Resources/Resource.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/Reflection/Types/TypeRunMemo.h"
#include "Engine/Base/Log/Exception.h"
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

// Each listed resource with the file that lists it.
typedef std::unordered_map<const CResource *, const CResourceFile *> CListedResources;

// Records each resource of one list; FALSE at the first that may not be there.
BOOL RecordList(const CDynamicContainer<CResource> &crs, const CResourceFile *prf, BOOL bOwn,
                const std::unordered_set<const CResource *> &setCreated,
                CListedResources &mapListed) {
  for (INDEX i = 0; i < crs.Count(); i++) {
    const CResource *pres = crs[i];
    if (setCreated.count(pres) == 0) return FALSE;
    const BOOL bFits = bOwn ? (pres->rs_prf == prf && pres->rs_iID != -1) : (!pres->IsInFile() && pres->rs_iExposeID != -1);
    if (!bFits || !mapListed.emplace(pres, prf).second) return FALSE;
  }
  return TRUE;
}

}  // namespace

void mdCheckReadResourceLists_t(CExceptionContext &ec) {
  if (ec.HasException()) return;
  CDataType *pdtFile = mdFindDataTypeByName("CResourceFile");
  if (pdtFile == nullptr) return;
  SMetaReadState &mrs = mdGetReadState();
  std::unordered_set<const CResource *> setCreated;
  std::vector<const CResourceFile *> aprfFiles;
  CTypeRunMemo<BOOL> trmResource, trmFile;
  auto IsFile = [pdtFile](CDataType *pdt) { return mdIsDerivedFrom(pdt, pdtFile); };
  for (INDEX i = 0; i < mrs.mrs_ampObjects.Count(); i++) {
    const CMetaPointer &mp = mrs.mrs_ampObjects[i];
    if (mrs.mrs_abObjectExternal[i] || mp.mp_pvObject == nullptr || mdIsReadObjectGone(i)) continue;
    CDataType *pdtCurrent = mdCurrentTypeOf(mp.mp_pdtDataType);
    if (trmResource.Get(pdtCurrent, resIsResourceType)) setCreated.insert(static_cast<const CResource *>(mp.mp_pvObject));
    if (trmFile.Get(pdtCurrent, IsFile)) aprfFiles.push_back(static_cast<const CResourceFile *>(mp.mp_pvObject));
  }
  CListedResources mapListed;
  for (const CResourceFile *prf : aprfFiles) {
    if (!RecordList(prf->rf_crsShared, prf, TRUE, setCreated, mapListed) ||
        !RecordList(prf->rf_crsExposed, prf, FALSE, setCreated, mapListed)) {
      mdRaiseReadError(ec, "A resource file lists a resource that is not its own.");
      return;
    }
  }
  for (const CResource *pres : setCreated) {
    if (!pres->IsInFile()) {
      // An exposure is a file's list entry: one that no list holds (a damaged
      // number) would be undone at the resource's end in a file that never
      // made it.
      if (pres->rs_iExposeID != -1 && mapListed.count(pres) == 0) {
        mdRaiseReadError(ec, "A resource claims an exposure that no file lists.");
        return;
      }
      continue;
    }
    const auto it = mapListed.find(pres);
    // Exposed ones are in no file: one found here is in a file's own list.
    if (it == mapListed.end() || it->second != pres->rs_prf) {
      mdRaiseReadError(ec, "A resource names a file that does not list it.");
      return;
    }
  }
}
