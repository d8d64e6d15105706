// An animated model through renRenderView on the GL device: a bar of two
// bones made in code, its upper bone turned by the animation "Bend", drawn
// at two animation times and compared with their reference pictures, once
// skinned on the processor and once on the GPU (the same pictures).
#include "Engine/Rendering/Tests/ScenesOGL/BoxSceneOGL.h"
#include "Engine/Rendering/Tests/ScenesOGL/ScenePictures.h"
#include "Engine/Rendering/Tests/Support/TestModels.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Graphics/Shader/Materials/ShaderPreset.h"
#include "Engine/Graphics/Startup/GfxStartup.h"
#include "Engine/Model/Precache/ModelInstanceCache.h"
#include "Engine/Model/Precache/PrecacheTables.h"
#include "Engine/Model/Tests/Precache/TwoBoneModel.h"
#include "Shaders/Standard/StandardShader.h"
#include "Shaders/Standard/StandardShaderArgs.h"
#include <gtest/gtest.h>

namespace {

// SetUp swaps the scene's boxes for one ambient-lit model, each test picks the skinning path
// through the global switch, and DrawAt moves the clock and returns the pixels.
class SkinnedModelOGL : public testing::Test {
protected:
  CBoxSceneOGL sm_bs;
  // Set once the drawing services and the model cache run; it tells TearDown whether there is
  // anything to stop.
  BOOL sm_bPrograms = FALSE;
  Ptr<CShaderPreset> sm_psp;
  Ptr<CModelConfiguration> sm_pmc;
  CModelRenderable *sm_pmr = nullptr;
  Time sm_tmSaved{0};
  BOOL sm_bSkinningSaved = TRUE;

  void SetUp(void) override {
    std::string strWhy;
    if (!sm_bs.Start(strWhy)) GTEST_SKIP() << strWhy;
    // The boxes go first so that the bar is drawn without them; the list is cleared because its
    // pointers are dead afterwards.
    for (CBoxRenderable *pbr : sm_bs.bs_apbr) pbr->DeleteSubtree();
    sm_bs.bs_apbr.clear();
    tstStartModelDrawing();
    svcStartModelCache();
    sm_bPrograms = TRUE;
    sm_tmSaved = tim_tmCurrentTime;
    sm_bSkinningSaved = mdl_bHardwareSkinning;
    // The clock stands at zero before the animation is queued, whatever time an earlier test left
    // behind.
    timSetCurrentTime(Time{0});

    Ptr<CStandardShader> psh = memNewTypedObject<CStandardShader>(mdTypeOf<CStandardShader>());
    sm_psp = new (mdTypeOf<CShaderPreset>()) CShaderPreset;
    sm_psp->sc_ascShaderConfigs.New(1);
    sm_psp->sc_ascShaderConfigs[0].sc_pshShader = psh.Get();
    // The colour is set on a clone, which leaves the shader's own default arguments as they were.
    CStandardShaderArgs *psa = static_cast<CStandardShaderArgs *>(psh->GetDefaultArgs()->Clone());
    psa->sp_colBase.value = 0xFFE0A040UL;
    sm_psp->sc_ascShaderConfigs[0].sc_pspParams = psa;
    sm_psp->mtr_iMaxBoneMatrices = MTR_MAXBONEMATRICES;  // as read from a file

    sm_pmc = tbmConfiguration();
    sm_pmc->GetMesh(0)->GetRenderSurface(0, 0).SetShaderPreset(sm_psp, nullptr);
    // The box is in model space: with the placement below it spans x -2 to 1, y -1.5 to 1.5 and z
    // -3.5 to -2.5 in the world.
    sm_pmc->SetBoundingBox(Box3f(-2.5f, -0.5f, -0.5f, 0.5f, 2.5f, 0.5f));
    sm_pmr = new (mdTypeOf<CModelRenderable>()) CModelRenderable;
    sm_pmr->as_ulFlags |= ASF_OWNERLESS;
    sm_pmr->SetModelConfiguration(sm_pmc);
    sm_pmr->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), Vector3f(0.5f, -1.0f, -3.0f)));
    sm_pmr->mr_vAmbientBias = Vector3f(0.9f, 0.9f, 0.9f);
    sm_pmr->Activate();
    CModelInstance *pmi = sm_pmr->GetModelInstance();
    CAnimQueue::NewClearState(&pmi->mi_aqAnimQueue, 0.0f);
    CAnimQueue::AddAnim(&pmi->mi_aqAnimQueue, IDENT("Bend"), 0, 1.0f, 1.0f, 0);
  }
  // Runs after a skipped SetUp too, hence the checks. The renderable goes before the configuration
  // and preset it draws with, and these before the model cache stops.
  void TearDown(void) override {
    if (sm_pmr != nullptr) sm_pmr->DeleteSubtree();
    sm_pmr = nullptr;
    sm_pmc = nullptr;
    sm_psp = nullptr;
    if (sm_bPrograms) {
      timSetCurrentTime(sm_tmSaved);
      mdl_bHardwareSkinning = sm_bSkinningSaved;
      svcStopModelCache();
      tstStopModelDrawing();
    }
    sm_bs.Stop();
  }
  std::vector<ULONG> DrawAt(DOUBLE dSeconds) {
    // Time counts in units of 2^-32 s, so 0.5 s becomes 2147483648.
    timSetCurrentTime(Time{(SQUAD)(dSeconds * 4294967296.0)});
    sm_bs.RenderFrame();
    return sm_bs.Grab();
  }
};

}  // namespace

TEST_F(SkinnedModelOGL, TheBentBarMatchesItsPicturesSkinnedOnTheGPU) {
  mdl_bHardwareSkinning = TRUE;
  const std::vector<ULONG> aulHalf = DrawAt(0.5);
  // When this reference is missing and gets written, the macro skips out of the test here, so the
  // second picture is not drawn in that run.
  SCENE_PICTURE_EXPECT_MATCH("SkinnedBarHalf.tga.gz", BOX_SCENE_WIDTH, BOX_SCENE_HEIGHT, aulHalf);
  const std::vector<ULONG> aulFull = DrawAt(1.0);
  SCENE_PICTURE_EXPECT_MATCH("SkinnedBarFull.tga.gz", BOX_SCENE_WIDTH, BOX_SCENE_HEIGHT, aulFull);
}

// The file names are those of the GPU test: each path is held to the shared references within
// their tolerance, not compared with the other directly.
TEST_F(SkinnedModelOGL, TheBentBarMatchesItsPicturesSkinnedOnTheProcessor) {
  mdl_bHardwareSkinning = FALSE;
  const std::vector<ULONG> aulHalf = DrawAt(0.5);
  SCENE_PICTURE_EXPECT_MATCH("SkinnedBarHalf.tga.gz", BOX_SCENE_WIDTH, BOX_SCENE_HEIGHT, aulHalf);
  const std::vector<ULONG> aulFull = DrawAt(1.0);
  SCENE_PICTURE_EXPECT_MATCH("SkinnedBarFull.tga.gz", BOX_SCENE_WIDTH, BOX_SCENE_HEIGHT, aulFull);
}
