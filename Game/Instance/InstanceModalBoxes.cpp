// The message box and the choice box that game code and scripts open over
// the menus and poll frame by frame.

#include "Game/Instance/ProjectInstance.h"
#include "Game/Menus/MenuFramework.h"
#include "Game/Menus/Screens/Dialogs/MessageBox.h"
#include "Game/Project/GameConstants.h"
#include "Engine/Base/Log/CodeGuard.h"
#include <cstdlib>

namespace {

void OnMessageBoxAnswered(INDEX iPosition, INDEX iContext) {
  CMessageBoxResult *pmbr = Handle<CMessageBoxResult>::FromValue((ULONG)iContext).Get();
  if (pmbr == nullptr) return;
  pmbr->mbr_iResult = iPosition;
  pmbr->mbr_bActive = FALSE;
}

// The choice box answers into the current instance's record with its own
// handle as the data, so a record deleted meanwhile (or replaced by a new
// one) is never written by an old screen.
void OnChoiceBoxAnswered(void *pvData, INDEX iChoice) {
  CProjectInstance *ppi = prjGetProjectInstance();
  CChoiceBoxResult *pcbr = ppi != nullptr ? ppi->pi_pcbrChoiceBox.get() : nullptr;
  if (pcbr == nullptr || (ULONG)(uintptr_t)pvData != pcbr->cbr_ulScreen) return;
  pcbr->cbr_strValue = CString::PrintF("%1", iChoice);
  pcbr->cbr_bBusy = FALSE;
}

// Makes the opened screen answer with its handle; FALSE when none opened.
BOOL LinkScreen(ULONG ulScreen) {
  CMenuScreen *pms = menFindScreen(ulScreen);
  if (pms == nullptr) return FALSE;
  pms->ms_pvAnswerData = (void *)(uintptr_t)ulScreen;
  return TRUE;
}

}  // namespace

INDEX CProjectInstance::ShowMessageBox(const char *strMessage) {
  if (pi_pmbrMessageBox != nullptr) {
    const CMessageBoxResult &mbr = *pi_pmbrMessageBox;
    // A box that went without an answer (every screen closed) is over too.
    const BOOL bGone = !mbr.mbr_hmsMessageBox.IsNull() && mbr.mbr_hmsMessageBox.Get() == nullptr;
    if (mbr.mbr_bActive && !bGone) return -1;
    pi_pmbrMessageBox.reset();
    return 1;
  }
  pi_pmbrMessageBox = std::make_unique<CMessageBoxResult>();
  CMessageBoxResult *pmbr = pi_pmbrMessageBox.get();
  // Without menus the text only goes to the log: nothing to wait for.
  pmbr->mbr_bActive = !men_bDisableMenuSystem;
  // The text travels as one named value, whatever it holds; the box opened
  // in a state of its own answers through its callback, by the record's
  // handle, which no longer resolves once the record is freed.
  const INDEX iContext = (INDEX)Handle<CMessageBoxResult>(pmbr).GetValue();
  CMSMessageBox *pmb = menShowMessageBox("MessageBox", strMessage, WMBT_OK, FALSE, OnMessageBoxAnswered, iContext);
  if (pmb != nullptr) pmb->AttachResult(pmbr);
  return 0;
}

void CProjectInstance::CloseMessageBox(void) {
  CMSMessageBox *pmb = pi_pmbrMessageBox != nullptr ? pi_pmbrMessageBox->mbr_hmsMessageBox.Get() : nullptr;
  if (CODEGUARD_CHECK(pmb == nullptr || !menGetScreenStack().Contains(pmb))) return;
  pmb->Close(0);
  pi_pmbrMessageBox.reset();
}

INDEX CProjectInstance::ShowChoiceBox(const char *strTitle, const CStaticStackArray<CString> &astrChoices,
                                      INDEX iFurther1, INDEX iFurther2) {
  if (pi_pcbrChoiceBox != nullptr) {
    if (pi_pcbrChoiceBox->cbr_bBusy) return -1;
    // The value is the choice's identifier, its number; an unanswered box
    // has none.
    const CString strValue = pi_pcbrChoiceBox->cbr_strValue;
    pi_pcbrChoiceBox.reset();
    char *pchEnd = nullptr;
    const long slChoice = strtol(strValue, &pchEnd, 10);
    return (pchEnd == strValue.ConstData() || *pchEnd != 0) ? -1 : (INDEX)slChoice;
  }
  CStaticStackArray<CString> astrIdentifiers;
  for (INDEX i = 0; i < astrChoices.Count(); i++) astrIdentifiers.Push() = CString::PrintF("%1", i);
  // The two further numbers name choices too, which the box does not take.
  (void)iFurther1, (void)iFurther2;
  pi_pcbrChoiceBox = std::make_unique<CChoiceBoxResult>();
  CChoiceBoxResult &cbr = *pi_pcbrChoiceBox;
  cbr.cbr_ulScreen = menShowChoiceBox(strTitle, astrIdentifiers, astrChoices, nullptr, OnChoiceBoxAnswered);
  cbr.cbr_bBusy = LinkScreen(cbr.cbr_ulScreen);
  return -1;
}

void CProjectInstance::CloseChoiceBox(void) {
  if (CODEGUARD_CHECK(pi_pcbrChoiceBox == nullptr || menFindScreen(pi_pcbrChoiceBox->cbr_ulScreen) == nullptr)) {
    return;
  }
  menCloseScreen(pi_pcbrChoiceBox->cbr_ulScreen);
  pi_pcbrChoiceBox.reset();
}
