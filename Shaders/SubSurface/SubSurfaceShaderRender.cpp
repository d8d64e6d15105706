// The sub-surface shader's colour drawing: the first pass with the ambient
// light, then one additive pass per further dynamic light.

#include "Shaders/SubSurface/SubSurfaceShader.h"
#include "Shaders/SubSurface/SubSurfaceShaderArgs.h"
#include "Shaders/SubSurface/SubSurfaceShaderService.h"
#include "Shaders/DrawWithoutPrograms.h"
#include "Shaders/ProgramConstants.h"
#include "Shaders/Standard/StandardShaderTextures.h"
#include "Engine/Core/Profiler/Profiler.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Shader/Args/ShaderArgChecks.h"
#include "Engine/Graphics/Shader/Common/DistanceFade.h"
#include "Engine/Graphics/Shader/Common/FogConstants.h"
#include "Engine/Graphics/Shader/Common/LinearColor.h"
#include "Engine/Graphics/Shader/Common/ObjectLights.h"
#include "Engine/Graphics/Shader/Common/SurfaceStates.h"
#include "Engine/Graphics/Shader/Common/TextureBindings.h"
#include "Engine/Graphics/Shader/Common/UVMapping.h"
#include "Engine/Graphics/Shader/Render/DrawState.h"
#include "Engine/Graphics/Shader/Render/ProgramReadiness.h"
#include "Engine/Graphics/Shader/Render/SceneDepthConstants.h"
#include "Engine/Graphics/Shader/Render/ShaderTextures.h"
#include "Engine/Rendering/RenCmds/Frame/ViewRenCmd.h"
#include <algorithm>
#include <cstring>

// The registers of "Shaders/SubSurfaceShader.vsh" and ".psh".
#define SSR_VERTEX_REGISTERS 17
// DrawPass uploads this whole range, registers 0 to 49, so a block that grows past the end has to
// raise the count.
#define SSR_PIXEL_REGISTERS 50
// A register holds four floats. The base, normal and gloss mappings are eight floats and take two
// registers each (10 and 11, 12 and 13, 14 and 15); the detail mapping is four floats and fits
// register 16, the last of the 17.
#define SSR_VS_BASE_MAPPING 10
#define SSR_VS_NORMAL_MAPPING 12
#define SSR_VS_GLOSS_MAPPING 14
#define SSR_VS_DETAIL_MAPPING 16
// A block has room up to the next name: fog 12 to 15, haze 16 to 18, ambient 20 to 28, light 29 to
// 31, shadow 33 to 49. Moving one means moving the matching register in the pixel program.
#define SSR_PS_BASE 0
#define SSR_PS_SPECULAR 1
#define SSR_PS_REFLECTION 2
#define SSR_PS_SUB_FACE 3
#define SSR_PS_VIEWER 4
#define SSR_PS_FACTORS 5
#define SSR_PS_SCREEN 6
#define SSR_PS_FOG 12
#define SSR_PS_HAZE 16
#define SSR_PS_BUMP 19
#define SSR_PS_AMBIENT 20
#define SSR_PS_LIGHT 29
#define SSR_PS_SHADOW_FILTER 32
#define SSR_PS_SHADOW 33
// The first light's shadow buffer, and its projector on the next sampler.
#define SSR_LIGHT_SAMPLER 14

namespace {

// The constants of one draw, filled once and changed per light pass.
struct SSubSurfaceConstants : SShaderProgramConstants<SSR_VERTEX_REGISTERS, SSR_PIXEL_REGISTERS> {
  BOOL sc_bFogged = FALSE;
};

// A colour texture on its sampler with sRGB read; the white default when
// there is none. TRUE when the texture is there.
BOOL BindColorTexture(INDEX iSampler, CTexture *ptx) {
  if (ptx == nullptr) {
    shaBindStandardDefault(iSampler, GFX_ROLE_DIFFUSE);
    return FALSE;
  }
  shaSetTexture(iSampler, ptx, TRUE, gfxGetDefaultTexture(GFX_ROLE_DIFFUSE));
  return TRUE;
}

// Base and sub textures (one UV map), normal, detail and gloss maps with
// their mappings.
void BindTextures(CSubSurfaceShaderArgs &sa, SSubSurfaceConstants &sc) {
  // Both results are stored before they are tested. Calling the binder inside the condition would
  // skip the sub texture whenever the base one is there, and leave sampler 1 unset.
  const BOOL bBase = BindColorTexture(0, shaResolveTextureRef(sa.sp_ptxBase.value));
  const BOOL bHemo = BindColorTexture(1, shaResolveTextureRef(sa.sp_ptxHemo.value));
  if (bBase || bHemo) {
    shaBindStream(5, shaFindMapChannel(sa.sp_idTexUVMap.value));
    shaMakeSubSurfaceBaseMapping(sa, sc.VS(SSR_VS_BASE_MAPPING));
  } else {
    memcpy(sc.VS(SSR_VS_BASE_MAPPING), sha_afIdentityUVMapping, sizeof(sha_afIdentityUVMapping));
  }

  // A strength of 0.001 or less is treated as no map: 0.0005 gives a null texture, and the mapping
  // then follows what the binder returns.
  CTexture *ptxNormal = sa.sp_fBumpStrength.value > 0.001f ? shaResolveTextureRef(sa.sp_ptxNormal.value) : nullptr;
  if (shaBindStandardTexture(2, ptxNormal, sa.sp_idNormalUVMap.value, FALSE, GFX_ROLE_NORMALMAP, 6)) {
    shaMakeUVTransform(sa.sp_fNormRotation.value, 0.5f, 0.5f, sa.sp_fNormStretchU.value, sa.sp_fNormStretchV.value,
                       sa.sp_fNormOffsetU.value, sa.sp_fNormOffsetV.value, sc.VS(SSR_VS_NORMAL_MAPPING));
  } else {
    memcpy(sc.VS(SSR_VS_NORMAL_MAPPING), sha_afIdentityUVMapping, sizeof(sha_afIdentityUVMapping));
  }

  CTexture *ptxDetail = sa.sp_fDetStrength.value > 0.001f ? shaResolveTextureRef(sa.sp_ptxDetail.value) : nullptr;
  if (shaBindStandardTexture(3, ptxDetail, sa.sp_idDetailUVMap.value, FALSE, GFX_ROLE_NORMALMAP, 8)) {
    // Detail has no rotation, so stretch and offset go in as they are, and 1, 1, 0, 0 is its
    // identity.
    SSubSurfaceConstants::Set(sc.VS(SSR_VS_DETAIL_MAPPING), sa.sp_fDetStretchU.value, sa.sp_fDetStretchV.value,
                              sa.sp_fDetOffsetU.value, sa.sp_fDetOffsetV.value);
  } else {
    SSubSurfaceConstants::Set(sc.VS(SSR_VS_DETAIL_MAPPING), 1, 1, 0, 0);
  }

  if (shaBindStandardTexture(4, shaResolveTextureRef(sa.sp_ptxGloss.value), sa.sp_idGlossUVMap.value, FALSE,
                             GFX_ROLE_MASK, 7)) {
    shaMakeUVTransform(sa.sp_fGlosRotation.value, 0.5f, 0.5f, sa.sp_fGlosStretchU.value, sa.sp_fGlosStretchV.value,
                       sa.sp_fGlosOffsetU.value, sa.sp_fGlosOffsetV.value, sc.VS(SSR_VS_GLOSS_MAPPING));
  } else {
    memcpy(sc.VS(SSR_VS_GLOSS_MAPPING), sha_afIdentityUVMapping, sizeof(sha_afIdentityUVMapping));
  }
}

// The pixel constants every pass shares.
void FillPixelConstants(CSubSurfaceShaderArgs &sa, SSubSurfaceConstants &sc, GfuBlendType gbt, COLOR colBase,
                        const Vector2f &vScreen) {
  const CViewRenCmd &vrc = renGetCurrentView();
  const BOOL bLightMapsMode = vrc.vrc_eRenderingMode == RSM_LIGHTMAPS;
  Color3f vBase = shaLinearColor(colBase);
  if (bLightMapsMode) vBase = Color3f(1, 1, 1);
  // The colour is the one left after the distance fade, passed in by Render, not the stored
  // argument. Alpha is the top byte and is only scaled: 0x80FFFFFF gives 128 / 255, about 0.502.
  SSubSurfaceConstants::Set(sc.PS(SSR_PS_BASE), vBase.r, vBase.g, vBase.b, (colBase >> 24) / 255.0f);
  COLOR colSpecular = sa.sp_colSpecular.value;
  // The mask clears the colour and keeps the top byte: 0x40FFFFFF becomes 0x40000000.
  if (sha_bNoSpecularity || vrc.vrc_eRenderingMode == RSM_FULLBRIGHT) colSpecular &= 0xFF000000UL;
  const Color3f vSpecular = shaLinearColor(colSpecular);
  SSubSurfaceConstants::Set(sc.PS(SSR_PS_SPECULAR), vSpecular.r, vSpecular.g, vSpecular.b,
                            (colSpecular >> 24) / 255.0f);
  const Color3f &vRefl = sa.sp_vcolReflection.value;
  SSubSurfaceConstants::Set(sc.PS(SSR_PS_REFLECTION), vRefl.r, vRefl.g, vRefl.b, 0);
  const COLOR colHemo = bLightMapsMode ? 0xFFFFFFFFUL : sa.sp_colHemo.value;
  CGfxDevice *pgd = gfx_pGfxDevice;
  // One number carries two facts: 0 marks a full-bright surface, otherwise the sign tells the
  // winding of front faces.
  const FLOAT fFacing = sa.sp_bFullBright.value ? 0.0f : (pgd->gd_bFrontFaceCCW ? 1.0f : -1.0f);
  SSubSurfaceConstants::Set(sc.PS(SSR_PS_SUB_FACE), ((colHemo >> 16) & 0xFF) / 255.0f, ((colHemo >> 8) & 0xFF) / 255.0f,
                            (colHemo & 0xFF) / 255.0f, fFacing);
  const Vector3f &vViewer = vrc.vrc_vViewerPosition;
  SSubSurfaceConstants::Set(sc.PS(SSR_PS_VIEWER), vViewer.x, vViewer.y, vViewer.z, 1);
  const FLOAT fRoughness = sa.sp_fRoughness.value;
  // Roughness goes in squared, with a floor that keeps it above zero: 0.5 gives 0.25, while 0.01
  // gives 0.0001 and is raised to 0.001. The reflection roughness is scaled by a tenth, so its
  // default of 0.5 arrives as 0.05.
  SSubSurfaceConstants::Set(sc.PS(SSR_PS_FACTORS), shaGetHDROutputScale(gbt), sa.sp_fScattering.value,
                            sa.sp_fReflBumpAtt.value * 0.1f, std::clamp(fRoughness * fRoughness, 0.001f, 1.0f));
  // Where the binding gave a stand-in instead of the frame's fast-light
  // buffer, the program takes no illumination and no occlusion from it: a
  // full-bright surface then shows its colour, a lit one its lights alone.
  const BOOL bMultiplies = gbt == GFU_BT_SHADE || gbt == GFU_BT_MULTIPLY || gbt == GFU_BT_INVMULTIPLY;
  // The same test as in Render, where it steers the binding of the buffer. The two have to agree,
  // or the flag sent here would not match what was bound.
  const BOOL bFastLit = !sa.sp_bFullBright.value && !sa.sp_bNoFastLights.value;
  const BOOL bRealBuffer = bFastLit && !bMultiplies && vrc.vrc_iFastLightTexture != 0 &&
                           vrc.vrc_eRenderingMode != RSM_FULLBRIGHT;
  SSubSurfaceConstants::Set(sc.PS(SSR_PS_SCREEN), vScreen.x, vScreen.y, sa.sp_bFullBright.value ? 1.0f : 0.0f,
                            bRealBuffer ? 1.0f : 0.0f);
  SSubSurfaceConstants::Set(sc.PS(SSR_PS_BUMP), sa.sp_fBumpStrength.value, sa.sp_fDetStrength.value, 0, 0);
  if (!sa.sp_bFullBright.value) {
    // The lights are prepared before the ambient coefficients are fetched and before
    // DrawLightPasses asks for the next light. A full-bright surface skips both calls, and
    // DrawLightPasses sets up no light for it either.
    shaPrepareObjectLights(TRUE);
    shaGetAmbientCoefficients(sc.PS(SSR_PS_AMBIENT));
  }
  sc.sc_bFogged = shaGetFogConstants(sc.PS(SSR_PS_FOG));
  shaGetHazeConstants(sc.PS(SSR_PS_HAZE));
  shaGetShadowFilterConstants(sc.PS(SSR_PS_SHADOW_FILTER));
}

// One pass with the pixel program of the light code; -1 when the programs
// cannot draw.
INDEX DrawPass(SSubSurfaceConstants &sc, INDEX iCode) {
  const SSubSurfaceShaderPrograms &ssp = sha_sspSubSurfaceShader;
  // The mask keeps the index inside the table, which works only while the count is a power of two.
  const INDEX iPixel = ssp.ssp_aiPixelPrograms[iCode & (SHA_LIGHT_CODE_COUNT - 1)];
  if (!shaCanDrawWithPrograms(ssp.ssp_iVertexProgram, iPixel)) return -1;
  CGfxDevice *pgd = gfx_pGfxDevice;
  pgd->SetProgram(GFX_PIXEL_PROG, iPixel);
  // Uploaded again for each pass, because the light and shadow registers are refilled for the next
  // light in between.
  pgd->SetPixelProgramConstantsF(0, SSR_PIXEL_REGISTERS, sc.spc_afPixel);
  pgd->SetPixelProgramConstantsB(2, 1, &sc.sc_bFogged);
  return shaDrawSurface();
}

// The first pass (ambient, and the first light when passes are combined),
// then one additive pass per light left.
INDEX DrawLightPasses(CSubSurfaceShaderArgs &sa, SSubSurfaceConstants &sc, GfuBlendType gbt, ULONG ulFlags) {
  const BOOL bLit = !sa.sp_bFullBright.value;
  INDEX iCode = 0;
  BOOL bSearched = FALSE;
  // When passes are combined, the first light is set up before the ambient pass and its code is
  // merged in. A code of 0 means no light was found, and the pass is then ambient only.
  if (bLit && sha_bCombineLightPasses) {
    bSearched = TRUE;
    iCode = shaSetupNextLight(SSR_LIGHT_SAMPLER, sc.PS(SSR_PS_LIGHT), sc.PS(SSR_PS_SHADOW), ulFlags);
  }
  INDEX ctDraws = DrawPass(sc, iCode | SHA_LIGHT_AMBIENT);
  // Further passes are skipped when the first one failed, the surface is unlit, the search already
  // came up empty or the current light kind is 0. The -1 of a failed first pass goes back to the
  // caller as it is.
  if (ctDraws < 0 || !bLit || (bSearched && iCode == 0) || shaGetCurrentLightKind() == 0) return ctDraws;
  shaSetAddedLightPassStates(gbt);
  // With three lights and one draw per pass, combining gives 1 + 2 = 3 draws and not combining
  // gives 1 + 3 = 4.
  while ((iCode = shaSetupNextLight(SSR_LIGHT_SAMPLER, sc.PS(SSR_PS_LIGHT), sc.PS(SSR_PS_SHADOW), ulFlags)) != 0) {
    shaScissorToCurrentLight();
    const INDEX ct = DrawPass(sc, iCode);
    // A failed later pass returns -1; adding it would lower the count.
    if (ct > 0) ctDraws += ct;
  }
  shaEndLightScissor();
  return ctDraws;
}

}  // namespace

INDEX CSubSurfaceShader::Render(CShaderArgs *psa, ULONG ulFlags) {
  CSubSurfaceShaderArgs *pssa = dynamic_cast<CSubSurfaceShaderArgs *>(psa);
  CGfxDevice *pgd = gfx_pGfxDevice;
  if ((ulFlags & 1) || pssa == nullptr || pgd == nullptr || gfx_gaCurrentAPI == GFX_API_NULL) return 0;
  // Without programs 3.0 the GL device has nothing to draw with; the
  // software device draws with its own routine.
  if (gfx_gaCurrentAPI != GFX_API_SWR && gfx_iPixelProgramVersion < 30) return 0;
  CSubSurfaceShaderArgs &sa = *pssa;
  sa.Validate();
  static const IDENT idScope("SubSurface"), idPasses("Passes");
  CProfileScope ps(idScope);

  // Local copies: the fade works on these, so the stored arguments keep their values for the next
  // draw.
  GfuBlendType gbt = sa.sp_eBlendType.value;
  COLOR colBase = sa.sp_colBase.value;
  FLOAT fThreshold = sa.sp_bAlphaTest.value ? sa.sp_fAlphaThreshold.value : -1.0f;
  // Leaving here needs no reset, since the surface states are set only on the next line. From
  // there on, both device paths run through shaResetSurfaceStates at the end.
  if (shaApplyDistanceFade(gbt, colBase, fThreshold) <= 0.0f) return 0;
  shaSetSurfaceStates(gbt, fThreshold, sa.sp_bDoubleSided.value, sa.sp_eDepthCompare.value);

  INDEX ctDraws = 0;
  if (gfx_gaCurrentAPI == GFX_API_SWR) {
    // The base texture in the base colour, unlit.
    const FLOAT afColor[4] = {((colBase >> 16) & 0xFF) / 255.0f, ((colBase >> 8) & 0xFF) / 255.0f,
                              (colBase & 0xFF) / 255.0f, (colBase >> 24) / 255.0f};
    ctDraws = shaDrawTexturedWithoutPrograms(shaResolveTextureRef(sa.sp_ptxBase.value), sa.sp_idTexUVMap.value,
                                             afColor);
  } else {
    // A missing tangent stream is reported but does not stop the draw.
    if (!shaIsStreamSet(SHA_TANGENT)) shaReportShaderProblem("SubSurface shader", "Tangent map has to be set", nullptr);
    pgd->ResetStreams(0xFFFF);
    shaBindStream(0, SHA_POSITION);
    shaBindStream(1, SHA_NORMAL);
    shaBindStream(2, SHA_TANGENT);
    pgd->SetProgram(GFX_VERTEX_PROG, sha_sspSubSurfaceShader.ssp_iVertexProgram);

    SSubSurfaceConstants sc;
    BindTextures(sa, sc);
    const BOOL bFastLit = !sa.sp_bFullBright.value && !sa.sp_bNoFastLights.value;
    const Vector2f vScreen = shaBindFastLightBuffer(5, gbt, bFastLit);

    const BOOL bSkinned = shaBindSkinning(3, 4);
    shaPutObjectMatrices(sc.spc_afVertex);
    // This has to follow BindTextures and shaPutObjectMatrices, which both fill the vertex array.
    // One upload serves all passes, as the later ones change pixel constants only.
    pgd->SetVertexProgramConstantsF(0, SSR_VERTEX_REGISTERS, sc.spc_afVertex);
    pgd->SetVertexProgramConstantsB(0, 1, &bSkinned);

    FillPixelConstants(sa, sc, gbt, colBase, vScreen);
    ctDraws = DrawLightPasses(sa, sc, gbt, ulFlags);
  }
  shaResetSurfaceStates();
  // The count can be -1 here; it is kept out of the profiler but still returned to the caller.
  if (ctDraws > 0) prfAddToScope(idPasses, (FLOAT)ctDraws);
  return ctDraws;
}
