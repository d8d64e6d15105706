/*
 * Draws the fast lights of a view into an accumulation canvas and publishes it for the shaders.
 * The view's pass saves the device states, picks a target, binds the shared sphere and the depth
 * texture, then executes the commands of the view's third list, which add up their light volume by
 * volume. Each light relies on those bindings and sets its own placement, culling, depth function,
 * pixel program and constants. The published lease and its frame number live in file statics, so
 * later code can ask whether this frame has a buffer.
 */
#include "Engine/Rendering/FastLights/FastLightRenCmd.h"
#include "Engine/Rendering/FastLights/FastLightRenderable.h"
#include "Engine/Rendering/ProgramServices/ProgramServiceStops.h"
#include "Engine/Rendering/RenCmds/Commands/DepthPrepass.h"
#include "Engine/Rendering/RenCmds/Frame/SceneFrame.h"
#include "Engine/Rendering/RenCmds/Surroundings/TextureCanvasLease.h"
#include "Engine/Rendering/RenCmds/Frame/ViewFixedCommands.h"
#include "Engine/Rendering/RenCmds/Frame/ViewRenCmd.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Base/Math/Algebra/Inverse.h"
#include "Engine/Core/Profiler/Profiler.h"
#include "Engine/Graphics/Buffers/GfxLeasing.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Shader/Render/ShaderTextures.h"
#include "Engine/Graphics/Startup/GfxStartup.h"
#include "Engine/Graphics/Texture/Texture.h"
#include <algorithm>

// The accumulation canvas's lease key constant.
#define FLRC_LEASEKEY 0x55A0CAA5UL

// Main thread only.
static ULONG _ulPublishedLease = 0;
// Frame of the last publish, by which renGetFastLightBufferOfThisFrame tells a lease left from an
// earlier frame.
static ULONG _ulPublishedFrame = 0;
static INDEX _ctRendered = 0;

CFastLightRenderable *CFastLightRenCmd::GetLight(void) const {
  // Unchecked cast: only a CFastLightRenderable may be this command's renderable.
  return static_cast<CFastLightRenderable *>(GetRenderable());
}

CFastLightRenCmd *renNewFastLightRenCmd(void) {
  CFastLightRenCmd *pflrc = renNewRenCmd<CFastLightRenCmd>();
  if (pflrc == nullptr) return nullptr;
  pflrc->Activate();
  pflrc->SetListKind(RCL_VIEWTHIRD);
  return pflrc;
}

// The lease and frame are recorded even without a current view. The view itself gets a texture
// handle, which is 0 when the lease is 0 or its canvas is not found.
void renSetFastLightTexture(ULONG ulLease) {
  _ulPublishedLease = ulLease;
  _ulPublishedFrame = gfx_ulFrameCounter;
  CViewRenCmd *pvrc = renGetCurrentViewCmd();
  if (pvrc == nullptr) return;
  CCanvas *pcv = ulLease != 0 ? CGfxLeasingEnvironment::FindFreeLease(ulLease) : nullptr;
  pvrc->vrc_iFastLightTexture = pcv != nullptr ? pcv->GetTextureHandle() : 0;
}

ULONG renGetFastLightTexture(void) { return _ulPublishedLease; }
INDEX renGetFastLightsRendered(void) { return _ctRendered; }

CCanvas *renGetFastLightBufferOfThisFrame(void) {
  if (_ulPublishedLease == 0 || _ulPublishedFrame != gfx_ulFrameCounter) return nullptr;
  return CGfxLeasingEnvironment::FindFreeLease(_ulPublishedLease);
}

void renSetOverdrawProgram(const FLOAT *pfColor) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  pgd->SetProgram(GFX_PIXEL_PROG, ren_flsFastLightShader.fls_iOverdrawPS);
  pgd->SetPixelProgramConstantsF(0, 1, pfColor);
}

INDEX renChooseFastLightVariant(FLOAT fSmoothness, CTexture *ptxProjector) {
  // Smoothness 0 gives 1; with a cube projector in TXF_RGBA8 that becomes 1 + 3 + 3 = 7. The
  // result indexes fls_aiPixelPrograms and runs from 0 to 8.
  INDEX iVariant = fSmoothness < 0.01f ? 1 : (fSmoothness > 0.99f ? 2 : 0);
  if (ptxProjector == nullptr || !(ptxProjector->GetFlags() & TXF_CUBEMAP)) return iVariant;
  iVariant += 3;
  switch (ptxProjector->GetFormat()) {
    case TXF_RGBA8: case TXF_RGBA4: case TXF_LA8: case TXF_A8: case TXF_RGBAc: case TXF_RGBcA:
      iVariant += 3;
      break;
    default:
      break;
  }
  return iVariant;
}

void CFastLightRenCmd::Execute(void) {
  CFastLightRenderable *pflre = GetLight();
  CFastLightParams *pflp = pflre != nullptr ? pflre->flre_pflpParams.Get() : nullptr;
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pflp == nullptr || pgd == nullptr) return;
  // Parameters come from files: written back in range.
  if (!(pflp->flp_fFallOff >= 0.0f)) pflp->flp_fFallOff = 0.0f;
  // NaN fails both this test and the one above and so becomes 0, while a smoothness of 1.7 becomes
  // 1. The parameters may be shared, so other lights using them see the corrected values too.
  pflp->flp_fSmoothness = pflp->flp_fSmoothness >= 0.0f ? std::min(pflp->flp_fSmoothness, 1.0f) : 0.0f;
  const FLOAT fFallOff = pflp->flp_fFallOff;
  if (fFallOff < FLRC_EPSILON) return;

  const Color4f col = pflre->GetColor();
  const FLOAT fScale = shaGetHDROutputScale(GFU_BT_OPAQUE) * flrc_fFade;
  const FLOAT afColor[3] = {col.r * fScale, col.g * fScale, col.b * fScale};
  // The distance fade is already in these values, so a light faded to nothing costs no draw.
  if (afColor[0] < FLRC_EPSILON && afColor[1] < FLRC_EPSILON && afColor[2] < FLRC_EPSILON) return;

  // The volume: the unit sphere (radius 0.5) scaled to the fall-off.
  const Matrix33f mRotation = orc_mObject.Rotation() * (2.0f * fFallOff);
  const Vector3f vPosition = orc_mObject.Translation();
  pgd->SetObjectPlacement(Matrix34f(mRotation, vPosition));
  pgd->SetMatrixConstants(GFX_MODELVIEWPROJ, 1);

  const Matrix34f &mView = pgd->gd_mView;
  const Matrix44f &mP = pgd->gd_mProjection;
  const CDrawPort *pdp = pgd->gd_pdpCurrent;
  const FLOAT fInvW = pdp != nullptr && pdp->GetFullWidth() > 0 ? 1.0f / (FLOAT)pdp->GetFullWidth() : 1.0f;
  const FLOAT fInvH = pdp != nullptr && pdp->GetFullHeight() > 0 ? 1.0f / (FLOAT)pdp->GetFullHeight() : 1.0f;
  const FLOAT fNear = pgd->gd_fDepthMin, fFar = pgd->gd_fDepthMax;
  const FLOAT c = fFar != fNear ? -32752.0f / (fFar - fNear) : 0.0f;
  const Vector3f vLight = mView.TransformPoint(vPosition);
  const FLOAT fHotSpot = std::max(flrc_fShadowHotSpot, FLP_MIN_SHADOWHOTSPOT);
  // Five registers of four floats: colour, inverse draw port size with depth terms, projection
  // terms, light position in view space with the fall-off, and the fall-off's shape. The remaining
  // four stay zero unless a projector fills them.
  FLOAT af[9 * 4] = {
    afColor[0], afColor[1], afColor[2], 0.0f,
    fInvW, fInvH, fNear * c, c,
    mP.m00 != 0.0f ? 1.0f / mP.m00 : 0.0f, mP.m02, mP.m11 != 0.0f ? 1.0f / mP.m11 : 0.0f, mP.m12,
    vLight.x, vLight.y, vLight.z, fFallOff,
    pflp->flp_fSmoothness, 1.0f / fFallOff, 1.0f / (fFallOff * fFallOff), 1.0f / fHotSpot,
  };
  INDEX ctRegisters = 5;

  // Viewer inside (or nearly) the volume: its back faces, whatever lies before them.
  const BOOL bInside = fFallOff * fFallOff > 0.9f * Dot(vLight, vLight);
  // A fall-off of 20 counts as inside up to a distance of about 21.1, since 400 > 0.9 * 444. The
  // margin matters because front faces cut by the near plane would leave holes in the light.
  pgd->SetCullFace(bInside ? GFX_FRONT : GFX_BACK);
  pgd->SetDepthFunction(bInside ? GFX_GREATER : GFX_LESS);

  if (renDebugViewMode == RSM_OVERDRAW) {
    pgd->SetTexture(0, 0, FALSE);
    pgd->SetTextureWrapping(0, GFX_REPEAT, GFX_REPEAT, GFX_REPEAT);
    pgd->SetBlendType(GFU_BT_TRANSLUCENT);
    static const FLOAT afOverdraw[4] = {0.6f, 0.8f, 1.0f, 0.0625f};
    renSetOverdrawProgram(afOverdraw);
  } else {
    CTexture *ptxProjector = pflp->flp_ptxProjector.Get();
    if (ptxProjector != nullptr && !(ptxProjector->GetFlags() & TXF_CUBEMAP)) ptxProjector = nullptr;
    const INDEX iVariant = renChooseFastLightVariant(pflp->flp_fSmoothness, ptxProjector);
    if (ptxProjector != nullptr) {
      pgd->SetTexture(1, ptxProjector->GetGfxTexture(), FALSE);
      pgd->SetTextureFiltering(1, GFX_BILINEAR, 1, 0.0f);
      pgd->SetTextureWrapping(1, GFX_CLAMP, GFX_CLAMP, GFX_CLAMP);
      const FLOAT fMask = ptxProjector->GetFormat() == TXF_A8 ? 1.0f : 0.0f;
      const FLOAT afOffset[4] = {flrc_afOffset[0], flrc_afOffset[1], flrc_afOffset[2], fMask};
      std::copy(afOffset, afOffset + 4, af + 5 * 4);
      // View to light: the inverse view, then into the light's placement.
      const Matrix34f mViewToLight = mthInvertAffineMatrix(orc_mObject) * mthInvertAffineMatrix(mView);
      // Row by row, one register for each row of the 3x4 matrix: registers 6 to 8, after the
      // offset in 5.
      const FLOAT afRows[12] = {mViewToLight.m00, mViewToLight.m01, mViewToLight.m02, mViewToLight.m03,
                                mViewToLight.m10, mViewToLight.m11, mViewToLight.m12, mViewToLight.m13,
                                mViewToLight.m20, mViewToLight.m21, mViewToLight.m22, mViewToLight.m23};
      std::copy(afRows, afRows + 12, af + 6 * 4);
      ctRegisters = 9;
    }
    const INDEX iProgram = ren_flsFastLightShader.fls_aiPixelPrograms[iVariant];
    if (iProgram == 0) return;
    pgd->SetProgram(GFX_PIXEL_PROG, iProgram);
    // The colour's fourth component is the program's to ignore.
    pgd->SetPixelProgramConstantsF(0, ctRegisters, af);
  }
  pgd->DrawIndexedPrimitives(GFX_TRIANGLES, GFX_SPHERE_INDICES / 3, GFX_SPHERE_VERTICES, 0);
  _ctRendered++;
}

// Sets what is the same for each light of the pass; the cull face and depth function depend on
// where the viewer stands and are left to CFastLightRenCmd::Execute. Depth is tested but not
// written, as a written volume would hide others behind it.
void renBindFastLightVolume(INDEX iDepthTexture) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  pgd->SetBlendFunction(GFX_ONE, GFX_ONE);
  pgd->EnableAlphaBlend();
  pgd->EnableDepthTest();
  pgd->DisableDepthWrite();
  pgd->ResetStreams(0xFFFF);
  pgd->SetStream(0, gfx_iSphereVertices, GFX_FLOAT3, 0, GFX_SPHERE_VERTICES * 12, 12);
  pgd->SetIndices(gfx_iSphereIndices, 0, GFX_SPHERE_INDICES);
  pgd->SetProgram(GFX_VERTEX_PROG, ren_flsFastLightShader.fls_iFastLightVS);
  pgd->SetTexture(0, iDepthTexture, FALSE);
  pgd->SetTextureFiltering(0, GFX_NEAREST, 1, 0.0f);
  pgd->SetTextureWrapping(0, GFX_CLAMP, GFX_CLAMP, GFX_CLAMP);
}

void CFastLightCmd::Execute(void) {
  // Withdraws the previous buffer and count first, so that each early return below leaves the view
  // without fast lights rather than with a stale canvas.
  renSetFastLightTexture(0);
  _ctRendered = 0;
  const SFastLightShaderService &fls = ren_flsFastLightShader;
  if (fls.fls_iFastLightVS == 0 || fls.fls_aiPixelPrograms[0] == 0 || !ren_bFastLights) return;
  CGfxDevice *pgd = gfx_pGfxDevice;
  CDrawPort *pdpCurrent = pgd != nullptr ? pgd->gd_pdpCurrent : nullptr;
  CCanvas *pcvCurrent = pdpCurrent != nullptr ? pdpCurrent->dp_pcvCanvas : nullptr;
  if (pcvCurrent == nullptr) return;
  const BOOL bOverdraw = renDebugViewMode == RSM_OVERDRAW;
  const INDEX iDepth = renGetDepthTexture();
  CCanvas *pcvDepth = renGetDepthTextureCanvas();
  // The overdraw view draws without sampling depth, so it alone may go on without a depth texture.
  if (!bOverdraw && (iDepth == 0 || pcvDepth == nullptr)) return;
  static const IDENT idScope("Fast lights");
  CProfileScope ps(idScope);

  const INDEX ctSamples = pcvCurrent->GetSampleCount();
  // The depth prepass lays the scene's depth single-sampled as well, on the
  // depth buffer its texture shares: then the lights go straight into the
  // single-sampled accumulation canvas, however many samples the scene has.
  const BOOL bSingleDepth = ctSamples < 2 || (pcvDepth != nullptr && pcvDepth->GetSampleCount() == 1 &&
                                              pcvDepth->GetDepthFormat() == GFX_DMAIN);
  // The canvas takes the size of the depth texture, falling back to the draw port in the overdraw
  // view, where that texture may be missing.
  const PIX pixW = pcvDepth != nullptr ? pcvDepth->cv_pixWidth : pdpCurrent->GetFullWidth();
  const PIX pixH = pcvDepth != nullptr ? pcvDepth->cv_pixHeight : pdpCurrent->GetFullHeight();
  const ULONG ulLease = renLeaseTextureCanvas(renMakeLeaseKey(pixW, pixH, FLRC_LEASEKEY), pixW, pixH, FALSE,
                                              pcvCurrent->GetFormat(), bSingleDepth ? GFX_DMAIN : GFX_FORMAT_NONE,
                                              1, 0.0f, nullptr);
  CCanvas *pcvLease = ulLease != 0 && ulLease != (ULONG)-1 ? CGfxLeasingEnvironment::FindFreeLease(ulLease) : nullptr;
  if (pcvLease == nullptr || pcvLease->cv_pdpDrawPort == nullptr) return;
  CDrawPort *pdpLease = pcvLease->cv_pdpDrawPort;

  // Without a single-sampled depth, the accumulation canvas has none: the
  // lights go into the scene's own colour buffer (free until the colour
  // clear) and are copied out.
  const BOOL bIntoLease = bSingleDepth && !bOverdraw;
  // Taken before the target, the clear and the bindings change anything, so that Restore returns
  // to the caller's states.
  const SFastLightStates fs(pgd);
  if (bIntoLease) pgd->SetDrawPort(pdpLease, 0);
  // The lights are summed from black, so whatever the target held before has to go first.
  pgd->Clear(1, 0, 0, -1, -1, 0xFF000000UL, 1.0f, 0);
  renBindFastLightVolume(iDepth);

  CViewRenCmd *pvrc = rc_pvrcParent;
  if (pvrc != nullptr) {
    CRenCmdList &lrc = pvrc->GetThirdList();
    for (INDEX i = 0; i < lrc.Count(); i++) lrc[i]->Execute();
  }
  prfAddToScope(IDENT("FastLights rendered"), (FLOAT)_ctRendered);

  if (bIntoLease) {
    pgd->SetDrawPort(pdpCurrent, 0);
  } else {
    // Here the scene's colour buffer holds the lights, so they must be copied out before anything
    // else is drawn into it.
    pgd->CopyDrawPort(pdpCurrent, pdpLease, FALSE);
    pgd->SetDrawPort(pdpCurrent, 0);
  }
  fs.Restore(pgd);
  // Published only now, when the canvas holds the finished sum; the early returns above leave 0
  // published.
  renSetFastLightTexture(ulLease);
  if (pvrc != nullptr) pvrc->vrc_bFastLightsDone = TRUE;
}

// The view's fast-light pass.
static CRenCmd *MakeFastLightCmd(ULONG ulSortKey, FLOAT fDistance) {
  CFastLightCmd *pflc = renNewRenCmd<CFastLightCmd>();
  if (pflc == nullptr) return nullptr;
  pflc->Activate();
  pflc->rc_ulSortKey = ulSortKey;
  pflc->rc_fDistance = fDistance;
  pflc->Submit();
  return pflc;
}
// The comma expression stores the maker as a side effect of initialising this constant, whose TRUE
// has no meaning of its own.
static const BOOL _bFastLightMakerSet = (ren_vcmViewCommandMakers.vcm_pFastLights = MakeFastLightCmd, TRUE);
