#pragma once
// Console variables by hint, and their declared default values: finding the
// variables that carry a hint, reading a variable's default and putting it
// back. Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Reflection/Values/MetaPointer.h"

class CDataType;
class CDeclaredGlobal;

// Whether one of the variable's hints has the name (ASCII case ignored);
// FALSE without hints or for a null or empty name. Hint values are ignored.
BOOL cvarHasHint(const CDeclaredGlobal *pdg, const char *strHint);
// Appends, in declaration order, every console variable carrying the hint.
void cvarCollectHinted(CStaticStackArray<CDeclaredGlobal *> &apdg, const char *strHint);
// {the variable's data type, its default value}; FALSE and the null meta
// pointer without a default.
BOOL cvarGetDefaultValue(const CDeclaredGlobal *pdg, CMetaPointer &mpDefault);
// Copies the default over the variable through the object-graph copy, which
// may place the value anew (the variable then lives where the copy says);
// nothing without a default.
void cvarRestoreDefaultValue(CDeclaredGlobal *pdg);
