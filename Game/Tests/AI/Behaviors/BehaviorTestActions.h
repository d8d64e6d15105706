#pragma once
// For the tests of behaviours and decisions: an action that answers a fixed
// result and notes its runs, a term of a fixed truth, and builders of the
// records a behaviour holds.

#include "Game/AI/Behaviors/CharacterBehavior.h"
#include "Game/AI/Behaviors/ValidityTerm.h"
#include <string>
#include <vector>

class CTstAction : public CBehaviorAction {
public:
  IDENT ta_idTag;
  INDEX ta_iResult = 1;
  CDataType *mdGetDataType(void) const override;
  INDEX Execute(CEntity *penBrain) override;
};

class CTstTerm : public CBAValidityTerm {
public:
  BOOL tt_bTrue = TRUE;
  CDataType *mdGetDataType(void) const override;
  BOOL Evaluate(const CActionSelectionData &) override { return tt_bTrue; }
};

// The tags of the test actions run since the last clear, in order.
std::vector<std::string> &tstExecutedActions(void);
// Declares the test classes (once per test that uses them).
void tstDeclareBehaviorTestTypes(void);

CBehaviorActionList &tstAddList(CAIMomentHandler &mh, const char *strMoment);
CTstAction *tstAddAction(CBehaviorActionList &bal, const char *strTag, FLOAT fWeight = 1.0f, INDEX iResult = 1);
CCharacterState *tstAddState(CCharacterBehavior &cb, const char *strState);
CCustomBehaviorArea *tstAddArea(CDipContentAreas &dca, const char *strArea, FLOAT fDistance);
