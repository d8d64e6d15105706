// The standard shader's cost per surface against a hand-written GL loop
// doing the same drawing: 10,000 quads a frame from one vertex buffer, each
// a surface with a base texture lit by the default light, no modifiers.
// The engine side goes through the surface renderer (shaRenderSurfaces);
// the raw side binds the same program pair and texture once, then per quad
// uploads the same constant registers and draws. Both run in the GL
// device's context under SDL's offscreen driver (Mesa's llvmpipe), into one
// 256 x 256 canvas, and each frame ends with a finish.
//
//   ./VimoBench --benchmark_filter=StandardShader
#include "bench/Runner/BenchDrawCheck.h"
#include "bench/Runner/BenchGoals.h"
#include "bench/Runner/GLBenchDevice.h"
#include "Shaders/ShaderSourcesModule.h"
#include "Shaders/Standard/StandardShader.h"
#include "Shaders/Standard/StandardShaderArgs.h"
#include "Shaders/Standard/StandardShaderService.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Graphics/DeviceOGL/GfxDeviceOGL.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include "Engine/Graphics/Shader/Programs/ShaderSources.h"
#include "Engine/Graphics/Shader/Render/DrawState.h"
#include "Engine/Graphics/Shader/Render/SurfaceRendering.h"
#include "Engine/Graphics/Shader/ShaderLayers.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/Lights/ObjectLightList.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include <benchmark/benchmark.h>
#include <cstring>
#include <vector>

namespace {

constexpr SBenchGoal _abgStandardShader[] = {
  {"standard shader, 10,000 surfaces ÷ raw GL", "StandardShaderSurfaces", "StandardShaderRaw", 1.5},
};
BENCH_GOALS(_abgStandardShader);

const int ssb_ctSurfaces = 10000;

// The frame's geometry: every quad's four positions, then every quad's four
// texture coordinates, in one buffer.
struct SStdBenchGeometry {
  std::vector<Vector3f> sbg_avPositions;
  std::vector<Vector2f> sbg_avUVs;
  SStdBenchGeometry() {
    for (int i = 0; i < ssb_ctSurfaces; i++) {
      const FLOAT x = (FLOAT)(i % 60) * 4.0f, y = (FLOAT)((i / 60) % 60) * 4.0f;
      sbg_avPositions.insert(sbg_avPositions.end(),
                             {Vector3f(x, y, 0), Vector3f(x, y + 3, 0), Vector3f(x + 3, y + 3, 0), Vector3f(x + 3, y, 0)});
      sbg_avUVs.insert(sbg_avUVs.end(), {Vector2f(0, 0), Vector2f(0, 1), Vector2f(1, 1), Vector2f(1, 0)});
    }
  }
  SLONG PositionBytes(void) const { return (SLONG)(sbg_avPositions.size() * sizeof(Vector3f)); }
  SLONG UVBytes(void) const { return (SLONG)(sbg_avUVs.size() * sizeof(Vector2f)); }
};

// The standard shader with its programs, one surface's arguments and the
// device buffer of the geometry; made once for both cases.
struct SStdBenchScene {
  CGfxDeviceOGL *sbs_pgd = nullptr;
  SStdBenchGeometry sbs_sbg;
  INDEX sbs_iBuffer = 0;
  Ptr<CStandardShader> sbs_psh;
  Ptr<CTexture> sbs_ptxBase;
  CStandardShaderArgs *sbs_psa = nullptr;
  CShaderLayerList sbs_sll;

  BOOL Start(void) {
    sbs_pgd = benchGLDevice();
    if (sbs_pgd == nullptr) return FALSE;
    // The program texts come through the embedded file system.
    filStartup();
    mdDeclareModuleBlocks("Engine");
    mdDeclareModuleBlocks("Shaders");
    shaRegisterEngineSources();
    shaRegisterShaderSources();
    shaSetupStandardShaderPrograms();
    std::vector<UBYTE> aub((size_t)(sbs_sbg.PositionBytes() + sbs_sbg.UVBytes()));
    memcpy(aub.data(), sbs_sbg.sbg_avPositions.data(), (size_t)sbs_sbg.PositionBytes());
    memcpy(aub.data() + sbs_sbg.PositionBytes(), sbs_sbg.sbg_avUVs.data(), (size_t)sbs_sbg.UVBytes());
    sbs_iBuffer = sbs_pgd->CreateBuffer(GFX_STATIC, GFX_FLOAT, (SLONG)aub.size(), aub.data());
    sbs_psh = memNewTypedObject<CStandardShader>(mdTypeOf<CStandardShader>());
    sbs_ptxBase = texCreateDefaultTexture();
    sbs_psa = static_cast<CStandardShaderArgs *>(sbs_psh->GetDefaultArgs()->Clone());
    sbs_psa->sp_ptxBase.value = sbs_ptxBase;
    sbs_psa->sp_idBaseUVMap.value = IDENT::FromString("Texture");
    sbs_psa->sp_eDepthCompare.value = GFX_ALWAYS;
    sbs_sll.AddLayer(sbs_psh, sbs_psa);
    return TRUE;
  }

  // Describes quad i and draws it through the surface renderer; returns
  // the passes drawn.
  INDEX DrawSurface(int i) {
    static const IDENT idTexture("Texture");
    static const Box3f boxQuad(Vector3f(0, 0, 0), Vector3f(3, 3, 0));
    renResetShaderLights();
    shaResetStreams();
    shaSetPrimitives(GFX_QUADS, 1, 0);
    shaSetStream(SHA_POSITION, sbs_iBuffer, GFX_FLOAT3, (ULONG)(i * 48), 48, 12, IDENT());
    shaSetStream(SHA_TEXCOORD0, sbs_iBuffer, GFX_FLOAT2, (ULONG)(sbs_sbg.PositionBytes() + i * 32), 32, 8, idTexture);
    shaSetObjectPlacement(Matrix34f::Identity(), boxQuad, TRUE, FALSE);
    shaSetFadeFactor(1.0f);
    return shaRenderSurfaces(&sbs_sll, FALSE);
  }
};

// The scene and the case's canvas; null (the case skipped) without a GL
// device.
SStdBenchScene *StartStdBenchCase(benchmark::State &state, CRenderCanvas *&prc) {
  SStdBenchScene *psbs = benchSceneOnce<SStdBenchScene>();
  if (psbs == nullptr) {
    state.SkipWithError("no GL device");
    return nullptr;
  }
  prc = psbs->sbs_pgd->CreateRenderCanvas(256, 256, FALSE, GFX_RGBA8, GFX_FORMAT_NONE, 1);
  return psbs;
}

void StandardShaderSurfaces(benchmark::State &state) {
  CRenderCanvas *prc = nullptr;
  SStdBenchScene *psbs = StartStdBenchCase(state, prc);
  if (psbs == nullptr) return;
  CGfxDeviceOGL *pgd = psbs->sbs_pgd;
  INDEX ctPasses = 0;
  auto DrawFrame = [&]() {
    CDrawingScope ds;
    gfxBeginDrawingToDrawPort(ds, prc->cv_pdpDrawPort, GFX_DRAW_2D);
    for (int i = 0; i < ssb_ctSurfaces; i++) ctPasses += psbs->DrawSurface(i);
    pgd->Finish(TRUE);
  };
  for (auto _ : state) DrawFrame();
  state.SetItemsProcessed(state.iterations() * ssb_ctSurfaces);
  // One pass a surface: the default light joins the ambient pass.
  const double dPassesPerSurface = (double)ctPasses / ((double)state.iterations() * ssb_ctSurfaces);
  state.counters["PassesPerSurface"] = dPassesPerSurface;
  benchCheckDrew(state, dPassesPerSurface >= 1.0 && benchPrimitivesDrawn(DrawFrame) >= 2 * ssb_ctSurfaces,
                 "the standard shader's surfaces (passes per surface, primitives)");
  pgd->DeleteCanvas(prc);
}

// The same frame by hand: one engine draw makes the standard shader's
// programs, texture and registers current; then a vertex array over the
// same geometry, and per quad the two register ranges the shader uploads
// and one draw.
void StandardShaderRaw(benchmark::State &state) {
  CRenderCanvas *prc = nullptr;
  SStdBenchScene *psbs = StartStdBenchCase(state, prc);
  if (psbs == nullptr) return;
  CGfxDeviceOGL *pgd = psbs->sbs_pgd;
  std::vector<FLOAT> afVertex, afPixel;
  {
    CDrawingScope ds;
    gfxBeginDrawingToDrawPort(ds, prc->cv_pdpDrawPort, GFX_DRAW_2D);
    psbs->DrawSurface(0);
    pgd->Finish(TRUE);
    afVertex.assign(pgd->ogl_afRegisters[CGfxDeviceOGL::OGL_UB_VERTEX_F].begin(),
                    pgd->ogl_afRegisters[CGfxDeviceOGL::OGL_UB_VERTEX_F].begin() + 27 * 4);
    afPixel.assign(pgd->ogl_afRegisters[CGfxDeviceOGL::OGL_UB_PIXEL_F].begin(),
                   pgd->ogl_afRegisters[CGfxDeviceOGL::OGL_UB_PIXEL_F].begin() + 50 * 4);
  }
  const SStdBenchGeometry &sbg = psbs->sbs_sbg;
  GLuint uiVAO = 0, uiVBO = 0, uiIBO = 0;
  glGenVertexArrays(1, &uiVAO);
  glGenBuffers(1, &uiVBO);
  glGenBuffers(1, &uiIBO);
  glBindVertexArray(uiVAO);
  glBindBuffer(GL_ARRAY_BUFFER, uiVBO);
  glBufferData(GL_ARRAY_BUFFER, sbg.PositionBytes() + sbg.UVBytes(), nullptr, GL_STATIC_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, sbg.PositionBytes(), sbg.sbg_avPositions.data());
  glBufferSubData(GL_ARRAY_BUFFER, sbg.PositionBytes(), sbg.UVBytes(), sbg.sbg_avUVs.data());
  static const GLushort auwQuad[6] = {1, 2, 0, 0, 2, 3};
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIBO);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof(auwQuad), auwQuad, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 12, nullptr);
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, 8, (const void *)(intptr_t)sbg.PositionBytes());
  SBenchRawRegisters rr;
  rr.Bind(pgd);
  const GLuint uiVertexRegisters = rr.rr_auiBuffers[CGfxDeviceOGL::OGL_UB_VERTEX_F];
  {
    CDrawingScope ds;
    gfxBeginDrawingToDrawPort(ds, prc->cv_pdpDrawPort, GFX_DRAW_2D);
    auto DrawFrame = [&]() {
      for (int i = 0; i < ssb_ctSurfaces; i++) {
        glBindBuffer(GL_UNIFORM_BUFFER, uiVertexRegisters);
        glBufferSubData(GL_UNIFORM_BUFFER, 0, 27 * 16, afVertex.data());
        rr.SetPixelRegisters(afPixel.data(), 50);
        glDrawElementsBaseVertex(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr, i * 4);
      }
      glFinish();
    };
    for (auto _ : state) DrawFrame();
    benchCheckDrew(state, benchPrimitivesDrawn(DrawFrame) >= 2 * ssb_ctSurfaces, "the hand-written loop's surfaces");
  }
  state.SetItemsProcessed(state.iterations() * ssb_ctSurfaces);
  rr.Release();
  benchEndRawGL(pgd, uiVAO, uiVBO, uiIBO);
  pgd->DeleteCanvas(prc);
}

}  // namespace

BENCHMARK(StandardShaderSurfaces)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(StandardShaderRaw)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
