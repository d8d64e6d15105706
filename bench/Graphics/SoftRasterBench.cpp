// Fill rate of the software rasterizer against Mesa's llvmpipe on the same
// triangles: 400 large triangles (each half of the canvas, every one nearer
// than the last, so every pixel passes) into a 1024 x 1024 canvas, in three
// cases: (a) depth only, (b) interpolated colour with depth test, (c) a
// bilinear 256 x 256 texture times the colour, with depth test. Items are
// pixels, so items per second are the fill rate.
//
// llvmpipe takes its thread count when its first context is made: the
// software device is single-threaded, so compare with
//   LP_NUM_THREADS=0 ./VimoBench --benchmark_filter=Fill
// and run once more without LP_NUM_THREADS for llvmpipe's multi-threaded figure.
#include "bench/Runner/BenchDrawCheck.h"
#include "bench/Runner/BenchGoals.h"
#include "Engine/Graphics/DeviceSoft/GfxDeviceSWR.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Graphics/Device/GfxDeviceGlobals.h"
#include "Engine/Graphics/Device/GfxTables.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <epoxy/gl.h>
#include <cstdlib>
#include <vector>

namespace {

// The goals are fill rates of at least 0.5x (depth only) and 0.2x of
// llvmpipe's on one thread, here as times: at most 2x and 5x its time.
constexpr SBenchGoal _abgFill[] = {
  {"software fill, depth only ÷ llvmpipe on one thread", "FillSoftware/case:0", "FillLlvmpipe/case:0", 2.0},
  {"software fill, colour and depth ÷ llvmpipe on one thread", "FillSoftware/case:1", "FillLlvmpipe/case:1", 5.0},
  {"software fill, texture ÷ llvmpipe on one thread", "FillSoftware/case:2", "FillLlvmpipe/case:2", 5.0},
};
BENCH_GOALS(_abgFill);

// The 512.0 constants in FillProgram's vertex shader are half of this side, so the two have to
// change together.
const int iFillSide = 1024;
const int ctFillTriangles = 400;
// These values serve as the benchmark argument, as the index into gl_aprog and as the case number
// in the goals' names, so their order and the three slots of gl_aprog go together.
enum { FILL_DEPTH, FILL_COLOR, FILL_TEXTURE };

// Vertices: position (x, y, depth), texture coordinates, colour.
struct SFillVertex {
  FLOAT fv_afPos[3];
  FLOAT fv_afTex[2];
  COLOR fv_col;
};

// Builds the list on the first call and hands out the same one afterwards. Both renderers draw
// from it, and the software device's streams point straight into it, so it must not grow or move
// once it is filled.
const std::vector<SFillVertex> &FillVertices(void) {
  static std::vector<SFillVertex> afv;
  if (!afv.empty()) return afv;
  const FLOAT s = (FLOAT)iFillSide;
  for (int i = 0; i < ctFillTriangles; i++) {
    // Depth falls evenly from 400/401 (about 0.9975) for the first triangle to 1/401 (about
    // 0.0025) for the last. All of them stay strictly between 0 and 1, so even the first is nearer
    // than a depth cleared to 1.
    const FLOAT z = 1.0f - (FLOAT)(i + 1) / (ctFillTriangles + 1);
    // Even triangles take the top left half of the canvas and odd ones the bottom right half, so
    // each half ends up with 200 layers.
    const FLOAT aafCorners[2][3][2] = {{{0, 0}, {s, 0}, {0, s}}, {{s, 0}, {s, s}, {0, s}}};
    const COLOR acol[3] = {0xFFFF4020UL, 0xFF20FF40UL, 0xC04020FFUL};
    for (int k = 0; k < 3; k++) {
      const FLOAT *pf = aafCorners[i & 1][k];
      // Dividing by 256 gives one texel per pixel: coordinates run from 0 to 4 across the canvas,
      // so the texture repeats four times each way.
      afv.push_back(SFillVertex{{pf[0], pf[1], z}, {pf[0] / 256.0f, pf[1] / 256.0f}, acol[k]});
    }
  }
  return afv;
}

// Pixels the triangles cover (each is half the canvas).
int64_t FillPixels(void) { return (int64_t)ctFillTriangles * iFillSide * iFillSide / 2; }

std::vector<ULONG> FillTexels(void) {
  std::vector<ULONG> aul(256 * 256);
  // The multiplication scatters the index into a noisy but repeatable pattern, the same for both
  // renderers, and the OR makes each texel opaque. Index 1 gives 2654435761 >> 8 = 0x9E3779, hence
  // 0xFF9E3779.
  for (size_t i = 0; i < aul.size(); i++) aul[i] = 0xFF000000UL | (ULONG)(i * 2654435761UL >> 8);
  return aul;
}

// ---- The software rasterizer ----

void FillSoftware(benchmark::State &state) {
  // The benchmark library calls this function again for each case and while it settles on an
  // iteration count, but the types and the main thread are to be registered once per process.
  static bool bStarted = false;
  if (!bStarted) {
    mdDeclareBuiltinTypes();
    thrRegisterMainThread();
    bStarted = true;
  }
  gfxStartDummyDevice();
  // The global device is swapped for the length of the case and put back before pgd is deleted, so
  // it is not left pointing at a deleted device.
  CGfxDevice *pgdBefore = gfx_pGfxDevice;
  CGfxDeviceSWR *pgd = new CGfxDeviceSWR;
  gfx_pGfxDevice = pgd;
  // The canvas draws straight into these two buffers, which is how the check at the end can read
  // the depth. They must keep their size and outlive pcv.
  std::vector<ULONG> aulColor((size_t)iFillSide * iFillSide), aulDepth((size_t)iFillSide * iFillSide);
  CRenderCanvas *pcv = pgd->CreateRenderCanvas(iFillSide, iFillSide, TRUE, GFX_RGBA8, GFX_DMAIN, 1);
  gfxBindSoftwareCanvasMemory(pgd, pcv, aulColor.data(), aulDepth.data(), iFillSide, iFillSide);
  pgd->SetDrawPort(pcv->cv_pdpDrawPort, 0);
  gfxResetViewTransform();
  pgd->SetCullFace(GFX_NONE);
  pgd->EnableDepthTest();
  pgd->EnableDepthWrite();
  const int iCase = (int)state.range(0);
  const std::vector<ULONG> aulTexels = FillTexels();
  const INDEX iTexture = pgd->CreateTexture(256, 256, 1, FALSE, GFX_RGBA8);
  pgd->UploadTexture(iTexture, aulTexels.data(), GFX_RGBA8, 0, 0, 0, 0);
  gfuSetSimpleShader(iCase == FILL_TEXTURE ? GFU_SHD_POS_TEX_COL : GFU_SHD_POS_COL);
  if (iCase == FILL_TEXTURE) pgd->SetTexture(0, iTexture, FALSE);
  // The depth case picks the same simple shader as the colour case, then puts in a pixel routine
  // of its own, and further down it gets no colour stream.
  if (iCase == FILL_DEPTH) pgd->SetPixelRoutine(swrShadeDepthAlphaTested);
  const std::vector<SFillVertex> &afv = FillVertices();
  const SLONG slBytes = (SLONG)(afv.size() * sizeof(SFillVertex));
  pgd->ResetStreams(0xFFFF);
  // The streams are interleaved: each starts at its member in the first vertex and steps by a
  // whole SFillVertex.
  pgd->SetStreamFromMemory(GFU_SSI_POS, afv[0].fv_afPos, GFX_FLOAT3, slBytes, sizeof(SFillVertex));
  if (iCase != FILL_DEPTH) pgd->SetStreamFromMemory(GFU_SSI_COL, &afv[0].fv_col, GFX_COLOR, slBytes, sizeof(SFillVertex));
  if (iCase == FILL_TEXTURE) pgd->SetStreamFromMemory(GFU_SSI_TEX, afv[0].fv_afTex, GFX_FLOAT2, slBytes, sizeof(SFillVertex));
  for (auto _ : state) {
    pgd->Clear(GFX_COLOR_BUFFER | GFX_DEPTH_BUFFER, 0, 0, -1, -1, 0, 1.0f, 0);
    pgd->DrawPrimitives(GFX_TRIANGLES, ctFillTriangles, 0);
  }
  // One frame counts 400 * 1024 * 1024 / 2 = 209,715,200 pixels, with overdraw included.
  state.SetItemsProcessed(state.iterations() * FillPixels());
  // One more frame: its triangles change the depth the clear left.
  pgd->Clear(GFX_COLOR_BUFFER | GFX_DEPTH_BUFFER, 0, 0, -1, -1, 0, 1.0f, 0);
  // This has to be a copy, as the draw below writes into aulDepth itself. It is taken after the
  // timed loop, so it costs the result nothing, and a single changed depth value is enough to
  // pass.
  const std::vector<ULONG> aulCleared = aulDepth;
  pgd->DrawPrimitives(GFX_TRIANGLES, ctFillTriangles, 0);
  const bool bDrew = aulDepth != aulCleared;
  benchCheckDrew(state, bDrew, "the software rasterizer's triangles (depth of the last frame)");
  // The canvas's draw port was set on the device, so the stack is emptied before the canvas goes,
  // and the texture and canvas are deleted while their device still exists.
  gfxClearDrawPortStack();
  pgd->DeleteTexture(iTexture);
  pgd->DeleteCanvas(pcv);
  gfx_pGfxDevice = pgdBefore;
  delete pgd;
  gfxResetTables();
}

// ---- llvmpipe through raw GL ----

struct SFillGL {
  SDL_Window *gl_pwnd = nullptr;
  SDL_GLContext gl_ctx = nullptr;
  GLuint gl_fbo = 0, gl_rbColor = 0, gl_rbDepth = 0, gl_vao = 0, gl_vbo = 0, gl_tex = 0;
  GLuint gl_aprog[3] = {};
  // Turns true only at the very end of FillGL, so a return at an earlier step leaves it false and
  // the cases are skipped.
  bool gl_bOK = false;
};

// Links the given fragment shader with the shared vertex shader and returns 0 on failure. Compile
// status is not asked for, since a shader that failed to compile makes the link fail too.
GLuint FillProgram(const char *strFragment) {
  // Maps canvas pixels to clip space with y pointing down: x 0 and 1024 become -1 and 1, y 0 and
  // 1024 become 1 and -1. Depth goes from 0..1 to -1..1, which the default depth range turns back
  // into the original value. The colour 0xFFFF4020 lies in little-endian memory as 20 40 FF FF, so
  // the bgra swizzle is what brings red to the front.
  static const char *strVertex =
    "#version 330 core\n"
    "layout(location = 0) in vec3 a_vPos;\n"
    "layout(location = 2) in vec2 a_vTex;\n"
    "layout(location = 3) in vec4 a_vCol;\n"
    "out vec2 v_vTex;\n"
    "out vec4 v_vCol;\n"
    "void main() {\n"
    "  gl_Position = vec4(a_vPos.x / 512.0 - 1.0, 1.0 - a_vPos.y / 512.0, a_vPos.z * 2.0 - 1.0, 1.0);\n"
    "  v_vTex = a_vTex;\n"
    "  v_vCol = a_vCol.bgra;\n"
    "}\n";
  GLuint vs = glCreateShader(GL_VERTEX_SHADER), fs = glCreateShader(GL_FRAGMENT_SHADER);
  glShaderSource(vs, 1, &strVertex, nullptr);
  glShaderSource(fs, 1, &strFragment, nullptr);
  glCompileShader(vs);
  glCompileShader(fs);
  GLuint prog = glCreateProgram();
  glAttachShader(prog, vs);
  glAttachShader(prog, fs);
  glLinkProgram(prog);
  // The shaders are still attached, so this only marks them, and they go away with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint iLinked = 0;
  glGetProgramiv(prog, GL_LINK_STATUS, &iLinked);
  return iLinked ? prog : 0;
}

SFillGL &FillGL(void) {
  static SFillGL gl;
  static bool bTried = false;
  if (bTried) return gl;
  // Set before the work starts, so a failed setup is not tried again by the later cases.
  bTried = true;
  // The final 0 keeps a driver that the user has already chosen.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  // SDL counts these calls, so this is fine when video has already been started elsewhere.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return gl;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  // The window only provides a context. Its small size does not matter, because drawing goes to
  // the framebuffer object below.
  gl.gl_pwnd = SDL_CreateWindow("Fill", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (gl.gl_pwnd == nullptr) return gl;
  gl.gl_ctx = SDL_GL_CreateContext(gl.gl_pwnd);
  if (gl.gl_ctx == nullptr) return gl;
  glGenRenderbuffers(1, &gl.gl_rbColor);
  glBindRenderbuffer(GL_RENDERBUFFER, gl.gl_rbColor);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, iFillSide, iFillSide);
  glGenRenderbuffers(1, &gl.gl_rbDepth);
  glBindRenderbuffer(GL_RENDERBUFFER, gl.gl_rbDepth);
  // The layers are 1/401 apart, about 41,800 steps of a 24-bit depth, so neighbouring ones stay
  // distinct.
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, iFillSide, iFillSide);
  glGenFramebuffers(1, &gl.gl_fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, gl.gl_fbo);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, gl.gl_rbColor);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, gl.gl_rbDepth);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) return gl;
  const std::vector<SFillVertex> &afv = FillVertices();
  glGenVertexArrays(1, &gl.gl_vao);
  glBindVertexArray(gl.gl_vao);
  glGenBuffers(1, &gl.gl_vbo);
  glBindBuffer(GL_ARRAY_BUFFER, gl.gl_vbo);
  glBufferData(GL_ARRAY_BUFFER, (GLsizeiptr)(afv.size() * sizeof(SFillVertex)), afv.data(), GL_STATIC_DRAW);
  // Each call also records the buffer bound at that moment in the vertex array, so the cases later
  // bind only gl_vao. The locations 0, 2 and 3 are those of the vertex shader.
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(SFillVertex), (void *)offsetof(SFillVertex, fv_afPos));
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(SFillVertex), (void *)offsetof(SFillVertex, fv_afTex));
  glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(SFillVertex), (void *)offsetof(SFillVertex, fv_col));
  for (GLuint i : {0u, 2u, 3u}) glEnableVertexAttribArray(i);
  const std::vector<ULONG> aulTexels = FillTexels();
  glGenTextures(1, &gl.gl_tex);
  glBindTexture(GL_TEXTURE_2D, gl.gl_tex);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 256, 256, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, aulTexels.data());
  // Only level 0 is uploaded. The default minifying filter expects mipmaps and would leave the
  // texture incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl.gl_aprog[FILL_DEPTH] = FillProgram("#version 330 core\nvoid main() {}\n");
  gl.gl_aprog[FILL_COLOR] =
    FillProgram("#version 330 core\nin vec4 v_vCol;\nout vec4 o_vCol;\nvoid main() { o_vCol = v_vCol; }\n");
  // The sampler s0 is never set and so keeps its default, unit 0, which is where the case binds
  // gl_tex.
  gl.gl_aprog[FILL_TEXTURE] = FillProgram(
    "#version 330 core\nuniform sampler2D s0;\nin vec2 v_vTex;\nin vec4 v_vCol;\nout vec4 o_vCol;\n"
    "void main() { o_vCol = texture(s0, v_vTex) * v_vCol; }\n");
  gl.gl_bOK = gl.gl_aprog[0] != 0 && gl.gl_aprog[1] != 0 && gl.gl_aprog[2] != 0;
  return gl;
}

// The context of its own is current only while a case runs: the engine's
// GL device, which other cases share, draws in the one that was current.
class CFillContextScope {
public:
  CFillContextScope() : fcs_pwnd(SDL_GL_GetCurrentWindow()), fcs_ctx(SDL_GL_GetCurrentContext()) {}
  ~CFillContextScope() {
    // If no context was current before, there is nothing to return to and the fill context stays
    // current.
    if (fcs_ctx != nullptr) SDL_GL_MakeCurrent(fcs_pwnd, fcs_ctx);
  }
  // A copy would switch the context back a second time.
  CFillContextScope(const CFillContextScope &) = delete;
  CFillContextScope &operator=(const CFillContextScope &) = delete;

private:
  SDL_Window *fcs_pwnd;
  SDL_GLContext fcs_ctx;
};

void FillLlvmpipe(benchmark::State &state) {
  // Must come before FillGL: creating a context also makes it current, so the previous one has to
  // be noted first. It is restored on the early return as well.
  CFillContextScope fcs;
  SFillGL &gl = FillGL();
  if (!gl.gl_bOK) {
    state.SkipWithError("no GL context");
    return;
  }
  const int iCase = (int)state.range(0);
  SDL_GL_MakeCurrent(gl.gl_pwnd, gl.gl_ctx);
  glBindFramebuffer(GL_FRAMEBUFFER, gl.gl_fbo);
  glViewport(0, 0, iFillSide, iFillSide);
  glUseProgram(gl.gl_aprog[iCase]);
  glBindVertexArray(gl.gl_vao);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  // The mask holds for glClear too, so the depth case writes no colour at all.
  glColorMask(iCase != FILL_DEPTH, iCase != FILL_DEPTH, iCase != FILL_DEPTH, iCase != FILL_DEPTH);
  glBindTexture(GL_TEXTURE_2D, gl.gl_tex);
  auto DrawFrame = [&]() {
    glClearDepth(1.0);
    // Without the clear, a second frame would meet depths of 2/401 and 1/401 left by the last two
    // triangles, and the depth test would reject every triangle before those two.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDrawArrays(GL_TRIANGLES, 0, ctFillTriangles * 3);
    // GL may queue the work, so without the wait the loop could time little more than the
    // submission.
    glFinish();
  };
  for (auto _ : state) DrawFrame();
  // Draws again outside the timed loop and expects at least the 400 triangles of one frame to be
  // counted.
  benchCheckDrew(state, benchPrimitivesDrawn(DrawFrame) >= (ULONG)ctFillTriangles, "llvmpipe's triangles");
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  state.SetItemsProcessed(state.iterations() * FillPixels());
  const char *strThreads = getenv("LP_NUM_THREADS");
  state.SetLabel(std::string("LP_NUM_THREADS=") + (strThreads != nullptr ? strThreads : "(default)"));
}

}  // namespace

BENCHMARK(FillSoftware)->ArgName("case")->Arg(FILL_DEPTH)->Arg(FILL_COLOR)->Arg(FILL_TEXTURE)->Unit(benchmark::kMillisecond)->UseRealTime();
// Wall-clock time is needed because llvmpipe may rasterize on worker threads, whose work the main
// thread's CPU time would miss.
BENCHMARK(FillLlvmpipe)->ArgName("case")->Arg(FILL_DEPTH)->Arg(FILL_COLOR)->Arg(FILL_TEXTURE)->Unit(benchmark::kMillisecond)->UseRealTime();
