/*
 * Draws the registered source's debug objects in three steps: an opaque and a translucent pass in
 * the world, then a text panel over the image. renAddDebugObjectPasses asks for permission once
 * and queues three callbacks, which later run the draw functions. These read the shared source
 * pointer anew and test only for a source and a device, so a source cleared in between makes them
 * draw nothing. None of the passes puts back the device states it sets.
 */
#include "Engine/Rendering/Passes/DebugObjectPasses.h"
#include "Engine/Rendering/RenCmds/Commands/CallbackRenCmd.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/Text/FontInstance.h"
#include "Engine/Rendering/Text/TextDrawing.h"
#include "Engine/Rendering/Text/TextLayout.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include <cmath>

static const IDebugObjectSource *ren_pdosDebugObjects = nullptr;

void renSetDebugObjectSource(const IDebugObjectSource *pdos) { ren_pdosDebugObjects = pdos; }
const IDebugObjectSource *renGetDebugObjectSource(void) { return ren_pdosDebugObjects; }

static BOOL DebuggingAllowed(void) {
  return ren_pdosDebugObjects != nullptr && ren_pdosDebugObjects->IsDebuggingAllowed();
}

static void UseDebugFont(const IDebugObjectSource &dos) {
  CFontInstance *pfi = dos.GetDebugFont();
  if (pfi != nullptr) gfxSetDefaultFont(pfi);
}

// The state both world passes share; they differ in depth writes and the
// alpha test.
static void BeginWorldPass(const IDebugObjectSource &dos, BOOL bOpaque) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  // The placement is reset to identity, so nothing drawn earlier moves the debug objects.
  pgd->SetObjectPlacement(Matrix34f::Identity());
  pgd->EnableDepthTest();
  if (bOpaque) {
    pgd->EnableDepthWrite();
  } else {
    pgd->DisableDepthWrite();
  }
  pgd->SetBlendType(GFU_BT_TRANSLUCENT);
  if (bOpaque) {
    pgd->EnableAlphaTest(FALSE);
  } else {
    pgd->DisableAlphaTest(FALSE);
  }
  UseDebugFont(dos);
}

void renDrawDebugObjectsOpaque(void) {
  const IDebugObjectSource *pdos = ren_pdosDebugObjects;
  if (pdos == nullptr || gfx_pGfxDevice == nullptr) return;
  BeginWorldPass(*pdos, TRUE);
  for (INDEX i = 0; i < pdos->Count(); i++) {
    if (pdos->IsShown(i)) pdos->DrawOpaque(i);
  }
  pdos->DrawOpaqueExtras();
}

void renDrawDebugObjectsTranslucent(void) {
  const IDebugObjectSource *pdos = ren_pdosDebugObjects;
  if (pdos == nullptr || gfx_pGfxDevice == nullptr) return;
  BeginWorldPass(*pdos, FALSE);
  for (INDEX i = 0; i < pdos->Count(); i++) {
    if (pdos->IsShown(i)) pdos->DrawTranslucent(i);
  }
}

SDebugPanelRect renGetDebugPanelRect(FLOAT fTextWidth, FLOAT fTextHeight, FLOAT fDrawPortWidth) {
  // Past the whole multiples of 32: a width of exactly 64 gives 96.
  const FLOAT fWidth = fTextWidth - std::fmod(fTextWidth, 32.0f) + 32.0f;
  SDebugPanelRect dpr;
  // A text 50 x 20 in a draw port 1024 wide gives a width of 50 - 18 + 32 = 64, so left is 1024 -
  // 72 = 952, right 1024 and bottom 28 + 4 = 32.
  dpr.dpr_pixLeft = (PIX)(fDrawPortWidth - (fWidth + 8.0f));
  dpr.dpr_pixTop = 4;
  dpr.dpr_pixRight = dpr.dpr_pixLeft + (PIX)(fWidth + 8.0f);
  dpr.dpr_pixBottom = (PIX)(fTextHeight + 8.0f) + 4;
  return dpr;
}

void renDrawDebugObjectPanel(void) {
  const IDebugObjectSource *pdos = ren_pdosDebugObjects;
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pdos == nullptr || pgd == nullptr) return;
  CString strPanel;
  for (INDEX i = 0; i < pdos->Count(); i++) {
    if (pdos->IsShown(i)) strPanel += pdos->GetPanelLine(i);
  }
  // With no object shown the function leaves before the push below, so no state changes and the
  // pop at the end stays matched.
  if (strPanel.Length() == 0) return;

  gfxPushDrawPort(nullptr, 0);
  pgd->SetBlendType(GFU_BT_TRANSLUCENT);
  pgd->DisableDepthWrite();
  pgd->DisableDepthTest();
  pgd->DisableAlphaTest(FALSE);
  gfxResetViewTransform();
  UseDebugFont(*pdos);

  Vector2f vText(0, 0);
  // Measured after UseDebugFont, because the size depends on the default font that call may have
  // replaced.
  txtMeasureText(vText, strPanel.ConstData(), gfxGetDefaultFont());
  const CDrawPort *pdp = pgd->gd_pdpCurrent;
  const FLOAT fDrawPortWidth = pdp != nullptr ? (FLOAT)pdp->GetFullWidth() : 0.0f;
  const SDebugPanelRect dpr = renGetDebugPanelRect(vText.x, vText.y, fDrawPortWidth);
  gfuDrawFilledRectangle(
    Box2f((FLOAT)dpr.dpr_pixLeft, (FLOAT)dpr.dpr_pixTop, (FLOAT)dpr.dpr_pixRight, (FLOAT)dpr.dpr_pixBottom), 0xC0000000UL);

  FLOAT fY = 4.0f;
  for (INDEX i = 0; i < pdos->Count(); i++) {
    if (!pdos->IsShown(i)) continue;
    const Vector2f vSize = pdos->DrawPanelLine(i, (FLOAT)(dpr.dpr_pixLeft + 4), fY + 4.0f);
    fY = (FLOAT)(PIX)(fY + vSize.y);
  }
  gfxPopViewTransform(0);
}

static void OpaquePass(void *) { renDrawDebugObjectsOpaque(); }
static void TranslucentPass(void *) { renDrawDebugObjectsTranslucent(); }
static void PanelPass(void *) { renDrawDebugObjectPanel(); }

void renAddDebugObjectPasses(void) {
  if (!DebuggingAllowed()) return;
  renAddCallbackRenCmd(RCK_OPAQUE, 0.0f, OpaquePass, nullptr);
  renAddCallbackRenCmd(RCK_TRANSLUCENT, 0.0f, TranslucentPass, nullptr);
  renAddCallbackRenCmd(RCK_DEBUGTEXTPANEL, 0.0f, PanelPass, nullptr);
}
