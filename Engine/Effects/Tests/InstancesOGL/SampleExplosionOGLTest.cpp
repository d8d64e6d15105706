// The sample content's explosion, as the sample writer builds and stores it
// (written and read back by the metadata writer and reader), played by an
// effect renderable of the box scene's world and drawn through renRenderView
// on the GL device: with frames at thirty a second, the explosion 0.3 s
// after its start matches its reference picture, all of it in one batch.
#include "Engine/Effects/Tests/InstancesOGL/ParticleSceneOGL.h"
#include "Engine/Rendering/Tests/ScenesOGL/ScenePictures.h"
#include "Engine/Effects/Particles/Kinds/ExplosionParticleEffect.h"
#include "Engine/Effects/Tests/Support/WrittenAndRead.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include "tools/SampleLevel/Effects/SampleEffects.h"

namespace {

class SampleExplosionOGL : public CParticleSceneOGL {};

TEST_F(SampleExplosionOGL, TheExplosionAtPointThreeSecondsMatchesItsPicture) {
  rttDeclareCore("Engine");
  Ptr<CEffect> pefWritten = smpNewExplosionEffect(nullptr);
  Ptr<CEffect> pef = fxtWrittenAndRead(pefWritten.Get());
  ASSERT_NE(pef.Get(), nullptr);
  ASSERT_EQ(pef->ef_cpeParticleEffects.Count(), 1);
  CExplosionParticleEffect *pepe = dynamic_cast<CExplosionParticleEffect *>(pef->ef_cpeParticleEffects[0]);
  ASSERT_NE(pepe, nullptr);
  EXPECT_EQ(pepe->epe_iRndGen, SMP_EXPLOSION_RANDOM);
  EXPECT_TRUE(pepe->pe_bBatched);
  // The scene's sheet as the atlas.
  UseSheet(*pepe, 1, 1);
  CEffectRenderable *per = NewEffect(pef.Get(), Vector3f(0, -0.3f, -6), TRUE);
  // Started at the first frame, at 100 s; the last frame at 100.3 s.
  RenderFrames(10);
  CExplosionParticleEffectInstance *pepei =
    dynamic_cast<CExplosionParticleEffectInstance *>(per->er_ei.ei_cpeiParticleEffectInstances[0]);
  ASSERT_NE(pepei, nullptr);
  const INDEX ctParticles = pepei->epei_aepParticles.Count();
  EXPECT_GT(ctParticles, 1 + 15 + 40 + 40 + 20);
  ASSERT_EQ(pso_psh->cps_actQuads.size(), 1u);
  EXPECT_EQ(pso_psh->cps_actQuads[0], ctParticles);
  const std::vector<ULONG> aul = pso_bs.Grab();
  SCENE_PICTURE_EXPECT_MATCH_IN("Engine/Rendering/Tests/Data/", "SampleExplosion.tga.gz", BOX_SCENE_WIDTH,
                                BOX_SCENE_HEIGHT, aul);
}

}  // namespace
