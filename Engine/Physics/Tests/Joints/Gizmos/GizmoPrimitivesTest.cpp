// The joint gizmos' drawing primitives (rectangles, sectors and cone sectors,
// outlined and filled) and the gizmos of the wheel, hinge, slider and cone
// templates, drawn on a recording device.

#include "Engine/Physics/Tests/Support/BodyTestSupport.h"
#include "Engine/Physics/Tests/Support/GizmoRecordingDevice.h"
#include "Engine/Physics/Joints/Gizmos/GizmoPrimitives.h"
#include "Engine/Physics/Joints/Kinds/ConeJoint.h"
#include "Engine/Physics/Joints/Kinds/GenericMotorJoint.h"
#include "Engine/Physics/Joints/Kinds/HingeJoint.h"
#include "Engine/Physics/Joints/Kinds/SliderJoint.h"
#include "Engine/Physics/Joints/Kinds/WheelJoint.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Math/Algebra/Rotation.h"
#include <cmath>

namespace {
constexpr FLOAT GZT_PI = 3.1415927f;
// The gfu functions take their angles in radians, while the joint templates hold their limits in
// degrees; expectations worked out in degrees are multiplied by this.
constexpr FLOAT GZT_DEGREE = GZT_PI / 180.0f;
const Vector3f GZT_X(1, 0, 0), GZT_Y(0, 1, 0), GZT_Z(0, 0, 1), GZT_O(0, 0, 0);

// Compares each component by itself, so fEps bounds the error per axis, not the distance between
// the points.
void ExpectGizmoNear(const Vector3f &a, const Vector3f &b, FLOAT fEps) {
  EXPECT_NEAR(a.x, b.x, fEps);
  EXPECT_NEAR(a.y, b.y, fEps);
  EXPECT_NEAR(a.z, b.z, fEps);
}
}  // namespace

class GizmoPrimitivesTest : public PhysicsFixture {};

// The draws come in a fixed order that the tests index into: draw 0 is the radius to the start
// angle, draws 1 to 32 are the arc, draw 33 is the radius to the end angle.
TEST_F(GizmoPrimitivesTest, ASectorOutlineIsThirtyTwoArcLinesAndTwoRadii) {
  CGizmoDeviceScope gds;
  gfuDrawSectorOutline(Vector3f(1, 0, 0), GZT_X, GZT_Z, 2.0f, 1.0f, 0.0f, GZT_PI / 2, 0xFF00FF00UL);
  const std::vector<SGizmoDraw> &agd = gds.gds_dev.grd_agdDraws;
  // Asserted, not just expected: the indices up to 33 below would run past the end of a shorter
  // list.
  ASSERT_EQ(agd.size(), 34u);
  for (const SGizmoDraw &gzd : agd) {
    EXPECT_EQ(gzd.gzd_gp, GFX_LINES);
    EXPECT_EQ(gzd.gzd_col, 0xFF00FF00UL);
  }
  // From the centre to c + a u at 0, round to c - b v at a quarter turn.
  ExpectGizmoNear(agd[0].gzd_avPositions[0], Vector3f(1, 0, 0), 1e-6f);
  // A point at angle t is c + a cos(t) u - b sin(t) v. Here c = (1, 0, 0) and a = 2, so t = 0
  // gives x = 1 + 2 = 3; at a quarter turn b = 1 along -Z gives (1, 0, -1).
  ExpectGizmoNear(agd[0].gzd_avPositions[1], Vector3f(3, 0, 0), 1e-6f);
  ExpectGizmoNear(agd[32].gzd_avPositions[1], Vector3f(1, 0, -1), 1e-6f);
  ExpectGizmoNear(agd[33].gzd_avPositions[1], Vector3f(1, 0, -1), 1e-6f);
}

TEST_F(GizmoPrimitivesTest, AnInvertedRangeIsDrawnInWhiteOutlinedAndFilled) {
  CGizmoDeviceScope gds;
  CGizmoRecordingDevice &dev = gds.gds_dev;
  // The range runs from 1 down to -1 in all four calls, so each one has to drop the colour it was
  // given.
  gfuDrawSectorOutline(GZT_O, GZT_X, GZT_Z, 1.0f, 1.0f, 1.0f, -1.0f, 0xFF00FF00UL);
  gfuFillSector(GZT_O, GZT_X, GZT_Z, 1.0f, 1.0f, 1.0f, -1.0f, 0x8000FF00UL);
  gfuDrawConeSectorOutline(GZT_O, GZT_X, GZT_Z, 1.0f, 1.0f, 0.5f, 1.0f, -1.0f, 0xFF00FF00UL);
  gfuFillConeSector(GZT_O, GZT_X, GZT_Z, 1.0f, 1.0f, 0.5f, 1.0f, -1.0f, 0x8000FF00UL);
  // Two outlines of 34 lines and two fills of 32 triangles. White replaces the whole colour, top
  // byte included: the fills were asked for with 0x80 there and are recorded with 0xFF.
  ASSERT_EQ(dev.DrawsOf(GFX_LINES).size(), 68u);
  ASSERT_EQ(dev.DrawsOf(GFX_TRIANGLES).size(), 64u);
  for (const SGizmoDraw &gzd : dev.grd_agdDraws) EXPECT_EQ(gzd.gzd_col, 0xFFFFFFFFUL);
}

TEST_F(GizmoPrimitivesTest, FilledShapesBlendAndShowFromBothSides) {
  CGizmoDeviceScope gds;
  CGizmoRecordingDevice &dev = gds.gds_dev;
  // Start from the opposite of what the fills need, so that the GFX_NONE and the blending recorded
  // with each draw can only have been set by the fills themselves.
  dev.SetCullFace(GFX_BACK);
  dev.DisableAlphaBlend();
  gfuFillRect(Vector3f(0, 1, 0), GZT_X, GZT_Z, 2.0f, 4.0f, 0x55FF0000UL);
  gfuFillSector(GZT_O, GZT_X, GZT_Z, 1.0f, 1.0f, 0.0f, 1.0f, 0x55FF0000UL);
  // Two triangles for the rectangle, then 32 for the sector; the sector's therefore start at index
  // 2.
  ASSERT_EQ(dev.grd_agdDraws.size(), 34u);
  for (const SGizmoDraw &gzd : dev.grd_agdDraws) {
    EXPECT_EQ(gzd.gzd_gp, GFX_TRIANGLES);
    EXPECT_EQ(gzd.gzd_avPositions.size(), 3u);
    EXPECT_EQ(gzd.gzd_col, 0x55FF0000UL);
    EXPECT_EQ(gzd.gzd_gpfCull, GFX_NONE);
    EXPECT_TRUE(gzd.gzd_bBlend);
  }
  // The culling set before the calls is back, so a fill does not change how later geometry is
  // culled.
  EXPECT_EQ(dev.gd_gpfCullFace, GFX_BACK);
  // The rectangle's corners: c +- u +- 2 v.
  ExpectGizmoNear(dev.grd_agdDraws[0].gzd_avPositions[0], Vector3f(-1, 1, -2), 1e-6f);
  // The sizes 2 and 4 are full lengths, halved about the centre (0, 1, 0): x runs from -1 to 1 and
  // z from -2 to 2.
  ExpectGizmoNear(dev.grd_agdDraws[0].gzd_avPositions[2], Vector3f(1, 1, 2), 1e-6f);
  // Each sector triangle starts at the centre.
  for (size_t i = 2; i < 34; i++) EXPECT_EQ(dev.grd_agdDraws[i].gzd_avPositions[0], GZT_O);
}

// A range of no width keeps its full number of lines, so the draw count does not depend on the
// angles.
TEST_F(GizmoPrimitivesTest, EqualAnglesDrawZeroLengthArcLinesAndTwoEqualRadii) {
  CGizmoDeviceScope gds;
  gfuDrawSectorOutline(GZT_O, GZT_X, GZT_Z, 1.0f, 1.0f, 0.5f, 0.5f, 0xFFFFFF00UL);
  const std::vector<SGizmoDraw> &agd = gds.gds_dev.grd_agdDraws;
  ASSERT_EQ(agd.size(), 34u);
  // With a step of zero each arc point comes from the same angle, which is why the ends can be
  // compared exactly. The radii at 0 and 33 are left out, as they keep their length.
  for (size_t i = 1; i < 33; i++) EXPECT_EQ(agd[i].gzd_avPositions[0], agd[i].gzd_avPositions[1]);
  EXPECT_EQ(agd[0].gzd_avPositions[1], agd[33].gzd_avPositions[1]);
}

TEST_F(GizmoPrimitivesTest, AConeSectorRaisesItsArcButJoinsItsEndsToTheCentre) {
  CGizmoDeviceScope gds;
  // The 0.5 shifts the arc along u x v. The end lines still start at the unshifted centre, so they
  // slant: the first runs from (0, 0, 0) to (1, -0.5, 0).
  gfuDrawConeSectorOutline(GZT_O, GZT_X, GZT_Z, 1.0f, 1.0f, 0.5f, 0.0f, GZT_PI, 0xFFFFFF00UL);
  const std::vector<SGizmoDraw> &agd = gds.gds_dev.grd_agdDraws;
  ASSERT_EQ(agd.size(), 34u);
  // X x Z is -Y: the arc lies at y = -0.5.
  EXPECT_EQ(agd[0].gzd_avPositions[0], GZT_O);
  ExpectGizmoNear(agd[0].gzd_avPositions[1], Vector3f(1, -0.5f, 0), 1e-6f);
  for (size_t i = 1; i < 33; i++) EXPECT_NEAR(agd[i].gzd_avPositions[1].y, -0.5f, 1e-6f);
  EXPECT_EQ(agd[33].gzd_avPositions[0], GZT_O);
}

TEST_F(GizmoPrimitivesTest, TheDefaultWheelGizmoDrawsBothRangesTenDegreesPastAFullTurn) {
  CGizmoDeviceScope gds;
  CGizmoRecordingDevice &dev = gds.gds_dev;
  CWheelJointTemplate jt;
  // The template's offset and the placement passed in lie on different axes, so the expected (5,
  // 1, 0) shows that both were applied.
  jt.jt_qvRelPlacement = QuatVect(Quaternion::Identity(), Vector3f(0, 1, 0));
  jt.RenderGizmo(QuatVect(Quaternion::Identity(), Vector3f(5, 0, 0)), 0x80FFFF00UL);
  // The joint frame turned a quarter about its Y.
  const Matrix34f mExpected(mthAnglesToMatrix(Vector3f(GZT_PI / 2, 0, 0)), Vector3f(5, 1, 0));
  const COLOR colSteer = 0xFF00FF00UL, colRoll = 0xFFFF0000UL;
  for (COLOR col : {colSteer, colRoll}) {
    SCOPED_TRACE(col);
    const std::vector<SGizmoDraw> agd = dev.DrawsOf(GFX_LINES, &col);
    ASSERT_EQ(agd.size(), 34u);
    // The placement is in the object matrix, so the positions checked below are relative to the
    // joint frame and do not contain (5, 1, 0).
    for (const SGizmoDraw &gzd : agd) EXPECT_EQ(gzd.gzd_mObject, mExpected);
    // 32 equal steps over 370 degrees, from -185 to 185.
    const FLOAT fChord = 2.0f * 0.075f * std::sin(370.0f / 32.0f * 0.5f * GZT_DEGREE);
    // A step is 370 / 32 = 11.5625 degrees, a chord of about 0.0151 at radius 0.075. A plain full
    // turn would give about 0.0147, well outside the tolerance.
    for (size_t i = 1; i < 33; i++) {
      EXPECT_NEAR(Length(agd[i].gzd_avPositions[1] - agd[i].gzd_avPositions[0]), fChord, 1e-5f);
    }
    // Steering turns about the frame's Y, in its XZ plane; rolling turns about its Z, in the XY
    // plane. With v = -Y the rolling point at t is X cos(t) + Y sin(t), times the radius.
    const Vector3f vV = col == colSteer ? GZT_Z : -GZT_Y;
    ExpectGizmoNear(agd[0].gzd_avPositions[1], GZT_X * (0.075f * std::cos(-185.0f * GZT_DEGREE)) -
                                             vV * (0.075f * std::sin(-185.0f * GZT_DEGREE)), 1e-6f);
  }
  // The steering range's fill, and the rolling range again at both
  // steering bounds.
  const COLOR colSteerFill = 0x8000FF00UL, colBoundFill = 0x40FFFF00UL;
  EXPECT_EQ(dev.DrawsOf(GFX_TRIANGLES, &colSteerFill).size(), 32u);
  EXPECT_EQ(dev.DrawsOf(GFX_TRIANGLES, &colBoundFill).size(), 4u * 32u);
}

TEST_F(GizmoPrimitivesTest, AWheelWhoseSteeringBoundsAreInvertedShowsItsSteeringInWhite) {
  CGizmoDeviceScope gds;
  CGizmoRecordingDevice &dev = gds.gds_dev;
  CWheelJointTemplate jt;
  // Only the steering bounds are swapped. The rolling range keeps its defaults and must add
  // nothing to the white counts.
  jt.jt_fLimitLo_Steer = 30.0f;
  jt.jt_fLimitHi_Steer = -30.0f;
  jt.RenderGizmo(QuatVect::Identity(), 0x80FFFF00UL);
  const COLOR colSteer = 0xFF00FF00UL, colSteerFill = 0x8000FF00UL, colWhite = 0xFFFFFFFFUL;
  EXPECT_TRUE(dev.DrawsOf(GFX_LINES, &colSteer).empty());
  EXPECT_TRUE(dev.DrawsOf(GFX_TRIANGLES, &colSteerFill).empty());
  // The steering sector and the two cone sectors over it.
  EXPECT_EQ(dev.DrawsOf(GFX_LINES, &colWhite).size(), 3u * 34u);
  EXPECT_EQ(dev.DrawsOf(GFX_TRIANGLES, &colWhite).size(), 3u * 32u);
}

TEST_F(GizmoPrimitivesTest, TheHingeGizmoShowsItsRangeAndAPlateAtEachStop) {
  CGizmoDeviceScope gds;
  CGizmoRecordingDevice &dev = gds.gds_dev;
  CHingeJointTemplate jt;
  jt.jt_fLoLimit = -90.0f;
  jt.jt_fHiLimit = 90.0f;
  jt.RenderGizmo(QuatVect::Identity(), 0x80FFFF00UL);
  const COLOR colRange = 0xFFFFFF00UL, colRangeFill = 0x55FFFF00UL, colPlate = 0x19FFFF00UL, colFlag = 0xFFFF0000UL;
  // The sector's 34 lines and two plates of four.
  EXPECT_EQ(dev.DrawsOf(GFX_LINES, &colRange).size(), 34u + 8u);
  EXPECT_EQ(dev.DrawsOf(GFX_TRIANGLES, &colRangeFill).size(), 32u);
  // Two triangles for each of the two plates. Their outlines share the range's colour, which is
  // why they are counted with the sector's lines above.
  EXPECT_EQ(dev.DrawsOf(GFX_TRIANGLES, &colPlate).size(), 4u);
  EXPECT_EQ(dev.DrawsOf(GFX_LINES, &colFlag).size(), 4u);
  EXPECT_TRUE(dev.gd_bDepthTest);
}

TEST_F(GizmoPrimitivesTest, ASliderGizmoWithoutARangeDrawsNoEnds) {
  for (FLOAT fHi : {1.0f, -1.0f}) {
    SCOPED_TRACE(fHi);
    // Made anew in each pass, so that the second count does not include the triangles recorded in
    // the first.
    CGizmoDeviceScope gds;
    CSliderJointTemplate jt;
    // Only the high limit is set; the low one keeps its default. At -1 the range has no length,
    // and no end may be drawn.
    jt.jt_fHiLimit = fHi;
    jt.RenderGizmo(QuatVect::Identity(), 0x80FFFF00UL);
    const COLOR colLo = 0xFFFF0000UL;
    EXPECT_EQ(gds.gds_dev.DrawsOf(GFX_TRIANGLES, &colLo).size(), fHi > -1.0f ? 4u : 0u);
  }
}

TEST_F(GizmoPrimitivesTest, TheConeGizmoDrawsItsSwingConeAndTwistRange) {
  CGizmoDeviceScope gds;
  CGizmoRecordingDevice &dev = gds.gds_dev;
  CConeJointTemplate jt;
  const QuatVect qvAt(mthAxisAngleToQuaternion(0, 1, 0, 0.3f), Vector3f(1, 2, 3));
  jt.RenderGizmo(qvAt, 0x80FFFF00UL);
  const COLOR colTwist = 0xFF0000FFUL, colTwistFill = 0x190000FFUL;
  EXPECT_EQ(dev.DrawsOf(GFX_LINES, &colTwist).size(), 34u);
  EXPECT_EQ(dev.DrawsOf(GFX_TRIANGLES, &colTwistFill).size(), 32u);
  // The cone's 45 boundary lines, 30 degrees off its axis.
  const COLOR colLine = 0xFFFFFF00UL;
  INDEX ctBoundary = 0;
  for (const SGizmoDraw &gzd : dev.DrawsOf(GFX_LINES, &colLine)) {
    // In the joint frame, so the turn and offset of qvAt play no part: a boundary line starts on
    // the cone's rim, at x = 0.075 cos(30°), about 0.065.
    const Vector3f v = gzd.gzd_avPositions[0];
    // Not the twist range's marker, which starts on the axis.
    if (std::fabs(Length(v) - 0.075f) > 1e-5f || v == Vector3f(0.075f, 0, 0)) continue;
    EXPECT_NEAR(v.x / 0.075f, std::cos(30.0f * GZT_DEGREE), 1e-4f);
    ctBoundary++;
  }
  // Without this count the loop would also pass if the filter skipped every line.
  EXPECT_EQ(ctBoundary, 45);
  // Left in the joint frame.
  EXPECT_EQ(dev.gd_mObject, qvAt.ToMatrix());
}

TEST_F(GizmoPrimitivesTest, TheGenericMotorGizmoIsABoxWithArrowsAlongTheFramesYAndX) {
  CGizmoDeviceScope gds;
  CGizmoRecordingDevice &dev = gds.gds_dev;
  CGenericMotorJointTemplate jt;
  jt.jt_qvRelPlacement = QuatVect(Quaternion::Identity(), Vector3f(0, 0, 1));
  const QuatVect qvAt(mthAxisAngleToQuaternion(0, 1, 0, 0.3f), Vector3f(1, 2, 3));
  jt.RenderGizmo(qvAt, 0x80FFFF00UL);
  // The order matters: the template's offset along Z is turned by qvAt before qvAt's translation
  // is added.
  const Matrix34f mFrame = (qvAt * jt.jt_qvRelPlacement).ToMatrix();
  // The placements the shapes were drawn at, each once, in order: the box
  // and the green shaft at the frame, the green head up its Y, the red shaft
  // and head along its X.
  std::vector<Matrix34f> am;
  for (const SGizmoDraw &gzd : dev.grd_agdDraws) {
    // Only the last placement is compared, so a run of draws at one placement counts once; the box
    // and the green shaft merge into am[0].
    if (am.empty() || !(am.back() == gzd.gzd_mObject)) am.push_back(gzd.gzd_mObject);
  }
  ASSERT_EQ(am.size(), 4u);
  EXPECT_EQ(am[0], mFrame);
  ExpectGizmoNear(am[1].Translation(), mFrame.TransformPoint(Vector3f(0, 0.165f, 0)), 1e-5f);
  ExpectGizmoNear(am[2].Translation(), mFrame.Translation(), 1e-5f);
  // The red arrow's own Y lies along the frame's X.
  ExpectGizmoNear(am[2].TransformDirection(GZT_Y), mFrame.TransformDirection(GZT_X), 1e-5f);
  // Each head sits 0.165 from the frame's origin along its arrow. The red shaft shares the frame's
  // origin, so only its direction, checked above, tells it from the green one.
  ExpectGizmoNear(am[3].Translation(), mFrame.TransformPoint(Vector3f(0.165f, 0, 0)), 1e-5f);
  // The object matrix is put back to the joint frame after the last head was drawn at its own
  // placement.
  EXPECT_EQ(dev.gd_mObject, mFrame);
}
