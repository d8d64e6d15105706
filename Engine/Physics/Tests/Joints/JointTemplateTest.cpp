// Joint templates: the base gizmo and its hit test, the gizmo boxes of the
// kinds, and a kind's template creating its joint with angles in radians.

#include "Engine/Physics/Tests/Support/BodyTestSupport.h"
#include "Engine/Base/Math/Algebra/Rotation.h"
#include "Engine/Physics/Tests/Support/TestJoints.h"
#include "Engine/Physics/Tests/Support/GizmoRecordingDevice.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include <algorithm>
#include <cmath>
#include <vector>

class JointTemplateTest : public BodyFixture {};

TEST_F(JointTemplateTest, TheBaseGizmoIsAnOpaqueGreenSphereOfSizePoint2WhateverTheColour) {
  CGizmoDeviceScope gds;
  CGizmoRecordingDevice &dev = gds.gds_dev;
  CTestPointJointTemplate jt;
  // The frame of the joint plays no part in the base gizmo.
  jt.jt_qvRelPlacement = QuatVect(Quaternion::Identity(), Vector3f(5, 5, 5));
  const QuatVect qvAt(mthAxisAngleToQuaternion(0, 1, 0, 0.5f), Vector3f(1, 2, 3));
  dev.DisableDepthWrite();
  dev.DisableDepthTest();
  dev.EnableAlphaBlend();
  dev.EnableAlphaTest(FALSE);
  jt.RenderGizmo(qvAt, 0x80FFFF00UL);
  EXPECT_EQ(dev.gd_mObject, qvAt.ToMatrix());
  EXPECT_TRUE(dev.gd_bDepthWrite);
  EXPECT_TRUE(dev.gd_bDepthTest);
  EXPECT_FALSE(dev.gd_bAlphaBlend);
  EXPECT_FALSE(dev.gd_bAlphaTest);
  const std::vector<Vector3f> avPositions = dev.AllPositions();
  const std::vector<COLOR> acolColors = dev.AllColors();
  ASSERT_FALSE(avPositions.empty());
  // Every vertex on a sphere of radius 0.1 about the placement's origin.
  FLOAT fMin = 1e9f, fMax = 0.0f;
  for (const Vector3f &v : avPositions) {
    fMin = std::min(fMin, Length(v));
    fMax = std::max(fMax, Length(v));
  }
  EXPECT_NEAR(fMin, 0.1f, 1e-5f);
  EXPECT_NEAR(fMax, 0.1f, 1e-5f);
  // Shaded green, opaque: no red, no blue.
  ASSERT_EQ(acolColors.size(), avPositions.size());
  for (COLOR col : acolColors) {
    EXPECT_EQ(col & 0xFFFF00FFUL, 0xFF000000UL) << std::hex << col;
    EXPECT_NE(col & 0x0000FF00UL, 0u) << std::hex << col;
  }
}

TEST_F(JointTemplateTest, TheHitTestMeetsASphereOfSizePoint025AtThePlacement) {
  CTestPointJointTemplate jt;
  const QuatVect qvAt(mthAxisAngleToQuaternion(0, 0, 1, 1.0f), Vector3f(0, 10, 0));
  // From 5 to the left: the sphere of radius 0.0125 spans 4.9875 .. 5.0125.
  const Box1f box = jt.HitTest(qvAt, Vector3f(-5, 10, 0), Vector3f(1, 0, 0));
  EXPECT_NEAR(box.x0, 4.9875f, 1e-5f);
  EXPECT_NEAR(box.x1, 5.0125f, 1e-5f);
  EXPECT_TRUE(jt.HitTest(qvAt, Vector3f(-5, 10.013f, 0), Vector3f(1, 0, 0)).IsEmpty());
  EXPECT_FALSE(jt.HitTest(qvAt, Vector3f(-5, 10.012f, 0), Vector3f(1, 0, 0)).IsEmpty());
}

TEST_F(JointTemplateTest, GizmoBoxesFollowTheKindsTable) {
  const Box3f boxSmall(-0.01f, -0.01f, -0.01f, 0.01f, 0.01f, 0.01f);
  const Box3f boxSphere(-0.0125f, -0.0125f, -0.0125f, 0.0125f, 0.0125f, 0.0125f);
  // A kind outside the table has the small box.
  EXPECT_EQ(CTestPointJointTemplate().GetLocalBox(), boxSmall);
  struct SCase {
    const char *strClass;
    BOOL bSphere;
  } acase[] = {
    {"CContactJointTemplate", FALSE}, {"CBallJointTemplate", TRUE},       {"CFixedJointTemplate", FALSE},
    {"CHingeJointTemplate", FALSE},   {"CSliderJointTemplate", FALSE},    {"CLinearMotionJointTemplate", FALSE},
    {"CAngularMotionJointTemplate", FALSE}, {"CConeJointTemplate", TRUE}, {"CWheelJointTemplate", TRUE},
    {"CTurretJointTemplate", TRUE},   {"CHovercraftJointTemplate", TRUE}, {"CAircraftJointTemplate", TRUE},
    {"CBalanceJointTemplate", FALSE}, {"CParachutingJointTemplate", FALSE}, {"CGenericMotorJointTemplate", TRUE},
    {"CManipulatorJointTemplate", FALSE},
  };
  for (const SCase &c : acase) {
    SCOPED_TRACE(c.strClass);
    EXPECT_EQ(phyJointGizmoBox(c.strClass), c.bSphere ? boxSphere : boxSmall);
  }
  EXPECT_EQ(phyJointGizmoBox(nullptr), boxSmall);
}

TEST_F(JointTemplateTest, ATemplateCreatesItsJointWithItsAnglesInRadians) {
  CTestPointJointTemplate jt;
  jt.tpjt_fAngle = 90.0f;
  CJoint *pjo = jt.CreateJoint();
  ASSERT_NE(pjo, nullptr);
  ASSERT_EQ(pjo->mdGetDataType(), mdTypeOf<CTestPointJoint>());
  // Degrees times single-precision pi / 180, exactly.
  EXPECT_EQ(static_cast<CTestPointJoint *>(pjo)->tpj_fAngle, 90.0f * 3.1415927f * 0.0055555557f);
  EXPECT_EQ(phyJointDegreesToRadians(180.0f), 180.0f * 3.1415927f * 0.0055555557f);
  // Open stops stay open instead of overflowing to infinities.
  EXPECT_EQ(phyJointDegreesToRadians(3e38f), 3e38f);
  EXPECT_EQ(phyJointDegreesToRadians(-3e38f), -3e38f);
  EXPECT_FALSE(pjo->IsEnabled());
  mdDeleteObject(pjo->mdGetDataType(), pjo);
}
