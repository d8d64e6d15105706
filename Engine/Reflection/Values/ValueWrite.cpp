/*
 * Writes values as metadata by following their type descriptions, and holds the depth guard that
 * reading and skipping use as well. A value passes through mdWriteValue_t, which drops unsaved
 * ones and picks the type's own write operation or the default layout; the default layout recurses
 * through it for nested parts. Where both a plan and a binary stream are available, structs and
 * array elements are written through the plan instead. Pointers are stored as object numbers from
 * the graph context, not as contents. mdSkipDefault_t reads this same layout, so a change on one
 * side needs its counterpart on the other.
 */
#include "Engine/Reflection/Values/MetaValue.h"
#include "Engine/Reflection/Values/ValueDepth.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include "Engine/Reflection/Values/PointerValues.h"
#include "Engine/Reflection/Values/ValuePlan.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Files/Metadata/MetaReadState.h"
#include "Engine/Files/Metadata/MetaWrite.h"
#include "Engine/Files/Metadata/ObjectGraph.h"
#include "Engine/Base/Log/Exception.h"

namespace {

// Kept per thread, so values handled on different threads do not add to each other's depth.
thread_local INDEX _ctValueDepth = 0;

// The index under which a pointed object is written: its number in the
// context, -1 for null or an object the context does not hold.
ULONG ObjectIndex(CObjectGraphContext *pogc, CDataType *pdt, void *pvObject) {
  if (pogc == nullptr || pvObject == nullptr) return (ULONG)-1;
  return (ULONG)pogc->FindObject(pdt, pvObject);
}

CDataType *ResolveLink_t(CExceptionContext &ec, const SDataTypeLink &dtl) { return dtl.Resolve_t(ec); }

}  // namespace

CValueDepthGuard::CValueDepthGuard(CExceptionContext &ec, BOOL bReading) {
  // The depth is raised even when the check fails, because the destructor lowers it in every case.
  // A constructor cannot return a failure, so callers must test ec right after creating the guard.
  if (++_ctValueDepth > MD_MAXVALUEDEPTH && !ec.HasException()) {
    if (bReading) {
      mdRaiseReadError(ec, "Values nested too deep.");
    } else {
      ec.SetErrorF("Values nested too deep.");
    }
  }
  // Only reading is held to this count, since its limit comes from the size of the file being
  // read.
  if (bReading && !ec.HasException() && !mdCountReadValue()) {
    mdRaiseReadError(ec, "More values than the size of the file can hold.");
  }
}
CValueDepthGuard::~CValueDepthGuard() { _ctValueDepth--; }

void mdWriteValue_t(CExceptionContext &ec, CMetaValue &mv) {
  if (ec.HasException() || mv.mv_pdtStored == nullptr) return;
  // Returns without any output, so a caller that has already opened a chunk for the value would
  // leave it empty.
  if (mv.mv_ulFlags & (MDF_NOTSAVED | MDF_NOTSAVEDORCOPIED | MDF_EDITONLY)) return;
  FValueWrite pfWrite = (FValueWrite)mv.mv_pdtStored->FindOperation(DTO_WRITE);
  if (pfWrite != nullptr) {
    pfWrite(ec, mv);
  } else {
    mdWriteDefault_t(ec, mv);
  }
}

static void WriteElements_t(CExceptionContext &ec, CDataType *pdtElement, UBYTE *pubElements, INDEX ct,
                            CObjectGraphContext *pogc) {
  // Elements are laid out by their size in memory. The offset is computed as SQUAD, so a large
  // index cannot overflow it; element 3 of a 24-byte type starts at byte 72.
  const SLONG slStep = pdtElement->GetMemorySize();
  const CValuePlan *pvp = mdGetDefaultWritePlan(pdtElement);
  CStream *pstrm = pvp != nullptr ? mdGetBinaryWriteStream(pogc) : nullptr;
  if (pstrm != nullptr) {
    // Each element as mdWriteValue_t would write it, one nesting level down.
    CValueDepthGuard vdg(ec, FALSE);
    for (INDEX i = 0; i < ct && !ec.HasException(); i++) {
      mdWriteWithPlan_t(ec, *pvp, pubElements + (SQUAD)i * slStep, 0, pogc, *pstrm);
    }
    return;
  }
  // Without a plan or a binary stream, each element takes the full route, including the type's own
  // write operation if it has one.
  for (INDEX i = 0; i < ct && !ec.HasException(); i++) {
    CMetaValue mvElement(pdtElement, pubElements + (SQUAD)i * slStep, pdtElement, 0, pogc);
    mdWriteValue_t(ec, mvElement);
  }
}

// Shared by both array kinds that keep their elements behind a pointer. Their count belongs to the
// value and not to the type, so it goes into the array header.
static void WriteStackOrStatic_t(CExceptionContext &ec, CMetaValue &mv, const char *strName, const char *strID,
                                 UBYTE *pubElements, INDEX ct) {
  CDataType *pdtElement = ResolveLink_t(ec, *mv.mv_pdtStored->GetElementLink());
  if (ec.HasException()) return;
  CObjectGraphContext *pogc = mv.mv_pogc;
  mdWriteBeginArray_t(ec, strName, strID, ct, pogc);
  if (pdtElement->IsPlain()) {
    // one block of raw bytes, which a count of bytes must be able to hold
    const SQUAD sqBytes = (SQUAD)ct * pdtElement->GetMemorySize();
    // The byte count is passed on as SLONG. For example, 200,000,000 elements of 12 bytes make
    // 2,400,000,000 bytes, above the limit of 2,147,483,647, and raise the error.
    if (sqBytes > 0x7FFFFFFF) {
      if (!ec.HasException()) ec.SetErrorF("mdWriteDefault_t(): An array of %1 elements is too large to write.", ct);
      return;
    }
    // An empty array gets its header and end but no block, which agrees with the skipping side,
    // where zero bytes cause no read.
    if (ct >= 1) mdWriteBytes_t(ec, "", pubElements, (SLONG)sqBytes, pogc);
  } else {
    WriteElements_t(ec, pdtElement, pubElements, ct, pogc);
  }
  mdWriteEndArray_t(ec, pogc);
}

void mdWriteDefault_t(CExceptionContext &ec, CMetaValue &mv) {
  if (ec.HasException()) return;
  CValueDepthGuard vdg(ec, FALSE);
  if (ec.HasException()) return;
  CDataType *pdt = mv.mv_pdtStored;
  CObjectGraphContext *pogc = mv.mv_pogc;
  UBYTE *pubValue = (UBYTE *)mv.mv_pvValue;
  switch (pdt->dt_slKind) {
    case DTK_SIMPLE:
    case DTK_VALUEFIELD:
      mdWriteBytes_t(ec, pdt->GetNameText(), pubValue, pdt->dt_slSize, pogc);
      break;
    case DTK_POINTER:
    case DTK_HANDLE:
    case DTK_SMARTPOINTER: {
      // Called only for the error it may set: an unresolved link stops the write before the
      // pointer is examined.
      ResolveLink_t(ec, *pdt->GetElementLink());
      if (ec.HasException()) return;
      // The object is looked up under the type returned with the pointer, not under the type named
      // by the link.
      const CMetaPointer mp = mdGetPointerValue(pdt, pubValue);
      mdWriteULONG_t(ec, pdt->dt_slKind == DTK_SMARTPOINTER ? "SmartPtr" : "Ptr",
                     ObjectIndex(pogc, mp.mp_pdtDataType, mp.mp_pvObject), pogc);
      break;
    }
    case DTK_ARRAY: {
      CDataType_Array *pdta = static_cast<CDataType_Array *>(pdt);
      CDataType *pdtElement = ResolveLink_t(ec, pdta->dta_dtlElement);
      if (ec.HasException()) return;
      // No count is written here, because a reader takes it from the array type. The link is
      // resolved first, so a failure there leaves no open chunk.
      mdWriteBeginChunk_t(ec, "Array", "", pogc);
      WriteElements_t(ec, pdtElement, pubValue, pdta->GetElementCount(), pogc);
      mdWriteEndChunk_t(ec, pogc);
      break;
    }
    case DTK_STRUCT: {
      // A plan writes the base part with the members; under flags that keep
      // values from being written, mdWriteValue_t would drop the base part,
      // so such a value takes the per-value path.
      const CValuePlan *pvp = md_bUseValuePlans && !(mv.mv_ulFlags & (MDF_NOTSAVED | MDF_NOTSAVEDORCOPIED | MDF_EDITONLY))
                                ? mdGetWritePlan(pdt)
                                : nullptr;
      CStream *pstrm = pvp != nullptr ? mdGetBinaryWriteStream(pogc) : nullptr;
      if (pstrm != nullptr) {
        mdWriteWithPlan_t(ec, *pvp, pubValue, mv.mv_ulFlags, pogc, *pstrm);
        break;
      }
      CDataType_Struct *pdts = static_cast<CDataType_Struct *>(pdt);
      if (!pdts->dtst_dtlBase.IsEmpty()) {
        CDataType *pdtBase = ResolveLink_t(ec, pdts->dtst_dtlBase);
        if (ec.HasException()) return;
        // The base part shares the address of the whole struct, so pubValue is passed on without
        // an offset.
        CMetaValue mvBase(pdtBase, pubValue, pdtBase, mv.mv_ulFlags, pogc);
        mdWriteValue_t(ec, mvBase);
      }
      mdWriteBeginChunk_t(ec, "Struct", "", pogc);
      for (INDEX i = 0; i < pdts->dtst_ctMembers && !ec.HasException(); i++) {
        const CDataType_StructMember &stm = pdts->dtst_astmMembers[i];
        // Members that are never written leave no trace, as in type descriptions.
        if (stm.stm_ulFlags & (MDF_NOTSAVED | MDF_NOTSAVEDORCOPIED | MDF_EDITONLY)) continue;
        CDataType *pdtMember = ResolveLink_t(ec, stm.stm_dtlType);
        if (ec.HasException()) return;
        mdWriteBeginChunk_t(ec, stm.stm_idName.GetName(), "", pogc);
        // The member's own flags apply here, not those of the struct. They were tested above, so
        // mdWriteValue_t does not drop the value and leave an empty chunk.
        CMetaValue mvMember(pdtMember, pubValue + stm.stm_slOffset, pdtMember, stm.stm_ulFlags, pogc);
        mdWriteValue_t(ec, mvMember);
        mdWriteEndChunk_t(ec, pogc);
      }
      mdWriteEndChunk_t(ec, pogc);
      break;
    }
    case DTK_CSTATICARRAY: {
      const SStaticArrayLayout *psa = (const SStaticArrayLayout *)pubValue;
      WriteStackOrStatic_t(ec, mv, "StaticArray", "STAR", (UBYTE *)psa->sal_pvElements, psa->sal_ctCount);
      break;
    }
    case DTK_CSTATICSTACKARRAY: {
      const SStackArrayLayout *pssa = (const SStackArrayLayout *)pubValue;
      WriteStackOrStatic_t(ec, mv, "StaticStackArray", "SSAR", (UBYTE *)pssa->sal_pvElements, pssa->sal_ctCount);
      break;
    }
    case DTK_CDYNAMICCONTAINER: {
      CDataType *pdtElement = ResolveLink_t(ec, *pdt->GetElementLink());
      if (ec.HasException()) return;
      // The container is viewed through the stack array layout; its elements are pointers to
      // objects.
      const SStackArrayLayout *pdc = (const SStackArrayLayout *)pubValue;
      void *const *apv = (void *const *)pdc->sal_pvElements;
      mdWriteBeginArray_t(ec, "Container", "DCON", pdc->sal_ctCount, pogc);
      for (INDEX i = 0; i < pdc->sal_ctCount && !ec.HasException(); i++) {
        // A null or unknown object still takes up an entry, written as -1, so the number of
        // entries matches the count in the header.
        mdWriteULONG_t(ec, "Ptr", ObjectIndex(pogc, pdtElement, apv[i]), pogc);
      }
      mdWriteEndArray_t(ec, pogc);
      break;
    }
    case DTK_TYPEDEF: {
      CDataType *pdtTarget = ResolveLink_t(ec, *pdt->GetElementLink());
      if (ec.HasException()) return;
      // A typedef adds nothing to the output: the same memory is written as the target type, under
      // the same flags.
      CMetaValue mvTarget(pdtTarget, pubValue, pdtTarget, mv.mv_ulFlags, pogc);
      mdWriteValue_t(ec, mvTarget);
      break;
    }
    // Other kinds write nothing, just as mdSkipDefault_t reads nothing for them.
    default: break;
  }
}
