// The debug objects' drawers in the opaque and the translucent pass: points
// split between the passes by their alpha, with their labels; circles and
// planes through the ellipse and plane drawers.
#include "Engine/Rendering/Tests/Drawing/DrawingTestDevice.h"
#include "Debug/Config/DebugConfig.h"
#include "Debug/Objects/DebugObjects.h"
#include "Engine/Base/Math/Algebra/Projection.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/Text/FontInstance.h"

namespace {

class DebugObjectDrawers : public DrawingTest {
protected:
  CRenderCanvas *dod_prc = nullptr;
  CFontInstance dod_fi;
  CFontInstance *dod_pfiOld = nullptr;
  BOOL dod_bStarted = FALSE;
  void SetUp() override {
    DrawingTest::SetUp();
    dod_prc = dt_dev.CreateRenderCanvas(64, 64, FALSE, GFX_RGBA8, GFX_FORMAT_NONE, 1);
    dt_dev.gd_pcvCurrent = dod_prc;
    dt_dev.gd_pdpCurrent = dod_prc->cv_pdpDrawPort;
    // A camera at the origin looking down -z, so labels before it show.
    Matrix44f mProjection;
    mthPerspectiveFromHorizontalFOV(mProjection, 1.5f, 1.0f, 0.1f, 100.0f);
    dt_dev.SetProjection(mProjection);
    dt_dev.SetViewPlacement(Matrix34f::Identity());
    dt_dev.SetObjectPlacement(Matrix34f::Identity());
    dod_fi.SetFont(fntCreateBuiltInFont());
    dod_pfiOld = gfxGetDefaultFont();
    gfxSetDefaultFont(&dod_fi);
    if (dbgGetDebugConfig() == nullptr) {
      svcStartDebugConfig();
      dod_bStarted = TRUE;
    }
  }
  void TearDown() override {
    if (dod_bStarted) svcStopDebugConfig();
    gfxSetDefaultFont(dod_pfiOld);
    // The font and its texture go while their device is current.
    dod_fi.SetFont(nullptr);
    dt_dev.gd_pcvCurrent = nullptr;
    dt_dev.gd_pdpCurrent = nullptr;
    dt_dev.DeleteCanvas(dod_prc);
    DrawingTest::TearDown();
  }
  // Draws of spheres (256 triangles) and label backgrounds (quads in the
  // background colour).
  void Count(INDEX &ctSpheres, INDEX &ctLabels, COLOR colBackground) {
    ctSpheres = ctLabels = 0;
    for (const SDrawingTestDraw &d : dt_dev.dtd_adDraws) {
      ctSpheres += d.dtd_gp == GFX_TRIANGLES && d.dtd_ctPrimitives == 256;
      ctLabels += d.dtd_gp == GFX_QUADS && !d.dtd_acolColors.empty() && d.dtd_acolColors[0] == colBackground;
    }
    dt_dev.dtd_adDraws.clear();
  }
};

TEST_F(DebugObjectDrawers, PointsOfAlpha0x80DrawOpaqueAndOf0x7FTranslucentWithTheirLabel) {
  const COLOR colBackground = 0x80102030UL;
  for (COLOR col : {0x80FF0000UL, 0x7FFF0000UL}) {
    CDebugViewPoint dvp;
    dvp.do_strName = "Point";
    dvp.do_bDrawLabel = TRUE;
    dvp.do_colBackground = colBackground;
    dvp.dvp_vPoint = Vector3f(0, 0, -5);
    dvp.dvp_fRadius = 0.5f;
    dvp.dvp_col = col;
    INDEX ctSpheres = 0, ctLabels = 0;
    dvp.DrawOpaque();
    Count(ctSpheres, ctLabels, colBackground);
    EXPECT_EQ(ctSpheres, col == 0x80FF0000UL ? 1 : 0) << std::hex << col;
    EXPECT_EQ(ctLabels, 0) << std::hex << col;
    dvp.DrawTranslucent();
    Count(ctSpheres, ctLabels, colBackground);
    EXPECT_EQ(ctSpheres, col == 0x80FF0000UL ? 0 : 1) << std::hex << col;
    EXPECT_EQ(ctLabels, col == 0x80FF0000UL ? 0 : 1) << std::hex << col;
  }
}

TEST_F(DebugObjectDrawers, CirclesAndPlanes) {
  CDebugViewCircle dvc;
  dvc.dvc_fRadius = 2.0f;
  dvc.DrawTranslucent();
  EXPECT_EQ(dt_dev.dtd_adDraws.size(), 32u);
  EXPECT_FALSE(dt_dev.gd_bDepthTest);
  dt_dev.dtd_adDraws.clear();
  CDebugViewPlane dvpl;
  dvpl.dvpl_col = 0x40FFFFFFUL;
  dvpl.DrawTranslucent();
  ASSERT_EQ(dt_dev.dtd_adDraws.size(), 1u);
  EXPECT_EQ(dt_dev.dtd_adDraws[0].dtd_ctPrimitives, 2);
  EXPECT_EQ(dt_dev.dtd_adDraws[0].dtd_gpfCull, GFX_NONE);
  // An opaque plane is not drawn in the translucent pass.
  dt_dev.dtd_adDraws.clear();
  dvpl.dvpl_col = 0xFFFFFFFFUL;
  dvpl.DrawTranslucent();
  EXPECT_TRUE(dt_dev.dtd_adDraws.empty());
}

}  // namespace
