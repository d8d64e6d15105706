#pragma once
// The box scene of the particle pictures on the GL device: only the wall
// left, the engine's and the project's programs, the particle shader as a
// translucent two-sided material, an 8 x 8 sheet of four 4 x 4 frames (red,
// green, blue, yellow), and effect renderables made and deleted for the
// test. Puts back the time, the batching switch and the random generator.
#include "Engine/Rendering/Tests/ScenesOGL/BoxSceneOGL.h"
#include "Engine/Effects/Tests/Support/PointParticlesEffect.h"
#include "Engine/Effects/Instances/ParticleRendering.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Graphics/Shader/Args/ShaderArgs.h"
#include "Engine/Graphics/Shader/Render/DrawState.h"
#include "Engine/Graphics/Tests/Shader/Meshes/CubePictureScene.h"
#include "Engine/Rendering/Particles/ParticleBatch.h"
#include "Engine/Rendering/Renderables/Effects/EffectRenderable.h"
#include "Engine/Rendering/Tests/Support/TestModels.h"
#include "Game/Project/Startup/ProjectEmbeddedFiles.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Game/Project/Shaders/ParticleShader.h"
#include "Game/Project/Shaders/ParticleShaderArgs.h"
#include "Game/Project/Shaders/ParticleShaderService.h"
#include <gtest/gtest.h>
#include <vector>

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
inline Ptr<CStaticTexture> psoFrameSheet(void) {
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

class CParticleSceneOGL : public testing::Test {
protected:
  CBoxSceneOGL pso_bs;
  BOOL pso_bStarted = FALSE;
  Ptr<CCountingParticleShader> pso_psh;
  Ptr<CShaderPreset> pso_psp;
  Ptr<CStaticTexture> pso_ptx;
  std::vector<CEffectRenderable *> pso_aper;
  const Time pso_tmSaved = tim_tmCurrentTime;
  const BOOL pso_bAllowBatching = prt_bAllowBatching;
  const SRandomState pso_rsSaved = mth_rsRandom;
  const bool pso_bTableFilled = mthIsRandomVectorTableFilled();

  void SetUp(void) override {
    std::string strWhy;
    if (!pso_bs.Start(strWhy)) GTEST_SKIP() << strWhy;
    // Only the wall stays, behind the particles.
    for (CBoxRenderable *pbr : pso_bs.bs_apbr) {
      if (pbr != pso_bs.bs_pbrWall) pbr->DeleteSubtree();
    }
    pso_bs.bs_apbr.assign(1, pso_bs.bs_pbrWall);
    // The engine's declarations and programs, and the particle shader's
    // program texts.
    tstStartModelDrawing();
    mdDeclareModuleBlocks("BrovikVimo_Project");
    prjRegisterEmbeddedFiles();
    svcStartParticleShader();
    pso_bStarted = TRUE;
    prt_bAllowBatching = TRUE;
    pso_psh = memNewTypedObject<CCountingParticleShader>(mdTypeOf<CParticleShader>());
    CParticleShaderArgs sa;
    sa.sp_eBlendType.value = GFU_BT_TRANSLUCENT;
    sa.sp_bDoubleSided.value = TRUE;
    sa.sp_colShade.value = 0xFF7F7F7FUL;
    pso_psp = cubePictureNewMaterial(pso_psh.Get(), &sa);
    pso_ptx = psoFrameSheet();
    // The table fills from fixed seeds, the same every time.
    mthInitRandomVectorTable();
    mthSetRandomSeed(0x0BADF00DUL, 0x600DCAFEUL);
  }
  void TearDown(void) override {
    for (auto it = pso_aper.rbegin(); it != pso_aper.rend(); ++it) (*it)->DeleteSubtree();
    pso_aper.clear();
    renGetParticleBatch().Clear();
    pso_psp = nullptr;
    pso_psh = nullptr;
    pso_ptx = nullptr;
    prt_bAllowBatching = pso_bAllowBatching;
    timSetCurrentTime(pso_tmSaved);
    mthSetRandomSeed(pso_rsSaved.rs_ulA, pso_rsSaved.rs_ulB);
    if (!pso_bTableFilled) mthClearRandomVectorTable();
    if (pso_bStarted) {
      svcStopParticleShader();
      tstStopModelDrawing();
    }
    pso_bs.Stop();
  }

  // The particle effect drawn with the material and the sheet.
  void UseSheet(CParticleEffect &pe, INDEX ctXFrames, INDEX ctYFrames) {
    pe.pe_pspMaterial = pso_psp.Get();
    pe.pe_psmShaderModifiers = tstNewTextureModifiers(IDENT("diffuse texture"), pso_ptx.Get());
    pe.pe_petEffectTexture.pet_ctXFrames = ctXFrames;
    pe.pe_petEffectTexture.pet_ctYFrames = ctYFrames;
  }
  // A started effect renderable at the position, deleted by the tear-down.
  CEffectRenderable *NewEffect(CEffect *pef, const Vector3f &vPosition, BOOL bBatched) {
    CEffectRenderable *per = new (mdTypeOf<CEffectRenderable>()) CEffectRenderable;
    per->as_ulFlags |= ASF_OWNERLESS;
    per->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), vPosition));
    per->SetParticleEffect(pef, 1.0f, 1.0f);
    per->StartEffect(FALSE);
    per->er_ei.ei_bBatched = bBatched;
    per->Activate();
    pso_aper.push_back(per);
    return per;
  }
  // Frames at thirty a second from 100 s on.
  void RenderFrames(INDEX ctFrames) {
    for (INDEX i = 0; i < ctFrames; i++) {
      timSetCurrentTime(Time{(SQUAD)(100.0 * 4294967296.0) + i * (((SQUAD)1 << 32) / 30)});
      pso_psh->cps_actQuads.clear();
      pso_bs.RenderFrame();
    }
  }
};
