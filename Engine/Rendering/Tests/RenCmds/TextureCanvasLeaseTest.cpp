// Renderer passes lease texture canvases from the thread's texture leasing.
#include "Engine/Rendering/RenCmds/Surroundings/TextureCanvasLease.h"
#include "Engine/Graphics/Tests/RecordingDevice.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Graphics/Texture/Leasing/TextureLeasing.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Rendering/Canvas.h"
#include <gtest/gtest.h>

namespace {

// Runs the leasing code on a recording device that replaces the global one for the length of a
// test. The canvas pool is not started here, so a test can see the refusal first.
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
    // The tables are cleared while the recording device is still the global one; only then does
    // the previous device return.
    GfxTestForgetTables();
    gfx_pGfxDevice = rtcl_pgdPrevious;
    gfx_gaCurrentAPI = GFX_API_NULL;
    gfx_ulCapabilities = 0;
  }
};

// Leases under a key as the renderer's callers do: no mipmaps, option 1.
static ULONG rtclLease(PIX w, PIX h, GfxColorFormat gcf, BOOL *pbCreated) {
  return renLeaseTextureCanvas(renMakeLeaseKey(w, h, REN_LEASEKEY_SCALEDVIEW), w, h, FALSE, gcf, GFX_DMAIN, 1, 0.0f,
                               pbCreated);
}

// Two refusals are told apart: (ULONG)-1 means that the thread has no pool, 0 that a running pool
// got an unusable request. A caller has to test for both before using the lease.
TEST_F(RenTextureCanvasLease, LeasesFromThePoolAndRefusesWithoutOne) {
  EXPECT_EQ(rtclLease(32, 16, GFX_RGBA8, nullptr), (ULONG)-1);

  texStartTextureCanvasPool();
  BOOL bCreated = FALSE;
  const ULONG ulLease = rtclLease(32, 16, GFX_RGBA8, &bCreated);
  ASSERT_NE(ulLease, 0u);
  ASSERT_NE(ulLease, (ULONG)-1);
  EXPECT_TRUE(bCreated);
  EXPECT_EQ(rtclLease(32, 16, GFX_RGBA8, &bCreated), ulLease);  // same frame, same request
  // The flag was TRUE from the first call, so FALSE proves that the repeated request wrote it and
  // made no second canvas.
  EXPECT_FALSE(bCreated);
  CCanvas *pcv = CGfxLeasingEnvironment::FindFreeLease(ulLease);
  ASSERT_NE(pcv, nullptr);
  EXPECT_EQ(pcv->cv_pixWidth, 32);
  EXPECT_EQ(pcv->GetDepthFormat(), GFX_DMAIN);
  // A zero width and a missing colour format are each refused with 0, and the flag pointer may be
  // null.
  EXPECT_EQ(rtclLease(0, 16, GFX_RGBA8, nullptr), 0u);
  EXPECT_EQ(rtclLease(32, 16, GFX_FORMAT_NONE, nullptr), 0u);
  texStopTextureCanvasPool();
}

}  // namespace
