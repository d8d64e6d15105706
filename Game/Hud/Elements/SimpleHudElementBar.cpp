// The simple element's bar: the holder tile, then the bar proper whose fill
// grows in two phases, every piece centred on the holder's middle line.
#include "Game/Hud/Elements/SimpleHudElement.h"
#include "Game/Hud/Elements/HudFactors.h"
#include "Engine/Graphics/DrawPorts/ImmediateDrawing.h"

namespace {

// A missing texture counts as 0 wide, so without a corner texture the fill may run the whole bar
// length.
FLOAT TexelWidth(const Ptr<CTexture> &ptx) {
  CTexture *p = ptx.Get();
  return p != nullptr ? (FLOAT)p->GetWidth() : 0.0f;
}

FLOAT TexelHeight(const Ptr<CTexture> &ptx) {
  CTexture *p = ptx.Get();
  return p != nullptr ? (FLOAT)p->GetHeight() : 0.0f;
}

}  // namespace

FLOAT CSimpleHudElement::RenderBar(const CHudBarConfig *phbc, FLOAT fX, FLOAT fY) {
  if (phbc == nullptr) return 0.0f;
  // The stretch reaches heights only. Widths come from the textures or the configured lengths, so
  // a stretched bar grows taller but not longer.
  const FLOAT fStretchY = hudSaneFactor(hudGetCommonSimpleParams()->cshep_fBarStretchY);
  const Vector2f vOrigin(fX + phbc->hbc_vRelPos.x, fY + phbc->hbc_vRelPos.y);
  const FLOAT fHolderLength = phbc->hbc_fTilingHolderLength, fBarLength = phbc->hbc_fBarLength;
  const FLOAT fBarStart = vOrigin.x + fHolderLength;
  const FLOAT fCornerWidth = TexelWidth(hshe_ptxBarCorner);
  // Without a holder tile this is 0, and the middle line then lies on the origin's y.
  const FLOAT fHolderTileHeight = TexelHeight(hshe_ptxBarHolderTile) * fStretchY;
  const FLOAT fMiddleY = vOrigin.y + fHolderTileHeight / 2.0f;
  // The corner's width is kept out of the fill. With a bar length of 100 and a corner of 8 the
  // span is 92, and a ratio of 0.5 fills 46, centred 23 past the bar's start.
  const FLOAT fFillSpan = fBarLength - fCornerWidth;

  SHudBarPiece hbp;
  hbp.hbp_phbc = phbc;
  hbp.hbp_vOrigin = vOrigin;
  auto Draw = [&](const Ptr<CTexture> &ptx, FLOAT fCentreX, FLOAT fCentreY, FLOAT fWidth, FLOAT fHeight, COLOR col) {
    hbp.hbp_ptx = ptx.Get();
    hbp.hbp_vCentre = Vector2f(fCentreX, fCentreY);
    hbp.hbp_fWidth = fWidth;
    hbp.hbp_fHeight = fHeight;
    hbp.hbp_col = col;
    DrawBarPiece(hbp);
  };
  auto Height = [&](const Ptr<CTexture> &ptx) { return TexelHeight(ptx) * fStretchY; };

  // A maximum of 0 is an empty phase, not a full one.
  const FLOAT fRatio1 = hudBarRatio(hshe_fBarValue1, hshe_fBarValue1Max);
  COLOR col1 = phbc->hbc_grPhase1.GetColorAt(fRatio1);
  AdjustPhase1Color(col1);
  const FLOAT fFill1 = fFillSpan * fRatio1;
  Draw(hshe_ptxBarFillTile, fBarStart + fFill1 / 2.0f, fMiddleY, fFill1, Height(hshe_ptxBarFillTile), col1);
  // A full phase ends in the corner reserved above, drawn at the fill tile's height so the two
  // meet evenly. A partial one ends in the box corner, placed just past the fill. A value or
  // maximum of 0 gets neither.
  if (hshe_fBarValue1Max > 0.0f && hshe_fBarValue1 >= hshe_fBarValue1Max) {
    Draw(hshe_ptxBarFillCorner, fBarStart + fBarLength - fCornerWidth / 2.0f, fMiddleY, fCornerWidth,
         Height(hshe_ptxBarFillTile), col1);
  } else if (hshe_fBarValue1Max > 0.0f && hshe_fBarValue1 > 0.0f) {
    const FLOAT fW = TexelWidth(hshe_ptxBarFillBoxCorner);
    Draw(hshe_ptxBarFillBoxCorner, fBarStart + fFill1 + fW / 2.0f, fMiddleY, fW, Height(hshe_ptxBarFillBoxCorner),
         col1);
  }

  const FLOAT fRatio2 = hudBarRatio(hshe_fBarValue2, hshe_fBarValue2Max);
  COLOR col2 = phbc->hbc_grPhase2.GetColorAt(fRatio2);
  AdjustPhase2Color(col2);
  // The second phase starts at the same point as the first and is drawn later, so it covers the
  // first instead of continuing it. Its end piece follows the fill even at a ratio of 1.
  if (hshe_fBarValue2Max > 0.0f && hshe_fBarValue2 > 0.0f) {
    const FLOAT fFill2 = fFillSpan * fRatio2;
    Draw(hshe_ptxBarFillTile2, fBarStart + fFill2 / 2.0f, fMiddleY, fFill2, Height(hshe_ptxBarFillTile2), col2);
    const FLOAT fW = TexelWidth(hshe_ptxBarFillCorner2);
    Draw(hshe_ptxBarFillCorner2, fBarStart + fFill2 + fW / 2.0f, fMiddleY, fW, Height(hshe_ptxBarFillCorner2), col2);
  }

  const COLOR colFrame = 0xFFFFFFFFUL;
  Draw(hshe_ptxBarTile, fBarStart + fFillSpan / 2.0f, fMiddleY, fFillSpan, Height(hshe_ptxBarTile), colFrame);
  Draw(hshe_ptxBarCorner, fBarStart + fBarLength - fCornerWidth / 2.0f, fMiddleY, fCornerWidth,
       Height(hshe_ptxBarCorner), colFrame);
  const FLOAT fHighlightHeight = Height(hshe_ptxBarHighlight);
  // Raised by half its own height, the highlight rests its lower edge on the middle line.
  Draw(hshe_ptxBarHighlight, fBarStart + fFillSpan / 2.0f, fMiddleY - fHighlightHeight / 2.0f, fFillSpan,
       fHighlightHeight, colFrame);

  Draw(hshe_ptxBarHolderTile, vOrigin.x + fHolderLength / 2.0f, fMiddleY, fHolderLength, fHolderTileHeight,
       phbc->hbc_colHolder);
  const FLOAT fHolderWidth = TexelWidth(hshe_ptxBarHolder);
  Draw(hshe_ptxBarHolder, fBarStart + fHolderWidth / 2.0f, fMiddleY, fHolderWidth, Height(hshe_ptxBarHolder),
       phbc->hbc_colHolder);
  // The lower edge of the holder tile relative to fY, not a screen position; taller pieces do not
  // count.
  return phbc->hbc_vRelPos.y + fHolderTileHeight;
}

void CSimpleHudElement::DrawBarPiece(const SHudBarPiece &hbp) {
  // An absent texture skips just its own piece; the rest of the bar is still drawn.
  if (hbp.hbp_ptx == nullptr || hbp.hbp_phbc == nullptr) return;
  Vector2f vCentre = hbp.hbp_vCentre;
  FLOAT fWidth = hbp.hbp_fWidth;
  if (hbp.hbp_phbc->hbc_bFlipH) {
    // Mirrored about the middle of holder and bar; the negative width flips
    // the texture.
    const CHudBarConfig &hbc = *hbp.hbp_phbc;
    // For an origin of 10, a holder of 20 and a bar of 100 the middle is 70, so a centre at 40
    // moves to 20 + 120 - 40 = 100.
    vCentre.x = 2.0f * hbp.hbp_vOrigin.x + hbc.hbc_fTilingHolderLength + hbc.hbc_fBarLength - vCentre.x;
    fWidth = -fWidth;
  }
  // The bar keeps the anchor of its origin, as a rectangle keeps that of its
  // corner.
  const FLOAT fScale = hudGetScale();
  const Vector2f vOrigin = MapToScreen(hbp.hbp_vOrigin);
  const Vector2f vScreen = vOrigin + (vCentre - hbp.hbp_vOrigin) * fScale;
  gfxDrawTexturedQuad(hbp.hbp_ptx, vScreen, fWidth * fScale, hbp.hbp_fHeight * fScale, 0.0f, hbp.hbp_col);
}
