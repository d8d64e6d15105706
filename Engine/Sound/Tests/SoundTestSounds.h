#pragma once
// Sounds for tests: static sounds of a length with a buffer of the installed
// back end (make them after the back end), and helpers around them.
//
//   Ptr<CStaticSound> pss = sndtestStaticSound(2.0f);

#include "Engine/Sound/Resources/StaticSound.h"
#include "Engine/Sound/System/SoundBuffers.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Reflection/Declare/Declare.h"

// A 16-bit PCM static sound of that many seconds and channels, holding no
// samples, uploaded to a static buffer of the seconds' duration.
inline Ptr<CStaticSound> sndtestStaticSound(FLOAT fSeconds, UWORD uwChannels = 1) {
  Ptr<CStaticSound> pss = new (mdTypeOf<CStaticSound>()) CStaticSound;
  pss->SetPCMFormat(uwChannels, 44100, 16);
  pss->bs_fDuration = fSeconds;
  pss->sts_iBuffer = sfxCreateStaticBuffer(pss->bs_pwfFormat, pss->bs_slFormatBytes, nullptr, 0, fSeconds);
  return pss;
}

// Gives a static sound of the tests' own kind a mono format, the length and
// a buffer of the installed back end.
inline void sndtestUpload(CStaticSound *pss, FLOAT fSeconds) {
  pss->SetPCMFormat(1, 44100, 16);
  pss->bs_fDuration = fSeconds;
  if (pss->sts_iBuffer != 0) sfxReleaseBuffer(pss->sts_iBuffer);
  pss->sts_iBuffer = sfxCreateStaticBuffer(pss->bs_pwfFormat, pss->bs_slFormatBytes, nullptr, 0, fSeconds);
}
