// Conditions at run time: counters, every, once, and-then, time periods,
// comparisons with void values and missing operands, the logical operators'
// laziness and the object adapter.

#include "Macro/Tests/Evaluation/EvalTestSupport.h"
#include "Macro/Expressions/ExpressionInstances.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include <functional>
#include <string>

// Evaluates one and the same tree time after time, so whatever the current thread keeps for it
// carries over between letters. "FFT" therefore means that the third evaluation in a row was the
// first true one.
class BoolEval : public EvalFixture {
protected:
  // "T"/"F" per evaluation.
  static std::string Run(CBoolMacroExpression *pbme, INDEX ctTimes) {
    std::string str;
    for (INDEX i = 0; i < ctTimes; i++) str += pbme->Evaluate() ? "T" : "F";
    return str;
  }
};

namespace {

// The condition becomes part of the counter's tree, so deleting the returned segment is enough.
// The caller still has to number the tree: a counter without an identifier evaluates to false.
CCounterMacroExpression *BevCounter(INDEX ctCount, CBoolMacroExpression *pbme) {
  CCounterMacroExpression *p = macNewSegment<CCounterMacroExpression>(ctCount);
  p->me_pbmeCondition = pbme;
  return p;
}

// Serves the classes that keep their single condition in me_pbmeCondition, here every and once.
template<class T> T *BevKeyword(CBoolMacroExpression *pbme) {
  T *p = macNewSegment<T>();
  p->me_pbmeCondition = pbme;
  return p;
}

// Either side may be null, which stands for a missing operand in the tests below.
template<class T> T *BevPair(CBoolMacroExpression *pbmeLeft, CBoolMacroExpression *pbmeRight) {
  T *p = macNewSegment<T>();
  p->me_pbmeLeft = pbmeLeft;
  p->me_pbmeRight = pbmeRight;
  return p;
}

// A null period stands for a missing one.
CTimeMacroExpression *BevTime(CObjectExpression *poePeriod) {
  CTimeMacroExpression *p = macNewSegment<CTimeMacroExpression>();
  p->me_poePeriodValue = poePeriod;
  return p;
}

}  // namespace

TEST_F(BoolEval, CounterIsTrueExactlyOnItsCountAndEveryRepeatsIt) {
  SetVar("x", CVariant::FromIndex(1));
  CCounterMacroExpression *pbmeCounter = Numbered(BevCounter(3, evtFlag("x")));
  // The condition holds at each of the five evaluations, so the count runs from 1 to 5 and equals
  // 3 only at the third. Going past the count does not make the counter true again.
  EXPECT_EQ(Run(pbmeCounter, 5), "FFTFF");
  // Only the times the condition holds count.
  pbmeCounter->Reset();
  SetVar("x", CVariant::FromIndex(0));
  EXPECT_EQ(Run(pbmeCounter, 3), "FFF");
  SetVar("x", CVariant::FromIndex(1));
  // The three false evaluations before left the count at 0, so the third true one reaches 3. Had
  // they counted, this run would start at 4 and give "FFF".
  EXPECT_EQ(Run(pbmeCounter, 3), "FFT");

  // The counter alone would be true only at the third evaluation. The repeats at 6 and 9 need it
  // to start again after each success.
  CEveryMacroExpression *pbmeEvery = Numbered(BevKeyword<CEveryMacroExpression>(BevCounter(3, evtFlag("x"))));
  EXPECT_EQ(Run(pbmeEvery, 9), "FFTFFTFFT");

  // The first evaluation that holds already brings the count to 1, past 0, so a count of 0 is
  // never met.
  CCounterMacroExpression *pbmeZero = Numbered(BevCounter(0, evtFlag("x")));
  EXPECT_EQ(Run(pbmeZero, 6), "FFFFFF");

  macDeleteSegment(pbmeCounter);
  macDeleteSegment(pbmeEvery);
  macDeleteSegment(pbmeZero);
}

TEST_F(BoolEval, CountersOfTwoThreadsCountApart) {
  SetVar("x", CVariant::FromIndex(1));
  CCounterMacroExpression *pbme = Numbered(BevCounter(2, evtFlag("x")));
  // Leaves this thread's count at 1, halfway to 2, before the other thread uses the same tree.
  EXPECT_EQ(Run(pbme, 1), "F");
  CMacroThread *pmtOther = NewThread();
  {
    // Saves the context, and the end of the block restores it, so the last evaluation below runs
    // in the first thread again.
    CMacroContextSwitch mcs;
    mcs.SwitchToThread(pmtOther);
    // SetVar writes to the current thread, so the x set above belongs to the first thread and the
    // other one needs its own.
    SetVar("x", CVariant::FromIndex(1));
    // Both threads evaluate one tree under one identifier, but the count is kept per thread: the
    // other thread starts at 0 and reaches 2 at its second evaluation.
    EXPECT_EQ(Run(pbme, 2), "FT");
  }
  // The first thread goes on from 1 to 2. A shared count would stand at 4 here and give "F".
  EXPECT_EQ(Run(pbme, 1), "T");
  macDeleteSegment(pbme);
}

TEST_F(BoolEval, TimeBecomesTrueOnceAfterAFloatPeriod) {
  // The time has to be set before the first evaluation, since that one fixes the deadline: 10 +
  // 2.5 = 12.5.
  SetTime(10.0);
  CTimeMacroExpression *pbme = Numbered(BevTime(evtFloat(2.5f)));
  EXPECT_FALSE(pbme->Evaluate());  // the period starts now
  SetTime(12.5);
  EXPECT_FALSE(pbme->Evaluate());  // at the deadline itself the period has not passed
  SetTime(12.51);
  EXPECT_TRUE(pbme->Evaluate());
  SetTime(20.0);
  EXPECT_FALSE(pbme->Evaluate());  // once per instance
  // A reset starts the period again from the time of the next evaluation.
  pbme->Reset();
  // This evaluation at 20 starts the new period, so the deadline is 22.5: 22.4 is still too early
  // and 22.6 is past it.
  EXPECT_FALSE(pbme->Evaluate());
  SetTime(22.4);
  EXPECT_FALSE(pbme->Evaluate());
  SetTime(22.6);
  EXPECT_TRUE(pbme->Evaluate());

  // An integer period never passes; nor does a missing one.
  SetVar("p", CVariant::FromIndex(3));
  CTimeMacroExpression *pbmeInteger = Numbered(BevTime(evtVar("p")));
  CTimeMacroExpression *pbmeMissing = Numbered(BevTime(nullptr));
  // The first evaluation can at most start a period, so both conditions are evaluated again at
  // 1000, far beyond a period of 3.
  EXPECT_FALSE(pbmeInteger->Evaluate());
  EXPECT_FALSE(pbmeMissing->Evaluate());
  SetTime(1000.0);
  EXPECT_FALSE(pbmeInteger->Evaluate());
  EXPECT_FALSE(pbmeMissing->Evaluate());
  // The condition with a missing period gives up before it makes an instance, while the integer
  // one makes its instance and stays false.
  EXPECT_EQ(m_pmt->mt_ceiExpressions.Count(), 2);  // the float one and the integer one

  macDeleteSegment(pbme);
  macDeleteSegment(pbmeInteger);
  macDeleteSegment(pbmeMissing);
}

TEST_F(BoolEval, ComparisonsWithVoidMissingAndNumbers) {
  // One row per operator. The bools are the expected results for void against 1, 1 against void, 1
  // against 2, 2 against 1, and integer 1 against float 1.
  struct SCase {
    const char *strOperator;
    // A factory rather than a segment, because each evaluation deletes the tree it used.
    std::function<CBinaryBoolMacroExpression *()> pfNew;
    bool bVoidLeft, bVoidRight, bOneTwo, bTwoOne, bOneOne;
  };
  // In all five columns "!=" is the opposite of "==", "<=" of ">" and ">=" of "<". That is why
  // "<=" and ">=" are true against a void value although nothing is ordered there.
  const SCase acs[] = {
    {"==", [] { return macNewSegment<CIsEqualBoolExpression>(); }, false, false, false, false, true},
    {"!=", [] { return macNewSegment<CNotEqualBoolExpression>(); }, true, true, true, true, false},
    {"<", [] { return macNewSegment<CIsLessThanBoolExpression>(); }, false, false, true, false, false},
    {"<=", [] { return macNewSegment<CIsLessOrEqualThanBoolExpression>(); }, true, true, true, false, true},
    {">", [] { return macNewSegment<CIsGreaterThanBoolExpression>(); }, false, false, false, true, false},
    {">=", [] { return macNewSegment<CIsGreaterOrEqualThanBoolExpression>(); }, true, true, false, true, true},
  };
  // Takes over both operands: they are put into the new comparison and deleted with it, so callers
  // pass freshly built ones. The comparisons are not numbered, as they keep nothing between
  // evaluations.
  auto Evaluate = [](const SCase &cs, CObjectExpression *poeA, CObjectExpression *poeB) {
    CBinaryBoolMacroExpression *pbme = cs.pfNew();
    pbme->ms_poeOperandA = poeA;
    pbme->ms_poeOperandB = poeB;
    const bool b = pbme->Evaluate() != FALSE;
    macDeleteSegment(pbme);
    return b;
  };
  for (const SCase &cs : acs) {
    SCOPED_TRACE(cs.strOperator);
    // No variable named "unset" is ever set, so reading it gives a void value. The operand itself
    // exists, which sets this case apart from the null operands below.
    EXPECT_EQ(Evaluate(cs, evtVar("unset"), evtInt(1)), cs.bVoidLeft);
    EXPECT_EQ(Evaluate(cs, evtInt(1), evtVar("unset")), cs.bVoidRight);
    EXPECT_EQ(Evaluate(cs, evtInt(1), evtInt(2)), cs.bOneTwo);
    EXPECT_EQ(Evaluate(cs, evtInt(2), evtInt(1)), cs.bTwoOne);
    EXPECT_EQ(Evaluate(cs, evtInt(1), evtFloat(1.0f)), cs.bOneOne);
    // A missing operand makes every comparison false, "!=" too.
    EXPECT_FALSE(Evaluate(cs, nullptr, evtInt(1)));
    EXPECT_FALSE(Evaluate(cs, evtInt(1), nullptr));
  }
}

TEST_F(BoolEval, ObjectCompareAndDifferStoreBothOperandsAndCompare) {
  CObjectCompareBoolExpression *pbmeCompare = macNewSegment<CObjectCompareBoolExpression>();
  CObjectDifferBoolExpression *pbmeDiffer = macNewSegment<CObjectDifferBoolExpression>();
  // Without operands both are false, so differ is not simply the negation of compare.
  EXPECT_FALSE(pbmeCompare->Evaluate());
  EXPECT_FALSE(pbmeDiffer->Evaluate());
  pbmeCompare->SetOperandA(evtInt(4));
  pbmeCompare->SetOperandB(evtInt(4));
  pbmeDiffer->SetOperandA(evtInt(4));
  // An integer against a void value counts as different, so the differ expression is true below.
  pbmeDiffer->SetOperandB(evtVar("unset"));
  ASSERT_NE(pbmeCompare->ms_poeOperandA, nullptr);
  EXPECT_TRUE(pbmeCompare->Evaluate());
  EXPECT_TRUE(pbmeDiffer->Evaluate());
  macDeleteSegment(pbmeCompare);
  macDeleteSegment(pbmeDiffer);
}

TEST_F(BoolEval, LogicalOperatorsLeaveTheRightSideAloneWhenDecided) {
  // And: a false or missing left side; or: a true left side.
  CAndBoolMacroExpression *pbmeAnd = BevPair<CAndBoolMacroExpression>(macNewSegment<CFalseMacroExpression>(), evtMarks("a"));
  CAndBoolMacroExpression *pbmeAndMissing = BevPair<CAndBoolMacroExpression>(nullptr, evtMarks("b"));
  COrBoolMacroExpression *pbmeOr = BevPair<COrBoolMacroExpression>(macNewSegment<CTrueMacroExpression>(), evtMarks("c"));
  // A missing left side does not decide an or, so the right side runs, sets d and makes the result
  // true. For the and above, a missing left side decides like a false one.
  COrBoolMacroExpression *pbmeOrMissing = BevPair<COrBoolMacroExpression>(nullptr, evtMarks("d"));
  EXPECT_FALSE(pbmeAnd->Evaluate());
  EXPECT_FALSE(pbmeAndMissing->Evaluate());
  EXPECT_TRUE(pbmeOr->Evaluate());
  EXPECT_TRUE(pbmeOrMissing->Evaluate());
  EXPECT_FALSE(GetVar("a").HasValue());
  EXPECT_FALSE(GetVar("b").HasValue());
  EXPECT_FALSE(GetVar("c").HasValue());
  EXPECT_TRUE(GetVar("d").HasValue());

  // "Not ?" is false; Not of a value negates it.
  CNotBoolMacroExpression *pbmeNotMissing = macNewSegment<CNotBoolMacroExpression>();
  CNotBoolMacroExpression *pbmeNot = macNewSegment<CNotBoolMacroExpression>();
  pbmeNot->me_pbmeOperand = macNewSegment<CFalseMacroExpression>();
  EXPECT_FALSE(pbmeNotMissing->Evaluate());
  EXPECT_TRUE(pbmeNot->Evaluate());

  // The segments are of different classes, so the list is typed by their common base to let one
  // loop delete them.
  for (CBoolMacroExpression *pbme : std::initializer_list<CBoolMacroExpression *>{
         pbmeAnd, pbmeAndMissing, pbmeOr, pbmeOrMissing, pbmeNotMissing, pbmeNot}) {
    macDeleteSegment(pbme);
  }
}

TEST_F(BoolEval, AndThenLatchesItsLeftSideAndOnceFiresOnce) {
  // Has to be numbered, because the latch is kept between evaluations.
  CAndThenBoolMacroExpression *pbme = Numbered(BevPair<CAndThenBoolMacroExpression>(evtFlag("l"), evtFlag("r")));
  // The steps share one instance and depend on their order: the third is true only because the
  // second latched the left side. The first and third have the same inputs, 0 and 1, but different
  // results.
  struct SStep { INDEX iLeft, iRight; bool bResult; };
  const SStep ass[] = {
    {0, 1, false},  // the right side alone is not enough before the left
    {1, 0, false},  // the left side is latched
    {0, 1, true},   // now the right side alone decides
    {0, 1, true},
    {0, 0, false},
  };
  for (const SStep &s : ass) {
    SetVar("l", CVariant::FromIndex(s.iLeft));
    SetVar("r", CVariant::FromIndex(s.iRight));
    EXPECT_EQ(pbme->Evaluate() != FALSE, s.bResult) << s.iLeft << s.iRight;
  }

  SetVar("x", CVariant::FromIndex(0));
  COnceMacroExpression *pbmeOnce = Numbered(BevKeyword<COnceMacroExpression>(evtFlag("x")));
  // Evaluations that are false do not use up the once: x is 0 twice here, and the first evaluation
  // with x at 1 is still true.
  EXPECT_EQ(Run(pbmeOnce, 2), "FF");
  SetVar("x", CVariant::FromIndex(1));
  EXPECT_EQ(Run(pbmeOnce, 3), "TFF");
  pbmeOnce->Reset();
  // The reset forgets that the condition has fired, so it fires one more time.
  EXPECT_EQ(Run(pbmeOnce, 2), "TF");

  macDeleteSegment(pbme);
  macDeleteSegment(pbmeOnce);
}

TEST_F(BoolEval, ObjectAdapterIsTrueOnlyForNonZeroIntegers) {
  // The trees are built together with the table, and each is deleted with the adapter it is put
  // into, so an entry can be used only once.
  struct SCase { CObjectExpression *poe; bool bResult; };
  // The kind of the value decides before its size: -1 is true, but the float 1.0 and the string
  // "1" are false, as neither is converted to an integer.
  const SCase acs[] = {
    {evtInt(5), true}, {evtInt(-1), true}, {evtInt(0), false},
    {evtFloat(1.0f), false}, {evtString("1"), false}, {evtVar("unset"), false}, {nullptr, false},
  };
  for (INDEX i = 0; i < (INDEX)std::size(acs); i++) {
    CObjectAdapterBoolExpression *pbme = macNewSegment<CObjectAdapterBoolExpression>();
    pbme->me_poeObject = acs[i].poe;
    EXPECT_EQ(pbme->Evaluate() != FALSE, acs[i].bResult) << "case " << i;
    macDeleteSegment(pbme);
  }
}

TEST_F(BoolEval, StatefulConditionWithoutIdentifierOrThreadIsFalse) {
  SetVar("x", CVariant::FromIndex(1));
  // Its identifier is still -1, and state kept between evaluations is filed under the identifier,
  // so there is nowhere to count.
  CCounterMacroExpression *pbme = BevCounter(1, evtFlag("x"));  // not numbered
  EXPECT_FALSE(pbme->Evaluate());
  Numbered(pbme);
  {
    CMacroContextSwitch mcs;
    // Clears the current thread for this block only. The tree is numbered by now, but there is no
    // thread to hold its count.
    macGetContext().mc_hmtThread = Handle<CMacroThread>();
    EXPECT_FALSE(pbme->Evaluate());
  }
  // Also proves that the two false evaluations counted nothing: with a count of 1, a single
  // counted one before would make this the second and so false.
  EXPECT_TRUE(pbme->Evaluate());
  macDeleteSegment(pbme);
}

// An expression whose instance class is no instance class.
class CBevOddExpression : public CBoolMacroExpression {
public:
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CBevOddExpression>(); }
};
// The name matters: the instance class is looked up as the expression's class name followed by
// "Instance". This one is found, but it derives from CObject instead of the instance base and is
// refused.
class CBevOddExpressionInstance : public CObject {
public:
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CBevOddExpressionInstance>(); }
};

namespace {
constexpr SDeclRecord _adrBevOdd[] = {
  mdStruct<CBevOddExpression>("CBevOddExpression").Base("CBoolMacroExpression"),
  mdStruct<CBevOddExpressionInstance>("CBevOddExpressionInstance").Base("CObject"),
};
// The block name has to match the one passed to rttDeclareCore in the test below.
MD_DECLARE_BLOCK("BoolEvalTest", "Odd", _adrBevOdd);
}  // namespace

TEST_F(BoolEval, InstancesThatCannotBeMadeOrAreOfAnotherClass) {
  rttDeclareCore("BoolEvalTest");
  CLogLines ll(LL_WARNING);
  // Starts as TRUE so that the check below proves a failed creation writes FALSE.
  BOOL bCreated = TRUE;
  // The every condition has no instance class of its own, so the lookup by name fails. This is the
  // first of the two warnings expected below.
  CEveryMacroExpression *pbmeEvery = Numbered(macNewSegment<CEveryMacroExpression>());
  EXPECT_EQ(macCreateExpressionInstance(pbmeEvery, bCreated), nullptr);
  EXPECT_FALSE(bCreated);
  CBevOddExpression *pbmeOdd = Numbered(macNewSegment<CBevOddExpression>());
  EXPECT_EQ(macCreateExpressionInstance(pbmeOdd, bCreated), nullptr);
  EXPECT_EQ(ll.Lines(), (std::vector<std::string>{
    "Can't find data type for expression instance class: CEveryMacroExpressionInstance.\n",
    "Can't create macro expressison instance of class CBevOddExpressionInstance.\n"}));
  // Neither failure may leave a half-made instance in the thread's list.
  EXPECT_EQ(m_pmt->mt_ceiExpressions.Count(), 0);

  // Stored data may hold an instance of another class under the identifier.
  SetVar("x", CVariant::FromIndex(1));
  CCounterMacroExpression *pbmeCounter = Numbered(BevCounter(1, evtFlag("x")));
  COnceMacroExpressionInstance *pmeiOther = new (mdTypeOf<COnceMacroExpressionInstance>()) COnceMacroExpressionInstance;
  // Files a once instance under the counter's identifier, so that the counter finds it when it
  // looks for its own state.
  pmeiOther->mei_iID = pbmeCounter->mcs_iID;
  m_pmt->mt_ceiExpressions.Add(pmeiOther);
  // The counter refuses the foreign instance by its class and does not make one of its own beside
  // it. With a count of 1 it would otherwise be true at once.
  EXPECT_FALSE(pbmeCounter->Evaluate());
  EXPECT_EQ(pmeiOther->mei_bHasOccured, 0);
  // Released, the next evaluation makes the right one.
  pbmeCounter->Reset();
  EXPECT_TRUE(pbmeCounter->Evaluate());

  macDeleteSegment(pbmeEvery);
  macDeleteSegment(pbmeOdd);
  macDeleteSegment(pbmeCounter);
}
