// The stock list, the name index and the unused-resource tracking.

#include "Engine/Files/Resources/ResourceStock.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Files/Resources/ResourceServices.h"
#include "Engine/Files/Stock/ResourceObtain.h"
#include "Engine/Files/Metadata/ObjectGraph.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include "Network/NetObjectDescription.h"
#include "Engine/Reflection/Types/DataType.h"

namespace {

constinit CSyncMutex _smStock;
constinit CSyncMutex _smFileNames;
// Guards the tracked list; taken inside the smart-object lock, never around it.
constinit CSyncMutex _smTracked;

// The name index starts with 1000 buckets and doubles them whenever it holds
// more names than buckets, so a chain stays about one entry long however
// many files the stock holds (a fixed count made every look-up of a large
// stock walk a long chain of entries scattered in memory).
#define STOCK_BUCKETS 1000

struct SNameEntry {
  INDEX ne_iNext;          // next in the chain, -1 at its end; -2 when free
  CResourceFile *ne_prf;
  ULONG ne_ulHash;
};

// The stock's state; made when the first file registers and kept to the end
// of the process (files may be deleted by static destructors).
struct SStock {
  CDynamicContainer<CResourceFile> st_cprfFiles;
  CStaticStackArray<INDEX> st_aiBuckets;       // head entry of each chain, -1 empty
  CStaticStackArray<SNameEntry> st_aneEntries;
  INDEX st_iFreeEntry = -1;                    // head of the free entries
  INDEX st_ctIndexed = 0;                      // entries in chains
  CStaticStackArray<Handle<CSmartObject>> st_ahTracked;
  SStock() {
    st_cprfFiles.SetAllocationStep(16);
    st_aneEntries.SetAllocationStep(10);
    st_ahTracked.SetAllocationStep(16);
    st_aiBuckets.Reserve(STOCK_BUCKETS);
    for (INDEX i = 0; i < STOCK_BUCKETS; i++) st_aiBuckets.Push(-1);
  }
  // The name hash moves each byte by only 4 bits, so names that differ in
  // their last characters differ by multiples of a large power of two, and
  // the hash modulo a bucket count that shares that power (as the doubled
  // counts do) leaves most buckets empty and the chains long. The hash is
  // mixed first, and its high bits pick the bucket.
  INDEX &Head(ULONG ulHash) {
    const UQUAD uqMixed = ((UQUAD)ulHash * 0x9E3779B97F4A7C15ULL) >> 32;
    return st_aiBuckets[(INDEX)((uqMixed * (UQUAD)st_aiBuckets.Count()) >> 32)];
  }
};

SStock &Stock(void) {
  static SStock *pst = new SStock;
  return *pst;
}

// Relinks every entry in twice as many buckets.
void GrowIndex(SStock &st) {
  const INDEX ctBuckets = st.st_aiBuckets.Count() * 2;
  st.st_aiBuckets.Clear();
  st.st_aiBuckets.Reserve(ctBuckets);
  for (INDEX i = 0; i < ctBuckets; i++) st.st_aiBuckets.Push(-1);
  for (INDEX iEntry = 0; iEntry < st.st_aneEntries.Count(); iEntry++) {
    SNameEntry &ne = st.st_aneEntries[iEntry];
    if (ne.ne_iNext == -2) continue;
    INDEX &iHead = st.Head(ne.ne_ulHash);
    ne.ne_iNext = iHead;
    iHead = iEntry;
  }
}

// Takes the entry at the link out of its chain.
void UnlinkEntry(SStock &st, INDEX *piLink) {
  const INDEX iEntry = *piLink;
  SNameEntry &ne = st.st_aneEntries[iEntry];
  *piLink = ne.ne_iNext;
  ne.ne_iNext = -2;
  ne.ne_prf = nullptr;
  // The free list is chained through the hash field.
  ne.ne_ulHash = (ULONG)st.st_iFreeEntry;
  st.st_iFreeEntry = iEntry;
  st.st_ctIndexed--;
}

// Takes the file's entry out of its chain; absent is ignored. The chain of
// the file's name is searched first, then every chain.
void RemoveFromIndex(SStock &st, CResourceFile *prf, const char *strName) {
  for (INDEX *piLink = &st.Head(strComputeCaselessHash(strName)); *piLink >= 0; piLink = &st.st_aneEntries[*piLink].ne_iNext) {
    if (st.st_aneEntries[*piLink].ne_prf == prf) {
      UnlinkEntry(st, piLink);
      return;
    }
  }
  for (INDEX iBucket = 0; iBucket < st.st_aiBuckets.Count(); iBucket++) {
    for (INDEX *piLink = &st.st_aiBuckets[iBucket]; *piLink >= 0; piLink = &st.st_aneEntries[*piLink].ne_iNext) {
      if (st.st_aneEntries[*piLink].ne_prf == prf) {
        UnlinkEntry(st, piLink);
        return;
      }
    }
  }
}

void AddToIndex(SStock &st, CResourceFile *prf, const char *strName) {
  if (st.st_ctIndexed >= st.st_aiBuckets.Count()) GrowIndex(st);
  const ULONG ulHash = strComputeCaselessHash(strName);
  INDEX iEntry = st.st_iFreeEntry;
  if (iEntry >= 0) {
    st.st_iFreeEntry = (INDEX)st.st_aneEntries[iEntry].ne_ulHash;
  } else {
    iEntry = st.st_aneEntries.Count();
    st.st_aneEntries.Push(SNameEntry{-1, nullptr, 0});
  }
  INDEX &iHead = st.Head(ulHash);
  st.st_aneEntries[iEntry] = SNameEntry{iHead, prf, ulHash};
  iHead = iEntry;
  st.st_ctIndexed++;
}

}  // namespace

CSyncMutex &resGetStockLock(void) { return _smStock; }
CSyncMutex &resGetFileNameLock(void) { return _smFileNames; }

ULONG strComputeCaselessHash(const char *strName) {
  ULONG ulHash = 0;
  for (const char *pch = strNonNull(strName); *pch != 0; pch++) {
    ulHash = (ulHash << 4) | (ulHash >> 28);
    ulHash += (ULONG)(SLONG)(SBYTE)strFoldChar(*pch);
  }
  return ulHash;
}

ULONG strHashCaseless(const char *strName) { return strComputeCaselessHash(strName); }

void resRegisterFile(CResourceFile *prf) {
  if (prf == nullptr) return;
  CSyncLock sl(_smStock);
  SStock &st = Stock();
  st.st_cprfFiles.Add(prf);
  const CString strName = prf->GetName();
  if (!strName.IsEmpty()) AddToIndex(st, prf, strName);
}

void resUnregisterFile(CResourceFile *prf) {
  if (prf == nullptr) return;
  CSyncLock sl(_smStock);
  SStock &st = Stock();
  st.st_cprfFiles.RemoveKeepOrder(prf);
  RemoveFromIndex(st, prf, prf->GetName());
}

CResourceFile *resFindFileByName(const char *strName) {
  CSyncLock sl(_smStock);
  return resFindFileByNameLocked(strName);
}

CResourceFile *resFindFileByNameLocked(const char *strName) {
  SStock &st = Stock();
  const ULONG ulHash = strComputeCaselessHash(strName);
  INDEX &iHead = st.Head(ulHash);
  INDEX *piLink = &iHead;
  while (*piLink >= 0) {
    const INDEX iEntry = *piLink;
    SNameEntry &ne = st.st_aneEntries[iEntry];
    // A file's name changes only under the stock lock as well (SetName), so
    // this holder may read it without the name lock.
    if (ne.ne_ulHash == ulHash && strCompareNoCase(ne.ne_prf->rf_strName, strName) == 0) {
      // Move to the front of the chain: the next request is likely the same.
      *piLink = ne.ne_iNext;
      ne.ne_iNext = iHead;
      iHead = iEntry;
      return ne.ne_prf;
    }
    piLink = &ne.ne_iNext;
  }
  return nullptr;
}

CResourceFile *resFindFileInStock(const char *strName, CString &strRemapped) {
  CSyncLock sl(_smStock);
  strRemapped = resRemapFileName(strName);
  return resFindFileByNameLocked(strRemapped);
}

void resCopyStockList(CDynamicContainer<CResourceFile> &cOut) {
  CSyncLock sl(_smStock);
  cOut = Stock().st_cprfFiles;
}

INDEX resGetStockCount(void) {
  CSyncLock sl(_smStock);
  return Stock().st_cprfFiles.Count();
}

// ---- Unused-resource tracking ----

void resTrackUnusedResource(CSmartObject *pso) {
  if (pso == nullptr) return;
  CResource *pres = dynamic_cast<CResource *>(pso);
  if (pres != nullptr && (pres->IsInFile() || pres->IsExposed())) return;
  CSyncLock sl(_smTracked);
  CStaticStackArray<Handle<CSmartObject>> &ah = Stock().st_ahTracked;
  for (INDEX i = 0; i < ah.Count(); i++) {
    if (ah[i].Get() == pso) return;
  }
  ah.Push(Handle<CSmartObject>(pso));
}

INDEX resGetTrackedCount(void) {
  CSyncLock sl(_smTracked);
  return Stock().st_ahTracked.Count();
}

void resReleaseTrackedResources(void) {
  CStaticStackArray<Handle<CSmartObject>> ahTracked;
  {
    CSyncLock sl(_smTracked);
    CStaticStackArray<Handle<CSmartObject>> &ah = Stock().st_ahTracked;
    for (INDEX i = 0; i < ah.Count(); i++) ahTracked.Push(ah[i]);
    ah.Clear();
  }
  for (INDEX i = 0; i < ahTracked.Count(); i++) {
    CSmartObject *pso = ahTracked[i].Get();
    // Releasing one object's references may delete another remembered one.
    if (pso != nullptr) mdReleaseObjectGraphReferences(pso->mdGetDataType(), pso);
  }
  // What the releasing itself remembered is forgotten with the rest.
  CSyncLock sl(_smTracked);
  Stock().st_ahTracked.Clear();
}

// ---- Exhaustive owner search ----

CObjectGraphContext *resWalkFileResources(CResourceFile *prf, ULONG ulMode, BOOL bWithExposed) {
  CObjectGraphContext *pogc = mdCreateObjectGraphContext();
  pogc->ogc_ulMode = ulMode;
  pogc->ogc_prfRoot = prf;
  for (INDEX i = 0; i < prf->rf_crsShared.Count(); i++) {
    CResource *pres = prf->rf_crsShared[i];
    mdAddObjectGraphRoot(pogc, pres->mdGetDataType(), pres, MDF_OWNS);
  }
  for (INDEX i = 0; bWithExposed && i < prf->rf_crsExposed.Count(); i++) {
    CResource *pres = prf->rf_crsExposed[i];
    mdAddObjectGraphRoot(pogc, pres->mdGetDataType(), pres, MDF_OWNS);
  }
  CExceptionContext ec;
  mdWalkObjectGraph_t(ec, pogc);
  if (ec.HasException()) conError("%1\n", ec.GetText());
  return pogc;
}

CResourceFile *resFindFileOwningObject(CDataType *pdt, void *pvObject) {
  if (pvObject == nullptr) return nullptr;
  CSyncLock sl(_smStock);
  conWarning("Using exhaustive search to find file owning object %1!\n", netDescribeObject(pdt, pvObject));
  CDynamicContainer<CResourceFile> cprfFiles;
  cprfFiles = Stock().st_cprfFiles;
  for (INDEX iFile = 0; iFile < cprfFiles.Count(); iFile++) {
    CResourceFile *prf = cprfFiles[iFile];
    CObjectGraphContext *pogc = resWalkFileResources(prf, OGM_OWNERSHIP | OGM_NORESOLVE, FALSE);
    const INDEX iObject = pogc->FindObject(pdt, pvObject);
    const BOOL bOwned = iObject >= 0 && !pogc->IsExternal(iObject);
    mdFreeObjectGraphContext(pogc);
    if (bOwned) return prf;
  }
  return nullptr;
}
