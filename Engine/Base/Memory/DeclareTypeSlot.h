#pragma once
// The type slot of a C++ type: the global that receives the data type its
// declaration creates. One slot per C++ type, shared by every unit; null
// until the type is declared. Depends on nothing, so the base types can ask
// for the data type of a T without knowing the reflection.
//
//   CDataType *pdt = mdTypeOf<CThing>();

class CDataType;

template<class T> inline constinit CDataType *md_pdtTypeSlot = nullptr;

template<class T> inline CDataType *mdTypeOf(void) { return md_pdtTypeSlot<T>; }
