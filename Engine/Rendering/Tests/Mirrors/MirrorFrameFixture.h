/*
 * Lets a test run whole frames of the renderer without a real graphics device. SetUp saves the
 * graphics globals and mirror settings, installs the recording device, starts the renderer's
 * services and makes a target, a view and a world; TearDown undoes this. A test places
 * renderables, calls renPrepareScene, looks at the collected commands through RootView, GlobalList
 * and Find, and then calls renRenderScene. The view helpers read the global frame, so they need a
 * prepared one.
 */
#pragma once
// Frames prepared on a recording device into a 1920 x 1080 target, in a
// world of the tests' mirrors and boxes: the camera at the origin looking
// down -z with a 90-degree field of view. Every setting a test changes is
// put back.

#include "Engine/Rendering/Tests/Support/TestMirrors.h"
#include "Engine/Rendering/Tests/Support/BoxRenderable.h"
#include "Engine/Rendering/Mirrors/MirrorSettings.h"
#include "Engine/Rendering/Mirrors/MirrorViewRenCmd.h"
#include "Engine/Rendering/Environment/RenderingEnvironment.h"
#include "Engine/Rendering/RenCmds/Frame/SceneFrame.h"
#include "Engine/Rendering/RenCmds/Surroundings/FrameEnvironment.h"
#include "Engine/Rendering/RenCmds/Frame/ViewRenCmd.h"
#include "Engine/Rendering/RenderingRatios.h"
#include "Engine/Graphics/Tests/RecordingDevice.h"
#include "Engine/Graphics/Texture/Leasing/TextureLeasing.h"
#include "Engine/Base/Math/Algebra/Projection.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "ScriptLua/Interface/ScriptInterface.h"
#include <gtest/gtest.h>
#include <vector>

class MirrorFrameTest : public ::testing::Test {
protected:
  CGfxDevice *mf_pgdPrevious = nullptr;
  GfxAPI mf_gaPrevious = GFX_API_NULL;
  ULONG mf_ulCapabilitiesPrevious = 0;
  CRecordingDevice mf_dev;
  CTextureCanvas *mf_pcvTarget = nullptr;
  CWorld *mf_pwo = nullptr;
  // Owns the placed renderables: TearDown deletes each entry, so a test must neither delete one
  // itself nor list it twice.
  std::vector<CRenderable *> mf_apre;
  FLOAT mf_fMPix = 0.0f;
  PIX mf_pixMaxTarget = 0;
  BOOL mf_bMirrors = TRUE, mf_bReflections = TRUE;
  FLOAT mf_fQuality = 0.0f;
  INDEX mf_iBias = 0;

  void SetUp(void) override {
    thrRegisterMainThread();
    rttDeclareCore("Engine");
    mdDeclareModuleBlocks("RenderingTestSupport");
    mf_pgdPrevious = gfx_pGfxDevice;
    mf_gaPrevious = gfx_gaCurrentAPI;
    mf_ulCapabilitiesPrevious = gfx_ulCapabilities;
    GfxTestForgetTables();
    CExceptionContext ec;
    PIX w = 0, h = 0;
    mf_dev.Initialize(ec, w, h, 0);
    gfx_pGfxDevice = &mf_dev;
    mf_fMPix = ren_fMax3DRenderingMPix;
    mf_pixMaxTarget = gfx_pixMaxRenderTargetSize;
    // Both limits lie well above the target of about 2.07 million pixels, so the sizes that tests
    // expect do not depend on earlier settings.
    ren_fMax3DRenderingMPix = 100.0f;
    gfx_pixMaxRenderTargetSize = 4096;
    mf_bMirrors = ren_bMirrors;
    mf_bReflections = ren_bMirrorReflections;
    mf_fQuality = ren_fMirrorQuality;
    mf_iBias = ren_iMirrorLevelBias;
    renStartRendererService();
    texStartTextureCanvasPool();
    mf_pcvTarget = mf_dev.CreateTextureCanvas(1920, 1080, FALSE, GFX_RGBA8, GFX_D24S8, 0);
    // A failed ASSERT leaves SetUp at once. GoogleTest then skips the test body but still runs
    // TearDown.
    ASSERT_NE(mf_pcvTarget, nullptr);
    mf_dev.SetDrawPort(mf_pcvTarget->cv_pdpDrawPort, 0);
    // Looking down -z from the origin, 90 degrees wide.
    mf_dev.SetViewPlacement(Matrix34f::Identity());
    Matrix44f mProjection;
    // Half the width over the near distance is 0.1 / 0.1 = 1, the tangent of 45 degrees. Half the
    // height is 0.1 * 1080 / 1920 = 0.05625, which matches the target's shape.
    mthFrustumMatrix(mProjection, -0.1f, 0.1f, 0.05625f, -0.05625f, 0.1f, 1000.0f);
    mf_dev.SetProjection(mProjection);
    scrSetInterfaceFactory([]() -> CScriptInterface * { return nullptr; });
    mf_pwo = new (mdTypeOf<CWorld>()) CWorld;
    wldSetCurrentWorld(mf_pwo, FALSE);
  }
  void TearDown(void) override {
    renSetCurrentView(nullptr);
    // The frame is freed while the renderables it was collected from still exist; they are deleted
    // next.
    renFreeFrame();
    for (CRenderable *pre : mf_apre) pre->DeleteSubtree();
    mf_apre.clear();
    wldSetCurrentWorld(nullptr, FALSE);
    scrSetInterfaceFactory(nullptr);
    // The draw port belongs to the target canvas, so the device lets go of it before the canvas is
    // deleted.
    mf_dev.SetDrawPort(nullptr, 0);
    mf_dev.DeleteCanvas(mf_pcvTarget);
    texStopTextureCanvasPool();
    renStopRendererService();
    ren_bMirrors = mf_bMirrors;
    ren_bMirrorReflections = mf_bReflections;
    ren_fMirrorQuality = mf_fQuality;
    ren_iMirrorLevelBias = mf_iBias;
    ren_fMax3DRenderingMPix = mf_fMPix;
    gfx_pixMaxRenderTargetSize = mf_pixMaxTarget;
    renClampFrameSettings();
    GfxTestForgetTables();
    // The previous device returns only after the canvas is deleted and the pool and service have
    // stopped, so all of them end on the device they were started with.
    gfx_pGfxDevice = mf_pgdPrevious;
    gfx_gaCurrentAPI = mf_gaPrevious;
    gfx_ulCapabilities = mf_ulCapabilitiesPrevious;
  }

  // Placed and activated; deleted after the test.
  template<class T> T *Place(T *pre) {
    pre->Activate();
    mf_apre.push_back(pre);
    return pre;
  }
  // The mirror (and refraction) in the wall at z = -5, facing the camera.
  CMirrorRenderable *PlaceWallMirror(BOOL bRefraction) {
    // The normal is +z, towards the camera at the origin. A mirror that faces away would get no
    // command.
    return Place(tstCreateMirror(Vector3f(0, 0, -5), Vector3f(0, 0, 1), 2.0f, 1.5f, bRefraction));
  }

  // Commands of type T in a list.
  template<class T> static std::vector<T *> Find(const CRenCmdList &lrc) {
    std::vector<T *> apt;
    for (INDEX i = 0; i < lrc.Count(); i++) {
      // The cast also accepts classes derived from the one asked for. Matches keep the order of
      // the list, which tests use to tell the views apart by index.
      T *pt = dynamic_cast<T *>(lrc[i]);
      if (pt != nullptr) apt.push_back(pt);
    }
    return apt;
  }
  static CViewRenCmd &RootView(void) { return *ren_sfFrame.sf_pvrcRootView; }
  static CRenCmdList &GlobalList(void) { return ren_rfFrame.rf_lrcGlobal; }

  // A second view of the same frame, collected like the root one.
  static CViewRenCmd *CollectSecondView(const Matrix34f &mPlacement) {
    CViewRenCmd &vrcRoot = RootView();
    CViewRenCmd *pvrc = renNewRenCmd<CViewRenCmd>();
    CViewRenCmd *pvrcOld = renSetCurrentView(nullptr);
    pvrc->ActivateGlobal();
    // Only the placement differs from the root view; the projection and the draw port are the
    // root's own, so what the two views collect can be compared directly.
    pvrc->Setup(mPlacement, vrcRoot.vrc_mProjection, vrcRoot.vrc_dpDrawPort, 0.0f, 1.0f, 77);
    pvrc->Submit();
    pvrc->Collect();
    renSetCurrentView(pvrcOld);
    return pvrc;
  }
};
