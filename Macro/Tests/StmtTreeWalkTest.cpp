// Walking a parsed program: the variables it names (in tree order, without
// the values of assignments, the arguments of calls or the names of a
// Foreach), identifiers and parents given by the program's post-change, and
// visitors that see children before their parents.

#include "Macro/Tests/MacroTestSupport.h"
#include "Macro/Actions/ActionStatements.h"
#include "Macro/Statements/ControlStatements.h"
#include "Macro/Statements/MacroStatementBlock.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include <set>

namespace {

// Apart from g, each variable name appears once, so a collected letter points to the exact part of
// the tree it came from. The tests below also index Main's statements by position: 0 is the var
// line, 1 the assignment, 2 Wait, 3 Print, 4 for, 5 foreach and 6 If. A line inserted in the
// middle shifts those indices and breaks the static casts that rely on them.
const char *const _strTreeWalkProgram =
  "Macro Main ?\n"
  "{\n"
  "  var INDEX i\n"
  "  a=b+c\n"
  "  Wait d==e\n"
  "  Print f\n"
  "  for (g=0; h<3; g=g+1) {\n"
  "    Action k.Fire(l)\n"
  "  }\n"
  "  foreach m in n {\n"
  "    Send event o.E\n"
  "  }\n"
  "  If p {\n"
  "    Run q.Other\n"
  "  } else {\n"
  "    r=1\n"
  "  }\n"
  "} On (s) do {\n"
  "  t=2\n"
  "}\n"
  " ";

// Keeps plain pointers to the visited segments in visiting order. They belong to the program, so
// the recorder must not be read after mttDelete.
class CTreeWalkRecorder : public CMacroCodeSegmentVisitor {
public:
  std::vector<CMacroCodeSegment *> twr_apmcs;
  void Visit(CMacroCodeSegment *pmcs) override { twr_apmcs.push_back(pmcs); }
  INDEX IndexOf(const CMacroCodeSegment *pmcs) const {
    for (size_t i = 0; i < twr_apmcs.size(); i++) {
      if (twr_apmcs[i] == pmcs) return (INDEX)i;
    }
    // The -1 stands for a segment that never reached Visit; the Print check in the last test
    // depends on it.
    return -1;
  }
};

CMacroStatementBlock *TreeWalkMainBlock(CMacroProgram *pmp) {
  return static_cast<CMacroStatementBlock *>(pmp->mp_cmfFunctions[0]->mf_pmsbStatementBlock);
}

TEST_F(MacroTest, StmtTreeWalkCollectsTheNamedVariablesInTreeOrder) {
  CMacroProgram *pmp = mttParse(_strTreeWalkProgram);
  ASSERT_EQ(mttErrors(), std::vector<std::string>{});
  CMacroVariableList aidVariables;
  pmp->CollectVariables(aidVariables);
  std::vector<std::string> astrNames;
  for (INDEX i = 0; i < aidVariables.Count(); i++) astrNames.push_back(aidVariables[i].GetName());
  // The handler's s and t lead because handlers are walked before statements. The assignment gives
  // a but not b or c, Print gives nothing, and the action gives its object k without the argument
  // l. In the for header the initializer gives g, the condition h, and the stepper g=g+1 gives g
  // twice, since there the assigned value is walked too. The foreach adds o from its body but
  // neither m nor n.
  const std::vector<std::string> astrExpected = {"s", "t", "i", "a", "d", "e", "g", "h", "g", "g", "k", "o", "p", "q", "r"};
  EXPECT_EQ(astrNames, astrExpected);
  mttDelete(pmp);
}

TEST_F(MacroTest, StmtTreeWalkAssignsIdentifiersAndParents) {
  CMacroProgram *pmp = mttParse(_strTreeWalkProgram);
  pmp->mdPostChange();
  CTreeWalkRecorder twr;
  pmp->Accept(twr);
  std::set<INDEX> setIds;
  for (CMacroCodeSegment *pmcs : twr.twr_apmcs) {
    // Expressions are skipped because some of them keep -1, as the value of the assignment does
    // further down.
    if (!mdIsDerivedFrom(pmcs->mdGetDataType(), mdTypeOf<CMacroStatement>())) continue;
    EXPECT_GE(pmcs->mcs_iID, 0) << pmcs->mdGetDataType()->GetNameText();
    // insert reports false in second when the number is already in the set, which catches two
    // statements sharing one identifier.
    EXPECT_TRUE(setIds.insert(pmcs->mcs_iID).second) << "identifier given twice: " << pmcs->mcs_iID;
  }
  CMacroStatementBlock *pmsbMain = TreeWalkMainBlock(pmp);
  // The block of the function is the root of the parent chain.
  EXPECT_EQ(pmsbMain->ms_pmsParent, nullptr);
  for (INDEX i = 0; i < pmsbMain->mp_cStatements.Count(); i++) EXPECT_EQ(pmsbMain->mp_cStatements[i]->ms_pmsParent, pmsbMain);

  // Conditions get identifiers; values of Print, assignments and actions do not.
  auto *pmsw = static_cast<CMacroStatementWait *>(pmsbMain->mp_cStatements[2]);
  auto *pmsa = static_cast<CVarAssignmentStatement *>(pmsbMain->mp_cStatements[1]);
  auto *pmsp = static_cast<CMacroStatementPrint *>(pmsbMain->mp_cStatements[3]);
  auto *pmsf = static_cast<CMacroStatementFor *>(pmsbMain->mp_cStatements[4]);
  auto *pmsi = static_cast<CMacroStatementIf *>(pmsbMain->mp_cStatements[6]);
  EXPECT_GE(pmsw->ms_pbmeExpression->mcs_iID, 0);
  EXPECT_EQ(pmsa->ms_poeValue->mcs_iID, -1);
  EXPECT_EQ(pmsp->ms_poeValue->mcs_iID, -1);
  EXPECT_GE(pmsf->ms_pbmeCondition->mcs_iID, 0);
  EXPECT_EQ(pmsf->ms_pmsStatementBlock->ms_pmsParent, pmsf);
  CMacroStatement *pmsAction = pmsf->ms_pmsStatementBlock->mp_cStatements[0];
  EXPECT_EQ(pmsAction->ms_pmsParent, pmsf->ms_pmsStatementBlock);
  EXPECT_EQ(static_cast<CObjectActionStatement *>(pmsAction)->ms_poeObject->mcs_iID, -1);
  ASSERT_EQ(pmsi->if_cifcClauses.Count(), 1);
  EXPECT_GE(pmsi->if_cifcClauses[0]->ifc_pbmeCondition->mcs_iID, 0);
  // The parent chain passes over the clause: its block points straight at the If.
  EXPECT_EQ(pmsi->if_cifcClauses[0]->ifc_pmsStatementBlock->ms_pmsParent, pmsi);
  ASSERT_NE(pmsi->if_pifcElseClause, nullptr);
  // The else clause still owns a condition object, but that object is left out of the numbering.
  EXPECT_EQ(pmsi->if_pifcElseClause->ifc_pbmeCondition->mcs_iID, -1);
  EXPECT_EQ(pmsi->if_pifcElseClause->ifc_pmsStatementBlock->ms_pmsParent, pmsi);
  EXPECT_GE(pmsbMain->mp_cOnHandlers[0]->mcs_iID, 0);

  // A second post-change changes nothing.
  const INDEX ctIds = pmp->mp_ctIds;
  // The count alone could stay equal while the numbers moved around, so the identifier of one
  // statement deep in the list is compared too.
  const INDEX iForId = pmsf->mcs_iID;
  pmp->mdPostChange();
  EXPECT_EQ(pmp->mp_ctIds, ctIds);
  EXPECT_EQ(pmsf->mcs_iID, iForId);
  mttDelete(pmp);
}

TEST_F(MacroTest, StmtTreeWalkVisitsChildrenFirst) {
  CMacroProgram *pmp = mttParse(_strTreeWalkProgram);
  CTreeWalkRecorder twr;
  pmp->Accept(twr);
  CMacroStatementBlock *pmsbMain = TreeWalkMainBlock(pmp);
  auto *pmsf = static_cast<CMacroStatementFor *>(pmsbMain->mp_cStatements[4]);
  auto *pmsp = static_cast<CMacroStatementPrint *>(pmsbMain->mp_cStatements[3]);
  auto *pmsa = static_cast<CVarAssignmentStatement *>(pmsbMain->mp_cStatements[1]);
  // A lower index means an earlier visit: initializer before condition, the body's action before
  // its block, and that block before the For itself.
  EXPECT_LT(twr.IndexOf(pmsf->ms_poeInitializer), twr.IndexOf(pmsf->ms_pbmeCondition));
  EXPECT_LT(twr.IndexOf(pmsf->ms_pmsStatementBlock->mp_cStatements[0]), twr.IndexOf(pmsf->ms_pmsStatementBlock));
  EXPECT_LT(twr.IndexOf(pmsf->ms_pmsStatementBlock), twr.IndexOf(pmsf));
  EXPECT_LT(twr.IndexOf(pmsa->ms_poeValue), twr.IndexOf(pmsa));
  // Print passes no children on; the handler comes before the statements.
  EXPECT_EQ(twr.IndexOf(pmsp->ms_poeValue), -1);
  EXPECT_GE(twr.IndexOf(pmsp), 0);
  EXPECT_LT(twr.IndexOf(pmsbMain->mp_cOnHandlers[0]), twr.IndexOf(pmsbMain->mp_cStatements[0]));
  // The root block closes the walk; neither the function nor the program is passed to the visitor
  // after it.
  EXPECT_EQ(twr.twr_apmcs.back(), pmsbMain);
  mttDelete(pmp);
}

}  // namespace
