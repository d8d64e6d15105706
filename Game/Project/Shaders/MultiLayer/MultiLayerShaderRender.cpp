// The multi-layer shader's colour drawing and baking: the first pass with
// the ambient light, then one additive pass per further dynamic light.

#include "Game/Project/Shaders/MultiLayer/MultiLayerShader.h"
#include "Game/Project/Shaders/MultiLayer/MultiLayerShaderArgs.h"
#include "Game/Project/Shaders/MultiLayer/MultiLayerShaderService.h"
#include "Game/Project/Shaders/LitShaderPasses.h"
#include "Shaders/Standard/StandardShaderTextures.h"
#include "Engine/Core/Profiler/Profiler.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Shader/Args/ShaderArgChecks.h"
#include "Engine/Graphics/Shader/Args/ShaderCommonParams.h"
#include "Engine/Graphics/Shader/Common/FogConstants.h"
#include "Engine/Graphics/Shader/Common/LightCodes.h"
#include "Engine/Graphics/Shader/Common/ObjectLights.h"
#include "Engine/Graphics/Shader/Common/SurfaceStates.h"
#include "Engine/Graphics/Shader/Common/TextureBindings.h"
#include "Engine/Graphics/Shader/Common/UVMapping.h"
#include "Engine/Graphics/Shader/Render/DrawState.h"
#include "Engine/Graphics/Shader/Render/ProgramReadiness.h"
#include "Engine/Graphics/Shader/Render/SceneDepthConstants.h"
#include "Engine/Graphics/Shader/Render/ShaderTextures.h"
#include "Engine/Graphics/Texture/Texture.h"
#include "Engine/Rendering/RenCmds/Frame/ViewRenCmd.h"
#include <cstring>

#define ML_VERTEX_REGISTERS 23
#define ML_PIXEL_REGISTERS 50

namespace {

// The layers in use, layer 1 in bit 0: a layer is used when its texture
// and UV map are set and the flags allow mapped textures.
ULONG UsedLayers(CMultiLayerShaderArgs &sa, BOOL bMapped) {
  ULONG ulLayers = 0;
  for (INDEX i = 0; bMapped && i < PRJ_MULTILAYER_LAYERS; i++) {
    const CMultiLayerShaderArgs::SLayer l = sa.GetLayer(i);
    if (shaResolveTextureRef(l.l_ptxDiffuse->value) != nullptr && l.l_pidUVMap->value != IDENT()) {
      ulLayers |= 1UL << i;
    }
  }
  return ulLayers;
}

// The layer count the programs take: at least two (a missing second
// layer is the default texture under an empty mask).
INDEX ProgramLayerCount(ULONG ulLayers) {
  if (!(ulLayers & 0x4)) return 2;
  if (!(ulLayers & 0x8)) return 3;
  if (!(ulLayers & 0x10)) return 4;
  return 5;
}

}  // namespace

INDEX CMultiLayerShader::Render(CShaderArgs *psa, ULONG ulFlags) {
  CMultiLayerShaderArgs *pma = dynamic_cast<CMultiLayerShaderArgs *>(psa);
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pma == nullptr || pgd == nullptr) return 0;
  CMultiLayerShaderArgs &sa = *pma;
  sa.Validate();
  static const IDENT idScope("MultiLayer"), idPasses("Passes");
  CProfileScope ps;
  if (prfIsProfilingActive()) ps.Begin(idScope);
  shaSetSurfaceStates(GFU_BT_OPAQUE, -1.0f, FALSE, GFX_LESS_EQUAL);
  if (!shaIsStreamSet(SHA_TANGENT)) shaReportShaderProblem("MultiLayer shader", "Tangent map has to be set", nullptr);

  const BOOL bBaking = (ulFlags & PRJ_RENDER_BAKING) != 0;
  const BOOL bLit = (ulFlags & PRJ_RENDER_ANY_LIGHTS) != 0;
  const BOOL bMapped = (ulFlags & PRJ_RENDER_MAPPED_TEXTURES) != 0;
  if (bBaking && prjIsEmptyBake(ulFlags)) return 0;

  // The layers must run from layer 1 without a gap, and more than one needs
  // the mask. Flags that switch textures off leave no layer: the defaults
  // draw then.
  CTexture *ptxMask = shaResolveTextureRef(sa.sp_ptxMask.value);
  const BOOL bMask = ptxMask != nullptr && sa.sp_idMaskUVMap.value != IDENT();
  const ULONG ulLayers = UsedLayers(sa, bMapped);
  const BOOL bRun = (ulLayers & (ulLayers + 1)) == 0;
  if (bMapped && (ulLayers == 0 || !bRun || (ulLayers > 1 && !bMask))) {
    shaResetSurfaceStates();
    return -1;
  }

  // The software device has no programs: the first layer, unlit.
  if (gfx_gaCurrentAPI != GFX_API_OGL) {
    if (gfx_gaCurrentAPI == GFX_API_NULL || bBaking) return 0;
    CTexture *ptx = bMapped ? shaResolveTextureRef(sa.sp_ptxLayer1.value) : nullptr;
    const INDEX ctDraws = prjDrawWithoutPrograms(ptx, sa.sp_idLayer1UVMap.value);
    shaResetSurfaceStates();
    return ctDraws;
  }

  pgd->ResetInstancing();
  pgd->ResetStreams(0xFFFF);
  shaBindStream(9, SHA_NORMAL);
  shaBindStream(10, SHA_TANGENT);

  FLOAT afVertex[ML_VERTEX_REGISTERS * 4] = {}, afPixel[ML_PIXEL_REGISTERS * 4] = {};
  auto VS = [&](INDEX i) { return afVertex + i * 4; };
  auto PS = [&](INDEX i) { return afPixel + i * 4; };
  auto Set4 = [](FLOAT *pf, FLOAT f0, FLOAT f1, FLOAT f2, FLOAT f3) {
    pf[0] = f0;
    pf[1] = f1;
    pf[2] = f2;
    pf[3] = f3;
  };

  Matrix44f mSavedProjection;
  BOOL bFogged = FALSE;
  if (!bBaking) {
    shaBindStream(0, SHA_POSITION);
    const Vector2f vScreen = shaBindFastLightBuffer(8, GFU_BT_OPAQUE, bLit);
    PS(0)[0] = vScreen.x;
    PS(0)[1] = vScreen.y;
    memcpy(VS(0), &pgd->GetObjectToClipMatrix().m00, 16 * sizeof(FLOAT));
    bFogged = shaGetFogConstants(PS(12));
    shaGetHazeConstants(PS(16));
    // Only a real fast-light buffer enters the ambient light; the stand-in
    // texture would scale it.
    const CViewRenCmd &vrc = renGetCurrentView();
    PS(0)[3] = bLit && vrc.vrc_iFastLightTexture != 0 && vrc.vrc_eRenderingMode != RSM_FULLBRIGHT ? 1.0f : 0.0f;
  } else {
    if (!prjBeginShadowBake("MultiLayer shader", sa, 11, mSavedProjection)) {
      shaResetSurfaceStates();
      return -1;
    }
    memcpy(VS(0), &pgd->gd_mAdjustedProjection.m00, 16 * sizeof(FLOAT));
  }
  memcpy(VS(4), &pgd->gd_mObject.m00, 12 * sizeof(FLOAT));

  shaBindStandardTexture(0, ptxMask, sa.sp_idMaskUVMap.value, FALSE, GFX_ROLE_MASK, 1);
  shaGetPlanarMapping(sa.sp_idMaskUVMap.value, VS(20));

  // The layers: diffuse on samplers 3-7 and inputs 4-8, normal maps on
  // samplers 9-13.
  for (INDEX i = 0; i < PRJ_MULTILAYER_LAYERS; i++) {
    const CMultiLayerShaderArgs::SLayer l = sa.GetLayer(i);
    const BOOL bUsed = (ulLayers >> i) & 1;
    shaBindStandardTexture(3 + i, bUsed ? l.l_ptxDiffuse->value.Get() : nullptr, l.l_pidUVMap->value, FALSE,
                           GFX_ROLE_DIFFUSE, 4 + i);
    if (bUsed) {
      Set4(VS(10 + i), l.l_pfStretchU->value, l.l_pfStretchV->value, l.l_pfOffsetU->value, l.l_pfOffsetV->value);
    } else {
      Set4(VS(10 + i), 1, 1, 0, 0);
    }
    shaGetPlanarMapping(l.l_pidUVMap->value, VS(15 + i));
    if (l.l_pfBumpSize != nullptr) VS(22)[i] = l.l_pfBumpSize->value;
    CTexture *ptxNormal = shaResolveTextureRef(l.l_ptxNormal->value);
    if (ptxNormal != nullptr) {
      shaSetTexture(9 + i, ptxNormal, FALSE, gfxGetDefaultTexture(GFX_ROLE_NORMALMAP));
    } else {
      shaBindStandardDefault(9 + i, GFX_ROLE_NORMALMAP);
    }
  }

  CTexture *ptxLight = (ulFlags & PRJ_RENDER_LIGHT_MAPS) ? shaResolveTextureRef(sa.sp_ptxLight.value) : nullptr;
  const BOOL bLightMap = shaBindStandardTexture(1, ptxLight, sa.sp_idLightUVMap.value, FALSE, GFX_ROLE_LIGHTMAP, 2);
  const Vector4f vLightMapping = bLightMap ? ptxLight->GetUVMapping() : Vector4f(1, 1, 0, 0);
  Set4(VS(9), vLightMapping.x, vLightMapping.y, vLightMapping.z, vLightMapping.w);

  CTexture *ptxShade = bMapped ? shaResolveTextureRef(sa.sp_ptxShade.value) : nullptr;
  if (prjBindShadeTexture(2, ptxShade, sa.sp_idShadeUVMap.value, FALSE, 3)) {
    shaMakeUVTransform(sa.sp_fShadeRotation.value, 0.5f, 0.5f, sa.sp_fShadeStretchU.value, sa.sp_fShadeStretchV.value,
                       sa.sp_fShadeOffsetU.value, sa.sp_fShadeOffsetV.value, VS(7));
  } else {
    Set4(VS(7), 1, 0, 0, 0);
    Set4(VS(8), 0, 1, 0, 0);
  }
  shaGetPlanarMapping(sa.sp_idShadeUVMap.value, VS(21));

  // Ambient light and the pixel constants of every pass.
  PS(0)[2] = 1.0f;
  if (bLit) {
    shaPrepareObjectLights(!bLightMap);
    PS(0)[2] = shaGetAmbientMultiplier();
  }
  shaGetShadowFilterConstants(PS(32));
  const Vector3f &vViewer = pgd->gd_vViewPosition;
  Set4(PS(1), vViewer.x, vViewer.y, vViewer.z, 1.0f);
  Set4(PS(2), sa.sp_fDetailPower.value, sa.sp_fLayer1BumpBias.value, shaGetHDROutputScale(GFU_BT_OPAQUE), 0.0f);
  Set4(PS(3), sa.sp_fLayer2BumpBias.value, sa.sp_fLayer3BumpBias.value, sa.sp_fLayer4BumpBias.value,
       sa.sp_fLayer5BumpBias.value);
  Set4(PS(4), (FLOAT)sa.sp_slFadeRatio.value / 100.0f, sa.sp_fLayer1MaxDist.value, 0.0f, 0.0f);
  Set4(PS(5), sa.sp_fLayer2MaxDist.value, sa.sp_fLayer3MaxDist.value, sa.sp_fLayer4MaxDist.value,
       sa.sp_fLayer5MaxDist.value);

  const INDEX ctLayers = ProgramLayerCount(ulLayers);
  INDEX iCode = SHA_LIGHT_AMBIENT;
  BOOL bLightPasses = bLit;
  if (bLit && sha_bCombineLightPasses) {
    const INDEX iLight = shaSetupNextLight(14, PS(29), PS(33), ulFlags);
    iCode |= iLight;
    bLightPasses = iLight != 0;
  }
  // Shared-exponent texels of a bake cannot take added light.
  if (!prjBakeTakesLightPasses(ulFlags)) bLightPasses = FALSE;

  const SMultiLayerShaderPrograms &msp = prj_mspMultiLayerPrograms;
  const INDEX iVertexProgram = msp.msp_aiVertex[prjMultiLayerVertexIndex(ctLayers, bBaking)];
  const INDEX iPixelProgram = msp.msp_aiPixel[prjMultiLayerPixelIndex(ctLayers, iCode, bBaking)];
  INDEX ctDraws = -1;
  if (shaCanDrawWithPrograms(iVertexProgram, iPixelProgram)) {
    const BOOL abPixel[3] = {(ulFlags & PRJ_RENDER_BAKE_RGBE) != 0, (ulFlags & PRJ_RENDER_BAKE_GAMMA) != 0, bFogged};
    pgd->SetProgram(GFX_VERTEX_PROG, iVertexProgram);
    pgd->SetProgram(GFX_PIXEL_PROG, iPixelProgram);
    pgd->SetVertexProgramConstantsF(0, ML_VERTEX_REGISTERS, afVertex);
    pgd->SetPixelProgramConstantsF(0, ML_PIXEL_REGISTERS, afPixel);
    pgd->SetPixelProgramConstantsB(0, 3, abPixel);
    ctDraws = shaDrawSurface();
    // The light passes of a bake stay in the baking set, so that fog, haze
    // and the frame's HDR scale never enter a light map.
    if (bLightPasses) {
      ctDraws += prjDrawLightPasses(msp.msp_aiPixel, prjMultiLayerPixelIndex(ctLayers, 0, bBaking), iVertexProgram,
                                    afPixel, ML_PIXEL_REGISTERS, abPixel, ulFlags);
    }
  }

  shaResetSurfaceStates();
  if (bBaking) pgd->SetProjection(mSavedProjection);
  if (prfIsProfilingActive() && ctDraws > 0) prfAddToScope(idPasses, (FLOAT)ctDraws);
  return ctDraws;
}
