/*
 * Answers the charges' questions about a puppet and passes their orders on to it, keeping no state
 * of its own. Directions are compared on the horizontal plane, and a null puppet, a missing target
 * or a non-finite number yields a neutral answer instead of an error.
 */
#include "Game/AI/GenericBehaviors/Charges/ChargePuppetOperations.h"
#include "Game/AI/Brains/BrainEntity.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Puppet/Params/PuppetParams.h"
#include "Engine/Base/Log/Log.h"
#include <cmath>

namespace {
Vector3f ChgHorizontal(Vector3f v) {
  v.y = 0.0f;
  return v;
}
}  // namespace

void aiLookAtPoint(CPuppetEntity *pen, const Vector3f &vPoint) {
  if (pen == nullptr) return;
  // Without the arrival test: a charge never stops on its point.
  pen->SetGoalPointPassThroughNow(vPoint);
}

BOOL aiIsFacingDirection(CPuppetEntity *pen, const Vector3f &vDirection) {
  if (pen == nullptr) return FALSE;
  const Vector3f vFlat = ChgHorizontal(vDirection);
  // A direction shorter than a millionth has no usable heading, and normalizing it would divide by
  // almost zero.
  if (LengthSquared(vFlat) < 1e-12f) return TRUE;
  // A front 15 degrees off gives 0.966 and passes; 25 degrees off gives 0.906 and fails.
  return Dot(pen->GetFrontDir(), Normalize(vFlat)) >= CHG_FACING_COSINE;
}

FLOAT aiGetAngleToLookTarget(CPuppetEntity *pen) {
  CEntity *penTarget = pen != nullptr ? pen->en_henLookTarget.Get() : nullptr;
  if (penTarget == nullptr) return 0.0f;
  const Vector3f vFront = pen->GetFrontDir();
  const Vector3f vTo = ChgHorizontal(penTarget->GetPlacement().v - pen->GetPlacement().v);
  if (LengthSquared(vFront) < 1e-12f || LengthSquared(vTo) < 1e-12f) return 0.0f;
  // Heading grows to the left (about +y), as the placements' angles do.
  const FLOAT fAngle = std::atan2(Cross(vFront, vTo).y, Dot(vFront, vTo));
  // NaN passes the length tests above, since comparing it yields false, and is caught here.
  return std::isfinite(fAngle) ? fAngle : 0.0f;
}

FLOAT aiGetMaxRunSpeed(CPuppetEntity *pen) {
  if (pen == nullptr) return 0.0f;
  const FLOAT fSpeed = pen->GetMaxSpeed();
  return std::isfinite(fSpeed) ? fSpeed : 0.0f;
}

void aiStartRunOverFoeAttack(CPuppetEntity *pen, const IDENT &idAttack) {
  if (pen == nullptr) return;
  const CPuppetParams *ppp = pen->en_pppPuppetParams.Get();
  // The name is looked up before anything changes, so an unknown attack never enters the run-over
  // state.
  if (ppp != nullptr && ppp->pp_paPuppetAttack.FindRunOverFoeAttack(idAttack) != nullptr) {
    pen->SetState(PS_RUN_OVER_FOE);
    pen->en_idCurrentAttackID = idAttack;
    pen->en_idSynced = idAttack;
    pen->en_ulSynced = 0;
    return;
  }
  conInfo("Attack \"%1\" is not found in list of run over foe attacks\n", idAttack);
  if (CBrainEntity *pbr = pen->GetBrain()) pbr->OnPuppetActionFinished();
  pen->SetState(PS_DEFAULT);
}
