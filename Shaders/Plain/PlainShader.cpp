/*
 * Draws simple surfaces in a first pass with the ambient light, which may also carry the first
 * light, and then in additive passes for the lights left. Render gathers the work in one
 * SPlainDraw on its stack: BindStreams picks the vertex arrays and yields masks, the two Fill
 * functions write the registers, and DrawPass uploads them. The order matters, because the pixel
 * constants copy fog registers that the vertex step has filled and read the edge flag set before.
 * On the software API the same vertex registers are read back to make a single colour. Program
 * handles come from the global sha_pspPlainPrograms.
 */
#include "Shaders/Plain/PlainShader.h"
#include "Shaders/Plain/PlainShaderArgs.h"
#include "Engine/Base/Math/Algebra/Inverse.h"
#include "Engine/Base/Math/Algebra/Projection.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Core/Profiler/Profiler.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Startup/GfxStartup.h"
#include "Engine/Graphics/Shader/ShaderState.h"
#include "Engine/Graphics/Shader/Common/DistanceFade.h"
#include "Engine/Graphics/Shader/Common/FogConstants.h"
#include "Engine/Graphics/Shader/Common/LightCodes.h"
#include "Engine/Graphics/Shader/Common/ObjectLights.h"
#include "Engine/Graphics/Shader/Common/SurfaceStates.h"
#include "Engine/Graphics/Shader/Common/TextureBindings.h"
#include "Engine/Graphics/Shader/Common/UVMapping.h"
#include "Engine/Graphics/Shader/Render/DrawState.h"
#include "Engine/Graphics/Shader/Render/ProgramReadiness.h"
#include "Engine/Graphics/Shader/Render/SceneDepthConstants.h"
#include "Engine/Graphics/Shader/Render/SimpleSurfaceDrawing.h"
#include "Engine/Graphics/Shader/Render/ShaderTextures.h"
#include <cmath>
#include <cstring>

// The registers of the programs (see "Shaders/PlainShader.vsh" and ".psh").
#define PLAIN_REGISTERS 50
// Vertex and pixel names index two separate arrays, so equal numbers do not clash: register 29
// starts a matrix for the vertex program and the light for the pixel program. A matrix takes one
// register per row, so the three rows from 4 fill 4 to 6 and the next matrix starts at 7.
#define PLAIN_VS_OBJ_TO_ABS 4
#define PLAIN_VS_OBJ_TO_VIEW 7
#define PLAIN_VS_WIND 10
#define PLAIN_VS_STRETCH 11
#define PLAIN_VS_FOG 12
#define PLAIN_VS_HAZE 16
#define PLAIN_VS_ABS_TO_CLIP 19
#define PLAIN_VS_VIEWER 23
#define PLAIN_VS_AMBIENT 24
#define PLAIN_VS_DIFFUSE 25
#define PLAIN_VS_MAPPING 26
#define PLAIN_VS_MASKS 28
#define PLAIN_VS_VIEW_TO_ABS 29
#define PLAIN_PS_SCREEN_DEPTH 0
#define PLAIN_PS_CLIP_FACE 1
#define PLAIN_PS_LERP 2
#define PLAIN_PS_SOFTNESS 3
#define PLAIN_LIGHT 29
#define PLAIN_PS_SHADOW_FACTORS 32
// The shadow block runs to the last register: 33 + 17 copied in DrawPass = 50 = PLAIN_REGISTERS.
// Moving it up or enlarging it needs a larger PLAIN_REGISTERS as well.
#define PLAIN_SHADOW 33

// The shadow of the first light's buffer and its projector.
#define PLAIN_FIRST_LIGHT_SAMPLER 14

CDataType *CPlainShader::mdGetDataType(void) const { return mdTypeOf<CPlainShader>(); }

// The prototype ties the shader to CPlainShaderArgs; Render and GetShaderState do nothing for
// arguments of another class.
CPlainShader::CPlainShader() { sh_psapPrototype = shaObtainArgsPrototype<CPlainShaderArgs>(); }

BOOL shaPlainUsesEdgeSoftening(FLOAT fDepthSoftness, FLOAT fNearSoftness) {
  if (!sha_bEdgeSmoothing) return FALSE;
  // Either softness is enough: 0 and 0.5 give TRUE, while 0 and 0.0005 give FALSE and select the
  // pixel program without edge softening.
  return fDepthSoftness >= 0.001f || fNearSoftness >= 0.001f;
}

namespace {

// The constants of one draw, filled once and changed per pass.
struct SPlainDraw {
  // Four floats per register, so register 12 starts at float 48. Both arrays start as zeros
  // because DrawPass uploads all 50 registers, including those that nothing has filled.
  FLOAT pd_afVertex[PLAIN_REGISTERS * 4] = {};
  FLOAT pd_afPixel[PLAIN_REGISTERS * 4] = {};
  // Switches of the vertex program: 1 is face-forward, 2 is set with the fog constants, 3 says
  // that weights are bound, and 0 stays FALSE.
  BOOL pd_abVertex[4] = {FALSE, FALSE, FALSE, FALSE};
  BOOL pd_bEdge = FALSE;
  ULONG pd_ulFlags = 0;

  // The index is not checked, so it must stay within 0..49, and a block written through the
  // pointer must end there too.
  FLOAT *VS(INDEX iRegister) { return &pd_afVertex[iRegister * 4]; }
  FLOAT *PS(INDEX iRegister) { return &pd_afPixel[iRegister * 4]; }
};

void SetRegister(FLOAT *af, FLOAT f0, FLOAT f1, FLOAT f2, FLOAT f3) {
  af[0] = f0;
  af[1] = f1;
  af[2] = f2;
  af[3] = f3;
}

// The rows must lie one after another in memory, four floats each; callers pass the address of m00
// and rely on the matrix being stored row by row.
void CopyRows(FLOAT *af, const FLOAT *afRows, INDEX ctRows) { memcpy(af, afRows, sizeof(FLOAT) * 4 * ctRows); }

// The spherical-harmonics ambient of the object seen along a direction,
// each channel at least 0.
Vector3f EvaluateAmbient(const FLOAT afC[36], const Vector3f &n) {
  // For n = (0, 1, 0) the basis is 1, 0, 1, 0, 0, 0, 0, -1, -1, so each channel becomes term 0 +
  // term 2 - term 7 - term 8.
  const FLOAT afBasis[9] = {1.0f,          n.x,       n.y,       n.z,
                            n.x * n.z,     n.z * n.y, n.y * n.x, 3.0f * n.z * n.z - 1.0f,
                            n.x * n.x - n.y * n.y};
  FLOAT af[3] = {0, 0, 0};
  for (INDEX i = 0; i < 9; i++) {
    // Each term takes four floats, of which the fourth is not read: green of term 2 is afC[2 * 4 +
    // 1] = afC[9].
    for (INDEX c = 0; c < 3; c++) af[c] += afC[i * 4 + c] * afBasis[i];
  }
  // The sum can fall below zero for some directions, and negative light would darken what is added
  // to it. A NaN fails the comparison and becomes 0 too.
  return Vector3f(af[0] > 0 ? af[0] : 0, af[1] > 0 ? af[1] : 0, af[2] > 0 ? af[2] : 0);
}

// The ambient light of the object for a normal pointing up in object space.
Vector3f ObjectAmbient(const Matrix34f &mObject) {
  // The lights are prepared before the coefficients are read. This runs only for surfaces that are
  // not full bright, the same ones for which DrawWithPrograms later asks for lights.
  shaPrepareObjectLights(TRUE);
  // The second column of the object matrix is the object's Y axis in world space, still carrying
  // the object's scale, hence the normalising below.
  Vector3f vUp(mObject.m01, mObject.m11, mObject.m21);
  const FLOAT fLength = std::sqrt(vUp.x * vUp.x + vUp.y * vUp.y + vUp.z * vUp.z);
  // An axis of length zero gets a huge finite factor instead of a division by zero, so the vector
  // stays (0, 0, 0) and no NaN reaches the ambient.
  const FLOAT fInv = fLength > 1.0f / 3e38f ? 1.0f / fLength : 3e38f;
  vUp = Vector3f(vUp.x * fInv, vUp.y * fInv, vUp.z * fInv);
  FLOAT afC[36];
  if (!shaGetAmbientCoefficients(afC)) return Vector3f(0, 0, 0);
  const Vector3f v = EvaluateAmbient(afC, vUp);
  const FLOAT fMul = shaGetAmbientMultiplier();
  return Vector3f(v.x * fMul, v.y * fMul, v.z * fMul);
}

// Texture, UV channel and mapping of the base layer.
void BindBaseTexture(CPlainShaderArgs &psa, SPlainDraw &pd) {
  CTexture *ptx = shaResolveTextureRef(psa.sp_ptxBase.value);
  // A texture without a UV map counts as no texture, since there would be no coordinates to sample
  // it with. The default texture then takes its place in unit 0, so the pixel program still has
  // something to read.
  if (ptx != nullptr && psa.sp_idBaseUVMap.value != IDENT()) {
    shaSetTexture(0, ptx, TRUE, 0);
    shaBindStream(2, shaFindMapChannel(psa.sp_idBaseUVMap.value));
    shaMakeUVTransform(psa.sp_fBaseRotation.value, 0.5f, 0.5f, psa.sp_fBaseStretchU.value, psa.sp_fBaseStretchV.value,
                       psa.sp_fBaseOffsetU.value, psa.sp_fBaseOffsetV.value, pd.VS(PLAIN_VS_MAPPING));
    return;
  }
  CGfxDevice *pgd = gfx_pGfxDevice;
  pgd->SetTexture(0, gfx_aiDefaultTextures[GFX_TEX_DEFAULT], TRUE);
  pgd->SetTextureFiltering(0, GFX_BILINEAR, 1, 0.0f);
  pgd->SetTextureWrapping(0, GFX_REPEAT, GFX_REPEAT, GFX_REPEAT);
  // These two rows are the identity mapping, u = 1 * u + 0 * v and v = 0 * u + 1 * v; the other
  // branch writes its transform to the same place.
  SetRegister(pd.VS(PLAIN_VS_MAPPING), 1, 0, 0, 0);
  SetRegister(pd.VS(PLAIN_VS_MAPPING + 1), 0, 1, 0, 0);
}

// A map that resolves to a channel outside the eight colour channels is treated by BindStreams as
// no array.
BOOL IsColorChannel(INDEX iChannel) { return iChannel >= SHA_COLOR0 && iChannel <= SHA_COLOR7; }

// Streams: positions, pivots (the positions again without), texture
// coordinates, colour and illumination arrays, wind weights.
void BindStreams(CPlainShaderArgs &psa, SPlainDraw &pd, FLOAT &fRelativePivot, FLOAT &fIllumMask,
                 Vector2f &vColorMask) {
  // The reset must come first, because streams 2 to 5 are bound only when the surface has them and
  // would otherwise keep arrays of an earlier draw.
  gfx_pGfxDevice->ResetStreams(0xFFFF);
  shaBindStream(0, SHA_POSITION);
  const BOOL bPivots = shaIsStreamSet(SHA_POSPIVOT);
  shaBindStream(1, bPivots ? SHA_POSPIVOT : SHA_POSITION);
  fRelativePivot = 0.0f;
  if (bPivots) {
    const GfxUsageType gut = shaGetStream(SHA_POSPIVOT)->ss_gutUsage;
    // Pivots stored in half floats are flagged to the vertex program as relative; those in other
    // formats, and the positions used as a fallback, are not.
    if (gut == GFX_HALF2 || gut == GFX_HALF4) fRelativePivot = 1.0f;
  }
  const BOOL bWeights = shaIsStreamSet(SHA_WEIGHTS);
  if (bWeights) shaBindStream(5, SHA_WEIGHTS);
  BindBaseTexture(psa, pd);
  const INDEX iColors = shaFindMapChannel(psa.sp_idColorMap.value);
  // The pair weighs the colour array against no array: (0, 1) without one, (1, 0) with one. Render
  // also tests x > 0 to tell the software path about the array.
  vColorMask = Vector2f(0.0f, 1.0f);
  if (IsColorChannel(iColors)) {
    shaBindStream(3, iColors);
    vColorMask = Vector2f(1.0f, 0.0f);
  }
  const INDEX iIllum = shaFindMapChannel(psa.sp_idIllumMap.value);
  fIllumMask = 0.0f;
  if (IsColorChannel(iIllum)) {
    shaBindStream(4, iIllum);
    fIllumMask = 1.0f;
  }
  pd.pd_abVertex[0] = FALSE;
  // Without real pivots a billboard has no point to turn around, so face-forward is dropped even
  // when the argument asks for it.
  pd.pd_abVertex[1] = psa.sp_bFaceForward.value && bPivots;
  pd.pd_abVertex[3] = bWeights;
}

void BindSceneDepth(void) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  pgd->SetTexture(1, shaGetSceneDepthTexture(), FALSE);
  // Nearest filtering keeps each depth as it was stored; averaging across an outline would give a
  // depth that belongs to neither surface.
  pgd->SetTextureFiltering(1, GFX_NEAREST, 1, 0.0f);
  pgd->SetTextureWrapping(1, GFX_CLAMP, GFX_CLAMP, GFX_CLAMP);
}

FLOAT ColumnLength(FLOAT f0, FLOAT f1, FLOAT f2) { return std::sqrt(f0 * f0 + f1 * f1 + f2 * f2); }

// The vertex constants that do not change between passes.
void FillVertexConstants(CPlainShaderArgs &psa, SPlainDraw &pd, GfuBlendType gbt, COLOR colBase, FLOAT fFade,
                         FLOAT fRelativePivot, FLOAT fIllumMask, const Vector2f &vColorMask) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  const Matrix34f &mObject = pgd->gd_mObject;
  CopyRows(pd.VS(PLAIN_VS_OBJ_TO_ABS), &mObject.m00, 3);
  CopyRows(pd.VS(PLAIN_VS_OBJ_TO_VIEW), &pgd->GetObjectToViewMatrix().m00, 3);
  // The wind phase runs through one full turn in each period of 1.5: a quarter of the period gives
  // 2 * pi * 0.25 = 1.571 radians.
  const FLOAT fPhase = 2.0f * 3.14159265f * timPhaseOfPeriod(tim_tmCurrentTime, 1.5f);
  // The direction is a horizontal unit vector, about (0.841, 0, -0.540), because the squares of
  // sine and cosine add up to 1.
  SetRegister(pd.VS(PLAIN_VS_WIND), std::sin(1.0f), 0.0f, -std::cos(1.0f), fPhase);
  // The lengths of the first two columns are the object's scale along its X and Y axes.
  SetRegister(pd.VS(PLAIN_VS_STRETCH), ColumnLength(mObject.m00, mObject.m10, mObject.m20),
              ColumnLength(mObject.m01, mObject.m11, mObject.m21), 0, 0);
  // The fog switch comes from the call that fills the fog registers, so the two agree.
  pd.pd_abVertex[2] = shaGetFogConstants(pd.VS(PLAIN_VS_FOG));
  shaGetHazeConstants(pd.VS(PLAIN_VS_HAZE));
  // The view is applied first and the projection second; the product needs all four rows, unlike
  // the affine matrices above.
  const Matrix44f mAbsToClip = pgd->gd_mAdjustedProjection * Matrix44f(pgd->gd_mView);
  CopyRows(pd.VS(PLAIN_VS_ABS_TO_CLIP), &mAbsToClip.m00, 4);
  const Vector3f &vViewer = pgd->gd_vViewPosition;
  SetRegister(pd.VS(PLAIN_VS_VIEWER), vViewer.x, vViewer.y, vViewer.z, 1.0f);

  Vector3f vAmbient(0, 0, 0);
  // A full-bright surface skips the object's ambient, so the illumination colour alone lights it
  // in this register.
  if (!psa.sp_bFullBright.value) vAmbient = ObjectAmbient(mObject);
  Color3f colIllum = psa.sp_vcolIlluminate.value;
  if (fFade < 1.0f && gbt != GFU_BT_OPAQUE) {
    // Illumination fades with the square of the distance fade on blended surfaces: at a fade of
    // 0.5 a quarter is left. The mask of the illumination array shrinks by the same factor, so
    // both sources dim together.
    const FLOAT f2 = fFade * fFade;
    colIllum = Color3f(colIllum.r * f2, colIllum.g * f2, colIllum.b * f2);
    fIllumMask *= f2;
  }
  SetRegister(pd.VS(PLAIN_VS_AMBIENT), vAmbient.x + colIllum.r, vAmbient.y + colIllum.g, vAmbient.z + colIllum.b,
              0.0f);
  // The colour is packed with alpha in the top byte, then red, green and blue: 0x80FF4000 becomes
  // (1, 0.251, 0, 0.502).
  SetRegister(pd.VS(PLAIN_VS_DIFFUSE), ((colBase >> 16) & 0xFF) / 255.0f, ((colBase >> 8) & 0xFF) / 255.0f,
              (colBase & 0xFF) / 255.0f, ((colBase >> 24) & 0xFF) / 255.0f);
  SetRegister(pd.VS(PLAIN_VS_MASKS), vColorMask.x, vColorMask.y, fIllumMask, fRelativePivot);
  const Matrix34f mViewToAbs = mthInvertAffineMatrix(pgd->gd_mView);
  CopyRows(pd.VS(PLAIN_VS_VIEW_TO_ABS), &mViewToAbs.m00, 3);
}

void FillPixelConstants(CPlainShaderArgs &psa, SPlainDraw &pd, GfuBlendType gbt) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  const SSceneDepthConstants sdc = shaGetSceneDepthConstants();
  SetRegister(pd.PS(PLAIN_PS_SCREEN_DEPTH), sdc.sdc_fInvWidth, sdc.sdc_fInvHeight, sdc.sdc_fNear * sdc.sdc_fScale,
              sdc.sdc_fScale);
  // The sign tells the pixel program which winding is the front; 0 marks a full-bright surface,
  // for which the side does not matter.
  const FLOAT fFacing = psa.sp_bFullBright.value ? 0.0f : (pgd->gd_bFrontFaceCCW ? 1.0f : -1.0f);
  SetRegister(pd.PS(PLAIN_PS_CLIP_FACE), mthGetNearPlaneDistance(pgd->gd_mProjection), fFacing,
              shaGetHDROutputScale(gbt), 0.0f);
  const FLOAT *afLerp = shaGetLerpDestMask(gbt);
  // The last two components are kept only with edge softening; otherwise they are zero, whatever
  // the blend type asks for.
  SetRegister(pd.PS(PLAIN_PS_LERP), afLerp[0], afLerp[1], pd.pd_bEdge ? afLerp[2] : 0.0f,
              pd.pd_bEdge ? afLerp[3] : 0.0f);
  const FLOAT fDepth = psa.sp_fDepthSoftness.value, fNear = psa.sp_fNearSoftness.value;
  // The program receives reciprocals, so a softness of 4 is passed as 0.25. A softness of 0
  // becomes 65536, a very steep edge, instead of a division by zero.
  SetRegister(pd.PS(PLAIN_PS_SOFTNESS), fDepth > 0.0f ? 1.0f / fDepth : 65536.0f,
              fNear > 0.0f ? 1.0f / fNear : 65536.0f, 0, 0);
  shaGetShadowFilterConstants(pd.PS(PLAIN_PS_SHADOW_FACTORS));
  // The pixel program blends fog and haze with the same registers.
  CopyRows(pd.PS(PLAIN_VS_FOG), pd.VS(PLAIN_VS_FOG), 6);
}

// Fast shadows project a distant light's shadow per vertex.
BOOL UsesFastShadows(INDEX iCode) {
  // All three must hold: the option is on, the light is of the distant kind, and it casts a
  // shadow. Other lights use the vertex program in slot 0.
  return sha_bVertexShadows && (iCode & SHA_LIGHT_KIND_MASK) == SHA_LIGHT_DISTANT && (iCode & SHA_LIGHT_SHADOW) != 0;
}

// Binds the programs of a pass and its constants and draws; -1 when the
// programs cannot draw.
INDEX DrawPass(SPlainDraw &pd, INDEX iCode, BOOL bFirst) {
  const BOOL bFast = UsesFastShadows(iCode);
  const INDEX iVertex = sha_pspPlainPrograms.psp_aiVertex[bFast ? 1 : 0];
  // Two slots per light code: code 5 uses slot 10, or 11 with edge softening. The mask keeps only
  // the bits that number the variations and drops higher flags from the index.
  const INDEX iPixel = sha_pspPlainPrograms.psp_aiPixel[(iCode & (SHA_LIGHT_CODE_COUNT - 1)) * 2 + (pd.pd_bEdge ? 1 : 0)];
  // The check comes before any change to the device, so a failed pass leaves programs and
  // constants as they were.
  if (!shaCanDrawWithPrograms(iVertex, iPixel)) return -1;
  CGfxDevice *pgd = gfx_pGfxDevice;
  // With fast shadows the vertex program needs the shadow projection, which shaSetupNextLight
  // wrote into the pixel registers only.
  if (bFast) CopyRows(pd.VS(PLAIN_SHADOW), pd.PS(PLAIN_SHADOW), 17);
  pgd->SetProgram(GFX_VERTEX_PROG, iVertex);
  // The switches do not change between passes, so one upload is enough; the float registers are
  // sent every time, because light, ambient and blend values change.
  if (bFirst) pgd->SetVertexProgramConstantsB(0, 4, pd.pd_abVertex);
  pgd->SetVertexProgramConstantsF(0, PLAIN_REGISTERS, pd.pd_afVertex);
  pgd->SetProgram(GFX_PIXEL_PROG, iPixel);
  pgd->SetPixelProgramConstantsF(0, PLAIN_REGISTERS, pd.pd_afPixel);
  return shaDrawSurface();
}

// The additive passes of the lights left: depth equal where the first pass
// wrote it, blended on, depth writes off, no ambient.
INDEX DrawLightPasses(SPlainDraw &pd, GfuBlendType gbt) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  // The equal test works only where the first pass wrote depth. Without depth writes the stored
  // depth belongs to other surfaces, so the comparison set for the surface is kept.
  if (pgd->gd_bDepthTest && pgd->gd_bDepthWrite) pgd->SetDepthFunction(GFX_EQUAL);
  // For these two blend types the added light is scaled by the alpha of the surface, so a half
  // transparent surface gets half of it.
  const BOOL bAlpha = gbt == GFU_BT_TRANSLUCENT || gbt == GFU_BT_ADDALPHA;
  pgd->SetBlendFunction(bAlpha ? GFX_SRC_ALPHA : GFX_ONE, GFX_ONE);
  pgd->EnableAlphaBlend();
  pgd->DisableDepthWrite();
  const FLOAT *afLerp = shaGetLerpDestMask(GFU_BT_ADDALPHA);
  SetRegister(pd.PS(PLAIN_PS_LERP), afLerp[0], afLerp[1], afLerp[2], afLerp[3]);
  // Ambient and illumination went in with the first pass; left in this register they would be
  // added again for every light.
  SetRegister(pd.VS(PLAIN_VS_AMBIENT), 0, 0, 0, 0);
  INDEX ctPasses = 0;
  for (;;) {
    const INDEX iCode = shaSetupNextLight(PLAIN_FIRST_LIGHT_SAMPLER, pd.PS(PLAIN_LIGHT), pd.PS(PLAIN_SHADOW),
                                          pd.pd_ulFlags);
    // Code 0 means that no light is left and is the only way out of the loop. A light whose pass
    // returns -1 is passed over, and the loop goes on to the next.
    if (iCode == 0) break;
    shaScissorToCurrentLight();
    const INDEX ct = DrawPass(pd, iCode, FALSE);
    if (ct > 0) ctPasses += ct;
  }
  // The scissor is set per light inside the loop and must be ended here, or later draws would be
  // clipped to the last light.
  shaEndLightScissor();
  return ctPasses;
}

// The first pass: ambient, and the first light when passes are combined;
// then the lights left. A full-bright surface takes no light.
INDEX DrawWithPrograms(SPlainDraw &pd, GfuBlendType gbt, BOOL bLit) {
  INDEX iCode = 0;
  BOOL bSearched = FALSE;
  if (sha_bCombineLightPasses && bLit) {
    bSearched = TRUE;
    // The light's registers must be filled before the first DrawPass, which uploads them and picks
    // the program by the returned code.
    iCode = shaSetupNextLight(PLAIN_FIRST_LIGHT_SAMPLER, pd.PS(PLAIN_LIGHT), pd.PS(PLAIN_SHADOW), pd.pd_ulFlags);
  }
  INDEX ctPasses = DrawPass(pd, iCode | SHA_LIGHT_AMBIENT, TRUE);
  // Further passes need a first pass that could draw and a lit surface. A search that already
  // returned 0 means the lights are used up; without a search the list has not been started, so
  // the current light kind decides.
  if (ctPasses >= 0 && bLit && (!bSearched || iCode != 0) && shaGetCurrentLightKind() != 0) {
    ctPasses += DrawLightPasses(pd, gbt);
  }
  return ctPasses;
}

// The software device has no programs: the ambient pass only, the texture
// times the diffuse colour lit by the vertex light.
INDEX DrawWithoutPrograms(SPlainDraw &pd, BOOL bColorArray) {
  // Both values were put there by FillVertexConstants, so illumination and fade are already
  // included: a red of 0.5 under a light of 0.8 gives 0.4, while alpha is passed through unlit.
  const FLOAT *afDiffuse = pd.VS(PLAIN_VS_DIFFUSE), *afLight = pd.VS(PLAIN_VS_AMBIENT);
  const FLOAT afColor[4] = {afDiffuse[0] * afLight[0], afDiffuse[1] * afLight[1], afDiffuse[2] * afLight[2],
                            afDiffuse[3]};
  return shaDrawSurfaceWithSimpleShader(bColorArray, afColor);
}

}  // namespace

INDEX CPlainShader::Render(CShaderArgs *psaArgs, ULONG ulRenderFlags) {
  CPlainShaderArgs *ppsa = dynamic_cast<CPlainShaderArgs *>(psaArgs);
  if ((ulRenderFlags & 1) || ppsa == nullptr) return 0;
  CPlainShaderArgs &psa = *ppsa;
  // Validate corrects the values in the arguments themselves, so drawing can change the object it
  // is given.
  psa.Validate();
  static const IDENT idPlain("Plain"), idPasses("Passes");
  CProfileScope ps(idPlain);

  GfuBlendType gbt = psa.sp_eBlendType.value;
  COLOR colBase = psa.sp_colBase.value;
  // A threshold of -1 stands for no alpha test, since no alpha lies below it.
  FLOAT fThreshold = psa.sp_bAlphaTest.value ? psa.sp_fAlphaThreshold.value : -1.0f;
  const FLOAT fFade = shaApplyDistanceFade(gbt, colBase, fThreshold);
  // A surface faded out leaves before any state is changed, so there is nothing to restore on this
  // path.
  if (fFade <= 0.0f) return 0;

  // Drawn as if the depth pre-pass had not run: an opaque plain surface
  // writes its own depth and is not carved.
  const BOOL bPrepass = shaGetDepthPrepassFlag();
  shaSetDepthPrepassFlag(FALSE);
  shaSetSurfaceStates(gbt, fThreshold, psa.sp_bDoubleSided.value, psa.sp_eDepthCompare.value);

  SPlainDraw pd;
  pd.pd_ulFlags = ulRenderFlags;
  pd.pd_bEdge = shaPlainUsesEdgeSoftening(psa.sp_fDepthSoftness.value, psa.sp_fNearSoftness.value);
  FLOAT fRelativePivot = 0.0f, fIllumMask = 0.0f;
  Vector2f vColorMask(0.0f, 1.0f);
  BindStreams(psa, pd, fRelativePivot, fIllumMask, vColorMask);
  BindSceneDepth();
  FillVertexConstants(psa, pd, gbt, colBase, fFade, fRelativePivot, fIllumMask, vColorMask);
  FillPixelConstants(psa, pd, gbt);

  const INDEX ctPasses = gfx_gaCurrentAPI == GFX_API_SWR ? DrawWithoutPrograms(pd, vColorMask.x > 0.0f)
                                                          : DrawWithPrograms(pd, gbt, !psa.sp_bFullBright.value);
  // Surface states and the pre-pass flag are shared with later draws. A new early return after the
  // flag is cleared has to restore both as well.
  shaResetSurfaceStates();
  shaSetDepthPrepassFlag(bPrepass);
  // The count can be -1 when the programs cannot draw; the profiler gets positive counts only, but
  // the caller sees the -1.
  if (ctPasses > 0) prfAddToScope(idPasses, (FLOAT)ctPasses);
  return ctPasses;
}

void CPlainShader::GetShaderState(CShaderArgs *psaArgs, SShaderState *pss, INDEX iKind) {
  CPlainShaderArgs *ppsa = dynamic_cast<CPlainShaderArgs *>(psaArgs);
  if (pss == nullptr || ppsa == nullptr) return;
  shaFillCommonShaderState(*ppsa, pss);
  pss->iMaxBones = 0;
  pss->bOccluding = FALSE;
  // The texture is cleared before the kind is looked at, so a kind other than diffuse reports no
  // texture from an earlier use of pss.
  pss->ClearTexture();
  if (iKind != TMM_DIFFUSE) {
    pss->fStretchU = pss->fStretchV = 0.0f;
    pss->fOffsetU = pss->fOffsetV = 0.0f;
    return;
  }
  pss->ptexTexture = shaResolveTextureRef(ppsa->sp_ptxBase.value);
  pss->idUVMap = ppsa->sp_idBaseUVMap.value;
  pss->fStretchU = ppsa->sp_fBaseStretchU.value;
  pss->fStretchV = ppsa->sp_fBaseStretchV.value;
  pss->fOffsetU = ppsa->sp_fBaseOffsetU.value;
  pss->fOffsetV = ppsa->sp_fBaseOffsetV.value;
}
