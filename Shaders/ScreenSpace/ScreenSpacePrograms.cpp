/*
 * Gives the screen-space shader services a shared device check and a way to declare their program
 * pair. The declaring function uses the device without testing it, so the check must have
 * succeeded first.
 */
#include "Shaders/ScreenSpace/ScreenSpacePrograms.h"
#include "Engine/Graphics/Shader/Programs/ShaderSources.h"
#include "Engine/Graphics/GfxDevice.h"

BOOL shaScreenSpaceProgramsPossible(void) {
  return gfx_pGfxDevice != nullptr && gfx_gaCurrentAPI == GFX_API_OGL && gfx_iPixelProgramVersion >= 30;
}

void shaDeclareScreenSpacePrograms(const char *strVertexName, const char *strPixelName, const CString &strMacros,
                                   INDEX &iVertex, INDEX &iPixel) {
  CString strVertex, strPixel;
  // Both sources are read before either program is declared, so an unreadable one cannot leave
  // half a pair.
  if (!shaReadServiceSource(strVertexName, strVertex) || !shaReadServiceSource(strPixelName, strPixel)) return;
  iVertex = gfx_pGfxDevice->DeclareVertexProgram(strVertex, "main", "");
  iPixel = gfx_pGfxDevice->DeclarePixelProgram(strPixel, "main", strMacros);
}
