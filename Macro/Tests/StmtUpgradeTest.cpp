// Older stored forms are upgraded by each class's post-read operation (the
// one the reader calls): a single-condition If becomes a clause, a text
// Print a string constant, string action inputs string arguments, an old
// event condition a one-element "all" list, an old time period a float
// constant. The upgraded statements write their text.

#include "Macro/Tests/MacroTestSupport.h"
#include "Macro/Actions/ActionStatements.h"
#include "Macro/Events/EventBoolExpression.h"
#include "Macro/Expressions/BoolExpressions.h"
#include "Macro/Expressions/ObjectExpressions.h"
#include "Macro/Statements/ControlStatements.h"
#include "Macro/Statements/MacroStatementBlock.h"
#include "Macro/Statements/SegmentUpgrades.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Engine/Reflection/Values/ValueOperations.h"

namespace {

// Runs the post-read operation the reflection has for the object's type.
template<class T> void UpgradeRunPostRead(T *pObject) {
  // The type is asked from the object itself and the operation is looked up there, so one helper
  // serves statements and expressions alike.
  CDataType *pdt = pObject->mdGetDataType();
  FValueOperation pf = (FValueOperation)pdt->FindOperation(DTO_POSTREAD);
  // A failed ASSERT leaves only this helper, not the test that called it; the caller's own checks
  // then run on an object that was not upgraded.
  ASSERT_NE(pf, nullptr) << pdt->GetNameText();
  pf(pdt, pObject);
}

// A program whose Main holds the statement, for its text.
std::string UpgradeTextOf(CMacroStatement *pms) {
  CMacroProgram *pmp = memNewTypedObject<CMacroProgram>(mdTypeOf<CMacroProgram>());
  // A new program already has its first function with a block, so the statement can be added
  // directly. Callers hand the statement over here: none of them deletes it or uses it after the
  // call.
  static_cast<CMacroStatementBlock *>(pmp->mp_cmfFunctions[0]->mf_pmsbStatementBlock)->mp_cStatements.Add(pms);
  // The text is taken into a string of its own before the program goes away.
  const std::string strText = mttText(pmp);
  mttDelete(pmp);
  return strText;
}

TEST_F(MacroTest, StmtUpgradeSingleConditionIfBecomesAClause) {
  CMacroStatementIf *pmsi = macNewSegment<CMacroStatementIf>();
  CTrueMacroExpression *pbmeCondition = macNewSegment<CTrueMacroExpression>();
  CMacroStatementBlock *pmsbBlock = macNewSegment<CMacroStatementBlock>();
  pmsbBlock->mp_cStatements.Add(macNewSegment<CMacroStatementBreak>());
  // This is the older layout: condition and block hang directly on the If and the clause list is
  // still empty.
  pmsi->if_pbmeCondition = pbmeCondition;
  pmsi->if_pmsStatementBlock = pmsbBlock;
  UpgradeRunPostRead(pmsi);
  ASSERT_EQ(pmsi->if_cifcClauses.Count(), 1);
  // The same objects are expected in the clause, not copies. The old fields must be null
  // afterwards, or two places would point at one condition and one block.
  EXPECT_EQ(pmsi->if_cifcClauses[0]->ifc_pbmeCondition, pbmeCondition);
  EXPECT_EQ(pmsi->if_cifcClauses[0]->ifc_pmsStatementBlock, pmsbBlock);
  EXPECT_EQ(pmsi->if_pbmeCondition, nullptr);
  EXPECT_EQ(pmsi->if_pmsStatementBlock, nullptr);
  EXPECT_EQ(pmsi->if_pifcElseClause, nullptr);
  // Reading again changes nothing more.
  UpgradeRunPostRead(pmsi);
  // The old fields are null by now, yet an If with null fields and no clauses still gains a
  // clause, as the next test shows. So it is the clause already present that keeps the count at 1.
  EXPECT_EQ(pmsi->if_cifcClauses.Count(), 1);
  EXPECT_EQ(UpgradeTextOf(pmsi), "Macro Main ?\n{\n  If True {\n    Break\n  }\n}\n ");
}

// An old If whose block was empty has a clause without a block; it still
// writes a text that reads back.
TEST_F(MacroTest, StmtUpgradeIfWithoutBlockWritesAnEmptyOne) {
  // Neither old field is set, so the upgrade has nothing to move and still has to produce one
  // clause.
  CMacroStatementIf *pmsi = macNewSegment<CMacroStatementIf>();
  UpgradeRunPostRead(pmsi);
  ASSERT_EQ(pmsi->if_cifcClauses.Count(), 1);
  EXPECT_EQ(pmsi->if_cifcClauses[0]->ifc_pmsStatementBlock, nullptr);
  const std::string strText = UpgradeTextOf(pmsi);
  // The null condition is written as "?" and the null block as an empty pair of braces, which the
  // parser accepts again.
  EXPECT_EQ(strText, "Macro Main ?\n{\n  If ? {\n  }\n}\n ");
  CMacroProgram *pmp = mttParse(strText.c_str());
  EXPECT_EQ(mttErrors(), std::vector<std::string>{});
  mttDelete(pmp);
}

TEST_F(MacroTest, StmtUpgradeTextPrintBecomesAStringConstant) {
  CMacroStatementPrint *pmsp = macNewSegment<CMacroStatementPrint>();
  pmsp->ms_strText = "Hello";
  UpgradeRunPostRead(pmsp);
  EXPECT_TRUE(pmsp->ms_strText.IsEmpty());
  ASSERT_NE(pmsp->ms_poeValue, nullptr);
  // The exact type is asserted first because the static_cast on the next line does no check of its
  // own.
  ASSERT_EQ(pmsp->ms_poeValue->mdGetDataType(), mdTypeOf<CStringConstObjectExpression>());
  CStringConstObjectExpression *psoe = static_cast<CStringConstObjectExpression *>(pmsp->ms_poeValue);
  // The constant holds its value twice, as a string and as a variant, and the upgrade has to fill
  // both with the same text.
  EXPECT_STREQ(psoe->me_strValue, "Hello");
  EXPECT_TRUE(psoe->me_vntValue == CVariant::FromString("Hello"));
  // A Print that has its value already keeps it.
  CMacroStatementPrint *pmspNew = macNewSegment<CMacroStatementPrint>();
  pmspNew->ms_poeValue = macNewSegment<CIntegerConstObjectExpression>(7);
  UpgradeRunPostRead(pmspNew);
  EXPECT_EQ(pmspNew->ms_poeValue->mdGetDataType(), mdTypeOf<CIntegerConstObjectExpression>());
  // This Print never joined a program, so it is deleted by hand, while pmsp goes to UpgradeTextOf.
  macDeleteSegment(pmspNew);
  EXPECT_EQ(UpgradeTextOf(pmsp), "Macro Main ?\n{\n  Print \"Hello\"\n}\n ");
}

TEST_F(MacroTest, StmtUpgradeStringInputsBecomeArguments) {
  CObjectActionAsyncStatement *pmsa = macNewSegment<CObjectActionAsyncStatement>();
  pmsa->ms_idFunction = IDENT("Open");
  // The array needs its two entries before they can be assigned by index.
  pmsa->ms_astrInputs.New(2);
  pmsa->ms_astrInputs[0] = "Door";
  // A digit is used on purpose to fix the rule that inputs stay strings: the argument is written
  // as "3" in quotes, not as the number 3.
  pmsa->ms_astrInputs[1] = "3";
  UpgradeRunPostRead(pmsa);
  // The old list must end up empty, so that the inputs exist only as arguments and a repeated
  // upgrade finds nothing to add.
  EXPECT_EQ(pmsa->ms_astrInputs.Count(), 0);
  ASSERT_EQ(pmsa->ms_cmvFunctionArguments.Count(), 2);
  for (INDEX i = 0; i < 2; i++) {
    ASSERT_EQ(pmsa->ms_cmvFunctionArguments[i]->mdGetDataType(), mdTypeOf<CMacroVariantString>());
  }
  EXPECT_STREQ(static_cast<CMacroVariantString *>(pmsa->ms_cmvFunctionArguments[0])->mv_strValue, "Door");
  EXPECT_STREQ(static_cast<CMacroVariantString *>(pmsa->ms_cmvFunctionArguments[1])->mv_strValue, "3");
  EXPECT_EQ(UpgradeTextOf(pmsa), "Macro Main ?\n{\n  ActionAsync Open(\"Door\",\"3\")\n}\n ");
}

TEST_F(MacroTest, StmtUpgradeOldEventConditionBecomesAnAllList) {
  CEventBoolExpression *pebe = macNewSegment<CEventBoolExpression>();
  CThisObjectExpression *poeThis = macNewSegment<CThisObjectExpression>();
  pebe->ebe_poeObject = poeThis;
  pebe->ebe_idEvent = IDENT("Died");
  // The old flag selects the kind of list: set, it becomes EET_ALL and is then cleared. Left
  // unset, the event ends up in a plain list, as the whole-tree test shows with its text "Wait
  // event(This.Died)".
  pebe->ebe_bWaitForAll = TRUE;
  UpgradeRunPostRead(pebe);
  EXPECT_EQ(pebe->ebe_eetType, EET_ALL);
  EXPECT_FALSE(pebe->ebe_bWaitForAll);
  ASSERT_EQ(pebe->ebe_aseEvents.Count(), 1);
  // The object expression moves into the list element as the same pointer, which is why the old
  // field has to be null afterwards.
  EXPECT_EQ(pebe->ebe_aseEvents[0].se_poeObject, poeThis);
  EXPECT_STREQ(pebe->ebe_aseEvents[0].se_idEvent.GetName(), "Died");
  EXPECT_EQ(pebe->ebe_poeObject, nullptr);
  EXPECT_TRUE(pebe->ebe_idEvent.IsEmpty());

  // A list already there wins; the old object is dropped.
  CEventBoolExpression *pebeBoth = macNewSegment<CEventBoolExpression>();
  // Push returns a reference to the new element, which is filled in place before anything else
  // touches the array.
  CSingleEvent &se = pebeBoth->ebe_aseEvents.Push();
  se.se_poeObject = macNewSegment<CVarObjectExpression>(IDENT("a"));
  se.se_idEvent = IDENT("Hit");
  pebeBoth->ebe_poeObject = macNewSegment<CNullObjectExpression>();
  UpgradeRunPostRead(pebeBoth);
  // The count stays 1, so the old object is not appended as a second event, and the type stays
  // plain because the old flag was never set.
  EXPECT_EQ(pebeBoth->ebe_aseEvents.Count(), 1);
  EXPECT_EQ(pebeBoth->ebe_poeObject, nullptr);
  EXPECT_EQ(pebeBoth->ebe_eetType, EET_PLAIN);
  macDeleteSegment(pebeBoth);

  // A condition cannot stand in a block by itself, so it is put into a Wait to get its text.
  CMacroStatementWait *pmsw = macNewSegment<CMacroStatementWait>();
  pmsw->ms_pbmeExpression = pebe;
  EXPECT_EQ(UpgradeTextOf(pmsw), "Macro Main ?\n{\n  Wait event all(This.Died)\n}\n ");
}

TEST_F(MacroTest, StmtUpgradeOldTimePeriodBecomesAFloatConstant) {
  CTimeMacroExpression *ptme = macNewSegment<CTimeMacroExpression>();
  ptme->me_fWaitPeriod = 2.5f;
  UpgradeRunPostRead(ptme);
  ASSERT_NE(ptme->me_poePeriodValue, nullptr);
  ASSERT_EQ(ptme->me_poePeriodValue->mdGetDataType(), mdTypeOf<CFloatConstObjectExpression>());
  // 2.5 has an exact binary form, so comparing the floats for equality is sound here.
  EXPECT_EQ(static_cast<CFloatConstObjectExpression *>(ptme->me_poePeriodValue)->me_fValue, 2.5f);
  // A period already there stays.
  CObjectExpression *poePeriod = ptme->me_poePeriodValue;
  UpgradeRunPostRead(ptme);
  // Comparing pointers shows that the constant from the first run was kept, where comparing values
  // would also accept a new one of 2.5.
  EXPECT_EQ(ptme->me_poePeriodValue, poePeriod);
  CMacroStatementWait *pmsw = macNewSegment<CMacroStatementWait>();
  pmsw->ms_pbmeExpression = ptme;
  EXPECT_EQ(UpgradeTextOf(pmsw), "Macro Main ?\n{\n  Wait 2.50 sec\n}\n ");
}

// A whole stored tree of older forms upgrades in one walk, before its text
// is rebuilt, and a second walk changes nothing.
TEST_F(MacroTest, StmtUpgradeWalkUpgradesAWholeTree) {
  CMacroProgram *pmp = memNewTypedObject<CMacroProgram>(mdTypeOf<CMacroProgram>());
  CMacroStatementBlock *pmsbMain = static_cast<CMacroStatementBlock *>(pmp->mp_cmfFunctions[0]->mf_pmsbStatementBlock);
  CMacroStatementIf *pmsi = macNewSegment<CMacroStatementIf>();
  CTimeMacroExpression *ptme = macNewSegment<CTimeMacroExpression>();
  ptme->me_fWaitPeriod = 3.0f;
  // Old forms are nested here: an old time period is the condition of an old single-condition If.
  pmsi->if_pbmeCondition = ptme;
  pmsi->if_pmsStatementBlock = macNewSegment<CMacroStatementBlock>();
  CMacroStatementPrint *pmsp = macNewSegment<CMacroStatementPrint>();
  pmsp->ms_strText = "inside";
  // The Print hangs under the If's old block field, so the walk has to reach segments that are not
  // in a clause yet.
  pmsi->if_pmsStatementBlock->mp_cStatements.Add(pmsp);
  pmsbMain->mp_cStatements.Add(pmsi);
  CMacroStatementWait *pmsw = macNewSegment<CMacroStatementWait>();
  CEventBoolExpression *pebe = macNewSegment<CEventBoolExpression>();
  pebe->ebe_poeObject = macNewSegment<CThisObjectExpression>();
  pebe->ebe_idEvent = IDENT("Died");
  pmsw->ms_pbmeExpression = pebe;
  pmsbMain->mp_cStatements.Add(pmsw);

  CVisitorUpgradeAfterRead vuar;
  pmp->Accept(vuar);
  const std::string strText = mttText(pmp);
  // The period 3.0 is written with two decimals as "3.00 sec", and the event has no "all" because
  // its old flag was not set.
  EXPECT_EQ(strText, "Macro Main ?\n{\n  If 3.00 sec {\n    Print \"inside\"\n  }\n  Wait event(This.Died)\n}\n ");
  pmp->Accept(vuar);
  EXPECT_EQ(mttText(pmp), strText);
  mttDelete(pmp);
}


// The program's own post-read upgrades its tree before it rebuilds the
// empty text, whatever order the reader post-reads the objects in.
TEST_F(MacroTest, StmtUpgradeProgramPostReadRebuildsFromUpgradedForms) {
  CMacroProgram *pmp = memNewTypedObject<CMacroProgram>(mdTypeOf<CMacroProgram>());
  CMacroStatementBlock *pmsbMain = static_cast<CMacroStatementBlock *>(pmp->mp_cmfFunctions[0]->mf_pmsbStatementBlock);
  CMacroStatementIf *pmsi = macNewSegment<CMacroStatementIf>();
  pmsi->if_pbmeCondition = macNewSegment<CTrueMacroExpression>();
  pmsi->if_pmsStatementBlock = macNewSegment<CMacroStatementBlock>(FALSE);
  CMacroStatementPrint *pmsp = macNewSegment<CMacroStatementPrint>();
  pmsp->ms_strText = "inside";
  pmsi->if_pmsStatementBlock->mp_cStatements.Add(pmsp);
  pmsbMain->mp_cStatements.Add(pmsi);
  CObjectActionStatement *pmsa = macNewSegment<CObjectActionStatement>();
  pmsa->ms_idFunction = IDENT("Open");
  pmsa->ms_astrInputs.New(1);
  pmsa->ms_astrInputs[0] = "Door";
  pmsbMain->mp_cStatements.Add(pmsa);
  CMacroStatementWait *pmsw = macNewSegment<CMacroStatementWait>();
  CTimeMacroExpression *ptme = macNewSegment<CTimeMacroExpression>();
  ptme->me_fWaitPeriod = 1.5f;
  pmsw->ms_pbmeExpression = ptme;
  pmsbMain->mp_cStatements.Add(pmsw);

  // None of the segments was post-read before this call, so the upgraded forms checked below come
  // from the program's post-read alone.
  pmp->mdPostRead();
  const char *strUpgraded = "Macro Main ?\n{\n  If True {\n    Print \"inside\"\n  }\n  Action Open(\"Door\")\n  Wait 1.50 sec\n}\n ";
  EXPECT_STREQ(pmp->mp_msProgramSource.msrc_strSource, strUpgraded);
  // The fields are checked besides the text, to show that the tree itself changed and not just
  // what was written from it.
  EXPECT_EQ(pmsi->if_cifcClauses.Count(), 1);
  EXPECT_EQ(pmsi->if_pbmeCondition, nullptr);
  EXPECT_TRUE(pmsp->ms_strText.IsEmpty());
  EXPECT_EQ(pmsa->ms_astrInputs.Count(), 0);
  // The text reads back without errors and rebuilds unchanged.
  CMacroProgram *pmpRead = mttParse(strUpgraded);
  EXPECT_EQ(mttErrors(), std::vector<std::string>{});
  EXPECT_EQ(mttText(pmpRead), strUpgraded);
  mttDelete(pmpRead);
  // The reader's own post-read of each segment afterwards changes nothing.
  UpgradeRunPostRead(pmsi);
  UpgradeRunPostRead(pmsa);
  EXPECT_EQ(mttText(pmp), strUpgraded);
  // The statements were added to the program's block, so deleting the program is the only cleanup
  // they get here.
  mttDelete(pmp);
}

}  // namespace
