/*
 * Builds and tears down a private sound list with its channels, each channel finding the list
 * through a handle.
 */
#include "Engine/Sound/Sources/OwnSoundList.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include "Engine/Sound/Sources/SoundSyncList.h"
#include "Engine/Base/Memory/MemoryObjects.h"

void COwnSoundList::Create(INDEX ctChannels) {
  Destroy();
  osl_psslList = new (mdTypeOf<CSoundSyncList>()) CSoundSyncList;
  for (INDEX i = 0; i < ctChannels; i++) {
    CSoundChannel *psc = new (mdTypeOf<CSoundChannel>()) CSoundChannel;
    // Bound here because the channel's Play refuses to start without a live list.
    psc->sc_hsslList = Handle<CSoundSyncList>(osl_psslList);
    osl_apscChannels.Push(psc);
  }
}

void COwnSoundList::Destroy(void) {
  // Channels go first: their destructor runs Stop, which takes a channel out of a list that is
  // still live.
  for (INDEX i = osl_apscChannels.Count() - 1; i >= 0; i--) obDeleteObject(osl_apscChannels[i]);
  osl_apscChannels.Clear();
  obDeleteObject(osl_psslList);
  osl_psslList = nullptr;
}

CSoundChannel *COwnSoundList::GetChannel(INDEX iChannel) const {
  if (iChannel < 0 || iChannel >= osl_apscChannels.Count()) return nullptr;
  return osl_apscChannels[iChannel];
}

void COwnSoundList::Update(const Time &tmNow) {
  if (osl_psslList != nullptr) osl_psslList->Update(tmNow);
}
