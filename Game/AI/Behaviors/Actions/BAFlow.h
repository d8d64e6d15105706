#pragma once
// The actions that shape a decision rather than act: doing nothing, passing
// the moment on, the action lists, waiting and playing an animation.

#include "Game/AI/Behaviors/BehaviorAction.h"
#include "Engine/Base/Containers/DynamicContainer.h"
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

// Action lists hold actions that run one after the other, all the valid
// ones in order (their weights are not used). A plain list never runs.
class CBAList : public CBehaviorAction {
public:
  CDynamicContainer<CBehaviorAction, true> bal_abaActions;  // owned, in execution order

  CBAList();
  CBAList(const CBAList &other);
  CBAList &operator=(const CBAList &other);
  CDataType *mdGetDataType(void) const override;
  INDEX Execute(CEntity *penBrain) override;
  CString mdGetName(void) override { return "Not overriden"; }
  // A list inside a running list does not make the outer one wait.
  BOOL StartsGenericBehavior(void) override { return FALSE; }
  // Script-callable: the text of mdGetName.
  CString mdGetNameScript(void) { return mdGetName(); }
};

// The list of the behaviours' authors: it starts the action-list behaviour,
// which runs a copy of it.
class SBAList : public CBAList {
public:
  CString bal_strName;  // used only in texts

  CDataType *mdGetDataType(void) const override;
  INDEX Execute(CEntity *penBrain) override;
  CString GetTypeDisplayName(void) override;
  CString mdGetName(void) override { return CBehaviorAction::mdGetName(); }
  CString GetNameText(void) override { return bal_strName + " (action list)"; }
};

// How deep lists started from running lists may nest; a hostile behaviour
// file could otherwise exhaust the stack.
constexpr INDEX AI_MAX_ACTION_LIST_DEPTH = 64;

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
