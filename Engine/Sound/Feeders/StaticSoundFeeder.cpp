/*
 * Binds a voice to a static sound's buffer and registers the feeder type; once Start has run there
 * is nothing to refill.
 */
#include "Engine/Sound/Feeders/StaticSoundFeeder.h"
#include "Engine/Sound/Resources/StaticSound.h"
#include "Engine/Sound/Sources/SoundFlags.h"
#include "Engine/Sound/System/SoundVoices.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CStaticSoundFeeder::mdGetDataType(void) const { return mdTypeOf<CStaticSoundFeeder>(); }

SFXHANDLE CStaticSoundFeeder::Start(SFXHANDLE iVoice, ULONG ulSndFlags) {
  if (ssf_pssSound == nullptr) return -1;
  // Looping and 3D pass through unconverted, so these two SCF bits must have the values the voice
  // flags use for them.
  const ULONG ulVoiceFlags = sndChannelVoiceFlags(ulSndFlags) | (ulSndFlags & (SCF_LOOPING | SCF_3D));
  iVoice = sfxPlayBuffer(ssf_pssSound->sts_iBuffer, ulVoiceFlags, iVoice);
  Feed((ulSndFlags & SCF_MUSIC) != 0);
  return iVoice;
}

namespace {
constexpr SDeclRecord _adrStaticSoundFeeder[] = {
  mdStruct<CStaticSoundFeeder>("CStaticSoundFeeder").Base("CSoundFeeder"),
};
}  // namespace

MD_DECLARE_BLOCK("Engine", "Sound/StaticSoundFeeder", _adrStaticSoundFeeder);
