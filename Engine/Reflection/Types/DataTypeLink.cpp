/*
 * Turns a type name into a type pointer on demand: Resolve_t goes through GetDataType, which
 * writes a successful look-up into a mutable member so that const links can bind.
 */
#include "Engine/Reflection/Types/DataType.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Base/Log/Exception.h"

SDataTypeLink::SDataTypeLink(const char *strName) {
  if (strName != nullptr) dtl_idName = IDENT::FromNonNull(strName);
}

CDataType *SDataTypeLink::GetDataType(void) const {
  if (dtl_pdtType == nullptr && !dtl_idName.IsEmpty()) dtl_pdtType = mdFindDataType(dtl_idName);
  return dtl_pdtType;
}

IDENT SDataTypeLink::GetName(void) const {
  if (!dtl_idName.IsEmpty()) return dtl_idName;
  if (dtl_pdtType != nullptr) return dtl_pdtType->dt_idName;
  return IDENT();
}

CDataType *SDataTypeLink::Resolve_t(CExceptionContext &ec) const {
  CDataType *pdt = GetDataType();
  // An empty link ends here too, with an empty name in the message.
  if (pdt == nullptr) ec.SetErrorF("Cannot resolve type '%1'", GetName());
  return pdt;
}
