// The analyser's 2D pass: the frame closing in on the object, its lines
// across the draw port, the noise, the overlay with its scan lines and the
// border. The lines of each part go to the device in one draw.
#include "Game/Hud/Elements/Analyzer/AnalyzeObject.h"
#include "Engine/Base/Color/ColorFunctions.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include "Engine/Graphics/DrawPorts/ImmediateDrawing.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// A fraction 0..1 as the colour blend's byte.
INDEX ByteOf(FLOAT f) { return (INDEX)std::lround(std::clamp(std::isfinite(f) ? f : 0.0f, 0.0f, 1.0f) * 255.0f); }

// The lines one part draws, kept from frame to frame (main thread only).
struct SLineBatch {
  // Each line takes two vertices, and lb_acol runs in step with lb_av, one colour per vertex. Draw
  // passes a single count for both arrays, so they must stay equally long.
  std::vector<Vector3f> lb_av;
  std::vector<COLOR> lb_acol;
  void Clear(void) {
    lb_av.clear();
    lb_acol.clear();
  }
  void Add(FLOAT fX0, FLOAT fY0, FLOAT fX1, FLOAT fY1, COLOR col) {
    lb_av.emplace_back(fX0, fY0, 0.0f);
    lb_av.emplace_back(fX1, fY1, 0.0f);
    lb_acol.push_back(col);
    lb_acol.push_back(col);
  }
  // The sides go round from the top left corner, each starting where the last one ended: four
  // lines, eight vertices.
  void AddOutline(FLOAT fL, FLOAT fT, FLOAT fR, FLOAT fB, COLOR col) {
    Add(fL, fT, fR, fT, col);
    Add(fR, fT, fR, fB, col);
    Add(fR, fB, fL, fB, col);
    Add(fL, fB, fL, fT, col);
  }
  void Draw(void) const { gfuDrawLineList(lb_av.data(), lb_acol.data(), (INDEX)lb_av.size()); }
};

// One batch is made on first use and serves every part, so each part must clear it before adding
// its lines. Clearing a vector keeps its capacity, so later frames mostly reuse the memory.
SLineBatch &Lines(void) {
  static SLineBatch *plb = new SLineBatch;
  return *plb;
}

FLOAT Lerp(FLOAT fA, FLOAT fB, FLOAT f) { return fA + (fB - fA) * f; }

}  // namespace

// Works only from what RenderInView left in the members: the target rectangle, the fractions and
// the border factor. It answers 1 even when it draws nothing.
INDEX CAnalyzeObject::Render(Vector2f *pvFirstRelElmPos, FLOAT *pfVerticalOffset) {
  (void)pvFirstRelElmPos;
  (void)pfVerticalOffset;
  CAnalyzeObjectParams *paop = GetParams();
  CGfxDevice *pgd = gfx_pGfxDevice;
  // All the tests come before the draw port is pushed, so an early return leaves nothing to pop.
  if (!ao_bOnScreen || paop == nullptr || pgd == nullptr || pgd->gd_pdpCurrent == nullptr) return 1;
  const CAnalyzeObjectParams &aop = *paop;
  gfxPushDrawPort(nullptr, 0);
  gfxResetViewTransform();
  const CDrawPort *pdp = pgd->gd_pdpCurrent;
  const FLOAT fW = (FLOAT)pdp->GetFullWidth(), fH = (FLOAT)pdp->GetFullHeight();
  // A value that is no number is replaced first, because std::clamp would let a NaN through into
  // every coordinate below.
  const FLOAT f = std::clamp(std::isfinite(ao_fFocusFraction) ? ao_fFocusFraction : 0.0f, 0.0f, 1.0f);
  const INDEX iFocus = ByteOf(f);
  // The fade sits in the alpha byte and the colour bytes stay full. A factor of 0.5 gives byte
  // 128, so colFade is 0x80FFFFFF.
  const COLOR colFade = ((COLOR)ByteOf(ao_fFadeFactor) << 24) | 0xFFFFFFUL;
  auto Blend = [&](COLOR colMin, COLOR colMax) { return colMultiply(colLerp(colMin, colMax, iFocus), colFade); };

  // The frame: from the source point, or from the draw port's edges.
  const Vector2f &vSource = aop.aop_vFocuseSource;
  FLOAT fL, fT, fR, fB;
  // A source outside 0..1 on either axis, or one that is no number, fails this test and selects
  // the draw port's edges. On a port 640 wide, a source x of 0.5 and a target left of 200 put fL
  // at 320 when f is 0, at 260 when f is 0.5 and at 200 when f is 1.
  if (vSource.x >= 0.0f && vSource.x <= 1.0f && vSource.y >= 0.0f && vSource.y <= 1.0f) {
    const FLOAT fX = vSource.x * fW, fY = vSource.y * fH;
    fL = Lerp(fX, ao_fTargetLeft, f);
    fR = Lerp(fX, ao_fTargetRight, f);
    fT = Lerp(fY, ao_fTargetTop, f);
    fB = Lerp(fY, ao_fTargetBottom, f);
  } else {
    fL = Lerp(0.0f, ao_fTargetLeft, f);
    fR = Lerp(fW, ao_fTargetRight, f);
    fT = Lerp(0.0f, ao_fTargetTop, f);
    fB = Lerp(fH, ao_fTargetBottom, f);
  }

  SLineBatch &lb = Lines();
  lb.Clear();
  const COLOR colEdge = Blend(aop.aop_colFocusEdgeMin, aop.aop_colFocusEdgeMax);
  // Rounding down and adding a half puts the line through the middle of a pixel row or column:
  // 100.7 becomes 100.5. The four lines span the whole draw port, not just the frame.
  lb.Add(std::floor(fL) + 0.5f, 0.5f, std::floor(fL) + 0.5f, fH + 0.5f, colEdge);
  lb.Add(std::floor(fR) + 0.5f, 0.5f, std::floor(fR) + 0.5f, fH + 0.5f, colEdge);
  lb.Add(0.5f, std::floor(fT) + 0.5f, fW + 0.5f, std::floor(fT) + 0.5f, colEdge);
  lb.Add(0.5f, std::floor(fB) + 0.5f, fW + 0.5f, std::floor(fB) + 0.5f, colEdge);
  lb.Draw();

  if (CTexture *ptxNoise = aop.aop_ptxNoise.Get()) {
    const FLOAT fTexW = (FLOAT)std::max<PIX>(ptxNoise->GetWidth(), 1);
    const FLOAT fTexH = (FLOAT)std::max<PIX>(ptxNoise->GetHeight(), 1);
    // A new random offset on each draw makes the noise flicker instead of standing still.
    const FLOAT fU = mthRndF(), fV = mthRndF();
    const Vector3f av[4] = {Vector3f(fL, fT, 0), Vector3f(fL, fB, 0), Vector3f(fR, fB, 0), Vector3f(fR, fT, 0)};
    // One texel covers one pixel whatever the frame's size: a frame 320 wide over a texture 128
    // wide spans 2.5 repeats. The sizes are held to at least 1 above, so the division cannot be by
    // zero.
    const Box3f boxTex(fU, fV, 0, fU + (fR - fL) / fTexW, fV + (fB - fT) / fTexH, 0);
    const COLOR colNoise = Blend(aop.aop_colNoiseMin, aop.aop_colNoiseMax);
    const COLOR acol[4] = {colNoise, colNoise, colNoise, colNoise};
    gfxDrawQuad(ptxNoise, av, boxTex, acol);
  }

  gfuDrawFilledRectangle(Box2f(fL, fT, fR, fB), Blend(aop.aop_col2DOverlayMin, aop.aop_col2DOverlayMax));

  // Every second row of the frame; the rows just above the scan edge light up.
  lb.Clear();
  const FLOAT fScan = std::isfinite(ao_fScanFraction) ? ao_fScanFraction : 0.0f;
  // The scan edge runs down from the frame's top as the fraction grows, one pixel higher than the
  // plain blend of top and bottom.
  const FLOAT fScanPos = fT + (fB - fT) * fScan - 1.0f;
  const FLOAT fEdges = (FLOAT)std::max<INDEX>(aop.aop_ctHighlightedEdges, 0);
  const COLOR colInterlace = Blend(aop.aop_col2DOverlayMin, aop.aop_col2DOverlayInterlace);
  for (FLOAT fY = std::floor(fT); fY < fB; fY += 2.0f) {
    const FLOAT fD = fScanPos - fY;
    FLOAT fHighlight = 0.0f;
    // The light falls off with the square of the distance above the edge: with 10 edges, a row 5
    // pixels up gets 0.25. With no edges the test cannot hold, so nothing is divided by zero.
    if (fD > 0.0f && fD < fEdges) fHighlight = (1.0f - fD / fEdges) * (1.0f - fD / fEdges);
    const COLOR col = colMultiply(colLerp(colInterlace, aop.aop_colScanEdge, ByteOf(fHighlight)), colFade);
    lb.Add(fL, fY + 0.5f, fR, fY + 0.5f, col);
  }
  lb.Draw();

  lb.Clear();
  // The factor comes from DrawModelOverlay, so when a colour property is named the border pulses
  // in step with the model.
  const COLOR colBorder = colMultiply(aop.aop_colFocusBorder, ao_colBorderFactor);
  lb.AddOutline(fL, fT, fR, fB, colBorder);
  // A second outline one pixel further in makes the border two pixels thick.
  lb.AddOutline(fL + 1.0f, fT + 1.0f, fR - 1.0f, fB - 1.0f, colBorder);
  lb.Draw();

  gfxPopViewTransform(0);
  return 1;
}
