// Machine particle effects drawn through effect renderables by the whole
// frame on the GL device: a fountain whose particles show the frames of a
// 2 x 2 sheet against its reference picture, the same fountain prebaked and
// replayed against its own, and two batched effects of one
// texture that the scene's particle batch draws in one flush.
#include "Engine/Rendering/Tests/ScenesOGL/BoxSceneOGL.h"
#include "Engine/Rendering/Tests/ScenesOGL/ScenePictures.h"
#include "Engine/Effects/Tests/Support/PointParticlesEffect.h"
#include "Engine/Effects/Instances/ParticleRendering.h"
#include "Engine/Base/Math/Random.h"
#include "Engine/Graphics/Shader/Args/ShaderArgs.h"
#include "Engine/Graphics/Shader/Render/DrawState.h"
#include "Engine/Graphics/Tests/Shader/Meshes/CubePictureScene.h"
#include "Engine/Rendering/Particles/ParticleBatch.h"
#include "Engine/Rendering/Renderables/Effects/EffectRenderable.h"
#include "Engine/Rendering/Tests/Support/TestModels.h"
#include "Game/Project/ProjectEmbeddedFiles.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Game/Project/Shaders/ParticleShader.h"
#include "Game/Project/Shaders/ParticleShaderArgs.h"
#include "Game/Project/Shaders/ParticleShaderService.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

// The particle shader, counting its draws and the quads of each.
class CCountingParticleShader : public CParticleShader {
public:
  std::vector<INDEX> cps_actQuads;
  INDEX Render(CShaderArgs *psa, ULONG ulRenderFlags) override {
    cps_actQuads.push_back(shaGetPrimitiveCount());
    return CParticleShader::Render(psa, ulRenderFlags);
  }
};

// An 8 x 8 sheet of four 4 x 4 frames: red, green, blue and yellow.
Ptr<CStaticTexture> MpoFrameSheet(void) {
  std::vector<ULONG> aul(64);
  for (INDEX y = 0; y < 8; y++) {
    for (INDEX x = 0; x < 8; x++) {
      static const ULONG aulFrames[4] = {0xFFFF3030UL, 0xFF30FF30UL, 0xFF3050FFUL, 0xFFFFFF30UL};
      aul[(size_t)(y * 8 + x)] = aulFrames[(y / 4) * 2 + x / 4];
    }
  }
  Ptr<CStaticTexture> ptx = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
  ptx->Initialize(8, 8, TXF_RGBA8, 0);
  ptx->SetContent((const UBYTE *)aul.data(), FALSE);
  return ptx;
}

class MachineParticlesOGL : public testing::Test {
protected:
  CBoxSceneOGL mpo_bs;
  BOOL mpo_bStarted = FALSE;
  Ptr<CCountingParticleShader> mpo_psh;
  Ptr<CShaderPreset> mpo_psp;
  Ptr<CStaticTexture> mpo_ptx;
  std::vector<CEffectRenderable *> mpo_aper;
  const Time mpo_tmSaved = tim_tmCurrentTime;
  const BOOL mpo_bAllowBatching = prt_bAllowBatching;
  const SRandomState mpo_rsSaved = mth_rsRandom;

  void SetUp(void) override {
    std::string strWhy;
    if (!mpo_bs.Start(strWhy)) GTEST_SKIP() << strWhy;
    // Only the wall stays, behind the particles.
    for (CBoxRenderable *pbr : mpo_bs.bs_apbr) {
      if (pbr != mpo_bs.bs_pbrWall) pbr->DeleteSubtree();
    }
    mpo_bs.bs_apbr.assign(1, mpo_bs.bs_pbrWall);
    // The engine's declarations and programs, and the particle shader's
    // program texts.
    tstStartModelDrawing();
    mdDeclareModuleBlocks("BrovikVimo_Project");
    prjRegisterEmbeddedFiles();
    svcStartParticleShader();
    mpo_bStarted = TRUE;
    prt_bAllowBatching = TRUE;
    mpo_psh = memNewTypedObject<CCountingParticleShader>(mdTypeOf<CParticleShader>());
    CParticleShaderArgs sa;
    sa.sp_eBlendType.value = GFU_BT_TRANSLUCENT;
    sa.sp_bDoubleSided.value = TRUE;
    sa.sp_colShade.value = 0xFF7F7F7FUL;
    mpo_psp = cubePictureNewMaterial(mpo_psh.Get(), &sa);
    mpo_ptx = MpoFrameSheet();
    mthSetRandomSeed(0x0BADF00DUL, 0x600DCAFEUL);
  }
  void TearDown(void) override {
    for (auto it = mpo_aper.rbegin(); it != mpo_aper.rend(); ++it) (*it)->DeleteSubtree();
    mpo_aper.clear();
    renGetParticleBatch().Clear();
    mpo_psp = nullptr;
    mpo_psh = nullptr;
    mpo_ptx = nullptr;
    prt_bAllowBatching = mpo_bAllowBatching;
    timSetCurrentTime(mpo_tmSaved);
    mthSetRandomSeed(mpo_rsSaved.rs_ulA, mpo_rsSaved.rs_ulB);
    if (mpo_bStarted) {
      svcStopParticleShader();
      tstStopModelDrawing();
    }
    mpo_bs.Stop();
  }

  // A batched machine particle effect of the sheet, looping, emitting from
  // a sphere twenty particles a second that rise and spread.
  CEffect *NewFountain(void) {
    CEffect *pef = new (mdTypeOf<CEffect>()) CEffect;
    pef->ef_fEffectLifeTime = 2.0f;
    CMachineParticleEffect *pmpe = new (mdTypeOf<CMachineParticleEffect>()) CMachineParticleEffect;
    pmpe->pe_pspMaterial = mpo_psp.Get();
    pmpe->pe_bBatched = TRUE;
    pmpe->pe_psmShaderModifiers = tstNewTextureModifiers(IDENT("diffuse texture"), mpo_ptx.Get());
    CParticleEffectTexture &pet = pmpe->pe_petEffectTexture;
    pet.pet_ctXFrames = pet.pet_ctYFrames = 2;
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
  CEffectRenderable *NewEffect(CEffect *pef, const Vector3f &vPosition) {
    CEffectRenderable *per = new (mdTypeOf<CEffectRenderable>()) CEffectRenderable;
    per->as_ulFlags |= ASF_OWNERLESS;
    per->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), vPosition));
    per->SetParticleEffect(pef, 1.0f, 1.0f);
    per->StartEffect(FALSE);
    per->er_ei.ei_bBatched = TRUE;
    per->Activate();
    mpo_aper.push_back(per);
    return per;
  }
  // Frames at thirty a second from 100 s on; the last one's draws counted.
  void RenderFrames(INDEX ctFrames) {
    for (INDEX i = 0; i < ctFrames; i++) {
      timSetCurrentTime(Time{(SQUAD)(100.0 * 4294967296.0) + i * (((SQUAD)1 << 32) / 30)});
      mpo_psh->cps_actQuads.clear();
      mpo_bs.RenderFrame();
    }
  }
  INDEX LiveParticles(CEffectRenderable *per) {
    CEffect *pef = per->er_ei.GetEffect();
    return pef->ef_cpeParticleEffects[0]->GetParticleCount(*per->er_ei.ei_cpeiParticleEffectInstances[0]);
  }
};

TEST_F(MachineParticlesOGL, AFountainOfSheetFramesMatchesItsPicture) {
  Ptr<CEffect> pef = NewFountain();
  CEffectRenderable *per = NewEffect(pef.Get(), Vector3f(0, -1.0f, -6));
  RenderFrames(45);
  EXPECT_GT(LiveParticles(per), 10);
  const std::vector<ULONG> aul = mpo_bs.Grab();
  SCENE_PICTURE_EXPECT_MATCH_IN("Engine/Effects/Tests/Data/", "MachineParticles.tga.gz", BOX_SCENE_WIDTH,
                                BOX_SCENE_HEIGHT, aul);
}

TEST_F(MachineParticlesOGL, APrebakedFountainReplaysItsFramesAndMatchesItsPicture) {
  Ptr<CEffect> pef = NewFountain();
  CMachineParticleEffect *pmpe = static_cast<CMachineParticleEffect *>(pef->ef_cpeParticleEffects[0]);
  pmpe->mpe_pbBaking.pb_bForcePrebaking = TRUE;
  pef->UpdateFromParticleEffects();
  ASSERT_GT(pmpe->mpe_abfiFrameInfo.Count(), 0);
  CEffectRenderable *per = NewEffect(pef.Get(), Vector3f(0, -1.0f, -6));
  RenderFrames(45);
  // Replayed: the instance keeps no particles of its own.
  EXPECT_EQ(LiveParticles(per), 0);
  const std::vector<ULONG> aul = mpo_bs.Grab();
  SCENE_PICTURE_EXPECT_MATCH_IN("Engine/Effects/Tests/Data/", "PrebakedMachineParticles.tga.gz", BOX_SCENE_WIDTH,
                                BOX_SCENE_HEIGHT, aul);
}

TEST_F(MachineParticlesOGL, TwoBatchedEffectsOfOneTextureAreDrawnByOneFlush) {
  Ptr<CEffect> pefLeft = NewFountain();
  Ptr<CEffect> pefRight = NewFountain();
  CEffectRenderable *perLeft = NewEffect(pefLeft.Get(), Vector3f(-2.5f, -1.0f, -7));
  CEffectRenderable *perRight = NewEffect(pefRight.Get(), Vector3f(2.5f, -1.0f, -7));
  RenderFrames(20);
  const INDEX ctParticles = LiveParticles(perLeft) + LiveParticles(perRight);
  EXPECT_GT(LiveParticles(perLeft), 0);
  EXPECT_GT(LiveParticles(perRight), 0);
  ASSERT_EQ(mpo_psh->cps_actQuads.size(), 1u);
  EXPECT_EQ(mpo_psh->cps_actQuads[0], ctParticles);
}

}  // namespace
