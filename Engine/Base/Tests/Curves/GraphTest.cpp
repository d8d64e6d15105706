/*
 * Checks the curve kinds for the values they evaluate to, for edits of their points and for
 * copying. The tests write the control point arrays and fields directly to reach a state, then
 * compare Evaluate, the y limits, the change counter or the logged text. Most curves are stack
 * objects; a clone goes into CGraphOwner, which frees it through grDeleteGraph. A CLogLines object
 * has to exist before the call whose message it is asked for. State carries on within a test, so a
 * repeat factor or stretch set early still acts on later lines.
 */
#include "Engine/Base/Curves/GraphKinds.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Declare/DeclareGlue.h"
#include <gtest/gtest.h>
#include <cmath>
#include <memory>

namespace {

// Curves of the tests live on the stack or are owned here.
struct SGraphDeleter {
  // Clones are freed by the engine's own call, not by plain delete, which is what unique_ptr would
  // use without this type.
  void operator()(CGraph *pgr) const { grDeleteGraph(pgr); }
};
typedef std::unique_ptr<CGraph, SGraphDeleter> CGraphOwner;

// Clearing comes first because a new linear curve already holds a point. The points go in unsorted
// and unchecked and draw no ID from the curve's counter.
void SetLinearPoints(CLinearGraph &lg, std::initializer_list<Vector2f> avPoints) {
  lg.lg_acpControlPoints.Clear();
  for (const Vector2f &v : avPoints) lg.lg_acpControlPoints.Push().cp_vPos = v;
}

CStaticStackArray<INDEX> Indices(std::initializer_list<INDEX> ai) {
  CStaticStackArray<INDEX> aiList;
  for (INDEX i : ai) aiList.Push(i);
  return aiList;
}

}  // namespace

TEST(Graph, StepAndRampKinds) {
  CStepGraph sg;
  // The default curve rises from 0 to 1 in five steps, and x is rounded down to its step: 0.39
  // lies between 0.2 and 0.4 and gives 0.2. Past the end the steps go on (1.2 gives 1.2), but
  // before the start the value stays 0.
  struct { FLOAT fX, fValue; } aSteps[] = {
    {0.0f, 0.0f}, {0.1f, 0.0f}, {0.2f, 0.2f}, {0.3f, 0.2f}, {0.39f, 0.2f}, {0.9f, 0.8f}, {1.0f, 1.0f},
    {1.2f, 1.2f}, {-0.1f, 0.0f},
  };
  for (const auto &c : aSteps) EXPECT_FLOAT_EQ(sg.Evaluate(c.fX), c.fValue) << c.fX;
  sg.SetStretchY(2.0f);
  sg.SetStretchX(2.0f);
  // The x stretch divides and the y stretch multiplies: 0.6 / 2 = 0.3 falls in the step worth 0.2,
  // and 0.2 * 2 = 0.4.
  EXPECT_FLOAT_EQ(sg.Evaluate(0.6f), 0.4f);

  CStepUpGraph sug;
  CStepDownGraph sdg;
  for (FLOAT fX : {-1.0f, 0.0f, 0.25f, 0.5f, 1.0f, 2.0f}) {
    const FLOAT fRamp = fX < 0 ? 0 : (fX > 1 ? 1 : fX);
    EXPECT_FLOAT_EQ(sug.Evaluate(fX), fRamp) << fX;
    EXPECT_FLOAT_EQ(sdg.Evaluate(fX), 1.0f - fRamp) << fX;
  }
  CStepUpGraph sugPoints(Vector2f(1, 10), Vector2f(3, 20));
  EXPECT_FLOAT_EQ(sugPoints.Evaluate(2.0f), 15.0f);
}

TEST(Graph, LinearEvaluationAndRepeats) {
  CLinearGraph lg;
  EXPECT_EQ(lg.Evaluate(5.0f), 0.0f);
  SetLinearPoints(lg, {{0, 0}, {1, 10}});
  // With factor 2 the curve runs twice over its x range: 0.25 is read at 0.5 and gives 5, while
  // 0.5 wraps to the start and gives 0. From the last point's x on there is no wrapping, and the
  // last value stands.
  lg.lg_fRepeatFactor = 2.0f;
  EXPECT_FLOAT_EQ(lg.Evaluate(0.25f), 5.0f);
  EXPECT_FLOAT_EQ(lg.Evaluate(0.5f), 0.0f);
  EXPECT_FLOAT_EQ(lg.Evaluate(1.0f), 10.0f);
  EXPECT_FLOAT_EQ(lg.Evaluate(7.0f), 10.0f);
  SetLinearPoints(lg, {{0, 0}, {0, 4}, {1, 4}});
  // The factor is still 2, so 0.5 wraps to x 0, where two points share one x. A segment without
  // width has no slope to divide by; the result is the middle of 0 and 4.
  EXPECT_FLOAT_EQ(lg.Evaluate(0.5f), 2.0f);
  const Vector2f avPoints[] = {{0, 1}, {2, 5}};
  CLinearGraph lgPoints(avPoints, 2);
  EXPECT_EQ(lgPoints.gr_ulFlags, 0u);
  EXPECT_FLOAT_EQ(lgPoints.Evaluate(1.0f), 3.0f);
  // Damaged curves: no points at all, or one point.
  lg.lg_acpControlPoints.Clear();
  EXPECT_EQ(lg.Evaluate(0.5f), 0.0f);
  SetLinearPoints(lg, {{3, 7}});
  EXPECT_EQ(lg.Evaluate(0.5f), 7.0f);
  // The x values run backwards, 2 then 1, which IsValid refuses.
  EXPECT_FALSE(CLinearGraph(std::initializer_list<Vector2f>({{2, 0}, {1, 1}}).begin(), 2).IsValid());
}

TEST(Graph, LinearEditing) {
  CLinearGraph lg;
  SetLinearPoints(lg, {{0, 0}, {1, 1}});
  const INDEX ctChanges = lg.gr_ctChanges;
  // ID -1 asks for the next one from the curve's counter, which goes from 0 to 1. The result is
  // the index at which the point was put in by x.
  EXPECT_EQ(lg.AddControlPoint(0.5f, 5.0f, -1), 1);
  EXPECT_EQ(lg.lg_acpControlPoints[1].cp_iID, 0);
  EXPECT_EQ(lg.gr_ctControlPointsID, 1);
  EXPECT_EQ(lg.gr_ctChanges, ctChanges + 1);
  EXPECT_EQ(lg.AddControlPoint(1.0f, 2.0f, 77), 3);  // after the point already at 1
  EXPECT_EQ(lg.lg_acpControlPoints[3].cp_iID, 77);

  SetLinearPoints(lg, {{0, 0}, {1, 1}, {2, 2}});
  // The last argument tells whether a point may pass its neighbour. With FALSE, x 3 beyond the
  // neighbour at 2 is refused and nothing changes; with TRUE the point moves but keeps index 1, so
  // the array is then out of order.
  EXPECT_FALSE(lg.SetControlPoint(1, 3.0f, 1.0f, FALSE));
  EXPECT_EQ(lg.lg_acpControlPoints[1].cp_vPos, Vector2f(1, 1));
  EXPECT_TRUE(lg.SetControlPoint(1, 3.0f, 1.0f, TRUE));
  EXPECT_EQ(lg.lg_acpControlPoints[1].cp_vPos, Vector2f(3, 1));
  EXPECT_FALSE(lg.SetControlPoint(5, 0.0f, 0.0f, TRUE));

  SetLinearPoints(lg, {{0, 0}, {1, 1}, {2, 2}});
  // Moved alone, point 1 would land at 2.5, past its neighbour at 2. Moved together by 0.5, points
  // 1 and 2 keep their order.
  EXPECT_FALSE(lg.MoveControlPoints(1.5f, 0.0f, Indices({1})));
  EXPECT_TRUE(lg.MoveControlPoints(0.5f, 1.0f, Indices({1, 2})));
  EXPECT_EQ(lg.lg_acpControlPoints[2].cp_vPos, Vector2f(2.5f, 3));
  EXPECT_EQ(lg.GetMinY(), 0.0f);
  EXPECT_EQ(lg.GetMaxY(), 3.0f);

  CLogLines ll(LL_INFO);
  // The call succeeds although one point is kept: the last listed one survives, so the curve is
  // not left empty.
  EXPECT_TRUE(lg.DeleteControlPoints(Indices({0, 1, 2})));
  EXPECT_TRUE(ll.Has("Can't delete all control points.\n"));
  ASSERT_EQ(lg.lg_acpControlPoints.Count(), 1);
  EXPECT_EQ(lg.lg_acpControlPoints[0].cp_vPos, Vector2f(2.5f, 3));
  lg.DeleteControlPoint(0);
  EXPECT_TRUE(ll.Has("Can't delete last control point. \n"));
  EXPECT_EQ(lg.lg_acpControlPoints.Count(), 1);

  // Snapping to whole x, and stretched editing stores unstretched points.
  CLinearGraph lgSnap;
  lgSnap.gr_ulFlags |= GRF_SNAPX;
  lgSnap.SetStretchY(2.0f);
  // x 2.4 snaps to 2, and y 6 is divided by the stretch of 2 and stored as 3. GetControlPoint
  // multiplies it back to 6.
  EXPECT_EQ(lgSnap.AddControlPoint(2.4f, 6.0f, -1), 1);
  EXPECT_EQ(lgSnap.lg_acpControlPoints[1].cp_vPos, Vector2f(2, 3));
  Vector2f v;
  EXPECT_TRUE(lgSnap.GetControlPoint(1, v));
  EXPECT_EQ(v, Vector2f(2, 6));
  EXPECT_FALSE(lgSnap.GetControlPoint(2, v));
}

TEST(Graph, BaseRefusals) {
  CLogLines ll(LL_INFO);
  CStepGraph sg;
  EXPECT_EQ(sg.AddControlPoint(0.5f, 1.0f, -1), -1);
  EXPECT_TRUE(ll.Has("Control point can be added only to linear type of graph.\n"));
  sg.DeleteControlPoint(0);
  EXPECT_TRUE(ll.Has("Can't delete control point\n"));
  EXPECT_FALSE(sg.DeleteControlPoints(Indices({0})));
  // That message has no line break: the line stays open until the next text
  // ends it, which the test does so that the log is left as it was found.
  EXPECT_FALSE(ll.HasPrefix("Can't delete control points."));
  conInfo("\n");
  EXPECT_TRUE(ll.Has("Can't delete control points.\n"));
  EXPECT_EQ(sg.sg_acpControlPoints.Count(), 2);
  EXPECT_TRUE(sg.SetControlPoint(1, 2.0f, 3.0f, FALSE));
  EXPECT_EQ(sg.sg_acpControlPoints[1].cp_vPos, Vector2f(2, 3));
  EXPECT_TRUE(sg.MoveControlPoints(1.0f, 0.0f, Indices({0})));
  EXPECT_EQ(sg.sg_acpControlPoints[0].cp_vPos, Vector2f(1, 0));
}

TEST(Graph, SineAndRandomKinds) {
  CSineGraph sng;
  EXPECT_NEAR(sng.Evaluate(0.0f), 0.0f, 1e-6f);
  EXPECT_NEAR(sng.Evaluate(0.25f), 1.0f, 1e-6f);
  EXPECT_NEAR(sng.Evaluate(0.75f), -1.0f, 1e-6f);
  Time tm;
  // The upper 32 bits hold whole seconds and the lower 32 the fraction, here a quarter. Whole
  // seconds are whole periods, so the result must match x 0.25 even at a large time.
  tm.value = ((SQUAD)100000 << 32) | 0x40000000;  // 100000.25 s
  EXPECT_NEAR(sng.EvaluateAtTime(tm), 1.0f, 1e-5f);

  mthInitRandomVectorTable();
  CRandomGraph rg;
  // The step's number plus rg_iRndBase picks the random value: x 0.1 is in step 0, 0.3 in step 1,
  // and base 5 turns step 0 into index 5.
  EXPECT_EQ(rg.Evaluate(0.1f), mthGetRandomFloat(0));
  EXPECT_EQ(rg.Evaluate(0.3f), mthGetRandomFloat(1));
  rg.rg_iRndBase = 5;
  EXPECT_EQ(rg.Evaluate(0.1f), mthGetRandomFloat(5));
  // NaN parameters and damaged curves give defined values.
  EXPECT_EQ(rg.Evaluate(NAN), mthGetRandomFloat((INDEX)0x80000000));
  CStepGraph sgBroken;
  sgBroken.sg_acpControlPoints.Pop();
  EXPECT_EQ(sgBroken.Evaluate(0.5f), 0.0f);
  EXPECT_EQ(sgBroken.GetMaxY(), 0.0f);
  rg.rg_acpControlPoints.Clear();
  EXPECT_EQ(rg.Evaluate(0.5f), 0.0f);
  // With no points to narrow them, the limits keep their starting values, so the minimum lies
  // above the maximum.
  EXPECT_EQ(rg.GetMinY(), 3e38f);
  EXPECT_EQ(rg.GetMaxY(), -3e38f);
  sng.sg_acpControlPoints.Pop();
  EXPECT_EQ(sng.Evaluate(0.5f), 0.0f);
  EXPECT_EQ(sng.EvaluateAtTime(tm), 0.0f);
}

TEST(Graph, CombinationsAndSingleValues) {
  CCombineGraph cg;
  // A new combining curve already has operands; they are deleted before the pointers are
  // overwritten, or they would leak.
  grDeleteGraph(cg.cg_pgrFirst);
  grDeleteGraph(cg.cg_pgrSecond);
  cg.cg_pgrFirst = grNewGraph<CValueGraph>(2.0f);
  cg.cg_pgrSecond = grNewGraph<CValueGraph>(3.0f);
  // In the order of the operation's values: minimum, maximum, product, sum and difference of 2 and
  // 3.
  const FLOAT afExpected[] = {2.0f, 3.0f, 6.0f, 5.0f, -1.0f};
  for (INDEX i = 0; i < 5; i++) {
    cg.cg_gcoOperation = (GraphCombineOperation)i;
    EXPECT_EQ(cg.Evaluate(0.0f), afExpected[i]) << i;
  }
  cg.cg_gcoOperation = GCO_MIN;
  EXPECT_STREQ(cg.mdGetName(), "Min(2.00, 3.00)");
  cg.cg_gcoOperation = GCO_SUB;
  EXPECT_STREQ(cg.mdGetName(), "2.00-3.00");
  cg.cg_gcoOperation = (GraphCombineOperation)9;
  EXPECT_EQ(cg.Evaluate(0.0f), 0.0f);
  EXPECT_STREQ(cg.mdGetName(), "");

  // A clone owns operands of its own.
  cg.cg_gcoOperation = GCO_MULTIPLY;
  CGraphOwner pgrClone(cg.Clone());
  CCombineGraph *pcgClone = dynamic_cast<CCombineGraph *>(pgrClone.get());
  ASSERT_NE(pcgClone, nullptr);
  EXPECT_NE(pcgClone->cg_pgrFirst, cg.cg_pgrFirst);
  EXPECT_EQ(pcgClone->Evaluate(0.0f), 6.0f);

  CValueGraph vg(4.0f);
  EXPECT_EQ(vg.gr_fSingleValue, 4.0f);
  vg.SetStretchY(2.0f);
  vg.gr_fSingleValue = 10.0f;
  mdDeclareBuiltinTypes();
  // Plays an edit of the field followed by its notice. The shown value 10 is divided by the
  // stretch of 2 and stored in the point as 5, so Evaluate gives 10 again.
  vg.mdPostChange(CMetaPointer(), CMetaPointer(mdTypeOf<FLOAT>(), &vg.gr_fSingleValue));
  EXPECT_EQ(vg.vg_cpControlPoint.cp_vPos.y, 5.0f);
  EXPECT_EQ(vg.Evaluate(123.0f), 10.0f);
  EXPECT_EQ(vg.gr_fSingleValue, 10.0f);
  // Without a member the edit does nothing, and so does the call through
  // the type's operation table, which names none.
  const INDEX ctChanges = vg.gr_ctChanges;
  // The address is that of a real field, but the type is null, and that counts as no member.
  vg.mdPostChange(CMetaPointer(), CMetaPointer(nullptr, &vg.gr_fSingleValue));
  EXPECT_EQ(vg.gr_ctChanges, ctChanges);
  static_assert(CDeclares_mdPostChange<CGraph>);
  mdGlue_mdPostChange<CGraph>(nullptr, static_cast<CGraph *>(&vg));
  EXPECT_EQ(vg.gr_ctChanges, ctChanges);
  // A point edited through the meta pointer of another member still counts.
  vg.mdPostChange(CMetaPointer(), CMetaPointer(mdTypeOf<FLOAT>(), &vg.gr_fStretchX));
  EXPECT_EQ(vg.gr_ctChanges, ctChanges + 1);
}

TEST(Graph, CopiesAndClones) {
  CStepGraph sg;
  sg.sg_ctSteps = 3;
  sg.SetStretchX(4.0f);
  sg.sg_acpControlPoints.SetAllocationStep(5);
  CGraphOwner pgr(sg.Clone());
  CStepGraph *psg = dynamic_cast<CStepGraph *>(pgr.get());
  ASSERT_NE(psg, nullptr);
  EXPECT_EQ(psg->sg_ctSteps, 3);
  // The inverse stretch is kept beside the stretch and has to be copied with it: 1 / 4 = 0.25.
  EXPECT_EQ(psg->gr_fInvStretchX, 0.25f);
  EXPECT_EQ(psg->sg_acpControlPoints.Count(), 2);
  EXPECT_EQ(psg->sg_acpControlPoints.sa_ctAllocationStep, 5);
  EXPECT_EQ(psg->Evaluate(2.0f), sg.Evaluate(2.0f));

  // An empty source leaves the destination empty with its step.
  CLinearGraph lgEmpty;
  lgEmpty.lg_acpControlPoints.Clear();
  CLinearGraph lg;
  lg.lg_fRepeatFactor = 3.0f;
  lgEmpty.lg_fRepeatFactor = 2.0f;
  lg.CopyFrom(lgEmpty);
  EXPECT_EQ(lg.lg_acpControlPoints.Count(), 0);
  EXPECT_EQ(lg.lg_fRepeatFactor, 2.0f);

  CRandomGraph rg;
  rg.rg_iRndBase = 9;
  CGraphOwner pgrRandom(rg.Clone());
  EXPECT_EQ(dynamic_cast<CRandomGraph *>(pgrRandom.get())->rg_iRndBase, 9);
  EXPECT_STREQ(pgrRandom->mdGetName(), "Random");
}
