// Crumb generation: the same box always gives the same crumbs, the density
// scales the spacing, the map decides where crumbs grow and what they look
// like, and a map with broken sizes gives nothing.
#include "ProcRender/Tests/Crumbs/CrumbTestFixture.h"
#include "ProcRender/Crumbs/CrumbGeneration.h"
#include "Engine/Base/Color/RGBE8.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Math/Algebra/Rotation.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include <algorithm>
#include <chrono>
#include <set>
#include <vector>

namespace {

const Box3f _boxCrmMiddle(-4, -100, -4, 4, 100, 4);

std::vector<CCrumbCache> Generate(CCrumbInstance &ci, const Box3f &box) {
  CStaticStackArray<CCrumbCache> acc;
  crmGenerateCrumbs(&ci, box, acc, nullptr);
  std::vector<CCrumbCache> av;
  for (INDEX i = 0; i < acc.Count(); i++) av.push_back(acc[i]);
  return av;
}

BOOL SameCrumb(const CCrumbCache &a, const CCrumbCache &b) {
  return a.crm_bFaceFwd == b.crm_bFaceFwd && a.crm_colDiffuse == b.crm_colDiffuse && a.crm_colLight == b.crm_colLight &&
         a.crm_fStretch == b.crm_fStretch && a.crm_qvAbsPlacement == b.crm_qvAbsPlacement &&
         a.crm_pmcModel.Get() == b.crm_pmcModel.Get();
}

}  // namespace

TEST_F(CrumbTest, TheSameInstanceBoxAndMapGiveTheSameCrumbsInTheSameOrder) {
  ct_ctt.FillMap(64, 64, 0x000F);
  const std::vector<CCrumbCache> av1 = Generate(Instance(), _boxCrmMiddle);
  // Other generation in between changes nothing.
  Generate(Instance(), Box3f(-16, -100, -16, 16, 100, 16));
  const std::vector<CCrumbCache> av2 = Generate(Instance(), _boxCrmMiddle);
  ASSERT_EQ(av1.size(), 64u);
  ASSERT_EQ(av1.size(), av2.size());
  for (size_t i = 0; i < av1.size(); i++) EXPECT_TRUE(SameCrumb(av1[i], av2[i])) << i;
  // Crumbs stand on the surface and take the map's colour times the kind's.
  for (const CCrumbCache &cc : av1) {
    const Vector3f &v = cc.crm_qvAbsPlacement.v;
    EXPECT_NEAR(v.y, tstCrumbTerrainHeight(v.x, v.z, ct_ctt.ctt_fAmplitude), 0.05f);
    EXPECT_EQ(cc.crm_pmcModel.Get(), ct_ctt.ctt_pmcCrumb.Get());
    EXPECT_EQ(cc.crm_colDiffuse >> 24, 0x80u);
    EXPECT_GE(cc.crm_fStretch, 0.9f);
    EXPECT_LE(cc.crm_fStretch, 1.1f);
  }
}

TEST_F(CrumbTest, DoublingTheDensityBiasHalvesTheSpacing) {
  ct_ctt.FillMap(64, 64, 0x000F);
  Instance().ci_fPositionRndRatio = 0.0f;
  auto Spacing = [&](FLOAT fBias, const Box3f &box) {
    crm_fDensityBias = fBias;
    std::set<FLOAT> setX;
    for (const CCrumbCache &cc : Generate(Instance(), box)) setX.insert(cc.crm_qvAbsPlacement.v.x);
    const std::vector<FLOAT> afX(setX.begin(), setX.end());
    EXPECT_GE(afX.size(), 2u);
    return afX.size() >= 2 ? afX[1] - afX[0] : 0.0f;
  };
  EXPECT_NEAR(Spacing(1.0f, _boxCrmMiddle), 1.0f, 1e-4f);
  EXPECT_NEAR(Spacing(2.0f, _boxCrmMiddle), 0.5f, 1e-4f);
  // Never below 0.01.
  Instance().ci_fGapSize = 0.001f;
  EXPECT_NEAR(Spacing(1.0f, Box3f(0, -100, 0, 0.05f, 100, 0.05f)), 0.01f, 1e-5f);
}

TEST_F(CrumbTest, TheNearestTexelDecidesWhetherAKindGrowsAndHolesCarryNothing) {
  ct_ctt.FillMap(32, 32, 0x000F);
  Instance().ci_fPositionRndRatio = 0.0f;
  const INDEX ctAll = (INDEX)Generate(Instance(), _boxCrmMiddle).size();
  ASSERT_GT(ctAll, 0);
  // Size bits of another kind grow nothing of kind 0.
  for (CCrumbMapData &cmd : Layout().cl_acmdCrumbMap) cmd.cmd_uwTypeSizes = 0x00F0;
  EXPECT_EQ(Generate(Instance(), _boxCrmMiddle).size(), 0u);
  // A texel without surface carries no crumbs whatever its bits say.
  for (CCrumbMapData &cmd : Layout().cl_acmdCrumbMap) {
    cmd.cmd_uwTypeSizes = 0x000F;
    cmd.cmd_uwHeight = 0;
  }
  EXPECT_EQ(Generate(Instance(), _boxCrmMiddle).size(), 0u);
  // Size n scales the stretch by n / 15.
  ct_ctt.FillMap(32, 32, 0x0005);
  for (const CCrumbCache &cc : Generate(Instance(), _boxCrmMiddle)) {
    EXPECT_GE(cc.crm_fStretch, 0.9f * 5.0f / 15.0f - 1e-5f);
    EXPECT_LE(cc.crm_fStretch, 1.1f * 5.0f / 15.0f + 1e-5f);
  }
}

TEST_F(CrumbTest, KindsAtOneCandidateTakeDifferentRandomVectors) {
  ct_ctt.FillMap(32, 32, 0x00FF);
  Instance().ci_fPositionRndRatio = 0.0f;
  Config().cc_ackKinds[1].ck_pmcModel = ct_ctt.ctt_pmcCrumb;
  const std::vector<CCrumbCache> av = Generate(Instance(), Box3f(0, -100, 0, 1, 100, 1));
  ASSERT_EQ(av.size(), 2u);
  EXPECT_EQ(av[0].crm_qvAbsPlacement.v, av[1].crm_qvAbsPlacement.v);
  EXPECT_FALSE(av[0].crm_qvAbsPlacement.q == av[1].crm_qvAbsPlacement.q);
}

TEST_F(CrumbTest, RotationsFollowTheKindAndTheTarget) {
  // A flat terrain, turned and tilted.
  const Quaternion qTarget = mthAxisAngleToQuaternion(0, 0, 1, 0.3f) * mthAxisAngleToQuaternion(0, 1, 0, 0.7f);
  ct_ctt.Make(nullptr, nullptr, 16.0f, 32, 0.0f, QuatVect(qTarget, Vector3f(5, 1, -3)));
  ct_ctt.FillMap(32, 32, 0x000F);
  CCrumbKind &ck = Config().cc_ackKinds[0];
  ck.ck_bFaceForward = TRUE;
  for (const CCrumbCache &cc : Generate(Instance(), _boxCrmMiddle)) {
    EXPECT_EQ(cc.crm_qvAbsPlacement.q, Quaternion::Identity());
    EXPECT_TRUE(cc.crm_bFaceFwd);
  }
  // Without following the slope: a turn about the world's vertical only.
  ck.ck_bFaceForward = FALSE;
  for (const CCrumbCache &cc : Generate(Instance(), _boxCrmMiddle)) {
    const Vector3f vUp = cc.crm_qvAbsPlacement.q.Rotate(Vector3f(0, 1, 0));
    EXPECT_NEAR(vUp.y, 1.0f, 1e-5f);
  }
  // Following the slope of the flat terrain: the model's up is the target's.
  ck.ck_fFollowSlope = 1.0f;
  const Vector3f vTargetUp = qTarget.Rotate(Vector3f(0, 1, 0));
  const std::vector<CCrumbCache> av = Generate(Instance(), _boxCrmMiddle);
  ASSERT_FALSE(av.empty());
  for (const CCrumbCache &cc : av) {
    const Vector3f vUp = cc.crm_qvAbsPlacement.q.Rotate(Vector3f(0, 1, 0));
    EXPECT_NEAR(Length(vUp - vTargetUp), 0.0f, 1e-4f);
  }
}

TEST_F(CrumbTest, AMapWhoseSizesDoNotMatchItsTexelsGivesNothing) {
  ct_ctt.FillMap(16, 16, 0x000F);
  CCrumbsLayout &cl = Layout();
  struct {
    SLONG slW, slH;
    BOOL bGuard;
  } const acases[] = {{-16, -16, TRUE}, {32, 16, TRUE}, {0, 0, FALSE}};
  for (const auto &c : acases) {
    dbgRearmCodeGuardSites();
    const INDEX ctReports = dbgGetCodeGuardReportCount();
    cl.cl_slCrumbMapWidth = c.slW;
    cl.cl_slCrumbMapHeight = c.slH;
    if (c.slW == 0) cl.cl_acmdCrumbMap.Clear();
    EXPECT_EQ(Generate(Instance(), _boxCrmMiddle).size(), 0u) << c.slW << " x " << c.slH;
    EXPECT_EQ(dbgGetCodeGuardReportCount() - ctReports, c.bGuard ? 1 : 0);
  }
}

TEST_F(CrumbTest, ATinyGapOverAHugeAreaIsRefusedWithAWarning) {
  ct_ctt.FillMap(16, 16, 0x000F);
  Layout().cl_boxArea = Box3f(-1e6f, 0, -1e6f, 1e6f, 1, 1e6f);
  Instance().ci_fGapSize = 0.01f;
  CLogLines ll(LL_WARNING);
  EXPECT_EQ(Generate(Instance(), Layout().cl_boxArea).size(), 0u);
  EXPECT_EQ(ll.Count(LL_WARNING, "crumb candidates are too many"), 1);
}

TEST_F(CrumbTest, CandidateColumnsSpanningTheWholeIndexRangeAreRefusedWithAWarning) {
  // Columns clamped to -2^30 and 2^30 are 2^31 apart: more than 32 bits hold.
  ct_ctt.FillMap(16, 16, 0x000F);
  Layout().cl_boxArea = Box3f(-4, 0, -4, 4, 1, 4);
  Instance().ci_fGapSize = 1.0f;
  CLogLines ll(LL_WARNING);
  EXPECT_EQ(Generate(Instance(), Box3f(-1e30f, 0, -4, 1e30f, 1, -2)).size(), 0u);
  EXPECT_EQ(ll.Count(LL_WARNING, "2147483648 x 2 crumb candidates are too many"), 1);
}

// The finest gap over the whole area that is not refused gives a million
// crumbs in one call: the list grows by doubling, not a few entries at a
// time, so this takes a moment (the bound leaves room for sanitizers and a
// loaded machine).
TEST_F(CrumbTest, AMillionCrumbsAreGeneratedInAMoment) {
  ct_ctt.FillMap(64, 64, 0x000F);
  Instance().ci_fGapSize = 32.0f / 1024.0f;
  const auto tmStart = std::chrono::steady_clock::now();
  CStaticStackArray<CCrumbCache> acc;
  crmGenerateCrumbs(&Instance(), Layout().cl_boxArea, acc, nullptr);
  const DOUBLE dSeconds = std::chrono::duration<DOUBLE>(std::chrono::steady_clock::now() - tmStart).count();
  EXPECT_EQ(acc.Count(), 1024 * 1024);
  EXPECT_LT(dSeconds, 10.0);
}

TEST_F(CrumbTest, SmallModelsGoToTheFirstListAndLargeOnesToTheSecond) {
  ct_ctt.FillMap(16, 16, 0x000F);
  CStaticStackArray<CCrumbCache> accSmall, accLarge;
  EXPECT_EQ(crmGetModelVertexCount(ct_ctt.ctt_pmcCrumb.Get()), 8);
  crm_iCachingThreshold = 9;
  crmGenerateCrumbs(&Instance(), _boxCrmMiddle, accSmall, &accLarge);
  EXPECT_GT(accSmall.Count(), 0);
  EXPECT_EQ(accLarge.Count(), 0);
  crm_iCachingThreshold = 8;
  crmGenerateCrumbs(&Instance(), _boxCrmMiddle, accSmall, &accLarge);
  EXPECT_EQ(accSmall.Count(), 0);
  EXPECT_GT(accLarge.Count(), 0);
}

TEST_F(CrumbTest, AnInstanceWithAMapProviderReadsTheProvidersMap) {
  ct_ctt.FillMap(16, 16, 0x000F);
  CCrumbInstance *pciOther = crmNewInstance();
  pciOther->ci_pccConfig = Instance().ci_pccConfig;
  pciOther->ci_hmrTarget = Instance().ci_hmrTarget;
  pciOther->ci_pcpLayout = new (mdTypeOf<CCrumbsLayout>()) CCrumbsLayout;
  pciOther->ci_pcpLayout->cl_boxArea = Layout().cl_boxArea;
  EXPECT_EQ(Generate(*pciOther, _boxCrmMiddle).size(), 0u);
  pciOther->ci_hciCrumbMapDataProvider = &Instance();
  EXPECT_EQ(Generate(*pciOther, _boxCrmMiddle).size(), Generate(Instance(), _boxCrmMiddle).size());
  crmDeleteInstance(pciOther);
}
