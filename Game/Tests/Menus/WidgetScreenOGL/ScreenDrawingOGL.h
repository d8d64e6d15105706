#pragma once
// A menu screen as the widgets' GL tests look at it: laid out, drawn over a
// plain colour into a texture canvas and read back.
//
//   const std::vector<ULONG> aul = wsoDrawScreen(pgd, ptc, pms, 0xFF000000UL);

#include "Engine/Base/Memory/Memory.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Tests/GfxTestScene.h"
#include "Engine/Rendering/Canvas.h"
#include "Game/Menus/Framework/MenuScreen.h"
#include <algorithm>
#include <vector>

// The pixels (0xAARRGGBB, top row first); empty when the read failed or
// gave another size than the canvas's.
inline std::vector<ULONG> wsoDrawScreen(CGfxDevice *pgd, CTextureCanvas *ptc, CMenuScreen *pms, COLOR colBackground) {
  pms->LayoutRoot();
  {
    CDrawingScope ds;
    gfxBeginDrawingToDrawPort(ds, ptc->cv_pdpDrawPort, GFX_DRAW_2D);
    gfxTestBeginOpaqueDrawing(pgd, colBackground);
    pms->Render(ptc->cv_pdpDrawPort);
  }
  pgd->Finish(FALSE);
  const PIX pixWanted = ptc->cv_pdpDrawPort->GetFullWidth(), pixWantedH = ptc->cv_pdpDrawPort->GetFullHeight();
  PIX pixW = 0, pixH = 0;
  UBYTE *pub = pgd->GrabDrawPort(ptc->cv_pdpDrawPort, pixW, pixH, TRUE);
  std::vector<ULONG> aul;
  if (pub == nullptr) return aul;
  if (pixW == pixWanted && pixH == pixWantedH) aul.assign((ULONG *)pub, (ULONG *)pub + pixW * pixH);
  memFree(pub);
  return aul;
}

// How many pixels of the box (clipped to the picture of the given width and
// height) are lit: some channel brighter than a quarter.
inline INDEX wsoCountLit(const std::vector<ULONG> &aul, PIX pixWidth, PIX pixHeight, const Box2l &box) {
  INDEX ct = 0;
  for (PIX y = std::max(box.y0, (SLONG)0); y < std::min(box.y1, (SLONG)pixHeight); y++) {
    for (PIX x = std::max(box.x0, (SLONG)0); x < std::min(box.x1, (SLONG)pixWidth); x++) {
      const ULONG ul = aul[(size_t)(y * pixWidth + x)];
      if (std::max({(ul >> 16) & 0xFFUL, (ul >> 8) & 0xFFUL, ul & 0xFFUL}) > 0x40UL) ct++;
    }
  }
  return ct;
}
