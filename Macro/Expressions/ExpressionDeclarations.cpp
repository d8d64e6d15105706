// The bool and object expressions as the reflection sees them: stored in
// metadata files member by member, created by name for completion lists.

#include "Macro/Expressions/BoolExpressions.h"
#include "Macro/Expressions/ObjectExpressions.h"
#include "Engine/Reflection/Declare.h"

// Block index 0: owned bool operands, 1: owned object operands, 2: owned
// argument lists.
#define MD_BOOL_OPERAND(Class, Member, strDisplay) MD_MEMBER(Class, Member, mdByIndex(0)).Display(strDisplay).Flags(MDF_OWNS)
#define MD_OBJECT_OPERAND(Class, Member, strDisplay) MD_MEMBER(Class, Member, mdByIndex(1)).Display(strDisplay).Flags(MDF_OWNS)

static constexpr SDeclMember _admBinaryBool[] = {
  MD_OBJECT_OPERAND(CBinaryBoolMacroExpression, ms_poeOperandA, "Operand A"),
  MD_OBJECT_OPERAND(CBinaryBoolMacroExpression, ms_poeOperandB, "Operand B"),
};
static constexpr SDeclMember _admAnd[] = {
  MD_BOOL_OPERAND(CAndBoolMacroExpression, me_pbmeLeft, "Left operand"),
  MD_BOOL_OPERAND(CAndBoolMacroExpression, me_pbmeRight, "Right operand"),
};
static constexpr SDeclMember _admOr[] = {
  MD_BOOL_OPERAND(COrBoolMacroExpression, me_pbmeLeft, "Left operand"),
  MD_BOOL_OPERAND(COrBoolMacroExpression, me_pbmeRight, "Right operand"),
};
static constexpr SDeclMember _admAndThen[] = {
  MD_BOOL_OPERAND(CAndThenBoolMacroExpression, me_pbmeLeft, "Left operand"),
  MD_BOOL_OPERAND(CAndThenBoolMacroExpression, me_pbmeRight, "Right operand"),
};
static constexpr SDeclMember _admNot[] = {MD_BOOL_OPERAND(CNotBoolMacroExpression, me_pbmeOperand, "Operand")};
static constexpr SDeclMember _admAdapter[] = {MD_OBJECT_OPERAND(CObjectAdapterBoolExpression, me_poeObject, "Object")};
static constexpr SDeclMember _admObjectCompare[] = {
  MD_OBJECT_OPERAND(CObjectCompareBoolExpression, ms_poeOperandA, "Operand A"),
  MD_OBJECT_OPERAND(CObjectCompareBoolExpression, ms_poeOperandB, "Operand B"),
};
static constexpr SDeclMember _admObjectDiffer[] = {
  MD_OBJECT_OPERAND(CObjectDifferBoolExpression, ms_poeOperandA, "Operand A"),
  MD_OBJECT_OPERAND(CObjectDifferBoolExpression, ms_poeOperandB, "Operand B"),
};
static constexpr SDeclMember _admOnce[] = {MD_BOOL_OPERAND(COnceMacroExpression, me_pbmeCondition, "Condition")};
static constexpr SDeclMember _admEvery[] = {MD_BOOL_OPERAND(CEveryMacroExpression, me_pbmeCondition, "Condition")};
static constexpr SDeclMember _admCounter[] = {
  MD_MEMBER(CCounterMacroExpression, me_ctCountTo, "INDEX").Display("Count"),
  MD_BOOL_OPERAND(CCounterMacroExpression, me_pbmeCondition, "Condition"),
};
static constexpr SDeclMember _admTime[] = {
  MD_MEMBER(CTimeMacroExpression, me_fWaitPeriod, "FLOAT"),
  MD_OBJECT_OPERAND(CTimeMacroExpression, me_poePeriodValue, "Wait period"),
};

static constexpr SDeclMember _admBinaryObject[] = {
  MD_OBJECT_OPERAND(CBinaryObjectExpression, ms_poeOperandA, "Operand A"),
  MD_OBJECT_OPERAND(CBinaryObjectExpression, ms_poeOperandB, "Operand B"),
};
static constexpr SDeclMember _admNeg[] = {MD_OBJECT_OPERAND(CNegObjectExpression, ms_poeOperand, "Operand")};
static constexpr SDeclMember _admConst[] = {MD_MEMBER(CConstObjectExpression, me_vntValue, "CVariant")};
static constexpr SDeclMember _admIntegerConst[] = {MD_MEMBER(CIntegerConstObjectExpression, me_slValue, "SLONG").Display("Value")};
static constexpr SDeclMember _admFloatConst[] = {MD_MEMBER(CFloatConstObjectExpression, me_fValue, "FLOAT").Display("Value")};
static constexpr SDeclMember _admStringConst[] = {MD_MEMBER(CStringConstObjectExpression, me_strValue, "CString").Display("Value")};
static constexpr SDeclMember _admVar[] = {MD_MEMBER(CVarObjectExpression, voe_idVar, "IDENT").Display("Variable")};
static constexpr SDeclMember _admFunction[] = {
  MD_OBJECT_OPERAND(CFunctionObjectExpression, foe_poeObject, "Object"),
  MD_MEMBER(CFunctionObjectExpression, foe_idFunction, "IDENT").Display("Function"),
  MD_MEMBER(CFunctionObjectExpression, foe_cmvFunctionArguments, mdByIndex(2)).Display("Arguments").Flags(MDF_OWNS),
};
static constexpr SDeclMember _admAssignment[] = {
  MD_MEMBER(CAssignmentObjectExpression, me_idVar, "IDENT").Display("Variable"),
  MD_OBJECT_OPERAND(CAssignmentObjectExpression, me_poeValue, "Value"),
};

#undef MD_BOOL_OPERAND
#undef MD_OBJECT_OPERAND

static constexpr SDeclRecord _adrMacroExpressions[] = {
  mdPointerType(0, "CBoolMacroExpression*", "CBoolMacroExpression"),
  mdPointerType(1, "CObjectExpression*", "CObjectExpression"),
  mdDynamicContainerType(2, "CDynamicContainer<CMacroVariant>", "CMacroVariant"),
  // Conditions.
  mdStruct<CBinaryBoolMacroExpression>("CBinaryBoolMacroExpression").Base("CBoolMacroExpression").Members(_admBinaryBool),
  mdStruct<CIsEqualBoolExpression>("CIsEqualBoolExpression").Base("CBinaryBoolMacroExpression").Display("?==?"),
  mdStruct<CNotEqualBoolExpression>("CNotEqualBoolExpression").Base("CBinaryBoolMacroExpression").Display("?!=?"),
  mdStruct<CIsLessThanBoolExpression>("CIsLessThanBoolExpression").Base("CBinaryBoolMacroExpression").Display("?<?"),
  mdStruct<CIsLessOrEqualThanBoolExpression>("CIsLessOrEqualThanBoolExpression").Base("CBinaryBoolMacroExpression").Display("?<=?"),
  mdStruct<CIsGreaterThanBoolExpression>("CIsGreaterThanBoolExpression").Base("CBinaryBoolMacroExpression").Display("?>?"),
  mdStruct<CIsGreaterOrEqualThanBoolExpression>("CIsGreaterOrEqualThanBoolExpression").Base("CBinaryBoolMacroExpression").Display("?>=?"),
  mdStruct<CAndBoolMacroExpression>("CAndBoolMacroExpression").Base("CBoolMacroExpression").Display("? And ?").Members(_admAnd),
  mdStruct<COrBoolMacroExpression>("COrBoolMacroExpression").Base("CBoolMacroExpression").Display("? Or ?").Members(_admOr),
  mdStruct<CAndThenBoolMacroExpression>("CAndThenBoolMacroExpression").Base("CBoolMacroExpression").Display("? And then ?").Members(_admAndThen),
  mdStruct<CNotBoolMacroExpression>("CNotBoolMacroExpression").Base("CBoolMacroExpression").Display("Not ?").Members(_admNot),
  mdStruct<CTrueMacroExpression>("CTrueMacroExpression").Base("CBoolMacroExpression").Display("TRUE"),
  mdStruct<CFalseMacroExpression>("CFalseMacroExpression").Base("CBoolMacroExpression").Display("FALSE"),
  mdStruct<CObjectAdapterBoolExpression>("CObjectAdapterBoolExpression").Base("CBoolMacroExpression").Display("Object").Members(_admAdapter),
  mdStruct<CObjectCompareBoolExpression>("CObjectCompareBoolExpression").Base("CBoolMacroExpression").Display("?==?").Members(_admObjectCompare),
  mdStruct<CObjectDifferBoolExpression>("CObjectDifferBoolExpression").Base("CBoolMacroExpression").Display("?!=?").Members(_admObjectDiffer),
  mdStruct<COnceMacroExpression>("COnceMacroExpression").Base("CBoolMacroExpression").Display("once ?").Members(_admOnce),
  mdStruct<CEveryMacroExpression>("CEveryMacroExpression").Base("CBoolMacroExpression").Display("every ? times ?").Members(_admEvery),
  mdStruct<CCounterMacroExpression>("CCounterMacroExpression").Base("CBoolMacroExpression").Display("? times ?").Members(_admCounter),
  mdStruct<CTimeMacroExpression>("CTimeMacroExpression").Base("CBoolMacroExpression").Display("? sec").Members(_admTime),
  // Values.
  mdStruct<CBinaryObjectExpression>("CBinaryObjectExpression").Base("CObjectExpression").Members(_admBinaryObject),
  mdStruct<CAddObjectExpression>("CAddObjectExpression").Base("CBinaryObjectExpression").Display("?+?"),
  mdStruct<CSubstractObjectExpression>("CSubstractObjectExpression").Base("CBinaryObjectExpression").Display("?-?"),
  mdStruct<CMultiplyObjectExpression>("CMultiplyObjectExpression").Base("CBinaryObjectExpression").Display("?*?"),
  mdStruct<CDivideObjectExpression>("CDivideObjectExpression").Base("CBinaryObjectExpression").Display("?/?"),
  mdStruct<CNegObjectExpression>("CNegObjectExpression").Base("CObjectExpression").Members(_admNeg),
  mdStruct<CConstObjectExpression>("CConstObjectExpression").Base("CObjectExpression").Members(_admConst),
  mdStruct<CIntegerConstObjectExpression>("CIntegerConstObjectExpression").Base("CConstObjectExpression").Members(_admIntegerConst),
  mdStruct<CFloatConstObjectExpression>("CFloatConstObjectExpression").Base("CConstObjectExpression").Members(_admFloatConst),
  mdStruct<CStringConstObjectExpression>("CStringConstObjectExpression").Base("CConstObjectExpression").Members(_admStringConst),
  mdStruct<CThisObjectExpression>("CThisObjectExpression").Base("CObjectExpression").Display("This"),
  mdStruct<CNullObjectExpression>("CNullObjectExpression").Base("CObjectExpression").Display("Null"),
  mdStruct<CVarObjectExpression>("CVarObjectExpression").Base("CObjectExpression").Display("Var").Members(_admVar),
  mdStruct<CFunctionObjectExpression>("CFunctionObjectExpression").Base("CObjectExpression").Display("Object.Function()").Members(_admFunction),
  mdStruct<CAssignmentObjectExpression>("CAssignmentObjectExpression").Base("CObjectExpression").Display("var =").Members(_admAssignment),
};
MD_DECLARE_BLOCK("Engine", "Macro/Expressions", _adrMacroExpressions);
