/*
 * Draws a texture stretched over a rectangle of another size while its borders keep their own.
 * Four column lines and four row lines cut the texture into nine cells; Render places the same
 * cuts on the screen, gathers the visible cells and sends them off as one batch of quads. The
 * lines are measured against the stored width and height, not against the texture's present size,
 * so these values must be changed together. SetTexture resets them to a plain stretch, and
 * RenderToDrawPort wraps Render for a whole port.
 */
#include "Engine/Graphics/Texture/ImageMatrix.h"
#include "Engine/Files/Stock/ResourceObtain.h"
#include "Engine/Graphics/DrawPorts/ImmediateDrawing.h"
#include "Engine/Graphics/Texture/Texture.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <algorithm>
#include <cmath>

CImageMatrix::CImageMatrix(CTexture *ptx) { SetTexture(ptx); }

CDataType *CImageMatrix::mdGetDataType(void) const { return mdTypeOf<CImageMatrix>(); }

void CImageMatrix::SetTexture(CTexture *ptx) {
  wim_ptexTexture = ptx;
  wim_slHSize = ptx != nullptr ? ptx->GetWidth() : 0;
  wim_slVSize = ptx != nullptr ? ptx->GetHeight() : 0;
  wim_slHLine1 = wim_slHLine2 = 0;
  wim_slHLine3 = wim_slHLine4 = wim_slVSize;
  wim_slVLine1 = wim_slVLine2 = 0;
  wim_slVLine3 = wim_slVLine4 = wim_slHSize;
}

void CImageMatrix::Render(const Box2f &boxScreen, COLOR col) const {
  CTexture *ptx = wim_ptexTexture.Get();
  if (ptx == nullptr || wim_slHSize <= 0 || wim_slVSize <= 0) return;
  const FLOAT fW = boxScreen.x1 - boxScreen.x0, fH = boxScreen.y1 - boxScreen.y0;
  // Non-finite sizes have no cells (and no defined truncation).
  if (!std::isfinite(fW) || !std::isfinite(fH)) return;
  // Lines come from content: their differences are taken wide, so that no
  // pair of values overflows.
  const FLOAT fLeft = (FLOAT)((SQUAD)wim_slVLine2 - wim_slVLine1);
  const FLOAT fRight = (FLOAT)((SQUAD)wim_slVLine4 - wim_slVLine3);
  const FLOAT fTop = (FLOAT)((SQUAD)wim_slHLine2 - wim_slHLine1);
  const FLOAT fBottom = (FLOAT)((SQUAD)wim_slHLine4 - wim_slHLine3);
  const FLOAT fRightStart = std::max(std::trunc(fW - fRight), fLeft);
  const FLOAT fBottomStart = std::max(std::trunc(fH - fBottom), fTop);
  const FLOAT afX[4] = {0.0f, fLeft, fRightStart, std::max(std::trunc(fW), std::trunc(fRightStart))};
  const FLOAT afY[4] = {0.0f, fTop, fBottomStart, std::max(std::trunc(fH), std::trunc(fBottomStart))};
  const SLONG aslV[4] = {wim_slVLine1, wim_slVLine2, wim_slVLine3, wim_slVLine4};
  const SLONG aslH[4] = {wim_slHLine1, wim_slHLine2, wim_slHLine3, wim_slHLine4};
  // The cells that are not empty, top row first, each row from the left, in
  // one draw.
  Vector3f av[9 * 4];
  Box3f aboxTex[9];
  COLOR acol[9 * 4];
  INDEX ctCells = 0;
  BOOL bLeftOut = FALSE;
  for (INDEX iRow = 0; iRow < 3; iRow++) {
    for (INDEX iColumn = 0; iColumn < 3; iColumn++) {
      const FLOAT fX0 = boxScreen.x0 + afX[iColumn], fX1 = boxScreen.x0 + afX[iColumn + 1];
      const FLOAT fY0 = boxScreen.y0 + afY[iRow], fY1 = boxScreen.y0 + afY[iRow + 1];
      // Written as a negated comparison, this skips cells of no size as well as those whose lines
      // run backwards.
      if (!(fX1 > fX0) || !(fY1 > fY0)) continue;
      // The next free slot is filled before the cell is known to be wanted; a cell left out below
      // does not advance the count, so the next one overwrites it.
      Vector3f *pv = &av[ctCells * 4];
      // Corners run top left, bottom left, bottom right, top right.
      pv[0] = Vector3f(fX0, fY0, 0);
      pv[1] = Vector3f(fX0, fY1, 0);
      pv[2] = Vector3f(fX1, fY1, 0);
      pv[3] = Vector3f(fX1, fY0, 0);
      aboxTex[ctCells] = Box3f((FLOAT)aslV[iColumn] / (FLOAT)wim_slHSize, (FLOAT)aslH[iRow] / (FLOAT)wim_slVSize, 0.0f,
                               (FLOAT)aslV[iColumn + 1] / (FLOAT)wim_slHSize, (FLOAT)aslH[iRow + 1] / (FLOAT)wim_slVSize,
                               0.0f);
      // A clear cell (a frame's empty centre) changes no pixel: left out.
      if (gfxQuadChangesNoPixel(ptx, *(const Vector3f(*)[4])pv, aboxTex[ctCells])) {
        bLeftOut = TRUE;
        continue;
      }
      for (INDEX i = 0; i < 4; i++) acol[ctCells * 4 + i] = col;
      ctCells++;
    }
  }
  // All clear: the last cell is drawn still, so that the texture is bound
  // as ever for what follows.
  if (ctCells == 0 && bLeftOut) {
    // Slot 0 still holds the corners and texture box of the last clear cell, because the count
    // never moved. Its colours are missing, as they are set after the clear test.
    for (INDEX i = 0; i < 4; i++) acol[i] = col;
    ctCells = 1;
  }
  gfxDrawQuads(ptx, ctCells, av, aboxTex, acol);
}

void CImageMatrix::RenderToDrawPort(CDrawPort *pdp, COLOR col) {
  // Reading the reference moves it on to a reloaded texture.
  if (pdp == nullptr || wim_ptexTexture.Get() == nullptr) return;
  CDrawPortScope dps;
  gfxBeginDrawingToDrawPort(dps, pdp, GFX_DRAW_2D);
  Render(Box2f(0.0f, 0.0f, (FLOAT)pdp->GetFullWidth(), (FLOAT)pdp->GetFullHeight()), col);
}

void imgCreateImageMatrix(Ptr<CImageMatrix> &pimOut, const CString &strTextureFile) {
  Ptr<CResource> pres;
  // Content the menus name is the program's own: loaded now, fully trusted.
  resObtainResource(pres, mdTypeOf<CTexture>(), 0, FALSE, TRUE, 3, strTextureFile, "");
  // A resource of another class, or none, gives null here; the matrix is still made, with sizes of
  // 0, and Render then draws nothing.
  CTexture *ptx = dynamic_cast<CTexture *>(pres.Get());
  pimOut = new (mdTypeOf<CImageMatrix>()) CImageMatrix(ptx);
}

namespace {
// The sizes are declared along with the lines because the lines have no meaning without them.
constexpr SDeclMember _admImageMatrix[] = {
  MD_MEMBER(CImageMatrix, wim_ptexTexture, mdByIndex(0)).Display("Texture"),
  MD_MEMBER(CImageMatrix, wim_slHSize, "SLONG").Display("Width"),
  MD_MEMBER(CImageMatrix, wim_slVSize, "SLONG").Display("Height"),
  MD_MEMBER(CImageMatrix, wim_slHLine1, "SLONG").Display("Horizontal 1"),
  MD_MEMBER(CImageMatrix, wim_slHLine2, "SLONG").Display("Horizontal 2"),
  MD_MEMBER(CImageMatrix, wim_slHLine3, "SLONG").Display("Horizontal 3"),
  MD_MEMBER(CImageMatrix, wim_slHLine4, "SLONG").Display("Horizontal 4"),
  MD_MEMBER(CImageMatrix, wim_slVLine1, "SLONG").Display("Vertical 1"),
  MD_MEMBER(CImageMatrix, wim_slVLine2, "SLONG").Display("Vertical 2"),
  MD_MEMBER(CImageMatrix, wim_slVLine3, "SLONG").Display("Vertical 3"),
  MD_MEMBER(CImageMatrix, wim_slVLine4, "SLONG").Display("Vertical 4"),
};
constexpr SDeclRecord _adrImageMatrix[] = {
  mdSmartPointerType(0, "Ptr<CTexture>", "CTexture"),
  mdStruct<CImageMatrix>("CImageMatrix").Base("CResource").Display("Image matrix").Members(_admImageMatrix),
};
}  // namespace
MD_DECLARE_BLOCK("Engine", "Graphics/ImageMatrix", _adrImageMatrix);
