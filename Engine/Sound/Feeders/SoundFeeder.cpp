/*
 * Registers CSoundFeeder as a CObject type and gives the concrete feeders the common part of their
 * voice flags; looping and 3D are left to each feeder's Start.
 */
#include "Engine/Sound/Feeders/SoundFeeder.h"
#include "Engine/Sound/Sources/SoundFlags.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CSoundFeeder::mdGetDataType(void) const { return mdTypeOf<CSoundFeeder>(); }

ULONG sndChannelVoiceFlags(ULONG ulSndFlags) {
  return (ulSndFlags & SCF_VOICEOVER) ? (SVF_CHANNEL | SVF_VOICEOVER) : SVF_CHANNEL;
}

namespace {
constexpr SDeclRecord _adrSoundFeeder[] = {
  mdStruct<CSoundFeeder>("CSoundFeeder").Base("CObject"),
};
}  // namespace

MD_DECLARE_BLOCK("Engine", "Sound/SoundFeeder", _adrSoundFeeder);
