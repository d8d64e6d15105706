// The water rippler on the GL device: steps of a simulation clock given by
// the test, its bump map read back. The picture after 30 steps from fixed
// distortions is compared with its reference image.
#include "ProcRender/WaterRippler/WaterRippler.h"
#include "ProcRender/WaterRippler/WaterRipplerServices.h"
#include "ProcRender/ProcRenderModule.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Memory/Memory.h"
#include "Engine/Graphics/Shader/Programs/ProgramHandles.h"
#include "Engine/Graphics/Shader/Programs/ShaderSources.h"
#include "Engine/Graphics/Tests/DeviceOGL/OGLTestDevice.h"
#include "Engine/Graphics/Texture/Kinds/CanvasTexture.h"
#include "Engine/Graphics/Texture/Leasing/TextureLeasing.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include "Engine/Rendering/Tests/ScenesOGL/ScenePictures.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include "Engine/World/Simulation/Simulation.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

#define WRO_SIZE 64

class WaterRipplerOGL : public testing::Test {
protected:
  CGfxDeviceOGL *wro_pgd = nullptr;
  CSimulation *wro_psim = nullptr;
  CWaterRippler *wro_pwr = nullptr;
  Ptr<CCanvasTexture> wro_pct;
  ULONG wro_ulResetCounter = gfx_ulResetCounter;
  INDEX wro_ctMaxSources = wtr_ctMaxSources;

  void SetUp(void) override {
    std::string strWhy;
    if (!COGLTestEnvironment::Start(strWhy)) GTEST_SKIP() << strWhy;
    wro_pgd = COGLTestEnvironment::Device();
    rttDeclareCore("Engine");
    CExceptionContext ec;
    ProcRender_Startup_t(ec, nullptr);
    shaRegisterEngineSources();
    gfuLoadSimpleShaders();
    texStartTextureCanvasPool();
    svcStartWaterRippler();
    svcStartWaterMapAnimatorShader();
    svcStartWaterMapDisruptorShader();
    svcStartWaterMapToBumpMapShader();
    const SWaterRipplerResources &wrr = prc_wrrWaterRippler;
    ASSERT_NE(wrr.wrr_iDisruptionSprite, 0);
    ASSERT_NE(wrr.wrr_iFlatTexture, 0);
    ASSERT_NE(wrr.wrr_iAnimatorPS, 0);
    ASSERT_NE(wrr.wrr_iDisruptorVS, 0);
    ASSERT_NE(wrr.wrr_iDisruptorPS, 0);
    ASSERT_NE(wrr.wrr_iBumpMapPS, 0);
    wro_psim = new CSimulation;
    simSetCurrentSimulation(wro_psim);
    wro_pct = new (mdTypeOf<CCanvasTexture>()) CCanvasTexture;
    wro_pwr = new CWaterRippler;
    wro_pwr->wr_ptxBumpMap = wro_pct.Get();
    wro_pwr->wr_boxRelative = Box3f(Vector3f(-8, 0, -8), Vector3f(8, 1, 8));
    wro_pwr->wr_dspParams.dsp_slBumpMapWidth = WRO_SIZE;
    wro_pwr->wr_dspParams.dsp_slBumpMapHeight = WRO_SIZE;
    wro_pwr->wr_dspParams.dsp_fDampingFactor = 0.5f;
  }
  void TearDown(void) override {
    gfx_ulResetCounter = wro_ulResetCounter;
    wtr_ctMaxSources = wro_ctMaxSources;
    if (wro_pgd == nullptr) return;
    delete wro_pwr;
    wro_pct = nullptr;
    simSetCurrentSimulation(nullptr);
    delete wro_psim;
    svcStopWaterMapToBumpMapShader();
    svcStopWaterMapDisruptorShader();
    svcStopWaterMapAnimatorShader();
    svcStopWaterRippler();
    texStopTextureCanvasPool();
  }

  // One step of the clock by 1/30 s, then the rippler's step.
  void Step(void) {
    wro_psim->sim_tmCurrent += Time{TIM_ONESECOND / 30};
    wro_psim->sim_fLastTickLength = 1.0f / 30.0f;
    wro_pwr->Step();
  }
  std::vector<ULONG> GrabBumpMap(void) {
    std::vector<ULONG> aul;
    CCanvas *pcv = wro_pct->GetCanvas();
    if (pcv == nullptr || pcv->cv_pdpDrawPort == nullptr) return aul;
    wro_pgd->Finish(FALSE);
    PIX pixW = 0, pixH = 0;
    UBYTE *pub = wro_pgd->GrabDrawPort(pcv->cv_pdpDrawPort, pixW, pixH, TRUE);
    if (pub != nullptr) {
      aul.assign((const ULONG *)pub, (const ULONG *)pub + (size_t)pixW * pixH);
      memFree(pub);
    }
    return aul;
  }
  // Texels whose normal is not flat (red or green away from 128).
  static INDEX CountSloped(const std::vector<ULONG> &aul) {
    INDEX ct = 0;
    for (ULONG ul : aul) {
      const INDEX iR = (INDEX)((ul >> 16) & 0xFF), iG = (INDEX)((ul >> 8) & 0xFF);
      ct += std::abs(iR - 128) > 2 || std::abs(iG - 128) > 2;
    }
    return ct;
  }
  // The first step makes the maps (and reads flat water in place of new
  // ones); the drops go in after it.
  void AddDrops(void) {
    if (wro_pct->GetCanvas() == nullptr) Step();
    wro_pwr->AddDistortion(Vector2f(0.3f, 0.4f), Vector2f(1.5f, 1.5f), 0.6f);
    wro_pwr->AddDistortion(Vector2f(0.7f, 0.65f), Vector2f(1.0f, 2.0f), 0.4f);
    // Any position wraps onto the map.
    wro_pwr->AddDistortion(Vector2f(2.15f, -0.2f), Vector2f(0.8f, 0.8f), 0.5f);
  }
};

TEST_F(WaterRipplerOGL, BumpMapAfterThirtyStepsMatchesItsPicture) {
  AddDrops();
  for (INDEX i = 1; i < 30; i++) {
    if (i == 12) wro_pwr->AddDistortion(Vector2f(0.5f, 0.2f), Vector2f(1.2f, 1.2f), 0.8f);
    Step();
  }
  EXPECT_EQ(wro_pwr->wr_avDistortions.Count(), 0);
  const std::vector<ULONG> aul = GrabBumpMap();
  ASSERT_EQ(aul.size(), (size_t)WRO_SIZE * WRO_SIZE);
  EXPECT_GT(CountSloped(aul), 100);
  SCENE_PICTURE_EXPECT_MATCH("RipplerBumpMap.tga.gz", WRO_SIZE, WRO_SIZE, aul);
}

TEST_F(WaterRipplerOGL, APausedGameKeepsTheBumpMap) {
  AddDrops();
  for (INDEX i = 0; i < 5; i++) Step();
  const std::vector<ULONG> aulBefore = GrabBumpMap();
  ASSERT_GT(CountSloped(aulBefore), 0);
  // The clock stands: drops wait and nothing moves.
  AddDrops();
  for (INDEX i = 0; i < 3; i++) wro_pwr->Step();
  EXPECT_EQ(GrabBumpMap(), aulBefore);
  EXPECT_EQ(wro_pwr->wr_avDistortions.Count(), 3);
}

TEST_F(WaterRipplerOGL, AfterADeviceResetTheNextStepStartsFromFlatWater) {
  AddDrops();
  for (INDEX i = 0; i < 5; i++) Step();
  ASSERT_GT(CountSloped(GrabBumpMap()), 0);
  gfx_ulResetCounter++;
  Step();
  EXPECT_EQ(CountSloped(GrabBumpMap()), 0);
}

TEST_F(WaterRipplerOGL, WithoutAProjectTheBumpMapIsFlatAndWithoutItsProgramAStepDrawsNothing) {
  AddDrops();
  for (INDEX i = 0; i < 5; i++) Step();
  const std::vector<ULONG> aulBefore = GrabBumpMap();
  ASSERT_GT(CountSloped(aulBefore), 0);
  // The wave program gone: the bump map stays as it was.
  const INDEX iAnimator = prc_wrrWaterRippler.wrr_iAnimatorPS;
  prc_wrrWaterRippler.wrr_iAnimatorPS = 0;
  Step();
  prc_wrrWaterRippler.wrr_iAnimatorPS = iAnimator;
  EXPECT_EQ(GrabBumpMap(), aulBefore);
  // No simulation runs: a flat normal.
  simSetCurrentSimulation(nullptr);
  wro_pwr->Step();
  const std::vector<ULONG> aulFlat = GrabBumpMap();
  ASSERT_FALSE(aulFlat.empty());
  EXPECT_EQ(CountSloped(aulFlat), 0);
  simSetCurrentSimulation(wro_psim);
}

TEST_F(WaterRipplerOGL, AStepLeasesItsMapsAtTheClampedSize) {
  // A record from a file has not passed the edit clamp.
  wro_pwr->wr_dspParams.dsp_slBumpMapWidth = 8;
  wro_pwr->wr_dspParams.dsp_slBumpMapHeight = -1;
  Step();
  CCanvas *pcv = wro_pct->GetCanvas();
  ASSERT_NE(pcv, nullptr);
  EXPECT_EQ(pcv->cv_pixWidth, 16);
  EXPECT_EQ(pcv->cv_pixHeight, 16);
}

}  // namespace
