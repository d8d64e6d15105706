#include "Engine/Reflection/Values/MetaValue.h"
#include "Engine/Reflection/Values/ValueDepth.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include "Engine/Reflection/Values/PointerValues.h"
#include "Engine/Reflection/Values/ValuePlan.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Reflection/Types/TypeNames.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Files/Metadata/MetaReadState.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Files/Streams/Stream.h"
#include <cstring>

// Member flags of values that are never written, so never read either.
#define MDF_NEVERWRITTEN (MDF_NOTSAVED | MDF_NOTSAVEDORCOPIED | MDF_EDITONLY)

namespace {

// The least number of bytes one stored value of the type takes in a binary
// stream (0 when its stored form may be empty); bounds counts read from a
// stream before anything is allocated for them.
SLONG StoredMinimum(CDataType *pdt, INDEX ctDepth = 0) {
  if (pdt == nullptr || ctDepth > 16) return 0;
  SQUAD sq = 0;
  switch (pdt->dt_slKind) {
    case DTK_SIMPLE: case DTK_VALUEFIELD: sq = pdt->dt_slSize > 0 ? pdt->dt_slSize : 0; break;
    case DTK_POINTER: case DTK_SMARTPOINTER: case DTK_HANDLE: sq = 4; break;
    case DTK_CSTATICARRAY: case DTK_CSTATICSTACKARRAY: case DTK_CDYNAMICCONTAINER: sq = 4; break;
    case DTK_ARRAY: {
      CDataType_Array *pdta = static_cast<CDataType_Array *>(pdt);
      sq = (SQUAD)pdta->GetElementCount() * StoredMinimum(pdta->dta_dtlElement.GetDataType(), ctDepth + 1);
      break;
    }
    case DTK_TYPEDEF: sq = StoredMinimum(pdt->GetElementLink()->GetDataType(), ctDepth + 1); break;
    case DTK_STRUCT: {
      CDataType_Struct *pdts = static_cast<CDataType_Struct *>(pdt);
      for (INDEX i = 0; i < pdts->dtst_ctMembers; i++) {
        const CDataType_StructMember &stm = pdts->dtst_astmMembers[i];
        if (!(stm.stm_ulFlags & MDF_NEVERWRITTEN)) sq += StoredMinimum(stm.stm_dtlType.GetDataType(), ctDepth + 1);
      }
      sq += StoredMinimum(pdts->dtst_dtlBase.GetDataType(), ctDepth + 1);
      break;
    }
    default: break;
  }
  // Types that stream themselves write at least a 32-bit word or a byte.
  if (sq == 0 && pdt->FindOperation(DTO_WRITE) != nullptr) sq = 1;
  return sq > 0x7FFFFFFF ? 0x7FFFFFFF : (SLONG)sq;
}

// Whether a stored element type and the current one share one layout, so a
// block of them may be read at once.
BOOL SameBlockLayout(CDataType *pdtStored, CDataType *pdtCurrent) {
  if (pdtStored == nullptr || pdtCurrent == nullptr) return FALSE;
  const BOOL bTwins = pdtStored == pdtCurrent || pdtStored->dt_pdtTwin == pdtCurrent;
  return bTwins && pdtStored->dt_slSize == pdtCurrent->GetMemorySize() && pdtCurrent->IsPlain();
}

// The class a read object was made as: a stored description may claim a
// base that its class no longer has, so the current class decides.
CDataType *ReadObjectType(const CMetaPointer &mp) {
  CDataType *pdt = mp.mp_pdtDataType;
  if (pdt != nullptr && (pdt->dt_ulFlags & DTF_FROMFILE) && pdt->dt_pdtTwin != nullptr) pdt = pdt->dt_pdtTwin;
  return pdt;
}

// Refuses an object of the wrong class, naming the member being read so that
// a content author finds the entry (a warning while loading is lenient).
void RefuseReadObject_t(CExceptionContext &ec, CDataType *pdtObject, void *pvObject, const CString &strTarget) {
  const char *strMember = mdGetReadState().mrs_strMember;
  const CString strMessage =
    strMember != nullptr
      ? CString::PrintF("Wrong type of object. Cannot assign '%1' to '%2' of member '%3'.\n",
                        mdDescribeObject(pdtObject, pvObject), strTarget, strMember)
      : CString::PrintF("Wrong type of object. Cannot assign '%1' to '%2'.\n", mdDescribeObject(pdtObject, pvObject),
                        strTarget);
  if (md_bLenientLoading) {
    mdReadWarning(strMessage);
  } else {
    mdRaiseReadError(ec, strMessage);
  }
}

// The rest of a pointer's read once its object index is read.
void AssignReadPointer_t(CExceptionContext &ec, CMetaValue &mv, CDataType *pdtDeclared, ULONG ulIndex);

void ReadPointer_t(CExceptionContext &ec, CMetaValue &mv, CDataType *pdtDeclared) {
  CDataType *pdtStored = mv.mv_pdtStored;
  const INDEX iKind = pdtStored->dt_slKind;
  if ((iKind == DTK_POINTER || iKind == DTK_HANDLE) && (mv.mv_ulFlags & MDF_OWNS)) {
    const CMetaPointer mpOld = mdGetPointerValue(pdtDeclared, mv.mv_pvValue);
    if (mpOld.mp_pvObject != nullptr) {
      mdDeleteObject(mpOld.mp_pdtDataType, mpOld.mp_pvObject);
      // The deleted object must not stay reachable if the new one is refused.
      if (iKind == DTK_POINTER) *(void **)mv.mv_pvValue = nullptr;
      else *(ULONG *)mv.mv_pvValue = 0;
    }
  }
  ULONG ulIndex = 0;
  mdReadULONG_t(ec, iKind == DTK_SMARTPOINTER ? "SmartPtr" : "Ptr", ulIndex);
  if (ec.HasException()) return;
  AssignReadPointer_t(ec, mv, pdtDeclared, ulIndex);
}

void AssignReadPointer_t(CExceptionContext &ec, CMetaValue &mv, CDataType *pdtDeclared, ULONG ulIndex) {
  const INDEX iKind = mv.mv_pdtStored->dt_slKind;
  const CMetaPointer mp = mdGetReadObject(ec, (INDEX)ulIndex);
  if (ec.HasException()) return;
  const BOOL bOwning = (iKind == DTK_POINTER || iKind == DTK_HANDLE) && (mv.mv_ulFlags & MDF_OWNS);
  if (bOwning && mp.mp_pvObject != nullptr && !mdClaimReadObject_t(ec, (INDEX)ulIndex)) return;
  CDataType *pdtObject = ReadObjectType(mp);
  if (mdSetPointerValue(pdtDeclared, mv.mv_pvValue, pdtObject, mp.mp_pvObject)) {
    mdMarkReadObjectReferenced((INDEX)ulIndex);
    return;
  }
  RefuseReadObject_t(ec, pdtObject, mp.mp_pvObject,
                     mdDescribeObject(pdtDeclared, mdGetPointerValue(pdtDeclared, mv.mv_pvValue).mp_pvObject));
}

void ReadArray_t(CExceptionContext &ec, CMetaValue &mv, CDataType *pdtDeclared) {
  CDataType_Array *pdtaStored = static_cast<CDataType_Array *>(mv.mv_pdtStored);
  CDataType_Array *pdtaCurrent = static_cast<CDataType_Array *>(pdtDeclared);
  CDataType *pdtStoredElement = pdtaStored->dta_dtlElement.Resolve_t(ec);
  CDataType *pdtElement = pdtaCurrent->dta_dtlElement.Resolve_t(ec);
  if (ec.HasException()) return;
  const SLONG slStep = pdtElement->GetMemorySize();
  const INDEX ctStored = pdtaStored->GetElementCount();
  const INDEX ctCurrent = pdtaCurrent->GetElementCount();
  if (mdGetReadVersion() < 6) {
    INDEX ctIgnored = 0;
    mdReadBeginArray_t(ec, "Array", "ARRY", ctIgnored);
  } else {
    mdReadBeginChunk_t(ec, "Array", "");
  }
  if (!mdCheckEmptyFormCount_t(ec, ctStored, pdtStoredElement)) return;
  UBYTE *pub = (UBYTE *)mv.mv_pvValue;
  for (INDEX i = 0; i < ctStored && !ec.HasException(); i++) {
    if (i < ctCurrent) {
      CMetaValue mvElement(pdtStoredElement, pub + (SQUAD)i * slStep, pdtElement, 0, mv.mv_pogc);
      mdReadValue_t(ec, mvElement);
    } else {
      CMetaValue mvElement(pdtStoredElement, nullptr, pdtStoredElement, 0, mv.mv_pogc);
      mdSkipValue_t(ec, mvElement);
    }
  }
  mdReadEndChunk_t(ec);
}

void ReadStruct_t(CExceptionContext &ec, CMetaValue &mv, CDataType *pdtDeclared) {
  CDataType_Struct *pdtsStored = static_cast<CDataType_Struct *>(mv.mv_pdtStored);
  CDataType_Struct *pdtsCurrent = static_cast<CDataType_Struct *>(pdtDeclared);
  // A description's members were matched to those of its own current type;
  // read into another type (a container whose name matched while its
  // elements did not) they would land at that type's offsets.
  if (pdtsStored != pdtsCurrent && pdtsStored->dt_pdtTwin != pdtsCurrent) {
    mdSkipUnreadable_t(ec, mv);
    return;
  }
  mdReadStructBase_t(ec, mv, pdtDeclared);
  mdReadBeginChunk_t(ec, "Struct", "");
  UBYTE *pub = (UBYTE *)mv.mv_pvValue;
  for (INDEX i = 0; i < pdtsStored->dtst_ctMembers && !ec.HasException(); i++) {
    CDataType_StructMember &stm = pdtsStored->dtst_astmMembers[i];
    if (stm.stm_ulFlags & MDF_NEVERWRITTEN) continue;
    CDataType *pdtStoredMember = stm.stm_dtlType.Resolve_t(ec);
    if (ec.HasException()) return;
    CDataType_StructMember *pstmCurrent = pdtsStored == pdtsCurrent ? &stm : stm.stm_pstmTwin;
    if (pstmCurrent == nullptr) {
      mdReadBeginChunk_t(ec, stm.stm_idName.GetName(), "");
      CMetaValue mvMember(pdtStoredMember, nullptr, pdtStoredMember, stm.stm_ulFlags, mv.mv_pogc);
      mdSkipValue_t(ec, mvMember);
    } else {
      CDataType *pdtMember = pstmCurrent->stm_dtlType.Resolve_t(ec);
      if (ec.HasException()) return;
      mdReadBeginChunk_t(ec, pstmCurrent->stm_idName.GetName(), "");
      CMetaValue mvMember(pdtStoredMember, pub + pstmCurrent->stm_slOffset, pdtMember, pstmCurrent->stm_ulFlags, mv.mv_pogc);
      SMetaReadState &mrs = mdGetReadState();
      const char *strOuterMember = mrs.mrs_strMember;
      mrs.mrs_strMember = pstmCurrent->stm_idName.GetName();
      mdReadValue_t(ec, mvMember);
      mrs.mrs_strMember = strOuterMember;
    }
    mdReadEndChunk_t(ec);
  }
  mdReadEndChunk_t(ec);
}

// The declared pointer type when mdReadValue_t would read elements of the
// pair as pointers by default; else null.
CDataType *DefaultPointerRead(CDataType *pdtStoredElement, CDataType *pdtElement) {
  const INDEX iKind = pdtStoredElement->dt_slKind;
  if (iKind != DTK_POINTER && iKind != DTK_HANDLE && iKind != DTK_SMARTPOINTER) return nullptr;
  if (pdtElement->FindOperation(DTO_READ) != nullptr || pdtStoredElement->FindOperation(DTO_READ) != nullptr) return nullptr;
  CDataType *pdtPointer = mdSkipTypedefs(pdtElement);
  return pdtPointer != nullptr && pdtPointer->dt_slKind == iKind ? pdtPointer : nullptr;
}

// The binary stream when elements of the pair are read with a plan.
CStream *PlannedElements(CDataType *pdtStoredElement, CDataType *pdtElement) {
  CStream *pstrm = md_bUseValuePlans ? mdGetBinaryReadStream() : nullptr;
  return pstrm != nullptr && mdGetDefaultReadPlan(pdtStoredElement, pdtElement) != nullptr ? pstrm : nullptr;
}

// The elements of an array of pointers, read as ReadPointer_t reads each
// with no member flags. Their object indices follow each other in the
// stream: a binary stream in memory gives them in one span. A raw pointer to
// an object of the type the last one was accepted as is stored without
// asking again.
void ReadPointerElements_t(CExceptionContext &ec, CMetaValue &mv, CDataType *pdtStoredElement, CDataType *pdtElement,
                           CDataType *pdtPointer, UBYTE *pubElements, INDEX ct) {
  if (ec.HasException() || ct <= 0) return;
  const SLONG slStep = pdtElement->GetMemorySize();
  CStream *pstrm = mdGetBinaryReadStream();
  const UBYTE *pubIndices = pstrm != nullptr && (SQUAD)ct * 4 <= 0x7FFFFFFF ? pstrm->TakeSpan(ct * 4) : nullptr;
  const BOOL bSwapped = mdIsReadByteSwapped();
  const BOOL bRaw = pdtStoredElement->dt_slKind == DTK_POINTER && pdtPointer->dt_slKind == DTK_POINTER;
  CDataType *pdtAccepted = nullptr;
  for (INDEX i = 0; i < ct && !ec.HasException(); i++) {
    UBYTE *pubElement = pubElements + (SQUAD)i * slStep;
    CMetaValue mvElement(pdtStoredElement, pubElement, pdtElement, 0, mv.mv_pogc);
    if (pubIndices == nullptr) {
      ReadPointer_t(ec, mvElement, pdtPointer);
      continue;
    }
    ULONG ulIndex;
    memcpy(&ulIndex, pubIndices + (SQUAD)i * 4, 4);
    if (bSwapped) ulIndex = __builtin_bswap32(ulIndex);
    if (bRaw && (INDEX)ulIndex != -1) {
      const CMetaPointer mp = mdGetReadObject(ec, (INDEX)ulIndex);
      if (ec.HasException()) return;
      if (mp.mp_pvObject != nullptr && mp.mp_pdtDataType == pdtAccepted) {
        *(void **)pubElement = mp.mp_pvObject;
        mdMarkReadObjectReferenced((INDEX)ulIndex);
        continue;
      }
    }
    AssignReadPointer_t(ec, mvElement, pdtPointer, ulIndex);
    if (bRaw && !ec.HasException() && *(void **)pubElement != nullptr) {
      const CMetaPointer mp = mdGetReadObject(ec, (INDEX)ulIndex);
      if (mp.mp_pvObject == *(void **)pubElement) pdtAccepted = mp.mp_pdtDataType;
    }
  }
}

void ReadStackOrStatic_t(CExceptionContext &ec, CMetaValue &mv, CDataType *pdtDeclared) {
  CDataType *pdtStoredElement = mv.mv_pdtStored->GetElementLink()->Resolve_t(ec);
  CDataType *pdtElement = pdtDeclared->GetElementLink()->Resolve_t(ec);
  if (ec.HasException()) return;
  const BOOL bStatic = mv.mv_pdtStored->dt_slKind == DTK_CSTATICARRAY;
  INDEX ct = 0;
  mdReadBeginArray_t(ec, bStatic ? "StaticArray" : "StaticStackArray", bStatic ? "STAR" : "SSAR", ct);
  if (!mdCheckEmptyFormCount_t(ec, ct, pdtStoredElement)) return;
  if (!mdCheckReadCount_t(ec, ct, StoredMinimum(pdtStoredElement), pdtElement->GetMemorySize())) return;
  UBYTE *pubElements;
  if (bStatic) {
    mdEmptyStaticArray(pdtDeclared, mv.mv_pvValue);
    mdCreateStaticArrayElements_t(ec, pdtDeclared, mv.mv_pvValue, ct);
    if (ec.HasException()) return;
    pubElements = (UBYTE *)((SStaticArrayLayout *)mv.mv_pvValue)->sal_pvElements;
  } else {
    mdEmptyStackArray(pdtDeclared, mv.mv_pvValue);
    mdInsertStackArrayElements(pdtDeclared, mv.mv_pvValue, ct, TRUE);
    pubElements = (UBYTE *)((SStackArrayLayout *)mv.mv_pvValue)->sal_pvElements;
  }
  const SLONG slStep = pdtElement->GetMemorySize();
  if (pdtStoredElement->IsPlain() && SameBlockLayout(pdtStoredElement, pdtElement)) {
    if (ct >= 1) {
      mdReadBytes_t(ec, "", pubElements, ct * slStep);
      if (!ec.HasException() && mdIsReadByteSwapped()) mdSwapStoredBytes(pdtElement, pubElements, ct);
    }
  } else if (CDataType *pdtPointer = DefaultPointerRead(pdtStoredElement, pdtElement)) {
    // Pointer elements as the default read takes them, one nesting level down.
    CValueDepthGuard vdg(ec, TRUE);
    ReadPointerElements_t(ec, mv, pdtStoredElement, pdtElement, pdtPointer, pubElements, ct);
  } else if (CStream *pstrm = PlannedElements(pdtStoredElement, pdtElement)) {
    // Each element as mdReadValue_t would read it, one nesting level down.
    const CValuePlan &vp = *mdGetDefaultReadPlan(pdtStoredElement, pdtElement);
    const BOOL bSwapped = mdIsReadByteSwapped();
    CValueDepthGuard vdg(ec, TRUE);
    for (INDEX i = 0; i < ct && !ec.HasException(); i++) {
      mdReadWithPlan_t(ec, vp, pubElements + (SQUAD)i * slStep, 0, mv.mv_pogc, *pstrm, bSwapped);
    }
  } else {
    for (INDEX i = 0; i < ct && !ec.HasException(); i++) {
      CMetaValue mvElement(pdtStoredElement, pubElements + (SQUAD)i * slStep, pdtElement, 0, mv.mv_pogc);
      mdReadValue_t(ec, mvElement);
    }
  }
  mdReadEndArray_t(ec);
}

void ReadContainer_t(CExceptionContext &ec, CMetaValue &mv, CDataType *pdtDeclared) {
  CDataType *pdtElement = pdtDeclared->GetElementLink()->Resolve_t(ec);
  if (ec.HasException()) return;
  CStaticStackArray<void *> &apv = *(CStaticStackArray<void *> *)mv.mv_pvValue;
  if ((mv.mv_ulFlags & MDF_OWNS) && apv.Count() > 0) mdDeleteContainerObjects(pdtDeclared, mv.mv_pvValue);
  INDEX ct = 0;
  mdReadBeginArray_t(ec, "Container", "DCON", ct);
  if (!mdCheckReadCount_t(ec, ct, 4, 0)) return;
  for (INDEX i = 0; i < ct; i++) {
    ULONG ulIndex = 0;
    mdReadULONG_t(ec, "Ptr", ulIndex);
    if (ec.HasException()) return;
    const CMetaPointer mp = mdGetReadObject(ec, (INDEX)ulIndex);
    if (ec.HasException()) return;
    CDataType *pdtObject = ReadObjectType(mp);
    if (mp.mp_pvObject != nullptr && mdIsDerivedFrom(pdtObject, pdtElement)) {
      if ((mv.mv_ulFlags & MDF_OWNS) && !mdClaimReadObject_t(ec, (INDEX)ulIndex)) return;
      apv.Push(mp.mp_pvObject);
      mdMarkReadObjectReferenced((INDEX)ulIndex);
    } else if (mp.mp_pvObject != nullptr && (mv.mv_ulFlags & MDF_OWNS)) {
      // What a list owns is part of the file's content: a wrong class there
      // is a damaged file, not an entry to leave out.
      RefuseReadObject_t(ec, pdtObject, mp.mp_pvObject, CString::PrintF("%1", pdtDeclared->GetNameText()));
      if (ec.HasException()) return;
      if (mv.mv_ulFlags & MDF_KEEPNULLS) apv.Push(nullptr);
    } else if (mv.mv_ulFlags & MDF_KEEPNULLS) {
      apv.Push(nullptr);
    }
  }
  mdReadEndArray_t(ec);
}

}  // namespace

// The program's own type of a base found along a stored chain: the base
// itself when the program registered it (a file that does not describe a
// class links to the program's), else its twin. A stored description never
// serves as the layout the value is read into.
static CDataType *ProgramTypeOfBase(CDataType *pdt) {
  if (pdt == nullptr) return nullptr;
  if (mdFindDataTypeByName(pdt->GetNameText()) == pdt) return pdt;
  CDataType *pdtTwin = pdt->dt_pdtTwin;
  return pdtTwin != nullptr && pdtTwin->IsStruct() && mdFindDataTypeByName(pdtTwin->GetNameText()) == pdtTwin ? pdtTwin
                                                                                                             : nullptr;
}

void mdReadStructBase_t(CExceptionContext &ec, CMetaValue &mv, CDataType *pdtDeclared) {
  CDataType_Struct *pdtsStored = static_cast<CDataType_Struct *>(mv.mv_pdtStored);
  CDataType_Struct *pdtsCurrent = static_cast<CDataType_Struct *>(pdtDeclared);
  if (!pdtsStored->dtst_dtlBase.IsEmpty()) {
    CDataType *pdtB = pdtsStored->dtst_dtlBase.Resolve_t(ec);
    if (ec.HasException()) return;
    CDataType *pdtC = pdtsCurrent->dtst_dtlBase.GetDataType();
    CDataType *pdtBTwin = pdtB->dt_pdtTwin;
    if (pdtC != nullptr && (pdtC == pdtBTwin || pdtC == pdtB || mdIsDerivedFrom(pdtC, pdtB))) {
      // The same base, or one with a class inserted above the stored one:
      // the stored base part lands at the same address in the current chain.
      CDataType *pdtBProgram = ProgramTypeOfBase(pdtB);
      if (pdtBProgram == nullptr) {
        CMetaValue mvBase(pdtB, nullptr, pdtB, mv.mv_ulFlags, mv.mv_pogc);
        mdSkipValue_t(ec, mvBase);
        return;
      }
      CMetaValue mvBase(pdtB, mv.mv_pvValue, pdtBProgram, mv.mv_ulFlags, mv.mv_pogc);
      mdReadValue_t(ec, mvBase);
    } else {
      CDataType *pdtK = pdtC != nullptr ? mdFindCommonBaseClass(pdtB, pdtC) : nullptr;
      CDataType *pdtKProgram = ProgramTypeOfBase(pdtK);
      if (pdtK == nullptr || pdtKProgram == nullptr) {
        CMetaValue mvBase(pdtB, nullptr, pdtB, mv.mv_ulFlags, mv.mv_pogc);
        mdSkipValue_t(ec, mvBase);
      } else {
        CMetaValue mvCommon(pdtK, mv.mv_pvValue, pdtKProgram, mv.mv_ulFlags, mv.mv_pogc);
        mdReadValue_t(ec, mvCommon);
        CMetaValue mvRest(pdtB, nullptr, pdtB, mv.mv_ulFlags, mv.mv_pogc);
        mdSkipStructBase_t(ec, mvRest, pdtK);
      }
    }
  }
}

void mdSwapScalarBytes(void *pvValue, SLONG slSize) {
  UBYTE *pub = (UBYTE *)pvValue;
  UBYTE ub;
  switch (slSize) {
    case 2: ub = pub[0]; pub[0] = pub[1]; pub[1] = ub; break;
    case 4:
      ub = pub[0]; pub[0] = pub[3]; pub[3] = ub;
      ub = pub[1]; pub[1] = pub[2]; pub[2] = ub;
      break;
    case 8: {
      // Two reversed 32-bit halves in exchanged order.
      UBYTE aub[8];
      for (INDEX i = 0; i < 8; i++) aub[i] = pub[7 - i];
      for (INDEX i = 0; i < 8; i++) pub[i] = aub[i];
      break;
    }
    default: break;
  }
}

BOOL mdCheckEmptyFormCount_t(CExceptionContext &ec, INDEX ctValues, CDataType *pdtStored) {
  if (ec.HasException()) return FALSE;
  // Values that may take no bytes are bounded by nothing in the stream, yet
  // each costs a read: let each stand for one byte so the work stays
  // proportional to the input.
  if (ctValues > 0 && StoredMinimum(pdtStored) <= 0 && (SQUAD)ctValues > (SQUAD)mdGetReadBytesLeft()) {
    mdRaiseReadErrorF(ec, "Invalid count %1 of values of type '%2' that take no bytes.", ctValues,
                      mdFormatTypeName(pdtStored, FALSE, FALSE));
    return FALSE;
  }
  return TRUE;
}

void mdSkipUnreadable_t(CExceptionContext &ec, CMetaValue &mv) {
  if (ec.HasException()) return;
  mdReadWarningF("Cannot read a value of type '%1' into '%2'; it is skipped.",
                 mdFormatTypeName(mv.mv_pdtStored, FALSE, FALSE), mdFormatTypeName(mv.mv_pdtDeclared, FALSE, FALSE));
  CMetaValue mvSkip(mv.mv_pdtStored, nullptr, mv.mv_pdtStored, mv.mv_ulFlags, mv.mv_pogc);
  mdSkipValue_t(ec, mvSkip);
}

void mdReadValue_t(CExceptionContext &ec, CMetaValue &mv) {
  if (ec.HasException() || mv.mv_pdtStored == nullptr) return;
  if (mv.mv_pvValue == nullptr || mv.mv_pdtDeclared == nullptr) {
    mdSkipValue_t(ec, mv);
    return;
  }
  // A struct that takes the default read goes straight to its plan.
  if (const CValuePlan *pvp = mdGetDefaultReadPlan(mv.mv_pdtStored, mv.mv_pdtDeclared)) {
    if (CStream *pstrm = mdGetBinaryReadStream()) {
      CValueDepthGuard vdg(ec, TRUE);
      if (!ec.HasException()) {
        mdReadWithPlan_t(ec, *pvp, (UBYTE *)mv.mv_pvValue, mv.mv_ulFlags, mv.mv_pogc, *pstrm, mdIsReadByteSwapped());
      }
      return;
    }
  }
  FValueRead pfRead = (FValueRead)mv.mv_pdtDeclared->FindOperation(DTO_READ);
  // A struct's read writes through its own layout, so for a stored struct
  // the type in memory decides, with its base chain as declared: a file
  // may give its copy of a type any base, and with it another type's read.
  if (pfRead == nullptr) {
    CDataType *pdtOwner = mv.mv_pdtStored->IsStruct() ? mdSkipTypedefs(mv.mv_pdtDeclared) : mv.mv_pdtStored;
    if (pdtOwner != nullptr) pfRead = (FValueRead)pdtOwner->FindOperation(DTO_READ);
  }
  if (pfRead != nullptr) {
    pfRead(ec, mv);
  } else {
    mdReadDefault_t(ec, mv);
  }
}

void mdReadDefault_t(CExceptionContext &ec, CMetaValue &mv) {
  if (ec.HasException()) return;
  CValueDepthGuard vdg(ec, TRUE);
  if (ec.HasException()) return;
  CDataType *pdtStored = mv.mv_pdtStored;
  if (pdtStored->dt_slKind == DTK_TYPEDEF) {
    CDataType *pdtTarget = pdtStored->GetElementLink()->Resolve_t(ec);
    if (ec.HasException()) return;
    CMetaValue mvTarget(pdtTarget, mv.mv_pvValue, mdSkipTypedefs(mv.mv_pdtDeclared), mv.mv_ulFlags, mv.mv_pogc);
    mdReadValue_t(ec, mvTarget);
    return;
  }
  CDataType *pdtDeclared = mdSkipTypedefs(mv.mv_pdtDeclared);
  const INDEX iKind = pdtStored->dt_slKind;
  if (pdtDeclared == nullptr || pdtDeclared->dt_slKind != iKind) {
    // Reserved and empty kinds read nothing.
    if (iKind != DTK_REFERENCE && iKind != DTK_FUNCTION && iKind != DTK_VOID && iKind >= 0 && iKind <= DTK_TYPEDEF) {
      mdSkipUnreadable_t(ec, mv);
    }
    return;
  }
  switch (iKind) {
    case DTK_SIMPLE:
    case DTK_VALUEFIELD: {
      const SLONG slSize = pdtStored->dt_slSize;
      if (slSize != pdtDeclared->GetMemorySize()) {
        mdSkipUnreadable_t(ec, mv);
        return;
      }
      mdReadBytes_t(ec, pdtStored->GetNameText(), mv.mv_pvValue, slSize);
      if (!ec.HasException() && mdIsReadByteSwapped()) mdSwapScalarBytes(mv.mv_pvValue, slSize);
      break;
    }
    case DTK_POINTER:
    case DTK_SMARTPOINTER:
    case DTK_HANDLE: ReadPointer_t(ec, mv, pdtDeclared); break;
    case DTK_ARRAY: ReadArray_t(ec, mv, pdtDeclared); break;
    case DTK_STRUCT: {
      CStream *pstrm = md_bUseValuePlans ? mdGetBinaryReadStream() : nullptr;
      const CValuePlan *pvp = pstrm != nullptr ? mdGetReadPlan(pdtStored, pdtDeclared) : nullptr;
      if (pvp != nullptr) {
        mdReadWithPlan_t(ec, *pvp, (UBYTE *)mv.mv_pvValue, mv.mv_ulFlags, mv.mv_pogc, *pstrm, mdIsReadByteSwapped());
      } else {
        ReadStruct_t(ec, mv, pdtDeclared);
      }
      break;
    }
    case DTK_CSTATICARRAY:
    case DTK_CSTATICSTACKARRAY: ReadStackOrStatic_t(ec, mv, pdtDeclared); break;
    case DTK_CDYNAMICCONTAINER: ReadContainer_t(ec, mv, pdtDeclared); break;
    default: break;
  }
}

void mdSwapStoredBytes(CDataType *pdt, void *pvData, INDEX ctValues) {
  if (pdt == nullptr || pvData == nullptr) return;
  UBYTE *pub = (UBYTE *)pvData;
  const SLONG slStep = pdt->GetMemorySize();
  switch (pdt->dt_slKind) {
    case DTK_SIMPLE:
    case DTK_VALUEFIELD:
      for (INDEX i = 0; i < ctValues; i++) mdSwapScalarBytes(pub + (SQUAD)i * slStep, pdt->dt_slSize);
      break;
    case DTK_ARRAY: {
      CDataType_Array *pdta = static_cast<CDataType_Array *>(pdt);
      for (INDEX i = 0; i < ctValues; i++) {
        mdSwapStoredBytes(pdta->dta_dtlElement.GetDataType(), pub + (SQUAD)i * slStep, pdta->GetElementCount());
      }
      break;
    }
    case DTK_STRUCT:
      for (INDEX i = 0; i < ctValues; i++) {
        UBYTE *pubValue = pub + (SQUAD)i * slStep;
        for (CDataType_Struct *pdts = static_cast<CDataType_Struct *>(pdt); pdts != nullptr; pdts = pdts->GetBaseStruct()) {
          for (INDEX j = 0; j < pdts->dtst_ctMembers; j++) {
            const CDataType_StructMember &stm = pdts->dtst_astmMembers[j];
            mdSwapStoredBytes(stm.stm_dtlType.GetDataType(), pubValue + stm.stm_slOffset, 1);
          }
        }
      }
      break;
    case DTK_TYPEDEF: mdSwapStoredBytes(pdt->GetElementLink()->GetDataType(), pvData, ctValues); break;
    default: break;
  }
}

BOOL mdStoredKindFits(CDataType *pdtStored, CDataType *pdtCurrent) {
  if (pdtStored == nullptr || pdtCurrent == nullptr) return FALSE;
  const INDEX iStored = pdtStored->dt_slKind;
  if (iStored == DTK_TYPEDEF) return TRUE;
  CDataType *pdtTarget = pdtCurrent->dt_slKind == DTK_TYPEDEF ? mdSkipTypedefs(pdtCurrent) : pdtCurrent;
  if (pdtTarget == nullptr) return TRUE;
  const INDEX iCurrent = pdtTarget->dt_slKind;
  auto IsScalar = [](INDEX iKind) { return iKind == DTK_SIMPLE || iKind == DTK_VALUEFIELD; };
  return iStored == iCurrent || (IsScalar(iStored) && IsScalar(iCurrent));
}

void mdLinkStoredType(CDataType *pdtStored) {
  if (pdtStored == nullptr) return;
  mdFreeReadPlan(pdtStored);
  CDataType *pdtCurrent = mdFindDataTypeAnyName(pdtStored->GetName());
  if (pdtCurrent == nullptr || pdtCurrent == pdtStored || !mdStoredKindFits(pdtStored, pdtCurrent)) return;
  if (pdtCurrent->dt_pdtTwin != pdtCurrent) {
    pdtStored->dt_iFileIndex = pdtCurrent->dt_pdtTwin->dt_iFileIndex;
    return;
  }
  pdtStored->dt_pdtTwin = pdtCurrent;
  pdtCurrent->dt_pdtTwin = pdtStored;
  pdtStored->dt_idName = pdtCurrent->dt_idName;
  CDataType *pdtSource = pdtCurrent;
  if (pdtCurrent->dt_slKind == DTK_TYPEDEF && pdtCurrent->dt_pdtfOperations == nullptr) {
    CDataType *pdtTarget = mdSkipTypedefs(pdtCurrent);
    if (pdtTarget != nullptr) pdtSource = pdtTarget;
  }
  pdtStored->dt_pdtfOperations = pdtSource->dt_pdtfOperations;
  pdtStored->dt_slSize = pdtSource->dt_slSize;
  pdtStored->dt_slMemorySize = pdtSource->GetMemorySize();
}
