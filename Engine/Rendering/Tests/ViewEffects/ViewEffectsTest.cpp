// Haze records, fog-volume records and the camera shaker acting on views.
#include "Engine/Rendering/ViewEffects/FogRenderable.h"
#include "Engine/Rendering/ViewEffects/HazeEffectRenderable.h"
#include "Engine/Rendering/ViewEffects/ShakerRenderable.h"
#include "Engine/Rendering/Domains/RenderingDomain.h"
#include "Engine/Rendering/RenCmds/Frame/SceneFrame.h"
#include "Engine/Rendering/RenCmds/Frame/ViewRenCmd.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Math/Algebra/Projection.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include <gtest/gtest.h>
#include <cmath>
#include <vector>

namespace {

constexpr FLOAT _fPi = 3.14159265358979f;

// A view at the origin looking down -z, current while the test collects;
// the frame, the current time and the switches are put back after.
class ViewEffects : public ::testing::Test {
protected:
  // The saved values are member initializers, so they are read while the fixture is constructed,
  // before SetUp or a test body can change them.
  Time ve_tmTime = tim_tmCurrentTime;
  BOOL ve_bHaze = renSwitchHaze;
  BOOL ve_bFog = renSwitchFogVolumes;
  CRenderingDomain *ve_prdDomain = ren_sfFrame.sf_prdDomain;
  CViewRenCmd *ve_pvrc = nullptr;
  CDrawPort ve_dp;
  // Make puts its renderables here and TearDown deletes them, so a test must not delete one
  // itself.
  std::vector<CRenderable *> ve_apre;

  void SetUp(void) override {
    mdDeclareBuiltinTypes();
    mdDeclareModuleBlocks("Core");
    mdDeclareModuleBlocks("Engine");
    ve_pvrc = NewView(Matrix34f::Identity());
  }
  void TearDown(void) override {
    // The current view is itself a command of the frame, so it is unset before the commands are
    // freed. The renderables go last, after the commands collected from them.
    renSetCurrentView(nullptr);
    renFreeFrameCommands();
    for (CRenderable *pre : ve_apre) pre->DeleteSubtree();
    tim_tmCurrentTime = ve_tmTime;
    renSwitchHaze = ve_bHaze;
    renSwitchFogVolumes = ve_bFog;
    ren_sfFrame.sf_prdDomain = ve_prdDomain;
  }
  // SetUp makes the first view and a test may ask for another. The newest one is then current and
  // receives what is collected, while ve_pvrc still points at the first.
  CViewRenCmd *NewView(const Matrix34f &mPlacement) {
    Matrix44f mProjection;
    // The half extents equal the near distance of 0.1, so the view spans 90 degrees both ways. It
    // reaches from 0.1 to 1000.
    mthFrustumMatrix(mProjection, -0.1f, 0.1f, 0.1f, -0.1f, 0.1f, 1000.0f);
    renSetCurrentView(nullptr);
    CViewRenCmd *pvrc = renNewRenCmd<CViewRenCmd>();
    pvrc->Activate();
    pvrc->Setup(mPlacement, mProjection, ve_dp, 0.0f, 1.0f, 0x1234);
    pvrc->Apply();
    return pvrc;
  }
  // The renderable is created through its reflected type, placed without rotation and handed to
  // ve_apre for deletion.
  template<class T> T *Make(const Vector3f &vPosition) {
    T *pre = new (mdTypeOf<T>()) T;
    pre->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), vPosition));
    ve_apre.push_back(pre);
    return pre;
  }
  // The renderable stands at the origin, so the box has the same numbers in its own space and in
  // absolute space.
  CHazeEffectRenderable *Haze(const Box3f &box, FLOAT fFade) {
    CHazeEffectRenderable *phr = Make<CHazeEffectRenderable>(Vector3f(0, 0, 0));
    phr->re_boxInfluence = box;
    phr->re_fFadeDistance = fFade;
    return phr;
  }
  // Direction i gets near 10 x (i + 1) and far 100 x (i + 1). Angles {0, 180} give 10/100 and
  // 20/200, so a blended distance shows which two directions were mixed and by how much.
  static void SetDirections(CHazeEffectRenderable *phr, std::initializer_list<INDEX> aiAngles) {
    phr->re_ahdDirections.New((INDEX)aiAngles.size());
    INDEX i = 0;
    for (INDEX iAngle : aiAngles) {
      HazeDirection &hd = phr->re_ahdDirections[i];
      hd.hd_iAngle = iAngle;
      hd.hd_fNear = (FLOAT)(10 * (i + 1));
      hd.hd_fFar = (FLOAT)(100 * (i + 1));
      hd.hd_vcolHaze = Color4f(0.5f, 0.5f, 0.5f, 1.0f);
      i++;
    }
  }
  // The view's placement looking along the heading (degrees about +y).
  static Matrix34f LookingAt(FLOAT fHeadingDegrees) {
    const Matrix33f mCamera = mthAnglesToMatrix(Vector3f(fHeadingDegrees * _fPi / 180.0f, 0.0f, 0.0f));
    // A view placement takes absolute space into view space, the inverse of the camera's rotation.
    // For a rotation the transpose is the inverse.
    return Matrix34f(mCamera.Transposed(), Vector3f(0, 0, 0));
  }
};

TEST_F(ViewEffects, HazeIsFullOnTheInnerBorderAndGoneOneFadeOutside) {
  // A 20-unit box with a fade of 2: the inner box ends at 8 on x.
  CHazeEffectRenderable *phr = Haze(Box3f(-10, -10, -10, 10, 10, 10), 2.0f);
  SetDirections(phr, {0});
  SViewFogRecord fr;
  // A viewer at 8 is exactly on the inner border, no distance into the fade, so the strength is
  // full.
  ASSERT_TRUE(phr->MakeFogRecord(Vector3f(8, 0, 0), Matrix33f::Identity(), fr));
  EXPECT_FLOAT_EQ(fr.vfr_fStrength, 1.0f);
  // The size is the box's diagonal: three sides of 20 give 3 x 400 = 1200 under the root.
  EXPECT_FLOAT_EQ(fr.vfr_fSize, std::sqrt(1200.0f));
  EXPECT_FLOAT_EQ(fr.vfr_fNear, 10.0f);
  // 9 lies 1 unit past the inner border, half of the fade of 2, which leaves a strength of 0.5.
  ASSERT_TRUE(phr->MakeFogRecord(Vector3f(9, 0, 0), Matrix33f::Identity(), fr));
  EXPECT_FLOAT_EQ(fr.vfr_fStrength, 0.5f);
  // At 10 the strength has reached 0, and that gives no record at all rather than one with zero
  // strength.
  EXPECT_FALSE(phr->MakeFogRecord(Vector3f(10, 0, 0), Matrix33f::Identity(), fr));
  // No directions: no record either; a fade of 0 is used as 0.001.
  phr->re_ahdDirections.Clear();
  EXPECT_FALSE(phr->MakeFogRecord(Vector3f(0, 0, 0), Matrix33f::Identity(), fr));
  phr->re_fFadeDistance = 0.0f;
  SetDirections(phr, {0});
  // With a fade of 0.001 the inner border is at 9.999, so 9.9995 is half a fade outside it and
  // still gets a record.
  EXPECT_TRUE(phr->MakeFogRecord(Vector3f(9.9995f, 0, 0), Matrix33f::Identity(), fr));
  // The replaced fade is written back into the renderable, not just used for this one record.
  EXPECT_FLOAT_EQ(phr->re_fFadeDistance, 0.001f);
}

TEST_F(ViewEffects, HazeCommandsGiveTheirViewsARecordOnlyWithTheViewerInside) {
  CHazeEffectRenderable *phr = Haze(Box3f(-10, -10, -10, 10, 10, 10), 1.0f);
  SetDirections(phr, {0});
  EXPECT_NE(phr->as_ulFlags & ASF_HIGH_PRIORITY, 0UL);
  EXPECT_EQ(phr->re_mlMirrorLevel, ML_ARCHITECTURE);
  // Haze leaves its result as a record in the current view, so there is no command to return.
  EXPECT_EQ(phr->CollectRenderCommands(), nullptr);
  ASSERT_EQ(ve_pvrc->vrc_afrFogRecords.Count(), 1);
  // The haze switch off, or the viewer outside the box: nothing.
  renSwitchHaze = FALSE;
  phr->CollectRenderCommands();
  renSwitchHaze = TRUE;
  // The translation is that of the view placement, so -20 on z puts the viewer at z = +20, 10
  // units outside the box.
  CViewRenCmd *pvrcOutside = NewView(Matrix34f(Matrix33f::Identity(), Vector3f(0, 0, -20)));
  phr->CollectRenderCommands();
  EXPECT_EQ(pvrcOutside->vrc_afrFogRecords.Count(), 0);
  // The count of 1 from the first collection covers two cases: the one with the switch off added
  // nothing, and the one for the second view did not reach the first.
  EXPECT_EQ(ve_pvrc->vrc_afrFogRecords.Count(), 1);
}

TEST_F(ViewEffects, HazeDirectionsInterpolateAroundTheHeadingAndWrap) {
  struct SCase {
    std::vector<INDEX> aiAngles;
    FLOAT fHeading;
    // A negative fT or fNear means the case has no exact expectation, and only the general bounds
    // are checked.
    FLOAT fT;
    FLOAT fNear;  // the lower direction's near is 10 x (its index + 1)
  };
  // In the second case the heading 30 lies between 270 - 360 = -90 and 90, so t = 120 / 180 = 2/3.
  // The near distance goes from 20 towards 10 and gives 20 - 10 x 2/3 = 40/3. Where both angles
  // wrap to 10 the span is 0, and t = 0 selects the lower direction, the second one, with near 20.
  const SCase acases[] = {
    {{0, 180}, 270.0f, 0.5f, 15.0f},             // lower 180, upper 0 + 360
    {{90, 270}, 30.0f, 2.0f / 3.0f, 40.0f / 3},  // lower 270 - 360, upper 90
    {{0, 90, 180}, 45.0f, 0.5f, 15.0f},
    {{90, 90}, 10.0f, 280.0f / 360.0f, -1.0f},
    {{10, 370}, 5.0f, 0.0f, 20.0f},              // equal angles once wrapped: no division by zero
    {{-350, 10}, 20.0f, 0.0f, 20.0f},
    {{270, 90, 0}, 100.0f, -1.0f, -1.0f},        // out of order: stays inside the array
    {{400, -50}, 200.0f, -1.0f, -1.0f},
  };
  for (const SCase &c : acases) {
    std::vector<HazeDirection> ahd(c.aiAngles.size());
    for (size_t i = 0; i < ahd.size(); i++) {
      ahd[i].hd_iAngle = c.aiAngles[i];
      ahd[i].hd_fNear = 10.0f * (FLOAT)(i + 1);
    }
    HazeDirection hd;
    // Starting at -1 makes the range check below fail if the function returns TRUE without setting
    // the factor.
    FLOAT fT = -1.0f;
    ASSERT_TRUE(renInterpolateHaze(ahd.data(), (INDEX)ahd.size(), c.fHeading, hd, fT));
    // This holds for the unsorted arrays too: their blend has no defined value, but the factor
    // stays in 0 to 1 and the distance finite.
    EXPECT_TRUE(fT >= 0.0f && fT <= 1.0f && std::isfinite(hd.hd_fNear)) << c.fHeading;
    if (c.fT >= 0.0f) {
      EXPECT_NEAR(fT, c.fT, 1e-5f) << c.fHeading;
    }
    if (c.fNear >= 0.0f) {
      EXPECT_NEAR(hd.hd_fNear, c.fNear, 1e-4f) << c.fHeading;
    }
  }
  HazeDirection hd;
  FLOAT fT;
  // Without directions there is nothing to blend, and the result is FALSE even for a null array.
  EXPECT_FALSE(renInterpolateHaze(nullptr, 0, 0.0f, hd, fT));
}

TEST_F(ViewEffects, HeadingFollowsTheViewingDirectionAndIsZeroStraightUp) {
  EXPECT_NEAR(renHazeHeading(LookingAt(0.0f).Rotation()), 0.0f, 1e-3f);
  EXPECT_NEAR(renHazeHeading(LookingAt(90.0f).Rotation()), 90.0f, 1e-3f);
  EXPECT_NEAR(renHazeHeading(LookingAt(180.0f).Rotation()), 180.0f, 1e-3f);
  EXPECT_NEAR(renHazeHeading(LookingAt(270.0f).Rotation()), 270.0f, 1e-3f);
  // Pitched straight up and straight down.
  for (const FLOAT fPitch : {_fPi / 2, -_fPi / 2}) {
    // The camera is also turned by 1 radian, so the expected 0 cannot come from the input.
    // Straight up or down the viewing direction has no horizontal part to take a heading from, and
    // the result must be exactly 0.
    const Matrix33f mCamera = mthAnglesToMatrix(Vector3f(1.0f, fPitch, 0.0f));
    EXPECT_EQ(renHazeHeading(mCamera.Transposed()), 0.0f);
  }
  // The record of a view looking along 270 between directions at 0 and 180.
  CHazeEffectRenderable *phr = Haze(Box3f(-10, -10, -10, 10, 10, 10), 1.0f);
  SetDirections(phr, {0, 180});
  SViewFogRecord fr;
  ASSERT_TRUE(phr->MakeFogRecord(Vector3f(0, 0, 0), LookingAt(270.0f).Rotation(), fr));
  // 270 is halfway from 180 (near 20, far 200) to 0 + 360 (near 10, far 100), hence 15 and 150.
  EXPECT_NEAR(fr.vfr_fNear, 15.0f, 1e-3f);
  EXPECT_NEAR(fr.vfr_fFar, 150.0f, 1e-2f);
}

TEST_F(ViewEffects, FogVolumesGiveRecordsWithTheirLimitsWrittenBack) {
  CRenderingDomain rd;
  ren_sfFrame.sf_prdDomain = &rd;
  CFogRenderable *pfr = Make<CFogRenderable>(Vector3f(5, 0, 0));
  pfr->re_boxInfluence = Box3f(-1, -2, -3, 1, 2, 3);
  pfr->re_vcolFog = Color4f(0.25f, 0.5f, 0.75f, 1.0f);
  rd.rd_creRootRenderables.Add(pfr);
  // The haze shares the root list with the fog to show that it gives no environment record: the
  // count below stays 1.
  rd.rd_creRootRenderables.Add(Haze(Box3f(-1, -1, -1, 1, 1, 1), 1.0f));
  renCollectFogVolumes(*ve_pvrc, FALSE);
  ASSERT_EQ(ve_pvrc->vrc_aerEnvironmentRecords.Count(), 1);
  // This refers into the view's array, so it is not read after the second collection, which
  // empties that array.
  const SViewEnvironmentRecord &er = ve_pvrc->vrc_aerEnvironmentRecords[0];
  EXPECT_FALSE(er.ver_bEmpty);
  EXPECT_FLOAT_EQ(er.ver_fv.fv_fDensity, 0.001f);
  EXPECT_FLOAT_EQ(er.ver_fv.fv_fGradient, 0.001f);
  // The limited density is found in the renderable's own field as well as in the record.
  EXPECT_FLOAT_EQ(pfr->re_fDensity, 0.001f);
  EXPECT_FLOAT_EQ(er.ver_fv.fv_afColor[2], 0.75f);
  // The box is carried by the renderable's position: centre at x = 5, half sizes 1, 2, 3, and
  // therefore bounds from 4 to 6 on x.
  EXPECT_EQ(er.ver_fv.fv_obAbsolute.Center(), Vector3f(5, 0, 0));
  EXPECT_EQ(er.ver_fv.fv_obAbsolute.vr, Vector3f(1, 2, 3));
  EXPECT_EQ(er.ver_fv.fv_boxAbsoluteBounds, Box3f(4, -2, -3, 6, 2, 3));
  // The matrix leads from absolute space into the fog's own space, so it moves by -5 where the fog
  // stands at +5.
  EXPECT_EQ(er.ver_fv.fv_mAbsoluteToFog.Translation(), Vector3f(-5, 0, 0));
  // The switch off: none.
  renSwitchFogVolumes = FALSE;
  renCollectFogVolumes(*ve_pvrc, FALSE);
  // The earlier record is gone too, so a collection drops the old records even when the switch is
  // off.
  EXPECT_EQ(ve_pvrc->vrc_aerEnvironmentRecords.Count(), 0);
  // The domain is local and ends with this test, while TearDown deletes the renderables later. The
  // list is emptied while both still exist.
  rd.rd_creRootRenderables.Clear();
}

// The views skip the search for fog volumes only while no fog renderable
// is alive.
TEST_F(ViewEffects, FogRenderablesAliveAreCountedFromMakingToDestruction) {
  // The count is compared with its value at the start, because fog renderables from elsewhere may
  // be alive.
  const INDEX ctBefore = renCountFogRenderables();
  // Not created with Make, since TearDown would then delete it a second time.
  CFogRenderable *pfr = new (mdTypeOf<CFogRenderable>()) CFogRenderable;
  EXPECT_EQ(renCountFogRenderables(), ctBefore + 1);
  pfr->as_ulFlags |= ASF_OWNERLESS;
  pfr->DeleteSubtree();
  EXPECT_EQ(renCountFogRenderables(), ctBefore);
}

TEST_F(ViewEffects, ShakerWaitsForItsStartAndLeavesTheViewAloneAtTimeZero) {
  CShakerRenderable *psr = Make<CShakerRenderable>(Vector3f(0, 0, -5));
  // The default fall-off is 50, and the box reaches that far from the shaker on each axis.
  EXPECT_EQ(psr->GetBoundingBox(), Box3f(-50, -50, -50, 50, 50, 50));
  tim_tmCurrentTime = Time{10 * TIM_ONESECOND};
  // The start lies one second ahead of the current time, so no command is made yet.
  psr->sr_tmStartTime = Time{11 * TIM_ONESECOND};
  EXPECT_EQ(psr->CollectRenderCommands(), nullptr);
  // Starting right now does give a command, but no time has passed, so submitting it must leave
  // the placement exactly equal.
  psr->sr_tmStartTime = tim_tmCurrentTime;
  CObjRenCmd *porc = psr->CollectRenderCommands();
  ASSERT_NE(porc, nullptr);
  const Matrix34f mBefore = ve_pvrc->vrc_mPlacement;
  porc->Submit();
  EXPECT_TRUE(porc->IsSubmitted());
  EXPECT_EQ(ve_pvrc->vrc_mPlacement, mBefore);
  // Measured to its box (the fall-off around it), one beyond twice the
  // fall-off is culled.
  CShakerRenderable *psrFar = Make<CShakerRenderable>(Vector3f(0, 0, -101));
  psrFar->sr_tmStartTime = tim_tmCurrentTime;
  EXPECT_EQ(psrFar->CollectRenderCommands(), nullptr);
}

TEST_F(ViewEffects, ShakeIntensityFallsOffWithDistanceAndDecaysAfterTheConstantPeriod) {
  CShakingParams sp;
  sp.sp_fConstIntensityPeriod = 2.0f;
  sp.sp_fDamping = 1.5f;
  EXPECT_FLOAT_EQ(renShakeIntensity(sp, 5.0f, 0.5f), 1.0f);
  EXPECT_FLOAT_EQ(renShakeIntensity(sp, 10.0f, 2.0f), 1.0f);
  // With the default hot spot of 10 and fall-off of 50, a distance of 30 gives (50 - 30) / (50 -
  // 10) = 0.5.
  EXPECT_FLOAT_EQ(renShakeIntensity(sp, 30.0f, 1.0f), 0.5f);
  EXPECT_FLOAT_EQ(renShakeIntensity(sp, 50.0f, 1.0f), 0.0f);
  // Three seconds are one past the constant period of 2, so the decay is exp(-1.5 x 1).
  EXPECT_FLOAT_EQ(renShakeIntensity(sp, 5.0f, 3.0f), std::exp(-1.5f));
  // Distance and time multiply: 0.5 from the distance, and exp(-1.5 x 2) for two seconds past the
  // constant period.
  EXPECT_FLOAT_EQ(renShakeIntensity(sp, 30.0f, 4.0f), 0.5f * std::exp(-3.0f));
  // No fall-off zone: full up to the hot spot, nothing beyond.
  sp.sp_fFallOff = sp.sp_fHotSpot = 10.0f;
  EXPECT_FLOAT_EQ(renShakeIntensity(sp, 10.0f, 1.0f), 1.0f);
  EXPECT_FLOAT_EQ(renShakeIntensity(sp, 10.5f, 1.0f), 0.0f);
  // A fall-off of 4 lies inside the hot spot of 10. The hot spot decides: 8 is still full and 12
  // gets nothing.
  sp.sp_fFallOff = 4.0f;
  EXPECT_FLOAT_EQ(renShakeIntensity(sp, 8.0f, 1.0f), 1.0f);
  EXPECT_FLOAT_EQ(renShakeIntensity(sp, 12.0f, 1.0f), 0.0f);
}

TEST_F(ViewEffects, TwoShakersShakeTheViewOneAfterTheOther) {
  tim_tmCurrentTime = Time{100 * TIM_ONESECOND};
  // The start must lie in the past, because a shake at time zero does not move the view.
  const Time tmStart = Time{100 * TIM_ONESECOND - TIM_ONESECOND / 40};  // 0.025 s ago
  CShakerRenderable *psrA = Make<CShakerRenderable>(Vector3f(0, 0, -5));
  CShakerRenderable *psrB = Make<CShakerRenderable>(Vector3f(3, 0, 0));
  // B gets other intensities than A, so the two shakes differ and the result depends on both.
  psrB->sr_spShakingParams.sp_fBIntensity = 3.0f;
  psrB->sr_spShakingParams.sp_fYIntensity = 0.5f;
  for (CShakerRenderable *psr : {psrA, psrB}) psr->sr_tmStartTime = tmStart;
  CObjRenCmd *porcA = psrA->CollectRenderCommands();
  CObjRenCmd *porcB = psrB->CollectRenderCommands();
  ASSERT_NE(porcA, nullptr);
  ASSERT_NE(porcB, nullptr);
  const FLOAT fSeconds = timToSeconds(tim_tmCurrentTime - tmStart);
  Matrix34f mExpected = renShakePlacement(psrA->sr_spShakingParams, Matrix34f::Identity(), 5.0f, fSeconds);
  // The viewer is the point p with R x p + t = 0, which is -(transposed R x t).
  const Vector3f vViewerAfterA = -(mExpected.Rotation().Transposed() * mExpected.Translation());
  // The second shake takes the first one's result as its input, both for the placement and for the
  // viewer's distance.
  mExpected = renShakePlacement(psrB->sr_spShakingParams, mExpected, Length(vViewerAfterA - Vector3f(3, 0, 0)),
                                fSeconds);
  // The view moves on submission, not on collection, so the commands are submitted in the order
  // the expected placement was built.
  porcA->Submit();
  porcB->Submit();
  const Matrix34f &m = ve_pvrc->vrc_mPlacement;
  // Without this the comparisons would also pass if neither shaker did anything.
  EXPECT_NE(m, Matrix34f::Identity());
  for (INDEX i = 0; i < 3; i++) EXPECT_NEAR(Length(m.Rotation().Row(i) - mExpected.Rotation().Row(i)), 0.0f, 1e-5f);
  // Members are numbered from 0, so m13 and m23 are the y and z parts of the translation.
  EXPECT_NEAR(m.m13, mExpected.m13, 1e-5f);
  EXPECT_NEAR(m.m23, mExpected.m23, 1e-5f);
  // The bank rolls the image about the viewing axis: it stays -z.
  EXPECT_NEAR(m.m22, 1.0f, 1e-6f);
}

}  // namespace
