// Wave format records and sample data from outside bytes (as sound files
// will hand them over) given to the sound system's buffers, then played,
// set, fed, scheduled and released on the recording back end. Each input
// is a program of operations; whatever it does, every device object is
// given back at the end, loudness stays a number and no format copy claims
// more extra bytes than its record held.

#include "Engine/Base/Fuzz/FuzzSupport.h"
#include "Engine/Files/Fuzz/FuzzFiles.h"
#include "Engine/Sound/System/SoundBuffers.h"
#include "Engine/Sound/System/SoundScheduler.h"
#include "Engine/Sound/System/SoundSettings.h"
#include "Engine/Sound/System/SoundVoices.h"
#include "Engine/Sound/Tests/RecordingSoundBackend.h"
#include <cmath>
#include <cstring>
#include <string>

namespace {

#define SBF_MAX_OPERATIONS 256

// The input read front to back; past its end every read gives zeros.
class CSbfReader {
public:
  CSbfReader(const uint8_t *pub, size_t ct) : r_pub(pub), r_ct(ct) {}
  size_t Left(void) const { return r_ct - r_i; }
  UBYTE Byte(void) { return r_i < r_ct ? r_pub[r_i++] : 0; }
  UWORD Word(void) { return (UWORD)(Byte() | (Byte() << 8)); }
  ULONG Long(void) { return (ULONG)Word() | ((ULONG)Word() << 16); }
  FLOAT Float(void) {
    const ULONG ul = Long();
    FLOAT f;
    memcpy(&f, &ul, sizeof(f));
    return f;
  }
  // Up to ct bytes of the input in place; how many there were.
  const uint8_t *Bytes(size_t ct, size_t &ctGot) {
    ctGot = ct < Left() ? ct : Left();
    const uint8_t *pub = r_pub + r_i;
    r_i += ctGot;
    return pub;
  }

private:
  const uint8_t *r_pub;
  size_t r_ct;
  size_t r_i = 0;
};

// A wave format record: raw bytes of a size the input gives, or one built
// from a few bytes so that most of them are formats the back ends play.
struct SSbfFormat {
  UBYTE f_aubRecord[96] = {};
  SLONG f_slBytes = 0;
  const SfxWaveFormat *Get(void) const { return reinterpret_cast<const SfxWaveFormat *>(f_aubRecord); }
};

SSbfFormat SbfReadFormat(CSbfReader &r) {
  SSbfFormat f;
  const UBYTE ubKind = r.Byte();
  if (ubKind & 1) {
    size_t ctGot = 0;
    const uint8_t *pub = r.Bytes(r.Byte() % sizeof(f.f_aubRecord), ctGot);
    memcpy(f.f_aubRecord, pub, ctGot);
    f.f_slBytes = (SLONG)ctGot - (SLONG)(ubKind >> 6);
    return f;
  }
  SfxWaveFormat wf;
  wf.wf_uwFormatTag = (ubKind & 2) ? SFX_WAVE_PCM : SFX_WAVE_ADPCM;
  wf.wf_uwChannels = (UWORD)(1 + ((ubKind >> 2) & 1));
  wf.wf_ulSamplesPerSec = (ULONG)r.Word() * 4;
  wf.wf_uwBitsPerSample = (ubKind & 8) ? 4 : 16;
  wf.wf_uwBlockAlign = (UWORD)(wf.wf_uwChannels * 2);
  wf.wf_ulAvgBytesPerSec = wf.wf_ulSamplesPerSec * wf.wf_uwBlockAlign;
  wf.wf_uwExtraBytes = r.Byte();
  memcpy(f.f_aubRecord, &wf, sizeof(wf));
  f.f_slBytes = SFX_WAVEFORMAT_BYTES + (ubKind >> 4);
  return f;
}

// A voice index near the table, -1 included.
SFXHANDLE SbfVoice(CSbfReader &r) { return (SFXHANDLE)(SBYTE)r.Byte() % 40; }

void SbfRunOperation(CSbfReader &r, CRecordingSoundSystem &rss, Time &tmClock) {
  switch (r.Byte() % 18) {
    case 0: {
      const SSbfFormat f = SbfReadFormat(r);
      size_t ctData = 0;
      const uint8_t *pubData = r.Bytes(r.Word(), ctData);
      const FLOAT fDuration = r.Float();
      sfxCreateStaticBuffer(f.Get(), f.f_slBytes, pubData, (SLONG)ctData, fDuration);
      break;
    }
    case 1: {
      const SSbfFormat f = SbfReadFormat(r);
      const SLONG slBlock = (SLONG)r.Long();
      sfxCreateStreamingBuffer(slBlock, f.Get(), f.f_slBytes);
      break;
    }
    case 2: {
      const INDEX iBuffer = (INDEX)(SBYTE)r.Byte();
      const ULONG ulFlags = r.Long();
      sfxPlayBuffer(iBuffer, ulFlags, SbfVoice(r));
      break;
    }
    case 3: {
      const SSbfFormat f = SbfReadFormat(r);
      const SLONG slBlock = (SLONG)(SWORD)r.Word();
      const ULONG ulFlags = r.Long();
      sfxPlayStream(f.Get(), f.f_slBytes, slBlock, ulFlags, SbfVoice(r));
      break;
    }
    case 4: {
      const SFXHANDLE iVoice = SbfVoice(r);
      const FLOAT fVolume = r.Float();
      const BOOL bAttenuate = r.Byte() & 1;
      sfxSetVoiceVolume(iVoice, fVolume, bAttenuate);
      sfxSetVoicePitch(iVoice, r.Float());
      break;
    }
    case 5: {
      const SFXHANDLE iVoice = SbfVoice(r);
      FLOAT af[5];
      for (FLOAT &f : af) f = r.Float();
      sfxSetVoiceRange(iVoice, af[0], af[1], af[2], af[3], af[4]);
      break;
    }
    case 6: {
      const SFXHANDLE iVoice = SbfVoice(r);
      FLOAT af[10];
      for (FLOAT &f : af) f = r.Float();
      const QuatVect qv(Quaternion{af[0], af[1], af[2], af[3]}, Vector3f(af[4], af[5], af[6]));
      sfxSetVoicePlacement(iVoice, qv, Vector3f(af[7], af[8], af[9]));
      break;
    }
    case 7: {
      const SFXHANDLE iVoice = SbfVoice(r);
      const SLONG slClaimed = (SLONG)(SWORD)r.Word();
      size_t ctData = 0;
      const uint8_t *pubData = r.Bytes(slClaimed > 0 ? (size_t)slClaimed : 0, ctData);
      // Never claims more than it hands over.
      sfxSubmitStreamBlock(iVoice, pubData, slClaimed < 0 ? slClaimed : (SLONG)ctData);
      break;
    }
    case 8: {
      const SFXHANDLE iVoice = SbfVoice(r);
      sfxGetFreeStreamBlocks(iVoice);
      sfxGetStreamBlockCount(iVoice);
      sfxGetVoicePlayTime(iVoice);
      break;
    }
    case 9: sfxPauseVoice(SbfVoice(r)); break;
    case 10: sfxResumeVoice(SbfVoice(r)); break;
    case 11: sfxStopVoiceLooping(SbfVoice(r)); break;
    case 12: sfxReleaseVoice(SbfVoice(r)); break;
    case 13: sfxReleaseBuffer((INDEX)(SBYTE)r.Byte()); break;
    case 14:
      tmClock += Time{(SQUAD)r.Word() << 20};
      rss.Pass(tmClock);
      break;
    case 15: sfxSuspendListVoices(); break;
    case 16: sfxAddEnvironment((INDEX)(SBYTE)r.Byte(), r.Float()); break;
    default: {
      const UBYTE ubWhich = r.Byte();
      const INDEX iValue = (INDEX)(SBYTE)r.Byte();
      if (ubWhich & 1) sfx_iStreamingBufferSize = iValue * 4;
      if (ubWhich & 2) sfx_iMaxActiveSounds = iValue;
      if (ubWhich & 4) sfx_iMaxActiveSameSounds = iValue;
      if (ubWhich & 8) sfx_fMasterVolume = r.Float();
      if (ubWhich & 16) rss.rss_rsb.rsb_bRefuseVoices = !rss.rss_rsb.rsb_bRefuseVoices;
      if (ubWhich & 32) rss.rss_rsb.rsb_bDrain = !rss.rss_rsb.rsb_bDrain;
      break;
    }
  }
}

void SbfCheckTables(void) {
  for (INDEX iBuffer = 1; iBuffer <= sfxGetBufferCount(); iBuffer++) {
    const SfxBuffer &sb = *sfxGetBuffer(iBuffer);
    if (sb.sb_pDeviceBuffer == nullptr) continue;
    FUZZ_CHECK(sb.sb_pwfFormat != nullptr);
    FUZZ_CHECK(sb.sb_swBlockCount >= 1);
    FUZZ_CHECK(sb.sb_swWriteBlock >= 0 && sb.sb_swWriteBlock < sb.sb_swBlockCount);
  }
  for (SFXHANDLE iVoice = 0; iVoice < sfxGetVoiceCount(); iVoice++) {
    FUZZ_CHECK(std::isfinite(sfxGetVoiceLoudness(*sfxGetVoice(iVoice))));
  }
}

// A static sound played, moved and left to end, and a stream fed twice.
std::string SbfSeed(void) {
  std::string str;
  auto Put = [&](std::initializer_list<int> ai) {
    for (int i : ai) str.push_back((char)i);
  };
  Put({0, 2, 0x11, 0x2B, 0, 0x10, 0x00, 0, 0, 0, 0x80, 0x3F});  // static, 16 bytes, 1 s
  str.append(16, '\0');
  Put({2, 1, 8, 0, 0, 0, 0});                                    // play buffer 1
  Put({6, 0});                                                   // place voice 0
  str.append(40, '\0');
  Put({14, 0, 1});                                               // a pass
  Put({3, 6, 0x11, 0x2B, 0, 0, 0x10, 0, 0, 0, 0xFF});            // a stream on a free voice
  Put({7, 1, 8, 0});
  str.append(8, '\x40');
  Put({14, 0, 16, 12, 1, 13, 1});
  return str;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  fuzzQuietLog();
  if (fuzzSeedFolder() == nullptr) return 0;
  fuzzWriteSeed("SoundBufferFuzz", "static-and-stream", SbfSeed());
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctBytes) {
  const INDEX ctMaxActive = sfx_iMaxActiveSounds, ctMaxSame = sfx_iMaxActiveSameSounds;
  const SLONG slStreaming = sfx_iStreamingBufferSize;
  const FLOAT fMaster = sfx_fMasterVolume;
  {
    CRecordingSoundSystem rss;
    CRecordingSoundBackend &rsb = rss.rss_rsb;
    CSbfReader r(pubData, ctBytes);
    Time tmClock{0};
    for (INDEX i = 0; i < SBF_MAX_OPERATIONS && r.Left() > 0; i++) {
      SbfRunOperation(r, rss, tmClock);
      SbfCheckTables();
    }
    sfxShutdown();
    FUZZ_CHECK(rsb.rsb_ctVoices == 0);
    FUZZ_CHECK(rsb.rsb_ctBuffers == 0);
  }
  sfx_iMaxActiveSounds = ctMaxActive;
  sfx_iMaxActiveSameSounds = ctMaxSame;
  sfx_iStreamingBufferSize = slStreaming;
  sfx_fMasterVolume = fMaster;
  return 0;
}
