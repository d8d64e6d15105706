/*
 * Declares the sub-surface shader's programs when its service starts and frees them when it stops.
 * Both functions work on the one global set of handles that Render draws with: a single vertex
 * program, shared by the pixel programs of the valid light codes.
 */
#include "Shaders/SubSurface/SubSurfaceShaderService.h"
#include "Engine/Graphics/Shader/Programs/ShaderSources.h"
#include "Engine/Core/Services/Service.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Shader/Programs/ProgramHandles.h"

SSubSurfaceShaderPrograms sha_sspSubSurfaceShader;

static SVC_REGISTER(SubSurfaceShader, "Shaders", "Shaders", 2, 100, SST_AUTOMATIC, shaSetupSubSurfaceShaderPrograms,
                    shaReleaseSubSurfaceShaderPrograms);

void shaReleaseSubSurfaceShaderPrograms(void) {
  SSubSurfaceShaderPrograms &ssp = sha_sspSubSurfaceShader;
  shaReleaseVertexAndPixelPrograms(1, &ssp.ssp_iVertexProgram, SHA_LIGHT_CODE_COUNT, ssp.ssp_aiPixelPrograms);
}

void shaSetupSubSurfaceShaderPrograms(void) {
  // Releasing first lets the setup run again without leaking handles, and leaves the early returns
  // below with an empty set.
  shaReleaseSubSurfaceShaderPrograms();
  // Programs exist only on the GL device; the software device draws the
  // base colour with its own routine.
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd == nullptr || gfx_gaCurrentAPI != GFX_API_OGL || gfx_iPixelProgramVersion < 30) return;
  const CString strMacros = shaGetCommonMacros() + "HAS_NORMAL_MAP=1;HAS_DETAIL_MAP=1;";
  CString strVertex, strPixel;
  if (!shaReadServiceSource("Shaders/SubSurfaceShader.vsh", strVertex)) return;
  if (!shaReadServiceSource("Shaders/SubSurfaceShader.psh", strPixel)) return;
  SSubSurfaceShaderPrograms &ssp = sha_sspSubSurfaceShader;
  ssp.ssp_iVertexProgram = pgd->DeclareVertexProgram(strVertex, "main", "");
  // Counting starts at 1 because code 0, neither a light nor ambient, is never drawn.
  for (INDEX iCode = 1; iCode < SHA_LIGHT_CODE_COUNT; iCode++) {
    if (!shaIsValidLightCode(iCode)) continue;
    ssp.ssp_aiPixelPrograms[iCode] =
      pgd->DeclarePixelProgram(strPixel, "mainRender", shaGetLightCodeMacros(iCode) + strMacros);
  }
}
