// Shadow buffers: canvas formats and sizes, the reuse of canvases that
// survive a frame, which renderables cast into a pass, and when the
// shadow-buffer renderable asks its light for a buffer.

#include "Engine/Rendering/Shadows/ShadowBufferCmd.h"
#include "Engine/Rendering/Shadows/ShadowBufferRenderable.h"
#include "Engine/Rendering/Shadows/ShadowCasterCmds.h"
#include "Engine/Rendering/Shadows/ShadowSettings.h"
#include "Engine/Rendering/Lights/PointLightSources.h"
#include "Engine/Rendering/Lights/ShadowSize.h"
#include "Engine/Rendering/RenCmds/Surroundings/TextureCanvasLease.h"
#include "Engine/Rendering/Domains/RenderingDomain.h"
#include "Engine/Rendering/Environment/RenderingEnvironment.h"
#include "Engine/Rendering/RenCmds/Frame/Culling.h"
#include "Engine/Rendering/RenCmds/Surroundings/OcclusionSettings.h"
#include "Engine/Rendering/RenCmds/Commands/OcclusionTestRenCmd.h"
#include "Engine/Rendering/RenCmds/Frame/SceneFrame.h"
#include "Engine/Rendering/RenCmds/Frame/ViewRenCmd.h"
#include "Engine/Rendering/RenderingConstants.h"
#include "Engine/Rendering/PrebakedDynamicLights.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Graphics/Tests/RecordingDevice.h"
#include "Engine/Graphics/Texture/Leasing/TextureLeasing.h"
#include "Engine/Graphics/Shader/Common/ShadingSettings.h"
#include "Engine/Base/Math/Algebra/Projection.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include "Engine/World/Entities/BaseEntity.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "ScriptLua/Interface/ScriptInterface.h"
#include "Debug/Config/DebugConfig.h"
#include "Debug/Config/DebugCategories.h"
#include <gtest/gtest.h>
#include <cmath>

namespace {

// A spot light that counts the shadow buffers asked of it.
class CSbtCountingSpot : public CSpotLightSource {
public:
  INDEX cs_ctRequests = 0;
  // Makes no command and leaves ls_psbcShadowBuffer alone. Tests that need a command for this
  // light link one through NewBuffer.
  void RequestShadowBuffer(INDEX) override { cs_ctRequests++; }
};

// A box that casts through object shadow commands and counts its shadow
// depth draws with the depth range it was given.
class CSbtCaster : public CRenderable {
public:
  Box3f sc_box = Box3f(-0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f);
  INDEX sc_ctShadowDraws = 0;
  FLOAT sc_afLastRange[2] = {0, 0};
  std::vector<CRenderable *> sc_apreMembers;  // listed as its children
  // Copied into the rc_ulKind of each shadow command. Casters with the same nonzero key are drawn
  // as one group; a caster with 0 is drawn alone.
  ULONG sc_ulInstancingKey = 0;
  INDEX sc_ctInstancesDrawn = 0;
  // Per shadow draw: the world time, the field-of-view factor and the near depth.
  std::vector<SQUAD> sc_allTimes;
  // Filled together with sc_allTimes, so the same index in all three lists means the same draw.
  std::vector<FLOAT> sc_afFOVTans, sc_afNears;

  CDataType *mdGetDataType(void) const override { return mdTypeOf<CSbtCaster>(); }
  Box3f GetBoundingBox(void) const override { return sc_box; }
  FLOAT TestRay(void) override { return 0.0f; }
  CRenCmd *CreateShadowCommand(CShadowBufferCmd *psbc, const FLOAT *pfDepthRange) override {
    CObjShdCmd *posc = CreateObjShdCmd(psbc, pfDepthRange, TRUE);
    if (posc != nullptr) posc->rc_ulKind = sc_ulInstancingKey;
    return posc;
  }
  void RenderDepthInstanced(FLOAT, const FLOAT *, BOOL bShadow, const Box3f &,
                            CDynamicContainer<CRenCmd> &crcInstances) override {
    // Counts instances, not calls, and only on the caster that draws for its group. Tests
    // therefore add this up over all casters. Such draws do not raise sc_ctShadowDraws.
    if (bShadow) sc_ctInstancesDrawn += crcInstances.Count();
  }
  void CollectChildRenderables(CDynamicContainer<CRenderable> &cre) override {
    // The members are only listed here; the fixture deletes them along with the other casters.
    for (CRenderable *pre : sc_apreMembers) cre.Add(pre);
  }
  void RenderDepth(FLOAT, FLOAT, const FLOAT *pfDepthRange, BOOL bShadow) override {
    // Depth draws of ordinary views are left out, so the counts and lists speak of shadow passes
    // only.
    if (!bShadow) return;
    sc_ctShadowDraws++;
    sc_allTimes.push_back(tim_tmCurrentTime.value);
    sc_afFOVTans.push_back(ren_sfFrame.sf_fFieldOfViewTan);
    sc_afNears.push_back(pfDepthRange[0]);
    sc_afLastRange[0] = pfDepthRange[0];
    sc_afLastRange[1] = pfDepthRange[1];
  }
};

class CSbtEntity : public CBaseEntity {
public:
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CSbtEntity>(); }
};

// A buffer of the generic execution whose passes look down -z from the
// origin of the light (identity matrices); cascaded on request.
class CSbtShadowBufferCmd : public CShadowBufferCmd {
public:
  BOOL sbt_bCascaded = FALSE;
  // Nothing to compute: NewBuffer fills in the projections, and the views keep their initial
  // identity.
  void Prepare(INDEX) override {}
  BOOL IsCascaded(void) override { return sbt_bCascaded; }
};

constexpr SDeclRecord _adrShadowBufferTest[] = {
  mdStruct<CSbtCaster>("CSbtCaster").Base("CRenderable"),
  mdStruct<CSbtEntity>("CSbtEntity").Base("CBaseEntity"),
};

// A recording device, the texture canvas pool, a world and a spot light
// whose canvas is 1024 pixels; every setting the tests change is put back.
class ShadowBuffers : public ::testing::Test {
protected:
  CRecordingDevice sb_dev;
  CGfxDevice *sb_pgdPrevious = nullptr;
  CWorld *sb_pwo = nullptr;
  CSbtCountingSpot *sb_pls = nullptr;
  std::vector<CRenderable *> sb_apre;
  // These members copy the global settings when the fixture is constructed, before SetUp changes
  // any of them. TearDown writes them back. A setting not listed here has to be restored by the
  // test that changes it.
  const INDEX sb_iFormat = shb_iShadowFormat, sb_iAntialiasing = shb_iShadowAntialiasing;
  const BOOL sb_bBlurring = shb_bShadowBlurring, sb_bUpdate = shb_bUpdateShadows;
  const PIX sb_pixMaxTarget = gfx_pixMaxRenderTargetSize;
  const INDEX sb_iBufferSize = ren_sfFrame.sf_iShadowBufferSize;
  const BOOL sb_bFrustumCulling = ren_bFrustumCulling, sb_bOcclusion = ren_bOcclusionCulling;
  const Time sb_tmNow = tim_tmCurrentTime;

  void SetUp(void) override {
    thrRegisterMainThread();
    rttDeclareCore("Engine");
    // The factory hands out no interface, so the world runs without scripts.
    scrSetInterfaceFactory([]() -> CScriptInterface * { return nullptr; });
    sb_pgdPrevious = gfx_pGfxDevice;
    GfxTestForgetTables();
    CExceptionContext ec;
    PIX w = 0, h = 0;
    sb_dev.Initialize(ec, w, h, 0);
    gfx_pGfxDevice = &sb_dev;
    gfx_pixMaxRenderTargetSize = 4096;
    // The pool starts only when the device is in place, and TearDown stops it before the device is
    // taken away.
    texStartTextureCanvasPool();
    sb_pwo = new (mdTypeOf<CWorld>()) CWorld;
    wldSetCurrentWorld(sb_pwo, FALSE);
    ren_sfFrame.sf_iShadowBufferSize = 1024;
    // The counting spot has no declared type of its own, so it is allocated under the type of its
    // base.
    sb_pls = new (mdTypeOf<CSpotLightSource>()) CSbtCountingSpot;
    sb_pls->ls_fMaxRange = 100.0f;  // asks for far more than 1024 pixels
    sb_pls->ls_boxInfluence = Box3f(-10, -10, -100, 10, 10, 0);
  }
  void TearDown(void) override {
    // Comes first because the commands point at the casters and the light deleted below. A freed
    // command also clears the light's ls_psbcShadowBuffer, so the light must still exist.
    renFreeFrameCommands();
    renSetViewerEntity(nullptr);
    for (CRenderable *pre : sb_apre) pre->DeleteSubtree();
    delete sb_pls;
    wldSetCurrentWorld(nullptr, FALSE);
    scrSetInterfaceFactory(nullptr);
    texStopTextureCanvasPool();
    GfxTestForgetTables();
    gfx_pGfxDevice = sb_pgdPrevious;
    // The API and the capabilities are not saved beforehand; they go back to fixed values that
    // stand for no device.
    gfx_gaCurrentAPI = GFX_API_NULL;
    gfx_ulCapabilities = 0;
    shb_iShadowFormat = sb_iFormat;
    shb_iShadowAntialiasing = sb_iAntialiasing;
    shb_bShadowBlurring = sb_bBlurring;
    shb_bUpdateShadows = sb_bUpdate;
    gfx_pixMaxRenderTargetSize = sb_pixMaxTarget;
    ren_sfFrame.sf_iShadowBufferSize = sb_iBufferSize;
    ren_bFrustumCulling = sb_bFrustumCulling;
    ren_bOcclusionCulling = sb_bOcclusion;
    timSetCurrentTime(sb_tmNow);
  }
  // A buffer of the light for this frame, looking down -z from the origin.
  CSbtShadowBufferCmd *NewBuffer(BOOL bCascaded = FALSE) {
    // The command belongs to the frame, and renFreeFrameCommands frees it. A test that runs
    // several frames has to take a new buffer after each such call.
    CSbtShadowBufferCmd *psbc = renNewRenCmd<CSbtShadowBufferCmd>();
    psbc->sbt_bCascaded = bCascaded;
    // All cascades get the same frustum: 0.01 to each side at a near distance of 0.01, so it opens
    // 45 degrees to each side and ends at 100. At z = -10 it covers x and y from -10 to 10.
    for (Matrix44f &m : psbc->sbc_spParams.sp_amProjections) {
      mthFrustumMatrix(m, -0.01f, 0.01f, 0.01f, -0.01f, 0.01f, 100.0f);
    }
    // Light and command are linked both ways by hand, as nothing here goes through
    // RequestShadowBuffer.
    psbc->sbc_plsLight = sb_pls;
    sb_pls->ls_psbcShadowBuffer = psbc;
    return psbc;
  }
  // A caster of the world in front of the light.
  CSbtCaster *NewCaster(const Vector3f &vPosition) {
    CSbtCaster *pre = new (mdTypeOf<CSbtCaster>()) CSbtCaster;
    pre->as_ulFlags |= ASF_OWNERLESS;
    pre->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), vPosition));
    pre->Activate();
    // Listed for TearDown, which deletes it; a test must not delete it as well.
    sb_apre.push_back(pre);
    return pre;
  }
  // The sides of the leased canvases, in lease order.
  static std::vector<PIX> LeasedSides(void) {
    std::vector<PIX> apix;
    CTextureLeasingEnvironment *ple = gfxCurrentLeasingEnvironment<CTextureLeasingEnvironment>();
    for (CGfxLeaseRecord *plr : ple->le_aplrLeases) {
      const CCanvasLeaseRecord *pclr = dynamic_cast<const CCanvasLeaseRecord *>(plr);
      // The environment may hold leases of other kinds and records without a canvas; both are
      // skipped.
      if (pclr != nullptr && pclr->clr_pcvObject != nullptr) apix.push_back(pclr->clr_pcvObject->cv_pixWidth);
    }
    return apix;
  }
};

TEST_F(ShadowBuffers, FormatIndexIsClampedAndWrittenBack) {
  struct {
    INDEX iSet, iWritten;
    GfxColorFormat gcf;
  } const aCases[] = {{7, 5, GFX_RGBA16F}, {-1, 0, GFX_RG16}, {0, 0, GFX_RG16},  {1, 1, GFX_RGBA16},
                      {2, 2, GFX_RG32F},  {3, 3, GFX_RGBA8}, {4, 4, GFX_RG16F}, {5, 5, GFX_RGBA16F}};
  for (const auto &c : aCases) {
    shb_iShadowFormat = c.iSet;
    // The setting is compared after this call because the getter itself does the clamping: 7
    // becomes 5 and -1 becomes 0 in the global.
    EXPECT_EQ(renGetShadowFormat(), c.gcf) << c.iSet;
    EXPECT_EQ(shb_iShadowFormat, c.iWritten) << c.iSet;
  }
  // An execution reads it the same way, and leases its canvases in that format.
  shb_iShadowFormat = 7;
  NewBuffer()->Execute();
  EXPECT_EQ(shb_iShadowFormat, 5);
  CCanvas *pcv = sb_pls->ls_psbcShadowBuffer->GetShadowCanvas();
  ASSERT_NE(pcv, nullptr);
  EXPECT_EQ(pcv->GetFormat(), GFX_RGBA16F);
}

// The temporary side is the size times 1, 1.5 or 2 for antialiasing 0, 1 or 2: 1024, 1536 or 2048.
// A cascaded buffer draws one quadrant at a time and needs half of that, so cascaded with
// antialiasing 2 needs 1024 and still fits below a limit of 2048. A pass draws directly only when
// neither antialiasing nor blurring applies.
TEST_F(ShadowBuffers, CanvasPlanFollowsAntialiasingBlurringAndTheTargetLimit) {
  struct {
    INDEX iAA;
    INDEX iSize;
    BOOL bCascaded, bBlurring;
    PIX pixMaxTarget;
    // pixSize is the side of the canvas that is kept; pixTemp is the side a single pass is drawn
    // at, even when it draws directly.
    PIX pixSize, pixTemp;
    BOOL bDirect, bAntialiased;
  } const aCases[] = {
    {2, 1024, FALSE, TRUE, 4096, 1024, 2048, FALSE, TRUE},
    {2, 1024, TRUE, TRUE, 4096, 1024, 1024, FALSE, TRUE},
    // 2048 is not below the limit: no supersampling; blurring keeps a temporary canvas.
    {2, 1024, FALSE, TRUE, 2048, 1024, 1024, FALSE, FALSE},
    {2, 1024, FALSE, FALSE, 2048, 1024, 1024, TRUE, FALSE},
    {2, 1024, TRUE, FALSE, 2048, 1024, 1024, FALSE, TRUE},
    {1, 1024, FALSE, FALSE, 4096, 1024, 1536, FALSE, TRUE},
    {0, 1024, FALSE, TRUE, 4096, 1024, 1024, FALSE, FALSE},
    {0, 1024, TRUE, FALSE, 4096, 1024, 512, TRUE, FALSE},
    {9, 1024, FALSE, TRUE, 4096, 1024, 2048, FALSE, TRUE},   // clamped to 2
    {0, 0, FALSE, FALSE, 4096, 64, 64, TRUE, FALSE},         // a light of size 0 gets the minimum
    {0, 100, FALSE, FALSE, 4096, 96, 96, TRUE, FALSE},       // a multiple of 8
    {0, 0x7FFFFFFF, FALSE, FALSE, 4096, 1024, 1024, TRUE, FALSE},
  };
  for (const auto &c : aCases) {
    shb_iShadowAntialiasing = c.iAA;
    shb_bShadowBlurring = c.bBlurring;
    gfx_pixMaxRenderTargetSize = c.pixMaxTarget;
    // The upper bound of the size is the fixture's buffer size of 1024, which is why the huge
    // request in the last case ends there. 100 is rounded down to 96, not up to 104.
    const SShadowCanvasPlan scp = renPlanShadowCanvas(c.iSize, c.bCascaded);
    SCOPED_TRACE(testing::Message() << "aa " << c.iAA << " size " << c.iSize << " cascaded " << c.bCascaded
                                    << " blurring " << c.bBlurring << " limit " << c.pixMaxTarget);
    EXPECT_EQ(scp.scp_pixSize, c.pixSize);
    EXPECT_EQ(scp.scp_pixTemp, c.pixTemp);
    EXPECT_EQ(scp.scp_bDirect, c.bDirect);
    EXPECT_EQ(scp.scp_bAntialiased, c.bAntialiased);
    // Like the format index, an antialiasing setting out of range is corrected in the global
    // itself, so 9 has become 2 by now.
    EXPECT_GE(shb_iShadowAntialiasing, 0);
    EXPECT_LE(shb_iShadowAntialiasing, 2);
  }
}

TEST_F(ShadowBuffers, AntialiasingTwoLeasesATemporaryCanvasOfTwiceTheSizeOrHalfThatWhenCascaded) {
  shb_iShadowAntialiasing = 2;
  shb_bShadowBlurring = TRUE;
  NewBuffer()->Execute();
  // The temporary canvas of 2048 is leased before the final one of 1024.
  EXPECT_EQ(LeasedSides(), (std::vector<PIX>{2048, 1024}));
  renFreeFrameCommands();
  // Cascaded: four quadrants of 512 drawn through a 1024 temporary canvas.
  sb_pls->ls_iFarRefreshFrame = 0x7FFFFFFF;
  // The refresh frame set above lies far ahead, so the far cascade counts as due. Otherwise the
  // surviving canvas could get its three near cascades only, and a copy would be missing below.
  NewBuffer(TRUE)->Execute();
  // The first two leases are still there from the first buffer. The final canvas is reused, so
  // only the temporary one of 1024 is new.
  EXPECT_EQ(LeasedSides(), (std::vector<PIX>{2048, 1024, 1024}));
  // One copy from the first buffer, then one for each of the four cascades. The loop starts at 1
  // to skip the first, which was not a quadrant.
  EXPECT_EQ(sb_dev.rd_arcCopies.size(), 1u + 4u);
  for (size_t i = 1; i < sb_dev.rd_arcCopies.size(); i++) {
    const Box2l &box = sb_dev.rd_arcCopies[i].rc_boxTarget;
    EXPECT_EQ(box.x1 - box.x0, 512) << i;
    EXPECT_EQ(box.y1 - box.y0, 512) << i;
  }
}

TEST_F(ShadowBuffers, TheFarCascadeDrawsAtItsCanvasTimeWithAPlainFieldOfViewWhileItIsRefreshed) {
  shb_bShadowBlurring = FALSE;
  shb_iShadowAntialiasing = 0;
  // The fixture does not restore this setting or the field of view, so the test does so at its
  // end.
  const BOOL bUpdateFar = shb_bUpdateFarShadows;
  const FLOAT fFOVTan = ren_sfFrame.sf_fFieldOfViewTan;
  ren_sfFrame.sf_fFieldOfViewTan = 0.5f;
  CSbtCaster *pre = NewCaster(Vector3f(0, 0, -10));
  CRenderingEnvironment *penv = renGetRenderingEnvironment();
  // Without a rendering environment the frame number counts as 0.
  const INDEX iFrame = penv != nullptr ? penv->re_iFrameNumber : 0;
  auto Run = [&](const Time &tm) {
    timSetCurrentTime(tm);
    CSbtShadowBufferCmd *psbc = NewBuffer(TRUE);
    // The near depths 0, 0.1, 0.2 and 0.3 act as labels: the depth a caster records tells which
    // cascade drew it.
    for (INDEX i = 0; i < SHB_CASCADES; i++) psbc->sbc_spParams.sp_afCascadeNear[i] = 0.1f * (FLOAT)i;
    psbc->Execute();
    renFreeFrameCommands();
  };
  // A new canvas: its far cascade is drawn, at the time the canvas was made.
  Run(Time{5 * TIM_ONESECOND});
  // A new canvas opens a window of gfx_ctConcurrentGPUs frames in which the far cascade is drawn
  // again.
  EXPECT_EQ(sb_pls->ls_iFarRefreshFrame, iFrame + gfx_ctConcurrentGPUs);
  EXPECT_EQ(pre->sc_afNears, (std::vector<FLOAT>{0.0f, 0.1f, 0.2f, 0.3f}));
  // The far cascade comes first and is drawn with a tangent of 1; the near ones keep the frame's
  // 0.5.
  EXPECT_EQ(pre->sc_afFOVTans, (std::vector<FLOAT>{1.0f, 0.5f, 0.5f, 0.5f}));
  // Still within its refresh frames, later: the far cascade keeps its pose.
  Run(Time{6 * TIM_ONESECOND});
  // The list covers both runs, four draws each. Entry 4 is the far cascade of the second run: it
  // is drawn at second 6 but still shows the world at second 5, when the canvas was made.
  EXPECT_EQ(pre->sc_allTimes,
            (std::vector<SQUAD>{5 * TIM_ONESECOND, 5 * TIM_ONESECOND, 5 * TIM_ONESECOND, 5 * TIM_ONESECOND,
                                5 * TIM_ONESECOND, 6 * TIM_ONESECOND, 6 * TIM_ONESECOND, 6 * TIM_ONESECOND}));
  // Past its refresh frames only the near cascades are drawn, unless the
  // far one is updated every frame (then at the current time).
  sb_pls->ls_iFarRefreshFrame = iFrame;
  // Setting the refresh frame to the current one closed the window; clearing the list leaves just
  // the next run's draws to compare.
  pre->sc_afNears.clear();
  Run(Time{7 * TIM_ONESECOND});
  EXPECT_EQ(pre->sc_afNears, (std::vector<FLOAT>{0.1f, 0.2f, 0.3f}));
  shb_bUpdateFarShadows = TRUE;
  pre->sc_allTimes.clear();
  Run(Time{8 * TIM_ONESECOND});
  // Four draws mean that the far cascade is back although its window is closed, and the first
  // entry is the far one, now at the current time.
  EXPECT_EQ(pre->sc_allTimes.size(), 4u);
  EXPECT_EQ(pre->sc_allTimes.front(), 8 * TIM_ONESECOND);
  // The far pass changes the field of view and the time only while it draws; both must be back for
  // whatever comes after it.
  EXPECT_EQ(ren_sfFrame.sf_fFieldOfViewTan, 0.5f);
  EXPECT_EQ(tim_tmCurrentTime.value, 8 * TIM_ONESECOND);
  shb_bUpdateFarShadows = bUpdateFar;
  ren_sfFrame.sf_fFieldOfViewTan = fFOVTan;
}

TEST_F(ShadowBuffers, ACanvasThatSurvivedRendersNoPassesWithoutShadowUpdates) {
  shb_bShadowBlurring = FALSE;
  // Antialiasing makes each pass go through a temporary canvas, so every rendered pass leaves one
  // copy on the recording device. With 0 and no blurring the pass would draw directly.
  shb_iShadowAntialiasing = 1;
  CSbtCaster *pre = NewCaster(Vector3f(0, 0, -10));
  timSetCurrentTime(Time{12 * TIM_ONESECOND});
  CRenderingEnvironment *penv = renGetRenderingEnvironment();
  const INDEX iFrame = penv != nullptr ? penv->re_iFrameNumber : 0;

  CSbtShadowBufferCmd *psbc = NewBuffer();
  psbc->Execute();
  // Kept to show that the next frame gets the same canvas and not a fresh one, which would have to
  // be rendered.
  const ULONG ulCanvas = psbc->sbc_ulShadowCanvas;
  EXPECT_NE(ulCanvas, 0u);
  EXPECT_EQ(sb_dev.rd_arcCopies.size(), 1u);  // one pass resolved
  EXPECT_EQ(pre->sc_ctShadowDraws, 1);
  // The refresh time moves only when passes are rendered: it is still 12 seconds after the second
  // frame, which runs at 13.
  EXPECT_EQ(sb_pls->ls_llRefreshTime, 12 * TIM_ONESECOND);
  EXPECT_EQ(sb_pls->ls_iFarRefreshFrame, iFrame + gfx_ctConcurrentGPUs);
  renFreeFrameCommands();
  EXPECT_EQ(sb_pls->ls_psbcShadowBuffer, nullptr);  // the command let go of the light

  timSetCurrentTime(Time{13 * TIM_ONESECOND});
  shb_bUpdateShadows = FALSE;
  psbc = NewBuffer();
  psbc->Execute();
  EXPECT_EQ(psbc->sbc_ulShadowCanvas, ulCanvas);  // the old contents stand
  EXPECT_EQ(sb_dev.rd_arcCopies.size(), 1u);
  EXPECT_EQ(pre->sc_ctShadowDraws, 1);
  EXPECT_EQ(sb_pls->ls_llRefreshTime, 12 * TIM_ONESECOND);
  renFreeFrameCommands();

  shb_bUpdateShadows = TRUE;
  // Same light and canvas with updates on again: one more copy and one more draw show that only
  // the switch held the passes back.
  NewBuffer()->Execute();
  EXPECT_EQ(sb_dev.rd_arcCopies.size(), 2u);
  EXPECT_EQ(pre->sc_ctShadowDraws, 2);
  // A spot pass has no depth limits.
  EXPECT_EQ(pre->sc_afLastRange[0], SHB_NO_DEPTH_NEAR);
  EXPECT_EQ(pre->sc_afLastRange[1], SHB_NO_DEPTH_FAR);
}

TEST_F(ShadowBuffers, TheViewersOwnRenderableCastsOnlyWithIgnoreAvatar) {
  // With culling off, a null command can only come from the owner and flag checks under test.
  ren_bFrustumCulling = FALSE;
  CSbtEntity *pen = new (mdTypeOf<CSbtEntity>()) CSbtEntity;
  CSbtCaster *pre = NewCaster(Vector3f(0, 0, -10));
  pre->as_penOwner = pen;
  CSbtShadowBufferCmd *psbc = NewBuffer();
  const FLOAT afRange[2] = {0.25f, 0.75f};
  // Nobody's view: it casts.
  EXPECT_NE(psbc->CreateCasterCommand(pre, 0, afRange, FALSE), nullptr);
  // The caster's owner is now the viewer, which is enough to keep it out until the flag below
  // lifts the rule.
  renSetViewerEntity(pen);
  EXPECT_EQ(psbc->CreateCasterCommand(pre, 0, afRange, FALSE), nullptr);
  pre->as_ulFlags |= ASF_IGNORE_AVATAR;
  CRenCmd *prc = psbc->CreateCasterCommand(pre, 0, afRange, FALSE);
  ASSERT_NE(prc, nullptr);
  const CObjShdCmd *posc = static_cast<const CObjShdCmd *>(prc);
  EXPECT_EQ(posc->osc_psbcBuffer, psbc);
  EXPECT_EQ(posc->osc_afDepthRange[0], 0.25f);
  EXPECT_EQ(posc->osc_afDepthRange[1], 0.75f);
  // The command goes into none of the view's lists; it is collected in the caster list of its own
  // buffer.
  EXPECT_EQ(posc->GetListKind(), RCL_NONE);
  // Renderables that distant lights leave out, for distant lights only.
  pre->as_ulFlags |= ASF_IGNORE_DIST_LIGHTS;
  // The last argument says whether the light is a distant one. The flag has no effect when it is
  // FALSE, as the next line shows.
  EXPECT_EQ(psbc->CreateCasterCommand(pre, 0, afRange, TRUE), nullptr);
  EXPECT_NE(psbc->CreateCasterCommand(pre, 0, afRange, FALSE), nullptr);
  renSetViewerEntity(nullptr);
  // The caster lives on until TearDown, so it has to let go of its owner before the entity is
  // deleted.
  pre->as_penOwner = nullptr;
  obDeleteObject(pen);
}

TEST_F(ShadowBuffers, CastersOutsideThePassFrustumAreCulledAndTheRestDrawNearestTheLightFirst) {
  shb_bShadowBlurring = FALSE;
  shb_iShadowAntialiasing = 0;
  // Created before the nearer one, so the list checked below cannot be in order of creation.
  CSbtCaster *preFar = NewCaster(Vector3f(0, 0, -50));
  CSbtCaster *preNear = NewCaster(Vector3f(0, 0, -5));
  CSbtCaster *preBehind = NewCaster(Vector3f(0, 0, 20));
  CSbtShadowBufferCmd *psbc = NewBuffer();
  psbc->Execute();
  EXPECT_EQ(preFar->sc_ctShadowDraws, 1);
  EXPECT_EQ(preNear->sc_ctShadowDraws, 1);
  EXPECT_EQ(preBehind->sc_ctShadowDraws, 0);
  const CRenCmdList &lrc = psbc->GetCasterList();
  ASSERT_EQ(lrc.Count(), 2);
  EXPECT_EQ(lrc[0]->rc_pvObject, preNear);
  EXPECT_EQ(lrc[1]->rc_pvObject, preFar);
  // The nearer box is centred at z = -5 and half a unit deep to each side, so its closest face
  // lies at -4.5.
  EXPECT_FLOAT_EQ(lrc[0]->rc_fDistance, 4.5f);  // the light at the origin, to the box
}

TEST_F(ShadowBuffers, CastersWithoutADistanceDrawLast) {
  CSbtShadowBufferCmd *psbc = NewBuffer();
  const FLOAT afRange[2] = {SHB_NO_DEPTH_NEAR, SHB_NO_DEPTH_FAR};
  // Every ordered comparison with NaN is false, so sorting by a plain less-than would have no
  // valid order. The NaNs stand between the numbers here, so a broken order would show.
  const FLOAT afDistances[] = {std::nanf(""), 2.0f, std::nanf(""), 1.0f, 3.0f, std::nanf("")};
  for (FLOAT fDistance : afDistances) {
    // The commands are made by hand, past the culling that would compute their distance.
    CObjShdCmd *posc = NewCaster(Vector3f(0, 0, -10))->CreateObjShdCmd(psbc, afRange, TRUE);
    posc->rc_fDistance = fDistance;
    posc->Submit();
  }
  psbc->ExecuteShadowCommands();
  const CRenCmdList &lrc = psbc->GetCasterList();
  ASSERT_EQ(lrc.Count(), 6);
  EXPECT_EQ(lrc[0]->rc_fDistance, 1.0f);
  EXPECT_EQ(lrc[1]->rc_fDistance, 2.0f);
  EXPECT_EQ(lrc[2]->rc_fDistance, 3.0f);
  for (INDEX i = 3; i < 6; i++) EXPECT_TRUE(std::isnan(lrc[i]->rc_fDistance)) << i;
  // Sorting must neither drop nor repeat a command: every caster, with or without a distance, is
  // drawn exactly once.
  for (CRenderable *pre : sb_apre) EXPECT_EQ(static_cast<CSbtCaster *>(pre)->sc_ctShadowDraws, 1);
}

TEST_F(ShadowBuffers, EqualInstancingKeysMakeOneShadowInstanceGroup) {
  shb_bShadowBlurring = FALSE;
  shb_iShadowAntialiasing = 0;
  // TearDown does not put these two settings back, so they are saved here and restored at the end
  // of the test.
  const INDEX iVersion = gfx_iVertexProgramVersion;
  const BOOL bInstancing = ren_bInstanceRendering;
  gfx_iVertexProgramVersion = 30;
  ren_bInstanceRendering = TRUE;
  std::vector<CSbtCaster *> apre;
  for (INDEX i = 0; i < 4; i++) {
    apre.push_back(NewCaster(Vector3f((FLOAT)i, 0, -10)));
    // The first three share a key and the fourth has 0, so a group of three and a single caster
    // are expected.
    apre.back()->sc_ulInstancingKey = i < 3 ? 0x77 : 0;
  }
  CSbtShadowBufferCmd *psbc = NewBuffer();
  psbc->Execute();
  // One group of the three equal ones, drawn by the first; the fourth alone.
  const CRenCmdList &lrc = psbc->GetCasterList();
  ASSERT_EQ(lrc.Count(), 2);
  const CShadowInstanceGroupRenCmd *psig = dynamic_cast<const CShadowInstanceGroupRenCmd *>(lrc[1]);
  ASSERT_NE(psig, nullptr);  // 10000 from the light: after the single caster
  EXPECT_EQ(psig->sigc_crcInstances.Count(), 3);
  EXPECT_EQ(psig->rc_pvObject, nullptr);
  EXPECT_EQ(psig->rc_fDistance, 10000.0f);
  // The union of the three boxes: x runs from 0 - 0.5 to 2 + 0.5, and z from -10.5 to -9.5.
  EXPECT_EQ(psig->sigc_boxGroup, Box3f(-0.5f, -0.5f, -10.5f, 2.5f, 0.5f, -9.5f));
  EXPECT_EQ(lrc[0]->rc_pvObject, apre[3]);
  INDEX ctInstances = 0;
  for (CSbtCaster *pre : apre) ctInstances += pre->sc_ctInstancesDrawn;
  // Only one member receives the instanced call, with all three instances, so the sum is compared
  // and not each caster's own count.
  EXPECT_EQ(ctInstances, 3);
  EXPECT_EQ(apre[3]->sc_ctShadowDraws, 1);
  // Without instancing every caster draws alone.
  renFreeFrameCommands();
  ren_bInstanceRendering = FALSE;
  NewBuffer()->Execute();
  // The fourth caster was already drawn alone in the first run and now stands at 2. The others
  // were drawn as instances then, which is counted separately, so this is their first single draw.
  for (CSbtCaster *pre : apre) EXPECT_EQ(pre->sc_ctShadowDraws, pre == apre[3] ? 2 : 1);
  gfx_iVertexProgramVersion = iVersion;
  ren_bInstanceRendering = bInstancing;
}

TEST_F(ShadowBuffers, AModelGroupCasterIsOneCasterOrItsMembersCasters) {
  CSbtCaster *preGroup = NewCaster(Vector3f(0, 0, -10));
  CSbtCaster *preA = NewCaster(Vector3f(1, 0, -10));
  CSbtCaster *preB = NewCaster(Vector3f(2, 0, -10));
  // The group finds its members through CollectChildRenderables. In mode 1 it casts as a whole, in
  // mode 0 its members cast instead, and in any other mode, such as 2, nothing does.
  preGroup->sc_apreMembers = {preA, preB};
  CSbtShadowBufferCmd *psbc = NewBuffer();
  const FLOAT afRange[2] = {0.5f, 0.625f};
  struct {
    INDEX iMode;
    std::vector<const void *> apvObjects;
  } const aCases[] = {{1, {preGroup}}, {0, {preA, preB}}, {2, {}}};
  for (const auto &c : aCases) {
    // All cases share one buffer, so the casters of the case before have to go first.
    psbc->GetCasterList().PopAll();
    CModelGroupShadowRenCmd *pmgs = renNewRenCmd<CModelGroupShadowRenCmd>();
    pmgs->Initialize(psbc, preGroup, afRange, TRUE);
    pmgs->mgsc_iMode = c.iMode;
    pmgs->Submit();
    const CRenCmdList &lrc = psbc->GetCasterList();
    std::vector<const void *> apv;
    for (INDEX i = 0; i < lrc.Count(); i++) {
      apv.push_back(lrc[i]->rc_pvObject);
      // Whichever way the group is resolved, each command carries the depth range given to
      // Initialize. The cast holds because CSbtCaster makes only commands of this type.
      EXPECT_EQ(static_cast<const CObjShdCmd *>(lrc[i])->osc_afDepthRange[1], 0.625f);
    }
    EXPECT_EQ(apv, c.apvObjects) << c.iMode;
    EXPECT_EQ(pmgs->IsSubmitted(), c.iMode == 0 || c.iMode == 1) << c.iMode;
  }
}

TEST_F(ShadowBuffers, CullingFrustumTakesExtraPlanesFromViewSpace) {
  Matrix44f mProjection;
  mthFrustumMatrix(mProjection, -1.0f, 1.0f, 1.0f, -1.0f, 1.0f, 100.0f);
  // World to view: everything moves 5 units along -z.
  const Matrix34f mView(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, -5);
  const Vector4f avExtra[8] = {Vector4f(0, 0, -1, 0), Vector4f(1, 0, 0, 2)};
  // The six planes of the projection come first and the extra ones follow, so the two land at 6
  // and 7.
  renSetCullingFrustum(mProjection, mView, avExtra, 2);
  INDEX ctPlanes = 0;
  const Vector4f *avPlanes = CViewRenCmd::GetCullingPlanes(ctPlanes);
  ASSERT_EQ(ctPlanes, 8);
  // z_view = z - 5, so -z_view >= 0 is -z + 5 >= 0 in the world.
  EXPECT_EQ(avPlanes[6], Vector4f(0, 0, -1, 5));
  // This plane faces along x, across the view's shift in z, so its distance of 2 does not change.
  EXPECT_EQ(avPlanes[7], Vector4f(1, 0, 0, 2));
  // The near plane lies at view depth 1, world z 4: in front of it is inside.
  const Vector4f &vNear = avPlanes[4];
  EXPECT_GT(vNear.z * 3.9f + vNear.w, 0.0f);
  EXPECT_LT(vNear.z * 4.1f + vNear.w, 0.0f);
  // Nine extra planes are asked for, but the total stops at 12: six of the frustum and six extra.
  renSetCullingFrustum(mProjection, mView, avExtra, 9);
  CViewRenCmd::GetCullingPlanes(ctPlanes);
  EXPECT_EQ(ctPlanes, 12);
  // A null pointer counts as no extra planes, whatever the count says.
  renSetCullingFrustum(mProjection, mView, nullptr, 3);
  CViewRenCmd::GetCullingPlanes(ctPlanes);
  EXPECT_EQ(ctPlanes, 6);
}

TEST_F(ShadowBuffers, AShadowBufferRenderableHiddenByItsOcclusionTestRequestsNoBuffer) {
  ren_bOcclusionCulling = TRUE;
  Matrix44f mProjection;
  mthFrustumMatrix(mProjection, -0.1f, 0.1f, 0.1f, -0.1f, 0.1f, 1000.0f);
  CDrawPort dp;
  CViewRenCmd *pvrc = renNewRenCmd<CViewRenCmd>();
  pvrc->Activate();
  pvrc->Setup(Matrix34f::Identity(), mProjection, dp, 0.0f, 1.0f, 0x1234);
  pvrc->Apply();
  CShadowBufferRenderable *psbr = new (mdTypeOf<CShadowBufferRenderable>()) CShadowBufferRenderable;
  psbr->as_ulFlags |= ASF_OWNERLESS;
  psbr->sbr_plsLight = sb_pls;
  psbr->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), Vector3f(0, 0, -200)));
  sb_apre.push_back(psbr);

  // Its last query saw 7 pixels, fewer than the threshold: hidden.
  CObjRenCmd *porc = psbr->CollectRenderCommands();
  ASSERT_NE(porc, nullptr);
  EXPECT_EQ(porc->rc_ulSortKey, SHB_RENDERABLE_SORT_KEY);
  // The query is stored under the key of this very command, where Submit looks for the answer.
  ASSERT_TRUE(sb_dev.BeginOcclusionQuery(COcclusionTestRenCmd::GetQueryKey(porc), 0.0f, 0));
  sb_dev.EndOcclusionQuery();
  porc->Submit();
  // The light is asked for a buffer during Submit, not while commands are collected, so the
  // occlusion answer comes in time to prevent it.
  EXPECT_EQ(sb_pls->cs_ctRequests, 0);
  ASSERT_NE(porc->orc_potOcclusionTest, nullptr);
  EXPECT_TRUE(porc->orc_potOcclusionTest->otc_bOccluded);

  // Without an answer it counts as seen.
  porc = psbr->CollectRenderCommands();
  ASSERT_NE(porc, nullptr);
  // No query was made for this new command, and a missing answer must not hide the light's shadow.
  porc->Submit();
  EXPECT_EQ(sb_pls->cs_ctRequests, 1);

  // Without shadow buffers, or with prebaked dynamic lights, no command at all.
  renSwitchShadowBuffers = FALSE;
  EXPECT_EQ(psbr->CollectRenderCommands(), nullptr);
  renSwitchShadowBuffers = TRUE;
  ren_bPrebakedDynamicLights = TRUE;
  EXPECT_EQ(psbr->CollectRenderCommands(), nullptr);
  ren_bPrebakedDynamicLights = FALSE;
  // The view is a frame command that TearDown frees, so it must not stay the current view.
  renSetCurrentView(nullptr);
}

TEST_F(ShadowBuffers, AViewThatSeesASpotLightsRenderableGetsItsShadowRenderedBeforeTheView) {
  renStartRendererService();
  CTextureCanvas *ptc = sb_dev.CreateTextureCanvas(256, 144, FALSE, GFX_RGBA8, GFX_DMAIN, 0);
  ASSERT_NE(ptc, nullptr);
  // A spot light at the origin looking down -z, its renderable and a caster.
  CSpotLightSource *pls = new (mdTypeOf<CSpotLightSource>()) CSpotLightSource;
  pls->ls_fMaxRange = 20.0f;
  pls->ls_fOuterConeCos = 0.5f;
  pls->ls_fInnerConeCos = 0.7f;
  pls->ls_boxInfluence = Box3f(-20, -20, -20, 20, 20, 0);
  CShadowBufferRenderable *psbr = new (mdTypeOf<CShadowBufferRenderable>()) CShadowBufferRenderable;
  psbr->as_ulFlags |= ASF_OWNERLESS;
  psbr->sbr_plsLight = pls;
  psbr->Activate();
  sb_apre.push_back(psbr);
  CSbtCaster *pre = NewCaster(Vector3f(0, 0, -10));

  for (INDEX iFrame = 1; iFrame <= 2; iFrame++) {
    Matrix44f mProjection;
    // The height is 9 / 16 of the width, as in the canvas: 144 / 256 = 0.5625.
    mthFrustumMatrix(mProjection, -0.1f, 0.1f, 0.05625f, -0.05625f, 0.1f, 500.0f);
    sb_dev.SetDrawPort(ptc->cv_pdpDrawPort, 0);
    sb_dev.SetViewPlacement(Matrix34f::Identity());
    sb_dev.SetProjection(mProjection);
    renRenderView();
    // One more draw per frame: the surviving canvas is rendered again in the second frame, and
    // only once.
    EXPECT_EQ(pre->sc_ctShadowDraws, iFrame);
    EXPECT_EQ(pls->ls_psbcShadowBuffer, nullptr);  // the frame's command is gone
    // Nor does the frame keep the domain, which may go with its world.
    EXPECT_EQ(ren_sfFrame.sf_prdDomain, nullptr);
  }
  // The light's canvas, leased under its key, outlives the frames.
  BOOL bCreated = TRUE;
  // The lease below has to repeat the renderer's own key, size and format. With any of them
  // different it could make a new canvas and prove nothing.
  const PIX pixSize = renClampShadowSize(pls->GetShadowSize());
  EXPECT_NE(renLeaseTextureCanvas(renLightCanvasKey(pls), pixSize, pixSize, FALSE, renGetShadowFormat(),
                                  GFX_FORMAT_NONE, 1, SHB_KEEP_TIME, &bCreated),
            0u);
  EXPECT_FALSE(bCreated);
  // The device lets go of the canvas's draw port before the canvas is deleted.
  sb_dev.SetDrawPort(nullptr, 0);
  sb_dev.DeleteCanvas(ptc);
  // The renderable stays until TearDown, but its light is deleted here, so the pointer is cleared
  // first.
  psbr->sbr_plsLight = nullptr;
  delete pls;
  renStopRendererService();
}

TEST_F(ShadowBuffers, ShadowsNeedALightThatCastsAndTheSwitchesOn) {
  EXPECT_TRUE(renCanRenderShadows(sb_pls));
  EXPECT_FALSE(renCanRenderShadows(nullptr));
  sb_pls->ls_bNoShadows = TRUE;
  EXPECT_FALSE(renCanRenderShadows(sb_pls));
  sb_pls->ls_bNoShadows = FALSE;
  // A debug view mode can switch shadows off even for a light that casts them.
  renDebugViewMode = 9;
  EXPECT_FALSE(renCanRenderShadows(sb_pls));
  renDebugViewMode = 0;
  // Nothing is leased then.
  sb_pls->ls_bNoShadows = TRUE;
  NewBuffer()->Execute();
  // No lease at all, not even a temporary canvas: the check comes before any canvas is asked for.
  EXPECT_TRUE(LeasedSides().empty());
  sb_pls->ls_bNoShadows = FALSE;
}

TEST_F(ShadowBuffers, AnExecutionDumpsItsMatricesOnlyWhileDebuggingAndTheCategoryAreOn) {
  shb_bShadowBlurring = FALSE;
  if (dbgGetDebugConfig() == nullptr) svcStartDebugConfig();
  // A stop of the configuration in an earlier test of the process deletes
  // the category list; registering again is harmless.
  dbgRegisterDebugCategory(dbg_idShadowMatrices);
  CDebugConfig *pdc = dbgGetDebugConfig();
  // The configuration can outlive this test, so its switches are saved here and put back after the
  // loop.
  const BOOL bAllowed = pdc->dc_bDebuggingAllowed;
  const BOOL bActive = dbgIsCategoryActive(dbg_idShadowMatrices);
  struct {
    BOOL bAllowed, bActive, bDumped;
  } const aCases[] = {{FALSE, TRUE, FALSE}, {TRUE, FALSE, FALSE}, {TRUE, TRUE, TRUE}};
  for (const auto &c : aCases) {
    pdc->dc_bDebuggingAllowed = c.bAllowed;
    dbgSetCategoryActive(dbg_idShadowMatrices, c.bActive);
    // Made anew for each case, so a dump from one case cannot count for the next.
    CLogLines ll(LL_DEBUG);
    NewBuffer()->Execute();
    renFreeFrameCommands();
    // One heading is enough to tell whether Execute dumped. Either switch alone must leave the log
    // without it.
    EXPECT_EQ(ll.Has("View[0]\n"), (bool)c.bDumped) << c.bAllowed << c.bActive;
  }
  pdc->dc_bDebuggingAllowed = bAllowed;
  dbgSetCategoryActive(dbg_idShadowMatrices, bActive);
}

TEST_F(ShadowBuffers, MatricesGoToTheLogAtDebugLevelInThirteenByFive) {
  CShadowParams sp;
  // Two values off the diagonal tell rows from columns: m03 has to end the first row, and m32 has
  // to stand third in the last.
  sp.sp_amViews[0].m03 = 2.5f;
  sp.sp_amProjections[0].m32 = -1.0f;
  CLogLines ll(LL_DEBUG);
  renDumpShadowMatrices(sp, FALSE);
  const std::vector<std::string> astrOne = ll.Take();
  std::string str;
  // The lines are joined before comparing, so it does not matter how the dump splits its text into
  // log calls.
  for (const std::string &strLine : astrOne) str += strLine;
  EXPECT_EQ(str,
            "View[0]\n"
            "      1.00000       0.00000       0.00000       2.50000\n"
            "      0.00000       1.00000       0.00000       0.00000\n"
            "      0.00000       0.00000       1.00000       0.00000\n"
            "Proj[0]\n"
            "      1.00000       0.00000       0.00000       0.00000\n"
            "      0.00000       1.00000       0.00000       0.00000\n"
            "      0.00000       0.00000       1.00000       0.00000\n"
            "      0.00000       0.00000      -1.00000       1.00000\n"
            "ViewProj[0]\n"
            "      1.00000       0.00000       0.00000       0.00000\n"
            "      0.00000       1.00000       0.00000       0.00000\n"
            "      0.00000       0.00000       1.00000       0.00000\n"
            "      0.00000       0.00000       0.00000       1.00000\n");
  // The view-projection stayed an identity above although view and projection were changed: the
  // dump prints the stored matrix and does not multiply. With TRUE it prints all four cascades,
  // and as Take emptied the log, the new lines alone are four times the first count.
  renDumpShadowMatrices(sp, TRUE);
  EXPECT_EQ(ll.Lines().size(), astrOne.size() * 4);
}

}  // namespace

MD_DECLARE_BLOCK("ShadowBufferTest", "ShadowBufferTest", _adrShadowBufferTest);
