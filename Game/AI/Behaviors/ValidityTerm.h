#pragma once
// CBAValidityTerm: a condition attached to a behaviour action; the action
// is a candidate only while its term holds. Kinds test health, the foe,
// the area and more (Game/AI/Behaviors/Terms/); the base holds the
// negation.

#include "Engine/Base/Memory/Object.h"
#include "Engine/Base/Text/String.h"

struct CActionSelectionData;

class CBAValidityTerm : public CObject {
public:
  BOOL vt_bNotTrue = FALSE;  // negates the term

  // ---- Virtual operations, in slot order ----
  CDataType *mdGetDataType(void) const override;
  ~CBAValidityTerm() override = default;
  // The raw test, before negation; FALSE in the base.
  virtual BOOL Evaluate(const CActionSelectionData &asd) {
    (void)asd;
    return FALSE;
  }
  // A text naming the test; empty in the base.
  virtual CString mdGetName(void) { return CString(); }
  virtual CString GetLabel(void) { return mdGetName(); }

  // Script-callable: the text of mdGetName.
  CString mdGetNameScript(void);

  // Evaluate, inverted by vt_bNotTrue: how every user reads a term. Inside
  // a tree of combiners nested too deep or too large every term is FALSE,
  // negated or not (see TermCombiner.h).
  BOOL IsTrue(const CActionSelectionData &asd);
};
