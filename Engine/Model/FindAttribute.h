#pragma once
// Reading a member of a reflected object by name when its class is not known
// at compile time: components read their settings this way from whatever
// properties class their entity has.

#include "Engine/Base/Types.h"

class CDataType;
class CObject;

// The address of the first member of that name in the object's class or
// its bases (nearest class first); none when there is no such member. A
// member whose type neither equals nor derives from the requested type is
// logged as "Attribute %1::%2 is not of requested type (%3)\n" and gives
// none. For pointer members the pointed classes are compared.
void *mdFindAttribute(CObject *pob, const char *strMember, CDataType *pdtRequested);

// The same, typed: T's member or none.
template<class T> T *mdFindAttribute(CObject *pob, const char *strMember, CDataType *pdtRequested) {
  return static_cast<T *>(mdFindAttribute(pob, strMember, pdtRequested));
}
