// The sample content's sparks, as the sample writer builds and stores them
// (written and read back by the metadata writer and reader), played by an
// effect renderable of the box scene's world and drawn through renRenderView
// on the GL device: with the generator's words fixed and frames at thirty a
// second, the burst 1.0 s after its start matches its reference picture.
#include "Engine/Effects/Tests/InstancesOGL/ParticleSceneOGL.h"
#include "Engine/Rendering/Tests/ScenesOGL/ScenePictures.h"
#include "Engine/Effects/Tests/Support/WrittenAndRead.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include "tools/SampleLevel/Effects/SampleEffects.h"
#include <cmath>

namespace {

class SampleSparksOGL : public CParticleSceneOGL {};

TEST_F(SampleSparksOGL, TheBurstOneSecondAfterItsStartMatchesItsPicture) {
  // The effect as its file stores it; the scene's material is set after.
  rttDeclareCore("Engine");
  Ptr<CEffect> pefWritten = smpNewSparksEffect(nullptr);
  Ptr<CEffect> pef = fxtWrittenAndRead(pefWritten.Get());
  ASSERT_NE(pef.Get(), nullptr);
  ASSERT_EQ(pef->ef_cpeParticleEffects.Count(), 1);
  CMachineParticleEffect *pmpe = dynamic_cast<CMachineParticleEffect *>(pef->ef_cpeParticleEffects[0]);
  ASSERT_NE(pmpe, nullptr);
  EXPECT_TRUE(pmpe->pe_bBatched);
  EXPECT_EQ(pmpe->mpe_pesShape, PS_FACE_FORWARD_SQUARE);
  // The scene's sheet, one frame of it: the red quarter.
  UseSheet(*pmpe, 2, 2);
  CEffectRenderable *per = NewEffect(pef.Get(), Vector3f(0, -0.3f, -5), TRUE);
  // Started at the first frame, at 100 s; the last frame at 101 s.
  for (INDEX i = 0; i <= 30; i++) {
    timSetCurrentTime(Time{(SQUAD)(100.0 * 4294967296.0) + (SQUAD)std::llround(i * 4294967296.0 / 30.0)});
    pso_psh->cps_actQuads.clear();
    pso_bs.RenderFrame();
  }
  CMachineParticleEffectInstance *pmpei =
    dynamic_cast<CMachineParticleEffectInstance *>(per->er_ei.ei_cpeiParticleEffectInstances[0]);
  ASSERT_NE(pmpei, nullptr);
  EXPECT_EQ(pmpei->mpei_apiEmittedParticles.Count(), 200);
  // One flush of the batch draws them all.
  ASSERT_EQ(pso_psh->cps_actQuads.size(), 1u);
  EXPECT_EQ(pso_psh->cps_actQuads[0], 200);
  const std::vector<ULONG> aul = pso_bs.Grab();
  SCENE_PICTURE_EXPECT_MATCH_IN("Engine/Rendering/Tests/Data/", "SampleSparks.tga.gz", BOX_SCENE_WIDTH,
                                BOX_SCENE_HEIGHT, aul);
}

}  // namespace
