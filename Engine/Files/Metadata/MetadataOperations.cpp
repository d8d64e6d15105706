/*
 * Gives other code narrow access to the state of metadata reading and to object graphs. The reader
 * functions look up the shared read state, while the marks of simple types live in one list here,
 * indexed by registration number and grown on demand. Collecting from roots builds a temporary
 * graph context, walks it, sorts the result into two lists and frees the context again. The table
 * and member lookups answer null or false for an index out of range.
 */
#include "Engine/Files/Metadata/MetadataOperations.h"
#include "Engine/Files/Metadata/MetaReadState.h"
#include "Engine/Files/Metadata/MetaRead.h"
#include "Engine/Files/Metadata/ObjectGraph.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Engine/Reflection/Types/DataTypeFunctions.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Base/Memory/SmartObject.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Sync/Sync.h"

SLONG mdGetReaderPosition(void) {
  CSyncLock sl(mdGetCurrentReadLock());
  SMetaReadState &mrs = mdGetReadState();
  if (mrs.mrs_prdCurrent == nullptr || mrs.mrs_pstrmCurrent == nullptr) return 0;
  return mrs.mrs_pstrmCurrent->GetPos();
}

void mdReadFooter_t(CExceptionContext &ec) {
  if (ec.HasException()) return;
  CBaseRead *prd = mdGetReadState().mrs_prdCurrent;
  if (prd == nullptr) {
    ec.SetErrorF("No metadata reader is open.");
    return;
  }
  prd->ReadFooter_t(ec);
}

// Guarded by the metadata read lock: one file's descriptions are read at a
// time.
static CStaticStackArray<ULONG> _aulSimpleTypeMarks;

// The list grows with zeros up to the type's number: marking number 5 in an empty list pushes six
// entries. A type with a negative number is ignored.
void mdSetSimpleTypeMark(CDataType *pdt, ULONG ulMark) {
  if (pdt == nullptr || pdt->dt_iIndex < 0) return;
  while (_aulSimpleTypeMarks.Count() <= pdt->dt_iIndex) _aulSimpleTypeMarks.Push(0);
  _aulSimpleTypeMarks[pdt->dt_iIndex] = ulMark;
}

ULONG mdGetSimpleTypeMark(CDataType *pdt) {
  if (pdt == nullptr || pdt->dt_iIndex < 0 || pdt->dt_iIndex >= _aulSimpleTypeMarks.Count()) return 0;
  return _aulSimpleTypeMarks[pdt->dt_iIndex];
}

void mdClearSimpleTypeMark(CDataType *pdt) { mdSetSimpleTypeMark(pdt, 0); }

ULONG *mdMarkReachedObject(CObjectGraphContext *pogc, INDEX iObject) {
  if (pogc == nullptr || iObject < 0 || iObject >= pogc->Count()) return nullptr;
  pogc->ogc_aulObjectFlags[iObject] |= 0x4UL;
  // The address points into the context's own list, so it may go stale once another object is
  // added.
  return &pogc->ogc_aulObjectFlags[iObject];
}

void mdCollectObjectsFromRoots(const CStaticStackArray<CMetaPointer> &ampRoots, CStaticStackArray<CMetaPointer> &ampA,
                               CStaticStackArray<CMetaPointer> &ampB, CResourceFile *prfContext, BOOL bPlain) {
  // Both outputs are emptied before the roots are read, so the roots must come in a list of their
  // own.
  ampA.PopAll();
  ampB.PopAll();
  CObjectGraphContext *pogc = mdCreateObjectGraphContext();
  pogc->ogc_prfRoot = prfContext;
  pogc->ogc_ulMode = bPlain ? OGM_OWNERSHIP : (OGM_OWNERSHIP | OGM_NORESOLVE);
  for (INDEX i = 0; i < ampRoots.Count(); i++) {
    const CMetaPointer mp = mdResolveMetaPointer(ampRoots[i]);
    mdAddObjectGraphRoot(pogc, mp.mp_pdtDataType, mp.mp_pvObject, MDF_OWNS);
  }
  {
    CExceptionContext ec;
    mdWalkObjectGraph_t(ec, pogc);
    // An error is only logged; the outputs then hold what the walk had listed up to that point.
    if (ec.HasException()) conError("%1\n", ec.GetText());
  }
  for (INDEX i = 0; i < pogc->Count(); i++) {
    (pogc->IsExternal(i) ? ampB : ampA).Push(pogc->ogc_ampObjects[i]);
  }
  mdFreeObjectGraphContext(pogc);
}

void *mdGetTypeTableEntry(CDataType *pdt, INDEX iEntry) {
  if (pdt == nullptr || pdt->dt_pdtfOperations == nullptr || iEntry < 0 || iEntry >= DTO_COUNT) return nullptr;
  return &pdt->dt_pdtfOperations->dtf_apfOperations[iEntry];
}

BOOL mdIsEntryFlagSet(const CDataType *pdtStruct, INDEX iMember) {
  if (pdtStruct == nullptr || !pdtStruct->IsStruct()) return FALSE;
  const CDataType_Struct *pdts = static_cast<const CDataType_Struct *>(pdtStruct);
  if (iMember < 0 || iMember >= pdts->dtst_ctMembers) return FALSE;
  return (pdts->dtst_astmMembers[iMember].stm_ulFlags & 0x2UL) != 0;
}

void mdSetObjectGraphOwner(CObjectGraphContext *pogc, CResourceFile *prf) {
  if (pogc != nullptr) pogc->ogc_prfRoot = prf;
}

CSyncMutex &objGetSmartObjectLock(void) { return CSmartObject::GetLock(); }
