// The shared depth routine: which depth program it binds, and that the GL
// device never draws depth without its programs.
#include "Engine/Graphics/Shader/Render/DepthRoutine.h"
#include "Engine/Graphics/Shader/Render/DrawState.h"
#include "Engine/Graphics/Tests/Shader/Render/RenderTestKit.h"
#include "Engine/Rendering/ProgramServices/ProgramServiceStops.h"
#include <gtest/gtest.h>

namespace {

// Remembers the programs bound and the pixel constants.
class CDrtDevice : public CRecordingDevice {
public:
  // -1 means that nothing was bound yet, which keeps it apart from 0, the number for no program.
  INDEX dd_iVertexProgram = -1, dd_iPixelProgram = -1;
  FLOAT dd_afPixel[4] = {};
  void SetProgram(GfxProgram gp, INDEX iProgram) override {
    (gp == GFX_VERTEX_PROG ? dd_iVertexProgram : dd_iPixelProgram) = iProgram;
  }
  // Ignores the register and the count and keeps the first four floats, so the last call wins and
  // pf must hold a full vector.
  void SetPixelProgramConstantsF(INDEX, INDEX, const FLOAT *pf) override {
    for (INDEX i = 0; i < 4; i++) dd_afPixel[i] = pf[i];
  }
};

class DepthRoutine : public ::testing::Test {
protected:
  CRtkScene dr_rs;
  CDrtDevice dr_dd;
  CGfxDevice *dr_pgdPrevious = nullptr;
  void SetUp() override {
    dr_pgdPrevious = gfx_pGfxDevice;
    gfx_pGfxDevice = &dr_dd;
    // Static because the stream keeps the address and is drawn from after SetUp has returned. The
    // 36 bytes at a stride of 12 make three vertices, one triangle.
    static const FLOAT afPositions[9] = {};
    shaResetStreams();
    shaSetPrimitives(GFX_TRIANGLES, 1, 0);
    shaSetStreamFromMemory(SHA_POSITION, afPositions, GFX_FLOAT3, sizeof(afPositions), 12, IDENT());
  }
  void TearDown() override {
    // The program tables are global while the programs belong to this test's device. The slots are
    // zeroed so that the next test starts without programs and finds no stale numbers.
    for (INDEX &i : ren_dssDepthShader.dss_aiVertexPrograms) {
      if (i != 0) dr_dd.DeleteProgram(i);
      i = 0;
    }
    for (INDEX &i : ren_dssDepthShader.dss_aiPixelPrograms) {
      if (i != 0) dr_dd.DeleteProgram(i);
      i = 0;
    }
    gfx_pGfxDevice = dr_pgdPrevious;
  }
  // Fills every slot of both tables, so a test can tell from the bound number which slot was
  // picked.
  void MakePrograms(void) {
    for (INDEX &i : ren_dssDepthShader.dss_aiVertexPrograms) i = dr_dd.CreateVertexProgram("void main() {}", nullptr, nullptr);
    for (INDEX &i : ren_dssDepthShader.dss_aiPixelPrograms) i = dr_dd.CreatePixelProgram("void main() {}", nullptr, nullptr);
  }
};

}  // namespace

TEST_F(DepthRoutine, GLDeviceDrawsNoDepthWithoutItsPrograms) {
  const FLOAT afRange[2] = {0.0f, 1.0f};
  // Relies on empty tables, which is the state TearDown leaves behind.
  EXPECT_EQ(shaRenderDepth(nullptr, IDENT(), nullptr, FALSE, afRange, FALSE), 0);
  EXPECT_TRUE(dr_dd.rd_ardDraws.empty());
  MakePrograms();
  EXPECT_EQ(shaRenderDepth(nullptr, IDENT(), nullptr, FALSE, afRange, FALSE), 1);
  EXPECT_EQ(dr_dd.rd_ardDraws.size(), 1u);
  EXPECT_EQ(dr_dd.dd_iVertexProgram, ren_dssDepthShader.dss_aiVertexPrograms[0]);
  EXPECT_EQ(dr_dd.dd_iPixelProgram, ren_dssDepthShader.dss_aiPixelPrograms[0]);
}

TEST_F(DepthRoutine, ShadowPassScalesDepthByTheRangeAndPicksTheShadowProgram) {
  MakePrograms();
  dr_dd.gd_fDepthMin = 0.0f;
  dr_dd.gd_fDepthMax = 1.0f;
  const FLOAT afRange[2] = {2.0f, 6.0f};
  EXPECT_EQ(shaRenderDepth(nullptr, IDENT(), nullptr, FALSE, afRange, TRUE), 1);
  // Without a shader the shadow pass takes pixel slot 3, where the plain pass takes slot 0.
  EXPECT_EQ(dr_dd.dd_iPixelProgram, ren_dssDepthShader.dss_aiPixelPrograms[3]);
  // For the range 2 to 6 the scale is 1 / (6 - 2) = 0.25 and the offset -2 * 0.25 = -0.5, so depth
  // 2 maps to 0 and depth 6 to 1.
  EXPECT_FLOAT_EQ(dr_dd.dd_afPixel[1], -0.5f);
  EXPECT_FLOAT_EQ(dr_dd.dd_afPixel[2], 0.25f);
  // An empty range keeps depth unscaled.
  const FLOAT afEmpty[2] = {3e38f, -3e38f};
  shaRenderDepth(nullptr, IDENT(), nullptr, FALSE, afEmpty, TRUE);
  // The minimum lies above the maximum here, so no scale can be derived; offset 0 and scale 1
  // leave depth as it is.
  EXPECT_EQ(dr_dd.dd_afPixel[1], 0.0f);
  EXPECT_EQ(dr_dd.dd_afPixel[2], 1.0f);
}

TEST_F(DepthRoutine, CombinedSurfaceDrawsIndexedTriangles) {
  MakePrograms();
  static const UWORD auwIndices[3] = {0, 1, 2};
  static const FLOAT afPositions[9] = {};
  SCombinedSurfaceStreams css;
  css.css_ctTriangles = 1;
  css.css_iIndexBuffer = dr_dd.CreateBuffer(GFX_STATIC, GFX_UWORD, sizeof(auwIndices), auwIndices);
  css.css_ctIndexBytes = sizeof(auwIndices);
  css.css_iVertexBuffer = dr_dd.CreateBuffer(GFX_STATIC, GFX_FLOAT3, sizeof(afPositions), afPositions);
  css.css_ctPositionBytes = sizeof(afPositions);
  const FLOAT afRange[2] = {0.0f, 1.0f};
  shaPrepareCombinedSurface(css, 4);
  EXPECT_EQ(shaGetInstanceCount(), 4);
  // Taken from the position bytes: 36 / 12 = 3.
  EXPECT_EQ(shaGetVertexCount(), 3);
  EXPECT_EQ(shaRenderCombinedSurface(css, afRange, FALSE), 1);
  // Drawing sets the instance count back, so the four instances do not carry over into the next
  // draw.
  EXPECT_EQ(shaGetInstanceCount(), 0);
  ASSERT_EQ(dr_dd.rd_ardDraws.size(), 1u);
  // A count of 3 marks an indexed draw; an unindexed one is recorded with -1.
  EXPECT_EQ(dr_dd.rd_ardDraws[0].rd_ctVertices, 3);
  dr_dd.DeleteBuffer(css.css_iIndexBuffer);
  dr_dd.DeleteBuffer(css.css_iVertexBuffer);
}
