/*
 * Draws one command as a menu row, its name on the left and its bound keys on the right, and hands
 * the row to the binding overlay on a click or OK. Render leads through RenderRow to DrawLabel and
 * DrawBoundKeys, whose texts are built anew at each draw from the set GetBindings picks. The row
 * stores no key names, so a changed binding shows at the next draw. SetCommand has to run first,
 * because the index starts at -1 and Render then draws no text.
 */
#include "Game/Menus/Widgets/Options/InputBindingWidget.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Core/Translation/Translation.h"
#include "Engine/Input/Bindings/InputBindings.h"
#include "Engine/Input/Devices/InputDevices.h"
#include "Engine/Input/Bindings/PlayerCommands.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include "Engine/Rendering/Text/FontInstance.h"
#include "Game/Instance/ProjectInstance.h"
#include "Game/Menus/Framework/Palette/MenuPalette.h"
#include "Game/Profile/PlayerProfile.h"

CInputBindingWidget::CInputBindingWidget() {
  SetFocusable(TRUE);
  // Without a palette the row keeps the class's default font size of 20 and the colours of its
  // base.
  if (const CMenuPalette *pmp = menGetMenuPalette()) {
    wid_fFontSize = pmp->mp_fFontSizeSmall;
    SetColorScheme(pmp->mp_wcsLabels);
  }
}

// The index is a position in the table of the set the flag chooses, so the two are set together.
// Nothing is checked here; the key lookups test the range when they read it.
void CInputBindingWidget::SetCommand(INDEX iCommand, BOOL bSystemControllerBinding) {
  wid_iCommand = iCommand;
  wid_bSystemControllerBinding = bSystemControllerBinding;
}

void CInputBindingWidget::Render(CDrawPort *pdp) {
  CWidget::Render(pdp);
  // RenderRow makes neither of these tests, so a direct call still draws a row that is in edit
  // mode.
  if (wid_iCommand != -1 && !wid_bEditMode) RenderRow(pdp);
}

void CInputBindingWidget::OnMouseEvent(INDEX iEvent, const Vector2f &vPoint) {
  (void)vPoint;
  if (iEvent != WME_LMOUSE_DOWN) return;
  // The event comes on the press, so the button is still down when the overlay opens and has to be
  // named as the control to ignore.
  menEditInputBinding(this, inpFindControl(inpFindDevice(INP_KEYBOARD_MOUSE), "Mouse Button 1"));
}

BOOL CInputBindingWidget::OnCommandPressed(INDEX iCommand, ULONG ulFlag) {
  (void)ulFlag;
  if (iCommand != MC_OK) return FALSE;
  menEditInputBinding(this, inpFindControl(inpFindDevice(INP_KEYBOARD_MOUSE), "Enter"));
  return TRUE;
}

// With no key text cached there is nothing to refresh here; the event just informs listeners.
void CInputBindingWidget::OnCommandModified(void) { CWidget::FireEvent(this, "OnCommandModified"); }

void CInputBindingWidget::RenderRow(CDrawPort *pdp) {
  CDrawPortScope dps;
  gfxBeginDrawingToDrawPort(dps, pdp, GFX_DRAW_2D);
  const COLOR col = GetCurrentColor();
  const Vector2l vBox = widPixelBoxSize(wid_boxAbsolute);
  // Just the size is needed: the texts are placed relative to the row's own draw port, which
  // starts at 0, 0.
  const Vector2f vBoxSize((FLOAT)vBox.x, (FLOAT)vBox.y);
  // Without a font the texts draw nothing, but the row still goes through
  // its parts.
  CFontInstance *pfi = menFindFontInstance(wid_idFontTemplate);
  // The scope makes this the default font for both halves, so it must outlive the two draw calls.
  // Size 20 at a menu scale of 1.5 gives 30 pixels.
  CMenuFontScope mfs(pfi, wid_fFontSize * widGetMenuScale(GetMenuScreen()));
  DrawLabel(vBoxSize, col);
  DrawBoundKeys(vBoxSize, pfi, col);
}

void CInputBindingWidget::DrawLabel(const Vector2f &vBoxSize, COLOR col) {
  // In a row 800 pixels wide with the default 0.5, the label is aligned within 0 to 400.
  txtPrintTextInBox(Vector2f(0, 0), Vector2f(vBoxSize.x * wid_fSeparatorStart, vBoxSize.y), wid_taLabelAlignH,
                    wid_taLabelAlignV, col, GetLabelText());
}

// A null result is a normal state that callers must test: the label then becomes empty, while the
// key column outside edit mode reads "None".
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
  // The colon is added after translation, so translated names must not bring their own.
  strLabel += ":";
  return strLabel;
}

CString CInputBindingWidget::JoinBoundKeys(void) {
  CInputBindings *pib = GetBindings();
  const CInputCommandDescTable *picdt = pib != nullptr ? pib->GetTable() : nullptr;
  // The lower bound also catches the unset index of -1.
  if (picdt == nullptr || wid_iCommand < 0 || wid_iCommand >= picdt->ib_aicdCommandDescs.Count()) return CString();
  const INDEX iDevice = inpFindDevice(INP_KEYBOARD_MOUSE);
  if (inpGetDevice(iDevice) == nullptr) return CString();
  CStaticStackArray<ULONG> aulControls;
  // Bindings are looked up by the command's identifier, not by its position, so the table entry
  // translates one into the other.
  pib->GetBoundControls(aulControls, picdt->ib_aicdCommandDescs[wid_iCommand].icd_idCommand, iDevice);
  const CString strOr = CString::PrintF(" %1 ", strTranslate("RORUCustomizeKeysItem.OR=or"));
  CString strKeys;
  for (INDEX i = 0; i < aulControls.Count(); i++) {
    if (i > 0) strKeys += strOr;
    // The low 16 bits serve as the control's index on the device and the rest is masked off:
    // 0x00020005 would look up control 5.
    strKeys += inpGetControlDisplayName(iDevice, (INDEX)(aulControls[i] & 0xFFFF));
  }
  return strKeys;
}

CString CInputBindingWidget::GetKeyColumnText(void) {
  const CString strKeys = JoinBoundKeys();
  if (!wid_bEditMode) return strKeys.IsEmpty() ? CString(strTranslate("RORUMenu.None=None")) : strKeys;
  // The count of keys decides whether the wait adds one or starts anew.
  INDEX ctKeys = 0;
  // The joined text cannot tell how many keys it holds, so they are counted again from the
  // bindings.
  if (CInputBindings *pib = GetBindings()) {
    const CInputCommandDescTable *picdt = pib->GetTable();
    if (picdt != nullptr && wid_iCommand >= 0 && wid_iCommand < picdt->ib_aicdCommandDescs.Count()) {
      CStaticStackArray<ULONG> aulControls;
      pib->GetBoundControls(aulControls, picdt->ib_aicdCommandDescs[wid_iCommand].icd_idCommand,
                            inpFindDevice(INP_KEYBOARD_MOUSE));
      ctKeys = aulControls.Count();
    }
  }
  // With a limit of 2, a command bound to A shows "A or ?", while one with no key or already two
  // shows "?" alone.
  if (ctKeys > 0 && ctKeys < MEN_MAX_KEYS_PER_COMMAND) {
    return CString::PrintF("%1 %2 ?", strKeys, strTranslate("RORUCustomizeKeysItem.OR=or"));
  }
  return "?";
}

void CInputBindingWidget::DrawBoundKeys(const Vector2f &vBoxSize, CFontInstance *pfi, COLOR col) {
  (void)pfi;  // already the default font
  const CMenuPalette *pmp = menGetMenuPalette();
  const COLOR colKeys = pmp != nullptr ? pmp->mp_colCommandBindings : col;
  // At 800 pixels and the default 0.55 the keys get 440 to 800, which leaves a 40 pixel gap after
  // the label.
  const FLOAT fLeft = vBoxSize.x * wid_fSeparatorEnd;
  txtPrintTextInBox(Vector2f(fLeft, 0), Vector2f(vBoxSize.x - fLeft, vBoxSize.y), wid_taKeysAlignH, wid_taKeysAlignV,
                    colKeys, GetKeyColumnText());
}

void prjGetSystemCommandControls(IDENT idCommand, INDEX iDevice, CStaticStackArray<ULONG> &aulControls) {
  CProjectInstance *ppi = prjGetProjectInstance();
  // The array is left as it came on this path, so a caller that reuses one must clear it
  // beforehand.
  if (ppi == nullptr || ppi->pi_pibSystemBindings == nullptr) return;
  ppi->pi_pibSystemBindings->GetBoundControls(aulControls, idCommand, iDevice);
}

CDataType *CInputBindingWidget::mdGetDataType(void) const { return mdTypeOf<CInputBindingWidget>(); }

namespace {
// Types are spelled as text, so changing a field's C++ type means changing its string here too.
constexpr SDeclMember _admInputBinding[] = {
  MD_MEMBER(CInputBindingWidget, wid_iCommand, "INDEX"),
  MD_MEMBER(CInputBindingWidget, wid_fSeparatorStart, "FLOAT"),
  MD_MEMBER(CInputBindingWidget, wid_fSeparatorEnd, "FLOAT"),
  MD_MEMBER(CInputBindingWidget, wid_idFontTemplate, "IDENT"),
  MD_MEMBER(CInputBindingWidget, wid_fFontSize, "FLOAT"),
  MD_MEMBER(CInputBindingWidget, wid_bEditMode, "BOOL"),
  MD_MEMBER(CInputBindingWidget, wid_bSystemControllerBinding, "BOOL"),
  MD_MEMBER(CInputBindingWidget, wid_taLabelAlignH, "ETextAlignHorizontal"),
  MD_MEMBER(CInputBindingWidget, wid_taLabelAlignV, "ETextAlignVertical"),
  MD_MEMBER(CInputBindingWidget, wid_taKeysAlignH, "ETextAlignHorizontal"),
  MD_MEMBER(CInputBindingWidget, wid_taKeysAlignV, "ETextAlignVertical"),
};
constexpr SDeclRecord _adrInputBinding[] = {
  mdStruct<CInputBindingWidget>("CInputBindingWidget").Base("CWidget").Members(_admInputBinding),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Menus/Widgets/Options/InputBindingWidget", _adrInputBinding);
