// What the player code tells the messages element, and its reset and step.
#include "Game/Hud/Elements/Messages/MessagesHudElement.h"
#include "Game/Items/BaseItemEntity.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Sound/Sources/SoundFlags.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Puppet/Entity/PuppetEntity.h"

// Null without a record and also when the record is of another class, so callers check the result
// before reading a field.
CVQ1MessagesHudElementParams *CVQ1MessagesHudElement::GetParams(void) const {
  return dynamic_cast<CVQ1MessagesHudElementParams *>(he_hhepParams.Get());
}

CPlayerPuppetEntity *CVQ1MessagesHudElement::GetOwner(void) const {
  CHUD *phud = he_hhud.Get();
  return phud != nullptr ? dynamic_cast<CPlayerPuppetEntity *>(phud->hud_henOwner.Get()) : nullptr;
}

// The end times may stay as they are, because GetCenterLine looks for an empty text before it
// compares times. The analysing notice and the use prompt are left to run on.
void CVQ1MessagesHudElement::Reset(void) {
  he_strCenterMessage = CString();
  he_strPickedName = CString();
  he_slPickedQuantity = 0;
}

void CVQ1MessagesHudElement::Step(void) { he_bIsVisible = IsRenderedNow(TRUE); }

void CVQ1MessagesHudElement::ShowCenterMessage(const CString &strText, Time tmDuration, BOOL bPlaySound) {
  he_strCenterMessage = strText;
  // A new message replaces the current one together with its end, even if the old one would have
  // lasted longer.
  he_tmCenterMessageEnd = prjGetCurrentTime() + tmDuration;
  if (bPlaySound) PlayInfoSound();
}

void CVQ1MessagesHudElement::ShowUseMessage(const CString &strText) {
  if (strText.IsEmpty()) return;
  he_strUseMessage = strText;
  // Calls made every frame keep moving the end, so the prompt stays at full strength; once they
  // stop, Render fades it over this half second.
  he_tmUseEnd = prjGetCurrentTime() + Time{TIM_ONESECOND / 2};
}

void CVQ1MessagesHudElement::ShowAnalyzing(COrvantaMessageData *pnmd) {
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
  // Any puppet will do here, not just a player character, so GetOwner is not used.
  CPuppetEntity *ppup = dynamic_cast<CPuppetEntity *>(phud->hud_henOwner.Get());
  if (ppup == nullptr || !ppup->IsLocalPlayer()) return;
  CSoundSource *pss = ppup->GetNextSoundSource();
  if (pss == nullptr) return;
  pss->Play(pvq1hep->hep_pbsInfoSound.Get(), SCF_LOCAL);
}

void CVQ1MessagesHudElement::ItemPicked(CBaseItemEntity *penItem) {
  if (penItem == nullptr) return;
  CPlayerPuppetEntity *ppup = GetOwner();
  // Clearing the name as well as the quantity makes the next pick-up after the camera start a new
  // sum.
  if (ppup != nullptr && ppup->GetCurrentCamera() != nullptr) {
    he_strPickedName = CString();
    he_slPickedQuantity = 0;
    return;
  }
  const CString strName = penItem->GetItemName();
  if (strName.IsEmpty()) return;
  const INDEX iQuantity = penItem->GetPickedQuantity();
  // No time is compared here: GetCenterLine empties the name once the line has run out, and that
  // ends the sum. While a centre message shows, that clearing waits. Picking up 5 and then 10 of
  // one item before it gives 15.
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
