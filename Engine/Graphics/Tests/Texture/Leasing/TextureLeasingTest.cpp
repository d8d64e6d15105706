// Leased texture canvases and the canvas textures that show them.

#include "Engine/Graphics/Tests/RecordingDevice.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Core/Threads/FrameCallbacks.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Graphics/Texture/Kinds/CanvasTexture.h"
#include "Engine/Graphics/Texture/Leasing/TextureLeasing.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include <gtest/gtest.h>

namespace {

// Texture canvases that keep their colour format, as a real device's do.
class CCanvasFormatDevice : public CRecordingDevice {
public:
  INDEX cfd_ctEvictions = 0;
  SCanvasSurface *NewTextureCanvas(PIX pixW, PIX pixH, BOOL bMip, GfxColorFormat gcf, GfxColorFormat gcfDepth,
                                   INDEX iUsage, INDEX &iTexture) override {
    SCanvasSurface *ps = CRecordingDevice::NewTextureCanvas(pixW, pixH, bMip, gcf, gcfDepth, iUsage, iTexture);
    ps->cs_gcfColor = gcf;
    return ps;
  }
  void EvictManagedResources(void) override { cfd_ctEvictions++; }
};

class TextureCanvasLeasing : public ::testing::Test {
protected:
  CGfxDevice *tcl_pgdPrevious = nullptr;
  CCanvasFormatDevice tcl_dev;
  CTextureLeasingEnvironment *tcl_ple = nullptr;

  void SetUp(void) override {
    thrRegisterMainThread();
    mdDeclareBuiltinTypes();
    mdDeclareModuleBlocks("Core");
    mdDeclareModuleBlocks("Engine");
    tcl_pgdPrevious = gfx_pGfxDevice;
    GfxTestForgetTables();
    CExceptionContext ec;
    PIX w = 0, h = 0;
    tcl_dev.Initialize(ec, w, h, 0);
    gfx_pGfxDevice = &tcl_dev;
    texStartTextureCanvasPool();
    tcl_ple = (CTextureLeasingEnvironment *)CExecutionEnvironment::FindInSet(
      CExecutionEnvironment::GetThreadBaseEnvironment(), CExecutionEnvironment::ClassDataType<CTextureLeasingEnvironment>());
  }
  void TearDown(void) override {
    texStopTextureCanvasPool();
    GfxTestForgetTables();
    gfx_pGfxDevice = tcl_pgdPrevious;
    gfx_gaCurrentAPI = GFX_API_NULL;
    gfx_ulCapabilities = 0;
  }
  ULONG Lease(const void *pvKey, PIX pixW, PIX pixH, BOOL *pbCreated, GfxColorFormat gcf = GFX_RGBA8,
              BOOL bCube = FALSE) {
    return texLeaseTextureCanvas(tcl_ple, pvKey, pixW, pixH, bCube, FALSE, gcf, GFX_D24, 0, 0.0f, pbCreated);
  }
};

TEST_F(TextureCanvasLeasing, TheEnvironmentIsInTheBaseSetWhileThePoolRuns) {
  ASSERT_NE(tcl_ple, nullptr);
  texStopTextureCanvasPool();
  EXPECT_EQ(CExecutionEnvironment::FindInSet(CExecutionEnvironment::GetThreadBaseEnvironment(),
                                             CExecutionEnvironment::ClassDataType<CTextureLeasingEnvironment>()),
            nullptr);
  texStartTextureCanvasPool();
}

TEST_F(TextureCanvasLeasing, RequestsOfOneKeyRenewReplaceOrRefuse) {
  static const int iKey = 0;
  BOOL bCreated = FALSE;
  const ULONG ulFirst = Lease(&iKey, 64, 32, &bCreated);
  ASSERT_NE(ulFirst, 0u);
  EXPECT_TRUE(bCreated);
  CCanvas *pcv = CGfxLeasingEnvironment::FindFreeLease(ulFirst);
  ASSERT_NE(pcv, nullptr);
  EXPECT_EQ(pcv->cv_pixWidth, 64);
  // The same request in the same frame: the same lease.
  EXPECT_EQ(Lease(&iKey, 64, 32, &bCreated), ulFirst);
  EXPECT_FALSE(bCreated);
  INDEX ctCanvases = 0;
  DOUBLE dBytes = 0;
  texCountLeasedCanvases(ctCanvases, dBytes);
  EXPECT_EQ(ctCanvases, 1);
  EXPECT_EQ(dBytes, 64.0 * 32 * 4);
  // A later frame renews it under a new id, with the same canvas.
  sysRunPerFrameCallbacks();
  const ULONG ulRenewed = Lease(&iKey, 64, 32, &bCreated);
  EXPECT_FALSE(bCreated);
  EXPECT_NE(ulRenewed, ulFirst);
  EXPECT_EQ(CGfxLeasingEnvironment::FindFreeLease(ulRenewed), pcv);
  // Another size replaces the canvas; a created flag set on entry evicts first.
  bCreated = TRUE;
  const ULONG ulOther = Lease(&iKey, 128, 32, &bCreated);
  EXPECT_TRUE(bCreated);
  EXPECT_EQ(tcl_dev.cfd_ctEvictions, 1);
  EXPECT_EQ(CGfxLeasingEnvironment::FindFreeLease(ulRenewed), nullptr);
  EXPECT_EQ(CGfxLeasingEnvironment::FindFreeLease(ulOther)->cv_pixWidth, 128);
  // Width 0 and format 0 are refused; the key's old canvas still goes.
  EXPECT_EQ(Lease(&iKey, 0, 32, &bCreated), 0u);
  EXPECT_EQ(CGfxLeasingEnvironment::FindFreeLease(ulOther), nullptr);
  EXPECT_EQ(Lease(&iKey, 16, 16, &bCreated, GFX_FORMAT_NONE), 0u);
  EXPECT_EQ(Lease(&iKey, 16, 16, &bCreated, GFX_RGBc), 0u);
  texCountLeasedCanvases(ctCanvases, dBytes);
  EXPECT_EQ(ctCanvases, 0);
  // Unrenewed leases go with the frame sweep.
  const ULONG ulLast = Lease(&iKey, 8, 8, nullptr);
  sysRunPerFrameCallbacks();
  sysRunPerFrameCallbacks();
  EXPECT_EQ(CGfxLeasingEnvironment::FindFreeLease(ulLast), nullptr);
}

TEST_F(TextureCanvasLeasing, CanvasTexturesShowTheirLeasedCanvas) {
  static const int iKey2D = 0, iKeyCube = 0;
  const ULONG ul2D = Lease(&iKey2D, 64, 32, nullptr, GFX_RGBA16F);
  const ULONG ulCube = Lease(&iKeyCube, 16, 16, nullptr, GFX_RGBA8, TRUE);
  Ptr<CCanvasTexture> ptx = new (mdTypeOf<CCanvasTexture>()) CCanvasTexture;
  EXPECT_EQ(ptx->GetWidth(), 0);
  EXPECT_FALSE(ptx->HasCanvas());
  // Before a lease it tells the size it was given; then its canvas's.
  ptx->SetSize(80, -3);
  EXPECT_EQ(ptx->GetWidth(), 80);
  EXPECT_EQ(ptx->GetHeight(), 0);
  ptx->tx_iCanvas = 1;
  ptx->tx_iCanvasLeaseKind = (INDEX)ul2D;
  ptx->SetFlags(TXF_MIPMAPS);
  EXPECT_TRUE(ptx->HasCanvas());
  EXPECT_EQ(ptx->GetWidth(), 64);
  EXPECT_EQ(ptx->GetHeight(), 32);
  EXPECT_EQ(ptx->GetFormat(), TXF_NONE);  // no texture format for half floats
  EXPECT_EQ(ptx->GetMemorySize(), texChainSize(GFX_RGBA16F, 64, 32));
  EXPECT_EQ(ptx->GetGfxTexture(), CGfxLeasingEnvironment::FindFreeLease(ul2D)->GetTextureHandle());
  EXPECT_NE(ptx->GetGfxTexture(), 0);
  ptx->SetWrapping(GFX_REPEAT, (GfxTexWrap)0);
  EXPECT_EQ(ptx->GetWrapV(), GFX_REPEAT);
  // While views draw into it a 2D texture shows no canvas, so nothing
  // samples the canvas being drawn.
  ptx->IncrementInUse();
  ptx->IncrementInUse();
  EXPECT_EQ(ptx->GetWidth(), 0);
  ptx->DecrementInUse();
  EXPECT_EQ(ptx->GetWidth(), 0);
  ptx->DecrementInUse();
  ptx->DecrementInUse();
  EXPECT_EQ(ptx->tx_ctInUse, 0);
  EXPECT_EQ(ptx->GetWidth(), 64);
  // A cube map shows its canvas in use or not: its faces are drawn one
  // after another and sampled afterwards.
  ptx->AttachLease(ulCube, TRUE, FALSE);
  EXPECT_EQ(ptx->GetFlags(), (ULONG)TXF_CUBEMAP);
  EXPECT_EQ(ptx->GetWidth(), 16);
  for (CGfxLeaseRecord *plr : tcl_ple->le_aplrLeases) static_cast<CCanvasLeaseRecord *>(plr)->clr_bInUse = TRUE;
  EXPECT_EQ(ptx->GetWidth(), 16);
  EXPECT_EQ(ptx->GetFormat(), TXF_RGBA8);
  EXPECT_EQ(ptx->GetMemorySize(), texLevelSize(GFX_RGBA8, 16, 16) * 6);
  ptx->SetFlags(0);
  EXPECT_EQ(ptx->GetGfxTexture(), 0);
}

}  // namespace
