// Values at run time: assignment and reading of thread and interpreter
// variables, arithmetic with its void results, calls on values that are
// not one object, and what literal arguments turn into.

#include "Macro/Tests/Evaluation/EvalTestSupport.h"
#include "Macro/Runtime/MacroVariableInstance.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Reflection/Variant/VariantImp.h"
#include <functional>

class ObjectEval : public EvalFixture {
protected:
  // Consumes the tree: the value is kept in vnt before the segments are deleted, so callers pass a
  // fresh tree and must not use it afterwards.
  static CVariant Value(CObjectExpression *poe) {
    const CVariant vnt = macEvaluateObject(poe);
    macDeleteSegment(poe);
    return vnt;
  }
};

namespace {

// A null operand is allowed and stands for a missing one.
template<class T> CObjectExpression *OevBinary(CObjectExpression *poeA, CObjectExpression *poeB) {
  T *p = macNewSegment<T>();
  p->ms_poeOperandA = poeA;
  p->ms_poeOperandB = poeB;
  return p;
}

CObjectExpression *OevAssign(const char *strName, CObjectExpression *poeValue) {
  CAssignmentObjectExpression *p = macNewSegment<CAssignmentObjectExpression>(IDENT(strName));
  p->me_poeValue = poeValue;
  return p;
}

}  // namespace

TEST_F(ObjectEval, AssignmentPrefersTheInterpretersVariableAndReadingTheThreads) {
  m_pmii->SetVariable(IDENT("g"), CVariant::FromIndex(1));
  CMacroVariableInstance *pmvi = macNewSegment<CMacroVariableInstance>();
  pmvi->mvi_idName = IDENT("g");
  pmvi->mvi_vntValue = CVariant::FromIndex(2);
  // Added straight to the thread's list, so that g exists twice: 1 in the interpreter and 2 in the
  // thread.
  m_pmt->mt_cVariables.Add(pmvi);

  EXPECT_EQ(GetVariantInt(Value(OevAssign("g", evtInt(7)))), 7);
  // The assignment changed the interpreter's g from 1 to 7 and left the thread's own alone, so the
  // read below still gives 2.
  EXPECT_EQ(GetVariantInt(m_pmii->GetVariable(IDENT("g"))), 7);
  EXPECT_EQ(GetVariantInt(Value(evtVar("g"))), 2);

  // A name the interpreter lacks becomes the thread's own.
  EXPECT_EQ(GetVariantInt(Value(OevAssign("t", evtInt(3)))), 3);
  EXPECT_FALSE(m_pmii->HasVariable(IDENT("t")));
  EXPECT_EQ(GetVariantInt(Value(evtVar("t"))), 3);

  // Without a name or a value nothing is assigned.
  EXPECT_FALSE(Value(OevAssign("", evtInt(3))).HasValue());
  EXPECT_FALSE(Value(OevAssign("u", nullptr)).HasValue());
  // The failed assignment above did not leave a value behind under u.
  EXPECT_FALSE(Value(evtVar("u")).HasValue());
}

TEST_F(ObjectEval, ArithmeticFollowsTheVariantsAndGivesVoidWithoutAResult) {
  // Two integers divide to a whole number: 7 / 2 gives 3, and the result stays an integer.
  const CVariant vntQuotient = Value(OevBinary<CDivideObjectExpression>(evtInt(7), evtInt(2)));
  EXPECT_TRUE(vntQuotient.IsIndex());
  EXPECT_EQ(GetVariantInt(vntQuotient), 3);
  // One float operand makes the result a float. 1.5 has an exact binary form, so the test can
  // compare it without a tolerance.
  const CVariant vntSum = Value(OevBinary<CAddObjectExpression>(evtInt(1), evtFloat(0.5f)));
  EXPECT_TRUE(mdIsVariantKind<CVariantImpFLOAT>(vntSum.vnt_pviVariantImp));
  EXPECT_EQ(vntSum.GetFLOAT(), 1.5f);
  EXPECT_EQ(GetVariantInt(Value(OevBinary<CSubstractObjectExpression>(evtInt(1), evtInt(4)))), -3);
  EXPECT_EQ(GetVariantInt(Value(OevBinary<CMultiplyObjectExpression>(evtInt(6), evtInt(7)))), 42);
  CNegObjectExpression *poeNeg = macNewSegment<CNegObjectExpression>();
  poeNeg->ms_poeOperand = evtInt(5);
  EXPECT_EQ(GetVariantInt(Value(poeNeg)), -5);

  // Factories again, since Value deletes the tree it evaluates. The cases are a division by zero,
  // a missing operand, a void operand, and a negation without an operand.
  const std::function<CObjectExpression *()> apfVoid[] = {
    [] { return OevBinary<CDivideObjectExpression>(evtInt(7), evtInt(0)); },  // never traps
    [] { return OevBinary<CAddObjectExpression>(evtInt(1), nullptr); },
    [] { return OevBinary<CMultiplyObjectExpression>(evtVar("unset"), evtInt(2)); },
    [] { return macNewSegment<CNegObjectExpression>(); },
  };
  for (const auto &pf : apfVoid) EXPECT_FALSE(Value(pf()).HasValue());
}

TEST_F(ObjectEval, ConstantsThisAndNull) {
  m_pmt->mt_vntThis = CVariant::FromString("me");
  EXPECT_EQ(Value(macNewSegment<CThisObjectExpression>()).GetString(), CString("me"));
  EXPECT_EQ(Value(evtString("s")).GetString(), CString("s"));
  // The null constant gives a handle without an object, which is a value and not the same as void.
  const CVariant vntNull = Value(macNewSegment<CNullObjectExpression>());
  ASSERT_TRUE(vntNull.IsHandle());
  EXPECT_EQ(vntNull.GetMetaHandle(), CMetaHandle());
}

TEST_F(ObjectEval, CallsNeedOneObjectOrNoneAndAName) {
  CLogLines ll(LL_WARNING);
  CStaticStackArray<CMetaHandle> amh;
  // The group holds a single, valid object, so the refusal below comes from its being a group and
  // not from its content.
  amh.Push(CMetaHandle(m_pmt, mdTypeOf<CMacroThread>()));
  SetVar("group", CVariant::FromMetaHandleArray(amh));
  CFunctionObjectExpression *poeOnGroup = macNewSegment<CFunctionObjectExpression>();
  poeOnGroup->foe_poeObject = evtVar("group");
  poeOnGroup->foe_idFunction = IDENT("GetMembersCount");
  EXPECT_FALSE(Value(poeOnGroup).HasValue());
  EXPECT_TRUE(ll.Has("Object expression evaluation called on non object value or or non single object value.\n"));

  // No name: nothing is called, nothing is logged.
  ll.Take();
  // Has neither an object nor a name. The missing object is no obstacle, as the next call shows;
  // the missing name ends it silently.
  CFunctionObjectExpression *poeNameless = macNewSegment<CFunctionObjectExpression>();
  EXPECT_FALSE(Value(poeNameless).HasValue());
  EXPECT_TRUE(ll.Lines().empty());

  // An unknown function is logged and gives void; the macro goes on.
  CFunctionObjectExpression *poeUnknown = macNewSegment<CFunctionObjectExpression>();
  poeUnknown->foe_idFunction = IDENT("NoSuchMacroFunction");
  EXPECT_FALSE(Value(poeUnknown).HasValue());
  // One warning exactly, so the failed call is not reported twice.
  EXPECT_EQ(ll.Lines().size(), 1u);
}

TEST_F(ObjectEval, ArgumentsTurnIntoTheirValues) {
  m_pmt->mt_vntThis = CVariant::FromIndex(99);
  SetVar("v", CVariant::FromString("value"));
  // Evaluates a literal argument into a variant that already holds a value, then deletes the
  // argument. An argument that wrote nothing would show up as -123.
  auto Arg = [](CMacroVariant *pmv) {
    CVariant vnt = CVariant::FromIndex(-123);  // overwritten by every argument
    pmv->Evaluate(vnt);
    macDeleteSegment(pmv);
    return vnt;
  };
  EXPECT_FALSE(Arg(macNewSegment<CMacroVariant>()).HasValue());
  const CVariant vntTrue = Arg(macNewSegment<CMacroVariantBOOL>(TRUE));
  // There is no boolean variant here: TRUE arrives as the integer 1 and FALSE as 0.
  EXPECT_TRUE(vntTrue.IsIndex());
  EXPECT_EQ(GetVariantInt(vntTrue), 1);
  EXPECT_EQ(GetVariantInt(Arg(macNewSegment<CMacroVariantBOOL>(FALSE))), 0);
  EXPECT_EQ(GetVariantInt(Arg(macNewSegment<CMacroVariantInteger>(-4))), -4);
  EXPECT_EQ(Arg(macNewSegment<CMacroVariantFloat>(2.5f)).GetFLOAT(), 2.5f);
  // The string is handed over as stored, with the quote inside it unchanged.
  EXPECT_EQ(Arg(macNewSegment<CMacroVariantString>("a\"b")).GetString(), CString("a\"b"));
  // Takes the value from the current thread's mt_vntThis, set to 99 above.
  EXPECT_EQ(GetVariantInt(Arg(macNewSegment<CMacroVariantThis>())), 99);
  EXPECT_EQ(Arg(macNewSegment<CMacroVariantVar>("v")).GetString(), CString("value"));
  EXPECT_FALSE(Arg(macNewSegment<CMacroVariantVar>("unset")).HasValue());
  // NULL as an argument is a handle typed "void*" without an object.
  const CVariant vntNull = Arg(macNewSegment<CMacroVariantNull>());
  ASSERT_TRUE(vntNull.IsHandle());
  EXPECT_EQ(vntNull.GetMetaHandle().mh_ulHandle, 0u);
  // The handle keeps its type even without an object, so it differs from the untyped empty handle
  // that the null expression gives.
  EXPECT_EQ(vntNull.GetMetaHandle().mh_pdtDataType, mdFindDataTypeByName("void*"));
}
