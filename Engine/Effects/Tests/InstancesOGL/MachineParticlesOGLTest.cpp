// Machine particle effects drawn through effect renderables by the whole
// frame on the GL device: a fountain whose particles show the frames of a
// 2 x 2 sheet against its reference picture, the same fountain prebaked and
// replayed against its own, and two batched effects of one
// texture that the scene's particle batch draws in one flush.
#include "Engine/Effects/Tests/InstancesOGL/ParticleSceneOGL.h"
#include "Engine/Rendering/Tests/ScenesOGL/ScenePictures.h"

namespace {

class MachineParticlesOGL : public CParticleSceneOGL {
protected:
  // A batched machine particle effect of the sheet, looping, emitting from
  // a sphere twenty particles a second that rise and spread.
  CEffect *NewFountain(void) {
    CEffect *pef = new (mdTypeOf<CEffect>()) CEffect;
    pef->ef_fEffectLifeTime = 2.0f;
    CMachineParticleEffect *pmpe = new (mdTypeOf<CMachineParticleEffect>()) CMachineParticleEffect;
    UseSheet(*pmpe, 2, 2);
    pmpe->pe_bBatched = TRUE;
    CParticleEffectTexture &pet = pmpe->pe_petEffectTexture;
    pet.pet_fFramePeriod = 0.5f;
    pet.pet_fFrameRate = 2.0f;
    CMachineParticleEffectLife &mpel = pmpe->mpe_mpelEffectLife;
    mpel.mpel_ghEmittingFreq.gh_fValue = 20.0f;
    mpel.mpel_ghEmittedParticleLifeMin.gh_fValue = 1.0f;
    mpel.mpel_ghEmittedParticleLifeMax.gh_fValue = 2.0f;
    mpel.mpel_ghEmitVelocityMin.gh_fValue = 0.5f;
    mpel.mpel_ghEmitVelocityMax.gh_fValue = 1.5f;
    mpel.mpel_ghBirthSizeMin.gh_fValue = 0.4f;
    mpel.mpel_ghBirthSizeMax.gh_fValue = 0.7f;
    static_cast<CSphereEmitterShape *>(mpel.mpel_pesEmitterShape)->ses_ghEmitPosRMax.gh_fValue = 1.0f;
    CParticleLife &pl = pmpe->mpe_plParticleLife;
    pl.pl_ghWeightMin.gh_fValue = pl.pl_ghWeightMax.gh_fValue = 0.0f;
    pl.pl_ghRising.gh_fValue = 0.8f;
    pl.pl_grdColorOverLife.grad_ackfColorKeyFrames[0].ckf_colColor = 0xFFFFFFFFUL;
    pl.pl_grdIllumination = CGradient4f(1.0f, 1.0f, 1.0f, 1.0f);
    pef->ef_cpeParticleEffects.Add(pmpe);
    return pef;
  }
  INDEX LiveParticles(CEffectRenderable *per) {
    CEffect *pef = per->er_ei.GetEffect();
    return pef->ef_cpeParticleEffects[0]->GetParticleCount(*per->er_ei.ei_cpeiParticleEffectInstances[0]);
  }
};

TEST_F(MachineParticlesOGL, AFountainOfSheetFramesMatchesItsPicture) {
  Ptr<CEffect> pef = NewFountain();
  CEffectRenderable *per = NewEffect(pef.Get(), Vector3f(0, -1.0f, -6), TRUE);
  RenderFrames(45);
  EXPECT_GT(LiveParticles(per), 10);
  const std::vector<ULONG> aul = pso_bs.Grab();
  SCENE_PICTURE_EXPECT_MATCH_IN("Engine/Effects/Tests/Data/", "MachineParticles.tga.gz", BOX_SCENE_WIDTH,
                                BOX_SCENE_HEIGHT, aul);
}

TEST_F(MachineParticlesOGL, APrebakedFountainReplaysItsFramesAndMatchesItsPicture) {
  Ptr<CEffect> pef = NewFountain();
  CMachineParticleEffect *pmpe = static_cast<CMachineParticleEffect *>(pef->ef_cpeParticleEffects[0]);
  pmpe->mpe_pbBaking.pb_bForcePrebaking = TRUE;
  pef->UpdateFromParticleEffects();
  ASSERT_GT(pmpe->mpe_abfiFrameInfo.Count(), 0);
  CEffectRenderable *per = NewEffect(pef.Get(), Vector3f(0, -1.0f, -6), TRUE);
  RenderFrames(45);
  // Replayed: the instance keeps no particles of its own.
  EXPECT_EQ(LiveParticles(per), 0);
  const std::vector<ULONG> aul = pso_bs.Grab();
  SCENE_PICTURE_EXPECT_MATCH_IN("Engine/Effects/Tests/Data/", "PrebakedMachineParticles.tga.gz", BOX_SCENE_WIDTH,
                                BOX_SCENE_HEIGHT, aul);
}

TEST_F(MachineParticlesOGL, TwoBatchedEffectsOfOneTextureAreDrawnByOneFlush) {
  Ptr<CEffect> pefLeft = NewFountain();
  Ptr<CEffect> pefRight = NewFountain();
  CEffectRenderable *perLeft = NewEffect(pefLeft.Get(), Vector3f(-2.5f, -1.0f, -7), TRUE);
  CEffectRenderable *perRight = NewEffect(pefRight.Get(), Vector3f(2.5f, -1.0f, -7), TRUE);
  RenderFrames(20);
  const INDEX ctParticles = LiveParticles(perLeft) + LiveParticles(perRight);
  EXPECT_GT(LiveParticles(perLeft), 0);
  EXPECT_GT(LiveParticles(perRight), 0);
  ASSERT_EQ(pso_psh->cps_actQuads.size(), 1u);
  EXPECT_EQ(pso_psh->cps_actQuads[0], ctParticles);
}

}  // namespace
