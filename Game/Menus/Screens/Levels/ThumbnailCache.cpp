#include "Game/Menus/Screens/Levels/ThumbnailCache.h"
#include "Engine/Files/Stock/ResourceObtain.h"
#include "Engine/Files/Resources/Resource.h"
#include "Engine/Files/Stock/ResourceProxy.h"
#include "Engine/Base/Text/StringFunctions.h"

namespace {

// Whether the entry's load has ended (loaded or failed): reading it then
// does not wait.
BOOL IsThumbnailReady(const SThumbnailEntry &te) { return te.te_pres.ptr_pso != nullptr && te.te_pres.ptr_pso->IsLoaded(); }

// The loaded resource; null while it loads and for a file that failed
// (its error was logged once by the loader).
CResource *ReadyResource(const SThumbnailEntry &te) {
  if (!IsThumbnailReady(te)) return nullptr;
  CResourceProxy *prp = resPeekProxy(te.te_pres);
  if (prp != nullptr && !prp->GetError().IsEmpty()) return nullptr;
  return te.te_pres.Get();
}

}  // namespace

INDEX CThumbnailCache::Find(CDataType *pdtType, const char *strPath) const {
  for (INDEX i = 0; i < MEN_THUMBNAIL_CACHE_SIZE; i++) {
    const SThumbnailEntry &te = tc_ateEntries[i];
    if (te.te_pdtType == pdtType && strCompareNoCase(te.te_strPath, strPath) == 0) return i;
  }
  return -1;
}

CResource *CThumbnailCache::Obtain(CDataType *pdtType, const char *strPath) {
  if (pdtType == nullptr || strPath == nullptr || strPath[0] == 0) return nullptr;
  const INDEX iHit = Find(pdtType, strPath);
  if (iHit >= 0) {
    SThumbnailEntry &te = tc_ateEntries[iHit];
    te.te_ulLastUse = tc_ulUseCounter++;
    return ReadyResource(te);
  }
  INDEX iEntry = -1;
  for (INDEX i = 0; i < MEN_THUMBNAIL_CACHE_SIZE && iEntry < 0; i++) {
    if (tc_ateEntries[i].te_pdtType == nullptr) iEntry = i;
  }
  if (iEntry < 0) {
    iEntry = 0;
    for (INDEX i = 1; i < MEN_THUMBNAIL_CACHE_SIZE; i++) {
      if (tc_ateEntries[i].te_ulLastUse < tc_ateEntries[iEntry].te_ulLastUse) iEntry = i;
    }
    // Dropping a picture that is still on its way would only load it again.
    if (!IsThumbnailReady(tc_ateEntries[iEntry])) return nullptr;
    tc_ateEntries[iEntry].te_pres = nullptr;
    resFreeUnusedStockTrivial();
  }
  SThumbnailEntry &te = tc_ateEntries[iEntry];
  te.te_pres = nullptr;
  te.te_ulLastUse = tc_ulUseCounter++;
  te.te_strPath = strPath;
  te.te_pdtType = pdtType;
  // Not pure: a picture that cannot be loaded is only missing. Any
  // credentials: custom levels bring their own pictures, which are images
  // and nothing else.
  resObtainResource(te.te_pres, pdtType, 1, FALSE, TRUE, 0, strPath, "");
  return ReadyResource(te);
}

void CThumbnailCache::Clear(void) {
  for (SThumbnailEntry &te : tc_ateEntries) {
    te.te_pres = nullptr;
    te.te_pdtType = nullptr;
    te.te_strPath.Clear();
    te.te_ulLastUse = (ULONG)-1;
  }
  tc_ulUseCounter = 0;
}
