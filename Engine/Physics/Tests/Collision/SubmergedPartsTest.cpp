// The part of a primitive below a fluid's surface: the polygon sums, fluids
// read broken, shapes far from the origin or under a turned fluid, and the
// fuzz entry's checks over many inputs.
#include "Engine/Physics/Tests/Support/PhysicsTestSupport.h"
#include "Engine/Physics/Fuzz/SubmergedPartFuzzing.h"
#include "Engine/Physics/Collision/FieldTests/SubmergedParts.h"
#include "Engine/Physics/Hulls/Fields/FluidHull.h"
#include "Engine/Base/Tests/FuzzFinding.h"
#include <string>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace {

// These feed the broken fluid boxes and the raw fuzz values below. A NaN compares false with
// everything, so a plain minimum-above-maximum check would let it through.
constexpr FLOAT SPT_NAN = std::numeric_limits<FLOAT>::quiet_NaN();
constexpr FLOAT SPT_INF = std::numeric_limits<FLOAT>::infinity();

class SubmergedPartsTest : public PhysicsFixture {
protected:
  // Holds every hull made through Fluid() or Shape(). The fixture owns them, so a test must not
  // delete one itself.
  std::vector<CHull *> m_aphu;

  void TearDown() override {
    // The hulls go first, while the base fixture is still set up; its own TearDown runs last.
    for (CHull *phu : m_aphu) phu->DeleteSubtree();
    m_aphu.clear();
    PhysicsFixture::TearDown();
  }
  // The box is in the fluid's own frame and its maximum y is the surface, so a turned placement
  // turns the surface too. The fluid is placed by writing its absolute placement directly.
  CFluidHull *Fluid(const QuatVect &qv, const Box3f &box) {
    CFluidHull *phu = new (mdTypeOf<CFluidHull>()) CFluidHull;
    phu->hu_boxFluid = box;
    phu->as_qvAbsPlacement = qv;
    m_aphu.push_back(phu);
    return phu;
  }
  CPrimitiveHull *Shape(const CPrimitiveDesc &pd, const QuatVect &qv) {
    CPrimitiveHull *phu = phytNewPrimitiveHull(pd, qv, FALSE);
    m_aphu.push_back(phu);
    return phu;
  }
};

void ExpectNearVector(const Vector3f &vExpected, const Vector3f &v, FLOAT fTolerance) {
  EXPECT_NEAR(vExpected.x, v.x, fTolerance);
  EXPECT_NEAR(vExpected.y, v.y, fTolerance);
  EXPECT_NEAR(vExpected.z, v.z, fTolerance);
}

TEST_F(SubmergedPartsTest, PolygonSumsOfAClosedBoxGiveItsVolumeCentreAndDeepestPoint) {
  // A box 2 x 1 x 1 from (0, -3, 0), its faces wound outwards; the
  // reference on the surface y = 0.
  const Vector3f avCorners[8] = {
    Vector3f(0, -3, 0), Vector3f(2, -3, 0), Vector3f(0, -2, 0), Vector3f(2, -2, 0),
    Vector3f(0, -3, 1), Vector3f(2, -3, 1), Vector3f(0, -2, 1), Vector3f(2, -2, 1),
  };
  // Each face is listed counter-clockwise as seen from outside. For the first, corners 0, 4, 6
  // give the edges (0, 0, 1) and (0, 1, 0), whose cross product is (-1, 0, 0), out of the x = 0
  // face. A face wound the other way would enter the sums with the wrong sign.
  const INDEX aiFaces[6][4] = {{0, 4, 6, 2}, {1, 3, 7, 5}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 2, 3, 1}, {4, 5, 7, 6}};
  const Vector3f vReference(1, 0, 0.5f);
  // The polygon function adds to all three values, so volume and moment start at zero and the
  // deepest depth starts below any real one.
  FLOAT fVolume = 0.0f, fDeepest = -1e30f;
  Vector3f vMoment(0, 0, 0);
  for (const auto &aiFace : aiFaces) {
    const Vector3f av[4] = {avCorners[aiFace[0]], avCorners[aiFace[1]], avCorners[aiFace[2]], avCorners[aiFace[3]]};
    phyAccumulatePolygonVolume(av, 4, 1.0f, vReference, fVolume, vMoment, fDeepest);
  }
  EXPECT_NEAR(2.0f, fVolume, 1e-5f);
  // The moment is taken about the reference point, so the centre is the reference plus moment over
  // volume: (1, 0, 0.5) + (0, -5, 0) / 2 = (1, -2.5, 0.5).
  ExpectNearVector(Vector3f(1, -2.5f, 0.5f), vReference + vMoment / fVolume, 1e-5f);
  EXPECT_FLOAT_EQ(3.0f, fDeepest);
  // Seen from below (side -1) the depths count upwards.
  FLOAT fUp = -1e30f, fV = 0.0f;
  Vector3f vM(0, 0, 0);
  // Corners 0, 1 and 2 lie at y = -3, -3 and -2. With the side reversed their depths are -3, -3
  // and -2, and the largest is -2. One triangle closes no body, so its volume is not checked.
  phyAccumulatePolygonVolume(avCorners, 3, -1.0f, vReference, fV, vM, fUp);
  EXPECT_FLOAT_EQ(-2.0f, fUp);
}

TEST_F(SubmergedPartsTest, ABrokenFluidBoxSubmergesNothing) {
  const QuatVect qvShape(Quaternion::Identity(), Vector3f(1, -4, 2));
  const Box3f aboxBroken[] = {
    Box3f(Vector3f(-10, 0, -10), Vector3f(10, -10, 10)),      // minimum above its maximum
    Box3f(Vector3f(10, -10, -10), Vector3f(-10, 0, 10)),
    Box3f(Vector3f(-10, -10, -10), Vector3f(10, SPT_NAN, 10)),
    Box3f(Vector3f(SPT_NAN, -10, -10), Vector3f(10, 0, 10)),
    Box3f(Vector3f(-10, -SPT_INF, -10), Vector3f(10, 0, 10)),
    Box3f(Vector3f(-10, -10, -10), Vector3f(10, 0, SPT_INF)),
  };
  const CPrimitiveDesc apd[] = {CPrimitiveDesc(PRT_BOX, 1, 1, 1), CPrimitiveDesc(PRT_CAPSULE, 1, 3, 0),
                                CPrimitiveDesc(PRT_CYLINDER, 1, 2, 0), CPrimitiveDesc(PRT_SPHERE, 1, 1, 1)};
  for (const CPrimitiveDesc &pd : apd) {
    CPrimitiveHull *phu = Shape(pd, qvShape);
    // The same shape in sound water is wholly under.
    SSubmergedPart sp;
    // This shows that the shape does submerge at this place, so the zero volumes below come from
    // the broken boxes alone.
    ASSERT_TRUE(phyGetSubmergedPart(*phu, *Fluid(QuatVect::Identity(), Box3f(Vector3f(-10, -10, -10), Vector3f(10, 0, 10))), sp));
    EXPECT_GT(sp.sp_fVolume, 0.5f) << pd.pd_prtType;
    for (INDEX i = 0; i < (INDEX)(sizeof(aboxBroken) / sizeof(aboxBroken[0])); i++) {
      // A planted value: the call must write the zero itself, not just leave the result untouched.
      sp.sp_fVolume = 123.0f;
      // The call still returns true for a broken fluid. Callers learn that nothing is submerged
      // from the zero volume.
      EXPECT_TRUE(phyGetSubmergedPart(*phu, *Fluid(QuatVect::Identity(), aboxBroken[i]), sp));
      EXPECT_EQ(0.0f, sp.sp_fVolume) << pd.pd_prtType << " box " << i;
      EXPECT_EQ(qvShape.v, sp.sp_vCenter) << pd.pd_prtType << " box " << i;
    }
  }
}

TEST_F(SubmergedPartsTest, NothingSubmergedLeavesTheShapesCentreAsTheCentre) {
  const Box3f boxWater(Vector3f(-10, -10, -10), Vector3f(10, 0, 10));
  CFluidHull *phuFluid = Fluid(QuatVect::Identity(), boxWater);
  struct SCase {
    const char *strName;
    CPrimitiveDesc pd;
    Vector3f vPosition;
  };
  // Two ways to have no volume: lying wholly above the surface at y = 0, or lying under it with no
  // height or no size at all.
  const SCase acCases[] = {
    {"box above", CPrimitiveDesc(PRT_BOX, 1, 1, 1), Vector3f(3, 2, 1)},
    {"flat box under", CPrimitiveDesc(PRT_BOX, 2, 0, 2), Vector3f(3, -4, 1)},
    {"empty box under", CPrimitiveDesc(PRT_BOX, 0, 0, 0), Vector3f(3, -4, 1)},
    {"capsule above", CPrimitiveDesc(PRT_CAPSULE, 1, 3, 0), Vector3f(0, 2, 0)},
    {"sphere above", CPrimitiveDesc(PRT_SPHERE, 1, 1, 1), Vector3f(0, 2, 0)},
  };
  for (const SCase &c : acCases) {
    CPrimitiveHull *phu = Shape(c.pd, QuatVect(Quaternion::Identity(), c.vPosition));
    SSubmergedPart sp;
    // Planted so that a depth left over from an earlier call would show up as 5 instead of 0.
    sp.sp_fDepth = 5.0f;
    EXPECT_TRUE(phyGetSubmergedPart(*phu, *phuFluid, sp)) << c.strName;
    EXPECT_EQ(0.0f, sp.sp_fVolume) << c.strName;
    EXPECT_EQ(0.0f, sp.sp_fDepth) << c.strName;
    EXPECT_EQ(c.vPosition, sp.sp_vCenter) << c.strName;
  }
}

TEST_F(SubmergedPartsTest, FarPlacementsAndTurnedFluidsKeepTheVolume) {
  // Deep in an ocean far from the origin, and half in at its surface there.
  const Vector3f vFar(200000.0f, -3000.0f, -150000.0f);
  CFluidHull *phuOcean = Fluid(QuatVect(Quaternion::Identity(), vFar),
                               Box3f(Vector3f(-1e5f, -1e5f, -1e5f), Vector3f(1e5f, 0, 1e5f)));
  const Quaternion qTilted = mthMatrixToQuaternion(mthAnglesToMatrix(Vector3f(0.4f, 0.3f, 0.2f)));
  struct SCase {
    const char *strName;
    CPrimitiveDesc pd;
    Vector3f vOffset;
    Quaternion q;
    FLOAT fVolume;
    FLOAT fDepth;
  };
  // The cylinder is cut as an eight-sided prism around its circle, not as a true circle. With
  // radius 0.5 the base is 8 * 0.25 * tan(22.5 degrees), about 0.828, against 0.785 for the
  // circle; the height of 2 makes 1.657.
  const FLOAT fPrism = 8.0f * 0.25f * std::tan(3.1415927f / 8.0f);
  // The expected depth is that of the lowest point: a box 2 high with its centre at -40000 reaches
  // 40001. A depth of -1 means that it is not checked, as for the turned box.
  const SCase acCases[] = {
    {"box deep", CPrimitiveDesc(PRT_BOX, 1, 2, 3), Vector3f(7, -40000.0f, 3), Quaternion::Identity(), 6.0f, 40001.0f},
    {"turned box deep", CPrimitiveDesc(PRT_BOX, 1, 2, 3), Vector3f(7, -40000.0f, 3), qTilted, 6.0f, -1.0f},
    {"box half in", CPrimitiveDesc(PRT_BOX, 1, 2, 3), Vector3f(7, 0, 3), Quaternion::Identity(), 3.0f, 1.0f},
    {"cylinder deep", CPrimitiveDesc(PRT_CYLINDER, 1, 2, 0), Vector3f(0, -30000.0f, 0), Quaternion::Identity(),
     2.0f * fPrism, 30001.0f},
  };
  for (const SCase &c : acCases) {
    CPrimitiveHull *phu = Shape(c.pd, QuatVect(c.q, vFar + c.vOffset));
    SSubmergedPart sp;
    ASSERT_TRUE(phyGetSubmergedPart(*phu, *phuOcean, sp)) << c.strName;
    EXPECT_NEAR(c.fVolume, sp.sp_fVolume, c.fVolume * 1e-4f) << c.strName;
    if (c.fDepth > 0.0f) {
      EXPECT_NEAR(c.fDepth, sp.sp_fDepth, 0.01f) << c.strName;
    }
    // A volume of 3 marks the half-submerged case: its part spans y from -1 to 0, so the centre is
    // at -0.5. Elsewhere the whole shape is under and keeps its own centre.
    const FLOAT fCenterY = c.fVolume == 3.0f ? -0.5f : c.vOffset.y;
    // Floats near 200000 are 1/64 apart, about 0.016, so the tolerance allows little more than one
    // step.
    ExpectNearVector(vFar + Vector3f(c.vOffset.x, fCenterY, c.vOffset.z), sp.sp_vCenter, 0.02f);
  }
  // A fluid turned a quarter about Z: its surface faces world -X, at x = 5.
  const Quaternion qQuarter(0, 0, std::sin(3.1415927f / 4.0f), std::cos(3.1415927f / 4.0f));
  // The fluid's depth of 8 runs along world x from 5 to 13. The box below spans 4.5 to 6.5, so 1.5
  // x 2 x 2 = 6 is under, centred at x = 5.75 and 1.5 deep.
  CFluidHull *phuWall = Fluid(QuatVect(qQuarter, Vector3f(5, 0, 0)), Box3f(Vector3f(-4, -8, -4), Vector3f(4, 0, 4)));
  CPrimitiveHull *phuBox = Shape(CPrimitiveDesc(PRT_BOX, 2, 2, 2), QuatVect(Quaternion::Identity(), Vector3f(5.5f, 0, 0)));
  SSubmergedPart sp;
  ASSERT_TRUE(phyGetSubmergedBox(*phuBox, *phuWall, sp));
  EXPECT_NEAR(6.0f, sp.sp_fVolume, 1e-4f);
  ExpectNearVector(Vector3f(5.75f, 0, 0), sp.sp_vCenter, 1e-4f);
  EXPECT_NEAR(1.5f, sp.sp_fDepth, 1e-4f);
}

TEST_F(SubmergedPartsTest, AShapeWhoseFloatVolumeOverflowsStillBoundsItsPart) {
  // 1.6e19 x 1.2e19 x 8.8e-39 m, turned by a few 1e-38 rad: the shape holds
  // 1.7 m^3, while eight halves multiplied in float reach infinity. With a
  // depth of -1.3e-43 m the half of the denormal depth rounds by 1 %. (The
  // fuzz body checks the part against the shape's volume.)
  for (const char *strName : {"submerged-volume-above-shape-volume", "submerged-volume-of-a-denormal-box"}) {
    const std::string strFound = testReadFuzzFinding("Engine/Physics", "SubmergedPartFuzz", strName);
    // Without the stored input the fuzz body would run on no bytes and prove nothing.
    ASSERT_FALSE(strFound.empty()) << strName;
    phyFuzzSubmergedPart((const uint8_t *)strFound.data(), strFound.size());
  }
  for (PrimitiveType prt : {PRT_BOX, PRT_CYLINDER}) {
    // The product taken in order is 1.92e38 * 8.8e-39, about 1.7. From the halves, 8 * 8e18 * 6e18
    // is already 3.84e38, above the largest float of about 3.4e38, before the tiny depth can bring
    // it down.
    CPrimitiveHull *phu = Shape(CPrimitiveDesc(prt, 1.6e19f, 1.2e19f, 8.8e-39f), QuatVect::Identity());
    CFluidHull *phuFluid = Fluid(QuatVect::Identity(), Box3f(Vector3f(-1e20f, -1e20f, -1e20f), Vector3f(1e20f, 0, 1e20f)));
    SSubmergedPart sp;
    ASSERT_TRUE(phyGetSubmergedPart(*phu, *phuFluid, sp));
    // The surface passes through the shape's centre, yet only the upper bound is checked: a part
    // may not exceed its whole by more than a relative 1e-4.
    EXPECT_LE(sp.sp_fVolume, phyFuzzCutShapeVolume(*phu) * (1.0 + 1e-4)) << (INDEX)prt;
  }
}

TEST_F(SubmergedPartsTest, TheFuzzEntrysChecksHoldOverManyInputs) {
  // The seeds' shapes: every kind half in and wholly under.
  for (UBYTE ubKind = 0; ubKind < 3; ubKind++) {
    for (UBYTE ubHeight : {(UBYTE)128, (UBYTE)60}) {
      const UBYTE aub[] = {0, ubKind, 178, 178, 178, 128, 128, 128, 128, ubHeight, 128,
                           28, 28, 28, 228, 128, 228, 128, 128, 128, 128, 128, 128};
      const FLOAT fVolume = phyFuzzSubmergedPart(aub, sizeof(aub));
      EXPECT_GT(fVolume, 0.0f) << (INDEX)ubKind << " " << (INDEX)ubHeight;
    }
  }
  // Raw values that are no numbers, huge or tiny.
  const FLOAT afRaw[] = {SPT_NAN, SPT_INF, -SPT_INF, 3e38f, -3e38f, 1e-40f, 0.0f, 1e19f, 7.0f};
  for (FLOAT f : afRaw) {
    // Each odd value takes each of the 20 places in turn, while the other places keep ordinary
    // values.
    for (INDEX iAt = 0; iAt < 20; iAt++) {
      // Two leading bytes, then 20 floats of 4 bytes each: 82 bytes.
      std::vector<UBYTE> aub(2 + 20 * 4, 0);
      aub[0] = 1;
      aub[1] = (UBYTE)iAt;
      for (INDEX i = 0; i < 20; i++) {
        const FLOAT fValue = i == iAt ? f : (i < 3 ? 2.0f : (i >= 9 && i < 12 ? -5.0f : (i >= 12 && i < 15 ? 5.0f : 0.5f)));
        // The floats start at offset 2, so they are copied bytewise instead of written through a
        // misaligned float pointer.
        memcpy(&aub[2 + i * 4], &fValue, 4);
      }
      // The returned volume is ignored here, as many of these inputs need not submerge anything;
      // the checks are inside the fuzz body.
      phyFuzzSubmergedPart(aub.data(), aub.size());
    }
  }
  // Random bytes, tame and raw.
  std::mt19937 rng(79);
  std::vector<UBYTE> aub(90);
  INDEX ctSubmerged = 0;
  for (INDEX iRun = 0; iRun < 4000; iRun++) {
    for (UBYTE &ub : aub) ub = (UBYTE)rng();
    // The lowest bit of the first byte selects raw values, as in the loop above. Three runs in
    // four clear it; the fourth keeps a random bit, so about one run in eight is raw.
    if (iRun % 4 != 0) aub[0] &= 0xFE;
    if (phyFuzzSubmergedPart(aub.data(), aub.size()) > 0.0f) ctSubmerged++;
  }
  // Enough of them reached into their fluids to test the cutting.
  EXPECT_GT(ctSubmerged, 100);
}

}  // namespace
