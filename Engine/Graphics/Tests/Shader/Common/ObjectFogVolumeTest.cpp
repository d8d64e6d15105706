// Whether the fog volume fogs the object: viewer inside, boxes meeting, or
// fog on a sight line to the object's centre or corners.
#include "Engine/Graphics/Shader/Common/FogVolumeTest.h"
#include "Engine/Graphics/Tests/Shader/Common/CommonShadingFixture.h"
#include "Engine/Rendering/RenCmds/Surroundings/FogVolumeState.h"
#include <cmath>
#include <limits>

// A fog volume filling 0..10 on each axis, fog space = absolute space.
class ObjectFogVolume : public CommonShading {
protected:
  // The tests change this after SetUp has passed on its address and expect the next query to see
  // the change.
  SFogVolume ofv_fv;
  void SetUp() override {
    CommonShading::SetUp();
    const FLOAT afColor[4] = {0.5f, 0.6f, 0.7f, 0.8f};
    std::copy(afColor, afColor + 4, ofv_fv.fv_afColor);
    ofv_fv.fv_fDensity = 0.2f;
    ofv_fv.fv_fGradient = 3.0f;
    ofv_fv.fv_boxFogSpace = Box3f(0, 0, 0, 10, 10, 10);
    ofv_fv.fv_boxAbsoluteBounds = Box3f(0, 0, 0, 10, 10, 10);
    // Centre 5 and half size 5 give the same 0..10 cube as the two boxes above; the three must
    // agree for the cases to mean what they say.
    ofv_fv.fv_obAbsolute = OBox3f(Matrix34f(1, 0, 0, 5, 0, 1, 0, 5, 0, 0, 1, 5), Vector3f(5, 5, 5));
    ofv_fv.fv_mAbsoluteToFog = Matrix34f::Identity();
    renFogVolumeState.fvs_bFog = TRUE;
    renSetFogVolume(&ofv_fv, TRUE);
  }
  void TearDown() override {
    renFogVolumeState.fvs_bFog = FALSE;
    // The global state must let go of the pointer here, since the volume is a member and dies with
    // the fixture.
    renSetFogVolume(nullptr, TRUE);
    CommonShading::TearDown();
  }
  // The viewer and an object of the given half sizes centred at a point.
  BOOL IsFogged(const Vector3f &vViewer, const Vector3f &vObject, const Vector3f &vHalf = Vector3f(1, 1, 1)) {
    cs_cd->gd_vViewPosition = vViewer;
    // The placement only translates, so the absolute box is simply the centre plus and minus the
    // half sizes.
    shaSetObjectPlacement(Matrix34f(1, 0, 0, vObject.x, 0, 1, 0, vObject.y, 0, 0, 1, vObject.z),
                          Box3f(-vHalf.x, -vHalf.y, -vHalf.z, vHalf.x, vHalf.y, vHalf.z), TRUE, FALSE);
    Vector4f vColor;
    Matrix34f m;
    Box3f box;
    FLOAT fDensity, fGradient, fMultiply, fAlpha;
    return shaGetObjectFogVolume(vColor, m, box, fDensity, fGradient, fMultiply, fAlpha);
  }
};

TEST_F(ObjectFogVolume, SightLinesAndPositionsDecide) {
  struct SCase { const char *strWhat; Vector3f vViewer, vObject; BOOL bFogged; };
  // With half size 1, an object at x = -1 spans -2..0 and meets the volume's face at 0, which
  // counts as fogged. At -1.01 it ends at -0.01 and misses. In both rows the viewer stands at y =
  // 50, so that its sight lines do not cross the volume.
  const SCase acCases[] = {
    {"viewer on a face", Vector3f(0, 5, 5), Vector3f(-50, 5, 5), TRUE},
    {"viewer just outside, object behind it", Vector3f(-0.001f, 5, 5), Vector3f(-20, 5, 5), FALSE},
    {"volume between viewer and object", Vector3f(-30, 5, 5), Vector3f(20, 5, 5), TRUE},
    {"volume behind the object", Vector3f(-30, 5, 5), Vector3f(-20, 5, 5), FALSE},
    {"volume behind the viewer", Vector3f(-10, 5, 5), Vector3f(-30, 5, 5), FALSE},
    {"object touching the volume", Vector3f(-30, 50, 5), Vector3f(-1, 5, 5), TRUE},
    {"object beside the volume", Vector3f(-30, 50, 5), Vector3f(-1.01f, 5, 5), FALSE},
  };
  for (const SCase &c : acCases) EXPECT_EQ(IsFogged(c.vViewer, c.vObject), c.bFogged) << c.strWhat;
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  // Comparisons with NaN are false, so a broken viewer position has to end as not fogged.
  EXPECT_FALSE(IsFogged(Vector3f(fNaN, 5, 5), Vector3f(-20, 5, 5)));
}

TEST_F(ObjectFogVolume, ObjectCentredOnTheViewerIsDecidedByItsCorners) {
  // Without the boxes' overlap, only the sight lines can find the fog.
  ofv_fv.fv_boxAbsoluteBounds = Box3f::Empty();
  // The line to the centre has no length here. Half size 3 puts corners at x = -2 + 3 = 1, inside
  // the volume, while half size 1 below reaches only -1.
  EXPECT_TRUE(IsFogged(Vector3f(-2, 5, 5), Vector3f(-2, 5, 5), Vector3f(3, 1, 1)));
  EXPECT_FALSE(IsFogged(Vector3f(-2, 5, 5), Vector3f(-2, 5, 5), Vector3f(1, 1, 1)));
}

TEST_F(ObjectFogVolume, FoggedGivesTheVolumeAndAClearedSwitchGivesTheNeutralValues) {
  cs_cd->gd_vViewPosition = Vector3f(5, 5, 5);
  Vector4f vColor;
  Matrix34f m;
  Box3f box;
  FLOAT fDensity, fGradient, fMultiply, fAlpha;
  // A shift of 1 along x tells the volume's matrix from the neutral identity. The viewer's x
  // becomes 6 in fog space, still within 0..10.
  ofv_fv.fv_mAbsoluteToFog = Matrix34f(1, 0, 0, 1, 0, 1, 0, 0, 0, 0, 1, 0);
  ASSERT_TRUE(shaGetObjectFogVolume(vColor, m, box, fDensity, fGradient, fMultiply, fAlpha));
  EXPECT_EQ(vColor.x, 0.5f);
  EXPECT_EQ(vColor.w, 0.8f);
  EXPECT_EQ(m.m03, 1.0f);
  EXPECT_EQ(box, ofv_fv.fv_boxFogSpace);
  EXPECT_EQ(fDensity, 0.2f);
  EXPECT_EQ(fGradient, 3.0f);
  EXPECT_EQ(fMultiply, 1.0f);
  EXPECT_EQ(fAlpha, 1.0f);

  renFogVolumeState.fvs_bFog = FALSE;
  // The outputs still hold the fogged values from the call above, so the neutral ones are seen
  // only if the call writes them even when it returns FALSE.
  EXPECT_FALSE(shaGetObjectFogVolume(vColor, m, box, fDensity, fGradient, fMultiply, fAlpha));
  EXPECT_EQ(vColor.x, 0.0f);
  EXPECT_EQ(vColor.w, 0.0f);
  EXPECT_EQ(m, Matrix34f::Identity());
  EXPECT_EQ(box, Box3f::Empty());
  EXPECT_EQ(fDensity, 0.0f);
  EXPECT_EQ(fGradient, 0.0f);
  EXPECT_EQ(fMultiply, 1.0f);
  EXPECT_EQ(fAlpha, 1.0f);

  // No volume, or a volume without its test: fogged wherever the viewer is.
  renFogVolumeState.fvs_bFog = TRUE;
  renSetFogVolume(nullptr, TRUE);
  EXPECT_FALSE(shaGetObjectFogVolume(vColor, m, box, fDensity, fGradient, fMultiply, fAlpha));
  renSetFogVolume(&ofv_fv, FALSE);
  // The object lies beyond the viewer, away from the volume, so the sight line test would have
  // said no.
  EXPECT_TRUE(IsFogged(Vector3f(-100, 5, 5), Vector3f(-200, 5, 5)));
}
