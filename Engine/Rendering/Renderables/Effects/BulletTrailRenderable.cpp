/*
 * Draws a bullet's trail as one additive quad that runs from the object's origin along local -Z
 * and turns about that axis towards the viewer. Each draw has GetTrailQuad work out the quad from
 * the trail type, the age since construction and the current bullet parameters, and DrawTrailQuad
 * then builds and draws it.
 */
#include "Engine/Rendering/Renderables/Effects/TrailRenderables.h"
#include "Engine/Rendering/Renderables/Effects/BulletTrailParams.h"
#include "Engine/Base/Math/Algebra/Inverse.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Graphics/DrawPorts/ImmediateDrawing.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Texture/Texture.h"
#include "Engine/Rendering/RenCmds/Objects/ObjRenCmd.h"
#include "Engine/Rendering/RenCmds/Frame/SceneFrame.h"
#include "Engine/Rendering/RenCmds/Frame/ViewRenCmd.h"
#include <algorithm>
#include <cmath>

// Full strength up to the share r of the life, then a straight fall to 0 at t = 1. With r = 0.7, t
// = 0.85 gives 0.15 / 0.3 = 0.5. With r = 1 the second test catches what the first lets through,
// so the division by zero is not reached.
FLOAT renTrailFadeEnvelope(FLOAT t, FLOAT r) {
  if (t < 0.0f || t > 1.0f) return 0.0f;
  if (t <= r) return 1.0f;
  return (1.0f - t) / (1.0f - r);
}

CBulletTrailRenderable::CBulletTrailRenderable() : btr_tmStartTime(tim_tmCurrentTime) {
  re_mlMirrorLevel = ML_EFFECTS;
}

// Follows the trail's axis to the target distance, with a hair's thickness so that no side has
// zero length.
Box3f CBulletTrailRenderable::GetBoundingBox(void) const {
  return Box3f(-0.001f, -0.001f, -btr_fTargetDistance, 0.001f, 0.001f, 0.001f);
}

CObjRenCmd *CBulletTrailRenderable::CollectRenderCommands(void) {
  CObjRenCmd *porc = CreateObjRenCmd(3e38f, 0.0f, TRUE);
  if (porc == nullptr) return nullptr;
  porc->rc_ulSortKey = RCK_TRANSLUCENT;
  // Negated so that farther trails come first: 80 units away becomes -80 and sorts ahead of -20.
  porc->rc_fDistance = -porc->rc_fDistance;
  return porc;
}

// FALSE means there is nothing to draw and leaves tq untouched. A new trail type must fill every
// field that the cases here fill.
BOOL CBulletTrailRenderable::GetTrailQuad(STrailQuad &tq) const {
  const CBulletParameters *pbp = renGetBulletParameters();
  if (pbp == nullptr) return FALSE;
  const FLOAT fAge = timToSeconds(tim_tmCurrentTime - btr_tmStartTime);
  switch (btr_bttBulletTrailType) {
    case BTT_STATIC: {
      const CStaticBulletTrail &sbt = pbp->bp_sbtStaticBulletTrail;
      // A trail without a life has nothing to fade through.
      if (!(sbt.sbt_fLifeTime > 0.0f)) return FALSE;
      const FLOAT t = fAge / sbt.sbt_fLifeTime;
      // The tail is the end at the origin. With the default ratios, at t = 0.55 the tail is down
      // to 0.45 / 0.9 = 0.5 while the head is still at 1, so the trail fades from its origin
      // outwards.
      tq.tq_colTail = sbt.sbt_vIllumination * renTrailFadeEnvelope(t, sbt.sbt_fTailDelayRatio);
      tq.tq_colHead = sbt.sbt_vIllumination * renTrailFadeEnvelope(t, sbt.sbt_fHeadDelayRatio);
      tq.tq_fHalfWidth = (sbt.sbt_fStartWidth + (sbt.sbt_fEndWidth - sbt.sbt_fStartWidth) * t) * 0.5f;
      tq.tq_fStart = 0.0f;
      tq.tq_fLength = btr_fTargetDistance;
      tq.tq_ptxTexture = sbt.sbt_ptxTexture.Get();
      tq.tq_fTextureLength = sbt.sbt_fTextureLength;
      tq.tq_bRandomOffset = FALSE;
      return TRUE;
    }
    case BTT_MOVING: {
      const CMovingBulletTrail &mbt = pbp->bp_mbtMovingBulletTrail;
      // The random part is drawn anew on each call, so the piece jitters along its path. fHead is
      // the end nearer the origin; with a length of 10 and a target at 100, the piece is dropped
      // once fHead passes 90.
      const FLOAT fHead = fAge * mbt.mbt_fTrailVelocity + mthRndF() * mbt.mbt_fTrailLength;
      if (fHead + mbt.mbt_fTrailLength > btr_fTargetDistance) return FALSE;
      tq.tq_fStart = fHead;
      tq.tq_fLength = mbt.mbt_fTrailLength;
      tq.tq_fHalfWidth = mbt.mbt_fTrailWidth * 0.5f;
      tq.tq_colTail = tq.tq_colHead = mbt.mbt_vIllumination;
      tq.tq_ptxTexture = mbt.mbt_ptxTexture.Get();
      // Stretched once over the length.
      tq.tq_fTextureLength = mbt.mbt_fTrailLength;
      tq.tq_bRandomOffset = FALSE;
      return TRUE;
    }
    case BTT_ELECTRICITY: {
      const CElectricityBulletTrail &ebt = pbp->bp_ebtElectricityBulletTrail;
      if (!(ebt.ebt_fLifeTime > 0.0f)) return FALSE;
      const FLOAT t = fAge / ebt.ebt_fLifeTime;
      tq.tq_colTail = tq.tq_colHead = ebt.ebt_vIllumination * renTrailFadeEnvelope(t, 0.0f);
      tq.tq_fStart = 0.0f;
      tq.tq_fLength = btr_fTargetDistance;
      tq.tq_fHalfWidth = ebt.ebt_fWidth;
      tq.tq_ptxTexture = ebt.ebt_ptxTexture.Get();
      tq.tq_fTextureLength = ebt.ebt_fLength;
      tq.tq_bRandomOffset = TRUE;
      return TRUE;
    }
  }
  return FALSE;
}

FLOAT CBulletTrailRenderable::GetLifeTime(void) const {
  static const CBulletParameters _bpDefaults;
  const CBulletParameters *pbp = renGetBulletParameters();
  if (pbp == nullptr) pbp = &_bpDefaults;
  FLOAT fLife = pbp->bp_sbtStaticBulletTrail.sbt_fLifeTime;
  if (btr_bttBulletTrailType == BTT_MOVING) {
    const FLOAT fVelocity = pbp->bp_mbtMovingBulletTrail.mbt_fTrailVelocity;
    // A target 60 units away at 30 units per second gives 2 seconds.
    fLife = fVelocity == 0.0f ? 1.0f : btr_fTargetDistance / fVelocity;
  }
  // A think cannot be scheduled into the past or at no time.
  return std::isfinite(fLife) && fLife > 0.0f ? fLife : 0.0f;
}

// Alpha stays opaque because the fade is already in the colour. Clamping keeps a bright
// illumination from spilling into the neighbouring channel.
static COLOR PackTrailColor(const Color3f &c) {
  auto Byte = [](FLOAT f) { return (ULONG)std::lrintf(std::clamp(f, 0.0f, 1.0f) * 255.0f); };
  return 0xFF000000UL | (Byte(c.r) << 16) | (Byte(c.g) << 8) | Byte(c.b);
}

// The camera-facing quad of one trail piece along the local -Z axis.
static void DrawTrailQuad(const Matrix34f &mObject, const STrailQuad &tq) {
  if (tq.tq_ptxTexture == nullptr || tq.tq_fTextureLength == 0.0f) return;
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd == nullptr) return;
  const FLOAT s = tq.tq_fStart, l = tq.tq_fLength, w = tq.tq_fHalfWidth;
  const Vector3f vNear(0, 0, -s), vFar(0, 0, -s - l), vDir(0, 0, -1);
  const Vector3f vCamera = mthInvertRigidMatrix(mObject).TransformPoint(renGetCurrentView().vrc_vViewerPosition);
  auto Side = [&](const Vector3f &vEnd) {
    // Perpendicular to both the trail and the line to the camera, so the quad shows its face. Each
    // end has its own side vector because the camera lies in a different direction from each.
    const Vector3f v = Cross(vDir, vCamera - vEnd);
    const FLOAT fLen = Length(v);
    return v * (std::min(fLen > 0.0f ? 1.0f / fLen : 3e38f, 3e38f) * w);
  };
  const Vector3f vNearSide = Side(vNear), vFarSide = Side(vFar);
  // Number of texture repeats: 40 units of trail with a texture length of 8 give 5.
  const FLOAT fU = l / tq.tq_fTextureLength;
  const FLOAT fOffset = tq.tq_bRandomOffset ? mthRndF() * fU : 0.0f;
  // Corners (near +, near -, far -, far +) take (0, 0), (0, 1), (u, 1), (u, 0).
  const Vector3f av[4] = {vNear + vNearSide, vNear - vNearSide, vFar - vFarSide, vFar + vFarSide};
  const COLOR colTail = PackTrailColor(tq.tq_colTail), colHead = PackTrailColor(tq.tq_colHead);
  const COLOR acol[4] = {colTail, colTail, colHead, colHead};
  pgd->SetObjectPlacement(mObject);
  const GfxPolyFace gpfCull = pgd->gd_gpfCullFace;
  pgd->SetBlendType(GFU_BT_ADDALPHA);
  pgd->SetCullFace(GFX_NONE);
  gfxDrawQuad(tq.tq_ptxTexture, av, Box3f(fOffset, 0, 0, fU + fOffset, 1, 0), acol);
  pgd->SetCullFace(gpfCull);
}

void CBulletTrailRenderable::Render(CObjRenCmd *porc) {
  (void)porc;
  // A player does not see his own trails.
  if (btr_penShooter != nullptr && btr_penShooter == renGetViewerEntity()) return;
  STrailQuad tq;
  if (!GetTrailQuad(tq)) return;
  DrawTrailQuad(GetAbsolutePlacement().ToMatrix(), tq);
}
