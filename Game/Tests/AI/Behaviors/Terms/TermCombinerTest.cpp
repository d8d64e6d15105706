// The combiner: AND and OR of two owned terms, its labels, its terms' order,
// copies and deletion with the action, values after reading, answers of 0
// or 1 whatever number the negation holds, and the limit on nesting.
#include "Game/Tests/AI/Behaviors/Terms/TermsSupport.h"
#include "Game/AI/Behaviors/Terms/FoeTerms.h"
#include "Game/AI/Behaviors/Terms/TermCombiner.h"
#include "Game/AI/Behaviors/BehaviorAction.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Files/Metadata/Container/MetaDataFile.h"
#include "Engine/Files/Streams/Stream.h"
#include <string>

namespace {

// Notes its evaluations in the shared text.
class CNotingTerm : public CBAValidityTerm {
public:
  std::string *nt_pstrLog = nullptr;
  char nt_chName = '?';
  BOOL nt_bTrue = FALSE;
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CBAValidityTerm>(); }
  BOOL Evaluate(const CActionSelectionData &) override {
    if (nt_pstrLog != nullptr) nt_pstrLog->push_back(nt_chName);
    return nt_bTrue;
  }
};

class TermCombinerTerms : public TermsFixture {
protected:
  // Combines two terms that live elsewhere (taken back before it goes).
  struct SBorrowed {
    CBAVTTermCombiner b_tc;
    SBorrowed(CBAValidityTerm *pvtA, CBAValidityTerm *pvtB, TermCombiner tc) {
      b_tc.tc_pTermA = pvtA;
      b_tc.tc_pTermB = pvtB;
      b_tc.vtr_tcTermCombineOperation = tc;
    }
    ~SBorrowed() { b_tc.tc_pTermA = b_tc.tc_pTermB = nullptr; }
  };
  // A chain of combiners nested that deep, each of a foe test and the next.
  static CBAValidityTerm *NewChain(INDEX ctCombiners, TermCombiner tc) {
    CBAValidityTerm *pvt = tstNewTerm<CBAVTHasFoe>();
    for (INDEX i = 0; i < ctCombiners; i++) {
      CBAVTTermCombiner *ptc = tstNewTerm<CBAVTTermCombiner>();
      ptc->vtr_tcTermCombineOperation = tc;
      ptc->tc_pTermA = tstNewTerm<CBAVTHasFoe>();
      ptc->tc_pTermB = pvt;
      pvt = ptc;
    }
    return pvt;
  }
};

TEST_F(TermCombinerTerms, BothTermsMustExistAndAreCombinedByTheOperation) {
  const struct {
    const char *strCase;
    BOOL bHasA, bHasB;
    TermCombiner tc;
    BOOL bA, bB;
    BOOL bTrue;
  } aCases[] = {
    {"and, both", TRUE, TRUE, TC_AND, TRUE, TRUE, TRUE},
    {"and, one", TRUE, TRUE, TC_AND, TRUE, FALSE, FALSE},
    {"or, one", TRUE, TRUE, TC_OR, FALSE, TRUE, TRUE},
    {"or, none", TRUE, TRUE, TC_OR, FALSE, FALSE, FALSE},
    {"unknown operation", TRUE, TRUE, (TermCombiner)2, TRUE, TRUE, FALSE},
    {"only A", TRUE, FALSE, TC_OR, TRUE, TRUE, FALSE},
    {"only B", FALSE, TRUE, TC_OR, TRUE, TRUE, FALSE},
    {"none", FALSE, FALSE, TC_OR, TRUE, TRUE, FALSE},
  };
  for (const auto &c : aCases) {
    CNotingTerm vtA, vtB;
    vtA.nt_bTrue = c.bA;
    vtB.nt_bTrue = c.bB;
    SBorrowed b(c.bHasA ? &vtA : nullptr, c.bHasB ? &vtB : nullptr, c.tc);
    EXPECT_EQ(IsTrue(b.b_tc), c.bTrue) << c.strCase;
    // Only its own negation turns it, also with a single term.
    b.b_tc.vt_bNotTrue = TRUE;
    EXPECT_EQ(IsTrue(b.b_tc), !c.bTrue) << c.strCase;
  }
  // A single term that is negated itself does not make it hold.
  CNotingTerm vtNegated;
  vtNegated.vt_bNotTrue = TRUE;
  SBorrowed b(&vtNegated, nullptr, TC_OR);
  EXPECT_FALSE(IsTrue(b.b_tc));
}

TEST_F(TermCombinerTerms, BothTermsAreEvaluatedAFirstAndNegatedByThemselves) {
  std::string strLog;
  CNotingTerm vtA, vtB;
  vtA.nt_pstrLog = vtB.nt_pstrLog = &strLog;
  vtA.nt_chName = 'A';
  vtB.nt_chName = 'B';
  vtA.nt_bTrue = TRUE;
  SBorrowed bOr(&vtA, &vtB, TC_OR);
  EXPECT_TRUE(IsTrue(bOr.b_tc));
  SBorrowed bAnd(&vtB, &vtA, TC_AND);
  EXPECT_FALSE(IsTrue(bAnd.b_tc));
  EXPECT_EQ(strLog, "ABBA");
  vtB.vt_bNotTrue = TRUE;
  EXPECT_TRUE(IsTrue(bAnd.b_tc));
}

TEST_F(TermCombinerTerms, ANegationReadAsAnyNumberAnswersOneOrZero) {
  // A damaged file may hold any number for a BOOL: 0xFC00 is one.
  CNotingTerm vtFalse, vtTrue;
  vtTrue.nt_bTrue = TRUE;
  vtFalse.vt_bNotTrue = vtTrue.vt_bNotTrue = (BOOL)0xFC00;
  EXPECT_EQ(IsTrue(vtFalse), TRUE);
  EXPECT_EQ(IsTrue(vtTrue), FALSE);
  SBorrowed bOr(&vtFalse, &vtTrue, TC_OR);
  bOr.b_tc.vt_bNotTrue = (BOOL)0xFC00;
  EXPECT_EQ(IsTrue(bOr.b_tc), FALSE);
  bOr.b_tc.vtr_tcTermCombineOperation = TC_AND;
  EXPECT_EQ(IsTrue(bOr.b_tc), TRUE);
}

TEST_F(TermCombinerTerms, TheLabelNamesTheOperation) {
  const struct {
    TermCombiner tc;
    const char *strLabel;
  } aCases[] = {{TC_AND, "AND"}, {TC_OR, "OR"}, {(TermCombiner)2, "<unknown term operator>"},
                {(TermCombiner)-1, "<unknown term operator>"}};
  for (const auto &c : aCases) {
    CBAVTTermCombiner tc;
    tc.vtr_tcTermCombineOperation = c.tc;
    EXPECT_EQ(tc.GetLabel(), CString(c.strLabel));
    EXPECT_EQ(tc.mdGetName(), CString(""));
  }
}

TEST_F(TermCombinerTerms, ACopiedActionOwnsCopiesOfTheWholeTreeAndDeletesIt) {
  GiveFoeAt(Vector3f(0, 0, 3));
  CBehaviorAction ba;
  ba.ba_pcValidityTerm = NewChain(3, TC_AND);
  static_cast<CBAVTTermCombiner *>(ba.ba_pcValidityTerm)->tc_pTermA->vt_bNotTrue = TRUE;
  CBehaviorAction baCopy(ba);
  auto *ptcCopy = dynamic_cast<CBAVTTermCombiner *>(baCopy.ba_pcValidityTerm);
  ASSERT_NE(ptcCopy, nullptr);
  auto *ptc = static_cast<CBAVTTermCombiner *>(ba.ba_pcValidityTerm);
  EXPECT_NE(ptcCopy, ptc);
  ASSERT_NE(ptcCopy->tc_pTermA, nullptr);
  ASSERT_NE(ptcCopy->tc_pTermB, nullptr);
  EXPECT_NE(ptcCopy->tc_pTermA, ptc->tc_pTermA);
  EXPECT_NE(ptcCopy->tc_pTermB, ptc->tc_pTermB);
  EXPECT_TRUE(ptcCopy->tc_pTermA->vt_bNotTrue);
  EXPECT_FALSE(ptcCopy->IsTrue(tf_asd));
  ptcCopy->tc_pTermA->vt_bNotTrue = FALSE;
  EXPECT_TRUE(ptcCopy->IsTrue(tf_asd));
  EXPECT_FALSE(ptc->IsTrue(tf_asd));
  // Both actions delete their own trees (the leak check sees the rest).
}

TEST_F(TermCombinerTerms, AReadOperationOutsideItsValuesIsAnd) {
  CBAVTTermCombiner tc;
  tc.vtr_tcTermCombineOperation = (TermCombiner)7;
  tc.tc_pTermA = tstNewTerm<CBAVTHasFoe>();
  CStream strm;
  strm.CreateMemoryStream();
  CExceptionContext ec;
  mdWriteMetaDataFile_t(ec, strm, tc.mdGetDataType(), &tc);
  ASSERT_FALSE(ec.HasException());
  strm.SetPos_t(ec, 0);
  const CMetaPointer mp = mdReadMetaDataFile_t(ec, strm);
  ASSERT_FALSE(ec.HasException());
  ASSERT_EQ(mp.mp_pdtDataType, mdTypeOf<CBAVTTermCombiner>());
  CBAVTTermCombiner *ptc = static_cast<CBAVTTermCombiner *>(static_cast<CObject *>(mp.mp_pvObject));
  EXPECT_EQ(ptc->vtr_tcTermCombineOperation, TC_AND);
  ASSERT_NE(ptc->tc_pTermA, nullptr);
  EXPECT_EQ(ptc->tc_pTermA->mdGetDataType(), mdTypeOf<CBAVTHasFoe>());
  EXPECT_EQ(ptc->tc_pTermB, nullptr);
  obDeleteObject(ptc);
}

TEST_F(TermCombinerTerms, TreesNestAtMost64CombinersDeepAndDeeperOnesAreFalseWithOneReport) {
  GiveFoeAt(Vector3f(0, 0, 3));
  const struct {
    INDEX ctCombiners;
    BOOL bNegated;
    BOOL bTrue;
    INDEX ctReports;
  } aCases[] = {
    {AI_TERM_MAX_NESTING, FALSE, TRUE, 0},
    {AI_TERM_MAX_NESTING, TRUE, FALSE, 0},
    {AI_TERM_MAX_NESTING + 1, FALSE, FALSE, 1},
    {AI_TERM_MAX_NESTING + 1, TRUE, FALSE, 1},  // negation does not turn it
    {200, FALSE, FALSE, 1},
  };
  for (const auto &c : aCases) {
    CBAValidityTerm *pvt = NewChain(c.ctCombiners, TC_AND);
    pvt->vt_bNotTrue = c.bNegated;
    dbgRearmCodeGuardSites();
    const INDEX ctBefore = dbgGetCodeGuardReportCount();
    EXPECT_EQ(pvt->IsTrue(tf_asd), c.bTrue) << c.ctCombiners;
    EXPECT_EQ(pvt->IsTrue(tf_asd), c.bTrue) << c.ctCombiners;
    EXPECT_EQ(dbgGetCodeGuardReportCount(), ctBefore + c.ctReports) << c.ctCombiners;
    // A term evaluated after a deep tree is not affected by it.
    CBAVTHasFoe vtAfter;
    EXPECT_TRUE(IsTrue(vtAfter));
    obDeleteObject(pvt);
  }
}

}  // namespace

namespace {

// What a damaged file may hold: terms linked twice, a combiner in its own
// tree, and levels that each link the next pair twice.
TEST_F(TermCombinerTerms, TermsLinkedTwiceOrInALoopAreEvaluatedBoundedlyAndDeletedOnce) {
  GiveFoeAt(Vector3f(0, 0, 3));
  CBAVTTermCombiner *ptcShared = tstNewTerm<CBAVTTermCombiner>();
  ptcShared->tc_pTermA = ptcShared->tc_pTermB = tstNewTerm<CBAVTHasFoe>();
  EXPECT_TRUE(IsTrue(*ptcShared));
  obDeleteObject(ptcShared);

  CBAVTTermCombiner *ptcLoop = tstNewTerm<CBAVTTermCombiner>();
  CBAVTTermCombiner *ptcInner = tstNewTerm<CBAVTTermCombiner>();
  ptcLoop->vtr_tcTermCombineOperation = TC_OR;
  ptcLoop->tc_pTermA = ptcInner;
  ptcLoop->tc_pTermB = tstNewTerm<CBAVTHasFoe>();
  ptcInner->tc_pTermA = ptcLoop;
  ptcInner->tc_pTermB = ptcLoop;
  dbgRearmCodeGuardSites();
  const INDEX ctBefore = dbgGetCodeGuardReportCount();
  EXPECT_FALSE(IsTrue(*ptcLoop));
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctBefore + 1);
  obDeleteObject(ptcLoop);

  // 40 levels of two combiners, each linking both of the next level: 2^40
  // evaluations unless the tree is refused.
  CBAValidityTerm *apvtLevel[2] = {tstNewTerm<CBAVTHasFoe>(), tstNewTerm<CBAVTHasFoe>()};
  for (INDEX iLevel = 0; iLevel < 40; iLevel++) {
    CBAVTTermCombiner *aptc[2] = {tstNewTerm<CBAVTTermCombiner>(), tstNewTerm<CBAVTTermCombiner>()};
    for (CBAVTTermCombiner *ptc : aptc) {
      ptc->tc_pTermA = apvtLevel[0];
      ptc->tc_pTermB = apvtLevel[1];
    }
    apvtLevel[0] = aptc[0];
    apvtLevel[1] = aptc[1];
  }
  CBAVTTermCombiner *ptcRoot = tstNewTerm<CBAVTTermCombiner>();
  ptcRoot->tc_pTermA = apvtLevel[0];
  ptcRoot->tc_pTermB = apvtLevel[1];
  ptcRoot->vt_bNotTrue = TRUE;
  dbgRearmCodeGuardSites();
  const INDEX ctBeforeWide = dbgGetCodeGuardReportCount();
  EXPECT_FALSE(IsTrue(*ptcRoot));
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctBeforeWide + 1);
  obDeleteObject(ptcRoot);
}

}  // namespace
