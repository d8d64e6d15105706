/*
 * Reads, sets and searches pointer-like values by the kind of their data type: a raw pointer, a
 * counted smart pointer or a weak handle. Reading and setting share TargetOf for the declared
 * target, and setting checks the object's type against it before the value changes. The member
 * search walks an object's memory in place and uses the same reading function at each pointer it
 * meets, without following it further.
 */
#include "Engine/Reflection/Values/PointerValues.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Reflection/Types/TypeNames.h"
#include "Engine/Base/Memory/SmartObject.h"
#include "Engine/Base/Memory/HandleTable.h"
#include "Engine/Base/Text/StringFunctions.h"

// Null both for a kind without an element link and for a link that is not bound.
static CDataType *TargetOf(CDataType *pdt) {
  const SDataTypeLink *pdtl = pdt->GetElementLink();
  return pdtl != nullptr ? pdtl->GetDataType() : nullptr;
}

CMetaPointer mdGetPointerValue(CDataType *pdt, const void *pvValue) {
  if (pdt == nullptr || pvValue == nullptr) return CMetaPointer();
  switch (pdt->dt_slKind) {
    case DTK_POINTER: return CMetaPointer(TargetOf(pdt), *(void *const *)pvValue);
    case DTK_SMARTPOINTER: return CMetaPointer(TargetOf(pdt), *(CSmartObject *const *)pvValue);
    case DTK_HANDLE: return CMetaPointer(TargetOf(pdt), hndObjectFromHandle(*(const ULONG *)pvValue));
    default: return CMetaPointer();
  }
}

// Whether an object of a type may be stored where the target type is asked.
static BOOL Accepts(CDataType *pdtTarget, CDataType *pdtObject) {
  if (pdtTarget == nullptr || pdtObject == nullptr) return FALSE;
  // mdIsDerivedFrom is false for a target that is not a class, so the first two tests are what
  // lets such a target match.
  return pdtTarget == pdtObject || pdtTarget == pdtObject->dt_pdtTwin || mdIsDerivedFrom(pdtObject, pdtTarget);
}

BOOL mdSetPointerValue(CDataType *pdt, void *pvValue, CDataType *pdtObject, void *pvObject) {
  if (pdt == nullptr || pvValue == nullptr) return FALSE;
  CDataType *pdtTarget = TargetOf(pdt);
  switch (pdt->dt_slKind) {
    case DTK_POINTER:
      // Null is stored without a type check, so a pointer can be cleared even when its target type
      // is not bound.
      if (pvObject != nullptr && !Accepts(pdtTarget, pdtObject)) return FALSE;
      *(void **)pvValue = pvObject;
      return TRUE;
    case DTK_HANDLE:
      if (pvObject != nullptr && !Accepts(pdtTarget, pdtObject)) return FALSE;
      *(ULONG *)pvValue = hndHandleFromObject(pvObject);
      return TRUE;
    case DTK_SMARTPOINTER: {
      // A resource proxy is recognised by its type's name and may be stored whatever the target
      // is. Only smart pointers make this exception.
      const BOOL bProxy = pdtObject != nullptr && strcmp(pdtObject->GetNameText(), "CResourceProxy") == 0;
      if (pvObject != nullptr && !bProxy && !Accepts(pdtTarget, pdtObject)) return FALSE;
      CSmartObject *psoNew = static_cast<CSmartObject *>(pvObject);
      // The new reference is taken before the old one is dropped. Storing the same object again
      // with a count of 1 then goes 1, 2, 1; the other order would reach 0 in between.
      CSmartObject::AddReference(psoNew);
      CSmartObject *psoOld = *(CSmartObject **)pvValue;
      *(CSmartObject **)pvValue = psoNew;
      CSmartObject::RemoveReference(psoOld);
      return TRUE;
    }
    default: return FALSE;
  }
}

CString mdDescribeObject(CDataType *pdt, void *pvObject) {
  CString strName = pvObject != nullptr ? mdGetValueDisplayName(pdt, pvObject) : CString("NULL");
  // An object without a display name is named by its address.
  if (strName.IsEmpty()) strName = CString::PrintF("%1", pvObject);
  return CString::PrintF("%1 (%2)", strName, mdFormatTypeName(pdt, FALSE, TRUE));
}

namespace {

constexpr INDEX MRF_MAXDEPTH = 16;
constexpr ULONG MRF_NEVERWRITTEN = MDF_NOTSAVED | MDF_NOTSAVEDORCOPIED;

// The references of one value declared with the flags, added to ulFound.
void FindReferences(CDataType *pdt, const UBYTE *pub, const void *pvTarget, ULONG ulFlags, INDEX iDepth,
                    ULONG &ulFound) {
  // Depth counts from 0, so 17 nested levels are searched and anything deeper is passed over
  // silently.
  if (pdt == nullptr || pub == nullptr || iDepth > MRF_MAXDEPTH) return;
  switch (pdt->dt_slKind) {
    case DTK_POINTER:
    case DTK_SMARTPOINTER:
    case DTK_HANDLE:
      if (mdGetPointerValue(pdt, pub).mp_pvObject == pvTarget) {
        // One such flag anywhere on the way down is enough to make the reference unwritten.
        ulFound |= (ulFlags & MRF_NEVERWRITTEN) ? MRF_UNWRITTEN : MRF_WRITTEN;
      }
      break;
    case DTK_TYPEDEF: FindReferences(TargetOf(pdt), pub, pvTarget, ulFlags, iDepth + 1, ulFound); break;
    case DTK_ARRAY: {
      const CDataType_Array *pdta = static_cast<const CDataType_Array *>(pdt);
      CDataType *pdtElement = pdta->dta_dtlElement.GetDataType();
      if (pdtElement == nullptr || pdtElement->IsPlain()) break;
      const SLONG slStep = pdtElement->GetMemorySize();
      for (SLONG i = 0; i < pdta->GetElementCount(); i++) {
        FindReferences(pdtElement, pub + (SQUAD)i * slStep, pvTarget, ulFlags, iDepth + 1, ulFound);
      }
      break;
    }
    case DTK_STRUCT: {
      // The base part first, then the class's own members.
      for (const CDataType_Struct *pdts = static_cast<const CDataType_Struct *>(pdt); pdts != nullptr;
           pdts = pdts->GetBaseStruct()) {
        // The walk goes from the class up through its bases. Offsets of base members count from
        // the same address, so the base part must lie at offset 0.
        for (INDEX i = 0; i < pdts->dtst_ctMembers; i++) {
          const CDataType_StructMember &stm = pdts->dtst_astmMembers[i];
          // Flags gather on the way down: a pointer inside a struct member that is not saved
          // counts as not saved too.
          FindReferences(stm.stm_dtlType.GetDataType(), pub + stm.stm_slOffset, pvTarget, ulFlags | stm.stm_ulFlags,
                         iDepth + 1, ulFound);
        }
      }
      break;
    }
    default: break;
  }
}

}  // namespace

ULONG mdFindMemberReferences(CDataType *pdt, const void *pvObject, const void *pvTarget) {
  // A null target would otherwise match every empty pointer and dead handle.
  if (pvTarget == nullptr) return 0;
  ULONG ulFound = 0;
  FindReferences(pdt, (const UBYTE *)pvObject, pvTarget, 0, 0, ulFound);
  // Both bits may be set: one saved and one unsaved member holding the target give 0x3.
  return ulFound;
}
