// The resource base: naming, ownership, the last reference and the report row.

#include "Engine/Files/Resources/Resource.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Files/Resources/ResourceStock.h"
#include "Engine/Files/Stock/ResourceTasks.h"
#include "Engine/Files/Metadata/ObjectGraph.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Format/FormatArgs.h"

// The container holds plain pointers, so the objects are deleted one by one before the list is
// emptied.
CCustomDataHolder::~CCustomDataHolder() {
  for (INDEX i = 0; i < cdh_ccdCustomDatas.Count(); i++) obDeleteObject(cdh_ccdCustomDatas[i]);
  cdh_ccdCustomDatas.Clear();
}

CResource::~CResource() {
  // Work queued for the resource cannot run any more.
  if (NeedsResolving()) resDropPendingTasksOf(this);
  obDeleteObject(rs_prcdCustomData);
  rs_prcdCustomData = nullptr;
}

void CResource::OnLastReferenceReleased(void) {
  // The stock frees a file's resources together with their file.
  if (IsInFile()) return;
  // The exposing file must let go of the resource before it is deleted, or it would keep a pointer
  // to freed memory.
  if (IsExposed()) rs_prfOwner->UnexposeResource(this);
  smoDeleteObject(this);
}

CSmartObject *CResource::Resolve(void) {
  if (thrIsMainThread()) {
    // The flag goes before the tasks run, so that a Ptr read of this resource inside a task does
    // not resolve it again. The update is atomic to keep changes other threads make to the
    // remaining bits. Off the main thread the flag stays set and the work stays queued.
    __atomic_and_fetch(&so_ulFlags, ~RSF_NEEDSRESOLVING, __ATOMIC_ACQ_REL);
    resRunPendingTasksOf(this);
  }
  return this;
}

void CResource::GetDescription(CString &strOut) { strOut = ""; }

void resFormatStatistics(CString astrOut[3], SQUAD sqBytes, CExceptionContext &ec) {
  if (ec.HasException()) {
    conWarning("%1\n", ec.GetText());
    sqBytes = 0;
  }
  // 1536 bytes give "1.5".
  astrOut[0] = CString::PrintF("%1", fmtOption((FLOAT)((DOUBLE)sqBytes / 1024.0), ".1f"));
  astrOut[1] = "Size [KB]";
  astrOut[2] = "Unsorted.csv";
}

void CResource::GetStatistics(CString astrOut[3]) {
  CExceptionContext ec;
  // The measuring runs before the formatting function is entered, so a failure is already in the
  // context when that function tests it.
  resFormatStatistics(astrOut, resMeasureResource_t(ec, this), ec);
}

void CResource::CollectFileNames(CString &strFile, CString &) {
  if (IsInFile()) strFile = rs_prf->GetName();
}

void CResource::Finalize(ULONG) {}

void CResource::GetThumbnailName(CString &strOut) { strOut = ""; }

void CResource::SetName(const char *strName) {
  if (rs_prf == nullptr) return;
  // The lock covers both the search and the assignment, so no other holder of it can take the name
  // in between. A refused name leaves the old one in place.
  CSyncLock sl(resGetStockLock());
  const IDENT idName(strName);
  for (INDEX i = 0; i < rs_prf->rf_crsShared.Count(); i++) {
    if (rs_prf->rf_crsShared[i]->rs_idName == idName) {
      conError("Resource named %1 already exists in file %2.\n", strName, rs_prf->GetName());
      return;
    }
  }
  rs_idName = idName;
}

CString CResource::GetFileName(void) const {
  CResourceFile *prf = GetFile();
  return prf != nullptr ? prf->GetName() : CString("");
}

CString CResource::GetFileBaseName(void) const {
  CResourceFile *prf = GetFile();
  return prf != nullptr ? prf->GetName().GetFileBaseName() : CString("");
}

CResourceFile *CResource::GetOwningFile(void) {
  if (rs_prf != nullptr) return rs_prf;
  // The result shares its field with the exposing file, but IsExposed also needs an expose ID, so
  // a cached owner does not make the resource exposed. A search that finds nothing is repeated on
  // the next call.
  if (rs_prfOwner == nullptr) rs_prfOwner = resFindFileOwningObject(mdGetDataType(), this);
  return rs_prfOwner;
}

CString obGetOwningFileName(CResource *pres) {
  CResourceFile *prf = pres != nullptr ? pres->GetOwningFile() : nullptr;
  return prf != nullptr ? prf->GetName() : CString("");
}

INDEX resMeasureResource_t(CExceptionContext &ec, CResource *pres) {
  if (pres == nullptr || ec.HasException()) return 0;
  CObjectGraphContext *pogc = mdCreateObjectGraphContext();
  // Without resolving, measuring does not set off the pending work of the resources it walks over.
  pogc->ogc_ulMode = OGM_OWNERSHIP | OGM_NORESOLVE;
  mdAddObjectGraphRoot(pogc, pres->mdGetDataType(), pres, MDF_OWNS);
  mdWalkObjectGraph_t(ec, pogc);
  // The size must be read before the context is freed, which happens after a failed walk as well.
  const INDEX ctBytes = ec.HasException() ? 0 : (INDEX)pogc->ogc_ulSizeStatistic;
  mdFreeObjectGraphContext(pogc);
  return ctBytes;
}

BOOL resIsResourceType(CDataType *pdt) {
  return pdt != nullptr && mdTypeOf<CResource>() != nullptr && mdIsDerivedFrom(pdt, mdTypeOf<CResource>());
}
