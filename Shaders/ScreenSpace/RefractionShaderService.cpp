/*
 * Owns the pair of program handles that CRefractionShader::Render checks and draws with. Start
 * releases any earlier pair, then declares a new one if the device can run it.
 */
#include "Shaders/ScreenSpace/RefractionShader.h"
#include "Shaders/ScreenSpace/ScreenSpacePrograms.h"
#include "Engine/Core/Services/Service.h"
#include "Engine/Graphics/Shader/Common/LightCodes.h"
#include "Engine/Graphics/Shader/Programs/ProgramHandles.h"

SRefractionShaderPrograms sha_rspRefractionPrograms;

static SVC_REGISTER(RefractionShader, "Shaders", "Shaders", 2, 100, SST_AUTOMATIC, svcStartRefractionShader,
                    svcStopRefractionShader);

void svcStopRefractionShader(void) {
  shaReleaseVertexAndPixelPrograms(1, &sha_rspRefractionPrograms.rsp_iVertex, 1,
                                   &sha_rspRefractionPrograms.rsp_iPixel);
}

void svcStartRefractionShader(void) {
  svcStopRefractionShader();
  // Leaving here comes after the release, so an unsuitable device does not keep programs from an
  // earlier start.
  if (!shaScreenSpaceProgramsPossible()) return;
  shaDeclareScreenSpacePrograms("Shaders/RefractionShader.vsh", "Shaders/RefractionShader.psh", shaGetCommonMacros(),
                                sha_rspRefractionPrograms.rsp_iVertex, sha_rspRefractionPrograms.rsp_iPixel);
}
