// Rain and an atom drawn through effect renderables by the whole frame on
// the GL device: the rain's height map baked from a test world with a roof
// (drops stop on the roof and on the floor beside it), and an atom of three
// orbits, each against its reference picture. The rain's drops are placed
// by the particle shader's program; written as quads by the processor
// instead, they look the same.
#include "Engine/Effects/Tests/InstancesOGL/ParticleSceneOGL.h"
#include "Engine/Rendering/Tests/ScenesOGL/ScenePictures.h"
#include "Engine/Effects/Particles/Kinds/AtomicParticleEffect.h"
#include "Engine/Effects/Particles/Kinds/RainParticleEffect.h"
#include "Engine/Graphics/Shader/Common/DropPlacement.h"

namespace {

class RainAndAtomOGL : public CParticleSceneOGL {
protected:
  // The floor, the roof and a rain of 24 x 24 drops over them, its map
  // baked; null when the map was not baked.
  CRainParticleEffect *AddRainOverARoof(Ptr<CEffect> &pef) {
    // A floor whose top is at -2.75 and, over the near left quarter, a roof
    // whose top is at 1.6.
    pso_bs.AddBox(Vector3f(0, -3, -8), Vector3f(8, 0.25f, 8), 0.0f, 0xFF606060UL);
    pso_bs.AddBox(Vector3f(-3.5f, 1.5f, -5), Vector3f(3, 0.1f, 2.5f), 0.0f, 0xFF905030UL);
    pef = new (mdTypeOf<CEffect>()) CEffect;
    pef->ef_fEffectLifeTime = 1.0f;
    pef->ef_boxInitialBoundingBox = Box3f(-6, -3, -14, 6, 4, -2);
    CRainParticleEffect *prpe = new (mdTypeOf<CRainParticleEffect>()) CRainParticleEffect;
    UseSheet(*prpe, 2, 2);
    prpe->rpe_ctDropsPerLength = 24;
    prpe->rpe_vHeightMapSizePP = Vector2f(0.25f, 0.25f);
    prpe->rpe_vDropSize = Vector2f(0.2f, 1.0f);
    prpe->rpe_colDrop = 0xFFFFFFFFUL;
    pef->ef_cpeParticleEffects.Add(prpe);
    NewEffect(pef.Get(), Vector3f(0, 0, 0), FALSE);
    pef->UpdateFromParticleEffects();
    return prpe->HasUsableHeightMap() ? prpe : nullptr;
  }
};

TEST_F(RainAndAtomOGL, RainOverAWorldWithARoofStopsOnTheRoofAndMatchesItsPicture) {
  Ptr<CEffect> pef;
  CRainParticleEffect *prpe = AddRainOverARoof(pef);
  ASSERT_NE(prpe, nullptr);
  // The instance handed the area to the effect; the bake looks down on it.
  EXPECT_EQ(prpe->rpe_boxRainAbs, Box3f(-6, -3, -14, 6, 4, -2));
  EXPECT_EQ(prpe->rpe_iHeightMapSizeX, 50);
  EXPECT_EQ(prpe->rpe_iHeightMapSizeZ, 50);
  EXPECT_NEAR(prpe->GetGroundHeight(-3.5f, -4.0f), 1.6f, 0.05f);
  EXPECT_NEAR(prpe->GetGroundHeight(-1.0f, -6.5f), 1.6f, 0.05f);
  EXPECT_NEAR(prpe->GetGroundHeight(-3.5f, -11.0f), -2.75f, 0.05f);
  EXPECT_NEAR(prpe->GetGroundHeight(3.0f, -4.0f), -2.75f, 0.05f);
  ASSERT_NE(prpe->rpe_ptxHeightTexture.Get(), nullptr);
  // Prepared again (as reading does) over another world, the map stays;
  // baked again on purpose, it is the world's now.
  CBoxRenderable *pbrLow = pso_bs.AddBox(Vector3f(3.5f, -1.0f, -5), Vector3f(2, 0.1f, 2), 0.0f, 0xFF306030UL);
  pef->UpdateFromParticleEffects();
  EXPECT_NEAR(prpe->GetGroundHeight(3.0f, -4.0f), -2.75f, 0.05f);
  prpe->Rebake(*pef.Get());
  EXPECT_NEAR(prpe->GetGroundHeight(3.0f, -4.0f), -0.9f, 0.05f);
  pbrLow->Hide();
  prpe->Rebake(*pef.Get());
  EXPECT_NEAR(prpe->GetGroundHeight(3.0f, -4.0f), -2.75f, 0.05f);
  RenderFrames(3);
  ASSERT_FALSE(pso_psh->cps_actQuads.empty());
  EXPECT_GT(pso_psh->cps_actQuads.back(), 100);
  const std::vector<ULONG> aul = pso_bs.Grab();
  SCENE_PICTURE_EXPECT_MATCH_IN("Engine/Effects/Tests/Data/", "RainOverARoof.tga.gz", BOX_SCENE_WIDTH,
                                BOX_SCENE_HEIGHT, aul);
}

// Frames over a minute apart and across the base time of the drops' fall
// (every 16 s): the drops the program places and those written as quads
// make the same picture, the reference's at the first time.
TEST_F(RainAndAtomOGL, RainPlacedByTheProgramLooksAsItsWrittenQuads) {
  Ptr<CEffect> pef;
  CRainParticleEffect *prpe = AddRainOverARoof(pef);
  ASSERT_NE(prpe, nullptr);
  CDataType *pdtShader = mdTypeOf<CParticleShader>();
  const ShaDropPlacerReady pfnPlacer = shaGetDropPlacer(pdtShader);
  ASSERT_NE(pfnPlacer, nullptr);
  struct SPlacerBack {
    CDataType *pb_pdt;
    ShaDropPlacerReady pb_pfn;
    ~SPlacerBack() { shaSetDropPlacer(pb_pdt, pb_pfn); }
  } pbBack{pdtShader, pfnPlacer};
  // The first is the reference's time, the third frame at thirty a second
  // from 100 s.
  const SQUAD sqSecond = (SQUAD)1 << 32;
  const SQUAD asqTimes[] = {100 * sqSecond + 2 * (sqSecond / 30), (SQUAD)(111.95 * sqSecond),
                            (SQUAD)(112.05 * sqSecond), 330 * sqSecond};
  for (const SQUAD sqTime : asqTimes) {
    SCOPED_TRACE(sqTime / (DOUBLE)sqSecond);
    std::vector<ULONG> aaul[2];
    for (INDEX iWay = 0; iWay < 2; iWay++) {
      shaSetDropPlacer(pdtShader, iWay == 0 ? pfnPlacer : nullptr);
      timSetCurrentTime(Time{sqTime});
      pso_psh->cps_actQuads.clear();
      pso_bs.RenderFrame();
      ASSERT_FALSE(pso_psh->cps_actQuads.empty());
      // The program is handed every drop of the grid; the writer writes
      // those shown.
      if (iWay == 0) {
        EXPECT_EQ(pso_psh->cps_actQuads.back(), 24 * 24);
      } else {
        EXPECT_GT(pso_psh->cps_actQuads.back(), 50);
        EXPECT_LT(pso_psh->cps_actQuads.back(), 24 * 24);
      }
      aaul[iWay] = pso_bs.Grab();
    }
    ASSERT_EQ(aaul[0].size(), aaul[1].size());
    const INDEX ctDifferent = gfxTestCountDifferentPixels(aaul[0].data(), aaul[1].data(), (INDEX)aaul[0].size(), 8);
    // Floats on the device, doubles here: a pixel in a thousand at most.
    EXPECT_LE(ctDifferent * 1000, (INDEX)aaul[0].size()) << ctDifferent << " pixels differ";
    if (sqTime == asqTimes[0]) {
      SCENE_PICTURE_EXPECT_MATCH_IN("Engine/Effects/Tests/Data/", "RainOverARoof.tga.gz", BOX_SCENE_WIDTH,
                                    BOX_SCENE_HEIGHT, aaul[0]);
    }
  }
}

TEST_F(RainAndAtomOGL, AnAtomOfThreeOrbitsMatchesItsPicture) {
  Ptr<CEffect> pef = new (mdTypeOf<CEffect>()) CEffect;
  pef->ef_fEffectLifeTime = 2.0f;
  pef->ef_boxInitialBoundingBox = Box3f(-3, -3, -3, 3, 3, 3);
  CAtomicParticleEffect *pape = new (mdTypeOf<CAtomicParticleEffect>()) CAtomicParticleEffect;
  UseSheet(*pape, 2, 2);
  pape->pe_petEffectTexture.pet_fFramePeriod = 0.5f;
  pape->ape_fSize = 2.5f;
  pape->ape_ghTrailWidth.gh_fValue = 2.0f;
  pape->ape_grdTrailColor.grad_ackfColorKeyFrames[0].ckf_colColor = 0xFFFFFFFFUL;
  pape->ape_grdTrailAlpha.grad_ackfColorKeyFrames[0].ckf_colColor = 0xFF000000UL;
  pape->ape_grdIllumination = CGradient4f(1.0f, 1.0f, 1.0f, 1.0f);
  pef->ef_cpeParticleEffects.Add(pape);
  NewEffect(pef.Get(), Vector3f(0, 0, -7), FALSE);
  RenderFrames(10);
  ASSERT_FALSE(pso_psh->cps_actQuads.empty());
  EXPECT_EQ(pso_psh->cps_actQuads.back(), 30);
  const std::vector<ULONG> aul = pso_bs.Grab();
  SCENE_PICTURE_EXPECT_MATCH_IN("Engine/Effects/Tests/Data/", "AtomicParticles.tga.gz", BOX_SCENE_WIDTH,
                                BOX_SCENE_HEIGHT, aul);
}

}  // namespace
