// The frame through a camera on a recording device: the letterboxed image
// rectangle the scene renders into, the bars, the fade, the clamped field of
// view, what the world info records, the view-continuity flag and the
// device's state given back.
#include "Game/Tests/Support/TestCamera.h"
#include "Game/Tests/Support/GameTypesFixture.h"
#include "Game/Tests/Support/TestWorldInfo.h"
#include "Engine/Base/Math/Algebra/Projection.h"
#include "Engine/Base/Math/Algebra/Rotation.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include "Engine/Graphics/Tests/RecordingDevice.h"
#include "Engine/Graphics/Texture/Leasing/TextureLeasing.h"
#include "Engine/Graphics/Texture/TextureBudget.h"
#include "Engine/Rendering/Environment/RenderingEnvironment.h"
#include "Engine/Rendering/PostProcessingSwitches.h"
#include "Engine/Rendering/RenCmds/Frame/SceneFrame.h"
#include "Engine/Sound/Sources/SoundSyncList.h"
#include "Engine/World/Simulation/Simulation.h"
#include "Engine/World/SyncLists.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "ScriptLua/Interface/ScriptInterface.h"
#include <gtest/gtest.h>
#include <cmath>
#include <vector>

namespace {

// What the device saw: each viewport, clear and draw with the current draw
// port's rectangle, the projection and the proxy switch at that moment.
class CCameraRecordingDevice : public CRecordingDevice {
public:
  enum EventKind { EK_VIEWPORT, EK_CLEAR, EK_DRAW };
  // A snapshot taken when the event happens, because the render puts the device and the global
  // switches back before the test can look. ev_col is set for clears and stays 0 for viewports and
  // draws.
  struct SEvent {
    EventKind ev_ek;
    Box2l ev_box;
    Matrix44f ev_mProjection;
    BOOL ev_bProxies;
    COLOR ev_col;
    FLOAT ev_fFocus, ev_fFocusFOV;  // what post-processing read (0, 0: nothing)
  };
  std::vector<SEvent> crd_aev;

  // Left, top, right and bottom in canvas pixels, with right and bottom exclusive: a whole 1280 x
  // 1024 port is (0, 0, 1280, 1024).
  static Box2l FullBox(const CDrawPort *pdp) {
    return Box2l(pdp->dp_slFullLeft, pdp->dp_slFullTop, pdp->dp_slFullRight, pdp->dp_slFullBottom);
  }
  void Note(EventKind ek, const Box2l &box, COLOR col = 0) {
    // Both start at 0, the value that stands for nothing published. The getter takes the field of
    // view first while SEvent stores the focus first, so the order in the push_back matters.
    FLOAT fFocus = 0.0f, fFOV = 0.0f;
    renGetCameraFOVAndFocus(fFOV, fFocus);
    crd_aev.push_back({ek, box, gd_mProjection, renViewContinuity, col, fFocus, fFOV});
  }
  void SetViewport(CDrawPort *pdp) override {
    CRecordingDevice::SetViewport(pdp);
    // Setting no draw port leaves no event, which is why a frame without a port can be checked by
    // an empty record.
    if (pdp != nullptr) Note(EK_VIEWPORT, FullBox(pdp));
  }
  void Clear(ULONG, PIX pixLeft, PIX pixTop, PIX pixWidth, PIX pixHeight, COLOR col, FLOAT, UBYTE) override {
    const CDrawPort *pdp = gd_pdpCurrent;
    if (pdp == nullptr) return;
    // A negative width means the whole port, so it is noted with the port's full size.
    if (pixWidth < 0) {
      pixLeft = pixTop = 0;
      pixWidth = pdp->GetFullWidth();
      pixHeight = pdp->GetFullHeight();
    }
    // Clears come relative to the port and are noted in canvas pixels. A clear from (0, 0) in a
    // port whose top is 152 is noted from y 152, which lets IsBar compare it with the image
    // rectangle.
    const SLONG slX = pdp->dp_slFullLeft + pixLeft, slY = pdp->dp_slFullTop + pixTop;
    Note(EK_CLEAR, Box2l(slX, slY, slX + pixWidth, slY + pixHeight), col);
  }
  void DrawPrimitives(GfxPrimitive gp, INDEX ct, INDEX iFirst) override {
    // Notes the rectangle of the current port, not the area the vertices cover. Tests on draws
    // therefore tell which port was set at that moment.
    if (gd_pdpCurrent != nullptr) Note(EK_DRAW, FullBox(gd_pdpCurrent));
    CRecordingDevice::DrawPrimitives(gp, ct, iFirst);
  }
  void DrawIndexedPrimitives(GfxPrimitive gp, INDEX ct, INDEX ctVertices, INDEX iFirst) override {
    if (gd_pdpCurrent != nullptr) Note(EK_DRAW, FullBox(gd_pdpCurrent));
    CRecordingDevice::DrawIndexedPrimitives(gp, ct, ctVertices, iFirst);
  }
  // The opaque black clears outside the image rectangle, in order: the
  // bars (the scene's own clear lies inside it).
  std::vector<Box2l> Bars(const Box2l &boxImage) const {
    // Order is kept, so comparing with an expected list also checks that the top or left bar comes
    // first.
    std::vector<Box2l> abox;
    for (const SEvent &ev : crd_aev) {
      if (IsBar(ev, boxImage)) abox.push_back(ev.ev_box);
    }
    return abox;
  }
  // The draws after the last bar (the fade).
  std::vector<Box2l> DrawsAfterBars(const Box2l &boxImage) const {
    std::vector<Box2l> abox;
    for (const SEvent &ev : crd_aev) {
      // Starting over at a bar leaves the draws after the last one. With no bar in the frame the
      // scene's own draws stay in the list, so callers check the number of bars as well.
      if (IsBar(ev, boxImage)) abox.clear();
      if (ev.ev_ek == EK_DRAW) abox.push_back(ev.ev_box);
    }
    return abox;
  }
  static bool IsBar(const SEvent &ev, const Box2l &boxImage) {
    const Box2l &box = ev.ev_box;
    // Shared edges count as outside: for the image (0, 152, 1280, 872) the bar (0, 0, 1280, 152)
    // ends at y 152, exactly where the image begins.
    const bool bOutside =
      box.x1 <= boxImage.x0 || box.x0 >= boxImage.x1 || box.y1 <= boxImage.y0 || box.y0 >= boxImage.y1;
    return ev.ev_ek == EK_CLEAR && ev.ev_col == 0xFF000000UL && bOutside;
  }
  // Whether some event of the frame had that draw port, or that projection.
  bool SawPort(const Box2l &box) const {
    for (const SEvent &ev : crd_aev) {
      if (ev.ev_box == box) return true;
    }
    return false;
  }
  bool SawProjection(const Matrix44f &m) const {
    for (const SEvent &ev : crd_aev) {
      bool bSame = true;
      // Walks the 16 elements as one array from m00 and allows 1e-5, since the expected matrix is
      // computed separately.
      for (INDEX i = 0; i < 16; i++) bSame &= std::fabs((&ev.ev_mProjection.m00)[i] - (&m.m00)[i]) < 1e-5f;
      if (bSame) return true;
    }
    return false;
  }
  // The scene's first clear.
  const SEvent &SceneClear(void) const {
    // Static, because the function returns a reference that must stay valid when no clear was
    // found.
    static const SEvent evNone{};
    for (const SEvent &ev : crd_aev) {
      if (ev.ev_ek == EK_CLEAR) return ev;
    }
    ADD_FAILURE() << "the scene was not drawn";
    return evNone;
  }
  // Reads the switch as it was during the scene; after the frame the global holds the caller's
  // value again.
  bool ProxiesInScene(void) const { return SceneClear().ev_bProxies; }
};

// Installs the recording device, a world, a world info and a test camera as the engine's current
// ones, with a 1280 x 1024 draw port unless a test asks for another. Tests set the camera's tc_
// fields, call Render and read crv_dev.
class CameraRenderView : public GameTypesFixture {
protected:
  CCameraRecordingDevice crv_dev;
  CGfxDevice *crv_pgdPrevious = nullptr;
  CWorld *crv_pwo = nullptr;
  // Held by value and installed by address, so TearDown has to take it out of the engine before
  // the fixture is destroyed.
  CTestWorldInfo crv_wie;
  CTestCameraEntity *crv_pcam = nullptr;
  CTextureCanvas *crv_ptc = nullptr;
  CDrawPort *crv_pdp = nullptr;
  // Read when the fixture is constructed, before a test can change the switch; TearDown writes it
  // back.
  const BOOL crv_bProxies = renViewContinuity;

  void SetUp(void) override {
    GameTypesFixture::SetUp();
    scrSetInterfaceFactory([]() -> CScriptInterface * { return nullptr; });
    crv_pgdPrevious = gfx_pGfxDevice;
    GfxTestForgetTables();
    CExceptionContext ec;
    PIX w = 0, h = 0;
    crv_dev.Initialize(ec, w, h, 0);
    // The device becomes current before the canvas pool and the renderer service start; TearDown
    // stops those two first and then restores the previous device.
    gfx_pGfxDevice = &crv_dev;
    texStartTextureCanvasPool();
    renStartRendererService();
    crv_pwo = new (mdTypeOf<CWorld>()) CWorld;
    wldSetCurrentWorld(crv_pwo, FALSE);
    wldSetWorldInfo(&crv_wie);
    crv_pcam = tstNewTestCamera();
    SetDrawPort(1280, 1024);
  }
  void TearDown(void) override {
    gfxClearDrawPortStack();
    // The draw port belongs to the canvas, so the device lets go of it before the canvas is
    // deleted. SetDrawPort keeps the same order.
    crv_dev.SetDrawPort(nullptr, 0);
    if (crv_ptc != nullptr) crv_dev.DeleteCanvas(crv_ptc);
    renSetViewerEntity(nullptr);
    renClearCameraFOVAndFocus();
    wldSetWorldInfo(nullptr);
    wldSetCurrentWorld(nullptr, FALSE);
    scrSetInterfaceFactory(nullptr);
    renStopRendererService();
    texStopTextureCanvasPool();
    GfxTestForgetTables();
    gfx_pGfxDevice = crv_pgdPrevious;
    gfx_gaCurrentAPI = GFX_API_NULL;
    gfx_ulCapabilities = 0;
    renViewContinuity = crv_bProxies;
  }
  // May be called again within a test: the previous canvas is released first. A failed ASSERT
  // leaves this helper but not the test that called it.
  void SetDrawPort(PIX pixW, PIX pixH) {
    crv_dev.SetDrawPort(nullptr, 0);
    if (crv_ptc != nullptr) crv_dev.DeleteCanvas(crv_ptc);
    crv_ptc = crv_dev.CreateTextureCanvas(pixW, pixH, FALSE, GFX_RGBA8, GFX_DMAIN, 0);
    ASSERT_NE(crv_ptc, nullptr);
    crv_pdp = crv_ptc->cv_pdpDrawPort;
    crv_dev.SetDrawPort(crv_pdp, 0);
  }
  // One frame through the camera, the device's record of it kept.
  void Render(void) {
    // Without this the searches would also find events of earlier frames.
    crv_dev.crd_aev.clear();
    crv_pcam->RenderView();
  }
};

TEST_F(CameraRenderView, TheImageIsLetterboxedToTheAspectWithBlackBarsAround) {
  // The image rectangle comes from the aspect. At 1.7778 a width of 1280 gives a height of 720,
  // and (1024 - 720) / 2 = 152 rows above and below. At 1.3333 a height of 1080 gives a width of
  // 1440 and bars of 240. At 2.0 the 481 rows leave 161, split into 80 and 81. The port of 1280 x
  // 1024 has 1.25 itself, so 1.2505 is 0.04 % off and gets no bars.
  const struct {
    FLOAT fAspect;
    PIX pixW, pixH;
    Box2l boxImage;
    std::vector<Box2l> aboxBars;
  } acases[] = {
    {1.7778f, 1280, 1024, Box2l(0, 152, 1280, 872), {Box2l(0, 0, 1280, 152), Box2l(0, 872, 1280, 1024)}},
    {1.3333f, 1920, 1080, Box2l(240, 0, 1680, 1080), {Box2l(0, 0, 240, 1080), Box2l(1680, 0, 1920, 1080)}},
    // An odd pixel goes to the bottom bar.
    {2.0f, 640, 481, Box2l(0, 80, 640, 400), {Box2l(0, 0, 640, 80), Box2l(0, 400, 640, 481)}},
    // Below 0.001, or within 0.1 % of the draw port's own: the whole port.
    {0.0009f, 1280, 1024, Box2l(0, 0, 1280, 1024), {}},
    {0.0f, 1280, 1024, Box2l(0, 0, 1280, 1024), {}},
    {1.2505f, 1280, 1024, Box2l(0, 0, 1280, 1024), {}},
  };
  for (const auto &c : acases) {
    SCOPED_TRACE(testing::Message() << "aspect " << c.fAspect << " on " << c.pixW << " x " << c.pixH);
    SetDrawPort(c.pixW, c.pixH);
    crv_pcam->tc_fAspect = c.fAspect;
    Render();
    EXPECT_TRUE(crv_dev.SawPort(c.boxImage));
    EXPECT_EQ(crv_dev.Bars(c.boxImage), c.aboxBars);
  }
}

TEST_F(CameraRenderView, TheFieldOfViewIsClampedForTheRenderButRecordedAndPublishedAsGiven) {
  const QuatVect qvPlacement(mthAxisAngleToQuaternion(0, 1, 0, 0.5f), Vector3f(1, 2, 3));
  crv_pcam->tc_qvPlacement = qvPlacement;
  crv_pcam->tc_fAspect = 1.7778f;
  crv_pcam->tc_fFocus = 12.5f;
  // The rendered angle is held between 1 and 179 degrees, so 0 and -30 both become 1 while 75
  // passes through.
  const struct {
    FLOAT fFOV;
    FLOAT fRendered;
  } acases[] = {{0.0f, 1.0f}, {200.0f, 179.0f}, {75.0f, 75.0f}, {-30.0f, 1.0f}};
  for (const auto &c : acases) {
    SCOPED_TRACE(testing::Message() << "FOV " << c.fFOV);
    crv_pcam->tc_fFOV = c.fFOV;
    // Forgets what the previous case published, so a value left over from it cannot be taken for
    // this one's.
    renClearCameraFOVAndFocus();
    Render();
    Matrix44f mExpected;
    FLOAT fNear, fFar;
    renGetViewDistances(fNear, fFar);
    // Degrees become radians here, 75 giving about 1.309. The aspect is that of the letterboxed
    // image, 1280 / 720, not that of the 1280 x 1024 port.
    mthPerspectiveFromHorizontalFOV(mExpected, c.fRendered * 0.0055555557f * 3.1415927f, 1280.0f / 720.0f, fNear, fFar);
    EXPECT_TRUE(crv_dev.SawProjection(mExpected));
    EXPECT_EQ(crv_wie.en_fLastRenderedFOVDeg, c.fFOV);
    EXPECT_EQ(crv_wie.en_qvLastRenderedView, qvPlacement);
    // Post-processing reads the unclamped value (none while it is 0).
    EXPECT_EQ(crv_dev.SceneClear().ev_fFocusFOV, c.fFOV);
    // Exactly 0 hides the focus too; the negative angle of -30 still publishes 12.5.
    EXPECT_EQ(crv_dev.SceneClear().ev_fFocus, c.fFOV != 0.0f ? 12.5f : 0.0f);
  }
}

TEST_F(CameraRenderView, AFadeCoversTheImageOnlyAndAlphaZeroDrawsNothing) {
  const Box2l boxImage(0, 152, 1280, 872);
  crv_pcam->tc_fAspect = 1.7778f;
  // The top byte is the alpha, here 0: the red below it must not lead to a draw, while the bars
  // are still made.
  crv_pcam->tc_colFade = 0x00FF0000UL;
  Render();
  EXPECT_EQ(crv_dev.Bars(boxImage).size(), 2u);
  EXPECT_TRUE(crv_dev.DrawsAfterBars(boxImage).empty());
  for (const COLOR col : {0x80FF0000UL, 0xFF00FF00UL}) {
    SCOPED_TRACE(col);
    crv_pcam->tc_colFade = col;
    Render();
    // Two bars have to be there first, or the list below could hold draws of the scene instead of
    // the fade.
    ASSERT_EQ(crv_dev.Bars(boxImage).size(), 2u);
    const std::vector<Box2l> abox = crv_dev.DrawsAfterBars(boxImage);
    ASSERT_FALSE(abox.empty());
    for (const Box2l &box : abox) EXPECT_EQ(box, boxImage);
  }
}

TEST_F(CameraRenderView, TheDevicesDrawPortViewAndProjectionComeBack) {
  // Unusual values for projection and view, so that a reset to defaults would not pass as a
  // restore. The aspect and the opaque fade make the frame go through bars and fade as well.
  Matrix44f mProjection;
  mthPerspectiveFromHorizontalFOV(mProjection, 1.0f, 1.25f, 0.5f, 50.0f);
  crv_dev.SetProjection(mProjection);
  const Matrix34f mView(1, 0, 0, 4, 0, 1, 0, 5, 0, 0, 1, 6);
  crv_dev.SetViewPlacement(mView);
  crv_pcam->tc_fAspect = 1.7778f;
  crv_pcam->tc_colFade = 0xFF000000UL;
  const INDEX ctDepth = gfxGetDrawPortStackDepth();
  Render();
  ASSERT_NE(crv_dev.gd_pdpCurrent, nullptr);
  EXPECT_EQ(CCameraRecordingDevice::FullBox(crv_dev.gd_pdpCurrent), Box2l(0, 0, 1280, 1024));
  EXPECT_EQ(crv_dev.gd_mProjection, mProjection);
  EXPECT_EQ(crv_dev.gd_mView, mView);
  // The same depth as before shows that the ports pushed for the image were popped again.
  EXPECT_EQ(gfxGetDrawPortStackDepth(), ctDepth);
  EXPECT_EQ(renGetViewerEntity(), nullptr);
}

TEST_F(CameraRenderView, OnlyRendersLessThanATenthOfASecondApartAreContinuous) {
  renViewContinuity = TRUE;
  // The first render never counts as continuous; the switch comes back.
  Render();
  EXPECT_FALSE(crv_dev.ProxiesInScene());
  EXPECT_TRUE(renViewContinuity);
  EXPECT_GT(timToSeconds(crv_pcam->en_tmLastRenderView), -100.0f);
  // Counts as continuous because it follows the render above at once; a stop of 0.1 s between the
  // two would make it fail.
  Render();
  EXPECT_TRUE(crv_dev.ProxiesInScene());
  // A pause of 0.1 s breaks the view.
  crv_pcam->en_tmLastRenderView = timGetRealTime() - Time{(SQUAD)(0.1 * 4294967296.0) + 1};
  Render();
  EXPECT_FALSE(crv_dev.ProxiesInScene());
  // The scene sees TRUE although the caller's switch is FALSE: the value comes from the time
  // between renders, and the caller's own is put back afterwards.
  renViewContinuity = FALSE;
  Render();
  EXPECT_TRUE(crv_dev.ProxiesInScene());
  EXPECT_FALSE(renViewContinuity);
}

TEST_F(CameraRenderView, WithoutAWorldInfoItStillRendersAndWithoutADrawPortNothing) {
  // A marker value: the info is no longer the current one, so the frame must leave it alone.
  crv_wie.en_fLastRenderedFOVDeg = -5.0f;
  wldSetWorldInfo(nullptr);
  crv_pcam->tc_fFOV = 60.0f;
  Render();
  EXPECT_FALSE(crv_dev.crd_aev.empty());
  EXPECT_EQ(crv_wie.en_fLastRenderedFOVDeg, -5.0f);
  // Set to -100 s to show that a render without a draw port does not even store its time, which
  // would affect the continuity of the next frame.
  crv_pcam->en_tmLastRenderView = Time{(SQUAD)-100 << 32};
  crv_dev.SetDrawPort(nullptr, 0);
  Render();
  EXPECT_TRUE(crv_dev.crd_aev.empty());
  EXPECT_EQ(crv_pcam->en_tmLastRenderView, Time{(SQUAD)-100 << 32});
}

TEST_F(CameraRenderView, WhileTheSimulationRunsTheCameraIsTheFramesListener) {
  CSoundSyncList *psslSaved = wldGetSoundSyncList();
  CVibroSyncList *pvslSaved = wldGetVibroSyncList();
  CMovieSyncList *pmslSaved = wldGetMovieSyncList();
  // A local list, so the saved one has to be current again before the test ends. The vibro and
  // movie lists are handed back unchanged.
  CSoundSyncList ssl;
  // The world outlives the swaps of the current simulation.
  const Ptr<CWorld> pwoHeld(crv_pwo);
  CSimulation *psim = new CSimulation;
  simSetCurrentSimulation(psim);
  wldSetCurrentWorld(crv_pwo, FALSE);
  wldSetCurrentSyncLists(&ssl, pvslSaved, pmslSaved);
  crv_pcam->tc_qvPlacement = QuatVect(Quaternion::Identity(), Vector3f(4, 5, 6));
  crv_pcam->tc_vVelocity = Vector3f(1, 0, -2);
  Render();
  ASSERT_EQ(ssl.ssl_aslListeners.Count(), 1);
  // The listener carries the camera's placement and velocity but names no entity.
  EXPECT_EQ(ssl.ssl_aslListeners[0].sl_penListener, nullptr);
  EXPECT_EQ(ssl.ssl_aslListeners[0].sl_qvPlacement, crv_pcam->tc_qvPlacement);
  EXPECT_EQ(ssl.ssl_aslListeners[0].sl_vVelocity, Vector3f(1, 0, -2));
  EXPECT_EQ(ssl.ssl_aslListeners[0].sl_fFactor1, 1.0f);
  // A paused simulation hears nothing new.
  psim->sim_bPaused = TRUE;
  Render();
  // The list is not emptied between the frames, so a listener added while paused would make this
  // 2.
  EXPECT_EQ(ssl.ssl_aslListeners.Count(), 1);
  wldSetCurrentSyncLists(psslSaved, pvslSaved, pmslSaved);
  // The simulation is taken out of use before it is deleted below.
  simSetCurrentSimulation(nullptr);
  wldSetCurrentWorld(crv_pwo, FALSE);
  delete psim;
}

}  // namespace
