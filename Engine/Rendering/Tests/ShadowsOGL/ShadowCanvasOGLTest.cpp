// Shadow canvases on the GL device: every format of shb_iShadowFormat makes
// a canvas that a pass clears to moments of 1 and whose casters' moments
// reach it through the temporary canvas and the blurred copy.

#include "Engine/Graphics/Tests/DeviceOGL/OGLTestDevice.h"
#include "Engine/Graphics/Shader/Common/ShadingSettings.h"
#include "Engine/Graphics/Shader/Programs/ShaderSources.h"
#include "Engine/Graphics/Shader/Utility/BlurPrograms.h"
#include "Engine/Graphics/Texture/Leasing/TextureLeasing.h"
#include "Engine/Base/Memory/Memory.h"
#include "Engine/Base/Color/RGBE8.h"
#include "Engine/Base/Math/Algebra/Projection.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/Domains/RenderingDomain.h"
#include "Engine/Rendering/Environment/RenderingEnvironment.h"
#include "Engine/Rendering/Lights/PointLightSources.h"
#include "Engine/Rendering/RenCmds/Frame/SceneFrame.h"
#include "Engine/Rendering/Shadows/ShadowBufferCmd.h"
#include "Engine/Rendering/Shadows/ShadowSettings.h"
#include "Engine/Rendering/Shadows/ShadowCasterCmds.h"
#include "Engine/Rendering/Renderables/Renderable.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "ScriptLua/Interface/ScriptInterface.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

// The moments of a caster covering the middle of every pass: depth 0.25
// (and 0.0625) in the red and green channels.
#define SCO_CASTER_COLOR 0x00401000UL

class CScoCaster : public CRenderable {
public:
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CScoCaster>(); }
  Box3f GetBoundingBox(void) const override { return Box3f(-1, -1, -1, 1, 1, 1); }
  FLOAT TestRay(void) override { return 0.0f; }
  CRenCmd *CreateShadowCommand(CShadowBufferCmd *psbc, const FLOAT *pfDepthRange) override {
    return CreateObjShdCmd(psbc, pfDepthRange, TRUE);
  }
  // Its moments over the middle half of the pass's target.
  void RenderDepth(FLOAT, FLOAT, const FLOAT *, BOOL bShadow) override {
    CGfxDevice *pgd = gfx_pGfxDevice;
    if (!bShadow || pgd == nullptr || pgd->gd_pdpCurrent == nullptr) return;
    const PIX pixW = pgd->gd_pdpCurrent->GetFullWidth(), pixH = pgd->gd_pdpCurrent->GetFullHeight();
    pgd->Clear(GFX_COLOR_BUFFER, pixW / 4, pixH / 4, pixW / 2, pixH / 2, SCO_CASTER_COLOR, 1.0f, 0);
  }
};

class CScoShadowBufferCmd : public CShadowBufferCmd {
public:
  void Prepare(INDEX) override {}
};

constexpr SDeclRecord _adrShadowCanvasOGLTest[] = {
  mdStruct<CScoCaster>("CScoCaster").Base("CRenderable"),
};

class ShadowCanvasOGL : public testing::Test {
protected:
  CGfxDeviceOGL *sco_pgd = nullptr;
  CWorld *sco_pwo = nullptr;
  CSpotLightSource *sco_pls = nullptr;
  CScoCaster *sco_pre = nullptr;
  const INDEX sco_iFormat = shb_iShadowFormat, sco_iAntialiasing = shb_iShadowAntialiasing;
  const BOOL sco_bBlurring = shb_bShadowBlurring;
  const INDEX sco_iBufferSize = ren_sfFrame.sf_iShadowBufferSize;
  BOOL sco_bStarted = FALSE;

  void SetUp(void) override {
    std::string strWhy;
    if (!COGLTestEnvironment::Start(strWhy)) GTEST_SKIP() << strWhy;
    sco_pgd = COGLTestEnvironment::Device();
    sco_bStarted = TRUE;
    shaRegisterEngineSources();
    renStartRendererService();
    texStartTextureCanvasPool();
    svcStartBlurShader();
    scrSetInterfaceFactory([]() -> CScriptInterface * { return nullptr; });
    sco_pwo = new (mdTypeOf<CWorld>()) CWorld;
    sco_pwo->wo_prdRendering->SetGrid(8, 1024.0f);
    wldSetCurrentWorld(sco_pwo, FALSE);
    sco_pre = new (mdTypeOf<CScoCaster>()) CScoCaster;
    sco_pre->as_ulFlags |= ASF_OWNERLESS;
    sco_pre->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), Vector3f(0, 0, -10)));
    sco_pre->Activate();
    sco_pls = new (mdTypeOf<CSpotLightSource>()) CSpotLightSource;
    sco_pls->ls_fMaxRange = 1.0f;  // a small light: the smallest canvas
    sco_pls->ls_fOuterConeCos = 1.0f;
    ren_sfFrame.sf_iShadowBufferSize = 1024;
  }
  void TearDown(void) override {
    if (!sco_bStarted) return;
    renFreeFrameCommands();
    delete sco_pls;
    sco_pre->DeleteSubtree();
    wldSetCurrentWorld(nullptr, FALSE);
    scrSetInterfaceFactory(nullptr);
    svcStopBlurShader();
    texStopTextureCanvasPool();
    renStopRendererService();
    shb_iShadowFormat = sco_iFormat;
    shb_iShadowAntialiasing = sco_iAntialiasing;
    shb_bShadowBlurring = sco_bBlurring;
    ren_sfFrame.sf_iShadowBufferSize = sco_iBufferSize;
  }
  // The red and green channels of a grabbed pixel: float canvases come
  // back as RGBE8 pixels, the others as bytes.
  static Vector2f Moments(ULONG ulPixel) {
    if (gfxIsHighPrecisionFormat(renGetShadowFormat())) {
      FLOAT fR = 0, fG = 0, fB = 0;
      gfxDecodeRGBE8(ulPixel, fR, fG, fB);
      return Vector2f(fR, fG);
    }
    return Vector2f(((ulPixel >> 16) & 0xFF) / 255.0f, ((ulPixel >> 8) & 0xFF) / 255.0f);
  }
  // One execution of the light's buffer; the shadow canvas's pixels
  // (0xAARRGGBB), empty when it has none.
  std::vector<ULONG> RenderAndGrab(PIX &pixSide) {
    renFreeFrameCommands();
    CScoShadowBufferCmd *psbc = renNewRenCmd<CScoShadowBufferCmd>();
    psbc->sbc_plsLight = sco_pls;
    sco_pls->ls_psbcShadowBuffer = psbc;
    // The light looks down -z from the origin, where the caster is.
    mthFrustumMatrix(psbc->sbc_spParams.sp_amProjections[0], -0.01f, 0.01f, 0.01f, -0.01f, 0.01f, 100.0f);
    psbc->Execute();
    std::vector<ULONG> aul;
    CCanvas *pcv = psbc->GetShadowCanvas();
    pixSide = 0;
    if (pcv == nullptr) return aul;
    PIX pixH = 0;
    UBYTE *pub = sco_pgd->GrabDrawPort(pcv->cv_pdpDrawPort, pixSide, pixH, TRUE);
    if (pub != nullptr) {
      aul.assign((const ULONG *)pub, (const ULONG *)pub + (size_t)pixSide * pixH);
      memFree(pub);
    }
    sco_pgd->Finish(FALSE);
    return aul;
  }
};

}  // namespace

TEST_F(ShadowCanvasOGL, EveryFormatKeepsClearedAndCastMomentsThroughTheTemporaryCanvas) {
  shb_iShadowAntialiasing = 1;
  // The resolve goes through the blur programs, not the copy they fall back to.
  ASSERT_NE(sha_aiBlurPixelPrograms[shaGetBlurVariation(FALSE, FALSE)], 0);
  for (BOOL bBlurring : {FALSE, TRUE}) {
    shb_bShadowBlurring = bBlurring;
    for (INDEX iFormat = 0; iFormat <= 5; iFormat++) {
      SCOPED_TRACE(testing::Message() << "format " << iFormat << " blurring " << bBlurring);
      shb_iShadowFormat = iFormat;
      PIX pixSide = 0;
      const std::vector<ULONG> aul = RenderAndGrab(pixSide);
      ASSERT_EQ(pixSide, 64);
      ASSERT_EQ(aul.size(), 64u * 64u);
      CCanvas *pcv = sco_pls->ls_psbcShadowBuffer->GetShadowCanvas();
      EXPECT_EQ(pcv->GetFormat(), renGetShadowFormat());
      // Outside the caster both moments are 1; in its middle the caster's.
      const Vector2f vCorner = Moments(aul[2 * 64 + 2]), vOtherCorner = Moments(aul[61 * 64 + 61]);
      const Vector2f vMiddle = Moments(aul[32 * 64 + 32]);
      EXPECT_NEAR(vCorner.x, 1.0f, 0.01f);
      EXPECT_NEAR(vCorner.y, 1.0f, 0.01f);
      EXPECT_NEAR(vOtherCorner.x, 1.0f, 0.01f);
      EXPECT_NEAR(vOtherCorner.y, 1.0f, 0.01f);
      EXPECT_NEAR(vMiddle.x, 0.25f, 0.01f);
      EXPECT_NEAR(vMiddle.y, 0.0625f, 0.01f);
    }
  }
}

MD_DECLARE_BLOCK("ShadowCanvasOGLTest", "ShadowCanvasOGLTest", _adrShadowCanvasOGLTest);
