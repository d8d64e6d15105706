// The turret and hovercraft templates' gizmos and the hovercraft joint's
// debug drawing, on a recording device.

#include "Engine/Physics/Tests/Support/BodyTestSupport.h"
#include "Engine/Physics/Tests/Support/GizmoRecordingDevice.h"
#include "Engine/Physics/Tests/Support/JointPointer.h"
#include "Engine/Physics/Joints/Kinds/HovercraftJoint.h"
#include "Engine/Physics/Joints/Kinds/TurretJoint.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Math/Algebra/Rotation.h"
#include <cmath>

namespace {
// Turns the degree limits of the turret's ranges into radians for std::cos and std::sin, so -10
// becomes about -0.1745.
constexpr FLOAT VGT_DEGREE = 3.1415927f / 180.0f;

// Compares each component within 1e-5, since the expected points come from sines, cosines and
// rotations. A mismatch is reported at a line in here, so tell the calls apart by the printed
// values.
void ExpectVehicleGizmoNear(const Vector3f &a, const Vector3f &b) {
  EXPECT_NEAR(a.x, b.x, 1e-5f);
  EXPECT_NEAR(a.y, b.y, 1e-5f);
  EXPECT_NEAR(a.z, b.z, 1e-5f);
}
}  // namespace

// Each test opens its own device scope before drawing and then looks up the recorded draws by
// primitive and colour. The expected points are in the frame of the draw's object matrix, not in
// the world.
class VehicleGizmosTest : public PhysicsFixture {};

TEST_F(VehicleGizmosTest, TheTurretGizmoIsTheWheelsWithTheHeadingAndPitchRanges) {
  CGizmoDeviceScope gds;
  CGizmoRecordingDevice &dev = gds.gds_dev;
  CTurretJointTemplate jt;
  jt.RenderGizmo(QuatVect(Quaternion::Identity(), Vector3f(0, 2, 0)), 0x80FFFF00UL);
  const Matrix34f mExpected(mthAnglesToMatrix(Vector3f(3.1415927f / 2, 0, 0)), Vector3f(0, 2, 0));
  const COLOR colHeading = 0xFF00FF00UL, colPitch = 0xFFFF0000UL;
  // The ranges are found under their own opaque colours, not the half-transparent yellow passed to
  // RenderGizmo.
  const std::vector<SGizmoDraw> agdHeading = dev.DrawsOf(GFX_LINES, &colHeading);
  const std::vector<SGizmoDraw> agdPitch = dev.DrawsOf(GFX_LINES, &colPitch);
  // The asserts stop the test before an empty list is indexed below.
  ASSERT_EQ(agdHeading.size(), 34u);
  ASSERT_EQ(agdPitch.size(), 34u);
  EXPECT_EQ(agdPitch[0].gzd_mObject, mExpected);
  // The pitch range starts at -10 degrees (u = X, v = -Y) and the heading
  // range at -185 (u = X, v = Z).
  const FLOAT fR = 0.075f;
  // Position 1 is the far end of the first line: about (0.0739, -0.0130, 0).
  ExpectVehicleGizmoNear(agdPitch[0].gzd_avPositions[1],
                         Vector3f(fR * std::cos(-10.0f * VGT_DEGREE), fR * std::sin(-10.0f * VGT_DEGREE), 0));
  // About (-0.0747, 0, -0.0065), just past the half turn.
  ExpectVehicleGizmoNear(agdHeading[0].gzd_avPositions[1],
                         Vector3f(fR * std::cos(-185.0f * VGT_DEGREE), 0, -fR * std::sin(-185.0f * VGT_DEGREE)));
}

TEST_F(VehicleGizmosTest, TheHovercraftGizmoShowsBothJetsWithTheirReach) {
  CGizmoDeviceScope gds;
  CGizmoRecordingDevice &dev = gds.gds_dev;
  CHovercraftJointTemplate jt;
  // Only the rear height is set, so a swap of the two jets shows: the front ray ends 1 down, the
  // rear one 2 down.
  jt.jt_fMaxHeightRear = 2.0f;
  jt.jt_qvRelPlacement = QuatVect(Quaternion::Identity(), Vector3f(0, 1, 0));
  jt.RenderGizmo(QuatVect(mthAxisAngleToQuaternion(0, 1, 0, 0.5f), Vector3f(3, 0, 0)), 0x80FFFF00UL);
  const COLOR colReach = 0xFFFFFF00UL;
  const std::vector<SGizmoDraw> agd = dev.DrawsOf(GFX_LINES, &colReach);
  ASSERT_EQ(agd.size(), 2u);
  // The template's offset (0, 1, 0) lies on the turning axis, so the parent's rotation leaves it
  // alone and the origin is simply (3, 1, 0).
  const Matrix34f mFrame = QuatVect(mthAxisAngleToQuaternion(0, 1, 0, 0.5f), Vector3f(3, 1, 0)).ToMatrix();
  for (const SGizmoDraw &gzd : agd) EXPECT_EQ(gzd.gzd_mObject, mFrame);
  ExpectVehicleGizmoNear(agd[0].gzd_avPositions[0], Vector3f(0, 0, -1));
  ExpectVehicleGizmoNear(agd[0].gzd_avPositions[1], Vector3f(0, -1, -1));
  ExpectVehicleGizmoNear(agd[1].gzd_avPositions[1], Vector3f(0, -2, 1));
  // And a cone at each jet, drawn in its colour.
  ASSERT_EQ(dev.grd_agdDraws.size(), 4u);
  std::vector<Vector3f> avCones;
  for (const SGizmoDraw &gzd : dev.grd_agdDraws) {
    // A cone carries its place in its object matrix, while the rays carry theirs in their
    // vertices.
    if (gzd.gzd_gp != GFX_LINES) avCones.push_back(gzd.gzd_mObject.Translation());
  }
  ASSERT_EQ(avCones.size(), 2u);
  ExpectVehicleGizmoNear(avCones[0], QuatVect(mthAxisAngleToQuaternion(0, 1, 0, 0.5f), Vector3f(3, 1, 0))
                                         .TransformPoint(Vector3f(0, 0, -1)));
}

TEST_F(VehicleGizmosTest, TheHovercraftsDebugRaysShowWhatEachJetFound) {
  CGizmoDeviceScope gds;
  CGizmoRecordingDevice &dev = gds.gds_dev;
  CDynamicBody *pbo = NewBody(Vector3f(0, 5, 0));
  JointPtr<CHovercraftJoint> pjo(new (mdTypeOf<CHovercraftJoint>()) CHovercraftJoint);
  // The anchor coincides with the body, so the jets lie 1 before and behind it on Z, at (0, 5, -1)
  // and (0, 5, 1).
  pjo->Attach(nullptr, pbo, nullptr, QuatVect(Quaternion::Identity(), Vector3f(0, 5, 0)));
  // The distances are set by hand, so no simulation step or ground is needed. The rear value
  // equals the drawn reach of 1, which counts as no hit.
  pjo->jo_fFrontJetHitDist = 0.4f;
  pjo->jo_fRearJetHitDist = 1.0f;
  pjo->RenderDebug(QuatVect::Identity(), 0xFFFFFFFFUL);
  const COLOR colHit = 0xFFFF00FFUL, colReach = 0xFFFFFF00UL;
  const std::vector<SGizmoDraw> agdHit = dev.DrawsOf(GFX_LINES, &colHit);
  const std::vector<SGizmoDraw> agdReach = dev.DrawsOf(GFX_LINES, &colReach);
  ASSERT_EQ(agdHit.size(), 1u);
  ASSERT_EQ(agdReach.size(), 1u);
  // In each jet's frame: the front one found ground 0.4 down, the rear
  // one nothing over its reach.
  EXPECT_EQ(agdHit[0].gzd_mObject, QuatVect(Quaternion::Identity(), Vector3f(0, 5, -1)).ToMatrix());
  // The hit line is shifted 0.05 along Z from the jet's origin.
  ExpectVehicleGizmoNear(agdHit[0].gzd_avPositions[0], Vector3f(0, 0, 0.05f));
  ExpectVehicleGizmoNear(agdHit[0].gzd_avPositions[1], Vector3f(0, -0.4f, 0.05f));
  EXPECT_EQ(agdReach[0].gzd_mObject, QuatVect(Quaternion::Identity(), Vector3f(0, 5, 1)).ToMatrix());
  ExpectVehicleGizmoNear(agdReach[0].gzd_avPositions[1], Vector3f(0, -1, 0));
}
