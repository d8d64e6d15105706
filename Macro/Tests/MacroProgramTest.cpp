// The program resource: its text rebuilt from the tree with the statement
// markers of every line, what a read program keeps, and identifiers that
// stay put across edits.

#include "Macro/Tests/MacroTestSupport.h"
#include "Macro/Parser/MacroParser.h"
#include "Macro/Parser/MacroProgramText.h"
#include "Macro/Statements/MacroStatementBlock.h"
#include "Macro/Statements/ControlStatements.h"
#include "Macro/Program/MacroError.h"
#include "Engine/Files/Resources/ResourceFileType.h"
#include <map>

namespace {

// The caller owns the program and passes it to mttDelete. It starts out with one function, Main,
// and an empty block.
CMacroProgram *ProgramNew(void) { return memNewTypedObject<CMacroProgram>(mdTypeOf<CMacroProgram>()); }

CMacroStatementBlock *ProgramBlock(CMacroProgram *pmp) {
  // Needs at least one function. The result is null if something other than a plain block stands
  // in the block's place, such as an error statement.
  return dynamic_cast<CMacroStatementBlock *>(pmp->mp_cmfFunctions[0]->mf_pmsbStatementBlock);
}

// Identifier of every segment, in visiting order.
class CProgramIdList : public CMacroCodeSegmentVisitor {
public:
  // The segments are kept as plain pointers, so the list is usable only while the visited program
  // lives and keeps those segments.
  std::vector<std::pair<CMacroCodeSegment *, INDEX>> pil_aIds;
  void Visit(CMacroCodeSegment *pmcs) override { pil_aIds.emplace_back(pmcs, pmcs->mcs_iID); }
};

TEST_F(MacroTest, NewProgramHasFourLines) {
  CMacroProgram *pmp = ProgramNew();
  ASSERT_EQ(pmp->mp_cmfFunctions.Count(), 1);
  // Creating a program hands out no identifiers; the tests below get theirs through mdPostChange.
  EXPECT_EQ(pmp->mp_ctIds, 0);
  EXPECT_FALSE(pmp->mp_bHasErrors);
  // The fourth line is the single space after the last line end.
  EXPECT_EQ(mttText(pmp), "Macro Main ?\n{\n}\n ");
  EXPECT_EQ(pmp->FindFunction(IDENT("Main")), pmp->mp_cmfFunctions[0]);
  EXPECT_EQ(pmp->FindFunction(IDENT("Other")), nullptr);
  mttDelete(pmp);
}

TEST_F(MacroTest, ProgramFileTypeIsListedWhileItsServiceRuns) {
  // Remembers whether the browse list existed before, so that the end of the test stops the
  // service only if this test was the one to bring it up.
  const bool bBrowseInfoRan = resGetBrowseInfo() != nullptr;
  svcStartResourceBrowseInfo();
  auto CountMacroEntries = [] {
    INDEX ct = 0;
    const CStaticStackArray<SResourceBrowseInfo> &arbi = *resGetBrowseInfo();
    for (INDEX i = 0; i < arbi.Count(); i++) {
      if (arbi[i].rbi_strClass == "CMacroProgram" && arbi[i].rbi_strTitle == "Macro programs" &&
          arbi[i].rbi_strFilter == "*.mac" && arbi[i].rbi_strName == "Macro program") {
        ct++;
      }
    }
    return ct;
  };
  // Counting before and after, rather than expecting exactly one, keeps the test valid if the same
  // entry is already listed.
  const INDEX ctBefore = CountMacroEntries();
  svcStartMacroProgram();
  EXPECT_EQ(CountMacroEntries(), ctBefore + 1);
  svcStopMacroProgram();
  EXPECT_EQ(CountMacroEntries(), ctBefore);
  if (!bBrowseInfoRan) svcStopResourceBrowseInfo();
}

TEST_F(MacroTest, WrittenLinesBeginWithStatementMarkers) {
  // The input is laid out just as the writer lays it out, so the rebuilt text can be compared with
  // it character by character.
  CMacroProgram *pmp = mttParse("Macro M ?\n{\n  Break\n  If a {\n    Break\n  }\n}\n ");
  ASSERT_EQ(macGetErrorCount(), 0);
  const std::string strText = mttText(pmp);
  EXPECT_EQ(strText, "Macro M ?\n{\n  Break\n  If a {\n    Break\n  }\n}\n ");
  // Line -> {start column, end column} of its statement marker.
  std::map<INDEX, std::pair<INDEX, INDEX>> mapLines;
  CMacroSource &msrc = pmp->mp_msProgramSource;
  for (INDEX i = 0; i < msrc.msrc_cmsmMarkers.Count(); i++) {
    CMacroSourceMarker *pmsm = msrc.msrc_cmsmMarkers[i];
    EXPECT_EQ(pmsm->msm_pmsrcOwner, &msrc);
    if (pmsm->msm_iStatement != 1) continue;
    EXPECT_EQ(pmsm->GetKind(), MSMK_STATEMENT);
    EXPECT_EQ(pmsm->msm_iStartLine, pmsm->msm_iEndLine);
    // The map holds one entry per line, so a second statement marker on a line would otherwise
    // overwrite the first unnoticed.
    EXPECT_EQ(mapLines.count(pmsm->msm_iStartLine), 0u);
    mapLines[pmsm->msm_iStartLine] = {pmsm->msm_iStartColumn, pmsm->msm_iEndColumn};
  }
  // A marker covers the indentation, with its end column included: four spaces give {0, 3} and two
  // give {0, 1}. Without indentation the end lies before the start, {0, -1}, which is an empty
  // range.
  const std::map<INDEX, std::pair<INDEX, INDEX>> mapExpected = {
    {0, {0, -1}}, {1, {0, -1}}, {2, {0, 1}}, {3, {0, 1}}, {4, {0, 3}}, {5, {0, 1}}, {6, {0, -1}}, {7, {0, -1}},
  };
  EXPECT_EQ(mapLines, mapExpected);
  mttDelete(pmp);
}

TEST_F(MacroTest, WriterDropsLineEndsAndStartsMarkersAtColumnTwo) {
  CMacroProgram *pmp = ProgramNew();
  CMacroSource &msrc = pmp->mp_msProgramSource;
  // The new program already has a text; the reset brings line and column back to zero, which the
  // counts below rely on.
  msrc.Reset();
  msrc.WriteString("a\nb\n");
  EXPECT_EQ(msrc.msrc_iCurrentLine, 0);
  EXPECT_EQ(msrc.msrc_iCurrentCharInLine, 2);
  msrc.NewLine();
  msrc.Indent();
  msrc.Indent();
  msrc.Indent();
  CStringSourceMarker *pmsm = macNewMarker<CStringSourceMarker>();
  // Three indents put the x at column 6, after six spaces, yet the marker starts at column 2. The
  // end column is that of the last character written, so it is 6 and not 7.
  msrc.BeginMarker(pmsm);
  EXPECT_EQ(pmsm->msm_iStartLine, 1);
  EXPECT_EQ(pmsm->msm_iStartColumn, 2);
  msrc.WriteString("x");
  msrc.EndMarker(pmsm);
  msrc.AddMarker(pmsm);
  EXPECT_EQ(pmsm->msm_iEndColumn, 6);
  EXPECT_STREQ(msrc.msrc_strSource.ConstData(), "ab\n      x");
  mttDelete(pmp);
}

TEST_F(MacroTest, ReadProgramRebuildsOnlyAnEmptyText) {
  CMacroProgram *pmp = ProgramNew();
  // An empty text is the sign that mdPostRead has to build one from the tree, and the markers
  // along with it.
  pmp->mp_msProgramSource.msrc_strSource = "";
  pmp->mdPostRead();
  EXPECT_STREQ(pmp->mp_msProgramSource.msrc_strSource.ConstData(), "Macro Main ?\n{\n}\n ");
  EXPECT_GT(pmp->mp_msProgramSource.msrc_cmsmMarkers.Count(), 0);
  pmp->mp_msProgramSource.Reset();
  // This text deliberately disagrees with the tree, whose function is still Main. Its survival
  // shows that a stored text is neither rebuilt nor corrected.
  pmp->mp_msProgramSource.msrc_strSource = "Macro Other text as it was stored";
  pmp->mdPostRead();
  EXPECT_STREQ(pmp->mp_msProgramSource.msrc_strSource.ConstData(), "Macro Other text as it was stored");
  mttDelete(pmp);
}

TEST_F(MacroTest, IdentifiersStayAcrossEdits) {
  CMacroProgram *pmp = mttParse("Macro M ?\n{\n  Wait a and b\n  Break\n}\n ");
  pmp->mdPostChange();
  CProgramIdList pilFirst;
  pmp->Accept(pilFirst);
  const INDEX ctIds = pmp->mp_ctIds;
  EXPECT_GT(ctIds, 0);
  for (const auto &pr : pilFirst.pil_aIds) {
    // Only statements are required to have an identifier here. The other segments stay in the list
    // with whatever value they have, and that value must not change either.
    if (dynamic_cast<CMacroStatement *>(pr.first) != nullptr) {
      EXPECT_GE(pr.second, 0);
    }
  }
  // A second assignment changes nothing.
  pmp->mdPostChange();
  EXPECT_EQ(pmp->mp_ctIds, ctIds);
  // A new statement gets the next identifier; the others keep theirs.
  CMacroStatementBlock *pmsb = ProgramBlock(pmp);
  CMacroStatementBreak *pmsNew = macNewSegment<CMacroStatementBreak>();
  // The statement goes straight into the container, with no identifier or parent set by the test;
  // mdPostChange has to supply both.
  pmsb->mp_cStatements.Add(pmsNew);
  pmp->mdPostChange();
  // The counter is the next free identifier, so the new statement takes its old value and the
  // counter moves up by one.
  EXPECT_EQ(pmsNew->mcs_iID, ctIds);
  EXPECT_EQ(pmsNew->ms_pmsParent, pmsb);
  EXPECT_EQ(pmp->mp_ctIds, ctIds + 1);
  for (const auto &pr : pilFirst.pil_aIds) EXPECT_EQ(pr.first->mcs_iID, pr.second);
  EXPECT_EQ(macFindStatementInProgram(pmp, pmsNew->mcs_iID), pmsNew);
  EXPECT_EQ(macFindStatementInProgram(pmp, 9999), nullptr);
  mttDelete(pmp);
}

TEST_F(MacroTest, ReadProgramCounterIsRaisedPastItsIdentifiers) {
  CMacroProgram *pmp = mttParse("Macro M ?\n{\n  Break\n  Break\n}\n ");
  pmp->mdPostChange();
  const INDEX iHighest = pmp->mp_ctIds - 1;
  // Stored data whose counter lags behind its identifiers.
  pmp->mp_ctIds = 0;
  // Reading lifts the counter above the highest identifier in the tree: with 3 as the highest it
  // becomes 4. Left at 0, it would give the next new statement an identifier that is already in
  // use.
  pmp->mdPostRead();
  EXPECT_EQ(pmp->mp_ctIds, iHighest + 1);
  CMacroStatementBreak *pmsNew = macNewSegment<CMacroStatementBreak>();
  ProgramBlock(pmp)->mp_cStatements.Add(pmsNew);
  pmp->mdPostChange();
  EXPECT_EQ(pmsNew->mcs_iID, iHighest + 1);
  mttDelete(pmp);
}

TEST_F(MacroTest, SecondParseWhileOneRunsIsRefused) {
  CMacroProgram *pmpRunning = ProgramNew();
  CMacroProgram *pmp = ProgramNew();
  // Setting the current program by hand stands for a parse in progress. The second parse must
  // return false before it touches its target, which therefore still holds Main.
  ASSERT_TRUE(macSetCurrentProgram(pmpRunning));
  EXPECT_FALSE(macParseProgramText(pmp, "Macro Other ?\n{\n}\n"));
  EXPECT_EQ(macGetCurrentProgram(), pmpRunning);
  EXPECT_STREQ(pmp->mp_cmfFunctions[0]->mf_idName.GetName(), "Main");
  // The current program is shared state; if it stayed set, every later parse would be refused as
  // well.
  macSetCurrentProgram(nullptr);
  EXPECT_TRUE(macParseProgramText(pmp, "Macro Other ?\n{\n}\n"));
  EXPECT_STREQ(pmp->mp_cmfFunctions[0]->mf_idName.GetName(), "Other");
  mttDelete(pmp);
  mttDelete(pmpRunning);
}

TEST_F(MacroTest, LinesBetweenHeaderAndBlockAreDropped) {
  CMacroProgram *pmp = mttParse("Macro M CEntity // the hint\n\n// more\n{\n  Break\n}\n ");
  EXPECT_EQ(macGetErrorCount(), 0);
  // The comment and the blank line do not become entries of their own here, as they would between
  // functions.
  ASSERT_EQ(pmp->mp_cmfFunctions.Count(), 1);
  EXPECT_EQ(mttText(pmp), "Macro M CEntity\n{\n  Break\n}\n ");
  mttDelete(pmp);
}

TEST_F(MacroTest, EntriesBetweenFunctionsSurviveARebuild) {
  const char *strText = "// first\n\nMacro A ?\n{\n}\nstray words here\n// second\nMacro ? ?\n{\n}\n ";
  CMacroProgram *pmp = mttParse(strText);
  // The six entries are a comment, a blank line, function A, the stray line, another comment and
  // the function named "?". Each keeps its place in the list, which is what lets the rebuild
  // restore the order.
  ASSERT_EQ(pmp->mp_cmfFunctions.Count(), 6);
  EXPECT_STREQ(pmp->mp_cmfFunctions[0]->mdGetName().ConstData(), "Comment");
  EXPECT_STREQ(pmp->mp_cmfFunctions[1]->mdGetName().ConstData(), "Blank line");
  EXPECT_STREQ(pmp->mp_cmfFunctions[2]->mdGetName().ConstData(), "Function");
  EXPECT_STREQ(pmp->mp_cmfFunctions[3]->mdGetName().ConstData(), "ERROR");
  // The stray line sits among the functions but is not executable, so code that runs list entries
  // has to ask first.
  EXPECT_FALSE(pmp->mp_cmfFunctions[3]->IsExecutable());
  EXPECT_TRUE(pmp->mp_bHasErrors);
  EXPECT_EQ(mttText(pmp), strText);
  mttDelete(pmp);
}

}  // namespace
