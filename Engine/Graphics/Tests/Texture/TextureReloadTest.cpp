// The reload queue worked off file by file (one open each, offsets in
// order, failures ending their own job only), the progress bar's threshold,
// the texture report's counts and pretouching.

#include "Engine/Graphics/Tests/RecordingDevice.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Core/Tests/Signing/SigningTestUtil.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Files/FileSystems/MemoryFileSystem.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Files/Tests/FileTestRoot.h"
#include "Engine/Graphics/Startup/SpeedTest.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Engine/Graphics/Texture/TextureReload.h"
#include "Engine/Graphics/Texture/TextureUpload.h"
#include <gtest/gtest.h>
#include <list>
#include <string>
#include <vector>

namespace {

// What a probe texture was asked to do, in order.
struct SReloadProbeCall {
  std::string rpc_strTexture;
  std::string rpc_strStream;
  SLONG rpc_slPosOnEntry;   // where the stream stood when the call began
  BOOL rpc_bImage;
};

// A texture that queues its request when asked for content, and records the
// reads instead of making content; its device texture is made on demand.
class CReloadProbeTexture : public CBaseTexture {
public:
  std::string rpt_strName;
  CString rpt_strFile;
  std::vector<SReloadProbeCall> *rpt_parpc = nullptr;
  INDEX rpt_iGfxTexture = 0;
  PIX rpt_pixDeviceWidth = 0, rpt_pixDeviceHeight = 0;  // height 0: a cube map
  BOOL rpt_bDeviceMipmaps = FALSE;
  GfxColorFormat rpt_gcf = GFX_RGBA8;
  BOOL rpt_bInAtlas = FALSE;
  INDEX rpt_ctUploads = 0;

  CReloadProbeTexture(const char *strName, const char *strFile, SLONG slOffset,
                      std::vector<SReloadProbeCall> *parpc = nullptr)
    : rpt_strName(strName), rpt_strFile(strFile), rpt_parpc(parpc) {
    tx_slContentOffset = slOffset;
  }
  ~CReloadProbeTexture() override {
    if (rpt_iGfxTexture != 0 && gfx_pGfxDevice != nullptr) gfx_pGfxDevice->DeleteTexture(rpt_iGfxTexture);
  }
  CDataType *mdGetDataType(void) const override { return nullptr; }
  INDEX *GetGfxTextureArray(void) override { return &rpt_iGfxTexture; }
  BOOL HasUVMapping(void) override { return rpt_bInAtlas; }
  INDEX GetGfxTexture(void) override {
    if (rpt_iGfxTexture == 0 && rpt_pixDeviceWidth > 0 && gfx_pGfxDevice != nullptr) {
      rpt_iGfxTexture = gfx_pGfxDevice->CreateTexture(rpt_pixDeviceWidth, rpt_pixDeviceHeight, 1, rpt_bDeviceMipmaps,
                                                      rpt_gcf);
    }
    return rpt_iGfxTexture;
  }
  void ReleaseGfxTextures(void) override {}
  BOOL LoadContent(BOOL bDeferred) override {
    if (bDeferred && !rpt_strFile.IsEmpty()) texQueueReloadRequest(this, rpt_strFile, tx_slContentOffset);
    return FALSE;
  }
  BOOL ReloadContent_t(CExceptionContext &ec, CStream &strm) override { return Read(ec, strm, FALSE); }
  BOOL LoadFromImage_t(CExceptionContext &ec, CStream &strm) override { return Read(ec, strm, TRUE); }
  BOOL Upload(void) override {
    rpt_ctUploads++;
    return TRUE;
  }

private:
  // Reads eight bytes at the offset, as a content read moves the stream.
  BOOL Read(CExceptionContext &ec, CStream &strm, BOOL bImage) {
    if (rpt_parpc != nullptr) {
      rpt_parpc->push_back({rpt_strName, strm.GetDescription().ConstData(), strm.GetPos(), bImage});
    }
    strm.SetPos_t(ec, bImage ? 0 : tx_slContentOffset);
    UBYTE aub[8];
    strm.Read_t(ec, aub, sizeof(aub));
    return !ec.HasException();
  }
};

// Content files are read only when signed with the content key: the test
// key stands in for it.
class TextureReload : public testing::Test {
protected:
  CFileTestRoot trl_ftr;
  void SetUp() override {
    sgntestPrepareKeys();
    sgntestRegisterKey(sgnGetFirstKeyName());
  }
  void TearDown() override {
    if (sgnIsKeyRegistered(sgnGetFirstKeyName())) sgnUnregisterKey(sgnGetFirstKeyName(), 0);
  }
  static void WriteSigned(const char *strName, SLONG slSize) {
    const std::string str((size_t)slSize, 'x');
    CExceptionContext ec;
    CStream strm;
    strm.Open_t(ec, strName, "wO");
    strm.Write_t(ec, str.data(), slSize);
    strm.Finish_t(ec);
    ASSERT_FALSE(ec.HasException()) << ec.GetText();
  }
};

TEST_F(TextureReload, TexturesOfOneFileShareOneStreamLowerOffsetFirst) {
  WriteSigned("Content/Tex/A.tex", 400);
  WriteSigned("Content/Tex/B.tex", 400);
  WriteSigned("Content/Tex/C.tga", 400);
  std::vector<SReloadProbeCall> arpc;
  // Made out of order; one name differs in case only and sorts with its file.
  CReloadProbeTexture txB300("B300", "Content/Tex/B.tex", 300, &arpc);
  CReloadProbeTexture txMissing("Missing", "Content/Tex/Missing.tex", 5, &arpc);
  CReloadProbeTexture txImage("Image", "Content/Tex/C.tga", -1, &arpc);
  CReloadProbeTexture txB40("B40", "Content/Tex/B.tex", 40, &arpc);
  CReloadProbeTexture txA("A10", "Content/Tex/A.tex", 10, &arpc);
  CReloadProbeTexture txB100("B100", "content/tex/b.TEX", 100, &arpc);
  CReloadProbeTexture txNoFile("NoFile", "", 7, &arpc);

  const BOOL bAutoUploading = tex_bAutoUploading;
  tex_bAutoUploading = TRUE;
  EXPECT_GE(texReloadQueued(FALSE), 6);
  tex_bAutoUploading = bAutoUploading;
  EXPECT_EQ(texGetReloadRequestCount(), 0);

  std::vector<std::string> astrOrder;
  for (const SReloadProbeCall &rpc : arpc) astrOrder.push_back(rpc.rpc_strTexture);
  EXPECT_EQ(astrOrder, (std::vector<std::string>{"A10", "B40", "B100", "B300", "Image"}));
  ASSERT_EQ(arpc.size(), 5u);
  // Each file is opened once: the later textures of B find the stream where
  // the earlier read left it.
  EXPECT_EQ(arpc[0].rpc_slPosOnEntry, 0);
  EXPECT_EQ(arpc[1].rpc_slPosOnEntry, 0);
  EXPECT_EQ(arpc[2].rpc_slPosOnEntry, 48);
  EXPECT_EQ(arpc[3].rpc_slPosOnEntry, 108);
  EXPECT_EQ(arpc[1].rpc_strStream, arpc[3].rpc_strStream);
  EXPECT_TRUE(arpc[4].rpc_bImage);
  // Loaded textures upload; the missing file's texture is skipped.
  EXPECT_EQ(txB300.rpt_ctUploads, 1);
  EXPECT_EQ(txImage.rpt_ctUploads, 1);
  EXPECT_EQ(txMissing.rpt_ctUploads, 0);
}

// Counts the progress runner's calls and runs the real one.
INDEX _ctRunnerCalls = 0;
DOUBLE CountingRunner(INDEX ctSteps, void (*pfStep)(INDEX iStep)) {
  _ctRunnerCalls++;
  return gfxRunPerformanceTest(ctSteps, pfStep);
}

TEST_F(TextureReload, NineRequestsDrawNoProgressBar) {
  WriteSigned("Content/Tex/Many.tex", 200);
  // Resources are not made with a plain new: the list makes them in place.
  std::list<CReloadProbeTexture> atx;
  const INDEX iOldColor = gfx_iProgressBarColor;
  auto *pfOldRunner = tex_pfReloadProgressRunner;
  tex_pfReloadProgressRunner = CountingRunner;
  // The progress-bar runner clamps the bar's colour setting before it draws,
  // which shows that the real one ran.
  struct SCase {
    INDEX ctTextures;
    BOOL bShowProgress;
    INDEX iColorAfter;
    INDEX ctRunnerCalls;
  };
  for (const SCase &c : {SCase{9, TRUE, 12, 0}, SCase{10, FALSE, 12, 0}, SCase{10, TRUE, 8, 1}}) {
    SCOPED_TRACE(c.ctTextures);
    while ((INDEX)atx.size() < c.ctTextures) {
      atx.emplace_back("T", "Content/Tex/Many.tex", 10 * (SLONG)atx.size());
    }
    gfx_iProgressBarColor = 12;
    _ctRunnerCalls = 0;
    EXPECT_GE(texReloadQueued(c.bShowProgress), c.ctTextures);
    EXPECT_EQ(gfx_iProgressBarColor, c.iColorAfter);
    EXPECT_EQ(_ctRunnerCalls, c.ctRunnerCalls);
  }
  tex_pfReloadProgressRunner = pfOldRunner;
  gfx_iProgressBarColor = iOldColor;
  EXPECT_EQ(atx.front().rpt_ctUploads, tex_bAutoUploading ? 3 : 0);
}

// Memory files that note each open for reading; a file is in use while a
// stream holds it open.
class CCountingFileSystem : public CMemoryFileSystemImp {
public:
  std::vector<std::string> cfs_astrReads;
  CCountingFileSystem() : CMemoryFileSystemImp("Temp/TextureQueue/") { filRegisterFileSystem(this); }
  ~CCountingFileSystem() override { filUnregisterFileSystem(this); }
  BOOL Open_t(CExceptionContext &ec, const char *strName, const char *strMode, CStreamImp *&pimp) override {
    if (strCompareNoCase(strMode, "r") == 0) cfs_astrReads.push_back(strName);
    return CMemoryFileSystemImp::Open_t(ec, strName, strMode, pimp);
  }
  void Write(const char *strName, SLONG slSize) {
    const std::string str((size_t)slSize, 'x');
    CExceptionContext ec;
    CStream strm;
    strm.Open_t(ec, strName, "wO");
    strm.Write_t(ec, str.data(), slSize);
    strm.Finish_t(ec);
    ASSERT_FALSE(ec.HasException()) << ec.GetText();
  }
  BOOL IsInUse(const char *strName) { return Find(strName)->mf_bInUse; }
};

TEST_F(TextureReload, TwoTexturesOfOneFileAreReadWithOneOpenInOffsetOrder) {
  CCountingFileSystem cfs;
  cfs.Write("Temp/TextureQueue/Shared.tex", 300);
  cfs.Write("Temp/TextureQueue/Other.tex", 100);
  std::vector<SReloadProbeCall> arpc;
  CReloadProbeTexture txLate("Late", "Temp/TextureQueue/Shared.tex", 200, &arpc);
  CReloadProbeTexture txOther("Other", "Temp/TextureQueue/Other.tex", 20, &arpc);
  CReloadProbeTexture txEarly("Early", "Temp/TextureQueue/Shared.tex", 40, &arpc);
  EXPECT_GE(texReloadQueued(FALSE), 3);
  std::vector<std::string> astrOrder;
  for (const SReloadProbeCall &rpc : arpc) astrOrder.push_back(rpc.rpc_strTexture);
  EXPECT_EQ(astrOrder, (std::vector<std::string>{"Other", "Early", "Late"}));
  EXPECT_EQ(cfs.cfs_astrReads,
            (std::vector<std::string>{"Temp/TextureQueue/Other.tex", "Temp/TextureQueue/Shared.tex"}));
  EXPECT_FALSE(cfs.IsInUse("Temp/TextureQueue/Shared.tex"));
}

TEST_F(TextureReload, AFailingJobEndsAloneAndTheQueueIsEmptiedAndTheStreamClosed) {
  CCountingFileSystem cfs;
  cfs.Write("Temp/TextureQueue/Short.tex", 64);
  const BOOL bAutoUploading = tex_bAutoUploading;
  for (const BOOL bUpload : {TRUE, FALSE}) {
    SCOPED_TRACE(bUpload);
    tex_bAutoUploading = bUpload;
    cfs.cfs_astrReads.clear();
    // The read past the file's end fails; the job before it and the one of
    // the missing file go on as they would.
    CReloadProbeTexture txGood("Good", "Temp/TextureQueue/Short.tex", 8);
    CReloadProbeTexture txPastEnd("PastEnd", "Temp/TextureQueue/Short.tex", 60);
    CReloadProbeTexture txMissing("Missing", "Temp/TextureQueue/Absent.tex", 0);
    EXPECT_GE(texReloadQueued(FALSE), 3);
    EXPECT_EQ(texGetReloadRequestCount(), 0);
    EXPECT_FALSE(cfs.IsInUse("Temp/TextureQueue/Short.tex"));
    EXPECT_EQ(cfs.cfs_astrReads.size(), 2u);
    EXPECT_EQ(txGood.rpt_ctUploads, bUpload ? 1 : 0);
    EXPECT_EQ(txPastEnd.rpt_ctUploads, 0);
    EXPECT_EQ(txMissing.rpt_ctUploads, 0);
  }
  tex_bAutoUploading = bAutoUploading;
}

TEST_F(TextureReload, QueuedRequestsAreKeptOnceAndForgottenWithTheirTexture) {
  {
    CReloadProbeTexture tx("T", "Content/Tex/X.tex", 8);
    tx.LoadContent(TRUE);
    tx.tx_slContentOffset = 16;
    tx.LoadContent(TRUE);
    EXPECT_EQ(texGetReloadRequestCount(), 1);
  }
  EXPECT_EQ(texGetReloadRequestCount(), 0);
  // The whole reload reports what it did.
  CLogLines ll(LL_LOG);
  texReloadAllTextures();
  EXPECT_TRUE(ll.HasSubstring(" textures reloaded in "));
  EXPECT_TRUE(ll.HasSubstring(" seconds\n"));
  gfxTextureReloadRequired();
  EXPECT_TRUE(gfx_bRequiredTextureReload);
  gfx_bRequiredTextureReload = FALSE;
}

TEST(TextureReport, CountsDeviceTexturesBySizeTypeAndFormat) {
  CCurrentDevice cd;
  std::list<CReloadProbeTexture> atx;
  auto Probe = [&atx](PIX pixW, PIX pixH, GfxColorFormat gcf, BOOL bMips, ULONG ulFlags) {
    CReloadProbeTexture *ptx = &atx.emplace_back("R", "", -1);
    ptx->rpt_pixDeviceWidth = pixW;
    ptx->rpt_pixDeviceHeight = pixH;
    ptx->rpt_gcf = gcf;
    ptx->rpt_bDeviceMipmaps = bMips;
    ptx->tx_ulFlags = ulFlags;
    return ptx;
  };
  CReloadProbeTexture *ptxWide = Probe(768, 256, GFX_RGBA8, FALSE, 0);
  Probe(512, 256, GFX_RGBA8, TRUE, TXF_MIPMAPS | TXF_NORMAP);
  Probe(1024, 1024, GFX_RGBc, TRUE, TXF_MIPMAPS | TXF_LIGHTMAP);
  Probe(2048, 0, GFX_L8, FALSE, TXF_CUBEMAP);
  CReloadProbeTexture *ptxAtlas = Probe(64, 64, GFX_RGBA8, FALSE, 0);
  ptxAtlas->rpt_bInAtlas = TRUE;
  // A handle whose device texture is gone counts as present, not measured.
  Probe(0, 0, GFX_RGBA8, FALSE, 0)->rpt_iGfxTexture = 9999;

  CLogLines ll(LL_INFO);
  texReportStatistics();
  // Textures never drawn before got their device textures from the report.
  EXPECT_NE(ptxWide->rpt_iGfxTexture, 0);
  EXPECT_EQ(ptxAtlas->rpt_iGfxTexture, 0);
  EXPECT_TRUE(ll.Has("Textures report...\n"));
  EXPECT_TRUE(ll.Has("(by size)\n"));
  EXPECT_TRUE(ll.HasPrefix("  <=256x256:    1 ( 25.0%)"));
  EXPECT_TRUE(ll.HasPrefix("    512x512:    1 ( 25.0%)"));
  EXPECT_TRUE(ll.HasPrefix("  1024x1024:    1 ( 25.0%)"));
  EXPECT_TRUE(ll.HasPrefix(">=2048x2048:    1 ( 25.0%)"));
  EXPECT_TRUE(ll.HasPrefix("        2D:    3 ( 75.0%)"));
  EXPECT_TRUE(ll.HasPrefix("   CubeMap:    1 ( 25.0%)"));
  EXPECT_TRUE(ll.HasPrefix("  NoMipMap:    2 ( 50.0%)"));
  EXPECT_TRUE(ll.HasPrefix("  ColorMap:    2 ( 50.0%)"));
  EXPECT_TRUE(ll.HasPrefix(" NormalMap:    1 ( 25.0%)"));
  EXPECT_TRUE(ll.HasPrefix("  LightMap:    1 ( 25.0%)"));
  // The 2048 cube of 8-bit texels: 24 MB of the 26.08 MB measured.
  EXPECT_TRUE(ll.Has(">=2048x2048:    1 ( 25.0%) ( 24.0 MB ( 92.0%),  24.0 Mpix)\n"));
  EXPECT_TRUE(ll.Has("   32bit color trans:    2 ( 50.00%) (  1.42 MB (  5.43%))\n"));
  EXPECT_TRUE(ll.Has("     64bit color HDR:    0 (  0.00%) (  0.00 MB (  0.00%))\n"));
  EXPECT_TRUE(ll.Has("\n"));
}

TEST(TextureReport, NothingMeasuredPrintsZeroShares) {
  CCurrentDevice cd;
  CLogLines ll(LL_INFO);
  texReportStatistics();
  EXPECT_TRUE(ll.Has("   4bit compr opaque:    0 (  0.00%) (  0.00 MB (  0.00%))\n"));
}

TEST(TexturePretouch, DrawsEachUploadedTextureOnceThenSwitchesOff) {
  CCurrentDevice cd;
  CReloadProbeTexture txA("A", "", -1), txB("B", "", -1);
  txA.rpt_pixDeviceWidth = txA.rpt_pixDeviceHeight = 16;
  txB.rpt_pixDeviceWidth = txB.rpt_pixDeviceHeight = 16;
  // Nothing is listed while pretouching is off.
  texAddToPretouchList(&txA);
  gfx_bTexturePretouching = TRUE;
  texAddToPretouchList(&txA);
  texAddToPretouchList(&txA);
  texAddToPretouchList(&txB);
  {
    // A texture that goes away leaves the list.
    CReloadProbeTexture txGone("G", "", -1);
    texAddToPretouchList(&txGone);
  }
  CLogLines ll(LL_INFO);
  texPretouchTextures(Box2l(0, 0, 64, 32));
  EXPECT_FALSE(gfx_bTexturePretouching);
  EXPECT_EQ(cd->rd_ardDraws.size(), 2u);
  EXPECT_TRUE(ll.Has("Pretouched 2 textures.\n"));
  // One shot: the next frame draws nothing.
  texPretouchTextures(Box2l(0, 0, 64, 32));
  EXPECT_EQ(cd->rd_ardDraws.size(), 2u);
  // A texture uploaded while the switch is on is drawn at the next frame.
  gfx_bTexturePretouching = TRUE;
  Ptr<CStaticTexture> ptxUploaded = texCreateDefaultTexture();
  EXPECT_TRUE(ptxUploaded->Upload());
  texPretouchTextures(Box2l(0, 0, 64, 32));
  EXPECT_EQ(cd->rd_ardDraws.size(), 3u);
  EXPECT_TRUE(ll.Has("Pretouched 1 textures.\n"));
}

}  // namespace
