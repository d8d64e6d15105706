// The effects scene through renRenderView on the GL device against its
// reference picture.
#include "Engine/Rendering/Tests/ScenesOGL/EffectsSceneOGL.h"
#include <gtest/gtest.h>

namespace {

class EffectsSceneOGL : public CEffectsSceneOGL {};

}  // namespace

TEST_F(EffectsSceneOGL, TheEffectsSceneMatchesItsPicture) {
  // Both boxes took the dynamic decal, recorded in the world's group.
  const CDynamicDecalList &ddl = fs_bs.bs_pwo->wo_pddDecals->dd_ddhDecalHolder.ddh_addlLists[0];
  EXPECT_EQ(ddl.ddl_addDecals.Count(), 2);
  ASSERT_NE(fs_pmrLeft->GetModelInstance()->mi_pmdhDecals, nullptr);
  ASSERT_NE(fs_pmrRight->GetModelInstance()->mi_pmdhDecals, nullptr);
  EXPECT_GT(fs_pmrRight->GetModelInstance()->mi_pmdhDecals->mdh_ctTriangles, 0);
  // The crumb tiles are cached over the first frames.
  for (INDEX i = 0; i < 4; i++) RenderFrame();
  const CCrumbsLayout &cl = *fs_ctt.ctt_pclLayout;
  INDEX ctGrowing = 0;
  for (INDEX i = 0; i < cl.cl_acmdCrumbMap.Count(); i++) ctGrowing += cl.cl_acmdCrumbMap[i].cmd_uwTypeSizes != 0;
  EXPECT_GT(ctGrowing, 0);
  EXPECT_GT(CountCachedCrumbs(), 0);
  const std::vector<ULONG> aul = fs_bs.Grab();
  SCENE_PICTURE_EXPECT_MATCH("EffectsScene.tga.gz", BOX_SCENE_WIDTH, BOX_SCENE_HEIGHT, aul);
}
