/*
 * Gives a sound that holds no samples a lazily made buffer in the sound system, kept by index
 * until the destructor releases it. The rest declares the sound and feeder types to the reflection
 * system.
 */
#include "Engine/Sound/BaseSound.h"
#include "Engine/Sound/System/SoundBuffers.h"
#include "Engine/Reflection/Declare/Declare.h"

CBaseSound::~CBaseSound() { sfxReleaseBuffer(bs_iBuffer); }

INDEX CBaseSound::ObtainBuffer(void) {
  if (bs_iBuffer != 0) return bs_iBuffer;
  // Mono 16-bit samples at 44100 per second, none of them held.
  SfxWaveFormat wf;
  wf.wf_uwFormatTag = SFX_WAVE_PCM;
  wf.wf_uwChannels = 1;
  wf.wf_ulSamplesPerSec = 44100;
  // Follows from the other fields: 44100 samples of 2 bytes make 88200 bytes a second.
  wf.wf_ulAvgBytesPerSec = 88200;
  wf.wf_uwBlockAlign = 2;
  wf.wf_uwBitsPerSample = 16;
  wf.wf_uwExtraBytes = 0;
  // No data is passed, so the length comes from bs_fDuration, which must be set before the first
  // call. A refusal leaves 0 here, and the next call tries again.
  bs_iBuffer = sfxCreateStaticBuffer(&wf, sizeof(wf), nullptr, 0, bs_fDuration);
  return bs_iBuffer;
}

CDataType *CSoundFeeder::mdGetDataType(void) const { return mdTypeOf<CSoundFeeder>(); }
CDataType *CMovieSoundFeeder::mdGetDataType(void) const { return mdTypeOf<CMovieSoundFeeder>(); }

static constexpr SDeclMember _admMovieSoundFeeder[] = {
  MD_MEMBER(CMovieSoundFeeder, msf_slReadOffset, "SLONG"),
  MD_MEMBER(CMovieSoundFeeder, msf_iSoundSource, "INDEX"),
  MD_MEMBER(CMovieSoundFeeder, msf_slPacketSize, "SLONG"),
};
static constexpr SDeclRecord _adrBaseSound[] = {
  mdStruct<CBaseSound>("CBaseSound").Base("CResource"),
  mdStruct<CSoundFeeder>("CSoundFeeder").Base("CObject"),
  mdStruct<CMovieSoundFeeder>("CMovieSoundFeeder").Base("CSoundFeeder").Members(_admMovieSoundFeeder),
};
MD_DECLARE_BLOCK("Engine", "Sound/BaseSound", _adrBaseSound);
