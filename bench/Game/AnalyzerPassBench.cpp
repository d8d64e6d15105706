// The object analyser's 2D pass on the GL device: every frame of a
// 3-second analysis at 60 frames a second, the object filling a 1920 x 1080
// canvas under SDL's offscreen driver (Mesa's llvmpipe): the four frame
// lines, the noise, the overlay, the 540 scan lines and the border. Against
// a hand-written GL loop in the device's context that draws the same lines
// and quads, one draw call each, with the device's programs. Each frame ends
// with a finish.
//
//   ./VimoBench --benchmark_filter=AnalyzerPass
#include "bench/Runner/BenchDrawCheck.h"
#include "bench/Runner/BenchGoals.h"
#include "bench/Game/HudBenchSupport.h"
#include "bench/Runner/GLBenchDevice.h"
#include "Engine/Base/Color/ColorFunctions.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Graphics/DeviceOGL/GfxDeviceOGL.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include "Engine/Graphics/DrawPorts/ImmediateDrawing.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include "Game/Hud/Elements/Analyzer/AnalyzeObject.h"
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstddef>
#include <vector>

namespace {

constexpr SBenchGoal _abgAnalyzerPass[] = {
  {"Object analyser's 2D pass, 1920 x 1080 ÷ raw GL", "AnalyzerPassEngine", "AnalyzerPassRaw", 1.0},
};
BENCH_GOALS(_abgAnalyzerPass);

constexpr PIX APB_WIDTH = 1920, APB_HEIGHT = 1080;
// The frames' times run from 0 to 179 / 60 = 2.98 s.
constexpr INDEX APB_FRAMES = 180;  // 3 s at 60 frames a second
constexpr INDEX APB_NOISE = 64;

// The fractions of the analysis at frame i, as the element's timeline
// gives them.
struct SAnalyzerFrame {
  FLOAT af_fFocus, af_fScan, af_fFade;
};
// Uses a temporary element just to turn a time into fractions, so the raw loop follows the same
// timeline as the engine's element. Frame 90 is 1.5 s.
SAnalyzerFrame FrameAt(const CAnalyzeObjectParams &aop, INDEX iFrame) {
  CAnalyzeObject ao;
  ao.SetFractions(SAnalyzeTimeline::FromParams(aop), (FLOAT)iFrame / 60.0f);
  return SAnalyzerFrame{ao.ao_fFocusFraction, ao.ao_fScanFraction, ao.ao_fFadeFactor};
}

// Holds what both benchmarks share: the device, the canvas, the element, its parameters and the
// noise texels. Start must have returned true before DrawFrame is called.
struct SAnalyzerScene {
  CGfxDeviceOGL *aps_pgd = nullptr;
  CRenderCanvas *aps_prc = nullptr;
  CAnalyzeObjectParams *aps_paop = nullptr;  // kept for the process
  CAnalyzeObject *aps_pao = nullptr;
  std::vector<ULONG> aps_aulNoise;
  INDEX aps_iFrame = 0;

  bool Start(void) {
    aps_pgd = benchStartModelRendering("BrovikVimo_Project");
    if (aps_pgd == nullptr) return false;
    aps_prc = aps_pgd->CreateRenderCanvas(APB_WIDTH, APB_HEIGHT, FALSE, GFX_RGBA8, GFX_FORMAT_NONE, 1);
    aps_aulNoise.resize((size_t)(APB_NOISE * APB_NOISE));
    ULONG ulSeed = 1;
    for (ULONG &ul : aps_aulNoise) {
      // A fixed seed gives the same noise in every run. The top byte becomes the alpha and the
      // colour stays white: the first step from seed 1 gives 0x3C88596C, so the first texel is
      // 0x3CFFFFFF.
      ulSeed = ulSeed * 1664525UL + 1013904223UL;
      ul = (ulSeed & 0xFF000000UL) | 0xFFFFFFUL;
    }
    CAnalyzeObjectParams *paop = memNewTypedObject<CAnalyzeObjectParams>(mdTypeOf<CAnalyzeObjectParams>());
    aps_paop = paop;
    CStaticTexture *ptx = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
    ptx->Initialize(APB_NOISE, APB_NOISE, TXF_RGBA8, 0);
    // The texels stay in aps_aulNoise because the raw loop uploads its own texture from them
    // later.
    ptx->SetContent((const UBYTE *)aps_aulNoise.data(), FALSE);
    paop->aop_ptxNoise = ptx;
    aps_pao = memNewTypedObject<CAnalyzeObject>(mdTypeOf<CAnalyzeObject>());
    aps_pao->he_hhepParams = Handle<CHudElementParams>(paop);
    // The object fills the screen.
    aps_pao->ao_fTargetLeft = 0.0f;
    aps_pao->ao_fTargetTop = 0.0f;
    aps_pao->ao_fTargetRight = (FLOAT)APB_WIDTH;
    aps_pao->ao_fTargetBottom = (FLOAT)APB_HEIGHT;
    aps_pao->ao_bOnScreen = TRUE;
    return true;
  }

  void DrawFrame(void) {
    // The time comes from the frame counter, not from a clock, so the work per frame doesn't
    // depend on how fast the machine is. The counter goes from 179 back to 0 and carries on
    // between runs, since the scene is kept.
    aps_pao->SetFractions(SAnalyzeTimeline::FromParams(*aps_paop), (FLOAT)aps_iFrame / 60.0f);
    aps_iFrame = (aps_iFrame + 1) % APB_FRAMES;
    benchDrawHudElement(aps_pgd, aps_prc, aps_pao);
  }
};

SAnalyzerScene *Scene(benchmark::State &state) {
  SAnalyzerScene *paps = benchSceneOnce<SAnalyzerScene>();
  if (paps == nullptr) state.SkipWithError("no GL device");
  return paps;
}

void AnalyzerPassEngine(benchmark::State &state) {
  SAnalyzerScene *paps = Scene(state);
  if (paps == nullptr) return;
  auto DrawFrame = [paps]() { paps->DrawFrame(); };
  // The device's counter keeps counting, so the calls of the timed frames are the difference from
  // here.
  const ULONG ctCallsBefore = paps->aps_pgd->ogl_ctGLCalls;
  for (auto _ : state) DrawFrame();
  state.SetItemsProcessed(state.iterations());
  // Taken before the check below draws a further frame, which would otherwise be counted without
  // being an iteration.
  state.counters["GLCallsPerFrame"] = (double)(paps->aps_pgd->ogl_ctGLCalls - ctCallsBefore) / (double)state.iterations();
  // The 540 scan lines at least.
  benchCheckDrew(state, benchPrimitivesDrawn(DrawFrame) >= 540, "the analyser's lines");
}

// ---- the hand-written loop

using SRawVertex = SBenchScreenVertex;

// One draw of the loop: a line (two vertices) or a quad (four), noise or
// plain.
struct SRawDraw {
  bool rd_bQuad;
  bool rd_bNoise;
  // A line fills the first two vertices and the draw loop streams just those; a quad fills all
  // four.
  SRawVertex rd_arv[4];
};

SRawVertex Vertex(FLOAT fX, FLOAT fY, FLOAT fU, FLOAT fV, COLOR col) { return SRawVertex{{fX, fY, 0}, {fU, fV, 0}, col}; }

// The draws of one frame over the whole canvas, as the analyser makes them.
void FrameDraws(std::vector<SRawDraw> &ard, const CAnalyzeObjectParams &aop, const SAnalyzerFrame &af, FLOAT fU,
                FLOAT fV) {
  const FLOAT fW = (FLOAT)APB_WIDTH, fH = (FLOAT)APB_HEIGHT;
  // The focus fraction becomes a lerp step from 0 to 255: 0.5 gives 127.5, rounded to 128.
  const INDEX iF = (INDEX)std::lround(af.af_fFocus * 255.0f);
  // White with the fade as its alpha, to be multiplied into the other colours. A fade of 0.5 gives
  // 0x80FFFFFF.
  const COLOR colFade = ((COLOR)std::lround(af.af_fFade * 255.0f) << 24) | 0xFFFFFFUL;
  auto Line = [&](FLOAT fX0, FLOAT fY0, FLOAT fX1, FLOAT fY1, COLOR col) {
    ard.push_back(SRawDraw{false, false, {Vertex(fX0, fY0, 0, 0, col), Vertex(fX1, fY1, 0, 0, col)}});
  };
  const COLOR colEdge = colMultiply(colLerp(aop.aop_colFocusEdgeMin, aop.aop_colFocusEdgeMax, iF), colFade);
  Line(0.5f, 0.5f, 0.5f, fH + 0.5f, colEdge);
  Line(fW + 0.5f, 0.5f, fW + 0.5f, fH + 0.5f, colEdge);
  Line(0.5f, 0.5f, fW + 0.5f, 0.5f, colEdge);
  Line(0.5f, fH + 0.5f, fW + 0.5f, fH + 0.5f, colEdge);
  const COLOR colNoise = colMultiply(colLerp(aop.aop_colNoiseMin, aop.aop_colNoiseMax, iF), colFade);
  // One noise texel covers one pixel: 1920 / 64 = 30 repeats across and 1080 / 64 = 16.875 down.
  // Coordinates this far above 1 need the GL_REPEAT wrapping set on the raw textures.
  const FLOAT fUW = fW / (FLOAT)APB_NOISE, fVH = fH / (FLOAT)APB_NOISE;
  ard.push_back(SRawDraw{true, true,
                         {Vertex(0, 0, fU, fV, colNoise), Vertex(0, fH, fU, fV + fVH, colNoise),
                          Vertex(fW, fH, fU + fUW, fV + fVH, colNoise), Vertex(fW, 0, fU + fUW, fV, colNoise)}});
  const COLOR colFill = colMultiply(colLerp(aop.aop_col2DOverlayMin, aop.aop_col2DOverlayMax, iF), colFade);
  ard.push_back(SRawDraw{true, false,
                         {Vertex(0, 0, 0, 0, colFill), Vertex(0, fH, 0, 0, colFill), Vertex(fW, fH, 0, 0, colFill),
                          Vertex(fW, 0, 0, 0, colFill)}});
  const COLOR colInterlace = colMultiply(colLerp(aop.aop_col2DOverlayMin, aop.aop_col2DOverlayInterlace, iF), colFade);
  // The highlight trails the scan position towards the top of the canvas. At a scan fraction of
  // 0.5 the position is 1080 * 0.5 - 1 = 539; with 10 highlighted edges the line at y 538 has fD =
  // 1 and fHi = 0.9 * 0.9 = 0.81, which is lerp step 207. Lines at or below the position, or 10
  // and more above it, get 0. With no highlighted edges the range test fails first, so nothing is
  // divided by zero.
  const FLOAT fScanPos = fH * af.af_fScan - 1.0f, fEdges = (FLOAT)aop.aop_ctHighlightedEdges;
  // Every second row gets a line: y 0, 2, up to 1078, which makes the 540 that both benchmarks
  // check for.
  for (FLOAT fY = 0.0f; fY < fH; fY += 2.0f) {
    const FLOAT fD = fScanPos - fY;
    const FLOAT fHi = fD > 0.0f && fD < fEdges ? (1.0f - fD / fEdges) * (1.0f - fD / fEdges) : 0.0f;
    Line(0.0f, fY + 0.5f, fW, fY + 0.5f,
         colMultiply(colLerp(colInterlace, aop.aop_colScanEdge, (INDEX)std::lround(fHi * 255.0f)), colFade));
  }
  // Two rectangles, the second one pixel further in, make eight border lines. Their colour is not
  // multiplied by the fade, unlike the others.
  for (FLOAT fIn : {0.0f, 1.0f}) {
    const FLOAT fL = fIn, fT = fIn, fR = fW - fIn, fB = fH - fIn;
    const COLOR col = aop.aop_colFocusBorder;
    Line(fL, fT, fR, fT, col);
    Line(fR, fT, fR, fB, col);
    Line(fR, fB, fL, fB, col);
    Line(fL, fB, fL, fT, col);
  }
}

void AnalyzerPassRaw(benchmark::State &state) {
  SAnalyzerScene *paps = Scene(state);
  if (paps == nullptr) return;
  CGfxDeviceOGL *pgd = paps->aps_pgd;
  // Every frame's draws, made before the loop runs.
  std::vector<std::vector<SRawDraw>> aard(APB_FRAMES);
  // The noise offset changes from frame to frame in sevenths across and fifths down: frame 9 has
  // 2/7 and 4/5. The pair repeats after 35 frames.
  for (INDEX i = 0; i < APB_FRAMES; i++) {
    FrameDraws(aard[(size_t)i], *paps->aps_paop, FrameAt(*paps->aps_paop, i), (FLOAT)(i % 7) / 7.0f,
               (FLOAT)(i % 5) / 5.0f);
  }
  {
    // The canvas, the 2D transform, the blending and the simple textured
    // program through the device (one quad makes them current); then the
    // device is left alone.
    CDrawingScope ds;
    gfxBeginDrawingToDrawPort(ds, paps->aps_prc->cv_pdpDrawPort, GFX_DRAW_2D);
    pgd->SetBlendType(GFU_BT_TRANSLUCENT);
    // The corners serve as positions and as texture coordinates. What the quad looks like doesn't
    // matter, only the state that drawing it leaves in the context.
    const Vector3f av[4] = {Vector3f(0, 0, 0), Vector3f(0, 1, 0), Vector3f(1, 1, 0), Vector3f(1, 0, 0)};
    const COLOR acol[4] = {0, 0, 0, 0};
    gfuDrawQuadVertices(av, av, acol);
  }
  SBenchRawRegisters rr;
  rr.Bind(pgd);
  GLuint auiTextures[2] = {0, 0};
  glGenTextures(2, auiTextures);
  const ULONG ulWhite = 0xFFFFFFFFUL;
  glBindTexture(GL_TEXTURE_2D, auiTextures[0]);
  // Plain lines and quads sample this one white texel, so the same textured program draws them in
  // their vertex colours and no program change is needed within a frame.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_BGRA, GL_UNSIGNED_BYTE, &ulWhite);
  glBindTexture(GL_TEXTURE_2D, auiTextures[1]);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, APB_NOISE, APB_NOISE, 0, GL_BGRA, GL_UNSIGNED_BYTE, paps->aps_aulNoise.data());
  for (GLuint ui : auiTextures) {
    glBindTexture(GL_TEXTURE_2D, ui);
    // These textures have a single level. GL's default minifying filter expects mipmaps and would
    // leave them incomplete, so the filter must be set.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  }
  GLuint uiVAO = 0, uiVBO = 0, uiIBO = 0;
  const GLsizeiptr slRing = 1 << 20;
  benchBeginRawScreenQuads(uiVAO, uiVBO, uiIBO, slRing);
  long slWrite = 0;
  INDEX iFrame = 0;
  // slWrite and iFrame are captured by reference, so the ring and the animation go on from call to
  // call, including the extra frame of the check.
  auto DrawFrame = [&]() {
    for (const SRawDraw &rd : aard[(size_t)iFrame]) {
      glBindTexture(GL_TEXTURE_2D, auiTextures[rd.rd_bNoise ? 1 : 0]);
      if (rd.rd_bQuad) {
        // The stream returns a vertex index, which is added to the quad's six indices, so one
        // small index buffer serves quads anywhere in the ring. After the four frame lines of the
        // first frame, 8 vertices are written and the noise quad gets base 8.
        const GLint iBase = benchStreamVertices(slWrite, slRing, rd.rd_arv, 4 * sizeof(SRawVertex), sizeof(SRawVertex));
        glDrawElementsBaseVertex(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr, iBase);
      } else {
        const GLint iBase = benchStreamVertices(slWrite, slRing, rd.rd_arv, 2 * sizeof(SRawVertex), sizeof(SRawVertex));
        glDrawArrays(GL_LINES, iBase, 2);
      }
    }
    // Waits until the frame is really rendered; without it the loop would time little more than
    // handing over the commands.
    glFinish();
    iFrame = (iFrame + 1) % APB_FRAMES;
  };
  for (auto _ : state) DrawFrame();
  state.SetItemsProcessed(state.iterations());
  // Frame 0 speaks for all, since the fractions change colours but not the number of draws: 4
  // frame lines, 2 quads, 540 scan lines and 8 border lines make 554.
  state.counters["DrawsPerFrame"] = (double)aard[0].size();
  benchCheckDrew(state, benchPrimitivesDrawn(DrawFrame) >= 540, "the hand-written loop's lines");
  // The cleanup comes after the check, which still draws with these textures and buffers. The last
  // call gives the device back, so that engine drawing can follow.
  rr.Release();
  glDeleteTextures(2, auiTextures);
  benchEndRawGL(pgd, uiVAO, uiVBO, uiIBO);
}

}  // namespace

// Real time is used because llvmpipe rasterises on threads of its own, which the CPU time of the
// benchmark's thread would leave out.
BENCHMARK(AnalyzerPassEngine)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(AnalyzerPassRaw)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
