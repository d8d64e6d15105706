/*
 * Makes and releases the zoom shader's program pair, kept in one global that the shader's Render
 * reads.
 */
#include "Shaders/ScreenSpace/ZoomShader.h"
#include "Shaders/ScreenSpace/ScreenSpacePrograms.h"
#include "Engine/Core/Services/Service.h"
#include "Engine/Graphics/Shader/Args/ShaderCommonParams.h"
#include "Engine/Graphics/Shader/Common/LightCodes.h"
#include "Engine/Graphics/Shader/Programs/ProgramHandles.h"
#include <algorithm>

SZoomShaderPrograms sha_zspZoomPrograms;

static SVC_REGISTER(ZoomShader, "Shaders", "Shaders", 2, 100, SST_AUTOMATIC, svcStartZoomShader, svcStopZoomShader);

void svcStopZoomShader(void) {
  shaReleaseVertexAndPixelPrograms(1, &sha_zspZoomPrograms.zsp_iVertex, 1, &sha_zspZoomPrograms.zsp_iPixel);
}

// Stopping first releases the handles of an earlier start before new ones are declared. A sample
// setting of 64 becomes 32 and yields "ZOOM_SAMPLES=32;", so a later change of the setting needs
// another start to reach the program.
void svcStartZoomShader(void) {
  svcStopZoomShader();
  if (!shaScreenSpaceProgramsPossible()) return;
  // The sample count is compiled into the pixel program.
  sha_iZoomBlurSamples = std::clamp<INDEX>(sha_iZoomBlurSamples, 8, 32);
  const CString strMacros = shaGetCommonMacros() + CString::PrintF("ZOOM_SAMPLES=%1;", sha_iZoomBlurSamples);
  shaDeclareScreenSpacePrograms("Shaders/ZoomShader.vsh", "Shaders/ZoomShader.psh", strMacros,
                                sha_zspZoomPrograms.zsp_iVertex, sha_zspZoomPrograms.zsp_iPixel);
}
