// The whole view of a puppet that a player looks through: the scene, then
// the distances to beacons and objectives and the crosshair over it, and
// the sound listener at the eyes.
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Puppet/View/ScreenProjection.h"
#include "Game/Puppet/View/LastRenderedView.h"
#include "Game/Player/Brain/PlayerBrainEntity.h"
#include "Game/LevelLogic/Progress/MissionObjectiveEntity.h"
#include "Game/AI/Navigation/Markers/NavigationalBeaconEntity.h"
#include "Game/Profile/ProfileOptionCvars.h"
#include "Game/Project/GlobalGameJorrParams.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Rules/WorldInfo/WorldInfoEntity.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Engine/Base/Color/ColorFunctions.h"
#include "Engine/Base/Math/Numeric/Constants.h"
#include "Engine/Base/Math/Algebra/Inverse.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include "Engine/Graphics/DrawPorts/ImmediateDrawing.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/GfxEnums.h"
#include "Engine/Graphics/Texture/Texture.h"
#include "Engine/Graphics/Texture/TextureBudget.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Rendering/Renderables/Renderable.h"
#include "Engine/Rendering/Text/TextDrawing.h"
#include "Engine/Sound/Sources/SoundListenerUpdate.h"
#include <algorithm>
#include <cmath>

namespace {
// Aimed at nothing, the crosshair is sized for this distance.
constexpr FLOAT CROSSHAIR_NO_AIM_DISTANCE = 10000.0f;
// The crosshair sizes are given for a screen this high.
constexpr FLOAT CROSSHAIR_REFERENCE_HEIGHT = 1200.0f;
// Applied before DrawCrosshair() halves the scale, so the smallest scale that reaches the screen
// is 0.0625.
constexpr FLOAT CROSSHAIR_MIN_SCALE = 0.125f;

// What the overlays of one frame share. RenderViewWithOverlays() fills it once after the scene is
// drawn, so that markers and crosshair are projected by the same view; ov_vEye is in world space
// and serves for distances, ov_vScreen is in pixels.
struct SOverlayView {
  Matrix34f ov_mView;
  Matrix44f ov_mProjection;
  Vector2f ov_vScreen;
  Vector3f ov_vEye;
};

// One marker with its distance beside it.
void DrawMarker(const SOverlayView &ov, CTexture *ptx, PIX pixSize, const Vector3f &vPoint, FLOAT fOpacity,
                const CPlayerBrainEntity *pbr) {
  Vector2f vScreen(0.0f, 0.0f);
  // A point outside the view gets neither marker nor text; it is not held at the screen's edge.
  if (!scrProjectToScreen(ov.ov_mView, ov.ov_mProjection, vPoint, ov.ov_vScreen, vScreen)) return;
  // Used below without a null test: the caller enters its marker loops only when the global
  // parameters exist, and a new caller must do the same.
  const CGlobalGameJorrParams *pggp = prjGetGlobalGameJorrParams();
  const FLOAT fDistance = Length(vPoint - ov.ov_vEye);
  const FLOAT fHotSpot = pggp->ggp_fBeaconAndObjFadeOutHotSpot;
  const FLOAT fFallOff = pggp->ggp_fBeaconAndObjFadeOutFallOff;
  // Equal hot spot and fall-off make a hard edge instead of a division by 0.
  const FLOAT fFade = fFallOff != fHotSpot ? std::clamp((fDistance - fHotSpot) / (fFallOff - fHotSpot), 0.0f, 1.0f)
                                           : (fDistance > fHotSpot ? 1.0f : 0.0f);
  // The opacity becomes the top byte over plain white: 0.5 gives 127.5, rounded to 128, so the
  // colour is 0x80FFFFFF.
  const COLOR colOverlay = 0x00FFFFFFUL | ((COLOR)std::lround(std::clamp(fOpacity, 0.0f, 1.0f) * 255.0f) << 24);
  // The fade is 0 up to the hot spot and 1 from the fall-off on. With 10 and 30, a marker 15 away
  // has a fade of 0.25, which is step 64 of 255 from opaque white towards the overlay colour.
  COLOR col = colLerp(0xFFFFFFFFUL, colOverlay, (INDEX)std::lround(fFade * 255.0f));
  FLOAT fSize = (FLOAT)pixSize;
  if (pbr != nullptr) {
    // The player's markers pulse from the moment the way was asked for.
    const FLOAT fSeconds = timToSeconds(prjGetCurrentTime() - pbr->en_tmLastPressedWayPoint);
    // One beat lasts a second. The size factor below swings between 0.5 and 1: it is 0.75 at the
    // key press, 1 after a quarter of a second and 0.5 after three quarters.
    const FLOAT fPulse = 0.5f + 0.5f * std::sin(2.0f * MTH_PI * fSeconds);
    fSize *= 0.5f + 0.5f * fPulse;
    const COLOR colAlpha = (COLOR)std::lround((FLOAT)(col >> 24) * (0.5f + 0.5f * fPulse));
    // Only the alpha byte is replaced, so the marker dims in step with its size while its colour
    // stays. The distance text takes the same colour and pulses along.
    col = (col & 0x00FFFFFFUL) | (colAlpha << 24);
  }
  gfxDrawTexturedQuad(ptx, vScreen, fSize, fSize, 0.0f, col);
  const CString strText = CString::PrintF("%1 m", (INDEX)std::lround(fDistance));
  // The text starts half a marker's width right of the projected point, so it moves with the
  // pulsing edge.
  gfxDrawText3D(strText.ConstData(), Vector3f(vScreen.x + fSize * 0.5f, vScreen.y, 0.0f), col);
}

void DrawCrosshair(CPuppetEntity *pen, const SOverlayView &ov, const CPlayerBrainEntity *pbr) {
  const CGlobalGameJorrParams *pggp = prjGetGlobalGameJorrParams();
  if (pggp == nullptr) return;
  const INDEX iCrosshair = prj_iGameOptionCrosshair;
  // The index is a player's option and the list comes from the parameters, so it is checked
  // against the list; a negative index or one past the end draws no crosshair.
  if (iCrosshair < 0 || iCrosshair >= pggp->ggp_aptxCrosshairs.Count()) return;
  CTexture *ptx = pggp->ggp_aptxCrosshairs[iCrosshair].Get();
  if (ptx == nullptr || !pen->ShowsCrosshair()) return;

  Vector2f vCentre = ov.ov_vScreen * 0.5f;
  FLOAT fAimDistance = CROSSHAIR_NO_AIM_DISTANCE;
  CEntity *penAimed = pbr != nullptr ? pbr->en_henAutoAimed.Get() : nullptr;
  if (penAimed != nullptr) {
    CPuppetEntity *ppuAimed = dynamic_cast<CPuppetEntity *>(penAimed);
    QuatVect qvAimed;
    penAimed->GetPlacement(qvAimed);
    // An aimed puppet gives its target point, any other entity the position of its placement.
    const Vector3f vAim = ppuAimed != nullptr ? ppuAimed->GetTargetPoint(1) : qvAimed.v;
    fAimDistance = Length(vAim - ov.ov_vEye);
    Vector2f vScreen(0.0f, 0.0f);
    // When the aimed point is off the screen the crosshair stays in the middle, yet it is still
    // sized for the distance to that point.
    if (scrProjectToScreen(ov.ov_mView, ov.ov_mProjection, vAim, ov.ov_vScreen, vScreen)) vCentre = vScreen;
  }
  // The size curve is read at the aim distance and scaled by the screen's height. A curve value of
  // 1 on a screen 600 high gives 0.5, halved to 0.25, so a texture 64 wide is drawn 16 wide.
  const FLOAT fScale =
    std::max(pggp->ggp_ghCrosshairSize.GetFiniteValueAt(fAimDistance) * ov.ov_vScreen.y / CROSSHAIR_REFERENCE_HEIGHT,
             CROSSHAIR_MIN_SCALE) * 0.5f;
  gfxDrawTexturedQuad(ptx, vCentre, (FLOAT)ptx->GetWidth() * fScale, (FLOAT)ptx->GetHeight() * fScale, 0.0f,
                      0xFFFFFFFFUL);
}
}  // namespace

BOOL CPuppetEntity::ShowsCrosshair(void) { return TRUE; }
// At 0 RenderViewWithOverlays() skips both marker loops, so distances to beacons and objectives
// appear only for a puppet that answers more than 0.
FLOAT CPuppetEntity::GetBeaconOverlayOpacity(void) { return 0.0f; }

void CPuppetEntity::RenderViewWithOverlays(void) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  // The view fills the draw port it is given, which need not be its
  // canvas's whole: the saved-game picture is a 2 : 1 strip of a square.
  gfxPushDrawPort(nullptr, 0);
  // An exploded puppet is exempt: its model may be invisible while its view still has to show the
  // scene.
  const BOOL bBlackedOut = en_pre != nullptr && (en_pre->as_ulFlags & ASF_INVISIBLE) && !(en_plfLocalFlags & PLF_EXPLODED);
  if (bBlackedOut) {
    gfxFillDrawPort(0xFF000000UL);
    gfxPopViewTransform(0);
    return;
  }
  {
    // The inner block ends this scope object as soon as the scene is drawn, before any overlay.
    CViewProxyScope vps(en_tmLastRenderView);
    RenderView();
  }
  Matrix44f mProjection;
  GetProjection(mProjection);
  const CDrawPort *pdp = pgd != nullptr ? pgd->gd_pdpCurrent : nullptr;
  // Read after RenderView(), so that the overlays and the listener follow the view just drawn and
  // not the one of the frame before.
  const QuatVect qvView = pupGetLastRenderedView();
  SOverlayView ov;
  // The placement leads from the view to the world, and its inverse takes world points into the
  // view. The rigid inverse holds because a placement is only a rotation and a shift, without
  // scale.
  ov.ov_mView = mthInvertRigidMatrix(qvView.ToMatrix());
  ov.ov_mProjection = mProjection;
  ov.ov_vScreen = pdp != nullptr ? Vector2f((FLOAT)pdp->GetFullWidth(), (FLOAT)pdp->GetFullHeight()) : Vector2f(0, 0);
  ov.ov_vEye = qvView.v;

  // From here on positions are screen pixels, so the scene's transform must be gone, and blending
  // must be on for the alpha of fading markers to show.
  gfxResetViewTransform();
  if (pgd != nullptr) pgd->SetBlendType(GFU_BT_BLEND);
  // Null when something other than a player's brain steers the puppet; markers then do not pulse
  // and the crosshair has no aimed entity.
  const CPlayerBrainEntity *pbr = dynamic_cast<const CPlayerBrainEntity *>(en_henBrain.Get());
  const CGlobalGameJorrParams *pggp = prjGetGlobalGameJorrParams();
  const CWorldInfoEntity *pwie = wldGetWorldInfo();
  const FLOAT fOpacity = GetBeaconOverlayOpacity();
  if (fOpacity > 0.0f && pggp != nullptr && pwie != nullptr) {
    for (INDEX i = 0; i < pwie->en_cenNavBeacons.Count(); i++) {
      const CNavigationalBeaconEntity *pen = pwie->en_cenNavBeacons[i];
      if (pen == nullptr || !pen->en_bActive) continue;
      QuatVect qv;
      pen->GetPlacement(qv);
      DrawMarker(ov, pggp->ggp_ptxNavBeaconCrosshair.Get(), pggp->ggp_pixNavBeaconCrosshairSize, qv.v, fOpacity, pbr);
    }
    for (INDEX i = 0; i < pwie->en_cenMissionObjectives.Count(); i++) {
      const CMissionObjectiveEntity *pen = pwie->en_cenMissionObjectives[i];
      // Objectives in any other state, like inactive beacons above, get no marker.
      if (pen == nullptr || pen->en_mosMissionObjectiveState != MOS_ACTIVATED) continue;
      QuatVect qv;
      pen->GetPlacement(qv);
      DrawMarker(ov, pggp->ggp_ptxObjCrosshair.Get(), pggp->ggp_pixObjCrosshairSize, qv.v, fOpacity, pbr);
    }
  }
  // Drawn after the markers, so the crosshair lies on top where they overlap.
  DrawCrosshair(this, ov, pbr);

  Vector3f vVelocity(0.0f, 0.0f, 0.0f);
  GetLinearVelocity(vVelocity);
  sndUpdateListener(this, qvView, vVelocity);
  gfxPopViewTransform(0);
}
