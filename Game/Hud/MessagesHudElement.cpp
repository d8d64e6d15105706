/*
 * Keeps the centre message, the use prompt, the last picked item and the analysis wait, each with
 * an end time counted from the current project time. The Show methods store text and move that end
 * time on; nothing here draws or clears a message that has run out. The centre message and the
 * analysis share one information sound.
 */
#include "Game/Hud/MessagesHudElement.h"
#include "Game/Items/BaseItemEntity.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Sound/Sources/SoundFlags.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Puppet/Entity/PuppetEntity.h"

// Gives null both for an empty handle and for a record of another class, so callers have to test
// the result.
CVQ1MessagesHudElementParams *CVQ1MessagesHudElement::GetParams(void) const {
  return dynamic_cast<CVQ1MessagesHudElementParams *>(he_hhepParams.Get());
}

void CVQ1MessagesHudElement::ShowCenterMessage(const CString &strText, Time tmDuration, BOOL bPlaySound) {
  he_strCenterMessage = strText;
  he_tmCenterMessageEnd = prjGetCurrentTime() + tmDuration;
  if (bPlaySound) PlayInfoSound();
}

void CVQ1MessagesHudElement::ShowUseMessage(const CString &strText) {
  // An empty text leaves the current prompt to run out. Repeating the call within half a second
  // keeps the prompt up.
  if (strText.IsEmpty()) return;
  he_strUseMessage = strText;
  he_tmUseEnd = prjGetCurrentTime() + Time{TIM_ONESECOND / 2};
}

void CVQ1MessagesHudElement::StartAnalyzing(COrvantaMessageData *pnmd) {
  // Null keeps the message data set earlier but still restarts the two seconds.
  if (pnmd != nullptr) he_pnmdOpenAfterAnalyzing = pnmd;
  he_tmAnalyzeEnd = prjGetCurrentTime() + Time{2 * TIM_ONESECOND};
  PlayInfoSound();
}

void CVQ1MessagesHudElement::PlayInfoSound(void) {
  CVQ1MessagesHudElementParams *pvq1hep = GetParams();
  if (pvq1hep == nullptr) return;
  CBaseSound *pbs = pvq1hep->hep_pbsInfoSound.Get();
  if (pbs == nullptr) return;
  CHUD *phud = he_hhud.Get();
  if (phud == nullptr) return;
  CPuppetEntity *ppup = dynamic_cast<CPuppetEntity *>(phud->hud_henOwner.Get());
  // A HUD whose owner is not the local player stays silent.
  if (ppup == nullptr || !ppup->IsLocalPlayer()) return;
  CSoundSource *pss = ppup->GetNextSoundSource();
  if (pss == nullptr) return;
  pss->Play(pvq1hep->hep_pbsInfoSound.Get(), SCF_LOCAL);
}

void CVQ1MessagesHudElement::ShowPickedItem(CBaseItemEntity *penItem) {
  if (penItem == nullptr) return;
  CHUD *phud = he_hhud.Get();
  CPlayerPuppetEntity *ppup = phud != nullptr ? dynamic_cast<CPlayerPuppetEntity *>(phud->hud_henOwner.Get()) : nullptr;
  if (ppup != nullptr && ppup->GetCurrentCamera() != nullptr) {
    // A pickup seen through a camera also forgets the running count, so the next one starts
    // afresh.
    he_strPickedName = CString();
    he_slPickedQuantity = 0;
    return;
  }
  const CString strName = penItem->GetItemName();
  if (strName.IsEmpty()) return;
  const INDEX iQuantity = penItem->GetPickedQuantity();
  // Names match without regard to case: 10 "Shells" and then 5 "shells" show 15, while another
  // name starts from its own quantity.
  if (strCompareNoCase(strName.ConstData(), he_strPickedName.ConstData()) != 0) {
    he_strPickedName = strName;
    he_slPickedQuantity = iQuantity;
  } else {
    // Quantities from saved games may be anything: the sum saturates.
    const SQUAD sqSum = (SQUAD)he_slPickedQuantity + iQuantity;
    he_slPickedQuantity = sqSum > 0x7FFFFFFF ? 0x7FFFFFFF : sqSum < -0x7FFFFFFF - 1 ? -0x7FFFFFFF - 1 : (INDEX)sqSum;
  }
  he_tmPickedEnd = prjGetCurrentTime() + Time{2 * TIM_ONESECOND};
}
