// Every statement, expression and literal-argument class is declared to the
// reflection: created by name, knowing its own type, with the display name
// (declared and answered by mdGetName), the record text (its "Text" hint)
// and the editor template of its table.

#include "Macro/Tests/MacroTestSupport.h"
#include "Macro/Actions/ActionStatements.h"
#include "Macro/Events/EventBoolExpression.h"
#include "Macro/Expressions/BoolExpressions.h"
#include "Macro/Expressions/ObjectExpressions.h"
#include "Macro/Statements/ControlStatements.h"
#include "Macro/Statements/MacroStatementBlock.h"
#include "Macro/Statements/TextStatements.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Reflection/Types/DataTypeRecords.h"
#include "Engine/Reflection/Values/MetaPointer.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/Reflection/Values/ValueOperations.h"

namespace {

// One expected row for one class, all plain text compared with what the reflection and a created
// object answer. The base is the direct one, so a class two levels down names its immediate parent
// rather than the root of its family.
struct SReflectionCase {
  const char *rc_strClass;
  const char *rc_strBase;
  // An empty string stands for a class without a "Text" hint as well as for one whose hint is
  // empty; the test does not tell the two apart.
  const char *rc_strRecordText;
  const char *rc_strDisplayName;
  const char *rc_strTemplate;
};

// Each row is checked by itself, so the order carries no meaning. A row must name a class that is
// concrete and derives from CMacroCodeSegment, because the test creates an object of it and casts
// that object. An example of the direct-base rule is CMacroStatementRunAsyncMacro, which names
// CMacroStatementRunMacro and not CMacroStatement. A new class is covered here only once it has a
// row.
const SReflectionCase _arcReflectionCases[] = {
  {"CMacroStatementBlock", "CMacroStatement", "", "Block", ""},
  {"CMacroStatementIf", "CMacroStatement", "", "If", "If (^?) {\n  }\n"},
  {"CMacroStatementFor", "CMacroStatement", "", "for", "for (^?; ?; ?) {\n  }\n"},
  {"CMacroStatementForeach", "CMacroStatement", "", "foreach", "Foreach ^? in ? {\n  }\n"},
  {"CMacroStatementBreak", "CMacroStatement", "", "Break", "Break\n"},
  {"CMacroStatementExitThread", "CMacroStatement", "", "ExitThread", "ExitThread\n"},
  {"CMacroStatementExitAllThreads", "CMacroStatement", "", "ExitAllThreads", "ExitAllThreads\n"},
  {"CMacroStatementComment", "CMacroStatement", "Comment", "Comment", "//"},
  {"CMacroStatementNewLine", "CMacroStatement", "Blank line", "Blank line", ""},
  {"CMacroStatementError", "CMacroStatement", "ERROR", "ERROR", ""},
  {"CMacroStatementWait", "CMacroStatement", "Wait ?", "Wait", "Wait ^?"},
  {"CMacroStatementNotify", "CMacroStatement", "Send event Object.Event", "Send event", "Send event ^?.?"},
  {"CMacroStatementPrint", "CMacroStatement", "Print <quoted text>", "Print", "Print ?"},
  {"CMacroStatementRunMacro", "CMacroStatement", "Run Object.Macro", "Run", " ^?.?"},
  {"CMacroStatementRunAsyncMacro", "CMacroStatementRunMacro", "RunAsync Object.Macro", "RunAsync", " ^?.?"},
  {"CObjectActionStatement", "CMacroStatement", "Action Object.Function()", "Action", " ^?.?()"},
  {"CObjectActionAsyncStatement", "CObjectActionStatement", "ActionAsync Object.Function()", "ActionAsync", " ^?.?()"},
  {"CVarAssignmentStatement", "CMacroStatement", "var =", "Var =", "^?=?"},
  {"CVarTypeHintStatement", "CMacroStatement", "var Type Name", "Var Type Hint", "var ^? ?"},
  {"CIsEqualBoolExpression", "CBinaryBoolMacroExpression", "?==?", "Is equal", "^?==?"},
  {"CNotEqualBoolExpression", "CBinaryBoolMacroExpression", "?!=?", "Not equal", "^?!=?"},
  {"CIsLessThanBoolExpression", "CBinaryBoolMacroExpression", "?<?", "Is less than", "^?<?"},
  {"CIsLessOrEqualThanBoolExpression", "CBinaryBoolMacroExpression", "?<=?", "Is less or equal than", "^?<=?"},
  {"CIsGreaterThanBoolExpression", "CBinaryBoolMacroExpression", "?>?", "Is greater than", "^?>?"},
  {"CIsGreaterOrEqualThanBoolExpression", "CBinaryBoolMacroExpression", "?>=?", "Is greater or equal", "^?>=?"},
  {"CAndBoolMacroExpression", "CBoolMacroExpression", "? And ?", "And", "(^? And ?)"},
  {"COrBoolMacroExpression", "CBoolMacroExpression", "? Or ?", "Or", "(^? Or ?)"},
  {"CAndThenBoolMacroExpression", "CBoolMacroExpression", "? And then ?", "And then", "^? And then ?"},
  {"CNotBoolMacroExpression", "CBoolMacroExpression", "Not ?", "Not", "Not ^?"},
  {"CTrueMacroExpression", "CBoolMacroExpression", "TRUE", "True", "TRUE"},
  {"CFalseMacroExpression", "CBoolMacroExpression", "FALSE", "False", "FALSE"},
  {"CObjectAdapterBoolExpression", "CBoolMacroExpression", "Object", "bool", "^?"},
  {"CObjectCompareBoolExpression", "CBoolMacroExpression", "?==?", "Object compare", "^?==?"},
  {"CObjectDifferBoolExpression", "CBoolMacroExpression", "?!=?", "Object Differ", "^?!=?"},
  {"CEventBoolExpression", "CBoolMacroExpression", "event Object.Event", "Event", "event ^?.?"},
  {"COnceMacroExpression", "CBoolMacroExpression", "once ?", "once", "once ^?"},
  {"CEveryMacroExpression", "CBoolMacroExpression", "every ? times ?", "Every", "every ^?"},
  {"CCounterMacroExpression", "CBoolMacroExpression", "? times ?", "N times", "^? times ?"},
  {"CTimeMacroExpression", "CBoolMacroExpression", "? sec", "Time", "^? sec"},
  {"CAddObjectExpression", "CBinaryObjectExpression", "?+?", "Add", "^?+?"},
  {"CSubstractObjectExpression", "CBinaryObjectExpression", "?-?", "Substract", "^?-?"},
  {"CMultiplyObjectExpression", "CBinaryObjectExpression", "?*?", "Multiply", "^?*?"},
  {"CDivideObjectExpression", "CBinaryObjectExpression", "?/?", "Divide", "^?/?"},
  {"CNegObjectExpression", "CObjectExpression", "", "Negate", "-?"},
  {"CIntegerConstObjectExpression", "CConstObjectExpression", "", "Integer", "^?"},
  {"CFloatConstObjectExpression", "CConstObjectExpression", "", "Float", "^?"},
  {"CStringConstObjectExpression", "CConstObjectExpression", "", "String", "\"^\""},
  {"CThisObjectExpression", "CObjectExpression", "This", "This", "This"},
  {"CNullObjectExpression", "CObjectExpression", "Null", "NULL", "Null"},
  {"CVarObjectExpression", "CObjectExpression", "Var", "Var", "^?"},
  {"CFunctionObjectExpression", "CObjectExpression", "Object.Function()", "Function", "^?.?()"},
  {"CAssignmentObjectExpression", "CObjectExpression", "var =", "Var =", "^?=?"},
  {"CMacroVariant", "CMacroExpression", "", "", ""},
  {"CMacroVariantBOOL", "CMacroVariant", "BOOL", "BOOL", ""},
  {"CMacroVariantInteger", "CMacroVariant", "Integer", "Integer", ""},
  {"CMacroVariantFloat", "CMacroVariant", "Float", "Float", ""},
  {"CMacroVariantString", "CMacroVariant", "String", "String", ""},
  {"CMacroVariantNull", "CMacroVariant", "Null", "NULL", ""},
  {"CMacroVariantThis", "CMacroVariant", "This", "This", ""},
  {"CMacroVariantVar", "CMacroVariant", "Var", "Var", ""},
};

// Takes each row first through its type record and then through a live object, so that the two
// sources of the same facts are held against each other. A failed ASSERT leaves the whole test,
// rows after it included, while a failed EXPECT lets the remaining checks run.
TEST_F(MacroTest, ExprReflectionDeclaresEveryClassWithItsTexts) {
  for (const SReflectionCase &rc : _arcReflectionCases) {
    // All rows share the same assertions, so without the trace a failure message would not say
    // which class it concerns.
    SCOPED_TRACE(rc.rc_strClass);
    CDataType *pdt = mdFindDataTypeByName(rc.rc_strClass);
    ASSERT_NE(pdt, nullptr);
    // The cast on the next line is static and unchecked, so the kind has to be established first.
    ASSERT_TRUE(pdt->IsStruct());
    CDataType_Struct *pdts = static_cast<CDataType_Struct *>(pdt);
    // The base is dereferenced on the next line. Every class in the table has one.
    ASSERT_NE(pdts->GetBaseStruct(), nullptr);
    EXPECT_STREQ(pdts->GetBaseStruct()->GetNameText(), rc.rc_strBase);
    // The display name is the class's declared one; the record text is
    // its "Text" hint.
    EXPECT_STREQ(pdts->dtst_idDisplayName.GetName(), rc.rc_strDisplayName);
    // A missing hint comes back as null and is compared as an empty string, which is what the rows
    // for "If" and "Break" expect.
    const CDataType_Hint *phnt = pdts->FindHint("Text");
    EXPECT_STREQ(phnt != nullptr ? phnt->hnt_strValue.ConstData() : "", rc.rc_strRecordText);
    EXPECT_EQ(pdt->dt_ulFlags & DTF_ABSTRACT, 0u);

    // The created object is handed back through mp, and its address is read from mp_pvObject.
    // Nothing here frees it by scope; the delete at the end of the loop body does.
    CMetaPointer mp;
    mdCreateObjectOfType(mp, pdt);
    ASSERT_NE(mp.mp_pvObject, nullptr);
    // The cast is unchecked and relies on every class in the table deriving from
    // CMacroCodeSegment.
    CMacroCodeSegment *pmcs = static_cast<CMacroCodeSegment *>(mp.mp_pvObject);
    // This compares identity, not names. A class that merely inherited mdGetDataType would answer
    // with its base's type: a CObjectActionAsyncStatement would claim to be a
    // CObjectActionStatement and fail here.
    EXPECT_EQ(pmcs->mdGetDataType(), pdt);
    // A segment that has just been created carries the ID -1.
    EXPECT_EQ(pmcs->mcs_iID, -1);
    // The object must give the same name as dtst_idDisplayName of its type, which was compared
    // with the same row above.
    EXPECT_STREQ(pmcs->mdGetName(), rc.rc_strDisplayName);
    EXPECT_STREQ(pmcs->GetTemplateText(), rc.rc_strTemplate);
    // What the reflection made it deletes.
    mdDeleteObject(pdt, mp.mp_pvObject);
  }
}

// The intermediate classes are abstract, so completion never offers them.
TEST_F(MacroTest, ExprReflectionIntermediateClassesAreAbstract) {
  // These three appear in the table above only as bases. They are looked up but not created, since
  // the flag is all that is checked.
  for (const char *strClass : {"CBinaryBoolMacroExpression", "CBinaryObjectExpression", "CConstObjectExpression"}) {
    CDataType *pdt = mdFindDataTypeByName(strClass);
    ASSERT_NE(pdt, nullptr) << strClass;
    EXPECT_NE(pdt->dt_ulFlags & DTF_ABSTRACT, 0u) << strClass;
  }
  // The precedences the parser compares, as the constructors set them.
  EXPECT_EQ(CAndThenBoolMacroExpression().me_iPrecedence, 1000);
  // Larger numbers go with the operators that conventionally bind tighter: Divide has 7000 against
  // 6000 for Add, and And has 2500 against 2000 for Or. "And then" has 1000 and so ranks below Or,
  // which makes it the lowest of the operators compared here.
  EXPECT_EQ(COrBoolMacroExpression().me_iPrecedence, 2000);
  EXPECT_EQ(CAndBoolMacroExpression().me_iPrecedence, 2500);
  // Equality ranks below the ordering comparisons, 3000 against 3500, and both rank below
  // arithmetic. In a condition such as a+b==c the addition at 6000 therefore outranks the
  // comparison.
  EXPECT_EQ(CIsEqualBoolExpression().me_iPrecedence, 3000);
  EXPECT_EQ(CIsLessThanBoolExpression().me_iPrecedence, 3500);
  EXPECT_EQ(CTimeMacroExpression().me_iPrecedence, 4000);
  EXPECT_EQ(CCounterMacroExpression().me_iPrecedence, 5000);
  EXPECT_EQ(CEventBoolExpression().me_iPrecedence, 5000);
  EXPECT_EQ(CAddObjectExpression().me_iPrecedence, 6000);
  EXPECT_EQ(CDivideObjectExpression().me_iPrecedence, 7000);
  // Both prefix operators, the arithmetic and the logical one, share 9000 and outrank all the
  // binary operators checked here.
  EXPECT_EQ(CNegObjectExpression().me_iPrecedence, 9000);
  EXPECT_EQ(CNotBoolMacroExpression().me_iPrecedence, 9000);
  // Null and the string constant have the highest value in this list, although they take no
  // operands.
  EXPECT_EQ(CNullObjectExpression().me_iPrecedence, 10000);
  EXPECT_EQ(CStringConstObjectExpression().me_iPrecedence, 10000);
  // Not every operand without an operator has 10000: "This", the object adapter and the literal
  // arguments report 0. Code that compares precedences has to expect both values.
  EXPECT_EQ(CThisObjectExpression().me_iPrecedence, 0);
  EXPECT_EQ(CObjectAdapterBoolExpression().me_iPrecedence, 0);
  EXPECT_EQ(CMacroVariantInteger().me_iPrecedence, 0);
  // The flag differs between expression classes: the two conditions answer false and the variable
  // answers true.
  EXPECT_FALSE(CTrueMacroExpression().QueryExpressionFlag());
  EXPECT_FALSE(CTimeMacroExpression().QueryExpressionFlag());
  EXPECT_TRUE(CVarObjectExpression().QueryExpressionFlag());
}

// Constants keep their variant in step with the typed member when an
// editor changes it.
TEST_F(MacroTest, ExprReflectionConstantsRebuildTheirVariantAfterAnEdit) {
  // The constructor fills both the typed member and the variant, so the two agree from the start.
  CIntegerConstObjectExpression ice(4);
  EXPECT_TRUE(ice.me_vntValue == CVariant::FromIndex(4));
  // A plain write to the member runs no code, so me_vntValue still holds 4 at this point. Only the
  // post-change operation brings it to 9.
  ice.me_slValue = 9;
  // The operation is found through the type record, the way code that knows only the type would
  // reach it. FindOperation's result is cast without a check, so the signature must match: the
  // type first, then the address of the value.
  FValueOperation pfPostChange = (FValueOperation)mdTypeOf<CIntegerConstObjectExpression>()->FindOperation(DTO_POSTCHANGE);
  ASSERT_NE(pfPostChange, nullptr);
  pfPostChange(mdTypeOf<CIntegerConstObjectExpression>(), &ice);
  EXPECT_TRUE(ice.me_vntValue == CVariant::FromIndex(9));
  // For the float only the constructor's half is checked; no edit follows.
  CFloatConstObjectExpression fce(1.5f);
  EXPECT_TRUE(fce.me_vntValue == CVariant::FromFloat(1.5f));
  CStringConstObjectExpression sce("a");
  sce.me_strValue = "b";
  // Here the method is called on the object itself instead of through the type's operation, and
  // the variant must follow in the same way.
  sce.mdPostChange();
  EXPECT_TRUE(sce.me_vntValue == CVariant::FromString("b"));
}

}  // namespace
