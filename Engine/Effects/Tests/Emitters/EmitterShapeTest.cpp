// Emitter shapes: where the sphere, the cylinder and the box place a new
// particle, which way they launch it, and how the emitter's placement and
// stretch carry over.
#include "Engine/Effects/Tests/Emitters/EmitterShapeTestSupport.h"
#include "Engine/Effects/Emitters/BoxEmitterShape.h"
#include "Engine/Effects/Tests/Support/WrittenAndRead.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include <cmath>

namespace {

// Checks the placement and launch direction of the sphere, cylinder and box emitter shapes against
// values worked out by hand. Each test sets a few curves, calls Emit and compares the position and
// the launch axis. Randomness is switched off, narrowed to a single value, bounded over many
// placements or predicted with NextDraws, which has to run before the Emit it predicts. Further
// tests cover stretch, the emitter's matrix, pivot, launch override and curves that give no finite
// number. The last one sends a box and a bones shape through a file.
class EmitterShape : public CEmitterShapeFixture {};

TEST_F(EmitterShape, ASphereWithoutRandomnessSpreadsAFramesParticlesEvenlyAndLaunchesThemOutwards) {
  CSphereEmitterShape ses;
  ses.ses_ghEmitPosHMax.gh_fValue = 360.0f;
  ses.ses_ghEmitPosRMin.gh_fValue = ses.ses_ghEmitPosRMax.gh_fValue = 1.0f;
  // Without randomness the fraction passed to Emit alone picks the point in the range: 0.25 of 360
  // degrees is heading 90, which is (-1, 0, 0).
  ses.ses_fHRandomness = ses.ses_fPRandomness = 0.0f;
  // Heading 0 faces -z; it turns to the left.
  const struct {
    FLOAT fFraction;
    Vector3f vExpected;
  } aCases[] = {
    {0.0f, Vector3f(0, 0, -1)},
    {0.25f, Vector3f(-1, 0, 0)},
    {0.5f, Vector3f(0, 0, 1)},
    {0.75f, Vector3f(1, 0, 0)},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.fFraction);
    const SPlaced sp = Emit(ses, c.fFraction);
    ExpectNear(sp.vPosition, c.vExpected);
    ExpectNear(sp.vLaunch, c.vExpected, 1e-4f);
  }
}

TEST_F(EmitterShape, ARandomHemisphereKeepsItsRadiusAndStaysAboveTheEmitter) {
  CSphereEmitterShape ses;
  ses.ses_ghEmitPosHMax.gh_fValue = 360.0f;
  // Pitch runs from level to straight up, so the height, radius times sine of pitch, can't go
  // below 0.
  ses.ses_ghEmitPosPMax.gh_fValue = 90.0f;
  // Radius 1 comes last because the check after the loop keeps it and expects the particle at (0,
  // 1, 0).
  for (const FLOAT fRadius : {2.0f, 1.0f}) {
    ses.ses_ghEmitPosRMin.gh_fValue = ses.ses_ghEmitPosRMax.gh_fValue = fRadius;
    for (INDEX i = 0; i < 100; i++) {
      const SPlaced sp = Emit(ses, (FLOAT)i / 100.0f);
      EXPECT_NEAR(Length(sp.vPosition), fRadius, 1e-5f);
      EXPECT_GE(sp.vPosition.y, -1e-6f);
      // The launch direction keeps unit length at radius 2 as well as at radius 1.
      EXPECT_NEAR(Length(sp.vLaunch), 1.0f, 1e-4f);
      // Away from the centre, within half a degree: next to the pole the
      // heading is dropped.
      EXPECT_GT(Dot(sp.vLaunch, sp.vPosition) / fRadius, 0.99996f);
    }
  }
  // Straight up (pitch 90): the heading is not taken from a vanishing
  // horizontal part.
  ses.ses_ghEmitPosPMin.gh_fValue = 90.0f;
  // Minimum and maximum pitch are both 90 now, so whatever is drawn the particle stands on the
  // pole.
  const SPlaced sp = Emit(ses, 0.5f);
  ExpectNear(sp.vPosition, Vector3f(0, 1, 0));
  ExpectNear(sp.vLaunch, Vector3f(0, 1, 0), 1e-4f);
}

TEST_F(EmitterShape, TheStretchScalesThePlaceAndTheEmitterMovesItUnlessLocal) {
  CSphereEmitterShape ses;
  ses.ses_ghEmitPosRMin.gh_fValue = ses.ses_ghEmitPosRMax.gh_fValue = 1.0f;
  ses.ses_fHRandomness = ses.ses_fPRandomness = 0.0f;
  // Turned half round about y and moved to (10, 0, 0).
  const Matrix34f mEmitter(-1, 0, 0, 10, 0, 1, 0, 0, 0, 0, -1, 0);
  // The stretch comes before the emitter's matrix: (0, 0, -1) grows to (0, 0, -3), the half turn
  // makes it (0, 0, 3) and the move adds 10 in x. Scaling after the move would give x = 30.
  const SPlaced spWorld = Emit(ses, 0.0f, mEmitter, 3.0f);
  ExpectNear(spWorld.vPosition, Vector3f(10, 0, 3));
  ExpectNear(spWorld.vLaunch, Vector3f(0, 0, 1), 1e-4f);
  // A local particle still gets the stretch, but neither the turn nor the move.
  const SPlaced spLocal = Emit(ses, 0.0f, mEmitter, 3.0f, TRUE);
  ExpectNear(spLocal.vPosition, Vector3f(0, 0, -3));
  ExpectNear(spLocal.vLaunch, Vector3f(0, 0, -1), 1e-4f);
}

TEST_F(EmitterShape, AnOverrideRatioOfOneLaunchesAlongTheChosenAxis) {
  CSphereEmitterShape ses;
  ses.ses_ghEmitPosHMax.gh_fValue = 360.0f;
  ses.ses_ghEmitPosRMin.gh_fValue = ses.ses_ghEmitPosRMax.gh_fValue = 1.0f;
  ses.es_ldoLaunchDirOverride = LDO_Y;
  ses.es_ghOverrideRatio.gh_fValue = 1.0f;
  // Headings are random here, so the outward directions differ. At ratio 1 none of that may be
  // left in the launch.
  for (INDEX i = 0; i < 10; i++) ExpectNear(Emit(ses, (FLOAT)i / 10.0f).vLaunch, Vector3f(0, 1, 0), 1e-4f);
  // Halfway: between the outward direction and the axis.
  ses.es_ghOverrideRatio.gh_fValue = 0.5f;
  ses.ses_fHRandomness = ses.ses_fPRandomness = 0.0f;
  ses.es_ldoLaunchDirOverride = LDO_X;
  // Heading 0 at radius 1 gives the offset (0, 0, -1). Half of it plus half of the x axis is (0.5,
  // 0, -0.5), which is then brought to unit length.
  ExpectNear(Emit(ses, 0.0f).vLaunch, Vector3f(std::sqrt(0.5f), 0, -std::sqrt(0.5f)), 1e-4f);
}

TEST_F(EmitterShape, HalfAnOverrideTurnsAParticleFarFromThePivotLessThanANearOne) {
  CSphereEmitterShape ses;
  ses.es_ldoLaunchDirOverride = LDO_Y;
  // The offset from the pivot enters the blend at its full length while the axis has length 1. At
  // distance 1 the launch rises by 45 degrees, at distance 9 by only about 6.3.
  ses.es_ghOverrideRatio.gh_fValue = 0.5f;
  // Born straight ahead (heading and pitch 0) at the distance: along d/2 + (0, 0.5, 0).
  const struct {
    FLOAT fDistance;
    Vector3f vLaunch;
  } aCases[] = {
    {1.0f, Vector3f(0, std::sqrt(0.5f), -std::sqrt(0.5f))},
    {9.0f, Vector3f(0, 0.5f, -4.5f) * (1.0f / std::hypot(0.5f, 4.5f))},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.fDistance);
    ses.ses_ghEmitPosRMin.gh_fValue = ses.ses_ghEmitPosRMax.gh_fValue = c.fDistance;
    ExpectNear(Emit(ses, 0.5f).vLaunch, c.vLaunch, 1e-4f);
  }
}

TEST_F(EmitterShape, AParticleBornAtThePivotStartsAlongMinusZBeforeTheOverride) {
  CSphereEmitterShape ses;
  ses.ses_ghEmitPosRMin.gh_fValue = ses.ses_ghEmitPosRMax.gh_fValue = 2.0f;
  // Born at (0, 0, -3) under a stretch of 1.5, the pivot's place too.
  ses.es_ghPivotOffsetZ.gh_fValue = -2.0f;
  // The stretch moves the pivot along with the particle: both -2 offsets become -3. Their
  // difference is zero and has no direction, so the launch needs the fallback along -z.
  const SPlaced sp = Emit(ses, 0.5f, Matrix34f::Identity(), 1.5f);
  ExpectNear(sp.vPosition, Vector3f(0, 0, -3));
  ExpectNear(sp.vLaunch, Vector3f(0, 0, -1), 1e-5f);
  // The override then bends that direction: half way to up.
  ses.es_ldoLaunchDirOverride = LDO_Y;
  ses.es_ghOverrideRatio.gh_fValue = 0.5f;
  // The blend uses the fallback direction and not the zero offset, which would leave the y axis
  // alone and launch straight up.
  ExpectNear(Emit(ses, 0.5f, Matrix34f::Identity(), 1.5f).vLaunch, Vector3f(0, std::sqrt(0.5f), -std::sqrt(0.5f)),
             1e-4f);
}

TEST_F(EmitterShape, CurvesThatGiveNoFiniteNumberCountAsZero) {
  CBoxEmitterShape bes;
  CSphereEmitterShape ses;
  CCylinderEmitterShape ces;
  // A fixed radius of 1 gives the sphere's heading and radius cases a known bound.
  ses.ses_ghEmitPosRMin.gh_fValue = ses.ses_ghEmitPosRMax.gh_fValue = 1.0f;
  // With the heading held at 0 the cylinder places along -z, so z alone shows the radius.
  ces.ces_ghHMax.gh_fValue = 0.0f;
  // Each case spoils one curve; the particle lands where 0 puts it.
  const struct {
    const char *strCase;
    CEmitterShape *pes;
    CGraphHolder *pgh;
    // Tells whether the position is the one a zero in the spoiled curve gives. With the cylinder's
    // largest bottom radius at 0, the bottom radius lies between 0 and 2 and the top one between 2
    // and 3, so z stays within -3 and 0. The pivot and override ratio cases accept any finite
    // position and rely on the launch check.
    bool (*pfCheck)(const Vector3f &v);
  } aCases[] = {
    {"box width", &bes, &bes.bes_ghBoxW, [](const Vector3f &v) { return v.x == 0.0f; }},
    {"box length", &bes, &bes.bes_ghBoxL, [](const Vector3f &v) { return v.z == 0.0f; }},
    {"sphere heading", &ses, &ses.ses_ghEmitPosHMax, [](const Vector3f &v) { return v.x == 0.0f; }},
    {"sphere radius", &ses, &ses.ses_ghEmitPosRMin, [](const Vector3f &v) { return Length(v) <= 1.0f; }},
    {"cylinder height", &ces, &ces.ces_ghHeight, [](const Vector3f &v) { return v.y == 0.0f; }},
    {"cylinder radius", &ces, &ces.ces_ghBottomRMax,
     [](const Vector3f &v) { return v.z <= 0.0f && v.z >= -3.0f; }},
    {"pivot", &bes, &bes.es_ghPivotOffsetY, [](const Vector3f &) { return true; }},
    {"override ratio", &ces, &ces.es_ghOverrideRatio, [](const Vector3f &) { return true; }},
  };
  // The sphere's randomness is a plain number: one that is no number
  // spreads evenly.
  ses.ses_ghEmitPosHMax.gh_fValue = 360.0f;
  // Unlike the curves, a NaN here acts as randomness 0, so the fraction 0.25 gives heading 90
  // exactly.
  ses.ses_fHRandomness = NAN;
  ExpectNear(Emit(ses, 0.25f).vPosition, Vector3f(-1, 0, 0));
  // Both sphere settings go back before the loop. The radius cases would otherwise run with a
  // spoiled randomness and a full circle of headings.
  ses.ses_fHRandomness = 1.0f;
  ses.ses_ghEmitPosHMax.gh_fValue = 0.0f;
  for (const auto &c : aCases) {
    for (const FLOAT fSpoiled : {NAN, INFINITY, -INFINITY}) {
      SCOPED_TRACE(testing::Message() << c.strCase << " " << fSpoiled);
      const FLOAT fKept = c.pgh->gh_fValue;
      c.pgh->gh_fValue = fSpoiled;
      const SPlaced sp = Emit(*c.pes, 0.5f);
      // The kept value returns before the checks, so each case runs with a single spoiled curve
      // even after a check has failed.
      c.pgh->gh_fValue = fKept;
      // Tested first and fatal, because the checks below mean nothing for a position that isn't
      // finite.
      ASSERT_TRUE(std::isfinite(sp.vPosition.x) && std::isfinite(sp.vPosition.y) && std::isfinite(sp.vPosition.z));
      EXPECT_TRUE(c.pfCheck(sp.vPosition));
      // A NaN length fails this as well, since no comparison with NaN holds.
      EXPECT_NEAR(Length(sp.vLaunch), 1.0f, 1e-4f);
    }
  }
}

TEST_F(EmitterShape, ACylinderPlacesWithinItsHeightRadiiAndHeadings) {
  CCylinderEmitterShape ces;
  ces.ces_ghHeight.gh_fValue = 2.0f;
  ces.ces_ghBottomRMin.gh_fValue = ces.ces_ghBottomRMax.gh_fValue = 1.0f;
  ces.ces_ghTopRMin.gh_fValue = ces.ces_ghTopRMax.gh_fValue = 3.0f;
  ces.ces_ghHMax.gh_fValue = 90.0f;
  for (INDEX i = 0; i < 100; i++) {
    const SPlaced sp = Emit(ces, 0.0f);
    const Vector3f &v = sp.vPosition;
    // Height 2 is centred on the emitter, so y runs from -1 to 1.
    ASSERT_LE(std::fabs(v.y), 1.0f + 1e-5f);
    // The radius grows from 1 at the bottom to 3 at the top.
    EXPECT_NEAR(std::hypot(v.x, v.z), 2.0f + v.y, 1e-4f);
    // Headings from 0 to 90 turn from -z to -x, which keeps both coordinates at or below 0.
    EXPECT_LE(v.x, 1e-5f);
    EXPECT_LE(v.z, 1e-5f);
  }
  // A stretch scales all of it.
  ces.ces_ghTopRMin.gh_fValue = ces.ces_ghTopRMax.gh_fValue = 1.0f;
  // Both ends have radius 1 now, so the stretched radius is 2 at every height and can be checked
  // without knowing the draw.
  const SPlaced sp = Emit(ces, 0.0f, Matrix34f::Identity(), 2.0f);
  EXPECT_NEAR(std::hypot(sp.vPosition.x, sp.vPosition.z), 2.0f, 1e-4f);
  EXPECT_LE(std::fabs(sp.vPosition.y), 2.0f + 1e-5f);
}

TEST_F(EmitterShape, TheSphereDrawsHeadingPitchAndRadiusInThatOrder) {
  CSphereEmitterShape ses;
  ses.ses_ghEmitPosHMax.gh_fValue = 90.0f;
  ses.ses_ghEmitPosPMax.gh_fValue = 60.0f;
  ses.ses_ghEmitPosRMin.gh_fValue = 1.0f;
  ses.ses_ghEmitPosRMax.gh_fValue = 3.0f;
  // Half randomness puts the pitch midway between the even spread and the draw. Heading and radius
  // follow their draws alone.
  ses.ses_fPRandomness = 0.5f;
  const std::vector<FLOAT> ar = NextDraws(4);
  const FLOAT t = 0.25f;
  const FLOAT fHeading = 90.0f * ar[0] * 3.14159265f / 180.0f;
  // For a draw of 0.75 the fraction is 0.25 + 0.5 * 0.5 = 0.5, which makes the pitch 30 degrees.
  const FLOAT fPitch = 60.0f * (t + (ar[1] - t) * 0.5f) * 3.14159265f / 180.0f;
  const FLOAT fRadius = 1.0f + 2.0f * ar[2];
  const SPlaced sp = Emit(ses, t);
  // Pitch lifts the particle by its sine and shortens the horizontal part by its cosine. Taking
  // the draws in another order would miss this point.
  ExpectNear(sp.vPosition, Vector3f(-sinf(fHeading) * cosf(fPitch), sinf(fPitch), -cosf(fHeading) * cosf(fPitch)) *
                             fRadius, 1e-4f);
  EXPECT_EQ(NextDraws(1)[0], ar[3]);  // exactly three were taken
}

TEST_F(EmitterShape, AnEmptyBoxWithoutAPivotLaunchesAlongMinusZ) {
  CBoxEmitterShape bes;
  // With all three sizes at 0 every draw lands on the origin, which is also the pivot, so no
  // direction can be taken from the offset.
  bes.bes_ghBoxW.gh_fValue = bes.bes_ghBoxH.gh_fValue = bes.bes_ghBoxL.gh_fValue = 0.0f;
  // The override ratio stays at its default of 0, so the chosen axis must not show, not even x.
  for (const LaunchDirOverride ldo : {LDO_NORMAL, LDO_X}) {
    bes.es_ldoLaunchDirOverride = ldo;
    for (INDEX i = 0; i < 4; i++) {
      const SPlaced sp = Emit(bes, (FLOAT)i / 4.0f);
      ExpectNear(sp.vPosition, Vector3f(0, 0, 0));
      ExpectNear(sp.vLaunch, Vector3f(0, 0, -1), 1e-5f);
    }
  }
}

TEST_F(EmitterShape, TheBoxDrawsLengthHeightAndWidthAndItsNormalOverrideTakesTheLargestAxis) {
  CBoxEmitterShape bes;
  bes.es_ldoLaunchDirOverride = LDO_NORMAL;
  // At ratio 1 the launch is the box's normal alone, without any share of the offset from the
  // pivot.
  bes.es_ghOverrideRatio.gh_fValue = 1.0f;
  const struct {
    // In each case one coordinate has the largest absolute value. The expected launch follows that
    // axis with the coordinate's sign, so both directions are covered.
    Vector3f vBorn;
    Vector3f vLaunch;
  } aCases[] = {
    {Vector3f(0.4f, 0.1f, -0.2f), Vector3f(1, 0, 0)},
    {Vector3f(-0.3f, 0.1f, 0.2f), Vector3f(-1, 0, 0)},
    {Vector3f(0.1f, -0.5f, 0.2f), Vector3f(0, -1, 0)},
    {Vector3f(0.1f, 0.2f, 0.3f), Vector3f(0, 0, 1)},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(testing::Message() << c.vBorn.x << " " << c.vBorn.y << " " << c.vBorn.z);
    // Sizes that put the next particle at the point: the first draw places
    // it along the length, the second along the height, the third along
    // the width.
    const std::vector<FLOAT> ar = NextDraws(3);
    // A coordinate is the size times the draw less 0.5, solved here for the size. To reach z =
    // -0.2 with a draw of 0.9 the length is -0.5, so sizes can be negative. A draw of exactly 0.5
    // can't be solved; the fixed seed keeps the draws the same from run to run.
    bes.bes_ghBoxL.gh_fValue = c.vBorn.z / (ar[0] - 0.5f);
    bes.bes_ghBoxH.gh_fValue = c.vBorn.y / (ar[1] - 0.5f);
    bes.bes_ghBoxW.gh_fValue = c.vBorn.x / (ar[2] - 0.5f);
    const SPlaced sp = Emit(bes, 0.0f);
    ExpectNear(sp.vPosition, c.vBorn, 1e-5f);
    ExpectNear(sp.vLaunch, c.vLaunch, 1e-5f);
  }
  // Without the override the particle flies away from the pivot.
  bes.es_ghOverrideRatio.gh_fValue = 0.0f;
  // The sizes left from the last case are cleared so that the particle is born at the origin, one
  // unit above the pivot set next.
  bes.bes_ghBoxW.gh_fValue = bes.bes_ghBoxH.gh_fValue = bes.bes_ghBoxL.gh_fValue = 0.0f;
  bes.es_ghPivotOffsetY.gh_fValue = -1.0f;
  ExpectNear(Emit(bes, 0.0f).vLaunch, Vector3f(0, 1, 0), 1e-5f);
}

TEST_F(EmitterShape, ABoxPlacesInsideItselfScaledByTheStretchAndMovedByTheEmitter) {
  CBoxEmitterShape bes;
  bes.bes_ghBoxW.gh_fValue = 2.0f;
  bes.bes_ghBoxH.gh_fValue = 4.0f;
  bes.bes_ghBoxL.gh_fValue = 6.0f;
  const Matrix34f mEmitter(1, 0, 0, 10, 0, 1, 0, 20, 0, 0, 1, 30);
  for (INDEX i = 0; i < 100; i++) {
    // Taking off the emitter's move leaves the stretched offset. Half the sizes 2, 4 and 6 times
    // 0.5 gives the bounds 0.5, 1 and 1.5. Had the stretch reached the move too, the result would
    // fall far outside them.
    const Vector3f v = Emit(bes, 0.0f, mEmitter, 0.5f).vPosition - Vector3f(10, 20, 30);
    EXPECT_LE(std::fabs(v.x), 0.5f + 1e-5f);
    EXPECT_LE(std::fabs(v.y), 1.0f + 1e-5f);
    EXPECT_LE(std::fabs(v.z), 1.5f + 1e-5f);
  }
}

}  // namespace

TEST_F(EmitterShape, TheBoxAndTheBonesKeepTheirDefaultsAndMembersThroughAFile) {
  CBoxEmitterShape besNew;
  EXPECT_EQ(besNew.bes_ghBoxW.gh_fValue, 1.0f);
  EXPECT_EQ(besNew.bes_ghBoxH.gh_fValue, 1.0f);
  EXPECT_EQ(besNew.bes_ghBoxL.gh_fValue, 1.0f);
  EXPECT_EQ(besNew.es_ldoLaunchDirOverride, LDO_NORMAL);
  EXPECT_EQ(besNew.es_ghOverrideRatio.gh_fValue, 0.0f);
  // The bones shape shares the bes_ prefix with the box, but this member is its own.
  EXPECT_EQ(CBonesEmitterShape().bes_fRandomization, 0.0f);

  CBoxEmitterShape *pbes = new (mdTypeOf<CBoxEmitterShape>()) CBoxEmitterShape;
  pbes->bes_ghBoxW.gh_fValue = 2.0f;
  pbes->bes_ghBoxH.gh_fValue = 3.0f;
  pbes->bes_ghBoxL.gh_fValue = 4.0f;
  // The pivot and the launch override are es_ members, set here to see that they are written along
  // with the box's own sizes.
  pbes->es_ghPivotOffsetY.gh_fValue = -1.0f;
  pbes->es_ldoLaunchDirOverride = LDO_Z;
  CBoxEmitterShape *pbesRead = fxtWrittenAndRead(pbes);
  ASSERT_NE(pbesRead, nullptr);
  // The object read back must be a box again and not merely some emitter shape.
  EXPECT_EQ(pbesRead->mdGetDataType(), mdTypeOf<CBoxEmitterShape>());
  EXPECT_EQ(pbesRead->bes_ghBoxW.gh_fValue, 2.0f);
  EXPECT_EQ(pbesRead->bes_ghBoxH.gh_fValue, 3.0f);
  EXPECT_EQ(pbesRead->bes_ghBoxL.gh_fValue, 4.0f);
  EXPECT_EQ(pbesRead->es_ghPivotOffsetY.gh_fValue, -1.0f);
  EXPECT_EQ(pbesRead->es_ldoLaunchDirOverride, LDO_Z);
  mdDeleteObject(pbes->mdGetDataType(), pbes);
  mdDeleteObject(pbesRead->mdGetDataType(), pbesRead);

  // The same round trip for the bones shape, with a value that differs from its default of 0.
  CBonesEmitterShape *pbones = new (mdTypeOf<CBonesEmitterShape>()) CBonesEmitterShape;
  pbones->bes_fRandomization = 0.5f;
  CBonesEmitterShape *pbonesRead = fxtWrittenAndRead(pbones);
  ASSERT_NE(pbonesRead, nullptr);
  EXPECT_EQ(pbonesRead->bes_fRandomization, 0.5f);
  mdDeleteObject(pbones->mdGetDataType(), pbones);
  mdDeleteObject(pbonesRead->mdGetDataType(), pbonesRead);
}
