#pragma once
// Calls of reflected functions by name from macro programs. Macros are level
// content, so they reach only what level content may call (the allow list
// the declarations carry, Engine/Reflection/Calls/LevelContent.h); any other
// function is answered as an unknown function, with a warning once per name.
//
//   CExceptionContext ec;
//   CVariant vnt = macGenericFunctionCall(ec, mpObject, "SetHealth", &avntArguments, TRUE);
//   if (ec.HasException()) conWarning("%1\n", ec.GetText());

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Reflection/Values/MetaPointer.h"
#include "Engine/Reflection/Variant/Variant.h"

class CDeclaredGlobal;
class CExceptionContext;

// The generic call of the reflection (the object's member function, or a
// global function for the null meta pointer), limited to what level content
// may call.
CVariant macGenericFunctionCall(CExceptionContext &ec, const CMetaPointer &mpObject, const char *strFunction,
                                const CStaticStackArray<CVariant> *pavntArguments, BOOL bReport);

// Whether level content may call the function (mdIsCallableFromLevelContent).
// Logs a warning the first time a name is refused.
BOOL macIsCallableFromLevelContent(const CDeclaredGlobal *pdg);
