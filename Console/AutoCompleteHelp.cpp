#include "Console/AutoCompleteHelp.h"
#include "Console/RConCommandHandlers.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/Text/TextDrawing.h"
#include "Engine/Rendering/SimpleDrawing.h"

SAutoCompleteList con_aclAutoComplete;

BOOL conLayoutAutoCompleteHelp(const SAutoCompleteList &acl, FLOAT fX, FLOAT fY, FLOAT fWidth, FLOAT &fTop,
                               FLOAT &fHeight, CString &strText) {
  (void)fX;
  if (!acl.acl_bShown || acl.acl_iSelected < 0 || acl.acl_iSelected >= (INDEX)acl.acl_astrEntries.size()) return FALSE;
  const CString strHelp = cvarBuildHelpText(acl.acl_astrEntries[(size_t)acl.acl_iSelected]);
  if (strHelp.IsEmpty()) return FALSE;
  txtWrapText(strText, strHelp, nullptr, fWidth - 10);
  const FLOAT fTextHeight = fntGetTextHeight(strText, nullptr);
  fTop = fY + acl.acl_fRowHeight * acl.acl_iSelected - acl.acl_fScrollOffset;
  fHeight = fTextHeight + 10;
  // Kept inside the current draw port.
  const CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd != nullptr && pgd->gd_pdpCurrent != nullptr) {
    const FLOAT fBottom = (FLOAT)pgd->gd_pdpCurrent->GetFullHeight();
    if (fTop + fHeight > fBottom) fTop -= fTop + fHeight - fBottom;
  }
  return TRUE;
}

void conDrawAutoCompleteHelp(FLOAT fX, FLOAT fY, FLOAT fWidth) {
  FLOAT fTop = 0, fHeight = 0;
  CString strText;
  if (!conLayoutAutoCompleteHelp(con_aclAutoComplete, fX, fY, fWidth, fTop, fHeight, strText)) return;
  const Box2f box(fX, fTop, fX + fWidth, fTop + fHeight);
  gfuDrawFilledRectangle(box, 0xE6000000UL);
  gfxDrawRectangle(Box3f(box.x0, box.y0, 0, box.x1, box.y1, 0), 0xFFBFBFBFUL, 0xFFFFFFFFUL);
  gfxDrawText3D(strText, Vector3f(fX + 5, fTop + 5, 0), 0xFFBFBFBFUL);
}
