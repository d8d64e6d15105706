// Flattening model hierarchies into the precache tables: records, bones
// evaluated through the anim queues, the instance caches, fades, children on
// bones and the partial precaches.
#include "Engine/Model/Precache/PrecacheTables.h"
#include "Engine/Model/Precache/ModelInstanceCache.h"
#include "Engine/Model/Tests/Precache/TwoBoneModel.h"
#include "Engine/Model/Tests/AnimTestSupport.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Animation/EnvelopeEvaluation.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Core/System/OutputOnceEnvironment.h"
#include "Console/ConsoleServices.h"
#include "Engine/Graphics/GfxDevice.h"
#include <gtest/gtest.h>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

void MptHear(void *pvHeard, ULONG, const char *pchLine, INDEX ctLength) {
  static_cast<std::vector<std::string> *>(pvHeard)->emplace_back(pchLine, (size_t)ctLength);
}

// The engine declared, the cache service up, and every global the precache
// reads put back afterwards.
class ModelPrecache : public CAnimTestFixture {
protected:
  SPrecacheSettings mpt_psSaved;
  BOOL mpt_bCacheSaved = TRUE, mpt_bMorphsSaved = TRUE;
  INDEX mpt_ctMaxSaved = 256;
  ULONG mpt_ulFrameSaved = 0;
  std::vector<std::string> mpt_astrHeard;

  void SetUp() override {
    CAnimTestFixture::SetUp();
    mpt_psSaved = mdl_psPrecacheSettings;
    mpt_bCacheSaved = mdl_bCacheAnimations;
    mpt_bMorphsSaved = mdl_bAllowMorphs;
    mpt_ctMaxSaved = mdl_ctMaxCachedModels;
    mpt_ulFrameSaved = gfx_ulFrameCounter;
    svcStartConsole();
    conAddLogListener(MptHear, &mpt_astrHeard);
    svcStartModelCache();
    mdl_psPrecacheSettings = SPrecacheSettings();
    mdlClearPrecacheTables();
    SetNow(0.0);
  }
  void TearDown() override {
    mdlClearPrecacheTables();
    svcStopModelCache();
    conRemoveLogListener(MptHear, &mpt_astrHeard);
    svcStopConsole();
    mdl_psPrecacheSettings = mpt_psSaved;
    mdl_bCacheAnimations = mpt_bCacheSaved;
    mdl_bAllowMorphs = mpt_bMorphsSaved;
    mdl_ctMaxCachedModels = mpt_ctMaxSaved;
    gfx_ulFrameCounter = mpt_ulFrameSaved;
    CAnimTestFixture::TearDown();
  }
  // A precache at the time (seconds), stamped with it as the renderer does.
  void PrecacheAt(CModelInstance &mi, DOUBLE dSeconds, const SModelRenderParams &mrp = SModelRenderParams()) {
    mdlClearPrecacheTables();
    SetNow(dSeconds);
    mdl_psPrecacheSettings.ps_tmTimeStamp = tim_tmCurrentTime;
    mdlPrecacheModelData(&mi, Matrix34f::Identity(), mrp);
  }
  static void PlayBend(CModelInstance &mi) {
    CAnimQueue::NewClearState(&mi.mi_aqAnimQueue, 0.0f);
    CAnimQueue::AddAnim(&mi.mi_aqAnimQueue, IDENT("Bend"), 0, 1.0f, 1.0f, 0);
  }
  // Where the top of the arm (model space, at rest (0, 2, 0)) goes.
  static Vector3f ArmTip(void) {
    const INDEX iArm = mdlFindPrecachedBone(IDENT("Arm"));
    return mdlGetPrecachedBoneMatrix(iArm).TransformPoint(Vector3f(0, 2, 0));
  }
};

void ExpectNear(const Vector3f &v, const Vector3f &vExpected, const char *strWhat) {
  EXPECT_NEAR(v.x, vExpected.x, 1e-5f) << strWhat;
  EXPECT_NEAR(v.y, vExpected.y, 1e-5f) << strWhat;
  EXPECT_NEAR(v.z, vExpected.z, 1e-5f) << strWhat;
}

}  // namespace

TEST_F(ModelPrecache, AModelWithoutSkeletonOrMorphsSkipsTheCacheAndTheEvaluation) {
  Ptr<CModelConfiguration> pmc = CModelConfiguration::CreateObject();
  pmc->AddMesh(tbmMesh());
  CModelInstance mi;
  mi.SetConfiguration(pmc);
  PrecacheAt(mi, 0.0);
  SModelPrecache &mp = mdlGetPrecache();
  ASSERT_EQ(mdlGetPrecachedSurfaceCount(), 2);
  EXPECT_EQ(mp.mp_apbBones.Count(), 1);
  EXPECT_EQ(mp.mp_pmicCurrent, nullptr);
  EXPECT_EQ(mi.mi_pmicCache, nullptr);
  EXPECT_EQ(mdlGetUsedInstanceCacheCount(), 0);
  // Record 0 is the caller's placement, record 1 the instance.
  EXPECT_EQ(mdlGetPrecachedSurface(0)->pm_iParent, -1);
  EXPECT_EQ(mdlGetPrecachedSurface(0)->pm_iParentBone, -1);
  EXPECT_EQ(mdlGetPrecachedSurface(1)->pm_iParentBone, 0);
  EXPECT_EQ(mdlGetPrecachedSurface(1)->pm_pmiInstance, &mi);
  EXPECT_EQ(mdlGetPrecachedMeshCount(), 1);
  // One surface bone per weight map; without a skeleton none finds its bone.
  ASSERT_EQ(mdlGetPrecachedSurfaceRecord(0)->psu_ctSurfaceBones, 2);
  EXPECT_EQ(mp.mp_apsbSurfaceBones[0].psb_iBone, -1);
  EXPECT_EQ(mp.mp_apsbSurfaceBones[1].psb_iBone, -1);
  EXPECT_FALSE(mdlGetPrecachedSurface(1)->pm_bAnimated);
}

TEST_F(ModelPrecache, BonesArePosedByTheQueueAndChildrenHangFromTheirBones) {
  Ptr<CModelConfiguration> pmc = tbmConfiguration();
  Ptr<CModelConfiguration> pmcHat = tbmConfiguration();
  CModelConfigChild *pmccHat = tbmAddChild(pmc, "Hat", pmcHat, "Arm");
  pmccHat->mcc_qvTargetOffset = QuatVect(Quaternion::Identity(), Vector3f(0, 1, 0));
  CModelInstance mi;
  mi.SetConfiguration(pmc);
  mi.SetStretch(Vector3f(2, 2, 2));
  PlayBend(mi);
  PrecacheAt(mi, 1.0);  // the arm turned by 90 degrees about z

  SModelPrecache &mp = mdlGetPrecache();
  ASSERT_EQ(mdlGetPrecachedSurfaceCount(), 3);
  EXPECT_EQ(mp.mp_apbBones.Count(), 5);
  EXPECT_TRUE(mdlGetPrecachedSurface(1)->pm_bAnimated);
  EXPECT_FALSE(mdlGetPrecachedSurface(2)->pm_bAnimated);  // the hat's own queue plays nothing
  ExpectNear(ArmTip(), Vector3f(-1, 1, 0), "arm tip");
  Matrix34f mArm;
  mdlGetPrecachedBonePlacement(mdlFindPrecachedBone(IDENT("Arm")), mArm);
  ExpectNear(mArm.Translation(), Vector3f(0, 1, 0), "arm placement");

  // The hat hangs from the arm, one unit along its (turned) y, stretched by
  // the parent and by its own stretch.
  const SPrecachedModel &pmHat = *mdlGetPrecachedSurface(2);
  EXPECT_EQ(pmHat.pm_iParentBone, 2);
  EXPECT_EQ(pmHat.pm_pmccChild, pmccHat);
  EXPECT_EQ(mdlFindPrecachedChild(IDENT("Hat")), 2);
  ExpectNear(pmHat.pm_mPlacement.Translation(), Vector3f(-2, 2, 0), "hat origin");
  ExpectNear(pmHat.pm_mPlacement.TransformDirection(Vector3f(0, 1, 0)), Vector3f(-2, 0, 0), "hat up");

  // The palette: one matrix per weight map of each surface.
  mdlBuildBonePalette();
  ASSERT_EQ(mp.mp_amBonePalette.Count(), 4);
  ExpectNear(mp.mp_amBonePalette[1].TransformPoint(Vector3f(0, 2, 0)), Vector3f(-1, 1, 0), "palette");
  EXPECT_EQ(mp.mp_amBonePalette[0], Matrix34f::Identity());
}

TEST_F(ModelPrecache, AChildWhoseTargetBoneIsMissingIsLeftOutWithItsSubtree) {
  Ptr<CModelConfiguration> pmc = tbmConfiguration();
  Ptr<CModelConfiguration> pmcLost = tbmConfiguration();
  tbmAddChild(pmcLost, "Grandchild", tbmConfiguration());
  tbmAddChild(pmc, "Lost", pmcLost, "NoSuchBone");
  tbmAddChild(pmc, "Kept", tbmConfiguration(), "Arm");
  CModelInstance mi;
  mi.SetConfiguration(pmc);
  PrecacheAt(mi, 0.0);
  ASSERT_EQ(mdlGetPrecachedSurfaceCount(), 3);
  EXPECT_EQ(mdlGetPrecachedSurface(2)->pm_pmccChild->mcc_idName, IDENT("Kept"));
  EXPECT_EQ(mdlFindPrecachedChild(IDENT("Lost")), -1);
  EXPECT_EQ(mdlFindPrecachedChild(IDENT("Grandchild")), -1);
}

TEST_F(ModelPrecache, HiddenChildrenAndChildrenWithoutAModelFollowTheSkipSetting) {
  Ptr<CModelConfiguration> pmc = tbmConfiguration();
  tbmAddChild(pmc, "Hidden", tbmConfiguration())->mcc_ulFlags = MCF_HIDDEN;
  tbmAddChild(pmc, "Empty", nullptr);
  CModelInstance mi;
  mi.SetConfiguration(pmc);
  PrecacheAt(mi, 0.0);
  EXPECT_EQ(mdlGetPrecachedSurfaceCount(), 2);
  mdl_psPrecacheSettings.ps_bSkipHidden = FALSE;
  PrecacheAt(mi, 0.0);
  EXPECT_EQ(mdlGetPrecachedSurfaceCount(), 4);
}

TEST_F(ModelPrecache, MeshesFadeOverTheirLastFadeLengthInScaledDistances) {
  Ptr<CModelConfiguration> pmc = tbmConfiguration();
  CRenderMesh &rm = *pmc->GetMesh(0)->GetRenderMesh();
  rm.rm_fMaxDistance = 100.0f;
  rm.rm_fFadeLength = 10.0f;
  CModelInstance mi;
  mi.SetConfiguration(pmc);
  mi.SetStretch(Vector3f(1, -2, 1));  // distances in model space are halved
  SModelRenderParams mrp;
  mrp.mrp_fFadeFactor = 0.8f;
  struct SCase {
    FLOAT fFadeDistance, fMaxDistance, fFadeLength;
    INDEX ctMeshes;
    FLOAT fOpacity;
  } acases[] = {
    {200.0f, -1.0f, -1.0f, 0, 0.0f},   // at the limit: left out
    {190.0f, -1.0f, -1.0f, 1, 0.4f},   // half a fade length before it: half
    {100.0f, -1.0f, -1.0f, 1, 0.8f},   // before the fade
    {100.0f, 50.0f, -1.0f, 0, 0.0f},   // the caller's smaller limit
    {90.0f, 50.0f, 20.0f, 1, 0.2f},    // and its fade length
    {90.0f, 500.0f, -1.0f, 1, 0.8f},   // a larger one is not used
  };
  for (const SCase &c : acases) {
    mrp.mrp_fFadeDistance = c.fFadeDistance;
    mrp.mrp_fMaxDistance = c.fMaxDistance;
    mrp.mrp_fFadeLength = c.fFadeLength;
    PrecacheAt(mi, 0.0, mrp);
    ASSERT_EQ(mdlGetPrecachedMeshCount(), c.ctMeshes) << c.fFadeDistance;
    if (c.ctMeshes > 0) {
      EXPECT_NEAR(mdlGetPrecache().mp_apmeMeshes[0].pme_fOpacity, c.fOpacity, 1e-6f) << c.fFadeDistance;
    }
  }
}

TEST_F(ModelPrecache, AnInstanceIsEvaluatedOnceAtOneTimeStampUnlessItHasMorphs) {
  Ptr<CModelConfiguration> pmc = tbmConfiguration();
  CModelInstance mi;
  mi.SetConfiguration(pmc);
  PlayBend(mi);
  PrecacheAt(mi, 1.0);
  ExpectNear(ArmTip(), Vector3f(-1, 1, 0), "first");
  ASSERT_NE(mi.mi_pmicCache, nullptr);
  EXPECT_EQ(mdlGetPrecache().mp_pmicCurrent, mi.mi_pmicCache);

  // A second precache at the same stamp keeps the pose even though the
  // queue's clock moved on: it was not evaluated again.
  mdlClearPrecacheTables();
  SetNow(0.0);
  mdlPrecacheModelData(&mi, Matrix34f::Identity(), SModelRenderParams());
  ExpectNear(ArmTip(), Vector3f(-1, 1, 0), "reused");
  EXPECT_TRUE(mdlGetPrecachedSurface(1)->pm_bAnimated);
  // A new stamp evaluates again.
  PrecacheAt(mi, 0.0);
  ExpectNear(ArmTip(), Vector3f(0, 2, 0), "new stamp");
  // So does a change of the queue at the same stamp.
  CAnimQueue::NewClearState(&mi.mi_aqAnimQueue, 0.0f);
  PrecacheAt(mi, 0.0);
  EXPECT_FALSE(mdlGetPrecachedSurface(1)->pm_bAnimated);

  // With a morph target the instance is evaluated every time.
  CRenderMeshSurface &rms = pmc->GetMesh(0)->GetRenderSurface(0, 0);
  rms.rms_asmmMorphs.New(1);
  rms.rms_asmmMorphs[0].smm_idMorphMap = IDENT("Smile");
  PlayBend(mi);
  PrecacheAt(mi, 1.0);
  ExpectNear(ArmTip(), Vector3f(-1, 1, 0), "morphs, first");
  mdlClearPrecacheTables();
  SetNow(0.0);
  mdlPrecacheModelData(&mi, Matrix34f::Identity(), SModelRenderParams());
  ExpectNear(ArmTip(), Vector3f(0, 2, 0), "morphs, again");
  ASSERT_EQ(mdlGetPrecache().mp_apmrMorphs.Count(), 1);
  EXPECT_EQ(mdlGetPrecache().mp_apmrMorphs[0].pmr_idName, IDENT("Smile"));
}

TEST_F(ModelPrecache, MorphWeightsComeFromTheFloatChannelsAndMarkActiveSurfaces) {
  Ptr<CModelConfiguration> pmc = tbmConfiguration();
  pmc->GetMesh(0)->GetRenderSurface(0, 0).rms_asmmMorphs.New(1);
  pmc->GetMesh(0)->GetRenderSurface(0, 0).rms_asmmMorphs[0].smm_idMorphMap = IDENT("Smile");
  Ptr<CAnimSet> pas = mdlNewAnimSet();
  atsAddEnvelope<CFloatAnimEnvelope>(atsAddAnimation(pas, "Grin", 0, 10, 10.0f), "Smile", {{0, 0.25f}});
  pas->mdPostRead();
  pmc->GetAnimHost()->AddAnimSet(pas);
  CModelInstance mi;
  mi.SetConfiguration(pmc);
  CAnimQueue::NewClearState(&mi.mi_aqAnimQueue, 0.0f);
  CAnimQueue::AddAnim(&mi.mi_aqAnimQueue, IDENT("Grin"), PAF_LOOPING, 1.0f, 1.0f, 0);
  PrecacheAt(mi, 0.5);
  ASSERT_EQ(mdlGetPrecache().mp_apmrMorphs.Count(), 1);
  EXPECT_FLOAT_EQ(mdlGetPrecache().mp_apmrMorphs[0].pmr_fWeight, 0.25f);
  EXPECT_TRUE(mdlGetPrecachedSurfaceRecord(0)->psu_bActiveMorphs);
  // Morphs switched off, or animation not evaluated: no morph records.
  mdl_bAllowMorphs = FALSE;
  PrecacheAt(mi, 0.5);
  EXPECT_EQ(mdlGetPrecache().mp_apmrMorphs.Count(), 0);
  mdl_bAllowMorphs = TRUE;
  // Without evaluation the rest pose, which the instance's cache does not
  // take: the next evaluated precache at the stamp is posed again.
  mdl_psPrecacheSettings.ps_bEvaluateAnimation = FALSE;
  PrecacheAt(mi, 0.5);
  EXPECT_EQ(mdlGetPrecache().mp_apmrMorphs.Count(), 0);
  EXPECT_EQ(mdlGetPrecache().mp_apsbSurfaceBones.Count(), 0);
  EXPECT_FALSE(mdlGetPrecachedSurface(1)->pm_bAnimated);
  EXPECT_EQ(mdlGetPrecache().mp_pmicCurrent, mdlGetFallbackInstanceCache());
  mdl_psPrecacheSettings.ps_bEvaluateAnimation = TRUE;
  mdl_bAllowMorphs = FALSE;
  PrecacheAt(mi, 0.5);
  EXPECT_TRUE(mdlGetPrecachedSurface(1)->pm_bAnimated);
}

TEST_F(ModelPrecache, LoweringTheCacheLimitDeletesEveryCacheAtTheNextTrim) {
  Ptr<CModelConfiguration> pmc = tbmConfiguration();
  CModelInstance ami[3];
  gfx_ulFrameCounter = 10;
  for (CModelInstance &mi : ami) {
    mi.SetConfiguration(pmc);
    PrecacheAt(mi, 0.0);
    EXPECT_NE(mi.mi_pmicCache, nullptr);
  }
  EXPECT_EQ(mdlGetUsedInstanceCacheCount(), 3);
  // Within the frame nothing is trimmed.
  mdl_ctMaxCachedModels = 2;
  PrecacheAt(ami[0], 0.0);
  EXPECT_EQ(mdlGetUsedInstanceCacheCount(), 3);
  gfx_ulFrameCounter = 11;
  PrecacheAt(ami[0], 0.0);
  EXPECT_EQ(ami[1].mi_pmicCache, nullptr);
  EXPECT_EQ(ami[2].mi_pmicCache, nullptr);
  EXPECT_NE(ami[0].mi_pmicCache, nullptr);  // a new one after the trim
  EXPECT_EQ(mdlGetUsedInstanceCacheCount(), 1);
  EXPECT_EQ(mdlGetFreeInstanceCacheCount(), 0);

  // Caches not used for more than a frame go back to the free list.
  gfx_ulFrameCounter = 14;
  PrecacheAt(ami[1], 0.0);
  gfx_ulFrameCounter = 15;
  PrecacheAt(ami[1], 0.0);
  EXPECT_EQ(ami[0].mi_pmicCache, nullptr);
  EXPECT_EQ(mdlGetUsedInstanceCacheCount(), 1);
  EXPECT_EQ(mdlGetFreeInstanceCacheCount(), 1);

  // 5000 is used as 2048.
  mdl_ctMaxCachedModels = 5000;
  gfx_ulFrameCounter = 16;
  std::unique_ptr<CModelInstance[]> pami(new CModelInstance[2049]);
  for (INDEX i = 0; i < 2049; i++) mdlObtainInstanceCache(&pami[i]);
  EXPECT_EQ(mdlGetUsedInstanceCacheCount(), 2048);
  EXPECT_EQ(pami[2048].mi_pmicCache, nullptr);
  EXPECT_EQ(mdlObtainInstanceCache(&pami[2048]), mdlGetFallbackInstanceCache());
  // Caching off: the fallback for everyone.
  mdl_bCacheAnimations = FALSE;
  EXPECT_EQ(mdlObtainInstanceCache(&ami[2]), mdlGetFallbackInstanceCache());
}

TEST_F(ModelPrecache, AnInstanceGivesItsCacheBackWhenItGoes) {
  Ptr<CModelConfiguration> pmc = tbmConfiguration();
  {
    CModelInstance mi;
    mi.SetConfiguration(pmc);
    PrecacheAt(mi, 0.0);
    EXPECT_EQ(mdlGetUsedInstanceCacheCount(), 1);
    mdlClearPrecacheTables();
  }
  EXPECT_EQ(mdlGetUsedInstanceCacheCount(), 0);
  EXPECT_EQ(mdlGetFreeInstanceCacheCount(), 1);
}

TEST_F(ModelPrecache, AChildWithUseParentAQIsPosedByItsParentsQueueWithItsOwnHost) {
  // The parent's host has no "Bend": only the child's host gives it.
  Ptr<CModelConfiguration> pmc = tbmConfiguration();
  pmc->mc_pahAnimHost = mdlNewAnimHost();
  CModelConfigChild *pmccShared = tbmAddChild(pmc, "Shared", tbmConfiguration());
  pmccShared->mcc_ulFlags = MCF_USEPARENTAQ;
  tbmAddChild(pmc, "Own", tbmConfiguration());
  CModelInstance mi;
  mi.SetConfiguration(pmc);
  PlayBend(mi);
  PrecacheAt(mi, 1.0);
  ASSERT_EQ(mdlGetPrecachedSurfaceCount(), 4);
  EXPECT_FALSE(mdlGetPrecachedSurface(1)->pm_bAnimated);  // nothing of its queue in its host
  EXPECT_TRUE(mdlGetPrecachedSurface(2)->pm_bAnimated);
  EXPECT_FALSE(mdlGetPrecachedSurface(3)->pm_bAnimated);
  // The shared child's arm is bones 3 and 4's second.
  ExpectNear(mdlGetPrecachedBoneMatrix(4).TransformPoint(Vector3f(0, 2, 0)), Vector3f(-1, 1, 0), "shared arm");
  ExpectNear(mdlGetPrecachedBoneMatrix(6).TransformPoint(Vector3f(0, 2, 0)), Vector3f(0, 2, 0), "own arm");
}

TEST_F(ModelPrecache, UnknownNamesGiveMinusOne) {
  Ptr<CModelConfiguration> pmc = tbmConfiguration();
  CModelInstance mi;
  mi.SetConfiguration(pmc);
  EXPECT_EQ(mdlFindPrecachedBone(IDENT("Arm")), -1);  // fewer than two bones
  EXPECT_EQ(mdlFindPrecachedChild(IDENT("Hat")), -1);
  PrecacheAt(mi, 0.0);
  EXPECT_EQ(mdlFindPrecachedBone(IDENT("Nope")), -1);
  EXPECT_EQ(mdlFindPrecachedChild(IDENT("Nope")), -1);
  mdlClearPrecacheTables();
  EXPECT_EQ(mdlPrecacheModelDataForChild(&mi, IDENT("Nope"), Matrix34f::Identity(), SModelRenderParams()), -1);
  EXPECT_EQ(mdlGetPrecache().mp_pmicCurrent, nullptr);  // nothing evaluated
}

TEST_F(ModelPrecache, PartialPrecachesEvaluateTheChainAndDrawNothing) {
  Ptr<CModelConfiguration> pmc = tbmConfiguration();
  tbmAddChild(pmc, "Hat", tbmConfiguration(), "Arm");
  tbmAddChild(pmc, "Badge", tbmConfiguration());
  CModelInstance mi;
  mi.SetConfiguration(pmc);
  PlayBend(mi);
  SetNow(1.0);
  mdl_psPrecacheSettings.ps_tmTimeStamp = tim_tmCurrentTime;
  mdlPrecacheModelDataForBone(&mi, IDENT("Arm"), Matrix34f::Identity(), SModelRenderParams());
  SModelPrecache &mp = mdlGetPrecache();
  // Bone 0, "Root", "Arm" of the top model only.
  ASSERT_EQ(mp.mp_apbBones.Count(), 3);
  EXPECT_EQ(mp.mp_apbBones[2].pb_iParent, 1);
  EXPECT_EQ(mp.mp_pmicCurrent, mdlGetFallbackInstanceCache());
  ExpectNear(ArmTip(), Vector3f(-1, 1, 0), "arm");
  EXPECT_EQ(mdlGetPrecachedSurface(1)->pm_ctMeshes, 0);
  EXPECT_EQ(mdlGetPrecachedSurface(2)->pm_iParentBone, 2);  // the hat still hangs from the arm
  EXPECT_EQ(mdlGetPrecachedSurface(3)->pm_ctBones, 0);

  mdlClearPrecacheTables();
  EXPECT_EQ(mdlPrecacheModelDataForChild(&mi, IDENT("Hat"), Matrix34f::Identity(), SModelRenderParams()), 2);
  ExpectNear(mdlGetPrecachedSurface(2)->pm_mPlacement.Translation(), Vector3f(0, 1, 0), "hat on the turned arm");
  mdlClearPrecacheTables();
  // A child on the origin: the whole table.
  EXPECT_EQ(mdlPrecacheModelDataForChild(&mi, IDENT("Badge"), Matrix34f::Identity(), SModelRenderParams()), 3);
  EXPECT_EQ(mp.mp_apbBones.Count(), 7);

  // After a full precache at this stamp the cache is reused, unpruned.
  mdlClearPrecacheTables();
  mdlPrecacheModelData(&mi, Matrix34f::Identity(), SModelRenderParams());
  mdlClearPrecacheTables();
  mdlPrecacheModelDataForBone(&mi, IDENT("Arm"), Matrix34f::Identity(), SModelRenderParams());
  EXPECT_EQ(mp.mp_apbBones.Count(), 7);
  EXPECT_EQ(mp.mp_pmicCurrent, mi.mi_pmicCache);
}

TEST_F(ModelPrecache, ModelsThatContainThemselvesAndParentCyclesEnd) {
  Ptr<CModelConfiguration> pmcA = tbmConfiguration();
  Ptr<CModelConfiguration> pmcB = tbmConfiguration();
  tbmAddChild(pmcA, "B", pmcB);
  tbmAddChild(pmcB, "A", pmcA);
  CModelInstance mi;
  mi.SetConfiguration(pmcA);
  PrecacheAt(mi, 0.0);
  PrecacheAt(mi, 0.0);
  EXPECT_EQ(mdlGetPrecachedSurfaceCount(), 3);  // A, its B, and B's A left out
  INDEX ctWarnings = 0;
  for (const std::string &str : mpt_astrHeard) ctWarnings += str.find("which contains it") != std::string::npos;
  EXPECT_EQ(ctWarnings, 2);  // one per precache
  mdlClearPrecacheTables();
  pmcB->mc_pmcchChildrenHolder->mcch_cmiChildren[0]->SetConfiguration(nullptr);

  // A box holding a box: a child attached at run time may show an ancestor's
  // model without any cycle.
  mpt_astrHeard.clear();
  Ptr<CModelConfiguration> pmcBox = tbmConfiguration();
  CModelInstance miHolder;
  miHolder.SetConfiguration(pmcBox);
  CModelConfigChild *pmccHeld = CModelConfigChild::CreateObject();
  pmccHeld->SetConfiguration(pmcBox);
  miHolder.AddChild(pmccHeld);
  PrecacheAt(miHolder, 0.0);
  EXPECT_EQ(mdlGetPrecachedSurfaceCount(), 3);  // as A with its B above: the held box is collected
  for (const std::string &str : mpt_astrHeard) EXPECT_EQ(str.find("which contains it"), std::string::npos) << str;
  mdlClearPrecacheTables();

  // Bones whose parents name each other.
  Ptr<CSkeleton> psk = CSkeleton::CreateObject();
  psk->skl_aslodSkeletonLODs.New(1);
  tbmAddBone(psk->skl_aslodSkeletonLODs[0], "P", "Q", Vector3f(0, 1, 0), Vector3f(0, 0, 0));
  tbmAddBone(psk->skl_aslodSkeletonLODs[0], "Q", "P", Vector3f(0, 1, 0), Vector3f(0, 0, 0));
  psk->RebuildDerivedData();
  pmcA->mc_psklSkeletion = psk;
  mdlPrecacheModelDataForBone(&mi, IDENT("Q"), Matrix34f::Identity(), SModelRenderParams());
  EXPECT_LE(mdlGetPrecache().mp_apbBones.Count(), 3);
}

// A model of 65,535 bones with a weight map for each: the tables grow to
// what the model needs, not a few records at a time, so precaching it and
// building its palette takes a moment, not minutes (the bound leaves room
// for sanitizers and a loaded machine).
TEST_F(ModelPrecache, AModelOfManyBonesAndWeightMapsPrecachesQuickly) {
  constexpr INDEX ctBones = 65535;
  Ptr<CMesh> pmesh = tbmMesh();
  CRenderMeshSurface &rms = pmesh->GetRenderSurface(0, 0);
  rms.rms_aidWeightMaps.PopAll();
  rms.rms_aidWeightMaps.Reserve(ctBones);
  Ptr<CSkeleton> psk = CSkeleton::CreateObject();
  psk->skl_aslodSkeletonLODs.New(1);
  CSkeletonLOD &slod = psk->skl_aslodSkeletonLODs[0];
  slod.slod_fMaxDistance = 1e9f;
  slod.slod_asbBones.Reserve(ctBones);
  for (INDEX i = 0; i < ctBones; i++) {
    const std::string strName = "Bone" + std::to_string(i);
    const std::string strParent = i == 0 ? "" : "Bone" + std::to_string((i - 1) / 2);
    tbmAddBone(slod, strName.c_str(), strParent.c_str(), Vector3f(0, 0.001f, 0), Vector3f(0, 0, 0));
    rms.rms_aidWeightMaps.Push() = IDENT(strName.c_str());
  }
  psk->RebuildDerivedData();
  Ptr<CModelConfiguration> pmc = CModelConfiguration::CreateObject();
  pmc->AddMesh(pmesh);
  pmc->mc_psklSkeletion = psk;
  pmc->GetAnimHost()->AddAnimSet(tbmAnimSet());
  CModelInstance mi;
  mi.SetConfiguration(pmc);
  PlayBend(mi);

  const auto tmStart = std::chrono::steady_clock::now();
  PrecacheAt(mi, 0.5);
  mdlBuildBonePalette();
  const DOUBLE dSeconds = std::chrono::duration<DOUBLE>(std::chrono::steady_clock::now() - tmStart).count();

  SModelPrecache &mp = mdlGetPrecache();
  EXPECT_EQ(mp.mp_apbBones.Count(), ctBones + 1);
  ASSERT_EQ(mp.mp_apsbSurfaceBones.Count(), ctBones);
  ASSERT_EQ(mp.mp_amBonePalette.Count(), ctBones);
  EXPECT_EQ(mp.mp_apsbSurfaceBones[ctBones - 1].psb_iBone, ctBones);
  EXPECT_EQ(mdlFindPrecachedBone(IDENT("Bone65534")), ctBones);
  // Bone 65534 hangs 15 steps below the root, each bone 1 mm above its parent.
  ExpectNear(mdlGetPrecachedBoneMatrix(ctBones).TransformPoint(Vector3f(0, 0, 0)), Vector3f(0, 0.016f, 0), "deep bone");
  EXPECT_LT(dSeconds, 5.0);
  std::printf("Precached %d bones and built their palette in %.3f s.\n", (int)ctBones, dSeconds);
}
