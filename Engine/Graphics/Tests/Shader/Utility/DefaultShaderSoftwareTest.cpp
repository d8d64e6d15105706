// The default shader on the software device, which has no programs: its
// passes fill with their colours through the device's simple shader.
#include "Engine/Graphics/Tests/Software/SoftDeviceFixture.h"
#include "Engine/Graphics/Shader/Utility/DefaultShader.h"
#include "Engine/Graphics/Shader/Render/DrawState.h"

namespace {

class DefaultShaderSoftware : public SoftDeviceFixture {
protected:
  GfxAPI dss_gaBefore = GFX_API_NULL;
  void SetUp() override {
    SoftDeviceFixture::SetUp();
    dss_gaBefore = gfx_gaCurrentAPI;
    gfx_gaCurrentAPI = GFX_API_SWR;
    sha_dssDefaultShader.dss_pshShader = new (mdTypeOf<CDefaultShader>()) CDefaultShader;
  }
  void TearDown() override {
    sha_dssDefaultShader.dss_pshShader = nullptr;
    shaResetStreams();
    gfx_gaCurrentAPI = dss_gaBefore;
    SoftDeviceFixture::TearDown();
  }
  // Two triangles of opposite windings, left and right, drawn by the shader.
  INDEX DrawBothWindings(CDefaultShaderArgs &sa) {
    static const FLOAT afTriangles[18] = {4, 4, 0.5f, 28, 4, 0.5f, 4, 40, 0.5f,
                                          36, 4, 0.5f, 36, 40, 0.5f, 60, 4, 0.5f};
    shaResetStreams();
    shaSetPrimitives(GFX_TRIANGLES, 2, 0);
    shaSetStreamFromMemory(SHA_POSITION, afTriangles, GFX_FLOAT3, sizeof(afTriangles), 12, IDENT());
    return sha_dssDefaultShader.dss_pshShader->Render(&sa, 0);
  }
};

}  // namespace

TEST_F(DefaultShaderSoftware, FillsFrontFacesInTheFillColourWithTheWireOverThem) {
  CDefaultShaderArgs sa;
  EXPECT_EQ(DrawBothWindings(sa), 2);
  // One triangle faces the viewer: its inside is the fill, its edges the wire.
  const BOOL bLeft = Pixel(10, 10) == 0xFFAAAAAAUL;
  const BOOL bRight = Pixel(40, 10) == 0xFFAAAAAAUL;
  EXPECT_NE(bLeft, bRight);
  EXPECT_GT(CountPixels(0xFFEEEEEEUL), 20);
  // Back faces in their own colour too.
  sa.sp_colBackFill.value = 0xFF102030UL;
  EXPECT_EQ(DrawBothWindings(sa), 3);
  EXPECT_EQ(Pixel(bLeft ? 40 : 10, 10), 0xFF102030UL);
}
