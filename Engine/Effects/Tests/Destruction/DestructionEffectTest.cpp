// Destruction effects: where the box, sphere and line distributions place
// their spawns, the repeatable seeds of an effect and a renderable, the
// spawn placement at the anchor, the editor box and pick, and the defaults
// of the crumb kinds of ground clutter.

#include "Engine/Effects/Destruction/DestructionEffect.h"
#include "Engine/Base/Math/Geometry/Plane.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Model/Resources/Configurations/ConfigurationReferences.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "ProcRender/Crumbs/CrumbConfig.h"
#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace {

// A kind that records its spawn placements.
class CTestDFX : public CBaseDFX {
public:
  std::vector<QuatVect> td_aqvSpawned;
  // The test kind declares no type of its own, so it reports that of its base.
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CBaseDFX>(); }
  // Takes one seed for the whole effect and tells the spawns apart by index alone. The cast relies
  // on the caller passing a CJorrDFXParams, as the fixture's Spawn does. The distribution is used
  // without a null test because an effect that has none still answers with one placement.
  void Spawn(CDFXParams *pdp, BOOL, CBaseDFX *) override {
    const CJorrDFXParams &dep = *static_cast<CJorrDFXParams *>(pdp);
    const INDEX iSeed = GetSeed(dep.dep_pmrModelRenderable);
    for (INDEX i = 0; i < GetDistribution()->GetPlacementCount(); i++) {
      td_aqvSpawned.push_back(GetSpawnPlacement(dep, i, iSeed, TRUE));
    }
  }
};

// The forward axis is negative Z, so an unturned placement faces (0, 0, -1).
Vector3f DetForward(const Quaternion &q) { return q.Rotate(Vector3f(0, 0, -1)); }

class DestructionEffect : public testing::Test {
protected:
  // This and the generator state are read when the fixture is constructed, before SetUp fills the
  // table.
  INDEX de_iOffset = mthGetRandomTableOffset();
  SRandomState de_rs = mth_rsRandom;
  CModelRenderable *de_pmr = nullptr;

  void SetUp() override {
    // The types must be declared before the first object is made through mdTypeOf.
    rttDeclareCore("Engine");
    // The table fills from fixed seeds, the same every time.
    mthInitRandomVectorTable();
    // Puts the generator back to where it stood before the table was filled, so the fill doesn't
    // change what is drawn later.
    mth_rsRandom = de_rs;
    de_pmr = new (mdTypeOf<CModelRenderable>()) CModelRenderable;
    de_pmr->as_ulFlags |= ASF_OWNERLESS;
    // The anchor of every spawn: unturned and away from the origin, so that a placement that
    // ignored it would show.
    de_pmr->SetRelativePlacement(QuatVect(Quaternion::Identity(), Vector3f(1, 2, 3)));
  }
  void TearDown() override {
    de_pmr->DeleteSubtree();
    // One test shifts the offset; putting it back keeps the following tests on the same random
    // values.
    mthSetRandomTableOffset(de_iOffset);
  }
  // Plays the effect once at the renderable and returns a copy of the placements. The list is
  // cleared first, so two calls can be compared as two separate runs.
  std::vector<QuatVect> Spawn(CTestDFX &dfx) {
    CJorrDFXParams dep;
    dep.dep_pmrModelRenderable = de_pmr;
    dfx.td_aqvSpawned.clear();
    dfx.Spawn(&dep, FALSE, &dfx);
    return dfx.td_aqvSpawned;
  }
};

}  // namespace

TEST_F(DestructionEffect, TheDefaultBoxPlacesFiveSpawnsInsideItFacingAwayWithoutReset) {
  CTestDFX dfx;
  CDFXDistributionBox *pddb = new (mdTypeOf<CDFXDistributionBox>()) CDFXDistributionBox;
  // The effect owns the distribution from here on and deletes it with itself, so the test doesn't.
  dfx.bde_pdepDistribution = pddb;
  std::vector<QuatVect> aqv = Spawn(dfx);
  ASSERT_EQ(aqv.size(), 5u);
  for (const QuatVect &qv : aqv) {
    // Taking the anchor off leaves the offset inside the box, which reaches 5 from its centre on
    // each axis.
    const Vector3f v = qv.v - Vector3f(1, 2, 3);
    EXPECT_LE(std::fabs(v.x), 5.0f);
    EXPECT_LE(std::fabs(v.y), 5.0f);
    EXPECT_LE(std::fabs(v.z), 5.0f);
    EXPECT_EQ(qv.q, Quaternion::Identity());
  }
  pddb->dfxdl_bResetOrientation = FALSE;
  for (const QuatVect &qv : Spawn(dfx)) {
    // With the reset off a spawn faces away from the centre, so its forward axis must equal the
    // normalised offset.
    const Vector3f v = (qv.v - Vector3f(1, 2, 3)) * (1.0f / Length(qv.v - Vector3f(1, 2, 3)));
    const Vector3f vForward = DetForward(qv.q);
    EXPECT_NEAR(vForward.x, v.x, 1e-4f);
    EXPECT_NEAR(vForward.y, v.y, 1e-4f);
    EXPECT_NEAR(vForward.z, v.z, 1e-4f);
  }
}

TEST_F(DestructionEffect, ABoxPlacementAtItsCentreKeepsTheIdentityUntilDisturbed) {
  CDFXDistributionBox ddb;
  // A box without size puts each spawn at the centre, where there is no outward direction to face.
  ddb.dfxdb_vSize = Vector3f(0, 0, 0);
  ddb.dfxdl_bResetOrientation = FALSE;
  for (INDEX i = 0; i < 5; i++) {
    QuatVect qv;
    ddb.GetPlacement(qv, i, 9 + i);
    EXPECT_EQ(qv.v, Vector3f(0, 0, 0));
    EXPECT_EQ(qv.q, Quaternion::Identity());
    // Its direction is then its forward axis.
    Vector3f vDirection;
    ddb.GetDirection(vDirection, Vector3f(0, 0, 0), qv, 9 + i);
    EXPECT_EQ(vDirection, Vector3f(0, 0, -1));
  }
  // A disturbance of exactly 90 degrees of heading turns every one.
  ddb.dfxd_doDisturbOrientation.do_fHMin = ddb.dfxd_doDisturbOrientation.do_fHMax = 90.0f;
  QuatVect qv;
  ddb.GetPlacement(qv, 0, 9);
  const Vector3f vForward = DetForward(qv.q);
  // Turning (0, 0, -1) by 90 degrees about Y gives (-1, 0, 0). Equal bounds leave the seed nothing
  // to vary.
  EXPECT_NEAR(vForward.x, -1.0f, 1e-5f);
  EXPECT_NEAR(vForward.z, 0.0f, 1e-5f);
}

TEST_F(DestructionEffect, TheSameEffectOnTheSameRenderableRepeatsUntilTheTableOffsetChanges) {
  CTestDFX dfx, dfxOther;
  dfx.bde_pdepDistribution = new (mdTypeOf<CDFXDistributionBox>()) CDFXDistributionBox;
  dfxOther.bde_pdepDistribution = new (mdTypeOf<CDFXDistributionBox>()) CDFXDistributionBox;
  // Seeds come from the stable serials, so they differ between effects.
  EXPECT_EQ(dfx.GetSeed(de_pmr), (INDEX)(dfx.bde_ulSerial + de_pmr->re_ulSerial));
  EXPECT_NE(dfx.GetSeed(de_pmr), dfxOther.GetSeed(de_pmr));
  const std::vector<QuatVect> aqvFirst = Spawn(dfx);
  // A second run gives the same placements because the seed depends only on the two serials, not
  // on how often the effect has played.
  EXPECT_EQ(Spawn(dfx), aqvFirst);
  EXPECT_NE(Spawn(dfxOther), aqvFirst);
  // The seed stays the same; the offset changes which table entries it leads to.
  mthSetRandomTableOffset(de_iOffset + 7);
  EXPECT_NE(Spawn(dfx), aqvFirst);
}

TEST_F(DestructionEffect, WithoutADistributionAnEffectSpawnsOnceAtTheAnchor) {
  CTestDFX dfx;
  std::vector<QuatVect> aqv = Spawn(dfx);
  ASSERT_EQ(aqv.size(), 1u);
  EXPECT_EQ(aqv[0], de_pmr->GetAbsolutePlacement());
  // A bone on a renderable without a model falls back to the relative placement.
  CDFXDistribution *pdd = new (mdTypeOf<CDFXDistribution>()) CDFXDistribution;
  pdd->dfxd_idBoneName = IDENT("Head");
  pdd->dfxd_qvRelPlacement = QuatVect(Quaternion::Identity(), Vector3f(0, 1, 0));
  dfx.bde_pdepDistribution = pdd;
  aqv = Spawn(dfx);
  ASSERT_EQ(aqv.size(), 1u);
  // The anchor (1, 2, 3) plus the relative (0, 1, 0).
  EXPECT_EQ(aqv[0].v, Vector3f(1, 3, 3));
  // A distribution without placements spawns nothing.
  CDFXDistributionBox *pddb = new (mdTypeOf<CDFXDistributionBox>()) CDFXDistributionBox;
  pddb->dfxdb_ctPlacements = 0;
  // The effect deletes only the distribution it holds at its end, so the old one has to go before
  // the pointer is replaced.
  obDeleteObject(dfx.bde_pdepDistribution);
  dfx.bde_pdepDistribution = pddb;
  EXPECT_TRUE(Spawn(dfx).empty());
  // A count from a broken file is held to the limit; a negative one is none.
  pddb->dfxdb_ctPlacements = 0x7FFFFFFF;
  EXPECT_EQ(pddb->GetPlacementCount(), DFX_MAX_PLACEMENTS);
  pddb->dfxdb_ctPlacements = -3;
  EXPECT_EQ(pddb->GetPlacementCount(), 0);
  // Every kind takes its count as 0..1024.
  CDFXDistributionSphere dds;
  CDFXDistributionLine ddl;
  // Each pair is the count as set and as taken: the limit itself passes, one more is held to it, a
  // negative count becomes 0 and an ordinary one is kept.
  for (const auto &[ct, ctTaken] : {std::pair<INDEX, INDEX>{1024, 1024}, {1025, 1024}, {-1, 0}, {7, 7}}) {
    pddb->dfxdb_ctPlacements = dds.dfxds_ctPlacements = ddl.dfxdl_ctPlacements = ct;
    EXPECT_EQ(pddb->GetPlacementCount(), ctTaken) << ct;
    EXPECT_EQ(dds.GetPlacementCount(), ctTaken) << ct;
    EXPECT_EQ(ddl.GetPlacementCount(), ctTaken) << ct;
  }
}

TEST_F(DestructionEffect, TheEditorBoxCoversTheUnitCubeAtEveryPlacement) {
  CTestDFX dfx;
  const Box3f boxUnit(-0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f);
  EXPECT_EQ(dfx.GetEditorBox(3, dfx_boxUnit), boxUnit);
  CDFXDistributionBox *pddb = new (mdTypeOf<CDFXDistributionBox>()) CDFXDistributionBox;
  dfx.bde_pdepDistribution = pddb;
  pddb->dfxdb_ctPlacements = 0;
  // No placements gives the same box as no distribution, so the effect can still be picked in the
  // editor.
  EXPECT_EQ(dfx.GetEditorBox(3, dfx_boxUnit), boxUnit);
  pddb->dfxdb_ctPlacements = 5;
  Box3f boxExpected = Box3f::Empty();
  for (INDEX i = 0; i < 5; i++) {
    QuatVect qv;
    // The editor box seeds each placement with its base seed plus the index, here 3 + i; the
    // expected box has to do the same to match.
    pddb->GetPlacement(qv, i, 3 + i);
    // The default box resets the orientation, so the unit cube is unturned and reaches half a unit
    // each way from the placement.
    boxExpected.Include(Box3f(qv.v - Vector3f(0.5f, 0.5f, 0.5f), qv.v + Vector3f(0.5f, 0.5f, 0.5f)));
  }
  const Box3f box = dfx.GetEditorBox(3, dfx_boxUnit);
  EXPECT_NEAR(box.x0, boxExpected.x0, 1e-5f);
  EXPECT_NEAR(box.y1, boxExpected.y1, 1e-5f);
  // The pick takes a hit nearer than the nearest so far, beyond the near limit.
  pddb->dfxdb_ctPlacements = 0;
  const Ray3f ray(Vector3f(0, 0, 10), Vector3f(0, 0, -1));
  FLOAT fNearest = 100.0f;
  // From z = 10 the ray meets the face at z = 0.5 after 9.5, and that distance becomes the nearest
  // so far.
  EXPECT_TRUE(dfx.TestEditorRay(ray, 0.0f, fNearest, 3, dfx_boxUnit));
  EXPECT_FLOAT_EQ(fNearest, 9.5f);
  // The same hit is no longer nearer than the 9.5 just stored: an equal distance doesn't count.
  EXPECT_FALSE(dfx.TestEditorRay(ray, 0.0f, fNearest, 3, dfx_boxUnit));
  fNearest = 100.0f;
  // A hit exactly at the near limit is refused as well.
  EXPECT_FALSE(dfx.TestEditorRay(ray, 9.5f, fNearest, 3, dfx_boxUnit));
}

TEST_F(DestructionEffect, TheSphereSpreadsOutwardAndTheLineAlongItsLength) {
  CDFXDistributionSphere dds;
  dds.dfxds_bResetOrientation = FALSE;
  for (INDEX i = 0; i < dds.GetPlacementCount(); i++) {
    QuatVect qv;
    dds.GetPlacement(qv, i, 40 + i);
    const FLOAT fRadius = Length(qv.v);
    EXPECT_LE(fRadius, 5.0f + 1e-4f);
    // Close to the centre the offset is too short to give a dependable direction, so only its
    // length is tested.
    if (fRadius > 1e-3f) {
      const Vector3f vForward = DetForward(qv.q);
      // The forward axis times the radius must give the offset back, which shows that the spawn
      // faces outward.
      EXPECT_NEAR(vForward.x * fRadius, qv.v.x, 1e-3f);
      EXPECT_NEAR(vForward.y * fRadius, qv.v.y, 1e-3f);
      EXPECT_NEAR(vForward.z * fRadius, qv.v.z, 1e-3f);
    }
  }
  CDFXDistributionLine ddl;
  ddl.dfxdl_ctPlacements = 1;
  // A ratio of 1 lets the single placement land anywhere on the line, not just at its centre.
  ddl.dfxdl_fRndOffsetRatio = 1.0f;
  FLOAT fMin = 100.0f, fMax = -100.0f;
  for (INDEX iSeed = 0; iSeed < 1024; iSeed++) {
    QuatVect qv;
    ddl.GetPlacement(qv, 0, iSeed);
    fMin = std::min(fMin, qv.v.x);
    fMax = std::max(fMax, qv.v.x);
    EXPECT_EQ(qv.q, Quaternion::Identity());
  }
  // The outer bounds show that no seed leaves the line, the inner ones that the seeds reach close
  // to both ends.
  EXPECT_GE(fMin, -5.0f);
  EXPECT_LE(fMax, 5.0f);
  EXPECT_LT(fMin, -4.0f);
  EXPECT_GT(fMax, 4.0f);
  // Several placements sit evenly from end to end, one at the centre; the
  // same on every call.
  ddl.dfxdl_fRndOffsetRatio = 0.0f;
  // Without a random offset the step is the length over one less than the count: 10 / 2 = 5 for
  // three and 10 / 4 = 2.5 for five. A single placement has no step and takes the centre.
  struct {
    INDEX ct;
    std::vector<FLOAT> afCentres;
  } acase[] = {{3, {-5.0f, 0.0f, 5.0f}}, {5, {-5.0f, -2.5f, 0.0f, 2.5f, 5.0f}}, {1, {0.0f}}};
  for (const auto &c : acase) {
    ddl.dfxdl_ctPlacements = c.ct;
    for (INDEX i = 0; i < c.ct; i++) {
      QuatVect qv, qvAgain;
      ddl.GetPlacement(qv, i, 5 + i);
      ddl.GetPlacement(qvAgain, i, 5 + i);
      EXPECT_FLOAT_EQ(qv.v.x, c.afCentres[i]) << c.ct << " " << i;
      EXPECT_EQ(qv, qvAgain);
    }
  }
  Vector3f vDirection;
  // Equal bounds fix the angle whatever the seed; at 90 degrees the direction is straight up.
  ddl.dfxdl_fAngleMin = ddl.dfxdl_fAngleMax = 90.0f;
  ddl.GetDirection(vDirection, Vector3f(0, 0, 0), QuatVect::Identity(), 1);
  EXPECT_NEAR(vDirection.y, 1.0f, 1e-6f);
  EXPECT_NEAR(vDirection.z, 0.0f, 1e-6f);
}

TEST_F(DestructionEffect, TheBaseDirectionPointsFromTheOriginOrAlongTheForwardAxis) {
  CDFXDistribution dd;
  Vector3f v;
  // From (1, 0, 0) to (1, 0, 4) is (0, 0, 4), which normalises to (0, 0, 1).
  dd.GetDirection(v, Vector3f(1, 0, 0), QuatVect(Quaternion::Identity(), Vector3f(1, 0, 4)), 0);
  EXPECT_EQ(v, Vector3f(0, 0, 1));
  // The origin and the placement coincide, so there is nothing to normalise and the forward axis
  // stands in.
  dd.GetDirection(v, Vector3f(1, 0, 0), QuatVect(Quaternion::Identity(), Vector3f(1, 0, 0)), 0);
  EXPECT_EQ(v, Vector3f(0, 0, -1));
  // A disturbance stays inside its bounds.
  CDisturbOrientation dor;
  dor.do_fHMin = 10.0f;
  dor.do_fHMax = 20.0f;
  for (INDEX iSeed = 0; iSeed < 50; iSeed++) {
    Quaternion q;
    dor.GetRotation(q, iSeed);
    // A turn of 10 degrees about Y alone has y = sin 5 and w = cos 5, so twice the arctangent
    // gives the heading back.
    const FLOAT fHeading = 2.0f * std::atan2(q.y, q.w) * 180.0f / 3.14159265f;
    EXPECT_GE(fHeading, 10.0f - 1e-3f);
    EXPECT_LE(fHeading, 20.0f + 1e-3f);
  }
}

TEST_F(DestructionEffect, AConfigurationDeletesItsEffectsAndCrumbKindsHaveTheirDefaults) {
  CDestructionConfig *pdc = new (mdTypeOf<CDestructionConfig>()) CDestructionConfig;
  CTestDFX *pdfx = new (mdTypeOf<CBaseDFX>()) CTestDFX;
  pdfx->bde_pdepDistribution = new (mdTypeOf<CDFXDistributionLine>()) CDFXDistributionLine;
  pdc->dc_cdeEffects.Add(pdfx);
  // Under the leak checker: the effect and its distribution go with it.
  obDeleteObject(pdc);

  CCrumbKind ck;
  EXPECT_EQ(ck.ck_fWeight, 1.0f);
  EXPECT_EQ(ck.ck_fWeightN, 0.0f);
  EXPECT_EQ(ck.ck_fChanceMultiplier, 1.0f);
  EXPECT_EQ(ck.ck_fOffsetY, 0.0f);
  EXPECT_EQ(ck.ck_fFollowSlope, 0.0f);
  EXPECT_FALSE(ck.ck_bFaceForward);
  // A gradient with a single key is one constant colour.
  ASSERT_EQ(ck.ck_grMultiplier.grad_ackfColorKeyFrames.Count(), 1);
  EXPECT_EQ(ck.ck_grMultiplier.grad_ackfColorKeyFrames[0].ckf_colColor, 0xFF808080UL);
  EXPECT_EQ(ck.ck_vStretchRange, Vector2f(0.9f, 1.1f));
  EXPECT_EQ(ck.ck_pmcModel.Get(), nullptr);
  EXPECT_EQ(ck.ck_iChannel, -1);
}

TEST_F(DestructionEffect, SeedsOfLargeIdentitiesWrapInsteadOfOverflowing) {
  // Serials grow with the objects made: their sums and squares wrap as the
  // random table's indices do.
  EXPECT_EQ(dfxSeedSum(0x7FFFFFFF, 1), (INDEX)0x80000000u);
  // 65536 squared is 2 to the 32nd, which wraps to 0. 46341 is the smallest number whose square,
  // 2147488281, no longer fits a signed 32-bit integer.
  EXPECT_EQ(dfxSeedSquare(0x10000, 17), 0);
  EXPECT_EQ(dfxSeedSquare(46341, 1), (INDEX)(46341u * 46341u));
  const CDFXDistributionBox ddb;
  const CDFXDistributionSphere dds;
  const CDFXDistributionLine ddl;
  // 0x7FFFFFF0 lies 15 below the largest INDEX, so a plain sum with the placement index 20 would
  // pass it.
  for (INDEX iSeed : {0x7FFFFFF0, -0x7FFFFFF0, 0x12345678}) {
    QuatVect qvA, qvB;
    ddb.GetPlacement(qvA, 20, iSeed);
    ddb.GetPlacement(qvB, 20, iSeed);
    EXPECT_EQ(qvA, qvB);
    dds.GetPlacement(qvA, 20, iSeed);
    ddl.GetPlacement(qvB, 20, iSeed);
    EXPECT_LE(Length(qvA.v), 5.0f + 1e-4f);
  }
}

TEST_F(DestructionEffect, SizesRadiiAndLengthsThatAreNotFiniteCountAsZero) {
  constexpr FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  constexpr FLOAT fInf = std::numeric_limits<FLOAT>::infinity();
  // A new set of distributions is made for each bad value, so the other fields keep their
  // defaults.
  for (const FLOAT fBad : {fNaN, fInf, -fInf}) {
    CDFXDistributionBox ddb;
    ddb.dfxdb_vSize = Vector3f(fBad, fBad, fBad);
    CDFXDistributionSphere dds;
    dds.dfxds_fRMin = fBad;
    dds.dfxds_fRMax = fBad;
    CDFXDistributionLine ddl;
    ddl.dfxdl_fLength = fBad;
    ddl.dfxdl_fRadius = fBad;
    for (const CDFXDistribution *pdd : std::initializer_list<const CDFXDistribution *>{&ddb, &dds, &ddl}) {
      for (INDEX i = 0; i < pdd->GetPlacementCount(); i++) {
        QuatVect qv;
        pdd->GetPlacement(qv, i, 3 + i);
        // The comparison also catches a NaN that slips through, since NaN equals nothing, not even
        // itself.
        EXPECT_EQ(qv.v, Vector3f(0, 0, 0)) << fBad << " " << i;
      }
    }
  }
}
