/*
 * Walks a value by its stored type, registers the types that its references and containers name,
 * passes the objects it points to on to mdAddPointedObject and adds up a size statistic.
 * mdCollectDefault_t deals with one level and goes back through mdCollectValue_t for bases,
 * members, elements and typedef targets, so that a type's own operation gets its turn. An
 * exception in ec ends the walk, which is why it is tested after each Resolve_t and in the loops.
 * Collecting can change the value: a smart pointer to a replaced object is moved to the
 * replacement.
 */
#include "Engine/Reflection/Values/MetaValue.h"
#include "Engine/Reflection/Values/ValueDepth.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include "Engine/Reflection/Values/PointerValues.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Files/Metadata/ObjectGraph.h"
#include "Engine/Base/Memory/SmartObject.h"
#include "Engine/Base/Log/Exception.h"

namespace {

void AddSize(CObjectGraphContext *pogc, SQUAD sqBytes) {
  if (pogc != nullptr && sqBytes > 0) pogc->ogc_ulSizeStatistic += (ULONG)sqBytes;
}

void CollectElements_t(CExceptionContext &ec, CMetaValue &mv, CDataType *pdtElement, UBYTE *pub, INDEX ct, ULONG ulFlags) {
  const SLONG slStep = pdtElement->GetMemorySize();
  // A plain element type stands for all its elements with the first one.
  if (pdtElement->IsPlain() && ct > 1) {
    // The skipped elements are counted here and the first one by its own visit: 1000 simple values
    // of 4 bytes add 3996 here and 4 below.
    AddSize(mv.mv_pogc, (SQUAD)(ct - 1) * pdtElement->dt_slSize);
    ct = 1;
  }
  for (INDEX i = 0; i < ct && !ec.HasException(); i++) {
    CMetaValue mvElement(pdtElement, pub + (SQUAD)i * slStep, pdtElement, ulFlags, mv.mv_pogc);
    mdCollectValue_t(ec, mvElement);
  }
}

}  // namespace

void mdCollectDefault_t(CExceptionContext &ec, CMetaValue &mv) {
  if (ec.HasException() || mv.mv_pdtStored == nullptr) return;
  CValueDepthGuard vdg(ec, FALSE);
  // Tested again because the guard itself may raise an exception when values are nested too
  // deeply.
  if (ec.HasException()) return;
  CDataType *pdt = mv.mv_pdtStored;
  CObjectGraphContext *pogc = mv.mv_pogc;
  UBYTE *pub = (UBYTE *)mv.mv_pvValue;
  switch (pdt->dt_slKind) {
    case DTK_SIMPLE:
    case DTK_VALUEFIELD: AddSize(pogc, pdt->dt_slSize); break;
    case DTK_POINTER:
    case DTK_HANDLE: {
      CDataType *pdtTarget = pdt->GetElementLink()->Resolve_t(ec);
      if (ec.HasException()) return;
      if (pogc != nullptr) pogc->RegisterType(pdtTarget, FALSE);
      // A reference counts as 4 bytes in the statistic, whatever a pointer takes up in memory.
      AddSize(pogc, 4);
      const CMetaPointer mp = mdGetPointerValue(pdt, pub);
      mdAddPointedObject(pogc, mp.mp_pdtDataType, mp.mp_pvObject, mv.mv_ulFlags);
      break;
    }
    case DTK_SMARTPOINTER: {
      CDataType *pdtTarget = pdt->GetElementLink()->Resolve_t(ec);
      if (ec.HasException()) return;
      if (pogc != nullptr) pogc->RegisterType(pdtTarget, FALSE);
      AddSize(pogc, 4);
      CSmartObject *pso = *(CSmartObject **)pub;
      // OGM_NORESOLVE leaves the pointer as it is; without a context the replacement is still
      // made.
      if (pso != nullptr && !(pogc != nullptr && (pogc->ogc_ulMode & OGM_NORESOLVE)) && pso->IsReplaced()) {
        // Move to the replacement: it gains its reference before the old
        // object loses its own.
        CSmartObject *psoNew = pso->Resolve();
        CSmartObject::AddReference(psoNew);
        *(CSmartObject **)pub = psoNew;
        CSmartObject::RemoveReference(pso);
        pso = psoNew;
      }
      if (pso != nullptr) mdAddPointedObject(pogc, pdtTarget, pso, mv.mv_ulFlags);
      break;
    }
    case DTK_ARRAY: {
      CDataType_Array *pdta = static_cast<CDataType_Array *>(pdt);
      CDataType *pdtElement = pdta->dta_dtlElement.Resolve_t(ec);
      if (ec.HasException()) return;
      const SLONG slStep = pdtElement->GetMemorySize();
      for (INDEX i = 0; i < pdta->GetElementCount() && !ec.HasException(); i++) {
        // Elements of a fixed array lie inside the member itself, so they keep all its flags.
        CMetaValue mvElement(pdtElement, pub + (SQUAD)i * slStep, pdtElement, mv.mv_ulFlags, pogc);
        mdCollectValue_t(ec, mvElement);
      }
      break;
    }
    case DTK_STRUCT: {
      CDataType_Struct *pdts = static_cast<CDataType_Struct *>(pdt);
      if (!pdts->dtst_dtlBase.IsEmpty()) {
        CDataType *pdtBase = pdts->dtst_dtlBase.Resolve_t(ec);
        if (ec.HasException()) return;
        // The base part starts at the object's own address and receives all flags, so an edit-only
        // value has its base members left out as well.
        CMetaValue mvBase(pdtBase, pub, pdtBase, mv.mv_ulFlags, pogc);
        mdCollectValue_t(ec, mvBase);
      }
      // Only these two bits pass from a struct to its members; others, such as MDF_OWNS, must be
      // set on the member itself.
      const ULONG ulInherited = mv.mv_ulFlags & (MDF_PARTIALCOPY | MDF_EDITONLY);
      for (INDEX i = 0; i < pdts->dtst_ctMembers && !ec.HasException(); i++) {
        const CDataType_StructMember &stm = pdts->dtst_astmMembers[i];
        // A member is left out when it is edit-only or when the whole struct is.
        if ((stm.stm_ulFlags | (mv.mv_ulFlags & MDF_EDITONLY)) & MDF_EDITONLY) continue;
        CDataType *pdtMember = stm.stm_dtlType.Resolve_t(ec);
        if (ec.HasException()) return;
        CMetaValue mvMember(pdtMember, pub + stm.stm_slOffset, pdtMember, stm.stm_ulFlags | ulInherited, pogc);
        mdCollectValue_t(ec, mvMember);
      }
      break;
    }
    case DTK_CSTATICARRAY:
    case DTK_CSTATICSTACKARRAY: {
      CDataType *pdtElement = pdt->GetElementLink()->Resolve_t(ec);
      if (ec.HasException()) return;
      if (pogc != nullptr) pogc->RegisterType(pdtElement, FALSE);
      UBYTE *pubElements;
      INDEX ct;
      // The two array kinds have different layouts, so the element address and the count must be
      // read through the matching one.
      if (pdt->dt_slKind == DTK_CSTATICARRAY) {
        AddSize(pogc, 8);
        pubElements = (UBYTE *)((SStaticArrayLayout *)pub)->sal_pvElements;
        ct = ((SStaticArrayLayout *)pub)->sal_ctCount;
      } else {
        AddSize(pogc, 16);
        pubElements = (UBYTE *)((SStackArrayLayout *)pub)->sal_pvElements;
        ct = ((SStackArrayLayout *)pub)->sal_ctCount;
      }
      // The elements lie in a separate block and keep ownership, unlike struct members, along with
      // the two inherited bits.
      CollectElements_t(ec, mv, pdtElement, pubElements, ct, mv.mv_ulFlags & (MDF_PARTIALCOPY | MDF_OWNS | MDF_EDITONLY));
      break;
    }
    case DTK_CDYNAMICCONTAINER: {
      CDataType *pdtElement = pdt->GetElementLink()->Resolve_t(ec);
      if (ec.HasException()) return;
      if (pogc != nullptr) pogc->RegisterType(pdtElement, FALSE);
      const SStackArrayLayout *pdc = (const SStackArrayLayout *)pub;
      // Counts the slots allocated, not those used: a capacity of 8 with 3 objects adds 16 + 32 =
      // 48.
      AddSize(pogc, 16 + 4 * (SQUAD)pdc->sal_ctCapacity);
      void *const *apv = (void *const *)pdc->sal_pvElements;
      for (INDEX i = 0; i < pdc->sal_ctCount; i++) {
        // The container holds pointers, so its objects are passed on like pointer targets, under
        // the declared element type. Empty slots are skipped.
        if (apv[i] != nullptr) mdAddPointedObject(pogc, pdtElement, apv[i], mv.mv_ulFlags);
      }
      break;
    }
    case DTK_TYPEDEF: {
      CDataType *pdtTarget = pdt->GetElementLink()->Resolve_t(ec);
      if (ec.HasException()) return;
      CMetaValue mvTarget(pdtTarget, pub, pdtTarget, 0, pogc);
      mdCollectValue_t(ec, mvTarget);
      break;
    }
    // Other kinds add no size and lead to no objects.
    default: break;
  }
}
