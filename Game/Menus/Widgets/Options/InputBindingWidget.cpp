#include "Game/Menus/Widgets/Options/InputBindingWidget.h"
#include "Engine/Core/Translation/Translation.h"
#include "Engine/Input/Bindings/InputBindings.h"
#include "Engine/Input/Devices/InputDevices.h"
#include "Engine/Input/Bindings/PlayerCommands.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include "Engine/Rendering/Text/FontInstance.h"
#include "Engine/Rendering/Text/TextDrawing.h"
#include "Game/Instance/ProjectInstance.h"
#include "Game/Profile/PlayerProfile.h"

void CInputBindingWidget::Render(CDrawPort *pdp) {
  CWidget::Render(pdp);
  if (wid_iCommand != -1 && !wid_bEditMode) RenderRow(pdp);
}

void CInputBindingWidget::RenderRow(CDrawPort *pdp) {
  CDrawPortScope dps;
  gfxBeginDrawingToDrawPort(dps, pdp, GFX_DRAW_2D);
  const COLOR col = GetCurrentColor();
  const Vector2l vBox = widPixelBoxSize(wid_boxAbsolute);
  const Vector2f vBoxSize((FLOAT)vBox.x, (FLOAT)vBox.y);
  // Without a font the texts draw nothing, but the row still goes through
  // its parts.
  CFontInstance *pfi = menFindFontInstance(wid_idFontTemplate);
  CMenuFontScope mfs(pfi, wid_fFontSize * widGetMenuScale(GetMenuScreen()));
  DrawLabel(vBoxSize, col);
  DrawBoundKeys(vBoxSize, pfi, col);
}

void CInputBindingWidget::DrawLabel(const Vector2f &vBoxSize, COLOR col) {
  txtPrintTextInBox(Vector2f(0, 0), Vector2f(vBoxSize.x * wid_fSeparatorStart, vBoxSize.y), GFU_TEXTALIGN_RIGHT,
                    GFU_TEXTALIGN_MIDDLE, col, GetLabelText());
}

CInputBindings *CInputBindingWidget::GetBindings(void) {
  if (wid_bSystemControllerBinding) {
    CProjectInstance *ppi = prjGetProjectInstance();
    return ppi != nullptr ? ppi->pi_pibSystemBindings : nullptr;
  }
  CPlayerProfile *ppp = prjGetPlayerProfile();
  return ppp != nullptr ? ppp->po_poOptions.po_pibBindings : nullptr;
}

CString CInputBindingWidget::GetLabelText(void) {
  CInputBindings *pib = GetBindings();
  if (pib == nullptr) return "";
  CString strLabel = strTranslate(pib->GetCommandName(wid_iCommand));
  strLabel += ":";
  return strLabel;
}

void CInputBindingWidget::DrawBoundKeys(const Vector2f &vBoxSize, CFontInstance *pfi, COLOR col) {
  (void)pfi;  // already the default font
  CInputBindings *pib = GetBindings();
  const CInputCommandDescTable *picdt = pib != nullptr ? pib->GetTable() : nullptr;
  if (picdt == nullptr || wid_iCommand < 0 || wid_iCommand >= picdt->ib_aicdCommandDescs.Count()) return;
  const INDEX iDevice = inpFindDevice(INP_KEYBOARD_MOUSE);
  CInputDevice *pid = inpGetDevice(iDevice);
  if (pid == nullptr) return;
  CStaticStackArray<ULONG> aulControls;
  pib->GetBoundControls(aulControls, picdt->ib_aicdCommandDescs[wid_iCommand].icd_idCommand, iDevice);
  CString strKeys;
  for (INDEX i = 0; i < aulControls.Count(); i++) {
    if (i > 0) strKeys += ", ";
    strKeys += pid->GetControlDisplayName((INDEX)(aulControls[i] & 0xFFFF));
  }
  const FLOAT fLeft = vBoxSize.x * wid_fSeparatorEnd;
  txtPrintTextInBox(Vector2f(fLeft, 0), Vector2f(vBoxSize.x - fLeft, vBoxSize.y), GFU_TEXTALIGN_LEFT,
                    GFU_TEXTALIGN_MIDDLE, col, strKeys);
}

void prjGetSystemCommandControls(IDENT idCommand, INDEX iDevice, CStaticStackArray<ULONG> &aulControls) {
  CProjectInstance *ppi = prjGetProjectInstance();
  if (ppi == nullptr || ppi->pi_pibSystemBindings == nullptr) return;
  ppi->pi_pibSystemBindings->GetBoundControls(aulControls, idCommand, iDevice);
}
