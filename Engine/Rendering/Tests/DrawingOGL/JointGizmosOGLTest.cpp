// The gizmos that the editing views draw for joint templates, on the GL
// device against their reference pictures: a hinge with stops at +-90
// degrees and the default wheel, seen at a slant from close by.
#include "Engine/Graphics/Tests/DeviceOGL/OGLTestDevice.h"
#include "Engine/Graphics/Tests/GfxTestScene.h"
#include "Engine/Rendering/Tests/ScenesOGL/ScenePictures.h"
#include "Engine/Physics/Joints/Kinds/HingeJoint.h"
#include "Engine/Physics/Joints/Kinds/WheelJoint.h"
#include "Engine/Base/Math/Algebra/Rotation.h"
#include <gtest/gtest.h>

namespace {

#define JGO_SIZE 128
// The half width of the world that the picture shows.
constexpr FLOAT JGO_HALF_VIEW = 0.12f;

class OGLJointGizmos : public testing::Test {
protected:
  void SetUp() override {
    std::string strWhy;
    if (!COGLTestEnvironment::Start(strWhy)) GTEST_SKIP() << strWhy;
  }
  // The template's gizmo over black, seen along -z with an orthographic
  // view of JGO_HALF_VIEW each way and depths well inside the range.
  static std::vector<ULONG> Draw(const CJointTemplate &jt) {
    return gfxTestDrawAndGrab(JGO_SIZE, JGO_SIZE, [&](CDrawPort *pdp) {
      CDrawingScope ds;
      gfxBeginDrawingToDrawPort(ds, pdp, 0);
      CGfxDevice *pgd = gfx_pGfxDevice;
      gfxTestBeginOpaqueDrawing(pgd, 0xFF000000UL);
      const FLOAT fK = 1.0f / JGO_HALF_VIEW;
      pgd->SetViewPlacement(Matrix34f::Identity());
      pgd->SetProjection(Matrix44f(fK, 0, 0, 0, 0, fK, 0, 0, 0, 0, -1.0f, 0.5f, 0, 0, 0, 1));
      const Quaternion q = mthAxisAngleToQuaternion(1, 0, 0, 0.5f) * mthAxisAngleToQuaternion(0, 1, 0, 0.6f);
      jt.RenderGizmo(QuatVect(q, Vector3f(0, 0, 0)), 0xFFFFFF00UL);
    });
  }
};

}  // namespace

TEST_F(OGLJointGizmos, AHingeGizmoMatchesItsReference) {
  CHingeJointTemplate jt;
  jt.jt_fLoLimit = -90.0f;
  jt.jt_fHiLimit = 90.0f;
  const std::vector<ULONG> aul = Draw(jt);
  ASSERT_EQ(aul.size(), (size_t)JGO_SIZE * JGO_SIZE);
  // Something was drawn.
  INDEX ctLit = 0;
  for (ULONG ul : aul) ctLit += (ul & 0xFFFFFF) != 0;
  EXPECT_GT(ctLit, 200);
  SCENE_PICTURE_EXPECT_MATCH_IN("Engine/Physics/Tests/Data/", "HingeGizmo.tga.gz", JGO_SIZE, JGO_SIZE, aul);
}

TEST_F(OGLJointGizmos, TheDefaultWheelGizmoMatchesItsReference) {
  CWheelJointTemplate jt;
  const std::vector<ULONG> aul = Draw(jt);
  ASSERT_EQ(aul.size(), (size_t)JGO_SIZE * JGO_SIZE);
  INDEX ctLit = 0;
  for (ULONG ul : aul) ctLit += (ul & 0xFFFFFF) != 0;
  EXPECT_GT(ctLit, 200);
  SCENE_PICTURE_EXPECT_MATCH_IN("Engine/Physics/Tests/Data/", "WheelGizmo.tga.gz", JGO_SIZE, JGO_SIZE, aul);
}
