// Casters darken receivers through the whole frame on the GL device: a box
// hangs above a floor under one light of each kind, and the floor under
// the box must be darker than the floor beside it. The floor casts too, so
// a receiver that shadows itself shows as well.
#include "Engine/Rendering/Tests/ScenesOGL/BoxSceneOGL.h"
#include "Engine/Rendering/Tests/Support/TestModels.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Rendering/Lights/DistantLightSource.h"
#include "Engine/Rendering/Lights/PointLightSources.h"
#include "Engine/Rendering/ProgramServices/DepthShaderService.h"
#include "Engine/Rendering/ProgramServices/ProgramServiceStops.h"
#include "Engine/Rendering/Shadows/ShadowBufferRenderable.h"
#include "Engine/Rendering/Shadows/ShadowSettings.h"
#include "Engine/Graphics/Buffers/GfxLeasing.h"
#include "Engine/Graphics/Shader/Materials/ShaderPreset.h"
#include "Engine/Graphics/Shader/Utility/BlurPrograms.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Shaders/ShaderSourcesModule.h"
#include "Shaders/Standard/StandardShader.h"
#include "Shaders/Standard/StandardShaderArgs.h"
#include "Shaders/Standard/StandardShaderService.h"
#include <gtest/gtest.h>

namespace {

enum class ELightKind { Distant, Spot, Omni };

class ShadowReceiversOGL : public testing::TestWithParam<ELightKind> {
protected:
  CBoxSceneOGL sr_bs;
  BOOL sr_bPrograms = FALSE;
  Ptr<CShaderPreset> sr_psp;
  std::vector<Ptr<CMesh>> sr_apmesh;
  std::vector<Ptr<CModelConfiguration>> sr_apmc;
  std::vector<CRenderable *> sr_apre;
  CModelRenderable *sr_pmrBox = nullptr;
  CLightSource *sr_pls = nullptr;

  void SetUp(void) override {
    std::string strWhy;
    if (!sr_bs.Start(strWhy)) GTEST_SKIP() << strWhy;
    for (CBoxRenderable *pbr : sr_bs.bs_apbr) pbr->DeleteSubtree();
    sr_bs.bs_apbr.clear();
    tstStartModelDrawing();
    sr_bPrograms = TRUE;
  }
  void TearDown(void) override {
    for (auto it = sr_apre.rbegin(); it != sr_apre.rend(); ++it) (*it)->DeleteSubtree();
    sr_apre.clear();
    if (sr_pls != nullptr) sr_pls->DeleteSubtree();
    sr_pls = nullptr;
    sr_apmc.clear();
    sr_apmesh.clear();
    sr_psp = nullptr;
    if (sr_bPrograms) {
      tstStopModelDrawing();
    }
    sr_bs.Stop();
  }

  CModelRenderable *Model(CMesh *pmesh, const Vector3f &vPosition) {
    sr_apmesh.push_back(pmesh);
    CModelConfiguration *pmc = tstNewModelConfiguration(pmesh, 1000.0f);
    sr_apmc.push_back(pmc);
    CModelRenderable *pmr = new (mdTypeOf<CModelRenderable>()) CModelRenderable;
    pmr->as_ulFlags |= ASF_OWNERLESS;
    pmr->SetModelConfiguration(pmc);
    pmr->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), vPosition));
    pmr->Activate();
    sr_apre.push_back(pmr);
    return pmr;
  }
  template<class T> T *Light(const Vector3f &vPosition, const Box3f &boxInfluence) {
    // Looking straight down.
    const QuatVect qv(mthAxisAngleToQuaternion(1, 0, 0, -MTH_PI / 2), vPosition);
    T *pls = new (mdTypeOf<T>()) T;
    pls->as_ulFlags |= ASF_OWNERLESS;
    pls->ls_vcolDiffuse = Color3f(2, 2, 2);
    pls->ls_boxInfluence = boxInfluence;
    pls->SetAbsolutePlacement(qv);
    pls->Activate();
    sr_pls = pls;
    CShadowBufferRenderable *psbr = new (mdTypeOf<CShadowBufferRenderable>()) CShadowBufferRenderable;
    psbr->as_ulFlags |= ASF_OWNERLESS;
    psbr->sbr_plsLight = pls;
    psbr->SetAbsolutePlacement(qv);
    psbr->Activate();
    sr_apre.push_back(psbr);
    return pls;
  }

  // The floor at y = -2 and a box hanging over its point (0, -2, -10).
  void BuildScene(void) {
    Ptr<CStandardShader> psh = memNewTypedObject<CStandardShader>(mdTypeOf<CStandardShader>());
    sr_psp = new (mdTypeOf<CShaderPreset>()) CShaderPreset;
    sr_psp->sc_ascShaderConfigs.New(1);
    sr_psp->sc_ascShaderConfigs[0].sc_pshShader = psh.Get();
    CStandardShaderArgs *psa = static_cast<CStandardShaderArgs *>(psh->GetDefaultArgs()->Clone());
    psa->sp_colBase.value = 0xFFC0C0C0UL;
    sr_psp->sc_ascShaderConfigs[0].sc_pspParams = psa;
    Model(tstNewFloorMesh(20.0f, sr_psp.Get()), Vector3f(0, -2, -10));
    sr_pmrBox = Model(tstNewBoxMesh(Vector3f(1, 0.5f, 1), sr_psp.Get()), Vector3f(0, 0, -10));
  }

  // The mean green of a 3 x 3 block around the floor point (x, -2, z),
  // projected as the scene's camera does (90 degrees across).
  static FLOAT FloorGreen(const std::vector<ULONG> &aul, FLOAT fX, FLOAT fZ) {
    const FLOAT fHalfW = BOX_SCENE_WIDTH * 0.5f;
    const INDEX iX = (INDEX)(fHalfW + fHalfW * fX / -fZ);
    const INDEX iY = (INDEX)(BOX_SCENE_HEIGHT * 0.5f + fHalfW * 2.0f / -fZ);
    FLOAT fSum = 0.0f;
    for (INDEX y = iY - 1; y <= iY + 1; y++) {
      for (INDEX x = iX - 1; x <= iX + 1; x++) {
        fSum += (FLOAT)((aul[(size_t)(y * BOX_SCENE_WIDTH + x)] >> 8) & 0xFF);
      }
    }
    return fSum / 9.0f;
  }
  // The scene under the light of the parameter's kind, drawn with the box
  // casting and then not: the floor under it must be darker while it casts.
  void ExpectFloorUnderTheBoxShadowed(void);
};

void ShadowReceiversOGL::ExpectFloorUnderTheBoxShadowed(void) {
  BuildScene();
  FLOAT fLitX = 4.0f;
  switch (GetParam()) {
    case ELightKind::Distant:
      // Big enough for near cascades around the viewer.
      Light<CDistantLightSource>(Vector3f(0, 10, -10), Box3f(-20, -20, -30, 20, 20, 0));
      break;
    case ELightKind::Spot: {
      CSpotLightSource *psls = Light<CSpotLightSource>(Vector3f(0, 8, -10), Box3f(-30, -30, -30, 30, 30, 0));
      psls->ls_fMaxRange = 30.0f;
      psls->ls_fInnerConeCos = 0.85f;
      psls->ls_fOuterConeCos = 0.7f;
      break;
    }
    case ELightKind::Omni: {
      COmniLightSource *pols = Light<COmniLightSource>(Vector3f(0, 3, -10), Box3f(-10, -10, -10, 10, 10, 10));
      pols->ls_fMaxRange = 10.0f;
      fLitX = 3.5f;
      break;
    }
  }
  sr_bs.RenderFrame();
  sr_bs.RenderFrame();
  const std::vector<ULONG> aul = sr_bs.Grab();
  ASSERT_EQ(aul.size(), (size_t)(BOX_SCENE_WIDTH * BOX_SCENE_HEIGHT));
  const FLOAT fShadow = FloorGreen(aul, 0.0f, -10.0f);
  const FLOAT fLit = FloorGreen(aul, fLitX, -10.0f);
  // The light reaches the floor beside the box, itself a caster.
  EXPECT_GT(fLit, 25.0f);

  // The same floor point once the box no longer casts.
  sr_pmrBox->as_ulFlags &= ~(ULONG)ASF_CAST_SHADOW;
  sr_bs.RenderFrame();
  sr_bs.RenderFrame();
  const FLOAT fUnshadowed = FloorGreen(sr_bs.Grab(), 0.0f, -10.0f);
  EXPECT_GT(fUnshadowed, 25.0f);
  EXPECT_LT(fShadow, fUnshadowed * 0.75f) << "lit " << fLit;
}

}  // namespace

TEST_P(ShadowReceiversOGL, TheFloorUnderTheBoxIsInShadow) { ExpectFloorUnderTheBoxShadowed(); }

// Shadow canvases drawn straight (no blurred resolve) are read the same way
// up as blurred ones.
TEST_P(ShadowReceiversOGL, WithoutTheBlurredResolveTheFloorIsStillInShadow) {
  const BOOL bBlurring = shb_bShadowBlurring;
  const INDEX iAntialiasing = shb_iShadowAntialiasing;
  shb_bShadowBlurring = FALSE;
  shb_iShadowAntialiasing = 0;
  ExpectFloorUnderTheBoxShadowed();
  shb_bShadowBlurring = bBlurring;
  shb_iShadowAntialiasing = iAntialiasing;
}

INSTANTIATE_TEST_SUITE_P(LightKinds, ShadowReceiversOGL,
                         testing::Values(ELightKind::Distant, ELightKind::Spot, ELightKind::Omni),
                         [](const testing::TestParamInfo<ELightKind> &tpi) {
                           switch (tpi.param) {
                             case ELightKind::Distant: return std::string("Distant");
                             case ELightKind::Spot: return std::string("Spot");
                             default: return std::string("Omni");
                           }
                         });
