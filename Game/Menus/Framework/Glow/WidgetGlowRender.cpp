// A widget's halo: its tree rendered with the glow colours into a leased
// canvas, blurred into a second one, its own shape darkened, then added
// over the screen.
#include "Game/Menus/Framework/Glow/WidgetGlow.h"
#include "Game/Menus/Framework/Glow/GlowPass.h"
#include "Game/Menus/Framework/Services/MenuScale.h"
#include "Game/Menus/Framework/Services/MenuSettings.h"
#include "Game/Menus/Framework/Widget.h"
#include "Engine/Base/Math/Color4f.h"
#include "Engine/Graphics/DrawPorts/ImmediateDrawing.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/GfxEnums.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/Passes/BlurCopyPass.h"
#include "Engine/Rendering/Passes/GaussianBlur.h"
#include "Engine/Rendering/RenCmds/Surroundings/TextureCanvasLease.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include <algorithm>
#include <cmath>
#include <cstdint>

// The two canvases of a widget's halo are keyed by the widget.
#define MEN_LEASEKEY_GLOWHALO 0x6A10CA5EUL
#define MEN_LEASEKEY_GLOWSHAPE 0x6A105AA9UL
#define MEN_GLOW_LEASE_TIME 1.0f

namespace {

SLONG GlowClampToLong(SQUAD sq) { return (SLONG)std::clamp<SQUAD>(sq, INT32_MIN, INT32_MAX); }

// The blur radius in pixels for a draw port of the height; a radius below 0
// (a saved value may be anything) blurs nothing.
FLOAT WidgetGlowRadius(PIX pixHeight) {
  return menGetScale(pixHeight) * (FLOAT)std::max<PIX>(men_pixWidgetGlowRadius, 0);
}

CCanvas *LeaseWidgetGlowCanvas(const CWidget *pwid, ULONG ulConstant, PIX pixW, PIX pixH, ULONG &ulLease) {
  const ULONG ulKey = (ULONG)(uintptr_t)pwid ^ (ULONG)((uint64_t)(uintptr_t)pwid >> 32) ^ ulConstant;
  ulLease = renLeaseTextureCanvas(ulKey, pixW, pixH, FALSE, GFX_RGBA8, GFX_FORMAT_NONE, 1, MEN_GLOW_LEASE_TIME,
                                  nullptr);
  return renGetLeasedCanvas(ulLease);
}

// A quad over the whole of the current draw port of the size, sampler 0's
// texture from 0 to 1 over it, one colour.
void DrawWholeGlowTexture(PIX pixW, PIX pixH, const Color4f &col) {
  const FLOAT fW = (FLOAT)pixW, fH = (FLOAT)pixH;
  const Vector3f av[4] = {Vector3f(0, 0, 0), Vector3f(0, fH, 0), Vector3f(fW, fH, 0), Vector3f(fW, 0, 0)};
  const Color4f acol[4] = {col, col, col, col};
  gfuDrawTexturedQuad(nullptr, av, Box3f(0, 0, 0, 1, 1, 0), acol);
}

}  // namespace

void menRenderWidgetGlow(SWidgetGlowEntry &wge, CDrawPort *pdp) {
  wge.wge_ulLease = MEN_GLOW_NO_LEASE;
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pdp == nullptr || pgd == nullptr || wge.wge_pwid == nullptr) return;
  const Box2l &boxClip = wge.wge_boxClipped;
  const SQUAD sqW = (SQUAD)boxClip.x1 - boxClip.x0, sqH = (SQUAD)boxClip.y1 - boxClip.y0;
  if (sqW < 1 || sqH < 1) return;
  const FLOAT fRadius = WidgetGlowRadius(pdp->GetFullHeight());
  const SQUAD sqMargin = (SQUAD)std::min(std::trunc(3.0f * fRadius), (FLOAT)DRAWPORT_MAX_SIZE);
  const SQUAD sqCanvasW = sqW + 2 * sqMargin, sqCanvasH = sqH + 2 * sqMargin;
  // Past the largest canvas there is no halo to lease.
  if (sqCanvasW > DRAWPORT_MAX_SIZE || sqCanvasH > DRAWPORT_MAX_SIZE) return;
  const PIX pixW = (PIX)sqCanvasW, pixH = (PIX)sqCanvasH, pixM = (PIX)sqMargin;

  ULONG ulHalo = MEN_GLOW_NO_LEASE, ulShape = MEN_GLOW_NO_LEASE;
  CCanvas *pcvHalo = LeaseWidgetGlowCanvas(wge.wge_pwid, MEN_LEASEKEY_GLOWHALO, pixW, pixH, ulHalo);
  CCanvas *pcvShape = LeaseWidgetGlowCanvas(wge.wge_pwid, MEN_LEASEKEY_GLOWSHAPE, pixW, pixH, ulShape);
  if (pcvHalo == nullptr || pcvShape == nullptr) return;
  wge.wge_boxGlow = Box2l(GlowClampToLong((SQUAD)boxClip.x0 - pixM), GlowClampToLong((SQUAD)boxClip.y0 - pixM),
                          GlowClampToLong((SQUAD)boxClip.x1 + pixM), GlowClampToLong((SQUAD)boxClip.y1 + pixM));
  wge.wge_ulLease = ulHalo;

  CDrawPort *pdpHalo = pcvHalo->cv_pdpDrawPort, *pdpShape = pcvShape->cv_pdpDrawPort;
  {
    // The widget in its glow colours, its clipped box m pixels inside the
    // canvas; what its ancestors hide stays hidden.
    CDrawingScope ds;
    gfxBeginDrawingToDrawPort(ds, pdpShape, GFX_DRAW_2D);
    pgd->SetBlendType(GFU_BT_OPAQUE);
    pgd->Clear(GFX_ALL_BUFFERS, 0, 0, -1, -1, 0x00000000UL, 1.0f, 0);
    const SQUAD sqDX = (SQUAD)pixM - boxClip.x0, sqDY = (SQUAD)pixM - boxClip.y0;
    const Box2l &boxScreen = wge.wge_boxScreen;
    CDrawPort dpWidget;
    pdpShape->GetSubDrawPort(dpWidget, Box2l(GlowClampToLong(boxScreen.x0 + sqDX), GlowClampToLong(boxScreen.y0 + sqDY),
                                             GlowClampToLong(boxScreen.x1 + sqDX), GlowClampToLong(boxScreen.y1 + sqDY)));
    dpWidget.dp_slVisLeft = std::clamp<SLONG>(dpWidget.dp_slVisLeft, pixM, pixW - pixM);
    dpWidget.dp_slVisTop = std::clamp<SLONG>(dpWidget.dp_slVisTop, pixM, pixH - pixM);
    dpWidget.dp_slVisRight = std::clamp<SLONG>(dpWidget.dp_slVisRight, dpWidget.dp_slVisLeft, pixW - pixM);
    dpWidget.dp_slVisBottom = std::clamp<SLONG>(dpWidget.dp_slVisBottom, dpWidget.dp_slVisTop, pixH - pixM);
    pgd->SetBlendType(GFU_BT_TRANSLUCENT);
    const BOOL bFlatWas = gfxSetFlatSampling(TRUE);
    const BOOL bGlowPassWas = men_bWidgetGlowPass;
    men_bWidgetGlowPass = TRUE;
    CWidget::RenderTree(wge.wge_pwid, &dpWidget);
    men_bWidgetGlowPass = bGlowPassWas;
    gfxSetFlatSampling(bFlatWas);
  }
  renBlurCopyDrawPort(pdpShape, pdpHalo);
  renBlurDrawPortRadius(fRadius, pdpHalo, nullptr, FALSE);
  {
    // The widget's own shape darkened inside its halo, then every pixel
    // opaque so that the additive drawing takes the colour as it is.
    CDrawingScope ds;
    gfxBeginDrawingToDrawPort(ds, pdpHalo, GFX_DRAW_2D);
    pgd->SetBlendType(GFU_BT_TRANSLUCENT);
    pgd->SetTexture(0, pcvShape->GetTextureHandle(), FALSE);
    DrawWholeGlowTexture(pixW, pixH, Color4f(0, 0, 0, 1));
    pgd->SetColorMask(FALSE, FALSE, FALSE, TRUE);
    pgd->SetBlendType(GFU_BT_OPAQUE);
    gfuDrawFilledRectangle(Box2f(0, 0, (FLOAT)pixW, (FLOAT)pixH), 0xFF000000UL);
    pgd->SetColorMask(TRUE, TRUE, TRUE, TRUE);
  }
}

FLOAT menGetWidgetGlowFactor(PIX pixHeight) {
  constexpr FLOAT fSqrtTwoPi = 2.5066282746f;
  // NaN from a file counts as no glow.
  const FLOAT fStrength = std::isfinite(men_fWidgetGlowStrength) ? std::clamp(men_fWidgetGlowStrength, 0.0f, 10.0f)
                                                                   : 0.0f;
  return WidgetGlowRadius(pixHeight) * fSqrtTwoPi * fStrength;
}

void menDrawWidgetGlows(CDrawPort *pdp, const std::vector<SWidgetGlowEntry> &awge) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pdp == nullptr || pgd == nullptr) return;
  const size_t ctDrawn = std::min(awge.size(), (size_t)std::max<INDEX>(men_ctGlowRectsMax, 0));
  if (ctDrawn == 0) return;
  CDrawingScope ds;
  gfxBeginDrawingToDrawPort(ds, pdp, GFX_DRAW_2D);
  pgd->DisableDepthTest();
  pgd->DisableDepthWrite();
  pgd->SetColorMask(TRUE, TRUE, TRUE, TRUE);
  pgd->SetBlendType(GFU_BT_ADDALPHA);
  const FLOAT fK = menGetWidgetGlowFactor(pdp->GetFullHeight());
  const Color4f col(fK, fK, fK, 1.0f);
  const Color4f acol[4] = {col, col, col, col};
  for (size_t i = 0; i < ctDrawn; i++) {
    const SWidgetGlowEntry &wge = awge[i];
    CCanvas *pcv = renGetLeasedCanvas(wge.wge_ulLease);
    const INDEX iTexture = pcv != nullptr ? pcv->GetTextureHandle() : 0;
    if (iTexture == 0) continue;
    pgd->SetTexture(0, iTexture, FALSE);
    const Box2l &box = wge.wge_boxGlow;
    const Vector3f av[4] = {Vector3f((FLOAT)box.x0, (FLOAT)box.y0, 0), Vector3f((FLOAT)box.x0, (FLOAT)box.y1, 0),
                            Vector3f((FLOAT)box.x1, (FLOAT)box.y1, 0), Vector3f((FLOAT)box.x1, (FLOAT)box.y0, 0)};
    gfuDrawTexturedQuad(nullptr, av, Box3f(0, 0, 0, 1, 1, 0), acol);
  }
}
