// The vegetation shader's colour drawing: the first pass with the ambient
// light of both leaf sides (and the first dynamic light when passes are
// combined), one additive pass per further light, or one pass lit by the
// world's sun when the object has no lights at all; and the bake of the
// diffuse texture into the "Shadow" UV layout.

#include "Game/Project/Shaders/Vegetation/VegetationShader.h"
#include "Game/Project/Shaders/Vegetation/VegetationShaderArgs.h"
#include "Game/Project/Shaders/Vegetation/VegetationShaderDraw.h"
#include "Game/Project/Shaders/FastLightUse.h"
#include "Game/Project/Shaders/LightPassStates.h"
#include "Shaders/Standard/StandardShader.h"
#include "Shaders/Standard/StandardShaderTextures.h"
#include "Game/Project/Shaders/ShaderRegisters.h"
#include "Engine/Core/Profiler/Profiler.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Shader/Common/DistanceFade.h"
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
#include "Engine/Rendering/Lights/WorldSun.h"
#include "Engine/Rendering/RenCmds/Frame/ViewRenCmd.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include <cstring>

namespace {

// Cuts one byte out of a packed colour and scales it to 0..1: shift 16 of 0xFF3F3F3F gives 63 /
// 255, about 0.247.
FLOAT ColorChannel(COLOR col, INDEX iShift) { return ((col >> iShift) & 0xFF) / 255.0f; }

// Diffuse, translucency and normal map on samplers 0 to 2 with the UV map
// on input 1; without a UV map every sampler takes its default.
void BindVegetationTextures(CVegetationShaderArgs &vsa) {
  const IDENT &idUVMap = vsa.sp_idUVMap.value;
  const BOOL bMapped = idUVMap != IDENT();
  if (bMapped) shaBindStream(1, shaFindMapChannel(idUVMap));
  CTexture *ptxDiffuse = bMapped ? shaResolveTextureRef(vsa.sp_ptxDiffuse.value) : nullptr;
  shaBindStandardTexture(0, ptxDiffuse, idUVMap, TRUE, GFX_ROLE_DIFFUSE, -1);
  CTexture *ptxTranslucency = bMapped ? shaResolveTextureRef(vsa.sp_ptxTranslucency.value) : nullptr;
  shaBindStandardTexture(1, ptxTranslucency, idUVMap, FALSE, GFX_ROLE_DIFFUSE, -1);
  // At a strength of almost nothing the normal map is left out, and sampler 2 takes its default as
  // if none were set.
  const BOOL bBump = vsa.sp_fBumpStrength.value > 0.001f;
  CTexture *ptxNormal = bMapped && bBump ? shaResolveTextureRef(vsa.sp_ptxNormal.value) : nullptr;
  shaBindStandardTexture(2, ptxNormal, idUVMap, FALSE, GFX_ROLE_NORMALMAP, -1);
}

// Fills the pixel constants that stay the same through all passes of a draw; the sun, light and
// shadow registers are left to the passes. It also binds the fast-light buffer to sampler 3. The
// blend type and colour come as parameters because the distance fade has worked on Render's
// copies, not on the arguments.
void FillPixelConstants(CVegetationShaderArgs &vsa, SVegetationDraw &vd, GfuBlendType gbt, COLOR colDiffuse,
                        BOOL bLit) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  const CViewRenCmd &vrc = renGetCurrentView();
  const BOOL bFullBrightMode = vrc.vrc_eRenderingMode == RSM_FULLBRIGHT;
  const COLOR colTrans = vsa.sp_colLeavesTranslucency.value;
  // Shifts in the register's order: red, green, blue, alpha.
  static const INDEX aiShifts[4] = {16, 8, 0, 24};
  FLOAT afTrans[4];
  for (INDEX i = 0; i < 4; i++) {
    const FLOAT f = ColorChannel(colTrans, aiShifts[i]);
    // Squaring darkens the middle tones: the default grey 63 goes from 0.247 to about 0.061, while
    // 0 and 1 stay. Alpha is squared too.
    afTrans[i] = f * f;
  }
  prjSetRegister(vd.PS(VEGETATION_PS_TRANSLUCENCY), afTrans[0], afTrans[1], afTrans[2], afTrans[3]);
  const COLOR colSpec = vsa.sp_colSpecularity.value;
  // Switches the highlight off by blacking out its colour; the power is sent all the same. It
  // takes the fourth place in the register, so the colour's alpha is not sent.
  const FLOAT fSpec = (sha_bNoSpecularity || bFullBrightMode) ? 0.0f : 1.0f;
  prjSetRegister(vd.PS(VEGETATION_PS_SPECULARITY), ColorChannel(colSpec, 16) * fSpec,
                           ColorChannel(colSpec, 8) * fSpec, ColorChannel(colSpec, 0) * fSpec,
                           vsa.sp_fSpecularityPower.value);
  prjSetRegister(vd.PS(VEGETATION_PS_BUMP), vsa.sp_fBumpStrength.value, 0, 0, 0);
  const Vector3f &vViewer = pgd->gd_vViewPosition;
  prjSetRegister(vd.PS(VEGETATION_PS_VIEWER), vViewer.x, vViewer.y, vViewer.z, 1.0f);
  prjSetRegister(vd.PS(VEGETATION_PS_DIFFUSE), ColorChannel(colDiffuse, 16), ColorChannel(colDiffuse, 8),
                           ColorChannel(colDiffuse, 0), ColorChannel(colDiffuse, 24));
  // The fast-light buffer; its sample counts only when the frame has one,
  // so the stand-in neither darkens nor brightens the leaves.
  const BOOL bFastLit = bLit && !vsa.sp_bNoFastLights.value;
  const Vector2f vScreen = shaBindFastLightBuffer(3, gbt, bFastLit);
  prjSetRegister(vd.PS(VEGETATION_PS_SCREEN), vScreen.x, vScreen.y, shaGetHDROutputScale(gbt),
                           prjUsesFastLightBuffer(gbt, bFastLit) ? 1.0f : 0.0f);
  // Only the third flag is ever set; the first two keep the FALSE they start with.
  vd.vd_abPixel[2] = shaGetFogConstants(vd.PS(VEGETATION_PS_FOG));
  shaGetHazeConstants(vd.PS(VEGETATION_PS_HAZE));
  shaGetShadowFilterConstants(vd.PS(VEGETATION_PS_SHADOW_FACTORS));
}

// The direction and colour of the pass's light for the back-lit leaves.
void CopyLightToVertexConstants(SVegetationDraw &vd) {
  // Of the light's registers, the first holds the colour and the third, floats 8 to 10, the
  // direction. They must have been filled by shaSetupNextLight before this runs.
  const FLOAT *afLight = vd.PS(VEGETATION_PS_LIGHT);
  prjSetRegister(vd.VS(VEGETATION_VS_LIGHT_DIR), afLight[8], afLight[9], afLight[10], 0.0f);
  prjSetRegister(vd.VS(VEGETATION_VS_LIGHT_COLOR), afLight[0], afLight[1], afLight[2], 0.0f);
}

// Binds the pass's programs, uploads the constants and draws; -1 when the
// programs cannot draw.
INDEX DrawPass(SVegetationDraw &vd, INDEX iVertexProgram, INDEX iPixelProgram) {
  // The -1 lets DrawWithPrograms tell a pass that could not draw from one that drew nothing, and
  // skip the light passes after it.
  if (!shaCanDrawWithPrograms(iVertexProgram, iPixelProgram)) return -1;
  CGfxDevice *pgd = gfx_pGfxDevice;
  pgd->SetProgram(GFX_VERTEX_PROG, iVertexProgram);
  pgd->SetProgram(GFX_PIXEL_PROG, iPixelProgram);
  // The whole set goes up for every pass, since the light registers change from one pass to the
  // next. The array is longer than this count; the registers past it are uploaded only by the
  // bake.
  pgd->SetVertexProgramConstantsF(0, VEGETATION_VS_REGISTERS, vd.vd_afVertex);
  pgd->SetPixelProgramConstantsF(0, VEGETATION_PS_REGISTERS, vd.vd_afPixel);
  pgd->SetPixelProgramConstantsB(0, 3, vd.vd_abPixel);
  return shaDrawSurface();
}

// The additive passes of the lights left.
INDEX DrawLightPasses(SVegetationDraw &vd, INDEX iVertexProgram, ULONG ulFlags) {
  prjBeginAdditiveLightPasses();
  INDEX ctDraws = 0;
  for (;;) {
    // Each call overwrites the light and shadow registers with those of the next light, while the
    // rest of vd carries over from the first pass. Code 0 means that no light is left.
    const INDEX iCode = shaSetupNextLight(VEGETATION_FIRST_LIGHT_SAMPLER, vd.PS(VEGETATION_PS_LIGHT),
                                          vd.PS(VEGETATION_PS_SHADOW), ulFlags);
    if (iCode == 0) break;
    CopyLightToVertexConstants(vd);
    // The code is used without the ambient bit, so the ambient light of the first pass is not
    // added again with each light.
    const INDEX ct = DrawPass(vd, iVertexProgram, prj_vspVegetationPrograms.vsp_aiPixel[iCode]);
    // A pass that cannot draw gives -1, which must not lower the count; the loop goes on with the
    // next light.
    if (ct > 0) ctDraws += ct;
  }
  return ctDraws;
}

// Lit by the world's sun: an object without any light of its own.
INDEX DrawWithoutDynamicLights(SVegetationDraw &vd, INDEX iVertexProgram) {
  Vector3f vSunDir, vSunColor;
  // The sun is taken at the viewer's position, not at the object's.
  renGetWorldSun(gfx_pGfxDevice->gd_vViewPosition, vSunDir, vSunColor);
  prjSetRegister(vd.PS(VEGETATION_PS_SUN_COLOR), vSunColor.x, vSunColor.y, vSunColor.z, 0.0f);
  prjSetRegister(vd.PS(VEGETATION_PS_SUN_DIR), vSunDir.x, vSunDir.y, vSunDir.z, 0.0f);
  return DrawPass(vd, iVertexProgram, prj_vspVegetationPrograms.vsp_aiPixel[VEGETATION_PIXEL_NO_DYNAMIC_LIGHT]);
}

// Chooses between three ways of drawing: the world's sun for a lit object without lights, a single
// ambient pass for an unlit one, and otherwise an ambient pass followed by additive light passes.
// Returns the number of draws, or -1 when the first pass could not draw.
INDEX DrawWithPrograms(SVegetationDraw &vd, BOOL bInstanced, BOOL bLit, ULONG ulFlags) {
  const INDEX iVertexProgram = prj_vspVegetationPrograms.vsp_aiVertex[bInstanced ? 1 : 0];
  // An unlit draw gets -1 rather than 0, because 0 means lit but without lights and leads to the
  // sun below.
  const INDEX ctLights = bLit ? shaPrepareObjectLights(TRUE) : -1;
  // Unlit leaves too keep the ambient light; without it they would come out
  // black.
  shaGetAmbientCoefficients(vd.VS(VEGETATION_VS_SH));
  if (ctLights == 0) return DrawWithoutDynamicLights(vd, iVertexProgram);
  INDEX iCode = 0;
  BOOL bCombined = FALSE;
  if (bLit && sha_bCombineLightPasses) {
    bCombined = TRUE;
    // With combined passes the first light is taken here and drawn along with the ambient light,
    // which saves one additive pass.
    iCode = shaSetupNextLight(VEGETATION_FIRST_LIGHT_SAMPLER, vd.PS(VEGETATION_PS_LIGHT), vd.PS(VEGETATION_PS_SHADOW),
                              ulFlags);
    CopyLightToVertexConstants(vd);
  }
  // The code picks the light variant and the added bit its version with ambient light; with code 0
  // the pass is ambient only.
  INDEX ctDraws = DrawPass(vd, iVertexProgram, prj_vspVegetationPrograms.vsp_aiPixel[iCode | SHA_LIGHT_AMBIENT]);
  // Light passes follow only if the first pass could draw and a light is still waiting. In
  // combined mode a code of 0 has already shown that there is none.
  if (ctDraws >= 0 && bLit && (!bCombined || iCode != 0) && shaGetCurrentLightKind() != 0) {
    ctDraws += DrawLightPasses(vd, iVertexProgram, ulFlags);
  }
  return ctDraws;
}

// The software device has no programs: the diffuse texture in the diffuse
// colour, unlit.
INDEX DrawWithoutPrograms(CVegetationShaderArgs &vsa, COLOR colDiffuse) {
  const IDENT &idUVMap = vsa.sp_idUVMap.value;
  CTexture *ptxDiffuse = idUVMap != IDENT() ? shaResolveTextureRef(vsa.sp_ptxDiffuse.value) : nullptr;
  // When no texture could be bound, the coordinate input gets -1 in place of a map channel.
  if (!shaBindStandardTexture(0, ptxDiffuse, idUVMap, TRUE, GFX_ROLE_DIFFUSE, GFU_SSI_TEX)) {
    shaBindStream(GFU_SSI_TEX, -1);
  }
  shaBindStream(GFU_SSI_POS, SHA_POSITION);
  const FLOAT afColor[4] = {ColorChannel(colDiffuse, 16), ColorChannel(colDiffuse, 8), ColorChannel(colDiffuse, 0),
                            ColorChannel(colDiffuse, 24)};
  return shaDrawSurfaceWithSimpleShader(FALSE, afColor);
}

// The diffuse texture drawn onto the mesh's place in the unit square of its
// "Shadow" UV map.
INDEX Bake(CVegetationShaderArgs &vsa, ULONG ulFlags) {
  // Bits 4 to 6 of the flags must hold 1: 0x10 goes on, while 0x20 gives 2 and draws nothing.
  if (((ulFlags >> 4) & 7) != 1) return 0;
  vsa.Validate();
  static const IDENT idShadow("Shadow");
  const INDEX iShadowChannel = shaFindMapChannel(idShadow);
  // Without the layout there is nowhere to draw.
  if (iShadowChannel < 0) return 0;
  CGfxDevice *pgd = gfx_pGfxDevice;
  const SVegetationShaderPrograms &vsp = prj_vspVegetationPrograms;
  if (!shaCanDrawWithPrograms(vsp.vsp_iBakeVertex, vsp.vsp_iBakePixel)) return -1;
  const Matrix44f mSavedProjection = pgd->gd_mProjection;
  // Stretches the unit square over the whole target: each coordinate becomes 2 * v - 1, so 0 goes
  // to -1, 0.5 to 0 and 1 to 1.
  pgd->SetProjection(Matrix44f(2, 0, 0, -1, 0, 2, 0, -1, 0, 0, 2, -1, 0, 0, 0, 1));
  SVegetationDraw vd;
  prjFillVegetationVertexConstants(vsa, vd, FALSE);
  // Read after SetProjection, so that it is the bake's mapping and not that of the view.
  memcpy(vd.VS(VEGETATION_VS_BAKE_PROJ), &pgd->gd_mAdjustedProjection.m00, sizeof(FLOAT) * 16);
  pgd->ResetStreams(0xFFFF);
  // The "Shadow" coordinates go to input 0, where the other passes bind the position, so a
  // triangle lands where its layout puts it.
  shaBindStream(0, iShadowChannel);
  const IDENT &idUVMap = vsa.sp_idUVMap.value;
  shaBindStandardTexture(0, shaResolveTextureRef(vsa.sp_ptxDiffuse.value), idUVMap, FALSE, GFX_ROLE_DIFFUSE, 1);
  pgd->SetProgram(GFX_VERTEX_PROG, vsp.vsp_iBakeVertex);
  pgd->SetProgram(GFX_PIXEL_PROG, vsp.vsp_iBakePixel);
  pgd->SetVertexProgramConstantsF(0, VEGETATION_VS_BAKE_REGISTERS, vd.vd_afVertex);
  const FLOAT fThreshold = vsa.sp_bAlphaTest.value ? vsa.sp_fAlphaThreshold.value : -1.0f;
  shaSetSurfaceStates(GFU_BT_OPAQUE, fThreshold, FALSE, GFX_LESS_EQUAL);
  // A triangle may be wound either way in the layout, so neither side is culled.
  pgd->SetCullFace(GFX_NONE);
  shaDrawSurface();
  // The early returns all come before SetProjection, so the caller's projection is restored
  // whenever it was replaced.
  pgd->SetProjection(mSavedProjection);
  shaResetSurfaceStates();
  return 1;
}

}  // namespace

// Draws one surface, or bakes it when the flags ask for that. Returns the number of draws, 0 when
// there is nothing to draw and -1 when the programs cannot draw.
INDEX CVegetationShader::Render(CShaderArgs *psaArgs, ULONG ulFlags) {
  CVegetationShaderArgs *pvsa = dynamic_cast<CVegetationShaderArgs *>(psaArgs);
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pvsa == nullptr || pgd == nullptr || gfx_gaCurrentAPI == GFX_API_NULL) return 0;
  CVegetationShaderArgs &vsa = *pvsa;
  // The bake leaves before the fade, the profile scope and the surface states below, and does its
  // own Validate and clean-up.
  if (ulFlags & SHA_RENDER_BAKING) return Bake(vsa, ulFlags);
  vsa.Validate();
  static const IDENT idScope("Vegetation"), idPasses("Passes");
  CProfileScope ps(idScope);
  // At least one of the flag bits 8 to 10 has to be set for lighting, and a full-bright surface is
  // unlit whatever they say.
  const BOOL bLit = (ulFlags & 0x700UL) != 0 && !vsa.sp_bFullBright.value;

  GfuBlendType gbt = vsa.sp_eBlendType.value;
  COLOR colDiffuse = vsa.sp_colDiffuse.value;
  // A threshold of -1 stands for no alpha test; Validate has brought real ones into 0..1.
  FLOAT fThreshold = vsa.sp_bAlphaTest.value ? vsa.sp_fAlphaThreshold.value : -1.0f;
  // Works on the local copies, so the arguments keep their values. A surface faded out entirely
  // returns before any state is set and leaves nothing to reset.
  if (shaApplyDistanceFade(gbt, colDiffuse, fThreshold) <= 0.0f) return 0;
  shaSetSurfaceStates(gbt, fThreshold, vsa.sp_bDoubleSided.value, vsa.sp_eDepthCompare.value);
  // Has to precede all the binding below, including the weight stream bound while the vertex
  // constants are filled.
  pgd->ResetStreams(0xFFFF);

  INDEX ctDraws;
  if (gfx_gaCurrentAPI != GFX_API_OGL) {
    ctDraws = DrawWithoutPrograms(vsa, colDiffuse);
  } else {
    const BOOL bInstanced = prjBindVegetationInstances();
    shaBindStream(0, SHA_POSITION);
    shaBindStream(2, SHA_NORMAL);
    shaBindStream(3, SHA_TANGENT);
    BindVegetationTextures(vsa);
    // Starts as all zeros, so registers that the chosen way of drawing does not fill, such as the
    // sun's or a light's, are sent as zero.
    SVegetationDraw vd;
    FillPixelConstants(vsa, vd, gbt, colDiffuse, bLit);
    prjFillVegetationVertexConstants(vsa, vd, bInstanced);
    ctDraws = DrawWithPrograms(vd, bInstanced, bLit, ulFlags);
  }
  // Both ways of drawing end here whatever they returned, so the surface states and instancing do
  // not carry over into the next surface.
  shaResetSurfaceStates();
  pgd->ResetInstancing();
  // Keeps -1 and 0 out of the profiler's count of passes.
  if (ctDraws > 0) prfAddToScope(idPasses, (FLOAT)ctDraws);
  return ctDraws;
}
