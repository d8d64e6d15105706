// The code guard as scripts call it by name (to test its reports).

#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Reflection/Declare/Declare.h"

static constexpr SDeclRecord _adrCodeGuardScriptFunctions[] = {
  MD_FUNCTION(0, dbgActivateCodeGuard, "void"),
};
MD_DECLARE_BLOCK("Core", "Base/CodeGuardScriptFunctions", _adrCodeGuardScriptFunctions);
