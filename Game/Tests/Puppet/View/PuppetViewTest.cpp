// What a puppet's view renders with: the field of view, the projection and
// the guard against broken view placements.
#include "Game/Tests/Puppet/Lifecycle/PuppetLifecycleSupport.h"
#include "Game/Puppet/View/LastRenderedView.h"
#include "Game/Puppet/View/ScreenProjection.h"
#include "Engine/Base/Log/Log.h"
#include "Console/ConsoleServices.h"
#include "Engine/Base/Math/Numeric/Constants.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Math/Algebra/Inverse.h"
#include "Engine/Base/Math/Algebra/Projection.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/RenCmds/Frame/SceneFrame.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

// Set by the first test below. A value above zero takes the place of the player's own field of
// view.
extern FLOAT plr_fFOVOverride;

namespace {

using PuppetView = PuppetLifecycleFixture;

// Log listener that copies each line into the vector passed as its user pointer. The length bounds
// the copy, so the text needs no terminator.
void Hear(void *pvHeard, ULONG, const char *pchLine, INDEX ctLength) {
  static_cast<std::vector<std::string> *>(pvHeard)->emplace_back(pchLine, (size_t)ctLength);
}

TEST_F(PuppetView, TheFieldOfViewIgnoresNonPositiveOverridesAndStaysWithinLimits) {
  CLcpPuppetEntity *pen = Create(NewProperties());
  const FLOAT fOverrideSaved = plr_fFOVOverride;
  const FLOAT fFOVSaved = plf_ggp.ggp_gppPlayerParams.gpp_fFOV;
  CGfxDevice *pgd = gfx_pGfxDevice;
  CDrawPort *pdpSaved = pgd != nullptr ? pgd->gd_pdpCurrent : nullptr;
  // A draw port without height must not divide by zero.
  CDrawPort dpFlat;
  // Just the width is set. The projection expected below has an aspect of 4:3, the one used when
  // the height gives none.
  dpFlat.dp_slFullRight = 640;
  if (pgd != nullptr) pgd->gd_pdpCurrent = &dpFlat;

  struct SCase {
    FLOAT fOverride, fGlobal;
    FLOAT fExpectedFOV, fProjectedFOV;
  };
  // GetFOV returns the chosen value as it is, and the limits of 45 and 135 degrees act in the
  // projection alone: an override of 30 is reported as 30 but projected as 45, and 170 is
  // projected as 135.
  const SCase acases[] = {
    {-1.0f, 80.0f, 80.0f, 80.0f},  {0.0f, 75.0f, 75.0f, 75.0f},    {100.0f, 80.0f, 100.0f, 100.0f},
    {30.0f, 80.0f, 30.0f, 45.0f},  {170.0f, 80.0f, 170.0f, 135.0f}, {-1.0f, 20.0f, 20.0f, 45.0f},
  };
  for (const SCase &c : acases) {
    SCOPED_TRACE(testing::Message() << "override " << c.fOverride << " global " << c.fGlobal);
    plr_fFOVOverride = c.fOverride;
    plf_ggp.ggp_gppPlayerParams.gpp_fFOV = c.fGlobal;
    EXPECT_EQ(pen->GetFOV(), c.fExpectedFOV);
    Matrix44f mProjection, mExpected;
    pen->GetProjection(mProjection);
    mthPerspectiveFromHorizontalFOV(mExpected, c.fProjectedFOV * MTH_PI / 180.0f, 4.0f / 3.0f, ren_fNearClipDistance,
                                    ren_fFarClipDistance);
    for (INDEX i = 0; i < 4; i++) {
      const Vector4f v = mProjection.Row(i), vExpected = mExpected.Row(i);
      EXPECT_NEAR(Length(Vector4f(v.x - vExpected.x, v.y - vExpected.y, v.z - vExpected.z, v.w - vExpected.w)), 0.0f,
                  1e-4f) << "row " << i;
    }
  }
  // The device must not keep pointing at dpFlat, which ends with this test. The checks above are
  // all EXPECTs, so a failed one still reaches these restoring lines.
  if (pgd != nullptr) pgd->gd_pdpCurrent = pdpSaved;
  plr_fFOVOverride = fOverrideSaved;
  plf_ggp.ggp_gppPlayerParams.gpp_fFOV = fFOVSaved;
}

TEST_F(PuppetView, ABrokenViewPlacementFallsBackToTheLastGoodOne) {
  // The last good view is shared state outside the puppet, so it is saved here and put back at the
  // end.
  const QuatVect qvSaved = pupGetLastRenderedView();
  std::vector<std::string> astrHeard;
  conAddLogListener(Hear, &astrHeard);
  const QuatVect qvGood(mthAnglesToQuaternion(Vector3f(0.5f, -0.2f, 0.1f)), Vector3f(1, 2, 3));
  const FLOAT fNaN = std::nanf("");
  struct SCase {
    QuatVect qv;
    BOOL bGood;
  };
  const SCase acases[] = {
    {qvGood, TRUE},
    {QuatVect(Quaternion::Identity(), Vector3f(INFINITY, 0, 0)), FALSE},
    {QuatVect(Quaternion(fNaN, 0, 0, 1), Vector3f(0, 0, 0)), FALSE},
    // Finite but so large that the view matrix overflows.
    {QuatVect(Quaternion(3e38f, 3e38f, 0, 1), Vector3f(0, 0, 0)), FALSE},
    {QuatVect(Quaternion::Identity(), Vector3f(-4, 5, 6)), TRUE},
  };
  // Follows what the guard should remember. The three broken placements come in a row, so each
  // must fall back to qvGood and none may replace it.
  QuatVect qvLastGood = pupGetLastRenderedView();
  for (const SCase &c : acases) {
    astrHeard.clear();
    Matrix34f mView;
    const QuatVect qv = pupCheckViewPlacement(c.qv, mView);
    const QuatVect qvExpected = c.bGood ? c.qv : qvLastGood;
    // The NaN and overflow cases have their position at the origin, so getting (1, 2, 3) back
    // shows that the whole placement was replaced and not just its rotation.
    EXPECT_EQ(qv.v, qvExpected.v);
    EXPECT_TRUE(mthIsMatrixFinite(mView));
    // The matrix must belong to the placement returned, not to the one passed in. This also checks
    // the rotation, which the comparison above leaves out.
    EXPECT_EQ(mView, mthInvertRigidMatrix(qvExpected.ToMatrix()));
    // Each broken placement is reported exactly once, and a good one not at all.
    const INDEX ctMessages = (INDEX)std::count(astrHeard.begin(), astrHeard.end(), "Infinite view bug detected and is fixed\n");
    EXPECT_EQ(ctMessages, c.bGood ? 0 : 1);
    if (c.bGood) qvLastGood = c.qv;
    EXPECT_EQ(pupGetLastRenderedView().v, qvLastGood.v);
  }
  // Removed with the same function and pointer it was added with, before the vector it writes to
  // goes out of scope.
  conRemoveLogListener(Hear, &astrHeard);
  pupSetLastRenderedView(qvSaved);
}

TEST_F(PuppetView, PointsProjectOntoTheScreenOnlyInsideTheView) {
  Matrix44f mProjection;
  mthPerspectiveFromHorizontalFOV(mProjection, 90.0f * MTH_PI / 180.0f, 2.0f, 0.1f, 100.0f);
  // The viewer at (0, 0, 5) looking down -z.
  const Matrix34f mView = mthInvertRigidMatrix(QuatVect(Quaternion::Identity(), Vector3f(0, 0, 5)).ToMatrix());
  // Twice as wide as high, to match the aspect of 2 given to the projection.
  const Vector2f vSize(800.0f, 400.0f);
  struct SCase {
    Vector3f vPoint;
    BOOL bVisible;
    PIX pixX, pixY;
  };
  // Depth counts from the viewer at z = 5: z = 10 is 5 m behind and z = -200 is 205 m away, past
  // the far plane at 100. At a depth of 5 m the view reaches 5 m to each side, far short of 1000.
  const SCase acases[] = {
    {Vector3f(0, 0, 0), TRUE, 400, 200},      // straight ahead: the centre
    {Vector3f(0, 0, 10), FALSE, 0, 0},        // behind
    {Vector3f(0, 0, -200), FALSE, 0, 0},      // beyond the far plane
    {Vector3f(1000, 0, 0), FALSE, 0, 0},      // far off to the side
  };
  for (const SCase &c : acases) {
    PIX pixX = 0, pixY = 0;
    EXPECT_EQ(scrProjectToScreen(mView, mProjection, c.vPoint, vSize, pixX, pixY), c.bVisible) << c.vPoint.z;
    if (c.bVisible) {
      EXPECT_EQ(pixX, c.pixX);
      EXPECT_EQ(pixY, c.pixY);
    }
  }
  // Up on the screen is up in the world.
  Vector2f vScreen(0, 0);
  ASSERT_TRUE(scrProjectToScreen(mView, mProjection, Vector3f(0, 0.5f, 0), vSize, vScreen));
  // Screen y grows downwards from the top. At a depth of 5 m the view reaches 2.5 m up, so 0.5 m
  // is a fifth of the upper half: 40 pixels above the centre at 200, or about y = 160.
  EXPECT_LT(vScreen.y, 200.0f);
}

}  // namespace
