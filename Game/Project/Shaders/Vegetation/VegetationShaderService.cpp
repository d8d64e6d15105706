/*
 * Fills one global table of program handles with variants of a single vertex text and a single
 * pixel text, told apart by entry point and macro string. The start empties the table through the
 * stop before it looks at the graphics API, so with an API other than OpenGL the slots are
 * released and nothing new is declared.
 */
#include "Game/Project/Shaders/Vegetation/VegetationShaderService.h"
#include "Game/Project/Shaders/Vegetation/VegetationShader.h"
#include "Engine/Graphics/Shader/Programs/ShaderSources.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Shader/Common/LightCodes.h"
#include "Engine/Graphics/Shader/Programs/ProgramHandles.h"

SVegetationShaderPrograms prj_vspVegetationPrograms;

void svcStartVegetationShader(void) {
  // A repeated start would otherwise write over handles still held, and the stop could no longer
  // release them.
  svcStopVegetationShader();
  if (gfx_gaCurrentAPI != GFX_API_OGL) return;
  SVegetationShaderPrograms &vsp = prj_vspVegetationPrograms;
  CGfxDevice *pgd = gfx_pGfxDevice;
  const CString strCommon = shaGetCommonMacros();
  CString strVertex, strPixel;
  // Both texts are read before the first declaration, so a failed read never leaves a half-filled
  // table.
  if (!shaReadServiceSource("BrovikJorr3/Project/Shaders/VegetationShader.vsh", strVertex, TRUE)) return;
  if (!shaReadServiceSource("BrovikJorr3/Project/Shaders/VegetationShader.psh", strPixel, TRUE)) return;
  for (INDEX iCode = 0; iCode < SHA_LIGHT_CODE_COUNT; iCode++) {
    if (!shaIsValidLightCode(iCode)) continue;
    vsp.vsp_aiPixel[iCode] = pgd->DeclarePixelProgram(strPixel, "main", strCommon + shaGetLightCodeMacros(iCode));
  }
  vsp.vsp_aiPixel[VEGETATION_PIXEL_NO_DYNAMIC_LIGHT] =
    pgd->DeclarePixelProgram(strPixel, "main", strCommon + "NO_DYNAMIC_LIGHT=1;");
  // Index 0 is the plain variant and 1 the instanced one; the depth pair below keeps the same
  // order.
  vsp.vsp_aiVertex[0] = pgd->DeclareVertexProgram(strVertex, "main", "");
  vsp.vsp_aiVertex[1] = pgd->DeclareVertexProgram(strVertex, "main", "INSTANCING=1;");
  vsp.vsp_iBakeVertex = pgd->DeclareVertexProgram(strVertex, "mainBake", "");
  vsp.vsp_iBakePixel = pgd->DeclarePixelProgram(strPixel, "mainBake", "");
  vsp.vsp_aiDepthVertex[0] = pgd->DeclareVertexProgram(strVertex, "main", "DEPTH_SHADOW_PASS=1;");
  vsp.vsp_aiDepthVertex[1] = pgd->DeclareVertexProgram(strVertex, "main", "DEPTH_SHADOW_PASS=1; INSTANCING=1");
}

void svcStopVegetationShader(void) {
  SVegetationShaderPrograms &vsp = prj_vspVegetationPrograms;
  shaReleaseVertexAndPixelPrograms(VEGETATION_VERTEX_PROGRAMS, vsp.vsp_aiVertex, VEGETATION_PIXEL_PROGRAMS,
                                   vsp.vsp_aiPixel);
  shaReleaseVertexAndPixelPrograms(1, &vsp.vsp_iBakeVertex, 1, &vsp.vsp_iBakePixel);
  // The depth variants have no pixel program of their own.
  shaReleaseProgramHandles(VEGETATION_VERTEX_PROGRAMS, vsp.vsp_aiDepthVertex);
}
