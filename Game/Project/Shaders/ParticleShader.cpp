/*
 * Draws particle surfaces in a single pass and reports their state. Render picks a soft or sharp
 * program slot, sets the surface states, then has the helpers fill zeroed constant arrays and bind
 * textures and vertex inputs on the shared device. The software device folds the same vertex
 * constants into one flat tint instead. On the program path the streams are reset before the
 * helpers bind theirs, and each exit after the surface states are set resets those states.
 */
#include "Game/Project/Shaders/ParticleShader.h"
#include "Game/Project/Shaders/ParticleShaderArgs.h"
#include "Engine/Base/Math/Algebra/Projection.h"
#include "Engine/Core/Profiler/Profiler.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Startup/GfxStartup.h"
#include "Engine/Graphics/Shader/ShaderState.h"
#include "Engine/Graphics/Shader/Common/DistanceFade.h"
#include "Engine/Graphics/Shader/Common/DropPlacement.h"
#include "Engine/Graphics/Shader/Common/ObjectLights.h"
#include "Engine/Graphics/Shader/Common/SurfaceStates.h"
#include "Engine/Graphics/Shader/Common/TextureBindings.h"
#include "Engine/Graphics/Shader/Render/DrawState.h"
#include "Engine/Graphics/Shader/Render/ProgramReadiness.h"
#include "Engine/Graphics/Shader/Render/SceneDepthConstants.h"
#include "Engine/Graphics/Shader/Render/SimpleSurfaceDrawing.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include "Engine/Graphics/Shader/Render/ShaderTextures.h"
#include <cstring>

// The registers of the programs (see "ParticleShader.vsh" and ".psh").
#define PARTICLE_VS_REGISTERS 7
// Four registers are 16 floats, and FillPixelConstants writes up to af[15], so a further constant
// has to use the free af[10] or af[11] or raise this count.
#define PARTICLE_PS_REGISTERS 4
// The sampler of the scene depth in the soft variation.
#define PARTICLE_DEPTH_SAMPLER 7

CDataType *CParticleShader::mdGetDataType(void) const { return mdTypeOf<CParticleShader>(); }

CParticleShader::CParticleShader() { sh_psapPrototype = shaObtainArgsPrototype<CParticleShaderArgs>(); }

// One positive softness is enough: (0, 0.5) gives the soft slot, (0, 0) the sharp one. With
// sha_bEdgeSmoothing off both values are ignored.
INDEX prjParticleProgramSlot(FLOAT fDepthSoftness, FLOAT fNearSoftness) {
  const BOOL bSoft = sha_bEdgeSmoothing && (fDepthSoftness > 0.0f || fNearSoftness > 0.0f);
  return bSoft ? PARTICLE_PROGRAM_SOFT : PARTICLE_PROGRAM_SHARP;
}

namespace {

BOOL IsColorChannel(INDEX iChannel) { return iChannel >= SHA_COLOR0 && iChannel <= SHA_COLOR7; }

// Binds a colour array to the input; the mask (1, 0) reads it, (0, 1)
// stands in 1 without it.
void BindColorArray(INDEX iInput, const IDENT &idMap, FLOAT *afMask) {
  const INDEX iChannel = shaFindMapChannel(idMap);
  afMask[0] = 0.0f;
  afMask[1] = 1.0f;
  if (!IsColorChannel(iChannel)) return;
  shaBindStream(iInput, iChannel);
  afMask[0] = 1.0f;
  afMask[1] = 0.0f;
}

void BindDiffuse(CParticleShaderArgs &psa) {
  CTexture *ptx = shaResolveTextureRef(psa.sp_ptxDiffuse.value);
  // The texture needs its UV map as well; if either is missing, the default texture is used and
  // input 1 stays unbound.
  if (ptx != nullptr && psa.sp_idDiffuseUVMap.value != IDENT()) {
    shaSetTexture(0, ptx, TRUE, 0);
    shaBindStream(1, shaFindMapChannel(psa.sp_idDiffuseUVMap.value));
    return;
  }
  CGfxDevice *pgd = gfx_pGfxDevice;
  pgd->SetTexture(0, gfx_aiDefaultTextures[GFX_TEX_DEFAULT], FALSE);
  pgd->SetTextureWrapping(0, GFX_REPEAT, GFX_REPEAT, GFX_REPEAT);
}

void FillVertexConstants(CParticleShaderArgs &psa, FLOAT *af) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  memcpy(&af[0], &pgd->GetObjectToClipMatrix().m00, sizeof(FLOAT) * 16);
  const COLOR col = psa.sp_colShade.value;
  // Colour is doubled, alpha is not. For 0xFF804020 red is 128 / 255 * 2 = 1.004, green 0.502,
  // blue 0.251 and alpha 1.0, so a channel near 128 leaves the texture about unchanged.
  af[16] = ((col >> 16) & 0xFF) / 255.0f * 2.0f;
  af[17] = ((col >> 8) & 0xFF) / 255.0f * 2.0f;
  af[18] = (col & 0xFF) / 255.0f * 2.0f;
  af[19] = ((col >> 24) & 0xFF) / 255.0f;
  BindColorArray(2, psa.sp_idColorMap.value, &af[20]);
  BindColorArray(3, psa.sp_idIlluminationMap.value, &af[22]);
  shaPrepareObjectLights(TRUE);
  const Vector3f vAmbient = shaGetObjectAmbientColor();
  const Color3f &colIllum = psa.sp_colIllumination.value;
  af[24] = vAmbient.x + colIllum.r;
  af[25] = vAmbient.y + colIllum.g;
  af[26] = vAmbient.z + colIllum.b;
  af[27] = 0.0f;
}

// For a softness d: (1 / d, 0) to fade over it, (0, 1) for no fade.
void SoftnessPair(FLOAT fSoftness, FLOAT *af) {
  // A softness of 4 gives (0.25, 0). Zero and negative values give (0, 1), which also avoids
  // dividing by zero.
  af[0] = fSoftness > 0.0f ? 1.0f / fSoftness : 0.0f;
  af[1] = fSoftness > 0.0f ? 0.0f : 1.0f;
}

void FillPixelConstants(CParticleShaderArgs &psa, BOOL bSoft, FLOAT *af) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  // Set before the early return because the sharp variation needs the output scale too; its other
  // constants stay zero.
  af[9] = shaGetHDROutputScale(psa.sp_eBlendType.value);
  if (!bSoft) return;
  const SSceneDepthConstants sdc = shaGetSceneDepthConstants();
  af[0] = sdc.sdc_fInvWidth;
  af[1] = sdc.sdc_fInvHeight;
  af[2] = sdc.sdc_fNear;
  af[3] = sdc.sdc_fScale;
  SoftnessPair(psa.sp_fDepthSoftness.value, &af[4]);
  SoftnessPair(psa.sp_fNearSoftness.value, &af[6]);
  af[8] = mthGetNearPlaneDistance(pgd->gd_mProjection);
  memcpy(&af[12], shaGetLerpDestMask(psa.sp_eBlendType.value), sizeof(FLOAT) * 4);
  pgd->SetTexture(PARTICLE_DEPTH_SAMPLER, shaGetSceneDepthTexture(), FALSE);
  // Nearest filtering keeps depths on either side of an edge from being mixed into one that
  // belongs to neither surface.
  pgd->SetTextureFiltering(PARTICLE_DEPTH_SAMPLER, GFX_NEAREST, 1, 0.0f);
  pgd->SetTextureWrapping(PARTICLE_DEPTH_SAMPLER, GFX_CLAMP, GFX_CLAMP, GFX_CLAMP);
}

// The software device has no programs: the texture times the colour array,
// tinted by the shade colour and the object's light (the illumination array
// is not read).
void DrawWithoutPrograms(CParticleShaderArgs &psa) {
  FLOAT af[PARTICLE_VS_REGISTERS * 4] = {};
  FillVertexConstants(psa, af);
  // Relies on the layout of FillVertexConstants: shade colour at 16 to 19, light at 24 to 26.
  // Alpha takes no light.
  const FLOAT afColor[4] = {af[16] * af[24], af[17] * af[25], af[18] * af[26], af[19]};
  const INDEX iColors = shaFindMapChannel(psa.sp_idColorMap.value);
  // FillVertexConstants may have bound inputs 2 and 3 for the programs, so the reset comes after
  // it and before the bindings of this path.
  gfx_pGfxDevice->ResetStreams(0xFFFF);
  shaBindStream(GFU_SSI_POS, SHA_POSITION);
  BindDiffuse(psa);
  shaBindStream(GFU_SSI_TEX, shaFindMapChannel(psa.sp_idDiffuseUVMap.value));
  if (IsColorChannel(iColors)) shaBindStream(GFU_SSI_COL, iColors);
  shaDrawSurfaceWithSimpleShader(IsColorChannel(iColors), afColor);
}

}  // namespace

INDEX CParticleShader::Render(CShaderArgs *psaArgs, ULONG ulRenderFlags) {
  CParticleShaderArgs *ppsa = dynamic_cast<CParticleShaderArgs *>(psaArgs);
  // Null arguments fail the cast as well. A result of 0 means nothing was drawn, -1 that the
  // programs cannot draw, and 1 that the one pass was issued.
  if ((ulRenderFlags & 1) || ppsa == nullptr) return 0;
  CParticleShaderArgs &psa = *ppsa;
  psa.Validate();
  static const IDENT idParticle("Particle"), idPasses("Passes");
  CProfileScope ps(idParticle);
  const INDEX iSlot = prjParticleProgramSlot(psa.sp_fDepthSoftness.value, psa.sp_fNearSoftness.value);
  // Placed drops: the records stand where the corners would, and the
  // program places them.
  const SShaderDropPlacement *psdp = shaGetDropPlacement();
  if (psdp != nullptr && gfx_gaCurrentAPI != GFX_API_OGL) return 0;
  const INDEX iVertex = psdp != nullptr ? prj_pspParticlePrograms.psp_aiDropVertex[iSlot]
                                        : prj_pspParticlePrograms.psp_aiVertex[iSlot];
  const INDEX iPixel = prj_pspParticlePrograms.psp_aiPixel[iSlot];
  // Stands before the surface states are set, so this exit has none to reset.
  if (!shaCanDrawWithPrograms(iVertex, iPixel)) return -1;

  shaSetSurfaceStates(psa.sp_eBlendType.value, psa.sp_bAlphaTest.value ? psa.sp_fAlphaThreshold.value : -1.0f,
                      psa.sp_bDoubleSided.value, psa.sp_eDepthCompare.value);
  if (gfx_gaCurrentAPI == GFX_API_SWR) {
    DrawWithoutPrograms(psa);
    shaResetSurfaceStates();
    prfAddToScope(idPasses, 1.0f);
    return 1;
  }
  CGfxDevice *pgd = gfx_pGfxDevice;
  pgd->ResetStreams(0xFFFF);
  shaBindStream(0, SHA_POSITION);
  // Input 4 lies outside the mask 0xE (binary 1110, inputs 1 to 3) that is reset before the draw,
  // so the position and this array stay bound.
  if (psdp != nullptr) shaBindStream(4, SHA_POSPIVOT);
  pgd->SetProgram(GFX_VERTEX_PROG, iVertex);
  FLOAT afVertex[PARTICLE_VS_REGISTERS * 4] = {};
  FillVertexConstants(psa, afVertex);
  pgd->SetVertexProgramConstantsF(0, PARTICLE_VS_REGISTERS, afVertex);
  if (psdp != nullptr) shaApplyDropPlacement(*psdp);
  BindDiffuse(psa);
  FLOAT afPixel[PARTICLE_PS_REGISTERS * 4] = {};
  FillPixelConstants(psa, iSlot == PARTICLE_PROGRAM_SOFT, afPixel);
  pgd->SetPixelProgramConstantsF(0, PARTICLE_PS_REGISTERS, afPixel);
  pgd->SetProgram(GFX_PIXEL_PROG, iPixel);
  // The program of placed drops reads no UV, colour or illumination array:
  // only their names chose the masks and the texture.
  if (psdp != nullptr) pgd->ResetStreams(0xE);
  shaDrawSurface();
  shaResetSurfaceStates();
  prfAddToScope(idPasses, 1.0f);
  return 1;
}

void CParticleShader::GetShaderState(CShaderArgs *psaArgs, SShaderState *pss, INDEX iKind) {
  CParticleShaderArgs *ppsa = dynamic_cast<CParticleShaderArgs *>(psaArgs);
  if (pss == nullptr || ppsa == nullptr) return;
  // The common fill runs first, as the lines after it override some of its values.
  shaFillCommonShaderState(*ppsa, pss);
  pss->iMaxBones = 0;
  pss->bOccluding = FALSE;
  pss->ClearTexture();
  pss->fOffsetU = pss->fOffsetV = 0.0f;
  // For any other kind no texture is reported, and the stretch is zero instead of 1.
  if (iKind != TMM_DIFFUSE) {
    pss->fStretchU = pss->fStretchV = 0.0f;
    return;
  }
  pss->ptexTexture = shaResolveTextureRef(ppsa->sp_ptxDiffuse.value);
  pss->idUVMap = ppsa->sp_idDiffuseUVMap.value;
  pss->fStretchU = pss->fStretchV = 1.0f;
}
