/*
 * Limits calls of reflected functions by name to what level content may call, by handing the
 * generic call a filter that logs a refused name once.
 */
#include "Macro/Calls/MacroFunctionCall.h"
#include "Engine/Reflection/Calls/FunctionCall.h"
#include "Engine/Reflection/Calls/LevelContent.h"
#include "Engine/Reflection/Declare/DeclareGlobal.h"
#include "Engine/Base/Log/Log.h"
#include <set>
#include <string>

namespace {

// Names already warned about (main thread only).
std::set<std::string> &RefusedNames(void) {
  static std::set<std::string> setNames;
  return setNames;
}

}  // namespace

BOOL macIsCallableFromLevelContent(const CDeclaredGlobal *pdg) {
  // Without a declaration there is no name to report, so the refusal is silent.
  if (pdg == nullptr) return FALSE;
  if (mdIsCallableFromLevelContent(pdg)) return TRUE;
  const char *strName = pdg->dg_idName.GetName();
  // insert().second is true only for a new name, so a second refusal of the same name logs
  // nothing.
  if (RefusedNames().insert(strName).second) {
    conWarning("Macro tried to call %1, which level content may not call.\n", strName);
  }
  return FALSE;
}

CVariant macGenericFunctionCall(CExceptionContext &ec, const CMetaPointer &mpObject, const char *strFunction,
                                const CStaticStackArray<CVariant> *pavntArguments, BOOL bReport) {
  return vmGenericFunctionCall(ec, mpObject, strFunction, pavntArguments, bReport, &macIsCallableFromLevelContent);
}
