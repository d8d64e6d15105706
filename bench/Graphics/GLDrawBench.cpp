// Draw-call overhead of the GL device against a hand-written GL loop doing
// the same work: 10,000 small draws a frame, four vertices from memory each,
// drawn as a quad, alternating two blend types. Both run in the device's own
// context under SDL's offscreen driver (Mesa's llvmpipe), into one 256 x 256
// canvas, and each frame ends with a finish.
//
//   ./VimoBench --benchmark_filter=GLDraw
#include "bench/Runner/BenchDrawCheck.h"
#include "bench/Runner/BenchGoals.h"
#include "bench/Runner/GLBenchDevice.h"
#include "Engine/Graphics/DeviceOGL/GfxDeviceOGL.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include <benchmark/benchmark.h>
#include <cstring>
#include <vector>

namespace {

constexpr SBenchGoal _abgGLDraw[] = {
  {"GL device, 10,000 small draws ÷ raw GL", "GLDrawEngine", "GLDrawRaw", 1.25},
};
BENCH_GOALS(_abgGLDraw);

const int ctDrawsPerFrame = 10000;

// Small quads spread over the canvas.
void QuadAt(int i, Vector3f *av) {
  const FLOAT x = (FLOAT)(i % 60) * 4.0f, y = (FLOAT)((i / 60) % 60) * 4.0f;
  av[0] = Vector3f(x, y, 0);
  av[1] = Vector3f(x, y + 3, 0);
  av[2] = Vector3f(x + 3, y + 3, 0);
  av[3] = Vector3f(x + 3, y, 0);
}

void GLDrawEngine(benchmark::State &state) {
  CGfxDeviceOGL *pgd = benchGLDevice();
  if (pgd == nullptr) {
    state.SkipWithError("no GL device");
    return;
  }
  CRenderCanvas *prc = pgd->CreateRenderCanvas(256, 256, FALSE, GFX_RGBA8, GFX_FORMAT_NONE, 1);
  Vector3f av[4];
  const ULONG ctCallsBefore = pgd->ogl_ctGLCalls;
  auto DrawFrame = [&]() {
    CDrawingScope ds;
    gfxBeginDrawingToDrawPort(ds, prc->cv_pdpDrawPort, GFX_DRAW_2D);
    gfuSetSimpleShader(GFU_SHD_POS);
    gfuSetSimpleColor(0x80FF8040UL);
    for (int i = 0; i < ctDrawsPerFrame; i++) {
      QuadAt(i, av);
      pgd->SetBlendType(i & 1 ? GFU_BT_ADD : GFU_BT_TRANSLUCENT);
      pgd->ResetStreams(0xFFFF);
      pgd->SetStreamFromMemory(GFU_SSI_POS, av, GFX_FLOAT3, sizeof(av), sizeof(Vector3f));
      pgd->DrawPrimitives(GFX_QUADS, 1, 0);
    }
    pgd->Finish(TRUE);
  };
  for (auto _ : state) DrawFrame();
  state.SetItemsProcessed(state.iterations() * ctDrawsPerFrame);
  state.counters["GLCallsPerDraw"] =
    (double)(pgd->ogl_ctGLCalls - ctCallsBefore) / ((double)state.iterations() * ctDrawsPerFrame);
  benchCheckDrew(state, benchPrimitivesDrawn(DrawFrame) >= 2 * ctDrawsPerFrame, "the device's quads");
  pgd->DeleteCanvas(prc);
}

// The same frame by hand: the device's own programs and register buffers
// (so the shading work is the same), one vertex array, a streaming buffer
// appended to without synchronisation and orphaned when full, the quad's six
// indices from a static buffer.
void GLDrawRaw(benchmark::State &state) {
  CGfxDeviceOGL *pgd = benchGLDevice();
  if (pgd == nullptr) {
    state.SkipWithError("no GL device");
    return;
  }
  CRenderCanvas *prc = pgd->CreateRenderCanvas(256, 256, FALSE, GFX_RGBA8, GFX_FORMAT_NONE, 1);
  {
    // The canvas, the 2D transform and the simple shader through the device
    // (one draw makes its programs current); then the device is left alone.
    CDrawingScope ds;
    gfxBeginDrawingToDrawPort(ds, prc->cv_pdpDrawPort, GFX_DRAW_2D);
    gfuSetSimpleShader(GFU_SHD_POS);
    gfuSetSimpleColor(0x80FF8040UL);
    pgd->EnableAlphaBlend();
    Vector3f av[4];
    QuadAt(0, av);
    pgd->ResetStreams(0xFFFF);
    pgd->SetStreamFromMemory(GFU_SSI_POS, av, GFX_FLOAT3, sizeof(av), sizeof(Vector3f));
    pgd->DrawPrimitives(GFX_QUADS, 1, 0);
  }
  GLuint uiVAO = 0, uiVBO = 0, uiIBO = 0;
  glGenVertexArrays(1, &uiVAO);
  glGenBuffers(1, &uiVBO);
  glGenBuffers(1, &uiIBO);
  glBindVertexArray(uiVAO);
  const GLsizeiptr slRing = 1 << 20;
  glBindBuffer(GL_ARRAY_BUFFER, uiVBO);
  glBufferData(GL_ARRAY_BUFFER, slRing, nullptr, GL_STREAM_DRAW);
  static const GLushort auwQuad[6] = {1, 2, 0, 0, 2, 3};
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIBO);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof(auwQuad), auwQuad, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 12, nullptr);
  glEnable(GL_BLEND);
  Vector3f av[4];
  long slWrite = 0;
  auto DrawFrame = [&]() {
    for (int i = 0; i < ctDrawsPerFrame; i++) {
      QuadAt(i, av);
      if (i & 1) {
        glBlendFunc(GL_ONE, GL_ONE);
      } else {
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      }
      const GLint iBase = benchStreamVertices(slWrite, slRing, av, sizeof(av), 12);
      glDrawElementsBaseVertex(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr, iBase);
    }
    glFinish();
  };
  for (auto _ : state) DrawFrame();
  state.SetItemsProcessed(state.iterations() * ctDrawsPerFrame);
  benchCheckDrew(state, benchPrimitivesDrawn(DrawFrame) >= 2 * ctDrawsPerFrame, "the hand-written loop's quads");
  benchEndRawGL(pgd, uiVAO, uiVBO, uiIBO);
  pgd->DeleteCanvas(prc);
}

}  // namespace

BENCHMARK(GLDrawEngine)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(GLDrawRaw)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
