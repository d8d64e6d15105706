// The choice box and its opener.
#include "Game/Menus/Screens/Dialogs/ChoiceBox.h"
#include "Game/Menus/Screens/Dialogs/MessageBox.h"
#include "Game/Menus/Framework/ScreenStack.h"
#include "Game/Menus/Framework/Services/MenuScale.h"
#include "Game/Menus/Framework/Palette/MenuPalette.h"
#include "Game/Menus/Widgets/Lists/ListWidget.h"
#include "Game/Menus/Widgets/Text/ButtonWidget.h"
#include "Game/Menus/Widgets/Text/LabelWidget.h"
#include "Engine/Input/Bindings/SystemCommands.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <algorithm>

CLabelWidget *CMSChoiceBox::GetMessageLabel(void) const { return ms_hlwMessage.Get(); }
CListWidget *CMSChoiceBox::GetList(void) const { return ms_hlwList.Get(); }

// Answers sit in the list in the order of the choices passed to the opener, so choice 0 is widget
// 0. A missing list, an index out of range or a child that is no button gives null.
CButtonWidget *CMSChoiceBox::GetAnswer(INDEX iAnswer) const {
  const CListWidget *plw = GetList();
  if (plw == nullptr || iAnswer < 0 || iAnswer >= plw->wid_cwidWidgets.Count()) return nullptr;
  return dynamic_cast<CButtonWidget *>(plw->wid_cwidWidgets[iAnswer]);
}

// Only the empty label and list are made here; the opener fills in the question and the answers
// once the screen has been pushed.
void CMSChoiceBox::BuildWidgets(const char *strClassName, const CMenuParamHolder *pmph) {
  (void)strClassName, (void)pmph;
  CreateRootWidget();
  ms_hlwMessage = menNewMessageLabel(ms_pwidRoot);
  CListWidget *plsw = new CListWidget;
  plsw->SetParent(ms_pwidRoot);
  ms_hlwList = plsw;
}

// Links the box and the caller's record to each other. The old result is cleared so that an
// earlier answer can't be taken for this one, and cbr_bActive stays TRUE until an answer is
// chosen.
void CMSChoiceBox::AttachResult(CChoiceBoxResult *pcbr) {
  if (CODEGUARD_CHECK(pcbr == nullptr)) return;
  pcbr->cbr_bActive = TRUE;
  pcbr->cbr_idResult = IDENT();
  pcbr->cbr_hmsChoiceBox = this;
  ms_hcbrResult = pcbr;
}

void CMSChoiceBox::LayoutRoot(void) {
  CLabelWidget *plw = GetMessageLabel();
  CListWidget *plsw = GetList();
  // Without both widgets or a positive height there is nothing to compute the boxes from, so the
  // base layout runs alone.
  if (plw == nullptr || plsw == nullptr || ms_vClientSize.y <= 0) {
    CMenuScreen::LayoutRoot();
    return;
  }
  const FLOAT fClientW = (FLOAT)ms_vClientSize.x;
  const FLOAT fMessagePixels = ms_fMessageWidth * fClientW;
  // The question as asked is wrapped anew at every layout.
  plw->SetText(ms_strQuestion);
  // Wrapping works in pixels, while the boxes below are in menu units, which is why fMessagePixels
  // is divided by the scale later on.
  const CString strWrapped = menWrapLabelText(plw, this, fMessagePixels);
  const INDEX ctLines = menCountTextLines(strWrapped);

  // A scale far outside any screen's would put the band at infinity.
  const FLOAT fScale = std::clamp(menGetScale((INDEX)ms_vClientSize.y), 1.0f / 64.0f, 64.0f);
  const FLOAT fCX = fClientW * 0.5f / fScale;
  const FLOAT fCY = (FLOAT)ms_vClientSize.y * 0.5f / fScale;
  const FLOAT fMW = fMessagePixels / fScale;
  const FLOAT fLW = fClientW / fScale * ms_fListBoxWidth;
  // The list is given four rows of height whatever the number of choices.
  const FLOAT fLH = 4.0f * plsw->wid_fListItemHeight;
  // One line more than the text has is reserved, which leaves a gap between the question and the
  // answers.
  const FLOAT fBlock = (FLOAT)(ctLines + 1) * plw->wid_fFontSize;
  const FLOAT fTotal = fLH + fBlock + plw->wid_fFontSize * 0.5f;
  // The total, with half a line of margin below the list, is centred. With a centre of 540, two
  // lines, a font size of 24 and an item height of 20: the block is 72, the list 80, the total
  // 164, so the top is 458, the label ends at 530 and the list at 610.
  const FLOAT fTop = fCY - fTotal * 0.5f;
  const FLOAT fLabelBottom = fTop + fBlock;
  plw->SetRelativeBox(Box2f(fCX - fMW * 0.5f, fTop, fCX + fMW * 0.5f, fLabelBottom));
  plsw->SetRelativeBox(Box2f(fCX - fLW * 0.5f, fLabelBottom, fCX + fLW * 0.5f, fLabelBottom + fLH));
  // Only the label gets the wrapped text; ms_strQuestion keeps the original for the next layout.
  // The base layout runs last so that it works from the boxes just set.
  plw->SetText(strWrapped);
  CMenuScreen::LayoutRoot();
}

void CMSChoiceBox::Render(CDrawPort *pdp) {
  if (pdp == nullptr) return;
  const CLabelWidget *plw = GetMessageLabel();
  const CListWidget *plsw = GetList();
  if (plw != nullptr && plsw != nullptr) {
    // Absolute boxes are in pixels, so the half line of margin counted in LayoutRoot is scaled up
    // before it is added.
    const FLOAT fBottom = (FLOAT)plsw->wid_boxAbsolute.y1 + plw->wid_fFontSize * widGetMenuScale(this) * 0.5f;
    // The band is drawn before the base class renders, so the question and answers appear on top
    // of it.
    menDrawMessageBoxBand(pdp, (FLOAT)plw->wid_boxAbsolute.y0, fBottom);
  }
  CMenuScreen::Render(pdp);
}

BOOL CMSChoiceBox::DispatchEvent(INDEX iCommand, ULONG ulFlag) {
  if (iCommand != MC_BACK) return CMenuScreen::DispatchEvent(iCommand, ulFlag);
  // Back acts as a press of the cancel button, so it ends in the same handler as a click. Without
  // a cancel button it is swallowed and the box stays open.
  if (CButtonWidget *pbw = ms_hbwCancel.Get()) pbw->OnCommandPressed(MC_OK, 0);
  return TRUE;
}

void CMSChoiceBox::ChoiceSelected_OnClick(CWidget *pwid) {
  const CWidgetTextCustomData *pwtcd =
    pwid != nullptr ? dynamic_cast<const CWidgetTextCustomData *>(pwid->GetCustomData()) : nullptr;
  // A null widget, or one without the text data, gives an empty identifier; the box still closes.
  const IDENT idChosen = pwtcd != nullptr ? IDENT(pwtcd->wtcd_str.ConstData()) : IDENT();
  if (CChoiceBoxResult *pcbr = ms_hcbrResult.Get()) {
    // The answer is stored before cbr_bActive drops, so code that finds the record inactive also
    // finds its result.
    pcbr->cbr_idResult = idChosen;
    pcbr->cbr_bActive = FALSE;
  }
  // The answer is the record's: the screen beneath hears nothing.
  Close(0);
}

// Opens the box over the caller and adds one button per choice. No record is linked here; a caller
// that wants the answer stored uses AttachResult on the returned box.
CMSChoiceBox *menShowChoiceBox(CMenuScreen *pmsCaller, const char *strQuestion,
                               CGlobalStackArray<CChoiceBoxChoice> &acbcChoices, const IDENT &idCancel,
                               const IDENT &idFocus) {
  if (CODEGUARD_CHECK(pmsCaller == nullptr)) return nullptr;
  CMSChoiceBox *pcb = dynamic_cast<CMSChoiceBox *>(menPushScreen(MEN_CHOICE_BOX_CLASS, nullptr));
  if (CODEGUARD_CHECK(pcb == nullptr)) return nullptr;
  // LayoutRoot needs a client height, and the caller's size is taken over for it.
  pcb->ms_vClientSize = pmsCaller->ms_vClientSize;
  pcb->ms_strQuestion = strQuestion != nullptr ? strQuestion : "";
  if (CLabelWidget *plw = pcb->GetMessageLabel()) plw->SetText(pcb->ms_strQuestion);
  CListWidget *plsw = pcb->GetList();
  if (CODEGUARD_CHECK(plsw == nullptr)) return pcb;
  const CMenuPalette *pmp = menGetMenuPalette();
  CButtonWidget *pbwFocus = nullptr;
  for (INDEX i = 0; i < acbcChoices.Count(); i++) {
    const CChoiceBoxChoice &cbc = acbcChoices[i];
    CButtonWidget *pbw = new CButtonWidget;
    // All answers share one identifier and so one handler; the custom data below tells them apart.
    pbw->SetIdentifier(IDENT(MEN_CHOICE_SELECTED));
    // Whatever the text holds, it is one caption.
    pbw->SetText(cbc.cbc_strText);
    CWidgetTextCustomData *pwtcd = new CWidgetTextCustomData;
    // The identifier travels as its name, and ChoiceSelected_OnClick makes an IDENT of it again.
    pwtcd->wtcd_str = cbc.cbc_idIdent.GetName();
    pbw->SetCustomData(pwtcd);
    if (pmp != nullptr) pbw->SetColorScheme(pmp->mp_wcsListItems);
    pbw->SetFontSize(plsw->wid_fListItemHeight);
    pbw->SetParent(plsw);
    // With an empty idFocus the first button is kept. Otherwise a matching button is taken, the
    // last one if several match, and without a match no focus is set below.
    if (idFocus.IsEmpty() ? pbwFocus == nullptr : cbc.cbc_idIdent == idFocus) pbwFocus = pbw;
    // An idCancel that matches no choice leaves the handle empty, and Back then has no effect.
    if (cbc.cbc_idIdent == idCancel) pcb->ms_hbwCancel = pbw;
  }
  if (pbwFocus != nullptr) pcb->SetFocusedWidget(pbwFocus, FALSE);
  return pcb;
}

// ---- reflection

CDataType *CMSChoiceBox::mdGetDataType(void) const { return mdTypeOf<CMSChoiceBox>(); }
CDataType *CChoiceBoxResult::mdGetDataType(void) const { return mdTypeOf<CChoiceBoxResult>(); }

namespace {
constexpr SDeclArgument _adaChoiceClicked[] = {{mdByIndex(0), "pwid"}};
constexpr SDeclMember _admChoiceBoxChoice[] = {
  MD_MEMBER(CChoiceBoxChoice, cbc_idIdent, "IDENT"),
  MD_MEMBER(CChoiceBoxChoice, cbc_strText, "CString"),
};
constexpr SDeclMember _admChoiceBoxResult[] = {
  MD_MEMBER(CChoiceBoxResult, cbr_bActive, "BOOL"),
  MD_MEMBER(CChoiceBoxResult, cbr_idResult, "IDENT"),
  MD_MEMBER(CChoiceBoxResult, cbr_hmsChoiceBox, mdByIndex(1)),
};
constexpr SDeclMember _admChoiceBox[] = {
  MD_MEMBER(CMSChoiceBox, ms_strQuestion, "CString"),
  MD_MEMBER(CMSChoiceBox, ms_fMessageWidth, "FLOAT"),
  MD_MEMBER(CMSChoiceBox, ms_fListBoxWidth, "FLOAT"),
  MD_MEMBER(CMSChoiceBox, ms_hlwMessage, mdByIndex(2)),
  MD_MEMBER(CMSChoiceBox, ms_hlwList, mdByIndex(3)),
  MD_MEMBER(CMSChoiceBox, ms_hbwCancel, mdByIndex(4)),
  MD_MEMBER(CMSChoiceBox, ms_hcbrResult, mdByIndex(5)),
};
constexpr SDeclTypeLink _adtlChoiceBoxMethods[] = {mdByIndex(6)};
// The leading numbers are the entries' own positions, which the mdByIndex links above refer to: 0
// to 5 are pointer and handle types, 6 is the click handler. They must stay in step when an entry
// is added.
constexpr SDeclRecord _adrChoiceBox[] = {
  mdPointerType(0, "CWidget*", "CWidget"),
  mdHandleType(1, "Handle<CMSChoiceBox>", "CMSChoiceBox"),
  mdHandleType(2, "Handle<CLabelWidget>", "CLabelWidget"),
  mdHandleType(3, "Handle<CListWidget>", "CListWidget"),
  mdHandleType(4, "Handle<CButtonWidget>", "CButtonWidget"),
  mdHandleType(5, "Handle<CChoiceBoxResult>", "CChoiceBoxResult"),
  MD_METHOD(6, CMSChoiceBox, ChoiceSelected_OnClick, "void", _adaChoiceClicked),
  mdStruct<CChoiceBoxChoice>("CChoiceBoxChoice").Members(_admChoiceBoxChoice),
  mdStruct<CChoiceBoxResult>("CChoiceBoxResult").Members(_admChoiceBoxResult),
  mdStruct<CMSChoiceBox>("CMSChoiceBox").Base("CMenuScreen").Members(_admChoiceBox).Methods(_adtlChoiceBoxMethods),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Menus/Screens/Dialogs/ChoiceBox", _adrChoiceBox);
