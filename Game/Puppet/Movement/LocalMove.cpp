// The local move an AI action asks of a puppet: a short move of its own,
// away from its mover, in a direction taken from its look target (or its
// front). Its phases are thinks that each schedule the next: a wait, the
// move towards a goal point the move's time away, a wait, the finish.
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Puppet/States/PuppetThinkDelay.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Reflection/Declare/DeclareThunk.h"
#include <algorithm>
#include <cmath>

namespace {

// Velocity ratios at or below these mean no move.
constexpr FLOAT LMV_LEAST_RATIO = 0.001f;
constexpr FLOAT LMV_LEAST_MOVING_RATIO = 0.01f;
constexpr FLOAT LMV_DEGREES_TO_RADIANS = 3.14159265358979f / 180.0f;

BOOL IsFinite(const Vector3f &v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

BOOL CPuppetEntity::StartLocalMove(CBALocalMove *pbaLocalMove) {
  if (pbaLocalMove == nullptr) return FALSE;
  // A new move ends the one running.
  if (en_psState == PS_LOCAL_MOVE) SetState(PS_DEFAULT);
  KeepLocalMove(pbaLocalMove);
  const CBALocalMove *pba = en_pbaLocalMove;
  if (pba == nullptr) return FALSE;

  // The way to a puppet the puppet looks at, else its front.
  Vector3f vDir = mthAnglesToDirection(GetFrontEul());
  if (CPuppetEntity *penTarget = dynamic_cast<CPuppetEntity *>(en_henLookTarget.Get())) {
    const Vector3f vTo = penTarget->GetPlacement().v - GetPlacement().v;
    const FLOAT fTo = Length(vTo);
    if (fTo > 0.0f && std::isfinite(fTo)) vDir = vTo * (1.0f / fTo);
  }
  // That way turned by the move's angle about the way's own up.
  const Quaternion qWay = mthAnglesToQuaternion(mthDirectionToAngles(vDir)) *
                          mthAnglesToQuaternion(Vector3f(pba->balm_fHeading * LMV_DEGREES_TO_RADIANS, 0.0f, 0.0f));
  const Vector3f vForward = qWay.Rotate(Vector3f(0.0f, 0.0f, -1.0f));
  const Vector3f vRatio = vForward * pba->balm_fFwdVelocityRatio + Vector3f(0.0f, pba->balm_fUpVelocityRatio, 0.0f);
  const FLOAT fRatio = Length(vRatio);
  const FLOAT fClamped = std::min(fRatio, pba->balm_fVelocityRatioClamp);
  // Ratios that are no numbers (content's) make no move either.
  const BOOL bMoves = std::isfinite(fRatio) && std::isfinite(fClamped) && fClamped > LMV_LEAST_RATIO;
  en_vTemp = bMoves ? vRatio * (fClamped / fRatio) : Vector3f(0.0f, 0.0f, 0.0f);

  SetState(PS_LOCAL_MOVE);
  BeginLocalMove();
  ScheduleThink(PUPPET_THINK_ASAP, &mdMethodThunk<&CPuppetEntity::BeforeLocalMove>);
  return TRUE;
}

void CPuppetEntity::BeginLocalMoveWait(void) {
  const CBALocalMove *pba = en_pbaLocalMove;
  if (pba == nullptr) {
    FinishLocalMove();
    return;
  }
  if (pba->balm_fWaitBeforeMove > 0.0f) {
    ScheduleThink(pupThinkDelay(pba->balm_fWaitBeforeMove), &mdMethodThunk<&CPuppetEntity::DuringLocalMove>);
  } else {
    DoLocalMove();
  }
}

void CPuppetEntity::DoLocalMove(void) {
  const CBALocalMove *pba = en_pbaLocalMove;
  if (pba == nullptr) {
    FinishLocalMove();
    return;
  }
  const FLOAT fMoveTime = pupThinkDelay(pba->balm_fAutoOffTime);
  const FLOAT fRatio = Length(en_vTemp);
  BOOL bMoves = FALSE;
  if (fRatio > LMV_LEAST_MOVING_RATIO) {
    en_fSpeedMultiplier = fRatio;
    // As far as the puppet gets at its speed in the move's time.
    const Vector3f vGoal = GetPlacement().v + en_vTemp * (GetMaxSpeed() * fMoveTime / fRatio);
    if (IsFinite(vGoal)) {
      SetGoalPointAndStop(vGoal);
      bMoves = TRUE;
    }
  }
  if (!bMoves) StopMoving();
  ScheduleThink(fMoveTime, &mdMethodThunk<&CPuppetEntity::AfterLocalMove>);
}

void CPuppetEntity::EndLocalMoveWait(void) {
  const CBALocalMove *pba = en_pbaLocalMove;
  if (pba == nullptr || !(pba->balm_fWaitAfterMove > 0.0f)) {
    FinishLocalMove();
    return;
  }
  const FLOAT fWait = pupThinkDelay(pba->balm_fWaitAfterMove);
  EndLocalMove();
  ScheduleThink(fWait, &mdMethodThunk<&CPuppetEntity::AfterLocalMoveFinished>);
}

void CPuppetEntity::FinishLocalMove(void) {
  // Only a puppet in its local move has one to finish (scripts may call
  // the phases at any time).
  if (en_psState != PS_LOCAL_MOVE) return;
  // The state goes first, so that an action the brain starts on hearing of
  // the end is not ended with it.
  SetState(PS_DEFAULT);
  NotifyActionFinished();
}

void CPuppetEntity::EndLocalMove(void) {
  if (en_pbaLocalMove == nullptr) return;
  ResetSpeedMultipliers();
  StopMoving();
  FreeLocalMove();
}
