#pragma once
// The reflected members of a type, in order, each with its type's name.

#include "Engine/Reflection/Types/DataType.h"
#include "Engine/Reflection/Types/DataTypeRecords.h"
#include <string>
#include <vector>

namespace wrs {

inline std::vector<std::string> ReflectedMembers(CDataType *pdt) {
  std::vector<std::string> astr;
  for (INDEX i = 0;; i++) {
    const CDataType_StructMember *pstm = pdt->GetMemberRecord(i);
    if (pstm == nullptr) break;
    CDataType *pdtMember = pstm->stm_dtlType.GetDataType();
    astr.push_back(std::string(pstm->stm_idName.GetName()) + " " +
                   (pdtMember != nullptr ? pdtMember->GetNameText() : "?"));
  }
  return astr;
}

}  // namespace wrs
