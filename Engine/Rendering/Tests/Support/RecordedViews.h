#pragma once
// A fixture for renderables collected and drawn in views on a recording
// device: a 256 x 144 target, the renderer's environment (frame numbers),
// texture canvas leases, and a root view at the origin looking down -z with
// a 90-degree field of view, current while the test collects. Every global
// it changes is put back.

#include "Engine/Rendering/RenCmds/Surroundings/FrameEnvironment.h"
#include "Engine/Rendering/RenCmds/Frame/FrameMemory.h"
#include "Engine/Rendering/RenCmds/Frame/SceneFrame.h"
#include "Engine/Rendering/RenCmds/Frame/ViewRenCmd.h"
#include "Engine/Rendering/Environment/RenderingEnvironment.h"
#include "Engine/Rendering/Renderables/Renderable.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include "Engine/Graphics/Tests/RecordingDevice.h"
#include "Engine/Graphics/Texture/Leasing/TextureLeasing.h"
#include "Engine/Base/Math/Algebra/Inverse.h"
#include "Engine/Base/Math/Algebra/Projection.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include <gtest/gtest.h>
#include <vector>

// Remembers, for every plain draw, the first vertex and the texture on
// sampler 0.
class CDrawRecordingDevice : public CRecordingDevice {
public:
  std::vector<INDEX> drd_aiFirstVertices;
  std::vector<INDEX> drd_aiTextures;
  void DrawPrimitives(GfxPrimitive gp, INDEX ct, INDEX iFirst) override {
    drd_aiFirstVertices.push_back(iFirst);
    drd_aiTextures.push_back(rd_arsSamplers[0].rs_iTexture);
    CRecordingDevice::DrawPrimitives(gp, ct, iFirst);
  }
  void ForgetDraws(void) {
    drd_aiFirstVertices.clear();
    drd_aiTextures.clear();
    rd_ardDraws.clear();
  }
};

#define RV_WIDTH 256
#define RV_HEIGHT 144

class CRecordedViewFixture : public testing::Test {
protected:
  CGfxDevice *rv_pgdPrevious = nullptr;
  CDrawRecordingDevice rv_dev;
  CTextureCanvas *rv_pcv = nullptr;
  CViewRenCmd *rv_pvrcRoot = nullptr;
  Matrix44f rv_mProjection;

  void SetUp() override {
    thrRegisterMainThread();
    mdDeclareBuiltinTypes();
    mdDeclareModuleBlocks("Core");
    mdDeclareModuleBlocks("Engine");
    rv_pgdPrevious = gfx_pGfxDevice;
    GfxTestForgetTables();
    CExceptionContext ec;
    PIX w = 0, h = 0;
    rv_dev.Initialize(ec, w, h, 0);
    gfx_pGfxDevice = &rv_dev;
    renStartRendererService();
    texStartTextureCanvasPool();
    rv_pcv = rv_dev.CreateTextureCanvas(RV_WIDTH, RV_HEIGHT, FALSE, GFX_RGBA8, GFX_DMAIN, 0);
    ASSERT_NE(rv_pcv, nullptr);
    rv_dev.SetDrawPort(rv_pcv->cv_pdpDrawPort, 0);
    renClampFrameSettings();
    mthPerspectiveFromHorizontalFOV(rv_mProjection, 3.14159265f / 2, (FLOAT)RV_WIDTH / RV_HEIGHT, 0.1f, 10000.0f);
    BeginFrame();
  }
  void TearDown() override {
    EndFrame();
    rv_dev.SetDrawPort(nullptr, 0);
    if (rv_pcv != nullptr) rv_dev.DeleteCanvas(rv_pcv);
    texStopTextureCanvasPool();
    renStopRendererService();
    GfxTestForgetTables();
    gfx_pGfxDevice = rv_pgdPrevious;
    gfx_gaCurrentAPI = GFX_API_NULL;
    gfx_ulCapabilities = 0;
  }
  // A new frame with a root view at the placement (view to world), made
  // current.
  void BeginFrame(const Matrix34f &mCamera = Matrix34f::Identity()) {
    renBeginEnvironmentFrame();
    renSetCurrentView(nullptr);
    rv_pvrcRoot = renNewRenCmd<CViewRenCmd>();
    rv_pvrcRoot->Activate();
    rv_pvrcRoot->Setup(mthInvertRigidMatrix(mCamera), rv_mProjection, *rv_pcv->cv_pdpDrawPort, 0.0f, 1.0f, 0x1234);
    rv_pvrcRoot->Apply();
    ren_sfFrame.sf_pvrcRootView = rv_pvrcRoot;
  }
  void EndFrame(void) {
    renSetCurrentView(nullptr);
    renFreeFrameCommands();
    ren_sfFrame.sf_pvrcRootView = nullptr;
    rv_pvrcRoot = nullptr;
  }
  // The commands of the frame's global list.
  static INDEX CountGlobalCommands(void) { return ren_rfFrame.rf_lrcGlobal.Count(); }
};
