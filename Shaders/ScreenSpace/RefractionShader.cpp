/*
 * Draws a surface that bends the picture behind it. Render measures how much of the draw port the
 * object covers, copies that area into a texture, binds it with the bump map, mask and scene
 * depth, fills the shader constants and draws. The copy has to come before the draw, so that it
 * holds the frame without this surface. The binding helper for the bumps writes its mapping into
 * the vertex register array that Render owns and uploads once it is complete. GetShaderState
 * describes the same arguments to the engine without drawing.
 */
#include "Shaders/ScreenSpace/RefractionShader.h"
#include "Shaders/ScreenSpace/ScreenCopy.h"
#include "Engine/Core/Profiler/Profiler.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Shader/Args/ShaderCommonParams.h"
#include "Engine/Graphics/Shader/Common/SurfaceStates.h"
#include "Engine/Graphics/Shader/Common/TextureBindings.h"
#include "Engine/Graphics/Shader/Common/UVMapping.h"
#include "Engine/Graphics/Shader/Render/DrawState.h"
#include "Engine/Graphics/Shader/Render/ProgramReadiness.h"
#include "Engine/Graphics/Shader/Render/SceneDepthConstants.h"
#include "Engine/Graphics/Shader/Render/ShaderTextures.h"
#include "Engine/Graphics/Shader/ShaderState.h"
#include "Engine/Graphics/Startup/GfxStartup.h"
#include "Engine/Rendering/Canvas.h"
#include <algorithm>
#include <cmath>

// The registers of "Shaders/RefractionShader.vsh" and ".psh".
#define REFRACTION_VS_REGISTERS 12
// The matrix here takes registers 0 to 3, object-to-view takes 7 to 9 and the bump mapping 10 and
// 11, which makes the 12 registers Render uploads. The bones start at 40, so that upload does not
// overwrite them.
#define REFRACTION_VS_OBJ_TO_CLIP 0
#define REFRACTION_VS_OBJ_TO_VIEW 7
#define REFRACTION_VS_BUMP_MAPPING 10
#define REFRACTION_VS_BONES 40
#define REFRACTION_PS_REGISTERS 4
#define REFRACTION_PS_BUMPS_RATIO 0
#define REFRACTION_PS_SCREEN_MAPPING 1
#define REFRACTION_PS_EDGE_SOFTNESS 2
#define REFRACTION_PS_DEPTH_SIZE 3

// Registers the skinning vertex program keeps for itself before the bones.
#define REFRACTION_RESERVED_REGISTERS 41
// The screen copy's texture sides stay within this.
#define REFRACTION_MAX_TEXTURE_SIDE 2048

CRefractionShader::CRefractionShader() { sh_psapPrototype = shaObtainArgsPrototype<CRefractionShaderArgs>(); }

CDataType *CRefractionShader::mdGetDataType(void) const { return mdTypeOf<CRefractionShader>(); }

FLOAT shaRefractionAreaFactor(PIX pixWidth, PIX pixHeight) {
  // Widening to SQUAD before the multiplication keeps large sizes from overflowing. A 100 x 100
  // area gives (10000 - 1024) / 16384, about 0.55. The result has no lower limit: an empty area
  // gives -0.0625, so callers must treat values of zero or less as no effect.
  const FLOAT fArea = (FLOAT)((SQUAD)pixWidth * pixHeight);
  return std::min(1.0f, (fArea - 1024.0f) / 16384.0f);
}

Vector3f shaRefractionEdgeSoftness(FLOAT fSoftness) {
  // Softness 0 gives scale 0 and bias 1; softness 10 gives scale 0.5 and bias 2. At 20 the bias
  // would divide by zero, so the input must already be limited.
  const FLOAT fScale = fSoftness / 20.0f;
  return Vector3f(fSoftness, 1.0f / (1.0f - fScale), fScale);
}

void CRefractionShader::GetShaderState(CShaderArgs *psaArgs, SShaderState *pss, INDEX iKind) {
  CRefractionShaderArgs *prsa = dynamic_cast<CRefractionShaderArgs *>(psaArgs);
  // Arguments of another class leave the state untouched.
  if (pss == nullptr || prsa == nullptr) return;
  pss->iMaxBones = shaBoneLimitBeside(REFRACTION_RESERVED_REGISTERS);
  pss->bOpaque = FALSE;
  pss->bDoubleSided = prsa->sp_bDoubleSided.value;
  pss->bFullBright = TRUE;
  pss->bInstancing = FALSE;
  pss->bOccluding = FALSE;
  pss->fAlphaThreshold = -1.0f;
  pss->eBlendType = GFU_BT_TRANSLUCENT;
  pss->eDepthCompare = GFX_LESS_EQUAL;
  pss->ClearTexture();
  // Each call reports at most one texture, chosen by kind. Any other kind keeps the cleared
  // texture and gets a stretch of zero.
  if (iKind == TMM_NORMALMAP) {
    shaReportStateTexture(pss, prsa->sp_ptxBumpMap, prsa->sp_idBumpUVMap, prsa->sp_fBumpStretchU,
                          prsa->sp_fBumpStretchV, prsa->sp_fBumpOffsetU, prsa->sp_fBumpOffsetV);
  } else if (iKind == TMM_BLENDMASK) {
    // The mask has no stretch or offset arguments, so it is reported with stretch 1 and offset 0.
    // This agrees with RefractionBindMask, which sets up no transform for it.
    const CShaderArgValFLOAT savOne(1.0f), savZero(0.0f);
    shaReportStateTexture(pss, prsa->sp_ptxMaskMap, prsa->sp_idMaskUVMap, savOne, savOne, savZero, savZero);
  } else {
    pss->fStretchU = pss->fStretchV = 0.0f;
  }
}

namespace {

// A default texture on a sampler, bilinear without mip-maps, repeated.
void RefractionBindDefault(INDEX iSampler, INDEX iDefault) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  pgd->SetTexture(iSampler, gfx_aiDefaultTextures[iDefault], FALSE);
  pgd->SetTextureFiltering(iSampler, GFX_BILINEAR, 1, 0.0f);
  pgd->SetTextureWrapping(iSampler, GFX_REPEAT, GFX_REPEAT, GFX_REPEAT);
}

// The bump map on sampler 1 and its coordinates on input 2, or the flat
// normal map and the identity mapping; FALSE in the second case.
BOOL RefractionBindBumps(CRefractionShaderArgs &rsa, FLOAT fBumpPower, FLOAT afVertex[]) {
  FLOAT *afMapping = afVertex + REFRACTION_VS_BUMP_MAPPING * 4;
  CTexture *ptxBump = shaResolveTextureRef(rsa.sp_ptxBumpMap.value);
  // The power already includes area and fade, so a small or fading object drops its bump map too.
  // Strength 0.001 at area factor 0.3 and fade 1 gives 0.001 * 0.3 * 0.25 = 0.000075, which is
  // below the limit.
  if (std::fabs(fBumpPower) > 0.0001f && ptxBump != nullptr && rsa.sp_idBumpUVMap.value != IDENT()) {
    shaSetTexture(1, ptxBump, FALSE, gfx_aiDefaultTextures[GFX_TEX_FLAT_NORMAL]);
    shaBindStream(2, shaFindMapChannel(rsa.sp_idBumpUVMap.value));
    shaMakeUVTransform(rsa.sp_fBumpRotation.value, 0.5f, 0.5f, rsa.sp_fBumpStretchU.value, rsa.sp_fBumpStretchV.value,
                       rsa.sp_fBumpOffsetU.value, rsa.sp_fBumpOffsetV.value, afMapping);
    return TRUE;
  }
  RefractionBindDefault(1, GFX_TEX_FLAT_NORMAL);
  // These two registers are the rows of the mapping: U is taken from the first coordinate and V
  // from the second, unchanged.
  shaSetScreenSpaceRegister(afVertex, REFRACTION_VS_BUMP_MAPPING, 1, 0, 0, 0);
  shaSetScreenSpaceRegister(afVertex, REFRACTION_VS_BUMP_MAPPING + 1, 0, 1, 0, 0);
  return FALSE;
}

// The mask on sampler 2 and its coordinates on input 5, or white.
void RefractionBindMask(CRefractionShaderArgs &rsa) {
  CTexture *ptxMask = shaResolveTextureRef(rsa.sp_ptxMaskMap.value);
  // A mask texture without a UV map name counts as no mask, since there would be no coordinates to
  // read it with.
  if (ptxMask != nullptr && rsa.sp_idMaskUVMap.value != IDENT()) {
    shaSetTexture(2, ptxMask, FALSE, gfx_aiDefaultTextures[GFX_TEX_DEFAULT]);
    shaBindStream(5, shaFindMapChannel(rsa.sp_idMaskUVMap.value));
    return;
  }
  RefractionBindDefault(2, GFX_TEX_DEFAULT);
}

void RefractionBindSceneDepth(void) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  pgd->SetTexture(4, shaGetSceneDepthTexture(), FALSE);
  // Depth is read unfiltered: blending the values on both sides of an edge would give a distance
  // at which no surface lies.
  pgd->SetTextureFiltering(4, GFX_NEAREST, 1, 0.0f);
  pgd->SetTextureWrapping(4, GFX_CLAMP, GFX_CLAMP, GFX_CLAMP);
}

}  // namespace

INDEX CRefractionShader::Render(CShaderArgs *psaArgs, ULONG ulRenderFlags) {
  CRefractionShaderArgs *prsa = dynamic_cast<CRefractionShaderArgs *>(psaArgs);
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (!sha_bAllowRefractions || gfx_iPixelProgramVersion < 30 || (ulRenderFlags & 1) || prsa == nullptr) return 0;
  CDrawPort *pdp = pgd->gd_pdpCurrent;
  if (pdp == nullptr || pdp->dp_pcvCanvas == nullptr) return 0;
  CRefractionShaderArgs &rsa = *prsa;
  // This clamps the caller's arguments in place, and the constants below depend on it, above all
  // the edge softness.
  rsa.Validate();
  const FLOAT fFade = shaGetFadeFactor();
  if (fFade <= 0.0f) return 0;
  const SRefractionShaderPrograms &rsp = sha_rspRefractionPrograms;
  // Tested before the screen copy, so no area is copied for programs that cannot draw.
  if (!shaCanDrawWithPrograms(rsp.rsp_iVertex, rsp.rsp_iPixel)) return -1;
  static const IDENT idRefraction("Refraction");
  CProfileScope ps(idRefraction);

  const Box2l boxRect = shaProjectBoxToDrawPort(pdp, shaGetObjectBox(), shaGetObjectToClipAsSet());
  const PIX pixW = boxRect.x1 - boxRect.x0, pixH = boxRect.y1 - boxRect.y0;
  const FLOAT fArea = shaRefractionAreaFactor(pixW, pixH);
  // Passing this test means the rectangle has more than 1024 pixels, so the divisions by pixW and
  // pixH further down cannot meet a zero.
  if (!(fArea > 0.0f)) return 0;
  // With area factor and fade both at 1, the argument range -1..1 becomes an offset strength of
  // -0.25..0.25. Fading out shrinks the offsets, so the surface settles into the undistorted
  // picture.
  const FLOAT fDistortion = fArea * fFade * rsa.sp_fDistortion.value * 0.25f;
  FLOAT fBumpPower = fArea * fFade * rsa.sp_fBumpStrength.value * 0.25f;
  // The setting itself is corrected, not just a local copy. It is used as a right shift of the
  // sizes: 0 copies at full size, 1 at half and 2 at a quarter per side.
  sha_iRefractionMip = std::clamp<INDEX>(sha_iRefractionMip, 0, 2);
  SScreenCopy sc;
  if (!shaCopyScreenArea(pdp, boxRect, sha_iRefractionMip, REFRACTION_MAX_TEXTURE_SIDE, sc)) return 0;

  pgd->ResetStreams(0xFFFF);
  shaBindStream(0, SHA_POSITION);
  shaBindStream(1, SHA_NORMAL);
  FLOAT afVertex[REFRACTION_VS_REGISTERS * 4] = {};
  // The flat normal map's texels are not exactly flat (127 of 255): without
  // a bump map the bumps add nothing, so an undistorted surface stays clear.
  if (!RefractionBindBumps(rsa, fBumpPower, afVertex)) fBumpPower = 0.0f;
  RefractionBindMask(rsa);
  RefractionBindSceneDepth();
  // The screen copy last: a texture's first upload may take sampler 0 on
  // the GL device.
  pgd->SetTexture(0, sc.sc_iTexture, FALSE);
  pgd->SetTextureWrapping(0, GFX_CLAMP, GFX_CLAMP, GFX_CLAMP);
  pgd->SetTextureFiltering(0, GFX_BILINEAR, 1, 0.0f);

  pgd->SetProgram(GFX_VERTEX_PROG, rsp.rsp_iVertex);
  pgd->SetProgram(GFX_PIXEL_PROG, rsp.rsp_iPixel);
  BOOL abSkinning[1] = {FALSE};
  if (shaHasBonePalette()) {
    shaBindStream(3, SHA_INDICES);
    shaBindStream(4, SHA_WEIGHTS);
    shaUploadBonePalette(REFRACTION_VS_BONES);
    abSkinning[0] = TRUE;
  }
  // Sent for unskinned objects as well, because the device keeps constants between draws and a
  // TRUE from an earlier skinned object would otherwise stay in force.
  pgd->SetVertexProgramConstantsB(0, 1, abSkinning);
  shaFillScreenSpaceTransforms(rsa.sp_bFaceForward.value, afVertex + REFRACTION_VS_OBJ_TO_CLIP * 4, afVertex + REFRACTION_VS_OBJ_TO_VIEW * 4);

  FLOAT afPixel[REFRACTION_PS_REGISTERS * 4] = {};
  const Vector2f vRatio = shaGetScreenCopyRatio(sc);
  shaSetScreenSpaceRegister(afPixel, REFRACTION_PS_BUMPS_RATIO, fDistortion, fBumpPower, vRatio.x, vRatio.y);
  // The program reads raster positions on the canvas: the draw port's
  // place on it is part of the mapping.
  const FLOAT fLeft = (FLOAT)(boxRect.x0 + pdp->dp_slFullLeft), fTop = (FLOAT)(boxRect.y0 + pdp->dp_slFullTop);
  // For a rectangle 256 pixels wide whose left edge is at canvas x 64, the scale is 1 / 256 and
  // the offset 0.25. Raster x 192 scales to 0.75, and less the offset that is 0.5, the middle of
  // the rectangle.
  shaSetScreenSpaceRegister(afPixel, REFRACTION_PS_SCREEN_MAPPING, 1.0f / pixW, 1.0f / pixH, fLeft / pixW, fTop / pixH);
  const Vector3f vSoftness = shaRefractionEdgeSoftness(rsa.sp_fEdgeSoftness.value);
  shaSetScreenSpaceRegister(afPixel, REFRACTION_PS_EDGE_SOFTNESS, vSoftness.x, vSoftness.y, vSoftness.z, 0.0f);
  const SSceneDepthConstants sdc = shaGetSceneDepthConstants();
  shaSetScreenSpaceRegister(afPixel, REFRACTION_PS_DEPTH_SIZE, sdc.sdc_fInvWidth, sdc.sdc_fInvHeight,
                        sdc.sdc_fNear * sdc.sdc_fScale, sdc.sdc_fScale);
  pgd->SetVertexProgramConstantsF(0, REFRACTION_VS_REGISTERS, afVertex);
  pgd->SetPixelProgramConstantsF(0, REFRACTION_PS_REGISTERS, afPixel);

  pgd->EnableDepthTest();
  // The surface is tested against the scene but leaves no depth of its own, so it does not hide
  // what is drawn behind it later.
  pgd->DisableDepthWrite();
  pgd->DisableAlphaTest(FALSE);
  pgd->SetBlendType(GFU_BT_TRANSLUCENT);
  if (rsa.sp_bDoubleSided.value) pgd->SetCullFace(GFX_NONE);
  shaDrawPrimitives();
  // Culling returns to back faces after every draw, so GFX_NONE from a double-sided surface does
  // not carry over. Single-sided surfaces set no mode above and rely on GFX_BACK being in force
  // already.
  pgd->SetCullFace(GFX_BACK);
  return 1;
}
