#pragma once
// The terms on the deciding brain and its puppet: the current behaviour
// area, how long the AI state has lasted, and the tools the puppet holds.

#include "Game/AI/Behaviors/ValidityTerm.h"
#include "Engine/Base/Text/Ident.h"

// An empty identifier matches when there is no current area.
class CBAVTCurrentArea : public CBAValidityTerm {
public:
  IDENT vtr_idCurrentArea;

  CDataType *mdGetDataType(void) const override;
  BOOL Evaluate(const CActionSelectionData &asd) override;
  CString GetLabel(void) override { return vtr_idCurrentArea.GetName(); }
};

// Only brains with a foe manager count the state's time.
class CBAVTCurrentStateDuration : public CBAValidityTerm {
public:
  FLOAT csd_fCurrentStateDuration = 5.0f;  // seconds

  CDataType *mdGetDataType(void) const override;
  // The state has lasted longer than the duration.
  BOOL Evaluate(const CActionSelectionData &asd) override;
  CString mdGetName(void) override { return "Current state duration"; }
};

class CBAVTHasTool : public CBAValidityTerm {
public:
  IDENT csd_idTool;

  CDataType *mdGetDataType(void) const override;
  // One of the puppet's attached tools has the identifier.
  BOOL Evaluate(const CActionSelectionData &asd) override;
  CString mdGetName(void) override { return CString("Has tool: ") + csd_idTool.GetName(); }
};
