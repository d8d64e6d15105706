// Graph holders: a single value until a curve is set; the curve owned,
// cloned by copies and deleted with the holder.
#include "Engine/Base/Curves/GraphHolder.h"
#include "Engine/Base/Curves/GraphKinds.h"
#include <gtest/gtest.h>
#include <cmath>

namespace {

CLinearGraph *NewRamp(std::initializer_list<Vector2f> avPoints) {
  CLinearGraph *plg = grNewGraph<CLinearGraph>();
  plg->lg_acpControlPoints.Clear();
  for (const Vector2f &v : avPoints) plg->lg_acpControlPoints.Push().cp_vPos = v;
  return plg;
}

}  // namespace

TEST(GraphHolder, TheValueStandsUntilACurveIsSetThenTheCurveAnswers) {
  CGraphHolder gh(1.5f);
  EXPECT_EQ(gh.GetValueAt(0.3f), 1.5f);
  EXPECT_EQ(gh.GetMaxValue(), 1.5f);
  EXPECT_TRUE(gh.IsConstant());
  gh.SetGraph(NewRamp({{0, 0}, {1, 10}}));
  EXPECT_FLOAT_EQ(gh.GetValueAt(0.3f), 3.0f);
  EXPECT_FLOAT_EQ(gh.GetMaxValue(), 10.0f);
  EXPECT_FALSE(gh.IsConstant());
  // Points of one value: constant; a single-value curve too.
  gh.SetGraph(NewRamp({{0, 4}, {1, 4}}));
  EXPECT_TRUE(gh.IsConstant());
  gh.SetGraph(grNewGraph<CValueGraph>(7.0f));
  EXPECT_TRUE(gh.IsConstant());
  EXPECT_EQ(gh.GetValueAt(0.9f), 7.0f);
  gh.DeleteGraph();
  EXPECT_EQ(gh.gh_pgrGraph, nullptr);
  EXPECT_EQ(gh.GetValueAt(0.9f), 1.5f);
}

TEST(GraphHolder, CopiesOwnCurvesOfTheirOwn) {
  CGraphHolder gh;
  gh.SetGraph(NewRamp({{0, 0}, {1, 10}}));
  CGraphHolder ghCopy(gh);
  ASSERT_NE(ghCopy.gh_pgrGraph, nullptr);
  EXPECT_NE(ghCopy.gh_pgrGraph, gh.gh_pgrGraph);
  EXPECT_FLOAT_EQ(ghCopy.GetValueAt(0.5f), 5.0f);
  CGraphHolder ghAssigned(2.0f);
  ghAssigned = gh;
  EXPECT_NE(ghAssigned.gh_pgrGraph, gh.gh_pgrGraph);
  gh.DeleteGraph();
  EXPECT_FLOAT_EQ(ghAssigned.GetValueAt(0.5f), 5.0f);
  // Assigning a holder without a curve drops the curve; self-assignment
  // keeps it.
  const CGraphHolder &ghSelf = ghAssigned;
  ghAssigned = ghSelf;
  EXPECT_NE(ghAssigned.gh_pgrGraph, nullptr);
  ghAssigned = gh;
  EXPECT_EQ(ghAssigned.gh_pgrGraph, nullptr);
  // Setting the held curve again keeps it.
  CGraph *pgr = NewRamp({{0, 1}});
  ghCopy.SetGraph(pgr);
  ghCopy.SetGraph(pgr);
  EXPECT_EQ(ghCopy.gh_pgrGraph, pgr);
}

TEST(GraphHolder, ValuesThatAreNotFiniteNumbersAreTakenAsZeroWhereAsked) {
  const struct {
    FLOAT fValue;
    FLOAT fExpected;
  } aCases[] = {
    {2.5f, 2.5f}, {-3.0f, -3.0f}, {NAN, 0.0f}, {INFINITY, 0.0f}, {-INFINITY, 0.0f}, {3e38f, 0.0f},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.fValue);
    CGraphHolder gh(c.fValue);
    EXPECT_EQ(gh.GetFiniteValueAt(0.5f), c.fExpected);
    EXPECT_EQ(gh.GetFiniteMaxValue(), c.fExpected);
    // The same value from a curve's point.
    gh.SetGraph(NewRamp({{0, c.fValue}, {1, c.fValue}}));
    EXPECT_EQ(gh.GetFiniteValueAt(0.0f), c.fExpected);
    EXPECT_EQ(gh.GetFiniteMaxValue(), c.fExpected);
  }
  // A curve without points has no largest value.
  CGraphHolder gh(1.0f);
  gh.SetGraph(NewRamp({}));
  EXPECT_EQ(gh.GetFiniteMaxValue(), 0.0f);
}
