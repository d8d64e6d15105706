// Pictures from the GL device: screenshots of the window's canvas, the
// thumbnails of saved games (the player's view), and what the device tells
// of its adapter.
#include "Engine/Graphics/Tests/DeviceOGL/OGLTestDevice.h"
#include "Platform/Tests/Support/TestXServer.h"
#include "Engine/Base/Memory/Memory.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Core/Startup/MainLoop.h"
#include "Engine/Core/Threads/TaskPoolServices.h"
#include "Engine/Files/GameData/SavedGameWriting.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Files/Tests/FileTestRoot.h"
#include "Engine/Files/Tests/GameData/SavTestUtil.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Engine/Graphics/GraphicsConstants.h"
#include "Engine/Graphics/Texture/ImageFiles/Screenshot.h"
#include "Engine/Graphics/Startup/GfxStartup.h"
#include "Engine/Graphics/Tests/GfxTestScene.h"
#include "Engine/Graphics/Tests/ShaderGroupState.h"
#include "Engine/Input/MainWindow.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

// Stands in for the player's entity, which the picture only asks for.
struct SViewEntityStandIn {
  UBYTE sves_aub[64] = {};
};

class OGLPictures : public testing::Test {
protected:
  CShaderGroupState op_sgs;
  void SetUp() override {
    std::string strWhy;
    if (!COGLTestEnvironment::Start(strWhy)) GTEST_SKIP() << strWhy;
    op_sgs.Save();
    ASSERT_NE(gfx_pwcMainCanvas, nullptr);
    gfxTestDrawScene(gfx_pwcMainCanvas->cv_pdpDrawPort);
  }
  // A restart raises the shader services' group.
  void TearDown() override { op_sgs.Restore(); }
  // The main window's canvas as the device reads it back (0xFFRRGGBB).
  std::vector<ULONG> ReadBackMainCanvas(void) {
    const PIX pixW = gfx_pwcMainCanvas->cv_pixWidth, pixH = gfx_pwcMainCanvas->cv_pixHeight;
    ULONG *pul = (ULONG *)gfx_pGfxDevice->GrabCanvas(gfx_pwcMainCanvas, 0, 0, pixW, pixH, GFX_FACE_NONE, TRUE);
    std::vector<ULONG> aul;
    if (pul == nullptr) return aul;
    for (PIX i = 0; i < pixW * pixH; i++) aul.push_back(pul[i] | 0xFF000000UL);
    memFree(pul);
    return aul;
  }
};

TEST_F(OGLPictures, AScreenshotIsTheCanvasReadBack) {
  CFileTestRoot ftr;
  const std::vector<ULONG> aulCanvas = ReadBackMainCanvas();
  const PIX pixW = gfx_pwcMainCanvas->cv_pixWidth, pixH = gfx_pwcMainCanvas->cv_pixHeight;
  ASSERT_EQ(aulCanvas.size(), (size_t)(pixW * pixH));
  CLogLines ll;
  gfuTakeScreenShot();
  gfxTakeScreenshot(gfx_pwcMainCanvas->cv_pdpDrawPort, 0, nullptr);
  EXPECT_TRUE(ll.Has(std::string("Screenshot taken (Temp/ScreenShots/SShot_0000.tga, ") + std::to_string(pixW) + " x " +
                     std::to_string(pixH) + ")\n"));
  PIX pixShotW = 0, pixShotH = 0;
  std::vector<ULONG> aulShot;
  ASSERT_TRUE(gfxTestReadTGA(ftr.Path("Temp/ScreenShots/SShot_0000.tga"), pixShotW, pixShotH, aulShot));
  EXPECT_EQ(pixShotW, pixW);
  EXPECT_EQ(pixShotH, pixH);
  EXPECT_EQ(aulShot, aulCanvas);
  // The scene is in it: the clear colour and the triangle's red corner.
  EXPECT_EQ(aulShot[(size_t)(pixH - 1) * pixW + pixW - 1], 0xFF203040UL);
  EXPECT_EQ(gfxTestCountDifferentPixels(&aulShot[5 * pixW + 6], &aulCanvas[5 * pixW + 6], 1, 0), 0);
}

// A player whose view is one colour over its draw port.
class CColourViewPuppet : public CPlayerPuppetEntity {
public:
  CEntity *cvp_pen = nullptr;
  CEntity *GetEntity(void) override { return cvp_pen; }
  void RenderViewWithOverlays(void) override {
    gfx_pGfxDevice->Clear(GFX_COLOR_BUFFER, 0, 0, -1, -1, 0xFF40C020UL, 1.0f, 0);
  }
};

// A running game whose player may be there.
class CPlayerTestInstance : public savtest::CTestInstance {
public:
  CPlayerPuppetEntity *pti_ppu = nullptr;
  BOOL IsGameRunning(void) override { return TRUE; }
  CPlayerPuppetEntity *GetPlayerPuppet(void) override { return pti_ppu; }
};

// Saves the game through the jobs; gives the thumbnail read back and
// whether the job took it for a dummy.
BOOL SaveAndReadThumbnail(CPlayerPuppetEntity *ppu, std::vector<ULONG> &aulThumb, BOOL &bDummy) {
  mdDeclareBuiltinTypes();
  if (modFindModule("Core") == nullptr) modDeclareCoreModule("Core");
  svcStartGameDataJobs();
  savtest::CSaveFolder sf;
  // Handles are made of heap objects only.
  CPlayerTestInstance *pti = new CPlayerTestInstance;
  pti->pti_ppu = ppu;
  sysSetCurrentInstance(pti);
  BOOL bSaved = FALSE;
  {
    CSavingRecord sr;
    svgQueueSaveJobs(sr, "GL view", "Save", TRUE, FALSE);
    savtest::CollectJob<CPrepareSavedGameJob>(sr.sr_jidPrepare, [](CPrepareSavedGameJob &) {});
    savtest::CollectJob<CCreateSavedGameJob>(sr.sr_jidCreate, [&](CCreateSavedGameJob &job) {
      bSaved = job.csgj_bResult;
      bDummy = job.csgj_bDummyThumbnail;
    });
  }
  gdmWaitForJobs();
  sysSetCurrentInstance(nullptr);
  delete pti;
  svcStopGameDataJobs();
  const BOOL bInfoDummy =
    sf.Read("SavedGames/0000000000_Save_Info.nfo").find("SaveParam.DummyThumbnail;=TRUE;") != std::string::npos;
  EXPECT_EQ(bInfoDummy, bDummy);
  PIX pixW = 0, pixH = 0;
  const BOOL bRead = gfxTestReadTGA(sf.Path("SavedGames/0000000000_Save_Thumb.tga"), pixW, pixH, aulThumb);
  EXPECT_EQ(pixW, 256);
  EXPECT_EQ(pixH, 256);
  return bSaved && bRead && pixW == 256 && pixH == 256;
}

TEST_F(OGLPictures, ASavedGameCarriesThePictureOfThePlayersViewNotOfTheWindow) {
  const std::vector<ULONG> aulCanvas = ReadBackMainCanvas();
  ASSERT_FALSE(aulCanvas.empty());
  CColourViewPuppet cvp;
  SViewEntityStandIn sves;
  cvp.cvp_pen = reinterpret_cast<CEntity *>(&sves);  // any non-null entity: the view is the puppet's own
  std::vector<ULONG> aulThumb;
  BOOL bDummy = TRUE;
  ASSERT_TRUE(SaveAndReadThumbnail(&cvp, aulThumb, bDummy));
  EXPECT_FALSE(bDummy);
  // The player's view fills the picture's upper half (its 2 : 1 strip);
  // nothing of the window's scene is in it.
  EXPECT_EQ(aulThumb[0] | 0xFF000000UL, 0xFF40C020UL);
  EXPECT_EQ(aulThumb[(size_t)100 * 256 + 200] | 0xFF000000UL, 0xFF40C020UL);
  EXPECT_NE(aulThumb[0] | 0xFF000000UL, aulCanvas[0]);
}

TEST_F(OGLPictures, ASavedGameWithoutAPlayerKeepsTheDummyPicture) {
  std::vector<ULONG> aulThumb;
  BOOL bDummy = FALSE;
  ASSERT_TRUE(SaveAndReadThumbnail(nullptr, aulThumb, bDummy));
  EXPECT_TRUE(bDummy);
  INDEX ctLit = 0;
  for (ULONG ul : aulThumb) ctLit += (ul & 0xFFFFFFUL) != 0;
  EXPECT_EQ(ctLit, 0);
}

TEST_F(OGLPictures, TheAdapterIsNamed) {
  EXPECT_FALSE(sys_strGPUName.IsEmpty());
  EXPECT_STRNE(sys_strGPUName, "(not detected)");
  EXPECT_STREQ(sys_strGPUName, gfxGetCurrentAdapter().ai_strDescription);
  // A software rasterizer has no PCI identity; a real adapter has both.
  EXPECT_EQ(sys_iGPUVendorID == 0, sys_iGPUDeviceID == 0);
}

// A start logs nothing a user must act on: offscreen here, and in a window
// on an X server below. A driver that reports no video memory is healthy.
TEST_F(OGLPictures, AnOffscreenStartLogsNoErrorOrWarning) {
  CLogLines ll(LL_WARNING | LL_ERROR);
  gfxRestart();
  ASSERT_NE(COGLTestEnvironment::Device(), nullptr);
  EXPECT_TRUE(ll.Lines().empty()) << ll.Lines()[0];
}

// The window on the X server named by the parent, through SDL's X11 driver
// and GLX, as a desktop start makes it; exits 0 when nothing was logged as
// an error or a warning, else 1 with what was.
void StartWindowedOnTheTestXServer(const char *strDisplay) {
  con_logMain.log_pfStandardOutput = stderr;
  setenv("DISPLAY", strDisplay, 1);
  unsetenv("WAYLAND_DISPLAY");
  setenv("SDL_VIDEODRIVER", "x11", 1);
  CLogLines ll(LL_WARNING | LL_ERROR | LL_FATAL);
  std::string strWhy, strFailures;
  if (!COGLTestEnvironment::Start(strWhy)) strFailures += "the device did not start: " + strWhy + "; ";
  const char *strDriver = SDL_GetCurrentVideoDriver();
  if (strDriver == nullptr || strcmp(strDriver, "x11") != 0) strFailures += "not on the X11 driver; ";
  for (const std::string &strLine : ll.Lines()) strFailures += "logged: " + strLine;
  fprintf(stderr, "%s\n", strFailures.c_str());
  fflush(nullptr);
  _exit(strFailures.empty() ? 0 : 1);
}

// The windowed start runs in a child process: this one's window layer is on
// the offscreen driver. The child runs the test again from its start and
// finds the server in the environment the parent gave it.
TEST(OGLWindowedStart, AWindowOnAnXServerLogsNoErrorOrWarning) {
  const char *strInherited = getenv("VIMO_TEST_X_DISPLAY");
  std::unique_ptr<CTestXServer> pxs;
  if (strInherited == nullptr) {
    pxs = std::make_unique<CTestXServer>();
    ASSERT_TRUE(pxs->IsRunning()) << pxs->txs_strWhy;
    setenv("VIMO_TEST_X_DISPLAY", pxs->txs_strDisplay.c_str(), 1);
  }
  const std::string strDisplay = getenv("VIMO_TEST_X_DISPLAY");
  const std::string strStyle = GTEST_FLAG_GET(death_test_style);
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(StartWindowedOnTheTestXServer(strDisplay.c_str()), testing::ExitedWithCode(0), "");
  GTEST_FLAG_SET(death_test_style, strStyle);
  unsetenv("VIMO_TEST_X_DISPLAY");
}

}  // namespace
