// Ground clutter: 64 cached tiles of batched crumbs (about 65,000 leaves of
// 8 vertices) over a 64 m terrain, all in view, drawn at 256 x 144 through
// renRenderView, where the crumbs renderable brings its tile cache up to
// date and draws every tile's batched model; against a hand-written GL loop
// that draws the same vertex and index buffers with the same program. Both
// run in the GL device's context under SDL's offscreen driver (Mesa's
// llvmpipe); each frame ends with a finish. A third case builds one tile
// (generation and batching) from a fresh cache.
//
//   ./VimoBench --benchmark_filter=CrumbTiles
#include "bench/Runner/BenchDrawCheck.h"
#include "bench/Runner/BenchGoals.h"
#include "bench/Runner/GLBenchDevice.h"
#include "Engine/Base/Math/Algebra/Inverse.h"
#include "Engine/Base/Math/Algebra/Projection.h"
#include "Engine/Base/Math/Algebra/Rotation.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Graphics/Buffers/GfxLeasing.h"
#include "Engine/Graphics/DeviceOGL/GfxDeviceOGL.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include "Engine/Graphics/Shader/Materials/ShaderPreset.h"
#include "Engine/Graphics/Shader/Programs/ShaderSources.h"
#include "Engine/Graphics/Startup/GfxStartup.h"
#include "Engine/Graphics/Texture/Leasing/TextureLeasing.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Meshes/Mesh.h"
#include "Engine/Model/ModelRendering.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/Domains/RenderingDomain.h"
#include "Engine/Rendering/Environment/RenderingEnvironment.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include "Engine/Rendering/ProgramServices/DepthShaderService.h"
#include "Engine/Rendering/RenCmds/Surroundings/OcclusionSettings.h"
#include "Engine/Rendering/RenCmds/Frame/SceneFrame.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "ProcRender/Crumbs/CrumbGeneration.h"
#include "ProcRender/Crumbs/CrumbSettings.h"
#include "ProcRender/Crumbs/CrumbTiles.h"
#include "ProcRender/Crumbs/CrumbsRenderable.h"
#include "Engine/Rendering/Tests/Support/TestModels.h"
#include "ProcRender/Tests/Support/CrumbTerrain.h"
#include "ScriptLua/Interface/ScriptInterface.h"
#include "Shaders/ShaderSourcesModule.h"
#include "Shaders/Standard/StandardShader.h"
#include "Shaders/Standard/StandardShaderArgs.h"
#include "Shaders/Standard/StandardShaderService.h"
#include <benchmark/benchmark.h>
#include <vector>

namespace {

constexpr SBenchGoal _abgCrumbTiles[] = {
  {"crumbs, 64 cached tiles ÷ raw GL draws of the same buffers", "CrumbTilesFrame", "CrumbTilesRaw", 1.3},
};
BENCH_GOALS(_abgCrumbTiles);

const PIX ctb_pixWidth = 256, ctb_pixHeight = 144;

struct SCrumbBenchScene {
  CGfxDeviceOGL *cbs_pgd = nullptr;
  CTextureCanvas *cbs_ptc = nullptr;
  CWorld *cbs_pwo = nullptr;
  Ptr<CShaderPreset> cbs_psp;
  CTstCrumbTerrain cbs_ct;
  CCrumbsRenderable *cbs_pcr = nullptr;
  Matrix34f cbs_mView = Matrix34f::Identity();
  Matrix44f cbs_mProjection;
  INDEX cbs_ctCrumbs = 0;

  BOOL Start(void) {
    cbs_pgd = benchStartModelRendering("ProcRender");
    if (cbs_pgd == nullptr) return FALSE;
    cbs_ptc = cbs_pgd->CreateTextureCanvas(ctb_pixWidth, ctb_pixHeight, FALSE, GFX_RGBA8, GFX_DMAIN, 0);
    if (cbs_ptc == nullptr) return FALSE;
    cbs_pwo = benchNewCurrentWorld();

    cbs_psp = tstNewStandardMaterial(0xFF60C040UL);
    // 64 m of terrain in 8 x 8 tiles, a crumb every 0.25 m.
    cbs_ct.Make(cbs_psp, cbs_psp, 32.0f, 32, 0.5f);
    cbs_ct.FillMap(128, 128, 0x000F);
    cbs_pcr = new (mdTypeOf<CCrumbsRenderable>()) CCrumbsRenderable;
    cbs_pcr->as_ulFlags |= ASF_OWNERLESS;
    CCrumbInstance &ci = *cbs_pcr->cr_pci;
    ci.ci_fGapSize = 0.25f;
    ci.ci_fPositionRndRatio = 0.5f;
    ci.ci_fMaxDistance = 200.0f;
    ci.ci_pccConfig = cbs_ct.ctt_pccConfig;
    ci.ci_pcpLayout = cbs_ct.ctt_pclLayout;
    ci.ci_hmrTarget = cbs_ct.ctt_pmrTarget;
    cbs_pcr->Activate();

    // Looking down at the whole terrain from 40 m.
    cbs_mView = mthInvertAffineMatrix(Matrix34f(mthAxisAngleToMatrix(1, 0, 0, -MTH_PI / 2), Vector3f(0, 40, 0)));
    mthPerspectiveFromHorizontalFOV(cbs_mProjection, MTH_PI / 1.5f, (FLOAT)ctb_pixWidth / ctb_pixHeight, 0.5f, 500.0f);
    ren_bOcclusionCulling = FALSE;
    gfx_iAntiAliasingSamples = 1;
    // One colour pass, as the hand-written loop draws: no depth prepass.
    crm_iRenderDepthPrepass = 0;
    // Every tile is built before timing starts.
    crm_fMaxCachingTime = 1000.0f;
    RenderFrame();
    cbs_pgd->Finish(TRUE);
    crm_fMaxCachingTime = 0.001f;
    CCrumbsCache *pcc = ci.ci_pccCache;
    if (pcc == nullptr || pcc->cc_ctInFrustum != 64) return FALSE;
    for (INDEX i = 0; i < pcc->cc_actcTiles.Count(); i++) cbs_ctCrumbs += pcc->cc_actcTiles[i].ctc_ctCrumbs;
    return TRUE;
  }

  void RenderFrame(void) {
    cbs_pgd->SetDrawPort(cbs_ptc->cv_pdpDrawPort, 0);
    cbs_pgd->SetViewPlacement(cbs_mView);
    cbs_pgd->SetProjection(cbs_mProjection);
    renRenderView();
  }
};

void CrumbTilesFrame(benchmark::State &state) {
  SCrumbBenchScene *pcbs = benchSceneOnce<SCrumbBenchScene>();
  if (pcbs == nullptr) {
    state.SkipWithError("no GL device or scene");
    return;
  }
  auto DrawFrame = [&]() {
    pcbs->RenderFrame();
    pcbs->cbs_pgd->Finish(TRUE);
  };
  for (auto _ : state) DrawFrame();
  state.counters["crumbs"] = (double)pcbs->cbs_ctCrumbs;
  state.SetItemsProcessed(state.iterations() * pcbs->cbs_ctCrumbs);
  benchCheckDrew(state, benchPrimitivesDrawn(DrawFrame) > 0, "the crumb tiles");
}

// One batch surface as the device left it after drawing it.
struct SCtbDraw {
  GLint d_aiEnabled[16] = {}, d_aiSize[16] = {}, d_aiType[16] = {}, d_aiNormalized[16] = {}, d_aiStride[16] = {},
        d_aiBuffer[16] = {};
  void *d_apvOffset[16] = {};
  GLint d_iElements = 0, d_iProgram = 0;
  GLsizei d_ctIndices = 0;
  const void *d_pvFirstIndex = nullptr;
};

// The same tiles by hand: each tile's batched model is drawn once through
// the device, which leaves its program, vertex layout and index buffer
// bound; those are read back per tile. The loop then binds them and calls
// glDrawElements for each tile, with the registers of the first draw.
void CrumbTilesRaw(benchmark::State &state) {
  SCrumbBenchScene *pcbs = benchSceneOnce<SCrumbBenchScene>();
  if (pcbs == nullptr) {
    state.SkipWithError("no GL device or scene");
    return;
  }
  CGfxDeviceOGL *pgd = pcbs->cbs_pgd;
  CCrumbsCache &cc = *pcbs->cbs_pcr->cr_pci->ci_pccCache;
  std::vector<SCtbDraw> ad;
  std::vector<FLOAT> afVertex, afPixel;
  {
    CDrawingScope ds;
    gfxBeginDrawingToDrawPort(ds, pcbs->cbs_ptc->cv_pdpDrawPort, 0);
    pgd->SetViewPlacement(pcbs->cbs_mView);
    pgd->SetProjection(pcbs->cbs_mProjection);
    pgd->EnableDepthTest();
    pgd->EnableDepthWrite();
    for (INDEX i = 0; i < cc.cc_ctInFrustum; i++) {
      CCrumbsTileCache &ctc = cc.cc_actcTiles[cc.cc_aiVisibleTiles[i]];
      if (ctc.ctc_pmiModel == nullptr) continue;
      CModelConfiguration *pmc = ctc.ctc_pmiModel->GetConfiguration();
      const CRenderMeshSurface &rms = pmc->GetMesh(0)->GetRenderSurface(0, 0);
      if (pmc->GetMesh(0)->GetRenderMesh()->rm_aMeshLODs[0].rml_armsSurfaces.Count() != 1) continue;
      mdlRenderModel(ctc.ctc_pmiModel, Matrix34f::Identity());
      pgd->Finish(TRUE);
      SCtbDraw d;
      for (GLuint a = 0; a < 16; a++) {
        glGetVertexAttribiv(a, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &d.d_aiEnabled[a]);
        glGetVertexAttribiv(a, GL_VERTEX_ATTRIB_ARRAY_SIZE, &d.d_aiSize[a]);
        glGetVertexAttribiv(a, GL_VERTEX_ATTRIB_ARRAY_TYPE, &d.d_aiType[a]);
        glGetVertexAttribiv(a, GL_VERTEX_ATTRIB_ARRAY_NORMALIZED, &d.d_aiNormalized[a]);
        glGetVertexAttribiv(a, GL_VERTEX_ATTRIB_ARRAY_STRIDE, &d.d_aiStride[a]);
        glGetVertexAttribiv(a, GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING, &d.d_aiBuffer[a]);
        glGetVertexAttribPointerv(a, GL_VERTEX_ATTRIB_ARRAY_POINTER, &d.d_apvOffset[a]);
      }
      glGetIntegerv(GL_ELEMENT_ARRAY_BUFFER_BINDING, &d.d_iElements);
      glGetIntegerv(GL_CURRENT_PROGRAM, &d.d_iProgram);
      d.d_ctIndices = rms.rms_ctTriangles * 3;
      d.d_pvFirstIndex = (const void *)(intptr_t)rms.rms_rmepIndices.rmep_ulOffset;
      ad.push_back(d);
      if (afVertex.empty()) {
        afVertex = pgd->ogl_afRegisters[CGfxDeviceOGL::OGL_UB_VERTEX_F];
        afPixel = pgd->ogl_afRegisters[CGfxDeviceOGL::OGL_UB_PIXEL_F];
      }
    }
  }
  if (ad.empty()) {
    state.SkipWithError("no batched tiles");
    benchGiveBackGLDevice(pgd);
    return;
  }
  GLuint uiVAO = 0;
  glGenVertexArrays(1, &uiVAO);
  glBindVertexArray(uiVAO);
  SBenchRawRegisters rr;
  rr.Bind(pgd);
  const GLuint uiVertexRegisters = rr.rr_auiBuffers[CGfxDeviceOGL::OGL_UB_VERTEX_F];
  {
    CDrawingScope ds;
    gfxBeginDrawingToDrawPort(ds, pcbs->cbs_ptc->cv_pdpDrawPort, 0);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    auto DrawFrame = [&]() {
      glClearColor(0, 0, 0, 1);
      glClearDepth(1.0);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      glBindBuffer(GL_UNIFORM_BUFFER, uiVertexRegisters);
      glBufferSubData(GL_UNIFORM_BUFFER, 0, (GLsizeiptr)(afVertex.size() * sizeof(FLOAT)), afVertex.data());
      rr.SetPixelRegisters(afPixel.data(), (INDEX)(afPixel.size() / 4));
      for (const SCtbDraw &d : ad) {
        glUseProgram((GLuint)d.d_iProgram);
        for (GLuint a = 0; a < 16; a++) {
          if (!d.d_aiEnabled[a]) {
            glDisableVertexAttribArray(a);
            continue;
          }
          glBindBuffer(GL_ARRAY_BUFFER, (GLuint)d.d_aiBuffer[a]);
          glVertexAttribPointer(a, d.d_aiSize[a], (GLenum)d.d_aiType[a], (GLboolean)d.d_aiNormalized[a],
                                d.d_aiStride[a], d.d_apvOffset[a]);
          glEnableVertexAttribArray(a);
        }
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, (GLuint)d.d_iElements);
        glDrawElements(GL_TRIANGLES, d.d_ctIndices, GL_UNSIGNED_SHORT, d.d_pvFirstIndex);
      }
      glFinish();
    };
    for (auto _ : state) DrawFrame();
    benchCheckDrew(state, benchPrimitivesDrawn(DrawFrame) > 0, "the hand-written loop's tiles");
  }
  state.counters["crumbs"] = (double)pcbs->cbs_ctCrumbs;
  state.SetItemsProcessed(state.iterations() * pcbs->cbs_ctCrumbs);
  rr.Release();
  benchEndRawGL(pgd, uiVAO, 0, 0);
}

// One tile built from nothing: its crumbs generated and batched into a
// model, as the cache does for a tile that comes near.
void CrumbTileBuild(benchmark::State &state) {
  SCrumbBenchScene *pcbs = benchSceneOnce<SCrumbBenchScene>();
  if (pcbs == nullptr) {
    state.SkipWithError("no GL device or scene");
    return;
  }
  CCrumbInstance &ci = *pcbs->cbs_pcr->cr_pci;
  const Box3f boxTile = ci.ci_pccCache->cc_actcTiles[27].ctc_box;
  CStaticStackArray<CCrumbCache> accSmall, accLarge;
  INDEX ctCrumbs = 0;
  for (auto _ : state) {
    accSmall.PopAll();
    accLarge.PopAll();
    crmGenerateCrumbs(&ci, boxTile, accSmall, &accLarge);
    CModelInstance *pmi = crmGenerateCachedModel(&ci, accSmall);
    ctCrumbs = accSmall.Count();
    mdlDeleteModelInstance(pmi);
  }
  state.counters["crumbs"] = (double)ctCrumbs;
}

}  // namespace

BENCHMARK(CrumbTilesFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(CrumbTilesRaw)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(CrumbTileBuild)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
