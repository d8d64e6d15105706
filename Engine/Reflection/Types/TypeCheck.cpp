/*
 * Checks types depth first, following links to elements, members, base, owner and return type, and
 * logs what does not bind or fit. mdCheckDataType marks a type as checked, then branches by kind;
 * CheckStruct calls back into it for members and base. On the way the layout checksum, DTF_PLAIN
 * and the method numbers are filled in. UpdateDataTypes drives this over the registered list and
 * adds operation bits; its bound-only form asks AllLinksBind first. The calls nest under the
 * metadata lock, so a thread must be able to take it again while holding it.
 */
#include "Engine/Reflection/Types/TypeCheck.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Reflection/Types/LayoutCRC.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Sync/Sync.h"

namespace {

// The pass does not start from these kinds; they are checked when another type's link reaches
// them.
BOOL IsPointerLikeKind(SLONG slKind) {
  switch (slKind) {
    case DTK_POINTER: case DTK_REFERENCE: case DTK_ARRAY: case DTK_CSTATICARRAY:
    case DTK_CSTATICSTACKARRAY: case DTK_CDYNAMICCONTAINER: case DTK_SMARTPOINTER: case DTK_HANDLE:
      return TRUE;
    default:
      return FALSE;
  }
}

// Members, base class and method numbers of a class; false on any error.
BOOL CheckStruct(CDataType_Struct &dts) {
  BOOL bOK = TRUE;
  BOOL bPlain = TRUE;
  SQUAD sqSum = 0;

  for (INDEX i = 0; i < dts.dtst_ctMembers && dts.dtst_astmMembers != nullptr; i++) {
    const CDataType_StructMember &stm = dts.dtst_astmMembers[i];
    // AllLinksBind skips edit-only members as well; the two must agree, or the bound-only pass
    // would report names it is meant to leave.
    if (stm.stm_ulFlags & MDF_EDITONLY) continue;
    const CString strUser = CString::PrintF("%1::%2", dts.dt_idName, stm.stm_idName);
    if (!mdCheckDataType(stm.stm_dtlType, strUser)) bOK = FALSE;
    const CDataType *pdtMember = stm.stm_dtlType.GetDataType();
    if (pdtMember == nullptr) continue;
    if ((stm.stm_ulFlags & (MDF_NOTSAVED | MDF_NOTSAVEDORCOPIED)) || !pdtMember->IsPlain()) bPlain = FALSE;
    sqSum += pdtMember->dt_slSize;
  }

  INDEX ctInherited = 0;
  if (!dts.dtst_dtlBase.IsEmpty()) {
    CDataType *pdtBase = dts.dtst_dtlBase.GetDataType();
    if (pdtBase == nullptr) {
      conError("%1 is derived from undeclared type %2\n", dts.dt_idName, dts.dtst_dtlBase.GetName());
      bOK = FALSE;
    } else {
      if (!mdCheckDataType(dts.dtst_dtlBase, dts.dt_idName.GetName())) bOK = FALSE;
      if (pdtBase->dt_slKind != DTK_STRUCT) {
        conError("%1 is derived from %2, but that is not a class/struct\n", dts.dt_idName, pdtBase->dt_idName);
        bOK = FALSE;
      } else {
        const CDataType_Struct *pdtsBase = static_cast<const CDataType_Struct *>(pdtBase);
        if ((pdtsBase->dtst_ulDeclaredOperationBits & DTOB_DYNAMICTYPE) &&
            !(dts.dtst_ulDeclaredOperationBits & DTOB_DYNAMICTYPE)) {
          conError("%1 doesn't override virtual function mdGetDataType() inherited from %2\n",
                   dts.dt_idName, pdtBase->dt_idName);
          bOK = FALSE;
        }
        // Numbers continue along the inheritance chain. If the base declares 2 methods and
        // GetTotalMethodCount gives 3 for the base's own base, ctInherited is 5 and the methods
        // here get 5, 6 and so on.
        const CDataType_Struct *pdtsBaseBase = pdtsBase->GetBaseStruct();
        ctInherited = pdtsBase->dtst_ctMethods + (pdtsBaseBase != nullptr ? pdtsBaseBase->GetTotalMethodCount() : 0);
      }
      if (!pdtBase->IsPlain()) bPlain = FALSE;
      sqSum += pdtBase->dt_slSize;
    }
  }

  for (INDEX i = 0; i < dts.dtst_ctMethods && dts.dtst_adtlMethods != nullptr; i++) {
    CDataType *pdtMethod = dts.dtst_adtlMethods[i].GetDataType();
    if (pdtMethod != nullptr && pdtMethod->dt_slKind == DTK_FUNCTION) {
      static_cast<CDataType_Function *>(pdtMethod)->dtfn_iMethodNumber = ctInherited + i;
    }
  }

  // The sizes must fill the struct exactly, so padding rules it out. Two 4-byte members in an
  // 8-byte struct add up to 8 and pass; a 1-byte and a 4-byte member in an 8-byte struct give 5,
  // and the flag is not set.
  if (bPlain && sqSum == dts.dt_slSize) dts.dt_ulFlags |= DTF_PLAIN;
  return bOK;
}

}  // namespace

BOOL mdCheckDataType(const SDataTypeLink &dtl, const char *strUser) {
  if (strUser == nullptr) strUser = "";
  if (dtl.IsEmpty()) {
    conError("NULL type: used by %1\n", strUser);
    return FALSE;
  }
  CDataType *pdt = dtl.GetDataType();
  if (pdt == nullptr) {
    conError("Undeclared type: %1 used by %2\n", dtl.GetName(), strUser);
    return FALSE;
  }

  CSyncLock slMeta(mdGetMetadataLock());
  if (pdt->dt_ulFlags & DTF_CHECKED) return TRUE;
  // Set before the links are followed, so a struct that points to itself ends at the test above.
  // Later checks return TRUE there even if this one fails, which keeps this type's problems from
  // being logged again.
  pdt->dt_ulFlags |= DTF_CHECKED;
  mdComputeTypeCRC(pdt);

  BOOL bOK = TRUE;
  switch (pdt->dt_slKind) {
    case DTK_VALUEFIELD:
      pdt->dt_ulFlags |= DTF_PLAIN;
      break;
    case DTK_SIMPLE:
      // The default operations store a simple value as its declared bytes and
      // walk memory by its size here: the two must agree unless the type
      // streams itself.
      if (pdt->dt_slSize != pdt->GetMemorySize() && pdt->FindOperation(DTO_WRITE) == nullptr &&
          pdt->FindOperation(DTO_READ) == nullptr) {
        conError("%1 is stored in %2 bytes but takes %3 bytes in memory, and has no stream operations of its own\n",
                 pdt->GetName(), pdt->dt_slSize, pdt->GetMemorySize());
        pdt->dt_ulFlags &= ~DTF_PLAIN;
        bOK = FALSE;
      }
      break;
    case DTK_POINTER: case DTK_REFERENCE: case DTK_CSTATICARRAY: case DTK_CSTATICSTACKARRAY:
    case DTK_CDYNAMICCONTAINER: case DTK_SMARTPOINTER: case DTK_HANDLE:
      bOK = mdCheckDataType(*pdt->GetElementLink(), strUser);
      break;
    case DTK_ARRAY: case DTK_TYPEDEF: {
      const SDataTypeLink &dtlElement = *pdt->GetElementLink();
      bOK = mdCheckDataType(dtlElement, strUser);
      const CDataType *pdtElement = dtlElement.GetDataType();
      // An array or typedef is as plain as its element, whose flag has to be settled by the check
      // above first.
      if (pdtElement != nullptr && pdtElement->IsPlain()) pdt->dt_ulFlags |= DTF_PLAIN;
      break;
    }
    case DTK_STRUCT:
      bOK = CheckStruct(*static_cast<CDataType_Struct *>(pdt));
      break;
    case DTK_FUNCTION: {
      const CDataType_Function *pdtf = static_cast<const CDataType_Function *>(pdt);
      // An owner that does not bind is passed over in silence, but the return link must bind, so a
      // function without a result still needs a type there.
      if (pdtf->dtfn_dtlOwner.GetDataType() != nullptr && !mdCheckDataType(pdtf->dtfn_dtlOwner, strUser)) bOK = FALSE;
      if (!mdCheckDataType(pdtf->dtfn_dtlReturn, strUser)) bOK = FALSE;
      break;
    }
    case DTK_VOID:
      if (pdt != md_pdtVoid) {
        conError("Second instance of void type found in %1.\n", strUser);
        bOK = FALSE;
      }
      break;
    case DTK_UNKNOWN:
      if (pdt != md_pdtUnknown) {
        conError("Second instance of unknown type found in %1.\n", strUser);
        bOK = FALSE;
      }
      break;
    default:
      break;
  }
  return bOK;
}

namespace {

// Whether every type name the check of the link would follow is declared.
// Types already checked are not walked again: they were settled by a
// previous pass.
BOOL AllLinksBind(const SDataTypeLink &dtl, CStaticStackArray<const CDataType *> &apdtSeen) {
  // Follows the same links as mdCheckDataType, without marking or logging; a link added to one has
  // to be added to the other.
  if (dtl.IsEmpty()) return TRUE;  // the check reports that itself
  const CDataType *pdt = dtl.GetDataType();
  if (pdt == nullptr) return FALSE;
  if (pdt->dt_ulFlags & DTF_CHECKED) return TRUE;
  for (INDEX i = 0; i < apdtSeen.Count(); i++) {
    // A type on the list is still being walked or came through without a miss, as the first miss
    // ends the whole walk. Answering TRUE also ends loops between types.
    if (apdtSeen[i] == pdt) return TRUE;
  }
  apdtSeen.Push(pdt);
  switch (pdt->dt_slKind) {
    case DTK_POINTER: case DTK_REFERENCE: case DTK_CSTATICARRAY: case DTK_CSTATICSTACKARRAY:
    case DTK_CDYNAMICCONTAINER: case DTK_SMARTPOINTER: case DTK_HANDLE: case DTK_ARRAY: case DTK_TYPEDEF:
      return AllLinksBind(*pdt->GetElementLink(), apdtSeen);
    case DTK_STRUCT: {
      const CDataType_Struct &dts = *static_cast<const CDataType_Struct *>(pdt);
      for (INDEX i = 0; i < dts.dtst_ctMembers && dts.dtst_astmMembers != nullptr; i++) {
        const CDataType_StructMember &stm = dts.dtst_astmMembers[i];
        if (stm.stm_ulFlags & MDF_EDITONLY) continue;
        if (!AllLinksBind(stm.stm_dtlType, apdtSeen)) return FALSE;
      }
      return AllLinksBind(dts.dtst_dtlBase, apdtSeen);
    }
    case DTK_FUNCTION: {
      const CDataType_Function &dtf = *static_cast<const CDataType_Function *>(pdt);
      if (dtf.dtfn_dtlOwner.GetDataType() != nullptr && !AllLinksBind(dtf.dtfn_dtlOwner, apdtSeen)) return FALSE;
      return AllLinksBind(dtf.dtfn_dtlReturn, apdtSeen);
    }
    default:
      return TRUE;
  }
}

void UpdateDataTypes(BOOL bOnlyBound) {
  CSyncLock slMeta(mdGetMetadataLock());
  CStaticStackArray<CDataType *> &apdt = mdGetDataTypeList();
  CStaticStackArray<const CDataType *> apdtSeen;
  // The count is read again at every step: types registered meanwhile are
  // checked too.
  for (INDEX i = 0; i < apdt.Count(); i++) {
    CDataType *pdt = apdt[i];
    if (pdt == nullptr || IsPointerLikeKind(pdt->dt_slKind)) continue;
    if (bOnlyBound) {
      // Must start empty for each root: after a failed walk the list holds types that lead to an
      // undeclared name, and the next root would take them as bound.
      apdtSeen.PopAll();
      if (!AllLinksBind(SDataTypeLink(pdt), apdtSeen)) continue;
    }
    if (!mdCheckDataType(SDataTypeLink(pdt), "<root>")) {
      conWarning("Can't update type %1\n", pdt->dt_idName);
      continue;
    }
    // Added with OR, so bits set earlier stay.
    pdt->dt_ulOperationBits |= pdt->UpdateOperationFlags();
  }
}

}  // namespace

void mdUpdateDataTypes(void) { UpdateDataTypes(FALSE); }
void mdUpdateBoundDataTypes(void) { UpdateDataTypes(TRUE); }
