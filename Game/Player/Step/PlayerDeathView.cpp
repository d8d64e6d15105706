// A dead player's view drifts in one second from its eyes to just above
// its head, looking slightly down and tilted.
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Math/Algebra/PlacementLerp.h"
#include "Engine/Base/Math/Numeric/ScalarFunctions.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include <algorithm>

namespace {

constexpr FLOAT PLAYER_DEATH_VIEW_SECONDS = 1.0f;
constexpr FLOAT PLAYER_DEATH_VIEW_PITCH = -10.0f;  // degrees
constexpr FLOAT PLAYER_DEATH_VIEW_BANK = -10.0f;

}  // namespace

QuatVect CPlayerPuppetEntity::GetDeathViewPlacement(void) {
  // Clamped so that the view stays at its target once the drift ends; 0.25 seconds after death it
  // has covered a quarter of the way.
  const FLOAT fT =
    std::clamp(timToSeconds(prjGetCurrentTime() - en_tmDeath) / PLAYER_DEATH_VIEW_SECONDS, 0.0f, 1.0f);
  CModelRenderable *pmr = en_pre;
  const QuatVect qvModel = pmr != nullptr ? pmr->as_qvAbsPlacement : GetPlacement();
  const QuatVect qvStart = qvModel * GetViewOriginRel();

  // The target when there is no model or it gives no Head placement: half a unit above the
  // player's placement.
  Vector3f vTarget = GetPlacement().v + Vector3f(0.0f, 0.5f, 0.0f);
  Matrix34f mHead;
  if (pmr != nullptr && pmr->GetAttachmentPlacement(IDENT("Head"), mHead, TRUE)) {
    vTarget = mHead.Translation() + Vector3f(0.0f, 0.2f, 0.0f);
  }
  // Pitch and bank are fixed, but the heading is the desired look's own, so the view does not
  // swing round to another side.
  const Quaternion qTarget = mthAnglesToQuaternion(
    Vector3f(en_vDesiredLookDirEul.x, mthDegToRad(PLAYER_DEATH_VIEW_PITCH), mthDegToRad(PLAYER_DEATH_VIEW_BANK)));
  // The rotation takes the shorter arc and the position a straight line, both by the same
  // fraction, so they arrive together.
  return QuatVect(mthNormalizeOrIdentity(mthSlerpShorter(qvStart.q, qTarget, fT)),
                  qvStart.v + (vTarget - qvStart.v) * fT);
}
