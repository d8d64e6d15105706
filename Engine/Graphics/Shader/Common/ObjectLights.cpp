#include "Engine/Graphics/Shader/Common/ObjectLights.h"
#include "Engine/Graphics/Shader/Common/Divisors.h"
#include "Engine/Graphics/Shader/Common/LightCodes.h"
#include "Engine/Graphics/Shader/Common/ShadingSettings.h"
#include "Engine/Graphics/Shader/Render/DrawState.h"
#include "Engine/Graphics/Shader/Render/ShaderTextures.h"
#include "Engine/Graphics/Startup/GfxStartup.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/Lights/ObjectLightList.h"
#include "Engine/Rendering/RenCmds/Frame/ViewRenCmd.h"
#include <algorithm>
#include <cmath>
#include <cstring>

// The direction of the default light before the scene's heading turns it.
static const Vector3f _vDefaultLightDirection(-0.57735f, -1.0f, 0.57735f);

INDEX shaPrepareObjectLights(BOOL bAddDefaultLight) {
  CObjectLightList &oll = renGetObjectLightList();
  const CViewRenCmd &vrc = renGetCurrentView();
  if (vrc.vrc_eRenderingMode == RSM_FULLBRIGHT) {
    oll.Reset();
    oll.oll_vAmbient = Vector3f(1, 1, 1);
    return 0;
  }
  if (oll.Count() == 0 && !oll.HasAmbientData() && bAddDefaultLight && vrc.vrc_bAllowDefaultLight) {
    const FLOAT fExposure = gfx_pGfxDevice->GetHDRExposureScale();
    const FLOAT fHeading = vrc.vrc_fLightHeading * (FLOAT)M_PI / 180.0f;
    const FLOAT fCos = std::cos(fHeading), fSin = std::sin(fHeading);
    const Vector3f &v = _vDefaultLightDirection;
    CShaderLight ol;
    ol.ol_vDirection = Vector3f(v.x * fCos + v.z * fSin, v.y, v.z * fCos - v.x * fSin);
    ol.ol_vColor = Vector3f(1.25f, 1.25f, 1.25f) * fExposure;
    ol.ol_fConeA = ol.ol_fConeB = 1.0f;  // distant
    // The engine's own light, not one of the scene's: the no-light rule of
    // GiveLight does not concern it.
    oll.oll_aolLights.Push() = ol;
    oll.oll_vAmbient = Vector3f(0.25f, 0.25f, 0.25f) * fExposure;
  }
  oll.oll_iCurrent = 0;
  return oll.Count();
}

static INDEX GetLightKind(const CShaderLight &ol) {
  if (ol.ol_fConeB == 1.0f) return SHA_LIGHT_DISTANT;
  if (ol.ol_fConeA > -1.0f && ol.ol_fConeB < 1.0f) return SHA_LIGHT_SPOT;
  return SHA_LIGHT_OMNI;
}

INDEX shaGetCurrentLightKind(void) {
  const CObjectLightList &oll = renGetObjectLightList();
  if (oll.oll_iCurrent < 0 || oll.oll_iCurrent >= oll.Count()) return SHA_LIGHT_NONE;
  return GetLightKind(oll[oll.oll_iCurrent]);
}

FLOAT shaGetLightConeFactor(FLOAT fConeA, FLOAT fConeB) {
  return 1.0f / shaKeepDivisor(fConeB - 0.001f - (fConeA + 0.001f));
}

static BOOL IsKindAllowed(INDEX iKind, ULONG ulRenderFlags) {
  switch (iKind) {
    case SHA_LIGHT_DISTANT: return (ulRenderFlags & SHA_RENDER_DISTANT_LIGHTS) != 0;
    case SHA_LIGHT_SPOT: return (ulRenderFlags & SHA_RENDER_SPOT_LIGHTS) != 0;
    case SHA_LIGHT_OMNI: return (ulRenderFlags & SHA_RENDER_OMNI_LIGHTS) != 0;
    default: return FALSE;
  }
}

// The light box's depth range (near n, far f) from a distant light's
// orthographic projection, as (f / (f - n), -n / (f - n)): the factors that
// turn the stored linear depth into the box's 0 .. 1 depth, in which the
// cascades' depth ranges are given.
static Vector2f BoxDepthFactors(const Matrix44f &mProjection) {
  // Not an orthographic projection of a depth range: depths stay as they are.
  if (!(mProjection.m22 < 0.0f) || mProjection.m33 != 1.0f) return Vector2f(1, 0);
  const FLOAT fRange = -2.0f / mProjection.m22, fSum = -mProjection.m23 * fRange;
  const FLOAT fFar = (fSum + fRange) * 0.5f, fNear = (fSum - fRange) * 0.5f;
  return Vector2f(fFar / shaKeepDivisor(fRange), -fNear / shaKeepDivisor(fRange));
}

// Cascade matrices, radii and depth ranges of a distant light's cascades:
// the first three rows of the view-projections of cascades 1 to 3 (the
// first cascade's whole matrix is the shadow matrix). The depth factors map
// the linear depth into each cascade's range, as the casters store it.
static void SetCascadeConstants(const CShaderLight &ol, FLOAT afShadow[SHA_SHADOW_CONSTANTS]) {
  const CShadowParams &sp = ol.ol_spShadow;
  sha_fCascadeChoiceBias = sha_fCascadeChoiceBias > 0.0f ? std::min(sha_fCascadeChoiceBias, 0.99f) : 0.0f;
  for (INDEX i = 0; i < 3; i++) {
    std::memcpy(afShadow + 24 + i * 12, &sp.sp_amViewProjections[i + 1].m00, sizeof(FLOAT) * 12);
  }
  const Vector2f vBox = BoxDepthFactors(sp.sp_amProjections[0]);
  for (INDEX i = 0; i < 4; i++) {
    afShadow[i] = sp.sp_afCascadeRadii[i] * (1.0f - sha_fCascadeChoiceBias);
    const FLOAT fRange = shaKeepDivisor(sp.sp_afCascadeFar[i] - sp.sp_afCascadeNear[i]);
    afShadow[60 + i * 2] = vBox.x / fRange;
    afShadow[61 + i * 2] = (vBox.y - sp.sp_afCascadeNear[i]) / fRange;
  }
  // Each cascade fills a quadrant of the shadow canvas: half the canvas in
  // each direction, the next column or row half a canvas further.
  afShadow[6] = 0.5f;
  afShadow[7] = 0.5f;
}

// The light's shadow matrix and values, with the depth ranges left as they are.
static void SetShadowMatrix(const CShaderLight &ol, FLOAT afShadow[SHA_SHADOW_CONSTANTS]) {
  const CShadowParams &sp = ol.ol_spShadow;
  const FLOAT afMapping[4] = {sp.sp_vProjMapping.x, sp.sp_vProjMapping.y, sp.sp_vProjMapping.z, sp.sp_vProjMapping.w};
  std::memcpy(afShadow, afMapping, sizeof(afMapping));
  std::memcpy(afShadow + 8, &sp.sp_amViewProjections[0].m00, sizeof(FLOAT) * 16);
}

// Neutral values where a light has no shadow data: one cascade over the
// whole canvas, depths as they are.
static void ClearShadowConstants(FLOAT afShadow[SHA_SHADOW_CONSTANTS]) {
  std::fill(afShadow, afShadow + SHA_SHADOW_CONSTANTS, 0.0f);
  afShadow[6] = 1.0f;
  for (INDEX i = 0; i < 4; i++) afShadow[60 + i * 2] = 1.0f;
}

// Whether a light's pass would bind a shadow buffer or a projector.
static BOOL HasShadowOrProjector(const CShaderLight &ol, INDEX iKind) {
  if (gfx_iPixelProgramVersion <= 29) return FALSE;
  if (shaGetReceiveShadows() && ol.ol_spShadow.sp_iShadowTexture != 0) return TRUE;
  return iKind != SHA_LIGHT_DISTANT && ol.ol_spShadow.sp_ptxProjector != nullptr;
}

// The light block of a light (see SHA_LIGHT_CONSTANTS).
static void SetLightBlock(const CShaderLight &ol, FLOAT afLight[SHA_LIGHT_CONSTANTS]) {
  const FLOAT fCone = shaGetLightConeFactor(ol.ol_fConeA, ol.ol_fConeB);
  const FLOAT afBlock[SHA_LIGHT_CONSTANTS] = {
    ol.ol_vColor.x,     ol.ol_vColor.y,     ol.ol_vColor.z,     fCone,
    ol.ol_vPosition.x,  ol.ol_vPosition.y,  ol.ol_vPosition.z,  ol.ol_fConeB * fCone,
    ol.ol_vDirection.x, ol.ol_vDirection.y, ol.ol_vDirection.z, ol.ol_fFalloffRange,
  };
  std::memcpy(afLight, afBlock, sizeof(afBlock));
}

void shaTakeLightsWithoutShadow(INDEX ctPerKind, FLOAT *afLights, INDEX actCounts[3], ULONG ulRenderFlags) {
  actCounts[0] = actCounts[1] = actCounts[2] = 0;
  CObjectLightList &oll = renGetObjectLightList();
  oll.oll_iCurrent = std::max<INDEX>(oll.oll_iCurrent, 0);
  for (INDEX i = oll.oll_iCurrent; i < oll.Count(); i++) {
    const INDEX iKind = GetLightKind(oll[i]);
    INDEX &ct = actCounts[iKind - SHA_LIGHT_DISTANT];
    if (ct >= ctPerKind || !IsKindAllowed(iKind, ulRenderFlags) || HasShadowOrProjector(oll[i], iKind)) continue;
    SetLightBlock(oll[i], afLights + ((iKind - SHA_LIGHT_DISTANT) * ctPerKind + ct) * SHA_LIGHT_CONSTANTS);
    ct++;
    // Taken: moved before the lights still to come.
    std::swap(oll[i], oll[oll.oll_iCurrent++]);
  }
}

INDEX shaSetupNextLight(INDEX iFirstSampler, FLOAT afLight[SHA_LIGHT_CONSTANTS],
                        FLOAT afShadow[SHA_SHADOW_CONSTANTS], ULONG ulRenderFlags) {
  CObjectLightList &oll = renGetObjectLightList();
  oll.oll_iCurrent = std::max<INDEX>(oll.oll_iCurrent, 0);
  INDEX iFound = -1;
  for (INDEX i = oll.oll_iCurrent; i < oll.Count(); i++) {
    if (IsKindAllowed(GetLightKind(oll[i]), ulRenderFlags)) {
      iFound = i;
      break;
    }
  }
  if (iFound < 0) {
    oll.oll_iCurrent = oll.Count();
    return 0;
  }
  std::swap(oll[iFound], oll[oll.oll_iCurrent]);
  const CShaderLight &ol = oll[oll.oll_iCurrent++];
  const INDEX iKind = GetLightKind(ol);

  // 1. The light block.
  SetLightBlock(ol, afLight);

  // 2. The shadow buffer on the first sampler.
  CGfxDevice *pgd = gfx_pGfxDevice;
  const BOOL bPrograms30 = gfx_iPixelProgramVersion > 29;
  const BOOL bShadow = shaGetReceiveShadows() && ol.ol_spShadow.sp_iShadowTexture != 0 && bPrograms30;
  const BOOL bProjector = iKind != SHA_LIGHT_DISTANT && ol.ol_spShadow.sp_ptxProjector != nullptr && bPrograms30;
  const GfxTexWrap gtwShadow = iKind == SHA_LIGHT_OMNI ? GFX_CLAMP : GFX_BORDER;
  // Omni lights read cube maps: their neutral texture is the white cube.
  const INDEX iWhite = gfx_aiDefaultTextures[iKind == SHA_LIGHT_OMNI ? GFX_TEX_WHITE_CUBE : GFX_TEX_DEFAULT];
  INDEX iCode = iKind;
  ClearShadowConstants(afShadow);
  if (bShadow) {
    SetShadowMatrix(ol, afShadow);
    if (iKind == SHA_LIGHT_DISTANT) {
      if (ol.ol_spShadow.sp_afCascadeRadii[0] > 0.0f) {
        SetCascadeConstants(ol, afShadow);
      } else {
        // One map over the whole canvas (the quadrant scale stays 1), in the
        // box's depth.
        const Vector2f vBox = BoxDepthFactors(ol.ol_spShadow.sp_amProjections[0]);
        afShadow[60] = vBox.x;
        afShadow[61] = vBox.y;
      }
    }
    // The projector bit only with a projector: the white texture in its
    // place would cost every pixel a read that multiplies by one.
    iCode |= SHA_LIGHT_SHADOW;
    pgd->SetTexture(iFirstSampler, ol.ol_spShadow.sp_iShadowTexture, FALSE);
    pgd->SetTextureWrapping(iFirstSampler, gtwShadow, gtwShadow, gtwShadow);
    const BOOL bFiltered = sha_bShadowFiltering == 1 && shaCanFilterShadowFormat();
    pgd->SetTextureFiltering(iFirstSampler, bFiltered ? GFX_BILINEAR : GFX_NEAREST, 1, 0.0f);
    pgd->SetTextureBorderColor(iFirstSampler, 0xFFFFFFFFUL);
    if (ol.ol_spShadow.sp_pixShadowSize > 0) {
      afShadow[4] = (FLOAT)ol.ol_spShadow.sp_pixShadowSize;
      afShadow[5] = 1.0f / (FLOAT)ol.ol_spShadow.sp_pixShadowSize;
    }
  } else {
    // White reads as unshadowed to the programs.
    pgd->SetTexture(iFirstSampler, iWhite, FALSE);
    pgd->SetTextureWrapping(iFirstSampler, gtwShadow, gtwShadow, gtwShadow);
    pgd->SetTextureFiltering(iFirstSampler, GFX_BILINEAR, 1, 0.0f);
  }

  // 3. The projector on the next sampler.
  if (bProjector) {
    shaSetTexture(iFirstSampler + 1, ol.ol_spShadow.sp_ptxProjector, TRUE, iWhite);
    if (!bShadow) {
      // The programs project through the shadow matrix and have no variation
      // for a projector alone: they get one with the white shadow above.
      SetShadowMatrix(ol, afShadow);
      iCode |= SHA_LIGHT_SHADOW;
    }
    iCode |= SHA_LIGHT_PROJECTOR;
  } else {
    pgd->SetTexture(iFirstSampler + 1, iWhite, FALSE);
    pgd->SetTextureWrapping(iFirstSampler + 1, GFX_CLAMP, GFX_CLAMP, GFX_CLAMP);
    pgd->SetTextureFiltering(iFirstSampler + 1, GFX_BILINEAR, 1, 0.0f);
  }
  return iCode;
}

// The rectangle in normalised device coordinates that holds what lies
// before the viewer of the convex hull of the points: the points before it,
// and where the segments between points before and behind it cross its
// plane (w = 1e-4, where the rectangle grows past any screen). FALSE when no
// point lies before the viewer.
static BOOL ProjectedRectangle(const Matrix44f &mM, const Vector3f *av, INDEX ct, FLOAT afRect[4]) {
  const FLOAT fNear = 1e-4f;
  Vector4f avClip[9];
  ct = std::min<INDEX>(ct, 9);
  afRect[0] = afRect[1] = 1e30f;
  afRect[2] = afRect[3] = -1e30f;
  BOOL bAny = FALSE;
  auto Add = [&](const Vector4f &v) {
    const FLOAT fX = v.x / v.w, fY = v.y / v.w;
    afRect[0] = std::min(afRect[0], fX);
    afRect[1] = std::min(afRect[1], fY);
    afRect[2] = std::max(afRect[2], fX);
    afRect[3] = std::max(afRect[3], fY);
    bAny = TRUE;
  };
  for (INDEX i = 0; i < ct; i++) {
    avClip[i] = mM * Vector4f(av[i].x, av[i].y, av[i].z, 1.0f);
    if (avClip[i].w > fNear) Add(avClip[i]);
  }
  for (INDEX i = 0; i < ct; i++) {
    for (INDEX j = i + 1; j < ct; j++) {
      const Vector4f &a = avClip[i], &b = avClip[j];
      if ((a.w > fNear) == (b.w > fNear)) continue;
      const FLOAT t = (fNear - a.w) / (b.w - a.w);
      Add(a + (b - a) * t);
    }
  }
  return bAny;
}

void shaScissorToCurrentLight(void) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  const CObjectLightList &oll = renGetObjectLightList();
  const INDEX iLight = oll.oll_iCurrent - 1;
  const CDrawPort *pdp = pgd != nullptr ? pgd->gd_pdpCurrent : nullptr;
  if (pdp == nullptr) return;
  pgd->SetScissor(0, 0, -1, -1);
  if (iLight < 0 || iLight >= oll.Count()) return;
  const CShaderLight &ol = oll[iLight];
  const FLOAT fRange = ol.ol_fFalloffRange;
  const INDEX iKind = GetLightKind(ol);
  if (iKind == SHA_LIGHT_DISTANT || !(fRange > 0.0f) || !std::isfinite(fRange)) return;
  const Matrix44f mM = pgd->gd_mProjection * Matrix44f(pgd->gd_mView);
  // The box around the range's sphere holds all the light reaches.
  Vector3f av[9];
  for (INDEX i = 0; i < 8; i++) {
    av[i] = ol.ol_vPosition + Vector3f((i & 1) ? fRange : -fRange, (i & 2) ? fRange : -fRange,
                                       (i & 4) ? fRange : -fRange);
  }
  FLOAT afRect[4];
  // Nothing of it before the viewer: an empty rectangle.
  if (!ProjectedRectangle(mM, av, 8, afRect)) afRect[0] = afRect[1] = afRect[2] = afRect[3] = -2.0f;
  // A spot lights its cone up to the range along its axis: the apex and the
  // box of the cone's base disc hold it (narrower cones than about 80
  // degrees each way; wider ones keep the sphere's rectangle).
  const FLOAT fCos = ol.ol_fConeB;
  const FLOAT fAxis = std::sqrt(LengthSquared(ol.ol_vDirection));
  if (iKind == SHA_LIGHT_SPOT && fCos > 0.17f && fCos < 1.0f && fAxis > 1e-6f) {
    const Vector3f vAxis = ol.ol_vDirection * (1.0f / fAxis);
    const FLOAT fRadius = fRange * std::sqrt(1.0f - fCos * fCos) / fCos;
    const Vector3f vCentre = ol.ol_vPosition + vAxis * fRange;
    const Vector3f vExtent(fRadius * std::sqrt(std::max(1.0f - vAxis.x * vAxis.x, 0.0f)),
                           fRadius * std::sqrt(std::max(1.0f - vAxis.y * vAxis.y, 0.0f)),
                           fRadius * std::sqrt(std::max(1.0f - vAxis.z * vAxis.z, 0.0f)));
    for (INDEX i = 0; i < 8; i++) {
      av[i] = vCentre + Vector3f((i & 1) ? vExtent.x : -vExtent.x, (i & 2) ? vExtent.y : -vExtent.y,
                                 (i & 4) ? vExtent.z : -vExtent.z);
    }
    av[8] = ol.ol_vPosition;
    FLOAT afCone[4];
    if (!ProjectedRectangle(mM, av, 9, afCone)) afCone[0] = afCone[1] = afCone[2] = afCone[3] = -2.0f;
    afRect[0] = std::max(afRect[0], afCone[0]);
    afRect[1] = std::max(afRect[1], afCone[1]);
    afRect[2] = std::min(afRect[2], afCone[2]);
    afRect[3] = std::min(afRect[3], afCone[3]);
  }
  // The projection spans the whole drawport, +y up; a pixel of margin.
  const FLOAT fW = (FLOAT)(pdp->dp_slFullRight - pdp->dp_slFullLeft);
  const FLOAT fH = (FLOAT)(pdp->dp_slFullBottom - pdp->dp_slFullTop);
  const FLOAT fLeft = std::max((afRect[0] + 1.0f) * 0.5f * fW - 1.0f, -1.0f);
  const FLOAT fRight = std::min((afRect[2] + 1.0f) * 0.5f * fW + 1.0f, fW + 1.0f);
  const FLOAT fTop = std::max((1.0f - afRect[3]) * 0.5f * fH - 1.0f, -1.0f);
  const FLOAT fBottom = std::min((1.0f - afRect[1]) * 0.5f * fH + 1.0f, fH + 1.0f);
  const PIX pixLeft = (PIX)std::floor(fLeft), pixTop = (PIX)std::floor(fTop);
  const PIX pixRight = (PIX)std::ceil(fRight), pixBottom = (PIX)std::ceil(fBottom);
  // Nothing of the light on screen: an empty rectangle draws nothing.
  pgd->SetScissor(pixLeft, pixTop, std::max<PIX>(pixRight - pixLeft, 0), std::max<PIX>(pixBottom - pixTop, 0));
}

void shaEndLightScissor(void) {
  if (gfx_pGfxDevice != nullptr) gfx_pGfxDevice->SetScissor(0, 0, -1, -1);
}
