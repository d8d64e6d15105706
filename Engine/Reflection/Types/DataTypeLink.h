#pragma once
// SDataTypeLink: a reference to a data type by name, bound on first use.
// A link made from a name finds its type through the registry the first time
// it is asked and keeps it; a name that no type has is looked up again on
// every later request. A link made from a type pointer has no name.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"
#include <cstddef>

class CDataType;
class CExceptionContext;

struct SDataTypeLink {
  // Null until bound. Binding only ever stores the result of a look-up, so
  // a link read by several threads needs no lock.
  mutable CDataType *dtl_pdtType = nullptr;
  // Empty when the link was made from a pointer.
  IDENT dtl_idName;

  // The empty link: no type, no name.
  SDataTypeLink() = default;
  SDataTypeLink(std::nullptr_t) {}
  // By name, unbound ("" or null makes the empty link).
  explicit SDataTypeLink(const char *strName);
  explicit SDataTypeLink(const IDENT &idName) : dtl_idName(idName) {}
  // Bound to a type, without a name.
  explicit SDataTypeLink(CDataType *pdt) : dtl_pdtType(pdt) {}
  SDataTypeLink(const SDataTypeLink &dtl) = default;
  SDataTypeLink &operator=(const SDataTypeLink &dtl) = default;

  // Copies both words.
  void Assign(const SDataTypeLink &dtl) { *this = dtl; }
  // Makes the link empty.
  void Clear(void) { dtl_pdtType = nullptr; dtl_idName = IDENT(); }
  // True for the empty link.
  BOOL IsEmpty(void) const { return dtl_pdtType == nullptr && dtl_idName.IsEmpty(); }

  // The type, binding the name on the first request; null while no type of
  // that name is registered.
  CDataType *GetDataType(void) const;
  // The stored name, else the bound type's name, else the empty identifier.
  IDENT GetName(void) const;
  // Binds like GetDataType; an unbound link leaves "Cannot resolve type '%1'"
  // pending in the context.
  CDataType *Resolve_t(CExceptionContext &ec) const;
};
