/*
 * Defines the pretouch settings with their defaults and registers them, together with a reload
 * command, for the console; only the two numeric settings also carry the saved flag.
 */
#include "Engine/Graphics/Shader/Programs/Pretouch/PretouchVariables.h"
#include "Engine/Graphics/Shader/Programs/Pretouch/ShaderReload.h"
#include "Engine/Reflection/Declare/Declare.h"

INDEX gfx_iShaderPretouching = 1;
INDEX gfx_ctShadersToPretouchPerFrame = 1;
BOOL sha_bCompileNonPretouched = FALSE;
BOOL sha_bReportCreating = FALSE;

// Drops the reload's count, because the function is declared to the console as returning "void".
static void shaReloadShaders(void) { shaReloadAllShaders(); }

static constexpr ULONG ulSaved = MDGF_CONSOLEVAR | MDGF_CONSOLEMARK | MDGF_SAVED;
static constexpr ULONG ulCvar = MDGF_CONSOLEVAR | MDGF_CONSOLEMARK;
static constexpr SDeclRecord _adrShaderPretouch[] = {
  MD_GLOBAL(gfx_iShaderPretouching, "INDEX").Flags(ulSaved),
  MD_GLOBAL(gfx_ctShadersToPretouchPerFrame, "INDEX").Flags(ulSaved),
  MD_GLOBAL(sha_bCompileNonPretouched, "BOOL").Flags(ulCvar),
  MD_GLOBAL(sha_bReportCreating, "BOOL").Flags(ulCvar),
  MD_FUNCTION(0, shaReloadShaders, "void"),
};
MD_DECLARE_BLOCK("Engine", "Graphics/ShaderPretouch", _adrShaderPretouch);
