// Loss and reset of the GL device: the reset sequence over the records that
// it makes again, a lost context coming back through a restart, and restarts
// keeping textures and vertex buffers.
#include "Engine/Graphics/Tests/DeviceOGL/OGLTestDevice.h"
#include "Engine/Base/Memory/Memory.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Core/Threads/FrameCallbacks.h"
#include "Engine/Graphics/Buffers/VertexBuffer.h"
#include "Engine/Graphics/Device/GfxTables.h"
#include "Engine/Graphics/Startup/GfxStartup.h"
#include "Engine/Graphics/Tests/GfxTestScene.h"
#include "Engine/Graphics/Tests/ShaderGroupState.h"
#include "Engine/Graphics/WindowVariables.h"
#include "Engine/Input/MainWindow.h"
#include <gtest/gtest.h>
#include <cstring>

namespace {

// Puts the GL device through a reset, the making and deleting of a canvas, restarts and an
// injected context loss, and checks what is still there afterwards. The fixture starts the shared
// test device, or skips the test, and saves the shader group state that it puts back at the end.
// After a restart the tests ask Device() again instead of using a pointer taken before it. Losers,
// the records a reset releases and restores, are checked through their calls, their number and the
// objects they hold.
class OGLReset : public testing::Test {
protected:
  CShaderGroupState or_sgs;
  void SetUp() override {
    std::string strWhy;
    if (!COGLTestEnvironment::Start(strWhy)) GTEST_SKIP() << strWhy;
    ASSERT_NE(COGLTestEnvironment::Device(), nullptr);
    or_sgs.Save();
  }
  // A restart raises the shader services' group.
  void TearDown() override { or_sgs.Restore(); }
  CGfxDeviceOGL *Device(void) { return COGLTestEnvironment::Device(); }
};

// Counts what a reset asks of it.
class COGLCountingLoser : public COGLLoser {
public:
  INDEX cl_ctReleased = 0, cl_ctRestored = 0;
  void Release(void) override { cl_ctReleased++; }
  BOOL Restore(void) override {
    cl_ctRestored++;
    return TRUE;
  }
  // There is no GL object behind this loser, so it gives its own address. A GL name must not be
  // read through it, which is why the reset test leaves it out of its loop.
  const void *GetObjectPlace(void) const override { return this; }
};

TEST_F(OGLReset, ResetReleasesAndRestoresEveryLoserAndSetsTheStatesUpAgain) {
  CGfxDeviceOGL *pgd = Device();
  COGLCountingLoser *pcl = new COGLCountingLoser;
  pgd->AddLoser(pcl);
  // Counted with the new loser already in the list, so the equal size after the reset shows that
  // no record was dropped or added twice.
  const size_t ctLosers = pgd->ogl_aplLosers.size();
  // The alpha function and the depth test are moved away from the values expected below; otherwise
  // those checks would pass even if the reset set nothing.
  pgd->SetAlphaFunction(GFX_LESS, 0.1f);
  pgd->EnableDepthTest();
  const ULONG ulResets = gfx_ulResetCounter;
  CLogLines ll;
  ASSERT_TRUE(pgd->ResetDevice(TRUE, -1, -1));
  EXPECT_TRUE(ll.Has("[OpenGL] Device has been reset successfully.\n"));
  EXPECT_EQ(pcl->cl_ctReleased, 1);
  EXPECT_EQ(pcl->cl_ctRestored, 1);
  EXPECT_EQ(pgd->ogl_aplLosers.size(), ctLosers);
  EXPECT_EQ(gfx_ulResetCounter, ulResets + 1);
  // The initial states again.
  EXPECT_EQ(pgd->gd_gcAlphaFunc, GFX_GREATER);
  EXPECT_EQ(pgd->ogl_iAlphaRef, 128);
  EXPECT_FALSE(pgd->gd_bDepthTest);
  EXPECT_EQ(pgd->gd_gpfCullFace, GFX_BACK);
  // Every other loser holds an object again.
  for (COGLLoser *pl : pgd->ogl_aplLosers) {
    if (pl != pcl) {
      // The place is read as a GL name. GL never generates the name 0, so any other value means
      // that an object was made.
      EXPECT_NE(*(const GLuint *)pl->GetObjectPlace(), 0u);
    }
  }
  pgd->RemoveLoser(pcl);
  // The window still shows what is drawn.
  ASSERT_NE(gfx_pwcMainCanvas, nullptr);
  gfx_pGfxDevice->SwapBuffers(gfx_pwcMainCanvas, TRUE);
}

TEST_F(OGLReset, ReleasedCanvasesLeaveNoLoserBehind) {
  CGfxDeviceOGL *pgd = Device();
  const size_t ctLosers = pgd->ogl_aplLosers.size();
  CWindowCanvas *pwc = pgd->CreateWindowCanvas(gfx_pwcMainCanvas->wc_pwnd, GFX_DMAIN);
  ASSERT_NE(pwc, nullptr);
  // Without this check the last one would prove nothing: a canvas that registered no losers would
  // leave the count equal too.
  EXPECT_GT(pgd->ogl_aplLosers.size(), ctLosers);
  pgd->DeleteCanvas(pwc);
  EXPECT_EQ(pgd->ogl_aplLosers.size(), ctLosers);
}

// Draws the scene into the main window and presents it.
void OGLResetDrawFrame(void) {
  gfxTestDrawScene(gfx_pwcMainCanvas->cv_pdpDrawPort);
  gfx_pGfxDevice->SwapBuffers(gfx_pwcMainCanvas, TRUE);
}

TEST_F(OGLReset, RestartsKeepVertexBuffersAndTheCountOfGLObjects) {
  static const FLOAT afData[6] = {1, 2, 3, 4, 5, 6};
  CVertexBuffer vb;
  vb.SetData(GFX_STATIC, sizeof(afData), GFX_UNDEFINED, afData);
  ASSERT_NE(vb.vb_iBuffer, 0);
  gfxRestart();
  ASSERT_NE(Device(), nullptr);
  OGLResetDrawFrame();
  // The count is taken after one restart and one drawn frame, so the later counts, also taken
  // after a drawn frame, compare like with like.
  const INDEX ctObjects = Device()->ogl_ctLiveObjects;
  // A restart, and the full-screen switch there and back.
  gfxRestart();
  ASSERT_NE(Device(), nullptr);
  OGLResetDrawFrame();
  EXPECT_EQ(Device()->ogl_ctLiveObjects, ctObjects);
  // Two passes bring the flag back, FALSE to TRUE to FALSE, so the tests that follow find the mode
  // they started with.
  for (INDEX i = 0; i < 2; i++) {
    gfx_bFullScreen = !gfx_bFullScreen;
    gfxRestartDevice();
    ASSERT_NE(Device(), nullptr) << i;
    ASSERT_NE(gfx_pwcMainCanvas, nullptr) << i;
  }
  EXPECT_FALSE(gfx_bFullScreen);
  OGLResetDrawFrame();
  EXPECT_EQ(Device()->ogl_ctLiveObjects, ctObjects);
  EXPECT_NE(vb.vb_iBuffer, 0);
  const CStaticArray<UBYTE> &aub = vb.GetData();
  ASSERT_EQ(aub.Count(), (INDEX)sizeof(afData));
  EXPECT_EQ(memcmp(aub.sa_pItems, afData, sizeof(afData)), 0);
  EXPECT_NE(gfxGetTexture(gfx_aiDefaultTextures[GFX_TEX_CHECKER]), nullptr);
}

TEST_F(OGLReset, ALostContextComesBackThroughARestart) {
  static const FLOAT afData[3] = {7, 8, 9};
  CVertexBuffer vb;
  vb.SetData(GFX_STATIC, sizeof(afData), GFX_UNDEFINED, afData);
  CGfxDeviceOGL *pgd = Device();
  // Makes the next EndFrame behave as if the context had been lost, so that call fails and logs
  // the loss.
  pgd->ogl_bInjectContextReset = TRUE;
  {
    CLogLines ll;
    EXPECT_FALSE(pgd->EndFrame(gfx_pwcMainCanvas, TRUE));
    EXPECT_TRUE(ll.Has("[OpenGL] Device lost - waiting for reset.\n"));
  }
  // While lost nothing is made or drawn.
  EXPECT_TRUE(pgd->ogl_bLost);
  EXPECT_EQ(pgd->CreateTexture(4, 4, 1, FALSE, GFX_RGBA8), 0);
  EXPECT_FALSE(pgd->EndFrame(gfx_pwcMainCanvas, TRUE));
  // The next frame restarts the graphics.
  sysRunPerFrameCallbacks();
  CGfxDeviceOGL *pgdNew = Device();
  ASSERT_NE(pgdNew, nullptr);
  EXPECT_FALSE(pgdNew->ogl_bLost);
  EXPECT_NE(gfxGetTexture(gfx_aiDefaultTextures[GFX_TEX_CHECKER]), nullptr);
  EXPECT_NE(vb.vb_iBuffer, 0);
  const CStaticArray<UBYTE> &aub = vb.GetData();
  ASSERT_EQ(aub.Count(), (INDEX)sizeof(afData));
  EXPECT_EQ(memcmp(aub.sa_pItems, afData, sizeof(afData)), 0);
  // No per-frame callback may be left over, or it would run again with the next frame.
  EXPECT_EQ(sysGetPerFrameCallbackCount(), 0);
  OGLResetDrawFrame();
}

}  // namespace
