// The service "CubeReflectionShader" of "Group.Shaders": one vertex program
// and four pixel variations (parallax; normal and detail maps) on the GL
// device.

#include "Shaders/CubeReflection/CubeReflectionShader.h"
#include "Engine/Graphics/Shader/Programs/ShaderSources.h"
#include "Engine/Core/Services/Service.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Shader/Common/LightCodes.h"
#include "Engine/Graphics/Shader/Programs/ProgramHandles.h"

// Shared by the setup, the release and the draw; the handles start at 0.
SCubeReflectionShaderPrograms sha_cspCubeReflectionShader;

static SVC_REGISTER(CubeReflectionShader, "Shaders", "Shaders", 2, 100, SST_AUTOMATIC,
                    shaSetupCubeReflectionShaderPrograms, shaReleaseCubeReflectionShaderPrograms);

CString shaGetCubeReflectionMacros(INDEX iVariation) {
  CString str;
  if (iVariation & SHA_CUBEREFLECTION_PARALLAX) str += "HAS_PARALLAX=1;";
  // One bit gives two macros. Variation 3 yields
  // "HAS_PARALLAX=1;HAS_NORMAL_MAP=1;HAS_DETAIL_MAP=1;" and variation 0 an empty string.
  if (iVariation & SHA_CUBEREFLECTION_NORMAL_MAP) str += "HAS_NORMAL_MAP=1;HAS_DETAIL_MAP=1;";
  return str;
}

void shaReleaseCubeReflectionShaderPrograms(void) {
  SCubeReflectionShaderPrograms &csp = sha_cspCubeReflectionShader;
  shaReleaseVertexAndPixelPrograms(1, &csp.csp_iVertexProgram, SHA_CUBEREFLECTION_VARIATIONS,
                                   csp.csp_aiPixelPrograms);
}

void shaSetupCubeReflectionShaderPrograms(void) {
  // Releasing first lets the setup run again without losing the handles of an earlier run. It
  // comes before the device test, so a change to another API also drops them.
  shaReleaseCubeReflectionShaderPrograms();
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd == nullptr || gfx_gaCurrentAPI != GFX_API_OGL) return;
  SCubeReflectionShaderPrograms &csp = sha_cspCubeReflectionShader;
  CString strVertex, strPixel;
  if (!shaReadServiceSource("Shaders/CubeReflectionShader.vsh", strVertex)) return;
  csp.csp_iVertexProgram = pgd->DeclareVertexProgram(strVertex, "main", "");
  // If this source cannot be read, the vertex program stays declared without pixel programs; the
  // draw tests both handles before using them.
  if (!shaReadServiceSource("Shaders/CubeReflectionShader.psh", strPixel)) return;
  const CString strCommon = shaGetCommonMacros();
  for (INDEX i = 0; i < SHA_CUBEREFLECTION_VARIATIONS; i++) {
    // The index is itself the bit pattern, so the draw can pick a program directly by the bits it
    // has gathered.
    csp.csp_aiPixelPrograms[i] = pgd->DeclarePixelProgram(strPixel, "main", strCommon + shaGetCubeReflectionMacros(i));
  }
}
