#pragma once
// The actions on the tactic the puppet follows: stopping its mover,
// stopping its use, and taking the default tactic again.

#include "Game/AI/Behaviors/BehaviorAction.h"

// The tactic's mover goes on, but no longer counts as the tactic's.
class CBAStopTactic : public CBehaviorAction {
public:
  CDataType *mdGetDataType(void) const override;
  INDEX Execute(CEntity *penBrain) override;
  CString GetNameText(void) override { return "Stop tactic"; }
};

class CBAStopUsingTactic : public CBehaviorAction {
public:
  CDataType *mdGetDataType(void) const override;
  INDEX Execute(CEntity *penBrain) override;
  CString GetNameText(void) override { return "Stop using tactic"; }
};

class CBAReuseTactic : public CBehaviorAction {
public:
  CDataType *mdGetDataType(void) const override;
  INDEX Execute(CEntity *penBrain) override;
  CString GetNameText(void) override { return "Reuse tactic"; }
};
