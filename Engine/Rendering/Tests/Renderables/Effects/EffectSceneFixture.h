/*
 * Sets up a scene in which effects can be collected and drawn, and counts what reaches the shader.
 * SetUp puts the counting shader into a one-layer preset and applies a view; NewEffect builds
 * effects from that preset, Collect submits their commands, and tests read the counters through
 * es_psh. The counters add up over a whole test, as nothing here resets them. The global switches
 * are saved by member initialisers, before SetUp runs, and written back in TearDown. A derived
 * fixture calls this SetUp before its own work and this TearDown after it.
 */
#pragma once
// A root view at the origin looking down -z on the recording device, with a
// material whose one layer counts the particle quads each draw takes, and
// the switches the effect tests change put back afterwards.

#include "Engine/Rendering/Renderables/Effects/EffectRenderable.h"
#include "Engine/Effects/Tests/Support/PointParticlesEffect.h"
#include "Engine/Effects/Instances/ParticleRendering.h"
#include "Engine/Graphics/Shader/Args/UtilityShaderArgs.h"
#include "Engine/Graphics/Shader/Materials/ShaderPreset.h"
#include "Engine/Graphics/Shader/Render/DrawState.h"
#include "Engine/Graphics/Tests/RecordingDevice.h"
#include "Engine/Base/Math/Algebra/Projection.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include "Engine/Rendering/Particles/ParticleBatch.h"
#include "Engine/Rendering/RenCmds/Commands/CallbackRenCmd.h"
#include "Engine/Rendering/RenCmds/Surroundings/FrameEnvironment.h"
#include "Engine/Rendering/RenCmds/Frame/FrameMemory.h"
#include "Engine/Rendering/RenCmds/Objects/ObjRenCmd.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Rendering/RenCmds/Frame/ViewRenCmd.h"
#include <gtest/gtest.h>
#include <vector>

extern BOOL ren_bEffectOcclusion;

// Counts the quads of every particle draw.
class CQuadCountingShader : public CShader {
public:
  INDEX qcs_ctQuads = 0;
  INDEX qcs_ctDraws = 0;
  INDEX qcs_ctDepthDraws = 0;
  CQuadCountingShader() { sh_psapPrototype = shaObtainArgsPrototype<CDummyShaderArgs>(); }
  INDEX Render(CShaderArgs *, ULONG) override {
    qcs_ctDraws++;
    const INDEX ct = shaGetPrimitiveCount();
    // Whatever is not drawn as quads is taken as triangles, two to a quad: 12 triangles count as 6
    // quads.
    qcs_ctQuads += shaGetPrimitiveType() == GFX_QUADS ? ct : ct / 2;
    return 1;
  }
  // Counts draws, not quads, and leaves the other counters alone, so a test can tell depth drawing
  // from ordinary drawing.
  INDEX RenderDepth(CShaderArgs *, const FLOAT *, BOOL) override {
    qcs_ctDepthDraws++;
    return 1;
  }
};

class EffectScene : public testing::Test {
protected:
  CCurrentDevice es_cd;
  Ptr<CQuadCountingShader> es_psh;
  Ptr<CShaderPreset> es_psp;
  Ptr<CStaticTexture> es_ptx;  // what batched particles bind
  CViewRenCmd *es_pvrc = nullptr;
  BOOL es_bAllowBatching = prt_bAllowBatching;
  INDEX es_iSorting = prt_iBatchSortingMethod;
  BOOL es_bOcclusion = ren_bEffectOcclusion;
  std::vector<CRenderable *> es_apre;

  void SetUp() override {
    rttDeclareCore("Engine");
    // SetUp runs once for each test in the same process, so the module is declared only if an
    // earlier test has not done it.
    if (modFindModule("RenderingTestSupport") == nullptr) mdDeclareModule("RenderingTestSupport");
    ren_bEffectOcclusion = FALSE;
    // The counting shader has no type record of its own and is created under the type of its base.
    es_psh = memNewTypedObject<CQuadCountingShader>(mdTypeOf<CShader>());
    es_psp = new (mdTypeOf<CShaderPreset>()) CShaderPreset;
    es_psp->ResizeConfigs(1);
    es_psp->sc_ascShaderConfigs[0].sc_pshShader = es_psh.Get();
    es_psp->sc_ascShaderConfigs[0].sc_pspParams = memNewTypedObject<CDummyShaderArgs>(mdTypeOf<CDummyShaderArgs>());
    // The batch is shared by the whole process; clearing it here and in TearDown keeps one test's
    // particles out of the next one's counts.
    renGetParticleBatch().Clear();
    renSetCurrentView(nullptr);
    Matrix44f mProjection;
    // The near plane reaches 0.1 to each side at distance 0.1, so the view opens 45 degrees each
    // way: at z = -10 it shows x from -10 to 10.
    mthFrustumMatrix(mProjection, -0.1f, 0.1f, 0.1f, -0.1f, 0.1f, 1000.0f);
    es_pvrc = renNewRenCmd<CViewRenCmd>();
    es_pvrc->Activate();
    es_pvrc->Setup(Matrix34f::Identity(), mProjection, CDrawPort(), 0.0f, 1.0f, 0x4649);
    es_pvrc->Apply();
  }
  void TearDown() override {
    // The view is dropped first, then the frame with its commands, and only then the renderables
    // those commands were collected from.
    renSetCurrentView(nullptr);
    renSetFlushingCallback(nullptr);
    renFreeFrame();
    for (CRenderable *pre : es_apre) pre->DeleteSubtree();
    renGetParticleBatch().Clear();
    prt_bAllowBatching = es_bAllowBatching;
    prt_iBatchSortingMethod = es_iSorting;
    ren_bEffectOcclusion = es_bOcclusion;
  }

  // An ownerless effect renderable at a place, its effect one still particle
  // of the counting material at each offset, kept for the teardown.
  CEffectRenderable *NewEffect(const Vector3f &vPosition, const std::vector<Vector3f> &avQuads, BOOL bBatched) {
    CEffectRenderable *per = new (mdTypeOf<CEffectRenderable>()) CEffectRenderable;
    per->as_ulFlags |= ASF_OWNERLESS;
    per->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), vPosition));
    Ptr<CEffect> pef = tstNewPointParticlesEffect();
    // Made on first use and then shared by the effects of one test.
    if (es_ptx.Get() == nullptr) es_ptx = tstNewWhiteParticleTexture();
    for (const Vector3f &v : avQuads) {
      CShaderModifierList *psml = bBatched ? tstNewTextureModifiers(IDENT("diffuse texture"), es_ptx.Get()) : nullptr;
      tstAddPointParticle(*pef, es_psp.Get(), v, 0.5f, 0xFFFFFFFFUL, bBatched, psml);
    }
    per->SetParticleEffect(pef.Get(), 1.0f, 1.0f);
    per->StartEffect(FALSE);
    // Written after the effect is set and started, so this value stands whatever those calls left
    // in the field.
    per->er_ei.ei_bBatched = bBatched;
    es_apre.push_back(per);
    return per;
  }
  // Its command in the view, submitted into the view's main list.
  CObjRenCmd *Collect(CRenderable *pre) {
    // A renderable may give no command; the null is passed on, and callers check for it before
    // using the result.
    CObjRenCmd *porc = pre->CollectRenderCommands();
    if (porc != nullptr) porc->Submit();
    return porc;
  }
};
