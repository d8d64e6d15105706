#pragma once
// The actions that shape a decision rather than act: doing nothing, passing
// the moment on, the action lists, waiting and playing an animation.

#include "Game/AI/Behaviors/BehaviorAction.h"
#include "Engine/Base/Text/Ident.h"

struct CActionSelectionData;
class CGBAWaitBehaviorProperties;

// The moment is handled and nothing happens (not even the reset flag).
class CBANoAction : public CBehaviorAction {
public:
  CDataType *mdGetDataType(void) const override;
  INDEX Execute(CEntity *penBrain) override;
  CString GetLabel(void) override { return "No action"; }
};

// The moment passes on to the next decision set.
class CBADefaultAction : public CBehaviorAction {
public:
  CDataType *mdGetDataType(void) const override;
  INDEX Execute(CEntity *penBrain) override;
  CString GetLabel(void) override { return "Pass on handling"; }
};

// Action lists run their actions one after the other. They hold nothing
// yet: their actions and their running come with the action-list
// behaviour, so a list handles no moment until then.
class CBAList : public CBehaviorAction {
public:
  CDataType *mdGetDataType(void) const override;
  INDEX Execute(CEntity *penBrain) override;
};

// The script-side list: it starts the action-list behaviour.
class SBAList : public CBAList {
public:
  CDataType *mdGetDataType(void) const override;
  INDEX Execute(CEntity *penBrain) override;
};

class CBAAnimation : public CBehaviorAction {
public:
  IDENT baa_idAnimation;  // an animation or a term of the animation scheme
  BOOL baa_bMoveDuringAnimation = FALSE;

  CDataType *mdGetDataType(void) const override;
  INDEX Execute(CEntity *penBrain) override;
  CString GetTypeDisplayName(void) override;
  BOOL StartsGenericBehavior(void) override { return TRUE; }
  CString GetNameText(void) override { return baa_idAnimation.GetName(); }
};

class CBAWait : public CBehaviorAction {
public:
  BOOL baw_bMoveDuringWait = FALSE;
  FLOAT baw_fMinPeriod = 1.0f;  // seconds
  FLOAT baw_fMaxPeriod = 1.0f;  // seconds

  CDataType *mdGetDataType(void) const override;
  INDEX Execute(CEntity *penBrain) override;
  BOOL StartsGenericBehavior(void) override { return TRUE; }
  CString GetNameText(void) override;
  // A period drawn between the bounds (not reordered); one that is not
  // finite is 0.
  FLOAT DrawPeriod(void) const;
};
