// Model groups: membership, the state a viewer sees the group in, the
// cache's plan (tiles, atlas limits, members left out), caching one member
// a frame, and what the group's command collects in a view.
#include "Engine/Rendering/ModelGroups/ModelGroupRenderable.h"
#include "Engine/Rendering/ModelGroups/ModelGroupRenCmd.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Math/Algebra/Inverse.h"
#include "Engine/Base/Math/Algebra/Projection.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Graphics/Buffers/GfxLeasing.h"
#include "Engine/Graphics/Tests/RecordingDevice.h"
#include "Engine/Graphics/Texture/Leasing/TextureLeasing.h"
#include "Engine/Graphics/Texture/ModelGroups/ModelGroupCache.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Meshes/Mesh.h"
#include "Engine/Model/ModelRendering.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include "Engine/Rendering/RenCmds/Frame/FrameMemory.h"
#include "Engine/Rendering/RenCmds/Commands/OcclusionTestRenCmd.h"
#include "Engine/Rendering/RenCmds/Frame/SceneFrame.h"
#include "Engine/Rendering/RenCmds/Frame/ViewRenCmd.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// Builds small model groups of cube members on a recording device and checks when members join,
// how their batch is planned, cached and dropped, and what a view collects. The fixture swaps the
// model renderer for a counter, so this count tells how many members were baked into a batch. Its
// tests step the cache by hand, preparing the batch and then caching one member per call. The
// derived fixture goes through a real view and the frame's command lists instead. Both depend on
// global settings and pools, so setup and teardown must stay paired.
INDEX _ctMgtModelsDrawn = 0;
// Draws nothing: the plan and the bookkeeping can be checked without any pixels.
void MgtCountModel(CModelInstance *, const Matrix34f &, FLOAT) { _ctMgtModelsDrawn++; }

// One member: a unit cube of the default mesh whose UV map is "Shadow".
struct SMgtMember {
  Ptr<CMesh> mm_pmesh;
  Ptr<CModelConfiguration> mm_pmc;
  CModelRenderable mm_mr;
};

class ModelGroup : public testing::Test {
protected:
  // First in the class, so it is destroyed last and still stands while the group and its members
  // are destroyed.
  CCurrentDevice mgt_cd;
  // Declared before the group, which lets them go when it is destroyed.
  std::vector<std::unique_ptr<SMgtMember>> mgt_apmm;
  CModelGroupRenderable mgt_mgr;
  CModelGroupRenderable *const mgt_pmgr = &mgt_mgr;
  FModelRenderer mgt_pfOldRenderer = nullptr;
  // These initializers run before SetUp and before any test body, so they hold the settings as
  // they were; TearDown puts them back.
  const BOOL mgt_bDisable = mgr_bDisableModelBatching, mgt_bGrouping = ren_bModelGrouping;
  const INDEX mgt_slMaxModel = mgr_slMaxModelTextureSize, mgt_slMaxBatch = mgr_slMaxBatchTextureSize;
  const FLOAT mgt_fMultiplier = mgr_fTextureSizeMultiplier;
  const Vector3f mgt_vViewer = ren_sfFrame.sf_vViewerPosition;

  void SetUp() override {
    thrRegisterMainThread();
    rttDeclareCore("Engine");
    texStartTextureCanvasPool();
    gfxStartVertexBufferPool();
    mgt_pfOldRenderer = mdlSetModelRenderer(MgtCountModel);
    _ctMgtModelsDrawn = 0;
    // With 50 and 500 the tests can pick distances clearly in each range: 10 is near, 100 is
    // between the two, 600 is beyond.
    mgt_pmgr->mgr_fStartDistance = 50.0f;
    mgt_pmgr->mgr_fStopDistance = 500.0f;
  }
  void TearDown() override {
    // The batch has to go while the canvas and vertex buffer pools still run; they are stopped
    // further down, in the reverse of their starting order.
    mgt_mgr.InvalidateBatch();
    mdlSetModelRenderer(mgt_pfOldRenderer);
    gfxStopVertexBufferPool();
    texStopTextureCanvasPool();
    mgr_bDisableModelBatching = mgt_bDisable;
    ren_bModelGrouping = mgt_bGrouping;
    mgr_slMaxModelTextureSize = mgt_slMaxModel;
    mgr_slMaxBatchTextureSize = mgt_slMaxBatch;
    mgr_fTextureSizeMultiplier = mgt_fMultiplier;
    ren_sfFrame.sf_vViewerPosition = mgt_vViewer;
  }

  // A member at the position asking for that texture size.
  CModelRenderable &AddMember(const Vector3f &vPosition, PIX pixTexture = 64) {
    // Each member is allocated on its own, so its address stays put when the vector grows. The
    // group and the returned reference both rely on that.
    SMgtMember *pmm = mgt_apmm.emplace_back(new SMgtMember).get();
    pmm->mm_pmesh = static_cast<CMesh *>(CMesh::CreateDefault());
    pmm->mm_pmesh->GetRenderSurface(0, 0).rms_aidUVMapIDs[0] = IDENT("Shadow");
    pmm->mm_pmc = CModelConfiguration::CreateObject();
    pmm->mm_pmc->AddMesh(pmm->mm_pmesh);
    pmm->mm_pmc->SetBoundingBox(Box3f(-0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f));
    pmm->mm_mr.SetModelConfiguration(pmm->mm_pmc);
    pmm->mm_mr.SetAbsolutePlacement(QuatVect(Quaternion::Identity(), vPosition));
    mgt_pmgr->AddModel(&pmm->mm_mr, pixTexture);
    // AddModel has just pushed the entry, so it is the last one. 1000 lies well beyond the start
    // distance of 50, which makes the member fit for batching unless a test lowers it.
    Entry(mgt_pmgr->mgr_amgeGroupModels.Count() - 1).mge_fDistance = 1000.0f;
    return pmm->mm_mr;
  }
  CModelGroupEntry &Entry(INDEX i) { return mgt_pmgr->mgr_amgeGroupModels[i]; }
  // One frame's cache work: preparing and caching the next member.
  void Frame(void) {
    mgt_pmgr->PrepareBatch();
    mgt_pmgr->CacheNextMember();
  }
};

}  // namespace

TEST(ModelGroupTiles, TexturesSizesRoundToTilesOfPowersOfTwoWithinLimits) {
  // This test has no fixture to restore the limits, so it saves them here and writes them back at
  // its end.
  const INDEX slMax = mgr_slMaxModelTextureSize;
  const FLOAT fMultiplier = mgr_fTextureSizeMultiplier;
  mgr_fTextureSizeMultiplier = 1.0f;
  mgr_slMaxModelTextureSize = 1024;
  // The halfway value goes up: 48 lies midway between 32 and 64 and gives 64, while 95 falls just
  // short of 96 and stays at 64. Zero and negative sizes get the 32 tile, and the largest integer
  // must end at the limit without overflowing on the way.
  struct SCase {
    PIX c_pixAsked;
    PIX c_pixTile;
  } acCases[] = {
    {48, 64}, {40, 32}, {95, 64}, {96, 128}, {-1, 32}, {0, 32}, {1, 32}, {1024, 1024}, {1600, 1024},
    {2147483647, 1024},
  };
  for (const SCase &c : acCases) EXPECT_EQ(mgrGetTileSize(c.c_pixAsked), c.c_pixTile) << c.c_pixAsked;
  // The multiplier scales before rounding; a limit that is no power of two
  // gives the power of two below it, one below 1 a tile of 1.
  mgr_fTextureSizeMultiplier = 2.0f;
  // 48 * 2 = 96, the halfway value that gave 128 above.
  EXPECT_EQ(mgrGetTileSize(48), 128);
  mgr_fTextureSizeMultiplier = 1.0f;
  mgr_slMaxModelTextureSize = 1000;
  // 1000 alone would round to 1024, which is over the limit, so the tile drops to 512.
  EXPECT_EQ(mgrGetTileSize(1000), 512);
  mgr_slMaxModelTextureSize = -5;
  // The limit wins over the usual smallest tile of 32.
  EXPECT_EQ(mgrGetTileSize(48), 1);
  mgr_slMaxModelTextureSize = slMax;
  mgr_fTextureSizeMultiplier = fMultiplier;
}

TEST_F(ModelGroup, MembersJoinOnceMoveBetweenGroupsAndLeaveTheGrid) {
  CModelRenderable &mr = AddMember(Vector3f(3, 0, 0));
  // Adding a model that is already in is ignored as a whole: no second entry, and the first size
  // of 64 stays rather than 128.
  mgt_pmgr->AddModel(&mr, 128);
  EXPECT_EQ(mgt_pmgr->mgr_amgeGroupModels.Count(), 1);
  EXPECT_EQ(Entry(0).mge_pixCachedTextureSize, 64);
  EXPECT_EQ(mr.mr_pmgrGroup, mgt_pmgr);
  EXPECT_TRUE(mr.as_ulFlags & ASF_CHILD_RENDERABLE);
  // The group's box holds the member's.
  EXPECT_EQ(mgt_pmgr->mgr_box, mthTransformBox(Matrix34f(Matrix33f::Identity(), Vector3f(3, 0, 0)), mr.GetBoundingBox()));

  CModelGroupRenderable mgrOther;
  // Joining another group takes the model out of its old one, so a model is never listed in both.
  mgrOther.AddModel(&mr, 32);
  EXPECT_EQ(mgt_pmgr->mgr_amgeGroupModels.Count(), 0);
  EXPECT_EQ(mgrOther.FindMember(&mr), 0);
  EXPECT_EQ(mr.mr_pmgrGroup, &mgrOther);
  mgrOther.RemoveModel(&mr, FALSE);
  EXPECT_EQ(mr.mr_pmgrGroup, nullptr);
  EXPECT_FALSE(mr.as_ulFlags & ASF_CHILD_RENDERABLE);
}

TEST_F(ModelGroup, TheViewersDistanceChoosesMembersBatchOrNothing) {
  mgt_pmgr->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), Vector3f(0, 0, 0)));
  // The group is empty here: the state follows from the distance and the switches alone.
  EXPECT_EQ(mgt_pmgr->GetState(Vector3f(0, 0, 10)), MGS_MEMBERS);
  EXPECT_EQ(mgt_pmgr->GetState(Vector3f(0, 0, 100)), MGS_BATCH);
  EXPECT_EQ(mgt_pmgr->GetState(Vector3f(0, 0, 600)), MGS_NOTHING);
  mgr_bDisableModelBatching = TRUE;
  EXPECT_EQ(mgt_pmgr->GetState(Vector3f(0, 0, 100)), MGS_MEMBERS);
  mgr_bDisableModelBatching = FALSE;
  // The group's own switch has the same effect as the global one above.
  mgt_pmgr->SetModelBatching(FALSE);
  EXPECT_EQ(mgt_pmgr->GetState(Vector3f(0, 0, 100)), MGS_MEMBERS);
  mgt_pmgr->SetModelBatching(TRUE);
  ren_bModelGrouping = FALSE;
  // 600 is past the stop distance, yet with grouping off the members are still chosen: this switch
  // overrides the distances.
  EXPECT_EQ(mgt_pmgr->GetState(Vector3f(0, 0, 600)), MGS_MEMBERS);
}

TEST_F(ModelGroup, BeyondTheStopDistanceNoShadowCommandIsMade) {
  AddMember(Vector3f(0, 0, 0));
  // The shadow command takes its viewer from the frame, not from an argument, so the test has to
  // move it there; TearDown moves it back.
  ren_sfFrame.sf_vViewerPosition = Vector3f(0, 0, 600);
  EXPECT_EQ(mgt_pmgr->CreateShadowCommand(nullptr, nullptr), nullptr);
  renFreeFrameCommands();
}

TEST_F(ModelGroup, HidingAMemberTwiceInvalidatesTheBatchOnce) {
  CModelRenderable &mr = AddMember(Vector3f(0, 0, 0));
  AddMember(Vector3f(2, 0, 0));
  Frame();
  ASSERT_NE(mgt_pmgr->mgr_pmgcCache, nullptr);
  // Either member may be cached first, so the test accepts both orders.
  EXPECT_TRUE(Entry(0).mge_bCached || Entry(1).mge_bCached);
  mr.Hide();
  EXPECT_TRUE(Entry(0).mge_bHidden);
  EXPECT_EQ(mgt_pmgr->mgr_pmgcCache, nullptr);
  EXPECT_FALSE(Entry(0).mge_bCached || Entry(1).mge_bCached);
  // The visible member loses its place too, because the batch is dropped as a whole; -1 marks an
  // entry without a place.
  EXPECT_EQ(Entry(1).mge_iIndexOffset, -1);
  // The second hide changes nothing, so the batch made since stays.
  Frame();
  CModelGroupCache *pmgc = mgt_pmgr->mgr_pmgcCache;
  ASSERT_NE(pmgc, nullptr);
  mr.Hide();
  EXPECT_EQ(mgt_pmgr->mgr_pmgcCache, pmgc);
  // The hidden member has no place in it.
  EXPECT_EQ(pmgc->mgc_atsi.Count(), 1);
  // Showing the member drops the batch again, since the current plan has no tile for it.
  mr.Show();
  EXPECT_FALSE(Entry(0).mge_bHidden);
  EXPECT_EQ(mgt_pmgr->mgr_pmgcCache, nullptr);
}

TEST_F(ModelGroup, AMemberWithinTheStartDistanceIsNeverCached) {
  AddMember(Vector3f(0, 0, 0));
  AddMember(Vector3f(2, 0, 0));
  // Exactly the start distance is already too near: a member must reach beyond it to be batched.
  Entry(1).mge_fDistance = mgt_pmgr->mgr_fStartDistance;
  CLogLines ll(LL_WARNING);
  // Four frames are more than two members need, so the second one is left out by rule and not for
  // lack of time.
  for (INDEX i = 0; i < 4; i++) Frame();
  EXPECT_TRUE(ll.Has("None: has cull distance smaller than group start distance and can't be batched into model "
                     "group.\n"));
  EXPECT_TRUE(Entry(0).mge_bCached);
  EXPECT_FALSE(Entry(1).mge_bCached);
  EXPECT_EQ(Entry(1).mge_ctIndices, 0);
  EXPECT_EQ(mgt_pmgr->mgr_pmgcCache->mgc_ctTotalIndices, Entry(0).mge_ctIndices);
  EXPECT_EQ(_ctMgtModelsDrawn, 1);
}

TEST_F(ModelGroup, EntriesWithoutAModelAreSkipped) {
  AddMember(Vector3f(0, 0, 0));
  // As a stored group may hold it: an entry that names no model.
  CModelGroupEntry &mge = mgt_pmgr->mgr_amgeGroupModels.Push();
  // The entry is reset to its defaults and then given a good distance and size, so the missing
  // model is the only reason left to skip it.
  mge = CModelGroupEntry();
  mge.mge_fDistance = 1000.0f;
  mge.mge_pixCachedTextureSize = 64;
  for (INDEX i = 0; i < 3; i++) Frame();
  EXPECT_TRUE(mgt_pmgr->mgr_pmgcCache->mgc_bPrepared);
  EXPECT_EQ(mgt_pmgr->mgr_pmgcCache->mgc_atsi.Count(), 1);
  EXPECT_TRUE(Entry(0).mge_bCached);
  EXPECT_FALSE(Entry(1).mge_bCached);
  mgt_pmgr->RecomputeBox();
  CDynamicContainer<CRenderable> creChildren;
  mgt_pmgr->CollectChildRenderables(creChildren);
  EXPECT_EQ(creChildren.Count(), 1);
  // The state is set by hand so that the depth pass meets the batch with the empty entry in the
  // group. Nothing is compared afterwards; the call only has to get through.
  mgt_pmgr->mgr_iRenderState = MGS_BATCH;
  mgt_pmgr->RenderDepth(0.0f, 0.0f, nullptr, FALSE);
}

TEST_F(ModelGroup, AnAtlasAboveTheLimitWarnsAndDrawsNoBatch) {
  // Two tiles of 1024 side by side need 2048x1024. This relies on the default batch limit lying
  // below 2048 and the default model limit allowing 1024.
  AddMember(Vector3f(0, 0, 0), 1024);
  AddMember(Vector3f(2, 0, 0), 1024);
  CLogLines ll(LL_WARNING);
  for (INDEX i = 0; i < 3; i++) Frame();
  EXPECT_TRUE(ll.Has("None: batch texture is too large (2048x1024) and won't be cached.\n"));
  // One warning in three frames: the refused plan counts as prepared and finished, so later frames
  // do not try it again.
  EXPECT_EQ(ll.Count(LL_WARNING, "too large"), 1);
  const CModelGroupCache &mgc = *mgt_pmgr->mgr_pmgcCache;
  EXPECT_TRUE(mgc.mgc_bPrepared && mgc.mgc_bFinished);
  EXPECT_EQ(mgc.mgc_ctTotalIndices, 0);
  EXPECT_EQ(mgc.mgc_atsi.Count(), 0);
  EXPECT_FALSE(Entry(0).mge_bCached || Entry(1).mge_bCached);
  mgt_pmgr->RenderBatch();
  EXPECT_TRUE(mgt_cd.cd_rd.rd_ardDraws.empty());
  EXPECT_EQ(_ctMgtModelsDrawn, 0);
  // Within a larger limit the same members are planned and cached.
  mgr_slMaxBatchTextureSize = 2048;
  // Raising the limit does nothing for a finished plan; the batch must be dropped before the next
  // frame plans anew.
  mgt_pmgr->InvalidateBatch();
  Frame();
  EXPECT_EQ(mgt_pmgr->mgr_pmgcCache->mgc_vTextureSize, Vector2l(2048, 1024));
  EXPECT_EQ(_ctMgtModelsDrawn, 1);
}

namespace {

// A view at the origin looking down -z (the frame's main view) and a group
// of two members in front of it.
class ModelGroupInView : public ModelGroup {
protected:
  // The view of the latest Frame call. The next call frees the frame's commands, so neither this
  // pointer nor a returned command may be used past it.
  CViewRenCmd *mgv_pvrc = nullptr;
  CDrawPort mgv_dp;
  CViewRenCmd *const mgv_pvrcRoot = ren_sfFrame.sf_pvrcRootView;

  void SetUp(void) override {
    ModelGroup::SetUp();
    renClampFrameSettings();
    AddMember(Vector3f(-1, 0, 0));
    AddMember(Vector3f(1, 0, 0));
  }
  void TearDown(void) override {
    // The current view is let go before its commands are freed, and the old root view is put back
    // after, so no global keeps pointing at a freed view.
    renSetCurrentView(nullptr);
    renFreeFrameCommands();
    ren_sfFrame.sf_pvrcRootView = mgv_pvrcRoot;
    ModelGroup::TearDown();
  }
  // One frame's main view with the group at that distance: its command
  // collected and submitted, and the frame's global commands run.
  CModelGroupRenCmd *Frame(FLOAT fDistance) {
    renSetCurrentView(nullptr);
    renFreeFrameCommands();
    mgt_pmgr->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), Vector3f(0, 0, -fDistance)));
    Matrix44f mProjection;
    // The far plane at 1000 keeps a group at 600 inside the view, so what happens there comes from
    // the stop distance and not from clipping.
    mthFrustumMatrix(mProjection, -0.1f, 0.1f, 0.1f, -0.1f, 0.1f, 1000.0f);
    mgv_pvrc = renNewRenCmd<CViewRenCmd>();
    mgv_pvrc->Activate();
    mgv_pvrc->Setup(Matrix34f::Identity(), mProjection, mgv_dp, 0.0f, 1.0f, 0x1234);
    mgv_pvrc->Apply();
    // The view is made the frame's root before collecting, so the group is collected for the main
    // view.
    ren_sfFrame.sf_pvrcRootView = mgv_pvrc;
    CModelGroupRenCmd *pmgrc = static_cast<CModelGroupRenCmd *>(mgt_pmgr->CollectRenderCommands());
    if (pmgrc == nullptr) return nullptr;
    pmgrc->Submit();
    CRenCmdList &lrcGlobal = ren_rfFrame.rf_lrcGlobal;
    // The list is run from its last command to its first.
    for (INDEX i = lrcGlobal.Count() - 1; i >= 0; i--) lrcGlobal[i]->Execute();
    return pmgrc;
  }
};

}  // namespace

TEST_F(ModelGroupInView, TheBatchFillsAMemberAFrameAndIsCountedInByTheMainView) {
  CModelGroupRenCmd *pmgrc = Frame(100.0f);
  ASSERT_NE(pmgrc, nullptr);
  EXPECT_EQ(pmgrc->mgc_iMode, MGS_BATCH);
  EXPECT_EQ(pmgrc->rc_ulSortKey, RCK_OPAQUE);
  ASSERT_NE(mgt_pmgr->mgr_pmgcCache, nullptr);
  EXPECT_EQ(_ctMgtModelsDrawn, 1);
  // The next frame counts the first member in and caches the second; the
  // one after finishes the cache.
  Frame(100.0f);
  // The reference is kept across the third frame, which works only because placing the group at
  // the same distance again leaves its cache alone.
  const CModelGroupCache &mgc = *mgt_pmgr->mgr_pmgcCache;
  EXPECT_FALSE(mgc.mgc_bFinished);
  EXPECT_GT(mgc.mgc_ctCachedIndices, 0);
  EXPECT_LT(mgc.mgc_ctCachedIndices, mgc.mgc_ctTotalIndices);
  Frame(100.0f);
  EXPECT_TRUE(mgc.mgc_bFinished);
  // The cached totals trail the drawing by a frame: two members are drawn in two frames, but the
  // second is counted in during the third.
  EXPECT_EQ(mgc.mgc_ctCachedIndices, mgc.mgc_ctTotalIndices);
  EXPECT_EQ(mgc.mgc_ctCachedVertices, mgc.mgc_ctTotalVertices);
  EXPECT_EQ(_ctMgtModelsDrawn, 2);
}

TEST_F(ModelGroupInView, BeyondTheStopDistanceTheCommandDrawsAndCachesNothing) {
  CModelGroupRenCmd *pmgrc = Frame(600.0f);
  // A command is still made at this distance, unlike for shadows; its mode is what tells it to do
  // nothing.
  ASSERT_NE(pmgrc, nullptr);
  EXPECT_EQ(pmgrc->mgc_iMode, MGS_NOTHING);
  pmgrc->Execute();
  // The cache is not even planned, so a group out of range costs no atlas.
  EXPECT_EQ(mgt_pmgr->mgr_pmgcCache, nullptr);
  EXPECT_EQ(_ctMgtModelsDrawn, 0);
  EXPECT_TRUE(mgt_cd.cd_rd.rd_ardDraws.empty());
  // No member was collected: the view holds the group and its test only.
  CRenCmdList &lrcMain = mgv_pvrc->GetMainList();
  for (INDEX i = 0; i < lrcMain.Count(); i++) {
    EXPECT_TRUE(lrcMain[i] == pmgrc || dynamic_cast<COcclusionTestRenCmd *>(lrcMain[i]) != nullptr) << i;
  }
}
