// The message box and the choice box that game code and scripts open over
// the menus and poll frame by frame.

#include "Game/Instance/ProjectInstance.h"
#include "Game/Menus/MenuFramework.h"
#include "Game/Menus/Screens/Dialogs/MessageBox.h"
#include "Game/Menus/Screens/Dialogs/ChoiceBox.h"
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
    const CChoiceBoxResult &cbr = *pi_pcbrChoiceBox;
    // A box that went without an answer (every screen closed) is over too.
    const BOOL bGone = !cbr.cbr_hmsChoiceBox.IsNull() && cbr.cbr_hmsChoiceBox.Get() == nullptr;
    if (cbr.cbr_bActive && !bGone) return -1;
    // The identifier is the choice's number; an unanswered box has none.
    const CString strValue = cbr.cbr_idResult.GetName();
    pi_pcbrChoiceBox.reset();
    char *pchEnd = nullptr;
    const long slChoice = strtol(strValue, &pchEnd, 10);
    return (pchEnd == strValue.ConstData() || *pchEnd != 0) ? -1 : (INDEX)slChoice;
  }
  // The two further numbers name choices too, which the box does not take.
  (void)iFurther1, (void)iFurther2;
  pi_pcbrChoiceBox = std::make_unique<CChoiceBoxResult>();
  CMenuScreen *pmsCaller = menGetActiveScreen();
  // Without a screen to ask over (or with the menus off) the box is over
  // before it began: the next poll gives no choice.
  if (men_bDisableMenuSystem || pmsCaller == nullptr) return -1;
  // Each choice travels as one typed value, whatever its text holds.
  CGlobalStackArray<CChoiceBoxChoice> acbc;
  for (INDEX i = 0; i < astrChoices.Count(); i++) {
    CChoiceBoxChoice *pcbc = acbc.Push(1);
    if (pcbc == nullptr) break;
    pcbc->cbc_idIdent = IDENT(CString::PrintF("%1", i).ConstData());
    pcbc->cbc_strText = astrChoices[i];
  }
  CMSChoiceBox *pcb = menShowChoiceBox(pmsCaller, strTitle, acbc, IDENT(), IDENT());
  if (pcb != nullptr) pcb->AttachResult(pi_pcbrChoiceBox.get());
  return -1;
}

void CProjectInstance::CloseChoiceBox(void) {
  CMSChoiceBox *pcb = pi_pcbrChoiceBox != nullptr ? pi_pcbrChoiceBox->cbr_hmsChoiceBox.Get() : nullptr;
  if (CODEGUARD_CHECK(pcb == nullptr || !menGetScreenStack().Contains(pcb))) return;
  pcb->Close(0);
  pi_pcbrChoiceBox.reset();
}
