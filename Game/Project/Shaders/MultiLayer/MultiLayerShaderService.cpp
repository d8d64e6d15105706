/*
 * Declares the multi-layer shader's GPU programs and holds their handles in one global table.
 * Setup fills it and release empties it, while Render looks handles up with the same index
 * helpers, so writer and reader agree on the layout.
 */
#include "Game/Project/Shaders/MultiLayer/MultiLayerShaderService.h"
#include "Engine/Graphics/Shader/Programs/ShaderSources.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Shader/Common/LightCodes.h"
#include "Engine/Graphics/Shader/Programs/ProgramHandles.h"

SMultiLayerShaderPrograms prj_mspMultiLayerPrograms;

void shaReleaseMultiLayerPrograms(void) {
  SMultiLayerShaderPrograms &msp = prj_mspMultiLayerPrograms;
  shaReleaseVertexAndPixelPrograms(PRJ_ML_VERTEX_PROGRAMS, msp.msp_aiVertex, PRJ_ML_PIXEL_PROGRAMS, msp.msp_aiPixel);
}

void shaSetupMultiLayerPrograms(void) {
  // Releasing first lets setup run again without losing the handles of an earlier run.
  shaReleaseMultiLayerPrograms();
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd == nullptr || gfx_gaCurrentAPI != GFX_API_OGL) return;
  CString strVertex, strPixel;
  if (!shaReadServiceSource("BrovikJorr3/Project/Shaders/MultiLayerShader.vsh", strVertex, TRUE)) return;
  if (!shaReadServiceSource("BrovikJorr3/Project/Shaders/MultiLayerShader.psh", strPixel, TRUE)) return;
  const CString strCommon = shaGetCommonMacros();
  SMultiLayerShaderPrograms &msp = prj_mspMultiLayerPrograms;
  for (INDEX iBaking = 0; iBaking < 2; iBaking++) {
    const char *strBaking = iBaking ? "BAKING=1;" : "";
    for (INDEX ctLayers = 2; ctLayers <= 5; ctLayers++) {
      const CString strLayers = CString::PrintF("LAYERS=%1;", ctLayers);
      msp.msp_aiVertex[prjMultiLayerVertexIndex(ctLayers, iBaking)] =
        pgd->DeclareVertexProgram(strVertex, "main", strLayers + strBaking);
      // With 32 slots per layer count a code must stay below 32. Five layers with code 3 in the
      // baking set give 128 + 3 * 32 + 3 = 227.
      for (INDEX iCode = 0; iCode < SHA_LIGHT_CODE_COUNT; iCode++) {
        // Slots of skipped codes stay as the release left them.
        if (!shaIsValidLightCode(iCode)) continue;
        const CString strMacros = strCommon + shaGetLightCodeMacros(iCode) + strLayers + strBaking;
        msp.msp_aiPixel[prjMultiLayerPixelIndex(ctLayers, iCode, iBaking)] =
          pgd->DeclarePixelProgram(strPixel, "main", strMacros);
      }
    }
  }
}
