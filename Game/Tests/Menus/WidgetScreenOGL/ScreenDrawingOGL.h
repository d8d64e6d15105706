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
