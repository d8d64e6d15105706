// What the zoomed rifle draws instead of its model: the scope over the
// view, in a virtual screen 480 high whose width follows the draw port.
#include "Game/Weapons/Kinds/Shooters/SniperWeapon.h"
#include "Game/Player/Brain/PlayerBrainEntity.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Engine/Base/Math/Algebra/Projection.h"
#include "Engine/Graphics/DrawPorts/ImmediateDrawing.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/GfxEnums.h"
#include "Engine/Graphics/Texture/Texture.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include "Engine/Rendering/Text/FontInstance.h"
#include "Engine/Rendering/Text/TextDrawing.h"
#include "Engine/Rendering/Text/TextLayout.h"
#include <algorithm>
#include <cmath>

namespace {

// The drawing code writes the middle as 240 and the mask quarters as 120 and 360, so those numbers
// must change together with this one.
constexpr FLOAT SCOPE_HEIGHT = 480.0f;
// The wheel's turn at the full zoom, just over 324 degrees.
constexpr FLOAT SCOPE_WHEEL_TURN = 5.654866784019816f;
constexpr COLOR SCOPE_TEXT_COLOR = 0xFFBFBFFFUL;

// The finite test is needed because std::clamp would hand a NaN straight through, and it would
// then reach the wheel angle and the zoom text.
FLOAT ScopeRatio(const SSniperScope &ss) {
  return std::isfinite(ss.ss_fZoomRatio) ? std::clamp(ss.ss_fZoomRatio, 0.0f, 1.0f) : 0.0f;
}

// A missing texture is skipped. A negative width or height mirrors the picture, which the mask
// relies on.
void DrawScopeTexture(CTexture *ptx, const Vector2f &vCentre, FLOAT fWidth, FLOAT fHeight, FLOAT fAngle, COLOR col) {
  if (ptx != nullptr) gfxDrawTexturedQuad(ptx, vCentre, fWidth, fHeight, fAngle, col);
}

}  // namespace

// Ratio 0 takes the largest field-of-view multiplier and ratio 1 the smallest; the zoom shown is
// the inverse. With multipliers from 1.0 down to 0.2, a ratio of 0.5 gives 0.6 and so a zoom of
// about 1.67. A multiplier that is zero, negative or not finite shows as 1.
CString wpnSniperZoomText(const SSniperScope &ss) {
  const FLOAT fRatio = ScopeRatio(ss);
  const FLOAT fMultiplier = ss.ss_fMaxFOVMultiplier + (ss.ss_fMinFOVMultiplier - ss.ss_fMaxFOVMultiplier) * fRatio;
  // In double precision the inverse of the smallest multiplier stays finite.
  const FLOAT fZoom = fMultiplier > 0.0f && std::isfinite(fMultiplier) ? (FLOAT)(1.0 / (double)fMultiplier) : 1.0f;
  return CString::PrintF("%1x", fmtOption(fZoom, ".2f"));
}

void wpnGetSniperScope(CSniperWeaponEntity *pen, SSniperScope &ss) {
  // Resetting first means that the early return below leaves the default distance text and colour,
  // not those of an earlier target.
  ss = SSniperScope();
  ss.ss_ptxMask = pen->en_ptxSniperMask.Get();
  ss.ss_ptxWheel = pen->en_ptxSniperWheel.Get();
  ss.ss_ptxEye = pen->en_ptxSniperEye.Get();
  ss.ss_ptxArrow = pen->en_ptxSniperArrow.Get();
  ss.ss_ptxLed = pen->en_ptxSniperLed.Get();
  ss.ss_fZoomRatio = pen->en_fZoomRatio;
  ss.ss_fMinFOVMultiplier = pen->en_fMinFOVMultiplier;
  ss.ss_fMaxFOVMultiplier = pen->en_fMaxFOVMultiplier;
  ss.ss_bReady = pen->en_wsState == WS_IDLE || pen->en_wsState == WS_BORING;
  // The owner's view ray tells what it aims at and how far.
  const CPuppetEntity *penOwner = pen->GetOwnerPuppet();
  const CPlayerBrainEntity *pbr =
    penOwner != nullptr ? dynamic_cast<const CPlayerBrainEntity *>(penOwner->en_henOperator.Get()) : nullptr;
  CEntity *penHit = pbr != nullptr && pbr->en_bEntityHitWithViewRay ? pbr->en_henEntityHitWithViewRay.Get() : nullptr;
  // From here on pbr cannot be null, since penHit is only set through it.
  if (penHit == nullptr) return;
  ss.ss_strDistance = CString::PrintF("%1", fmtOption(pbr->en_fHitDistanceFromView, ".1"));
  const CPuppetEntity *ppuHit = dynamic_cast<const CPuppetEntity *>(penHit);
  const COLOR col = ppuHit != nullptr ? ppuHit->GetHealthColor() : 0xFFFFFFFFUL;
  // Keeps the colour but sets the alpha to about half: 0xFFFF0000 becomes 0x80FF0000. The range
  // wheel is drawn with it, so the wheel shows the health colour of a puppet aimed at.
  ss.ss_colDistance = (col & 0x00FFFFFFUL) | 0x80000000UL;
}

void wpnDrawSniperScope(const SSniperScope &ss) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  const CDrawPort *pdp = pgd != nullptr ? pgd->gd_pdpCurrent : nullptr;
  // The height divides below, so an empty draw port has to be turned away first.
  if (pdp == nullptr || pdp->GetFullWidth() <= 0 || pdp->GetFullHeight() <= 0) return;
  // A 1920 by 1080 port gives a width of 853.33, a centre c of 426.67 and a scale s of 1.333.
  const FLOAT fW = SCOPE_HEIGHT * (FLOAT)pdp->GetFullWidth() / (FLOAT)pdp->GetFullHeight();
  const FLOAT c = fW * 0.5f;
  const FLOAT s = fW / 640.0f;
  const FLOAT fRatio = ScopeRatio(ss);

  // Taken before the first change, so that the end of the function can put back what the caller
  // had.
  const Matrix34f mViewBefore = pgd->gd_mView;
  const Matrix44f mProjectionBefore = pgd->gd_mProjection;
  const Matrix34f mObjectBefore = pgd->gd_mObject;
  const BOOL bDepthTestBefore = pgd->gd_bDepthTest;
  const BOOL bAlphaTestBefore = pgd->gd_bAlphaTest;
  const GfxComp gcAlphaBefore = pgd->gd_gcAlphaFunc;
  const FLOAT fAlphaRefBefore = pgd->gd_fAlphaRef;

  Matrix44f mProjection;
  mthMakeOrthographicMatrix(mProjection, 0.0f, fW, 0.0f, SCOPE_HEIGHT, 0.0f, -1.0f);
  pgd->SetProjection(mProjection);
  pgd->SetViewPlacement(Matrix34f::Identity());
  pgd->SetObjectPlacement(Matrix34f::Identity());
  pgd->SetBlendType(GFU_BT_TRANSLUCENT);

  // The crosshair.
  gfuDrawLine(Vector3f(c, 0.0f, 0.0f), Vector3f(c, SCOPE_HEIGHT, 0.0f), 0xFF7F7F7FUL, GFU_STIPPLE_SOLID);
  gfuDrawLine(Vector3f(0.0f, 240.0f, 0.0f), Vector3f(fW, 240.0f, 0.0f), 0xFF7F7F7FUL, GFU_STIPPLE_SOLID);
  // The range wheel turns with the zoom.
  DrawScopeTexture(ss.ss_ptxWheel, Vector2f(c, 240.0f), 80.0f, 80.0f, fRatio * SCOPE_WHEEL_TURN, ss.ss_colDistance);

  // The mask: one quarter, mirrored into the other three.
  if (ss.ss_ptxMask != nullptr) {
    ss.ss_ptxMask->SetWrapU(GFX_CLAMP);
    ss.ss_ptxMask->SetWrapV(GFX_CLAMP);
  }
  pgd->EnableDepthTest();
  pgd->EnableAlphaTest(FALSE);
  // The low threshold drops only the almost clear parts of the mask and keeps its soft edge.
  pgd->SetAlphaFunction(GFX_GREATER_EQUAL, 0.01f);
  // Each quarter is 240 square and its centre lies 120 from the middle both ways, so the four meet
  // at (c, 240) and together cover c - 240 to c + 240 over the full height.
  DrawScopeTexture(ss.ss_ptxMask, Vector2f(c + 120.0f, 120.0f), 240.0f, 240.0f, 0.0f, 0xFFFFFFFFUL);
  DrawScopeTexture(ss.ss_ptxMask, Vector2f(c - 120.0f, 120.0f), -240.0f, 240.0f, 0.0f, 0xFFFFFFFFUL);
  DrawScopeTexture(ss.ss_ptxMask, Vector2f(c + 120.0f, 360.0f), 240.0f, -240.0f, 0.0f, 0xFFFFFFFFUL);
  DrawScopeTexture(ss.ss_ptxMask, Vector2f(c - 120.0f, 360.0f), -240.0f, -240.0f, 0.0f, 0xFFFFFFFFUL);
  // Wider screens than the square mask get black bars at the sides.
  gfuDrawFilledRectangle(Box2f(0.0f, 0.0f, c - 240.0f, SCOPE_HEIGHT), 0xFF000000UL);
  // At a width of 853.33 each bar is 186.67 wide; at 640 it is 80.
  gfuDrawFilledRectangle(Box2f(c + 240.0f, 0.0f, fW, SCOPE_HEIGHT), 0xFF000000UL);
  // The small markers and the text are cut at half alpha instead, so this must follow the mask.
  pgd->SetAlphaFunction(GFX_GREATER_EQUAL, 0.5f);

  DrawScopeTexture(ss.ss_ptxEye, Vector2f(c + 160.0f, 230.0f), 20.0f, 20.0f, 0.0f, 0xFFFFFF00UL);
  DrawScopeTexture(ss.ss_ptxArrow, Vector2f(c - 160.0f, 230.0f), 20.0f, 20.0f, 0.0f, 0xFFFFFF00UL);
  DrawScopeTexture(ss.ss_ptxLed, Vector2f(c - 35.0f, 275.0f), 15.0f, 15.0f, 0.0f,
                   ss.ss_bReady ? 0xFF00FF00UL : 0xFFFF0000UL);

  // The zoom read-out is right-aligned, the distance left-aligned.
  const CString strZoom = wpnSniperZoomText(ss);
  // The width is needed because the text is placed by its left edge. The zoom ends 8 * s + 160
  // right of the centre and the distance starts as far to the left: at a width of 640 that is 488
  // and 152 around a centre of 320.
  const FLOAT fZoomWidth = fntGetTextWidth(strZoom.ConstData(), gfxGetDefaultFont());
  gfxDrawText3D(strZoom.ConstData(), Vector3f(328.0f * s + 160.0f - fZoomWidth, 245.0f, 0.0f), SCOPE_TEXT_COLOR);
  gfxDrawText3D(ss.ss_strDistance.ConstData(), Vector3f(312.0f * s - 160.0f, 245.0f, 0.0f), SCOPE_TEXT_COLOR);

  // The states the scope changed go back as well, so that what is drawn
  // after it is not tested against its alpha.
  pgd->SetAlphaFunction(gcAlphaBefore, fAlphaRefBefore);
  // The scope switched both tests on, so they only need switching off again where they were off
  // before.
  if (!bAlphaTestBefore) pgd->DisableAlphaTest(FALSE);
  if (!bDepthTestBefore) pgd->DisableDepthTest();
  pgd->SetObjectPlacement(mObjectBefore);
  pgd->SetViewPlacement(mViewBefore);
  pgd->SetProjection(mProjectionBefore);
}

// While zoomed, the scope replaces the model. It is a flat overlay, so it draws nothing in the
// depth-only pass, and its data is gathered afresh for each drawing.
void CSniperWeaponEntity::RenderWeapon(const Matrix34f &mEye, BOOL bDepthOnly) {
  if (!en_bZoomActive) {
    CBaseWeaponEntity::RenderWeapon(mEye, bDepthOnly);
    return;
  }
  if (bDepthOnly) return;
  SSniperScope ss;
  wpnGetSniperScope(this, ss);
  wpnDrawSniperScope(ss);
}
