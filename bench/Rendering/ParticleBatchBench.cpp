// The scene's particle batch on the GL device: 100,000 batched quads at
// random depths prepared by sorting, indexing and uploading them
// (prt_iBatchSortingMethod 1) and drawn through prtStartFlushing, one
// prtFlushSection in the middle and prtFinishFlushing, with the particle
// shader, into a 256 x 256 canvas on llvmpipe. Against a hand-written GL
// loop that computes the same keys, sorts them with std::sort, uploads the
// same five streams and the indices and draws them with one glDrawElements,
// with the same programs. Each frame ends with a finish.
//
// The same two ways for the quads of 200 explosions (all six parts, ages
// spread over two seconds) and a dome of 64 clouds (without streaks):
// updated and appended to the batch every frame, then drawn, against the
// hand-written loop drawing one frame of the same quads (goal: at most 1x).
// And, without a goal, a machine effect of 2,000 live particles replayed
// from its prebaked frames against the same effect simulated.
//
//   ./VimoBench --benchmark_filter='ParticleBatch|ParticleKinds|MachineEffect'
#include "bench/Runner/BenchDrawCheck.h"
#include "bench/Runner/BenchGoals.h"
#include "bench/Runner/GLBenchDevice.h"
#include "Engine/Base/Math/Algebra/Projection.h"
#include "Engine/Effects/Instances/ParticleRendering.h"
#include "Engine/Effects/Instances/Effect.h"
#include "Engine/Effects/Instances/EffectInstance.h"
#include "Engine/Effects/Particles/Kinds/CloudsParticleEffect.h"
#include "Engine/Effects/Particles/Kinds/ExplosionParticleEffect.h"
#include "Engine/Effects/Particles/MachineParticleEffect.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Effects/Instances/ParticleQuadSink.h"
#include "Engine/Graphics/DeviceOGL/GfxDeviceOGL.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include "Engine/Graphics/Shader/Args/ShaderArgValues.h"
#include "Engine/Graphics/Shader/Args/ShaderModifier.h"
#include "Engine/Graphics/Shader/Modifiers/ConstantShaderModifier.h"
#include "Engine/Graphics/Shader/Materials/ShaderPreset.h"
#include "Engine/Graphics/Shader/Programs/ShaderSources.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/Particles/ParticleBatch.h"
#include "Engine/Rendering/Particles/ParticleSections.h"
#include "Engine/Rendering/RenCmds/Frame/ViewRenCmd.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include "Game/Project/Startup/ProjectEmbeddedFiles.h"
#include "Game/Project/Shaders/ParticleShader.h"
#include "Game/Project/Shaders/ParticleShaderArgs.h"
#include "Game/Project/Shaders/ParticleShaderService.h"
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

constexpr SBenchGoal _abgParticleBatch[] = {
  {"particle batch, 100,000 quads sorted, uploaded, drawn ÷ raw GL", "ParticleBatchEngine", "ParticleBatchRaw", 1.0},
};
BENCH_GOALS(_abgParticleBatch);

constexpr SBenchGoal _abgParticleKinds[] = {
  {"200 explosions and 64 clouds updated, batched, drawn ÷ raw GL", "ParticleKindsEngine", "ParticleKindsRaw", 1.0},
  {"machine effect of 2,000 particles, prebaked replay ÷ live", "MachineEffectBaked", "MachineEffectLive", 0.0},
};
BENCH_GOALS(_abgParticleKinds);

const INDEX ctQuads = 100000;
const PIX pixSide = 256;

// The five streams of a run of quads, copied out of a particle batch.
struct SParticleQuads {
  std::vector<Vector3f> pq_avPositions;
  std::vector<Vector2f> pq_avTexCoords;
  std::vector<COLOR> pq_acolColors, pq_acolIllumination;
  std::vector<SParticlePivot> pq_appPivots;
  void Capture(CParticleBatch &pb, INDEX ctV) {
    pq_avPositions.assign(&pb.pb_avPositions[0], &pb.pb_avPositions[0] + ctV);
    pq_avTexCoords.assign(&pb.pb_avTexCoords[0], &pb.pb_avTexCoords[0] + ctV);
    pq_acolColors.assign(&pb.pb_acolColors[0], &pb.pb_acolColors[0] + ctV);
    pq_acolIllumination.assign(&pb.pb_acolIllumination[0], &pb.pb_acolIllumination[0] + ctV);
    pq_appPivots.assign(&pb.pb_appPivots[0], &pb.pb_appPivots[0] + ctV);
  }
  INDEX Quads(void) const { return (INDEX)pq_avPositions.size() / 4; }
};

// The quads, written once through the quad writer into the immediate
// arrays and kept as the source of every frame's batch.
struct SParticleBatchScene {
  CGfxDeviceOGL *pbs_pgd = nullptr;
  CRenderCanvas *pbs_prc = nullptr;
  Ptr<CShaderPreset> pbs_psp;
  Ptr<CStaticTexture> pbs_ptx;
  CShaderModifierList *pbs_psml = nullptr;
  CViewRenCmd pbs_vrc;
  Matrix44f pbs_mProjection;
  SParticleQuads pbs_pq;

  bool Start(void) {
    pbs_pgd = benchStartModelRendering("BrovikVimo_Project");
    if (pbs_pgd == nullptr) return false;
    prjRegisterEmbeddedFiles();
    shaClearSourceCache();
    svcStartParticleShader();
    pbs_prc = pbs_pgd->CreateRenderCanvas(pixSide, pixSide, FALSE, GFX_RGBA8, GFX_FORMAT_NONE, 1);
    if (pbs_prc == nullptr) return false;
    mthPerspectiveFromHorizontalFOV(pbs_mProjection, MTH_PI / 2, 1.0f, 0.1f, 1000.0f);
    // The material and a texture modifier that make the quads batchable.
    pbs_psp = new (mdTypeOf<CShaderPreset>()) CShaderPreset;
    pbs_psp->ResizeConfigs(1);
    CParticleShaderArgs *psa = memNewTypedObject<CParticleShaderArgs>(mdTypeOf<CParticleShaderArgs>());
    psa->sp_eBlendType.value = GFU_BT_TRANSLUCENT;
    // One-sided: a double-sided translucent surface draws twice.
    psa->sp_bDoubleSided.value = FALSE;
    pbs_psp->sc_ascShaderConfigs[0].sc_pshShader = new (mdTypeOf<CParticleShader>()) CParticleShader;
    pbs_psp->sc_ascShaderConfigs[0].sc_pspParams = psa;
    pbs_ptx = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
    const std::vector<ULONG> aulWhite(16, 0xFFFFFFFFUL);
    pbs_ptx->Initialize(4, 4, TXF_RGBA8, 0);
    pbs_ptx->SetContent((const UBYTE *)aulWhite.data(), FALSE);
    pbs_psml = memNewTypedObject<CShaderModifierList>(mdTypeOf<CShaderModifierList>());
    CConstantShaderModifier *pcsm = memNewTypedObject<CConstantShaderModifier>(mdTypeOf<CConstantShaderModifier>());
    pcsm->csm_idDst = IDENT("diffuse texture");
    CShaderArgValTexture *psav = memNewTypedObject<CShaderArgValTexture>(mdTypeOf<CShaderArgValTexture>());
    psav->value = pbs_ptx.Get();
    pcsm->csm_psav = psav;
    pbs_psml->Add(pcsm);
    // Small quads over the view, 2 to 100 m away, in a fixed random order.
    renSetCurrentView(&pbs_vrc);
    prtSetupParticleEffect(nullptr, nullptr);
    SParticleQuadSink pqs;
    if (!prtBeginQuads(ctQuads, pqs)) return false;
    ULONG ulSeed = 2026;
    auto Random = [&ulSeed]() {
      ulSeed = ulSeed * 1664525UL + 1013904223UL;
      return (FLOAT)(ulSeed >> 8) / (FLOAT)(1 << 24);
    };
    for (INDEX i = 0; i < ctQuads; i++) {
      const FLOAT fDepth = 2.0f + Random() * 98.0f;
      const Vector3f v((Random() - 0.5f) * fDepth, (Random() - 0.5f) * fDepth, -fDepth);
      const FLOAT fHalf = 0.004f * fDepth;
      const Vector3f av[4] = {v + Vector3f(-fHalf, fHalf, 0), v + Vector3f(-fHalf, -fHalf, 0),
                              v + Vector3f(fHalf, -fHalf, 0), v + Vector3f(fHalf, fHalf, 0)};
      const Vector2f avUV[4] = {Vector2f(0, 0), Vector2f(0, 1), Vector2f(1, 1), Vector2f(1, 0)};
      prtWriteQuad(pqs, av, v, avUV, 0x80000000UL | (ulSeed & 0xFFFFFF), 0x80808080UL);
    }
    prtEndQuads(pqs);
    CParticleBatch &pbImmediate = prtGetImmediateArrays();
    pbs_pq.Capture(pbImmediate, ctQuads * 4);
    pbImmediate.Clear();
    renSetCurrentView(nullptr);
    return true;
  }

  // The canvas, the view and the device's camera for a frame.
  void BeginFrame(CDrawingScope &ds) {
    renSetCurrentView(&pbs_vrc);
    gfxBeginDrawingToDrawPort(ds, pbs_prc->cv_pdpDrawPort, 0);
    pbs_pgd->SetViewPlacement(pbs_vrc.vrc_mPlacement);
    pbs_pgd->SetProjection(pbs_mProjection);
    pbs_pgd->SetObjectPlacement(Matrix34f::Identity());
    pbs_pgd->DisableDepthTest();
  }

  // Every quad appended to the scene's batch, as the batched effects of a
  // frame leave it.
  void FillBatch(void) {
    prtSetupParticleEffect(pbs_psp.Get(), pbs_psml);
    prtTryBatchParticles(nullptr, this);
    SParticleOutput &po = prtGetOutput();
    const INDEX ctV = ctQuads * 4;
    Append(*po.po_pavPositions, pbs_pq.pq_avPositions.data(), ctV);
    Append(*po.po_pavTexCoords, pbs_pq.pq_avTexCoords.data(), ctV);
    Append(*po.po_pacolColors, pbs_pq.pq_acolColors.data(), ctV);
    Append(*po.po_pacolIllumination, pbs_pq.pq_acolIllumination.data(), ctV);
    Append(*po.po_pappOffsets, pbs_pq.pq_appPivots.data(), ctV);
    prtRenderParticles();
  }
  template<class T> static void Append(CStaticStackArray<T> &a, const T *p, INDEX ct) {
    a.Reserve(ct);
    memcpy(a.sa_pItems + a.sa_ctCount, p, sizeof(T) * ct);
    a.sa_ctCount += ct;
  }
};

SParticleBatchScene *Scene(benchmark::State &state) {
  SParticleBatchScene *pbs = benchSceneOnce<SParticleBatchScene>();
  if (pbs == nullptr) state.SkipWithError("no GL device or particle shader");
  return pbs;
}

void ParticleBatchEngine(benchmark::State &state) {
  SParticleBatchScene *pbs = Scene(state);
  if (pbs == nullptr) return;
  const INDEX iMethodSaved = prt_iBatchSortingMethod;
  prt_iBatchSortingMethod = 1;
  BOOL bIndexed = TRUE;
  auto DrawFrame = [&]() {
    CDrawingScope ds;
    pbs->BeginFrame(ds);
    prtStartFlushing();
    bIndexed &= renGetParticleBatch().pb_iMode == 1;
    prtFlushSection(50.0f);
    prtFinishFlushing();
    pbs->pbs_pgd->Finish(TRUE);
    renSetCurrentView(nullptr);
  };
  for (auto _ : state) {
    state.PauseTiming();
    pbs->FillBatch();
    state.ResumeTiming();
    DrawFrame();
  }
  state.SetItemsProcessed(state.iterations() * ctQuads);
  pbs->FillBatch();
  const ULONG ctDrawn = benchPrimitivesDrawn(DrawFrame);
  benchCheckDrew(state, bIndexed && ctDrawn >= 2 * ctQuads, "the batch's quads through its indices");
  prt_iBatchSortingMethod = iMethodSaved;
}

struct SKey {
  INDEX k_iQuad;
  FLOAT k_fDistance;
};

// The same frame by hand: the device's particle programs, registers,
// texture and blending made current by one device draw of a quad, then
// one array over a buffer of the five streams one after another, the
// indices in a buffer of their own, one draw.
void RawParticleLoop(benchmark::State &state, SParticleBatchScene *pbs, const SParticleQuads &pq) {
  CGfxDeviceOGL *pgd = pbs->pbs_pgd;
  const INDEX ctLoopQuads = pq.Quads();
  {
    const INDEX iMethodSaved = prt_iBatchSortingMethod;
    prt_iBatchSortingMethod = 2;
    CDrawingScope ds;
    pbs->BeginFrame(ds);
    prtSetupParticleEffect(pbs->pbs_psp.Get(), pbs->pbs_psml);
    prtTryBatchParticles(nullptr, pbs);
    prtAddParticleQuad(Vector3f(0, 0, -10), 0.1f, 0.0f, 0, 0xFFFFFFFFUL, 0x80808080UL);
    prtRenderParticles();
    prtStartFlushing();
    prtFinishFlushing();
    renSetCurrentView(nullptr);
    prt_iBatchSortingMethod = iMethodSaved;
  }
  SBenchRawRegisters rr;
  rr.Bind(pgd);
  const INDEX ctV = ctLoopQuads * 4;
  GLuint uiVAO = 0, uiVBO = 0, uiIBO = 0;
  benchBeginRawGL(uiVAO, uiVBO, uiIBO);
  glBufferData(GL_ARRAY_BUFFER, (GLsizeiptr)ctV * REN_PARTICLE_VERTEX_BYTES, nullptr, GL_STREAM_DRAW);
  glEnableVertexAttribArray(0);
  glEnableVertexAttribArray(1);
  glEnableVertexAttribArray(2);
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 12, nullptr);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 8, (const void *)((size_t)ctV * REN_PARTICLE_TEXCOORD_OFFSET));
  glVertexAttribPointer(2, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, 4, (const void *)((size_t)ctV * REN_PARTICLE_COLOR_OFFSET));
  glVertexAttribPointer(3, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, 4, (const void *)((size_t)ctV * REN_PARTICLE_ILLUM_OFFSET));
  std::vector<SKey> ak(ctLoopQuads);
  std::vector<GLuint> aui((size_t)ctLoopQuads * 6);
  auto DrawFrame = [&]() {
    const Vector3f vCamera(0, 0, 0);
    const Vector3f *av = pq.pq_avPositions.data();
    for (INDEX i = 0; i < ctLoopQuads; i++, av += 4) {
      ak[i] = {i, Length((av[0] + av[1] + av[2] + av[3]) * 0.25f - vCamera)};
    }
    std::sort(ak.begin(), ak.end(), [](const SKey &a, const SKey &b) { return a.k_fDistance > b.k_fDistance; });
    GLuint *pui = aui.data();
    for (const SKey &k : ak) {
      const GLuint v = (GLuint)k.k_iQuad * 4;
      *pui++ = v;
      *pui++ = v + 1;
      *pui++ = v + 2;
      *pui++ = v;
      *pui++ = v + 2;
      *pui++ = v + 3;
    }
    UBYTE *pub = (UBYTE *)glMapBufferRange(GL_ARRAY_BUFFER, 0, (GLsizeiptr)ctV * REN_PARTICLE_VERTEX_BYTES,
                                            GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT);
    memcpy(pub, pq.pq_avPositions.data(), (size_t)ctV * 12);
    memcpy(pub + (size_t)ctV * REN_PARTICLE_TEXCOORD_OFFSET, pq.pq_avTexCoords.data(), (size_t)ctV * 8);
    memcpy(pub + (size_t)ctV * REN_PARTICLE_COLOR_OFFSET, pq.pq_acolColors.data(), (size_t)ctV * 4);
    memcpy(pub + (size_t)ctV * REN_PARTICLE_ILLUM_OFFSET, pq.pq_acolIllumination.data(), (size_t)ctV * 4);
    memcpy(pub + (size_t)ctV * REN_PARTICLE_PIVOT_OFFSET, pq.pq_appPivots.data(), (size_t)ctV * 8);
    glUnmapBuffer(GL_ARRAY_BUFFER);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, (GLsizeiptr)(aui.size() * sizeof(GLuint)), aui.data(), GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, (GLsizei)aui.size(), GL_UNSIGNED_INT, nullptr);
    glFinish();
  };
  for (auto _ : state) DrawFrame();
  state.SetItemsProcessed(state.iterations() * ctLoopQuads);
  benchCheckDrew(state, benchPrimitivesDrawn(DrawFrame) >= 2 * ctLoopQuads, "the hand-written loop's quads");
  rr.Release();
  benchEndRawGL(pgd, uiVAO, uiVBO, uiIBO);
}

void ParticleBatchRaw(benchmark::State &state) {
  SParticleBatchScene *pbs = Scene(state);
  if (pbs != nullptr) RawParticleLoop(state, pbs, pbs->pbs_pq);
}

// The scene's material and modifiers on a particle effect of a kind, so
// that every kind batches with the others. The effects live for the run:
// they share the one modifier list.
template<class Kind> Kind *NewBatchedKind(SParticleBatchScene *pbs) {
  Kind *pk = new (mdTypeOf<Kind>()) Kind;
  pk->pe_pspMaterial = pbs->pbs_psp;
  pk->pe_psmShaderModifiers = pbs->pbs_psml;
  pk->pe_bBatched = TRUE;
  return pk;
}

const SQUAD sqSecond = (SQUAD)1 << 32;

// The quads appended to the scene's batch so far (its count is only set
// when it is flushed).
INDEX BatchedQuads(void) {
  return renGetParticleBatch().pb_avPositions.Count() / 4;
}

// Started effect instances of one particle effect each.
struct SEffectSet {
  std::vector<Ptr<CEffect>> es_apef;
  std::vector<CEffectInstance *> es_aei;
  std::vector<QuatVect> es_aqv;
  SQUAD es_sqNow = 0;  // the last frame's time, for effects that go on between runs
  void Add(CParticleEffect *ppe, EffectLifeType fxlt, FLOAT fLife, SQUAD sqStart, const QuatVect &qv) {
    Ptr<CEffect> pef = new (mdTypeOf<CEffect>()) CEffect;
    pef->ef_fxltLifeType = fxlt;
    pef->ef_fEffectLifeTime = fLife;
    pef->ef_boxInitialBoundingBox = Box3f(-30, -30, -30, 30, 30, 30);
    pef->ef_cpeParticleEffects.Add(ppe);
    pef->UpdateFromParticleEffects();
    CEffectInstance *pei = new CEffectInstance;
    pei->SetEffect(pef.Get(), 1.0f, 1.0f);
    timSetCurrentTime(Time{sqStart});
    pei->StartEffect(FALSE, qv);
    es_apef.push_back(pef);
    es_aei.push_back(pei);
    es_aqv.push_back(qv);
  }
  // Every instance updated and drawn into the scene's batch at the time.
  void Render(SQUAD sqNow) {
    timSetCurrentTime(Time{sqNow});
    for (size_t i = 0; i < es_aei.size(); i++) {
      Box3f box = Box3f::Empty();
      es_aei[i]->Render(box, es_aqv[i], Vector3f(0, 0, 0), 0.0f, 0.0f, nullptr);
    }
  }
};

// 200 explosions of all six parts at ages spread over two seconds, in
// front of the viewer, and one dome of 64 clouds.
struct SKindsScene {
  SParticleBatchScene *ks_pbs = nullptr;
  SEffectSet ks_es;
  SParticleQuads ks_pq;  // one frame of them, for the hand-written loop
  const SQUAD ks_sqNow = 10 * sqSecond;

  bool Start(void) {
    ks_pbs = benchSceneOnce<SParticleBatchScene>();
    if (ks_pbs == nullptr) return false;
    const Time tmSaved = tim_tmCurrentTime;
    mthInitRandomVectorTable();
    for (INDEX i = 0; i < 200; i++) {
      CExplosionParticleEffect *pepe = NewBatchedKind<CExplosionParticleEffect>(ks_pbs);
      const QuatVect qv(Quaternion::Identity(), Vector3f((FLOAT)(i % 20 - 10) * 3.0f, (FLOAT)(i / 20 - 5) * 3.0f,
                                                          -30.0f - (FLOAT)(i % 7) * 5.0f));
      ks_es.Add(pepe, FXLT_ONCE, 5.0f, ks_sqNow - sqSecond / 10 - (SQUAD)(i % 100) * (sqSecond / 50), qv);
    }
    CCloudsParticleEffect *pcpe = NewBatchedKind<CCloudsParticleEffect>(ks_pbs);
    pcpe->cpe_ctClouds = 64;
    // The streaks take their texture from their own material, without the
    // scene's modifiers: they would not batch.
    pcpe->cpe_bStreaksVisible = FALSE;
    ks_es.Add(pcpe, FXLT_LOOPING, 5.0f, ks_sqNow - 3 * sqSecond, QuatVect(Quaternion::Identity(), Vector3f(0, -15, -20)));
    // The quads of one frame as the batch holds them before it is flushed.
    CDrawingScope ds;
    ks_pbs->BeginFrame(ds);
    ks_es.Render(ks_sqNow);
    CParticleBatch &pb = renGetParticleBatch();
    ks_pq.Capture(pb, BatchedQuads() * 4);
    prtEmptyBatch();
    renSetCurrentView(nullptr);
    timSetCurrentTime(tmSaved);
    return ks_pq.Quads() > 200 * 20;
  }
};

SKindsScene *KindsScene(benchmark::State &state) {
  SKindsScene *pks = benchSceneOnce<SKindsScene>();
  if (pks == nullptr) state.SkipWithError("no GL device, or the kinds did not batch their quads");
  return pks;
}

// Each frame the explosions and the clouds compute their particles for the
// same time, append them to the batch, and the batch is drawn.
void ParticleKindsEngine(benchmark::State &state) {
  SKindsScene *pks = KindsScene(state);
  if (pks == nullptr) return;
  const Time tmSaved = tim_tmCurrentTime;
  INDEX ctBatched = 0;
  auto DrawFrame = [&]() {
    CDrawingScope ds;
    pks->ks_pbs->BeginFrame(ds);
    pks->ks_es.Render(pks->ks_sqNow);
    ctBatched = BatchedQuads();
    prtStartFlushing();
    prtFinishFlushing();
    pks->ks_pbs->pbs_pgd->Finish(TRUE);
    renSetCurrentView(nullptr);
  };
  for (auto _ : state) DrawFrame();
  state.SetItemsProcessed(state.iterations() * pks->ks_pq.Quads());
  state.counters["quads"] = (double)ctBatched;
  const ULONG ctDrawn = benchPrimitivesDrawn(DrawFrame);
  benchCheckDrew(state, ctBatched == pks->ks_pq.Quads() && ctDrawn >= 2 * (ULONG)ctBatched,
                 "every explosion and cloud quad through the batch");
  timSetCurrentTime(tmSaved);
}

void ParticleKindsRaw(benchmark::State &state) {
  SKindsScene *pks = KindsScene(state);
  if (pks != nullptr) RawParticleLoop(state, pks->ks_pbs, pks->ks_pq);
}

// A looping machine effect keeping about 2,000 particles alive (1,000 a
// second living 2 s), prebaked or simulated; its quads are appended to the
// batch and dropped, so only the update and the quad writing count.
struct SMachineScene {
  SEffectSet ms_esLive, ms_esBaked;
  bool Start(void) {
    SParticleBatchScene *pbs = benchSceneOnce<SParticleBatchScene>();
    if (pbs == nullptr) return false;
    const Time tmSaved = tim_tmCurrentTime;
    for (BOOL bBaked : {FALSE, TRUE}) {
      CMachineParticleEffect *pmpe = NewBatchedKind<CMachineParticleEffect>(pbs);
      CMachineParticleEffectLife &mpel = pmpe->mpe_mpelEffectLife;
      mpel.mpel_ghEmittingFreq.gh_fValue = 1000.0f;
      mpel.mpel_ghEmittedParticleLifeMin.gh_fValue = mpel.mpel_ghEmittedParticleLifeMax.gh_fValue = 2.0f;
      pmpe->mpe_pbBaking.pb_bForcePrebaking = bBaked;
      pmpe->pe_ctMaxEmitCount = 1 << 30;
      SEffectSet &es = bBaked ? ms_esBaked : ms_esLive;
      es.Add(pmpe, FXLT_LOOPING, 2.0f, 0, QuatVect(Quaternion::Identity(), Vector3f(0, 0, -20)));
      if (bBaked) {
        Box3f box = Box3f::Empty();
        pmpe->Prebake(*es.es_apef[0], FALSE, box);
        if (!pmpe->HasValidPrebakedFrames()) return false;
      }
    }
    timSetCurrentTime(tmSaved);
    return true;
  }
};

void MachineEffect(benchmark::State &state, bool bBaked) {
  SMachineScene *pms = benchSceneOnce<SMachineScene>();
  if (pms == nullptr) {
    state.SkipWithError("no GL device, or the machine effect was not prebaked");
    return;
  }
  SEffectSet &es = bBaked ? pms->ms_esBaked : pms->ms_esLive;
  const Time tmSaved = tim_tmCurrentTime;
  SParticleBatchScene *pbs = benchSceneOnce<SParticleBatchScene>();
  // Three seconds of frames first: the live effect is at its full count.
  INDEX ctQuads = 0;
  auto Frame = [&]() {
    es.es_sqNow += sqSecond / 60;
    CDrawingScope ds;
    pbs->BeginFrame(ds);
    es.Render(es.es_sqNow);
    ctQuads = BatchedQuads();
    prtEmptyBatch();
    renSetCurrentView(nullptr);
  };
  for (INDEX i = 0; i < 180; i++) Frame();
  for (auto _ : state) Frame();
  state.counters["quads"] = (double)ctQuads;
  timSetCurrentTime(tmSaved);
}

void MachineEffectBaked(benchmark::State &state) { MachineEffect(state, true); }
void MachineEffectLive(benchmark::State &state) { MachineEffect(state, false); }

}  // namespace

BENCHMARK(ParticleBatchEngine)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(ParticleBatchRaw)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(ParticleKindsEngine)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(ParticleKindsRaw)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(MachineEffectBaked)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(MachineEffectLive)->Unit(benchmark::kMicrosecond)->UseRealTime();
