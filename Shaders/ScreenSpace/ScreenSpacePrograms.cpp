#include "Shaders/ScreenSpace/ScreenSpacePrograms.h"
#include "Shaders/ShaderProgramTexts.h"
#include "Engine/Graphics/GfxDevice.h"

BOOL shaScreenSpaceProgramsPossible(void) {
  return gfx_pGfxDevice != nullptr && gfx_gaCurrentAPI == GFX_API_OGL && gfx_iPixelProgramVersion >= 30;
}

void shaDeclareScreenSpacePrograms(const char *strVertexName, const char *strPixelName, const CString &strMacros,
                                   INDEX &iVertex, INDEX &iPixel) {
  CString strVertex, strPixel;
  if (!shaReadProgramTexts(strVertexName, strPixelName, strVertex, strPixel)) return;
  iVertex = gfx_pGfxDevice->DeclareVertexProgram(strVertex, "main", "");
  iPixel = gfx_pGfxDevice->DeclarePixelProgram(strPixel, "main", strMacros);
}
