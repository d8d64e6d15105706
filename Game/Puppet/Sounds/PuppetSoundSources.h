#pragma once
// The puppet's own sound sources, kept by handle: stopping one that is
// there, and deleting one the puppet owns.

#include "Engine/Base/Memory/Handle.h"
#include "Engine/Sound/Sources/SoundSource.h"

inline void pupStopSoundSource(const Handle<CSoundSource> &hss) {
  if (CSoundSource *pss = hss.Get()) pss->ss_pscChannel->Stop();
}

inline void pupDeleteSoundSource(Handle<CSoundSource> &hss) {
  if (CSoundSource *pss = hss.Get()) obDeleteObject(pss);
  hss = nullptr;
}
