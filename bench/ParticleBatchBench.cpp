// The scene's particle batch on the GL device: 100,000 batched quads at
// random depths prepared by sorting, indexing and uploading them
// (prt_iBatchSortingMethod 1) and drawn through prtStartFlushing, one
// prtFlushSection in the middle and prtFinishFlushing, with the particle
// shader, into a 256 x 256 canvas on llvmpipe. Against a hand-written GL
// loop that computes the same keys, sorts them with std::sort, uploads the
// same five streams and the indices and draws them with one glDrawElements,
// with the same programs. Each frame ends with a finish.
//
//   ./VimoBench --benchmark_filter=ParticleBatch
#include "bench/BenchDrawCheck.h"
#include "bench/BenchGoals.h"
#include "bench/GLBenchDevice.h"
#include "Engine/Base/Math/Projection.h"
#include "Engine/Effects/Instances/ParticleRendering.h"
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
#include "Engine/Rendering/RenCmds/ViewRenCmd.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include "Game/Project/ProjectEmbeddedFiles.h"
#include "Game/Project/Shaders/ParticleShader.h"
#include "Game/Project/Shaders/ParticleShaderArgs.h"
#include "Game/Project/Shaders/ParticleShaderService.h"
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// The two names must match the functions registered at the end of the file. The limit of 1.0 lets
// the engine's frame take no longer than the hand-written one.
constexpr SBenchGoal _abgParticleBatch[] = {
  {"particle batch, 100,000 quads sorted, uploaded, drawn ÷ raw GL", "ParticleBatchEngine", "ParticleBatchRaw", 1.0},
};
BENCH_GOALS(_abgParticleBatch);

// Each quad has 4 vertices and 6 indices, so a frame handles 400,000 vertices and 600,000 indices.
const INDEX ctQuads = 100000;
const PIX pixSide = 256;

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
  // Five parallel arrays with four entries a quad: the vertices of quad i are 4i to 4i + 3 in each
  // of them. Both benchmarks read them and neither writes them, so every frame starts from the
  // same unsorted order.
  std::vector<Vector3f> pbs_avPositions;
  std::vector<Vector2f> pbs_avTexCoords;
  std::vector<COLOR> pbs_acolColors, pbs_acolIllumination;
  std::vector<SParticlePivot> pbs_appPivots;

  bool Start(void) {
    pbs_pgd = benchStartModelRendering("BrovikVimo_Project");
    if (pbs_pgd == nullptr) return false;
    prjRegisterEmbeddedFiles();
    shaClearSourceCache();
    svcStartParticleShader();
    pbs_prc = pbs_pgd->CreateRenderCanvas(pixSide, pixSide, FALSE, GFX_RGBA8, GFX_FORMAT_NONE, 1);
    if (pbs_prc == nullptr) return false;
    // The view is 90 degrees wide and square like the canvas, so at depth d it reaches from -d to
    // d on both axes.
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
    // No material is set here because these quads are only collected, then copied out below.
    // FillBatch sets the material for the frames that draw them.
    prtSetupParticleEffect(nullptr, nullptr);
    SParticleQuadSink pqs;
    if (!prtBeginQuads(ctQuads, pqs)) return false;
    // The fixed seed gives every run the same depths and so the same sorting work.
    ULONG ulSeed = 2026;
    // The upper 24 bits of the 32-bit state divided by 2^24 give a value from 0 up to but not
    // including 1. A FLOAT holds 24 bits exactly, so the result never rounds up to 1.
    auto Random = [&ulSeed]() {
      ulSeed = ulSeed * 1664525UL + 1013904223UL;
      return (FLOAT)(ulSeed >> 8) / (FLOAT)(1 << 24);
    };
    for (INDEX i = 0; i < ctQuads; i++) {
      const FLOAT fDepth = 2.0f + Random() * 98.0f;
      const Vector3f v((Random() - 0.5f) * fDepth, (Random() - 0.5f) * fDepth, -fDepth);
      // The size grows with depth, so every quad covers about the same area on the canvas. At 50 m
      // the half size is 0.2 in a view reaching 50 to each side, which is 0.2 / 50 * 128 = 0.5
      // pixels, about one pixel across. Filling pixels therefore stays a small part of the frame.
      const FLOAT fHalf = 0.004f * fDepth;
      // The corners run top left, bottom left, bottom right, top right, counterclockwise as the
      // camera sees them. The texture coordinates follow the same order, and the index pattern in
      // ParticleBatchRaw relies on it.
      const Vector3f av[4] = {v + Vector3f(-fHalf, fHalf, 0), v + Vector3f(-fHalf, -fHalf, 0),
                              v + Vector3f(fHalf, -fHalf, 0), v + Vector3f(fHalf, fHalf, 0)};
      const Vector2f avUV[4] = {Vector2f(0, 0), Vector2f(0, 1), Vector2f(1, 1), Vector2f(1, 0)};
      // The top byte is a half-transparent alpha. The low 24 bits reuse the generator's current
      // state without advancing it.
      prtWriteQuad(pqs, av, v, avUV, 0x80000000UL | (ulSeed & 0xFFFFFF), 0x80808080UL);
    }
    prtEndQuads(pqs);
    CParticleBatch &pbImmediate = prtGetImmediateArrays();
    const INDEX ctV = ctQuads * 4;
    // The copies have to be taken before Clear, which empties the arrays they are read from.
    pbs_avPositions.assign(&pbImmediate.pb_avPositions[0], &pbImmediate.pb_avPositions[0] + ctV);
    pbs_avTexCoords.assign(&pbImmediate.pb_avTexCoords[0], &pbImmediate.pb_avTexCoords[0] + ctV);
    pbs_acolColors.assign(&pbImmediate.pb_acolColors[0], &pbImmediate.pb_acolColors[0] + ctV);
    pbs_acolIllumination.assign(&pbImmediate.pb_acolIllumination[0], &pbImmediate.pb_acolIllumination[0] + ctV);
    pbs_appPivots.assign(&pbImmediate.pb_appPivots[0], &pbImmediate.pb_appPivots[0] + ctV);
    pbImmediate.Clear();
    renSetCurrentView(nullptr);
    return true;
  }

  // The canvas, the view and the device's camera for a frame.
  void BeginFrame(CDrawingScope &ds) {
    // The view stays current when this returns, because the flushing still needs it. The caller
    // sets it back to null at the end of the frame.
    renSetCurrentView(&pbs_vrc);
    // The scope object belongs to the caller, so it outlives this method and lasts through the
    // flushing.
    gfxBeginDrawingToDrawPort(ds, pbs_prc->cv_pdpDrawPort, 0);
    pbs_pgd->SetViewPlacement(pbs_vrc.vrc_mPlacement);
    pbs_pgd->SetProjection(pbs_mProjection);
    pbs_pgd->SetObjectPlacement(Matrix34f::Identity());
    // Without the depth test, the order in which the quads are drawn alone decides how they blend.
    pbs_pgd->DisableDepthTest();
  }

  // Every quad appended to the scene's batch, as the batched effects of a
  // frame leave it.
  void FillBatch(void) {
    // The order matters: the effect is set up and batching requested before the output arrays are
    // fetched, and prtRenderParticles comes last, when all five arrays have grown by the same
    // number of vertices.
    prtSetupParticleEffect(pbs_psp.Get(), pbs_psml);
    prtTryBatchParticles(nullptr, this);
    SParticleOutput &po = prtGetOutput();
    const INDEX ctV = ctQuads * 4;
    Append(*po.po_pavPositions, pbs_avPositions.data(), ctV);
    Append(*po.po_pavTexCoords, pbs_avTexCoords.data(), ctV);
    Append(*po.po_pacolColors, pbs_acolColors.data(), ctV);
    Append(*po.po_pacolIllumination, pbs_acolIllumination.data(), ctV);
    Append(*po.po_pappOffsets, pbs_appPivots.data(), ctV);
    prtRenderParticles();
  }
  // The items are copied as raw bytes behind those already in the array, so T must be trivially
  // copyable. Reserve comes first because memcpy writes past the current count, which is raised
  // only afterwards.
  template<class T> static void Append(CStaticStackArray<T> &a, const T *p, INDEX ct) {
    a.Reserve(ct);
    memcpy(a.sa_pItems + a.sa_ctCount, p, sizeof(T) * ct);
    a.sa_ctCount += ct;
  }
};

// On null the state is already marked as skipped, so the callers just return.
SParticleBatchScene *Scene(benchmark::State &state) {
  SParticleBatchScene *pbs = benchSceneOnce<SParticleBatchScene>();
  if (pbs == nullptr) state.SkipWithError("no GL device or particle shader");
  return pbs;
}

void ParticleBatchEngine(benchmark::State &state) {
  SParticleBatchScene *pbs = Scene(state);
  if (pbs == nullptr) return;
  // The sorting method is a global that ParticleBatchRaw changes too, so its old value is put back
  // at the end.
  const INDEX iMethodSaved = prt_iBatchSortingMethod;
  prt_iBatchSortingMethod = 1;
  // One frame in another mode turns this FALSE for good, and the check after the loop then fails.
  BOOL bIndexed = TRUE;
  auto DrawFrame = [&]() {
    CDrawingScope ds;
    pbs->BeginFrame(ds);
    prtStartFlushing();
    bIndexed &= renGetParticleBatch().pb_iMode == 1;
    // Depths are spread evenly from 2 to 100, so about half of the quads, (100 - 50) / 98 = 51 %,
    // lie deeper than this split.
    prtFlushSection(50.0f);
    prtFinishFlushing();
    pbs->pbs_pgd->Finish(TRUE);
    renSetCurrentView(nullptr);
  };
  for (auto _ : state) {
    // Filling the batch is not timed, since the raw loop also finds its source arrays ready.
    state.PauseTiming();
    pbs->FillBatch();
    state.ResumeTiming();
    DrawFrame();
  }
  state.SetItemsProcessed(state.iterations() * ctQuads);
  // One more frame, outside the timing, counts the primitives. It needs a freshly filled batch
  // like the timed ones.
  pbs->FillBatch();
  const ULONG ctDrawn = benchPrimitivesDrawn(DrawFrame);
  // Two triangles a quad make at least 200,000 primitives.
  benchCheckDrew(state, bIndexed && ctDrawn >= 2 * ctQuads, "the batch's quads through its indices");
  prt_iBatchSortingMethod = iMethodSaved;
}

// The sort moves these small keys instead of the vertices, and the index leads back to the quad's
// four vertices.
struct SKey {
  INDEX k_iQuad;
  FLOAT k_fDistance;
};

// The same frame by hand: the device's particle programs, registers,
// texture and blending made current by one device draw of a quad, then
// one array over a buffer of the five streams one after another, the
// indices in a buffer of their own, one draw.
void ParticleBatchRaw(benchmark::State &state) {
  SParticleBatchScene *pbs = Scene(state);
  if (pbs == nullptr) return;
  CGfxDeviceOGL *pgd = pbs->pbs_pgd;
  {
    const INDEX iMethodSaved = prt_iBatchSortingMethod;
    prt_iBatchSortingMethod = 2;
    CDrawingScope ds;
    pbs->BeginFrame(ds);
    prtSetupParticleEffect(pbs->pbs_psp.Get(), pbs->pbs_psml);
    prtTryBatchParticles(nullptr, pbs);
    // One quad 10 m ahead gives the flush something to draw, which is what leaves the programs and
    // state in place for the raw calls below.
    prtAddParticleQuad(Vector3f(0, 0, -10), 0.1f, 0.0f, 0, 0xFFFFFFFFUL, 0x80808080UL);
    prtRenderParticles();
    prtStartFlushing();
    prtFinishFlushing();
    renSetCurrentView(nullptr);
    prt_iBatchSortingMethod = iMethodSaved;
  }
  SBenchRawRegisters rr;
  rr.Bind(pgd);
  const INDEX ctV = ctQuads * 4;
  GLuint uiVAO = 0, uiVBO = 0, uiIBO = 0;
  benchBeginRawGL(uiVAO, uiVBO, uiIBO);
  // This only reserves storage, which DrawFrame fills. The five streams take 12 + 8 + 4 + 4 + 8 =
  // 36 bytes a vertex, or 14,400,000 bytes in all.
  glBufferData(GL_ARRAY_BUFFER, (GLsizeiptr)ctV * REN_PARTICLE_VERTEX_BYTES, nullptr, GL_STREAM_DRAW);
  glEnableVertexAttribArray(0);
  glEnableVertexAttribArray(1);
  glEnableVertexAttribArray(2);
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 12, nullptr);
  // The offset constants count bytes per vertex, so multiplied by ctV they give the start of a
  // whole stream, not a place inside an interleaved vertex.
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 8, (const void *)((size_t)ctV * REN_PARTICLE_TEXCOORD_OFFSET));
  // GL_BGRA matches colours packed with alpha in the top byte and blue in the lowest, as they lie
  // in little-endian memory.
  glVertexAttribPointer(2, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, 4, (const void *)((size_t)ctV * REN_PARTICLE_COLOR_OFFSET));
  glVertexAttribPointer(3, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, 4, (const void *)((size_t)ctV * REN_PARTICLE_ILLUM_OFFSET));
  // Both arrays are allocated once, so the timed frames reuse their memory.
  std::vector<SKey> ak(ctQuads);
  std::vector<GLuint> aui((size_t)ctQuads * 6);
  auto DrawFrame = [&]() {
    const Vector3f vCamera(0, 0, 0);
    const Vector3f *av = pbs->pbs_avPositions.data();
    for (INDEX i = 0; i < ctQuads; i++, av += 4) {
      // The corner offsets cancel out in the average, leaving the quad's centre. A centre at (3,
      // 0, -4) gets the key 5.
      ak[i] = {i, Length((av[0] + av[1] + av[2] + av[3]) * 0.25f - vCamera)};
    }
    // Farthest first, so that nearer translucent quads blend over those behind them.
    std::sort(ak.begin(), ak.end(), [](const SKey &a, const SKey &b) { return a.k_fDistance > b.k_fDistance; });
    GLuint *pui = aui.data();
    for (const SKey &k : ak) {
      // Quad 2 starts at vertex 8 and becomes the triangles 8 9 10 and 8 10 11.
      const GLuint v = (GLuint)k.k_iQuad * 4;
      *pui++ = v;
      *pui++ = v + 1;
      *pui++ = v + 2;
      *pui++ = v;
      *pui++ = v + 2;
      *pui++ = v + 3;
    }
    // Invalidating lets the driver hand out fresh memory instead of keeping the old contents.
    // Those are undefined afterwards, so every stream is written again each frame.
    UBYTE *pub = (UBYTE *)glMapBufferRange(GL_ARRAY_BUFFER, 0, (GLsizeiptr)ctV * REN_PARTICLE_VERTEX_BYTES,
                                            GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT);
    memcpy(pub, pbs->pbs_avPositions.data(), (size_t)ctV * 12);
    memcpy(pub + (size_t)ctV * REN_PARTICLE_TEXCOORD_OFFSET, pbs->pbs_avTexCoords.data(), (size_t)ctV * 8);
    memcpy(pub + (size_t)ctV * REN_PARTICLE_COLOR_OFFSET, pbs->pbs_acolColors.data(), (size_t)ctV * 4);
    memcpy(pub + (size_t)ctV * REN_PARTICLE_ILLUM_OFFSET, pbs->pbs_acolIllumination.data(), (size_t)ctV * 4);
    // None of the four attributes above reads this stream. It is copied to keep the upload equal
    // to the engine's.
    memcpy(pub + (size_t)ctV * REN_PARTICLE_PIVOT_OFFSET, pbs->pbs_appPivots.data(), (size_t)ctV * 8);
    glUnmapBuffer(GL_ARRAY_BUFFER);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, (GLsizeiptr)(aui.size() * sizeof(GLuint)), aui.data(), GL_STREAM_DRAW);
    // Vertex numbers go up to 399,999, beyond 16 bits, so the indices are 32-bit. The null pointer
    // means offset 0 in the bound index buffer.
    glDrawElements(GL_TRIANGLES, (GLsizei)aui.size(), GL_UNSIGNED_INT, nullptr);
    glFinish();
  };
  for (auto _ : state) DrawFrame();
  state.SetItemsProcessed(state.iterations() * ctQuads);
  benchCheckDrew(state, benchPrimitivesDrawn(DrawFrame) >= 2 * ctQuads, "the hand-written loop's quads");
  rr.Release();
  benchEndRawGL(pgd, uiVAO, uiVBO, uiIBO);
}

}  // namespace

// Wall time is measured because llvmpipe rasterizes on worker threads, whose work the main
// thread's processor time would miss.
BENCHMARK(ParticleBatchEngine)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(ParticleBatchRaw)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
