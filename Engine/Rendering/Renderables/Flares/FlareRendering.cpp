// Drawing one lens flare: the occlusion query on a small camera-facing
// square at the light (its answer is used one frame late), then the parts
// along the line from the light through the screen centre, and the glare.
#include "Engine/Rendering/Renderables/Flares/FlareRenderable.h"
#include "Engine/Rendering/RenCmds/Frame/Culling.h"
#include "Engine/Rendering/RenCmds/Surroundings/FogVolumeState.h"
#include "Engine/Rendering/RenCmds/Frame/SceneFrame.h"
#include "Engine/Rendering/RenCmds/Surroundings/SceneHaze.h"
#include "Engine/Rendering/RenCmds/Frame/ViewRenCmd.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Texture/Texture.h"
#include "Engine/Model/Animators/GenericAnimator.h"
#include "Engine/Core/Profiler/Profiler.h"
#include <algorithm>
#include <cmath>

namespace {

// The view's haze between the light and the camera, as the shaders apply it.
FLOAT HazeAttenuation(const CViewRenCmd *pvrc, FLOAT fDistance) {
  if (pvrc == nullptr || !pvrc->vrc_bHaze) return 1.0f;
  const FLOAT fStrength = pvrc->vrc_vHazeColor.w;
  if (!(fStrength > 0.0f)) return 1.0f;
  const FLOAT fRange = pvrc->vrc_fHazeEnd - pvrc->vrc_fHazeStart;
  const FLOAT fT = fRange > 0.0f ? std::clamp((fDistance - pvrc->vrc_fHazeStart) / fRange, 0.0f, 1.0f) : 1.0f;
  return 1.0f - fStrength * fT;
}

// The current fog volume between the two points: the layer is the volume's
// height range in fog space, its gradient the height fade length.
FLOAT FogAttenuation(const Vector3f &vFlare, const Vector3f &vCamera) {
  const SFogVolume *pfv = renFogVolumeState.fvs_pfvCurrent;
  if (!renAreFogVolumesOn() || pfv == nullptr) return 1.0f;
  const FLOAT fStrength = pfv->fv_afColor[3];
  if (!(fStrength > 0.0f)) return 1.0f;
  FLOAT fFlare = pfv->fv_mAbsoluteToFog.TransformPoint(vFlare).y;
  FLOAT fCamera = pfv->fv_mAbsoluteToFog.TransformPoint(vCamera).y;
  FLOAT fHi = std::max(fFlare, fCamera), fLo = std::min(fFlare, fCamera);
  if (fHi - fLo <= 0.001f) {
    fHi = fFlare + 0.001f;
    fLo = fCamera - 0.001f;
  }
  const FLOAT fBottom = pfv->fv_boxFogSpace.y0, fTop = pfv->fv_boxFogSpace.y1;
  const FLOAT fThickness = fTop - fBottom;
  auto Depth = [&](FLOAT f) { return std::clamp(fTop - f, 0.0f, std::max(fThickness, 0.0f)); };
  const FLOAT fFade = fThickness * pfv->fv_fGradient;
  const FLOAT fM = fFade > 0.0f ? std::clamp((Depth(fHi) + Depth(fLo)) * 0.5f / fFade, 0.0f, 1.0f) : 1.0f;
  const FLOAT fSpan = fHi - fLo;
  const FLOAT fU = std::max(0.0f, std::clamp((fTop - fLo) / fSpan, 0.0f, 1.0f) -
                                    std::clamp((fBottom - fLo) / fSpan, 0.0f, 1.0f));
  const FLOAT fDistance = Length(vFlare - vCamera);
  return 1.0f - fStrength * std::clamp(fDistance * pfv->fv_fDensity * fM * fU, 0.0f, 1.0f);
}

// One camera-facing quad from four corners, with texture coordinates when
// given.
void DrawQuad(CGfxDevice *pgd, const Vector3f (&av)[4], const Vector3f *avTex) {
  pgd->ResetStreams(0xFFFF);
  pgd->SetStreamFromMemory(GFU_SSI_POS, av, GFX_FLOAT3, (SLONG)sizeof(av), (INDEX)sizeof(Vector3f));
  if (avTex != nullptr) {
    pgd->SetStreamFromMemory(GFU_SSI_TEX, avTex, GFX_FLOAT3, (SLONG)(4 * sizeof(Vector3f)), (INDEX)sizeof(Vector3f));
  }
  pgd->DrawPrimitives(GFX_QUADS, 1, 0);
}

void Corners(Vector3f (&av)[4], const Vector3f &vCentre, const Vector3f &vRight, const Vector3f &vUp) {
  av[0] = vCentre - vRight + vUp;
  av[1] = vCentre - vRight - vUp;
  av[2] = vCentre + vRight - vUp;
  av[3] = vCentre + vRight + vUp;
}

FLOAT GammaChannel(FLOAT f) {
  f = std::min(f, 1.0f);
  const FLOAT f2 = f * f;
  return 0.627612f * f2 * f + 0.603697f * f2 - 0.231308f * f2 * f2;
}

// Puts the device into the root view after a flare of another view, or
// into the flare's view before it.
void SwitchView(CViewRenCmd *pvrcFrom, CViewRenCmd *pvrcTo) {
  if (pvrcFrom != nullptr) pvrcFrom->EndScene();
  if (pvrcTo != nullptr) pvrcTo->SetupScene();
}

}  // namespace

void CFlareRenderable::Render(CObjRenCmd *porc) {
  static const IDENT idRender("Render lens flare");
  CProfileScope ps;
  if (prfIsProfilingActive()) ps.Begin(idRender);
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd == nullptr || porc == nullptr) return;
  // Drawn by another kind of command, the flare belongs to the root view.
  const CFlareObjRenCmd *pforc = dynamic_cast<const CFlareObjRenCmd *>(porc);
  CViewRenCmd *pvrcRoot = ren_sfFrame.sf_pvrcRootView;
  CViewRenCmd *pvrcOwn = pforc != nullptr && pforc->forc_pvrcOwnView != nullptr ? pforc->forc_pvrcOwnView : pvrcRoot;
  const BOOL bOtherView = pvrcOwn != nullptr && pvrcOwn != pvrcRoot;
  if (bOtherView) SwitchView(pvrcRoot, pvrcOwn);
  struct SRestore {
    BOOL r_bOther;
    CViewRenCmd *r_pvrcOwn, *r_pvrcRoot;
    ~SRestore() {
      if (r_bOther) SwitchView(r_pvrcOwn, r_pvrcRoot);
    }
  } rs{bOtherView, pvrcOwn, pvrcRoot};

  // The light in view space, and the point on the view axis at its depth.
  const Vector3f p = porc->orc_mObject.Translation();
  const Matrix34f mView = pgd->gd_mView;
  pgd->SetObjectPlacement(Matrix34f::Identity());
  const Vector3f vRight(mView.m00, mView.m01, mView.m02);
  const Vector3f vUp(mView.m10, mView.m11, mView.m12);
  const Vector3f vBack(mView.m20, mView.m21, mView.m22);
  const Vector3f pv = mView.TransformPoint(p);
  const Vector3f vCamera = pgd->gd_vViewPosition;
  const Vector3f c = vCamera + vBack * pv.z;
  const Matrix44f &mProjection = pgd->gd_mProjection;
  const Vector4f vClip0 = mProjection * Vector4f(-0.5f, 0.0f, pv.z, 1.0f);
  const Vector4f vClip1 = mProjection * Vector4f(0.5f, 0.0f, pv.z, 1.0f);
  if (!(vClip0.w != 0.0f && vClip1.w != 0.0f)) return;
  const FLOAT n = std::fabs(vClip1.x / vClip1.w - vClip0.x / vClip0.w);
  const CDrawPort *pdp = pgd->gd_pdpCurrent;
  const PIX pixWidth = pdp != nullptr ? pdp->GetFullWidth() : 0;
  if (!(n > 0.0f) || pixWidth <= 0) return;
  const FLOAT fWorldPerPixel = 1.0f / (n * (FLOAT)pixWidth * 0.5f);

  // The measured square; its answer comes from the previous frame.
  const SFlareTestSquare fts = renGetFlareTestSquare(GetCoverage(), fWorldPerPixel);
  const ULONG ulKey = renMakeObjectKey(re_ulSerial, pvrcOwn != nullptr ? pvrcOwn->vrc_ulIdentity : 0);
  ULONG ulVisible = 0;
  if (!pgd->GetOcclusionQueryResult(ulKey, &ulVisible, nullptr, TRUE)) ulVisible = 0;
  if (!pgd->BeginOcclusionQuery(ulKey, 0.0f, 0)) return;
  pgd->EnableDepthTest();
  pgd->DisableDepthWrite();
  pgd->SetColorMask(FALSE, FALSE, FALSE, FALSE);
  gfuSetSimpleShader(GFU_SHD_POS);
  Vector3f avSquare[4];
  Corners(avSquare, p, vRight * fts.fts_fHalfSize, vUp * fts.fts_fHalfSize);
  DrawQuad(pgd, avSquare, nullptr);
  pgd->SetColorMask(TRUE, TRUE, TRUE, TRUE);
  pgd->EndOcclusionQuery();
  if (ulVisible == 0) return;

  const FLOAT fVisibility = renGetFlareVisibility(fts, ulVisible);
  const FLOAT fCentre = Length(c - p) * n;
  const FLOAT fOffCentre = std::clamp(1.0f - 0.5f * fCentre, 0.0f, 1.0f);
  const FLOAT fBrightness = std::sqrt(std::max(0.0f, HazeAttenuation(pvrcOwn, Length(p - vCamera)) *
                                                         FogAttenuation(p, vCamera)));
  // The sprites lie over the picture: what hides the light is told by the
  // query, not by the depth of what stands in front of a sprite.
  pgd->SetBlendType(GFU_BT_ADD);
  pgd->DisableDepthTest();
  const FLOAT afLight[3] = {re_vColor.r * fBrightness, re_vColor.g * fBrightness, re_vColor.b * fBrightness};
  const FLOAT fGrey = 0.3f * afLight[0] + 0.5f * afLight[1] + 0.2f * afLight[2];
  const FLOAT fScreenX = pv.x * n;
  const FLOAT fFade = renGetFlareDistanceFade(re_fHotSpot, re_fFallOff, porc->GetLODDistance());
  const INDEX iQuality = efx_iLensFlareQuality;
  CGenericAnimator *pga = re_pgaGenericAnimator.Get();

  const CFlareConfiguration *pfc = re_pfcConfig.Get();
  const INDEX ctParts = pfc != nullptr ? pfc->fc_afpParts.Count() : 0;
  for (INDEX iPart = 0; iPart < ctParts; iPart++) {
    const CFlarePart &fp = pfc->fc_afpParts[iPart];
    CTexture *ptex = fp.fp_ptxTexture.Get();
    if (ptex == nullptr || !renIsFlarePartDrawn(iQuality, fp.fp_fOffset)) continue;
    const Vector3f q = p + (c - p) * fp.fp_fOffset;
    FLOAT fIntensity = fFade * fVisibility;
    if (fp.fp_ulFlags & FLF_FADEOFFCENTER) fIntensity *= fOffCentre;
    FLOAT fStrength = (fp.fp_ulFlags & FLF_FADEBYINTENSITY) ? fIntensity : 1.0f;
    if (pga != nullptr) fStrength *= pga->GetValue();
    if (!(fStrength >= 0.001f)) continue;
    const FLOAT fAngle = fp.fp_fRotationFactor * 3.14159265f / 180.0f * fScreenX;
    const FLOAT fCos = std::cos(fAngle), fSin = std::sin(fAngle);
    const Vector3f vPartRight = vRight * fCos + vUp * fSin;
    const Vector3f vPartUp = vUp * fCos - vRight * fSin;
    FLOAT fX = (FLOAT)(pixWidth / 2) * fp.fp_fSizeOverScreen;
    if (fp.fp_ulFlags & FLF_FADEBYSIZE) fX *= fIntensity;
    // An aspect of 0 or less (or none at all) has no height.
    const FLOAT fY = fp.fp_fSizeXOverSizeY > 0.0f ? fX / fp.fp_fSizeXOverSizeY : 0.0f;
    if (!(fX >= 2.0f) || !(fY >= 2.0f)) continue;
    const FLOAT fHalfX = std::max(fts.fts_fHalfSize, fX * fWorldPerPixel);
    const FLOAT fHalfY = std::max(fts.fts_fHalfSize, fY * fWorldPerPixel);
    FLOAT afColor[4] = {0, 0, 0, 1};
    for (INDEX k = 0; k < 3; k++) {
      const FLOAT fPart = (FLOAT)((fp.fp_colColor >> (16 - 8 * k)) & 0xFF) / 255.0f;
      FLOAT f = (afLight[k] + (fGrey - afLight[k]) * fp.fp_fLightDesaturation) * fp.fp_fLightAmplification *
                fStrength * (fPart * fBrightness);
      if (re_fctColorType == FCT_GAMMA) f = GammaChannel(f);
      afColor[k] = f;
    }
    const BOOL bSRGB = pgd->IsHighPrecisionCanvas() && ptex->GetFormat() != TXF_RGBE8;
    pgd->SetTexture(0, ptex->GetGfxTexture(), bSRGB);
    gfuSetSimpleShader(GFU_SHD_POS_TEX);
    gfuSetSimpleColor4f(afColor);
    Vector3f av[4];
    Corners(av, q, vPartRight * fHalfX, vPartUp * fHalfY);
    const Vector4f vUV = ptex->GetUVMapping();
    const Vector3f avTex[4] = {Vector3f(vUV.z, vUV.w, 0), Vector3f(vUV.z, vUV.y + vUV.w, 0),
                               Vector3f(vUV.x + vUV.z, vUV.y + vUV.w, 0), Vector3f(vUV.x + vUV.z, vUV.w, 0)};
    DrawQuad(pgd, av, avTex);
  }

  const INDEX iGlare = renGetFlareGlareAlpha(iQuality, GetGlaring(), fCentre, re_vColor.a, fVisibility);
  if (iGlare > 0) ren_sfFrame.sf_colOverlay = renAddFlareGlare(ren_sfFrame.sf_colOverlay, iGlare);
}
