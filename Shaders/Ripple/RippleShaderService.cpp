/*
 * Declares the ripple shader's vertex program and its set of pixel program variants when the
 * service starts, and releases them when it stops. Both functions work on one global set of
 * handles. Start runs stop first, so a restart gives back the old handles before it asks for new
 * ones.
 */
#include "Shaders/Ripple/RippleShader.h"
#include "Engine/Graphics/Shader/Programs/ShaderSources.h"
#include "Engine/Core/Services/Service.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Shader/Common/LightCodes.h"
#include "Engine/Graphics/Shader/Programs/ProgramHandles.h"

SRippleShaderPrograms sha_rspRipplePrograms;

static SVC_REGISTER(RippleShader, "Shaders", "Shaders", 2, 100, SST_AUTOMATIC, svcStartRippleShader,
                    svcStopRippleShader);

void svcStopRippleShader(void) {
  shaReleaseVertexAndPixelPrograms(1, &sha_rspRipplePrograms.rsp_iVertex, RIPPLE_PIXEL_PROGRAMS,
                                   sha_rspRipplePrograms.rsp_aiPixel);
}

void svcStartRippleShader(void) {
  svcStopRippleShader();
  if (gfx_pGfxDevice == nullptr || gfx_gaCurrentAPI != GFX_API_OGL) return;
  const CString strCommon = shaGetCommonMacros();
  CString strVertex, strPixel;
  if (!shaReadServiceSource("Shaders/RippleShader.vsh", strVertex) || !shaReadServiceSource("Shaders/RippleShader.psh", strPixel)) return;
  // The index works as two bits: bit 0 adds CUBE_REFLECTION and bit 1 adds NO_REFRACTION, so index
  // 3 has both. Reordering the strings changes what each handle in rsp_aiPixel stands for.
  static const char *const astrMacros[RIPPLE_PIXEL_PROGRAMS] = {
    "", "CUBE_REFLECTION=1;", "NO_REFRACTION=1;", "NO_REFRACTION=1;CUBE_REFLECTION=1;"};
  sha_rspRipplePrograms.rsp_iVertex = gfx_pGfxDevice->DeclareVertexProgram(strVertex, "main", "");
  for (INDEX i = 0; i < RIPPLE_PIXEL_PROGRAMS; i++) {
    sha_rspRipplePrograms.rsp_aiPixel[i] = gfx_pGfxDevice->DeclarePixelProgram(strPixel, "main", strCommon + astrMacros[i]);
  }
}
