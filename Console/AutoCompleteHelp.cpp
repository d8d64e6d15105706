/*
 * Places and draws the help text of the choice popup's selected entry. conDrawHelpBox takes top,
 * height and wrapped text from conLayoutHelpBox and draws nothing when that returns FALSE.
 */
#include "Console/AutoCompleteHelp.h"
#include "Console/Completion/CompletionList.h"
#include "Console/InGame/ConsoleChoicePopup.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/Text/TextDrawing.h"
#include "Engine/Rendering/SimpleDrawing.h"

BOOL conLayoutHelpBox(const CConsoleChoicePopup &ccp, FLOAT fX, FLOAT fY, FLOAT fWidth, FLOAT fRowHeight,
                      FLOAT &fTop, FLOAT &fHeight, CString &strText) {
  (void)fX;
  const CRConChoiceItem *prcci = ccp.GetSelected();
  if (prcci == nullptr) return FALSE;
  const CString strHelp = CommandHelp(prcci->rcci_strName);
  if (strHelp.IsEmpty()) return FALSE;
  // The 10 is the 5 pixel inset on both sides; conDrawHelpBox starts the text 5 in.
  txtWrapText(strText, strHelp, nullptr, fWidth - 10);
  const FLOAT fTextHeight = fntGetTextHeight(strText, nullptr);
  // With fY 100, rows 16 high, selection 7 and first visible 4, the top is 100 + 16 * 3 = 148.
  fTop = fY + fRowHeight * (FLOAT)(ccp.ccp_iSelected - ccp.ccp_iFirstVisible);
  fHeight = fTextHeight + 10;
  // Kept inside the current draw port.
  const CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd != nullptr && pgd->gd_pdpCurrent != nullptr) {
    const FLOAT fBottom = (FLOAT)pgd->gd_pdpCurrent->GetFullHeight();
    // Bottom first, top last: a box taller than the port starts at 0 and runs past the lower edge.
    if (fTop + fHeight > fBottom) fTop = fBottom - fHeight;
    if (fTop < 0) fTop = 0;
  }
  return TRUE;
}

void conDrawHelpBox(const CConsoleChoicePopup &ccp, FLOAT fX, FLOAT fY, FLOAT fWidth, FLOAT fRowHeight) {
  FLOAT fTop = 0, fHeight = 0;
  CString strText;
  if (!conLayoutHelpBox(ccp, fX, fY, fWidth, fRowHeight, fTop, fHeight, strText)) return;
  const Box2f box(fX, fTop, fX + fWidth, fTop + fHeight);
  gfuDrawFilledRectangle(box, 0xE6000000UL);
  gfxDrawRectangle(Box3f(box.x0, box.y0, 0, box.x1, box.y1, 0), 0xFFBFBFBFUL, 0xFFFFFFFFUL);
  gfxDrawText3D(strText, Vector3f(fX + 5, fTop + 5, 0), 0xFFBFBFBFUL);
}
