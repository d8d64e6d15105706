// Device start-up and selection, the device report and the display modes of
// the main window.
#include "Engine/Graphics/Startup/GfxStartup.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Tests/DeathTestChild.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Graphics/Device/GfxDeviceGlobals.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/WindowVariables.h"
#include "Engine/Input/MainWindow.h"
#include "Engine/Input/WindowSystem/WindowSystem.h"
#include "Engine/Input/WindowSystem/WindowSystemRegistry.h"
#include "Engine/Input/WindowSystem/WindowlessImp.h"
#include <gtest/gtest.h>
#include <cstdlib>
#include <string>

namespace {

// Every test starts from the dummy device. The API is shut down before the dummy is stopped,
// because that shutdown makes the dummy the current device again.
class GfxStartup : public testing::Test {
protected:
  void SetUp() override { gfxStartDummyDevice(); }
  void TearDown() override {
    gfxShutdownAPI();
    gfxStopDummyDevice();
  }
};

TEST_F(GfxStartup, RequestingAnAPIThatIsNotLinkedInFails) {
  // A display (or a driver named explicitly) lets the start-up choose the API.
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  wnd_bWindowlessMode = FALSE;
  for (INDEX iAPI : {GFX_API_D3D, GFX_API_OGL}) {
    // Each API gets its own context. As the check below on "first" shows, a context that already
    // holds an exception keeps it, so a shared one would hide the second failure.
    CExceptionContext ec;
    gfxStartup(ec, 0, 0, iAPI, 0);
    ASSERT_TRUE(ec.HasException()) << iAPI;
    const std::string strText = ec.GetText();
    // rfind with position 0 can match nowhere but at the start, so this tests for a prefix.
    EXPECT_EQ(strText.rfind("GfxAPI error: ", 0), 0u) << strText;
    // A failed start-up leaves the dummy in place and no API selected, so the program can go on or
    // try another one.
    EXPECT_EQ(gfx_pGfxDevice, gfx_pDummyDevice);
    EXPECT_EQ(gfx_gaCurrentAPI, GFX_API_NULL);
    if (iAPI == GFX_API_D3D) { EXPECT_NE(strText.find("Bin/GfxD3D.module"), std::string::npos) << strText; }
  }
  // An exception already in the caller's context is kept.
  CExceptionContext ec;
  ec.SetErrorF("first");
  gfxStartup(ec, 0, 0, GFX_API_D3D, 0);
  EXPECT_STREQ(ec.GetText(), "first");
  // The environment belongs to the whole process, so the driver choice is taken back for the tests
  // that follow.
  unsetenv("SDL_VIDEODRIVER");
}

TEST_F(GfxStartup, WindowlessAndAPIZeroKeepTheDummy) {
  // Windowless mode wins over the requested API. The same request for D3D that fails in the test
  // above passes here without an exception.
  wnd_bWindowlessMode = TRUE;
  CExceptionContext ec;
  gfxStartup(ec, 0, 0, GFX_API_D3D, 0);
  EXPECT_FALSE(ec.HasException());
  EXPECT_EQ(gfx_pGfxDevice, gfx_pDummyDevice);
  EXPECT_EQ(gfx_aiDefaultTextures[GFX_TEX_DEFAULT], 0);
  wnd_bWindowlessMode = FALSE;
}

TEST_F(GfxStartup, InfoOnTheDummyDevice) {
  CLogLines ll;
  gfxInfo();
  const std::vector<std::string> astr = ll.Lines();
  ASSERT_EQ(astr.size(), 3u);
  EXPECT_EQ(astr[0], "\n");
  EXPECT_EQ(astr[1], "Using dummy GfxDevice.\n");
  EXPECT_EQ(astr[2], "\n");
  CLogLines llShort;
  // The short form has nothing to say about the dummy device, so not even the blank lines are
  // logged. The switch is global and goes back to FALSE directly after the call.
  gfx_bShortReport = TRUE;
  gfxGetInfoText();
  gfx_bShortReport = FALSE;
  EXPECT_TRUE(llShort.Lines().empty());
}

TEST(GfxReport, VideoMemoryAndVendors) {
  // Sizes go to the nearest multiple of 16, and a half goes up: 500 / 16 = 31.25 gives 31 * 16 =
  // 496, while 504 / 16 = 31.5 gives 32 * 16 = 512.
  EXPECT_EQ(gfxRoundVideoMemory(500), 496u);
  EXPECT_EQ(gfxRoundVideoMemory(504), 512u);
  EXPECT_STREQ(gfxGetVendorName(0x121A), "3DFX");
  EXPECT_STREQ(gfxGetVendorName(0x104A), "STMicro");
  EXPECT_STREQ(gfxGetVendorName(0x10DE), "nVidia");
  EXPECT_STREQ(gfxGetVendorName(0x1234), "unknown");
}

TEST(GfxSphere, IcosahedronSplitTwice) {
  FLOAT afVertices[GFX_SPHERE_VERTICES * 3];
  UWORD auwIndices[GFX_SPHERE_INDICES];
  gfxBuildSphere(afVertices, auwIndices);
  INDEX actNeighbours[GFX_SPHERE_VERTICES] = {};
  for (INDEX i = 0; i < GFX_SPHERE_INDICES; i++) {
    ASSERT_LT(auwIndices[i], GFX_SPHERE_VERTICES);
    // Every index stands for one triangle corner, so a vertex's total is the number of triangles
    // that meet there.
    actNeighbours[auwIndices[i]]++;
  }
  INDEX ctFive = 0, ctSix = 0;
  for (INDEX c : actNeighbours) {
    ctFive += c == 5;
    ctSix += c == 6;
  }
  // The 12 corners of the icosahedron keep five triangles each, and every vertex added by
  // splitting has six. 12 * 5 + 150 * 6 = 960 indices, which are the 20 * 4 * 4 = 320 triangles.
  // Vertices stored twice along an edge would spoil both counts.
  EXPECT_EQ(ctFive, 12);
  EXPECT_EQ(ctSix, 150);
  // Outward normals: (B - A) x (C - A) points away from the centre.
  for (INDEX i = 0; i < GFX_SPHERE_INDICES; i += 3) {
    const FLOAT *a = &afVertices[auwIndices[i] * 3], *b = &afVertices[auwIndices[i + 1] * 3], *c = &afVertices[auwIndices[i + 2] * 3];
    const Vector3f vA(a[0], a[1], a[2]), vB(b[0], b[1], b[2]), vC(c[0], c[1], c[2]);
    // The sphere is centred on the origin, so corner A is itself the outward direction. A negative
    // product would mean the triangle is wound the other way and would be culled as a back face.
    ASSERT_GT(Dot(Cross(vB - vA, vC - vA), vA), 0.0f) << i;
  }
}

TEST(DisplayModes, Candidates) {
  const SDisplayModeCandidate dmc = appFallbackWindowMode(1920, 1080);
  // Nine tenths of the desktop would be 1728 x 972; the size expected is one less each way, so the
  // window stays inside the desktop.
  EXPECT_EQ(dmc.dmc_iWidth, 1727);
  EXPECT_EQ(dmc.dmc_iHeight, 971);
  EXPECT_FALSE(dmc.dmc_bFullScreen);
  CStaticStackArray<SDisplayModeCandidate> admc;
  const BOOL bFull = gfx_bFullScreen;
  gfx_bFullScreen = TRUE;
  appBuildDisplayModeCandidates(admc);
  EXPECT_LE(admc.Count(), 6);
  EXPECT_GE(admc.Count(), 5);
  // However many full-screen attempts come first, the list ends with two windowed ones, the last
  // of them 640 wide. A display that refuses full screen thus still gets a window.
  EXPECT_FALSE(admc[admc.Count() - 1].dmc_bFullScreen);
  EXPECT_FALSE(admc[admc.Count() - 2].dmc_bFullScreen);
  EXPECT_EQ(admc[admc.Count() - 1].dmc_iWidth, 640);
  gfx_bFullScreen = FALSE;
  appBuildDisplayModeCandidates(admc);
  // The same array is used a second time and holds 4 entries, not the old ones plus 4: the builder
  // replaces what was there.
  EXPECT_EQ(admc.Count(), 4);
  EXPECT_EQ(admc[0].dmc_iWidth, gfx_pixWinWidth);
  gfx_bFullScreen = bFull;
}

// Runs in the child process of the death test below. Without a window system no candidate can
// succeed, so the call goes through the whole list and ends in the fatal error.
void FailEveryCandidate(void) {
  PrepareDeathTestChild();
  wnd_pWindowSystem = nullptr;
  appCreateMainWindow();
}

TEST(DisplayModes, EveryCandidateFailingIsFatal) {
  // The child must leave with code 1 and print the message on its error output. The parent process
  // keeps its window system, because the pointer is cleared in the child.
  EXPECT_EXIT(FailEveryCandidate(), testing::ExitedWithCode(1), "Fatal error: Cannot set display mode.");
}

TEST(DisplayModes, WindowlessStartUpSucceeds) {
  gfxStartDummyDevice();
  CStdWndSystem sws;
  // This implementation stands in for a real display, so the test runs on machines without one.
  sws.sws_pwsi = new CWinSysImp_NULL;
  IWindowSystem *pwsBefore = wnd_pWindowSystem;
  wnd_pWindowSystem = &sws;
  wnd_bWindowlessMode = TRUE;
  // 59 is a value that start-up has to overwrite; the 0 checked below shows that the refresh rate
  // was reset.
  gfx_iRefreshRate = 59;
  CLogLines ll;
  EXPECT_TRUE(appCreateMainWindow());
  EXPECT_EQ(gfx_iRefreshRate, 0);
  EXPECT_TRUE(ll.HasPrefix("Trying to set display mode "));
  EXPECT_NE(sws.GetMainWindow(), nullptr);
  EXPECT_EQ(gfx_pGfxDevice, gfx_pDummyDevice);
  // A windowless start still makes a main window object, but no canvas to draw into, so code that
  // uses the main canvas must be ready for null.
  EXPECT_EQ(gfx_pwcMainCanvas, nullptr);
  // The window is closed while the global pointer still names the local window system. Afterwards
  // the earlier system is put back, before the local one is destroyed.
  gfxShutdownWindow();
  EXPECT_EQ(sws.GetMainWindow(), nullptr);
  wnd_bWindowlessMode = FALSE;
  wnd_pWindowSystem = pwsBefore;
  gfxStopDummyDevice();
}

}  // namespace

#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Declare/DeclareGlobal.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Reflection/Types/TypeRegistry.h"

TEST(GfxDeclarations, EnumerationsAndVariables) {
  // Built-in types are declared before the engine's blocks, whose declarations build on them.
  mdDeclareBuiltinTypes();
  mdDeclareModuleBlocks("Engine");
  for (const char *strType : {"GfxAPI", "GfxColorFormat", "GfxTexFilter", "GfuBlendType", "GfuSimpleShader",
                              "CVertexBuffer", "CVertexBufferUploadTask", "DecalGeometryStream", "CDecalConfig",
                              "CDecalGeometry", "CDecalBuildData", "CDecalTypeBatch", "CDecalHolder"}) {
    EXPECT_NE(mdFindDataTypeByName(strType), nullptr) << strType;
  }
  for (const char *strGlobal :
       {"gfx_iAPI", "gfx_iFinish", "tex_iFiltering", "gfxInfo", "gfxMemoryInfo", "gfx_pixResWidth",
        "dcl_ctMaxNewTrianglesPerFrame", "dcl_bAllowRendering", "dcl_bAutoRemoveCounterLimitedDecals",
        "dcl_bAutoRemoveGeometryLimitedDecals", "dcl_bAutoRemoveTimeLimitedDecals", "dcl_ctMaxTrianglesPerGroup",
        "dcl_iDynamicUpdateLevel", "mdl_bHardwareSkinning", "gfx_iProgressBarColor", "sys_strGPUName",
        "sys_iGPUVendorID", "sys_iGPUDeviceID"}) {
    // The list mixes variables with functions such as gfxInfo; both are found through the same
    // lookup by name.
    EXPECT_NE(mdFindGlobal(strGlobal), nullptr) << strGlobal;
  }
}

#include "Engine/Graphics/Startup/RenderingStatistics.h"

TEST(RenderingStatistics, SizeClassesAndThePanelSwitch) {
  EXPECT_EQ(gfxDrawCallSizeClass(1, 3), 0);
  // The boundary belongs to the lower class: 10 is still class 0 and 11 is the first of class 1. A
  // count of 0 also falls into class 0 and not below it.
  EXPECT_EQ(gfxDrawCallSizeClass(10, 3), 0);
  EXPECT_EQ(gfxDrawCallSizeClass(11, 3), 1);
  EXPECT_EQ(gfxDrawCallSizeClass(100, 3), 4);
  EXPECT_EQ(gfxDrawCallSizeClass(1000, 3), 6);
  EXPECT_EQ(gfxDrawCallSizeClass(0, 3), 0);
  // With the panel switched off, neither counting a draw call nor drawing the statistics may leave
  // any text.
  prf_bShowFPSGraph = 0;
  gfxCountDrawCall(100, 3, 300);
  gfxDrawRenderingStatistics(100, 100);
  EXPECT_TRUE(gfxGetRenderingStatisticsText().IsEmpty());
}

#include "Engine/Graphics/Tests/RecordingDevice.h"
#include "Engine/Graphics/Buffers/VertexBuffer.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Core/Threads/ThreadRegistry.h"

TEST(GfxShutdown, APIShutdownFreesEverythingAndFallsBackToTheDummy) {
  thrRegisterMainThread();
  gfxStartDummyDevice();
  gfxResetTables();
  CRecordingDevice *prd = new CRecordingDevice;
  // The device is put on the list because shutdown works through it; the count of 0 at the end
  // shows that it was taken off again.
  gfxAddDeviceToList(prd);
  CExceptionContext ec;
  PIX w = 0, h = 0;
  prd->Initialize(ec, w, h, 0);
  gfx_pGfxDevice = prd;
  const INDEX iTexture = prd->CreateTexture(4, 4, 1, FALSE, GFX_RGBA8);
  CVertexBuffer vb;
  const UBYTE aub[4] = {1, 2, 3, 4};
  vb.SetData(GFX_STATIC, 4, GFX_UNDEFINED, aub);
  // A buffer filled while a device is current goes straight to that device, which is what gives
  // shutdown something to bring back.
  EXPECT_NE(vb.vb_iBuffer, 0);
  EXPECT_EQ(gfxGetDeviceCount(), 1);
  mdDeclareBuiltinTypes();
  mdDeclareModuleBlocks("Core");
  mdDeclareModuleBlocks("Engine");
  Ptr<CStaticTexture> ptx = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
  ptx->Initialize(4, 4, TXF_RGBA8, TXF_RESIDENT);
  const ULONG aulPixels[16] = {};
  ptx->SetContent((const UBYTE *)aulPixels, FALSE);
  // The texture gets its device handle here. Shutdown has to find this object and clear the
  // handle, or it would later name an unrelated texture of the next device.
  ptx->Upload();
  EXPECT_NE(ptx->tx_iGfxTexture, 0);
  gfxShutdownAPI();
  // The texture table went with the device: no texture keeps a handle into it.
  EXPECT_EQ(ptx->tx_iGfxTexture, 0);
  EXPECT_EQ(gfx_pGfxDevice, gfx_pDummyDevice);
  EXPECT_EQ(gfx_gaCurrentAPI, GFX_API_NULL);
  EXPECT_EQ(gfxGetDeviceCount(), 0);
  EXPECT_EQ(gfxGetTexture(iTexture), nullptr);
  // The vertex buffer went back into memory, ready for the next start.
  EXPECT_EQ(vb.vb_iBuffer, 0);
  // All four bytes are back in the buffer's own memory, so it can be uploaded again without its
  // creator.
  EXPECT_EQ(vb.vb_aubContent.Count(), 4);
  // As many free records as records altogether means that no device buffer was left behind.
  EXPECT_EQ(gfx_agbBuffers.FreeCount(), gfx_agbBuffers.Count());
  gfxStopDummyDevice();
}

TEST(GfxCanvases, WindowCanvasResizeAndTheFullScreenCanvas) {
  CCurrentDevice cd;
  CWindowCanvas *pwc = new CWindowCanvas(&cd.cd_rd, new SCanvasSurface, 100, 50);
  // The canvas's draw port is made current so that its deletion at the end can be seen to clear
  // the device's pointer as well.
  cd->SetDrawPort(pwc->cv_pdpDrawPort, 0);
  // Without a window the client size is the canvas's own: nothing to do.
  EXPECT_TRUE(cd->ResizeWindowCanvas(pwc));
  EXPECT_EQ(cd->gd_pdpCurrent, pwc->cv_pdpDrawPort);
  // A null canvas counts as success, so callers need no check of their own.
  EXPECT_TRUE(cd->ResizeWindowCanvas(nullptr));
  // A full-screen device keeps its own window canvas.
  cd->gd_pwcFullScreen = pwc;
  gfx_ulCapabilities |= GFXF_FULLSCREEN;
  EXPECT_EQ(cd->CreateWindowCanvas(nullptr, GFX_DMAIN), pwc);
  // While the full-screen capability is set, the device holds on to its own canvas and this call
  // changes nothing. Once the bit is cleared, the same call deletes the canvas and clears both
  // pointers to it.
  cd->DeleteCanvas(pwc);
  EXPECT_EQ(cd->gd_pwcFullScreen, pwc);
  gfx_ulCapabilities &= ~GFXF_FULLSCREEN;
  cd->DeleteCanvas(pwc);
  EXPECT_EQ(cd->gd_pwcFullScreen, nullptr);
  EXPECT_EQ(cd->gd_pdpCurrent, nullptr);
}

#include "Engine/Graphics/Startup/TextureSettings.h"

TEST(GfxReport, TextureSettingsAreStoredBackClamped) {
  // Sizes become powers of two between 16 and 4096: 3000 turns into 2048, 5 is raised to 16,
  // 100000 is cut to 4096, and a valid 1024 stays as it is.
  EXPECT_EQ(texClampMaxSize(3000), 2048);
  EXPECT_EQ(texClampMaxSize(5), 16);
  EXPECT_EQ(texClampMaxSize(100000), 4096);
  EXPECT_EQ(texClampMaxSize(1024), 1024);
}

TEST(GfxReport, FullReportOfAnAPIDevice) {
  // The flags passed here decide the report's lines. Event queries are not among them, so that
  // line must read "not supported".
  CCurrentDevice cd(GFXF_OCCLUSIONQUERY | GFXF_S3TC | GFXF_CLIPPLANES);
  gfxGetCurrentAdapter().ai_ulVendorID = 0x121A;
  gfx_ulVideoMemoryMB = 500;
  tex_pixMaxSize = 3000;
  CLogLines ll;
  gfxInfo();
  EXPECT_TRUE(ll.Has("Gfx API: OpenGL\n"));
  EXPECT_TRUE(ll.Has("Vendor: 3DFX (0x121A)\n"));
  EXPECT_TRUE(ll.Has("Video memory size: 496 MB\n"));
  EXPECT_TRUE(ll.Has("Texture compression: supported (S3TC)\n"));
  EXPECT_TRUE(ll.Has("Occlusion query: supported\n"));
  EXPECT_TRUE(ll.Has("Event query: not supported\n"));
  EXPECT_TRUE(ll.Has("GPU video memory usage: supported\n"));
  EXPECT_TRUE(ll.Has("GPU (hardware) skinning: enabled\n"));
  // Making the report also corrects the setting itself: the 3000 stored above has become 2048.
  EXPECT_EQ(tex_pixMaxSize, 2048);
  gfxGetCurrentAdapter().ai_ulVendorID = 0;
  gfx_ulVideoMemoryMB = 0;
}

TEST(GfxReport, NamesTheFilteringModeAndCountsCanvasesApart) {
  CCurrentDevice cd;
  const INDEX iFilteringBefore = tex_iFiltering;
  // Each digit stands for one filter, 1 for nearest and 2 for bilinear, so 121 is reported as
  // nearest-bilinear-nearest. Normalising has to follow each change of the setting, also when the
  // old value is put back.
  tex_iFiltering = 121;
  texNormalizeFilterSettings();
  mdl_bHardwareSkinning = FALSE;
  // The canvas brings a texture of its own. The report lists it under canvases, so the
  // uncompressed count below is 1 and not 2.
  CTextureCanvas *ptc = cd->CreateTextureCanvas(16, 16, FALSE, GFX_RGBA8, GFX_DMAIN, 0);
  ASSERT_NE(ptc, nullptr);
  const INDEX iTexture = cd->CreateTexture(8, 8, 1, FALSE, GFX_RGBA8);
  CLogLines ll;
  gfxInfo();
  EXPECT_TRUE(ll.Has("Filtering: nearest-bilinear-nearest (121)\n"));
  EXPECT_TRUE(ll.Has("GPU (hardware) skinning: disabled\n"));
  EXPECT_TRUE(ll.HasPrefix("Canvases: 1 ("));
  EXPECT_TRUE(ll.HasPrefix("Uncompressed: 1 ("));
  EXPECT_TRUE(ll.HasPrefix("Compressed: 0 ("));
  cd->DeleteTexture(iTexture);
  cd->DeleteCanvas(ptc);
  mdl_bHardwareSkinning = TRUE;
  tex_iFiltering = iFilteringBefore;
  texNormalizeFilterSettings();
}

TEST(GfxReport, MemoryReportCountsVertexBuffersByOrigin) {
  CCurrentDevice cd;
  CVertexBuffer vbRuntime;
  // The content is allocated directly, without SetData, so nothing is uploaded. 1048576 bytes are
  // the "(1 MB)" looked for below, which shows that buffers held in memory are counted too.
  vbRuntime.vb_aubContent.New(1048576);
  CLogLines ll;
  gfxMemoryInfo();
  EXPECT_TRUE(ll.HasPrefix("Static vertex buffers: "));
  EXPECT_TRUE(ll.HasSubstring("Dynamic vertex buffers: "));
  EXPECT_TRUE(ll.HasSubstring("(1 MB)"));
  EXPECT_TRUE(ll.HasPrefix("Canvas textures in pool: 0"));
}

TEST(DisplayModes, TheLargestGoodModeBelowTheDesktop) {
  CStaticStackArray<SDisplayMode> adm;
  adm.Push(SDisplayMode{1280, 720, 60, 32});
  adm.Push(SDisplayMode{1600, 900, 49, 32});   // too slow
  adm.Push(SDisplayMode{1680, 1000, 60, 16});  // too few bits
  adm.Push(SDisplayMode{1920, 1080, 60, 32});  // the desktop itself
  adm.Push(SDisplayMode{1440, 810, 0, 32});    // unknown rate counts as good
  adm.Push(SDisplayMode{1620, 720, 60, 32});   // the same area as the one before: the first stays
  // 1440 x 810 and 1620 x 720 both cover 1166400 pixels, more than the 921600 of 1280 x 720, so
  // the answer is index 4, the earlier of the two.
  EXPECT_EQ(appChooseModeBelowDesktop(adm, 1920, 1080), 4);
  // Against a 1280 x 720 desktop, the one good mode of that size is the desktop itself and the
  // others are larger. Nothing remains, and -1 says so.
  EXPECT_EQ(appChooseModeBelowDesktop(adm, 1280, 720), -1);
}

#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Graphics/Startup/PerformanceTest.h"
#include <set>

TEST(GfxPerformanceTest, TheNormalMapWalksItsDirectionsBackwards) {
  // The map draws on the program-wide random generator. A fixed seed makes it the same on every
  // run, and the saved state keeps the test from disturbing other users of the generator.
  const SRandomState rsSaved = mth_rsRandom;
  mthSetRandomSeed(0x7219E535UL, 0x95511559UL);
  CStaticArray<ULONG> aul;
  gfxBuildPerformanceNormalMap(aul);
  mth_rsRandom = rsSaved;
  ASSERT_EQ(aul.Count(), 1024 * 1024);
  // 19 is odd, so 64 texels in a row take every direction once; then again.
  std::set<ULONG> setFirst;
  for (INDEX k = 0; k < 64; k++) {
    setFirst.insert(aul[k]);
    // 64 * 1000 is a whole number of rounds further on, so the same direction must come up again.
    EXPECT_EQ(aul[k], aul[k + 64 * 1000]) << k;
    // Unit vectors leaning at most 0.5 from the z axis, with 1 in the top byte.
    EXPECT_EQ(aul[k] >> 24, 1u);
    EXPECT_GE(aul[k] & 0xFF, 208u);
    EXPECT_LE((aul[k] >> 8) & 0xFF, 128u);
    EXPECT_LE((aul[k] >> 16) & 0xFF, 128u);
  }
  // A set drops duplicates, so 64 entries from 64 texels mean that no direction came twice in the
  // round.
  EXPECT_EQ(setFirst.size(), 64u);
}
