// Writing, reading, linking and checking the type descriptions of metadata
// files.

#include "Engine/Files/Metadata/TypeDescriptions.h"
#include "Engine/Files/Metadata/MetaReadState.h"
#include "Engine/Files/Metadata/MetaRead.h"
#include "Engine/Files/Metadata/MetaWrite.h"
#include "Engine/Files/Metadata/ObjectGraph.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Reflection/Values/MetaValue.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Base/Memory/MemoryArrays.h"
#include <vector>

namespace {

// Members never stored: not saved, or kept for editing only.
#define MDF_NOTDESCRIBED (MDF_NOTSAVEDORCOPIED | MDF_NOTSAVED | MDF_EDITONLY)

// The type indices a description holds until its links are resolved.
struct SStoredLinks {
  CDataType *sl_pdt;
  INDEX sl_iElement;             // pointee, element, target or base (-1: none)
  // Entry i is the type index of dtst_astmMembers[i]; empty for kinds other than structs.
  std::vector<INDEX> sl_aiMembers;
};
// Guarded by the metadata read lock, like the rest of the read state.
std::vector<SStoredLinks> _aslPending;

// Null means no links wait for the type: it has none on record or they were resolved already. The
// pointer leads into _aslPending and holds only until an entry is added or dropped.
SStoredLinks *FindPending(CDataType *pdt) {
  for (SStoredLinks &sl : _aslPending) {
    if (sl.sl_pdt == pdt) return &sl;
  }
  return nullptr;
}

void DropPending(CDataType *pdt) {
  for (size_t i = 0; i < _aslPending.size(); i++) {
    if (_aslPending[i].sl_pdt == pdt) {
      _aslPending.erase(_aslPending.begin() + (ptrdiff_t)i);
      return;
    }
  }
}

// The member count and the member list of a written struct, and the count in mdCheckStructType_t,
// all rest on this test. If they differed, unchanged structs would fail the format check.
BOOL IsDescribedMember(const CDataType_StructMember &stm) { return (stm.stm_ulFlags & MDF_NOTDESCRIBED) == 0; }

// The name a file knows a member by: its member ID when it has one.
IDENT StoredMemberName(const CDataType_StructMember &stm) {
  return stm.stm_idAlias.IsEmpty() ? stm.stm_idName : stm.stm_idAlias;
}

// The type number of a linked type in the write context, listing it when it
// is not listed yet.
ULONG LinkNumber_t(CExceptionContext &ec, const SDataTypeLink &dtl, CObjectGraphContext *pogc) {
  // A failed link gives -1 along with the exception. FALSE below lists the type without making it
  // internal.
  CDataType *pdt = dtl.Resolve_t(ec);
  if (ec.HasException()) return (ULONG)-1;
  return (ULONG)pogc->RegisterType(pdt, FALSE);
}

// The kind comes from the file, so unknown numbers can occur; they give null, which the reader
// reports. mdDeleteDataType disposes of the result.
CDataType *NewDescription(INDEX iKind) {
  switch (iKind) {
    case DTK_SIMPLE: return new (md_pdtCDataType_Simple) CDataType_Simple;
    case DTK_VALUEFIELD: return new (md_pdtCDataType_ValueField) CDataType_ValueField;
    case DTK_POINTER: return new (md_pdtCDataType_Pointer) CDataType_Pointer;
    case DTK_ARRAY: return new (md_pdtCDataType_Array) CDataType_Array;
    case DTK_STRUCT: return new (md_pdtCDataType_Struct) CDataType_Struct;
    case DTK_CSTATICARRAY: return new (md_pdtCDataType_CStaticArray) CDataType_CStaticArray;
    case DTK_CSTATICSTACKARRAY: return new (md_pdtCDataType_CStaticStackArray) CDataType_CStaticStackArray;
    case DTK_CDYNAMICCONTAINER: return new (md_pdtCDataType_CDynamicContainer) CDataType_CDynamicContainer;
    case DTK_SMARTPOINTER: return new (md_pdtCDataType_SmartPointer) CDataType_SmartPointer;
    case DTK_HANDLE: return new (md_pdtCDataType_Handle) CDataType_Handle;
    case DTK_TYPEDEF: return new (md_pdtCDataType_Typedef) CDataType_Typedef;
    default: return nullptr;
  }
}

// The kinds whose one link is written as "To", "Of" or "For".
const char *ElementItemName(INDEX iKind) {
  // Writer and reader both take the item name from here, so the two stay in step. Null marks a
  // kind that has no single link or writes its links elsewhere, as structs do.
  switch (iKind) {
    case DTK_POINTER:
    case DTK_SMARTPOINTER:
    case DTK_HANDLE: return "To";
    case DTK_ARRAY:
    case DTK_CSTATICARRAY:
    case DTK_CSTATICSTACKARRAY:
    case DTK_CDYNAMICCONTAINER: return "Of";
    case DTK_TYPEDEF: return "For";
    default: return nullptr;
  }
}

CDataType *CounterpartOf(CDataType *pdt) {
  return pdt != nullptr && pdt->dt_pdtTwin != nullptr && pdt->dt_pdtTwin != pdt ? pdt->dt_pdtTwin : nullptr;
}

// Depth-first search for a description that holds itself by value. States:
// absent unvisited, 1 on the current path, 2 finished.
BOOL HoldsItself(CDataType *pdt, std::vector<std::pair<CDataType *, INDEX>> &aState) {
  // Types of the program end the search; only descriptions read from the file are followed.
  if (pdt == nullptr || !(pdt->dt_ulFlags & DTF_FROMFILE)) return FALSE;
  for (auto &st : aState) {
    // Meeting a type that is still on the path closes a cycle; meeting a finished one does not, as
    // when two members share a type.
    if (st.first == pdt) return st.second == 1;
  }
  aState.push_back({pdt, 1});
  // An index, because the recursion appends to aState and could move its elements.
  const size_t iState = aState.size() - 1;
  BOOL bCycle = FALSE;
  // Only bases, members, array elements and alias targets are held by value. A struct with a
  // pointer to itself is fine; a struct with an array of itself is not, as the struct and the
  // array are both on the path when the struct comes up again.
  if (pdt->dt_slKind == DTK_STRUCT) {
    CDataType_Struct *pdts = static_cast<CDataType_Struct *>(pdt);
    bCycle = HoldsItself(pdts->dtst_dtlBase.dtl_pdtType, aState);
    for (INDEX i = 0; i < pdts->dtst_ctMembers && !bCycle; i++) {
      bCycle = HoldsItself(pdts->dtst_astmMembers[i].stm_dtlType.dtl_pdtType, aState);
    }
  } else if (pdt->dt_slKind == DTK_ARRAY || pdt->dt_slKind == DTK_TYPEDEF) {
    bCycle = HoldsItself(pdt->GetElementLink()->dtl_pdtType, aState);
  }
  // Finished even when a cycle was found, so the caller has to act on the first TRUE: asking again
  // with the same aState gives FALSE.
  aState[iState].second = 2;
  return bCycle;
}

}  // namespace

// Entries stay behind when a read stops before its links are resolved. FindPending compares
// addresses, so a leftover could be taken for a later description placed at the same address.
void mdForgetTypeLinks(void) { _aslPending.clear(); }

// ---- Writing ----

void mdWriteDataTypeDescriptions_t(CExceptionContext &ec, CDataType *pdt, CObjectGraphContext *pogc) {
  if (ec.HasException() || pdt == nullptr || pogc == nullptr || pogc->ogc_pbwWriter == nullptr) return;
  CBaseWrite *pbw = pogc->ogc_pbwWriter;
  const INDEX iKind = pdt->dt_slKind;
  IDENT idName = pdt->GetName();
  if (iKind == DTK_STRUCT && !static_cast<CDataType_Struct *>(pdt)->dtst_idFormerName.IsEmpty()) {
    idName = static_cast<CDataType_Struct *>(pdt)->dtst_idFormerName;
  }
  pbw->BeginChunk_t(ec, "DataType", "DTTY");
  pbw->WriteULONG_t(ec, "DataType", (ULONG)pogc->RegisterType(pdt, TRUE));
  pbw->WriteString_t(ec, "Name", idName.GetName());
  pbw->WriteULONG_t(ec, "Format", (ULONG)pdt->dt_slFormat);
  pbw->WriteTypeKind_t(ec, "Type", iKind);
  // The items of each kind go out in the order in which mdReadDataTypeDescriptions_t asks for
  // them; both switches have to change together.
  switch (iKind) {
    case DTK_SIMPLE:
      pbw->WriteULONG_t(ec, "Bytes", (ULONG)pdt->dt_slSize);
      pbw->WriteULONG_t(ec, "LBE", (ULONG)static_cast<CDataType_Simple *>(pdt)->dts_slUnitSize);
      break;
    case DTK_VALUEFIELD: pbw->WriteULONG_t(ec, "Bytes", (ULONG)pdt->dt_slSize); break;
    case DTK_ARRAY: {
      CDataType_Array *pdta = static_cast<CDataType_Array *>(pdt);
      pbw->WriteULONG_t(ec, "Of", LinkNumber_t(ec, pdta->dta_dtlElement, pogc));
      pbw->BeginArray_t(ec, "Dimensions", "ADIM", pdta->dta_ctDimensions);
      for (INDEX i = 0; i < pdta->dta_ctDimensions; i++) pbw->WriteULONG_t(ec, "", (ULONG)pdta->dta_aslDimensions[i]);
      pbw->EndArray_t(ec);
      break;
    }
    case DTK_STRUCT: {
      CDataType_Struct *pdts = static_cast<CDataType_Struct *>(pdt);
      const BOOL bBase = !pdts->dtst_dtlBase.IsEmpty();
      // -1 stands for no base; mdResolveDataTypeLinks_t turns it into an empty link.
      pbw->WriteULONG_t(ec, "Base", bBase ? LinkNumber_t(ec, pdts->dtst_dtlBase, pogc) : (ULONG)-1);
      INDEX ctStored = 0;
      // The count goes out ahead of the members, so they are counted first with the same test that
      // the loop below applies. Five members, one editor-only and one not saved, give 3.
      for (INDEX i = 0; i < pdts->dtst_ctMembers; i++) ctStored += IsDescribedMember(pdts->dtst_astmMembers[i]) ? 1 : 0;
      pbw->BeginArray_t(ec, "StructMembers", "STMB", ctStored);
      for (INDEX i = 0; i < pdts->dtst_ctMembers && !ec.HasException(); i++) {
        const CDataType_StructMember &stm = pdts->dtst_astmMembers[i];
        if (!IsDescribedMember(stm)) continue;
        pbw->BeginChunk_t(ec, "Member", "");
        pbw->WriteString_t(ec, "Name", StoredMemberName(stm).GetName());
        pbw->WriteULONG_t(ec, "Type", LinkNumber_t(ec, stm.stm_dtlType, pogc));
        pbw->EndChunk_t(ec);
      }
      pbw->EndArray_t(ec);
      break;
    }
    default:
      if (const char *strItem = ElementItemName(iKind)) {
        pbw->WriteULONG_t(ec, strItem, LinkNumber_t(ec, *pdt->GetElementLink(), pogc));
      }
      break;
  }
  pbw->EndChunk_t(ec);
}

// ---- Reading ----

void mdReadDataTypeDescriptions_t(CExceptionContext &ec) {
  if (ec.HasException()) return;
  ULONG ulIndex = 0, ulFormat = 0;
  CString strName;
  INDEX iKind = -1;
  mdReadBeginChunk_t(ec, "DataType", "DTTY");
  mdReadULONG_t(ec, "DataType", ulIndex);
  mdReadString_t(ec, "Name", strName);
  mdReadULONG_t(ec, "Format", ulFormat);
  mdReadTypeKind_t(ec, "Type", iKind);
  if (ec.HasException()) return;
  // The table grows up to the index: bound it by what a file can hold. A
  // whole file sized its table: the index must lie inside it, once.
  const BOOL bFixed = mdGetReadState().mrs_bFixedTables;
  // Indices from 0x80000000 up turn negative in the cast. In a growing table with 4 types and 100
  // bytes left, 104 still passes and 105 fails; in a fixed table of 4 the last valid index is 3.
  if ((INDEX)ulIndex < 0 || (SQUAD)ulIndex > (SQUAD)mdGetReadBytesLeft() + mdGetReadTypeCount() ||
      (bFixed && (INDEX)ulIndex >= mdGetReadTypeCount())) {
    mdRaiseReadErrorF(ec, "Type index out of bounds. (%1/%2)", (INDEX)ulIndex, mdGetReadTypeCount());
    return;
  }
  if (bFixed && mdIsReadTypeTaken((INDEX)ulIndex)) {
    mdRaiseReadErrorF(ec, "Type %1 described twice.", (INDEX)ulIndex);
    return;
  }
  // From here to its registration the description belongs to this function. The cases below leave
  // the switch on an error instead of returning, so that the exit after it deletes the
  // description.
  CDataType *pdt = NewDescription(iKind);
  if (pdt == nullptr) {
    mdRaiseReadErrorF(ec, "Invalid data type kind %1", iKind);
    return;
  }
  pdt->dt_idName = IDENT::FromString(strName);
  pdt->dt_slFormat = (SLONG)ulFormat;
  pdt->dt_ulFlags = DTF_FROMFILE;
  pdt->dt_pmodModule = nullptr;
  SStoredLinks sl{pdt, -1, {}};
  ULONG ulValue = 0;
  switch (iKind) {
    case DTK_SIMPLE: {
      ULONG ulUnit = 0;
      mdReadULONG_t(ec, "Bytes", ulValue);
      mdReadULONG_t(ec, "LBE", ulUnit);
      pdt->dt_slSize = (SLONG)ulValue;
      static_cast<CDataType_Simple *>(pdt)->dts_slUnitSize = (SLONG)ulUnit;
      break;
    }
    case DTK_VALUEFIELD:
      mdReadULONG_t(ec, "Bytes", ulValue);
      pdt->dt_slSize = (SLONG)ulValue;
      break;
    case DTK_ARRAY: {
      mdReadULONG_t(ec, "Of", ulValue);
      sl.sl_iElement = (INDEX)ulValue;
      INDEX ctDimensions = 0;
      mdReadBeginArray_t(ec, "Dimensions", "ADIM", ctDimensions);
      if (!ec.HasException() && ctDimensions != 1) {
        mdRaiseReadError(ec, "Multi-dimensional arrays are not currently supported");
        break;
      }
      ULONG ulDimension = 0;
      mdReadULONG_t(ec, "", ulDimension);
      mdReadEndArray_t(ec);
      // After a failure no dimensions are allocated, so the size test below looks at ec before it
      // reads the first one.
      if (ec.HasException()) break;
      CDataType_Array *pdta = static_cast<CDataType_Array *>(pdt);
      pdta->dta_ctDimensions = 1;
      pdta->dta_aslDimensions = memNewArray<SLONG>(1, nullptr);
      pdta->dta_aslDimensions[0] = (SLONG)ulDimension;
      break;
    }
    case DTK_STRUCT: {
      mdReadULONG_t(ec, "Base", ulValue);
      sl.sl_iElement = (INDEX)ulValue;
      INDEX ctMembers = 0;
      mdReadBeginArray_t(ec, "StructMembers", "STMB", ctMembers);
      if (ec.HasException()) break;
      // Tested before the allocation, so that a damaged count cannot ask for a huge array.
      if (ctMembers < 0 || ctMembers > MD_MAXSTOREDMEMBERS) {
        mdRaiseReadError(ec, "Invalid number of members");
        break;
      }
      // Each stored member takes at least its type word.
      if (!mdCheckReadCount_t(ec, ctMembers, 4, 0)) break;
      CDataType_Struct *pdts = static_cast<CDataType_Struct *>(pdt);
      pdts->dtst_ctMembers = ctMembers;
      pdts->dtst_astmMembers = ctMembers > 0 ? memNewArray<CDataType_StructMember>(ctMembers, md_pdtCDataType_StructMember) : nullptr;
      // Files before version 5 know members by a number, whose decimal text becomes the name: ID
      // 12 gives "12". The name they also hold is read to keep the place but not used.
      const BOOL bOld = mdGetReadVersion() < 5;
      for (INDEX i = 0; i < ctMembers && !ec.HasException(); i++) {
        CDataType_StructMember &stm = pdts->dtst_astmMembers[i];
        ULONG ulID = 0, ulType = 0;
        CString strMember;
        mdReadBeginChunk_t(ec, "Member", "");
        if (bOld) mdReadULONG_t(ec, "ID", ulID);
        mdReadString_t(ec, "Name", strMember);
        mdReadULONG_t(ec, "Type", ulType);
        mdReadEndChunk_t(ec);
        stm.stm_idName = IDENT::FromString(bOld ? (const char *)CString::FromInt((SLONG)ulID) : (const char *)strMember);
        stm.stm_ulFlags = 0;
        // Only the index is kept, since the type it names may be described later in the file.
        sl.sl_aiMembers.push_back((INDEX)ulType);
      }
      mdReadEndArray_t(ec);
      break;
    }
    default:
      // The kinds left here all have an item name, because NewDescription gave null for any other.
      mdReadULONG_t(ec, ElementItemName(iKind), ulValue);
      sl.sl_iElement = (INDEX)ulValue;
      break;
  }
  mdReadEndChunk_t(ec);
  // Sizes and dimensions are counts: one read as negative would let the
  // bounds that rest on them pass anything.
  if (!ec.HasException() && (pdt->dt_slSize < 0 || (iKind == DTK_ARRAY && static_cast<CDataType_Array *>(pdt)->dta_aslDimensions[0] < 0))) {
    mdRaiseReadErrorF(ec, "Invalid size of data type %1", pdt->GetNameText());
  }
  if (!ec.HasException()) {
    CDataType *pdtNamed = mdFindDataTypeAnyName(pdt->GetName());
    if (pdtNamed != nullptr && pdtNamed != pdt && !mdStoredKindFits(pdt, pdtNamed)) {
      mdRaiseReadErrorF(ec, "Data type %1 is described as another kind than it is.", pdt->GetNameText());
    }
  }
  if (ec.HasException()) {
    // Nothing refers to the description yet, neither the type table nor _aslPending, so it can be
    // deleted at once.
    mdDeleteDataType(pdt);
    return;
  }
  mdLinkStoredType(pdt);
  if (pdt->dt_pdtTwin == pdt && pdt->dt_iFileIndex >= 0) {
    // Its current type is already linked to an earlier description of this
    // file: the index stands for that one.
    CDataType *pdtEarlier = mdGetReadType(ec, pdt->dt_iFileIndex);
    mdDeleteDataType(pdt);
    if (ec.HasException()) return;
    // Two indices now lead to one description. The second is not marked as described here and gets
    // no pending entry, so the links are resolved under the first index alone.
    mdRegisterReadType(pdtEarlier, (INDEX)ulIndex);
    return;
  }
  mdRegisterReadType(pdt, (INDEX)ulIndex);
  mdSetReadTypeDescribed((INDEX)ulIndex);
  // Added last, so a description that failed leaves no entry.
  _aslPending.push_back(std::move(sl));
}

// ---- Resolving ----

void mdResolveDataTypeLinks_t(CExceptionContext &ec) {
  if (ec.HasException()) return;
  const INDEX ctTypes = mdGetReadTypeCount();
  std::vector<CDataType *> apdtResolved;
  for (INDEX iType = 0; iType < ctTypes && !ec.HasException(); iType++) {
    if (!mdIsReadTypeDescribed(iType) || mdIsReadTypeRemapped(iType)) continue;
    CDataType *pdt = mdGetReadType(ec, iType);
    SStoredLinks *psl = FindPending(pdt);
    if (pdt == nullptr || psl == nullptr) continue;
    CDataType *pdtCurrent = CounterpartOf(pdt);
    // DTF_PLAIN is taken over only from a current type of the same format, so format 2 in the file
    // against 3 in the program leaves it clear. Arrays of versions before 6 do not take it over
    // here either. The checks adjust the flag later from the base, the members and the elements.
    BOOL bMayInherit = pdtCurrent != nullptr;
    if (pdt->dt_slKind == DTK_ARRAY && mdGetReadVersion() < 6) bMayInherit = FALSE;
    if (pdtCurrent != nullptr && pdt->dt_slFormat != pdtCurrent->dt_slFormat) bMayInherit = FALSE;
    pdt->dt_ulFlags &= ~DTF_PLAIN;
    if (bMayInherit) pdt->dt_ulFlags |= pdtCurrent->dt_ulFlags & DTF_PLAIN;

    if (pdt->dt_slKind == DTK_STRUCT) {
      CDataType_Struct *pdts = static_cast<CDataType_Struct *>(pdt);
      pdts->dtst_dtlBase = psl->sl_iElement == -1 ? SDataTypeLink() : SDataTypeLink(mdGetReadType(ec, psl->sl_iElement));
      for (INDEX i = 0; i < pdts->dtst_ctMembers && !ec.HasException(); i++) {
        CDataType *pdtMember = mdGetReadType(ec, psl->sl_aiMembers[(size_t)i]);
        if (!ec.HasException() && pdtMember == nullptr) mdRaiseReadErrorF(ec, "Type index out of bounds. (%1/%2)", psl->sl_aiMembers[(size_t)i], ctTypes);
        pdts->dtst_astmMembers[i].stm_dtlType = SDataTypeLink(pdtMember);
      }
    } else if (SDataTypeLink *pdtl = pdt->GetElementLink()) {
      CDataType *pdtElement = mdGetReadType(ec, psl->sl_iElement);
      if (!ec.HasException() && pdtElement == nullptr) mdRaiseReadErrorF(ec, "Type index out of bounds. (%1/%2)", psl->sl_iElement, ctTypes);
      *pdtl = SDataTypeLink(pdtElement);
    }
    apdtResolved.push_back(pdt);
  }
  // Comes before the exception test, so that descriptions the loop got to leave the list after a
  // failure too.
  for (CDataType *pdt : apdtResolved) DropPending(pdt);
  if (ec.HasException()) return;
  // Reading a value that holds itself would never end.
  std::vector<std::pair<CDataType *, INDEX>> aState;
  // The search waits until the links are set, as a cycle can pass through several descriptions.
  // aState is shared, so a type reached from many others is searched once.
  for (CDataType *pdt : apdtResolved) {
    if (HoldsItself(pdt, aState)) {
      mdRaiseReadErrorF(ec, "Invalid recursive data type %1", pdt->GetNameText());
      return;
    }
  }
}

// ---- Checking ----

namespace {

BOOL IsReferringKind(INDEX iKind) { return iKind == DTK_POINTER || iKind == DTK_SMARTPOINTER || iKind == DTK_HANDLE; }
BOOL IsContainerKind(INDEX iKind) {
  return iKind == DTK_CDYNAMICCONTAINER || iKind == DTK_ARRAY || iKind == DTK_CSTATICARRAY ||
         iKind == DTK_CSTATICSTACKARRAY;
}
// The type a referring, container or alias type stands on; null when none.
CDataType *InnerType(CDataType *pdt) {
  SDataTypeLink *pdtl = pdt->GetElementLink();
  return pdtl != nullptr ? pdtl->GetDataType() : nullptr;
}

}  // namespace

// Tells whether stored data of pdtSource can be read into a member of type pdtTarget. Both types
// are unwrapped side by side until they meet or a rule decides. The sides are not interchangeable:
// the twin is taken of the source, and derivation and conversions are tested from source to
// target.
BOOL mdAreTypesCompatible(CDataType *pdtTarget, CDataType *pdtSource) {
  CDataType *const pdtBool = mdFindDataTypeByName("BOOL");
  CDataType *pdtT = pdtTarget;
  CDataType *pdtS = pdtSource;
  // Each step goes one level into the types, so declared types end quickly;
  // the bound keeps a damaged file's types from looping.
  for (INDEX ctSteps = 0; ctSteps < 256; ctSteps++) {
    if (CODEGUARD_CHECK(pdtT == nullptr || pdtS == nullptr)) return FALSE;
    // A stored type is compared through its current counterpart as well, since a target that
    // belongs to the program never equals the description itself.
    CDataType *pdtSCurrent = pdtS->dt_pdtTwin != nullptr ? pdtS->dt_pdtTwin : pdtS;
    if (pdtS == pdtT || pdtSCurrent == pdtT) return TRUE;
    const INDEX iKindT = pdtT->dt_slKind;
    const INDEX iKindS = pdtS->dt_slKind;
    if (iKindT == DTK_VALUEFIELD && iKindS == DTK_VALUEFIELD) return TRUE;
    // A stored BOOL fits a value field of the same memory size; this rule does not grant the
    // reverse.
    if ((pdtS == pdtBool || pdtSCurrent == pdtBool) && pdtBool != nullptr && iKindT == DTK_VALUEFIELD &&
        pdtT->GetMemorySize() == pdtBool->GetMemorySize()) {
      return TRUE;
    }
    // Pointers, smart pointers and handles may stand for each other. The stored pointee may derive
    // from the wanted one; otherwise the comparison goes on with the two inner types, where twins
    // and aliases can still decide.
    if (IsReferringKind(iKindT) && IsReferringKind(iKindS)) {
      pdtS = InnerType(pdtS);
      pdtT = InnerType(pdtT);
      if (pdtS != nullptr && pdtT != nullptr && mdIsDerivedFrom(pdtS, pdtT)) return TRUE;
      continue;
    }
    // The kinds have to be equal here, so a static array and a stack array are not unwrapped
    // together even when their elements match.
    if (IsContainerKind(iKindT) && iKindT == iKindS) {
      pdtS = InnerType(pdtS);
      pdtT = InnerType(pdtT);
      continue;
    }
    if (pdtT == mdTypeOf<CTransString>() && pdtSCurrent == mdTypeOf<CString>()) return TRUE;
    // The target's own operation has the last word: its FALSE ends the search too, and aliases are
    // not unwrapped any further.
    if (FDataTypeOperation pf = pdtT->FindOperation(DTO_CANCONVERT)) {
      return ((BOOL(*)(CDataType *, CDataType *))pf)(pdtT, pdtS);
    }
    // One alias comes off per step, the source's first. With two different aliases of one type,
    // the source is unwrapped, then the target, and the third step finds them equal.
    if (iKindS == DTK_TYPEDEF) {
      pdtS = InnerType(pdtS);
    } else if (iKindT == DTK_TYPEDEF) {
      pdtT = InnerType(pdtT);
    } else {
      return FALSE;
    }
  }
  return FALSE;
}

// Called when the stored and the current type differ. An older format is the one case that passes:
// 2 in the file against 3 in the program only clears DTF_PLAIN, while 3 against 3 and 4 against 3
// raise errors.
void mdCheckDataTypeFormat(CDataType *pdtStored, CExceptionContext &ec, CDataType *pdtCurrent) {
  if (pdtStored == nullptr || pdtCurrent == nullptr) return;
  pdtStored->dt_ulFlags &= ~DTF_PLAIN;
  const SLONG slStored = pdtStored->dt_slFormat;
  const SLONG slCurrent = pdtCurrent->dt_slFormat;
  if (slStored > slCurrent) {
    mdRaiseReadErrorF(ec, "Type '%1', format %2: Current format is %3, the file was saved by a newer version of the application.",
                      pdtStored->GetNameText(), slStored, slCurrent);
  } else if (slStored == slCurrent) {
    mdRaiseReadErrorF(ec, "Type '%1', format %2: Format numbering inconsistency, format must be incremented for changed types.",
                      pdtStored->GetNameText(), slStored);
  }
}

// Needs the links resolved, since the checks follow them into bases, members and elements.
void mdCheckDataTypes_t(CExceptionContext &ec) {
  const INDEX ctTypes = mdGetReadTypeCount();
  for (INDEX iType = 0; iType < ctTypes && !ec.HasException(); iType++) {
    if (!mdIsReadTypeDescribed(iType)) continue;
    mdCheckDataType_t(ec, mdGetReadType(ec, iType));
  }
}

void mdCheckDataType_t(CExceptionContext &ec, CDataType *pdt) {
  if (ec.HasException() || pdt == nullptr || !(pdt->dt_ulFlags & DTF_FROMFILE)) return;
  if (pdt->dt_ulFlags & DTF_CHECKED) return;
  // Set before descending, so a type shared by many members is checked once, and callers can read
  // its DTF_PLAIN afterwards.
  pdt->dt_ulFlags |= DTF_CHECKED;
  switch (pdt->dt_slKind) {
    case DTK_ARRAY: mdCheckArrayType_t(ec, pdt); break;
    case DTK_TYPEDEF: {
      CDataType *pdtNamed = pdt->GetElementLink()->GetDataType();
      mdCheckDataType_t(ec, pdtNamed);
      CDataType *pdtCurrent = CounterpartOf(pdt);
      if (pdtNamed != nullptr && (pdtNamed->dt_ulFlags & DTF_PLAIN) && pdtCurrent != nullptr &&
          (pdtCurrent->dt_ulFlags & DTF_PLAIN)) {
        pdt->dt_ulFlags |= DTF_PLAIN;
      }
      break;
    }
    case DTK_STRUCT: mdCheckStructType_t(ec, pdt); break;
    default: break;
  }
}

void mdCheckArrayType_t(CExceptionContext &ec, CDataType *pdt) {
  CDataType *pdtElement = pdt->GetElementLink()->GetDataType();
  mdCheckDataType_t(ec, pdtElement);
  // Arrays of versions before 6 stay without the flag, in line with mdResolveDataTypeLinks_t.
  if (pdtElement != nullptr && (pdtElement->dt_ulFlags & DTF_PLAIN) && mdGetReadVersion() >= 6) {
    pdt->dt_ulFlags |= DTF_PLAIN;
  }
}

void mdCheckStructType_t(CExceptionContext &ec, CDataType *pdt) {
  CDataType *pdtCurrent = CounterpartOf(pdt);
  // Without a current struct there is nothing to compare, and the members get no twins here.
  if (pdtCurrent == nullptr || !pdtCurrent->IsStruct()) return;
  CDataType_Struct *pdtsStored = static_cast<CDataType_Struct *>(pdt);
  CDataType_Struct *pdtsCurrent = static_cast<CDataType_Struct *>(pdtCurrent);
  // The system keeps no edit data, so editor-only members never count.
  INDEX ctCurrent = 0;
  for (INDEX i = 0; i < pdtsCurrent->dtst_ctMembers; i++) ctCurrent += IsDescribedMember(pdtsCurrent->dtst_astmMembers[i]) ? 1 : 0;
  // A different count under an equal format number is an error that mdCheckDataTypeFormat raises,
  // for example 4 stored members against 5 under format 2. With different formats the member loop
  // below decides.
  if (ctCurrent != pdtsStored->dtst_ctMembers && pdt->dt_slFormat == pdtCurrent->dt_slFormat) {
    mdCheckDataTypeFormat(pdt, ec, pdtCurrent);
    if (ec.HasException()) return;
  }
  CDataType *pdtBase = pdtsStored->dtst_dtlBase.GetDataType();
  if (pdtBase != nullptr) {
    mdCheckDataType_t(ec, pdtBase);
    if (!(pdtBase->dt_ulFlags & DTF_PLAIN)) pdt->dt_ulFlags &= ~DTF_PLAIN;
  }
  for (INDEX i = 0; i < pdtsStored->dtst_ctMembers && !ec.HasException(); i++) {
    CDataType_StructMember &stm = pdtsStored->dtst_astmMembers[i];
    CDataType *pdtStoredMember = stm.stm_dtlType.GetDataType();
    CDataType_StructMember *pstmMatch = nullptr;
    BOOL bEditOnly = FALSE;
    // Members that share a stored name (each naming the other in its hint
    // "ignoreduplicatealias") take the data whose type is theirs.
    for (INDEX j = 0; j < pdtsCurrent->dtst_ctMembers; j++) {
      CDataType_StructMember &stmCurrent = pdtsCurrent->dtst_astmMembers[j];
      if (!(stmCurrent.stm_idName == stm.stm_idName) && !(stmCurrent.stm_idAlias == stm.stm_idName)) continue;
      // Data of a member that is now editor-only is skipped without a format error, even if
      // another member matched.
      if (stmCurrent.stm_ulFlags & MDF_EDITONLY) {
        bEditOnly = TRUE;
        break;
      }
      if (stmCurrent.stm_ulFlags & (MDF_NOTSAVEDORCOPIED | MDF_NOTSAVED)) continue;
      // The search goes on after a match: the last compatible member wins, and an editor-only one
      // further down still counts.
      if (mdAreTypesCompatible(stmCurrent.stm_dtlType.GetDataType(), pdtStoredMember)) pstmMatch = &stmCurrent;
    }
    if (bEditOnly) continue;
    if (pstmMatch != nullptr) {
      stm.stm_pstmTwin = pstmMatch;
      pstmMatch->stm_pstmTwin = &stm;
      mdCheckDataType_t(ec, pdtStoredMember);
      if (pdtStoredMember == nullptr || !(pdtStoredMember->dt_ulFlags & DTF_PLAIN)) pdt->dt_ulFlags &= ~DTF_PLAIN;
    } else {
      // The stored data has no member to go to, which the format check accepts only when the
      // file's format is older.
      stm.stm_pstmTwin = nullptr;
      mdCheckDataTypeFormat(pdt, ec, pdtCurrent);
    }
  }
}
