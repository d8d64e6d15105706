/*
 * Walks a type's reflection data and flattens it into a list of members with absolute offsets,
 * then uses that list to copy objects. netGetReplicatedMembers looks the type up in a shared map
 * and, on a miss, runs a CLayoutBuilder, whose AddClassMembers and Step call each other down
 * through bases, value members, arrays and aliases. An owned pointer is not flattened but refers
 * to the layout of its target, which is requested the same way during the build. CopyLayout and
 * CountSlots then follow those references recursively, so both stop at a fixed nesting depth.
 */
#include "Network/Replication/ReplicatedMembers.h"
#include "Network/Replication/HandleMapping.h"
#include "Network/Replication/NetUpdateMembers.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Memory/SmartObject.h"
#include "Engine/Base/Sync/SyncedInteger.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Reflection/Declare/DeclareGlobal.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Reflection/Types/DataTypeRecords.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include <cstring>
#include <map>
#include <memory>
#include <mutex>

namespace {

// Aliases and struct nesting deeper than this are no real declaration.
constexpr INDEX MAX_BUILD_DEPTH = 32;

// Recursive because a build runs under the lock and an owned pointer member calls
// netGetReplicatedMembers again on the same thread; a plain mutex would deadlock there.
std::recursive_mutex _mxLayouts;
std::map<const CDataType *, std::unique_ptr<CNetworkUpdateLayout>> &Layouts(void) {
  static std::map<const CDataType *, std::unique_ptr<CNetworkUpdateLayout>> mapLayouts;
  return mapLayouts;
}

// The caller leaves the member out of the layout after this, so it is neither sent nor copied.
void ReportUnsupported(const CString &strName) {
  conWarning("%1 uses a data type that isn't supported by the network update system.\n", strName);
}

// Whether the class or one of its bases marks members for the update.
BOOL HasMarkedMembers(CDataType *pdt) {
  std::vector<const CDataType_StructMember *> apstm;
  // Walks from the class towards its root base; the depth bound ends the walk even if the base
  // links never do.
  for (INDEX iDepth = 0; pdt != nullptr && pdt->IsStruct() && iDepth < MAX_BUILD_DEPTH; iDepth++) {
    CDataType_Struct *pdts = static_cast<CDataType_Struct *>(pdt);
    for (INDEX i = 0; i < pdts->dtst_ctMembers; i++) {
      if (pdts->dtst_astmMembers[i].FindHint(NET_UPDATE_HINT) != nullptr) return TRUE;
    }
    pdt = pdts->dtst_dtlBase.GetDataType();
  }
  return FALSE;
}

class CLayoutBuilder {
public:
  CNetworkUpdateLayout &lb_nul;
  BOOL lb_bFull = FALSE;

  explicit CLayoutBuilder(CNetworkUpdateLayout &nul) : lb_nul(nul) {}

  // A member's index in the update is its position in this list, so the order in which members are
  // added is part of the format: a reordered or skipped member shifts the index of each one after
  // it.
  void Add(SLONG slKind, CDataType *pdt, SLONG slOffset, const CString &strName,
           CNetworkUpdateLayout *pnulNested = nullptr) {
    if (lb_nul.Count() >= NUL_MAX_MEMBERS) {
      // Indexes travel in 8 bits and 255 ends a nested record.
      ReportUnsupported(strName);
      // Indexes 0 to 254 are usable. Members past them are missing from netCopyMembers too, as it
      // walks the same list.
      return;
    }
    SReplicatedMember rm;
    rm.rm_slKind = slKind;
    rm.rm_pdtType = pdt;
    rm.rm_pnulNested = pnulNested;
    rm.rm_slOffset = slOffset;
    rm.rm_strName = strName;
    lb_nul.nul_armMembers.push_back(rm);
  }

  // The members of a class at the offset: the marked ones, bases first. A
  // plain value class that marks nothing (a vector, a placement) is sent
  // whole: marking belongs to the classes that choose what they send.
  void AddClassMembers(CDataType *pdt, SLONG slOffset, const CString &strName, BOOL bValue, INDEX iDepth) {
    std::vector<const CDataType_StructMember *> apstm;
    // bValue is FALSE for the type the layout is built for, so a class that marks nothing gets no
    // members there; the same class held by value inside another one takes the branch below.
    if (!bValue || HasMarkedMembers(pdt)) {
      netGetUpdateMembers(pdt, apstm, strName.ConstData());
    } else {
      for (CDataType *pdtClass = pdt; pdtClass != nullptr && pdtClass->IsStruct();
           pdtClass = static_cast<CDataType_Struct *>(pdtClass)->dtst_dtlBase.GetDataType()) {
        CDataType_Struct *pdts = static_cast<CDataType_Struct *>(pdtClass);
        std::vector<const CDataType_StructMember *> apstmOwn;
        for (INDEX i = 0; i < pdts->dtst_ctMembers; i++) apstmOwn.push_back(&pdts->dtst_astmMembers[i]);
        // The walk goes from derived to base, so each class's members are put in front of those
        // gathered so far: for B derived from A the list is first B, then A, B.
        apstm.insert(apstm.begin(), apstmOwn.begin(), apstmOwn.end());
        if (apstm.size() > 4096) break;
      }
    }
    for (const CDataType_StructMember *pstm : apstm) {
      // Offsets add up on the way down, so a member at 4 of a struct at 16 is listed at 20 and no
      // later step needs to know about the struct.
      Step(pstm->stm_dtlType.GetDataType(), pstm->stm_ulFlags, slOffset + pstm->stm_slOffset,
           strName + "." + pstm->stm_idName.GetName(), iDepth + 1);
    }
  }

  // Turns one type into list entries: a leaf adds one, while structs, arrays and aliases recurse
  // with iDepth + 1. That count is what ends a declaration that contains itself through aliases or
  // values.
  void Step(CDataType *pdt, ULONG ulFlags, SLONG slOffset, const CString &strName, INDEX iDepth) {
    if (pdt == nullptr || iDepth > MAX_BUILD_DEPTH) {
      ReportUnsupported(strName);
      return;
    }
    switch (pdt->dt_slKind) {
      case DTK_SIMPLE: {
        // These types are matched by identity before the size is looked at; by size alone a
        // four-byte FLOAT would be coded as NMK_LONG.
        if (pdt == mdFindDataTypeByName("FLOAT")) return Add(NMK_FLOAT, pdt, slOffset, strName);
        if (pdt == mdFindDataTypeByName("IDENT")) return Add(NMK_IDENT, pdt, slOffset, strName);
        if (pdt == mdFindDataTypeByName("CString")) return Add(NMK_STRING, pdt, slOffset, strName);
        // Another size, such as 8 bytes, is still listed and uses up an index: CopyLayout copies
        // it, but the reader refuses it.
        const SLONG slKind = pdt->dt_slSize == 1 ? NMK_BYTE
                             : pdt->dt_slSize == 2 ? NMK_WORD
                             : pdt->dt_slSize == 4 ? NMK_LONG
                                                   : NMK_UNSUPPORTED;
        return Add(slKind, pdt, slOffset, strName);
      }
      case DTK_VALUEFIELD: return Add(NMK_ENUM, pdt, slOffset, strName);
      case DTK_POINTER: {
        // A pointer that is not owned adds no entry at all, so the next member takes the index it
        // would have had.
        if (!(ulFlags & MDF_OWNS)) {
          conWarning("%1 uses a pointer that is not owned, and that isn't supported by the network update system.\n",
                     strName);
          return;
        }
        // The nested layout may be null when the target lists nothing. The entry stays in the
        // list, and copying and slot counting treat null as no members.
        CDataType *pdtTarget = mdSkipTypedefs(pdt->GetElementLink()->GetDataType());
        return Add(NMK_NESTED, pdt, slOffset, strName, netGetReplicatedMembers(pdtTarget));
      }
      case DTK_ARRAY: {
        CDataType_Array *pdta = static_cast<CDataType_Array *>(pdt);
        CDataType *pdtElement = pdta->dta_dtlElement.GetDataType();
        CDataType *pdtBare = mdSkipTypedefs(pdtElement);
        if (pdtBare == nullptr || (pdtBare->dt_slKind != DTK_SIMPLE && pdtBare != mdFindDataTypeByName("CSyncedSLONG"))) {
          conWarning("Network updates are allowed only for one dimensional arrays of simple types.\n");
        }
        const SLONG slElement = pdtElement != nullptr ? pdtElement->GetMemorySize() : 0;
        const SLONG ctElements = pdta->GetElementCount();
        // Each element becomes a member of its own with its own index: with 4-byte elements from
        // offset 16, element 2 is listed at 24 with "[2]" after the name. Long arrays therefore
        // use up the 255 indexes quickly.
        for (SLONG i = 0; i < ctElements && lb_nul.Count() < NUL_MAX_MEMBERS + 1; i++) {
          Step(pdtElement, ulFlags, slOffset + i * slElement, CString::PrintF("%1[%2]", strName, (INDEX)i), iDepth + 1);
        }
        return;
      }
      case DTK_STRUCT:
        // Must come before AddClassMembers: the guarded integer is itself a struct, and its inner
        // fields would otherwise be listed instead of its value.
        if (pdt == mdFindDataTypeByName("CSyncedSLONG")) return Add(NMK_SYNCED, pdt, slOffset, strName);
        return AddClassMembers(pdt, slOffset, strName, iDepth > 0, iDepth);
      case DTK_SMARTPOINTER: return Add(NMK_RESOURCE, pdt, slOffset, strName);
      case DTK_HANDLE: return Add(NMK_HANDLE, pdt, slOffset, strName);
      case DTK_TYPEDEF:
        // BOOL is recognised by its alias name, which is lost once the alias is followed; it would
        // then be coded as the type behind it.
        if (strcmp(pdt->GetNameText(), "BOOL") == 0) return Add(NMK_BOOL, pdt, slOffset, strName);
        return Step(pdt->GetElementLink()->GetDataType(), ulFlags, slOffset, strName, iDepth + 1);
      default: return ReportUnsupported(strName);
    }
  }

  void AddFunctions(CDataType *pdt, INDEX iDepth) {
    if (pdt == nullptr || !pdt->IsStruct() || iDepth > MAX_BUILD_DEPTH) return;
    CDataType_Struct *pdts = static_cast<CDataType_Struct *>(pdt);
    // Recursing before the loop puts the functions of the bases first, so a derived class extends
    // its base's list without moving the entries in it.
    AddFunctions(pdts->dtst_dtlBase.GetDataType(), iDepth + 1);
    for (INDEX i = 0; i < pdts->dtst_ctMethods; i++) {
      CDataType *pdtf = pdts->dtst_adtlMethods[i].GetDataType();
      if (pdtf == nullptr || !(pdtf->dt_ulFlags & DTF_REMOTECALL)) continue;
      // The declared global is looked up by its qualified name, "CClass::Function", using the
      // class that declares the method and not the one the layout is for.
      const CString strGlobal = CString(pdt->GetNameText()) + "::" + pdtf->GetNameText();
      lb_nul.nul_apdgFunctions.push_back(mdFindGlobal(strGlobal.ConstData()));
    }
  }
};

INDEX CountSlots(const CNetworkUpdateLayout *pnul, INDEX iDepth) {
  // The limit is needed because a type that owns a pointer to its own kind has a layout that
  // refers to itself, and the count would never end.
  if (pnul == nullptr || iDepth > NUL_MAX_NESTING) return 0;
  INDEX ct = 0;
  for (const SReplicatedMember &rm : pnul->nul_armMembers) {
    ct++;
    // A nested member counts once for itself and then for its record: three members, one of them
    // nested with two of its own, give 5. The count depends on the type alone, so a null pointer
    // in an object does not change it.
    if (rm.rm_slKind == NMK_NESTED) ct += CountSlots(rm.rm_pnulNested, iDepth + 1);
  }
  return ct;
}

// Both objects must be of the layout's type, since the offsets are applied to raw memory
// unchecked. The typed assignments below also need constructed members in the destination.
void CopyLayout(UBYTE *pubTo, const UBYTE *pubFrom, const CNetworkUpdateLayout *pnul, INDEX iDepth) {
  if (pnul == nullptr || iDepth > NUL_MAX_NESTING) return;
  for (const SReplicatedMember &rm : pnul->nul_armMembers) {
    UBYTE *pubMemberTo = pubTo + rm.rm_slOffset;
    const UBYTE *pubMemberFrom = pubFrom + rm.rm_slOffset;
    switch (rm.rm_slKind) {
      case NMK_BYTE: *pubMemberTo = *pubMemberFrom; break;
      case NMK_WORD: memcpy(pubMemberTo, pubMemberFrom, 2); break;
      case NMK_FLOAT:
      case NMK_BOOL:
      case NMK_LONG:
      case NMK_ENUM: memcpy(pubMemberTo, pubMemberFrom, 4); break;
      case NMK_IDENT:
        *reinterpret_cast<IDENT *>(pubMemberTo) = *reinterpret_cast<const IDENT *>(pubMemberFrom);
        break;
      case NMK_NESTED: {
        UBYTE *pubNestedTo = *reinterpret_cast<UBYTE **>(pubMemberTo);
        const UBYTE *pubNestedFrom = *reinterpret_cast<UBYTE *const *>(pubMemberFrom);
        // The destination keeps its own record and only the contents are copied; nothing is
        // allocated or freed, and if either side has no record the member is left as it is.
        if (pubNestedTo != nullptr && pubNestedFrom != nullptr) {
          CopyLayout(pubNestedTo, pubNestedFrom, rm.rm_pnulNested, iDepth + 1);
        }
        break;
      }
      // Assigned through the smart pointer and not as bytes, so that the reference counts of the
      // old and the new resource stay right.
      case NMK_RESOURCE:
        *reinterpret_cast<Ptr<CSmartObject> *>(pubMemberTo) = *reinterpret_cast<const Ptr<CSmartObject> *>(pubMemberFrom);
        break;
      case NMK_STRING:
        *reinterpret_cast<CString *>(pubMemberTo) = *reinterpret_cast<const CString *>(pubMemberFrom);
        break;
      case NMK_HANDLE: {
        ULONG ulHandle;
        memcpy(&ulHandle, pubMemberFrom, 4);
        // The handle is translated by whatever mapping is installed at the time of the copy, so a
        // caller has to install the right one before netCopyMembers.
        ulHandle = netMapHandle(ulHandle);
        memcpy(pubMemberTo, &ulHandle, 4);
        break;
      }
      case NMK_SYNCED:
        *reinterpret_cast<CSyncedSLONG *>(pubMemberTo) = *reinterpret_cast<const CSyncedSLONG *>(pubMemberFrom);
        break;
      default: {
        // Plain bytes of a size the update has no coding for (a 64-bit value).
        const SLONG slSize = rm.rm_pdtType != nullptr ? rm.rm_pdtType->GetMemorySize() : 4;
        // A type that is not plain may own something a byte copy would duplicate, so it is skipped
        // and the destination keeps its value.
        if (slSize > 0 && rm.rm_pdtType != nullptr && rm.rm_pdtType->IsPlain()) memcpy(pubMemberTo, pubMemberFrom, (size_t)slSize);
        break;
      }
    }
  }
}

}  // namespace

INDEX CNetworkUpdateLayout::CountChangeSlots(void) const { return CountSlots(this, 0); }

CNetworkUpdateLayout *netGetReplicatedMembers(CDataType *pdt) {
  if (pdt == nullptr) return nullptr;
  std::lock_guard<std::recursive_mutex> lg(_mxLayouts);
  auto &mapLayouts = Layouts();
  auto it = mapLayouts.find(pdt);
  if (it == mapLayouts.end()) {
    // Registered before it is built: a type that points to its own kind
    // finds its layout.
    CNetworkUpdateLayout *pnul = new CNetworkUpdateLayout;
    pnul->nul_pdtType = pdt;
    // The map owns the layout through a pointer, so its address stays the same as other types are
    // added, and nested references to it can be kept.
    it = mapLayouts.emplace(pdt, std::unique_ptr<CNetworkUpdateLayout>(pnul)).first;
    CLayoutBuilder lb(*pnul);
    if (pdt->IsStruct()) {
      lb.AddClassMembers(pdt, 0, CString(pdt->GetNameText()), FALSE, 0);
    } else {
      // A type that is not a struct is treated as a single value at offset 0 and usually gives one
      // member named after the type.
      lb.Step(pdt, 0, 0, CString(pdt->GetNameText()), 0);
    }
    lb.AddFunctions(pdt, 0);
    pnul->nul_armMembers.shrink_to_fit();
    pnul->nul_apdgFunctions.shrink_to_fit();
  }
  // Nested requests may have added types to the map during the build; inserting into a std::map
  // leaves the iterator valid.
  CNetworkUpdateLayout *pnul = it->second.get();
  // The empty layout stays in the map, so asking for such a type again finds it and does not
  // repeat the build or its warnings.
  if (pnul->nul_armMembers.empty() && pnul->nul_apdgFunctions.empty()) return nullptr;
  return pnul;
}

void netCopyMembers(void *pvDestination, const void *pvSource, const CNetworkUpdateLayout *pnul) {
  // Copying an object onto itself is skipped, which also keeps its handles from being mapped a
  // second time.
  if (pvDestination == nullptr || pvSource == nullptr || pvDestination == pvSource) return;
  CopyLayout(static_cast<UBYTE *>(pvDestination), static_cast<const UBYTE *>(pvSource), pnul, 0);
}
