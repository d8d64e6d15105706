#pragma once
// CGoToPointEntity: sends its brain's puppet to one point, through it or
// stopping there (and turning to a rotation), from its first think on. The
// puppet's arrival reaches the brain (OnGoalPointReached), whose goal
// notification ends this behaviour; the end tells the brain that its
// marker is reached.

#include "Game/AI/Behaviors/BehaviorEntity.h"
#include "Engine/Base/Math/Algebra/Vector.h"

class CPuppetEntity;

class CGoToPointProperties : public CBehaviorProperties {
public:
  Vector3f ep_vPoint = Vector3f(0, 0, 0);
  BOOL ep_bRotateOnGoalPoint = FALSE;
  BOOL ep_bPassThroughGoalPoint = FALSE;
  Vector3f ep_vGoalPointRotationEul = Vector3f(0, 0, 0);  // heading, pitch, bank
  CDataType *mdGetDataType(void) const override;
};

class CGoToPointEntity : public CBehaviorEntity {
public:
  Vector3f en_vPoint = Vector3f(0, 0, 0);
  BOOL en_bRotateOnGoalPoint = FALSE;
  BOOL en_bPassThroughGoalPoint = FALSE;
  Vector3f en_vGoalPointRotationEul = Vector3f(0, 0, 0);

  CDataType *mdGetDataType(void) const override;
  // Takes the point; the puppet is sent at the next step.
  void OnCreate(CEntityProperties *pep) override;
  // Arrived: a child hears of it first, else the behaviour is finished.
  void OnGoalReached(void) override;
  // Script-callable.
  virtual void SendPuppetTowardsGoalPoint(void);
  // Script-callable think: a puppet that already stood on the point gets
  // no arrival from its movement, so the behaviour reports it itself.
  void ReportArrival(void);
};

// The puppet of the behaviour's brain, or null.
CPuppetEntity *aiGetBehaviorPuppet(const CBehaviorEntity *pen);
// Sends the puppet to the point through it, or to stop there turned to the
// rotation or not; TRUE when the puppet already stands there (it then has
// no goal point, and no arrival comes). A point that is not finite sends
// it nowhere.
BOOL aiSendPuppetToPoint(CPuppetEntity *pen, const Vector3f &vPoint, BOOL bPassThrough, BOOL bRotate,
                         const Vector3f &vRotationEul);
// The brain hears its puppet reached the goal, while the behaviour is its own.
void aiReportBehaviorArrival(CBehaviorEntity *pen);
