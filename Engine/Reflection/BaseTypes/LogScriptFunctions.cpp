// The log writers that scripts call by name.

#include "Engine/Base/Log/Log.h"
#include "Engine/Reflection/Declare/Declare.h"

static constexpr SDeclArgument _adaText[] = {{"CString", "strText"}};

static constexpr SDeclRecord _adrLogScriptFunctions[] = {
  MD_FUNCTION(0, conErrorF, "void", _adaText),
  MD_FUNCTION(1, conWarningF, "void", _adaText),
};
MD_DECLARE_BLOCK("Core", "Base/LogScriptFunctions", _adrLogScriptFunctions);
