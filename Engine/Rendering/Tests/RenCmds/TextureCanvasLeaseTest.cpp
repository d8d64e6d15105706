// Renderer passes lease texture canvases from the thread's texture leasing.
#include "Engine/Rendering/RenCmds/TextureCanvasLease.h"
#include "Engine/Graphics/Tests/RecordingDevice.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Graphics/Texture/Leasing/TextureLeasing.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Rendering/Canvas.h"
#include <gtest/gtest.h>

namespace {

class RenTextureCanvasLease : public ::testing::Test {
protected:
  CGfxDevice *rtcl_pgdPrevious = nullptr;
  CRecordingDevice rtcl_dev;

  void SetUp(void) override {
    thrRegisterMainThread();
    mdDeclareBuiltinTypes();
    mdDeclareModuleBlocks("Core");
    mdDeclareModuleBlocks("Engine");
    rtcl_pgdPrevious = gfx_pGfxDevice;
    GfxTestForgetTables();
    CExceptionContext ec;
    PIX w = 0, h = 0;
    rtcl_dev.Initialize(ec, w, h, 0);
    gfx_pGfxDevice = &rtcl_dev;
  }
  void TearDown(void) override {
    GfxTestForgetTables();
    gfx_pGfxDevice = rtcl_pgdPrevious;
    gfx_gaCurrentAPI = GFX_API_NULL;
    gfx_ulCapabilities = 0;
  }
};

TEST_F(RenTextureCanvasLease, LeasesFromThePoolAndRefusesWithoutOne) {
  static const int iKey = 0;
  EXPECT_EQ(renLeaseTextureCanvas(32, 16, GFX_RGBA8, &iKey), (ULONG)-1);

  texStartTextureCanvasPool();
  const ULONG ulLease = renLeaseTextureCanvas(32, 16, GFX_RGBA8, &iKey);
  ASSERT_NE(ulLease, 0u);
  ASSERT_NE(ulLease, (ULONG)-1);
  EXPECT_EQ(renLeaseTextureCanvas(32, 16, GFX_RGBA8, &iKey), ulLease);  // same frame, same request
  CCanvas *pcv = CGfxLeasingEnvironment::FindFreeLease(ulLease);
  ASSERT_NE(pcv, nullptr);
  EXPECT_EQ(pcv->cv_pixWidth, 32);
  EXPECT_EQ(renLeaseTextureCanvas(0, 16, GFX_RGBA8, &iKey), 0u);
  texStopTextureCanvasPool();
}

}  // namespace
