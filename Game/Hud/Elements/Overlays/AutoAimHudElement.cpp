/*
 * Draws a pulsing marker over the entity that the owner's brain has auto-aimed. Step decides
 * whether the element is visible; Render fetches the brain and target again and gives up quietly
 * when something it needs is absent. The work is done in a 640 x 480 layout and scaled to the draw
 * port only at the end. Position and size both come from the view last rendered and the owner's
 * projection, so that view has to be up to date before Render runs.
 */
#include "Game/Hud/Elements/Overlays/AutoAimHudElement.h"
#include "Game/Hud/Elements/SimpleHudElementKinds.h"
#include "Game/Player/Brain/PlayerBrainEntity.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Profile/ProfileOptionCvars.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Puppet/View/LastRenderedView.h"
#include "Game/Puppet/View/ScreenProjection.h"
#include "Engine/Base/Math/Algebra/Inverse.h"
#include "Engine/Base/Math/Numeric/Constants.h"
#include "Engine/Graphics/DrawPorts/ImmediateDrawing.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Rendering/Canvas.h"
#include <algorithm>
#include <cmath>

namespace {

// The layout the marker is placed in: a screen 640 units wide.
const Vector2f _vAutoAimScreen(640.0f, 480.0f);

// The horizontal screen place of a point of view space, in 640-unit screen
// units; FALSE where the projection gives none.
BOOL AutoAimScreenX(const Matrix44f &mProjection, const Vector3f &vView, FLOAT &fX) {
  const Vector4f vClip = mProjection * Vector4f(vView.x, vView.y, vView.z, 1.0f);
  // The negated test also turns away a w that is no number. Past it, x / w of -1, 0 and 1 gives 0,
  // 320 and 640.
  if (!(vClip.w > 0.0f)) return FALSE;
  fX = (vClip.x / vClip.w + 1.0f) * 0.5f * _vAutoAimScreen.x;
  return std::isfinite(fX);
}

}  // namespace

CAutoAimHudElementParams *CAutoAimHudElement::GetParams(void) const {
  return dynamic_cast<CAutoAimHudElementParams *>(he_hhepParams.Get());
}

CPlayerBrainEntity *CAutoAimHudElement::GetBrain(void) const {
  CPlayerPuppetEntity *ppup = hudGetOwnerPlayer(this);
  return ppup != nullptr ? dynamic_cast<CPlayerBrainEntity *>(ppup->en_henBrain.Get()) : nullptr;
}

COLOR CAutoAimHudElement::GetMarkerColor(CEntity *penTarget) {
  // A null target also fails the cast and gets the colour for what is no puppet.
  const CPuppetEntity *ppu = dynamic_cast<const CPuppetEntity *>(penTarget);
  return ppu != nullptr ? ppu->GetHealthColor() : HUD_AUTOAIM_OTHER_COLOR;
}

FLOAT CAutoAimHudElement::GetPulsedSize(FLOAT fBase, FLOAT fSeconds) {
  // The size swings by a tenth of the base around 0.7 of it. A base of 100 starts at 70, reaches
  // 80 after 0.35 seconds and falls to 60 after 1.05.
  return fBase * 0.1f * std::sin(2.0f * MTH_PI * fSeconds / HUD_AUTOAIM_PULSE_SECONDS) + 0.7f * fBase;
}

void CAutoAimHudElement::Step(void) {
  const CPlayerBrainEntity *pbr = GetBrain();
  const BOOL bNeeded = pbr != nullptr && pbr->en_henAutoAimed.Get() != nullptr && prj_iGamepadAutoAiming == 2;
  // IsRenderedNow is asked only when a marker is needed, so it cannot make the element visible
  // without a target.
  he_bIsVisible = bNeeded && IsRenderedNow(TRUE);
}

INDEX CAutoAimHudElement::Render(Vector2f *pvFirstRelElmPos, FLOAT *pfVerticalOffset) {
  (void)pvFirstRelElmPos;
  (void)pfVerticalOffset;
  CPlayerPuppetEntity *ppup = hudGetOwnerPlayer(this);
  const CPlayerBrainEntity *pbr = GetBrain();
  CEntity *penTarget = pbr != nullptr ? pbr->en_henAutoAimed.Get() : nullptr;
  const CAutoAimHudElementParams *phep = GetParams();
  CTexture *ptx = phep != nullptr ? phep->aahep_ptxTexture.Get() : nullptr;
  const CGfxDevice *pgd = gfx_pGfxDevice;
  const CDrawPort *pdp = pgd != nullptr ? pgd->gd_pdpCurrent : nullptr;
  if (ppup == nullptr || penTarget == nullptr || ptx == nullptr || pdp == nullptr) return 1;

  Box3f boxLocal;
  penTarget->GetBoundingBox(boxLocal);
  if (boxLocal.IsEmpty()) return 1;
  QuatVect qvTarget;
  penTarget->GetPlacement(qvTarget);
  const Vector3f vCentre = qvTarget.TransformPoint(boxLocal.Center());
  // The diagonal does not change as the target turns, so the marker keeps its size on a rotating
  // target.
  const FLOAT fDiagonal = Length(boxLocal.Size());

  // The owner's view as it was drawn this frame.
  const Matrix34f mView = mthInvertRigidMatrix(pupGetLastRenderedView().ToMatrix());
  Matrix44f mProjection;
  ppup->GetProjection(mProjection);
  Vector2f vScreen(0.0f, 0.0f);
  if (!scrProjectToScreen(mView, mProjection, vCentre, _vAutoAimScreen, vScreen)) return 1;
  // How far a unit across the view at the centre reaches on the screen.
  const Vector3f vViewCentre = mView.TransformPoint(vCentre);
  FLOAT fX0 = 0.0f, fX1 = 0.0f;
  if (!AutoAimScreenX(mProjection, vViewCentre, fX0) ||
      !AutoAimScreenX(mProjection, vViewCentre + Vector3f(1.0f, 0.0f, 0.0f), fX1)) {
    return 1;
  }
  // Both points lie at the depth of the target's centre, one unit apart, so their distance on the
  // screen shrinks as the target moves away. The absolute value keeps it positive if the
  // projection mirrors x.
  const FLOAT fScreenPerUnit = std::fabs(fX1 - fX0);
  if (!(fScreenPerUnit > 0.0f) || !std::isfinite(fDiagonal)) return 1;
  // A diagonal of 2 units at 30 screen units each gives 60; at 10 each it would give 20 and is
  // raised to 40.
  const FLOAT fBase = std::clamp(fDiagonal * fScreenPerUnit, HUD_AUTOAIM_MIN_SIZE, HUD_AUTOAIM_MAX_SIZE);

  // On a 1280 x 720 port the factors are 2 and 1.5. The position uses both, but the size only the
  // horizontal one, so the marker stays square.
  const FLOAT fScaleX = (FLOAT)pdp->GetFullWidth() / _vAutoAimScreen.x;
  const FLOAT fScaleY = (FLOAT)pdp->GetFullHeight() / _vAutoAimScreen.y;
  // Counted from when the target was found, so each new target starts its pulse at the middle
  // size.
  const FLOAT fSeconds = timToSeconds(prjGetCurrentTime() - pbr->en_tmFoundNewAutoAimedEntity);
  const FLOAT fSize = GetPulsedSize(fBase, fSeconds) * fScaleX;
  if (!std::isfinite(fSize)) return 1;
  gfxDrawTexturedQuad(ptx, Vector2f(vScreen.x * fScaleX, vScreen.y * fScaleY), fSize, fSize, 0.0f,
                      GetMarkerColor(penTarget));
  return 1;
}
