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
#include "Engine/Graphics/DrawPorts/ImmediateDrawing.h"
#include "Engine/Rendering/Domains/RenderingDomain.h"
#include "Engine/Rendering/Environment/RenderingEnvironment.h"
#include "Engine/Rendering/Lights/PointLightSources.h"
#include "Engine/Rendering/RenCmds/Frame/SceneFrame.h"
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

// A caster drawn where it is: a solid box of the caster colour through the
// current view of the pass.
class COsoBoxCaster : public COsoCaster {
public:
  CDataType *mdGetDataType(void) const override { return mdTypeOf<COsoBoxCaster>(); }
  void RenderDepth(FLOAT, FLOAT, const FLOAT *, BOOL bShadow) override {
    CGfxDevice *pgd = gfx_pGfxDevice;
    if (!bShadow || pgd == nullptr) return;
    pgd->SetObjectPlacement(GetAbsolutePlacement().ToMatrix());
    pgd->DisableDepthTest();
    gfuDrawBox(Box3f(-0.25f, -0.25f, -0.25f, 0.25f, 0.25f, 0.25f), 0xFF000000UL | OSO_CASTER_COLOR, 0);
  }
};

constexpr SDeclRecord _adrOmniShadowOGLTest[] = {
  mdStruct<COsoCaster>("COsoCaster").Base("CRenderable"),
  mdStruct<COsoBoxCaster>("COsoBoxCaster").Base("COsoCaster"),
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

TEST_F(OmniShadowOGL, ACubeLookupAlongTheMirroredDirectionFindsTheCaster) {
  // The caster seen from the light along (1, 0.3, 0.4) lands in the face
  // looking along +x, which the device keeps in its first cube slot.
  COsoBoxCaster *pre = new (mdTypeOf<COsoBoxCaster>()) COsoBoxCaster;
  pre->as_ulFlags |= ASF_OWNERLESS;
  pre->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), Vector3f(5, 1.5f, 2)));
  pre->Activate();
  oso_pre->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), Vector3f(0, 0, 9.5f)));
  shb_bShadowBlurring = FALSE;
  shb_iShadowAntialiasing = 0;
  renFreeFrameCommands();
  oso_pol->RequestShadowBuffer(0);
  CShadowBufferCmd *psbc = oso_pol->ls_psbcShadowBuffer;
  ASSERT_NE(psbc, nullptr);
  psbc->Execute();
  CCanvas *pcv = psbc->GetShadowCanvas();
  ASSERT_NE(pcv, nullptr);
  pcv->SetCubeFace(GFX_EAST);
  PIX pixW = 0, pixH = 0;
  UBYTE *pub = oso_pgd->GrabDrawPort(pcv->cv_pdpDrawPort, pixW, pixH, TRUE);
  ASSERT_NE(pub, nullptr);
  // The centre of the caster's texels, in texture coordinates (rows from
  // the top, as the canvas keeps them).
  DOUBLE dS = 0, dT = 0;
  INDEX ct = 0;
  for (PIX y = 0; y < pixH; y++) {
    for (PIX x = 0; x < pixW; x++) {
      const ULONG ul = ((const ULONG *)pub)[y * pixW + x];
      if (((ul >> 16) & 0xFF) > 0x80) continue;
      dS += (x + 0.5) / pixW;
      dT += (y + 0.5) / pixH;
      ct++;
    }
  }
  memFree(pub);
  oso_pgd->Finish(FALSE);
  pre->DeleteSubtree();
  ASSERT_GT(ct, 0);
  dS /= ct;
  dT /= ct;
  // A GL cube lookup of the +x slot along (1, y, z) reads s = (1 - z) / 2
  // and t = (1 - y) / 2: the caster is found along (1, 0.3, -0.4), the
  // light-space direction with z negated.
  EXPECT_NEAR(dS, (1.0 - (-0.4)) / 2.0, 0.03);
  EXPECT_NEAR(dT, (1.0 - 0.3) / 2.0, 0.03);
}

MD_DECLARE_BLOCK("OmniShadowOGLTest", "OmniShadowOGLTest", _adrOmniShadowOGLTest);
