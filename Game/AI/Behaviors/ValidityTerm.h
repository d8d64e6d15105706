#pragma once
// CBAValidityTerm: a condition attached to a behaviour action; the action
// is a candidate only while its term holds. Kinds test health, the foe,
// the area and more; the base holds the negation.

#include "Engine/Base/Memory/Object.h"
#include "Engine/Base/Text/String.h"

struct CActionSelectionData;

class CBAValidityTerm : public CObject {
public:
  BOOL vt_bNotTrue = FALSE;  // negates the term

  CDataType *mdGetDataType(void) const override;
  // The raw test, before negation.
  virtual BOOL Evaluate(const CActionSelectionData &asd) {
    (void)asd;
    return FALSE;
  }
  virtual CString mdGetName(void) { return CString(); }
  virtual CString GetLabel(void) { return mdGetName(); }
  // Script-callable: the text of mdGetName.
  CString mdGetNameScript(void);

  BOOL IsTrue(const CActionSelectionData &asd) { return Evaluate(asd) ? !vt_bNotTrue : vt_bNotTrue; }
};
