#pragma once
// How reflected classes relate: derivation across the links between the
// types stored in a file and the program's own types.

#include "Engine/Base/Types.h"

class CDataType;

// True when b is a class and a, or a class in a's base chain, is b, is b's
// twin or has b as its twin. False for anything that is not a class.
BOOL mdIsDerivedFrom(CDataType *pdtA, CDataType *pdtB);
// When both are classes: the first type of a's base chain (a itself first)
// from which b derives; null otherwise.
CDataType *mdFindCommonBaseClass(CDataType *pdtA, CDataType *pdtB);
// The target of a typedef chain (the type itself for other kinds); null for
// null or an unbound link.
CDataType *mdSkipTypedefs(CDataType *pdt);
