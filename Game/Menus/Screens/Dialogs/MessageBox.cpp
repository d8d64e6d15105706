/*
 * Shows a message over a row of buttons on a dimmed screen and reports which button was pressed.
 * The opener packs its arguments into a parameter holder, and BuildWidgets unpacks them on the new
 * screen and sets up the buttons for the box type. LayoutRoot then recomposes the text from
 * ms_strMessage on each pass, which is also where the countdown runs and an expired box presses
 * its own button. AnswerWith fills the attached record, closes the screen and calls the native
 * callback, in that order. The label, wrapping and band helpers are free functions that do not
 * depend on the box class.
 */
#include "Game/Menus/Screens/Dialogs/MessageBox.h"
#include "Game/Menus/Framework/Frame/AuxButtonHolder.h"
#include "Game/Menus/MenuFramework.h"
#include "Game/Menus/Framework/Palette/MenuPalette.h"
#include "Game/Menus/Framework/ScreenStack.h"
#include "Game/Menus/Framework/Services/MenuScale.h"
#include "Game/Menus/Framework/Services/WidgetText.h"
#include "Game/Menus/Widgets/Text/ButtonWidget.h"
#include "Game/Menus/Widgets/Text/LabelWidget.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/States/MenuState.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Log.h"
#include "Game/Project/GameConstants.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Core/Translation/Translation.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/GfxEnums.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include "Engine/Rendering/Text/FontInstance.h"
#include "Engine/Rendering/Text/TextLayout.h"
#include <algorithm>
#include <cmath>

namespace {

// The position is the button's slot in the bar, the index of its exit response and the number
// reported as the answer. The place is a fraction along the bar: 0.25 and 0.75 for a pair, 0.5 for
// a single button.
struct SBoxButton {
  INDEX bb_iPosition;
  const char *bb_strCaption;
  MenuCommand bb_mcCommand;
  FLOAT bb_fPlace;
  const char *bb_strResponse;
};

// The buttons of each type, and its primary button (the one MC_BACK presses).
struct SBoxButtons {
  INDEX bbs_iType;
  SBoxButton bbs_abb[2];
  INDEX bbs_ctButtons;
  // A slot position, not an index into bbs_abb: 3 means Cancel or No, although that is the second
  // entry of its array.
  INDEX bbs_iPrimary;
};

// OK and Yes sit in slot 0, Cancel and No in slot 3, so a two-button box answers 0 or 3. The
// expiry in LayoutRoot counts on slot 3 being the refusal.
constexpr SBoxButtons _abbsTypes[] = {
  {WMBT_OK, {{0, "RORUMenu.OK=OK", MC_OK, 0.5f, "OnOK"}, {}}, 1, 0},
  {WMBT_OKCANCEL,
   {{0, "RORUMenu.OK=OK", MC_OK, 0.25f, "OnOK"}, {3, "RORUMenu.Cancel=Cancel", MC_BACK, 0.75f, "OnCancel"}},
   2,
   3},
  {WMBT_YESNO,
   {{0, "RORUMenu.Yes=Yes", MC_OK, 0.25f, "OnYes"}, {3, "RORUMenu.No=No", MC_BACK, 0.75f, "OnNo"}},
   2,
   3},
};

// Counts newlines plus one: an empty text is one line, "a\nb" two, and a trailing newline adds a
// line. The text must not be null.
INDEX CountLines(const char *str) {
  INDEX ct = 1;
  for (const char *pch = str; *pch != 0; pch++) {
    if (*pch == '\n') ct++;
  }
  return ct;
}

}  // namespace

CAuxButtonHolder *CMSMessageBox::GetButtonBar(void) const { return ms_hbhButtonBar.Get(); }
CLabelWidget *CMSMessageBox::GetMessageLabel(void) const { return ms_hlwMessage.Get(); }

// The label and the bar are made even without parameters; the box then has neither message nor
// buttons.
void CMSMessageBox::BuildWidgets(const char *strClassName, const CMenuParamHolder *pmph) {
  (void)strClassName;
  CreateRootWidget();
  CLabelWidget *plw = menNewMessageLabel(ms_pwidRoot);
  ms_hlwMessage = plw;

  // The empty box is a placeholder until LayoutRoot places the bar.
  CAuxButtonHolder *pabh = widNewAuxButtonHolder(ms_pwidRoot, Box2f(0, 0, 0, 0));
  if (const CMenuPalette *pmp = menGetMenuPalette()) pabh->wid_fFontSize = pmp->mp_fFontSizeLarge;
  // The bar also joins when the tree is made, which finds it there already.
  pabh->OnPostCreate();
  pabh->SetFocusableInMode(IDENT(MEN_INPUT_MODE_MOUSE), TRUE);
  pabh->SetFocusableInMode(IDENT(MEN_INPUT_MODE_KEYBOARD), TRUE);
  ms_hbhButtonBar = pabh;

  if (pmph == nullptr) return;
  ms_strMenuName = pmph->GetNamedString(MEN_MSGBOX_PARAM_TITLE);
  ms_strMessage = pmph->GetNamedString(MEN_MSGBOX_PARAM_MESSAGE);
  plw->SetText(ms_strMessage);
  // "MenuParam.Callback" as a value is never read: only native code hands
  // over a callback, in the holder's own slot.
  ms_pfCallback = pmph->mph_pfNativeCallback;
  ms_iContext = pmph->GetNamedIndex(MEN_MSGBOX_PARAM_CONTEXT, 0);
  // This needs ms_hbhButtonBar, set above. A missing type counts as 0.
  SetUpButtons(pmph->GetNamedIndex(MEN_MSGBOX_PARAM_TYPE, 0));
}

// Finds the row for the type and copies its buttons into the bar. A type that is not in the table
// leaves the bar and the responses as they were.
void CMSMessageBox::SetUpButtons(INDEX iType) {
  CAuxButtonHolder *pabh = GetButtonBar();
  if (CODEGUARD_CHECK(pabh == nullptr)) return;
  for (const SBoxButtons &bbs : _abbsTypes) {
    if (bbs.bbs_iType != iType) continue;
    for (INDEX i = 0; i < bbs.bbs_ctButtons; i++) {
      const SBoxButton &bb = bbs.bbs_abb[i];
      if (CODEGUARD_CHECK(bb.bb_iPosition < 0 || bb.bb_iPosition >= MSGBOX_BUTTONS)) continue;
      pabh->SetButtonLabel(bb.bb_iPosition, bb.bb_mcCommand, bb.bb_strCaption, ABAA_NONE);
      pabh->wid_aabAuxButton[bb.bb_iPosition].ab_fNormPosition = bb.bb_fPlace;
      // Kept until AnswerWith passes it to CloseWithResult: slot 3 of a Yes/No box closes with
      // "OnNo".
      ms_astrExitResponse[bb.bb_iPosition] = bb.bb_strResponse;
    }
    pabh->SetPrimaryButton(bbs.bbs_iPrimary);
    return;
  }
}

void CMSMessageBox::OnBuilt(void) {
  SetOpaque(FALSE);
  // The lifetime is measured from this moment, not from when ms_fLifetime is set.
  ms_tmCreationTimestamp = timGetRealTime();
}

void CMSMessageBox::AttachResult(CMessageBoxResult *pmbr) {
  if (CODEGUARD_CHECK(pmbr == nullptr)) return;
  // No answer yet is -1, because 0 is a real answer (OK or Yes). The record and the box then refer
  // to each other by handles.
  pmbr->mbr_iResult = -1;
  pmbr->mbr_bActive = TRUE;
  pmbr->mbr_hmsMessageBox = this;
  ms_hmbrResult = pmbr;
}

// The default text begins with a newline, which puts the countdown on a line of its own below the
// message.
CString CMSMessageBox::GetCountdownText(INDEX ctSeconds) {
  return CString::PrintF(strTranslate("RORUMenu.RevertingIn=\nReverting in %1 seconds."), ctSeconds);
}

// The label takes no focus and no edits, which leaves both to the other widgets of the screen.
CLabelWidget *menNewMessageLabel(CWidget *pwidRoot) {
  CLabelWidget *plw = new CLabelWidget;
  plw->SetFocusable(FALSE);
  plw->SetEditable(FALSE);
  plw->wid_bMultiline = TRUE;
  plw->SetParent(pwidRoot);
  return plw;
}

// Returns the wrapped text and leaves the label as it is. The font is set to its size on the
// screen, menu scale included, so fWidth has to be in pixels too.
CString menWrapLabelText(const CLabelWidget *plw, const CMenuScreen *pms, FLOAT fWidth) {
  if (CODEGUARD_CHECK(plw == nullptr)) return CString();
  CFontInstance *pfi = menFindFontInstance(plw->wid_mtxtText.mtxt_idFontTemplate);
  const CString strText = plw->wid_mtxtText.GetDisplayText();
  CString strWrapped;
  // The scope gives the font its former size back.
  CMenuFontScope mfs(pfi, plw->wid_fFontSize * widGetMenuScale(pms));
  txtWrapText(strWrapped, strText, pfi, fWidth);
  return strWrapped;
}

// Null counts as an empty text, which is one line.
INDEX menCountTextLines(const char *str) { return CountLines(str != nullptr ? str : ""); }

// Takes the band's edges in pixels of the draw port. The order matters: the dimming covers the
// whole screen, the band goes over it and the border lines over both.
void menDrawMessageBoxBand(CDrawPort *pdp, FLOAT fTop, FLOAT fBottom) {
  const CMenuPalette *pmp = menGetMenuPalette();
  if (pdp == nullptr || gfx_pGfxDevice == nullptr || pmp == nullptr) return;
  CDrawPortScope dps;
  gfxBeginDrawingToDrawPort(dps, pdp, GFX_DRAW_2D);
  const FLOAT fW = (FLOAT)pdp->GetFullWidth();
  const FLOAT fH = (FLOAT)pdp->GetFullHeight();
  gfx_pGfxDevice->SetBlendType(GFU_BT_TRANSLUCENT);
  gfuDrawFilledRectangle(Box2f(0, 0, fW, fH), pmp->mp_colMessageBoxScreen);
  gfuDrawFilledRectangle(Box2f(0, fTop, fW, fBottom), pmp->mp_colMessageBox);
  // Two-pixel edges, each line through the middle of a pixel row.
  const FLOAT fTopRow = std::floor(fTop) + 0.5f;
  const FLOAT fBottomRow = std::floor(fBottom) + 0.5f;
  // The second line of each edge lies inside the band: a top of 100.3 gives rows 100.5 and 101.5,
  // a bottom of 200.7 gives 200.5 and 199.5.
  const FLOAT afRows[4] = {fTopRow, fTopRow + 1.0f, fBottomRow, fBottomRow - 1.0f};
  for (FLOAT fRow : afRows) {
    gfuDrawLine(Vector3f(0.5f, fRow, 0), Vector3f(fW + 0.5f, fRow, 0), pmp->mp_colMessageBoxBorder,
                GFU_STIPPLE_SOLID);
  }
}

CString CMSMessageBox::WrapMessage(FLOAT fWidth) { return menWrapLabelText(GetMessageLabel(), this, fWidth); }

// The label's text is replaced on each full pass, so a changed message belongs in ms_strMessage;
// text set on the label alone is lost at the next layout. Each pass has to start from the
// unwrapped message, because the wrapped one is written back into the label.
void CMSMessageBox::LayoutRoot(void) {
  CLabelWidget *plw = GetMessageLabel();
  CAuxButtonHolder *pabh = GetButtonBar();
  if (plw == nullptr || pabh == nullptr) {
    CMenuScreen::LayoutRoot();
    return;
  }
  const FLOAT fElapsed = timToSeconds(timGetRealTime() - ms_tmCreationTimestamp);
  // A lifetime that is no number is none.
  if (!(ms_fLifetime > 0.0f) || !std::isfinite(ms_fLifetime)) {
    plw->SetText(ms_strMessage);
  } else if (fElapsed >= ms_fLifetime) {
    CButtonWidget *pbwNo = pabh->GetButton(3);
    if (!CODEGUARD_CHECK(pbwNo == nullptr)) {
      // Answers Cancel or No; the box is off the stack then.
      pbwNo->OnCommandPressed(MC_OK, 0);
      if (!menGetScreenStack().Contains(this)) return;
    }
    plw->SetText(ms_strMessage);
  } else {
    // The whole seconds left, rounded up: 15 at once for a lifetime of 15
    // (never 16 on the very first pass), 1 in the last second.
    const INDEX ctLeft = (INDEX)std::ceil(ms_fLifetime - fElapsed);
    // The message is translated before the countdown is appended, since the joined text is no
    // longer a translation string.
    plw->SetText(CString::PrintF("%1%2", strTranslate(ms_strMessage), GetCountdownText(ctLeft)));
  }

  const FLOAT fClientW = (FLOAT)ms_vClientSize.x;
  const FLOAT fClientH = (FLOAT)ms_vClientSize.y;
  const FLOAT fSafe = gfxGetSafeAreaX();
  const FLOAT fMessagePixels = ms_fMessageWidth * fClientW * fSafe;
  // Wraps what the label shows now, so the text has to be set before this. The width is still in
  // pixels here; the division by the scale follows below.
  const CString strWrapped = WrapMessage(fMessagePixels);
  plw->SetText(strWrapped);
  const INDEX ctLines = CountLines(strWrapped);

  // A scale override far outside any screen's (a denormal, a huge one)
  // would put the band at infinity.
  const FLOAT fScale = std::clamp(menGetScale((INDEX)ms_vClientSize.y), 1.0f / 64.0f, 64.0f);
  // From here on lengths are in menu units, the measure of the font sizes and the relative boxes.
  const FLOAT fCX = fClientW * 0.5f / fScale;
  const FLOAT fCY = fClientH * 0.5f / fScale;
  const FLOAT fMW = fMessagePixels / fScale;
  const FLOAT fBW = fClientW / fScale * ms_fButtonBarWidth * fSafe;
  // One line more than the text has, as space above the buttons. With two lines at size 20, a bar
  // of 40, height 600 and scale 1, the block is 60 and the total 110, so the message runs from 245
  // to 305 and the bar from 305 to 345.
  const FLOAT fBlock = (FLOAT)(ctLines + 1) * plw->wid_fFontSize;
  const FLOAT fTotal = pabh->wid_fFontSize + fBlock + plw->wid_fFontSize * 0.5f;
  const FLOAT fTop = fCY - fTotal * 0.5f;
  plw->SetRelativeBox(Box2f(fCX - fMW * 0.5f, fTop, fCX + fMW * 0.5f, fTop + fBlock));
  const FLOAT fBarTop = fTop + fBlock;
  pabh->SetRelativeBox(Box2f(fCX - fBW * 0.5f, fBarTop, fCX + fBW * 0.5f, fBarTop + pabh->wid_fFontSize));
  CMenuScreen::LayoutRoot();
}

// Draws the band before the widgets so that they appear on top of it. It uses the absolute boxes,
// which come from the layout.
void CMSMessageBox::Render(CDrawPort *pdp) {
  if (pdp == nullptr) return;
  CLabelWidget *plw = GetMessageLabel();
  CAuxButtonHolder *pabh = GetButtonBar();
  if (plw != nullptr && pabh != nullptr) {
    const FLOAT fTop = (FLOAT)plw->wid_boxAbsolute.y0;
    // The font size is in menu units and the box in pixels, hence the scale. The half line matches
    // the one in LayoutRoot's total and leaves a margin below the buttons.
    const FLOAT fBottom = (FLOAT)pabh->wid_boxAbsolute.y1 + plw->wid_fFontSize * widGetMenuScale(this) * 0.5f;
    menDrawMessageBoxBand(pdp, fTop, fBottom);
  }
  CMenuScreen::Render(pdp);
}

// Back becomes a press of the primary button: Cancel, No, or the single OK. It is consumed even
// when there is no such button, so it does not reach the base dispatch.
BOOL CMSMessageBox::DispatchEvent(INDEX iCommand, ULONG ulFlag) {
  if (iCommand != MC_BACK) return CMenuScreen::DispatchEvent(iCommand, ulFlag);
  CAuxButtonHolder *pabh = GetButtonBar();
  CButtonWidget *pbw = pabh != nullptr ? pabh->GetButton(pabh->wid_iPrimaryButton) : nullptr;
  if (pbw != nullptr) pbw->OnCommandPressed(MC_OK, 0);
  return TRUE;
}

// Takes the clicked button and its slot. Anything that is not a button, or a slot outside the
// responses, is refused before any state changes.
void CMSMessageBox::AnswerWith(CWidget *pwid, INDEX iPosition) {
  if (CODEGUARD_CHECK(pwid == nullptr || !mdIsDerivedFrom(pwid->mdGetDataType(), mdTypeOf<CButtonWidget>()))) {
    return;
  }
  if (CODEGUARD_CHECK(iPosition < 0 || iPosition >= MSGBOX_BUTTONS)) return;
  // The handle gives null when no record was attached or it has been freed. The record is filled
  // before the close, so code that runs during the close already finds the answer in it.
  if (CMessageBoxResult *pmbr = ms_hmbrResult.Get()) {
    pmbr->mbr_iResult = iPosition;
    pmbr->mbr_bActive = FALSE;
  }
  // What closing calls may open other screens or close this one's state:
  // the answer's parts are taken first.
  const FMessageBoxAnswer pfCallback = ms_pfCallback;
  const INDEX iContext = ms_iContext;
  // Cleared before the close, so a second answer arriving during it cannot run the callback again.
  ms_pfCallback = nullptr;
  const CString strResponse = ms_astrExitResponse[iPosition];
  CloseWithResult(strResponse, 0);
  // Only local copies are used after the close, as the box may be gone by now. The callback gets
  // the slot, for example 3 for No, and the caller's context unchanged.
  if (pfCallback != nullptr) pfCallback(iPosition, iContext);
}

// Returns the box only when it was pushed on the current stack. With the menus disabled, or when a
// new menu state is opened, the result is null, so a caller that wants to attach a record has to
// check for it.
CMSMessageBox *menOpenMessageBox(const char *strTitle, const char *strMessage, INDEX iType, BOOL bAsNewState,
                                 FMessageBoxAnswer pfCallback, INDEX iContext) {
  CMenuParamHolder mph;
  mph.SetNamedValue(MEN_MSGBOX_PARAM_TITLE, CVariant::FromString(strNonNull(strTitle)));
  mph.SetNamedValue(MEN_MSGBOX_PARAM_MESSAGE, CVariant::FromString(strNonNull(strMessage)));
  mph.SetNamedValue(MEN_MSGBOX_PARAM_TYPE, CVariant::FromIndex(iType));
  mph.SetNamedValue(MEN_MSGBOX_PARAM_CONTEXT, CVariant::FromIndex(iContext));
  // The callback travels in its own slot of the holder rather than as a named value; BuildWidgets
  // picks it up from there.
  mph.mph_pfNativeCallback = pfCallback;
  if (men_bDisableMenuSystem) {
    // Nobody could read it on the screen: the log is where it is seen.
    conInfo("%1: %2\n", strNonNull(strTitle), strNonNull(strMessage));
    return nullptr;
  }
  // Pushing needs a running menu state. Without one, or when the caller asks for a new state, the
  // box is opened as a menu of its own.
  if (prjGetCurrentMenuState() != nullptr && !bAsNewState) {
    CMenuScreen *pms = menPushScreen(MEN_MESSAGE_BOX_CLASS, &mph);
    return dynamic_cast<CMSMessageBox *>(pms);
  }
  prjOpenMenu(MEN_MESSAGE_BOX_CLASS, TRUE, -1.0f, &mph);
  return nullptr;
}

// Goes through the framework when there is one and otherwise opens the box directly with the same
// arguments. The null result of menOpenMessageBox applies here too.
CMSMessageBox *menShowMessageBox(const char *strTitle, const char *strMessage, INDEX iType, BOOL bAsNewState,
                                 FMessageBoxAnswer pfCallback, INDEX iContext) {
  CMenuFramework *pmf = menGetFramework();
  return pmf != nullptr ? pmf->ShowMessageBox(strTitle, strMessage, iType, bAsNewState, pfCallback, iContext)
                        : menOpenMessageBox(strTitle, strMessage, iType, bAsNewState, pfCallback, iContext);
}

// ---- reflection

CDataType *CMSMessageBox::mdGetDataType(void) const { return mdTypeOf<CMSMessageBox>(); }
CDataType *CMessageBoxResult::mdGetDataType(void) const { return mdTypeOf<CMessageBoxResult>(); }

namespace {
constexpr SDeclEnumEntry _adeeMessageBoxType[] = {
  {WMBT_OK, "WMBT_OK", "OK"},
  {WMBT_OKCANCEL, "WMBT_OKCANCEL", "OK and Cancel"},
  {WMBT_YESNO, "WMBT_YESNO", "Yes and No"},
};
// The length of the response array. The type name "CString[4]" below spells the same number out,
// so the two have to change together.
constexpr SLONG _aslResponses[] = {MSGBOX_BUTTONS};
constexpr SDeclArgument _adaClicked[] = {{mdByIndex(0), "pwid"}};
constexpr SDeclMember _admMessageBoxResult[] = {
  MD_MEMBER(CMessageBoxResult, mbr_bActive, "BOOL"),
  MD_MEMBER(CMessageBoxResult, mbr_iResult, "INDEX"),
  MD_MEMBER(CMessageBoxResult, mbr_hmsMessageBox, mdByIndex(4)),
};
// The callback and its context are not listed, so reflection does not see them.
constexpr SDeclMember _admMessageBox[] = {
  MD_MEMBER(CMSMessageBox, ms_strMessage, "CString"),
  MD_MEMBER(CMSMessageBox, ms_hbhButtonBar, mdByIndex(1)),
  MD_MEMBER(CMSMessageBox, ms_hlwMessage, mdByIndex(2)),
  MD_MEMBER(CMSMessageBox, ms_fMessageWidth, "FLOAT"),
  MD_MEMBER(CMSMessageBox, ms_fButtonBarWidth, "FLOAT"),
  MD_MEMBER(CMSMessageBox, ms_fLifetime, "FLOAT"),
  MD_MEMBER(CMSMessageBox, ms_tmCreationTimestamp, "Time"),
  MD_MEMBER(CMSMessageBox, ms_hmbrResult, mdByIndex(3)),
  MD_MEMBER(CMSMessageBox, ms_astrExitResponse, mdByIndex(5)),
};
// These numbers are the first arguments of the records below, 6 to 9 being the click methods of
// the four slots. Renumbering a record means changing each mdByIndex that refers to it, in the
// member tables as well.
constexpr SDeclTypeLink _adtlMessageBoxMethods[] = {mdByIndex(6), mdByIndex(7), mdByIndex(8), mdByIndex(9)};
constexpr SDeclRecord _adrMessageBox[] = {
  mdPointerType(0, "CWidget*", "CWidget"),
  mdHandleType(1, "Handle<CAuxButtonHolder>", "CAuxButtonHolder"),
  mdHandleType(2, "Handle<CLabelWidget>", "CLabelWidget"),
  mdHandleType(3, "Handle<CMessageBoxResult>", "CMessageBoxResult"),
  mdHandleType(4, "Handle<CMSMessageBox>", "CMSMessageBox"),
  mdArrayType(5, "CString[4]", "CString", (SLONG)sizeof(CString), _aslResponses),
  MD_METHOD(6, CMSMessageBox, Aux0_OnClick, "void", _adaClicked),
  MD_METHOD(7, CMSMessageBox, Aux1_OnClick, "void", _adaClicked),
  MD_METHOD(8, CMSMessageBox, Aux2_OnClick, "void", _adaClicked),
  MD_METHOD(9, CMSMessageBox, Aux3_OnClick, "void", _adaClicked),
  mdEnum<MessageBoxType>("MessageBoxType", _adeeMessageBoxType),
  mdStruct<CMessageBoxResult>("CMessageBoxResult").Members(_admMessageBoxResult),
  mdStruct<CMSMessageBox>("CMSMessageBox")
    .Base("CMenuScreen")
    .Members(_admMessageBox)
    .Methods(_adtlMessageBoxMethods),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Menus/Screens/Dialogs/MessageBox", _adrMessageBox);
