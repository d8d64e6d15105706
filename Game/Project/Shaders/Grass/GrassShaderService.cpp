/*
 * Fills prj_gspGrassPrograms, the table of handles from which the grass drawing picks a vertex and
 * a pixel program for each pass. Starting first goes through the stop function, so a restart
 * leaves no earlier handles behind, and both source texts are read before anything is declared.
 * Pixel slots are indexed directly by light code, with one more slot for drawing without dynamic
 * lights.
 */
#include "Game/Project/Shaders/Grass/GrassShaderService.h"
#include "Game/Project/Shaders/Grass/GrassShader.h"
#include "Engine/Graphics/Shader/Programs/ShaderSources.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Shader/Args/ShaderCommonParams.h"
#include "Engine/Graphics/Shader/Common/LightCodes.h"
#include "Engine/Graphics/Shader/Programs/ProgramHandles.h"

SGrassShaderPrograms prj_gspGrassPrograms;

void svcStartGrassShader(void) {
  svcStopGrassShader();
  if (gfx_gaCurrentAPI != GFX_API_OGL) return;
  SGrassShaderPrograms &gsp = prj_gspGrassPrograms;
  CGfxDevice *pgd = gfx_pGfxDevice;
  CString strVertex, strPixel;
  if (!shaReadServiceSource("BrovikJorr3/Project/Shaders/GrassShader.vsh", strVertex, TRUE)) return;
  if (!shaReadServiceSource("BrovikJorr3/Project/Shaders/GrassShader.psh", strPixel, TRUE)) return;
  gsp.gsp_aiVertex[0] = pgd->DeclareVertexProgram(strVertex, "main", "");
  gsp.gsp_aiVertex[1] = pgd->DeclareVertexProgram(strVertex, "main", "FAST_SHADOWS=1;");
  gsp.gsp_iDepthVertex = pgd->DeclareVertexProgram(strVertex, "main", "DEPTH_SHADOW_PASS=1;");
  CString strCommon = shaGetCommonMacros();
  // The drawing tests the same flag on each pass, so the vertex program it picks matches these
  // pixel programs only while the flag keeps the value it has here.
  if (sha_bVertexShadows) strCommon += "FAST_SHADOWS=1;";
  for (INDEX iCode = 0; iCode < SHA_LIGHT_CODE_COUNT; iCode++) {
    if (!shaIsValidLightCode(iCode)) continue;
    gsp.gsp_aiPixel[iCode] = pgd->DeclarePixelProgram(strPixel, "main", strCommon + shaGetLightCodeMacros(iCode));
  }
  // Appended after the loop so that no light-code program carries this macro.
  strCommon += "NO_DYNAMIC_LIGHT=1;";
  gsp.gsp_aiPixel[GRASS_PIXEL_NO_DYNAMIC_LIGHT] = pgd->DeclarePixelProgram(strPixel, "main", strCommon);
}

void svcStopGrassShader(void) {
  SGrassShaderPrograms &gsp = prj_gspGrassPrograms;
  shaReleaseVertexAndPixelPrograms(GRASS_VERTEX_PROGRAMS, gsp.gsp_aiVertex, GRASS_PIXEL_PROGRAMS, gsp.gsp_aiPixel);
  shaReleaseProgramHandles(1, &gsp.gsp_iDepthVertex);
}
