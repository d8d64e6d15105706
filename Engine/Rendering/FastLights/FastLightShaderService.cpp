/*
 * Compiles the fast-light vertex and pixel programs from one source text, telling them apart by
 * entry point and macro string, and stores their handles in the shared ren_flsFastLightShader.
 */
#include "Engine/Rendering/FastLights/FastLightShaderService.h"
#include "Engine/Rendering/ProgramServices/ProgramServiceStops.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Shader/Utility/UtilityPrograms.h"

static const char *const _strFastLightSource = "Engine/Rendering/RenCmds/FastLightShader.sh";

// The index is fall-off (0 none, 1 QUAD, 2 LIN) plus 3 with a projector, or plus 6 with projector
// depth: 7 = 6 + 1 is the depth projector with QUAD_FALLOFF.
const char *const ren_astrFastLightVariantMacros[FLS_VARIANTS] = {
  "",
  "QUAD_FALLOFF=1;",
  "LIN_FALLOFF=1;",
  "HAS_PROJECTOR=1;",
  "HAS_PROJECTOR=1;QUAD_FALLOFF=1;",
  "HAS_PROJECTOR=1;LIN_FALLOFF=1;",
  "HAS_PROJECTOR=1;PROJECTOR_DEPTH=1;",
  "HAS_PROJECTOR=1;PROJECTOR_DEPTH=1;QUAD_FALLOFF=1;",
  "HAS_PROJECTOR=1;PROJECTOR_DEPTH=1;LIN_FALLOFF=1;",
};

void renStartFastLightShaderService(void) {
  if (!shaDeviceMakesPrograms() || gfx_iPixelProgramVersion < 30) return;
  CString strText;
  if (!shaReadProgramSource(_strFastLightSource, strText)) return;
  SFastLightShaderService &fls = ren_flsFastLightShader;
  CGfxDevice *pgd = gfx_pGfxDevice;
  fls.fls_iFastLightVS = pgd->CreateVertexProgram(strText, "FastLightVS", "");
  fls.fls_iFixEdgesVS = pgd->CreateVertexProgram(strText, "FixEdgesVS", "");
  // A macro string's position is also its program's slot, so reordering the table changes what
  // each slot holds.
  for (INDEX i = 0; i < FLS_VARIANTS; i++) {
    fls.fls_aiPixelPrograms[i] = pgd->CreatePixelProgram(strText, "FastLightPS", ren_astrFastLightVariantMacros[i]);
  }
  fls.fls_aiPixelPrograms[FLS_FIXEDGES_PS] = pgd->CreatePixelProgram(strText, "FixEdgesPS", "");
  fls.fls_iOverdrawPS = pgd->CreatePixelProgram(strText, "OverdrawPS", "");
}
