/*
 * Edits a label's text in place, on a screen of its own, with an input whose text area is laid
 * over the label's text box. BuildWidgets reads the parameters and creates the input; SetUp can
 * then refill it from code. LayoutRoot fits the text area to the label again at each layout, and
 * DispatchEvent sends OK to Accept, which stores the text, closes the screen and fires the label's
 * handler. Label and input are held by handle, and the methods test for null before they use
 * either.
 */
#include "Game/Menus/Screens/StringInputMenu.h"
#include "Game/Menus/Framework/MenuParamHolder.h"
#include "Game/Menus/Framework/Input/MenuFocus.h"
#include "Game/Menus/MenuNamedValues.h"
#include "Game/Menus/Widgets/Text/LabelWidget.h"
#include "Game/Menus/Widgets/StringInput/StringInputWidget.h"
#include "Engine/Input/Bindings/SystemCommands.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/Reflection/Values/MetaPointer.h"
#include <algorithm>
#include <cmath>

namespace {

// A number may arrive as an index or as a float, so an index of 1 reads as 1.0f. A missing,
// infinite or NaN value gives the default, which keeps such values out of the layout arithmetic.
FLOAT SimParamFloat(const CMenuParamHolder &mph, const char *strName, FLOAT fDefault) {
  const CVariant vnt = mph.GetNamedValue(strName);
  if (!vnt.HasValue()) return fDefault;
  const FLOAT f = vnt.IsIndex() ? (FLOAT)GetVariantInt(vnt) : vnt.GetFLOAT();
  return std::isfinite(f) ? f : fDefault;
}

INDEX SimParamIndex(const CMenuParamHolder &mph, const char *strName, INDEX iDefault) {
  return mph.GetNamedIndex(strName, iDefault);
}

// The widget a handle parameter names, when it is a widget.
Handle<CWidget> SimParamWidget(const CMenuParamHolder &mph, const char *strName) {
  const CVariant vnt = mph.GetNamedValue(strName);
  if (!vnt.IsHandle()) return nullptr;
  const CMetaHandle mh = vnt.GetMetaHandle();
  // The recorded type is tested before the raw value is turned into a widget handle: CWidget
  // itself or a type derived from it passes, and a handle to anything else gives null.
  if (mh.mh_pdtDataType == nullptr || !(mh.mh_pdtDataType == mdTypeOf<CWidget>() ||
                                        mdIsDerivedFrom(mh.mh_pdtDataType, mdTypeOf<CWidget>()))) {
    return nullptr;
  }
  return Handle<CWidget>::FromValue(mh.mh_ulHandle);
}

// An index that names neither right nor center becomes left, so a stray parameter is not cast into
// the enum.
ETextAlignHorizontal SimAlignH(INDEX i) {
  return i == GFU_TEXTALIGN_RIGHT || i == GFU_TEXTALIGN_CENTER ? (ETextAlignHorizontal)i : GFU_TEXTALIGN_LEFT;
}
// An unknown index becomes top, whereas a missing parameter becomes middle, because BuildWidgets
// passes that as its default.
ETextAlignVertical SimAlignV(INDEX i) {
  return i == GFU_TEXTALIGN_BOTTOM || i == GFU_TEXTALIGN_MIDDLE ? (ETextAlignVertical)i : GFU_TEXTALIGN_TOP;
}

}  // namespace

CStringInputWidget *CMSStringInputMenu::GetInput(void) const {
  // The cast is not checked at run time. It holds because BuildWidgets stores a CStringInputWidget
  // in this handle; no other widget type may be put there.
  return static_cast<CStringInputWidget *>(sim_hwidInput.Get());
}

void CMSStringInputMenu::BuildWidgets(const char *strClassName, const CMenuParamHolder *pmphGiven) {
  (void)strClassName;
  const CMenuParamHolder mphNone;
  // An empty holder takes the place of a null one, so a build without parameters runs through the
  // same reads and gets their defaults, such as the whole label (0, 0, 1, 1) as text box.
  const CMenuParamHolder &mph = pmphGiven != nullptr ? *pmphGiven : mphNone;
  sim_hwidLabel = SimParamWidget(mph, MEN_PARAM_EDIT_LABEL);
  sim_strHandler = mph.GetNamedString(MEN_PARAM_EDIT_HANDLER);
  sim_boxLabelText =
    Box2f(SimParamFloat(mph, MEN_PARAM_EDIT_BOX_X0, 0.0f), SimParamFloat(mph, MEN_PARAM_EDIT_BOX_Y0, 0.0f),
          SimParamFloat(mph, MEN_PARAM_EDIT_BOX_X1, 1.0f), SimParamFloat(mph, MEN_PARAM_EDIT_BOX_Y1, 1.0f));
  sim_bDecorateEditBox = SimParamIndex(mph, MEN_PARAM_EDIT_DECORATE, 0) != 0;
  sim_bTargetSizeEditBox = SimParamIndex(mph, MEN_PARAM_EDIT_TARGET_SIZE, 1) != 0;

  CreateRootWidget();
  CStringInputWidget *pwid = new CStringInputWidget;
  pwid->wid_idIdentifier = IDENT("StringInput");
  pwid->SetRelativeBox(Box2f(0, 0, 1000000, 1000000));
  pwid->SetParent(ms_pwidRoot);
  sim_hwidInput = pwid;
  // The text looks as the label's did.
  if (const CWidget *pwidLabel = sim_hwidLabel.Get()) pwid->SetColorScheme(pwidLabel->wid_wcsColorScheme);
  CMenuText &mtxt = pwid->wid_mtxtText;
  mtxt.mtxt_idFontTemplate = IDENT(mph.GetNamedString(MEN_PARAM_EDIT_FONT_TEMPLATE).ConstData());
  mtxt.SetAlignment(SimAlignH(SimParamIndex(mph, MEN_PARAM_EDIT_ALIGN_H, GFU_TEXTALIGN_LEFT)),
                    SimAlignV(SimParamIndex(mph, MEN_PARAM_EDIT_ALIGN_V, GFU_TEXTALIGN_MIDDLE)));
  // The size the new widget already has serves as the default.
  pwid->wid_fFontSize = SimParamFloat(mph, MEN_PARAM_EDIT_FONT_SIZE, pwid->wid_fFontSize);
  pwid->wid_ulEditTextLimit = (ULONG)SimParamIndex(mph, MEN_PARAM_EDIT_TEXT_LIMIT, 0);
  // What the label showed is what is edited: a translation string is
  // edited as its translation.
  CMenuText mtxtShown;
  mtxtShown.SetStoredText(mph.GetNamedString(MEN_PARAM_EDIT_TEXT));
  pwid->SetText(mtxtShown.GetText(TRUE));
  // Both ends at the length make an empty selection, which is the caret: for a text of five
  // characters, 5 to 5. SetUp selects 0 to 5 instead, so typing there replaces the text.
  pwid->SetSelection(pwid->GetLength(), pwid->GetLength());
  SetFocusedWidget(pwid, FALSE);
  // The pointer does not move the focus off the input.
  ms_hwidKeyboardTarget = pwid;
}

void CMSStringInputMenu::SetUp(CWidget *pwidLabel, const char *strText, const Box2l &boxPixels,
                               ETextAlignHorizontal tah, ETextAlignVertical tav, FLOAT fFontSize,
                               const IDENT &idFontTemplate, ULONG ulTextLimit) {
  // The input is created by BuildWidgets, which therefore has to run before SetUp.
  CStringInputWidget *pwid = GetInput();
  if (CODEGUARD_CHECK(pwid == nullptr)) return;
  // Only the label is replaced here; the handler name and the text box fractions stay as
  // BuildWidgets read them.
  sim_hwidLabel = pwidLabel;
  sim_boxPixels = boxPixels;
  CMenuText &mtxt = pwid->wid_mtxtText;
  mtxt.mtxt_idFontTemplate = idFontTemplate;
  mtxt.SetAlignment(SimAlignH(tah), SimAlignV(tav));
  if (pwidLabel != nullptr) pwid->SetColorScheme(pwidLabel->wid_wcsColorScheme);
  // A zero, negative or non-finite size keeps the one the input has.
  if (std::isfinite(fFontSize) && fFontSize > 0.0f) pwid->wid_fFontSize = fFontSize;
  pwid->wid_ulEditTextLimit = ulTextLimit;
  pwid->SetText(strText != nullptr ? strText : "");
  pwid->SetSelection(0, pwid->GetLength());
}

void CMSStringInputMenu::LayoutRoot(void) {
  // The base class lays out first, so the input's screen box read below is the one from this
  // layout.
  CMenuScreen::LayoutRoot();
  CStringInputWidget *pwid = GetInput();
  const CWidget *pwidLabel = sim_hwidLabel.Get();
  if (pwid == nullptr || pwidLabel == nullptr) return;
  // The label's text box on the screen, relative to the input.
  const Box2l boxLabel = widGetScreenBox(pwidLabel);
  const Box2l boxInput = widGetScreenBox(pwid);
  const Vector2l vLabel = widPixelBoxSize(boxLabel);
  // Widened to SQUAD before subtracting, so coordinates far apart do not overflow.
  const FLOAT fX = (FLOAT)((SQUAD)boxLabel.x0 - boxInput.x0), fY = (FLOAT)((SQUAD)boxLabel.y0 - boxInput.y0);
  const FLOAT fW = (FLOAT)vLabel.x, fH = (FLOAT)vLabel.y;
  // With the label at x 300 and 400 wide, the input at x 100 and fractions 0.25 to 1, the text
  // area runs from 200 + 100 = 300 to 200 + 400 = 600.
  pwid->wid_boxText = Box2f(fX + sim_boxLabelText.x0 * fW, fY + sim_boxLabelText.y0 * fH,
                            fX + sim_boxLabelText.x1 * fW, fY + sim_boxLabelText.y1 * fH);
}

BOOL CMSStringInputMenu::DispatchEvent(INDEX iCommand, ULONG ulFlag) {
  if (iCommand == MC_OK) {
    Accept();
    return TRUE;
  }
  if (iCommand == MC_BACK) {
    Close(MC_BACK);
    return TRUE;
  }
  return CMenuScreen::DispatchEvent(iCommand, ulFlag);
}

void CMSStringInputMenu::Accept(void) {
  const CStringInputWidget *pwid = GetInput();
  // Read while the screen is still open. If the input has gone, an empty text is stored.
  const CVariant vntText = CVariant::FromString(pwid != nullptr ? pwid->GetText().ConstData() : "");
  // One shared value: the last text entered.
  const INDEX iValue = menFindNamedValue(MEN_ENTERED_TEXT_VALUE);
  // An existing entry is overwritten, so repeated edits do not add more; a negative index means
  // there is none yet.
  if (iValue >= 0) {
    menGetNamedValues()[iValue].nv_vntValue = vntText;
  } else {
    menAddNamedValue(MEN_ENTERED_TEXT_VALUE, vntText);
  }
  // Closed first: the handler runs with the label's screen on top again
  // and may open another screen.
  Close(MC_OK);
  CWidget *pwidLabel = sim_hwidLabel.Get();
  // Without the label or a handler name no event is fired, but the entered text stays stored.
  if (pwidLabel != nullptr && !sim_strHandler.IsEmpty()) CWidget::FireEvent(pwidLabel, sim_strHandler);
}

// ---- reflection

#include "Engine/Reflection/Declare/Declare.h"

CDataType *CMSStringInputMenu::mdGetDataType(void) const { return mdTypeOf<CMSStringInputMenu>(); }

namespace {
constexpr SDeclRecord _adrStringInputMenu[] = {
  mdStruct<CMSStringInputMenu>("CMSStringInputMenu").Base("CMenuScreen"),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Menus/Screens/StringInputMenu", _adrStringInputMenu);
