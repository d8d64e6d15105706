// The depth pass's cost per mesh against a hand-written GL loop doing the
// same drawing: 10,000 small indexed meshes (two triangles each) a frame
// from one vertex buffer and one index buffer. The engine side draws each
// mesh's layer list under the depth execution mode, so the depth shader
// draws through the shared depth routine; the raw side binds the same
// depth program pair once, then per mesh uploads the same constant
// registers and draws. Both run in the GL device's context under SDL's
// offscreen driver (Mesa's llvmpipe), into one 256 x 256 canvas with a
// depth buffer, and each frame ends with a finish.
//
//   ./VimoBench --benchmark_filter=DepthShader
#include "bench/Runner/BenchDrawCheck.h"
#include "bench/Runner/BenchGoals.h"
#include "bench/Runner/GLBenchDevice.h"
#include "bench/Runner/BenchStartup.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Graphics/DeviceOGL/GfxDeviceOGL.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include "Engine/Graphics/Shader/Depth/DepthShader.h"
#include "Engine/Graphics/Shader/Programs/ShaderSources.h"
#include "Engine/Graphics/Shader/Render/DrawState.h"
#include "Engine/Graphics/Shader/Render/ExecutionModes.h"
#include "Engine/Graphics/Shader/Render/SurfaceRendering.h"
#include "Engine/Graphics/Shader/ShaderLayers.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include "Engine/Rendering/ProgramServices/DepthShaderService.h"
#include "Engine/Rendering/ProgramServices/ProgramServiceStops.h"
#include <benchmark/benchmark.h>
#include <vector>

namespace {

constexpr SBenchGoal _abgDepthShader[] = {
  {"depth pass, 10,000 meshes ÷ raw GL", "DepthShaderMeshes", "DepthShaderRaw", 1.2},
};
BENCH_GOALS(_abgDepthShader);

const int dsb_ctMeshes = 10000;
const UWORD _auwDsbIndices[6] = {0, 1, 2, 0, 2, 3};

// The depth shader with its programs, the layer list of every mesh and the
// device buffers of the geometry; made once for both cases.
struct SDepthBenchScene {
  CGfxDeviceOGL *dbs_pgd = nullptr;
  std::vector<Vector3f> dbs_avPositions;
  INDEX dbs_iVertexBuffer = 0;
  INDEX dbs_iIndexBuffer = 0;
  CDummyShaderArgs *dbs_psa = nullptr;
  CShaderLayerList dbs_sll;

  BOOL Start(void) {
    dbs_pgd = benchGLDevice();
    if (dbs_pgd == nullptr) return FALSE;
    filStartup();
    mdDeclareModuleBlocks("Engine");
    shaRegisterEngineSources();
    benchStartServiceOnce(&renStartDepthShaderService);
    CShader *psh = ren_dssDepthShader.dss_pshDepthShader.Get();
    if (psh == nullptr) return FALSE;
    for (int i = 0; i < dsb_ctMeshes; i++) {
      const FLOAT x = (FLOAT)(i % 60) * 4.0f, y = (FLOAT)((i / 60) % 60) * 4.0f, z = (FLOAT)(i % 7) * 0.1f;
      dbs_avPositions.insert(dbs_avPositions.end(),
                             {Vector3f(x, y, z), Vector3f(x, y + 3, z), Vector3f(x + 3, y + 3, z), Vector3f(x + 3, y, z)});
    }
    dbs_iVertexBuffer = dbs_pgd->CreateBuffer(GFX_STATIC, GFX_FLOAT, (SLONG)(dbs_avPositions.size() * 12),
                                              dbs_avPositions.data());
    dbs_iIndexBuffer = dbs_pgd->CreateBuffer(GFX_STATIC, GFX_UWORD, sizeof(_auwDsbIndices), _auwDsbIndices);
    dbs_psa = static_cast<CDummyShaderArgs *>(psh->GetDefaultArgs()->Clone());
    dbs_sll.AddLayer(psh, dbs_psa);
    return TRUE;
  }

  // Describes mesh i and draws its depth through the surface renderer;
  // returns the passes drawn.
  INDEX DrawMesh(int i) {
    static const Box3f boxMesh(Vector3f(0, 0, 0), Vector3f(3, 3, 1));
    shaResetStreams();
    shaSetPrimitives(GFX_TRIANGLES, 2, 0);
    shaSetStream(SHA_POSITION, dbs_iVertexBuffer, GFX_FLOAT3, (ULONG)(i * 48), 48, 12, IDENT());
    shaSetStream(SHA_INDEX, dbs_iIndexBuffer, GFX_UWORD, 0, sizeof(_auwDsbIndices), 2, IDENT());
    shaSetObjectPlacement(Matrix34f::Identity(), boxMesh, TRUE, FALSE);
    return shaRenderSurfaces(&dbs_sll, FALSE);
  }
};

// The scene and the case's canvas; null (the case skipped) without a GL
// device or the depth programs.
SDepthBenchScene *StartDepthBenchCase(benchmark::State &state, CRenderCanvas *&prc) {
  SDepthBenchScene *pdbs = benchSceneOnce<SDepthBenchScene>();
  if (pdbs == nullptr) {
    state.SkipWithError("no GL device or depth programs");
    return nullptr;
  }
  prc = pdbs->dbs_pgd->CreateRenderCanvas(256, 256, FALSE, GFX_RGBA8, GFX_DMAIN, 1);
  return pdbs;
}

void DepthShaderMeshes(benchmark::State &state) {
  CRenderCanvas *prc = nullptr;
  SDepthBenchScene *pdbs = StartDepthBenchCase(state, prc);
  if (pdbs == nullptr) return;
  CGfxDeviceOGL *pgd = pdbs->dbs_pgd;
  INDEX ctPasses = 0;
  auto DrawFrame = [&]() {
    CDrawingScope ds;
    gfxBeginDrawingToDrawPort(ds, prc->cv_pdpDrawPort, GFX_DRAW_2D);
    CShaderExecDepth sed;
    for (int i = 0; i < dsb_ctMeshes; i++) ctPasses += pdbs->DrawMesh(i);
    pgd->Finish(TRUE);
  };
  for (auto _ : state) DrawFrame();
  state.SetItemsProcessed(state.iterations() * dsb_ctMeshes);
  const double dPassesPerMesh = (double)ctPasses / ((double)state.iterations() * dsb_ctMeshes);
  state.counters["PassesPerMesh"] = dPassesPerMesh;
  benchCheckDrew(state, dPassesPerMesh >= 1.0 && benchPrimitivesDrawn(DrawFrame) >= 2 * dsb_ctMeshes,
                 "the depth shader's passes (passes per mesh, primitives)");
  pgd->DeleteCanvas(prc);
}

// The same frame by hand: one engine draw makes the depth programs and
// registers current; then a vertex array over the same geometry, and per
// mesh the vertex and pixel registers the routine uploads and one draw.
void DepthShaderRaw(benchmark::State &state) {
  CRenderCanvas *prc = nullptr;
  SDepthBenchScene *pdbs = StartDepthBenchCase(state, prc);
  if (pdbs == nullptr) return;
  CGfxDeviceOGL *pgd = pdbs->dbs_pgd;
  const int ctVertexRegisters = 14, ctPixelRegisters = 1;
  std::vector<FLOAT> afVertex, afPixel;
  {
    CDrawingScope ds;
    gfxBeginDrawingToDrawPort(ds, prc->cv_pdpDrawPort, GFX_DRAW_2D);
    CShaderExecDepth sed;
    pdbs->DrawMesh(0);
    pgd->Finish(TRUE);
    const std::vector<FLOAT> &afV = pgd->ogl_afRegisters[CGfxDeviceOGL::OGL_UB_VERTEX_F];
    const std::vector<FLOAT> &afP = pgd->ogl_afRegisters[CGfxDeviceOGL::OGL_UB_PIXEL_F];
    afVertex.assign(afV.begin(), afV.begin() + ctVertexRegisters * 4);
    afPixel.assign(afP.begin(), afP.begin() + ctPixelRegisters * 4);
  }
  GLuint uiVAO = 0, uiVBO = 0, uiIBO = 0;
  glGenVertexArrays(1, &uiVAO);
  glGenBuffers(1, &uiVBO);
  glGenBuffers(1, &uiIBO);
  glBindVertexArray(uiVAO);
  glBindBuffer(GL_ARRAY_BUFFER, uiVBO);
  glBufferData(GL_ARRAY_BUFFER, (GLsizeiptr)(pdbs->dbs_avPositions.size() * 12), pdbs->dbs_avPositions.data(),
               GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIBO);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof(_auwDsbIndices), _auwDsbIndices, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 12, nullptr);
  SBenchRawRegisters rr;
  rr.Bind(pgd);
  const GLuint uiVertexRegisters = rr.rr_auiBuffers[CGfxDeviceOGL::OGL_UB_VERTEX_F];
  {
    CDrawingScope ds;
    gfxBeginDrawingToDrawPort(ds, prc->cv_pdpDrawPort, GFX_DRAW_2D);
    auto DrawFrame = [&]() {
      for (int i = 0; i < dsb_ctMeshes; i++) {
        glBindBuffer(GL_UNIFORM_BUFFER, uiVertexRegisters);
        glBufferSubData(GL_UNIFORM_BUFFER, 0, ctVertexRegisters * 16, afVertex.data());
        rr.SetPixelRegisters(afPixel.data(), ctPixelRegisters);
        glDrawElementsBaseVertex(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr, i * 4);
      }
      glFinish();
    };
    for (auto _ : state) DrawFrame();
    benchCheckDrew(state, benchPrimitivesDrawn(DrawFrame) >= 2 * dsb_ctMeshes, "the hand-written loop's meshes");
  }
  state.SetItemsProcessed(state.iterations() * dsb_ctMeshes);
  rr.Release();
  benchEndRawGL(pgd, uiVAO, uiVBO, uiIBO);
  pgd->DeleteCanvas(prc);
}

}  // namespace

BENCHMARK(DepthShaderMeshes)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(DepthShaderRaw)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
