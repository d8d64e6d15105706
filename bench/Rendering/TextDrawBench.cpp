// Text drawing against a hand-written GL loop: 20,000 glyphs a frame with
// the built-in font into a 256 x 144 canvas on llvmpipe. Ours goes through
// gfxDrawText3D; the peer lays the same glyphs out by hand and draws them
// from one streamed vertex buffer in batches of 256 quads, with the device's
// own simple shader.
//
//   ./VimoBench --benchmark_filter=TextDraw
#include "bench/Runner/BenchDrawCheck.h"
#include "bench/Runner/BenchGoals.h"
#include "bench/Runner/GLBenchDevice.h"
#include "Engine/Graphics/DeviceOGL/GfxDeviceOGL.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include "Engine/Rendering/Text/FontInstance.h"
#include "Engine/Rendering/Text/TextDrawing.h"
#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace {

// The two middle strings repeat the function names registered with BENCHMARK at the bottom, so
// renaming a function means changing its string here as well.
constexpr SBenchGoal _abgTextDraw[] = {
  {"gfxDrawText3D, 20,000 glyphs ÷ raw GL", "TextDrawEngine", "TextDrawRaw", 1.3},
};
BENCH_GOALS(_abgTextDraw);

const int ctLines = 400;
const int ctLineGlyphs = 50;  // 20,000 glyphs a frame

// The lines of the frame: printable ASCII, shifted per line.
const std::vector<std::string> &Lines(void) {
  // Filled on the first call and shared afterwards, so both benchmarks draw the same strings and
  // neither builds them inside its timed loop.
  static std::vector<std::string> astr;
  if (astr.empty()) {
    for (int i = 0; i < ctLines; i++) {
      std::string str;
      for (int j = 0; j < ctLineGlyphs; j++) str += (char)(33 + (i * 7 + j) % 90);
      astr.push_back(str);
    }
  }
  return astr;
}
Vector3f LineAt(int i) { return Vector3f((FLOAT)(i % 3) * 2.0f - 4.0f, (FLOAT)((i / 3) % 16) * 9.0f, 0.0f); }

// The built-in font as the default instance, for the whole run.
CFontInstance *BenchFont(void) {
  static CFontInstance *pfi = nullptr;
  if (pfi == nullptr) {
    pfi = new CFontInstance;
    pfi->SetFont(fntCreateBuiltInFont());
    pfi->fi_pixFixedWidth = -1;
  }
  // Set on every call, not only the first, because gfxDrawText3D is given no font by its callers
  // here.
  gfxSetDefaultFont(pfi);
  return pfi;
}

void TextDrawEngine(benchmark::State &state) {
  CGfxDeviceOGL *pgd = benchGLDevice();
  if (pgd == nullptr) {
    state.SkipWithError("no GL device");
    return;
  }
  BenchFont();
  CRenderCanvas *prc = pgd->CreateRenderCanvas(256, 144, FALSE, GFX_RGBA8, GFX_FORMAT_NONE, 1);
  const std::vector<std::string> &astr = Lines();
  // A lambda, so that the frame handed to the drawing check after the timing is the same one that
  // was timed.
  auto DrawFrame = [&]() {
    CDrawingScope ds;
    gfxBeginDrawingToDrawPort(ds, prc->cv_pdpDrawPort, GFX_DRAW_2D);
    pgd->SetBlendType(GFU_BT_TRANSLUCENT);
    for (int i = 0; i < ctLines; i++) gfxDrawText3D(astr[i].c_str(), LineAt(i), 0xFFFFFFFFUL);
    pgd->Finish(TRUE);
  };
  for (auto _ : state) DrawFrame();
  state.SetItemsProcessed(state.iterations() * ctLines * ctLineGlyphs);
  benchCheckDrew(state, benchPrimitivesDrawn(DrawFrame) > 0, "the device's glyphs");
  pgd->DeleteCanvas(prc);
}

// The attribute pointers in TextDrawRaw spell out this layout as byte offsets 0, 12 and 20, so a
// change to the fields or their order must be made there too.
struct STextVertex {
  Vector3f tv_vPos;
  Vector2f tv_vTex;
  COLOR tv_col;
};

void TextDrawRaw(benchmark::State &state) {
  CGfxDeviceOGL *pgd = benchGLDevice();
  if (pgd == nullptr) {
    state.SkipWithError("no GL device");
    return;
  }
  CFontInstance *pfi = BenchFont();
  const CFont *pfnt = pfi->GetFont();
  CRenderCanvas *prc = pgd->CreateRenderCanvas(256, 144, FALSE, GFX_RGBA8, GFX_FORMAT_NONE, 1);
  {
    // The canvas, the 2D transform, the font texture and the simple shader
    // through the device (one text makes them current); then the device is
    // left alone.
    CDrawingScope ds;
    gfxBeginDrawingToDrawPort(ds, prc->cv_pdpDrawPort, GFX_DRAW_2D);
    pgd->SetBlendType(GFU_BT_TRANSLUCENT);
    gfxDrawText3D("A", Vector3f(0, 0, 0), 0xFFFFFFFFUL);
  }
  GLuint uiVAO = 0, uiVBO = 0, uiIBO = 0;
  glGenVertexArrays(1, &uiVAO);
  glGenBuffers(1, &uiVBO);
  glGenBuffers(1, &uiIBO);
  glBindVertexArray(uiVAO);
  const GLsizeiptr slRing = 1 << 22;
  glBindBuffer(GL_ARRAY_BUFFER, uiVBO);
  glBufferData(GL_ARRAY_BUFFER, slRing, nullptr, GL_STREAM_DRAW);
  std::vector<GLushort> auwIndices;
  for (int q = 0; q < 256; q++) {
    // Corners go top left, bottom left, bottom right, top right, and each quad is two triangles
    // sharing the 0-2 diagonal. Quad 1 gives 5, 6, 4, 4, 6, 7; the last quad ends at 1023, well
    // within a GLushort.
    for (int i : {1, 2, 0, 0, 2, 3}) auwIndices.push_back((GLushort)(q * 4 + i));
  }
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIBO);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, (GLsizeiptr)(auwIndices.size() * 2), auwIndices.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glEnableVertexAttribArray(2);
  glEnableVertexAttribArray(3);
  const GLsizei iStride = sizeof(STextVertex);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, iStride, (const void *)0);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, iStride, (const void *)12);
  glVertexAttribPointer(3, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, iStride, (const void *)20);

  const std::vector<std::string> &astr = Lines();
  // Glyph offsets are in texels and are divided by these to give texture coordinates, so a font
  // texture of another size needs other values.
  const FLOAT fTexW = 128.0f, fTexH = 32.0f;
  std::vector<STextVertex> atv(256 * 4);
  long slWrite = 0;
  auto DrawFrame = [&]() {
    int ctQuads = 0;
    auto Flush = [&]() {
      if (ctQuads == 0) return;
      const GLint iBase = benchStreamVertices(slWrite, slRing, atv.data(), (long)ctQuads * 4 * iStride, iStride);
      // The indices count from 0 for every batch; the base vertex moves them to where this batch's
      // vertices lie in the buffer.
      glDrawElementsBaseVertex(GL_TRIANGLES, ctQuads * 6, GL_UNSIGNED_SHORT, nullptr, iBase);
      ctQuads = 0;
    };
    for (int i = 0; i < ctLines; i++) {
      const Vector3f vPos = LineAt(i);
      FLOAT fPen = vPos.x;
      for (const char ch : astr[i]) {
        // The cast keeps a char above 127 from becoming a negative index.
        const INDEX iCode = (UBYTE)ch;
        const INDEX iGlyph = iCode < pfnt->fnt_aiCharacterLUT.Count() ? pfnt->fnt_aiCharacterLUT[iCode] : 0;
        // Codes past the end of the table and negative table entries both fall back to glyph 0.
        const CFontCharacter &fc = pfnt->fnt_afcFontCharacters[iGlyph < 0 ? 0 : iGlyph];
        const FLOAT x0 = fPen + (FLOAT)fc.fc_slScrCellOffsetX, x1 = x0 + (FLOAT)fc.fc_slTexCharSizeX;
        const FLOAT y0 = vPos.y + (FLOAT)fc.fc_slScrCellOffsetY, y1 = y0 + (FLOAT)fc.fc_slTexCharSizeY;
        fPen += (FLOAT)fc.fc_ulScrCellWidth;
        const FLOAT u0 = (FLOAT)fc.fc_slTexOffsetX / fTexW, u1 = (FLOAT)(fc.fc_slTexOffsetX + fc.fc_slTexCharSizeX) / fTexW;
        const FLOAT v0 = (FLOAT)fc.fc_slTexOffsetY / fTexH, v1 = (FLOAT)(fc.fc_slTexOffsetY + fc.fc_slTexCharSizeY) / fTexH;
        STextVertex *ptv = &atv[ctQuads * 4];
        // The quad grows by half a unit on each side while its texture coordinates stay put: a
        // glyph from 0 to 8 is drawn from -0.5 to 8.5.
        ptv[0] = {Vector3f(x0 - 0.5f, y0 - 0.5f, 0), Vector2f(u0, v0), 0xFFFFFFFFUL};
        ptv[1] = {Vector3f(x0 - 0.5f, y1 + 0.5f, 0), Vector2f(u0, v1), 0xFFFFFFFFUL};
        ptv[2] = {Vector3f(x1 + 0.5f, y1 + 0.5f, 0), Vector2f(u1, v1), 0xFFFFFFFFUL};
        ptv[3] = {Vector3f(x1 + 0.5f, y0 - 0.5f, 0), Vector2f(u1, v0), 0xFFFFFFFFUL};
        // 256 quads is the capacity of both atv and the index buffer, so a longer line has to be
        // split here.
        if (++ctQuads == 256) Flush();
      }
      // Every line ends its own batch, so a 50 glyph line goes out as one draw of 50 quads.
      Flush();
    }
    // Waits for the rendering inside the timed frame; otherwise mostly the submitting of commands
    // would be measured.
    glFinish();
  };
  for (auto _ : state) DrawFrame();
  state.SetItemsProcessed(state.iterations() * ctLines * ctLineGlyphs);
  benchCheckDrew(state, benchPrimitivesDrawn(DrawFrame) > 0, "the hand-written loop's glyphs");
  benchEndRawGL(pgd, uiVAO, uiVBO, uiIBO);
  pgd->DeleteCanvas(prc);
}

}  // namespace

// Wall time is used because llvmpipe rasterises on worker threads, whose work the main thread's
// CPU time would leave out.
BENCHMARK(TextDrawEngine)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(TextDrawRaw)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
