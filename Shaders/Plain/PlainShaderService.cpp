/*
 * Fills the global table of program handles from which DrawPass picks, and empties it again.
 * Starting reads both source texts before it declares anything, so a failure leaves all slots at
 * 0.
 */
#include "Shaders/Plain/PlainShaderService.h"
#include "Shaders/Plain/PlainShader.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Shader/Args/ShaderCommonParams.h"
#include "Engine/Graphics/Shader/Common/LightCodes.h"
#include "Engine/Graphics/Shader/Programs/ProgramHandles.h"
#include "Engine/Graphics/Shader/Programs/ShaderSources.h"

SPlainShaderPrograms sha_pspPlainPrograms;

// Declares every pixel variation: each valid light code without and with
// edge softening.
static void DeclarePixelPrograms(const CString &strSource) {
  CString strCommon = shaGetCommonMacros();
  if (sha_bVertexShadows) strCommon += "FAST_SHADOWS=1;";
  // Code 0 is skipped because DrawPass is never called with it: the first pass always adds the
  // ambient bit, and the light loop ends at 0. Slots of invalid codes stay 0.
  for (INDEX iCode = 1; iCode < 32; iCode++) {
    if (!shaIsValidLightCode(iCode)) continue;
    CString strMacros = shaGetLightCodeMacros(iCode) + strCommon;
    // Code 9 fills slots 18 and 19, the same formula as in DrawPass. The plain variant must be
    // declared first, as the macro text is then extended for the softened one.
    sha_pspPlainPrograms.psp_aiPixel[iCode * 2] =
      gfx_pGfxDevice->DeclarePixelProgram(strSource, "mainRender", strMacros);
    strMacros += "EDGE_SOFTENING=1;";
    sha_pspPlainPrograms.psp_aiPixel[iCode * 2 + 1] =
      gfx_pGfxDevice->DeclarePixelProgram(strSource, "mainRender", strMacros);
  }
}

void svcStartPlainShader(void) {
  // Other devices get no programs; on the software device Render takes a path that needs none.
  if (gfx_gaCurrentAPI != GFX_API_OGL) return;
  CExceptionContext ec;
  const CString strVertex = shaGetSourceText(ec, "Shaders/PlainShader.vsh");
  if (ec.HasException()) {
    conError("%1\n", ec.GetText());
    return;
  }
  const CString strPixel = shaGetSourceText(ec, "Shaders/PlainShader.psh");
  if (ec.HasException()) {
    conError("%1\n", ec.GetText());
    return;
  }
  sha_pspPlainPrograms.psp_aiVertex[0] = gfx_pGfxDevice->DeclareVertexProgram(strVertex, "main", "");
  sha_pspPlainPrograms.psp_aiVertex[1] = gfx_pGfxDevice->DeclareVertexProgram(strVertex, "main", "FAST_SHADOWS=1;");
  DeclarePixelPrograms(strPixel);
}

void svcStopPlainShader(void) {
  shaReleaseVertexAndPixelPrograms(PLAIN_VERTEX_PROGRAMS, sha_pspPlainPrograms.psp_aiVertex, PLAIN_PIXEL_PROGRAMS,
                                   sha_pspPlainPrograms.psp_aiPixel);
}
