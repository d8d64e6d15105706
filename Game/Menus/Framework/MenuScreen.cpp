/*
 * Gives the menu screens their reflected types, passes text and keys to the focused widget and
 * carries a screen's result out as it closes. Answer runs the opener's callback and then
 * CloseWithResult, which closes the screen, tells the menu event callbacks and last calls a
 * handler on whichever screen is active by then. These steps can run code that changes the stack,
 * so it is consulted afresh after them.
 */
#include "Game/Menus/Framework/MenuScreen.h"
#include "Game/Menus/Framework/MenuEventCallbacks.h"
#include "Game/Menus/Framework/ScreenStack.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Memory/DeclareTypeSlot.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/GfxEnums.h"
#include "Engine/Reflection/Calls/FunctionCall.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Engine/Reflection/Values/MetaPointer.h"

CMenuScreen::CMenuScreen() {
  ms_amwMarkedWidgets.SetAllocationStep(16);
  ms_awidCommandHandlers.SetAllocationStep(16);
}

// A derived class that does not override this reports its base's type, which then also decides its
// class name and the type CloseWithResult passes for the handler call.
CDataType *CMenuScreen::mdGetDataType(void) const { return mdTypeOf<CMenuScreen>(); }
CDataType *CMSUnderlay::mdGetDataType(void) const { return mdTypeOf<CMSUnderlay>(); }
CDataType *CMSMainMenuUnderlay::mdGetDataType(void) const { return mdTypeOf<CMSMainMenuUnderlay>(); }
CDataType *CMSPopupMenuUnderlay::mdGetDataType(void) const { return mdTypeOf<CMSPopupMenuUnderlay>(); }
CDataType *CMSPopupMenuUnderlayLarge::mdGetDataType(void) const { return mdTypeOf<CMSPopupMenuUnderlayLarge>(); }
CDataType *CMSOverlay::mdGetDataType(void) const { return mdTypeOf<CMSOverlay>(); }

CString menGetScreenClassName(const CMenuScreen *pms) {
  CDataType *pdt = pms != nullptr ? pms->mdGetDataType() : nullptr;
  return pdt != nullptr ? CString(pdt->GetNameText()) : CString();
}

BOOL CMenuScreen::OnCharDown(CString &strTyped) {
  CWidget *pwid = ms_hwidFocused.Get();
  return pwid != nullptr && pwid->OnCharDown(strTyped);
}

BOOL CMenuScreen::OnKeyDown(ULONG ulKey, ULONG) {
  CWidget *pwid = ms_hwidFocused.Get();
  return pwid != nullptr && pwid->OnKeyDown(ulKey);
}

BOOL CMenuScreen::OnKeyUp(ULONG ulKey) {
  CWidget *pwid = ms_hwidFocused.Get();
  return pwid != nullptr && pwid->OnKeyUp(ulKey);
}

BOOL CMenuScreen::IsBusy(void) {
  if (ms_pmsOverlay != nullptr) return ms_pmsOverlay->IsBusy();
  if (ms_pmsUnderlay != nullptr) return ms_pmsUnderlay->IsBusy();
  return FALSE;
}

void CMenuScreen::CloseWithResult(const char *strResult, INDEX iCommand) {
  const CString strEvent = strResult != nullptr ? strResult : "";
  // The screen may be deleted by what it tells: the name goes first.
  const CString strMenuName = ms_strMenuName;
  // Closing comes before the telling, so that callbacks and the handler lookup find the stack with
  // this screen already gone.
  Close(iCommand);
  menTellMenuEventCallbacks(strMenuName, strEvent);
  // The name comes from a title anyone may have written: it is looked up
  // only among the uncovered screen's own methods, never as a global
  // function, and a screen without that handler simply has none.
  CMenuScreen *pmsTop = menGetActiveScreen();
  if (pmsTop == nullptr) return;
  CExceptionContext ec;
  // For the menu name "DeleteSavedGame" and the event "OnOk" the method called is
  // "DeleteSavedGame_OnOk".
  vmGenericFunctionCall(ec, CMetaPointer(pmsTop->mdGetDataType(), pmsTop),
                        CString::PrintF("%1_%2", strMenuName, strEvent), nullptr, FALSE);
  // An exception from the handler is only logged; the screen is closed by now and the callbacks
  // have been told.
  if (ec.HasException()) conError("%1\n", ec.GetText());
}

void CMenuScreen::Answer(INDEX iChoice) {
  FMessageBoxCallback pfAnswer = ms_pfAnswer;
  // Cleared before the call, so a callback that answers this same box again does not run a second
  // time.
  ms_pfAnswer = nullptr;
  if (pfAnswer != nullptr) pfAnswer(ms_pvAnswerData, iChoice);
  // A callback may have closed the box already.
  if (!menGetScreenStack().Contains(this)) return;
  // Only the callback hears the exact choice: 2 reaches it as 2, but closes the box with
  // "OnCancel" just as 1 does.
  CloseWithResult(iChoice == 0 ? "OnOk" : "OnCancel", 0);
}

void CMenuScreen::SetTooltipDescription(const char *strLocalised) {
  ms_mtxtTooltipDesc.SetStoredText(strLocalised);
}

CString CMenuScreen::GetTooltipDescriptionText(void) const { return ms_mtxtTooltipDesc.GetDisplayText(); }
