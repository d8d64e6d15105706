// Texts of what the player looks at: the other player named under the
// cross-hair, and the coordinates overlay of the view ray.

#include "Game/Player/Brain/PlayerBrainEntity.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Physics/Rays/LOSRequest.h"
#include "Game/Materials/JorrMaterial.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include "Engine/Rendering/Text/TextDrawing.h"
#include "Engine/Rendering/Text/TextLayout.h"
#include "Network/GameEnv/GameEnvInterface.h"

// A named player stays named half a second after the last step that saw it.
#define TARGETED_NAME_TIME (Time{TIM_ONESECOND / 2})
// How far the cross-hair looks for another player.
#define TARGETED_NAME_DISTANCE 1000.0f

// Turns what a ray from the player's view meets into text. The brain's method stores another
// player's name on its own puppet together with an expiry time, so a step that sees nobody changes
// nothing and lets the old name run out. The puppet's two methods keep nothing between calls: one
// casts the ray and builds the coordinates text, the other measures that text and draws it near
// the top of a draw port.
void CPlayerBrainEntity::UpdateTargetedPlayerName(void) {
  CPlayerPuppetEntity *ppup = dynamic_cast<CPlayerPuppetEntity *>(en_henPuppet.Get());
  if (ppup == nullptr) return;
  const QuatVect qvCamera = ppup->GetCameraPlacement();
  // The view looks along its own negative Z axis, so the rotated Z axis is negated; an unrotated
  // camera looks along (0, 0, -1).
  const Vector3f vForward = -qvCamera.q.Rotate(Vector3f(0, 0, 1));
  CLOSRequest lrq;
  lrq.TestPoints(qvCamera.v, qvCamera.v + vForward * TARGETED_NAME_DISTANCE, IDENT(), IDENT());
  const CPuppetEntity *penHit = dynamic_cast<const CPuppetEntity *>(lrq.lrq_henHitEntity.Get());
  CPlayerBrainEntity *pbrOther =
    penHit != nullptr ? dynamic_cast<CPlayerBrainEntity *>(penHit->en_henOperator.Get()) : nullptr;
  // A hit on the player's own puppet leads back to this brain and is dropped here, as is a puppet
  // whose operator is not a player brain.
  if (pbrOther == nullptr || pbrOther == this) return;
  CString strName;
  CGameEnvInterface *pgei = genvGetCurrent();
  if (pgei != nullptr && pgei->UsesPlatformSessions()) {
    strName = genvGetPlayerName(pbrOther->en_iPlayer);
  } else if (CPlayerPuppetEntity *ppupOther = dynamic_cast<CPlayerPuppetEntity *>(pbrOther->en_henPuppet.Get())) {
    strName = ppupOther->en_strCurrentPlayerName;
  }
  // An empty name leaves the earlier name and its expiry time as they were.
  if (strName.ConstData()[0] == 0) return;
  ppup->en_strTargetedPlayerName = strName;
  ppup->en_tmTargetedPlayerNameExpireTime = prjGetCurrentTime() + TARGETED_NAME_TIME;
}

CString CPlayerPuppetEntity::GetViewRayDebugText(void) {
  const QuatVect qvView = GetOriginPlacement(0);
  const Vector3f vForward = -qvView.q.Rotate(Vector3f(0, 0, 1));
  CLOSRequest lrq;
  lrq.lrq_henFromEntity = this;
  lrq.TestAlongDirection(qvView.v, vForward, IDENT(), IDENT(), 3e38f);
  // A hit may give a hull, an entity or both; the hit point and material are read only after this
  // test.
  if (lrq.lrq_phlHitHull.Get() == nullptr && lrq.lrq_henHitEntity.Get() == nullptr) return "Nothing hit";
  const Vector3f &vHit = lrq.lrq_vHitPoint;
  const CJorrMaterial *pmat = lrq.lrq_psmHitMaterial.Get();
  return CString::PrintF("Coords: %1 %2 %3\nDistance: %4\nMaterial: %5", vHit.x, vHit.y, vHit.z,
                         Length(vHit - qvView.v), pmat != nullptr ? pmat->GetName() : CString("None"));
}

void CPlayerPuppetEntity::RenderViewRayDebugText(CDrawPort *pdp) {
  CFontInstance *pfi = gfxGetDefaultFont();
  if (pdp == nullptr || pfi == nullptr) return;
  const CString strText = GetViewRayDebugText();
  Vector2f vSize(0, 0);
  txtMeasureText(vSize, strText, pfi);
  CDrawPortScope dps;
  gfxBeginDrawingToDrawPort(dps, pdp, GFX_DRAW_2D);
  const FLOAT fCenterX = pdp->GetFullWidth() * 0.5f;
  // Centred across the port, with the text's middle at y = 32. On a port 1920 wide, a text of 200
  // by 20 starts at (860, 22) and its background runs from (844, 6) to (1076, 58).
  const Vector2f vTopLeft(fCenterX - vSize.x * 0.5f, 32.0f - vSize.y * 0.5f);
  gfuDrawFilledRectangle(Box2f(vTopLeft - Vector2f(16, 16), vTopLeft + vSize + Vector2f(16, 16)), 0x80000000UL);
  txtPrintTextInBox(vTopLeft, vSize, GFU_TEXTALIGN_CENTER, GFU_TEXTALIGN_MIDDLE, pfi->fi_colDefault, strText);
}
