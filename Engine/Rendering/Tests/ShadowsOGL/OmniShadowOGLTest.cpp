// Omni shadows on the GL device: each of the six faces of the cube canvas
// is cleared and receives the casters its 90-degree view sees, straight or
// through the temporary canvas.

#include "Engine/Graphics/Tests/DeviceOGL/OGLTestDevice.h"
#include "Engine/Graphics/Shader/Common/ShadingSettings.h"
#include "Engine/Graphics/Shader/Programs/ShaderSources.h"
#include "Engine/Graphics/Shader/Utility/BlurPrograms.h"
#include "Engine/Graphics/Texture/Leasing/TextureLeasing.h"
#include "Engine/Base/Memory/Memory.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/Domains/RenderingDomain.h"
#include "Engine/Rendering/Environment/RenderingEnvironment.h"
#include "Engine/Rendering/Lights/PointLightSources.h"
#include "Engine/Rendering/RenCmds/SceneFrame.h"
#include "Engine/Rendering/Shadows/OmniShadowBufferCmd.h"
#include "Engine/Rendering/Shadows/ShadowSettings.h"
#include "Engine/Rendering/Shadows/ShadowCasterCmds.h"
#include "Engine/Rendering/Renderables/Renderable.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "ScriptLua/Interface/ScriptInterface.h"
#include <gtest/gtest.h>

namespace {

// Red and green at a quarter: the moments of a caster at depth 0.25.
#define OSO_CASTER_COLOR 0x00404000UL

// A caster that covers the middle of whatever pass draws it; the passes'
// culling decides which faces that is.
class COsoCaster : public CRenderable {
public:
  CDataType *mdGetDataType(void) const override { return mdTypeOf<COsoCaster>(); }
  Box3f GetBoundingBox(void) const override { return Box3f(-1, -1, -1, 1, 1, 1); }
  FLOAT TestRay(void) override { return 0.0f; }
  CRenCmd *CreateShadowCommand(CShadowBufferCmd *psbc, const FLOAT *pfDepthRange) override {
    return CreateObjShdCmd(psbc, pfDepthRange, TRUE);
  }
  void RenderDepth(FLOAT, FLOAT, const FLOAT *, BOOL bShadow) override {
    CGfxDevice *pgd = gfx_pGfxDevice;
    if (!bShadow || pgd == nullptr || pgd->gd_pdpCurrent == nullptr) return;
    const PIX pixW = pgd->gd_pdpCurrent->GetFullWidth(), pixH = pgd->gd_pdpCurrent->GetFullHeight();
    pgd->Clear(GFX_COLOR_BUFFER, pixW / 4, pixH / 4, pixW / 2, pixH / 2, OSO_CASTER_COLOR, 1.0f, 0);
  }
};

constexpr SDeclRecord _adrOmniShadowOGLTest[] = {
  mdStruct<COsoCaster>("COsoCaster").Base("CRenderable"),
};

class OmniShadowOGL : public testing::Test {
protected:
  CGfxDeviceOGL *oso_pgd = nullptr;
  CWorld *oso_pwo = nullptr;
  COmniLightSource *oso_pol = nullptr;
  COsoCaster *oso_pre = nullptr;
  const INDEX oso_iFormat = shb_iShadowFormat, oso_iAntialiasing = shb_iShadowAntialiasing;
  const BOOL oso_bBlurring = shb_bShadowBlurring;
  const INDEX oso_iDensity = ren_sfFrame.sf_iShadowDensity;
  BOOL oso_bStarted = FALSE;

  void SetUp(void) override {
    std::string strWhy;
    if (!COGLTestEnvironment::Start(strWhy)) GTEST_SKIP() << strWhy;
    oso_pgd = COGLTestEnvironment::Device();
    oso_bStarted = TRUE;
    shaRegisterEngineSources();
    renStartRendererService();
    texStartTextureCanvasPool();
    svcStartBlurShader();
    scrSetInterfaceFactory([]() -> CScriptInterface * { return nullptr; });
    oso_pwo = new (mdTypeOf<CWorld>()) CWorld;
    oso_pwo->wo_prdRendering->SetGrid(8, 1024.0f);
    wldSetCurrentWorld(oso_pwo, FALSE);
    oso_pre = new (mdTypeOf<COsoCaster>()) COsoCaster;
    oso_pre->as_ulFlags |= ASF_OWNERLESS;
    oso_pre->Activate();
    oso_pol = new (mdTypeOf<COmniLightSource>()) COmniLightSource;
    oso_pol->ls_fMaxRange = 10.0f;
    oso_pol->ls_boxInfluence = Box3f(-10, -10, -10, 10, 10, 10);
    shb_iShadowFormat = 0;
    ren_sfFrame.sf_iShadowDensity = 16;
  }
  void TearDown(void) override {
    if (!oso_bStarted) return;
    renFreeFrameCommands();
    delete oso_pol;
    oso_pre->DeleteSubtree();
    wldSetCurrentWorld(nullptr, FALSE);
    scrSetInterfaceFactory(nullptr);
    svcStopBlurShader();
    texStopTextureCanvasPool();
    renStopRendererService();
    shb_iShadowFormat = oso_iFormat;
    shb_iShadowAntialiasing = oso_iAntialiasing;
    shb_bShadowBlurring = oso_bBlurring;
    ren_sfFrame.sf_iShadowDensity = oso_iDensity;
  }

  // Renders the light's cube with the caster at the position and answers
  // the red moment in the middle of each face (GFX_EAST first).
  std::vector<FLOAT> RenderFaces(const Vector3f &vCaster, PIX &pixSide) {
    oso_pre->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), vCaster));
    renFreeFrameCommands();
    oso_pol->RequestShadowBuffer(0);
    CShadowBufferCmd *psbc = oso_pol->ls_psbcShadowBuffer;
    std::vector<FLOAT> afMiddle;
    pixSide = 0;
    if (psbc == nullptr) return afMiddle;
    psbc->Execute();
    CCanvas *pcv = psbc->GetShadowCanvas();
    if (pcv == nullptr) return afMiddle;
    for (INDEX iFace = 0; iFace < SHB_CUBE_FACES; iFace++) {
      pcv->SetCubeFace((GfxCubeFace)(GFX_EAST + iFace));
      PIX pixH = 0;
      UBYTE *pub = oso_pgd->GrabDrawPort(pcv->cv_pdpDrawPort, pixSide, pixH, TRUE);
      if (pub == nullptr) return std::vector<FLOAT>();
      const ULONG ulPixel = ((const ULONG *)pub)[(pixH / 2) * pixSide + pixSide / 2];
      afMiddle.push_back(((ulPixel >> 16) & 0xFF) / 255.0f);
      memFree(pub);
    }
    oso_pgd->Finish(FALSE);
    return afMiddle;
  }
};

}  // namespace

TEST_F(OmniShadowOGL, EachFaceShowsTheCastersItsViewSees) {
  struct SCase {
    Vector3f vCaster;
    INDEX iFace;
  };
  const SCase acs[] = {
    {Vector3f(5, 0, 0), 0}, {Vector3f(-5, 0, 0), 1}, {Vector3f(0, 5, 0), 2},
    {Vector3f(0, -5, 0), 3}, {Vector3f(0, 0, -5), 4}, {Vector3f(0, 0, 5), 5},
  };
  // Straight into the faces, then through the antialiased temporary canvas
  // and its blurred copy.
  for (INDEX iWay = 0; iWay < 2; iWay++) {
    shb_bShadowBlurring = iWay == 1;
    shb_iShadowAntialiasing = iWay;
    for (const SCase &cs : acs) {
      SCOPED_TRACE(testing::Message() << "way " << iWay << " caster at face " << cs.iFace);
      PIX pixSide = 0;
      const std::vector<FLOAT> afMiddle = RenderFaces(cs.vCaster, pixSide);
      ASSERT_EQ(afMiddle.size(), (size_t)SHB_CUBE_FACES);
      EXPECT_EQ(pixSide, 80);
      for (INDEX iFace = 0; iFace < SHB_CUBE_FACES; iFace++) {
        EXPECT_NEAR(afMiddle[iFace], iFace == cs.iFace ? 0.25f : 1.0f, 0.02f) << "face " << iFace;
      }
    }
  }
}

MD_DECLARE_BLOCK("OmniShadowOGLTest", "OmniShadowOGLTest", _adrOmniShadowOGLTest);
