#pragma once
// Reading a member of a reflected object by name when its class is not known
// at compile time (a member that only some properties classes have).

#include "Engine/Base/Types.h"

class CDataType;
class CObject;

// The address of the member of that name in the object's class or its
// bases; none when there is no such member, or when its type neither equals
// nor derives from the required type (then it logs "Attribute
// %1::%2 is not of requested type (%3)\n"). For pointer members the pointed
// classes are compared.
void *mdFindMemberOfType(CObject *pob, const char *strMember, CDataType *pdtRequired);

// The same, typed: T's member or none.
template<class T> T *mdFindMemberOfType(CObject *pob, const char *strMember, CDataType *pdtRequired) {
  return static_cast<T *>(mdFindMemberOfType(pob, strMember, pdtRequired));
}
