// Macro program text from outside: any bytes parse without a crash and
// without reading past the text, the tree rebuilds its text, and the
// rebuilt text parses and rebuilds again.

#include "Engine/Base/Fuzz/FuzzSupport.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include "Macro/Parser/MacroProgramText.h"
#include "Macro/Program/MacroProgram.h"
#include "Macro/Program/MacroError.h"
#include <string>

static CMacroProgram *FuzzParse(const std::string &strText) {
  CMacroProgram *pmp = memNewTypedObject<CMacroProgram>(mdTypeOf<CMacroProgram>());
  FUZZ_CHECK(macParseProgramText(pmp, strText.c_str()));
  pmp->mdPostChange();
  pmp->RebuildText();
  return pmp;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctBytes) {
  fuzzQuietLog();
  rttDeclareCore();
  if (modFindModule("Engine") == nullptr) modDeclareEngineModule("Engine");
  // The text ends at its first zero byte, as a C text does.
  const std::string strText((const char *)pubData, ctBytes);
  CMacroProgram *pmp = FuzzParse(strText.c_str());
  CMacroProgram *pmpAgain = FuzzParse(pmp->mp_msProgramSource.msrc_strSource.ConstData());
  obDeleteObject(pmpAgain);
  obDeleteObject(pmp);
  macClearErrors();
  return 0;
}
