// Round trips of program text: every statement and expression form parses
// without errors, rebuilds to the same text and parses again to an equal
// tree; strings keep their quotes, backslashes and line breaks both ways.

#include "Macro/Tests/MacroTestSupport.h"
#include "Macro/Actions/ActionStatements.h"
#include "Macro/Expressions/ObjectExpressions.h"
#include "Macro/Program/MacroError.h"
#include "Macro/Statements/MacroStatementBlock.h"
#include "Engine/Reflection/Types/DataType.h"
#include <set>

namespace {

// Every statement form, every expression form and every kind of literal
// argument, written as the text writer writes them; a blank line right
// after a statement's opening brace stays a line of its block.
const char *const _strRoundTripAllForms = R"MACRO(// A program that uses every form
Macro Main ?
{
  var INDEX i
  global var FLOAT f
  // a comment line

  x=5
  y=-x*2+Add(1,-2.50,"s",TRUE,FALSE,NULL,This,v,?)/3-This.Get()
  z=w=NULL
  s="text"
  f=2.50
  Wait (a==1) and (b!=2)
  Wait ((c<3) or (d<=4)) and then (e>5)
  Wait Not (g>=6)
  Wait True
  Wait False
  Wait h
  Wait once (k)
  Wait every (3 times (m))
  Wait 5.00 sec
  Wait t sec
  Wait event(This.Hit)
  Wait event any(p.Hit, q.Hit)
  Wait event all(p.Died, ?.?)
  If x==1 {
    Print "one"
  } else If x==2 {
    Print x
  } else {
    Break
  }
  for (i=0; i<3; i=i+1) {

    Break
  }
  foreach e in group {
    Send event e.Alarm
  }
  Run This.Other
  Run each group.Other
  RunAsync This.Other
  Action This.Fire(1,-2.50,"s",TRUE,FALSE,NULL,This,v,?)
  Action Shoot()
  ActionAsync e.Go()
  {
    ExitThread
  }
  ExitAllThreads
} On (x==1) do {
  Print "handler"
}

Macro Other ?
{
}
 )MACRO";

// The class names of every segment a program holds.
class CRoundTripClassCollector : public CMacroCodeSegmentVisitor {
public:
  std::set<std::string> rtcc_setNames;
  void Visit(CMacroCodeSegment *pmcs) override { rtcc_setNames.insert(pmcs->mdGetDataType()->GetNameText()); }
};

TEST_F(MacroTest, StmtRoundTripOfEveryFormKeepsTextAndTree) {
  CMacroProgram *pmpFirst = mttParse(_strRoundTripAllForms);
  EXPECT_EQ(mttErrors(), std::vector<std::string>{});
  EXPECT_FALSE(pmpFirst->mp_bHasErrors);
  const std::string strRebuilt = mttText(pmpFirst);
  EXPECT_EQ(strRebuilt, _strRoundTripAllForms);

  CMacroProgram *pmpSecond = mttParse(strRebuilt.c_str());
  std::string strWhere;
  EXPECT_TRUE(mttTreesEqual(pmpFirst, pmpSecond, strWhere)) << strWhere;
  EXPECT_EQ(mttText(pmpSecond), strRebuilt);
  // The comparison sees a changed constant.
  std::string strChanged = strRebuilt;
  strChanged.replace(strChanged.find("x=5"), 3, "x=6");
  CMacroProgram *pmpChanged = mttParse(strChanged.c_str());
  EXPECT_FALSE(mttTreesEqual(pmpFirst, pmpChanged, strWhere));
  mttDelete(pmpChanged);

  // The text really holds every form.
  CRoundTripClassCollector rtcc;
  pmpFirst->Accept(rtcc);
  for (const char *strClass : {
         "CMacroStatementBlock", "CMacroStatementIf", "CMacroStatementFor", "CMacroStatementForeach",
         "CMacroStatementWait", "CMacroStatementNotify", "CMacroStatementPrint", "CMacroStatementRunMacro",
         "CMacroStatementRunAsyncMacro", "CObjectActionStatement", "CObjectActionAsyncStatement",
         "CVarAssignmentStatement", "CVarTypeHintStatement", "CMacroStatementBreak", "CMacroStatementExitThread",
         "CMacroStatementExitAllThreads", "CMacroStatementComment", "CMacroStatementNewLine", "COnHandler",
         "CIsEqualBoolExpression", "CNotEqualBoolExpression", "CIsLessThanBoolExpression",
         "CIsLessOrEqualThanBoolExpression", "CIsGreaterThanBoolExpression", "CIsGreaterOrEqualThanBoolExpression",
         "CAndBoolMacroExpression", "COrBoolMacroExpression", "CAndThenBoolMacroExpression", "CNotBoolMacroExpression",
         "CTrueMacroExpression", "CFalseMacroExpression", "CObjectAdapterBoolExpression", "COnceMacroExpression",
         "CEveryMacroExpression", "CCounterMacroExpression", "CTimeMacroExpression", "CEventBoolExpression",
         "CAddObjectExpression", "CSubstractObjectExpression", "CMultiplyObjectExpression", "CDivideObjectExpression",
         "CNegObjectExpression", "CIntegerConstObjectExpression", "CFloatConstObjectExpression",
         "CStringConstObjectExpression", "CThisObjectExpression", "CNullObjectExpression", "CVarObjectExpression",
         "CFunctionObjectExpression", "CAssignmentObjectExpression"}) {
    EXPECT_EQ(rtcc.rtcc_setNames.count(strClass), 1u) << strClass;
  }
  mttDelete(pmpFirst);
  mttDelete(pmpSecond);
}

// A quote, a backslash and a line break in a string constant and in a
// string argument.
const char *const _strRoundTripDifficult = "say \"hi\"\\ \nthere";

TEST_F(MacroTest, StmtRoundTripKeepsQuotesBackslashesAndLineBreaks) {
  // Tree to text to tree.
  CMacroProgram *pmp = memNewTypedObject<CMacroProgram>(mdTypeOf<CMacroProgram>());
  CMacroStatementBlock *pmsb = static_cast<CMacroStatementBlock *>(pmp->mp_cmfFunctions[0]->mf_pmsbStatementBlock);
  CMacroStatementPrint *pmsp = macNewSegment<CMacroStatementPrint>();
  pmsp->ms_poeValue = macNewSegment<CStringConstObjectExpression>(_strRoundTripDifficult);
  pmsb->mp_cStatements.Add(pmsp);
  CObjectActionStatement *pmsa = macNewSegment<CObjectActionStatement>();
  pmsa->ms_idFunction = IDENT("Say");
  pmsa->ms_cmvFunctionArguments.Add(macNewSegment<CMacroVariantString>(_strRoundTripDifficult));
  pmsb->mp_cStatements.Add(pmsa);
  const std::string strText = mttText(pmp);
  EXPECT_EQ(strText, "Macro Main ?\n{\n  Print \"say \\\"hi\\\"\\\\ \\nthere\"\n"
                     "  Action Say(\"say \\\"hi\\\"\\\\ \\nthere\")\n}\n ");
  CMacroProgram *pmpRead = mttParse(strText.c_str());
  EXPECT_EQ(mttErrors(), std::vector<std::string>{});
  std::string strWhere;
  EXPECT_TRUE(mttTreesEqual(pmp, pmpRead, strWhere)) << strWhere;
  // Text to tree to text.
  EXPECT_EQ(mttText(pmpRead), strText);
  mttDelete(pmp);
  mttDelete(pmpRead);
}

// Every missing name and part is written as "?" and reads back as missing.
const char *const _strRoundTripPlaceholders = R"MACRO(Macro ? ?
{
  ?=?
  x=?+?
  x=-?
  x=?()
  x=?(?,1).?()
  Wait ?
  Wait ?==?
  Wait ? and ?
  Wait ? or ?
  Wait ? and then ?
  Wait Not ?
  Wait once ?
  Wait every ?
  Wait 0 times ?
  Wait ? sec
  Wait event(?.?)
  Send event ?.?
  Print ?
  Run ?.?
  RunAsync each ?.?
  Action ?()
  ActionAsync ?(?)
  var ? ?
  global var ? ?
  If ? {
  } else {
  }
  for (?; ?; ?) {
  }
  foreach ? in ? {
  }
}
 )MACRO";

TEST_F(MacroTest, StmtRoundTripOfPlaceholdersKeepsThemMissing) {
  CMacroProgram *pmp = mttParse(_strRoundTripPlaceholders);
  EXPECT_EQ(mttErrors(), std::vector<std::string>{});
  const std::string strRebuilt = mttText(pmp);
  EXPECT_EQ(strRebuilt, _strRoundTripPlaceholders);
  CMacroProgram *pmpAgain = mttParse(strRebuilt.c_str());
  std::string strWhere;
  EXPECT_TRUE(mttTreesEqual(pmp, pmpAgain, strWhere)) << strWhere;
  // The parts really are missing.
  auto *pmsa = dynamic_cast<CVarAssignmentStatement *>(mttFirstStatement(pmp));
  ASSERT_NE(pmsa, nullptr);
  EXPECT_TRUE(pmsa->ms_idVar.IsEmpty());
  EXPECT_EQ(pmsa->ms_poeValue, nullptr);
  mttDelete(pmp);
  mttDelete(pmpAgain);
}

// A text cut anywhere (inside a statement, a string, a condition) parses
// without a crash, and its rebuilt text is stable: it parses to a tree that
// rebuilds to the same text again.
TEST_F(MacroTest, StmtRoundTripOfEveryCutOfTheTextIsStable) {
  const std::string strFull = _strRoundTripAllForms;
  for (size_t ctLength = 0; ctLength <= strFull.size(); ctLength++) {
    macClearErrors();
    CMacroProgram *pmp = mttParse(strFull.substr(0, ctLength).c_str());
    const std::string strOnce = mttText(pmp);
    CMacroProgram *pmpAgain = mttParse(strOnce.c_str());
    const std::string strTwice = mttText(pmpAgain);
    EXPECT_EQ(strTwice, strOnce) << "cut at " << ctLength;
    mttDelete(pmpAgain);
    mttDelete(pmp);
    if (strTwice != strOnce) break;
  }
}

// Lines made of statement and expression words in many orders parse, and
// their rebuilt text is stable, also where a failing line holds an opening
// brace.
TEST_F(MacroTest, StmtRoundTripOfWordSoupIsStable) {
  static const char *const _astrWords[] = {
    "Wait", "If", "else", "for", "foreach", "in", "Send", "event", "Run", "each", "RunAsync", "Action",
    "ActionAsync", "Print", "var", "global", "Break", "x", "y", "=", "==", "(", ")", "}", ",", ".", ";",
    "?", "1", "2.5", "\"s\"", "and", "then", "or", "Not", "once", "every", "times", "sec", "all", "any",
    "This", "NULL", "-", "+", "*", "/", "<", ">=", "f", "True", "// c", "On", "do", "{",
  };
  const INDEX ctWords = sizeof(_astrWords) / sizeof(_astrWords[0]);
  ULONG ulSeed = 12345;
  for (INDEX iProgram = 0; iProgram < 400; iProgram++) {
    std::string strText = "Macro Main ?\n{\n";
    for (INDEX iLine = 0; iLine < 6; iLine++) {
      strText += "  ";
      ulSeed = ulSeed * 1103515245UL + 12345UL;
      const INDEX ctLineWords = 1 + (INDEX)((ulSeed >> 16) % 7);
      for (INDEX iWord = 0; iWord < ctLineWords; iWord++) {
        ulSeed = ulSeed * 1103515245UL + 12345UL;
        strText += _astrWords[(ulSeed >> 16) % ctWords];
        strText += " ";
      }
      strText += "\n";
    }
    strText += "}\n";
    macClearErrors();
    CMacroProgram *pmp = mttParse(strText.c_str());
    const std::string strOnce = mttText(pmp);
    CMacroProgram *pmpAgain = mttParse(strOnce.c_str());
    const std::string strTwice = mttText(pmpAgain);
    EXPECT_EQ(strTwice, strOnce) << strText;
    mttDelete(pmpAgain);
    mttDelete(pmp);
  }
}

}  // namespace
