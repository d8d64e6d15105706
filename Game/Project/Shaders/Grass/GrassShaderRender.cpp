// The grass shader's colour drawing: the first pass with the light baked
// into the vertices (and the first dynamic light when passes are combined),
// then one additive pass per further light; one pass without dynamic lights
// when the object has none.

#include "Game/Project/Shaders/Grass/GrassShader.h"
#include "Game/Project/Shaders/Grass/GrassShaderArgs.h"
#include "Game/Project/Shaders/Grass/GrassShaderDraw.h"
#include "Game/Project/Shaders/FastLightUse.h"
#include "Game/Project/Shaders/LightPassStates.h"
#include "Game/Project/Shaders/ShaderRegisters.h"
#include "Shaders/Standard/StandardShaderTextures.h"
#include "Engine/Core/Profiler/Profiler.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Shader/Args/ShaderCommonParams.h"
#include "Engine/Graphics/Shader/Common/FogConstants.h"
#include "Engine/Graphics/Shader/Common/LightCodes.h"
#include "Engine/Graphics/Shader/Common/ObjectLights.h"
#include "Engine/Graphics/Shader/Common/SurfaceStates.h"
#include "Engine/Graphics/Shader/Common/TextureBindings.h"
#include "Engine/Graphics/Shader/Render/DrawState.h"
#include "Engine/Graphics/Shader/Render/ProgramReadiness.h"
#include "Engine/Graphics/Shader/Render/SceneDepthConstants.h"
#include "Engine/Graphics/Shader/Render/ShaderTextures.h"
#include "Engine/Graphics/Shader/Render/SimpleSurfaceDrawing.h"
#include "Engine/Graphics/Startup/GfxStartup.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include <cstring>

namespace {

BOOL IsColorChannel(INDEX iChannel) { return iChannel >= SHA_COLOR0 && iChannel <= SHA_COLOR7; }

// The colour arrays: the ground light on input 3 and the diffuse colour on
// input 2, each replaced by a constant where the mesh lacks it.
void BindColorArrays(const CGrassShaderArgs &gsa, SGrassDraw &gd) {
  const FLOAT fAmbient = shaGetAmbientMultiplier();
  FLOAT *afMasks = gd.VS(GRASS_VS_COLOR_MASKS);
  prjSetRegister(afMasks, 0.0f, fAmbient, 0.0f, GRASS_LINEAR_GREY);
  const INDEX iAmbient = shaFindMapChannel(gsa.sp_idAmbientMap.value);
  if (IsColorChannel(iAmbient)) {
    shaBindStream(3, iAmbient);
    afMasks[0] = fAmbient;
    afMasks[1] = 0.0f;
  }
  const INDEX iColors = shaFindMapChannel(gsa.sp_idColorMap.value);
  if (IsColorChannel(iColors)) {
    shaBindStream(2, iColors);
    afMasks[2] = 1.0f;
    afMasks[3] = 0.0f;
  }
}

// Fast shadows project a distant light's shadow per vertex.
BOOL UsesFastShadows(INDEX iCode) {
  return sha_bVertexShadows && (iCode & SHA_LIGHT_KIND_MASK) == SHA_LIGHT_DISTANT && (iCode & SHA_LIGHT_SHADOW) != 0;
}

// Binds the programs of a pass and its constants and draws; -1 when the
// programs cannot draw.
INDEX DrawPass(SGrassDraw &gd, INDEX iCode, INDEX iPixelSlot) {
  const BOOL bFast = UsesFastShadows(iCode);
  const INDEX iVertex = prj_gspGrassPrograms.gsp_aiVertex[bFast ? 1 : 0];
  const INDEX iPixel = prj_gspGrassPrograms.gsp_aiPixel[iPixelSlot];
  if (!shaCanDrawWithPrograms(iVertex, iPixel)) return -1;
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (bFast) memcpy(gd.VS(GRASS_VS_SHADOW), gd.PS(GRASS_PS_SHADOW), sizeof(FLOAT) * 4 * 17);
  pgd->SetProgram(GFX_VERTEX_PROG, iVertex);
  pgd->SetProgram(GFX_PIXEL_PROG, iPixel);
  pgd->SetVertexProgramConstantsB(0, 3, gd.gd_abVertex);
  pgd->SetVertexProgramConstantsF(0, GRASS_REGISTERS, gd.gd_afVertex);
  pgd->SetPixelProgramConstantsF(0, GRASS_REGISTERS, gd.gd_afPixel);
  return shaDrawSurface();
}

// The additive passes of the lights left.
INDEX DrawLightPasses(SGrassDraw &gd, ULONG ulFlags) {
  prjBeginAdditiveLightPasses();
  INDEX ctDraws = 0;
  for (;;) {
    const INDEX iCode =
      shaSetupNextLight(GRASS_FIRST_LIGHT_SAMPLER, gd.PS(GRASS_PS_LIGHT), gd.PS(GRASS_PS_SHADOW), ulFlags);
    if (iCode == 0) break;
    const INDEX ct = DrawPass(gd, iCode, iCode);
    if (ct > 0) ctDraws += ct;
  }
  return ctDraws;
}

INDEX DrawWithPrograms(SGrassDraw &gd, BOOL bLit, ULONG ulFlags) {
  if (shaPrepareObjectLights(TRUE) == 0) return DrawPass(gd, 0, GRASS_PIXEL_NO_DYNAMIC_LIGHT);
  shaGetShadowFilterConstants(gd.PS(GRASS_PS_SHADOW_FACTORS));
  INDEX iCode = 0;
  BOOL bCombined = FALSE;
  if (bLit && sha_bCombineLightPasses) {
    bCombined = TRUE;
    iCode = shaSetupNextLight(GRASS_FIRST_LIGHT_SAMPLER, gd.PS(GRASS_PS_LIGHT), gd.PS(GRASS_PS_SHADOW), ulFlags);
  }
  INDEX ctDraws = DrawPass(gd, iCode, iCode | SHA_LIGHT_AMBIENT);
  if (ctDraws >= 0 && bLit && (!bCombined || iCode != 0) && shaGetCurrentLightKind() != 0) {
    ctDraws += DrawLightPasses(gd, ulFlags);
  }
  return ctDraws;
}

// The software device has no programs: the diffuse texture in the grey of
// a blade without colour arrays, lit by the ambient multiplier.
INDEX DrawWithoutPrograms(const SGrassDraw &gd) {
  shaBindStream(GFU_SSI_POS, SHA_POSITION);
  const FLOAT fLight = gd.gd_afVertex[GRASS_VS_COLOR_MASKS * 4 + 1];
  const FLOAT afColor[4] = {fLight, fLight, fLight, 1.0f};
  return shaDrawSurfaceWithSimpleShader(FALSE, afColor);
}

}  // namespace

INDEX CGrassShader::Render(CShaderArgs *psaArgs, ULONG ulFlags) {
  CGrassShaderArgs *pgsa = dynamic_cast<CGrassShaderArgs *>(psaArgs);
  CGfxDevice *pgd = gfx_pGfxDevice;
  if ((ulFlags & 1) || pgsa == nullptr || pgd == nullptr || gfx_gaCurrentAPI == GFX_API_NULL) return 0;
  CGrassShaderArgs &gsa = *pgsa;
  gsa.Validate();
  static const IDENT idScope("Grass"), idPasses("Passes");
  CProfileScope ps(idScope);
  const GfuBlendType gbt = gsa.sp_eBlendType.value;
  // The distance fades are the vertex program's; no object fade here.
  const FLOAT fThreshold = gsa.sp_bAlphaTest.value ? gsa.sp_fAlphaThreshold.value : -1.0f;
  shaSetSurfaceStates(gbt, fThreshold, gsa.sp_bDoubleSided.value, gsa.sp_eDepthCompare.value);
  pgd->ResetStreams(0xFFFF);

  SGrassDraw gd;
  BindColorArrays(gsa, gd);
  const IDENT &idUVMap = gsa.sp_idDiffuseUVMap.value;
  CTexture *ptxDiffuse = idUVMap != IDENT() ? shaResolveTextureRef(gsa.sp_ptxDiffuse.value) : nullptr;
  const BOOL bPrograms = gfx_gaCurrentAPI == GFX_API_OGL;
  if (!shaBindStandardTexture(0, ptxDiffuse, idUVMap, TRUE, GFX_ROLE_DIFFUSE, bPrograms ? 1 : GFU_SSI_TEX)) {
    pgd->SetTexture(0, gfx_aiDefaultTextures[GFX_TEX_DEFAULT], TRUE);
    if (!bPrograms) shaBindStream(GFU_SSI_TEX, -1);
  }
  INDEX ctDraws;
  if (!bPrograms) {
    ctDraws = DrawWithoutPrograms(gd);
  } else {
    prjFillGrassVertexConstants(gsa, gd, TRUE);
    // The pixel program blends fog and haze with the same registers.
    memcpy(gd.PS(GRASS_PS_FOG), gd.VS(GRASS_VS_FOG), sizeof(FLOAT) * 4 * 6);
    const BOOL bLit = !gsa.sp_bFullBright.value && !gsa.sp_bNoFastLights.value;
    const Vector2f vScreen = shaBindFastLightBuffer(1, gbt, bLit);
    prjSetRegister(gd.PS(GRASS_PS_SCREEN), vScreen.x, vScreen.y, shaGetHDROutputScale(gbt),
                   prjUsesFastLightBuffer(gbt, bLit) ? 1.0f : 0.0f);
    ctDraws = DrawWithPrograms(gd, bLit, ulFlags);
  }
  shaResetSurfaceStates();
  if (ctDraws > 0) prfAddToScope(idPasses, (FLOAT)ctDraws);
  return ctDraws;
}
