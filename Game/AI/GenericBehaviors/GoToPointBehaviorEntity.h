#pragma once
// CGoToPointEntity: sends its brain's puppet to one point, through it or
// stopping there (and turning to a rotation). The puppet's arrival reaches
// the brain (OnGoalPointReached), whose goal notification ends this
// behaviour; the end tells the brain that its marker is reached.

#include "Game/AI/Behaviors/BehaviorEntity.h"
#include "Engine/Base/Math/Vector.h"

class CGoToPointProperties : public CBehaviorProperties {
public:
  Vector3f ep_vPoint = Vector3f(0, 0, 0);
  BOOL ep_bPassThroughGoalPoint = FALSE;
  BOOL ep_bRotateOnGoalPoint = FALSE;
  Vector3f ep_vGoalPointRotationEul = Vector3f(0, 0, 0);  // heading, pitch, bank
  CDataType *mdGetDataType(void) const override;
};

class CGoToPointEntity : public CBehaviorEntity {
public:
  Vector3f en_vPoint = Vector3f(0, 0, 0);
  BOOL en_bPassThroughGoalPoint = FALSE;
  BOOL en_bRotateOnGoalPoint = FALSE;
  Vector3f en_vGoalPointRotationEul = Vector3f(0, 0, 0);

  CDataType *mdGetDataType(void) const override;
  // Takes the point and sends the puppet there.
  void OnCreate(CEntityProperties *pep) override;
  // Arrived: a child hears of it first, else the behaviour is finished.
  void OnGoalReached(void) override;
  // Script-callable think: a puppet that already stood on the point gets
  // no arrival from its movement, so the behaviour reports it itself.
  void ReportArrival(void);
};
