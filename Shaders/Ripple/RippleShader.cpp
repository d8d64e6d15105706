/*
 * Draws a rippling surface, from its arguments to the uploaded constants. Render clamps the
 * arguments, resolves the refraction and reflection textures, picks a pixel program by what they
 * are, fills a vertex and a pixel register array on the stack and uploads both just before the
 * draw. Bump layers slide by an offset worked out from the current time, so no position is kept
 * between frames. Once the surface states are set, every way out of Render resets them. The
 * software device takes a short path without programs, while RenderDepth and GetShaderState work
 * independently of Render.
 */
#include "Shaders/Ripple/RippleShader.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Core/Profiler/Profiler.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Shader/Common/DistanceFade.h"
#include "Engine/Graphics/Shader/Common/FogConstants.h"
#include "Engine/Graphics/Shader/Common/ObjectLights.h"
#include "Engine/Graphics/Shader/Common/SurfaceStates.h"
#include "Engine/Graphics/Shader/Common/TextureBindings.h"
#include "Engine/Graphics/Shader/Common/UVMapping.h"
#include "Engine/Graphics/Shader/Render/DepthRoutine.h"
#include "Engine/Graphics/Shader/Render/DrawState.h"
#include "Engine/Graphics/Shader/Render/ProgramReadiness.h"
#include "Engine/Graphics/Shader/Render/SceneDepthConstants.h"
#include "Engine/Graphics/Shader/Render/ShaderTextures.h"
#include "Engine/Graphics/Shader/Render/SimpleSurfaceDrawing.h"
#include "Engine/Graphics/Shader/ShaderState.h"
#include "Engine/Graphics/Startup/GfxStartup.h"
#include "Engine/Graphics/Texture/Texture.h"
#include "Engine/Graphics/Texture/TextureTypes.h"
#include "Engine/Graphics/Shader/Args/ShaderArgChecks.h"
#include "Engine/Model/Precache/PrecacheDrawState.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Rendering/RenCmds/Objects/CurrentRenderable.h"
#include "Engine/Reflection/Types/DataType.h"
#include <cmath>
#include <cstring>

// The registers of "Shaders/RippleShader.vsh" and ".psh".
#define RIPPLE_VS_REGISTERS 16
// The layout fills the 16 registers without a gap: four for the clip matrix, three for the object
// matrix, one for the weights mask, and two for each of the four bump layers, from 8 to 15.
#define RIPPLE_VS_MODEL_VIEW_PROJ 0
#define RIPPLE_VS_OBJ_TO_ABS 4
#define RIPPLE_VS_WEIGHTS_MASK 7
#define RIPPLE_VS_BUMP_MAPPING 8
#define RIPPLE_PS_REGISTERS 21
// Registers 3 to 6, 10 and 11 have no name here and stay at the zeros Render starts with.
#define RIPPLE_PS_COL_REFL 0
#define RIPPLE_PS_BUMPS_BIAS 1
#define RIPPLE_PS_FRES_BLURS 2
#define RIPPLE_PS_VIEW_POS 7
#define RIPPLE_PS_LERP_DEST_MASK 8
#define RIPPLE_PS_NORMALIZE_HDR 9
#define RIPPLE_PS_FOG 12
#define RIPPLE_PS_HAZE 16

CRippleShader::CRippleShader() { sh_psapPrototype = shaObtainArgsPrototype<CRippleShaderArgs>(); }

CDataType *CRippleShader::mdGetDataType(void) const { return mdTypeOf<CRippleShader>(); }

INDEX shaRipplePixelProgram(BOOL bRefraction, BOOL bCubeReflection) {
  // With refraction the result is 1 for a cube and 0 for a planar reflection, without it 3 and 2.
  // The arithmetic relies on the order of the program numbers, where planar comes just before
  // cube.
  const INDEX iBase = bRefraction ? 1 : 3;
  return bCubeReflection ? iBase : iBase - 1;
}

FLOAT shaRippleLayerOffset(const Time &tm, FLOAT fSpeed) {
  if (fSpeed == 0.0f) return 0.0f;
  // At speed 0.04 the period is 25 seconds: after 60 seconds the phase is 10 and the offset 0.4. A
  // negative speed gives a negative period, but fmod keeps the sign of the time, so -0.04 yields
  // -0.4.
  const FLOAT fPeriod = 1.0f / fSpeed;
  // The time in three parts that a float holds exactly: the high and low
  // halves of the whole seconds and the fraction.
  const SLONG slSeconds = (SLONG)(tm.value >> 32);
  const FLOAT fHigh = (FLOAT)(SLONG)((ULONG)slSeconds & 0xFFFF0000UL);
  const FLOAT fLow = (FLOAT)((ULONG)slSeconds & 0xFFFFUL);
  const FLOAT fFraction = (FLOAT)(((ULONG)(UQUAD)tm.value) >> 1) / 2147483648.0f;
  // Each part is reduced before the sum, since adding the fraction to a large count of seconds
  // first would round it away and make the sliding jerk. Three remainders can add up to more than
  // a period, hence the outer fmod.
  const FLOAT fPhase =
    std::fmod(std::fmod(fHigh, fPeriod) + std::fmod(fLow, fPeriod) + std::fmod(fFraction, fPeriod), fPeriod);
  const FLOAT fOffset = fPhase * fSpeed;
  // A speed read as NaN or infinity slides nothing.
  return std::isfinite(fOffset) ? fOffset : 0.0f;
}

void CRippleShader::GetShaderState(CShaderArgs *psaArgs, SShaderState *pss, INDEX iKind) {
  CRippleShaderArgs *prsa = dynamic_cast<CRippleShaderArgs *>(psaArgs);
  if (pss == nullptr || prsa == nullptr) return;
  shaFillCommonShaderState(*prsa, pss);
  // These lines follow the common fill so that their values replace whatever it set. The texture
  // is cleared first, so a kind without a bump layer reports none.
  pss->iMaxBones = 0;
  pss->bOccluding = FALSE;
  pss->ClearTexture();
  INDEX iLayer = -1;
  // Kind 14, for example, gives 14 - 13 + 1 = 2, the index of bump layer 3.
  if (iKind == TMM_NORMALMAP) iLayer = 0;
  else if (iKind >= TMM_NORMALMAP2 && iKind <= TMM_NORMALMAP4) iLayer = iKind - TMM_NORMALMAP2 + 1;
  if (iLayer < 0) return;
  const SRippleLayer rl = prsa->Layer(iLayer);
  // The state carries neither the layer's rotation nor its sliding; zero stands in for both
  // offsets.
  const CShaderArgValFLOAT savZero(0.0f);
  shaReportStateTexture(pss, rl.rl_ptxBumpMap, rl.rl_idBumpUVMap, rl.rl_fBumpStretchU, rl.rl_fBumpStretchV, savZero,
                        savZero);
}

namespace {

void RippleSetRegister(FLOAT *af, INDEX iRegister, FLOAT f0, FLOAT f1, FLOAT f2, FLOAT f3) {
  FLOAT *pf = af + iRegister * 4;
  pf[0] = f0;
  pf[1] = f1;
  pf[2] = f2;
  pf[3] = f3;
}

// Skips surfaces whose refraction or reflection texture is a canvas: the
// renderer draws into those, and drawing them would read what is written.
BOOL RippleHasCanvasTexture(CRippleShaderArgs &rsa, CTexture *&ptxRefraction, CTexture *&ptxReflection) {
  // Both pointers are written before the test, so Render can go on with them. A reference that
  // resolves to nothing counts as no canvas.
  ptxRefraction = shaResolveTextureRef(rsa.sp_ptxRefraction.value);
  ptxReflection = shaResolveTextureRef(rsa.sp_ptxReflection.value);
  return (ptxRefraction != nullptr && ptxRefraction->HasCanvas()) ||
         (ptxReflection != nullptr && ptxReflection->HasCanvas());
}

// "RippleShader: %1! ("%2" of "%3")": the surface and the mesh of the model
// renderable being drawn; nothing outside of one.
void RippleReportProblem(const char *strMessage) {
  CModelRenderable *pmr = dynamic_cast<CModelRenderable *>(renGetCurrentRenderable());
  if (pmr == nullptr) return;
  const CString strSurface = mdlGetCurrentSurfaceName().GetName();
  // The model's mesh is named by its renderable until configurations
  // carry their meshes.
  CDataType *pdt = pmr->mdGetDataType();
  const CString strMesh = CString::FromObjectAddress(pmr, pdt != nullptr ? pdt->GetNameText() : "");
  conReportOnce(LL_WARNING, "RippleShader: %1! (\"%2\" of \"%3\")\n", strMessage, strSurface, strMesh);
}

void RippleBindSampler(INDEX iSampler, INDEX iTexture) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  pgd->SetTexture(iSampler, iTexture, FALSE);
  // Clamping matters for the screen lookups: a ripple that pushes one past the border reads the
  // edge and not the opposite side.
  pgd->SetTextureWrapping(iSampler, GFX_CLAMP, GFX_CLAMP, GFX_CLAMP);
}

// The bump layers on samplers 2 to 5 with their coordinates on inputs 4 to
// 7 and their sliding mappings; an unused layer reads the flat normal map
// through a zero mapping.
void RippleBindBumpLayers(CRippleShaderArgs &rsa, FLOAT afVertex[]) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  const INDEX iFlat = gfx_aiDefaultTextures[GFX_TEX_FLAT_NORMAL];
  for (INDEX iLayer = 0; iLayer < RIPPLE_LAYERS; iLayer++) {
    const SRippleLayer rl = rsa.Layer(iLayer);
    CTexture *ptx = shaResolveTextureRef(rl.rl_ptxBumpMap.value);
    // A bump map without a UV map counts as unused too. Skipping the rest leaves the layer's two
    // mapping registers untouched, so the caller must pass an array that is already zeroed.
    if (ptx == nullptr || rl.rl_idBumpUVMap.value == IDENT()) {
      pgd->SetTexture(2 + iLayer, iFlat, FALSE);
      pgd->SetTextureWrapping(2 + iLayer, GFX_REPEAT, GFX_REPEAT, GFX_REPEAT);
      continue;
    }
    // Layer index 2 takes input 6, sampler 4 and registers 12 and 13.
    shaBindStream(4 + iLayer, shaFindMapChannel(rl.rl_idBumpUVMap.value));
    shaSetTexture(2 + iLayer, ptx, FALSE, iFlat);
    shaMakeUVTransform(rl.rl_fBumpRotation.value, 0.5f, 0.5f, rl.rl_fBumpStretchU.value, rl.rl_fBumpStretchV.value,
                       shaRippleLayerOffset(tim_tmCurrentTime, rl.rl_fBumpSpeedU.value),
                       shaRippleLayerOffset(tim_tmCurrentTime, rl.rl_fBumpSpeedV.value),
                       afVertex + (RIPPLE_VS_BUMP_MAPPING + iLayer * 2) * 4);
  }
}

// The software device has no programs: the surface in its reflection
// colour, with its blending.
INDEX RippleDrawWithoutPrograms(const FLOAT afColor[4]) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  pgd->ResetStreams(0xFFFF);
  shaBindStream(0, SHA_POSITION);
  pgd->SetTexture(0, gfx_aiDefaultTextures[GFX_TEX_DEFAULT], FALSE);
  return shaDrawSurfaceWithSimpleShader(FALSE, afColor);
}

}  // namespace

INDEX CRippleShader::Render(CShaderArgs *psaArgs, ULONG ulRenderFlags) {
  CRippleShaderArgs *prsa = dynamic_cast<CRippleShaderArgs *>(psaArgs);
  if ((ulRenderFlags & 1) || prsa == nullptr) return 0;
  CRippleShaderArgs &rsa = *prsa;
  // Clamping writes into the caller's arguments, not into a copy.
  rsa.Validate();
  CTexture *ptxRefraction = nullptr, *ptxReflection = nullptr;
  // This exit comes before the surface states are touched, so it has nothing to reset.
  if (RippleHasCanvasTexture(rsa, ptxRefraction, ptxReflection)) return 0;
  static const IDENT idRipple("Ripple");
  CProfileScope ps(idRipple);
  CGfxDevice *pgd = gfx_pGfxDevice;
  const GfuBlendType gbt = rsa.sp_eBlendType.value;
  // A threshold of -1 lies below the valid 0 to 1 and stands for no alpha test.
  shaSetSurfaceStates(gbt, rsa.sp_bAlphaTest.value ? rsa.sp_fAlphaThreshold.value : -1.0f, rsa.sp_bDoubleSided.value,
                      rsa.sp_eDepthCompare.value);
  // A missing tangent stream leads to a warning at most; the surface is still drawn.
  if (!shaIsStreamSet(SHA_TANGENT)) RippleReportProblem("Tangent map has to be set");

  const COLOR col = rsa.sp_colReflection.value;
  FLOAT afPixel[RIPPLE_PS_REGISTERS * 4] = {};
  FLOAT *afColRefl = afPixel + RIPPLE_PS_COL_REFL * 4;
  // The colour is packed with its top byte going to w: 0x80FF4000 becomes about (1.0, 0.25, 0.0,
  // 0.5).
  RippleSetRegister(afPixel, RIPPLE_PS_COL_REFL, ((col >> 16) & 0xFF) / 255.0f, ((col >> 8) & 0xFF) / 255.0f,
                    (col & 0xFF) / 255.0f, ((col >> 24) & 0xFF) / 255.0f);
  if (gfx_gaCurrentAPI == GFX_API_SWR) {
    const INDEX ctDraws = RippleDrawWithoutPrograms(afColRefl);
    shaResetSurfaceStates();
    return ctDraws;
  }

  // The variation: with or without refraction, planar or cube reflection.
  // Device handles first: a texture's first upload may take sampler 0 on
  // the GL device, so samplers are bound once every texture is resident.
  const INDEX iRefraction = ptxRefraction != nullptr ? ptxRefraction->GetGfxTexture() : 0;
  const INDEX iReflection = ptxReflection != nullptr ? ptxReflection->GetGfxTexture() : 0;
  // Without a reflection handle the light probe is used, which needs the cube program. Testing the
  // handle first also keeps a null texture from being asked for its flags.
  const BOOL bCube = iReflection == 0 || (ptxReflection->GetFlags() & TXF_CUBEMAP) != 0;
  const SRippleShaderPrograms &rsp = sha_rspRipplePrograms;
  const INDEX iPixel = rsp.rsp_aiPixel[shaRipplePixelProgram(iRefraction != 0, bCube)];
  if (!shaCanDrawWithPrograms(rsp.rsp_iVertex, iPixel)) {
    shaResetSurfaceStates();
    return -1;
  }

  pgd->ResetStreams(0xFFFF);
  shaBindStream(0, SHA_POSITION);
  shaBindStream(1, SHA_NORMAL);
  shaBindStream(2, SHA_TANGENT);
  pgd->SetProgram(GFX_VERTEX_PROG, rsp.rsp_iVertex);
  FLOAT afVertex[RIPPLE_VS_REGISTERS * 4] = {};
  const BOOL bWeights = shaIsStreamSet(SHA_WEIGHTS);
  if (bWeights) shaBindStream(3, SHA_WEIGHTS);
  // The mask is (1, 0) with a weights stream and (0, 1) without one, so a single vertex program
  // serves both cases.
  RippleSetRegister(afVertex, RIPPLE_VS_WEIGHTS_MASK, bWeights ? 1.0f : 0.0f, bWeights ? 0.0f : 1.0f, 0, 0);
  RippleBindBumpLayers(rsa, afVertex);

  // A blur of 0.5 is sent as 2.0 with a reflection texture, but as 0.25 when the probe branch
  // below scales it by 0.125.
  FLOAT fReflectBlur = rsa.sp_fReflectBlur.value * 4.0f;
  if (iReflection != 0) {
    RippleBindSampler(1, iReflection);
  } else {
    shaPrepareObjectLights(FALSE);
    if (shaBindReflectionProbe(1, TRUE) > 0) {
      const Vector3f vAmbient = shaGetObjectAmbientColor();
      // afColRefl points into afPixel, so the tint reaches the upload further down. It scales the
      // three colour parts and leaves w as it was.
      afColRefl[0] *= vAmbient.x;
      afColRefl[1] *= vAmbient.y;
      afColRefl[2] *= vAmbient.z;
      fReflectBlur *= 0.125f;
    } else {
      // With neither a texture nor a probe to reflect, w drops to zero and the colour parts keep
      // their values.
      afColRefl[3] = 0.0f;
    }
  }
  if (iRefraction != 0) RippleBindSampler(0, iRefraction);
  pgd->SetProgram(GFX_PIXEL_PROG, iPixel);
  for (INDEX iSampler = 0; iSampler < 2; iSampler++) pgd->SetTextureFiltering(iSampler, GFX_TRILINEAR, 1, 0.0f);

  memcpy(afVertex + RIPPLE_VS_MODEL_VIEW_PROJ * 4, &pgd->GetObjectToClipMatrix().m00, sizeof(FLOAT) * 16);
  // Twelve floats fill registers 4 to 6. Copying sixteen would overwrite the weights mask already
  // stored in register 7.
  memcpy(afVertex + RIPPLE_VS_OBJ_TO_ABS * 4, &pgd->gd_mObject.m00, sizeof(FLOAT) * 12);
  RippleSetRegister(afPixel, RIPPLE_PS_BUMPS_BIAS, rsa.sp_fBumpHeight1.value, rsa.sp_fBumpHeight2.value,
                    rsa.sp_fBumpHeight3.value, rsa.sp_fBumpHeight4.value);
  RippleSetRegister(afPixel, RIPPLE_PS_FRES_BLURS, rsa.sp_fFresnelPower.value, rsa.sp_fRefractBlur.value * 4.0f,
                    fReflectBlur, 0.0f);
  const Vector3f &vViewer = pgd->gd_vViewPosition;
  RippleSetRegister(afPixel, RIPPLE_PS_VIEW_POS, vViewer.x, vViewer.y, vViewer.z, 1.0f);
  memcpy(afPixel + RIPPLE_PS_LERP_DEST_MASK * 4, shaGetLerpDestMask(gbt), sizeof(FLOAT) * 4);
  const FLOAT fHDR = shaGetHDROutputScale(gbt);
  // The shader gets the output scale both ways: a scale of 2 is sent as 0.5 and 2.
  RippleSetRegister(afPixel, RIPPLE_PS_NORMALIZE_HDR, 1.0f / fHDR, fHDR, 0.0f, 0.0f);
  const BOOL abFog[1] = {shaGetFogConstants(afPixel + RIPPLE_PS_FOG * 4)};
  shaGetHazeConstants(afPixel + RIPPLE_PS_HAZE * 4);
  // The arrays go up last, since the bump layers, the probe branch and the fog and haze calls
  // write into them until here.
  pgd->SetVertexProgramConstantsF(0, RIPPLE_VS_REGISTERS, afVertex);
  pgd->SetPixelProgramConstantsF(0, RIPPLE_PS_REGISTERS, afPixel);
  pgd->SetPixelProgramConstantsB(2, 1, abFog);

  const INDEX ctDraws = shaDrawSurface();
  shaResetSurfaceStates();
  return ctDraws;
}

INDEX CRippleShader::RenderDepth(CShaderArgs *psaArgs, const FLOAT *afDepthRange, BOOL bShadow) {
  CRippleShaderArgs *prsa = dynamic_cast<CRippleShaderArgs *>(psaArgs);
  if (prsa == nullptr || bShadow || prsa->sp_eBlendType.value != GFU_BT_OPAQUE) return 0;
  CTexture *ptxRefraction = nullptr, *ptxReflection = nullptr;
  // A surface that Render skips for its canvas must stay out of the depth pass as well, or it
  // would hide what lies behind it with nothing drawn in its place.
  if (RippleHasCanvasTexture(*prsa, ptxRefraction, ptxReflection)) return 0;
  if (prsa->sp_bDoubleSided.value) gfx_pGfxDevice->SetCullFace(GFX_NONE);
  return shaRenderDepth(nullptr, IDENT(), nullptr, FALSE, afDepthRange, bShadow);
}
