// The crumb-map bake on the GL device: the target drawn from above, its
// depth read back as floats and turned into heights with the map's rows
// along the area's z, and every kind at size 15 without masks.
#include "Engine/Graphics/Tests/DeviceOGL/OGLTestDevice.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Graphics/Shader/Programs/ShaderSources.h"
#include "Engine/Graphics/Shader/Render/DrawState.h"
#include "Engine/Graphics/Shader/Render/RenderShader.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/ModelRendering.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "ProcRender/Crumbs/CrumbsBakerShader.h"
#include "ProcRender/ProcRenderModule.h"
#include "ProcRender/ProcRenderSources.h"
#include "ProcRender/Tests/Support/CrumbTerrain.h"
#include <gtest/gtest.h>

namespace {

// Over the unit box: the near half in z (0 .. 0.5) at the top of the box,
// the far half at mid height; or, flat, one quad at height 0.
BOOL _bCmbFlat = FALSE;
const FLOAT _afCmbSteps[] = {
  0, 1, 0, 1, 1, 0, 1, 1, 0.5f, 0, 1, 0, 1, 1, 0.5f, 0, 1, 0.5f,
  0, 0.5f, 0.5f, 1, 0.5f, 0.5f, 1, 0.5f, 1, 0, 0.5f, 0.5f, 1, 0.5f, 1, 0, 0.5f, 1,
};
const FLOAT _afCmbFlat[] = {0, 0, 0, 1, 0, 0, 1, 0, 1, 0, 0, 0, 1, 0, 1, 0, 0, 1};

void CmbRenderModel(CModelInstance *, const Matrix34f &mPlacement, FLOAT) {
  shaResetStreams();
  if (_bCmbFlat) {
    shaSetStreamFromMemory(SHA_POSITION, _afCmbFlat, GFX_FLOAT3, sizeof(_afCmbFlat), 12, IDENT());
  } else {
    shaSetStreamFromMemory(SHA_POSITION, _afCmbSteps, GFX_FLOAT3, sizeof(_afCmbSteps), 12, IDENT());
  }
  shaSetPrimitives(GFX_TRIANGLES, _bCmbFlat ? 2 : 4, 0);
  shaSetObjectPlacement(mPlacement, Box3f(0, 0, 0, 1, 1, 1), FALSE, TRUE);
  gfx_pGfxDevice->SetObjectPlacement(mPlacement);
  gfx_pGfxDevice->SetCullFace(GFX_NONE);
  shaRenderShader(nullptr, nullptr);
  shaResetStreams();
}

class CrumbMapBakeOGL : public testing::Test {
protected:
  CTstCrumbTerrain cmb_ctt;
  FModelRenderer cmb_pfRendererBefore = nullptr;
  void SetUp() override {
    std::string strWhy;
    if (!COGLTestEnvironment::Start(strWhy)) GTEST_SKIP() << strWhy;
    CExceptionContext ec;
    ProcRender_Startup_t(ec, nullptr);
    shaRegisterEngineSources();
    prcRegisterProcRenderSources();
    shaClearSourceCache();
    svcStartCrumbsBakerShader();
    cmb_pfRendererBefore = mdlSetModelRenderer(CmbRenderModel);
    _bCmbFlat = FALSE;
    cmb_ctt.Make(nullptr, nullptr);
  }
  void TearDown() override {
    if (COGLTestEnvironment::Device() == nullptr) return;
    cmb_ctt.Free();
    mdlSetModelRenderer(cmb_pfRendererBefore);
    svcStopCrumbsBakerShader();
  }
  // The target's box is the unit box (or its floor).
  void Bake(SLONG slW, SLONG slH) {
    cmb_ctt.ctt_pmcTerrain->SetBoundingBox(_bCmbFlat ? Box3f(0, 0, 0, 1, 0, 1) : Box3f(0, 0, 0, 1, 1, 1));
    CCrumbMapBaker &cmb = *cmb_ctt.ctt_pclLayout->cl_cmbMapBaker;
    cmb.cmb_slWidth = slW;
    cmb.cmb_slHeight = slH;
    CCrumbMapBaker::Bake(&cmb, cmb_ctt.ctt_pci);
  }
};

}  // namespace

TEST_F(CrumbMapBakeOGL, HeightsComeFromTheDepthSeenFromAboveRowsAlongZ) {
  CLogLines ll(LL_ERROR | LL_WARNING);
  Bake(8, 8);
  EXPECT_EQ(ll.Count(LL_ERROR | LL_WARNING, ""), 0);
  CCrumbsLayout &cl = *cmb_ctt.ctt_pclLayout;
  ASSERT_EQ(cl.cl_acmdCrumbMap.Count(), 64);
  EXPECT_EQ(cl.cl_boxArea, Box3f(0, 0, 0, 1, 1, 1));
  for (INDEX r = 0; r < 8; r++) {
    for (INDEX c = 0; c < 8; c++) {
      const CCrumbMapData &cmd = cl.cl_acmdCrumbMap[r * 8 + c];
      const INDEX iExpected = r < 4 ? 65535 : 1 + 32767;
      EXPECT_NEAR(cmd.cmd_uwHeight, iExpected, 40) << c << "," << r;
      EXPECT_EQ(cmd.cmd_uwTypeSizes, 0xFFFF) << c << "," << r;
    }
  }
}

TEST_F(CrumbMapBakeOGL, ATargetWithoutHeightGivesHeight1WhereItIsDrawn) {
  _bCmbFlat = TRUE;
  Bake(4, 4);
  CCrumbsLayout &cl = *cmb_ctt.ctt_pclLayout;
  ASSERT_EQ(cl.cl_acmdCrumbMap.Count(), 16);
  for (const CCrumbMapData &cmd : cl.cl_acmdCrumbMap) EXPECT_EQ(cmd.cmd_uwHeight, 1);
}
