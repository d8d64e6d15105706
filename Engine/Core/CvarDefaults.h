#pragma once
// Console variables by hint, and their declared default values: finding the
// variables that carry a hint, reading a variable's default and putting it
// back. Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/StaticStackArray.h"

class CDataType;
class CDeclaredGlobal;

// Whether one of the variable's hints has the name (ASCII case ignored);
// FALSE without hints or for a null or empty name. Hint values are ignored.
BOOL cvarHasHint(const CDeclaredGlobal *pdg, const char *strHint);
// Appends, in declaration order, every console variable carrying the hint.
void cvarCollectHinted(CStaticStackArray<CDeclaredGlobal *> &apdg, const char *strHint);
// The variable's data type and default value; FALSE (and nulls) without one.
BOOL cvarGetDefaultValue(const CDeclaredGlobal *pdg, CDataType *&pdt, const void *&pvDefault);
// Copies the default over the variable; nothing without a default.
void cvarRestoreDefaultValue(CDeclaredGlobal *pdg);
