#pragma once
// CBALocalMove: a short move the puppet makes on its own, away from its
// mover: which way, how fast forward and up, the pose and readiness it may
// force, and the waits around it. The puppet keeps a copy while it moves.

#include "Game/AI/Behaviors/BehaviorAction.h"
#include "Engine/Model/Resources/Schemes/MovingAnimationScheme.h"

class CBALocalMove : public CBehaviorAction {
public:
  FLOAT balm_fHeading = 0.0f;  // degrees
  FLOAT balm_fFwdVelocityRatio = 0.0f;
  FLOAT balm_fUpVelocityRatio = 0.0f;
  FLOAT balm_fVelocityRatioClamp = 1.0f;
  BOOL balm_bForcePose = FALSE;
  MovingAnimationPose balm_mapPose = MAP_STAND;
  BOOL balm_bForceReadiness = FALSE;
  MovingAnimationReadiness balm_marReadiness = MAR_NOT_READY;
  BOOL balm_bDisableStrafing = FALSE;
  BOOL balm_bLookAhead = FALSE;
  FLOAT balm_fWaitBeforeMove = 0.25f;  // seconds
  FLOAT balm_fAutoOffTime = 1.0f;      // the moving time, seconds
  FLOAT balm_fWaitAfterMove = 0.25f;   // seconds

  CDataType *mdGetDataType(void) const override;
  // Only while the mover comes from the area: the local-move behaviour.
  INDEX Execute(CEntity *penBrain) override;
  CString GetTypeDisplayName(void) override;
  BOOL StartsGenericBehavior(void) override { return TRUE; }
  // "tm: 1, ang: 0, fwd: 0" and what else is set.
  virtual CString GetMoveDescription(void);
  CString GetNameText(void) override;
  // Values outside the enumerations take their defaults.
  void mdPostRead(void);
};
