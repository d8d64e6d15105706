/*
 * Moves a metadata reader past stored values without building them in memory, so that whatever
 * follows them can still be read. A type's own skip operation takes precedence; otherwise the
 * layout is taken apart by kind, and elements, members, bases and typedef targets recurse through
 * the same entry point. The reads have to mirror what mdWriteDefault_t emits, chunk for chunk, or
 * the reader ends up at the wrong position. Errors collect in the CExceptionContext, which the
 * loops test before each step.
 */
#include "Engine/Reflection/Values/MetaValue.h"
#include "Engine/Reflection/Values/ValueDepth.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Files/Metadata/MetaReadState.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Memory/Memory.h"

#define MDF_NEVERWRITTEN (MDF_NOTSAVED | MDF_NOTSAVEDORCOPIED | MDF_EDITONLY)

void mdSkipValue_t(CExceptionContext &ec, CMetaValue &mv) {
  if (ec.HasException() || mv.mv_pdtStored == nullptr) return;
  // Counted before the dispatch, so values handled by a type's own skip operation use up the same
  // allowance as those skipped by default.
  if (!mdCountSkippedValue()) {
    mdRaiseReadError(ec, "More values skipped than the size of the file allows.");
    return;
  }
  FValueSkip pfSkip = (FValueSkip)mv.mv_pdtStored->FindOperation(DTO_SKIP);
  if (pfSkip != nullptr) {
    // The value pointer is null because no object exists in memory, so a skip operation can rely
    // only on the type, the flags and the context.
    CMetaValue mvSkip(mv.mv_pdtStored, nullptr, mv.mv_pdtStored, mv.mv_ulFlags, mv.mv_pogc);
    pfSkip(ec, mvSkip);
    return;
  }
  // A type that reads itself but cannot skip itself consumes nothing.
  if (mv.mv_pdtStored->FindOperation(DTO_READ) != nullptr) return;
  mdSkipDefault_t(ec, mv);
}

// Reads and drops bytes through a fixed scratch buffer.
static void SkipBytes_t(CExceptionContext &ec, const char *strName, SQUAD sqCount) {
  UBYTE aubScratch[256];
  // A count of 600 is read as 256, 256 and 88 bytes; zero or less reads nothing.
  for (SQUAD sqLeft = sqCount; sqLeft > 0 && !ec.HasException(); sqLeft -= 256) {
    mdReadBytes_t(ec, strName, aubScratch, (SLONG)(sqLeft < 256 ? sqLeft : 256));
  }
}

static void SkipPart_t(CExceptionContext &ec, const SDataTypeLink &dtl, ULONG ulFlags) {
  CDataType *pdt = dtl.Resolve_t(ec);
  if (ec.HasException()) return;
  CMetaValue mv(pdt, nullptr, pdt, ulFlags, nullptr);
  mdSkipValue_t(ec, mv);
}

// The chunk of a struct's own members.
static void SkipOwnMembers_t(CExceptionContext &ec, CDataType_Struct *pdts) {
  mdReadBeginChunk_t(ec, "Struct", "");
  for (INDEX i = 0; i < pdts->dtst_ctMembers && !ec.HasException(); i++) {
    const CDataType_StructMember &stm = pdts->dtst_astmMembers[i];
    // Tested before the chunk is opened, because the writer emits no chunk at all for such a
    // member.
    if (stm.stm_ulFlags & MDF_NEVERWRITTEN) continue;
    mdReadBeginChunk_t(ec, stm.stm_idName.GetName(), "");
    SkipPart_t(ec, stm.stm_dtlType, stm.stm_ulFlags);
    mdReadEndChunk_t(ec);
  }
  mdReadEndChunk_t(ec);
}

void mdSkipDefault_t(CExceptionContext &ec, CMetaValue &mv) {
  if (ec.HasException()) return;
  // The guard can set an error itself, either for depth or for the number of values, hence the
  // second test of ec.
  CValueDepthGuard vdg(ec, TRUE);
  if (ec.HasException()) return;
  CDataType *pdt = mv.mv_pdtStored;
  switch (pdt->dt_slKind) {
    case DTK_SIMPLE:
    case DTK_VALUEFIELD: SkipBytes_t(ec, pdt->GetNameText(), pdt->dt_slSize); break;
    case DTK_POINTER:
    case DTK_HANDLE:
    case DTK_SMARTPOINTER: {
      ULONG ul = 0;
      mdReadULONG_t(ec, pdt->dt_slKind == DTK_SMARTPOINTER ? "SmartPtr" : "Ptr", ul);
      break;
    }
    case DTK_ARRAY: {
      CDataType_Array *pdta = static_cast<CDataType_Array *>(pdt);
      // Below version 6 the array opens with a header that yields a count. It is read only to get
      // past it; the loop below takes its count from the type.
      if (mdGetReadVersion() < 6) {
        INDEX ctIgnored = 0;
        mdReadBeginArray_t(ec, "Array", "ARRY", ctIgnored);
      } else {
        mdReadBeginChunk_t(ec, "Array", "");
      }
      const INDEX ct = pdta->GetElementCount();
      CDataType *pdtElement = pdta->dta_dtlElement.Resolve_t(ec);
      if (!mdCheckEmptyFormCount_t(ec, ct, pdtElement)) return;
      for (INDEX i = 0; i < ct && !ec.HasException(); i++) SkipPart_t(ec, pdta->dta_dtlElement, 0);
      mdReadEndChunk_t(ec);
      break;
    }
    case DTK_STRUCT: {
      CDataType_Struct *pdts = static_cast<CDataType_Struct *>(pdt);
      // The base part lies ahead of the "Struct" chunk, not inside it, and inherits the flags of
      // the whole value.
      if (!pdts->dtst_dtlBase.IsEmpty()) SkipPart_t(ec, pdts->dtst_dtlBase, mv.mv_ulFlags);
      SkipOwnMembers_t(ec, pdts);
      break;
    }
    case DTK_CSTATICARRAY:
    case DTK_CSTATICSTACKARRAY: {
      const BOOL bStatic = pdt->dt_slKind == DTK_CSTATICARRAY;
      CDataType *pdtElement = pdt->GetElementLink()->Resolve_t(ec);
      INDEX ct = 0;
      mdReadBeginArray_t(ec, bStatic ? "StaticArray" : "StaticStackArray", bStatic ? "STAR" : "SSAR", ct);
      if (ec.HasException()) return;
      if (pdtElement->IsPlain()) {
        // Plain elements were written as one block.
        if (!mdCheckReadCount_t(ec, ct, pdtElement->dt_slSize > 0 ? pdtElement->dt_slSize : 0, 1)) return;
        // One item, as it was written: the text encoding holds it on one line.
        const SQUAD sqBytes = (SQUAD)ct * pdtElement->dt_slSize;
        // Above 256 bytes SkipBytes_t would split the block into several reads. So 20 elements of
        // 12 bytes (240) use the scratch buffer, while 30 (360) get a heap buffer and one read.
        if (sqBytes <= 256) {
          SkipBytes_t(ec, "", sqBytes);
        } else {
          void *pvScratch = memAllocateRaw((size_t)sqBytes);
          mdReadBytes_t(ec, "", pvScratch, (SLONG)sqBytes);
          memFree(pvScratch);
        }
      } else {
        if (!mdCheckEmptyFormCount_t(ec, ct, pdtElement)) return;
        for (INDEX i = 0; i < ct && !ec.HasException(); i++) SkipPart_t(ec, *pdt->GetElementLink(), 0);
      }
      mdReadEndArray_t(ec);
      break;
    }
    case DTK_CDYNAMICCONTAINER: {
      INDEX ct = 0;
      mdReadBeginArray_t(ec, "Container", "DCON", ct);
      for (INDEX i = 0; i < ct && !ec.HasException(); i++) {
        ULONG ul = 0;
        mdReadULONG_t(ec, "Ptr", ul);
      }
      mdReadEndArray_t(ec);
      break;
    }
    case DTK_TYPEDEF: SkipPart_t(ec, *pdt->GetElementLink(), mv.mv_ulFlags); break;
    default: break;
  }
}

// Skips the own members of each struct from below pdtStop down to the value's type, bases first.
// With A derived from B, B from C and pdtStop equal to C, it skips B and then A. A struct without
// a base is left unread.
void mdSkipStructBase_t(CExceptionContext &ec, CMetaValue &mv, CDataType *pdtStop) {
  if (ec.HasException() || mv.mv_pdtStored == nullptr || !mv.mv_pdtStored->IsStruct()) return;
  CDataType_Struct *pdts = static_cast<CDataType_Struct *>(mv.mv_pdtStored);
  if (pdts->dtst_dtlBase.IsEmpty()) return;
  CDataType *pdtBase = pdts->dtst_dtlBase.Resolve_t(ec);
  if (ec.HasException()) return;
  if (pdtBase != pdtStop) {
    CMetaValue mvBase(pdtBase, nullptr, pdtBase, mv.mv_ulFlags, mv.mv_pogc);
    mdSkipStructBase_t(ec, mvBase, pdtStop);
  }
  SkipOwnMembers_t(ec, pdts);
}
