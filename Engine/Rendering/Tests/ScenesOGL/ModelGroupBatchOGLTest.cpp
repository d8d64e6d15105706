// A model group far from the viewer on the GL device: once its cache is
// finished, its baked batch covers the pixels its members covered, in
// their colour.
#include "Engine/Rendering/Tests/ScenesOGL/BoxSceneOGL.h"
#include "Engine/Rendering/Tests/Support/TestModels.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Rendering/ModelGroups/ModelGroupRenderable.h"
#include "Engine/Rendering/ProgramServices/DepthShaderService.h"
#include "Engine/Rendering/ProgramServices/ProgramServiceStops.h"
#include "Engine/Graphics/Buffers/GfxLeasing.h"
#include "Engine/Graphics/Shader/Materials/ShaderPreset.h"
#include "Engine/Graphics/Shader/Utility/DefaultShader.h"
#include "Engine/Files/Modules/ModuleFiles.h"
#include "Engine/Graphics/Texture/ModelGroups/ModelGroupCache.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Shaders/ShaderSourcesModule.h"
#include "Shaders/Standard/StandardShader.h"
#include "Shaders/Standard/StandardShaderArgs.h"
#include "Shaders/Standard/StandardShaderService.h"
#include <gtest/gtest.h>
#include <cstdlib>

namespace {

ULONG At(const std::vector<ULONG> &aul, PIX x, PIX y) { return aul[(size_t)(y * BOX_SCENE_WIDTH + x)]; }
INDEX Channel(ULONG ul, INDEX iShift) { return (INDEX)((ul >> iShift) & 0xFF); }
BOOL Near(ULONG ulA, ULONG ulB, INDEX iTolerance) {
  for (INDEX iShift : {0, 8, 16}) {
    if (std::abs(Channel(ulA, iShift) - Channel(ulB, iShift)) > iTolerance) return FALSE;
  }
  return TRUE;
}

class ModelGroupBatchOGL : public testing::Test {
protected:
  CBoxSceneOGL mb_bs;
  BOOL mb_bPrograms = FALSE;
  Ptr<CShaderPreset> mb_psp;
  Ptr<CMesh> mb_pmesh;
  Ptr<CModelConfiguration> mb_pmc;
  std::vector<CModelRenderable *> mb_apmr;
  CModelGroupRenderable *mb_pmgr = nullptr;
  BOOL mb_bSavedDisable = FALSE;

  void SetUp(void) override {
    std::string strWhy;
    if (!mb_bs.Start(strWhy)) GTEST_SKIP() << strWhy;
    for (CBoxRenderable *pbr : mb_bs.bs_apbr) pbr->DeleteSubtree();
    mb_bs.bs_apbr.clear();
    tstStartModelDrawing();
    mb_bPrograms = TRUE;
    mb_bSavedDisable = mgr_bDisableModelBatching;
  }
  void TearDown(void) override {
    mgr_bDisableModelBatching = mb_bSavedDisable;
    if (mb_pmgr != nullptr) mb_pmgr->DeleteSubtree();
    mb_pmgr = nullptr;
    for (CModelRenderable *pmr : mb_apmr) pmr->DeleteSubtree();
    mb_apmr.clear();
    mb_pmc = nullptr;
    mb_pmesh = nullptr;
    mb_psp = nullptr;
    if (mb_bPrograms) {
      tstStopModelDrawing();
    }
    mb_bs.Stop();
  }

  // Three green boxes side by side, 60 units ahead: past the start
  // distance. The group may be turned; its members are not.
  void BuildGroup(FLOAT fGroupHeading) {
    Ptr<CStandardShader> psh = memNewTypedObject<CStandardShader>(mdTypeOf<CStandardShader>());
    mb_psp = new (mdTypeOf<CShaderPreset>()) CShaderPreset;
    mb_psp->sc_ascShaderConfigs.New(1);
    mb_psp->sc_ascShaderConfigs[0].sc_pshShader = psh.Get();
    CStandardShaderArgs *psa = static_cast<CStandardShaderArgs *>(psh->GetDefaultArgs()->Clone());
    psa->sp_colBase.value = 0xFF40C040UL;
    mb_psp->sc_ascShaderConfigs[0].sc_pspParams = psa;
    mb_pmesh = tstNewBoxMesh(Vector3f(3.0f, 3.0f, 3.0f), mb_psp.Get());
    mb_pmc = tstNewModelConfiguration(mb_pmesh.Get(), 500.0f);

    mb_pmgr = new (mdTypeOf<CModelGroupRenderable>()) CModelGroupRenderable;
    mb_pmgr->as_ulFlags |= ASF_OWNERLESS;
    mb_pmgr->mgr_fStartDistance = 40.0f;
    mb_pmgr->mgr_fStopDistance = 400.0f;
    mb_pmgr->SetAbsolutePlacement(
      QuatVect(mthAxisAngleToQuaternion(0, 1, 0, fGroupHeading * MTH_PI / 180.0f), Vector3f(0, -3, -60)));
    for (INDEX i = 0; i < 3; i++) {
      CModelRenderable *pmr = new (mdTypeOf<CModelRenderable>()) CModelRenderable;
      pmr->as_ulFlags |= ASF_OWNERLESS;
      pmr->SetModelConfiguration(mb_pmc.Get());
      pmr->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), Vector3f(-7.0f + 7.0f * i, -3, -60)));
      // Light without light sources: the members and their bake see the same.
      pmr->mr_vAmbientBias = Vector3f(0.6f, 0.6f, 0.6f);
      mb_apmr.push_back(pmr);
      mb_pmgr->AddModel(pmr, 32);
    }
    mb_pmgr->Activate();
  }
};

}  // namespace

// The members drawn by themselves, then the finished batch: the batch
// covers the same pixels in their colour.
static void ExpectBatchMatchesMembers(CBoxSceneOGL &bs, CModelGroupRenderable &mgr) {
  // The members by themselves: the reference pixels and the background.
  mgr_bDisableModelBatching = TRUE;
  bs.RenderFrame();
  const std::vector<ULONG> aulMembers = bs.Grab();
  ASSERT_EQ(aulMembers.size(), (size_t)BOX_SCENE_WIDTH * BOX_SCENE_HEIGHT);
  const PIX pixCX = BOX_SCENE_WIDTH / 2, pixCY = BOX_SCENE_HEIGHT / 2;
  const ULONG ulMember = At(aulMembers, pixCX, pixCY + 2);
  const ULONG ulBackground = At(aulMembers, 2, 2);
  ASSERT_FALSE(Near(ulMember, ulBackground, 16)) << std::hex << ulMember << " " << ulBackground;
  // Green dominates where a member is.
  EXPECT_GT(Channel(ulMember, 8), Channel(ulMember, 16) + 16) << std::hex << ulMember;

  mgr_bDisableModelBatching = FALSE;
  INDEX ctFrames = 0;
  do {
    bs.RenderFrame();
    ctFrames++;
    // While the cache fills, the members not cached yet draw themselves in
    // every frame: the group never drops out.
    const std::vector<ULONG> aulFrame = bs.Grab();
    ASSERT_EQ(aulFrame.size(), aulMembers.size());
    EXPECT_FALSE(Near(At(aulFrame, pixCX, pixCY + 2), ulBackground, 16)) << "frame " << ctFrames;
  } while (ctFrames < 20 && (mgr.mgr_pmgcCache == nullptr || !mgr.mgr_pmgcCache->mgc_bFinished));
  ASSERT_NE(mgr.mgr_pmgcCache, nullptr);
  ASSERT_TRUE(mgr.mgr_pmgcCache->mgc_bFinished);
  EXPECT_GT(mgr.mgr_pmgcCache->mgc_ctCachedIndices, 0);
  bs.RenderFrame();
  const std::vector<ULONG> aulBatch = bs.Grab();
  ASSERT_EQ(aulBatch.size(), aulMembers.size());

  // Every pixel a member covered is covered by the batch in its colour (the
  // bake sees the members' lights and ambient), and the background stays.
  INDEX ctMember = 0, ctMatching = 0, ctBackgroundKept = 0, ctBackground = 0;
  for (PIX y = 0; y < BOX_SCENE_HEIGHT; y++) {
    for (PIX x = 0; x < BOX_SCENE_WIDTH; x++) {
      const ULONG ulM = At(aulMembers, x, y), ulB = At(aulBatch, x, y);
      if (Near(ulM, ulBackground, 2)) {
        ctBackground++;
        ctBackgroundKept += Near(ulB, ulBackground, 2);
      } else {
        ctMember++;
        ctMatching += Near(ulB, ulM, 12);
      }
    }
  }
  ASSERT_GT(ctMember, 100);
  // Edges may differ by a texel's filtering; the bulk matches.
  EXPECT_GE(ctMatching * 10, ctMember * 9) << ctMatching << " of " << ctMember << "; centre "
                                          << std::hex << At(aulBatch, pixCX, pixCY + 2) << " vs " << ulMember;
  EXPECT_GE(ctBackgroundKept * 100, ctBackground * 99);
}

TEST_F(ModelGroupBatchOGL, AFinishedBatchDrawsInTheMembersColour) {
  BuildGroup(0.0f);
  ExpectBatchMatchesMembers(mb_bs, *mb_pmgr);
}

// The cached positions already hold the members' own turns.
TEST_F(ModelGroupBatchOGL, ATurnedGroupDrawsItsBatchWhereItsMembersAre) {
  BuildGroup(90.0f);
  ExpectBatchMatchesMembers(mb_bs, *mb_pmgr);
}
