/*
 * Calls a script function by name with a local exception context, so that a failure ends as an
 * error line in the log instead of reaching the caller.
 */
#include "Game/Support/GuardedScriptCall.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Reflection/Calls/FunctionCall.h"

void vmCallScriptFunctionGuarded(const CMetaPointer &mpObject, const char *strFunction,
                                 const CStaticStackArray<CVariant> *pavntArguments, BOOL bReport) {
  CExceptionContext ec;
  // The result is not wanted; it goes with its variant.
  vmGenericFunctionCall(ec, mpObject, strFunction, pavntArguments, bReport);
  if (ec.HasException()) conError("%1\n", ec.GetText());
}
