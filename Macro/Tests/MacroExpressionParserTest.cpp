// The expression parser: grouping by precedence and associativity, the
// keyword operators, time and counter forms, calls with literal arguments,
// and the messages of malformed expressions.

#include "Macro/Tests/MacroTestSupport.h"
#include "Macro/Actions/ActionStatements.h"
#include "Macro/Expressions/BoolExpressions.h"
#include "Macro/Expressions/ObjectExpressions.h"
#include "Macro/Variants/MacroVariants.h"
#include "Macro/Program/MacroError.h"
#include <algorithm>

namespace {

// The shape of an expression tree, e.g. "Substract(Substract(a,b),c)";
// object values used as conditions show without their adapter.
std::string ExprShape(CMacroCodeSegment *pmcs) {
  // Null gives "?", so a missing operand, condition or call object shows in the shape instead of
  // crashing the test.
  if (pmcs == nullptr) return "?";
  // The adapter adds nothing to the shape, so "a and b" comes out as And(a,b), with both variables
  // read through their adapters.
  if (auto *p = dynamic_cast<CObjectAdapterBoolExpression *>(pmcs)) return ExprShape(p->me_poeObject);
  if (auto *p = dynamic_cast<CLogicalBoolMacroExpression *>(pmcs)) {
    // The operator's name is what mdGetName returns, so the expected shapes must spell it the same
    // way, as in "Substract" or "Is less than".
    return std::string(p->mdGetName().ConstData()) + "(" + ExprShape(p->me_pbmeLeft) + "," + ExprShape(p->me_pbmeRight) + ")";
  }
  if (auto *p = dynamic_cast<CNotBoolMacroExpression *>(pmcs)) return "Not(" + ExprShape(p->me_pbmeOperand) + ")";
  if (auto *p = dynamic_cast<CBinaryBoolMacroExpression *>(pmcs)) {
    return std::string(p->mdGetName().ConstData()) + "(" + ExprShape(p->ms_poeOperandA) + "," + ExprShape(p->ms_poeOperandB) + ")";
  }
  if (auto *p = dynamic_cast<CBinaryObjectExpression *>(pmcs)) {
    return std::string(p->mdGetName().ConstData()) + "(" + ExprShape(p->ms_poeOperandA) + "," + ExprShape(p->ms_poeOperandB) + ")";
  }
  if (auto *p = dynamic_cast<CNegObjectExpression *>(pmcs)) return "Negate(" + ExprShape(p->ms_poeOperand) + ")";
  if (auto *p = dynamic_cast<CVarObjectExpression *>(pmcs)) return p->voe_idVar.GetName();
  if (auto *p = dynamic_cast<CIntegerConstObjectExpression *>(pmcs)) return std::to_string(p->me_slValue);
  // Four characters of the decimal text are kept: 5.0 becomes "5.000000" and then "F5.00". A value
  // of 10 or more shows fewer decimals, 12.5 giving "F12.5".
  if (auto *p = dynamic_cast<CFloatConstObjectExpression *>(pmcs)) return "F" + std::to_string(p->me_fValue).substr(0, 4);
  if (auto *p = dynamic_cast<CTimeMacroExpression *>(pmcs)) return "Time(" + ExprShape(p->me_poePeriodValue) + ")";
  if (auto *p = dynamic_cast<CCounterMacroExpression *>(pmcs)) {
    // The count is printed as the tree holds it, which is how "2.7 times x" can show that its
    // fraction was dropped.
    return "Count" + std::to_string(p->me_ctCountTo) + "(" + ExprShape(p->me_pbmeCondition) + ")";
  }
  if (auto *p = dynamic_cast<CAssignmentObjectExpression *>(pmcs)) {
    return std::string(p->me_idVar.GetName()) + "=(" + ExprShape(p->me_poeValue) + ")";
  }
  if (auto *p = dynamic_cast<CFunctionObjectExpression *>(pmcs)) {
    // Arguments appear as a count; their values need a check of their own. The object is shaped
    // first, so in "a.f().g()" the outer call g prints a.f/0 and then adds .g/0.
    return ExprShape(p->foe_poeObject) + "." + p->foe_idFunction.GetName() + "/" +
           std::to_string(p->foe_cmvFunctionArguments.Count());
  }
  // Any other segment shows just its type's name, without its children.
  return pmcs->mdGetName().ConstData();
}

// Holds one parsed program at a time for the tests below. WaitCondition overwrites met_pmp without
// deleting the program already there, so a test that parses more than once has to delete it first.
class MacroExprTest : public MacroTest {
protected:
  CMacroProgram *met_pmp = nullptr;
  void TearDown() override {
    // Tests that loop leave met_pmp null, so this call has to cope with a null program.
    mttDelete(met_pmp);
    MacroTest::TearDown();
  }
  // The condition of "Wait <expression>" in a function.
  CBoolMacroExpression *WaitCondition(const char *strExpression) {
    // The expression is put on the third line of a small program, because the parser takes whole
    // programs and a Wait statement needs a condition.
    const std::string strText = std::string("Macro M ?\n{\n  Wait ") + strExpression + "\n}\n";
    met_pmp = mttParse(strText.c_str());
    auto *pmsw = dynamic_cast<CMacroStatementWait *>(mttFirstStatement(met_pmp));
    // Null means either that the first statement is no Wait or that its condition failed to parse.
    // Otherwise the condition belongs to the tree of met_pmp and is gone once that is deleted.
    return pmsw != nullptr ? pmsw->ms_pbmeExpression : nullptr;
  }
  bool HasError(const char *strMessage) {
    const std::vector<std::string> astr = mttErrors();
    // The message must match in full, but may stand anywhere in the list, since one fault can
    // record several entries.
    return std::find(astr.begin(), astr.end(), strMessage) != astr.end();
  }
};

TEST_F(MacroExprTest, GroupsByPrecedenceAndAssociativity) {
  // The rows fix the order of binding: "and then" is looser than "or", "or" looser than "and", and
  // comparisons are looser than arithmetic. "Not" takes all of "a == b or c" as its operand, while
  // a unary minus takes just the a of "-a * b". A counter ends before "and", so "2.7 times x and
  // y" counts x alone.
  static const struct { const char *strExpression; const char *strShape; } _acases[] = {
    {"a or b and then c", "And then(Or(a,b),c)"},
    {"a and b", "And(a,b)"},
    {"a and b or c", "Or(And(a,b),c)"},
    {"a - b - c", "Substract(Substract(a,b),c)"},
    {"-a * b", "Multiply(Negate(a),b)"},
    {"a + b * c", "Add(a,Multiply(b,c))"},
    {"(a + b) * c", "Multiply(Add(a,b),c)"},
    {"a + 1 < b and b == c", "And(Is less than(Add(a,1),b),Is equal(b,c))"},
    {"Not a == b or c", "Not(Or(Is equal(a,b),c))"},
    {"x = y + 1", "x=(Add(y,1))"},
    {"5 sec", "Time(F5.00)"},
    {"x sec", "Time(x)"},
    {"3 times x", "Count3(x)"},
    {"2.7 times x and y", "And(Count2(x),y)"},
  };
  for (const auto &c : _acases) {
    SCOPED_TRACE(c.strExpression);
    // Errors pile up across parses; without this, one failing row would also break the count check
    // of the rows after it.
    macClearErrors();
    EXPECT_EQ(ExprShape(WaitCondition(c.strExpression)), c.strShape);
    EXPECT_EQ(macGetErrorCount(), 0);
    mttDelete(met_pmp);
    // The pointer is nulled after the delete so that TearDown does not delete the same program
    // again.
    met_pmp = nullptr;
  }
}

TEST_F(MacroExprTest, CallsTakeLiteralArguments) {
  auto *pfoe = dynamic_cast<CFunctionObjectExpression *>(
    static_cast<CObjectAdapterBoolExpression *>(WaitCondition("obj.Func(1, -2.5, \"s\", True, This)"))->me_poeObject);
  ASSERT_NE(pfoe, nullptr);
  EXPECT_EQ(macGetErrorCount(), 0);
  // This stops the test on a wrong count, because the lines below index arguments 0 to 4.
  ASSERT_EQ(pfoe->foe_cmvFunctionArguments.Count(), 5);
  EXPECT_EQ(ExprShape(pfoe->foe_poeObject), "obj");
  EXPECT_STREQ(pfoe->foe_idFunction.GetName(), "Func");
  auto *pmvi = dynamic_cast<CMacroVariantInteger *>(pfoe->foe_cmvFunctionArguments[0]);
  auto *pmvf = dynamic_cast<CMacroVariantFloat *>(pfoe->foe_cmvFunctionArguments[1]);
  auto *pmvs = dynamic_cast<CMacroVariantString *>(pfoe->foe_cmvFunctionArguments[2]);
  auto *pmvb = dynamic_cast<CMacroVariantBOOL *>(pfoe->foe_cmvFunctionArguments[3]);
  ASSERT_TRUE(pmvi && pmvf && pmvs && pmvb);
  EXPECT_EQ(pmvi->mv_iValue, 1);
  // The minus sign is part of the constant here: "-2.5" arrives as one float argument, not as a
  // Negate expression.
  EXPECT_FLOAT_EQ(pmvf->mv_fValue, -2.5f);
  EXPECT_STREQ(pmvs->mv_strValue.ConstData(), "s");
  EXPECT_TRUE(pmvb->mv_bValue);
  EXPECT_NE(dynamic_cast<CMacroVariantThis *>(pfoe->foe_cmvFunctionArguments[4]), nullptr);
  mttDelete(met_pmp);

  // A trailing comma before ')' is accepted; a global call has no object.
  met_pmp = nullptr;
  // The "?" before the dot is the null object of a global call, and the 1 shows that the trailing
  // comma adds no empty argument.
  EXPECT_EQ(ExprShape(WaitCondition("f(1,)")), "?.f/1");
  EXPECT_EQ(macGetErrorCount(), 0);
  mttDelete(met_pmp);
  met_pmp = nullptr;
  EXPECT_EQ(ExprShape(WaitCondition("a.f().g()")), "a.f/0.g/0");
}

TEST_F(MacroExprTest, MalformedExpressionsReportTheirMessages) {
  // Several rows turn on what kind of value stands on the left. An assignment needs a variable
  // there, so both 5 and (a + 1) are refused. Comparisons do not chain: "a < b" is a condition,
  // and "==" wants an object value. The same message also serves "+" after a bracketed condition.
  static const struct { const char *strExpression; const char *strMessage; } _acases[] = {
    {"f(a + 1)", "',' or ')' missing in the argument list."},
    {"5 = 3", "Don't know how to parse this infix operator."},
    {"(a + 1) = 3", "Don't know how to parse this infix operator."},
    {"x times y", "Invalid expression part."},
    {"a b", "Operator expected in expression."},
    {"a ?", "Invalid expression - unexpected '?'."},
    {"(a + b", "Closed bracket expected in expression."},
    {"times x", "Don't know how to parse this prefix operator."},
    {"(a and b) + 1", "Object expression expected at the left side of '=='."},
    {"f(-x)", "float or integer constant expected after '-'."},
    {"o.f 1", "\"(\" expected after function name."},
    {"o.f(+)", "\")\" expected after function arguments."},
    {"'c' + 1", "Unsupported constant type (not a float, integer or string)"},
    {"a + )", "Unknown object type."},
    {"a < b == c", "Object expression expected at the left side of '=='."},
  };
  for (const auto &c : _acases) {
    SCOPED_TRACE(c.strExpression);
    macClearErrors();
    // The returned condition is ignored, as these rows check the message and not what is left of
    // the tree.
    WaitCondition(c.strExpression);
    EXPECT_TRUE(HasError(c.strMessage));
    mttDelete(met_pmp);
    met_pmp = nullptr;
  }
}

}  // namespace
