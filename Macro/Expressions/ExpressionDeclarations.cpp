// The bool and object expressions as the reflection sees them: stored in
// metadata files member by member, created by name for completion lists.

#include "Macro/Expressions/BoolExpressions.h"
#include "Macro/Expressions/ObjectExpressions.h"
#include "Engine/Reflection/Declare/Declare.h"

// Block index 0: owned bool operands, 1: owned object operands, 2: owned
// argument lists.
#define MD_BOOL_OPERAND(Class, Member, strDisplay) MD_MEMBER(Class, Member, mdByIndex(0)).Display(strDisplay).Flags(MDF_OWNS)
// Index 1 is the object operand pointer type at the head of the record table below. MDF_OWNS marks
// the operand as belonging to its expression, so every operand declared through this macro is an
// owned one.
#define MD_OBJECT_OPERAND(Class, Member, strDisplay) MD_MEMBER(Class, Member, mdByIndex(1)).Display(strDisplay).Flags(MDF_OWNS)

// Declared once on the common base. The six comparison records below name
// CBinaryBoolMacroExpression as their base and carry no member list of their own.
static constexpr SDeclMember _admBinaryBool[] = {
  MD_OBJECT_OPERAND(CBinaryBoolMacroExpression, ms_poeOperandA, "Operand A"),
  MD_OBJECT_OPERAND(CBinaryBoolMacroExpression, ms_poeOperandB, "Operand B"),
};
// And, Or and And then each list their own left and right operand, because their records derive
// straight from CBoolMacroExpression and share no base that declares a pair.
static constexpr SDeclMember _admAnd[] = {
  MD_BOOL_OPERAND(CAndBoolMacroExpression, me_pbmeLeft, "Left operand"),
  MD_BOOL_OPERAND(CAndBoolMacroExpression, me_pbmeRight, "Right operand"),
};
static constexpr SDeclMember _admOr[] = {
  MD_BOOL_OPERAND(COrBoolMacroExpression, me_pbmeLeft, "Left operand"),
  MD_BOOL_OPERAND(COrBoolMacroExpression, me_pbmeRight, "Right operand"),
};
// Only the operands belong to the expression. Whether the first one has already been fulfilled is
// kept per thread in CAndThenBoolMacroExpressionInstance.
static constexpr SDeclMember _admAndThen[] = {
  MD_BOOL_OPERAND(CAndThenBoolMacroExpression, me_pbmeLeft, "Left operand"),
  MD_BOOL_OPERAND(CAndThenBoolMacroExpression, me_pbmeRight, "Right operand"),
};
static constexpr SDeclMember _admNot[] = {MD_BOOL_OPERAND(CNotBoolMacroExpression, me_pbmeOperand, "Operand")};
// Wraps one object expression so that it can stand where a bool expression is expected, which is
// why its operand uses index 1 and not 0.
static constexpr SDeclMember _admAdapter[] = {MD_OBJECT_OPERAND(CObjectAdapterBoolExpression, me_poeObject, "Object")};
// These operands have the same member names as those of CBinaryBoolMacroExpression, but the record
// does not derive from that class, so they have to be listed again here.
static constexpr SDeclMember _admObjectCompare[] = {
  MD_OBJECT_OPERAND(CObjectCompareBoolExpression, ms_poeOperandA, "Operand A"),
  MD_OBJECT_OPERAND(CObjectCompareBoolExpression, ms_poeOperandB, "Operand B"),
};
static constexpr SDeclMember _admObjectDiffer[] = {
  MD_OBJECT_OPERAND(CObjectDifferBoolExpression, ms_poeOperandA, "Operand A"),
  MD_OBJECT_OPERAND(CObjectDifferBoolExpression, ms_poeOperandB, "Operand B"),
};
// The condition is all that is stored with the program. The flag that it has occurred sits in
// COnceMacroExpressionInstance, so two threads running the same expression do not share it.
static constexpr SDeclMember _admOnce[] = {MD_BOOL_OPERAND(COnceMacroExpression, me_pbmeCondition, "Condition")};
static constexpr SDeclMember _admEvery[] = {MD_BOOL_OPERAND(CEveryMacroExpression, me_pbmeCondition, "Condition")};
// me_ctCountTo is the target number from the program text. The running count is mei_ctTimesOccured
// in the thread's instance, so counting never alters the stored expression.
static constexpr SDeclMember _admCounter[] = {
  MD_MEMBER(CCounterMacroExpression, me_ctCountTo, "INDEX").Display("Count"),
  MD_BOOL_OPERAND(CCounterMacroExpression, me_pbmeCondition, "Condition"),
};
// me_fWaitPeriod has no display name, while the owned operand me_poePeriodValue is the one shown
// as the wait period. The start time is kept in the thread's instance.
static constexpr SDeclMember _admTime[] = {
  MD_MEMBER(CTimeMacroExpression, me_fWaitPeriod, "FLOAT"),
  MD_OBJECT_OPERAND(CTimeMacroExpression, me_poePeriodValue, "Wait period"),
};

// Shared by Add, Substract, Multiply and Divide. CBinaryObjectExpression::Evaluate gives the void
// value when either operand is null; otherwise it evaluates A before B and passes both to Combine.
static constexpr SDeclMember _admBinaryObject[] = {
  MD_OBJECT_OPERAND(CBinaryObjectExpression, ms_poeOperandA, "Operand A"),
  MD_OBJECT_OPERAND(CBinaryObjectExpression, ms_poeOperandB, "Operand B"),
};
// A single operand, so the class stands outside the binary base. A null operand evaluates to the
// void value.
static constexpr SDeclMember _admNeg[] = {MD_OBJECT_OPERAND(CNegObjectExpression, ms_poeOperand, "Operand")};
// The variant that CConstObjectExpression::Evaluate hands out. The integer, float and string
// constants inherit it through their base link.
static constexpr SDeclMember _admConst[] = {MD_MEMBER(CConstObjectExpression, me_vntValue, "CVariant")};
// A typed value beside the inherited me_vntValue. CConstObjectExpression::Evaluate reads the
// variant and does not look at this member.
static constexpr SDeclMember _admIntegerConst[] = {MD_MEMBER(CIntegerConstObjectExpression, me_slValue, "SLONG").Display("Value")};
static constexpr SDeclMember _admFloatConst[] = {MD_MEMBER(CFloatConstObjectExpression, me_fValue, "FLOAT").Display("Value")};
static constexpr SDeclMember _admStringConst[] = {MD_MEMBER(CStringConstObjectExpression, me_strValue, "CString").Display("Value")};
// The variable is held by identifier, not by pointer, and is looked up at each evaluation. An
// empty identifier gives the void value.
static constexpr SDeclMember _admVar[] = {MD_MEMBER(CVarObjectExpression, voe_idVar, "IDENT").Display("Variable")};
// A null object is valid here: it evaluates to void and the call goes out with an empty target, as
// for a global function. The argument list uses index 2 and is owned; a null entry in it is still
// passed, as a void argument, so later arguments keep their positions.
static constexpr SDeclMember _admFunction[] = {
  MD_OBJECT_OPERAND(CFunctionObjectExpression, foe_poeObject, "Object"),
  MD_MEMBER(CFunctionObjectExpression, foe_idFunction, "IDENT").Display("Function"),
  MD_MEMBER(CFunctionObjectExpression, foe_cmvFunctionArguments, mdByIndex(2)).Display("Arguments").Flags(MDF_OWNS),
};
// The target is a plain identifier, so only a named variable can be assigned, not the result of
// another expression. With an empty identifier or a null value nothing is assigned and the result
// is void.
static constexpr SDeclMember _admAssignment[] = {
  MD_MEMBER(CAssignmentObjectExpression, me_idVar, "IDENT").Display("Variable"),
  MD_OBJECT_OPERAND(CAssignmentObjectExpression, me_poeValue, "Value"),
};

#undef MD_BOOL_OPERAND
#undef MD_OBJECT_OPERAND

// Record texts: the one-line form the editor shows for a class.
static constexpr SDeclHint _adhTextIsEqualBoolExpression[] = {{"Text", "?==?"}};
static constexpr SDeclHint _adhTextNotEqualBoolExpression[] = {{"Text", "?!=?"}};
static constexpr SDeclHint _adhTextIsLessThanBoolExpression[] = {{"Text", "?<?"}};
static constexpr SDeclHint _adhTextIsLessOrEqualThanBoolExpression[] = {{"Text", "?<=?"}};
static constexpr SDeclHint _adhTextIsGreaterThanBoolExpression[] = {{"Text", "?>?"}};
static constexpr SDeclHint _adhTextIsGreaterOrEqualThanBoolExpression[] = {{"Text", "?>=?"}};
// Each question mark holds the place of an operand, here left and then right, in the order of the
// member list.
static constexpr SDeclHint _adhTextAndBoolMacroExpression[] = {{"Text", "? And ?"}};
static constexpr SDeclHint _adhTextOrBoolMacroExpression[] = {{"Text", "? Or ?"}};
static constexpr SDeclHint _adhTextAndThenBoolMacroExpression[] = {{"Text", "? And then ?"}};
static constexpr SDeclHint _adhTextNotBoolMacroExpression[] = {{"Text", "Not ?"}};
// A constant condition has no operands, so its text has no question mark and its record no member
// list.
static constexpr SDeclHint _adhTextTrueMacroExpression[] = {{"Text", "TRUE"}};
static constexpr SDeclHint _adhTextFalseMacroExpression[] = {{"Text", "FALSE"}};
// The text differs from the display name, which is "bool" for this class.
static constexpr SDeclHint _adhTextObjectAdapterBoolExpression[] = {{"Text", "Object"}};
// The same text as for CIsEqualBoolExpression. Only the display names, "Object compare" and "Is
// equal", tell the two apart.
static constexpr SDeclHint _adhTextObjectCompareBoolExpression[] = {{"Text", "?==?"}};
static constexpr SDeclHint _adhTextObjectDifferBoolExpression[] = {{"Text", "?!=?"}};
static constexpr SDeclHint _adhTextOnceMacroExpression[] = {{"Text", "once ?"}};
static constexpr SDeclHint _adhTextEveryMacroExpression[] = {{"Text", "every ? times ?"}};
// The places follow the member list: the count first, then the condition.
static constexpr SDeclHint _adhTextCounterMacroExpression[] = {{"Text", "? times ?"}};
static constexpr SDeclHint _adhTextTimeMacroExpression[] = {{"Text", "? sec"}};
// The two places stand for operands A and B, which the arithmetic classes inherit from
// CBinaryObjectExpression.
static constexpr SDeclHint _adhTextAddObjectExpression[] = {{"Text", "?+?"}};
static constexpr SDeclHint _adhTextSubstractObjectExpression[] = {{"Text", "?-?"}};
static constexpr SDeclHint _adhTextMultiplyObjectExpression[] = {{"Text", "?*?"}};
static constexpr SDeclHint _adhTextDivideObjectExpression[] = {{"Text", "?/?"}};
static constexpr SDeclHint _adhTextThisObjectExpression[] = {{"Text", "This"}};
// Null is not the void value: it evaluates to a variant made from an empty handle, while a missing
// variable gives a default variant.
static constexpr SDeclHint _adhTextNullObjectExpression[] = {{"Text", "Null"}};
// A fixed text for the class. It does not contain the identifier that a particular expression
// holds in voe_idVar.
static constexpr SDeclHint _adhTextVarObjectExpression[] = {{"Text", "Var"}};
static constexpr SDeclHint _adhTextFunctionObjectExpression[] = {{"Text", "Object.Function()"}};
static constexpr SDeclHint _adhTextAssignmentObjectExpression[] = {{"Text", "var ="}};

// The first three entries are the types that mdByIndex refers to, so their numbers must stay in
// step with the operand macros and the argument list; swapping 0 and 1 would declare bool operands
// as object operands. The class name strings matter at run time too: CreateInstance appends
// "Instance" to the name, so "COnceMacroExpression" leads to "COnceMacroExpressionInstance". The
// three records without a display name are the shared bases CBinaryBoolMacroExpression,
// CBinaryObjectExpression and CConstObjectExpression.
static constexpr SDeclRecord _adrMacroExpressions[] = {
  mdPointerType(0, "CBoolMacroExpression*", "CBoolMacroExpression"),
  mdPointerType(1, "CObjectExpression*", "CObjectExpression"),
  mdDynamicContainerType(2, "CDynamicContainer<CMacroVariant>", "CMacroVariant"),
  // Conditions.
  mdStruct<CBinaryBoolMacroExpression>("CBinaryBoolMacroExpression").Base("CBoolMacroExpression")
    .Members(_admBinaryBool),
  mdStruct<CIsEqualBoolExpression>("CIsEqualBoolExpression").Base("CBinaryBoolMacroExpression")
    .Display("Is equal").Hints(_adhTextIsEqualBoolExpression),
  mdStruct<CNotEqualBoolExpression>("CNotEqualBoolExpression").Base("CBinaryBoolMacroExpression")
    .Display("Not equal").Hints(_adhTextNotEqualBoolExpression),
  mdStruct<CIsLessThanBoolExpression>("CIsLessThanBoolExpression").Base("CBinaryBoolMacroExpression")
    .Display("Is less than").Hints(_adhTextIsLessThanBoolExpression),
  mdStruct<CIsLessOrEqualThanBoolExpression>("CIsLessOrEqualThanBoolExpression").Base("CBinaryBoolMacroExpression")
    .Display("Is less or equal than").Hints(_adhTextIsLessOrEqualThanBoolExpression),
  mdStruct<CIsGreaterThanBoolExpression>("CIsGreaterThanBoolExpression").Base("CBinaryBoolMacroExpression")
    .Display("Is greater than").Hints(_adhTextIsGreaterThanBoolExpression),
  mdStruct<CIsGreaterOrEqualThanBoolExpression>("CIsGreaterOrEqualThanBoolExpression").Base("CBinaryBoolMacroExpression")
    .Display("Is greater or equal").Hints(_adhTextIsGreaterOrEqualThanBoolExpression),
  mdStruct<CAndBoolMacroExpression>("CAndBoolMacroExpression").Base("CBoolMacroExpression")
    .Display("And").Hints(_adhTextAndBoolMacroExpression).Members(_admAnd),
  mdStruct<COrBoolMacroExpression>("COrBoolMacroExpression").Base("CBoolMacroExpression")
    .Display("Or").Hints(_adhTextOrBoolMacroExpression).Members(_admOr),
  mdStruct<CAndThenBoolMacroExpression>("CAndThenBoolMacroExpression").Base("CBoolMacroExpression")
    .Display("And then").Hints(_adhTextAndThenBoolMacroExpression).Members(_admAndThen),
  mdStruct<CNotBoolMacroExpression>("CNotBoolMacroExpression").Base("CBoolMacroExpression")
    .Display("Not").Hints(_adhTextNotBoolMacroExpression).Members(_admNot),
  mdStruct<CTrueMacroExpression>("CTrueMacroExpression").Base("CBoolMacroExpression")
    .Display("True").Hints(_adhTextTrueMacroExpression),
  mdStruct<CFalseMacroExpression>("CFalseMacroExpression").Base("CBoolMacroExpression")
    .Display("False").Hints(_adhTextFalseMacroExpression),
  mdStruct<CObjectAdapterBoolExpression>("CObjectAdapterBoolExpression").Base("CBoolMacroExpression")
    .Display("bool").Hints(_adhTextObjectAdapterBoolExpression).Members(_admAdapter),
  mdStruct<CObjectCompareBoolExpression>("CObjectCompareBoolExpression").Base("CBoolMacroExpression")
    .Display("Object compare").Hints(_adhTextObjectCompareBoolExpression).Members(_admObjectCompare),
  mdStruct<CObjectDifferBoolExpression>("CObjectDifferBoolExpression").Base("CBoolMacroExpression")
    .Display("Object Differ").Hints(_adhTextObjectDifferBoolExpression).Members(_admObjectDiffer),
  mdStruct<COnceMacroExpression>("COnceMacroExpression").Base("CBoolMacroExpression")
    .Display("once").Hints(_adhTextOnceMacroExpression).Members(_admOnce),
  mdStruct<CEveryMacroExpression>("CEveryMacroExpression").Base("CBoolMacroExpression")
    .Display("Every").Hints(_adhTextEveryMacroExpression).Members(_admEvery),
  mdStruct<CCounterMacroExpression>("CCounterMacroExpression").Base("CBoolMacroExpression")
    .Display("N times").Hints(_adhTextCounterMacroExpression).Members(_admCounter),
  mdStruct<CTimeMacroExpression>("CTimeMacroExpression").Base("CBoolMacroExpression")
    .Display("Time").Hints(_adhTextTimeMacroExpression).Members(_admTime),
  // Values.
  mdStruct<CBinaryObjectExpression>("CBinaryObjectExpression").Base("CObjectExpression").Members(_admBinaryObject),
  mdStruct<CAddObjectExpression>("CAddObjectExpression").Base("CBinaryObjectExpression")
    .Display("Add").Hints(_adhTextAddObjectExpression),
  mdStruct<CSubstractObjectExpression>("CSubstractObjectExpression").Base("CBinaryObjectExpression")
    .Display("Substract").Hints(_adhTextSubstractObjectExpression),
  mdStruct<CMultiplyObjectExpression>("CMultiplyObjectExpression").Base("CBinaryObjectExpression")
    .Display("Multiply").Hints(_adhTextMultiplyObjectExpression),
  mdStruct<CDivideObjectExpression>("CDivideObjectExpression").Base("CBinaryObjectExpression")
    .Display("Divide").Hints(_adhTextDivideObjectExpression),
  mdStruct<CNegObjectExpression>("CNegObjectExpression").Base("CObjectExpression").Display("Negate").Members(_admNeg),
  mdStruct<CConstObjectExpression>("CConstObjectExpression").Base("CObjectExpression").Members(_admConst),
  mdStruct<CIntegerConstObjectExpression>("CIntegerConstObjectExpression").Base("CConstObjectExpression")
    .Display("Integer").Members(_admIntegerConst),
  mdStruct<CFloatConstObjectExpression>("CFloatConstObjectExpression").Base("CConstObjectExpression")
    .Display("Float").Members(_admFloatConst),
  mdStruct<CStringConstObjectExpression>("CStringConstObjectExpression").Base("CConstObjectExpression")
    .Display("String").Members(_admStringConst),
  mdStruct<CThisObjectExpression>("CThisObjectExpression").Base("CObjectExpression")
    .Display("This").Hints(_adhTextThisObjectExpression),
  mdStruct<CNullObjectExpression>("CNullObjectExpression").Base("CObjectExpression")
    .Display("NULL").Hints(_adhTextNullObjectExpression),
  mdStruct<CVarObjectExpression>("CVarObjectExpression").Base("CObjectExpression")
    .Display("Var").Hints(_adhTextVarObjectExpression).Members(_admVar),
  mdStruct<CFunctionObjectExpression>("CFunctionObjectExpression").Base("CObjectExpression")
    .Display("Function").Hints(_adhTextFunctionObjectExpression).Members(_admFunction),
  mdStruct<CAssignmentObjectExpression>("CAssignmentObjectExpression").Base("CObjectExpression")
    .Display("Var =").Hints(_adhTextAssignmentObjectExpression).Members(_admAssignment),
};
// Declares the whole table as one block. The type indices count within this block, so another
// block has to declare its own.
MD_DECLARE_BLOCK("Engine", "Macro/Expressions", _adrMacroExpressions);
