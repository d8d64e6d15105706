/*
 * Plays and stops the menus' short sounds on channels owned by the current menu state. Playing and
 * stopping both start at MenuSoundList, which yields a list only while a menu state is current,
 * has its sound object and that object's list is created; otherwise the request ends there.
 */
#include "Game/Menus/Framework/MenuSounds.h"
#include "Game/Menus/Framework/Palette/MenuResources.h"
#include "Game/States/MenuState.h"
#include "Engine/Input/Bindings/SystemCommands.h"
#include "Engine/Sound/Resources/BaseSound.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include "Engine/Sound/Sources/SoundSyncList.h"

namespace {
COwnSoundList *MenuSoundList(void) {
  CMenuState *pms = prjGetCurrentMenuState();
  if (pms == nullptr || pms->ms_pmsoSound == nullptr) return nullptr;
  COwnSoundList &osl = pms->ms_pmsoSound->mso_oslSounds;
  return osl.IsCreated() ? &osl : nullptr;
}
}  // namespace

void menPlaySound(CBaseSound *pbs, ULONG ulFlags) {
  COwnSoundList *posl = MenuSoundList();
  if (posl == nullptr || pbs == nullptr) return;
  // The scan starts at channel 0 for each sound, so low channels are reused first. The return
  // after Play keeps one request from starting on several channels.
  for (INDEX i = 0; i < posl->osl_apscChannels.Count(); i++) {
    CSoundChannel *psc = posl->osl_apscChannels[i];
    if (psc == nullptr || psc->IsPlaying()) continue;
    psc->Play(pbs, ulFlags);
    return;
  }
}

void menPlayCommandSound(INDEX iCommand) {
  const CMenuResourceSet &mrs = menGetResourceSet();
  if (iCommand == MC_OK) {
    menPlaySound(mrs.GetSound(MSS_SELECT), 0);
  } else if (iCommand == MC_BACK) {
    menPlaySound(mrs.GetSound(MSS_BACK), 0);
  }
}

void menStopSounds(void) {
  COwnSoundList *posl = MenuSoundList();
  if (posl != nullptr) posl->osl_psslList->Stop();
}
