// Recovery from malformed programs: error statements that keep their text,
// statements that keep what they parsed, and hostile text that must neither
// crash nor read past its end.

#include "Macro/Tests/MacroTestSupport.h"
#include "Macro/Actions/ActionStatements.h"
#include "Macro/Statements/MacroStatementBlock.h"
#include "Macro/Statements/ControlStatements.h"
#include "Macro/Statements/TextStatements.h"
#include "Macro/Program/MacroError.h"
#include <algorithm>

namespace {

bool RecoveryHasError(const char *strMessage) {
  const std::vector<std::string> astr = mttErrors();
  // Compares whole messages; the position in the list does not matter.
  return std::find(astr.begin(), astr.end(), strMessage) != astr.end();
}

CMacroStatementBlock *RecoveryBlock(CMacroProgram *pmp, INDEX iFunction = 0) {
  // Gives null for an index past the last function, and also when the block failed and an error
  // statement took its place.
  if (pmp->mp_cmfFunctions.Count() <= iFunction) return nullptr;
  return dynamic_cast<CMacroStatementBlock *>(pmp->mp_cmfFunctions[iFunction]->mf_pmsbStatementBlock);
}

TEST_F(MacroTest, UnknownStatementKeepsItsLineUnchanged) {
  // An Else with no If before it is not a known statement. The double space before "bar" is there
  // on purpose: the rest of the line must be kept as typed, not put together again from tokens.
  const char *strText = "Macro M ?\n{\n  Else foo(1, \"x\")  bar\n  Break\n}\n ";
  CMacroProgram *pmp = mttParse(strText);
  EXPECT_TRUE(RecoveryHasError("unknown statement type."));
  EXPECT_TRUE(pmp->mp_bHasErrors);
  CMacroStatementBlock *pmsb = RecoveryBlock(pmp);
  ASSERT_NE(pmsb, nullptr);
  ASSERT_EQ(pmsb->mp_cStatements.Count(), 2);
  auto *pmse = dynamic_cast<CMacroStatementError *>(pmsb->mp_cStatements[0]);
  ASSERT_NE(pmse, nullptr);
  EXPECT_STREQ(pmse->ms_strRestOfLine.ConstData(), "Else foo(1, \"x\")  bar");
  EXPECT_EQ(pmse->ms_iMacroError, 0);
  // The error ends with its line, so the Break on the next one is parsed as usual.
  EXPECT_NE(dynamic_cast<CMacroStatementBreak *>(pmsb->mp_cStatements[1]), nullptr);
  EXPECT_EQ(mttText(pmp), strText);
  mttDelete(pmp);
}

TEST_F(MacroTest, FailedConditionLeavesWaitWithoutCondition) {
  CMacroProgram *pmp = mttParse("Macro M ?\n{\n  Wait a b\n  Break\n}\n ");
  auto *pmsw = dynamic_cast<CMacroStatementWait *>(mttFirstStatement(pmp));
  ASSERT_NE(pmsw, nullptr);
  // The Wait stays in the tree with a null condition, so code that walks a program with errors
  // must expect conditions to be missing.
  EXPECT_EQ(pmsw->ms_pbmeExpression, nullptr);
  // The message at its line, then the offending text at line 0.
  ASSERT_EQ(macGetErrorCount(), 2);
  EXPECT_STREQ(macGetError(0)->mer_strErrorDescription.ConstData(), "Operator expected in expression.");
  // Lines count from one: the header is 1, the brace 2 and the Wait 3.
  EXPECT_EQ(macGetError(0)->mer_iLineNumber, 3);
  // The offending text starts at the token that did not fit and includes its line end.
  EXPECT_STREQ(macGetError(1)->mer_strErrorDescription.ConstData(), "b\n");
  EXPECT_EQ(macGetError(1)->mer_iLineNumber, 0);
  // The block goes on with the next line.
  CMacroStatementBlock *pmsb = RecoveryBlock(pmp);
  ASSERT_EQ(pmsb->mp_cStatements.Count(), 2);
  EXPECT_NE(dynamic_cast<CMacroStatementBreak *>(pmsb->mp_cStatements[1]), nullptr);
  mttDelete(pmp);
}

TEST_F(MacroTest, HeaderWithoutBlockKeepsNameAndHint) {
  // Name and hint class are read before the fault is met, so they survive. The words after them
  // are kept in an error statement that takes the block's place.
  CMacroProgram *pmp = mttParse("Macro Foo CEntity junk here\n");
  EXPECT_TRUE(RecoveryHasError("Function definition is missing."));
  ASSERT_GE(pmp->mp_cmfFunctions.Count(), 1);
  CMacroFunction *pmf = pmp->mp_cmfFunctions[0];
  EXPECT_STREQ(pmf->mf_idName.GetName(), "Foo");
  EXPECT_STREQ(pmf->mf_idHintClass.GetName(), "CEntity");
  auto *pmse = dynamic_cast<CMacroStatementError *>(pmf->mf_pmsbStatementBlock);
  ASSERT_NE(pmse, nullptr);
  EXPECT_STREQ(pmse->ms_strRestOfLine.ConstData(), "junk here");
  // The kept text stays on the header line.
  EXPECT_EQ(mttText(pmp), "Macro Foo CEntity junk here\n ");
  mttDelete(pmp);

  // At the end of the text, too.
  macClearErrors();
  // Here the text stops straight after the hint, so the parser must report the missing block
  // without any further token to look at.
  pmp = mttParse("Macro Foo ?");
  EXPECT_TRUE(RecoveryHasError("Function definition is missing."));
  EXPECT_STREQ(pmp->mp_cmfFunctions[0]->mf_idName.GetName(), "Foo");
  mttDelete(pmp);
}

TEST_F(MacroTest, FailedOnHandlerEndsTheHandlers) {
  // The first handler lacks its closing bracket. It is kept as an error handler, and the sound one
  // after it is no longer read as a handler, which leaves a count of 1.
  CMacroProgram *pmp = mttParse("Macro M ?\n{\n} On (a do {\n} On (b) do {\n}\n ");
  CMacroStatementBlock *pmsb = RecoveryBlock(pmp);
  ASSERT_NE(pmsb, nullptr);
  ASSERT_EQ(pmsb->mp_cOnHandlers.Count(), 1);
  EXPECT_TRUE(pmsb->mp_cOnHandlers[0]->IsError());
  EXPECT_TRUE(pmp->mp_bHasErrors);
  mttDelete(pmp);

  // Without a fault both handlers are read.
  macClearErrors();
  // The same text with the bracket in place gives two handlers, so the count of 1 above comes from
  // the fault alone.
  pmp = mttParse("Macro M ?\n{\n} On (a) do {\n} On (b) do {\n}\n ");
  pmsb = RecoveryBlock(pmp);
  EXPECT_EQ(pmsb->mp_cOnHandlers.Count(), 2);
  EXPECT_EQ(macGetErrorCount(), 0);
  mttDelete(pmp);
}

TEST_F(MacroTest, KeywordsIgnoreLetterCase) {
  for (const char *strFor : {"for", "FOR", "For"}) {
    SCOPED_TRACE(strFor);
    macClearErrors();
    const std::string strText = std::string("Macro M ?\n{\n  ") + strFor + " (i = 0; i < 3; i = i + 1) {\n  }\n}\n ";
    CMacroProgram *pmp = mttParse(strText.c_str());
    EXPECT_NE(dynamic_cast<CMacroStatementFor *>(mttFirstStatement(pmp)), nullptr);
    EXPECT_EQ(macGetErrorCount(), 0);
    mttDelete(pmp);
  }
}

TEST_F(MacroTest, HostileNestingIsAParseError) {
  // Deep enough that a parser calling itself for each level without a limit would be likely to run
  // out of stack instead of reporting an error.
  const INDEX ctDepth = 100000;
  // Each row drives a different nested form. The brackets are closed again, so their depth is the
  // only thing wrong with them; the prefix forms need no closing text.
  struct { const char *strOpen; const char *strClose; } _acases[] = {
    {"(", ")"}, {"-", ""}, {"Not ", ""}, {"once ", ""}, {"x = ", ""},
  };
  for (const auto &c : _acases) {
    SCOPED_TRACE(c.strOpen);
    macClearErrors();
    std::string strText = "Macro M ?\n{\n  Wait ";
    for (INDEX i = 0; i < ctDepth; i++) strText += c.strOpen;
    strText += "a";
    for (INDEX i = 0; i < ctDepth; i++) strText += c.strClose;
    strText += "\n  Break\n}\n ";
    CMacroProgram *pmp = mttParse(strText.c_str());
    EXPECT_TRUE(RecoveryHasError("Nesting too deep."));
    EXPECT_TRUE(pmp->mp_bHasErrors);
    mttDelete(pmp);
  }
  // Blocks nested that deep.
  macClearErrors();
  std::string strBlocks = "Macro M ?\n";
  // These blocks are never closed, so there is more than one reason to fail, and the test asks
  // just for the error flag and not for a certain message.
  for (INDEX i = 0; i < ctDepth; i++) strBlocks += "{\n";
  CMacroProgram *pmp = mttParse(strBlocks.c_str());
  EXPECT_TRUE(pmp->mp_bHasErrors);
  mttDelete(pmp);
}

TEST_F(MacroTest, BadTextParsesWithoutCrash) {
  // A single name of 5000 characters, for any place that would copy names into a buffer of fixed
  // size.
  const std::string strLong(5000, 'q');
  const std::string astrTexts[] = {
    "Macro M ?\n{\n  Print \"unterminated\n}\n",
    "Macro M ?\n{\n  // comment at the end",
    "Macro M ?\n{\n  Wait (a and (b",
    "Macro M ?\n{\n  If a {\n    Foreach",
    "Macro M ?\n{\n  " + strLong + " = 1\n}\n",
    "Macro M ?\n{\n  x = # @ $ `\n  \x01\x7f\xff = 2\n}\n",
    "Macro",
    "Macro M ?\n{\n} On",
    "Macro M ?\n{\n} On (a) do",
    "}}}}\n{{{{\n)))\n",
    "Macro M ?\n{\n  Send\n  Send event\n  Run each\n  Action\n  ActionAsync o.\n  var\n  global var\n}\n",
    "",
  };
  for (const std::string &str : astrTexts) {
    // The trace is cut to 60 characters so that the row with the long name does not flood the
    // output.
    SCOPED_TRACE(str.substr(0, 60));
    macClearErrors();
    CMacroProgram *pmp = mttParse(str.c_str());
    // Even the empty text must give a program, and mttText below uses it without a check.
    ASSERT_NE(pmp, nullptr);
    // The tree rebuilds and the rebuilt text parses again.
    const std::string strRebuilt = mttText(pmp);
    // The rebuilt text may differ from the input, and may hold errors of its own; what counts is
    // that parsing and rebuilding it also come to an end.
    CMacroProgram *pmp2 = mttParse(strRebuilt.c_str());
    mttText(pmp2);
    mttDelete(pmp2);
    mttDelete(pmp);
  }
}

}  // namespace
