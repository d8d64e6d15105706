// Flat 2D quads that show no texel smaller than a pixel sample their
// texture's top level alone; any quad that minifies, any drawing outside
// flat sampling and a positive LOD bias keep the mipmapped filter. After
// the draw the sampler filters as flat sampling leaves it.
#include "Engine/Graphics/Tests/RecordingDevice.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include "Engine/Graphics/DrawPorts/ImmediateDrawing.h"
#include "Engine/Graphics/Texture/ImageMatrix.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Draws a 16 x 16 texture once for each row of a table, as an upright quad, a turned quad or a
// nine-cell image, and compares two filters: the one in force during the draw and the one left on
// the sampler afterwards. The device subclass notes the first, as it is gone once the draw has
// returned. The fixture swaps in its own device, filter and texture and restores the globals at
// the end.
enum ETopLevelDrawing { TLD_QUAD, TLD_TURNED, TLD_NINE_CELLS };

// Notes sampler 0's filter at every draw.
class CFilterRecordingDevice : public CRecordingDevice {
public:
  // One entry for each draw, in order.
  std::vector<GfxTexFilter> frd_agtfDrawn;
  void DrawPrimitives(GfxPrimitive gp, INDEX ct, INDEX iFirst) override {
    CRecordingDevice::DrawPrimitives(gp, ct, iFirst);
    frd_agtfDrawn.push_back(rd_arsSamplers[0].rs_gtf);
  }
};

// One row: the drawing, the conditions around it, and in tlc_bTopLevel whether the filter without
// mip levels is expected.
struct STopLevelCase {
  const char *tlc_strName;
  BOOL tlc_bFlat;
  ETopLevelDrawing tlc_tld;
  // The quad's side in the drawing's units (16 texels across).
  FLOAT tlc_fSide;
  // Drawn in 640 x 480 units onto the 320 x 240 port.
  BOOL tlc_b640x480;
  FLOAT tlc_fLODBias;
  BOOL tlc_bTopLevel;
};

class TopLevelSampling : public testing::TestWithParam<STopLevelCase> {
protected:
  // Members are initialised in the order of declaration, so the old globals are read before the
  // device below is built and before SetUp changes them.
  CGfxDevice *tls_pgdBefore = gfx_pGfxDevice;
  INDEX tls_iFilterBefore = gfx_iCurrentTexFilter;
  FLOAT tls_fBiasBefore = tex_fLODBias;
  CFilterRecordingDevice tls_rd;
  GfxTestCanvas tls_pcv;
  Ptr<CStaticTexture> tls_ptx;

  void SetUp(void) override {
    // The thread and the types are registered before the texture is created through its data type.
    thrRegisterMainThread();
    mdDeclareBuiltinTypes();
    mdDeclareModuleBlocks("Core");
    mdDeclareModuleBlocks("Engine");
    tls_pcv = gfxTestMakeCurrentWithCanvas(tls_rd, 320, 240);
    gfx_iCurrentTexFilter = GFX_BILINEAR_BILINEAR_LINEAR;
    tls_ptx = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
    tls_ptx->Initialize(16, 16, TXF_RGBA8, 0);
    tls_ptx->tx_iGfxTexture = tls_rd.CreateTexture(16, 16, 1, FALSE, GFX_RGBA8);
  }
  void TearDown(void) override {
    // The texture is let go while its device still exists and is current; the canvas follows once
    // no draw port refers to it, and the global device pointer comes last.
    tls_ptx = nullptr;
    gfxClearDrawPortStack();
    tls_rd.gd_pdpCurrent = nullptr;
    tls_pcv.reset();
    GfxTestForgetTables();
    gfx_pGfxDevice = tls_pgdBefore;
    gfx_iCurrentTexFilter = tls_iFilterBefore;
    tex_fLODBias = tls_fBiasBefore;
  }
};

TEST_P(TopLevelSampling, OnlyWholeTexelsOfFlatDrawingLeaveOutTheMipLevels) {
  const STopLevelCase &c = GetParam();
  tex_fLODBias = c.tlc_fLODBias;
  {
    // The scope ends before the checks, so they see the sampler as finished drawing leaves it.
    CDrawPortScope dps;
    if (c.tlc_b640x480) {
      // One unit is then half a pixel on the 320 x 240 port.
      gfxBeginDrawing640x480(dps, tls_pcv->cv_pdpDrawPort);
    } else {
      gfxBeginDrawingToDrawPort(dps, tls_pcv->cv_pdpDrawPort, GFX_DRAW_2D);
    }
    const BOOL bFlatWas = gfxSetFlatSampling(c.tlc_bFlat);
    const FLOAT f = c.tlc_fSide;
    switch (c.tlc_tld) {
      case TLD_QUAD: {
        // The 16 texels spread over f units: 48 gives three pixels to a texel, 16 exactly one, and
        // 12 only 0.75, which minifies.
        const Vector3f av[4] = {Vector3f(10, 10, 0), Vector3f(10, 10 + f, 0), Vector3f(10 + f, 10 + f, 0),
                                Vector3f(10 + f, 10, 0)};
        const COLOR acol[4] = {0xFFFFFFFFUL, 0xFFFFFFFFUL, 0xFFFFFFFFUL, 0xFFFFFFFFUL};
        gfxDrawQuad(tls_ptx.Get(), av, Box3f(0, 0, 0, 1, 1, 0), acol);
        break;
      }
      // What counts is the length of the sides, not the upright box around them: turned by 0.6, a
      // side of 14 spans about 19.5 pixels across, yet it still minifies 16 texels.
      case TLD_TURNED: gfxDrawTexturedQuad(tls_ptx.Get(), Vector2f(100, 100), f, f, 0.6f, 0xFFFFFFFFUL); break;
      case TLD_NINE_CELLS: {
        Ptr<CImageMatrix> pim = new (mdTypeOf<CImageMatrix>()) CImageMatrix(tls_ptx.Get());
        // The lines cut the 16 texels into borders of 4 and a middle of 8. At a side of 6 the two
        // borders alone would need 8.
        pim->wim_slVLine2 = pim->wim_slHLine2 = 4;
        pim->wim_slVLine3 = pim->wim_slHLine3 = 12;
        pim->Render(Box2f(20, 20, 20 + f, 20 + f), 0xFFFFFFFFUL);
        break;
      }
    }
    gfxSetFlatSampling(bFlatWas);
  }
  const SRecordedSampler &rs = tls_rd.rd_arsSamplers[0];
  ASSERT_EQ(rs.rs_iTexture, tls_ptx->tx_iGfxTexture);
  // The nine cells go out in a single draw with a single filter, so one squeezed cell decides for
  // the whole image.
  ASSERT_EQ(tls_rd.frd_agtfDrawn.size(), 1u);
  EXPECT_EQ(tls_rd.frd_agtfDrawn[0], c.tlc_bTopLevel ? GFX_BILINEAR_BILINEAR_NONE : GFX_BILINEAR_BILINEAR_LINEAR);
  // Holds for every row: leaving out the mip levels must not leak into later drawing.
  EXPECT_EQ(rs.rs_gtf, GFX_BILINEAR_BILINEAR_LINEAR);
  if (c.tlc_bFlat) {
    EXPECT_EQ(rs.rs_iAnisotropy, 1);
  }
}

// The rows sit on both sides of the limit: exactly one pixel to a texel still counts as whole. A
// positive bias asks for smaller levels and so keeps the mipmaps even for a magnified quad, while
// a negative one does not. The names become test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
  Drawings, TopLevelSampling,
  testing::Values(STopLevelCase{"Magnified", TRUE, TLD_QUAD, 48, FALSE, 0.0f, TRUE},
                  STopLevelCase{"AtTexelSize", TRUE, TLD_QUAD, 16, FALSE, 0.0f, TRUE},
                  STopLevelCase{"Minified", TRUE, TLD_QUAD, 12, FALSE, 0.0f, FALSE},
                  STopLevelCase{"NotFlat", FALSE, TLD_QUAD, 48, FALSE, 0.0f, FALSE},
                  STopLevelCase{"PositiveBias", TRUE, TLD_QUAD, 48, FALSE, 0.5f, FALSE},
                  STopLevelCase{"NegativeBias", TRUE, TLD_QUAD, 16, FALSE, -0.5f, TRUE},
                  STopLevelCase{"TurnedMagnified", TRUE, TLD_TURNED, 48, FALSE, 0.0f, TRUE},
                  STopLevelCase{"TurnedMinified", TRUE, TLD_TURNED, 14, FALSE, 0.0f, FALSE},
                  // 24 units are 12 pixels on a port half as large.
                  STopLevelCase{"UnitsLargerThanPixels", TRUE, TLD_QUAD, 24, TRUE, 0.0f, FALSE},
                  STopLevelCase{"UnitsLargerThanPixelsMagnified", TRUE, TLD_QUAD, 48, TRUE, 0.0f, TRUE},
                  STopLevelCase{"NineCellsStretched", TRUE, TLD_NINE_CELLS, 64, FALSE, 0.0f, TRUE},
                  // Narrower than both borders, the right cells are squeezed.
                  STopLevelCase{"NineCellsSqueezed", TRUE, TLD_NINE_CELLS, 6, FALSE, 0.0f, FALSE}),
  [](const testing::TestParamInfo<STopLevelCase> &info) { return std::string(info.param.tlc_strName); });

}  // namespace
