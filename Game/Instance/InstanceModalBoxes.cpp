// The message box and the choice box that game code and scripts open over
// the menus and poll frame by frame.

#include "Game/Instance/ProjectInstance.h"
#include "Game/Menus/MenuFramework.h"
#include "Engine/Base/Log/CodeGuard.h"
#include <cstdlib>

namespace {

// The screens answer into the current instance's records with their own
// handle as the data, so a record deleted meanwhile (or replaced by a new
// one) is never written by an old screen.
void OnMessageBoxAnswered(void *pvData, INDEX iButton) {
  CProjectInstance *ppi = prjGetProjectInstance();
  CMessageBoxResult *pmbr = ppi != nullptr ? ppi->pi_pmbrMessageBox.get() : nullptr;
  if (pmbr == nullptr || (ULONG)(uintptr_t)pvData != pmbr->mbr_ulScreen) return;
  pmbr->mbr_iAnswer = iButton;
  pmbr->mbr_bBusy = FALSE;
}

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
    if (pi_pmbrMessageBox->mbr_bBusy) return -1;
    pi_pmbrMessageBox.reset();
    return 1;
  }
  pi_pmbrMessageBox = std::make_unique<CMessageBoxResult>();
  CMessageBoxResult &mbr = *pi_pmbrMessageBox;
  mbr.mbr_ulScreen = menShowMessageBox("MessageBox", strMessage, 1, nullptr, OnMessageBoxAnswered);
  // Without a screen the text only went to the log: nothing to wait for.
  mbr.mbr_bBusy = LinkScreen(mbr.mbr_ulScreen);
  return 0;
}

void CProjectInstance::CloseMessageBox(void) {
  if (CODEGUARD_CHECK(pi_pmbrMessageBox == nullptr || menFindScreen(pi_pmbrMessageBox->mbr_ulScreen) == nullptr)) {
    return;
  }
  menCloseScreen(pi_pmbrMessageBox->mbr_ulScreen);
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
