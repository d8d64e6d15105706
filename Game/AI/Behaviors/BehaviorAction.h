#pragma once
// CBehaviorAction: one thing a brain can decide to do at an AI moment.
// Actions live in character behaviours and action lists; each carries its
// weight, validity term and weight curves for the weighted choice, and its
// Execute either changes something at once or starts a generic behaviour.

#include "Engine/Base/Memory/Object.h"
#include "Engine/Base/Text/String.h"

class CGraph;
class CBAValidityTerm;
class CEntity;

class CBehaviorAction : public CObject {
public:
  CBAValidityTerm *ba_pcValidityTerm = nullptr;  // owned; null: always valid
  FLOAT ba_fWeight = 1.0f;
  CGraph *ba_pgrWeightOverHealthMultiplier = nullptr;     // owned
  CGraph *ba_pgrWeightOverDistanceMultiplier = nullptr;   // owned
  CGraph *ba_pgrWeightOverAreaRatioMultiplier = nullptr;  // owned
  BOOL ba_bResetActionTime = FALSE;

  CBehaviorAction() = default;
  CBehaviorAction(const CBehaviorAction &other);
  CBehaviorAction &operator=(const CBehaviorAction &other);
  ~CBehaviorAction() override;
  CDataType *mdGetDataType(void) const override;

  // ---- Virtual operations, in slot order ----
  // Non-zero when the AI moment counts as handled. The base checks that
  // the argument is a brain and passes on the reset-action-time flag.
  virtual INDEX Execute(CEntity *penBrain);
  // The class's reflected display text, else its class name.
  virtual CString GetTypeDisplayName(void);
  // "(weight) " and the class's own text.
  virtual CString mdGetName(void);
  virtual CString GetLabel(void) { return mdGetName(); }
  virtual BOOL StartsGenericBehavior(void) { return FALSE; }

  // What mdGetName appends after the weight; empty in the base.
  virtual CString GetNameText(void) { return CString(); }
  // Script-callable: the text of mdGetName.
  CString mdGetNameScript(void);
};

// The script-side base of the simpler actions.
class SBehaviorAction : public CBehaviorAction {
public:
  CDataType *mdGetDataType(void) const override;
};
