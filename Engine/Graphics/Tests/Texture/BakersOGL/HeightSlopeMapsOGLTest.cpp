// The height and slope maps on the GL device: the test model drawn from
// above through mdlRenderModel with the forced bake shaders, read back as
// floats, and the height and slope gradient bakers over them.

#include "Engine/Graphics/Tests/DeviceOGL/OGLTestDevice.h"
#include "Engine/Base/Memory/Memory.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Files/Modules/ModuleFiles.h"
#include "Engine/Graphics/Shader/Programs/ShaderSources.h"
#include "Engine/Graphics/Shader/Render/DrawState.h"
#include "Engine/Graphics/Shader/Render/RenderShader.h"
#include "Engine/Graphics/Texture/Bakers/BakeShaders.h"
#include "Engine/Graphics/Texture/Bakers/Gradient/GradientBakers.h"
#include "Engine/Graphics/Texture/Bakers/Gradient/HeightSlopeMaps.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/ModelRendering.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

// Two quads over the unit box seen from above: the left half at the top of
// the box facing up, the right half at mid height with a normal whose up
// component is 0.8.
const FLOAT _afHsmPositions[] = {
  0.0f, 1.0f, 0.0f, 0.5f, 1.0f, 0.0f, 0.5f, 1.0f, 1.0f, 0.0f, 1.0f, 0.0f, 0.5f, 1.0f, 1.0f, 0.0f, 1.0f, 1.0f,
  0.5f, 0.5f, 0.0f, 1.0f, 0.5f, 0.0f, 1.0f, 0.5f, 1.0f, 0.5f, 0.5f, 0.0f, 1.0f, 0.5f, 1.0f, 0.5f, 0.5f, 1.0f,
};
std::vector<FLOAT> HsmNormals(void) {
  std::vector<FLOAT> af;
  for (INDEX i = 0; i < 12; i++) {
    const BOOL bLeft = i < 6;
    af.insert(af.end(), {bLeft ? 0.0f : 0.6f, bLeft ? 1.0f : 0.8f, 0.0f});
  }
  return af;
}
// Only the left quad: a model lying flat on half of its box.
BOOL _bHsmLeftOnly = FALSE;

void HsmRenderModel(CModelInstance *, const Matrix34f &mPlacement, FLOAT) {
  static const std::vector<FLOAT> s_afNormals = HsmNormals();
  shaResetStreams();
  shaSetStreamFromMemory(SHA_POSITION, _afHsmPositions, GFX_FLOAT3, sizeof(_afHsmPositions), 12, IDENT());
  shaSetStreamFromMemory(SHA_NORMAL, s_afNormals.data(), GFX_FLOAT3, (INDEX)(s_afNormals.size() * 4), 12, IDENT());
  shaSetPrimitives(GFX_TRIANGLES, _bHsmLeftOnly ? 2 : 4, 0);
  shaSetObjectPlacement(mPlacement, Box3f(0, 0, 0, 1, 1, 1), FALSE, TRUE);
  gfx_pGfxDevice->SetObjectPlacement(mPlacement);
  gfx_pGfxDevice->SetCullFace(GFX_NONE);
  shaRenderShader(nullptr, nullptr);
  shaResetStreams();
}

class HeightSlopeMapsOGL : public testing::Test {
protected:
  Ptr<CModelConfiguration> hsm_pmc;
  CModelInstance hsm_mi;
  FModelRenderer hsm_pfRendererBefore = nullptr;

  void SetUp() override {
    std::string strWhy;
    if (!COGLTestEnvironment::Start(strWhy)) GTEST_SKIP() << strWhy;
    shaRegisterEngineSources();
    modCreateEngineModuleFile();
    svcStartHeightShader();
    svcStartSlopeShader();
    hsm_pmc = CModelConfiguration::CreateObject();
    hsm_pmc->mc_boxBoundingBox = Box3f(0, 0, 0, 1, 1, 1);
    hsm_mi.mi_pmcConfiguration = hsm_pmc;
    hsm_pfRendererBefore = mdlSetModelRenderer(HsmRenderModel);
    _bHsmLeftOnly = FALSE;
  }
  void TearDown() override {
    if (COGLTestEnvironment::Device() == nullptr) return;
    mdlSetModelRenderer(hsm_pfRendererBefore);
    svcStopSlopeShader();
    svcStopHeightShader();
  }
};

}  // namespace

TEST_F(HeightSlopeMapsOGL, HeightsAndSlopesOfTheModelSeenFromAbove) {
  FLOAT *pfHeights = texRenderHeightMap(&hsm_mi, Matrix34f::Identity(), 8, 8);
  FLOAT *pfSlopes = texRenderSlopeMap(&hsm_mi, Matrix34f::Identity(), 8, 8);
  ASSERT_NE(pfHeights, nullptr);
  ASSERT_NE(pfSlopes, nullptr);
  for (INDEX y = 0; y < 8; y++) {
    for (INDEX x = 0; x < 8; x++) {
      EXPECT_NEAR(pfHeights[y * 8 + x], x < 4 ? 1.0f : 0.5f, 0.01f) << x << "," << y;
      EXPECT_NEAR(pfSlopes[y * 8 + x], x < 4 ? 1.0f : 0.8f, 0.01f) << x << "," << y;
    }
  }
  memFree(pfHeights);
  memFree(pfSlopes);
}

// A model lying flat on the left half: slope 1 there gives the gradient's
// start; the uncovered right half its end. Heights go through the gradient
// likewise.
TEST_F(HeightSlopeMapsOGL, GradientBakersReadTheMaps) {
  _bHsmLeftOnly = TRUE;
  CSlopeGradientBaker *ptbSlope = new (mdTypeOf<CSlopeGradientBaker>()) CSlopeGradientBaker;
  ptbSlope->tb_grGradient.grad_ackfColorKeyFrames[0].ckf_colColor = 0xFF00FF00UL;
  CColorKeyFrame &ckf = ptbSlope->tb_grGradient.grad_ackfColorKeyFrames.Push();
  ckf.ckf_fRatio = 1.0f;
  ckf.ckf_colColor = 0xFFFF0000UL;
  std::vector<ULONG> aul(8 * 8, 0);
  SBakeTarget bt;
  bt.bt_pixWidth = 8;
  bt.bt_pixHeight = 8;
  bt.bt_pulPixels = aul.data();
  bt.bt_pmiModel = &hsm_mi;
  ptbSlope->Bake(bt);
  for (INDEX i = 0; i < 64; i++) EXPECT_EQ(aul[i], (i % 8) < 4 ? 0xFF00FF00UL : 0xFFFF0000UL) << i;

  CHeightGradientBaker *ptbHeight = new (mdTypeOf<CHeightGradientBaker>()) CHeightGradientBaker;
  ptbHeight->tb_grGradient = ptbSlope->tb_grGradient;
  ptbHeight->Bake(bt);
  for (INDEX i = 0; i < 64; i++) EXPECT_EQ(aul[i], (i % 8) < 4 ? 0xFFFF0000UL : 0xFF00FF00UL) << i;
  obDeleteObject(ptbHeight);
  obDeleteObject(ptbSlope);
}
