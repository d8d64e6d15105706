// The per-thread state of the stateful conditions as the reflection sees
// it: saved with the thread that keeps it, and created by class name.

#include "Macro/Expressions/ExpressionInstances.h"
#include "Engine/Reflection/Declare/Declare.h"

// Saved so that a thread restored between the two conditions still knows that the first was met.
static constexpr SDeclMember _admAndThenInstance[] = {
  MD_MEMBER(CAndThenBoolMacroExpressionInstance, mei_bFirstExpressionFulfilled, "BOOL"),
};
// The member serves as a flag but is an INDEX in the class, so the type named here is INDEX too.
static constexpr SDeclMember _admOnceInstance[] = {
  MD_MEMBER(COnceMacroExpressionInstance, mei_bHasOccured, "INDEX"),
};
static constexpr SDeclMember _admCounterInstance[] = {
  MD_MEMBER(CCounterMacroExpressionInstance, mei_ctTimesOccured, "INDEX"),
};
// The start time is saved along with the latch, so a restored instance keeps its original start.
static constexpr SDeclMember _admTimeInstance[] = {
  MD_MEMBER(CTimeMacroExpressionInstance, mei_tmStartTime, "Time"),
  MD_MEMBER(CTimeMacroExpressionInstance, mei_bAlreadyFulfilled, "BOOL"),
};

// Each name must be the expression's class name plus "Instance", since CreateInstance finds it
// that way. The base link lets the new object pass its mdIsDerivedFrom check.
static constexpr SDeclRecord _adrMacroExpressionInstances[] = {
  mdStruct<CAndThenBoolMacroExpressionInstance>("CAndThenBoolMacroExpressionInstance")
    .Base("CMacroExpressionInstance").Members(_admAndThenInstance),
  mdStruct<COnceMacroExpressionInstance>("COnceMacroExpressionInstance")
    .Base("CMacroExpressionInstance").Members(_admOnceInstance),
  mdStruct<CCounterMacroExpressionInstance>("CCounterMacroExpressionInstance")
    .Base("CMacroExpressionInstance").Members(_admCounterInstance),
  mdStruct<CTimeMacroExpressionInstance>("CTimeMacroExpressionInstance")
    .Base("CMacroExpressionInstance").Members(_admTimeInstance),
};
MD_DECLARE_BLOCK("Engine", "Macro/ExpressionInstances", _adrMacroExpressionInstances);

// Reports the object's own class. macGetExpressionInstanceOfType compares this type with the
// requested one and returns null on a mismatch.
CDataType *CAndThenBoolMacroExpressionInstance::mdGetDataType(void) const { return mdTypeOf<CAndThenBoolMacroExpressionInstance>(); }
CDataType *COnceMacroExpressionInstance::mdGetDataType(void) const { return mdTypeOf<COnceMacroExpressionInstance>(); }
CDataType *CCounterMacroExpressionInstance::mdGetDataType(void) const { return mdTypeOf<CCounterMacroExpressionInstance>(); }
CDataType *CTimeMacroExpressionInstance::mdGetDataType(void) const { return mdTypeOf<CTimeMacroExpressionInstance>(); }
