#pragma once
// Calls of reflected functions by name from macro programs. Macros are level
// content, so they reach only what level content may call: functions that
// run command or script text or change the program's settings are answered
// as unknown functions, with a warning once per name.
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

// Whether level content may call the function: not a global offered to the
// console (the mark that keeps it from world scripts too), and not one of
// the functions that run command or script text or change settings. Logs a
// warning the first time a name is refused.
BOOL macIsCallableFromLevelContent(const CDeclaredGlobal *pdg);
