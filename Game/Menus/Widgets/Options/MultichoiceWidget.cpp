// The multi-choice row: its choices, its steps, its value button, its
// popup, and the fitted caption that the slider and the check box share.
#include "Game/Menus/Widgets/Options/MultichoiceWidget.h"
#include "Game/Menus/Widgets/Text/ButtonWidget.h"
#include "Game/Menus/Screens/Dialogs/MultichoiceMenu.h"
#include "Game/Menus/Widgets/Lists/ListWidget.h"
#include "Game/Menus/Framework/HolderWidget.h"
#include "Game/Menus/Framework/MenuSounds.h"
#include "Game/Menus/Framework/ScreenStack.h"
#include "Game/Menus/Framework/Input/MenuFocus.h"
#include "Game/Menus/Framework/Palette/MenuPalette.h"
#include "Game/Menus/Framework/Services/WidgetText.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Core/Translation/Translation.h"
#include "Engine/Graphics/Texture/ImageMatrix.h"
#include "Engine/Input/Bindings/SystemCommands.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include "Engine/Rendering/Text/FontInstance.h"
#include "Engine/Rendering/Text/TextDrawing.h"
#include "Engine/Rendering/Text/TextLayout.h"
#include <algorithm>
#include <cmath>

// ---- the caption of option rows

FLOAT widGetOptionFontSize(void) {
  // Callers get the size as it is now; a widget that stored it, as the constructor below does,
  // does not follow a later palette change.
  const CMenuPalette *pmp = menGetMenuPalette();
  return pmp != nullptr ? pmp->mp_fFontSizeLarge : 40.0f;
}

SOptionCaption widFitOptionCaption(const CMenuText &mtxt, const char *strText, const Box2f &boxArea,
                                   FLOAT fFontPixels) {
  SOptionCaption oc;
  const FLOAT fAreaW = boxArea.x1 - boxArea.x0;
  const FLOAT fAreaH = boxArea.y1 - boxArea.y0;
  // The negated comparisons also turn away NaN sizes, which a plain "<= 0" test would let through.
  // The returned caption has size 0, which the drawing function takes as nothing to draw.
  if (strText == nullptr || strText[0] == 0 || !(fAreaW > 0.0f) || !(fAreaH > 0.0f)) return oc;
  CFontInstance *pfi = menFindFontInstance(mtxt.mtxt_idFontTemplate);
  // The height caps the starting size: a 40 pixel font in a box 30 pixels high starts at 30 and
  // shrinks from there for the width.
  oc.oc_fSize = menFitCaptionSize(pfi, fAreaW, std::min(fFontPixels, fAreaH), strText);
  if (!(oc.oc_fSize > 0.0f)) return SOptionCaption();
  {
    // The width has to be measured with the fitted size active, or it would not match the text as
    // drawn.
    CMenuFontScope mfs(pfi, oc.oc_fSize);
    oc.oc_fWidth = fntGetTextWidth(strText, pfi);
  }
  // For a box from 100 to 500 and a text 120 wide, the left edge is 380 for right, 240 for centre
  // and 100 for left alignment.
  switch (mtxt.mtxt_taTextAlignH) {
    case GFU_TEXTALIGN_RIGHT: oc.oc_fLeft = boxArea.x1 - oc.oc_fWidth; break;
    case GFU_TEXTALIGN_CENTER: oc.oc_fLeft = boxArea.x0 + (fAreaW - oc.oc_fWidth) * 0.5f; break;
    default: oc.oc_fLeft = boxArea.x0; break;
  }
  return oc;
}

void widDrawOptionCaption(const CMenuText &mtxt, const char *strText, const Box2f &boxArea, FLOAT fFontPixels,
                          COLOR col) {
  const SOptionCaption oc = widFitOptionCaption(mtxt, strText, boxArea, fFontPixels);
  if (oc.oc_fSize <= 0.0f) return;
  // The fit is used just for its size here; the text printer does the aligning in the full box, so
  // oc_fLeft is not needed.
  CMenuFontScope mfs(menFindFontInstance(mtxt.mtxt_idFontTemplate), oc.oc_fSize);
  txtPrintTextInBox(Vector2f(boxArea.x0, boxArea.y0), Vector2f(boxArea.x1 - boxArea.x0, boxArea.y1 - boxArea.y0),
                    mtxt.mtxt_taTextAlignH, mtxt.mtxt_taTextAlignV, col, strText);
}

// ---- choices

CMultichoiceWidget::CMultichoiceWidget() {
  SetFocusable(TRUE);
  wid_fFontSize = widGetOptionFontSize();
  // The array grows 16 items at a time, so filling a short list does not reallocate for each
  // choice.
  wid_amiItems.SetAllocationStep(16);
  // A row's caption sits in the middle of its height.
  wid_mtxtWidgetText.SetAlignment(GFU_TEXTALIGN_LEFT, GFU_TEXTALIGN_MIDDLE);
}

// This decides between the two sources of choices. While it returns a collection, the own items
// and wid_iSelectedItem are ignored by the count, text, image and current-choice lookups; a link
// without options falls back to them, and selecting then writes nothing to the variable.
CWidgetCvarOptionCollection *CMultichoiceWidget::GetCvarOptions(void) const {
  return wid_pwclCvarLink != nullptr ? wid_pwclCvarLink->wcl_pwcocOptions : nullptr;
}

INDEX CMultichoiceWidget::GetChoiceCount(void) const {
  const CWidgetCvarOptionCollection *pwcoc = GetCvarOptions();
  // A linked collection that is empty gives 0 even when the widget has items of its own.
  return pwcoc != nullptr ? pwcoc->wcoc_awcoItems.Count() : wid_amiItems.Count();
}

INDEX CMultichoiceWidget::GetCurrentChoice(void) const {
  const CWidgetCvarOptionCollection *pwcoc = GetCvarOptions();
  // The index is derived from the variable's value at each call, so a change made elsewhere is
  // picked up without telling the widget.
  if (pwcoc != nullptr) return pwcoc->FindOption(wid_pwclCvarLink->GetValue());
  return wid_iSelectedItem;
}

CString CMultichoiceWidget::GetChoiceText(INDEX iChoice) const {
  // The bound comes from the same source that is read below, so the index fits whichever array is
  // in use.
  if (iChoice < 0 || iChoice >= GetChoiceCount()) return CString();
  const CWidgetCvarOptionCollection *pwcoc = GetCvarOptions();
  return pwcoc != nullptr ? pwcoc->GetOptionName(iChoice) : wid_amiItems[iChoice].mci_strText;
}

// Adding does not select: the index stays at -1 until SetSelectedItem or a step changes it. The
// new item has no image.
void CMultichoiceWidget::AddItem(const char *strDisplay, const char *strValue) {
  CMultichoiceItem &mci = wid_amiItems.Push();
  mci.mci_strText = strNonNull(strDisplay);
  mci.mci_strValue = strNonNull(strValue);
}

void CMultichoiceWidget::ClearItems(void) {
  wid_amiItems.Clear();
  // A kept index would point at whatever item is added in that place next. No event is fired for
  // the reset.
  wid_iSelectedItem = -1;
}

// Reads the own items even while a linked variable supplies the choices, so the index must be one
// into wid_amiItems.
CString CMultichoiceWidget::GetItemValue(INDEX iItem) const {
  if (CODEGUARD_CHECK(iItem < 0 || iItem >= wid_amiItems.Count())) return CString();
  return wid_amiItems[iItem].mci_strValue;
}

CTexture *CMultichoiceWidget::GetChoiceImage(INDEX iChoice) const {
  if (iChoice < 0 || iChoice >= GetChoiceCount()) return nullptr;
  CWidgetCvarOptionCollection *pwcoc = GetCvarOptions();
  // For an own item this is a plain pointer to a texture the item holds, so a caller that keeps it
  // past the item's life needs its own reference.
  return pwcoc != nullptr ? pwcoc->GetOptionImage(iChoice) : wid_amiItems[iChoice].mci_ptxImage.Get();
}

// A text as shown: translated when it is a translation string.
static CString MultichoiceShownText(const CString &str) {
  return menIsTranslationString(str) ? CString(strTranslate(str)) : str;
}

CString CMultichoiceWidget::GetValueText(void) const { return GetValueTextOf(GetCurrentChoice()); }

CString CMultichoiceWidget::GetValueTextOf(INDEX iChoice) const {
  const BOOL bValid = iChoice >= 0 && iChoice < GetChoiceCount();
  // Translation comes before the parentheses, so they enclose the shown text: a choice "Hard"
  // becomes "(Hard)". An index of -1 takes the invalid-item text through the same path.
  const CString strText = MultichoiceShownText(bValid ? GetChoiceText(iChoice) : wid_strInvalidItem);
  return wid_bParenthesized ? CString::PrintF("(%1)", strText) : strText;
}

void CMultichoiceWidget::StepChoice(INDEX iDirection) {
  const INDEX ctChoices = GetChoiceCount();
  // Nothing to step to: no event, no sound.
  if (ctChoices <= 0) return;
  INDEX iChoice = GetCurrentChoice();
  // A value that is none of the choices (or an index past them) starts over
  // at the first.
  if (iChoice < 0 || iChoice >= ctChoices) {
    // The direction is ignored here, so a step left from an unknown value also lands on choice 0.
    iChoice = 0;
  } else {
    iChoice += iDirection;
    // One correction is enough because steps are -1 or +1. With three choices, 2 + 1 = 3 wraps to
    // 0 and 0 - 1 = -1 wraps to 2. A single choice wraps to itself and is still selected again,
    // with its event and sound.
    if (iChoice < 0) iChoice += ctChoices;
    if (iChoice >= ctChoices) iChoice -= ctChoices;
  }
  SelectChoice(iChoice);
}

void CMultichoiceWidget::SetSelectedItem(INDEX iItem, BOOL bSilent) {
  // The index is stored unchecked and before the silent exit. With linked options a silent call
  // therefore does not change what GetCurrentChoice reports, since that follows the variable.
  wid_iSelectedItem = iItem;
  if (bSilent) return;
  const CWidgetCvarOptionCollection *pwcoc = GetCvarOptions();
  if (pwcoc != nullptr) {
    CString strValue;
    if (!CODEGUARD_CHECK(iItem < 0 || iItem >= pwcoc->wcoc_awcoItems.Count())) {
      strValue = pwcoc->wcoc_awcoItems[iItem].wco_strValue;
    }
    // The variable is written before the event, so an "OnChange" handler that reads it already
    // sees the new value.
    wid_pwclCvarLink->SetValue(strValue);
  }
  CWidget::FireEvent(this, "OnChange");
}

void CMultichoiceWidget::SelectChoice(INDEX iChoice) {
  // Checked before anything is stored, so a bad index leaves the selection, the variable and the
  // listeners untouched.
  if (CODEGUARD_CHECK(iChoice < 0 || iChoice >= GetChoiceCount())) return;
  SetSelectedItem(iChoice, FALSE);
  menPlayCommandSound(MC_OK);
}

// ---- input

void CMultichoiceWidget::OnMouseEvent(INDEX iEvent, const Vector2f &vPoint) {
  (void)vPoint;
  if (iEvent == WME_LMOUSE_DOWN) OpenPopup();
}

BOOL CMultichoiceWidget::OnCommandPressed(INDEX iCommand, ULONG ulFlag) {
  (void)ulFlag;
  // The three commands count as handled even when they had no effect, such as a step without
  // choices or OK on a grayed row.
  switch (iCommand) {
    case MC_OK: OpenPopup(); return TRUE;
    case MC_LEFT: StepChoice(-1); return TRUE;
    case MC_RIGHT: StepChoice(+1); return TRUE;
    default: return FALSE;
  }
}

// ---- the popup

CMSMultichoiceMenu *CMultichoiceWidget::GetOpenPopup(void) const {
  CMenuScreen *pms = wid_pmsPopup.Get();
  // The handle may still lead to a screen that has left the stack, so membership is tested as
  // well. The cast then gives null for a screen of another class.
  if (pms == nullptr || !menGetScreenStack().Contains(pms)) return nullptr;
  return dynamic_cast<CMSMultichoiceMenu *>(pms);
}

void CMultichoiceWidget::OpenPopup(void) {
  // Without choices the list is empty and the next command closes it.
  if (!IsEnabled()) return;
  menPlayCommandSound(MC_OK);
  wid_pmsPopup = menOpenMultichoiceMenu(this);
}

void CMultichoiceWidget::FillPopupList(CMSMultichoiceMenu *pmcm) {
  // The popup does the work, reading the choices back from this widget.
  if (!CODEGUARD_CHECK(pmcm == nullptr)) pmcm->FillFrom(this);
}

// ---- the value button, layout and drawing

void CMultichoiceWidget::OnPostCreate(void) {
  // Lets the call be repeated without making a second button.
  if (wid_pbwChoice != nullptr) return;
  CButtonWidget *pbw = new CButtonWidget;
  // The focus stays on the row, whose OnCommandPressed handles OK, left and right; a focusable
  // button could take it away.
  pbw->SetFocusable(FALSE);
  pbw->wid_mtxtWidgetText.mtxt_idFontTemplate = wid_mtxtWidgetText.mtxt_idFontTemplate;
  pbw->SetFontSize(wid_fFontSize);
  const CMenuPalette *pmp = menGetMenuPalette();
  if (pmp != nullptr) pbw->SetColorScheme(pmp->mp_wcsListItems);
  // The button belongs to the row as its child from here on; wid_pbwChoice is a plain pointer for
  // access and must not be deleted separately.
  pbw->SetParent(this);
  wid_pbwChoice = pbw;
}

// Copies the row's font, enabled state, text and image to the button at each layout, so changing
// the choice needs no direct call to the button.
void CMultichoiceWidget::Layout(void) {
  CButtonWidget *pbw = wid_pbwChoice;
  if (pbw != nullptr) {
    // A list sets its rows' font size after the button was made.
    pbw->wid_mtxtWidgetText.mtxt_idFontTemplate = wid_mtxtWidgetText.mtxt_idFontTemplate;
    pbw->SetFontSize(wid_fFontSize);
    if (IsEnabled()) pbw->Ungray();
    else pbw->Gray();
    // The variable is read once: a missing one says so at each read.
    const INDEX iChoice = GetCurrentChoice();
    pbw->wid_mtxtWidgetText.SetStoredText(GetValueTextOf(iChoice));
    CTexture *ptx = GetChoiceImage(iChoice);
    const CImageMatrix *pimWas = pbw->wid_pimImage.Get();
    if (ptx == nullptr) {
      pbw->wid_pimImage = nullptr;
    } else if (pimWas == nullptr || pimWas->wim_ptexTexture.Get() != ptx) {
      pbw->wid_pimImage = new (mdTypeOf<CImageMatrix>()) CImageMatrix(ptx);
    }
    // The value area: from the separator to the right edge, full height
    // (offsets from the near edges in logical units).
    const Box2f boxOwn = CWidget::GetLogicalBox(this);
    // A width that is not finite counts as 0 and a separator that is not finite as one half, so
    // neither can spoil the button's box.
    const FLOAT fWidth = std::isfinite(boxOwn.x1 - boxOwn.x0) ? std::clamp(boxOwn.x1 - boxOwn.x0, 0.0f, 1e5f) : 0.0f;
    const FLOAT fSeparator = std::isfinite(wid_fSeparatorEnd) ? std::clamp(wid_fSeparatorEnd, 0.0f, 1.0f) : 0.5f;
    // Just the left edge varies. A row 600 wide with a separator of 0.5 adds 1000 * 600 * 0.5 =
    // 300000 to the base value, giving 1300000.
    pbw->SetRelativeBox(Box2f(1000000.0f + 1000.0f * fWidth * fSeparator, 1000000.0f, 1000000.0f,
                              1000000.0f));
  }
  // The base layout comes last, so that it runs with the button's new box and contents in place.
  CWidget::Layout();
}

void widDrawImageInBox(CDrawPort *pdp, const Box2l &box, CImageMatrix *pim, COLOR col) {
  if (pdp == nullptr || pim == nullptr || box.x1 <= box.x0 || box.y1 <= box.y0) return;
  CDrawPort dpSub;
  // The sub draw port covers just the box, so the matrix can fill its whole port without knowing
  // the position.
  pdp->GetSubDrawPort(dpSub, box);
  pim->RenderToDrawPort(&dpSub, col);
}

// The value area joined to the popup's list: filled and outlined over both,
// drawn past the row's own box.
static void DrawMultichoicePopupJoin(CDrawPort *pdp, const CMultichoiceWidget &mcw, const CMSMultichoiceMenu &mcm) {
  const CWidget *pwidList = mcm.GetListHolder();
  if (pwidList == nullptr || mcw.wid_pbwChoice == nullptr) return;
  const Box2l boxOwn = widGetScreenBox(&mcw);
  const Box2l boxList = widGetScreenBox(pwidList);
  const Box2l &boxValue = mcw.wid_pbwChoice->wid_boxAbsolute;
  // The button's box is relative to the row, the list's is in screen pixels, so the row's origin
  // is subtracted before the union. With the row at 100, 200, a list from 400, 240 to 700, 500
  // becomes 300, 40 to 600, 300; joined with a value box from 300, 0 to 600, 40 it gives 300, 0 to
  // 600, 300.
  Box2l boxJoin(std::min(boxValue.x0, boxList.x0 - boxOwn.x0), std::min(boxValue.y0, boxList.y0 - boxOwn.y0),
                std::max(boxValue.x1, boxList.x1 - boxOwn.x0), std::max(boxValue.y1, boxList.y1 - boxOwn.y0));
  if (boxJoin.x1 <= boxJoin.x0 || boxJoin.y1 <= boxJoin.y0) return;
  // Drawn in the whole canvas, not clipped to the row.
  const CDrawPort *pdpWhole = pdp->dp_pcvCanvas != nullptr && pdp->dp_pcvCanvas->cv_pdpDrawPort != nullptr
                                ? pdp->dp_pcvCanvas->cv_pdpDrawPort
                                : pdp;
  // The join is relative to the row's port, so the distance between the two ports' origins is
  // added. With the row's port at 100 and the whole canvas at 0, a left edge of 300 becomes 400.
  const SLONG slDX = pdp->dp_slFullLeft - pdpWhole->dp_slFullLeft;
  const SLONG slDY = pdp->dp_slFullTop - pdpWhole->dp_slFullTop;
  CDrawPort dpJoin;
  pdpWhole->GetSubDrawPort(dpJoin, Box2l(boxJoin.x0 + slDX, boxJoin.y0 + slDY, boxJoin.x1 + slDX, boxJoin.y1 + slDY));
  menDrawMultichoiceBox(&dpJoin);
}

void CMultichoiceWidget::Render(CDrawPort *pdp) {
  CWidget::Render(pdp);
  if (pdp == nullptr) return;
  const Vector2l vBox = widPixelBoxSize(wid_boxAbsolute);
  {
    // The block ends this drawing scope before the popup join is drawn through a port of its own.
    CDrawPortScope dps;
    gfxBeginDrawingToDrawPort(dps, pdp, GFX_DRAW_2D);
    const FLOAT fScale = widGetMenuScale(GetMenuScreen());
    // Only the caption is printed here, since the value is the child button's text. The font size
    // is scaled to pixels first, because the fitting compares it with the box height in pixels.
    widDrawOptionCaption(wid_mtxtWidgetText, wid_mtxtWidgetText.GetDisplayText(),
                         Box2f(0, 0, (FLOAT)vBox.x * wid_fSeparatorStart, (FLOAT)vBox.y), wid_fFontSize * fScale,
                         GetCurrentColor());
  }
  const CMSMultichoiceMenu *pmcm = GetOpenPopup();
  if (pmcm == nullptr) {
    // Repeated at each render without a popup, so the button returns to being unfocusable whatever
    // was set while one was open.
    if (wid_pbwChoice != nullptr) wid_pbwChoice->SetFocusable(FALSE);
    return;
  }
  DrawMultichoicePopupJoin(pdp, *this, *pmcm);
}

// ---- reflection

CDataType *CMultichoiceWidget::mdGetDataType(void) const { return mdTypeOf<CMultichoiceWidget>(); }

namespace {
constexpr SDeclMember _admMultichoiceItem[] = {
  MD_MEMBER(CMultichoiceItem, mci_strText, "CString"),
  MD_MEMBER(CMultichoiceItem, mci_ptxImage, mdByIndex(0)),
  MD_MEMBER(CMultichoiceItem, mci_strValue, "CString"),
};
// A field whose type is not a plain name refers to a type record by number, so mdByIndex(1) for
// the items must match the array type numbered 1 in the table below.
constexpr SDeclMember _admMultichoiceWidget[] = {
  MD_MEMBER(CMultichoiceWidget, wid_mtxtWidgetText, "CMenuText"),
  MD_MEMBER(CMultichoiceWidget, wid_strInvalidItem, "CString"),
  MD_MEMBER(CMultichoiceWidget, wid_fSeparatorStart, "FLOAT"),
  MD_MEMBER(CMultichoiceWidget, wid_fSeparatorEnd, "FLOAT"),
  MD_MEMBER(CMultichoiceWidget, wid_iSelectedItem, "INDEX"),
  MD_MEMBER(CMultichoiceWidget, wid_amiItems, mdByIndex(1)),
  MD_MEMBER(CMultichoiceWidget, wid_fFontSize, "FLOAT"),
  MD_MEMBER(CMultichoiceWidget, wid_fDropdownTextMargin, "FLOAT"),
  MD_MEMBER(CMultichoiceWidget, wid_pmsPopup, mdByIndex(2)),
  MD_MEMBER(CMultichoiceWidget, wid_pbwChoice, mdByIndex(3)),
  MD_MEMBER(CMultichoiceWidget, wid_fPopupItemHeight, "FLOAT"),
};
// The numbers 0 to 3 are what the mdByIndex entries above refer to; renumbering a record means
// changing its users as well.
constexpr SDeclRecord _adrMultichoiceWidget[] = {
  mdSmartPointerType(0, "Ptr<CTexture>", "CTexture"),
  mdStaticStackArrayType(1, "CStaticStackArray<CMultichoiceItem>", "CMultichoiceItem"),
  mdHandleType(2, "Handle<CMenuScreen>", "CMenuScreen"),
  mdPointerType(3, "CButtonWidget*", "CButtonWidget"),
  mdStruct<CMultichoiceItem>("CMultichoiceItem").Members(_admMultichoiceItem),
  mdStruct<CMultichoiceWidget>("CMultichoiceWidget").Base("CWidget").Members(_admMultichoiceWidget),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Menus/Widgets/MultichoiceWidget", _adrMultichoiceWidget);
