#pragma once
// What the sound system, its back ends and its callers share: the numbers of
// the back ends, wave formats and reverb environments, the wave format
// record, and the records of the buffer and voice tables.
//
// Callers name buffers by number (index + 1, 0 for none) and voices by
// index (SFXHANDLE, -1 for none); only a back end reads the device objects.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"
#include "Engine/Base/Time/Time.h"

// A voice of the sound system, -1 for none.
typedef INDEX SFXHANDLE;

// The back ends, as `sfx_iAPI` names them.
enum SfxAPI : INDEX {
  SFX_API_NULL = 0,      // the silent operations
  SFX_API_OAL = 1,
  SFX_API_DSD = 2,
  SFX_API_XAD = 3,
  SFX_API_SWM = 4,
  SFX_API_DEFAULT = -2,
  SFX_API_CURRENT = -1,  // the one now running
};

// Wave format tags.
enum SfxFormat : INDEX {
  SFX_WAVE_NONE = 0,
  SFX_WAVE_PCM = 1,
  SFX_WAVE_ADPCM = 2,
  SFX_WAVE_XMA2 = 358,
};

// Reverb environments, by the back ends' preset numbers.
enum SfxEnvironment : INDEX {
  SFX_ENV_UNDEFINED = -1,
  SFX_ENV_PADDEDCELL = 0,
  SFX_ENV_GENERIC = 1,
  SFX_ENV_LIVINGROOM = 2,
  SFX_ENV_STONEROOM = 3,
  SFX_ENV_AUDITORIUM = 4,
  SFX_ENV_HALLWAY = 5,
  SFX_ENV_ARENA = 6,
  SFX_ENV_STONEHALL = 7,
  SFX_ENV_QUARRY = 8,
  SFX_ENV_MOUNTAINS = 9,
  SFX_ENV_PLAIN = 10,
  SFX_ENV_CAVE = 11,
  SFX_ENV_SEWERPIPE = 12,
  SFX_ENV_HANGAR = 13,
  SFX_ENV_FOREST = 14,
  SFX_ENV_CONCERTHALL = 15,
  SFX_ENV_UNDERWATER = 16,
  SFX_ENV_BATHROOM = 17,
  SFX_ENV_CITY = 18,
  SFX_ENV_PARKINGLOT = 19,
  SFX_MIN_ENVFX = 0,
  SFX_MAX_ENVFX = 19,
};

// The display text of an environment ("Cave"); "undefined" for any other
// number.
const char *sfxGetEnvironmentName(INDEX iEnvironment);

// The wave format record: 18 bytes, little-endian and packed, followed by
// as many extra bytes as its last field says. A record travels with its
// size in bytes, so that no reader takes the last field's word for how much
// of it there is.
#pragma pack(push, 1)
struct SfxWaveFormat {
  UWORD wf_uwFormatTag;        // SfxFormat
  UWORD wf_uwChannels;
  ULONG wf_ulSamplesPerSec;
  ULONG wf_ulAvgBytesPerSec;
  UWORD wf_uwBlockAlign;
  UWORD wf_uwBitsPerSample;
  UWORD wf_uwExtraBytes;       // extra bytes that follow the record
};
#pragma pack(pop)
static_assert(sizeof(SfxWaveFormat) == 18, "the wave format record is 18 bytes");
#define SFX_WAVEFORMAT_BYTES 18

// Highest sampling rate a buffer may have.
#define SFX_MAX_SAMPLES_PER_SEC 192000

// One slot of the buffer table; free while it has no device buffer.
struct SfxBuffer {
  void *sb_pDeviceBuffer;      // the back end's object; null: free slot
  FLOAT sb_fLoad;              // loudness of this pass's realised voices on it
  FLOAT sb_fDuration;          // seconds of a static buffer; 100 for a stream
  SLONG sb_slSize;             // bytes of a static buffer; block bytes of a stream
  SWORD sb_swBlockCount;       // 1 static; 3 or more streaming
  SWORD sb_swWriteBlock;       // the next block of a stream to fill
  SfxWaveFormat *sb_pwfFormat; // a private copy with its extra bytes

  BOOL IsStreaming(void) const { return sb_swBlockCount > 1; }
};

// Voice flags.
#define SVF_LOOPING          (1UL << 0)   // streams always: their feeder stops them
#define SVF_3D               (1UL << 1)   // positioned; never for more than one channel
#define SVF_VOICEOVER        (1UL << 2)
#define SVF_CHANNEL          (1UL << 3)   // owned by a channel: kept until released
#define SVF_PLAYING          (1UL << 8)
#define SVF_PAUSED           (1UL << 9)
#define SVF_NOTATTENUATED    (1UL << 10)  // distance and cone applied by the caller
#define SVF_JUSTSTARTED      (1UL << 20)  // the back end starts it from its start time
#define SVF_LEAVELOOP        (1UL << 21)  // leave the loop at the end of this pass
#define SVF_SUSPENDED        (1UL << 22)  // taken off the device by its list
#define SVF_TRANSPORTCHANGED (1UL << 28)  // started, stopped or paused
#define SVF_VOLUMECHANGED    (1UL << 29)  // volume or pitch
#define SVF_PLACEMENTCHANGED (1UL << 30)
#define SVF_ALLCHANGED (SVF_TRANSPORTCHANGED | SVF_VOLUMECHANGED | SVF_PLACEMENTCHANGED)

// One slot of the voice table; free while it holds no buffer.
struct SfxVoice {
  void *sv_pDeviceVoice;       // the back end's object; null while virtual
  INDEX sv_iBuffer;            // buffer number; 0: free slot
  FLOAT sv_fVolume;
  FLOAT sv_fPitch;
  FLOAT sv_fHotSpot;
  FLOAT sv_fFallOff;
  FLOAT sv_fConeVolume;        // outside the outer cone
  FLOAT sv_fInnerConeCos;      // cosines of half the cone angles; -1: no cone
  FLOAT sv_fOuterConeCos;
  QuatVect sv_qvPlacement;     // relative to the listener
  Vector3f sv_vVelocity;
  const Time *sv_ptmList;      // the clock of the list that started it
  Time sv_tmStart;             // that clock when it started
  FLOAT sv_fEffectiveVolume;   // the scheduler's, every pass
  UQUAD sv_uqStreamedBytes;
  ULONG sv_ulFlags;
};
