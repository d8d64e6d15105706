// Statements that fail while reading their own parts: the message at the
// line where it was found, the offending text recorded once more at line 0,
// the statement kept as far as it was read, and parsing going on with the
// next line. Lines the dispatch cannot read are written back unchanged.

#include "Macro/Tests/MacroTestSupport.h"
#include "Macro/Actions/ActionStatements.h"
#include "Macro/Expressions/BoolExpressions.h"
#include "Macro/Events/EventBoolExpression.h"
#include "Macro/Statements/ControlStatements.h"
#include "Macro/Statements/MacroStatementBlock.h"
#include "Macro/Statements/TextStatements.h"
#include "Macro/Program/MacroError.h"
#include "Engine/Reflection/Types/DataType.h"

namespace {

struct SRecoveryCase {
  const char *rc_strLine;
  const char *rc_strMessage;
  INDEX rc_iLine;
  const char *rc_strClass;
};

const SRecoveryCase _arcRecoveryCases[] = {
  {"Wait x )", "end of line expected after the wait statement.", 3, "CMacroStatementWait"},
  {"Send event x", "'.' expected after object name.", 3, "CMacroStatementNotify"},
  {"Send event x.(", "Event name expected after '.'.", 3, "CMacroStatementNotify"},
  {"Send event x.E y", "end of line expected after the send event statement.", 3, "CMacroStatementNotify"},
  {"Run x", "'.' expected after object name.", 3, "CMacroStatementRunMacro"},
  {"RunAsync x.(", "Function name expected after '.'.", 3, "CMacroStatementRunAsyncMacro"},
  {"Run x.F y", "end of line expected after the run statement.", 3, "CMacroStatementRunMacro"},
  {"Action x.F", "argument list expected after action name.", 3, "CObjectActionStatement"},
  {"ActionAsync x.F(;", "')' expected after action argument list.", 3, "CObjectActionAsyncStatement"},
  {"Action x.F() y", "end of line expected after action argument list.", 3, "CObjectActionStatement"},
  {"global x", "'var' expected after 'global'.", 3, "CVarTypeHintStatement"},
  {"var 5", "data type name expected after 'var'.", 3, "CVarTypeHintStatement"},
  {"var NoSuchType x", "NoSuchType is an unknown data type.", 3, "CVarTypeHintStatement"},
  {"var INDEX 5", "variable name expected after data type.", 3, "CVarTypeHintStatement"},
  {"If x", "statement block missing for an 'if' statement.", 3, "CMacroStatementIf"},
  {"for i", "open brace expected after 'For'.", 3, "CMacroStatementFor"},
  {"for (i=0)", "';' expected after 'For' initialization expression.", 3, "CMacroStatementFor"},
  {"for (i=0; i<3)", "';' expected after 'For' condition expression.", 3, "CMacroStatementFor"},
  {"for (i=0; i<3; i=i+1;", "Closed bracket expected after 'For' stepper expression.", 3, "CMacroStatementFor"},
  {"for (i=0; i<3; i=i+1)", "statement block missing for a 'for' statement.", 3, "CMacroStatementFor"},
  {"foreach 5 in g", "name of the iterator var expected after 'foreach'.", 3, "CMacroStatementForeach"},
  {"foreach e g", "'in' expected after 'foreach' iterator.", 3, "CMacroStatementForeach"},
  {"foreach e in 5", "name of the group var expected after 'in'.", 3, "CMacroStatementForeach"},
  {"foreach e in g", "statement block missing for a 'foreach' statement.", 3, "CMacroStatementForeach"},
  {"Wait event x.E", "'(' expected et the begining of event list.", 3, "CMacroStatementWait"},
  {"Wait event(x E)", "'.' expected after object name.", 3, "CMacroStatementWait"},
  {"Wait event(x.E y)", "comma or ')' expected in event list.", 0, "CMacroStatementWait"},
};

TEST_F(MacroTest, StmtRecoveryKeepsTheStatementAndGoesOn) {
  for (const SRecoveryCase &rc : _arcRecoveryCases) {
    SCOPED_TRACE(rc.rc_strLine);
    macClearErrors();
    const std::string strText = std::string("Macro Main ?\n{\n  ") + rc.rc_strLine + "\n  Print 1\n}\n";
    CMacroProgram *pmp = mttParse(strText.c_str());
    const std::vector<std::string> astrErrors = mttErrors();
    ASSERT_GE(astrErrors.size(), 2u);
    EXPECT_EQ(astrErrors[0], rc.rc_strMessage);
    EXPECT_EQ(macGetError(0)->mer_iLineNumber, rc.rc_iLine);
    // Recorded once more by the statement: the offending text at line 0.
    EXPECT_EQ(macGetError(1)->mer_iLineNumber, 0);
    EXPECT_FALSE(astrErrors[1].empty());
    EXPECT_TRUE(pmp->mp_bHasErrors);

    CMacroStatementBlock *pmsb = static_cast<CMacroStatementBlock *>(pmp->mp_cmfFunctions[0]->mf_pmsbStatementBlock);
    ASSERT_EQ(pmsb->mp_cStatements.Count(), 2);
    EXPECT_STREQ(pmsb->mp_cStatements[0]->mdGetDataType()->GetNameText(), rc.rc_strClass);
    EXPECT_EQ(pmsb->mp_cStatements[1]->mdGetDataType(), mdTypeOf<CMacroStatementPrint>());
    // What was kept writes and rebuilds without trouble.
    EXPECT_FALSE(mttText(pmp).empty());
    mttDelete(pmp);
  }
}

// A value that is a condition is refused, but the assignment stays.
TEST_F(MacroTest, StmtRecoveryAssignmentOfAConditionKeepsAnEmptyValue) {
  CMacroProgram *pmp = mttParse("Macro Main ?\n{\n  x=a==b\n  Print x\n}\n");
  EXPECT_EQ(mttErrors(), std::vector<std::string>{"Object expression expected."});
  CMacroStatement *pms = mttFirstStatement(pmp);
  ASSERT_EQ(pms->mdGetDataType(), mdTypeOf<CVarAssignmentStatement>());
  EXPECT_EQ(static_cast<CVarAssignmentStatement *>(pms)->ms_poeValue, nullptr);
  EXPECT_EQ(mttText(pmp), "Macro Main ?\n{\n  x=?\n  Print x\n}\n ");
  mttDelete(pmp);
}

TEST_F(MacroTest, StmtRecoveryUnreadableLinesAreWrittenBackUnchanged) {
  for (const char *strLine : {"Else x = 1", "On x do", "do it", "5 apples", "Else if x {", "x  +  y // note"}) {
    SCOPED_TRACE(strLine);
    macClearErrors();
    const std::string strText = std::string("Macro Main ?\n{\n  ") + strLine + "\n  Print 1\n}\n ";
    CMacroProgram *pmp = mttParse(strText.c_str());
    ASSERT_FALSE(mttErrors().empty());
    CMacroStatement *pms = mttFirstStatement(pmp);
    ASSERT_NE(pms, nullptr);
    EXPECT_TRUE(pms->IsError());
    EXPECT_EQ(mttText(pmp), strText);
    // Stable: the rebuilt text parses to the same again.
    CMacroProgram *pmpAgain = mttParse(mttText(pmp).c_str());
    EXPECT_EQ(mttText(pmpAgain), strText);
    mttDelete(pmpAgain);
    mttDelete(pmp);
  }
  macClearErrors();
  CMacroProgram *pmp = mttParse("Macro Main ?\n{\n  Else\n}\n");
  EXPECT_EQ(mttErrors()[0], "unknown statement type.");
  mttDelete(pmp);
}

// A failing line is kept up to an opening brace in it; what follows the
// brace is read as the next statement, once, so rebuilding does not copy it.
TEST_F(MacroTest, StmtRecoveryLineFailingAtABraceKeepsTheRestOnce) {
  static const struct { const char *strLine; const char *strRebuilt; } _acases[] = {
    {"/ every { ) , ?", "  / every {\n  ) , ?\n"},
    {"Else if x { Print 1", "  Else if x {\n  Print 1\n"},
    {"5 { 6 { Break", "  5 {\n  6 {\n  Break\n"},
    {"? for 2.5 times { RunAsync", "  ? for 2.5 times {\n  RunAsync ?.Main\n"},
    {"On x { y = 1", "  On x {\n  y=1\n"},
  };
  for (const auto &c : _acases) {
    SCOPED_TRACE(c.strLine);
    macClearErrors();
    const std::string strText = std::string("Macro Main ?\n{\n  ") + c.strLine + "\n  Print 1\n}\n ";
    CMacroProgram *pmp = mttParse(strText.c_str());
    EXPECT_FALSE(mttErrors().empty());
    const std::string strOnce = mttText(pmp);
    EXPECT_EQ(strOnce, std::string("Macro Main ?\n{\n") + c.strRebuilt + "  Print 1\n}\n ");
    CMacroProgram *pmpAgain = mttParse(strOnce.c_str());
    EXPECT_EQ(mttText(pmpAgain), strOnce);
    mttDelete(pmpAgain);
    mttDelete(pmp);
  }
}

// Statements with blocks and mixed keyword conditions nested far past any
// sensible depth end in parse errors, not in an exhausted stack. (Every
// brace past the limit is an error of its own, so the depth stays moderate
// to keep the test quick.)
TEST_F(MacroTest, StmtRecoveryHostileNestingIsAnError) {
  std::string strIfs = "Macro Main ?\n{\n";
  for (INDEX i = 0; i < 20000; i++) strIfs += "If x {";
  std::string strNots = "Macro Main ?\n{\n  Wait ";
  for (INDEX i = 0; i < 100000; i++) strNots += "Not once ";
  strNots += "x\n}\n";
  for (const std::string &strText : {strIfs, strNots}) {
    macClearErrors();
    CMacroProgram *pmp = mttParse(strText.c_str());
    EXPECT_TRUE(pmp->mp_bHasErrors);
    EXPECT_FALSE(mttErrors().empty());
    mttDelete(pmp);
  }
}

// A keyword condition whose own parse fails records the failure once more
// and keeps what it read; the enclosing Wait keeps the condition and the
// block goes on.
TEST_F(MacroTest, StmtRecoveryKeywordConditionsKeepWhatTheyRead) {
  static const struct { const char *strCondition; const char *strMessage; const char *strClass; } _acases[] = {
    {"Not (x", "Closed bracket expected in expression.", "CNotBoolMacroExpression"},
    {"once (x", "Closed bracket expected in expression.", "COnceMacroExpression"},
    {"every (x", "Closed bracket expected in expression.", "CEveryMacroExpression"},
    {"3 times (x", "Closed bracket expected in expression.", "CCounterMacroExpression"},
    {"event(x.E y)", "comma or ')' expected in event list.", "CEventBoolExpression"},
    {"event any x", "'(' expected et the begining of event list.", "CEventBoolExpression"},
  };
  for (const auto &c : _acases) {
    SCOPED_TRACE(c.strCondition);
    macClearErrors();
    const std::string strText = std::string("Macro Main ?\n{\n  Wait ") + c.strCondition + "\n  Print 1\n}\n";
    CMacroProgram *pmp = mttParse(strText.c_str());
    const std::vector<std::string> astrErrors = mttErrors();
    ASSERT_EQ(astrErrors.size(), 2u);
    EXPECT_EQ(astrErrors[0], c.strMessage);
    EXPECT_EQ(macGetError(1)->mer_iLineNumber, 0);
    auto *pmsw = dynamic_cast<CMacroStatementWait *>(mttFirstStatement(pmp));
    ASSERT_NE(pmsw, nullptr);
    ASSERT_NE(pmsw->ms_pbmeExpression, nullptr);
    EXPECT_STREQ(pmsw->ms_pbmeExpression->mdGetDataType()->GetNameText(), c.strClass);
    CMacroStatementBlock *pmsb = static_cast<CMacroStatementBlock *>(pmp->mp_cmfFunctions[0]->mf_pmsbStatementBlock);
    ASSERT_EQ(pmsb->mp_cStatements.Count(), 2);
    EXPECT_EQ(pmsb->mp_cStatements[1]->mdGetDataType(), mdTypeOf<CMacroStatementPrint>());
    mttDelete(pmp);
  }
  // The event list keeps the elements read before the failure.
  macClearErrors();
  CMacroProgram *pmp = mttParse("Macro Main ?\n{\n  Wait event all(a.Hit, b.Died c)\n}\n");
  auto *pmsw = dynamic_cast<CMacroStatementWait *>(mttFirstStatement(pmp));
  ASSERT_NE(pmsw, nullptr);
  auto *pebe = dynamic_cast<CEventBoolExpression *>(pmsw->ms_pbmeExpression);
  ASSERT_NE(pebe, nullptr);
  EXPECT_EQ(pebe->ebe_eetType, EET_ALL);
  ASSERT_EQ(pebe->ebe_aseEvents.Count(), 2);
  EXPECT_STREQ(pebe->ebe_aseEvents[1].se_idEvent.GetName(), "Died");
  EXPECT_EQ(mttText(pmp), "Macro Main ?\n{\n  Wait event all(a.Hit, b.Died)\n}\n ");
  mttDelete(pmp);
}

}  // namespace
