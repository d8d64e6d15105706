// The translation functions that scripts and the console call by name.

#include "Engine/Core/Translation/Translation.h"
#include "Engine/Reflection/Declare/Declare.h"

static constexpr SDeclArgument _adaLocale[] = {{"CString", "strLocale"}};

static constexpr SDeclRecord _adrTranslationScriptFunctions[] = {
  mdFunctionType<&strSetCurrentLocale, _adaLocale>(0, "", "strSetCurrentLocale", "void"),
  mdFunctionGlobal<&strSetCurrentLocale>("strSetCurrentLocale", 0).Flags(MDGF_CONSOLEVAR | MDGF_CONSOLEMARK),
};
MD_DECLARE_BLOCK("Core", "Core/TranslationScriptFunctions", _adrTranslationScriptFunctions);
