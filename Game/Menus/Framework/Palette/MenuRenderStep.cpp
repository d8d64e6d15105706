/*
 * Adds the menus' two contributions to a rendered frame: post-processing that dims the level
 * behind an open screen, and a textured mouse pointer. The dimming preset comes from the current
 * palette and the pointer texture from the menu resource set, so each part does nothing until its
 * source has been loaded.
 */
#include "Game/Menus/Framework/Palette/MenuRenderStep.h"
#include "Game/Menus/Framework/Palette/MenuPalette.h"
#include "Game/Menus/Framework/Palette/MenuResources.h"
#include "Game/Menus/Framework/MenuScreen.h"
#include "Game/Menus/Framework/ScreenStack.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include "Engine/Graphics/DrawPorts/ImmediateDrawing.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/GfxEnums.h"
#include "Engine/Graphics/Texture/Texture.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include "ProcRender/PostProcessing/PostProcessList.h"
#include <cmath>
#include <cstring>

namespace {

constexpr FLOAT MRS_DIMMING_PRIORITY = 200000.0f;
constexpr FLOAT MRS_POINTER_SIDE = 20.0f;

// The screens a level behind is not dimmed for.
BOOL IsUndimmedScreen(const CMenuScreen *pms) {
  // Held in a local so that the text compared in the loop stays alive through all the comparisons.
  const CString strClass = menGetScreenClassName(pms);
  for (const char *strUndimmed : {"CStartScreenMenu", "CMSCheats2", "CMSCredits"}) {
    if (strcmp(strClass.ConstData(), strUndimmed) == 0) return TRUE;
  }
  return FALSE;
}

}  // namespace

BOOL menAddMenuPostProcessing(void) {
  const CMenuScreen *pmsTop = menGetActiveScreen();
  if (pmsTop == nullptr || IsUndimmedScreen(pmsTop)) return FALSE;
  const CMenuPalette *pmp = menGetMenuPalette();
  // Null covers both a missing palette and a palette without the preset.
  CPostProcessingPreset *pppp = pmp != nullptr ? pmp->mp_ppppBackgroundLevelDimming.Get() : nullptr;
  if (pppp == nullptr) return FALSE;
  renAddPostProcessParams(1.0f, MRS_DIMMING_PRIORITY, &pppp->ppp_ppp);
  return TRUE;
}

void menRenderMousePointer(CDrawPort *pdp, PIX pixX, PIX pixY, FLOAT fScale) {
  CTexture *ptx = menGetResourceSet().GetTexture(MTS_MOUSE_POINTER);
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (ptx == nullptr || pgd == nullptr || pdp == nullptr) return;
  // A scale that is no number draws the pointer at its plain size.
  const FLOAT fSide = MRS_POINTER_SIDE * (std::isfinite(fScale) && fScale > 0.0f ? fScale : 1.0f);
  CDrawingScope ds;
  gfxBeginDrawingToDrawPort(ds, pdp, GFX_DRAW_2D);
  pgd->SetBlendType(GFU_BT_TRANSLUCENT);
  // The quad is placed by its centre, so half a side is added to the corner. At point (100, 50)
  // with scale 2 the side is 40 and the centre (120, 70).
  const Vector2f vCentre((FLOAT)pixX + 0.5f * fSide, (FLOAT)pixY + 0.5f * fSide);
  gfxDrawTexturedQuad(ptx, vCentre, fSide, fSide, 0.0f, 0xFFFFFFFFUL);
}
