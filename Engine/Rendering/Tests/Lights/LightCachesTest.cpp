// Lights in the world: registration in the light grid and its queries,
// renderables' light-cache records with their keys, and the releases that
// keep the records true when lights and renderables change.
#include "Engine/Rendering/Lights/DistantLightSource.h"
#include "Engine/Rendering/Lights/PointLightSources.h"
#include "Engine/Rendering/Lights/LightList.h"
#include "Engine/Rendering/Lights/ObjectLightList.h"
#include "Engine/Rendering/Domains/RenderingDomain.h"
#include "Engine/Rendering/Renderables/Renderable.h"
#include "Engine/Rendering/PrebakedDynamicLights.h"
#include "Engine/Rendering/RenCmds/Frame/SceneFrame.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Shader/Render/DrawState.h"
#include "Engine/Graphics/Texture/TextureReload.h"
#include "Engine/Core/Cvars/ConsoleVariables.h"
#include "Engine/Base/Memory/ObjectSerial.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareGlobal.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "ScriptLua/Interface/ScriptInterface.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <vector>

namespace {

// A renderable that counts how often its lighting boxes are asked for (each
// fill of its record asks once).
class CLcTestRenderable : public CRenderable {
public:
  Box3f lc_box = Box3f(-1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f);
  INDEX lc_ctFills = 0;
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CLcTestRenderable>(); }
  Box3f GetBoundingBox(void) const override { return lc_box; }
  FLOAT TestRay(void) override { return 0.0f; }
  // Counts and then leaves the work to the base class, so the record is filled as for an ordinary
  // renderable.
  void GetLightingBoxes(CObjRenCmd *porc, Box3f &boxA, Box3f &boxB, void *pv) override {
    lc_ctFills++;
    CRenderable::GetLightingBoxes(porc, boxA, boxB, pv);
  }
};

constexpr SDeclRecord _adrLightCachesTest[] = {
  mdStruct<CLcTestRenderable>("CLcTestRenderable").Base("CRenderable"),
};

}  // namespace

MD_DECLARE_BLOCK("Engine", "Tests/LightCaches", _adrLightCachesTest);

namespace {

// Each test gets a new world, made the current one, and the fixture owns all aspects made through
// its helpers. The global switches and the frame counter are saved here because the tests change
// them freely.
class LightCaches : public ::testing::Test {
protected:
  Ptr<CWorld> lc_pwo;
  BOOL lc_bPrebaked = FALSE, lc_bRecache = FALSE, lc_bReload = FALSE;
  ULONG lc_ulFrame = 0;
  // In order of creation; an entry is null once Delete has taken its aspect.
  std::vector<CAspect *> lc_apas;

  void SetUp() override {
    rttDeclareCore("Engine");
    scrSetInterfaceFactory([]() -> CScriptInterface * { return nullptr; });
    lc_bPrebaked = ren_bPrebakedDynamicLights;
    lc_bRecache = ren_bRecacheLightsEveryFrame;
    lc_bReload = gfx_bRequiredTextureReload;
    lc_ulFrame = gfx_ulFrameCounter;
    lc_pwo = new (mdTypeOf<CWorld>()) CWorld;
    wldSetCurrentWorld(lc_pwo.Get(), FALSE);
    lc_pwo->Regrid();
    shaSetObjectPlacement(Matrix34f::Identity(), Box3f(-1, -1, -1, 1, 1, 1), TRUE, FALSE);
  }
  void TearDown() override {
    // Aspects are deleted newest first while their world is still alive and current, so they can
    // still leave its domain.
    for (INDEX i = (INDEX)lc_apas.size() - 1; i >= 0; i--) {
      if (lc_apas[i] != nullptr) lc_apas[i]->DeleteSubtree();
    }
    lc_apas.clear();
    wldSetCurrentWorld(nullptr, FALSE);
    lc_pwo = nullptr;
    scrSetInterfaceFactory(nullptr);
    ren_bPrebakedDynamicLights = lc_bPrebaked;
    ren_bRecacheLightsEveryFrame = lc_bRecache;
    gfx_bRequiredTextureReload = lc_bReload;
    gfx_ulFrameCounter = lc_ulFrame;
    // Lights given to the shader are global state and would otherwise reach the next test.
    renResetShaderLights();
  }
  CRenderingDomain &Domain(void) { return *lc_pwo->wo_prdRendering; }

  CLcTestRenderable *NewRenderable(const Vector3f &v) {
    CLcTestRenderable *pre = new (mdTypeOf<CLcTestRenderable>()) CLcTestRenderable;
    pre->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), v));
    pre->Activate();
    lc_apas.push_back(pre);
    return pre;
  }
  // The influence box is centred on the light itself, whatever its position: a range of 5 gives -5
  // .. 5 on each axis. Pass FALSE for bActivate to change the light before it enters the domain.
  COmniLightSource *NewOmni(const Vector3f &v, FLOAT fRange, BOOL bActivate = TRUE) {
    COmniLightSource *pol = new (mdTypeOf<COmniLightSource>()) COmniLightSource;
    pol->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), v));
    pol->ls_fMaxRange = fRange;
    pol->ls_boxInfluence = Box3f(-fRange, -fRange, -fRange, fRange, fRange, fRange);
    pol->ls_vcolDiffuse = Color3f(1, 1, 1);
    pol->ls_bNoShadows = TRUE;
    if (bActivate) pol->Activate();
    lc_apas.push_back(pol);
    return pol;
  }
  CDistantLightSource *NewDistant(void) {
    CDistantLightSource *pdl = new (mdTypeOf<CDistantLightSource>()) CDistantLightSource;
    pdl->ls_vcolDiffuse = Color3f(1, 1, 1);
    pdl->ls_bNoShadows = TRUE;
    pdl->Activate();
    lc_apas.push_back(pdl);
    return pdl;
  }
  // Deletes an aspect the fixture made, before the end of the test.
  void Delete(CAspect *pas) {
    // The entry is cleared before the deletion, so that TearDown does not delete the aspect a
    // second time.
    for (CAspect *&p : lc_apas) {
      if (p == pas) p = nullptr;
    }
    pas->DeleteSubtree();
  }
  std::vector<CLightSource *> Query(const Box3f &box, BOOL bActiveOnly, BOOL bNoDistant) {
    CDynamicContainer<CLightSource> c;
    Domain().FindLightsInBox(c, box, bActiveOnly, bNoDistant);
    std::vector<CLightSource *> apls;
    for (INDEX i = 0; i < c.Count(); i++) apls.push_back(c[i]);
    return apls;
  }
  static BOOL Has(const std::vector<CLightSource *> &apls, const CLightSource *pls) {
    return std::find(apls.begin(), apls.end(), pls) != apls.end();
  }
  // Needs a renderable that holds a record: the index is -1 after a release, so call CollectLights
  // first.
  CLightList *Record(const CRenderable *pre) { return Domain().GetLightCache(pre->re_iLightCache); }
};

}  // namespace

TEST_F(LightCaches, AWorldWithoutLightsGivesKeyZeroAndAnEmptyRecord) {
  CLcTestRenderable *pre = NewRenderable(Vector3f(0, 0, 0));
  // Without any light in the world the key is a plain 0, but a record is still taken and stamped
  // with the frame.
  EXPECT_EQ(pre->CollectLights(nullptr), 0u);
  ASSERT_NE(Record(pre), nullptr);
  EXPECT_EQ(Record(pre)->ll_ahlsLights.Count(), 0);
  EXPECT_EQ(Record(pre)->ll_prRenderable, pre);
  EXPECT_EQ(Record(pre)->ll_iFrameStamp, (INDEX)gfx_ulFrameCounter);
  // A light elsewhere: the set is empty, its key the complemented start.
  NewOmni(Vector3f(100, 0, 100), 5.0f);
  // The new light reaches only 95 .. 105 on x and z, so it leaves this record alone. Releasing it
  // by hand makes the next call fill it again.
  pre->ReleaseLightCache();
  // An empty set in a world with lights is not key 0: the checksum is started and finished with
  // nothing folded in.
  EXPECT_EQ(pre->CollectLights(nullptr), crcFinish(CRC32_INITIAL));
}

TEST_F(LightCaches, TheKeyFoldsTheKeptLightsSerialsFromTheLastToTheFirst) {
  CLcTestRenderable *pre = NewRenderable(Vector3f(0, 0, 0));
  COmniLightSource *polA = NewOmni(Vector3f(2, 0, 0), 5.0f);
  COmniLightSource *polB = NewOmni(Vector3f(-2, 0, 0), 5.0f);
  NewOmni(Vector3f(4, 4, 4), 1.0f);  // its cells meet the box, its sphere does not
  const ULONG ulKey = pre->CollectLights(nullptr);
  const CLightList &ll = *Record(pre);
  // The third light reaches 3 .. 5 on each axis while the renderable's box ends at 1, so two
  // lights are kept.
  ASSERT_EQ(ll.ll_ahlsLights.Count(), 2);
  CDynamicContainer<CLightSource> cKept;
  cKept.Add(ll.ll_ahlsLights[0].Get());
  cKept.Add(ll.ll_ahlsLights[1].Get());
  // The order in which the query returns the lights is not assumed. The key is worked out again
  // from the order found in the record.
  EXPECT_TRUE(cKept.Contains(polA) && cKept.Contains(polB));
  EXPECT_EQ(ulKey, renLightSetKey(cKept));
  EXPECT_EQ(ulKey, ll.ll_ulKey);
  // The key depends on the order: the other order gives another key.
  CDynamicContainer<CLightSource> cSwapped;
  cSwapped.Add(cKept[1]);
  cSwapped.Add(cKept[0]);
  EXPECT_NE(renLightSetKey(cSwapped), ulKey);
  cKept.Clear();
  cSwapped.Clear();
}

TEST_F(LightCaches, MovingARenderableReleasesItsRecordAndTheLowestFreeIndexIsTakenNext) {
  // Its range of 50 covers all the renderables below, so each has a light to record.
  NewOmni(Vector3f(0, 0, 0), 50.0f);
  CLcTestRenderable *pre0 = NewRenderable(Vector3f(0, 0, 0));
  CLcTestRenderable *pre1 = NewRenderable(Vector3f(1, 0, 0));
  CLcTestRenderable *pre2 = NewRenderable(Vector3f(2, 0, 0));
  pre0->CollectLights(nullptr);
  pre1->CollectLights(nullptr);
  pre2->CollectLights(nullptr);
  EXPECT_EQ(pre0->re_iLightCache, 0);
  EXPECT_EQ(pre1->re_iLightCache, 1);
  EXPECT_EQ(pre2->re_iLightCache, 2);
  // The array grows by a whole block: three records in use, 256 in place.
  EXPECT_EQ(Domain().rd_allLightCaches.Count(), 256);
  pre1->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), Vector3f(3, 0, 0)));
  EXPECT_EQ(pre1->re_iLightCache, -1);
  // A released record stays where it is with its owner cleared. Nothing is shifted, so the indices
  // held by other renderables remain right.
  EXPECT_EQ(Domain().rd_allLightCaches[1].ll_prRenderable, nullptr);
  CLcTestRenderable *pre3 = NewRenderable(Vector3f(4, 0, 0));
  pre3->CollectLights(nullptr);
  // Index 1 was freed by the move and is lower than the unused 3, so the newcomer gets it; pre1
  // then has to take 3.
  EXPECT_EQ(pre3->re_iLightCache, 1);
  pre1->CollectLights(nullptr);
  EXPECT_EQ(pre1->re_iLightCache, 3);
}

TEST_F(LightCaches, RecordsAreFilledOnceAndWithRecachingOncePerFrame) {
  NewOmni(Vector3f(0, 0, 0), 50.0f);
  CLcTestRenderable *pre = NewRenderable(Vector3f(0, 0, 0));
  pre->CollectLights(nullptr);
  pre->CollectLights(nullptr);
  gfx_ulFrameCounter++;
  pre->CollectLights(nullptr);
  // A new frame alone does not make a record stale: three calls over two frames, one fill.
  EXPECT_EQ(pre->lc_ctFills, 1);
  ren_bRecacheLightsEveryFrame = TRUE;
  pre->CollectLights(nullptr);
  pre->CollectLights(nullptr);
  // The record still bears the stamp of the earlier frame, so the first call fills it again. The
  // second finds the present frame's stamp and does nothing.
  EXPECT_EQ(pre->lc_ctFills, 2);
  gfx_ulFrameCounter++;
  pre->CollectLights(nullptr);
  EXPECT_EQ(pre->lc_ctFills, 3);
}

// Four lights cover the box: a plain dynamic one, one neither dynamic nor light-mapped, a
// light-mapped one and a distant one. The queries differ only in the switches that leave some of
// them out.
TEST_F(LightCaches, QueriesSkipInactiveAndOnRequestDistantLights) {
  COmniLightSource *polOn = NewOmni(Vector3f(0, 0, 0), 5.0f);
  polOn->ls_bLightMap = FALSE;
  COmniLightSource *polOff = NewOmni(Vector3f(1, 0, 0), 5.0f);
  polOff->ls_bDynamic = FALSE;
  polOff->ls_bLightMap = FALSE;
  COmniLightSource *polBaked = NewOmni(Vector3f(2, 0, 0), 5.0f);
  polBaked->ls_bLightMap = TRUE;
  CDistantLightSource *pdl = NewDistant();
  const Box3f box(-1, -1, -1, 1, 1, 1);
  ren_bPrebakedDynamicLights = FALSE;
  // With prebaking off the light-mapped light counts as active; only the one with both flags off
  // is left out.
  std::vector<CLightSource *> apls = Query(box, TRUE, FALSE);
  EXPECT_TRUE(Has(apls, polOn));
  EXPECT_TRUE(Has(apls, polBaked));
  EXPECT_TRUE(Has(apls, pdl));
  EXPECT_FALSE(Has(apls, polOff));
  ren_bPrebakedDynamicLights = TRUE;
  apls = Query(box, TRUE, FALSE);
  // With prebaking on, the light map takes over for this light and the active query skips it.
  EXPECT_FALSE(Has(apls, polBaked));
  EXPECT_TRUE(Has(apls, polOn));
  apls = Query(box, FALSE, TRUE);
  EXPECT_FALSE(Has(apls, pdl));
  // Without the active filter all three omni lights are found, even the baked and the inactive
  // one; the distant light makes four in the next query.
  EXPECT_EQ(apls.size(), 3u);
  apls = Query(box, FALSE, FALSE);
  EXPECT_EQ(apls.size(), 4u);
  // A renderable occluded from light takes no distant light.
  ren_bPrebakedDynamicLights = FALSE;
  CLcTestRenderable *pre = NewRenderable(Vector3f(0, 0, 0));
  pre->as_ulFlags |= ASF_OCCLUDED_FROM_LIGHT;
  pre->CollectLights(nullptr);
  // Of the four lights the inactive one falls out as before and the distant one because of the
  // flag, which leaves polOn and polBaked.
  EXPECT_EQ(Record(pre)->ll_ahlsLights.Count(), 2);
}

TEST_F(LightCaches, ALightWithTheEmptyInfluenceBoxIsFoundByNoQuery) {
  // Created inactive so that the box is already empty when the light enters the domain.
  COmniLightSource *pol = NewOmni(Vector3f(0, 0, 0), 5.0f, FALSE);
  pol->ls_boxInfluence = Box3f::Empty();
  pol->Activate();
  // The light is registered all the same; only the queries by box miss it, even one of a million
  // units each way.
  EXPECT_TRUE(Domain().rd_cliLights.Contains(pol));
  EXPECT_TRUE(Query(Box3f(-1e6f, -1e6f, -1e6f, 1e6f, 1e6f, 1e6f), FALSE, FALSE).empty());
  // An inverted box covers no area either.
  pol->ls_boxInfluence = Box3f(5, 5, 5, -5, -5, -5);
  // The move makes the domain take up the changed box.
  pol->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), Vector3f(1, 0, 0)));
  EXPECT_TRUE(Query(Box3f(-1e6f, -1e6f, -1e6f, 1e6f, 1e6f, 1e6f), FALSE, FALSE).empty());
}

TEST_F(LightCaches, LightsEnterTheDomainOnceAndMovesAndNewLightsReleaseTheCachesAroundThem) {
  CLcTestRenderable *preNear = NewRenderable(Vector3f(0, 0, 0));
  CLcTestRenderable *preFar = NewRenderable(Vector3f(100, 0, 0));
  preNear->CollectLights(nullptr);
  preFar->CollectLights(nullptr);
  COmniLightSource *pol = NewOmni(Vector3f(3, 0, 0), 5.0f);
  // NewOmni has activated the light already. Activating it again in either way must not add a
  // second entry.
  pol->Activate();
  pol->Reactivate();
  EXPECT_EQ(Domain().rd_cliLights.Count(), 1);
  EXPECT_TRUE(pol->as_ulFlags & ASF_ADDEDTODOMAIN);
  // The world's query finds every light of the box, active or not.
  pol->ls_bDynamic = FALSE;
  CDynamicContainer<CLightSource> cFound;
  lc_pwo->FindLightsInBox(cFound, Box3f(0, 0, 0, 1, 1, 1));
  EXPECT_TRUE(cFound.Contains(pol));
  cFound.Clear();
  pol->ls_bDynamic = TRUE;
  // The light at x = 3 reaches -2 .. 8 and so meets the near box of -1 .. 1, but not the far one
  // of 99 .. 101. Only the near record was released when it entered.
  EXPECT_EQ(preNear->re_iLightCache, -1);
  EXPECT_NE(preFar->re_iLightCache, -1);
  preNear->CollectLights(nullptr);
  // Moving next to the far renderable releases its cache there.
  pol->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), Vector3f(103, 0, 0)));
  EXPECT_EQ(preFar->re_iLightCache, -1);
  // From x = 103 the light reaches 98 .. 108 and touches the far box. The near record stays
  // although it was filled with this light in it: a move releases records around the new place
  // only.
  EXPECT_NE(preNear->re_iLightCache, -1);
  Domain().RemoveLight(pol);
  // The second removal must find nothing to do and leave the count at 0.
  Domain().RemoveLight(pol);
  EXPECT_EQ(Domain().rd_cliLights.Count(), 0);
  EXPECT_EQ(pol->ls_iEntry, -1);
}

TEST_F(LightCaches, ChangingPrebakedDynamicLightsReleasesEveryCache) {
  NewOmni(Vector3f(0, 0, 0), 5.0f);
  CLcTestRenderable *preA = NewRenderable(Vector3f(0, 0, 0));
  // Far outside the light's range, so no change of that light could release this record; only the
  // handler for all caches does.
  CLcTestRenderable *preB = NewRenderable(Vector3f(500, 0, 500));
  preA->CollectLights(nullptr);
  preB->CollectLights(nullptr);
  ren_bPrebakedDynamicLights = TRUE;
  // Assigning the variable in code runs no handler, so it is found by name and run here.
  cvarRunChangeHandlers(mdFindGlobal("ren_bPrebakedDynamicLights"));
  EXPECT_EQ(preA->re_iLightCache, -1);
  EXPECT_EQ(preB->re_iLightCache, -1);
  EXPECT_TRUE(ren_bPrebakedLightsChanged);
  EXPECT_TRUE(gfx_bRequiredTextureReload);
  // TearDown does not restore this flag, unlike the other two globals changed here.
  ren_bPrebakedLightsChanged = FALSE;
}

TEST_F(LightCaches, DestroyingACachedLightLeavesRenderablesDrawingWithTheirOtherLights) {
  CLcTestRenderable *pre = NewRenderable(Vector3f(0, 0, 0));
  COmniLightSource *polStays = NewOmni(Vector3f(-2, 0, 0), 5.0f);
  COmniLightSource *polGoes = NewOmni(Vector3f(2, 0, 0), 6.0f);
  pre->CollectLights(nullptr);
  ASSERT_EQ(Record(pre)->ll_ahlsLights.Count(), 2);
  // Destroyed where it lit the renderable: the cache goes with it.
  Delete(polGoes);
  EXPECT_EQ(pre->re_iLightCache, -1);
  pre->CollectLights(nullptr);
  pre->GiveLightsToShader();
  // The surviving light is told by its position, (-2, 0, 0).
  ASSERT_EQ(renGetObjectLightList().Count(), 1);
  EXPECT_EQ(renGetObjectLightList()[0].ol_vPosition, Vector3f(-2, 0, 0));

  // Moved away first, the light leaves a record behind that names it; once
  // destroyed it is skipped and the record released.
  COmniLightSource *polMoves = NewOmni(Vector3f(2, 0, 0), 7.0f);
  pre->CollectLights(nullptr);
  ASSERT_EQ(Record(pre)->ll_ahlsLights.Count(), 2);
  polMoves->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), Vector3f(300, 0, 0)));
  // At x = 300 the light reaches 293 .. 307, far from the renderable, so the old record is kept
  // with two lights in it.
  ASSERT_NE(pre->re_iLightCache, -1);
  Delete(polMoves);
  // The deletion releases records around the light's last place, again not this one. The record
  // now names a light that is gone.
  ASSERT_NE(pre->re_iLightCache, -1);
  pre->GiveLightsToShader();
  ASSERT_EQ(renGetObjectLightList().Count(), 1);
  EXPECT_EQ(renGetObjectLightList()[0].ol_vPosition, Vector3f(-2, 0, 0));
  // Meeting the dead entry gives up the record as well, so that the next CollectLights builds it
  // anew without that light.
  EXPECT_EQ(pre->re_iLightCache, -1);
  (void)polStays;
}

TEST_F(LightCaches, WithoutARecordNoLightIsGiven) {
  CLcTestRenderable *pre = NewRenderable(Vector3f(0, 0, 0));
  // Puts a light in the list beforehand, to show that a renderable without a record empties it
  // instead of drawing with the lights of the one before.
  renAddShaderOmniLight(Color3f(1, 1, 1), Quaternion::Identity(), Vector3f(0, 0, 0), 1.0f);
  pre->GiveLightsToShader();
  EXPECT_EQ(renGetObjectLightList().Count(), 0);
  EXPECT_FALSE(renGetObjectLightList().oll_bLightsGiven);
  // A hook takes the record and does all the work.
  NewOmni(Vector3f(0, 0, 0), 5.0f);
  pre->CollectLights(nullptr);
  // Being static, the counter can be used in the lambda without a capture. It also keeps its value
  // when the test is repeated in one process, hence the zero below.
  static INDEX _ctHooked;
  _ctHooked = 0;
  ren_pGiveLightsHook = [](const CLightList &ll) { _ctHooked += ll.ll_ahlsLights.Count(); };
  pre->GiveLightsToShader();
  // Taken out before the checks, as the hook is global and would replace the giving of lights in
  // later tests.
  ren_pGiveLightsHook = nullptr;
  EXPECT_EQ(_ctHooked, 1);
  // The hook saw the one light of the record, and nothing was added to the shader's list behind
  // it.
  EXPECT_EQ(renGetObjectLightList().Count(), 0);
}

TEST_F(LightCaches, UncachingAllLightsReleasesEveryRecordOfTheCurrentWorld) {
  NewOmni(Vector3f(0, 0, 0), 5.0f);
  CLcTestRenderable *pre = NewRenderable(Vector3f(0, 0, 0));
  pre->CollectLights(nullptr);
  ASSERT_NE(pre->re_iLightCache, -1);
  renUncacheLights();
  EXPECT_EQ(pre->re_iLightCache, -1);
  // One record of the block of 256 was in use; with it returned, the whole block is free again.
  EXPECT_EQ(Domain().rd_aiFreeLightCaches.Count(), 256);
}
