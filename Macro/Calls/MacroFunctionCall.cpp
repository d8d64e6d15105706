#include "Macro/Calls/MacroFunctionCall.h"
#include "Engine/Reflection/Calls/FunctionCall.h"
#include "Engine/Reflection/Declare/DeclareGlobal.h"
#include "Engine/Base/Log/Log.h"
#include <cstring>
#include <set>
#include <string>

namespace {

// Functions without a console mark that still run command or script text,
// or change the program's settings.
const char *const _astrNotForLevelContent[] = {
  "ExecuteString", "scrExecuteFile", "cvarLoad", "cvarSave", "cvarResetToDefaults", "cvarRestoreRecent",
};

BOOL IsNamedAsNotForLevelContent(const char *strName) {
  for (const char *str : _astrNotForLevelContent) {
    if (strcmp(str, strName) == 0) return TRUE;
  }
  return FALSE;
}

// Names already warned about (main thread only).
std::set<std::string> &RefusedNames(void) {
  static std::set<std::string> setNames;
  return setNames;
}

}  // namespace

BOOL macIsCallableFromLevelContent(const CDeclaredGlobal *pdg) {
  if (pdg == nullptr) return FALSE;
  const char *strName = pdg->dg_idName.GetName();
  if ((pdg->dg_ulFlags & MDGF_CONSOLEVAR) == 0 && !IsNamedAsNotForLevelContent(strName)) return TRUE;
  if (RefusedNames().insert(strName).second) {
    conWarning("Macro tried to call %1, which level content may not call.\n", strName);
  }
  return FALSE;
}

CVariant macGenericFunctionCall(CExceptionContext &ec, const CMetaPointer &mpObject, const char *strFunction,
                                const CStaticStackArray<CVariant> *pavntArguments, BOOL bReport) {
  return vmGenericFunctionCall(ec, mpObject, strFunction, pavntArguments, bReport, &macIsCallableFromLevelContent);
}
