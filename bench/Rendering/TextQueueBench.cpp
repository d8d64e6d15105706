// A text queue drawn every frame against a hand-written GL loop: 200 texts
// of 20 letters, each text with a stretch effect and its letters with a
// size, a rotation and a colour effect, over a 1280 x 720 canvas on
// llvmpipe. Ours goes through CTextQueue::RenderTexts2D (layout, effects and
// drawing every frame); the peer places the same letter quads by hand with
// the same transforms and colours and draws each quad with a draw call of
// its own, with the device's own simple shader and the font's texture.
//
//   ./VimoBench --benchmark_filter=TextQueue
#include "bench/Runner/BenchDrawCheck.h"
#include "bench/Runner/BenchGoals.h"
#include "bench/Runner/GLBenchDevice.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Graphics/DeviceOGL/GfxDeviceOGL.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include "Engine/Rendering/Text/Font.h"
#include "Engine/Rendering/Text/FontInstance.h"
#include "Engine/Rendering/Text/TextDrawing.h"
#include "Engine/Rendering/Text/TextQueue.h"
#include "Game/Hud/TextEffects/LetterEffectKinds.h"
#include "Game/Hud/TextEffects/TextEffectConfigs.h"
#include "Game/Hud/TextEffects/TextEffectKinds.h"
#include <benchmark/benchmark.h>
#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr SBenchGoal _abgTextQueue[] = {
  {"text queue, 200 texts with effects ÷ raw GL", "TextQueueEngine", "TextQueueRaw", 1.0},
};
BENCH_GOALS(_abgTextQueue);

constexpr int tqb_ctTexts = 200;
constexpr int tqb_ctLetters = 20;
constexpr int tqb_ctColumns = 4;
constexpr PIX tqb_pixWidth = 1280, tqb_pixHeight = 720;
// The effects at full power (the texts stay forever, in their stay phase).
constexpr FLOAT tqb_fStretch = 1.1f;
constexpr FLOAT tqb_fSizeMul = 1.2f;
constexpr FLOAT tqb_fLetterAngle = 15.0f;  // degrees
constexpr COLOR tqb_colLetters = 0xFFFF50E0UL;

// Text i: printable ASCII, shifted per text, at its own place in the
// 640 x 480 text space.
std::string TextOf(int i) {
  std::string str;
  for (int j = 0; j < tqb_ctLetters; j++) str += (char)(65 + (i * 7 + j) % 58);
  return str;
}
Vector2f OriginOf(int i) {
  return Vector2f(80.0f + (FLOAT)(i % tqb_ctColumns) * 160.0f,
                  4.8f + (FLOAT)(i / tqb_ctColumns) * (480.0f / (FLOAT)(tqb_ctTexts / tqb_ctColumns)));
}

// The queue, its configurations and the font, made once for the run.
struct STextQueueScene {
  CGfxDeviceOGL *tqs_pgd = nullptr;
  CTextQueue *tqs_ptq = nullptr;
  CFontInstance *tqs_pfi = nullptr;
  std::vector<Ptr<CTextEffectConfiguration>> tqs_aptfxc;
  Time tqs_tmNow{0};

  bool Start(void) {
    tqs_pgd = benchStartModelRendering();
    if (tqs_pgd == nullptr) return false;
    tqs_pfi = new CFontInstance;
    tqs_pfi->SetFont(fntCreateBuiltInFont());
    tqs_ptq = new CTextQueue;
    const Time tmStart = tim_tmCurrentTime;
    for (int i = 0; i < tqb_ctTexts; i++) {
      CTextEffectConfiguration *ptfxc = new (mdTypeOf<CTextEffectConfiguration>()) CTextEffectConfiguration;
      ptfxc->tfxc_fiFontInstance.SetFont(tqs_pfi->GetFont());
      ptfxc->tfxc_v2fOrigin = OriginOf(i);
      ptfxc->tfxc_bWordWrap = FALSE;
      CStretchTextEffect *pstfx = new (mdTypeOf<CStretchTextEffect>()) CStretchTextEffect;
      pstfx->stfx_fMaxStretchX = pstfx->stfx_fMaxStretchY = tqb_fStretch;
      ptfxc->tfxc_ctfxEffects.Add(pstfx);
      CSizeLetterTextEffect *psltfx = new (mdTypeOf<CSizeLetterTextEffect>()) CSizeLetterTextEffect;
      psltfx->sltfx_fMaxSizeMulX = psltfx->sltfx_fMaxSizeMulY = tqb_fSizeMul;
      ptfxc->tfxc_clfxEffects.Add(psltfx);
      CRotateLetterTextEffect *prltfx = new (mdTypeOf<CRotateLetterTextEffect>()) CRotateLetterTextEffect;
      prltfx->rltfx_fMaxAngle = tqb_fLetterAngle;
      ptfxc->tfxc_clfxEffects.Add(prltfx);
      CColorizeLetterTextEffect *pcltfx = new (mdTypeOf<CColorizeLetterTextEffect>()) CColorizeLetterTextEffect;
      pcltfx->cltfx_gradColor.grad_ackfColorKeyFrames[0].ckf_colColor = tqb_colLetters;
      ptfxc->tfxc_clfxEffects.Add(pcltfx);
      tqs_aptfxc.push_back(ptfxc);
      tqs_ptq->AddText(ptfxc, TextOf(i).c_str(), TRUE);
    }
    // A second in: past appearing, every effect at full power.
    tqs_tmNow = tmStart + Time{TIM_ONESECOND};
    return true;
  }
};

void TextQueueEngine(benchmark::State &state) {
  STextQueueScene *ps = benchSceneOnce<STextQueueScene>();
  if (ps == nullptr) {
    state.SkipWithError("no GL device");
    return;
  }
  CGfxDeviceOGL *pgd = ps->tqs_pgd;
  CRenderCanvas *prc = pgd->CreateRenderCanvas(tqb_pixWidth, tqb_pixHeight, FALSE, GFX_RGBA8, GFX_FORMAT_NONE, 1);
  const Time tmWas = tim_tmCurrentTime;
  timSetCurrentTime(ps->tqs_tmNow);
  auto DrawFrame = [&]() {
    CDrawingScope ds;
    gfxBeginDrawingToDrawPort(ds, prc->cv_pdpDrawPort, GFX_DRAW_2D);
    ps->tqs_ptq->RenderTexts2D(FALSE);
    pgd->Finish(TRUE);
  };
  for (auto _ : state) DrawFrame();
  state.SetItemsProcessed(state.iterations() * tqb_ctTexts * tqb_ctLetters);
  benchCheckDrew(state, ps->tqs_ptq->tq_cTexts.Count() == tqb_ctTexts && benchPrimitivesDrawn(DrawFrame) > 0,
                 "the queue's letters");
  timSetCurrentTime(tmWas);
  pgd->DeleteCanvas(prc);
}

struct STqVertex {
  Vector3f tv_vPos;
  Vector2f tv_vTex;
  COLOR tv_col;
};

void TextQueueRaw(benchmark::State &state) {
  STextQueueScene *ps = benchSceneOnce<STextQueueScene>();
  if (ps == nullptr) {
    state.SkipWithError("no GL device");
    return;
  }
  CGfxDeviceOGL *pgd = ps->tqs_pgd;
  CFontInstance *pfi = ps->tqs_pfi;
  CFont *pfnt = pfi->GetFont();
  CRenderCanvas *prc = pgd->CreateRenderCanvas(tqb_pixWidth, tqb_pixHeight, FALSE, GFX_RGBA8, GFX_FORMAT_NONE, 1);
  CFontInstance *pfiWas = gfxGetDefaultFont();
  {
    // The canvas, the 2D transform, the font texture and the simple shader
    // through the device (one letter makes them current); then the device
    // is left alone.
    gfxSetDefaultFont(pfi);
    CDrawingScope ds;
    gfxBeginDrawingToDrawPort(ds, prc->cv_pdpDrawPort, GFX_DRAW_2D);
    pgd->SetBlendType(GFU_BT_TRANSLUCENT);
    gfxDrawText3D("A", Vector3f(0, 0, 0), 0xFFFFFFFFUL);
  }
  gfxSetDefaultFont(pfiWas);
  GLuint uiVAO = 0, uiVBO = 0, uiIBO = 0;
  benchBeginRawGL(uiVAO, uiVBO, uiIBO);
  const GLsizeiptr slRing = 1 << 22;
  glBufferData(GL_ARRAY_BUFFER, slRing, nullptr, GL_STREAM_DRAW);
  static const GLushort auwQuad[6] = {1, 2, 0, 0, 2, 3};
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof(auwQuad), auwQuad, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glEnableVertexAttribArray(2);
  glEnableVertexAttribArray(3);
  const GLsizei iStride = sizeof(STqVertex);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, iStride, (const void *)0);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, iStride, (const void *)12);
  glVertexAttribPointer(3, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, iStride, (const void *)20);

  std::vector<std::string> astr;
  for (int i = 0; i < tqb_ctTexts; i++) astr.push_back(TextOf(i));
  CTexture *ptex = pfnt->fnt_ptexFont.Get();
  const FLOAT fTexW = ptex != nullptr ? (FLOAT)ptex->GetWidth() : 128.0f;
  const FLOAT fTexH = ptex != nullptr ? (FLOAT)ptex->GetHeight() : 32.0f;
  // The text space onto the canvas.
  const FLOAT fScaleX = (FLOAT)tqb_pixWidth / 640.0f, fScaleY = (FLOAT)tqb_pixHeight / 480.0f;
  const FLOAT fAngle = tqb_fLetterAngle * 3.14159265f / 180.0f;
  long slWrite = 0;
  auto DrawFrame = [&]() {
    STqVertex atv[4];
    for (int i = 0; i < tqb_ctTexts; i++) {
      // The text's block, centred on its origin and stretched about it.
      FLOAT fWidth = 0.0f, fHeight = 0.0f;
      for (const char ch : astr[i]) {
        const CFontCharacter &fc = pfnt->fnt_afcFontCharacters[std::max<INDEX>(pfnt->fnt_aiCharacterLUT[(UBYTE)ch], 0)];
        fWidth += (FLOAT)fc.fc_ulScrCellWidth;
        fHeight = std::max(fHeight, (FLOAT)(fc.fc_slScrCellOffsetY + fc.fc_slTexCharSizeY));
      }
      const Vector2f vOrigin = OriginOf(i);
      FLOAT fPen = -fWidth / 2.0f;
      for (const char ch : astr[i]) {
        const CFontCharacter &fc = pfnt->fnt_afcFontCharacters[std::max<INDEX>(pfnt->fnt_aiCharacterLUT[(UBYTE)ch], 0)];
        const FLOAT x0 = fPen + (FLOAT)fc.fc_slScrCellOffsetX, y0 = -fHeight / 2.0f + (FLOAT)fc.fc_slScrCellOffsetY;
        const FLOAT lw = (FLOAT)fc.fc_slTexCharSizeX, lh = (FLOAT)fc.fc_slTexCharSizeY;
        fPen += (FLOAT)fc.fc_ulScrCellWidth;
        const FLOAT u0 = (FLOAT)fc.fc_slTexOffsetX / fTexW, u1 = (FLOAT)(fc.fc_slTexOffsetX + fc.fc_slTexCharSizeX) / fTexW;
        const FLOAT v0 = (FLOAT)fc.fc_slTexOffsetY / fTexH, v1 = (FLOAT)(fc.fc_slTexOffsetY + fc.fc_slTexCharSizeY) / fTexH;
        const Vector2f avCorner[4] = {Vector2f(x0, y0), Vector2f(x0, y0 + lh), Vector2f(x0 + lw, y0 + lh),
                                      Vector2f(x0 + lw, y0)};
        const Vector2f avTex[4] = {Vector2f(u0, v0), Vector2f(u0, v1), Vector2f(u1, v1), Vector2f(u1, v0)};
        const Vector2f vCentre(x0 + lw / 2.0f, y0 + lh / 2.0f);
        const FLOAT fCos = std::cos(fAngle), fSin = std::sin(fAngle);
        for (int k = 0; k < 4; k++) {
          // The letter sized and turned about its centre, then the text
          // stretched about its origin, then onto the canvas.
          const FLOAT dx = (avCorner[k].x - vCentre.x) * tqb_fSizeMul, dy = (avCorner[k].y - vCentre.y) * tqb_fSizeMul;
          const FLOAT px = vCentre.x + dx * fCos - dy * fSin, py = vCentre.y + dx * fSin + dy * fCos;
          atv[k] = {Vector3f((vOrigin.x + px * tqb_fStretch) * fScaleX, (vOrigin.y + py * tqb_fStretch) * fScaleY, 0),
                    avTex[k], tqb_colLetters};
        }
        const GLint iBase = benchStreamVertices(slWrite, slRing, atv, sizeof(atv), iStride);
        glDrawElementsBaseVertex(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr, iBase);
      }
    }
    glFinish();
  };
  for (auto _ : state) DrawFrame();
  state.SetItemsProcessed(state.iterations() * tqb_ctTexts * tqb_ctLetters);
  benchCheckDrew(state, benchPrimitivesDrawn(DrawFrame) >= (ULONG)(2 * tqb_ctTexts * tqb_ctLetters),
                 "the hand-written loop's letters");
  benchEndRawGL(pgd, uiVAO, uiVBO, uiIBO);
  pgd->DeleteCanvas(prc);
}

}  // namespace

BENCHMARK(TextQueueEngine)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(TextQueueRaw)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
