// Curves and guarded integers written to a binary metadata stream and read
// back: the read curve evaluates as the written one, the guarded integers
// verify.

#include "Engine/Reflection/Tests/Values/ValueStreamSupport.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include "Engine/Reflection/Declare/DeclareGlobal.h"
#include "ScriptLua/GenericArgStack.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include "Engine/Reflection/Types/DataTypeFunctions.h"
#include "Engine/Base/Curves/GraphKinds.h"
#include "Engine/Base/Sync/SyncedInteger.h"
#include <gtest/gtest.h>

namespace {

// Writes the value, reads it into the target through the current reader and
// runs the after-reading operation as loading does.
template<class T> void RoundTrip(const T &tSource, T &tTarget) {
  CDataType *pdt = mdTypeOf<T>();
  ASSERT_NE(pdt, nullptr);
  CExceptionContext ec;
  vst::CWriter wr;
  wr.Write(ec, pdt, const_cast<T *>(&tSource));
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  vst::CReader rd(wr.All());
  rd.Open(ec);
  rd.Read(ec, pdt, &tTarget, pdt);
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  EXPECT_TRUE(rd.AtEnd());
  mdApplyOperation(DTO_POSTREAD, pdt, &tTarget, DTOB_POSTREAD, 0);
}

}  // namespace

TEST(ValueStreamCurves, ACurveReadBackEvaluatesTheSame) {
  rttDeclareCore();
  const Vector2f av[] = {Vector2f(0, 0), Vector2f(0.25f, 8), Vector2f(1, 10)};
  CLinearGraph lg(av, 3);
  lg.lg_fRepeatFactor = 2.0f;
  lg.SetStretchX(2.0f);
  lg.SetStretchY(0.5f);
  CLinearGraph lgRead(nullptr, 0);
  RoundTrip(lg, lgRead);
  ASSERT_EQ(lgRead.GetControlPointCount(), 3);
  EXPECT_EQ(lgRead.lg_fRepeatFactor, 2.0f);
  EXPECT_EQ(lgRead.gr_fInvStretchX, 0.5f);
  for (FLOAT fX : {-1.0f, 0.0f, 0.1f, 0.3f, 0.5f, 0.9f, 1.0f, 1.7f, 2.0f, 3.0f}) {
    EXPECT_EQ(lgRead.Evaluate(fX), lg.Evaluate(fX)) << fX;
  }

  CStepGraph sg;
  sg.sg_ctSteps = 3;
  sg.SetControlPoint(1, 1.0f, 2.0f, FALSE);
  CStepGraph sgRead;
  RoundTrip(sg, sgRead);
  EXPECT_EQ(sgRead.sg_ctSteps, 3);
  for (FLOAT fX : {0.0f, 0.2f, 0.5f, 0.99f, 1.0f, 1.5f}) EXPECT_EQ(sgRead.Evaluate(fX), sg.Evaluate(fX)) << fX;

  // After an edit through the type's operation table, which names no member,
  // the curve is unchanged.
  const INDEX ctChanges = lgRead.gr_ctChanges;
  mdApplyOperation(DTO_POSTCHANGE, mdTypeOf<CLinearGraph>(), &lgRead, DTOB_POSTCHANGE, 0);
  EXPECT_EQ(lgRead.gr_ctChanges, ctChanges);
}

TEST(ValueStreamCurves, GuardedIntegersReadBackVerify) {
  rttDeclareCore();
  const ULONG ulTampered = syn_ulTampered.load();
  const CSyncedSLONG ss(-123456);
  CSyncedSLONG ssRead;
  RoundTrip(ss, ssRead);
  EXPECT_TRUE(ssRead.Check());
  EXPECT_EQ(ssRead.Get(), -123456);

  const CSyncedSQUAD sq(-0x123456789ALL);
  CSyncedSQUAD sqRead;
  RoundTrip(sq, sqRead);
  EXPECT_TRUE(sqRead.Check());
  EXPECT_EQ(sqRead.Get(), -0x123456789ALL);
  EXPECT_EQ(syn_ulTampered.load(), ulTampered);
}

// The curve's post-change is a reflected method: its thunk, found by name,
// takes the edited member as a meta pointer.
TEST(ValueStreamCurves, PostChangeThunkTakesTheEditedMember) {
  rttDeclareCore();
  CValueGraph vg(4.0f);
  vg.SetStretchY(2.0f);
  vg.gr_fSingleValue = 10.0f;
  CDeclaredGlobal *pdg = mdFindGlobal("CGraph::mdPostChange");
  ASSERT_NE(pdg, nullptr);
  CGenericArgStack as;
  as.PushPointer(CMetaPointer(mdTypeOf<CValueGraph>(), &vg));
  as.PushPointer(CMetaPointer(mdTypeOf<CValueGraph>(), &vg));
  as.PushPointer(CMetaPointer(mdTypeOf<FLOAT>(), &vg.gr_fSingleValue));
  pdg->GetThunk()(as);
  EXPECT_EQ(vg.vg_cpControlPoint.cp_vPos.y, 5.0f);
  EXPECT_EQ(vg.Evaluate(0.0f), 10.0f);
}
