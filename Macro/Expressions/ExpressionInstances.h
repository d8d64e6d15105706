#pragma once
// Per-thread state of the stateful conditions. An expression object never
// changes while macros run; what it has to remember between evaluations
// (a counter, a latch, a start time, event registrations) lives in an
// instance that the current macro thread keeps under the expression's
// identifier. The instance class of an expression class is found by name:
// the expression's class name followed by "Instance".
//
//   BOOL bCreated;
//   CMacroExpressionInstance *pmei = macCreateExpressionInstance(pme, bCreated);
//   ...
//   macReleaseExpressionInstance(pme);   // the next evaluation starts afresh

#include "Engine/Base/Types.h"
#include "Engine/Base/Time/Time.h"
#include "Macro/Runtime/MacroInstances.h"

class CMacroExpression;

class CAndThenBoolMacroExpressionInstance : public CMacroExpressionInstance {
public:
  BOOL mei_bFirstExpressionFulfilled = FALSE;
  CDataType *mdGetDataType(void) const override;
};

class COnceMacroExpressionInstance : public CMacroExpressionInstance {
public:
  INDEX mei_bHasOccured = 0;  // used as a flag
  CDataType *mdGetDataType(void) const override;
};

class CCounterMacroExpressionInstance : public CMacroExpressionInstance {
public:
  INDEX mei_ctTimesOccured = 0;
  CDataType *mdGetDataType(void) const override;
};

class CTimeMacroExpressionInstance : public CMacroExpressionInstance {
public:
  // The simulation time when the instance was made (the time expression
  // stores it then; reading saved data does not ask for the time).
  Time mei_tmStartTime = {0};
  BOOL mei_bAlreadyFulfilled = FALSE;

  CDataType *mdGetDataType(void) const override;
};

// The expression's instance in the current macro thread, made on first use
// (bCreated tells whether it was made now). Null, with a warning or a code
// guard, without a current thread, for an expression without identifier or
// when the instance class cannot be found or made.
CMacroExpressionInstance *macCreateExpressionInstance(CMacroExpression *pme, BOOL &bCreated);
// The instance when it is of class T (saved data may hold another class
// under the identifier); null otherwise and as above.
// pbCreated, when given, tells whether it was made now.
CMacroExpressionInstance *macGetExpressionInstanceOfType(CMacroExpression *pme, CDataType *pdtInstance, BOOL *pbCreated);
template<class T> T *macGetExpressionInstance(CMacroExpression *pme, BOOL *pbCreated = nullptr) {
  return static_cast<T *>(macGetExpressionInstanceOfType(pme, mdTypeOf<T>(), pbCreated));
}
// Deletes the expression's instance in the current thread, if it has one;
// the last instance takes its place in the list.
void macReleaseExpressionInstance(CMacroExpression *pme);
