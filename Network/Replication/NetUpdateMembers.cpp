/*
 * Walks a class and its bases, gathers the members that carry the sync hint and leaves out
 * pointers that do not own their object. The walk only appends, so the public entry point empties
 * the caller's list first. Names already warned about sit in one set shared by all walks and
 * guarded by a mutex.
 */
#include "Network/Replication/NetUpdateMembers.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Reflection/Types/DataTypeRecords.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/Base/Log/Log.h"
#include <mutex>
#include <set>
#include <string>

namespace {

// Classes deeper than this are no real declaration.
constexpr INDEX MAX_BASE_DEPTH = 64;

std::mutex _mxReported;
std::set<std::string> &Reported(void) {
  static std::set<std::string> setReported;
  return setReported;
}

// TRUE the first time the class's member is reported.
BOOL FirstReport(const CDataType *pdtClass, const CDataType_StructMember &stm) {
  std::lock_guard<std::mutex> lg(_mxReported);
  // The insertion tells whether the name was new, so testing and marking are one step under the
  // lock.
  return Reported().insert(std::string(pdtClass->GetNameText()) + "::" + stm.stm_idName.GetName()).second;
}

BOOL IsUnownedPointer(const CDataType_StructMember &stm) {
  // Typedefs are peeled off first, so an alias of a pointer type still counts as a pointer.
  const CDataType *pdt = mdSkipTypedefs(stm.stm_dtlType.GetDataType());
  return pdt != nullptr && pdt->dt_slKind == DTK_POINTER && !(stm.stm_ulFlags & MDF_OWNS);
}

void CollectMembers(CDataType *pdt, std::vector<const CDataType_StructMember *> &apstm, const char *strOuter,
                    INDEX iDepth) {
  if (pdt == nullptr || !pdt->IsStruct() || iDepth >= MAX_BASE_DEPTH) return;
  CDataType_Struct *pdts = static_cast<CDataType_Struct *>(pdt);
  // Recursing before the loop puts the bases' members first; the growing depth ends a chain of
  // bases that loops.
  CollectMembers(pdts->dtst_dtlBase.GetDataType(), apstm, strOuter, iDepth + 1);
  for (INDEX i = 0; i < pdts->dtst_ctMembers; i++) {
    const CDataType_StructMember &stm = pdts->dtst_astmMembers[i];
    if (stm.FindHint(NET_UPDATE_HINT) == nullptr) continue;
    if (IsUnownedPointer(stm)) {
      if (FirstReport(pdt, stm)) {
        conWarning("%1 uses a pointer that is not owned, and that isn't supported by the network update system.\n",
                   CString(strOuter) + "." + stm.stm_idName.GetName());
      }
      continue;
    }
    apstm.push_back(&stm);
  }
}

}  // namespace

void netGetUpdateMembers(CDataType *pdtClass, std::vector<const CDataType_StructMember *> &apstm,
                         const char *strOuterName) {
  apstm.clear();
  if (pdtClass == nullptr) return;
  if (strOuterName == nullptr || strOuterName[0] == 0) strOuterName = pdtClass->GetNameText();
  CollectMembers(pdtClass, apstm, strOuterName, 0);
}

void netForgetUpdateMemberReports(void) {
  std::lock_guard<std::mutex> lg(_mxReported);
  Reported().clear();
}
