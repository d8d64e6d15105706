// The renderer's program services give back every handle when they stop.
#include "Engine/Rendering/ProgramServices/ProgramServiceStops.h"
#include "Engine/Graphics/Device/GfxTables.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Shader/Programs/ProgramHandles.h"
#include "Engine/Rendering/Canvas.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

// Records texture deletions instead of carrying them out, so a test can use made-up texture
// handles and still see which ones a stop gives back.
class CStopsDevice : public CGfxDevice {
public:
  std::vector<INDEX> sd_aiDeletedTextures;
  void DeleteTexture(INDEX iTexture) override { sd_aiDeletedTextures.push_back(iTexture); }
};

class ProgramServiceStops : public testing::Test {
protected:
  CGfxDevice *pss_pgdPrevious = nullptr;
  CStopsDevice pss_sd;
  void SetUp() override {
    pss_pgdPrevious = gfx_pGfxDevice;
    // The services reach the device through this global, so the recorder has to be in place before
    // any stop runs. TearDown must put the old pointer back because pss_sd dies with the fixture.
    gfx_pGfxDevice = &pss_sd;
  }
  void TearDown() override { gfx_pGfxDevice = pss_pgdPrevious; }
  // A program with no source is enough here, as these tests only look at handles and compile
  // nothing.
  static INDEX Declare(void) { return gfxDeclareProgram(nullptr, GFX_PIXEL_PROG, nullptr, nullptr); }
};

TEST_F(ProgramServiceStops, EveryHandleIsDeletedAndCleared) {
  // The 0 in the second slot checks that an unused handle among used ones does not end the release
  // early.
  INDEX aiHandles[4] = {Declare(), 0, Declare(), Declare()};
  // Copied first because the release zeroes the array, and the lookup below needs the old value.
  const INDEX iFirst = aiHandles[0];
  shaReleaseProgramHandles(4, aiHandles);
  for (const INDEX iHandle : aiHandles) EXPECT_EQ(iHandle, 0);
  EXPECT_EQ(gfxGetProgram(iFirst), nullptr);

  SFastLightShaderService &fls = ren_flsFastLightShader;
  fls.fls_iFastLightVS = Declare();
  fls.fls_iFixEdgesVS = Declare();
  for (INDEX &iHandle : fls.fls_aiPixelPrograms) iHandle = Declare();
  const INDEX iFixEdges = fls.fls_iFixEdgesVS;
  renStopFastLightShaderService();
  EXPECT_EQ(fls.fls_iFastLightVS, 0);
  EXPECT_EQ(fls.fls_iFixEdgesVS, 0);
  EXPECT_EQ(gfxGetProgram(iFixEdges), nullptr);
  for (const INDEX iHandle : fls.fls_aiPixelPrograms) EXPECT_EQ(iHandle, 0);

  SDepthShaderService &dss = ren_dssDepthShader;
  // Only one slot of each array is filled, neither of them the first, so the stop has to reach
  // past index 0.
  dss.dss_aiVertexPrograms[1] = Declare();
  dss.dss_aiPixelPrograms[5] = Declare();
  renStopDepthShaderService();
  EXPECT_EQ(dss.dss_aiVertexPrograms[1], 0);
  EXPECT_EQ(dss.dss_aiPixelPrograms[5], 0);
  EXPECT_EQ(dss.dss_pshDepthShader.Get(), nullptr);

  SRescaleShaderService &rss = ren_rssRescaleShader;
  rss.rss_iVertexProgram = Declare();
  rss.rss_aiFilterTextures[0] = 7;
  rss.rss_aiFilterTextures[1] = 8;
  rss.rss_aiFilterTextures[2] = 9;
  renStopRescaleShaderService();
  EXPECT_EQ(rss.rss_iVertexProgram, 0);
  // Compares the whole record, so it also fails on a repeated deletion, a different order, or a
  // texture deleted by one of the earlier stops.
  EXPECT_EQ(pss_sd.sd_aiDeletedTextures, (std::vector<INDEX>{7, 8, 9}));
  EXPECT_EQ(rss.rss_aiFilterTextures[2], 0);
}


}  // namespace
