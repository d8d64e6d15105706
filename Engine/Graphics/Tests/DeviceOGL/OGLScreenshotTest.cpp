// Screenshots on the GL device: one file per frame's request, the format
// setting, pictures of the HDR buffer in Radiance and OpenEXR files, and
// failures that leave no request behind.
#include "Engine/Graphics/Tests/DeviceOGL/OGLTestDevice.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Memory/Memory.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Core/System/OutputOnceEnvironment.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Files/Tests/FileTestRoot.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include "Engine/Graphics/Tests/GfxTestScene.h"
#include "Engine/Graphics/Texture/ImageFiles/ExrFiles.h"
#include "Engine/Graphics/Texture/ImageFiles/HdrFiles.h"
#include "Engine/Graphics/Texture/ImageFiles/Screenshot.h"
#include "Engine/Graphics/Texture/Pixels/TextureRGBE.h"
#include "Engine/Graphics/WindowVariables.h"
#include "Engine/Input/MainWindow.h"
#include "Engine/Rendering/HDRBuffer.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

namespace {

// Asks for screenshots through the request flag, lets a frame's end serve it, and then looks at
// the files under a test root, the log and the flag. Format 0 writes a TGA file of the window, 1 a
// Radiance file and 2 an OpenEXR file; the last two need an HDR buffer, which LendHDRBuffer
// supplies from a canvas of the test's own. SetUp draws the scene and clears any old request, and
// TearDown takes the lent buffer back and restores the format setting.
class OGLScreenshot : public testing::Test {
protected:
  CFileTestRoot os_ftr;
  CRenderCanvas *os_prcHDR = nullptr;
  INDEX os_iFormatWas = 0;

  void SetUp() override {
    std::string strWhy;
    if (!COGLTestEnvironment::Start(strWhy)) GTEST_SKIP() << strWhy;
    ASSERT_NE(gfx_pwcMainCanvas, nullptr);
    gfxTestDrawScene(gfx_pwcMainCanvas->cv_pdpDrawPort);
    os_iFormatWas = gfx_iScreenShotFormat;
    gfx_bScreenShotRequested = FALSE;
  }
  void TearDown() override {
    // The lent draw port is withdrawn before its canvas is deleted, so that the renderer is not
    // left with a draw port of a canvas that is gone.
    renSetHDRBufferDrawPortForTests(nullptr);
    if (os_prcHDR != nullptr) gfx_pGfxDevice->DeleteCanvas(os_prcHDR);
    gfx_iScreenShotFormat = os_iFormatWas;
    gfx_bScreenShotRequested = FALSE;
  }
  // A float canvas with the scene drawn, lent as the HDR buffer.
  void LendHDRBuffer(void) {
    os_prcHDR = gfx_pGfxDevice->CreateRenderCanvas(GFX_TEST_SCENE_WIDTH, GFX_TEST_SCENE_HEIGHT, FALSE, GFX_RGBA16F,
                                                   GFX_DMAIN, 1);
    ASSERT_NE(os_prcHDR, nullptr);
    gfxTestDrawScene(os_prcHDR->cv_pdpDrawPort);
    renSetHDRBufferDrawPortForTests(os_prcHDR->cv_pdpDrawPort);
  }
  std::vector<std::string> ShotFiles(void) {
    std::vector<std::string> astr;
    const std::string strFolder = os_ftr.Path("Temp/ScreenShots");
    // The folder need not exist before the first picture is written, and iterating over a missing
    // one would throw, so it counts as no files.
    if (!std::filesystem::exists(strFolder)) return astr;
    for (const auto &entry : std::filesystem::directory_iterator(strFolder)) astr.push_back(entry.path().filename());
    // A directory is listed in no particular order; sorting lets the tests compare whole lists.
    std::sort(astr.begin(), astr.end());
    return astr;
  }
  // The main loop's step for one frame.
  void EndFrame(void) { gfxTakeRequestedScreenshot(gfx_pwcMainCanvas->cv_pdpDrawPort); }
};

TEST_F(OGLScreenshot, TwoRequestsInOneFrameWriteOneFile) {
  gfx_iScreenShotFormat = 0;
  gfuTakeScreenShot();
  gfuTakeScreenShot();
  EndFrame();
  // The request was used up by the first call, so this one must add nothing. A second picture
  // would show as another name in the list.
  EndFrame();
  EXPECT_EQ(ShotFiles(), std::vector<std::string>{"SShot_0000.tga"});
  EXPECT_FALSE(gfx_bScreenShotRequested);
}

TEST_F(OGLScreenshot, TheFormatSettingIsKeptInRange) {
  LendHDRBuffer();
  // Values out of range go to the nearest end and the setting itself is corrected: 7 becomes 2 and
  // gives an EXR file, -1 becomes 0 and gives a TGA file. Each case has its own extension, so each
  // expects number 0000.
  struct { INDEX iSet, iStored; const char *strFile; } atc[] = {
    {7, 2, "SShot_0000.exr"},
    {-1, 0, "SShot_0000.tga"},
    {1, 1, "SShot_0000.hdr"},
  };
  for (const auto &tc : atc) {
    gfx_iScreenShotFormat = tc.iSet;
    gfuTakeScreenShot();
    EndFrame();
    EXPECT_EQ(gfx_iScreenShotFormat, tc.iStored);
    EXPECT_TRUE(os_ftr.Exists(std::string("Temp/ScreenShots/") + tc.strFile)) << tc.iSet;
  }
}

TEST_F(OGLScreenshot, HDRFormatsWithoutTheBufferWriteNothing) {
  // The warning is a once-only report.
  svcStartConsole();
  CLogLines ll(LL_WARNING);
  for (INDEX iFormat : {1, 2}) {
    gfx_iScreenShotFormat = iFormat;
    gfuTakeScreenShot();
    EndFrame();
    // A request that could not be met is dropped all the same, or it would come up again in each
    // following frame.
    EXPECT_FALSE(gfx_bScreenShotRequested);
  }
  EXPECT_TRUE(ShotFiles().empty());
  // Two attempts were made, one for each HDR format, but the warning is expected once.
  EXPECT_EQ(ll.Lines(), std::vector<std::string>{"Cannot take HDR screenshot because HDR rendering buffer is missing.\n"});
  svcStopConsole();
}

TEST_F(OGLScreenshot, AFileThatCannotBeWrittenLeavesNoRequest) {
  // A folder stands where the file should go (permissions do not stop root).
  std::filesystem::create_directories(os_ftr.Path("Blocked.exr"));
  // With the buffer lent, the missing-buffer warning is ruled out and the failure can only come
  // from the file.
  LendHDRBuffer();
  CLogLines ll(LL_WARNING);
  gfuTakeScreenShot();
  // Called directly with format 2 and a file name while a request is pending; the failed call must
  // clear that request as well.
  gfxTakeScreenshot(gfx_pwcMainCanvas->cv_pdpDrawPort, 2, "Blocked.exr");
  EXPECT_FALSE(gfx_bScreenShotRequested);
  ASSERT_EQ(ll.Lines().size(), 1u);
  // Searching backwards from position 0 can match only at the start, so this tests the prefix and
  // leaves the reason after it open.
  EXPECT_EQ(ll.Lines()[0].rfind("Cannot save screenshot: ", 0), 0u) << ll.Lines()[0];
  // Nothing is tried again in the next frame.
  EndFrame();
  EXPECT_TRUE(ShotFiles().empty());
}

TEST_F(OGLScreenshot, HDRScreenshotsHoldTheBuffer) {
  LendHDRBuffer();
  const PIX pixW = GFX_TEST_SCENE_WIDTH, pixH = GFX_TEST_SCENE_HEIGHT;
  PIX pixGrabW = 0, pixGrabH = 0;
  UWORD *puwHalves = (UWORD *)gfx_pGfxDevice->GrabDrawPort(os_prcHDR->cv_pdpDrawPort, pixGrabW, pixGrabH, FALSE);
  ASSERT_NE(puwHalves, nullptr);
  std::vector<ULONG> aulExpected;
  for (PIX i = 0; i < pixW * pixH; i++) {
    // The canvas is RGBA16F, four halves to a pixel, so pixel 10 starts at half 40. The fourth,
    // alpha, is not used.
    const UWORD *puw = puwHalves + (size_t)i * 4;
    // Encoded as RGBE because the file loaders below return their pixels in that form too.
    aulExpected.push_back(gfxEncodeRGBE8(texHalfToFloat(puw[0]), texHalfToFloat(puw[1]), texHalfToFloat(puw[2])));
  }
  memFree(puwHalves);
  // The scene's clear colour is in the buffer.
  FLOAT afClear[3];
  gfxDecodeRGBE8(aulExpected.back(), afClear[0], afClear[1], afClear[2]);
  // The last pixel lies outside the drawn shapes and keeps the clear colour, whose blue is 0x40 /
  // 255, about 0.251. The tolerance allows for the rounding of the encoding.
  EXPECT_NEAR(afClear[2], 0x40 / 255.0f, 0.01f);

  CLogLines ll;
  for (INDEX iFormat : {2, 1}) {
    gfx_iScreenShotFormat = iFormat;
    gfuTakeScreenShot();
    EndFrame();
    const std::string strName = iFormat == 2 ? "Temp/ScreenShots/SShot_0000.exr" : "Temp/ScreenShots/SShot_0000.hdr";
    // The size is spelled out here, so this text has to change together with the scene's width and
    // height.
    EXPECT_TRUE(ll.Has("Screenshot taken (" + strName + ", 64 x 64)\n"));
    const std::string strBytes = os_ftr.Read(strName);
    CExceptionContext ec;
    CStream strm;
    strm.CreateMemoryStream_t(ec, strBytes.data(), (SLONG)strBytes.size());
    PIX pixReadW = 0, pixReadH = 0;
    ULONG *pul = iFormat == 2 ? texLoadEXR(ec, strm, pixReadW, pixReadH) : texLoadHDR(ec, strm, pixReadW, pixReadH);
    ASSERT_NE(pul, nullptr) << ec.GetText();
    EXPECT_EQ(pixReadW, pixW);
    EXPECT_EQ(pixReadH, pixH);
    INDEX ctFar = 0;
    for (PIX i = 0; i < pixW * pixH; i++) {
      if (iFormat == 2) {
        // For OpenEXR each pixel must encode to exactly the same RGBE value as the grabbed buffer,
        // with no tolerance.
        ctFar += pul[i] != aulExpected[i];
        continue;
      }
      // A Radiance file keeps the picture to its own precision.
      FLOAT afRead[3], afWanted[3];
      gfxDecodeRGBE8(pul[i], afRead[0], afRead[1], afRead[2]);
      gfxDecodeRGBE8(aulExpected[i], afWanted[0], afWanted[1], afWanted[2]);
      // Counted per channel, so one pixel can add up to three. Against a wanted 0.25, a channel
      // read as 0.26 passes and one read as 0.27 counts as far.
      for (INDEX c = 0; c < 3; c++) ctFar += std::fabs(afRead[c] - afWanted[c]) > 0.012f;
    }
    EXPECT_EQ(ctFar, 0) << iFormat;
    memFree(pul);
  }
}

}  // namespace
