// The handler's blended colour ramp on the GL device: a ramp of any size is
// stretched over the 256 x 1 canvas with its edges clamped, and a layer
// below weight 1 is laid over the identity ramp.
#include "Engine/Graphics/Tests/DeviceOGL/OGLTestDevice.h"
#include "Engine/Graphics/Shader/Programs/ShaderSources.h"
#include "Engine/Graphics/Texture/Kinds/CanvasTexture.h"
#include "Engine/Graphics/Texture/Leasing/TextureLeasing.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Engine/Base/Memory/Memory.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/Environment/RenderingEnvironment.h"
#include "ProcRender/PostProcessing/PostProcessHandler.h"
#include "ProcRender/PostProcessing/PostProcessList.h"
#include <gtest/gtest.h>
#include <cstdlib>
#include <vector>

namespace {

class PostProcessRampOGL : public testing::Test {
protected:
  CGfxDeviceOGL *pro_pgd = nullptr;
  void SetUp() override {
    std::string strWhy;
    if (!COGLTestEnvironment::Start(strWhy)) GTEST_SKIP() << strWhy;
    pro_pgd = COGLTestEnvironment::Device();
    shaRegisterEngineSources();
    renStartRendererService();
    texStartTextureCanvasPool();
    renClearPostProcessParams();
  }
  void TearDown() override {
    if (pro_pgd == nullptr) return;
    renClearPostProcessParams();
    texStopTextureCanvasPool();
    renStopRendererService();
  }
  // The blended ramp's 256 texels.
  std::vector<ULONG> ReadRamp(CPostProcessHandler &pph) {
    CCanvas *pcv = pph.pph_pctRamp->GetCanvas();
    if (pcv == nullptr) return {};
    PIX pixW = 0, pixH = 0;
    UBYTE *pub = pro_pgd->GrabDrawPort(pcv->cv_pdpDrawPort, pixW, pixH, TRUE);
    if (pub == nullptr) return {};
    std::vector<ULONG> aul((size_t)pixW * pixH);
    memcpy(aul.data(), pub, aul.size() * 4);
    memFree(pub);
    return aul;
  }
};

// Red, green and blue.
Ptr<CTexture> ThreeTexelRamp(void) {
  const ULONG aul[3] = {0xFFFF0000UL, 0xFF00FF00UL, 0xFF0000FFUL};
  CStaticTexture *ptx = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
  ptx->Initialize(3, 1, TXF_RGBA8, 0);
  ptx->SetContent((const UBYTE *)aul, FALSE);
  return Ptr<CTexture>(ptx);
}

// Each channel within 3 of the expected one.
BOOL Near(ULONG ulGot, ULONG ulExpected) {
  for (INDEX i = 0; i < 24; i += 8) {
    if (std::abs((int)((ulGot >> i) & 0xFF) - (int)((ulExpected >> i) & 0xFF)) > 3) return FALSE;
  }
  return TRUE;
}

}  // namespace

TEST_F(PostProcessRampOGL, RampsAreStretchedClampedAndWeighed) {
  CPostProcessHandler pph;
  CPostProcessParams pppRamp, pppTop;
  pppRamp.ppp_ulFlags = PPPF_COLORRAMP;
  pppRamp.ppp_ptexColorRamp = ThreeTexelRamp();
  pppTop.ppp_ulFlags = PPPF_GAMMA;
  renAddPostProcessParams(1.0f, 0.0f, &pppRamp);
  renAddPostProcessParams(0.5f, 0.5f, &pppTop);
  CPostProcessParams *ppp = pph.ChooseParams();
  ASSERT_EQ(ppp, &pph.pph_pppBlended);
  ASSERT_EQ(ppp->ppp_ptexColorRamp.Get(), static_cast<CTexture *>(pph.pph_pctRamp.Get()));
  std::vector<ULONG> aul = ReadRamp(pph);
  ASSERT_EQ(aul.size(), 256u);
  // The edges hold the ramp's end texels, not a wrap to the other end.
  EXPECT_TRUE(Near(aul[0], 0xFF0000)) << std::hex << aul[0];
  EXPECT_TRUE(Near(aul[255], 0x0000FF)) << std::hex << aul[255];
  EXPECT_TRUE(Near(aul[128], 0x00FF00) || Near(aul[127], 0x00FF00)) << std::hex << aul[128];

  // At weight 0.5 the ramp lies half over the identity ramp.
  renClearPostProcessParams();
  renAddPostProcessParams(0.5f, 0.0f, &pppRamp);
  ASSERT_EQ(pph.ChooseParams(), &pph.pph_pppBlended);
  aul = ReadRamp(pph);
  ASSERT_EQ(aul.size(), 256u);
  EXPECT_TRUE(Near(aul[0], 0x800000)) << std::hex << aul[0];
  EXPECT_TRUE(Near(aul[255], 0x8080FF)) << std::hex << aul[255];
}
