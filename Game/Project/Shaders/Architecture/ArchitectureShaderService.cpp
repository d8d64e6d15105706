/*
 * Fills and empties the table of program handles that the architecture shader indexes when it
 * draws. Setup first releases the old handles, then reads both sources and declares a program for
 * each index the two checks accept. The feature macros and the light code, both taken from the
 * index itself, tell the variations apart. Indices that fail a check get no program, so drawing
 * code must not form them.
 */
#include "Game/Project/Shaders/Architecture/ArchitectureShaderService.h"
#include "Engine/Graphics/Shader/Programs/ShaderSources.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Shader/Common/LightCodes.h"
#include "Engine/Graphics/Shader/Programs/ProgramHandles.h"

SArchitectureShaderPrograms prj_aspArchitecturePrograms;

// A second normal map without the first or without the second layer.
static BOOL HasLoneSecondNormalMap(INDEX iFeatures) {
  const INDEX iNeeded = PRJ_ARCH_NORMAL_MAP_1 | PRJ_ARCH_DIFFUSE_2;
  // Features 0x06, the second layer and second normal map without the first normal map, are
  // refused; 0x07 passes.
  return (iFeatures & PRJ_ARCH_NORMAL_MAP_2) != 0 && (iFeatures & iNeeded) != iNeeded;
}

BOOL prjIsArchitectureVertexIndexDeclared(INDEX iIndex) {
  if (iIndex < 0 || iIndex >= PRJ_ARCH_VERTEX_PROGRAMS) return FALSE;
  return !HasLoneSecondNormalMap(iIndex);
}

BOOL prjIsArchitecturePixelIndexDeclared(INDEX iIndex) {
  if (iIndex < 0 || iIndex >= PRJ_ARCH_PIXEL_PROGRAMS) return FALSE;
  // Index 0x61 splits into features 0x03 and light code 1.
  return !HasLoneSecondNormalMap(iIndex >> PRJ_ARCH_PIXEL_FEATURE_SHIFT) && shaIsValidLightCode(iIndex & 0x1F);
}

CString prjGetArchitectureFeatureMacros(INDEX iFeatures) {
  // The position in this list is the bit number, so it must follow the order of the feature
  // defines. Each entry ends in a semicolon, which lets them be joined directly.
  static const char *const astrMacros[] = {"HAS_NORMAL_MAP_1=1;", "HAS_DIFFUSE_2=1;", "HAS_NORMAL_MAP_2=1;",
                                           "BAKING=1;",           "INSTANCING=1;",    "HAS_SPHARMONICS=1;"};
  CString strMacros;
  for (INDEX iBit = 0; iBit < (INDEX)(sizeof(astrMacros) / sizeof(astrMacros[0])); iBit++) {
    if (iFeatures & (1 << iBit)) strMacros += astrMacros[iBit];
  }
  return strMacros;
}

void shaReleaseArchitecturePrograms(void) {
  SArchitectureShaderPrograms &asp = prj_aspArchitecturePrograms;
  shaReleaseVertexAndPixelPrograms(PRJ_ARCH_VERTEX_PROGRAMS, asp.asp_aiVertex, PRJ_ARCH_PIXEL_PROGRAMS,
                                   asp.asp_aiPixel);
}

void shaSetupArchitecturePrograms(void) {
  shaReleaseArchitecturePrograms();
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd == nullptr || gfx_gaCurrentAPI != GFX_API_OGL) return;
  const CString strCommon = shaGetCommonMacros();
  CString strPixel, strVertex;
  if (!shaReadServiceSource("BrovikJorr3/Project/Shaders/ArchitectureShader.psh", strPixel, FALSE)) return;
  // Both sources are read before anything is declared, so a failure here leaves the pixel table
  // empty too.
  if (!shaReadServiceSource("BrovikJorr3/Project/Shaders/ArchitectureShader.vsh", strVertex, FALSE)) return;

  SArchitectureShaderPrograms &asp = prj_aspArchitecturePrograms;
  for (INDEX i = 0; i < PRJ_ARCH_PIXEL_PROGRAMS; i++) {
    if (!prjIsArchitecturePixelIndexDeclared(i)) continue;
    const CString strMacros = strCommon + shaGetLightCodeMacros(i & 0x1F) +
                              prjGetArchitectureFeatureMacros(i >> PRJ_ARCH_PIXEL_FEATURE_SHIFT);
    asp.asp_aiPixel[i] = pgd->DeclarePixelProgram(strPixel, "main", strMacros);
  }
  for (INDEX i = 0; i < PRJ_ARCH_VERTEX_PROGRAMS; i++) {
    if (!prjIsArchitectureVertexIndexDeclared(i)) continue;
    asp.asp_aiVertex[i] = pgd->DeclareVertexProgram(strVertex, "main", prjGetArchitectureFeatureMacros(i));
  }
}
