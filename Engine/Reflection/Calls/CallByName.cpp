/*
 * Calls a global function with a null argument array, so one that has parameters ends as a logged
 * error.
 */
#include "Engine/Reflection/Calls/FunctionCall.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Text/StringFunctions.h"

void vmCallGlobalFunctionByName(const char *strFunction) {
  CExceptionContext ec;
  vmGenericFunctionCall(ec, CMetaPointer(), strNonNull(strFunction), nullptr, TRUE);
  if (ec.HasException()) conError("%1\n", ec.GetText());
}
